#pragma once

/** The store page as the store controller drives it: its signals, its collection and promo
    areas, the store result list and the pack info viewer's progress and state. The editor's
    store page implements it and binds it with `TonebazaarController::BindStoreLists`; without
    an editor there is none and the controller skips the display.
    @code
    page.EmitSignal("ShowNoResults", 1);
    page.EmitTextSignal("NoResultsMessage", "No results found for \"x\"");
    @endcode
    Message thread only.
*/

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class FilterListView;

/** One row of the store result list: a preset of the selected pack. */
struct StorePresetRow
{
    std::string presetName;
    std::string packName;
    std::string typeName;
    std::string designerName;
    std::string instrumentName;
    std::string filePath;
    std::int64_t presetKey = 0;

    bool operator==(const StorePresetRow&) const = default;
};

class IStorePage
{
public:
    virtual ~IStorePage() = default;

    /** "StoreInitializing", "ShowPromos", "ShowNoResults", "PackDownloading", "OpenStore". */
    virtual void EmitSignal(const std::string& name, std::int32_t value) = 0;
    /** "NoResultsMessage". */
    virtual void EmitTextSignal(const std::string& name, const std::string& text) = 0;
    virtual bool IsShowingOnScreen() const = 0;
    virtual void ShowCollection(bool shown, bool searching) = 0;
    virtual void UpdateNewPacksBadges() = 0;

    // The store result list
    /** Replaces the rows and repaints the list. */
    virtual void SetStoreRows(std::vector<StorePresetRow> rows) = 0;
    virtual void ResetPresetList() {}
    virtual void SelectFirstPreset() {}
    /** Whether the home, browse or library page shows; a finished download then leaves the
        current preset alone. */
    virtual bool IsBrowsingPacks() const { return false; }
    /** The list's current row; -1 for none. */
    virtual std::int32_t GetCurrentStoreRow() const { return -1; }
    /** The first selected row; -1 for none. */
    virtual std::int32_t GetFirstSelectedStoreRow() const { return -1; }
    /** Makes `row` current and tells the page that it is selected. */
    virtual void SetCurrentStoreRow(std::int32_t row) { (void) row; }
    /** Selects `row` in the list, with notification. */
    virtual void SelectStoreRow(std::int32_t row) { (void) row; }

    // The pack info viewer; nothing while the page has none.
    virtual void SetPackProgress(float progress) { (void) progress; }
    virtual void ResetPackProgress() {}
    virtual void ShowPackState(std::int32_t state) { (void) state; }
    virtual void UpdateCountText(std::int32_t storeState) { (void) storeState; }

    /** A list component of the page by its component name; null when the page has none. */
    virtual FilterListView* FindStoreList(const std::string& componentName)
    {
        (void) componentName;
        return nullptr;
    }
    /** Clears the page's search bar the way the browser clears its own. */
    virtual void ClearSearchBar() {}
};

} // namespace Corvell::JuceCorvellLib
