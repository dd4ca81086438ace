/*
 * Keeps one ordered list of the selected filter names in step with the browser's filter lists and
 * hands the names to a bound view. Rebuild pulls the selections from the controller and runs
 * SyncCategory once per filter type, each pass working on the shared entries vector, then passes
 * all the names on in one call. Bind has to come first, because without a controller Rebuild
 * leaves the entries as they are.
 */
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterHolder.h"

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

void ActiveFilterHolder::Bind(PresetBrowserController* owner, IActiveFiltersView* strip,
                              TonebazaarController* storeController) noexcept
{
    controller = owner;
    view = strip;
    store = storeController;
}

void ActiveFilterHolder::ResetView() noexcept { view = nullptr; }

void ActiveFilterHolder::Rebuild()
{
    if (controller == nullptr)
        return;
    PresetBrowserFilterLists& lists = controller->GetFilterLists();
    SyncCategory(ActiveFilterType::kType, lists.types.GetSelectedNames());
    SyncCategory(ActiveFilterType::kSubtype, lists.subtypes.GetSelectedNames());
    // An inactive variations filter counts as having nothing selected, so its entries are dropped
    // instead of staying in the strip.
    SyncCategory(ActiveFilterType::kInstrument,
                 lists.variations.active ? lists.variations.GetSelectedNames() : std::vector<std::string>());
    SyncCategory(ActiveFilterType::kStyle, lists.characteristics.GetSelectedNames());
    SyncCategory(ActiveFilterType::kBank, lists.banks.GetSelectedNames());
    SyncCategory(ActiveFilterType::kDesigner, lists.designers.GetSelectedNames());
    SyncCategory(ActiveFilterType::kArtist, lists.artists.GetSelectedNames());
    if (view == nullptr)
        return;
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const ActiveFilterEntry& entry : entries)
        names.push_back(entry.name);
    view->SetNames(names);
}

void ActiveFilterHolder::SyncCategory(std::int32_t type, const std::vector<std::string>& selected)
{
    // The type test comes first so that a pass over one category can't remove a name that belongs
    // to another.
    std::erase_if(entries, [&](const ActiveFilterEntry& entry) {
        return entry.type == type && std::find(selected.begin(), selected.end(), entry.name) == selected.end();
    });
    for (const std::string& name : selected)
    {
        const ActiveFilterEntry entry { type, name };
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    }
}

} // namespace Corvell::JuceCorvellLib
