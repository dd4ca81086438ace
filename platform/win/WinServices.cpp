/*
 * Answers questions about folders, modules, threads and shared libraries with Linux and POSIX
 * calls. GetKnownFolder builds on DataRoot, HomeFolder, the user-dirs reader and
 * GetPrivateRuntimeFolder. Nothing is cached, so a changed environment changes the next answer.
 * GetKnownFolder names paths without creating them, except that asking for the temporary folder
 * may create its parent. A handle from OpenLibrary belongs to the caller, who uses it with
 * FindLibrarySymbol and gives it back through CloseLibrary.
 */
#include "platform/win/WinServices.h"

#include "platform/win/UserDirs.h"

#include <dlfcn.h>
#include <link.h>
#include <pthread.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Corvell::Platform
{

namespace
{
namespace fs = std::filesystem;

// Resolves links and dot segments. A path that cannot be resolved comes back unchanged, so callers
// still have a name to work with.
std::string Canonical(const std::string& path)
{
    std::error_code error;
    auto canonical = fs::canonical(path, error);
    return error ? path : canonical.string();
}

// An environment value counts only when it is an absolute path: a relative one would
// resolve against the current directory.
bool ReadAbsoluteVariable(const char* name, std::string& out)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return false;
    out = value;
    while (out.size() > 1 && out.back() == '/')
        out.pop_back();
    return true;
}

bool HomeFolder(std::string& out)
{
    if (ReadAbsoluteVariable("HOME", out))
        return true;

    // Without a usable HOME the user database decides. The strings of entry point into this
    // buffer, so pw_dir has to be copied before the function returns.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* result = nullptr;
    // A user without an entry is not an error to getpwuid_r: it returns 0 and leaves result null,
    // so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || result == nullptr
        || result->pw_dir == nullptr || result->pw_dir[0] != '/')
        return false;
    out = result->pw_dir;
    return true;
}

// A data root that resolves to "/" would put every file of the product, and its deletes, at
// the top of the file system.
bool IsFileSystemRoot(const std::string& path)
{
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, so a data root can be
    // judged before it is created. If resolving fails, the text alone is normalized: "/a/.." still
    // counts as "/".
    const fs::path resolved = fs::weakly_canonical(path, error);
    return (error ? fs::path(path).lexically_normal() : resolved) == "/";
}

// The data root, and in `refusal` the variables passed over because they named "/".
bool DataRoot(std::string& out, std::string* refusal = nullptr)
{
    const auto refuse = [&](const std::string& name, const std::string& value)
    {
        if (refusal != nullptr)
            *refusal += (refusal->empty() ? "" : "; ") + name + "=\"" + value + "\" names the file-system root";
    };
    // This variable names the data root itself, so no product subfolder is added, unlike with the
    // two sources below.
    if (ReadAbsoluteVariable(kDataRootVariable, out))
    {
        if (!IsFileSystemRoot(out))
            return true;
        refuse(kDataRootVariable, out);
    }

    // The test covers the full product path, since a link on the way could lead back to "/".
    // Clearing base sends a refused value on to the home folder's default.
    std::string base;
    if (ReadAbsoluteVariable("XDG_DATA_HOME", base)
        && IsFileSystemRoot(base + "/Corvell/" + std::string(kProductName)))
    {
        refuse("XDG_DATA_HOME", base);
        base.clear();
    }
    if (base.empty())
    {
        if (!HomeFolder(base))
            return false;
        base += "/.local/share";
    }
    out = base + "/Corvell/" + std::string(kProductName);
    // The fallback is tested as well, but a failure here adds nothing to refusal, which lists
    // variables only.
    return !IsFileSystemRoot(out);
}

bool IsInCurrentDirectory(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return false;

    std::error_code error;
    // The loader's name may be relative or a link, so both sides are resolved before they are
    // compared. Only the folder directly holding the file counts, not the folders above it.
    const fs::path loaded = fs::weakly_canonical(fs::absolute(map->l_name, error), error);
    if (error)
        return false;
    const fs::path here = fs::canonical(fs::current_path(error), error);
    return !error && loaded.parent_path() == here;
}

// The path of the object holding `symbol`, from the name the loader keeps for it: the main
// program's is empty (its path comes from /proc), a library's is the path dlopen was given, which
// is relative to the folder that was current at that moment when the host passed a relative one.
std::string ModulePath(const void* symbol, bool resolveRelativeName)
{
    Dl_info info {};
    link_map* map = nullptr;
    if (symbol == nullptr || dladdr1(symbol, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0
        || map == nullptr || map->l_name == nullptr)
        return std::string();
    const std::string name = map->l_name;
    if (name.empty())
        return GetHostExecutablePath();
    if (name.front() == '/')
        return Canonical(name);
    // A relative name can be resolved only while the current directory is still the one dlopen
    // saw. Callers that cannot promise this get an empty string rather than a wrong path.
    if (!resolveRelativeName)
        return std::string();

    std::error_code error;
    const fs::path absolute = fs::absolute(name, error);
    return error ? std::string() : Canonical(absolute.string());
}
} // namespace

bool GetHomeFolder(std::string& out)
{
    return HomeFolder(out);
}

std::string GetDataRootRefusal()
{
    std::string refusal;
    std::string root;
    // Run only for its message; the text stays empty when no variable was passed over.
    DataRoot(root, &refusal);
    return refusal;
}

std::string GetModulePath(const void* symbolInModule)
{
    return ModulePath(symbolInModule, false);
}

std::string GetModulePathAtLoad(const void* symbolInModule)
{
    // Call this while the module is being loaded, before anything changes the current directory;
    // later on, a relative name could resolve to the wrong place.
    return ModulePath(symbolInModule, true);
}

std::string GetHostExecutablePath()
{
    std::error_code error;
    // The link belongs to the running process, so inside a plug-in this gives the host's program,
    // not the plug-in's file.
    auto path = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

bool GetKnownFolder(KnownFolder folder, std::string& out)
{
    // Built in a local and moved out at the end, so out keeps its old value whenever the result is
    // false.
    std::string path;
    switch (folder)
    {
        case KnownFolder::Desktop:
        {
            if (ReadAbsoluteVariable("XDG_DESKTOP_DIR", path))
                break;
            std::string home;
            if (!HomeFolder(home))
                return false;
            // The desktop's own record of the folder, then its usual place, then home itself.
            std::error_code error;
            if (auto named = ReadUserDirsEntry("XDG_DESKTOP_DIR", home))
                path = std::move(*named);
            else if (fs::is_directory(home + "/Desktop", error))
                path = home + "/Desktop";
            else
                path = home;
            break;
        }

        case KnownFolder::Documents:
            if (!ReadAbsoluteVariable("XDG_DOCUMENTS_DIR", path))
            {
                if (!HomeFolder(path))
                    return false;
                path += "/Documents";
            }
            // Added to both sources: a home of /home/a gives /home/a/Documents/Corvell/ and the
            // product name.
            path += "/Corvell/" + std::string(kProductName);
            break;

        case KnownFolder::DataRoot:
            if (!DataRoot(path))
                return false;
            break;

        case KnownFolder::Shared:
        case KnownFolder::SharedLibraries:
            if (!DataRoot(path))
                return false;
            // The comparison binds before the conditional, and the append comes last, so one of
            // the two suffixes is added to the data root.
            path += folder == KnownFolder::Shared ? "/Shared" : "/Shared/lib";
            break;

        case KnownFolder::Logs:
            if (!DataRoot(path))
                return false;
            path += "/logs";
            break;

        case KnownFolder::Temporary:
        {
            std::string error;
            // The runtime folder may be refused, for instance because another user owns it; its
            // message is then dropped and the data root serves instead.
            if (auto runtime = GetPrivateRuntimeFolder(error, true))
                path = *runtime + "/tmp";
            else if (DataRoot(path))
                path += "/tmp";
            else
                return false;
            break;
        }

        case KnownFolder::MakerConfig:
        {
            std::string home;
            const bool hasHome = HomeFolder(home);
            // A missing home is passed as an empty string, so an absolute XDG_CONFIG_HOME is
            // enough on its own.
            const auto config = GetUserConfigFolder(hasHome ? home : std::string());
            if (!config)
                return false;
            path = *config + "/Corvell";
            break;
        }

        default:
            return false;
    }
    out = std::move(path);
    return true;
}

std::optional<std::string> GetPrivateRuntimeFolder(std::string& error, bool create)
{
    std::string folder;
    if (ReadAbsoluteVariable("XDG_RUNTIME_DIR", folder))
        folder += "/keystrand";
    else
        folder = "/tmp/keystrand-" + std::to_string(::geteuid());

    // An existing folder is no failure here, but it must pass the same checks as a new one.
    // Without create, a missing folder ends at the lstat below.
    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create " + folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // In a shared /tmp somebody else may have made the name first.
    struct stat info {};
    // lstat does not follow a link, so a link placed under this name shows up as a link and fails
    // the folder test.
    if (::lstat(folder.c_str(), &info) != 0)
    {
        error = "cannot inspect " + folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode))
    {
        error = folder + " is not a folder";
        return std::nullopt;
    }
    // Ownership is settled before any change of mode. The effective user is compared because that
    // is the owner mkdir gives a new folder.
    if (info.st_uid != ::geteuid())
    {
        error = folder + " belongs to another user";
        return std::nullopt;
    }
    // The mask picks the group and other bits: 0755 leaves 0055 and leads to chmod, 0700 leaves 0
    // and needs none.
    if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    {
        error = folder + " is open to other users";
        return std::nullopt;
    }
    return folder;
}

void SetThreadName(std::string_view utf8Name) noexcept
{
    constexpr size_t kMaxBytes = 15;
    // Linux takes at most 15 bytes plus a terminator and rejects longer names. With 14 ASCII
    // letters and a two-byte "é", the cut at 15 would split the "é", so length drops to 14.
    size_t length = std::min(utf8Name.size(), kMaxBytes);
    // Never cut inside a multi-byte character: back up over continuation bytes.
    if (length < utf8Name.size())
        while (length > 0 && (static_cast<unsigned char>(utf8Name[length]) & 0xC0) == 0x80)
            --length;

    char name[kMaxBytes + 1] {};
    // copy adds no terminator; the zero-filled array supplies it.
    utf8Name.copy(name, length);
    pthread_setname_np(pthread_self(), name);
}

void* OpenLibrary(const std::string& path, std::string& error)
{
    if (path.empty())
    {
        error = "empty library path";
        return nullptr;
    }
    const bool absolute = path.front() == '/';
    // dlopen looks up a name with a slash against the current directory, while a bare name goes
    // through the loader's search.
    if (!absolute && path.find('/') != std::string::npos)
    {
        error = "relative library path refused: " + path;
        return nullptr;
    }

    // Clears an older message, so the text read after a failure belongs to this dlopen.
    dlerror();
    // RTLD_NOW makes unresolved symbols fail here instead of at a later call, and RTLD_LOCAL keeps
    // the library's symbols from serving libraries loaded afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* message = dlerror();
        error = message != nullptr ? message : "dlopen failed: " + path;
        return nullptr;
    }

    // A bare name must come from the system's library folders, never from here.
    if (!absolute && IsInCurrentDirectory(handle))
    {
        // Gives up the reference just taken, as the caller gets no handle to close.
        dlclose(handle);
        error = "library in the current directory refused: " + path;
        return nullptr;
    }
    return handle;
}

void* FindLibrarySymbol(void* handle, const char* name) noexcept
{
    // A null handle equals RTLD_DEFAULT in glibc, so dlsym would search the whole process instead
    // of failing.
    if (handle == nullptr || name == nullptr)
        return nullptr;
    return dlsym(handle, name);
}

void CloseLibrary(void* handle) noexcept
{
    if (handle != nullptr)
        dlclose(handle);
}

long GetCurrentThreadId() noexcept
{
    // The kernel's thread id, as seen under /proc, which differs from the pthread_t that
    // SetThreadName uses.
    return static_cast<long>(gettid());
}

} // namespace Corvell::Platform
