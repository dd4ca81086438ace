#pragma once

#include "jucecorvelllib/src/widgets/text/TooltipManager.h"

namespace Corvell::JuceCorvellLib
{

/** Shows the "tooltip" text of the components added to it while the mouse is over them: in
    a `Tooltip` bubble, or on a message manager's description line (and, when
    "text-popup-active" is set, in its popup after the component's delay).
    @code
    TextTooltipManager tips(bubble);
    tips.AddComponent(button); // button.mTooltip = "Save the preset"
    @endcode */
class TextTooltipManager : public TooltipManager<DeclarativeUI::SmartComponent>
{
public:
    explicit TextTooltipManager(juce::Component& owner);

    using TooltipManager::AddComponent;
    /** The component carries its own tooltip text. */
    void AddComponent(DeclarativeUI::SmartComponent& component) { AddComponent(component, component); }

    /** Shows the tooltip text of `component` on the display. */
    void ShowTooltip(DeclarativeUI::SmartComponent* component) override;

    /** A message manager with text popups places its popup and starts its delay first. */
    void onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&) override;
};

} // namespace Corvell::JuceCorvellLib
