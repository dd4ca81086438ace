#include "jucecorvelllib/src/debug/SoundDesignManager/TabExport.h"

#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"
#include "tests/support/MenuLines.h"
#include "tests/support/ScopedMenuRunner.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
// Calls `done` inside Choose, so a click has had its full effect when buttonClicked returns. An
// empty `answer` becomes an empty list, which is how a cancelled dialog is reported; each request
// is kept for the tests to inspect.
class AnsweringFileChooser : public IFileChooser
{
public:
    void Choose(const FileChooserRequest& request, Done done) override
    {
        requests.push_back(request);
        done(answer.empty() ? std::vector<std::string>{} : std::vector<std::string>{answer});
    }
    std::string answer;
    std::vector<FileChooserRequest> requests;
};

class TabExportTest : public SoundDesignFixture
{
protected:
    void SetUp() override
    {
        SoundDesignFixture::SetUp();
        auto chooser = std::make_unique<AnsweringFileChooser>();
        // The raw pointer is taken before the move because the page owns the chooser afterwards.
        // Tests use it to change the answer between clicks, so it is valid only while the page
        // keeps this chooser.
        mChooser = chooser.get();
        mPage.SetFileChooser(std::move(chooser));
        WritePreset(MakePreset("Bright Keys"));
        StartBrowser();
        ASSERT_TRUE(mController.LoadPack(kPack));
    }

    // Answers the bank menu with `item` and records what it offered.
    ScopedMenuRunner AnswerMenu(int item)
    {
        // The runner works only while the returned object lives, so callers hold it in a block
        // around the click. Item 0 stands for a menu dismissed without a choice.
        return ScopedMenuRunner([this, item](juce::PopupMenu menu, const juce::PopupMenu::Options&,
                                             DeclarativeUI::MenuRunner::Done done) {
            mMenus.push_back(DescribeMenu(menu));
            done(item);
        });
    }

    SoundDesignerModeController mController{&mManager, 82};
    // Declared after the controller it refers to, so it is destroyed first.
    TabExport mPage{mController};
    AnsweringFileChooser* mChooser = nullptr;
    std::vector<std::vector<std::string>> mMenus;
};
} // namespace

TEST_F(TabExportTest, ButtonsSitInTheirCells)
{
    // At 600 by 320 the expected cells are 100 wide, a sixth of the width, and 20 high, a
    // sixteenth of the height. The folder button differs: it takes half the width and is only 10
    // high.
    mPage.setSize(600, 320);
    const struct
    {
        juce::TextButton* button;
        juce::Rectangle<int> bounds;
    } cases[] = {
        {&mPage.mExportInAppButton, {100, 20, 100, 20}},   {&mPage.mExportCsvButton, {200, 20, 100, 20}},
        {&mPage.mExportCommentsButton, {300, 20, 100, 20}}, {&mPage.mExportArtistsButton, {400, 20, 100, 20}},
        {&mPage.mSpellIssuesButton, {500, 20, 100, 20}},   {&mPage.mImportDefaultButton, {0, 60, 100, 20}},
        {&mPage.mImportFactoryButton, {100, 60, 100, 20}}, {&mPage.mSelectFolderButton, {300, 0, 300, 10}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.button->getBounds(), c.bounds) << c.button->getButtonText();
        EXPECT_EQ(c.button->findColour(juce::TextButton::buttonColourId), juce::Colour(kNeutralButton));
    }
}

TEST_F(TabExportTest, ExportButtonsStartTheirTask)
{
    for (juce::TextButton* button : {&mPage.mExportCsvButton, &mPage.mExportCommentsButton})
    {
        mPage.buttonClicked(button);
        EXPECT_NE(mController.GetTaskState(), SoundDesignerModeController::Idle) << button->getButtonText();
        // The next button is clicked only once this task has ended, since a click during a running
        // task is refused.
        ASSERT_TRUE(WaitForTask(mController));
    }
}

TEST_F(TabExportTest, ImportAsDefaultAsksForAFileAndACancelChangesNothing)
{
    mPage.buttonClicked(&mPage.mImportDefaultButton);
    ASSERT_EQ(mChooser->requests.size(), 1u);
    EXPECT_EQ(mChooser->requests[0].mTitle, "Choose a exported file...");
    EXPECT_EQ(mChooser->requests[0].mPatterns, "*");
    EXPECT_EQ(mChooser->requests[0].mMode, FileChooserRequest::Mode::File);
    EXPECT_EQ(mChooser->requests[0].mStart, juce::File::getCurrentWorkingDirectory());
    // The chooser's answer is still empty here, so the dialog counts as cancelled: the path stays
    // empty and no task starts.
    EXPECT_EQ(mController.GetImportPath(), "");
    EXPECT_EQ(mController.GetTaskState(), SoundDesignerModeController::Idle);

    // The test does not create this file, so it checks that the path is stored and the task ends,
    // not that an import succeeds.
    mChooser->answer = (mRoot / "bundle.ksp").string();
    mPage.buttonClicked(&mPage.mImportDefaultButton);
    EXPECT_EQ(mController.GetImportPath(), mChooser->answer);
    ASSERT_TRUE(WaitForTask(mController));
}

TEST_F(TabExportTest, ImportAsFactoryAsksForTheBankThenTheFile)
{
    {
        const auto runner = AnswerMenu(0);
        mPage.buttonClicked(&mPage.mImportFactoryButton);
    }
    ASSERT_EQ(mMenus.size(), 1u);
    EXPECT_EQ(mMenus[0], (std::vector<std::string>{"1 Factory", "2 Vorizer Factory"}));
    EXPECT_TRUE(mChooser->requests.empty()) << "a dismissed menu shows no file dialog";

    // A known bank is set first, so that a change made before the file dialog is confirmed would
    // show. Item 2 is the other bank, and the answer is still empty, so this click cancels at the
    // second step.
    mController.SetImportBankName("Factory");
    {
        const auto runner = AnswerMenu(2);
        mPage.buttonClicked(&mPage.mImportFactoryButton);
    }
    ASSERT_EQ(mChooser->requests.size(), 1u);
    EXPECT_EQ(mChooser->requests[0].mTitle, "Choose an exported file...");
    EXPECT_EQ(mController.GetImportBankName(), "Factory") << "a cancelled dialog keeps the bank";

    mChooser->answer = (mRoot / "bundle.ksp").string();
    {
        const auto runner = AnswerMenu(2);
        mPage.buttonClicked(&mPage.mImportFactoryButton);
    }
    EXPECT_EQ(mController.GetImportBankName(), "Vorizer Factory");
    EXPECT_EQ(mController.GetImportPath(), mChooser->answer);
    ASSERT_TRUE(WaitForTask(mController));
}

TEST_F(TabExportTest, PathsATaskReadsDoNotChangeWhileItRuns)
{
    mController.SetImportPath("/before.ksp");
    mController.SetImportBankName("Factory");
    mChooser->answer = (mRoot / "other.ksp").string();
    HeldTask task;
    // From here until Release the task counts as running, so the clicks below meet a busy
    // controller even though the chooser and the menu both have valid answers.
    task.Start(mController);

    mPage.buttonClicked(&mPage.mImportDefaultButton);
    {
        const auto runner = AnswerMenu(2);
        mPage.buttonClicked(&mPage.mImportFactoryButton);
    }
    EXPECT_EQ(mController.GetImportPath(), "/before.ksp");
    EXPECT_EQ(mController.GetImportBankName(), "Factory");

    mChooser->answer = (mRoot / "exports").string();
    mPage.buttonClicked(&mPage.mSelectFolderButton);
    std::string folder;
    // The lookup fails because no folder has been stored: the click during the task left the
    // property unset, not merely unchanged.
    EXPECT_FALSE(mManager.GetSlotProperty(SoundDesignerModeController::kExportFolderProperty, folder, 0));
    EXPECT_EQ(mController.GetMessage(), Message("A task is running. Wait or cancel it", SoundDesignerModeController::Warning));
    task.Release();
    ASSERT_TRUE(WaitForTask(mController));

    // The same click with the same answer now succeeds, which shows that only the running task
    // stood in its way.
    mPage.buttonClicked(&mPage.mSelectFolderButton);
    EXPECT_EQ(mChooser->requests.back().mMode, FileChooserRequest::Mode::Folder);
    EXPECT_EQ(mChooser->requests.back().mTitle, "Choose a directory...");
    ASSERT_TRUE(mManager.GetSlotProperty(SoundDesignerModeController::kExportFolderProperty, folder, 0));
    EXPECT_EQ(folder, (mRoot / "exports").string());
}

} // namespace KeystrandTest
