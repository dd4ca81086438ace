/*
 * Checks a list of folder paths kept as XML on disk, by adding and removing paths through
 * SampleFolderIndex and comparing both what ReadFolders returns and the text of the file. The
 * fixture gives a test a temporary root where the index file does not exist yet, so a test that
 * needs given content writes it first. Several tests replace the file behind the back of a living
 * index object and expect the next call to go by the new content. The last test builds its own
 * objects, because it needs roots that are empty or relative.
 */
#include "jucecorvelllib/src/Samples/SampleFolderIndex.h"

#include "basictools/xml_tools/xml_tools.h"
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

namespace
{
using Folders = std::vector<std::string>;

std::string ReadText(const std::filesystem::path& path)
{
    return xml_tools::ReadFileToBuffer(path);
}

class SampleFolderIndexTest : public ::testing::Test
{
protected:
    // The root must stay the first member: members are initialised in order of declaration, and
    // both the index and the expected file path are built from it.
    std::filesystem::path mRoot = MakeTempFolder("folder-index");
    SampleFolderIndex mIndex{ mRoot };
    std::filesystem::path mFile = mRoot / "folder_explorer_path.xml";
};
} // namespace

TEST_F(SampleFolderIndexTest, AddingToAMissingFileCreatesIt)
{
    EXPECT_EQ(mIndex.GetFilePath(), mFile);
    mIndex.AddFolderToIndex("/home/me/Loops");
    const std::string text = ReadText(mFile);
    EXPECT_NE(text.find("<?xml version=\"1.0\" encoding=\"utf-8\"?>"), std::string::npos) << text;
    EXPECT_NE(text.find("<rootnode>"), std::string::npos) << text;
    EXPECT_NE(text.find("<folderpath path=\"/home/me/Loops\"/>"), std::string::npos) << text;
    EXPECT_EQ(mIndex.ReadFolders(), Folders{ "/home/me/Loops" });
}

TEST_F(SampleFolderIndexTest, KeepsPathsAsGivenOnceEachInOrder)
{
    // Five additions leave four entries. Only the second "/data/Loops" matches an earlier one
    // exactly; a trailing slash or another letter case makes a different entry. The last path
    // holds characters that XML must escape, so it also proves that they survive writing and
    // reading.
    for (const char* folder : { "/data/Loops", "/data/Loops", "/data/Loops/", "/Data/Loops", "/data/a&b \"x\"" })
        mIndex.AddFolderToIndex(folder);
    EXPECT_EQ(mIndex.ReadFolders(), (Folders{ "/data/Loops", "/data/Loops/", "/Data/Loops", "/data/a&b \"x\"" }));
}

TEST_F(SampleFolderIndexTest, RefusesEmptyAndRelativeFolders)
{
    for (const char* folder : { "", "Loops", "./Loops", "../Loops" })
        mIndex.AddFolderToIndex(folder);
    EXPECT_FALSE(std::filesystem::exists(mFile));
}

TEST_F(SampleFolderIndexTest, RemovesOnlyTheFirstExactEntry)
{
    // A hand-written file may hold a path twice, and entries without a path are skipped.
    WriteBytes(mFile, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<other/><rootnode><folderpath/>"
                      "<folderpath path=\"/a\"/><folderpath path=\"/b\"/><folderpath path=\"/a\"/></rootnode>");
    EXPECT_TRUE(mIndex.RemoveFolderFromIndex("/a"));
    EXPECT_EQ(mIndex.ReadFolders(), (Folders{ "/b", "/a" }));
}

TEST_F(SampleFolderIndexTest, RemovingWhatIsNotListedWritesNothing)
{
    mIndex.AddFolderToIndex("/data/Loops");
    // The time is compared as well as the text, since rewriting the same content would leave the
    // text equal.
    const auto before = std::filesystem::last_write_time(mFile);
    const std::string text = ReadText(mFile);
    for (const char* folder : { "/data/Loop", "/data", "/data/Loops/", "" })
        EXPECT_FALSE(mIndex.RemoveFolderFromIndex(folder)) << folder;
    EXPECT_EQ(ReadText(mFile), text);
    EXPECT_EQ(std::filesystem::last_write_time(mFile), before);
}

TEST_F(SampleFolderIndexTest, UnreadableFilesAreLeftAsTheyAre)
{
    struct Case
    {
        const char* name;
        const char* content;
        bool logsParseError;
    };
    const Case cases[] = {
        { "not xml", "this is <not xml", true },
        { "empty", "", false },
        { "no rootnode", "<?xml version=\"1.0\"?><other><folderpath path=\"/x\"/></other>", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(mFile, c.content);
        LogCapture log({ "internal debug" });
        mIndex.AddFolderToIndex("/data/Loops");
        EXPECT_FALSE(mIndex.RemoveFolderFromIndex("/x"));
        EXPECT_TRUE(mIndex.ReadFolders().empty());
        EXPECT_EQ(ReadText(mFile), c.content);
        // Add, remove and read each parse the file, so broken XML logs the message three times.
        // The text must match the logged message letter for letter, spelling included.
        EXPECT_EQ(log.Count("Cannot parse folder_explorer_path.xml file. File is corupted."),
                  c.logsParseError ? 3u : 0u)
            << log.AllLines();
    }
}

TEST(SampleFolderIndex, WithoutASampleRootNothingIsWritten)
{
    for (const char* root : { "", "relative/root" })
    {
        SampleFolderIndex index{ std::filesystem::path(root) };
        EXPECT_TRUE(index.GetFilePath().empty()) << root;
        index.AddFolderToIndex("/data/Loops");
        EXPECT_TRUE(index.ReadFolders().empty());
        // With an empty root this looks for the bare file name in the current working directory.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root) / "folder_explorer_path.xml"));
    }
}
