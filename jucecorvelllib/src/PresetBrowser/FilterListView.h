#pragma once

/** A list component of the browser's filter panels, as a filter list drives it. The editor's
    list widget implements it; the filter list keeps a plain pointer, registered while the
    browser view is bound.
    @code
    types.AddListener(&typesGrid);   // the grid gets the entry names at once
    @endcode
*/

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class SmartFilledController;

class FilterListView
{
public:
    virtual ~FilterListView() = default;

    virtual void SetEntries(const std::vector<std::string>& names, std::int32_t mode, bool reset) = 0;
    /** Rebuilds the entry components from the names it was given. */
    virtual void RebuildEntries() = 0;
    virtual void RefreshEntry(std::int32_t index) = 0;
    virtual void HighlightEntry(std::int32_t index, std::int32_t number) = 0;
    virtual void ScrollToEntry(std::int32_t index) = 0;
    /** The image file of an entry; empty when it has none. */
    virtual std::string GetEntryImage(const std::string& name, bool hovered) = 0;
    /** True shows only the selected entries (a disabled filter with a selection). */
    virtual void SetMode(bool selectedOnly) = 0;
    virtual void OpenOrClose(bool open) = 0;
    virtual void SetVisible(bool visible) = 0;
    /** Enabled in the toolkit's sense: neither it nor a parent is disabled. */
    virtual bool IsEnabledOnScreen() const = 0;
    /** The toolkit's component name. */
    virtual std::string GetComponentName() const = 0;
    /** Takes the component out of its parent, when it has one. */
    virtual void RemoveFromParent() = 0;
    /** The folder of its entry images, already resolved; empty when it has none. */
    virtual std::string GetImageFolder() const = 0;
    /** The filter list whose entries it shows and to which it sends the user's choices; null
        when unbound. */
    virtual void SetFilterController(SmartFilledController* controller) { (void) controller; }

    /** Whether the arrow keys move between its entries; its accessibility layer sets it. */
    void SetArrowKeysNavigation(bool on) noexcept { mArrowKeysNavigation = on; }
    bool HasArrowKeysNavigation() const noexcept { return mArrowKeysNavigation; }
    /** Appended to the accessibility titles of its entries; its accessibility layer sets it. */
    void SetAccessibilityTitleEnd(std::string end) { mAccessibilityTitleEnd = std::move(end); }
    const std::string& GetAccessibilityTitleEnd() const noexcept { return mAccessibilityTitleEnd; }

private:
    bool mArrowKeysNavigation = false;
    std::string mAccessibilityTitleEnd;
};

} // namespace Corvell::JuceCorvellLib
