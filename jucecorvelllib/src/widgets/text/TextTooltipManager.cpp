/*
 * Looks up the owner's kind by dynamic_cast on each call and routes a component's mTooltip to it:
 * a MessageManager gets its description line and perhaps its popup, a Tooltip bubble opens beside
 * the component, and another owner shows nothing. Mouse enter prepares the popup first, then hands
 * over to Follow.
 */
#include "jucecorvelllib/src/widgets/text/TextTooltipManager.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/widgets/text/MessageManager.h"
#include "jucecorvelllib/src/widgets/text/Tooltip.h"

namespace Corvell::JuceCorvellLib
{

TextTooltipManager::TextTooltipManager(juce::Component& owner) : TooltipManager(&owner) {}

void TextTooltipManager::ShowTooltip(DeclarativeUI::SmartComponent* component)
{
    if (component == nullptr)
        return;
    juce::Component* owner = GetOwner();
    if (auto* messages = dynamic_cast<MessageManager*>(owner))
    {
        messages->ShowDescriptionText(component->mTooltip);
        // The description line has its text by now, even with popups off. An empty mTooltip is
        // passed on too, whereas the bubble below skips it.
        if (!messages->mTextPopupActive)
            return;
        DeclarativeUI::ParamInfoRecord record;
        record.mText = component->mTooltip;
        messages->ShowMessages({ record }, dynamic_cast<DeclarativeUI::SmartComponent*>(component->mTooltipContainer));
    }
    else if (auto* bubble = dynamic_cast<Tooltip*>(owner); bubble != nullptr && !component->mTooltip.empty())
        bubble->ShowAt(*component, component->mTooltip);
}

void TextTooltipManager::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    if (auto* messages = dynamic_cast<MessageManager*>(GetOwner()); messages != nullptr && messages->mTextPopupActive)
    {
        messages->mTooltipAvailable = IsComponentAdded(*component);
        if (messages->mTooltipAvailable)
        {
            MessageManager::ShowTooltipFor(*messages, *component);
            messages->GetPopup().StartDelay(component->mTooltipDelayMs);
        }
    }
    // Runs for each non-null component, whatever the display, even when the popup was not
    // prepared.
    Follow(component);
}

} // namespace Corvell::JuceCorvellLib
