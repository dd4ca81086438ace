/*
 * Moves float samples from one writer to one reader through a ring buffer that can be replaced
 * when the sample rate changes. Writer and reader each advance their own position and mark
 * themselves busy in a shared word while they touch the ring. A resize claims that word
 * exclusively, and an end that meets a resize gives up with a count of 0 instead of waiting.
 */
#include "wrapperlib/src/CorvellProcessor/FeedbackStream.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace Corvell::WrapperLib
{

// Waits until neither end is inside the ring before freeing it.
FeedbackStream::~FeedbackStream()
{
    BeginResize();
    mSamples.reset();
    mCapacity = 0;
    EndResize();
}

bool FeedbackStream::Enter(uint32_t side) noexcept
{
    // The bit is set first and the previous state inspected afterwards, in one atomic step, so a
    // resize cannot slip in between. If one was running, the bit is withdrawn.
    if ((mUsers.fetch_or(side, std::memory_order_acquire) & kResizing) == 0)
        return true;
    Leave(side);
    return false;
}

void FeedbackStream::BeginResize() noexcept
{
    uint32_t expected = 0;
    while (!mUsers.compare_exchange_weak(expected, kResizing, std::memory_order_acquire, std::memory_order_relaxed))
    {
        // A failed exchange stores the current state in `expected`. Without the reset, the next
        // attempt could succeed while an end is still busy.
        expected = 0;
        std::this_thread::yield();
    }
}

void FeedbackStream::SetSampleRate(float sampleRate)
{
    if (sampleRate == GetSampleRate())
        return;
    // A fifth of a second plus one slot: 48000 gives 9601. Allocation happens before the claim to
    // keep the ends locked out briefly.
    const auto capacity = static_cast<uint32_t>(std::max(sampleRate, 0.0f) * 0.2f + 1.0f);
    auto samples = std::make_unique<float[]>(capacity);
    BeginResize();
    mSamples.swap(samples);
    mCapacity = capacity;
    mSampleRate.store(sampleRate, std::memory_order_release);
    mWritePosition.store(0, std::memory_order_relaxed);
    mReadPosition.store(0, std::memory_order_relaxed);
    EndResize();
    // The old ring is freed here, after both ends may run again.
}

uint32_t FeedbackStream::Used() const noexcept
{
    const uint32_t write = mWritePosition.load(std::memory_order_acquire);
    const uint32_t read = mReadPosition.load(std::memory_order_acquire);
    // Capacity 10, read 8 and write 2 give 10 - 8 + 2 = 4.
    return write >= read ? write - read : mCapacity - read + write;
}

uint32_t FeedbackStream::GetFreeSpace() const noexcept
{
    // One slot stays empty, since equal positions mean an empty ring.
    return mCapacity == 0 ? 0 : mCapacity - 1 - Used();
}

uint32_t FeedbackStream::GetAvailable() const noexcept
{
    return mCapacity == 0 ? 0 : Used();
}

uint32_t FeedbackStream::Write(const float* samples, uint32_t count) noexcept
{
    if (samples == nullptr || !Enter(kWriterBusy))
        return 0;
    uint32_t written = 0;
    if (mCapacity != 0)
    {
        written = std::min(count, GetFreeSpace());
        uint32_t write = mWritePosition.load(std::memory_order_relaxed);
        // Splits the copy at the ring's end. With capacity 10, write at 8 and 4 samples, two go to
        // the end, two to the start, and the position becomes 2.
        const uint32_t first = std::min(written, mCapacity - write);
        std::memcpy(mSamples.get() + write, samples, first * sizeof(float));
        std::memcpy(mSamples.get(), samples + first, (written - first) * sizeof(float));
        write = (write + written) % mCapacity;
        // Published after the copies, so a reader that sees the new position also sees the
        // samples.
        mWritePosition.store(write, std::memory_order_release);
    }
    Leave(kWriterBusy);
    return written;
}

uint32_t FeedbackStream::Read(float* destination, uint32_t count) noexcept
{
    if (destination == nullptr || !Enter(kReaderBusy))
        return 0;
    uint32_t copied = 0;
    if (mCapacity != 0)
    {
        copied = std::min(count, Used());
        uint32_t read = mReadPosition.load(std::memory_order_relaxed);
        const uint32_t first = std::min(copied, mCapacity - read);
        std::memcpy(destination, mSamples.get() + read, first * sizeof(float));
        std::memcpy(destination + first, mSamples.get(), (copied - first) * sizeof(float));
        read += copied;
        if (read >= mCapacity)
            read -= mCapacity;
        mReadPosition.store(read, std::memory_order_release);
    }
    Leave(kReaderBusy);
    return copied;
}

uint32_t FeedbackStream::DropQueued() noexcept
{
    // Counts as the reader, because it moves the read position.
    if (!Enter(kReaderBusy))
        return 0;
    uint32_t dropped = 0;
    if (mCapacity != 0)
    {
        dropped = Used();
        mReadPosition.store(mWritePosition.load(std::memory_order_acquire), std::memory_order_release);
    }
    Leave(kReaderBusy);
    return dropped;
}

} // namespace Corvell::WrapperLib
