/*
 * Brings paths to one canonical text, so that plain string comparison can tell whether two paths
 * are the same or one lies below the other. The containment test is a prefix match on that text,
 * and resolving a stored relative path ends in the same test. Nothing is cached: links are read
 * from the disk at the time of the call.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace Corvell::JuceCorvellLib
{

std::string MakeCanonicalPath(const std::filesystem::path& path)
{
    if (path.empty())
        return {};
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec)
        absolute = path;
    std::filesystem::path canonical = std::filesystem::weakly_canonical(absolute, ec);
    // Reached when links cannot be followed, such as a loop; the lexical form still gives a
    // comparable text.
    if (ec)
        canonical = absolute.lexically_normal();
    std::string text = canonical.generic_string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

bool IsSamePresetPath(const std::filesystem::path& a, const std::filesystem::path& b)
{
    return MakeCanonicalPath(a) == MakeCanonicalPath(b);
}

bool IsDefinitelyMissing(const std::string& path)
{
    // The text straight to the system: no path object per stored row.
    struct stat status{};
    if (::lstat(path.c_str(), &status) == 0)
        return false;
    // ENOTDIR counts as missing too: a parent in the path is a file, so nothing can lie below it.
    return errno == ENOENT || errno == ENOTDIR;
}

std::optional<std::string> MakeRootRelativePath(const std::filesystem::path& path, const std::filesystem::path& root)
{
    if (path.empty() || root.empty())
        return std::nullopt;
    const std::string full = MakeCanonicalPath(path);
    // A root of "/" holds every path: it can come only from a refused data root.
    std::string base = MakeCanonicalPath(root);
    if (base == "/")
        return std::nullopt;
    // The slash ends the match on a whole component: root "/a/Sets" does not hold "/a/Sets2/x".
    base += '/';
    if (full.size() <= base.size() || full.compare(0, base.size(), base) != 0)
        return std::nullopt;
    return full.substr(base.size());
}

std::optional<std::string> ResolveRootRelativePath(const std::string& relative, const std::filesystem::path& root)
{
    std::string text = relative;
    std::replace(text.begin(), text.end(), '\\', '/');
    const std::filesystem::path part(text);
    if (text.empty() || part.is_absolute() || part.has_root_name())
        return std::nullopt;
    for (const auto& step : part)
        if (step == "..")
            return std::nullopt;
    // A link below the root may lead elsewhere, so the resolved path is tested again.
    const std::string resolved = MakeCanonicalPath(std::filesystem::path(MakeCanonicalPath(root)) / part);
    if (!MakeRootRelativePath(resolved, root))
        return std::nullopt;
    return resolved;
}

std::string InstrumentFolderName(std::uint32_t instrumentKey)
{
    return GetInstrumentFolderName(instrumentKey);
}

} // namespace Corvell::JuceCorvellLib
