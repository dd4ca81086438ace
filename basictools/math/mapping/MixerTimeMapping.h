#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The mixer time curve: linear interpolation in a fixed 10-point table (MappingTables.h). */
class MixerTimeMapping : public IPotardMapping
{
public:
    MixerTimeMapping() = default;

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
};

} // namespace Corvell::MappingTools
