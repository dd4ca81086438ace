#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** A label that scrolls a text that does not fit while the mouse is over it (XML tag
    "autoscroll-label"): it waits "scroll-delay" ms, moves one pixel every "scroll-period" ms
    to the text's end, waits half the delay and, with "reverse-scroll", moves back and starts
    again. Leaving puts the text back.
    @code
    <autoscroll-label title="Name" text="A long preset name" scroll-period="40" x="0" y="0" w="60" h="16"/>
    @endcode
    GUI thread only. */
class AutoScrollLabel : public DeclarativeUI::SmartComponent, private juce::Timer
{
public:
    static constexpr const char* kTag = "autoscroll-label";
    static constexpr const char* kScrollPeriod = "scroll-period";
    static constexpr const char* kScrollDelay = "scroll-delay";
    static constexpr const char* kReverseScroll = "reverse-scroll";
    static constexpr float kDefaultScrollPeriod = 60.0f;
    static constexpr float kDefaultScrollDelay = 500.0f;
    static constexpr float kMinScrollPeriod = 10.0f;
    static constexpr float kMaxScrollPeriod = 1000.0f;
    static constexpr float kMinScrollDelay = 0.0f;
    static constexpr float kMaxScrollDelay = 2000.0f;

    explicit AutoScrollLabel(const std::string& name);
    ~AutoScrollLabel() override;

    /** Reads the three scroll attributes; an out-of-range period or delay is logged and the
        default kept. Malformed numbers throw. */
    static std::unique_ptr<AutoScrollLabel> Create(const XmlNode& element, const std::string& title,
                                                   DeclarativeUI::SShared& shared);

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void UpdateAfterChildrenLoading() override;
    void UpdateChildrenBounds() override;
    void SetText(const std::string& text) override;
    const DeclarativeUI::AttributesTable& GetAttributesTable() const override;

    /** True when the padded text is wider than the label. */
    bool NeedsScroll() const noexcept { return mNeedsScroll; }
    /** The text's horizontal offset: 0, or negative while scrolled. */
    float GetOffset() const noexcept { return mOffset; }
    float GetScrollPeriod() const noexcept { return mScrollPeriod; }
    float GetScrollDelay() const noexcept { return mScrollDelay; }
    bool GetReverseScroll() const noexcept { return mReverseScroll; }
    bool IsScrolling() const { return isTimerRunning(); }
    /** One tick of the scroll clock, as the timer runs it. */
    void Tick() { timerCallback(); }

private:
    void timerCallback() override;
    void Measure();
    void SetOffset(float offset);

    bool mNeedsScroll = false;
    float mTextWidth = 0.0f;
    float mScrollDelay = kDefaultScrollDelay;
    float mScrollPeriod = kDefaultScrollPeriod;
    bool mReverseScroll = true;
    float mScrollDuration = 0.0f;
    float mScrollDistance = 0.0f;
    float mElapsed = 0.0f;
    float mOffset = 0.0f;
    float mDirection = 0.0f;
};

} // namespace Corvell::JuceCorvellLib
