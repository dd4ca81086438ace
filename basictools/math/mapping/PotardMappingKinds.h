#pragma once

// The kind numbers of the built-in curves and the description names that select them.

#include <array>
#include <string_view>

namespace Corvell::MappingTools
{

enum PotardMappingKind : int
{
    kMappingNone = 0, // linear, and a holder built with it ignores the range it is given
    kMappingLinear = 1,
    kMappingPolynomial = 2,
    kMappingInvPolynomial = 3,
    kMappingExponential = 4,
    kMappingBipolarExp = 5,
    kMappingBipolarPolynomial = 6,
    kMappingBipolarVariableCenterInvPow = 7,
    kMappingPotA = 8,
    kMappingEnveloppeTime = 9,
    kMappingMixerTime = 10,
    kMappingVuMeter = 11,
    kMappingHarmonic = 12,
    kMappingReverse = 13,
    kMappingPiecewiseLinear = 14,
    kMappingInverse = 15,
    kMappingSemiToneToFreq = 16,
    kLastMappingKind = kMappingSemiToneToFreq,
    kMappingCustom = -1 // a referenced custom curve (a table), not chosen by kind
};

struct PotardMappingName
{
    std::string_view name;
    PotardMappingKind kind;
};

/** Description names that select a fixed curve; their parameters are never read. */
inline constexpr std::array<PotardMappingName, 4> kFixedMappingNames = { {
    { "PotA", kMappingPotA },
    { "EnveloppeTime", kMappingEnveloppeTime },
    { "MixerTime", kMappingMixerTime },
    { "VuMeter", kMappingVuMeter },
} };

/** Description names that take (order, center), in the order they are matched. */
inline constexpr std::array<PotardMappingName, 12> kParametricMappingNames = { {
    { "linear", kMappingLinear },
    { "reverse", kMappingReverse },
    { "X", kMappingPolynomial },
    { "InvX", kMappingInvPolynomial },
    { "Exp", kMappingExponential },
    { "BipolarExp", kMappingBipolarExp },
    { "BipolarX", kMappingBipolarPolynomial },
    { "BipolarVariableCenterInvPow", kMappingBipolarVariableCenterInvPow },
    { "Harmonic", kMappingHarmonic },
    { "PiecewiseLinear", kMappingPiecewiseLinear },
    { "Inverse", kMappingInverse },
    { "StToFreq", kMappingSemiToneToFreq },
} };

/** The fixed curvature and scale of "PotA" (an audio-taper pot). */
inline constexpr float kPotACurvature = 4.429489f;
inline constexpr float kPotAScale = 0.012064393f;

/** The center used when a kind that takes one is built without it. */
inline constexpr float kDefaultMappingCenter = 0.5f;

} // namespace Corvell::MappingTools
