#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace Corvell::WrapperLib
{

/** The entry of a list of `count` values that a normalised value selects: trunc(count x value)
    clamped to the list, 0 for an empty list or a value that is not a number.
    @code
    const std::string& name = items[DiscreteIndex(items.size(), value)];
    @endcode */
inline std::size_t DiscreteIndex(std::size_t count, float value) noexcept
{
    if (count == 0 || !std::isfinite(value) || value <= 0.0f)
        return 0;
    const double scaled = std::trunc(static_cast<double>(count) * static_cast<double>(value));
    return static_cast<std::size_t>(std::min(scaled, static_cast<double>(count - 1)));
}

} // namespace Corvell::WrapperLib
