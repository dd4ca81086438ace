/*
 * Creates, removes, moves and rewrites the folders and files of presets, and reads their times.
 * Removals, moves and writes take a base folder and refuse paths outside it. Filesystem calls use
 * error codes, so failures are mostly logged and returned as false; CreateBankFolder also throws
 * when a non-directory is in the way.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"

#include <chrono>
#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
void LogRefused(const char* what, const fs::path& path)
{
    CLog::Log("preset", kLogError, what, " `", path.string(), "`: outside its folder");
}

void LogFailure(const char* what, const fs::path& path, const std::error_code& error)
{
    CLog::Log("preset", kLogError, what, " `", path.string(), "` with error: `", error.message(), "`");
}
} // namespace

std::optional<fs::path> UserBankFolder(const fs::path& root, const std::string& instrumentFolder,
                                       const std::string& bank)
{
    // Both names become path components, and appending an absolute path would replace `root`
    // altogether.
    if (root.empty() || !IsValidPresetPathName(bank) || !IsValidPresetPathName(instrumentFolder))
        return std::nullopt;
    return root / instrumentFolder / "User" / bank;
}

bool CreateBankFolder(const fs::path& folder)
{
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (fs::exists(status) && !fs::is_directory(status))
        throw std::runtime_error("Cannot create pack: Path already exists and is not a directory");
    // True is kept for a folder made by this call; an existing one gives false without a log
    // entry.
    if (fs::is_directory(status))
        return false;
    if (!fs::create_directories(folder, error))
    {
        LogFailure("Failed to create:", folder, error);
        return false;
    }
    return true;
}

bool RemoveEmptyFolderUnder(const fs::path& folder, const fs::path& base)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(folder, error);
    // Tested before `error`, which may also be set for a missing path; a folder already gone
    // counts as removed.
    if (status.type() == fs::file_type::not_found)
        return true;
    if (error)
    {
        // Cannot tell whether it is there: leave it.
        LogFailure("Failed to remove:", folder, error);
        return false;
    }
    if (!IsPathUnderRoot(folder, base))
    {
        LogRefused("Refused to remove:", folder);
        return false;
    }
    // The status does not follow links, so a link to a directory is left alone, as is a folder
    // with contents.
    if (!fs::is_directory(status) || !fs::is_empty(folder, error) || error)
        return false;
    // Not recursive: if a file appears after the check, this fails instead of deleting it.
    if (!fs::remove(folder, error))
    {
        LogFailure("Failed to remove:", folder, error);
        return false;
    }
    return true;
}

bool RemoveFileUnder(const fs::path& path, const fs::path& base, std::string* failure)
{
    if (!IsPathUnderRoot(path, base))
    {
        LogRefused("Refused to remove:", path);
        if (failure != nullptr)
            *failure = "outside " + base.string();
        return false;
    }
    std::error_code error;
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found)
        return true;
    // fs::remove would delete an empty directory too, so a directory is turned into an error
    // first.
    if (!error && fs::is_directory(status))
        error = std::make_error_code(std::errc::is_a_directory);
    if (error || !fs::remove(path, error))
    {
        LogFailure("Failed to remove:", path, error);
        if (failure != nullptr)
            *failure = error.message();
        return false;
    }
    return true;
}

bool MoveFolderUnder(const fs::path& from, const fs::path& to, const fs::path& base)
{
    if (!IsPathUnderRoot(from, base) || !IsPathUnderRoot(to, base))
    {
        LogRefused("Refused to move:", from);
        return false;
    }
    std::error_code error;
    // Checking the link itself makes even a dangling link at `to` count as occupied.
    if (!fs::is_directory(fs::symlink_status(from, error)) || fs::exists(fs::symlink_status(to, error)))
        return false;
    fs::create_directories(to.parent_path(), error);
    if (!MoveTree(from, to, base, error))
    {
        LogFailure("Failed to move:", from, error);
        return false;
    }
    return true;
}

bool ReplaceFileContents(const fs::path& target, const std::string& contents, const fs::path& base)
{
    if (!IsPathUnderRoot(target, base) || !IsValidPresetPathName(target.filename().string()))
    {
        LogRefused("Refused to write:", target);
        return false;
    }
    // The random part keeps two writers off the same temporary file; sharing the target's folder
    // lets the rename stay on one volume.
    std::random_device random;
    const fs::path temporary
        = target.parent_path() / ("." + target.filename().string() + "." + std::to_string(random()) + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << contents;
        // Closing flushes the buffer, so a full disk may show only now; the stream is tested
        // afterwards.
        out.close();
        if (!out)
        {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            CLog::Log("preset", kLogError, "Failed to write: `", temporary.string(), "`");
            return false;
        }
    }
    std::error_code error;
    // The target keeps its old contents up to this step, so a failed write or rename does not
    // damage it.
    fs::rename(temporary, target, error);
    if (error)
    {
        LogFailure("Failed to replace:", target, error);
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return false;
    }
    return true;
}

std::uint64_t FileWriteTimeOr(const fs::path& path, std::uint64_t fallback)
{
    std::error_code error;
    const auto time = fs::last_write_time(path, error);
    if (error)
        return fallback;
    // The file clock's epoch varies by platform, so the time is converted to the system clock
    // before counting seconds.
    const auto seconds
        = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(time).time_since_epoch()).count();
    // Zero and negative counts give the fallback; cast to unsigned, -1 would become a huge time.
    return seconds > 0 ? static_cast<std::uint64_t>(seconds) : fallback;
}

std::uint64_t NowInSeconds()
{
    // Whole seconds on the same clock as FileWriteTimeOr, so the two results can be compared.
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
}

} // namespace Corvell::JuceCorvellLib
