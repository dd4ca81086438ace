/*
 * Reduces audio samples to the values a waveform display draws: a low and high pair for a range of
 * frames, or one interpolated value between frames.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

SampleExtremes ColumnExtremes(const float* samples, std::size_t count, std::size_t first, std::size_t last) noexcept
{
    if (samples == nullptr || count == 0)
        return {};
    // Clamping `first` to the last index keeps the fallback read below in bounds: with 10 samples,
    // a range of 12 to 15 becomes 9 to 10 and gives sample 9.
    first = std::min(first, count - 1);
    last = std::min(last, count);
    if (last <= first)
        return {samples[first], samples[first]};
    const auto [low, high] = std::minmax_element(samples + first, samples + last);
    return {*low, *high};
}

float Interpolate4PointQuintic(const float* samples, std::size_t count, double position) noexcept
{
    if (samples == nullptr || !std::isfinite(position))
        return 0.0f;
    const double base = std::floor(position);
    // The index is compared as a double before the cast, so a negative or huge one is never
    // converted.
    const auto at = [&](double index) {
        return index >= 0.0 && index < static_cast<double>(count) ? samples[static_cast<std::size_t>(index)] : 0.0f;
    };
    const float ym1 = at(base - 1.0);
    const float y0 = at(base);
    const float y1 = at(base + 1.0);
    const float y2 = at(base + 2.0);
    const auto t = static_cast<float>(position - base);
    const float c0 = y0;
    const float c1 = 0.5f * (y1 - ym1);
    const float c2 = 0.5f * (ym1 + y1) - y0;
    const float c3 = 4.5f * (y1 - y0) - 1.5f * (y2 - ym1);
    const float c4 = 2.5f * (y2 - ym1) - 7.5f * (y1 - y0);
    const float c5 = 3.0f * (y1 - y0) + ym1 - y2;
    // At t = 0 this is y0 and at t = 1 the terms sum to y1, so the curve passes through the
    // samples.
    return ((((c5 * t + c4) * t + c3) * t + c2) * t + c1) * t + c0;
}

} // namespace Corvell::JuceCorvellLib
