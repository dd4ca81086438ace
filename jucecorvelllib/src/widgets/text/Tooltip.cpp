#include "jucecorvelllib/src/widgets/text/Tooltip.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kMaxTextHeight = 10000000.0f;

bool HasScreen()
{
    return !juce::Desktop::getInstance().getDisplays().displays.isEmpty();
}
} // namespace

Tooltip::Tooltip()
{
    setName("Tooltip");
    setAlwaysOnTop(true);
    // The bubble draws its own outline; the framework's shadow would blur every repaint.
    setComponentEffect(nullptr);
    // Clicks reach it so that a click can keep it open.
    setInterceptsMouseClicks(true, false);
}

Tooltip::~Tooltip()
{
    stopTimer();
}

void Tooltip::LayOut(const std::string& text)
{
    mText = text;
    juce::AttributedString attributed;
    attributed.setJustification(juce::Justification(juce::Justification::centred));
    attributed.setWordWrap(juce::AttributedString::byWord);
    attributed.append(juce::String::fromUTF8(text.c_str()), juce::Font(kFontHeight),
                      findColour(juce::TooltipWindow::textColourId));
    mLayout.createLayoutWithBalancedLineLengths(attributed, kMaxTextWidth, kMaxTextHeight);
}

void Tooltip::ShowAt(juce::Component& component, const std::string& text)
{
    LayOut(text);
    // Shown again while the mouse stays: an expiry left by an earlier exit must not fade it.
    mExpiry = 0;
    // The placement and the window need a screen; without one the text is all there is.
    if (!HasScreen())
        return;
    setPosition(&component);
    toFront(false);
    addToDesktop(juce::ComponentPeer::windowIsTemporary | juce::ComponentPeer::windowIgnoresKeyPresses);
    setVisible(true);
    setAlpha(1.0f);
    repaint();
}

void Tooltip::ExpireIn(int delayMs)
{
    mExpiry = delayMs > 0 ? juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(delayMs) : 0;
    if (!isTimerRunning())
        startTimer(kExpiryCheckMs);
}

void Tooltip::getContentSize(int& width, int& height)
{
    width = static_cast<int>(mLayout.getWidth()) + kPadding;
    height = static_cast<int>(mLayout.getHeight()) + kPadding;
}

void Tooltip::paintContent(juce::Graphics& g, int width, int height)
{
    g.setColour(findColour(juce::TooltipWindow::textColourId));
    mLayout.draw(g, { 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height) });
}

void Tooltip::mouseDown(const juce::MouseEvent&)
{
    mExpiry = 0;
    if (!isTimerRunning())
        startTimer(kExpiryCheckMs);
}

void Tooltip::timerCallback()
{
    if (mExpiry == 0 || juce::Time::getMillisecondCounter() <= mExpiry)
        return;
    stopTimer();
    mExpiry = 0;
    juce::Desktop::getInstance().getAnimator().fadeOut(this, kFadeOutMs);
}

} // namespace Corvell::JuceCorvellLib
