#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace xml_tools
{

/** What one whole-file read came to. */
enum class FileReadResult
{
    kComplete,
    /** Not opened, not a regular file, or not measured; nothing was logged. */
    kNotReadable,
    /** 2 GiB or larger; logged. */
    kTooLarge,
    /** Fewer bytes than its size arrived before its end; logged. */
    kEndOfFile,
    /** The read failed part way; logged. */
    kStreamError,
};

/** The one whole-file reader under the text and sample readers: the file's bytes in binary
    mode into `bytes` (cleared first), its problems logged in `logCategory` ("File too large to
    read: ", "Unexpected end of file while reading: " or "Error reading: ", then the path).
    After a short read `bytes` holds only what arrived.
    @code
    std::string bytes;
    if (ReadFileBytes(path, bytes, "sample") == FileReadResult::kComplete) ...
    @endcode */
FileReadResult ReadFileBytes(const std::filesystem::path& path, std::string& bytes, std::string_view logCategory);

} // namespace xml_tools
