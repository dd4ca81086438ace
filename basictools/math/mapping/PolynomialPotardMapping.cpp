/*
 * Raises a value to a fixed power and undoes it with the reciprocal power; blocks go to the
 * processor's kernel set with the same exponent.
 */
#include "basictools/math/mapping/PolynomialPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

PolynomialPotardMapping::PolynomialPotardMapping(float power)
    : mPower(power)
{
    // The negated comparison also refuses NaN.
    if (!(power > 0.0f) || !std::isfinite(power))
        CORVELL_THROW("PolynomialPotardMapping: power must be a finite number above 0");
}

float PolynomialPotardMapping::Map(float x) const
{
    return std::pow(x, mPower);
}

float PolynomialPotardMapping::Unmap(float y) const
{
    // With power 3, Map(0.5) is 0.125 and the cube root here returns 0.5.
    return std::pow(y, 1.0f / mPower);
}

void PolynomialPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().polynomial(values, count, mPower);
}

} // namespace Corvell::MappingTools
