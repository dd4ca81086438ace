// The one delete of the tests: only what lies strictly inside the test's own folder goes.

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace
{
namespace fs = std::filesystem;

/** A folder "root" to stay in, and beside it "outer" with a file that must survive, reached
    from the root by a link. */
struct RemovalFolders
{
    RemovalFolders()
    {
        fs::create_directories(root / "sub");
        fs::create_directories(outer);
        std::ofstream(outer / "victim") << "kept";
        fs::create_directory_symlink(outer, root / "link");
    }
    const fs::path base = KeystrandTest::MakeTempFolder("removal");
    const fs::path root = base / "root";
    const fs::path outer = base / "outer";
};

TEST(TestPathRemoval, RefusesEveryPathNotStrictlyInsideItsFolder)
{
    const RemovalFolders f;
    struct Case
    {
        const char* name;
        fs::path path;
    };
    const Case cases[] = {
        { "an empty path", "" },
        { "the file system's root", "/" },
        { "a system folder", "/etc" },
        { "the folder itself", f.root },
        { "the folder through \".\"", f.root / "." },
        { "its parent through \"..\"", f.root / ".." },
        { "a subfolder's \"..\"", f.root / "sub" / ".." },
        { "out through \"..\" inside the path", f.root / "sub" / ".." / ".." / "outer" / "victim" },
        { "the folder itself with a trailing separator", f.root.string() + "/" },
        { "the folder through \"./\"", f.root.string() + "/./" },
        { "through a link to a folder outside", f.root / "link" / "victim" },
        { "a sibling sharing the folder's name as a prefix", f.base / "root-sibling" / "victim" },
        { "a relative path (the working folder)", "victim" },
        { "the test home itself", KeystrandTest::TestHome() },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NE(KeystrandTest::DeleteRefusal(f.root, c.path), "") << c.path;
    }
    // The refusals that could reach a file really refuse to delete it.
    for (const fs::path& path : { f.root / "link" / "victim", f.root / "sub" / ".." / ".." / "outer" / "victim" })
    {
        SCOPED_TRACE(path.string());
        EXPECT_THROW(KeystrandTest::RemoveInside(f.root, path), std::logic_error);
        EXPECT_TRUE(fs::exists(f.outer / "victim"));
    }
    EXPECT_THROW(KeystrandTest::RemoveTestPath(KeystrandTest::TestHome()), std::logic_error);
    EXPECT_TRUE(fs::is_directory(KeystrandTest::TestHome()));
}

TEST(TestPathRemoval, RemovesFilesTreesAndLinksInsideItsFolder)
{
    const RemovalFolders f;
    std::ofstream(f.root / "file") << "gone";
    fs::create_directories(f.root / "tree" / "deeper");
    std::ofstream(f.root / "tree" / "deeper" / "file") << "gone";

    EXPECT_EQ(KeystrandTest::RemoveInside(f.root, f.root / "file"), 1u);
    EXPECT_EQ(KeystrandTest::RemoveInside(f.root, f.root / "sub" / ".." / "tree"), 3u);
    // The link goes, the folder it names and its file stay.
    EXPECT_EQ(KeystrandTest::RemoveInside(f.root, f.root / "link"), 1u);
    EXPECT_EQ(KeystrandTest::RemoveInside(f.root, f.root / "missing"), 0u);
    fs::create_directories(f.root / "slashed");
    EXPECT_EQ(KeystrandTest::RemoveInside(f.root, f.root.string() + "/slashed/"), 1u);
    EXPECT_FALSE(fs::exists(f.root / "file"));
    EXPECT_FALSE(fs::exists(f.root / "tree"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(f.root / "link")));
    EXPECT_TRUE(fs::exists(f.outer / "victim"));
    EXPECT_TRUE(fs::is_directory(f.root / "sub"));

    EXPECT_EQ(KeystrandTest::RemoveTestPath(f.base), 5u);
    EXPECT_FALSE(fs::exists(f.base));

    // The folder every user may traverse is the process's own too; beside it nothing is.
    const fs::path shared = KeystrandTest::MakeSharedTempFolder("removal");
    EXPECT_NE(KeystrandTest::DeleteRefusal(shared.parent_path(), shared.parent_path().string() + "-beside"), "");
    EXPECT_EQ(KeystrandTest::RemoveTestPath(shared), 1u);
    EXPECT_THROW(KeystrandTest::RemoveTestPath(shared.parent_path()), std::logic_error);
}

} // namespace
