#pragma once

// The hardware controller manager against a fake output port: the instrument, the fake browser
// and preset manager, the frame readers and the fixture that connects a device.

#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/Midi/HardwareManagerFixture.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace OutputHWTest
{

namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;
using WL::OutputHWManager;

inline constexpr int32_t kKey = 9437;
/** The first MIDI controller helper: past every parameter, so the helpers have no objects. */
inline constexpr uint32_t kFirstHelper = 1000;
inline const std::vector<std::string> kPorts { "Plain Keys Out", "Marvox Essential mk3 MIDI 1",
                                               "Quillo 3 MIDI 1", "Marvox mk3 MIDI 1" };

inline void AddItems(WL::InstrumentParamDesc& table, WL::ParameterDescriptor& descriptor,
                     std::vector<std::string> items)
{
    descriptor.AttachNewItemList(table).mItems = std::move(items);
}

/** The instrument: the device's reserved parameters and a few parameters to touch. */
inline void RegisterHardwareInstrument()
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

    // MIDI learn's selection, and the helpers through which the host sends controllers.
    KeystrandTest::AddInternalDescriptor(table, "CurrentParamIdSelectedForMidiCCAssignment", index++);
    table.mFirstMIDIHelper = kFirstHelper;
}

inline uint32_t IdOf(const char* name)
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
        if (mBrowserInUse != nullptr)
            return *mBrowserInUse;
        return mHasBrowser ? static_cast<JL::PresetBrowserController&>(mRecordingBrowser)
                           : JL::IPresetManager::GetPresetBrowserController();
    }
    JL::IOutputHWManager* GetOutputHWManager() override { return mHardware; }
    bool IsSoundDesignMode() override { return mSoundDesign; }
    RecordingBrowser mRecordingBrowser;
    bool mSoundDesign = false;
    void SetPresetModified(uint32_t, int32_t, int32_t) override { mParamModified = true; }
    void SetCurrentPresetStateForTest(const SPresetState& state) { mCurrent = state; }

    bool mHasBrowser = true;
    bool mParamModified = false;
    /** A test's own browser instead of the recording one. */
    JL::PresetBrowserController* mBrowserInUse = nullptr;
    /** The hardware manager the browser's relays reach; none unless a test sets it. */
    JL::IOutputHWManager* mHardware = nullptr;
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
inline std::string DisplayPayload(const std::string& frame)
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
inline void ExpectSevenBitFrames(const std::vector<std::string>& frames)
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

inline std::string Bytes(std::initializer_list<int> bytes)
{
    std::string text;
    for (int byte : bytes)
        text.push_back(static_cast<char>(byte));
    return text;
}

/** The set-value frame of an LED in `state` of a list of `divisor` steps: the item id and the
    normalized value in 7 bits. */
inline std::string LedFrame(int item, int state, int divisor)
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

inline JL::PresetState MakeState(const std::string& name, uint32_t instrument, bool liked, const std::string& type,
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

inline const std::string kZero(1, '\0');

} // namespace OutputHWTest
