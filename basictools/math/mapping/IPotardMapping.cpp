/*
 * Falls back to one virtual Map call per value, in ascending order.
 */
#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

void IPotardMapping::MapBlock(float* values, uint32_t count) const
{
    for (uint32_t i = 0; i < count; ++i)
        values[i] = Map(values[i]);
}

} // namespace Corvell::MappingTools
