/*
 * Evaluates a tabulated time curve, one value or a block at a time, and inverts it. The scalar
 * methods settle the ends and NaN themselves, so the table helpers see only inputs from 0 up to
 * but not including 1.
 */
#include "basictools/math/mapping/MixerTimeMapping.h"

#include "basictools/math/mapping/MappingBlockKernels.h"

#include "basictools/math/mapping/MappingTables.h"
#include "basictools/math/mapping/TableInterpolation.h"

#include <cmath>

namespace Corvell::MappingTools
{

float MixerTimeMapping::Map(float x) const
{
    if (x >= 1.0f)
        return 1.0f;
    if (x < 0.0f || std::isnan(x))
        return 0.0f;
    return TableInterpolation::ValueAt(kMixerTimeTable, x);
}

float MixerTimeMapping::Unmap(float y) const
{
    if (y >= 1.0f)
        return 1.0f;
    if (y < 0.0f || std::isnan(y))
        return 0.0f;
    // Ten points make nine intervals, so a position counted in steps is scaled by 1/9: 4.5 steps
    // become 0.5.
    return TableInterpolation::StepsOf(kMixerTimeTable, y) * 0.11111111f;
}

void MixerTimeMapping::MapBlock(float* values, uint32_t count) const
{
    // The table runs from 0 to 1 and the block form clamps to [0, 1], NaN to 0: Map's own ends.
    static constexpr auto kPadded = TableInterpolation::WithLastRepeated(kMixerTimeTable);
    static_assert(kPadded.front() == 0.0f && kPadded.back() == 1.0f);
    // The kernel takes nine intervals and needs eleven values, hence the padded copy.
    Simd::Kernels().table(values, count, kPadded.data(), kMixerTimeTable.size() - 1);
}

} // namespace Corvell::MappingTools
