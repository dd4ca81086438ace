#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** A single-producer single-consumer ring of Capacity + 1 slots holding at most Capacity items,
    embedded by value (no allocation of its own). The write index, the read index and the items
    follow each other at fixed places, the two indices on separate cache lines:

        LockFreeQueue<MIDIPacket, 1024> queue;
        queue.Push (packet);            // producer thread only
        while (queue.Pop (packet)) {}   // consumer thread only

    Nothing here blocks or allocates; T must be trivially copyable. */
template <typename T, size_t Capacity>
class LockFreeQueue
{
public:
    static constexpr size_t kCapacity = Capacity;
    static constexpr size_t kSlots = Capacity + 1;

    LockFreeQueue() noexcept = default;
    LockFreeQueue (const LockFreeQueue&) = delete;
    LockFreeQueue& operator= (const LockFreeQueue&) = delete;

    /** Producer side. False when the queue is full; the item is then not stored. */
    bool Push (const T& item) noexcept
    {
        const uint64_t write = mWrite.load (std::memory_order_relaxed);
        const uint64_t next = (write + 1) % kSlots;
        if (next == mRead.load (std::memory_order_acquire))
            return false;
        mItems[write] = item;
        mWrite.store (next, std::memory_order_release);
        return true;
    }

    /** Consumer side. False when the queue is empty. */
    bool Pop (T& item) noexcept
    {
        const uint64_t read = mRead.load (std::memory_order_relaxed);
        if (read == mWrite.load (std::memory_order_acquire))
            return false;
        item = mItems[read];
        mRead.store ((read + 1) % kSlots, std::memory_order_release);
        return true;
    }

    /** Consumer side: drops everything pushed so far. */
    void Clear() noexcept
    {
        mRead.store (mWrite.load (std::memory_order_acquire), std::memory_order_release);
    }

    /** Items that can still be pushed. */
    size_t FreeSpace() const noexcept
    {
        const uint64_t write = mWrite.load (std::memory_order_acquire);
        const uint64_t read = mRead.load (std::memory_order_acquire);
        uint64_t space = read - write - 1;
        if (write >= read)
            space += kSlots;
        return static_cast<size_t> (space);
    }

private:
    std::atomic<uint64_t> mWrite { 0 };
    uint8_t mPadding[64 - sizeof (std::atomic<uint64_t>)] {};
    std::atomic<uint64_t> mRead { 0 };
    T mItems[kSlots] {};

    static_assert (sizeof (std::atomic<uint64_t>) == 8 && std::atomic<uint64_t>::is_always_lock_free);
};

} // namespace Corvell::WrapperLib
