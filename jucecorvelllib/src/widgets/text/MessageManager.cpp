#include "jucecorvelllib/src/widgets/text/MessageManager.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/widgets/displays/DisplayNames.h"

#include <algorithm>
#include <vector>

namespace Corvell::JuceCorvellLib
{

MessageManager::MessageManager(const std::string& name) : SmartComponent(name), mPopup(name + "_Popup")
{
    setInterceptsMouseClicks(false, true);
    mPopup.setAlwaysOnTop(true);
}

MessageManager::~MessageManager()
{
    mHold.stopTimer();
}

bool MessageManager::CreateSignal(const std::string& name)
{
    return CreateOwnSignal(name, DisplayNames::kIsShowingTooltip.c_str(), mShowingSignal) || SmartComponent::CreateSignal(name);
}

bool MessageManager::CreateSlot(const std::string& name)
{
    using Text = void(const std::string&);
    if (name == DisplayNames::kShowMsgNotif)
        RegisterSlot<Text>(name, std::function<Text>([this](const std::string& text) { SetDescription(text); }));
    else if (name == DisplayNames::kShowDescriptionSlot)
        RegisterSlot<void(int)>(name, std::function<void(int)>([this](int mode) { mShowDescription = mode; }));
    else if (name == DisplayNames::kShowMsgWindow)
        RegisterSlot<Text>(name, std::function<Text>([](const std::string&) {}));
    else
        return SmartComponent::CreateSlot(name);
    return true;
}

namespace
{
// Chains are short (a secondary view to the main one); a loop in them must not hang the GUI.
constexpr std::size_t kMaxChain = 8;

/** The chain from `first` in order, each manager once. */
std::vector<MessageManager*> ChainFrom(MessageManager* first)
{
    std::vector<MessageManager*> chain;
    for (MessageManager* m = first; m != nullptr && chain.size() < kMaxChain; m = m->GetNextManager())
    {
        if (std::find(chain.begin(), chain.end(), m) != chain.end())
            break;
        chain.push_back(m);
    }
    return chain;
}
} // namespace

void MessageManager::UpdateAfterChildrenLoading()
{
    if (!HasSmartParent())
        CORVELL_THROW("The parent component of toplevel " + getName().toStdString() + " should be a smartcomponent");
    // The popup is no child of the manager: it inherits nothing and is given what it shows.
    // It keeps its own repaint handler, so its changes repaint the popup and not the manager.
    mPopup.mBackgroundColour = mPopupBackgroundColour;
    mPopup.mTextColour = mPopupTextColour;
    mPopup.SetBackgroundColour(juce::Colour(mPopupBackgroundColour));
    mPopup.SetTextColour(juce::Colour(mPopupTextColour));
    const TextDrawable& text = GetTextPart();
    TextDrawable& popupText = mPopup.GetTextPart();
    popupText.SetJustification(text.GetJustification());
    popupText.SetFont(text.GetBaseFont());
    popupText.SetFontSize(text.GetFontSize());
}

void MessageManager::InitAfterAllGUILoaded(DeclarativeUI::SShared& shared)
{
    juce::Component* root = mTooltipRootName.empty() ? shared.mRootComponent
                                                     : &shared.GetRequiredComponent(mTooltipRootName, "", "");
    mTooltipRoot = root;
    mDescriptionLabel = shared.FindComponent(DisplayNames::kDescriptionLabel);
}

void MessageManager::OnOpenGLContextCreated()
{
    SmartComponent::OnOpenGLContextCreated();
    if (mPopup.getParentComponent() == nullptr)
        mPopup.OnOpenGLContextCreated();
    mOpenGLNotified = true;
}

void MessageManager::OnOpenGLContextClosing()
{
    SmartComponent::OnOpenGLContextClosing();
    if (mPopup.getParentComponent() == nullptr)
        mPopup.OnOpenGLContextClosing();
    mOpenGLNotified = false;
}

void MessageManager::AttachRenderState()
{
    SmartComponent::AttachRenderState();
    // The popup is no child in the built tree: it takes the view's scale from the manager, so
    // that its text and bubble follow the editor's size.
    mPopup.SetRenderState(GetRenderState());
    const auto* state = dynamic_cast<const DeclarativeUI::SmartComponentRenderState*>(GetRenderState());
    // Only the popup is told: the manager has no OpenGL work of its own, and this runs on the
    // GUI thread, where no context is current.
    if (state != nullptr && state->GetOpenGLContext() != nullptr && !mOpenGLNotified)
    {
        if (mPopup.getParentComponent() == nullptr)
            mPopup.OnOpenGLContextCreated();
        mOpenGLNotified = true;
    }
}

bool MessageManager::HasSmartParent() const
{
    return dynamic_cast<const DeclarativeUI::SmartComponent*>(getParentComponent()) != nullptr;
}

void MessageManager::EmitShowing(int showing)
{
    if (mShowingSignal != nullptr)
        (*mShowingSignal)(showing);
}

void MessageManager::SetDescription(const std::string& text)
{
    // A manager already forwarding is part of a loop in the chain: the text went round.
    if (!HasSmartParent() || IsHoldingNotification() || mForwarding)
        return;
    SetDescriptionText(text);
    EmitShowing(1);
    if (MessageManager* next = GetNextManager())
    {
        const juce::ScopedValueSetter<bool> forwarding(mForwarding, true);
        // The next manager merges the text by its own description mode.
        next->SetDescription(text);
    }
}

void MessageManager::ShowNotification(const std::string& text, int holdMs)
{
    mHold.stopTimer();
    SetDescription(text);
    if (holdMs > 0)
        mHold.startTimer(holdMs);
}

void MessageManager::HoldTimerCallback()
{
    // The next managers' lines go too, held or not: they showed the same notification.
    for (MessageManager* m : ChainFrom(this))
    {
        m->mHold.stopTimer();
        m->EmitShowing(0);
        m->SetDescriptionText({});
    }
}

void MessageManager::SetDescriptionText(const std::string& text)
{
    if (text == mDescription)
        return;
    mDescription = text;
    if (DeclarativeUI::SmartComponent* label = mDescriptionLabel.getComponent())
    {
        label->SetText(text);
        label->repaint();
    }
}

void MessageManager::ShowTooltipFor(MessageManager& manager, DeclarativeUI::SmartComponent& component)
{
    manager.mPopup.ShowFor(component);
}

void MessageManager::ShowMessages(const std::vector<DeclarativeUI::ParamInfoRecord>& entries,
                                  DeclarativeUI::SmartComponent* anchor)
{
    if (!HasSmartParent() || !(mPopupActive || mTextPopupActive) || !mTooltipAvailable || entries.empty())
        return;
    if (anchor == nullptr)
        // The font size comes from XML as any float.
        mPopup.setSize(mPopup.getWidth(), Utils::LayoutPixels(static_cast<double>(mPopup.GetTextPart().GetFontSize()) * 1.5));
    // Opened once its delay has run out; a popup already open only takes the new entries.
    if (!mPopup.IsDelayRunning() && !mPopup.isVisible())
    {
        if (juce::Component* root = mTooltipRoot.getComponent())
        {
            mPopup.setVisible(true);
            if (mPopup.getParentComponent() != root)
                root->addChildComponent(mPopup);
            mPopup.SetContainer(anchor);
            mPopup.setAlwaysOnTop(true);
            mPopup.toFront(false);
        }
    }
    mPopup.SetContent(entries);
}

void MessageManager::HideOwnMessages()
{
    EmitShowing(0);
    SetDescriptionText({});
    mPopup.StopDelay();
    mPopup.setVisible(false);
    if (mPopup.isOnDesktop())
        mPopup.removeFromDesktop();
}

void MessageManager::HideMessages()
{
    for (MessageManager* m : ChainFrom(this))
    {
        if (m->IsHoldingNotification())
            return;
        m->HideOwnMessages();
    }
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
    mShownParamId = ShownParamIdOf(*view);
    RefreshParamMessage();
}

std::int32_t MessageManager::ShownParamIdOf(const DeclarativeUI::IViewControlled& view)
{
    const std::int32_t id = view.GetTooltipParamId();
    if (id != -1 || view.GetBoundParameters().empty())
        return id;
    return view.GetParamIdFromIdx(std::max<std::int32_t>(view.GetCurrentIndex(), 0));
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
    SetDescriptionText(text);
}

} // namespace Corvell::JuceCorvellLib
