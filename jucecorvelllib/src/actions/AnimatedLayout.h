#pragma once

#include "jucecorvelllib/src/actions/Layout.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One slide of an animated layout's item towards its new place. A finished slide has all six
    integers at -1 and stays until every slide of the layout has ended. */
struct ItemAnimation
{
    std::int32_t mStartX = -1;
    std::int32_t mStartY = -1;
    std::int32_t mTargetX = -1;
    std::int32_t mTargetY = -1;
    /** -1 once finished. */
    std::int32_t mStepCount = -1;
    /** Index into the layout's items. */
    std::int32_t mItemIndex = -1;
    /** ActionClock nanoseconds of the previous tick; 0 = not started. */
    std::int64_t mLastTimeStamp = 0;
    double mElapsedMs = 0.0;
};

/** The action of "animated-layout": a layout whose items slide to their new places over
    time-ms instead of jumping there, and whose main component shrinks only once the slide is
    over. With a tabbed group it keeps a page being hidden on screen until the slides end.
    @code
    <animated-layout title="strip" component="bar" horizontal="1">
      <smartcomponent title="a"/>
      <smartcomponent title="b" time-ms="200" nb-step="5"/>
    </animated-layout>
    @endcode
    Paced by ActionClock. Message thread only. */
class AnimatedLayout : public Layout, public juce::Timer
{
public:
    AnimatedLayout(const std::string& name, const LayoutAttributes& attributes);
    ~AnimatedLayout() override;

    /** Reads the element as a layout, then its "time-ms"/"nb-step" children; throws CException
        for any child other than "smartcomponent". */
    static std::unique_ptr<AnimatedLayout> Create(const XmlNode& node, const std::string& title,
                                                  DeclarativeUI::SShared& shared);

    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void ResizeLayout(DeclarativeUI::SmartComponent* changed) override;
    void SetChildBounds(DeclarativeUI::SmartComponent* component, std::int32_t x, std::int32_t y,
                        std::int32_t width, std::int32_t height) override;
    void SetMainComponentSize(std::int32_t width, std::int32_t height) override;
    void timerCallback() override;

    /** The index of the first item whose component has that name, or -1. */
    std::int32_t FindItemIndexByName(const std::string& name) const;

    void SetTiming(std::int32_t timeMs, std::int32_t nbStep) noexcept;
    std::int32_t GetTimeMs() const noexcept { return mTimeMs; }
    std::int32_t GetNbStep() const noexcept { return mNbStep; }
    const std::vector<ItemAnimation>& GetAnimations() const noexcept { return mAnimations; }
    std::int32_t GetPendingWidth() const noexcept { return mPendingWidth; }
    std::int32_t GetPendingHeight() const noexcept { return mPendingHeight; }

private:
    void StepAnimation(ItemAnimation& animation, std::int64_t now);

    std::int32_t mPendingWidth = -1;
    std::int32_t mPendingHeight = -1;
    std::int32_t mTimeMs = 500;
    std::int32_t mNbStep = 10;
    std::vector<ItemAnimation> mAnimations;
};

} // namespace Corvell::JuceCorvellLib
