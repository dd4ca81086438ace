/*
 * Wraps the task in one guard, which checks the flag and logs exceptions, then either calls that
 * guard inline or queues it through JUCE, so both routes behave alike.
 */
#include "wrapperlib/src/Preset/MessageThreadTask.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <juce_events/juce_events.h>

#include <exception>
#include <string>

namespace Corvell::WrapperLib
{

void RunOnMessageThread(std::shared_ptr<const std::atomic<bool>> alive, std::string_view what,
                        std::function<void()> task)
{
    // The text behind `what` may be gone when a posted task runs, so the guard owns a copy.
    auto guarded = [alive = std::move(alive), what = std::string(what), task = std::move(task)] {
        if (alive != nullptr && !alive->load())
            return;
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("preset", what, " failed: ", e.what());
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("preset", what, " failed");
        }
    };
    if (BaseController::IsMessageThread())
        guarded();
    else
        juce::MessageManager::callAsync(std::move(guarded));
}

} // namespace Corvell::WrapperLib
