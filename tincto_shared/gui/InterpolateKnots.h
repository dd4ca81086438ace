#pragma once

#include <cstddef>
#include <span>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The piecewise-linear curve through the knots (xs[i], ys[i]) at x, xs rising and at least
    two knots: the first segment whose upper knot is not below x, the end segments extended
    linearly beyond the table.
    @code
    const float k = InterpolateKnots(kBirchKnotsX, kBirchKnotsY, resonance);
    @endcode */
inline float InterpolateKnots(std::span<const float> xs, std::span<const float> ys, float x) noexcept
{
    const std::size_t count = xs.size() < ys.size() ? xs.size() : ys.size();
    if (count < 2)
        return count == 1 ? ys[0] : 0.0f;
    std::size_t upper = 1;
    while (upper + 1 < count && xs[upper] < x)
        ++upper;
    const float x0 = xs[upper - 1];
    const float y0 = ys[upper - 1];
    return y0 + (ys[upper] - y0) * (x - x0) / (xs[upper] - x0);
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
