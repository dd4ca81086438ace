#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Corvell::JuceCorvellLib::Performance
{

/** A fixed-size single-producer single-consumer ring of trivially copyable records.

    Capacity - 1 records fit. The producer never blocks or allocates: a push into a full ring
    drops the record, counts the drop and returns false. The write index is published after
    the record is written; the two indices live on separate cache lines.
    @code
    SpscRing<Record, 4097> ring;
    ring.TryPush(record);                               // producer thread
    ring.Drain([](const Record& r) { ... });            // consumer thread
    @endcode
*/
template <typename Record, size_t Capacity>
class SpscRing
{
    static_assert(Capacity >= 2, "a ring needs room for one record");

public:
    static constexpr size_t kCapacity = Capacity;

    /** Producer side: copies the record in; false (and one more drop) when the ring is full. */
    bool TryPush(const Record& record) noexcept
    {
        const size_t write = mWrite.load(std::memory_order_relaxed);
        const size_t next = write + 1 == Capacity ? 0 : write + 1;
        if (next == mRead.load(std::memory_order_acquire))
        {
            mDropped.fetch_add(1, std::memory_order_relaxed);
            return false;
        }
        mRecords[write] = record;
        mWrite.store(next, std::memory_order_release);
        return true;
    }

    /** Consumer side: hands every waiting record to `consume`, oldest first; returns their number. */
    template <typename Consumer>
    size_t Drain(Consumer&& consume)
    {
        const size_t read = mRead.load(std::memory_order_relaxed);
        const size_t write = mWrite.load(std::memory_order_acquire);
        const size_t count = (write + Capacity - read) % Capacity;
        size_t index = read;
        for (size_t i = 0; i < count; ++i)
        {
            consume(mRecords[index]);
            index = index + 1 == Capacity ? 0 : index + 1;
        }
        mRead.store(index, std::memory_order_release);
        return count;
    }

    /** Records waiting (exact only on the consumer thread). */
    size_t GetNumReady() const noexcept
    {
        return (mWrite.load(std::memory_order_acquire) + Capacity - mRead.load(std::memory_order_acquire)) % Capacity;
    }

    /** Pushes refused because the ring was full. */
    uint64_t GetNumDropped() const noexcept { return mDropped.load(std::memory_order_relaxed); }

private:
    static constexpr size_t kCacheLine = 64;

    alignas(kCacheLine) std::atomic<size_t> mWrite { 0 };
    alignas(kCacheLine) std::atomic<size_t> mRead { 0 };
    alignas(kCacheLine) std::atomic<uint64_t> mDropped { 0 };
    std::array<Record, Capacity> mRecords {};
};

} // namespace Corvell::JuceCorvellLib::Performance
