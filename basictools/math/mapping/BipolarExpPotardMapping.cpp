/*
 * Applies the inherited exponential to the distance from 0.5, scaled to 0..1 on each side, then
 * halves the result back around the centre.
 */
#include "basictools/math/mapping/BipolarExpPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include <cmath>

namespace Corvell::MappingTools
{

BipolarExpPotardMapping::BipolarExpPotardMapping(float curvature)
    : ExponentialPotardMapping(curvature)
{
}

float BipolarExpPotardMapping::Map(float x) const
{
    const float u = 2.0f * x - 1.0f;
    if (x > 0.5f)
        return 0.5f * ((std::exp(mCurvature * u) - 1.0f) * mScale + 1.0f);
    // Here u is 0 or negative, so its sign is flipped to mirror the upper half; x = 0.5 gives
    // exactly 0.5.
    return 0.5f * (1.0f - (std::exp(-mCurvature * u) - 1.0f) * mScale);
}

float BipolarExpPotardMapping::Unmap(float y) const
{
    const float v = 2.0f * y - 1.0f;
    if (y > 0.5f)
        return 0.5f * (std::log(v / mScale + 1.0f) / mCurvature + 1.0f);
    return 0.5f * (1.0f - std::log(-v / mScale + 1.0f) / mCurvature);
}

void BipolarExpPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().bipolarExp(values, count, mCurvature, mScale);
}

} // namespace Corvell::MappingTools
