#pragma once

/** The user's folders as the desktop's "user-dirs.dirs" file names them (in $XDG_CONFIG_HOME,
    default ~/.config): shell assignments such as
    @code
    XDG_DESKTOP_DIR="$HOME/Schreibtisch"
    @endcode
    Only that form is understood: a quoted value that is "$HOME" followed by "/..." or an
    absolute path, with backslash escapes; the last assignment of a name wins, as when the
    shell reads the file. */

#include <optional>
#include <string>
#include <string_view>

namespace Corvell::Platform
{

/** The file is small; a larger one is not read at all. */
inline constexpr size_t kMaxUserDirsFileSize = 64 * 1024;

/** The absolute folder `name` (for example "XDG_DESKTOP_DIR") is set to in `text`, with "$HOME"
    replaced by `home`, without a trailing "/"; none when the text does not set it in the
    understood form or the value is not absolute. */
std::optional<std::string> ParseUserDirsEntry(std::string_view text, std::string_view name, std::string_view home);

/** The user's configuration folder: $XDG_CONFIG_HOME when it is absolute, else `home` + "/.config";
    none without either. */
std::optional<std::string> GetUserConfigFolder(const std::string& home);

/** The entry `name` of the user's "user-dirs.dirs"; none without a readable file of at most
    kMaxUserDirsFileSize bytes, or without the entry. */
std::optional<std::string> ReadUserDirsEntry(std::string_view name, const std::string& home);

} // namespace Corvell::Platform
