// An instance whose resources lie in an installed bundle writes nothing into the bundle: its
// preference files and its temporary folder are below the data root, and the preference files
// an earlier install kept inside the bundle are still read.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "tests/support/FakeBundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{

using namespace KeystrandTest;
namespace fs = std::filesystem;

std::string ReadText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kEarlierMidiConfigs = R"(<?xml version="1.0" encoding="utf-8"?>
<rootnode version="2">
	<defaultmidiconfig deprecated="1" name="Earlier" factory="0"/>
	<midiconfig name="Earlier" factory="0">
		<assignment controller="21" paramid="1" channel="0"/>
	</midiconfig>
</rootnode>
)";

/** The instance's description and engine in "Contents/Resources" of a bundle, found first. */
class ControllerBundleWritesTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // The shared folders are named first, so that the bundle stays in front of them.
        SetUpControllerResources();
        auto* resources = Corvell::Resources::GetInstance();
        mPreviousResources = resources->GetResourcesFolder();
        fs::copy_file(fs::path(KEYSTRAND_SOURCE_DIR) / "resources" / "keystrand_vst3.xml",
                      mBundle.mResources / (ModuleResourceName() + ".xml"));
        fs::copy_file(KEYSTRAND_STANDIN_ENGINE, mBundle.mResources / "keystrand_standin_engine.so");
        resources->AddNewResourcesPath(mBundle.mResources.string() + "/");
        fs::remove_all(mPreferences);
        // The presets and their database are the preset storage's (its own tests start from
        // an empty data root): here the data root holds its presets folder already.
        std::error_code error;
        mMadePresetsFolder = fs::create_directories(DataRoot() / "Presets", error);
    }
    void TearDown() override
    {
        Stop();
        fs::remove_all(mPreferences);
        if (mMadePresetsFolder)
            fs::remove_all(DataRoot() / "Presets");
        Corvell::Resources::GetInstance()->AddNewResourcesPath(mPreviousResources);
    }

    /** Terminates and releases the instance: whatever it writes at its end is written. */
    void Stop()
    {
        if (mInstance != nullptr)
            mInstance->mComponent->terminate();
        mInstance.reset();
        mController = nullptr;
    }

    const FakeBundle mBundle { "controller-bundle" };
    const fs::path mPreferences = DataRoot() / "preferences";
    std::string mPreviousResources;
    bool mMadePresetsFolder = false;
};

TEST_F(ControllerBundleWritesTest, PreferencesAndTheTemporaryFolderLiveBelowTheDataRoot)
{
    const FolderSnapshot before = mBundle.Snapshot();
    ASSERT_NO_FATAL_FAILURE(StartController());

    EXPECT_EQ(mController->GetSlotLookup(0).mSlot->mPreferences.GetFilePath(),
              (mPreferences / "plugin.pref.xml").string());
    mController->SetSlotPreferenceValue("Probe", 0.25f, true, 0);
    EXPECT_TRUE(mController->SaveAllMIDIConfigs());
    std::string temporary;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Temporary, temporary));
    EXPECT_TRUE(fs::is_directory(temporary));
    Stop();

    EXPECT_EQ(mBundle.Snapshot(), before);
    EXPECT_NE(ReadText(mPreferences / "plugin.pref.xml").find("<param name=\"Probe\" value=\"0.250000\"/>"),
              std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(mPreferences / "plugin.prefmidi.xml"));
    EXPECT_TRUE(fs::is_regular_file(mPreferences / "controllers.prefmidi.xml"));
}

TEST_F(ControllerBundleWritesTest, AnEarlierInstallsPreferencesInTheBundleAreReadUntilTheDataRootHasItsOwn)
{
    mBundle.Write(mBundle.mResources / "tmp" / "plugin.pref.xml",
                  "<rootnode><param name=\"Probe\" value=\"0.75\"/></rootnode>");
    mBundle.Write(mBundle.mContents / "tmp" / "plugin.prefmidi.xml", kEarlierMidiConfigs);
    const FolderSnapshot before = mBundle.Snapshot();
    ASSERT_NO_FATAL_FAILURE(StartController());

    float value = 0.0f;
    EXPECT_TRUE(mController->GetSlotPreferenceValue("Probe", value, 0));
    EXPECT_EQ(value, 0.75f);
    EXPECT_TRUE(mController->HasConfig({ "Earlier", false }));
    mController->SetSlotPreferenceValue("Probe", 0.5f, true, 0);
    Stop();
    EXPECT_EQ(mBundle.Snapshot(), before);

    // The next instance reads the data root's file, not the earlier one.
    ASSERT_NO_FATAL_FAILURE(StartController());
    EXPECT_TRUE(mController->GetSlotPreferenceValue("Probe", value, 0));
    EXPECT_EQ(value, 0.5f);
    Stop();
    EXPECT_EQ(mBundle.Snapshot(), before);
}

} // namespace
