/*
 * Exercises the preset record's file functions on real files under a temporary folder, and checks
 * what they return, log and leave on disk. Most tests build a small record, write it with
 * WritePresetFile, then read it back whole with ReadPresetFile or identifier only with
 * ReadPresetId. Some change, move or spoil the file between the two steps to pin down the failure
 * rules. The options argument decides whether names come from the stored record or from the file's
 * place on disk. The last tests cover the validator's checks, which collect issues in a report.
 */
#include "PresetTestSupport.h"

#include "jucecorvelllib/src/Preset/PresetValidationReport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Corvell::JuceCorvellLib;
using namespace PresetRecordTest;
namespace fs = std::filesystem;

namespace
{

class PresetFiles : public ::testing::Test
{
protected:
    /** A preset file at root/Presets/User/<bank>/<name>. */
    fs::path PathFor(const std::string& bank, const std::string& name) const
    {
        // The bank is the parent folder and the name is the whole file name, without an extension.
        // The file system check reads pack and name back from these same two path parts.
        return mRoot / "Presets" / "User" / bank / name;
    }

    // Sets no factory flag, so a test that needs a factory record sets mIsFactory itself.
    static PresetData MakeUserPreset(const std::string& bank, const std::string& name)
    {
        PresetData preset(PresetDataId(bank, name, "Keys"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mParameters = {{"Volume", 0.5f}, {"Tone", 0.25f}};
        preset.mStringParameters = {{"Data", "abc"}};
        return preset;
    }

    std::vector<fs::path> FilesIn(const fs::path& folder) const
    {
        // The iterator does not descend into subfolders and also reports files the test did not
        // expect, which is how a leftover temporary file would show up. Its order is unspecified,
        // so comparing with a list is only reliable for a single entry.
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path().filename());
        return files;
    }

    // GoogleTest builds a new fixture object for each test, so this initialiser runs once per
    // test.
    fs::path mRoot = KeystrandTest::MakeTempFolder("presetfiles");
};

} // namespace

TEST_F(PresetFiles, WritesAndReadsBackTheSameRecord)
{
    const auto path = PathFor("Keys", "Soft");
    auto preset = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    // rfind with position 0 matches only at the start of the text, so the result is 0 for the
    // right prefix and npos otherwise. Strings are stored behind their length: 22 is the length of
    // "serialization::archive".
    EXPECT_EQ(0u, ReadWholeFile(path).rfind("22 serialization::archive 10 0 7 ", 0));

    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, 0));
    EXPECT_FALSE(read.DiffersFrom(preset));
    // Nothing but the preset file is left in its folder.
    EXPECT_EQ(std::vector<fs::path>{"Soft"}, FilesIn(path.parent_path()));
}

TEST_F(PresetFiles, SavingNonFiniteValuesWritesZeroAndPassesTheCheck)
{
    const auto path = PathFor("Keys", "Nan");
    auto preset = MakeUserPreset("Keys", "Nan");
    preset.mParameters["Bad"] = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    // The write takes the record by reference and replaces the value in memory too, not just in
    // the file. NaN never equals itself, so this comparison can pass only once the value has
    // really been replaced.
    EXPECT_EQ(0.0f, preset.mParameters.at("Bad"));
    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, 0));
    EXPECT_EQ(0.0f, read.mParameters.at("Bad"));
}

TEST_F(PresetFiles, ReadsFilesOfOlderClassVersionsAndRefusesVersion10)
{
    ScopedPresetLog log;
    const auto folder = mRoot / "old";
    for (const char* name : {"preset_v8_lib10", "preset_v9_lib10"})
    {
        WriteWholeFile(folder / name, Fixture(name));
        PresetData read;
        EXPECT_TRUE(PresetData::ReadPresetFile((folder / name).string(), read, 0)) << name << log.AllLines();
    }
    auto v10 = Fixture("preset_v9_lib10");
    // Raises only the first version number from 9 to 10; the later 9 stays. The searched text is
    // 10 characters long, which is the count replaced. If the fixture ever lost that text, find
    // would give npos and replace would throw, so the test could not pass on an unchanged file.
    v10.replace(v10.find("10 0 9 0 9"), 10, "10 0 10 0 9");
    const auto path = folder / "v10";
    WriteWholeFile(path, v10);

    PresetData target;
    // A marker that shows whether a refused read has already written into the caller's record.
    target.mId.mName = "untouched";
    EXPECT_FALSE(PresetData::ReadPresetFile(path.string(), target, 0));
    EXPECT_EQ("untouched", target.mId.mName);
    EXPECT_TRUE(log.HasLine("preset", "error", "PresetData:"));
    EXPECT_TRUE(log.HasLine("preset", "error", "[ReadPresetFile] Invalid preset : could not read data \"" + path.string()
                                     + "\" with error : PresetData version 10 is too high. Can't read preset."))
        << log.AllLines();
}

TEST_F(PresetFiles, MissingFileMessagesOfBothReaders)
{
    ScopedPresetLog log;
    const auto path = (mRoot / "missing").string();
    PresetData preset;
    EXPECT_FALSE(PresetData::ReadPresetFile(path, preset, 0));
    EXPECT_TRUE(log.HasLine("preset", "error", "[ReadPresetFile] Could not read preset. File not found: " + path)) << log.AllLines();
    PresetDataId id;
    EXPECT_FALSE(PresetData::ReadPresetId(path, id, 0));
    // The identifier reader has no "File not found" text here: a missing file ends in its general
    // "could not read data" message, unlike the full reader above.
    EXPECT_TRUE(log.HasLine("preset", "error", "[ReadPresetId] Invalid preset : could not read data \"" + path + "\" with error : "))
        << log.AllLines();
}

TEST_F(PresetFiles, ReadPresetIdReadsOnlyTheIdentifier)
{
    const auto path = PathFor("Keys", "Soft");
    auto preset = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    // Spoil everything after the identifier: the identifier-only read does not get there.
    auto text = ReadWholeFile(path);
    const auto cut = text.find("6 Volume");
    // Without this stop, npos would make substr keep the whole text and the garbage would merely
    // be appended at the end.
    ASSERT_NE(std::string::npos, cut);
    WriteWholeFile(path, text.substr(0, cut) + "garbage");

    PresetDataId id;
    ASSERT_TRUE(PresetData::ReadPresetId(path.string(), id, 0));
    EXPECT_TRUE(id == preset.mId);
    PresetData whole;
    // The counter-check: the full reader does reach the spoiled part and fails on it.
    EXPECT_FALSE(PresetData::ReadPresetFile(path.string(), whole, 0));
}

TEST_F(PresetFiles, ReadPresetIdOfVersion0FileKeepsPrefixFlags)
{
    const auto path = mRoot / "Old" / "Felt";
    WriteWholeFile(path, Fixture("preset_v0_lib10"));
    PresetDataId id;
    ASSERT_TRUE(PresetData::ReadPresetId(path.string(), id, 0));
    // The pack comes from the stored record: the folder is named "Old", but the options are 0, so
    // the path has no say.
    EXPECT_EQ("Factory", id.mPackName);
    EXPECT_EQ(4, id.mFlag1);
    EXPECT_EQ(eMode_Multi, id.mMode);
}

TEST_F(PresetFiles, FileSystemCheckCorrectsNameAndPackWithoutRewritingTheFile)
{
    const auto written = PathFor("Keys", "Soft");
    auto preset = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(PresetData::WritePresetFile(written.string(), preset));
    const auto moved = PathFor("Other Bank", "Renamed");
    fs::create_directories(moved.parent_path());
    fs::rename(written, moved);
    // Taken after the move, so the comparison further down shows that correcting names while
    // reading changes only the record in memory.
    const auto before = ReadWholeFile(moved);

    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(moved.string(), read, kPresetReadCheckFileSystem));
    EXPECT_EQ("Renamed", read.mId.mName);
    EXPECT_EQ("Other Bank", read.mId.mPackName);
    PresetDataId id;
    ASSERT_TRUE(PresetData::ReadPresetId(moved.string(), id, kPresetReadCheckFileSystem));
    EXPECT_EQ("Renamed", id.mName);
    EXPECT_EQ(before, ReadWholeFile(moved));

    // Without the option the stored names stand.
    ASSERT_TRUE(PresetData::ReadPresetFile(moved.string(), read, 0));
    // The same object still held "Renamed" from the checked read, so this also shows that a new
    // read replaces the earlier name.
    EXPECT_EQ("Soft", read.mId.mName);
}

TEST_F(PresetFiles, FileSystemCheckKeepsThePackOfPlaylistCopies)
{
    PresetDataId id("Keys", "Soft");
    // For an ordinary preset the folder gives the pack, which would turn "Keys" into "Playlists"
    // here. A playlist copy keeps the pack it came from, while its name still follows the file, as
    // the second call shows. No such file is created; the path serves as text.
    id.mPlaylistPreset = 3;
    PresetData::CheckPresetDataAgainstFileSystem("/a/Playlists/Soft", id);
    EXPECT_EQ("Keys", id.mPackName);
    PresetData::CheckPresetDataAgainstFileSystem("/a/Playlists/New", id);
    EXPECT_EQ("New", id.mName);
    EXPECT_EQ("Keys", id.mPackName);
}

TEST_F(PresetFiles, FailedWriteLeavesThePreviousFileIntact)
{
    ScopedPresetLog log;
    const auto path = PathFor("Keys", "Soft");
    auto preset = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    const auto before = ReadWholeFile(path);

    // A characteristic value holding a separator does not survive the read-back.
    auto broken = preset;
    // The write compares what it can read back with the record, so a value that comes back changed
    // makes it return false instead of replacing a good file.
    broken.mId.mCharacteristics = {{"Styles", {"a;b"}}};
    EXPECT_FALSE(PresetData::WritePresetFile(path.string(), broken));
    EXPECT_TRUE(log.HasLine("preset", "error", "[WritePresetFile] error while writing preset p : Soft")) << log.AllLines();
    // The notice about an existing file is logged even though this write fails, so it does not
    // mean that the file was replaced.
    EXPECT_TRUE(log.HasLine("preset", "info", "Writing preset to a file that already exists.\"" + path.string() + "\""));
    EXPECT_EQ(before, ReadWholeFile(path));
    // The failed attempt must also clean up after itself: no partial or temporary file stays
    // beside the preset.
    EXPECT_EQ(std::vector<fs::path>{"Soft"}, FilesIn(path.parent_path()));
}

TEST_F(PresetFiles, WriteRefusesEmptyPathAndUnwritableFolder)
{
    ScopedPresetLog log;
    auto preset = MakeUserPreset("Keys", "Soft");
    EXPECT_FALSE(PresetData::WritePresetFile("", preset));
    EXPECT_TRUE(log.HasLine("preset", "error", "[WritePresetFile] Couldn't write preset file, empty path"));

    // A file where the folder should be.
    const auto blocker = mRoot / "blocker";
    // A regular file cannot have children, so creating "blocker/Soft" fails whatever rights the
    // test runs with.
    WriteWholeFile(blocker, "x");
    EXPECT_FALSE(PresetData::WritePresetFile((blocker / "Soft").string(), preset));
    EXPECT_TRUE(log.HasLine("preset", "error", "Failed to write data to \"" + (blocker / "Soft").string() + "\"")) << log.AllLines();
}

TEST_F(PresetFiles, SaveRefusesMissingOrUnsafeNames)
{
    ScopedPresetLog log;
    struct Case
    {
        std::string bank;
        std::string name;
        const char* message;
    };
    // Pack and name are each required, and each must be a single path component. "../../escape"
    // below root/User/Keys would resolve to root/escape, outside the kind folder.
    const std::vector<Case> cases{
        {"", "Soft", "can not save a preset that has no pack nor preset name : p : Soft"},
        {"Keys", "", "can not save a preset that has no pack nor preset name : "},
        {"..", "Soft", "not a valid file name"},
        {"Keys", "../../escape", "not a valid file name"},
        {"Keys", "a/b", "not a valid file name"},
    };
    for (const auto& c : cases)
    {
        auto preset = MakeUserPreset(c.bank, c.name);
        EXPECT_FALSE(preset.SaveToFile((mRoot / "root").string())) << c.bank << "/" << c.name;
        EXPECT_TRUE(log.HasLine("preset", "error", c.message)) << c.message;
    }
    // The names must be refused before any folder is created, so not even an empty root may
    // appear.
    EXPECT_FALSE(fs::exists(mRoot / "root"));
    EXPECT_FALSE(fs::exists(mRoot / "escape"));

    auto preset = MakeUserPreset("Keys", "Soft");
    EXPECT_FALSE(preset.SaveToFileFromFullPath(""));
    EXPECT_TRUE(log.HasLine("preset", "error", "[SaveToFileFromFullPath] can not save a preset with an empty path"));
}

TEST_F(PresetFiles, SaveToFileUsesTheKindFolderOfTheRecord)
{
    auto user = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(user.SaveToFile((mRoot / "root").string()));
    EXPECT_TRUE(fs::exists(mRoot / "root" / "User" / "Keys" / "Soft"));

    auto factory = MakeUserPreset("Keys", "Hard");
    // The flag alone switches the folder from User to Factory; pack and name follow below it in
    // both cases.
    factory.mId.mIsFactory = true;
    ASSERT_TRUE(factory.SaveToFile((mRoot / "root").string()));
    EXPECT_TRUE(fs::exists(mRoot / "root" / "Factory" / "Keys" / "Hard"));

    auto full = MakeUserPreset("Keys", "Full");
    // The given path is used as it stands: neither the pack "Keys" nor the name "Full" appears in
    // it.
    ASSERT_TRUE(full.SaveToFileFromFullPath((mRoot / "any" / "where").string()));
    EXPECT_TRUE(fs::exists(mRoot / "any" / "where"));
}

TEST_F(PresetFiles, InfoSideFileLivesInTheFactoryEditTree)
{
    struct Case
    {
        std::string preset;
        std::string info;
    };
    // The edit tree is put in front of "Presets" and ".info" is added to the name. The second
    // row's bank is shortened to "Factory", so the first two rows share one side file. The third
    // shows that the bank must match exactly, not just begin that way. A path with no side file
    // gives an empty string.
    const std::vector<Case> cases{
        {"/d/Presets/Piano/Factory/Soft", "/d/FactoryEdit/Presets/Piano/Factory/Soft.info"},
        {"/d/Presets/Piano/Vorizer Factory/Soft", "/d/FactoryEdit/Presets/Piano/Factory/Soft.info"},
        {"/d/Presets/Piano/Vorizer Factory X/Soft", "/d/FactoryEdit/Presets/Piano/Vorizer Factory X/Soft.info"},
        {"Bank/Soft", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.info, PresetData::GetInfoFilePath(c.preset)) << c.preset;
}

TEST_F(PresetFiles, FactoryFavouriteComesFromTheSideFile)
{
    const auto path = mRoot / "Presets" / "Piano" / "Vorizer Factory" / "Soft";
    auto preset = MakeUserPreset("Vorizer Factory", "Soft");
    preset.mId.mIsFactory = true;
    ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));

    // The favourite flag is set on a copy after the preset was written, so the preset file itself
    // does not hold it. A true value read later can only come from the side file.
    PresetDataId id = preset.mId;
    id.mIsFavorite = true;
    ASSERT_TRUE(PresetData::WriteInfoFile(path.string(), id));
    const auto info = mRoot / "FactoryEdit" / "Presets" / "Piano" / "Factory" / "Soft.info";
    EXPECT_EQ("22 serialization::archive 10 0 7 1\n", ReadWholeFile(info));

    PresetData read;
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, 0));
    EXPECT_TRUE(read.mId.mIsFavorite);
    PresetDataId readId;
    ASSERT_TRUE(PresetData::ReadPresetId(path.string(), readId, 0));
    EXPECT_TRUE(readId.mIsFavorite);

    // read still holds true from the previous read, so a false result shows that the side file can
    // also clear the flag.
    WriteWholeFile(info, Fixture("info_favorite_off_lib10"));
    ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), read, 0));
    EXPECT_FALSE(read.mId.mIsFavorite);

    WriteWholeFile(info, "garbage");
    PresetDataId broken;
    // Unreadable content and, below, a missing file are both reported as false, not as an
    // exception.
    EXPECT_FALSE(PresetData::ReadInfoFile(path.string(), broken));
    KeystrandTest::RemoveTestPath(info);
    EXPECT_FALSE(PresetData::ReadInfoFile(path.string(), broken));
}

TEST_F(PresetFiles, StreamFormsShareTheCallersStream)
{
    auto preset = MakeFullPreset();
    std::stringstream stream;
    stream << "prefix ";
    PresetData::ToTextArchive(stream, preset);
    stream << "after";
    // Extraction stops at the space after "prefix", leaving the stream where the record begins.
    // The reader must start from that position and must not be disturbed by the "after" that
    // follows the record.
    std::string prefix;
    stream >> prefix;
    PresetData read;
    PresetData::FromTextArchive(read, stream);
    EXPECT_FALSE(read.DiffersFrom(preset));
}

// ---------------------------------------------------------------------------------------------
// Validator checks

TEST_F(PresetFiles, ArchiveHeaderCheck)
{
    const auto good = PathFor("Keys", "Soft");
    auto preset = MakeUserPreset("Keys", "Soft");
    ASSERT_TRUE(PresetData::WritePresetFile(good.string(), preset));
    PresetValidationReport report;
    EXPECT_EQ(7, PresetArchiveHeaderCheck(report, good.string()));
    EXPECT_TRUE(report.mIssues.empty());

    const auto other = mRoot / "other";
    // Only the library number differs from a good header. The check still returns the class
    // version 7 and puts the mismatch in the report, so the return value alone does not tell
    // whether the header passed.
    WriteWholeFile(other, "22 serialization::archive 18 0 7 0 7");
    EXPECT_EQ(7, PresetArchiveHeaderCheck(report, other.string()));
    ASSERT_EQ(1u, report.Count(kPresetIssueArchiveHeader));
    EXPECT_EQ(other.string() + " : 22 serialization::archive 18 0 7", report.mIssues[kPresetIssueArchiveHeader][0].mDetail);

    PresetValidationReport missing;
    const auto absent = (mRoot / "absent").string();
    // With no file there is no version, hence -1. Two issues are recorded: one for the failed
    // open, and a header issue whose text after the separator is empty.
    EXPECT_EQ(-1, PresetArchiveHeaderCheck(missing, absent));
    ASSERT_EQ(1u, missing.Count(kPresetIssueCannotOpen));
    EXPECT_EQ(absent, missing.mIssues[kPresetIssueCannotOpen][0].mDetail);
    ASSERT_EQ(1u, missing.Count(kPresetIssueArchiveHeader));
    EXPECT_EQ(absent + " : ", missing.mIssues[kPresetIssueArchiveHeader][0].mDetail);
}

TEST_F(PresetFiles, PresetNameValidation)
{
    // One row: the stored name, the instrument key, the name on disk, and the full set of expected
    // issue texts by kind.
    struct Case
    {
        std::string name;
        std::uint32_t key;
        std::string disk;
        std::map<int, std::vector<std::string>> issues;
    };
    const std::string n33(33, 'a');
    const std::string n14(14, 'b');
    // The length limit depends on the instrument key: with 82, 32 characters pass and 33 do not,
    // while with 66 already 14 are too many. Forbidden characters are looked for in both names,
    // and the suffix tells which one had them. A disk name that merely differs from the stored
    // one, such as "x", raises no issue.
    const std::vector<Case> cases{
        {"Soft", 82, "Soft", {}},
        {std::string(32, 'a'), 82, "x", {}},
        {n33, 82, "x", {{kPresetIssueNameTooLong, {n33}}}},
        {n14, 66, "x", {{kPresetIssueNameTooLong, {n14}}}},
        {"a/b", 82, "ab", {{kPresetIssueForbiddenCharacter, {"a/b - [PDATA]"}}}},
        {"Soft", 82, "So:ft", {{kPresetIssueForbiddenCharacter, {"So:ft - [DISK]"}}}},
        {" Soft", 82, "Soft", {{kPresetIssueNameRule, {"This  name cannot start or end with a space."}}}},
        {"CON", 82, "CON", {{kPresetIssueNameRule, {"This  name cannot be used because it's reserved by the system."}}}},
        {"", 82, "x", {{kPresetIssueNameRule, {"This  name cannot be empty."}}}},
    };
    for (const auto& c : cases)
    {
        PresetData preset;
        preset.mId.mName = c.name;
        preset.mId.mInstrumentKey = c.key;
        PresetValidationReport report;
        preset.ValidatePresetName(report, c.disk);
        // Flattens the report to the shape of the expected table. A kind gets an entry only when
        // it has an issue, so comparing whole maps catches extra issues as well as absent ones.
        std::map<int, std::vector<std::string>> issues;
        for (const auto& [kind, list] : report.mIssues)
            for (const auto& issue : list)
                issues[kind].push_back(issue.mDetail);
        EXPECT_EQ(c.issues, issues) << c.name;
    }
}
