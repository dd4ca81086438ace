#pragma once

#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib
{

/** Host type numbers the controller tests by number. */
inline constexpr int32_t kHostTypeUnknown = 0;
inline constexpr int32_t kHostTypeOwnStandalone = 9;
/** The highest host type number; "PluginHostType" holds type / kLastHostType. */
inline constexpr int32_t kLastHostType = 47;

/** The host type (0 to 47, the item order of "PluginHostType") of a host executable's file
    name: its letters and digits, case folded, must begin with those of a host name, or of the
    name without its maker's word ("cubase7" is "Steinberg Cubase 7"); the longest such name
    wins, so "abletonlive8" is Live 8 and "abletonlive11" Live. 0 when none matches. */
int32_t HostTypeFromExecutableName(std::string_view fileName) noexcept;

/** The host type of the running process, from the file name of its executable; read once. */
int32_t GetHostType() noexcept;

} // namespace Corvell::WrapperLib
