// The store's result list and header built from GUI XML: their required attributes, the one
// empty row before the first query, cells by column, rows replaced by the store's query, the
// single selection without a Delete key, the shared columns, and a selected row's pixels.

#include "tests/jucecorvelllib/Tonebazaar/views/StoreListViewsFixture.h"
#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/lists/ResultList/ResultListMouse.h"

#include "jucecorvelllib/src/Tonebazaar/views/StoreResultListHeader.h"

namespace KeystrandTest
{
namespace
{
using Corvell::JuceCorvellLib::ResultList;
using Corvell::JuceCorvellLib::ResultListColumn;
using Corvell::JuceCorvellLib::StoreResultList;
using Corvell::JuceCorvellLib::StoreResultListHeader;
using Corvell::JuceCorvellLib::StoreResultListRow;

// The attributes go in as given, after the geometry, so a test can leave one out or put one in
// front. The title is the name that Get finds the component by.
std::string ListXml(const std::string& tag, const std::string& title, const std::string& attributes)
{
    return "<" + tag + " title=\"" + title + "\" x=\"0\" y=\"0\" w=\"400\" h=\"200\" " + attributes + "/>";
}

// The values stand in the record's field order, which differs from the column order: Row("Alpha",
// "Zed") gives the cells Alpha, Zed, Keystrand, Keys and Plain, and its path "/presets/Alpha"
// appears in no cell.
StoreResultListRow Row(const std::string& name, const std::string& designer)
{
    return { name, "Plain", "Keys", designer, "Keystrand", "/presets/" + name, 11 };
}

/** Records what the list tells its listeners. */
struct ListRecorder : ResultList::IListener
{
    void OnRowClicked(int row, int kind) override { clicks.push_back({ row, kind }); }
    void OnDeleteRequested(const std::vector<int>& rows) override { deletes.push_back(rows); }
    void OnSelectionChanged(const std::vector<int>& rows) override { selections.push_back(rows); }

    std::vector<std::pair<int, int>> clicks;
    std::vector<std::vector<int>> deletes;
    std::vector<std::vector<int>> selections;
};

class StoreResultListTest : public StoreViewsTest
{
protected:
    // Both components come from one build, so tests can compare them. The failure check is an
    // EXPECT because gtest's ASSERT macros return void and can't stand in a method that returns a
    // reference.
    StoreResultList& BuildList()
    {
        const auto built = Build(ListXml("storeresultlist", "Store PRL Body", kResultListAttributes)
                                 + ListXml("storeresultlistheader", "Store PRL Header", kResultListAttributes));
        EXPECT_FALSE(built.Failed()) << built.mError;
        auto& list = Get<StoreResultList>("Store PRL Body");
        // mPage keeps a plain address. The query test hands mPage to the store, and the store's
        // rows come to this list through it.
        mPage.list = &list;
        return list;
    }

    static std::vector<std::string> RowCells(const StoreResultList& list, int row)
    {
        std::vector<std::string> cells;
        // Six is more than the list's four columns: cell 4 still gives the pack name, and cell 5
        // is empty.
        for (int column = 0; column < 6; ++column)
            cells.push_back(list.GetCell(row, column));
        return cells;
    }

    /** A click at the middle of `row` with `mods`, well apart in time from the last one. */
    void ClickRow(StoreResultList& list, int row, juce::ModifierKeys mods)
    {
        mClockMs += 1000;
        // With a row height of 20, row 1 is hit at y = 1 x 20 + 10 = 30.
        const juce::Point<float> at(50.0f, static_cast<float>(row * list.GetRowHeight() + list.GetRowHeight() / 2));
        list.mouseUp(ResultListMouse(list, at, mods, mClockMs, at));
    }

    std::int64_t mClockMs = 0;
};

TEST_F(StoreResultListTest, BothTagsReadTheResultListAttributes)
{
    // Each copy loses one required attribute. std::string::replace throws std::out_of_range when
    // find gives npos, so these literals must match the text in kResultListAttributes to the
    // letter.
    std::string withoutFont = kResultListAttributes;
    withoutFont.replace(withoutFont.find("font=\"a.ttf\""), std::string("font=\"a.ttf\"").size(), "");
    std::string withoutRowHeight = kResultListAttributes;
    withoutRowHeight.replace(withoutRowHeight.find("row-height=\"20\""), std::string("row-height=\"20\"").size(), "");
    const BuildOutcome cases[] = {
        { ListXml("storeresultlist", "L", kResultListAttributes), "" },
        { ListXml("storeresultlistheader", "H", kResultListAttributes), "" },
        { ListXml("storeresultlist", "L", withoutFont), "Attribute (font) required not defined" },
        { ListXml("storeresultlistheader", "H", withoutFont), "Attribute (font) required not defined" },
        { ListXml("storeresultlist", "L", withoutRowHeight), "Attribute (row-height) required not defined" },
        { ListXml("storeresultlist", "L", "predefined-style=\"nope\" " + kResultListAttributes), "nope" },
    };
    ExpectBuildOutcomes(cases, [&](const std::string& xml) { return Build(xml); });
}

TEST_F(StoreResultListTest, BeforeTheFirstQueryOneEmptyRowUnderFourTitles)
{
    StoreResultList& list = BuildList();
    ASSERT_EQ(list.GetRowCount(), 1);
    EXPECT_EQ(RowCells(list, 0), std::vector<std::string>(6));
    EXPECT_EQ(list.GetRow(0), StoreResultListRow {});

    auto& header = Get<StoreResultListHeader>("Store PRL Header");
    std::vector<std::string> titles;
    for (const ResultListColumn& column : header.GetColumns())
        titles.push_back(column.mTitle);
    EXPECT_EQ(titles, (std::vector<std::string> { "Name", "Designer", "Instrument", "Type", "" }));
    // The empty row takes no click.
    ListRecorder recorder;
    // The recorder lives on the stack and the list outlives it, so it must be taken off before the
    // test returns.
    list.AddListener(&recorder);
    ClickRow(list, 0, {});
    EXPECT_TRUE(recorder.clicks.empty());
    list.RemoveListener(&recorder);
}

TEST_F(StoreResultListTest, CellsByColumnAndTheEmptyRowOutside)
{
    StoreResultList& list = BuildList();
    list.SetRows({ Row("Alpha", "Zed"), Row("Beta", "Amy") });
    struct Case
    {
        int row;
        std::vector<std::string> cells;
    };
    // Row -1 and row 2, one past the end, may be asked for: they give six empty cells and, below,
    // a default record.
    const Case cases[] = {
        { 0, { "Alpha", "Zed", "Keystrand", "Keys", "Plain", "" } },
        { 1, { "Beta", "Amy", "Keystrand", "Keys", "Plain", "" } },
        { -1, std::vector<std::string>(6) },
        { 2, std::vector<std::string>(6) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowCells(list, c.row), c.cells) << c.row;
    EXPECT_EQ(list.GetRow(1).filePath, "/presets/Beta");
    EXPECT_EQ(list.GetRow(2), StoreResultListRow {});
    EXPECT_EQ(list.GetRow(-1), StoreResultListRow {});
}

TEST_F(StoreResultListTest, TheStoresQueryReplacesTheRows)
{
    StoreResultList& list = BuildList();
    Deliver(kStorePackList);
    mStore->SetStorePage(&mPage);
    mStore->OpenPage(true);
    // The presets are on disk before StartBrowser, so the browser can find them when it starts.
    // Their names and designers sort in opposite orders.
    WritePackPreset(Root(), "Plain", "Alpha", 1, "Zed");
    WritePackPreset(Root(), "Plain", "Beta", 1, "Amy");
    StartBrowser();
    mStore->SetStoreSearchText("");
    mStore->Search(true);

    // Recording starts after the setup, so the one ListChanged expected below covers just the
    // selection, the sort order and the refresh.
    SignalRecorder signals(list, { "ListChanged" });
    // A row under the mouse is set up first, because replacing the rows has to drop the hover back
    // to -1.
    list.mouseMove(MouseAt(list, 10.0f, 5.0f));
    ASSERT_EQ(list.GetHoverRow(), 0);
    mStore->GetAllPacksList().SetSelectedNames({ "Plain" }, false);
    // Column 1 is the designer, ascending: Amy comes before Zed, so Beta moves to row 0. By name
    // Alpha would be first, so a sort by the wrong column shows.
    mStore->SetStoreSortOrder(1, true);
    mStore->RefreshStorePresetList();

    ASSERT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(list.GetCell(0, 0), "Beta");
    EXPECT_EQ(list.GetCell(0, 1), "Amy");
    EXPECT_EQ(list.GetCell(1, 0), "Alpha");
    EXPECT_EQ(list.GetCell(1, 4), "Plain");
    EXPECT_EQ(list.GetRow(0).presetKey, mStore->GetStoreRows().front().presetKey);
    EXPECT_EQ(list.GetHoverRow(), -1);
    EXPECT_EQ(signals.Take(), std::vector<std::string> { "ListChanged()" });
    // The list grows to its rows and the extra one.
    EXPECT_EQ(list.getHeight(), 3 * list.GetRowHeight());

    // No selected pack gives no rows at all, unlike the one empty row before the first query. Cell
    // (0, 0) then lies outside the rows and reads as empty.
    mStore->GetAllPacksList().SetSelectedNames({}, false);
    mStore->RefreshStorePresetList();
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetCell(0, 0), "");
}

TEST_F(StoreResultListTest, ModifierClicksSelectOneRowAndDeleteIsNotTheLists)
{
    StoreResultList& list = BuildList();
    list.SetRows({ Row("Alpha", "Zed"), Row("Beta", "Amy"), Row("Gamma", "Bo") });
    ListRecorder recorder;
    list.AddListener(&recorder);

    ClickRow(list, 0, {});
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int> { 0 });
    const juce::ModifierKeys modifiers[] = { juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::shiftModifier,
                                             juce::ModifierKeys::commandModifier };
    // The clicks go to rows 1, 2 and 1, each time a row that isn't selected yet. A modifier that
    // added to the selection or extended it would leave two or more rows selected and fail the
    // check.
    int row = 1;
    for (const juce::ModifierKeys& mods : modifiers)
    {
        ClickRow(list, row, mods);
        EXPECT_EQ(list.GetSelectedRows(), std::vector<int> { row }) << mods.getRawFlags();
        ASSERT_FALSE(recorder.clicks.empty());
        EXPECT_EQ(recorder.clicks.back(), std::make_pair(row, static_cast<int>(ResultList::kClick)));
        row = row == 1 ? 2 : 1;
    }

    // In JUCE, false means the key was not used, so the parent component gets its turn with it.
    EXPECT_FALSE(list.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(recorder.deletes.empty());
    EXPECT_EQ(list.GetRowCount(), 3);
    list.RemoveListener(&recorder);
}

TEST_F(StoreResultListTest, TheHeaderTitlesStandOverTheListsColumns)
{
    StoreResultList& list = BuildList();
    auto& header = Get<StoreResultListHeader>("Store PRL Header");
    // At a width of 1000 the ratios read directly as pixels: the first column's 280 is 28 percent,
    // the others' 240 are 24, and 760 + 240 ends exactly at the right edge.
    list.setSize(1000, list.getHeight());
    header.setSize(1000, header.getHeight());
    struct Case
    {
        int x;
        int width;
        int textX;
    };
    // int(W x width) wide, each starting where the previous ends, text int(W x indent) inside.
    const Case cases[] = { { 0, 280, 5 }, { 280, 240, 280 }, { 520, 240, 520 }, { 760, 240, 760 } };
    ASSERT_EQ(list.GetColumns().size(), 4u);
    ASSERT_EQ(header.GetColumns().size(), 5u);
    for (std::size_t k = 0; k < 4; ++k)
    {
        SCOPED_TRACE(k);
        const ResultListColumn& cell = list.GetColumns()[k];
        const ResultListColumn& title = header.GetColumns()[k];
        EXPECT_EQ(cell.mX, cases[k].x);
        EXPECT_EQ(cell.mWidth, cases[k].width);
        EXPECT_EQ(cell.mTextX, cases[k].textX);
        EXPECT_EQ(title.mX, cell.mX);
        EXPECT_EQ(title.mWidth, cell.mWidth);
        EXPECT_EQ(title.mTextX, cell.mTextX);
        EXPECT_EQ(cell.mJustification, 33);
        EXPECT_EQ(title.mJustification, 33);
    }
    // The fifth keeps the column record's defaults.
    const ResultListColumn defaults;
    EXPECT_FLOAT_EQ(header.GetColumns()[4].mWidthRatio, defaults.mWidthRatio);
    EXPECT_EQ(header.GetColumns()[4].mJustification, defaults.mJustification);
}

TEST_F(StoreResultListTest, TheSelectedRowIsPaintedInTheActiveColour)
{
    StoreResultList& list = BuildList();
    list.SetRows({ Row("Alpha", "Zed"), Row("Beta", "Amy"), Row("Gamma", "Bo") });
    ClickRow(list, 1, {});
    ASSERT_EQ(list.GetSelectedRows(), std::vector<int> { 1 });
    // The list is painted over black, so a row that paints no background stays black at the probe.
    // x lies 3 pixels from the right edge and each y in the middle of a row: at a height of 20
    // that is 30 for row 1, and 10 and 50 for its neighbours.
    const juce::Image image = PaintOverBlack(list);
    const int rowH = list.GetRowHeight();
    ASSERT_GT(rowH, 2);
    const int x = list.getWidth() - 3;
    EXPECT_EQ(ColourText(image.getPixelAt(x, rowH + rowH / 2)), ColourText(juce::Colour(0xff00c000)));
    EXPECT_EQ(ColourText(image.getPixelAt(x, rowH / 2)), ColourText(juce::Colours::black));
    EXPECT_EQ(ColourText(image.getPixelAt(x, 2 * rowH + rowH / 2)), ColourText(juce::Colours::black));
}

} // namespace
} // namespace KeystrandTest
