/*
 * Builds small zip bundles by hand, imports them into a temporary root and checks the presets, the
 * files on disk and the log. Three outcomes are kept apart: true, also when a preset was skipped
 * or refused because of where its attached files would go; false, when the bundle or a member
 * can't be used; and a CException when the zip is damaged. Fixture members carry the state: the
 * import adds to the preset list and the failure list, and the tests compare both with their
 * starting point. The parameterised suites run one check over many hostile paths and altered
 * lists.
 */
#include "jucecorvelllib/src/Preset/PresetBundles.h"

#include "basictools/stlutils/CException.h"
#include "tests/jucecorvelllib/Preset/bundle/BundleTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using namespace Corvell::JuceCorvellLib;
using namespace BundleTest;
namespace fs = std::filesystem;

// The bundle, the destination root and an "outside" folder are siblings in one temporary folder. A
// file that escapes the root by one level therefore lands where a listing of that folder finds it.
class BundleImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("import");
        mBundle = mFolder / "in.zip";
        mRoot = mFolder / "content";
        mOutside = mFolder / "outside";
        fs::create_directories(mRoot);
        fs::create_directories(mOutside);
        // The list starts with one preset, so the tests see that an import appends and leaves
        // earlier entries alone. A list with just "Existing" means nothing was imported.
        mPresets = {MakePreset("Mine", "Existing")};
    }

    // Each call works on the same lists, so a second import in one test would add to the results
    // of the first.
    bool RunImport(const ImportFilesCallback& callback = nullptr)
    {
        return Import(mBundle, mPresets, mFailures, callback, mRoot);
    }

    std::vector<std::string> ImportedNames() const
    {
        std::vector<std::string> names;
        for (const auto& preset : mPresets)
            names.push_back(preset.mId.mName);
        return names;
    }

    fs::path mFolder;
    fs::path mBundle;
    fs::path mRoot;
    fs::path mOutside;
    std::vector<PresetData> mPresets;
    std::vector<PresetDataId> mFailures;
};

TEST_F(BundleImportTest, NormalisesKeyNamesAndPackOfImportedPresets)
{
    // Four things change at once: key 71 becomes 82, the 30-character pack is cut to 24, the
    // spaces and the tab around the name go, and the playlist number 3 is reset to 0.
    auto former = MakePreset(std::string(30, 'P'), "  Soft \t", 71);
    former.mId.mPlaylistPreset = 3;
    auto own = MakePreset(" Pack ", "Hard ");
    WriteZip(mBundle, {{"a", PresetArchiveText(former)}, {"b", PresetArchiveText(own)}});

    EXPECT_TRUE(RunImport());
    ASSERT_EQ(ImportedNames(), (std::vector<std::string>{"Existing", "Soft", "Hard"}));
    EXPECT_EQ(mPresets[1].mId.mInstrumentKey, 82u);
    EXPECT_EQ(mPresets[1].mId.mPackName, std::string(24, 'P'));
    EXPECT_EQ(mPresets[1].mId.mPlaylistPreset, 0);
    EXPECT_EQ(mPresets[2].mId.mPackName, "Pack");
    EXPECT_TRUE(mFailures.empty());
}

TEST_F(BundleImportTest, CutsPackNamesWithoutSplittingACharacter)
{
    // 23 ASCII bytes then a two-byte character that straddles the limit.
    auto preset = MakePreset(std::string(23, 'P') + "\xC3\xA9" + "tail", "Soft");
    WriteZip(mBundle, {{"a", PresetArchiveText(preset)}});
    EXPECT_TRUE(RunImport());
    ASSERT_EQ(mPresets.size(), 2u);
    // The limit of 24 bytes falls between the two bytes of the character. Keeping 24 would leave a
    // lone lead byte, which is invalid UTF-8, so the cut moves back to 23.
    EXPECT_EQ(mPresets[1].mId.mPackName, std::string(23, 'P'));
}

// Key 71 above is converted, but key 5 is foreign and ends the import. "First" comes before it in
// the bundle and must not be kept either, so the list may not change until all members have been
// looked at.
TEST_F(BundleImportTest, APresetOfAnotherInstrumentStopsTheWholeImport)
{
    ScopedLogCapture log;
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "First"))},
                       {"b", PresetArchiveText(MakePreset("Keys", "Foreign", 5))},
                       {"c", PresetArchiveText(MakePreset("Keys", "Last"))}});
    EXPECT_FALSE(RunImport());
    EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
    EXPECT_TRUE(log.HasPresetError("An error occured while importing "));
    EXPECT_TRUE(log.HasPresetError("/User/Keys/Foreign"));
}

TEST_F(BundleImportTest, APresetMemberWithNothingOrOneByteAfterItHasNoAttachedFiles)
{
    const auto text = PresetArchiveText(MakePreset("Keys", "Soft"));
    std::string trimmed = text;
    // Trailing newlines are removed so that the test alone decides what follows the preset:
    // nothing, a newline or one other byte.
    while (!trimmed.empty() && trimmed.back() == '\n')
        trimmed.pop_back();
    WriteZip(mBundle, {{"a", trimmed}, {"b", trimmed + "\n"}, {"c", trimmed + "x"}});
    std::vector<std::size_t> counts;
    // The callback runs once for each preset and sees its attached files. Three zeros show that it
    // was called for all three and that the single byte wasn't taken for the start of a list.
    EXPECT_TRUE(RunImport([&](PresetData&, std::vector<FileToImport>& files) { counts.push_back(files.size()); }));
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 0, 0}));
    EXPECT_EQ(mPresets.size(), 4u);
}

TEST_F(BundleImportTest, SkipsAnAttachedFileWithoutFolderAndKeepsItsPreset)
{
    ScopedLogCapture log;
    // The list of attached files follows the preset's text directly in the same member. A file
    // without a folder is left out and logged, while its preset stays; a path that leads outside
    // costs the preset too, as the hostile cases below show.
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Soft")) + AttachedFilesText({{"loose.wav", "x"}})}});
    EXPECT_TRUE(RunImport());
    EXPECT_EQ(ImportedNames(), (std::vector<std::string>{"Existing", "Soft"}));
    EXPECT_TRUE(log.HasPresetError("Additional file: loose.wav has an empty parent directory"));
    EXPECT_TRUE(ListTree(mRoot).empty());
}

TEST_F(BundleImportTest, AMemberThatIsNoPresetFailsAlone)
{
    ScopedLogCapture log;
    WriteZip(mBundle, {{"a", "not an archive"}, {"b", PresetArchiveText(MakePreset("Keys", "Soft"))}});
    // False reports that a member failed, yet the member after it is still imported.
    EXPECT_FALSE(RunImport());
    EXPECT_EQ(ImportedNames(), (std::vector<std::string>{"Existing", "Soft"}));
    EXPECT_TRUE(log.HasPresetError("Couldn't import file: a With error : "));
}

TEST_F(BundleImportTest, SkipsPresetsWithoutNameOrPack)
{
    ScopedLogCapture log;
    // The name consists of spaces and is empty once trimmed. Such presets are passed over without
    // an error, so the import still returns true.
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "   "))},
                       {"b", PresetArchiveText(MakePreset("", "Soft"))}});
    EXPECT_TRUE(RunImport());
    EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
    EXPECT_FALSE(log.HasPresetError("a"));
}

TEST_F(BundleImportTest, RefusesPresetNamesThatCannotBecomeFileNames)
{
    ScopedLogCapture log;
    // Names like these are refused and not rewritten into valid ones. The pack is held to the same
    // rule as the preset name, and the sound member after them is still imported.
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "../../evil"))},
                       {"b", PresetArchiveText(MakePreset("..", "Soft"))},
                       {"c", PresetArchiveText(MakePreset("Keys", "Good"))}});
    EXPECT_FALSE(RunImport());
    EXPECT_EQ(ImportedNames(), (std::vector<std::string>{"Existing", "Good"}));
    EXPECT_TRUE(log.HasPresetError("Couldn't import file: a With error : invalid pack or preset name"));
    EXPECT_TRUE(log.HasPresetError("Couldn't import file: b With error : invalid pack or preset name"));
}

TEST_F(BundleImportTest, ImportsOnlyRegularFiles)
{
    ScopedLogCapture log;
    // Called directly because the path isn't the fixture's bundle: first a folder, then a file
    // that doesn't exist. Both give false and no exception.
    EXPECT_FALSE(Import(mFolder, mPresets, mFailures, nullptr, mRoot));
    EXPECT_FALSE(Import(mFolder / "absent.zip", mPresets, mFailures, nullptr, mRoot));
    EXPECT_TRUE(log.HasPresetError("can only import regular files : " + mFolder.string()));
    EXPECT_EQ(mPresets.size(), 1u);
}

TEST_F(BundleImportTest, AFileThatIsNoZipCannotBeImported)
{
    // The third row is one byte short of a four-byte signature. The last has the 46 bytes of a
    // central directory header, 4 and 42, which is a genuine zip record but can't come first in an
    // archive.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"text", "not a zip at all"},
        {"empty file", ""},
        {"shorter than a signature", "PK\x03"},
        {"a central header first", std::string("PK\x01\x02", 4) + std::string(42, '\0')},
    };
    for (const auto& [label, bytes] : cases)
    {
        SCOPED_TRACE(label);
        // A new capture for each row, so a message logged for an earlier row can't satisfy this
        // one.
        ScopedLogCapture log;
        WriteAll(mBundle, bytes);
        EXPECT_FALSE(RunImport());
        EXPECT_TRUE(log.HasPresetError("The bundle file is not a zip archive: " + mBundle.string()));
        EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
        EXPECT_TRUE(ListTree(mRoot).empty());
    }
}

TEST_F(BundleImportTest, AZipWithoutEntriesImportsNothing)
{
    // The end of central directory record alone: no entries, no comment.
    WriteAll(mBundle, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
    // The record is 22 bytes long, 4 of signature and 18 of zeros. It is a valid archive with no
    // entries and so a success, unlike the empty file above.
    EXPECT_TRUE(RunImport());
    EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
}

TEST_F(BundleImportTest, ABrokenPackImageIsOnlyLogged)
{
    ScopedLogCapture log;
    WriteZip(mBundle, {{"Keys.png", "garbage"}, {"a", PresetArchiveText(MakePreset("Keys", "Soft"))}});
    // The pack image is an extra: the import succeeds and the preset is added although the picture
    // can't be read.
    EXPECT_TRUE(RunImport());
    EXPECT_TRUE(log.HasPresetError("Failed to read bank image in imported archive. With error : "));
    EXPECT_EQ(mPresets.size(), 2u);
}

TEST_F(BundleImportTest, WritesAttachedFilesBelowALinkedRoot)
{
    const auto realRoot = mFolder / "real";
    fs::create_directories(realRoot);
    // SetUp created the root as a real folder; it has to go before a link can take its name.
    KeystrandTest::RemoveTestPath(mRoot);
    fs::create_directory_symlink(realRoot, mRoot);
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Soft")) + AttachedFilesText({{"S/x.wav", "x"}})}});
    EXPECT_TRUE(RunImport());
    // The root itself may be a link. What counts is whether a file stays below the place the root
    // resolves to, so comparing resolved paths with the unresolved root would refuse this one.
    EXPECT_EQ(ReadAll(realRoot / "S/x.wav"), "x");
    EXPECT_TRUE(mFailures.empty());
}

// Hostile bundles: nothing may be written outside the destination root.

struct HostileName
{
    // Becomes part of the test's name, so it must be unique within the suite and made of letters,
    // digits and underscores.
    const char* label;
    std::string stored; ///< "@" stands for the outside folder
};

class HostileAttachedFileTest : public BundleImportTest, public ::testing::WithParamInterface<HostileName>
{
};

TEST_P(HostileAttachedFileTest, RefusesThePresetAndWritesNothing)
{
    // The parameters are built before any fixture exists, so the absolute path of the outside
    // folder can be filled in only here.
    std::string stored = GetParam().stored;
    if (const auto at = stored.find('@'); at != std::string::npos)
        stored.replace(at, 1, mOutside.string());
    // The writer turns backslashes into slashes: put them into the archive text afterwards.
    std::string written = stored;
    std::replace(written.begin(), written.end(), '\\', '|');
    // A harmless file comes first, so the refusal is also tested after a good entry. The listing
    // at the end allows that file to remain.
    auto list = AttachedFilesText({{"Samples/ok.wav", "fine"}, {written, "payload"}});
    std::replace(list.begin(), list.end(), '|', '\\');
    ScopedLogCapture log;
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Evil")) + list}});
    // A refused path isn't a failed import: the result is true, and the preset is missing from the
    // list and entered among the failures.
    EXPECT_TRUE(RunImport());
    EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
    ASSERT_EQ(mFailures.size(), 1u);
    EXPECT_EQ(mFailures[0].mName, "Evil");
    EXPECT_TRUE(log.HasPresetError("Additional file: refused path outside the destination folder : ")) << log.AllLines();
    EXPECT_TRUE(ListTree(mOutside).empty());
    // Only what the import legitimately wrote: the bundle, the root and the safe file.
    for (const auto& path : ListTree(mFolder))
        EXPECT_TRUE(path == mBundle || path == mOutside || path == mRoot || path == mRoot / "Samples"
                    || path == mRoot / "Samples/ok.wav")
            << path;
}

// "deep_parent" climbs three levels from a folder two deep and would end in the real outside
// folder. "./Samples/x.wav" would stay below the root but is refused all the same. ".." has no
// parent folder either, yet the message about leaving the destination is expected, so that check
// has to come before the one for a missing folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileAttachedFileTest,
    ::testing::Values(HostileName{"parent", "../x.wav"}, HostileName{"parent_of_folder", "Samples/../../x.wav"},
                      HostileName{"deep_parent", "a/b/../../../outside/x.wav"},
                      HostileName{"absolute", "@/x.wav"}, HostileName{"absolute_etc", "/etc/keystrand-test"},
                      HostileName{"backslash", "a\\b.wav"}, HostileName{"backslash_parent", "..\\..\\x.wav"},
                      HostileName{"dot_folder", "./Samples/x.wav"}, HostileName{"bare_parent", ".."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(BundleImportTest, RefusesADestinationFolderThatLinksOutside)
{
    // The stored paths look harmless here; it is the folder on disk that leads away. The check
    // must therefore resolve what already exists below the root.
    fs::create_directory_symlink(mOutside, mRoot / "Samples");
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Evil"))
                                 + AttachedFilesText({{"Samples/x.wav", "payload"}, {"Samples/Deep/y.wav", "payload"}})}});
    EXPECT_TRUE(RunImport());
    // Both files are refused but the preset is entered once, as failures are counted by preset and
    // not by file.
    EXPECT_EQ(mFailures.size(), 1u);
    EXPECT_EQ(mPresets.size(), 1u);
    EXPECT_TRUE(ListTree(mOutside).empty());
}

TEST_F(BundleImportTest, RefusesADestinationFileThatLinksOutside)
{
    WriteAll(mOutside / "precious", "keep me");
    fs::create_directories(mRoot / "Samples");
    // Opening this name for writing would follow the link and overwrite the file outside, so the
    // last part of the path has to be checked as well as its folders.
    fs::create_symlink(mOutside / "precious", mRoot / "Samples/x.wav");
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Evil")) + AttachedFilesText({{"Samples/x.wav", "payload"}})}});
    EXPECT_TRUE(RunImport());
    EXPECT_EQ(mFailures.size(), 1u);
    EXPECT_EQ(ReadAll(mOutside / "precious"), "keep me");
}

class CorruptBundleTest : public BundleImportTest
{
protected:
    // Returns the bytes of a sound bundle for a test to damage. The tests write their altered copy
    // over the same file.
    std::string MakeBundleBytes()
    {
        WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Soft"))
                                     + AttachedFilesText({{"Samples/x.wav", "sample payload"}})}});
        return ReadAll(mBundle);
    }

    // A damaged zip throws, while a file that is no zip returns false. Nothing may have been
    // written or added by then, so the archive has to be checked before its first member is used.
    void ExpectNothingImported()
    {
        EXPECT_THROW(RunImport(), Corvell::CException);
        EXPECT_EQ(ImportedNames(), std::vector<std::string>{"Existing"});
        EXPECT_TRUE(mFailures.empty());
        EXPECT_TRUE(ListTree(mRoot).empty());
    }
};

TEST_F(CorruptBundleTest, RefusesATruncatedZip)
{
    const auto bytes = MakeBundleBytes();
    // From one missing byte at the end down to the first 10 bytes. Even those 10 still begin with
    // a zip signature, so the file counts as a damaged zip and not as some other kind of file.
    for (const std::size_t size : {bytes.size() - 1, bytes.size() - 30, bytes.size() / 2, std::size_t{10}})
    {
        WriteAll(mBundle, bytes.substr(0, size));
        ExpectNothingImported();
    }
}

TEST_F(CorruptBundleTest, RefusesAnEntryWithABadCrc)
{
    auto bytes = MakeBundleBytes();
    const auto at = bytes.find("sample payload");
    // The text can be found only if the entry is stored uncompressed. This stops the test if that
    // changes, before the line below writes at a position that doesn't exist.
    ASSERT_NE(at, std::string::npos);
    // One letter changes and every length stays the same, so the checksum is what gives the damage
    // away.
    bytes[at] = 'S';
    WriteAll(mBundle, bytes);
    ExpectNothingImported();
}

struct HostileListCase
{
    const char* label;
    // Must occur in the text of the list made by the test; the first occurrence is replaced.
    std::string search;
    std::string replacement;
};

class HostileFileListTest : public BundleImportTest, public ::testing::WithParamInterface<HostileListCase>
{
};

TEST_P(HostileFileListTest, RefusesTheAttachedListWithoutAllocatingIt)
{
    auto list = AttachedFilesText({{"Samples/x.wav", "abc"}});
    const auto at = list.find(GetParam().search);
    // Fails with the whole list printed if the archive's layout no longer contains the searched
    // text, as an unaltered list would test nothing.
    ASSERT_NE(at, std::string::npos) << list;
    list.replace(at, GetParam().search.size(), GetParam().replacement);
    ScopedLogCapture log;
    WriteZip(mBundle, {{"a", PresetArchiveText(MakePreset("Keys", "Soft")) + list}});

    // Unlike a broken pack image, which logs the same message, an unreadable list makes the import
    // return false.
    EXPECT_FALSE(RunImport());
    EXPECT_TRUE(log.HasPresetError("Failed to read bank image in imported archive. With error : ")) << log.AllLines();
    EXPECT_TRUE(ListTree(mRoot).empty());
    EXPECT_EQ(mPresets.size(), 2u); // the preset itself is sound
}

// Lengths stand before the text they describe: 3 before "abc" and 13 before "Samples/x.wav". The
// altered ones promise far more than the member holds, so a reader that reserved memory on their
// word would ask for up to 999999999999 bytes. The value 40 is small enough to allocate and must
// be refused because the data ends first.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFileListTest,
    ::testing::Values(HostileListCase{"huge_count", "10 0 0 1 1", "10 0 0 999999999999 1"},
                      HostileListCase{"count_past_end", "10 0 0 1 1", "10 0 0 3 1"},
                      HostileListCase{"huge_data", " 3 abc", " 999999999999 abc"},
                      HostileListCase{"data_past_end", " 3 abc", " 40 abc"},
                      HostileListCase{"huge_path", "13 Samples/x.wav", "99999999999 Samples/x.wav"},
                      HostileListCase{"newer_class_version", "1 0 1 13", "1 0 2 13"}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
