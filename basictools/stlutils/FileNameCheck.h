#pragma once

#include <string_view>

namespace Corvell
{

/** The check every name must pass before it becomes a file or folder name (presets, banks,
    packs, playlists): a single path component that cannot climb out of its folder or hide.

    Refuses the empty name, "." and "..", names with a leading or trailing dot or blank
    (so names made only of dots or blanks), "/", "\", NUL and control characters.
    @code
    if (! IsSafeFileName(presetName))
        CORVELL_THROW("Invalid preset name: " + presetName + " ");
    @endcode
*/
bool IsSafeFileName(std::string_view name) noexcept;

} // namespace Corvell
