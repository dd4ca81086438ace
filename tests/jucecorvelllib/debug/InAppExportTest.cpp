/*
 * Exports a pack for in-app use and checks the tree it leaves: a time-stamped run folder with
 * preset copies, samples and a bundle, and a zip beside it that covers the pack's runs. The
 * fixture writes three presets, registers samples with the stub manager and starts the browser;
 * Run then loads the pack, exports in the background and waits. The stub manager also counts
 * sample requests, which lets a test cancel at a chosen point and check the calling thread.
 */
#include "SoundDesignFixture.h"

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/support/TestEnvironment.h"
#include "ziptool/src/ZipFile.h"

#include <regex>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;

// Reads only the zip's directory, not the members' contents. The names are sorted, so callers need
// not know the order in which entries were added.
std::vector<std::string> ZipEntryNames(const fs::path& archive)
{
    std::ifstream in(archive, std::ios::binary);
    Corvell::zip::ZipFile zip;
    zip.ReadCentralDirectory(in);
    std::vector<std::string> names;
    for (const auto& entry : zip.mEntries)
        names.push_back(entry.mFileName);
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

class InAppExportTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        // The presets must be on disk before StartBrowser indexes them at the end of this method;
        // a preset added later needs another StartBrowser.
        for (const char* name : {"Alpha", "Beta", "With Sample"})
            WritePreset(MakePreset(name));
        // The sample folder an entry names decides its instrument, not the folders the file lies
        // in: the snare was found in another instrument's sample folder, the kick in no
        // instrument's, and the hat in none at all.
        WriteAll(mSamples / "Brindle 2" / "Kick.wav", "RIFF kick");
        WriteAll(mSamples / "Loops" / "Snare.wav", "RIFF snare");
        WriteAll(mSamples / "Loops" / "Hat.wav", "RIFF hat");
        mManager.samples["With Sample"] = {(mSamples / "Brindle 2" / "Kick.wav").string(),
                                           (mSamples / "Loops" / "Snare.wav").string(),
                                           (mSamples / "Loops" / "Hat.wav").string()};
        // The kick lies in "Brindle 2" but is said to belong to "Loops", which is no instrument's
        // folder, so it is exported under "keystrand".
        mManager.sampleFolders[(mSamples / "Brindle 2" / "Kick.wav").string()] = (mSamples / "Loops").string();
        // The snare lies in "Loops" but is assigned to the folder of instrument 28, so it is
        // exported under "brindle-2". The hat gets no entry and falls under "keystrand".
        mManager.sampleFolders[(mSamples / "Loops" / "Snare.wav").string()] =
            (mSamples / GetInstrumentDisplayName(28, true)).string();
        StartBrowser();
    }

    // Holds one folder per run, so it grows with later exports, while the zip has one fixed name
    // and is replaced.
    fs::path Root() const { return mExport / (std::string(kPack) + "_InApp"); }
    fs::path Archive() const { return mExport / (std::string(kPack) + "_InApp.zip"); }

    // The single run folder's name; checks its form.
    std::string RunFolder() const
    {
        // Meant for tests with exactly one run. With none it returns an empty string; with several
        // the count check fails and the first one listed is returned.
        std::vector<std::string> runs;
        for (const auto& entry : fs::directory_iterator(Root()))
            runs.push_back(entry.path().filename().string());
        EXPECT_EQ(runs.size(), 1u);
        if (runs.empty())
            return {};
        // Eight digits for the day, then hours and minutes, as in 20000101_00h00. Two runs within
        // one minute therefore share a folder.
        EXPECT_TRUE(std::regex_match(runs[0], std::regex("[0-9]{8}_[0-9]{2}h[0-9]{2}"))) << runs[0];
        return runs[0];
    }

    void Run(Controller& controller)
    {
        controller.SetExportPath(mExport.string());
        ASSERT_TRUE(controller.LoadPack(kPack));
        // The task refers to the caller's controller, so the wait below must finish before that
        // controller goes out of scope.
        controller.RunTask([&controller] { controller.ExportPresets(); }, true);
        ASSERT_TRUE(WaitForTask(controller));
    }

    fs::path mExport = MakeTempFolder("in-app-export");
    fs::path mSamples = MakeTempFolder("in-app-samples");
};

TEST_F(InAppExportTest, WritesTheRunFolderTheBundleAndAZipOfEveryRun)
{
    // A run of an earlier day stays in the pack's folder and goes into the archive too.
    WriteAll(Root() / "20000101_00h00" / "presets" / "keystrand" / "Old", "old run");
    Controller controller(&mManager, kKey);
    Run(controller);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported Test Pack to InApp", Controller::Success));
    EXPECT_EQ(controller.GetProgress(), 1.0);

    std::vector<std::string> runs;
    for (const auto& entry : fs::directory_iterator(Root()))
        runs.push_back(entry.path().filename().string());
    // The stamp begins with the year, so sorting puts the run from 2000 first and the new one at
    // index 1.
    std::sort(runs.begin(), runs.end());
    ASSERT_EQ(runs.size(), 2u);
    const std::string stamp = runs[1];
    EXPECT_TRUE(std::regex_match(stamp, std::regex("[0-9]{8}_[0-9]{2}h[0-9]{2}"))) << stamp;

    // Listed in byte order to match the sorted names: the capital T of "Test Pack.ksp" comes
    // before the small p of "presets".
    const std::vector<std::string> expected{
        "20000101_00h00/presets/keystrand/Old",
        stamp + "/Test Pack.ksp",
        stamp + "/presets/keystrand/Alpha",
        stamp + "/presets/keystrand/Beta",
        stamp + "/presets/keystrand/With Sample",
        stamp + "/samples/brindle-2/Snare.wav",
        stamp + "/samples/keystrand/Hat.wav",
        stamp + "/samples/keystrand/Kick.wav",
    };
    ASSERT_TRUE(fs::exists(Archive()));
    EXPECT_EQ(ZipEntryNames(Archive()), expected);
    // Nothing half-written is left beside the archive.
    std::vector<std::string> exported;
    for (const auto& entry : fs::directory_iterator(mExport))
        exported.push_back(entry.path().filename().string());
    std::sort(exported.begin(), exported.end());
    EXPECT_EQ(exported, (std::vector<std::string>{"Test Pack_InApp", "Test Pack_InApp.zip"}));
    // Checks the content too, so a file of the right name copied from the wrong sample would be
    // noticed.
    EXPECT_EQ(ReadAll(Root() / stamp / "samples" / "brindle-2" / "Snare.wav"), "RIFF snare");

    // The bundle reads back with the three presets and their samples.
    std::vector<PresetData> presets;
    std::vector<PresetDataId> failures;
    const fs::path imported = MakeTempFolder("in-app-readback");
    // Unpacks into a fresh folder, so the samples there can only come from the bundle.
    ASSERT_TRUE(Import(Root() / stamp / "Test Pack.ksp", presets, failures, nullptr, imported));
    ASSERT_EQ(presets.size(), 3u);
    std::vector<std::string> names;
    for (const auto& preset : presets)
        names.push_back(preset.mId.mName);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta", "With Sample"}));
}

TEST_F(InAppExportTest, TheBundleTakesThePresetsExtensionNeverTheBackups)
{
    struct Case
    {
        const char* extension;
        const char* backup;
        const char* bundle;
    };
    const std::vector<Case> cases{
        {"ksp", "bak", "Test Pack.ksp"},
        {"ksp", "", "Test Pack.ksp"},
        {"", "bak", "Test Pack"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.extension) + "/" + c.backup);
        // Removes the previous row's run, as RunFolder expects exactly one folder.
        KeystrandTest::RemoveTestPath(Root());
        // An empty preset extension gives a bundle without any suffix; the backup extension must
        // not take its place.
        Browser().SetPresetFileExtensions(c.extension, c.backup);
        Controller controller(&mManager, kKey);
        Run(controller);
        const std::string stamp = RunFolder();
        std::vector<std::string> bundles;
        // Skips the folders "presets" and "samples", so only the bundle remains in the list.
        for (const auto& entry : fs::directory_iterator(Root() / stamp))
            if (entry.is_regular_file())
                bundles.push_back(entry.path().filename().string());
        EXPECT_EQ(bundles, std::vector<std::string>{c.bundle});
    }
}

TEST_F(InAppExportTest, ASecondRunKeepsTheCopiesAlreadyThere)
{
    Controller controller(&mManager, kKey);
    Run(controller);
    // Taken before the second run, which adds another folder if the minute has changed in between.
    const std::string stamp = RunFolder();
    ASSERT_FALSE(stamp.empty());
    // Same minute or not, what was copied first stays as it was.
    WriteAll(Root() / stamp / "presets" / "keystrand" / "Alpha", "kept");
    Run(controller);
    EXPECT_EQ(ReadAll(Root() / stamp / "presets" / "keystrand" / "Alpha"), "kept");
}

TEST_F(InAppExportTest, AMissingSampleStopsTheRunBeforeTheBundle)
{
    // This file is never created, so the export has to find the gap itself.
    mManager.samples["Beta"] = {(mSamples / "Gone.wav").string()};
    Controller controller(&mManager, kKey);
    Run(controller);
    EXPECT_EQ(controller.GetMessage(),
              Message("Error ! The sample " + (mSamples / "Gone.wav").string() + " doesn't exist", Controller::Error));
    EXPECT_EQ(controller.GetProgress(), 1.0);
    // The run folder exists by then, but neither the archive nor the bundle may follow it.
    EXPECT_FALSE(fs::exists(Archive()));
    EXPECT_FALSE(fs::exists(Root() / RunFolder() / "Test Pack.ksp"));
}

TEST_F(InAppExportTest, EarlierFindingsOrAnUnreadablePresetEndInTheError)
{
    WritePreset(MakePreset("Broken"));
    // Indexes again, because the start in SetUp came before "Broken" was written.
    StartBrowser();
    // Broken after indexing: the database still lists it.
    WriteAll(PresetPath("Broken"), "22 serialization::archive 10 0 5 garbage");
    Controller controller(&mManager, kKey);
    Run(controller);
    EXPECT_EQ(controller.GetMessage(), Message("Error Test PackCheck _CONVERSION_INVALID.txt", Controller::Error));
    // One unreadable preset must give exactly one finding, and its detail must name the preset.
    ASSERT_EQ(controller.mErrors.Count(kIssueCannotReadPreset), 1u);
    EXPECT_NE(controller.mErrors.mIssues[kIssueCannotReadPreset][0].mDetail.find("Factory/Test Pack/Broken"),
              std::string::npos);
    // The archive is written all the same, without the unreadable preset.
    const std::string stamp = RunFolder();
    EXPECT_TRUE(fs::exists(Archive()));
    EXPECT_FALSE(fs::exists(Root() / stamp / "presets" / "keystrand" / "Broken"));
}

TEST_F(InAppExportTest, CancelStopsAtTheNextCheckpoint)
{
    struct Case
    {
        const char* label;
        int cancelAt; ///< which sample-list request presses cancel (one per preset, then one per bundled preset)
        std::size_t presetCopies;
        bool bundle;
        bool archive;
        std::pair<std::string, int> message;
    };
    // Three presets make three requests. The second request cancels in the loop, and that preset
    // is still copied, hence two copies. The fourth is the bundle's first, so all three copies and
    // the bundle exist, but no archive.
    const std::vector<Case> cases{
        {"in the preset loop", 2, 2, false, false, {"Exporting to In App", Controller::Warning}},
        {"while the bundle is written", 4, 3, true, false, {"...", Controller::Warning}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        KeystrandTest::RemoveTestPath(Root());
        // An archive left by an earlier row would hide whether this run wrote one.
        KeystrandTest::RemoveTestPath(Archive());
        Controller controller(&mManager, kKey);
        mManager.cancelling = &controller;
        mManager.cancelAt = c.cancelAt;
        // The count runs on across exports, so it must start at zero for cancelAt to refer to this
        // run.
        mManager.collected = 0;
        Run(controller);
        // The controller ends with this pass of the loop, while the manager lives on in the
        // fixture.
        mManager.cancelling = nullptr;
        EXPECT_EQ(controller.GetMessage(), c.message);
        const std::string stamp = RunFolder();
        std::size_t copies = 0;
        for (const auto& entry : fs::directory_iterator(Root() / stamp / "presets" / "keystrand"))
            copies += entry.is_regular_file() ? 1 : 0;
        EXPECT_EQ(copies, c.presetCopies);
        EXPECT_EQ(fs::exists(Root() / stamp / "Test Pack.ksp"), c.bundle);
        EXPECT_EQ(fs::exists(Archive()), c.archive);
        // A cancelled task must leave the controller ready for the next one.
        EXPECT_EQ(controller.GetTaskState(), Controller::Idle);
    }
}

TEST_F(InAppExportTest, AFailedArchiveLeavesTheOldOneWhole)
{
    WriteAll(Archive(), "the archive of an earlier export");
    // A name the zip format cannot carry safely makes the archive fail.
    WriteAll(Root() / "odd\\name.txt", "x");
    Controller controller(&mManager, kKey);
    Run(controller);
    EXPECT_EQ(controller.GetMessage(), Message("Error when trying to write " + Archive().string(), Controller::Error));
    EXPECT_EQ(ReadAll(Archive()), "the archive of an earlier export");
    // Only the pack's folder and the old archive may remain, so a partly written archive must be
    // gone as well.
    for (const auto& entry : fs::directory_iterator(mExport))
        EXPECT_TRUE(entry.path() == Root() || entry.path() == Archive()) << entry.path();
}

TEST_F(InAppExportTest, HostilePackNamesAndLinksStayOutOfTheArchive)
{
    // A pack name that would climb out of the export folder writes nothing.
    Controller controller(&mManager, kKey);
    controller.SetExportPath(mExport.string());
    // The answer is not checked, since the refusal under test is the one the export reports.
    controller.LoadPack("../Escape");
    controller.RunTask([&controller] { controller.ExportPresets(); }, false);
    EXPECT_EQ(controller.GetMessage(), Message("Invalid pack name ../Escape", Controller::Error));
    EXPECT_TRUE(ListTree(mExport).empty());
    // "../Escape" with "_InApp" added would resolve to this place beside the export folder.
    EXPECT_FALSE(fs::exists(mExport.parent_path() / "Escape_InApp"));

    // A link inside the pack's folder is not followed into the archive.
    const fs::path outside = MakeTempFolder("in-app-outside");
    WriteAll(outside / "secret.txt", "secret");
    // The pack's folder must exist before links can be placed in it, because no export has made it
    // yet.
    fs::create_directories(Root());
    fs::create_directory_symlink(outside, Root() / "link");
    fs::create_symlink(outside / "secret.txt", Root() / "secret.txt");
    // Uses the same controller again: Run loads the proper pack, and the earlier refusal must not
    // affect this export.
    Run(controller);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported Test Pack to InApp", Controller::Success));
    // The word occurs in "secret.txt" and would also occur in "link/secret.txt", so one search
    // covers both the file link and the folder link.
    for (const std::string& name : ZipEntryNames(Archive()))
        EXPECT_EQ(name.find("secret"), std::string::npos) << name;
}

TEST_F(InAppExportTest, AsksThePresetManagerForSamplesOnTheMessageThread)
{
    Controller controller(&mManager, kKey);
    Run(controller);
    // Without at least one request the check below would pass without showing anything.
    EXPECT_GT(mManager.collected, 0);
    // The export runs in the background, so its sample requests have to be handed over to the
    // message thread; none may come from another one.
    EXPECT_EQ(mManager.collectedElsewhere.load(), 0);
}

} // namespace KeystrandTest
