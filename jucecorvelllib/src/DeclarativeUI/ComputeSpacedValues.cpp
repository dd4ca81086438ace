#include "jucecorvelllib/src/DeclarativeUI/ComputeSpacedValues.h"

#include <cmath>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

void ComputeSpacedValues(float first, float last, std::int32_t mode, float* values, std::uint32_t count) noexcept
{
    if (mode == kSpacedLinear)
    {
        values[0] = first;
        if (count < 2)
            return;
        const float step = (last - first) / static_cast<float>(count - 1);
        for (std::uint32_t i = 1; i < count; ++i)
            values[i] = values[i - 1] + step;
        return;
    }
    const float base = mode == kSpacedLog2 ? 2.0f : 10.0f;
    const float logBase = std::log(base);
    const float lo = std::log(first) / logBase;
    const float hi = std::log(last) / logBase;
    values[0] = std::pow(base, lo);
    if (count < 2)
        return;
    const float ratio = std::pow(base, (hi - lo) / static_cast<float>(count - 1));
    for (std::uint32_t i = 1; i < count; ++i)
        values[i] = values[i - 1] * ratio;
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
