#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** Two straight segments meeting at (0.75, a): three quarters of the travel cover 0 to a,
    the last quarter a to 1.

    Throws CException unless a is finite and neither 0 nor 1 (Unmap divides by a and 1 - a).
*/
class PiecewiseLinearPotardMapping : public IPotardMapping
{
public:
    explicit PiecewiseLinearPotardMapping(float knee);

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    /** The inverse, clamped to [0, 1]. */
    float Unmap(float y) const override;
    float GetOrder() const override { return mKnee; }

private:
    float mKnee;
};

} // namespace Corvell::MappingTools
