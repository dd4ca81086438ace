/*
 * Checks the basic multi-point envelope editor through its XML element, mouse handlers, named
 * slots and bound parameters. A bench fills a fake parameter table, builds the element from a view
 * string and keeps a pointer to the editor. Gestures then call the mouse handlers directly, and
 * their effects are read from the table, the event log, the undo entries or a painted image. The
 * table is filled before the view is built and the log is emptied afterwards, so a test sees only
 * events that it caused.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/actions/PresetActionsTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/widgets/editors/envelopes/BasicMultiPointEnvelopEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::BasicMultiPointEnvelopEditor;
using M = juce::ModifierKeys;

// Parameter ids: point i (from 0) X at 1 + 2i and Y at 2 + 2i, tensions from 9, then the roles.
constexpr int kMaxPoints = 4;
// The role ids are written again as literals in Params, and the snap id in the snapping test, so a
// change here has to be made there too.
constexpr int kCountId = 20;
constexpr int kEditedPointId = 21;
constexpr int kAddedId = 22;
constexpr int kRemovedId = 23;
constexpr int kSnapId = 24;
// Points count from 0 here but from 1 in the titles: point 1 has ids 3 and 4 and is bound as X2
// and Y2.
int XId(int point) { return 1 + 2 * point; }
int YId(int point) { return 2 + 2 * point; }

// Builds the child elements that bind the parameters. Leaving out levels or tensions drops only
// those elements and renumbers nothing, so XId and YId hold for every layout.
std::string Params(bool level, bool tension)
{
    std::string xml;
    for (int i = 0; i < kMaxPoints; ++i)
    {
        xml += R"(<multiple_params param=")" + std::to_string(XId(i)) + R"(" title="X)" + std::to_string(i + 1) + R"("/>)";
        if (level)
            xml += R"(<multiple_params param=")" + std::to_string(YId(i)) + R"(" title="Y)" + std::to_string(i + 1)
                   + R"("/>)";
    }
    // A tension belongs to a segment, so there is one fewer than there are points: ids 9, 10 and
    // 11 for four points.
    for (int j = 0; tension && j < kMaxPoints - 1; ++j)
        xml += R"(<multiple_params param=")" + std::to_string(9 + j) + R"(" title="T)" + std::to_string(j + 1) + R"("/>)";
    xml += R"(<multiple_params param="20" title="EnvelopLastActivePointIndex"/>)"
           R"(<multiple_params param="21" title="Edited Point"/>)"
           R"(<multiple_params param="22" title="Added Point"/>)"
           R"(<multiple_params param="23" title="Removed Point"/>)";
    return xml;
}

/** A "multisegment" of 4 points at most, 300 x 164 (its points 64 px, so Y spans 100 px
    from y 32), over a fake parameter table with 2 points: (0, 0.2) and (1, 0.8). */
class MultiSegmentBench
{
public:
    // Adds every parameter to the table even when the element does not bind it, then builds the
    // view. The attributes go into the opening tag and the extra parameters after the standard
    // ones. Call it once, before anything that uses the editor.
    ViewBuildResult Build(const std::string& attributes = {}, bool level = true, bool tension = true,
                          const std::string& extraParams = {})
    {
        const std::vector<std::string> counts { "1", "2", "3", "4" };
        // Slots 2 and 3 hold values although no point uses them yet; an added point overwrites or
        // shifts into them.
        const float points[][2] = { { 0.0f, 0.2f }, { 1.0f, 0.8f }, { 1.0f, 0.0f }, { 1.0f, 0.0f } };
        for (int i = 0; i < kMaxPoints; ++i)
        {
            mView.mModel.AddValue(XId(i), "X" + std::to_string(i + 1), points[i][0]);
            mView.mModel.AddValue(YId(i), "Y" + std::to_string(i + 1), points[i][1]);
        }
        for (int j = 0; j < kMaxPoints - 1; ++j)
            mView.mModel.AddValue(9 + j, "T" + std::to_string(j + 1), 0.5f);
        // Four choices are spread over 0 to 1, so choice n, counted from 0, is n / 3. The value
        // 1/3 is therefore the text "2" and gives two points.
        mView.mModel.AddValue(kCountId, "Count", 1.0f / 3.0f, 0.0f, counts);
        mView.mModel.AddValue(kEditedPointId, "Edited", 0.0f, 0.0f, counts);
        mView.mModel.AddValue(kAddedId, "Added", 0.0f);
        mView.mModel.AddValue(kRemovedId, "Removed", 0.0f);
        mView.mModel.AddValue(kSnapId, "Snap", 0.0f);
        mView.UseUndo();
        const ViewBuildResult built = mView.Build(
            R"(<multisegment title="Env" x="0" y="0" w="300" h="164" max-points="4" segment-color="FFFF8800" )"
                + attributes + ">" + Params(level, tension) + extraParams + "</multisegment>",
            "");
        // Null when the build is refused, since no such component is found then. Tests assert the
        // build result before they use the pointer.
        mEditor = dynamic_cast<BasicMultiPointEnvelopEditor*>(mView.mBuilder.FindComponent("Env"));
        // Building may log events of its own, so the log starts empty for the gestures.
        mView.mModel.mEvents.clear();
        return built;
    }

    float Value(int id) { return mView.mModel.mParameters[id].mValue; }
    // Keeps only the undo labels of the form "title : action", so that other entries in the same
    // list do not upset the comparison.
    std::vector<std::string> TransactionNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : mView.mUndo.mEntries)
            if (entry.mLabel.find(" : ") != std::string::npos)
                names.push_back(entry.mLabel);
        return names;
    }
    // The handlers are called on the editor itself with no hit test, so a press counts as one on
    // the background even where a point's widget lies.
    void Press(float x, float y, M mods = M::leftButtonModifier) { mEditor->mouseDown(Mouse(*mEditor, x, y, mods)); }
    // The last argument is where the button went down. Drags are measured from it, so it must stay
    // the same through one gesture.
    void Drag(float x, float y, juce::Point<float> from) { mEditor->mouseDrag(Mouse(*mEditor, x, y, M::leftButtonModifier, from)); }
    void Release(float x, float y, juce::Point<float> from) { mEditor->mouseUp(Mouse(*mEditor, x, y, M(), from)); }

    // Declared first so that it is built before and destroyed after the view: JUCE components need
    // the GUI system for their whole life.
    juce::ScopedJuceInitialiser_GUI mJuce;
    PresetActionsView mView;
    BasicMultiPointEnvelopEditor* mEditor = nullptr;
};

// Gives each TEST_F a new bench. Nothing is built until the test calls Build, so each one can
// choose its own attributes.
class MultiSegmentFixture : public testing::Test, public MultiSegmentBench
{
};

TEST_F(MultiSegmentFixture, BackgroundPressAddsAPointInOneUndoStepAndDragsIt)
{
    ASSERT_FALSE(Build().Failed());
    ASSERT_NE(mEditor, nullptr);
    ASSERT_EQ(mEditor->GetPointCount(), 2);

    // Pixel 150 of 300 is x 0.5, and y 82 is 50 of the 100 pixels below y 32, so level 0.5.
    Press(150.0f, 82.0f);
    EXPECT_EQ(mEditor->GetPointCount(), 3);
    // Both values are 2/3 for different reasons. Three points are choice 2 of 0 to 3, while the
    // added point is reported as its index plus one, (1 + 1) / 3.
    EXPECT_NEAR(Value(kCountId), 2.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Value(kAddedId), 2.0f / 3.0f, 1e-6f);
    // The new point 1 at (0.5, 0.5); the old second point moved up to index 2.
    EXPECT_NEAR(Value(XId(1)), 0.5f, 1e-6f);
    EXPECT_NEAR(Value(YId(1)), 0.5f, 1e-6f);
    EXPECT_NEAR(Value(XId(2)), 1.0f, 1e-6f);
    EXPECT_NEAR(Value(YId(2)), 0.8f, 1e-6f);
    EXPECT_EQ(TransactionNames(), (std::vector<std::string> { "Env : Adding Point" }));

    // The same gesture drags the new point at once: 30 px right and 20 px up.
    Drag(180.0f, 62.0f, {150.0f, 82.0f});
    // 30 of 300 pixels add 0.1 to x, and 20 of 100 pixels upwards add 0.2 to the level.
    EXPECT_NEAR(Value(XId(1)), 0.6f, 1e-6f);
    EXPECT_NEAR(Value(YId(1)), 0.7f, 1e-6f);
    Release(180.0f, 62.0f, {150.0f, 82.0f});
    // The drag opens no step of its own, so a single undo covers both the adding and the moving.
    EXPECT_EQ(TransactionNames(), (std::vector<std::string> { "Env : Adding Point" }));

    // The host saw the drag as one gesture on the point's X and Y.
    const auto& events = mView.mModel.mEvents;
    // Gives the event's position, or the size of the log when it is absent, which is why the first
    // assertion below compares with the size.
    const auto first = [&](const std::string& e) { return std::find(events.begin(), events.end(), e) - events.begin(); };
    // Searches from the back. The base of a reverse iterator lies one past the element found,
    // hence the - 1; an absent event gives -1 and fails the comparison below.
    const auto lastOf = [&](const std::string& e) {
        return std::find(events.rbegin(), events.rend(), e).base() - events.begin() - 1;
    };
    const std::string x = std::to_string(XId(1));
    ASSERT_LT(first("begin " + x), static_cast<long>(events.size()));
    EXPECT_LT(first("begin " + x), first("quiet " + x + " 0.600000"));
    EXPECT_GT(lastOf("end " + x), first("quiet " + x + " 0.600000"));
}

// With max-tension at 0 no bend is possible, so both ways of changing a handle have to end at 0.5,
// the middle of the parameter, which draws a straight line.
TEST(MultiSegmentTensionTest, WithoutATensionRangeAHandleWritesAStraightSegment)
{
    using Gesture = void (*)(juce::Component&);
    const std::pair<const char*, Gesture> gestures[] = {
        { "double click",
          [](juce::Component& handle) { handle.mouseDoubleClick(Mouse(handle, 5.0f, 5.0f, M::leftButtonModifier, { 5.0f, 5.0f }, 2)); } },
        { "drag",
          [](juce::Component& handle) {
              handle.mouseDown(Mouse(handle, 5.0f, 5.0f));
              handle.mouseDrag(Mouse(handle, 5.0f, -20.0f, M::leftButtonModifier, { 5.0f, 5.0f }));
              handle.mouseUp(Mouse(handle, 5.0f, -20.0f, M(), { 5.0f, 5.0f }));
          } },
    };
    for (const auto& [what, gesture] : gestures)
    {
        MultiSegmentBench bench;
        ASSERT_FALSE(bench.Build(R"(max-tension="0")").Failed()) << what;
        // Written straight into the table without telling the editor. The start value differs from
        // 0.5, so the check passes only if the gesture really writes.
        bench.mView.mModel.mParameters[9].mValue = 0.25f;
        auto* handle = bench.mEditor->GetSegmentHandle(0);
        ASSERT_NE(handle, nullptr) << what;
        gesture(*handle);
        // A result that is not a number would fail here too, since it equals nothing.
        EXPECT_FLOAT_EQ(bench.Value(9), 0.5f) << what;
    }
}

TEST(MultiSegmentInsertTest, InsertFollowsTheEditorsFlags)
{
    struct Case
    {
        const char* attributes;
        bool level, tension;
        // Expected X and Y of slot 1 and X of slot 2 after the press. A negative newY means that
        // there is no level to compare.
        float newX, newY, nextX;
    };
    const Case cases[] = {
        // Between the two points, at the press.
        { "", true, true, 0.5f, 0.5f, 1.0f },
        // A step from the previous point: the next one's step shrinks by as much.
        { R"(x-relative="1" constrained-last-point="0")", true, true, 0.5f, 0.5f, 0.5f },
        // Without level the point goes at mid height and has no Y to write.
        { R"(without-level="1" has-tension="0")", false, false, 0.5f, -1.0f, 1.0f },
        // Snapping is off without a grid parameter: magnetism changes nothing.
        { R"(magnetism="0.5")", true, true, 0.5f, 0.5f, 1.0f },
    };
    for (const Case& c : cases)
    {
        MultiSegmentBench bench;
        ASSERT_FALSE(bench.Build(c.attributes, c.level, c.tension).Failed()) << c.attributes;
        bench.Press(150.0f, 82.0f);
        bench.Release(150.0f, 82.0f, {150.0f, 82.0f});
        EXPECT_EQ(bench.mEditor->GetPointCount(), 3) << c.attributes;
        EXPECT_NEAR(bench.Value(XId(1)), c.newX, 1e-6f) << c.attributes;
        if (c.newY >= 0.0f)
        {
            EXPECT_NEAR(bench.Value(YId(1)), c.newY, 1e-6f) << c.attributes;
        }
        // With relative x, slot 2 holds a step and not a position: the old step of 1.0 less the
        // new point's 0.5 leaves 0.5, so the last point still ends at 1.0.
        EXPECT_NEAR(bench.Value(XId(2)), c.nextX, 1e-6f) << c.attributes;
        EXPECT_EQ(bench.TransactionNames(), (std::vector<std::string> { "Env : Adding Point" })) << c.attributes;
    }
}

// Two presses fill the remaining slots. The log and the undo size are then noted, so that the
// fifth point's press can be shown to leave no trace.
TEST_F(MultiSegmentFixture, FullEditorAddsNothingOnAPress)
{
    ASSERT_FALSE(Build().Failed());
    Press(100.0f, 82.0f);
    Release(100.0f, 82.0f, {100.0f, 82.0f});
    Press(200.0f, 82.0f);
    Release(200.0f, 82.0f, {200.0f, 82.0f});
    ASSERT_EQ(mEditor->GetPointCount(), kMaxPoints);
    mView.mModel.mEvents.clear();
    const std::size_t steps = mView.mUndo.mEntries.size();
    Press(250.0f, 82.0f);
    // After a refused press there is no new point to hold, and the drag must not pick up another
    // one instead.
    Drag(260.0f, 60.0f, {250.0f, 82.0f});
    EXPECT_EQ(mEditor->GetPointCount(), kMaxPoints);
    EXPECT_TRUE(mView.mModel.mEvents.empty());
    EXPECT_EQ(mView.mUndo.mEntries.size(), steps);
}

TEST_F(MultiSegmentFixture, RightClickDeletesAMiddlePointButNeverTheConstrainedLast)
{
    ASSERT_FALSE(Build().Failed());
    Press(150.0f, 82.0f);
    Release(150.0f, 82.0f, {150.0f, 82.0f});
    ASSERT_EQ(mEditor->GetPointCount(), 3);
    const M right(M::rightButtonModifier);

    // The clicks go to the point's own widget. Its size is 64 pixels, so (32, 32) is its centre.
    Corvell::JuceCorvellLib::DraggablePoint& last = *mEditor->GetPointWidget(2);
    last.mouseDown(Mouse(last, 32.0f, 32.0f, right));
    last.mouseUp(Mouse(last, 32.0f, 32.0f, M(), {32.0f, 32.0f}));
    EXPECT_EQ(mEditor->GetPointCount(), 3);

    Corvell::JuceCorvellLib::DraggablePoint& middle = *mEditor->GetPointWidget(1);
    middle.mouseDown(Mouse(middle, 32.0f, 32.0f, right));
    middle.mouseUp(Mouse(middle, 32.0f, 32.0f, M(), {32.0f, 32.0f}));
    EXPECT_EQ(mEditor->GetPointCount(), 2);
    // The count returns to the choice "2", and the removed point is reported as its index plus
    // one: (1 + 1) / 3.
    EXPECT_NEAR(Value(kCountId), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Value(kRemovedId), 2.0f / 3.0f, 1e-6f);
    // The old last point moves down from slot 2 into slot 1 and keeps its values.
    EXPECT_NEAR(Value(XId(1)), 1.0f, 1e-6f);
    EXPECT_NEAR(Value(YId(1)), 0.8f, 1e-6f);
    // Just one removal is listed, so the refused click on the last point opened no undo step.
    EXPECT_EQ(TransactionNames(), (std::vector<std::string> { "Env : Adding Point", "Env : Removing Point" }));
}

TEST_F(MultiSegmentFixture, HostCountChangeAddsAndRemovesPoints)
{
    ASSERT_FALSE(Build().Failed());
    // The values are set before the count rises, so the new layout is read with slot 1 already at
    // (0.25, 0.5), which is pixel (75, 82).
    mView.mModel.HostChange(XId(1), 0.25f);
    mView.mModel.HostChange(YId(1), 0.5f);
    mView.mModel.HostChange(kCountId, 2.0f / 3.0f);
    EXPECT_EQ(mEditor->GetPointCount(), 3);
    EXPECT_EQ(mEditor->GetPointWidget(1)->getBounds().getCentre(), juce::Point<int>(75, 82));
    mView.mModel.HostChange(kCountId, 0.0f);
    // Never below the fewest points.
    EXPECT_EQ(mEditor->GetPointCount(), 2);
    // The host made these changes, so the editor must not add undo steps for them.
    EXPECT_TRUE(TransactionNames().empty());
}

TEST_F(MultiSegmentFixture, CurveBendsWithTheTensionAndAnUnchangedMoveCostsNoRepaint)
{
    ASSERT_FALSE(Build(R"(draw-glow="0" draw-alpha="0" segment-thickness="2")").Failed());
    // Straight: the middle of the segment from (0, 112) to (300, 52) is at (150, 82).
    juce::Image straight = PaintOverBlack(*mEditor);
    // The segment colour has full red, so a high red value means that the line crosses this pixel.
    // Fill and glow are off and cannot light it instead.
    EXPECT_GT(straight.getPixelAt(150, 82).getRed(), 200);

    // Parameter 9 is the tension of the first segment. Moving it away from 0.5 bends the line off
    // the pixel it crossed when straight.
    mView.mModel.HostChange(9, 0.9f);
    juce::Image bent = PaintOverBlack(*mEditor);
    EXPECT_LT(bent.getPixelAt(150, 82).getRed(), 50);

    const int changes = mEditor->GetPathChangeCount();
    // Sending the same value again must not rebuild the path, because a new path would mean a
    // needless repaint.
    mView.mModel.HostChange(9, 0.9f);
    EXPECT_EQ(mEditor->GetPathChangeCount(), changes);
}

TEST_F(MultiSegmentFixture, AHandleAskedForPastThePointsIsTracedAndLeftAlone)
{
    ASSERT_FALSE(Build().Failed());
    ASSERT_EQ(mEditor->GetPointCount(), 2);
    const juce::Rectangle<int> handle = mEditor->GetSegmentHandle(0)->getBounds();
    // Two points have one segment, so index 0 is the only valid one. Index 1 is the first without
    // a point at its right end, and -1 and 3 test both sides further out.
    const struct
    {
        int index;
        bool traced;
    } cases[] = { { -1, true }, { 1, true }, { 3, true }, { 0, false } };
    for (const auto& c : cases)
    {
        // A new capture for each case keeps the trace of one index out of the next comparison.
        StdoutCapture out;
        mEditor->PlaceSegmentHandle(c.index);
        EXPECT_EQ(out.Take(), c.traced ? "out of bounds dragging\n" : "") << c.index;
        EXPECT_EQ(mEditor->GetSegmentHandle(0)->getBounds(), handle) << c.index;
    }
}

TEST_F(MultiSegmentFixture, FillUnderTheCurveAndTheBipolarCentreLine)
{
    ASSERT_FALSE(Build(R"(draw-glow="0" bipolar="1" bipolar-line-color="FF00FF00")").Failed());
    const juce::Image image = PaintOverBlack(*mEditor);
    // Mode 3 fills at 0.1 of the segment colour: below the curve, above the centre line.
    const juce::Colour under = image.getPixelAt(250, 79);
    // At x 250 the curve is at level 0.7, which is y 62, and the centre line is at y 82. Row 79
    // lies between them and gets 0.1 * 255, about 26; row 20 is above the curve and stays black.
    EXPECT_NEAR(under.getRed(), 26, 3) << ColourText(under);
    EXPECT_EQ(image.getPixelAt(250, 20).getRed(), 0);
    EXPECT_EQ(image.getPixelAt(250, 82).getGreen(), 255);
}

// The grid cuts 300 pixels into 10 cells of 30, and a magnetism of 0.2 cells pulls from up to 6
// pixels. Snapping also needs the Snap To Grid parameter to be bound and switched on.
TEST_F(MultiSegmentFixture, SnappingPullsAPointOntoAGridLineWithinTheMagnetism)
{
    ASSERT_FALSE(Build(R"(grid-size="10" magnetism="0.2")", true, true,
                       R"(<multiple_params param="24" title="Snap To Grid"/>)")
                     .Failed());
    mView.mModel.HostChange(kSnapId, 1.0f);
    struct Case
    {
        float dx;
        float x;
    };
    // Cells of 30 px from the new point's pixel 100; 90 and 150 are grid lines.
    const Case cases[] = {
        { 55.0f, 0.5f },    // 0.17 cells from a line: onto it
        { 59.0f, 0.53f },   // 0.3 cells away: where dragged
        { -8.0f, 0.3f },    // 0.07 cells above a line: onto it
        { -20.0f, 0.265f }, // 0.33 cells below one: where dragged
    };
    Press(100.0f, 82.0f);
    // Each drag is measured from the press at 100, not from the previous position, so a snapped
    // case does not shift the next one. For example, 155 is 5 pixels from 150 and snaps to 0.5.
    for (const Case& c : cases)
    {
        Drag(100.0f + c.dx, 82.0f, {100.0f, 82.0f});
        EXPECT_NEAR(Value(XId(1)), c.x, 0.004f) << c.dx;
    }
    Release(100.0f, 82.0f, {100.0f, 82.0f});
}

TEST_F(MultiSegmentFixture, SelectionSignalsStatusAndGridSlots)
{
    ASSERT_FALSE(Build().Failed());
    Press(150.0f, 82.0f);
    Release(150.0f, 82.0f, {150.0f, 82.0f});
    SignalRecorder signals(*mEditor, { "IsFirstPointSelected", "IsLastPointSelected" });
    const auto select = GetSlotOf<void(int)>(*mEditor, "SetEditedPoint");
    ASSERT_TRUE(select);
    // Both flags are cleared before the one that applies is set, so a listener is never told that
    // the first and last points are both selected.
    select(0);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "IsFirstPointSelected(0)", "IsLastPointSelected(0)",
                                                          "IsFirstPointSelected(1)" }));
    select(2);
    EXPECT_EQ(signals.Take(), (std::vector<std::string> { "IsFirstPointSelected(0)", "IsLastPointSelected(0)",
                                                          "IsLastPointSelected(1)" }));
    // The edited point is stored as its plain index over 3, so index 2 gives 2/3. The added and
    // removed parameters use the index plus one instead.
    EXPECT_NEAR(Value(kEditedPointId), 2.0f / 3.0f, 1e-6f);

    // Mode 0 of editor 1 lets every click through and adds nothing.
    const auto status = GetSlotOf<void(int, int)>(*mEditor, "Status");
    ASSERT_TRUE(status);
    // The first argument picks the editor and the second the mode. This editor answers to 0, so a
    // message for 1 is ignored.
    status(1, 0);
    EXPECT_EQ(mEditor->GetStatus(), 3) << "another editor's status";
    status(0, 0);
    EXPECT_EQ(mEditor->GetStatus(), 0);
    bool self = true, children = true;
    mEditor->getInterceptsMouseClicks(self, children);
    EXPECT_FALSE(self);
    // The handler is called directly, past the click filter, so the mode has to be checked when
    // the press is handled too.
    Press(75.0f, 82.0f);
    EXPECT_EQ(mEditor->GetPointCount(), 3);
    status(0, 3);
    Press(75.0f, 82.0f);
    EXPECT_EQ(mEditor->GetPointCount(), 4);

    const auto grid = GetSlotOf<void(double, double)>(*mEditor, "SetGridSize");
    ASSERT_TRUE(grid);
    // The value picks one of three grids: low values give 128 cells, middle ones 64 and high ones
    // 32. Values outside 0 to 1 keep the nearer end's grid, and a value that is not a number gives
    // 128.
    const std::pair<double, int> sizes[] = { { 0.5, 64 }, { 1.0, 32 }, { 7.0, 32 }, { -0.3, 128 }, { 0.0, 128 },
                                             { 0.2, 128 }, { 0.9, 32 }, { 0.34, 64 },
                                             // Past any integer: the largest and smallest grids, never a wrapped cast.
                                             { 1e300, 32 }, { -1e300, 128 },
                                             { std::numeric_limits<double>::infinity(), 32 },
                                             { std::numeric_limits<double>::quiet_NaN(), 128 } };
    for (const auto& [value, cells] : sizes)
    {
        grid(value, 0.0);
        EXPECT_EQ(mEditor->GetGridX(), cells) << value;
    }
}

TEST_F(MultiSegmentFixture, ShowRandomRebuildsThePointsOnlyWhenTheFlagChanges)
{
    ASSERT_FALSE(Build().Failed());
    const auto show = GetSlotOf<void(int)>(*mEditor, "ShowRandom");
    ASSERT_TRUE(show);
    // A SafePointer turns null when its component is deleted, so it tells whether the point
    // widgets were rebuilt.
    juce::Component::SafePointer<juce::Component> first(mEditor->GetPointWidget(0));
    ASSERT_NE(first, nullptr);
    show(0);
    EXPECT_NE(first, nullptr) << "the flag was already off: nothing is rebuilt";
    show(1);
    EXPECT_EQ(first, nullptr) << "rebuilt with the randomness markers";
    EXPECT_EQ(mEditor->GetPointCount(), 2);
    juce::Component::SafePointer<juce::Component> rebuilt(mEditor->GetPointWidget(0));
    // The flag is on already and 7 counts as on as well, so the widgets must survive this call.
    show(7);
    EXPECT_NE(rebuilt, nullptr) << "any non-zero value is on";
}

TEST_F(MultiSegmentFixture, ResetEditedPointSelectsPointZeroAndTheLastPointIsSentOnRequest)
{
    ASSERT_FALSE(Build().Failed());
    GetSlotOf<void(int)>(*mEditor, "SetEditedPoint")(1);
    ASSERT_EQ(mEditor->GetSelectedPoint(), 1);
    const auto reset = GetSlotOf<void()>(*mEditor, "ResetEditedPoint");
    ASSERT_TRUE(reset);
    reset();
    EXPECT_EQ(mEditor->GetSelectedPoint(), 0);
    // The reset also reaches the host through the parameter, not just the editor's own selection.
    EXPECT_EQ(Value(kEditedPointId), 0.0f);

    SignalRecorder signals(*mEditor, { "SendLastPtPosition" });
    const auto asked = GetSlotOf<void()>(*mEditor, "LastPtPositionAsked");
    ASSERT_TRUE(asked);
    asked();
    EXPECT_EQ(signals.Take().size(), 1u);
}

// A refused element has to report its reason in the build error and leave no component behind.
// Each case breaks one rule, so the expected text shows which check answered.
TEST(MultiSegmentCreationTest, RefusesLayoutsItCannotBind)
{
    // The five parameters that two points need: an X and a Y for each and one tension for the
    // segment between them.
    const std::string twoPoints = R"(<multiple_params param="1" title="X1"/><multiple_params param="2" title="Y1"/>
        <multiple_params param="3" title="X2"/><multiple_params param="4" title="Y2"/>
        <multiple_params param="5" title="T1"/>)";
    const std::string count = R"(<multiple_params param="20" title="EnvelopLastActivePointIndex"/>)";
    const std::string snap = R"(<multiple_params param="22" title="Snap To Grid"/>)";
    // The parameter check compares totals: three points need 3 X, 3 Y and 2 tensions, 8 in all,
    // while five point parameters and the count make 6. Attribute values may be expressions, so
    // "10 ^ 9" is measured against the cell limit as 1000000000.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { R"(<multisegment title="E" w="100" h="100" max-points="2">)" + twoPoints + count + "</multisegment>",
          "Attribute (segment-color) required not defined" },
        { R"(<multisegment title="E" w="100" h="100" segment-color="red">)" + twoPoints + count + "</multisegment>",
          "Attribute (max-points) required not defined" },
        { R"(<multisegment title="E" w="100" h="100" max-points="1" segment-color="red">)" + count + "</multisegment>",
          "BasicMultiPointEnvelopEditor needs at least 2 points" },
        { R"(<multisegment title="E" w="100" h="100" max-points="3" segment-color="red">)" + twoPoints + count
              + "</multisegment>",
          "E : 3 points need 8 parameters, 6 are bound" },
        { R"(<multisegment title="E" w="100" h="100" max-points="2" segment-color="red">)" + twoPoints
              + "</multisegment>",
          "E: Missing required parameter EnvelopLastActivePointIndex." },
        // A randomness title without its point number names itself instead of "stoi".
        { R"(<multisegment title="E" w="100" h="100" max-points="2" segment-color="red">)" + twoPoints + count
              + R"(<multiple_params param="21" title="RandXfirst"/></multisegment>)",
          "E : the parameter RandXfirst has no point number after RandX" },
        { R"(<multisegment title="E" w="100" h="100" max-points="2" segment-color="red" pretty-alpha="maybe">)"
              + twoPoints + count + "</multisegment>",
          "pretty-alpha" },
        // Each paint draws every grid line.
        { R"(<multisegment title="E" w="100" h="100" max-points="2" segment-color="red" grid-size="100000000">)"
              + twoPoints + count + snap + "</multisegment>",
          "E : grid-size 100000000 is more than 8192 cells" },
        { R"(<multisegment title="E" w="100" h="100" max-points="2" segment-color="red" grid-size="8" )"
          R"(grid-size-y="10 ^ 9">)" + twoPoints + count + snap + "</multisegment>",
          "E : grid-size-y 1000000000 is more than 8192 cells" },
    };
    for (const auto& [element, text] : cases)
    {
        // Created before the view in each round, so that it outlives the components and no round
        // inherits anything from the one before.
        juce::ScopedJuceInitialiser_GUI juce;
        PresetActionsView view;
        // Every id that the cases bind exists in the table, so no refusal comes from an unknown
        // parameter. Id 20 gets a list of choices because it serves as the point count.
        for (int id : { 1, 2, 3, 4, 5, 20, 21, 22 })
            view.mModel.AddValue(id, "P" + std::to_string(id), 0.5f, 0.0f,
                                 id == 20 ? std::vector<std::string> { "1", "2", "3" } : std::vector<std::string> {});
        const ViewBuildResult built = view.Build(element, "");
        // Only part of the message is compared, so the text around the reason may change freely.
        EXPECT_NE(built.mError.find(text), std::string::npos) << element << "\n" << built.mError;
        EXPECT_EQ(view.mBuilder.FindComponent("E"), nullptr) << element;
    }
}

} // namespace
