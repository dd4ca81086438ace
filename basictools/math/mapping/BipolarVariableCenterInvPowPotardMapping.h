#pragma once

#include "basictools/math/mapping/InvPolynomialPotardMapping.h"

namespace Corvell::MappingTools
{

/** A power curve on each side of a movable centre m: m * (x/m)^p below it, the mirrored
    power above it, so that Map(m) = m.

    Throws CException unless p is a finite number above 0 and m lies strictly between 0 and 1
    (the formulas divide by m and by 1 - m).
*/
class BipolarVariableCenterInvPowPotardMapping : public InvPolynomialPotardMapping
{
public:
    BipolarVariableCenterInvPowPotardMapping(float power, float center);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetCenter() const override { return mCenter; }
    void MapBlock(float* values, uint32_t count) const override;

private:
    float mCenter;
};

} // namespace Corvell::MappingTools
