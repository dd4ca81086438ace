/*
 * Implements a suggestion chip that hands its index to the search bar when clicked or pressed
 * through accessibility. Both routes end in Apply, and the bar does the actual filtering.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchResultComponent.h"

#include "jucecorvelllib/src/widgets/presetbrowser/search/SearchFilterTypes.h"
#include "jucecorvelllib/src/widgets/presetbrowser/search/SmartSearchBarPresetBrowser.h"

namespace Corvell::JuceCorvellLib
{

SearchResultComponent::SearchResultComponentAH::SearchResultComponentAH(SearchResultComponent& chip)
    : SmartComponentAH(chip, juce::AccessibilityRole::button), mChip(chip)
{
}

void SearchResultComponent::SearchResultComponentAH::Press()
{
    mChip.Apply();
}

// The base class is initialised first, so the component name is built from `entry` before it is
// moved into mEntry. After that the body has to read mEntry. A type outside the filter table
// throws here.
SearchResultComponent::SearchResultComponent(FilterEntry entry, SmartSearchBarPresetBrowser* bar,
                                             std::int32_t index)
    : SmartComponent(GetFilterTypeDisplayName(static_cast<std::uint64_t>(entry.type)) + " " + entry.name
                     + " Filter Result"),
      mEntry(std::move(entry)), mBar(bar), mIndex(index)
{
    SetText(mEntry.name);
}

void SearchResultComponent::Apply()
{
    // Applying deletes this chip with the next search: nothing of it is used afterwards.
    if (mBar != nullptr)
        mBar->ApplyResult(mIndex);
}

void SearchResultComponent::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // Comes last because the chip may no longer exist once it returns.
    Apply();
}

std::unique_ptr<juce::AccessibilityHandler> SearchResultComponent::createAccessibilityHandler()
{
    return std::make_unique<SearchResultComponentAH>(*this);
}

} // namespace Corvell::JuceCorvellLib
