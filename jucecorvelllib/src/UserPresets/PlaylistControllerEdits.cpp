// The playlist controller's edits of playlist files (presets added and removed, stale rows),
// the paste of copied entries, and the archive export and import.

#include "jucecorvelllib/src/UserPresets/PlaylistController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <future>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
// Log category of the edit and paste errors below.
constexpr const char* kCategory = "playlists";
constexpr std::uint32_t kReadChecked = kPresetReadCheckFileSystem | kPresetReadConvertLegacy;
/** Longest wait of the import task for the message thread's refresh. */
constexpr auto kRefreshWait = std::chrono::seconds(10);

/** One copy made by a paste, removed again when a later copy fails. */
struct PastedCopy
{
    // Holds the one copy and is named by its fresh uuid, so an undo can take the folder away whole
    // without touching another entry.
    fs::path folder;
    std::string file;
};
} // namespace

//==============================================================================
void PlaylistController::AddPresetsToPlaylist(const std::vector<std::string>& presetPaths, const std::string& playlist)
{
    // The name becomes a folder name, so it is checked before a path is built from it. A refused
    // name changes nothing and announces nothing.
    if (!IsValidPlaylistItemName(playlist))
        return;
    try
    {
        // Opening, adding and saving share one try block: an exception from one of them ends the
        // batch, so the paths after it are not added, and is logged here instead of reaching the
        // caller.
        PlaylistFile file = OpenPlaylistFile(playlist);
        for (const std::string& path : presetPaths)
        {
            // Tested per path, though a new song can be needed just once: after the first AddSong
            // the list is no longer empty. When no song can be made the loop must stop, because
            // back() on an empty list is undefined.
            if (file.GetRecord().songs.empty() && file.AddSong(NewSongName(), -1) == nullptr)
                break;
            file.AddPresetToSong(path, file.GetRecord().songs.back(), -1);
        }
        file.Save(true);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::AddPresetsToPlaylist] ", playlist, " : ", e.what());
    }
    // Reached after a caught exception as well, so listeners look at the playlist again whatever
    // part of the batch got through.
    PlaylistChanged(playlist);
}

void PlaylistController::AddPresetToSong(const std::string& presetPath, const std::string& playlist,
                                         const std::string& song)
{
    // A batch of one, which shares the name check, the error handling and the notification of the
    // batch method.
    AddPresetsToSong({ { presetPath, -1 } }, playlist, song);
}

void PlaylistController::AddPresetsToSong(const std::vector<std::pair<std::string, std::int32_t>>& presets,
                                          const std::string& playlist, const std::string& song)
{
    if (!IsValidPlaylistItemName(playlist))
        return;
    try
    {
        PlaylistFile file = OpenPlaylistFile(playlist);
        // The pairs are applied in the caller's order, so a position refers to the song as the
        // earlier pairs have left it.
        for (const auto& [path, position] : presets)
            file.AddPresetToSongNamed(path, song, position);
        file.Save(true);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::AddPresetsToSong] ", playlist, " : ", e.what());
    }
    PlaylistChanged(playlist);
}

void PlaylistController::RemovePresetsFromPlaylist(const std::string& playlist,
                                                   const std::vector<PresetInfoRecord>& records)
{
    if (!IsValidPlaylistItemName(playlist))
        return;
    try
    {
        PlaylistFile file = OpenPlaylistFile(playlist);
        // Only entries the file holds go, each with the copy the file names for it (checked
        // when the file was read), whatever path the caller's record carries.
        std::vector<PresetInfoRecord> removed;
        // Paths are taken as strings while the lookups are still good: held points into the file's
        // own record, which the removal below changes.
        std::vector<std::string> copies;
        // A record with an empty uuid, or one the file does not hold, is passed over without an
        // error. A placeholder is removed from its song but has no copy to delete.
        for (const PresetInfoRecord& record : records)
            if (const JsonData::SongPreset* held = record.uuid.empty() ? nullptr : file.FindPresetByUuid(record.uuid))
            {
                removed.push_back(record);
                if (!record.placeholder)
                    copies.push_back(file.AbsolutePath(held->path));
            }
        // The whole list is offered to each song, so the match does not depend on the song index
        // or song name in the caller's records, which may have gone stale.
        for (auto& song : file.GetRecord().songs)
            file.RemovePresets(song.presets, removed);
        for (const std::string& copy : copies)
            file.DeletePresetFile(copy);
        file.Save(true);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::RemovePresetsFromPlaylist] ", playlist, " : ", e.what());
    }
}

void PlaylistController::RemoveStalePlaylistRows()
{
    if (mModel == nullptr)
        return;
    // The rows are gathered first and judged after the query has ended, so nothing is deleted from
    // the table while it is being read.
    struct Row
    {
        std::string key;
        std::string name;
        std::string instrumentKey;
    };
    std::vector<Row> rows;
    mModel->GetDatabase().Execute(
        "SELECT key_id, name, instrument_key FROM Playlists_V2",
        [](void* data, int columns, char** values, char**) -> int
        {
            // A row without a key could not be deleted by key and is left out. A null name or
            // instrument key is kept as an empty string and judged below like other text.
            if (columns >= 3 && values[0] != nullptr)
            {
                static_cast<std::vector<Row>*>(data)->push_back(
                    { values[0], values[1] != nullptr ? values[1] : "", values[2] != nullptr ? values[2] : "" });
            }
            return 0;
        },
        &rows);
    for (const Row& row : rows)
    {
        // The product's playlists live in the folder of its own name.
        const std::string folder
            = row.instrumentKey == mInstrumentKey
                  ? mInstrumentName
                  : GetInstrumentFolderName(static_cast<std::uint32_t>(ParseKey(row.instrumentKey).value_or(0)));
        // A row whose names cannot be folders has no folder: it is stale too.
        std::error_code ec;
        // The name checks come first in the chain, so no path is put together from a text that
        // cannot be a single folder name.
        const bool present = IsValidPlaylistItemName(row.name) && IsValidPlaylistItemName(folder)
                             && fs::exists(mModel->GetPresetsRoot() / Utf8ToPath(folder)
                                               / PlaylistFile::kPlaylistsFolder / Utf8ToPath(row.name),
                                           ec);
        // What goes here is database rows, looked up by key_id; this loop removes no file or
        // folder.
        if (!present)
            mModel->DeletePlaylistRows(row.key);
    }
}

//==============================================================================
bool PlaylistController::PasteCopiedElements(std::int32_t index, const std::string& playlist)
{
    if (mCopiedEntries.empty() || mModel == nullptr)
        return false;
    std::string target = playlist;
    std::vector<PlaylistSongRecord> songs;
    std::vector<PlaylistEntry> entries;
    // A named playlist is read into local lists, and the current one is copied from the members.
    // Either way the rows are edited locally, so a paste that fails leaves mSongs and mEntries as
    // they were.
    if (!target.empty())
        BuildEntries(target, songs, entries);
    else if (mCurrentPlaylist.empty())
        return false;
    else
    {
        target = mCurrentPlaylist;
        songs = mSongs;
        entries = mEntries;
    }
    if (!IsValidPlaylistItemName(target))
        return false;

    // The insertion point and its song are settled before anything is copied, so a paste that
    // cannot land leaves no copy behind.
    const auto count = static_cast<std::int32_t>(entries.size());
    // -2 stands for the end of the list; other negative values are raised to 0, the place behind
    // the first row. With 5 rows, -2 gives 4, -1 gives 0, and 5 is refused below. An empty list is
    // refused for each index, since -2 gives -1 and 0 is not below a count of 0.
    const std::int32_t after = index == -2 ? count - 1 : std::max(index, 0);
    if (after < 0 || after >= count)
        return false;
    std::string songName;
    // Walks back from the insertion row to the nearest header that has a name. For the rows song
    // A, preset, preset, song B, preset, an insertion after row 2 lands in A and one after row 3
    // in B.
    for (std::int32_t i = after; i >= 0 && songName.empty(); --i)
        if (entries[static_cast<std::size_t>(i)].isSong)
            songName = entries[static_cast<std::size_t>(i)].song.name;
    // Nothing before the insertion row named a song, so the first header of the list is taken.
    if (songName.empty())
        for (const PlaylistEntry& entry : entries)
            if (entry.isSong)
            {
                songName = entry.song.name;
                break;
            }
    if (!IsValidPlaylistItemName(songName))
    {
        CLog::LogError(kCategory, "[PlaylistController::PasteCopiedElements] No song to paste into in ", target);
        return false;
    }

    // The root is resolved here so that the folders built on it can be compared with their own
    // resolved form later: a difference then comes from a link below the root, not from one above
    // it.
    const fs::path root = WeaklyCanonical(mModel->GetPresetsRoot());
    const fs::path playlistFolder = root / Utf8ToPath(mInstrumentName) / PlaylistFile::kPlaylistsFolder / Utf8ToPath(target);
    // Works on a copy, so the copied entries keep their source paths and uuids and can be pasted
    // again.
    std::vector<PlaylistEntry> pasted = mCopiedEntries;
    std::vector<PastedCopy> made;
    // Takes back the finished copies of this paste: first the preset under its key, then its uuid
    // folder. Called when a later copy or the save of the playlist fails.
    const auto undo = [&]
    {
        for (const PastedCopy& copy : made)
        {
            if (mBrowserController != nullptr)
                mBrowserController->DeletePreset(mModel->GetPresetKeyFromPath(copy.file), copy.file);
            std::error_code ignored;
            RemoveTree(copy.folder, playlistFolder, ignored);
        }
    };
    for (PlaylistEntry& entry : pasted)
    {
        if (entry.preset.placeholder)
            continue;
        // A fresh uuid for each entry gives each copy a folder of its own, so pasting the same
        // preset twice makes two independent files of the same name.
        const std::string uuid = MakePlaylistUuid();
        const fs::path songFolder = playlistFolder / Utf8ToPath(songName);
        const fs::path folder = songFolder / uuid;
        const fs::path copyPath = folder / Utf8ToPath(entry.preset.presetName);
        const fs::path source = Utf8ToPath(entry.preset.filePath);
        std::error_code ec;
        // The checks below form one chain: the first that fails sets the text and skips the rest,
        // so folders are created and bytes copied only when all earlier checks passed.
        std::string failure;
        if (!IsValidPlaylistItemName(entry.preset.presetName))
            failure = "invalid preset name";
        // The copied entry's path came from a playlist file: only a preset below the root is read.
        else if (!IsPathInside(source, root) || !fs::is_regular_file(fs::symlink_status(source, ec)))
            failure = "no such preset file";
        // A link on the way would put the copy, and its removal, outside the playlist.
        else if (WeaklyCanonical(songFolder) != songFolder)
            failure = "the song folder leads out of the playlist";
        else if (fs::create_directories(folder, ec); ec)
            failure = ec.message();
        else
        {
            // Written under a temporary name and renamed, so no half-copied preset is ever indexed.
            const fs::path partial = folder / ("." + uuid + ".part");
            fs::copy_file(source, partial, fs::copy_options::none, ec);
            std::error_code absent;
            // A rename may silently replace an existing file, so a taken name is turned into an
            // error first. The link itself is looked at, which makes a dangling link count as
            // taken.
            if (!ec && fs::exists(fs::symlink_status(copyPath, absent)))
                ec = std::make_error_code(std::errc::file_exists);
            if (!ec)
                fs::rename(partial, copyPath, ec);
            if (ec)
            {
                failure = ec.message();
                std::error_code ignored;
                fs::remove(partial, ignored);
            }
        }
        if (!failure.empty())
        {
            CLog::LogError(kCategory, "[PlaylistController::PasteCopiedElements] Failed to copy file : ",
                           entry.preset.filePath, " to ", ToGenericPath(copyPath), " : ", failure);
            // The uuid folder is this paste's own: it was made fresh, below a checked song folder.
            if (WeaklyCanonical(songFolder) == songFolder)
            {
                std::error_code ignored;
                RemoveTree(folder, songFolder, ignored);
            }
            // The failing entry is not in the list yet and was cleaned up just above; this removes
            // the ones before it. If the third of four fails, two copies are undone here.
            undo();
            return false;
        }
        entry.preset.uuid = uuid;
        entry.preset.filePath = ToGenericPath(copyPath);
        entry.preset.songName = songName;
        // Noted before the copy is read and indexed, so an undo from here on includes it.
        made.push_back({ folder, entry.preset.filePath });
        PresetDataId id;
        PresetData::ReadPresetId(entry.preset.filePath, id, kReadChecked);
        mBrowserController->UpdatePresetInDatabase(id, entry.preset.filePath, 0, true);
    }
    // Placeholders had no file to copy and are not pasted as rows either.
    std::erase_if(pasted, [](const PlaylistEntry& entry) { return entry.preset.placeholder; });
    // With after at 2 the first pasted row gets index 3, and the old row 3 moves behind the pasted
    // ones.
    entries.insert(entries.begin() + after + 1, pasted.begin(), pasted.end());
    try
    {
        PlaylistFile file = OpenPlaylistFile(target);
        file.RebuildFromEntries(entries);
        file.Save(true);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::PasteCopiedElements] ", target, " : ", e.what());
        // Without a saved playlist no entry would name the new copies, so they are removed again.
        undo();
        return false;
    }
    PlaylistChanged(target);
    return true;
}

//==============================================================================
PlaylistArchiveTarget PlaylistController::MakeArchiveTarget()
{
    // Filled anew for each archive call from the members as they are now. The callback holds this
    // controller, so a target must not be used after the controller is gone.
    PlaylistArchiveTarget target;
    target.owner = mBrowserController;
    target.model = mModel;
    target.instrumentName = mInstrumentName;
    target.instrumentKey = mInstrumentKey;
    target.localPlaylists = mLocalPlaylists;
    target.fixedLayout = HasFixedLayout();
    target.acceptRelatedInstruments = mAcceptRelatedInstruments;
    // Keys that do not parse are left out instead of failing the call.
    if (mModel != nullptr)
        for (const std::string& key : mModel->instrumentKeys)
            if (const auto parsed = ParseKey(key))
                target.relatedInstrumentKeys.insert(static_cast<std::uint32_t>(*parsed));
    target.onLegacyImported = [this] { RefreshPlaylistNamesFromImport(); };
    return target;
}

void PlaylistController::RefreshPlaylistNamesFromImport()
{
    auto* messages = juce::MessageManager::getInstanceWithoutCreating();
    if (messages == nullptr)
        return;
    // Waiting here for a posted call would block the very thread that has to run it, so the
    // refresh is done directly.
    if (messages->isThisTheMessageThread())
    {
        RefreshPlaylistNames();
        return;
    }
    // Shared with the posted call, because the wait below can end first and this frame be gone
    // when the call runs and sets the value.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    PostToMessageThread(
        [done](IPlaylistController& self)
        {
            self.RefreshPlaylistNames();
            done->set_value();
        });
    // A caller that does not serve the message loop must not hang the import; the refresh then
    // runs later, or not at all once this controller is gone.
    finished.wait_for(kRefreshWait);
}

bool PlaylistController::Export(const std::string& playlist, const std::string& archivePath, const std::string& rootName)
{
    return PlaylistArchive::Export(MakeArchiveTarget(), playlist, Utf8ToPath(archivePath), rootName);
}

bool PlaylistController::StartImport(const fs::path& archivePath)
{
    std::string imported;
    const bool result = PlaylistArchive::StartImport(MakeArchiveTarget(), archivePath, imported);
    if (result)
    {
        // The import's worker wrote the playlist: the other instances hear of it from here.
        mBrowserController->NotifyOtherInstances();
        RefreshPlaylistNames();
    }
    return result;
}

bool PlaylistController::ImportLegacy(const std::string& name, const fs::path& folder)
{
    // Receives the name the import reports; it is not handed on to the caller.
    std::string imported;
    return PlaylistArchive::ImportLegacy(MakeArchiveTarget(), name, folder, imported);
}

bool PlaylistController::ProcessPresetsFromImport()
{
    return PlaylistArchive::ProcessPresetsFromImport(MakeArchiveTarget());
}

} // namespace Corvell::JuceCorvellLib
