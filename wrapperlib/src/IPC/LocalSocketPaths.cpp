#include "wrapperlib/src/IPC/LocalSocketPaths.h"

#include "platform/win/WinServices.h"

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

std::optional<std::filesystem::path> GetConsoleSocketFolder(std::string& error, bool create)
{
    if (auto folder = Platform::GetPrivateRuntimeFolder(error, create))
        return std::filesystem::path(*folder);
    return std::nullopt;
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
