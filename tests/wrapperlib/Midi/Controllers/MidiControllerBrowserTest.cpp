/*
 * Exercises the controller browser at the root of a component tree against a fake host that writes
 * down each manager call as text. Input comes in three ways: slots called by their registered
 * name, direct method calls, and hardware events. Results are read from the signals the journal
 * collected, the host's recorded calls and displays, and the browser's own state and history.
 * Table-driven tests share one host and one journal between rows, so what a row leaves behind has
 * to be taken or cleared before the next row is judged.
 */
#include "tests/wrapperlib/Midi/Controllers/ControllerTreeTestSupport.h"

#include "basictools/stlutils/CException.h"

#include <deque>
#include <memory>
#include <stdexcept>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::PresetDataId;
using History = std::deque<std::int64_t>;

// Member order matters here: members are destroyed in reverse, so the browser, which was built on
// the host, goes while the host is still alive.
class MidiControllerBrowserTest : public ControllerTreeTest
{
protected:
    void SetUp() override
    {
        ControllerTreeTest::SetUp();
        browser = std::make_unique<TestBrowser>("browser", host);
        browser->OnChildrenLoaded();
        // Subscribed after loading, so a state signal sent while the browser loads would not show
        // up in a test's expected list.
        journal.Int(*browser, "StateChanged");
    }

    FakeTreeHost host;
    std::unique_ptr<TestBrowser> browser;
    SignalJournal journal;
};

// Registration is last-one-wins, and a browser clears the host's root on destruction just when it
// is still that root. Destroying the first one while the second is registered must leave the
// second in place, otherwise replacing a browser would leave the manager without a root.
TEST_F(MidiControllerBrowserTest, TheLastBrowserConstructedIsTheManagersRootUntilItGoes)
{
    EXPECT_EQ(host.GetMidiControllerBrowser(), browser.get());
    auto second = std::make_unique<TestBrowser>("second", host);
    EXPECT_EQ(host.GetMidiControllerBrowser(), second.get());
    browser.reset();
    EXPECT_EQ(host.GetMidiControllerBrowser(), second.get());
    second.reset();
    EXPECT_EQ(host.GetMidiControllerBrowser(), nullptr);
}

// A screen looks up the browser through its host while it is being constructed, so the order is
// browser first, screens after. With no root the constructor throws instead of producing a screen
// whose browser reference leads nowhere.
TEST_F(MidiControllerBrowserTest, AScreenNeedsTheBrowserRoot)
{
    FakeTreeHost empty;
    std::vector<std::string> renders;
    try
    {
        RenderingScreen screen("screen", empty, renders);
        FAIL() << "a screen was built without a browser root";
    }
    catch (const Corvell::CException& e)
    {
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this is a prefix check; whatever follows the prefix in the message is left open.
        EXPECT_EQ(std::string(e.what()).rfind("[SYXML] Controller browser not initialized ", 0), 0u) << e.what();
    }
    RenderingScreen screen("screen", host, renders);
    EXPECT_EQ(&screen.GetBrowser(), browser.get());
}

// Change goes through the slot and records history. Restore sets the state directly and leaves the
// history as it was, which is how a case reaches a state away from home with nothing to undo.
enum class Op
{
    Change,
    Undo,
    Restore
};

// The state has a default because an Undo step has no use for it.
struct HistoryStep
{
    Op op;
    int state = 0;
};

// The history is listed oldest first, with the newest entry at the back. The last undo result
// defaults to true to match the starting value in the loop, so cases without an Undo step need not
// mention it.
struct HistoryCase
{
    const char* label;
    std::vector<HistoryStep> steps;
    int state;
    History history;
    std::vector<std::string> signals;
    std::vector<std::string> managerCalls;
    bool lastUndoResult = true;
};

TEST_F(MidiControllerBrowserTest, StateHistory)
{
    using enum Op;
    // In the first row, changing to 2 stores 0 and changing to 3 stores 2, giving { 0, 2 }; undo
    // then takes 2 off the back, leaving state 2 and { 0 }. State 0 is home: entering it empties
    // the history, and an undo there goes to the manager. The range here ends at 5, so 6 and -1
    // are dropped without a signal.
    const HistoryCase cases[] = {
        { "changes are kept and undone in reverse", { { Change, 2 }, { Change, 3 }, { Undo } }, 2, { 0 },
          { "StateChanged(2)", "StateChanged(3)", "StateChanged(2)" }, {} },
        { "undoing back to home", { { Change, 2 }, { Change, 3 }, { Undo }, { Undo } }, 0, {},
          { "StateChanged(2)", "StateChanged(3)", "StateChanged(2)", "StateChanged(0)" }, {} },
        { "a change to the current state changes nothing", { { Change, 2 }, { Change, 2 } }, 2, { 0 },
          { "StateChanged(2)" }, {} },
        { "returning home empties the history, so undo asks the manager",
          { { Change, 2 }, { Change, 3 }, { Change, 0 }, { Undo } }, 0, {},
          { "StateChanged(2)", "StateChanged(3)", "StateChanged(0)" }, { "SendSoftConnect(0)" } },
        { "undo elsewhere with an empty history does nothing", { { Restore, 3 }, { Undo } }, 3, {},
          { "StateChanged(3)" }, {}, false },
        { "states outside the browser's range are refused", { { Change, 6 }, { Change, -1 } }, 0, {}, {}, {} },
    };
    for (const HistoryCase& c : cases)
    {
        // The new browser is built before the assignment destroys the old one, so the old one is
        // no longer the host's root when it goes. The journal has to subscribe again because
        // signals belong to the browser object, and the host's calls are cleared last so that each
        // row starts from an empty list.
        browser = std::make_unique<TestBrowser>("browser", host);
        journal.Int(*browser, "StateChanged");
        host.mCalls.clear();

        bool undone = true;
        for (const HistoryStep& step : c.steps)
        {
            switch (step.op)
            {
            case Change: CallSlot<void(int)>(*browser, "ChangeState", step.state); break;
            case Undo: undone = browser->UndoState(); break;
            case Restore: browser->SetState(step.state, true); break;
            }
        }
        EXPECT_EQ(browser->GetState(), c.state) << c.label;
        EXPECT_EQ(browser->GetStateHistory(), c.history) << c.label;
        EXPECT_EQ(journal.Take(), c.signals) << c.label;
        EXPECT_EQ(host.mCalls, c.managerCalls) << c.label;
        EXPECT_EQ(undone, c.lastUndoResult) << c.label;
    }
}

// The other outcome of an undo at home. With the loaded preset on show the manager is asked for a
// soft connect, as in the table above; when a different preset is being browsed, the undo
// refreshes the display instead and still counts as handled.
TEST_F(MidiControllerBrowserTest, UndoAtHomeWhileBrowsingAnotherPresetShowsTheLoadedOne)
{
    host.mBrowsedDifferent = true;
    EXPECT_TRUE(browser->UndoState());
    EXPECT_EQ(host.mCalls, (std::vector<std::string> { "RefreshPresetDisplay(0)" }));
}

// The states cycle through 1 to 5, so two neighbours are never equal and none is home; each change
// therefore adds an entry and nothing but the limit keeps the history short. The last change (i =
// 199) enters 5 and the one before it (i = 198) entered 4, so 4 must be at the back.
TEST_F(MidiControllerBrowserTest, TheHistoryKeepsTheLatestStatesOnly)
{
    for (int i = 0; i < 200; ++i)
        CallSlot<void(int)>(*browser, "ChangeState", 1 + i % 5);
    ASSERT_EQ(browser->GetStateHistory().size(), MidiControllerBrowser::kMaxStateHistory);
    // The newest entry is the state before the last change.
    EXPECT_EQ(browser->GetStateHistory().back(), 1 + 198 % 5);
}

// A state of -1 stands for no state entered yet. Leaving it must not store it, or a later undo
// would try to return to a state outside the range. With the history empty and the browser away
// from home, the undo reports false.
TEST_F(MidiControllerBrowserTest, AStateNeverEnteredIsNoPlaceToGoBackTo)
{
    browser->mState = -1;
    CallSlot<void(int)>(*browser, "ChangeState", 2);
    EXPECT_TRUE(browser->GetStateHistory().empty());
    EXPECT_FALSE(browser->UndoState());
}

// Requests made during a change are queued until the running change is finished. Entering 2 queues
// 4, and announcing 4 queues 5, so the signals come out as 2, 4, 5 and the history as 0, 2, 4.
// Running them nested would let a later state be recorded before the earlier one was complete.
TEST_F(MidiControllerBrowserTest, AChangeRequestedInsideAChangeRunsAfterIt)
{
    // From the browser's own hook.
    browser->mOnEntered = [this](int state) {
        if (state == 2)
            CallSlot<void(int)>(*browser, "ChangeState", 4);
    };
    // From a screen that follows the state while the change is announced.
    RegistryEntry entry;
    ASSERT_TRUE(browser->GetSignal("StateChanged", entry));
    // The registry hands the signal out as a type-erased pointer. The cast must name the exact
    // signal type, since a different signature makes it throw.
    auto* stateChanged = boost::any_cast<boost::signals2::signal<void(int)>*>(entry.value);
    stateChanged->connect([this](int state) {
        if (state == 4)
            browser->RequestState(5);
    });

    CallSlot<void(int)>(*browser, "ChangeState", 2);
    EXPECT_EQ(browser->GetState(), 5);
    EXPECT_EQ(journal.Take(), (std::vector<std::string> { "StateChanged(2)", "StateChanged(4)", "StateChanged(5)" }));
    EXPECT_EQ(browser->GetStateHistory(), (History { 0, 2, 4 }));
}

// Each entry asks for the other of states 1 and 2, so a request is never dropped for naming the
// current state. Without the limit, this one call would never return.
TEST_F(MidiControllerBrowserTest, HooksThatKeepAskingForChangesAreCutOff)
{
    browser->mOnEntered = [this](int state) { browser->RequestState(state == 1 ? 2 : 1); };
    CallSlot<void(int)>(*browser, "ChangeState", 1);
    // The first change and the bounded chain after it; then the requests are dropped.
    EXPECT_EQ(journal.Take().size(), 1u + MidiControllerBrowser::kMaxQueuedStateChanges);
}

// A component's text travels up through its parents to the browser, which hands it to the host's
// display parameter. The inner component sits below the screen, so its bytes have the longer way
// to go.
TEST_F(MidiControllerBrowserTest, TheTreesBytesReachTheHardwareDisplay)
{
    std::vector<std::string> renders;
    auto& screen = static_cast<RenderingScreen&>(browser->AddChild(std::make_unique<RenderingScreen>("screen", host, renders)));
    auto& inner = static_cast<RenderingComponent&>(screen.AddChild(std::make_unique<RenderingComponent>("inner", renders)));
    screen.OnChildrenLoaded();
    inner.OnChildrenLoaded();
    screen.SetText("Grand");
    inner.SetText(std::string("\x10\x7f", 2));

    struct Case
    {
        const char* label;
        std::optional<std::size_t> capacity;
        std::vector<std::vector<std::uint8_t>> displays;
    };
    // The capacity applies to each value separately: with 3, the five letters of "Grand" are cut
    // to "Gra", while the two bytes of the inner component fit and pass whole.
    const Case cases[] = {
        { "every render is one value", 1024, { { 'G', 'r', 'a', 'n', 'd' }, { 0x10, 0x7F } } },
        { "cut to the parameter's size", 3, { { 'G', 'r', 'a' }, { 0x10, 0x7F } } },
        { "no parameter, nothing sent", std::nullopt, {} },
    };
    for (const Case& c : cases)
    {
        host.mDisplayCapacity = c.capacity;
        host.mDisplays.clear();
        // Displaying a component starts its refresh period, and a request within that period is
        // held back. Stopping both timers lets the next row render at once instead of leaving its
        // displays empty.
        screen.stopTimer(SysexComponent::kRefreshTimerId);
        inner.stopTimer(SysexComponent::kRefreshTimerId);
        browser->Display(true);
        EXPECT_EQ(host.mDisplays, c.displays) << c.label;
    }
}

// A soft connect is taken by the browser itself, which displays its tree again and skips the
// hidden child. A button event that no component claims is reported as not taken.
TEST_F(MidiControllerBrowserTest, ASoftConnectRedisplaysEveryShownComponent)
{
    std::vector<std::string> renders;
    for (const char* name : { "shown", "hidden", "last" })
        browser->AddChild(std::make_unique<RenderingScreen>(name, host, renders)).OnChildrenLoaded();
    browser->GetChildren()[1]->SetVisible(false);
    renders.clear();

    EXPECT_TRUE(browser->DispatchEvent(HWControllerEvent::OfKind(HWControllerEvent::kSoftConnect)));
    EXPECT_EQ(renders, (std::vector<std::string> { "shown", "last" }));
    EXPECT_FALSE(browser->DispatchEvent(HWControllerEvent::Button(1, true)));
}

/** A screen that follows the browser's state signal and, as it goes, reads the browser. */
class FollowingScreen : public RenderingScreen
{
public:
    // The base class is constructed first and has already found the browser, so the initializer
    // list can subscribe to it through GetBrowser().
    FollowingScreen(IControllerTreeHost& host, std::vector<std::string>& renders, std::vector<std::string>& farewells)
        : RenderingScreen("follower", host, renders), mFarewells(farewells),
          mConnection(GetBrowser().BrowserStateUpdated().connect([] {}))
    {
    }
    // The destructor body runs before the members go, so the connection still counts as one slot
    // here. Reading the signal and the history is valid just as long as the browser still has
    // both.
    ~FollowingScreen() override
    {
        mFarewells.push_back("slots " + std::to_string(GetBrowser().BrowserStateUpdated().num_slots()) + ", history "
                             + std::to_string(GetBrowser().GetStateHistory().size()));
    }

    std::vector<std::string>& mFarewells;
    boost::signals2::scoped_connection mConnection;
};

// Destroying the browser must remove its children before its own signals and history. The change
// from 0 to 3 stores one entry, so the farewell reports one slot and one history entry.
TEST_F(MidiControllerBrowserTest, ScreensGoWhileTheBrowserTheyFollowIsWhole)
{
    std::vector<std::string> renders;
    std::vector<std::string> farewells;
    browser->AddChild(std::make_unique<FollowingScreen>(host, renders, farewells));
    CallSlot<void(int)>(*browser, "ChangeState", 3);
    browser.reset();
    EXPECT_EQ(farewells, (std::vector<std::string> { "slots 1, history 1" }));
    EXPECT_EQ(host.GetMidiControllerBrowser(), nullptr);
}

PresetDataId Record(std::int32_t mode, std::uint32_t instrument, std::uint32_t part1, std::uint32_t part2, bool liked)
{
    PresetDataId record;
    record.mMode = mode;
    record.mInstrumentKey = instrument;
    record.mInstrumentKeyPart1 = part1;
    record.mInstrumentKeyPart2 = part2;
    record.mIsFavorite = liked;
    return record;
}

TEST_F(MidiControllerBrowserTest, ThePresetBrowserStateBecomesSignals)
{
    struct Case
    {
        const char* label;
        PresetDataId record;
        bool browsedDifferent;
        std::int32_t partInsertion;
        bool secondPart;
        float mapTab;
        std::vector<std::string> signals;
        int controlledSlot;
    };
    // A preset counts as multi when its mode is 1 and both part keys are non-zero, so parts 4 and
    // 0 give PresetMultiChanged(0). Slot controls need a multi preset and no other preset being
    // browsed. The map tab picks the controlled slot: 0.0 gives 0, 0.5 gives 1 and 1.0 gives 2.
    // The button text is sent when a part insertion is under way.
    const Case cases[] = {
        { "a liked single preset", Record(0, 3, 0, 0, true), false, 0, false, 0.0f,
          { "LikeChanged(1)", "ShowSlotControls(0)", "IsCurrentPresetHighlighted(0)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(0)" },
          0 },
        { "a two-part preset shown as loaded", Record(1, 60, 4, 5, false), false, 0, false, 0.5f,
          { "LikeChanged(0)", "ShowSlotControls(1)", "IsCurrentPresetHighlighted(0)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(1)" },
          1 },
        { "a two-part preset while another one is browsed", Record(1, 1, 4, 5, false), true, 0, false, 1.0f,
          { "LikeChanged(0)", "ShowSlotControls(0)", "IsCurrentPresetHighlighted(1)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(1)" },
          2 },
        { "a multi preset missing a part", Record(1, 1, 4, 0, false), false, 0, false, 0.0f,
          { "LikeChanged(0)", "ShowSlotControls(0)", "IsCurrentPresetHighlighted(0)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(0)" },
          0 },
        { "a part being added without a second part", Record(0, 3, 0, 0, false), false, 2, false, 0.0f,
          { "LikeChanged(0)", "ShowSlotControls(0)", "IsCurrentPresetHighlighted(0)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(0)", "SetTextAddPartButton(ADD P2)" },
          0 },
        { "a part being replaced", Record(1, 1, 4, 5, false), false, 2, true, 0.0f,
          { "LikeChanged(0)", "ShowSlotControls(1)", "IsCurrentPresetHighlighted(0)", "LoadedPresetName(Grand)",
            "PresetMultiChanged(1)", "SetTextAddPartButton(PART 2)" },
          0 },
    };
    for (const char* signal : { "LikeChanged", "ShowSlotControls", "IsCurrentPresetHighlighted", "PresetMultiChanged" })
        journal.Int(*browser, signal);
    for (const char* signal : { "LoadedPresetName", "SetTextAddPartButton" })
        journal.Text(*browser, signal);
    int updates = 0;
    browser->BrowserStateUpdated().connect([&updates] { ++updates; });

    for (const Case& c : cases)
    {
        host.mBrowsedDifferent = c.browsedDifferent;
        host.mPartInsertionTarget = c.partInsertion;
        host.mSecondPart = c.secondPart;
        host.mMapControllerTab = c.mapTab;
        // The browser appends to this list, so it is emptied for each row to show that one update
        // selects exactly one slot.
        browser->mControlledSlots.clear();
        updates = 0;
        browser->OnPresetBrowserState(c.record);
        EXPECT_EQ(journal.Take(), c.signals) << c.label;
        EXPECT_EQ(updates, 1) << c.label;
        EXPECT_EQ(browser->mControlledSlots, (std::vector<int> { c.controlledSlot })) << c.label;
    }
}

TEST_F(MidiControllerBrowserTest, SlotsReachTheManager)
{
    struct Case
    {
        const char* label;
        std::function<void(Slots&)> call;
        bool browsedDifferent;
        bool snapshotLiked;
        std::vector<std::string> calls;
    };
    const auto none = [](const char* slot) { return [slot](Slots& s) { CallSlot<void()>(s, slot); }; };
    const auto with = [](const char* slot, int value) { return [slot, value](Slots& s) { CallSlot<void(int)>(s, slot, value); }; };
    // Integer arguments act as flags where the manager expects one, so a liked filter of 3 arrives
    // as 1. The like slot has two targets: a browsed entry is toggled in the list, while the
    // loaded preset is set to the opposite of its present liked state.
    const Case cases[] = {
        { "next", none("SelectNextPreset"), false, false, { "BrowsePresetStep(1,1)" } },
        { "previous", none("SelectPreviousPreset"), false, false, { "BrowsePresetStep(-1,1)" } },
        { "types", none("OpenTypesFilter"), false, false, { "SetFilterCategory(0)" } },
        { "genres", none("OpenGenresFilter"), false, false, { "SetFilterCategory(1)" } },
        { "banks", none("OpenBanksFilter"), false, false, { "SetFilterCategory(2)" } },
        { "instruments", none("OpenInstrumentsFilter"), false, false, { "SetFilterCategory(3)" } },
        { "liked filter on", with("SetLikedFilter", 3), false, false, { "SetLikedOnlyFilter(1)" } },
        { "liked filter off", with("SetLikedFilter", 0), false, false, { "SetLikedOnlyFilter(0)" } },
        { "like the browsed entry", none("LikeHighlightedPreset"), true, false, { "ToggleHighlightedLike(1)" } },
        { "unlike the loaded preset", none("LikeHighlightedPreset"), false, true, { "SetLoadedPresetFavorite(0)" } },
        { "like the loaded preset", none("LikeHighlightedPreset"), false, false, { "SetLoadedPresetFavorite(1)" } },
        { "controlled slot", with("SetControlledSlot", 2), false, false, { "GetBrowserHardwareMode(2)" } },
        { "hot-swapped slot", with("SetHotswappedSlot", 1), false, false, { "SelectControlledSlot(1)" } },
        { "remove a part", with("RemoveInstrumentFromSlot", 2), false, false, { "RemoveSlotOnCurrentPreset(2)" } },
        { "validate", none("ValidateHighlightedPreset"), false, false, { "ValidatePreset(0)" } },
    };
    for (const Case& c : cases)
    {
        host.mCalls.clear();
        host.mBrowsedDifferent = c.browsedDifferent;
        host.mSnapshotLiked = c.snapshotLiked;
        c.call(*browser);
        EXPECT_EQ(host.mCalls, c.calls) << c.label;
    }
    // The list is not cleared between rows, so a single 2 shows that the controlled-slot row alone
    // wrote to it and that hot-swapping slot 1 did not.
    EXPECT_EQ(browser->mControlledSlots, (std::vector<int> { 2 }));
}

// These slots check for the preset browser before doing anything else. The two checks at the end
// prove that order: after three failures no call has reached the manager and no controlled slot
// has been stored.
TEST_F(MidiControllerBrowserTest, SlotsThatNeedThePresetBrowserFailWithoutIt)
{
    host.mHasPresetBrowser = false;
    const std::function<void()> calls[] = {
        [this] { CallSlot<void(int)>(*browser, "SetLikedFilter", 1); },
        [this] { CallSlot<void()>(*browser, "LikeHighlightedPreset"); },
        [this] { CallSlot<void(int)>(*browser, "SetControlledSlot", 1); },
    };
    for (const auto& call : calls)
    {
        try
        {
            call();
            ADD_FAILURE() << "no failure";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_STREQ(e.what(), "The preset Browser Controller hasn't been created yet");
        }
    }
    EXPECT_TRUE(host.mCalls.empty());
    EXPECT_TRUE(browser->mControlledSlots.empty());
}

} // namespace
} // namespace KeystrandTest
