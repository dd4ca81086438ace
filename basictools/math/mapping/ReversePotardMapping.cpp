#include "basictools/math/mapping/ReversePotardMapping.h"

#include "basictools/math/mapping/MappingSimd.h"

namespace Corvell::MappingTools
{

void ReversePotardMapping::MapBlock(float* values, uint32_t count) const
{
    const __m128 one = Simd::Splat(1.0f);
    Simd::MapInGroupsOfFour(values, count, [one](__m128 x) { return _mm_sub_ps(one, x); });
}

} // namespace Corvell::MappingTools
