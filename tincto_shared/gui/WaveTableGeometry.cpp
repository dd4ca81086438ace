/*
 * Holds the arithmetic behind the wavetable displays, without drawing anything itself. A table is
 * loaded or taken from the built-in shapes, then goes one of two ways. For the flat wave,
 * ResampleWaves, ComputeModulation and ComputePhases feed ComputeWavePoints, whose points
 * BuildWaveOutline turns into stroke and fill vertices. For the stack, StackLayout and
 * BuildWaveMesh make a mesh from which the ribbon, surface and position strips are cut. Both ways
 * choose the shown wave through BlendAt, so they agree on what a position means. The built-in
 * tables and curves are function-local statics, built once on first use.
 */
#include "tincto_shared/gui/WaveTableGeometry.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingKinds.h"
#include "jucecorvelllib/src/Samples/SndFileLibrary.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"
#include "tincto_shared/gui/WaveTableCurves.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared::WaveTable
{

namespace
{
constexpr float kTwoPi = 6.28318530718f;
constexpr float kNoiseLimit = 0.9999999f;
// Decay factors of noise shapes 7, 8 and 9 in ComputeModulation. The closer to zero, the smaller
// the smoothing step and the smoother the noise.
constexpr std::array<float, 3> kNoiseSlopes {-1000.0f, -200.0f, -70.0f};

// `x` taken into [0, period); anything not finite reads 0.
float Wrap(float x, float period) noexcept
{
    // Written as a negated comparison so that a NaN period is caught too.
    if (!std::isfinite(x) || !(period > 0.0f))
        return 0.0f;
    float r = std::fmod(x, period);
    if (r < 0.0f)
        r += period;
    // Adding the period to a tiny negative remainder can round up to the period itself, which
    // would be one past the last valid position. Otherwise -0.25 with a period of 1 simply gives
    // 0.75.
    return r >= period ? 0.0f : r;
}

// The nearest of next - 1, next and next + 1 to `previous`; halves go up.
float UnwrapAgainst(float previous, float next) noexcept
{
    // Shifts by whole turns until the step from `previous` is at most half a turn. From 0.9 to 0.1
    // the result is 1.1, a step of 0.2 forwards instead of 0.8 backwards.
    while (next - previous > 0.5f)
        next -= 1.0f;
    while (next - previous < -0.5f)
        next += 1.0f;
    return next;
}

float Triangle(float phase) noexcept
{
    // Starts at -1, peaks at 1 in mid-cycle and falls back; a phase of 0.75 gives 0. The phase
    // must already lie in 0 to 1.
    return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
}

float BasicShape(int shape, float phase) noexcept
{
    switch (shape)
    {
    case 0: return std::sin(kTwoPi * phase);
    case 1: return Triangle(phase);
    case 2: return 1.0f - 2.0f * phase;
    case 3: return 2.0f * phase - 1.0f;
    // Every other number gives the square wave, so the switch has a value for any shape.
    default: return phase < 0.5f ? 1.0f : -1.0f;
    }
}

// Straight lines through knots `spacing` entries apart, the segment after the last knot
// running to `closing`.
template <std::size_t N>
std::array<float, kWaveSize> Polyline(const std::array<float, N>& knots, int spacing, float closing)
{
    std::array<float, kWaveSize> values {};
    for (int i = 0; i < kWaveSize; ++i)
    {
        // The knots must span the cycle: with fewer than kWaveSize / spacing of them, k would run
        // past the array.
        const int k = i / spacing;
        const float f = static_cast<float>(i % spacing) / static_cast<float>(spacing);
        const float a = knots[static_cast<std::size_t>(k)];
        // Eight knots 256 apart leave the last segment without an end knot, so it runs to
        // `closing`. With the 17 fold knots 128 apart, the last one already sits at entry 2048 and
        // `closing` is not reached.
        const float b = static_cast<std::size_t>(k + 1) < N ? knots[static_cast<std::size_t>(k + 1)] : closing;
        values[static_cast<std::size_t>(i)] = a + (b - a) * f;
    }
    return values;
}

std::array<std::array<float, kWaveSize>, kPhaseTargetCount> MakeStoredPhaseCurves()
{
    std::array<std::array<float, kWaveSize>, kPhaseTargetCount> curves {};
    for (std::size_t c = 0; c < curves.size(); ++c)
    {
        // The segments join the knots the short way round the cycle.
        std::array<float, 8> knots = kPhaseTargetKnots[c];
        // Each knot is unwrapped against the one already adjusted before it, so the order matters.
        // In the third curve 0.533 lies more than half a turn above 0 and becomes -0.467; entry
        // 128, midway, is then -0.2335 and is stored as 0.7665.
        for (std::size_t k = 1; k < knots.size(); ++k)
            knots[k] = UnwrapAgainst(knots[k - 1], knots[k]);
        // The closing value is the first knot one cycle later, again taken the short way, so the
        // curve joins up with its own start.
        const std::array<float, kWaveSize> line
            = Polyline(knots, kPhaseTargetKnotSpacing, UnwrapAgainst(knots.back(), knots.front() + 1.0f));
        for (std::size_t i = 0; i < line.size(); ++i)
            curves[c][i] = Wrap(line[i], 1.0f);
    }
    return curves;
}

const std::array<std::array<float, kWaveSize>, kPhaseTargetCount>& StoredPhaseCurves()
{
    static const auto curves = MakeStoredPhaseCurves();
    return curves;
}

float ReadCurve(const FoldCurve& curve, float position) noexcept
{
    const float floor = std::floor(position);
    const float f = position - floor;
    // The floor is wrapped separately from the fraction, so positions before 0 or many cycles on
    // still interpolate correctly. The index is at most kWaveSize - 1, and its right neighbour
    // exists because a FoldCurve has one extra entry.
    const int i0 = static_cast<int>(Wrap(floor, static_cast<float>(kWaveSize)));
    const float a = curve[static_cast<std::size_t>(i0)];
    return a + (curve[static_cast<std::size_t>(i0 + 1)] - a) * f;
}
} // namespace

// Four waves of one cycle each: sine, triangle, falling saw and square. This is the table for an
// empty path and for a file that cannot be loaded.
const Table& BuiltInTable()
{
    static const Table table = [] {
        Table t;
        t.mWaveCount = 4;
        t.mSamples.resize(4 * kWaveSize);
        const int shapes[] = {0, 1, 2, 4};
        for (int w = 0; w < 4; ++w)
            for (int j = 0; j < kWaveSize; ++j)
                t.mSamples[static_cast<std::size_t>(w * kWaveSize + j)]
                    = BasicShape(shapes[w], static_cast<float>(j) / static_cast<float>(kWaveSize));
        return t;
    }();
    return table;
}

// Gives a usable table in every case. An empty path is an ordinary choice of the built-in table
// and leaves mFailed alone; only a failed read is logged and flagged.
LoadedTable LoadTable(const std::string& path)
{
    LoadedTable loaded;
    if (path.empty())
    {
        loaded.mTable = BuiltInTable();
        return loaded;
    }
    int count = 0;
    std::vector<float> samples;
    // The count is tested before it is converted to an unsigned size, where a negative one would
    // turn huge. The samples must cover every wave the reader reported, since Wave(i) is later
    // read without a check.
    if (ReadWavetableFile(path, samples, count) && count > 0
        && samples.size() >= static_cast<std::size_t>(count) * kWaveSize)
    {
        // Surplus waves are dropped from the end, and the samples are cut to match so that size
        // and count stay consistent.
        count = std::min(count, kMaxWaves);
        samples.resize(static_cast<std::size_t>(count) * kWaveSize);
        loaded.mTable = {std::move(samples), count};
        return loaded;
    }
    CLog::Log("gui", kLogError, "WaveTableViewer: cannot load the wavetable ", path, "; the built-in table is shown");
    loaded.mTable = BuiltInTable();
    loaded.mFailed = true;
    return loaded;
}

// Gives each wave one value per pixel column, so that later steps can index by column. With 512
// columns, column 3 reads at entry 12. Without columns the result has no waves at all, which
// ComputeWavePoints answers with no points.
ResampledWaves ResampleWaves(const Table& table, int columns)
{
    ResampledWaves waves;
    if (columns <= 0)
        return waves;
    waves.resize(static_cast<std::size_t>(table.mWaveCount));
    for (int w = 0; w < table.mWaveCount; ++w)
    {
        std::vector<float>& wave = waves[static_cast<std::size_t>(w)];
        wave.resize(static_cast<std::size_t>(columns));
        for (int j = 0; j < columns; ++j)
            wave[static_cast<std::size_t>(j)] = Interpolate4PointQuintic(
                table.Wave(w), kWaveSize, static_cast<double>(j) * kWaveSize / static_cast<double>(columns));
    }
    return waves;
}

// Out-of-range curve numbers and indices are clamped to the nearest valid one rather than wrapped.
float PhaseTargetValue(int curve, int index) noexcept
{
    return StoredPhaseCurves()[static_cast<std::size_t>(std::clamp(curve, 0, kPhaseTargetCount - 1))]
                              [static_cast<std::size_t>(std::clamp(index, 0, kWaveSize - 1))];
}

// The stored curves again, but without the jumps from just under 1 back to 0, so that
// interpolating between two neighbours does not sweep through the whole cycle. Values may
// therefore lie outside 0 to 1, and readers have to wrap their result.
const std::array<PhaseCurve, kPhaseTargetCount>& PhaseTargetCurves()
{
    static const auto curves = [] {
        std::array<PhaseCurve, kPhaseTargetCount> unwrapped {};
        for (std::size_t c = 0; c < unwrapped.size(); ++c)
        {
            const auto& stored = StoredPhaseCurves()[c];
            unwrapped[c][0] = stored[0];
            // Runs one entry past the cycle: the last one repeats the first, unwrapped, so that i0
            // + 1 is valid for the last index.
            for (std::size_t i = 1; i <= kWaveSize; ++i)
                unwrapped[c][i] = UnwrapAgainst(unwrapped[c][i - 1], stored[i % kWaveSize]);
        }
        return unwrapped;
    }();
    return curves;
}

const std::array<FoldCurve, kFoldShapeCount>& FoldCurves()
{
    static const auto curves = [] {
        std::array<FoldCurve, kFoldShapeCount> tables {};
        std::array<float, 17> custom {};
        for (std::size_t k = 0; k < kCustomFoldKnots.size(); ++k)
        {
            custom[k] = kCustomFoldKnots[k];
            // Mirrors and negates the half curve: knot 1 is 0.887, so knot 15 is -0.887. Both
            // halves meet at knot 8, which is 0.
            custom[16 - k] = -kCustomFoldKnots[k];
        }
        const std::array<float, kWaveSize> line = Polyline(custom, kFoldKnotSpacing, custom.back());
        for (int i = 0; i < kWaveSize; ++i)
        {
            const float phase = static_cast<float>(i) / static_cast<float>(kWaveSize);
            const auto k = static_cast<std::size_t>(i);
            tables[0][k] = std::sin(kTwoPi * phase);
            // A triangle that starts at 0, unlike the one in BasicShape. It reaches 1 at a quarter
            // and -1 at three quarters of the cycle, in phase with the sine.
            tables[1][k] = phase < 0.25f ? 4.0f * phase : (phase < 0.75f ? 2.0f - 4.0f * phase : 4.0f * phase - 4.0f);
            tables[2][k] = line[k];
        }
        // The extra entry repeats the first, so ReadCurve can interpolate across the end of the
        // cycle.
        for (FoldCurve& table : tables)
            table[kWaveSize] = table[0];
        return tables;
    }();
    return curves;
}

// --- tuning ---

Ratios UpdateMainRatio(Ratios ratios, const Tuning& tuning) noexcept
{
    // Step 60 without fine tuning is a ratio of 1, and 12 steps double it: 72 gives 2.
    ratios.mMain = std::exp2((static_cast<float>(tuning.mCoarseStep - 60) + tuning.mFine) / 12.0f);
    // In mode 0 the modulator follows the main oscillator, so its ratio has to be renewed here
    // too. The stored mRelative makes that possible without the modulator's own steps.
    if (tuning.mMode == 0)
        ratios.mModulation = ratios.mMain * ratios.mRelative;
    return ratios;
}

// Recomputes the modulator's ratio for its mode. The relative ratio is 1 at step 36; mode 0
// multiplies it by the main ratio, mode 1 uses it alone. Mode 2 starts from a frequency and leaves
// mRelative as it was, and any other mode gives 1.
Ratios UpdateModulationRatio(Ratios ratios, const Tuning& tuning) noexcept
{
    switch (tuning.mMode)
    {
    case 0:
    case 1:
        ratios.mRelative = std::exp2((static_cast<float>(tuning.mModCoarseStep - 36) + tuning.mModFine) / 12.0f);
        ratios.mModulation = tuning.mMode == 0 ? ratios.mRelative * ratios.mMain : ratios.mRelative;
        break;
    case 2: ratios.mModulation = tuning.mModFrequency * kRatioPerHz; break;
    default: ratios.mModulation = 1.0f; break;
    }
    return ratios;
}

// --- the 2D wave ---

std::vector<float> ComputeModulation(const ModulationOscillator& oscillator, int count, juce::Random& random)
{
    std::vector<float> values(static_cast<std::size_t>(std::max(count, 0)));
    if (values.empty())
        return values;
    const int shape = std::clamp(oscillator.mShape, 0, 9);
    float smoothing = 1.0f;
    // How long a modulator cycle is compared with the shown one. Main 1 and modulator 2 give 0.5,
    // so the step is 2 / count and two modulator cycles fit across the columns.
    float ratio = oscillator.mMainRatio / oscillator.mModulationRatio;
    if (shape >= 7)
    {
        ratio = oscillator.mMainRatio;
        // Coefficient of a one-pole low-pass. A higher main ratio brings the exponent nearer to 0,
        // so less new noise enters per column and the line gets smoother.
        smoothing = 1.0f - std::exp(kRatioPerHz / ratio * kNoiseSlopes[static_cast<std::size_t>(shape - 7)]);
    }
    // A ratio of 0 (a fixed frequency of 0 Hz) would step by infinity: the phase stands still.
    float step = 1.0f / (ratio * static_cast<float>(count));
    if (!std::isfinite(step))
        step = 0.0f;
    if (!std::isfinite(smoothing))
        smoothing = 1.0f;
    float phase = 0.0f;
    float previous = 0.0f;
    for (float& value : values)
    {
        if (shape < 5)
        {
            value = BasicShape(shape, phase);
        }
        else
        {
            float u = random.nextFloat();
            if (u >= 1.0f)
                u = kNoiseLimit;
            const float noise = 2.0f * u - 1.0f;
            // With a smoothing of 1 this is just the new noise value, which is how shapes 5 and 6
            // stay unfiltered.
            value = previous + (noise - previous) * smoothing;
            previous = value;
        }
        phase = Wrap(phase + step, 1.0f);
    }
    return values;
}

MappingTools::PotardMappingHolder MakeHarmonicMapping()
{
    return MappingTools::PotardMappingHolder(1.0f / 64.0f, 64.0f, MappingTools::kMappingHarmonic, 64.0f);
}

// Works out which column of the wave each screen column reads, after phase modulation, frequency
// modulation and phase distortion, in that order. With everything at 0 and linear modulation the
// advance is 1, so column i reads column i.
std::vector<float> ComputePhases(const std::vector<float>& modulation, const PhaseModulation& settings,
                                 const MappingTools::PotardMappingHolder& harmonic)
{
    std::vector<float> phases(modulation.size());
    const auto columns = static_cast<float>(modulation.size());
    const bool distorts = settings.mTarget >= 0 && settings.mTarget < kPhaseTargetCount
                       && (settings.mPhaseDist > 0.0f || settings.mPhaseDistMod > 0.0f);
    const PhaseCurve* curve = distorts ? &PhaseTargetCurves()[static_cast<std::size_t>(settings.mTarget)] : nullptr;
    // The running sum is kept modulo the columns: only its position in the cycle is read.
    float sum = 0.0f;
    for (std::size_t i = 0; i < modulation.size(); ++i)
    {
        const float m = modulation[i];
        // Phase modulation is an offset in cycles: with 400 columns, a modulator of 0.5 and an
        // amount of 0.25 shift the reading by 50 columns.
        float p = Wrap(m * settings.mPhaseMod * columns + sum, columns);
        const float advance = settings.mFmType == 1 ? harmonic.Map(0.5f * settings.mFmAmount * m + 0.5f)
                                                    : settings.mFmAmount * kLinearFmScale * m + 1.0f;
        // Added after p has been taken, so the first column starts at 0 and a column's frequency
        // modulation shows from the next column on.
        sum = Wrap(sum + advance, columns);
        if (curve != nullptr)
        {
            // Maps the phase onto 0 to kWaveSize - 1: column 200 of 400 lands at 1023.5 and reads
            // halfway between two entries.
            const float k = p / columns * static_cast<float>(kWaveSize - 1);
            const float floor = std::floor(k);
            const auto i0 = static_cast<std::size_t>(static_cast<int>(floor) % kWaveSize);
            const float target = (*curve)[i0] + ((*curve)[i0 + 1] - (*curve)[i0]) * (k - floor);
            const float amount = std::clamp(m * settings.mPhaseDistMod + settings.mPhaseDist, 0.0f, 1.0f);
            // Moves the phase part of the way to the curve. At column 100 of 400, with a target of
            // 0.75 and an amount of 0.5, it goes from 100 towards 300 and stops at 200.
            p += (target * columns - p) * amount;
        }
        // Needed again, because an unwrapped target can take the phase below 0 or past the last
        // column.
        phases[i] = Wrap(p, columns);
    }
    return phases;
}

// Uses the sample as a position on the fold curve. Halving it first makes the range -1 to 1 cover
// exactly one cycle at a gain of 1; higher gains run through more cycles, and that makes the
// folds.
float ApplyWaveFold(float value, float modulation, const Fold& fold) noexcept
{
    const FoldCurve& curve = FoldCurves()[static_cast<std::size_t>(std::clamp(fold.mShape, 0, kFoldShapeCount - 1))];
    // The holder reverses a reversed mapping and clamps to 0 .. 1 before it maps.
    const float gain = fold.mMapping.Map(modulation * fold.mModulation + fold.mAmount);
    const float y = value / 2.0f;
    const auto size = static_cast<float>(kWaveSize);
    if (gain >= 1.0f)
    {
        const float position = size * (y * gain + fold.mMapping.GetMax() + 1.0f);
        return std::isfinite(position) ? ReadCurve(curve, position) : value;
    }
    // Below a gain of 1 the curve is read as if the gain were 1 and then mixed in. With the sine,
    // 0.5 reads a quarter cycle, which is 1, so a gain of 0.5 gives 0.75 and a gain of 0 leaves
    // the sample unchanged. The two added cycles only keep the position positive.
    const float folded = ReadCurve(curve, size * y + 2.0f * size);
    return value + (folded - value) * std::max(gain, 0.0f);
}

int WaveIndex(float position, int waves) noexcept
{
    if (waves < 2 || !std::isfinite(position))
        return 0;
    const auto n = static_cast<float>(waves);
    // Divides the range 0 to n - 1 into n equal zones, so the end waves get as much travel as the
    // others. With 4 waves each zone is 0.75 wide: 0.7 shows wave 0 and 1.5 shows wave 2. The top
    // end would give 4 and is clamped to 3.
    return std::clamp(static_cast<int>(n * position / (n - 1.0f)), 0, waves - 1);
}

namespace
{
/** The wave a position shows and, when morphing, how far it is on the way to the next one. */
struct WaveBlend
{
    int mFirst = 0;
    float mBlend = 0.0f;
};

/** `waves` is at least 1. */
WaveBlend BlendAt(const WavePosition& position, int waves) noexcept
{
    const float at = std::isfinite(position.mPosition)
                       ? std::clamp(position.mPosition, 0.0f, static_cast<float>(waves - 1))
                       : 0.0f;
    if (!position.mMorph)
        return {WaveIndex(at, waves), 0.0f};
    const int first = static_cast<int>(std::floor(at));
    // The same position of 1.5 is wave 1 with a blend of 0.5 when morphing. On the last wave the
    // blend is forced to 0, and callers rely on this: a blend other than 0 means that wave mFirst
    // + 1 exists.
    return {first, first + 1 < waves ? at - static_cast<float>(first) : 0.0f};
}
} // namespace

std::vector<juce::Point<float>> ComputeWavePoints(const ResampledWaves& waves, const std::vector<float>& phases,
                                                  const std::vector<float>& modulation, const WavePosition& position,
                                                  const Fold& fold, const WaveArea& area)
{
    std::vector<juce::Point<float>> points;
    // The first wave's length is taken as the length of all, which holds for what ResampleWaves
    // returns.
    if (waves.empty() || waves.front().empty())
        return points;
    const int count = static_cast<int>(waves.front().size());
    const int waveCount = static_cast<int>(waves.size());
    const WaveBlend shown = BlendAt(position, waveCount);
    const int first = shown.mFirst;
    const float blend = shown.mBlend;
    const std::vector<float>& a = waves[static_cast<std::size_t>(first)];
    const std::vector<float>* b = blend != 0.0f ? &waves[static_cast<std::size_t>(first + 1)] : nullptr;
    const auto sample = [&](int column) {
        const float v = a[static_cast<std::size_t>(column)];
        return b != nullptr ? v + ((*b)[static_cast<std::size_t>(column)] - v) * blend : v;
    };
    const bool folds = fold.IsActive();
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const auto k = static_cast<std::size_t>(i);
        // Columns without a phase read their own position, and further down a missing modulator
        // value counts as 0, so either list may be shorter than the wave.
        const float phase = k < phases.size() ? phases[k] : static_cast<float>(i);
        const int l = std::clamp(static_cast<int>(std::floor(phase)), 0, count - 1);
        const float v0 = sample(l);
        // The right neighbour of the last column is column 0, because the wave is one closed
        // cycle. A phase of 10.25 takes three quarters of column 10 and one quarter of column 11.
        float v = v0 + (sample((l + 1) % count) - v0) * (phase - static_cast<float>(l));
        if (folds)
            v = ApplyWaveFold(v, k < modulation.size() ? modulation[k] : 0.0f, fold);
        points.emplace_back(static_cast<float>(i), area.mHeight / 2.0f * v + area.Centre());
    }
    return points;
}

// Takes the points over and derives both vertex lists from them. Without points both lists stay
// empty, and the code below may rely on front().
WaveOutline BuildWaveOutline(std::vector<juce::Point<float>> points, float width, const WaveArea& area,
                             float thickness)
{
    WaveOutline outline;
    outline.mPoints = std::move(points);
    if (outline.mPoints.empty())
        return outline;
    OpenGLHelpers::BuildStrokeVertices(outline.mPoints, outline.mStroke, thickness);
    outline.mFill.reserve(2 * outline.mPoints.size() + 6);
    for (const juce::Point<float>& point : outline.mPoints)
    {
        outline.mFill.push_back(point.x);
        outline.mFill.push_back(point.y);
    }
    const float centre = area.Centre();
    // Closes the shape along the centre line: to the right edge, back to the left edge, then up or
    // down to the first point. These are the six extra values reserved above.
    for (const float value : {width, centre, 0.0f, centre, 0.0f, outline.mPoints.front().y})
        outline.mFill.push_back(value);
    return outline;
}

// --- the 3D stack ---

StackLayout StackLayout::ForSize(int width, int height) noexcept
{
    StackLayout layout;
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // At 320 by 100 this gives a side margin of 16, a plot width of 288, an amplitude of 10, a top
    // of 20, a bottom of 3 and a stack height of 77. The margin is rounded down to whole pixels.
    layout.mMarginX = std::floor(0.05f * w);
    layout.mPlotWidth = w - 2.0f * layout.mMarginX;
    layout.mAmplitude = 0.1f * h;
    layout.mTop = 0.2f * h;
    layout.mBottom = 0.03f * h;
    layout.mStackHeight = h - layout.mTop - layout.mBottom;
    return layout;
}

WaveMesh BuildWaveMesh(const Table& table, const StackLayout& layout)
{
    WaveMesh mesh;
    const int n = table.mWaveCount;
    mesh.mWaveCount = n;
    // Each wave takes 70 % of the plot width, one point per pixel; the rest is left for the
    // sideways shift of the stack. A width of 288 gives 201 points.
    mesh.mPointCount = std::max(0, static_cast<int>(0.7f * layout.mPlotWidth));
    const int points = mesh.mPointCount;
    if (n <= 0 || points <= 0)
        return mesh;
    if (n > 1)
    {
        // Spreads the spare room over the gaps between waves. With 4 waves at 320 by 100 the steps
        // are 87 / 3 = 29 across and 57 / 3 = 19 up. A single wave has no gap, and the check above
        // avoids dividing by 0.
        mesh.mStepX = (layout.mPlotWidth - static_cast<float>(points)) / static_cast<float>(n - 1);
        mesh.mStepY = (layout.mStackHeight - 2.0f * layout.mAmplitude) / static_cast<float>(n - 1);
    }
    const std::size_t total = static_cast<std::size_t>(n) * static_cast<std::size_t>(points);
    mesh.mVertices.resize(total);
    mesh.mNormals.resize(total);
    for (int i = 0; i < n; ++i)
    {
        const auto fi = static_cast<float>(i);
        // Later waves lie deeper. With 4 waves z runs from 1 to 192.25, and it stays below 256 for
        // any count, so the stack fits the viewer's depth range with z = 0 left free in front.
        const float z = fi * 255.0f / static_cast<float>(n) + 1.0f;
        for (int j = 0; j < points; ++j)
        {
            const float value = Interpolate4PointQuintic(table.Wave(i), kWaveSize,
                                                         static_cast<double>(j) * kWaveSize / static_cast<double>(points));
            mesh.mVertices[mesh.Index(i, j)] = {fi * mesh.mStepX + layout.mMarginX + static_cast<float>(j),
                                                fi * mesh.mStepY + layout.mBottom + layout.mAmplitude
                                                    + layout.mAmplitude * value,
                                                z};
        }
    }
    // A second pass, because a normal needs the vertices of the next wave and the next point.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < points; ++j)
        {
            const Vec3 v = mesh.mVertices[mesh.Index(i, j)];
            // The neighbours in turn: previous wave, next point, next wave, previous point.
            const Vec3 around[4] = {
                i > 0 ? mesh.mVertices[mesh.Index(i - 1, j)] - v : Vec3 {0.0f, 0.0f, -mesh.mStepY},
                j + 1 < points ? mesh.mVertices[mesh.Index(i, j + 1)] - v : Vec3 {1.0f, 0.0f, 0.0f},
                i + 1 < n ? mesh.mVertices[mesh.Index(i + 1, j)] - v : Vec3 {0.0f, 0.0f, 1.0f},
                j > 0 ? mesh.mVertices[mesh.Index(i, j - 1)] - v : Vec3 {-1.0f, 0.0f, 0.0f},
            };
            Vec3 sum;
            for (int k = 0; k < 4; ++k)
            {
                // The neighbours go round the point in a circle, so each consecutive pair spans
                // one of the four faces that meet there.
                Vec3 normal = around[k] ^ around[(k + 1) % 4];
                const float length = normal.length();
                // Parallel or zero edges span no face and would divide by 0, so they are left out
                // of the average.
                if (!(length > 0.0f))
                    continue;
                normal = normal / length;
                // Gives all face normals the same side before they are summed; opposite ones would
                // otherwise cancel out.
                if (!(normal.y < 0.0f))
                    normal = -normal;
                sum += normal;
            }
            const float length = sum.length();
            mesh.mNormals[mesh.Index(i, j)] = length > 0.0f ? sum / length : Vec3 {0.0f, 1.0f, 0.0f};
        }
    return mesh;
}

// Step between the waves that get a ribbon, so that crowded ribbons do not merge into one block.
// Waves more than 3 pixels apart are all drawn; at 1 pixel the step is 5, at half a pixel 9.
int RibbonThinning(const WaveMesh& mesh) noexcept
{
    if (mesh.mWaveCount < 2 || mesh.mStepY > 3.0f)
        return 1;
    // Waves that all coincide need only the first and the last ribbon.
    if (!(mesh.mStepY > 0.0f))
        return mesh.mWaveCount;
    return std::max(1, static_cast<int>(4.0f / mesh.mStepY + 1.5f));
}

std::vector<int> RibbonWaves(int waves, int step)
{
    std::vector<int> chosen;
    step = std::max(step, 1);
    for (int i = 0; i < waves; i += step)
        chosen.push_back(i);
    // The last wave is added when the step misses it, so the stack keeps its far edge: 10 waves
    // with a step of 4 give 0, 4, 8 and 9.
    if (waves > 0 && chosen.back() != waves - 1)
        chosen.push_back(waves - 1);
    return chosen;
}

std::vector<StripVertex> BuildRibbonStrip(const Vec3* points, const Vec3* normals, int count, float halfWidth, float z)
{
    std::vector<StripVertex> strip;
    strip.reserve(2 * static_cast<std::size_t>(std::max(count, 0)));
    for (int j = 0; j < count; ++j)
    {
        const Vec3 p = points[j];
        const Vec3 n = normals[j];
        float dx = n.x;
        float dy = n.y;
        // Only the part of the normal in the screen plane sets the direction, scaled to length 1
        // so the ribbon keeps its width. If that part is 0, both edges fall on the point itself.
        if (const float length = std::hypot(dx, dy); length > 0.0f)
        {
            dx /= length;
            dy /= length;
        }
        // A z of 0 or more flattens the whole ribbon to that depth; a negative one keeps each
        // point's own.
        const float depth = z >= 0.0f ? z : p.z;
        strip.push_back({{p.x + dx * halfWidth, p.y + dy * halfWidth, depth}, n});
        strip.push_back({{p.x - dx * halfWidth, p.y - dy * halfWidth, depth}, n});
    }
    return strip;
}

std::vector<StripVertex> BuildSurfaceStrip(const WaveMesh& mesh, int wave, float offset)
{
    std::vector<StripVertex> strip;
    // A surface joins a wave to the next one, so the last wave has none and yields an empty strip.
    if (wave < 0 || wave + 1 >= mesh.mWaveCount)
        return strip;
    strip.reserve(2 * static_cast<std::size_t>(mesh.mPointCount));
    const Vec3 down {0.0f, offset, 0.0f};
    for (int j = 0; j < mesh.mPointCount; ++j)
        for (const int w : {wave, wave + 1})
            strip.push_back({mesh.mVertices[mesh.Index(w, j)] - down, mesh.mNormals[mesh.Index(w, j)]});
    return strip;
}

float SurfaceOffset(int pair, float alpha) noexcept
{
    // The lowering shrinks by a factor of 4 per pair: at an alpha of 0.03 it is about 1.91 pixels
    // for the first pair and 0.48 for the second.
    return 255.0f * alpha / 4.0f / std::pow(4.0f, static_cast<float>(std::max(pair, 0)));
}

void PositionRow(const WaveMesh& mesh, const WavePosition& position, std::vector<Vec3>& points,
                 std::vector<Vec3>& normals)
{
    // Cleared before the early return, so an empty mesh leaves no old row behind and the caller
    // can test for an empty one.
    points.clear();
    normals.clear();
    const int n = mesh.mWaveCount;
    if (n <= 0 || mesh.mPointCount <= 0)
        return;
    const WaveBlend shown = BlendAt(position, n);
    const int first = shown.mFirst;
    const float blend = shown.mBlend;
    points.resize(static_cast<std::size_t>(mesh.mPointCount));
    normals.resize(points.size());
    for (int j = 0; j < mesh.mPointCount; ++j)
    {
        const auto k = static_cast<std::size_t>(j);
        points[k] = mesh.mVertices[mesh.Index(first, j)];
        normals[k] = mesh.mNormals[mesh.Index(first, j)];
        if (blend != 0.0f)
        {
            // Moves from the first wave towards the next by the blend, with x and z moving along
            // with the height, so the row slides through the stack. Blended normals are no longer
            // of length 1; BuildRibbonStrip rescales the part it uses for the width.
            points[k] += (mesh.mVertices[mesh.Index(first + 1, j)] - points[k]) * blend;
            normals[k] += (mesh.mNormals[mesh.Index(first + 1, j)] - normals[k]) * blend;
        }
    }
}

} // namespace Corvell::JuceCorvellLib::TinctoShared::WaveTable
