/*
 * Checks a preset search bar and its suggestion popup, built from XML tags and driven as a user
 * would drive them. The usual path is to build both, put a text in the bar and call
 * RefreshSuggestions, which fills the popup with chips for matching names. Applying a chip, or
 * pressing Return, then changes the filters or the loaded preset in the controller. The tests
 * share the fixture's mBar, mDialog, mController and mView, so a build has to come before they are
 * used. Calling RefreshSuggestions directly avoids waiting for the bar's delay; only the tests
 * about timing run the message loop.
 */
#include "tests/jucecorvelllib/widgets/presetbrowser/search/SearchTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RunMessages.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchFilterTypes.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBar.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::GetFilterTypeDisplayName;
using Corvell::JuceCorvellLib::GetSearchChipTitle;
using Corvell::JuceCorvellLib::SearchResultComponent;
using Corvell::JuceCorvellLib::SearchResultDialog;
using Corvell::JuceCorvellLib::SmartSearchBar;
using Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser;
using Strings = std::vector<std::string>;


// Adds a comparable text form of the popup's chips to the widget fixture, so one expectation
// covers both the category and the name of a chip.
class SearchBarTest : public SearchBarWidgetTest
{
protected:
    /** The chips as "category:name" in popup order. */
    Strings Chips() const
    {
        Strings lines;
        // The display name comes from the same function the widgets' texts are checked against
        // below. It throws for an unknown type, so a chip with a bad category fails the test here.
        for (const SearchResultComponent* chip : mDialog->GetChips())
            lines.push_back(GetFilterTypeDisplayName(static_cast<std::uint64_t>(chip->GetEntry().type)) + ":"
                            + chip->GetEntry().name);
        // Sorting makes expectations independent of the order in which the query lists its rows.
        // "Bank:" therefore comes before "Type:" in a result even where the type chip has the
        // lower index, so a position in this list must not be passed to GetChip or ApplyResult.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(SearchBarTest, TagsBuildAndReportTheirConfigurationErrors)
{
    // Each case pairs tags with the outcome expected of their build. 2147483648 is one more than a
    // signed 32-bit integer holds, and the error has to name the attribute. The last two cases fix
    // the order of the checks: a dialog with neither results nor zones complains about the
    // results, and one with its eight result areas gets as far as the missing zones.
    const BuildOutcome cases[] = {
        { R"(<smartsearchbar title="Plain" x="0" y="0" w="200" h="30" refresh-delay="250"/>)", "" },
        { R"(<smartsearchbar title="Plain" x="0" y="0" w="200" h="30" refresh-delay="2147483648"/>)",
          "refresh-delay" },
        { std::string(kSearchBarXml) + SearchDialogXml(), "" },
        { kSearchBarXml, "SearchResultDialog" },
        { std::string(kSearchBarXml) + R"(<smartcomponent title="SearchResultDialog" x="0" y="0" w="10" h="10"/>)",
          "wrong type" },
        { R"(<search-result-dialog title="SearchResultDialog" x="0" y="0" w="10" h="10"/>)",
          "SearchResultDialog not all mandatory Results component have been found." },
        { R"(<search-result-dialog title="D" x="0" y="0" w="10" h="10"><flex-horizontal title="Instrument Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Type Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Subtype Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Style Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Banks Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Tonebazaar Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Designer Filter Result" x="0" y="0" w="1" h="1"/><flex-horizontal title="Artist Filter Result" x="0" y="0" w="1" h="1"/></search-result-dialog>)",
          "SearchResultDialog not all mandatory Zones component have been found." },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });

    const auto plain = Build(R"(<smartsearchbar title="Plain" x="0" y="0" w="200" h="30" refresh-delay="250"/>)");
    ASSERT_FALSE(plain.Failed()) << plain.mError;
    auto* bar = Find<SmartSearchBar>("Plain");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetRefreshDelay(), 250);
    EXPECT_TRUE(bar->IsEditable());
    // The attribute must also be listed in the component's table, not just take effect.
    EXPECT_NE(bar->GetAttributesTable().FindEntry("refresh-delay"), nullptr);

    // The browser's widgets need the browser controller.
    EXPECT_NE(Build(kSearchBarXml, false).mError.find("The preset Browser Controller hasn't been created yet"),
              std::string::npos);
    EXPECT_NE(Build(SearchDialogXml(), false).mError.find("The preset Browser Controller hasn't been created yet"),
              std::string::npos);

    // The width is given as a sum to show that the attribute is evaluated: 120 + 30 gives 150.
    const auto dialog = Build(SearchDialogXml(300, R"(search-result-width="120 + 30")"));
    ASSERT_FALSE(dialog.Failed()) << dialog.mError;
    auto* popup = Find<SearchResultDialog>("SearchResultDialog");
    EXPECT_EQ(popup->GetResultWidth(), 150);
    EXPECT_EQ(popup->GetItemActiveTextColour(), juce::Colour(0xFFFFAA00u));
    // 9 is not a filter category. The lookup throws instead of returning some default name.
    EXPECT_THROW(GetFilterTypeDisplayName(9), std::runtime_error);
}

// Both attributes are expressions: 0/0 is NaN, and the largest values leave no room to add or scale.
TEST_F(SearchBarTest, UndefinedAndLargestDelaysAndWidthsSaturate)
{
    // One delay as written in the tag, the value the bar reports for it, and the interval in
    // milliseconds of the validation timer that Return starts.
    struct Case
    {
        const char* delay;
        std::int32_t read;
        int validation;
    };
    // The validation waits 5 ms longer than the refresh: a delay of 0 gives 5. With 2147483647 the
    // sum would overflow an int, so the interval has to stay at 2147483647.
    const Case cases[] = {
        { "0/0", 0, 5 },
        { "2147483647", 2147483647, 2147483647 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delay);
        const auto built = Build(std::string(R"(<smartsearchbar title="Plain" x="0" y="0" w="200" h="30" refresh-delay=")")
                                 + c.delay + R"("/>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto* bar = Find<SmartSearchBar>("Plain");
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetRefreshDelay(), c.read);
        // The handler is called directly, so the timer is started but cannot fire before its
        // interval is read, as no messages are run in between.
        bar->textEditorReturnKeyPressed(bar->GetEditor());
        EXPECT_EQ(bar->getTimerInterval(SmartSearchBar::kValidationTimer), c.validation)
            << "the validation still waits for the refresh";
        // Leaves no validation pending when the next case builds its bar.
        bar->stopTimer(SmartSearchBar::kValidationTimer);
    }

    // An undefined width is read as 0, and the build still succeeds.
    const auto undefined = Build(SearchDialogXml(300, R"(search-result-width="0/0")"));
    ASSERT_FALSE(undefined.Failed()) << undefined.mError;
    EXPECT_EQ(Find<SearchResultDialog>("SearchResultDialog")->GetResultWidth(), 0);

    // The bar looks for a dialog titled "SearchResultDialog", so both are built from one text.
    // This test needs its own result width and therefore sets mBar and mDialog itself, then gives
    // the controller its browser view.
    const auto built = Build(std::string(kSearchBarXml) + SearchDialogXml(300, R"(search-result-width="2147483647")"));
    ASSERT_FALSE(built.Failed()) << built.mError;
    mBar = Find<SmartSearchBarPresetBrowser>("Search");
    mDialog = Find<SearchResultDialog>("SearchResultDialog");
    ASSERT_NE(mBar, nullptr);
    ASSERT_NE(mDialog, nullptr);
    mController->setBrowserComponent(&mView);
    mBar->SetText("pa");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown());
    // An overflowing width sum would come out negative or small. Being wider than the bar rules
    // that out, and the next check keeps the result within the layout limit.
    EXPECT_GT(mDialog->getWidth(), mBar->getWidth()) << "the widest popup, not a wrapped one";
    EXPECT_LE(mDialog->getWidth(), Corvell::JuceCorvellLib::Utils::kMaxLayoutPixels);
}

// The bar tells its listeners at once whether it is empty, but holds the search text back until
// typing pauses. The waits below bracket that pause and have to be adjusted if the fixture's delay
// changes.
TEST_F(SearchBarTest, OneChangeIsToldAfterThePauseFollowingTheLastKey)
{
    BuildBrowserBar();
    SignalRecorder signals(*mBar, { "SearchChanged", "SearchChangedString", "IsEmpty" });
    for (const char* key : { "p", "i", "a" })
    {
        // Goes through the editor's input handling like typed text, one change per key. The 30 ms
        // between keys are shorter than the pause, so each key must restart the wait.
        mBar->GetEditor().insertTextAtCaret(key);
        RunMessagesFor(30);
    }
    // Nothing but the emptiness of each change before the pause has passed.
    EXPECT_EQ(signals.Take(), (Strings { "IsEmpty(0)", "IsEmpty(0)", "IsEmpty(0)" }));
    // About 280 ms after the last key (30 + 250) the search is still untold; 400 ms later it must
    // have been. The whole "pia" arrives in one pair of signals, with none for "p" or "pi".
    RunMessagesFor(250);
    EXPECT_TRUE(signals.Take().empty());
    RunMessagesFor(400);
    EXPECT_EQ(signals.Take(), (Strings { "SearchChanged()", "SearchChangedString(pia)" }));
    RunMessagesFor(500);
    EXPECT_TRUE(signals.Take().empty()) << "told once";
}

TEST_F(SearchBarTest, TheEditorRefusesWhatASearchCannotHold)
{
    BuildBrowserBar();
    juce::TextEditor& editor = mBar->GetEditor();
    editor.insertTextAtCaret("50% off/on");
    // The "%" and the "/" are dropped one by one while the rest of the inserted text is kept.
    EXPECT_EQ(editor.getText().toStdString(), "50 offon");
    // Emptied first, so that the limit of 32 characters is measured on the 40 inserted ones alone.
    editor.setText("");
    editor.insertTextAtCaret(std::string(40, 'a'));
    EXPECT_EQ(editor.getText().length(), 32);
}

TEST_F(SearchBarTest, SuggestionsComeFromTheDatabaseAndOnlyThoseThatFitAreShown)
{
    BuildBrowserBar();
    mBar->SetText("pa");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown());
    EXPECT_EQ(Chips(), (Strings { "Bank:Pads & Co", "Type:Pad" }));
    // One zone for the type and one for the bank. Zones are numbered by category: 1 is the type
    // zone and has a match, 3 has none and stays hidden.
    EXPECT_EQ(mDialog->GetShownZoneCount(), 2);
    EXPECT_TRUE(mDialog->GetZone(1)->isVisible());
    EXPECT_FALSE(mDialog->GetZone(3)->isVisible());
    // Two shown zones of 50 pixels each; hidden zones take no height.
    EXPECT_EQ(mDialog->getHeight(), 100);
    EXPECT_EQ(mDialog->getY(), 30) << "under the bar";
    const SearchResultComponent* chip = mDialog->GetChips().front();
    EXPECT_EQ(chip->GetIndex(), 0);
    // 16 pixels per character plus 30: "Pad" gets 3 * 16 + 30 = 78. The width tests further down
    // rely on the same formula.
    EXPECT_EQ(chip->getWidth(), 16 * static_cast<int>(chip->GetEntry().name.size()) + 30);

    // No match: no chip and no popup.
    mBar->SetText("zzz");
    mBar->RefreshSuggestions();
    EXPECT_FALSE(mDialog->IsShown());
    EXPECT_TRUE(mDialog->GetChips().empty());
    // A typed "_" is a wildcard (the bar takes no "%"): every name holds one character.
    mBar->SetText("_");
    mBar->RefreshSuggestions();
    EXPECT_TRUE(mDialog->IsShown());
    EXPECT_GT(mDialog->GetChips().size(), 2u);
    // Clearing the text closes the popup; an empty search does not suggest every name.
    mBar->SetText("");
    mBar->RefreshSuggestions();
    EXPECT_FALSE(mDialog->IsShown());
}

// Checks the popup as it is drawn and hit, not just its lists. Each chip of each text gets a run
// of its own, three in all, because a click changes the filters and closes the popup.
TEST_F(SearchBarTest, TheShownZonesFollowEachOtherSoEveryChipCanBeReadAndClicked)
{
    const struct
    {
        const char* text;
        Strings chips;
    } cases[] = {
        { "pia", { "Type:Piano" } },
        { "pad", { "Bank:Pads & Co", "Type:Pad" } },
    };
    for (const auto& c : cases)
        for (std::size_t clicked = 0; clicked < c.chips.size(); ++clicked)
        {
            SCOPED_TRACE(std::string(c.text) + ", chip " + std::to_string(clicked));
            BuildBrowserBar();
            // The root needs a size that holds the popup, and it must be visible, since
            // getComponentAt finds nothing in a hidden component.
            mRootView.setBounds(0, 0, 600, 500);
            mRootView.setVisible(true);
            mBar->SetText(c.text);
            mBar->RefreshSuggestions();
            ASSERT_TRUE(mDialog->IsShown());
            ASSERT_EQ(Chips(), c.chips);
            EXPECT_EQ(mDialog->getHeight(), 50 * static_cast<int>(c.chips.size())) << "as tall as the shown zones";

            // At scale 1.0 a pixel of the picture is a point of the root view, so areas converted
            // to root coordinates can index it directly.
            const juce::Image picture = mRootView.createComponentSnapshot(mRootView.getLocalBounds(), true, 1.0f);
            const juce::Rectangle<int> popup = mRootView.getLocalArea(mDialog, mDialog->getLocalBounds());
            for (const SearchResultComponent* chip : mDialog->GetChips())
            {
                const juce::Rectangle<int> area = mRootView.getLocalArea(chip, chip->getLocalBounds());
                // The flex layout may let a chip's edge pass its area by a pixel; its text stays inside.
                EXPECT_TRUE(popup.contains(area.reduced(2))) << chip->GetEntry().name << " at " << area.toString()
                                                             << ", the popup at " << popup.toString();
                // Counts bright pixels as a sign of drawn text. The inactive text colour 0xAAAAAA
                // has a brightness of 170 / 255, about 0.67, and so passes the 0.5 threshold.
                int text = 0;
                for (int y = area.getY(); y < area.getBottom(); ++y)
                    for (int x = area.getX(); x < area.getRight(); ++x)
                        text += picture.getPixelAt(x, y).getBrightness() > 0.5f ? 1 : 0;
                EXPECT_GT(text, 20) << chip->GetEntry().name << ": its text is drawn";
            }

            // The click lands on what the user sees there.
            const Corvell::JuceCorvellLib::FilterEntry entry = mDialog->GetChips()[clicked]->GetEntry();
            // The entry above is a copy, so it can still be compared after later refreshes have
            // refilled the chips. The index "clicked" counts the popup's own chips, not the sorted
            // list of names.
            const juce::Point<int> centre =
                mRootView.getLocalArea(mDialog->GetChips()[clicked], mDialog->GetChips()[clicked]->getLocalBounds())
                    .getCentre();
            // Finds the deepest component at that point, which may be a child of the chip. If
            // another zone covered the chip, the click would go there and the filter check below
            // would fail.
            juce::Component* hit = mRootView.getComponentAt(centre);
            ASSERT_NE(hit, nullptr);
            // mouseDown expects coordinates relative to the component that receives it, not to the
            // root.
            const juce::Point<int> local = hit->getLocalPoint(&mRootView, centre);
            hit->mouseDown(MouseAt(*hit, static_cast<float>(local.x), static_cast<float>(local.y)));
            // Searched again after the filter is taken off, so this has to refer to the
            // controller's live list and not to a snapshot of it.
            const auto& active = mController->GetActiveFilters().GetEntries();
            EXPECT_NE(std::find(active.begin(), active.end(), entry), active.end()) << entry.name << " is a filter now";
            // Take it off again for the next case.
            if (std::find(active.begin(), active.end(), entry) != active.end())
            {
                // Applying an active filter's chip removes the filter. Applying also clears the
                // bar, so the text is set and the popup filled again to find the chip's current
                // index.
                mBar->SetText(c.text);
                mBar->RefreshSuggestions();
                for (const SearchResultComponent* chip : mDialog->GetChips())
                    if (chip->GetEntry() == entry)
                        mBar->ApplyResult(chip->GetIndex());
            }
            EXPECT_EQ(std::find(active.begin(), active.end(), entry), active.end());
        }
}

TEST_F(SearchBarTest, OnlyTheChipsAfterTheFirstOfACategoryHaveToFitItsArea)
{
    // 50 wide: "Piano" (110) is the only type matching "pia"; as the first chip it is shown.
    BuildBrowserBar(50);
    mBar->SetText("pia");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown()) << "a lone long name is still suggested";
    EXPECT_EQ(Chips(), (Strings { "Type:Piano" }));
    EXPECT_TRUE(mDialog->GetZone(1)->isVisible());

    // 100 wide: a second type chip, "Pad" (78) or "Piano" (110), ends past the area whichever
    // the query lists first; it is neither shown nor counted.
    BuildBrowserBar(100);
    mBar->SetText("a");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown());
    const Strings chips = Chips();
    // "a" matches two banks and two types, but the two type chips together need 78 + 110 = 188
    // pixels, more than the 100 there are. One is left out, which makes three.
    ASSERT_EQ(chips.size(), 3u);
    EXPECT_EQ(chips[0], "Bank:Grand");
    EXPECT_EQ(chips[1], "Bank:Pads & Co");
    EXPECT_TRUE(chips[2] == "Type:Pad" || chips[2] == "Type:Piano") << chips[2];
    EXPECT_EQ(mDialog->GetResultArea(1)->GetOwnedChildCount(), 1u);
    // The indices must run without a gap for the chip left out, because ApplyResult and the
    // selection address chips by them.
    for (std::size_t i = 0; i < mDialog->GetChips().size(); ++i)
        EXPECT_EQ(mDialog->GetChips()[i]->GetIndex(), static_cast<int>(i));

    // Down walks the categories over the chips that are there.
    mDialog->SelectNextCategory();
    EXPECT_EQ(mDialog->GetSelectedIndex(), 0);
    EXPECT_EQ(mDialog->GetSelectedCategory(), 1);
    mDialog->SelectNextCategory();
    EXPECT_EQ(mDialog->GetSelectedIndex(), 1);
    EXPECT_EQ(mDialog->GetSelectedCategory(), 4);
    mDialog->SelectNextResult();
    EXPECT_EQ(mDialog->GetSelectedIndex(), 2);
    mDialog->SelectNextResult();
    EXPECT_EQ(mDialog->GetSelectedIndex(), 2) << "stays on the last chip";
}

TEST_F(SearchBarTest, ApplyingAChipTogglesItsFilterClearsTheTextAndSelectsTheFirstRow)
{
    BuildBrowserBar();
    SignalRecorder signals(*mBar, { "FilterValidated", "FilterValidatedVoid", "SearchChangedString", "IsEmpty" });
    mBar->SetText("pad");
    mBar->RefreshSuggestions();
    ASSERT_EQ(Chips(), (Strings { "Bank:Pads & Co", "Type:Pad" }));
    // Looks the chip up by name, since the sorted list does not give its index. The loop has no
    // end condition of its own and relies on the assertion above that "Pad" is there.
    std::int64_t typeChip = 0;
    while (mDialog->GetChip(typeChip)->GetEntry().name != "Pad")
        ++typeChip;
    // Drops the signals and row selections caused by the setup, so that the checks below see only
    // what applying does.
    signals.Take();
    mView.selections.clear();

    // With two chips the valid indices are 0 and 1. Indices outside are refused, and the signal
    // list below shows that they send nothing.
    EXPECT_FALSE(mBar->ApplyResult(-1));
    EXPECT_FALSE(mBar->ApplyResult(7));
    EXPECT_TRUE(mBar->ApplyResult(typeChip));
    EXPECT_EQ(mController->GetFilterLists().types.GetSelectedNames(), Strings { "Pad" });
    EXPECT_EQ(mBar->GetText(), "");
    EXPECT_FALSE(mDialog->IsShown());
    // FilterValidated goes on and off again like a button press. No messages are run here, so the
    // signals come from within ApplyResult, and the cleared text is told without the usual pause.
    EXPECT_EQ(signals.Take(), (Strings { "FilterValidated(1)", "FilterValidated(0)", "FilterValidatedVoid()",
                                          "IsEmpty(1)", "IsEmpty(1)", "SearchChangedString()" }));
    EXPECT_EQ(mView.selections.back(), 0);

    // An active filter shows in the active colour; applying it again takes it off.
    mBar->SetText("pad");
    mBar->RefreshSuggestions();
    // Guards against a loop that never meets the "Pad" chip and so checks nothing.
    bool sawActive = false;
    for (const SearchResultComponent* chip : mDialog->GetChips())
        if (chip->GetEntry().name == "Pad")
        {
            sawActive = true;
            EXPECT_EQ(chip->GetTextPart().GetColour(), juce::Colour(0xFFFFAA00u));
            // Applying closes the popup whose chips this loop is walking, so the loop is left
            // right afterwards.
            EXPECT_TRUE(mBar->ApplyResult(chip->GetIndex()));
            break;
        }
        else
            EXPECT_EQ(chip->GetTextPart().GetColour(), juce::Colour(0xFFAAAAAAu));
    EXPECT_TRUE(sawActive);
    EXPECT_TRUE(mController->GetFilterLists().types.GetSelectedNames().empty());
}

TEST_F(SearchBarTest, ReturnWithoutSelectionLoadsTheFirstPresetOfTheList)
{
    BuildBrowserBar();
    SignalRecorder signals(*mBar, { "FilterValidated", "FilterValidatedVoid" });
    mBar->SetText("concert");
    // Updates the list directly, so that it already reflects "concert" when Return is pressed.
    mController->UpdatePresetList(true, false);
    // Counted beforehand, because the setup may have sent requests too; Return must add exactly
    // one.
    const std::size_t before = mManager.requests.size();
    mBar->textEditorReturnKeyPressed(mBar->GetEditor());
    RunMessagesFor(200);
    EXPECT_TRUE(signals.Take().empty()) << "the validation waits the delay and 5 ms";
    // 200 ms are too short for the validation and 700 ms in total are enough, so the fixture's
    // delay plus 5 ms has to lie between them.
    RunMessagesFor(500);
    EXPECT_EQ(signals.Take(), (Strings { "FilterValidated(1)", "FilterValidated(0)", "FilterValidatedVoid()" }));
    EXPECT_EQ(mManager.requests.size(), before + 1);
    EXPECT_EQ(mView.selections.back(), 0);
}

TEST_F(SearchBarTest, KeysOfTheBar)
{
    BuildBrowserBar();
    SignalRecorder signals(*mBar, { "DeleteKeyPressed", "IsEmpty" });
    // Must be on before the keys are pressed, or the text for the Right key would not be recorded.
    SetAccessibilityAnnouncementsEnabled(true);

    // Without an editor focus: the delete keys are told; Left and Right find no active filter.
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey)));
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::rightKey)));
    // The Right key sends no signal; it only has the missing filter announced.
    EXPECT_EQ(signals.Take(), (Strings { "DeleteKeyPressed()", "DeleteKeyPressed()" }));
    EXPECT_EQ(mAnnouncer.texts, Strings { "No active filter" });
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::upKey)));

    // Escape with the popup shown only closes it.
    mBar->SetText("pa");
    mBar->RefreshSuggestions();
    ASSERT_TRUE(mDialog->IsShown());
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey)));
    EXPECT_FALSE(mDialog->IsShown());
    // The text stays after Escape, so the refresh below can open the popup again without setting
    // it anew.
    EXPECT_EQ(mBar->GetText(), "pa");

    // Down with the popup shown selects the first chip, also from a chip's keys.
    mBar->RefreshSuggestions();
    EXPECT_TRUE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_TRUE(mDialog->HasSelection());
    EXPECT_EQ(mDialog->GetSelectedIndex(), 0);

    // The "ClearSearchBar" slot.
    signals.Take();
    // Fetches the slot by its name and calls it as a connected signal would, which also checks its
    // signature.
    GetSlotOf<void()>(*mBar, "ClearSearchBar")();
    EXPECT_EQ(mBar->GetText(), "");
    EXPECT_EQ(signals.Take().back(), "IsEmpty(1)");

    // Without the browser view the keys are not handled, and that is logged.
    mController->resetBrowserComponent();
    LogCapture log({ "gui error" });
    EXPECT_FALSE(mBar->keyPressed(juce::KeyPress(juce::KeyPress::downKey)));
    EXPECT_EQ(log.Count("Missing components in SmartSearchBarPresetBrowser::keyPressed."), 1u);
}

// Compares whole sentences, as a screen reader speaks them. The editor's title has one wording for
// an empty bar and another that names the current text.
TEST_F(SearchBarTest, SpokenTexts)
{
    BuildBrowserBar();
    EXPECT_EQ(mBar->GetActiveFiltersText(), "Currently no active filters.");
    mBar->SetText("");
    // Called explicitly, so the title is current without waiting for any event.
    mBar->UpdateAccessibleTitle();
    EXPECT_EQ(mBar->GetEditor().getTitle().toStdString(),
              "Search editor, Currently no active filters. Type in to search presets then press Enter to apply filter, "
              "use arrow keys to select filters or tab to exit the editor. ");
    mBar->SetText("pad");
    mBar->UpdateAccessibleTitle();
    EXPECT_EQ(mBar->GetEditor().getTitle().toStdString(),
              "Search editor, Currently no active filters. Press Enter to filter by current name : pad, type in to "
              "change it, use arrow keys to select filters or tab to exit the editor. ");
    EXPECT_EQ(GetSearchChipTitle(1, "Pad"), "Filter by type : Pad. Press Enter to add this filter");
    EXPECT_EQ(GetSearchChipTitle(2, "Soft"), "Filter by sub-type : Soft. Press Enter to add this filter");
    // Category 5 is worded as a place to search in, unlike the "Filter by" of the types and
    // sub-types.
    EXPECT_EQ(GetSearchChipTitle(5, "Night"), "Search in vozod aveve : Night. Press Enter to add this filter");

    mBar->RefreshSuggestions();
    ASSERT_FALSE(mDialog->GetChips().empty());
    const SearchResultComponent* chip = mDialog->GetChips().front();
    EXPECT_EQ(chip->getName().toStdString(),
              GetFilterTypeDisplayName(static_cast<std::uint64_t>(chip->GetEntry().type)) + " "
                  + chip->GetEntry().name + " Filter Result");
    // The popup hands out const chips, but creating a handler is a non-const call. The test owns
    // the handler it gets and asks it for the role directly, so no window is needed.
    auto handler = const_cast<SearchResultComponent*>(chip)->createAccessibilityHandler();
    EXPECT_EQ(handler->getRole(), juce::AccessibilityRole::button);
}

} // namespace
} // namespace KeystrandTest
