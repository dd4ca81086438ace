#include "basictools/math/mapping/HarmonicMapping.h"

#include "basictools/math/mapping/MappingSimd.h"
#include "basictools/stlutils/CException.h"

#include <cmath>

namespace Corvell::MappingTools
{

HarmonicMapping::HarmonicMapping(float topRatio)
    : mTopRatio(topRatio)
{
    if (!(topRatio > 0.0f) || topRatio == 1.0f || !std::isfinite(topRatio))
        CORVELL_THROW("HarmonicMapping: top ratio must be a finite number above 0 other than 1");
}

float HarmonicMapping::Map(float x) const
{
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
    const __m128 h = Simd::Splat(mTopRatio);
    const __m128 oneMinusH = Simd::Splat(1.0f - mTopRatio);
    const __m128 hMinusOne = Simd::Splat(mTopRatio - 1.0f);
    const __m128 one = Simd::Splat(1.0f);
    const __m128 two = Simd::Splat(2.0f);
    const __m128 half = Simd::Splat(0.5f);
    Simd::MapInGroupsOfFour(values, count, [=](__m128 x) {
        const __m128 below = _mm_div_ps(one, _mm_add_ps(h, _mm_mul_ps(_mm_mul_ps(two, x), oneMinusH)));
        const __m128 above = _mm_add_ps(one, _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(two, x), one), hMinusOne));
        const __m128 upper = Simd::Select(_mm_cmpeq_ps(x, half), one, above);
        return Simd::Select(_mm_cmplt_ps(x, half), below, upper);
    });
}

} // namespace Corvell::MappingTools
