// The browser controller's filter lists: their entry names, their matching entries and the
// name lists of the toolbar and the search bar.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCategoryNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <algorithm>


namespace Corvell::JuceCorvellLib
{
namespace
{
using namespace PresetQuery;

// Turns a query result into a plain list using the first cell of each row. Empty rows and rows
// whose first cell holds no value are skipped, so the list can be shorter than the result and its
// indexes need not match the row numbers.
std::vector<std::string> FirstColumn(const std::vector<FilterRow>& rows)
{
    std::vector<std::string> column;
    for (const FilterRow& row : rows)
        if (!row.empty() && row[0])
            column.push_back(*row[0]);
    return column;
}
} // namespace

// Rebuilds the entry names of the filter lists from the current clauses, taken with an empty
// search text so that typing in the search bar does not change which entries exist. The preset
// list is updated last, after the names are in place.
void PresetBrowserController::UpdateSmartFilledControllers(bool refilter)
{
    // Calls that arrive before the first poll are dropped, not queued, so a later call has to fill
    // the lists.
    if (!mFirstPollDone)
        return;
    Corvell::CTiming timing(refilter ? "UpdateSmartFilledControllers + Refilter" : "UpdateSmartFilledControllers",
                            kLogNotice, "timing");
    PresetQuery::FilterClauses clauses;
    BuildFilterClauses({}, clauses, true);
    GetFilterLists().RefreshNames(clauses);
    if (refilter)
        UpdatePresetList(true, true);
}

// Works out which entries match, leaving the entry names alone. Unlike
// UpdateSmartFilledControllers, it takes the search text into account and does not wait for the
// first poll.
void PresetBrowserController::UpdateSmartFilledMatchingNames()
{
    Corvell::CTiming timing("Time to UpdateSmartFilledMatchingNames", kLogDebug, "timing");
    PresetBrowserFilterLists& lists = GetFilterLists();
    // Without a model the search text is empty and the refresh still runs.
    const std::string searchText = mModel ? mModel->browsingState.searchText : std::string();
    PresetQuery::FilterClauses clauses;
    BuildFilterClauses(searchText, clauses, false);
    // mFilterListOwner is dereferenced here, so it must be set before this method is called.
    lists.RefreshMatching(clauses, mLastFilterClause, searchText, mProductInstrumentKey, *mFilterListOwner);
}

// Callers change the visible flags first; this call then only recomputes the matches.
void PresetBrowserController::ApplyFilterListVisibility()
{
    // The visible flag lives in each filter list itself: matching only the visible ones is
    // all there is to pass on.
    UpdateSmartFilledMatchingNames();
}

// Lists the type names used by at least one preset that passes every condition. An empty bank,
// kAnyMode and kAllInstruments each leave their condition out. For example, an empty bank with
// bankKind 0 and kAnyMode yields p.factory = 1, plus any instrument and variation condition and
// the hidden-preset one.
std::vector<std::string> PresetBrowserController::GetTypeNames(std::int32_t mode, const std::string& bank,
                                                               std::int32_t bankKind, std::int32_t instrumentKey)
{
    // Conditions collect here together with their bound values. The statement text below has no
    // WHERE of its own, so it relies on AppendWhereClause to supply the keywords.
    BoundSql where;
    if (!bank.empty())
    {
        BoundSql condition(std::string(" p.name = "));
        condition.Bind(bank);
        AppendWhereClause(where, condition);
    }
    // Kind 1 selects non-factory banks and kind 2 accepts both; any other value falls back to
    // factory banks.
    if (bankKind == 1)
        AppendWhereClause(where, BoundSql(std::string(" p.factory = 0")));
    else if (bankKind != 2)
        AppendWhereClause(where, BoundSql(std::string(" p.factory = 1")));
    if (mode != kAnyMode)
        AppendWhereClause(where, BoundSql("  pi.mode =?", { static_cast<std::int64_t>(mode) }));
    if (instrumentKey != kAllInstruments)
        AppendWhereClause(where, BoundSql(" pi.instrument_key =?", { static_cast<std::int64_t>(instrumentKey) }));
    // The variation comes from the controller's state, not from an argument, so the same call can
    // give different names after it changes.
    if (mCurrentVariationKey)
        AppendWhereClause(where, BoundSql(" pi.instrument_variation_key_id = ?", { *mCurrentVariationKey }));
    AppendWhereClause(where, BoundSql(std::string(" (pi.hide_in_browser = 0) ")));

    BoundSql statement(std::string("SELECT DISTINCT(t.name) FROM Types_V2 t INNER JOIN Preset_Id pi ON pi.type_v2 = "
                                   "t.key_id INNER JOIN Packs p ON pi.pack = p.key_id "));
    // No column of Instruments is read. The inner join only drops presets whose instrument key has
    // no row there.
    if (instrumentKey != kAllInstruments)
        statement += " INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
    statement += where;
    statement += " ORDER BY LOWER(t.name) ASC ";
    return FirstColumn(RunFilterQuery(statement));
}

// General form of the "names in use" query for a table linked to presets through keyColumn. Table
// and column names cannot be bound as SQL values and are spliced into the text, so pass only fixed
// schema names; the mode, instrument and restriction values are bound. Neither the hidden flag nor
// the current variation is considered.
std::vector<std::string> PresetBrowserController::GetUsedVocabularyNames(const std::string& table, std::int32_t mode,
                                                                        std::int32_t instrumentKey,
                                                                        const std::string& keyColumn,
                                                                        const std::string& restrictionColumn,
                                                                        const std::string& restrictionValue)
{
    BoundSql where;
    if (mode != kAnyMode)
        AppendWhereClause(where, BoundSql(" pi.mode =?", { static_cast<std::int64_t>(mode) }));
    if (instrumentKey != kAllInstruments)
        AppendWhereClause(where, BoundSql(" pi.instrument_key =?", { static_cast<std::int64_t>(instrumentKey) }));
    // Both parts are needed: an empty restriction value means no restriction, which GetBankNames
    // uses for its "all banks" case.
    if (!restrictionColumn.empty() && !restrictionValue.empty())
        AppendWhereClause(where, BoundSql("t." + restrictionColumn + " = ?", { restrictionValue }));
    BoundSql statement("SELECT DISTINCT(t.name) FROM " + table + " t  INNER JOIN Preset_Id pi ON pi." + keyColumn
                       + " = t.key_id ");
    if (instrumentKey != kAllInstruments)
        statement += " INNER JOIN Instruments i ON i.key_id = pi.instrument_key ";
    statement += where;
    statement += " ORDER BY LOWER(t.name) ASC ";
    return FirstColumn(RunFilterQuery(statement));
}

std::vector<std::string> PresetBrowserController::GetBankNames(std::int32_t bankKind, std::int32_t mode,
                                                               std::int32_t instrumentKey)
{
    // Kind 0 becomes factory = 1 and kind 1 becomes factory = 0. Any other kind gives an empty
    // string, which switches the restriction off.
    const char* factory = bankKind == 0 ? "1" : bankKind == 1 ? "0" : "";
    return GetUsedVocabularyNames("Packs", mode, instrumentKey, "pack", "factory", factory);
}

// Builds the statement without running it. The outer join keeps banks that have no presets: their
// instrument_key is NULL, which the usable condition accepts explicitly. One accepted preset row
// is enough to list a bank, and DISTINCT folds the rest.
BoundSql BuildBankNamesQuery(const PresetBrowserController& controller, std::int32_t bankKind)
{
    // A bank counts unless all its presets are one-instrument presets of the multi-only instrument.
    const std::string usable = " (pi.instrument_key IS NULL OR NOT(pi.instrument_key = 26 AND pi.mode = 0))";
    std::string condition;
    if (bankKind == 0)
        condition = " p.factory = 1 AND " + usable;
    else if (bankKind == 1)
        condition = " p.factory = 0";
    else
        condition = usable;
    BoundSql statement(std::string("SELECT DISTINCT(p.name) FROM Packs p LEFT OUTER JOIN Preset_Id pi ON pi.pack = p.key_id "));
    statement += " WHERE " + condition;
    // Applies to effect products only. A bank without presets has a NULL variation here, so this
    // condition removes it despite the outer join.
    if (controller.mProductIsEffect && controller.mCurrentVariationKey)
    {
        statement += " AND pi.instrument_variation_key_id = ";
        statement.Bind(*controller.mCurrentVariationKey);
    }
    // Banks appear in key order, unlike the type and vocabulary names, which are sorted
    // alphabetically.
    statement += " ORDER BY p.key_id";
    return statement;
}

std::vector<std::string> PresetBrowserController::GetAllBankNames(std::int32_t bankKind)
{
    return FirstColumn(RunFilterQuery(BuildBankNamesQuery(*this, bankKind)));
}

// Fills the map from characteristic type to names, discarding its former content. Names found in
// the database come first, then the built-in vocabulary adds what is lacking.
void PresetBrowserController::GetCharacteristicsByType(CharacteristicsMap& characteristics)
{
    constexpr std::string_view kFirstCharacteristic = "Vorizer Factory";
    characteristics.clear();
    const VocabularyTree builtIn = mProductIsEffect ? VocabularyTree(EffectCharacteristicTree)
                                                    : VocabularyTree(InstrumentCharacteristicTree);
    // A missing preset manager counts as normal mode. In sound design mode the query is skipped
    // and only the built-in names are offered.
    if (mPresetManager == nullptr || !mPresetManager->IsSoundDesignMode())
    {
        BoundSql statement(std::string(
            "SELECT DISTINCT c.name, ct.name FROM Characteristics c INNER JOIN Characteristics_Types ct ON ct.key_id "
            "= c.type_key INNER JOIN Preset_Characteristics pc ON pc.characteristic_key = c.key_id INNER JOIN "
            "Preset_Id pi ON pi.key_id = pc.preset_key INNER JOIN Instruments i ON i.key_id = pi.instrument_key "
            "WHERE i.key_id "));
        // Both product kinds share one list of effect instrument keys: effects keep presets on the
        // list, instruments keep those off it.
        statement += mProductIsEffect ? " IN (" : " NOT IN (";
        bool first = true;
        for (std::uint32_t key = 0; key < kInstrumentCatalogueSize; ++key)
            if (InstrumentCatalogue[key].mCategory == kEffectsCategory)
            {
                if (!first)
                    statement += ",";
                // Bind adds the placeholder as well as the value, so only the commas are written
                // by hand. Two effect keys give "?,?" inside the brackets.
                statement.Bind(static_cast<std::int64_t>(key));
                first = false;
            }
        // The comparison yields 1 for the preferred name and 0 for others, so descending order
        // puts it first; the rest follow alphabetically. Appending row by row below keeps that
        // order within each type.
        statement += ") ORDER BY c.name == ";
        statement.Bind(std::string(kFirstCharacteristic));
        statement += " DESC, LOWER(c.name) ASC";
        for (const FilterRow& row : RunFilterQuery(statement))
            if (row.size() >= 2 && row[0] && row[1])
                characteristics[*row[1]].push_back(*row[0]);
    }
    for (const VocabularyTreeRow& row : builtIn)
    {
        // Indexing creates the type when the database had none, so every built-in type ends up in
        // the map.
        std::vector<std::string>& names = characteristics[std::string(row.mWord)];
        // Built-in names go after the database ones, and the exact, case-sensitive search prevents
        // duplicates.
        for (std::string_view name : row.mValues)
            if (std::find(names.begin(), names.end(), name) == names.end())
                names.emplace_back(name);
    }
}

void PresetBrowserController::GetAllCharacteristicNames(std::vector<std::string>& names)
{
    CharacteristicsMap characteristics;
    GetCharacteristicsByType(characteristics);
    names = FlattenNameMap(characteristics);
}

// Builds, without running it, the query for names that match the typed text. Characteristics reach
// presets through the link table Preset_Characteristics, so column names a field there; for other
// tables it names a field of Preset_Id. There is no ORDER BY, so the order of the result is not
// fixed.
BoundSql PresetBrowserController::BuildSuggestionQuery(const std::string& text, const std::string& table,
                                                       const std::string& column) const
{
    BoundSql statement("SELECT DISTINCT(t.name) FROM " + table + " t ");
    if (table == "Characteristics")
        statement += "INNER JOIN Preset_Characteristics pc ON pc." + column
                     + " = t.key_id LEFT  JOIN Preset_Id pi ON pi.key_id = pc.preset_key ";
    else
        statement += "LEFT JOIN Preset_Id pi ON pi." + column + " = t.key_id ";
    // These conditions reject the NULL rows of the left joins, so a name is suggested only if a
    // visible preset of this product's instrument uses it.
    statement += "WHERE pi.hide_in_browser = 0  AND pi.instrument_key = ";
    statement.Bind(static_cast<std::int64_t>(mProductInstrumentKey));
    if (mCurrentVariationKey)
    {
        statement += " AND pi.instrument_variation_key_id = ";
        statement.Bind(*mCurrentVariationKey);
    }
    statement += " AND LOWER(t.name) LIKE ";
    statement.Bind(MakeLikePattern(text));
    statement += " ";
    return statement;
}

} // namespace Corvell::JuceCorvellLib
