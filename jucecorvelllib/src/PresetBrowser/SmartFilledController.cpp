/*
 * Keeps one filter list in step with its views and turns its selection into SQL. Init stores the
 * owner, through which every query runs; SetNames then fills the names and marks them all as
 * matching, and later calls narrow the matching set or change the selection. Those changes go
 * through NotifyListeners, which resends the names to the registered lists and the home list,
 * while NotifyOwner asks the owner to update its presets. Navigation works on indices into the
 * same names vector, so an index is valid only until the names change. The owner and the views are
 * borrowed pointers and are not deleted here.
 */
#include "jucecorvelllib/src/PresetBrowser/SmartFilledController.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include <algorithm>
#include <cctype>

namespace Corvell::JuceCorvellLib
{
namespace
{
// Bytes upper-cased by the C locale and compared as signed: bytes of 0x80 and above sort first.
bool NameLess(const std::string& left, const std::string& right)
{
    // Only the shared length is compared first; on a tie the shorter name wins. "pad" against "PAD
    // 2" ties over three bytes, then 3 < 5 puts "pad" first.
    const size_t common = std::min(left.size(), right.size());
    for (size_t index = 0; index < common; ++index)
    {
        // The inner cast keeps toupper's argument in its valid range, as a negative char would be
        // undefined behaviour. The outer cast makes byte 0xC3 count as -61, ahead of 'A' at 65.
        const auto a = static_cast<signed char>(std::toupper(static_cast<unsigned char>(left[index])));
        const auto b = static_cast<signed char>(std::toupper(static_cast<unsigned char>(right[index])));
        if (a != b)
            return a < b;
    }
    return left.size() < right.size();
}

void AppendPlaceholders(BoundSql& sql, const std::vector<std::string>& values)
{
    for (size_t index = 0; index < values.size(); ++index)
    {
        // The comma goes before every value but the first, so three values give three placeholders
        // with two commas between them. An empty list would leave nothing inside the IN brackets,
        // so the caller returns before that.
        if (index > 0)
            sql += ",";
        sql.Bind(values[index]);
    }
}
} // namespace

SmartFilledController::~SmartFilledController()
{
    owner = nullptr;
}

std::vector<FilterRow> SmartFilledController::Run(const BoundSql& statement)
{
    // Without an owner a query yields no rows, so the callers need no null check of their own.
    if (owner == nullptr)
        return {};
    return owner->RunFilterQuery(statement);
}

std::vector<std::string> SmartFilledController::RunForFirstColumn(const BoundSql& statement)
{
    std::vector<std::string> column;
    for (const FilterRow& row : Run(statement))
        if (!row.empty() && row[0])
            column.push_back(*row[0]);
    return column;
}

void SmartFilledController::Init(const FilterSettings& newSettings, FilterListOwner* newOwner)
{
    settings = newSettings;
    // The owner has to be stored before the query below, because Run goes through it.
    owner = newOwner;
    BoundSql query("SELECT name, description FROM Descriptions WHERE table_display_name=");
    query.Bind(settings.displayName);
    for (const FilterRow& row : Run(query))
        if (row.size() >= 2 && row[0] && row[1])
            descriptions[*row[0]] = *row[1];
}

void SmartFilledController::RemoveTypedListener(FilterListView*) {}

void SmartFilledController::RemoveAllListeners()
{
    listeners.clear();
    homeList = nullptr;
}

BoundSql SmartFilledController::BuildNamesQuery(const std::string& joins, const BoundSql& where,
                                                 const std::string& alias, const BoundSql& searchColumns,
                                                 const BoundSql& withPrefix)
{
    // The prefix must come first, since a WITH clause precedes its SELECT. The remaining pieces
    // are appended in statement order, which keeps the bound values in line with their
    // placeholders.
    BoundSql query = withPrefix;
    query += "SELECT DISTINCT " + alias + "." + NameColumn() + " ";
    query += searchColumns;
    query += PresetQuery::kFromPresets;
    query += joins;
    query += where;
    // Operator 0 keeps rows equal to the restriction value and 1 keeps rows that differ; any other
    // number adds no condition.
    if (!settings.restrictionColumn.empty()
        && (settings.restrictionOperator == 0 || settings.restrictionOperator == 1))
    {
        // A non-empty `where` must already bring its own WHERE keyword, because the restriction is
        // then joined on with AND.
        query += where.empty() ? " WHERE " : " AND ";
        query += alias + "." + settings.restrictionColumn + (settings.restrictionOperator == 0 ? " = " : " != ");
        query.Bind(settings.restrictionValue);
    }
    return query;
}

void SmartFilledController::SetNames(const BoundSql& select, bool prune)
{
    names.clear();
    if (hasAllEntry)
        names.emplace_back(kAllEntry);
    for (std::string& name : RunForFirstColumn(select))
        names.push_back(std::move(name));
    SortNames(names);
    // Every fresh name starts as matching, and this call also refreshes the lists, so it has to
    // follow the sort.
    SetMatchingNamesFromList(names);
    if (prune)
        std::erase_if(selectedNames, [this](const std::string& selected)
                      { return std::find(names.begin(), names.end(), selected) == names.end(); });
}

void SmartFilledController::SortNames(std::vector<std::string>& list)
{
    // Names that differ only in case compare as equal, so the stable sort keeps them in the order
    // they arrived.
    if (settings.sortEntries)
        std::stable_sort(list.begin(), list.end(), NameLess);
}

std::string SmartFilledController::GetEntryImage(const std::string& name)
{
    // The first registered list with a non-empty image wins; the home list is not asked.
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            if (std::string image = listener->GetEntryImage(name, false); !image.empty())
                return image;
    return {};
}

void SmartFilledController::EntryClicked(bool close, std::int32_t first, std::int32_t second)
{
    if (owner == nullptr || !owner->HasBrowserView())
        return;
    // While several entries may be picked, by setting or by the Ctrl key, the panels stay open and
    // the result button signal is sent with true. A plain single click may close the panels and
    // sends false.
    if (settings.multiSelect || owner->IsCtrlKeyDown())
    {
        owner->EmitBrowserSignal("ShowHideResultButton", true);
        return;
    }
    if (close)
        owner->CloseFilterPanels(first, second);
    owner->EmitBrowserSignal("ShowHideResultButton", false);
}

void SmartFilledController::ShowEntryDescription(const FilterEntryView* entry, std::int32_t number, bool first,
                                                 bool second)
{
    if (entry == nullptr || owner == nullptr || !owner->HasBrowserView())
        return;
    EntryDescription shown;
    // The description is anchored at the middle of the entry, in whole units: x 10 and width 5
    // give 12.
    shown.centreX = entry->x + entry->width / 2;
    shown.centreY = entry->y + entry->height / 2;
    shown.name = entry->text;
    // The entry's own text is displayed, while the description and the image are both looked up
    // under the renamed instrument name.
    shown.key = GetRenamedInstrumentName(entry->text);
    if (const auto found = descriptions.find(shown.key); found != descriptions.end())
        shown.description = found->second;
    shown.image = GetEntryImage(shown.key);
    owner->ShowEntryDescription(*this, shown, number, first, second);
}

void SmartFilledController::ClearSelection(bool notifyOwner)
{
    SetSelectedNames({}, notifyOwner);
}

void SmartFilledController::NotifyListeners()
{
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->SetEntries(names, 0, true);
    if (homeList != nullptr)
        homeList->SetEntries(names, 0, true);
}

void SmartFilledController::NotifyOwner()
{
    if (owner != nullptr)
        owner->UpdatePresetList(true, true);
}

void SmartFilledController::SetFocusedIndex(std::int32_t index, std::int32_t number)
{
    focusedIndex = index;
    // Every registered list highlights the entry, but only the first one scrolls to it. The index
    // is stored unchecked, so its users test the range themselves.
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->HighlightEntry(focusedIndex, number);
    if (!listeners.empty() && listeners.front() != nullptr)
        listeners.front()->ScrollToEntry(index);
}

void SmartFilledController::ToggleFocusedEntry()
{
    // The focus starts at -1 and can outlive a shorter list, so both ends are checked before
    // indexing.
    if (focusedIndex < 0 || focusedIndex >= static_cast<std::int32_t>(names.size()))
        return;
    // Other entries are dropped unless the list is multi-select, and the false for notifyOwner
    // means the preset list is not updated by this call.
    ToggleSelection(names[static_cast<size_t>(focusedIndex)], false, false);
    for (FilterListView* listener : listeners)
        if (listener != nullptr)
            listener->RefreshEntry(focusedIndex);
    if (homeList != nullptr)
        homeList->RefreshEntry(focusedIndex);
}

std::vector<std::int32_t> SmartFilledController::GetEnabledIndices()
{
    return CollectEnabledIndices(names, acceptEmptyNames);
}

std::vector<std::string> SmartFilledController::GetEnabledNames()
{
    std::vector<std::string> enabledNames;
    // GetEnabledIndices is virtual, so an override may count differently; the range check keeps
    // foreign indices out of `names`.
    for (std::int32_t index : GetEnabledIndices())
        if (index >= 0 && index < static_cast<std::int32_t>(names.size()))
            enabledNames.push_back(names[static_cast<size_t>(index)]);
    return enabledNames;
}

std::vector<std::int32_t> SmartFilledController::GetMatchingIndices()
{
    std::vector<std::int32_t> indices;
    if (owner == nullptr)
        return indices;
    for (size_t index = 0; index < names.size(); ++index)
        if (IsMatching(names[index]))
            indices.push_back(static_cast<std::int32_t>(index));
    return indices;
}

std::int32_t SmartFilledController::NextEnabledIndex(std::int32_t index, std::int32_t step)
{
    return FindNextEnabled(index, step, names, acceptEmptyNames);
}

std::string SmartFilledController::GetName(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(names.size()))
        return {};
    return names[static_cast<size_t>(index)];
}

void SmartFilledController::OnSelectionReplaced() {}

void SmartFilledController::GetFilterClause(const std::string& separator, BoundSql& clause, std::string&)
{
    // The clause is emptied first, so with nothing selected the caller does not keep text from an
    // earlier call.
    clause.clear();
    if (!selectedNames.empty() || !settings.restrictionColumn.empty())
        BuildFilterClause(separator, clause, GetSelectedNames());
}

void SmartFilledController::AddListener(FilterListView* component)
{
    // A component is registered once at most; a duplicate would receive each refresh twice. Null
    // is refused too.
    if (component == nullptr || std::find(listeners.begin(), listeners.end(), component) != listeners.end())
        return;
    listeners.push_back(component);
    component->SetEntries(names, 0, true);
}

void SmartFilledController::RemoveListener(FilterListView* component)
{
    listeners.erase(std::remove(listeners.begin(), listeners.end(), component), listeners.end());
    // The same component can also be the home list, so that pointer is cleared as well to avoid
    // leaving it dangling.
    if (homeList == component)
        homeList = nullptr;
    RemoveTypedListener(component);
}

void SmartFilledController::SetEnabled(bool flag)
{
    enabled = flag;
    // Working on a copy lets the home list, which may be null, share the loop without becoming a
    // registered listener.
    std::vector<FilterListView*> components = listeners;
    components.push_back(homeList);
    for (FilterListView* component : components)
    {
        if (component == nullptr || !component->IsEnabledOnScreen())
            continue;
        component->OpenOrClose(flag);
        // A disabled list stays on screen as long as it has a selection, and SetMode receives true
        // in just that case. With nothing selected it is hidden.
        component->SetVisible(flag || !selectedNames.empty());
        component->SetMode(!flag && !selectedNames.empty());
    }
}

void SmartFilledController::SetHasAllEntry(bool flag)
{
    if (flag == hasAllEntry)
        return;
    if (flag)
    {
        // The entry goes into both the names and the matching set, so it can be chosen at once; it
        // is placed in front without sorting again.
        names.insert(names.begin(), kAllEntry);
        matchingNames.insert(kAllEntry);
    }
    else
    {
        if (!names.empty() && names.front() == kAllEntry)
            names.erase(names.begin());
        matchingNames.erase(kAllEntry);
    }
    hasAllEntry = flag;
    NotifyListeners();
}

void SmartFilledController::ToggleSelection(const std::string& name, bool keepOthers, bool notifyOwner)
{
    // Toggling a selected name only removes it, whatever the other flags say; the replacing of
    // other names happens on the way in.
    if (selectedNames.count(name) > 0)
        selectedNames.erase(name);
    else
    {
        if (!settings.multiSelect && !keepOthers)
        {
            selectedNames.clear();
            // The hook runs between the clearing and the insert, so an override sees an empty
            // selection.
            OnSelectionReplaced();
        }
        selectedNames.insert(name);
    }
    NotifyListeners();
    if (notifyOwner)
        NotifyOwner();
    // The active filters are refreshed even when notifyOwner is false; that flag governs only the
    // preset list update.
    if (owner != nullptr)
        owner->RefreshActiveFilters();
}

void SmartFilledController::AddTypedName(const std::string& name)
{
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    selectedNames.insert(name);
    matchingNames.insert(name);
    SetMatchingNamesFromList(names);
    NotifyListeners();
}

void SmartFilledController::SetSelectedNames(const std::vector<std::string>& list, bool notifyOwner)
{
    // Clearing an already empty selection returns early, which spares the lists and the owner a
    // needless refresh.
    if (list.empty() && selectedNames.empty())
        return;
    selectedNames = std::set<std::string>(list.begin(), list.end());
    // Choosing the "All" entry means no filter, so it empties the selection even when other names
    // came with it.
    if (hasAllEntry && selectedNames.count(kAllEntry) > 0)
        selectedNames.clear();
    NotifyListeners();
    if (notifyOwner)
        NotifyOwner();
}

std::vector<std::string> SmartFilledController::GetSelectedNames() const
{
    return { selectedNames.begin(), selectedNames.end() };
}

void SmartFilledController::SetMatchingNames(const std::set<std::string>& matching)
{
    matchingNames = matching;
    // The "All" entry is put back after each replacement, as the caller's set need not contain it.
    if (hasAllEntry)
        matchingNames.insert(kAllEntry);
    NotifyListeners();
}

void SmartFilledController::SetMatchingNamesFromList(const std::vector<std::string>& matching)
{
    SetMatchingNames(std::set<std::string>(matching.begin(), matching.end()));
}

bool SmartFilledController::IsEntryEnabled(const std::string& name, bool acceptEmpty) const
{
    // The order of these tests matters: an empty name is refused before anything else, and a
    // selected name stays enabled even in a disabled list, so it can still be deselected.
    if (name.empty() && !acceptEmpty)
        return false;
    if (selectedNames.count(name) > 0)
        return true;
    if (!enabled)
        return false;
    if (allEntriesMatch)
        return true;
    return IsMatching(name);
}

std::vector<std::int32_t> SmartFilledController::CollectEnabledIndices(const std::vector<std::string>& list,
                                                                      bool acceptEmpty) const
{
    std::vector<std::int32_t> indices;
    for (size_t index = 0; index < list.size(); ++index)
        if (IsEntryEnabled(list[index], acceptEmpty))
            indices.push_back(static_cast<std::int32_t>(index));
    return indices;
}

std::int32_t SmartFilledController::FindNextEnabled(std::int32_t index, std::int32_t step,
                                                    const std::vector<std::string>& list, bool acceptEmpty) const
{
    if (step == 0)
        return index;
    // Only the sign of the step counts; a step of 3 still moves to the next enabled entry.
    const std::int32_t direction = step > 0 ? 1 : -1;
    const auto count = static_cast<std::int32_t>(list.size());
    const auto inList = [count](std::int32_t at) { return at >= 0 && at < count; };
    const auto enabledAt = [&](std::int32_t at) { return IsEntryEnabled(list[static_cast<size_t>(at)], acceptEmpty); };

    std::int32_t at = index + direction;
    while (inList(at) && at != index && !enabledAt(at))
        at += direction;
    if (inList(at))
        return at;
    if (wrapNavigation && count > 0)
    {
        // Wraps to the opposite end. With four entries, moving on from 3 gives (4 + 4) % 4 = 0,
        // and moving back from 0 gives (-1 + 4) % 4 = 3. The search then ends at the starting
        // index at the latest.
        at = (at + count) % count;
        while (inList(at) && at != index && !enabledAt(at))
            at += direction;
        if (inList(at))
            return at;
    }
    // With no other enabled entry the position stays where it is, provided that entry is enabled.
    if (inList(index) && enabledAt(index))
        return index;
    if (count == 0)
        return direction > 0 ? -1 : 0;
    // As a last resort the position is held at the end it ran past, enabled or not: 4 in a list of
    // four becomes 3.
    return std::clamp(at, 0, count - 1);
}

void SmartFilledController::BuildFilterClause(const std::string& separator, BoundSql& clause,
                                              const std::vector<std::string>& list)
{
    std::vector<std::string> wanted;
    std::copy_if(list.begin(), list.end(), std::back_inserter(wanted), [](const std::string& n) { return !n.empty(); });
    // With only empty names there is nothing to look up, and the clause is left as it was.
    if (wanted.empty())
        return;

    BoundSql lookup("SELECT key_id FROM " + settings.tableName + " WHERE " + NameColumn() + " IN(");
    AppendPlaceholders(lookup, wanted);
    lookup += ")";
    if (!settings.restrictionColumn.empty())
    {
        lookup += " AND " + settings.restrictionColumn + " = ";
        lookup.Bind(settings.restrictionValue);
    }
    for (const FilterRow& row : Run(lookup))
    {
        // A row of another shape ends the lookup.
        if (row.size() != 1)
            break;
        if (!row[0])
            continue;
        // The first key opens the bracket and later ones start with the separator. Keys 3 and 7 on
        // column artist with " OR " give "(artist=? OR artist=?" with 3 and 7 bound.
        clause += clause.empty() ? "(" + settings.clauseColumn + "=" : separator + settings.clauseColumn + "=";
        clause.Bind(PresetQuery::ReadDecimal(row[0]->c_str()));
    }
    // The bracket is closed only if one was opened; a lookup without keys leaves an empty clause
    // empty.
    if (!clause.empty())
        clause += ")";
}

} // namespace Corvell::JuceCorvellLib
