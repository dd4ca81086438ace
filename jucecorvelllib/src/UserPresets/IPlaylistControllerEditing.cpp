// The editing operations of the playlist model: playlists created, duplicated, renamed, moved
// and deleted; songs added, renamed, moved and deleted; presets added, renamed, moved and
// removed. Each checks its input, changes the playlist through its file, saves it and
// refreshes the model.

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "playlists";

/** The name check of a name that becomes a folder: the shared rule, then the path rule. */
std::int32_t CheckFolderName(const std::string& name)
{
    // The shared rule runs first so that its specific code reaches the user. A name that passes it
    // but breaks the path rule gets the generic -1, which the rename operations also use for a
    // failed file rename.
    const std::int32_t code = CheckNameValidity(name);
    if (code != NameOk)
        return code;
    return IsValidPlaylistItemName(name) ? NameOk : -1;
}

// Builds the next name to try for a duplicate: `Numbered("Live", 2)` gives "Live (2)".
std::string Numbered(const std::string& name, int number)
{
    return name + " (" + std::to_string(number) + ")";
}

/** `items` with the moved ones taken out and put, in their order, after the unmoved item at
    `destination` (-1: first). */
template <typename T, typename IsMoved>
void MoveBlock(std::vector<T>& items, std::int32_t destination, IsMoved isMoved)
{
    // `destination` counts places in the list as it was before the move, so nobody has to correct
    // it for the items taken out. With A B C D E, B and D moved and destination 2, `before` gets A
    // C, `block` gets B D and `after` gets E, giving A C B D E. A destination of -1 sends each
    // unmoved item to `after`, so the block comes first.
    std::vector<T> before, block, after;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        // The predicate must see the item before it is moved from, and each item is tested just
        // once.
        if (isMoved(items[i]))
            block.push_back(std::move(items[i]));
        else if (static_cast<std::int32_t>(i) <= destination)
            before.push_back(std::move(items[i]));
        else
            after.push_back(std::move(items[i]));
    }
    items.clear();
    // The three parts are joined in this order, and each keeps the relative order its items had.
    // Clearing `items` first drops the moved-from shells.
    for (auto* part : { &before, &block, &after })
        for (auto& item : *part)
            items.push_back(std::move(item));
}
} // namespace

// The gate that operations pass before they open an existing playlist's file. It only logs and
// returns false, so a caller with an `error` argument supplies the user's message itself.
bool IPlaylistController::IsUsablePlaylist(const std::string& name) const
{
    // A name that cannot be a folder has no file to open.
    if (IsValidPlaylistItemName(name))
        return true;
    CLog::LogError(kCategory, "[PlaylistController] Not a usable playlist name: \"", name, "\"");
    return false;
}

// `name` is both input and output: it changes only when the call succeeds with `autoRename` and
// the name was taken. On a refusal `error` is set and `name` stays as it came.
bool IPlaylistController::ValidateNewPlaylistName(std::string& name, std::string& error, bool autoRename) const
{
    if (const auto code = CheckFolderName(name); code != NameOk)
    {
        error = GetNameErrorMessage(GetPlaylistWord(false), code);
        return false;
    }
    if (!PlaylistExists(name))
        return true;
    if (!autoRename)
    {
        error = GetNameErrorMessage(GetPlaylistWord(false), NameExists);
        return false;
    }
    // Takes the first free number, counting from 1: when "Live" and "Live (1)" exist, the result
    // is "Live (2)". Every candidate starts from the requested name, because `name` is written
    // only just before the return.
    for (int number = 1;; ++number)
        if (const std::string candidate = Numbered(name, number); !PlaylistExists(candidate))
        {
            name = candidate;
            return true;
        }
}

// The same contract as for playlists, but a song name has to be unique only within its own
// playlist.
bool IPlaylistController::ValidateNewSongName(const std::string& playlist, std::string& name, std::string& error,
                                              bool autoRename) const
{
    if (const auto code = CheckFolderName(name); code != NameOk)
    {
        error = GetNameErrorMessage(GetSongWord(false), code);
        return false;
    }
    if (!SongExists(playlist, name))
        return true;
    if (!autoRename)
    {
        error = GetNameErrorMessage(GetSongWord(false), NameExists);
        return false;
    }
    // Suffixes do not pile up: the second try for "Intro" is "Intro (2)", not "Intro (1) (2)".
    const std::string requested = name;
    for (int number = 1;; ++number)
        if (const std::string candidate = Numbered(requested, number); !SongExists(playlist, candidate))
        {
            name = candidate;
            return true;
        }
}

//==============================================================================
bool IPlaylistController::CreatePlaylist(std::string& name, std::string& error, bool autoRename,
                                         const std::vector<PresetData>& presets)
{
    std::string candidate = name;
    if (!ValidateNewPlaylistName(candidate, error, autoRename))
        return false;
    // The caller gets back the name really used, which may carry a number. The file is then opened
    // under that name and saved before the names are refreshed, because the model reads its lists
    // from what the save wrote.
    name = candidate;
    PlaylistFile file = OpenPlaylistFile(name);
    file.AddPresetsToLastSong(presets);
    file.Save(true);
    RefreshPlaylistNames();
    return true;
}

bool IPlaylistController::DuplicatePlaylist(const std::string& source, const std::string& newName, std::string& error)
{
    // The order of the tests decides which message the user sees. Equal names come first, as an
    // existing source would otherwise be reported as a name already taken. Only the final branch
    // changes anything.
    if (source == newName)
        error = "You must select a different name";
    else if (!IsUsablePlaylist(source) || !PlaylistExists(source))
        error = "This playlist you try to duplicate does not exist";
    else if (PlaylistExists(newName))
        error = "This playlist already exists";
    else if (const auto code = CheckFolderName(newName); code != NameOk)
        error = GetNameErrorMessage(GetPlaylistWord(false), code);
    else
    {
        // The duplicate is a separate file object and is saved on its own. It has to be stored
        // before it can be selected as the current playlist.
        PlaylistFile copy = OpenPlaylistFile(source).Duplicate(newName);
        copy.Save(true);
        RefreshPlaylistNames();
        SelectPlaylist(newName);
        return true;
    }
    return false;
}

bool IPlaylistController::RenamePlaylist(const std::string& oldName, const std::string& newName, std::string& error)
{
    if (!IsUsablePlaylist(oldName))
    {
        error = "This playlist does not exist";
        return false;
    }
    // An unchanged name skips these checks, since the playlist would clash with itself. Unlike
    // `RenameSong`, the call then still goes on to save and touch the playlist.
    if (oldName != newName)
    {
        std::string refused;
        if (!PlaylistExists(oldName))
            refused = "This playlist does not exist";
        else if (PlaylistExists(newName))
            refused = "This playlist already exists";
        else if (const auto code = CheckFolderName(newName); code != NameOk)
            refused = GetNameErrorMessage(GetPlaylistWord(false), code);
        if (!refused.empty())
        {
            error = refused;
            return false;
        }
    }
    PlaylistFile file = OpenPlaylistFile(oldName);
    // The file is renamed only when the names differ. A failed rename returns here, before the
    // save and before the model is touched.
    if (oldName != newName && !file.Rename(newName))
    {
        error = GetNameErrorMessage(GetPlaylistWord(false), -1);
        return false;
    }
    file.Save(false);
    mModel->TouchPlaylist(newName, mInstrumentKey);
    RefreshPlaylistNames();
    // The current playlist is remembered by name, so an open playlist must be selected again under
    // its new one.
    if (oldName == mCurrentPlaylist)
        SelectPlaylist(newName);
    return true;
}

void IPlaylistController::MovePlaylist(std::int32_t idx, std::int32_t destination)
{
    // -1 is allowed and means the first place; any other destination names the playlist after
    // which the moved one lands. The size is cast to a signed type so that the comparison works
    // with negative values.
    if (destination < -1 || destination >= static_cast<std::int32_t>(mPlaylists.size()))
    {
        CLog::LogError(kCategory, "Trying to move playlist to invalid index ", destination);
        return;
    }
    // `idx` is the playlist's place in the list, as the menu shows it: stored positions need
    // not be distinct (earlier migrations gave them all 0).
    if (idx < 0 || idx >= static_cast<std::int32_t>(mPlaylists.size()))
        return;
    const std::int32_t from = idx;
    // A copy, because the erase below would invalidate a reference into the vector.
    const PlaylistInfo info = mPlaylists[static_cast<std::size_t>(from)];
    mPlaylists.erase(mPlaylists.begin() + from);
    // Erasing shifts later items down by one, so the insert place depends on the direction. With A
    // B C D, moving 0 to destination 2 erases A and inserts at 2: B C A D. Moving 3 to destination
    // 0 inserts at 1: A D B C. Moving an item onto its own place changes nothing.
    const std::int32_t to = from > destination ? destination + 1 : destination;
    mPlaylists.insert(mPlaylists.begin() + std::clamp(to, 0, static_cast<std::int32_t>(mPlaylists.size())), info);
    for (std::size_t i = 0; i < mPlaylists.size(); ++i)
    {
        // Each playlist is renumbered from its place in the list, not just those between the two
        // positions. One whose name cannot be a folder gets its number in memory only, as it has
        // no file to open.
        mPlaylists[i].idx = static_cast<std::int32_t>(i);
        if (!IsValidPlaylistItemName(mPlaylists[i].name))
            continue;
        PlaylistFile file = OpenPlaylistFile(mPlaylists[i].name);
        file.SetIndex(static_cast<std::int32_t>(i));
        file.Save(false);
    }
    // The menu is rebuilt after this call has returned. The task captures nothing and gets the
    // model as `self`, so the menu pointer is tested when the task runs, not now.
    PostToMessageThread(
        [](IPlaylistController& self)
        {
            if (self.mPlaylistsMenu != nullptr)
                self.mPlaylistsMenu->Refresh(true);
        });
}

bool IPlaylistController::DeletePlaylist(const std::string& name)
{
    const auto listed = std::find_if(mPlaylists.begin(), mPlaylists.end(),
                                     [&](const PlaylistInfo& info) { return info.name == name; });
    if (listed == mPlaylists.end())
    {
        CLog::LogError(kCategory, "[PlaylistController] Error : GetPlaylist() called with argument ", name,
                       " which does not exist.");
        CLog::LogWarning(kCategory, "Error: ", "The playlist ", name, " does not exist");
        return false;
    }
    // Copied now, because the list is read again below and `listed` cannot be relied on after
    // that.
    const std::int32_t deletedIdx = listed->idx;
    if (name.empty() || !IsValidPlaylistItemName(name))
    {
        // A row whose name cannot be a folder has no folder of its own: only its rows and a
        // stray ".json" go.
        CLog::LogWarning(kCategory, "Cleaning an empty playlist. That should not be possible.");
        mModel->DeletePlaylistRows(mModel->GetPlaylistKey(name, mInstrumentKey));
        // The overload with an error code keeps a failed removal from throwing, and a file that is
        // not there is no error at all.
        std::error_code ignored;
        fs::remove(mModel->GetPresetsRoot() / Utf8ToPath(mInstrumentName) / PlaylistFile::kPlaylistsFolder / ".json",
                   ignored);
    }
    else
        OpenPlaylistFile(name).Delete();
    // The current playlist must not go on naming a deleted one; the empty name stands for no
    // playlist.
    if (name == mCurrentPlaylist)
        SelectPlaylist("");
    // Read again so that the deleted playlist is gone, then the gap in the numbering is closed.
    // After deleting idx 1 from 0, 1, 2, 3, the playlists at 2 and 3 become 1 and 2, while 0 is
    // neither changed nor saved.
    GetPlaylistsOfInstrument();
    for (auto& info : mPlaylists)
        if (info.idx > deletedIdx && IsValidPlaylistItemName(info.name))
        {
            --info.idx;
            PlaylistFile file = OpenPlaylistFile(info.name);
            file.SetIndex(info.idx);
            file.Save(false);
        }
    RefreshPlaylistNames();
    return true;
}

//==============================================================================
bool IPlaylistController::AddSong(const std::string& playlist, const std::string& songName, std::string& error,
                                  bool autoRename)
{
    if (!IsUsablePlaylist(playlist))
    {
        error = "This playlist does not exist";
        return false;
    }
    // Validation may number the name, so it works on a copy. The caller is not told the final
    // name.
    std::string name = songName;
    if (!ValidateNewSongName(playlist, name, error, autoRename))
        return false;
    PlaylistFile file = OpenPlaylistFile(playlist);
    // A null result is reported as a name clash, and the playlist is left unsaved.
    if (file.AddSong(name, -1) == nullptr)
    {
        error = GetNameErrorMessage(GetSongWord(false), NameExists);
        return false;
    }
    file.Save(false);
    PlaylistChanged(playlist);
    return true;
}

bool IPlaylistController::RenameSong(const std::string& playlist, const std::string& oldName,
                                     const std::string& newName, std::string& error)
{
    if (!IsUsablePlaylist(playlist))
    {
        error = "This playlist does not exist";
        return false;
    }
    // Renaming to the same name counts as success and opens no file. Without this test the song
    // would be refused as already existing.
    if (oldName == newName)
        return true;
    std::string refused;
    if (!SongExists(playlist, oldName))
        refused = "This song does not exist";
    else if (SongExists(playlist, newName))
        refused = "This song already exists";
    else if (const auto code = CheckFolderName(newName); code != NameOk)
        refused = GetNameErrorMessage(GetSongWord(false), code);
    if (!refused.empty())
    {
        error = refused;
        return false;
    }
    PlaylistFile file = OpenPlaylistFile(playlist);
    // A rename touches the disk and may throw. The exception becomes an error message here, and
    // the return skips both the save and the refresh.
    try
    {
        file.RenameSong(oldName, newName);
    }
    catch (const fs::filesystem_error& failure)
    {
        CLog::LogError(kCategory, "Cannot rename song ", oldName, ": ", failure.what());
        error = GetNameErrorMessage(GetSongWord(false), -1);
        return false;
    }
    file.Save(false);
    PlaylistChanged(playlist);
    return true;
}

void IPlaylistController::DeleteSongs(const std::string& playlist, const std::vector<std::string>& songNames)
{
    if (!IsUsablePlaylist(playlist))
        return;
    PlaylistFile file = OpenPlaylistFile(playlist);
    // All songs are removed through one open file, so there is a single save and a single refresh
    // however many names are given.
    for (const auto& name : songNames)
        file.DeleteSong(name);
    file.Save(true);
    PlaylistChanged(playlist);
}

void IPlaylistController::MoveSongs(const std::string& playlist, std::vector<PlaylistSongRecord>& songs,
                                    const std::vector<PlaylistSongRecord>& moved, std::int32_t destination)
{
    if (!IsUsablePlaylist(playlist))
        return;
    if (destination < -1 || destination >= static_cast<std::int32_t>(songs.size()))
    {
        CLog::LogError(kCategory, "Trying to move songs to invalid index ", destination);
        return;
    }
    // A song matches only when both its position and its key agree, so `moved` must hold the
    // positions from before the move. This has to run before the loop below overwrites `idx`.
    MoveBlock(songs, destination,
              [&](const PlaylistSongRecord& song)
              {
                  return std::any_of(moved.begin(), moved.end(), [&](const PlaylistSongRecord& m)
                                     { return m.idx == song.idx && m.key == song.key; });
              });
    PlaylistFile file = OpenPlaylistFile(playlist);
    // The new position goes to three places that must agree: the caller's vector, the file's
    // record and the database row. The vector and the record may be in different orders, so songs
    // are paired by name.
    for (std::size_t c = 0; c < songs.size(); ++c)
    {
        const auto position = static_cast<std::int32_t>(c);
        songs[c].idx = position;
        for (auto& song : file.GetRecord().songs)
            if (song.name == songs[c].name)
                song.idx = position;
        mModel->SetSongIndex(file.GetPlaylistKey(), songs[c].name, position);
    }
    file.Save(false);
}

//==============================================================================
void IPlaylistController::AddPresets(const std::vector<PresetData>& presets, const std::string& playlist,
                                     std::int32_t index)
{
    if (!IsUsablePlaylist(playlist))
        return;
    PlaylistFile file = OpenPlaylistFile(playlist);
    if (index == -1)
        file.AddPresetsToLastSong(presets);
    file.Save(true);
    RefreshCurrent();
}

bool IPlaylistController::RenamePreset(const std::string& playlist, const std::string& oldName,
                                       const std::string& uuid, const std::string& newName, std::string& error)
{
    if (!IsUsablePlaylist(playlist))
    {
        error = "This playlist does not exist";
        return false;
    }
    // The preset is found by `uuid`; `oldName` serves only for this test and for the log.
    if (oldName == newName)
        return true;
    if (const auto code = CheckFolderName(newName); code != NameOk)
    {
        error = GetNameErrorMessage(GetPresetWord(false), code);
        return false;
    }
    PlaylistFile file = OpenPlaylistFile(playlist);
    // Stays false both when the identifier is not found and when the file system throws, so the
    // two cases share one message and neither is saved.
    bool renamed = false;
    try
    {
        renamed = file.RenamePreset(uuid, newName);
    }
    catch (const fs::filesystem_error& failure)
    {
        CLog::LogError(kCategory, "Cannot rename preset ", oldName, ": ", failure.what());
    }
    if (!renamed)
    {
        error = "This preset does not exist.";
        return false;
    }
    file.Save(false);
    PlaylistChanged(playlist);
    return true;
}

void IPlaylistController::MovePresets(const std::string& playlist, std::vector<PlaylistEntry>& entries,
                                      const std::vector<PresetInfoRecord>& moved, std::int32_t destination)
{
    if (!IsUsablePlaylist(playlist))
        return;
    CLog::Log(kCategory, kLogInfo, "Order Presets in playlist ", playlist, " moving to index ", destination);
    // The index counts flattened entries, song headers included.
    if (destination < -1 || destination >= static_cast<std::int32_t>(entries.size()))
    {
        CLog::LogError(kCategory, "Trying to move presets to invalid index ", destination);
        return;
    }
    // Only preset entries move: a header's empty uuid must not match every header.
    MoveBlock(entries, destination,
              [&](const PlaylistEntry& entry)
              {
                  // The song a preset belongs to follows from the header above it. With header A,
                  // p1, p2, header B, p3, moving p1 to destination 3 gives A, p2, B, p1, p3, so p1
                  // becomes the first preset of B.
                  return !entry.isSong && std::any_of(moved.begin(), moved.end(), [&](const PresetInfoRecord& m)
                                                      { return !m.uuid.empty() && m.uuid == entry.preset.uuid; });
              });
    PlaylistFile file = OpenPlaylistFile(playlist);
    // A block above the first header lands in the first song (RebuildFromEntries).
    file.RebuildFromEntries(entries);
    file.Save(true);
}

void IPlaylistController::MoveLastPresets(const std::string& playlist, std::int32_t count, std::int32_t destination)
{
    // -2 means that the presets stay where they are, unlike -1, which means the top. The playlist
    // is not even selected then.
    if (destination == -2)
        return;
    // Selecting comes first because the code below works on `mEntries`, the entries of the current
    // playlist.
    SelectPlaylist(playlist);
    std::vector<PresetInfoRecord> moved;
    const auto total = static_cast<std::int32_t>(mEntries.size());
    // The last `count` entries are looked at: with 10 entries and a count of 3, those at 7, 8 and
    // 9. A count above the total starts at 0. A header in that range is passed over, not replaced
    // by an earlier preset.
    for (std::int32_t i = std::max(0, total - count); i < total; ++i)
        if (!mEntries[static_cast<std::size_t>(i)].isSong)
            moved.push_back(mEntries[static_cast<std::size_t>(i)].preset);
    // `mEntries` is reordered in place and written to the file; the refresh then brings the model
    // in line with what was saved.
    MovePresets(mCurrentPlaylist, mEntries, moved, destination);
    RefreshCurrent();
}

void IPlaylistController::DeleteEntries(const std::set<std::int32_t>& indexes)
{
    if (!IsUsablePlaylist(mCurrentPlaylist))
        return;
    // The indexes refer to the entries as they stand now, so they are turned into preset records
    // before anything is removed.
    const std::vector<PresetInfoRecord> records = GetPresetsOfEntries(indexes);
    auto isDeleted = [&](const std::string& uuid)
    {
        return !uuid.empty()
               && std::any_of(records.begin(), records.end(), [&](const PresetInfoRecord& r) { return r.uuid == uuid; });
    };
    // Copied presets whose files are about to be deleted leave the clipboard too, or a later paste
    // would refer to them. Song headers and placeholders stay.
    std::erase_if(mCopiedEntries, [&](const PlaylistEntry& entry)
                  { return !entry.isSong && !entry.preset.placeholder && isDeleted(entry.preset.uuid); });
    PlaylistFile file = OpenPlaylistFile(mCurrentPlaylist);
    // The selection may span several songs, so the records are taken out of every song's list.
    for (auto& song : file.GetRecord().songs)
        file.RemovePresets(song.presets, records);
    // Placeholders and records without a path have no preset file to delete.
    for (const auto& record : records)
        if (!record.placeholder && !record.filePath.empty())
            file.DeletePresetFile(record.filePath);
    file.Save(true);
}

} // namespace Corvell::JuceCorvellLib
