#pragma once

// Linear interpolation in the fixed tables of the time curves.

#include <array>
#include <cstddef>

namespace Corvell::MappingTools::TableInterpolation
{

/** The table value at position t * n (n = size - 1) for t in (0, 1). */
template <size_t N>
constexpr float ValueAt(const std::array<float, N>& table, float t) noexcept
{
    constexpr size_t last = N - 1;
    const float scaled = t * static_cast<float>(last);
    size_t i = static_cast<size_t>(scaled);
    if (i > last - 1)
        i = last - 1;
    const float r = scaled - static_cast<float>(i);
    return (1.0f - r) * table[i] + r * table[i + 1];
}

/** The position, in table steps (0 to n), of y within the table's first and last values. */
template <size_t N>
constexpr float StepsOf(const std::array<float, N>& table, float y) noexcept
{
    constexpr size_t last = N - 1;
    size_t i = 0;
    while (i < last - 1 && !(y <= table[i + 1]))
        ++i;
    return static_cast<float>(i) + (y - table[i]) / (table[i + 1] - table[i]);
}

/** The table with its last value repeated once more, as the block form of the table curve
    reads it (each interval's two ends as one pair). */
template <size_t N>
constexpr std::array<float, N + 1> WithLastRepeated(const std::array<float, N>& table) noexcept
{
    std::array<float, N + 1> padded {};
    for (size_t i = 0; i < N; ++i)
        padded[i] = table[i];
    padded[N] = table[N - 1];
    return padded;
}

} // namespace Corvell::MappingTools::TableInterpolation
