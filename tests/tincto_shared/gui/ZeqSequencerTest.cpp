/*
 * Drives the step sequencer view through XML builds, host parameter changes, named slots and
 * synthetic mouse gestures. String helpers assemble the markup, and SequencerView holds the
 * matching parameters and looks up the child widgets by title. Tests set starting values in the
 * model, call Built, act, and then compare the model's values and recorded events with the state
 * of the widgets. The ids and titles produced by the helpers must agree with those the fixture
 * uses, and Built empties the event list so that a test sees just the events of its own actions.
 */
#include "tests/tincto_shared/gui/TinctoViewSupport.h"

#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/sliders/views/SoftBar.h"
#include "tincto_shared/gui/ZeqSequencer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::ZeqSequencer;

constexpr int kSteps = 8;
constexpr int kStepWidth = 20;
constexpr int kHeight = 100;
// Ids 1 to 5 are declared in this order by Params, so their position in the XML gives them their
// role: two lengths, the selector between them, the playing step and an optional fifth.
constexpr std::int32_t kLengthA = 1;
constexpr std::int32_t kLengthB = 2;
constexpr std::int32_t kSelector = 3;
constexpr std::int32_t kCurrent = 4;
constexpr std::int32_t kOptional = 5;
// Step index i, counted from 0, uses parameter 11 + i, so the eight steps take ids 11 to 18. Event
// texts such as "begin 13" therefore refer to step index 2.
constexpr std::int32_t kFirstStep = 11;
// Same colour as the bg-color that Steps writes for each background; the shade tests derive their
// expected values from it.
const juce::Colour kStepColour {0xFF606060};

// The number of entries is what counts: it gives a parameter its number of discrete states.
std::vector<std::string> Items(int count)
{
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(std::to_string(i + 1));
    return items;
}

// Without items the parameter is continuous, as the step values are; with items it is discrete.
TestParameter Parameter(const std::string& name, float value, float defaultValue, std::vector<std::string> items = {})
{
    TestParameter parameter;
    parameter.mName = name;
    parameter.mValue = value;
    parameter.mDefault = defaultValue;
    parameter.mItems = std::move(items);
    return parameter;
}

/** Index `index` of `count` as the controllers read it back. */
float IndexValue(int index, int count)
{
    // Aims at the middle of the state's range so that rounding cannot tip it into a neighbour.
    // Index 2 of 8 gives 2.5 / 8 = 0.3125, and 0.3125 x 8 = 2.5 truncates back to 2.
    return (static_cast<float>(index) + 0.5f) / static_cast<float>(count);
}

// Declares ids 1 to `count`, so a count of 4 leaves out the optional parameter and 3 also drops
// the playing step.
std::string Params(int count)
{
    std::string text;
    for (std::int32_t id = 1; id <= count; ++id)
        text += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
    return text;
}

/** Background n and step n for n = 1 .. `steps`, 20 pixels apart, the step over its background. */
std::string Steps(int steps, int skipSlider = 0, int skipButton = 0, int width = kStepWidth)
{
    std::string text;
    // Counting starts at 1, so the default skip values of 0 match no step and nothing is left out.
    // Skipping one widget keeps its partner, which lets a test remove a slider and still have the
    // background.
    for (int n = 1; n <= steps; ++n)
    {
        const std::string x = std::to_string((n - 1) * width);
        const std::string bounds = " x=\"" + x + "\" y=\"0\" w=\"" + std::to_string(width) + "\" h=\"100\"";
        if (n != skipButton)
            text += "<button title=\"Seq_Step" + std::to_string(n) + "_Bg\"" + bounds + " bg-color=\"FF606060\"/>";
        if (n != skipSlider)
            text += "<softbar title=\"Seq_Step" + std::to_string(n) + "\" param=\""
                    + std::to_string(kFirstStep + n - 1) + "\"" + bounds + "/>";
    }
    return text;
}

// `attributes` replaces the default as a whole: a caller adding bar attributes must repeat
// max-steps, and an empty string removes it. The width of 160 fits 8 steps of 20 pixels.
std::string Sequencer(const std::string& body, const std::string& attributes = "max-steps=\"8\"")
{
    return "<zeq_seq title=\"Seq\" " + attributes + " x=\"0\" y=\"0\" w=\"160\" h=\"100\">" + body + "</zeq_seq>";
}

// Variant for a valid sequencer of any size, with the outer width computed from the steps so that
// the row fills it exactly.
std::string SequencerOf(int steps, int paramCount, int width)
{
    return "<zeq_seq title=\"Seq\" max-steps=\"" + std::to_string(steps) + "\" x=\"0\" y=\"0\" w=\""
           + std::to_string(steps * width) + "\" h=\"100\">" + Params(paramCount) + Steps(steps, 0, 0, width)
           + "</zeq_seq>";
}

class SequencerView : public TinctoView
{
public:
    explicit SequencerView(int steps = kSteps, int stepWidth = kStepWidth) : mStepCount(steps), mStepWidth(stepWidth)
    {
        // One discrete state per step for both lengths and the playing step, since a length whose
        // state count differs from max-steps is refused by the build.
        for (const std::int32_t id : {kLengthA, kLengthB, kCurrent})
            mModel.mParameters[id] = Parameter("Length" + std::to_string(id), 0.0f, 0.0f, Items(steps));
        mModel.mParameters[kCurrent].mName = "Current";
        mModel.mParameters[kSelector] = Parameter("Selector", 0.0f, 0.0f, Items(2));
        mModel.mParameters[kOptional] = Parameter("Optional", 0.0f, 0.0f, Items(2));
        // Length A starts at the last step, so with the selector at 0 every step is active. B
        // starts at index 3, so a mix-up of the two lengths shows.
        mModel.mParameters[kLengthA].mValue = IndexValue(steps - 1, steps);
        mModel.mParameters[kLengthB].mValue = IndexValue(3, steps);
        // Value and default differ on purpose: a reset to 0.2 can then be told from a step that
        // was left at 0.5.
        for (int i = 0; i < steps; ++i)
            mModel.mParameters[kFirstStep + i] = Parameter("Step" + std::to_string(i + 1), 0.5f, 0.2f);
    }

    // Parameter values that should be seen as the initial state have to be set before this call;
    // later ones go through HostChange. Passing 5 declares the optional parameter as well.
    ZeqSequencer& Built(int paramCount = 4)
    {
        const ViewBuildResult built = Build(SequencerOf(mStepCount, paramCount, mStepWidth), "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Drops whatever was recorded during the build, so that front() and back() refer to the
        // gesture under test.
        mModel.mEvents.clear();
        return Find<ZeqSequencer>("Seq");
    }

    SoftBar& Step(int index) { return Find<SoftBar>("Seq_Step" + std::to_string(index + 1)); }
    Button& Background(int index) { return Find<Button>("Seq_Step" + std::to_string(index + 1) + "_Bg"); }
    float StepValue(int index) { return mModel.mParameters[kFirstStep + index].mValue; }
    // Writes the model's field directly, without going through HostChange.
    void SetStepValue(int index, float value) { mModel.mParameters[kFirstStep + index].mValue = value; }
    // A step counts as active when it is both visible and enabled. The loop runs over kSteps
    // rather than mStepCount, so the result suits views of eight steps and has the same size as
    // the one from FirstActive.
    std::vector<bool> ActiveSteps()
    {
        std::vector<bool> active;
        for (int i = 0; i < kSteps; ++i)
            active.push_back(Step(i).isVisible() && Step(i).isEnabled());
        return active;
    }

    /** Press on step `index` at (x, y) of that step, drag through `path` (points of the step's
        own coordinates) and release at the last one. */
    void Gesture(int index, juce::Point<float> press, const std::vector<juce::Point<float>>& path,
                 juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier)
    {
        // All events go to the pressed step, even for points outside it, just as JUCE keeps
        // sending a drag to the component where the press happened. Painting other steps is
        // therefore up to the code under test.
        SoftBar& step = Step(index);
        step.mouseDown(MouseWith(step, press.x, press.y, mods));
        for (const juce::Point<float> point : path)
            step.mouseDrag(MouseWith(step, point.x, point.y, mods));
        // An empty path makes a plain click, released where it was pressed.
        const juce::Point<float> last = path.empty() ? press : path.back();
        step.mouseUp(MouseWith(step, last.x, last.y, mods));
    }

    int mStepCount;
    int mStepWidth;
    PointerRecorder mPointer;
};

// Expected counterpart of ActiveSteps. It takes a count, so callers pass the last active index
// plus one; 0 means no active step, and values above kSteps would index past the end.
std::vector<bool> FirstActive(int count)
{
    std::vector<bool> active(kSteps, false);
    for (int i = 0; i < count; ++i)
        active[static_cast<std::size_t>(i)] = true;
    return active;
}

TEST(ZeqSequencerBuildTest, RefusesFaultyDeclarationsWithTheirTexts)
{
    struct Row
    {
        const char* what;
        std::string xml;
        int lengthStates;
        bool continuousSelector;
        const char* error;
    };
    // Each row breaks one thing and leaves the rest valid, so the error can be put down to that
    // one change.
    const Row rows[] = {
        {"no max-steps", Sequencer(Params(4) + Steps(kSteps), ""), kSteps, false,
         "Attribute (max-steps) required not defined"},
        {"lengths of another size", Sequencer(Params(4) + Steps(kSteps)), 6, false,
         "Sequencer : Incorrect range for step param, must be equal to nb max steps"},
        {"a continuous selector", Sequencer(Params(4) + Steps(kSteps)), kSteps, true, "should be discrete"},
        {"three parameters", Sequencer(Params(3) + Steps(kSteps)), kSteps, false, "Sequencer : needs 4 or 5 parameters"},
        {"a missing step", Sequencer(Params(4) + Steps(kSteps, 3)), kSteps, false,
         "Sequencer : component Seq_Step3is missing or is not a slider."},
        {"a missing background", Sequencer(Params(4) + Steps(kSteps, 0, 8)), kSteps, false,
         "Sequencer : component Seq_Step8_Bgis missing or is not a button."},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SequencerView view;
        // Length A alone gets the row's state count while B keeps eight, so one length of the
        // wrong size is enough for a refusal.
        view.mModel.mParameters[kLengthA].mItems = Items(row.lengthStates);
        if (row.continuousSelector)
            view.mModel.mParameters[kSelector].mItems.clear();
        const ViewBuildResult built = view.Build(row.xml, "");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST(ZeqSequencerBuildTest, ReadsTheBarAttributesAndMakesItsBar)
{
    SequencerView view;
    const ViewBuildResult built
        = view.Build(Sequencer(Params(4) + Steps(kSteps), "max-steps=\"8\" bar-color=\"FF112233\" bar-handle=\"1\""), "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    const ZeqSequencer& sequencer = view.Find<ZeqSequencer>("Seq");
    EXPECT_EQ(sequencer.GetBarColour(), juce::Colour(0xFF112233));
    EXPECT_TRUE(sequencer.GetBarHandle());
    ASSERT_NE(sequencer.GetBar(), nullptr);
    EXPECT_EQ(sequencer.GetBar()->getName(), "Seq_Bar");
    EXPECT_EQ(sequencer.GetBar()->GetBackground().GetColour(), juce::Colour(0xFF112233));
    EXPECT_EQ(sequencer.GetSteps().size(), static_cast<std::size_t>(kSteps));
    EXPECT_EQ(sequencer.GetActiveColour(), kStepColour);
    // In single precision 96 x 0.8333333 rounds to 80, so truncating leaves 0x50.
    EXPECT_EQ(sequencer.GetInactiveColour(), juce::Colour(0xFF505050)) << "0x60 x 0.8333333 truncated";
    const DeclarativeUI::AttributesTable& table = sequencer.GetAttributesTable();
    EXPECT_EQ(table.GetName(), "zeq_seq");
    EXPECT_NE(table.FindEntry("bar-color"), nullptr);
    EXPECT_NE(table.FindEntry("bar-handle"), nullptr);
    EXPECT_NE(table.FindEntry("bg-color"), nullptr) << "with the component's rows";

    // The second view omits both bar attributes to check their defaults: a translucent white and
    // no handle.
    SequencerView plain;
    ASSERT_FALSE(plain.Build(Sequencer(Params(4) + Steps(kSteps)), "").Failed());
    EXPECT_EQ(plain.Find<ZeqSequencer>("Seq").GetBarColour(), juce::Colour(0x66FFFFFF));
    EXPECT_FALSE(plain.Find<ZeqSequencer>("Seq").GetBarHandle());
}

TEST(ZeqSequencerLookTest, TheBarIsACentredLineWithAFlagAtItsTop)
{
    SequencerView view;
    const ViewBuildResult built
        = view.Build(Sequencer(Params(4) + Steps(kSteps), "max-steps=\"8\" bar-color=\"FFFF8000\""), "");
    ASSERT_FALSE(built.Failed()) << built.mError;
    ZeqSequencer::SeqBar& bar = *view.Find<ZeqSequencer>("Seq").GetBar();
    // The pixel positions below hold for a bar 16 pixels wide, so another width ends the test
    // here.
    ASSERT_EQ(bar.getBounds().getWidth(), 16);
    const juce::Image image = bar.createComponentSnapshot(bar.getLocalBounds());
    const juce::Colour orange {0xFFFF8000};
    // The line is 0.2 x 16 = 3.2 wide around x 8; the flag 0.75 x 6 = 4.5 rows over the width.
    EXPECT_EQ(image.getPixelAt(8, 50), orange);
    EXPECT_EQ(image.getPixelAt(1, 50).getAlpha(), 0) << "beside the line";
    EXPECT_EQ(image.getPixelAt(1, 2), orange) << "the flag";
    EXPECT_EQ(image.getPixelAt(1, 8).getAlpha(), 0) << "below the flag's point at the sides";
}

TEST(ZeqSequencerLengthTest, TheSelectedLengthSetsTheActiveStepsAndTheBar)
{
    struct Row
    {
        const char* what;
        float selector;
        int lengthA;
        int lengthB;
        int lastActive;
    };
    // Both lengths differ in every row, so reading the wrong one gives a wrong last step. The
    // selector rows at 0.49 and 0.5 pin the threshold: B is taken from exactly 0.5 upwards.
    const Row rows[] = {
        {"A selected", 0.0f, 5, 2, 5},
        {"just below the middle picks A", 0.49f, 5, 2, 5},
        {"the middle picks B", 0.5f, 5, 2, 2},
        {"length index 0", 0.0f, 0, 7, 0},
        {"all steps", 1.0f, 0, 7, 7},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SequencerView view;
        // Set before the build, so this covers the state read on creation; the next test covers
        // changes made afterwards.
        view.mModel.mParameters[kSelector].mValue = row.selector;
        view.mModel.mParameters[kLengthA].mValue = IndexValue(row.lengthA, kSteps);
        view.mModel.mParameters[kLengthB].mValue = IndexValue(row.lengthB, kSteps);
        ZeqSequencer& sequencer = view.Built();
        EXPECT_EQ(sequencer.GetLastActiveStep(), row.lastActive);
        EXPECT_EQ(view.ActiveSteps(), FirstActive(row.lastActive + 1));
        // The bar is 16 wide, centred on the right edge of the last active step.
        const juce::Rectangle<int> bar = sequencer.GetBar()->getBounds();
        // For last active step 5 the right edge is 6 x 20 = 120, so the bar begins at 112.
        EXPECT_EQ(bar, juce::Rectangle<int>((row.lastActive + 1) * kStepWidth - 8, 0, 16, kHeight));
        EXPECT_TRUE(sequencer.GetBar()->isVisible());
        EXPECT_EQ(view.Background(row.lastActive).GetBorder(), true);
        // With the last step active there is no following background to look up.
        if (row.lastActive + 1 < kSteps)
        {
            EXPECT_EQ(view.Background(row.lastActive + 1).GetBorder(), false);
        }
    }
}

TEST(ZeqSequencerLengthTest, OnlyTheSelectedLengthMovesTheEnd)
{
    SequencerView view;
    ZeqSequencer& sequencer = view.Built();
    ASSERT_EQ(sequencer.GetLastActiveStep(), kSteps - 1);
    // B changes while A is selected. Nothing moves yet, but the new value must be the one used
    // once the selector switches, which is why the final length is index 1 and not the initial 3.
    view.mModel.HostChange(kLengthB, IndexValue(1, kSteps));
    EXPECT_EQ(sequencer.GetLastActiveStep(), kSteps - 1) << "B is not selected";
    view.mModel.HostChange(kLengthA, IndexValue(2, kSteps));
    EXPECT_EQ(sequencer.GetLastActiveStep(), 2);
    view.mModel.HostChange(kSelector, 1.0f);
    EXPECT_EQ(sequencer.GetLastActiveStep(), 1) << "switching takes B's length";
    EXPECT_EQ(view.ActiveSteps(), FirstActive(2));
}

TEST(ZeqSequencerLookTest, TheSecondGroupOfFourIsLighterAndInactiveStepsDarker)
{
    SequencerView view;
    view.mModel.mParameters[kLengthA].mValue = IndexValue(5, kSteps);
    view.Built();
    // 255 - (255 - 0x60) x 0.952381, truncated: 0x67.
    const juce::Colour lighter {0xFF676767};
    const juce::Colour inactive {0xFF505050};
    for (int i = 0; i < kSteps; ++i)
    {
        SCOPED_TRACE(i);
        // With the last active step at 5, indices 0 to 3 keep the base colour, 4 and 5 are
        // lighter, and 6 and 7 are darkened. Being inactive takes precedence over the group shade.
        const juce::Colour expected = i > 5 ? inactive : (i >= 4 ? lighter : kStepColour);
        EXPECT_EQ(view.Background(i).GetInactiveBackgroundColour(), expected);
        // The group shade affects the inactive background colour alone; the active one stays at
        // the base colour for steps 4 and 5.
        EXPECT_EQ(view.Background(i).GetActiveBackgroundColour(), i > 5 ? inactive : kStepColour);
    }
    // Groups alternate by index / 4: 12 / 4 = 3 is odd and lighter, 9 / 4 = 2 is even and
    // unchanged.
    EXPECT_EQ(ZeqSequencer::GroupShade(kStepColour, 12), lighter);
    EXPECT_EQ(ZeqSequencer::GroupShade(kStepColour, 9), kStepColour);
}

TEST(ZeqSequencerLookTest, ThePlayingStepIsLitAndDisablingGreysEverythingOut)
{
    SequencerView view;
    ZeqSequencer& sequencer = view.Built();
    view.mModel.HostChange(kCurrent, IndexValue(2, kSteps));
    EXPECT_TRUE(view.Background(2).GetToggleState());
    // Moving the playing step has to switch the old background off as well as the new one on.
    view.mModel.HostChange(kCurrent, IndexValue(5, kSteps));
    EXPECT_FALSE(view.Background(2).GetToggleState());
    EXPECT_TRUE(view.Background(5).GetToggleState());

    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(sequencer.GetSlot("DisableSeq", entry));
    // any_cast needs the exact stored type, so a slot with another signature would throw here.
    const auto disable = boost::any_cast<std::function<void(int)>>(entry.value);
    disable(1);
    EXPECT_TRUE(sequencer.IsDisabled());
    EXPECT_EQ(view.ActiveSteps(), FirstActive(0));
    EXPECT_FALSE(sequencer.GetBar()->isVisible());
    for (int i = 0; i < kSteps; ++i)
        EXPECT_FALSE(view.Background(i).GetToggleState()) << i;
    // Steps 1 and 5 belong to different groups, yet both must show the same inactive colour while
    // disabled.
    EXPECT_EQ(view.Background(1).GetInactiveBackgroundColour(), juce::Colour(0xFF505050));
    EXPECT_EQ(view.Background(5).GetInactiveBackgroundColour(), juce::Colour(0xFF505050)) << "no group shade";

    // No host change comes between the two calls, so the active range and the playing step must be
    // restored from values the sequencer still has.
    disable(0);
    EXPECT_EQ(view.ActiveSteps(), FirstActive(kSteps));
    EXPECT_TRUE(sequencer.GetBar()->isVisible());
    EXPECT_TRUE(view.Background(5).GetToggleState()) << "the playing step is lit again";
}

TEST(ZeqSequencerMouseTest, AClickSetsTheStepToTheClickedHeight)
{
    SequencerView view;
    view.Built();
    // A height of 25 from the top of 100 gives 1 - 25 / 100 = 0.75.
    view.Gesture(2, {10.0f, 25.0f}, {});
    EXPECT_FLOAT_EQ(view.StepValue(2), 0.75f);
    EXPECT_EQ(view.mModel.mEvents.front(), "begin 13");
    EXPECT_EQ(view.mModel.mEvents.back(), "end 13");
    for (const int other : {0, 1, 3, 7})
        EXPECT_FLOAT_EQ(view.StepValue(other), 0.5f) << other;
}

TEST(ZeqSequencerMouseTest, ADragAcrossTheRowPaintsEveryStepItCrosses)
{
    SequencerView view;
    view.Built();
    // From step 1 at 80 % across steps 2 and 3 (x relative to step 1), ending at 10 % on step 3.
    view.Gesture(1, {10.0f, 20.0f}, {{30.0f, 40.0f}, {50.0f, 90.0f}});
    EXPECT_FLOAT_EQ(view.StepValue(1), 0.8f);
    EXPECT_FLOAT_EQ(view.StepValue(2), 0.6f);
    EXPECT_FLOAT_EQ(view.StepValue(3), 0.1f);
    EXPECT_FLOAT_EQ(view.StepValue(0), 0.5f);
    EXPECT_FLOAT_EQ(view.StepValue(4), 0.5f);
    // Each painted step is edited in a gesture of its own, closed by the release.
    for (const std::int32_t id : {12, 13, 14})
    {
        // A count of exactly one rules out both a gesture left open and one opened again on each
        // mouse move.
        const auto& events = view.mModel.mEvents;
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin " + std::to_string(id)), 1) << id;
        EXPECT_EQ(std::count(events.begin(), events.end(), "end " + std::to_string(id)), 1) << id;
    }
    EXPECT_FALSE(view.Step(1).mDragSuspended) << "the release frees the dragged step";
}

TEST(ZeqSequencerMouseTest, AShiftDragMovesEveryStepKeepingTheirDistances)
{
    SequencerView view;
    view.Built();
    // The last step is close to the top, so a modest upward move pushes it into the limit while
    // others still have room.
    const float start[kSteps] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.9f};
    for (int i = 0; i < kSteps; ++i)
        view.SetStepValue(i, start[i]);
    const juce::ModifierKeys shift(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier);
    SoftBar& dragged = view.Step(3);
    // The press is at half height, where a plain click would set 0.5; keeping 0.4 shows that shift
    // turns that off.
    dragged.mouseDown(MouseWith(dragged, 10.0f, 50.0f, shift));
    EXPECT_FLOAT_EQ(view.StepValue(3), 0.4f) << "a shift press leaves the value";
    // The step drags itself at its own sensitivity; the others follow by the same amount.
    dragged.mouseDrag(MouseWith(dragged, 10.0f, 0.0f, shift));
    const float delta = view.StepValue(3) - 0.4f;
    // More than 0.1 is needed to push the last step from 0.9 past 1.0; otherwise the clamping
    // checks would prove nothing.
    ASSERT_GT(delta, 0.1f);
    for (int i = 0; i < kSteps; ++i)
        EXPECT_NEAR(view.StepValue(i), std::min(start[i] + delta, 1.0f), 1e-5f) << i;
    EXPECT_FLOAT_EQ(view.StepValue(7), 1.0f) << "pushed past the top, clamped";
    // Back to where it began: the clamped step regains its distance.
    dragged.mouseDrag(MouseWith(dragged, 10.0f, 50.0f, shift));
    dragged.mouseUp(MouseWith(dragged, 10.0f, 50.0f, shift));
    for (int i = 0; i < kSteps; ++i)
        EXPECT_NEAR(view.StepValue(i), start[i], 1e-5f) << i;
}

TEST(ZeqSequencerMouseTest, DraggingTheBarSnapsToStepEdgesAndWritesTheSelectedLength)
{
    struct Row
    {
        const char* what;
        float selector;
        float pointerX;
        int length;
    };
    // pointerX is in sequencer coordinates, where step i ends at (i + 1) x 20. At 77 the nearest
    // edge is 80, index 3; at 50 the edges 40 and 60 are equally far and the lower one wins; 0 and
    // 400 go to the first and last edge.
    const Row rows[] = {
        {"A, near the edge of step 3", 0.0f, 77.0f, 3},
        {"A, half way between edges: the first wins", 0.0f, 50.0f, 1},
        {"B, far left", 1.0f, 0.0f, 0},
        {"B, past the end", 1.0f, 400.0f, 7},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SequencerView view;
        view.mModel.mParameters[kSelector].mValue = row.selector;
        // B starts at neither 0 nor 7, so both rows for B need a real change of length.
        view.mModel.mParameters[kLengthB].mValue = IndexValue(5, kSteps);
        ZeqSequencer& sequencer = view.Built();
        ZeqSequencer::SeqBar& bar = *sequencer.GetBar();
        // Converts to the bar's own coordinates. This is done before the gesture because the bar
        // moves with the drag: for A it starts at 152, so 77 becomes -75.
        const float x = row.pointerX - static_cast<float>(bar.getX());
        bar.mouseDown(MouseWith(bar, 8.0f, 10.0f, juce::ModifierKeys::leftButtonModifier));
        bar.mouseDrag(MouseWith(bar, x, 10.0f, juce::ModifierKeys::leftButtonModifier));
        bar.mouseUp(MouseWith(bar, x, 10.0f, juce::ModifierKeys::leftButtonModifier));
        const std::int32_t id = row.selector >= 0.5f ? kLengthB : kLengthA;
        // The bar writes index / count, 3 / 8 = 0.375 for index 3, not the middle of the state
        // that IndexValue yields.
        EXPECT_FLOAT_EQ(view.mModel.mParameters[id].mValue, static_cast<float>(row.length) / kSteps);
        EXPECT_EQ(sequencer.GetLastActiveStep(), row.length);
        EXPECT_EQ(bar.getX(), (row.length + 1) * kStepWidth - 8);
        EXPECT_EQ(view.ActiveSteps(), FirstActive(row.length + 1));
        const auto& events = view.mModel.mEvents;
        EXPECT_EQ(std::count(events.begin(), events.end(), "begin " + std::to_string(id)), 1);
        EXPECT_EQ(events.back(), "end " + std::to_string(id));
    }
}

TEST(ZeqSequencerMouseTest, ALengthWrittenByTheBarReadsBackAsTheStepItSnappedTo)
{
    // 7 / 23 in float times 23 falls just below 7.
    constexpr int kOddSteps = 23;
    constexpr int kNarrow = 16;
    SequencerView view(kOddSteps, kNarrow);
    ZeqSequencer& sequencer = view.Built();
    ZeqSequencer::SeqBar& bar = *sequencer.GetBar();
    // Aims at the right edge of step 7, 8 x 16 = 128. The bar starts at 23 x 16 - 8 = 360, so the
    // drag goes to x -232 within it.
    const float x = static_cast<float>(8 * kNarrow - bar.getX());
    bar.mouseDown(MouseWith(bar, 8.0f, 10.0f, juce::ModifierKeys::leftButtonModifier));
    bar.mouseDrag(MouseWith(bar, x, 10.0f, juce::ModifierKeys::leftButtonModifier));
    bar.mouseUp(MouseWith(bar, x, 10.0f, juce::ModifierKeys::leftButtonModifier));
    const float written = view.mModel.mParameters[kLengthA].mValue;
    EXPECT_NEAR(written, 7.0f / kOddSteps, 1e-6f);
    // Truncation is the strict part: a written value a hair too low would read back as step 6. The
    // tolerance above leaves room for a value slightly over 7 / 23.
    EXPECT_EQ(static_cast<int>(static_cast<float>(kOddSteps) * written), 7);
    EXPECT_EQ(sequencer.GetLastActiveStep(), 7);
}

TEST(ZeqSequencerMouseTest, ASpecialClickDragsFinelyWithFourParametersAndSetsTheValueWithFive)
{
    struct Row
    {
        const char* what;
        int paramCount;
        juce::ModifierKeys mods;
        bool unbounded;
        float valueAfterPress;
    };
    const juce::ModifierKeys ctrl(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const juce::ModifierKeys right(juce::ModifierKeys::rightButtonModifier);
    // Height 25 stands for 0.75, so a value still at 0.5 means the press began a fine drag, and
    // 0.75 means it set the step like a normal click. The fifth parameter is what makes ctrl
    // behave like that.
    const Row rows[] = {
        {"ctrl, four", 4, ctrl, true, 0.5f},
        {"right button, four", 4, right, true, 0.5f},
        {"ctrl, five", 5, ctrl, false, 0.75f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        SequencerView view;
        view.Built(row.paramCount);
        SoftBar& step = view.Step(4);
        step.mouseDown(MouseWith(step, 10.0f, 25.0f, row.mods));
        EXPECT_FLOAT_EQ(view.StepValue(4), row.valueAfterPress);
        step.mouseUp(MouseWith(step, 10.0f, 25.0f, row.mods));
        const auto& calls = view.mPointer.mCalls;
        // Searches the whole list, since the request for unbounded movement is not the last call
        // once the button is released.
        const bool asked = std::find(calls.begin(), calls.end(), "unbounded on") != calls.end();
        EXPECT_EQ(asked, row.unbounded);
        if (row.unbounded)
        {
            // Released, the pointer goes to the middle of the value's handle: x 80 + 10,
            // y (100 - 8) x 0.5 + 4.
            ASSERT_GE(calls.size(), 2u);
            // The press was at height 25, so a pointer put at 50 follows the value's handle and
            // not the place of the click.
            EXPECT_EQ(calls.back(), "move 90,50");
        }
    }
}

TEST(ZeqSequencerSlotTest, ResetPutsEveryStepAtItsResetValue)
{
    SequencerView view;
    ZeqSequencer& sequencer = view.Built();
    DeclarativeUI::RegistryEntry entry;
    ASSERT_TRUE(sequencer.GetSlot("Reset", entry));
    const auto reset = boost::any_cast<std::function<void()>>(entry.value);
    reset();
    for (int i = 0; i < kSteps; ++i)
        EXPECT_FLOAT_EQ(view.StepValue(i), 0.2f) << i;
    EXPECT_EQ(view.mModel.mEvents.front(), "begin 11");
    // Together with the first event this shows that the reset begins with the first step's
    // parameter, 11, and finishes with the last one's, 18, closing its gesture.
    EXPECT_EQ(view.mModel.mEvents.back(), "end 18");
}

} // namespace
