/*
 * Reduces a stretch of samples to a closed polygon, ready to fill. The first pass measures one
 * high and one low per pixel column and keeps the overall peak; the second turns them into points.
 * They stay separate because the normalising gain needs the peak of the whole view before the
 * first point can be placed.
 */
#include "tincto_shared/gui/WaveformOutline.h"

#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

float PeakOf(const float* samples, std::size_t count) noexcept
{
    float peak = 0.0f;
    for (std::size_t i = 0; samples != nullptr && i < count; ++i)
        peak = std::max(peak, std::abs(samples[i]));
    return peak;
}

WaveformOutline ComputeWaveformOutline(const float* samples, std::size_t count, const WaveformOutlineLayout& layout)
{
    WaveformOutline outline;
    const double a = layout.mFirstFrame;
    const double b = layout.mEndFrame;
    if (samples == nullptr || count == 0 || layout.mColumns <= 0 || !std::isfinite(a) || !std::isfinite(b) || !(b > a))
        return outline;
    const auto columns = static_cast<std::size_t>(layout.mColumns);
    const double step = (b - a) / static_cast<double>(columns);

    std::vector<float> highs(columns);
    std::vector<float> lows(columns);
    float peak = 0.0f;
    // A view starting before the data begins at frame 0.
    std::size_t first = static_cast<std::size_t>(std::max(0.0, std::floor(a)));
    for (std::size_t j = 0; j < columns; ++j)
    {
        const double position = a + static_cast<double>(j) * step;
        float high = 0.0f;
        float low = 0.0f;
        if (step >= 1.0)
        {
            // A column starts at the frame where the previous one ended, so fractional steps
            // neither skip nor repeat frames: a step of 2.5 from frame 0 gives [0, 2), [2, 5), [5,
            // 7).
            const auto last = static_cast<std::size_t>(
                std::clamp(std::floor(position + step), 0.0, static_cast<double>(count)));
            const SampleExtremes extremes = ColumnExtremes(samples, count, first, last);
            high = extremes.mMax;
            low = extremes.mMin;
            first = std::max(first, last);
        }
        else
        {
            high = low = Interpolate4PointQuintic(samples, count, position);
        }
        if (layout.mSpanCentre)
        {
            high = std::max(high, 0.0f);
            low = std::min(low, 0.0f);
        }
        highs[j] = high;
        lows[j] = low;
        peak = std::max({peak, std::abs(high), std::abs(low)});
    }

    // The floor of 0.001 caps the gain at 1000, so a silent channel does not divide by zero.
    const float gain = layout.mNormalise ? 1.0f / std::max(peak, 0.001f) : layout.mGain;
    outline.resize(2 * columns);
    for (std::size_t j = 0; j < columns; ++j)
    {
        const float x = static_cast<float>(j) + layout.mXStart;
        const float top = layout.mCentre + gain * highs[j] * layout.mAmplitude;
        const float bottom = std::min(top - layout.mMinThickness, layout.mCentre + gain * lows[j] * layout.mAmplitude);
        outline[j] = {x, top};
        // The lower edge fills the vector from its end: with 3 columns, column 0 goes to index 5
        // and column 2 to index 3.
        outline[2 * columns - 1 - j] = {x, bottom};
    }
    return outline;
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
