#pragma once

/** The filters that narrow the browser's list right now, one entry per selected name of each
    filter list, for the browser's active-filter strip. The list lives in the browser
    controller; the strip is bound while the browser view is, and is handed the entries' names
    after every refresh.
    @code
    activeFilters.Bind(&controller, strip, store);   // store: null unless the browser is the store's
    activeFilters.Refresh();     // after any change of the filter lists' selections
    @endcode
*/

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ActiveFilterList;
class PresetBrowserController;
class TonebazaarController;

/** What an active-filter entry filters. */
namespace ActiveFilterType
{
inline constexpr std::int32_t kInstrument = 0;
inline constexpr std::int32_t kType = 1;
inline constexpr std::int32_t kSubtype = 2;
inline constexpr std::int32_t kStyle = 3;
inline constexpr std::int32_t kBank = 4;
inline constexpr std::int32_t kStoreBank = 5;
inline constexpr std::int32_t kStorePreset = 6;
inline constexpr std::int32_t kDesigner = 7;
inline constexpr std::int32_t kArtist = 8;
} // namespace ActiveFilterType

class SmartFilledController;

/** One active filter: what it filters and how to toggle it again in its filter list. */
struct FilterEntry
{
    using Action = std::function<void(const std::string& name, PresetBrowserController* controller,
                                      TonebazaarController* store)>;

    std::int32_t type = ActiveFilterType::kType;
    std::string name;
    /** Toggles the name in its filter list (or, for the store types, searches the store). */
    Action action;
    PresetBrowserController* controller = nullptr;
    TonebazaarController* store = nullptr;

    /** Entries are the same filter when type and name are. */
    bool operator==(const FilterEntry& other) const { return type == other.type && name == other.name; }
    /** Runs the action with the entry's name and controllers; nothing without an action. */
    void RunAction() const;
};

/** The browser's active-filter strip as the active filter list drives it. */
class IActiveFiltersView
{
public:
    virtual ~IActiveFiltersView() = default;

    /** The strip's listener: the list whose entries it shows (null when unbound). */
    virtual void SetActiveFilterList(ActiveFilterList* list) { (void) list; }
    /** The names of the entries, in the list's order. */
    virtual void SetNames(const std::vector<std::string>& names) = 0;
    /** The names the strip shows, ascending, each once. */
    virtual std::vector<std::string> GetShownNames() const { return {}; }
    /** Gives the keyboard focus to its first (or last) entry; false when it shows none. */
    virtual bool FocusEntry(bool last)
    {
        (void) last;
        return false;
    }
};

class ActiveFilterList
{
public:
    /** Binds the list to its controller, the strip and the store controller (each may be
        null; the store's only when the preset manager's browser controller is the store's). */
    void Bind(PresetBrowserController* controller, IActiveFiltersView* view,
              TonebazaarController* store = nullptr) noexcept;
    /** Forgets the strip; the entries stay. */
    void ResetView() noexcept;
    void Clear() noexcept { entries.clear(); }
    /** An entry with the filter action of `type`; throws std::runtime_error "Filter callback
        not found" for a type outside 0 to 8. */
    static FilterEntry MakeEntry(std::int64_t type, const std::string& name, PresetBrowserController* controller,
                                       TonebazaarController* store);
    /** Appends `entry` unless the same filter is there; false then. */
    bool Add(FilterEntry entry);
    /** Removes the entry at `index` (nothing outside the list), running its action first when
        `runAction`: its filter is toggled off. Removing the only entry leaves a subtypes browse
        position for its parent, empties the list and refreshes it from the filter lists. */
    void RemoveAt(std::size_t index, bool runAction);
    /** Brings the entries in line with the filter lists, category by category (types,
        subtypes, instruments while that filter takes part, styles, banks, designers, artists):
        entries of names their list no longer offers or no longer selects go without their
        actions, selected names without an entry are appended, the others keep their places; a
        selected name whose list is disabled on screen is deselected through its action. Then
        the strip gets the names. Nothing without a controller. */
    void Refresh();

    const std::vector<FilterEntry>& GetEntries() const noexcept { return entries; }
    PresetBrowserController* GetController() const noexcept { return controller; }
    IActiveFiltersView* GetView() const noexcept { return view; }
    TonebazaarController* GetStoreController() const noexcept { return store; }

private:
    void SyncCategory(std::int32_t type, SmartFilledController& list, bool included);

    std::vector<FilterEntry> entries;
    /** Entries of disabled lists, deselected once a refresh is done. */
    std::vector<FilterEntry> mDeselections;
    PresetBrowserController* controller = nullptr;
    TonebazaarController* store = nullptr;
    IActiveFiltersView* view = nullptr;
};

} // namespace Corvell::JuceCorvellLib
