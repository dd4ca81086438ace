#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class XYParameterPin;

/** Steps the glide of its pin every 20 ms. */
class XYParameterPinTimer : public juce::Timer
{
public:
    explicit XYParameterPinTimer(XYParameterPin& pin) : mPin(pin) {}
    void timerCallback() override;

private:
    XYParameterPin& mPin;
};

/** A pin bound to X and Y that moves inside its parent: dragged by the mouse, placed (or with
    "time-ms", glided) from outside parameter changes, reset by a double-click on itself or,
    with "reset-from-parent", on its parent. GUI thread only. */
class XYParameterPin : public DeclarativeUI::SmartComponent,
                       public DeclarativeUI::IViewControlled,
                       public DeclarativeUI::ISmartComponentListener
{
public:
    static constexpr int kGlidePeriodMs = 20;
    using Clock = std::function<std::int64_t()>;

    /** The creator of "xyparameterpin"; throws CException without X and Y. */
    static std::unique_ptr<XYParameterPin> Create(const XmlNode& element, const std::string& title,
                                                  DeclarativeUI::SShared& shared);
    XYParameterPin(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                   const std::vector<std::int32_t>& paramIds, int animationTimeMs, bool resetFromParent);
    ~XYParameterPin() override;

    /** Places the pin from X and Y, gliding when `animate` and a glide time is set. */
    void UpdatePosition(bool animate);
    /** One glide step; the timer calls it. */
    void StepGlide();
    /** Nanoseconds of a steady clock; replaceable for tests. */
    void SetClock(Clock clock) { mClock = std::move(clock); }
    XYParameterPinTimer* GetTimer() const noexcept { return mTimer.get(); }
    float GetValueX() const noexcept { return mValueX; }
    float GetValueY() const noexcept { return mValueY; }
    /** Where the tooltip goes, in unscaled top-level coordinates: the pin's right edge at the
        height of the parent's top; the pin's own position without a parent. */
    juce::Point<int> GetTooltipAnchor() const;

    // --- IViewControlled ---
    void UpdateViewFromModel(std::int32_t paramId) override;
    void GetParamInfo(std::vector<DeclarativeUI::ParamInfoRecord>& list) const override;

    // --- SmartComponent ---
    void InitAfterAllGUILoaded(DeclarativeUI::SShared& shared) override;
    void UpdateChildrenBounds() override;

    // --- juce::Component ---
    void parentSizeChanged() override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;

    // --- ISmartComponentListener ---
    void onSmartComponentDoubleClicked(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event) override;

private:
    DeclarativeUI::SmartComponent* Parent();
    juce::Point<int> Target();

    std::vector<std::int32_t> mIds;
    DeclarativeUI::SmartComponent* mParent = nullptr;
    bool mListening = false;
    float mValueX = 0.0f;
    float mValueY = 0.0f;
    int mAnimationTimeMs = 0;
    std::unique_ptr<XYParameterPinTimer> mTimer;
    juce::Point<int> mGlideStart;
    juce::Point<int> mGlideTarget;
    std::int64_t mGlideStartNs = 0;
    bool mPlacedOnce = false;
    juce::Point<int> mDragStartPosition;
    bool mResetFromParent = false;
    Clock mClock;
};

} // namespace Corvell::JuceCorvellLib
