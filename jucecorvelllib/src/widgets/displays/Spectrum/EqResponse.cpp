/*
 * Computes the equaliser and filter curves in dB and turns them into pixel geometry.
 * ColumnFrequencies supplies one frequency per pixel column, ComputeForceEqCurve or
 * ComputeForceFilterCurve evaluates the response there, and BuildCurvePoints scales the result to
 * the display height. Both curve functions add up dB values, which equals multiplying the gains of
 * stages in series, and hold the result at kEqCurveFloorDb or above. Output vectors are resized in
 * place, so callers can reuse them from frame to frame.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/EqResponse.h"

#include "basictools/math/mapping/ExponentialPotardMapping.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr float kCornerPeakQ = 0.70710677f;
// The extra peak at a shelf's corner pulls against the shelf: a gain of 10 dB with a curve of 1
// gives it -9 dB, and a curve of 0 leaves it flat.
constexpr float kCornerPeakShare = -0.9f;
constexpr float kBellQMin = 0.1f;
constexpr float kBellQMax = 12.0f;
constexpr float kBellQOrder = 5.0f;
constexpr float kResonanceOrder = -2.26f;

// Also takes NaN (0/0 at a corner of 0 Hz) to the floor.
float AtLeastFloor(float db) noexcept
{
    return db >= kEqCurveFloorDb ? db : kEqCurveFloorDb;
}

float ToDb(float powerGain) noexcept
{
    // The factor is 10, not 20, because the input is a squared magnitude. A power of 0 gives minus
    // infinity, which becomes the floor.
    return AtLeastFloor(10.0f * std::log10(powerGain));
}

// A curve of 0 gives a Q of 0.4, and 1 gives 0.707.
float ShelfQ(float curve) noexcept
{
    return 0.4f + 0.307f * curve;
}
} // namespace

float SectionMagnitudeDb(const EqSection& section, float frequency) noexcept
{
    // The fourth root of the power gain, 10^(dB / 40). At 12 dB a is about 1.995, and a low shelf
    // at 0 Hz has a power of a^4, about 15.85, which is 12 dB again.
    const float a = std::pow(10.0f, section.gainDb * 0.025f);
    const float ratio = frequency / section.frequency;
    // Only the squared frequency ratio enters the formulas, so w is 1 at the section's own
    // frequency.
    const float w = ratio * ratio;
    const float k = 1.0f / (section.q * section.q);
    float power = 1.0f;
    switch (section.type)
    {
    case EqSection::kLowShelf:
        power = a * a * ((a - w) * (a - w) + a * k * w) / ((1.0f - a * w) * (1.0f - a * w) + a * k * w);
        break;
    case EqSection::kHighShelf:
        // The low shelf's fraction with its two quadratic terms swapped, so the gain applies above
        // the corner instead of below.
        power = a * a * ((1.0f - a * w) * (1.0f - a * w) + a * k * w) / ((a - w) * (a - w) + a * k * w);
        break;
    default:
        // At w = 1 this reduces to a^4, the full gain, whatever the Q.
        power = ((1.0f - w) * (1.0f - w) + a * a * k * w) / ((1.0f - w) * (1.0f - w) + k * w / (a * a));
        break;
    }
    return ToDb(power);
}

// Three bands become five sections, because each shelf brings a peak at its own corner frequency.
std::array<EqSection, 5> ForceEqSections(const ForceEqSettings& s)
{
    static const MappingTools::ExponentialPotardMapping bellQMapping(kBellQOrder);
    // A mapped value of 0 gives a Q of 0.1, 0.5 gives 6.05 and 1 gives 12.
    const float bellQ = kBellQMin + (kBellQMax - kBellQMin) * bellQMapping.Map(s.bellQ);
    return {
        EqSection { EqSection::kLowShelf, s.lowShelfFrequency, ShelfQ(s.lowShelfCurve), s.lowShelfGainDb },
        EqSection { EqSection::kPeak, s.lowShelfFrequency, kCornerPeakQ,
                    kCornerPeakShare * s.lowShelfCurve * s.lowShelfGainDb },
        EqSection { EqSection::kPeak, s.bellFrequency, bellQ, s.bellGainDb },
        EqSection { EqSection::kHighShelf, s.highShelfFrequency, ShelfQ(s.highShelfCurve), s.highShelfGainDb },
        EqSection { EqSection::kPeak, s.highShelfFrequency, kCornerPeakQ,
                    kCornerPeakShare * s.highShelfCurve * s.highShelfGainDb },
    };
}

std::vector<float> ColumnFrequencies(std::span<const float> binEdges, std::size_t displayBins, int width)
{
    std::vector<float> frequencies(static_cast<std::size_t>(std::max(width, 0)), 0.0f);
    // N bins have N + 1 edges. With 300 bins, enough edges and a width of 400, columns 0 to 300
    // get a frequency and the other 99 stay at 0 Hz.
    const std::size_t known = std::min(displayBins + 1, binEdges.size());
    for (std::size_t i = 0; i < std::min(known, frequencies.size()); ++i)
        frequencies[i] = binEdges[i];
    return frequencies;
}

void ComputeForceEqCurve(const ForceEqSettings& settings, std::span<const float> columnFrequencies,
                         std::vector<float>& curveDb)
{
    const auto sections = ForceEqSections(settings);
    curveDb.resize(columnFrequencies.size());
    for (std::size_t i = 0; i < columnFrequencies.size(); ++i)
    {
        float sum = 0.0f;
        for (const auto& section : sections)
            sum += SectionMagnitudeDb(section, columnFrequencies[i]);
        // The sections are floored one by one already, but their sum can still fall below the
        // floor.
        curveDb[i] = AtLeastFloor(sum);
    }
}

float ResonanceToDamping(float resonance)
{
    static const MappingTools::ExponentialPotardMapping resonanceMapping(kResonanceOrder);
    const float d = resonanceMapping.Map(resonance);
    // Maps d = 0 to a damping of 2 and d = 1 to about 0.036. The power at the cutoff is 1 /
    // damping², so these give about -6 dB and +29 dB.
    return (1.0f - d) * 1.9636412f + 0.036358833f;
}

void ComputeForceFilterCurve(const FilterStage& lowPass, const FilterStage& highPass,
                             std::span<const float> columnFrequencies, std::vector<float>& curveDb)
{
    const float kLp = ResonanceToDamping(lowPass.resonance);
    const float kHp = ResonanceToDamping(highPass.resonance);
    curveDb.resize(columnFrequencies.size());
    for (std::size_t i = 0; i < columnFrequencies.size(); ++i)
    {
        const float f = columnFrequencies[i];
        // Bypassed stages add nothing, so with both inactive the curve is flat at 0 dB.
        float db = 0.0f;
        if (lowPass.active)
        {
            const float r = f / lowPass.frequency;
            const float w = r * r;
            db += ToDb(1.0f / ((1.0f - w) * (1.0f - w) + w * kLp * kLp));
        }
        if (highPass.active)
        {
            const float r = f / highPass.frequency;
            const float w = r * r;
            // The w² on top makes the response vanish at 0 Hz, where ToDb returns the floor.
            db += ToDb(w * w / ((1.0f - w) * (1.0f - w) + w * kHp * kHp));
        }
        curveDb[i] = AtLeastFloor(db);
    }
}

void BuildCurvePoints(std::span<const float> curveDb, float minDb, float maxDb, float height,
                      std::vector<juce::Point<float>>& points)
{
    const float range = maxDb - minDb;
    points.resize(curveDb.size());
    for (std::size_t j = 0; j < curveDb.size(); ++j)
    {
        // Measures y up from the bottom: from -20 to 20 dB at height 400, a value of 10 dB lands
        // at 300. Values outside the range are not clamped and leave the display; an empty range
        // gives 0.
        const float y = range != 0.0f ? (curveDb[j] - minDb) / range * height : 0.0f;
        points[j] = { static_cast<float>(j), std::isfinite(y) ? y : 0.0f };
    }
}

// Outlines the pass band from foot to foot, with the feet on the bottom edge one padding outside
// the handles: a handle at x 140 with padding 40 has its foot at 100.
std::vector<juce::Point<float>> BuildHpLpTrapezoid(juce::Point<float> h0, juce::Point<float> h1, float padding,
                                                    float highPassCutoff, float lowPassCutoff)
{
    const juce::Point<float> p0 { h0.x - padding, 0.0f };
    const juce::Point<float> p3 { h1.x + padding, 0.0f };
    std::vector<juce::Point<float>> polyline { p0 };
    if (highPassCutoff > lowPassCutoff)
    {
        // The slopes cross before reaching their top corners: a triangle.
        const juce::Line<float> rising { p0, h0 };
        const juce::Line<float> falling { h1, p3 };
        juce::Point<float> apex;
        // Stores the crossing point in apex. With handles at x 150 and 140, height 320 and padding
        // 40, the feet are at 110 and 180 and the slopes meet at (145, 280).
        rising.intersects(falling, apex);
        polyline.push_back(apex);
    }
    else
    {
        polyline.push_back(h0);
        // With equal cutoffs both handles coincide, and adding the second would put a zero-length
        // segment into the stroke.
        if (highPassCutoff != lowPassCutoff)
            polyline.push_back(h1);
    }
    polyline.push_back(p3);
    return polyline;
}

} // namespace Corvell::JuceCorvellLib
