// The parameter displays of the hardware controller manager: the touched parameter's name,
// value, unit and pick-up, and the values the engine describes on request.

#include "tests/support/RunMessages.h"
#include "tests/wrapperlib/Midi/OutputHWManagerFixture.h"

#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/widgets/text/MessageManager.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"

#include <memory>
#include <thread>

using namespace OutputHWTest;

namespace
{

//==============================================================================
// Touched-parameter display

struct TouchCase
{
    // Doubles as the suffix of the generated test name, where the framework accepts only letters,
    // digits and underscores, so no spaces or hyphens.
    const char* mName;
    const char* mParam;
    float mValue;
    // 0 to 127 are control change numbers; VST3 numbers channel aftertouch 128 and pitch bend 129,
    // which the last cases use to reach past the 7-bit range.
    uint8_t mController;
    bool mPickedUp;
    std::string mPlain; ///< empty: nothing is sent
};

// The test framework finds this by argument-dependent lookup when it prints a parameter. Without
// it, a failing case would be reported as a raw byte dump.
void PrintTo(const TouchCase& test, std::ostream* out)
{
    *out << test.mName;
}

class TouchedParameterTest : public OutputHWManagerTest, public ::testing::WithParamInterface<TouchCase>
{
};

// The payload is read straight after the update, with no timer callback in between: the first
// touch of a parameter is sent at once. The exact comparison also proves that one touch gives one
// payload.
TEST_P(TouchedParameterTest, PlainDeviceShowsNameValueUnitAndPickUp)
{
    const TouchCase& test = GetParam();
    Connect("Plain Keys");
    Manager().UpdateParamDisplay(IdOf(test.mParam), test.mValue, test.mController, false, test.mPickedUp);
    const std::vector<std::string> payloads = NewPayloads();
    if (test.mPlain.empty())
        EXPECT_TRUE(payloads.empty());
    else
        EXPECT_EQ(payloads, std::vector<std::string> { test.mPlain });
}

// The last field of the plain device's display: controller number and 7-bit value between 'c' and
// ';'. The caller passes the value already scaled and truncated, so 0.5 is 63 (0.5 * 127 = 63.5)
// and 0.25 is 31 (31.75).
std::string Report(int controller, int value)
{
    return "\x04" + Bytes({ 'c', controller, value, ';' }) + kZero;
}

// Some literals are split, as in "\x01" "Cutoff", because a hex escape takes every hex digit that
// follows: "\x01C" would be the single byte 0x1C. "\x01Mode" needs no split, since M is not a hex
// digit. Take the same care with names starting with A to F and with values starting with a digit.
// Controller 128 is expected as 127 in the report, while 1 and 129 send nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Parameters, TouchedParameterTest,
    ::testing::Values(
        TouchCase { "UnitAfterValue", "Cutoff", 0.5f, 74, true,
                    "\x01" "Cutoff" + kZero + "\x02" "500 Hz" + kZero + "\x03" + kZero + Report(74, 63) },
        TouchCase { "NotPickedUpIsMarked", "Cutoff", 1.0f, 74, false,
                    "\x01" "Cutoff" + kZero + "\x02" "1000 Hz*" + kZero + "\x03" + kZero + Report(74, 127) },
        TouchCase { "MsSecondsShowsMs", "Attack", 0.25f, 20, true,
                    "\x01" "Attack" + kZero + "\x02" "25.0 ms" + kZero + "\x03" + kZero + Report(20, 31) },
        TouchCase { "SecondsMsShowsS", "Release", 0.0f, 21, true,
                    "\x01Release" + kZero + "\x02" "0 s" + kZero + "\x03" + kZero + Report(21, 0) },
        TouchCase { "DiscreteShowsItem", "Mode", 0.5f, 22, true,
                    "\x01Mode" + kZero + "\x02Medium" + kZero + "\x03" + kZero + Report(22, 63) },
        TouchCase { "NulBytesLeaveTheName", "Resonance Amount", 1.0f, 23, true,
                    "\x01Resonance Amount" + kZero + "\x02" "1" + kZero + "\x03" + kZero + Report(23, 127) },
        TouchCase { "AftertouchNumberIsSevenBit", "Cutoff", 0.0f, 128, true,
                    "\x01" "Cutoff" + kZero + "\x02" "0 Hz" + kZero + "\x03" + kZero + Report(127, 0) },
        TouchCase { "ModulationWheelIsNotSent", "Cutoff", 0.5f, 1, true, "" },
        TouchCase { "PitchBendIsNotSent", "Cutoff", 0.5f, 129, true, "" },
        TouchCase { "HiddenParameterIsNotShown", "Hidden", 0.5f, 74, true, "" }),
    [](const auto& info) { return std::string(info.param.mName); });

struct NameCase
{
    const char* mParam;
    std::string mShown;
};

class EssentialNameTest : public OutputHWManagerTest, public ::testing::WithParamInterface<NameCase>
{
};

// The name is cut to its first 13 bytes and three dots are added, so "Resonance Amount" (16 bytes)
// becomes "Resonance Amo...", which is 16 bytes again. A name of exactly 13 bytes passes
// unchanged; the second case guards that boundary.
TEST_P(EssentialNameTest, EssentialDeviceCutsNamesOfFourteenBytes)
{
    Connect("Marvox Essential mk3");
    Manager().UpdateParamDisplay(IdOf(GetParam().mParam), 1.0f, 30, true, true);
    const std::vector<std::string> payloads = NewPayloads();
    ASSERT_EQ(payloads.size(), 1u);
    // This device gets a different layout: a leading screen byte 0x14 (20), a byte after the \x03
    // marker and a closing \x01, with no controller report as on the plain device.
    EXPECT_EQ(payloads[0], "\x14\x01" + GetParam().mShown + kZero + "\x02" "1" + kZero + "\x03\x7F" + kZero + "\x01")
        << "screen 20 for a mode-4 assignment";
}

INSTANTIATE_TEST_SUITE_P(Names, EssentialNameTest,
                         ::testing::Values(NameCase { "Resonance Amount", "Resonance Amo..." },
                                           NameCase { "Exact13Letter", "Exact13Letter" }));

//==============================================================================
// Values the engine describes (TOOLTIP_UPDATE in, TOOLTIP_TEXT back)

constexpr int32_t kTooltipKey = 9438;    ///< both tooltip parameters; loaded in slot 1
// Lets a test tell asking from waiting: this instrument can be asked for a text but has no
// parameter through which an answer could arrive.
constexpr int32_t kUpdateOnlyKey = 9439; ///< TOOLTIP_UPDATE alone; loaded in slot 2

// Gives each instrument three parameters that differ in what decides the display: Drive is
// continuous with a tooltip index, Plain has no index, and Steps has an index but is discrete.
void RegisterTooltipInstruments()
{
    for (const int32_t key : { kTooltipKey, kUpdateOnlyKey })
    {
        // SetUp runs this before each test, so a key that is refused here is skipped; otherwise
        // its descriptors would be appended a second time.
        if (!KeystrandTest::RegisterInstrument(key))
            continue;
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(key);
        auto& drive = KeystrandTest::AddVstDescriptor(table, "Drive", 0);
        // The number a test expects to find in TOOLTIP_UPDATE after Drive is touched. It differs
        // from the index of Steps, so a request made for the wrong parameter would show.
        drive.mTooltipIndex = 7;
        drive.mUnit = "dB";
        drive.mMapping.SetRange(0.0f, 10.0f);
        drive.mMapping.SetPrecision(0);
        auto& plain = KeystrandTest::AddVstDescriptor(table, "Plain", 1);
        plain.mMapping.SetRange(0.0f, 10.0f);
        plain.mMapping.SetPrecision(0);
        auto& steps = KeystrandTest::AddVstDescriptor(table, "Steps", 2);
        steps.mDiscrete = true;
        // Set although Steps is discrete: the case for it expects no request, which shows that the
        // item text wins over the index.
        steps.mTooltipIndex = 3;
        AddItems(table, steps, { "Low", "High" });
        KeystrandTest::AddInternalDescriptor(table, "TOOLTIP_UPDATE", 0);
        if (key != kTooltipKey)
            continue;
        KeystrandTest::AddInternalDescriptor(table, "TOOLTIP_TEXT", 1);
        // Relies on TOOLTIP_TEXT having just been added, so that it is the last internal
        // descriptor. Adding another one in between would give these settings to the wrong
        // parameter.
        auto& text = table.mInternalParamDescriptors.back();
        text.mDefaultValue = WL::ParamValue("", 0);
        text.mFlags |= WL::ParamFlags::kVariableSize;
    }
}

class TooltipDisplayTest : public OutputHWManagerTest
{
protected:
    // The instruments must be registered before their slots are loaded. The two requests taken at
    // the end reset TOOLTIP_UPDATE to 0, so that a later non-zero reading comes from the test's
    // own touch.
    void SetUp() override
    {
        RegisterTooltipInstruments();
        OutputHWManagerTest::SetUp();
        mController->LoadSlot(1, kTooltipKey);
        mController->LoadSlot(2, kUpdateOnlyKey);
        Connect("Plain Keys");
        TakeTooltipRequest(1);
        TakeTooltipRequest(2);
    }
    static int32_t KeyOf(uint32_t slot) { return slot == 0 ? kKey : (slot == 1 ? kTooltipKey : kUpdateOnlyKey); }
    static uint32_t IdIn(uint32_t slot, const char* name)
    {
        // The slot is part of the global id, so the same name gives a different id in slot 1 and
        // slot 2. A failed lookup is only recorded here and the id is still returned.
        const auto [id, found] = WL::FindGlobalParamIdByName(KeyOf(slot), slot, name);
        EXPECT_TRUE(found) << name;
        return id;
    }
    /** What was last asked of the engine in `slot`; the value is reset to 0 to see the next ask. */
    float TakeTooltipRequest(uint32_t slot)
    {
        // Works for slots 1 and 2 only, whose instruments both register TOOLTIP_UPDATE; the result
        // of the lookup is used without a check.
        WL::BaseParameter* update = mController->FindParamObject(IdIn(slot, "TOOLTIP_UPDATE"));
        const float asked = update->GetValue().GetFloat();
        update->SetValueAndNotify(WL::ParamValue(0.0f), 0, false);
        return asked;
    }
    /** The engine's answer, as it writes it: the text, a NUL and what the buffer held before. */
    void AnswerTooltip(const std::string& text)
    {
        // The NUL is added as its own string because a literal "\0stale" would end at its first
        // byte when appended. "+3.5 dB" thus gives 13 bytes, 7 of text, the NUL and 5 of leftover,
        // and the display must stop at the NUL.
        const std::string bytes = text + std::string(1, '\0') + "stale";
        mController->FindParamObject(IdIn(1, "TOOLTIP_TEXT"))
            ->SetValueAndNotify(WL::ParamValue(bytes.data(), bytes.size()), 0, false);
    }
};

// The whole display payload of the plain device for a parameter that has been picked up. The value
// is passed as finished text, since it may come from the engine, while value7 still follows the
// touched value.
std::string PlainParam(const std::string& name, const std::string& value, int controller, int value7)
{
    return "\x01" + name + kZero + "\x02" + value + kZero + "\x03" + kZero + Report(controller, value7);
}

// The request and the wait are checked separately because one can happen without the other: Drive
// in slot 2 is asked for with 7, yet no answer is awaited.
struct TooltipCase
{
    const char* mName;
    uint32_t mSlot;
    const char* mParam;
    float mAsked;       ///< the index written to TOOLTIP_UPDATE; 0: nothing asked
    bool mAwaited;      ///< the answer is polled
    std::string mShown; ///< sent at the touch; empty: nothing
};

void PrintTo(const TooltipCase& test, std::ostream* out)
{
    *out << test.mName;
}

class TooltipCaseTest : public TooltipDisplayTest, public ::testing::WithParamInterface<TooltipCase>
{
};

TEST_P(TooltipCaseTest, TheEngineIsAskedOnlyForContinuousParametersWithATooltipIndex)
{
    const TooltipCase& test = GetParam();
    Manager().UpdateParamDisplay(IdIn(test.mSlot, test.mParam), 0.5f, 74, false, true);
    // Slot 0 holds the fixture's own instrument, which has no TOOLTIP_UPDATE to read back.
    if (test.mSlot != 0)
    {
        EXPECT_EQ(TakeTooltipRequest(test.mSlot), test.mAsked);
    }
    EXPECT_EQ(Manager().isTimerRunning(OutputHWManager::kTimerTooltip), test.mAwaited);
    const std::vector<std::string> payloads = NewPayloads();
    if (test.mShown.empty())
        EXPECT_TRUE(payloads.empty());
    else
        EXPECT_EQ(payloads, std::vector<std::string> { test.mShown });
}

// Touched at 0.5, a 0 to 10 range shows "5" and the two-item list shows "High", with 63 in the
// report each time. Drive would map to a number too, but shows nothing at the touch in either
// slot, even where no answer can come.
INSTANTIATE_TEST_SUITE_P(
    Parameters, TooltipCaseTest,
    ::testing::Values(TooltipCase { "AnsweredByTheEngine", 1, "Drive", 7.0f, true, "" },
                      TooltipCase { "WithoutTooltipTextNothingIsAwaited", 2, "Drive", 7.0f, false, "" },
                      TooltipCase { "WithoutTooltipIndexTheValueIsMapped", 1, "Plain", 0.0f, false,
                                    PlainParam("Plain", "5", 74, 63) },
                      TooltipCase { "DiscreteShowsItsItem", 1, "Steps", 0.0f, false, PlainParam("Steps", "High", 74, 63) },
                      TooltipCase { "WithoutTooltipUpdateTheValueIsMapped", 0, "Shaped", 0.0f, false,
                                    PlainParam("Shaped", "5", 74, 63) }),
    [](const auto& info) { return std::string(info.param.mName); });

// The timer callbacks are called by hand, so the test sets their order and needs no real waiting:
// sends while the wait lasts, then its end, then the send that finds nothing left to poll.
TEST_F(TooltipDisplayTest, TheEnginesTextIsPolledUntilTheWaitEnds)
{
    const uint32_t drive = IdIn(1, "Drive");
    Manager().UpdateParamDisplay(drive, 0.5f, 74, false, true);
    ASSERT_EQ(TakeTooltipRequest(1), 7.0f);
    EXPECT_TRUE(NewPayloads().empty()) << "no text yet";

    AnswerTooltip("+3.5 dB");
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    EXPECT_EQ(TakeTooltipRequest(1), 7.0f) << "asked again at every send";
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { PlainParam("Drive", "+3.5 dB", 74, 63) });
    EXPECT_TRUE(Manager().isTimerRunning(OutputHWManager::kTimerParamSend)) << "polled every 33 ms";

    AnswerTooltip("+4.0 dB");
    // The end of the wait sends the newest text itself. The send timer is still running at this
    // point and stops only at its own next callback.
    Manager().timerCallback(OutputHWManager::kTimerTooltip);
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { PlainParam("Drive", "+4.0 dB", 74, 63) });
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    EXPECT_FALSE(Manager().isTimerRunning(OutputHWManager::kTimerParamSend)) << "the wait is over";

    // The next display of an ordinary parameter asks nothing.
    Manager().timerCallback(OutputHWManager::kTimerTouchLock);
    // Clears any request left by the polling above, so that the zero checked below can only mean
    // that Plain asked for nothing.
    TakeTooltipRequest(1);
    NewPayloads();
    Manager().UpdateParamDisplay(IdIn(1, "Plain"), 1.0f, 75, false, true);
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    EXPECT_EQ(TakeTooltipRequest(1), 0.0f);
    EXPECT_FALSE(Manager().isTimerRunning(OutputHWManager::kTimerTooltip));
    const std::vector<std::string> shown = NewPayloads();
    ASSERT_FALSE(shown.empty());
    // Only the last payload is compared, as the touch and the send that follows may each produce
    // one. Full scale on the 0 to 10 range gives "10" and 127.
    EXPECT_EQ(shown.back(), PlainParam("Plain", "10", 75, 127));
}

//==============================================================================
// A learnt controller moved through the host

struct LearntMoveCase
{
    const char* mName;
    const char* mDevice;
    float mSent;          ///< the controller's value
    std::string mShown;   ///< the display the device gets; empty: none
};

void PrintTo(const LearntMoveCase& test, std::ostream* out)
{
    *out << test.mName;
}

class LearntMoveTest : public OutputHWManagerTest, public ::testing::WithParamInterface<LearntMoveCase>
{
};

// Cutoff stands at 0.5 and follows controller 74 only once the controller has met it: the
// device shows where the parameter is, marked while the controller has not picked it up.
TEST_P(LearntMoveTest, TheDeviceShowsTheParametersValueOnlyWhenItDisplaysValues)
{
    // The assignment for controller 74 is added first, then its range and takeover mode are set by
    // the same controller number. The finished configuration has to be added to the controller
    // before it can be selected by name.
    const LearntMoveCase& test = GetParam();
    JL::MidiAssignmentConfig config;
    config.SetName("Hooked");
    config.factory = true;
    config.AddCCAssignment(74, 0, static_cast<int32_t>(IdOf("Cutoff")), false, false);
    config.SetRange(74, 0, 0.0f, 1.0f);
    config.SetTakeoverMode(74, 0, JL::kTakeoverHook);
    mController->AddConfig({ "Hooked", true }, config, true);
    mController->SelectControllerConfig("Hooked");
    KeystrandTest::SetAsShell(*mController, IdOf("Cutoff"), 0.5f);
    Connect(test.mDevice);
    // An editor showing a message in slot 2: a device that shows the value takes it over.
    struct Editor : WL::IProductUIBuilder
    {
        JL::MessageManager* GetSlotMessageManager() const noexcept override { return &mMessages; }
        mutable JL::MessageManager mMessages { "messages" };
    };
    auto editor = std::make_unique<Editor>();
    // Taken before the editor is moved into the controller. Moving the unique_ptr changes the
    // owner and not the object's address, so the reference stays good for as long as the
    // controller keeps the editor.
    JL::MessageManager& messages = editor->mMessages;
    messages.SetDescriptionText("Resonance 30 %");
    mController->SetSlotUIBuilder(2, std::move(editor));

    // The host's route: the value goes to the helper parameter of controller 74, not to Cutoff.
    // Sent 1.0 while Cutoff stands at 0.5, the controller has not met it, so the device gets "500
    // Hz*" and 63, not 1000 Hz and 127.
    EXPECT_EQ(mController->setParamNormalized(kFirstHelper + 74, test.mSent), Steinberg::kResultOk);
    const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
    if (test.mShown.empty())
        EXPECT_TRUE(payloads.empty());
    else
        EXPECT_EQ(payloads, std::vector<std::string> { test.mShown });
    // Must be read before the slot's builder is cleared below, since the message manager lives
    // inside the editor that the controller owns. The message goes exactly when the device
    // displays the value.
    EXPECT_EQ(messages.GetDescription(), test.mShown.empty() ? "Resonance 30 %" : "");
    mController->SetSlotUIBuilder(2, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LearntMoveTest,
    ::testing::Values(
        LearntMoveCase { "PickedUp", "Plain Keys", 0.5f,
                         "\x01" "Cutoff" + kZero + "\x02" "500 Hz" + kZero + "\x03" + kZero + Report(74, 63) },
        LearntMoveCase { "FarShowsTheParameterNotTheController", "Plain Keys", 1.0f,
                         "\x01" "Cutoff" + kZero + "\x02" "500 Hz*" + kZero + "\x03" + kZero + Report(74, 63) },
        LearntMoveCase { "DeviceWithoutValueDisplay", "Quillo 3", 0.5f, "" }),
    [](const auto& info) { return std::string(info.param.mName); });

// The lock keeps the display on the first parameter while several move at once. Touching Mode and
// running a send during the lock still yields Cutoff; once the lock timer has fired, a new touch
// of Mode is shown at once.
TEST_F(OutputHWManagerTest, SecondParameterIsFollowedOnlyAfterTheTouchLock)
{
    Connect("Plain Keys");
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, true);
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    NewFrames();
    Manager().UpdateParamDisplay(IdOf("Mode"), 0.9f, 75, false, true);
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    const std::vector<std::string> during = NewPayloads();
    ASSERT_FALSE(during.empty());
    // Compares only the field marker, the six letters and the NUL, 8 bytes in all, so the check
    // depends on which parameter is shown and not on its value. For "Mode" below the same prefix
    // is 6 bytes.
    EXPECT_EQ(during.back().substr(0, 8), "\x01" "Cutoff" + kZero) << "still the first parameter";

    Manager().timerCallback(OutputHWManager::kTimerTouchLock);
    Manager().UpdateParamDisplay(IdOf("Mode"), 0.9f, 75, false, true);
    const std::vector<std::string> after = NewPayloads();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].substr(0, 6), "\x01Mode" + kZero);
}

// Traces three moves: the first speaks the name, the second comes too soon and stays silent, and
// the third, after a pause, speaks its own value. The skipped 0.6 is never spoken later.
TEST_F(OutputHWManagerTest, ParameterDisplaysAreAnnouncedByNameThenByValueWhenMovesPause)
{
    struct Announcer : JL::IScreenReaderAnnouncer
    {
        void Announce(const std::string& text) override { mTexts.push_back(text); }
        std::vector<std::string> mTexts;
    } announcer;
    mController->SetScreenReaderAnnouncer(&announcer);
    WL::SetAccessibilityEnabled(true);
    Connect("Plain Keys");
    const auto move = [this](float value) {
        Manager().UpdateParamDisplay(IdOf("Cutoff"), value, 1, false, true);
        Manager().timerCallback(OutputHWManager::kTimerParamSend);
    };
    // The modulation wheel never reaches the device, but is still announced.
    move(0.5f);
    EXPECT_TRUE(NewPayloads().empty());
    EXPECT_EQ(announcer.mTexts, std::vector<std::string> { "Cutoff" });
    move(0.6f);
    EXPECT_EQ(announcer.mTexts.size(), 1u) << "a move right after says nothing";
    // A real pause, because the silence between moves is measured in elapsed time and calling the
    // timer callbacks by hand does not advance it. Shortening it may turn the third move into
    // another silent one.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    move(1.0f);
    EXPECT_EQ(announcer.mTexts, (std::vector<std::string> { "Cutoff", "1000 Hz" }));

    // Accessibility is a global setting that would carry over into later tests, and the controller
    // holds a plain pointer to the local announcer, so both are undone before the announcer goes
    // out of scope.
    WL::SetAccessibilityEnabled(false);
    mController->SetScreenReaderAnnouncer(nullptr);
}

TEST_F(OutputHWManagerTest, DisplayRestoreShowsTheRememberedText)
{
    Connect("Plain Keys");
    Manager().SendDisplayText("Preset text", true);
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, true);
    // Drops the preset text and the parameter display sent so far, so that the text compared below
    // can only come from the restore timer.
    NewFrames();
    Manager().timerCallback(OutputHWManager::kTimerDisplayRestore);
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { "Preset text" });
}

TEST_F(OutputHWManagerTest, ManagerDestroyedWithTimersPendingIsNotCalledBack)
{
    Connect("Plain Keys");
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, true);
    Manager().ShowLikedState(true, "Felt");
    // Without running timers the rest would pass without proving anything, so the test stops here
    // if either one is not pending.
    ASSERT_TRUE(Manager().isTimerRunning(OutputHWManager::kTimerDisplayRestore));
    ASSERT_TRUE(Manager().isTimerRunning(OutputHWManager::kTimerLikedState));
    mController->CreateOutputHWManager(); // replaces and destroys the first
    // Discards what was sent up to and during the replacement. The message loop then runs for 80
    // ms, longer than two of the 33 ms send periods, and a callback left over from the first
    // manager would show up as a frame or a crash.
    NewFrames();
    KeystrandTest::RunMessagesFor(80);
    EXPECT_TRUE(NewFrames().empty());
}

} // namespace
