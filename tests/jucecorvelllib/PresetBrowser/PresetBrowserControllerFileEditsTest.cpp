/*
 * Checks the folder and file edits behind user preset banks against a real directory tree:
 * building a bank's path from names, creating, renaming and removing folders, and replacing a
 * file's contents. The fixture makes one temporary folder that acts as the presets root and a
 * second one that stands for everything beyond it. Removing, moving and replacing take the root as
 * their last argument and refuse with false, so the tests pair each refusal with a look at the
 * disk.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{

using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as an empty
    // string, just like an empty file.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/** A presets root with a user bank and a factory bank of the same name, and a folder outside. */
class BankFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        mRoot = KeystrandTest::MakeTempFolder("presets");
        mOutside = KeystrandTest::MakeTempFolder("outside");
        mFactory = mRoot / "Brindle 2" / "Factory" / "Keys";
        mUser = mRoot / "Brindle 2" / "User" / "Keys";
        fs::create_directories(mFactory);
        fs::create_directories(mUser);
        // The temporary stream closes at the end of the statement, so the contents are on disk
        // before the test body starts.
        std::ofstream(mFactory / "Grand") << "factory";
        std::ofstream(mOutside / "keep") << "keep";
    }

    fs::path mRoot, mOutside, mFactory, mUser;
};

TEST_F(BankFolders, BankFolderNamesFollowTheNameRules)
{
    // The embedded null needs the explicit length 3: a plain literal would end at the null and
    // arrive as "a".
    const std::pair<std::string, bool> cases[] = {
        {"My Bank", true}, {"", false},    {".", false},          {"..", false},
        {"a/b", false},    {"a\\b", false}, {std::string("a\0b", 3), false},
        {"x\ny", false},   {" Pad", false}, {"'; DELETE FROM Packs; --", true},
    };
    for (const auto& [name, valid] : cases)
    {
        const auto folder = UserBankFolder(mRoot, "Brindle 2", name);
        EXPECT_EQ(folder.has_value(), valid) << '"' << name << '"';
        if (folder)
        {
            EXPECT_EQ(*folder, mRoot / "Brindle 2" / "User" / name);
        }
    }
    // The middle name is checked like the bank name, and an empty root yields no folder.
    EXPECT_FALSE(UserBankFolder(mRoot, "..", "Keys"));
    EXPECT_FALSE(UserBankFolder({}, "Brindle 2", "Keys"));
}

TEST_F(BankFolders, CreatingABankFolder)
{
    const fs::path fresh = mRoot / "Brindle 2" / "User" / "New";
    EXPECT_TRUE(CreateBankFolder(fresh));
    EXPECT_TRUE(fs::is_directory(fresh));
    // A folder that already exists is an ordinary false; a plain file in its place, below, throws
    // instead.
    EXPECT_FALSE(CreateBankFolder(fresh));

    const fs::path file = mRoot / "Brindle 2" / "User" / "Taken";
    std::ofstream(file) << "x";
    EXPECT_THROW(CreateBankFolder(file), std::runtime_error);
}

TEST_F(BankFolders, RemovingLeavesFullFoldersAndTheFactoryBankAlone)
{
    // SetUp puts a file only into the factory bank, so the user bank of the same name is empty and
    // can go.
    EXPECT_TRUE(RemoveEmptyFolderUnder(mUser, mRoot));
    EXPECT_FALSE(fs::exists(mUser));
    EXPECT_TRUE(fs::exists(mFactory / "Grand"));

    // A folder that still holds files stays.
    EXPECT_FALSE(RemoveEmptyFolderUnder(mFactory, mRoot));
    EXPECT_TRUE(fs::exists(mFactory));
    // A missing folder is already gone.
    EXPECT_TRUE(RemoveEmptyFolderUnder(mRoot / "Brindle 2" / "User" / "Never", mRoot));
}

TEST_F(BankFolders, NothingOutsideOrAtTheBaseIsRemoved)
{
    fs::create_directories(mOutside / "empty");
    fs::create_directory_symlink(mOutside, mRoot / "link");
    // Four ways to miss the root: a path plainly elsewhere, one that starts with the root but
    // climbs out through "..", one that leaves through a link, and the root itself.
    const fs::path cases[] = {
        mOutside / "empty",
        mRoot / "Brindle 2" / ".." / ".." / mOutside.filename() / "empty",
        mRoot / "link" / "empty",
        mRoot,
    };
    for (const auto& target : cases)
    {
        EXPECT_FALSE(RemoveEmptyFolderUnder(target, mRoot)) << target;
        EXPECT_FALSE(RemoveFileUnder(target / ".." / "keep", mRoot)) << target;
    }
    EXPECT_TRUE(fs::exists(mOutside / "empty"));
    EXPECT_TRUE(fs::exists(mOutside / "keep"));
    EXPECT_TRUE(fs::exists(mRoot));
}

TEST_F(BankFolders, RenamingMovesTheFolderWhole)
{
    std::ofstream(mUser / "Rhodes") << "user";
    const fs::path renamed = mRoot / "Brindle 2" / "User" / "Keys 2";
    EXPECT_TRUE(MoveFolderUnder(mUser, renamed, mRoot));
    EXPECT_EQ(ReadAll(renamed / "Rhodes"), "user");
    EXPECT_FALSE(fs::exists(mUser));
    EXPECT_TRUE(fs::exists(mFactory / "Grand"));

    // Never onto an existing folder, never out of the root.
    fs::create_directories(mUser);
    // The source was just created again, so this refusal comes from the existing destination and
    // not from a missing source.
    EXPECT_FALSE(MoveFolderUnder(mUser, renamed, mRoot));
    EXPECT_FALSE(MoveFolderUnder(renamed, mOutside / "Keys", mRoot));
    EXPECT_TRUE(fs::exists(renamed / "Rhodes"));
}

TEST_F(BankFolders, ReplacingAFileGoesThroughATemporaryFile)
{
    const fs::path preset = mUser / "Rhodes";
    std::ofstream(preset) << "old";
    EXPECT_TRUE(ReplaceFileContents(preset, "new contents", mRoot));
    EXPECT_EQ(ReadAll(preset), "new contents");
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(mUser), fs::directory_iterator()), 1);

    // A folder that cannot take the file keeps the old one whole.
    const fs::path missingFolder = mUser / "Gone" / "Rhodes";
    EXPECT_FALSE(ReplaceFileContents(missingFolder, "x", mRoot));
    EXPECT_FALSE(ReplaceFileContents(mOutside / "keep", "x", mRoot));
    EXPECT_EQ(ReadAll(mOutside / "keep"), "keep");
    // This names the "User" folder, which lies under the root but is a directory, not a file to
    // replace.
    EXPECT_FALSE(ReplaceFileContents(mUser / "..", "x", mRoot));
}

} // namespace
