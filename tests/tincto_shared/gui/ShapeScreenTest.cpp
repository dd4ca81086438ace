/*
 * Tests a small screen that draws one of eight envelope shapes and lets a vertical drag change its
 * amount. The geometry tests call the static functions directly: ShapeValue gives the height of a
 * shape at a position u from 0 to 1, and BuildGeometry turns such heights into points, fill and
 * stroke. The binding and mouse tests build the screen from XML through ShapeView, then send host
 * changes or mouse events and read the model. The amount arrives through one parameter and is
 * written through another, so the tests check the two separately.
 */
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "tincto_shared/gui/ShapeScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::ShapeScreen;

TEST(ShapeScreenGeometryTest, EachTypeHasItsShape)
{
    struct Row
    {
        const char* what;
        int type;
        float amount;
        float u;
        float expected;
    };
    const Row rows[] = {
        {"triangle: a = 0 peaks at u = 0.001", 0, 0.0f, 0.001f, 1.0f},
        {"triangle: half way up its steep rise", 0, 0.0f, 0.0005f, 0.5f},
        {"triangle: a = 0.5 falls on the right", 0, 0.5f, 0.75f, 0.5f},
        {"trapezoid: rising", 1, 1.0f, 0.25f, 0.5f},
        {"trapezoid: flat in the middle", 1, 1.0f, 0.5f, 1.0f},
        {"trapezoid: falling", 1, 1.0f, 0.75f, 0.5f},
        {"trapezoid: a = 0 is flat at 1", 1, 0.0f, 0.0f, 1.0f},
        {"raised cosine: starts at 0", 2, 1.0f, 0.0f, 0.0f},
        {"raised cosine: half way up", 2, 1.0f, 0.25f, 0.5f},
        {"raised cosine: falling edge", 2, 1.0f, 0.75f, 0.5f},
        {"gaussian: a = 0 is a spike at the centre", 3, 0.0f, 0.5f, 1.0f},
        {"gaussian: a = 0 has all but vanished 0.001 away", 3, 0.0f, 0.501f, std::exp(-8.0f)},
        {"sinc: exactly 1 at the centre", 4, 0.3f, 0.5f, 1.0f},
        {"sinc: its window closes at the edges", 4, 0.0f, 0.0f, 0.0f},
        {"rise: from 0", 5, 0.5f, 0.0f, 0.0f},
        {"rise: to 1", 5, 0.5f, 1.0f, 1.0f},
        {"fall: from 1", 6, 0.5f, 0.0f, 1.0f},
        {"fall: to 0", 6, 0.5f, 1.0f, 0.0f},
        {"attack and decay: linear attack", 7, 0.5f, 0.125f, 0.5f},
        {"attack and decay: top at the end of the attack", 7, 0.5f, 0.25f, 1.0f},
        {"attack and decay: 0 at the end", 7, 0.5f, 1.0f, 0.0f},
        {"an unknown type is flat", 8, 0.5f, 0.5f, 0.0f},
        {"a negative type is flat", -1, 0.5f, 0.5f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The tolerance is tighter than the smallest expected non-zero height, exp(-8) or about
        // 0.0003, so a gaussian cut off to 0 would fail.
        EXPECT_NEAR(ShapeScreen::ShapeValue(row.type, row.amount, row.u), row.expected, 1e-4f);
    }
}

// There is one point per pixel column including both ends, hence 101 for a width of 100. Column 50
// is (50 - 3) / 94 = 0.5. Heights run from the baseline up to 45, and the sinc's baseline is 10
// instead of 5.
TEST(ShapeScreenGeometryTest, ThePointsSpanTheWidthBetweenBaselineAndTop)
{
    struct Row
    {
        const char* what;
        int type;
        float baseline;
        float top;
    };
    // 100 x 50 at scale 1: margin 3, plot 94 wide; x 50 is u = 0.5.
    const Row rows[] = {
        {"a triangle peaking in the middle", 0, 5.0f, 45.0f},
        {"the sinc sits higher", 4, 10.0f, 45.0f},
        {"an unknown type lies on the baseline", 9, 5.0f, 5.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const ShapeScreen::Geometry geometry = ShapeScreen::BuildGeometry(row.type, 0.5f, 100, 50, 1.0f);
        ASSERT_EQ(geometry.mPoints.size(), 101u);
        EXPECT_FLOAT_EQ(geometry.mBaseline, row.baseline);
        EXPECT_FLOAT_EQ(geometry.mPoints[50].y, row.top);
        EXPECT_FLOAT_EQ(geometry.mPoints[0].y, row.baseline) << "the margin is flat";
        EXPECT_FLOAT_EQ(geometry.mPoints[100].y, row.baseline);
        EXPECT_FLOAT_EQ(geometry.mPoints[100].x, 100.0f);
        // The fill is a flat list of x, y numbers: 101 points make 202, and one closing pair at
        // indices 202 and 203 leads back to x = 0 on the baseline. The size is asserted first
        // because those indices are read next.
        ASSERT_EQ(geometry.mFill.size(), 2 * 101u + 2u);
        EXPECT_FLOAT_EQ(geometry.mFill[202], 0.0f);
        EXPECT_FLOAT_EQ(geometry.mFill[203], row.baseline) << "the fill closes on the baseline";
        EXPECT_FALSE(geometry.mStroke.empty());
    }
    // Narrower than its margins: a flat line, never 0 / 0.
    const ShapeScreen::Geometry narrow = ShapeScreen::BuildGeometry(0, 0.5f, 4, 50, 2.0f);
    for (const juce::Point<float>& point : narrow.mPoints)
        EXPECT_FLOAT_EQ(point.y, 5.0f);
}

// Parameter 2 supplies the amount that is shown, and parameter 3 is the one a drag writes.
const std::string kRoles = R"(<multiple_params param="1" title="env-type"/>)"
                           R"(<multiple_params param="2" title="env-param"/>)"
                           R"(<multiple_params param="3" title="env-param-cont"/>)";

class ShapeView : public TinctoView
{
public:
    ShapeView()
    {
        mModel.mParameters[1].mName = "Type";
        mModel.mParameters[1].mItems = {"0", "1", "2", "3", "4", "5", "6", "7"};
        mModel.mParameters[2].mName = "Amount";
        mModel.mParameters[3].mName = "AmountCont";
        // Starting in the middle leaves room to drag either way, and the expected values in the
        // drag test count from here.
        mModel.mParameters[3].mValue = 0.5f;
    }

    // Builds the screen with the given roles and returns it. Initial parameter values must be set
    // before this call to be picked up by the build.
    ShapeScreen& Built(const std::string& roles = kRoles)
    {
        const ViewBuildResult built
            = Build(R"(<shapescreen title="S" x="0" y="0" w="120" h="60">)" + roles + "</shapescreen>", "");
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a reference.
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Drops whatever was logged during the build, so the tests see only the events of their
        // own mouse actions.
        mModel.mEvents.clear();
        return Find<ShapeScreen>("S");
    }

    PointerRecorder mPointer;
};

TEST(ShapeScreenBindingTest, FollowsTheTypeAndTheAmount)
{
    ShapeView view;
    // Set before the build to check the initial reading; the host changes further down check the
    // updates. Of eight items, 0.3 selects index 2 and 0.99 the last one, 7.
    view.mModel.mParameters[1].mValue = 0.3f;
    view.mModel.mParameters[2].mValue = 0.25f;
    ShapeScreen& screen = view.Built();
    EXPECT_EQ(screen.GetShapeType(), 2);
    EXPECT_FLOAT_EQ(screen.GetAmount(), 0.25f);
    view.mModel.HostChange(1, 0.99f);
    view.mModel.HostChange(2, 0.75f);
    EXPECT_EQ(screen.GetShapeType(), 7);
    EXPECT_FLOAT_EQ(screen.GetAmount(), 0.75f);
}

TEST(ShapeScreenBindingTest, RefusesARoleItDoesNotHave)
{
    ShapeView view;
    // Calls Build directly, since Built expects success.
    const ViewBuildResult built = view.Build(
        R"(<shapescreen title="S" x="0" y="0" w="120" h="60"><multiple_params param="1" title="env-shape"/></shapescreen>)",
        "");
    ASSERT_TRUE(built.Failed());
    EXPECT_NE(built.mError.find("unsupported parameter env-shape"), std::string::npos) << built.mError;
}

// The full range corresponds to 600 pixels, so 30 pixels up add 0.05. Sideways movement has no
// effect, and returning to the starting height restores 0.5. The last drag is 650 pixels up, which
// would give about 1.58 and is clamped to 1.
TEST(ShapeScreenMouseTest, AVerticalDragMovesTheContinuousAmountInOneGesture)
{
    ShapeView view;
    ShapeScreen& screen = view.Built();
    screen.mouseDown(MouseAt(screen, 10.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 14.0f, 20.0f));
    EXPECT_NEAR(view.mModel.mParameters[3].mValue, 0.55f, 1e-6f) << "30 pixels up of 600";
    screen.mouseDrag(MouseAt(screen, 14.0f, 50.0f));
    EXPECT_NEAR(view.mModel.mParameters[3].mValue, 0.5f, 1e-6f);
    screen.mouseDrag(MouseAt(screen, 14.0f, -600.0f));
    EXPECT_FLOAT_EQ(view.mModel.mParameters[3].mValue, 1.0f) << "clamped at the top";
    screen.mouseUp(MouseAt(screen, 14.0f, -600.0f));
    const auto& events = view.mModel.mEvents;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "begin 3");
    EXPECT_EQ(events.back(), "end 3");
    // Three drag steps must share a single begin and end, so that the host sees one gesture.
    EXPECT_EQ(std::count(events.begin(), events.end(), "begin 3"), 1);
    EXPECT_FLOAT_EQ(view.mModel.mParameters[2].mValue, 0.0f) << "the shown amount is not written";
    // On release the pointer is put back where the press happened, 10,50, after unbounded movement
    // has been switched off.
    const std::vector<std::string> pointer {"unbounded on", "unbounded off", "move 10,50"};
    EXPECT_EQ(view.mPointer.mCalls, pointer);
}

// The shown amount is bound here but is not used as a substitute target: without env-param-cont
// the drag produces no begin, change or end event.
TEST(ShapeScreenMouseTest, WithoutTheContinuousAmountADragWritesNothing)
{
    ShapeView view;
    ShapeScreen& screen = view.Built(R"(<multiple_params param="1" title="env-type"/>)"
                                     R"(<multiple_params param="2" title="env-param"/>)");
    screen.mouseDown(MouseAt(screen, 10.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 10.0f, 20.0f));
    screen.mouseUp(MouseAt(screen, 10.0f, 20.0f));
    EXPECT_TRUE(view.mModel.mEvents.empty());
}

} // namespace
