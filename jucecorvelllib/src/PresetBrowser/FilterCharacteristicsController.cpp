/*
 * Groups characteristic names by their type and answers list filling, navigation and filtering
 * from those groups. SetNames reads rows of the shape BuildNamesQuery asks for and fills
 * namesByType, which the typed lists and the focused-type lookups then read, so they have nothing
 * to show before it has run. While focusedType has names, positions count within that group;
 * otherwise the base class works on the full list. GetFilterClause turns the selection into joins
 * and a condition for the preset query.
 */
#include "jucecorvelllib/src/PresetBrowser/FilterCharacteristicsController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

void FilterCharacteristicsController::RemoveAllListeners()
{
    SmartFilledController::RemoveAllListeners();
    typedLists.clear();
}

void FilterCharacteristicsController::RemoveTypedListener(FilterListView* component)
{
    typedLists.erase(std::remove_if(typedLists.begin(), typedLists.end(),
                                    [component](const auto& pair) { return pair.second == component; }),
                     typedLists.end());
}

// The inner SELECT finds the matching presets and the outer one lists the characteristics those
// presets carry, so a preset found through one characteristic still offers its others. The two
// result columns, name and type name, are what SetNames reads as row[0] and row[1].
BoundSql FilterCharacteristicsController::BuildNamesQuery(const std::string& joins, const BoundSql& where,
                                                          const std::string& alias, const BoundSql& searchColumns,
                                                          const BoundSql& withPrefix)
{
    BoundSql query = withPrefix;
    query += "SELECT DISTINCT " + alias + ".name, ct.name FROM (SELECT pi.Name AS pName, pi.key_id AS pKey ";
    query += searchColumns;
    query += PresetQuery::kFromPresets;
    query += joins;
    query += where;
    query += ") AS res JOIN Preset_Characteristics pc ON res.pKey = pc.preset_key JOIN Characteristics " + alias
             + " ON pc.characteristic_key = " + alias + ".key_id JOIN Characteristics_Types ct ON ct.key_id = "
             + alias + ".type_key ";
    return query;
}

void FilterCharacteristicsController::SetNames(const BoundSql& select, bool)
{
    names.clear();
    if (hasAllEntry)
        names.emplace_back(kAllEntry);
    namesByType.clear();
    for (const FilterRow& row : Run(select))
    {
        // A row without a name is dropped; one without a type still enters `names` but joins no
        // group.
        if (row.empty() || !row[0])
            continue;
        // DISTINCT covers the pair of name and type, so a name filed under two types appears twice
        // in `names` and once in each group.
        names.push_back(*row[0]);
        if (row.size() >= 2 && row[1])
            namesByType[*row[1]].push_back(*row[0]);
    }
    for (auto& [type, typeNames] : namesByType)
        SortNames(typeNames);
    SetMatchingNamesFromList(names);
}

// The type is the text after the last blank: "Filter Genres" gives "Genres", and a name without a
// blank is the type itself. A type with no names gives an empty list.
std::vector<std::string> FilterCharacteristicsController::NamesOfType(const std::string& registrationName) const
{
    const size_t blank = registrationName.rfind(' ');
    const std::string type = blank == std::string::npos ? registrationName : registrationName.substr(blank + 1);
    const auto found = namesByType.find(type);
    return found == namesByType.end() ? std::vector<std::string>() : found->second;
}

// An earlier list is replaced only when both the registration name and the component name agree,
// so two differently named components can show the same type. A null component is stored too,
// which is why the pointer is tested before entries are set or highlighted.
void FilterCharacteristicsController::AddTypedListener(const std::string& registrationName,
                                                       FilterListView* component)
{
    const std::string componentName = component != nullptr ? component->GetComponentName() : std::string();
    const auto found = std::find_if(typedLists.begin(), typedLists.end(), [&](const auto& pair) {
        return pair.first == registrationName && pair.second != nullptr
               && pair.second->GetComponentName() == componentName;
    });
    if (found != typedLists.end())
    {
        found->second->RemoveFromParent();
        typedLists.erase(found);
    }
    typedLists.emplace_back(registrationName, component);
    if (component != nullptr)
        component->SetEntries(NamesOfType(registrationName), 0, true);
}

void FilterCharacteristicsController::NotifyListeners()
{
    for (const auto& [type, typeNames] : namesByType)
        for (const auto& [registration, component] : typedLists)
            if (registration == type && component != nullptr)
                component->SetEntries(NamesOfType(type), 0, true);
}

std::vector<std::string> FilterCharacteristicsController::GetFocusedTypeNames() const
{
    const auto found = namesByType.find(focusedType);
    return found == namesByType.end() ? std::vector<std::string>() : found->second;
}

void FilterCharacteristicsController::SetFocusedIndex(std::int32_t index, std::int32_t number)
{
    // The highlight below uses `focusedIndex` as it stands after this call, not the raw argument,
    // so the base has to go first.
    SmartFilledController::SetFocusedIndex(index, number);
    for (const auto& [registration, component] : typedLists)
        if (registration == focusedType && component != nullptr)
            component->HighlightEntry(focusedIndex, number);
}

std::vector<std::int32_t> FilterCharacteristicsController::GetEnabledIndices()
{
    const std::vector<std::string> focused = GetFocusedTypeNames();
    if (focused.empty())
        return SmartFilledController::GetEnabledIndices();
    // Positions within the focused type's names, not within `names`: three names give 0, 1, 2.
    std::vector<std::int32_t> indices(focused.size());
    for (size_t index = 0; index < focused.size(); ++index)
        indices[index] = static_cast<std::int32_t>(index);
    return indices;
}

std::vector<std::string> FilterCharacteristicsController::GetEnabledNames()
{
    std::vector<std::string> focused = GetFocusedTypeNames();
    if (focused.empty())
        return SmartFilledController::GetEnabledNames();
    std::erase_if(focused, [this](const std::string& name) { return !IsMatching(name); });
    return focused;
}

std::int32_t FilterCharacteristicsController::NextEnabledIndex(std::int32_t index, std::int32_t step)
{
    const std::vector<std::string> focused = GetFocusedTypeNames();
    return FindNextEnabled(index, step, focused.empty() ? names : focused, acceptEmptyNames);
}

std::string FilterCharacteristicsController::GetName(std::int32_t index)
{
    const std::vector<std::string> focused = GetFocusedTypeNames();
    if (!focused.empty() && index >= 0 && index < static_cast<std::int32_t>(focused.size()))
        return focused[static_cast<size_t>(index)];
    return SmartFilledController::GetName(index);
}

// Two selected names give c0.name IN ( ? , ? ). That accepts a preset with either one, and a
// preset with both comes back as two joined rows, which a statement grouping by preset can count.
// With nothing selected the clause is emptied and `joins` stays as it was.
void FilterCharacteristicsController::GetFilterClause(const std::string&, BoundSql& clause, std::string& joins)
{
    clause.clear();
    if (selectedNames.empty())
        return;
    joins += " JOIN Preset_Characteristics pc0 ON pi.key_id = pc0.preset_key JOIN Characteristics c0 ON "
             "pc0.characteristic_key = c0.key_id JOIN Characteristics_Types ct0 ON c0.type_key = ct0.key_id ";
    clause += "c0.name IN ( ";
    bool first = true;
    for (const std::string& name : selectedNames)
    {
        if (!first)
            clause += " , ";
        clause.Bind(name);
        first = false;
    }
    clause += " )";
}

} // namespace Corvell::JuceCorvellLib
