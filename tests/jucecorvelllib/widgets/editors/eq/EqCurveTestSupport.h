#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cmath>
#include <complex>
#include <vector>

namespace KeystrandTest
{

/** The second-order bilinear shelving and peak filters of the textbook (boost form; a cut is
    the boost's reciprocal), evaluated on the unit circle at 44.1 kHz: the tests' own account of
    what the EQ curves must show. */
enum class Section
{
    LowShelf,
    Peak,
    HighShelf
};

inline double SectionLevelDb(Section section, double centre, double gainDb, double q, double frequency)
{
    const double k = std::tan(juce::MathConstants<double>::pi * centre / 44100.0);
    const double v = std::pow(10.0, std::abs(gainDb) / 20.0);
    std::array<double, 3> numerator {};
    std::array<double, 3> denominator {};
    const double s2 = std::sqrt(2.0);
    const double s2v = std::sqrt(2.0 * v);
    switch (section)
    {
    case Section::LowShelf:
        numerator = {1 + s2v * k + v * k * k, 2 * (v * k * k - 1), 1 - s2v * k + v * k * k};
        denominator = {1 + s2 * k + k * k, 2 * (k * k - 1), 1 - s2 * k + k * k};
        break;
    case Section::Peak:
        numerator = {1 + v * k / q + k * k, 2 * (k * k - 1), 1 - v * k / q + k * k};
        denominator = {1 + k / q + k * k, 2 * (k * k - 1), 1 - k / q + k * k};
        break;
    case Section::HighShelf:
        numerator = {v + s2v * k + k * k, 2 * (k * k - v), v - s2v * k + k * k};
        denominator = {1 + s2 * k + k * k, 2 * (k * k - 1), 1 - s2 * k + k * k};
        break;
    }
    const std::complex<double> z = std::polar(1.0, -2.0 * juce::MathConstants<double>::pi * frequency / 44100.0);
    const auto evaluate = [&](const std::array<double, 3>& c) { return c[0] + c[1] * z + c[2] * z * z; };
    const double boost = 20.0 * std::log10(std::abs(evaluate(numerator)) / std::abs(evaluate(denominator)));
    return gainDb >= 0.0 ? boost : -boost;
}

/** The normalised gain of a level in dB on the 19-entry gain table (0.1 .. 10, 0.5 is 0 dB). */
inline float GainValue(double db)
{
    const double linear = std::pow(10.0, db / 20.0);
    const double index = linear < 1.0 ? (linear - 0.1) / 0.1 : 9.0 + (linear - 1.0);
    return static_cast<float>(index / 18.0);
}

/** The normalised frequency of f on the current editor's 11-entry taper from 20 Hz to 20 kHz. */
inline float TaperValue(double f)
{
    const double taper[] {20, 130.105, 319.81, 661.677, 1204.197, 2018, 3242.0581, 5129.896, 8095.8008, 12761.026, 20000};
    int k = 0;
    while (k < 9 && taper[k + 1] <= f)
        ++k;
    return static_cast<float>((k + (f - taper[k]) / (taper[k + 1] - taper[k])) / 10.0);
}

/** The normalised frequency of f on the earlier editor's taper (nine intervals from 130 Hz to 20 kHz). */
inline float EarlierTaperValue(double f)
{
    const double taper[] {20, 130.105, 319.81, 661.677, 1204.197, 2018, 3242.0581, 5129.896, 8095.8008, 12761.026, 20000};
    int k = 1;
    while (k < 9 && taper[k + 1] <= f)
        ++k;
    return static_cast<float>((k - 1 + (f - taper[k]) / (taper[k + 1] - taper[k])) / 9.0);
}

/** The points of a path, in order (start and line ends). */
inline std::vector<juce::Point<float>> PathPoints(const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it(path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.push_back({it.x1, it.y1});
    return points;
}

} // namespace KeystrandTest
