/*
 * Looks the curve up in a fixed table in both directions, settling the ends first so that the
 * interpolation sees only values strictly between 0 and 1.
 */
#include "basictools/math/mapping/EnveloppeTimeMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/math/mapping/MappingTables.h"
#include "basictools/math/mapping/TableInterpolation.h"

#include <cmath>

namespace Corvell::MappingTools
{

float EnveloppeTimeMapping::Map(float x) const
{
    if (x >= 1.0f)
        return 1.0f;
    // NaN fails both comparisons, so it needs its own test to end up as 0.
    if (x <= 0.0f || std::isnan(x))
        return 0.0f;
    return TableInterpolation::ValueAt(kEnveloppeTimeTable, x);
}

float EnveloppeTimeMapping::Unmap(float y) const
{
    if (y >= 1.0f)
        return 1.0f;
    if (y <= 0.0f || std::isnan(y))
        return 0.0f;
    // The 21 points bound 20 equal steps, so step 5 is position 0.25.
    return TableInterpolation::StepsOf(kEnveloppeTimeTable, y) / 20.0f;
}

void EnveloppeTimeMapping::MapBlock(float* values, uint32_t count) const
{
    // The table runs from 0 to 1 and the block form clamps to [0, 1], NaN to 0: Map's own ends.
    static constexpr auto kPadded = TableInterpolation::WithLastRepeated(kEnveloppeTimeTable);
    static_assert(kPadded.front() == 0.0f && kPadded.back() == 1.0f);
    // The count passed is that of the steps, 20, not of the padded points.
    Simd::Kernels().table(values, count, kPadded.data(), kEnveloppeTimeTable.size() - 1);
}

} // namespace Corvell::MappingTools
