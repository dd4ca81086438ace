/*
 * Moves playlists in and out of zip files by way of an in-memory zip object. Reading goes through
 * ReadArchive, which bounds the file size before parsing; ExtractArchive then makes one pass over
 * the entries to check them and a second to write them, while ListArchive just copies the names.
 * WriteFolderArchive goes the other way: it collects a folder's content in memory, writes a
 * temporary file and moves that to its final name. ScratchFolder supplies a fresh directory that
 * can serve as the extraction destination. Failures come back as false plus an error text, or as
 * an empty path for ScratchFolder.
 */
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/utils.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "ziptool/src/ZipFile.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace Corvell::JuceCorvellLib::UserPresets
{
namespace
{
constexpr const char* kCategory = "playlists";

// Unix file types in the high half of the external attributes of entries made on Unix.
constexpr std::uint32_t kUnixTypeMask = 0170000;
constexpr std::uint32_t kUnixRegular = 0100000;
constexpr std::uint32_t kUnixDirectory = 0040000;
constexpr std::uint16_t kMadeOnUnix = 3;

// Only entries marked as made on Unix carry a file type that can be judged here; others pass. For
// external attributes 0x81A40000 the shift gives 0x81A4, octal 0100644, and the mask leaves
// 0100000, a regular file. A symbolic link has type 0120000 and is refused. Type 0 means the
// archiver stored no type, which is accepted.
bool IsPlainEntry(const zip::ZipFile::DirectoryEntry& entry)
{
    if ((entry.mVersionMadeBy >> 8) != kMadeOnUnix)
        return true;
    const std::uint32_t type = (entry.mExternalAttributes >> 16) & kUnixTypeMask;
    return type == 0 || type == kUnixRegular || type == kUnixDirectory;
}

// Compares whole path components, not characters, so /a/bc is not inside /a/b although the text
// starts the same. Both paths must already be normalized, since a ".." would be compared as an
// ordinary component. The root itself is not inside itself: the last test asks for at least one
// further component.
bool IsInside(const fs::path& candidate, const fs::path& root)
{
    auto c = candidate.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++c)
        if (c == candidate.end() || *c != *r)
            return false;
    return c != candidate.end();
}

bool ReadArchive(const fs::path& archive, zip::ZipFile& zip, std::string& error)
{
    std::error_code ec;
    // The size is tested before parsing because the zip object holds the entry contents in memory.
    const auto size = fs::file_size(archive, ec);
    if (ec || !fs::is_regular_file(archive, ec))
    {
        error = "cannot read the archive";
        return false;
    }
    if (size > kMaxArchiveBytes)
    {
        error = "the archive is too large";
        return false;
    }
    std::ifstream in(archive, std::ios::binary);
    if (!in)
    {
        error = "cannot open the archive";
        return false;
    }
    try
    {
        zip.ReadCentralDirectory(in);
    }
    catch (const std::exception& e)
    {
        // A parse that throws midway may have filled part of both containers, so they are emptied
        // and the caller never works on half an archive.
        zip.mEntries.clear();
        zip.mFiles.clear();
        error = e.what();
        return false;
    }
    return true;
}
} // namespace

ScratchFolder::ScratchFolder(const fs::path& parent)
{
    std::error_code ec;
    fs::create_directories(parent, ec);
    // Each attempt draws a new random name, so a collision just leads to another try. After eight
    // failures the path stays empty, which is what IsValid() reports.
    for (int attempt = 0; attempt < 8 && path.empty(); ++attempt)
    {
        // create_directory is false for a folder that already exists: never share one.
        const fs::path candidate = parent / ("tmp-" + FillRandomHex("%%%%%%%%%%%%%%%%"));
        if (fs::create_directory(candidate, ec) && !ec)
            path = candidate;
    }
    if (path.empty())
        CLog::LogError(kCategory, "[ScratchFolder] Couldn't create a scratch folder in ", parent.string());
}

ScratchFolder::~ScratchFolder()
{
    // An empty path means the constructor made nothing, so there is nothing to remove. A failed
    // removal can only be logged, as a destructor has no caller to report to.
    if (path.empty())
        return;
    std::error_code ec;
    if (!RemoveTree(path, path.parent_path(), ec))
        CLog::LogError(kCategory, "[ScratchFolder] Couldn't remove ", path.string(), " : ", ec.message());
}

bool IsSafeArchiveEntryName(std::string_view name)
{
    if (!zip::ZipFile::IsSafeEntryName(name))
        return false;
    // Exactly one trailing slash is dropped, so "Set/" is checked as "Set", while "Set//" still
    // ends in an empty component and is refused below.
    if (name.back() == '/')
        name.remove_suffix(1);
    if (name.empty())
        return false;
    std::size_t start = 0;
    // The test is <= so that an empty last component is seen too. For "a/b" the parts are "a"
    // (start 0) and "b" (start 2); then start becomes 4, past the size of 3, and the loop ends.
    // For "a//b" the second part is empty and the name is refused.
    while (start <= name.size())
    {
        const std::size_t slash = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == ".." || !IsValidPresetPathName(part))
            return false;
        start = slash + 1;
    }
    return true;
}

bool ExtractArchive(const fs::path& archive, const fs::path& destination, std::string& firstEntry,
                    std::string& error)
{
    firstEntry.clear();
    zip::ZipFile zip;
    if (!ReadArchive(archive, zip, error))
        return false;
    if (zip.mEntries.empty())
    {
        // Also what a file too short to be an archive reads as.
        error = "the archive holds no entry";
        return false;
    }
    if (zip.mEntries.size() > kMaxArchiveEntries)
    {
        error = "the archive holds too many entries";
        return false;
    }

    std::error_code ec;
    // The root is made canonical so that the component comparison with later canonical parents
    // works even when the destination was given through a link or a relative path.
    const fs::path root = fs::canonical(destination, ec);
    if (ec || !fs::is_directory(root, ec))
    {
        error = "the extraction folder does not exist";
        return false;
    }

    // Every entry is checked before the first byte is written.
    std::set<std::string> names;
    // The pointers refer to elements of zip.mEntries, so that vector must not change until the
    // write loop is done.
    std::vector<std::pair<fs::path, const zip::ZipFile::DirectoryEntry*>> targets;
    for (const auto& entry : zip.mEntries)
    {
        const std::string& name = entry.mFileName;
        if (!IsSafeArchiveEntryName(name))
        {
            error = "unsafe entry name " + name;
            return false;
        }
        if (!IsPlainEntry(entry))
        {
            error = "link or device entry " + name;
            return false;
        }
        // Dropping the slash makes "a" and "a/" the same name, so a file and a folder entry of one
        // name count as duplicates.
        std::string folderless = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
        if (!names.insert(folderless).second)
        {
            error = "duplicate entry " + name;
            return false;
        }
        const fs::path target = (root / fs::path(folderless)).lexically_normal();
        if (!IsInside(target, root))
        {
            error = "entry leaves the extraction folder " + name;
            return false;
        }
        targets.emplace_back(target, &entry);
    }
    // Contents are looked up by the full entry name. Checking them all here keeps a missing one
    // from stopping the extraction halfway, and makes the at() call in the write loop certain to
    // find its key.
    for (const auto& [target, entry] : targets)
        if (entry->mFileName.back() != '/' && zip.mFiles.find(entry->mFileName) == zip.mFiles.end())
        {
            error = "entry without content " + entry->mFileName;
            return false;
        }
    // The set is sorted byte by byte, so begin() is the smallest name: "Set" comes before "Set/a".
    // It is filled in before writing starts, so it may be set even when a write then fails.
    if (!names.empty())
        firstEntry = *names.begin();

    for (const auto& [target, entry] : targets)
    {
        const bool isFolder = entry->mFileName.back() == '/';
        fs::create_directories(isFolder ? target : target.parent_path(), ec);
        if (ec)
        {
            error = "cannot create the folder of " + entry->mFileName + " : " + ec.message();
            return false;
        }
        if (isFolder)
            continue;
        // The folders were made here, from checked names only, so no link lies on the way;
        // the parent is checked all the same before a file is created.
        const fs::path parent = fs::canonical(target.parent_path(), ec);
        // symlink_status does not follow links, so even a dangling link counts as existing. This
        // also catches what the name set cannot, such as a file "a" after "a/b" has made "a" a
        // folder, or names differing only in case on a file system that ignores case.
        if (ec || !(parent == root || IsInside(parent, root)) || fs::exists(fs::symlink_status(target)))
        {
            error = "entry target is not a new file inside the extraction folder " + entry->mFileName;
            return false;
        }
        const std::string& content = zip.mFiles.at(entry->mFileName);
        std::ofstream out(target, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // Closing flushes the buffer, so an error such as a full disk shows in the stream state
        // tested next.
        out.close();
        if (!out)
        {
            error = "cannot write " + entry->mFileName;
            return false;
        }
    }
    return true;
}

bool ListArchive(const fs::path& archive, std::vector<std::string>& names, std::string& error)
{
    names.clear();
    zip::ZipFile zip;
    if (!ReadArchive(archive, zip, error))
        return false;
    // Names are returned as stored, without the checks of ExtractArchive, and an archive without
    // entries gives an empty list and true.
    for (const auto& entry : zip.mEntries)
        names.push_back(entry.mFileName);
    return true;
}

bool WriteFolderArchive(const fs::path& folder, const fs::path& archive, const std::string& rootName,
                        std::string& error, bool includeRoot, ExistingArchive existing)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
    {
        error = "the folder does not exist";
        return false;
    }
    // The link itself is examined, not its target, so a link at the archive's path counts as an
    // existing file.
    const fs::file_status present = fs::symlink_status(archive, ec);
    if (fs::is_directory(present))
    {
        error = "a folder holds the archive's place";
        return false;
    }
    if (fs::exists(present) && existing == ExistingArchive::Keep)
    {
        error = "the archive already exists";
        return false;
    }
    const std::string prefix = rootName.empty() ? std::string() : rootName + "/";
    if (!prefix.empty() && !IsSafeArchiveEntryName(prefix))
    {
        error = "invalid root name " + rootName;
        return false;
    }

    zip::ZipFile zip;
    if (includeRoot && !prefix.empty())
    {
        std::istringstream empty;
        if (!zip.AddFile(prefix, empty))
        {
            error = "cannot add " + prefix;
            return false;
        }
    }
    std::vector<fs::path> entries;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
        entries.push_back(it->path());
    // An iteration error also ends the loop above, so without this test a partly listed folder
    // would be archived as if complete.
    if (ec)
    {
        error = "cannot list the folder : " + ec.message();
        return false;
    }
    // Directory iteration has no defined order. Sorting makes the entry order repeatable and puts
    // each folder before its content.
    std::sort(entries.begin(), entries.end());
    for (const auto& path : entries)
    {
        const auto status = fs::symlink_status(path, ec);
        if (ec || fs::is_symlink(status) || !(fs::is_directory(status) || fs::is_regular_file(status)))
            continue; // only what the playlist owns travels
        std::string name = prefix + fs::relative(path, folder, ec).generic_string();
        if (ec)
        {
            error = "cannot name " + path.string();
            return false;
        }
        bool added = false;
        if (fs::is_directory(status))
        {
            std::istringstream empty;
            added = zip.AddFile(name + "/", empty);
        }
        else
        {
            std::ifstream in(path, std::ios::binary);
            added = in && zip.AddFile(name, in);
        }
        if (!added)
        {
            error = "cannot add " + name;
            return false;
        }
    }

    // The temporary file sits in the archive's own folder because neither a rename nor a hard link
    // can cross file systems.
    const fs::path temporary = archive.parent_path() / (archive.filename().string() + ".part-" + FillRandomHex("%%%%%%%%"));
    try
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            error = "cannot create " + temporary.string();
            return false;
        }
        zip.Write(out);
        out.close();
        // Thrown into the handler below so that a failed write and an exception from the zip code
        // share one cleanup.
        if (!out)
            throw std::runtime_error("write failed");
    }
    catch (const std::exception& e)
    {
        fs::remove(temporary, ec);
        error = std::string("cannot write the archive : ") + e.what();
        return false;
    }
    if (existing == ExistingArchive::Replace)
    {
        // rename() swaps the whole file in at once: a reader never sees half an archive, and a
        // link in the chosen place is replaced, not written through.
        fs::rename(temporary, archive, ec);
    }
    else
    {
        // link() refuses an existing name where rename() would replace it.
        fs::create_hard_link(temporary, archive, ec);
        if (ec && ec != std::errc::file_exists && !fs::exists(fs::symlink_status(archive)))
            fs::rename(temporary, archive, ec); // a file system without links
    }
    // A separate error code keeps the outcome of the rename or link in ec. After a link the file
    // has two names and removing one leaves the archive; after a rename the temporary name is
    // already gone.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    if (ec)
    {
        error = "cannot rename the archive : " + ec.message();
        return false;
    }
    return true;
}

} // namespace Corvell::JuceCorvellLib::UserPresets
