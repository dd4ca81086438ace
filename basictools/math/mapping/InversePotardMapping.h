#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** Makes the plain value the reciprocal of a straight line: Map falls from 1 at x = 0 to 0 at
    x = 1, so that a holder over lo to hi yields hi at 0, lo at 1, and 1/value is linear in x.

    Throws CException "Inverse Mapping range should not cross 0 value" unless lo and hi have
    the same sign (neither 0), then "Max value must be bigger than min value" unless hi > lo.
*/
class InversePotardMapping : public IPotardMapping
{
public:
    InversePotardMapping(float lo, float hi);

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mLo; }
    float GetCenter() const override { return mHi; }

private:
    float mLo;
    float mInvHi;
    float mHi;
    float mInvLo;
};

} // namespace Corvell::MappingTools
