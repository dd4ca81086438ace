#include "jucecorvelllib/src/dialogs/ProgressBarPopup.h"

#include "basictools/stlutils/CException.h"

namespace Corvell::JuceCorvellLib
{

ProgressBarPopup::ProgressBarPopup(const std::string& title) : ATopLevelComponent(title) {}

ProgressBarPopup::~ProgressBarPopup() = default;

void ProgressBarPopup::InitFromChildren()
{
    IMessagePopup::InitFromChildren();
    mProgressBar = FindChildComponent(getName().toStdString() + " ProgressBar", true);
    if (mProgressBar == nullptr)
        CORVELL_THROW("Missing mandatory ProgressBar in ProgressBarPopup");
    SetCancelButton();
}

void ProgressBarPopup::Reset()
{
    IMessagePopup::Reset();
    if (!IsRecording() && mProgressBar != nullptr)
        SetCancelButton();
}

void ProgressBarPopup::SetCancelButton()
{
    // The button itself never closes: the callback does, after telling the operation.
    SetButton(1, "Cancel", [this] {
        mCancelled = true;
        if (mCancelCallback)
            mCancelCallback();
        CloseComponent();
        return true;
    }, false);
}

void ProgressBarPopup::UpdateAfterChildrenLoading()
{
    ATopLevelComponent::UpdateAfterChildrenLoading();
    InitFromChildren();
}

void ProgressBarPopup::UpdateChildrenBounds()
{
    if (mResizing)
        return;
    ATopLevelComponent::UpdateChildrenBounds();
    mFixedHeight = mMessage != nullptr ? getHeight() - mMessage->getHeight() : getHeight();
}

void ProgressBarPopup::OpenComponent()
{
    if (BeginOpening())
        ATopLevelComponent::OpenComponent();
}

void ProgressBarPopup::CloseComponent()
{
    ATopLevelComponent::CloseComponent();
    ShowNextRequest();
}

void ProgressBarPopup::onSmartComponentClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    OnClicked(component);
}

} // namespace Corvell::JuceCorvellLib
