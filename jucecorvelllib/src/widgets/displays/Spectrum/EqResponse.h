#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <span>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One analog prototype section of the equaliser curve: a bell or a shelf. */
struct EqSection
{
    enum Type
    {
        kPeak = 4,
        kHighShelf = 5,
        kLowShelf = 6
    };

    int type = kPeak;
    float frequency = 1.0f;
    float q = 1.0f;
    float gainDb = 0.0f;
};

/** The nine equaliser settings the force-eq curve is computed from: frequencies and gains as
    plain values (Hz, dB), the curve and Q controls as normalized values in [0, 1]. */
struct ForceEqSettings
{
    float lowShelfFrequency = 100.0f;
    float lowShelfGainDb = 0.0f;
    float lowShelfCurve = 0.0f;
    float bellFrequency = 1000.0f;
    float bellGainDb = 0.0f;
    float bellQ = 0.0f;
    float highShelfFrequency = 10000.0f;
    float highShelfGainDb = 0.0f;
    float highShelfCurve = 0.0f;
};

/** One stage of the force-filter curve: its plain cutoff, its normalized resonance, and
    whether it filters at all (a stage parked at the end of its range is bypassed). */
struct FilterStage
{
    float frequency = 1000.0f;
    float resonance = 0.0f;
    bool active = true;
};

/** Lowest level a curve column holds: a high-pass at 0 Hz would give minus infinity, which
    must not reach the vertex data. */
constexpr float kEqCurveFloorDb = -300.0f;

/** The section's contribution 10 log10 |H|^2 in dB at `frequency` (Hz). */
float SectionMagnitudeDb(const EqSection& section, float frequency) noexcept;

/** The five sections of the force-eq curve: low shelf, its corner peak, the bell, high shelf,
    its corner peak. */
std::array<EqSection, 5> ForceEqSections(const ForceEqSettings& settings);

/** The frequency of every pixel column: the bin edge for columns up to `displayBins`, 0 Hz
    beyond (and beyond the edges known). */
std::vector<float> ColumnFrequencies(std::span<const float> binEdges, std::size_t displayBins, int width);

/** curveDb := the summed force-eq response at each column frequency. */
void ComputeForceEqCurve(const ForceEqSettings& settings, std::span<const float> columnFrequencies,
                         std::vector<float>& curveDb);

/** 1/Q of a filter stage for a normalized resonance: 2 (Q 0.5) at 0 down to about 0.036 at 1. */
float ResonanceToDamping(float resonance);

/** curveDb := the low-pass plus high-pass response at each column frequency, each column
    kept at or above kEqCurveFloorDb. */
void ComputeForceFilterCurve(const FilterStage& lowPass, const FilterStage& highPass,
                             std::span<const float> columnFrequencies, std::vector<float>& curveDb);

/** The drawing points of a curve: (j, height of curveDb[j] within [minDb, maxDb]), y up. A
    flat range maps every column to the bottom. */
void BuildCurvePoints(std::span<const float> curveDb, float minDb, float maxDb, float height,
                      std::vector<juce::Point<float>>& points);

/** The high-pass/low-pass trapezoid between the two handles, from the bottom under the
    high-pass handle to the bottom under the low-pass one; a triangle when the high-pass lies
    above the low-pass. */
std::vector<juce::Point<float>> BuildHpLpTrapezoid(juce::Point<float> highPassHandle, juce::Point<float> lowPassHandle,
                                                    float padding, float highPassCutoff, float lowPassCutoff);

} // namespace Corvell::JuceCorvellLib
