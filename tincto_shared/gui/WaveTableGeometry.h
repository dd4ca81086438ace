#pragma once

#include "basictools/math/mapping/PotardMappingHolder.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_opengl/juce_opengl.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** What the wavetable viewers draw, as pure functions of their inputs: the table and its
    resampling, the modulation oscillator, the phase path, folding, and the 3D mesh. None
    touches OpenGL, so every step is checked without a display. */
namespace WaveTable
{

inline constexpr int kWaveSize = 2048;
inline constexpr int kMaxWaves = 256;
inline constexpr int kPhaseTargetCount = 6;
inline constexpr int kFoldShapeCount = 3;
/** Frequency ratio per Hz: 1 at middle C (261.6256 Hz). */
inline constexpr float kRatioPerHz = 0.003822256f;
/** Linear FM: phase columns per unit of modulation at full amount. */
inline constexpr float kLinearFmScale = 15.289025f;

/** Waves of kWaveSize samples, one after another. */
struct Table
{
    std::vector<float> mSamples;
    int mWaveCount = 0;

    const float* Wave(int index) const noexcept { return mSamples.data() + static_cast<std::size_t>(index) * kWaveSize; }
};

/** Sine, triangle, falling saw and square, one cycle each at amplitude 1. */
const Table& BuiltInTable();

struct LoadedTable
{
    Table mTable;
    /** A non-empty path could not be read: the built-in table stands in. */
    bool mFailed = false;
};
/** The table of the file at `path` (its first channel, whole waves, at most kMaxWaves); the
    built-in table for an empty path or a file that cannot be read or holds no whole wave. */
LoadedTable LoadTable(const std::string& path);

/** Each wave resampled to `columns` values: value j at j * kWaveSize / columns. */
using ResampledWaves = std::vector<std::vector<float>>;
ResampledWaves ResampleWaves(const Table& table, int columns);

/** A phase-target curve unwrapped: no step between neighbours exceeds 0.5, and the last entry
    is the first one unwrapped against the entry before it. */
using PhaseCurve = std::array<float, kWaveSize + 1>;
/** The built-in phase-target curve `curve` as stored: phases in [0, 1). */
float PhaseTargetValue(int curve, int index) noexcept;
const std::array<PhaseCurve, kPhaseTargetCount>& PhaseTargetCurves();

/** A fold curve over one cycle, closed: the last entry repeats the first. */
using FoldCurve = std::array<float, kWaveSize + 1>;
/** Sine, triangle and the custom curve. */
const std::array<FoldCurve, kFoldShapeCount>& FoldCurves();

// --- tuning ---

struct Ratios
{
    float mMain = 1.0f;
    float mModulation = 1.0f;
    float mRelative = 1.0f;
};

struct Tuning
{
    /** 0 relative to the note, 1 relative, 2 fixed frequency. */
    int mMode = 1;
    int mModCoarseStep = 36;
    float mModFine = 0.0f;
    float mModFrequency = 0.0f;
    int mCoarseStep = 60;
    float mFine = 0.0f;
};

/** After a change of the main coarse or fine tuning. */
Ratios UpdateMainRatio(Ratios ratios, const Tuning& tuning) noexcept;
/** After a change of the tuning mode or of the modulation oscillator's tuning. */
Ratios UpdateModulationRatio(Ratios ratios, const Tuning& tuning) noexcept;

// --- the 2D wave ---

struct ModulationOscillator
{
    /** 0 sine, 1 triangle, 2 falling saw, 3 rising saw, 4 square, 5..9 noise. */
    int mShape = 0;
    float mMainRatio = 1.0f;
    float mModulationRatio = 1.0f;
};
/** `count` values of the modulation oscillator over one cycle of the main wave. The noise
    shapes draw from `random`, which belongs to the caller's thread. */
std::vector<float> ComputeModulation(const ModulationOscillator& oscillator, int count, juce::Random& random);

struct PhaseModulation
{
    float mFmAmount = 0.0f;
    /** 0 linear, 1 harmonic. */
    int mFmType = 0;
    float mPhaseMod = 0.0f;
    float mPhaseDist = 0.0f;
    float mPhaseDistMod = 0.0f;
    /** The phase-target curve, -1 for none. */
    int mTarget = -1;
};
/** Ratios 1/64 .. 64 with 1 at the centre, for harmonic FM. */
MappingTools::PotardMappingHolder MakeHarmonicMapping();
/** One read position per column, in [0, columns), for the modulation values `modulation`. */
std::vector<float> ComputePhases(const std::vector<float>& modulation, const PhaseModulation& settings,
                                 const MappingTools::PotardMappingHolder& harmonic);

struct Fold
{
    float mAmount = 0.0f;
    float mModulation = 0.0f;
    int mShape = 0;
    /** The fold parameter's mapping: it turns the amount into a gain (and reverses it when it
        is reversed). */
    MappingTools::PotardMappingHolder mMapping;

    bool IsActive() const noexcept { return mAmount > 0.0f || mModulation > 0.0f; }
};
/** `value` folded at modulation `modulation`. */
float ApplyWaveFold(float value, float modulation, const Fold& fold) noexcept;

struct WavePosition
{
    /** In waves: 0 .. waves - 1. */
    float mPosition = 0.0f;
    bool mMorph = false;
};
/** The wave shown without morphing. */
int WaveIndex(float position, int waves) noexcept;

/** The vertical layout of the 2D view. */
struct WaveArea
{
    float mBottom = 0.0f;
    float mHeight = 0.0f;

    static WaveArea ForHeight(float height) noexcept { return {0.08f * height, height - 0.2f * height - 0.08f * height}; }
    float Centre() const noexcept { return mBottom + mHeight / 2.0f; }
};

/** One point per column (x = column, y upwards): the wave read along `phases`, folded when the
    fold is active. Empty without waves or columns. */
std::vector<juce::Point<float>> ComputeWavePoints(const ResampledWaves& waves, const std::vector<float>& phases,
                                                  const std::vector<float>& modulation, const WavePosition& position,
                                                  const Fold& fold, const WaveArea& area);

struct WaveOutline
{
    std::vector<juce::Point<float>> mPoints;
    /** Triangle-strip vertices (x, y pairs). */
    std::vector<float> mStroke;
    /** The fill polygon as (x, y) pairs: the points, then down to the centre line and back. */
    std::vector<float> mFill;
};
WaveOutline BuildWaveOutline(std::vector<juce::Point<float>> points, float width, const WaveArea& area,
                             float thickness);

// --- the 3D stack ---

using Vec3 = juce::Vector3D<float>;

struct StackLayout
{
    float mMarginX = 0.0f;
    float mPlotWidth = 0.0f;
    float mAmplitude = 0.0f;
    float mTop = 0.0f;
    float mBottom = 0.0f;
    float mStackHeight = 0.0f;

    static StackLayout ForSize(int width, int height) noexcept;
};

struct WaveMesh
{
    int mWaveCount = 0;
    int mPointCount = 0;
    float mStepX = 0.0f;
    float mStepY = 0.0f;
    /** Wave-major: vertex (wave i, point j) at i * mPointCount + j. */
    std::vector<Vec3> mVertices;
    std::vector<Vec3> mNormals;

    std::size_t Index(int wave, int point) const noexcept
    {
        return static_cast<std::size_t>(wave) * static_cast<std::size_t>(mPointCount) + static_cast<std::size_t>(point);
    }
};
/** Every wave of `table` as a row of points stacked back to front, with a normal per point. */
WaveMesh BuildWaveMesh(const Table& table, const StackLayout& layout);

/** Draw every k-th ribbon when the waves lie closer than about 3 pixels. */
int RibbonThinning(const WaveMesh& mesh) noexcept;
/** The waves given a ribbon: 0, k, 2k, ... and always the last. */
std::vector<int> RibbonWaves(int waves, int step);

struct StripVertex
{
    Vec3 mPosition;
    Vec3 mNormal;
};
/** A quad strip along a row of points: each point moved by +-`halfWidth` along its normal's
    (x, y) direction, with `z` replacing the depth when given (>= 0). */
std::vector<StripVertex> BuildRibbonStrip(const Vec3* points, const Vec3* normals, int count, float halfWidth,
                                          float z = -1.0f);
/** The quad strip joining waves `wave` and `wave + 1`, lowered by `offset`. */
std::vector<StripVertex> BuildSurfaceStrip(const WaveMesh& mesh, int wave, float offset);
/** How far the surface between pair `pair` and the next is lowered at alpha `alpha`. */
float SurfaceOffset(int pair, float alpha) noexcept;
/** The row at `position` (in waves): blended between two waves when morphing. */
void PositionRow(const WaveMesh& mesh, const WavePosition& position, std::vector<Vec3>& points,
                 std::vector<Vec3>& normals);

} // namespace WaveTable

} // namespace Corvell::JuceCorvellLib::TinctoShared
