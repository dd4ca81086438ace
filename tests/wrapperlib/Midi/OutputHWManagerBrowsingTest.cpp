// The hardware controller manager while browsing: the essential device's states, the screen
// and part buttons, their LEDs and the controlled part.

#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"

using namespace OutputHWTest;

namespace
{

// Browsing, parts and LEDs

/** An essential state machine that notes the states it is asked for and the buttons. */
class RecordingStates : public WL::IMXE3BrowserStates
{
public:
    State GetStateId() const override { return mState; }
    // Notes the request before it checks for a change. Asking for the current state again
    // therefore still adds to mEntered, although the call returns false.
    bool Enter(State state) override
    {
        mEntered.push_back(static_cast<int32_t>(state));
        if (state == mState)
            return false;
        mState = state;
        return true;
    }
    bool IsEditingParts() const override { return mEditing; }
    // Packs index and direction into one number: button 1 pressed gives 11, button 1 released
    // gives 10, button 3 pressed gives 31.
    void OnButton(int32_t index, bool pressed) override { mButtons.push_back(index * 10 + (pressed ? 1 : 0)); }
    bool OnBrowse(int32_t, float) override { return false; }
    bool OnValidate(bool) override { return false; }
    void RefreshButtons() override {}

    State mState = State::BrowsingPresets;
    bool mEditing = false;
    std::vector<int32_t> mEntered;
    std::vector<int32_t> mButtons;
};

// Connects the manager to the recording state machine for each test, so that a test can check both
// sides of an action: the frames sent to the device and the states asked for. States are compared
// as the numbers of their enum.
class HardwareBrowsingTest : public OutputHWManagerTest
{
protected:
    void SetUp() override
    {
        OutputHWManagerTest::SetUp();
        Manager().SetEssentialStates(&mStates);
    }
    void TearDown() override
    {
        // Detached before the base class releases the controller, so the manager holds no pointer
        // to mStates while it is taken down.
        Manager().SetEssentialStates(nullptr);
        OutputHWManagerTest::TearDown();
    }
    // Takes a normalized value, not an item index: on the three-way controlled-part tab 0.0 is
    // both parts, 0.5 is part 1 and 1.0 is part 2.
    void SetReserved(const char* name, float value) { KeystrandTest::SetAsShell(*mController, IdOf(name), value); }
    // Returns the fake browser's own list by reference, so tests can also clear it between steps.
    std::vector<std::string>& BrowserCalls() { return mPresets.mRecordingBrowser.calls; }
    // Part 1 is filled in both forms. An incomplete preset differs only in the key 0 of part 2,
    // which stands for a part without an instrument, while the mode stays multi.
    void SetTwoPartPreset(bool complete)
    {
        JL::PresetState state = MakeState("Split", 0, false, "Piano", "", JL::eMode_Multi);
        state.mPreset.mId.mInstrumentKeyPart1 = 82;
        state.mPreset.mId.mInstrumentKeyPart2 = complete ? 82 : 0;
        mPresets.SetCurrentPresetStateForTest(state);
    }

    RecordingStates mStates;
};

struct ScreenLedCase
{
    const char* mName;
    int32_t mLed;
    int32_t mState;
    std::vector<std::string> mFrames; ///< empty: refused
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ScreenLedCase& test, std::ostream* out)
{
    *out << test.mName;
}

class ScreenButtonLedTest : public HardwareBrowsingTest, public ::testing::WithParamInterface<ScreenLedCase>
{
};

// Checks the frame and, separately, two parameters that must not change. An index past the four
// LEDs could write to another parameter without sending a frame, and the frame comparison alone
// would miss that.
TEST_P(ScreenButtonLedTest, OnlyTheFourButtonLedsInTheirFourStates)
{
    const ScreenLedCase& test = GetParam();
    Connect("Marvox Essential mk3");
    const float saveBefore = KeystrandTest::FloatValueOf(*mController, IdOf("HardwareSaveLEDControl"));
    const float streamerBefore = KeystrandTest::FloatValueOf(*mController, IdOf("UrlAudioStreamerPlay"));
    Manager().SetHardwareScreenButtonLEDState(test.mLed, test.mState);
    EXPECT_EQ(NewFrames(), test.mFrames);
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, IdOf("HardwareSaveLEDControl")), saveBefore)
        << "the Save LED is never reached";
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, IdOf("UrlAudioStreamerPlay")), streamerBefore);
}

// The item id is 0x20 plus the LED index, and the value is the state divided by the four list
// items. State 1 gives 1/4 * 128 = 32 (0x20) and the top state 3 gives 96 (0x60), so this list
// never reaches 127. Indexes and states outside 0 to 3 send nothing.
INSTANTIATE_TEST_SUITE_P(
    Leds, ScreenButtonLedTest,
    ::testing::Values(ScreenLedCase { "FirstLit", 0, 1, { LedFrame(0x20, 1, 4) } },
                      ScreenLedCase { "LastInItsTopState", 3, 3, { LedFrame(0x23, 3, 4) } },
                      ScreenLedCase { "Off", 2, 0, { LedFrame(0x22, 0, 4) } },
                      ScreenLedCase { "IndexOfTheStreamerParameter", 4, 1, {} },
                      ScreenLedCase { "IndexOfTheSaveLed", 5, 1, {} },
                      ScreenLedCase { "NegativeIndex", -1, 1, {} },
                      ScreenLedCase { "StatePastTheList", 0, 4, {} },
                      ScreenLedCase { "NegativeState", 0, -1, {} }),
    [](const auto& info) { return std::string(info.param.mName); });

// One event has two effects: the LED changes and the button is passed to the state machine.
// Pressed is 2/4 * 128 = 64 (0x40) on the wire, released is 32 (0x20).
TEST_F(HardwareBrowsingTest, ScreenButtonsGoToTheStatesAndShowPressed)
{
    Connect("Marvox Essential mk3");
    struct Case
    {
        int32_t mLed;
        bool mPressed;
        std::vector<std::string> mFrames;
    };
    // The button items start lit (state 1): pressed shows 2, released 1.
    const Case cases[] = { { 1, true, { LedFrame(0x21, 2, 4) } },
                           { 1, false, { LedFrame(0x21, 1, 4) } },
                           { 3, true, { LedFrame(0x23, 2, 4) } },
                           { 5, true, {} },
                           { 8, true, {} },
                           { -1, false, {} } };
    for (const Case& test : cases)
    {
        Manager().SetLedStateEvent(test.mLed, test.mPressed);
        EXPECT_EQ(NewFrames(), test.mFrames) << "button " << test.mLed << " pressed " << test.mPressed;
    }
    // The record covers the whole loop, so it also proves that indexes 5, 8 and -1 were dropped
    // before the state machine and not just left without a frame.
    EXPECT_EQ(mStates.mButtons, (std::vector<int32_t> { 11, 10, 31 })) << "only screen buttons reach the states";
}

// The inputs that decide the part LED, with the expected state last. mControlledTab is normalized;
// mInsertion is the part being filled, 0 for none.
struct PartLedCase
{
    const char* mName;
    bool mTwoParts;
    float mControlledTab;
    bool mEditing;
    int32_t mInsertion;
    int32_t mState;
};

void PrintTo(const PartLedCase& test, std::ostream* out)
{
    *out << test.mName;
}

class PartLedTest : public HardwareBrowsingTest, public ::testing::WithParamInterface<PartLedCase>
{
};

// Sets up all the inputs first and asks for the LED once, then checks both the frame and the state
// the manager remembers.
TEST_P(PartLedTest, PartButtonShowsPresetControlledPartAndEditing)
{
    const PartLedCase& test = GetParam();
    Connect("Marvox Essential mk3");
    SetTwoPartPreset(test.mTwoParts);
    SetReserved("MapControllerTab", test.mControlledTab);
    mStates.mEditing = test.mEditing;
    Manager().OnPartInsertion(test.mInsertion);
    // Drops what the setup sent, part insertion included, so that the next read holds the frame of
    // UpdatePartLEDState alone.
    NewFrames();
    Manager().UpdatePartLEDState();
    EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x24, test.mState, 7) });
    EXPECT_EQ(Manager().GetPartLedState(), test.mState);
}

// The cases fix an order of precedence. An insertion wins over editing (states 5 and 6 have
// mEditing set), editing gives 4, and a preset without a second part gives 0 even with the tab on
// part 1. Otherwise the state is one more than the controlled part: 0.4 * 3 = 1.2 is part 1, state
// 2. The list has seven items, so state 6 is sent as 6/7 * 128 = 109 (0x6D).
INSTANTIATE_TEST_SUITE_P(Parts, PartLedTest,
                         ::testing::Values(PartLedCase { "SinglePart", false, 0.5f, false, 0, 0 },
                                           PartLedCase { "BothParts", true, 0.0f, false, 0, 1 },
                                           PartLedCase { "PartOneControlled", true, 0.4f, false, 0, 2 },
                                           PartLedCase { "PartTwoControlled", true, 1.0f, false, 0, 3 },
                                           PartLedCase { "EditingParts", true, 0.0f, true, 0, 4 },
                                           PartLedCase { "AddingPartOne", false, 0.0f, true, 1, 5 },
                                           PartLedCase { "ReplacingPartTwo", true, 0.0f, true, 2, 6 }),
                         [](const auto& info) { return std::string(info.param.mName); });

// A user preset lights the LED only when the manager's own mark and the preset manager's modified
// flag are both set. A factory preset stays dark even when modified, except in sound design mode,
// where it is lit without a change.
TEST_F(HardwareBrowsingTest, SaveLedFollowsModifiedAndWhetherTheSaveGoesInPlace)
{
    Connect("Marvox mk3");
    struct Case
    {
        const char* mName;
        bool mFactory;
        bool mSoundDesign;
        // The manager's own flag, kept apart from mModified, which is the preset manager's answer.
        // UserUnmarked and UserNotModified each clear one of the two.
        int32_t mManagerMark;
        bool mModified;
        bool mPressed;
        int32_t mState;
    };
    const Case cases[] = {
        { "UserModified", false, false, 1, true, false, 1 },
        { "UserModifiedPressed", false, false, 1, true, true, 2 },
        { "UserUnmarked", false, false, 0, true, false, 0 },
        { "UserNotModified", false, false, 1, false, false, 0 },
        { "FactoryModified", true, false, 1, true, false, 0 },
        { "FactoryInSoundDesign", true, true, 1, false, false, 1 },
    };
    for (const Case& test : cases)
    {
        JL::PresetState state = MakeState("Felt", 0, false, "Piano", "");
        state.mPreset.mId.mIsFactory = test.mFactory;
        mPresets.SetCurrentPresetStateForTest(state);
        mPresets.mSoundDesign = test.mSoundDesign;
        mPresets.mModified = test.mModified;
        Manager().SetPresetModifiedFlag(test.mManagerMark);
        Manager().UpdateSaveLEDState(test.mPressed);
        // The divisor is 2 here, unlike the button LEDs, so state 2 is the full value 1.0. That
        // would be 128, which LedFrame caps at 127 (0x7F) to stay a 7-bit data byte; state 1 is 64
        // (0x40).
        EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x25, test.mState, 2) }) << test.mName;
    }
    // Connect also moves the frame mark forward, so the check below does not see the frames sent
    // by selecting the second device.
    Connect("Marvox Essential mk3");
    Manager().UpdateSaveLEDState(true);
    EXPECT_TRUE(NewFrames().empty()) << "the Save LED belongs to one device";
}

// The first edit after a load lights the Save LED; a load or a save puts the preset's mark back.
TEST_F(HardwareBrowsingTest, AnEditLightsTheSaveLedUntilTheNextLoad)
{
    Connect("Marvox mk3");
    mPresets.SetCurrentPresetStateForTest(MakeState("Felt", 0, false, "Piano", ""));
    // Starts from a cleared mark, as the LED frame is expected only from the edit that sets it.
    Manager().SetPresetModifiedFlag(0);
    mPresets.mModified = true;
    mController->NotifyPresetParamModified(IdOf("Cutoff"), 0, 0);
    EXPECT_TRUE(mPresets.mParamModified);
    EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x25, 1, 2) });
    EXPECT_TRUE(Manager().IsPresetModified());
    // The same edit again: the mark is already set, so no second frame goes out.
    mController->NotifyPresetParamModified(IdOf("Cutoff"), 0, 0);
    EXPECT_TRUE(NewFrames().empty()) << "later edits leave the LED as it is";

    // The unary plus turns each lambda without captures into a plain function pointer. Without it
    // the two lambdas would have different types and could not share one braced list.
    for (const auto& reset : { +[](WL::BaseController& c) { c.OnPresetLoaded(); },
                               +[](WL::BaseController& c) { c.OnPresetListChanged(); } })
    {
        mPresets.mModified = false;
        // Sets the mark again while the preset manager already reports no change, so each reset
        // has to clear the mark itself and send the dark LED.
        Manager().SetPresetModifiedFlag(1);
        reset(*mController);
        EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x25, 0, 2) });
        EXPECT_FALSE(Manager().IsPresetModified());
    }
}

// Four LEDs are checked in a fixed order: octave minus, octave plus, transpose minus, transpose
// plus. The state adds 2 when the setting lies on that LED's side of zero and 1 when part 2 is the
// shortcut part. Part 2 below zero thus shows 3 on the minus LED and 1 on the plus LED.
TEST_F(HardwareBrowsingTest, ShortcutColoursShowTheSideOfZeroAndThePart)
{
    Connect("Marvox mk3");
    struct Case
    {
        const char* mName;
        int32_t mPart;
        float mOctave;    ///< of the part's octave list
        float mTranspose; ///< of the part's transpose list
        std::vector<std::string> mFrames;
    };
    // Part 1: octave items -2..2, transpose items without "0"; part 2: octave -1..1, transpose
    // -1..+1. The plus transpose LED has no items: written off, never divided by 0.
    const Case cases[] = {
        { "PartOneBelowZero", 0, 0.0f, 0.0f,
          { LedFrame(0x26, 2, 4), LedFrame(0x27, 0, 4), LedFrame(0x28, 0, 4), LedFrame(0x29, 0, 1) } },
        { "PartOneAtZero", 0, 0.5f, 1.0f,
          { LedFrame(0x26, 0, 4), LedFrame(0x27, 0, 4), LedFrame(0x28, 0, 4), LedFrame(0x29, 0, 1) } },
        { "PartOneAbove", 0, 1.0f, 1.0f,
          { LedFrame(0x26, 0, 4), LedFrame(0x27, 2, 4), LedFrame(0x28, 0, 4), LedFrame(0x29, 0, 1) } },
        { "PartTwoBelow", 1, 0.0f, 0.0f,
          { LedFrame(0x26, 3, 4), LedFrame(0x27, 1, 4), LedFrame(0x28, 3, 4), LedFrame(0x29, 0, 1) } },
        { "PartTwoAbove", 1, 1.0f, 1.0f,
          { LedFrame(0x26, 1, 4), LedFrame(0x27, 3, 4), LedFrame(0x28, 1, 4), LedFrame(0x29, 0, 1) } },
        { "PartOutOfRange", 2, 0.0f, 0.0f, {} },
    };
    SetReserved("ControlPartShortcuts", 1.0f);
    for (const Case& test : cases)
    {
        Manager().mShortcutPart = test.mPart;
        const bool second = test.mPart == 1;
        SetReserved(second ? "Slot2_TransposeOctave" : "Slot1_TransposeOctave", test.mOctave);
        SetReserved(second ? "Slot2_Transpose" : "Slot1_Transpose", test.mTranspose);
        // Drops anything the parameter writes above may have sent, so that only the explicit
        // update is compared.
        NewFrames();
        Manager().UpdateShortcutLEDColors();
        EXPECT_EQ(NewFrames(), test.mFrames) << test.mName;
    }
    // Goes back to a valid part after the out-of-range case; otherwise the silence below could
    // come from the part and not from the switch.
    Manager().mShortcutPart = 0;
    SetReserved("ControlPartShortcuts", 0.0f);
    NewFrames();
    Manager().UpdateShortcutLEDColors();
    EXPECT_TRUE(NewFrames().empty()) << "only while the part shortcuts are on";
}

// A step only shows the browsed preset. With or without delay the browser records the step and no
// load; a delayed step also starts the timer whose callback loads the preset.
TEST_F(HardwareBrowsingTest, BrowsingStepsShowThePresetAndLoadItLater)
{
    Connect("Plain Keys");
    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    struct Case
    {
        int32_t mDelta;
        bool mDelayed;
        std::string mShown;
    };
    // The type and the empty subtype, the same for every step. Each field is a number byte, its
    // text and a closing zero, which is appended as kZero because a zero inside a literal would
    // end the string.
    const std::string line3 = "\x03Piano" + kZero + "\x04" + kZero;
    const Case cases[] = { { 1, false, "\x01Preset" + kZero + "\x02 Step 1" + kZero + line3 },
                           { -3, true, "\x01Preset" + kZero + "\x02 Step -3" + kZero + line3 },
                           { 0, false, "\x01Preset" + kZero + "\x02 Step 0" + kZero + line3 } };
    for (const Case& test : cases)
    {
        BrowserCalls().clear();
        // Stops the timer of the case before, so that the check below tells whether this step
        // started it.
        Manager().stopTimer(OutputHWManager::kTimerDelayedLoad);
        Manager().BrowsePresetStep(test.mDelta, test.mDelayed);
        EXPECT_EQ(NewPayloads(), std::vector<std::string> { test.mShown }) << test.mDelta;
        EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "step " + std::to_string(test.mDelta) });
        EXPECT_EQ(Manager().isTimerRunning(OutputHWManager::kTimerDelayedLoad), test.mDelayed) << test.mDelta;
    }
    BrowserCalls().clear();
    // Called by hand: the timer does not fire by itself in these tests.
    Manager().timerCallback(OutputHWManager::kTimerDelayedLoad);
    EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "load browsed" });

    BrowserCalls().clear();
    // A change in the browser is shown by a step of 0, which asks for the browsed preset without
    // moving on.
    Manager().OnPresetBrowserChanged();
    EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "step 0" });
    EXPECT_EQ(NewPayloads().size(), 1u);

    // Without a browser a direct call passes the exception to its caller, while the timer callback
    // has to keep it in, because it has no caller that could handle it.
    mPresets.mHasBrowser = false;
    EXPECT_THROW(Manager().BrowsePresetStep(1, true), std::runtime_error);
    EXPECT_NO_THROW(Manager().timerCallback(OutputHWManager::kTimerDelayedLoad)) << "the message loop is never reached";
}

// A part is removed by a load with the part as its target. The recorded text "load 0 1 '' 3"
// reads: async 0, target 1, the path between the quotes, flags 3. Other slot numbers must not
// reach the browser.
TEST_F(HardwareBrowsingTest, PartsAreRemovedOnlyForPartOneAndTwo)
{
    Connect("Marvox Essential mk3");
    struct Case
    {
        int32_t mSlot;
        std::vector<std::string> mCalls;
    };
    const Case cases[] = { { 1, { "load 0 1 '' 3" } }, { 2, { "load 0 2 '' 3" } }, { 0, {} }, { 3, {} }, { -1, {} } };
    for (const Case& test : cases)
    {
        // Made anew for each slot, so the count below belongs to that slot alone: one error when
        // refused, none when accepted.
        KeystrandTest::LogCapture log { "controllers error" };
        BrowserCalls().clear();
        Manager().RemoveSlotOnCurrentPreset(test.mSlot);
        EXPECT_EQ(BrowserCalls(), test.mCalls) << test.mSlot;
        EXPECT_EQ(log.Count("Trying to remove a slot that does not exists : " + std::to_string(test.mSlot)),
                  test.mCalls.empty() ? 1u : 0u);
    }
}

// The title depends on the preset: part 1 holds an instrument and is replaced, part 2 is empty and
// is added. Both 3 and -1 are kept as part 2, and 0 ends the insertion.
TEST_F(HardwareBrowsingTest, PartInsertionTitlesAndStatesWithBoundedParts)
{
    Connect("Marvox Essential mk3");
    SetTwoPartPreset(false); // part 1 holds an instrument, part 2 not
    struct Case
    {
        int32_t mPart;
        int32_t mKept;
        const char* mTitle;
    };
    const Case cases[] = { { 1, 1, "Replacing Part 1" }, { 2, 2, "Adding Part 2" }, { 3, 2, "Adding Part 2" },
                           { -1, 2, "Adding Part 2" }, { 0, 0, "" } };
    for (const Case& test : cases)
    {
        Manager().OnPartInsertion(test.mPart);
        EXPECT_EQ(Manager().GetPartInsertionTarget(), test.mKept) << test.mPart;
        // Ends both refresh periods, as Connect does, before the screens of the next change are
        // read.
        Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
        Manager().stopTimer(OutputHWManager::kTimerLedRefresh);
        NewFrames();
        Manager().OnBrowserStateChanged(MakeState("Other", 0, false, "Piano", ""), false, true);
        const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
        ASSERT_EQ(payloads.size(), 3u) << test.mPart;
        const std::string title = std::string(test.mTitle);
        // The title is the second of three display texts. Its third byte is 42 with a title and 0
        // without one.
        EXPECT_EQ(payloads[1], Bytes({ 1, 1, title.empty() ? 0 : 42, 0, 2 }) + title + kZero) << test.mPart;
    }
    // Five calls give three requests: the out-of-range values 3 and -1 set the target but ask for
    // no state.
    EXPECT_EQ(mStates.mEntered, (std::vector<int32_t> { 3, 3, 0 }))
        << "adding or replacing, twice; the end of the insertion returns to preset browsing";
}

// Categories 0 to 3 are known. The filters are cleared for 4 and -1 as well, before or after the
// warning, and the 0 in "clear 0" shows that the sound banks are kept.
TEST_F(HardwareBrowsingTest, FilterCategoriesClearTheFiltersAndUnknownOnesAreLogged)
{
    Connect("Marvox Essential mk3");
    for (int32_t category : { 0, 1, 2, 3, 4, -1 })
    {
        KeystrandTest::LogCapture log { "controllers warning" };
        BrowserCalls().clear();
        Manager().SetFilterCategory(category);
        EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "clear 0" }) << category;
        EXPECT_EQ(log.Count("Filter category not implemented : " + std::to_string(category)),
                  category < 0 || category > 3 ? 1u : 0u);
    }
    EXPECT_EQ(mPresets.mRecordingBrowser.GetFilterLists().characteristics.focusedType, "Genres");
}

// Walks through one session, so the order matters. LeaveFilterBrowsing returns true when the
// browser took the step back, and false when the step is left to the state machine or the device
// has none.
TEST_F(HardwareBrowsingTest, FilterBrowsingEntersAndLeavesTheEssentialStates)
{
    Connect("Marvox Essential mk3");
    Manager().SetFilterBrowsing(true);
    Manager().SetFilterBrowsing(true);
    EXPECT_EQ(mStates.mEntered, std::vector<int32_t> { 1 }) << "once: the flag did not change";
    EXPECT_TRUE(Manager().LeaveFilterBrowsing()) << "no list open: the browser goes back";
    ASSERT_NE(mPresets.mRecordingBrowser.GetCurrentBrowseNode(), nullptr);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetCurrentBrowseNode()->mName, "Root");
    EXPECT_EQ(mStates.mEntered.back(), 1);
    EXPECT_FALSE(Manager().LeaveFilterBrowsing()) << "at the top of the lists the state machine takes the step";
    EXPECT_EQ(mStates.mEntered.back(), 0);
    // Set directly and not through Enter, so the return to the filter state adds nothing to
    // mEntered.
    mStates.mState = WL::IMXE3BrowserStates::State::BrowsingFilters;
    mPresets.mRecordingBrowser.SetHardwareBrowseFlag(true);
    EXPECT_FALSE(Manager().LeaveFilterBrowsing()) << "browsing from the device: the state machine takes it";
    mPresets.mRecordingBrowser.SetHardwareBrowseFlag(false);
    Manager().SetFilterBrowsing(false);
    EXPECT_EQ(mStates.mEntered.back(), 0);
    EXPECT_FALSE(mPresets.mRecordingBrowser.IsBrowsingFilters());
    // The same manager and state machine with a plain device: the states are still attached but
    // must not be asked for anything.
    Connect("Plain Keys");
    EXPECT_FALSE(Manager().LeaveFilterBrowsing());
    mStates.mEntered.clear();
    Manager().OnBrowserListChanged();
    EXPECT_TRUE(mStates.mEntered.empty()) << "plain devices have no states";
}

TEST_F(HardwareBrowsingTest, EnteringFilterBrowsingLeavesTheBrowserWhereTheEditorLeftIt)
{
    // A restart of the browser's walk from the top would clear the editor's filters, its sound
    // banks included; the generation-3 device's own filter screens choose their list.
    for (const char* device : { "Marvox Essential mk3", "Marvox mk3", "Quillo 3" })
    {
        // Adds the device's name to a failure inside the loop.
        SCOPED_TRACE(device);
        Connect(device);
        BrowserCalls().clear();
        Manager().SetFilterBrowsing(true);
        // The manager's own flag goes on while the browser stays untouched: no filter browsing, no
        // current node and no recorded call.
        EXPECT_TRUE(Manager().IsFilterBrowsing());
        EXPECT_FALSE(mPresets.mRecordingBrowser.IsBrowsingFilters());
        EXPECT_EQ(mPresets.mRecordingBrowser.GetCurrentBrowseNode(), nullptr);
        EXPECT_EQ(BrowserCalls(), std::vector<std::string> {});
        // Clears the flag for the next device; a second request to switch it on would otherwise be
        // no change and test nothing.
        Manager().SetFilterBrowsing(false);
    }
}

// mCurrentEntry is an index into the flat list of the playlist, where song headers and presets are
// mixed; mCalls holds the expected song selections.
struct ListChangeCase
{
    const char* mName;
    bool mPlaylistActive;
    int32_t mCurrentEntry;
    std::vector<std::string> mCalls;
};

class ListChangeTest : public HardwareBrowsingTest, public ::testing::WithParamInterface<ListChangeCase>
{
};

TEST_P(ListChangeTest, NewListSelectsTheSongOfThePlaylistsCurrentEntry)
{
    const ListChangeCase& test = GetParam();
    // A device that picks its filtering mode: the list change shows no preset afterwards.
    Connect("Quillo 3");
    RecordingBrowser& browser = mPresets.mRecordingBrowser;
    browser.mPlaylistActive = test.mPlaylistActive;
    JL::PlaylistEntry first { true, { 0, 10, "Intro", {} }, {} };
    JL::PlaylistEntry second { true, { 1, 11, "Ballad", {} }, {} };
    // Two songs, each a header followed by one preset: headers at 0 and 2, presets at 1 and 3.
    // Entry 3 belongs to the header at 2, so the expected call is "song 1" and not the entry's own
    // index.
    browser.mPlaylists.mEntries = { first, {}, second, {} };
    browser.mPlaylists.SetCurrentIndex(test.mCurrentEntry);
    BrowserCalls().clear();
    Manager().OnBrowserListChanged();
    std::vector<std::string> songs;
    // Keeps only the song selections, so other browser calls made by the list change do not matter
    // here. Searching backwards from position 0 is a test for the prefix.
    for (const std::string& call : BrowserCalls())
        if (call.rfind("song ", 0) == 0)
            songs.push_back(call);
    EXPECT_EQ(songs, test.mCalls);
}

// Entry 9 lies past the four entries and -1 means no current entry; neither selects a song. The
// last case repeats entry 3 without an active playlist, so only that flag can stop the selection.
INSTANTIATE_TEST_SUITE_P(Lists, ListChangeTest,
                         ::testing::Values(ListChangeCase { "EntryOfTheSecondSong", true, 3, { "song 1" } },
                                           ListChangeCase { "SongHeaderItself", true, 0, { "song 0" } },
                                           ListChangeCase { "NoCurrentEntry", true, -1, {} },
                                           ListChangeCase { "EntryPastTheList", true, 9, {} },
                                           ListChangeCase { "NoPlaylist", false, 3, {} }),
                         [](const ::testing::TestParamInfo<ListChangeCase>& info) { return std::string(info.param.mName); });

TEST_F(HardwareBrowsingTest, APlaylistChosenOnTheDeviceIsOnlyLogged)
{
    KeystrandTest::LogCapture log { "controllers warning" };
    Manager().SetActivePlaylist(1);
    EXPECT_EQ(log.Count("TODO: setting active playlist not implemented"), 1u) << log.AllLines();
    EXPECT_TRUE(BrowserCalls().empty());
}

// The valid slots match the three positions of the controlled-part tab, 0 to 2. The values -1 and
// 3 lie just outside on either side, and each must be logged once.
TEST_F(HardwareBrowsingTest, ControlledSlotIndexesAreBounded)
{
    Connect("Marvox Essential mk3");
    for (int32_t slot : { -1, 3, 100 })
    {
        KeystrandTest::LogCapture log { "controllers error" };
        Manager().SelectControlledSlot(slot);
        EXPECT_EQ(log.Count("Trying to control a slot that does not exists : " + std::to_string(slot)), 1u);
    }
}

// The message and the state change go together: both happen when one part of a complete preset is
// controlled, and neither happens otherwise.
TEST_F(HardwareBrowsingTest, ControlledPartIsAnnouncedOnlyForACompleteTwoPartPreset)
{
    Connect("Marvox Essential mk3");
    struct Case
    {
        const char* mName;
        bool mComplete;
        float mTab;
        bool mShown;
    };
    const Case cases[] = { { "PartOneOfTwo", true, 0.5f, true },
                           { "PartTwoOfTwo", true, 1.0f, true },
                           { "BothPartsControlled", true, 0.0f, false },
                           { "SecondPartMissing", false, 0.5f, false } };
    for (const Case& test : cases)
    {
        SetTwoPartPreset(test.mComplete);
        SetReserved("MapControllerTab", test.mTab);
        mStates.mEntered.clear();
        Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
        Manager().stopTimer(OutputHWManager::kTimerLedRefresh);
        NewFrames();
        Manager().OnControlledPartChanged();
        // The tab's three positions from its normalized value: 0.5 * 3 = 1.5 is part 1. The top
        // value 1.0 gives 3 and needs the clamp to become part 2.
        const int part = std::clamp(static_cast<int>(test.mTab * 3.0f), 0, 2);
        // The literal is split before "Controlling" because C is a hex digit: in one piece, \x01C
        // would be read as the single byte 0x1C.
        const std::string message = "\x17\x01" "Controlling P" + std::to_string(part) + kZero + "\x02" "Long press to edit"
                                    + kZero;
        const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
        ASSERT_FALSE(payloads.empty()) << test.mName << ": the preset is shown again";
        // Compares two truth values, so the case fails both when the message is missing and when
        // it appears where it should not.
        EXPECT_EQ(payloads.back() == message, test.mShown) << test.mName;
        EXPECT_EQ(mStates.mEntered, test.mShown ? std::vector<int32_t> { 2 } : std::vector<int32_t> {}) << test.mName;
    }
}

TEST_F(HardwareBrowsingTest, ThePartChosenInTheMappingTabReachesTheDevice)
{
    Connect("Marvox Essential mk3");
    // The mapping manager hears the tab as the controller's initialize sets it up.
    mController->GetParamMappingMgr()->Initialize(&mPresets, kKey);
    SetTwoPartPreset(true);
    mStates.mEntered.clear();
    // Drops the frames of the setup, so the display texts read later come from the tab changes.
    NewFrames();
    // The editor's tab writes through the controller's edit path: from live to part 1.
    for (const float tab : { 0.0f, 0.5f })
        mController->SetParamValueFromAnyThread(WL::ChangeSource::kShell, IdOf("MapControllerTab"), WL::ParamValue(tab));
    // Two writes but one request: controlling both parts asks for no state, and only the move to
    // part 1 asks for state 2.
    EXPECT_EQ(mStates.mEntered, std::vector<int32_t> { 2 });
    const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
    ASSERT_FALSE(payloads.empty());
    EXPECT_EQ(payloads.back(), "\x17\x01" "Controlling P1" + kZero + "\x02" "Long press to edit" + kZero);
    // LED state 2 in a list of seven items, read back as the parameter's normalized value and not
    // as a frame.
    EXPECT_FLOAT_EQ(KeystrandTest::FloatValueOf(*mController, IdOf("HardwarePartLEDControl")), 2.0f / 7.0f);
}

TEST_F(HardwareBrowsingTest, RestoredHostStateIsShownAsTheLoadedPreset)
{
    Connect("Plain Keys");
    // The fixture's restore writes this name into the preset record. The type and subtype stay
    // empty, so the third and fourth fields hold only their number and closing zero.
    mController->mRestoredName = "Restored Grand";
    EXPECT_TRUE(mController->ApplyHostState());
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { "\x01Preset" + kZero + "\x02*Restored Grand" + kZero + "\x03"
                                                        + kZero + "\x04" + kZero });
}

TEST_F(HardwareBrowsingTest, EssentialPresetScreenWhileControllingAPartAndOnReselect)
{
    Connect("Marvox Essential mk3");
    SetTwoPartPreset(true);
    SetReserved("MapControllerTab", 0.4f); // part 1 controlled: LED state 2
    mStates.mState = WL::IMXE3BrowserStates::State::ControllingPart;
    mStates.mEntered.clear();
    // Brings the LED state up to date with the tab before the preset screen is asked for.
    Manager().UpdatePartLEDState();
    Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
    NewFrames();
    // The last two arguments are the same as in the part insertion test. Here the device is
    // controlling a part, so the second field names that part.
    Manager().OnBrowserStateChanged(mPresets.GetCurrentPresetState(), false, true);
    const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
    ASSERT_FALSE(payloads.empty());
    EXPECT_EQ(payloads.front(),
              "\x1C\x01Split" + kZero + "\x02" "Controlling Part 1" + kZero + "\x03\t" + kZero);
    EXPECT_TRUE(mStates.mEntered.empty()) << "no reselect asked";

    // A reselect (the end of a part insertion) returns the device to preset browsing.
    Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
    // Ending an insertion when none is running still asks for state 0, which takes the device out
    // of controlling a part.
    Manager().OnPartInsertion(0);
    EXPECT_EQ(mStates.mEntered, std::vector<int32_t> { 0 });
    EXPECT_EQ(mStates.GetStateId(), WL::IMXE3BrowserStates::State::BrowsingPresets);
}

TEST_F(HardwareBrowsingTest, EssentialPartsScreenRefreshesThePartLed)
{
    Connect("Marvox Essential mk3");
    SetTwoPartPreset(true);
    // Editing alone leads to LED state 4, although the preset has both parts and no insertion is
    // running.
    mStates.mEditing = true;
    Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
    NewFrames();
    Manager().ShowPartsInfo(0, false);
    const std::vector<std::string> others = NewSplitFrames().mOthers;
    // Looks for the frame among the non-display ones, as the screen may send others with it. State
    // 4 of 7 is 73 (0x49) on the wire.
    EXPECT_NE(std::find(others.begin(), others.end(), LedFrame(0x24, 4, 7)), others.end());
    EXPECT_EQ(Manager().GetPartLedState(), 4);
}

} // namespace
