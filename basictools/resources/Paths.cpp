#include "basictools/resources/Paths.h"

#include <algorithm>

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

} // namespace Corvell
