#pragma once

/** The playlist model bound to the preset browser: it loads the preset of an entry into the
    instrument, steps song by song and entry by entry, selects presets by number, edits
    playlists that need not be the current one, pastes copied entries, and exports and imports
    playlist archives.

    The preset browser controller creates the one controller of an instance and owns it.
    @code
    auto playlists = std::make_unique<PlaylistController>(model, presetManager, this, true);
    playlists->SelectPlaylist("Live");
    playlists->LoadAdjacentSong(true); // the first preset of the next song that has presets
    @endcode
    Message thread only, except the import, which runs on a task of its own while the message
    thread waits in StartImport.
*/

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "jucecorvelllib/src/UserPresets/PlaylistArchive.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What the connected hardware controller shows of a playlist; nothing connected by default. */
struct PlaylistHardwareDisplay
{
    bool canShowPlaylistInfo = false;
    bool isMXE3 = false;
    bool isQuillo3 = false;
};

class PlaylistController : public IPlaylistController
{
public:
    /** Throws std::runtime_error without a browser controller; loads the playlist names. */
    PlaylistController(PresetBrowserModel* model, IPresetManager* presetManager,
                       PresetBrowserController* browserController, bool localPlaylists = true);

    // The model's names reloaded, then the browser's "My Playlists" group.
    void RefreshPlaylistNames() override;
    // The hardware controller's browser lists the playlists: it is shown again.
    void NotifyPlaylistContentChanged() override;
    bool PasteCopiedElements(std::int32_t index, const std::string& playlist) override;
    /** An entry whose preset is asked for becomes current only once that load succeeded
        (OnPresetLoadResult): true here means asked for. */
    bool LoadEntry(std::int32_t index, bool markOnly) override;
    void OnPresetLoadResult(const std::string& path, bool loaded) override;
    bool Export(const std::string& playlist, const std::string& archivePath, const std::string& rootName) override;

    // Selection
    bool SelectEntry(int song, int preset, bool markOnly) override;
    void SelectFirstPreset() override;
    void SelectNextSong() override;
    void SelectPreviousSong() override;
    void SelectNextPresetEntry() override;
    void SelectPreviousPresetEntry() override;
    void LoadSelectedEntry() override;
    void LoadAdjacentSong(bool next) override;
    std::string GetSelectedPresetDisplayName(bool withNumber) const override;
    /** Loads preset `number` counted from the numbering song's first preset on through the
        following songs; false when the number runs past the entries. */
    bool SelectPresetByNumber(std::int32_t number);
    /** The name of the song holding the selected entry; empty when none. */
    std::string GetSelectedSongName() const;

    // Edits of a playlist's file (the playlist need not be the current one)
    /** Appends the presets to the last song (a new default song when there is none). */
    virtual void AddPresetsToPlaylist(const std::vector<std::string>& presetPaths, const std::string& playlist);
    /** Appends the preset to the song of that name, else to the last song. */
    virtual void AddPresetToSong(const std::string& presetPath, const std::string& playlist, const std::string& song);
    /** Each preset at its position in the song of that name, else in the last song. */
    virtual void AddPresetsToSong(const std::vector<std::pair<std::string, std::int32_t>>& presets,
                                  const std::string& playlist, const std::string& song);
    /** Removes the entries of those uuids and deletes their copies. */
    virtual void RemovePresetsFromPlaylist(const std::string& playlist, const std::vector<PresetInfoRecord>& records);
    /** Deletes the rows of every playlist whose folder is gone. */
    void RemoveStalePlaylistRows();

    // Archives
    /** Imports a playlist archive on a worker while this (message) thread keeps serving its
        message loop; the names are reloaded after a successful import. */
    bool StartImport(const std::filesystem::path& archivePath);
    /** Imports an unpacked legacy project folder as the playlist `name` (made unique). */
    bool ImportLegacy(const std::string& name, const std::filesystem::path& folder);
    bool ProcessPresetsFromImport();

protected:
    /** The connected hardware controller's display; none without a hardware manager. */
    virtual PlaylistHardwareDisplay GetHardwareDisplay() const;
    /** Shows the selected preset's texts on the hardware controller's screen. */
    virtual void ShowPresetInfoOnHardware(const std::string& preset, const std::string& song);

private:
    PlaylistArchiveTarget MakeArchiveTarget();
    /** Reloads the names on the message thread and waits for it (bounded): called from the
        import task, whose caller serves the message loop meanwhile. */
    void RefreshPlaylistNamesFromImport();
    /** Selects the preset entry that follows (precedes) the selected one; false when none. */
    bool SelectPresetEntry(std::int32_t step);
    std::int32_t FindSongHeader(std::int32_t songIdx) const;
    bool IsPresetEntry(std::int32_t index) const;
    /** The current entry was set: the views, the hardware and the host hear of it. */
    void AnnounceCurrentEntry();

    /** The entry whose load was asked for and has not ended yet; -1 for none. */
    std::int32_t mPendingIndex = -1;
    std::string mPendingPath;
    std::string mPendingUuid;
};

} // namespace Corvell::JuceCorvellLib
