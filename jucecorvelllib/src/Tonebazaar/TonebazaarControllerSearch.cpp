/*
 * Turns the search text, the genre selection and the selected packs into queries, and passes the
 * results to the store page. Search reloads the short infos, rebuilds the pack and filter lists,
 * decides what the page shows and then lets RefreshStorePresetList fill the preset rows for the
 * selection in mCurrentList. It stops early while the store is closed, populating or hidden.
 * SetStoreSortOrder only records the order, which takes effect at the next RefreshStorePresetList.
 * The page may be null in Search and RefreshStorePresetList, which then still update the
 * controller's own data.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <algorithm>
#include <array>

namespace Corvell::JuceCorvellLib
{

namespace
{
// The store preset list's sort columns, by the header's column index.
constexpr std::array<const char*, 4> kStoreSortColumns = { "pi.name", "sd.name", "i.name", "t.name" };

// Columns of the browser's list select that a store row reads.
enum ListColumn : size_t
{
    // These positions must follow the column order of PresetQuery::BuildListSelect.
    // kListColumnCount is the smallest row width accepted, not an index.
    kPresetName = 1,
    kTypeName = 2,
    kPackName = 3,
    kPresetKey = 4,
    kFilePath = 5,
    kDesignerName = 6,
    kInstrumentKey = 11,
    kListColumnCount = 26
};

// Does not check the column, so the caller must have tested the row's width first. A null gives
// empty text.
std::string TextAt(const FilterRow& row, size_t column) { return row[column].value_or(std::string()); }
} // namespace

// Ranks a pack by the first column that matches: 1 for name, 2 for baseline, up to 5 for parents.
// A match in both baseline and description gives 2. Without a match the CASE yields null, which
// the WHERE rejects. The condition names search_found, which only rankColumn defines, so the two
// parts must be used in the same query.
TonebazaarController::SearchRankClause TonebazaarController::BuildSearchRankClause(const std::string& searchText,
                                                                                  const std::string& alias)
{
    // The text is bound, never spliced in; a "%" or "_" typed in it stays a wildcard.
    const std::string pattern = PresetQuery::MakeLikePattern(searchText);
    SearchRankClause clause;
    const char* const columns[] = { "name", "baseline", "sound_designer", "description", "parents" };
    clause.rankColumn += ", CASE";
    for (size_t index = 0; index < std::size(columns); ++index)
    {
        clause.rankColumn += " WHEN LOWER(" + alias + "." + columns[index] + ") LIKE ";
        // Bound once for each LIKE, in the order in which the placeholders appear.
        clause.rankColumn.Bind(pattern);
        // Ranks start at 1 because the condition tests the rank itself: a 0 would count as false
        // and drop the name matches.
        clause.rankColumn += " THEN " + std::to_string(index + 1);
    }
    clause.rankColumn += " END search_found ";
    clause.condition += " WHERE search_found ";
    return clause;
}

void TonebazaarController::SetStoreSortOrder(std::int32_t column, bool ascending) noexcept
{
    // Any column outside 0 to 3 falls back to the preset name. RefreshStorePresetList indexes the
    // table without a check and relies on this.
    mSortColumn = column >= 0 && column < static_cast<std::int32_t>(kStoreSortColumns.size()) ? column : 0;
    mSortAscending = ascending;
}

// The force flag only lets a hidden page rebuild its lists; it does not get past a closed or
// populating store.
void TonebazaarController::Search(bool force)
{
    LoadShortInfos();
    bool showing = false;
    if (mStorePage != nullptr)
    {
        mStorePage->EmitSignal("StoreInitializing", IsPopulating() ? 1 : 0);
        showing = mStorePage->IsShowingOnScreen();
    }

    const bool searching = !mSearchText.empty();
    // search_found exists only in a query that carries the rank column, so the order text has to
    // be empty when nothing is searched.
    const std::string order = searching ? " search_found ASC" : "";
    for (PurchasablePacksController* list : { &mAllPacksList, &mLibraryList, &mFreeList })
        list->SetOrderText(order);

    SearchRankClause rank;
    if (searching)
        rank = BuildSearchRankClause(mSearchText, "pp");

    BoundSql genreClause;
    std::string unusedJoins;
    mGenreFilter.GetFilterClause(" OR ", genreClause, unusedJoins);
    BoundSql searchCondition = rank.condition;
    if (!genreClause.empty())
    {
        // The rank condition already brings its own WHERE. With a search the result is "WHERE
        // search_found AND" plus the genres, otherwise "WHERE" plus the genres.
        searchCondition += rank.condition.empty() ? " WHERE " : " AND ";
        searchCondition += genreClause;
    }

    // Rebuilt before the early returns, so this list follows the search even while the store is
    // closed.
    mAllPacksList.SetNames(mAllPacksList.BuildNamesQuery({}, searchCondition, "pp", rank.rankColumn, {}), false);

    if (!mOpened)
    {
        if (mStorePage != nullptr)
            mStorePage->UpdateNewPacksBadges();
        return;
    }
    if (IsPopulating())
    {
        if (mStorePage != nullptr)
        {
            mStorePage->EmitSignal("ShowPromos", 0);
            mStorePage->ShowCollection(false, false);
        }
        return;
    }
    // A hidden page keeps its lists, but the preset list follows the selection all the same.
    if (!showing && !force)
    {
        RefreshStorePresetList();
        return;
    }

    mDealsList.SetNames(mDealsList.BuildNamesQuery({}, searchCondition, "pp", rank.rankColumn, {}), true);
    for (PurchasablePacksController* list : { &mLibraryList, &mFreeList })
        list->SetNames(list->BuildNamesQuery({}, rank.condition, "pp", rank.rankColumn, {}), true);
    // The filters get the search condition without the chosen genres, so picking a genre does not
    // remove the others from the list. The rank still reads columns of "pp", so these queries need
    // the packs under that alias.
    mGenreFilter.SetNames(mGenreFilter.BuildNamesQuery({}, rank.condition, "g", rank.rankColumn, {}), true);
    mSubgenreFilter.SetNames(mSubgenreFilter.BuildNamesQuery({}, rank.condition, "sg", rank.rankColumn, {}), true);

    if (mStorePage != nullptr)
    {
        const bool filtered = !mGenreFilter.GetSelectedNames().empty() || !mSubgenreFilter.GetSelectedNames().empty();
        const bool anyPack = !mAllPacksList.GetNames().empty();
        bool shown = anyPack;
        // Promos appear only with deals to show and neither search nor filter. A filter alone
        // keeps the collection visible even when no pack matches, while a search without a hit
        // hides it and shows the message below.
        if (searching || filtered || mDealsList.GetNames().empty())
        {
            mStorePage->EmitSignal("ShowPromos", 0);
            shown = (!searching && filtered) || anyPack;
        }
        else
            mStorePage->EmitSignal("ShowPromos", 1);
        mStorePage->ShowCollection(shown, searching);
        if (searching && !anyPack)
        {
            mStorePage->EmitSignal("ShowNoResults", 1);
            mStorePage->EmitTextSignal("NoResultsMessage", "No results found for \"" + mSearchText + "\"");
        }
        else
        {
            mStorePage->EmitSignal("ShowNoResults", 0);
            mStorePage->EmitTextSignal("NoResultsMessage", "");
        }
    }
    RefreshStorePresetList();
}

void TonebazaarController::SelectPackByName(const std::string& name)
{
    if (mStorePage == nullptr)
        return;
    // Brings the lists up to date before the name is looked for in them.
    Search(false);
    mStorePage->EmitSignal("OpenStore", 0);
    // The first list holding the name gets the selection, so the order of the lists matters. If
    // none has it, the store opens with the selection untouched.
    for (PurchasablePacksController* list : { &mAllPacksList, &mLibraryList, &mDealsList, &mFreeList })
    {
        const auto& names = list->GetNames();
        if (std::find(names.begin(), names.end(), name) != names.end())
        {
            list->SetSelectedNames({ name }, true);
            return;
        }
    }
}

// mCurrentList must point to a list here. While the store is populating, the rows already shown
// are left alone.
void TonebazaarController::RefreshStorePresetList()
{
    if (IsPopulating())
        return;
    if (mCurrentList->GetSelectedNames().empty())
    {
        if (mStorePage != nullptr)
            mStorePage->SetStoreRows({});
        return;
    }

    BoundSql selection;
    std::string joins;
    mCurrentList->GetFilterClause(" OR ", selection, joins);
    BoundSql where;
    if (!selection.empty())
        PresetQuery::AppendWhereClause(where, selection);
    PresetQuery::AppendWhereClause(where, GetVisibilityClause(false));

    // The parts must be added in this order: the filter's joins extend the list's joins, and the
    // conditions may refer to both.
    BoundSql query = PresetQuery::BuildListSelect({});
    query += PresetQuery::BuildListJoins(GetProductInstrumentKey());
    query += joins;
    query += where;
    // A column name cannot be bound as a value, so it is taken from the fixed table and never from
    // outside text.
    query += std::string(" ORDER BY ") + kStoreSortColumns[static_cast<size_t>(mSortColumn)]
             + (mSortAscending ? " ASC" : " DESC");

    std::vector<StorePresetRow> rows;
    for (const FilterRow& row : RunFilterQuery(query))
    {
        if (row.size() < kListColumnCount)
            continue;
        StorePresetRow entry;
        entry.presetName = TextAt(row, kPresetName);
        entry.packName = TextAt(row, kPackName);
        entry.typeName = TextAt(row, kTypeName);
        entry.designerName = TextAt(row, kDesignerName);
        entry.instrumentName =
            GetInstrumentNameFromKey(static_cast<std::int32_t>(PresetQuery::ReadDecimal(TextAt(row, kInstrumentKey).c_str())));
        entry.filePath = TextAt(row, kFilePath);
        entry.presetKey = PresetQuery::ReadDecimal(TextAt(row, kPresetKey).c_str());
        rows.push_back(std::move(entry));
    }
    // The controller's copy has to be made before the rows are moved to the page.
    mStoreRows = rows;
    if (mStorePage != nullptr)
        mStorePage->SetStoreRows(std::move(rows));
}

} // namespace Corvell::JuceCorvellLib
