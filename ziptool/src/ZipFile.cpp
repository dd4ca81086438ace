/*
 * Builds and reads zip archives whose entries are stored without compression. Directory entries
 * are kept in mEntries and contents in mFiles, joined by file name. AddFile fills both, and Write
 * puts out the local records, the central directory and the end record in that order.
 * ReadCentralDirectory first walks the archive to find the directory, then reads the headers and
 * contents, and adds them to the members at the very end. All reading goes through ArchiveReader,
 * which checks each length against the stream. AddFile reports failure by returning false, while
 * broken archives raise an exception through Fail.
 */
#include "ziptool/src/ZipFile.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <boost/crc.hpp>

#include <filesystem>
#include <iterator>
#include <limits>
#include <utility>

namespace Corvell::zip
{

namespace
{

constexpr std::string_view kLogCategory = "common";
// Sizes and offsets are 32-bit fields in the archive, so this is the largest value they can hold.
constexpr std::uint64_t kMaxArchiveOffset = std::numeric_limits<std::uint32_t>::max();

/** Every read failure is logged before it is raised, so imports that catch it still leave a trace. */
// The caller's file and line come from the builtins: clang 14 has no std::source_location
// with libstdc++ 12, and the fuzzing build uses clang.
[[noreturn]] void Fail(const std::string& message, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    CLog::LogError(kLogCategory, message);
    throw CException(message, file, line);
}

// Default arguments are evaluated where the function is called, so the text names the caller's
// file and line, not this one.
std::string LocatedPrefix(const char* function, const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return std::filesystem::path(file).filename().string() + ":" + std::to_string(line) + " [" + function + "]";
}

// Zip fields are little-endian. Splitting the value by hand gives the same bytes on every host:
// 0x1234 is written as 34 12.
void WriteU16(std::ostream& stream, std::uint16_t value)
{
    const char bytes[2] = { static_cast<char>(value & 0xff), static_cast<char>(value >> 8) };
    stream.write(bytes, sizeof(bytes));
}

void WriteU32(std::ostream& stream, std::uint32_t value)
{
    // The lowest byte goes first: 0x12345678 is written as 78 56 34 12.
    const char bytes[4] = { static_cast<char>(value & 0xff), static_cast<char>((value >> 8) & 0xff),
                            static_cast<char>((value >> 16) & 0xff), static_cast<char>(value >> 24) };
    stream.write(bytes, sizeof(bytes));
}

// The run of fields that the local file header and the central directory header share, from
// "version needed" to the file name length.
void WriteSharedHeaderFields(std::ostream& stream, const ZipFile::DirectoryEntry& entry)
{
    // The order is fixed by the zip format, and the run is 24 bytes long. Changing it breaks both
    // kinds of header at once.
    WriteU16(stream, entry.mVersionNeeded);
    WriteU16(stream, entry.mFlags);
    WriteU16(stream, entry.mCompressionMethod);
    WriteU16(stream, entry.mLastModTime);
    WriteU16(stream, entry.mLastModDate);
    WriteU32(stream, entry.mCrc32);
    WriteU32(stream, entry.mCompressedSize);
    WriteU32(stream, entry.mUncompressedSize);
    // Only the length is written here. In both headers other fields stand between it and the name,
    // so the callers write the name themselves.
    WriteU16(stream, static_cast<std::uint16_t>(entry.mFileName.size()));
}

/** Reads an untrusted archive: every read is checked against the stream's length before
    anything is allocated, so a hostile size or offset fails instead of reading garbage. */
class ArchiveReader
{
public:
    // Measures the stream by seeking to its end, then returns to where it stood, so a reader can
    // be created in the middle of an archive and carry on from there.
    explicit ArchiveReader(std::istream& stream) : mStream(stream)
    {
        const auto here = mStream.tellg();
        mStream.seekg(0, std::ios::end);
        const auto end = mStream.tellg();
        if (here < 0 || end < 0)
        {
            // A stream that cannot be measured keeps size 0 and position 0, so the first read of
            // even one byte fails in Require.
            mStream.clear();
            return;
        }
        mSize = static_cast<std::uint64_t>(end);
        mPosition = static_cast<std::uint64_t>(here);
        mStream.seekg(here);
    }

    std::uint64_t Size() const noexcept { return mSize; }
    std::uint64_t Position() const noexcept { return mPosition; }

    void Seek(std::uint64_t position, std::string_view what)
    {
        // A position equal to the size is accepted; a read from there fails in Require.
        if (position > mSize)
            Fail("incorrect file format, " + std::string(what) + " at offset " + std::to_string(position)
                 + " is past the end of the zip file (" + std::to_string(mSize) + " bytes)");
        mStream.seekg(static_cast<std::streamoff>(position));
        mPosition = position;
    }

    void Skip(std::uint64_t count, std::string_view what)
    {
        // Checked before the addition below, so the sum can neither wrap around nor pass the end.
        Require(count, what);
        Seek(mPosition + count, what);
    }

    std::uint16_t ReadU16(std::string_view what)
    {
        unsigned char bytes[2];
        ReadRaw(bytes, sizeof(bytes), what);
        // The low byte comes first: 34 12 gives 0x1234.
        return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
    }

    std::uint32_t ReadU32(std::string_view what)
    {
        unsigned char bytes[4];
        ReadRaw(bytes, sizeof(bytes), what);
        // Each byte is widened to 32 unsigned bits before the shift; as a plain int, a top byte of
        // 0x80 or more would not fit when shifted by 24.
        return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8)
               | (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    }

    std::string ReadBytes(std::uint64_t count, std::string_view what)
    {
        // ReadRaw checks again, but by then the string would already have been allocated at the
        // length the archive claims.
        Require(count, what);
        std::string bytes(static_cast<std::size_t>(count), '\0');
        ReadRaw(bytes.data(), bytes.size(), what);
        return bytes;
    }

    void Require(std::uint64_t count, std::string_view what) const
    {
        // Compares by subtraction because position + count could wrap for a huge count, and the
        // first test keeps the subtraction from going below zero. With size 100 and position 90, a
        // count of 10 passes and 11 fails.
        if (mPosition > mSize || count > mSize - mPosition)
            Fail("incorrect file format, " + std::string(what) + " at offset " + std::to_string(mPosition)
                 + " runs past the end of the zip file (" + std::to_string(mSize) + " bytes)");
    }

private:
    void ReadRaw(void* destination, std::size_t count, std::string_view what)
    {
        Require(count, what);
        mStream.read(static_cast<char*>(destination), static_cast<std::streamsize>(count));
        // A stream can still deliver fewer bytes than it was measured to hold, for example after
        // an I/O error.
        if (static_cast<std::size_t>(mStream.gcount()) != count)
            Fail("could not read " + std::string(what) + " at offset " + std::to_string(mPosition)
                 + " of the zip file");
        mPosition += count;
    }

    std::istream& mStream;
    std::uint64_t mSize = 0;
    // Kept by hand instead of asking the stream, so it is right only while nothing else moves the
    // stream. Code that seeks the stream directly has to create a new reader afterwards.
    std::uint64_t mPosition = 0;
};

// localtime_r fills the caller's structure, where localtime would use a buffer shared between
// threads.
bool ReadLocalTime(std::tm& time)
{
    const std::time_t now = std::time(nullptr);
    return now != static_cast<std::time_t>(-1) && localtime_r(&now, &time) != nullptr;
}

// Puts the local header's value first and the directory's in brackets, for example "20[10]".
std::string ValuePair(const std::string& local, const std::string& directory)
{
    return local + "[" + directory + "]";
}

} // namespace

ZipFile::ZipFile() : ZipFile(ReadLocalTime) {}

// The clock can be supplied by the caller. It may be empty, which AddFile tests before calling it.
ZipFile::ZipFile(LocalTimeSource localTime) : mLocalTime(std::move(localTime)) {}

// Copies the whole stream into memory. The name and the entry count are checked before the stream
// is touched, and a name that is already present keeps its first content.
bool ZipFile::AddFile(const std::string& name, std::istream& stream)
{
    if (mFiles.find(name) != mFiles.end())
    {
        CLog::LogWarning(kLogCategory, "This file ", name, " is already in the ZipFile");
        return false;
    }
    // ReadDirectoryEntry applies the same two rules, so a name accepted here is not refused when
    // the archive is read back.
    if (!IsSafeEntryName(name) || name.size() > kMaxNameLength)
    {
        CLog::LogError(kLogCategory, "This file name ", name, " cannot be stored in a ZipFile");
        return false;
    }
    // Write stores the number of entries in a 16-bit field, so the count has to be bounded.
    if (mEntries.size() >= kMaxEntries)
    {
        CLog::LogError(kLogCategory, "This file ", name, " is not added: a ZipFile holds at most ",
                       kMaxEntries, " files");
        return false;
    }

    // The caller may have left the stream anywhere, even at its end with the fail bits set.
    stream.clear();
    stream.seekg(0, std::ios::end);
    const auto end = stream.tellg();
    if (end < 0)
    {
        CLog::LogError(kLogCategory, "The content of ", name, " cannot be measured");
        return false;
    }
    const auto size = static_cast<std::uint64_t>(end);
    if (size > kMaxArchiveOffset)
    {
        CLog::LogError(kLogCategory, "This file ", name, " is too large for a ZipFile");
        return false;
    }
    stream.seekg(0, std::ios::beg);
    std::string content(static_cast<std::size_t>(size), '\0');
    stream.read(content.data(), static_cast<std::streamsize>(content.size()));
    // The byte count is compared with the measured size because a short read would otherwise leave
    // zero bytes at the end of the content.
    if (static_cast<std::uint64_t>(stream.gcount()) != size)
    {
        CLog::LogError(kLogCategory, "The content of ", name, " could not be read whole");
        return false;
    }

    // Has to be computed before the next statement moves the content away.
    const std::uint32_t crc = ComputeCrc32(content);
    mFiles.emplace(name, std::move(content));

    std::tm now {};
    if (!mLocalTime || !mLocalTime(now))
    {
        CLog::LogError(kLogCategory, "error retrieving localtime ", LocatedPrefix("AddFile"));
        return false;
    }

    // Write places the records one after another in the order of mEntries, so the new record
    // starts at the sum of the earlier ones. If the only entry so far is "a.txt" with 100 bytes,
    // the offset is kLocalHeaderSize + 5 + 100.
    std::uint64_t offset = 0;
    for (const auto& existing : mEntries)
    {
        const auto found = mFiles.find(existing.mFileName);
        if (found == mFiles.end())
        {
            CLog::LogWarning(kLogCategory, "This file ", existing.mFileName,
                             " is in the directories entry but not in the data map");
            return false;
        }
        offset += kLocalHeaderSize + existing.mFileName.size() + found->second.size();
    }
    // The sum is taken in 64 bits and cannot wrap; passing this test also makes the narrowing of
    // the offset below exact.
    if (offset + kLocalHeaderSize + name.size() + size > kMaxArchiveOffset)
    {
        // Unlike the failures above, nothing of this file may stay behind: it could never be written.
        mFiles.erase(name);
        CLog::LogError(kLogCategory, "This file ", name, " does not fit in the 32-bit offsets of a ZipFile");
        return false;
    }

    DirectoryEntry entry;
    entry.mLastModTime = ToDosTime(now);
    entry.mLastModDate = ToDosDate(now);
    entry.mCrc32 = crc;
    // Both sizes are equal because the content is stored as it is.
    entry.mCompressedSize = static_cast<std::uint32_t>(size);
    entry.mUncompressedSize = static_cast<std::uint32_t>(size);
    entry.mLocalHeaderOffset = static_cast<std::uint32_t>(offset);
    entry.mFileName = name;
    mEntries.push_back(std::move(entry));
    return true;
}

std::ostream& ZipFile::Write(std::ostream& stream)
{
    if (mEntries.size() > kMaxEntries)
        Fail("ZipFile holds " + std::to_string(mEntries.size()) + " entries, more than a zip file can count");

    // The offsets in the directory count from the start of the stream, so writing starts there
    // too.
    stream.seekp(0);
    std::uint64_t position = 0;
    for (const auto& entry : mEntries)
    {
        const auto found = mFiles.find(entry.mFileName);
        if (found == mFiles.end())
            Fail("ZipFile is corrupted, a directory entry does not exist in datas");
        const std::string& content = found->second;

        WriteU32(stream, kLocalHeaderSignature);
        WriteSharedHeaderFields(stream, entry);
        // Length of the local extra field. None is written, which is why the offset sum in AddFile
        // has no term for it.
        WriteU16(stream, 0);
        stream.write(entry.mFileName.data(), static_cast<std::streamsize>(entry.mFileName.size()));
        stream.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Must stay in step with the record layout above and with the sum in AddFile, or the
        // directory points to the wrong places.
        position += kLocalHeaderSize + entry.mFileName.size() + content.size();
    }

    // The central directory follows the last local record without a gap.
    const std::uint64_t directoryStart = position;
    for (const auto& entry : mEntries)
    {
        WriteDirectoryEntry(stream, entry);
        position += kCentralHeaderSize + entry.mFileName.size() + entry.mExtraField.size()
                    + entry.mFileComment.size();
    }
    // The directory's start and its size are both at most position, so this one test covers the
    // two narrowing casts below.
    if (position > kMaxArchiveOffset)
        Fail("ZipFile is too large for the 32-bit offsets of a zip file");

    const auto count = static_cast<std::uint16_t>(mEntries.size());
    WriteU32(stream, kEndRecordSignature);
    // The two zeros are the disk numbers, which ReadCentralDirectory also requires to be 0.
    WriteU16(stream, 0);
    WriteU16(stream, 0);
    // The count appears twice, for this disk and for the whole archive, and the two are the same
    // on a single disk.
    WriteU16(stream, count);
    WriteU16(stream, count);
    WriteU32(stream, static_cast<std::uint32_t>(position - directoryStart));
    WriteU32(stream, static_cast<std::uint32_t>(directoryStart));
    // Length of the archive comment; none is written.
    WriteU16(stream, 0);
    return stream;
}

// Passes over the archive twice: once to check its structure and find the directory, and once to
// load headers and contents. A broken structure throws, and so does an entry that fails its
// checks.
void ZipFile::ReadCentralDirectory(std::istream& stream)
{
    // An archive handed over at its end (eof set) is still read from its beginning.
    stream.clear();
    stream.seekg(0);
    ArchiveReader reader(stream);
    // The size test keeps ReadU32 from throwing on a stream shorter than a signature. An archive
    // that does not begin with a local record, such as one holding only an end record, gives a
    // warning and leaves the object unchanged.
    if (reader.Size() < 4 || reader.ReadU32("first signature") != kLocalHeaderSignature)
    {
        CLog::LogWarning(kLogCategory, "there is no data in this zip, or it is corrupted");
        return;
    }

    // Walk the local headers to find where the central directory really starts.
    std::uint32_t signature = kLocalHeaderSignature;
    while (signature == kLocalHeaderSignature)
    {
        // Skips version, flags, method, time and date (2 bytes each) and the CRC (4 bytes) to
        // reach the compressed size.
        reader.Skip(14, "local file header");
        const std::uint32_t compressedSize = reader.ReadU32("local file header");
        reader.Skip(4, "local file header");
        const std::uint16_t nameLength = reader.ReadU16("local file header");
        // The extra field itself is not skipped: local extra fields are not supported.
        reader.Skip(2 + std::uint64_t { nameLength } + compressedSize, "local file data");
        // The signature read here decides whether the loop goes on; the first one that is not a
        // local header ends it.
        signature = reader.ReadU32("signature after a local file");
    }
    // The signature of the first directory header has already been read, so its start lies 4 bytes
    // back.
    const std::uint64_t directoryStart = reader.Position() - 4;

    while (signature == kCentralHeaderSignature)
    {
        // Skips everything from "version made by" to the uncompressed size: six 2-byte and three
        // 4-byte fields.
        reader.Skip(24, "central directory header");
        const std::uint16_t nameLength = reader.ReadU16("central directory header");
        const std::uint16_t extraLength = reader.ReadU16("central directory header");
        const std::uint16_t commentLength = reader.ReadU16("central directory header");
        // The 12 bytes are the disk number and internal attributes (2 each) and the external
        // attributes and local offset (4 each); the name, extra field and comment follow them.
        reader.Skip(12 + std::uint64_t { nameLength } + extraLength + commentLength, "central directory header");
        signature = reader.ReadU32("signature after a central directory header");
    }

    if (signature != kEndRecordSignature)
        Fail("incorrect file format, signature of end dir central in zip file is " + std::to_string(signature));
    // The 4 bytes of the signature have already been read.
    reader.Require(kEndRecordSize - 4, "end of central directory record");

    const std::uint16_t diskNumber = reader.ReadU16("end of central directory record");
    const std::uint16_t directoryDisk = reader.ReadU16("end of central directory record");
    if (diskNumber != 0 || directoryDisk != 0)
        Fail("We dont support more than one disk, this disk id is " + std::to_string(diskNumber)
             + "the central dir records start on disk " + std::to_string(directoryDisk));

    const std::uint16_t diskRecordCount = reader.ReadU16("end of central directory record");
    const std::uint16_t totalRecordCount = reader.ReadU16("end of central directory record");
    if (diskRecordCount != totalRecordCount)
        Fail("We dont support more than one disk, this disk id is ");

    reader.ReadU32("end of central directory record"); // directory size: the walk above measured it
    const std::uint32_t directoryOffset = reader.ReadU32("end of central directory record");
    // A difference is only logged; reading goes on from the position found by the walk.
    if (directoryOffset != directoryStart)
        CLog::LogError(kLogCategory, "the position of the central directory computed by parsing the file and "
                                     "the one using the end central dir are different");

    // Everything is read aside and kept only when the whole archive checked out.
    stream.seekg(static_cast<std::streamoff>(directoryStart));
    std::vector<DirectoryEntry> entries;
    // Each call picks up where the previous one left the stream. A count larger than the number of
    // headers fails on the signature check in ReadDirectoryEntry.
    for (std::uint16_t index = 0; index < totalRecordCount; ++index)
        entries.push_back(ReadDirectoryEntry(stream));

    // Entries sharing or overlapping local records would make the read cost many times the
    // archive's size (and keep it all in memory), so each record may be claimed once.
    std::map<std::string, std::string> files;
    RecordRanges claimed;
    for (const auto& entry : entries)
    {
        std::string content = ReadFileData(entry, stream, &claimed);
        files.emplace(entry.mFileName, std::move(content));
    }

    // Appends, so files already held by this object stay in it.
    mEntries.insert(mEntries.end(), std::make_move_iterator(entries.begin()),
                    std::make_move_iterator(entries.end()));
    mFiles.merge(files);
}

// Starts at the stream's current position and leaves it just behind the file comment, where the
// next header begins.
ZipFile::DirectoryEntry ZipFile::ReadDirectoryEntry(std::istream& stream)
{
    ArchiveReader reader(stream);
    const std::uint32_t signature = reader.ReadU32("central directory header");
    if (signature != kCentralHeaderSignature)
        Fail("incorrect file format, signature of dir central in zip file is " + std::to_string(signature));

    DirectoryEntry entry;
    entry.mVersionMadeBy = reader.ReadU16("central directory header");
    entry.mVersionNeeded = reader.ReadU16("central directory header");
    entry.mFlags = reader.ReadU16("central directory header");
    entry.mCompressionMethod = reader.ReadU16("central directory header");
    entry.mLastModTime = reader.ReadU16("central directory header");
    entry.mLastModDate = reader.ReadU16("central directory header");
    entry.mCrc32 = reader.ReadU32("central directory header");
    entry.mCompressedSize = reader.ReadU32("central directory header");
    entry.mUncompressedSize = reader.ReadU32("central directory header");
    // The three lengths come before the rest of the fixed fields, so they are held until the name,
    // extra field and comment can be read in that order.
    const std::uint16_t nameLength = reader.ReadU16("central directory header");
    const std::uint16_t extraLength = reader.ReadU16("central directory header");
    const std::uint16_t commentLength = reader.ReadU16("central directory header");
    entry.mDiskNumberStart = reader.ReadU16("central directory header");
    entry.mInternalAttributes = reader.ReadU16("central directory header");
    entry.mExternalAttributes = reader.ReadU32("central directory header");
    entry.mLocalHeaderOffset = reader.ReadU32("central directory header");

    if (nameLength > kMaxNameLength)
        Fail("incorrect file format, a file name of " + std::to_string(nameLength)
             + " bytes in zip file is longer than " + std::to_string(kMaxNameLength));
    entry.mFileName = reader.ReadBytes(nameLength, "file name of a central directory header");
    entry.mExtraField = reader.ReadBytes(extraLength, "extra field of a central directory header");
    entry.mFileComment = reader.ReadBytes(commentLength, "file comment of a central directory header");

    if (!IsSafeEntryName(entry.mFileName))
        Fail("incorrect file format, unsafe file name in zip file: " + entry.mFileName);
    return entry;
}

// A single entry read on its own has no other records to be compared with, so no ranges are
// passed.
std::string ZipFile::ReadFileData(const DirectoryEntry& entry, std::istream& stream)
{
    return ReadFileData(entry, stream, nullptr);
}

// Finds the local record through the offset in the directory entry, requires both headers to
// agree, and returns the content once its CRC matches. With `claimed` set, the record's range is
// also entered there.
std::string ZipFile::ReadFileData(const DirectoryEntry& entry, std::istream& stream, RecordRanges* claimed)
{
    ArchiveReader reader(stream);
    reader.Seek(entry.mLocalHeaderOffset, "local file header of " + entry.mFileName);
    const std::uint32_t signature = reader.ReadU32("local file header");
    if (signature != kLocalHeaderSignature)
        Fail("incorrect file format, signature of local header in zip file is " + std::to_string(signature));

    // Used only in the error message; a different version does not reject the entry.
    const std::uint16_t versionNeeded = reader.ReadU16("local file header");
    reader.ReadU16("local file header"); // flags
    const std::uint16_t compressionMethod = reader.ReadU16("local file header");
    reader.ReadU16("local file header"); // time
    reader.ReadU16("local file header"); // date
    const std::uint32_t crc = reader.ReadU32("local file header");
    const std::uint32_t compressedSize = reader.ReadU32("local file header");
    const std::uint32_t uncompressedSize = reader.ReadU32("local file header");
    const std::uint16_t nameLength = reader.ReadU16("local file header");
    const std::uint16_t extraLength = reader.ReadU16("local file header");
    if (nameLength > kMaxNameLength)
        Fail("incorrect file format, a file name of " + std::to_string(nameLength)
             + " bytes in zip file is longer than " + std::to_string(kMaxNameLength));
    const std::string name = reader.ReadBytes(nameLength, "file name of a local file header");
    reader.Skip(extraLength, "extra field of a local file header");

    // An archive that leaves the CRC and sizes at 0 in the local header and gives them after the
    // data is refused here, since the directory holds the real values.
    if (crc != entry.mCrc32 || compressedSize != entry.mCompressedSize
        || uncompressedSize != entry.mUncompressedSize || compressionMethod != entry.mCompressionMethod
        || name != entry.mFileName)
    {
        std::string message = "incorrect local header always "
                              + ValuePair(std::to_string(versionNeeded), std::to_string(entry.mVersionNeeded)) + "\n";
        message += std::string(284, ' ') + "crc32, compressedsize, uncompressed, compressmethod, filename \n";
        message += ValuePair(std::to_string(crc), std::to_string(entry.mCrc32)) + "\n";
        message += ValuePair(std::to_string(compressedSize), std::to_string(entry.mCompressedSize)) + "\n";
        message += ValuePair(std::to_string(uncompressedSize), std::to_string(entry.mUncompressedSize)) + "\n";
        message += ValuePair(std::to_string(compressionMethod), std::to_string(entry.mCompressionMethod)) + "\n";
        message += ValuePair(name, entry.mFileName) + "\n";
        Fail(message);
    }

    // The stored CRC is that of the uncompressed bytes, so a compressed entry can never be verified.
    if (compressionMethod != 0)
        Fail("incorrect file format, " + entry.mFileName + " in zip file is compressed with method "
             + std::to_string(compressionMethod) + ", only stored entries are supported");

    // The map holds the start and end of each claimed record, with the end exclusive, and its
    // ranges never overlap. That is why checking the two neighbours is enough.
    if (claimed != nullptr)
    {
        const std::uint64_t start = entry.mLocalHeaderOffset;
        // The reader now stands behind the name and extra field, so adding the content size gives
        // the end of the record.
        const std::uint64_t end = reader.Position() + compressedSize;
        // The first claimed range that starts after this one. With 0 to 135 and 200 to 300
        // claimed, a record from 100 meets the earlier end of 135 and fails, while one from 135 to
        // 200 passes. An equal start is found as the previous range.
        const auto next = claimed->upper_bound(start);
        const bool overlapsNext = next != claimed->end() && next->first < end;
        const bool overlapsPrevious = next != claimed->begin() && std::prev(next)->second > start;
        if (overlapsNext || overlapsPrevious)
            Fail("incorrect file format, the local record of " + entry.mFileName + " at offset "
                 + std::to_string(start) + " overlaps another entry of the zip file");
        claimed->emplace(start, end);
    }

    std::string content = reader.ReadBytes(compressedSize, "content of " + entry.mFileName);
    const std::uint32_t actualCrc = ComputeCrc32(content);
    // The CRCs in the two headers already agree, so this compares the actual bytes with both.
    if (actualCrc != entry.mCrc32)
        Fail("incorrect file format, CRC-32 of " + entry.mFileName + " in zip file is " + std::to_string(actualCrc)
             + " instead of " + std::to_string(entry.mCrc32));
    return content;
}

void ZipFile::WriteDirectoryEntry(std::ostream& stream, const DirectoryEntry& entry)
{
    WriteU32(stream, kCentralHeaderSignature);
    WriteU16(stream, entry.mVersionMadeBy);
    WriteSharedHeaderFields(stream, entry);
    // Entries read from an archive took these lengths from 16-bit fields, so they fit again.
    WriteU16(stream, static_cast<std::uint16_t>(entry.mExtraField.size()));
    WriteU16(stream, static_cast<std::uint16_t>(entry.mFileComment.size()));
    WriteU16(stream, entry.mDiskNumberStart);
    WriteU16(stream, entry.mInternalAttributes);
    WriteU32(stream, entry.mExternalAttributes);
    WriteU32(stream, entry.mLocalHeaderOffset);
    stream.write(entry.mFileName.data(), static_cast<std::streamsize>(entry.mFileName.size()));
    stream.write(entry.mExtraField.data(), static_cast<std::streamsize>(entry.mExtraField.size()));
    stream.write(entry.mFileComment.data(), static_cast<std::streamsize>(entry.mFileComment.size()));
}

// Accepts relative names with forward slashes whose parts cannot climb out of the folder they are
// joined to. Both AddFile and ReadDirectoryEntry depend on it.
bool ZipFile::IsSafeEntryName(std::string_view name) noexcept
{
    if (name.empty() || name.front() == '/')
        return false;
    // A backslash separates folders on Windows, and a zero byte would cut the name short in C
    // functions.
    if (name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos)
        return false;
    const char first = name.front();
    const bool startsWithLetter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    // Refuses drive prefixes such as "C:x".
    if (startsWithLetter && name.size() >= 2 && name[1] == ':')
        return false;

    std::size_t start = 0;
    // The name is checked part by part, so "a/../b" is refused while "a..b" passes. The comparison
    // includes the size so that an empty part after a final slash ends the loop normally.
    while (start <= name.size())
    {
        // For the last part find returns npos, which the minimum turns into the end of the name.
        // In "a/.." the parts are 0 to 1 and 2 to 4, and the second is refused.
        const std::size_t slash = std::min(name.find('/', start), name.size());
        if (name.substr(start, slash - start) == "..")
            return false;
        start = slash + 1;
    }
    return true;
}

// Empty data gives 0.
std::uint32_t ZipFile::ComputeCrc32(std::string_view data) noexcept
{
    boost::crc_32_type crc;
    crc.process_bytes(data.data(), data.size());
    return crc.checksum();
}

// Hours start at bit 11, minutes at bit 5, and seconds are stored in steps of two. 13:45:31 gives
// 13 x 2048 + 45 x 32 + 15 = 28079, which reads back as 30 seconds.
std::uint16_t ZipFile::ToDosTime(const std::tm& time) noexcept
{
    return static_cast<std::uint16_t>(time.tm_hour * 2048 + time.tm_min * 32 + time.tm_sec / 2);
}

// The year is counted from 1980 in the bits from 9 up, the month from 1 at bit 5. A tm with year
// 100, month 0 and day 2 gives 20 x 512 + 1 x 32 + 2 = 10274.
std::uint16_t ZipFile::ToDosDate(const std::tm& time) noexcept
{
    return static_cast<std::uint16_t>((time.tm_year + 1900 - 1980) * 512 + (time.tm_mon + 1) * 32 + time.tm_mday);
}

} // namespace Corvell::zip
