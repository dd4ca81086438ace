/*
 * Brings work to the controller through the GUI framework's message loop. Post packs a kind, two
 * integers and a value into a message; handleMessage unpacks it, and Handle turns the kind into a
 * controller call, while timerCallback does the same for timer ids. Both paths share the
 * controller pointer and one mutex, which is held for the whole call. Detach clears the pointer
 * under that mutex, so messages and timers that arrive later find null and do nothing.
 */
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

namespace Corvell::WrapperLib
{

BaseControllerMessageListener::BaseControllerMessageListener(BaseController& controller) noexcept
    : mController(&controller)
{
}

BaseControllerMessageListener::~BaseControllerMessageListener()
{
    // Comes first: it waits for a call running on another thread, and a callback that starts
    // before its timer is stopped then finds no controller.
    Detach();
    stopTimer(0);
    stopTimer(1);
    stopTimer(2);
    stopTimer(3);
    stopTimer(4);
}

void BaseControllerMessageListener::Detach() noexcept
{
    // The mutex is recursive, so a controller call made from Handle may itself detach without
    // deadlocking. That outer call still runs on with the pointer it has already loaded.
    std::lock_guard<std::recursive_mutex> lock(mHandling);
    mController.store(nullptr, std::memory_order_release);
}

void BaseControllerMessageListener::Post(int32_t kind, int32_t first, int32_t second, const ParamValue& value)
{
    // JUCE takes ownership of the message and deletes it after delivery, so it must come from new
    // and not be touched afterwards.
    postMessage(new PostMessageToMessageQueue(kind, first, second, value));
}

void BaseControllerMessageListener::handleMessage(const juce::Message& message)
{
    const auto* posted = dynamic_cast<const PostMessageToMessageQueue*>(&message);
    if (posted == nullptr)
        return;
    // A thread entry of ours: nothing may escape into the GUI framework's loop.
    GuardHostCallVoid("BaseControllerMessageListener::handleMessage",
                      [&] { Handle(posted->mKind, posted->mFirst, posted->mSecond, posted->mValue); });
}

void BaseControllerMessageListener::Handle(int32_t kind, int32_t first, int32_t second, const ParamValue& value)
{
    // Held until the controller call returns, which is what makes Detach wait for it.
    std::lock_guard<std::recursive_mutex> lock(mHandling);
    BaseController* controller = mController.load(std::memory_order_acquire);
    if (controller == nullptr)
        return;
    switch (kind)
    {
        case kSetParamValue:
            controller->SetParamValue(static_cast<uint32_t>(first), static_cast<uint32_t>(second), value);
            break;
        case kSetParamValueFromAnyThread:
            controller->SetParamValueFromAnyThread(static_cast<uint32_t>(first), static_cast<uint32_t>(second), value);
            break;
        case kApplyHostState:
            controller->ApplyHostState();
            break;
        case kLoadMonoStereoDefaultPreset:
            controller->LoadMonoStereoDefault(value);
            break;
        case kNotifyPendingSlots:
            controller->RunPostedFullNotification(static_cast<uint32_t>(second));
            break;
        case kControllerTask:
            // Also run at once from a host call on the message thread: the call itself
            // must not fail when the editor lacks its popup.
            if (first == kTaskSampleRateWarning)
                GuardHostCallVoid("ShowSampleRateWarning", [controller] { controller->ShowSampleRateWarning(); });
            break;
        case kUpdatePresetCounts:
            controller->UpdatePresetCounts(true, false);
            break;
        case kHardwareControl:
            GuardHostCallVoid("RouteHardwareControl", [&] {
                // A value that is not a float is routed as 0, not dropped.
                controller->RouteHardwareControl(static_cast<uint32_t>(first), value.IsFloat() ? value.GetFloat() : 0.0f);
            });
            break;
        case kTouchedParameter:
            // The second integer is packed: the low eight bits are a number, bits 8 and 9 are two
            // flags. For example, 0x105 gives 5, true and false.
            controller->ShowTouchedParameter(static_cast<uint32_t>(first), value.IsFloat() ? value.GetFloat() : 0.0f,
                                             static_cast<uint8_t>(second & 0xFF), (second & 0x100) != 0,
                                             (second & 0x200) != 0);
            break;
        case kControllerCommand:
            controller->ParamChangedNotification(static_cast<uint32_t>(first), value, static_cast<uint32_t>(second));
            break;
        default:
            break;
    }
}

void BaseControllerMessageListener::timerCallback(int timerId)
{
    // A cheap test without the lock. The pointer is loaded again under the lock below, because
    // Detach may run in between.
    if (mController.load(std::memory_order_acquire) == nullptr)
    {
        stopTimer(timerId);
        return;
    }
    // Timer 0 finishes engine swaps and stops itself when none runs; timers 1 and 3 are the
    // long presses of the validate and part buttons; timer 4 deletes what the audio preview let
    // go of and stops once nothing plays; timer 2 serves the editor, which is not part of this
    // build.
    if (timerId == kSwapTimer || timerId == kValidateLongPressTimer || timerId == kPartButtonLongPressTimer
        || timerId == kAudioPreviewTimer)
    {
        std::lock_guard<std::recursive_mutex> lock(mHandling);
        if (BaseController* controller = mController.load(std::memory_order_acquire))
        {
            GuardHostCallVoid("BaseControllerMessageListener::timerCallback", [&] {
                if (timerId == kSwapTimer)
                    controller->FinishEngineSwaps();
                else if (timerId == kValidateLongPressTimer)
                    controller->OnValidateLongPress();
                else if (timerId == kPartButtonLongPressTimer)
                    controller->OnPartButtonLongPress();
                else if (controller->CleanUpAudioPreview())
                    stopTimer(kAudioPreviewTimer);
            });
            // The timer keeps running unless the called method stopped it; only the audio preview
            // timer is stopped above, once its clean-up returns true.
            return;
        }
    }
    // Reached by an id not handled above, such as 2, or when the controller was detached between
    // the two tests.
    stopTimer(timerId);
}

} // namespace Corvell::WrapperLib
