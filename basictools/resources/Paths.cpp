#include "basictools/resources/Paths.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <vector>

#include <cstdio>

namespace Corvell
{

namespace
{
// Any function of this library names the module it was linked into.
void ModuleAnchor() {}

std::string_view LastComponent(std::string_view path)
{
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The position of the extension's dot, or npos when the last component has none.
size_t ExtensionDot(std::string_view path)
{
    const auto dot = path.rfind('.');
    const auto slash = path.rfind('/');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return std::string_view::npos;
    return dot;
}

std::string ModuleBaseName()
{
    return RemoveExtension(GetFileName(GetDyLibFullPath()));
}

// A host may dlopen the module by a path relative to its current folder, which it is free to
// change right afterwards. The path is made absolute once, while the module loads (this object's
// static initializer runs inside dlopen), and never resolved against the current folder again.
const std::string& ModulePathAtLoad()
{
    static const std::string path = Platform::GetModulePathAtLoad(reinterpret_cast<const void*>(&ModuleAnchor));
    return path;
}

[[maybe_unused]] const bool gModulePathTakenAtLoad = !ModulePathAtLoad().empty();
} // namespace

std::string GetDyLibFullPath()
{
    const std::string& path = ModulePathAtLoad();
    if (path.empty())
        std::fprintf(stderr, "GetDyLibFullPath failed\n");
    return path;
}

std::string GetHostFullPath()
{
    std::string path = Platform::GetHostExecutablePath();
    if (path.empty())
        std::fprintf(stderr, "GetHostFullPath failed\n");
    return path;
}

std::string GetFolderPath(std::string_view path)
{
    while (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string GetFileName(std::string_view path)
{
    return std::string(LastComponent(path));
}

std::string RemoveExtension(std::string_view path)
{
    const auto dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string GetExtension(std::string_view path)
{
    const auto dot = ExtensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

bool GetKnownFolderPath(KnownFolder folderId, std::string& out)
{
    return Platform::GetKnownFolder(folderId, out);
}

const std::string& BackslashString()
{
    static const std::string separator = "/";
    return separator;
}

bool IsLibraryTestHost()
{
    const std::string name = ModuleBaseName();
    return name == "jucecorvelllibtests" || name == "libjucecorvelllibtests";
}

bool IsWrapperTestHost()
{
    const std::string name = ModuleBaseName();
    return name == "wrapperlibtests" || name == "libwrapperlibtests";
}

void SetCurrentThreadName(std::string_view name)
{
    Platform::SetThreadName(name);
}

std::filesystem::path Utf8ToPath(const std::string& text)
{
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string ToGenericPath(const std::filesystem::path& path)
{
    const std::u8string utf8 = path.u8string();
    std::string text(utf8.begin(), utf8.end());
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

std::filesystem::path NormalizePath(const std::filesystem::path& path)
{
    namespace fs = std::filesystem;
    fs::path result;
    size_t pending = 0;
    // Elements from first to last; a trailing separator is an empty element.
    std::vector<fs::path> names(path.begin(), path.end());
    const bool wholeIsDot = names.size() == 1 && names.front() == ".";
    if (wholeIsDot)
        return fs::path(".");
    const size_t rootCount = (path.has_root_name() ? 1u : 0u) + (path.has_root_directory() ? 1u : 0u);
    for (size_t i = names.size(); i-- > 0;)
    {
        const fs::path& name = names[i];
        const bool isRoot = i < rootCount;
        if (!isRoot && (name.empty() || name == "."))
            continue;
        if (!isRoot && name == "..")
        {
            ++pending;
            continue;
        }
        if (!isRoot && pending > 0)
        {
            --pending;
            continue;
        }
        result = result.empty() ? name : name / result;
    }
    // Above the root there is nothing to climb to.
    if (path.has_root_directory())
        return result;
    for (size_t i = 0; i < pending; ++i)
        result = result.empty() ? fs::path("..") : fs::path("..") / result;
    return result;
}

namespace
{
// Links followed in one path before it counts as a loop, as the kernel's own limit.
constexpr int kMaxLinksFollowed = 40;

/** Resolves an absolute path element by element as the kernel walks it: every existing link
    is followed wherever it stands, also after a folded "..", and a missing element starts a
    tail that is folded lexically, as if it were created. `out` is the path the kernel reaches;
    false when it reaches none: an element after something that is no folder (the kernel
    answers ENOTDIR), a link loop, or an element that cannot be looked at. `out` then holds the
    resolved part followed by the normalized rest. */
bool ResolveElements(const std::filesystem::path& path, std::filesystem::path& out)
{
    namespace fs = std::filesystem;
    const fs::path top("/"); // "//" and "/" alike: no root names here
    const fs::path elements = path.relative_path();
    std::vector<fs::path> pending(elements.begin(), elements.end());
    std::reverse(pending.begin(), pending.end()); // the next element at the back
    fs::path resolved = top;
    bool resolvedIsFolder = true;
    std::vector<fs::path> missing;
    int linksFollowed = 0;
    const auto giveUp = [&] {
        fs::path rest;
        for (auto it = pending.rbegin(); it != pending.rend(); ++it)
            rest /= *it;
        fs::path tail;
        for (const fs::path& name : missing)
            tail /= name;
        out = NormalizePath(resolved / tail / rest);
        return false;
    };
    while (!pending.empty())
    {
        const fs::path name = std::move(pending.back());
        pending.pop_back();
        if (!missing.empty())
        {
            if (name == "..")
                missing.pop_back();
            else if (!name.empty() && name != ".")
                missing.push_back(name);
            continue;
        }
        if (!resolvedIsFolder)
        {
            pending.push_back(name);
            return giveUp();
        }
        if (name.empty() || name == ".")
            continue;
        if (name == "..")
        {
            // What is resolved holds no link: its parent is the folder the kernel climbs to.
            resolved = resolved.parent_path();
            continue;
        }
        const fs::path candidate = resolved / name;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(candidate, error);
        if (status.type() == fs::file_type::not_found)
        {
            missing.push_back(name);
            continue;
        }
        if (error)
        {
            pending.push_back(name);
            return giveUp();
        }
        if (status.type() != fs::file_type::symlink)
        {
            resolved = candidate;
            resolvedIsFolder = status.type() == fs::file_type::directory;
            continue;
        }
        const fs::path target = fs::read_symlink(candidate, error);
        if (error || ++linksFollowed > kMaxLinksFollowed)
        {
            pending.push_back(name);
            return giveUp();
        }
        // The link's text goes in its place: walked in turn, its links and ".." resolve too.
        const fs::path targetElements = target.relative_path();
        for (auto it = targetElements.end(); it != targetElements.begin();)
            pending.push_back(*--it);
        if (target.is_absolute())
            resolved = top;
    }
    fs::path tail;
    for (const fs::path& name : missing)
        tail /= name;
    out = tail.empty() ? resolved : resolved / tail;
    return true;
}
} // namespace

std::filesystem::path WeaklyCanonical(const std::filesystem::path& path)
{
    if (!path.is_absolute())
        return NormalizePath(path);
    std::filesystem::path resolved;
    ResolveElements(path, resolved);
    return resolved;
}

namespace
{
namespace fs = std::filesystem;

// Whether every element of `outer` starts `inner` (both resolved, absolute).
bool StartsWithElements(const fs::path& inner, const fs::path& outer)
{
    auto p = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o)
    {
        if (o->empty())
            continue; // a trailing separator
        if (p == inner.end() || *p != *o)
            return false;
        ++p;
    }
    return true;
}
} // namespace

bool IsPathInside(const std::filesystem::path& path, const std::filesystem::path& root)
{
    if (path.empty() || root.empty() || !path.is_absolute() || !root.is_absolute())
        return false;
    fs::path resolvedRoot;
    fs::path resolved;
    // A path the kernel cannot walk reaches nothing, inside or out.
    if (!ResolveElements(root, resolvedRoot) || !ResolveElements(path, resolved))
        return false;
    if (resolvedRoot == resolvedRoot.root_path())
        return false; // "/" holds every path: it bounds nothing
    return StartsWithElements(resolved, resolvedRoot);
}

namespace
{

bool HasElementsBeyond(const fs::path& inner, const fs::path& outer)
{
    return StartsWithElements(inner, outer) && !StartsWithElements(outer, inner);
}

// The path the kernel reaches: its folder part resolved, a final link kept as the link;
// false when the kernel reaches nothing.
bool ResolveTreePath(const fs::path& path, fs::path& resolved)
{
    const fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..")
        return ResolveElements(path, resolved);
    fs::path folder;
    if (!ResolveElements(path.parent_path(), folder))
        return false;
    std::error_code error;
    // Below a file the kernel answers ENOTDIR: nothing is reached.
    if (fs::exists(folder, error) && !fs::is_directory(folder, error))
        return false;
    resolved = folder / name;
    return true;
}

// The folders no tree operation may reach or hold: home, the data root and its known folders.
std::vector<fs::path> ProtectedFolders()
{
    std::vector<fs::path> folders;
    std::string folder;
    if (Platform::GetHomeFolder(folder))
        folders.push_back(WeaklyCanonical(Utf8ToPath(folder)));
    for (const KnownFolder known : { KnownFolder::DataRoot, KnownFolder::Shared, KnownFolder::SharedLibraries,
                                     KnownFolder::Logs, KnownFolder::Documents })
        if (GetKnownFolderPath(known, folder) && !folder.empty())
            folders.push_back(WeaklyCanonical(Utf8ToPath(folder)));
    return folders;
}

bool RefuseTree(const char* operation, const fs::path& path, const std::string& reason, std::error_code& error)
{
    CLog::LogError("filesystem", "Refused to ", operation, " ", ToGenericPath(path), ": ", reason);
    error = std::make_error_code(std::errc::operation_not_permitted);
    return false;
}
} // namespace

std::string GetTreeRefusal(const std::filesystem::path& path, const std::filesystem::path& root)
{
    if (path.empty())
        return "the path is empty";
    if (root.empty())
        return "no root is named";
    if (!path.is_absolute() || !root.is_absolute())
        return "the path or its root is relative";
    fs::path resolved;
    fs::path resolvedRoot;
    if (!ResolveTreePath(path, resolved))
        return "it goes on below a file or through a link loop, so it reaches nothing";
    if (!ResolveElements(root, resolvedRoot))
        return "its root goes on below a file or through a link loop";
    if (resolved == resolved.root_path())
        return "it is the file-system root";
    if (resolvedRoot == resolvedRoot.root_path())
        return "its root is the file-system root";
    for (const fs::path& folder : ProtectedFolders())
        if (StartsWithElements(folder, resolved))
            return "it is or holds the protected folder " + ToGenericPath(folder);
    if (!HasElementsBeyond(resolved, resolvedRoot))
        return "it is not strictly inside " + ToGenericPath(resolvedRoot);
    return {};
}

bool RemoveTree(const std::filesystem::path& path, const std::filesystem::path& root, std::error_code& error)
{
    error.clear();
    if (const std::string reason = GetTreeRefusal(path, root); !reason.empty())
        return RefuseTree("remove", path, reason, error);
    fs::path resolved;
    ResolveTreePath(path, resolved);
    fs::remove_all(resolved, error);
    if (error)
        return false;
    std::error_code statusError;
    return fs::symlink_status(resolved, statusError).type() == fs::file_type::not_found;
}

bool MoveTree(const std::filesystem::path& from, const std::filesystem::path& to, const std::filesystem::path& root,
              std::error_code& error)
{
    error.clear();
    if (const std::string reason = GetTreeRefusal(from, root); !reason.empty())
        return RefuseTree("move", from, reason, error);
    if (const std::string reason = GetTreeRefusal(to, root); !reason.empty())
        return RefuseTree("move onto", to, reason, error);
    fs::path resolvedFrom;
    fs::path resolvedTo;
    ResolveTreePath(from, resolvedFrom);
    ResolveTreePath(to, resolvedTo);
    fs::rename(resolvedFrom, resolvedTo, error);
    return !error;
}

std::string FileToRead(const std::string& path, const std::string& earlierPath)
{
    std::error_code error;
    if (earlierPath.empty() || (!path.empty() && std::filesystem::exists(Utf8ToPath(path), error)))
        return path;
    return std::filesystem::is_regular_file(Utf8ToPath(earlierPath), error) ? earlierPath : path;
}

bool IsContainedRelativePath(const std::filesystem::path& path)
{
    const std::filesystem::path normalized = NormalizePath(path);
    if (normalized.empty() || normalized.has_root_name() || normalized.has_root_directory())
        return false;
    return *normalized.begin() != "..";
}

std::string GetLowerExtension(const std::filesystem::path& path)
{
    std::string extension = path.extension().string();
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool ContainsPathElements(const std::filesystem::path& path, const std::filesystem::path& part)
{
    const std::filesystem::path normalizedPart = NormalizePath(part);
    const std::filesystem::path normalizedPath = NormalizePath(path);
    std::vector<std::filesystem::path> needle(normalizedPart.begin(), normalizedPart.end());
    std::vector<std::filesystem::path> haystack(normalizedPath.begin(), normalizedPath.end());
    if (needle.empty() || haystack.empty() || normalizedPart == ".")
        return false;
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

} // namespace Corvell
