#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/Signals.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_events/juce_events.h>

#include <boost/signals2/signal.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace Corvell::JuceCorvellLib
{

namespace DeclarativeUI
{
class SmartComponent;
class SShared;
} // namespace DeclarativeUI

/** The action of "animation": a short frame animation played on one component when it is
    shown or hidden ("show", "hide") or, for a button, switched on or off ("on", "off"). A frame
    sets the component's opacity along an easing curve, paints the next image of a strip in
    its place, or both. A "show" animation makes the component visible at its first frame; a
    "hide" animation hides it after its last one.
    @code
    <animation title="fadeIn" component="panel" type="show" time-ms="300" nb-step="10" alpha-fading="1"/>
    @endcode
    Signals "AnimationStarted", "AnimationLastStep", "AnimationEnded"; slots "TrigAnimation",
    "CancelAnimation", "ResetAnimationCancelled", "SetRelativeSpeed"(double) and
    "SetReversed"(int). Message thread only. */
class Animation : public DeclarativeUI::ISmartComponentListener,
                  public DeclarativeUI::Slots,
                  public DeclarativeUI::Signals,
                  public juce::Timer
{
public:
    /** What the XML node says. */
    struct Settings
    {
        std::string mType = "show";
        std::int32_t mTimeMs = 0;
        std::int32_t mNbStep = 0;
        std::uint32_t mEasing = 0;
        bool mReversed = false;
        bool mDrawAsImage = false;
        /** The strip's file, extension included; empty: no strip. */
        std::string mStripPath;
        float mAlphaBegin = -1.0f;
        float mAlphaEnd = -1.0f;
        bool mResetStepAtEnd = true;
        bool mTrigOnSignal = false;
        bool mTrigEvenOnFirstTime = false;
        bool mLoop = false;
        bool mRealTime = false;
        bool mPreloadImages = true;
    };

    /** Registers the strip under "img-path" (throws when its file is not found), the signals
        and the slots, and listens to the component. */
    Animation(const std::string& name, DeclarativeUI::SmartComponent& component, Settings settings);
    ~Animation() override;

    /** Reads the node; throws CException for a bad type, a non-button with "on"/"off", a
        missing strip or a bad attribute. */
    static std::unique_ptr<Animation> Create(const XmlNode& node, const std::string& name,
                                             DeclarativeUI::SmartComponent& component, DeclarativeUI::SShared& shared);

    /** Starts playing for a visibility request when the type wants it; answers whether the
        component may change its visibility itself. */
    bool Trigger(bool visible);
    /** Loads every strip frame into the image manager's cache (with "preload-images"). */
    void PreloadImages();

    bool onSmartComponentVisibilityChanging(DeclarativeUI::SmartComponent* component, bool visible) override;
    void onSmartComponentStateChanged(DeclarativeUI::SmartComponent* component) override;
    void onSmartComponentDeleted(DeclarativeUI::SmartComponent* component) override;
    void timerCallback() override;

    /** The slots' handlers. */
    void SetRelativeSpeed(double speed);
    void SetReversed(int reversed);

    const Settings& GetSettings() const noexcept { return mSettings; }
    std::int32_t GetCurrentStep() const noexcept { return mCurrentStep; }
    float GetRelativeSpeed() const noexcept { return mRelativeSpeed; }
    bool IsCancelled() const noexcept { return mCancelled; }
    bool GetRequestedVisibility() const noexcept { return mRequestedVisibility; }

private:
    void Play();
    /** The period of one frame at `speed`, at least 1 ms; none for a speed of 0 or less. */
    std::int32_t FramePeriodMs(float speed) const;
    /** Steps between the first and the last frame, at least 1 so one frame is its own end. */
    std::int32_t FrameIntervals() const noexcept;
    void ApplyOpacity(std::int32_t frame);
    void ApplyStripFrame(std::int32_t frame);

    DeclarativeUI::SmartComponent* mComponent;
    Settings mSettings;
    std::int64_t mFrameTimeMs = 0;
    float mRelativeSpeed = 1.0f;
    bool mSpeedSet = false;
    /** Stopped by a speed of 0 in the middle of a run. */
    bool mPaused = false;
    bool mFirstRequestSeen = false;
    std::int32_t mCurrentStep = -1;
    bool mRequestedVisibility;
    bool mCancelled = false;
    bool mPendingRequest = false;
    bool mRestartingLoop = false;

    boost::signals2::signal<void()> mStarted;
    boost::signals2::signal<void()> mLastStep;
    boost::signals2::signal<void()> mEnded;
};

} // namespace Corvell::JuceCorvellLib
