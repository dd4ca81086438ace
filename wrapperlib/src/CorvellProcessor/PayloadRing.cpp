#include "wrapperlib/src/CorvellProcessor/PayloadRing.h"

#include <stdexcept>

namespace Corvell::WrapperLib
{

PayloadRing::PayloadRing (uint64_t lastAllocationStart, uint64_t maxPayload)
    : mLastAllocationStart (lastAllocationStart),
      mMaxPayload (maxPayload),
      mSize (lastAllocationStart + maxPayload + 1),
      // Zeroed, so that its pages are in memory before the audio thread writes there.
      mBytes (new uint8_t[mSize]())
{
}

void* PayloadRing::Allocate (uint64_t size) noexcept
{
    if (size > mMaxPayload)
        return nullptr;

    const uint64_t allocation = mAllocationPosition;
    const uint64_t release = mReleasePosition.load (std::memory_order_acquire);

    if (allocation < release)
    {
        // Already wrapped: the new payload must end before the oldest unreleased one.
        if (allocation <= mLastAllocationStart && allocation + size < release)
        {
            mAllocationPosition = allocation + size;
            return mBytes.get() + allocation;
        }
        return nullptr;
    }

    if (allocation <= mLastAllocationStart)
    {
        mAllocationPosition = allocation + size;
        return mBytes.get() + allocation;
    }

    if (size < release)
    {
        mAllocationPosition = size;
        return mBytes.get();
    }
    return nullptr;
}

bool PayloadRing::Holds (const void* data) const noexcept
{
    const auto* byte = static_cast<const uint8_t*> (data);
    return byte >= mBytes.get() && byte < mBytes.get() + mSize;
}

const uint8_t* PayloadRing::ExpectedReleasePoint (uint64_t release) const noexcept
{
    // Nothing is ever allocated past the last allocation start, so a release position beyond
    // it means the next payload was placed at the start.
    return release <= mLastAllocationStart ? mBytes.get() + release : mBytes.get();
}

bool PayloadRing::IsNextRelease (const void* data) const noexcept
{
    return data == ExpectedReleasePoint (mReleasePosition.load (std::memory_order_relaxed));
}

void PayloadRing::Release (const void* data, uint64_t size)
{
    const uint64_t release = mReleasePosition.load (std::memory_order_relaxed);
    if (data != ExpectedReleasePoint (release))
        throw std::logic_error ("double free");

    const uint64_t next = release <= mLastAllocationStart ? release + size : size;
    mReleasePosition.exchange (next, std::memory_order_acq_rel);
}

} // namespace Corvell::WrapperLib
