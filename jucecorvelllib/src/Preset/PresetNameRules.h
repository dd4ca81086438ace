#pragma once

/** The rule every user-given name must pass before it names a bank, preset or other stored
    object, and the message shown when it does not.
    @code
    if (const auto code = CheckNameValidity(name); code != NameOk)
        ShowError(GetNameErrorMessage("bank", code));
    @endcode
*/

#include <cstdint>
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

/** NameOk, or why the name cannot be used (empty, reserved device name, space or dot at an end). */
std::int32_t CheckNameValidity(std::string_view name);

/** "This " + kind + ...: the message of a code; empty for NameOk. */
std::string GetNameErrorMessage(std::string_view kind, std::int32_t code);

/** Whether a bank or preset name can become one folder or file name: a single path component
    (no separator, NUL or control character, not "." or "..") that CheckNameValidity accepts. */
bool IsValidPresetPathName(std::string_view name);

/** A name from outside (an imported or shared preset) made into one valid path component:
    separators, NUL and control characters become "_", blanks and dots at the ends go, a
    reserved device name gets a trailing "_"; `fallback` when nothing is left. */
std::string MakeValidPresetPathName(std::string_view name, std::string_view fallback);

} // namespace Corvell::JuceCorvellLib
