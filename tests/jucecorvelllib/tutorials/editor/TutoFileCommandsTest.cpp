/*
 * Runs the tutorial file commands for naming, backup, export and storing step presets on real
 * files in a temporary folder. A typical test writes its input with Write, calls a command, and
 * compares the returned ok and error with what Entries and Read find on disk. Backup and full
 * export get their time text as an argument, so folder names are predictable and two calls can
 * fall in the same second. Failures are expected as result values, not exceptions, and the tests
 * also look at what a failed command leaves behind.
 */
#include "jucecorvelllib/src/tutorials/editor/TutoFileCommands.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "ziptool/src/ZipFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::TutoEditor;
using KeystrandTest::LogCapture;
namespace fs = std::filesystem;

// Creates the parent folders and replaces existing content. The stream is a temporary, closed at
// the end of its statement, so the bytes are written out before a command reads the file.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/** The names directly inside `folder`, sub-folders with a final "/". */
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    // A folder that does not exist gives an empty set, so a comparison with {} cannot tell it from
    // an empty folder.
    if (!fs::is_directory(folder))
        return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string() + (entry.is_directory() ? "/" : ""));
    return names;
}

/** A resources folder with "gui_xml/tutorials" in it. */
class TutoFileCommandsTest : public ::testing::Test
{
protected:
    // The paths below build on this one, so the declaration order counts. They are only names
    // until a test writes into them.
    fs::path mRoot = KeystrandTest::MakeTempFolder("tuto_commands");
    fs::path mTutorials = mRoot / "gui_xml" / "tutorials";
    fs::path mBackup = mRoot / "gui_xml" / "tutorials_backup_07-March_14-05-09";
    LogCapture mLog { "gui error" };
};

TEST_F(TutoFileCommandsTest, TheDateTextNamesDayMonthAndTime)
{
    std::tm time {};
    time.tm_mday = 7;
    // tm_mon counts from 0, so 2 is March. The year is set too but does not appear in the text.
    time.tm_mon = 2;
    time.tm_hour = 14;
    time.tm_min = 5;
    time.tm_sec = 9;
    time.tm_year = 126;
    EXPECT_EQ(FormatDateString(time), "07-March_14-05-09");
    // The current time is not known in advance, so only its shape is checked. The seconds may
    // start with 6 to allow for a leap second.
    EXPECT_TRUE(std::regex_match(GetDateString(), std::regex("[0-3][0-9]-[A-Z][a-z]+_[0-2][0-9]-[0-5][0-9]-[0-6][0-9]")))
        << GetDateString();
}

TEST_F(TutoFileCommandsTest, NewTutorialFilesStayDirectlyInTheFolder)
{
    struct Case
    {
        const char* name;
        std::string path;
    };
    const std::string folder = mTutorials.string();
    // An empty path means the name is refused. The backslash is refused even where it is an
    // ordinary file name character. An absolute name joined with the path operator "/" would
    // replace the folder altogether.
    const Case cases[] {
        { "Intro", folder + "/Intro.xml" },
        { "My tour 2", folder + "/My tour 2.xml" },
        { "", "" },
        { "..", "" },
        { ".", "" },
        { "../../outside", "" },
        { "sub/inner", "" },
        { "back\\slash", "" },
        { "/etc/passwd", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TutorialFilePathFor(folder, c.name), c.path) << c.name;
    EXPECT_EQ(kEmptyTutorialTemplate.size(), 75u);
}

TEST_F(TutoFileCommandsTest, StepPresetNamesFollowTheFileStem)
{
    // Only the last extension is dropped, so "a.b.xml" gives "a.b". A name without one is used
    // whole, and the number is not padded.
    EXPECT_EQ(StepPresetName("/res/gui_xml/tutorials/Intro.xml", 3), "Intro_Step3");
    EXPECT_EQ(StepPresetName("/res/a.b.xml", 1), "a.b_Step1");
    EXPECT_EQ(StepPresetName("Plain", 12), "Plain_Step12");
}

TEST_F(TutoFileCommandsTest, BackupMovesFilesOnlyWhenATutorialIsThere)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> files;
        std::set<std::string> left;
        std::set<std::string> backedUp;
    };
    // Only a lower-case ".xml" file directly in the folder counts as a tutorial, so the first case
    // moves nothing and still succeeds. Once there is one, the image goes along with it, while
    // sub-folders stay.
    const Case cases[] {
        { "no tutorial", { "notes.txt", "Upper.XML", "sub/inner.xml" }, { "notes.txt", "Upper.XML", "sub/" }, {} },
        { "one tutorial takes every file along", { "Intro.xml", "image.png", "sub/inner.xml" }, { "sub/" },
          { "Intro.xml", "image.png" } },
    };
    for (const Case& c : cases)
    {
        // Clears the backup folder as well, so files from one case cannot be taken for those of
        // the next.
        KeystrandTest::RemoveTestPath(mRoot / "gui_xml");
        for (const std::string& file : c.files)
            Write(mTutorials / file, file);
        const FileCommandResult result = BackupTutorials(mTutorials.string(), "07-March_14-05-09");
        EXPECT_TRUE(result.ok) << c.name << ": " << result.error;
        EXPECT_EQ(Entries(mTutorials), c.left) << c.name;
        EXPECT_EQ(Entries(mBackup), c.backedUp) << c.name;
    }
    // Relies on the last case having left its backup in place; each file was written with its own
    // name as content.
    EXPECT_EQ(Read(mBackup / "Intro.xml"), "Intro.xml");
}

TEST_F(TutoFileCommandsTest, BackupCreatesAMissingTutorialFolder)
{
    // One level only: without "gui_xml" the failure is reported.
    const FileCommandResult result = BackupTutorials(mTutorials.string(), "x");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Tutorials - cannot create"), std::string::npos) << result.error;
    fs::create_directory(mTutorials.parent_path());
    ASSERT_TRUE(BackupTutorials(mTutorials.string(), "x").ok);
    EXPECT_TRUE(fs::is_directory(mTutorials));
}

TEST_F(TutoFileCommandsTest, AFailedBackupLeavesEveryTutorialInPlace)
{
    for (const char* file : { "A.xml", "B.xml", "C.xml" })
        Write(mTutorials / file, file);
    // The backup of the same second already holds the file listed last: its copy fails.
    std::string last;
    // directory_iterator promises no order, so the last file is looked up rather than taken to be
    // "C.xml". By the time that one fails, the others may already have been copied.
    for (const auto& entry : fs::directory_iterator(mTutorials))
        last = entry.path().filename().string();
    Write(mBackup / last, "earlier");
    const FileCommandResult result = BackupTutorials(mTutorials.string(), "07-March_14-05-09");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Tutorials - cannot back up"), std::string::npos) << result.error;
    // This would fail if each original were deleted right after its own copy.
    EXPECT_EQ(Entries(mTutorials), (std::set<std::string> { "A.xml", "B.xml", "C.xml" }));
    EXPECT_EQ(Read(mBackup / last), "earlier");
    EXPECT_EQ(mLog.Count("Tutorials - cannot back up"), 1u) << mLog.AllLines();
}

TEST_F(TutoFileCommandsTest, ExportAllCopiesTutorialsAndPresetsAndZipsThem)
{
    Write(mTutorials / "Intro.xml", "<rootnode/>");
    Write(mTutorials / "deep" / "Mixer.xml", "<rootnode><screen/></rootnode>");
    const fs::path presets = mRoot / "presets" / "Keystrand" / "Tutorials";
    Write(presets / "Intro_Step1", "preset bytes");
    // Exported files take the catalogue name and lie side by side: "deep/Mixer.xml" becomes
    // "Mixer.xml".
    const std::vector<TutorialFileEntry> catalogue { { "Intro", (mTutorials / "Intro.xml").string() },
                                                     { "Mixer", (mTutorials / "deep" / "Mixer.xml").string() } };
    const fs::path destination = mRoot / "out";
    fs::create_directory(destination);
    const fs::path exported = destination / "export_tutorials_07-March_14-05-09";
    for (int run = 0; run < 2; ++run)
    {
        // A second export in the same second replaces what the first wrote.
        const FileCommandResult result = ExportAllTutorials(catalogue, presets.string(), destination.string(), "07-March_14-05-09");
        ASSERT_TRUE(result.ok) << "run " << run << ": " << result.error;
        EXPECT_EQ(Entries(exported), (std::set<std::string> { "Intro.xml", "Mixer.xml", "presets/" }));
        EXPECT_EQ(Entries(exported / "presets"), (std::set<std::string> { "Intro_Step1" }));
        EXPECT_EQ(Read(exported / "Mixer.xml"), "<rootnode><screen/></rootnode>");

        // Opened inside the loop so that it is closed before the next run replaces the archive;
        // Windows can refuse to replace an open file.
        std::ifstream archive(destination / "export_tutorials_07-March_14-05-09.zip", std::ios::binary);
        Corvell::zip::ZipFile zip;
        zip.ReadCentralDirectory(archive);
        std::set<std::string> names;
        for (const auto& entry : zip.mEntries)
            names.insert(entry.mFileName);
        // Names are relative to the export folder, and the presets folder has no entry of its own.
        EXPECT_EQ(names, (std::set<std::string> { "Intro.xml", "Mixer.xml", "presets/Intro_Step1" }));
        for (const auto& entry : zip.mEntries)
        {
            if (entry.mFileName == "Intro.xml")
            {
                EXPECT_EQ(zip.ReadFileData(entry, archive), Read(mTutorials / "Intro.xml"));
            }
        }
        // Changed after the checks, so the second run has different bytes to copy. A file left
        // over from the first run would fail the final comparison.
        Write(mTutorials / "Intro.xml", "<rootnode version=\"2\"/>");
    }
    EXPECT_EQ(Read(exported / "Intro.xml"), "<rootnode version=\"2\"/>");
    EXPECT_FALSE(fs::exists(destination / "export_tutorials_07-March_14-05-09.zip.part"));
}

TEST_F(TutoFileCommandsTest, ExportAllFailures)
{
    Write(mTutorials / "Intro.xml", "<rootnode/>");
    // The time texts "a", "b" and "c" give each case its own folder and archive name, so one
    // failure does not affect the next.
    const std::vector<TutorialFileEntry> catalogue { { "Intro", (mTutorials / "Intro.xml").string() } };
    const fs::path destination = mRoot / "out";
    fs::create_directory(destination);

    // Without a step-preset folder the tutorials are copied and no archive is written.
    FileCommandResult result = ExportAllTutorials(catalogue, (mRoot / "none").string(), destination.string(), "a");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Tutorials - cannot list"), std::string::npos) << result.error;
    EXPECT_TRUE(fs::exists(destination / "export_tutorials_a" / "Intro.xml"));
    EXPECT_FALSE(fs::exists(destination / "export_tutorials_a.zip"));

    // An archive that cannot take its place leaves nothing half written.
    fs::create_directories(mRoot / "presets");
    // A folder with something in it can neither be replaced by renaming a file over it nor be
    // deleted by fs::remove.
    fs::create_directories(destination / "export_tutorials_b.zip" / "in the way");
    result = ExportAllTutorials(catalogue, (mRoot / "presets").string(), destination.string(), "b");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(fs::exists(destination / "export_tutorials_b.zip.part"));

    // A missing destination folder is reported, not thrown.
    result = ExportAllTutorials(catalogue, (mRoot / "presets").string(), (mRoot / "no" / "such").string(), "c");
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Tutorials - cannot create"), std::string::npos) << result.error;
}

TEST_F(TutoFileCommandsTest, ExportOneTutorialUnderItsCatalogueName)
{
    Write(mTutorials / "file name.xml", "<rootnode/>");
    const fs::path destination = mRoot / "out";
    fs::create_directory(destination);
    Write(destination / "Intro.xml", "old");
    // The target is named after the last argument, not the source file, and an older file of that
    // name is replaced.
    ASSERT_TRUE(ExportTutorial((mTutorials / "file name.xml").string(), destination.string(), "Intro").ok);
    EXPECT_EQ(Read(destination / "Intro.xml"), "<rootnode/>");
    EXPECT_FALSE(ExportTutorial((mTutorials / "file name.xml").string(), destination.string(), "../Intro").ok);
    EXPECT_FALSE(ExportTutorial((mTutorials / "missing.xml").string(), destination.string(), "Other").ok);
    EXPECT_FALSE(fs::exists(destination / "Other.xml"));
}

TEST_F(TutoFileCommandsTest, StoringAStepPresetTwiceReplacesTheFirst)
{
    const fs::path presets = mRoot / "presets" / "Tutorials";
    // Only the parent is created, so the first call has to make the last level itself; the second
    // finds the folder and an earlier preset there.
    fs::create_directories(presets.parent_path());
    for (const char* content : { "first", "second" })
    {
        // Written anew for each call, because storing moves the file away instead of copying it.
        Write(mRoot / "written.preset", content);
        const FileCommandResult result = StoreStepPreset((mRoot / "written.preset").string(), presets.string(), "Intro_Step3");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(Read(presets / "Intro_Step3"), content);
        EXPECT_FALSE(fs::exists(mRoot / "written.preset"));
    }
    const FileCommandResult missing = StoreStepPreset((mRoot / "not written").string(), presets.string(), "Intro_Step4");
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error.find("Tutorials - cannot move"), std::string::npos) << missing.error;
}

} // namespace
