/*
 * Adapts the variations filter to renamed instruments and to one special entry that stands for a
 * condition of its own.
 */
#include "jucecorvelllib/src/PresetBrowser/FilterVariationsController.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"

namespace Corvell::JuceCorvellLib
{

BoundSql FilterVariationsController::BuildNamesQuery(const std::string& joins, const BoundSql& where,
                                                     const std::string& alias, const BoundSql& searchColumns,
                                                     const BoundSql& withPrefix)
{
    BoundSql query = withPrefix;
    query += "SELECT DISTINCT " + alias + ".display_name as name0 ";
    query += searchColumns;
    query += PresetQuery::kFromPresets;
    query += joins;
    query += where;
    if (!renamedOldKeys.empty())
    {
        // Continues the caller's condition or starts one. Two old keys after a non-empty `where`
        // add AND pi.instrument_key NOT IN (?,?); with no keys the block is skipped, so the list
        // is never empty.
        query += where.empty() ? " WHERE " : " AND ";
        query += "pi.instrument_key NOT IN (";
        for (size_t index = 0; index < renamedOldKeys.size(); ++index)
        {
            if (index > 0)
                query += ",";
            query.Bind(static_cast<std::int64_t>(renamedOldKeys[index]));
        }
        query += ")";
    }
    return query;
}

std::string FilterVariationsController::GetEntryImage(const std::string& name)
{
    return SmartFilledController::GetEntryImage(GetRenamedInstrumentName(name));
}

void FilterVariationsController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins)
{
    SmartFilledController::GetFilterClause(separator, clause, joins);
    // Applies when kMultiEntry is the sole selection; beside other names the base clause stands.
    // The assignment discards the base's text and bound values but keeps the joins it added, and
    // the new condition needs the alias v among them.
    if (selectedNames.size() == 1 && *selectedNames.begin() == kMultiEntry)
    {
        clause = BoundSql("(v.name=");
        clause.Bind(std::string(kSiblingProduct));
        clause += " AND pi.instrument_key_part1 != 0 AND pi.instrument_key_part2 != 0)";
    }
}

} // namespace Corvell::JuceCorvellLib
