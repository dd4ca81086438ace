#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class Slider;

/** A stand-in of a slider inside a KnobMover's overlay: the real slider's image at a value of
    its own, so the real control and its parameter stay untouched. */
class FakeSlider : public DeclarativeUI::SmartComponent
{
public:
    explicit FakeSlider(Slider& realSlider);
    ~FakeSlider() override;

    /** Takes the real slider's bounds (in its parent's coordinates) when they differ. */
    void SyncBounds();
    void paint(juce::Graphics& g) override;

    /** Null once the real slider is gone. */
    Slider* GetRealSlider() const noexcept;

    float mTargetValue = 0.0f;
    float mStartValue = 1.0f;
    float mCurrentValue = 1.0f;

private:
    juce::Component::SafePointer<Slider> mRealSlider;
};

/** A stand-in of a component: its own painting (not its children's), faded by the mover. */
class FakeComponent : public DeclarativeUI::SmartComponent
{
public:
    explicit FakeComponent(juce::Component& realComponent);
    ~FakeComponent() override;

    void SyncBounds();
    void paint(juce::Graphics& g) override;

private:
    juce::Component::SafePointer<juce::Component> mRealComponent;
};

/** Plays an opening ("show") or closing ("hide") animation of a panel over substitute copies
    of its controls in an overlay: fake knobs sweep between the middle and the real positions
    while fake components fade. "StartAnimation" shows the overlay and starts the ticks; after
    the last one the overlay is hidden ("AnimationEnded"), revealing the real controls.
    @code
    <knob-mover title="m" component="overlay" time-ms="300" nb-step="10" type="show">
      <knob title="cutoff"/><smartcomponent title="panel"/>
    </knob-mover>
    @endcode
    Message thread only. */
class KnobMover : public DeclarativeUI::ISmartComponentListener,
                  public DeclarativeUI::Slots,
                  public DeclarativeUI::Signals,
                  public juce::Timer
{
public:
    enum class Type
    {
        kShow,
        kHide,
    };

    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    KnobMover(const std::string& name, DeclarativeUI::SmartComponent& overlay, std::int32_t timeMs, std::int32_t nbStep,
              Type type);
    ~KnobMover() override;

    /** Builds the fakes of the node's "knob" and "smartcomponent" children, hidden in the overlay. */
    void GetComponents(const XmlNode& node, DeclarativeUI::SShared& shared);
    void Start();
    void Stop();
    void timerCallback() override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;

    std::int32_t GetStep() const noexcept { return mStep; }
    /** The timer period: at least 1 ms, with at least one step. */
    std::int32_t GetPeriodMs() const noexcept;
    const std::vector<std::unique_ptr<FakeSlider>>& GetFakeSliders() const noexcept { return mFakeSliders; }
    const std::vector<std::unique_ptr<FakeComponent>>& GetFakeComponents() const noexcept { return mFakeComponents; }

private:
    void DestroyFakes();

    juce::Component::SafePointer<DeclarativeUI::SmartComponent> mOverlay;
    std::int32_t mTimeMs;
    std::int32_t mNbStep;
    Type mType;
    std::vector<std::unique_ptr<FakeSlider>> mFakeSliders;
    std::vector<std::unique_ptr<FakeComponent>> mFakeComponents;
    std::int32_t mStep = 0;
    boost::signals2::signal<void()> mAnimationEnded;
    boost::signals2::signal<void()> mAnimationLastStep;
};

} // namespace Corvell::JuceCorvellLib
