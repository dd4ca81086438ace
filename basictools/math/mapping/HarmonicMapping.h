#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** An absolute curve of frequency ratios: 1/h at x = 0, 1 at x = 0.5 and h at x = 1; the lower
    half is linear in the period, the upper half linear in the ratio.

    Throws CException unless h is finite, above 0 and not 1 (the formulas divide by h and by
    1 - h).
*/
class HarmonicMapping : public IPotardMapping
{
public:
    explicit HarmonicMapping(float topRatio);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mTopRatio; }
    void MapBlock(float* values, uint32_t count) const override;
    bool IsAbsolute() const override { return true; }

private:
    float mTopRatio;
};

} // namespace Corvell::MappingTools
