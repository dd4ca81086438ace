#pragma once

/** Playlists of the older "concert" format brought into this product's playlist folders.

    A legacy playlist file ("plugin.concert.xml") lists playlists whose presets lie in a folder
    named after each playlist; one file becomes one playlist here, each legacy playlist one
    song, each readable preset a copy in the song's folder under a fresh uuid. Every name and
    path read from the file is checked: sources stay inside the legacy folder, destinations
    inside the playlists folder, and no existing file is replaced.
    @code
    std::vector<LegacyPlaylist> playlists;
    if (PlaylistLegacyImporter::ParseFromFile(xmlPath, playlists))
    {
        LegacyProjectImport import { name, {} };
        PlaylistLegacyImporter::MakeUniquePlaylistName(import.name, presetsRoot, "Keystrand");
        if (PlaylistLegacyImporter::UpdatePathPresetToMove(folder, playlists, import, presetsRoot, "Keystrand"))
            PlaylistLegacyImporter::CopyPlaylists(import.moves, playlistsFolder);
    }
    @endcode
    Stateless; runs on the caller's thread. Nothing throws.
*/

#include "basictools/constants/LegacyPlaylistImport.h"
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib::UserPresets
{

struct LegacyPlaylistPreset
{
    std::int32_t idx = 0;
    /** Relative to the playlist's legacy folder as read; the copied file once relocated. */
    std::string path;
    std::string name;
    std::string uuid;
};

struct LegacyPlaylist
{
    std::int32_t idx = 0;
    std::string name;
    std::string notes;
    std::vector<LegacyPlaylistPreset> presets;
};

struct PresetToMove
{
    std::string source;
    std::string destinationFolder;
    std::string destinationFile;
};

struct LegacyProjectImport
{
    std::string name;
    std::vector<PresetToMove> moves;
};

/** Playlist name -> the legacy playlists that become its songs. */
using LegacyPlaylistsByProject = std::map<std::string, std::vector<LegacyPlaylist>>;

class PlaylistLegacyImporter
{
public:
    static constexpr const char* kPlaylistFileName = LegacyConcertFileName.data();
    static constexpr const char* kProjectExtension = PlaylistFileExtension.data();
    static constexpr const char* kOlderProjectExtension = LegacyConcertExtension.data();
    static constexpr const char* kSkippedProject = "Demo Playlist";

    /** Reads a legacy playlist file; true when at least one playlist was read. Playlists and
        presets whose names or paths cannot name a file inside their folder are left out. */
    static bool ParseFromFile(const std::string& path, std::vector<LegacyPlaylist>& playlists);

    /** Appends " (n)" to `name` until no playlist folder of that name exists below the presets
        root for any instrument (and for `instrumentName`). */
    static void MakeUniquePlaylistName(std::string& name, const std::filesystem::path& presetsRoot,
                                       const std::string& instrumentName);

    /** Whether presets root / `relative` exists. */
    static bool PlaylistFolderExists(const std::string& relative, const std::filesystem::path& presetsRoot);

    /** Plans the copy of every readable preset into root/<instrument>/Playlists/<import.name>/
        <playlist>/<uuid>/<name> and points the preset at it; true when one was planned. Every
        reference is a copy of its own, so the copies together are held to `copyBudget` bytes:
        a file listed over and over cannot make the import read and write without end. */
    static bool UpdatePathPresetToMove(const std::filesystem::path& legacyPlaylistFolder,
                                       std::vector<LegacyPlaylist>& playlists, LegacyProjectImport& import,
                                       const std::filesystem::path& presetsRoot, const std::string& instrumentName,
                                       std::uintmax_t copyBudget = kMaxArchiveBytes);

    /** Copies the planned files; true when every destination exists afterwards. A destination
        outside `playlistsFolder` or one that already exists is refused. */
    static bool CopyPlaylists(const std::vector<PresetToMove>& moves, const std::filesystem::path& playlistsFolder);

    /** Deletes a folder tree strictly inside `root` (RemoveTree); true when it no longer exists. */
    static bool ClearPath(const std::filesystem::path& folder, const std::filesystem::path& root);

    /** Migrates resources/"projects" once (when "project_info.xml" is there) and only reads it:
        the resources folder may lie in a read-only, shared bundle. Each project archive is
        unpacked into a scratch folder below `temporaryFolder` and becomes an entry of `result`;
        the folder is backed up into `dataRoot`/"ProjectsBackup.zip" (a fresh name when that
        exists), the backup is reopened and checked, and only then is the folder's canonical
        path added to `dataRoot`/"ProjectsImported.txt", which later runs find it in. True with
        nothing done when there is nothing to migrate or the folder was imported before; false
        when the run could not complete (without a data root or temporary folder nothing is
        read). */
    static bool ImportLegacyQXV(LegacyPlaylistsByProject& result, const std::filesystem::path& resourcesFolder,
                                const std::filesystem::path& presetsRoot, const std::string& instrumentName,
                                const std::filesystem::path& dataRoot, const std::filesystem::path& temporaryFolder);

    /** Appends the names of the ".zvlst" entries of `folder`; true when `names` is not empty. */
    static bool GetAvailableProjectsQXV(const std::filesystem::path& folder, std::vector<std::string>& names);

    /** Extracts `archive` into `outputFolder` and names its project folder `name` + ".zvlst". */
    static bool UnzipAndRenameProject(const std::string& name, const std::filesystem::path& archive,
                                      const std::filesystem::path& outputFolder);

    /** Writes `folder` into a new archive `archive` below a directory "projects"; true when the
        archive was written and, reopened, lists every file of `folder`. */
    static bool BackupFolder(const std::filesystem::path& archive, const std::filesystem::path& folder);
};

} // namespace Corvell::JuceCorvellLib::UserPresets
