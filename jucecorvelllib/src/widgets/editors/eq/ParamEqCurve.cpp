/*
 * Provides the geometry and response maths behind the equaliser curve. FrequencyAxis converts
 * between normalised values, Hz and pixel columns, combining a tabulated taper for parameter
 * values with a logarithmic scale for the screen. BuildResponsePaths walks the plot's columns,
 * asks a callback for the level at each sampled frequency and turns the results into an open curve
 * and a closed fill. Nothing here keeps state between calls beyond what an axis is constructed
 * with.
 */
#include "jucecorvelllib/src/widgets/editors/eq/ParamEqCurve.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <vector>

namespace Corvell::JuceCorvellLib::ParamEqCurve
{

// Interpolates linearly between neighbours: with 5 entries, 0.3 scales to 1.2 and lands a fifth of
// the way from entry 1 to entry 2. The table must not be empty.
float LookupTable(std::span<const float> table, float value)
{
    // Written as a negated comparison so that NaN also takes the first entry instead of reaching
    // the index conversion.
    if (!(value >= 0.0f))
        return table.front();
    if (value >= 1.0f)
        return table.back();
    const float scaled = static_cast<float>(table.size() - 1) * value;
    const auto k = static_cast<std::size_t>(scaled);
    const float fraction = scaled - static_cast<float>(k);
    return table[k] + (table[k + 1] - table[k]) * fraction;
}

namespace
{
// Returns -1 when even the first entry is above the frequency; the axis then starts at entry 0,
// since it uses mFirst + 1.
int LastEntryNotAbove(double frequency)
{
    int index = -1;
    for (std::size_t k = 0; k < kFrequencyTaper.size(); ++k)
        if (static_cast<double>(kFrequencyTaper[k]) <= frequency)
            index = static_cast<int>(k);
    return index;
}

constexpr float kTaperLow = kFrequencyTaper.front();
constexpr float kTaperHigh = kFrequencyTaper.back();
} // namespace

// The width is kept at 1 or more because ColumnFrequency divides by it. The ratio is an integer
// division, 1666 for 12 and 20000, and both pixel conversions share it so that they stay inverse
// to each other.
FrequencyAxis::FrequencyAxis(int minFreq, int maxFreq, int left, int plotWidth)
    : mMinFreq(minFreq), mMaxFreq(maxFreq), mLeft(left), mPlotWidth(std::max(plotWidth, 1)),
      mRatio(static_cast<double>(maxFreq / std::max(minFreq, 1))), mFirst(LastEntryNotAbove(minFreq)),
      mLast(LastEntryNotAbove(maxFreq))
{
}

float FrequencyAxis::NormToFrequency(float value) const
{
    // The value runs over entries mFirst + 1 to mLast, and n counts the intervals between them.
    // With mFirst 2 and mLast 7, n is 4 and a value of 0.5 gives entry 5.
    const int n = mLast - mFirst - 1;
    if (value >= 1.0f || n < 1)
        return static_cast<float>(mMaxFreq);
    const auto first = static_cast<std::size_t>(mFirst + 1);
    if (value < 0.0f)
        return kFrequencyTaper[first];
    const float t = static_cast<float>(n) * value;
    const auto k = static_cast<std::size_t>(t);
    return kFrequencyTaper[first + k] + (kFrequencyTaper[first + k + 1] - kFrequencyTaper[first + k]) * (t - static_cast<float>(k));
}

float FrequencyAxis::BandFrequency(float value, BandRange range) const
{
    const float frequency = NormToFrequency(value);
    if (!range.IsSet())
        return frequency;
    // The place of the frequency within the full taper is carried over linearly to the band's
    // range: a quarter of the way into 20 to 420 Hz is 120 Hz.
    const float l = std::clamp((frequency - kTaperLow) / (kTaperHigh - kTaperLow), 0.0f, 1.0f);
    return (1.0f - l) * range.mMin + l * range.mMax;
}

int FrequencyAxis::FrequencyToX(double frequency) const
{
    return static_cast<int>(std::floor(mLeft + mPlotWidth * std::log(frequency / mMinFreq) / std::log(mRatio)));
}

double FrequencyAxis::ColumnFrequency(double x) const
{
    // Inverse of FrequencyToX before its rounding down. Halfway across a 12 Hz axis with ratio
    // 1666 this gives about 490 Hz, the geometric middle.
    return mMinFreq * std::pow(10.0, std::log10(mRatio) * (x - mLeft) / mPlotWidth);
}

float FrequencyAxis::XToNorm(int x, BandRange range) const
{
    auto frequency = static_cast<float>(ColumnFrequency(x));
    if (range.IsSet())
    {
        // Undoes the range mapping of BandFrequency first, so that the taper search below works on
        // the unranged frequency.
        const float t = std::clamp((frequency - range.mMin) / (range.mMax - range.mMin), 0.0f, 1.0f);
        frequency = kTaperLow + t * (kTaperHigh - kTaperLow);
    }
    const int n = mLast - mFirst - 1;
    if (n < 1)
        return 1.0f;
    int found = -1;
    for (int l = mLast; l >= mFirst + 1 && found == -1; --l)
        if (kFrequencyTaper[static_cast<std::size_t>(l)] <= frequency)
            found = l;
    if (found == -1)
        return 0.0f;
    // The last entry has no right-hand neighbour in the span, so it must return before the found +
    // 1 read. Otherwise, with mFirst 2 and mLast 7, a frequency midway between entries 5 and 6
    // gives (0.5 + 2) / 4 = 0.625.
    if (found == mLast)
        return 1.0f;
    const float low = kFrequencyTaper[static_cast<std::size_t>(found)];
    const float high = kFrequencyTaper[static_cast<std::size_t>(found + 1)];
    return ((frequency - low) / (high - low) + static_cast<float>(found - mFirst - 1)) / static_cast<float>(n);
}

double Biquad::Magnitude(double frequency) const
{
    // Evaluates the transfer function on the unit circle at this frequency's angle; z1 and z2 are
    // delays of one and two samples.
    const double omega = 2.0 * juce::MathConstants<double>::pi * frequency / kSampleRate;
    const std::complex<double> z1 = std::polar(1.0, -omega);
    const std::complex<double> z2 = z1 * z1;
    return std::abs(mB0 + mB1 * z1 + mB2 * z2) / std::abs(1.0 + mA1 * z1 + mA2 * z2);
}

double Plot::LevelToY(double levelDb) const
{
    const double plotHeight = PlotHeight();
    const double y = (mHeight - mBottom) - (mDbRange + levelDb) * plotHeight / (2.0 * mDbRange);
    // Several boosted bands can add up to more than the range, so the result is held at the plot's
    // edges.
    return std::clamp(y, static_cast<double>(mTop), static_cast<double>(mTop) + plotHeight);
}

void BuildResponsePaths(const FrequencyAxis& axis, const Plot& plot, bool flat,
                        const std::function<double(double frequency)>& levelAt, juce::Path& curve, juce::Path& fill)
{
    curve.clear();
    fill.clear();
    const auto middle = static_cast<float>(plot.PlotHeight() / 2);
    curve.startNewSubPath(static_cast<float>(plot.mLeft), static_cast<float>(plot.LevelToY(levelAt(axis.GetMinFreq()))));
    fill.startNewSubPath(0.0f, middle);

    // Stopping half a pixel short of the right edge makes the column before it the last one
    // sampled.
    const double end = axis.FrequencyToX(axis.GetMaxFreq()) - 0.5;
    std::vector<int> columns;
    for (int c = plot.mLeft + 1; c < end; ++c)
        columns.push_back(c);
    std::vector<double> ys(columns.size());
    if (flat && !columns.empty())
        std::fill(ys.begin(), ys.end(), plot.LevelToY(levelAt(axis.ColumnFrequency(columns.front()))));
    else if (!columns.empty())
    {
        std::vector<double> raw(columns.size());
        for (std::size_t k = 0; k < columns.size(); ++k)
            raw[k] = plot.LevelToY(levelAt(axis.ColumnFrequency(columns[k])));
        const std::size_t n = raw.size();
        for (std::size_t k = 0; k < n; ++k)
        {
            // The averaging window shrinks evenly near the ends, taking 1, 3 and then 5 columns,
            // so it stays centred and k - m cannot go below zero. It reads raw rather than ys so
            // that smoothed values do not feed into later ones.
            const std::size_t m = std::min({k, n - 1 - k, std::size_t {2}});
            double sum = 0.0;
            for (std::size_t j = k - m; j <= k + m; ++j)
                sum += raw[j];
            ys[k] = sum / static_cast<double>(2 * m + 1);
        }
    }
    if (!columns.empty())
    {
        // The fill runs from the middle line up to the first level, along the curve and back down
        // at the full width, closing the area between curve and middle.
        fill.lineTo(0.0f, static_cast<float>(ys.front()));
        for (std::size_t k = 0; k < columns.size(); ++k)
        {
            const juce::Point<float> point {static_cast<float>(columns[k]), static_cast<float>(ys[k])};
            curve.lineTo(point);
            fill.lineTo(point);
        }
        fill.lineTo(static_cast<float>(plot.mWidth), static_cast<float>(ys.back()));
    }
    fill.lineTo(static_cast<float>(plot.mWidth), middle);
    fill.closeSubPath();
}

std::string FormatValue(double value)
{
    const bool kilo = value >= 1000.0;
    // Cuts to one decimal instead of rounding, so 1250 reads 1.2K.
    const double shown = std::floor((kilo ? value * 0.001 : value) * 10.0) * 0.1;
    char text[48];
    // The tolerance absorbs the rounding error of multiplying by 0.1, so whole values print
    // without a decimal.
    if (std::abs(shown - std::round(shown)) < 1e-9)
        std::snprintf(text, sizeof(text), "%.0f", std::round(shown));
    else
        std::snprintf(text, sizeof(text), "%.1f", shown);
    return std::string(text) + (kilo ? "K" : "");
}

} // namespace Corvell::JuceCorvellLib::ParamEqCurve
