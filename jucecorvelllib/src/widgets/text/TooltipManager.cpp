#include "jucecorvelllib/src/widgets/text/TooltipManager.h"

#include "jucecorvelllib/src/widgets/combobox/Combobox.h"
#include "jucecorvelllib/src/widgets/text/MessageManager.h"
#include "jucecorvelllib/src/widgets/text/Tooltip.h"

namespace Corvell::JuceCorvellLib
{

void EndTooltipOn(juce::Component* display, int delayMs)
{
    if (auto* messages = dynamic_cast<MessageManager*>(display))
        messages->HideMessages();
    else if (auto* bubble = dynamic_cast<Tooltip*>(display))
        bubble->ExpireIn(delayMs);
}

void HideDisplayAtOnce(juce::Component* display)
{
    if (auto* bubble = dynamic_cast<Tooltip*>(display))
    {
        bubble->stopTimer();
        bubble->setVisible(false);
        bubble->repaint();
    }
}

bool ClickEndsTooltip(const DeclarativeUI::SmartComponent* component)
{
    return dynamic_cast<const Combobox*>(component) != nullptr;
}

} // namespace Corvell::JuceCorvellLib
