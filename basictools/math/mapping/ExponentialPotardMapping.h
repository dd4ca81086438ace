#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The exponential curve Map(x) = (e^(k x) - 1) * c with c = 1 / (e^k - 1), so that Map(0) = 0
    and Map(1) = 1.

    Throws CException unless k lies within -88 and 88 and e^k - 1 is not 0 in single
    precision (a zero scale divides by zero in Unmap, a larger k overflows).
*/
class ExponentialPotardMapping : public IPotardMapping
{
public:
    explicit ExponentialPotardMapping(float curvature);
    /** A curve with a scale given as it stands rather than computed from k. */
    ExponentialPotardMapping(float curvature, float scale);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mCurvature; }
    void MapBlock(float* values, uint32_t count) const override;

    /** The scale c. */
    float GetScale() const noexcept { return mScale; }

protected:
    float mCurvature;
    float mScale;
};

} // namespace Corvell::MappingTools
