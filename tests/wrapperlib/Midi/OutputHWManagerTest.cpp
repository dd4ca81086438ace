// The hardware controller manager against a fake output port: the device recognised by name,
// the preset and parameter displays as the device receives them (byte for byte, every data
// byte below 0x80), the undo LEDs, the soft connect and the one-shot timers.

#include "tests/support/RunMessages.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/Midi/HardwareManagerFixture.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/Controllers/MX3SysexButtonControlled.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"
#include "basictools/resources/Resources.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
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
    // A tooltip index in an instrument without TOOLTIP_UPDATE.
    auto& shaped = KeystrandTest::AddVstDescriptor(table, "Shaped", 9);
    shaped.mTooltipIndex = 5;
    shaped.mMapping.SetRange(0.0f, 10.0f);
    shaped.mMapping.SetPrecision(0);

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

    // The LEDs, the controlled part and the part settings they show.
    int32_t index = 5;
    for (const char* led : { "HardwareDisplayLEDControl1", "HardwareDisplayLEDControl2", "HardwareDisplayLEDControl3",
                             "HardwareDisplayLEDControl4", "HWOctaveMinusLEDColor", "HWOctavePlusLEDColor",
                             "HWTransposeMinusLEDColor" })
    {
        KeystrandTest::AddInternalDescriptor(table, led, index++);
        AddItems(table, table.mInternalParamDescriptors.back(), { "Off", "Part 2", "Lit", "Lit part 2" });
    }
    KeystrandTest::AddInternalDescriptor(table, "HWTransposePlusLEDColor", index++); // no items
    // A list of four right after the button LEDs: only the index bound keeps LED 4 off it.
    KeystrandTest::AddInternalDescriptor(table, "UrlAudioStreamerPlay", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "a", "b", "c", "d" });
    KeystrandTest::AddInternalDescriptor(table, "HardwareSaveLEDControl", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "Off", "On", "Pressed" });
    KeystrandTest::AddInternalDescriptor(table, "HardwarePartLEDControl", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "0", "1", "2", "3", "4", "5", "6" });
    for (const char* plain : { "MapControllerTab", "ControlPartShortcuts" })
        KeystrandTest::AddInternalDescriptor(table, plain, index++);
    KeystrandTest::AddInternalDescriptor(table, "Slot1_TransposeOctave", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "-2", "-1", "0", "1", "2" });
    KeystrandTest::AddInternalDescriptor(table, "Slot1_Transpose", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "-1", "+1" });
    KeystrandTest::AddInternalDescriptor(table, "Slot2_TransposeOctave", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "-1", "0", "1" });
    KeystrandTest::AddInternalDescriptor(table, "Slot2_Transpose", index++);
    AddItems(table, table.mInternalParamDescriptors.back(), { "-1", "0", "+1" });
}

uint32_t IdOf(const char* name)
{
    const auto [id, found] = WL::FindGlobalParamIdByName(kKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

/** A browser that answers a step with a preset named after it and notes loads and clears. */
class RecordingBrowser : public KeystrandTest::FakeBrowser
{
public:
    JL::PresetDataId BrowsePresets(JL::BrowseStep step) override
    {
        calls.push_back("step " + std::to_string(step.mWhole));
        JL::PresetDataId id("Factory", "Step " + std::to_string(step.mWhole), "Piano");
        return id;
    }
    bool LoadPresetFromPath(int async, int target, const std::string& path, int flags) override
    {
        calls.push_back("load " + std::to_string(async) + " " + std::to_string(target) + " '" + path + "' "
                        + std::to_string(flags));
        return true;
    }
    void LoadBrowsedPreset() override { calls.push_back("load browsed"); }
    void ClearAllFilters(bool withSoundBanks) override
    {
        calls.push_back(std::string("clear ") + (withSoundBanks ? "1" : "0"));
    }
    bool IsPlaylistActive() const override { return mPlaylistActive; }
    bool SelectSong(int index) override
    {
        calls.push_back("song " + std::to_string(index));
        return true;
    }

    std::vector<std::string> calls;
    bool mPlaylistActive = false;
};

/** A preset manager whose browser can be missing and that notes modified marks. */
class HardwarePresetManager : public KeystrandTest::FakePresetManager
{
public:
    JL::PresetBrowserController& GetPresetBrowserController() override
    {
        return mHasBrowser ? static_cast<JL::PresetBrowserController&>(mRecordingBrowser)
                           : JL::IPresetManager::GetPresetBrowserController();
    }
    bool IsSoundDesignMode() override { return mSoundDesign; }
    RecordingBrowser mRecordingBrowser;
    bool mSoundDesign = false;
    void SetPresetModified(uint32_t, int32_t, int32_t) override { mParamModified = true; }
    void SetCurrentPresetStateForTest(const SPresetState& state) { mCurrent = state; }

    bool mHasBrowser = true;
    bool mParamModified = false;
};

/** The bare controller with fake output ports and a fake preset manager. */
class HardwareController : public MidiTest::DevicesController
{
public:
    HardwareController() : DevicesController(kPorts) {}
    /** The restore names the record it loaded. */
    bool setStateFromPresetData(JL::PresetData& preset, bool) override
    {
        preset.mId.mName = mRestoredName;
        return true;
    }
    std::string mRestoredName;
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

/** The set-value frame of an LED in `state` of a list of `divisor` steps: the item id and the
    normalized value in 7 bits. */
std::string LedFrame(int item, int state, int divisor)
{
    const float normalized = static_cast<float>(state) / static_cast<float>(divisor);
    const int value = std::min(127, static_cast<int>(normalized * 128.0f));
    char text[64];
    std::snprintf(text, sizeof(text), "F0 00 21 7D 7F 42 02 00 00 %02X %02X F7", item, value);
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
        ASSERT_TRUE(MidiTest::StartHardwareManagers(*mController, kKey,
                                                    std::string(KEYSTRAND_TEST_FIXTURES) + "/hardware.prefmidi.xml"));
    }
    void TearDown() override { mController->release(); }

    void Connect(const std::string& device)
    {
        mController->GetOutputMidiManager()->SetCurrentControllerByName(device);
        ASSERT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), device);
        // Selection shows the device at once; its refresh periods end before a test goes on.
        for (const int timer : { OutputHWManager::kTimerScreenMessages, OutputHWManager::kTimerLedRefresh })
            for (int i = 0; i < 3 && Manager().isTimerRunning(timer); ++i)
                Manager().timerCallback(timer);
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
    /** The frames sent since the last call: the display texts (as bytes) and the rest. */
    struct SplitFrames
    {
        std::vector<std::string> mPayloads;
        std::vector<std::string> mOthers;
    };
    SplitFrames NewSplitFrames()
    {
        SplitFrames split;
        for (const std::string& frame : NewFrames())
            if (frame.rfind("F0 00 21 7D 7F 42 04", 0) == 0)
                split.mPayloads.push_back(DisplayPayload(frame));
            else
                split.mOthers.push_back(frame);
        return split;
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
    // The browsing buttons: "Types", the unliked preset (29), previous (58) and next (57).
    const std::string strip = Bytes({ 3, 16, 0, 0, 17, 'T', 'y', 'p', 'e', 's', 0, 18, 0, 0, 32, 0, 0, 33, 0, 34, 29,
                                      0, 48, 0, 0, 49, 0, 50, 58, 0, 64, 0, 0, 65, 0, 66, 57, 0 });
    const auto [payloads, leds] = NewSplitFrames();
    EXPECT_EQ(payloads, (std::vector<std::string> { GetParam().mEssentialMain, title, strip }));
    // The loaded preset refreshes the part LED (a single part) and the four screen buttons at once;
    // then the strip's button refresh writes the browsing set's previous and next LEDs, which it
    // always sends, whatever preset is shown.
    std::vector<std::string> expected;
    if (GetParam().mLoaded)
        expected = { LedFrame(0x24, 0, 7), LedFrame(0x20, 1, 4), LedFrame(0x21, 1, 4), LedFrame(0x22, 1, 4),
                     LedFrame(0x23, 1, 4) };
    expected.push_back(LedFrame(0x22, 1, 4));
    expected.push_back(LedFrame(0x23, 1, 4));
    EXPECT_EQ(leds, expected);
}

const std::string kZero(1, '\0');
// The title icon of the type "Piano".
const std::string kPianoIcon(1, '\x29');

INSTANTIATE_TEST_SUITE_P(
    States, PresetDisplayTest,
    ::testing::Values(
        PresetCase { "Single", MakeState("Warm Grand", 0, false, "Piano", "Acoustic"), true,
                     "\x01Preset" + kZero + "\x02*Warm Grand" + kZero + "\x03" "Acoustic" + kZero + "\x04" + kZero,
                     "\x1C\x01Warm Grand" + kZero + "\x02" "Acoustic" + kZero + "\x03" + kPianoIcon + kZero },
        PresetCase { "Browsed", MakeState("Bright Upright", 0, false, "Piano", ""), false,
                     "\x01Preset" + kZero + "\x02 Bright Upright" + kZero + "\x03Piano" + kZero + "\x04" + kZero,
                     "\x1F\x01" "Bright Upright" + kZero + "\x02Piano" + kZero + "\x03" + kPianoIcon + kZero },
        PresetCase { "Liked", MakeState("Felt", 0, true, "Piano", "Soft"), true,
                     "\x01Preset" + kZero + "\x02*Felt" + kZero + "\x03Soft" + kZero + "\x04" "F " + kZero,
                     "\x1C\x01" "Felt" + kZero + "\x02Soft" + kZero + "\x03" + kPianoIcon + kZero },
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
    const auto [screens, leds] = NewSplitFrames();
    EXPECT_EQ(screens.size(), 3u) << "the first set only";
    // Every strip refreshes the buttons first, and the browsing set's previous and next LEDs are
    // always written: LEDs are not held back by the screen period.
    const std::vector<std::string> refresh { LedFrame(0x22, 1, 4), LedFrame(0x23, 1, 4) };
    std::vector<std::string> expectedLeds;
    for (int set = 0; set < 3; ++set)
        expectedLeds.insert(expectedLeds.end(), refresh.begin(), refresh.end());
    EXPECT_EQ(leds, expectedLeds);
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

//==============================================================================
// Values the engine describes (TOOLTIP_UPDATE in, TOOLTIP_TEXT back)

constexpr int32_t kTooltipKey = 9438;    ///< both tooltip parameters; loaded in slot 1
constexpr int32_t kUpdateOnlyKey = 9439; ///< TOOLTIP_UPDATE alone; loaded in slot 2

void RegisterTooltipInstruments()
{
    for (const int32_t key : { kTooltipKey, kUpdateOnlyKey })
    {
        if (!KeystrandTest::RegisterInstrument(key))
            continue;
        auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(key);
        auto& drive = KeystrandTest::AddVstDescriptor(table, "Drive", 0);
        drive.mTooltipIndex = 7;
        drive.mUnit = "dB";
        drive.mMapping.SetRange(0.0f, 10.0f);
        drive.mMapping.SetPrecision(0);
        auto& plain = KeystrandTest::AddVstDescriptor(table, "Plain", 1);
        plain.mMapping.SetRange(0.0f, 10.0f);
        plain.mMapping.SetPrecision(0);
        auto& steps = KeystrandTest::AddVstDescriptor(table, "Steps", 2);
        steps.mDiscrete = true;
        steps.mTooltipIndex = 3;
        AddItems(table, steps, { "Low", "High" });
        KeystrandTest::AddInternalDescriptor(table, "TOOLTIP_UPDATE", 0);
        if (key != kTooltipKey)
            continue;
        KeystrandTest::AddInternalDescriptor(table, "TOOLTIP_TEXT", 1);
        auto& text = table.mInternalParamDescriptors.back();
        text.mDefaultValue = WL::ParamValue("", 0);
        text.mFlags |= WL::ParamFlags::kVariableSize;
    }
}

class TooltipDisplayTest : public OutputHWManagerTest
{
protected:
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
        const auto [id, found] = WL::FindGlobalParamIdByName(KeyOf(slot), slot, name);
        EXPECT_TRUE(found) << name;
        return id;
    }
    /** What was last asked of the engine in `slot`; the value is reset to 0 to see the next ask. */
    float TakeTooltipRequest(uint32_t slot)
    {
        WL::BaseParameter* update = mController->FindParamObject(IdIn(slot, "TOOLTIP_UPDATE"));
        const float asked = update->GetValue().GetFloat();
        update->SetValueAndNotify(WL::ParamValue(0.0f), 0, false);
        return asked;
    }
    /** The engine's answer, as it writes it: the text, a NUL and what the buffer held before. */
    void AnswerTooltip(const std::string& text)
    {
        const std::string bytes = text + std::string(1, '\0') + "stale";
        mController->FindParamObject(IdIn(1, "TOOLTIP_TEXT"))
            ->SetValueAndNotify(WL::ParamValue(bytes.data(), bytes.size()), 0, false);
    }
};

std::string PlainParam(const std::string& name, const std::string& value, int controller, int value7)
{
    return "\x01" + name + kZero + "\x02" + value + kZero + "\x03" + kZero + Report(controller, value7);
}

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
    Manager().timerCallback(OutputHWManager::kTimerTooltip);
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { PlainParam("Drive", "+4.0 dB", 74, 63) });
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    EXPECT_FALSE(Manager().isTimerRunning(OutputHWManager::kTimerParamSend)) << "the wait is over";

    // The next display of an ordinary parameter asks nothing.
    Manager().timerCallback(OutputHWManager::kTimerTouchLock);
    TakeTooltipRequest(1);
    NewPayloads();
    Manager().UpdateParamDisplay(IdIn(1, "Plain"), 1.0f, 75, false, true);
    Manager().timerCallback(OutputHWManager::kTimerParamSend);
    EXPECT_EQ(TakeTooltipRequest(1), 0.0f);
    EXPECT_FALSE(Manager().isTimerRunning(OutputHWManager::kTimerTooltip));
    const std::vector<std::string> shown = NewPayloads();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), PlainParam("Plain", "10", 75, 127));
}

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
    KeystrandTest::RunMessagesFor(80);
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
// Browsing, parts and LEDs

/** An essential state machine that notes the states it is asked for and the buttons. */
class RecordingStates : public WL::IMXE3BrowserStates
{
public:
    State GetStateId() const override { return mState; }
    bool Enter(State state) override
    {
        mEntered.push_back(static_cast<int32_t>(state));
        if (state == mState)
            return false;
        mState = state;
        return true;
    }
    bool IsEditingParts() const override { return mEditing; }
    void OnButton(int32_t index, bool pressed) override { mButtons.push_back(index * 10 + (pressed ? 1 : 0)); }
    bool OnBrowse(int32_t, float) override { return false; }
    bool OnValidate(bool) override { return false; }
    void RefreshButtons() override {}

    State mState = State::BrowsingPresets;
    bool mEditing = false;
    std::vector<int32_t> mEntered;
    std::vector<int32_t> mButtons;
};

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
        Manager().SetEssentialStates(nullptr);
        OutputHWManagerTest::TearDown();
    }
    void SetReserved(const char* name, float value) { KeystrandTest::SetAsShell(*mController, IdOf(name), value); }
    std::vector<std::string>& BrowserCalls() { return mPresets.mRecordingBrowser.calls; }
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

void PrintTo(const ScreenLedCase& test, std::ostream* out)
{
    *out << test.mName;
}

class ScreenButtonLedTest : public HardwareBrowsingTest, public ::testing::WithParamInterface<ScreenLedCase>
{
};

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
    EXPECT_EQ(mStates.mButtons, (std::vector<int32_t> { 11, 10, 31 })) << "only screen buttons reach the states";
}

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

TEST_P(PartLedTest, PartButtonShowsPresetControlledPartAndEditing)
{
    const PartLedCase& test = GetParam();
    Connect("Marvox Essential mk3");
    SetTwoPartPreset(test.mTwoParts);
    SetReserved("MapControllerTab", test.mControlledTab);
    mStates.mEditing = test.mEditing;
    Manager().OnPartInsertion(test.mInsertion);
    NewFrames();
    Manager().UpdatePartLEDState();
    EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x24, test.mState, 7) });
    EXPECT_EQ(Manager().GetPartLedState(), test.mState);
}

INSTANTIATE_TEST_SUITE_P(Parts, PartLedTest,
                         ::testing::Values(PartLedCase { "SinglePart", false, 0.5f, false, 0, 0 },
                                           PartLedCase { "BothParts", true, 0.0f, false, 0, 1 },
                                           PartLedCase { "PartOneControlled", true, 0.4f, false, 0, 2 },
                                           PartLedCase { "PartTwoControlled", true, 1.0f, false, 0, 3 },
                                           PartLedCase { "EditingParts", true, 0.0f, true, 0, 4 },
                                           PartLedCase { "AddingPartOne", false, 0.0f, true, 1, 5 },
                                           PartLedCase { "ReplacingPartTwo", true, 0.0f, true, 2, 6 }),
                         [](const auto& info) { return std::string(info.param.mName); });

TEST_F(HardwareBrowsingTest, SaveLedFollowsModifiedAndWhetherTheSaveGoesInPlace)
{
    Connect("Marvox mk3");
    struct Case
    {
        const char* mName;
        bool mFactory;
        bool mSoundDesign;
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
        EXPECT_EQ(NewFrames(), std::vector<std::string> { LedFrame(0x25, test.mState, 2) }) << test.mName;
    }
    Connect("Marvox Essential mk3");
    Manager().UpdateSaveLEDState(true);
    EXPECT_TRUE(NewFrames().empty()) << "the Save LED belongs to one device";
}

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
        NewFrames();
        Manager().UpdateShortcutLEDColors();
        EXPECT_EQ(NewFrames(), test.mFrames) << test.mName;
    }
    Manager().mShortcutPart = 0;
    SetReserved("ControlPartShortcuts", 0.0f);
    NewFrames();
    Manager().UpdateShortcutLEDColors();
    EXPECT_TRUE(NewFrames().empty()) << "only while the part shortcuts are on";
}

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
    const std::string line3 = "\x03Piano" + kZero + "\x04" + kZero;
    const Case cases[] = { { 1, false, "\x01Preset" + kZero + "\x02 Step 1" + kZero + line3 },
                           { -3, true, "\x01Preset" + kZero + "\x02 Step -3" + kZero + line3 },
                           { 0, false, "\x01Preset" + kZero + "\x02 Step 0" + kZero + line3 } };
    for (const Case& test : cases)
    {
        BrowserCalls().clear();
        Manager().stopTimer(OutputHWManager::kTimerDelayedLoad);
        Manager().BrowsePresetStep(test.mDelta, test.mDelayed);
        EXPECT_EQ(NewPayloads(), std::vector<std::string> { test.mShown }) << test.mDelta;
        EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "step " + std::to_string(test.mDelta) });
        EXPECT_EQ(Manager().isTimerRunning(OutputHWManager::kTimerDelayedLoad), test.mDelayed) << test.mDelta;
    }
    BrowserCalls().clear();
    Manager().timerCallback(OutputHWManager::kTimerDelayedLoad);
    EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "load browsed" });

    BrowserCalls().clear();
    Manager().OnPresetBrowserChanged();
    EXPECT_EQ(BrowserCalls(), std::vector<std::string> { "step 0" });
    EXPECT_EQ(NewPayloads().size(), 1u);

    mPresets.mHasBrowser = false;
    EXPECT_THROW(Manager().BrowsePresetStep(1, true), std::runtime_error);
    EXPECT_NO_THROW(Manager().timerCallback(OutputHWManager::kTimerDelayedLoad)) << "the message loop is never reached";
}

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
        KeystrandTest::LogCapture log { "controllers error" };
        BrowserCalls().clear();
        Manager().RemoveSlotOnCurrentPreset(test.mSlot);
        EXPECT_EQ(BrowserCalls(), test.mCalls) << test.mSlot;
        EXPECT_EQ(log.Count("Trying to remove a slot that does not exists : " + std::to_string(test.mSlot)),
                  test.mCalls.empty() ? 1u : 0u);
    }
}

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
        Manager().stopTimer(OutputHWManager::kTimerScreenMessages);
        Manager().stopTimer(OutputHWManager::kTimerLedRefresh);
        NewFrames();
        Manager().OnBrowserStateChanged(MakeState("Other", 0, false, "Piano", ""), false, true);
        const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
        ASSERT_EQ(payloads.size(), 3u) << test.mPart;
        const std::string title = std::string(test.mTitle);
        EXPECT_EQ(payloads[1], Bytes({ 1, 1, title.empty() ? 0 : 42, 0, 2 }) + title + kZero) << test.mPart;
    }
    EXPECT_EQ(mStates.mEntered, (std::vector<int32_t> { 3, 3 })) << "adding or replacing, twice";
}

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
    mStates.mState = WL::IMXE3BrowserStates::State::BrowsingFilters;
    mPresets.mRecordingBrowser.SetHardwareBrowseFlag(true);
    EXPECT_FALSE(Manager().LeaveFilterBrowsing()) << "browsing from the device: the state machine takes it";
    mPresets.mRecordingBrowser.SetHardwareBrowseFlag(false);
    Manager().SetFilterBrowsing(false);
    EXPECT_EQ(mStates.mEntered.back(), 0);
    Connect("Plain Keys");
    EXPECT_FALSE(Manager().LeaveFilterBrowsing());
    mStates.mEntered.clear();
    Manager().OnBrowserListChanged();
    EXPECT_TRUE(mStates.mEntered.empty()) << "plain devices have no states";
}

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
    JL::PlaylistEntry first { true, { 0, 10, "Intro" }, {} };
    JL::PlaylistEntry second { true, { 1, 11, "Ballad" }, {} };
    browser.mPlaylists.mEntries = { first, {}, second, {} };
    browser.mPlaylists.SetCurrentIndex(test.mCurrentEntry);
    BrowserCalls().clear();
    Manager().OnBrowserListChanged();
    std::vector<std::string> songs;
    for (const std::string& call : BrowserCalls())
        if (call.rfind("song ", 0) == 0)
            songs.push_back(call);
    EXPECT_EQ(songs, test.mCalls);
}

INSTANTIATE_TEST_SUITE_P(Lists, ListChangeTest,
                         ::testing::Values(ListChangeCase { "EntryOfTheSecondSong", true, 3, { "song 1" } },
                                           ListChangeCase { "SongHeaderItself", true, 0, { "song 0" } },
                                           ListChangeCase { "NoCurrentEntry", true, -1, {} },
                                           ListChangeCase { "EntryPastTheList", true, 9, {} },
                                           ListChangeCase { "NoPlaylist", false, 3, {} }),
                         [](const ::testing::TestParamInfo<ListChangeCase>& info) { return std::string(info.param.mName); });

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
        const int part = std::clamp(static_cast<int>(test.mTab * 3.0f), 0, 2);
        const std::string message = "\x17\x01" "Controlling P" + std::to_string(part) + kZero + "\x02" "Long press to edit"
                                    + kZero;
        const std::vector<std::string> payloads = NewSplitFrames().mPayloads;
        ASSERT_FALSE(payloads.empty()) << test.mName << ": the preset is shown again";
        EXPECT_EQ(payloads.back() == message, test.mShown) << test.mName;
        EXPECT_EQ(mStates.mEntered, test.mShown ? std::vector<int32_t> { 2 } : std::vector<int32_t> {}) << test.mName;
    }
}

TEST_F(HardwareBrowsingTest, RestoredHostStateIsShownAsTheLoadedPreset)
{
    Connect("Plain Keys");
    mController->mRestoredName = "Restored Grand";
    EXPECT_TRUE(mController->ApplyHostState());
    EXPECT_EQ(NewPayloads(), std::vector<std::string> { "\x01Preset" + kZero + "\x02*Restored Grand" + kZero + "\x03"
                                                        + kZero + "\x04" + kZero });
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



//==============================================================================
// The generation-3 device, end to end: selection builds its tree, and the preset browser's
// changes reach the device as frames through the real MIDI output manager.

/** The manager with the generation-3 device's screen description of the fixtures. */
class Generation3DeviceTest : public OutputHWManagerTest
{
protected:
    static constexpr const char* kComponents[] = { "browser", "presets", "status", "filters", "types", "like", "next" };

    void SetUp() override
    {
        mPreviousResources = Corvell::Resources::GetInstance()->GetResourcesFolder();
        Corvell::Resources::GetInstance()->SetResourcesFolder(std::string(KEYSTRAND_TEST_FIXTURES) + "/gen3/");
        OutputHWManagerTest::SetUp();
        // The screens ask whether a browser exists before they use the preset manager's.
        mPresets.SetPresetBrowserController(std::make_unique<KeystrandTest::FakeBrowser>());
    }
    void TearDown() override
    {
        OutputHWManagerTest::TearDown();
        Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources);
    }
    WL::SysexComponent* Component(const char* name) const
    {
        WL::SysexScreenTree* tree = Manager().GetScreenTree();
        return tree != nullptr ? tree->GetShared().FindComponent(name) : nullptr;
    }
    /** Ends every running refresh period, as the message loop would, and answers the frames. */
    std::vector<std::string> FramesAfterRefresh()
    {
        for (const char* name : kComponents)
            if (WL::SysexComponent* component = Component(name);
                component != nullptr && component->isTimerRunning(WL::SysexComponent::kRefreshTimerId))
                component->timerCallback(WL::SysexComponent::kRefreshTimerId);
        return NewFrames();
    }
    void Press(int32_t button)
    {
        Manager().SetLedStateEvent(button, true);
        Manager().SetLedStateEvent(button, false);
    }

    std::string mPreviousResources;
};

TEST_F(Generation3DeviceTest, SelectingTheDeviceBuildsItsTreeAndOtherDevicesDropIt)
{
    struct Case
    {
        const char* mDevice;
        bool mMX3;
        bool mTree;
    };
    const Case cases[] = { { "Marvox mk3", true, true },
                           { "Plain Keys", false, false },
                           { "Marvox mk3", true, true },
                           { "Marvox Essential mk3", false, false } };
    for (const Case& c : cases)
    {
        KeystrandTest::LogCapture log({ "controllers error" });
        Connect(c.mDevice);
        EXPECT_EQ(log.Count("| controllers | error"), 0u) << log.AllLines();
        EXPECT_EQ(Manager().IsMX3Connected(), c.mMX3) << c.mDevice;
        ASSERT_EQ(Manager().GetScreenTree() != nullptr, c.mTree) << c.mDevice;
        EXPECT_EQ(Manager().GetBrowserRoot(), static_cast<WL::IHWBrowserRoot*>(Manager().GetScreenTree()));
        if (!c.mTree)
        {
            EXPECT_EQ(Manager().GetMidiControllerBrowser(), nullptr);
            continue;
        }
        EXPECT_EQ(static_cast<WL::SysexComponent*>(Manager().GetMidiControllerBrowser()), Component("browser"));
        for (const char* name : kComponents)
            EXPECT_NE(Component(name), nullptr) << name;
    }
}

// The screens' frames: message type, then numbered fields of 7-bit texts and values.
const std::string kGrandScreen = "F0 00 21 7D 7F 42 04 00 60 10 00 47 72 61 6E 64 00 01 00 00 03 50 69 61 6E 6F 00 04 00 00 06 3B 00 F7";
const std::string kStepScreen = "F0 00 21 7D 7F 42 04 00 60 0C 00 53 74 65 70 20 31 00 01 00 00 03 50 69 61 6E 6F 00 04 00 00 F7";
const std::string kTypesButton = "F0 00 21 7D 7F 42 04 00 60 01 00 01 00 01 01 00 02 00 00 05 54 59 50 45 53 00 06 00 F7";
const std::string kLikeButton = "F0 00 21 7D 7F 42 04 00 60 02 00 01 00 01 01 00 02 00 00 05 4C 49 4B 45 00 06 00 F7";
const std::string kNextButton = "F0 00 21 7D 7F 42 04 00 60 03 00 01 00 01 01 00 02 00 00 05 4E 45 58 54 00 06 00 F7";

TEST_F(Generation3DeviceTest, PresetBrowserChangesReachTheDeviceAsFrames)
{
    Connect("Marvox mk3");
    ASSERT_NE(Manager().GetScreenTree(), nullptr);
    FramesAfterRefresh();

    JL::PresetState grand = MakeState("Grand", 82, false, "Piano", "Acoustic");
    JL::PresetState likedGrand = MakeState("Grand", 82, true, "Piano", "Acoustic");
    mPresets.SetCurrentPresetStateForTest(grand);
    WL::HWControllerEvent turn = WL::HWControllerEvent::OfKind(WL::HWControllerEvent::kBrowsePreset);
    turn.mIndex = 1;
    turn.mValue = 1.0f;

    struct Step
    {
        const char* mName;
        std::function<void()> mAct;
        std::vector<std::string> mFrames;
        std::vector<std::string> mBrowserCalls;
    };
    // Each change shows the browsing screen and its buttons at once; the screen's refresh
    // period then sends its latest state.
    const std::vector<Step> steps = {
        { "load", [&] { Manager().OnBrowserStateChanged(grand, false, true); },
          { kGrandScreen, kTypesButton, kLikeButton, kNextButton, kGrandScreen }, {} },
        { "encoder turn", [&] { EXPECT_TRUE(Manager().DispatchToSysexBrowser(turn)); },
          { kStepScreen, kTypesButton, kLikeButton, kNextButton, kStepScreen }, { "step 1" } },
        { "next button", [&] { Press(2); },
          { kStepScreen, kTypesButton, kLikeButton, kNextButton, kStepScreen, kNextButton }, { "step 1" } },
        { "types button", [&] { Press(0); }, { kTypesButton, kTypesButton }, { "clear 0" } },
        // The filter screen is hidden: the highlighted filter changes nothing on the device.
        { "filter highlighted", [&] { Manager().ShowBrowserEntry({ "Upright", "Types", "", false }); }, {}, {} },
        { "filters left", [&] { Manager().SetFilterBrowsing(false); }, {}, {} },
        { "liked", [&] {
              mPresets.SetCurrentPresetStateForTest(likedGrand);
              Manager().OnBrowserStateChanged(likedGrand, false, true);
          },
          { kGrandScreen, kTypesButton, kLikeButton, kNextButton, kGrandScreen }, {} },
    };
    for (const Step& step : steps)
    {
        step.mAct();
        EXPECT_EQ(FramesAfterRefresh(), step.mFrames) << step.mName;
        EXPECT_EQ(std::exchange(mPresets.mRecordingBrowser.calls, {}), step.mBrowserCalls) << step.mName;
    }
}

TEST_F(Generation3DeviceTest, FilterHighlightedReachesTheTreeOnlyWhileFiltersAreBrowsed)
{
    Connect("Marvox mk3");
    auto* browser = dynamic_cast<WL::MidiControllerBrowser*>(Component("browser"));
    ASSERT_NE(browser, nullptr);
    std::vector<std::string> highlighted;
    boost::signals2::scoped_connection connection = browser->FilterHighlighted().connect(
        [&](const std::string& value, const std::string& category) { highlighted.push_back(category + ":" + value); });

    Manager().ShowBrowserEntry({ "Upright", "Types", "", false });
    EXPECT_TRUE(highlighted.empty()) << "not browsing filters";
    Manager().SetFilterBrowsing(true);
    struct Case
    {
        JL::HWBrowserEntry mEntry;
        std::vector<std::string> mEmitted;
    };
    const Case cases[] = {
        { { "Upright", "Types", "", false }, { "Types:Upright" } },
        { { "Types", "Root", "", false }, {} },
        { { "", "Types", "", false }, {} },
        { { "Warm", "", "", false }, {} },
        { { "Jazz", "Characteristics", "", false }, { "Characteristics:Jazz" } },
    };
    for (const Case& c : cases)
    {
        highlighted.clear();
        Manager().ShowBrowserEntry(c.mEntry);
        EXPECT_EQ(highlighted, c.mEmitted) << c.mEntry.mListTitle << "/" << c.mEntry.mName;
    }
}


//==============================================================================
// What the manager answers a screen tree

TEST_F(Generation3DeviceTest, AnswersTheTreesQuestionsFromThePresetManagerAndTheBrowser)
{
    Connect("Marvox mk3");
    WL::IControllerTreeHost& host = Manager();
    JL::PresetState loaded = MakeState("Grand", 82, false, "Piano", "Acoustic");
    JL::PresetState split = MakeState("Split", JL::kContainerKeySecondGeneration, true, "Piano", "", JL::eMode_Multi);
    split.mPreset.mId.mInstrumentKeyPart1 = 82;
    split.mPreset.mId.mInstrumentKeyPart2 = 83;
    mPresets.SetCurrentPresetStateForTest(loaded);
    mPresets.mModified = true;

    struct Case
    {
        const char* mName;
        const JL::PresetState* mShown;
        bool mSameAsLoaded;
        std::string mShownName;
        bool mDiffers;
        bool mMulti;
        bool mLiked;
    };
    const Case cases[] = {
        { "loaded preset shown", &loaded, true, "Grand", false, false, false },
        { "two-part preset browsed", &split, false, "Split", true, true, true },
        { "loaded preset browsed again", &loaded, false, "Grand", false, false, false },
    };
    for (const Case& c : cases)
    {
        Manager().OnBrowserStateChanged(*c.mShown, false, c.mSameAsLoaded);
        EXPECT_EQ(host.GetShownPresetRecord().mName, c.mShownName) << c.mName;
        EXPECT_EQ(host.GetHighlightedPresetName(), c.mShownName) << c.mName;
        EXPECT_EQ(host.IsBrowsedDifferentFromLoaded(), c.mDiffers) << c.mName;
        EXPECT_EQ(host.IsPresetMulti(), c.mMulti) << c.mName;
        EXPECT_EQ(host.IsSnapshotLiked(), c.mLiked) << c.mName;
        ASSERT_TRUE(host.GetLoadedPresetRecord().has_value());
        EXPECT_EQ(host.GetLoadedPresetRecord()->mName, "Grand") << c.mName;
        EXPECT_EQ(host.GetCurrentPresetName(), "Grand") << c.mName;
    }

    // The loaded preset becomes the shown one: recomputed, no longer browsing.
    Manager().OnBrowserStateChanged(split, false, false);
    mPresets.SetCurrentPresetStateForTest(split);
    host.UpdateBrowserState();
    EXPECT_FALSE(host.IsBrowsedDifferentFromLoaded());
    EXPECT_TRUE(host.HasSecondPart());

    EXPECT_FALSE(host.IsPresetModified());
    host.SyncPresetModified();
    EXPECT_TRUE(host.IsPresetModified());

    EXPECT_TRUE(host.HasController());
    EXPECT_TRUE(host.IsMX3Connected());
    EXPECT_TRUE(host.HasPresetBrowser());
    EXPECT_EQ(host.GetHardwareDisplayCapacity(), std::optional<std::size_t>(WL::kDisplayTextBytes));
    EXPECT_EQ(host.GetPartInsertionTarget(), 0);
    EXPECT_EQ(host.GetBrowsedPart(), 0);
    EXPECT_EQ(host.GetFilterValues(9, ""), std::vector<std::string> {}) << "no list of an unknown mode";
    EXPECT_EQ(host.GetInstrumentKey(""), 0u);
    EXPECT_FALSE(host.BackFromFilters(0)) << "the release is left to the screens";

    // The liked-only filter is the browser's liked view.
    host.SetLikedOnlyFilter(true);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetViewMode(), 1);
    host.SetLikedOnlyFilter(false);
    EXPECT_EQ(mPresets.mRecordingBrowser.GetViewMode(), 0);
}

TEST_F(Generation3DeviceTest, ShortcutsAndRefusedIndexesFromTheTree)
{
    Connect("Marvox mk3");
    WL::IControllerTreeHost& host = Manager();
    const auto value = [this](const char* name) { return KeystrandTest::FloatValueOf(*mController, IdOf(name)); };

    host.SetPartShortcut(1, true);
    EXPECT_EQ(value("ControlPartShortcuts"), 1.0f);
    EXPECT_EQ(Manager().mShortcutPart, 1);
    EXPECT_TRUE(Manager().mPartShortcutsActive);
    struct Case
    {
        std::optional<std::int32_t> mPart;
        bool mHeld;
        std::int32_t mShortcutPart;
    };
    // Only parts 0 and 1 have shortcuts: any other part keeps the previous one.
    const Case cases[] = { { 5, true, 1 }, { -1, true, 1 }, { std::nullopt, false, 1 }, { 0, false, 0 } };
    for (const Case& c : cases)
    {
        host.SetPartShortcut(c.mPart, c.mHeld);
        EXPECT_EQ(Manager().mShortcutPart, c.mShortcutPart);
        EXPECT_EQ(Manager().mPartShortcutsActive, c.mHeld);
        EXPECT_EQ(value("ControlPartShortcuts"), c.mHeld ? 1.0f : 0.0f);
    }
    // The slot of a device browser refresh is checked before anything else happens.
    KeystrandTest::LogCapture log({ "controllers error" });
    host.RefreshBrowser(3);
    host.RefreshBrowser(-1);
    EXPECT_EQ(log.Count("refused to browse for slot"), 2u) << log.AllLines();

    // Another device has no part shortcuts: the held state stays as the device left it.
    host.SetPartShortcut(1, true);
    Connect("Plain Keys");
    host.SetPartShortcut(0, false);
    EXPECT_TRUE(Manager().mPartShortcutsActive);
    EXPECT_EQ(Manager().mShortcutPart, 1);
}


} // namespace

//==============================================================================
// The essential device's state machine inside the manager

TEST_F(OutputHWManagerTest, EssentialPartsScreensFollowTheStateMachine)
{
    using B = WL::MXE3Browser;
    Connect("Marvox Essential mk3");
    B& machine = Manager().GetMXE3Browser();
    ASSERT_EQ(machine.GetStateId(), B::kBrowsingPresets);

    const auto strip = [](const std::vector<std::string>& payloads) {
        for (const std::string& payload : payloads)
            if (!payload.empty() && payload[0] == '\x03')
                return payload;
        return std::string("<no strip>");
    };
    Manager().ShowPartsInfo(0, false);
    EXPECT_EQ(machine.GetStateId(), B::kEditingParts);
    const std::string parts = strip(NewPayloads());
    EXPECT_NE(parts.find(Bytes({ 0x21, 'P', '1', 0, 0x22, 39, 0 })), std::string::npos) << "the parts buttons";
    EXPECT_NE(parts.find(Bytes({ 0x41, 'P', '2', 0, 0x42, 10, 0 })), std::string::npos);

    struct Step
    {
        int mButton;
        int mState;
        char mScreen; ///< first byte of the main screen sent, 0 for none
        int mPressedLed;  ///< the pressed button's LED while down, then after release; -1: no LED
        int mReleasedLed;
    };
    const Step steps[] = {
        // The prompt's "Yes"/"No" row leaves buttons 2 and 3 dark: pressing 3 keeps it dark.
        { 3, B::kRemovePart2, '\x1A', 0, 0 },  // the removal prompt
        { 0, B::kEditingParts, '\x1D', 2, 1 }, // "No": back to the parts, part 2 kept
        { 9, B::kEditingParts, 0, -1, -1 },     // no such button
        { -4, B::kEditingParts, 0, -1, -1 },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mButton);
        Manager().SetLedStateEvent(step.mButton, true);
        Manager().SetLedStateEvent(step.mButton, false);
        // Screen sets wait for the end of the period after the last one.
        Manager().timerCallback(OutputHWManager::kTimerScreenMessages);
        EXPECT_EQ(machine.GetStateId(), step.mState);
        const auto [payloads, leds] = NewSplitFrames();
        if (step.mScreen == 0)
        {
            EXPECT_TRUE(payloads.empty());
            EXPECT_TRUE(leds.empty());
            continue;
        }
        ASSERT_FALSE(payloads.empty());
        EXPECT_EQ(payloads.front()[0], step.mScreen);
        // The new state's buttons are written first; the pressed button is lit last.
        ASSERT_GE(leds.size(), 2u);
        const std::vector<std::string> last(leds.end() - 2, leds.end());
        EXPECT_EQ(last, (std::vector<std::string> { LedFrame(0x20 + step.mButton, step.mPressedLed, 4),
                                                    LedFrame(0x20 + step.mButton, step.mReleasedLed, 4) }));
    }
}

TEST_F(OutputHWManagerTest, ManagerFilterBrowsingMovesTheEssentialMachine)
{
    using B = WL::MXE3Browser;
    Connect("Marvox Essential mk3");
    B& machine = Manager().GetMXE3Browser();
    Manager().SetFilterBrowsing(true);
    EXPECT_EQ(machine.GetStateId(), B::kBrowsingFilters);
    Manager().SetFilterBrowsing(false);
    EXPECT_EQ(machine.GetStateId(), B::kBrowsingPresets);
    EXPECT_EQ(machine.GetPreviousStateId(), B::kBrowsingFilters);

    // A part is edited only from the parts screen: the manager cannot jump there.
    WL::IMXE3BrowserStates& states = Manager().GetMXE3BrowserStates();
    EXPECT_FALSE(states.Enter(WL::IMXE3BrowserStates::State::EditingPart));
    EXPECT_FALSE(states.Enter(WL::IMXE3BrowserStates::State::None));
    EXPECT_EQ(states.GetStateId(), WL::IMXE3BrowserStates::State::BrowsingPresets);
}
