#include "basictools/math/mapping/MixerTimeMapping.h"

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
    return TableInterpolation::StepsOf(kMixerTimeTable, y) * 0.11111111f;
}

} // namespace Corvell::MappingTools
