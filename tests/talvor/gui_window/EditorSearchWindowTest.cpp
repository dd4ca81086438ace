// The browser's search bar in the product's editor in a window of its own, typed into as a user
// types: Escape closes the suggestions, an Escape without them puts the last validated text back
// and closes the browser, the suggestions staying closed; the arrows go on from the bar to the
// active filters, and each one they reach comes into view.

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/talvor/gui_window/EditorWindowTest.h"

#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/results/PresetsResultList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"
#include "wrapperlib/src/Preset/PresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace KeystrandTest
{
namespace
{

using Corvell::JuceCorvellLib::ActiveFiltersComponent;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::SearchResultDialog;
using Corvell::JuceCorvellLib::SmartSearchBarPresetBrowser;

class EditorSearchWindowTest : public UserPointerWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UserPointerWindowTest::SetUp());
        if (IsSkipped())
            return;
        ASSERT_TRUE(WaitForWindowArea());
    }

    void TearDown() override
    {
        RunOnMessageThread([this] { mRefreshes.reset(); });
        UserPointerWindowTest::TearDown();
    }

    /** A key pressed on the window, which the toolkit hands to the component with the focus. */
    void PressKey(const juce::KeyPress& key) const
    {
        RunOnMessageThread([&] {
            if (juce::ComponentPeer* peer = Root().getPeer())
                peer->handleKeyPress(key);
        });
        WaitForMessageThread();
    }

    void Type(const std::string& text) const
    {
        for (const char c : text)
            PressKey(juce::KeyPress(c, juce::ModifierKeys(), static_cast<juce::juce_wchar>(c)));
    }

    bool SuggestionsShown() const
    {
        return RunOnMessageThread([this] {
            auto* dialog = dynamic_cast<SearchResultDialog*>(Find("SearchResultDialog"));
            return dialog != nullptr && dialog->IsShown();
        });
    }

    /** The library button opens the browser, the bar's refreshes are recorded from then on, and
        a click goes into the bar. */
    void OpenTheBrowserAndClickTheBar()
    {
        ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
        ASSERT_TRUE(Eventually([this] { return Shown("searchbar"); }));
        ASSERT_TRUE(RunOnMessageThread([this] {
            auto* bar = dynamic_cast<SmartSearchBarPresetBrowser*>(Find("searchbar"));
            if (bar == nullptr)
                return false;
            // The bar's refresh, as it follows the text, tells the browser "SearchChanged".
            mRefreshes = std::make_unique<SignalRecorder>(*bar, std::vector<std::string> { "SearchChanged" });
            return true;
        }));
        ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("searchbar").getCentre()));
    }

    /** The refreshes the bar has run since the last call. */
    std::size_t TakeRefreshes() const
    {
        return RunOnMessageThread([this] { return mRefreshes->Take().size(); });
    }

    std::unique_ptr<SignalRecorder> mRefreshes;
};

TEST_F(EditorSearchWindowTest, ASecondEscapeLeavesTheSuggestionsClosed)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(OpenTheBrowserAndClickTheBar());
    ASSERT_NO_FATAL_FAILURE(Type("pa"));
    ASSERT_TRUE(Eventually([this] { return SuggestionsShown(); })) << "typing suggests filters";

    PressKey(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_FALSE(SuggestionsShown()) << "the first Escape closes them";
    TakeRefreshes();
    PressKey(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_FALSE(SuggestionsShown());
    // The restored text starts the bar's refresh: once it ran, the suggestions are still closed,
    // over the browser the second Escape closed.
    ASSERT_TRUE(Eventually([this] { return TakeRefreshes() != 0; })) << "the second Escape's refresh never ran";
    EXPECT_FALSE(SuggestionsShown()) << "the refresh reopened the suggestions";

    // Typing again asks for suggestions again.
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Shown("searchbar"); }));
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("searchbar").getCentre()));
    Type("pad");
    EXPECT_TRUE(Eventually([this] { return SuggestionsShown(); })) << "typing after Escape suggests again";
}

struct EscapeCase
{
    const char* mName;
    const char* mTyped;
    bool mSuggests; ///< the typed text has suggestions: the first Escape closes only them
    std::vector<std::string> mRows; ///< what the typed text finds
};

void PrintTo(const EscapeCase& test, std::ostream* out) { *out << test.mName; }

class EscapeInTheSearchTest : public EditorSearchWindowTest, public ::testing::WithParamInterface<EscapeCase>
{
};

TEST_P(EscapeInTheSearchTest, AnEscapeWithoutSuggestionsPutsTheValidatedTextBackAndClosesTheBrowser)
{
    const EscapeCase& test = GetParam();
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(OpenTheBrowserAndClickTheBar());
    ASSERT_NO_FATAL_FAILURE(Type(test.mTyped));
    // The typed text's refresh has run: its suggestions, if any, are open.
    ASSERT_TRUE(Eventually([this] { return TakeRefreshes() != 0; })) << "the typing's refresh never ran";
    ASSERT_EQ(SuggestionsShown(), test.mSuggests);

    if (test.mSuggests)
    {
        PressKey(juce::KeyPress(juce::KeyPress::escapeKey));
        EXPECT_FALSE(SuggestionsShown()) << "the first Escape closes the suggestions";
        EXPECT_TRUE(Shown("Preset Browser")) << "and only them";
    }
    PressKey(juce::KeyPress(juce::KeyPress::escapeKey));
    EXPECT_TRUE(Eventually([this] { return !Shown("Preset Browser"); })) << "the Escape leaves the browser open";
    const auto barText = [this] {
        return RunOnMessageThread([this] {
            auto* bar = dynamic_cast<SmartSearchBarPresetBrowser*>(Find("searchbar"));
            return bar != nullptr ? bar->GetEditor().getText().toStdString() : std::string("no bar");
        });
    };
    // The box validates what is typed as it is typed: that text is the one put back.
    EXPECT_EQ(barText(), test.mTyped) << "the last validated text is not back";
    ASSERT_TRUE(Eventually([this] { return TakeRefreshes() != 0; })) << "the restored text's refresh never ran";
    EXPECT_FALSE(SuggestionsShown()) << "suggestions over the closed browser";

    // Open again, the browser shows the search as it was left.
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Shown("searchbar"); }));
    EXPECT_EQ(barText(), test.mTyped);
    const auto rows = [this] {
        return RunOnMessageThread([this] {
            std::vector<std::string> names;
            if (auto* list = dynamic_cast<Corvell::JuceCorvellLib::PresetsResultList*>(Find("PRL Body")))
                for (const auto& row : list->GetRows())
                    names.push_back(row.mName);
            return names;
        });
    };
    EXPECT_TRUE(Eventually([&] { return rows() == test.mRows; })) << ::testing::PrintToString(rows());
}

INSTANTIATE_TEST_SUITE_P(Texts, EscapeInTheSearchTest,
                         ::testing::Values(EscapeCase { "WithSuggestions", "bell", true, { "Soft Bell" } },
                                           EscapeCase { "WithoutSuggestions", "zzz", false, {} }),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.mName); });

TEST_F(EditorSearchWindowTest, TheArrowsFromTheBarBringEachActiveFilterTheyReachIntoView)
{
    SCOPED_TRACE(Renderer());
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("Toolbar_Preset_Lib").getCentre()));
    ASSERT_TRUE(Eventually([this] { return Shown("searchbar"); }));
    // Every bank and type chosen: more chips than the strip's row holds, which ends at its end.
    const std::size_t chips = RunOnMessageThread([this] {
        auto& browser = *mController->GetOwnPresetManager()->FindPresetBrowserController();
        auto& lists = browser.GetFilterLists();
        lists.banks.SetSelectedNames(lists.banks.GetNames(), true);
        lists.types.SetSelectedNames(lists.types.GetNames(), true);
        browser.GetActiveFilters().Refresh();
        return lists.banks.GetNames().size() + lists.types.GetNames().size();
    });
    ASSERT_GE(chips, 6u);
    const auto entry = [this](std::size_t k) -> const EditableButton* {
        auto* strip = dynamic_cast<ActiveFiltersComponent*>(Find("Active Filters"));
        return strip != nullptr && k < strip->GetShownCount() ? strip->GetEntry(k) : nullptr;
    };
    const auto wholly = [this](const EditableButton& chip) {
        return ShownArea(chip, chip.getLocalBounds(), Root()) == Root().getLocalArea(&chip, chip.getLocalBounds());
    };
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] { return entry(0) != nullptr && entry(0)->isVisible() && !wholly(*entry(0)); });
    })) << "the row shows its end, without the first chip";

    // Right from the empty bar reaches the first chip, then each one after it, Clear the last.
    ASSERT_NO_FATAL_FAILURE(UserClick(ScreenAreaOf("searchbar").getCentre()));
    for (std::size_t k = 0; k <= chips; ++k)
    {
        PressKey(juce::KeyPress(juce::KeyPress::rightKey));
        const std::string problem = RunOnMessageThread([&]() -> std::string {
            const EditableButton* chip = entry(k);
            if (chip == nullptr || !chip->hasKeyboardFocus(true))
                return "not focused";
            return wholly(*chip) ? "" : chip->GetText() + " out of view";
        });
        EXPECT_EQ(problem, "") << "chip " << k;
    }
}

} // namespace
} // namespace KeystrandTest
