/*
 * Runs the controller's exports of comments, artists and spelling findings into a temporary folder
 * and compares the files with fixed texts. A test builds a controller on the fixture's manager,
 * sets the export folder, starts each export as a task and waits for it before reading files or
 * messages. The folder is kept in the manager's properties, which the first test checks without
 * running a task.
 */
#include "SoundDesignFixture.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
namespace fs = std::filesystem;

namespace
{
using Controller = SoundDesignerModeController;
constexpr const char* kFolderProperty = "SoundDesign_export_folder_path";
} // namespace

class TextReportsTest : public SoundDesignFixture
{
protected:
    // The rows hold what the two formats must cope with: commas in a name and an artist, an empty
    // comment, double quotes, and an artist that starts with an equals sign.
    void WritePack()
    {
        struct Row
        {
            const char* name;
            const char* comment;
            const char* artist;
        };
        for (const Row& row : std::vector<Row>{{"Alpha", "Bright and short.", "Ann Lee"},
                                               {"Beta, Too", "", "Bo, Jr."},
                                               {"Gamma", "Says \"hi\".", "=HYPERLINK(\"x\")"}})
        {
            PresetData preset = MakePreset(row.name);
            preset.mId.mComment = row.comment;
            preset.mId.mArtist = row.artist;
            WritePreset(preset);
        }
        StartBrowser();
    }

    // The lambda holds the controller by reference, so the controller must outlive the task; a
    // successful wait ensures that. A failed ASSERT_TRUE leaves this helper but not the calling
    // test, whose checks still run.
    void RunReport(Controller& controller, void (Controller::*report)())
    {
        controller.RunTask([&controller, report] { (controller.*report)(); }, true);
        ASSERT_TRUE(WaitForTask(controller));
    }

    fs::path mExport = MakeTempFolder("text-reports");
};

TEST_F(TextReportsTest, TheExportFolderLivesInTheSlotProperty)
{
    StartBrowser();
    Controller controller(&mManager, kKey);
    std::string desktop;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Desktop, desktop));
    EXPECT_EQ(controller.GetExportPath(), desktop);
    EXPECT_EQ(controller.GetMessage(), Message("Can't set export path ! Desktop by default", Controller::Error));
    EXPECT_TRUE(mManager.properties.empty()) << "the fallback is not stored";

    for (const std::string folder : {"/first/folder", "/second/folder"})
    {
        controller.SetExportPath(folder);
        EXPECT_EQ(controller.GetMessage(), Message("New path : " + folder, Controller::Success));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((mManager.properties[{0, kFolderProperty}]), folder);
        EXPECT_EQ(controller.GetExportPath(), folder);
    }
    EXPECT_EQ(mManager.properties.size(), 1u);
    // Every read goes back to the property.
    mManager.properties[{0, kFolderProperty}] = "/changed/elsewhere";
    EXPECT_EQ(controller.GetExportPath(), "/changed/elsewhere");
}

TEST_F(TextReportsTest, ReportsMatchTheirGoldenFiles)
{
    WritePack();
    Controller controller(&mManager, kKey);
    controller.SetExportPath(mExport.string());
    ASSERT_TRUE(controller.LoadPack(kPack));
    PresetData preset = MakePreset("Alpha");
    // All three findings are filed with the Alpha preset, yet one golden line starts with "Beta,
    // Too": the report prints the finding's text, not the preset's name. The third has another
    // issue type and must be filtered out.
    controller.mWarnings.AddIssue(kIssueSpelling, "Alpha: brigth (bright)", preset);
    controller.mWarnings.AddIssue(kIssueSpelling, "Beta, Too: shrot (short, shot)", preset);
    controller.mWarnings.AddIssue(kIssueCommentFinalDot, "not a spelling finding", preset);

    struct Case
    {
        void (Controller::*report)();
        const char* file;
        std::string golden;
        std::pair<std::string, int> message;
    };
    // A comment entry is the name in brackets, a space, the comment and a blank line; an empty
    // comment still leaves the space. The text report keeps double quotes as they are, while the
    // CSV doubles them.
    const std::vector<Case> cases{
        {&Controller::ExportComments, "Test Pack_COMMENTS.txt",
         "[Alpha] Bright and short.\n\n[Beta, Too] \n\n[Gamma] Says \"hi\".\n\n",
         {"Successfully exported comments to text", Controller::Success}},
        // Quoted as CSV, and a cell that a spreadsheet would run as a formula is made plain text.
        {&Controller::ExportArtists, "Test Pack_ARTISTS.csv",
         "Alpha,Ann Lee\n\"Beta, Too\",\"Bo, Jr.\"\nGamma,\"'=HYPERLINK(\"\"x\"\")\"\n",
         {"Exporting artists to csv", Controller::Success}},
        {&Controller::ExportSpellIssues, "preset_spell_issues.txt",
         "Alpha: brigth (bright)\nBeta, Too: shrot (short, shot)\n",
         {"Successfully exported spell issues to text", Controller::Success}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        RunReport(controller, c.report);
        EXPECT_EQ(ReadAll(mExport / c.file), c.golden);
        EXPECT_EQ(controller.GetMessage(), c.message);
        EXPECT_EQ(controller.GetProgress(), 1.0);
    }
    // Nothing but the reports: no temporary file stays behind.
    EXPECT_EQ(ListTree(mExport),
              (std::vector<std::string>{"Test Pack_ARTISTS.csv", "Test Pack_COMMENTS.txt", "preset_spell_issues.txt"}));
}

TEST_F(TextReportsTest, EmptySelectionsAndMissingFolders)
{
    // Neither WritePack nor LoadPack runs here, so the pack name is empty and two of the files
    // start with a bare underscore.
    StartBrowser();
    Controller controller(&mManager, kKey);
    controller.SetExportPath(mExport.string());

    // No pack chosen: the files are still written, whole and empty; no validation ran either.
    RunReport(controller, &Controller::ExportComments);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported comments to text", Controller::Success));
    // Without a pack this export ends with an error message, yet its file is still created, as the
    // listing below shows.
    RunReport(controller, &Controller::ExportArtists);
    EXPECT_EQ(controller.GetMessage(), Message("Please select a pack", Controller::Error));
    RunReport(controller, &Controller::ExportSpellIssues);
    EXPECT_EQ(controller.GetMessage(), Message("Successfully exported spell issues to text", Controller::Success));
    EXPECT_EQ(ListTree(mExport), (std::vector<std::string>{"_ARTISTS.csv", "_COMMENTS.txt", "preset_spell_issues.txt"}));
    for (const std::string& file : ListTree(mExport))
        EXPECT_EQ(fs::file_size(mExport / file), 0u) << file;

    // A folder that does not exist.
    controller.SetExportPath((mExport / "missing").string());
    // The folder error takes precedence: ExportArtists, still without a pack, now reports the file
    // it could not open instead of asking for a pack.
    for (auto report : {&Controller::ExportComments, &Controller::ExportArtists, &Controller::ExportSpellIssues})
    {
        RunReport(controller, report);
        EXPECT_EQ(controller.GetMessage(), Message("Error when trying to open file", Controller::Error));
    }
    EXPECT_FALSE(fs::exists(mExport / "missing"));
}

} // namespace KeystrandTest
