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

bool PointerLeftTooltip(const DeclarativeUI::SmartComponent& component)
{
    // Outside any window (software renders, tools) there is no pointer to follow.
    if (component.getPeer() == nullptr)
        return false;
    // A drag keeps its component under the pointer wherever it goes.
    return !component.isShowing() || component.isCurrentlyBlockedByAnotherModalComponent()
        || !component.isMouseOverOrDragging(true);
}

} // namespace Corvell::JuceCorvellLib
