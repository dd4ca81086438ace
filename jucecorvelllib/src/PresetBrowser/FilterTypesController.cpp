/*
 * Keeps the types list and the subtypes filter in step, and writes one clause for both. Changes
 * flow from types to subtypes through the owner: a refresh is passed on, and a replaced selection
 * clears the subtypes.
 */
#include "jucecorvelllib/src/PresetBrowser/FilterTypesController.h"

#include "jucecorvelllib/src/PresetBrowser/FilterSubtypesController.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentTypeOrder.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

// Filters as well as sorts: a name missing from InstrumentTypeOrder is dropped, and a repeated one
// is kept once.
void FilterTypesController::SortNames(std::vector<std::string>& list)
{
    std::vector<std::string> ordered;
    for (std::string_view type : InstrumentTypeOrder)
        if (std::find(list.begin(), list.end(), type) != list.end())
            ordered.emplace_back(type);
    list = std::move(ordered);
}

void FilterTypesController::NotifyListeners()
{
    // The types go first; the subtypes filter reads their names and selection, and does not notify
    // back.
    SmartFilledController::NotifyListeners();
    if (owner != nullptr)
        if (FilterSubtypesController* subtypes = owner->GetSubtypesFilter())
            subtypes->NotifyListeners();
}

void FilterTypesController::OnSelectionReplaced()
{
    if (owner == nullptr)
        return;
    if (FilterSubtypesController* subtypes = owner->GetSubtypesFilter())
    {
        subtypes->SetSelectedNames({}, false);
        subtypes->SetFocusedIndex(0, 0);
    }
}

void FilterTypesController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins)
{
    std::vector<std::string> types = GetSelectedNames();
    FilterSubtypesController* subtypes = owner != nullptr ? owner->GetSubtypesFilter() : nullptr;
    // The parts are joined by OR, so a type left in beside its selected subtype would admit the
    // type's other presets too.
    if (subtypes != nullptr)
        std::erase_if(types, [this](const std::string& type) { return HasSelectedSubtype(type); });
    BuildFilterClause(separator, clause, types);
    if (subtypes == nullptr)
        return;

    BoundSql sub;
    subtypes->GetFilterClause(" OR ", sub, joins);
    if (!clause.empty() && !sub.empty())
    {
        // (type_v2=a) and (subtype_v2=b OR subtype_v2=c) become one OR list.
        clause.text.pop_back();
        clause += " OR ";
        sub.text.erase(0, 1);
    }
    clause += sub;
}

bool FilterTypesController::HasSelectedSubtype(const std::string& type) const
{
    const FilterSubtypesController* subtypes = owner != nullptr ? owner->GetSubtypesFilter() : nullptr;
    if (subtypes == nullptr)
        return false;
    const std::vector<std::string> selected = subtypes->GetSelectedNames();
    for (const std::string& subtype : subtypes->GetSubtypesOf(type))
    {
        if (std::find(selected.begin(), selected.end(), subtype) == selected.end())
            continue;
        // The first selected entry decides. "All" stands first when present, so selecting it keeps
        // the condition on the whole type.
        return !(subtypes->HasAllEntry() && subtype == kAllEntry);
    }
    return false;
}

} // namespace Corvell::JuceCorvellLib
