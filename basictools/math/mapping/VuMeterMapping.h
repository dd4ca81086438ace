#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The meter scale. Unmap turns a level (0 = full scale, each unit 60 dB down) into a needle
    position over segments of different dB per unit; Map is a step (1 only at exactly 1) and
    not the inverse of Unmap.
*/
class VuMeterMapping : public IPotardMapping
{
public:
    VuMeterMapping() = default;

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
};

} // namespace Corvell::MappingTools
