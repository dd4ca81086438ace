// The browser controller's current preset: loading rows and paths, stepping through the result
// list, the encoder browse position, and the look-ups of one preset's record.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{
namespace
{
// Read flags of a load from the list: the file-system check; the bit of value 2 never goes out.
constexpr int kListReadFlags = 1;
constexpr int kNeverSentReadFlag = 2;

// The size is cast to signed because the row numbers it is compared with can be -1; against an
// unsigned size, -1 would count as the largest number.
std::int32_t RowCount(const PresetBrowserModel& model)
{
    return static_cast<std::int32_t>(model.results.size());
}

// A column past the end of the row and a null cell both read as an empty string, so callers need
// no check before they index.
std::string Column(const FilterRow& row, size_t column)
{
    return column < row.size() && row[column] ? *row[column] : std::string();
}

std::int64_t NumberColumn(const FilterRow& row, size_t column)
{
    // An empty cell is passed on as a null pointer, so ReadDecimal sees one form for a NULL cell,
    // an empty one and a column that is not there.
    const std::string text = Column(row, column);
    return PresetQuery::ReadDecimal(text.empty() ? nullptr : text.c_str());
}
/** Whether the browse position of `node` still names something the user can choose. */
bool IsBrowsePositionValid(const BrowseNode& node)
{
    // The position of such a node counts the filter's names, not mChildren, so the entry is judged
    // by its name and by whether the filter still has it enabled.
    if (node.mListsFilterEntries && node.mFilter != nullptr)
        return node.mFilter->IsEntryEnabled(node.mFilter->GetName(node.mPosition), node.mFilter->acceptEmptyNames);
    return node.mPosition >= 0 && node.mPosition < static_cast<std::int32_t>(node.mChildren.size());
}
} // namespace

// Choosing the mode already shown does nothing, not even a new query. Mode 3 keeps the filters on
// the way in and on the way out: going from kViewAll to 3 and back leaves them set, even with
// clearFilters true. Each other mode clears them on entry.
void PresetBrowserController::SetViewMode(int mode, bool clearFilters)
{
    if (!mModel || mode == mModel->browsingState.viewMode)
        return;
    // Read before the state is overwritten: the branch for kViewAll has to know whether the user
    // comes from mode 3.
    const int previous = mModel->browsingState.viewMode;
    mModel->browsingState.viewMode = mode;
    // Another view of the browser leaves the store page.
    if (auto* store = dynamic_cast<TonebazaarController*>(
            mPresetManager != nullptr ? mPresetManager->FindPresetBrowserController() : nullptr))
        store->ClearStoreShown();
    if (mode != BrowsingState::kViewAll)
    {
        if (mode != 3)
            ClearAllFilters(false);
        if (mBrowser != nullptr)
            mBrowser->ScrollToRow(0);
        UpdatePresetList(true, true);
    }
    else if (clearFilters && previous != 3)
    {
        ClearAllFilters(true);
        UpdatePresetList(true, true);
    }
    else
    {
        UpdatePresetList(true, true);
    }
    // The new view may have taken the browsed entry away.
    if (mCurrentBrowseNode != nullptr && !IsBrowsePositionValid(*mCurrentBrowseNode))
        MoveInBrowseNode(-1, 2);
    ShowBrowseDisplay(GetBrowseDisplay());
    // The query above may have changed the rows, so the current preset is looked up again by its
    // path. If the new view does not list it, SelectResultRowByPath clears the selection and,
    // unless it is a playlist's copy, resets the current preset.
    SelectResultRowByPath(mModel->currentPresetPath);
    // A keyboard's liked filter, a restored session or a bank chosen from the toolbar changes the
    // view without the tags list: it follows. Whoever lists a tag tells the list itself.
    if (mTagsView != nullptr && mode != BrowsingState::kViewTag)
        mTagsView->PostRefresh();
}

int PresetBrowserController::GetViewMode() const { return mModel ? mModel->browsingState.viewMode : 0; }

// Returns the row now current, or -1 when this method chose no row: an active playlist took the
// step, there is no model, the list is empty, or the last row was reached without wrap. After a
// playlist step, -1 therefore does not mean that nothing moved.
int PresetBrowserController::LoadNextPreset(bool wrap)
{
    if (IsPlaylistActive() && !IgnoresPlaylistNavigation())
    {
        mPlaylistController->SelectNextPreset();
        return -1;
    }
    if (!mModel)
        return -1;
    PresetBrowserModel& model = *mModel;
    const std::int32_t count = RowCount(model);
    // With no current preset there is no row to step from, so the first step lands on row 0 and
    // not on row 1.
    if (model.currentPresetId.mName.empty() && count > 0)
    {
        model.SelectNextPreset(0);
        if (mBrowser != nullptr)
            mBrowser->SelectResultRow(0, true);
        return 0;
    }
    // The row is looked up by the preset's id, since a query made after currentIndex was set may
    // have moved the preset or dropped it from the list.
    const std::int32_t found = model.FindPresetIndex(model.currentPresetId, model.currentIndex);
    if (found >= 0)
    {
        std::int32_t next = found + 1;
        if (next >= count)
        {
            // With 3 rows and row 2 current, next is 3: wrap turns it into 0, and without wrap the
            // method returns here with row 2 still current.
            if (!wrap)
                return -1;
            next = 0;
        }
        model.SelectNextPreset(next);
        if (mBrowser != nullptr)
            mBrowser->UpdateResultCount(next, ScrollsToSelection());
        return model.currentIndex;
    }
    if (count == 0)
        return -1;
    // The current preset is not among the results, for instance because a filter hides it:
    // stepping starts again at the top, and the text shows row 1 of the count.
    model.SelectNextPreset(0);
    if (mBrowser != nullptr)
    {
        mBrowser->SelectResultRow(0, true);
        mBrowser->SetResultsText(1, count);
    }
    return 0;
}

// The counterpart of LoadNextPreset, with the same order of cases: the active playlist first, then
// an empty current preset, then the row found, then row 0 when the current preset is not listed.
int PresetBrowserController::LoadPreviousPreset(bool wrap)
{
    if (IsPlaylistActive() && !IgnoresPlaylistNavigation())
    {
        StepPlaylistBack();
        return -1;
    }
    if (!mModel)
        return -1;
    PresetBrowserModel& model = *mModel;
    const std::int32_t count = RowCount(model);
    if (model.currentPresetId.mName.empty() && count > 0)
    {
        model.SelectPreviousPreset(0);
        return 0;
    }
    const std::int32_t found = model.FindPresetIndex(model.currentPresetId, model.currentIndex);
    if (found >= 0 && found < count)
    {
        // With wrap, stepping back from row 0 of 5 gives -1, which becomes 4, the last row.
        std::int32_t previous = found - 1;
        if (previous < 0 && wrap)
            previous = count - 1;
        model.SelectPreviousPreset(previous);
        if (mBrowser != nullptr)
            mBrowser->UpdateResultCount(previous, ScrollsToSelection());
        return model.currentIndex;
    }
    if (count == 0)
        return -1;
    model.SelectPreviousPreset(0);
    if (mBrowser != nullptr)
    {
        mBrowser->SelectResultRow(0, true);
        mBrowser->SetResultsText(1, count);
    }
    return 0;
}

// True means that the row was valid and its request was handed on, not that the preset has loaded:
// the request is asynchronous, and its outcome comes later through OnPresetLoadResult and
// NotifyPresetLoaded.
bool PresetBrowserController::LoadPresetFromIndex(int row)
{
    if (!mModel || row < 0 || row >= RowCount(*mModel))
        return false;
    // A copy, not a reference into the results: the calls below change the model and start a load,
    // and the record must not depend on the vector staying as it is.
    const BrowserPresetRecord record = mModel->results[static_cast<size_t>(row)];
    if (record.filePath.empty())
        return false;
    // Must come before the request is filled in, because the request takes its path from
    // currentPresetPath, which this call sets.
    if (record.mInstrumentKey != 0)
        mModel->SetCurrentPreset(record, record.filePath, row);
    if (mPresetManager == nullptr)
        return false;
    mPresetManager->OnListLoadStarting(0);
    PresetLoadRequest request;
    request.mPath = mModel->currentPresetPath;
    request.mPart = 0;
    request.mInstrumentKey = static_cast<std::uint32_t>(mProductInstrumentKey);
    request.mReadOption = kListReadFlags;
    request.mNotify = false;
    request.mAsync = 1;
    SubmitLoadRequest(request);
    if (mPlaylistController)
        mPlaylistController->LoadEntry(-1, false);
    return true;
}

// A target of 0 loads a whole preset and needs a path; another target names a part, and only there
// is an empty path let through. The result is true when the loader took the request and the file
// was found, or when it took a request with an empty path.
bool PresetBrowserController::LoadPresetFromPath(int async, int target, const std::string& path, int readFlags)
{
    if (target == 0 && path.empty())
        return false;
    Corvell::CTiming timing("Corvell::JuceCorvellLib::PresetBrowserController::LoadPresetFromPath", kLogDebug,
                            "timing");
    if (mPresetManager != nullptr && mPresetManager->IsPresetInfoEdited())
    {
        CLog::LogWarning("preset", "Do not load the preset when we changed its info through the info panel");
        return false;
    }
    std::string resolved = path;
    // A relative path names a preset below the presets root, never one in the current folder;
    // a missing absolute file goes to the loader, which reports it as missing.
    if (!path.empty() && !Utf8ToPath(path).is_absolute())
    {
        // With a model the answer may also lie below the bundled presets, which
        // GetDefaultPresetPath relies on; without one, only the presets root is searched. An empty
        // answer means that the path was refused.
        const auto inside = mModel ? mModel->ResolvePresetPath(path)
                                   : ResolveRootRelativePath(path, Utf8ToPath(GetPresetsRootFolder()));
        if (inside)
            resolved = *inside;
        else
        {
            CLog::LogWarning("preset", "Refused a preset path outside the presets root: ", path);
            return false;
        }
    }
    PresetLoadRequest request;
    request.mPath = resolved;
    request.mPart = target;
    request.mInstrumentKey = static_cast<std::uint32_t>(mProductInstrumentKey);
    // Flags of 3 go out as 1, and flags of 2 as 0; other bits pass unchanged.
    request.mReadOption = readFlags & ~kNeverSentReadFlag;
    request.mNotify = false;
    request.mAsync = async;
    // A queued load answers only that it was queued. A file that is not there cannot load: the
    // request still goes, so the loader tells the user, but the caller must not take it as done.
    std::error_code error;
    // The overload with an error code does not throw; it answers false when the file system fails,
    // so a path that cannot be examined counts as missing. An empty path is not counted as
    // missing.
    const bool missing = !resolved.empty() && !std::filesystem::exists(Utf8ToPath(resolved), error);
    if (missing)
        CLog::LogWarning("preset", "No preset file at ", resolved);
    // The request stands on the left so that it is sent in both cases: with the operands swapped,
    // a missing file would short-circuit the call and the loader would never report it.
    return SubmitLoadRequest(request) && !missing;
}

// The wait ends when the awaited file's result arrives, whether it loaded or failed; otherwise a
// failed load would go on holding back the current row in NotifyPresetLoaded. The result of an
// older request leaves the wait in place.
void PresetBrowserController::OnPresetLoadResult(const std::string& path, bool loaded)
{
    if (!mAwaitedLoadPath.empty() && IsSamePresetPath(Utf8ToPath(path), Utf8ToPath(mAwaitedLoadPath)))
        mAwaitedLoadPath.clear();
    if (mPlaylistController)
        mPlaylistController->OnPresetLoadResult(path, loaded);
}

// Tells a late result from the one asked for last. If A and then B are queued, mAwaitedLoadPath is
// B: when A ends while B still waits, the answer is true for A, and when B itself ends it is
// false.
bool PresetBrowserController::AwaitsAnotherLoad(const std::string& loadedPath) const
{
    // A load the loader dropped (a host's own load clears its queue) leaves nothing waiting.
    if (mAwaitedLoadPath.empty() || mPresetManager == nullptr || !mPresetManager->HasLoadWaiting())
        return false;
    return !IsSamePresetPath(Utf8ToPath(loadedPath), Utf8ToPath(mAwaitedLoadPath));
}

// The common way to the loader for list rows and for paths. It returns whether the loader took the
// request, and false without a preset manager.
bool PresetBrowserController::SubmitLoadRequest(const PresetLoadRequest& request)
{
    // Part 0 stands for the whole preset. Loading a single part leaves both the playlist's entry
    // and the awaited path alone, since the current preset does not change with it.
    const bool whole = request.mPart == 0;
    if (whole)
    {
        if (mPlaylistController)
            mPlaylistController->LoadEntry(-1, false);
    }
    OnLoadRequest(request.mPath);
    const bool taken = mPresetManager != nullptr && mPresetManager->RequestPresetLoad(request);
    // Awaited once the loader holds it: a request its full queue dropped never loads.
    if (whole && request.mAsync != 0 && taken)
        mAwaitedLoadPath = request.mPath;
    return taken;
}

// Brings the model's current preset, the list and the toolbar in line with what the preset manager
// now holds. With skip set, or without a model or manager, only the toolbar is refreshed.
void PresetBrowserController::NotifyPresetLoaded(bool skip)
{
    Corvell::CTiming timing("Corvell::JuceCorvellLib::PresetBrowserController::NotifyPresetLoaded", kLogDebug,
                            "timing");
    if (!skip && mModel && mPresetManager != nullptr)
    {
        const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
        BrowserPresetRecord id;
        static_cast<PresetDataId&>(id) = current.mId;
        // The path below is built from the folder of this key, so the key the preset is browsed
        // under has to replace the one in its id before GetLoadedPresetPath is called.
        id.mInstrumentKey = current.GetBrowsedInstrumentKey();
        const std::string path = GetLoadedPresetPath(id);
        // An older load ended while the one asked last still waits: the current row stays.
        if (AwaitsAnotherLoad(path))
        {
            if (mToolbarView != nullptr)
                mToolbarView->Refresh();
            return;
        }
        // The row is found by path, so it belongs to the results as they are now and not to those
        // the load was started from.
        mModel->SetCurrentPreset(id, path, mModel->FindResultRow(path));
        // Stays -1 when the path is not among loadedPresets. The comparison is of plain text, so
        // both sides must spell the path the same way.
        mModel->loadedPresetIndex = -1;
        for (size_t index = 0; index < mModel->loadedPresets.size(); ++index)
            if (mModel->loadedPresets[index].filePath == path)
            {
                mModel->loadedPresetIndex = static_cast<std::int32_t>(index);
                break;
            }
        if (mBrowser != nullptr)
            mBrowser->ShowCurrentPreset();
    }
    if (mToolbarView != nullptr)
        mToolbarView->Refresh();
}

// Three turns of 0.6 from a remainder of 0: the first makes a step and leaves -0.4, the second
// adds up to 0.2 and makes none, the third reaches 0.8, makes a step and leaves -0.2. That is two
// steps for 1.8 turned. The negative remainder is what was given in advance, so rounding up early
// does not gain steps over time. One call adds or takes at most one step beyond mWhole.
std::int32_t PresetBrowserController::TakeBrowseSteps(BrowseStep step)
{
    // Encoder fractions add up; past 0.55 of a step either way they make one more whole step.
    const float moved = step.mFraction + mBrowseRemainder;
    std::int32_t whole = step.mWhole;
    if (moved >= 0.55f)
    {
        mBrowseRemainder = moved - 1.0f;
        ++whole;
    }
    else if (moved <= -0.55f)
    {
        mBrowseRemainder = moved + 1.0f;
        --whole;
    }
    else
        mBrowseRemainder = moved;
    return whole;
}

// Moves the browse position without loading anything: pendingIndex holds the row until
// LoadBrowsedPreset or LoadPendingRow applies it. The returned id is the row reached, or an empty
// one without a model or results.
PresetDataId PresetBrowserController::BrowsePresets(BrowseStep step)
{
    if (IsPlaylistActive())
    {
        // The encoder walks songs: forward, back, or to the first preset.
        if (step.mWhole >= 1)
            mPlaylistController->SelectNextSong();
        else if (step.mWhole < 0)
            mPlaylistController->SelectPreviousSong();
        else
            mPlaylistController->SelectFirstPreset();
        Announce(mPlaylistController->GetSelectedPresetDisplayName(false));
        return GetCurrentPreset();
    }
    if (!mModel)
        return {};
    PresetBrowserModel& model = *mModel;
    const std::int32_t whole = TakeBrowseSteps(step);

    // A position already being browsed is carried on from, so turns add up before a load. Only
    // when there is none, marked by a negative pendingIndex, does browsing start at the current
    // preset, or at row 0 if that is not listed.
    std::int32_t start = model.pendingIndex;
    if (start < 0)
        start = std::max(0, model.FindPresetIndex(model.currentPresetId, model.currentIndex));
    const std::int32_t count = RowCount(model);
    if (count == 0)
        return {};
    PresetDataId browsed;
    std::int32_t position = start;
    // Rows with instrument key 0 are stepped over by repeating the same stride, at most count
    // times, so the loop ends even if no row qualifies; the last row tried is then the result.
    for (std::int32_t k = 1; k <= count; ++k)
    {
        // With 5 rows, start 1 and a step of -3, raw is -2. In C++ -2 % 5 is -2, so count is added
        // and the remainder taken again, which gives row 3. If row 3 has key 0, the next try has
        // raw -5 and gives row 0. The sum is 64 bits wide because k times the step can pass the
        // range of 32 bits.
        const std::int64_t raw = static_cast<std::int64_t>(start) + static_cast<std::int64_t>(k) * whole;
        position = static_cast<std::int32_t>(((raw % count) + count) % count);
        model.pendingIndex = position;
        browsed = model.results[static_cast<size_t>(position)];
        if (browsed.mInstrumentKey != 0)
            break;
    }
    if (mBrowser != nullptr)
    {
        if (mBrowser->IsBrowsePanelShowing())
            mBrowser->RefreshBrowsePanel();
        mBrowser->ShowBrowsePosition(position, mBrowseRemainder);
        if (mPresetManager != nullptr)
            mPresetManager->SetBrowserParameter(1.0f);
    }
    // A turn too small for a step, or one that came round to its start, is not reported as a move;
    // the view above is still told, as it shows the remainder too.
    if (position != start)
        OnBrowsePositionMoved();
    return browsed;
}

void PresetBrowserController::LoadBrowsedPreset()
{
    if (IsPlaylistActive())
        mPlaylistController->LoadSelectedEntry();
    else
        LoadPendingRow();
}

// Returns true only for a key it used, so that the caller can offer the others elsewhere.
bool PresetBrowserController::HandleKeyPress(int keyCode)
{
    // Keys act on the active playlist only; the result list has its own keys. The codes are
    // the toolkit's, which differ from one platform to the next.
    if (!IsPlaylistActive())
        return false;
    if (keyCode == juce::KeyPress::downKey)
    {
        mPlaylistController->SelectNextPreset();
        return true;
    }
    if (keyCode == juce::KeyPress::upKey)
    {
        StepPlaylistBack();
        return true;
    }
    return false;
}

// Both callers check IsPlaylistActive first; the controller is dereferenced here without a check
// of its own. Songs and presets share one list of entries, and an index of 0 or below has nothing
// before it to go back to.
void PresetBrowserController::StepPlaylistBack()
{
    IPlaylistController& playlist = *mPlaylistController;
    const std::int32_t current = playlist.GetCurrentIndex();
    if (current <= 0)
        return;
    if (playlist.GetEntry(current - 1).isSong)
    {
        // The entry just before is a song's heading, which is not a preset to load. With a heading
        // at 2 and the current preset at 3, the position is first set to 2, and the playlist then
        // looks for the previous preset from there.
        playlist.SetCurrentIndex(current - 1);
        playlist.SelectPreviousPreset();
    }
    else
    {
        playlist.LoadEntry(current - 1, false);
    }
}

// The index counts the list GetPlaylists returns now, and the playlist is then selected by name.
// Setting the numbering song to -1 leaves no song chosen, which SelectSongPreset reads as song 0.
bool PresetBrowserController::OpenPlaylist(int index)
{
    if (!mPlaylistController)
        return false;
    const std::vector<PlaylistInfo> playlists = mPlaylistController->GetPlaylists();
    if (index < 0 || static_cast<size_t>(index) >= playlists.size())
        return false;
    mPlaylistController->SelectPlaylist(playlists[static_cast<size_t>(index)].name);
    mPlaylistController->SetNumberingSong(-1);
    return true;
}

// Only records the song; SelectSongPreset later takes it as the song its index counts in.
bool PresetBrowserController::SelectSong(int index)
{
    if (!mPlaylistController || index < 0 || index >= mPlaylistController->GetSongCount())
        return false;
    mPlaylistController->SetNumberingSong(index);
    return true;
}

bool PresetBrowserController::SelectSongPreset(int index)
{
    if (!mPlaylistController || mPlaylistController->GetEntryCount() <= 0)
        return false;
    return mPlaylistController->SelectEntry(std::max(0, mPlaylistController->GetNumberingSong()), index, false);
}

bool PresetBrowserController::IsToolbarPopupShown() const
{
    return mToolbarView != nullptr && mToolbarView->IsPopupShown();
}

// True also guarantees that mPlaylistController is set, which the callers rely on when they use it
// without a null check.
bool PresetBrowserController::IsPlaylistActive() const { return mPlaylistController && mPlaylistController->IsShown(); }

void PresetBrowserController::BrowseAndLoadPreset(int step)
{
    // A part of a turn left over from the encoder is dropped, so the next turn starts counting
    // from 0.
    mBrowseRemainder = 0.0f;
    BrowsePresets({ step, 0.0f });
    LoadPendingRow();
}

// Where a browsed row becomes a load. An answer of -1 from ApplyPendingSelection leaves nothing to
// load, but the display is still refreshed.
void PresetBrowserController::LoadPendingRow()
{
    if (!mModel)
        return;
    try
    {
        const std::int32_t row = mModel->ApplyPendingSelection();
        if (row != -1)
            LoadPresetFromIndex(row);
        // LoadFirstResultRow sets the flag around its load, which leaves out this refresh.
        if (mBrowser != nullptr && !mRefreshingCurrentPreset)
            mBrowser->RefreshPresetDisplay();
    }
    catch (const std::exception& e)
    {
        // Exceptions end here and do not reach the caller. The loading state is reset as well, or
        // the failed load would go on being shown as running.
        CLog::LogError("preset", "Error during preset loading ! ", e.what());
        if (mPresetManager != nullptr)
            mPresetManager->SetPresetLoadingState(false, 0);
    }
    catch (...)
    {
        CLog::LogError("preset", "Error during preset loading !");
        if (mPresetManager != nullptr)
            mPresetManager->SetPresetLoadingState(false, 0);
    }
}

void PresetBrowserController::LoadFirstResultRow()
{
    if (!mModel || mModel->results.empty())
        return;
    // Read in LoadPendingRow during the call below. That method catches whatever the load throws,
    // so on that way the flag is cleared again.
    mRefreshingCurrentPreset = true;
    mModel->pendingIndex = 0;
    LoadBrowsedPreset();
    mRefreshingCurrentPreset = false;
}

// With an active playlist this is its current entry; otherwise it is the browsed row if there is
// one, then the current preset's row, then row 0. It can thus name a preset that is browsed but
// not loaded; GetLoadedPresetId gives the loaded one.
PresetDataId PresetBrowserController::GetCurrentPreset() const
{
    if (IsPlaylistActive())
    {
        PresetDataId id;
        const std::int32_t current = mPlaylistController->GetCurrentIndex();
        // Index 0 counts as no preset, as in StepPlaylistBack, and so does a song's heading below:
        // both give an empty id.
        if (current <= 0 || current >= mPlaylistController->GetEntryCount())
            return id;
        const PlaylistEntry entry = mPlaylistController->GetEntry(current);
        if (entry.isSong)
            return id;
        const PresetInfoRecord& preset = entry.preset;
        id.mName = preset.presetName;
        id.mType = preset.typeName;
        id.mSubtype = preset.subtypeName;
        // Clamped before the cast: a key of -1 would otherwise turn into 4294967295 and name an
        // instrument. The bank and the factory flag are not filled in and keep their defaults.
        id.mInstrumentKey = static_cast<std::uint32_t>(std::max(0, preset.instrumentKey));
        id.mInstrumentKeyPart1 = static_cast<std::uint32_t>(std::max(0, preset.instrumentKeyPart1));
        id.mInstrumentKeyPart2 = static_cast<std::uint32_t>(std::max(0, preset.instrumentKeyPart2));
        id.mInstrumentVersion = preset.instrumentVersion;
        id.mInstrumentVersionPart1 = preset.instrumentVersionPart1;
        id.mInstrumentVersionPart2 = preset.instrumentVersionPart2;
        return id;
    }
    if (!mModel)
        return {};
    std::int32_t row = mModel->pendingIndex;
    if (row < 0)
        row = std::max(0, mModel->FindPresetIndex(mModel->currentPresetId, mModel->currentIndex));
    return mModel->GetResultId(row);
}

// Paths are compared as plain text, so the caller must spell the path as the results do. False
// means that no row matched and the list's selection was cleared.
bool PresetBrowserController::SelectResultRowByPath(const std::string& path)
{
    if (!mModel)
        return false;
    for (const BrowserPresetRecord& record : mModel->results)
        if (record.filePath == path)
        {
            // Copied because the record lies inside the results, which SetCurrentRow must be free
            // to change.
            const BrowserPresetRecord copy = record;
            SetCurrentRow(copy, path);
            return true;
        }
    // A playlist entry's copy has no row: it stays current, so that its info edits that copy.
    if (mModel->currentPresetId.mPlaylistPreset == 0 || path != mModel->currentPresetPath)
        mModel->ResetCurrentPreset();
    if (mBrowser != nullptr)
    {
        mBrowser->ClearResultSelection(ScrollsToSelection());
        mBrowser->SetResultsText(0, RowCount(*mModel));
    }
    return false;
}

// Stores the text and shows it; this method does not itself call UpdatePresetList to query the
// results again.
void PresetBrowserController::SetSearchText(const std::string& text)
{
    if (!mModel)
        return;
    mModel->browsingState.searchText = text;
    if (mBrowser != nullptr)
        mBrowser->SetSearchText(text);
}

std::vector<PresetDataId> PresetBrowserController::GetCurrentResults() const
{
    std::vector<PresetDataId> ids;
    if (mModel)
        ids.assign(mModel->results.begin(), mModel->results.end());
    return ids;
}

PresetDataId PresetBrowserController::GetLoadedPresetId() const
{
    return mPresetManager != nullptr ? mPresetManager->GetCurrentPresetState().mPreset.mId : PresetDataId();
}

std::string PresetBrowserController::GetInstrumentName(const PresetDataId& id) const
{
    return GetInstrumentNameWithRenames(id.mInstrumentKey);
}

std::string PresetBrowserController::GetInstrumentNameFromKey(std::int32_t instrumentKey) const
{
    return GetInstrumentNameWithRenames(static_cast<std::uint32_t>(std::max(0, instrumentKey)));
}

// Builds one preset's record from its joined row, then adds its variation, characteristics and
// metadata with queries of their own. The condition should match a single preset: each row
// overwrites the one before, so the last one would win, and an empty condition reads every preset.
// No match gives a default id.
PresetDataId PresetBrowserController::ReadPresetRecord(const BoundSql& condition)
{
    PresetDataId id;
    if (!mModel)
        return id;
    BoundSql statement;
    statement += PresetQuery::kRecordColumns;
    statement += PresetQuery::kFromPresets;
    statement += PresetQuery::kRecordJoins;
    if (!condition.empty())
    {
        statement += " WHERE ";
        statement += condition;
    }
    Database& database = mModel->GetDatabase();
    std::string key;
    std::int64_t variationKey = 0;
    for (const FilterRow& row : RunStatement(database, statement))
    {
        // The numbers below follow the order of PresetQuery::kRecordColumns and must change with
        // it. Column 15 is the last one read, hence at least 16 cells.
        if (row.size() < 16)
            continue;
        key = Column(row, 0);
        id.mName = Column(row, 1);
        id.mInstrumentKey = static_cast<std::uint32_t>(std::max<std::int64_t>(0, NumberColumn(row, 2)));
        id.mInstrumentVersion = Column(row, 3);
        id.mSoundDesigner = Column(row, 4);
        id.mType = Column(row, 5);
        id.mPackName = Column(row, 6);
        id.mIsFavorite = Column(row, 7) == "1";
        id.mIsFactory = Column(row, 8) == "1";
        id.mComment = Column(row, 9);
        id.mMode = static_cast<std::int32_t>(NumberColumn(row, 10));
        id.mTimeLastSave = static_cast<std::uint64_t>(std::max<std::int64_t>(0, NumberColumn(row, 11)));
        variationKey = NumberColumn(row, 12);
        id.mSubtype = Column(row, 14);
        id.mArtist = Column(row, 15);
    }
    // The key is set only by a row that was read, so an empty one means that the preset was not
    // found and the further queries have nothing to ask for.
    if (key.empty())
        return id;
    id.mVariationIndex = database.QueryInt("SELECT variation_idx FROM Variations WHERE key_id = ?", { variationKey });
    const std::int64_t presetKey = PresetQuery::ReadDecimal(key.c_str());
    const BoundSql characteristics(
        "SELECT c.name, ct.name FROM Characteristics c INNER JOIN Characteristics_Types ct ON ct.key_id = c.type_key "
        " WHERE c.key_id IN (SELECT Characteristic_key FROM Preset_Characteristics WHERE preset_key = ?)",
        { presetKey });
    // Grouped by type: a row with the name "Warm" and the type "Timbre" adds "Warm" to the list
    // kept under "Timbre". Rows with a NULL in either cell are left out.
    for (const FilterRow& row : RunStatement(database, characteristics))
        if (row.size() >= 2 && row[0] && row[1])
            id.mCharacteristics[*row[1]].push_back(*row[0]);
    id.mMetadata.clear();
    for (const FilterRow& row : RunStatement(database, BoundSql("SELECT name, value FROM Preset_Metadata WHERE preset_key = ?", { presetKey })))
        if (row.size() >= 2 && row[0])
            id.mMetadata.emplace(*row[0], Column(row, 1));
    return id;
}

PresetDataId PresetBrowserController::GetPresetRecordByKey(int key)
{
    return ReadPresetRecord(BoundSql("pi.key_id = ?", { static_cast<std::int64_t>(key) }));
}

PresetDataId PresetBrowserController::GetPresetRecordFromPath(const std::string& path)
{
    // The query compares text, so the path is brought into canonical form first; another spelling
    // of the same file would find no row.
    return ReadPresetRecord(BoundSql("pi.file_path = ?", { MakeCanonicalPath(Utf8ToPath(path)) }));
}

// Presets hidden in the browser do not count. Without checkFactory, a factory bank and a user bank
// of the same name are taken as one.
bool PresetBrowserController::PresetExistsInBank(const PresetDataId& id, bool checkFactory)
{
    if (!mModel)
        return false;
    std::string sql = "SELECT COUNT(*) FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack WHERE pi.name = ? "
                      "AND pi.instrument_key = ? AND pi.hide_in_browser = 0 AND p.name = ?";
    DatabaseValues values { id.mName, id.mInstrumentKey, id.mPackName };
    if (checkFactory)
    {
        sql += " AND p.factory = ?";
        values.emplace_back(id.mIsFactory ? 1 : 0);
    }
    return mModel->GetDatabase().QueryInt(sql, values) > 0;
}

// Looks through all banks and instruments, and through hidden presets too, so it is wider than
// PresetExistsInBank. A row whose file path is empty does not count as a preset here.
bool PresetBrowserController::PresetNameExists(const std::string& name)
{
    if (!mModel)
        return false;
    std::string path;
    mModel->GetDatabase().Execute("SELECT file_path FROM Preset_Id WHERE name = ?", { name },
                                  Database::ReadSingleText, &path);
    return !path.empty();
}

bool PresetBrowserController::BankExists(const std::string& name)
{
    if (!mModel)
        return false;
    std::string found;
    mModel->GetDatabase().Execute("SELECT name FROM Packs WHERE name = ?", { name }, Database::ReadSingleText, &found);
    return !found.empty();
}

std::string PresetBrowserController::GetPresetFilePath(const PresetDataId& id, bool flag)
{
    return mModel ? mModel->GetPresetFilePath(id, flag) : std::string();
}

// Gives the path under which the loaded preset is known to the results. For a playlist's copy, the
// load still awaited is tried first and the current entry second; if neither file has the preset's
// name, the path is empty.
std::string PresetBrowserController::GetLoadedPresetPath(const PresetDataId& id) const
{
    if (id.mPlaylistPreset == 0)
        return GetPresetFilePathOfId(id).string();
    // An entry's copy keeps its preset's name as its file's name: the name tells the entry
    // asked for from an older load that ends meanwhile.
    const auto holds = [&id](const std::string& path) {
        return !path.empty() && Utf8ToPath(path).filename() == Utf8ToPath(id.mName);
    };
    if (holds(mAwaitedLoadPath))
        return MakeCanonicalPath(Utf8ToPath(mAwaitedLoadPath));
    const std::string entry = mPlaylistController ? mPlaylistController->GetCurrentEntryFilePath() : std::string();
    // Rebuilt from its name and bank, it would name a user preset "User/<name>" instead.
    return holds(entry) ? MakeCanonicalPath(Utf8ToPath(entry)) : std::string();
}

// Answers with a path even when no file exists there, which IsPresetGone needs to find out that a
// preset was removed. A file below the presets root comes first, then one at the same place in the
// bundle, and failing both, the place below the presets root.
std::filesystem::path PresetBrowserController::GetPresetFilePathOfId(const PresetDataId& id) const
{
    if (!mModel)
        return {};
    const std::string relative = BuildPresetFilePath(id, GetInstrumentFolderName(id.mInstrumentKey), id.mIsFactory);
    if (relative.empty())
        return {};
    const std::filesystem::path path = mModel->GetPresetsRoot() / Utf8ToPath(relative);
    std::error_code error;
    if (!std::filesystem::exists(path, error))
    {
        // A factory preset the bundle ships lies at the same place below the bundle's presets.
        const std::filesystem::path& bundled = mModel->GetBundledPresetsRoot();
        if (!bundled.empty() && std::filesystem::exists(bundled / Utf8ToPath(relative), error))
            return Utf8ToPath(MakeCanonicalPath(bundled / Utf8ToPath(relative)));
        return Utf8ToPath(MakeCanonicalPath(path));
    }
    if (!mKeepsCanonicalPaths)
        return Utf8ToPath(MakeCanonicalPath(path));
    // Canonicalising walks every component through the file system; a preset load needs this
    // once per file. A missing file is not kept, so creating or removing it is seen at once.
    const std::string built = ToGenericPath(path);
    {
        // The lock is held for the look-up and again for the insertion, but not while the path is
        // canonicalised, so slow file access does not hold up other threads. Two threads may work
        // out the same path; emplace then keeps the entry that came first.
        const std::lock_guard<std::mutex> guard(mCanonicalPathsLock);
        if (const auto found = mCanonicalPaths.find(built); found != mCanonicalPaths.end())
            return Utf8ToPath(found->second);
    }
    std::string canonical = MakeCanonicalPath(path);
    const std::lock_guard<std::mutex> guard(mCanonicalPathsLock);
    // Bounds the memory by dropping everything at once: the map holds at most 4096 entries, and a
    // dropped path is simply worked out again.
    if (mCanonicalPaths.size() >= 4096)
        mCanonicalPaths.clear();
    mCanonicalPaths.emplace(built, canonical);
    return Utf8ToPath(canonical);
}

// Turning this off stops the use of the kept paths but does not drop them; they are used again
// once it is turned on. ForgetCanonicalPaths is what empties them.
void PresetBrowserController::SetKeepsCanonicalPaths(bool keep) { mKeepsCanonicalPaths = keep; }

void PresetBrowserController::ForgetCanonicalPaths() const
{
    // A kept path is used as long as a file exists at its place, even if a link on the way now
    // leads elsewhere. ApplyDatabaseReady calls this so that paths are worked out afresh after
    // another instance's run.
    const std::lock_guard<std::mutex> guard(mCanonicalPathsLock);
    mCanonicalPaths.clear();
}


void PresetBrowserController::setToolbarComponent(BrowserToolbarPreset* toolbar)
{
    // A null toolbar is refused before the member is touched, so an earlier toolbar stays set when
    // this throws.
    if (toolbar == nullptr)
        throw std::runtime_error("Failed to load toolbar browser");
    mToolbar = toolbar;
}

bool PresetBrowserController::CanSaveCurrentPreset() { return CanOverwriteCurrentPreset(); }
bool PresetBrowserController::HasNoMultiSelection() const { return mBrowser == nullptr || mBrowser->GetSelectedRows().size() < 2; }

bool PresetBrowserController::CanOverwriteCurrentPreset()
{
    if (mPresetManager == nullptr)
        return false;
    if (mPresetManager->IsSoundDesignMode())
        return true;
    const PresetDataId current = mPresetManager->GetCurrentPresetState().mPreset.mId;
    // A playlist's copy may be overwritten even when it came from a factory preset, because the
    // playlist keeps that copy and the factory file is not the one written.
    return !current.mIsFactory || current.mPlaylistPreset != 0;
}

void PresetBrowserController::RefilterIfShowingAll()
{
    if (GetViewMode() == BrowsingState::kViewAll)
        UpdateSmartFilledControllers(true);
}

std::string PresetBrowserController::GetDefaultPresetPath() const
{
    // For an instrument folder "X" and a default preset "Init", this is "X/Factory/Factory/Init":
    // the first "Factory" is the kind, the second the bank. The resolved path is used only if it
    // lies in the bundle; otherwise the place below the presets root is returned, whether or not a
    // file exists there.
    const std::filesystem::path relative =
        Utf8ToPath(GetInstrumentFolderName(static_cast<std::uint32_t>(mProductInstrumentKey))) / "Factory"
        / "Factory" / Utf8ToPath(GetDefaultPresetName());
    // The factory default may be the bundle's.
    if (mModel)
        if (const auto resolved = mModel->ResolvePresetPath(relative.generic_string());
            resolved && IsPathUnderRoot(Utf8ToPath(*resolved), mModel->GetBundledPresetsRoot()))
            return *resolved;
    const std::filesystem::path root = mModel ? mModel->GetPresetsRoot() : Utf8ToPath(GetPresetsRootFolder());
    return ToGenericPath(root / relative);
}

std::uint64_t PresetBrowserController::CountAllPresets()
{
    std::uint64_t count = 0;
    if (mModel)
        mModel->GetDatabase().Execute("SELECT COUNT(key_id) FROM Preset_Id", Database::ReadSingleUnsigned, &count);
    return count;
}

std::uint64_t PresetBrowserController::CountInstrumentPresets()
{
    std::uint64_t count = 0;
    if (!mModel)
        return count;
    // The pieces are appended in the order in which they stand in the statement, prefix first,
    // because bound values are matched to their placeholders by position.
    const PresetQuery::InstrumentsClause instruments = GetInstrumentsClause(mModel->instrumentKeys, true);
    BoundSql statement = instruments.prefix;
    statement += "SELECT COUNT(pi.key_id) FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack";
    if (!instruments.condition.empty())
    {
        statement += " WHERE ";
        statement += instruments.condition;
    }
    mModel->GetDatabase().Execute(statement.text, ToDatabaseValues(statement.values), Database::ReadSingleUnsigned,
                                  &count);
    return count;
}

// Answers whether filters are active, not how many. A single selected type does not count, while
// two do; one entry in another list or a search text is enough. One type alone gives false, one
// type and one bank give true.
bool PresetBrowserController::GetActiveFiltersCount()
{
    PresetBrowserFilterLists& lists = GetFilterLists();
    if (lists.types.GetSelectedNames().size() > 1)
        return true;
    size_t others = 0;
    for (SmartFilledController* list : { static_cast<SmartFilledController*>(&lists.banks),
                                         static_cast<SmartFilledController*>(&lists.subtypes),
                                         static_cast<SmartFilledController*>(&lists.characteristics),
                                         static_cast<SmartFilledController*>(&lists.variations), &lists.artists,
                                         static_cast<SmartFilledController*>(&lists.designers) })
        others += list->GetSelectedNames().size();
    return others > 0 || (mModel && !mModel->browsingState.searchText.empty());
}

void PresetBrowserController::MarkPresetOpened(const std::string& path)
{
    if (!mModel)
        return;
    // A file that has no row in the database, such as one not indexed yet, is passed over without
    // an error.
    const std::string key = mModel->GetPresetKeyFromPath(path);
    if (key.empty())
        return;
    // The time is stored in whole seconds since the epoch of the system clock.
    mModel->GetDatabase().Execute("UPDATE Preset_Id SET time_last_open = ? WHERE key_id = ?",
                                  { static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch()).count()),
                                    PresetQuery::ReadDecimal(key.c_str()) });
}

void PresetBrowserController::RefreshFilterEnabledStates()
{
    PresetBrowserFilterLists& lists = GetFilterLists();
    // Each list is given the state it already has, so that whatever SetEnabled does besides
    // storing it is done again, in the order the lists prescribe.
    for (SmartFilledController* list : lists.InEnabledRefreshOrder())
        list->SetEnabled(list->IsEnabled());
}

} // namespace Corvell::JuceCorvellLib
