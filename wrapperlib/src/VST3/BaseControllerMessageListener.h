#pragma once

/** Carries the controller's work onto the message thread: parameter edits made off it, the
    application of a host state, slot notifications and deferred controller tasks.
    @code
    listener.Post(BaseControllerMessageListener::kApplyHostState, 2, 0, ParamValue(0.0f));
    @endcode
    Owned by its controller. A message that arrives after the controller let go of the
    listener (Detach) is dropped.
*/

#include "wrapperlib/src/Params/ParamValue.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <mutex>
#include <cstdint>

namespace Corvell::WrapperLib
{

class BaseController;

class BaseControllerMessageListener : public juce::MessageListener, public juce::MultiTimer
{
public:
    /** Message kinds. */
    enum Kind : int32_t
    {
        kSetParamValue = 0,
        kSetParamValueFromAnyThread = 1,
        kApplyHostState = 2,
        kNotifyPendingSlots = 3,
        kControllerTask = 4,
        kLoadMonoStereoDefaultPreset = 5,
        kUpdatePresetCounts = 6,
        /** first: parameter id of a device control. */
        kHardwareControl = 7,
        /** first: parameter id; second: controller number, bit 8 mode 4, bit 9 picked up. */
        kTouchedParameter = 8,
        /** first: parameter id; second: change source. */
        kControllerCommand = 9
    };

    /** Controller tasks: the first argument of a kControllerTask message. */
    enum Task : int32_t
    {
        kTaskSampleRateWarning = 3
    };

    /** Timer ids: engine swaps, the long presses of the validate and part buttons, and the
        clean-up of the audio preview. */
    enum Timer : int
    {
        kSwapTimer = 0,
        kValidateLongPressTimer = 1,
        kPartButtonLongPressTimer = 3,
        kAudioPreviewTimer = 4
    };
    static constexpr int kLongPressMs = 1000;
    static constexpr int kAudioPreviewCleanUpMs = 50;

    /** One unit of work; the arguments' meaning depends on the kind. */
    class PostMessageToMessageQueue : public juce::Message
    {
    public:
        PostMessageToMessageQueue(int32_t kind, int32_t first, int32_t second, const ParamValue& value)
            : mKind(kind), mFirst(first), mSecond(second), mValue(value)
        {
        }

        int32_t mKind;
        int32_t mFirst;
        int32_t mSecond;
        ParamValue mValue;
    };

    explicit BaseControllerMessageListener(BaseController& controller) noexcept;
    ~BaseControllerMessageListener() override;

    /** Any thread. */
    void Post(int32_t kind, int32_t first, int32_t second, const ParamValue& value);
    /** Runs one message now (on the message thread). */
    void Handle(int32_t kind, int32_t first, int32_t second, const ParamValue& value);
    /** From now on every message and timer is ignored; waits for one being handled on the
        message thread, so the controller can tear down from the host's thread after it. */
    void Detach() noexcept;

    void handleMessage(const juce::Message& message) override;
    void timerCallback(int timerId) override;

    /** Starts a long-press timer on the press and stops it on the release. */
    void TrackLongPress(Timer timer, bool pressed)
    {
        if (pressed)
            startTimer(timer, kLongPressMs);
        else
            stopTimer(timer);
    }

private:
    std::atomic<BaseController*> mController;
    // Held while a message runs; recursive because a handled message may post or detach.
    std::recursive_mutex mHandling;
};

} // namespace Corvell::WrapperLib
