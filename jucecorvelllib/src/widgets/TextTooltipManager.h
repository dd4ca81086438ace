#pragma once

#include "jucecorvelllib/src/widgets/TooltipManager.h"

namespace Corvell::JuceCorvellLib
{

/** Shows the "tooltip" text of the components added to it while the mouse is over them: in
    a `Tooltip` bubble after the component's delay, or on a message manager's description
    line (and its popup when "text-popup-active" is set).
    @code
    TextTooltipManager tips(bubble);
    tips.AddComponent(button); // button.mTooltip = "Save the preset"
    @endcode */
class TextTooltipManager : public TooltipManager<DeclarativeUI::SmartComponent>
{
public:
    explicit TextTooltipManager(DeclarativeUI::SmartComponent& owner);

    using TooltipManager::AddComponent;
    /** The component carries its own tooltip text. */
    void AddComponent(DeclarativeUI::SmartComponent& component) { AddComponent(component, component); }

    /** Shows the tooltip of `component` (none: hides it). */
    void ShowTooltip(DeclarativeUI::SmartComponent* component) override;

    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
    void onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
};

} // namespace Corvell::JuceCorvellLib
