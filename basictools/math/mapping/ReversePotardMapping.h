/*
 * Declares a falling line that is its own inverse, so Map and Unmap share one formula: 0.25 gives
 * 0.75 and back.
 */
#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The falling straight line: Map(x) = 1 - x. */
class ReversePotardMapping : public IPotardMapping
{
public:
    ReversePotardMapping() = default;

    float Map(float x) const override { return 1.0f - x; }
    float Unmap(float y) const override { return 1.0f - y; }
    void MapBlock(float* values, uint32_t count) const override;
};

} // namespace Corvell::MappingTools
