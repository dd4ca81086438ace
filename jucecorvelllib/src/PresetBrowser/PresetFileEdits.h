#pragma once

/** The file-system steps of the browser's edits: bank folders and rewritten preset files.
    Every step checks its target first: a name must pass the name rules, and the weakly
    canonical target must lie strictly below the folder it is meant for, so no edit can reach
    outside the presets root or touch the folder itself. Failures are logged in the category
    "preset" and answered by false; nothing throws except where noted.
    @code
    const auto folder = UserBankFolder(root, "Brindle 2", "My Bank");
    if (folder && CreateBankFolder(*folder)) ...
    @endcode
*/

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** root / instrument folder / "User" / bank; nothing when the bank or instrument folder name
    fails the name rules. */
std::optional<std::filesystem::path> UserBankFolder(const std::filesystem::path& root,
                                                    const std::string& instrumentFolder, const std::string& bank);

/** Creates the folder with its parents: true when it was created, false when it existed.
    Throws std::runtime_error "Cannot create pack: Path already exists and is not a directory"
    when a file holds its place. */
bool CreateBankFolder(const std::filesystem::path& folder);

/** Removes `folder` when it is empty and strictly below `base`; false otherwise. A missing
    folder is not an error: true. */
bool RemoveEmptyFolderUnder(const std::filesystem::path& folder, const std::filesystem::path& base);

/** Removes the file `path` when it is strictly below `base`; true when it is gone. On failure
    `failure`, when given, receives the reason's text. */
bool RemoveFileUnder(const std::filesystem::path& path, const std::filesystem::path& base,
                     std::string* failure = nullptr);

/** Moves the folder `from` whole to `to` (which must not exist); both strictly below `base`. */
bool MoveFolderUnder(const std::filesystem::path& from, const std::filesystem::path& to,
                     const std::filesystem::path& base);

/** Writes `contents` to `target` through a temporary file in the same folder that is renamed
    over it, so a failed write leaves the old file whole. `target` must lie strictly below `base`. */
bool ReplaceFileContents(const std::filesystem::path& target, const std::string& contents,
                         const std::filesystem::path& base);

/** The file's last write time in whole seconds since 1970; `fallback` when it cannot be read. */
std::uint64_t FileWriteTimeOr(const std::filesystem::path& path, std::uint64_t fallback);

/** Now, in whole seconds since 1970-01-01 UTC. */
std::uint64_t NowInSeconds();

} // namespace Corvell::JuceCorvellLib
