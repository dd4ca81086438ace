#include "basictools/math/mapping/BipolarExpPotardMapping.h"

#include "basictools/math/mapping/MappingSimd.h"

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
    const __m128 curvature = Simd::Splat(mCurvature);
    const __m128 negCurvature = Simd::Splat(-mCurvature);
    const __m128 scale = Simd::Splat(mScale);
    const __m128 one = Simd::Splat(1.0f);
    const __m128 two = Simd::Splat(2.0f);
    const __m128 half = Simd::Splat(0.5f);
    Simd::MapInGroupsOfFour(values, count, [=](__m128 x) {
        // One exponential per lane: e^(k u) above the centre, e^(-k u) below it.
        const __m128 above = _mm_cmpgt_ps(x, half);
        const __m128 u = _mm_sub_ps(_mm_mul_ps(two, x), one);
        const __m128 exponent = _mm_mul_ps(Simd::Select(above, curvature, negCurvature), u);
        const __m128 shape = _mm_mul_ps(_mm_sub_ps(Simd::Exp(exponent), one), scale);
        return Simd::Select(above, _mm_mul_ps(half, _mm_add_ps(shape, one)), _mm_mul_ps(half, _mm_sub_ps(one, shape)));
    });
}

} // namespace Corvell::MappingTools
