/*
 * Plays a run of frames on one component, driven by a timer that is restarted after each frame. A
 * visibility request arrives through the listener call, which either lets the component change at
 * once, keeps the request for a signal, or hands it to Trigger. Play sends the started signal and
 * calls timerCallback directly, so the first frame needs no timer tick. From there mCurrentStep
 * holds the next frame to show, -1 meaning idle, and the tick that finds it past the last frame
 * ends the run. For a "hide" run that end is also where the component disappears, which is why the
 * request itself is refused.
 */
#include "jucecorvelllib/src/actions/Animation.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/actions/ActionClock.h"
#include "jucecorvelllib/src/actions/SnapshotPainting.h"
#include "jucecorvelllib/src/graphics/Easing.h"
#include "jucecorvelllib/src/widgets/buttons/ButtonBase.h"
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using DeclarativeUI::SmartComponent;

namespace
{
// The constructor registers the strip under this role and StripFrame looks it up again by the same
// role, so both must use one name.
constexpr const char* kStripRole = "img-path";

bool IsType(const Animation::Settings& settings, const char* type)
{
    return settings.mType == type;
}
} // namespace

Animation::Animation(const std::string& name, SmartComponent& component, Settings settings)
    : ISmartComponentListener(name), mComponent(&component), mSettings(std::move(settings)),
      mRequestedVisibility(component.isVisible())
{
    // Done before the listener is added, so a missing strip throws while the component does not
    // yet point to this object.
    if (!mSettings.mStripPath.empty() && !component.SetBackgroundImage(kStripRole, mSettings.mStripPath, true))
        CORVELL_THROW("Can't find image strip " + mSettings.mStripPath + " for slider " + component.getName().toStdString());
    RegisterSignal<void()>("AnimationStarted", &mStarted);
    RegisterSignal<void()>("AnimationLastStep", &mLastStep);
    RegisterSignal<void()>("AnimationEnded", &mEnded);
    // Plays the visibility stored by the last deferred request. Without "trig-on-signal" nothing
    // is deferred, so the slot does nothing.
    RegisterSlot<void()>("TrigAnimation", std::function<void()>([this] {
        if (mSettings.mTrigOnSignal)
            Trigger(mPendingRequest);
    }));
    // Does not stop a run in progress: the flag makes the next Trigger return without playing, and
    // that Trigger clears it.
    RegisterSlot<void()>("CancelAnimation", std::function<void()>([this] { mCancelled = true; }));
    RegisterSlot<void()>("ResetAnimationCancelled", std::function<void()>([this] { mCancelled = false; }));
    RegisterSlot<void(double)>("SetRelativeSpeed", std::function<void(double)>([this](double s) { SetRelativeSpeed(s); }));
    RegisterSlot<void(int)>("SetReversed", std::function<void(int)>([this](int r) { SetReversed(r); }));
    component.AddListener(this);
}

Animation::~Animation()
{
    EndSlotLifetime();
    stopTimer();
    // The pointer is null when the component was deleted first; there is then no listener list
    // left to leave.
    if (mComponent != nullptr)
        mComponent->RemoveListener(this);
}

std::unique_ptr<Animation> Animation::Create(const XmlNode& node, const std::string& name, SmartComponent& component,
                                             DeclarativeUI::SShared& shared)
{
    const auto& constants = shared.mNumericConstants;
    Settings settings;
    settings.mType = shared.GetRequiredStringAttribute("type", &node, nullptr, name);
    settings.mTimeMs = GetRequiredAttribute<int>("time-ms", &node, nullptr, constants, name, INT_MAX);
    settings.mNbStep = GetRequiredAttribute<int>("nb-step", &node, nullptr, constants, name, INT_MAX);
    const std::string strip = shared.GetOptionalStringAttribute("img-path", &node, nullptr, "");
    if (!strip.empty())
    {
        std::string extension = shared.GetOptionalStringAttribute("img-ext", &node, nullptr, ".png");
        // Accepts the extension with or without its dot: "knob" with "png" and "knob" with ".png"
        // both give "knob.png".
        if (extension.empty() || extension.front() != '.')
            extension.insert(extension.begin(), '.');
        settings.mStripPath = strip + extension;
    }
    settings.mReversed = GetBoolAttributeOrDefault("reverse", &node, nullptr, false, constants);
    settings.mResetStepAtEnd = GetBoolAttributeOrDefault("reset-step-at-end", &node, nullptr, true, constants);
    const bool fading = GetBoolAttributeOrDefault("alpha-fading", &node, nullptr, false, constants);
    settings.mPreloadImages = GetBoolAttributeOrDefault("preload-images", &node, nullptr, true, constants);
    settings.mDrawAsImage = GetBoolAttributeOrDefault("draw-as-image", &node, nullptr, false, constants);
    const bool show = settings.mType == "show";
    // With "alpha-fading" a "show" run goes from 0 to 1 and the other types from 1 to 0, unless
    // the attributes say otherwise. Without it both ends default to -1, which ApplyOpacity reads
    // as no fade, so a single alpha attribute given alone changes nothing.
    settings.mAlphaBegin = GetAttribute<float>("alpha-begin", &node, nullptr, fading ? (show ? 0.0f : 1.0f) : -1.0f,
                                               constants, FLT_MAX);
    settings.mAlphaEnd = GetAttribute<float>("alpha-end", &node, nullptr, fading ? (show ? 1.0f : 0.0f) : -1.0f,
                                             constants, FLT_MAX);
    settings.mEasing = static_cast<std::uint32_t>(
        EasingTypeFromName(shared.GetOptionalStringAttribute("easing", &node, nullptr, "Linear")));
    settings.mTrigOnSignal = GetBoolAttributeOrDefault("trig-on-signal", &node, nullptr, false, constants);
    settings.mTrigEvenOnFirstTime = GetBoolAttributeOrDefault("trig-even-on-first-time", &node, nullptr, false, constants);
    settings.mLoop = GetBoolAttributeOrDefault("loop", &node, nullptr, false, constants);
    settings.mRealTime = GetBoolAttributeOrDefault("real-time", &node, nullptr, false, constants);

    // "on" and "off" are played from a toggle state, which only a ButtonBase can report.
    const bool onOff = settings.mType == "on" || settings.mType == "off";
    if (onOff && dynamic_cast<ButtonBase*>(&component) == nullptr)
        CORVELL_THROW(name + " should be a button to have access to type on or off");
    if (!onOff && !show && settings.mType != "hide")
        CORVELL_THROW("Type not known for animation " + name + ". Enabled are show or hide");
    return std::make_unique<Animation>(name, component, std::move(settings));
}

// Answers whether the component may change its visibility itself. False means that the change is
// refused, put off until the signal, or taken over by a run.
bool Animation::onSmartComponentVisibilityChanging(SmartComponent*, bool visible)
{
    // The first request normally sets the initial state of the interface, so it passes without
    // frames and is only remembered, for later requests to be compared with.
    if (!mFirstRequestSeen)
    {
        mFirstRequestSeen = true;
        if (!mSettings.mTrigEvenOnFirstTime)
        {
            mRequestedVisibility = visible;
            return true;
        }
    }
    // A repeated request must not restart a run. During a "hide" run the component is still
    // visible, yet a second hide request stops here because the first was recorded in Trigger.
    if (visible == mRequestedVisibility)
        return false;
    if (!mSettings.mTrigOnSignal)
        return Trigger(visible);
    // mRequestedVisibility is left alone for a deferred request: it changes once Trigger really
    // starts on it.
    mPendingRequest = visible;
    // A request against the animation's direction needs no frames: it happens at once.
    if ((visible && IsType(mSettings, "hide")) || (!visible && IsType(mSettings, "show")))
    {
        mRequestedVisibility = visible;
        return true;
    }
    return false;
}

// Abandons a run in progress and starts from frame 0. It returns false when the visibility is
// already handled here or will be at the end of the run, and true when the component has to make
// the change itself.
bool Animation::Trigger(bool visible)
{
    if (mComponent == nullptr)
        return false;
    // Uses up one cancellation. mRequestedVisibility keeps its former value, so the same request
    // can be made again and is not taken for a repeat.
    if (mCancelled)
    {
        mCancelled = false;
        return false;
    }
    mRequestedVisibility = visible;
    CLog::Log("gui", kLogNotice,
              "I'm visible " + std::string(visible ? "1" : "0") + " :" + mComponent->getName().toStdString()
                  + " for animation " + GetListenerName());
    // The state of the former run is cleared before Play, because Play shows a frame at once and
    // starts the timer again.
    mCurrentStep = 0;
    mFrameTimeMs = ActionClock::Now();
    mPaused = false;
    stopTimer();
    if (visible)
    {
        // The toolkit's own call: the listeners were asked already.
        mComponent->juce::Component::setVisible(true);
        if (IsType(mSettings, "show"))
        {
            Play();
            return false;
        }
        // A "hide" animation has no frames for a show request, so the component is told to carry
        // on with the change.
        return IsType(mSettings, "hide");
    }
    // Hiding now would leave nothing to see. The component stays visible, and timerCallback hides
    // it at the end because mRequestedVisibility is false.
    if (IsType(mSettings, "hide"))
    {
        Play();
        return false;
    }
    return true;
}

void Animation::Play()
{
    PreloadImages();
    if (mSettings.mDrawAsImage)
        SetSnapshotPainting(*mComponent, true);
    // Sent before the first frame is applied, so that receivers hear of the run before its opacity
    // or image changes.
    mStarted();
    timerCallback();
}

void Animation::PreloadImages()
{
    if (!mSettings.mPreloadImages || mSettings.mStripPath.empty() || mComponent == nullptr)
        return;
    // Strip images are counted from 1 while frames are counted from 0; ApplyStripFrame adds the
    // same 1.
    for (std::int32_t i = 1; i <= mSettings.mNbStep; ++i)
        SliderSupport::StripFrame(*mComponent, kStripRole, i);
}

// Entry point of the "on" and "off" types. A toggle into the matching state plays from frame 0,
// even in the middle of a run; a toggle to the other state leaves a run going.
void Animation::onSmartComponentStateChanged(SmartComponent* component)
{
    const auto* button = dynamic_cast<ButtonBase*>(component);
    if (button == nullptr || component != mComponent)
        return;
    const bool on = button->GetToggleState();
    if ((IsType(mSettings, "on") && on) || (IsType(mSettings, "off") && !on))
    {
        mCurrentStep = 0;
        mPaused = false;
        stopTimer();
        timerCallback();
    }
}

void Animation::onSmartComponentDeleted(SmartComponent* component)
{
    if (component != mComponent)
        return;
    stopTimer();
    // The null pointer is what Trigger, PreloadImages, timerCallback and the destructor test
    // before they touch the component.
    mComponent = nullptr;
}

std::int32_t Animation::FrameIntervals() const noexcept
{
    return std::max(mSettings.mNbStep - 1, 1);
}

// Divides the duration by the intervals, not the frames: 300 ms with 10 steps is 300 / 9, cut to
// 33 ms, and 16 ms at double speed.
std::int32_t Animation::FramePeriodMs(float speed) const
{
    // Written as a negation so that a NaN speed gives no period either.
    if (!(speed > 0.0f))
        return 0;
    const double period = std::trunc(static_cast<double>(mSettings.mTimeMs) / (FrameIntervals() * static_cast<double>(speed)));
    return static_cast<std::int32_t>(std::clamp(period, 1.0, static_cast<double>(INT_MAX)));
}

void Animation::ApplyOpacity(std::int32_t frame)
{
    if (mSettings.mAlphaBegin < 0.0f || mSettings.mAlphaEnd < 0.0f)
        return;
    // One frame is both the first and the last: it shows the final opacity.
    const float fraction = mSettings.mNbStep > 1 ? static_cast<float>(frame) / static_cast<float>(FrameIntervals()) : 1.0f;
    // The easing below is applied to the opacity itself and not to the fraction of time. From 0 to
    // 1 in 10 steps, frame 3 has the fraction 3 / 9; if the curve leaves that value as it is, the
    // level is 85 of 255.
    const float value = mSettings.mAlphaBegin + fraction * (mSettings.mAlphaEnd - mSettings.mAlphaBegin);
    const int level = std::clamp(static_cast<int>(std::lround(ApplyEasing(value, mSettings.mEasing) * 255.0f)), 0, 255);
    mComponent->SetAlpha(static_cast<float>(level) / 255.0f, false);
}

void Animation::ApplyStripFrame(std::int32_t frame)
{
    if (mSettings.mStripPath.empty() || mSettings.mDrawAsImage)
        return;
    // Reversing changes the image order only, not the opacity: with 10 steps, frame 0 shows image
    // 10 and frame 9 shows image 1.
    const std::int32_t index = mSettings.mReversed ? mSettings.mNbStep - frame - 1 : frame;
    mComponent->mAnimationFrame = SliderSupport::StripFrame(*mComponent, kStripRole, index + 1);
}

// Shows one frame or ends the run. Out of real time each tick shows the next step, so late ticks
// stretch the run; in real time the frame is worked out from the clock, and late ticks skip
// frames.
void Animation::timerCallback()
{
    if (mComponent == nullptr)
        return;
    std::int32_t frame = mCurrentStep;
    if (mSettings.mRealTime && !(mSpeedSet && mCurrentStep < 0))
    {
        // Until a speed is set, mFrameTimeMs stays at the start of the run. With 300 ms and 10
        // steps a frame lasts 30, so an elapsed value of 95 gives frame 3, whichever frame was
        // shown before.
        const auto elapsed = static_cast<float>(ActionClock::Now() - mFrameTimeMs);
        const float frameLength = static_cast<float>(mSettings.mTimeMs) / static_cast<float>(mSettings.mNbStep);
        if (mSettings.mTimeMs <= 0) // without a duration every frame is already due
            frame = mSettings.mNbStep;
        else if (!mSpeedSet)
            frame = static_cast<std::int32_t>(std::clamp(std::trunc(elapsed / frameLength), 0.0f, static_cast<float>(INT_MAX)));
        else
        {
            // Once a speed was set the clock counts from the last frame, so the frames due are
            // counted from there at that speed; counting them from zero would never end the run.
            const float due = std::clamp(std::trunc(elapsed * mRelativeSpeed / frameLength), 1.0f, static_cast<float>(INT_MAX));
            // mCurrentStep already names the frame after the one last shown, hence the -1: at step
            // 4, one frame due gives 4 and three due give 6. The sum is made in double so that it
            // cannot overflow before it is capped.
            frame = static_cast<std::int32_t>(
                std::min<double>(static_cast<double>(mCurrentStep) - 1.0 + static_cast<double>(due), static_cast<double>(INT_MAX)));
        }
        mCurrentStep = frame;
    }
    // A negative step means that no run is active, so a stray call draws nothing and sends no
    // signal.
    if (frame < 0)
        return;
    if (frame < mSettings.mNbStep)
    {
        if (frame == mSettings.mNbStep - 1)
            mLastStep();
        ApplyOpacity(frame);
        ApplyStripFrame(frame);
        mComponent->repaint();
        // Also goes past the last frame: that frame stays up for one more period, and the next
        // tick finds the run over.
        ++mCurrentStep;
        if (mSpeedSet)
            mFrameTimeMs = ActionClock::Now();
        // Without a period no tick would follow, so a run started at speed 0 shows its first frame
        // and waits, paused, for a new speed.
        if (const std::int32_t period = FramePeriodMs(mRelativeSpeed); period > 0)
            startTimer(period);
        else
            mPaused = true;
        return;
    }

    mEnded();
    if (mSettings.mResetStepAtEnd)
        mCurrentStep = -1;
    if (mSettings.mDrawAsImage)
        SetSnapshotPainting(*mComponent, false);
    stopTimer();
    // The toolkit's own call again: this listener would refuse the request as a repeat of the one
    // it is completing.
    if (!mRequestedVisibility)
        mComponent->juce::Component::setVisible(false);
    // A run that ends as soon as it starts (no frames, or no duration in real time) would
    // restart itself without end: such a loop stops after one restart.
    if (mSettings.mLoop && !mRestartingLoop)
    {
        mRestartingLoop = true;
        Trigger(mRequestedVisibility);
        mRestartingLoop = false;
        return;
    }
    // Dropping the strip image is left to a run that is not restarted: a loop has returned above,
    // so its last image stays until the next round replaces it.
    if (mSettings.mResetStepAtEnd)
    {
        mComponent->mAnimationFrame = {};
        mComponent->repaint();
    }
}

void Animation::SetRelativeSpeed(double speed)
{
    // Nothing clears this flag: from the first call on, even with a speed of 1, real-time runs
    // count from their last frame.
    mSpeedSet = true;
    const auto next = static_cast<float>(speed);
    if (next == 0.0f)
    {
        if (isTimerRunning())
            mPaused = true;
        stopTimer();
    }
    else if (mRelativeSpeed != 0.0f && !mPaused)
    {
        // The rest of the current frame at the former speed; an overdue frame comes next.
        if (isTimerRunning())
        {
            const std::int64_t late = ActionClock::Now() - mFrameTimeMs;
            // With a period of 33 and 10 already gone, the timer fires after 23; what is overdue
            // is raised to 1.
            const std::int64_t left = static_cast<std::int64_t>(FramePeriodMs(mRelativeSpeed)) - late;
            startTimer(static_cast<int>(std::clamp<std::int64_t>(left, 1, INT_MAX)));
        }
    }
    else
    {
        // Resuming: the next frame now, and the periods after it at the new speed.
        mRelativeSpeed = next;
        if (mPaused)
        {
            mPaused = false;
            // The pause is no lateness: the next frame comes, none is skipped.
            mFrameTimeMs = ActionClock::Now();
            timerCallback();
        }
    }
    // Assigned last because the remaining time above is measured with the former speed. The
    // resuming branch sets it earlier, since timerCallback picks its period from it.
    mRelativeSpeed = next;
}

void Animation::SetReversed(int reversed)
{
    const bool value = reversed > 0;
    if (value == mSettings.mReversed)
        return;
    mSettings.mReversed = value;
    // Mirrors the step so that the strip turns round where it is: of 10 steps, step 4 becomes 5,
    // and both stand for image index 4 when the direction changes from forward to reversed.
    if (isTimerRunning())
        mCurrentStep = mSettings.mNbStep - mCurrentStep - 1;
    else
        Trigger(true);
}

} // namespace Corvell::JuceCorvellLib
