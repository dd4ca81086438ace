#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
} // namespace DeclarativeUI

/** One "step" of a component's sequence: rectangles are fractions of the root's size. */
struct AnimationStep
{
    double mInitialX = 0, mInitialY = 0, mInitialW = 0, mInitialH = 0;
    double mFinalX = 0, mFinalY = 0, mFinalW = 0, mFinalH = 0;
    double mDurationMs = 0;
    std::uint32_t mEasing = 0;
    bool mDrawAsImage = true;
    bool mToFront = false;
    bool mNoStart = false;
};

/** One component playing one step, in pixels of the root's coordinates. */
struct StepRun
{
    std::int32_t mStepIndex = -1;
    /** 1 forward, 0 backward. */
    std::int32_t mDirection = 1;
    juce::Rectangle<double> mStart, mEnd;
    double mDurationMs = 0;
    std::uint32_t mEasing = 0;
    std::optional<std::int64_t> mLastTickNs;
    double mElapsedMs = 0;
    bool mActive = false;

    /** The eased value between `from` and `to` at the run's elapsed time, never past `to`. */
    double Interpolate(double duration, double from, double to, std::uint32_t easing) const;
};

/** The action of "ms-component-animator": plays sequences of steps on components, each step
    moving and resizing a component from an initial to a final rectangle (fractions of a root
    component's size) along an easing curve. Forward a component runs its steps in order,
    each from initial to final; backward in reverse order, each from final to initial. Only the
    components' transforms change, never their bounds.
    A bound "Disable" parameter turns every request into an immediate placement; a "Position"
    parameter plays forward at 0.5 and above. The no-animation flag does the same as the
    disable parameter while it is set (tutorials set it).
    @code
    <ms-component-animator title="slide" component="root">
      <smartcomponent title="panel" init-step="0">
        <step time-ms="200" initial-pos-x="0" initial-width="0.5" final-pos-x="0.5" final-width="0.5"/>
      </smartcomponent>
    </ms-component-animator>
    @endcode
    Signals "mscompanim_isrunning"(int), "mscompanim_ended"(), "mscompanim_direction"(int);
    slots "animate"(int), "animateVoid", "interuptVoid". Message thread only. */
class MultipleStepComponentAnimator : public DeclarativeUI::ISmartComponentListener,
                                      public DeclarativeUI::Slots,
                                      public DeclarativeUI::Signals,
                                      public DeclarativeUI::IViewControlled,
                                      public juce::Timer
{
public:
    static constexpr int kTimerPeriodMs = 40;

    /** `disableParam` and `positionParam` are ids, -1 for none; `paramIds` all bound ids. */
    MultipleStepComponentAnimator(const std::string& name, DeclarativeUI::SmartComponent& root,
                                  DeclarativeUI::IParameterControllerGenerator* generator,
                                  const std::vector<std::int32_t>& paramIds, std::int32_t disableParam,
                                  std::int32_t positionParam);
    ~MultipleStepComponentAnimator() override;

    /** Reads the node; throws CException for an unknown root or component, a missing title or
        a bad attribute. */
    static std::unique_ptr<MultipleStepComponentAnimator> Create(const XmlNode& node, const std::string& name,
                                                                 DeclarativeUI::SShared& shared,
                                                                 DeclarativeUI::IParameterControllerGenerator* generator);

    /** Declares the steps of a component, in order; an empty list leaves it out. */
    void AddSteps(DeclarativeUI::SmartComponent& component, std::vector<AnimationStep> steps,
                  std::optional<std::size_t> initialStep);

    /** Plays every component forward (direction > 0) or backward; a component already
        playing turns back. */
    void Animate(int direction);
    void StartComponent(DeclarativeUI::SmartComponent& component, int direction);
    void NextStep(DeclarativeUI::SmartComponent& component, int direction, std::int32_t index);
    /** Shows the component at the step's final (or initial) rectangle at once. */
    void PlaceAtStep(DeclarativeUI::SmartComponent& component, std::size_t index, bool useFinal);
    void UpdateComponent(DeclarativeUI::SmartComponent& component, StepRun& run, std::int64_t nowNs);
    /** Drops every run; the components keep their present transforms. */
    void Interrupt();

    void SetOneWay(bool oneWay) noexcept { mOneWay = oneWay; }
    /** While set, every request places the components at once. */
    void SetNoAnimation(bool noAnimation) noexcept { mNoAnimation = noAnimation; }
    bool IsNoAnimation() const noexcept { return mNoAnimation; }
    bool IsDisabled() const noexcept { return mDisabled; }
    bool GetDirection() const noexcept { return mDirection; }
    const std::map<DeclarativeUI::SmartComponent*, StepRun>& GetRunning() const noexcept { return mRunning; }
    std::optional<std::size_t> GetCurrentStep(DeclarativeUI::SmartComponent& component) const;

    void UpdateViewFromModel(std::int32_t paramId) override;
    void onAllGUILoaded() override;
    void onSmartComponentResized(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

private:
    /** Transforms the component so its bounds show exactly as `area`. */
    static void ShowAt(DeclarativeUI::SmartComponent& component, const juce::Rectangle<double>& area);
    juce::Rectangle<double> Scaled(double x, double y, double w, double h) const;
    void EmitStopped();

    DeclarativeUI::SmartComponent* mRoot;
    std::int32_t mDisableParam;
    std::int32_t mPositionParam;
    bool mDisabled = false;
    bool mNoAnimation = false;
    bool mOneWay = false;
    bool mGuiLoaded = false;
    bool mDirection = false;
    std::map<DeclarativeUI::SmartComponent*, StepRun> mRunning;
    std::map<DeclarativeUI::SmartComponent*, std::vector<AnimationStep>> mSteps;
    std::map<DeclarativeUI::SmartComponent*, std::size_t> mInitialSteps;
    std::map<DeclarativeUI::SmartComponent*, std::size_t> mCurrentSteps;

    boost::signals2::signal<void(int)> mIsRunning;
    boost::signals2::signal<void()> mEnded;
    boost::signals2::signal<void(int)> mDirectionSignal;
};

} // namespace Corvell::JuceCorvellLib
