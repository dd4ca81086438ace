/*
 * Builds zip archives in memory, writes them to disk and lists folder contents for the tests.
 * Names and modes are copied exactly as given, without a check, so the test decides what a reader
 * has to face. Local headers and contents go to one string and directory records to another, which
 * is appended once the last entry is in.
 */
#pragma once

// Zip archives written byte by byte, so that the entries the real writer refuses (climbing or
// absolute names, links, devices) can be put in front of the readers.

#include "ziptool/src/ZipFile.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KeystrandTest
{

struct RawZipEntry
{
    std::string name;
    std::string content;
    std::uint16_t madeBy = 0x031e;              ///< Unix, version 3.0
    // The file type sits in the top bits: 0040755 makes a folder entry and 0120777 a symbolic
    // link, whose target is then the content.
    std::uint32_t unixMode = 0100644;           ///< regular file
};

// Zip numbers are little-endian: 0x031e goes out as the bytes 1e 03.
inline void PutU16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xff));
    out.push_back(static_cast<char>(value >> 8));
}
inline void PutU32(std::string& out, std::uint32_t value)
{
    PutU16(out, static_cast<std::uint16_t>(value & 0xffff));
    PutU16(out, static_cast<std::uint16_t>(value >> 16));
}

/** A stored (uncompressed) archive of the entries, in order. */
inline std::string MakeRawZip(const std::vector<RawZipEntry>& entries)
{
    std::string out;
    std::string directory;
    for (const auto& entry : entries)
    {
        // Taken before the local header is written, because the directory record must point at
        // that header's first byte. The first entry gets 0.
        const std::uint32_t offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = Corvell::zip::ZipFile::ComputeCrc32(entry.content);
        const auto size = static_cast<std::uint32_t>(entry.content.size());
        PutU32(out, Corvell::zip::ZipFile::kLocalHeaderSignature);
        PutU16(out, 10);
        PutU16(out, 0);
        PutU16(out, 0);
        PutU16(out, 0);
        PutU16(out, 0x21);
        PutU32(out, crc);
        PutU32(out, size);
        PutU32(out, size);
        PutU16(out, static_cast<std::uint16_t>(entry.name.size()));
        PutU16(out, 0);
        out += entry.name;
        out += entry.content;

        PutU32(directory, Corvell::zip::ZipFile::kCentralHeaderSignature);
        PutU16(directory, entry.madeBy);
        PutU16(directory, 10);
        PutU16(directory, 0);
        PutU16(directory, 0);
        PutU16(directory, 0);
        PutU16(directory, 0x21);
        PutU32(directory, crc);
        PutU32(directory, size);
        PutU32(directory, size);
        PutU16(directory, static_cast<std::uint16_t>(entry.name.size()));
        PutU16(directory, 0);
        PutU16(directory, 0);
        PutU16(directory, 0);
        PutU16(directory, 0);
        // The Unix mode belongs in the upper half of the external attributes: 0100644 is 0x81a4
        // and becomes 0x81a40000.
        PutU32(directory, entry.unixMode << 16);
        PutU32(directory, offset);
        directory += entry.name;
    }
    const auto directoryStart = static_cast<std::uint32_t>(out.size());
    out += directory;
    PutU32(out, Corvell::zip::ZipFile::kEndRecordSignature);
    PutU16(out, 0);
    PutU16(out, 0);
    // The count is stored for this disk and for the whole archive. Both fields have 16 bits, so
    // 65536 entries would be recorded as 0.
    PutU16(out, static_cast<std::uint16_t>(entries.size()));
    PutU16(out, static_cast<std::uint16_t>(entries.size()));
    PutU32(out, static_cast<std::uint32_t>(directory.size()));
    PutU32(out, directoryStart);
    PutU16(out, 0);
    return out;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

/** Every file and folder below `folder`, relative, "/" separated. */
inline std::vector<std::string> ListTree(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    // A missing folder sets the error code, which ends the loop at once and gives an empty list.
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        names.push_back(std::filesystem::relative(it->path(), folder).generic_string());
    // Directory iteration has no fixed order, so the names are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace KeystrandTest
