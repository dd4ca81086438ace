#pragma once

#include <array>

namespace Corvell::JuceCorvellLib::TinctoShared
{

/** The knots the wavetable viewer's built-in curves are drawn through, one every 256 entries
    of a 2048-entry cycle; between knots the curves are straight. Phase values are taken modulo
    1, so a knot of 1 is the end of a cycle. */
inline constexpr int kPhaseTargetKnotSpacing = 256;
inline constexpr std::array<std::array<float, 8>, 6> kPhaseTargetKnots {{
    {0.0f, 0.494f, 0.500f, 0.5f, 0.5f, 0.5f, 0.500f, 0.506f},   // a pull towards the middle
    {0.0f, 0.25f, 0.25f, 0.25f, 0.504f, 0.75f, 0.75f, 0.75f},   // a four-step staircase
    {0.0f, 0.533f, 0.6f, 0.667f, 0.733f, 0.8f, 0.867f, 0.933f}, // a jump, then a line
    {0.0f, 0.4f, 0.267f, 0.133f, 0.0f, 0.25f, 0.5f, 0.75f},     // down, then up
    {0.0f, 0.977f, 0.999f, 0.9999f, 0.9999f, 0.9999f, 0.9999f, 0.9999f}, // a fast rise
    {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.5f},           // alternating halves
}};

/** The first half of the third fold curve, one knot every 128 entries; its second half is the
    first negated and mirrored, like a sine's. */
inline constexpr int kFoldKnotSpacing = 128;
inline constexpr std::array<float, 9> kCustomFoldKnots {0.0f,   0.887f, 0.859f, 0.391f, 0.405f,
                                                        0.796f, 0.859f, 0.482f, 0.0f};

} // namespace Corvell::JuceCorvellLib::TinctoShared
