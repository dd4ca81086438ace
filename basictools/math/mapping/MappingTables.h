#pragma once

// The fixed tables of the time curves. Each entry is the shortest decimal that reads back
// as the same float.

#include <array>

namespace Corvell::MappingTools
{

/** EnveloppeTimeMapping: 21 points at positions 0, 0.05, ... 1. */
inline constexpr std::array<float, 21> kEnveloppeTimeTable = {
    0.0f,         0.00027507564f, 0.0010502888f, 0.0021755984f, 0.0035509765f,
    0.005501513f, 0.008077221f,   0.01192828f,   0.017554827f,  0.025682062f,
    0.037835404f, 0.049538624f,   0.07797144f,   0.09225037f,   0.1501913f,
    0.19727924f,  0.29808196f,    0.37982947f,   0.5333717f,    0.6857886f,
    1.0f,
};

/** MixerTimeMapping: 10 points at positions 0, 1/9, ... 1. */
inline constexpr std::array<float, 10> kMixerTimeTable = {
    0.0f,        0.0014065391f, 0.0041949414f, 0.008587291f, 0.019222703f,
    0.03842073f, 0.09179519f,   0.28584823f,   0.55262184f,  1.0f,
};

} // namespace Corvell::MappingTools
