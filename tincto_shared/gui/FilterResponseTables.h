#pragma once

#include <array>

/** The constants of the filter screens' display formulas: the resonance-to-feedback knots of
    the ladder-like models and the vowel formants. */
namespace Corvell::JuceCorvellLib::TinctoShared::FilterResponseTables
{

/** The lowest cutoff the formulas divide by: a parameter without a mapping of its own maps
    onto 0 Hz. It lies below any cutoff a filter is set to, so a low cutoff is drawn where it
    is, and keeps (f / fc)^8 finite in single precision up to 20 kHz. */
inline constexpr float kLowestCutoff = 1.0f;

/** The lowest power ratio taken before a logarithm: a notch is exactly zero at its centre,
    and the curve's values stay finite. */
inline constexpr float kNotchFloor = 1.0e-12f;

inline constexpr std::array<float, 6> kBirchKnotsX {0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f};
inline constexpr std::array<float, 6> kBirchKnotsY {0.15f, 0.55f, 1.125f, 2.1f, 2.8f, 3.525f};

inline constexpr std::array<float, 13> kFirKnotsX {0.0f, 0.18f, 0.3f,  0.4f, 0.5f,  0.6f, 0.7f,
                                                   0.75f, 0.8f, 0.85f, 0.9f, 0.95f, 1.0f};
inline constexpr std::array<float, 13> kFirKnotsY {0.009999f, 0.735f,   1.13f,  1.43f,   1.8f,
                                                   2.1f,      2.74f,    3.15f,  3.5785f, 3.715f,
                                                   3.7516f,   3.7758f,  3.7758f};

/** Cedar's resonance is scaled by the last knot's X before the lookup. */
inline constexpr float kCedarResonanceScale = 0.984127f;
inline constexpr std::array<float, 8> kCedarKnotsX {0.0f,       0.15873016f, 0.31746033f, 0.47619048f,
                                                    0.63492066f, 0.7936508f, 0.95238096f, 0.984127f};
inline constexpr std::array<float, 8> kCedarKnotsY {0.009999f, 0.009999f, 0.5877f, 1.1012638f,
                                                    2.0f,      3.027f,    3.669f,  3.8615f};

inline constexpr int kVowelCount = 5;
inline constexpr int kFormantCount = 4;
using FormantRow = std::array<float, kFormantCount>;
/** Centre frequencies (Hz) per vowel. */
inline constexpr std::array<FormantRow, kVowelCount> kFormantFrequencies {{
    {650.0f, 1080.0f, 2650.0f, 2900.0f},
    {400.0f, 1620.0f, 2400.0f, 2800.0f},
    {290.0f, 1870.0f, 2800.0f, 3250.0f},
    {400.0f, 800.0f, 2600.0f, 2800.0f},
    {202.0f, 1400.0f, 2200.0f, 3800.0f},
}};
/** Bandwidths (Hz) per vowel. */
inline constexpr std::array<FormantRow, kVowelCount> kFormantBandwidths {{
    {80.0f, 90.0f, 120.0f, 130.0f},
    {40.0f, 80.0f, 100.0f, 120.0f},
    {40.0f, 90.0f, 100.0f, 120.0f},
    {40.0f, 80.0f, 100.0f, 120.0f},
    {40.0f, 60.0f, 100.0f, 120.0f},
}};
/** Gains (dB) per vowel. */
inline constexpr std::array<FormantRow, kVowelCount> kFormantGains {{
    {0.0f, -6.0f, -7.0f, -8.0f},
    {0.0f, -12.0f, -9.0f, -12.0f},
    {0.0f, -15.0f, -18.0f, -20.0f},
    {0.0f, -10.0f, -12.0f, -12.0f},
    {0.0f, -12.0f, -19.0f, -20.0f},
}};

/** LPG: the bottom of the level range per mode. */
inline constexpr std::array<float, 3> kLPGLevelFloor {0.145f, 0.096f, 0.125f};

} // namespace Corvell::JuceCorvellLib::TinctoShared::FilterResponseTables
