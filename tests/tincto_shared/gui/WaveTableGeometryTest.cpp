/*
 * Checks the wave table calculations without building a viewer: loading and resampling tables,
 * tuning ratios, the modulation oscillator, phase paths, folding, the flat outline and the 3D
 * mesh. The tests follow the order in which data flows, so the output of one group is the kind of
 * input the next one takes: resampled waves, modulation values and phases meet in
 * ComputeWavePoints, and a table becomes a mesh, then strips. Most tests walk a table of rows
 * whose settings are positional aggregates, so a new or reordered field in those structs shifts
 * the meaning of the numbers here. Expected values are worked out by hand or from a second, simple
 * calculation.
 */
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "tests/support/TestEnvironment.h"
#include "tincto_shared/gui/WaveTableCurves.h"
#include "tincto_shared/gui/WaveTableGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace
{

using namespace Corvell::JuceCorvellLib::TinctoShared;
using namespace Corvell::JuceCorvellLib::TinctoShared::WaveTable;
using Corvell::MappingTools::PotardMappingHolder;
namespace Mapping = Corvell::MappingTools;

constexpr float kPi = 3.14159265f;

// Builds a table of constant waves, one per level, laid end to end: {0.2, 0.8, 0.5} gives three
// waves and 3 * kWaveSize samples. With no shape inside a wave, a result depends on which waves
// were read and not on the column.
Table FlatTable(std::initializer_list<float> levels)
{
    Table table;
    for (const float level : levels)
        table.mSamples.insert(table.mSamples.end(), kWaveSize, level);
    // The count has to agree with the samples inserted above, since it is stored separately and
    // not derived from them.
    table.mWaveCount = static_cast<int>(levels.size());
    return table;
}

// --- tables ---

TEST(WaveTableTablesTest, TheBuiltInTableHoldsSineTriangleSawAndSquare)
{
    const Table& table = BuiltInTable();
    ASSERT_EQ(table.mWaveCount, 4);
    ASSERT_EQ(table.mSamples.size(), 4u * kWaveSize);
    // The indices sit at the telling places of a 2048 sample cycle: 512 and 1536 are the sine's
    // peaks, 1024 is the triangle's top and the falling saw's zero, and 1023 against 1024 pins the
    // exact sample where the square flips.
    const struct
    {
        int wave;
        int index;
        float expected;
    } rows[] = {{0, 512, 1.0f}, {0, 1536, -1.0f}, {1, 0, -1.0f}, {1, 1024, 1.0f}, {2, 0, 1.0f},
                {2, 1024, 0.0f}, {3, 0, 1.0f},  {3, 1023, 1.0f}, {3, 1024, -1.0f}};
    for (const auto& row : rows)
        EXPECT_NEAR(table.Wave(row.wave)[row.index], row.expected, 1e-3f) << row.wave << " @" << row.index;
}

TEST(WaveTableTablesTest, PhaseTargetCurvesPassThroughTheirKnotsAndUnwrapWithoutJumps)
{
    const auto& curves = PhaseTargetCurves();
    for (int c = 0; c < kPhaseTargetCount; ++c)
    {
        SCOPED_TRACE(c);
        // The knots may run past 1 because they describe an unwrapped path, while PhaseTargetValue
        // returns a phase within one cycle. The fmod brings a knot such as 1.25 down to 0.25
        // before the two are compared.
        for (int k = 0; k < 8; ++k)
            EXPECT_NEAR(PhaseTargetValue(c, k * kPhaseTargetKnotSpacing),
                        std::fmod(kPhaseTargetKnots[static_cast<std::size_t>(c)][static_cast<std::size_t>(k)], 1.0f),
                        1e-4f)
                << "knot " << k;
        for (int i = 0; i < kWaveSize; ++i)
        {
            const float stored = PhaseTargetValue(c, i);
            ASSERT_GE(stored, 0.0f);
            ASSERT_LT(stored, 1.0f);
        }
        // The stored curve is unwrapped and has kWaveSize + 1 entries, hence the inclusive bound.
        // A step above half a cycle would mean a lost wrap: going from 0.98 to 0.02 is a jump of
        // 0.96, but from 0.98 to 1.02 it is 0.04. Interpolating across the first would sweep back
        // through nearly the whole cycle.
        const PhaseCurve& curve = curves[static_cast<std::size_t>(c)];
        for (int i = 1; i <= kWaveSize; ++i)
            ASSERT_LE(std::abs(curve[static_cast<std::size_t>(i)] - curve[static_cast<std::size_t>(i - 1)]), 0.5f)
                << "at " << i;
        // The closing entry is the first phase again, one cycle on at most.
        const float closing = curve[kWaveSize] - curve[0];
        // Taking away the nearest whole number leaves the fractional part, so a closing distance
        // of 0 or 1 passes and 0.5 fails.
        EXPECT_NEAR(closing - std::round(closing), 0.0f, 1e-5f);
    }
}

TEST(WaveTableTablesTest, FoldCurvesAreClosedCyclesAndTheCustomOneIsAntisymmetric)
{
    const auto& curves = FoldCurves();
    EXPECT_NEAR(curves[0][512], 1.0f, 1e-5f);
    EXPECT_NEAR(curves[1][512], 1.0f, 1e-5f);
    EXPECT_NEAR(curves[1][1536], -1.0f, 1e-5f);
    // Each knot is checked together with its mirror image counted back from the end, which must
    // have the opposite sign. For k = 0 the pair is the first and the closing entry; as the last
    // loop requires these to be equal, the first knot has to be 0 within the tolerance.
    for (std::size_t k = 0; k < kCustomFoldKnots.size(); ++k)
    {
        EXPECT_NEAR(curves[2][k * kFoldKnotSpacing], kCustomFoldKnots[k], 1e-6f) << k;
        EXPECT_NEAR(curves[2][kWaveSize - k * kFoldKnotSpacing], -kCustomFoldKnots[k], 1e-6f) << k;
    }
    // The extra closing entry lets a reader interpolate from the last sample to the next index
    // without wrapping it. Equality is exact because any difference would show as a step at the
    // cycle's seam.
    for (const FoldCurve& curve : curves)
        EXPECT_EQ(curve[kWaveSize], curve[0]);
}

// Gives each loading test a temporary folder for its audio files, created before the test body and
// removed after it, also when an assertion ends the body early.
class WaveTableLoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("wtviewer");
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override { KeystrandTest::RemoveTestPath(mFolder); }

    std::filesystem::path mFolder;
};

TEST_F(WaveTableLoadTest, ReadsWholeWavesAndFallsBackToTheBuiltInTable)
{
    // The wave count is the frame count divided by 2048, rounded down: 3 * 2048 + 5 frames give
    // three waves and the five left over are dropped, while 2047 frames give none and count as a
    // failure. A failed load still delivers a usable table, the built-in one with four waves.
    const struct
    {
        const char* name;
        int channels;
        std::int64_t frames; // < 0: no file
        int waves;
        bool failed;
    } rows[] = {
        {"", 1, -1, 4, false},              // an empty path is the built-in table, quietly
        {"missing.wav", 1, -1, 4, true},    // nothing there
        {"short.wav", 1, 2047, 4, true},    // not one whole wave
        {"three.wav", 1, 3 * 2048 + 5, 3, false},
        {"stereo.wav", 2, 2 * 2048, 2, false},
        {"long.wav", 1, 300 * 2048, 256, false}, // cut to the most waves kept
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // An empty name must stay an empty path. Joined to the folder it would name the folder
        // itself and test a different case.
        const std::string path = std::string(row.name).empty() ? std::string() : (mFolder / row.name).string();
        if (row.frames >= 0)
        {
            ASSERT_TRUE(KeystrandTest::WriteAudioFixture(path, KeystrandTest::kWavFloat, row.channels, row.frames));
        }
        const LoadedTable loaded = LoadTable(path);
        EXPECT_EQ(loaded.mTable.mWaveCount, row.waves);
        EXPECT_EQ(loaded.mTable.mSamples.size(), static_cast<std::size_t>(row.waves) * kWaveSize);
        EXPECT_EQ(loaded.mFailed, row.failed);
        // The rows that get here have at least two waves, so Wave(1) exists. Its sample 7 is frame
        // 2048 + 7 of the file; in the stereo row a reader that ran through interleaved samples
        // without separating the channels would land on another frame.
        if (row.frames >= 0 && !row.failed)
        {
            EXPECT_FLOAT_EQ(loaded.mTable.Wave(1)[7], KeystrandTest::FixtureSample(2048 + 7, 0)) << "the first channel";
        }
    }
}

// Column c of 64 stands for sample c * 2048 / 64, so column 16 is sample 512, the sine's peak, and
// column 32 is sample 1024, where the saw crosses zero. With no columns the result has no waves at
// all, rather than four empty ones.
TEST(WaveTableResampleTest, EachWaveTakesOneValuePerColumn)
{
    const ResampledWaves waves = ResampleWaves(BuiltInTable(), 64);
    ASSERT_EQ(waves.size(), 4u);
    for (const auto& wave : waves)
        ASSERT_EQ(wave.size(), 64u);
    EXPECT_NEAR(waves[0][16], 1.0f, 1e-3f) << "a quarter of the sine";
    EXPECT_NEAR(waves[2][32], 0.0f, 1e-3f) << "half the falling saw";
    EXPECT_TRUE(ResampleWaves(BuiltInTable(), 0).empty());
}

// --- tuning and the modulation oscillator ---

TEST(WaveTableTuningTest, RatiosFollowTheTuningMode)
{
    // Coarse values of 36 for the modulation and 60 for the note mean no transposition, and 12
    // steps double the ratio: 48 gives 2^((48 - 36) / 12) = 2. In mode 0 this is multiplied by the
    // main ratio, so 2 * 2 = 4; in mode 1 it stays 2; in mode 2 the frequency is divided by
    // 261.6256 Hz.
    const struct
    {
        const char* name;
        Tuning tuning;
        bool main; // the main tuning changed, else the modulation's
        // The third ratio holds the modulation's own part apart from the note. From {1, 1, 1.5} a
        // note one octave higher gives 2 * 1.5 = 3 in mode 0, which could not be recovered from
        // the second value alone.
        Ratios before;
        float modulation;
        float mainRatio;
    } rows[] = {
        {"fixed middle C is ratio 1", {2, 36, 0.0f, 261.6256f, 60, 0.0f}, false, {}, 1.0f, 1.0f},
        {"fixed 523 Hz", {2, 36, 0.0f, 523.2512f, 60, 0.0f}, false, {}, 2.0f, 1.0f},
        {"relative to the note: an octave up", {0, 48, 0.0f, 0.0f, 60, 0.0f}, false, {2.0f, 1.0f, 1.0f}, 4.0f, 2.0f},
        {"relative only", {1, 48, 0.0f, 0.0f, 60, 0.0f}, false, {2.0f, 1.0f, 1.0f}, 2.0f, 2.0f},
        {"modulation fine", {1, 36, 12.0f, 0.0f, 60, 0.0f}, false, {}, 2.0f, 1.0f},
        {"note up, mode 0 follows", {0, 36, 0.0f, 0.0f, 72, 0.0f}, true, {1.0f, 1.0f, 1.5f}, 3.0f, 2.0f},
        {"note up, mode 1 stays", {1, 36, 0.0f, 0.0f, 72, 0.0f}, true, {1.0f, 1.5f, 1.5f}, 1.5f, 2.0f},
        {"note fine down an octave", {1, 36, 0.0f, 0.0f, 60, -12.0f}, true, {}, 1.0f, 0.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A row runs one of the two updates, and both results are checked so that the update also
        // has to carry over the ratio it does not own. The relative rows start with a main ratio
        // of 2 and must still have it afterwards.
        const Ratios after = row.main ? UpdateMainRatio(row.before, row.tuning) : UpdateModulationRatio(row.before, row.tuning);
        EXPECT_NEAR(after.mModulation, row.modulation, 1e-4f);
        EXPECT_NEAR(after.mMain, row.mainRatio, 1e-5f);
    }
}

TEST(WaveTableModulationTest, PeriodicShapesSpanOneCycleOfTheirRatio)
{
    // Eight columns cover one cycle of the main oscillator, so the modulation advances by
    // modulation / main / 8 of its cycle per column. For the falling saw at twice the frequency
    // that is a quarter of a cycle, or 0.5 in level, and it restarts at column 4.
    const int n = 8;
    juce::Random random(1);
    const struct
    {
        int shape;
        float main;
        float modulation;
        std::vector<float> expected;
    } rows[] = {
        {0, 1.0f, 1.0f, {0.0f, 0.7071f, 1.0f, 0.7071f, 0.0f, -0.7071f, -1.0f, -0.7071f}},
        {1, 1.0f, 1.0f, {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f, -0.5f}},
        {2, 1.0f, 1.0f, {1.0f, 0.75f, 0.5f, 0.25f, 0.0f, -0.25f, -0.5f, -0.75f}},
        {3, 1.0f, 1.0f, {-1.0f, -0.75f, -0.5f, -0.25f, 0.0f, 0.25f, 0.5f, 0.75f}},
        {4, 1.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f, -1.0f, -1.0f, -1.0f, -1.0f}},
        // Twice the modulation frequency: two cycles; half of it: half a cycle.
        {2, 1.0f, 2.0f, {1.0f, 0.5f, 0.0f, -0.5f, 1.0f, 0.5f, 0.0f, -0.5f}},
        {3, 2.0f, 1.0f, {-1.0f, -0.875f, -0.75f, -0.625f, -0.5f, -0.375f, -0.25f, -0.125f}},
        // A fixed frequency of 0 Hz stands still instead of stepping by infinity.
        {3, 1.0f, 0.0f, {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.shape);
        const std::vector<float> values = ComputeModulation({row.shape, row.main, row.modulation}, n, random);
        ASSERT_EQ(values.size(), row.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_NEAR(values[i], row.expected[i], 1e-3f) << i;
    }
}

// Recomputes the noise with a twin generator of the same seed. Both must draw once per value and
// in the same order, as one extra draw would put every later value out of step. Smoothing moves
// the previous value part of the way to the new noise: a factor of 1 passes the noise unchanged,
// as for shapes 5 and 6, and a lower frequency gives a smaller factor and a smoother curve.
TEST(WaveTableModulationTest, NoiseIsSmoothedByItsShapeAndDrawsOnlyFromTheGivenGenerator)
{
    const struct
    {
        int shape;
        float smoothing;
    } rows[] = {{5, 1.0f}, {6, 1.0f}, {7, 1.0f - std::exp(-1000.0f * kRatioPerHz)},
                {8, 1.0f - std::exp(-200.0f * kRatioPerHz)}, {9, 1.0f - std::exp(-70.0f * kRatioPerHz)}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.shape);
        // This copies the state of the shared generator. If the calculation drew from the shared
        // one, its next number would no longer match the copy's. The copy is taken afresh for each
        // row because the comparison itself advances both.
        juce::Random untouched = juce::Random::getSystemRandom();
        juce::Random random(7);
        juce::Random same(7);
        const std::vector<float> values = ComputeModulation({row.shape, 1.0f, 1.0f}, 16, random);
        float previous = 0.0f;
        for (const float value : values)
        {
            const float noise = 2.0f * same.nextFloat() - 1.0f;
            previous += (noise - previous) * row.smoothing;
            EXPECT_NEAR(value, previous, 1e-5f);
            EXPECT_LE(std::abs(value), 1.0f);
        }
        EXPECT_EQ(juce::Random::getSystemRandom().nextInt(), untouched.nextInt()) << "the shared generator is not used";
    }
}

// --- phases ---

TEST(WaveTablePhaseTest, ThePhasePathFollowsFmPhaseModulationAndDistortion)
{
    // Phases are counted in columns, and here a column equals a table sample. Half a cycle of
    // phase modulation at column 10 therefore gives 10 + 1024 = 1034. Distortion moves the phase
    // towards the target curve: from 400 towards 512, an amount of 0.5 gives 456. A target of -1
    // means none.
    const int n = 2048;
    const PotardMappingHolder harmonic = MakeHarmonicMapping();
    const struct
    {
        const char* name;
        float modulation;
        PhaseModulation settings;
        int column;
        float expected;
    } rows[] = {
        {"no modulation reads straight", 1.0f, {}, 300, 300.0f},
        {"linear FM", 1.0f, {1.0f, 0, 0.0f, 0.0f, 0.0f, -1}, 1, 1.0f + kLinearFmScale},
        {"linear FM against a negative modulation wraps", -1.0f, {1.0f, 0, 0.0f, 0.0f, 0.0f, -1}, 1,
         static_cast<float>(n) + 1.0f - kLinearFmScale},
        {"harmonic FM at the top ratio", 1.0f, {1.0f, 1, 0.0f, 0.0f, 0.0f, -1}, 3, 3.0f * 64.0f},
        {"harmonic FM without amount steps by 1", 1.0f, {0.0f, 1, 0.0f, 0.0f, 0.0f, -1}, 5, 5.0f},
        {"phase modulation shifts by half a cycle", 1.0f, {0.0f, 0, 0.5f, 0.0f, 0.0f, -1}, 10, 1034.0f},
        {"target off: distortion has no effect", 1.0f, {0.0f, 0, 0.0f, 1.0f, 1.0f, -1}, 400, 400.0f},
        {"full distortion onto the staircase", 0.0f, {0.0f, 0, 0.0f, 1.0f, 0.0f, 1}, 400, 512.0f},
        {"half distortion", 0.0f, {0.0f, 0, 0.0f, 0.5f, 0.0f, 1}, 400, 456.0f},
        {"distortion by modulation depth alone", 1.0f, {0.0f, 0, 0.0f, 0.0f, 1.0f, 1}, 400, 512.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The modulation is the same in every column, so an accumulated phase is simply the column
        // times the step: three harmonic steps of 64 reach 192.
        const std::vector<float> phases
            = ComputePhases(std::vector<float>(static_cast<std::size_t>(n), row.modulation), row.settings, harmonic);
        ASSERT_EQ(phases.size(), static_cast<std::size_t>(n));
        EXPECT_NEAR(phases[static_cast<std::size_t>(row.column)], row.expected, 0.05f);
        // The range is half open for all settings, including those that push the phase below 0 or
        // past the end, because the phases are later used to look up columns.
        for (const float phase : phases)
        {
            ASSERT_GE(phase, 0.0f);
            ASSERT_LT(phase, static_cast<float>(n));
        }
    }
}

// --- fold and the displayed wave ---

PotardMappingHolder Linear(float lo, float hi, bool reversed = false)
{
    // The first bound is the gain at amount 0 and the second the gain at amount 1; reversing swaps
    // them, so a full amount on a reversed 0 to 1 mapping gives no gain.
    PotardMappingHolder mapping(lo, hi, Mapping::kMappingLinear, 1.0f);
    mapping.SetReversed(reversed);
    return mapping;
}

TEST(WaveTableFoldTest, TheGainFromTheFoldMappingBlendsOrFoldsThroughTheCurve)
{
    // A gain below 1 blends the value with the curve and a larger one multiplies the position read
    // from it. The curve spans values from 0 to 2, so 0.5 reads entry 512, the sine's peak of 1: a
    // gain of 0.5 gives 0.5 + (1 - 0.5) * 0.5 = 0.75. With a gain of 4, 0.125 is read at 0.5 and
    // also gives 1. Modulation times its depth is added to the amount before clamping and mapping.
    const struct
    {
        const char* name;
        float value;
        float modulation;
        Fold fold;
        float expected;
    } rows[] = {
        {"no gain leaves the value", 0.5f, 0.0f, {0.0f, 0.0f, 0, Linear(0.0f, 1.0f)}, 0.5f},
        {"half gain blends towards the sine", 0.5f, 0.0f, {0.5f, 0.0f, 0, Linear(0.0f, 1.0f)}, 0.75f},
        {"modulation adds to the amount", 0.5f, 1.0f, {0.25f, 0.25f, 0, Linear(0.0f, 1.0f)}, 0.75f},
        {"the amount is clamped", 0.5f, 1.0f, {0.9f, 0.9f, 0, Linear(0.0f, 0.5f)}, 0.75f},
        {"a reversed mapping turns the amount round", 0.5f, 0.0f, {1.0f, 0.0f, 0, Linear(0.0f, 1.0f, true)}, 0.5f},
        {"unit gain folds through the curve", 0.5f, 0.0f, {0.0f, 0.0f, 0, Linear(1.0f, 4.0f)}, 1.0f},
        {"more gain reads further round", 0.125f, 0.0f, {1.0f, 0.0f, 0, Linear(1.0f, 4.0f)}, 1.0f},
        {"the triangle curve", 0.25f, 0.0f, {0.0f, 0.0f, 1, Linear(1.0f, 4.0f)}, 0.5f},
        // The last entry blends towards the cycle's start, not past the table.
        {"the cycle's end", 2.0f - 1.0f / 2048.0f, 0.0f, {1.0f, 0.0f, 0, Linear(0.0f, 1.0f)},
         0.5f * std::sin(2.0f * kPi * 2047.0f / 2048.0f)},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(ApplyWaveFold(row.value, row.modulation, row.fold), row.expected, 1e-4f);
    }
}

TEST(WaveTableWaveTest, ThePositionPicksOrBlendsWaves)
{
    // The indices fit a range cut into equal parts, not rounding to the closest wave. Four waves
    // cover positions 0 to 3 in parts of 0.75, so 0.75 already belongs to wave 1, and 3.0 is held
    // at the last wave. With one wave the index is 0 wherever the position is.
    const struct
    {
        float position;
        int waves;
        int expected;
    } indices[] = {{0.0f, 1, 0}, {0.7f, 1, 0}, {0.0f, 4, 0}, {0.75f, 4, 1}, {2.9f, 4, 3}, {3.0f, 4, 3}};
    for (const auto& row : indices)
        EXPECT_EQ(WaveIndex(row.position, row.waves), row.expected) << row.position << " of " << row.waves;

    // Flat waves give one expected height for the whole row: halfway between 0.2 and 0.8 must read
    // 0.5. Without morph, 1.4 picks the third wave with level 0.5, although the second is closer
    // in number.
    const ResampledWaves waves = ResampleWaves(FlatTable({0.2f, 0.8f, 0.5f}), 16);
    const WaveArea area = WaveArea::ForHeight(100.0f);
    const struct
    {
        const char* name;
        WavePosition position;
        float level;
    } rows[] = {
        {"exactly on a wave with morph: no blend", {1.0f, true}, 0.8f},
        {"between waves with morph", {0.5f, true}, 0.5f},
        {"the last wave with morph", {2.0f, true}, 0.5f},
        {"without morph the nearest rule", {0.5f, false}, 0.2f},
        {"without morph past the middle", {1.4f, false}, 0.5f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Empty phase and modulation vectors stand for an unmodulated wave, whose columns are read
        // in order.
        const auto points = ComputeWavePoints(waves, {}, {}, row.position, Fold {}, area);
        ASSERT_EQ(points.size(), 16u);
        for (const auto& point : points)
            EXPECT_NEAR(point.y, area.mHeight / 2.0f * row.level + area.Centre(), 1e-3f);
        EXPECT_EQ(points[5].x, 5.0f);
    }
}

TEST(WaveTableWaveTest, FoldIsSkippedWithoutAmountsAndPhasesReadBetweenColumns)
{
    // The ramp gives each of the eight columns a different value, about j / 8, so a phase between
    // columns shows in the result. Phase 0.5 reads halfway between 0 and 0.125. Phase 7.5 has no
    // column 8 to blend with and must use column 0: (0.875 + 0) / 2 = 0.4375, or 1.4375 after the
    // offset.
    Table ramp;
    ramp.mWaveCount = 1;
    for (int j = 0; j < kWaveSize; ++j)
        ramp.mSamples.push_back(static_cast<float>(j) / kWaveSize);
    const ResampledWaves waves = ResampleWaves(ramp, 8);
    const WaveArea area {0.0f, 2.0f}; // y = v + 1
    // A mapping that gives a gain even at amount 0: only the amounts switch folding on.
    const Fold idle {0.0f, 0.0f, 0, Linear(0.5f, 1.0f)};
    const std::vector<float> phases {0.5f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.5f};
    const auto points = ComputeWavePoints(waves, phases, std::vector<float>(8, 1.0f), {}, idle, area);
    ASSERT_EQ(points.size(), 8u);
    EXPECT_NEAR(points[0].y, waves[0][0] / 2.0f + waves[0][1] / 2.0f + 1.0f, 1e-4f);
    EXPECT_NEAR(points[2].y, waves[0][2] + 1.0f, 1e-4f);
    EXPECT_NEAR(points[7].y, (waves[0][7] + waves[0][0]) / 2.0f + 1.0f, 1e-4f) << "the last column wraps to the first";
}

TEST(WaveTableWaveTest, TheOutlineClosesOnTheCentreLine)
{
    // The fill is a flat list of x and y pairs. Three points take six numbers, and the other six
    // close the shape: along the centre line from the right edge to the left, then up to the first
    // point. With no points nothing is added, so an empty wave leaves no stray line on the centre.
    const WaveArea area = WaveArea::ForHeight(100.0f);
    const WaveOutline outline = BuildWaveOutline({{0.0f, 60.0f}, {1.0f, 70.0f}, {2.0f, 50.0f}}, 3.0f, area, 3.0f);
    ASSERT_EQ(outline.mFill.size(), 12u);
    const std::vector<float> tail(outline.mFill.end() - 6, outline.mFill.end());
    EXPECT_EQ(tail, (std::vector<float> {3.0f, area.Centre(), 0.0f, area.Centre(), 0.0f, 60.0f}));
    EXPECT_FALSE(outline.mStroke.empty());
    EXPECT_TRUE(BuildWaveOutline({}, 3.0f, area, 3.0f).mFill.empty());
    EXPECT_NEAR(area.mBottom, 8.0f, 1e-5f);
    EXPECT_NEAR(area.mHeight, 72.0f, 1e-5f);
}

// --- the 3D stack ---

TEST(WaveTableMeshTest, WavesStackBackToFrontWithTheirSteps)
{
    // At width 64 the margin is 3 on both sides, leaving 58. Three steps of 6 shift the last wave
    // by 18, and the remaining 40 units become 40 points one unit apart. Point j of wave w thus
    // lies at x = 3 + 6w + j: wave 0, point 10 is at 13 and wave 3, point 5 at 26.
    const StackLayout layout = StackLayout::ForSize(64, 64);
    EXPECT_EQ(layout.mMarginX, 3.0f);
    EXPECT_EQ(layout.mPlotWidth, 58.0f);
    const WaveMesh mesh = BuildWaveMesh(BuiltInTable(), layout);
    ASSERT_EQ(mesh.mWaveCount, 4);
    ASSERT_EQ(mesh.mPointCount, 40);
    EXPECT_NEAR(mesh.mStepX, 6.0f, 1e-5f);
    // The step is chosen so that the last wave's peak, three steps plus twice the amplitude above
    // the bottom, just reaches the stack height.
    EXPECT_NEAR(mesh.mStepY, (layout.mStackHeight - 2.0f * layout.mAmplitude) / 3.0f, 1e-5f);
    ASSERT_EQ(mesh.mVertices.size(), 160u);
    const Vec3 sinePeak = mesh.mVertices[mesh.Index(0, 10)];
    EXPECT_NEAR(sinePeak.x, 13.0f, 1e-5f);
    EXPECT_NEAR(sinePeak.y, layout.mBottom + 2.0f * layout.mAmplitude, 1e-3f);
    EXPECT_NEAR(sinePeak.z, 1.0f, 1e-5f);
    const Vec3 square = mesh.mVertices[mesh.Index(3, 5)];
    EXPECT_NEAR(square.x, 18.0f + 3.0f + 5.0f, 1e-5f);
    EXPECT_NEAR(square.y, 3.0f * mesh.mStepY + layout.mBottom + 2.0f * layout.mAmplitude, 1e-3f);
    EXPECT_NEAR(square.z, 3.0f * 255.0f / 4.0f + 1.0f, 1e-4f);

    // One wave has no neighbour, so the steps must be 0 and not the result of dividing by waves -
    // 1. Its flat line also fixes the normals' direction: straight along negative y.
    const WaveMesh single = BuildWaveMesh(FlatTable({0.0f}), layout);
    EXPECT_EQ(single.mStepX, 0.0f);
    EXPECT_EQ(single.mStepY, 0.0f);
    for (const Vec3& normal : single.mNormals)
    {
        EXPECT_NEAR(normal.x, 0.0f, 1e-6f);
        EXPECT_NEAR(normal.y, -1.0f, 1e-6f);
        EXPECT_NEAR(normal.z, 0.0f, 1e-6f);
    }
    EXPECT_TRUE(BuildWaveMesh(BuiltInTable(), StackLayout::ForSize(1, 64)).mVertices.empty());
}

TEST(WaveTableMeshTest, NormalsAreUnitLengthAndLeanAgainstTheSlope)
{
    Table ramp;
    ramp.mWaveCount = 1;
    for (int j = 0; j < kWaveSize; ++j)
        ramp.mSamples.push_back(static_cast<float>(j) / kWaveSize);
    const WaveMesh rising = BuildWaveMesh(ramp, StackLayout::ForSize(200, 100));
    ASSERT_GT(rising.mPointCount, 10);
    // A point in the middle has neighbours on both sides. As points are one unit apart in x, the
    // height difference is the slope itself, and the unit normal is (slope, -1) divided by the
    // length of that vector.
    const int j = rising.mPointCount / 2;
    const float slope = rising.mVertices[rising.Index(0, j + 1)].y - rising.mVertices[rising.Index(0, j)].y;
    ASSERT_GT(slope, 0.0f);
    const Vec3 normal = rising.mNormals[rising.Index(0, j)];
    const float length = std::hypot(slope, 1.0f);
    EXPECT_NEAR(normal.x, slope / length, 1e-3f);
    EXPECT_NEAR(normal.y, -1.0f / length, 1e-3f);
    EXPECT_NEAR(normal.z, 0.0f, 1e-4f);

    const WaveMesh stack = BuildWaveMesh(BuiltInTable(), StackLayout::ForSize(120, 90));
    for (const Vec3& n : stack.mNormals)
    {
        ASSERT_NEAR(n.length(), 1.0f, 1e-4f);
        ASSERT_LE(n.y, 0.0f);
    }
}

TEST(WaveTableMeshTest, CloseWavesAreThinnedToEveryKthRibbonPlusTheLast)
{
    // The last value is the gap between neighbouring waves turned into a step of 4 / gap + 1.5,
    // cut to a whole number. For 256 waves at height 100 the gap is 57 / 255 = 0.22, giving 19.4
    // and so 19; for 20 waves at height 40 it is 1.2, giving 4.8 and so 4.
    const struct
    {
        int waves;
        int height;
        int step;
    } rows[] = {{4, 64, 1}, {1, 64, 1}, {256, 100, static_cast<int>(4.0f / ((100.0f * 0.77f - 20.0f) / 255.0f) + 1.5f)},
                {20, 40, static_cast<int>(4.0f / ((40.0f * 0.77f - 8.0f) / 19.0f) + 1.5f)}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.waves);
        Table table;
        table.mWaveCount = row.waves;
        table.mSamples.assign(static_cast<std::size_t>(row.waves) * kWaveSize, 0.0f);
        EXPECT_EQ(RibbonThinning(BuildWaveMesh(table, StackLayout::ForSize(100, row.height))), row.step);
    }
    // Steps of 4 through ten waves end at 8, so the last index 9 is added. Nine waves already end
    // on 8, which must not appear twice.
    EXPECT_EQ(RibbonWaves(10, 4), (std::vector<int> {0, 4, 8, 9}));
    EXPECT_EQ(RibbonWaves(9, 4), (std::vector<int> {0, 4, 8}));
    EXPECT_EQ(RibbonWaves(1, 5), (std::vector<int> {0}));
    EXPECT_TRUE(RibbonWaves(0, 1).empty());
}

TEST(WaveTableMeshTest, RibbonsSurfacesAndThePositionRow)
{
    const WaveMesh mesh = BuildWaveMesh(FlatTable({0.0f, 0.5f, 1.0f}), StackLayout::ForSize(100, 100));
    // A strip holds two vertices per point, so entries 6 and 7 belong to point 3. They lie 2 units
    // either side of the line along its normal, which makes them 4 apart.
    const auto strip = BuildRibbonStrip(&mesh.mVertices[mesh.Index(1, 0)], &mesh.mNormals[mesh.Index(1, 0)],
                                        mesh.mPointCount, 2.0f);
    ASSERT_EQ(strip.size(), 2u * static_cast<std::size_t>(mesh.mPointCount));
    const Vec3 centre = mesh.mVertices[mesh.Index(1, 3)];
    EXPECT_NEAR(std::abs(strip[6].mPosition.y - strip[7].mPosition.y), 4.0f, 1e-3f) << "flat waves: the ribbon stands upright";
    EXPECT_NEAR((strip[6].mPosition.y + strip[7].mPosition.y) / 2.0f, centre.y, 1e-4f);
    EXPECT_EQ(strip[6].mPosition.z, centre.z);
    // Wave 0 has a depth of 1 in the mesh, so a depth of 0 here can only come from the last
    // argument.
    EXPECT_EQ(BuildRibbonStrip(&mesh.mVertices[0], &mesh.mNormals[0], mesh.mPointCount, 2.0f, 0.0f)[0].mPosition.z, 0.0f);

    // Surface vertices alternate between a wave and the one behind it at the same column, both
    // lowered by the offset. The offset shrinks by a factor of 4 per level: the divisor is 4 at
    // level 0 and 64 at level 2.
    const auto surface = BuildSurfaceStrip(mesh, 0, 1.5f);
    ASSERT_EQ(surface.size(), 2u * static_cast<std::size_t>(mesh.mPointCount));
    EXPECT_NEAR(surface[0].mPosition.y, mesh.mVertices[mesh.Index(0, 0)].y - 1.5f, 1e-4f);
    EXPECT_NEAR(surface[1].mPosition.y, mesh.mVertices[mesh.Index(1, 0)].y - 1.5f, 1e-4f);
    EXPECT_TRUE(BuildSurfaceStrip(mesh, 2, 0.0f).empty()) << "the last wave has no pair";
    EXPECT_NEAR(SurfaceOffset(0, 0.03f), 255.0f * 0.03f / 4.0f, 1e-5f);
    EXPECT_NEAR(SurfaceOffset(2, 0.03f), 255.0f * 0.03f / 64.0f, 1e-5f);

    std::vector<Vec3> row;
    std::vector<Vec3> normals;
    const auto y = [&](int wave) { return mesh.mVertices[mesh.Index(wave, 4)].y; };
    PositionRow(mesh, {0.5f, true}, row, normals);
    ASSERT_EQ(row.size(), static_cast<std::size_t>(mesh.mPointCount));
    EXPECT_NEAR(row[4].y, (y(0) + y(1)) / 2.0f, 1e-4f);
    PositionRow(mesh, {1.0f, true}, row, normals);
    EXPECT_NEAR(row[4].y, y(1), 1e-4f);
    PositionRow(mesh, {2.0f, true}, row, normals);
    EXPECT_NEAR(row[4].y, y(2), 1e-4f) << "the last wave has nothing to blend with";
    PositionRow(mesh, {1.4f, false}, row, normals);
    EXPECT_NEAR(row[4].y, y(2), 1e-4f);
    // The same vectors are reused on purpose. They still hold the previous row, so an empty mesh
    // has to clear them rather than return early and leave old points behind.
    PositionRow(WaveMesh {}, {0.0f, false}, row, normals);
    EXPECT_TRUE(row.empty());
}

} // namespace
