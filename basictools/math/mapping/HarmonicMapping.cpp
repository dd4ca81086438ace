/*
 * Maps a position to a frequency ratio with one formula for each half, meeting at 1 in the middle.
 */
#include "basictools/math/mapping/HarmonicMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

HarmonicMapping::HarmonicMapping(float topRatio)
    : mTopRatio(topRatio)
{
    // A ratio of 1 would make the divisors in Unmap zero.
    if (!(topRatio > 0.0f) || topRatio == 1.0f || !std::isfinite(topRatio))
        CORVELL_THROW("HarmonicMapping: top ratio must be a finite number above 0 other than 1");
}

float HarmonicMapping::Map(float x) const
{
    // With a top ratio of 2, x = 0.25 gives 1 / 1.5, the reciprocal of the 1.5 at x = 0.75.
    if (x < 0.5f)
        return 1.0f / (mTopRatio + 2.0f * x * (1.0f - mTopRatio));
    if (x == 0.5f)
        return 1.0f;
    return 1.0f + (2.0f * x - 1.0f) * (mTopRatio - 1.0f);
}

float HarmonicMapping::Unmap(float y) const
{
    if (y < 1.0f)
        return (0.5f / (1.0f - mTopRatio)) * (1.0f / y - mTopRatio);
    if (y == 1.0f)
        return 0.5f;
    return 0.5f + (0.5f / (mTopRatio - 1.0f)) * (y - 1.0f);
}

void HarmonicMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().harmonic(values, count, mTopRatio);
}

} // namespace Corvell::MappingTools
