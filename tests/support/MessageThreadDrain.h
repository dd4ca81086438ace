#pragma once

#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <future>
#include <memory>

namespace KeystrandTest
{

/** Returns once everything posted to the message thread so far has run, or false when that
    thread did not get there within `timeout`: messages run in order, so a marker posted now
    runs after them. On the message thread itself, the pending messages are dispatched. */
inline bool DrainMessageThread(std::chrono::seconds timeout)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr)
        return true;
    if (manager->isThisTheMessageThread())
    {
        Corvell::WrapperLib::LinuxMessageLoop::DispatchPendingMessages();
        return true;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    juce::MessageManager::callAsync([done] { done->set_value(); });
    return finished.wait_for(timeout) == std::future_status::ready;
}

} // namespace KeystrandTest
