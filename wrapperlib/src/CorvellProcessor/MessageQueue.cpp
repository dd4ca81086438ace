#include "wrapperlib/src/CorvellProcessor/MessageQueue.h"

#include <cstdlib>
#include <stdexcept>

namespace Corvell::WrapperLib
{

MessageQueue::MessageQueue()
    : mArena (new uint8_t[kArenaSize]())
{
}

MessageQueue::~MessageQueue()
{
    delete[] mArena;
}

void* MessageQueue::AllocatePayload (uint64_t size) noexcept
{
    if (size > kMaxArenaPayload)
        return nullptr;

    const uint64_t allocation = mAllocationPosition;
    const uint64_t release = mReleasePosition.load (std::memory_order_acquire);

    if (allocation < release)
    {
        // Already wrapped: the new payload must end before the oldest unreleased one.
        if (allocation <= kLastAllocationStart && allocation + size < release)
        {
            mAllocationPosition = allocation + size;
            return mArena + allocation;
        }
        return nullptr;
    }

    if (allocation <= kLastAllocationStart)
    {
        mAllocationPosition = allocation + size;
        return mArena + allocation;
    }

    if (size < release)
    {
        mAllocationPosition = size;
        return mArena;
    }
    return nullptr;
}

const uint8_t* MessageQueue::ExpectedReleasePoint (uint64_t release) const noexcept
{
    // Nothing is ever allocated past kLastAllocationStart, so a release position beyond it
    // means the next payload was placed at the start.
    return release <= kLastAllocationStart ? mArena + release : mArena;
}

bool MessageQueue::Pop (Processor::DataMessage& message)
{
    if (! mQueue.Pop (message))
        return false;

    if (message.inArena != 0 && message.data != nullptr
        && message.data != ExpectedReleasePoint (mReleasePosition.load (std::memory_order_relaxed)))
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

    const uint64_t release = mReleasePosition.load (std::memory_order_relaxed);
    if (message.data != ExpectedReleasePoint (release))
        throw std::logic_error ("double free");

    const uint64_t next = release <= kLastAllocationStart ? release + message.size : message.size;
    mReleasePosition.exchange (next, std::memory_order_acq_rel);
}

void* MessageQueue::AllocateHeapPayload (uint64_t size) noexcept
{
    return std::malloc (size == 0 ? 1 : static_cast<size_t> (size));
}

void MessageQueue::FreeHeapPayload (void* data) noexcept
{
    std::free (data);
}

} // namespace Corvell::WrapperLib
