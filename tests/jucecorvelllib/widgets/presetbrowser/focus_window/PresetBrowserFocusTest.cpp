// The preset browser's keyboard focus in a real window on the virtual X server: Tab and the
// arrows in the filter lists and the active-filter strip, and a click in a filter list that
// hands the focus to the results. Keys reach the focused component through the window's peer,
// as the user's do. Skipped without a display.

#include "tests/jucecorvelllib/widgets/presetbrowser/PresetBrowserTestSupport.h"
#include "tests/jucecorvelllib/widgets/presetbrowser/focus_window/FocusWindow.h"

#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SmartFilledComponent.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <string>

namespace KeystrandTest
{
namespace
{

// Has to stay above gDisplayReady: globals in one source file are initialised from top to bottom,
// and the call below writes its reason into this string.
std::string gDisplayProblem;
// Initialising a global with the call makes it run before main, and so ahead of every fixture.
const bool gDisplayReady = FocusWindowsReady(gDisplayProblem);

using Corvell::JuceCorvellLib::ActiveFiltersComponent;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::SimpleFilledComponent;
using Corvell::JuceCorvellLib::SmartFilledComponent;
using Corvell::JuceCorvellLib::TextBox;

//==============================================================================
// The browser panel: its filter list, the strip and the search bar.

class PresetBrowserFocusTest : public PresetBrowserPanelTest
{
protected:
    // The order matters: the view is built, then shown as a window, and only then searched for the
    // widgets the tests use. A skip or a failed assertion returns from here at once, and the test
    // body does not run.
    void SetUp() override
    {
        if (!gDisplayReady)
            GTEST_SKIP() << "window tests skipped: " << gDisplayProblem;
        // The panel with a controller-bound types list, a plain list and the active-filter strip.
        std::string xml = PanelXml(kAll);
        // Must match the panel's XML character for character. If that text changes, the search
        // finds nothing and the assertion below stops the test before the replacement.
        const std::string types = R"(<simplefilledcomponent title="List Types Filter" item-h="20" x="0" y="0" w="100" h="40"/>)";
        const auto at = xml.find(types);
        ASSERT_NE(at, std::string::npos);
        // The types list keeps its title while its class changes, and the controller check further
        // down confirms that it is still bound. The three widgets sit on separate rows at y 270,
        // 240 and 20, each 20 high, so the lowest ends at 290, inside the root's 300.
        xml.replace(at, types.size(),
                    R"(<smartfilledcomponent title="List Types Filter" item-h="20" x="0" y="270" w="300" h="20" )"
                    R"(elem-by-row="3"/>)"
                    R"(<simplefilledcomponent title="Styles" item-h="20" x="0" y="240" w="300" h="20" )"
                    R"(elem-by-row="3"/>)"
                    R"(<activefilterscomponent title="Active Filters" item-h="20" x="0" y="20" w="300" h="20" )"
                    R"(elem-by-row="4"/>)");
        ASSERT_EQ(BuildXml(xml), "");
        mRoot.setBounds(20, 20, 400, 300);
        if (!ShowFocusedWindow(mRoot))
            GTEST_SKIP() << "window tests skipped: no window peer";
        mTypes = Find<SmartFilledComponent>("List Types Filter");
        mStyles = Find<SimpleFilledComponent>("Styles");
        mStrip = Find<ActiveFiltersComponent>("Active Filters");
        mSearchBar = Find<TextBox>("searchbar");
        ASSERT_NE(mTypes, nullptr);
        ASSERT_NE(mStyles, nullptr);
        ASSERT_NE(mStrip, nullptr);
        ASSERT_NE(mSearchBar, nullptr);
        ASSERT_EQ(mTypes->GetController(), &Controller().GetFilterLists().types);
        // The strip must show the controller's own active filters, because the tests change
        // filters on the controller and then count the chips here.
        ASSERT_EQ(mStrip->GetActiveFilterList(), &Controller().GetActiveFilters());
    }
    void TearDown() override
    {
        // This runs after a skipped SetUp too, when the root may never have become a window, hence
        // the check for a peer.
        if (mRoot.getPeer() != nullptr)
            mRoot.removeFromDesktop();
        RunMessagesFor(10);
    }

    /** Applies both designer filters, so that the strip shows two chips. */
    void ApplyTwoFilters()
    {
        // Selecting names on the filter is followed by an explicit refresh, after which the strip
        // is expected to hold one chip per name.
        Controller().GetFilterLists().designers.SetSelectedNames({ "Designer A", "Designer B" }, false);
        Controller().RefreshActiveFilters();
        ASSERT_EQ(mStrip->GetShownCount(), 2u);
    }

    // Passing true also counts a focused child, so the focus may sit in the editor inside the text
    // box.
    bool SearchBarHasFocus() const { return mSearchBar->hasKeyboardFocus(true); }

    SmartFilledComponent* mTypes = nullptr;
    SimpleFilledComponent* mStyles = nullptr;
    ActiveFiltersComponent* mStrip = nullptr;
    TextBox* mSearchBar = nullptr;
};

TEST_F(PresetBrowserFocusTest, TheArrowsWalkTheFilterListAndStopAtItsEnds)
{
    mStyles->SetEntries({ "Bright", "Dark", "Warm" }, 0, true);
    ASSERT_EQ(mStyles->GetShownCount(), 3u);
    // With three entries this is 2, so the loop below presses Down twice: from entry 0 to 1, then
    // to 2.
    const std::size_t last = mStyles->GetShownCount() - 1;
    mStyles->FocusList();
    RunMessagesFor(10);
    // Passing false accepts only the list itself as focused, not one of its entries. This is the
    // starting state that makes Right go to the first entry.
    ASSERT_TRUE(mStyles->hasKeyboardFocus(false)) << "the window gives its components the focus";

    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::rightKey));
    EXPECT_TRUE(mStyles->GetEntry(0)->hasKeyboardFocus(true)) << "Right on the list: its first entry";
    for (std::size_t i = 0; i < last; ++i)
        EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::downKey));
    EXPECT_TRUE(mStyles->GetEntry(last)->hasKeyboardFocus(true));
    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::rightKey));
    EXPECT_TRUE(mStyles->GetEntry(last)->hasKeyboardFocus(true)) << "Right on the last entry keeps it there";
    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::homeKey));
    EXPECT_TRUE(mStyles->GetEntry(0)->hasKeyboardFocus(true));

    // Tab from an entry gives the focus back to the list itself.
    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::tabKey));
    EXPECT_TRUE(mStyles->hasKeyboardFocus(false));
    // The list still remembers entry 0 after Tab, although the entry no longer has the focus.
    EXPECT_EQ(mStyles->GetFocusedEntry(), 0);
    // The remembered entry does not count here: with the focus on the list itself, Left goes to
    // the last entry, index 2.
    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::leftKey));
    EXPECT_TRUE(mStyles->GetEntry(last)->hasKeyboardFocus(true)) << "Left on the list: its last entry";
}

// Each case starts on a chip and must end in the search bar. The arrows leave the bar's text
// selected, while Tab leaves nothing selected.
TEST_F(PresetBrowserFocusTest, TabAndTheArrowsPastTheStripsEndsGoToTheSearchBar)
{
    ApplyTwoFilters();
    struct Case
    {
        const char* what;
        bool lastChip;
        int key;
        bool selectsText;
    };
    const Case cases[] = {
        { "Left on the first chip", false, juce::KeyPress::leftKey, true },
        { "Right on the last chip", true, juce::KeyPress::rightKey, true },
        { "Tab on a chip", false, juce::KeyPress::tabKey, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Putting the same text in before each case gives the selection check a known word to
        // compare with.
        mSearchBar->SetText("grand");
        ASSERT_TRUE(mStrip->FocusEntry(c.lastChip));
        RunMessagesFor(10);
        // Confirms the starting chip before the key is sent: with two chips the last one is index
        // 1. Otherwise a wrong start could pass for a wrong key response.
        ASSERT_TRUE(mStrip->GetEntry(c.lastChip ? 1 : 0)->hasKeyboardFocus(true));
        EXPECT_TRUE(KeyToWindow(mRoot, c.key));
        EXPECT_TRUE(SearchBarHasFocus());
        EXPECT_EQ(mSearchBar->GetEditor().getHighlightedText(), c.selectsText ? "grand" : "");
    }

    // Inside the strip the arrows move between the chips, on past the second one and back.
    Controller().GetFilterLists().banks.SetSelectedNames({ "Grand", "Mine", "Shared" }, false);
    Controller().RefreshActiveFilters();
    // The two designers chosen earlier stay selected, so three banks bring the strip to five
    // chips.
    ASSERT_EQ(mStrip->GetShownCount(), 5u);
    ASSERT_TRUE(mStrip->FocusEntry(false));
    RunMessagesFor(10);
    // Starting on chip 0, four presses of Right reach chips 1 to 4. A fifth would go past the end
    // and into the search bar, as the cases above show.
    for (std::size_t k = 1; k < 5; ++k)
    {
        EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::rightKey));
        EXPECT_TRUE(mStrip->GetEntry(k)->hasKeyboardFocus(true)) << "Right to chip " << k;
    }
    EXPECT_TRUE(KeyToWindow(mRoot, juce::KeyPress::leftKey));
    EXPECT_TRUE(mStrip->GetEntry(3)->hasKeyboardFocus(true)) << "Left back to chip 3";
    EXPECT_FALSE(SearchBarHasFocus());
}

// Checks both effects of one click: the entry's type becomes selected, and the keyboard focus
// leaves the filter list for the results.
TEST_F(PresetBrowserFocusTest, AClickInAListThatSendsTheFocusToTheResultsFocusesTheResultList)
{
    ASSERT_NE(Panel().GetResultList(), nullptr);
    ASSERT_GE(mTypes->GetShownCount(), 1u);
    mTypes->SetFocusToResults(true);
    // The focus is first placed on the filter list, so that finding it on the results afterwards
    // proves that the click moved it.
    mTypes->FocusList();
    RunMessagesFor(10);
    ASSERT_TRUE(mTypes->hasKeyboardFocus(false));

    // A left click, as the entries take it on the press.
    EditableButton& entry = *mTypes->GetEntry(0);
    // The helper's event supplies a valid source, position and times. A second event is built from
    // it because the press must also carry the left button, with one click and no drag.
    const juce::MouseEvent plain = MouseAt(entry, 2.0f, 2.0f);
    const juce::MouseEvent press(plain.source, plain.position,
                                 juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier), plain.pressure,
                                 plain.orientation, plain.rotation, plain.tiltX, plain.tiltY, &entry, &entry,
                                 plain.eventTime, plain.mouseDownPosition, plain.mouseDownTime, 1, false);
    // The click is passed straight to the entry and not through the window's peer, unlike the keys
    // in the other tests. Press and release are both sent, to complete the click.
    entry.mouseDown(press);
    entry.mouseUp(press);
    RunMessagesFor(10);
    // One selected name shows that the click reached the filter through the bound list, and not
    // merely the entry's own state.
    EXPECT_EQ(Controller().GetFilterLists().types.GetSelectedNames().size(), 1u);
    EXPECT_TRUE(Panel().GetResultList()->hasKeyboardFocus(true));
}

} // namespace
} // namespace KeystrandTest
