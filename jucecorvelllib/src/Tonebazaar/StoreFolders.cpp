/*
 * Names, creates and removes a temporary folder, and merges a pack's files into their destination.
 * Installing is a mutual recursion: MoveFolderContentsInto hands the entries of a folder to
 * MoveEntryInto, which copies a file or calls MoveFolderContentsInto again for a folder. An entry
 * that is left out counts as success, while a failed copy makes the result false up the whole
 * chain. The calls that touch the disk report through an error_code, which must be checked or
 * cleared before the next step relies on it.
 */
#include "jucecorvelllib/src/Tonebazaar/StoreFolders.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/utils.h"

#include <algorithm>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

// Picks a name without creating anything; CreateTemporaryDirectory does that later. A standard
// exception ends in an empty path, which the create and remove functions accept and ignore.
fs::path MakeTemporaryDirectoryPath()
{
    try
    {
        const std::string root = Corvell::Resources::GetInstance()->GetDataRoot();
        if (root.empty())
            return {};
        fs::path path;
        std::error_code error;
        // Draws again while the name is taken. symlink_status looks at a link itself, so a
        // dangling link counts as taken too.
        do
            path = fs::path(root) / "tmp" / FillRandomHex("%%%%-%%%%-%%%%-%%%%");
        while (fs::exists(fs::symlink_status(path, error)));
        return path;
    }
    catch (const std::exception& error)
    {
        CLog::LogError("init", "TonebazaarController: failed to get temporary directory path: ", error.what());
        return {};
    }
}

void CreateTemporaryDirectory(const fs::path& path)
{
    if (path.empty())
        return;
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        return;
    // Creates the missing "tmp" parent as well.
    fs::create_directories(path, error);
    if (error)
        CLog::LogError("init", "TonebazaarController: failed to create temporary directory: ", error.message());
}

void RemoveTemporaryDirectory(const fs::path& path, const fs::path& root)
{
    if (path.empty())
        return;
    std::error_code error;
    if (fs::exists(fs::symlink_status(path, error)))
        RemoveTree(path, root, error);
    if (error)
        CLog::LogError("filesystem", "[Tonebazaar] Cannot remove ", path.string(), ": ", error.message());
}

namespace
{
// Tests the folder that holds the target. With an empty list the answer is false, so the default
// argument of MoveEntryInto switches replacing off.
bool IsBelowAny(const fs::path& target, const ReplaceableFolders& folders)
{
    return std::any_of(folders.begin(), folders.end(),
                       [&](const fs::path& folder) { return IsPathInside(target.parent_path(), folder); });
}

// The new file takes the old one's place in one rename: a reader never sees half a file, and a
// failed copy leaves the old one as it was.
bool ReplaceFile(const fs::path& source, const fs::path& target)
{
    std::error_code error;
    fs::path temporary = target;
    // The temporary file lies beside the target, so the rename stays within one folder: "Bass.db"
    // is first written as something like "Bass.db.part-1a2b3c4d".
    temporary += ".part-" + FillRandomHex("%%%%%%%%");
    if (fs::copy_file(source, temporary, fs::copy_options::none, error) && !error)
        fs::rename(temporary, target, error);
    if (!error)
        return true;
    CLog::LogError("internal", "Error when copying file:", error.message());
    // A separate code, because the copy may have failed before there was a file to remove.
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
}
} // namespace

bool MoveEntryInto(const fs::path& source, const fs::path& destinationFolder, const ReplaceableFolders& replaceable)
{
    std::error_code error;
    // Reads the entry itself, so a link is neither folder nor regular file here and is skipped
    // below.
    const fs::file_status sourceStatus = fs::symlink_status(source, error);
    if (error)
    {
        CLog::LogError("internal", "Error when copying file:", error.message());
        return false;
    }
    const bool sourceIsFolder = fs::is_directory(sourceStatus);
    if (!sourceIsFolder && !fs::is_regular_file(sourceStatus))
    {
        // A pack delivers files and folders only; anything else stays behind.
        CLog::LogWarning("internal", "[Tonebazaar] Not a file, left out: ", source.string());
        return true;
    }

    const fs::path target = destinationFolder / source.filename();
    const fs::file_status targetStatus = fs::symlink_status(target, error);
    // A target that does not exist yet is the normal case, but the status call may report it as an
    // error.
    error.clear();
    const bool targetExists = fs::exists(targetStatus);
    const bool targetIsFolder = fs::is_directory(targetStatus);
    if (targetExists && !sourceIsFolder && fs::is_regular_file(targetStatus) && IsBelowAny(target, replaceable))
        return ReplaceFile(source, target);
    // Two folders are the one remaining pair that may share a name; they are merged further down.
    if (targetExists && !(sourceIsFolder && targetIsFolder))
    {
        // What is there may be the user's (presets, a database, a link they made): it stays,
        // and this entry of the pack is left out.
        CLog::LogError("internal", "[Tonebazaar] Left out, something else is already there: ", target.string());
        return true;
    }

    if (!sourceIsFolder)
    {
        // With copy_options::none a file that has appeared at the target since the check makes the
        // copy fail instead of being overwritten.
        fs::copy_file(source, target, fs::copy_options::none, error);
        if (error)
        {
            CLog::LogError("internal", "Error when copying file:", error.message());
            return false;
        }
        return true;
    }
    return MoveFolderContentsInto(source, target, replaceable);
}

bool MoveFolderContentsInto(const fs::path& source, const fs::path& destinationFolder,
                            const ReplaceableFolders& replaceable)
{
    std::error_code error;
    // A link to a folder is refused as a source, because its target is not looked at.
    if (!fs::is_directory(fs::symlink_status(source, error)))
        return false;
    // Nested folders come from MoveEntryInto, which never leaves a link in their place; the
    // top folder (the presets root, say) may be a link the user made.
    const fs::file_status destinationStatus = fs::status(destinationFolder, error);
    // A missing destination may have set the code; left in place, it would be taken for a failure
    // below.
    error.clear();
    if (!fs::exists(destinationStatus))
        fs::create_directories(destinationFolder, error);
    else if (!fs::is_directory(destinationStatus))
        return false;
    if (error)
    {
        CLog::LogError("internal", "Error when copying file:", error.message());
        return false;
    }
    bool moved = true;
    fs::directory_iterator entries(source, error);
    // The call stands before "&& moved" so that the remaining entries are still copied after one
    // has failed. The other way round, the first failure would skip them.
    for (const fs::directory_iterator end; !error && entries != end; entries.increment(error))
        moved = MoveEntryInto(entries->path(), destinationFolder, replaceable) && moved;
    // Also reached when the folder could not be opened, as the loop then does not run.
    if (error)
    {
        CLog::LogError("internal", "Error when copying file:", error.message());
        return false;
    }
    return moved;
}

} // namespace Corvell::JuceCorvellLib
