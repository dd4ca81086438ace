// The playlist controller: construction, the loading of an entry, and the selection steps the
// browser, the hardware controllers and the plug-in state drive.

#include "jucecorvelllib/src/UserPresets/PlaylistController.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

// A null browser controller is refused before the playlists are fetched, because
// RefreshPlaylistNames and LoadEntry use the controller without testing it.
PlaylistController::PlaylistController(PresetBrowserModel* model, IPresetManager* presetManager,
                                       PresetBrowserController* browserController, bool localPlaylists)
    : IPlaylistController(model, presetManager, browserController, localPlaylists)
{
    if (browserController == nullptr)
        throw std::runtime_error("Creating a PlaylistController without a PresetBrowserController is not allowed !");
    GetPlaylistsOfInstrument();
}

// The base refreshes the names first, so that the browser's node is rebuilt after them.
void PlaylistController::RefreshPlaylistNames()
{
    IPlaylistController::RefreshPlaylistNames();
    mBrowserController->BuildPlaylistsNode();
}

void PlaylistController::NotifyPlaylistContentChanged()
{
    if (mBrowserController != nullptr)
        mBrowserController->RefreshHardwareBrowser();
}

//==============================================================================
bool PlaylistController::IsPresetEntry(std::int32_t index) const
{
    // The sign is tested before the cast, as -1 would turn into a huge unsigned number. Callers
    // can therefore pass "nothing selected" or an index past the end and get false.
    return index >= 0 && static_cast<std::size_t>(index) < mEntries.size()
           && !mEntries[static_cast<std::size_t>(index)].isSong;
}

// mEntries is one flat list in which a song's header row is followed by its preset rows. Songs
// with two and three presets give headers at 0 and 3 and presets at 1, 2, 4, 5 and 6. The result
// is a row of that list, or -1 for an unknown song.
std::int32_t PlaylistController::FindSongHeader(std::int32_t songIdx) const
{
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].isSong && mEntries[i].song.idx == songIdx)
            return static_cast<std::int32_t>(i);
    return -1;
}

// Makes a preset row current, at once with markOnly or else after its file has loaded. Index -1
// clears the current entry, and a song header only announces the current entry again. Without
// markOnly, true means that the load was accepted; the switch itself happens in
// OnPresetLoadResult.
bool PlaylistController::LoadEntry(std::int32_t index, bool markOnly)
{
    const auto count = static_cast<std::int32_t>(mEntries.size());
    if (index < -1 || index >= count || mIsBusy)
        return false;
    // Views and the browser react to the notifications below; a load they ask for meanwhile is
    // refused. The mark goes however this ends, or every later load would be refused.
    mIsBusy = true;
    const ScopeExit notBusy([this] { mIsBusy = false; });
    // Any other load ends the wait for the entry asked for before.
    mPendingIndex = -1;
    if (index == -1)
    {
        mCurrentIndex = -1;
        mCurrentPresetUuid.clear();
    }
    else if (!mEntries[static_cast<std::size_t>(index)].isSong)
    {
        const PresetInfoRecord& preset = mEntries[static_cast<std::size_t>(index)].preset;
        if (markOnly)
        {
            mCurrentIndex = index;
            mCurrentPresetUuid = preset.uuid;
        }
        else
        {
            if (mPresetManager != nullptr)
            {
                // The preset now loaded does not come from a playlist, so the remembered uuid no
                // longer describes it.
                if (mPresetManager->GetCurrentPresetState().mPreset.mId.mPlaylistPreset == 0)
                    mCurrentPresetUuid.clear();
                mPresetManager->OnPlaylistEntryLoading(false);
            }
            // A file that exists may still not load (unparsable, too new): the entry becomes
            // current once the loader says it loaded, which may be before this call returns.
            mPendingIndex = index;
            // Path and uuid are copied so that the result can be matched later even if mEntries
            // has changed by then. All three pending fields are set before the call below, which
            // may report its result before it returns.
            mPendingPath = preset.filePath;
            mPendingUuid = preset.uuid;
            if (!mBrowserController->LoadPresetFromPath(1, 0, preset.filePath, 2))
            {
                // Dropped so that a late result for this path is ignored; mCurrentIndex keeps its
                // old value.
                mPendingIndex = -1;
                return false;
            }
            return true;
        }
    }
    AnnounceCurrentEntry();
    return true;
}

void PlaylistController::OnPresetLoadResult(const std::string& path, bool loaded)
{
    // Results of loads that no playlist entry is waiting for are ignored, as are those of an
    // earlier request that a newer one has replaced.
    if (mPendingIndex == -1 || path != mPendingPath)
        return;
    const std::int32_t index = mPendingIndex;
    mPendingIndex = -1;
    if (!loaded)
    {
        CLog::LogWarning("playlist", "The entry's preset did not load; the current entry stays: ", path);
        return;
    }
    // The list may have changed while the file was loading. The row counts only if it still holds
    // the preset with the uuid that was asked for.
    if (!IsPresetEntry(index) || mEntries[static_cast<std::size_t>(index)].preset.uuid != mPendingUuid)
        return;
    // The result may arrive inside LoadEntry, with the mark already set. Restoring the old value
    // instead of false keeps that outer call protected until it ends.
    const bool wasBusy = mIsBusy;
    mIsBusy = true;
    const ScopeExit restoreBusy([this, wasBusy] { mIsBusy = wasBusy; });
    mCurrentIndex = index;
    mCurrentPresetUuid = mPendingUuid;
    AnnounceCurrentEntry();
}

void PlaylistController::AnnounceCurrentEntry()
{
    if (mCurrentIndex != -1)
    {
        NotifyIndexChanged(mCurrentIndex);
        SetCurrentPresetIndex(mCurrentIndex, false);
        if (mPresetManager != nullptr && mSelectedIndex != -1 && GetHardwareDisplay().canShowPlaylistInfo)
            ShowPresetInfoOnHardware(GetSelectedPresetDisplayName(true), GetSelectedSongName());
        // The loop walks a copy, so a view that registers or leaves during its callback does not
        // invalidate the iteration.
        for (IView* view : std::vector<IView*>(mViews))
            view->OnEntryLoaded(mCurrentIndex);
        if (mPresetManager != nullptr)
            mPresetManager->SetPlaylistEntryParameter(static_cast<float>(mCurrentIndex));
    }
}

//==============================================================================
void PlaylistController::SelectFirstPreset()
{
    // A current preset that has a position is kept, so a repeated call does not move the selection
    // away from it.
    if (IsPresetEntry(mCurrentIndex) && mEntries[static_cast<std::size_t>(mCurrentIndex)].preset.position != -1)
        return;
    SetCurrentPresetIndex(0, true);
}

bool PlaylistController::SelectEntry(int song, int preset, bool markOnly)
{
    if (song < 0 || static_cast<std::size_t>(song) >= mSongs.size() || preset < 0
        || static_cast<std::size_t>(preset) >= mSongs[static_cast<std::size_t>(song)].presets.size())
        return false;
    const std::int32_t header = FindSongHeader(song);
    if (header < 0)
        return false;
    // The header is one row ahead of preset 0, hence the + 1. With headers at 0 and 3, song 1 and
    // preset 2 give row 3 + 2 + 1 = 6.
    return LoadEntry(header + preset + 1, markOnly);
}

bool PlaylistController::SelectPresetEntry(std::int32_t step)
{
    const auto count = static_cast<std::int32_t>(mEntries.size());
    // Passes over song headers and stops at either end without wrapping; the selection is then
    // left alone. The step must not be 0, or a header row would never be left.
    for (std::int32_t i = mSelectedIndex + step; i >= 0 && i < count; i += step)
        if (!mEntries[static_cast<std::size_t>(i)].isSong)
        {
            SetCurrentPresetIndex(i, false);
            return true;
        }
    return false;
}

// With nothing selected (-1) the search begins at row 0 and finds the first preset.
void PlaylistController::SelectNextPresetEntry()
{
    // Nothing selected: a step back has nowhere to start from.
    SelectPresetEntry(1);
}

void PlaylistController::SelectPreviousPresetEntry()
{
    if (mSelectedIndex > 0)
        SelectPresetEntry(-1);
}

void PlaylistController::SelectNextSong()
{
    const std::int32_t lastHeader = FindSongHeader(static_cast<std::int32_t>(mSongs.size()) - 1);
    // Already in the last song: there is no wrap to the first one.
    if (mSelectedIndex >= lastHeader)
        return;
    const std::string selectedSong = GetSelectedSongName();
    const auto count = static_cast<std::int32_t>(mEntries.size());
    for (std::int32_t i = std::max(mSelectedIndex + 1, 0); i < count; ++i)
    {
        const PlaylistEntry& entry = mEntries[static_cast<std::size_t>(i)];
        // Songs are told apart by name here, so a neighbour with the same name is passed over, as
        // is a song without presets. With headers at 0 and 3, a selection on row 1 moves to row 4.
        if (!entry.isSong || entry.song.name == selectedSong || entry.song.presets.empty())
            continue;
        if (IsPresetEntry(i + 1))
            SetCurrentPresetIndex(i + 1, false);
        return;
    }
}

void PlaylistController::SelectPreviousSong()
{
    if (mSelectedIndex < 2 || static_cast<std::size_t>(mSelectedIndex) > mEntries.size())
        return;
    const std::string selectedSong = GetSelectedSongName();
    std::int32_t target = -1;
    // Walking back from row 5, with headers at 0 and 3, meets the selected song's own header at 3
    // first and skips it by name, then takes header 0 and selects row 1.
    for (std::int32_t i = mSelectedIndex - 1; i >= 0; --i)
    {
        const PlaylistEntry& entry = mEntries[static_cast<std::size_t>(i)];
        if (entry.isSong && entry.song.name != selectedSong && !entry.song.presets.empty())
        {
            target = IsPresetEntry(i + 1) ? i + 1 : i;
            break;
        }
    }
    SetCurrentPresetIndex(target, false);
}

void PlaylistController::LoadSelectedEntry()
{
    // The test matters because LoadEntry accepts -1 as a request to clear the current entry.
    if (IsPresetEntry(mSelectedIndex))
        LoadEntry(mSelectedIndex, false);
}

void PlaylistController::LoadAdjacentSong(bool next)
{
    const auto songs = static_cast<std::int32_t>(mSongs.size());
    if (songs < 2)
        return;
    const std::int32_t from = GetSongOfEntry(mCurrentIndex).idx;
    const auto step = [&](std::int32_t song)
    {
        // Wraps at both ends: with three songs, next from 2 gives 0 and previous from 0 gives 2. A
        // start of -1 leads to song 0 going forward and to the last song going back.
        song += next ? 1 : -1;
        return song >= songs ? 0 : (song < 0 ? songs - 1 : song);
    };
    std::int32_t song = step(from);
    // Bounded: with nothing current the walk never meets its start again.
    for (std::int32_t tries = 0; song != from && tries < songs; ++tries)
    {
        // Empty songs are passed over; if no other song has presets, nothing is loaded.
        if (song >= 0 && !mSongs[static_cast<std::size_t>(song)].presets.empty())
        {
            SelectEntry(song, 0, false);
            return;
        }
        song = step(song);
    }
}

// Loads a preset by its number, counted from 0 at the first preset of the numbering song. With
// headers at 0 and 3 and numbering from song 0, number 0 loads row 1, number 1 loads row 2, and
// number 2 runs on into the next song and loads row 4.
bool PlaylistController::SelectPresetByNumber(std::int32_t number)
{
    if (number < 0 || mNumberingSong >= static_cast<std::int32_t>(mSongs.size()))
        return false;
    // The choice is stored, so later numbers count from the first song too.
    if (mNumberingSong == -1)
        mNumberingSong = 0;
    const std::int32_t first = mNumberingSong < -1 ? -1 : FindSongHeader(mNumberingSong);
    const std::int32_t target = first + number;
    std::int32_t last = target;
    std::int32_t skipped = 0;
    // Counting runs on through the following songs, passing over their headers.
    for (const PlaylistSongRecord& song : mSongs)
    {
        const std::int32_t header = FindSongHeader(song.idx);
        // Each header inside the range pushes the end one row further, which may bring the next
        // header into it. For number 2 the end goes from 2 to 3, meets the header at 3 and becomes
        // 4. This relies on mSongs being in the order of the rows.
        if (first <= header && header <= last)
        {
            ++skipped;
            ++last;
        }
    }
    // Without the numbering song's header there is nothing to count from.
    if (first == -1 || target + skipped >= static_cast<std::int32_t>(mEntries.size()))
        return false;
    LoadEntry(target + skipped, false);
    return true;
}

std::string PlaylistController::GetSelectedSongName() const
{
    const std::int32_t songIdx = GetSongOfEntry(mSelectedIndex).idx;
    if (mSelectedIndex < 0 || songIdx < 0 || static_cast<std::size_t>(songIdx) >= mSongs.size())
        return {};
    return mSongs[static_cast<std::size_t>(songIdx)].name;
}

// For a current preset at position 4 named Pad, the numbered text is "*5 Pad" with isQuillo3, "5
// Pad" with isMXE3 alone and "5 *Pad" otherwise. Without the number only isQuillo3 shows the mark.
// Positions start at 0, shown numbers at 1.
std::string PlaylistController::GetSelectedPresetDisplayName(bool withNumber) const
{
    if (!IsPresetEntry(mSelectedIndex))
        return {};
    const PresetInfoRecord& preset = mEntries[static_cast<std::size_t>(mSelectedIndex)].preset;
    const PlaylistHardwareDisplay device = mPresetManager != nullptr ? GetHardwareDisplay() : PlaylistHardwareDisplay {};
    const bool isCurrent = mSelectedIndex == mCurrentIndex;
    // The small keyboard's screen shows the current mark in front of the number.
    std::string text = isCurrent && device.isQuillo3 ? "*" : "";
    if (!withNumber)
        return text + preset.presetName;
    text += std::to_string(preset.position + 1) + " ";
    if (isCurrent && !device.isMXE3 && !device.isQuillo3)
        text += "*";
    return text + preset.presetName;
}

PlaylistHardwareDisplay PlaylistController::GetHardwareDisplay() const
{
    const IOutputHWManager* hardware = mPresetManager != nullptr ? mPresetManager->GetOutputHWManager() : nullptr;
    if (hardware == nullptr)
        return {};
    // The values are assigned by position, so their order has to match the fields of
    // PlaylistHardwareDisplay.
    return { hardware->CanShowPlaylistInfo(), hardware->IsMXE3Connected(), hardware->IsQuillo3Connected() };
}

void PlaylistController::ShowPresetInfoOnHardware(const std::string& preset, const std::string& song)
{
    if (IOutputHWManager* hardware = mPresetManager != nullptr ? mPresetManager->GetOutputHWManager() : nullptr)
        hardware->ShowPresetInfo({ preset, song, {}, false });
}

} // namespace Corvell::JuceCorvellLib
