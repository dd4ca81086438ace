/*
 * Bends the distance from 0.5 by a power on both sides, and inverts it with the same helper and
 * the reciprocal power.
 */
#include "basictools/math/mapping/BipolarPolynomialPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

namespace
{
// Powers of |2v - 1| only, so that a fractional power never sees a negative base.
float BipolarPower(float v, float power)
{
    // With power 2, v = 0.75 gives u = 0.5 and 0.5 + 0.5 * 0.25 = 0.625; v = 0.25 mirrors that to
    // 0.375.
    const float u = 2.0f * v - 1.0f;
    if (v > 0.5f)
        return 0.5f + 0.5f * std::pow(u, power);
    return 0.5f - 0.5f * std::pow(-u, power);
}
} // namespace

BipolarPolynomialPotardMapping::BipolarPolynomialPotardMapping(float power)
    : mPower(power)
{
    // The comparison is negated so that NaN is refused too.
    if (!(power > 0.0f) || !std::isfinite(power))
        CORVELL_THROW("BipolarPolynomialPotardMapping: power must be a finite number above 0");
}

float BipolarPolynomialPotardMapping::Map(float x) const
{
    return BipolarPower(x, mPower);
}

float BipolarPolynomialPotardMapping::Unmap(float y) const
{
    return BipolarPower(y, 1.0f / mPower);
}

void BipolarPolynomialPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().bipolarPolynomial(values, count, mPower);
}

} // namespace Corvell::MappingTools
