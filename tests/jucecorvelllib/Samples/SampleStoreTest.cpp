/*
 * Checks how sample files enter and leave a sample root: importing folders as banks, importing
 * single files, deleting samples and banks, and the path and list helpers that go with them. The
 * fixture builds a real tree on disk, and the tests compare return values, log lines and the files
 * found afterwards. A refused import or bank deletion returns an empty string, while a sample
 * deletion answers with an enum value. Most of the refusal tests also look at the files a wrong
 * result would have touched, so a return value alone does not pass them.
 */
#include "jucecorvelllib/src/Samples/SampleStore.h"

#include "basictools/xml_tools/xml_tools.h"
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace fs = std::filesystem;

namespace
{
using Names = std::vector<std::string>;

Names FileNames(const fs::path& folder)
{
    Names names;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception, so the caller's comparison fails with a readable message.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order. The sort goes by character value, so capitals come
    // before small letters: "Sub" stands before "notes.txt" in the expected lists.
    std::sort(names.begin(), names.end());
    return names;
}

void Touch(const fs::path& path, const std::string& content = "x")
{
    fs::create_directories(path.parent_path());
    WriteBytes(path, content);
}

/** A sample root with one user bank, and a folder of the user's own files beside it. */
class SampleStoreTest : public ::testing::Test
{
protected:
    // The later paths and the store are built from this one, so the order of these members
    // matters.
    fs::path mBase = MakeTempFolder("sample-store");
    fs::path mRoot = mBase / "Samples";
    fs::path mOwn = mBase / "Own";
    // The extensions are in small letters, yet "Kick.WAV" is expected to be imported: the match
    // ignores case.
    SampleStore mStore{ mRoot, "", { ".wav", ".aif" } };

    // The Drums folder mixes what a folder import takes (two sample files) with what it must leave
    // out (a text file and a sample in a subfolder). The two kick files differ in content, so a
    // test can tell which one was copied.
    void SetUp() override
    {
        Touch(mRoot / "User/Default/Old.wav");
        Touch(mRoot / "Factory/Piano/Grand.wav");
        Touch(mOwn / "Drums/Kick.WAV", "kick");
        Touch(mOwn / "Drums/Snare.aif", "snare");
        Touch(mOwn / "Drums/notes.txt");
        Touch(mOwn / "Drums/Sub/Deep.wav");
        Touch(mOwn / "Kick.wav", "own kick");
    }
};
} // namespace

TEST_F(SampleStoreTest, FolderImportCopiesItsSampleFilesIntoANewBankEachTime)
{
    EXPECT_EQ(mStore.ImportFolderAsBank(mOwn / "Drums"), "Drums");
    // The trailing slash matters: std::filesystem gives such a path an empty filename(), so the
    // bank name has to come from the element before it.
    EXPECT_EQ(mStore.ImportFolderAsBank(mOwn / "Drums/"), "Drums(1)") << "a taken bank name gets a counter";
    EXPECT_EQ(mStore.ImportFolderAsBank(mOwn / "Drums"), "Drums(2)");
    for (const char* bank : { "Drums", "Drums(1)", "Drums(2)" })
        EXPECT_EQ(FileNames(mRoot / "User" / bank), (Names{ "Kick.WAV", "Snare.aif" })) << bank;
    EXPECT_EQ(FileNames(mOwn / "Drums"), (Names{ "Kick.WAV", "Snare.aif", "Sub", "notes.txt" })) << "copied, not moved";
}

TEST_F(SampleStoreTest, FolderImportGoesUnderTheBankSubfolder)
{
    SampleStore store{ mRoot, "Keys", { ".wav" } };
    EXPECT_EQ(store.GetUserBankRoot(), "User/Keys");
    EXPECT_EQ(store.GetFactoryBankRoot(), "Factory/Keys");
    EXPECT_EQ(store.ImportFolderAsBank(mOwn / "Drums"), "Drums");
    // This store lists only ".wav", so Snare.aif, which the fixture's store would take, is left
    // out.
    EXPECT_EQ(FileNames(mRoot / "User/Keys/Drums"), Names{ "Kick.WAV" });
}

TEST_F(SampleStoreTest, FolderImportRefusesWhatIsNoFolder)
{
    // The last source, "/", is an existing folder but has no name that a bank could take.
    for (const fs::path& source : { mOwn / "Kick.wav", mOwn / "Missing", fs::path(), fs::path("/") })
    {
        LogCapture log({ "sample debug" });
        EXPECT_EQ(mStore.ImportFolderAsBank(source), "") << source;
        EXPECT_EQ(log.Count("is not a valid folder path."), 1u) << log.AllLines();
    }
    // A refused import must not leave an empty bank folder behind either.
    EXPECT_EQ(FileNames(mRoot / "User"), Names{ "Default" });
}

TEST_F(SampleStoreTest, FileImportNeverOverwrites)
{
    const fs::path bank = mRoot / "User/Default";
    Touch(bank / "Kick.wav", "first");
    Touch(bank / "Kick(1).wav", "second");
    const std::string copy = mStore.ImportSampleFile(mOwn / "Kick.wav", "User", "Default");
    // "Kick.wav" and "Kick(1).wav" are taken, so the counter moves on to 2. The result is the full
    // path of the copy, written with forward slashes.
    EXPECT_EQ(copy, (bank / "Kick(2).wav").generic_string());
    EXPECT_EQ(xml_tools::ReadFileToBuffer(bank / "Kick.wav"), "first");
    EXPECT_EQ(xml_tools::ReadFileToBuffer(bank / "Kick(1).wav"), "second");
    EXPECT_EQ(xml_tools::ReadFileToBuffer(bank / "Kick(2).wav"), "own kick");
}

TEST_F(SampleStoreTest, FileImportAcceptsAnyFileAndMakesAMissingBank)
{
    // Unlike a folder import, a single file is not filtered by extension: ".txt" is not in the
    // store's list, yet the file is copied.
    EXPECT_EQ(mStore.ImportSampleFile(mOwn / "Drums/notes.txt", "User", "New Bank"),
              (mRoot / "User/New Bank/notes.txt").generic_string());
    EXPECT_EQ(mStore.ImportSampleFile(mOwn / "Drums/notes.txt", "User", "New Bank"),
              (mRoot / "User/New Bank/notes(1).txt").generic_string());
}

TEST_F(SampleStoreTest, FileImportStaysInsideTheSampleRoot)
{
    struct Case
    {
        const char* bankRoot;
        const char* bank;
    };
    // The first two pairs both lead to the existing Own folder: "User/../../Own" climbs from User
    // past Samples. An empty bank root or bank is refused as well. The absolute ones matter
    // because joining an absolute path with the "/" operator of std::filesystem drops everything
    // to its left.
    const Case cases[] = { { "User", "../../Own" }, { "..", "Own" }, { "User", "" }, { "", "Default" },
                           { "/tmp", "x" }, { "User", "/etc" } };
    for (const Case& c : cases)
    {
        LogCapture log({ "sample debug" });
        EXPECT_EQ(mStore.ImportSampleFile(mOwn / "Kick.wav", c.bankRoot, c.bank), "") << c.bankRoot << " " << c.bank;
        EXPECT_EQ(log.Count("Cannot copy file "), 1u) << log.AllLines();
    }
    // As imports never overwrite, a copy that escaped into Own would show up here as
    // "Kick(1).wav".
    EXPECT_EQ(FileNames(mOwn), (Names{ "Drums", "Kick.wav" }));
    EXPECT_FALSE(fs::exists("/tmp/x/Kick.wav"));
}

TEST_F(SampleStoreTest, FileImportOfAMissingFileLogsAndCopiesNothing)
{
    LogCapture log({ "sample debug" });
    EXPECT_EQ(mStore.ImportSampleFile(mOwn / "None.wav", "User", "Default"), "");
    EXPECT_EQ(log.Count("Cannot copy file \"" + (mOwn / "None.wav").string() + "\" to "), 1u) << log.AllLines();
    EXPECT_EQ(FileNames(mRoot / "User/Default"), Names{ "Old.wav" });
}

TEST_F(SampleStoreTest, DeletingARowInFolderModeLeavesTheUsersFile)
{
    const fs::path own = mOwn / "Kick.wav";
    // With true as the second argument even a folder gives RowOnly, and nothing on disk is
    // touched.
    EXPECT_EQ(mStore.DeleteSample(own.string(), true), SampleStore::Deletion::RowOnly);
    EXPECT_EQ(mStore.DeleteSample((mOwn / "Drums").string(), true), SampleStore::Deletion::RowOnly);
    EXPECT_TRUE(fs::exists(own));
    EXPECT_TRUE(fs::exists(mOwn / "Drums/Kick.WAV"));
}

TEST_F(SampleStoreTest, DeletingASampleReachesOnlyUserBanks)
{
    // By its text, a path through this link lies inside the user bank, while the file it reaches
    // lies in Own. Comparing path strings alone would let it be deleted.
    fs::create_directory_symlink(mOwn, mRoot / "User/Default/Linked");
    struct Case
    {
        fs::path path;
        SampleStore::Deletion expected;
    };
    // The one deletable path comes last, so the refusals run while the tree is still whole. The
    // path with three ".." steps climbs from Default through User and Samples to the base folder,
    // and so ends at the user's own Kick.wav.
    const Case cases[] = {
        { mOwn / "Kick.wav", SampleStore::Deletion::Refused },                  // the user's own file
        { mRoot / "Factory/Piano/Grand.wav", SampleStore::Deletion::Refused },  // factory content
        { mRoot / "User/Default", SampleStore::Deletion::Refused },             // a bank: DeleteUserBank
        { mRoot / "User", SampleStore::Deletion::Refused },
        { mRoot, SampleStore::Deletion::Refused },
        { mRoot / "User/Default/../../../Own/Kick.wav", SampleStore::Deletion::Refused },
        { mRoot / "User/Default/Linked/Kick.wav", SampleStore::Deletion::Refused }, // a link out of the bank
        { mRoot / "User/Default/Missing.wav", SampleStore::Deletion::Refused },
        { fs::path(), SampleStore::Deletion::Refused },
        { mRoot / "User/Default/Old.wav", SampleStore::Deletion::Deleted },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mStore.DeleteSample(c.path.string(), false), c.expected) << c.path;
    EXPECT_FALSE(fs::exists(mRoot / "User/Default/Old.wav"));
    EXPECT_TRUE(fs::exists(mOwn / "Kick.wav"));
    EXPECT_TRUE(fs::exists(mRoot / "Factory/Piano/Grand.wav"));
}

TEST_F(SampleStoreTest, DeletingABankTakesOnlyAUserBankByName)
{
    Touch(mRoot / "User/Drums/a.wav");
    // A bank name must be a single path element naming a folder in the user bank root. "Piano"
    // exists only under Factory, and "Default/Old.wav" points at a file within a bank.
    for (const char* name : { "", ".", "..", "../Factory", "Piano", "Default/Old.wav", "/" })
        EXPECT_EQ(mStore.DeleteUserBank(name), "") << name;
    EXPECT_TRUE(fs::exists(mRoot / "Factory/Piano/Grand.wav"));
    EXPECT_TRUE(fs::exists(mRoot / "User/Default/Old.wav"));

    // A successful deletion returns the path of the bank it removed.
    EXPECT_EQ(mStore.DeleteUserBank("Drums"), (mRoot / "User/Drums").generic_string());
    EXPECT_FALSE(fs::exists(mRoot / "User/Drums"));
    EXPECT_EQ(mStore.DeleteUserBank("Drums"), "") << "already gone";
}

TEST(SampleStore, WithoutASampleRootNothingIsWritten)
{
    const fs::path own = MakeTempFolder("sample-store-noroot");
    Touch(own / "Drums/Kick.wav");
    for (const fs::path& root : { fs::path(), fs::path("relative") })
    {
        SampleStore store{ root, "", { ".wav" } };
        EXPECT_EQ(store.ImportFolderAsBank(own / "Drums"), "");
        EXPECT_EQ(store.ImportSampleFile(own / "Drums/Kick.wav", "User", "Default"), "");
        EXPECT_EQ(store.DeleteUserBank("Drums"), "");
    }
    // A relative root would have been created in the current working directory.
    EXPECT_FALSE(fs::exists("relative"));
}

TEST_F(SampleStoreTest, MixedListKeepsFoldersAndSampleFilesInOrder)
{
    const std::string a = (mOwn / "Drums/Kick.WAV").string();
    const std::string folder = (mOwn / "Drums").string();
    const std::string text = (mOwn / "Drums/notes.txt").string();
    const std::string c = (mOwn / "Kick.wav").string();
    // The list has five pieces: a sample, a folder, a text file, an empty piece and a sample. The
    // text file and the empty piece are dropped, which leaves three items in their given order.
    const auto items = ClassifySampleImportList(a + ";" + folder + ";" + text + ";;" + c, mStore);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, SampleImportItem::Kind::Sample);
    EXPECT_EQ(items[0].path, a);
    EXPECT_FALSE(items[0].last);
    EXPECT_EQ(items[1].kind, SampleImportItem::Kind::Folder);
    EXPECT_EQ(items[2].path, c);
    EXPECT_TRUE(items[2].last) << "only the piece after the last \";\" is loaded";

    // The flag follows the raw list and not the items kept: after a trailing ";" the final piece
    // is empty, so the only item is not marked as last.
    const auto trailing = ClassifySampleImportList(c + ";", mStore);
    ASSERT_EQ(trailing.size(), 1u);
    EXPECT_FALSE(trailing[0].last) << "the last piece is the empty one";
    EXPECT_TRUE(ClassifySampleImportList("", mStore).empty());
}

TEST(SampleStore, SplitsFileListsDroppingEmptyPieces)
{
    struct Case
    {
        const char* list;
        Names expected;
    };
    const Case cases[] = { { "", {} }, { ";;", {} }, { "/a.wav", { "/a.wav" } },
                           { ";/a.wav;;/b c.wav;", { "/a.wav", "/b c.wav" } } };
    for (const Case& c : cases)
        EXPECT_EQ(SplitSampleList(c.list), c.expected) << c.list;
}

TEST(SampleStore, ComparesSamplePathsByWholeElements)
{
    struct Case
    {
        const char* path;
        const char* folder;
        bool under;
    };
    // A folder counts as lying under itself, with or without a trailing slash. "/data/LoopsOld"
    // shares the leading characters of "/data/Loops" but not the whole element, so it is outside.
    // The last row shows that ".." is resolved first: "/data/x/../Loops/a" becomes
    // "/data/Loops/a". An empty path on either side gives false.
    const Case cases[] = {
        { "/data/Loops/Kicks", "/data/Loops", true },  { "/data/Loops", "/data/Loops", true },
        { "/data/Loops/", "/data/Loops", true },       { "/data/Loops", "/data/Loops/", true },
        { "/data/LoopsOld", "/data/Loops", false },    { "/data/Loop", "/data/Loops", false },
        { "/data/Loops", "/data/Loops/Kicks", false }, { "/other/data/Loops", "data/Loops", false },
        { "", "/data", false },                        { "/data", "", false },
        { "", "", false },                             { "/data/x/../Loops/a", "/data/Loops", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSamplePathUnder(c.path, c.folder), c.under) << c.path << " under " << c.folder;
}

TEST(SampleStore, QuotesPathsAsTheFileSystemLibraryDoes)
{
    EXPECT_EQ(QuotedPath("/a/b.wav"), "\"/a/b.wav\"");
    // The escape character is "&", not a backslash: it is put before each inner quote and before
    // each "&", so "/&b" becomes "/&&b".
    EXPECT_EQ(QuotedPath("/a \"q\"/&b"), "\"/a &\"q&\"/&&b\"");
}
