#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/actions/TabbedGroupControlled.h"

#include <juce_events/juce_events.h>

#include <memory>

namespace Corvell::JuceCorvellLib
{

/** The action of "sliding_tabbed_group": a parameter-driven tabbed group whose pages (one
    component each) slide side by side when the parameter changes, vertically or with
    "horizontal-sliding" along x, over "time-ms" / 50 ticks of 50 ms eased by "easing";
    "circular-order" takes the shorter way round. Blurable pages are smeared along the
    motion. The first page placement does not slide. GUI thread only. */
class SlidingTabbedGroupControlled : public TabbedGroupControlled, public juce::Timer
{
public:
    static constexpr std::int32_t kInterval = 50;

    using TabbedGroupControlled::TabbedGroupControlled;
    ~SlidingTabbedGroupControlled() override;

    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** The tabbed group's attributes, then "circular-order", "horizontal-sliding", "time-ms"
        and "easing", each from the node or its predefined style. */
    void InitFromXML(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared) override;

    /** Slides to the parameter's page; the index is ignored. */
    void SetPage(std::int32_t index, bool byClick) override;
    void UpdateViewFromModel(std::int32_t paramId) override;
    /** Announces the parameter's page; throws when a page holds more than one component. */
    void onAllGUILoaded() override;
    void timerCallback() override;

    /** Sets the slide duration; the step count is at least 1. */
    void SetTimeMs(std::int32_t timeMs);
    std::int32_t GetStepCount() const noexcept { return mStepCount; }
    std::int32_t GetCurrentPageIndex() const noexcept { return mCurrentPage; }
    std::int32_t GetTargetPage() const noexcept { return mTargetPage; }
    bool IsSliding() const noexcept { return isTimerRunning(); }
    bool IsBackwards() const noexcept { return mBackwards; }

    bool mCircularOrder = false;
    bool mHorizontalSliding = false;
    std::int32_t mEasingType = 0;

private:
    DeclarativeUI::SmartComponent* Page(std::int32_t index) const;
    void UpdateBlur(DeclarativeUI::SmartComponent* component, float amount) const;
    static void ResetBlur(DeclarativeUI::SmartComponent* component);

    std::int32_t mTimeMs = 0;
    std::int32_t mStepCount = 1;
    std::int32_t mCurrentPage = 0;
    std::int32_t mTargetPage = 0;
    std::int32_t mStep = 0;
    float mLastProgress = 0.0f;
    bool mBackwards = true;
    bool mStarted = false;
};

} // namespace Corvell::JuceCorvellLib
