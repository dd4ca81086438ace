#pragma once

#include <cstddef>

namespace Corvell::JuceCorvellLib
{

/** The lowest and highest sample of a range of frames. */
struct SampleExtremes
{
    float mMin = 0.0f;
    float mMax = 0.0f;
};

/** The samples from `first` up to, not including, `last`, both clamped into the `count`
    samples. A range that rounding left empty takes the one sample at `first`, so every
    column of a display has extremes; no samples at all give 0 and 0. */
SampleExtremes ColumnExtremes(const float* samples, std::size_t count, std::size_t first, std::size_t last) noexcept;

/** The value at the fractional index `position`, from the four samples around it by the
    4-point, 5th-order second-order-osculating polynomial; samples outside the `count`
    samples count as 0. A display uses it when a pixel column is narrower than a frame. */
float Interpolate4PointQuintic(const float* samples, std::size_t count, double position) noexcept;

} // namespace Corvell::JuceCorvellLib
