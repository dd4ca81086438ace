#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <functional>
#include <span>
#include <string>

/** What the two parametric EQ editors share: the value tables of a band, the logarithmic
    frequency axis of the plot, a biquad's magnitude and the response curve built once per
    pixel column. Display only; the sound is processed by the engine. */
namespace Corvell::JuceCorvellLib::ParamEqCurve
{

/** The frequency in Hz of a normalised frequency at 0, 0.1, ..., 1. */
inline constexpr std::array<float, 11> kFrequencyTaper {20.0f,     130.105f,   319.81f,    661.677f,
                                                        1204.197f, 2018.0f,    3242.0581f, 5129.896f,
                                                        8095.8008f, 12761.026f, 20000.0f};
/** The linear gain of a normalised gain at steps of 1/18 (0.5 is unity). */
inline constexpr std::array<float, 19> kGainTable {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f,
                                                   2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f};
/** The Q of a normalised Q at steps of 1/5. */
inline constexpr std::array<float, 6> kQTable {1.0f, 2.0f, 4.0f, 8.0f, 16.0f, 20.0f};

inline constexpr double kSampleRate = 44100.0;

/** Linear interpolation of `table` at `value` in 0..1; the ends outside. */
float LookupTable(std::span<const float> table, float value);

/** A band's own frequency range in Hz; it applies only when 0 <= min < max. */
struct BandRange
{
    float mMin = -1.0f;
    float mMax = -1.0f;
    bool IsSet() const noexcept { return mMin >= 0.0f && mMin < mMax; }
};

/** The logarithmic axis from minFreq to minFreq * R, R the integer quotient maxFreq / minFreq,
    over the plot columns left .. left + plotWidth. Needs 0 < minFreq < maxFreq. */
class FrequencyAxis
{
public:
    FrequencyAxis(int minFreq, int maxFreq, int left, int plotWidth);

    int GetMinFreq() const noexcept { return mMinFreq; }
    int GetMaxFreq() const noexcept { return mMaxFreq; }
    double GetRatio() const noexcept { return mRatio; }
    /** The taper frequency of a normalised value, within the axis's ends. */
    float NormToFrequency(float value) const;
    /** The same, mapped into the band's own range when it has one. */
    float BandFrequency(float value, BandRange range) const;
    /** floor(left + plotWidth * ln(f / minFreq) / ln(R)). */
    int FrequencyToX(double frequency) const;
    /** minFreq * 10^(log10(R) * (x - left) / plotWidth). */
    double ColumnFrequency(double x) const;
    /** The normalised value of a band whose handle sits at column x (inverse of BandFrequency). */
    float XToNorm(int x, BandRange range) const;

private:
    int mMinFreq;
    int mMaxFreq;
    int mLeft;
    int mPlotWidth;
    double mRatio;
    /** Index of the last taper entry not above minFreq (-1 below 20), and of maxFreq. */
    int mFirst;
    int mLast;
};

/** b0 + b1 z^-1 + b2 z^-2 over 1 + a1 z^-1 + a2 z^-2. */
struct Biquad
{
    double mB0 = 1.0, mB1 = 0.0, mB2 = 0.0, mA1 = 0.0, mA2 = 0.0;
    /** |H(e^jw)| at frequency f, w = 2 pi f / 44100. */
    double Magnitude(double frequency) const;
};

/** Where the curve is drawn: the component size, the margins and the dB half-range. */
struct Plot
{
    int mWidth = 0;
    int mHeight = 0;
    int mLeft = 0;
    int mRight = 0;
    int mTop = 0;
    int mBottom = 0;
    int mDbRange = 30;

    int PlotWidth() const noexcept { return mWidth - mLeft - mRight; }
    int PlotHeight() const noexcept { return mHeight - mTop - mBottom; }
    /** +range at the top of the plot, -range at its bottom, clamped to the plot. */
    double LevelToY(double levelDb) const;
};

/** Rebuilds the curve (from the left margin, one point per column) and the fill between it and
    the middle, with the 5-column moving average; `flat` takes the level of the first column for
    all of them, unsmoothed. */
void BuildResponsePaths(const FrequencyAxis& axis, const Plot& plot, bool flat,
                        const std::function<double(double frequency)>& levelAt, juce::Path& curve, juce::Path& fill);

/** A grid label: kHz with "K" from 1000 on, floored to one decimal, no decimal when whole. */
std::string FormatValue(double value);

} // namespace Corvell::JuceCorvellLib::ParamEqCurve
