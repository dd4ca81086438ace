/*
 * Checks how archives are unpacked, listed and written, on zip files built in memory and on a
 * folder that is archived and read back. Extract writes the given bytes to a file and unpacks it
 * below a temporary root, so a test can list the whole tree for anything left in the wrong place.
 * The rules for entry names are also tested by themselves, without a disk.
 */
#include "ArchiveFixture.h"

#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace KeystrandTest;
using namespace Corvell::JuceCorvellLib::UserPresets;
namespace fs = std::filesystem;

namespace
{
class ArchiveExtractionTest : public ::testing::Test
{
protected:
    /** The archive at root/in.zip, unpacked into root/out (which lies beside a sentinel). */
    bool Extract(const std::string& bytes)
    {
        WriteBytes(mRoot / "in.zip", bytes);
        // The loops delete the output folder between runs, so it is made again here; an existing
        // one is no error.
        fs::create_directories(mOut);
        return ExtractArchive(mRoot / "in.zip", mOut, mFirst, mError);
    }

    // Declared before mOut, which is built from it. The output lies two levels down, so an entry
    // "../evil" would land in mRoot / "a", still within what ListTree(mRoot) shows.
    fs::path mRoot = MakeTempFolder("archive-extraction");
    fs::path mOut = mRoot / "a" / "out";
    std::string mFirst;
    std::string mError;
};

struct HostileCase
{
    const char* label;
    std::vector<RawZipEntry> entries;
};

// The names differ, Live/0, Live/1 and so on, so the archive is refused for its number of entries
// and not for a duplicate.
std::vector<RawZipEntry> ManyEntries(std::size_t count)
{
    std::vector<RawZipEntry> entries;
    for (std::size_t i = 0; i < count; ++i)
        entries.push_back({ "Live/" + std::to_string(i), "x" });
    return entries;
}
} // namespace

TEST_F(ArchiveExtractionTest, UnpacksFoldersAndFilesAndNamesTheFirstEntry)
{
    ASSERT_TRUE(Extract(MakeRawZip({ { "Live/Live.json", "{}" },
                                     { "Live/Intro/", "", 0x031e, 0040755 },
                                     { "Live/Intro/0a1b-2c3d-4e5f-6a7b/Piano", "preset" } })))
        << mError;
    EXPECT_EQ(mFirst, "Live/Intro") << "byte-wise first name, trailing slash removed";
    // "Live" and the folder that holds Piano have no entries of their own; they come from the
    // paths of the other entries.
    EXPECT_EQ(ListTree(mOut), (std::vector<std::string> { "Live", "Live/Intro", "Live/Intro/0a1b-2c3d-4e5f-6a7b",
                                                          "Live/Intro/0a1b-2c3d-4e5f-6a7b/Piano", "Live/Live.json" }));
    std::ifstream in(mOut / "Live/Intro/0a1b-2c3d-4e5f-6a7b/Piano", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "preset");
}

TEST_F(ArchiveExtractionTest, RefusesHostileArchivesBeforeWritingAnything)
{
    // Comes first in each archive but the last. If entries were written one by one as they are
    // checked, this file would already be there when the next one is refused.
    const RawZipEntry harmless { "Live/Live.json", "{}" };
    // The octal modes carry the Unix file type, which makes an entry a link, a device, a fifo or a
    // folder. The last case is one entry over the limit.
    const std::vector<HostileCase> cases {
        { "zip slip", { harmless, { "../evil", "x" } } },
        { "zip slip inside", { harmless, { "Live/../../evil", "x" } } },
        { "absolute", { harmless, { "/tmp/evil", "x" } } },
        { "drive prefix", { harmless, { "C:/evil", "x" } } },
        { "backslash climb", { harmless, { "Live\\..\\..\\evil", "x" } } },
        { "dot component", { harmless, { "Live/./evil", "x" } } },
        { "empty component", { harmless, { "Live//evil", "x" } } },
        { "control character", { harmless, { "Live/ev\til", "x" } } },
        { "symlink", { harmless, { "Live/link", "/etc", 0x031e, 0120777 } } },
        { "device", { harmless, { "Live/dev", "", 0x031e, 0020666 } } },
        { "fifo", { harmless, { "Live/fifo", "", 0x031e, 0010644 } } },
        { "duplicate", { harmless, { "Live/Live.json", "{}" } } },
        { "file and folder of one name", { harmless, { "Live/Live.json/", "", 0x031e, 0040755 } } },
        { "huge count", ManyEntries(kMaxArchiveEntries + 1) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        KeystrandTest::RemoveTestPath(mOut);
        EXPECT_FALSE(Extract(MakeRawZip(c.entries)));
        EXPECT_FALSE(mError.empty());
        EXPECT_TRUE(ListTree(mOut).empty()) << "nothing is written when one entry is refused";
        EXPECT_EQ(ListTree(mRoot), (std::vector<std::string> { "a", "a/out", "in.zip" }));
    }
}

TEST_F(ArchiveExtractionTest, RefusesTruncatedAndEmptyInput)
{
    const std::string whole = MakeRawZip({ { "Live/Live.json", "{\"instrument\":\"Keystrand\"}" },
                                           { "Live/Intro/x", "preset" } });
    // The lengths run from nothing to one byte short of the whole. A zip's directory stands at its
    // end, so even the last cut must be noticed. The uncut bytes then unpack, which puts the
    // refusals down to the cut.
    for (const std::size_t length : { std::size_t { 0 }, std::size_t { 3 }, whole.size() / 2, whole.size() - 1 })
    {
        SCOPED_TRACE(length);
        KeystrandTest::RemoveTestPath(mOut);
        EXPECT_FALSE(Extract(whole.substr(0, length)));
        EXPECT_TRUE(ListTree(mOut).empty());
    }
    KeystrandTest::RemoveTestPath(mOut);
    EXPECT_TRUE(Extract(whole)) << mError;
}

TEST_F(ArchiveExtractionTest, ScratchFoldersAreUniqueAndGoWithTheirObject)
{
    // Keeps the path past the inner block, at whose end both folders go. The file inside one of
    // them means that the removal has to cover contents too.
    fs::path first;
    {
        const ScratchFolder one(mRoot);
        const ScratchFolder two(mRoot);
        ASSERT_TRUE(one.IsValid());
        ASSERT_TRUE(two.IsValid());
        EXPECT_NE(one.GetPath(), two.GetPath());
        EXPECT_EQ(one.GetPath().parent_path(), mRoot);
        std::ofstream(one.GetPath() / "file") << "x";
        first = one.GetPath();
    }
    EXPECT_FALSE(fs::exists(first));
    EXPECT_TRUE(ListTree(mRoot).empty());
}

TEST_F(ArchiveExtractionTest, WrittenArchivesRoundTripAndNeverReplaceAFile)
{
    const fs::path folder = mRoot / "src";
    WriteBytes(folder / "Live.json", "{}");
    WriteBytes(folder / "Intro" / "0a1b-2c3d-4e5f-6a7b" / "Piano", "preset");
    // A link that leads out of the folder: it must neither be listed nor followed into the
    // archive.
    fs::create_symlink("/etc/passwd", folder / "Intro" / "link");
    const fs::path archive = mRoot / "Live.zvlst";

    ASSERT_TRUE(WriteFolderArchive(folder, archive, "Live", mError)) << mError;
    std::vector<std::string> names;
    ASSERT_TRUE(ListArchive(archive, names, mError));
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "Live/Intro/", "Live/Intro/0a1b-2c3d-4e5f-6a7b/",
                                                 "Live/Intro/0a1b-2c3d-4e5f-6a7b/Piano", "Live/Live.json" }))
        << "no root entry, links left out";

    const auto before = fs::file_size(archive);
    EXPECT_FALSE(WriteFolderArchive(folder / "Intro", archive, "Other", mError));
    EXPECT_EQ(fs::file_size(archive), before);
    EXPECT_FALSE(WriteFolderArchive(folder, mRoot / "Bad.zvlst", "../up", mError));
    EXPECT_FALSE(WriteFolderArchive(mRoot / "missing", mRoot / "Missing.zvlst", "Live", mError));
    for (const auto& name : ListTree(mRoot))
        EXPECT_EQ(name.find(".part-"), std::string::npos) << "no temporary file stays: " << name;

    fs::create_directories(mOut);
    ASSERT_TRUE(ExtractArchive(archive, mOut, mFirst, mError)) << mError;
    EXPECT_EQ(ListTree(mOut / "Live"), (std::vector<std::string> { "Intro", "Intro/0a1b-2c3d-4e5f-6a7b",
                                                                   "Intro/0a1b-2c3d-4e5f-6a7b/Piano", "Live.json" }));
}

TEST(ArchiveEntryNames, AcceptOnlyPlainRelativeNames)
{
    // A ".." is refused even where the path would stay inside, as in "a/..", and so is a part that
    // begins with a space or ends with a dot. One trailing slash after a name is accepted, as
    // folder entries have it.
    const std::vector<std::pair<const char*, bool>> cases {
        { "Live/Live.json", true }, { "Live/Intro/", true }, { "Live", true },
        { "", false }, { "/", false }, { "../x", false }, { "a/..", false }, { "a/./b", false },
        { "a//b", false }, { "/abs", false }, { "C:x", false }, { "a\\b", false }, { "a/ b", false },
        { "a/b.", false },
    };
    for (const auto& [name, safe] : cases)
        EXPECT_EQ(IsSafeArchiveEntryName(name), safe) << name;
}
