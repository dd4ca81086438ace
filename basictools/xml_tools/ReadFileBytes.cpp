#include "basictools/xml_tools/ReadFileBytes.h"

#include "basictools/log/CLog.h"

#include <cstdint>
#include <cstdio>
#include <limits>

#include <sys/stat.h>

namespace xml_tools
{
namespace
{
// Sizes are kept in 32 bits, as the file formats and their readers have always done.
constexpr long long kMaxFileSize = std::numeric_limits<std::int32_t>::max();

FileReadResult ReadOpenedFile(std::FILE* file, std::string& bytes, const std::string& pathForLog,
                              std::string_view logCategory)
{
    // A directory opens fine on this platform but has no size worth trusting.
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return FileReadResult::kNotReadable;
    if (std::fseek(file, 0, SEEK_END) != 0)
        return FileReadResult::kNotReadable;
    const long long size = ftello(file);
    if (size < 0 || std::fseek(file, 0, SEEK_SET) != 0)
        return FileReadResult::kNotReadable;
    if (size > kMaxFileSize)
    {
        Corvell::CLog::Log(logCategory, Corvell::kLogError, "File too large to read: ", pathForLog);
        return FileReadResult::kTooLarge;
    }

    bytes.assign(static_cast<std::size_t>(size), '\0');
    const std::size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
    if (got < bytes.size())
    {
        const bool atEnd = std::feof(file) != 0;
        Corvell::CLog::Log(logCategory, Corvell::kLogError,
                           atEnd ? "Unexpected end of file while reading: " : "Error reading: ", pathForLog);
        // The file shrank or failed under us: hand back only what really arrived.
        bytes.resize(got);
        return atEnd ? FileReadResult::kEndOfFile : FileReadResult::kStreamError;
    }
    return FileReadResult::kComplete;
}

} // namespace

FileReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string_view logCategory)
{
    bytes.clear();
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return FileReadResult::kNotReadable;
    const FileReadResult result = ReadOpenedFile(file, bytes, path.string(), logCategory);
    std::fclose(file);
    return result;
}

} // namespace xml_tools
