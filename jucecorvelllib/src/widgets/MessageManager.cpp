/*
 * Shows a line of text describing either a message sent to a slot or the parameters of a chosen
 * view. ShowParamMessage remembers the view and its parameter id, and RefreshParamMessage rebuilds
 * the text from that view whenever it is called. All text ends in SetDescriptionText, which
 * ignores repeats.
 */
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

bool MessageManager::CreateSlot(const std::string& name)
{
    using Text = void(const std::string&);
    if (name == "show-msg-notif")
        RegisterSlot<Text>(name, std::function<Text>([this](const std::string& text) { SetDescription(text); }));
    else if (name == "ShowDescription")
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int mode) { mShowDescription = mode; }));
    else if (name == "show-msg-window")
        RegisterSlot<Text>(name, std::function<Text>([](const std::string&) {}));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

void MessageManager::SetDescription(const std::string& text)
{
    SetDescriptionText(text);
}

void MessageManager::SetDescriptionText(const std::string& text)
{
    if (text == mDescription)
        return;
    mDescription = text;
    SetText(text);
    repaint();
}

void MessageManager::ShowPopupFor(DeclarativeUI::SmartComponent& component, const std::string& text)
{
    if (mPopupActive)
        mPopup.ShowFor(component, text);
}

// The remembered view is left alone, so a later RefreshParamMessage can bring its text back.
void MessageManager::HideMessages()
{
    if (mShowingSignal != nullptr)
        (*mShowingSignal)(0);
    SetDescriptionText({});
    mPopup.Hide();
}

void MessageManager::ShowParamMessage(DeclarativeUI::IViewControlled* view)
{
    // A view without a controller counts as no view, which clears the id and hides the messages.
    mShownView = view != nullptr && view->HasController() ? view : nullptr;
    view = mShownView;
    if (view == nullptr)
    {
        mShownParamId = -1;
        HideMessages();
        return;
    }
    mShownParamId = ShownParamIdOf(*view);
    RefreshParamMessage();
}

std::int32_t MessageManager::ShownParamIdOf(const DeclarativeUI::IViewControlled& view)
{
    const std::int32_t id = view.GetTooltipParamId();
    // The view's own tooltip id wins; -1 is returned only when it has none and nothing is bound.
    if (id != -1 || view.GetBoundParameters().empty())
        return id;
    // A negative current index falls back to the first bound parameter.
    return view.GetParamIdFromIdx(std::max<std::int32_t>(view.GetCurrentIndex(), 0));
}

void MessageManager::RefreshParamMessage()
{
    if (mShownView == nullptr)
        return;
    std::vector<DeclarativeUI::ParamInfoRecord> records;
    mShownView->GetParamInfo(records);
    std::string text;
    // Records "Cutoff" with "440 Hz" and "Mode" without text give "Cutoff: 440 Hz, Mode".
    for (const auto& record : records)
        text += (text.empty() ? "" : ", ") + (record.mText.empty() ? record.mTitle : record.mTitle + ": " + record.mText);
    SetDescriptionText(text);
}

} // namespace Corvell::JuceCorvellLib
