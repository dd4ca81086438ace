#include "wrapperlib/src/IPC/LocalSocketPaths.h"

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Corvell::IPC
{

namespace
{
// Ours, a folder, not a link, nobody else may enter.
bool CheckFolder(const std::filesystem::path& folder, std::string& error)
{
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0)
    {
        error = "cannot inspect " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        error = folder.string() + " is not a folder";
        return false;
    }
    if (info.st_uid != ::geteuid())
    {
        error = folder.string() + " belongs to another user";
        return false;
    }
    if ((info.st_mode & 0077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
    {
        error = folder.string() + " is open to other users";
        return false;
    }
    return true;
}
} // namespace

std::optional<std::filesystem::path> GetConsoleSocketFolder(std::string& error, bool create)
{
    std::filesystem::path folder;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        folder = std::filesystem::path(runtime) / "keystrand";
    else
        folder = "/tmp/keystrand-" + std::to_string(::geteuid());

    if (create && ::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        error = "cannot create " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!CheckFolder(folder, error))
        return std::nullopt;
    return folder;
}

size_t GetMaxSocketPathLength() noexcept
{
    return sizeof(sockaddr_un::sun_path) - 1;
}

std::vector<std::filesystem::path> ListConsoleSockets(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> sockets;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.is_socket(error))
            sockets.push_back(entry.path());
    std::sort(sockets.begin(), sockets.end());
    return sockets;
}

} // namespace Corvell::IPC
