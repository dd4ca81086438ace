/*
 * Turns the selections of the browser's filter lists into SQL conditions and joins, and refreshes
 * the entries those lists show. BuildClauses makes one clause set from the selections and the
 * caller's inputs. Its reduced form, without the selections, suits RefreshNames, which reloads the
 * names each list offers; its full form suits RefreshMatching, which queries which of those names
 * still find presets. The lists need their settings from Init before any of this runs. Bound
 * values are matched to their places by order, so text and values have to be put together in the
 * same sequence.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"

#include "basictools/log/CLog.h"

#include <set>

namespace Corvell::JuceCorvellLib
{
namespace
{
using namespace PresetQuery;

// Takes `where` by value, so the caller's common conditions stay as they are and can start the
// next list's clause. The clauses come as pointers because an initializer list of BoundSql would
// copy each one.
BoundSql WithClauses(BoundSql where, std::initializer_list<const BoundSql*> clauses)
{
    for (const BoundSql* clause : clauses)
        AppendWhereClause(where, *clause);
    return where;
}

std::string Joins(std::initializer_list<std::string_view> parts, const std::string& extra)
{
    std::string joins;
    for (std::string_view part : parts)
        joins += part;
    return joins + extra;
}
} // namespace

// In the reduced form the clause fields of the lists stay empty, while instruments, visibility,
// view mode and variation key are filled in both forms.
FilterClauses PresetBrowserFilterLists::BuildClauses(const ClauseInputs& inputs, bool reduced)
{
    FilterClauses clauses;
    if (!reduced)
    {
        // Characteristics are combined with AND and the other lists with OR: a second chosen
        // characteristic narrows the result, a second chosen bank widens it. Each call can also
        // add the joins its clause needs.
        characteristics.GetFilterClause(" AND ", clauses.characteristics, clauses.extraJoins);
        banks.GetFilterClause(" OR ", clauses.banks, clauses.extraJoins);
        types.GetFilterClause(" OR ", clauses.types, clauses.extraJoins);
        if (variations.active)
            variations.GetFilterClause(" OR ", clauses.variations, clauses.extraJoins);
        artists.GetFilterClause(" OR ", clauses.artists, clauses.extraJoins);
        designers.GetFilterClause(" OR ", clauses.designers, clauses.extraJoins);
    }
    clauses.instrumentsPrefix = inputs.instruments.prefix;
    clauses.instrumentsCondition = inputs.instruments.condition;
    // Stays empty without a search text, so no condition then names the search column.
    if (!inputs.searchText.empty())
        clauses.searchMarker = " search_found ";

    AppendWhereClause(clauses.common, inputs.visibility);
    AppendWhereClause(clauses.common, BuildViewModeCondition(inputs.viewMode, inputs.tagName));
    if (inputs.variationKey)
        AppendWhereClause(clauses.common, BoundSql("pi.instrument_variation_key_id = ?", { *inputs.variationKey }));
    // The tag condition names the tags join in both forms.
    if (inputs.viewMode == BrowsingState::kViewTag)
        clauses.extraJoins += kTagsJoin;
    return clauses;
}

// The alias given for each list has to be the one it received in Init, and the joins beside it
// must bring in the tables its conditions name.
void PresetBrowserFilterLists::RefreshNames(const FilterClauses& reduced)
{
    const BoundSql& common = reduced.common;
    const BoundSql withInstruments = WithClauses(common, { &reduced.instrumentsCondition });
    const std::string& extra = reduced.extraJoins;
    // Names are loaded without a search column, so the search text does not affect which entries a
    // list offers.
    const BoundSql noColumns;
    const auto refill = [&](SmartFilledController& list, const std::string& joins, const BoundSql& where,
                            const char* alias, bool prune)
    { list.SetNames(list.BuildNamesQuery(joins, where, alias, noColumns, reduced.instrumentsPrefix), prune); };

    refill(types, Joins({ kTypesJoin, kBanksJoin, kVariationsJoin }, extra), withInstruments, "t", true);
    // Subtypes depend on the types clause instead of the instruments. BuildClauses leaves that
    // clause empty in the reduced form, so it restricts them only if the caller has filled it in.
    refill(subtypes, Joins({ kTypesJoin, kSubtypesJoin, kBanksJoin }, extra), WithClauses(common, { &reduced.types }),
           "st", true);
    refill(characteristics, Joins({ kBanksJoin, kVariationsJoin }, extra), withInstruments, "c", true);
    refill(variations, Joins({ kVariationsJoin, kBanksJoin }, extra), withInstruments, "v", true);
    refill(designers, Joins({ kDesignersJoin, kBanksJoin, kVariationsJoin }, extra), withInstruments, "sd", true);
    refill(artists, Joins({ kArtistsJoin, kBanksJoin, kVariationsJoin }, extra), withInstruments, "a", true);
    // Both bank lists are refilled with `prune` off, unlike the lists above.
    refill(banks, Joins({ kBanksJoin, kVariationsJoin }, extra), withInstruments, "p", false);
    refill(soundBanks, Joins({ kBanksJoin, kVariationsJoin }, extra), withInstruments, "p", false);
}

void PresetBrowserFilterLists::RefreshMatching(const FilterClauses& full, const BoundSql& lastWhere,
                                               const std::string& searchText, std::int32_t productInstrumentKey,
                                               FilterListOwner& owner)
{
    // Spares building the joins and the search column when no list wants its matches. Subtypes are
    // not asked, as they are matched along with the types.
    if (!characteristics.matchingWanted && !variations.matchingWanted && !artists.matchingWanted
        && !types.matchingWanted && !banks.matchingWanted && !designers.matchingWanted)
        return;
    BoundSql joins = BuildListJoins(productInstrumentKey);
    joins += full.extraJoins;
    const BoundSql searchColumns = BuildSearchColumn(searchText);
    const BoundSql marker(full.searchMarker);

    // The joins carry the featured join's bound key, which comes after the WITH part's and the
    // search column's values and before the WHERE values.
    const auto match = [&](SmartFilledController& list, const char* log, const char* alias, const BoundSql& where)
    {
        CORVELL_LOG_DEBUG("timing", log);
        BoundSql statement = list.BuildNamesQuery(joins.text, where, alias, searchColumns, full.instrumentsPrefix);
        // BuildNamesQuery got only the text of the joins, so their values are inserted here. With
        // 2 prefix values and 1 search value they go in at index 3, ahead of the WHERE values; at
        // another place, values would be bound to the wrong conditions.
        const auto at = statement.values.begin()
                        + static_cast<std::ptrdiff_t>(full.instrumentsPrefix.values.size()
                                                      + searchColumns.values.size());
        statement.values.insert(at, joins.values.begin(), joins.values.end());
        std::set<std::string> matching;
        // Rows without a name are skipped, and the set folds repeated names into one.
        for (const FilterRow& row : owner.RunFilterQuery(statement))
            if (!row.empty() && row[0])
                matching.insert(*row[0]);
        // Also called with an empty set, so a list that finds nothing does not keep its earlier
        // matches.
        list.SetMatchingNames(matching);
    };
    const auto wanted = [](const SmartFilledController& list) { return list.active && list.matchingWanted; };

    // Characteristics are matched under the caller's `lastWhere` as it stands; the lists below get
    // a clause put together here.
    if (wanted(characteristics))
        match(characteristics, "Update Characteristics.", "c", lastWhere);
    // Leaves out the variations' own clause, as the lists below do with theirs. With bank A
    // chosen, bank B should still count as matching if it has presets; under the banks' own clause
    // only A could match.
    if (wanted(variations))
        match(variations, "Update Variations.", "v",
              WithClauses(full.common, { &full.banks, &full.types, &full.characteristics, &full.instrumentsCondition,
                                         &full.designers, &full.artists, &marker }));
    if (wanted(types))
    {
        // Types and subtypes share this clause, which omits the types' selection, and the types'
        // wish for matches decides for both.
        const BoundSql where = WithClauses(full.common, { &full.banks, &full.characteristics,
                                                          &full.instrumentsCondition, &full.variations,
                                                          &full.designers, &full.artists, &marker });
        if (subtypes.active)
            match(subtypes, "Update Types & Subtypes.", "st", where);
        match(types, "Update Types & Subtypes.", "t", where);
    }
    if (wanted(banks))
        match(banks, "Update Packs.", "p",
              WithClauses(full.common, { &full.types, &full.characteristics, &full.instrumentsCondition,
                                         &full.variations, &full.designers, &full.artists, &marker }));
    if (wanted(designers))
        match(designers, "Update Designers.", "sd",
              WithClauses(full.common, { &full.banks, &full.types, &full.characteristics, &full.instrumentsCondition,
                                         &full.variations, &full.artists, &marker }));
    if (wanted(artists))
        match(artists, "Update Artists.", "a",
              WithClauses(full.common, { &full.banks, &full.types, &full.characteristics, &full.instrumentsCondition,
                                         &full.variations, &marker }));
}

} // namespace Corvell::JuceCorvellLib
