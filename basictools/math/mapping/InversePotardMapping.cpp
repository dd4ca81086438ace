/*
 * Converts between a position and the share of a range whose reciprocal is linear in that
 * position. The constructor checks the bounds and keeps them with their reciprocals, which Map,
 * Unmap and the block kernel all work from.
 */
#include "basictools/math/mapping/InversePotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

namespace
{
// Both bounds on the same side of 0 keep 1/value free of a pole over the whole range.
float CheckedLo(float lo, float hi)
{
    if (!((lo > 0.0f && hi > 0.0f) || (lo < 0.0f && hi < 0.0f)))
        CORVELL_THROW("Inverse Mapping range should not cross 0 value");
    if (!(hi > lo))
        CORVELL_THROW("Max value must be bigger than min value");
    // An infinite hi gets past both checks above when lo is positive.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        CORVELL_THROW("Inverse Mapping range must be finite");
    return lo;
}
} // namespace

// Members initialise in declaration order, so mLo must stay first: CheckedLo then throws before
// either division runs.
InversePotardMapping::InversePotardMapping(float lo, float hi)
    : mLo(CheckedLo(lo, hi))
    , mInvHi(1.0f / hi)
    , mHi(hi)
    , mInvLo(1.0f / lo)
{
}

float InversePotardMapping::Map(float x) const
{
    // For 1 to 4, x = 0.5 gives 1 / (0.25 + 0.5 * 0.75) = 1.6, then (1.6 - 1) / 3 = 0.2.
    return (1.0f / (mInvHi + x * (mInvLo - mInvHi)) - mLo) / (mHi - mLo);
}

float InversePotardMapping::Unmap(float y) const
{
    return (1.0f / (mLo + y * (mHi - mLo)) - mInvHi) / (mInvLo - mInvHi);
}

void InversePotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().inverse(values, count, mLo, mHi, mInvLo, mInvHi);
}

} // namespace Corvell::MappingTools
