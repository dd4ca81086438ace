// The reserved "__STATE__RESERVED__" entries of the plug-in state: written from the preset
// manager and the browser by getState, acted upon and taken out by setState.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/FakePresetManager.h"
#include "tests/talvor/controller/PresetHostController.h"

#include <list>
#include <sstream>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::JuceCorvellLib::PresetData;

namespace
{

// Saves controller state to bytes, inspects or alters the archive, restores it and checks the
// effect on a fake preset manager, its browser and the MIDI configuration. Round trips use
// separate managers for source and target, so what the target shows must have travelled in the
// bytes. In a plug-in host the state carries the configuration text; in the standalone application
// it does so only after a change. A restore loads that text, or selects a controller by its stored
// name if the entry is absent. The managers and hosts must outlive the controllers pointing at
// them.
const std::string kConfigText = "<rootnode><midiconfig name=\"Mine\" factory=\"0\"/></rootnode>";

/** Keeps the MIDI configuration as text and records what it is given. */
class MidiConfigController : public PresetHostController
{
public:
    std::string SaveCurrentConfigToString() const override { return mConfigText; }
    // Accepts any text, so a refusal seen in a test comes from the check the controller makes
    // before it gets here.
    bool LoadCurrentConfigFromString(const std::string& text) override
    {
        mLoadedConfigs.push_back(text);
        return true;
    }
    bool IsCurrentConfigModified() const override { return mConfigModified; }
    void SelectControllerConfig(const std::string& name) override { mSelectedControllers.push_back(name); }

    std::string mConfigText = kConfigText;
    bool mConfigModified = false;
    std::vector<std::string> mLoadedConfigs;
    std::vector<std::string> mSelectedControllers;
};

class StateReservedKeysTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUpControllerResources(); }

    // Without a host argument the controller runs under the plug-in host mHost. The preset manager
    // is assigned before initialize, so it is available during set-up.
    MidiConfigController* Make(FakePresetManager& presets, FakeHostApplication* host = nullptr)
    {
        auto* controller = new MidiConfigController();
        controller->mPresetManager = &presets;
        EXPECT_EQ(controller->initialize(host != nullptr ? host : &mHost), kResultOk);
        mControllers.push_back(controller);
        return controller;
    }
    void TearDown() override
    {
        // Runs while the managers and hosts still exist, as the fixture's members are destroyed
        // later. Each controller is terminated before its reference is dropped.
        for (MidiConfigController* controller : mControllers)
        {
            controller->terminate();
            controller->release();
        }
    }

    // Reads the archive without a controller, so a test sees the reserved entries before setState
    // can take them out.
    static PresetData Parse(const std::string& bytes)
    {
        std::istringstream input(bytes);
        PresetData record;
        PresetData::FromTextArchive(record, input);
        return record;
    }

    /** Lives until the controllers are gone. */
    FakePresetManager& NewPresets() { return mPresets.emplace_back(); }

    FakeHostApplication mHost;
    // Differs from mHost by its name; a controller initialized with it reports that it runs in the
    // standalone application.
    FakeHostApplication mStandaloneHost { u"Standalone Corvell" };
    // A list, because its elements keep their addresses as more are added and the controllers hold
    // pointers to them.
    std::list<FakePresetManager> mPresets;
    std::vector<MidiConfigController*> mControllers;
};

TEST_F(StateReservedKeysTest, GetStateWritesTheBrowserAndModifiedEntries)
{
    FakePresetManager& presets = NewPresets();
    presets.mModified = true;
    presets.mCurrent.mPreset.mId.mName = "Ballad";
    presets.mCurrent.mPreset.mId.mPackName = "Bank";
    presets.mCurrent.mPreset.mId.mIsFavorite = true;
    // View mode 1 is the liked view. Together with the favorite mark above it makes the LIKED
    // entry appear; the next test has the mark without the view and gets no entry.
    presets.mBrowser.mViewMode = 1;
    presets.mBrowser.mPlaylists.mCurrentName = "Gig";
    presets.mBrowser.mPlaylists.mCurrentUuid = "u-1";
    MidiConfigController& controller = *Make(presets);

    const PresetData record = Parse(SaveState(controller));
    EXPECT_EQ(record.mId.mName, "Ballad");
    const auto& strings = record.mStringParameters;
    EXPECT_EQ(strings.at("__STATE__RESERVED__MODIFIED"), "1");
    EXPECT_EQ(strings.at("__STATE__RESERVED__LIKED"), "1");
    EXPECT_EQ(strings.at("__STATE__RESERVED__PL"), "Gig");
    EXPECT_EQ(strings.at("__STATE__RESERVED__PL__UUID"), "u-1");
    // An inactive stage view is left out and not written as "0". The modified entry differs: the
    // next test finds it as "0".
    EXPECT_EQ(strings.count("__STATE__RESERVED__STAGE_VIEW"), 0u);
}

TEST_F(StateReservedKeysTest, EntriesWrittenOnlyWhenTheirConditionHolds)
{
    FakePresetManager& presets = NewPresets();
    presets.mCurrent.mPreset.mId.mIsFavorite = true; // liked, but the browser is not in the liked view
    // The playlist has a name but no uuid, and then neither of the two playlist entries is
    // written.
    presets.mBrowser.mPlaylists.mCurrentName = "Gig"; // no current entry
    presets.mBrowser.mStageView = true;
    MidiConfigController& controller = *Make(presets);

    const PresetData record = Parse(SaveState(controller));
    const auto& strings = record.mStringParameters;
    // With no preset name set, the record is called STATE.
    EXPECT_EQ(record.mId.mName, "STATE");
    EXPECT_EQ(strings.at("__STATE__RESERVED__MODIFIED"), "0");
    EXPECT_EQ(strings.count("__STATE__RESERVED__LIKED"), 0u);
    EXPECT_EQ(strings.count("__STATE__RESERVED__PL"), 0u);
    EXPECT_EQ(strings.count("__STATE__RESERVED__PL__UUID"), 0u);
    EXPECT_EQ(strings.at("__STATE__RESERVED__STAGE_VIEW"), "1");
}

TEST_F(StateReservedKeysTest, RoundTripRestoresViewAndPlaylistEntry)
{
    FakePresetManager& source = NewPresets();
    source.mCurrent.mPreset.mId.mName = "Ballad";
    source.mCurrent.mPreset.mId.mPackName = "Bank";
    source.mCurrent.mPreset.mId.mIsFavorite = true;
    source.mBrowser.mViewMode = 1;
    source.mBrowser.mPlaylists.mCurrentName = "Gig";
    source.mBrowser.mPlaylists.mCurrentUuid = "u-1";
    const std::string bytes = SaveState(*Make(source));

    struct Case
    {
        std::vector<std::string> mKnownPlaylists;
        std::string mExistingEntry;
        std::vector<std::string> mExpectedCalls;
    };
    // A known playlist is selected by name, then its entry by uuid. If that uuid is not found, a
    // third call falls back to entry 0 with a notification. An unknown playlist leads to no call
    // at all, yet the view mode is restored in all three cases.
    const Case cases[] = {
        { { "Gig" }, "u-1", { "playlist:Gig", "uuid:u-1" } },
        { { "Gig" }, "", { "playlist:Gig", "uuid:u-1", "entry:0,0,notify" } },
        { {}, "u-1", {} },
    };
    for (const Case& c : cases)
    {
        FakePresetManager& target = NewPresets();
        target.mBrowser.mPlaylists.mKnown = c.mKnownPlaylists;
        target.mBrowser.mPlaylists.mEntryThatExists = c.mExistingEntry;
        MidiConfigController& controller = *Make(target);
        ASSERT_EQ(RestoreState(controller, bytes), kResultOk);
        EXPECT_EQ(target.mBrowser.mViewMode, 1);
        EXPECT_TRUE(target.mBrowser.mRestoredFromState);
        EXPECT_EQ(target.mBrowser.mPlaylists.mCalls, c.mExpectedCalls);
    }
}

TEST_F(StateReservedKeysTest, StateWithoutReservedEntriesRestoresNothingOfTheBrowser)
{
    FakePresetManager& source = NewPresets();
    source.mBrowser.mHasPlaylists = false;
    const std::string bytes = SaveState(*Make(source));

    FakePresetManager& target = NewPresets();
    // Starts as true, so the false expected below proves that the restore cleared it and did not
    // just leave a default.
    target.mBrowser.mRestoredFromState = true;
    // The playlist would be found if it were asked for, so the empty list of calls cannot be due
    // to an unknown name.
    target.mBrowser.mPlaylists.mKnown = { "Gig" };
    ASSERT_EQ(RestoreState(*Make(target), bytes), kResultOk);
    EXPECT_EQ(target.mBrowser.mViewMode, 0);
    EXPECT_FALSE(target.mBrowser.mRestoredFromState);
    EXPECT_TRUE(target.mBrowser.mPlaylists.mCalls.empty());
}

TEST_F(StateReservedKeysTest, ArchiveThatParsesOnlyInPartIsRefusedWhole)
{
    FakePresetManager& presets = NewPresets();
    MidiConfigController& controller = *Make(presets);
    const std::string bytes = SaveState(controller);
    const Vst::ParamID volume = 0;
    const double before = controller.getParamNormalized(volume);
    // Cuts the archive in the middle, so that its beginning is intact and its end is missing. The
    // answer has to be kResultFalse, with the volume as it was.
    ASSERT_EQ(RestoreState(controller, bytes.substr(0, bytes.size() / 2)), kResultFalse);
    EXPECT_DOUBLE_EQ(controller.getParamNormalized(volume), before);
}

TEST_F(StateReservedKeysTest, ComponentStateIsReadOnlyInItsHostArrangement)
{
    FakePresetManager& presets = NewPresets();
    MidiConfigController& controller = *Make(presets);
    auto* stream = new MemoryStream();
    int32 written = 0;
    // The text is 11 bytes long and is no valid state, so any attempt to read it would move the
    // position away from the 0 set next.
    stream->write(const_cast<char*>("not a state"), 11, &written);
    stream->seek(0, IBStream::kIBSeekSet, nullptr);
    EXPECT_EQ(controller.setComponentState(stream), kResultOk);
    // Starts at -1, so the check cannot pass unless tell really reports a position.
    int64 position = -1;
    stream->tell(&position);
    EXPECT_EQ(position, 0); // nothing was read
    stream->release();
}

TEST_F(StateReservedKeysTest, MidiConfigurationTravelsWithTheStateInAPluginHost)
{
    FakePresetManager& source = NewPresets();
    MidiConfigController& saved = *Make(source);
    const std::string bytes = SaveState(saved);
    EXPECT_EQ(Parse(bytes).mStringParameters.at("__STATE__RESERVED__MIDICONFIG"), kConfigText);

    FakePresetManager& target = NewPresets();
    MidiConfigController& restored = *Make(target);
    ASSERT_EQ(RestoreState(restored, bytes), kResultOk);
    EXPECT_EQ(restored.mLoadedConfigs, std::vector<std::string>{ kConfigText });
    // A configuration in the state takes the place of the selection by name, so no controller is
    // selected as well.
    EXPECT_TRUE(restored.mSelectedControllers.empty());
}

TEST_F(StateReservedKeysTest, StandaloneKeepsOnlyAChangedMidiConfiguration)
{
    for (const bool modified : { false, true })
    {
        FakePresetManager& presets = NewPresets();
        MidiConfigController& controller = *Make(presets, &mStandaloneHost);
        ASSERT_TRUE(controller.IsRunningInStandalone());
        // Set between initialize and the save, since the flag is consulted when the state is
        // written: false gives no entry and true gives one.
        controller.mConfigModified = modified;
        EXPECT_EQ(Parse(SaveState(controller)).mStringParameters.count("__STATE__RESERVED__MIDICONFIG"), modified ? 1u : 0u);
    }
}

TEST_F(StateReservedKeysTest, StateWithoutMidiConfigurationSelectsTheStoredController)
{
    FakePresetManager& source = NewPresets();
    MidiConfigController& saved = *Make(source);
    PresetData record = Parse(SaveState(saved));
    // Removes a single entry from a really saved state, so the rest of the archive is just what a
    // controller writes and the missing configuration is the one difference.
    record.mStringParameters.erase("__STATE__RESERVED__MIDICONFIG");
    std::ostringstream text;
    PresetData::ToTextArchive(text, record);

    FakePresetManager& target = NewPresets();
    MidiConfigController& restored = *Make(target);
    ASSERT_EQ(RestoreState(restored, text.str()), kResultOk);
    EXPECT_TRUE(restored.mLoadedConfigs.empty());
    // This instrument stores no controller name: the empty name is selected.
    EXPECT_EQ(restored.mSelectedControllers, std::vector<std::string>{ "" });
}

TEST_F(StateReservedKeysTest, StateWhoseMidiConfigurationDoesNotParseIsRefused)
{
    // Four ways to be unusable: XML that breaks off, text that is no XML, a root without a
    // midiconfig element, and a midiconfig element without attributes.
    for (const std::string bad : { "<rootnode><midiconfig name=", "not xml", "<rootnode/>", "<rootnode><midiconfig/></rootnode>" })
    {
        FakePresetManager& source = NewPresets();
        MidiConfigController& saved = *Make(source);
        saved.mConfigText = bad;
        // Saving takes the text over without judging it, so the bad configuration is first noticed
        // by the restore.
        const std::string bytes = SaveState(saved);

        FakePresetManager& target = NewPresets();
        MidiConfigController& restored = *Make(target);
        // The restore neither loads the text nor falls back to selecting a stored controller name.
        // That fallback is for a state without the entry, not for one whose entry is unusable.
        EXPECT_NE(RestoreState(restored, bytes), kResultOk) << bad;
        EXPECT_TRUE(restored.mLoadedConfigs.empty()) << bad;
        EXPECT_TRUE(restored.mSelectedControllers.empty()) << bad;
    }
}

} // namespace
