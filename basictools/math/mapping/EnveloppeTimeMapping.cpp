#include "basictools/math/mapping/EnveloppeTimeMapping.h"

#include "basictools/math/mapping/MappingTables.h"
#include "basictools/math/mapping/TableInterpolation.h"

#include <cmath>

namespace Corvell::MappingTools
{

float EnveloppeTimeMapping::Map(float x) const
{
    if (x >= 1.0f)
        return 1.0f;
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
    return TableInterpolation::StepsOf(kEnveloppeTimeTable, y) / 20.0f;
}

} // namespace Corvell::MappingTools
