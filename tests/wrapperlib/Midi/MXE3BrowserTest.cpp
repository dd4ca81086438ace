/*
 * Drives the browser state machine with button presses, encoder turns and pushes, then compares
 * what it asked of its host with expected text. RecordingHost stands in for the manager: it turns
 * each recorded request into a string, keeps LED writes in a list of their own, and answers
 * queries from plain fields that a test sets beforehand. The fixture ties one host to one machine
 * and walks it to a starting state, clearing the recordings so that only the event under test is
 * left in them. Two tables cover the transitions and the button sets. The remaining tests cover
 * re-entrant, endless, excessive and failing requests, which they inject through the host's
 * mOnCall hook.
 */
#include "wrapperlib/src/Midi/MXE3Browser.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace WL = Corvell::WrapperLib;

namespace
{

using Led = std::pair<int, int>;
using Calls = std::vector<std::string>;
using Leds = std::vector<Led>;

// Builds the text that expectations are compared with, so its format must match the literals in
// the tables: no spaces, and bools as 1 or 0. Call("BrowsePresetStep", { -1, true }) gives
// "BrowsePresetStep(-1,1)", and an empty list gives "Name()".
std::string Call(const std::string& name, std::initializer_list<int> args = {})
{
    std::string text = name + "(";
    bool first = true;
    for (int arg : args)
    {
        text += (first ? "" : ",") + std::to_string(arg);
        first = false;
    }
    return text + ")";
}

/** Records what the machine asks for. Like the manager, its part screens refresh the buttons. */
class RecordingHost : public WL::IMXE3BrowserHost
{
public:
    // Backs three queries at once: the whole info, the insertion target and the controller tab.
    // Setting one field here therefore cannot make those answers disagree.
    WL::MXE3BrowsingInfo mInfo;
    // Makes every method that goes through NeedBrowser throw, as if no preset browser existed. The
    // other methods keep working.
    bool mNoBrowser = false;
    bool mPartsEditing = false;
    int32_t mPartsEditIndex = 0;
    Calls mCalls;
    // Kept apart from mCalls, so a test can check the order within each list but not how LED
    // writes fall between calls.
    Leds mLeds;
    // Stays null for hosts that a test creates itself. Their part screens then refresh nothing,
    // and their LED lists hold just what the machine sends unprompted.
    WL::MXE3Browser* mBrowser = nullptr;
    /** Runs after every recorded call: where a test makes the host ask for more. */
    std::function<void(const std::string&)> mOnCall;

    void Record(const std::string& call)
    {
        // Stored before the hook runs, so calls that the hook provokes land after the one that
        // caused them. The hook receives the caller's string and not the stored element, which
        // keeps the reference valid when nested calls make the vector grow.
        mCalls.push_back(call);
        if (mOnCall)
            mOnCall(call);
    }
    void NeedBrowser() const
    {
        if (mNoBrowser)
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    }
    void RefreshStrip()
    {
        // Re-enters the machine while it is still inside its own call to the host, which is the
        // situation the part screens are meant to reproduce.
        if (mBrowser != nullptr)
            mBrowser->RefreshButtons();
    }

    WL::MXE3BrowsingInfo GetBrowsingInfo() override
    {
        NeedBrowser();
        return mInfo;
    }
    int32_t GetPartInsertionTarget() override
    {
        NeedBrowser();
        return mInfo.mInsertionTarget;
    }
    int32_t GetControllerTab() override { return mInfo.mTab; }
    // Does not go through Record, so LED writes neither trigger mOnCall nor appear among the
    // calls.
    void SetHardwareScreenButtonLEDState(int32_t led, int32_t state) override { mLeds.emplace_back(led, state); }
    void OnPresetBrowserChanged() override { Record(Call("OnPresetBrowserChanged")); }
    void BrowsePresetStep(int32_t delta, bool load) override { Record(Call("BrowsePresetStep", { delta, load })); }
    bool LeaveFilterBrowsing() override
    {
        Record(Call("LeaveFilterBrowsing"));
        return false;
    }
    void SelectControlledSlot(int32_t slot) override { Record(Call("SelectControlledSlot", { slot })); }
    void RemoveSlotOnCurrentPreset(int32_t slot) override { Record(Call("RemoveSlotOnCurrentPreset", { slot })); }
    void SetFilterBrowsing(bool on) override { Record(Call("SetFilterBrowsing", { on })); }
    void RedisplayBrowserState() override { Record(Call("RedisplayBrowserState")); }
    void OnPartInsertionEnded() override { Record(Call("OnPartInsertionEnded")); }
    void RefreshPartsInfo() override { Record(Call("RefreshPartsInfo")); }
    void ShowPartOctave(int32_t part) override
    {
        Record(Call("ShowPartOctave", { part }));
        RefreshStrip();
    }
    void ShowPartMidiChannelValue(int32_t part) override
    {
        Record(Call("ShowPartMidiChannelValue", { part }));
        RefreshStrip();
    }
    void ShowRemovePartPrompt() override { Record(Call("ShowRemovePartPrompt")); }
    bool IsPartsEditing() override { return mPartsEditing; }
    void SetPartsEditing(bool editing) override
    {
        // The value is set before the call is recorded, so a hook that queries the host already
        // sees the new one. SetPartsEditIndex keeps the same order.
        mPartsEditing = editing;
        Record(Call("SetPartsEditing", { editing }));
    }
    int32_t GetPartsEditIndex() override { return mPartsEditIndex; }
    void SetPartsEditIndex(int32_t index) override
    {
        // Stored without any limit, so the wrapping that the parts tests expect has to come from
        // the machine.
        mPartsEditIndex = index;
        Record(Call("SetPartsEditIndex", { index }));
    }
    void StepHighlightedFilter(int32_t delta) override
    {
        // Checked before recording: a call that throws leaves no trace in mCalls.
        NeedBrowser();
        Record(Call("StepHighlightedFilter", { delta }));
    }
    void ClearPartSelection() override
    {
        NeedBrowser();
        Record(Call("ClearPartSelection"));
    }
    void ToggleHighlightedLike() override { Record(Call("ToggleHighlightedLike")); }
    void ValidateFilterFromMidi(bool pressed) override { Record(Call("ValidateFilterFromMidi", { pressed })); }
    void BrowseFilterFromMidi(int32_t step, float value) override
    {
        // The value is recorded as whole hundredths so that it compares as text: 0.5 becomes 50,
        // giving "BrowseFilterFromMidi(-2,50)" for a turn of -2.
        Record(Call("BrowseFilterFromMidi", { step, static_cast<int>(value * 100.0f) }));
    }
    void StepPartsEditValue(int32_t index, int32_t step) override
    {
        Record(Call("StepPartsEditValue", { index, step }));
    }
    void SetPartTranspose(int32_t part, int32_t step) override { Record(Call("SetPartTranspose", { part, step })); }
    void StepPartMidiChannel(int32_t part, int32_t step) override
    {
        Record(Call("StepPartMidiChannel", { part, step }));
    }
};

/** One device event. */
struct Event
{
    enum Kind
    {
        kButton,
        kBrowse,
        kValidate
    };
    Kind mKind;
    int mIndex = 0; ///< button index or encoder step
    bool mPressed = true;

    static Event Press(int index) { return { kButton, index, true }; }
    static Event Release(int index) { return { kButton, index, false }; }
    static Event Turn(int step) { return { kBrowse, step, true }; }
    static Event Push(bool pressed) { return { kValidate, 0, pressed }; }

    // Returns the machine's own answer: true when it handled the event, false when the caller
    // should fall back to its default handling.
    bool SendTo(WL::MXE3Browser& browser) const
    {
        switch (mKind)
        {
            case kButton: return browser.OnButton(mIndex, mPressed);
            // The value is the same for each turn, which is why the filter case expects 50 as its
            // second argument.
            case kBrowse: return browser.OnBrowse(mIndex, 0.5f);
            case kValidate: return browser.OnValidate(mPressed);
        }
        // Reached only if mKind holds something other than the three enumerators. It gives the
        // function a result on that path.
        return false;
    }
};

// Each test gets a new host and machine, so no state carries over between tests. Within one test
// they are shared, and loops over cases have to clear or reset them.
class MXE3BrowserTest : public ::testing::Test
{
protected:
    MXE3BrowserTest() { mHost.mBrowser = &mBrowser; }

    /** Takes the machine from its first state to `state` the way the device would. */
    void Reach(int state)
    {
        // Assumes the machine is still browsing presets, because that case does nothing. The
        // recordings are cleared at the end, so the calls and LEDs of the journey do not show up
        // in a test's expectations.
        switch (state)
        {
            case WL::MXE3Browser::kBrowsingPresets: break;
            case WL::MXE3Browser::kBrowsingFilters: mBrowser.EnterBrowsingFilters(); break;
            case WL::MXE3Browser::kControllingPart: mBrowser.EnterControllingPart(); break;
            case WL::MXE3Browser::kAddingOrReplacingPart: mBrowser.EnterAddingOrReplacingPart(); break;
            case WL::MXE3Browser::kEditingParts: mBrowser.EnterEditingParts(); break;
            case WL::MXE3Browser::kEditingPart1:
            case WL::MXE3Browser::kEditingPart2:
            case WL::MXE3Browser::kRemovePart2:
                mBrowser.EnterEditingParts();
                // The parts screen opens these states with buttons 1 to 3, and the state ids
                // follow kEditingParts in the same order. The difference is therefore the button
                // to press: kEditingPart2 gives 2 and kRemovePart2 gives 3. Reordering the ids
                // would press the wrong button, which the check below would catch.
                mBrowser.OnButton(state - WL::MXE3Browser::kEditingParts, true);
                break;
            default: FAIL() << "no way to state " << state;
        }
        // A failed assertion leaves only this function. The test itself goes on, so its later
        // failures may merely follow from this one.
        ASSERT_EQ(mBrowser.GetStateId(), state);
        Clear();
    }
    void Clear()
    {
        mHost.mCalls.clear();
        mHost.mLeds.clear();
    }
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const WL::MXE3ButtonItem& item : mBrowser.GetButtonItems())
            labels.push_back(item.mLabel);
        return labels;
    }
    std::vector<int> Colours() const
    {
        std::vector<int> colours;
        for (const WL::MXE3ButtonItem& item : mBrowser.GetButtonItems())
            colours.push_back(item.mColour);
        return colours;
    }
    std::vector<int> LedStates() const
    {
        std::vector<int> states;
        for (const WL::MXE3ButtonItem& item : mBrowser.GetButtonItems())
            states.push_back(item.mLedState);
        return states;
    }

    // Must be declared before mBrowser: members are built in declaration order, and the machine
    // already queries the host in its constructor.
    RecordingHost mHost;
    WL::MXE3Browser mBrowser { mHost };
};

// One write per LED in button order, all with state 1. The comparison is exact, so a repeated or
// reordered write fails too.
const Leds kAllLit = { { 0, 1 }, { 1, 1 }, { 2, 1 }, { 3, 1 } };
// Opening a part gives five writes: LED 2 first goes to state 2 by itself, then all four are sent
// in order. LED 2 marks octave as the selected edit mode.
const Leds kPartLeds = { { 2, 2 }, { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 1 } };

// One row of the transition table: start in mFrom, send mEvent, then compare the result, the
// state, the calls and the LEDs. Empty lists mean that nothing at all may be asked or sent.
struct PathCase
{
    const char* mName;
    int mFrom;
    Event mEvent;
    bool mHandled;
    int mTo;
    Calls mCalls;
    Leds mLeds;
};

std::vector<PathCase> PathCases()
{
    using B = WL::MXE3Browser;
    const std::string filtersOn = Call("SetFilterBrowsing", { 1 });
    const std::string filtersOff = Call("SetFilterBrowsing", { 0 });
    const std::string unvalidated = Call("ValidateFilterFromMidi", { 0 });
    // Where a switch makes several calls, those of the button come first, then those for leaving
    // the old state, then those for entering the new one. PartReplace shows all three:
    // SelectControlledSlot(2) comes from the button, ClearPartSelection() from leaving the part,
    // and the last two calls from entering the insertion. Events that keep the state send no LEDs,
    // except when the edit mode changes, as in PartChannel.
    return {
        // Browsing presets
        { "PresetsTypes", B::kBrowsingPresets, Event::Press(0), true, B::kBrowsingFilters, { filtersOn }, kAllLit },
        { "PresetsLike", B::kBrowsingPresets, Event::Press(1), true, B::kBrowsingPresets, { "ToggleHighlightedLike()" }, {} },
        { "PresetsPrevious", B::kBrowsingPresets, Event::Press(2), true, B::kBrowsingPresets, { "BrowsePresetStep(-1,1)" }, {} },
        { "PresetsNext", B::kBrowsingPresets, Event::Press(3), true, B::kBrowsingPresets, { "BrowsePresetStep(1,1)" }, {} },
        { "PresetsRelease", B::kBrowsingPresets, Event::Release(0), false, B::kBrowsingPresets, {}, {} },
        { "PresetsTurnFallsBack", B::kBrowsingPresets, Event::Turn(1), false, B::kBrowsingPresets, {}, {} },
        { "PresetsPushFallsBack", B::kBrowsingPresets, Event::Push(true), false, B::kBrowsingPresets, {}, {} },
        // Browsing filters
        { "FiltersBack", B::kBrowsingFilters, Event::Press(0), true, B::kBrowsingFilters, { "LeaveFilterBrowsing()" }, {} },
        { "FiltersDone", B::kBrowsingFilters, Event::Press(1), true, B::kBrowsingPresets,
          { unvalidated, filtersOff, "OnPresetBrowserChanged()" }, kAllLit },
        { "FiltersPrevious", B::kBrowsingFilters, Event::Press(2), true, B::kBrowsingFilters, { "StepHighlightedFilter(-1)" }, {} },
        { "FiltersNext", B::kBrowsingFilters, Event::Press(3), true, B::kBrowsingFilters, { "StepHighlightedFilter(1)" }, {} },
        { "FiltersTurn", B::kBrowsingFilters, Event::Turn(-2), true, B::kBrowsingFilters, { "BrowseFilterFromMidi(-2,50)" }, {} },
        { "FiltersPush", B::kBrowsingFilters, Event::Push(true), true, B::kBrowsingFilters, { "ValidateFilterFromMidi(1)" }, {} },
        { "FiltersPushUp", B::kBrowsingFilters, Event::Push(false), true, B::kBrowsingFilters, { unvalidated }, {} },
        { "FiltersRelease", B::kBrowsingFilters, Event::Release(1), false, B::kBrowsingFilters, {}, {} },
        // Controlling a part
        { "ControlTypes", B::kControllingPart, Event::Press(0), true, B::kBrowsingFilters, { filtersOn }, kAllLit },
        { "ControlAddPart", B::kControllingPart, Event::Press(1), true, B::kAddingOrReplacingPart,
          { "SelectControlledSlot(0)", "RedisplayBrowserState()" }, kAllLit },
        { "ControlPrevious", B::kControllingPart, Event::Press(2), true, B::kControllingPart, { "BrowsePresetStep(-1,1)" }, {} },
        { "ControlNext", B::kControllingPart, Event::Press(3), true, B::kControllingPart, { "BrowsePresetStep(1,1)" }, {} },
        // Adding or replacing a part: filters keep the insertion going, presets end it
        { "AddTypes", B::kAddingOrReplacingPart, Event::Press(0), true, B::kBrowsingFilters, { filtersOn }, kAllLit },
        { "AddDone", B::kAddingOrReplacingPart, Event::Press(1), true, B::kBrowsingPresets, { "OnPartInsertionEnded()" }, kAllLit },
        { "AddNext", B::kAddingOrReplacingPart, Event::Press(3), true, B::kAddingOrReplacingPart, { "BrowsePresetStep(1,1)" }, {} },
        // The parts screen
        { "PartsBack", B::kEditingParts, Event::Press(0), true, B::kBrowsingPresets, { "OnPresetBrowserChanged()" }, kAllLit },
        { "PartsPart1", B::kEditingParts, Event::Press(1), true, B::kEditingPart1, { "ShowPartOctave(1)" }, kPartLeds },
        { "PartsPart2", B::kEditingParts, Event::Press(2), true, B::kEditingPart2, { "ShowPartOctave(2)" }, kPartLeds },
        { "PartsRemove", B::kEditingParts, Event::Press(3), true, B::kRemovePart2, { "ShowRemovePartPrompt()" },
          { { 0, 1 }, { 1, 1 }, { 2, 0 }, { 3, 0 } } },
        { "PartsPushEdits", B::kEditingParts, Event::Push(true), true, B::kEditingParts,
          { "SetPartsEditing(1)", "RefreshPartsInfo()" }, {} },
        { "PartsPushUp", B::kEditingParts, Event::Push(false), true, B::kEditingParts, {}, {} },
        { "PartsTurnSelects", B::kEditingParts, Event::Turn(1), true, B::kEditingParts,
          { "SetPartsEditIndex(1)", "RefreshPartsInfo()" }, {} },
        // One part
        { "PartBack", B::kEditingPart1, Event::Press(0), true, B::kEditingParts,
          { "ClearPartSelection()", "RefreshPartsInfo()" }, kAllLit },
        { "PartReplace", B::kEditingPart2, Event::Press(1), true, B::kAddingOrReplacingPart,
          { "SelectControlledSlot(2)", "ClearPartSelection()", "SelectControlledSlot(0)", "RedisplayBrowserState()" }, kAllLit },
        { "PartOctaveAgain", B::kEditingPart1, Event::Press(2), true, B::kEditingPart1, {}, {} },
        { "PartChannel", B::kEditingPart1, Event::Press(3), true, B::kEditingPart1, { "ShowPartMidiChannelValue(1)" },
          { { 2, 1 }, { 3, 2 } } },
        { "PartTurnOctave", B::kEditingPart2, Event::Turn(-1), true, B::kEditingPart2,
          { "SetPartTranspose(2,-1)", "ShowPartOctave(2)" }, {} },
        { "PartPushFallsBack", B::kEditingPart1, Event::Push(true), false, B::kEditingPart1, {}, {} },
        // Removing part 2
        { "RemoveNo", B::kRemovePart2, Event::Press(0), true, B::kEditingParts, { "RefreshPartsInfo()" }, kAllLit },
        { "RemoveYes", B::kRemovePart2, Event::Press(1), true, B::kBrowsingPresets,
          { "RemoveSlotOnCurrentPreset(2)", "OnPresetBrowserChanged()" }, kAllLit },
        { "RemoveBlank", B::kRemovePart2, Event::Press(2), true, B::kRemovePart2, {}, {} },
        { "RemoveBlankRight", B::kRemovePart2, Event::Press(3), true, B::kRemovePart2, {}, {} },
    };
}

class MXE3BrowserPathTest : public MXE3BrowserTest, public ::testing::WithParamInterface<PathCase>
{
};

} // namespace

TEST_P(MXE3BrowserPathTest, EventLeadsToStateScreensAndLeds)
{
    const PathCase& c = GetParam();
    Reach(c.mFrom);
    EXPECT_EQ(c.mEvent.SendTo(mBrowser), c.mHandled);
    EXPECT_EQ(mBrowser.GetStateId(), c.mTo);
    EXPECT_EQ(mHost.mCalls, c.mCalls);
    EXPECT_EQ(mHost.mLeds, c.mLeds);
    // Checked only after a real switch. Otherwise the previous state is whatever the walk in Reach
    // left behind, for example kNoState when the case starts in the presets.
    if (c.mTo != c.mFrom)
    {
        EXPECT_EQ(mBrowser.GetPreviousStateId(), c.mFrom);
    }
}

// The case names become part of the test names, so GoogleTest needs them unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Paths, MXE3BrowserPathTest, ::testing::ValuesIn(PathCases()),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.mName); });

TEST_F(MXE3BrowserTest, FirstStateFillsTheButtonsWithoutLedsOrHooks)
{
    // The fixture's machine has its host linked and is already built. A separate pair shows what
    // construction alone asks of a host.
    RecordingHost host;
    WL::MXE3Browser browser(host);
    EXPECT_EQ(browser.GetStateId(), WL::MXE3Browser::kBrowsingPresets);
    EXPECT_EQ(browser.GetPreviousStateId(), WL::MXE3Browser::kNoState);
    EXPECT_TRUE(host.mLeds.empty());
    EXPECT_TRUE(host.mCalls.empty());
    EXPECT_EQ(browser.GetButtonItems()[0].mLabel, "Types");
    EXPECT_EQ(browser.GetButtonItems()[3].mColour, 57);
}

// Asks for each state twice. The first request must switch and return true. The second must return
// false, leave the previous state alone and send nothing.
TEST_F(MXE3BrowserTest, EnteringTheCurrentStateChangesNothing)
{
    using B = WL::MXE3Browser;
    const std::vector<std::pair<int, std::function<bool(B&)>>> entries = {
        { B::kBrowsingPresets, [](B& b) { return b.EnterBrowsingPresets(); } },
        { B::kBrowsingFilters, [](B& b) { return b.EnterBrowsingFilters(); } },
        { B::kControllingPart, [](B& b) { return b.EnterControllingPart(); } },
        { B::kAddingOrReplacingPart, [](B& b) { return b.EnterAddingOrReplacingPart(); } },
        { B::kEditingParts, [](B& b) { return b.EnterEditingParts(); } },
    };
    for (const auto& [state, enter] : entries)
    {
        SCOPED_TRACE(state);
        RecordingHost host;
        B browser(host);
        // Going to part 1 first makes every entry in the list a genuine change, browsing presets
        // included, and gives a known previous state to compare with afterwards.
        browser.EnterEditingParts();
        browser.OnButton(1, true); // EditingPart 1: a state none of the entries is
        EXPECT_TRUE(enter(browser));
        EXPECT_EQ(browser.GetPreviousStateId(), B::kEditingPart1);
        // Drops what the walk and the first entry produced, so that the silence of the second
        // entry can be checked.
        host.mCalls.clear();
        host.mLeds.clear();
        EXPECT_FALSE(enter(browser));
        EXPECT_EQ(browser.GetStateId(), state);
        EXPECT_EQ(browser.GetPreviousStateId(), B::kEditingPart1) << "the previous state stays";
        EXPECT_TRUE(host.mCalls.empty());
        EXPECT_TRUE(host.mLeds.empty());
    }
}

// Pins down what entering each state costs when coming straight from the presets. Asking for the
// presets themselves is the odd one out: it returns false, and the previous state remains
// kNoState.
TEST_F(MXE3BrowserTest, EachSwitchFromTheFirstState)
{
    using B = WL::MXE3Browser;
    struct Case
    {
        const char* mName;
        std::function<bool(B&)> mEnter;
        bool mSwitched;
        int mState;
        Calls mCalls;
    };
    const Case cases[] = {
        { "Presets", [](B& b) { return b.EnterBrowsingPresets(); }, false, B::kBrowsingPresets, {} },
        { "Filters", [](B& b) { return b.EnterBrowsingFilters(); }, true, B::kBrowsingFilters, { "SetFilterBrowsing(1)" } },
        { "ControllingPart", [](B& b) { return b.EnterControllingPart(); }, true, B::kControllingPart, {} },
        { "AddingOrReplacing", [](B& b) { return b.EnterAddingOrReplacingPart(); }, true, B::kAddingOrReplacingPart,
          { "SelectControlledSlot(0)", "RedisplayBrowserState()" } },
        { "Parts", [](B& b) { return b.EnterEditingParts(); }, true, B::kEditingParts, { "RefreshPartsInfo()" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        RecordingHost host;
        B browser(host);
        EXPECT_EQ(c.mEnter(browser), c.mSwitched);
        EXPECT_EQ(browser.GetStateId(), c.mState);
        EXPECT_EQ(browser.GetPreviousStateId(), c.mSwitched ? B::kBrowsingPresets : B::kNoState);
        EXPECT_EQ(host.mCalls, c.mCalls);
        EXPECT_EQ(host.mLeds.size(), c.mSwitched ? 4u : 0u) << "a switch shows every LED of its state";
    }
}

// The counterpart of the FiltersDone path, which expects ValidateFilterFromMidi(0) before filter
// browsing is switched off. After the back button that call must be absent.
TEST_F(MXE3BrowserTest, FiltersLeftAfterBackAreNotCancelled)
{
    Reach(WL::MXE3Browser::kBrowsingFilters);
    mBrowser.OnButton(0, true); // back step marks the filters validated
    mBrowser.EnterBrowsingPresets();
    EXPECT_EQ(mHost.mCalls, (Calls { "LeaveFilterBrowsing()", "SetFilterBrowsing(0)", "OnPresetBrowserChanged()" }));
}

// With an insertion under way, the done button leads back to it and not to the presets.
// SelectControlledSlot(0) is not expected here, although entering the same state without a target
// does call it, so the chosen target is not disturbed.
TEST_F(MXE3BrowserTest, FiltersDoneDuringInsertionReturnsToTheInsertion)
{
    mHost.mInfo.mInsertionTarget = 2;
    Reach(WL::MXE3Browser::kBrowsingFilters);
    mBrowser.OnButton(1, true);
    EXPECT_EQ(mBrowser.GetStateId(), WL::MXE3Browser::kAddingOrReplacingPart);
    EXPECT_EQ(mHost.mCalls, (Calls { "ValidateFilterFromMidi(0)", "SetFilterBrowsing(0)", "RedisplayBrowserState()" }));
}

TEST_F(MXE3BrowserTest, PartsSelectionWrapsAndEditsTheSelectedValue)
{
    struct Case
    {
        int mIndex;
        int mStep;
        int mExpected;
    };
    // A step past either end lands on the opposite end and is not taken modulo 4: 2 by 5 gives 0,
    // where modulo would give 3, and 1 by -7 gives 3, where modulo would give 2. The extreme steps
    // matter because 3 + INT_MAX does not fit in an int.
    const Case cases[] = { { 3, 1, 0 }, { 0, -1, 3 }, { 1, 1, 2 }, { 2, 5, 0 }, { 1, -7, 3 }, { 0, INT_MIN, 3 },
                           { 3, INT_MAX, 0 } };
    Reach(WL::MXE3Browser::kEditingParts);
    for (const Case& c : cases)
    {
        mHost.mPartsEditIndex = c.mIndex;
        EXPECT_TRUE(mBrowser.OnBrowse(c.mStep, 0.0f));
        EXPECT_EQ(mHost.mPartsEditIndex, c.mExpected) << c.mIndex << " by " << c.mStep;
    }
    Clear();
    // While editing, the same encoder turn changes the selected value and leaves the selection
    // alone. The step of -3 is passed on whole.
    mHost.mPartsEditing = true;
    mHost.mPartsEditIndex = 2;
    mBrowser.OnBrowse(-3, 0.0f);
    EXPECT_EQ(mHost.mCalls, (Calls { "StepPartsEditValue(2,-3)", "RefreshPartsInfo()" }));
}

// The second press of the channel button must add no call, so the list holds a single
// ShowPartMidiChannelValue(2). The turn then has to reach the channel and not the transpose. State
// 2 moves between LEDs 2 and 3 with the selected mode.
TEST_F(MXE3BrowserTest, PartEditModesSwitchOnceAndTheEncoderFollows)
{
    Reach(WL::MXE3Browser::kEditingPart2);
    mBrowser.OnButton(3, true);
    mBrowser.OnButton(3, true);
    mBrowser.OnBrowse(1, 0.0f);
    EXPECT_EQ(mHost.mCalls, (Calls { "ShowPartMidiChannelValue(2)", "StepPartMidiChannel(2,1)" }));
    EXPECT_EQ(LedStates(), (std::vector<int> { 1, 1, 1, 2 }));
    EXPECT_EQ(mBrowser.GetButtonItems()[3].mValue, 2);
    mBrowser.OnButton(2, true);
    EXPECT_EQ(LedStates(), (std::vector<int> { 1, 1, 2, 1 }));
    EXPECT_EQ(Labels(), (std::vector<std::string> { "", "P2", "Oct", "Chan" }));
}

// The info is filled by position, so the rows depend on the field order of MXE3BrowsingInfo.
// Inserting or moving a field there shifts their meaning, possibly without a compile error.
struct BrowsingSetCase
{
    const char* mName;
    WL::MXE3BrowsingInfo mInfo;
    std::vector<std::string> mLabels;
    std::vector<int> mColours;
    std::vector<int> mLeds;
};

class MXE3BrowsingSetTest : public MXE3BrowserTest, public ::testing::WithParamInterface<BrowsingSetCase>
{
};

TEST_P(MXE3BrowsingSetTest, BrowsingButtonsFollowTheBrowser)
{
    mHost.mInfo = GetParam().mInfo;
    // The info was changed after the machine was built, so this call has to read it again from the
    // host. It also has to send all four LEDs, changed or not.
    mBrowser.ShowButtons();
    EXPECT_EQ(Labels(), GetParam().mLabels);
    EXPECT_EQ(Colours(), GetParam().mColours);
    EXPECT_EQ(LedStates(), GetParam().mLeds);
    Leds sent;
    for (int i = 0; i < 4; ++i)
        sent.emplace_back(i, GetParam().mLeds[static_cast<size_t>(i)]);
    EXPECT_EQ(mHost.mLeds, sent) << "showing sends every LED";
}

// The second button carries most of the variation: LED state 2 for a liked preset, 0 for a
// playlist, and the label "P2" while part 2 is inserted or controlled. In the Inserting row the
// label follows the target, 2, and not the last value, 1. A target whose part is absent keeps its
// LED lit but has no label.
INSTANTIATE_TEST_SUITE_P(
    Sets, MXE3BrowsingSetTest,
    ::testing::Values(
        BrowsingSetCase { "Unliked", {}, { "Types", "", "", "" }, { 0, 29, 58, 57 }, { 1, 1, 1, 1 } },
        BrowsingSetCase { "Liked", { 0, false, true, false, false, 0 }, { "Types", "", "", "" }, { 0, 28, 58, 57 }, { 1, 2, 1, 1 } },
        BrowsingSetCase { "Playlist", { 0, true, true, false, false, 0 }, { "", "", "", "" }, { 0, 0, 58, 57 }, { 0, 0, 1, 1 } },
        BrowsingSetCase { "Inserting", { 2, false, false, true, true, 1 }, { "Types", "P2", "", "" }, { 0, 61, 58, 57 }, { 1, 1, 1, 1 } },
        BrowsingSetCase { "InsertingMissingPart", { 1, false, false, false, false, 0 }, { "Types", "", "", "" },
                          { 0, 10, 58, 57 }, { 1, 1, 1, 1 } },
        BrowsingSetCase { "ControllingPart", { 0, false, true, true, true, 2 }, { "Types", "P2", "", "" }, { 0, 42, 58, 57 }, { 1, 1, 1, 1 } },
        BrowsingSetCase { "WholePresetOfTwoParts", { 0, false, false, true, true, 0 }, { "Types", "", "", "" },
                          { 0, 29, 58, 57 }, { 1, 1, 1, 1 } }),
    [](const ::testing::TestParamInfo<BrowsingSetCase>& info) { return std::string(info.param.mName); });

// LEDs 0 and 1 are sent only when they change, LEDs 2 and 3 each time. After the like, LED 1 goes
// from 1 to 2 and joins the list, while LED 0 still does not.
TEST_F(MXE3BrowserTest, RefreshSendsOnlyTheBrowsingLedsThatChanged)
{
    mBrowser.RefreshButtons();
    EXPECT_EQ(mHost.mLeds, (Leds { { 2, 1 }, { 3, 1 } })) << "previous and next are always sent";
    Clear();
    mHost.mInfo.mCurrentLiked = true;
    mBrowser.RefreshButtons();
    EXPECT_EQ(mHost.mLeds, (Leds { { 1, 2 }, { 2, 1 }, { 3, 1 } }));
}

TEST_F(MXE3BrowserTest, SendLedsWritesEveryItemAsItStands)
{
    using B = WL::MXE3Browser;
    struct Case
    {
        const char* mName;
        int mState;
        bool mLiked;
        Leds mSent;
    };
    const Case cases[] = {
        { "LikedPreset", B::kBrowsingPresets, true, { { 0, 1 }, { 1, 2 }, { 2, 1 }, { 3, 1 } } },
        { "RemovalPromptKeepsTwoDark", B::kRemovePart2, false, { { 0, 1 }, { 1, 1 }, { 2, 0 }, { 3, 0 } } },
        { "OctaveModeSelected", B::kEditingPart1, false, { { 0, 1 }, { 1, 1 }, { 2, 2 }, { 3, 1 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        mHost.mInfo.mCurrentLiked = c.mLiked;
        Reach(c.mState);
        // The liked flag is set on the host only, and Reach does nothing for the preset state.
        // Without this refresh the first case would still hold LED state 1 on button 1.
        mBrowser.RefreshButtons();
        Clear();
        const auto before = LedStates();
        mBrowser.SendLeds();
        EXPECT_EQ(mHost.mLeds, c.mSent) << "unchanged LEDs are sent too";
        EXPECT_EQ(LedStates(), before);
        EXPECT_TRUE(mHost.mCalls.empty());
        // The cases share one machine, and Reach counts on starting from the presets.
        mBrowser.EnterBrowsingPresets();
    }
}

// A press on a button that does not exist still counts as handled, so it does not fall through to
// other handling, and a release is refused as usual. Neither may change the state or call the
// host.
TEST_F(MXE3BrowserTest, HostileButtonsAndLedStatesChangeNothing)
{
    for (int index : { -1, 4, 7, 1000, INT_MIN, INT_MAX })
    {
        EXPECT_TRUE(mBrowser.OnButton(index, true)) << index;
        EXPECT_FALSE(mBrowser.OnButton(index, false)) << index;
    }
    EXPECT_EQ(mBrowser.GetStateId(), WL::MXE3Browser::kBrowsingPresets);
    EXPECT_TRUE(mHost.mCalls.empty());

    const auto before = mBrowser.GetButtonItems();
    for (int index : { -1, 4, INT_MAX })
        mBrowser.SetButton(index, false, "X", 5, 1, 1);
    // An LED state outside 0 to 3 rejects the whole item, so the label "X" must not appear either.
    // The only-changed flag is false in both loops, so an accepted item would have sent its LED
    // and shown up in the list.
    for (int led : { 4, -1, 99, INT_MIN })
        mBrowser.SetButton(0, false, "X", 5, 1, led);
    EXPECT_EQ(Labels(), (std::vector<std::string> { before[0].mLabel, before[1].mLabel, before[2].mLabel, before[3].mLabel }));
    EXPECT_EQ(LedStates()[0], before[0].mLedState);
    EXPECT_TRUE(mHost.mLeds.empty());
}

TEST_F(MXE3BrowserTest, SetButtonSendsOnlyChangedLedsWhenAsked)
{
    struct Case
    {
        bool mOnlyChanged;
        int mLed;
        Leds mSent;
    };
    // The order matters, since each case starts from the LED state the last one left. Button 2
    // starts at 1, so 1 sends nothing, 3 is sent, and 3 again is silent until the flag is false.
    const Case cases[] = { { true, 1, {} }, { true, 3, { { 2, 3 } } }, { true, 3, {} }, { false, 3, { { 2, 3 } } } };
    for (const Case& c : cases)
    {
        Clear();
        mBrowser.SetButton(2, c.mOnlyChanged, "", 0, 0, c.mLed);
        EXPECT_EQ(mHost.mLeds, c.mSent);
    }
}

// A change requested while a state's own code is running is queued, and the call returns true at
// once. The queue is worked through before OnButton returns.
TEST_F(MXE3BrowserTest, ChangesAskedForInsideAStateWaitUntilItReturns)
{
    using B = WL::MXE3Browser;
    std::vector<int> statesSeen;
    mHost.mOnCall = [&](const std::string& call) {
        if (call != "BrowsePresetStep(1,1)")
            return;
        // Each of these would destroy the state whose button is running.
        EXPECT_TRUE(mBrowser.EnterBrowsingFilters());
        statesSeen.push_back(mBrowser.GetStateId());
        EXPECT_TRUE(mBrowser.EnterEditingParts());
        statesSeen.push_back(mBrowser.GetStateId());
        // Compared with the last change in the queue and not with the current state, which is
        // still browsing presets. For the same reason the next request, for the presets, is
        // accepted.
        EXPECT_FALSE(mBrowser.EnterEditingParts()) << "already asked for";
        EXPECT_TRUE(mBrowser.EnterBrowsingPresets());
    };
    EXPECT_TRUE(mBrowser.OnButton(3, true));
    EXPECT_EQ(statesSeen, (std::vector<int> { B::kBrowsingPresets, B::kBrowsingPresets }))
        << "the running state stays current until it returns";
    EXPECT_EQ(mBrowser.GetStateId(), B::kBrowsingPresets);
    EXPECT_EQ(mBrowser.GetPreviousStateId(), B::kEditingParts);
    // All three changes are carried out in order and not merged into the last: filters on, filters
    // cancelled and off, parts shown, presets shown. Ending in the state it began in, the machine
    // still reports kEditingParts as the previous one.
    EXPECT_EQ(mHost.mCalls, (Calls { "BrowsePresetStep(1,1)", "SetFilterBrowsing(1)", "ValidateFilterFromMidi(0)",
                                     "SetFilterBrowsing(0)", "RefreshPartsInfo()", "OnPresetBrowserChanged()" }));
}

TEST_F(MXE3BrowserTest, ManagerEnteringFromAnExitHookDoesNotUndoTheChange)
{
    // The manager, told that filter browsing ended, returns to the insertion or to the presets.
    mHost.mOnCall = [&](const std::string& call) {
        // At this point the machine is leaving the filters with its target already chosen. The
        // host asks for that same target, so the request must return false; queueing it would
        // enter the state twice.
        if (call == "SetFilterBrowsing(0)")
        {
            if (mHost.mInfo.mInsertionTarget != 0)
                EXPECT_FALSE(mBrowser.EnterAddingOrReplacingPart());
            else
                EXPECT_FALSE(mBrowser.EnterBrowsingPresets());
        }
    };
    for (int target : { 0, 1 })
    {
        mHost.mInfo.mInsertionTarget = target;
        mBrowser.EnterBrowsingFilters();
        mBrowser.OnButton(1, true);
        EXPECT_EQ(mBrowser.GetStateId(), target == 0 ? WL::MXE3Browser::kBrowsingPresets
                                                     : WL::MXE3Browser::kAddingOrReplacingPart);
        EXPECT_EQ(mBrowser.GetPreviousStateId(), WL::MXE3Browser::kBrowsingFilters);
    }
}

// Each state's entry call asks for the other state, which would go on for ever without a limit on
// applied changes. Where the machine stops is left open, so both states are accepted.
TEST_F(MXE3BrowserTest, StatesThatKeepAskingForEachOtherStop)
{
    mHost.mOnCall = [&](const std::string& call) {
        if (call == "SetFilterBrowsing(1)")
            mBrowser.EnterBrowsingPresets();
        else if (call == "OnPresetBrowserChanged()")
            mBrowser.EnterBrowsingFilters();
    };
    mBrowser.OnButton(0, true);
    const int state = mBrowser.GetStateId();
    EXPECT_TRUE(state == WL::MXE3Browser::kBrowsingPresets || state == WL::MXE3Browser::kBrowsingFilters);
    // One round trip makes four calls: filters on, validation withdrawn, filters off, presets
    // changed. Allowing four for each applied change, plus two spare, is a generous upper bound
    // and not an exact count.
    EXPECT_LE(mHost.mCalls.size(), 4u * (WL::MXE3Browser::kMaxChangesApplied + 2));
    mHost.mOnCall = nullptr;
    Clear();
    EXPECT_TRUE(mBrowser.OnButton(9, true)) << "the machine still answers";
}

TEST_F(MXE3BrowserTest, QueueOfChangesIsBounded)
{
    int refused = 0;
    mHost.mOnCall = [&](const std::string& call) {
        if (call != "ToggleHighlightedLike()")
            return;
        for (int i = 0; i < 20; ++i)
        {
            // The two targets alternate so that no request is refused for repeating the one before
            // it. Every refusal counted is then due to a full queue.
            const bool queued = i % 2 == 0 ? mBrowser.EnterEditingParts() : mBrowser.EnterBrowsingPresets();
            refused += queued ? 0 : 1;
        }
    };
    mBrowser.OnButton(1, true);
    EXPECT_EQ(refused, 20 - static_cast<int>(WL::MXE3Browser::kMaxQueuedChanges));
    // Carrying out the accepted requests ends on the last of them, and that is the presets only
    // when an even number was accepted. An odd kMaxQueuedChanges would make this check fail.
    EXPECT_EQ(mBrowser.GetStateId(), WL::MXE3Browser::kBrowsingPresets);
}

// The exception must reach the caller of OnButton, and the change queued just before it must be
// discarded. Otherwise the next unrelated event would carry it out.
TEST_F(MXE3BrowserTest, FailedStateCodeDropsTheChangesItAskedFor)
{
    mHost.mOnCall = [&](const std::string& call) {
        if (call == "BrowsePresetStep(-1,1)")
        {
            mBrowser.EnterEditingParts();
            throw std::runtime_error("The preset Browser Controller hasn't been created yet");
        }
    };
    EXPECT_THROW(mBrowser.OnButton(2, true), std::runtime_error);
    EXPECT_EQ(mBrowser.GetStateId(), WL::MXE3Browser::kBrowsingPresets);
    mHost.mOnCall = nullptr;
    // A press that returns normally and asks for no change itself. If the request for the parts
    // screen had survived, it would be applied now.
    mBrowser.OnButton(1, true);
    EXPECT_EQ(mBrowser.GetStateId(), WL::MXE3Browser::kBrowsingPresets) << "no change left waiting";
}

// The host throws when asked for its browsing info, yet construction has to succeed and leave the
// button labels empty. Later entries that need the browser do pass the exception on.
TEST_F(MXE3BrowserTest, WithoutPresetBrowserTheMachineIsBuiltAndBrowsingRaises)
{
    RecordingHost host;
    host.mNoBrowser = true;
    WL::MXE3Browser browser(host);
    EXPECT_EQ(browser.GetStateId(), WL::MXE3Browser::kBrowsingPresets);
    EXPECT_EQ(browser.GetButtonItems()[0].mLabel, "") << "defaults kept";
    EXPECT_THROW(browser.EnterAddingOrReplacingPart(), std::runtime_error);
    // Also shows that the machine can still be used after the entry above has thrown.
    EXPECT_TRUE(browser.EnterEditingParts()) << "the parts screen needs no browser";
    EXPECT_EQ(browser.GetStateId(), WL::MXE3Browser::kEditingParts);
}
