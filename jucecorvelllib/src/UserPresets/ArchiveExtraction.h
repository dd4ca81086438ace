#pragma once

/** Unpacking and writing the zip archives that playlists travel in, with the archive treated
    as untrusted: every entry is checked before anything is written, and output goes to a
    temporary name that is renamed only once the archive is complete.
    @code
    ScratchFolder scratch(presetsRoot);
    std::string firstEntry, error;
    if (scratch.IsValid() && ExtractArchive(archivePath, scratch.GetPath(), firstEntry, error))
        ...; // scratch is removed when it goes out of scope
    @endcode
*/

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::JuceCorvellLib::UserPresets
{

/** Largest archive read whole into memory. */
inline constexpr std::uintmax_t kMaxArchiveBytes = 512u * 1024u * 1024u;
/** Most entries an imported archive may hold. */
inline constexpr std::size_t kMaxArchiveEntries = 20000;

/** A folder of its own for one import, made with a random name in `parent`; removed with
    everything in it when the object ends. */
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::filesystem::path& parent);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool IsValid() const noexcept { return !path.empty(); }
    const std::filesystem::path& GetPath() const noexcept { return path; }

private:
    std::filesystem::path path;
};

/** Whether an archive entry name may be written below an extraction folder: relative, "/"
    separated (a backslash is refused, not read as a separator), no drive prefix, no "." or ".."
    component, no empty component except one trailing "/" of a folder entry, and every
    component a valid file name. */
bool IsSafeArchiveEntryName(std::string_view name);

/** Unpacks `archive` into the existing empty folder `destination`. Every entry is checked first
    (name, no link or device entry, count, duplicates, target inside `destination`); nothing is
    written when a check fails, and a failed write leaves files inside `destination` only.
    An archive without entries is refused. `firstEntry` is the byte-wise first entry name without its trailing
    "/"; `error` says why it failed. Never throws. */
bool ExtractArchive(const std::filesystem::path& archive, const std::filesystem::path& destination,
                    std::string& firstEntry, std::string& error);

/** What WriteFolderArchive does when a file is already at the archive's path. */
enum class ExistingArchive
{
    Keep,    ///< refuse, and leave the file as it is
    Replace, ///< replace it whole once the new archive is complete (a file the user chose)
};

/** Writes `folder` (recursively, without the folder itself) into the archive `archive`, every
    entry under `rootName` + "/" (folders as entries ending in "/"; with an empty root name the
    entries start at the folder's content; `includeRoot` adds the entry rootName + "/").
    Written to a temporary name beside it, closed, then renamed; an existing file is kept or
    replaced as `existing` says, a folder is never replaced, and nothing is left behind on
    failure. Links inside `folder` are not followed. Never throws. */
bool WriteFolderArchive(const std::filesystem::path& folder, const std::filesystem::path& archive,
                        const std::string& rootName, std::string& error, bool includeRoot = false,
                        ExistingArchive existing = ExistingArchive::Keep);

/** The entry names of a readable archive, in archive order; false when it cannot be read. */
bool ListArchive(const std::filesystem::path& archive, std::vector<std::string>& names, std::string& error);

} // namespace Corvell::JuceCorvellLib::UserPresets
