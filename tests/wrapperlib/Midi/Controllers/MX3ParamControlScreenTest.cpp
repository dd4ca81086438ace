/*
 * Checks the single frame that the edit preset and keyboard settings screens send, and which
 * events they take. The tests act through named slots that set the active control, the parameter a
 * control drives and that parameter's value text; the screen keeps these per control and builds
 * its page from the active one. A control that drives parameter 0 gives a title page, another
 * parameter gives a page with its name and value. The screens live under an MX3Browser, whose
 * state shows whether the back button worked.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Midi/Controllers/ScreenTestSupport.h"
#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3EditPresetScreen.h"
#include "wrapperlib/src/Midi/Controllers/MX3KeyboardSettingsScreen.h"

#include <memory>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

enum class Kind
{
    EditPreset,
    KeyboardSettings
};

/** A parameter screen under a generation-3 browser, its lines coloured red and blue. */
class MX3ParamControlScreenTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<MX3Browser>("browser", host);
        browser->OnChildrenLoaded();
    }

    // Builds a screen in the order it needs: attributes while it is still held here, then the
    // hand-over to the browser, then the load steps, which come once it has its parent. Whatever
    // the screen should find in the host, such as mPresetMulti, is set before this call.
    MX3ParamControlScreen& MakeScreen(Kind kind)
    {
        std::unique_ptr<MX3ParamControlScreen> made;
        if (kind == Kind::EditPreset)
            made = std::make_unique<MX3EditPresetScreen>("params", host);
        else
            made = std::make_unique<MX3KeyboardSettingsScreen>("params", host);
        // Two different colours tell the pages apart in the expected frames: the first shows up on
        // title pages, the second on parameter pages.
        auto document = xml_tools::ParseString(R"(<s color-l1="#FF0000" color-l2="#0000FF"/>)", false);
        made->ReadAttributes(*document->mRoot, shared);
        auto& screen = static_cast<MX3ParamControlScreen&>(browser->AddChild(std::move(made)));
        screen.OnChildrenLoaded();
        screen.InitAfterAllLoaded(NoRegistry());
        screen.Refresh(false);
        return screen;
    }

    // Returns the frames of one Display call; those left from building the screen or from slot
    // calls are cleared first.
    std::vector<Bytes> DisplayOnce(MX3ParamControlScreen& screen)
    {
        host.mDisplays.clear();
        screen.stopTimer(SysexComponent::kRefreshTimerId);
        screen.Display(false);
        return std::exchange(host.mDisplays, {});
    }

    Corvell::JuceCorvellLib::BasicShared shared;
    // Declared before the browser, so it is still there while the browser destroys its screens.
    FakeTreeHost host;
    std::unique_ptr<MX3Browser> browser;
};

enum class Op
{
    Active,
    Param,
    Value,
    Split
};

// A slot call to make before the display. Active uses control, Param uses control and param, Value
// uses these and the text, and Split ignores all three.
struct Step
{
    Op op;
    int control;
    int param;
    const char* text;
};

// The steps run on a new screen, after multi has been put into the host.
struct PageCase
{
    const char* label;
    Kind kind;
    bool multi;
    std::vector<Step> steps;
    Bytes expected;
};

// Red and blue as the device takes them.
#define RED 127, 1, 1
// Three list elements, so the name can stand inside a Frame list. A channel of FF appears as 127
// and one of 00 as 1.
#define BLUE 1, 1, 127

TEST_F(MX3ParamControlScreenTest, ShowsTheTitlePageOrTheDrivenParameter)
{
    using enum Kind;
    using enum Op;
    // Frames of type 16 are title pages, those of type 14 parameter pages. SetControlActiveParam
    // counts from 1, with 0 for none, while SetParamValue counts from 0: a control driving 3 takes
    // values for 2. So a control driving 1 ignores a value for 1, and its value field stays empty.
    // A value set while its control is inactive is kept and appears once the control is active. In
    // the last case E2 99 AF becomes "b", 19 and "/"; the literal is split because a "3" right
    // behind AF would be read as part of the escape.
    const PageCase cases[] = {
        { "edit preset, part 1", EditPreset, false, {},
          Frame({ 16, 0, "EDIT PRESET", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING PART 1", 0, 4, 0, 0, 6, 77, 0 }) },
        { "edit preset, part 2", EditPreset, false, { { Active, 1, 0, "" } },
          Frame({ 16, 0, "EDIT PRESET", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING PART 2", 0, 4, 0, 0, 6, 77, 0 }) },
        { "edit preset, master", EditPreset, false, { { Active, 2, 0, "" } },
          Frame({ 16, 0, "EDIT PRESET", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING MASTER", 0, 4, 0, 0, 6, 77, 0 }) },
        { "master treble with its value", EditPreset, false,
          { { Param, 2, 3, "" }, { Value, 2, 2, "+3 dB" }, { Active, 2, 0, "" } },
          Frame({ 14, 0, "+3 dB", 0, 1, 0, 0, 3, "TREBLE", 0, 4, 1, 0, 5, BLUE, 0 }) },
        { "a value of another parameter is not taken", EditPreset, false,
          { { Param, 0, 1, "" }, { Value, 0, 1, "L10" } }, Frame({ 14, 0, 0, 1, 0, 0, 3, "PAN", 0, 4, 1, 0, 5, BLUE, 0 }) },
        { "param 5 keeps the driven parameter", EditPreset, false, { { Param, 0, 2, "" }, { Param, 0, 5, "" } },
          Frame({ 14, 0, 0, 1, 0, 0, 3, "VOLUME", 0, 4, 1, 0, 5, BLUE, 0 }) },
        { "param 0 returns to the title page", EditPreset, false, { { Param, 0, 2, "" }, { Param, 0, 0, "" } },
          Frame({ 16, 0, "EDIT PRESET", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING PART 1", 0, 4, 0, 0, 6, 77, 0 }) },
        { "a part has no third parameter name", EditPreset, false, { { Param, 1, 3, "" }, { Active, 1, 0, "" } },
          Frame({ 14, 0, 0, 1, 0, 0, 3, 0, 4, 1, 0, 5, BLUE, 0 }) },
        { "keyboard settings of a one-part preset", KeyboardSettings, false, { { Active, 1, 0, "" } },
          Frame({ 16, 0, "KEYBOARD SETTINGS", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING PRESET", 0, 4, 0, 0, 6, 66, 0 }) },
        { "keyboard settings of a two-part preset", KeyboardSettings, true, { { Active, 1, 0, "" } },
          Frame({ 16, 0, "KEYBOARD SETTINGS", 0, 1, 1, 0, 2, RED, 0, 3, "EDITING PART 2", 0, 4, 0, 0, 6, 66, 0 }) },
        { "keyboard settings while the split shortcut is held", KeyboardSettings, true, { { Split, 0, 0, "" } },
          Frame({ 16, 0, "KEYBOARD SETTINGS", 0, 1, 1, 0, 2, RED, 0, 3, "PRESS A KEY TO SET SPLIT POINT", 0, 4, 0, 0,
                  6, 66, 0 }) },
        { "keyboard transpose", KeyboardSettings, false, { { Param, 0, 3, "" }, { Value, 0, 2, "+12" } },
          Frame({ 14, 0, "+12", 0, 1, 0, 0, 3, "TRANSPOSE", 0, 4, 1, 0, 5, BLUE, 0 }) },
        { "a value text is folded to 7 bits", KeyboardSettings, false,
          { { Param, 1, 1, "" }, { Active, 1, 0, "" }, { Value, 1, 0, "C\xE2\x99\xAF" "3" } },
          Frame({ 14, 0, "Cb\x19/3", 0, 1, 0, 0, 3, "LOW KEY", 0, 4, 1, 0, 5, BLUE, 0 }) },
    };
    for (const PageCase& c : cases)
    {
        // Set first, as the screen is built for this preset. It decides whether the keyboard
        // settings name the preset or a part.
        host.mPresetMulti = c.multi;
        MX3ParamControlScreen& screen = MakeScreen(c.kind);
        for (const Step& step : c.steps)
        {
            switch (step.op)
            {
            case Active: CallSlot<void(int)>(screen, "SetActiveControl", step.control); break;
            case Param: CallSlot<void(int, int)>(screen, "SetControlActiveParam", step.control, step.param); break;
            case Value:
                CallSlot<void(const std::string&, int, int)>(screen, "SetParamValue", std::string(step.text),
                                                            step.control, step.param);
                break;
            case Split: CallSlot<void(int)>(screen, "DisplaySplitShortcut", 1); break;
            }
        }
        const std::vector<Bytes> frames = DisplayOnce(screen);
        // One page is one frame, so a second frame would fail here too.
        EXPECT_EQ(frames, std::vector<Bytes> { c.expected }) << c.label;
        ExpectSevenBit(frames, c.label);
    }
}

TEST_F(MX3ParamControlScreenTest, TheActiveControlsValueIsShownAtOnce)
{
    MX3ParamControlScreen& screen = MakeScreen(Kind::EditPreset);
    CallSlot<void(int, int)>(screen, "SetControlActiveParam", 0, 2);
    // The change of parameter may have left a timer running and frames behind; both are removed,
    // so the frame checked next comes from the value.
    screen.stopTimer(SysexComponent::kRefreshTimerId);
    host.mDisplays.clear();
    // Value index 1 belongs to the driven parameter 2, so the text is taken, and the slot displays
    // it without a call to Display.
    CallSlot<void(const std::string&, int, int)>(screen, "SetParamValue", std::string("-6 dB"), 0, 1);
    EXPECT_EQ(host.mDisplays, (std::vector<Bytes> { Frame({ 14, 0, "-6 dB", 0, 1, 0, 0, 3, "VOLUME", 0, 4, 1, 0, 5, BLUE, 0 }) }));
    EXPECT_EQ(screen.GetControlValue(0), "-6 dB");

    // An equal text changes nothing; another control's text waits for its control.
    screen.stopTimer(SysexComponent::kRefreshTimerId);
    host.mDisplays.clear();
    CallSlot<void(const std::string&, int, int)>(screen, "SetParamValue", std::string("-6 dB"), 0, 1);
    EXPECT_TRUE(host.mDisplays.empty());
    CallSlot<void(int, int)>(screen, "SetControlActiveParam", 2, 1);
    CallSlot<void(const std::string&, int, int)>(screen, "SetParamValue", std::string("+2"), 2, 0);
    // Control 0 is still active, so its text stays on the screen while the new one is stored for
    // control 2.
    EXPECT_EQ(screen.GetLine(0).Text, "-6 dB");
    EXPECT_EQ(screen.GetControlValue(2), "+2");
}

TEST_F(MX3ParamControlScreenTest, OutOfRangeSlotArgumentsAreLoggedAndChangeNothing)
{
    LogCapture log({ "controllers debug" });
    MX3ParamControlScreen& screen = MakeScreen(Kind::KeyboardSettings);
    // 5 is inside the accepted range, so nothing is logged, yet control 0 goes on driving 0.
    CallSlot<void(int, int)>(screen, "SetControlActiveParam", 0, 5);
    EXPECT_EQ(log.Count("Trying to set an active parameter"), 0u);
    EXPECT_EQ(screen.GetControlParam(0), 0);

    struct Case
    {
        int control;
        int param;
        const char* message;
    };
    // The keyboard settings have controls 0 and 1, so 2 is the first missing one; for parameters 6
    // is the first that is refused. Negative values are refused in both slots.
    const Case cases[] = {
        { 2, 0, "[SYXML] MX3 Param Control Screen params - Trying to update the active control with a non existing value 2" },
        { -1, 0, "[SYXML] MX3 Param Control Screen params - Trying to update the active control with a non existing value -1" },
        { 0, 6, "[SYXML] MX3 Param Control Screen params - Trying to set an active parameter that does not exists 6 for control 0" },
        { 2, 1, "[SYXML] MX3 Param Control Screen params - Trying to set an active parameter that does not exists 1 for control 2" },
        { 0, -1, "[SYXML] MX3 Param Control Screen params - Trying to set an active parameter that does not exists -1 for control 0" },
    };
    for (const Case& c : cases)
    {
        // The message tells which slot the case is for: "active control" occurs just in those of
        // SetActiveControl.
        if (std::string(c.message).find("active control") != std::string::npos)
            CallSlot<void(int)>(screen, "SetActiveControl", c.control);
        else
            CallSlot<void(int, int)>(screen, "SetControlActiveParam", c.control, c.param);
        EXPECT_TRUE(log.HasLine("controllers", "error", c.message)) << c.message << "\n" << log.AllLines();
        // Checked after each refused call, so a bad argument cannot leave a partly changed state
        // behind.
        EXPECT_EQ(screen.GetActiveControl(), 0);
        EXPECT_EQ(screen.GetControlParam(0), 0);
    }
    // A missing control reads as driving the "none" parameter, so no value is stored for it.
    CallSlot<void(const std::string&, int, int)>(screen, "SetParamValue", std::string("x"), 9, 4);
    // Reading a control that does not exist gives an empty text.
    EXPECT_EQ(screen.GetControlValue(9), "");
}

TEST_F(MX3ParamControlScreenTest, EventsTheScreensTake)
{
    HWControllerEvent turn = HWControllerEvent::OfKind(HWControllerEvent::kBrowsePreset);
    turn.mIndex = 1;
    const HWControllerEvent push = HWControllerEvent::OfKind(HWControllerEvent::kValidatePreset);
    HWControllerEvent back = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    // A back event counts as pressed with index 1; the one below keeps the index OfKind gives it
    // and stands for the release.
    back.mIndex = 1;
    const HWControllerEvent backReleased = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);

    MX3ParamControlScreen& edit = MakeScreen(Kind::EditPreset);
    // Unassigned: the encoder is swallowed.
    EXPECT_TRUE(edit.HandleEvent(turn));
    EXPECT_TRUE(edit.HandleEvent(push));
    // Once control 0 drives a parameter, the same turn and push are no longer taken and pass on.
    CallSlot<void(int, int)>(edit, "SetControlActiveParam", 0, 1);
    EXPECT_FALSE(edit.HandleEvent(turn));
    EXPECT_FALSE(edit.HandleEvent(push));

    // The browser has to be in the edit state first, or leaving it could not be seen.
    browser->EnterEditPreset();
    ASSERT_EQ(browser->GetState(), MX3Browser::kEditPreset);
    EXPECT_FALSE(edit.HandleEvent(backReleased));
    // The press is what leaves the screen; the release before it was not taken.
    EXPECT_TRUE(edit.HandleEvent(back));
    EXPECT_EQ(browser->GetState(), MX3Browser::kBrowsingPresets);

    MX3ParamControlScreen& keyboard = MakeScreen(Kind::KeyboardSettings);
    EXPECT_FALSE(keyboard.IsBackEnabled());
    browser->EnterKeyboardSettings();
    // With back disabled the press passes on, and the browser stays in its state.
    EXPECT_FALSE(keyboard.HandleEvent(back));
    EXPECT_EQ(browser->GetState(), MX3Browser::kKeyboardSettings);
}

} // namespace
} // namespace KeystrandTest
