// The playlist's own copies of presets: conversion into a playlist preset, adding copies to a
// song, registering copies already in place, new uuids, renames, removals and deletions.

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
// Turns presets into the playlist's own copies and keeps record, files and preset rows in step
// when copies are added, given a new uuid, renamed or deleted. A new copy gets a fresh uuid that
// names its folder; the converted preset is written there, its row is updated through the owner
// and an entry goes into the song. The record changes in memory only, so a caller has to Save for
// the JSON file to follow. RemovePresets drops entries from a list without touching files, while
// DeletePresetFile removes rows and files without touching the entries.
constexpr const char* kCategory = "playlists";
constexpr std::uint32_t kReadChecked = kPresetReadCheckFileSystem | kPresetReadConvertLegacy;
/** The sibling multi-instrument product, whose presets hold their instrument in slots. */
constexpr std::uint32_t kContainerInstrument = 60;
} // namespace

// Source and destination may be the same path, as the preset is fully read into data before it is
// written; AddExistingPresetFiles converts in place this way. On failure data may already be
// changed.
bool PlaylistFile::ConvertPresetToPlaylistPreset(PresetData& data, const std::string& source,
                                                 const std::string& destination)
{
    if (!PresetData::ReadPresetFile(source, data, kReadChecked))
    {
        CLog::LogError("internal", "Preset ", source, " could not be read");
        return false;
    }
    const std::uint32_t playlistInstrument = GetPlaylistInstrumentKey(instrument);
    PresetData::SetVersionForContainer60(playlistInstrument, data.mId, true);
    PresetDataId& id = data.mId;
    // The origin has to be saved before the pack name and factory flag are overwritten below. A
    // copy converted a second time is no longer marked as factory, so it skips this block and
    // keeps the origin saved the first time.
    if (id.mIsFactory)
    {
        id.mOriginalFactory = id.mIsFactory;
        id.mOriginalPackName = id.mPackName;
        id.mOriginalPresetName = id.mName;
    }
    id.mPlaylistPreset = 1;
    // Has to be read before the factory flag is cleared on the next line: a factory preset gets
    // false here and a user preset true. In the other order it would be true for both.
    id.mPlaylistPresetMappingInitialized = !id.mIsFactory;
    id.mIsFactory = false;
    id.mIsFavorite = false;
    id.mPackName = "User";
    if (id.mInstrumentKey == kContainerInstrument)
    {
        // The children carry their own identity fields, so the playlist marks are repeated on each
        // of them.
        for (auto& child : data.mChildren)
        {
            child.mIsFactory = false;
            child.mPackName = "User";
            child.mPlaylistPreset = 1;
            child.mPlaylistPresetMappingInitialized = id.mPlaylistPresetMappingInitialized;
        }
        // When preset and playlist are both of the container instrument, or neither is, the shape
        // stays. A container preset in another playlist is reduced to a single through slot 1, and
        // a plain preset in a container playlist is put into a slot by the branch below.
        if (playlistInstrument != kContainerInstrument)
        {
            CLog::LogWarning(kCategory, "[Playlist] Convert preset ", id.mName, " from a (by mistake) Patchery preset to a ",
                             instrument, " preset.");
            data.ConvertPatcherySlotToPluginSingle(1, false);
        }
    }
    else if (playlistInstrument == kContainerInstrument)
    {
        // The selectors are taken from the first child, so the slot has to be made first.
        data.ConvertPresetToPatcherySlot(1, 1);
        data.SetFxSelectorsFromFirstChild();
    }
    if (!PresetData::WritePresetFile(destination, data))
    {
        CLog::LogError("internal", "Preset ", destination, " could not be written");
        return false;
    }
    return true;
}

void PlaylistFile::AddPresetToSong(const std::string& source, JsonData::Song& song, std::int32_t index)
{
    const std::string fileName = GetFileName(source);
    if (!IsValidPlaylistItemName(fileName))
    {
        // No file of that name can be read into a copy (an empty path included).
        CLog::LogError("internal", "Preset ", source, " could not be read");
        return;
    }
    if (!IsValidPlaylistItemName(song.name))
    {
        CLog::LogError(kCategory, "[PlaylistFile::AddPresetToSong] Refused preset ", source);
        return;
    }
    // The fresh uuid gives the copy its own folder, so the same preset can be added to one song
    // twice without the files colliding.
    const std::string uuid = MakePlaylistUuid();
    const std::string destination = CopyPath(song.name, uuid, fileName);
    PresetData data;
    if (isLocal)
    {
        std::error_code error;
        fs::create_directories(Utf8ToPath(destination).parent_path(), error);
        if (!ConvertPresetToPlaylistPreset(data, source, destination))
        {
            // Takes the new uuid folder away again. The song has not been touched yet, so a failed
            // conversion leaves no entry either.
            RemoveOwnFolder(Utf8ToPath(destination).parent_path());
            return;
        }
    }
    else
        PresetData::ReadPresetId(destination, data.mId, kReadChecked);
    if (owner != nullptr)
        owner->UpdatePresetInDatabase(data.mId, destination, 0, true);

    const auto count = static_cast<std::int32_t>(song.presets.size());
    // A negative index appends. Otherwise the index is capped at the count: 9 in a song of three
    // becomes 3. A fixed layout keeps the 9 as idx, which need not match the place in the vector,
    // and does not renumber the neighbours.
    const std::int32_t position = index < 0 ? count : (fixedLayout ? index : std::min(index, count));
    JsonData::SongPreset entry { fileName, uuid, RelativePath(destination), position };
    if (!fixedLayout)
    {
        song.presets.insert(song.presets.begin() + position, entry);
        // Inserting at 1 into entries 0, 1, 2 moves the old 1 and 2 to places 2 and 3, and their
        // idx follows.
        for (std::size_t i = static_cast<std::size_t>(position) + 1; i < song.presets.size(); ++i)
            song.presets[i].idx = static_cast<std::int32_t>(i);
    }
    else if (position < count)
        song.presets.insert(song.presets.begin() + position, entry);
    else
        song.presets.push_back(entry);
}

void PlaylistFile::AddPresetToSongNamed(const std::string& source, const std::string& songName, std::int32_t index)
{
    const auto found = std::find_if(record.songs.begin(), record.songs.end(),
                                    [&](const JsonData::Song& song) { return song.name == songName; });
    if (found != record.songs.end())
    {
        AddPresetToSong(source, *found, index);
        return;
    }
    // An unknown song name falls back to the last song and the index is ignored. Only a playlist
    // without songs gets a default one.
    if (record.songs.empty() && AddSong(NextDefaultSongName(), -1) == nullptr)
        return;
    AddPresetToSong(source, record.songs.back(), -1);
}

void PlaylistFile::AddPresetsToLastSong(const std::vector<PresetData>& presets)
{
    for (const PresetData& preset : presets)
    {
        const std::string source = model->GetPresetFilePath(preset.mId, true);
        // Tested inside the loop, so an empty list of presets creates no song. After the first
        // round the song exists and the others join it.
        if (record.songs.empty() && AddSong(NextDefaultSongName(), -1) == nullptr)
            return;
        AddPresetToSong(source, record.songs.back(), -1);
    }
}

std::string PlaylistFile::NextDefaultSongName() const
{
    // The lowest free number is used: with Song 1 and Song 3 present the answer is Song 2. The
    // loop ends because a record of n songs can take at most n candidates.
    for (int number = 1;; ++number)
    {
        const std::string candidate = "Song " + std::to_string(number);
        if (std::none_of(record.songs.begin(), record.songs.end(),
                         [&](const JsonData::Song& song) { return song.name == candidate; }))
            return candidate;
    }
}

void PlaylistFile::AddExistingPresetFiles(const std::vector<std::pair<std::string, std::string>>& files,
                                          JsonData::Song& song)
{
    for (const auto& [uuid, filePath] : files)
    {
        const std::string relative = RelativePath(filePath);
        const auto parts = OwnCopyOf(relative);
        // Only files that are copies of this playlist, in a folder named by their uuid.
        if (!parts || !IsPlaylistUuid(uuid) || GetFileName(ToGenericPath(parts->parent_path())) != uuid)
        {
            CLog::LogError(kCategory, "[PlaylistFile::AddExistingPresetFiles] Refused ", filePath);
            continue;
        }
        bool used = false;
        // All songs are searched, so a file listed under another song gets no second entry here.
        for (const auto& other : record.songs)
            used = used || std::any_of(other.presets.begin(), other.presets.end(),
                                       [&](const JsonData::SongPreset& preset) { return preset.path == relative; });
        PresetData data;
        if (used || (isLocal && !ConvertPresetToPlaylistPreset(data, filePath, filePath)))
        {
            // Reached without adding an entry. A listed copy that is still a container preset in a
            // playlist of another instrument is converted in place, and its existing entry goes on
            // naming it.
            PresetDataId id;
            if (isLocal && PresetData::ReadPresetId(filePath, id, kReadChecked) && id.mInstrumentKey == kContainerInstrument
                && InstrumentFolderName(kContainerInstrument) != instrument)
                ConvertPresetToPlaylistPreset(data, filePath, filePath);
            continue;
        }
        song.presets.push_back({ GetFileName(filePath), uuid, relative, static_cast<std::int32_t>(song.presets.size()) });
    }
}

bool PlaylistFile::UpdateUUID(const std::string& songName, const std::string& oldUuid, const std::string& newUuid)
{
    // Casting const away is valid as this method is not const and the entry lives in its own
    // record. No vector changes before the last use of the pointer.
    JsonData::SongPreset* entry = const_cast<JsonData::SongPreset*>(FindPresetByUuid(oldUuid));
    if (entry == nullptr)
    {
        CLog::LogError(kCategory, "[PlaylistFile::UpdateUUID] Preset not found : ", oldUuid);
        return false;
    }
    const fs::path songFolder = SongFolder(songName);
    const fs::path from = songFolder / Utf8ToPath(oldUuid);
    const fs::path to = songFolder / Utf8ToPath(newUuid);
    std::error_code error;
    // Refusals are turned into an error code so that they share the branch of a failed move, which
    // leaves the record and rows as they were. An existing target is refused because a uuid folder
    // belongs to one copy.
    if (!IsValidPlaylistItemName(songName) || !IsPlaylistUuid(newUuid) || !MakeRootRelativePath(from, GetPlaylistFolder())
        || fs::exists(to, error))
        error = std::make_error_code(std::errc::invalid_argument);
    else
        MoveTree(from, to, GetPlaylistFolder(), error);
    if (error)
    {
        CLog::LogError(kCategory, "[PlaylistFile::UpdateUUID] Failed to rename  : ", ToGenericPath(from), " to ",
                       ToGenericPath(to), error.message());
        return false;
    }
    // Both paths are built before the entry changes, since the model is given the old path along
    // with the new one. The file name stays the same; only its folder moved.
    const std::string oldPath = ToGenericPath(from / Utf8ToPath(entry->name));
    const std::string newPath = ToGenericPath(to / Utf8ToPath(entry->name));
    entry->path = RelativePath(newPath);
    entry->uuid = newUuid;
    model->UpdatePresetPath(oldPath, newPath);
    return true;
}

// Fails in two ways: false for an unknown uuid, an unusable name or a path that is not an own
// copy, and a thrown filesystem_error for a taken name or a failed rename. The record and rows are
// edited last, so neither has changed by then.
bool PlaylistFile::RenamePreset(const std::string& uuid, const std::string& newName)
{
    JsonData::SongPreset* entry = const_cast<JsonData::SongPreset*>(FindPresetByUuid(uuid));
    if (entry == nullptr || !IsValidPlaylistItemName(newName))
        return false;
    const auto oldFile = OwnCopyOf(entry->path);
    if (!oldFile)
        return false;
    const fs::path newFile = oldFile->parent_path() / Utf8ToPath(newName);
    if (isLocal)
    {
        // A rename would silently replace another file of that name.
        std::error_code error;
        // On a file system that ignores case, changing "pad" to "Pad" finds the new name already
        // there, but it is the same file. The equivalent test lets that rename through.
        if (fs::exists(newFile, error) && !fs::equivalent(*oldFile, newFile, error))
            throw fs::filesystem_error("the name is taken", *oldFile, newFile,
                                       std::make_error_code(std::errc::file_exists));
        fs::rename(*oldFile, newFile); // a failure propagates: nothing changed
        PresetDataId id;
        PresetData::ReadPresetId(ToGenericPath(newFile), id, kPresetReadCheckFileSystem);
    }
    // The uuid folder stays, so only the last part of the stored path changes. Without isLocal
    // this is the whole rename, as no file is touched.
    entry->path = RelativePath(ToGenericPath(newFile));
    entry->name = newName;
    model->RenamePreset(ToGenericPath(*oldFile), newName, ToGenericPath(newFile));
    return true;
}

void PlaylistFile::RemovePresets(std::vector<JsonData::SongPreset>& presets,
                                 const std::vector<PresetInfoRecord>& selection) const
{
    std::erase_if(presets,
                  [&](const JsonData::SongPreset& preset)
                  {
                      // Entries are matched by uuid alone, so of two copies with the same preset
                      // name only the selected one goes.
                      return std::any_of(selection.begin(), selection.end(),
                                         [&](const PresetInfoRecord& selected) { return selected.uuid == preset.uuid; });
                  });
    // Closes the gaps, so idx equals the place in the list again; a fixed layout keeps the old
    // numbers.
    if (!fixedLayout)
        for (std::size_t i = 0; i < presets.size(); ++i)
            presets[i].idx = static_cast<std::int32_t>(i);
}

void PlaylistFile::DeletePresetFile(const std::string& filePath)
{
    // Only a copy of this playlist, in its own uuid folder, is ever removed.
    const auto copy = OwnCopyOf(RelativePath(filePath));
    if (!copy)
    {
        CLog::LogError(kCategory, "[PlaylistFile::DeletePresetFile] Refused to delete ", filePath);
        return;
    }
    // Looked up before anything is deleted, while the row can still be found by its path.
    const std::string key = model->GetPresetKeyFromPath(filePath);
    if (isLocal)
    {
        if (owner != nullptr)
            owner->DeletePreset(key, ToGenericPath(*copy));
        // Removes the whole uuid folder, not just the file. It was made for this one copy, so no
        // empty folder is left in the song.
        RemoveOwnFolder(copy->parent_path());
    }
    else if (const auto parsed = ParseKey(key))
        model->DeletePresetRows(*parsed, true);
}

} // namespace Corvell::JuceCorvellLib
