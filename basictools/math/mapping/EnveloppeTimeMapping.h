#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The envelope time curve: linear interpolation in a fixed 21-point table (MappingTables.h). */
class EnveloppeTimeMapping : public IPotardMapping
{
public:
    EnveloppeTimeMapping() = default;

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
};

} // namespace Corvell::MappingTools
