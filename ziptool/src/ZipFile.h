#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::zip
{

/** An in-memory zip archive whose entries are stored without compression.

    The whole archive lives in memory: AddFile reads a whole stream, ReadCentralDirectory
    loads every entry's bytes, Write produces the complete archive in one pass. One disk,
    32-bit sizes and offsets, at most 65535 entries, no local extra fields, no encryption.

    Reading treats the archive as untrusted: every size and offset is checked against the
    stream's length, every entry's CRC-32 is verified, names that could leave an extraction
    folder are refused, and a failed read loads nothing.

    @code
    Corvell::zip::ZipFile zip;
    std::istringstream preset(text);
    zip.AddFile("Bank/Preset.xml", preset);
    zip.Write(outputFile);
    @endcode

    A ZipFile is used by one thread at a time.
*/
class ZipFile
{
public:
    /** One central directory record; integers are stored little-endian. */
    struct DirectoryEntry
    {
        std::uint16_t mVersionMadeBy = 0;
        std::uint16_t mVersionNeeded = 0;
        std::uint16_t mFlags = 0;
        std::uint16_t mCompressionMethod = 0; ///< 0 is stored
        std::uint16_t mLastModTime = 0;       ///< DOS time
        std::uint16_t mLastModDate = 0;       ///< DOS date
        std::uint32_t mCrc32 = 0;
        std::uint32_t mCompressedSize = 0;
        std::uint32_t mUncompressedSize = 0;
        std::uint16_t mDiskNumberStart = 0;
        std::uint16_t mInternalAttributes = 0;
        std::uint32_t mExternalAttributes = 0;
        std::uint32_t mLocalHeaderOffset = 0;
        std::string mFileName;
        std::string mExtraField;
        std::string mFileComment;
    };

    /** Fills the calendar fields of the current local time; false when the clock or the
        conversion fails. Tests inject a fixed clock through it. */
    using LocalTimeSource = std::function<bool(std::tm&)>;

    static constexpr std::uint32_t kLocalHeaderSignature = 0x04034b50;
    static constexpr std::uint32_t kCentralHeaderSignature = 0x02014b50;
    static constexpr std::uint32_t kEndRecordSignature = 0x06054b50;
    static constexpr std::size_t kLocalHeaderSize = 30;
    static constexpr std::size_t kCentralHeaderSize = 46;
    static constexpr std::size_t kEndRecordSize = 22;
    static constexpr std::size_t kMaxEntries = 65535;       ///< counts are stored in 16 bits
    static constexpr std::size_t kMaxNameLength = 4096;

    /** An empty archive that stamps entries with the system's local time. */
    ZipFile();

    /** An empty archive that stamps entries with the given clock. */
    explicit ZipFile(LocalTimeSource localTime);

    /** Adds the whole content of `stream` (from its beginning, wherever it was left) under
        `name`. False, after a logged message, when the name is already present, unsafe or
        too long, the content does not fit the format, the stream cannot be read, or the
        local time cannot be taken. Never throws. */
    bool AddFile(const std::string& name, std::istream& stream);

    /** Writes the archive from position 0 of `stream` and returns it. Stream errors are left
        to the caller; an entry without content raises CException. */
    std::ostream& Write(std::ostream& stream);

    /** Loads an archive from `stream` into mEntries and mFiles. An archive without entries
        logs a warning and loads nothing; a malformed or hostile one raises CException and
        loads nothing. */
    void ReadCentralDirectory(std::istream& stream);

    /** Reads one central directory header at the stream's position. Raises CException on a
        wrong signature, a record running past the end of the stream or an unsafe name. */
    DirectoryEntry ReadDirectoryEntry(std::istream& stream);

    /** The content of `entry`, read from its local header. Raises CException when the local
        header disagrees with the entry, runs past the end of the stream, is compressed, or
        the CRC-32 of the content is wrong. */
    std::string ReadFileData(const DirectoryEntry& entry, std::istream& stream);

    /** Writes one central directory header at the stream's position. */
    void WriteDirectoryEntry(std::ostream& stream, const DirectoryEntry& entry);

    /** True for a relative name that stays inside any folder it is extracted to: not empty,
        no ".." path component, no leading "/", no drive letter, no backslash, no NUL. */
    static bool IsSafeEntryName(std::string_view name) noexcept;

    /** The CRC-32 that zip archives use. */
    static std::uint32_t ComputeCrc32(std::string_view data) noexcept;

    /** DOS time and date of a calendar time, each truncated to 16 bits. */
    static std::uint16_t ToDosTime(const std::tm& time) noexcept;
    static std::uint16_t ToDosDate(const std::tm& time) noexcept;

    /** File name to content, in byte-wise order of names. */
    std::map<std::string, std::string> mFiles;

    /** The directory, in archive order. */
    std::vector<DirectoryEntry> mEntries;

private:
    /** Start to end of the local records read so far by one archive read. */
    using RecordRanges = std::map<std::uint64_t, std::uint64_t>;

    /** As the public form; with `claimed`, a record overlapping one already in it is refused
        before its content is read, and the record is then added to it. */
    std::string ReadFileData(const DirectoryEntry& entry, std::istream& stream, RecordRanges* claimed);

    LocalTimeSource mLocalTime;
};

} // namespace Corvell::zip
