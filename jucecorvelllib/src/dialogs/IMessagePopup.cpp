#include "jucecorvelllib/src/dialogs/IMessagePopup.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"

#include <cmath>
#include <map>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
constexpr const char* kInfoIcon = "\xEE\xA4\x8E"; // U+E90E of the icon font

void ShowButton(Button& button, bool show)
{
    if (show)
        button.OpenComponent();
    else
        button.CloseComponent();
    button.setVisible(show);
}
} // namespace

IMessagePopup::~IMessagePopup() = default;

bool IMessagePopup::IsShowing() const
{
    const SmartComponent* component = GetComponent();
    return component != nullptr && component->isVisible();
}

IMessagePopup::Request* IMessagePopup::Recorded()
{
    return mRecording && !mPending.empty() ? &mPending.back() : nullptr;
}

void IMessagePopup::Reset()
{
    if (IsShowing() && !mApplying)
    {
        // The open request keeps its callbacks: this one waits until it is answered. A
        // request recorded but never opened gives way to the new one.
        if (mRecording && !mPending.empty() && !mPending.back().mOpen)
            mPending.back() = Request {};
        else
            mPending.emplace_back();
        mRecording = true;
        return;
    }
    mRecording = false;
    ResetContent();
}

void IMessagePopup::ResetContent()
{
    if (mTitle != nullptr)
    {
        mTitle->SetText("Info");
        if (mTitleButton != nullptr)
        {
            mTitleButton->SetIconText(kInfoIcon);
            mTitleButton->RefreshFonts();
        }
    }
    if (mMessage != nullptr)
        mMessage->SetText("");
    const auto yes = [] { return true; };
    SetButton(1, "Ok", yes, true);
    SetButton(2, "", yes, true);
    SetButton(3, "", yes, true);
    for (int index : { 1, 2 })
        if (Button* button = mButtons[static_cast<size_t>(index)].mButton)
            ShowButton(*button, false);
    if (mCheckbox != nullptr)
        mCheckbox->setVisible(false);
    if (mCheckboxText != nullptr)
    {
        mCheckboxText->setVisible(false);
        mCheckboxText->SetText("");
    }
}

void IMessagePopup::InitFromChildren()
{
    SmartComponent* popup = GetComponent();
    const std::string title = popup->getName().toStdString();
    const std::string type = GetTypeName();
    if (title.find(type) == std::string::npos)
        CORVELL_THROW("Popup title must have the format \"<some optional string> " + type + "\"");
    const auto find = [&](const char* suffix) { return popup->FindChildComponent(title + suffix, true); };
    mTitle = find(" Title");
    mTitleButton = dynamic_cast<Button*>(mTitle);
    mMessage = find(" Message");
    mSeparator = find(" Separator");
    mCheckbox = dynamic_cast<Button*>(find(" Checkbox"));
    mCheckboxText = find(" Checkbox Text");
    for (int index = 0; index < kNbButtons; ++index)
        mButtons[static_cast<size_t>(index)].mButton =
            dynamic_cast<Button*>(find((" Buttons " + std::to_string(index + 1)).c_str()));
    if (mTitle == nullptr || mMessage == nullptr)
        CORVELL_THROW("Missing mandatory component in IMessagePopup");
    mFixedHeight = popup->getHeight() - mMessage->getHeight();
    if (auto* listener = dynamic_cast<DeclarativeUI::ISmartComponentListener*>(this))
        for (ButtonSlot& slot : mButtons)
            if (slot.mButton != nullptr)
                slot.mButton->AddListener(listener);
    // A popup declared without "hide" is visible here: its first reset is not a request.
    mApplying = true;
    Reset();
    mApplying = false;
}

void IMessagePopup::SetTitleText(const std::string& text)
{
    if (Request* request = Recorded())
        request->mTitle = text;
    else if (mTitle != nullptr)
        mTitle->SetText(text);
}

void IMessagePopup::SetTitleIcon(const std::string& glyph)
{
    // Part of the request: while another request is open it waits with the rest of it.
    Defer([this, glyph] {
        if (mTitleButton == nullptr)
            return;
        mTitleButton->SetIconText(glyph);
        mTitleButton->RefreshFonts();
    });
}

void IMessagePopup::SetMessage(const std::string& text)
{
    if (Request* request = Recorded())
    {
        request->mMessage = text;
        return;
    }
    if (mMessage == nullptr)
        return;
    mMessage->SetText(text);
    AutoResize(text);
}

void IMessagePopup::SetButton(int index, const std::string& text, Callback callback, bool closesPopup)
{
    if (index < 1 || index > kNbButtons)
        return;
    if (Request* request = Recorded())
    {
        request->mButtons[static_cast<size_t>(index - 1)] =
            std::make_pair(text, ButtonSlot { nullptr, std::move(callback), closesPopup });
        return;
    }
    ButtonSlot& slot = mButtons[static_cast<size_t>(index - 1)];
    if (slot.mButton == nullptr)
        return;
    slot.mButton->SetText(text);
    ShowButton(*slot.mButton, true);
    slot.mButton->SetLatching(false);
    slot.mCallback = std::move(callback);
    slot.mClosesPopup = closesPopup;
}

void IMessagePopup::Defer(std::function<void()> change)
{
    if (Request* request = Recorded())
        request->mChanges.push_back(std::move(change));
    else if (change)
        change();
}

void IMessagePopup::OnClicked(SmartComponent* component)
{
    bool close = false;
    int index = kNbButtons;
    const std::size_t pendingBefore = mPending.size();
    for (int i = 0; i < kNbButtons; ++i)
    {
        ButtonSlot& slot = mButtons[static_cast<size_t>(i)];
        if (component == nullptr || component != slot.mButton)
            continue;
        index = i;
        // A copy: the callback may set this button up again.
        const Callback callback = slot.mCallback;
        const bool closes = slot.mClosesPopup;
        const bool answer = !callback || callback();
        close = closes && answer;
        break;
    }
    if (close && index != kNbButtons)
        GetComponent()->CloseComponent();
    else if (mPending.size() > pendingBefore && !mRecording)
        // The callback answered with a new request and kept the popup open: show it now.
        ShowNextRequest();
}

bool IMessagePopup::BeginOpening()
{
    if (Request* request = Recorded())
    {
        request->mOpen = true;
        mRecording = false;
        return false;
    }
    return true;
}

void IMessagePopup::Apply(Request& request)
{
    mApplying = true;
    mRecording = false;
    Reset();
    if (request.mTitle)
        SetTitleText(*request.mTitle);
    if (request.mMessage)
        SetMessage(*request.mMessage);
    for (int i = 0; i < kNbButtons; ++i)
        if (auto& button = request.mButtons[static_cast<size_t>(i)])
            SetButton(i + 1, button->first, std::move(button->second.mCallback), button->second.mClosesPopup);
    for (auto& change : request.mChanges)
        if (change)
            change();
    mApplying = false;
}

void IMessagePopup::ShowNextRequest()
{
    while (!mPending.empty())
    {
        Request request = std::move(mPending.front());
        mPending.pop_front();
        if (request.mOpen)
        {
            Apply(request);
            GetComponent()->OpenComponent();
            return;
        }
        if (mRecording && mPending.empty())
        {
            // Its caller is still setting it up: what it set so far goes live, the rest follows.
            Apply(request);
            return;
        }
        // Set up and never opened: nothing waits for it.
    }
}

void IMessagePopup::AutoResize(const std::string& text)
{
    SmartComponent* popup = GetComponent();
    if (mMessage == nullptr || popup == nullptr)
        return;
    mResizing = true;
    const TextDrawable& part = mMessage->GetTextPart();
    const juce::Font font = part.GetFont();
    const int flags = part.GetJustification();
    const juce::Justification justification(flags != 0 ? flags : juce::Justification::centred);
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText(font, juce::String::fromUTF8(text.c_str()), 0.0f, 0.0f,
                            static_cast<float>(mMessage->getWidth()), justification);
    const float measured = glyphs.getNumGlyphs() > 0 ? glyphs.getBoundingBox(0, -1, true).getHeight() : 0.0f;
    const int messageHeight = static_cast<int>(0.15 * mFixedHeight) + static_cast<int>(std::ceil(measured));
    mMessage->setSize(mMessage->getWidth(), messageHeight);
    mMessage->GetTextPart().SetFont(font);
    std::map<Button*, int> fromBottom;
    for (ButtonSlot& slot : mButtons)
        if (slot.mButton != nullptr)
            fromBottom[slot.mButton] = popup->getHeight() - slot.mButton->getY();
    const int popupHeight = messageHeight + mFixedHeight;
    if (juce::Component* parent = popup->getParentComponent())
        parent->repaint(popup->getBounds());
    popup->setSize(popup->getWidth(), popupHeight);
    for (SmartComponent* part2 : { mTitle, mSeparator, mMessage })
        if (part2 != nullptr)
            part2->repaint();
    for (auto& [button, distance] : fromBottom)
        button->setTopLeftPosition(button->getX(), popupHeight - distance);
    mResizing = false;
    popup->repaint();
}

} // namespace Corvell::JuceCorvellLib
