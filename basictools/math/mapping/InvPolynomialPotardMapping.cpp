/*
 * Computes a power curve turned half a turn about the middle of the unit square, with its inverse
 * and an in-place block form that goes through the processor's kernel set.
 */
#include "basictools/math/mapping/InvPolynomialPotardMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

InvPolynomialPotardMapping::InvPolynomialPotardMapping(float power)
    : mPower(power)
{
    // Infinity passes the first test, so it needs the second.
    if (!(power > 0.0f) || !std::isfinite(power))
        CORVELL_THROW("InvPolynomialPotardMapping: power must be a finite number above 0");
}

float InvPolynomialPotardMapping::Map(float x) const
{
    // With power 2, x = 0.5 gives 1 - 0.25 = 0.75, and Unmap(0.75) gives 1 - 0.5 = 0.5 back.
    return 1.0f - std::pow(1.0f - x, mPower);
}

float InvPolynomialPotardMapping::Unmap(float y) const
{
    return 1.0f - std::pow(1.0f - y, 1.0f / mPower);
}

void InvPolynomialPotardMapping::MapBlock(float* values, uint32_t count) const
{
    Simd::Kernels().invPolynomial(values, count, mPower);
}

} // namespace Corvell::MappingTools
