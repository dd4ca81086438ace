// The joystick path over a test model that does not echo a view's own writes: its parameter
// layout by consecutive ids, the points it shows, adds and removes, the snap onto point 0, the
// edited point and its proxies, the two slots, and the feedback cursor it draws.

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ComponentsViewBuild.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/GestureChecks.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/widgets/sliders/JoystickPath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib;
using Corvell::JuceCorvellLib::DeclarativeUI::ParametersAttributes;

// The first ids of the blocks, and the single parameters.
constexpr int kX = 100, kY = 200, kRateSynced = 300, kRateUnSynced = 400;
// Each block above uses kN consecutive ids, such as 100 to 107 for X, so the gaps of 100 keep the
// blocks apart from each other and from these single parameters.
constexpr int kLastActive = 500, kNext = 501, kPosition = 502, kEdited = 503, kEditedX = 504, kEditedY = 505,
              kEditedRateSynced = 506, kEditedRateUnSynced = 507;
// Must match both the nb-points that Make writes and the item counts in the fixture. An index k is
// stored as k / 7 and read as trunc(8 * value).
constexpr int kN = 8;
// A 400 x 400 pad with 80 px points: centres span 40 .. 360.
constexpr int kPad = 400;

// The title, not the order of the elements, tells the path what the parameter is for.
std::string Role(int id, const std::string& role)
{
    return "<multiple_params param=\"" + std::to_string(id) + "\" title=\"" + role + "\"/>";
}

// Binds every role, with the word "Path" in front of each title. Other tests use the bare titles
// or another prefix, and the layout must recognise them all.
std::string AllRoles()
{
    return Role(kX, "Path First Point X") + Role(kY, "Path First Point Y")
         + Role(kRateSynced, "Path First Point Rate Synced") + Role(kRateUnSynced, "Path First Point Rate UnSynced")
         + Role(kLastActive, "Path Last Active Point Index") + Role(kNext, "Path Feedback Next Point")
         + Role(kPosition, "Path Feedback Position In Segment") + Role(kEdited, "Path Edited Point")
         + Role(kEditedX, "Path Edited X") + Role(kEditedY, "Path Edited Y")
         + Role(kEditedRateSynced, "Path Edited Rate Synced") + Role(kEditedRateUnSynced, "Path Edited Rate UnSynced");
}

// Builds an event as JUCE would deliver it, with both positions in the component's own
// coordinates. A drag is measured from `down`, so a plain click passes the same point twice.
juce::MouseEvent Click(juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods,
                       juce::Point<float> down, int clicks = 1)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, at, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), down, juce::Time(), clicks, false);
}

// The two lists run in parallel: the title at index k belongs to the id at index k.
ParametersAttributes Titled(std::vector<std::int32_t> ids, std::vector<std::string> titles)
{
    ParametersAttributes parameters;
    parameters.mIds = std::move(ids);
    parameters.mNames = std::move(titles);
    return parameters;
}

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

// Starts with all points in the centre and with different values for the two rates, so that a
// mix-up between the synced and unsynced blocks would show.
class JoystickPathTest : public testing::Test
{
protected:
    JoystickPathTest()
    {
        mShared.mParameterControllerGenerator = &mModel;
        // Eight items make these parameters stepped with the indexes 0 to 7; without items they
        // would be continuous.
        for (const int id : {kLastActive, kNext, kEdited})
            for (int k = 0; k < kN; ++k)
                mModel.mParameters[id].mItems.push_back(std::to_string(k));
        for (int j = 0; j < kN; ++j)
        {
            mModel.mParameters[kX + j].mValue = 0.5f;
            mModel.mParameters[kY + j].mValue = 0.5f;
            mModel.mParameters[kRateSynced + j].mValue = 0.3f;
            mModel.mParameters[kRateUnSynced + j].mValue = 0.6f;
        }
        // Just the first id of each rate block is given a default here, yet the reset test expects
        // these two values at all eight points.
        mModel.mParameters[kRateSynced].mDefault = 0.25f;
        mModel.mParameters[kRateUnSynced].mDefault = 0.75f;
    }

    /** Sets a count-like parameter to the index as the path writes it: k / (N - 1). */
    void SetIndex(int id, int index) { mModel.mParameters[id].mValue = static_cast<float>(index) / (kN - 1); }
    // Reads an index as a stepped parameter does: 3 / 7 gives trunc(3.43) = 3, and a value of 1
    // gives 8, which is held at 7.
    int IndexOf(int id) const
    {
        return std::clamp(static_cast<int>(kN * mModel.mParameters.at(id).mValue), 0, kN - 1);
    }

    // Bounds come first because the points are placed within them. The document is kept in
    // mDocuments for the rest of the test, and an error from Create passes through to the caller.
    std::unique_ptr<JoystickPath> Make(const std::string& attributes = "", const std::string& roles = AllRoles())
    {
        mDocuments.push_back(ParseXml("<joystick-path nb-points=\"" + std::to_string(kN) + "\" " + attributes + ">"
                                      + roles + "</joystick-path>"));
        auto path = JoystickPath::Create(*mDocuments.back()->mRoot, "Path", mShared);
        path->setBounds(0, 0, kPad, kPad);
        path->UpdateAfterChildrenLoading();
        path->UpdateChildrenBounds();
        // Drops whatever building the path wrote, so that a test sees only the events of its own
        // actions.
        mModel.mEvents.clear();
        return path;
    }

    // The pad of 400 less a point of 80 leaves a span of 320, starting half a point in. Y is
    // turned round because pixels grow downwards: (0.25, 0.75) lies at pixel (120, 120).
    static juce::Point<float> CentreOf(float x, float y)
    {
        return {320.0f * x + 40.0f, 320.0f * (1.0f - y) + 40.0f};
    }

    /** Drags point `index` by the mouse from its centre to `to` (path coordinates). */
    void DragPoint(JoystickPath& path, int index, juce::Point<float> to, juce::ModifierKeys mods = kLeft)
    {
        DraggablePoint& point = path.GetPoint(index);
        // Holding the point by its own middle makes the mouse offset equal to the movement of its
        // centre.
        const juce::Point<float> grab(40.0f, 40.0f);
        // Worked out before the press, while the point is at its old place. From (0.9, 0.9),
        // centre (328, 72), to the pixel (210, 210) the local position is (40 - 118, 40 + 138) =
        // (-78, 178).
        const juce::Point<float> moved = grab + (to - path.GetPointCentre(index).toFloat());
        // The press uses the plain left button even when Shift is asked for, so the modifier takes
        // effect during the move and the release alone.
        point.mouseDown(Click(point, grab, kLeft, grab));
        point.mouseDrag(Click(point, moved, mods.withFlags(juce::ModifierKeys::leftButtonModifier), grab));
        point.mouseUp(Click(point, moved, mods, grab));
    }

    // Keeps the events that start with the given text. Include the trailing space, as in "begin ",
    // so that the whole word is matched.
    std::vector<std::string> Writes(const char* kind) const
    {
        std::vector<std::string> lines;
        for (const std::string& event : mModel.mEvents)
            if (event.rfind(kind, 0) == 0)
                lines.push_back(event);
        return lines;
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    TestParameterModel mModel;
    DeclarativeUI::SShared mShared;
    // Keeps every parsed document until the fixture ends; the paths are local to the tests and so
    // are destroyed earlier.
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
};

TEST_F(JoystickPathTest, TheLayoutTakesBlocksOfConsecutiveIdsByTheFirstMatchingRole)
{
    const std::vector<std::int32_t> layout = JoystickPath::BuildParamLayout(
        3, Titled({10, 20, 30, 40, 50, 60, 61, 70, 71, 72, 73, 74},
                  {"First Point X", "First Point Y", "First Point Rate Synced", "First Point Rate UnSynced",
                   "Last Active Point Index", "Feedback Next Point", "Feedback Position In Segment", "Edited Point",
                   "Edited X", "Edited Y", "Edited Rate Synced", "Edited Rate UnSynced"}));
    // Four blocks of N ids come first, X, Y, synced and unsynced rates, followed by eight single
    // parameters in a fixed order. With N = 3 that makes 4 * 3 + 8 = 20 entries.
    const std::vector<std::int32_t> expected {10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42,
                                              50, 60, 61, 70, 71, 72, 73, 74};
    EXPECT_EQ(layout, expected);
    // Optional roles left out stay unbound.
    const std::vector<std::int32_t> least = JoystickPath::BuildParamLayout(
        2, Titled({10, 20, 60, 61},
                  {"X: First Point X", "First Point Y", "Feedback Next Point", "Feedback Position In Segment"}));
    // Unbound roles still take their places as -1, so every position can be found from N alone.
    // Here the four rate entries and the last active index are -1 before the feedback ids 60 and
    // 61, and the five edited entries are -1 after them.
    EXPECT_EQ(least, (std::vector<std::int32_t> {10, 11, 20, 21, -1, -1, -1, -1, -1, 60, 61, -1, -1, -1, -1, -1}));
}

TEST_F(JoystickPathTest, MissingMandatoryRolesFailWithTheirTexts)
{
    struct Case
    {
        std::string mRoles;
        std::string mError;
    };
    // Complete feedback roles, so that the first two cases fail for the missing X or Y and nothing
    // else.
    const std::string feedback = Role(kNext, "Feedback Next Point") + Role(kPosition, "Feedback Position In Segment");
    const Case cases[] = {
        {Role(kY, "First Point Y") + feedback, "JoystickPath mandatory X or Y param missing"},
        {Role(kX, "First Point X") + feedback, "JoystickPath mandatory X or Y param missing"},
        {Role(kX, "First Point X") + Role(kY, "First Point Y") + Role(kNext, "Feedback Next Point"),
         "JoystickPath mandatory feedback param missing"},
        {Role(kX, "First Point X") + Role(kY, "First Point Y") + Role(kPosition, "Feedback Position In Segment"),
         "JoystickPath mandatory feedback param missing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mRoles);
        try
        {
            Make("", c.mRoles);
            // Reached only if Make returned, which means the missing role went unnoticed.
            ADD_FAILURE() << "no error";
        }
        catch (const std::logic_error& error)
        {
            // The handler takes std::logic_error; an exception outside that family escapes and
            // fails the test as well.
            EXPECT_EQ(std::string(error.what()), c.mError);
        }
    }
}

TEST_F(JoystickPathTest, FewerThanTwoPointsAreRefusedWithALoggedErrorAndTwoAreUsed)
{
    for (const char* count : {"0", "1", "-4"})
    {
        SCOPED_TRACE(count);
        // Made anew for each count, so exactly one message is expected per path.
        LogCapture log({"gui error"});
        mDocuments.push_back(ParseXml(std::string("<joystick-path nb-points=\"") + count + "\">" + AllRoles()
                                      + "</joystick-path>"));
        // Calls Create directly because Make would write its own nb-points.
        const auto path = JoystickPath::Create(*mDocuments.back()->mRoot, "Path", mShared);
        EXPECT_EQ(path->GetNbPoints(), 2);
        EXPECT_EQ(log.Count("at least 2 are needed"), 1u) << log.AllLines();
        path->setBounds(0, 0, kPad, kPad);
        path->UpdateChildrenBounds();
        // The random path's length is taken modulo N - 1.
        EXPECT_NO_THROW(path->GenerateRandomPath());
        // With two points the draw is taken modulo 1, which is 0, so the last index can only be 1.
        EXPECT_EQ(path->GetLastActivePoint(), 1);
    }
    mDocuments.push_back(ParseXml("<joystick-path nb-points=\"100000\">" + AllRoles() + "</joystick-path>"));
    // Too many points are refused with an exception instead of being reduced; the test leaves its
    // exact type open.
    EXPECT_THROW(JoystickPath::Create(*mDocuments.back()->mRoot, "Path", mShared), std::exception);
}

TEST_F(JoystickPathTest, AttributesGiveTheirDefaultsOrTheirValues)
{
    const auto plain = Make();
    EXPECT_EQ(plain->GetMinPoints(), 1);
    EXPECT_EQ(plain->GetSegmentColour(), juce::Colour(0xff358abeu));
    EXPECT_EQ(plain->GetPoint(0).mColour, juce::Colour(0xffd3d3d3u));
    EXPECT_FLOAT_EQ(plain->GetPoint(0).mBorderThickness, 1.0f);
    // Each point is named by its index, counted from 0.
    EXPECT_EQ(plain->GetPoint(0).getName(), "0");
    EXPECT_EQ(plain->GetPoint(7).getName(), "7");
    for (int i = 0; i < kN; ++i)
        EXPECT_FALSE(plain->GetPoint(i).mDisplayImage);

    const auto styled = Make(R"(min-points="3" segment-color="ff102030" pt-img-index="2" pt-color="ff00ff00")");
    EXPECT_EQ(styled->GetMinPoints(), 3);
    EXPECT_EQ(styled->GetSegmentColour(), juce::Colour(0xff102030u));
    // The image index picks a single point, and its neighbour keeps the plain look.
    EXPECT_TRUE(styled->GetPoint(2).mDisplayImage);
    EXPECT_FALSE(styled->GetPoint(1).mDisplayImage);
    EXPECT_EQ(styled->GetPoint(4).mColour, juce::Colour(0xffd3d3d3u)) << "the points keep the look they were built with";
    // The path keeps at least its minimum: 3 points shown although the model says 1.
    EXPECT_EQ(styled->GetLastActivePoint(), 2);
    EXPECT_TRUE(styled->GetPoint(2).isVisible());
    EXPECT_FALSE(styled->GetPoint(3).isVisible());
}

TEST_F(JoystickPathTest, TheMinimumStaysBetweenOneAndAllPoints)
{
    for (const auto& [attribute, minimum] : {std::pair {"0", 1}, std::pair {"-3", 1}, std::pair {"5", 5},
                                             std::pair {"20", kN}})
    {
        SCOPED_TRACE(attribute);
        const auto path = Make(std::string("min-points=\"") + attribute + "\"");
        EXPECT_EQ(path->GetMinPoints(), minimum);
        path->ResetPath();
        // The minimum is a number of points while the parameter holds the last index, hence the 1
        // between them: a minimum of 20 is cut to 8 and ends at index 7.
        EXPECT_EQ(path->GetLastActivePoint(), minimum - 1);
        // A minimum left at 0 would make the last index -1 and write -1 / 7.
        EXPECT_GE(mModel.mParameters[kLastActive].mValue, 0.0f) << "never a negative count";
    }
}

TEST_F(JoystickPathTest, APadNoLargerThanAPointStillWritesPositionsInsideTheRange)
{
    // Three points are active, so the click below appends the point with index 3, whose parameters
    // are checked.
    SetIndex(kLastActive, 2);
    const auto path = Make();
    // As large as a point: no span left between the centres' extremes, 0 / 0 in the centre.
    path->setBounds(0, 0, 80, 80);
    path->UpdateChildrenBounds();
    path->mouseDown(Click(*path, {40, 40}, kLeft, {40, 40}));
    for (const int id : {kX + 3, kY + 3})
    {
        EXPECT_TRUE(std::isfinite(mModel.mParameters[id].mValue));
        EXPECT_GE(mModel.mParameters[id].mValue, 0.0f);
        EXPECT_LE(mModel.mParameters[id].mValue, 1.0f);
    }
}

TEST_F(JoystickPathTest, PointsSitWhereTheirParametersPutThemWithYUpwards)
{
    SetIndex(kLastActive, 2);
    mModel.mParameters[kX + 1].mValue = 0.25f;
    mModel.mParameters[kY + 1].mValue = 0.75f;
    const auto path = Make();
    EXPECT_EQ(path->GetLastActivePoint(), 2);
    // The expected pixel is (120, 120): 320 * 0.25 + 40 on both axes, as Y 0.75 is a quarter from
    // the top.
    EXPECT_EQ(path->GetPointCentre(1), CentreOf(0.25f, 0.75f).toInt());
    EXPECT_EQ(path->GetPoint(1).getWidth(), 80);
    EXPECT_TRUE(path->GetPoint(2).isVisible());
    EXPECT_FALSE(path->GetPoint(3).isVisible());
    mModel.HostChange(kX + 1, 1.0f);
    mModel.HostChange(kY + 1, 0.0f);
    // X 1 is the right end and Y 0 the bottom, and both centres stop half a point before the edge.
    EXPECT_EQ(path->GetPointCentre(1), juce::Point<int>(360, 360));
    mModel.HostChange(kLastActive, 5.0f / 7.0f);
    EXPECT_EQ(path->GetLastActivePoint(), 5);
    EXPECT_TRUE(path->GetPoint(5).isVisible());
}

TEST_F(JoystickPathTest, ADraggedPointSnapsOntoPointZeroUnlessShiftIsHeld)
{
    struct Case
    {
        const char* mName;
        // Given in parameter units and turned into pixels by CentreOf before the drag.
        juce::Point<float> mTo; // normalised, Y upwards
        bool mShift;
        juce::Point<float> mWritten;
    };
    // Point 0 sits at (0.5, 0.5); 0.03125 is 10 px on the 320 px span.
    const Case cases[] = {
        {"near point 0", {0.53125f, 0.46875f}, false, {0.5f, 0.5f}},
        {"near with Shift", {0.53125f, 0.46875f}, true, {0.53125f, 0.46875f}},
        {"near on one axis only", {0.53125f, 0.25f}, false, {0.53125f, 0.25f}},
        {"beyond the pad", {1.25f, -0.25f}, false, {1.0f, 0.0f}},
    };
    // The third case is near on X but 80 pixels away on Y, which shows that both axes must be
    // close before the point snaps; X then keeps its own value too. The last case is dragged off
    // the pad and held at the ends 1 and 0.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        SetIndex(kLastActive, 4);
        mModel.mParameters[kX + 3].mValue = 0.9f;
        mModel.mParameters[kY + 3].mValue = 0.9f;
        // Built after the parameters are reset, so each case starts from point 3 at (0.9, 0.9).
        const auto path = Make();
        DragPoint(*path, 3, CentreOf(c.mTo.x, c.mTo.y), c.mShift ? juce::ModifierKeys::shiftModifier : kLeft);
        EXPECT_NEAR(mModel.mParameters[kX + 3].mValue, c.mWritten.x, 1e-5f);
        EXPECT_NEAR(mModel.mParameters[kY + 3].mValue, c.mWritten.y, 1e-5f);
        // The model does not send a path its own write back, so the path itself has to move the
        // point.
        EXPECT_EQ(path->GetPointCentre(3), CentreOf(c.mWritten.x, c.mWritten.y).toInt()) << "placed without an echo";
        EXPECT_EQ(IndexOf(kEdited), 3) << "the pressed point becomes the edited one";
        EXPECT_EQ(path->GetEditedPoint(), 3);
        ExpectGesturesBalanced(mModel.mEvents);
        // The drag is one gesture of X and one of Y, around all their moves.
        const std::vector<std::string> begins = Writes("begin ");
        // Ids 103 and 203 are the X and Y of point 3. A second begin would mean that the drag was
        // split into several edits.
        EXPECT_EQ(std::count(begins.begin(), begins.end(), "begin 103"), 1);
        EXPECT_EQ(std::count(begins.begin(), begins.end(), "begin 203"), 1);
    }
}

TEST_F(JoystickPathTest, PointZeroItselfNeverSnaps)
{
    SetIndex(kLastActive, 2);
    const auto path = Make();
    // This is 6.4 pixels from where point 0 started, closer than the 10 pixels at which another
    // point snaps. The tolerance below allows for rounding to whole pixels, each worth 1 / 320.
    DragPoint(*path, 0, CentreOf(0.52f, 0.5f));
    EXPECT_NEAR(mModel.mParameters[kX].mValue, 0.52f, 1e-2f);
    EXPECT_NE(mModel.mParameters[kX].mValue, 0.5f);
}

TEST_F(JoystickPathTest, RightClicksRemoveTheLastPointOnlyAboveTheMinimum)
{
    struct Case
    {
        int mLast;
        bool mOnPoint;
        int mLastAfter;
    };
    // N = 8, min-points 3: the last index never goes below 2.
    const Case cases[] = {{5, false, 4}, {3, false, 2}, {2, false, 2}, {5, true, 4}, {2, true, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mLast) + (c.mOnPoint ? " on a point" : " on the pad"));
        SetIndex(kLastActive, c.mLast);
        // Starts at point 1, which differs from every expected last index, so the edited point
        // must really have moved.
        SetIndex(kEdited, 1);
        const auto path = Make(R"(min-points="3")");
        // A right click on point 1 is handled like one on the empty pad: the last point goes, not
        // the one under the mouse.
        if (c.mOnPoint)
            path->GetPoint(1).mouseDown(Click(path->GetPoint(1), {40, 40}, kRight, {40, 40}));
        else
            path->mouseDown(Click(*path, {10, 10}, kRight, {10, 10}));
        EXPECT_EQ(path->GetLastActivePoint(), c.mLastAfter);
        EXPECT_EQ(IndexOf(kLastActive), c.mLastAfter);
        EXPECT_FALSE(path->GetPoint(c.mLastAfter + 1).isVisible());
        EXPECT_TRUE(path->GetPoint(c.mLastAfter).isVisible());
        // At the minimum the click must leave no trace at all, not even a write of the same value.
        if (c.mLastAfter != c.mLast)
            EXPECT_EQ(IndexOf(kEdited), c.mLastAfter) << "the edited point follows the removal";
        else
            EXPECT_TRUE(mModel.mEvents.empty());
        ExpectGesturesBalanced(mModel.mEvents);
    }
}

TEST_F(JoystickPathTest, ALeftClickOnThePadAppendsAPointUntilAllAreActive)
{
    SetIndex(kLastActive, 2);
    const auto path = Make();
    // The indexes 0 to 2 are in use, so the new point takes index 3 and the position of the click,
    // and it becomes the edited one.
    path->mouseDown(Click(*path, CentreOf(0.25f, 0.75f), kLeft, CentreOf(0.25f, 0.75f)));
    EXPECT_EQ(path->GetLastActivePoint(), 3);
    EXPECT_EQ(IndexOf(kLastActive), 3);
    EXPECT_EQ(IndexOf(kEdited), 3);
    EXPECT_EQ(path->GetEditedPoint(), 3);
    EXPECT_NEAR(mModel.mParameters[kX + 3].mValue, 0.25f, 1e-5f);
    EXPECT_NEAR(mModel.mParameters[kY + 3].mValue, 0.75f, 1e-5f);
    EXPECT_TRUE(path->GetPoint(3).isVisible());
    EXPECT_EQ(path->GetPointCentre(3), CentreOf(0.25f, 0.75f).toInt());
    // The proxies now mirror the new point, quietly.
    EXPECT_NEAR(mModel.mParameters[kEditedX].mValue, 0.25f, 1e-5f);
    EXPECT_NEAR(mModel.mParameters[kEditedY].mValue, 0.75f, 1e-5f);
    ExpectGesturesBalanced(mModel.mEvents);

    // Changes the stored value without notifying anyone; the path made next reads it while it is
    // built.
    SetIndex(kLastActive, kN - 1);
    const auto full = Make();
    full->mouseDown(Click(*full, {10, 10}, kLeft, {10, 10}));
    EXPECT_EQ(full->GetLastActivePoint(), kN - 1);
    EXPECT_TRUE(mModel.mEvents.empty()) << "nothing written when all points are active";
}

TEST_F(JoystickPathTest, DoubleClickingPointZeroRecentresItOnly)
{
    SetIndex(kLastActive, 3);
    mModel.mParameters[kX].mValue = 0.1f;
    mModel.mParameters[kY].mValue = 0.9f;
    mModel.mParameters[kX + 2].mValue = 0.2f;
    const auto path = Make();
    // On any point but 0 a double click does nothing, and this one checks that with point 2, whose
    // X differs from 0.5 and would show a recentring.
    path->GetPoint(2).mouseDoubleClick(Click(path->GetPoint(2), {40, 40}, kLeft, {40, 40}, 2));
    EXPECT_TRUE(mModel.mEvents.empty());
    path->GetPoint(0).mouseDoubleClick(Click(path->GetPoint(0), {40, 40}, kLeft, {40, 40}, 2));
    EXPECT_FLOAT_EQ(mModel.mParameters[kX].mValue, 0.5f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kY].mValue, 0.5f);
    EXPECT_EQ(path->GetPointCentre(0), juce::Point<int>(200, 200));
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(JoystickPathTest, TheEditedPointIsPulledBackInsideThePathAndMirroredByTheProxies)
{
    SetIndex(kLastActive, 3);
    SetIndex(kEdited, 1);
    mModel.mParameters[kX + 2].mValue = 0.2f;
    mModel.mParameters[kY + 2].mValue = 0.4f;
    mModel.mParameters[kRateSynced + 2].mValue = 0.6f;
    mModel.mParameters[kRateUnSynced + 2].mValue = 0.8f;
    const auto path = Make();
    EXPECT_EQ(path->GetEditedPoint(), 1);
    EXPECT_TRUE(path->GetPoint(1).mCircled);

    // 6 / 7 selects index 6, but the points end at 3, so the path writes 3 back into the parameter
    // as well as using it itself.
    mModel.HostChange(kEdited, 6.0f / 7.0f);
    EXPECT_EQ(IndexOf(kEdited), 3) << "beyond the last active point";
    EXPECT_EQ(path->GetEditedPoint(), 3);

    // Drops the pull-back's events, so the check for perform lines covers only the selection of
    // point 2.
    mModel.mEvents.clear();
    mModel.HostChange(kEdited, 2.0f / 7.0f);
    EXPECT_EQ(path->GetEditedPoint(), 2);
    EXPECT_FALSE(path->GetPoint(3).mCircled);
    EXPECT_TRUE(path->GetPoint(2).mCircled);
    // The values set for point 2 at the start. All four differ, so a proxy tied to the wrong block
    // would be seen.
    const std::map<int, float> mirrored {{kEditedX, 0.2f}, {kEditedY, 0.4f}, {kEditedRateSynced, 0.6f},
                                         {kEditedRateUnSynced, 0.8f}};
    for (const auto& [id, value] : mirrored)
        EXPECT_FLOAT_EQ(mModel.mParameters[id].mValue, value) << id;
    // The proxies are changed in the model but no edit is reported, as choosing another point is
    // not an edit of its position.
    EXPECT_TRUE(Writes("perform ").empty()) << "the proxies follow quietly";

    // A proxy moved by the host moves the edited point's own parameter, and the point.
    mModel.HostChange(kEditedX, 0.75f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kX + 2].mValue, 0.75f);
    // Only X came from the proxy; Y keeps 0.4, which puts the centre at (280, 232).
    EXPECT_EQ(path->GetPointCentre(2), CentreOf(0.75f, 0.4f).toInt());
    mModel.HostChange(kEditedRateUnSynced, 0.1f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kRateUnSynced + 2].mValue, 0.1f);
    // The edited point's own parameter moved by the host moves its proxy.
    mModel.HostChange(kY + 2, 0.9f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kEditedY].mValue, 0.9f);
    mModel.HostChange(kRateSynced + 2, 0.05f);
    EXPECT_FLOAT_EQ(mModel.mParameters[kEditedRateSynced].mValue, 0.05f);
    ExpectGesturesBalanced(mModel.mEvents);
}

TEST_F(JoystickPathTest, AnEditedPointParameterOfOtherStepsIsPulledBackOnce)
{
    // Sixteen steps for eight points: k / 7 never lands on index k, and the pull-back must
    // not call itself without end.
    mModel.mParameters[kEdited].mItems.resize(16, "x");
    SetIndex(kLastActive, 3);
    const auto path = Make();
    // The path writes index 3 as 3 / 7, which sixteen steps read as trunc(6.86) = 6, again beyond
    // the last point. A pull-back that answered its own write would therefore repeat for ever.
    EXPECT_NO_FATAL_FAILURE(mModel.HostChange(kEdited, 0.9f));
    EXPECT_LE(path->GetEditedPoint(), 3);
}

TEST_F(JoystickPathTest, ResetPathGoesBackToTheMinimumAndResetsTheRatesQuietly)
{
    SetIndex(kLastActive, 6);
    const auto path = Make(R"(min-points="2")");
    // Looked up by name, the way a view description connects it, and checked before the call
    // because the name might not be found.
    const auto slot = GetSlotOf<void()>(*path, "ResetPath");
    ASSERT_TRUE(slot);
    slot();
    // A minimum of 2 points means a last index of 1.
    EXPECT_EQ(path->GetLastActivePoint(), 1);
    EXPECT_EQ(IndexOf(kLastActive), 1);
    // Covers all eight points, so the rates of points that the reset made inactive go back to
    // their defaults too.
    for (int j = 0; j < kN; ++j)
    {
        EXPECT_FLOAT_EQ(mModel.mParameters[kRateSynced + j].mValue, 0.25f) << j;
        EXPECT_FLOAT_EQ(mModel.mParameters[kRateUnSynced + j].mValue, 0.75f) << j;
        EXPECT_FLOAT_EQ(mModel.mParameters[kX + j].mValue, 0.5f) << "positions stay";
    }
    // Only the last active index (500) and the edited point (503) may be reported as edits. A line
    // for a rate id would mean that the reset was not quiet there.
    for (const std::string& line : Writes("perform "))
        EXPECT_TRUE(line.rfind("perform 500 ", 0) == 0 || line.rfind("perform 503 ", 0) == 0) << line;
}

TEST_F(JoystickPathTest, ARandomPathActivatesTwoToNPointsAndNeverMovesPointZero)
{
    std::set<int> lengths;
    std::vector<float> firstRun;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        // The run before left its positions in the model, so X is put back to give every seed the
        // same start.
        for (int j = 0; j < kN; ++j)
            mModel.mParameters[kX + j].mValue = 0.5f;
        const auto path = Make();
        // Must come before the slot is called, since the seed decides the length, positions and
        // rates of that call.
        path->SeedRandom(seed);
        const auto slot = GetSlotOf<void()>(*path, "GenerateRandomPath");
        ASSERT_TRUE(slot);
        slot();
        const int last = path->GetLastActivePoint();
        // A last index from 1 to 7 means 2 to 8 active points.
        EXPECT_GE(last, 1);
        EXPECT_LE(last, kN - 1);
        EXPECT_EQ(IndexOf(kLastActive), last);
        lengths.insert(last);
        EXPECT_FLOAT_EQ(mModel.mParameters[kX].mValue, 0.5f);
        EXPECT_FLOAT_EQ(mModel.mParameters[kY].mValue, 0.5f);
        // Both rates of a point share one draw.
        for (int i = 1; i <= last; ++i)
            EXPECT_FLOAT_EQ(mModel.mParameters[kRateSynced + i].mValue, mModel.mParameters[kRateUnSynced + i].mValue);
        ExpectGesturesBalanced(mModel.mEvents);
        // Keeps the X values of seed 1 for the comparison after the loop. Point 0 is left out, so
        // point i is stored at i - 1.
        if (seed == 1)
            for (int i = 1; i < kN; ++i)
                firstRun.push_back(mModel.mParameters[kX + i].mValue);
    }
    // Seven lengths are possible; at least four of them have to appear among the forty seeds.
    EXPECT_GT(lengths.size(), 3u) << "the length varies";
    // The same seed gives the same path: each path has its own generator.
    const auto again = Make();
    again->SeedRandom(1);
    const auto other = Make();
    other->SeedRandom(99);
    // Runs between the seeding of the other path and its use. A generator shared by both paths
    // would have moved on here, and the comparison below would fail.
    other->GenerateRandomPath();
    again->GenerateRandomPath();
    for (int i = 1; i <= again->GetLastActivePoint(); ++i)
        EXPECT_FLOAT_EQ(mModel.mParameters[kX + i].mValue, firstRun[static_cast<std::size_t>(i - 1)]) << i;
}

TEST_F(JoystickPathTest, TheFeedbackCursorIsDrawnAlongItsSegment)
{
    struct Case
    {
        const char* mName;
        int mNext;
        float mPosition;
        // Each probe lies 8 pixels beside the line. For the second case the cursor is at x 120 +
        // 0.25 * 160 = 160, and the probe sits above it at y 272.
        juce::Point<int> mProbe; // off the segment line, inside the cursor if drawn
        bool mDrawn;
    };
    // Points 0, 1, 2 at (0.25, 0.25), (0.75, 0.25), (0.75, 0.75): centres (120, 280),
    // (280, 280), (280, 120).
    const Case cases[] = {
        {"at the start", 1, 0.0f, {120, 272}, false},
        {"on the first segment", 1, 0.25f, {160, 272}, true},
        {"at point 1 on the second segment", 2, 0.0f, {272, 280}, true},
        {"next point 0", 0, 0.5f, {200, 272}, false},
        {"a next point beyond the points", 9, 0.5f, {200, 272}, false},
    };
    // The cursor needs a next point from 1 up to the last one, as a segment ends there, and at the
    // very start of the path it is left out. A next index of 0 has no segment before it, and 9
    // lies beyond the path's eight points.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Ten items instead of eight, so that the index 9 can be sent at all.
        mModel.mParameters[kNext].mItems.assign(10, "x");
        SetIndex(kLastActive, 2);
        const std::pair<float, float> at[] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}};
        for (int i = 0; i < 3; ++i)
        {
            mModel.mParameters[kX + i].mValue = at[i].first;
            mModel.mParameters[kY + i].mValue = at[i].second;
        }
        // Pure red on the black ground lets the probes compare exact colours.
        const auto path = Make(R"(segment-color="ffff0000")");
        // Aims at the middle of a step, away from rounding at its edges: index 9 is sent as 0.95,
        // and trunc(9.5) is 9.
        mModel.HostChange(kNext, (static_cast<float>(c.mNext) + 0.5f) / 10.0f);
        mModel.HostChange(kPosition, c.mPosition);
        EXPECT_EQ(path->GetFeedbackNextPoint(), c.mNext);
        juce::Image image(juce::Image::ARGB, kPad, kPad, true);
        {
            // The graphics context ends with this block, so the drawing is complete before the
            // pixels are read.
            juce::Graphics g(image);
            g.fillAll(juce::Colours::black);
            path->PaintComponent(g);
        }
        EXPECT_EQ(image.getPixelAt(c.mProbe.x, c.mProbe.y) == juce::Colour(0xffff0000u), c.mDrawn)
            << ColourText(image.getPixelAt(c.mProbe.x, c.mProbe.y));
        // The segments and the cross are drawn whatever the cursor does.
        EXPECT_EQ(image.getPixelAt(200, 280), juce::Colour(0xffff0000u)) << "the first segment";
        EXPECT_EQ(image.getPixelAt(280, 200), juce::Colour(0xffff0000u)) << "the second segment";
        // At the pad's middle column and above both segments, so nothing but the cross can colour
        // this pixel.
        const juce::Colour cross = image.getPixelAt(200, 50);
        EXPECT_GT(cross.getRed(), 50);
        EXPECT_LT(cross.getRed(), 120) << "the grey cross at alpha 89";
    }
}

TEST_F(JoystickPathTest, TwoPathsOverTheSameParametersFollowEachOtherOnce)
{
    // Each path mirrors the edited point into the proxies and the proxies into the point; the
    // other path hears both and must not send them back without end.
    SetIndex(kLastActive, 3);
    SetIndex(kEdited, 2);
    // Both paths stay alive over one model, so each hears the writes of the other.
    const auto first = Make();
    const auto second = Make();
    DragPoint(*first, 2, CentreOf(0.25f, 0.75f));
    EXPECT_NEAR(mModel.mParameters[kX + 2].mValue, 0.25f, 1e-5f);
    EXPECT_NEAR(mModel.mParameters[kEditedX].mValue, 0.25f, 1e-5f);
    // Only the first path was dragged; the second has to reach the same place through the model's
    // notifications.
    EXPECT_EQ(second->GetPointCentre(2), first->GetPointCentre(2));
    // A generous upper limit: one drag with its mirrored proxies stays below it, while two paths
    // answering each other would soon pass it.
    EXPECT_LT(mModel.mEvents.size(), 40u);
    ExpectGesturesBalanced(mModel.mEvents);
}

/** Views built by the real builder over the test model. */
class JoystickPathBuildTest : public ComponentsViewTest<DeclarativeUI::BasicUIBuilder>
{
protected:
    JoystickPathBuildTest() : ComponentsViewTest("joystickpathbuild") {}
};

TEST_F(JoystickPathBuildTest, TheTagBuildsTheBoundPathOrSaysWhatIsWrong)
{
    // 300 px: the points' centres span 40 .. 260.
    const std::string box = R"( title="Path" x="0" y="0" w="300" h="300" nb-points="4")";
    // The second string is the expected error, and an empty one means the build must succeed. The
    // other cases fail on a colour name that does not exist and on a missing Y role.
    const BuildOutcome cases[] = {
        {"<joystick-path" + box + ">" + AllRoles() + "</joystick-path>", ""},
        {"<joystick-path" + box + R"( segment-color="nocolour">)" + AllRoles() + "</joystick-path>",
         "nocolour is not a valid color constant name."},
        {"<joystick-path" + box + ">" + Role(kX, "First Point X") + "</joystick-path>",
         "JoystickPath mandatory X or Y param missing"},
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });

    // Set before the build, since the built path takes its first positions from the model. Only
    // the first four ids of the block are in use here.
    for (int j = 0; j < 4; ++j)
        mModel.mParameters[kX + j].mValue = 0.25f;
    const ViewBuildResult built = Build("<joystick-path" + box + ">" + AllRoles() + "</joystick-path>");
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto& path = FindBuilt<JoystickPath>(*mBuilder, "Path");
    EXPECT_EQ(path.GetNbPoints(), 4);
    // The span is 300 - 80 = 220, so 0.25 gives 55 + 40 = 95 and, after the host change, 1 gives
    // 260.
    EXPECT_EQ(path.GetPointCentre(0).x, 95) << "placed from the model when built";
    mModel.HostChange(kX, 1.0f);
    EXPECT_EQ(path.GetPointCentre(0).x, 260);
}

} // namespace
