/*
 * Replaces a file's contents in one step using POSIX file calls. The link is resolved first, then
 * a newly created sibling file takes the old permission bits, the bytes and a flush to disk, and a
 * rename puts it in place. A failed write, flush, close or rename leaves through one exit that
 * logs, removes the sibling and returns false.
 */
#include "basictools/xml_tools/XmlFileWriter.h"

#include "basictools/log/CLog.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace xml_tools
{
namespace
{
constexpr std::string_view kLogCategory = "description";

// One write may accept fewer bytes than asked, so the view shrinks by what was taken: 10 bytes
// with 4 accepted leave 6 for the next pass. Empty contents succeed without a call.
bool WriteAll(int fd, std::string_view contents)
{
    while (!contents.empty())
    {
        const ssize_t written = ::write(fd, contents.data(), contents.size());
        if (written < 0)
        {
            // A signal arrived before any byte was taken, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path ResolveTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_symlink(path, error))
    {
        const fs::path target = fs::canonical(path, error);
        if (!error)
            return target;
    }
    return fs::path(path);
}

// A name beside the target, hidden and unique enough that two writers never share it.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target)
{
    static thread_local std::mt19937_64 random { std::random_device {}() };
    std::filesystem::path temporary = target;
    // Only the file name changes: a rename works within one file system, which staying in the
    // target's directory provides for.
    temporary.replace_filename("." + target.filename().string() + ".tmp" + std::to_string(random() % 1000000000ULL));
    return temporary;
}
} // namespace

bool WriteFileReplacing(const std::string& path, std::string_view contents)
{
    if (path.empty())
        return false;
    const std::filesystem::path target = ResolveTarget(path);

    int fd = -1;
    std::filesystem::path temporary;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt)
    {
        temporary = TemporaryNameFor(target);
        // O_EXCL fails with EEXIST when the name is taken, so another writer's file is never
        // opened; that failure alone is worth a new name.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
    {
        Corvell::CLog::Log(kLogCategory, Corvell::kLogError, "Cannot write: ", path, " (", std::strerror(errno), ")");
        return false;
    }

    // The new file keeps the permissions of the one it replaces.
    struct stat previous {};
    if (::stat(target.c_str(), &previous) == 0)
        ::fchmod(fd, previous.st_mode & 07777);

    // The flush comes before the rename, so the new name does not appear ahead of its data.
    // Closing is a separate statement because the descriptor must be released even when writing
    // failed.
    const bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), target.c_str()) != 0)
    {
        Corvell::CLog::Log(kLogCategory, Corvell::kLogError, "Cannot write: ", path, " (", std::strerror(errno), ")");
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace xml_tools
