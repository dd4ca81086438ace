#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The mirrored power curve Map(x) = 1 - (1 - x)^p.

    Throws CException unless p is a finite number above 0.
*/
class InvPolynomialPotardMapping : public IPotardMapping
{
public:
    explicit InvPolynomialPotardMapping(float power);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mPower; }
    void MapBlock(float* values, uint32_t count) const override;

protected:
    float mPower;
};

} // namespace Corvell::MappingTools
