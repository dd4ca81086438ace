#pragma once

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** The ways ComputeSpacedValues spaces its values. */
enum SpacedValuesMode : std::int32_t
{
    kSpacedLinear = 0,
    /** Geometric, logarithms in base 2. */
    kSpacedLog2 = 1,
    /** Geometric, logarithms in base 10 (any other non-zero mode too). */
    kSpacedLog10 = 2
};

/** Fills values[0] to values[count - 1] from `first` to `last`: evenly (each value the previous
    plus the step) or geometrically (each the previous times the ratio), for display bins and
    graduations on linear and logarithmic axes.
    @code
    float bins[4];
    ComputeSpacedValues(20.0f, 20000.0f, kSpacedLog10, bins, 4);   // 20, 200, 2000, 20000
    @endcode
    `values` holds at least one element even when `count` is 0: values[0] is always written.
    A geometric series with a bound of 0 or less gives values that are not finite.
*/
void ComputeSpacedValues(float first, float last, std::int32_t mode, float* values, std::uint32_t count) noexcept;

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
