#include "jucecorvelllib/src/Utils/MessageDispatch.h"

#include <juce_events/juce_events.h>

namespace juce
{
// JUCE's single dispatch step; its own timed loop is built only with modal loops, which we leave out.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace Corvell::JuceCorvellLib
{

bool ActsAsMessageThread()
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    return manager == nullptr || manager->currentThreadHasLockedMessageManager();
}

bool DispatchMessagesFor(int milliseconds)
{
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();
    if (manager == nullptr || !manager->isThisTheMessageThread())
        return true;
    const auto end = juce::Time::currentTimeMillis() + milliseconds;
    while (!manager->hasStopMessageBeenSent())
    {
        if (!juce::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
        if (juce::Time::currentTimeMillis() >= end)
            break;
    }
    return !manager->hasStopMessageBeenSent();
}

} // namespace Corvell::JuceCorvellLib
