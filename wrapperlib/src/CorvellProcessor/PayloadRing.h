#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace Corvell::WrapperLib
{

/** A ring of bytes for the payloads of one producer, released by one consumer in the order
    they were allocated, so that the producer never allocates.

    A payload starts at or before `lastAllocationStart` and takes at most `maxPayload` bytes;
    once the allocation position has passed `lastAllocationStart`, the next payload goes to the
    start. The bytes are allocated (and touched) when the ring is made.
    @code
    PayloadRing ring (32768, 8192);
    void* room = ring.Allocate (size);     // producer; null when it does not fit
    ring.Release (room, size);             // consumer, in allocation order
    @endcode
*/
class PayloadRing
{
public:
    PayloadRing (uint64_t lastAllocationStart, uint64_t maxPayload);
    PayloadRing (const PayloadRing&) = delete;
    PayloadRing& operator= (const PayloadRing&) = delete;

    /** Producer side: room for size bytes, or null when they do not fit before the oldest
        unreleased payload or size is larger than the largest payload. */
    void* Allocate (uint64_t size) noexcept;

    /** Whether data points into this ring's bytes. */
    bool Holds (const void* data) const noexcept;

    /** Consumer side: whether data is where the next release expects a payload. */
    bool IsNextRelease (const void* data) const noexcept;

    /** Consumer side. Throws std::logic_error "double free" for a payload released out of order. */
    void Release (const void* data, uint64_t size);

    uint64_t GetReleasePosition() const noexcept { return mReleasePosition.load (std::memory_order_acquire); }
    uint64_t GetAllocationPosition() const noexcept { return mAllocationPosition; }
    const uint8_t* GetBytes() const noexcept { return mBytes.get(); }

private:
    const uint8_t* ExpectedReleasePoint (uint64_t release) const noexcept;

    const uint64_t mLastAllocationStart;
    const uint64_t mMaxPayload;
    const uint64_t mSize;
    const std::unique_ptr<uint8_t[]> mBytes;
    std::atomic<uint64_t> mReleasePosition { 0 };
    uint64_t mAllocationPosition = 0;
};

} // namespace Corvell::WrapperLib
