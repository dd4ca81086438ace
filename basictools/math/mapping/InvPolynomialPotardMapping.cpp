#include "basictools/math/mapping/InvPolynomialPotardMapping.h"

#include "basictools/math/mapping/MappingSimd.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

InvPolynomialPotardMapping::InvPolynomialPotardMapping(float power)
    : mPower(power)
{
    if (!(power > 0.0f) || !std::isfinite(power))
        CORVELL_THROW("InvPolynomialPotardMapping: power must be a finite number above 0");
}

float InvPolynomialPotardMapping::Map(float x) const
{
    return 1.0f - std::pow(1.0f - x, mPower);
}

float InvPolynomialPotardMapping::Unmap(float y) const
{
    return 1.0f - std::pow(1.0f - y, 1.0f / mPower);
}

void InvPolynomialPotardMapping::MapBlock(float* values, uint32_t count) const
{
    const __m128 power = Simd::Splat(mPower);
    const __m128 one = Simd::Splat(1.0f);
    Simd::MapInGroupsOfFour(values, count, [power, one](__m128 x) {
        return _mm_sub_ps(one, Simd::Pow(_mm_sub_ps(one, x), power));
    });
}

} // namespace Corvell::MappingTools
