/*
 * Checks how the browser controller behaves without a database, using a view that calls back into
 * it. The view is attached, a list run makes it rebuild its rows, and the rebuild asks for another
 * run, which the controller must ignore until the first has ended. The other tests need no view:
 * they look at empty results before any database is there, and at the text and values of a
 * generated query.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "tests/jucecorvelllib/PresetBrowser/RequiredFilterPanels.h"

#include <gtest/gtest.h>

using namespace Corvell::JuceCorvellLib;

namespace
{

/** A browser view that reruns the list from its own rebuild, as a view notification can. */
class ReenteringView : public IPresetBrowserView
{
public:
    explicit ReenteringView(PresetBrowserController& browser) : controller(browser) {}

    void UpdateResultCount(std::int32_t, bool) override {}
    void SelectResultRow(std::int32_t, bool) override {}
    void ClearResultSelection(bool) override {}
    void SetResultsText(std::int32_t, std::int32_t) override {}
    void ScrollToRow(std::int32_t) override {}
    std::vector<std::int32_t> GetSelectedRows() const override { return selected; }
    void SetRowLiked(std::int32_t, bool) override {}
    // Counts first and then asks for a new run. If the controller did not refuse the inner call,
    // the two would call each other without end.
    void RebuildResultRows() override
    {
        ++rebuilds;
        controller.UpdatePresetList(true, true);
    }
    void SetSearchText(const std::string&) override {}
    void ShowCurrentPreset() override { ++reselections; }
    void RefreshPresetDisplay() override { ++displayRefreshes; }
    bool IsBrowsePanelShowing() const override { return false; }
    bool IsHomePanelShowing() const override { return false; }
    void RefreshBrowsePanel() override {}
    void ShowBrowsePosition(std::int32_t, float) override {}
    // Hands out panels from a member, so they live as long as the view does.
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        return requiredPanels.Find(componentName);
    }

    PresetBrowserController& controller;
    KeystrandTest::RequiredFilterPanels requiredPanels;
    std::vector<std::int32_t> selected;
    int rebuilds = 0;
    int reselections = 0;
    int displayRefreshes = 0;
};

} // namespace

TEST(FilterControllerRefresh, ListRunIsNotReentered)
{
    PresetBrowserController browser;
    ReenteringView view(browser);
    browser.setBrowserComponent(&view);
    view.selected = { 1, 2 };

    browser.UpdatePresetList(true, true);
    EXPECT_EQ(view.rebuilds, 1);
    EXPECT_EQ(view.reselections, 1);
    EXPECT_EQ(view.displayRefreshes, 1); // two rows were selected before the run
    // With both arguments false the rows are rebuilt again, but the current preset is not selected
    // anew, so only the first counter moves.
    browser.UpdatePresetList(false, false);
    EXPECT_EQ(view.rebuilds, 2); // the guard is released after each run
    EXPECT_EQ(view.reselections, 1);
    // The view is declared after the controller and destroyed first, so it is detached here to
    // keep the controller from holding a dangling pointer.
    browser.resetBrowserComponent();
}

TEST(FilterControllerRefresh, WithoutDatabaseTheListsStayEmpty)
{
    PresetBrowserController browser;
    browser.UpdateSmartFilledControllers(true); // before the first poll: nothing
    // Toggling with an update request must also work without a database: the selection changes
    // while the lists of names stay empty.
    browser.GetFilterLists().artists.ToggleSelection("A", false, true);
    EXPECT_TRUE(browser.GetPresets(2, PresetQuery::kAllInstruments).empty());
    EXPECT_TRUE(browser.GetTypeNames(2, "", 2, PresetQuery::kAllInstruments).empty());
    EXPECT_TRUE(browser.GetFilterLists().artists.GetNames().empty());
    browser.ClearAllFilters(true);
    EXPECT_TRUE(browser.GetFilterLists().artists.GetSelectedNames().empty());
}

TEST(FilterControllerRefresh, SuggestionQueryBindsItsPattern)
{
    PresetBrowserController browser;
    // This key comes back as the second bound value, which shows that the query reads the current
    // variation and does not take it as an argument.
    browser.SetCurrentVariationKey(4);
    // The typed text is lowercased, wrapped in percent signs and bound as a value, so its quote
    // never becomes part of the SQL. Table and column names are placed in the text itself.
    const BoundSql other = browser.BuildSuggestionQuery("O'N_", "Sound_Designers", "sound_designer");
    EXPECT_EQ(other.text, "SELECT DISTINCT(t.name) FROM Sound_Designers t LEFT JOIN Preset_Id pi ON pi.sound_designer "
                          "= t.key_id WHERE pi.hide_in_browser = 0  AND pi.instrument_key = ? AND "
                          "pi.instrument_variation_key_id = ? AND LOWER(t.name) LIKE ? ");
    EXPECT_EQ(other.values, (std::vector<QueryValue> { std::int64_t { 82 }, std::int64_t { 4 },
                                                       std::string("%o'n_%") }));
    // Characteristics are linked to presets through a table of their own, so this query needs a
    // different join from the one above.
    const BoundSql characteristics = browser.BuildSuggestionQuery("x", "Characteristics", "characteristic_key");
    EXPECT_NE(characteristics.text.find("INNER JOIN Preset_Characteristics pc ON pc.characteristic_key = t.key_id"),
              std::string::npos);
}
