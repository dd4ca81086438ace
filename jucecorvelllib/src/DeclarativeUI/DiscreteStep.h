#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The step that a normalised value selects among `count` discrete values: the integer part
    of count × value, limited to 0 .. count − 1, and 0 without values or for NaN. The limit
    comes before the conversion, so a value far outside 0..1 (an XML value, an internal
    parameter's plain value) cannot overflow the integer.
    @code
    const std::int32_t step = DiscreteStepOf(controller.GetValue(), controller.GetNbDiscreteValues());
    @endcode */
inline std::int32_t DiscreteStepOf(float value, std::int32_t count) noexcept
{
    const float scaled = static_cast<float>(count) * value;
    if (count <= 0 || std::isnan(scaled))
        return 0;
    // A float near the int limit rounds up past it: the last limit is taken in 64 bits.
    const auto step = static_cast<std::int64_t>(std::clamp(scaled, 0.0f, static_cast<float>(count - 1)));
    return static_cast<std::int32_t>(std::min<std::int64_t>(step, count - 1));
}

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
