#include "jucecorvelllib/src/DeclarativeUI/ParamTooltipManager.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/text/MessageManagerControlled.h"

#include <vector>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

ParamTooltipManager::ParamTooltipManager(MessageManager* owner)
    : TooltipManager(owner), mOwner(owner)
{
}

ParamTooltipManager::~ParamTooltipManager()
{
    // The message manager may still show a binding of this view's widgets.
    if (mOwner != nullptr && GetCurrentComponent() != nullptr)
        mOwner->ShowParamMessage(nullptr);
}

bool ParamTooltipManager::IsRegistered(const SmartComponent& component) const
{
    return IsComponentAdded(component);
}

void ParamTooltipManager::Register(SmartComponent& component, IViewControlled& view)
{
    AddComponent(component, view);
}

std::string ParamTooltipManager::TooltipText(const IViewControlled& view, const SmartComponent* component)
{
    std::vector<ParamInfoRecord> records;
    view.GetParamInfo(records);
    const bool namesOnly = component != nullptr && component->mTooltipOnlyParamName;
    std::string text;
    for (const ParamInfoRecord& record : records)
    {
        if (!text.empty())
            text += ", ";
        text += record.mText.empty() || namesOnly ? record.mTitle : record.mTitle + ": " + record.mText;
    }
    return text;
}

std::string ParamTooltipManager::DescriptionText(const IViewControlled& view, const SmartComponent* component,
                                                 std::int32_t mode, bool descriptionsAlone)
{
    std::vector<ParamInfoRecord> records;
    if (mode == 1)
        view.GetParamDescriptionInfo(records);
    else
        view.GetParamInfo(records);
    const bool namesOnly = mode == 0 || (component != nullptr && component->mTooltipOnlyParamName);
    std::string text;
    for (const ParamInfoRecord& record : records)
    {
        if (!text.empty())
            text += ", ";
        text += record.mText.empty() || namesOnly ? record.mTitle : record.mTitle + ": " + record.mText;
    }
    if (mode != 2)
        return text;
    view.GetParamDescriptionInfo(records);
    std::string descriptions;
    for (const ParamInfoRecord& record : records)
        if (!record.mText.empty())
            descriptions += (descriptions.empty() ? "" : ", ") + record.mText;
    if (descriptions.empty())
        return text;
    return descriptionsAlone ? descriptions : text + " [" + descriptions + "]";
}

void ParamTooltipManager::ShowTooltip(IViewControlled* view)
{
    SmartComponent* current = GetCurrentComponent();
    if (view == nullptr || current == nullptr)
    {
        if (mOwner != nullptr)
            mOwner->HideMessages();
        return;
    }
    ShowParameterFor(*current);
}

void ParamTooltipManager::ShowParameterFor(SmartComponent& component)
{
    if (mOwner == nullptr)
        return;
    IViewControlled* view = FindItem(&component);
    if (view == nullptr || !view->mTooltipEnabled)
    {
        // A widget that tells nothing leaves nothing of another one's on show.
        if (GetCurrentComponent() != nullptr)
        {
            stopTimer();
            SetCurrentComponent(nullptr);
            mOwner->ShowParamMessage(nullptr);
        }
        else
            mOwner->HideMessages();
        return;
    }
    // A binding whose parameter did not resolve has nothing to tell.
    if (!view->HasController())
        return;
    SetCurrentComponent(&component);
    // A drag on a child handle ends with no exit of the widget, and a menu's modal loop drops
    // exits: the shared refresh ends the tip once the pointer has left.
    if (!isTimerRunning())
        startTimer(kRefreshMs);
    const bool popup = mOwner->mPopupActive && view->mTooltipPopup;
    mOwner->mTooltipAvailable = popup;
    // The description first: the controlled manager merges it with the value it then shows.
    if (mOwner->mPopupActive && view->mTooltipDescription)
        mOwner->ShowDescriptionText(DescriptionText(*view, &component, mOwner->mShowDescription,
                                                    dynamic_cast<const MessageManagerControlled*>(mOwner.getComponent()) != nullptr));
    if (popup)
    {
        std::vector<ParamInfoRecord> records;
        view->GetParamInfo(records);
        mOwner->ShowMessages(records, dynamic_cast<SmartComponent*>(component.mTooltipContainer));
    }
    mOwner->ShowParamMessage(view);
}

void ParamTooltipManager::onSmartComponentMouseEnter(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr)
        return;
    if (MessageManager* owner = mOwner.getComponent(); owner != nullptr && owner->mPopupActive)
    {
        const IViewControlled* view = FindItem(component);
        owner->mTooltipAvailable = view != nullptr && view->mTooltipPopup;
        if (owner->mTooltipAvailable)
        {
            // The popup opens beside the widget once the widget's delay has run out.
            MessageManager::ShowTooltipFor(*owner, *component);
            owner->GetPopup().StartDelay(component->mTooltipDelayMs);
        }
    }
    ShowParameterFor(*component);
}

void ParamTooltipManager::onSmartComponentMouseExit(SmartComponent* component, const juce::MouseEvent&)
{
    if (component == nullptr || component != GetCurrentComponent())
        return;
    if (const IViewControlled* view = FindItem(component); view != nullptr && !view->mHideTooltipOnExit)
        return;
    stopTimer();
    SetCurrentComponent(nullptr);
    if (mOwner != nullptr)
        mOwner->ShowParamMessage(nullptr);
}

void ParamTooltipManager::timerCallback()
{
    // A tip kept past its widget's exit (a drag across faders) ends with that drag, not here.
    if (const IViewControlled* view = FindItem(GetCurrentComponent()); view != nullptr && !view->mHideTooltipOnExit)
    {
        stopTimer();
        return;
    }
    TooltipManager::timerCallback();
}

void ParamTooltipManager::onSmartComponentMouseMove(SmartComponent* component, const juce::MouseEvent&)
{
    if (component != nullptr && GetCurrentComponent() != nullptr)
        ShowParameterFor(*component);
}

void ParamTooltipManager::onSmartComponentMouseDrag(SmartComponent* component, const juce::MouseEvent&)
{
    // The value changes under the drag: the text follows it.
    if (component != nullptr)
        ShowParameterFor(*component);
}

void ParamTooltipManager::onSmartComponentDeleted(SmartComponent* component)
{
    // The template ends a current tooltip (EndTooltip below) before it forgets the widget.
    TooltipManager::onSmartComponentDeleted(component);
}

void ParamTooltipManager::EndTooltip(int delayMs)
{
    const bool following = GetCurrentComponent() != nullptr;
    TooltipManager::EndTooltip(delayMs);
    // The controlled manager also stops asking the engine for the shown parameter.
    if (following && mOwner != nullptr)
        mOwner->ShowParamMessage(nullptr);
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
