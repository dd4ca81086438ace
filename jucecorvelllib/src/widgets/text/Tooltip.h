#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <string>

namespace Corvell::JuceCorvellLib
{

/** A text bubble on the desktop pointing at a component; the "text_tooltip" display.
    @code
    bubble.ShowAt(button, "Save the preset");
    bubble.ExpireIn(50); // fades out once 50 ms have passed
    @endcode
    A click on the bubble keeps it. Without a screen (no display) it lays its text out and
    stays hidden. GUI thread only. */
class Tooltip : public juce::BubbleComponent, public juce::Timer
{
public:
    static constexpr float kFontHeight = 14.0f;
    static constexpr float kMaxTextWidth = 256.0f;
    static constexpr int kPadding = 16;
    static constexpr int kExpiryCheckMs = 77;
    static constexpr int kFadeOutMs = 150;

    Tooltip();
    ~Tooltip() override;

    /** Lays `text` out and shows it beside `component`; a pending expiry is dropped. */
    void ShowAt(juce::Component& component, const std::string& text);
    /** The bubble fades out `delayMs` from now; 0 or less: it never expires. */
    void ExpireIn(int delayMs);
    /** Milliseconds counter after which the bubble fades; 0: none. */
    juce::uint32 GetExpiry() const noexcept { return mExpiry; }
    const std::string& GetText() const noexcept { return mText; }
    const juce::TextLayout& GetLayout() const noexcept { return mLayout; }

    void getContentSize(int& width, int& height) override;
    void paintContent(juce::Graphics& g, int width, int height) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void timerCallback() override;

private:
    void LayOut(const std::string& text);

    juce::TextLayout mLayout;
    juce::uint32 mExpiry = 0;
    std::string mText;
};

} // namespace Corvell::JuceCorvellLib
