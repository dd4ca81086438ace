// The browser view's binding: its named filter panels to the filter lists, its active-filter
// strip to the active filter list.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <initializer_list>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{
namespace
{
constexpr const char* kBindingLocation = "Corvell::JuceCorvellLib::PresetBrowserController::setBrowserComponent";

/** Every one of `names` the browser holds as a filter panel, in order. */
std::vector<FilterListView*> FindPanels(IPresetBrowserView& browser, std::initializer_list<const char*> names)
{
    std::vector<FilterListView*> panels;
    for (const char* name : names)
        if (FilterListView* panel = browser.FindFilterPanel(name))
            panels.push_back(panel);
    return panels;
}

void BindList(FilterListView* panel, SmartFilledController& filter)
{
    if (panel == nullptr)
        return;
    // The list's mode is "only the selected entries": a list bound in it would show nothing
    // until something is selected, and nothing can be selected in an empty list.
    panel->SetMode(false);
    panel->SetFilterController(&filter);
    filter.AddListener(panel);
}

void BindHome(FilterListView* panel, SmartFilledController& filter)
{
    if (panel == nullptr)
        return;
    panel->SetMode(true);
    panel->SetFilterController(&filter);
    filter.SetHomeList(panel);
    panel->SetEntries(filter.GetNames(), 0, true);
}
} // namespace

void PresetBrowserController::setBrowserComponent(IPresetBrowserView* browser)
{
    if (browser == nullptr)
        throw std::runtime_error("Failed to load preset browser");
    if (mBrowser != nullptr && mBrowser != browser)
        resetBrowserComponent();
    mBrowser = browser;
    BindFilterPanels(*browser);
    BuildBrowseTree();
    mActiveFilters.Refresh();
}

void PresetBrowserController::resetBrowserComponent()
{
    // The panels go with the view: no filter list may keep pointing at them.
    for (SmartFilledController* list : GetFilterLists().All())
        list->RemoveAllListeners();
    if (IActiveFiltersView* strip = mActiveFilters.GetView())
        strip->SetActiveFilterList(nullptr);
    mActiveFilters.ResetView();
    mBrowser = nullptr;
}

void PresetBrowserController::RefreshActiveFilters() { mActiveFilters.Refresh(); }

void PresetBrowserController::BindFilterPanels(IPresetBrowserView& browser)
{
    PresetBrowserFilterLists& lists = GetFilterLists();
    IActiveFiltersView* strip = browser.FindActiveFiltersPanel("Active Filters");
    PresetBrowserController* managed = mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr;
    mActiveFilters.Bind(this, strip, dynamic_cast<TonebazaarController*>(managed));
    if (strip != nullptr)
        strip->SetActiveFilterList(&mActiveFilters);

    // The banks and types panels are the browser's core: a GUI description without them is
    // broken, and the editor's build reports it. Only the strip is bound by then.
    const auto packs = FindPanels(browser, { "List Packs Filter", "Grid Packs Filter" });
    if (packs.empty())
        throw CException("SmartFilledComponent named \"List Packs Filter\" or \"Grid Packs Filter\" not found",
                         kBindingLocation, __LINE__);
    const auto types = FindPanels(browser, { "List Types Filter", "Grid Types Filter" });
    if (types.empty())
        throw CException("SmartFilledComponent named \"List Types Filter\" or \"Grid Types Filter\" not found",
                         kBindingLocation, __LINE__);
    FilterListView* subtypes = browser.FindFilterPanel("List Subtypes Filter");
    const auto designers = FindPanels(browser, { "List Designers Filter", "Grid Designers Filter" });
    FilterListView* artists = browser.FindFilterPanel("List Artists Filter");
    for (FilterListView* panel : packs)
        BindList(panel, lists.banks);
    for (FilterListView* panel : types)
        BindList(panel, lists.types);
    BindList(subtypes, lists.subtypes);
    for (FilterListView* panel : designers)
        BindList(panel, lists.designers);
    BindList(artists, lists.artists);

    struct CategoryPanels
    {
        const char* category;
        std::initializer_list<const char*> names;
    };
    const CategoryPanels categories[] = {
        { "Styles", { "List Characteristics Styles Filter", "Grid Characteristics Styles Filter" } },
        { "Genres", { "List Characteristics Genres Filter", "Grid Characteristics Genres Filter" } },
        { "Characteristics",
          { "List Characteristics Characteristics Filter", "Grid Characteristics Characteristics Filter" } },
    };
    for (const CategoryPanels& category : categories)
        for (FilterListView* panel : FindPanels(browser, category.names))
        {
            panel->SetFilterController(&lists.characteristics);
            lists.characteristics.AddTypedListener(category.category, panel);
        }

    BindList(browser.FindFilterPanel("Browser Sound Banks Filter"), lists.soundBanks);
    BindHome(browser.FindFilterPanel("Home Instruments Filter"), lists.variations);
    BindHome(browser.FindFilterPanel("Home Types Filter"), lists.types);
    BindHome(browser.FindFilterPanel("Home Designers Filter"), lists.designers);
    if (FilterListView* banksHome = browser.FindFilterPanel("Home Banks Filter"))
    {
        banksHome->SetMode(true);
        banksHome->SetFilterController(&lists.banks);
        lists.banks.SetHomeListener(banksHome);
    }
}

} // namespace Corvell::JuceCorvellLib
