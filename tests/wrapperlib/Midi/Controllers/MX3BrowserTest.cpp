/*
 * Drives the browser's state machine over a fake host and checks three separate records: signals
 * in the journal, calls made on the host, and payloads sent to the display. The larger tests are
 * tables whose rows build a new browser, bring it into a starting state, empty the records and
 * then run the step under test. Further tests cover failures during a change, changes requested
 * while another is running, and the mapping of slots to colours. Colours are compared as whole
 * global colour messages, so a tint that is sent twice or not at all also fails.
 */
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "wrapperlib/src/Midi/Controllers/MX3Browser.h"
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include <memory>
#include <stdexcept>

namespace KeystrandTest
{
namespace
{

using MX3Format::Bytes;

/** Records what the browser would show while its hooks run, and lets a hook ask for more. */
class ObservedMX3Browser : public MX3Browser
{
public:
    using MX3Browser::MX3Browser;

    // Samples CanDisplay and runs the test's hook before the base class does its work, so a state
    // requested by the hook arrives while the current change is still under way.
    void OnEnterState(int state) override
    {
        mCanDisplayDuringChange.push_back(CanDisplay());
        if (mOnEntered)
            mOnEntered(state);
        MX3Browser::OnEnterState(state);
    }

    std::vector<bool> mCanDisplayDuringChange;
    std::function<void(int)> mOnEntered;
};

// Built with MX3Format itself, so the tables check which colour is sent and in what order; the raw
// bytes are pinned once, in TheGlobalColourMessageIsSevenBit.
Bytes GlobalColour(std::uint32_t colour)
{
    return MX3Format::Message(0).SetField(0, MX3Format::Colour { colour }).Serialize();
}

class MX3BrowserTest : public ControllerTreeTest
{
protected:
    // Table tests call this again for each row. It replaces the browser and connects the journal
    // to the new one, but the host and its flags live on, so rows set the flags they rely on and
    // discard old recordings.
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<ObservedMX3Browser>("browser", host);
        browser->OnChildrenLoaded();
        journal.Int(*browser, "StateChanged");
        journal.Int(*browser, "ControlledSlotChanged");
        journal.Text(*browser, "ControlledSlotColorChanged");
    }

    /** Calls and payloads so far; clears them. */
    std::vector<std::string> TakeCalls() { return std::exchange(host.mCalls, {}); }
    std::vector<Bytes> TakeDisplays() { return std::exchange(host.mDisplays, {}); }

    // Declared before browser, which works on it: members are destroyed in reverse order, so the
    // host is still there when the browser goes.
    FakeTreeHost host;
    std::unique_ptr<ObservedMX3Browser> browser;
    SignalJournal journal;
};

TEST_F(MX3BrowserTest, StartsBrowsingPresetsWithoutSendingAnything)
{
    EXPECT_EQ(browser->GetState(), MX3Browser::kBrowsingPresets);
    EXPECT_EQ(browser->GetStateCount(), 6);
    // A colour equal to the last one sent is not sent again. Since this starts as kDefaultColor,
    // entering the filters from a new browser sends nothing, while entering them from part
    // insertion sends the default colour.
    EXPECT_EQ(browser->GetLastGlobalColor(), MX3Browser::kDefaultColor);
    EXPECT_TRUE(browser->CanDisplay());
    EXPECT_TRUE(host.mDisplays.empty());
    EXPECT_EQ(host.GetMidiControllerBrowser(), browser.get());
}

enum class Op
{
    Set,
    Undo,
    EditControl,
    KeyboardSlot,
    FilterCategory
};

struct Step
{
    Op op;
    int value = 0;
};

// The effects of setup are thrown away; signals, calls and colours list only what steps cause, in
// order.
struct TransitionCase
{
    const char* label;
    bool multi;
    std::vector<Step> setup;
    std::vector<Step> steps;
    int state;
    std::vector<std::string> signals;
    std::vector<std::string> calls;
    std::vector<std::uint32_t> colours;
};

TEST_F(MX3BrowserTest, StateChangesTellTheManagerAndTintTheDevice)
{
    using B = MX3Browser;
    // State 0 is browsing presets, 1 filters, 2 adding or replacing a part, 3 removing part 2, 4
    // keyboard settings and 5 editing. Undoing out of the filters differs from setting state 0 in
    // one call: RefreshCurrentPreset is left out, so the preset stays. In
    // ColoursOfOtherStatesWaitForTheirState the first step sends white, because state 0's colour
    // differs from the default, and the second sends nothing, because white is already set.
    const TransitionCase cases[] = {
        { "KeyboardSettingsSendsItsColourOnce", false, {}, { { Op::Set, 4 } }, 4, { "StateChanged(4)" }, {}, { B::kPart1Color } },
        { "TheSameStateAgainDoesNothing", false, { { Op::Set, 4 } }, { { Op::Set, 4 } }, 4, {}, {}, {} },
        { "BackHomeSendsTheBrowsingColour", false, { { Op::Set, 4 } }, { { Op::Set, 0 } }, 0, { "StateChanged(0)" },
          { "SyncPresetModified()", "UpdateBrowserState()" }, { B::kWhite } },
        { "FiltersStartWithTheStoredCategory", false, { { Op::FilterCategory, 3 } }, { { Op::Set, 1 } }, 1, { "StateChanged(1)" },
          { "SetFilterBrowsing(1)", "SetFilterCategory(3)" }, {} },
        { "LeavingFiltersForHomeShowsTheCurrentPreset", false, { { Op::Set, 1 } }, { { Op::Set, 0 } }, 0, { "StateChanged(0)" },
          { "SetFilterBrowsing(0)", "RefreshCurrentPreset()", "SyncPresetModified()", "UpdateBrowserState()" }, { B::kWhite } },
        { "GoingBackFromFiltersLeavesThePreset", false, { { Op::Set, 1 } }, { { Op::Undo } }, 0, { "StateChanged(0)" },
          { "SetFilterBrowsing(0)", "SyncPresetModified()", "UpdateBrowserState()" }, { B::kWhite } },
        { "LeavingPartInsertionSelectsTheFirstSlot", false, { { Op::Set, 2 } }, { { Op::Set, 5 } }, 5, { "StateChanged(5)" },
          { "SelectFirstSlot()" }, { B::kPart1Color } },
        { "PartInsertionToFiltersKeepsTheSlot", false, { { Op::Set, 2 } }, { { Op::Set, 1 } }, 1, { "StateChanged(1)" },
          { "SetFilterBrowsing(1)", "SetFilterCategory(0)" }, { B::kDefaultColor } },
        { "EditControlOutsidePartsIsTheDefaultColour", false, { { Op::Set, 5 } }, { { Op::EditControl, 7 } }, 5, {}, {},
          { B::kDefaultColor } },
        { "EditControlOfPartTwo", false, { { Op::Set, 5 } }, { { Op::EditControl, 1 } }, 5, {}, {}, { B::kPart2Color } },
        { "KeyboardSettingsOfPartTwoInAMulti", true, { { Op::Set, 4 } }, { { Op::KeyboardSlot, 1 } }, 4, {}, {}, { B::kPart2Color } },
        { "KeyboardSettingsOfASinglePreset", false, { { Op::Set, 4 } }, { { Op::KeyboardSlot, 1 } }, 4, {}, {}, { B::kDefaultColor } },
        { "ColoursOfOtherStatesWaitForTheirState", false, {}, { { Op::EditControl, 1 }, { Op::KeyboardSlot, 1 } }, 0, {}, {},
          { B::kWhite } },
        { "UnknownStatesAreRefused", false, { { Op::Set, 4 } }, { { Op::Set, 6 }, { Op::Set, -1 }, { Op::Set, 1000 } }, 4, {}, {}, {} },
        { "UnknownFilterCategoriesAreIgnored", false, { { Op::FilterCategory, 2 } },
          { { Op::FilterCategory, 6 }, { Op::FilterCategory, -1 }, { Op::Set, 1 } }, 1, { "StateChanged(1)" },
          { "SetFilterBrowsing(1)", "SetFilterCategory(2)" }, {} },
    };
    for (const TransitionCase& c : cases)
    {
        SetUp();
        host.mPresetMulti = c.multi;
        auto run = [&](const std::vector<Step>& steps) {
            for (const Step& step : steps)
            {
                switch (step.op)
                {
                case Op::Set: browser->SetState(step.value, false); break;
                case Op::Undo: CallSlot<void()>(*browser, "UndoState"); break;
                case Op::EditControl: CallSlot<void(int)>(*browser, "SetEditPresetControl", step.value); break;
                case Op::KeyboardSlot: CallSlot<void(int)>(*browser, "SetKeyboardSettingsSlot", step.value); break;
                case Op::FilterCategory: CallSlot<void(int)>(*browser, "SetCurrentFilterCategory", step.value); break;
                }
            }
        };
        run(c.setup);
        journal.Take();
        TakeCalls();
        TakeDisplays();
        run(c.steps);
        EXPECT_EQ(browser->GetState(), c.state) << c.label;
        EXPECT_EQ(journal.Take(), c.signals) << c.label;
        EXPECT_EQ(TakeCalls(), c.calls) << c.label;
        std::vector<Bytes> expected;
        for (std::uint32_t colour : c.colours)
            expected.push_back(GlobalColour(colour));
        EXPECT_EQ(TakeDisplays(), expected) << c.label;
    }
}

TEST_F(MX3BrowserTest, TheGlobalColourMessageIsSevenBit)
{
    browser->SetState(MX3Browser::kKeyboardSettings, false);
    ASSERT_EQ(host.mDisplays.size(), 1u);
    // Type 0 and key 0, then the colour ffff792f without its alpha: FF becomes 7F, 79 becomes 3C
    // and 2F becomes 18. The last 0 closes the field.
    EXPECT_EQ(host.mDisplays[0], (Bytes { 0x00, 0x00, 0x7F, 0x3C, 0x18, 0x00 }));
}

TEST_F(MX3BrowserTest, StatesThatNeedThePresetBrowserFailWithoutOneAndLeaveTheMachineUsable)
{
    for (int state : { 2, 4, 5 })
    {
        host.mHasPresetBrowser = true;
        // Going home first, with the preset browser present, makes the next call a real change;
        // asking for the current state does nothing and could not throw.
        browser->SetState(0, false);
        host.mHasPresetBrowser = false;
        EXPECT_THROW(browser->SetState(state, false), std::runtime_error) << state;
        EXPECT_TRUE(browser->CanDisplay()) << state;
    }
    EXPECT_THROW(browser->SetControlledSlot(0), std::runtime_error);
    // Nothing stays marked as running: the next change is applied, not queued.
    host.mHasPresetBrowser = true;
    journal.Take();
    browser->SetState(3, false);
    EXPECT_EQ(browser->GetState(), 3);
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "StateChanged(3)" }));
}

TEST_F(MX3BrowserTest, OnlyAChangeHomeShowsBrowserStatesWhileItRuns)
{
    browser->SetState(4, false);
    browser->SetState(0, false);
    // One entry for each state entered: display is held back while state 4 is entered but allowed
    // during the change to 0. Afterwards it is allowed again in both cases.
    EXPECT_EQ(browser->mCanDisplayDuringChange, (std::vector<bool> { false, true }));
    EXPECT_TRUE(browser->CanDisplay());
}

TEST_F(MX3BrowserTest, AStateAskedForInsideAHookFollowsTheRunningOne)
{
    browser->mOnEntered = [this](int state) {
        // The hook runs again when the queued state 5 is entered, so it asks only from state 4.
        if (state == MX3Browser::kKeyboardSettings)
            browser->EnterEditPreset();
    };
    CallSlot<void()>(*browser, "EnterKeyboardSettingsState");
    EXPECT_EQ(browser->GetState(), MX3Browser::kEditPreset);
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "StateChanged(4)", "StateChanged(5)" }));
    // The history holds the states that were left, oldest first; the current state 5 is not in it.
    EXPECT_EQ(browser->GetStateHistory(), (std::deque<std::int64_t> { 0, 4 }));
}

TEST_F(MX3BrowserTest, EnterOperationsReachTheirStates)
{
    // These rows share one browser and each starts where the previous one ended. Neighbouring rows
    // need different target states, or a row would pass without its operation doing anything.
    const std::pair<std::function<void()>, int> cases[] = {
        { [this] { browser->EnterAddingOrReplacingPart(); }, 2 }, { [this] { browser->EnterRemovingPart2(); }, 3 },
        { [this] { browser->EnterKeyboardSettings(); }, 4 },      { [this] { browser->EnterEditPreset(); }, 5 },
        { [this] { browser->EnterBrowsingPresets(); }, 0 },       { [this] { CallSlot<void()>(*browser, "EnterEditPresetState"); }, 5 },
        { [this] { CallSlot<void(int)>(*browser, "SetHotswappedSlot", 1); }, 2 },
    };
    for (const auto& [enter, state] : cases)
    {
        enter();
        EXPECT_EQ(browser->GetState(), state);
    }
    EXPECT_NE(std::find(host.mCalls.begin(), host.mCalls.end(), "RefreshBrowser(1)"), host.mCalls.end());
}

struct SlotCase
{
    const char* label;
    bool multi;
    bool browsing;
    int slot;
    std::vector<std::string> signals;
    std::vector<std::uint32_t> colours;
    bool logged = false; ///< "Slot does not exist"
};

TEST_F(MX3BrowserTest, TheControlledSlotTintsTheDeviceAndTellsTheScreens)
{
    using B = MX3Browser;
    // Slot 0 is the whole preset, 1 and 2 are its parts. While another preset is browsed the
    // screens are told slot 0 and the device turns white, yet the colour signal still follows the
    // requested slot. Slots 3, -1 and 5 of a multi signal the colour of part 2, unlike
    // GetSlotColor, which gives the default for unknown slots.
    const SlotCase cases[] = {
        { "SinglePartPreset", false, false, 1, { "ControlledSlotChanged(1)", "ControlledSlotColorChanged(ff00bcfa)" }, {} },
        { "MultiPartOne", true, false, 1, { "ControlledSlotChanged(1)", "ControlledSlotColorChanged(ffff792f)" }, { B::kPart1Color } },
        { "MultiPartTwo", true, false, 2, { "ControlledSlotChanged(2)", "ControlledSlotColorChanged(ff2aff86)" }, { B::kPart2Color } },
        { "MultiWholePreset", true, false, 0, { "ControlledSlotChanged(0)", "ControlledSlotColorChanged(ff00bcfa)" }, {} },
        { "BrowsingAnotherPreset", true, true, 2, { "ControlledSlotChanged(0)", "ControlledSlotColorChanged(ff2aff86)" }, { B::kWhite } },
        // An unknown slot of a multi is logged and keeps the browsing colour (white at first,
        // sent as it differs); the screens hear of it all the same.
        { "UnknownSlotInAMulti", true, false, 3, { "ControlledSlotChanged(3)", "ControlledSlotColorChanged(ff2aff86)" },
          { B::kWhite }, true },
        { "NegativeSlot", true, false, -1, { "ControlledSlotChanged(-1)", "ControlledSlotColorChanged(ff2aff86)" },
          { B::kWhite }, true },
        { "UnknownSlotInASingle", false, false, 7, { "ControlledSlotChanged(7)", "ControlledSlotColorChanged(ff00bcfa)" }, {} },
        { "UnknownSlotWhileBrowsing", true, true, 5, { "ControlledSlotChanged(0)", "ControlledSlotColorChanged(ff2aff86)" },
          { B::kWhite } },
    };
    for (const SlotCase& c : cases)
    {
        // A new browser also resets the last sent colour to the default, which is why rows that
        // tint with the default expect no payload.
        SetUp();
        host.mPresetMulti = c.multi;
        host.mBrowsedDifferent = c.browsing;
        LogCapture log({ "controllers error" });
        browser->SetControlledSlot(c.slot);
        EXPECT_EQ(log.Count("Slot does not exist"), c.logged ? 1u : 0u) << c.label << log.AllLines();
        EXPECT_EQ(journal.Take(), c.signals) << c.label;
        std::vector<Bytes> expected;
        for (std::uint32_t colour : c.colours)
            expected.push_back(GlobalColour(colour));
        EXPECT_EQ(TakeDisplays(), expected) << c.label;
    }
}

struct EventCase
{
    const char* label;
    int state;
    HWControllerEvent event;
    bool handled;
    int stateAfter;
    std::vector<std::string> calls;
};

HWControllerEvent Event(int kind, std::uint8_t flag = 0, std::int32_t index = 0)
{
    HWControllerEvent event = HWControllerEvent::OfKind(kind);
    event.mFlag = flag;
    event.mIndex = index;
    return event;
}

TEST_F(MX3BrowserTest, RemovingPartTwoTakesTheEncoder)
{
    using E = HWControllerEvent;
    // In state 3 the encoder belongs to the browser: turns and presses are consumed without
    // effect, and only the release, flag 0, removes slot 2. The two calls after the removal come
    // from the return to state 0. In state 0 the same release is not handled here.
    const EventCase cases[] = {
        { "ReleaseRemoves", 3, Event(E::kValidatePreset, 0), true, 0,
          { "RemoveSlotOnCurrentPreset(2)", "SyncPresetModified()", "UpdateBrowserState()" } },
        { "PressWaits", 3, Event(E::kValidatePreset, 1), true, 3, {} },
        { "TurnIsIgnored", 3, Event(E::kBrowsePreset, 0, 4), true, 3, {} },
        { "ButtonsPassOn", 3, E::Button(2, true), false, 3, {} },
        { "PushElsewherePassesOn", 0, Event(E::kValidatePreset, 0), false, 0, {} },
        { "SoftConnectRedisplays", 4, Event(E::kSoftConnect), true, 4, {} },
    };
    for (const EventCase& c : cases)
    {
        SetUp();
        browser->SetState(c.state, false);
        TakeCalls();
        EXPECT_EQ(browser->DispatchEvent(c.event), c.handled) << c.label;
        EXPECT_EQ(browser->GetState(), c.stateAfter) << c.label;
        EXPECT_EQ(TakeCalls(), c.calls) << c.label;
    }
}

struct ShortcutCase
{
    const char* label;
    bool hasController;
    bool mx3;
    int part;
    int pressed;
    std::vector<std::string> calls;
};

TEST_F(MX3BrowserTest, ShortcutsReachTheManagerOnlyWithAGenerationThreeDevice)
{
    // Parts count from 0 here. A part other than 0 or 1 still reaches the manager, but through a
    // call with one argument in place of the part and pressed pair.
    const ShortcutCase cases[] = {
        { "PartOnePressed", true, true, 0, 1, { "SetPartShortcut(0,1)" } },
        { "PartTwoReleased", true, true, 1, 0, { "SetPartShortcut(1,0)" } },
        { "UnknownPartKeepsThePreviousOne", true, true, 2, 1, { "SetPartShortcut(1)" } },
        { "AnotherDevice", true, false, 0, 1, {} },
        { "NoController", false, true, 0, 1, {} },
    };
    for (const ShortcutCase& c : cases)
    {
        host.mHasController = c.hasController;
        host.mMX3Connected = c.mx3;
        TakeCalls();
        CallSlot<void(int, int)>(*browser, "PartShortcutPressed", c.part, c.pressed);
        EXPECT_EQ(TakeCalls(), c.calls) << c.label;
    }
    // mMX3Connected is still true from the last row above, so only the controller flag decides
    // here. Ending that table with AnotherDevice would change the outcome of these checks.
    const std::pair<bool, int> splits[] = { { true, 1 }, { true, 0 }, { false, 1 } };
    for (const auto& [controller, pressed] : splits)
    {
        host.mHasController = controller;
        TakeCalls();
        CallSlot<void(int)>(*browser, "SplitShortcutPressed", pressed);
        EXPECT_EQ(TakeCalls(), controller ? std::vector<std::string> { "SetSplitShortcut(" + std::to_string(pressed) + ")" }
                                          : std::vector<std::string> {});
    }
}

TEST_F(MX3BrowserTest, SlotColoursArePartColoursOrTheDefault)
{
    // Slots count from 1, with 0 for the whole preset, whereas SetEditPresetControl and
    // SetKeyboardSettingsSlot take 1 for part 2.
    const std::pair<int, std::uint32_t> cases[] = {
        { 1, MX3Browser::kPart1Color }, { 2, MX3Browser::kPart2Color }, { 0, MX3Browser::kDefaultColor },
        { 3, MX3Browser::kDefaultColor }, { -1, MX3Browser::kDefaultColor },
    };
    for (const auto& [slot, colour] : cases)
        EXPECT_EQ(browser->GetSlotColor(slot), colour) << slot;
}

TEST_F(MX3BrowserTest, ColourTextsAreLowercaseWithoutLeadingZeros)
{
    // The text is not padded, so its length varies with the value: 0x0000BCFA gives four digits
    // and 0 gives one. ControlledSlotColorChanged carries colours in this form.
    EXPECT_EQ(MX3Browser::ColourText(0xFF00BCFAu), "ff00bcfa");
    EXPECT_EQ(MX3Browser::ColourText(0x0000BCFAu), "bcfa");
    EXPECT_EQ(MX3Browser::ColourText(0u), "0");
}

} // namespace
} // namespace KeystrandTest
