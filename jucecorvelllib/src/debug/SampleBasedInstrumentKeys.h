#pragma once

/** The instrument keys whose presets reference sample files. */

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

inline constexpr std::uint32_t kSampleBasedInstrumentKeys[] = {15, 22, 26, 34, 35, 52, 53, 60, 66, 67, 69,
                                                               71, 75, 77, 78, 82, 84, 86, 87, 89, 96, 101};

} // namespace Corvell::JuceCorvellLib
