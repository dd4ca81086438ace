#include "basictools/math/mapping/BipolarVariableCenterInvPowPotardMapping.h"

#include "basictools/math/mapping/MappingSimd.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

namespace
{
float CenteredPower(float v, float center, float power)
{
    if (v > center)
        return center + (1.0f - center) * (1.0f - std::pow(1.0f - (v - center) / (1.0f - center), power));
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
    return CenteredPower(y, mCenter, 1.0f / mPower);
}

void BipolarVariableCenterInvPowPotardMapping::MapBlock(float* values, uint32_t count) const
{
    const __m128 power = Simd::Splat(mPower);
    const __m128 center = Simd::Splat(mCenter);
    const __m128 one = Simd::Splat(1.0f);
    const __m128 upperSpan = Simd::Splat(1.0f - mCenter);
    Simd::MapInGroupsOfFour(values, count, [=](__m128 x) {
        // One power per lane: the base of whichever side of the centre the lane is on.
        const __m128 above = _mm_cmpgt_ps(x, center);
        const __m128 aboveBase = _mm_sub_ps(one, _mm_div_ps(_mm_sub_ps(x, center), upperSpan));
        const __m128 belowBase = _mm_div_ps(x, center);
        const __m128 powered = Simd::Pow(Simd::Select(above, aboveBase, belowBase), power);
        return Simd::Select(above,
                            _mm_add_ps(center, _mm_mul_ps(upperSpan, _mm_sub_ps(one, powered))),
                            _mm_mul_ps(center, powered));
    });
}

} // namespace Corvell::MappingTools
