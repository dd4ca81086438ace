#pragma once

#include "basictools/math/mapping/IPotardMapping.h"

namespace Corvell::MappingTools
{

/** A power curve applied outwards from the centre: 0.5 +- 0.5 * |2x - 1|^p, flat around 0.5
    for p above 1 (bipolar controls such as pan or detune).

    Throws CException unless p is a finite number above 0.
*/
class BipolarPolynomialPotardMapping : public IPotardMapping
{
public:
    explicit BipolarPolynomialPotardMapping(float power);

    float Map(float x) const override;
    void MapBlock(float* values, uint32_t count) const override;
    float Unmap(float y) const override;
    float GetOrder() const override { return mPower; }

private:
    float mPower;
};

} // namespace Corvell::MappingTools
