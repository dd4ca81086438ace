/*
 * Tests a selector whose two bounds, start and stop, are the values of parameters 1 and 2, drawn
 * over a child component. RangeXml writes the element; RangeView seeds the two values, builds the
 * element and makes mouse events on it. The tests then read the model's event log, which
 * TakeEvents empties, the parameter values or the pixels of a snapshot. At the default widths a
 * value v sits at pixel 200 * v, so the bounds begin at 50 and 150.
 */
#include "tests/jucecorvelllib/widgets/FeatureViewSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"

#include "jucecorvelllib/src/widgets/IDrawableComponent.h"
#include "jucecorvelllib/src/widgets/keyboards/KeyboardSelector/RangeSelector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::DeclarativeUI;
using namespace KeystrandTest;

// Ids start at 1, so that 0 can stand for no drag in the table of presses.
constexpr std::int32_t kStart = 1;
constexpr std::int32_t kStop = 2;
constexpr std::int32_t kSplit = 3;

/** "R" over its child "R_Child" of `childWidth` (201: one pixel per 1/200 of the range). */
std::string RangeXml(int width = 201, int childWidth = 201, const std::string& extra = "")
{
    // The child's title must be the selector's title with "_Child" added, since the build looks it
    // up by that name.
    return "<rangeselector title=\"R\" x=\"0\" y=\"0\" w=\"" + std::to_string(width)
           + "\" h=\"40\" param-id-start=\"1\" param-id-stop=\"2\" " + extra
           + "><smartcomponent title=\"R_Child\" x=\"0\" y=\"0\" w=\"" + std::to_string(childWidth)
           + "\" h=\"40\"/></rangeselector>";
}

class RangeView : public FeatureView
{
public:
    RangeView()
    {
        // Both values lie within 0 to 1 and the start is below the stop, because the build refuses
        // other pairs. A test that wants a refusal overwrites them before it builds.
        mModel.mParameters[kStart].mValue = 0.25f;
        mModel.mParameters[kStop].mValue = 0.75f;
    }

    RangeSelector& Make(const std::string& xml)
    {
        const ViewBuildResult built = Build(xml);
        // EXPECT and not ASSERT: an ASSERT macro returns without a value, which a function
        // returning a reference does not allow.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<RangeSelector>("R");
    }

    juce::MouseEvent At(float x, float y = 5.0f)
    {
        // Coordinates count from the selector's own corner, and x may lie past its width, as in
        // the drag to 250.
        return MouseWith(Find<RangeSelector>("R"), x, y, juce::ModifierKeys::leftButtonModifier);
    }

    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }
};

TEST(RangeSelector, PressReachesTheNearestBoundWithinTheGrabStrip)
{
    // A grab needs a distance under 10 pixels and a y of at most 10. 59.9 is 9.9 from the start
    // and takes it, 60 is exactly 10 away and does not, and y 10.5 is below the strip.
    const struct
    {
        float mX, mY;
        std::int32_t mParam; // 0: no drag
    } cases[] = {
        {50.0f, 5.0f, kStart},  {40.5f, 0.0f, kStart}, {59.9f, 10.0f, kStart}, {60.0f, 5.0f, 0},
        {50.0f, 10.5f, 0},      {150.0f, 10.0f, kStop}, {141.0f, 0.0f, kStop},  {100.0f, 5.0f, 0},
    };
    for (const auto& c : cases)
    {
        // A new view per case, so that a drag left open by one press can't reach the next.
        RangeView view;
        RangeSelector& range = view.Make(RangeXml());
        ASSERT_EQ(range.PositionOf(0.25f), 50);
        range.mouseDown(view.At(c.mX, c.mY));
        EXPECT_EQ(range.IsDragging(), c.mParam != 0) << c.mX << ", " << c.mY;
        if (c.mParam != 0)
        {
            EXPECT_EQ(range.GetDraggedParam(), c.mParam) << c.mX;
        }
    }
}

TEST(RangeSelector, DragWritesInGesturesAndCarriesTheOtherBound)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml());
    // Each of these moves is a gesture of its own. x 100 gives 100 / 200 = 0.5, 180 gives 0.9, and
    // 250, past the end of the child, is held at 1.
    range.mouseDown(view.At(50.0f));
    range.mouseDrag(view.At(100.0f));
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 1", "quiet 1 0.500000", "end 1"}));
    // Past the stop: from then on the stop follows and the start stays.
    range.mouseDrag(view.At(180.0f));
    range.mouseDrag(view.At(250.0f));
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 2", "quiet 2 0.900000", "end 2", "begin 2",
                                                            "quiet 2 1.000000", "end 2"}));
    EXPECT_FLOAT_EQ(view.Value(kStart), 0.5f);
    range.mouseUp(view.At(250.0f));
    range.mouseDrag(view.At(20.0f));
    EXPECT_TRUE(view.TakeEvents().empty()) << "no drag after the release";
}

/** A child that draws with the mouse, as a curve editor under the bounds would. */
class DrawingChild : public SmartComponent, public IDrawableComponent
{
public:
    DrawingChild() : SmartComponent("R_Child") {}
};

TEST(RangeSelector, ADraggedBoundKeepsADrawingChildFromDrawing)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml());
    // Its child becomes one that draws with the mouse, as a curve editor under the bounds would.
    range.DeleteChild(dynamic_cast<SmartComponent*>(range.GetChild()));
    auto owned = std::make_unique<DrawingChild>();
    // Taken before the move: the pointer is empty afterwards, while the object lives on as the
    // selector's child.
    DrawingChild& child = *owned;
    child.setBounds(0, 0, 201, 40);
    range.AddOwnedChild(std::move(owned));
    range.UpdateAfterChildrenLoading();
    ASSERT_EQ(range.GetChild(), &child);

    // x 100 is 50 pixels from both bounds and out of reach; x 50 is right on the start.
    range.mouseDown(view.At(100.0f));
    EXPECT_TRUE(child.mDrawingEnabled) << "a press that grabs no bound leaves the child drawing";
    range.mouseUp(view.At(100.0f));
    range.mouseDown(view.At(50.0f));
    EXPECT_FALSE(child.mDrawingEnabled) << "the drag belongs to the bound";
    range.mouseDrag(view.At(80.0f));
    EXPECT_FALSE(child.mDrawingEnabled);
    range.mouseUp(view.At(80.0f));
    EXPECT_TRUE(child.mDrawingEnabled) << "given back at the release";
}

TEST(RangeSelector, GrabDistanceScalesWithTheWidth)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml());
    EXPECT_EQ(range.GetReferenceWidth(), 201);
    // Twice the reference width doubles the reach: 10 * 402 / 201 = 20.
    range.setSize(402, 40);
    EXPECT_FLOAT_EQ(range.GetGrabDistance(), 20.0f);
}

TEST(RangeSelector, NoWidthAtLoadKeepsAFiniteGrabDistance)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml());
    // The whole GUI finished loading while the selector had no width.
    range.setSize(0, 40);
    // Taking 0 as the reference width here would make the later scaling divide by zero. With an
    // infinite reach, the press at 120, 30 pixels from the stop, would start a drag.
    range.InitAfterAllGUILoaded(view.mBuilder.GetShared());
    range.setSize(201, 40);
    EXPECT_TRUE(std::isfinite(range.GetGrabDistance()));
    range.mouseDown(view.At(120.0f));
    EXPECT_FALSE(range.IsDragging());
}

TEST(RangeSelector, OnePixelChildWritesAFiniteValue)
{
    RangeView view;
    // A child of one pixel leaves a span of 1 - 1 = 0 to divide the mouse position by. The result
    // of 0 / 0 must not reach the parameter.
    RangeSelector& range = view.Make(RangeXml(200, 1));
    range.mouseDown(view.At(0.0f));
    ASSERT_TRUE(range.IsDragging());
    range.mouseDrag(view.At(0.0f));
    EXPECT_TRUE(std::isfinite(view.Value(range.GetDraggedParam())));
    EXPECT_FLOAT_EQ(view.Value(kStart), 0.0f);
}

TEST(RangeSelector, SplitParameterMovesItsBound)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml(201, 201, "split-param-stop=\"3\""));
    // Parameter 3 is tied to the stop, so its change by the host is answered with a full gesture
    // on parameter 2.
    view.mModel.HostChange(kSplit, 0.6f);
    EXPECT_EQ(view.TakeEvents(), (std::vector<std::string> {"begin 2", "quiet 2 0.600000", "end 2"}));
    EXPECT_FALSE(range.IsDragging());

    RangeView plain;
    RangeSelector& other = plain.Make(RangeXml());
    // Without a split parameter, neither id 0, which is no bound's, nor the stop's own id may
    // cause a write.
    other.UpdateViewFromModel(0);
    other.UpdateViewFromModel(kStop);
    EXPECT_TRUE(plain.TakeEvents().empty());
}

TEST(RangeSelector, BuildErrors)
{
    const struct
    {
        std::string mXml;
        float mStart, mStop;
        const char* mError;
    } cases[] = {
        {R"(<rangeselector title="R" x="0" y="0" w="10" h="10" param-id-start="1"/>)", 0.2f, 0.4f, "Attribute (param-id-stop) required not defined"},
        {R"(<rangeselector title="R" x="0" y="0" w="10" h="10" param-id-stop="2"/>)", 0.2f, 0.4f, "Attribute (param-id-start) required not defined"},
        {RangeXml(), 0.8f, 0.2f, "Value param 2 is lower than value param 1"},
        {RangeXml(), 0.2f, 1.5f, "Param Value should be normalized 1.5"},
        {R"(<rangeselector title="R" x="0" y="0" w="10" h="10" param-id-start="1" param-id-stop="2"/>)", 0.2f, 0.4f,
         "Midi Zone should have a keyboard child name R_Child"},
    };
    for (const auto& c : cases)
    {
        RangeView view;
        view.mModel.mParameters[kStart].mValue = c.mStart;
        view.mModel.mParameters[kStop].mValue = c.mStop;
        const ViewBuildResult built = view.Build(c.mXml);
        EXPECT_NE(built.mError.find(c.mError), std::string::npos) << c.mXml << ": " << built.mError;
    }
}

TEST(RangeSelectorPaint, OutsideOfTheRangeIsShaded)
{
    RangeView view;
    RangeSelector& range = view.Make(RangeXml(201, 201, "selector-color=\"FFFF0000\""));
    const juce::Image image = range.createComponentSnapshot(range.getLocalBounds());
    EXPECT_GT(image.getPixelAt(10, 30).getAlpha(), 100) << "shaded below the start";
    EXPECT_EQ(image.getPixelAt(100, 30).getAlpha(), 0) << "clear inside the range";
    EXPECT_EQ(image.getPixelAt(50, 30), juce::Colour(0xFFFF0000u)) << "the start's line";
    EXPECT_EQ(image.getPixelAt(150, 2).getRed(), 255) << "the stop's triangle";
}

} // namespace

// Two bounds held at the same edge leave x 100 outside the range: below the start at the right
// edge, above the stop at the left. With no number as the start and the stop at the right edge, it
// stays clear.
TEST(RangeSelectorPaint, BoundsFarOutsideTheRangeSaturateAtTheEdges)
{
    // An internal bound holds any value once built, and the host's may be no number.
    const struct
    {
        float mStart;
        float mStop;
        bool mMiddleShaded;
    } cases[] = {{1.0e30f, 1.0e30f, true}, {-1.0e30f, -1.0e30f, true}, {std::nanf(""), 1.0e30f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mStart) + " " + std::to_string(c.mStop));
        RangeView view;
        RangeSelector& range = view.Make(RangeXml());
        // Changed after the build, which would refuse values outside 0 to 1.
        view.mModel.HostChange(kStart, c.mStart);
        view.mModel.HostChange(kStop, c.mStop);
        const juce::Image image = range.createComponentSnapshot(range.getLocalBounds());
        EXPECT_EQ(image.getPixelAt(100, 30).getAlpha() > 100, c.mMiddleShaded);
    }
}
