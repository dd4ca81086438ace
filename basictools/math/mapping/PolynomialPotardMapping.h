#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** The power curve Map(x) = x^p; above 1 it rises slowly first, below 1 quickly.

    Throws CException unless p is a finite number above 0 (0 or below would divide by zero
    in Unmap or at x = 0).
*/
class PolynomialPotardMapping : public IPotardMapping
{
public:
    explicit PolynomialPotardMapping(float power);

    float Map(float x) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mPower; }
    void MapBlock(float* values, uint32_t count) const override;

private:
    float mPower;
};

} // namespace Corvell::MappingTools
