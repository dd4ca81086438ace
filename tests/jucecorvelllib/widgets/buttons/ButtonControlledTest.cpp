/*
 * Checks how a button bound to a model parameter translates between its on/off state and the
 * parameter's value, in both directions. A click must switch the look and write one begin,
 * perform, end gesture; a change from the model must switch the look and write nothing. The
 * model's event list is the evidence for both. Further tests cover who else may claim a press (the
 * inspector, MIDI learn), faulty attributes, the learn overlay and the timed fade after a reset.
 * Parameter 3 is continuous, parameter 4 has four discrete values.
 */
#include "tests/jucecorvelllib/widgets/buttons/ControlledButtonsTestSupport.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonControlled.h"
#include "jucecorvelllib/src/widgets/buttons/CircularButton.h"

#include <chrono>
#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ButtonControlled;

class ButtonControlledTest : public ControlledButtonsFixture
{
protected:
    // Takes the parameter number from the attribute text, so the text must contain param="N". The
    // 7 skips the characters of param=" and std::stoi stops at the closing quote. The value goes
    // into the model before the build, so the button comes up already showing it.
    ButtonControlled& BuildButton(const std::string& attributes, float value)
    {
        const int param = std::stoi(attributes.substr(attributes.find("param=\"") + 7));
        mModel.mParameters[param].mValue = value;
        return BuildOne<ButtonControlled>("buttoncontrolled", attributes);
    }
};

TEST_F(ButtonControlledTest, BothTagsMakeTheSameButton)
{
    for (const char* tag : {"buttoncontrolled", "icon-buttoncontrolled"})
    {
        SCOPED_TRACE(tag);
        // Guards the dereferences on the next line, where equal creation functions show that both
        // tags make the same class.
        ASSERT_NE(FindComponentTag(tag), nullptr);
        EXPECT_EQ(FindComponentTag(tag)->mCreate, FindComponentTag("buttoncontrolled")->mCreate);
    }
    ASSERT_FALSE(Build(R"(<icon-buttoncontrolled title="i" param="3" x="0" y="0" w="20" h="20"/>)").Failed());
    auto* icon = dynamic_cast<ButtonControlled*>(mBuilder.FindComponent("i"));
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->GetIconAttributes().mIsIcon) << "the element's name gives the icon form";
    EXPECT_EQ(icon->GetAttributesTable().GetName(), "buttoncontrolled");
}

TEST_F(ButtonControlledTest, AClickWritesTheValueOfTheNewStateInOneGesture)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        float value;
        bool shownBefore;
        // Discrete values are written as index / (count - 1). With four values index 2 is 2 / 3 =
        // 0.666667 and index 1 is 1 / 3 = 0.333333. Under invert the two ends swap, so switching
        // off writes 1.
        Strings events;
    };
    const Case cases[] = {
        {"continuous, off to on", R"(param="3")", 0.0f, false, {"begin 3", "perform 3 1.000000", "end 3"}},
        {"continuous, on to off", R"(param="3")", 0.3f, true, {"begin 3", "perform 3 0.000000", "end 3"}},
        {"own on value", R"(param="3" state-on-value="0.25")", 0.0f, false, {"begin 3", "perform 3 0.250000", "end 3"}},
        {"invert shows on at 0 and writes the on value when switched off", R"(param="3" invert="1")", 0.0f, true,
         {"begin 3", "perform 3 1.000000", "end 3"}},
        {"discrete on index", R"(param="4" state-on-discrete-value="2")", 0.0f, false,
         {"begin 4", "perform 4 0.666667", "end 4"}},
        {"discrete off index", R"(param="4" state-on-discrete-value="3" state-off-discrete-value="1")", 1.0f, true,
         {"begin 4", "perform 4 0.333333", "end 4"}},
        {"midi-only writes nothing", R"(param="3" midi-only="1")", 0.0f, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonControlled& button = BuildButton(c.attributes, c.value);
        EXPECT_EQ(button.GetToggleState(), c.shownBefore);
        Click(button);
        // Holds for the midi-only row as well: the button switches although the parameter is left
        // alone.
        EXPECT_EQ(button.GetToggleState(), !c.shownBefore) << "the look follows the click";
        // The complete list is compared, so a second gesture or a stray write fails as well as a
        // wrong value.
        EXPECT_EQ(mModel.mEvents, c.events);
    }
}

TEST_F(ButtonControlledTest, AltClicksBelongToTheInspectorWhileItWatches)
{
    struct Case
    {
        const char* what;
        bool inspecting;
        bool alt;
        bool switches;
    };
    const Case cases[] = {
        {"an Alt-click while the inspector watches", true, true, false},
        {"a plain click while the inspector watches", true, false, true},
        {"an Alt-click once the inspector is gone", false, true, true},
    };
    Inspector inspector;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonControlled& button = BuildButton(R"(param="3")", 0.0f);
        mBuilder.SetGlobalComponentListener(&inspector);
        // Attaching first and then detaching tests that the button really lets go of the
        // inspector, which a button that never had one would not show.
        if (!c.inspecting)
            mBuilder.SetGlobalComponentListener(nullptr);
        EXPECT_EQ(button.IsAttachedToGlobalListener(), c.inspecting);
        if (c.alt)
            AltClick(button);
        else
            Click(button);
        EXPECT_EQ(button.GetToggleState(), c.switches);
        // The list is empty exactly when the button did not switch, so a swallowed click must not
        // leave even an opened gesture behind.
        EXPECT_EQ(mModel.mEvents.empty(), !c.switches) << "the parameter follows the button";
        // The inspector is local to this test while the builder belongs to the fixture and
        // outlives it, so the pointer is cleared before the inspector goes.
        mBuilder.SetGlobalComponentListener(nullptr);
    }
}

TEST_F(ButtonControlledTest, AModelChangeSwitchesTheButtonWithoutWritingBack)
{
    struct Case
    {
        const char* what;
        const char* attributes;
        float value;
        bool shown;
    };
    // A continuous parameter is on for any value above 0, not from one half. Four discrete values
    // divide the range into quarters: 0.5 and 0.7 both fall in step 2, 0.8 in step 3, and 1.0
    // counts as step 3 too. The value written for index 2, 0.666667, therefore reads back as step
    // 2. An on value of 10000000000 does not fit an int, so it has to be limited before it becomes
    // a step.
    const Case cases[] = {
        {"continuous at 0", R"(param="3")", 0.0f, false},
        {"continuous just above 0 is on", R"(param="3")", 0.01f, true},
        {"continuous below one half is on", R"(param="3")", 0.4f, true},
        {"continuous out of range is clamped", R"(param="3")", -0.5f, false},
        {"inverted at 0", R"(param="3" invert="1")", 0.0f, true},
        {"discrete on the on step", R"(param="4" state-on-discrete-value="2")", 0.5f, true},
        {"discrete inside the on step", R"(param="4" state-on-discrete-value="2")", 0.7f, true},
        {"discrete on another step", R"(param="4" state-on-discrete-value="2")", 1.0f, false},
        {"discrete default on value is the last step", R"(param="4")", 0.8f, true},
        {"one-value parameter with index 0 is always on", R"(param="5" state-on-discrete-value="0")", 0.0f, true},
        {"an on value far above 1 stands for the last step", R"(param="4" state-on-value="10000000000")", 1.0f, true},
        {"an on value far above 1 is not the first step", R"(param="4" state-on-value="10000000000")", 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ButtonControlled& button = BuildButton(c.attributes, 0.0f);
        // Asks the button for its parameter number, because the rows use parameters 3, 4 and 5.
        mModel.HostChange(button.GetParamIdFromIdx(0), c.value);
        EXPECT_EQ(button.GetToggleState(), c.shown);
        // Writing back would send the host its own change again as if the user had made it.
        EXPECT_TRUE(mModel.mEvents.empty()) << "the update is not written back";
    }
}

TEST_F(ButtonControlledTest, FaultyAttributesStopTheBuildWithTheirMessage)
{
    struct Case
    {
        const char* attributes;
        std::string message;
    };
    // Three rules are covered: a plain value and a discrete index exclude each other, an index
    // needs a discrete parameter, and it must lie in 0 to 3 for four values. Negative indices are
    // therefore errors and not a way to say "not given".
    const Case cases[] = {
        {R"(param="3" state-on-value="1" state-on-discrete-value="1")",
         "buttoncontrolled b: state-on-value and state-on-discrete-value are exclusive."},
        {R"(param="3" state-off-value="0" state-off-discrete-value="1")",
         "buttoncontrolled b: state-off-value and state-off-discrete-value are exclusive."},
        {R"(param="3" state-on-discrete-value="1")",
         "buttoncontrolled b: can't use state-on-discrete-value with non-discrete parameter.Cont"},
        {R"(param="3" state-off-discrete-value="1")",
         "buttoncontrolled b: can't use state-off-discrete-value with non-discrete parameter Cont"},
        {R"(param="4" state-on-discrete-value="4")",
         "buttoncontrolled b: using state-on-discrete-value=\"4\" but param has 4 discrete values."},
        {R"(param="4" state-off-discrete-value="-1")",
         "buttoncontrolled b: using state-off-discrete-value=\"-1\" but param has 4 discrete values."},
        {R"(param="4" state-on-discrete-value="-2")",
         "buttoncontrolled b: using state-on-discrete-value=\"-2\" but param has 4 discrete values."},
        {R"(param="3" automatic-reset-ms="soon")", "Attribute (automatic-reset-ms) must be an integer: soon"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attributes);
        // The XML is built by hand because BuildButton returns a reference to a finished button,
        // and these builds are meant to fail.
        const auto built = Build(std::string(R"(<buttoncontrolled title="b" x="0" y="0" w="40" h="20" )") + c.attributes + "/>");
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.message), std::string::npos) << built.mError;
    }
}

TEST_F(ButtonControlledTest, MidiOnlyFiresItsSignalWithTheStateValue)
{
    // Under invert the value 1 shows as off, so the click switches the button on. The on value 0.5
    // differs from both ends of the range, which makes a swap visible.
    ButtonControlled& button = BuildButton(R"(param="3" midi-only="1" state-on-value="0.5" invert="1")", 1.0f);
    // The signal is created by name before the test fetches it and connects to it.
    ASSERT_TRUE(static_cast<SmartComponent&>(button).CreateSignal("ParameterValueChangedWithParamId"));
    std::vector<std::pair<int, float>> fired;
    button.GetParameterValueChangedWithParamIdSignal()->connect([&](int id, float value) { fired.emplace_back(id, value); });
    Click(button);
    // Stops the test before front() is called on an empty vector.
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.front(), (std::pair<int, float> {3, 0.5f})) << "the on value, not swapped by invert";
    EXPECT_TRUE(mModel.mEvents.empty());
    EXPECT_FLOAT_EQ(mModel.mParameters[3].mValue, 1.0f);
}

TEST_F(ButtonControlledTest, APressTakenByMidiLearnNeitherSwitchesNorWrites)
{
    ButtonControlled& button = BuildButton(R"(param="3")", 0.0f);
    // A reference into the button's own record, so clearing mLearnActive below takes effect on the
    // same button.
    auto& record = button.GetBoundParameters().front().mMidiAssignable;
    record.mAssignable = true;
    record.mLearnActive = true;
    Click(button);
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_TRUE(mModel.mEvents.empty()) << "neither the press nor its release writes";
    record.mLearnActive = false;
    Click(button);
    EXPECT_TRUE(button.GetToggleState()) << "out of learn mode the button works again";
}

// Without a state image the overlay covers the whole button; the circular button draws it too.
TEST_F(ButtonControlledTest, LearnModeLaysItsOverlayOverTheWholeButton)
{
    for (const char* tag : {"buttoncontrolled", "circularbutton"})
    {
        SCOPED_TRACE(tag);
        auto& button = BuildOne<Corvell::JuceCorvellLib::Button>(tag, R"(param="4")");
        // Button itself has no bound parameters here; the cast crosses over to the interface that
        // both concrete classes also implement, and throws if one does not.
        auto& record = dynamic_cast<IViewControlled&>(button).GetBoundParameters().front().mMidiAssignable;
        ASSERT_EQ(record.component, &button) << "the record knows its widget";
        // Renders a new snapshot on each call, so it shows the state at that moment. The pixel
        // (20, 10) is the middle of a 40 x 20 button.
        const auto centre = [&button] {
            return button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f).getPixelAt(20, 10);
        };
        // The button paints nothing of its own at this point, so the pixel read later is the
        // overlay's colour alone.
        EXPECT_EQ(centre().getAlpha(), 0) << "nothing over the button outside learn mode";
        // The overlay shows for a record attached to a MIDI manager.
        record.manager = Corvell::JuceCorvellLib::BasicMidiAssignmentManager::GetInstance();
        record.mAssignable = true;
        record.mLearnActive = true;
        const juce::Colour shown = centre();
        // Half opacity, with a tolerance of 2 for rounding in the rendering.
        EXPECT_NEAR(shown.getAlpha(), 0x80, 2);
        EXPECT_GT(shown.getBlue(), shown.getRed()) << "the learnable colour";
        // Near the corner a circle would leave the pixel empty, so this separates a full rectangle
        // from a shape that follows the circular button.
        EXPECT_NEAR(button.createComponentSnapshot(button.getLocalBounds(), false, 1.0f).getPixelAt(1, 1).getAlpha(), 0x80, 2)
            << "up to the corner";
    }
}

TEST_F(ButtonControlledTest, AMonostableButtonPulsesItsParameter)
{
    ButtonControlled& button = BuildButton(R"(param="3" monostable="1")", 0.0f);
    // Press and release are sent separately, because the on state exists just between them. Each
    // half writes a complete gesture of its own: the press ends its gesture at once and does not
    // hold it open until the release.
    button.mouseDown(MouseAt(button, 2.0f, 2.0f));
    EXPECT_TRUE(button.GetToggleState());
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 3", "perform 3 1.000000", "end 3"}));
    // Cleared so that the second check sees the release's events alone.
    mModel.mEvents.clear();
    button.mouseUp(MouseAt(button, 2.0f, 2.0f));
    EXPECT_FALSE(button.GetToggleState());
    EXPECT_EQ(mModel.mEvents, (Strings {"begin 3", "perform 3 0.000000", "end 3"}));
}

TEST_F(ButtonControlledTest, TheAutomaticResetFadesTheButtonOffAfterTheParameter)
{
    struct Case
    {
        const char* attributes;
        bool fades;
    };
    for (const Case& c : {Case {R"(param="3" automatic-reset-ms="100")", true}, Case {R"(param="3")", false}})
    {
        SCOPED_TRACE(c.attributes);
        ButtonControlled& button = BuildButton(c.attributes, 1.0f);
        ASSERT_TRUE(button.GetToggleState());
        // With a reset time the model's 0 starts the fade and the button remains on; without one
        // it switches off at once and the loop below is skipped.
        mModel.HostChange(3, 0.0f);
        EXPECT_EQ(button.GetToggleState(), c.fades) << "with a reset time the button stays on while it fades";
        EXPECT_EQ(button.IsResetRunning(), c.fades);
        float lowest = button.getAlpha();
        // An upper limit for a fade set to 100 ms, so that a stuck timer fails the test and does
        // not hang it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (button.GetToggleState() && std::chrono::steady_clock::now() < deadline)
        {
            // The fade advances while messages are dispatched; short slices give the loop a chance
            // to see alpha values between 1 and the end.
            KeystrandTest::RunMessagesFor(2);
            // Alpha counts just while the button is on, because it returns to 1 when the button
            // switches off.
            if (button.GetToggleState())
                lowest = std::min(lowest, button.getAlpha());
        }
        EXPECT_FALSE(button.GetToggleState());
        EXPECT_FALSE(button.IsResetRunning());
        EXPECT_FLOAT_EQ(button.getAlpha(), 1.0f) << "an off button is opaque again";
        if (c.fades)
        {
            EXPECT_LT(lowest, 1.0f) << "it faded before switching off";
        }
        // The fade is a matter of looks: the parameter is already at 0, and its end must not write
        // that again.
        EXPECT_TRUE(mModel.mEvents.empty());
    }
}

TEST_F(ButtonControlledTest, TheLongestResetTimeKeepsFading)
{
    // The largest 32-bit int, almost 25 days in milliseconds, so interval arithmetic in int has no
    // room left to multiply.
    ButtonControlled& button = BuildButton(R"(param="3" automatic-reset-ms="2147483647")", 1.0f);
    mModel.HostChange(3, 0.0f);
    ASSERT_TRUE(button.IsResetRunning());
    // The first tick computes the next interval from the steps left, which exceed a tenth of it.
    KeystrandTest::RunMessagesFor(50);
    EXPECT_TRUE(button.IsResetRunning());
    EXPECT_TRUE(button.GetToggleState()) << "far from half faded";
    // After 50 ms practically nothing of the time has passed. A wrapped or negative interval would
    // show up as a finished or far advanced fade.
    EXPECT_GT(button.getAlpha(), 0.99f);
}

} // namespace
