#include "jucecorvelllib/src/dialogs/MessagePopupBase.h"

namespace Corvell::JuceCorvellLib
{

MessagePopupBase::MessagePopupBase(const std::string& title, std::uint8_t flags) : ATopLevelComponent(title, flags) {}

MessagePopupBase::~MessagePopupBase() = default;

void MessagePopupBase::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    InitFromChildren();
}

void MessagePopupBase::UpdateChildrenBounds()
{
    if (mResizing)
    {
        // The popup places its parts itself, but its panel must cover its new height.
        UpdateDrawableArea();
        return;
    }
    // An open top-level component opens again from its layout: that is no new request.
    mRelayingOut = true;
    ATopLevelComponent::UpdateChildrenBounds();
    mRelayingOut = false;
    mFixedHeight = mMessage != nullptr ? getHeight() - mMessage->getHeight() : getHeight();
}

void MessagePopupBase::OpenComponent()
{
    if (mRelayingOut)
    {
        ATopLevelComponent::OpenComponent();
        return;
    }
    if (!BeginOpening())
        return;
    ATopLevelComponent::OpenComponent();
    OnOpened();
}

void MessagePopupBase::CloseComponent()
{
    OnClosing();
    ATopLevelComponent::CloseComponent();
    ShowNextRequest();
}

void MessagePopupBase::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    ATopLevelComponent::onSmartComponentClicked(component, event);
    OnClicked(component);
}

} // namespace Corvell::JuceCorvellLib
