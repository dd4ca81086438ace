/*
 * Shows a text bubble beside a component, at once or after that component's delay. ShowFor stores
 * target and text, and ShowNow, called directly or by the timer, finds a container, sizes the
 * bubble, places it and makes it visible. Hide cancels a pending show as well as a visible one.
 */
#include "jucecorvelllib/src/widgets/Tooltip.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr int kPaddingX = 8;
constexpr int kHeight = 20;
} // namespace

juce::Rectangle<int> PlaceTooltip(const DeclarativeUI::SmartComponent& target, const juce::Component& container,
                                  juce::Point<int> size)
{
    // The target may sit deeper in the tree, so its bounds are converted to container coordinates
    // first.
    const juce::Rectangle<int> area = container.getLocalArea(&target, target.getLocalBounds());
    juce::Point<int> origin;
    const auto [px, py] = target.GetPopupPosition();
    // Both coordinates must be set; they count from the target's top left corner and bypass the
    // side offsets.
    if (px != DeclarativeUI::SmartComponent::kPositionNotSet && py != DeclarativeUI::SmartComponent::kPositionNotSet)
        origin = area.getPosition() + juce::Point<int>(px, py);
    else if (target.mTooltipOnLeft)
        origin = { area.getX() - size.x - target.mTooltipOffsetXLeft, area.getY() + target.mTooltipOffsetY };
    else
        origin = { area.getRight() + target.mTooltipOffsetX, area.getY() + target.mTooltipOffsetY };
    // Kept inside the container where it fits; a container smaller than the bubble shows its start.
    origin.x = std::max(0, std::min(origin.x, container.getWidth() - size.x));
    // With height 100 and a bubble of 20, y 95 becomes 80; with height 15 the limit is -5 and y
    // becomes 0.
    origin.y = std::max(0, std::min(origin.y, container.getHeight() - size.y));
    return { origin.x, origin.y, size.x, size.y };
}

Tooltip::Tooltip(const std::string& name) : SmartComponent(name)
{
    setVisible(false);
    // The bubble lets clicks through to what lies under it.
    setInterceptsMouseClicks(false, false);
}

Tooltip::~Tooltip()
{
    stopTimer();
}

void Tooltip::ShowFor(DeclarativeUI::SmartComponent& target, const std::string& text)
{
    // The managers ask again every 50 ms: the delay must not start over each time.
    if (mTarget == &target && mText == text && (isVisible() || isTimerRunning()))
        return;
    mTarget = &target;
    mText = text;
    if (target.mTooltipDelayMs <= 0)
        ShowNow();
    else
        startTimer(target.mTooltipDelayMs);
}

void Tooltip::ShowNow()
{
    stopTimer();
    DeclarativeUI::SmartComponent* target = mTarget.getComponent();
    // The target may have been deleted while the delay ran.
    if (target == nullptr || mText.empty())
        return;
    juce::Component* container = target->mTooltipContainer;
    // The target's own container comes first, then mHome, then the top-level window.
    if (container == nullptr)
        container = mHome != nullptr ? mHome.getComponent() : target->getTopLevelComponent();
    if (container == nullptr || container == target)
        return;
    // Added still hidden, so it first appears with its final bounds and text.
    if (getParentComponent() != container)
        container->addChildComponent(this);
    const juce::Font font = GetTextPart().GetFont();
    const int width = font.getStringWidth(juce::String::fromUTF8(mText.c_str())) + 2 * kPaddingX;
    setBounds(PlaceTooltip(*target, *container, { width, kHeight }));
    SetText(mText);
    setVisible(true);
    // False raises it without taking the keyboard focus.
    toFront(false);
}

void Tooltip::Hide()
{
    stopTimer();
    setVisible(false);
}

void Tooltip::ReplaceText(const std::string& text)
{
    mText = text;
    // A visible bubble is measured and placed again; a pending one picks up the new text when its
    // delay ends.
    if (isVisible())
        ShowNow();
}

void Tooltip::timerCallback()
{
    ShowNow();
}

} // namespace Corvell::JuceCorvellLib
