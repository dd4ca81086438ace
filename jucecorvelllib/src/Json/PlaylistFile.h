#pragma once

/** One playlist: its JSON file (the source of truth), its folder of preset copies and its rows
    in the preset database.

    Layout below the presets root:
        <instrument>/Playlists/<playlist>/<playlist>.json
        <instrument>/Playlists/<playlist>/<song>/<uuid>/<preset name>
    Each entry of a song is the playlist's own copy of a preset, in a folder named by the
    entry's uuid. Names read from the file are checked: a song or entry whose name, uuid or
    stored path does not fit that layout is dropped when the file is read, so nothing read from
    a file can name a file or folder outside the playlist's own uuid folders.
    @code
    PlaylistFile playlist("Live", "Keystrand", &browserController);
    auto* song = playlist.AddSong("Intro", -1);
    playlist.AddPresetToSong(presetPath, *song, -1);
    playlist.Save(true);
    @endcode
    A file object is used by one thread and dropped after the operation.
*/

#include "jucecorvelllib/src/Json/JsonFile.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/UserPresets/PlaylistEntry.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Whether `uuid` has the form of the identifiers this system makes: four groups of four
    lower-case hexadecimal digits joined by "-". */
bool IsPlaylistUuid(std::string_view uuid);
/** A new identifier of that form. */
std::string MakePlaylistUuid();
/** The instrument key of a playlist's instrument name, which is the instrument's folder name
    (its display name without the trailing blank the catalogue may give it); 0 when none. */
std::uint32_t GetPlaylistInstrumentKey(std::string_view instrument);
/** Whether a user-given playlist, song or preset name may name a folder or file. */
bool IsValidPlaylistItemName(std::string_view name);

class PlaylistFile : public JsonFile<JsonData::Playlist>
{
public:
    static constexpr const char* kPlaylistsFolder = "Playlists";
    static constexpr std::int32_t kVersion = 2;

    /** Reads root/<instrument>/Playlists/<name>/<name>.json and registers the playlist and its
        songs in the database. Throws CException for a name that cannot be a folder. */
    PlaylistFile(const std::string& playlistName, const std::string& instrumentName, PresetBrowserController* owner,
                 PresetBrowserModel* model, bool isLocal = true, bool fixedLayout = false);
    /** The owner's model. */
    PlaylistFile(const std::string& playlistName, const std::string& instrumentName, PresetBrowserController* owner);
    PlaylistFile(const PlaylistFile&) = default;

    bool Save(bool updateDatabase) override;
    bool UpdateDatabase() override;
    /** Drops the entries that are missing (no row, or no file) and answers the keys of the
        others by relative path. */
    std::map<std::string, std::string> CheckPresets();
    const JsonData::SongPreset* FindPresetByUuid(const std::string& uuid) const;

    // Preset copies
    bool ConvertPresetToPlaylistPreset(PresetData& data, const std::string& source, const std::string& destination);
    void AddPresetToSong(const std::string& source, JsonData::Song& song, std::int32_t index);
    void AddPresetToSongNamed(const std::string& source, const std::string& songName, std::int32_t index);
    void AddPresetsToLastSong(const std::vector<PresetData>& presets);
    void AddExistingPresetFiles(const std::vector<std::pair<std::string, std::string>>& files, JsonData::Song& song);
    bool UpdateUUID(const std::string& songName, const std::string& oldUuid, const std::string& newUuid);
    bool RenamePreset(const std::string& uuid, const std::string& newName);
    /** Removes the entries whose uuid is among `selection`'s; renumbers unless the layout is fixed. */
    void RemovePresets(std::vector<JsonData::SongPreset>& presets, const std::vector<PresetInfoRecord>& selection) const;
    /** Deletes one copy (rows, file and uuid folder); refused for a path that is not one of
        this playlist's copies. */
    void DeletePresetFile(const std::string& path);

    // Playlist and songs
    void SetIndex(std::int32_t index);
    /** False (nothing changed) for a name that cannot be a folder or a folder that cannot move. */
    bool Rename(const std::string& newName);
    PlaylistFile Duplicate(const std::string& newName);
    void Delete();
    /** The appended song; null (nothing changed) for a name that cannot be a folder. */
    JsonData::Song* AddSong(const std::string& songName, std::int32_t index);
    /** False (nothing changed) for a new name that cannot be a folder. */
    bool RenameSong(const std::string& oldName, const std::string& newName);
    void DeleteSong(const std::string& songName);
    void RebuildFromEntries(const std::vector<PlaylistEntry>& entries);
    void MovePresetToSongFolder(JsonData::SongPreset& entry, const JsonData::Song& song);

    const std::string& GetPlaylistKey() const noexcept { return playlistKey; }
    const std::string& GetInstrument() const noexcept { return instrument; }
    /** root/<instrument>/Playlists/<playlist>. */
    std::filesystem::path GetPlaylistFolder() const;
    /** The absolute '/' form of a stored relative path. */
    std::string AbsolutePath(const std::string& relative) const { return presetsRootText + relative; }
    /** The stored form ("/" + path below the presets root) of an absolute path; empty when it
        is not below the root. */
    std::string RelativePath(const std::string& absolute) const;

private:
    void Register();
    void DropUnsafeEntries();
    std::filesystem::path SongFolder(const std::string& songName) const;
    /** root/<instrument>/Playlists/<playlist>/<song>/<uuid>/<name>, '/' form. */
    std::string CopyPath(const std::string& songName, const std::string& uuid, const std::string& presetName) const;
    /** The copy an entry names when its stored path is one of this playlist's copies. */
    std::optional<std::filesystem::path> OwnCopyOf(const std::string& relative) const;
    /** Removes `folder` with its contents when it lies strictly below this playlist's folder. */
    bool RemoveOwnFolder(const std::filesystem::path& folder) const;
    std::string NextDefaultSongName() const;

    std::string playlistKey;
    std::filesystem::path presetsRoot;
    std::string presetsRootText;
    std::string instrument;
    std::string instrumentKey;
    bool isLocal = true;
    bool fixedLayout = false;
};

} // namespace Corvell::JuceCorvellLib
