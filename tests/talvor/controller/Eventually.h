#pragma once

// Polling for a condition that the message thread brings about (asynchronous loads, timers).

#include "RunOnMessageThread.h"

#include "tests/support/MessageThreadDrain.h"

#include <chrono>
#include <functional>
#include <thread>

namespace KeystrandTest
{

/** Polls until `done` holds on the message thread, letting it run meanwhile; false once
    `timeout` has passed. */
inline bool Eventually(const std::function<bool()>& done, std::chrono::seconds timeout = std::chrono::seconds(10),
                       std::chrono::milliseconds pause = std::chrono::milliseconds(2))
{
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until)
    {
        DrainMessageThread(std::chrono::seconds(5));
        if (RunOnMessageThread([&] { return done(); }))
            return true;
        std::this_thread::sleep_for(pause);
    }
    return false;
}

} // namespace KeystrandTest
