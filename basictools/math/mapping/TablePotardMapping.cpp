#include "basictools/math/mapping/TablePotardMapping.h"

#include "basictools/math/mapping/MappingSimd.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Corvell::MappingTools
{

TablePotardMapping::TablePotardMapping(std::vector<float> values)
    : mTable(std::move(values))
{
    if (mTable.empty())
        throw std::invalid_argument("TablePotardMapping: empty table.");
    for (size_t i = 1; i < mTable.size(); ++i)
    {
        if (!(mTable[i] > mTable[i - 1]))
            throw std::invalid_argument("TablePotardMapping: table is not striclty increasing.");
    }
    mTable.push_back(mTable.back());
}

float TablePotardMapping::Map(float x) const
{
    const size_t intervals = mTable.size() - 2;
    const float scaled = ClampUnit(x) * static_cast<float>(intervals);
    // The float of a very long table's interval count may round up past it.
    const size_t i = std::min(static_cast<size_t>(scaled), intervals);
    const float r = scaled - static_cast<float>(i);
    return mTable[i] + r * (mTable[i + 1] - mTable[i]);
}

float TablePotardMapping::Unmap(float y) const
{
    const size_t given = mTable.size() - 1;
    size_t i = 0;
    while (i < given && mTable[i] < y)
        ++i;
    if (i == 0)
        return 0.0f;
    if (i == given)
        return 1.0f; // above the last value
    return (static_cast<float>(i - 1) + (y - mTable[i - 1]) / (mTable[i] - mTable[i - 1]))
         / static_cast<float>(given - 1);
}

void TablePotardMapping::MapBlock(float* values, uint32_t count) const
{
    const float* table = mTable.data();
    const int32_t lastIndex = static_cast<int32_t>(std::min<size_t>(mTable.size() - 2, INT32_MAX - 1));
    const __m128 intervals = Simd::Splat(static_cast<float>(mTable.size() - 2));
    Simd::MapInGroupsOfFour(values, count, [=](__m128 x) {
        const __m128 scaled = _mm_mul_ps(Simd::ClampUnit(x), intervals);
        const __m128i index = _mm_cvttps_epi32(scaled);
        const __m128 r = _mm_sub_ps(scaled, _mm_cvtepi32_ps(index));

        alignas(16) int32_t i[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(i), index);
        for (int32_t& each : i)
            each = std::min(each, lastIndex);
        const __m128 a = _mm_setr_ps(table[i[0]], table[i[1]], table[i[2]], table[i[3]]);
        const __m128 b = _mm_setr_ps(table[i[0] + 1], table[i[1] + 1], table[i[2] + 1], table[i[3] + 1]);
        return _mm_add_ps(a, _mm_mul_ps(r, _mm_sub_ps(b, a)));
    });
}

} // namespace Corvell::MappingTools
