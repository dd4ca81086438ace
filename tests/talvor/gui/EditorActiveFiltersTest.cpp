// The browser's active filters in the product's editor: a filter a search chip applies shows in
// the strip beside the search, and a click on it there takes it off again.

#include "tests/talvor/gui/BrowserEditorTest.h"

#include "jucecorvelllib/src/widgets/buttons/EditableButton.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/ActiveFiltersComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultDialog.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::ActiveFiltersComponent;
using Corvell::JuceCorvellLib::EditableButton;
using Corvell::JuceCorvellLib::SearchResultDialog;

class EditorActiveFiltersTest : public BrowserEditorTest
{
protected:
    /** The strip's entries a user sees, inside the browser. */
    std::vector<std::string> ShownFilters()
    {
        return RunOnMessageThread([&] {
            std::vector<std::string> shown;
            auto* strip = Find<ActiveFiltersComponent>("Active Filters");
            juce::Component* browser = Find("Preset Browser");
            for (std::size_t k = 0; strip != nullptr && k < strip->GetEntryCount(); ++k)
                if (const EditableButton* entry = strip->GetEntry(k); entry != nullptr && entry->isVisible() && strip->isVisible()
                    && browser->getLocalBounds().contains(browser->getLocalArea(entry, entry->getLocalBounds())))
                    shown.push_back(entry->GetText());
            return shown;
        });
    }
};

TEST_F(EditorActiveFiltersTest, ASearchChipsFilterShowsBesideTheSearchAndAClickThereTakesItOff)
{
    ASSERT_TRUE(Click("Toolbar_Preset_Lib"));
    ASSERT_TRUE(Eventually([&] { return Rows().size() == 6; }));
    EXPECT_EQ(ShownFilters(), std::vector<std::string> {}) << "no filter at first";

    ASSERT_TRUE(Type("searchbar", "bell"));
    ASSERT_TRUE(Eventually([&] {
        return RunOnMessageThread([&] {
            auto* dialog = Find<SearchResultDialog>("SearchResultDialog");
            return dialog != nullptr && dialog->IsShown() && dialog->GetChips().size() == 1;
        });
    })) << "the search suggests one chip";
    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Find<SearchResultDialog>("SearchResultDialog")->GetChips().front()); }));
    RunOnMessageThread([&] { Find<Corvell::JuceCorvellLib::TextBox>("searchbar")->GetEditor().setText(""); });
    ASSERT_TRUE(Eventually([&] { return Rows() == std::vector<std::string> { "Soft Bell" }; }))
        << "the Bells filter leaves " << ::testing::PrintToString(Rows());
    ASSERT_TRUE(Eventually([&] { return ShownFilters() == std::vector<std::string> { "Bells", "Clear" }; }))
        << "the strip shows " << ::testing::PrintToString(ShownFilters());

    ASSERT_TRUE(RunOnMessageThread([&] { return ClickWhereDrawn(*Find<ActiveFiltersComponent>("Active Filters")->GetEntry(0)); }));
    EXPECT_TRUE(Eventually([&] { return Rows().size() == 6; })) << "the filter is off: " << ::testing::PrintToString(Rows());
    EXPECT_TRUE(Eventually([&] { return ShownFilters().empty(); })) << "the strip shows " << ::testing::PrintToString(ShownFilters());
}

} // namespace
