#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The identity curve: Map(x) = x. The default curve of every holder. */
class LinearPotardMapping : public IPotardMapping
{
public:
    LinearPotardMapping() = default;

    float Map(float x) const override { return x; }
    float Unmap(float y) const override { return y; }
    /** Leaves the values as they are. */
    void MapBlock(float* values, uint32_t count) const override;
};

} // namespace Corvell::MappingTools
