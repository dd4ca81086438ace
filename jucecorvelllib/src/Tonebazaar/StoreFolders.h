#pragma once

/** The store's folders on disk: the instance's temporary download folder, and the moves that
    install a downloaded pack. A move never follows a link, copies regular files only (links,
    devices and pipes of a pack are left behind) and writes nothing outside its destination.
    @code
    const auto folder = MakeTemporaryDirectoryPath();   // <data root>/tmp/3fa0-91c2-77d1-0b4e
    CreateTemporaryDirectory(folder);
    if (MoveFolderContentsInto(folder / "Night Keys" / "Presets", presetsRoot))
        RemoveTemporaryDirectory(folder / "Night Keys" / "Presets", folder);
    @endcode
*/

#include <filesystem>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** A fresh path "tmp/" + a random name under the data root; empty when there is no data root. */
std::filesystem::path MakeTemporaryDirectoryPath();

/** Creates the folder with its parents when nothing is there; failures are logged. */
void CreateTemporaryDirectory(const std::filesystem::path& path);

/** Removes what is at `path` with everything in it, links not followed, when it lies strictly
    inside `root` (RemoveTree); failures and refusals are logged. */
void RemoveTemporaryDirectory(const std::filesystem::path& path, const std::filesystem::path& root);

/** Folders that hold only what one pack delivered (its factory presets, its shared files):
    below them, the pack's newer files replace its older ones. */
using ReplaceableFolders = std::vector<std::filesystem::path>;

/** Moves `source` into `destinationFolder` under its own name: a folder is merged into a
    folder of the same name; a regular file replaces a regular file of that name below one of
    `replaceable`; anything else already there (a file, a folder where the pack has a file, a
    link) is never removed or replaced: that entry of the pack is left out, with a logged error,
    and the move goes on. The source stays; the caller removes it after a success. */
bool MoveEntryInto(const std::filesystem::path& source, const std::filesystem::path& destinationFolder,
                   const ReplaceableFolders& replaceable = {});

/** MoveEntryInto for every entry of the folder `source`; false when `source` is no folder or
    an entry failed. */
bool MoveFolderContentsInto(const std::filesystem::path& source, const std::filesystem::path& destinationFolder,
                            const ReplaceableFolders& replaceable = {});

} // namespace Corvell::JuceCorvellLib
