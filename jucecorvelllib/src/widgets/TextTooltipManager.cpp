/*
 * Turns mouse enter, exit and press events into tooltip calls on the owner, which may be a bubble
 * or a message manager. The current component, set on enter and cleared on exit, decides which
 * later events count.
 */
#include "jucecorvelllib/src/widgets/TextTooltipManager.h"

#include "jucecorvelllib/src/widgets/MessageManager.h"
#include "jucecorvelllib/src/widgets/Tooltip.h"

namespace Corvell::JuceCorvellLib
{

TextTooltipManager::TextTooltipManager(DeclarativeUI::SmartComponent& owner)
    : TooltipManager(&owner)
{
}

void TextTooltipManager::ShowTooltip(DeclarativeUI::SmartComponent* component)
{
    DeclarativeUI::SmartComponent* owner = GetOwner();
    // The owner's runtime type picks the output; an owner of neither type shows nothing.
    if (auto* bubble = dynamic_cast<Tooltip*>(owner))
    {
        if (component == nullptr || component->mTooltip.empty())
            bubble->Hide();
        else
            bubble->ShowFor(*component, component->mTooltip);
    }
    else if (auto* messages = dynamic_cast<MessageManager*>(owner))
    {
        if (component == nullptr)
        {
            messages->HideMessages();
            return;
        }
        // The line is written even for an empty tooltip, which replaces the previous component's
        // text.
        messages->ShowDescriptionText(component->mTooltip);
        if (messages->mTextPopupActive)
            messages->ShowPopupFor(*component, component->mTooltip);
    }
}

void TextTooltipManager::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || !IsComponentAdded(*component))
        return;
    SetCurrentComponent(component);
    ShowTooltip(component);
}

void TextTooltipManager::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // If the mouse enters B before A reports its exit, A's late exit must not hide B's tooltip.
    if (component != GetCurrentComponent())
        return;
    SetCurrentComponent(nullptr);
    ShowTooltip(nullptr);
}

void TextTooltipManager::onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // A press starts an edit: the tooltip would cover what the user works on.
    if (component == GetCurrentComponent())
        ShowTooltip(nullptr);
}

} // namespace Corvell::JuceCorvellLib
