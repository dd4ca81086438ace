#pragma once

/** The parameter names the generation-3 parameter screens show, by param number 1 to 4. */

#include <array>
#include <string_view>

namespace Corvell::WrapperLib::MX3ParamControlNames
{

inline constexpr std::array<std::string_view, 4> kEditPresetPart { "PAN", "VOLUME", "", "" };
inline constexpr std::array<std::string_view, 4> kEditPresetMaster { "BASS", "MID", "TREBLE", "VOLUME" };
inline constexpr std::array<std::string_view, 4> kKeyboardSettings { "LOW KEY", "HIGH KEY", "TRANSPOSE", "OCTAVE" };

/** The name of param 1 to 4 in a table; empty for any other param. */
constexpr std::string_view NameOf(const std::array<std::string_view, 4>& table, int param) noexcept
{
    return param >= 1 && param <= 4 ? table[static_cast<std::size_t>(param - 1)] : std::string_view();
}

} // namespace Corvell::WrapperLib::MX3ParamControlNames
