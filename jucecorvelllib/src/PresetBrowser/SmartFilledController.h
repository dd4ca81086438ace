#pragma once

/** One filter list of the preset browser: every entry of its dimension (banks, types,
    characteristics, ...), the selected entries, the entries that would still find presets
    (matching), and a description per entry. It feeds its list components, answers their
    navigation and turns its selection into one clause of the browser's list statement.
    @code
    artists.Init({ "Artists", "artist", "Artists", "a" }, &owner);
    artists.SetNames(artists.BuildNamesQuery(joins, where, "a", {}, {}), true);
    artists.ToggleSelection("Someone", false, true);
    BoundSql clause, extraJoins;
    artists.GetFilterClause(" OR ", clause, extraJoins);   // (artist=? OR ...)
    @endcode
    Message thread only. The artists use this class as it is; the other dimensions derive.
*/

#include "jucecorvelllib/src/PresetBrowser/FilterListOwner.h"
#include "jucecorvelllib/src/PresetBrowser/FilterSettings.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/PresetBrowser/FilterListView.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** An entry component of a list as it reports itself for its description. */
struct FilterEntryView
{
    std::string text;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

class SmartFilledController
{
public:
    /** The pseudo-entry that stands for no selection. */
    static constexpr const char* kAllEntry = "All";

    SmartFilledController() = default;
    virtual ~SmartFilledController();

    SmartFilledController(const SmartFilledController&) = delete;
    SmartFilledController& operator=(const SmartFilledController&) = delete;

    /** Copies the settings and loads the entries' descriptions through `owner`. */
    virtual void Init(const FilterSettings& settings, FilterListOwner* owner);
    virtual void RemoveTypedListener(FilterListView* component);
    /** Forgets every list component (the browser view goes away). */
    virtual void RemoveAllListeners();
    /** The SELECT of this dimension's names over the presets that `joins` and `where` give. */
    virtual BoundSql BuildNamesQuery(const std::string& joins, const BoundSql& where, const std::string& alias,
                                     const BoundSql& searchColumns, const BoundSql& withPrefix);
    /** Runs `select` into the entry names, all matching; with `prune`, drops selected names that
        vanished. */
    virtual void SetNames(const BoundSql& select, bool prune);
    virtual void SortNames(std::vector<std::string>& list);
    virtual std::string GetEntryImage(const std::string& name);
    virtual void EntryClicked(bool close, std::int32_t first, std::int32_t second);
    virtual void ShowEntryDescription(const FilterEntryView* entry, std::int32_t number, bool first, bool second);
    virtual void ClearSelection(bool notifyOwner);
    virtual void NotifyListeners();
    virtual void NotifyOwner();
    virtual void SetFocusedIndex(std::int32_t index, std::int32_t number);
    virtual void ToggleFocusedEntry();
    virtual std::vector<std::int32_t> GetEnabledIndices();
    virtual std::vector<std::string> GetEnabledNames();
    virtual std::vector<std::int32_t> GetMatchingIndices();
    virtual std::int32_t NextEnabledIndex(std::int32_t index, std::int32_t step);
    virtual std::string GetName(std::int32_t index);
    /** A click replaced the single selection. */
    virtual void OnSelectionReplaced();
    /** Writes the clause of the selection into `clause` (emptied first); may add to `joins`. */
    virtual void GetFilterClause(const std::string& separator, BoundSql& clause, std::string& joins);

    /** Registers a list component and gives it the entry names. */
    void AddListener(FilterListView* component);
    /** Forgets `component` wherever it is bound here; a list component calls it as it goes. */
    void RemoveListener(FilterListView* component);
    void SetHomeList(FilterListView* component) { homeList = component; }
    /** The first registered list component; null when none is. */
    FilterListView* GetFirstListener() const noexcept { return listeners.empty() ? nullptr : listeners.front(); }
    void SetEnabled(bool flag);
    void SetHasAllEntry(bool flag);
    void ToggleSelection(const std::string& name, bool keepOthers, bool notifyOwner);
    void SetSelectedNames(const std::vector<std::string>& list, bool notifyOwner);
    /** A name the user typed: appended to the names (once), selected and available; then every
        name is available and the lists are refreshed. */
    void AddTypedName(const std::string& name);
    std::vector<std::string> GetSelectedNames() const;
    void SetMatchingNames(const std::set<std::string>& matching);
    void SetMatchingNamesFromList(const std::vector<std::string>& matching);
    bool IsMatching(const std::string& name) const { return matchingNames.count(name) > 0; }
    bool IsEntryEnabled(const std::string& name, bool acceptEmpty) const;
    std::vector<std::int32_t> CollectEnabledIndices(const std::vector<std::string>& list, bool acceptEmpty) const;
    std::int32_t FindNextEnabled(std::int32_t index, std::int32_t step, const std::vector<std::string>& list,
                                 bool acceptEmpty) const;
    /** The clause "(column=? OR column=?)" of the key ids of `list` in the dimension's table. */
    void BuildFilterClause(const std::string& separator, BoundSql& clause, const std::vector<std::string>& list);

    const std::vector<std::string>& GetNames() const noexcept { return names; }
    const std::set<std::string>& GetMatchingNames() const noexcept { return matchingNames; }
    const std::map<std::string, std::string>& GetDescriptions() const noexcept { return descriptions; }
    const FilterSettings& GetSettings() const noexcept { return settings; }
    std::int32_t GetFocusedIndex() const noexcept { return focusedIndex; }
    /** The browser model that owns this list; null before Init. */
    FilterListOwner* GetOwner() const noexcept { return owner; }
    bool HasAllEntry() const noexcept { return hasAllEntry; }
    bool IsEnabled() const noexcept { return enabled; }

    // Flags the owner and the browser view set per dimension.
    bool active = true;
    bool matchingWanted = true;
    bool allEntriesMatch = false;
    bool acceptEmptyNames = true;
    bool wrapNavigation = false;
    bool useDisplayName = false;

protected:
    /** The first column of every row whose first column is not NULL. */
    std::vector<std::string> RunForFirstColumn(const BoundSql& statement);
    std::vector<FilterRow> Run(const BoundSql& statement);
    /** "display_name" or "name". */
    const char* NameColumn() const noexcept { return useDisplayName ? "display_name" : "name"; }

    FilterListOwner* owner = nullptr;
    std::vector<FilterListView*> listeners;
    FilterListView* homeList = nullptr;
    FilterSettings settings;
    bool enabled = true;
    bool hasAllEntry = false;
    std::int32_t focusedIndex = -1;
    std::vector<std::string> names;
    std::set<std::string> selectedNames;
    std::set<std::string> matchingNames;
    std::map<std::string, std::string> descriptions;
};

} // namespace Corvell::JuceCorvellLib
