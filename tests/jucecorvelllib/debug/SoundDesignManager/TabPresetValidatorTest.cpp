/*
 * Checks how validation findings travel from the controller's two reports, errors and warnings,
 * into grouped rows on the tab and out to a CSV file. Most tests put findings straight into the
 * reports and call Rebuild; one validates a real pack through a task. Rebuilds caused by
 * notifications are posted, so those tests must run the message loop before they look at the
 * groups. Groups belong to their containers and are replaced on a rebuild, which is why the
 * lifetime tests watch them through safe pointers.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"

#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
// The answer is fixed at construction and delivered inside Choose; an empty list means the user
// cancelled. A test that needs another answer installs another chooser.
class AnsweringChooser : public IFileChooser
{
public:
    explicit AnsweringChooser(std::vector<std::string> answer) : mAnswer(std::move(answer)) {}
    void Choose(const FileChooserRequest& request, Done done) override
    {
        requests.push_back(request);
        done(mAnswer);
    }
    std::vector<FileChooserRequest> requests;

private:
    std::vector<std::string> mAnswer;
};

// Local time is UTC here, so that the title's date is known.
class ScopedUtc
{
public:
    ScopedUtc()
    {
        // The value is copied into a string because the pointer from getenv may no longer be valid
        // after setenv changes the variable.
        if (const char* zone = std::getenv("TZ"))
            mOld = zone;
        setenv("TZ", "UTC", 1);
        // The C library's time zone state is refreshed here, so that local time conversions follow
        // the new TZ value.
        tzset();
    }
    ~ScopedUtc()
    {
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all. That differs from TZ set to an empty string, so the
    // destructor removes the variable in the first case and writes it back in the second.
    std::optional<std::string> mOld;
};

class TabPresetValidatorTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        mManager.marker = true;
        // Fixes the display width the layout depends on, so that the results do not vary with the
        // screen of the machine running the tests.
        mTab.SetMainDisplayWidth(1920);
        StartBrowser();
    }

    // Builds the preset in memory only. Findings can then be placed in a report without writing a
    // pack or running the validator.
    static PresetData MakeFinding(const std::string& name, const std::string& comment)
    {
        PresetData preset = MakePreset(name);
        preset.mId.mComment = comment;
        preset.mId.mType = "Keys";
        return preset;
    }

    // A finding of `code` in `report`, with its detail text.
    static void AddFinding(PresetValidationReport& report, int code, const PresetData& preset, const std::string& detail)
    {
        report.AddIssue(code, detail, preset);
    }

    // Returns the codes in the order the groups are shown, so a comparison checks the order as
    // well as the content.
    std::vector<int> Codes(PresetValidatorContainer& container)
    {
        std::vector<int> codes;
        for (const auto& group : container.GetGroups())
            codes.push_back(group->GetCode());
        return codes;
    }

    SoundDesignerModeController mController{&mManager, 82};
    // Refers to the controller and is declared after it, so the tab is gone before the controller
    // is destroyed. The 800 by 600 size is the basis of the frames expected in the layout test.
    TabPresetValidator mTab{mController, 800, 600};
};
} // namespace

TEST_F(TabPresetValidatorTest, AValidatedPackGetsOneGroupPerIssueCode)
{
    using Fault = std::function<void(PresetData&)>;
    // Each entry pairs a preset name with a change that should cause a finding. The first has an
    // empty function, which must be tested before the call because calling an empty std::function
    // throws.
    const std::vector<std::pair<std::string, Fault>> pack{
        {"Clean One", {}},
        {"Lower Comment", [](PresetData& p) { p.mId.mComment = "warm preset written by the test."; }},
        {"Also Lower", [](PresetData& p) { p.mId.mComment = "soft preset written by the test."; }},
        {"No Final Dot", [](PresetData& p) { p.mId.mComment = "A preset written by the test"; }},
        {"User Preset", [](PresetData& p) { p.mId.mIsFactory = false; }},
    };
    for (const auto& [name, fault] : pack)
    {
        PresetData preset = MakePreset(name);
        if (fault)
            fault(preset);
        WritePreset(preset);
    }
    // SetUp started the browser before these presets were written, so it is started again before
    // the pack is loaded.
    StartBrowser();
    ASSERT_TRUE(mController.LoadPack(kPack));
    mController.RunTask([this] { mController.ValidatePack(); }, true);
    ASSERT_TRUE(WaitForTask(mController));
    // Without at least one finding, the loop below would compare empty lists with empty lists and
    // prove nothing.
    ASSERT_FALSE(mController.mErrors.IsEmpty() && mController.mWarnings.IsEmpty());
    EXPECT_TRUE(mTab.GetErrors().IsEmpty()) << "the rebuild is posted, not run inside the notification";
    RunMessagesFor(5);

    for (auto [container, report] : {std::pair{&mTab.GetErrors(), &mController.mErrors},
                                     std::pair{&mTab.GetWarnings(), &mController.mWarnings}})
    {
        // The expected codes are read from the report's map in its own order, so the groups must
        // appear in that order, one for each code. This avoids fixing in the test which codes the
        // validator raises.
        std::vector<int> expected;
        for (const auto& [code, issues] : report->mIssues)
            expected.push_back(code);
        EXPECT_EQ(Codes(*container), expected);
        for (const auto& group : container->GetGroups())
        {
            EXPECT_EQ(group->mRecords.size(), report->Count(group->GetCode()));
            EXPECT_EQ(group->IsFixable(), HasAutomaticFix(group->GetCode())) << group->GetCode();
        }
    }
    const auto& errors = mController.mErrors.mIssues;
    // The code may be filed under errors or warnings; the test accepts either and then picks the
    // report that holds it.
    ASSERT_TRUE(errors.count(kIssueCommentCapital) == 1 || mController.mWarnings.mIssues.count(kIssueCommentCapital) == 1);
    const auto& capital = errors.count(kIssueCommentCapital) ? errors.at(kIssueCommentCapital)
                                                              : mController.mWarnings.mIssues.at(kIssueCommentCapital);
    // Two presets, "Lower Comment" and "Also Lower", start their comment with a small letter, so
    // one group has to gather both.
    EXPECT_EQ(capital.size(), 2u);
}

TEST_F(TabPresetValidatorTest, NotificationsOfOtherTabsAndRunningTasksRebuildNothing)
{
    // A finding waits in the report, so any rebuild would make the warnings container non-empty
    // and be noticed.
    AddFinding(mController.mWarnings, kIssueGuideline, MakeFinding("Pad", "A pad."), "too quiet");
    mTab.OnTaskFinished(1);
    RunMessagesFor(5);
    EXPECT_TRUE(mTab.GetWarnings().IsEmpty());

    HeldTask task;
    task.Start(mController);
    // This is the tab number that would normally cause a rebuild, so only the running task can be
    // holding it back.
    mTab.OnTaskFinished(0);
    RunMessagesFor(5);
    EXPECT_TRUE(mTab.GetWarnings().IsEmpty()) << "a running task is writing the reports";
    task.Release();
    ASSERT_TRUE(WaitForTask(mController));
    // The test sends no notification of its own after the release; the end of the held task is
    // what brings the rebuild.
    RunMessagesFor(5);
    EXPECT_EQ(mTab.GetWarnings().GetGroups().size(), 1u);
}

TEST_F(TabPresetValidatorTest, SectionsShareTheTabByWhatTheyHold)
{
    const PresetData preset = MakeFinding("Pad", "A pad.");
    struct Case
    {
        const char* label;
        bool errors;
        bool warnings;
        int displayWidth;
        juce::Rectangle<int> errorsFrame;
        juce::Rectangle<int> warningsFrame;
    };
    // The export button takes the bottom 40 of the 600 height, which leaves 560. Stacked sections
    // get 280 each, and side by side they get 400 of the 800 width. The tab keeps its size in all
    // cases, so with both sections filled only the display width decides: 800 is less than half of
    // 1920 but exactly half of 1600.
    const Case cases[] = {
        {"warnings only", false, true, 1920, {}, {0, 0, 800, 560}},
        {"errors only", true, false, 1920, {0, 0, 800, 560}, {}},
        {"both, narrow", true, true, 1920, {0, 0, 800, 280}, {0, 280, 800, 280}},
        {"both, wide", true, true, 1600, {0, 0, 400, 560}, {400, 0, 400, 560}},
    };
    for (const Case& c : cases)
    {
        // The reports keep their findings between cases, so both are emptied before the next one
        // is set up.
        mController.mErrors.Clear();
        mController.mWarnings.Clear();
        if (c.errors)
            AddFinding(mController.mErrors, kIssueCommentFinalDot, preset, "no dot");
        if (c.warnings)
            AddFinding(mController.mWarnings, kIssueGuideline, preset, "too quiet");
        mTab.SetMainDisplayWidth(c.displayWidth);
        mTab.Rebuild();
        EXPECT_EQ(mTab.GetErrorsFrame().isVisible(), c.errors) << c.label;
        EXPECT_EQ(mTab.GetErrorsViewport().isVisible(), c.errors) << c.label;
        EXPECT_EQ(mTab.GetWarningsFrame().isVisible(), c.warnings) << c.label;
        if (c.errors)
        {
            EXPECT_EQ(mTab.GetErrorsFrame().getBounds(), c.errorsFrame) << c.label;
            // Trimming left and top moves the viewport in by 15 but leaves its right edge on the
            // frame's. For the frame 0, 0, 800, 560 that gives 15, 15, 785, 530, while the content
            // inside is 770 wide, 30 less than the frame.
            EXPECT_EQ(mTab.GetErrorsViewport().getBounds(), c.errorsFrame.withTrimmedLeft(15).withTrimmedTop(15).withHeight(c.errorsFrame.getHeight() - 30)) << c.label;
            // The viewport keeps its content at its scroll position.
            EXPECT_EQ(mTab.GetErrors().getBounds().getWidth(), c.errorsFrame.getWidth() - 30) << c.label;
            EXPECT_EQ(mTab.GetErrors().getHeight(), mTab.GetErrors().GetGroups()[0]->getHeight()) << c.label;
        }
        if (c.warnings)
        {
            EXPECT_EQ(mTab.GetWarningsFrame().getBounds(), c.warningsFrame) << c.label;
        }
        EXPECT_EQ(mTab.GetExportButton().getBounds(), juce::Rectangle<int>(0, 560, 800, 40));
    }
}

TEST_F(TabPresetValidatorTest, SelectingARowDeselectsEveryOtherGroup)
{
    const PresetData preset = MakeFinding("Pad", "A pad.");
    AddFinding(mController.mErrors, kIssueCommentFinalDot, preset, "no dot");
    AddFinding(mController.mErrors, kIssueCommentCapital, preset, "small");
    AddFinding(mController.mWarnings, kIssueGuideline, preset, "too quiet");
    mTab.Rebuild();
    GroupPresetToValidate& first = *mTab.GetErrors().GetGroups()[0];
    GroupPresetToValidate& second = *mTab.GetErrors().GetGroups()[1];
    GroupPresetToValidate& warning = *mTab.GetWarnings().GetGroups()[0];
    // The other two groups are selected first, one among the errors and one among the warnings, so
    // that there is a selection to lose in both containers.
    second.GetList().selectRow(0);
    warning.GetList().selectRow(0);
    first.GetList().selectRow(0);
    // Asks for the row's component by hand, as selected and with no old component to reuse. The
    // caller owns the returned component, so it is deleted at once.
    delete first.refreshComponentForRow(0, true, nullptr);
    EXPECT_TRUE(first.GetList().isRowSelected(0));
    EXPECT_FALSE(second.GetList().isRowSelected(0));
    EXPECT_FALSE(warning.GetList().isRowSelected(0));
}

TEST_F(TabPresetValidatorTest, ACollapsedGroupMovesTheOthersUp)
{
    const PresetData preset = MakeFinding("Pad", "A pad.");
    AddFinding(mController.mErrors, kIssueCommentFinalDot, preset, "no dot");
    AddFinding(mController.mErrors, kIssueCommentCapital, preset, "small");
    mTab.Rebuild();
    GroupPresetToValidate& first = *mTab.GetErrors().GetGroups()[0];
    GroupPresetToValidate& second = *mTab.GetErrors().GetGroups()[1];
    ASSERT_EQ(second.getY(), first.getHeight());
    first.buttonClicked(&first.GetToggle());
    // A collapsed group keeps a height of 20, so the second group moves from the first one's full
    // height up to 20, and the content shrinks by the same amount.
    EXPECT_EQ(second.getY(), 20);
    EXPECT_EQ(mTab.GetErrors().getHeight(), 20 + second.getHeight());
}

TEST_F(TabPresetValidatorTest, TheCsvQuotesItsFieldsAndGivesEachStyleAColumn)
{
    ScopedUtc utc;
    PresetData comma = MakeFinding("Pad, Warm", "Warm, bright pad.");
    // Styles are written value by value after the message, each in its own column: Genre gives
    // two, Mood has no values but still gives one blank column, and Timbre gives one. The result
    // is ", Ambient, Pop, , Dark".
    comma.mId.mCharacteristics = {{"Genre", {"Ambient", "Pop"}}, {"Mood", {}}, {"Timbre", {"Dark"}}};
    // This finding is added before the one for "-Lead" yet comes after it in the expected text:
    // rows follow the report's order of codes, not the order of adding.
    AddFinding(mController.mErrors, kIssueCommentFinalDot, comma, "No dot, really");
    AddFinding(mController.mErrors, kIssueCommentCapital, MakeFinding("-Lead", "lead"), "small");
    AddFinding(mController.mWarnings, kIssueGuideline, MakeFinding("Quiet", "A \"soft\" pad."), "too quiet");
    WritePreset(MakePreset("Pad"));
    StartBrowser();
    ASSERT_TRUE(mController.LoadPack(kPack));

    const std::string instrument = GetInstrumentTableName(kKey);
    // The message texts go through the same comma removal as the export, so the test does not
    // depend on their wording.
    const std::string capital = TabPresetValidator::StripCommas(std::string(GetValidationIssueMessage(kIssueCommentCapital)));
    const std::string dot = TabPresetValidator::StripCommas(std::string(GetValidationIssueMessage(kIssueCommentFinalDot)));
    const std::string guideline = TabPresetValidator::StripCommas(std::string(GetValidationIssueMessage(kIssueGuideline)));
    // Lines end as text files do here; a preset without styles ends at its message.
    const std::string expected =
        "Validation of bank Test Pack on Thu Jan  1 00:00:00 1970\n"
        "\n"
        "Preset,Designer,Bank,Instrument,Type,Comment,Error Type,Error Message,Styles\n"
        "'-Lead,Adair Amsel,Test Pack," + instrument + ",Keys,lead," + capital + ",small\n"
        "\"Pad, Warm\",Adair Amsel,Test Pack," + instrument + ",Keys,Warm bright pad.," + dot
        + ",No dot really, Ambient, Pop, , Dark\n"
        "\n"
        "Quiet,Adair Amsel,Test Pack," + instrument + ",Keys,\"A \"\"soft\"\" pad.\"," + guideline + ",too quiet\n"
        "\n";
    // Time 0 is the start of 1970 only in UTC; a zone west of it would print the last day of 1969.
    // The name "Pad, Warm" keeps its comma and is quoted, the comment and detail lose theirs,
    // inner quotes are doubled, and "-Lead" gets a leading apostrophe.
    EXPECT_EQ(mTab.BuildValidationCsv(0), expected);

    mController.mErrors.Clear();
    mController.mWarnings.Clear();
    // With no findings the title and header remain, followed by the blank line that ends each of
    // the two sections.
    EXPECT_EQ(mTab.BuildValidationCsv(0),
              "Validation of bank Test Pack on Thu Jan  1 00:00:00 1970\n\n"
              "Preset,Designer,Bank,Instrument,Type,Comment,Error Type,Error Message,Styles\n\n\n");
}

TEST_F(TabPresetValidatorTest, ExportWritesTheChosenFileAndNothingWhenCancelled)
{
    AddFinding(mController.mWarnings, kIssueGuideline, MakeFinding("Quiet", "A pad."), "too quiet");
    const std::filesystem::path target = mRoot / "results.csv";

    auto cancelled = std::make_unique<AnsweringChooser>(std::vector<std::string>{});
    // Usable only until the next SetFileChooser, which puts another chooser in this one's place.
    AnsweringChooser* cancelledChooser = cancelled.get();
    mTab.SetFileChooser(std::move(cancelled));
    mTab.buttonClicked(&mTab.GetExportButton());
    ASSERT_EQ(cancelledChooser->requests.size(), 1u);
    EXPECT_EQ(cancelledChooser->requests[0].mMode, FileChooserRequest::Mode::SaveFile);
    EXPECT_EQ(cancelledChooser->requests[0].mTitle, "Export validation results");
    EXPECT_EQ(cancelledChooser->requests[0].mPatterns, "*.csv");
    EXPECT_FALSE(std::filesystem::exists(target));

    // The target exists before the export, so this covers replacing a file and not only creating
    // one.
    WriteAll(target, "old contents that are longer than the new ones will be, by far, surely");
    mTab.SetFileChooser(std::make_unique<AnsweringChooser>(std::vector<std::string>{target.string()}));
    mTab.ExportValidationResults();
    const std::string written = ReadAll(target);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // file begins with the title.
    EXPECT_EQ(written.rfind("Validation of bank ", 0), 0u);
    EXPECT_NE(written.find("Quiet,"), std::string::npos);
    EXPECT_EQ(written.find("old contents"), std::string::npos);

    // The parent folder does not exist; the failure to open the file has to come back as false.
    EXPECT_FALSE(mTab.WriteValidationCsv((mRoot / "no folder" / "x.csv").string(), 0));
}

TEST_F(TabPresetValidatorTest, ExportIsRefusedWhileATaskRuns)
{
    // The chooser has a valid path ready, so a file would appear if the export got as far as
    // asking.
    auto chooser = std::make_unique<AnsweringChooser>(std::vector<std::string>{(mRoot / "r.csv").string()});
    AnsweringChooser* asked = chooser.get();
    mTab.SetFileChooser(std::move(chooser));
    HeldTask task;
    task.Start(mController);
    mTab.ExportValidationResults();
    EXPECT_TRUE(asked->requests.empty());
    EXPECT_FALSE(std::filesystem::exists(mRoot / "r.csv"));
    task.Release();
    ASSERT_TRUE(WaitForTask(mController));
}

TEST_F(TabPresetValidatorTest, AContainerDeletesItsGroups)
{
    // A safe pointer turns null when its component is deleted, so it can be checked after the
    // container has gone without touching freed memory.
    juce::Component::SafePointer<GroupPresetToValidate> kept;
    {
        PresetValidatorContainer container;
        auto group = std::make_unique<GroupPresetToValidate>(kIssueGuideline, std::vector<PresetValidationIssue>{},
                                                             false, &mController, 300.0f, 200.0f, nullptr);
        kept = group.get();
        container.Add(std::move(group));
        EXPECT_EQ(kept->getParentComponent(), &container);
    }
    EXPECT_EQ(kept.getComponent(), nullptr);
}

TEST_F(TabPresetValidatorTest, AFixInsideALineDoesNotDeleteTheLineUnderItsClick)
{
    AddFinding(mController.mErrors, kIssueCommentFinalDot, MakeFinding("Pad", "No dot"), "no dot");
    mTab.Rebuild();
    juce::Component::SafePointer<GroupPresetToValidate> group = mTab.GetErrors().GetGroups()[0].get();
    // Called directly, so the test owns the returned line and has to delete it. The false argument
    // asks for an unselected row.
    auto* line = dynamic_cast<LinePresetToValidate*>(group->refreshComponentForRow(0, false, nullptr));
    ASSERT_NE(line, nullptr);
    mController.SetCurrentTab(0);
    line->buttonClicked(&line->GetFixButton());
    EXPECT_NE(group.getComponent(), nullptr) << "the group outlives the click";
    // Reads the line after its own click handler has returned, which is valid only if the fix did
    // not delete it.
    EXPECT_EQ(line->GetRecord().mDetail, "no dot");
    // Deleted before the messages run, because the posted rebuild destroys the group this line was
    // made from.
    delete line;
    RunMessagesFor(5);
    EXPECT_EQ(group.getComponent(), nullptr) << "then the tab rebuilds";
}

} // namespace KeystrandTest
