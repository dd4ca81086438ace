#pragma once

#include <cstdint>
#include <source_location>
#include <string_view>

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/PresetLog.h"

namespace Corvell::JuceCorvellLib
{

/** Where a located preset message comes from: the calling method and line, for helpers that
    log on behalf of a named operation (PRESET_LOG names the function it is written in).
    The file part is the unit's name, "PresetData", whichever source file of the unit logs. */
struct PresetLogPlace
{
    PresetLogPlace(std::string_view method, std::source_location where = std::source_location::current()) noexcept
        : mMethod(method), mLine(where.line())
    {
    }

    std::string_view mMethod;
    std::uint_least32_t mLine;
};

/** Logs "PresetData:<line> [<method>] " followed by the values, in category "preset".
    @code
    LogPresetLocated(kLogError, {"RemoveSlot"}, "Can remove slot ONLY on patchery - ", description);
    @endcode
*/
template <typename... Args>
void LogPresetLocated(int level, PresetLogPlace place, const Args&... values) noexcept
{
    CLog::Log(kPresetLogCategory, level, "PresetData:", place.mLine, " [", place.mMethod, "] ", values...);
}

} // namespace Corvell::JuceCorvellLib
