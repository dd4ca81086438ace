#include "jucecorvelllib/src/dialogs/MessagePopup.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kMargin = 12;
constexpr int kTitleHeight = 28;
constexpr int kButtonHeight = 28;
constexpr int kButtonWidth = 110;
} // namespace

MessagePopup::MessagePopup(const std::string& title) : SmartComponent(title)
{
    mTitle.setJustificationType(juce::Justification::centred);
    mTitle.setFont(juce::Font(18.0f, juce::Font::bold));
    mMessage.setJustificationType(juce::Justification::topLeft);
    mMessage.setFont(juce::Font(15.0f));
    for (juce::Label* label : { &mTitle, &mMessage })
    {
        label->setColour(juce::Label::textColourId, juce::Colours::white);
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
    for (ButtonEntry& entry : mButtons)
    {
        entry.mButton.onClick = [this, &entry] { ButtonClicked(entry); };
        addChildComponent(entry.mButton);
    }
    Reset();
    setVisible(false);
}

MessagePopup::~MessagePopup() = default;

void MessagePopup::Reset()
{
    SetTitle("Info");
    SetMessage("");
    SetButton(0, "Ok", true, [] { return true; });
    SetButton(1, "", false, nullptr);
    SetButton(2, "", false, nullptr);
}

void MessagePopup::SetTitle(const std::string& title)
{
    mTitle.setText(juce::String::fromUTF8(title.c_str()), juce::dontSendNotification);
}

void MessagePopup::SetMessage(const std::string& message)
{
    mMessage.setText(juce::String::fromUTF8(message.c_str()), juce::dontSendNotification);
}

void MessagePopup::SetButton(int index, const std::string& label, bool visible, Action action)
{
    if (index < 0 || index >= kNbButtons)
        return;
    ButtonEntry& entry = mButtons[static_cast<size_t>(index)];
    entry.mButton.setButtonText(juce::String::fromUTF8(label.c_str()));
    entry.mButton.setClickingTogglesState(false);
    entry.mButton.setVisible(visible);
    entry.mAction = std::move(action);
    LayOut();
}

void MessagePopup::Open()
{
    setVisible(true);
    // Built early so that it exists when a later part of the GUI fails: it goes above the rest.
    toFront(false);
    repaint();
}

void MessagePopup::Close()
{
    setVisible(false);
}

void MessagePopup::ButtonClicked(ButtonEntry& entry)
{
    // The action may set the popup up again (a second message): it stays open then.
    const Action action = entry.mAction;
    if (!action || action())
        Close();
}

void MessagePopup::resized()
{
    SmartComponent::resized();
    LayOut();
}

void MessagePopup::LayOut()
{
    juce::Rectangle<int> area = getLocalBounds().reduced(kMargin);
    mTitle.setBounds(area.removeFromTop(kTitleHeight));
    juce::Rectangle<int> row = area.removeFromBottom(kButtonHeight);
    area.removeFromBottom(kMargin);
    mMessage.setBounds(area);
    int shown = 0;
    for (const ButtonEntry& entry : mButtons)
        shown += entry.mButton.isVisible() ? 1 : 0;
    // The shown buttons sit side by side, centred, in their order.
    const int rowWidth = shown * kButtonWidth + std::max(shown - 1, 0) * kMargin;
    int x = row.getX() + (row.getWidth() - rowWidth) / 2;
    for (ButtonEntry& entry : mButtons)
        if (entry.mButton.isVisible())
        {
            entry.mButton.setBounds(x, row.getY(), kButtonWidth, kButtonHeight);
            x += kButtonWidth + kMargin;
        }
}

} // namespace Corvell::JuceCorvellLib
