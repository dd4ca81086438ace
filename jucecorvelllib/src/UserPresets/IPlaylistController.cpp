// The playlist model: playlist names, the current playlist's entries read from the database,
// refreshes, navigation between entries and the notifications of the views.

#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include "basictools/constants/LegacyPlaylistImport.h"
#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <ctime>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "playlists";

// Database columns arrive as text, with a null pointer for NULL. Both NULL and text that does not
// parse become 0, so callers cannot tell them from a stored 0.
std::int32_t ReadInt(const char* text)
{
    return text != nullptr ? static_cast<std::int32_t>(ParseKey(text).value_or(0)) : 0;
}
// A std::string must not be built from a null pointer, so a NULL column becomes an empty string.
std::string ReadText(const char* text) { return text != nullptr ? text : ""; }
} // namespace

// mAlive is a shared cell holding the address of this object. Posted tasks keep only a weak
// reference to it, which is how they find out whether the controller still exists.
IPlaylistController::IPlaylistController(PresetBrowserModel* model, IPresetManager* presetManager,
                                         PresetBrowserController* browserController, bool localPlaylists)
    : mModel(model),
      mPresetManager(presetManager),
      mBrowserController(browserController),
      mInstrumentName(GetProductName()),
      mLocalPlaylists(localPlaylists),
      mAlive(std::make_shared<IPlaylistController*>(this))
{
}

IPlaylistController::~IPlaylistController()
{
    *mAlive = nullptr;
}

// Queues the task and returns at once. The lambda captures the weak cell instead of this, so a
// task that comes up after the controller is gone is dropped. Nothing holds the controller alive
// between the check and the task, so it should be destroyed on the message thread. Tasks see the
// state at the time they run, not at the time they were posted.
void IPlaylistController::PostToMessageThread(std::function<void(IPlaylistController&)> task)
{
    std::weak_ptr<IPlaylistController*> alive = mAlive;
    juce::MessageManager::callAsync(
        [alive, task = std::move(task)]
        {
            if (const auto self = alive.lock(); self && *self != nullptr)
                task(**self);
        });
}

//==============================================================================
std::string IPlaylistController::GetCurrentEntryUuid() const { return mCurrentPresetUuid; }
std::string IPlaylistController::GetCurrentPlaylistName() const { return mCurrentPlaylist; }

std::string IPlaylistController::GetPlaylistKey(const std::string& name) const
{
    return mModel != nullptr ? mModel->GetPlaylistKey(name, mInstrumentKey) : std::string();
}

bool IPlaylistController::SelectPlaylistByName(const std::string& name)
{
    // SelectPlaylist takes any name, including an empty one that clears the selection, so the
    // existence check has to happen here.
    if (!PlaylistExists(name))
        return false;
    SelectPlaylist(name);
    return true;
}

// Song headers are passed over because their preset part is never filled in. The first entry with
// the uuid wins, and the result is that of LoadEntry, whose version in this file loads nothing and
// returns false.
bool IPlaylistController::SelectEntryByUuid(const std::string& uuid)
{
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (!mEntries[i].isSong && mEntries[i].preset.uuid == uuid)
            return LoadEntry(static_cast<std::int32_t>(i), true);
    return false;
}

bool IPlaylistController::SelectEntry(int song, int preset, bool notify)
{
    (void) song;
    (void) preset;
    (void) notify;
    return false;
}

std::string IPlaylistController::GetCurrentEntryFilePath() const
{
    // Three cases give an empty path: no current entry (-1), an index beyond a list that has since
    // shrunk, and an index on a song header, where SelectNextPreset and SelectPreviousPreset can
    // leave it.
    if (mCurrentIndex < 0 || static_cast<std::size_t>(mCurrentIndex) >= mEntries.size()
        || mEntries[static_cast<std::size_t>(mCurrentIndex)].isSong)
        return {};
    return mEntries[static_cast<std::size_t>(mCurrentIndex)].preset.filePath;
}

//==============================================================================
std::string IPlaylistController::GetPlaylistWord(bool plural) const { return plural ? "Playlists" : "Playlist"; }
std::string IPlaylistController::GetSongWord(bool plural) const { return plural ? "Songs" : "Song"; }
std::string IPlaylistController::GetPresetWord(bool plural) const { return plural ? "Presets" : "Preset"; }
std::string IPlaylistController::GetExportExtension() const { return std::string(UserPresets::PlaylistFileExtension); }
bool IPlaylistController::HasFixedLayout() const { return false; }
// No value means the number of songs is not fixed; the preset count below follows the same
// convention.
std::optional<std::int32_t> IPlaylistController::GetFixedSongCount() const { return std::nullopt; }
std::optional<std::int32_t> IPlaylistController::GetFixedPresetCount() const { return std::nullopt; }
bool IPlaylistController::PasteCopiedElements(std::int32_t, const std::string&) { return false; }
// Does not touch mCurrentIndex or mCurrentPresetUuid. The navigation methods rely on LoadEntry for
// the final step onto a preset, so an implementation that really loads has to update them itself.
bool IPlaylistController::LoadEntry(std::int32_t, bool) { return false; }
bool IPlaylistController::Export(const std::string&, const std::string&, const std::string&) { return false; }

PlaylistFile IPlaylistController::OpenPlaylistFile(const std::string& name)
{
    return PlaylistFile(name, mInstrumentName, mBrowserController, mModel, mLocalPlaylists, HasFixedLayout());
}

//==============================================================================
void IPlaylistController::GetPlaylistsOfInstrument()
{
    // Cleared before the checks, so a missing model or an unusable instrument key leaves an empty
    // list and not the names of an earlier instrument.
    mPlaylists.clear();
    const auto key = ParseKey(mInstrumentKey);
    if (mModel == nullptr || !key)
        return;
    // The callback captures nothing and gets the target vector through the data pointer. Rows are
    // stored in idx order, and GetPlaylist indexes by position in this vector, not by the idx
    // value.
    mModel->GetDatabase().Execute(
        "SELECT name, idx FROM Playlists_V2 WHERE instrument_key = ? ORDER BY idx", { *key },
        [](void* data, int columns, char** values, char**) -> int
        {
            if (columns >= 2)
                static_cast<std::vector<PlaylistInfo>*>(data)->push_back({ ReadText(values[0]), ReadInt(values[1]) });
            return 0;
        },
        &mPlaylists);
}

void IPlaylistController::RefreshPlaylistNames()
{
    // The names are read immediately on the calling thread; only the menu update waits for the
    // message thread. A caller can therefore use GetPlaylist straight afterwards.
    GetPlaylistsOfInstrument();
    PostToMessageThread(
        [](IPlaylistController& self)
        {
            if (self.mPlaylistsMenu != nullptr)
                self.mPlaylistsMenu->Refresh(true);
        });
}

PlaylistInfo IPlaylistController::GetPlaylist(std::int32_t index) const
{
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // number. With three playlists, 0 to 2 are valid; 3 or -1 is logged and gives a default
    // record.
    if (index < 0 || static_cast<std::size_t>(index) >= mPlaylists.size())
    {
        CLog::LogError(kCategory, "[PlaylistController] Error : GetPlaylist() called with argument ", index,
                       " when there is only ", mPlaylists.size(), " playlists.");
        return {};
    }
    return mPlaylists[static_cast<std::size_t>(index)];
}

bool IPlaylistController::PlaylistExists(const std::string& name) const
{
    // Asks the model and not mPlaylists, so the answer does not depend on when
    // RefreshPlaylistNames last ran.
    return mModel != nullptr && !mModel->GetPlaylistKey(name, mInstrumentKey).empty();
}

void IPlaylistController::SelectPlaylist(const std::string& name)
{
    // The same name is skipped only while the playlist is already shown. If it is not, the content
    // is read again and the menu is asked to show it.
    if (mIsShown && name == mCurrentPlaylist)
        return;
    const bool changed = name != mCurrentPlaylist;
    if (changed)
    {
        mCurrentPlaylist = name;
        // The old index refers to the entries dropped here, so it is reset together with them.
        mCurrentIndex = -1;
        mSongs.clear();
        mEntries.clear();
    }
    if (!mCurrentPlaylist.empty())
        RefreshContent();
    else if (changed)
        // Cleared (its playlist deleted, say): the views still show the entries just dropped.
        for (IView* view : std::vector<IView*>(mViews))
            view->OnPlaylistChanged();
    // The task tests mCurrentPlaylist when it runs, because a later call may have cleared the
    // selection in the meantime. mIsShown is set only once the menu has really been told to show
    // the playlist.
    PostToMessageThread(
        [](IPlaylistController& self)
        {
            if (!self.mCurrentPlaylist.empty() && self.mPlaylistsMenu != nullptr)
            {
                self.mPlaylistsMenu->ShowPlaylistsView();
                self.mIsShown = true;
            }
            if (self.mPlaylistsMenu != nullptr)
                self.mPlaylistsMenu->Refresh(false);
        });
}

//==============================================================================
bool IPlaylistController::GetSongsOfPlaylist(const std::string& name, std::vector<PlaylistSongRecord>& songs)
{
    const auto key = ParseKey(mInstrumentKey);
    if (name.empty() || mModel == nullptr || !key)
        return false;
    // Rows go into a local list first, so the preset query for each song runs after this query has
    // finished and not from inside its callback.
    std::vector<PlaylistSongRecord> read;
    const int result = mModel->GetDatabase().Execute(
        "SELECT ps.idx, ps.name, ps.key_id FROM Playlist_Songs ps INNER JOIN Playlists_V2 p ON p.key_id = ps.playlist_key "
        "WHERE p.name = ? AND p.instrument_key = ? ORDER BY ps.idx",
        { name, *key },
        [](void* data, int columns, char** values, char**) -> int
        {
            if (columns >= 3)
            {
                PlaylistSongRecord song;
                song.idx = ReadInt(values[0]);
                song.name = ReadText(values[1]);
                song.key = ReadInt(values[2]);
                static_cast<std::vector<PlaylistSongRecord>*>(data)->push_back(std::move(song));
            }
            return 0;
        },
        &read);
    // Songs are appended to whatever the caller passed, so the caller clears the vector first if
    // it wants only this playlist. The return value reflects the song query alone, not the preset
    // queries made here.
    for (auto& song : read)
    {
        GetPresetsOfSong(song.presets, name, song.key);
        songs.push_back(std::move(song));
    }
    return result == 0;
}

void IPlaylistController::GetPresetsOfSong(std::vector<PresetInfoRecord>& out, const std::string& playlist,
                                           std::int32_t songKey)
{
    const auto key = ParseKey(mInstrumentKey);
    if (!key)
        return;
    // The column order is a contract with RunPresetQuery, which reads values by position: adding
    // or moving a column means changing both. The inner joins drop a playlist entry whose preset,
    // type or subtype has no row. pp.idx becomes the preset's position within its song.
    RunPresetQuery(out,
                   "SELECT pp.idx, pi.name, pi.file_path, t.name, st.name, pi.instrument_key, ps.idx, ps.name, pp.uuid, "
                   "pi.instrument_key_part1, pi.instrument_key_part2, pi.instrument_version, pi.instrument_version_part1, "
                   "pi.instrument_version_part2 FROM Preset_Id pi "
                   "INNER JOIN Playlist_Presets pp ON pp.preset_key = pi.key_id "
                   "INNER JOIN Playlists_V2 p ON p.key_id = pp.playlist_key "
                   "INNER JOIN Playlist_Songs ps ON ps.key_id = pp.song_key "
                   "INNER JOIN Types_V2 t ON t.key_id = pi.type_v2 "
                   "INNER JOIN Subtypes_V2 st ON st.key_id = pi.subtype_v2 "
                   "WHERE p.name = ? AND p.instrument_key = ? AND ps.key_id = ? ORDER BY pp.idx",
                   { playlist, *key, songKey });
}

void IPlaylistController::RunPresetQuery(std::vector<PresetInfoRecord>& out, const std::string& sql,
                                         const DatabaseValues& values)
{
    if (mModel == nullptr)
        return;
    mModel->GetDatabase().Execute(
        sql, values,
        [](void* data, int columns, char** values, char**) -> int
        {
            // values[13] is read below, so a row with fewer than 14 columns is skipped instead of
            // read past its end.
            if (columns < 14)
                return 0;
            PresetInfoRecord record;
            record.position = ReadInt(values[0]);
            record.presetName = ReadText(values[1]);
            record.filePath = ReadText(values[2]);
            record.typeName = ReadText(values[3]);
            record.subtypeName = ReadText(values[4]);
            record.instrumentKey = ReadInt(values[5]);
            record.songIndex = ReadInt(values[6]);
            record.songName = ReadText(values[7]);
            record.uuid = ReadText(values[8]);
            record.instrumentKeyPart1 = ReadInt(values[9]);
            record.instrumentKeyPart2 = ReadInt(values[10]);
            record.instrumentVersion = ReadText(values[11]);
            record.instrumentVersionPart1 = ReadText(values[12]);
            record.instrumentVersionPart2 = ReadText(values[13]);
            // Every preset of this product is available to it.
            record.available = true;
            static_cast<std::vector<PresetInfoRecord>*>(data)->push_back(std::move(record));
            return 0;
        },
        &out);
}

// Flattens the songs into one list in which each song header is followed by its presets. Song A
// with presets a1 and a2, then song B without any, gives A, a1, a2, B at indexes 0 to 3.
// mCurrentIndex, mSelectedIndex and the index sets passed to other methods are all positions in
// this kind of list. If the songs cannot be read, both lists simply stay empty or partial, as the
// result of the read is not looked at.
void IPlaylistController::BuildEntries(const std::string& name, std::vector<PlaylistSongRecord>& songs,
                                       std::vector<PlaylistEntry>& entries)
{
    songs.clear();
    entries.clear();
    GetSongsOfPlaylist(name, songs);
    for (const auto& song : songs)
    {
        PlaylistEntry header;
        header.isSong = true;
        header.song = song;
        entries.push_back(std::move(header));
        for (const auto& preset : song.presets)
        {
            PlaylistEntry entry;
            entry.preset = preset;
            entries.push_back(std::move(entry));
        }
    }
}

//==============================================================================
void IPlaylistController::RefreshContent()
{
    // While busy, neither the entries are rebuilt nor the views notified, and the request is not
    // remembered. Whoever sets the flag has to refresh once it is cleared.
    if (mIsBusy)
        return;
    BuildEntries(mCurrentPlaylist, mSongs, mEntries);
    // Iterates over a copy because a view may add or remove views from its callback, which would
    // invalidate iterators into mViews. A view removed during the round is still called from the
    // copy, so it must outlive that round.
    for (IView* view : std::vector<IView*>(mViews))
        view->OnPlaylistChanged();
    // A rebuild can shift every position, so the current preset is found again by its uuid and not
    // by its old index.
    if (!mCurrentPresetUuid.empty())
        SelectEntryByUuid(mCurrentPresetUuid);
}

void IPlaylistController::PlaylistChanged(const std::string& name)
{
    // The model is told about a change to any playlist, but only the current one has entries here
    // that need rebuilding.
    if (mModel != nullptr)
        mModel->TouchPlaylist(name, mInstrumentKey);
    if (name == mCurrentPlaylist)
        RefreshContent();
}

void IPlaylistController::RefreshCurrent()
{
    // Looks in the cached names, so mPlaylists must be up to date. A current playlist that is no
    // longer listed is left alone, and the model is not told of a change.
    if (!mCurrentPlaylist.empty()
        && std::any_of(mPlaylists.begin(), mPlaylists.end(),
                       [&](const PlaylistInfo& info) { return info.name == mCurrentPlaylist; }))
        PlaylistChanged(mCurrentPlaylist);
}

std::string IPlaylistController::GetCurrentPlaylistInfo()
{
    if (!IsValidPlaylistItemName(mCurrentPlaylist) || mModel == nullptr)
        return {};
    const PlaylistFile file = OpenPlaylistFile(mCurrentPlaylist);
    const std::size_t count = file.GetRecord().songs.size();
    // The plural form is used for every count but 1, giving "1 Song" but "0 Songs" and "2 Songs".
    std::string text = std::to_string(count) + " " + GetSongWord(count != 1) + " - Last updated on ";
    std::string stamp;
    if (const auto key = ParseKey(file.GetPlaylistKey()))
        mModel->GetDatabase().Execute("SELECT last_change FROM Playlists_V2 WHERE key_id = ?", { *key },
                                      Database::ReadSingleText, &stamp);
    // last_change is read as text holding seconds since the epoch. If no row was found, the text
    // is empty and yields no value.
    const auto seconds = ParseUnsigned(stamp);
    std::tm local {};
    const auto time = static_cast<std::time_t>(seconds.value_or(0));
    char formatted[32] = {};
    // The order matters: localtime_r fills in local only after the value is known to exist, and
    // strftime reads it last. The formatted text has 18 characters plus the terminator, well
    // within the 32 bytes. On any failure the caller still gets the song count, with no time after
    // "on".
    if (!seconds || localtime_r(&time, &local) == nullptr
        || std::strftime(formatted, sizeof(formatted), "%d/%m/%Y - %H:%M", &local) == 0)
    {
        CLog::LogError(kCategory, "[PlaylistController] Error : GetCurrentPlaylistInfo() could not get the right time ",
                       stamp.empty() ? std::string("(none)") : stamp);
        return text;
    }
    return text + formatted;
}

//==============================================================================
void IPlaylistController::SetCurrentPresetIndex(std::int32_t index, bool skipSongHeader)
{
    const auto count = static_cast<std::int32_t>(mEntries.size());
    // Only the upper bound is refused. A negative index goes through and tells the views that
    // nothing is selected.
    if (index >= count)
        return;
    mSelectedIndex = index;
    // Moves one step only. In A, a1, a2, B index 0 becomes 1, while 3 stays on B because nothing
    // follows it. If the next entry is another header, the selection rests on that header.
    if (skipSongHeader && index >= 0 && index != count - 1 && mEntries[static_cast<std::size_t>(index)].isSong)
        mSelectedIndex = index + 1;
    for (IView* view : std::vector<IView*>(mViews))
        view->OnSelectedIndexChanged(mSelectedIndex);
    // Needed because NotifyIndexChanged takes -1 to mean the current entry, so clearing the
    // selection would otherwise announce the loaded preset again.
    if (mSelectedIndex >= 0)
        NotifyIndexChanged(mSelectedIndex);
}

void IPlaylistController::NotifyIndexChanged(std::int32_t index)
{
    if (index == -1)
        index = mCurrentIndex;
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return;
    for (IView* view : std::vector<IView*>(mViews))
        view->OnCurrentIndexChanged(index);
}

void IPlaylistController::SelectNextPreset()
{
    // Starting from -1, the first entry looked at is index 0, so the method also works before
    // anything has been loaded.
    std::int32_t i = mCurrentIndex;
    const auto count = static_cast<std::int32_t>(mEntries.size());
    while (i < count - 1)
    {
        if (!mEntries[static_cast<std::size_t>(i + 1)].isSong)
        {
            LoadEntry(i + 1, false);
            return;
        }
        // Steps onto the header and looks further. In A, a1, B, b1 from index 1, entry 2 is a
        // header, so the index becomes 2 and then entry 3 is loaded. If only headers follow, the
        // current index ends up on the last of them.
        mCurrentIndex = ++i;
    }
}

void IPlaylistController::SelectPreviousPreset()
{
    std::int32_t i = mCurrentIndex;
    // Nothing happens at 0 or -1. From the first preset, at index 1, the header at 0 becomes the
    // current entry and no preset is loaded.
    while (i > 0)
    {
        // The bounds test covers an index left over from a longer list: it is walked down until it
        // falls inside the entries again.
        if (static_cast<std::size_t>(i - 1) < mEntries.size() && !mEntries[static_cast<std::size_t>(i - 1)].isSong)
        {
            LoadEntry(i - 1, false);
            return;
        }
        mCurrentIndex = --i;
    }
}

std::pair<std::string, std::string> IPlaylistController::GetCurrentSongAndPresetNames() const
{
    // The idx stored with a song is used as its position in mSongs, and a preset's position as its
    // place in song.presets. Both must therefore count from 0 without gaps, or the names of the
    // wrong song or preset come back.
    const std::int32_t songIdx = GetSongOfEntry(mCurrentIndex).idx;
    if (mCurrentIndex < 0 || songIdx < 0 || static_cast<std::size_t>(songIdx) >= mSongs.size())
        return {};
    const PlaylistSongRecord& song = mSongs[static_cast<std::size_t>(songIdx)];
    const PlaylistEntry& entry = mEntries[static_cast<std::size_t>(mCurrentIndex)];
    if (entry.isSong || entry.preset.position < 0)
        return { song.name, "No preset" };
    if (static_cast<std::size_t>(entry.preset.position) < song.presets.size())
        return { song.name, song.presets[static_cast<std::size_t>(entry.preset.position)].presetName };
    return { song.name, {} };
}

PlaylistSongRecord IPlaylistController::GetSongOfEntry(std::int32_t index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= mEntries.size())
        return {};
    // The nearest header at or before the entry owns it, thanks to the order made by BuildEntries.
    // In A, a1, a2, B index 2 walks back to 0 and gives A, while index 3 is a header and gives B
    // itself.
    for (std::int32_t i = index; i >= 0; --i)
        if (mEntries[static_cast<std::size_t>(i)].isSong)
            return mEntries[static_cast<std::size_t>(i)].song;
    return {};
}

std::vector<PresetInfoRecord> IPlaylistController::GetPresetsOfEntries(const std::set<std::int32_t>& indexes) const
{
    // The set is iterated in ascending order, so the presets come out in playlist order whatever
    // order they were chosen in. Headers are not filtered out: their index adds a preset record
    // that was never filled in.
    std::vector<PresetInfoRecord> presets;
    // Indexes outside the entries are skipped rather than read.
    for (const std::int32_t index : indexes)
        if (index >= 0 && static_cast<std::size_t>(index) < mEntries.size())
            presets.push_back(mEntries[static_cast<std::size_t>(index)].preset);
    return presets;
}

std::vector<PlaylistSongRecord> IPlaylistController::GetSongsOfEntries(const std::set<std::int32_t>& indexes) const
{
    std::vector<PlaylistSongRecord> songs;
    // The reverse of GetPresetsOfEntries: this is meant for header indexes, as the index of a
    // preset entry adds a song record that was never filled in.
    for (const std::int32_t index : indexes)
        if (index >= 0 && static_cast<std::size_t>(index) < mEntries.size())
            songs.push_back(mEntries[static_cast<std::size_t>(index)].song);
    return songs;
}

void IPlaylistController::CopyEntries(const std::set<std::int32_t>& indexes)
{
    // The entries are copied by value together with the name of their playlist, so the copy
    // survives a refresh or a switch to another playlist. Headers are left out: choosing 0, 1 and
    // 2 in A, a1, a2, B copies just a1 and a2.
    mCopiedFromPlaylist = mCurrentPlaylist;
    mCopiedEntries.clear();
    for (const std::int32_t index : indexes)
        if (index >= 0 && static_cast<std::size_t>(index) < mEntries.size() && !mEntries[static_cast<std::size_t>(index)].isSong)
            mCopiedEntries.push_back(mEntries[static_cast<std::size_t>(index)]);
}

bool IPlaylistController::SongExists(const std::string& playlist, const std::string& song) const
{
    return mModel != nullptr && mModel->GetSongKeyByPlaylistName(playlist, mInstrumentKey, song);
}

std::string IPlaylistController::NewSongName() const
{
    // Returns the lowest free number: with "Song 1" and "Song 3" present, the result is "Song 2".
    // The loop ends because a playlist holds a finite number of songs, and without a model
    // SongExists is false, so the first candidate is taken.
    for (int number = 1;; ++number)
    {
        const std::string candidate = GetSongWord(false) + " " + std::to_string(number);
        if (!SongExists(mCurrentPlaylist, candidate))
            return candidate;
    }
}

void IPlaylistController::AddView(IView* view)
{
    // Null and repeated views are ignored, so each view is notified once per change. The
    // controller does not own its views; each must be removed with RemoveView before it is
    // destroyed.
    if (view != nullptr && std::find(mViews.begin(), mViews.end(), view) == mViews.end())
        mViews.push_back(view);
}

void IPlaylistController::RemoveView(IView* view)
{
    // Removing a view that was never added has no effect, so callers need not keep track.
    std::erase(mViews, view);
}

} // namespace Corvell::JuceCorvellLib
