/*
 * Builds the SQL behind one pack list and turns the selection in it into a filter for preset
 * queries. Init decides how a list behaves: a StoreListOwner as owner gives it a store, and
 * without a store GetFilterClause adds nothing and NotifyOwner falls back to the base class. Names
 * come in through BuildNamesQuery, whose result the caller hands to SetNames. Selected names go
 * out through GetFilterClause, which looks up their product ids. Names and numbers travel as bound
 * values, while table names, separators and orderText become part of the SQL text.
 */
#include "jucecorvelllib/src/Tonebazaar/PurchasablePacksController.h"

#include "jucecorvelllib/src/Tonebazaar/StoreListOwner.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

// The separator has to bring its own spaces: " OR " with the ids 7 and 9 gives
// "prod_ids.product_id=? OR prod_ids.product_id=?" with 7 and 9 bound. The prefix prod_ids is the
// join alias that GetFilterClause adds.
BoundSql JoinProductIdTerms(const std::string& separator, const std::vector<std::int32_t>& ids)
{
    BoundSql terms;
    for (size_t index = 0; index < ids.size(); ++index)
    {
        if (index > 0)
            terms += separator;
        terms += "prod_ids.product_id=";
        terms.Bind(static_cast<std::int64_t>(ids[index]));
    }
    return terms;
}

FilterSettings PurchasablePacksController::MakeSettings(std::int32_t instrumentKey)
{
    FilterSettings settings;
    settings.tableName = "Purchasable_Packs";
    settings.displayName = "Banks";
    settings.tableAlias = "p";
    settings.restrictionColumn = "instrument_id";
    // The key is written as unsigned, so -1 becomes "4294967295". BuildNamesQuery and
    // GetFilterClause read the text back and bind it as a number.
    settings.restrictionValue = std::to_string(static_cast<std::uint32_t>(instrumentKey));
    settings.restrictionOperator = 0;
    return settings;
}

void PurchasablePacksController::Init(const FilterSettings& newSettings, FilterListOwner* newOwner)
{
    PacksController::Init(newSettings, newOwner);
    store = StoreListOwner::StoreOf(newOwner);
    // Set after the base Init, so the flag ends up false whatever newSettings held.
    settings.sortEntries = false;
}

BoundSql PurchasablePacksController::BuildNamesQuery(const std::string&, const BoundSql& where, const std::string& alias,
                                                     const BoundSql& searchColumns, const BoundSql& withPrefix)
{
    // The pieces are appended in the order of the final text, because the bound values have to
    // follow the order of their placeholders.
    BoundSql query = withPrefix;
    query += "SELECT DISTINCT " + alias + ".name ";
    query += searchColumns;
    query += " FROM " + settings.tableName + " " + alias;
    // LEFT JOIN keeps packs that have no subgenre. A pack with several subgenres yields several
    // rows, which DISTINCT folds while their selected columns are equal. The where clause can use
    // the aliases ppg, sg and g.
    query += " LEFT JOIN Purchasable_Packs_SubGenres ppg ON ppg.product_id = " + alias + ".product_id "
             "LEFT JOIN Subgenres sg ON sg.key_id = ppg.subgenre_id LEFT JOIN Genres g ON g.key_id = sg.genre_id ";

    // A single space means that no condition has been written yet; after the first one it is " AND
    // ". A passed where clause must contain its own WHERE. For kFree with alias pp, instrument 3
    // and no where clause, the text becomes WHERE pp.instrument_id = ? AND is_free=1, with 3
    // bound.
    std::string separator = " ";
    if (!where.empty())
    {
        query += " ";
        query += where;
        separator = " AND ";
    }
    else
        query += " WHERE ";
    if (!settings.restrictionColumn.empty())
    {
        query += separator + alias + "." + settings.restrictionColumn + " = ";
        query.Bind(PresetQuery::ReadDecimal(settings.restrictionValue.c_str()));
        separator = " AND ";
    }
    switch (mode)
    {
        case kLibrary: query += separator + " owned=1 "; separator = " AND "; break;
        // An empty offer text is '' here: a double-quoted "" would be read as a column name first.
        case kDeals:
            // The parentheses hold the alternatives together. Without them the ORs would admit
            // packs that fail the instrument restriction before them.
            query += separator + " (is_currently_free=1 OR discount <> '' OR price != base_price)";
            separator = " AND ";
            break;
        case kFree: query += separator + " is_free=1 "; separator = " AND "; break;
        default: break;
    }
    // Without a restriction, a mode or a where clause the text ends in " WHERE ": close it.
    if (separator == " ")
        query += "1";
    // orderText comes first, so the date decides only among packs of equal rank. date() drops the
    // time of day, so packs issued on the same day tie.
    query += " ORDER BY ";
    if (!orderText.empty())
        query += orderText + ", ";
    query += "date(" + alias + ".issued_on) DESC";
    return query;
}

void PurchasablePacksController::SetNames(const BoundSql& select, bool prune)
{
    // The LEFT JOIN also keeps packs that the select does not return, so their ids and icon
    // folders are stored too. The select must deliver a column called name, as BuildNamesQuery
    // does.
    BoundSql packs("SELECT DISTINCT p.name, p.product_id, p.icons_folder FROM Purchasable_Packs p LEFT JOIN (");
    packs += select;
    packs += ") AS r ON r.name = p.name";
    StorePackRows(packs);
    SmartFilledController::SetNames(select, prune);
}

void PurchasablePacksController::SetFocusedIndex(std::int32_t index, std::int32_t number)
{
    SmartFilledController::SetFocusedIndex(index, number);
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->ScrollToEntry(index);
}

void PurchasablePacksController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins)
{
    if (store == nullptr)
        return;
    // From here on an empty clause means no restriction. The clause is replaced, whereas joins is
    // only appended to.
    clause.clear();
    const std::vector<std::string> selected = GetSelectedNames();
    if (selected.empty())
    {
        if (store->GetStorePage() != nullptr && store->IsStoreShown())
            clause += "1=0";
        return;
    }

    BoundSql lookup("SELECT product_id FROM " + settings.tableName + " WHERE name IN (");
    for (size_t index = 0; index < selected.size(); ++index)
    {
        if (index > 0)
            lookup += ",";
        // Binding keeps an apostrophe in a pack name plain data.
        lookup.Bind(selected[index]);
    }
    lookup += ")";
    if (!settings.restrictionColumn.empty())
    {
        // Leaves out a pack of the same name that belongs to another instrument.
        lookup += " AND " + settings.restrictionColumn + " = ";
        lookup.Bind(PresetQuery::ReadDecimal(settings.restrictionValue.c_str()));
    }
    std::vector<std::int32_t> ids;
    for (const std::string& id : RunForFirstColumn(lookup))
    {
        const std::int64_t value = PresetQuery::ReadDecimal(id.c_str());
        // An id outside 32 bits is dropped, since the cast would turn 4294967303 into 7, another
        // pack's id.
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max())
            ids.push_back(static_cast<std::int32_t>(value));
    }
    if (ids.empty())
        return;
    // The query that takes this join must know its preset table as pi.
    joins += " LEFT OUTER JOIN Preset_ProductIds prod_ids ON pi.key_id = prod_ids.preset_key ";
    clause += "(";
    clause += JoinProductIdTerms(separator, ids);
    clause += ")";
}

void PurchasablePacksController::NotifyOwner()
{
    if (store != nullptr)
        store->OnListSelectionChanged(*this);
    else
        PacksController::NotifyOwner();
}

void PurchasablePacksController::ShowPackState(const std::string& packName, std::int32_t state)
{
    // The cast skips views that are no tile lists, and null listeners as well.
    for (FilterListView* listener : listeners)
        if (auto* tiles = dynamic_cast<IPackTileList*>(listener))
            tiles->ShowPackState(packName, state);
}

void PurchasablePacksController::ShowPackProgress(const std::string& packName, float progress)
{
    for (FilterListView* listener : listeners)
        if (auto* tiles = dynamic_cast<IPackTileList*>(listener))
            tiles->ShowPackProgress(packName, progress);
}

void PurchasablePacksController::RefreshPackButtons(const std::string& packName)
{
    for (FilterListView* listener : listeners)
        if (auto* tiles = dynamic_cast<IPackTileList*>(listener))
            tiles->RefreshPackButtons(packName);
}

} // namespace Corvell::JuceCorvellLib
