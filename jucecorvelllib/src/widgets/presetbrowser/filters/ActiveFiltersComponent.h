#pragma once

#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"
#include "jucecorvelllib/src/widgets/presetbrowser/filters/SimpleFilledComponent.h"

#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The strip of the browser's active filters, one removable chip per filter; a click on a chip
    removes that filter. The browser controller binds it under the name "Active Filters".
    @code
    <activefilterscomponent title="Active Filters" item-h="24" cross="1" last-element="1"
                            last-element-name="Clear all"/>
    @endcode
    The arrow keys past either end and Tab go back to the search bar. In a zoomable that
    scrolls it sideways, the chip that takes the focus comes into sight. Message thread only. */
class ActiveFiltersComponent : public SimpleFilledComponent, public IActiveFiltersView
{
public:
    static constexpr const char* kAccessibilityHint
        = ": Active filter, press Enter to remove it or arrow keys to navigate through other active filters.";

    ActiveFiltersComponent(const std::string& name, const FilterListSettings& settings);
    ~ActiveFiltersComponent() override;

    /** The creator of "activefilterscomponent". */
    static std::unique_ptr<ActiveFiltersComponent> Create(const XmlNode& node, const std::string& name,
                                                          DeclarativeUI::SShared& shared);

    ActiveFilterList* GetActiveFilterList() const noexcept { return mActiveFilterList; }

    // --- IActiveFiltersView ---
    void SetActiveFilterList(ActiveFilterList* list) override { mActiveFilterList = list; }
    void SetNames(const std::vector<std::string>& names) override;
    std::vector<std::string> GetShownNames() const override;
    bool FocusEntry(bool last) override;

    // --- SimpleFilledComponent ---
    bool IsMatching(const std::string& name) const override;
    bool IsSelected(const std::string& name) const override;
    void PaintEntry(EditableButton& entry, const std::string& name, bool selected, bool matching) override;
    bool keyPressed(const juce::KeyPress& key) override;
    void onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;
    void onSmartComponentFocusGained(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentFocusLost(DeclarativeUI::SmartComponent* component) override;

private:
    /** The panel closes its filter panels and the showing search bar takes the focus. */
    void ReturnToSearchBar(bool selectAll);

    ActiveFilterList* mActiveFilterList = nullptr;
};

} // namespace Corvell::JuceCorvellLib
