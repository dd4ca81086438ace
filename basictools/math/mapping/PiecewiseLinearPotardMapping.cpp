/*
 * Maps through two straight segments and back, choosing the segment by x in Map and by y in Unmap.
 */
#include "basictools/math/mapping/PiecewiseLinearPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>

namespace Corvell::MappingTools
{

PiecewiseLinearPotardMapping::PiecewiseLinearPotardMapping(float knee)
    : mKnee(knee)
{
    if (knee == 0.0f || knee == 1.0f || !std::isfinite(knee))
        CORVELL_THROW("PiecewiseLinearPotardMapping: knee value must be a finite number other than 0 and 1");
}

float PiecewiseLinearPotardMapping::Map(float x) const
{
    // With knee 0.2, x = 0.875 gives 0.2 + 0.125 * 4 * 0.8 = 0.6.
    if (x >= 0.75f)
        return mKnee + (x - 0.75f) * 4.0f * (1.0f - mKnee);
    // The factor is 1 / 0.75, so this segment reaches the knee where the other starts.
    return x * 1.3333334f * mKnee;
}

float PiecewiseLinearPotardMapping::Unmap(float y) const
{
    // Both branches give 0.75 at y = knee, so the inverse has no jump there.
    const float x = y >= mKnee ? 0.75f + 0.25f * (y - mKnee) / (1.0f - mKnee) : 0.75f * y / mKnee;
    return std::clamp(x, 0.0f, 1.0f);
}

void PiecewiseLinearPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().piecewiseLinear(values, count, mKnee);
}

} // namespace Corvell::MappingTools
