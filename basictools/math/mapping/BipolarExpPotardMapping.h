#pragma once

#include "basictools/math/mapping/ExponentialPotardMapping.h"

namespace Corvell::MappingTools
{

/** The exponential curve applied outwards from the centre, point-symmetric about (0.5, 0.5).

    Throws as ExponentialPotardMapping does.
*/
class BipolarExpPotardMapping : public ExponentialPotardMapping
{
public:
    explicit BipolarExpPotardMapping(float curvature);

    float Map(float x) const override;
    float Unmap(float y) const override;
    void MapBlock(float* values, uint32_t count) const override;
};

} // namespace Corvell::MappingTools
