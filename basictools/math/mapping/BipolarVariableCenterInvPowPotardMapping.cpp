/*
 * Joins two power curves at a movable centre, each scaled to its own side, with one helper serving
 * both directions.
 */
#include "basictools/math/mapping/BipolarVariableCenterInvPowPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

namespace
{
float CenteredPower(float v, float center, float power)
{
    // With centre 0.25 and power 2, v = 0.625 lies halfway up the upper side: 0.25 + 0.75 * (1 -
    // 0.25) = 0.8125.
    if (v > center)
        return center + (1.0f - center) * (1.0f - std::pow(1.0f - (v - center) / (1.0f - center), power));
    // The centre itself comes here and maps to itself, since 1 to any power is 1.
    return center * std::pow(v / center, power);
}
} // namespace

BipolarVariableCenterInvPowPotardMapping::BipolarVariableCenterInvPowPotardMapping(float power, float center)
    : InvPolynomialPotardMapping(power)
    , mCenter(center)
{
    if (!(center > 0.0f && center < 1.0f))
        CORVELL_THROW("BipolarVariableCenterInvPowPotardMapping: centre must lie strictly between 0 and 1");
}

float BipolarVariableCenterInvPowPotardMapping::Map(float x) const
{
    return CenteredPower(x, mCenter, mPower);
}

float BipolarVariableCenterInvPowPotardMapping::Unmap(float y) const
{
    // The reciprocal power undoes both sides, because each keeps its values on its own side of the
    // centre.
    return CenteredPower(y, mCenter, 1.0f / mPower);
}

void BipolarVariableCenterInvPowPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().centeredInvPow(values, count, mPower, mCenter);
}

} // namespace Corvell::MappingTools
