#pragma once

/** The rule every user-given name must pass before it names a bank, preset, playlist, song or
    tag on disk, the message shown when it does not, the characters the name fields accept, and
    the one canonical text form of stored preset paths.
    @code
    if (const auto code = CheckNameValidity(name); code != NameOk)
        ShowError(GetNameErrorMessage("bank", code));
    @endcode
*/

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Result of CheckNameValidity. */
enum NameValidity : std::int32_t
{
    NameOk = 0,
    NameEmpty = 1,
    NameSpaceAtEdge = 2,
    NameDotAtEdge = 3,
    NameReserved = 4,
    NameExists = 5, ///< set by callers that test existence themselves
};

/** What the name fields let the user type. */
inline constexpr std::string_view AllowedNameCharacters
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789._- (){}[]&'";
/** Longest bank name the "New bank" field takes. */
inline constexpr std::int32_t kMaxNameFieldLength = 256;
/** Longest text the browser's search field takes. */
inline constexpr std::int32_t kMaxSearchFieldLength = 32;

/** NameOk, or why the name cannot be used: empty, reserved device name, a space or a dot at an
    end ("." and ".." included). Whatever becomes a file or folder also passes
    IsValidPresetPathName, which refuses separators, NUL and control characters. */
std::int32_t CheckNameValidity(std::string_view name);

/** "This " + kind + ...: the message of a code; empty for NameOk. */
std::string GetNameErrorMessage(std::string_view kind, std::int32_t code);

/** Whether a bank or preset name can become one folder or file name. */
bool IsValidPresetPathName(std::string_view name);

/** A name from outside (an imported or shared preset) made into one valid path component:
    separators, NUL and control characters become "_", blanks and dots at the ends go, a
    reserved device name gets a trailing "_"; `fallback` when nothing is left. */
std::string MakeValidPresetPathName(std::string_view name, std::string_view fallback);

/** The text under which preset paths are stored and compared: canonical when `mustExist`
    (the path must exist), else weakly canonical; the path's own text when that fails.
    Never throws. */
std::string MakeCanonicalPath(const std::filesystem::path& path, bool mustExist);

} // namespace Corvell::JuceCorvellLib
