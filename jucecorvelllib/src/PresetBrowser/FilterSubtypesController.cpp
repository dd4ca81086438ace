/*
 * Keeps subtypes grouped by type and feeds two kinds of list from them: a nested list per type and
 * the flat lists in `listeners`. SetNames rebuilds the groups and then calls NotifyListeners,
 * which reads the types filter through the owner to decide what each list shows. Navigation
 * follows CurrentType: with a type selected, an index counts within GetSubtypesOf that type,
 * otherwise within `names`. The methods that ask for the next index, the enabled indices or a name
 * must agree on this, or an index would name the wrong entry.
 */
#include "jucecorvelllib/src/PresetBrowser/FilterSubtypesController.h"

#include "jucecorvelllib/src/PresetBrowser/FilterTypesController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

// The entry stays with a null pointer instead of being erased, so the code that uses typedLists
// has to test the pointer. A later AddTypedListener for the same type replaces the entry.
void FilterSubtypesController::RemoveTypedListener(FilterListView* component)
{
    const auto found = std::find_if(typedLists.begin(), typedLists.end(),
                                    [component](const auto& pair) { return pair.second == component; });
    if (found != typedLists.end())
        found->second = nullptr;
}

void FilterSubtypesController::RemoveAllListeners()
{
    SmartFilledController::RemoveAllListeners();
    typedLists.clear();
}

void FilterSubtypesController::SetNames(const BoundSql& select, bool prune)
{
    SmartFilledController::SetNames(select, prune);
    subtypesByType.clear();

    // The same statement runs a second time with the type name as an extra column, so that each
    // subtype can be filed under its type. The statement must therefore already join the types
    // table under the alias t.
    BoundSql withTypes = select;
    const size_t from = withTypes.text.find(" FROM Preset_Id pi");
    // Without the expected FROM text there is no place for the extra column: the groups stay empty
    // and the notification below is skipped.
    if (from == std::string::npos)
        return;
    // The inserted text holds no placeholder, so the bound values still match theirs in number and
    // order.
    withTypes.text.insert(from, " , t.name ");
    for (const FilterRow& row : Run(withTypes))
    {
        if (row.size() < 2 || !row[0] || !row[1])
            continue;
        auto pair = std::find_if(subtypesByType.begin(), subtypesByType.end(),
                                 [&row](const auto& entry) { return entry.first == *row[1]; });
        if (pair == subtypesByType.end())
            pair = subtypesByType.insert(subtypesByType.end(), { *row[1], {} });
        pair->second.push_back(*row[0]);
    }
    for (auto& [type, subtypes] : subtypesByType)
        SortNames(subtypes);
    // Comes last because the lists are filled from the finished, sorted groups.
    NotifyListeners();
}

std::vector<std::string> FilterSubtypesController::GetSubtypesOf(const std::string& type) const
{
    const auto pair = std::find_if(subtypesByType.begin(), subtypesByType.end(),
                                   [&type](const auto& entry) { return entry.first == type; });
    if (pair == subtypesByType.end())
        return {};
    // "All" goes into a copy, so the stored groups hold just the names read and repeated calls
    // cannot pile it up.
    std::vector<std::string> subtypes = pair->second;
    if (hasAllEntry)
        subtypes.insert(subtypes.begin(), kAllEntry);
    return subtypes;
}

void FilterSubtypesController::AddTypedListener(const std::string& typeName, FilterListView* component)
{
    const auto found = std::find_if(typedLists.begin(), typedLists.end(),
                                    [&typeName](const auto& pair) { return pair.first == typeName; });
    if (found != typedLists.end())
    {
        if (found->second != nullptr)
            found->second->RemoveFromParent();
        typedLists.erase(found);
    }
    typedLists.emplace_back(typeName, component);
    if (component != nullptr)
        component->SetEntries(GetSubtypesOf(typeName), 0, true);
}

FilterListView* FilterSubtypesController::GetTypedList(const std::string& type) const
{
    for (const auto& [name, list] : typedLists)
        if (name == type)
            return list;
    return nullptr;
}

// Nested lists are refreshed for the types the types filter lists now. The flat lists get the
// subtypes of the selected types, followed by those of types that are relevant only through a
// selected subtype. With "Pad" selected and a selected subtype whose built-in type is "Bass", they
// show Pad's subtypes, then Bass's. Without an owner nothing is refreshed.
void FilterSubtypesController::NotifyListeners()
{
    if (owner == nullptr)
        return;
    FilterTypesController* types = owner->GetTypesFilter();
    if (types != nullptr)
        for (const std::string& type : types->GetNames())
        {
            const auto pair = std::find_if(typedLists.begin(), typedLists.end(),
                                           [&type](const auto& entry) { return entry.first == type; });
            if (pair != typedLists.end() && pair->second != nullptr)
                pair->second->SetEntries(GetSubtypesOf(type), 0, true);
        }

    std::vector<std::string> relevant;
    if (types != nullptr)
        relevant = types->GetSelectedNames();
    for (const std::string& subtype : GetSelectedNames())
        if (const std::optional<std::string> type = owner->FindBuiltInType(subtype))
            if (std::find(relevant.begin(), relevant.end(), *type) == relevant.end())
                relevant.push_back(*type);
    std::vector<std::string> flat;
    for (const std::string& type : relevant)
        for (std::string& subtype : GetSubtypesOf(type))
            flat.push_back(std::move(subtype));
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->SetEntries(flat, 0, true);
}

std::string FilterSubtypesController::CurrentType() const
{
    if (owner == nullptr)
        return {};
    const FilterTypesController* types = owner->GetTypesFilter();
    if (types == nullptr)
        return {};
    const std::vector<std::string> selected = types->GetSelectedNames();
    return selected.empty() ? std::string() : selected.front();
}

// Besides what the base does, the nested list of the current type is highlighted; `index` is a
// position in that list, counting its "All" entry when there is one.
void FilterSubtypesController::SetFocusedIndex(std::int32_t index, std::int32_t number)
{
    SmartFilledController::SetFocusedIndex(index, number);
    if (typedLists.empty())
        return;
    const std::string current = CurrentType();
    const auto pair = std::find_if(typedLists.begin(), typedLists.end(),
                                   [&current](const auto& entry) { return entry.first == current; });
    if (pair != typedLists.end() && pair->second != nullptr)
        pair->second->HighlightEntry(index, number);
}

std::vector<std::int32_t> FilterSubtypesController::GetEnabledIndices()
{
    if (owner == nullptr)
        return {};
    const std::string current = CurrentType();
    if (current.empty())
        return CollectEnabledIndices(names, acceptEmptyNames);
    return CollectEnabledIndices(GetSubtypesOf(current), acceptEmptyNames);
}

std::int32_t FilterSubtypesController::NextEnabledIndex(std::int32_t index, std::int32_t step)
{
    const std::string current = CurrentType();
    if (current.empty())
        return FindNextEnabled(index, step, names, acceptEmptyNames);
    return FindNextEnabled(index, step, GetSubtypesOf(current), acceptEmptyNames);
}

std::string FilterSubtypesController::GetName(std::int32_t index)
{
    const std::string current = CurrentType();
    if (current.empty())
        return SmartFilledController::GetName(index);
    const std::vector<std::string> subtypes = GetSubtypesOf(current);
    // Needed before the clamp, whose upper bound would be -1 for an empty list, below its lower
    // bound of 0.
    if (subtypes.empty())
        return {};
    // An index out of range gives the nearest entry: with three subtypes, -1 gives the first and 5
    // the third.
    return subtypes[static_cast<size_t>(std::clamp(index, 0, static_cast<std::int32_t>(subtypes.size()) - 1))];
}

} // namespace Corvell::JuceCorvellLib
