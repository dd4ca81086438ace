#pragma once

#include "jucecorvelllib/src/actions/Layout.h"

#include <juce_events/juce_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The action of "component-animator": a layout whose items glide to their places. Each
    "animate" moves every item, paced by the clock, to its stacked place along the layout's axis
    or, for an item with animation positions, between its initial and final positions
    (fractions of the main component's size). A second "animate" while an item moves sends it
    back from where it is. A shrink of the main component, and hides of items of a layout driven
    by a tabbed group, wait until every move has ended.
    @code
    <component-animator title="drawer" component="panel" horizontal="1">
      <smartcomponent title="menu" time-ms="300" nb-step="10" initial-pos-x="-0.5" final-pos-x="0"/>
    </component-animator>
    @endcode
    Slot "animate"; the layout's "resizelayout" and "resize-end" do nothing here. Message
    thread only. */
class ComponentAnimator : public Layout, public juce::Timer
{
public:
    /** One move in progress, in the main component's coordinates. */
    struct ItemAnimation
    {
        std::int32_t mStartX = 0, mStartY = 0;
        std::int32_t mEndX = 0, mEndY = 0;
        /** -1 once ended. */
        std::int32_t mStepCount = 0;
        /** -1 once ended. */
        std::int32_t mItemIndex = -1;
        std::optional<std::int64_t> mLastTickNs;
        double mElapsedMs = 0;
    };

    ComponentAnimator(const std::string& name, const LayoutAttributes& attributes);
    ~ComponentAnimator() override;

    /** Reads the layout's attributes and items and each item's timing and positions; throws
        CException for an unknown child or a bad attribute. */
    static std::unique_ptr<ComponentAnimator> Create(const XmlNode& node, const std::string& name,
                                                     DeclarativeUI::SShared& shared);

    /** The "animate" slot. */
    void AnimateLayout();
    /** Resizes the item at once and starts or reverses its move towards (x, y). */
    void AnimateItem(const LayoutItem& item, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    /** Sets the timing and the positions (fractions) of every item named `title`. */
    void AddAnimatedPositions(const std::string& title, std::int32_t timeMs, std::int32_t nbStep, float ix, float iy,
                              float fx, float fy);
    /** The first item whose component bears the name, else -1. */
    std::int32_t FindItemIndexByName(const std::string& name) const;
    void StepAnimation(ItemAnimation& record, std::int64_t nowNs);
    void timerCallback() override;

    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void UpdateLayout(bool useMainCrossSize) override;
    void ResizeLayout(DeclarativeUI::SmartComponent* changed) override;
    void SetMainComponentSize(std::int32_t width, std::int32_t height) override;
    std::int32_t GetLayoutHeight() override;
    std::int32_t GetLayoutWidth() override;

    std::int32_t GetTimeMs() const noexcept { return mTimeMs; }
    std::int32_t GetNbStep() const noexcept { return mNbStep; }
    const std::vector<ItemAnimation>& GetRecords() const noexcept { return mRecords; }
    /** (-1, -1) when no shrink waits. */
    std::pair<std::int32_t, std::int32_t> GetPendingSize() const noexcept { return { mPendingWidth, mPendingHeight }; }

private:
    static void EndRecord(ItemAnimation& record) noexcept;
    std::int32_t DurationMs() const noexcept;
    void RestartAtShortestPeriod();

    std::int32_t mPendingWidth = -1;
    std::int32_t mPendingHeight = -1;
    std::int32_t mTimeMs = 500;
    std::int32_t mNbStep = 10;
    std::vector<ItemAnimation> mRecords;
    /** initial x, initial y, final x, final y. */
    std::map<std::string, std::array<float, 4>> mPositions;
};

} // namespace Corvell::JuceCorvellLib
