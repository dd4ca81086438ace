#pragma once

// Runs a piece of a test on the GUI framework's message thread, where hosts call the edit
// controller, and waits for it.

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <utility>

namespace KeystrandTest
{

template <typename Body>
auto RunOnMessageThread(Body&& body) -> decltype(body())
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || manager->isThisTheMessageThread())
        return body();
    using Result = decltype(body());
    std::packaged_task<Result()> task(std::forward<Body>(body));
    auto result = task.get_future();
    juce::MessageManager::callAsync([&task] { task(); });
    EXPECT_EQ(result.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    return result.get();
}

} // namespace KeystrandTest
