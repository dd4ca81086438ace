/*
 * Exercises the export of presets to a zip bundle and their import back, and pins what is refused,
 * skipped, renamed or logged on the way. The fixture lays out paths in a temporary folder;
 * RoundTrip drives an export followed by an import, while MemberNames looks into the archive
 * itself, so stored names are checked apart from what import returns. Pack images and the default
 * documents folder lie outside the fixture's folder, so the tests that fill them also clear them,
 * or their files would leak into later tests. The closing tests cover the stream helpers without a
 * bundle.
 */
#include "jucecorvelllib/src/Preset/PresetBundles.h"

#include "tests/jucecorvelllib/Preset/bundle/BundleTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace BundleTest;
namespace fs = std::filesystem;

class PresetBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("bundle");
        // Nothing is created at the bundle and content paths yet. Tests rely on that when they
        // check that a refused export leaves no file behind.
        mBundle = mFolder / "export.zip";
        mRoot = mFolder / "content";
        mSource = mFolder / "source.wav";
        // The explicit length carries the bytes past the NUL at index 4; a string built from the
        // bare literal would end after RIFF. The control bytes and mixed line endings would also
        // expose a text-mode copy.
        WriteAll(mSource, std::string("RIFF\0\x01\x02 sample bytes\n\r\n", 22));
    }

    // Exports, then imports into a fresh list; the import's result.
    bool RoundTrip(std::vector<PresetData>& exported, std::vector<PresetData>& imported,
                   const ExportFilesCallback& exportFiles = nullptr, const ImportFilesCallback& importFiles = nullptr)
    {
        // The list is passed as a mutable reference because export may rewrite the caller's
        // records, as it does for factory presets.
        const auto result = Export(mBundle, exported, exportFiles);
        // Non-fatal checks are needed here: a fatal gtest assertion returns without a value and so
        // does not compile in a function returning bool.
        EXPECT_TRUE(result.mSuccess) << result.mMessage;
        EXPECT_EQ(result.mMessage, "");
        std::vector<PresetDataId> failures;
        // Passing mRoot keeps attached files inside the test's folder; without that argument they
        // go below the user's documents.
        const bool ok = Import(mBundle, imported, failures, importFiles, mRoot);
        // Checked here so that a preset that fails to load is noticed even by tests that ignore
        // the returned value.
        EXPECT_TRUE(failures.empty());
        return ok;
    }

    // Lists what the archive holds, including members such as the pack image that import does not
    // hand back as presets.
    std::vector<std::string> MemberNames()
    {
        Corvell::zip::ZipFile zip;
        std::ifstream in(mBundle, std::ios::binary);
        zip.ReadCentralDirectory(in);
        std::vector<std::string> names;
        // The expected lists depend on this iteration order, which is by name: Keys.png comes
        // before Keystrand/User/Keys/Soft because a dot sorts before a t.
        for (const auto& [name, content] : zip.mFiles)
            names.push_back(name);
        return names;
    }

    fs::path mFolder;
    fs::path mBundle;
    // Attached files land here under their relative paths, so Samples/a.wav becomes
    // content/Samples/a.wav.
    fs::path mRoot;
    fs::path mSource;
};

TEST_F(PresetBundleTest, RoundTripsPresetsAndAttachedFiles)
{
    std::vector<PresetData> presets{MakePreset("Keys", "Soft"), MakePreset("Keys", "Hard")};
    // The second preset gets a value and a comment of its own, so swapping the two records would
    // be noticed.
    presets[1].mParameters["Volume"] = 0.125f;
    presets[1].mId.mComment = "loud";
    // Import appends: this one entry plus the two from the bundle makes the three expected below.
    std::vector<PresetData> imported{MakePreset("Old", "Kept")};
    std::vector<std::string> seenByImport;

    const bool ok = RoundTrip(
        presets, imported,
        [&](PresetData& preset, std::vector<FileToExport>& files) {
            // The name is taken from the preset, so each call attaches a different path and the
            // import side can tell which preset a file belongs to.
            files.push_back({mSource, "Samples/" + preset.mId.mName + ".wav", {}});
        },
        [&](PresetData& preset, std::vector<FileToImport>& files) {
            // The callback sees the relative path stored in the bundle, not the final location
            // below mRoot.
            for (const auto& file : files)
                seenByImport.push_back(preset.mId.mName + ":" + file.mPath.string());
        });

    EXPECT_TRUE(ok);
    ASSERT_EQ(imported.size(), 3u);
    EXPECT_EQ(imported[0].mId.mName, "Kept"); // the caller's presets stay in front
    // Members are read in name order: Hard before Soft.
    EXPECT_EQ(imported[1].mId.mName, "Hard");
    EXPECT_EQ(imported[1].mId.mComment, "loud");
    EXPECT_FLOAT_EQ(imported[1].mParameters.at("Volume"), 0.125f);
    EXPECT_EQ(imported[2].mId.mName, "Soft");
    // Comparing whole maps also catches a parameter that was lost or added, which looking up
    // single keys would miss.
    EXPECT_EQ(imported[2].mParameters, presets[0].mParameters);
    EXPECT_EQ(imported[2].mStringParameters, presets[0].mStringParameters);
    EXPECT_EQ(seenByImport, (std::vector<std::string>{"Hard:Samples/Hard.wav", "Soft:Samples/Soft.wav"}));
    EXPECT_EQ(ReadAll(mRoot / "Samples/Soft.wav"), ReadAll(mSource));
    EXPECT_EQ(ReadAll(mRoot / "Samples/Hard.wav"), ReadAll(mSource));
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Keystrand/User/Keys/Hard", "Keystrand/User/Keys/Soft"}));
}

TEST_F(PresetBundleTest, StoresAttachedPathsWithForwardSlashes)
{
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    std::vector<PresetData> imported;
    std::vector<std::string> paths;
    RoundTrip(
        presets, imported,
        [&](PresetData&, std::vector<FileToExport>& files) { files.push_back({mSource, "Samples\\Sub\\a.wav", {}}); },
        [&](PresetData&, std::vector<FileToImport>& files) {
            for (auto& file : files)
            {
                // Recorded before the path is changed, so the check below sees what the bundle
                // held.
                paths.push_back(file.mPath.string());
                file.mPath = "Moved/a.wav"; // the callback decides where files go
            }
        });
    // On POSIX systems a backslash is an ordinary character in a name, so an unconverted path
    // would give one oddly named file instead of the folders Samples and Sub.
    EXPECT_EQ(paths, std::vector<std::string>{"Samples/Sub/a.wav"});
    EXPECT_EQ(ReadAll(mRoot / "Moved/a.wav"), ReadAll(mSource));
    ASSERT_EQ(imported.size(), 1u);
}

TEST_F(PresetBundleTest, RefusesAnEmptyListAndWritesNothing)
{
    ScopedLogCapture log;
    std::vector<PresetData> none;
    const auto result = Export(mBundle, none, nullptr);
    EXPECT_FALSE(result.mSuccess);
    // The same text reaches the caller in the result and the user in the log, so changing the
    // wording means changing both.
    EXPECT_EQ(result.mMessage, "Cannot export an empty preset list");
    EXPECT_TRUE(log.HasPresetError("Cannot export an empty preset list"));
    EXPECT_FALSE(fs::exists(mBundle));
}

TEST_F(PresetBundleTest, KeepsTheOldBundleUntilTheNewOneIsComplete)
{
    // Recognisable content stands at the bundle path, so any early truncation by the export would
    // show.
    WriteAll(mBundle, "old bundle");
    ScopedLogCapture log;
    std::vector<PresetData> none;
    // It is the empty list that makes this export fail. The existing file alone does not: the
    // later export to the same path succeeds and replaces it.
    EXPECT_FALSE(Export(mBundle, none, nullptr).mSuccess);
    EXPECT_TRUE(log.HasPresetError("This file is already existing, delete it before exporting: " + mBundle.string()));
    EXPECT_EQ(ReadAll(mBundle), "old bundle");

    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    EXPECT_TRUE(Export(mBundle, presets, nullptr).mSuccess);
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Keystrand/User/Keys/Soft"});
    // The two entries are export.zip and source.wav; a leftover working file would make three.
    EXPECT_EQ(ListTree(mFolder).size(), 2u) << "no temporary file is left beside the bundle";
}

TEST_F(PresetBundleTest, ReportsABundleFileThatCannotBeWritten)
{
    ScopedLogCapture log;
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    // The parent folder does not exist, and export is expected to fail rather than create it.
    const auto missingFolder = mFolder / "absent" / "export.zip";
    const auto result = Export(missingFolder, presets, nullptr);
    EXPECT_FALSE(result.mSuccess);
    // The caller's message and the log line differ in wording, Cannot against Could not, so both
    // are pinned separately.
    EXPECT_EQ(result.mMessage, "Cannot write the bundle file " + missingFolder.string());
    EXPECT_TRUE(log.HasPresetError("Could not write the bundle file: "));
    EXPECT_FALSE(fs::exists(missingFolder));
}

TEST_F(PresetBundleTest, NeverWritesOrReadsABundleInTheCurrentDirectory)
{
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    // A bare file name has no folder part and would resolve against whatever directory the process
    // happens to run in.
    const auto result = Export("relative.zip", presets, nullptr);
    EXPECT_FALSE(result.mSuccess);
    EXPECT_FALSE(fs::exists(fs::current_path() / "relative.zip"));
    std::vector<PresetDataId> failures;
    EXPECT_FALSE(Import("relative.zip", presets, failures, nullptr, mRoot));
}

TEST_F(PresetBundleTest, ReplacesAnEmptyFolderAtTheBundlePath)
{
    // A directory, not a file, occupies the path. It has no content, so nothing is lost when the
    // bundle takes its place.
    fs::create_directories(mBundle);
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    EXPECT_TRUE(Export(mBundle, presets, nullptr).mSuccess);
    EXPECT_TRUE(fs::is_regular_file(mBundle));
}

TEST_F(PresetBundleTest, ExportsTwoPresetsOfTheSameNameOnce)
{
    ScopedLogCapture log;
    std::vector<PresetData> presets{MakePreset("Keys", "Soft"), MakePreset("Keys", "Soft")};
    // The duplicates must differ in a value, otherwise the import could not show which of them was
    // stored.
    presets[1].mParameters["Volume"] = 0.0f;
    const auto result = Export(mBundle, presets, nullptr);
    // A duplicate costs a warning, not the export: the result is still a success, with one member
    // for the two records.
    EXPECT_TRUE(result.mSuccess);
    EXPECT_TRUE(log.HasLine("common", "warning", "This file Keystrand/User/Keys/Soft is already in the ZipFile"));
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Keystrand/User/Keys/Soft"});

    std::vector<PresetData> imported;
    std::vector<PresetDataId> failures;
    EXPECT_TRUE(Import(mBundle, imported, failures, nullptr, mRoot));
    ASSERT_EQ(imported.size(), 1u);
    // MakePreset sets Volume to 0.75 and the second record was changed to 0, so reading 0.75
    // proves that the later one did not overwrite the first.
    EXPECT_FLOAT_EQ(imported[0].mParameters.at("Volume"), 0.75f); // the first one wins
}

TEST_F(PresetBundleTest, RefusesAPresetWhoseNameCannotBeAMemberName)
{
    ScopedLogCapture log;
    // The valid preset comes first, so the failure arises after there was already something to
    // store. One bad name still refuses the whole bundle, and no partial file remains.
    std::vector<PresetData> presets{MakePreset("Keys", "Soft"), MakePreset("..", "Evil")};
    const auto result = Export(mBundle, presets, nullptr);
    EXPECT_FALSE(result.mSuccess);
    EXPECT_EQ(result.mMessage, "Cannot export preset Evil");
    EXPECT_TRUE(log.HasPresetError("could not be exported in the zip"));
    EXPECT_FALSE(fs::exists(mBundle));
}

TEST_F(PresetBundleTest, TurnsFactoryPresetsIntoUserCopiesOfTheirSource)
{
    std::vector<PresetData> presets{MakePreset("Grand", "Concert")};
    presets[0].mId.mIsFactory = true;
    std::vector<PresetData> imported;
    // A factory preset cannot come back as one: the flag is cleared on export, and the original
    // pack and preset names are kept so that its source stays known.
    EXPECT_TRUE(RoundTrip(presets, imported));

    // The caller's record is changed too.
    EXPECT_FALSE(presets[0].mId.mIsFactory);
    EXPECT_TRUE(presets[0].mId.mOriginalFactory);
    ASSERT_EQ(imported.size(), 1u);
    const auto& id = imported[0].mId;
    EXPECT_FALSE(id.mIsFactory);
    EXPECT_TRUE(id.mOriginalFactory);
    EXPECT_EQ(id.mOriginalPackName, "Grand");
    EXPECT_EQ(id.mOriginalPresetName, "Concert");
    // The member sits under User, not Factory, in line with the cleared flag.
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Keystrand/User/Grand/Concert"});
}

TEST_F(PresetBundleTest, CarriesThePackImageOfTheFirstPreset)
{
    const auto packs = MakeImagePacksFolder();
    WriteAll(packs / "Keys.png", "PNG image bytes");
    // Import writes the image to this name. Removing it first makes sure that the content read
    // below comes from this import and not from an earlier one.
    KeystrandTest::RemoveTestPath(packs / "__Bank_Image");
    // The image is looked up by the first preset's pack, so Keys.png is stored and the second pack
    // adds no image member.
    std::vector<PresetData> presets{MakePreset("Keys", "Soft"), MakePreset("Other", "Hard")};
    std::vector<PresetData> imported;
    EXPECT_TRUE(RoundTrip(presets, imported));
    EXPECT_EQ(MemberNames(),
              (std::vector<std::string>{"Keys.png", "Keystrand/User/Keys/Soft", "Keystrand/User/Other/Hard"}));
    EXPECT_EQ(ReadAll(packs / "__Bank_Image"), "PNG image bytes");
    // The image member counts neither as a preset nor, by the check in RoundTrip, as a failure.
    EXPECT_EQ(imported.size(), 2u);
    // Climbs three levels from the packs folder to clear the whole shared tree; an image left
    // there would add a member to later exports.
    KeystrandTest::RemoveTestPath(packs.parent_path().parent_path().parent_path());
}

TEST_F(PresetBundleTest, ImportedOnAFreshInstallThePackImageMakesItsFolderAndTheImportSucceeds)
{
    const auto packs = MakeImagePacksFolder();
    WriteAll(packs / "Keys.png", "PNG image bytes");
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    ASSERT_TRUE(Export(mBundle, presets, nullptr).mSuccess);
    const fs::path shared = packs.parent_path().parent_path().parent_path();
    // Deleted between export and import, so the image's target folder is gone and import has to
    // build it again.
    KeystrandTest::RemoveTestPath(shared);
    std::vector<PresetData> imported;
    std::vector<PresetDataId> failures;
    EXPECT_TRUE(Import(mBundle, imported, failures, nullptr, mRoot));
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(imported.size(), 1u);
    EXPECT_EQ(ReadAll(packs / "__Bank_Image"), "PNG image bytes");
    KeystrandTest::RemoveTestPath(shared);
}

TEST_F(PresetBundleTest, ExportsWithoutPackImageWhenThereIsNone)
{
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    EXPECT_TRUE(Export(mBundle, presets, nullptr).mSuccess);
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Keystrand/User/Keys/Soft"});
}

TEST_F(PresetBundleTest, SkipsAttachedFilesThatCannotBeRead)
{
    ScopedLogCapture log;
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    std::vector<PresetData> imported;
    // A start value that no correct run gives: a callback that was never called stays at 99 and
    // cannot pass for a count.
    std::size_t attached = 99;
    // RoundTrip also requires a successful export with an empty message, so unreadable attachments
    // are logged but do not fail the bundle.
    RoundTrip(
        presets, imported,
        [&](PresetData&, std::vector<FileToExport>& files) {
            // Two failures with different messages: the first path does not exist, while the
            // second exists but cannot be read as a file. Of three entries, one is stored.
            files.push_back({mFolder / "missing.wav", "Samples/missing.wav", {}});
            files.push_back({mFolder, "Samples/folder.wav", {}}); // a folder reads short
            files.push_back({mSource, "Samples/real.wav", {}});
        },
        [&](PresetData&, std::vector<FileToImport>& files) { attached = files.size(); });
    EXPECT_TRUE(log.HasPresetError("Couldn't find file to export: " + (mFolder / "missing.wav").string()));
    EXPECT_TRUE(log.HasPresetError("Failed to read file for export: " + mFolder.string()));
    EXPECT_EQ(attached, 1u);
    EXPECT_TRUE(fs::exists(mRoot / "Samples/real.wav"));
    EXPECT_FALSE(fs::exists(mRoot / "Samples/missing.wav"));
}

TEST_F(PresetBundleTest, ExportsASingleContainerPresetAsItsFirstSlot)
{
    PresetDataId container("Multi", "Wrapper");
    // The keys differ so that the imported record shows whether it came from the container, 60, or
    // from its child, 82.
    container.mInstrumentKey = 60;
    PresetDataId inner("Keys", "Inner");
    inner.mInstrumentKey = 82;
    PresetData preset(container);
    preset.mChildren = {inner};
    // The slot prefix is dropped when the child is exported on its own, so _Slot1_Volume returns
    // as plain Volume with 0.3.
    preset.mParameters["_Slot1_Volume"] = 0.3f;
    std::vector<PresetData> presets{preset};
    std::vector<PresetData> imported;
    EXPECT_TRUE(RoundTrip(presets, imported));
    EXPECT_EQ(MemberNames(), std::vector<std::string>{"Keystrand/User/Keys/Inner"});
    ASSERT_EQ(imported.size(), 1u);
    EXPECT_EQ(imported[0].mId.mInstrumentKey, 82u);
    EXPECT_FLOAT_EQ(imported[0].mParameters.at("Volume"), 0.3f);
}

TEST_F(PresetBundleTest, WritesAttachedFilesBelowTheDocumentsFolderByDefault)
{
    std::vector<PresetData> presets{MakePreset("Keys", "Soft")};
    ASSERT_TRUE(Export(mBundle, presets, [&](PresetData&, std::vector<FileToExport>& files) {
                    files.push_back({mSource, "Samples/default.wav", {}});
                }).mSuccess);
    std::vector<PresetData> imported;
    std::vector<PresetDataId> failures;
    // The root argument is left out on purpose, to exercise the default location.
    EXPECT_TRUE(Import(mBundle, imported, failures, nullptr));
    const auto documents = KeystrandTest::TestHome() / "Documents/Corvell/Keystrand";
    EXPECT_EQ(ReadAll(documents / "Samples/default.wav"), ReadAll(mSource));
    KeystrandTest::RemoveTestPath(documents / "Samples");
}

TEST(ReadStreamToStringTest, ReadsTheWholeStreamAcrossChunks)
{
    // The length is 24593 bytes, three blocks of 8192 and a tail of 17, so a reader that drops the
    // last partial block fails.
    std::string content(3 * 8192 + 17, '\0');
    // Since 7 and 256 share no factor, the pattern runs through all 256 byte values, NUL included.
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    std::istringstream stream(content);
    stream.seekg(100); // the whole stream, wherever it was left
    EXPECT_EQ(ReadStreamToString(stream), content);
    std::istringstream empty;
    EXPECT_EQ(ReadStreamToString(empty), "");
}

TEST(AddFilesToStreamTest, WritesNothingForAnEmptyList)
{
    std::ostringstream out;
    // Not even an archive header may be written, so a preset without attachments adds no bytes to
    // the stream.
    AddFilesToStream(out, {});
    EXPECT_EQ(out.str(), "");
}

TEST(AddFilesToStreamTest, WritesOneArchiveThatReadsBack)
{
    // One entry has a NUL inside its data and the other has no data at all; both must survive, the
    // empty one as an entry of its own.
    const auto text = AttachedFilesText({{"A/one.bin", std::string("1\0 2", 4)}, {"B/two.bin", ""}});
    // A result of 0 from rfind limited to position 0 means the text starts with this prefix. It is
    // the header of a Boost text archive, where 22 is the length of the signature after it;
    // appearing once at the front, it covers both files.
    EXPECT_EQ(text.rfind("22 serialization::archive 10 ", 0), 0u);
    std::istringstream in(text);
    std::vector<FileToImport> files;
    ASSERT_TRUE(ReadFileToImport(in, files));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].mPath, "A/one.bin");
    EXPECT_EQ(files[0].mData, std::string("1\0 2", 4));
    EXPECT_EQ(files[1].mPath, "B/two.bin");
    EXPECT_EQ(files[1].mData, "");
}

} // namespace
