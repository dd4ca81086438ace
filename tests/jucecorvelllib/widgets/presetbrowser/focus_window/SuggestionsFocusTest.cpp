// The search bar's suggestions in a real window on the virtual X server: the keyboard focus
// follows the selected suggestion and Up from the first category gives it back to the bar.
// Skipped without a display.

#include "tests/jucecorvelllib/widgets/presetbrowser/search/SearchTestSupport.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/focus_window/FocusWindow.h"

#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include <gtest/gtest.h>

#include <string>

namespace KeystrandTest
{
namespace
{

std::string gDisplayProblem;
const bool gDisplayReady = FocusWindowsReady(gDisplayProblem);

using Corvell::JuceCorvellLib::SearchResultDialog;
using Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser;

class SuggestionsFocusTest : public SearchBarWidgetTest
{
protected:
    void SetUp() override
    {
        if (!gDisplayReady)
            GTEST_SKIP() << "window tests skipped: " << gDisplayProblem;
        BrowserWidgetTest::SetUp();
        if (HasFatalFailure())
            return;
        BuildBrowserBar();
        if (HasFatalFailure())
            return;
        mRootView.setBounds(20, 20, 600, 500);
        if (!ShowFocusedWindow(mRootView))
            GTEST_SKIP() << "window tests skipped: no window peer";
    }
    void TearDown() override
    {
        if (mRootView.getPeer() != nullptr)
            mRootView.removeFromDesktop();
        RunMessagesFor(10);
        BrowserWidgetTest::TearDown();
    }
};

TEST_F(SuggestionsFocusTest, UpFromTheFirstCategoryGivesTheFocusBackToTheBar)
{
    mBar->SetText("a");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown());
    ASSERT_GE(mDialog->GetChips().size(), 2u);
    // The user types in the bar, then walks down into the suggestions.
    mBar->FocusAndSelectAll();
    RunMessagesFor(10);
    ASSERT_TRUE(mBar->GetEditor().hasKeyboardFocus(false)) << "the window gives its components the focus";

    mDialog->SelectNextCategory(); // the first chip, a type
    EXPECT_TRUE(mDialog->GetChips().front()->hasKeyboardFocus(false)) << "the focus follows the selection";
    mDialog->SelectNextCategory(); // the first bank
    EXPECT_EQ(mDialog->GetSelectedCategory(), 4);
    mDialog->SelectPreviousCategory();
    EXPECT_EQ(mDialog->GetSelectedCategory(), 1) << "the first chip of the types";
    EXPECT_EQ(mDialog->GetSelectedIndex(), 0);
    EXPECT_TRUE(mDialog->GetChips().front()->hasKeyboardFocus(false)) << "and back up";
    mDialog->SelectPreviousCategory();
    EXPECT_FALSE(mDialog->HasSelection());
    EXPECT_TRUE(mBar->GetEditor().hasKeyboardFocus(false));
}

} // namespace
} // namespace KeystrandTest
