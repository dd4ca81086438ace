// Whole-playlist and per-song operations of the playlist file: position, rename, duplicate and
// delete; songs added, renamed and deleted; the songs rebuilt from the model's entry list.
// The record, the folders and the rows change together; the caller writes the file.

#include "jucecorvelllib/src/Json/PlaylistFile.h"

#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "playlists";
} // namespace

// Only the row update depends on a key that parses; the record takes the new index either way. The
// other playlists keep their positions, so a caller that reorders sets each one.
void PlaylistFile::SetIndex(std::int32_t index)
{
    record.idx = index;
    if (const auto key = ParseKey(playlistKey))
        model->GetDatabase().Execute("UPDATE Playlists_V2 SET idx = ? WHERE key_id = ?", { index, *key });
}

// All the checks and the folder move come first, so a false return leaves the record, the rows and
// the path as they were. After that the path, the playlist row, the names and then each preset
// path follow the new name.
bool PlaylistFile::Rename(const std::string& newName)
{
    if (!IsValidPlaylistItemName(newName) || newName == name)
        return false;
    const fs::path playlists = presetsRoot / Utf8ToPath(instrument) / kPlaylistsFolder;
    const fs::path oldFolder = GetPlaylistFolder();
    const fs::path newFolder = playlists / Utf8ToPath(newName);
    std::error_code error;
    if (fs::exists(newFolder, error))
        return false;
    // A playlist without a folder on disk skips the move and is renamed in the record and the rows
    // alone.
    if (fs::exists(oldFolder, error))
    {
        // The old file goes only once the folder has moved, so a failed move loses nothing.
        if (!MoveFolderUnder(oldFolder, newFolder, playlists))
            return false;
        // The move carried the old JSON file along under its old name. It is removed here, since
        // the caller writes the record to the new path.
        fs::remove(newFolder / Utf8ToPath(name + ".json"), error);
    }
    const std::string oldName = name;
    path = MakeCanonicalPath(newFolder / Utf8ToPath(newName + ".json"), false);
    if (const auto key = ParseKey(playlistKey))
        model->GetDatabase().Execute("UPDATE Playlists_V2 SET name = ? WHERE key_id = ?", { newName, *key });
    name = newName;
    record.name = newName;
    for (auto& song : record.songs)
        for (auto& preset : song.presets)
        {
            // Spelled out from oldName because the name member already holds the new one. With a
            // playlist renamed from Old to New, the row of Old/Intro/<uuid>/<preset> is found by
            // that path and pointed to New/Intro/<uuid>/<preset>.
            const std::string oldPath
                = ToGenericPath(playlists / Utf8ToPath(oldName) / Utf8ToPath(song.name) / Utf8ToPath(preset.uuid)
                                / Utf8ToPath(preset.name));
            const std::string newPath = CopyPath(song.name, preset.uuid, preset.name);
            model->UpdatePresetPath(oldPath, newPath);
            preset.path = RelativePath(newPath);
        }
    return true;
}

// Builds a second playlist with the same songs and positions, giving each preset its own file
// under a fresh uuid. A song or preset that cannot be copied is left out and the rest go on. For a
// playlist that is not local the result is merely a copy of this object.
PlaylistFile PlaylistFile::Duplicate(const std::string& newName)
{
    if (!isLocal)
    {
        CLog::LogError(kCategory, "Cannot duplicate a non local playlist");
        return *this;
    }
    PlaylistFile copy(newName, GetProductName(), owner, model, true, false);
    ScopedTransaction transaction(model->GetDatabase());
    for (const auto& song : record.songs)
    {
        // The pointer leads into the songs of the copy and holds only until the next AddSong,
        // which may move them. It is therefore fetched anew for each song and not kept.
        JsonData::Song* target = copy.AddSong(song.name, song.idx);
        if (target == nullptr)
            continue;
        for (const auto& preset : song.presets)
        {
            const std::string uuid = MakePlaylistUuid();
            const std::string source = AbsolutePath(preset.path);
            const std::string destination = copy.CopyPath(song.name, uuid, preset.name);
            PresetData data;
            std::error_code error;
            fs::create_directories(Utf8ToPath(destination).parent_path(), error);
            // The destination folder has to exist before the conversion. When that fails, the
            // folder just made for this uuid is removed again, so no empty one stays behind.
            if (!copy.ConvertPresetToPlaylistPreset(data, source, destination))
            {
                copy.RemoveOwnFolder(Utf8ToPath(destination).parent_path());
                continue;
            }
            // Has to follow the conversion: data starts as a fresh object, and its mId is read
            // here.
            if (owner != nullptr)
                owner->UpdatePresetInDatabase(data.mId, destination, 0, false);
            target->presets.push_back({ preset.name, uuid, copy.RelativePath(destination), preset.idx });
        }
    }
    transaction.Commit();
    return copy;
}

// The preset files go first, while the record still tells where they are, then the rows and last
// the folder. A refused folder stays on disk although the rows are already gone.
void PlaylistFile::Delete()
{
    for (const auto& song : record.songs)
        for (const auto& preset : song.presets)
            DeletePresetFile(AbsolutePath(preset.path));
    model->DeletePlaylistRows(playlistKey);
    if (owner != nullptr)
        owner->NotifyOtherInstances();
    const fs::path playlists = presetsRoot / Utf8ToPath(instrument) / kPlaylistsFolder;
    const fs::path folder = GetPlaylistFolder();
    // Only the playlist's own folder, one level below the playlists folder.
    const auto relative = MakeRootRelativePath(folder, playlists);
    // A folder that gives "Live" relative to the playlists folder passes; "Live/Intro" contains a
    // slash, lies deeper and is refused.
    if (!relative || relative->find('/') != std::string::npos)
    {
        CLog::LogError(kCategory, "[PlaylistFile::Delete] Refused to remove ", ToGenericPath(folder));
        return;
    }
    std::error_code error;
    RemoveTree(folder, playlists, error);
}

// Returns null for an invalid name or one the playlist already has. The returned pointer leads
// into record.songs, so adding or erasing a song can invalidate it.
JsonData::Song* PlaylistFile::AddSong(const std::string& songName, std::int32_t index)
{
    if (!IsValidPlaylistItemName(songName)
        || std::any_of(record.songs.begin(), record.songs.end(),
                       [&](const JsonData::Song& song) { return song.name == songName; }))
    {
        CLog::LogError(kCategory, "[PlaylistFile::AddSong] Refused song name \"", songName, "\"");
        return nullptr;
    }
    JsonData::Song song;
    song.name = songName;
    // A negative index means "at the end": with three songs, -1 becomes 3. A given index is taken
    // as it is, and no other song is shifted.
    song.idx = index < 0 ? static_cast<std::int32_t>(record.songs.size()) : index;
    std::error_code error;
    fs::create_directories(SongFolder(songName), error);
    model->AddSong(playlistKey, songName, song.idx);
    record.songs.push_back(std::move(song));
    return &record.songs.back();
}

// Returns false only for an invalid name. A song that the record does not list still has its
// folder and row handled, and the result is true.
bool PlaylistFile::RenameSong(const std::string& oldName, const std::string& newName)
{
    if (!IsValidPlaylistItemName(newName) || !IsValidPlaylistItemName(oldName))
        return false;
    const fs::path oldFolder = SongFolder(oldName);
    const fs::path newFolder = SongFolder(newName);
    std::error_code error;
    // A failure propagates: nothing changed.
    if (fs::exists(oldFolder, error) && !MoveTree(oldFolder, newFolder, GetPlaylistFolder(), error))
        throw fs::filesystem_error("cannot rename the song folder", oldFolder, newFolder, error);
    const auto song = std::find_if(record.songs.begin(), record.songs.end(),
                                   [&](const JsonData::Song& candidate) { return candidate.name == oldName; });
    if (song != record.songs.end())
    {
        song->name = newName;
        for (auto& preset : song->presets)
        {
            // Built from the old folder, as the row is still filed under the old path; the new
            // path then goes to both the row and the record.
            const std::string oldPath = ToGenericPath(oldFolder / Utf8ToPath(preset.uuid) / Utf8ToPath(preset.name));
            const std::string newPath = CopyPath(newName, preset.uuid, preset.name);
            model->UpdatePresetPath(oldPath, newPath);
            preset.path = RelativePath(newPath);
        }
    }
    model->RenameSong(playlistKey, oldName, newName);
    return true;
}

// An unknown name changes nothing. The preset files are deleted while the song entry still lists
// their paths.
void PlaylistFile::DeleteSong(const std::string& songName)
{
    const auto song = std::find_if(record.songs.begin(), record.songs.end(),
                                   [&](const JsonData::Song& candidate) { return candidate.name == songName; });
    if (song == record.songs.end())
        return;
    for (const auto& preset : song->presets)
        DeletePresetFile(AbsolutePath(preset.path));
    if (const auto key = ParseKey(playlistKey))
        model->GetDatabase().Execute("DELETE FROM Playlist_Songs WHERE name = ? AND playlist_key = ?", { songName, *key });
    // The stored name becomes part of a path to be removed, so one that fails the check loses its
    // row and record entry but no folder is touched.
    if (IsValidPlaylistItemName(songName))
        RemoveOwnFolder(SongFolder(songName));
    // Read before the erase, which invalidates the iterator. Closing the gap: with indexes 0, 1,
    // 2, 3 and song 1 removed, 2 becomes 1 and 3 becomes 2, while 0 stays.
    const std::int32_t removedIdx = song->idx;
    record.songs.erase(song);
    for (auto& other : record.songs)
        if (other.idx > removedIdx)
            --other.idx;
}

// The new song list is built on the side and replaces the old one at the end, but files and rows
// already move during the walk. For the entries P1, song A, P2, song B, P3 the result is A (0)
// with P1 and P2, and B (1) with P3. Without a fixed layout the presets count 0, 1 within A and
// start again at 0 within B.
void PlaylistFile::RebuildFromEntries(const std::vector<PlaylistEntry>& entries)
{
    std::vector<JsonData::Song> songs;
    std::int32_t songCounter = -1;
    std::int32_t presetCounter = -1;
    // Presets met before the first song header (a drop above it) belong to the first song
    // rather than being lost with their copies.
    std::vector<const PresetInfoRecord*> beforeFirstSong;
    // Needs at least one song, since it files the preset under the last. The move may change
    // preset.path, so it comes before the entry is stored.
    auto append = [&](const PresetInfoRecord& info)
    {
        JsonData::SongPreset preset { info.presetName, info.uuid, RelativePath(info.filePath),
                                      fixedLayout ? info.position : ++presetCounter };
        MovePresetToSongFolder(preset, songs.back());
        songs.back().presets.push_back(std::move(preset));
    };
    for (const PlaylistEntry& entry : entries)
    {
        if (entry.isSong)
        {
            JsonData::Song song;
            song.name = entry.song.name;
            song.idx = ++songCounter;
            songs.push_back(std::move(song));
            presetCounter = -1;
            for (const PresetInfoRecord* info : beforeFirstSong)
                append(*info);
            beforeFirstSong.clear();
            continue;
        }
        if (entry.preset.placeholder)
            continue;
        if (songs.empty())
            beforeFirstSong.push_back(&entry.preset);
        else
            append(entry.preset);
    }
    // Nothing has been moved in this case, because append runs only once a song exists. A list
    // that is empty or holds just placeholders does not stop here and leaves the playlist without
    // songs.
    if (!beforeFirstSong.empty())
    {
        // No song header at all: the playlist is kept as it was.
        CLog::LogError(kCategory, "[PlaylistFile::RebuildFromEntries] Presets without a song: playlist unchanged");
        return;
    }
    record.songs = std::move(songs);
}

// Brings the file, the entry's path and the row in line with the song's folder. A refused entry
// keeps its path, and the caller still lists it.
void PlaylistFile::MovePresetToSongFolder(JsonData::SongPreset& entry, const JsonData::Song& song)
{
    const std::string current = AbsolutePath(entry.path);
    if (!IsValidPlaylistItemName(song.name) || !IsPlaylistUuid(entry.uuid) || !IsValidPlaylistItemName(entry.name))
    {
        CLog::LogError(kCategory, "[PlaylistFile::MovePresetToSongFolder] Refused entry ", current);
        return;
    }
    const std::string expected = MakeCanonicalPath(Utf8ToPath(CopyPath(song.name, entry.uuid, entry.name)));
    if (expected == current)
        return;
    // For a playlist that is not local no file is touched; only the path in the entry and in the
    // row changes.
    if (isLocal)
    {
        // Only a copy of this playlist is moved, and only its own uuid folder goes.
        const auto copy = OwnCopyOf(entry.path);
        if (!copy)
        {
            CLog::LogError(kCategory, "[PlaylistFile::MovePresetToSongFolder] Refused to move ", current);
            return;
        }
        const fs::path target = Utf8ToPath(expected);
        // These calls throw on failure. The entry's path and row are changed after them, so they
        // still name the old place then.
        fs::create_directories(target.parent_path());
        fs::rename(*copy, target);
        // Only after the rename, or the copy would be deleted with its folder. For a move from
        // A/<uuid>/<preset> to B/<uuid>/<preset>, this removes A/<uuid>.
        RemoveOwnFolder(copy->parent_path());
    }
    entry.path = RelativePath(expected);
    model->UpdatePresetPath(current, expected);
}

} // namespace Corvell::JuceCorvellLib
