#pragma once

/** The one text form of a preset file path in the database, and the root-relative form that
    tag and playlist rows store.

    Every writer and reader of a stored path goes through MakeCanonicalPath, so a path found on
    disk and a path given by an edit compare equal.
    @code
    const std::string stored = MakeCanonicalPath(path);
    if (const auto relative = MakeRootRelativePath(path, presetsRoot))
        StoreTagRow(*relative);
    @endcode
*/

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** Absolute, links of the existing part resolved, no "." or "..", "/" separators, no trailing
    separator. A path that cannot be resolved is made absolute and normalised lexically. */
std::string MakeCanonicalPath(const std::filesystem::path& path);
/** Whether two paths name one preset file: their canonical forms are equal. */
bool IsSamePresetPath(const std::filesystem::path& a, const std::filesystem::path& b);

/** The path below `root`, with "/" separators and no leading separator; nothing when the
    canonical path is not strictly below the canonical root on a component boundary, and for a
    root of "/". */
std::optional<std::string> MakeRootRelativePath(const std::filesystem::path& path, const std::filesystem::path& root);

/** The canonical absolute path of a stored relative path ("/" or "\" separators); nothing when
    it is absolute, empty, climbs with "..", or resolves outside `root`. */
std::optional<std::string> ResolveRootRelativePath(const std::string& relative, const std::filesystem::path& root);

/** Whether nothing is at `path` for certain: the link itself is looked at, and an error other
    than "not found" (no permission, a loop of links) cannot tell. Takes the text as it is. */
bool IsDefinitelyMissing(const std::string& path);

/** The folder of an instrument below the presets root: its display name with generation,
    without the blank its name suffix may end with. */
std::string InstrumentFolderName(std::uint32_t instrumentKey);

} // namespace Corvell::JuceCorvellLib
