// An instance whose resources lie in an installed bundle writes nothing into the bundle: its
// preference files and its temporary folder are below the data root, and the preference files
// an earlier install kept inside the bundle are still read.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "tests/support/FakeBundle.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

/** The instance's description and engine in "Contents/Resources" of the program's bundle, found
    first. What a test writes into the bundle or the data root goes again at its end. */
class ControllerBundleWritesTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        auto* resources = Corvell::Resources::GetInstance();
        mPreviousResources = resources->GetResourcesFolder();
        // In front of the folders other tests named since.
        resources->AddNewResourcesPath(mResources.string() + "/");
        KeystrandTest::RemoveTestPath(mPreferences);
        // The presets and their database are the preset storage's (its own tests start from
        // an empty data root): here the data root holds its presets folder already.
        std::error_code error;
        mMadePresetsFolder = fs::create_directories(DataRoot() / "Presets", error);
    }
    void TearDown() override
    {
        Stop();
        KeystrandTest::RemoveTestPath(mPreferences);
        if (mMadePresetsFolder)
            KeystrandTest::RemoveTestPath(DataRoot() / "Presets");
        // The files, then the folders made for them, as far as they are empty.
        std::error_code error;
        for (const fs::path& file : mWritten)
        {
            fs::path entry = file;
            while (entry != mBundle && !(fs::is_directory(entry, error) && !fs::is_empty(entry, error))
                   && KeystrandTest::RemoveTestPath(entry) > 0)
                entry = entry.parent_path();
        }
        Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources);
    }

    /** Terminates and releases the instance: whatever it writes at its end is written. */
    void Stop()
    {
        if (mInstance != nullptr)
            mInstance->mComponent->terminate();
        mInstance.reset();
        mController = nullptr;
    }

    /** Writes `text` to `path` inside the bundle, making its folders; removed at the end. */
    void WriteInBundle(const fs::path& path, const std::string& text)
    {
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        mWritten.push_back(path);
    }

    FolderSnapshot Snapshot() const { return FolderSnapshot::Take(mBundle); }

    const fs::path mBundle = ControllerBundle();
    const fs::path mContents = mBundle / "Contents";
    const fs::path mResources = mContents / "Resources";
    const fs::path mPreferences = DataRoot() / "preferences";
    std::string mPreviousResources;
    std::vector<fs::path> mWritten;
    bool mMadePresetsFolder = false;
};

TEST_F(ControllerBundleWritesTest, PreferencesAndTheTemporaryFolderLiveBelowTheDataRoot)
{
    const FolderSnapshot before = Snapshot();
    ASSERT_NO_FATAL_FAILURE(StartController());

    EXPECT_EQ(mController->GetSlotLookup(0).mSlot->mPreferences.GetFilePath(),
              (mPreferences / "plugin.pref.xml").string());
    mController->SetSlotPreferenceValue("Probe", 0.25f, true, 0);
    EXPECT_TRUE(mController->SaveAllMIDIConfigs());
    std::string temporary;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Temporary, temporary));
    EXPECT_TRUE(fs::is_directory(temporary));
    Stop();

    EXPECT_EQ(Snapshot(), before);
    EXPECT_NE(ReadText(mPreferences / "plugin.pref.xml").find("<param name=\"Probe\" value=\"0.250000\"/>"),
              std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(mPreferences / "plugin.prefmidi.xml"));
    EXPECT_TRUE(fs::is_regular_file(mPreferences / "controllers.prefmidi.xml"));
}

TEST_F(ControllerBundleWritesTest, AnEarlierInstallsPreferencesInTheBundleAreReadUntilTheDataRootHasItsOwn)
{
    WriteInBundle(mResources / "tmp" / "plugin.pref.xml", "<rootnode><param name=\"Probe\" value=\"0.75\"/></rootnode>");
    WriteInBundle(mContents / "tmp" / "plugin.prefmidi.xml", kEarlierMidiConfigs);
    const FolderSnapshot before = Snapshot();
    ASSERT_NO_FATAL_FAILURE(StartController());

    float value = 0.0f;
    EXPECT_TRUE(mController->GetSlotPreferenceValue("Probe", value, 0));
    EXPECT_EQ(value, 0.75f);
    EXPECT_TRUE(mController->HasConfig({ "Earlier", false }));
    mController->SetSlotPreferenceValue("Probe", 0.5f, true, 0);
    Stop();
    EXPECT_EQ(Snapshot(), before);

    // The next instance reads the data root's file, not the earlier one.
    ASSERT_NO_FATAL_FAILURE(StartController());
    EXPECT_TRUE(mController->GetSlotPreferenceValue("Probe", value, 0));
    EXPECT_EQ(value, 0.5f);
    Stop();
    EXPECT_EQ(Snapshot(), before);
}

} // namespace
