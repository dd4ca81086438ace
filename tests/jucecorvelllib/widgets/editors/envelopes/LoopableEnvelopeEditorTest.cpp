/*
 * Checks the loopable envelope editor: how its loop start and end follow pins, host values, added
 * and removed points and double-clicks, and when the loop is shown, painted or replaced by a mark
 * on the sustain point. Most cases start from five evenly spaced points with the loop from point 1
 * to point 3, act once and then compare the editor's indices with the parameters, since the two
 * have to agree after each correction. Where a loop is displayed, the pins' edges are compared
 * with the points' centres as well. The closing tests cover host changes of the point count and
 * what each tag builds or rejects.
 */
#include "tests/jucecorvelllib/widgets/editors/envelopes/LoopEnvelopeBench.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::LoopableMultipointEnvelopEditor;
using Corvell::JuceCorvellLib::LooperPin;
using B = LoopEnvelopeBench;
using M = juce::ModifierKeys;

constexpr const char* kTag = "loopablemultisegment";
// Five points at pixels x 0, 75, 150, 225 and 300.
const std::vector<std::pair<float, float>> kFivePoints = {
    {0.0f, 0.2f}, {0.25f, 0.4f}, {0.5f, 0.6f}, {0.75f, 0.4f}, {1.0f, 0.8f}};

class LoopableBench : public LoopEnvelopeBench
{
public:
    // Throws if the bench was built from a tag without a loop, so use it after a Build with a
    // loopable one.
    LoopableMultipointEnvelopEditor& Editor() { return As<LoopableMultipointEnvelopEditor>(); }
    /** Drags a pin sideways by `dx` pixels. */
    void DragPin(int pin, float dx)
    {
        // Pin 0 is the loop start and pin 1 the loop end.
        LooperPin& p = Editor().GetPin(pin);
        p.mouseDown(Mouse(p, 2.0f, 2.0f));
        // The press point is passed along as the origin, so the pin sees a drag of exactly `dx`,
        // which may be negative.
        p.mouseDrag(Mouse(p, 2.0f + dx, 2.0f, M::leftButtonModifier, {2.0f, 2.0f}));
        p.mouseUp(Mouse(p, 2.0f + dx, 2.0f, M(), {2.0f, 2.0f}));
    }
};

TEST(LoopableEnvelopeEditorTest, PinsSnapToPointsWithinTheLoopRules)
{
    struct Case
    {
        const char* attributes;
        int pin;
        float dx;
        // Expected indices after the drag, counted from 0.
        int start, end;
    };
    // The loop from point 1 to point 3; the start pin's left edge is at its point, the end
    // pin's right edge at its point (the pin is 11 px wide, and snaps by its left edge).
    const Case cases[] = {
        // Onto the loop end: one point before it, unless the loop may be empty.
        {"", 0, 150.0f, 2, 3},
        {R"(support-empty-loop="1")", 0, 150.0f, 3, 3},
        {"", 0, -75.0f, 0, 3},
        // Onto the loop start: one point after it, unless the loop may be empty.
        {"", 1, -150.0f, 1, 2},
        {R"(support-empty-loop="1")", 1, -150.0f, 1, 1},
        // Onto the last point only with loop-on-last-point.
        {"", 1, 80.0f, 1, 3},
        {R"(loop-on-last-point="1")", 1, 80.0f, 1, 4},
    };
    for (const Case& c : cases)
    {
        LoopableBench bench;
        ASSERT_FALSE(bench.Build(kTag, kFivePoints, c.attributes, {1, 3}).Failed()) << c.attributes;
        LoopableMultipointEnvelopEditor& editor = bench.Editor();
        // Starting positions that the drags below rely on: point 1 at 75 and point 3 at 225.
        ASSERT_TRUE(editor.IsLoopShown());
        ASSERT_EQ(editor.GetPin(0).getX(), 75);
        ASSERT_EQ(editor.GetPin(1).getRight(), 225);

        // The start pin's left edge goes from 75 to 225 with a drag of 150, onto point 3. The end
        // pin's left edge begins at 225 - 11 = 214: a drag of -150 takes it to 64, nearest to
        // point 1 at 75, and one of 80 to 294, nearest to point 4 at 300. The loop rules then
        // decide whether that point is allowed.
        bench.DragPin(c.pin, c.dx);
        const std::string label = std::string(c.attributes) + " pin " + std::to_string(c.pin) + " by "
                                  + std::to_string(c.dx);
        EXPECT_EQ(editor.GetLoopStart(), c.start) << label;
        EXPECT_EQ(editor.GetLoopEnd(), c.end) << label;
        EXPECT_NEAR(bench.Value(B::kLoopStartId), B::Index(c.start), 1e-6f) << label;
        EXPECT_NEAR(bench.Value(B::kSustainId), B::Index(c.end), 1e-6f) << label;
        // The pins end up exactly on their points, not where the mouse let go.
        EXPECT_EQ(editor.GetPin(0).getX(), bench.Centre(c.start).x) << label;
        EXPECT_EQ(editor.GetPin(1).getRight(), bench.Centre(c.end).x) << label;
    }
}

TEST(LoopableEnvelopeEditorTest, HostLoopValuesArePulledIntoTheAllowedRange)
{
    // One host write per case, on a loop from 1 to 3: `id` receives the index `value`, and `start`
    // and `end` are what must remain after the correction.
    struct Case
    {
        const char* attributes;
        bool shown;
        int id;
        int value;
        int start, end;
        bool warned;
    };
    const Case cases[] = {
        // The sustain point on the last point: the one before it, with a warning while shown.
        {"", true, B::kSustainId, 4, 1, 3, true},
        {R"(loop-on-last-point="1")", true, B::kSustainId, 4, 1, 4, false},
        {"", false, B::kSustainId, 4, 1, 3, false},
        // At or before the loop start: the start moves one point before it.
        {"", true, B::kSustainId, 1, 0, 1, false},
        {R"(support-empty-loop="1")", true, B::kSustainId, 1, 1, 1, false},
        // A loop start past the loop end takes the end along, one point after it, but the
        // end stays off the last point: the start stops one before.
        {"", true, B::kLoopStartId, 2, 2, 3, false},
        {"", true, B::kLoopStartId, 3, 2, 3, false},
        {R"(loop-on-last-point="1")", true, B::kLoopStartId, 3, 3, 4, false},
        {R"(support-empty-loop="1")", true, B::kLoopStartId, 3, 3, 3, false},
    };
    for (const Case& c : cases)
    {
        LoopableBench bench;
        ASSERT_FALSE(bench.Build(kTag, kFivePoints, c.attributes, {1, 3}, c.shown).Failed());
        // The capture begins after the build, so a warning given while building cannot be taken
        // for one caused by the host value.
        LogCapture log({"gui warning"});
        // Example: a loop start of 3 would push the end to 4. That is the last point and not
        // allowed by default, so the end stays at 3 and the start stops at 2.
        bench.mView.mModel.HostChange(c.id, B::Index(c.value));
        const std::string label = std::string(c.attributes) + (c.shown ? " shown " : " hidden ")
                                  + std::to_string(c.id) + " = " + std::to_string(c.value);
        LoopableMultipointEnvelopEditor& editor = bench.Editor();
        EXPECT_EQ(editor.GetLoopStart(), c.start) << label;
        EXPECT_EQ(editor.GetLoopEnd(), c.end) << label;
        // The corrected value has to go back into the table too, or the host would keep an index
        // the editor does not use.
        EXPECT_NEAR(bench.Value(B::kLoopStartId), B::Index(c.start), 1e-6f) << label;
        EXPECT_NEAR(bench.Value(B::kSustainId), B::Index(c.end), 1e-6f) << label;
        // The message names the point that is used instead: a sustain value of 4 is reported as
        // point 3.
        EXPECT_EQ(log.HasLine("gui", "warning", "[MSEG] Pt " + std::to_string(c.end)), c.warned) << label;
    }
}

TEST(LoopableEnvelopeEditorTest, AddingOrRemovingAPointKeepsTheLoopOnItsPointsInOneUndoStep)
{
    struct Case
    {
        bool shown;
        float x;
        int start, end;
    };
    // The five points lie at 0, 75, 150, 225 and 300. A click at 40 makes the new point 1, one at
    // 190 the new point 3 and one at 260 the new point 4; a loop index at or above the new one
    // moves up by one. The second case shows that a hidden loop is kept in step as well.
    const Case cases[] = {
        // Left of the loop start: both indices move up, and back on removal.
        {true, 40.0f, 2, 4},
        {false, 40.0f, 2, 4},
        // Inside the loop: only its end moves.
        {true, 190.0f, 1, 4},
        // Right of the loop: nothing moves.
        {true, 260.0f, 1, 3},
    };
    for (const Case& c : cases)
    {
        LoopableBench bench;
        ASSERT_FALSE(bench.Build(kTag, kFivePoints, "", {1, 3}, c.shown).Failed());
        const std::string label = std::string(c.shown ? "shown" : "hidden") + " at " + std::to_string(c.x);
        LoopableMultipointEnvelopEditor& editor = bench.Editor();
        // Pixel 82 is level 0.5, as 32 + 100 (1 - 0.5) = 82.
        bench.Click(c.x, 82.0f);
        ASSERT_EQ(editor.GetPointCount(), 6) << label;
        // Six points are stored as the index of the last one, 5 / 7.
        EXPECT_NEAR(bench.Value(B::kCountId), B::Index(5), 1e-6f) << label;
        EXPECT_EQ(editor.GetLoopStart(), c.start) << label;
        EXPECT_EQ(editor.GetLoopEnd(), c.end) << label;
        EXPECT_NEAR(bench.Value(B::kLoopStartId), B::Index(c.start), 1e-6f) << label;
        EXPECT_NEAR(bench.Value(B::kSustainId), B::Index(c.end), 1e-6f) << label;
        // The loop's writes belong to the insertion's step.
        EXPECT_EQ(bench.TakeUndoSteps(), (std::vector<std::string> {"Env : Adding Point"})) << label;
        // The pins' positions matter while the loop is displayed, so a hidden loop is checked by
        // its indices alone.
        if (c.shown)
        {
            EXPECT_EQ(editor.GetPin(0).getX(), bench.Centre(c.start).x) << label;
            EXPECT_EQ(editor.GetPin(1).getRight(), bench.Centre(c.end).x) << label;
        }

        // The new point's index differs from case to case, so it is looked up by the pixel that
        // was clicked.
        const int added = editor.GetPointIndexAt(static_cast<int>(c.x));
        Corvell::JuceCorvellLib::DraggablePoint& point = *editor.GetPointWidget(added);
        // A right-button press on a point removes it. The widget is 64 pixels wide, so 32, 32 is
        // its centre.
        point.mouseDown(Mouse(point, 32.0f, 32.0f, M::rightButtonModifier));
        point.mouseUp(Mouse(point, 32.0f, 32.0f, M(), {32.0f, 32.0f}));
        ASSERT_EQ(editor.GetPointCount(), 5) << label;
        EXPECT_NEAR(bench.Value(B::kCountId), B::Index(4), 1e-6f) << label;
        // Removal must undo the shift exactly, which brings the loop back to 1 and 3 in each case.
        EXPECT_EQ(editor.GetLoopStart(), 1) << label;
        EXPECT_EQ(editor.GetLoopEnd(), 3) << label;
        EXPECT_NEAR(bench.Value(B::kLoopStartId), B::Index(1), 1e-6f) << label;
        EXPECT_NEAR(bench.Value(B::kSustainId), B::Index(3), 1e-6f) << label;
        // The earlier TakeUndoSteps moved the mark, so just the removal is listed here, again as a
        // single step that includes the loop's writes.
        EXPECT_EQ(bench.TakeUndoSteps(), (std::vector<std::string> {"Env : Removing Point"})) << label;
    }
}

TEST(LoopableEnvelopeEditorTest, DoubleClickPicksTheSustainPointOnlyWhileTheLoopIsHidden)
{
    for (const bool shown : {false, true})
    {
        LoopableBench bench;
        ASSERT_FALSE(bench.Build(kTag, kFivePoints, "", {1, 3}, shown).Failed());
        LoopableMultipointEnvelopEditor& editor = bench.Editor();
        // With the loop hidden there are no pins to show where it ends, so the point at the loop
        // end, 3, carries an image instead.
        if (!shown)
        {
            EXPECT_TRUE(editor.GetPointWidget(3)->mDisplayImage) << "the sustain point is marked";
        }
        Corvell::JuceCorvellLib::DraggablePoint& point = *editor.GetPointWidget(2);
        // The closing 2 is the click count that makes this a double-click.
        point.mouseDoubleClick(Mouse(point, 32.0f, 32.0f, M::leftButtonModifier, {32.0f, 32.0f}, 2));
        // Point 2 becomes the loop end while the loop is hidden. With the pins on screen, the end
        // stays at 3.
        const int end = shown ? 3 : 2;
        EXPECT_EQ(editor.GetLoopEnd(), end) << shown;
        EXPECT_NEAR(bench.Value(B::kSustainId), B::Index(end), 1e-6f) << shown;
        // The level is not reset to the bottom, as a plain editor's double-click does.
        EXPECT_NEAR(bench.Value(B::YId(2)), 0.6f, 1e-6f) << shown;
        // The mark follows the loop end: hidden, point 2 has it and point 3 has lost it; shown, no
        // point has it.
        for (int i = 0; i < editor.GetPointCount(); ++i)
            EXPECT_EQ(editor.GetPointWidget(i)->mDisplayImage, !shown && i == end) << shown << " point " << i;
    }
}

TEST(LoopableEnvelopeEditorTest, PinsShowOnlyInTheEditingModeWithTheLoopDisplayed)
{
    LoopableBench bench;
    ASSERT_FALSE(bench.Build(kTag, kFivePoints, "", {1, 3}, true).Failed());
    LoopableMultipointEnvelopEditor& editor = bench.Editor();
    // The editing mode arrives through the editor's "Status" slot, as the second of its two
    // numbers.
    const auto status = GetSlotOf<void(int, int)>(editor, "Status");
    ASSERT_TRUE(status);
    // Returns whether pin 0 is visible and enabled, and fails the test if pin 1 differs or does
    // not take clicks. A pin that is invisible but still catches the mouse would block the points
    // below it.
    const auto pinsActive = [&] {
        bool self = false, children = false;
        editor.GetPin(1).getInterceptsMouseClicks(self, children);
        const bool active = editor.GetPin(0).isVisible() && editor.GetPin(0).isEnabled();
        EXPECT_EQ(active, editor.GetPin(1).isVisible() && editor.GetPin(1).isEnabled() && self);
        return active;
    };
    struct Step
    {
        int mode;
        float display;
        bool active;
    };
    // The pins are active straight after the build, before a mode has been sent.
    ASSERT_TRUE(pinsActive());
    // The steps run on one editor, each from the state the last one left. Mode 3 and a display
    // value of 1 are both needed; the fourth and fifth steps each take one of the two away, and
    // the last shows that the pins come back.
    for (const Step& s : {Step {1, 1.0f, false}, Step {2, 1.0f, false}, Step {3, 1.0f, true}, Step {3, 0.0f, false},
                          Step {0, 1.0f, false}, Step {3, 1.0f, true}})
    {
        bench.mView.mModel.HostChange(B::kDisplayId, s.display);
        status(0, s.mode);
        EXPECT_EQ(pinsActive(), s.active) << "mode " << s.mode << " display " << s.display;
    }
}

TEST(LoopableEnvelopeEditorTest, WithoutADisplayParameterTheLoopAndItsPinsStayHidden)
{
    LoopableBench bench;
    // Build reads this flag when it writes the parameter list, so it has to be set first.
    bench.mBindDisplay = false;
    ASSERT_FALSE(bench.Build(kTag, kFivePoints, "", {1, 3}).Failed());
    LoopableMultipointEnvelopEditor& editor = bench.Editor();
    // The display parameter still holds 1 in the table, but the editor is not bound to it and
    // treats the loop as hidden.
    EXPECT_FALSE(editor.IsLoopShown());
    for (int pin : {0, 1})
    {
        EXPECT_FALSE(editor.GetPin(pin).isVisible()) << pin;
        EXPECT_FALSE(editor.GetPin(pin).isEnabled()) << pin;
    }
    EXPECT_TRUE(editor.GetPointWidget(3)->mDisplayImage) << "the sustain point is marked instead";
}

TEST(LoopableEnvelopeEditorTest, TheLoopRegionIsPaintedBetweenThePins)
{
    // The attributes switch off the curve's own drawing, the glow and the grid, and give region
    // and pins pure blue and green, so that each colour channel answers for one part.
    LoopableBench bench;
    ASSERT_FALSE(bench.Build(kTag, kFivePoints,
                             R"(draw-alpha="0" draw-glow="0" display-grid="0" loop-color="FF0000FF" )"
                             R"(pin-color="FF00FF00" pin-size="0.1" pin-line-size="2")",
                             {1, 3}, true)
                     .Failed());
    LoopableMultipointEnvelopEditor& editor = bench.Editor();
    // A tenth of the height, 164, is 16.4, cut to 16 whole pixels.
    EXPECT_EQ(editor.GetPin(0).getWidth(), 16);
    // Over black, a channel reads 0 wherever nothing of its colour was painted.
    const juce::Image shown = PaintOverBlack(editor);
    // The region from the start pin (x 75) to the end pin's point (x 225), below the pins'
    // middle; the pin lines at both edges; a triangle in the start pin.
    EXPECT_EQ(shown.getPixelAt(150, 150), juce::Colour(0xFF0000FFu)) << ColourText(shown.getPixelAt(150, 150));
    // The pins are 16 pixels high, so their middle is at 8 and row 4 lies above the region.
    EXPECT_EQ(shown.getPixelAt(150, 4).getBlue(), 0) << "above the region";
    EXPECT_EQ(shown.getPixelAt(40, 150).getBlue(), 0) << "left of it";
    EXPECT_EQ(shown.getPixelAt(260, 150).getBlue(), 0) << "right of it";
    // Green marks the pin lines at both edges. The limit of 200 leaves room for smoothed edges,
    // where a line does not cover the pixel fully.
    EXPECT_GT(shown.getPixelAt(75, 150).getGreen(), 200);
    EXPECT_GT(shown.getPixelAt(225, 150).getGreen(), 200);
    // Column 78 is inside the start pin, which spans 75 to 91, on the row of its middle.
    EXPECT_GT(shown.getPixelAt(78, 8).getGreen(), 200);

    // The same editor is painted again with the display off, so region and lines must both vanish
    // from pixels that had them.
    bench.mView.mModel.HostChange(B::kDisplayId, 0.0f);
    const juce::Image hidden = PaintOverBlack(editor);
    EXPECT_EQ(hidden.getPixelAt(150, 150).getBlue(), 0);
    EXPECT_EQ(hidden.getPixelAt(75, 150).getGreen(), 0);
}

TEST(LoopableEnvelopeEditorTest, HostCountChangeGrowsAndShrinksThePoints)
{
    LoopableBench bench;
    ASSERT_FALSE(bench.Build(kTag, kFivePoints, "", {1, 2}, true).Failed());
    LoopableMultipointEnvelopEditor& editor = bench.Editor();
    // Index 2 means three points, since the count is stored as the last index.
    bench.mView.mModel.HostChange(B::kCountId, B::Index(2));
    ASSERT_EQ(editor.GetPointCount(), 3);
    // The values of the removed points move into the slot that stays at the end.
    EXPECT_EQ(bench.Centre(2).x, 300);
    // Row 72 is level 0.6, as 32 + 100 (1 - 0.6) = 72, with one pixel allowed for rounding. That
    // is the level point 2 was built with, while its x goes from 150 to the right edge.
    EXPECT_NEAR(bench.Centre(2).y, 32 + 40, 1);
    // A count set by the host is not an edit by the user, so neither shrinking nor growing may
    // leave an undo step.
    EXPECT_TRUE(bench.TakeUndoSteps().empty());

    bench.mView.mModel.HostChange(B::kCountId, B::Index(5));
    EXPECT_EQ(editor.GetPointCount(), 6);
    EXPECT_TRUE(bench.TakeUndoSteps().empty());
}

TEST(LoopableEnvelopeEditorTest, HostCountGrowthShowsAndKeepsTheModelsPoints)
{
    LoopableBench bench;
    // Three points at first; slots 3 and 4 hold the bench's filler of X 1 and Y 0.
    ASSERT_FALSE(bench.Build(kTag, {{0.0f, 0.2f}, {0.5f, 0.6f}, {1.0f, 0.8f}}, "", {0, 1}, true).Failed());
    LoopableMultipointEnvelopEditor& editor = bench.Editor();
    // The host writes five points, then their count.
    for (int i = 0; i < 5; ++i)
    {
        // Written straight into the table without a notice, so the editor learns of the new points
        // when the count changes and has to read them from the model then.
        bench.mView.mModel.mParameters[B::XId(i)].mValue = kFivePoints[static_cast<std::size_t>(i)].first;
        bench.mView.mModel.mParameters[B::YId(i)].mValue = kFivePoints[static_cast<std::size_t>(i)].second;
    }
    bench.mView.mModel.HostChange(B::kCountId, B::Index(4));
    ASSERT_EQ(editor.GetPointCount(), 5);
    for (int i = 0; i < 5; ++i)
    {
        // The X values are a quarter apart, which is 75 of the 300 pixels.
        EXPECT_EQ(bench.Centre(i).x, 75 * i) << i;
        // Level 0.4, for example, belongs at row 92.
        EXPECT_NEAR(bench.Centre(i).y, 32 + 100 * (1.0f - kFivePoints[static_cast<std::size_t>(i)].second), 1) << i;
    }

    // An insertion writes the points after it as the host left them, one slot up.
    bench.Click(260.0f, 82.0f);
    // The point added at 260 takes slot 4, between 225 and 300. Slots 2 and 3 must still hold what
    // the host wrote.
    ASSERT_EQ(editor.GetPointCount(), 6);
    EXPECT_NEAR(bench.Value(B::XId(3)), 0.75f, 1e-6f);
    EXPECT_NEAR(bench.Value(B::YId(3)), 0.4f, 1e-6f);
    EXPECT_NEAR(bench.Value(B::XId(2)), 0.5f, 1e-6f);
    EXPECT_NEAR(bench.Value(B::YId(2)), 0.6f, 1e-6f);
    // The last point moves from slot 4 to slot 5 with its X of 1 and Y of 0.8. Stale copies in the
    // editor would show up here as other numbers.
    EXPECT_NEAR(bench.Value(B::XId(5)), 1.0f, 1e-6f);
    EXPECT_NEAR(bench.Value(B::YId(5)), 0.8f, 1e-6f);
}

TEST(LoopableEnvelopeEditorTest, EachTagBuildsItsEditorOrNamesWhatIsMissing)
{
    using namespace Corvell::JuceCorvellLib;
    // An empty `error` means the tag must build; otherwise the text has to occur somewhere in the
    // build's error.
    struct Case
    {
        const char* tag;
        const char* attributes;
        const char* error;
    };
    const Case cases[] = {
        {"loopablemultisegment", "", ""},
        {"regen-drawing_multisegment", "", ""},
        {"regen-drawing_loopablemultisegment", R"(cursor-color="FF00FF00")", ""},
        {"loopablemultisegment", R"(pin-size="wide")", "Unknown constant: wide"},
        // The pin's side is the editor's height times the size, in whole pixels.
        {"loopablemultisegment", R"(pin-size="1000000000000000000000000000000")", "attribute pin-size out of range: 1e+30 (0 to 1)"},
        {"regen-drawing_loopablemultisegment", R"(pin-size="-0.5")", "attribute pin-size out of range: -0.5 (0 to 1)"},
        {"loopablemultisegment", R"(pin-size="1")", ""},
        {"regen-drawing_loopablemultisegment", R"(support-empty-loop="maybe")", "support-empty-loop"},
    };
    for (const Case& c : cases)
    {
        // The plain bench is used because one of the tags builds an editor without a loop, on
        // which LoopableBench's Editor would throw.
        LoopEnvelopeBench bench;
        const ViewBuildResult built = bench.Build(c.tag, kFivePoints, c.attributes);
        const std::string label = std::string(c.tag) + " " + c.attributes;
        if (std::string(c.error).empty())
        {
            ASSERT_FALSE(built.Failed()) << label << "\n" << built.mError;
            auto* component = bench.mView.mBuilder.FindComponent("Env");
            const bool loopable = dynamic_cast<LoopableMultipointEnvelopEditor*>(component) != nullptr;
            // The drawing feature is a template over the editor it extends, so its two forms are
            // unrelated types and each needs its own cast.
            const bool drawing =
                dynamic_cast<MsegRegenDrawingFeature<BasicMultiPointEnvelopEditor>*>(component) != nullptr
                || dynamic_cast<MsegRegenDrawingFeature<LoopableMultipointEnvelopEditor>*>(component) != nullptr;
            // The tag's own text says what to expect: "loopable" in it calls for the loop editor,
            // a start of "regen-drawing" for the drawing feature.
            EXPECT_EQ(loopable, std::string(c.tag).find("loopable") != std::string::npos) << label;
            EXPECT_EQ(drawing, std::string(c.tag).starts_with("regen-drawing")) << label;
        }
        else
        {
            EXPECT_NE(built.mError.find(c.error), std::string::npos) << label << "\n" << built.mError;
            // A rejected attribute must leave no half-built editor that can be found by its title.
            EXPECT_EQ(bench.mView.mBuilder.FindComponent("Env"), nullptr) << label;
        }
    }
}

} // namespace
