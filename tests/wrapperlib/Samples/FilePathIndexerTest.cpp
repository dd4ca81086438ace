/*
 * Tests a table of 16 folder slots together with the path functions NormalizePath, WeaklyCanonical
 * and IsPathInside. The table tests start from a fresh object and check slot number, count and
 * status code together. The path tests separate folding done on the text alone from resolving that
 * also follows links, and for the latter they first build folders and links under a temporary
 * folder.
 */
#include "wrapperlib/src/Samples/FilePathIndexer.h"

#include "tests/wrapperlib/Samples/SamplesTestSupport.h"

#include <gtest/gtest.h>

using namespace Corvell::WrapperLib;
using SamplesTest::fs::path;

// Both spellings fold to /S/Samples, so the second add finds slot 0 again and the count stays 1.
TEST(FilePathIndexer, SameFolderWithTrailingSeparatorLandsInSameSlot)
{
    FilePathIndexer folders;
    int32_t first = -1;
    int32_t second = -1;
    ASSERT_TRUE(folders.AddPath("/S/Samples/", first));
    ASSERT_TRUE(folders.AddPath("/S/./Samples", second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(folders.GetCount(), 1);
    std::string text;
    EXPECT_EQ(folders.GetPath(0, text), 0);
    EXPECT_EQ(text, "/S/Samples");
}

TEST(FilePathIndexer, RefusesAddsOnceFullOrTooLong)
{
    FilePathIndexer folders;
    int32_t slot = 99;
    EXPECT_FALSE(folders.AddPath("/" + std::string(258, 'a'), slot)); // 259 bytes
    EXPECT_EQ(slot, -1);
    for (int i = 0; i < 16; ++i)
        ASSERT_TRUE(folders.AddPath("/f" + std::to_string(i), slot));
    EXPECT_EQ(folders.GetCount(), 16);
    // Starting from 5 proves that the failed call itself writes -1. A full table refuses even /f0,
    // which it already holds.
    slot = 5;
    EXPECT_FALSE(folders.AddPath("/f0", slot));
    EXPECT_EQ(slot, -1);
}

// Adding an empty path succeeds and reports slot 0, but the slot stays unused: the count is 0 and
// reading it gives status 3.
TEST(FilePathIndexer, EmptyFolderFindsFirstFreeSlotWithoutCounting)
{
    FilePathIndexer folders;
    int32_t slot = -1;
    EXPECT_TRUE(folders.AddPath("", slot));
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(folders.GetCount(), 0);
    std::string text;
    EXPECT_EQ(folders.GetPath(0, text), 3);
}

TEST(FilePathIndexer, SetPathBoundsAndCount)
{
    FilePathIndexer folders;
    EXPECT_TRUE(folders.SetPath(5, ""));
    EXPECT_EQ(folders.GetCount(), 0);
    EXPECT_FALSE(folders.SetPath(16, "/a"));
    EXPECT_FALSE(folders.SetPath(-1, "/a"));
    EXPECT_FALSE(folders.SetPath(0, "/" + std::string(260, 'a')));
    EXPECT_TRUE(folders.SetPath(3, "/a/b/"));
    EXPECT_EQ(folders.GetCount(), 0); // replacing never counts
    std::string text;
    EXPECT_EQ(folders.GetPath(3, text), 0);
    EXPECT_EQ(text, "/a/b");
    // Indices on either side of the range 0 to 15 give status 3, the same code as an empty slot.
    EXPECT_EQ(folders.GetPath(-1, text), 3);
    EXPECT_EQ(folders.GetPath(16, text), 3);
}

TEST(NormalizePath, FoldsDotsLexically)
{
    struct Case
    {
        const char* mInput;
        const char* mExpected;
    };
    // A .. only cancels a name before it: a/../.. loses a and keeps one .., while ../../a has
    // nothing to cancel. Directly under the root an extra .. disappears, so /../x becomes /x.
    const std::vector<Case> cases = {
        { "a/./b/../c", "a/c" }, { "../../a", "../../a" }, { "a/../..", ".." }, { ".", "." },      { "", "" },
        { "a/b/", "a/b" },       { "/a/../b", "/b" },      { "/../x", "/x" },   { "a//b", "a/b" }, { "./a", "a" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizePath(path(c.mInput)).generic_string(), c.mExpected) << c.mInput;
}

TEST(WeaklyCanonical, ResolvesExistingFolderAndKeepsMissingFile)
{
    const path folder = KeystrandTest::MakeTempFolder("weakly");
    const path result = WeaklyCanonical(folder / "sub" / ".." / "missing.wav");
    EXPECT_EQ(result, SamplesTest::fs::canonical(folder) / "missing.wav");
    EXPECT_EQ(WeaklyCanonical(folder / "gone" / ".." / ".." / "missing.wav"),
              SamplesTest::fs::canonical(folder).parent_path() / "missing.wav")
        << "a .. past a missing folder climbs out of the existing part";
}

TEST(WeaklyCanonical, ResolvesLinks)
{
    const path folder = KeystrandTest::MakeTempFolder("weakly-link");
    SamplesTest::fs::create_directories(folder / "real");
    SamplesTest::fs::create_directory_symlink(folder / "real", folder / "link");
    // The link is resolved although x.wav itself does not exist; only the leading part has to be
    // on disk.
    EXPECT_EQ(WeaklyCanonical(folder / "link" / "x.wav"), SamplesTest::fs::canonical(folder / "real") / "x.wav");
}

TEST(WeaklyCanonical, LeavesRelativePathsUnresolved)
{
    // A relative path is folded but not joined to the working directory.
    EXPECT_EQ(WeaklyCanonical(path("a/../b.wav")).generic_string(), "b.wav");
}

TEST(IsPathInside, ComparesWholeElements)
{
    const path root = KeystrandTest::MakeTempFolder("inside");
    SamplesTest::fs::create_directories(root / "Samples");
    SamplesTest::fs::create_directories(root / "SamplesEvil");
    SamplesTest::fs::create_directory_symlink(root / "SamplesEvil", root / "Samples" / "out");
    struct Case
    {
        path mPath;
        bool mInside;
    };
    // SamplesEvil begins with the text "Samples", so comparing characters instead of whole
    // elements would accept it. The link "out" lies inside by name but leads outside, and the root
    // counts as inside itself.
    const std::vector<Case> cases = {
        { root / "Samples" / "a.wav", true },
        { root / "Samples", true },
        { root / "SamplesEvil" / "a.wav", false },
        { root / "Samples" / ".." / "SamplesEvil" / "a.wav", false },
        { root / "Samples" / "out" / "a.wav", false },
        { root / "Samples" / "nope" / ".." / ".." / "SamplesEvil" / "a.wav", false },
        { root / "Samples" / "nope" / ".." / "a.wav", true },
        { path("Samples/a.wav"), false },
        { path("/etc/passwd"), false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPathInside(c.mPath, root / "Samples"), c.mInside) << c.mPath;

    // A root of "/" would hold every path: it bounds nothing, however it is reached.
    SamplesTest::fs::create_directory_symlink("/", root / "top");
    for (const path& everything : { path("/"), path("//"), root / "top", root / "Samples" / ".." / ".." / ".." / ".." / ".." / ".." / ".." / ".." })
        EXPECT_FALSE(IsPathInside(root / "Samples" / "a.wav", everything)) << everything;
}
