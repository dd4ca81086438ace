#pragma once

/** The filters that narrow the browser's list right now, one entry per selected name of each
    filter list, for the browser's active-filter strip. The holder lives in the browser
    controller; the strip is bound while the browser view is, and is handed the entries' names
    after every rebuild.
    @code
    holder.Bind(&controller, strip, store);   // store: null unless the browser is the store's
    holder.Rebuild();            // after any change of the filter lists' selections
    @endcode
*/

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class ActiveFilterHolder;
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

struct ActiveFilterEntry
{
    std::int32_t type = ActiveFilterType::kType;
    std::string name;
    bool operator==(const ActiveFilterEntry&) const = default;
};

/** The browser's active-filter strip as the holder drives it. */
class IActiveFiltersView
{
public:
    virtual ~IActiveFiltersView() = default;

    /** The strip's listener: the holder whose entries it shows (null when unbound). */
    virtual void SetHolder(ActiveFilterHolder* holder) { (void) holder; }
    /** The names of the entries, in the holder's order. */
    virtual void SetNames(const std::vector<std::string>& names) = 0;
};

class ActiveFilterHolder
{
public:
    /** Binds the holder to its controller, the strip and the store controller (each may be
        null; the store's only when the preset manager's browser controller is the store's). */
    void Bind(PresetBrowserController* controller, IActiveFiltersView* view,
              TonebazaarController* store = nullptr) noexcept;
    /** Forgets the strip; the entries stay. */
    void ResetView() noexcept;
    void Clear() noexcept { entries.clear(); }
    /** Brings the entries in line with the filter lists' selections, category by category
        (types, subtypes, instruments while that filter takes part, styles, banks, designers,
        artists): entries of names no longer selected go, newly selected names are appended,
        the others keep their places. Then the strip gets the names. Nothing without a controller. */
    void Rebuild();

    const std::vector<ActiveFilterEntry>& GetEntries() const noexcept { return entries; }
    PresetBrowserController* GetController() const noexcept { return controller; }
    IActiveFiltersView* GetView() const noexcept { return view; }
    TonebazaarController* GetStoreController() const noexcept { return store; }

private:
    void SyncCategory(std::int32_t type, const std::vector<std::string>& selected);

    std::vector<ActiveFilterEntry> entries;
    PresetBrowserController* controller = nullptr;
    TonebazaarController* store = nullptr;
    IActiveFiltersView* view = nullptr;
};

} // namespace Corvell::JuceCorvellLib
