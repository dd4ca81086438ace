// The hardware controller manager against a fake output port: the device recognised by name,
// the preset and parameter displays as the device receives them (byte for byte, every data
// byte below 0x80), the undo LEDs, the soft connect and the one-shot timers.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/Midi/MidiTestDoubles.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"
#include "basictools/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;
using WL::OutputHWManager;

namespace
{

constexpr int32_t kKey = 9437;
const std::vector<std::string> kPorts { "Plain Keys Out", "Marvox Essential mk3 MIDI 1", "Quillo 3 MIDI 1",
                                        "Marvox mk3 MIDI 1" };

void AddItems(WL::InstrumentParamDesc& table, WL::ParameterDescriptor& descriptor, std::vector<std::string> items)
{
    descriptor.AttachNewItemList(table).mItems = std::move(items);
}

/** The instrument: the device's reserved parameters and a few parameters to touch. */
void RegisterHardwareInstrument()
{
    if (!KeystrandTest::RegisterInstrument(kKey))
        return;
    auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kKey);
    auto& cutoff = KeystrandTest::AddVstDescriptor(table, "Cutoff", 0);
    cutoff.mUnit = "Hz";
    cutoff.mMapping.SetRange(0.0f, 1000.0f);
    cutoff.mMapping.SetPrecision(0);
    auto& attack = KeystrandTest::AddVstDescriptor(table, "Attack", 1);
    attack.mUnit = "ms-s";
    attack.mMapping.SetRange(0.0f, 100.0f);
    attack.mMapping.SetPrecision(1);
    auto& release = KeystrandTest::AddVstDescriptor(table, "Release", 2);
    release.mUnit = "s-ms";
    release.mMapping.SetRange(0.0f, 10.0f);
    release.mMapping.SetPrecision(0);
    auto& mode = KeystrandTest::AddVstDescriptor(table, "Mode", 3);
    mode.mDiscrete = true;
    AddItems(table, mode, { "Soft", "Medium", "Hard" });
    auto& hidden = KeystrandTest::AddVstDescriptor(table, "Hidden", 4);
    hidden.mHostFlags = 0;
    auto& longName = KeystrandTest::AddVstDescriptor(table, "Resonance Amount", 5);
    longName.mDisplayName = std::string("Resonance\0 Amount", 17);
    longName.mMapping.SetPrecision(0);
    KeystrandTest::AddVstDescriptor(table, "Exact13Letter", 6).mMapping.SetPrecision(0);
    KeystrandTest::AddVstDescriptor(table, "HardwareUndoControl", 7);
    KeystrandTest::AddVstDescriptor(table, "HardwareRedoControl", 8);

    KeystrandTest::AddInternalDescriptor(table, "Hardware Display", 0);
    auto& display = table.mInternalParamDescriptors.back();
    display.mDefaultValue = WL::ParamValue("", 0);
    display.mFlags |= WL::ParamFlags::kVariableSize;
    KeystrandTest::AddInternalDescriptor(table, "HardwareSendSoftConnect", 1);
    KeystrandTest::AddInternalDescriptor(table, "HardwareReceiveSoftConnect", 2);
    KeystrandTest::AddInternalDescriptor(table, "HardwareUndoLEDControl", 3);
    AddItems(table, table.mInternalParamDescriptors.back(), { "Off", "On", "Pressed" });
    KeystrandTest::AddInternalDescriptor(table, "HardwareRedoLEDControl", 4);
    AddItems(table, table.mInternalParamDescriptors.back(), { "Off", "On", "Pressed" });
}

uint32_t IdOf(const char* name)
{
    const auto [id, found] = WL::FindGlobalParamIdByName(kKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

/** A preset manager whose browser can be missing and that notes modified marks. */
class HardwarePresetManager : public KeystrandTest::FakePresetManager
{
public:
    JL::PresetBrowserController& GetPresetBrowserController() override
    {
        return mHasBrowser ? FakePresetManager::GetPresetBrowserController()
                           : JL::IPresetManager::GetPresetBrowserController();
    }
    void SetPresetModified(uint32_t, int32_t, int32_t) override { mParamModified = true; }
    void SetCurrentPresetStateForTest(const SPresetState& state) { mCurrent = state; }

    bool mHasBrowser = true;
    bool mParamModified = false;
};

/** The bare controller with fake output ports and a fake preset manager. */
class HardwareController : public KeystrandTest::PresetManagerController
{
public:
    std::shared_ptr<WL::IMidiOutputDevices> CreateMidiOutputDevices() override { return mDevices; }
    std::shared_ptr<MidiTest::FakeDevices> mDevices = std::make_shared<MidiTest::FakeDevices>(kPorts);
};

/** The text carried by a display frame ("F0 00 21 7D 7F 42 04 00 60 ... F7"), as bytes. */
std::string DisplayPayload(const std::string& frame)
{
    static const std::string kHeader = "F0 00 21 7D 7F 42 04 00 60";
    if (frame.rfind(kHeader, 0) != 0)
        return "<not a display frame: " + frame + ">";
    std::istringstream in(frame.substr(kHeader.size()));
    std::string payload;
    std::string hex;
    while (in >> hex)
        if (hex != "F7")
            payload.push_back(static_cast<char>(std::stoi(hex, nullptr, 16)));
    return payload;
}

/** Every byte between F0 and F7 is a data byte: below 0x80. */
void ExpectSevenBitFrames(const std::vector<std::string>& frames)
{
    for (const std::string& frame : frames)
    {
        std::istringstream in(frame);
        std::string hex;
        std::vector<int> bytes;
        while (in >> hex)
            bytes.push_back(std::stoi(hex, nullptr, 16));
        ASSERT_GE(bytes.size(), 2u);
        for (size_t i = 1; i + 1 < bytes.size(); ++i)
            EXPECT_LT(bytes[i], 0x80) << frame;
    }
}

std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

class OutputHWManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This thread is the message thread: the manager's timers start here, and fire only
        // when a test calls them.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        RegisterHardwareInstrument();
        mController = new HardwareController();
        mController->mPresetManager = &mPresets;
        mController->LoadSlot(0, kKey);
        mController->CreateOutputMidiManager();
        WL::OutputMidiManager& output = *mController->GetOutputMidiManager();
        const std::string definitions = std::string(KEYSTRAND_TEST_FIXTURES) + "/hardware.prefmidi.xml";
        ASSERT_TRUE(output.LoadMIDIControllers(definitions, [](const std::string& name) {
            const auto [id, found] = WL::FindGlobalParamIdByName(kKey, 0, name);
            return found ? id : WL::kNoParamId;
        }));
        for (const WL::ControllerDefinition& definition : output.GetControllers())
            for (const auto& [id, action] : definition.mParamActions)
                mController->AddParamListener(id, &output);
        mController->CreateOutputHWManager();
    }
    void TearDown() override { mController->release(); }

    void Connect(const std::string& device)
    {
        mController->GetOutputMidiManager()->SetCurrentControllerByName(device);
        ASSERT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), device);
        mSentBefore = Port() != nullptr ? Port()->Sent().size() : 0;
    }
    std::shared_ptr<MidiTest::RecordingPort> Port() const { return mController->mDevices->mLastPort; }
    OutputHWManager& Manager() const { return *mController->GetOutputHWManager(); }

    /** The frames sent since Connect (or the last call). */
    std::vector<std::string> NewFrames()
    {
        const std::vector<std::string> all = Port() != nullptr ? Port()->Sent() : std::vector<std::string> {};
        std::vector<std::string> frames(all.begin() + static_cast<std::ptrdiff_t>(std::min(mSentBefore, all.size())),
                                        all.end());
        mSentBefore = all.size();
        ExpectSevenBitFrames(frames);
        return frames;
    }
    std::vector<std::string> NewPayloads()
    {
        std::vector<std::string> payloads;
        for (const std::string& frame : NewFrames())
            payloads.push_back(DisplayPayload(frame));
        return payloads;
    }

    HardwarePresetManager mPresets;
    HardwareController* mController = nullptr;
    size_t mSentBefore = 0;
};

//==============================================================================
// Device recognition

struct DeviceCase
{
    const char* mDevice;
    bool mMXE3;
    bool mQuillo3;
    bool mMX3;
    bool mFiltering;
};

class DeviceRecognitionTest : public OutputHWManagerTest, public ::testing::WithParamInterface<DeviceCase>
{
};

TEST_P(DeviceRecognitionTest, DeviceIsKnownByTheNameTheOutputReports)
{
    const DeviceCase& test = GetParam();
    mController->GetOutputMidiManager()->SetCurrentControllerByName(test.mDevice);
    EXPECT_EQ(Manager().IsMXE3Connected(), test.mMXE3);
    EXPECT_EQ(Manager().IsQuillo3Connected(), test.mQuillo3);
    EXPECT_EQ(Manager().IsMX3Connected(), test.mMX3);
    EXPECT_EQ(Manager().CanSelectFilteringMode(), test.mFiltering);
    EXPECT_EQ(Manager().CanShowPlaylistInfo(), test.mFiltering);
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceRecognitionTest,
                         ::testing::Values(DeviceCase { "Marvox Essential mk3", true, false, false, false },
                                           DeviceCase { "Quillo 3", false, true, false, true },
                                           DeviceCase { "Marvox mk3", false, false, true, false },
                                           DeviceCase { "Plain Keys", false, false, false, false },
                                           DeviceCase { "Marvox Essential", false, false, false, false },
                                           DeviceCase { "marvox mk3", false, false, false, false },
                                           DeviceCase { "", false, false, false, false }));

//==============================================================================
// Preset display

JL::PresetState MakeState(const std::string& name, uint32_t instrument, bool liked, const std::string& type,
                          const std::string& subtype, int32_t mode = JL::eMode_Single)
{
    JL::PresetState state;
    state.mPreset.mId.mName = name;
    state.mPreset.mId.mPackName = "Factory";
    state.mPreset.mId.mInstrumentKey = instrument;
    state.mPreset.mId.mIsFavorite = liked;
    state.mPreset.mId.mType = type;
    state.mPreset.mId.mSubtype = subtype;
    state.mPreset.mId.mMode = mode;
    return state;
}

struct PresetCase
{
    const char* mName;
    JL::PresetState mState;
    bool mLoaded;
    std::string mPlain;
    std::string mEssentialMain;
};

void PrintTo(const PresetCase& test, std::ostream* out)
{
    *out << test.mName;
}

class PresetDisplayTest : public OutputHWManagerTest, public ::testing::WithParamInterface<PresetCase>
{
protected:
    void Show()
    {
        const PresetCase& test = GetParam();
        JL::PresetState loaded = test.mState;
        if (!test.mLoaded)
            loaded.mPreset.mId.mName = "Something Else";
        mPresets.SetCurrentPresetStateForTest(loaded);
        Manager().OnBrowserStateChanged(test.mState, false, false);
    }
};

TEST_P(PresetDisplayTest, PlainDeviceShowsInstrumentNameAndType)
{
    Connect("Plain Keys");
    Show();
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { GetParam().mPlain });
    EXPECT_EQ(Manager().GetLastDisplayText(), GetParam().mPlain) << "remembered for the restore";
}

TEST_P(PresetDisplayTest, EssentialDeviceGetsItsThreeScreenMessages)
{
    Connect("Marvox Essential mk3");
    Show();
    const std::string title = Bytes({ 1, 1, 0, 0, 2, 0 });
    const std::string strip = Bytes({ 3, 16, 0, 0, 17, 0, 18, 0, 0, 32, 0, 0, 33, 0, 34, 0, 0, 48, 0, 0, 49, 0, 50,
                                      0, 0, 64, 0, 0, 65, 0, 66, 0, 0 });
    EXPECT_EQ(NewPayloads(), (std::vector<std::string> { GetParam().mEssentialMain, title, strip }));
}

const std::string kZero(1, '\0');

INSTANTIATE_TEST_SUITE_P(
    States, PresetDisplayTest,
    ::testing::Values(
        PresetCase { "Single", MakeState("Warm Grand", 0, false, "Piano", "Acoustic"), true,
                     "\x01Preset" + kZero + "\x02*Warm Grand" + kZero + "\x03" "Acoustic" + kZero + "\x04" + kZero,
                     "\x1C\x01Warm Grand" + kZero + "\x02" "Acoustic" + kZero + "\x03" + kZero + kZero },
        PresetCase { "Browsed", MakeState("Bright Upright", 0, false, "Piano", ""), false,
                     "\x01Preset" + kZero + "\x02 Bright Upright" + kZero + "\x03Piano" + kZero + "\x04" + kZero,
                     "\x1F\x01" "Bright Upright" + kZero + "\x02Piano" + kZero + "\x03" + kZero + kZero },
        PresetCase { "Liked", MakeState("Felt", 0, true, "Piano", "Soft"), true,
                     "\x01Preset" + kZero + "\x02*Felt" + kZero + "\x03Soft" + kZero + "\x04" "F " + kZero,
                     "\x1C\x01" "Felt" + kZero + "\x02Soft" + kZero + "\x03" + kZero + kZero },
        PresetCase { "MultiLongName", MakeState("A Very Long Split Preset Name", 0, false, "Split", "", JL::eMode_Multi),
                     true,
                     "\x01Preset" + kZero + "\x02*A Very Long Spl" + kZero + "\x03Split" + kZero + "\x04" + kZero,
                     "\x1C\x01" "A Very Long Split Preset Name" + kZero + "\x02Split" + kZero + "\x03" + kZero + kZero },
        PresetCase { "UnnamedAndNonAscii", MakeState("", 0, false, "Pi\xC3\xA4no\xF7", ""), true,
                     "\x01Preset" + kZero + "\x02*Browse to load" + kZero + "\x03Pi?no?" + kZero + "\x04" + kZero,
                     "\x1C\x01" "Browse to load" + kZero + "\x02Pi?no?" + kZero + "\x03" + kZero + kZero }),
    [](const auto& info) { return std::string(info.param.mName); });

TEST_F(OutputHWManagerTest, BrowsingWithoutPresetBrowserRaises)
{
    Connect("Plain Keys");
    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    mPresets.mHasBrowser = false;
    EXPECT_THROW(Manager().OnBrowserStateChanged(MakeState("Other", 0, false, "Piano", ""), false, false),
                 std::runtime_error);
    EXPECT_TRUE(NewFrames().empty());
}

TEST_F(OutputHWManagerTest, EssentialScreenSetsWithinOnePeriodSendTheFirstAndTheLast)
{
    Connect("Marvox Essential mk3");
    Manager().ShowTwoLineMessage("warm", "up"); // the two-line message is sent at once
    NewFrames();
    for (const char* part : { "1", "2", "1" })
        Manager().ShowPartOctave(std::atoi(part));
    EXPECT_EQ(NewFrames().size(), 3u) << "the first set only";
    Manager().timerCallback(OutputHWManager::kTimerScreenMessages);
    const std::vector<std::string> last = NewPayloads();
    ASSERT_EQ(last.size(), 3u) << "the last set at expiry";
    EXPECT_EQ(last[1], Bytes({ 1, 1, 0, 0, 2 }) + "Editing part 1" + kZero);
}

//==============================================================================
// Touched-parameter display

struct TouchCase
{
    const char* mName;
    const char* mParam;
    float mValue;
    uint8_t mController;
    bool mPickedUp;
    std::string mPlain; ///< empty: nothing is sent
};

void PrintTo(const TouchCase& test, std::ostream* out)
{
    *out << test.mName;
}

class TouchedParameterTest : public OutputHWManagerTest, public ::testing::WithParamInterface<TouchCase>
{
};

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

std::string Report(int controller, int value)
{
    return "\x04" + Bytes({ 'c', controller, value, ';' }) + kZero;
}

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

TEST_P(EssentialNameTest, EssentialDeviceCutsNamesOfFourteenBytes)
{
    Connect("Marvox Essential mk3");
    Manager().UpdateParamDisplay(IdOf(GetParam().mParam), 1.0f, 30, true, true);
    const std::vector<std::string> payloads = NewPayloads();
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0], "\x14\x01" + GetParam().mShown + kZero + "\x02" "1" + kZero + "\x03\x7F" + kZero + "\x01")
        << "screen 20 for a mode-4 assignment";
}

INSTANTIATE_TEST_SUITE_P(Names, EssentialNameTest,
                         ::testing::Values(NameCase { "Resonance Amount", "Resonance Amo..." },
                                           NameCase { "Exact13Letter", "Exact13Letter" }));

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
    EXPECT_EQ(during.back().substr(0, 8), "\x01" "Cutoff" + kZero) << "still the first parameter";

    Manager().timerCallback(OutputHWManager::kTimerTouchLock);
    Manager().UpdateParamDisplay(IdOf("Mode"), 0.9f, 75, false, true);
    const std::vector<std::string> after = NewPayloads();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].substr(0, 6), "\x01Mode" + kZero);
}

TEST_F(OutputHWManagerTest, DisplayRestoreShowsTheRememberedText)
{
    Connect("Plain Keys");
    Manager().SendDisplayText("Preset text", true);
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, true);
    NewFrames();
    Manager().timerCallback(OutputHWManager::kTimerDisplayRestore);
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { "Preset text" });
}

TEST_F(OutputHWManagerTest, ManagerDestroyedWithTimersPendingIsNotCalledBack)
{
    Connect("Plain Keys");
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, true);
    Manager().ShowLikedState(true, "Felt");
    ASSERT_TRUE(Manager().isTimerRunning(OutputHWManager::kTimerDisplayRestore));
    ASSERT_TRUE(Manager().isTimerRunning(OutputHWManager::kTimerLikedState));
    mController->CreateOutputHWManager(); // replaces and destroys the first
    NewFrames();
    juce::MessageManager::getInstance()->runDispatchLoopUntil(80);
    EXPECT_TRUE(NewFrames().empty());
}

//==============================================================================
// Liked state, undo, soft connect

TEST_F(OutputHWManagerTest, LikedStateIsRefusedWhereTheDeviceDoesNotAnimateIt)
{
    Connect("Quillo 3");
    EXPECT_FALSE(Manager().ShowLikedState(true, "Felt"));
    EXPECT_TRUE(NewFrames().empty());
    Connect("Plain Keys");
    EXPECT_TRUE(Manager().ShowLikedState(false, "Felt"));
    EXPECT_EQ(NewPayloads(),
              std::vector<std::string> { "\x01Unliked Felt" + kZero + "\x02" + kZero + "\x03Unliked Felt" + kZero });
}

TEST_F(OutputHWManagerTest, UndoLedsFollowTheUndoSystem)
{
    const uint32_t undoLed = IdOf("HardwareUndoLEDControl");
    const uint32_t redoLed = IdOf("HardwareRedoLEDControl");
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.0f) << "written at creation";
    // Each reading of the clock lies far past the previous one: no merge or quiet window.
    const int64_t start = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    mController->SetUndoClock([tick = start]() mutable { return tick += 1'000'000'000'000; });
    WL::UndoSystem& undo = mController->GetUndoHistory();
    undo.SetEnabled(true);
    ASSERT_TRUE(undo.AddLambdaChange([] { return true; }, [] { return true; }, "step"));
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.5f) << "state 1 of 3 items";
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 0.0f);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, undoLed), 0.0f);
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 0.5f);
    EXPECT_TRUE(mController->RouteHardwareControl(IdOf("HardwareRedoControl"), 1.0f));
    EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, redoLed), 1.0f) << "pressed";
    EXPECT_FALSE(undo.IsInTransaction());
}

TEST_F(OutputHWManagerTest, SoftConnectIsAnsweredEveryTimeTheDeviceAsks)
{
    Connect("Plain Keys");
    Manager().SendDisplayText("Preset text", true);
    NewFrames();
    const uint32_t input = IdOf("HardwareReceiveSoftConnect");
    for (int replug = 0; replug < 2; ++replug)
    {
        KeystrandTest::SetAsShell(*mController, input, 0.0f);
        EXPECT_TRUE(mController->RouteHardwareControl(input, 0.0f));
        const std::vector<std::string> frames = NewFrames();
        ASSERT_GE(frames.size(), 2u) << "replug " << replug;
        EXPECT_EQ(frames.front().substr(0, 20), "F0 00 21 7D 7F 42 00") << "the soft-connect answer";
        EXPECT_EQ(frames.front().substr(frames.front().size() - 5), "01 F7") << "active";
        EXPECT_EQ(DisplayPayload(frames.back()), "Preset text") << "the screen again";
        EXPECT_EQ(KeystrandTest::FloatValueOf(*mController, input), 1.0f) << "ready for the next";
    }
    EXPECT_TRUE(mController->RouteHardwareControl(input, 1.0f));
    EXPECT_TRUE(NewFrames().empty()) << "set high by the device: nothing to answer";
}

TEST_F(OutputHWManagerTest, HardwareWritesStayOutOfUndoAndPresetMarks)
{
    Connect("Plain Keys");
    const int64_t before = mController->GetUndoHistory().GetTransactionCount();
    Manager().SendDisplayText("one", true);
    Manager().SendSoftConnect(true);
    EXPECT_EQ(mController->GetUndoHistory().GetTransactionCount(), before);
    EXPECT_FALSE(mPresets.mParamModified);
}

//==============================================================================
// Screen tree

/** A tree root that records what the manager hands it. */
class RecordingRoot : public WL::IHWBrowserRoot
{
public:
    bool HandleControllerEvent(const WL::HWControllerEvent& event) override
    {
        mKinds.push_back(event.mKind);
        if (event.mKind == WL::HWControllerEvent::kParamDisplay)
            mParam = std::string(event.mText1) + "|" + std::string(event.mText2) + "|" + std::to_string(event.mFlag)
                     + "|" + std::to_string(event.mValue7);
        return true;
    }
    bool AcceptsBrowserState(const JL::PresetState&) override { return mAccepts; }
    void OnPresetBrowserState(const JL::PresetData& preset) override { mPresets.push_back(preset.mId.mName); }
    void ShowPresetBrowsing() override {}
    void ShowBrowserEntry(const JL::HWBrowserEntry&) override {}
    void SetLikedIndicator(bool) override {}
    void Display(bool) override { ++mDisplays; }

    std::vector<int32_t> mKinds;
    std::string mParam;
    std::vector<std::string> mPresets;
    bool mAccepts = true;
    int mDisplays = 0;
};

TEST_F(OutputHWManagerTest, ScreenTreeTakesTheEventsInsteadOfTheDisplay)
{
    Connect("Marvox mk3");
    RecordingRoot root;
    Manager().SetBrowserRoot(&root);
    Manager().UpdateParamDisplay(IdOf("Cutoff"), 0.5f, 74, false, false);
    EXPECT_EQ(root.mParam, "Cutoff|500 Hz*|1|63");

    mPresets.SetCurrentPresetStateForTest(MakeState("Loaded", 0, false, "Piano", ""));
    root.mAccepts = false;
    Manager().OnBrowserStateChanged(MakeState("Refused", 0, false, "Piano", ""), false, false);
    root.mAccepts = true;
    Manager().OnBrowserStateChanged(MakeState("Shown", 0, false, "Piano", ""), false, false);
    EXPECT_EQ(root.mPresets, std::vector<std::string> { "Shown" });
    EXPECT_EQ(Manager().GetBrowserState().mPreset.mId.mName, "Shown") << "a refused state is not kept";

    Manager().OnSoftConnect();
    Manager().timerCallback(OutputHWManager::kTimerDisplayRestore);
    EXPECT_EQ(root.mKinds, (std::vector<int32_t> { WL::HWControllerEvent::kParamDisplay, WL::HWControllerEvent::kSoftConnect }));
    EXPECT_EQ(root.mDisplays, 2) << "after the soft connect and at the restore";
    for (const std::string& frame : NewFrames())
        EXPECT_EQ(frame.rfind("F0 00 21 7D 7F 42 04", 0), std::string::npos) << "no display text with a tree: " << frame;
    Manager().SetBrowserRoot(nullptr);
}

//==============================================================================
// Display text helpers

TEST(HWDisplayTextTest, TextIsFoldedAndCutAtCharacters)
{
    EXPECT_EQ(WL::ToDeviceText("caf\xC3\xA9\xF7 a\0b", 99), "caf?? a");
    EXPECT_EQ(WL::ToDeviceText(std::string("a\0b", 3)), "ab");
    EXPECT_EQ(WL::ToDeviceText("\xE2\x99\xAB" "abc", 2), "?a");
}

TEST(HWDisplayTextTest, CentredAndBracketedLines)
{
    EXPECT_EQ(WL::CenterText("abc", 8), "  abc ");
    EXPECT_EQ(WL::CenterText("abcdefghijklmnopq", 14), "abcdefghijklmn");
    EXPECT_EQ(WL::BracketLine("0123456789"), "<  0123456789>");
}

TEST(HWDisplayTextTest, PayloadOverTheLimitShortensItsLongestText)
{
    WL::HWLines lines;
    lines.SetText(3, std::string(80, 'x')).SetText(1, "keep").SetBytes(4, { 'i', 0x85 });
    const std::string payload = lines.Build(40);
    EXPECT_EQ(payload.size(), 40u);
    EXPECT_EQ(payload.substr(0, 6), "\x01keep" + kZero);
    EXPECT_EQ(payload.substr(payload.size() - 4), "\x04i\x05" + kZero) << "byte entries kept, masked to 7 bits";
}

//==============================================================================
// Building the screen tree from the device's screen description

/** The manager with the screen descriptions of the fixtures as its resources. */
class ScreenTreeBuildTest : public OutputHWManagerTest
{
protected:
    void SetUp() override
    {
        mPreviousResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        Corvell::Resources::GetInstance()->SetResourcesFolder(std::string(KEYSTRAND_TEST_FIXTURES) + "/screens/");
        OutputHWManagerTest::SetUp();
    }
    void TearDown() override
    {
        OutputHWManagerTest::TearDown();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources);
    }

    std::string mPreviousResources;
};

struct TreeFileCase
{
    const char* mDevice;
    bool mResult;
    bool mTree;
    const char* mLog;
};

TEST_F(ScreenTreeBuildTest, EachDescriptionBuildsATreeWithABrowserOrLeavesNone)
{
    const TreeFileCase cases[] = {
        { "Marvox mk3", true, true, nullptr },
        { "No Browser", false, false, "No Browser: Midi Controller Browser not created" },
        { "Broken", false, false, "[SYXML] File error: [SYXML] Cannot create component with tag mx3_nothing" },
        { "Absent", true, false, nullptr },
        { "../browser/Broken", true, false, nullptr },
    };
    for (const TreeFileCase& c : cases)
    {
        KeystrandTest::LogCapture log({ "controllers error" });
        EXPECT_EQ(Manager().BuildSysexBrowser(c.mDevice, false), c.mResult) << c.mDevice;
        EXPECT_EQ(Manager().GetScreenTree() != nullptr, c.mTree) << c.mDevice;
        EXPECT_EQ(Manager().GetBrowserRoot(), static_cast<WL::IHWBrowserRoot*>(Manager().GetScreenTree())) << c.mDevice;
        if (c.mLog != nullptr)
            EXPECT_EQ(log.Count(c.mLog), 1u) << log.AllLines();
        else
            EXPECT_EQ(log.Count("| controllers | error"), 0u) << log.AllLines();
    }
}

TEST_F(ScreenTreeBuildTest, RebuildsOnlyWhenAskedAndAFailedBuildLeavesNothingBehind)
{
    ASSERT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    WL::SysexScreenTree* first = Manager().GetScreenTree();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->HasBrowser());
    EXPECT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    EXPECT_EQ(Manager().GetScreenTree(), first) << "built once";

    // A forced build without a name builds the same description again.
    ASSERT_TRUE(Manager().BuildSysexBrowser("", true));
    ASSERT_NE(Manager().GetScreenTree(), nullptr);
    EXPECT_EQ(Manager().GetScreenTree()->GetName(), "Marvox mk3");
    EXPECT_NE(Manager().GetScreenTree()->GetShared().FindComponent("info"), nullptr);

    EXPECT_FALSE(Manager().BuildSysexBrowser("Broken", false));
    EXPECT_EQ(Manager().GetScreenTree(), nullptr);
    EXPECT_EQ(Manager().GetBrowserRoot(), nullptr);
    // The manager still drives the device without a tree.
    Manager().OnSoftConnect();
    Manager().RefreshPresetDisplay(false);
}

TEST_F(ScreenTreeBuildTest, TheConnectedDevicesTreeFollowsItsBrowser)
{
    // The plain device's port records every frame; the tree is the one of the description.
    Connect("Plain Keys");
    ASSERT_TRUE(Manager().BuildSysexBrowser("Marvox mk3", false));
    WL::SysexScreenTree* tree = Manager().GetScreenTree();
    ASSERT_NE(tree, nullptr);
    WL::SysexShared& shared = tree->GetShared();
    auto* browser = dynamic_cast<WL::MidiControllerBrowser*>(shared.FindComponent("browser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(tree->GetMidiControllerBrowser(), browser);
    auto* cutoff = dynamic_cast<WL::MX3SysexButtonControlled*>(shared.FindComponent("cutoff"));
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(cutoff->GetParamId(), IdOf("Cutoff")) << "bound through the controller's parameters";

    shared.FindComponent("info")->SetVisible(false);
    EXPECT_EQ(browser->GetText(), "moved");
    shared.FindComponent("info")->SetVisible(true);

    // The device's redisplay request reaches the tree, which writes its screens to the device.
    NewFrames();
    Manager().OnSoftConnect();
    // Shown again just above, the screen renders its latest state when its refresh period ends.
    shared.FindComponent("info")->timerCallback(WL::SysexComponent::kRefreshTimerId);
    const std::vector<std::string> frames = NewFrames();
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames.front().substr(0, 20), "F0 00 21 7D 7F 42 00") << "the soft-connect answer";
    EXPECT_TRUE(std::any_of(frames.begin() + 1, frames.end(), [](const std::string& frame) {
        return DisplayPayload(frame).find("Hello") != std::string::npos;
    })) << "the two-line screen's first line";
}

} // namespace
