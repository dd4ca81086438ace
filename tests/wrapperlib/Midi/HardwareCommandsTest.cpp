// A fake device feeding reserved-parameter changes through the controller's real dispatcher:
// part edits, preset and filter browsing, the device's buttons and screen tree, undo and redo,
// the long presses, and changes that arrive on another thread.

#include "tests/support/RunMessages.h"
#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/wrapperlib/Midi/HardwareManagerFixture.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "jucecorvelllib/src/Midi/MidiAssignmentConfig.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/BrowseTree.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "basictools/xml_tools/XmlDocument.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"
#include "wrapperlib/src/Midi/MXE3BrowserHost.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/VST3/AccessibilityStateFile.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace WL = Corvell::WrapperLib;
namespace JL = Corvell::JuceCorvellLib;

namespace
{

constexpr int32_t kKey = 9441;
// The centre, 64 of 127, is where an endless encoder rests: a value above it is a step up, one
// below it a step down, and the browse commands put the parameter back here after a step.
constexpr float kRest = 64.0f / 127.0f;
// Source the tests use for a change made on the device itself; Device() takes it when a test names
// no other.
constexpr uint32_t kHost = WL::ChangeSource::kHostSetNormalized;
// A device goes with the port whose name starts with its own: Connect("Plain Keys") belongs to
// "Plain Keys Out". A new device in a test wants a port here too.
const std::vector<std::string> kPorts { "Plain Keys Out", "One Encoder Keys Out", "Filter Mode Keys Out",
                                        "Locked Keys Out", "Back Entry Keys Out", "Load First Keys Out",
                                        "Marvox Essential mk3 MIDI 1", "Marvox mk3 MIDI 1" };

// Builds consecutive entry names: Numbered("", -2, 5) gives "-2", "-1", "0", "1" and "2". The
// position in such a list is what a discrete parameter's value selects.
std::vector<std::string> Numbered(const std::string& prefix, int first, int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(prefix + std::to_string(first + i));
    return names;
}

/** The device's controls, the part parameters and a few others, all in slot 0. */
void RegisterCommandInstrument()
{
    // SetUp calls this before each test while the descriptor table belongs to a singleton, so a
    // refused registration ends here; going on would append the same descriptors a second time.
    if (!KeystrandTest::RegisterInstrument(kKey))
        return;
    auto& table = WL::InstrumentParamDescArray::GetInstance()->Find(kKey);
    // Running number for the VST descriptors. addVst alone raises it, so the numbers follow the
    // order of the calls below without gaps.
    int32_t vst = 0;
    auto addVst = [&](const char* name) -> WL::ParameterDescriptor& {
        return KeystrandTest::AddVstDescriptor(table, name, vst++);
    };
    for (const char* name :
         { "Select Preset Timeout", "Browse Preset", "Validate Preset", "Browse Filter", "Validate Filter",
           "Clear Filters", "Browse Back", "Previous Preset", "Next Preset", "HW Controller Shift", "Oct Minus",
           "Oct Plus", "HardwareSaveControl", "HardwareUndoControl", "HardwareRedoControl", "HardwareBackControl" })
        addVst(name);
    for (const std::string& name : Numbered("HardwareDisplayControl", 1, 8))
        addVst(name.c_str());
    // Makes a parameter with named entries that is saved in the preset. The flag matters to the
    // part edits: they must leave the preset unmarked although these parameters belong to it.
    auto addParts = [&](const char* name, std::vector<std::string> items) {
        auto& descriptor = addVst(name);
        descriptor.mDiscrete = true;
        descriptor.mFlags |= WL::ParamFlags::kSavedInPreset;
        descriptor.AttachNewItemList(table).mItems = std::move(items);
    };
    addParts("Slot1_TransposeOctave", Numbered("", -2, 5));
    addParts("Slot2_TransposeOctave", Numbered("", -2, 5));
    addParts("Slot1_Transpose", Numbered("", -3, 7));
    addParts("Slot1_MidiChannel", Numbered("Ch ", 1, 16));
    addParts("Slot2_MidiChannel", Numbered("Ch ", 1, 16));
    // One entry for each of the 128 MIDI notes, so one key is 1/127 of the value range: 60.0f /
    // 127.0f stands for entry N60.
    addParts("Slot1_LowNote", Numbered("N", 0, 128));
    addParts("Slot1_HighNote", Numbered("N", 0, 128));
    addParts("Slot2_LowNote", Numbered("N", 0, 128));
    addParts("Slot2_HighNote", Numbered("N", 0, 128));
    addVst("TransposePlus");
    addVst("TransposeMinus");
    addVst("MapControllerTab");
    addVst("MPE_Enabled");
    addVst("MPE_SlideCC");
    addVst("MPE_NoteChannelsNb");
    addVst("Volume").mFlags |= WL::ParamFlags::kSavedInPreset;

    addVst("Select Multi Filter");
    addParts("GUI Size", { "50%", "100%" });
    addParts("Anti-aliasing", { "Off", "On" });
    addParts("FrameLimiter", { "None", "30", "60" });

    // Internal parameters are numbered apart from the VST ones. The lines below reach them by
    // position, so the order of this list is fixed: 1 is "MIDI Controller", 3 is
    // "MidiControllerName" and 4 is "MIDITakeOverMode".
    uint32_t internal = 0;
    for (const char* name :
         { "MIDI Assign", "MIDI Controller", "EnableAccessibility", "MidiControllerName", "MIDITakeOverMode" })
        KeystrandTest::AddInternalDescriptor(table, name, internal++);
    table.mInternalParamDescriptors[4].AttachNewItemList(table).mItems = { "None", "Hook", "Scale", "Relative" };
    // The entries are device names, chosen by value: with six of them 0.2 is "Filter Mode Keys"
    // and 1.0 is "Marvox Essential mk3".
    table.mInternalParamDescriptors[1].AttachNewItemList(table).mItems = {
        "Plain Keys", "Filter Mode Keys", "Locked Keys", "Back Entry Keys", "Load First Keys", "Marvox Essential mk3"
    };
    // The default's size, eight bytes, is the room the parameter has for a device name; a longer
    // name is cut to it.
    table.mInternalParamDescriptors[3].mDefaultValue = WL::ParamValue(std::string(8, '\0').data(), 8);
    KeystrandTest::AddInternalDescriptor(table, "Hardware Display", internal++);
    // This reference points into the table's list, so it is used up before the next descriptor is
    // added.
    auto& display = table.mInternalParamDescriptors.back();
    display.mDefaultValue = WL::ParamValue("", 0);
    display.mFlags |= WL::ParamFlags::kVariableSize;
    KeystrandTest::AddInternalDescriptor(table, "MIDI Channel", internal++);
    std::vector<std::string> channels = Numbered("Ch ", 1, 16);
    // With "Omni" in front the list has 17 entries and the position equals the channel number: 0
    // for all channels, 1 to 16 for a single one.
    channels.insert(channels.begin(), "Omni");
    table.mInternalParamDescriptors.back().AttachNewItemList(table).mItems = std::move(channels);
}

uint32_t IdOf(const std::string& name)
{
    // Looks in slot 0, where SetUp loads the instrument. An unknown name is reported with EXPECT
    // because ASSERT needs a function that returns void; the test then goes on with whatever id
    // came back.
    const auto [id, found] = WL::FindGlobalParamIdByName(kKey, 0, name);
    EXPECT_TRUE(found) << name;
    return id;
}

/** A browser that notes the calls the commands make. */
class RecordingBrowser : public JL::PresetBrowserController
{
public:
    // The overrides note the call and stop there: no base version runs, so nothing is really
    // browsed or loaded. The same preset comes back for any step, including 0, the step with which
    // commands ask for the browsed preset without moving.
    JL::PresetDataId BrowsePresets(JL::BrowseStep step) override
    {
        Note("BrowsePresets " + std::to_string(step.mWhole));
        return mBrowsed;
    }
    void LoadBrowsedPreset() override { Note("LoadBrowsedPreset"); }
    void SelectPrevious(bool) override { Note("SelectPrevious"); }
    void SelectNext(bool) override { Note("SelectNext"); }
    void ClearAllFilters(bool) override { Note("ClearAllFilters"); }
    bool IsPlaylistActive() const override { return mPlaylistActive; }
    bool CanSaveCurrentPreset() override { return true; }
    // The result tells the command whether the press was taken; a refused press makes the button's
    // parameter go back to 0.
    bool SelectMultiFilter(bool pressed) override
    {
        Note(std::string("SelectMultiFilter ") + (pressed ? "1" : "0"));
        return mTakesMultiFilter;
    }

    // Keeps the thread beside the call, so that a test can tell where a command ran. Both lists
    // grow together, but TakeCalls empties only mCalls.
    void Note(const std::string& call)
    {
        mCalls.push_back(call);
        mThreads.push_back(std::this_thread::get_id());
    }

    // The preset that BrowsePresets reports whatever the step; "Felt" is the name that the display
    // and the announcements use.
    JL::PresetDataId mBrowsed { "Pack", "Felt", "Piano" };
    bool mPlaylistActive = false;
    bool mTakesMultiFilter = false;
    std::vector<std::string> mCalls;
    std::vector<std::thread::id> mThreads;
};

/** The preset manager owns the recording browser the way the real one owns its browser. */
class CommandPresetManager : public KeystrandTest::FakePresetManager
{
public:
    // The raw pointer is taken before ownership moves to the manager. It is valid only as long as
    // the manager keeps this browser: once SetPresetBrowserController is given another one or
    // nullptr, mRecording must not be used.
    CommandPresetManager()
    {
        auto browser = std::make_unique<RecordingBrowser>();
        mRecording = browser.get();
        mRecording->mBrowsed.mInstrumentKey = 60;
        SetPresetBrowserController(std::move(browser));
    }
    JL::PresetBrowserController& GetPresetBrowserController() override
    {
        // The qualified call goes past FakePresetManager to the interface's own getter, which
        // hands out the browser set in the constructor, so the controller and the tests meet the
        // same object.
        return JL::IPresetManager::GetPresetBrowserController();
    }
    void SetPresetModified(uint32_t, int32_t, int32_t) override { mParamModified = true; }
    void SetHardwareFilterMode(float value) override { mFilterModes.push_back(value); }
    void SetCurrent(const JL::IPresetManager::SPresetState& state) { mCurrent = state; }

    RecordingBrowser* mRecording = nullptr;
    bool mParamModified = false;
    std::vector<float> mFilterModes;
};

class CommandController : public MidiTest::DevicesController
{
public:
    CommandController() : DevicesController(kPorts) {}
    // Notes the id without calling the base version; an empty mModifiedIds is how a test proves
    // that an edit left the preset unmarked.
    void NotifyPresetParamModified(uint32_t id, uint32_t, int32_t) override { mModifiedIds.push_back(id); }
    std::vector<uint32_t> mModifiedIds;
};

/** A screen tree root that takes the events it is told to take. */
class RecordingRoot : public WL::IHWBrowserRoot
{
public:
    bool HandleControllerEvent(const WL::HWControllerEvent& event) override
    {
        // Copies the three fields that the tests compare, then answers with mTakes: true ends the
        // command here, false lets it go on to the preset browser.
        mEvents.push_back({ event.mKind, event.mIndex, event.mFlag });
        return mTakes;
    }
    bool AcceptsBrowserState(const JL::PresetState&) override { return true; }
    void OnPresetBrowserState(const JL::PresetData&) override {}
    void ShowPresetBrowsing() override {}
    void ShowBrowserEntry(const JL::HWBrowserEntry&) override {}
    void SetLikedIndicator(bool) override {}
    void SetControlledPart(int) override {}
    void SetPartIndicator(int) override {}
    void ShowPartInsertion(const std::string&) override {}
    void Display(bool) override {}

    // A plain aggregate, so that a case can write { 2, 1, 0 }; the defaulted comparison lets
    // EXPECT_EQ compare whole lists.
    struct Event
    {
        int32_t mKind;
        int32_t mIndex;
        uint8_t mFlag;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> mEvents;
    bool mTakes = true;
};

class RecordingAnnouncer : public JL::IScreenReaderAnnouncer
{
public:
    void Announce(const std::string& text) override { mTexts.push_back(text); }
    std::vector<std::string> mTexts;
};

class HardwareCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Commands run at once on the message thread and are posted to it from other threads.
        // Making the test's thread the message thread lets Device() return with the command
        // already done.
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        RegisterCommandInstrument();
        // Created with new and given back with release() in TearDown. It exists before the ASSERT
        // below, so TearDown has a controller to release even when SetUp stops there.
        mController = new CommandController();
        mController->mPresetManager = &mPresets;
        mController->LoadSlot(0, kKey);
        mController->CreateMessageListener();
        // A failure here ends SetUp and the test body is skipped: without the hardware managers no
        // device could be connected.
        ASSERT_TRUE(MidiTest::StartHardwareManagers(*mController, kKey,
                                                    std::string(KEYSTRAND_TEST_FIXTURES) + "/commands.prefmidi.xml"));
        Connect("Plain Keys");
        mController->SetScreenReaderAnnouncer(&mAnnouncer);
    }
    void TearDown() override
    {
        // The switch outlives the fixture. Left on by one test, it would make the next one
        // announce as well.
        WL::SetAccessibilityEnabled(false);
        // mPresets and mAnnouncer are members of the fixture, so both are still alive while the
        // controller lets go of them.
        mController->release();
    }

    void Connect(const std::string& device)
    {
        // The name is read back to prove that the device was really selected. A failed ASSERT
        // returns from Connect alone, not from the test that called it.
        mController->GetOutputMidiManager()->SetCurrentControllerByName(device);
        ASSERT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), device);
    }
    WL::OutputHWManager& Manager() const { return *mController->GetOutputHWManager(); }
    RecordingBrowser& Browser() const { return *mPresets.mRecording; }

    /** The device moves a control: the host stores the value and tells the controller. */
    void Device(const std::string& name, float value, uint32_t source = kHost)
    {
        const uint32_t id = IdOf(name);
        // A cast to a reference throws when the parameter is of another type, so the test fails
        // here instead of going on with a null pointer.
        auto& parameter = dynamic_cast<WL::BaseParameter&>(mController->GetParamInterface(id));
        // Stored first, reported second. A command may write the parameter itself, as when an
        // encoder goes back to rest; storing the value afterwards would overwrite that.
        parameter.SetValueAndNotify(WL::ParamValue(value), source, false);
        mController->ParamChangedNotification(id, WL::ParamValue(value), source);
    }
    float Value(const std::string& name) const { return KeystrandTest::FloatValueOf(*mController, IdOf(name)); }
    // Hands over the calls so far and leaves an empty list, so a check covers just what happened
    // since the last one.
    std::vector<std::string> TakeCalls() { return std::exchange(Browser().mCalls, {}); }

    CommandPresetManager mPresets;
    CommandController* mController = nullptr;
    RecordingAnnouncer mAnnouncer;
};

//==============================================================================
// Browsing commands

struct DeviceEvent
{
    const char* mControl;
    float mValue;
    uint32_t mSource;
};

struct BrowseCase
{
    // Becomes the end of the test's name through the lambda at the instantiation, so it must be
    // unique and made of letters, digits and underscores.
    const char* mName;
    const char* mDevice;
    std::vector<DeviceEvent> mEvents;
    // The exact calls in their order; an empty list means that the events must not reach the
    // browser.
    std::vector<std::string> mCalls;
};

class BrowseCommandTest : public HardwareCommandsTest, public ::testing::WithParamInterface<BrowseCase>
{
};

TEST_P(BrowseCommandTest, CommandReachesTheBrowser)
{
    const BrowseCase& test = GetParam();
    Connect(test.mDevice);
    for (const DeviceEvent& event : test.mEvents)
        Device(event.mControl, event.mValue, event.mSource);
    EXPECT_EQ(TakeCalls(), test.mCalls);
}

// One step from rest in MIDI units: 65 is 64 + 1, and 63 below is 64 - 1, so the browser is told 1
// or -1.
const float kUp = 65.0f / 127.0f;
const float kDown = 63.0f / 127.0f;

// The timeout control counts by direction alone: 100 lies 36 above the centre and still moves one
// preset, 1 lies 63 below and moves one back, while 0 does nothing. Sources are judged per
// command: Next Preset accepts 0 as well as the device, Clear Filters refuses 0, and 3 is refused
// by both Browse Preset and Previous Preset. On "Filter Mode Keys" the next button moves the
// selection with BrowsePresets and does not load through SelectNext.
INSTANTIATE_TEST_SUITE_P(
    Commands, BrowseCommandTest,
    ::testing::Values(
        BrowseCase { "EncoderUp", "Plain Keys", { { "Browse Preset", kUp, kHost } }, { "BrowsePresets 1" } },
        BrowseCase { "EncoderDown", "Plain Keys", { { "Browse Preset", kDown, kHost } }, { "BrowsePresets -1" } },
        BrowseCase { "EncoderAtRest", "Plain Keys", { { "Browse Preset", kRest, kHost } }, {} },
        BrowseCase { "EngineSourceIgnored", "Plain Keys", { { "Browse Preset", kUp, 3 } }, {} },
        BrowseCase { "ValidateLoadsOnRelease",
                     "Plain Keys",
                     { { "Validate Preset", 1.0f, kHost }, { "Validate Preset", 0.0f, kHost } },
                     { "BrowsePresets 0", "LoadBrowsedPreset" } },
        BrowseCase { "TimeoutForward", "Plain Keys", { { "Select Preset Timeout", 100.0f / 127.0f, 0 } },
                     { "BrowsePresets 1" } },
        BrowseCase { "TimeoutBack", "Plain Keys", { { "Select Preset Timeout", 1.0f / 127.0f, 11 } },
                     { "BrowsePresets -1" } },
        BrowseCase { "TimeoutAtRest", "Plain Keys", { { "Select Preset Timeout", kRest, kHost } }, {} },
        BrowseCase { "TimeoutAtZero", "Plain Keys", { { "Select Preset Timeout", 0.0f, kHost } }, {} },
        BrowseCase { "PreviousLoads", "Plain Keys", { { "Previous Preset", 1.0f, kHost } }, { "SelectPrevious" } },
        BrowseCase { "NextLoads", "Plain Keys", { { "Next Preset", 1.0f, 0 } }, { "SelectNext" } },
        BrowseCase { "NextReleased", "Plain Keys", { { "Next Preset", 0.0f, kHost } }, {} },
        BrowseCase { "PreviousFromEngineIgnored", "Plain Keys", { { "Previous Preset", 1.0f, 3 } }, {} },
        BrowseCase { "FilterModeDeviceOnlySelects", "Filter Mode Keys", { { "Next Preset", 1.0f, kHost } },
                     { "BrowsePresets 1" } },
        BrowseCase { "ClearFiltersFromTheDevice", "Plain Keys", { { "Clear Filters", 1.0f, kHost } },
                     { "ClearAllFilters" } },
        BrowseCase { "ClearFiltersFromTheHostIgnored", "Plain Keys", { { "Clear Filters", 1.0f, 0 } }, {} },
        BrowseCase { "OneEncoderBrowsesPresetsWithoutShift", "One Encoder Keys", { { "Browse Filter", kUp, kHost } },
                     { "BrowsePresets 1" } },
        BrowseCase { "LearnModeStopsBrowsing",
                     "Plain Keys",
                     { { "MIDI Assign", 1.0f, 2 }, { "Browse Preset", kUp, kHost } },
                     {} },
        BrowseCase { "InfoChangeOfLearnDoesNothing",
                     "Plain Keys",
                     { { "MIDI Assign", 1.0f, 6 }, { "Browse Preset", kUp, kHost } },
                     { "BrowsePresets 1" } }),
    [](const ::testing::TestParamInfo<BrowseCase>& info) { return std::string(info.param.mName); });

// A device that chooses its filtering mode: in that mode its previous and next buttons go back
// up once taken; elsewhere the button keeps the device's value.
TEST_F(HardwareCommandsTest, PresetStepButtonsGoBackUpInTheDevicesFilteringMode)
{
    struct Case
    {
        const char* mDevice;
        bool mFilteringMode;
        // What the button's parameter reads after the press, while the device still holds it down.
        float mAfter;
    };
    for (const Case& test : { Case { "Filter Mode Keys", true, 0.0f }, Case { "Filter Mode Keys", false, 1.0f },
                              Case { "Plain Keys", true, 1.0f } })
    {
        Connect(test.mDevice);
        Browser().SetHardwareFilteringMode(test.mFilteringMode);
        for (const char* button : { "Previous Preset", "Next Preset" })
        {
            Device(button, 1.0f);
            EXPECT_EQ(Value(button), test.mAfter) << test.mDevice << " " << test.mFilteringMode << " " << button;
            // Released before the next round, so that the following press starts from 0 whether or
            // not the controller put the button back up.
            Device(button, 0.0f);
        }
        TakeCalls();
    }
}

TEST_F(HardwareCommandsTest, OneEncoderBrowsesFiltersWhileShiftIsHeld)
{
    Connect("One Encoder Keys");
    // Shift sets the browser's browse flag, and from then on the encoder and the validate button
    // act on the filters. The list of calls stays empty because the recording browser notes preset
    // moves and loads.
    Device("HW Controller Shift", 1.0f);
    ASSERT_TRUE(Browser().GetHardwareBrowseFlag());
    Device("Browse Preset", kUp);
    Device("Validate Preset", 1.0f);
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> {}) << "the filters moved, not the presets";
    // Letting go clears the flag and asks for the browsed preset with step 0. After that even the
    // Browse Filter control moves presets, as it does on this device while shift is up.
    Device("HW Controller Shift", 0.0f);
    EXPECT_FALSE(Browser().GetHardwareBrowseFlag());
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 0" }) << "the device shows the browsed preset again";
    Device("Browse Filter", kUp);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 1" });
}

TEST_F(HardwareCommandsTest, ReleasingShiftTakesAShowingBrowsePanelBackToTheExplorePage)
{
    Connect("One Encoder Keys");
    KeystrandTest::RecordingBrowserView view;
    // The browser gets a plain pointer to a local view, so resetBrowserComponent has to run before
    // the test ends.
    Browser().setBrowserComponent(&view);
    for (const bool panel : { true, false })
    {
        view.browsePanelShowing = panel;
        // The counters start at 0 in both rounds. With the panel showing, the release opens the
        // library page and the explore page once; without it neither opens, and the display is
        // refreshed either way.
        view.libraryPages = view.explorePages = view.displayRefreshes = 0;
        Device("HW Controller Shift", 1.0f);
        EXPECT_EQ(view.libraryPages + view.explorePages + view.displayRefreshes, 0) << "a press signals nothing";
        Device("HW Controller Shift", 0.0f);
        EXPECT_EQ(view.libraryPages, panel ? 1 : 0) << panel;
        EXPECT_EQ(view.explorePages, panel ? 1 : 0) << panel;
        EXPECT_GE(view.displayRefreshes, 1) << panel;
    }
    Browser().resetBrowserComponent();
    TakeCalls();
}

TEST_F(HardwareCommandsTest, EncodersAreSetBackToRestWithoutUndoOrModifiedMark)
{
    const int64_t before = mController->GetUndoHistory().GetTransactionCount();
    Device("Browse Preset", kUp);
    Device("Select Preset Timeout", 100.0f / 127.0f);
    // With the value back at 64/127 a second step up, again sent as 65/127, is once more a change
    // of the parameter.
    EXPECT_FLOAT_EQ(Value("Browse Preset"), kRest);
    EXPECT_FLOAT_EQ(Value("Select Preset Timeout"), kRest);
    EXPECT_EQ(mController->GetUndoHistory().GetTransactionCount(), before);
    EXPECT_TRUE(mController->mModifiedIds.empty());
}

TEST_F(HardwareCommandsTest, ValidateLongPressConsumesTheRelease)
{
    // Holding the button is enough to set up a long press. The test calls the timer's callback
    // itself, so the outcome does not depend on real time.
    Device("Validate Preset", 1.0f);
    // Timer 1 expires: the long press takes the button.
    mController->GetMessageListener()->timerCallback(1);
    EXPECT_TRUE(mController->IsValidateLongPressConsumed());
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 0" }) << "the mark's preset";
    // The device shows the preset's new mark (this browser has no list, so the mark stays off).
    EXPECT_EQ(Manager().GetLastDisplayText().find("Unliked " + Browser().mBrowsed.mName) != std::string::npos, true)
        << Manager().GetLastDisplayText();
    // The long press has used up this hold, so its release does nothing. That covers the one
    // release: the next short press and release load the preset as usual.
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> {}) << "nothing loaded on the release";
    Device("Validate Preset", 1.0f);
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string> { "BrowsePresets 0", "LoadBrowsedPreset" }));
}

TEST_F(HardwareCommandsTest, ValidatingThePresetTheEditedPartHoldsDoesNotReloadIt)
{
    JL::IPresetManager::SPresetState state;
    // Child 0 belongs to part 1 and child 1 to part 2. Part 2 therefore already holds the browsed
    // preset and the load is skipped; with part 1 selected the child is "Other" and the load goes
    // ahead.
    state.mPreset.mChildren = { JL::PresetDataId("Pack", "Other"), Browser().mBrowsed };
    mPresets.SetCurrent(state);
    mController->GetParamMappingMgr()->SetCurrentSlot(2);
    Device("Validate Preset", 1.0f);
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 0" });

    mController->GetParamMappingMgr()->SetCurrentSlot(1);
    Device("Validate Preset", 1.0f);
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string> { "BrowsePresets 0", "LoadBrowsedPreset" }));
}

TEST_F(HardwareCommandsTest, ValidateOfAPartBeyondThePresetLoadsIt)
{
    // The current preset has no children: the part index must not read past them.
    mController->GetParamMappingMgr()->SetCurrentSlot(2);
    // Part 2 would be child 1, which does not exist. A part without a child counts as holding
    // another preset, so the load follows.
    Device("Validate Preset", 1.0f);
    Device("Validate Preset", 0.0f);
    EXPECT_EQ(TakeCalls(), (std::vector<std::string> { "BrowsePresets 0", "LoadBrowsedPreset" }));
}

TEST_F(HardwareCommandsTest, PresetMovesAnnounceTheHeaderOnce)
{
    WL::SetAccessibilityEnabled(true);
    RecordingAnnouncer browserAnnouncer;
    Browser().SetScreenReaderAnnouncer(&browserAnnouncer);
    Device("Browse Preset", kUp);
    Device("Browse Preset", kUp);
    // The same preset is browsed both times: the heading is spoken with the first move and the
    // name alone with the second.
    EXPECT_EQ(browserAnnouncer.mTexts, (std::vector<std::string> { "Browsing presets, Felt", "Felt" }));
    // browserAnnouncer is local while the browser lives on in the fixture, so the pointer is taken
    // back here.
    Browser().SetScreenReaderAnnouncer(nullptr);
}

TEST_F(HardwareCommandsTest, MissingBrowserDropsTheCommandWithoutThrowing)
{
    // Replacing the browser with nullptr destroys the recording one, so Browser() and TakeCalls()
    // cannot be used from here on; what remains to check is that nothing is thrown.
    mPresets.SetPresetBrowserController(nullptr);
    EXPECT_NO_THROW(Device("Browse Preset", kUp));
    EXPECT_NO_THROW(Device("Next Preset", 1.0f));
}

//==============================================================================
// Screen tree and the device's buttons

struct TreeCase
{
    const char* mName;
    const char* mControl;
    float mValue;
    // The root's answer. With false the command also goes its usual way and shows up in mCalls.
    bool mTakes;
    std::vector<RecordingRoot::Event> mEvents;
    std::vector<std::string> mCalls;
};

class TreeCommandTest : public HardwareCommandsTest, public ::testing::WithParamInterface<TreeCase>
{
};

TEST_P(TreeCommandTest, TreeIsOfferedTheEventFirst)
{
    const TreeCase& test = GetParam();
    RecordingRoot root;
    root.mTakes = test.mTakes;
    Manager().SetBrowserRoot(&root);
    Device(test.mControl, test.mValue);
    // Taken out before the checks: the root is local and must not stay registered once the test
    // has returned.
    Manager().SetBrowserRoot(nullptr);
    EXPECT_EQ(root.mEvents, test.mEvents);
    EXPECT_EQ(TakeCalls(), test.mCalls);
}

// The events read { kind, index, flag }. Kind 1 is a screen button, whose index is its number less
// one, so button 8 gives 7; kind 2 is a browse with the step as index; 3 is validate; 4 is back,
// with index 1 and flag 0 for a press. For kinds 1 and 3 the flag is 1 when pressed.
INSTANTIATE_TEST_SUITE_P(
    Buttons, TreeCommandTest,
    ::testing::Values(TreeCase { "BrowseTaken", "Browse Preset", kUp, true, { { 2, 1, 0 } }, {} },
                      TreeCase { "BrowseNotTaken", "Browse Preset", kUp, false, { { 2, 1, 0 } }, { "BrowsePresets 1" } },
                      TreeCase { "ValidateTaken", "Validate Preset", 1.0f, true, { { 3, 0, 1 } }, {} },
                      TreeCase { "ScreenButton1", "HardwareDisplayControl1", 1.0f, true, { { 1, 0, 1 } }, {} },
                      TreeCase { "ScreenButton8Released", "HardwareDisplayControl8", 0.0f, true, { { 1, 7, 0 } }, {} },
                      TreeCase { "BackPressed", "HardwareBackControl", 1.0f, true, { { 4, 1, 0 } }, {} }),
    [](const ::testing::TestParamInfo<TreeCase>& info) { return std::string(info.param.mName); });

//==============================================================================
// The essential device's state machine

/** A state machine that notes the browse and validate events it is offered. */
class OfferedStates : public WL::IMXE3BrowserStates
{
public:
    // Reports one state throughout and refuses to enter another, so the outcome of a case depends
    // on mTakes alone.
    State GetStateId() const override { return State::BrowsingPresets; }
    bool Enter(State) override { return false; }
    bool IsEditingParts() const override { return false; }
    void OnButton(int32_t, bool) override {}
    bool OnBrowse(int32_t step, float) override
    {
        mOffers.push_back("Browse " + std::to_string(step));
        return mTakes;
    }
    bool OnValidate(bool pressed) override
    {
        mOffers.push_back(pressed ? "Validate down" : "Validate up");
        return mTakes;
    }
    // Noted too, so that a refresh no case expects makes the comparison of mOffers fail.
    void RefreshButtons() override { mOffers.push_back("Refresh"); }

    std::vector<std::string> mOffers;
    bool mTakes = false;
};

struct StateMachineCase
{
    const char* mName;
    const char* mDevice;
    bool mTakes;
    std::vector<DeviceEvent> mEvents;
    std::vector<std::string> mOffers;
    // Calls that still reach the preset browser: none for an event that the state machine took.
    std::vector<std::string> mCalls;
};

class StateMachineCommandTest : public HardwareCommandsTest, public ::testing::WithParamInterface<StateMachineCase>
{
};

TEST_P(StateMachineCommandTest, EssentialDeviceOffersTheEventToItsStateMachine)
{
    const StateMachineCase& test = GetParam();
    Connect(test.mDevice);
    OfferedStates states;
    states.mTakes = test.mTakes;
    // Installed after Connect, so what connecting does to the states goes to the manager's own
    // machine and not into mOffers. The browser calls noted until then are dropped below.
    Manager().SetEssentialStates(&states);
    TakeCalls();
    for (const DeviceEvent& event : test.mEvents)
        Device(event.mControl, event.mValue, event.mSource);
    // Puts the manager's own states back before the local ones disappear.
    Manager().SetEssentialStates(&Manager().GetMXE3BrowserStates());
    EXPECT_EQ(states.mOffers, test.mOffers);
    EXPECT_EQ(TakeCalls(), test.mCalls);
}

// An accepted event ends at the state machine; a refused one goes on to the browser as it does for
// another device. The last case would accept, yet its list of offers is empty because "Plain Keys"
// is connected.
INSTANTIATE_TEST_SUITE_P(
    Commands, StateMachineCommandTest,
    ::testing::Values(
        StateMachineCase { "BrowseTaken", "Marvox Essential mk3", true, { { "Browse Preset", kUp, kHost } },
                           { "Browse 1" }, {} },
        StateMachineCase { "BrowseNotTakenBrowsesPresets", "Marvox Essential mk3", false,
                           { { "Browse Preset", kDown, kHost } }, { "Browse -1" }, { "BrowsePresets -1" } },
        StateMachineCase { "ValidateTaken", "Marvox Essential mk3", true,
                           { { "Validate Preset", 1.0f, kHost }, { "Validate Preset", 0.0f, kHost } },
                           { "Validate down", "Validate up" }, {} },
        StateMachineCase { "ValidateNotTakenLoads", "Marvox Essential mk3", false,
                           { { "Validate Preset", 1.0f, kHost }, { "Validate Preset", 0.0f, kHost } },
                           { "Validate down", "Validate up" }, { "BrowsePresets 0", "LoadBrowsedPreset" } },
        StateMachineCase { "OtherDeviceNeverOffers", "Plain Keys", true, { { "Browse Preset", kUp, kHost } }, {},
                           { "BrowsePresets 1" } }),
    [](const ::testing::TestParamInfo<StateMachineCase>& info) { return std::string(info.param.mName); });

TEST_F(HardwareCommandsTest, EssentialFilterStateBrowsesFiltersInsteadOfPresets)
{
    Connect("Marvox Essential mk3");
    // Enter answers whether the state was taken up. If it was not, the checks below would prove
    // nothing, hence the ASSERT.
    ASSERT_TRUE(Manager().GetMXE3BrowserStates().Enter(WL::IMXE3BrowserStates::State::BrowsingFilters));
    TakeCalls();
    Device("Browse Preset", kUp);
    const std::vector<std::string> calls = TakeCalls();
    // Other calls may be noted while the filters move, so the check counts just the preset step.
    // Going back to the preset state brings that step back.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "BrowsePresets 1"), 0);
    ASSERT_TRUE(Manager().GetMXE3BrowserStates().Enter(WL::IMXE3BrowserStates::State::BrowsingPresets));
    TakeCalls();
    Device("Browse Preset", kUp);
    EXPECT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 1" });
}

TEST_F(HardwareCommandsTest, ScreenButtonsOutsideTheStripAreRefused)
{
    RecordingRoot root;
    Manager().SetBrowserRoot(&root);
    // The strip has eight buttons, 0 to 7, so 8 is the first number past its end and -1 the last
    // before its start. The root notes whatever it is sent, so an empty list shows that nothing
    // was.
    for (const int32_t led : { -1, 8, 1000 })
        Manager().SetLedStateEvent(led, true);
    Manager().SetBrowserRoot(nullptr);
    EXPECT_TRUE(root.mEvents.empty());
}

TEST_F(HardwareCommandsTest, UndoAndRedoButtonsStepOnTheirRelease)
{
    const int64_t start = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::steady_clock::now().time_since_epoch())
                              .count();
    // Each reading of this clock is 1,000 seconds after the last, so undo logic that looks at the
    // time between steps finds no two close together, however fast the test runs.
    mController->SetUndoClock([tick = start]() mutable { return tick += 1'000'000'000'000; });
    WL::UndoSystem& undo = mController->GetUndoHistory();
    undo.SetEnabled(true);
    int undone = 0;
    int redone = 0;
    // The first function redoes and the second undoes, and both report success with true. Adding
    // the change does not run the redo: the count is still expected to be 1 after a single redo at
    // the end.
    ASSERT_TRUE(undo.AddLambdaChange([&] { ++redone; return true; }, [&] { ++undone; return true; }, "step"));
    Device("HardwareUndoControl", 1.0f);
    EXPECT_EQ(undone, 0) << "pressed";
    // Source 0 stores the release without making the step. The device's own release that follows
    // carries the same 0 and does step, so the source decides and not a change of value.
    Device("HardwareUndoControl", 0.0f, 0);
    EXPECT_EQ(undone, 0) << "released, but not from the device";
    Device("HardwareUndoControl", 0.0f);
    EXPECT_EQ(undone, 1);
    Device("HardwareRedoControl", 1.0f);
    Device("HardwareRedoControl", 0.0f);
    EXPECT_EQ(redone, 1);
}

//==============================================================================
// Part edits

struct PartCase
{
    const char* mName;
    const char* mControl;
    uint32_t mSource;
    int32_t mShortcutPart; ///< -1: shortcuts off
    const char* mChanged;  ///< parameter expected to move, or ""
    float mExpected;
    const char* mAnnounced;
};

class PartEditTest : public HardwareCommandsTest, public ::testing::WithParamInterface<PartCase>
{
};

TEST_P(PartEditTest, OctaveAndTransposeMoveTheHeldPart)
{
    const PartCase& test = GetParam();
    WL::SetAccessibilityEnabled(true);
    Connect("Marvox mk3");
    // The middle of the range is the entry "0" in the lists of five and of seven entries, which
    // leaves room for a step either way.
    for (const char* name : { "Slot1_TransposeOctave", "Slot2_TransposeOctave", "Slot1_Transpose" })
        KeystrandTest::SetAsShell(*mController, IdOf(name), 0.5f);
    // Stands in for a part button held on the device. Parts are counted from 0 here: 0 edits Slot1
    // and 1 edits Slot2.
    Manager().mPartShortcutsActive = test.mShortcutPart >= 0;
    Manager().mShortcutPart = test.mShortcutPart;
    const int64_t before = mController->GetUndoHistory().GetTransactionCount();
    Device(test.mControl, 1.0f, test.mSource);
    for (const char* name : { "Slot1_TransposeOctave", "Slot2_TransposeOctave", "Slot1_Transpose" })
        EXPECT_FLOAT_EQ(Value(name), std::string(name) == test.mChanged ? test.mExpected : 0.5f) << name;
    const std::vector<std::string> announced =
        *test.mAnnounced != 0 ? std::vector<std::string> { test.mAnnounced } : std::vector<std::string> {};
    EXPECT_EQ(mAnnouncer.mTexts, announced);
    EXPECT_EQ(mController->GetUndoHistory().GetTransactionCount(), before) << "never undoable";
    EXPECT_TRUE(mController->mModifiedIds.empty()) << "never marks the preset";
}

// The essential device's octave screen edits the part like the octave buttons do.
TEST_F(HardwareCommandsTest, EssentialOctaveScreenMakesTheControllersPartEdit)
{
    WL::SetAccessibilityEnabled(true);
    Connect("Marvox Essential mk3");
    KeystrandTest::SetAsShell(*mController, IdOf("Slot2_TransposeOctave"), 0.5f);
    const int64_t before = mController->GetUndoHistory().GetTransactionCount();
    WL::MXE3BrowserHost host(Manager(), mController);
    // This call counts parts from 1, so 2 is Slot2. One octave down is one of five entries: 0.5 -
    // 1/5 = 0.3, announced with the entry's text, -1.
    host.SetPartTranspose(2, -1);
    EXPECT_FLOAT_EQ(Value("Slot2_TransposeOctave"), 0.3f);
    EXPECT_EQ(mAnnouncer.mTexts, std::vector<std::string> { "Octave Part 2 -1" });
    EXPECT_EQ(mController->GetUndoHistory().GetTransactionCount(), before) << "never undoable";
    EXPECT_TRUE(mController->mModifiedIds.empty()) << "never marks the preset";
}

TEST_F(HardwareCommandsTest, ShellEditsOutsideHardwareCommandsStillMarkThePreset)
{
    // Counterpart to the part edits: a saved parameter changed under the shell's source, but
    // outside a hardware command, is reported exactly once. The source alone is thus not what
    // keeps a part edit from marking the preset.
    mController->SetParamValue(WL::ChangeSource::kShell, IdOf("Volume"), WL::ParamValue(0.25f));
    EXPECT_EQ(mController->mModifiedIds, std::vector<uint32_t> { IdOf("Volume") });
}

// A step is one entry wide: 1/5 for octaves, so 0.5 becomes 0.7 or 0.3, and 1/7 for transpose. The
// result stays in the middle of its entry: 0.7 * 5 = 3.5 lies in entry 3, whose text "1" is what
// gets announced. Without a held part, or from source 2, nothing moves and nothing is said.
INSTANTIATE_TEST_SUITE_P(
    Parts, PartEditTest,
    ::testing::Values(
        PartCase { "OctavePlusPart1", "Oct Plus", kHost, 0, "Slot1_TransposeOctave", 0.7f, "Octave Part 1 1" },
        PartCase { "OctaveMinusPart2", "Oct Minus", kHost, 1, "Slot2_TransposeOctave", 0.3f, "Octave Part 2 -1" },
        PartCase { "TransposePlusPart1", "TransposePlus", kHost, 0, "Slot1_Transpose", 0.5f + 1.0f / 7.0f,
                   "Transpose Part 1 1" },
        PartCase { "NoPartHeld", "Oct Plus", kHost, -1, "", 0.0f, "" },
        PartCase { "NotFromTheDevice", "Oct Plus", 2, 0, "", 0.0f, "" }),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.mName); });

struct ChannelCase
{
    // Counted from 1; 0 and 3 lie outside the two parts and must change nothing.
    uint32_t mPart;
    float mStart;
    int32_t mDelta;
    // Empty when no channel may move; mExpected is then not used.
    const char* mParam;
    float mExpected;
    bool mEdited;
};

class MidiChannelTest : public HardwareCommandsTest, public ::testing::WithParamInterface<ChannelCase>
{
};

TEST_P(MidiChannelTest, ChannelMovesWithinItsList)
{
    const ChannelCase& test = GetParam();
    KeystrandTest::SetAsShell(*mController, IdOf("Slot1_MidiChannel"), test.mStart);
    KeystrandTest::SetAsShell(*mController, IdOf("Slot2_MidiChannel"), test.mStart);
    // Cleared first, so that a flag set afterwards comes from this edit.
    mController->GetParamMappingMgr()->SetPartTabComboUsed(false);
    mController->ChangePartMidiChannel(test.mPart, test.mDelta);
    if (*test.mParam != 0)
    {
        EXPECT_FLOAT_EQ(Value(test.mParam), test.mExpected);
    }
    // Both channels start at mStart, so the sum shows that the other part kept its value. For a
    // refused part it is simply twice the start.
    EXPECT_FLOAT_EQ(Value("Slot1_MidiChannel") + Value("Slot2_MidiChannel"),
                    (*test.mParam != 0 ? test.mExpected : test.mStart) + test.mStart);
    EXPECT_EQ(mController->GetParamMappingMgr()->IsPartTabComboUsed(), test.mEdited);
}

// Sixteen channels lie 1/15 apart, so one up from 0 is 1/15. At the ends the value stops: three up
// from 1.0 stays at 1.0 and five down from 0 stays at 0, and both still count as an edit.
INSTANTIATE_TEST_SUITE_P(Channels, MidiChannelTest,
                         ::testing::Values(ChannelCase { 1, 0.0f, 1, "Slot1_MidiChannel", 1.0f / 15.0f, true },
                                           ChannelCase { 2, 1.0f, 3, "Slot2_MidiChannel", 1.0f, true },
                                           ChannelCase { 2, 0.0f, -5, "Slot2_MidiChannel", 0.0f, true },
                                           ChannelCase { 3, 0.5f, 1, "", 0.0f, false },
                                           ChannelCase { 0, 0.5f, 1, "", 0.0f, false }));

TEST_F(HardwareCommandsTest, SplitKeyMovesTheEdgeTheDeviceSelected)
{
    Connect("Marvox Essential mk3");
    KeystrandTest::SetAsShell(*mController, IdOf("Slot2_LowNote"), 60.0f / 127.0f);
    // Selects edge 2, the lower limit of part 2; the split change then moves that edge one key,
    // from 60/127 to 61/127.
    Manager().ShowPartsInfo(2, true);
    mController->ChangeSplitKey(1);
    EXPECT_FLOAT_EQ(Value("Slot2_LowNote"), 61.0f / 127.0f);
    // An edge beyond the four is clamped by the parts screen: it never reaches another parameter.
    Manager().ShowPartsInfo(9, true);
    EXPECT_EQ(Manager().GetSelectedSplitEdge(), 3);
}

TEST_F(HardwareCommandsTest, PartButtonShortPressCyclesAndLongPressFiresOnce)
{
    Connect("Marvox Essential mk3");
    Device("MapControllerTab", 1.0f);
    mController->GetMessageListener()->timerCallback(3);
    EXPECT_TRUE(mController->IsPartLongPressFired());
    // The same hold expires a second time before the button comes up; the release has to clear the
    // flag all the same. The press and release after it, with no expiry between them, are the
    // short press.
    mController->GetMessageListener()->timerCallback(3);
    Device("MapControllerTab", 0.0f);
    EXPECT_FALSE(mController->IsPartLongPressFired()) << "cleared by the release";
    Device("MapControllerTab", 1.0f);
    Device("MapControllerTab", 0.0f);
    // A single-part preset on the essential device: the device explains instead of cycling.
    EXPECT_EQ(Manager().GetLastDisplayText().find("Long press to edit") != std::string::npos, true);
}

//==============================================================================
// Switches

// The essential device's screens follow the controlled part: presets for live, the part's
// controls otherwise, and a part being chosen for adding keeps its screen.
TEST_F(HardwareCommandsTest, CyclingThePartMovesTheEssentialDevicesScreens)
{
    Connect("Marvox Essential mk3");
    WL::MXE3Browser& device = Manager().GetMXE3Browser();
    // A known state to start from; the rounds then set their own starting part.
    device.EnterBrowsingPresets();
    // From the part it starts at, the next part: 1 and 2 control a part, 0 browses presets.
    const std::vector<std::pair<int32_t, int32_t>> cases { { 0, WL::MXE3Browser::kControllingPart },
                                                           { 1, WL::MXE3Browser::kControllingPart },
                                                           { 2, WL::MXE3Browser::kBrowsingPresets } };
    for (const auto& [from, state] : cases)
    {
        mController->GetParamMappingMgr()->SetCurrentSlot(from);
        mController->CycleControlledPart();
        EXPECT_EQ(device.GetStateId(), state) << "from part " << from;
    }
    // While a part is being added or replaced the screen must survive the cycling that chose
    // another screen in the rounds above.
    device.EnterAddingOrReplacingPart();
    mController->CycleControlledPart();
    EXPECT_EQ(device.GetStateId(), WL::MXE3Browser::kAddingOrReplacingPart);
}

TEST_F(HardwareCommandsTest, ControllerChoiceIsHeardInLearnModeAndNamedInItsFixedText)
{
    // Learn mode stops the browse commands, but the choice of a controller has to get through,
    // which is why it is switched on first.
    Device("MIDI Assign", 1.0f, WL::ChangeSource::kShell);
    Device("MIDI Controller", 1.0f, WL::ChangeSource::kShell);
    EXPECT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), "Marvox Essential mk3");
    const WL::ParamValue& name = mController->GetParamInterface(IdOf("MidiControllerName")).GetValue();
    ASSERT_TRUE(name.IsData());
    // GetData fills in the size, and the string is built from exactly that many bytes, as the text
    // takes up all eight and leaves no room for a closing zero.
    uint32_t size = 0;
    const auto* bytes = static_cast<const char*>(name.GetData(size));
    EXPECT_EQ(std::string(bytes, size), "Marvox E") << "cut to the parameter's eight bytes";
}

TEST_F(HardwareCommandsTest, ControllerChoiceTellsTheBrowserTheDeviceAndHowItBrowses)
{
    using Capabilities = JL::PresetBrowserController::HardwareCapabilities;
    struct Case
    {
        float value;
        const char* device;
        bool filteringMode;
        Capabilities capabilities;
        bool includeAll;
        std::vector<float> filterModes;
    };
    // "Filter Mode Keys" can choose its filtering mode, locks in a category, sends a third line
    // and lists all types and subtypes; each of the next three has one flag of its own, so no
    // two options can trade places; "Plain Keys" says nothing.
    const Capabilities filterKeys { true, true, false, false, true, false };
    // Values from 0 to 0.8 in steps of a fifth pick entries 0 to 4 of the device list. Only
    // "Filter Mode Keys" passes a filter mode to the preset manager: 1.0 while the browser's
    // filtering mode is off and 0.0 while it is on.
    const Case cases[] = {
        { 0.2f, "Filter Mode Keys", false, filterKeys, true, { 1.0f } },
        { 0.2f, "Filter Mode Keys", true, filterKeys, true, { 0.0f } },
        { 0.4f, "Locked Keys", true, { false, true, false, false, false, false }, false, {} },
        { 0.6f, "Back Entry Keys", true, { false, false, true, false, false, false }, false, {} },
        { 0.8f, "Load First Keys", true, { false, false, false, true, false, false }, false, {} },
        { 0.0f, "Plain Keys", true, {}, false, {} },
    };
    for (const Case& test : cases)
    {
        Browser().SetHardwareFilteringMode(test.filteringMode);
        // Everything is switched on first, so a flag that the choice fails to write stays true and
        // is caught wherever false is expected.
        Browser().SetHardwareCapabilities({ true, true, true, true, true, true });
        Browser().SetBrowseOptions(true, true, true, true);
        mPresets.mFilterModes.clear();
        Device("MIDI Controller", test.value, WL::ChangeSource::kShell);
        EXPECT_EQ(Browser().GetHardwareControllerName(), test.device);
        EXPECT_EQ(Browser().GetHardwareCapabilities(), test.capabilities) << test.device;
        // GetBrowseOptions returns bare booleans with the lock first. Filling the array by field
        // name ties each position to the capability it must follow.
        const std::array<bool, 4> options { test.capabilities.lockInCategory, test.capabilities.canSelectFilteringMode,
                                            test.capabilities.addBackButtonInCategory,
                                            test.capabilities.selectFirstPresetOnCategoryChange };
        EXPECT_EQ(Browser().GetBrowseOptions(), options) << test.device;
        EXPECT_EQ(Browser().GetFilterLists().types.GetIncludeAllTypeSubtype(), test.includeAll) << test.device;
        EXPECT_EQ(mPresets.mFilterModes, test.filterModes) << test.device << " " << test.filteringMode;
    }
}

/** The standalone application's side: the notifications it hears. */
class RecordingApplication : public JL::IStandaloneApplicationListener
{
public:
    void OnPluginNotification(int32_t kind, const void* data, size_t size) override
    {
        // The text arrives with its closing zero counted in size, which size - 1 leaves off.
        // Testing size > 0 keeps that subtraction from wrapping round; without data the entry is
        // just the kind and a space.
        mHeard.push_back(std::to_string(kind) + " "
                         + (data != nullptr && size > 0 ? std::string(static_cast<const char*>(data), size - 1) : ""));
    }
    std::vector<std::string> mHeard;
};

struct ControllerChoiceCase
{
    const char* mName;
    uint32_t mSource;
    bool mFactory;
    bool mReadOnly;
    bool mListening;
    const char* mAssignments;
    std::vector<std::string> mHeard;
};

class ControllerChoiceTest : public HardwareCommandsTest, public ::testing::WithParamInterface<ControllerChoiceCase>
{
};

TEST_P(ControllerChoiceTest, ChoiceTakesTheDevicesAssignmentsAndTellsTheApplication)
{
    const ControllerChoiceCase& test = GetParam();
    JL::MidiAssignmentConfig current;
    current.SetName("Current");
    current.factory = test.mFactory;
    current.readOnly = test.mReadOnly;
    // A set is identified by its name together with the factory flag, so adding and selecting have
    // to use the same pair.
    mController->AddConfig({ "Current", test.mFactory }, current, false);
    mController->SelectConfig({ "Current", test.mFactory });
    RecordingApplication application;
    if (test.mListening)
        mController->NotifyListeners(&application);
    // Drops whatever was heard on registering, so the list holds what the choice itself sends.
    application.mHeard.clear();

    Device("MIDI Controller", 1.0f, test.mSource);
    EXPECT_EQ(mController->GetOutputMidiManager()->GetCurrentControllerName(), "Marvox Essential mk3");
    EXPECT_EQ(mController->GetCurrentConfigName(), test.mAssignments);
    EXPECT_EQ(application.mHeard, test.mHeard);
    // The application object is local, so the controller is made to let go of it before it is
    // destroyed.
    mController->NotifyListeners(nullptr);
}

// A choice from source 0 takes the device's own set, but just over a factory set that may be
// edited: the read-only set and the user set stay. A choice from the device or the editor keeps
// the set and sends notification 1 with the name of the port, "Marvox Essential mk3 MIDI 1", not
// of the device.
INSTANTIATE_TEST_SUITE_P(
    Choices, ControllerChoiceTest,
    ::testing::Values(
        ControllerChoiceCase { "HostEditOnEditableFactorySet", 0, true, false, true, "Marvox", {} },
        ControllerChoiceCase { "HostEditOnReadOnlyFactorySet", 0, true, true, true, "Current", {} },
        ControllerChoiceCase { "HostEditOnUserSet", 0, false, false, true, "Current", {} },
        ControllerChoiceCase { "DeviceChoiceNamesThePort", kHost, true, false, true, "Current",
                               { "1 Marvox Essential mk3 MIDI 1" } },
        ControllerChoiceCase { "EditorChoiceNamesThePort", WL::ChangeSource::kShell, false, false, true, "Current",
                               { "1 Marvox Essential mk3 MIDI 1" } },
        ControllerChoiceCase { "NoApplicationHearsNothing", kHost, false, false, false, "Current", {} }),
    [](const ::testing::TestParamInfo<ControllerChoiceCase>& info) { return std::string(info.param.mName); });

struct AccessibilityCase
{
    uint32_t mSource;
    float mValue;
    bool mEnabled;
};

class AccessibilitySwitchTest : public HardwareCommandsTest, public ::testing::WithParamInterface<AccessibilityCase>
{
};

TEST_P(AccessibilitySwitchTest, SwitchIsStoredUnlessTheShellSetIt)
{
    const AccessibilityCase& test = GetParam();
    const std::filesystem::path file = mController->GetAccessibilityStatePath();
    // The folder may not exist yet, and a file left by an earlier run would look like a stored
    // state; both are settled before the change.
    std::filesystem::create_directories(file.parent_path());
    KeystrandTest::RemoveTestPath(file);
    Device("EnableAccessibility", test.mValue, test.mSource);
    EXPECT_EQ(WL::IsAccessibilityEnabled(), test.mEnabled);
    // The first value says whether a state was stored, the second what it holds. With the file
    // removed above, false in front means that this change wrote nothing.
    EXPECT_EQ(mController->ReadAccessibilityState(),
              (std::pair<bool, bool> { test.mSource != WL::ChangeSource::kShell, test.mEnabled }));
}

INSTANTIATE_TEST_SUITE_P(Sources, AccessibilitySwitchTest,
                         ::testing::Values(AccessibilityCase { kHost, 1.0f, true },
                                           AccessibilityCase { 0, 1.0f, true },
                                           AccessibilityCase { kHost, 0.0f, false },
                                           AccessibilityCase { WL::ChangeSource::kShell, 1.0f, false }));

struct TakeoverCase
{
    float mValue;
    int32_t mExpected;
};

class TakeoverModeTest : public HardwareCommandsTest, public ::testing::WithParamInterface<TakeoverCase>
{
};

TEST_P(TakeoverModeTest, OnlyTheFirstThreeModesAreTaken)
{
    // Hook is set beforehand to make a refused value visible: 1.0 picks the fourth entry,
    // "Relative", and leaves Hook in place.
    mController->SetDefaultTakeoverMode(JL::kTakeoverHook);
    Device("MIDITakeOverMode", GetParam().mValue, 0);
    EXPECT_EQ(mController->GetDefaultTakeoverMode(), GetParam().mExpected);
}

// With four entries 0.6 is entry 2, "Scale". A value below the range, -3.0, is held at the first
// entry.
INSTANTIATE_TEST_SUITE_P(Modes, TakeoverModeTest,
                         ::testing::Values(TakeoverCase { 0.0f, JL::kTakeoverNone },
                                           TakeoverCase { 0.6f, JL::kTakeoverScale },
                                           TakeoverCase { 1.0f, JL::kTakeoverHook },
                                           TakeoverCase { -3.0f, JL::kTakeoverNone }));

//==============================================================================
// The editor's own switches

struct RenderingCase
{
    const char* mName;
    std::vector<DeviceEvent> mEvents;
    bool mMultisampling;
    int mFrameRate; // 0: the root view's own default
};

class RenderingSwitchTest : public HardwareCommandsTest, public ::testing::WithParamInterface<RenderingCase>
{
protected:
    void TearDown() override
    {
        // Done here so that the view is released before the controller even when an ASSERT has
        // ended the test early.
        mController->ReleaseMainGui();
        HardwareCommandsTest::TearDown();
    }
};

// The switches reach an open root view, and a root view made after them.
TEST_P(RenderingSwitchTest, EditorMenusSetTheRootViewsRendering)
{
    const RenderingCase& test = GetParam();
    mController->CreateMainViewComponent();
    ASSERT_FALSE(mController->GetRootViewComponent()->GetMultisampling());
    // Read before the events, as the expected rate for the cases that leave the limiter alone.
    const int defaultFrameRate = mController->GetRootViewComponent()->GetFrameRate();
    for (const DeviceEvent& event : test.mEvents)
        Device(event.mControl, event.mValue, event.mSource);
    const int frameRate = test.mFrameRate != 0 ? test.mFrameRate : defaultFrameRate;
    EXPECT_EQ(mController->GetRootViewComponent()->GetMultisampling(), test.mMultisampling);
    EXPECT_EQ(mController->GetRootViewComponent()->GetFrameRate(), frameRate);

    // A new view shows that the controller remembers the settings and does not just pass them to
    // the view that is open.
    mController->ReleaseMainGui();
    mController->CreateMainViewComponent();
    EXPECT_EQ(mController->GetRootViewComponent()->GetMultisampling(), test.mMultisampling) << "next view";
    EXPECT_EQ(mController->GetRootViewComponent()->GetFrameRate(), frameRate) << "next view";
}

constexpr uint32_t kEditor = WL::ChangeSource::kShell;

// Changes under the host's source leave both settings alone. The limiter hands on the entry's
// position and not its text: 1.0 is entry 2 and gives 2, and entry 0 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Switches, RenderingSwitchTest,
    ::testing::Values(
        RenderingCase { "AntiAliasingOn", { { "Anti-aliasing", 1.0f, kEditor } }, true, 0 },
        RenderingCase { "AntiAliasingOnThenOff", { { "Anti-aliasing", 1.0f, kEditor }, { "Anti-aliasing", 0.0f, kEditor } },
                        false, 0 },
        RenderingCase { "AntiAliasingFromTheHostIgnored", { { "Anti-aliasing", 1.0f, kHost } }, false, 0 },
        RenderingCase { "FrameLimitIsTheIndex", { { "FrameLimiter", 1.0f, kEditor } }, false, 2 },
        RenderingCase { "FrameLimitAtLeastOne", { { "FrameLimiter", 0.0f, kEditor } }, false, 1 },
        RenderingCase { "FrameLimitFromTheHostIgnored", { { "FrameLimiter", 1.0f, kHost } }, false, 0 }),
    [](const ::testing::TestParamInfo<RenderingCase>& info) { return std::string(info.param.mName); });

TEST_F(HardwareCommandsTest, RenderingSwitchesWithoutAnEditorWaitForTheNextView)
{
    Device("Anti-aliasing", 1.0f, kEditor);
    // 0.6 is entry 1 of three. No view exists yet, so the settings have to be kept until one is
    // made.
    Device("FrameLimiter", 0.6f, kEditor);
    mController->CreateMainViewComponent();
    EXPECT_TRUE(mController->GetRootViewComponent()->GetMultisampling());
    EXPECT_EQ(mController->GetRootViewComponent()->GetFrameRate(), 1);
    mController->ReleaseMainGui();
}

TEST_F(HardwareCommandsTest, GuiSizeFromTheEditorSelectsTheResolution)
{
    // The builder is given a pointer to this local component, so ReleaseMainGui at the end has to
    // run while it still exists.
    Corvell::JuceCorvellLib::DeclarativeUI::SmartComponent root;
    mController->CreateSlotUIBuilder(0, "", &root);
    WL::JucedUIBuilder* builder = mController->GetJucedUIBuilder();
    ASSERT_NE(builder, nullptr);
    const auto section = xml_tools::ParseString(
        R"(<resolutions><res name="50%" w="400" h="250"/><res name="100%" w="800" h="500"/></resolutions>)", false);
    // The names in this section equal the entries of "GUI Size"; that is how a chosen entry finds
    // its width and height.
    builder->GetViewResolutions().GetResolutions().BuildResolutionsNode(section->mRoot);
    // The rows build on each other: one with an ignored source expects the result of the row
    // before it. The host's 0.0 leaves 100% and 800, the editor's 0.2, which is entry 0 of two,
    // brings 50% and 400, and 0.9 from source 0 leaves that as it is.
    const struct
    {
        float mValue;
        uint32_t mSource;
        const char* mResolution;
        int mWidth;
    } cases[] = { { 1.0f, kEditor, "100%", 800 }, { 0.0f, kHost, "100%", 800 }, { 0.2f, kEditor, "50%", 400 },
                  { 0.9f, 0, "50%", 400 } };
    for (const auto& c : cases)
    {
        Device("GUI Size", c.mValue, c.mSource);
        EXPECT_EQ(builder->GetShared().mCurrentResolutionName, c.mResolution) << c.mValue << " from " << c.mSource;
        EXPECT_EQ(root.getWidth(), c.mWidth) << c.mValue << " from " << c.mSource;
    }
    mController->ReleaseMainGui();
}

TEST_F(HardwareCommandsTest, GuiSizeWithoutAnEditorChangesNothingButTheParameter)
{
    // There is no builder to resize, so the change ends at the stored value and must not create
    // one.
    EXPECT_NO_THROW(Device("GUI Size", 1.0f, kEditor));
    EXPECT_EQ(Value("GUI Size"), 1.0f);
    EXPECT_EQ(mController->GetJucedUIBuilder(), nullptr);
}

//==============================================================================
// Filter browsing from the device

struct BrowserViewCase
{
    const char* mDevice;
    bool mShowing;
    bool mPlaylistActive;
    int mLibraryPages;
};

class FilterBrowsingViewTest : public HardwareCommandsTest, public ::testing::WithParamInterface<BrowserViewCase>
{
};

TEST_P(FilterBrowsingViewTest, FilterBrowsingBringsAHiddenBrowserForward)
{
    const BrowserViewCase& test = GetParam();
    Connect(test.mDevice);
    KeystrandTest::RecordingBrowserView view;
    view.showing = test.mShowing;
    Browser().setBrowserComponent(&view);
    Browser().mPlaylistActive = test.mPlaylistActive;
    Manager().SetFilterBrowsing(true);
    EXPECT_EQ(view.libraryPages, test.mLibraryPages) << test.mDevice;
    EXPECT_EQ(Browser().GetBrowserView(), &view) << "the view is kept";
    // Filter browsing ends while the view is still set; the view is local and is taken out before
    // the test returns.
    Manager().SetFilterBrowsing(false);
    Browser().resetBrowserComponent();
}

// The page opens on the two Marvox devices when the view is hidden and no playlist is active. A
// view already showing, an active playlist or a plain device each rules it out.
INSTANTIATE_TEST_SUITE_P(Views, FilterBrowsingViewTest,
                         ::testing::Values(BrowserViewCase { "Marvox Essential mk3", false, false, 1 },
                                           BrowserViewCase { "Marvox mk3", false, false, 1 },
                                           BrowserViewCase { "Marvox Essential mk3", true, false, 0 },
                                           BrowserViewCase { "Marvox Essential mk3", false, true, 0 },
                                           BrowserViewCase { "Plain Keys", false, false, 0 }));

TEST_F(HardwareCommandsTest, MultiFilterButtonNotTakenGoesBackUp)
{
    struct Case
    {
        float value;
        bool taken;
        float after;
    };
    // A refused press is undone, as the button would otherwise read 1 with no filter selection
    // behind it. A release is passed to the browser as well and leaves 0.
    for (const Case test : { Case { 1.0f, false, 0.0f }, Case { 1.0f, true, 1.0f }, Case { 0.0f, false, 0.0f } })
    {
        Browser().mTakesMultiFilter = test.taken;
        Device("Select Multi Filter", test.value);
        EXPECT_EQ(TakeCalls(), std::vector<std::string> { std::string("SelectMultiFilter ") + (test.value > 0.5f ? "1" : "0") })
            << test.value << " " << test.taken;
        EXPECT_EQ(Value("Select Multi Filter"), test.after) << test.value << " " << test.taken;
    }
}

TEST_F(HardwareCommandsTest, LeavingAPartOnTheEssentialDeviceShowsTheWholePresetAgain)
{
    Browser().SelectPart(2);
    WL::MXE3BrowserHost host(Manager(), mController);
    host.ClearPartSelection();
    EXPECT_EQ(Browser().GetSelectedPart(), 0);
}

//==============================================================================
// Threads and final checks

TEST_F(HardwareCommandsTest, ChangesFromAnotherThreadRunOnTheMessageThread)
{
    const uint32_t id = IdOf("Browse Preset");
    // Only the notification comes from the other thread. Joining it before the checks means that
    // the call has returned and that mCalls is read without a race.
    std::thread host([&] { mController->ParamChangedNotification(id, WL::ParamValue(kUp), kHost); });
    host.join();
    EXPECT_TRUE(Browser().mCalls.empty()) << "nothing runs on the host's thread";
    // The command waits in the queue of the message thread, which is this one, and runs once
    // messages are handled.
    KeystrandTest::RunMessagesFor(50);
    // An ASSERT, since the line below calls mThreads.back(), which must not happen on an empty
    // list.
    ASSERT_EQ(TakeCalls(), std::vector<std::string> { "BrowsePresets 1" });
    EXPECT_EQ(Browser().mThreads.back(), std::this_thread::get_id());
}

struct MpeCase
{
    const char* mParam;
    float mValue;
    // Pointer to the settings field that the parameter writes, so one test body serves all the
    // cases.
    int32_t WL::BaseController::MpeSettings::*mField;
    int32_t mExpected;
};

class MpeSettingsTest : public HardwareCommandsTest, public ::testing::WithParamInterface<MpeCase>
{
};

TEST_P(MpeSettingsTest, ValueIsStoredInRange)
{
    const MpeCase& test = GetParam();
    Device(test.mParam, test.mValue);
    EXPECT_EQ(mController->GetMpeSettings().*test.mField, test.mExpected);
}

INSTANTIATE_TEST_SUITE_P(
    Mpe, MpeSettingsTest,
    ::testing::Values(MpeCase { "MPE_NoteChannelsNb", 0.0f, &WL::BaseController::MpeSettings::mNoteChannels, 1 },
                      MpeCase { "MPE_NoteChannelsNb", 1.0f, &WL::BaseController::MpeSettings::mNoteChannels, 15 },
                      MpeCase { "MPE_SlideCC", 1.0f, &WL::BaseController::MpeSettings::mSlideController, 119 },
                      MpeCase { "MPE_SlideCC", 0.5f, &WL::BaseController::MpeSettings::mSlideController, 60 }));

// The channel that filters the keyboard is the one the parameter's value names show, also for
// a host's value between two entries.
TEST_F(HardwareCommandsTest, GlobalMidiChannelIsTheEntryTheValueShows)
{
    // The 17 entries share the range equally: 0.47 * 17 = 7.99 lies in entry 7 and 0.99 * 17 =
    // 16.83 in entry 16. Rounding 0.47 * 16 = 7.52 would give 8 instead. 1.0 lies at the very end
    // and is held at entry 16.
    const std::vector<std::pair<float, int32_t>> cases {
        { 0.0f, 0 }, { 1.0f / 16.0f, 1 }, { 0.47f, 7 }, { 0.5f, 8 }, { 0.99f, 16 }, { 1.0f, 16 },
    };
    for (const auto& [value, channel] : cases)
    {
        Device("MIDI Channel", value);
        EXPECT_EQ(mController->GetGlobalMidiChannel(), channel) << value;
    }
}

TEST_F(HardwareCommandsTest, MpeEnabledChangesStateOnlyOnce)
{
    // The result says whether the state changed: repeating 1.0 gives false, and going back to 0.0
    // is a change again.
    EXPECT_TRUE(mController->UpdateMpeSettings(IdOf("MPE_Enabled"), 1.0f));
    EXPECT_FALSE(mController->UpdateMpeSettings(IdOf("MPE_Enabled"), 1.0f));
    EXPECT_TRUE(mController->UpdateMpeSettings(IdOf("MPE_Enabled"), 0.0f));
}

TEST_F(HardwareCommandsTest, OnlyHostEditorAndDeviceSourcesAreHeard)
{
    // Checks both directions over the first 20 numbers: 0, 5 and 11 pass and the others are
    // ignored. Another source below 20 that is to be heard has to be added to this condition too.
    for (uint32_t source = 0; source < 20; ++source)
        EXPECT_EQ(mController->ShouldIgnoreControllerEvent(source), !(source == 0 || source == 5 || source == 11))
            << source;
}

} // namespace
