/*
 * Checks path helpers at three levels: splitting and converting path text, lookups that depend on
 * the running process and its environment, and operations on real files in temporary folders. Text
 * cases run from tables, and the splitting suite stores the function under test in each row, so
 * one test body serves four functions. The TreeGuard fixture builds a root, a folder beside it and
 * links between them. Its tests feed paths to the refusal query, the removal and the move, then
 * look at the disk to see what was touched and what was left alone.
 */
#include "basictools/resources/Paths.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace
{
struct SplitCase
{
    const char* name;
    std::function<std::string(std::string_view)> split;
    std::string input;
    std::string expected;
};

class PathSplitting : public testing::TestWithParam<SplitCase>
{
};

TEST_P(PathSplitting, SplitsOnSlashOnly)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.split(c.input), c.expected);
}

// These wrappers give the four functions one callable form, so that a table row can carry any of
// them in SplitCase::split.
const auto kFolder = [](std::string_view p) { return Corvell::GetFolderPath(p); };
const auto kName = [](std::string_view p) { return Corvell::GetFileName(p); };
const auto kStem = [](std::string_view p) { return Corvell::RemoveExtension(p); };
const auto kExt = [](std::string_view p) { return Corvell::GetExtension(p); };

// Trailing slashes go before the folder is cut off: /a/b/ becomes /a/b and then /a. In a//b// the
// same steps give a//b and then a/, so one of the inner slashes stays. A file name is treated
// differently: the trailing slash of /a/ is kept in view and the name is empty. A dot counts as
// the start of an extension only after the last slash, which is why /a.b/c has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, PathSplitting,
    testing::Values(SplitCase { "FolderDropsTrailingSeparators", kFolder, "/a/b/", "/a" },
                    SplitCase { "FolderOfFileInRoot", kFolder, "/file.txt", "" },
                    SplitCase { "FolderOfRootIsEmpty", kFolder, "/", "" },
                    SplitCase { "FolderOfBareNameIsEmpty", kFolder, "file.txt", "" },
                    SplitCase { "FolderKeepsInnerDoubleSlash", kFolder, "a//b//", "a/" },
                    SplitCase { "FolderIgnoresBackslash", kFolder, "C:\\a\\b", "" },
                    SplitCase { "NameAfterLastSlash", kName, "/a/b.txt", "b.txt" },
                    SplitCase { "NameOfBareName", kName, "b.txt", "b.txt" },
                    SplitCase { "NameOfFolderPathIsEmpty", kName, "/a/", "" },
                    SplitCase { "NameKeepsBackslash", kName, "/x/a\\b.txt", "a\\b.txt" },
                    SplitCase { "StemDropsExtension", kStem, "/a/b.tar.gz", "/a/b.tar" },
                    SplitCase { "StemIgnoresDotInFolder", kStem, "/a.b/c", "/a.b/c" },
                    SplitCase { "StemOfBareName", kStem, "lib.so", "lib" },
                    SplitCase { "ExtensionWithDot", kExt, "/a/b.xml", ".xml" },
                    SplitCase { "ExtensionIgnoresDotInFolder", kExt, "/a.b/c", "" },
                    SplitCase { "NoDotNoExtension", kExt, "name", "" }),
    [](const testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(Paths, ModuleIsTheFileThatHoldsTheCode)
{
    const std::string module = Corvell::GetDyLibFullPath();
    // On Linux /proc/self/exe is a link to the running program, and canonical turns it into the
    // full path with links resolved.
    const std::string program = std::filesystem::canonical("/proc/self/exe").string();
    EXPECT_EQ(Corvell::GetHostFullPath(), program);
#ifdef KEYSTRAND_SHARED_TREE
    // The test programs link the libraries as one shared library: a module in its host, as a
    // plug-in is.
    EXPECT_EQ(module, std::filesystem::canonical(KEYSTRAND_SHARED_TREE).string());
#else
    // Here the library code is linked into the test program itself, so module and host are the
    // same file.
    EXPECT_EQ(module, program);
    EXPECT_EQ(Corvell::GetFileName(module), "test_basictools_resources");
#endif
}

TEST(Paths, TestProgramIsNeitherLibraryNorWrapperTestHost)
{
    EXPECT_FALSE(Corvell::IsLibraryTestHost());
    EXPECT_FALSE(Corvell::IsWrapperTestHost());
}

TEST(Paths, SeparatorIsSlash)
{
    EXPECT_EQ(Corvell::BackslashString(), "/");
}

TEST(Paths, KnownFolderForwardsToPlatform)
{
    std::string desktop;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Desktop, desktop));
    // The expected folder is read from the environment, so XDG_DESKTOP_DIR has to be set before
    // this test runs.
    EXPECT_EQ(desktop, std::getenv("XDG_DESKTOP_DIR"));
}

} // namespace

// Stored files may hold either separator; only backslashes change, everything else stays.
TEST(Paths, GenericPathsTurnOnlyBackslashesIntoSlashes)
{
    struct Case
    {
        std::string mPath;
        std::string mGeneric;
    };
    // Backslashes are replaced one for one. The third row holds two in a row and one at the end,
    // and its result keeps the double slash instead of merging it.
    const Case cases[] = {
        {"C:\\Users\\Me\\Kick.wav", "C:/Users/Me/Kick.wav"},
        {"/home/me/Kick.wav", "/home/me/Kick.wav"},
        {"bank\\\\sub\\", "bank//sub/"},
        {"mixed/bank\\Kick.wav", "mixed/bank/Kick.wav"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Corvell::ToGenericPath(Corvell::Utf8ToPath(c.mPath)), c.mGeneric) << c.mPath;
}

TEST(Paths, Utf8OutsideTheBasicPlaneSurvivesTheRoundTrip)
{
    // U+1F3B9 takes four bytes in UTF-8, the native form of paths here.
    const std::string text = "Samples/Fl\xc3\xbcgel \xf0\x9f\x8e\xb9.wav";
    const std::filesystem::path path = Corvell::Utf8ToPath(text);
    // Comparing native() looks at the stored bytes themselves, so a loss on the way in shows here
    // and cannot be hidden by an equal loss on the way out.
    EXPECT_EQ(path.filename().native(), "Fl\xc3\xbcgel \xf0\x9f\x8e\xb9.wav");
    EXPECT_EQ(path.parent_path().native(), "Samples");
    EXPECT_EQ(Corvell::ToGenericPath(path), text);
}

TEST(ContainsPathElements, MatchesWholeConsecutiveElementsOnly)
{
    struct Case
    {
        const char* path;
        const char* part;
        bool contained;
    };
    // A match needs whole elements side by side. Factory/B is found in Keys/Factory/B/x.wav, but
    // not in Keys/Factory/Bass/x.wav, where B is only the start of a name, nor in
    // Factory/x/B/y.wav, where another element stands between. The trailing slash in Tmp/ does not
    // prevent a match, while an empty part or a lone dot matches nothing.
    const Case cases[] = {
        { "Tmp/x.wav", "Tmp", true },
        { "/a/Tmp/x.wav", "Tmp", true },
        { "MyTmp/x.wav", "Tmp", false },
        { "Tmpfiles/x.wav", "Tmp", false },
        { "Keys/Factory/B/x.wav", "Factory/B", true },
        { "Keys/Factory/Bass/x.wav", "Factory/B", false },
        { "Factory/x/B/y.wav", "Factory/B", false },
        { "a/./Tmp/x.wav", "Tmp/", true },
        { "a/Tmp", "", false },
        { "", "Tmp", false },
        { "a/Tmp", ".", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Corvell::ContainsPathElements(c.path, c.part), c.contained) << c.path << " / " << c.part;
}

TEST(FileToRead, TakesTheOwnFileOnceItExistsElseAnEarlierOne)
{
    namespace fs = std::filesystem;
    const fs::path folder = KeystrandTest::MakeTempFolder("file-to-read");
    const std::string own = (folder / "own.xml").string();
    const std::string earlier = (folder / "earlier.xml").string();
    const std::string missing = (folder / "missing.xml").string();
    const auto touch = [](const std::string& path) { std::ofstream(path) << "x"; };

    struct Case
    {
        const char* name;
        bool ownExists;
        bool earlierExists;
        std::string earlierPath;
        std::string expected;
    };
    // The earlier file is chosen in one situation only: the own file is absent and the earlier
    // path names an existing file. A folder at that path does not count, and with neither file
    // present the own path comes back, although nothing is there yet.
    const Case cases[] = {
        { "neither exists: the own file", false, false, earlier, own },
        { "only the earlier one", false, true, earlier, earlier },
        { "both: the own file", true, true, earlier, own },
        { "no earlier file named", false, false, "", own },
        { "the earlier name is a folder", false, false, folder.string(), own },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The rows share the same two paths, so both files are removed first; a file left by one
        // row would change the answer of the next.
        KeystrandTest::RemoveTestPath(own);
        KeystrandTest::RemoveTestPath(earlier);
        if (c.ownExists)
            touch(own);
        if (c.earlierExists)
            touch(earlier);
        EXPECT_EQ(Corvell::FileToRead(own, c.earlierPath), c.expected);
    }
    // With no own path and no earlier file on disk, the result is the empty own path and not the
    // name of the absent file.
    EXPECT_EQ(Corvell::FileToRead("", missing), "");
}

namespace
{
namespace fs = std::filesystem;

// Gives each test a fresh root with nested folders and a file, and beside it an outside folder
// whose content must survive. Three links in the root lead away from a plain walk: link goes to
// the outside folder, top to the file-system root, and loop to itself.
class TreeGuard : public testing::Test
{
protected:
    void SetUp() override
    {
        fs::create_directories(mRoot / "inside" / "deeper");
        fs::create_directories(mOutside);
        std::ofstream(mOutside / "kept") << "kept";
        fs::create_directories(mOutside / "victim");
        std::ofstream(mRoot / "file.txt") << "a file";
        fs::create_directory_symlink(mOutside, mRoot / "link");
        fs::create_directory_symlink("/", mRoot / "top");
        // A relative link target is read from the folder that holds the link, so this one points
        // at itself and can never be resolved.
        fs::create_symlink("loop", mRoot / "loop");
    }

    static std::string DataRoot()
    {
        std::string root;
        Corvell::GetKnownFolderPath(Corvell::KnownFolder::DataRoot, root);
        return root;
    }

    // Canonical here, so that resolved results can be compared with these paths even if the
    // temporary folder is itself reached through a link. The order of the three members matters:
    // mRoot and mOutside are built from mFolder, and members are initialised in the order of
    // declaration.
    const fs::path mFolder = fs::canonical(KeystrandTest::MakeTempFolder("tree-guard"));
    const fs::path mRoot = mFolder / "root";
    const fs::path mOutside = mFolder / "outside";
};

TEST_F(TreeGuard, RefusesEveryPathThatIsNotStrictlyInsideItsRootAfterResolution)
{
    struct Case
    {
        const char* name;
        fs::path path;
        fs::path root;
        bool outside = false; ///< IsPathInside answers false too
    };
    // Each row must be refused, whatever the reason. Folders that do not exist are folded by name:
    // in root/a/b/../../../outside the first two steps up cancel b and a, the third leaves the
    // root, and the path ends in the folder beside it. Other rows look as if they stay inside as
    // text and leave only when a link is followed, as root/link/kept does.
    const Case cases[] = {
        { "an empty path", "", mRoot },
        { "no root", mRoot / "inside", "" },
        { "a relative path", "inside", mRoot },
        { "a relative root", mRoot / "inside", "root" },
        { "the file-system root", "/", mRoot },
        { "a root of /", mRoot / "inside", "/" },
        { "the root itself", mRoot, mRoot },
        { "the root with a trailing separator", mRoot / "", mRoot },
        { "the root through ..", mRoot / "inside" / "..", mRoot },
        { "the root through . and ..", mRoot / "inside" / "deeper" / ".." / ".." / ".", mRoot },
        { "a folder holding the root", mFolder, mRoot },
        { "a sibling through ..", mRoot / ".." / "outside", mRoot },
        { "a sibling through .. past a missing folder", mRoot / "missing" / ".." / ".." / "outside", mRoot },
        { "the parent through .. past a missing folder", mRoot / "missing" / ".." / "..", mRoot },
        { "a sibling through .. past missing folders", mRoot / "a" / "b" / ".." / ".." / ".." / "outside", mRoot },
        { "outside through a link", mRoot / "link" / "kept", mRoot },
        { "/ through a link", mRoot / "top" / "etc", mRoot },
        { "outside through a link after a folded missing folder", mRoot / "missing" / ".." / "link" / "victim", mRoot, true },
        { "outside through a link after a file and ..", mRoot / "file.txt" / ".." / "link" / "victim", mRoot, true },
        { "inside after a file and ..", mRoot / "file.txt" / ".." / "inside" / "deeper", mRoot, true },
        { "below a file", mRoot / "file.txt" / "x", mRoot, true },
        { "through a link loop", mRoot / "loop" / "x", mRoot, true },
        { "the home folder", KeystrandTest::TestHome(), "/" },
        { "the home folder below its parent", KeystrandTest::TestHome(), KeystrandTest::TestHome().parent_path() },
        { "the data root", DataRoot(), KeystrandTest::TestHome() },
        { "a folder holding the data root", fs::path(DataRoot()).parent_path(), KeystrandTest::TestHome() },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An empty string means that the path is accepted; any text is a refusal.
        EXPECT_NE(Corvell::GetTreeRefusal(c.path, c.root), "");
        std::error_code error;
        EXPECT_FALSE(Corvell::RemoveTree(c.path, c.root, error));
        // The refusal has its own error code, unlike a path inside the root that does not exist,
        // whose removal counts as a success.
        EXPECT_EQ(error, std::errc::operation_not_permitted);
        // The refused path is tried as the target and then as the source, since a move can do harm
        // at either end. The folder named inside has to stay in place, because the next row uses
        // it again.
        EXPECT_FALSE(Corvell::MoveTree(mRoot / "inside", c.path, c.root, error));
        EXPECT_FALSE(Corvell::MoveTree(c.path, mRoot / "moved", c.root, error));
        // Rows without the flag make no claim about IsPathInside, as a refusal can have other
        // grounds: the home folder does lie below its parent and is refused all the same.
        if (c.outside)
        {
            EXPECT_FALSE(Corvell::IsPathInside(c.path, c.root));
        }
    }
    // Return values alone would not show a tree that was changed before the call failed, so the
    // disk is checked as well. An entry named inside in the outside folder would mean that a move
    // had followed a link or a step up.
    EXPECT_TRUE(fs::exists(mOutside / "kept"));
    EXPECT_TRUE(fs::is_directory(mOutside / "victim"));
    EXPECT_FALSE(fs::exists(mOutside / "inside"));
    EXPECT_TRUE(fs::is_directory(mRoot / "inside" / "deeper"));
    EXPECT_FALSE(fs::exists(mRoot / "moved"));
}

TEST_F(TreeGuard, RemovesAndMovesInsideItsRootAndTakesALinkNotItsTarget)
{
    std::error_code error;
    // A link that stays inside is followed as the kernel follows it, also after a folded "..".
    fs::create_directory_symlink(mRoot / "inside", mRoot / "inner");
    EXPECT_TRUE(Corvell::IsPathInside(mRoot / "missing" / ".." / "inner" / "deeper", mRoot));
    // The pair missing/.. folds back to the root, inner then leads to inside, and the result is
    // root/inside/deeper.
    EXPECT_EQ(Corvell::WeaklyCanonical(mRoot / "missing" / ".." / "inner" / "deeper"), mRoot / "inside" / "deeper");
    EXPECT_EQ(Corvell::GetTreeRefusal(mRoot / "missing" / ".." / "inner" / "deeper", mRoot), "");
    EXPECT_EQ(Corvell::GetTreeRefusal(mRoot / "inside" / "deeper", mRoot), "");
    EXPECT_TRUE(Corvell::MoveTree(mRoot / "inside" / "deeper", mRoot / "moved", mRoot, error)) << error.message();
    EXPECT_TRUE(fs::is_directory(mRoot / "moved"));

    EXPECT_TRUE(Corvell::RemoveTree(mRoot / "link", mRoot, error)) << error.message();
    // symlink_status reads the link itself. A plain exists would follow it and answer for the
    // target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(mRoot / "link")));
    EXPECT_TRUE(fs::exists(mOutside / "kept"));
    // This link points at the file-system root, so the removal has to take the link entry and must
    // not descend through it.
    EXPECT_TRUE(Corvell::RemoveTree(mRoot / "top", mRoot, error)) << error.message();
    EXPECT_TRUE(fs::exists("/etc"));

    EXPECT_TRUE(Corvell::RemoveTree(mRoot / "inside", mRoot, error)) << error.message();
    EXPECT_FALSE(fs::exists(mRoot / "inside"));
    EXPECT_TRUE(Corvell::RemoveTree(mRoot / "never there", mRoot, error)) << "nothing left is a success";
    EXPECT_TRUE(fs::is_directory(mRoot));
}
} // namespace
