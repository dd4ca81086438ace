#pragma once

/** Logging of the preset unit: category "preset"; located lines carry the unit's name, the line
    and the function ("PresetData:120 [ReadPresetFile] ...").
    @code
    PRESET_LOG(kLogError, "Could not read preset. File not found: ", path);
    @endcode
*/

#include "basictools/log/CLog.h"

#include <string_view>

namespace Corvell::JuceCorvellLib
{
inline constexpr std::string_view kPresetLogCategory = "preset";
} // namespace Corvell::JuceCorvellLib

/** A located line in category "preset". */
#define PRESET_LOG(level, ...)                                                                               \
    ::Corvell::CLog::Log(::Corvell::JuceCorvellLib::kPresetLogCategory, (level), "PresetData:", __LINE__, " [", \
                         __func__, "] " __VA_OPT__(, ) __VA_ARGS__)
