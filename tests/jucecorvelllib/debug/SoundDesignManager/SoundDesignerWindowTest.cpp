/*
 * Opens the whole sound-design window over presets on disk and checks its layout, its tabs and the
 * way toolbar, controller and info bar act together. Tab changes, choices and clicks are delivered
 * by calling the handlers directly or by synchronous notification, so their effect can be checked
 * on the next line. A pack choice or refresh starts a validation on the first tab only, and a
 * running task blocks a change of pack. Tests that start a task pump messages until the controller
 * is idle again, which lets the window's own info bar poll for the end.
 */
#include "jucecorvelllib/src/debug/SoundDesignManager/SoundDesignerWindow.h"

#include "jucecorvelllib/src/debug/SoundDesignManager/TabPresetValidator.h"
#include "tests/jucecorvelllib/debug/SoundDesignManager/SoundDesignViewsSupport.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{
using namespace Corvell::JuceCorvellLib;
using namespace Corvell::JuceCorvellLib::SoundDesignManager;

namespace
{
class SoundDesignerWindowTest : public SoundDesignFixture
{
protected:
    // Sizes the content by hand to what ComputeBounds gives for 1920 by 1040, so the layout checks
    // do not depend on the real display.
    std::unique_ptr<SoundDesignerWindow> OpenWindow(SoundDesignFakeManager& manager)
    {
        auto window = std::make_unique<SoundDesignerWindow>(&manager, false, 1920.0f, 1040.0f, false);
        window->Init();
        window->getContentComponent()->setSize(720, 910);
        return window;
    }

    // The window over the packs, with "Other Pack" chosen while the export page shows.
    std::unique_ptr<SoundDesignerWindow> OpenWithOtherPackChosen()
    {
        WritePack();
        auto window = OpenWindow(mManager);
        window->GetToolbar()->mPackBox.Refresh();
        // The export page comes first, because a pack chosen on the validation tab would start a
        // task.
        window->GetTab()->currentTabChanged(2, "Export");
        // Id 1 is "Other Pack", as the packs are listed by name. The synchronous notification runs
        // the handler before the call returns.
        window->GetToolbar()->mPackBox.setSelectedId(1, juce::sendNotificationSync);
        return window;
    }

    // Three presets in two packs, written before the browser starts so that its list update finds
    // them.
    void WritePack()
    {
        for (const char* name : {"Bright Keys", "Soft Keys"})
            WritePreset(MakePreset(name));
        WritePreset(MakePreset("Other One", "Other Pack"));
        StartBrowser();
    }

};
} // namespace

TEST_F(SoundDesignerWindowTest, BoundsFollowTheMainDisplay)
{
    // The window takes 3/8 of the width and 7/8 of the height, centred: 1920 gives 720 with (1920
    // - 720) / 2 = 600 on the left, and 1040 gives 910 with 65 above.
    EXPECT_EQ(SoundDesignerWindow::ComputeBounds(1920, 1040), juce::Rectangle<int>(600, 65, 720, 910));
    EXPECT_EQ(SoundDesignerWindow::ComputeBounds(1280, 800), juce::Rectangle<int>(400, 50, 480, 700));
}

TEST_F(SoundDesignerWindowTest, ContentStacksToolbarTabsAndInfoBar)
{
    auto window = OpenWindow(mManager);
    EXPECT_EQ(window->getName(), "Sound Design Manager");
    EXPECT_TRUE(window->isAlwaysOnTop());
    EXPECT_TRUE(window->isResizable());
    // 910 high: 28 for the toolbar, 37 for the info bar, the tabs between.
    EXPECT_EQ(window->GetToolbar()->getBounds(), juce::Rectangle<int>(0, 0, 720, 28));
    EXPECT_EQ(window->GetInfoBar()->getBounds(), juce::Rectangle<int>(0, 873, 720, 37));
    // The tabs get what is left: 910 - 28 - 37 = 845, so they end at 873, where the info bar
    // begins.
    EXPECT_EQ(window->GetTab()->getBounds(), juce::Rectangle<int>(0, 28, 720, 845));
    // Chooser and button share the 720 pixels equally.
    EXPECT_EQ(window->GetToolbar()->mPackBox.getBounds(), juce::Rectangle<int>(0, 0, 360, 28));
    EXPECT_EQ(window->GetToolbar()->mRefreshButton.getBounds(), juce::Rectangle<int>(360, 0, 360, 28));
    // The first tab is shown at once, and names the button its way.
    EXPECT_EQ(window->GetToolbar()->mRefreshButton.getButtonText(), "Validate/Refresh");
    EXPECT_EQ(window->GetToolbar()->mPackBox.getTextWhenNothingSelected(), "Select Bank");
    EXPECT_EQ(window->GetController()->GetInfoBar(), window->GetInfoBar());
    EXPECT_EQ(PixelOf(*window->getContentComponent(), 100, 100), juce::Colour(TabPresetValidator::kBackground))
        << "the validation page fills the tab";

    EXPECT_EQ(window->GetTab()->getTabNames(), (juce::StringArray{"Validation", "Utilities", "Export"}));

    // In validator mode a newly opened window has just the validation page, so the switch is set
    // before the second window is made.
    mManager.validator = true;
    auto validator = OpenWindow(mManager);
    EXPECT_EQ(validator->GetTab()->getTabNames(), juce::StringArray{"Validation"});
    auto* page = dynamic_cast<TabPresetValidator*>(validator->GetTab()->getTabContentComponent(0));
    ASSERT_NE(page, nullptr);
}

TEST_F(SoundDesignerWindowTest, TabsSetTheCurrentTabAndTheToolbarButton)
{
    auto window = OpenWindow(mManager);
    Tab& tab = *window->GetTab();
    juce::TextButton& button = window->GetToolbar()->mRefreshButton;
    // The rows build on each other: "Elsewhere" is no known tab and keeps the 3 that "Reco" set
    // just before.
    const struct
    {
        const char* name;
        int current;
        bool buttonVisible;
    } cases[] = {{"Utilities", 1, false}, {"Validation", 0, true}, {"Export", 2, false},
                 {"Reco", 3, false},      {"Elsewhere", 3, false}, {"Validation", 0, true}};
    for (const auto& c : cases)
    {
        // The index stays 0 throughout while the name changes, so the results show that the name
        // decides.
        tab.currentTabChanged(0, c.name);
        EXPECT_EQ(window->GetController()->GetCurrentTab(), c.current) << c.name;
        EXPECT_EQ(button.isVisible(), c.buttonVisible) << c.name;
    }
    EXPECT_EQ(button.getButtonText(), "Validate/Refresh");
}

TEST_F(SoundDesignerWindowTest, PackChooserListsThePacksThenTheResultLists)
{
    WritePack();
    auto window = OpenWindow(mManager);
    ComboBoxSoundDesigner& box = window->GetToolbar()->mPackBox;
    box.Refresh();
    box.Refresh();
    // Two packs and two result lists; the second Refresh must not add them again.
    ASSERT_EQ(box.getNumItems(), 4) << "a second refresh replaces the list";
    EXPECT_EQ(box.getItemText(0), "Other Pack");
    EXPECT_EQ(box.getItemText(1), "Test Pack");
    // Ids are one above the index, since a JUCE combo box keeps 0 for no selection.
    EXPECT_EQ(box.getItemId(2), 3);
    EXPECT_EQ(box.getItemText(2), "Full Result List");
    EXPECT_EQ(box.getItemId(3), 4);
    EXPECT_EQ(box.getItemText(3), "From Selection");
}

TEST_F(SoundDesignerWindowTest, ChoosingAPackValidatesItOnlyOnTheValidationTab)
{
    auto window = OpenWithOtherPackChosen();
    SoundDesignerModeController& controller = *window->GetController();
    ComboBoxSoundDesigner& box = window->GetToolbar()->mPackBox;
    EXPECT_EQ(controller.GetSelectedPack(), "Other Pack");
    // The choice was delivered synchronously, so a validation would already have been started by
    // now.
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle) << "no validation off the first tab";

    window->GetTab()->currentTabChanged(0, "Validation");
    box.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(controller.GetSelectedPack(), "Test Pack");
    // Checked before any messages are pumped, so the info bar's timer has had no chance to report
    // the end.
    EXPECT_NE(controller.GetTaskState(), SoundDesignerModeController::Idle);
    ASSERT_TRUE(PumpUntil([&] { return controller.GetTaskState() == SoundDesignerModeController::Idle; }));
}

TEST_F(SoundDesignerWindowTest, ThePackDoesNotChangeUnderARunningTask)
{
    auto window = OpenWithOtherPackChosen();
    SoundDesignerModeController& controller = *window->GetController();
    ComboBoxSoundDesigner& box = window->GetToolbar()->mPackBox;

    HeldTask task;
    task.Start(controller);
    // The box has already moved to "Test Pack" when the handler runs, so a refusal has to set it
    // back as well as keep the controller's pack.
    box.setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(controller.GetSelectedPack(), "Other Pack");
    EXPECT_EQ(box.getText(), "Other Pack") << "the chooser goes back to the pack in use";
    EXPECT_EQ(controller.GetMessage(), Message("A task is running. Wait or cancel it", SoundDesignerModeController::Warning));
    task.Release();
    ASSERT_TRUE(PumpUntil([&] { return controller.GetTaskState() == SoundDesignerModeController::Idle; }));
}

TEST_F(SoundDesignerWindowTest, RefreshValidatesOnTheFirstTabOnly)
{
    WritePack();
    auto window = OpenWindow(mManager);
    SoundDesignerModeController& controller = *window->GetController();
    // Selects the pack directly on the controller, without the chooser and its handler.
    ASSERT_TRUE(controller.LoadPack("Test Pack"));
    ToolbarSoundDesigner& toolbar = *window->GetToolbar();

    window->GetTab()->currentTabChanged(1, "Utilities");
    // Calls the handler although the button is hidden on this tab, so the handler itself must hold
    // back.
    toolbar.buttonClicked(&toolbar.mRefreshButton);
    EXPECT_EQ(controller.GetTaskState(), SoundDesignerModeController::Idle);

    window->GetTab()->currentTabChanged(0, "Validation");
    toolbar.buttonClicked(&toolbar.mRefreshButton);
    EXPECT_NE(controller.GetTaskState(), SoundDesignerModeController::Idle);
    ASSERT_TRUE(PumpUntil([&] { return controller.GetTaskState() == SoundDesignerModeController::Idle; }));
}

TEST_F(SoundDesignerWindowTest, TheCloseButtonLeavesTheWindowToItsOpener)
{
    auto window = OpenWindow(mManager);
    int calls = 0;
    // No callback is set yet, so this press must pass without effect; the count of 1 belongs to
    // the second press.
    window->closeButtonPressed();
    window->onCloseButtonPressed = [&calls] { ++calls; };
    window->closeButtonPressed();
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundDesignerWindowTest, ClosingDuringATaskJoinsTheWorker)
{
    WritePack();
    auto window = OpenWindow(mManager);
    HeldTask task;
    // This task must give way to cancel. Its holder is released after the window is gone, so with
    // cancel ignored the join in the reset below would never return.
    task.Start(*window->GetController());
    window.reset();
    SUCCEED() << "the controller asked for cancel and joined";
}

} // namespace KeystrandTest
