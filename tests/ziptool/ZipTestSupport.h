/*
 * Gives the zip tests a fixed clock and a way to make archives without ZipFile. BuildRawArchive
 * walks its entries twice: the first pass writes local headers and content and notes each offset,
 * the second writes the directory from those offsets, and the end record closes the archive. The
 * Put helpers append little-endian fields, and the Patch helpers overwrite such fields in bytes
 * that already exist.
 */
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace ZipTest
{

/** 2024-03-15 13:45:30, a fixed clock for byte-exact archives. */
inline bool FixedLocalTime(std::tm& time)
{
    // Clears the fields not set below, such as the weekday and the daylight saving flag, so
    // nothing of the caller's old value remains.
    time = {};
    time.tm_year = 2024 - 1900;
    // Months count from 0, so 2 is March.
    time.tm_mon = 2;
    time.tm_mday = 15;
    time.tm_hour = 13;
    time.tm_min = 45;
    time.tm_sec = 30;
    return true;
}

// Low byte first, as the ZIP format stores numbers: 0x586f becomes 6f 58.
inline void PutU16(std::string& bytes, std::uint16_t value)
{
    bytes.push_back(static_cast<char>(value & 0xff));
    bytes.push_back(static_cast<char>(value >> 8));
}

inline void PutU32(std::string& bytes, std::uint32_t value)
{
    // Shifts of 0, 8, 16 and 24 give the low byte first, so 0x04034b50 comes out as 50 4b 03 04.
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Overwrites in place and never grows the string. The access is unchecked, so offset + 1 must lie
// inside it.
inline void PatchU16(std::string& bytes, std::size_t offset, std::uint16_t value)
{
    bytes[offset] = static_cast<char>(value & 0xff);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// The four-byte form of PatchU16; offset + 3 must lie inside the string.
inline void PatchU32(std::string& bytes, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

/** One member of a hand-built archive. Local and central fields can disagree on purpose. */
struct RawEntry
{
    // The checksum is taken as given and not computed from the content, so a test can pass one
    // that does not match.
    RawEntry(std::string name_, std::string content_, std::uint32_t crc_, std::uint16_t method_ = 0,
             std::string localName_ = {}, std::string localExtra_ = {})
        : name(std::move(name_)), content(std::move(content_)), crc(crc_), method(method_),
          localName(std::move(localName_)), localExtra(std::move(localExtra_))
    {
    }

    std::string name;
    std::string content;
    std::uint32_t crc = 0;
    std::uint16_t method = 0;
    std::string localName;  ///< empty: same as name
    std::string localExtra; ///< a local extra field, which the reader does not support
};

/** Builds an archive byte by byte, independent of the writer under test, so the reader can be
    fed names and fields the writer refuses to produce. */
inline std::string BuildRawArchive(const std::vector<RawEntry>& entries)
{
    std::string bytes;
    // One offset per entry, in entry order; the directory pass reads them by the same index.
    std::vector<std::uint32_t> offsets;
    for (const auto& entry : entries)
    {
        // Because empty means "same as name", an empty local name cannot be asked for.
        const std::string& localName = entry.localName.empty() ? entry.name : entry.localName;
        offsets.push_back(static_cast<std::uint32_t>(bytes.size()));
        PutU32(bytes, 0x04034b50);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU16(bytes, entry.method);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU32(bytes, entry.crc);
        // Compressed and uncompressed size are both the content's length whatever the method says,
        // since the content is copied as it is.
        PutU32(bytes, static_cast<std::uint32_t>(entry.content.size()));
        PutU32(bytes, static_cast<std::uint32_t>(entry.content.size()));
        PutU16(bytes, static_cast<std::uint16_t>(localName.size()));
        PutU16(bytes, static_cast<std::uint16_t>(entry.localExtra.size()));
        bytes += localName;
        bytes += entry.localExtra;
        bytes += entry.content;
    }
    // The directory starts right where the last content ends; without entries this is 0.
    const auto directoryStart = static_cast<std::uint32_t>(bytes.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        PutU32(bytes, 0x02014b50);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU16(bytes, entry.method);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU32(bytes, entry.crc);
        PutU32(bytes, static_cast<std::uint32_t>(entry.content.size()));
        PutU32(bytes, static_cast<std::uint32_t>(entry.content.size()));
        // The directory carries the entry's main name and no extra field, even when the local
        // header was given others.
        PutU16(bytes, static_cast<std::uint16_t>(entry.name.size()));
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU16(bytes, 0);
        PutU32(bytes, 0);
        PutU32(bytes, offsets[i]);
        bytes += entry.name;
    }
    // Has to be taken before the end record is appended, or that record's bytes would count as
    // directory.
    const auto directorySize = static_cast<std::uint32_t>(bytes.size()) - directoryStart;
    PutU32(bytes, 0x06054b50);
    PutU16(bytes, 0);
    PutU16(bytes, 0);
    // The count appears twice, for this disk and for the whole archive, which are the same in a
    // single-part file.
    PutU16(bytes, static_cast<std::uint16_t>(entries.size()));
    PutU16(bytes, static_cast<std::uint16_t>(entries.size()));
    PutU32(bytes, directorySize);
    PutU32(bytes, directoryStart);
    PutU16(bytes, 0);
    return bytes;
}

} // namespace ZipTest
