/*
 * Keeps the active filters as entries that can each undo themselves, and follows the browser's
 * filter lists in both directions. Refresh reads the lists, corrects the entries through
 * SyncCategory and passes the names to the view; RemoveAt runs an entry's action, which toggles
 * the name in its filter list or, for the store types, searches the store. Such a toggle can lead
 * back into Refresh while RemoveAt or Refresh is still running, so both work on copies and check
 * the state again afterwards. MakeEntry picks the action by type, and Bind supplies the
 * controllers that the actions receive.
 */
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <algorithm>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{

/** The filter list that entries of `type` toggle; null for the store types. */
SmartFilledController* ListOfType(std::int32_t type, PresetBrowserFilterLists& lists)
{
    switch (type)
    {
        case ActiveFilterType::kInstrument: return &lists.variations;
        case ActiveFilterType::kType: return &lists.types;
        case ActiveFilterType::kSubtype: return &lists.subtypes;
        case ActiveFilterType::kStyle: return &lists.characteristics;
        case ActiveFilterType::kBank: return &lists.banks;
        case ActiveFilterType::kDesigner: return &lists.designers;
        case ActiveFilterType::kArtist: return &lists.artists;
        default: return nullptr;
    }
}

// Reads the selection afresh at each call, so it sees toggles made by an action that ran a moment
// ago. Types without a filter list are never selected.
bool IsSelected(std::int32_t type, const std::string& name, PresetBrowserController& controller)
{
    const SmartFilledController* list = ListOfType(type, controller.GetFilterLists());
    if (list == nullptr)
        return false;
    const std::vector<std::string> selected = list->GetSelectedNames();
    return std::find(selected.begin(), selected.end(), name) != selected.end();
}

// The pointer from ListOfType is used unchecked. That holds because MakeEntry instantiates this
// template just for types that have a list there; a new type needs its case in ListOfType before
// it is used here.
template <std::int32_t type>
void ToggleInList(const std::string& name, PresetBrowserController* controller, TonebazaarController*)
{
    if (controller != nullptr)
        ListOfType(type, controller->GetFilterLists())->ToggleSelection(name, true, true);
}

// The text has to be set before Search runs, since the search itself is not given the name.
void SearchStoreBank(const std::string& name, PresetBrowserController*, TonebazaarController* store)
{
    if (store == nullptr)
        return;
    store->SetStoreSearchText(name);
    store->Search(true);
}

// Finds the store pack that contains the preset and searches for that pack instead of the preset.
// LIMIT 1 settles the case of a preset name that occurs in several packs; with no match the
// store's search text and selection stay as they were.
void SearchStorePreset(const std::string& name, PresetBrowserController* controller, TonebazaarController* store)
{
    if (store == nullptr || controller == nullptr)
        return;
    BoundSql query("SELECT pp.name FROM Purchasable_Packs pp INNER JOIN Purchasable_Packs_Presets ppp "
                   "ON pp.product_id = ppp.product_id WHERE ppp.name = ");
    query.Bind(name);
    query += " LIMIT 1";
    for (const FilterRow& row : controller->RunFilterQuery(query))
        if (!row.empty() && row[0])
        {
            store->SetStoreSearchText(*row[0]);
            store->SelectPackByName(*row[0]);
            return;
        }
}

} // namespace

void FilterEntry::RunAction() const
{
    if (action)
        action(name, controller, store);
}

void ActiveFilterList::Bind(PresetBrowserController* owner, IActiveFiltersView* strip,
                              TonebazaarController* storeController) noexcept
{
    controller = owner;
    view = strip;
    store = storeController;
}

void ActiveFilterList::ResetView() noexcept { view = nullptr; }

FilterEntry ActiveFilterList::MakeEntry(std::int64_t type, const std::string& name,
                                                PresetBrowserController* controller, TonebazaarController* store)
{
    FilterEntry entry;
    entry.name = name;
    entry.controller = controller;
    entry.store = store;
    switch (type)
    {
        case ActiveFilterType::kInstrument: entry.action = &ToggleInList<ActiveFilterType::kInstrument>; break;
        case ActiveFilterType::kType: entry.action = &ToggleInList<ActiveFilterType::kType>; break;
        case ActiveFilterType::kSubtype: entry.action = &ToggleInList<ActiveFilterType::kSubtype>; break;
        case ActiveFilterType::kStyle: entry.action = &ToggleInList<ActiveFilterType::kStyle>; break;
        case ActiveFilterType::kBank: entry.action = &ToggleInList<ActiveFilterType::kBank>; break;
        case ActiveFilterType::kStoreBank: entry.action = &SearchStoreBank; break;
        case ActiveFilterType::kStorePreset: entry.action = &SearchStorePreset; break;
        case ActiveFilterType::kDesigner: entry.action = &ToggleInList<ActiveFilterType::kDesigner>; break;
        case ActiveFilterType::kArtist: entry.action = &ToggleInList<ActiveFilterType::kArtist>; break;
        default: throw std::runtime_error("Filter callback not found");
    }
    // Narrowed only after the switch has limited the value to 0 to 8. Narrowed earlier, 4294967297
    // would become 1 and pass as kType instead of throwing.
    entry.type = static_cast<std::int32_t>(type);
    return entry;
}

// Equality looks at type and name alone, so an entry already present wins and keeps its own action
// and controllers, even if the new one carries others.
bool ActiveFilterList::Add(FilterEntry entry)
{
    if (std::find(entries.begin(), entries.end(), entry) != entries.end())
        return false;
    entries.push_back(std::move(entry));
    return true;
}

void ActiveFilterList::RemoveAt(std::size_t index, bool runAction)
{
    if (index >= entries.size())
        return;
    // The action reruns the list and may refresh the entries under us: copy first.
    const FilterEntry removed = entries[index];
    if (runAction)
        removed.RunAction();
    // The index is trusted only if the same filter is still there. With entries A, B, C and index
    // 1, a nested refresh that already dropped B leaves C at index 1, and C must stay.
    if (index >= entries.size() || !(entries[index] == removed))
        return;
    if (entries.size() == 1)
    {
        if (controller != nullptr)
            controller->LeaveSubtypesBrowseNode();
        entries.clear();
        // Whatever is still selected comes back here. If the last entry was removed without its
        // action, its name is still selected in the filter list and gets a new entry.
        Refresh();
    }
    else
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void ActiveFilterList::Refresh()
{
    if (controller == nullptr)
        return;
    PresetBrowserFilterLists& lists = controller->GetFilterLists();
    mDeselections.clear();
    SyncCategory(ActiveFilterType::kType, lists.types, true);
    SyncCategory(ActiveFilterType::kSubtype, lists.subtypes, true);
    SyncCategory(ActiveFilterType::kInstrument, lists.variations, lists.variations.active);
    SyncCategory(ActiveFilterType::kStyle, lists.characteristics, true);
    SyncCategory(ActiveFilterType::kBank, lists.banks, true);
    SyncCategory(ActiveFilterType::kDesigner, lists.designers, true);
    SyncCategory(ActiveFilterType::kArtist, lists.artists, true);
    if (view != nullptr)
    {
        std::vector<std::string> names;
        names.reserve(entries.size());
        for (const FilterEntry& entry : entries)
            names.push_back(entry.name);
        view->SetNames(names);
    }
    // Deselecting reruns the list, which refreshes this list again: only once this pass is done.
    // An action toggles, and a nested refresh may have deselected a name already: only names
    // still selected are run, or they would be selected again.
    const std::vector<FilterEntry> deselections = std::move(mDeselections);
    // Nested refreshes fill this member themselves, so it is emptied before the first action runs.
    // The loop walks the local vector, which they can't reach.
    mDeselections.clear();
    for (const FilterEntry& entry : deselections)
        if (controller != nullptr && IsSelected(entry.type, entry.name, *controller))
            entry.RunAction();
}

// Works in two passes: the first removes outdated entries of this type and notes those to
// deselect, the second appends the missing ones. With `included` false the selection counts as
// empty, so all entries of the type go.
void ActiveFilterList::SyncCategory(std::int32_t type, SmartFilledController& list, bool included)
{
    const std::vector<std::string> selected = included ? list.GetSelectedNames() : std::vector<std::string>();
    const std::vector<std::string>& offered = list.GetNames();
    const FilterListView* shown = list.GetFirstListener();
    // A list without a listener has no view that could be disabled, so its filters stay applied.
    const bool disabled = shown != nullptr && !shown->IsEnabledOnScreen();
    const auto contains = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    // A name the list no longer offers goes without its action: the filter is not toggled. While
    // it stays selected (a list not filled yet offers nothing) it comes back below, so a refresh
    // before the list's first fill loses no applied filter.
    std::erase_if(entries, [&](const FilterEntry& entry) {
        if (entry.type != type)
            return false;
        if (!contains(offered, entry.name))
            return true;
        if (!contains(selected, entry.name))
            return true;
        // The entry is only noted and stays for now. Running its action here would toggle the
        // list, and a refresh set off by that would change the entries while erase_if is walking
        // them.
        if (disabled)
            mDeselections.push_back(entry);
        return false;
    });
    // Add turns down names that already have an entry, so only new ones go to the end, in the
    // order of the selection.
    for (const std::string& name : selected)
        Add(MakeEntry(type, name, controller, store));
}

} // namespace Corvell::JuceCorvellLib
