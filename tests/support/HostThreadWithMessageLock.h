#pragma once

#include "jucecorvelllib/src/Utils/MessageDispatch.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <thread>

namespace KeystrandTest
{

/** Runs `act` as a host runs a call inline: on a thread of its own that holds the message
    manager's lock, while the calling thread, which must be the message thread, serves the
    lock's request and waits. */
template <typename Act>
void RunOnHostThreadHoldingTheMessageLock(Act&& act)
{
    std::atomic<bool> done { false };
    std::thread host([&] {
        {
            const juce::MessageManagerLock lock;
            act();
        }
        done = true;
    });
    while (!done)
        Corvell::JuceCorvellLib::DispatchMessagesFor(1);
    host.join();
}

} // namespace KeystrandTest
