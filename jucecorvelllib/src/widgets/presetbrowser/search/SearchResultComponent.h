#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

class SmartSearchBarPresetBrowser;

/** One suggestion chip of the search popup: a filter entry (type, name and its filter action)
    that a click applies through the owning search bar. Made at run time by the popup; its
    component name is "<type display name> <name> Filter Result". */
class SearchResultComponent : public DeclarativeUI::SmartComponent
{
public:
    /** Spoken as a button; a press applies the chip. */
    class SearchResultComponentAH : public SmartComponentAH
    {
    public:
        explicit SearchResultComponentAH(SearchResultComponent& chip);
        void Press() override;

    private:
        SearchResultComponent& mChip;
    };

    SearchResultComponent(FilterEntry entry, SmartSearchBarPresetBrowser* bar, std::int32_t index);

    const FilterEntry& GetEntry() const noexcept { return mEntry; }
    std::int32_t GetIndex() const noexcept { return mIndex; }
    void SetIndex(std::int32_t index) noexcept { mIndex = index; }
    /** The background shown while the chip is the selected one; unset (0x00FFFFFF) for none. */
    juce::Colour GetHighlightColour() const noexcept { return mHighlightColour; }
    void SetHighlightColour(juce::Colour colour) noexcept { mHighlightColour = colour; }
    /** Applies the chip through its bar. */
    void Apply();

    void mouseDown(const juce::MouseEvent& event) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    FilterEntry mEntry;
    SmartSearchBarPresetBrowser* mBar;
    std::int32_t mIndex;
    juce::Colour mHighlightColour { 0x00FFFFFFu };
};

} // namespace Corvell::JuceCorvellLib
