/*
 * Hands queued messages to the consumer and takes their payloads back, using inArena and then the
 * address to return each one to the heap, the arena or the overflow pool.
 */
#include "wrapperlib/src/CorvellProcessor/MessageQueue.h"

#include <cstdlib>
#include <stdexcept>

namespace Corvell::WrapperLib
{

MessageQueue::MessageQueue()
    : mArena (kLastAllocationStart, kMaxArenaPayload),
      mOverflowPool (kOverflowLastAllocationStart, kMaxOverflowPayload)
{
}

bool MessageQueue::Pop (Processor::DataMessage& message)
{
    if (! mQueue.Pop (message))
        return false;

    // A payload may lie in either ring, so matching the next release of one of them is enough. The
    // message has already left the queue when this throws.
    if (message.inArena != 0 && message.data != nullptr
        && ! mArena.IsNextRelease (message.data) && ! mOverflowPool.IsNextRelease (message.data))
        throw std::logic_error ("forgot to free");
    return true;
}

void MessageQueue::Release (const Processor::DataMessage& message)
{
    if (message.inArena == 0)
    {
        FreeHeapPayload (message.data);
        return;
    }
    if (message.data == nullptr)
        throw std::logic_error ("invalid free");

    if (mArena.Holds (message.data))
        mArena.Release (message.data, message.size);
    else if (mOverflowPool.Holds (message.data))
        mOverflowPool.Release (message.data, message.size);
    else
        throw std::logic_error ("invalid free");
}

void* MessageQueue::AllocateHeapPayload (uint64_t size) noexcept
{
    // malloc(0) may return null, so an empty payload asks for one byte and null is left to mean
    // failure.
    return std::malloc (size == 0 ? 1 : static_cast<size_t> (size));
}

void MessageQueue::FreeHeapPayload (void* data) noexcept
{
    std::free (data);
}

} // namespace Corvell::WrapperLib
