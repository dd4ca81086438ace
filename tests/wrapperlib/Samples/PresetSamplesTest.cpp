/*
 * Tests how the samples named by a preset are gathered for export and put in place on import. A
 * preset keeps each sample as a serialized record in its string parameters; the collecting
 * functions read those records, add copy entries to a list and rewrite the records to the new
 * relative path. Import goes the other way: it takes the files of a bundle, changes their paths to
 * places under the user folder and points the records there. A sample that is refused must leave
 * its record byte for byte as it was, so many tests compare the stored string before and after.
 */
#include "wrapperlib/src/Samples/PresetSamples.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/Samples/SamplesTestSupport.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;
using Corvell::JuceCorvellLib::FileToImport;
using Corvell::JuceCorvellLib::ISamplesManager;
using Corvell::JuceCorvellLib::PresetData;
namespace fs = std::filesystem;

namespace
{
// Gives each test its own root with a user samples folder inside it. Files placed in mRoot but not
// in mUser serve as samples from elsewhere on the disk.
class PresetSamplesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Paths are compared for equality with resolved ones, so the root is resolved first in
        // case the temporary folder is reached through a link.
        mRoot = fs::canonical(KeystrandTest::MakeTempFolder("preset-samples"));
        mUser = mRoot / "Samples";
        fs::create_directories(mUser);
        mParameters.mSampleParams = { "Sample1", "Sample2" };
        mParameters.mProcessorParams = { "Path1", "Path2" };
        // Entries match mSampleParams by position, so Drums belongs to Sample1 and Sample2 has no
        // subfolder.
        mParameters.mExportSubfolders = { "Drums" };
        mParameters.mUserSamplesFolder = mUser.generic_string();
        mPreset.mId.mPackName = "B";
    }

    // Slot -1 goes with a full path; a slot of 0 or more marks a path relative to a folder.
    void SetSample(const std::string& name, const std::string& path, int32_t slot = 0)
    {
        mPreset.mStringParameters[name] = ISamplesManager::SerializeSamples(SamplesTest::MakeRecord(path, slot));
    }
    ISamplesManager::AudioSample Sample(const std::string& name)
    {
        return ISamplesManager::DeserializeSamples(mPreset.mStringParameters[name]);
    }

    fs::path mRoot;
    fs::path mUser;
    SampleExportParameters mParameters;
    PresetData mPreset;
};
} // namespace

// Only the last extension counts as one: x.tar.gz with 2 becomes x.tar_2.gz.
TEST(MakeNumberedPath, InsertsNumberBeforeExtension)
{
    EXPECT_EQ(MakeNumberedPath("a/b/c.wav", 3).generic_string(), "a/b/c_3.wav");
    EXPECT_EQ(MakeNumberedPath("a/readme", 1).generic_string(), "a/readme_1");
    EXPECT_EQ(MakeNumberedPath("x.tar.gz", 2).generic_string(), "x.tar_2.gz");
}

// A full path is rebuilt as User, subfolder, bank and file name. The record becomes relative, so
// its slot changes from -1 to 0, while mThirdPath stays empty because the source did not come from
// the user folder.
TEST_F(PresetSamplesTest, ExportMovesFullPathIntoUserSubfolderOfBank)
{
    const fs::path kick = mRoot / "S" / "kick.wav";
    SamplesTest::WriteFile(kick);
    SetSample("Sample1", kick.generic_string(), -1);
    std::vector<SampleCopyEntry> files;
    CollectPresetSamplesForExport(mPreset, files, mParameters, "", false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].mSourcePath, kick);
    EXPECT_EQ(files[0].mStoredPath.generic_string(), "User/Drums/B/kick.wav");
    EXPECT_TRUE(files[0].mThirdPath.empty());
    EXPECT_EQ(Sample("Sample1").GetPathText(), "User/Drums/B/kick.wav");
    EXPECT_EQ(Sample("Sample1").mFolderSlot, 0);
    EXPECT_EQ(Sample("Sample1").mState, 0);
}

// A path that already lies under Factory and the bank is kept. The slot still changes from 3 to 0,
// and mThirdPath names the folder that the relative path was resolved against.
TEST_F(PresetSamplesTest, ExportKeepsFactoryRelativePath)
{
    SamplesTest::WriteFile(mUser / "Factory" / "B" / "x.wav");
    SetSample("Sample2", "Factory/B/x.wav", 3);
    std::vector<SampleCopyEntry> files;
    CollectPresetSamplesForExport(mPreset, files, mParameters, "", false);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].mSourcePath, mUser / "Factory/B/x.wav");
    EXPECT_EQ(files[0].mStoredPath.generic_string(), "Factory/B/x.wav");
    EXPECT_EQ(files[0].mThirdPath, mUser);
    EXPECT_EQ(Sample("Sample2").GetPathText(), "Factory/B/x.wav");
    EXPECT_EQ(Sample("Sample2").mFolderSlot, 0);
}

TEST_F(PresetSamplesTest, ExportIgnoreListsAndInAppLifting)
{
    mParameters.mIgnoredFolders = { "Tmp" };
    mParameters.mIgnoredExtensions = { ".aif" };
    struct Case
    {
        const char* mName;
        std::string mPath;
        bool mInApp;
        bool mFullInApp;
        bool mExported;
    };
    // Ignored folders match whole names, so MyTmp and Tmpfiles pass. An in-app export lifts the
    // ignore lists completely when full export is on; without it, only a path that holds Factory
    // and the exact bank name gets through. With bank B, Tmp/Factory/B/x.wav is exported and
    // Tmp/Factory/Bass/x.wav is not.
    const std::vector<Case> cases = {
        { "ignored folder", "Tmp/x.wav", false, false, false },
        { "ignored folder, in-app full export", "Tmp/x.wav", true, true, true },
        { "ignored folder, in-app without full export", "Tmp/x.wav", true, false, false },
        { "ignored folder holding the bank's factory folder", "Tmp/Factory/B/x.wav", true, false, true },
        { "ignored folder holding another bank's factory folder", "Tmp/Factory/Bass/x.wav", true, false, false },
        { "folder whose name only contains the ignored one", "MyTmp/x.wav", false, false, true },
        { "folder whose name only starts with the ignored one", "Tmpfiles/x.wav", false, false, true },
        { "ignored extension", "Keys/x.aif", false, false, false },
        { "ignored extension, in-app full export", "Keys/x.aif", true, true, true },
        { "plain sample", "Keys/x.wav", false, false, true },
    };
    for (const Case& c : cases)
    {
        // The file exists in every case, so only the ignore rules can decide the result.
        SamplesTest::WriteFile(mUser / c.mPath);
        mPreset.mStringParameters.clear();
        SetSample("Sample1", c.mPath);
        mParameters.mFullInAppExport = c.mFullInApp;
        std::vector<SampleCopyEntry> files;
        CollectPresetSamplesForExport(mPreset, files, mParameters, "", c.mInApp);
        EXPECT_EQ(files.size(), c.mExported ? 1u : 0u) << c.mName;
        // An exported sample here always gets a new path, so an unchanged path shows that it was
        // skipped.
        EXPECT_EQ(Sample("Sample1").GetPathText() == c.mPath, !c.mExported || c.mPath.rfind("Factory", 0) == 0)
            << c.mName;
    }
}

TEST_F(PresetSamplesTest, ExportSkipsHostileSamplesAndLeavesPresetAlone)
{
    // These files and folders really exist, so a refusal cannot be explained by a missing file.
    // dir.wav is a folder with an accepted extension, and ldir is a link that leads out of the
    // user folder.
    SamplesTest::WriteFile(mRoot / "outside.wav");
    SamplesTest::WriteFile(mRoot / "notes.txt");
    fs::create_directories(mRoot / "dir.wav");
    fs::create_directories(mRoot / "secret");
    SamplesTest::WriteFile(mRoot / "secret" / "a.wav");
    fs::create_directory_symlink(mRoot / "secret", mUser / "ldir");
    SamplesTest::WriteFile(mUser / "ok.wav");

    struct Case
    {
        const char* mName;
        std::string mPath;
        std::string mBank;
    };
    // The bank name becomes part of the target path: User/Drums/../../../x climbs three levels
    // from Drums and ends beside the user folder instead of in it.
    const std::vector<Case> cases = {
        { "parent escape", "../outside.wav", "B" },
        { "link out of the folder", "ldir/a.wav", "B" },
        { "full path with wrong extension", (mRoot / "notes.txt").generic_string(), "B" },
        { "full path to a folder", (mRoot / "dir.wav").generic_string(), "B" },
        { "missing full path", (mRoot / "gone.wav").generic_string(), "B" },
        { "bank climbing out", "ok.wav", "../../../x" },
        { "absolute bank", "ok.wav", "/etc" },
    };
    for (const Case& c : cases)
    {
        mPreset.mStringParameters.clear();
        mPreset.mId.mPackName = c.mBank;
        // Slot 7 differs from the 0 that a successful export writes, so even a rewrite that keeps
        // the path would change the stored bytes.
        SetSample("Sample1", c.mPath, 7);
        const std::string before = mPreset.mStringParameters["Sample1"];
        std::vector<SampleCopyEntry> exportFiles;
        CollectPresetSamplesForExport(mPreset, exportFiles, mParameters, "", false);
        EXPECT_TRUE(exportFiles.empty()) << c.mName;
        std::vector<SampleCopyEntry> collected;
        CollectPresetSamples(mPreset, collected, mParameters, "");
        // CollectPresetSamples keeps a relative path without adding the bank, so a bad bank does
        // not by itself rule out ok.wav. For those cases only the unchanged record is checked.
        if (c.mBank == "B")
        {
            EXPECT_TRUE(collected.empty()) << c.mName;
        }
        EXPECT_EQ(mPreset.mStringParameters["Sample1"], before) << c.mName;
    }
}

// Export adds one entry per sample parameter, even for the same file, whereas CollectPresetSamples
// lists a file once.
TEST_F(PresetSamplesTest, SameFileTwiceGivesTwoExportEntriesAndOneCollectedEntry)
{
    SamplesTest::WriteFile(mUser / "Keys" / "x.wav");
    SetSample("Sample1", "Keys/x.wav");
    SetSample("Sample2", "Keys/x.wav");
    // With Drums still set, Sample1 would be stored under it and Sample2 would not, and the two
    // stored paths would differ.
    mParameters.mExportSubfolders.clear();
    // Export rewrites the records in mPreset, so the second function needs a copy taken before
    // that.
    PresetData copy = mPreset;

    std::vector<SampleCopyEntry> exported;
    CollectPresetSamplesForExport(mPreset, exported, mParameters, "", false);
    ASSERT_EQ(exported.size(), 2u);
    EXPECT_EQ(exported[0].mStoredPath, exported[1].mStoredPath);

    std::vector<SampleCopyEntry> collected;
    CollectPresetSamples(copy, collected, mParameters, "");
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].mSourcePath, mUser / "Keys/x.wav");
    EXPECT_EQ(collected[0].mStoredPath.generic_string(), "Keys/x.wav");
    EXPECT_EQ(collected[0].mThirdPath, mUser);
}

// Unlike export, collecting leaves out the subfolder: the path is User/B/kick.wav although Drums
// is set for Sample1.
TEST_F(PresetSamplesTest, CollectMovesFullPathsIntoUserBank)
{
    const fs::path kick = mRoot / "S" / "kick.wav";
    SamplesTest::WriteFile(kick);
    SetSample("Sample1", kick.generic_string(), -1);
    std::vector<SampleCopyEntry> files;
    CollectPresetSamples(mPreset, files, mParameters, "");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].mSourcePath, kick);
    EXPECT_EQ(files[0].mStoredPath.generic_string(), "User/B/kick.wav");
    EXPECT_EQ(Sample("Sample1").GetPathText(), "User/B/kick.wav");
}

TEST_F(PresetSamplesTest, ImportPlacesFilesAndPointsPresetAtThem)
{
    struct Case
    {
        const char* mName;
        std::string mSamplePath;
        std::string mEntryPath;
        bool mFactory;
        std::string mExpectedSample;
        std::string mExpectedEntry; // relative to the user folder
    };
    // The target is User or Factory, then subfolder, bank and file name; the old folder is
    // dropped. Backslashes in a bundle path are treated as separators, so Old\kick.wav still
    // matches the record Old/kick.wav.
    const std::vector<Case> cases = {
        { "already where it belongs", "User/Drums/B/kick.wav", "User/Drums/B/kick.wav", false, "User/Drums/B/kick.wav",
          "User/Drums/B/kick.wav" },
        { "moved into the bank folder", "Old/kick.wav", "Old/kick.wav", false, "User/Drums/B/kick.wav",
          "User/Drums/B/kick.wav" },
        { "factory preset", "Old/kick.wav", "Old/kick.wav", true, "Factory/Drums/B/kick.wav",
          "Factory/Drums/B/kick.wav" },
        { "backslashes in the bundle", "Old/kick.wav", "Old\\kick.wav", false, "User/Drums/B/kick.wav",
          "User/Drums/B/kick.wav" },
    };
    for (const Case& c : cases)
    {
        mPreset.mStringParameters.clear();
        mPreset.mId.mIsFactory = c.mFactory;
        SetSample("Sample1", c.mSamplePath);
        std::vector<FileToImport> files(1);
        files[0].mPath = c.mEntryPath;
        files[0].mData = "new";
        // The call only sets the target and leaves writing to its caller. If it wrote kick.wav,
        // the next case with the same target would find an identical file and lose its entry.
        ImportPresetSamples(mPreset, files, mParameters, "");
        ASSERT_EQ(files.size(), 1u) << c.mName;
        // The entry ends up with a full path for writing, the record with one relative to the user
        // folder.
        EXPECT_EQ(files[0].mPath, mUser / c.mExpectedEntry) << c.mName;
        EXPECT_EQ(Sample("Sample1").GetPathText(), c.mExpectedSample) << c.mName;
    }
}

TEST_F(PresetSamplesTest, ImportReusesOnlyIdenticalFiles)
{
    struct Case
    {
        const char* mName;
        std::vector<std::pair<std::string, std::string>> mExisting; // name, content
        std::string mFile;
        bool mRemoved;
        std::string mExpectedName;
    };
    // Names are tried in order until one is free or holds the same content. With notes.txt "old"
    // and notes_1.txt "older", the search reaches notes_2.txt, which already holds "new": the
    // entry is removed and the record points to that file. With pad.crvx and pad_1.crvx both
    // different, pad_2.crvx is free and the entry is kept under that name.
    const std::vector<Case> cases = {
        { "identical file", { { "kick.wav", "new" } }, "kick.wav", true, "kick.wav" },
        { "different wav of that name", { { "kick.wav", "old" } }, "kick.wav", false, "kick_1.wav" },
        { "different file, other extension",
          { { "pad.crvx", "old" }, { "pad_1.crvx", "old" } },
          "pad.crvx",
          false,
          "pad_2.crvx" },
        { "identical numbered file",
          { { "notes.txt", "old" }, { "notes_1.txt", "older" }, { "notes_2.txt", "new" } },
          "notes.txt",
          true,
          "notes_2.txt" },
    };
    for (const Case& c : cases)
    {
        const fs::path bankFolder = mUser / "User" / "Drums" / "B";
        // Files left by the previous case would change which numbered names are taken.
        KeystrandTest::RemoveTestPath(mUser / "User");
        for (const auto& [name, content] : c.mExisting)
            SamplesTest::WriteFile(bankFolder / name, content);
        mPreset.mStringParameters.clear();
        const std::string relative = "User/Drums/B/" + c.mFile;
        SetSample("Sample1", relative);
        std::vector<FileToImport> files(1);
        files[0].mPath = relative;
        files[0].mData = "new";
        ImportPresetSamples(mPreset, files, mParameters, "");

        EXPECT_EQ(files.empty(), c.mRemoved) << c.mName;
        EXPECT_EQ(Sample("Sample1").GetPathText(), "User/Drums/B/" + c.mExpectedName) << c.mName;
        // The size is tested again because a failed EXPECT does not stop the test, and indexing an
        // empty list would.
        if (!c.mRemoved && !files.empty())
        {
            EXPECT_EQ(files[0].mPath, bankFolder / c.mExpectedName) << c.mName;
        }
    }
}

TEST_F(PresetSamplesTest, ImportRefusesEntriesOutsideTheUserFolder)
{
    fs::create_directories(mRoot / "secret");
    fs::create_directory_symlink(mRoot / "secret", mUser / "ldir");
    struct Case
    {
        const char* mName;
        std::string mPath;
        std::string mBank;
    };
    // The path inside the bundle is judged as it stands, although an accepted file would be moved
    // to User/Drums/B anyway. In the last case the path is fine and the bank alone takes the
    // target out of the user folder.
    const std::vector<Case> cases = {
        { "parent escape", "../../evil.wav", "B" },
        { "absolute path", (mRoot / "evil.wav").generic_string(), "B" },
        { "through a link", "ldir/evil.wav", "B" },
        { "bank climbing out", "x/evil.wav", "../../../../up" },
    };
    for (const Case& c : cases)
    {
        mPreset.mStringParameters.clear();
        mPreset.mId.mPackName = c.mBank;
        SetSample("Sample1", c.mPath);
        const std::string before = mPreset.mStringParameters["Sample1"];
        std::vector<FileToImport> files(1);
        files[0].mPath = c.mPath;
        files[0].mData = "evil";
        ImportPresetSamples(mPreset, files, mParameters, "");
        EXPECT_TRUE(files.empty()) << c.mName;
        EXPECT_EQ(mPreset.mStringParameters["Sample1"], before) << c.mName;
    }
    EXPECT_FALSE(fs::exists(mRoot / "evil.wav"));
}

// A sample without a matching entry is logged and keeps its record. The entry that no sample
// refers to stays in the list with its path unchanged, unlike a refused entry, which is removed.
TEST_F(PresetSamplesTest, ImportLogsSampleMissingFromBundle)
{
    KeystrandTest::LogCapture log({ "internal error" });
    SetSample("Sample1", "User/x.wav");
    const std::string before = mPreset.mStringParameters["Sample1"];
    std::vector<FileToImport> files(1);
    files[0].mPath = "User/other.wav";
    ImportPresetSamples(mPreset, files, mParameters, "");
    EXPECT_EQ(log.Count("Couldn't find sample file User/x.wav in imported archive."), 1u) << log.AllLines();
    EXPECT_EQ(mPreset.mStringParameters["Sample1"], before);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].mPath.generic_string(), "User/other.wav");
}

// Without a user folder there is no place to import to, so neither the record nor the entry is
// touched.
TEST_F(PresetSamplesTest, ImportWithoutUserFolderChangesNothing)
{
    mParameters.mUserSamplesFolder.clear();
    SetSample("Sample1", "User/x.wav");
    const std::string before = mPreset.mStringParameters["Sample1"];
    std::vector<FileToImport> files(1);
    files[0].mPath = "User/x.wav";
    ImportPresetSamples(mPreset, files, mParameters, "");
    EXPECT_EQ(mPreset.mStringParameters["Sample1"], before);
    EXPECT_EQ(files[0].mPath.generic_string(), "User/x.wav");
}
