#include "jucecorvelllib/src/widgets/MessageManager.h"

#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

MessageManager::MessageManager(const std::string& name) : SmartComponent(name)
{
}

MessageManager::~MessageManager() = default;

bool MessageManager::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, "is-showing-tooltip", mShowingSignal) || SmartComponent::CreateSignal(name);
}

void MessageManager::SetDescription(const std::string& text)
{
    mDescription = text;
    SetText(text);
    repaint();
}

void MessageManager::ShowPopupFor(DeclarativeUI::SmartComponent& component, const std::string& text)
{
    if (mPopupActive)
        mPopup.ShowFor(component, text);
}

void MessageManager::HideMessages()
{
    if (mShowingSignal != nullptr)
        (*mShowingSignal)(0);
    SetDescription({});
    mPopup.Hide();
}

void MessageManager::ShowParamMessage(DeclarativeUI::IViewControlled* view)
{
    mShownView = view != nullptr && view->HasController() ? view : nullptr;
    view = mShownView;
    if (view == nullptr)
    {
        mShownParamId = -1;
        HideMessages();
        return;
    }
    mShownParamId = view->GetTooltipParamId();
    if (mShownParamId == -1 && !view->GetBoundParameters().empty())
        mShownParamId = view->GetParamIdFromIdx(std::max<std::int32_t>(view->GetCurrentIndex(), 0));
    RefreshParamMessage();
}

void MessageManager::RefreshParamMessage()
{
    if (mShownView == nullptr)
        return;
    std::vector<DeclarativeUI::ParamInfoRecord> records;
    mShownView->GetParamInfo(records);
    std::string text;
    for (const auto& record : records)
        text += (text.empty() ? "" : ", ") + (record.mText.empty() ? record.mTitle : record.mTitle + ": " + record.mText);
    SetDescription(text);
}

} // namespace Corvell::JuceCorvellLib
