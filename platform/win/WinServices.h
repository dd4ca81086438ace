#pragma once

/** POSIX stand-ins for the few operating-system services the core code needs: where the
    module and the host live, the user's known folders, thread names and run-time libraries.

    Everything here is plain and stateless; errors come back as empty results or false,
    never as exceptions, so the functions may be called from any boundary.
*/

#include <optional>
#include <string>
#include <string_view>

namespace Corvell::Platform
{

/** The product name used for the per-user data folders. */
inline constexpr std::string_view kProductName = "Keystrand";

/** Environment variable that replaces the whole data root (tests, portable installs). */
inline constexpr const char* kDataRootVariable = "KEYSTRAND_DATA_ROOT";

/** The folders the system knows by role. */
enum class KnownFolder
{
    Desktop,          ///< $XDG_DESKTOP_DIR, else user-dirs.dirs, else ~/Desktop when it exists, else $HOME
    Documents,        ///< $XDG_DOCUMENTS_DIR/Corvell/Keystrand (default ~/Documents/Corvell/Keystrand)
    DataRoot,         ///< $KEYSTRAND_DATA_ROOT, else $XDG_DATA_HOME/Corvell/Keystrand (default ~/.local/share/...)
    Shared,           ///< <data root>/Shared
    SharedLibraries,  ///< <data root>/Shared/lib
    Logs,             ///< <data root>/logs
    MakerConfig,      ///< $XDG_CONFIG_HOME/Corvell (default ~/.config/Corvell): the user's own switches
    Temporary         ///< <private runtime folder>/tmp, else <data root>/tmp: the module's temporary files
};

/** The user's private runtime folder: "$XDG_RUNTIME_DIR/keystrand", or "/tmp/keystrand-<uid>"
    without XDG_RUNTIME_DIR. Created with mode 0700 when `create` is set, and checked before
    every use: a real folder (no link), owned by us, closed to everybody else. Nothing, with
    `error` set, when it is unsafe or cannot be made. */
std::optional<std::string> GetPrivateRuntimeFolder(std::string& error, bool create);

/** The canonical absolute path of the shared object (or executable) holding `symbolInModule`,
    from the name the loader keeps for it (dladdr). Empty on failure, and for a library the host
    opened by a relative path: that name is relative to a current folder that may have changed. */
std::string GetModulePath(const void* symbolInModule);

/** GetModulePath, except that a relative loader name is made absolute against the current
    folder. Only right for a static initializer of the module itself: it runs inside dlopen,
    while the current folder is the one the relative name was given against. */
std::string GetModulePathAtLoad(const void* symbolInModule);

/** The canonical path of the running executable (/proc/self/exe); empty on failure. */
std::string GetHostExecutablePath();

/** The absolute path of a known folder, without a trailing "/". Environment values that are
    not absolute paths are ignored (they would resolve against the current directory).
    False when no absolute path can be found. The folder is not created, except the private
    runtime folder that holds Temporary: its privacy is checked on the folder itself. */
bool GetKnownFolder(KnownFolder folder, std::string& out);

/** The user's home folder: $HOME when it is absolute, else the password database's entry. */
bool GetHomeFolder(std::string& out);

/** Why an environment variable's data root was passed over (it resolves to "/"), "" when none
    was: the data root is then the next one in the list, or the default. */
std::string GetDataRootRefusal();

/** Names the calling thread; the name is cut to the 15 bytes the kernel keeps, at a UTF-8
    character boundary. Best effort: failures are ignored. */
void SetThreadName(std::string_view utf8Name) noexcept;

/** Loads a library. `path` is either absolute, or a bare soname ("libm.so.6") handed to the
    system loader; relative paths with a folder part are refused, and so is a bare name that
    the loader resolved into the current directory. Returns the handle, or null with `error`
    set to the reason. */
void* OpenLibrary(const std::string& path, std::string& error);

/** The address of `name` in a library opened with OpenLibrary, or null. */
void* FindLibrarySymbol(void* handle, const char* name) noexcept;

/** Releases a handle from OpenLibrary; null is ignored. */
void CloseLibrary(void* handle) noexcept;

/** The operating system's id of the calling thread (as shown by ps and debuggers). */
long GetCurrentThreadId() noexcept;

} // namespace Corvell::Platform
