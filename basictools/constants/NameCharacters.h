#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The characters accepted in a name that becomes a file or folder name (preset, bank, pack
    and playlist names, search bars, file browsers): letters, digits, then ._- (){}[]&'
    A name holding any other character is refused. */
inline constexpr std::string_view FileNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";

/** Accepted in addition in text fields that never become file names; such a field allows
    FileNameCharacters followed by these. */
inline constexpr std::string_view ExtraTextCharacters = "+,;:!?=<>#/\\\"";

} // namespace Corvell::JuceCorvellLib
