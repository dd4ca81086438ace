/*
 * Runs the store page of the preset browser: opening and closing it, following the selected pack,
 * stepping through its presets and showing each pack's state on the tiles. A selection in a pack
 * list reaches SelectPack, which sets kExamining and lets AdvanceCurrentPack move on until it has
 * to wait for a download or for the user. mStoreState changes through SetStorePageState, which
 * informs the page and, through SetPackState, the tiles. mShown decides whether stepping calls are
 * handled here or by the base class. Delayed work, such as closing, download retries, queued
 * installs and loading a stepped row, arrives through timerCallback.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/StoreFolders.h"

#include <algorithm>
#include <utility>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Timers of the store, beside the browser's own.
constexpr int kCloseTimer = 1;
// An id that timerCallback does not list goes to the base class, so a new number here must not be
// one the browser already uses.
constexpr int kDownloadRetryTimer = 2;
constexpr int kInstallQueueTimer = 4;
constexpr int kSteppedRowTimer = 5;
// The closing waits a moment: a page that closes and reopens at once keeps the store open.
constexpr int kCloseDelayMs = 20;
// Each step starts this timer afresh, so stepping quickly through the rows loads just the one on
// which the user rests for a second.
constexpr int kSteppedRowDelayMs = 1000;

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}
} // namespace

void TonebazaarController::timerCallback(int timerId)
{
    switch (timerId)
    {
        case kCloseTimer: CloseStore(); break;
        case kDownloadRetryTimer:
        {
            // A JUCE timer repeats until it is stopped, so it is stopped before the retry;
            // StartPackDownload may start it again if the request is refused once more.
            stopTimer(kDownloadRetryTimer);
            // The refused pack is asked for again, whichever pack the page shows now; the current
            // pack's page waits for it only while still examining it, else its mark ends.
            const std::int32_t productId = std::exchange(mRetryProductId, 0);
            // Both retry fields are emptied before StartPackDownload runs, because a new refusal
            // there fills them again.
            const std::string name = std::exchange(mRetryPackName, {});
            if (productId == 0)
                break;
            if (!IsCurrentProduct(productId) || mStoreState == StoreState::kExamining)
                StartPackDownload(productId, name, mDownloadRetriesLeft);
            else
                SetPackDownloading(productId, false);
            break;
        }
        case kInstallQueueTimer:
            // One pack is installed per tick, which lets the message thread run between two
            // installs. The entry leaves the queue before InstallPack works on it, and the queue
            // is checked again afterwards so that the timer ends with the last pack.
            if (!mInstallQueue.empty())
            {
                const std::int32_t productId = mInstallQueue.front();
                mInstallQueue.pop_front();
                InstallPack(productId, GetPackName(productId));
            }
            if (mInstallQueue.empty())
                stopTimer(kInstallQueueTimer);
            break;
        case kSteppedRowTimer: LoadSteppedRow(); break;
        default: PresetBrowserController::timerCallback(timerId); break;
    }
}

void TonebazaarController::OpenPage(bool open)
{
    if (!open)
    {
        startTimer(kCloseTimer, kCloseDelayMs);
        return;
    }
    // Opening again within the closing delay cancels the pending CloseStore.
    stopTimer(kCloseTimer);
    mShown = true;
    // CloseStore leaves mOpened set, so a later opening skips this block and does not request the
    // packs again.
    if (!mOpened)
    {
        mOpened = true;
        CreateTemporaryDirectory(mTemporaryFolder);
        if (IPresetManager* presets = GetPresetManager())
            presets->RequestStorePacks();
    }
    Search(true);

    // The preset in use when the store opened comes back when it closes.
    mRememberedPath.clear();
    mRememberedIsTemporary = false;
    // Unsaved edits exist in no preset file, so they are written to a temporary one that
    // CloseStore deletes. If nothing is modified, or the writing fails, the path of the model's
    // current preset is remembered instead.
    if (IPresetManager* presets = GetPresetManager(); presets != nullptr && presets->IsCurrentPresetModified())
    {
        std::string path;
        if (presets->WriteTemporaryPresetFile(path) && !path.empty())
        {
            mRememberedPath = path;
            mRememberedIsTemporary = true;
        }
    }
    if (!mRememberedIsTemporary && GetModel() != nullptr)
        mRememberedPath = GetModel()->currentPresetPath;

    // Without a database the count stays 0, and the page gets the same signal value as for an
    // empty pack table: 0 packs send 1, 12 packs send 0.
    int count = 0;
    if (Database* db = FindDatabase())
        count = db->QueryInt("SELECT COUNT(DISTINCT pp.product_id) FROM Purchasable_Packs pp");
    if (IPresetManager* presets = GetPresetManager(); presets != nullptr && GetBrowserView() != nullptr)
        presets->SetPreferenceValue(kPacksViewedCountPreference, static_cast<float>(count), true, 0);
    if (mStorePage != nullptr)
        mStorePage->EmitSignal("StoreInitializing", count == 0 ? 1 : 0);
    if (!mCurrentList->GetSelectedNames().empty())
        mCurrentList->ClearSelection(true);
    RecordStoreEvent("Open", std::nullopt);
}

void TonebazaarController::RecordStoreEvent(const std::string& event, const std::optional<std::string>& content)
{
    if (IPresetManager* presets = GetPresetManager())
        presets->AddStatisticsEvent("Store", event, content, false);
}

// Undoes what OpenPage set up. The page state and mShown are reset before the preset list is
// rebuilt, so that a clause asked of GetVisibilityClause from then on no longer admits presets in
// the temporary folder.
void TonebazaarController::CloseStore()
{
    stopTimer(kCloseTimer);
    SetStorePageState(StoreState::kNoPack);
    mShown = false;
    mSearchText.clear();
    if (mStorePage != nullptr)
        mStorePage->ClearSearchBar();
    if (!mCurrentList->GetSelectedNames().empty())
        mCurrentList->ClearSelection(true);
    UpdatePresetList(true, true);

    // The loaded preset stays if its bank is in the bank filter but not among the names
    // GetBankNames returns here. In every other case the preset remembered by OpenPage is selected
    // again, provided there is one.
    const std::string bank = GetLoadedPresetId().mPackName;
    const bool keep = Contains(GetFilterLists().banks.GetNames(), bank)
                      && !Contains(GetBankNames(1, PresetQuery::kAnyMode, PresetQuery::kAllInstruments), bank);
    if (!keep && !mRememberedPath.empty())
        SelectResultRowByPath(mRememberedPath);
    // The temporary file goes only after its path has been used for the selection above. Its
    // removal reports through an error code, so a failure does not throw out of the closing.
    if (mRememberedIsTemporary)
    {
        std::error_code error;
        std::filesystem::remove(Utf8ToPath(mRememberedPath), error);
    }
    mRememberedPath.clear();
    mRememberedIsTemporary = false;
    ClearNewFlags();
}

void TonebazaarController::BindStoreLists(IStorePage* page)
{
    mStorePage = page;
    if (page == nullptr)
        return;
    const std::pair<const char*, SmartFilledController*> bindings[] = {
        { "Sound Banks Promos List", &mDealsList }, { "Sound Banks List", &mAllPacksList },
        { "My Library List", &mLibraryList },       { "Free Banks List", &mFreeList },
        { "Store Genres Filter", &mGenreFilter },   { "Store Subgenres Filter", &mSubgenreFilter },
    };
    // A component that the page or the browser does not have comes back as null and is skipped, so
    // a layout may leave out some of the lists.
    const auto bind = [](FilterListView* component, SmartFilledController& list)
    {
        if (component == nullptr)
            return;
        component->SetFilterController(&list);
        list.AddListener(component);
    };
    for (const auto& [name, list] : bindings)
        bind(page->FindStoreList(name), *list);
    // mAllPacksList serves two components, the list on the page and this preview panel. The panel
    // is bound only together with a page, since a null page has returned above.
    if (IPresetBrowserView* browser = GetBrowserView())
        bind(browser->FindFilterPanel("Home Store Preview Banks List"), mAllPacksList);
}

// The sender is recognised by its address. A pack list selects a pack, a genre or subgenre filter
// starts a new store search, and any other list belongs to the browser and rebuilds its preset
// list.
void TonebazaarController::OnListSelectionChanged(SmartFilledController& list)
{
    for (PurchasablePacksController* packs : { &mDealsList, &mAllPacksList, &mLibraryList, &mFreeList })
        if (&list == packs)
        {
            SelectPack(*packs);
            return;
        }
    if (&list == &mGenreFilter || &list == &mSubgenreFilter)
        Search(false);
    else
        UpdatePresetList(true, true);
}

void TonebazaarController::SelectPack(PurchasablePacksController& list)
{
    Corvell::CTiming timing("[Tonebazaar] PurchasablePackSelected", kLogDebug, "timing");
    const std::vector<std::string> selected = list.GetSelectedNames();
    if (selected.empty())
    {
        RefreshStorePresetList();
        SetStorePageState(StoreState::kNoPack);
        return;
    }
    // One pack list at a time holds the selection: the list that held it before is emptied when
    // the user picks in another.
    if (mCurrentList != &list)
    {
        mCurrentList->SetSelectedNames({}, false);
        mCurrentList = &list;
    }
    // A selection that arrives while the store is not shown is dropped, so it starts no download.
    if (!mShown)
    {
        list.SetSelectedNames({}, false);
        return;
    }
    const std::string& name = selected.front();
    // Choosing the pack that is already current just refreshes the view. Its state is left alone,
    // so a running download or a pending install request carries on.
    if (name != mCurrentPackName)
    {
        mCurrentPackName = name;
        RecordStoreEvent("Selected", name);
        InitCurrentPresetPackInfo();
        // AdvanceCurrentPack branches on mStoreState, so kExamining must be set before it is
        // called. The install request is cleared as well, or a wish made for the previous pack
        // would install this one.
        SetStorePageState(StoreState::kExamining);
        mInstallRequest = false;
        RefreshSelectedPackView();
        AdvanceCurrentPack();
        return;
    }
    RefreshSelectedPackView();
}

void TonebazaarController::RefreshSelectedPackView()
{
    RefreshStorePresetList();
    if (mStorePage == nullptr)
        return;
    mStorePage->ResetPresetList();
    mStorePage->SelectFirstPreset();
    PlayDemoSong();
}

void TonebazaarController::OnPackPageAction()
{
    // A product not seen before is entered with 0, while a known one keeps its state. The current
    // pack counts as kNotInstalled even during its download, so a press then still reaches
    // InstallCurrentPack, which remembers the request.
    if (mProductStates.emplace(mCurrentPack.product_id, 0).first->second == PackState::kNotInstalled)
        InstallCurrentPack();
}

int TonebazaarController::LoadNextPreset(bool wrap)
{
    if (!mShown)
        return PresetBrowserController::LoadNextPreset(wrap);
    // In the store the step only moves the row, and the preset is loaded later by the timer. The
    // caller therefore gets -1 even when the row has moved, and wrap has no effect.
    StepStoreRow(1);
    return -1;
}

int TonebazaarController::LoadPreviousPreset(bool wrap)
{
    if (!mShown)
        return PresetBrowserController::LoadPreviousPreset(wrap);
    StepStoreRow(-1);
    return -1;
}

void TonebazaarController::SelectPrevious(bool forcePresets)
{
    if (mShown)
        LoadPreviousPreset(false);
    else
        PresetBrowserController::SelectPrevious(forcePresets);
}

void TonebazaarController::SelectNext(bool forcePresets)
{
    if (mShown)
        LoadNextPreset(false);
    else
        PresetBrowserController::SelectNext(forcePresets);
}

// Moves the current row without wrapping and returns the new row, or -1 if it cannot move. With 5
// rows and row 4 current, a step of 1 gives target 5, which is out of range, so nothing changes.
int TonebazaarController::StepStoreRow(int step)
{
    if (mStorePage == nullptr)
        return -1;
    const auto count = static_cast<std::int32_t>(mStoreRows.size());
    std::int32_t current = mStorePage->GetCurrentStoreRow();
    // With no current row the first selected one is the starting point. If that is missing too, a
    // step forward goes to row 0 and a step back does nothing.
    if (current == -1)
    {
        current = mStorePage->GetFirstSelectedStoreRow();
        if (current == -1)
        {
            if (step < 0 || count == 0)
                return -1;
            mStorePage->SetCurrentStoreRow(0);
            startTimer(kSteppedRowTimer, kSteppedRowDelayMs);
            return 0;
        }
    }
    const std::int32_t target = current + step;
    if (target < 0 || target >= count)
        return -1;
    mStorePage->SetCurrentStoreRow(target);
    startTimer(kSteppedRowTimer, kSteppedRowDelayMs);
    return target;
}

void TonebazaarController::LoadSteppedRow()
{
    stopTimer(kSteppedRowTimer);
    if (mStorePage == nullptr)
        return;
    // The row is checked again because the list may have become shorter during the delay.
    const std::int32_t row = mStorePage->GetCurrentStoreRow();
    if (row < 0 || row >= static_cast<std::int32_t>(mStoreRows.size()))
        return;
    // The path is a copy, so it stays valid whatever SelectStoreRow does to mStoreRows.
    const std::string path = mStoreRows[static_cast<size_t>(row)].filePath;
    if (path.empty())
        return;
    mStorePage->SelectStoreRow(row);
    LoadPresetFromPath(0, 0, path, 3);
}

// Gives the condition for presets to be listed. While the store is shown, it also admits hidden
// presets below the temporary folder, which is how AddPackPresetsToDB records downloads that are
// not installed. If the folder is missing or cannot be resolved, the plain condition is used.
BoundSql TonebazaarController::GetVisibilityClause(bool reduced)
{
    BoundSql visible{ std::string(PresetQuery::kVisibilityCondition) };
    if (!mShown || reduced || mTemporaryFolder.empty())
        return visible;
    const auto failed = [](const std::error_code& error)
    {
        CLog::LogError("init", "TonebazaarController: temporary directory error: ", error.message());
    };
    std::error_code error;
    const bool isFolder = std::filesystem::is_directory(mTemporaryFolder, error);
    // A folder not made yet is no error; one that cannot be examined (a link loop, no access) is.
    if (error && error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
        failed(error);
    if (!isFolder)
        return visible;
    // AddPackPresetsToDB scans the resolved path of a download, so the prefix must be resolved as
    // well; otherwise a link in the folder's path would keep the LIKE from matching.
    const auto folder = std::filesystem::canonical(mTemporaryFolder, error);
    if (error)
    {
        failed(error);
        return visible;
    }
    // The folder's own separator keeps a sibling folder with a longer name out.
    BoundSql clause("(pi.hide_in_browser = 0 OR pi.file_path LIKE ");
    // For a folder /tmp/a_b the pattern begins with /tmp/a_b/, which /tmp/a_bc/x does not match.
    // The underscore is escaped because LIKE would otherwise take it for any character.
    clause.Bind(Database::EscapeLikeWildcards(ToGenericPath(folder) + "/") + "%");
    clause += PresetQuery::kLikeEscape;
    clause += ")";
    return clause;
}

void TonebazaarController::PlayDemoSong()
{
    std::string url;
    if (Database* db = FindDatabase())
        db->Execute("SELECT d.url FROM Purchasable_Packs_DemoSongs p JOIN Demo_Songs d ON p.song_id = d.key_id "
                    "WHERE p.product_id = ? LIMIT 1",
                    { mCurrentPack.product_id }, Database::ReadSingleText, &url);
    // The address is passed on even when no song was found, so the demo of the previous pack does
    // not remain set.
    if (IPresetManager* presets = GetPresetManager())
        presets->SetAudioPreviewUrl(url);
}

void TonebazaarController::OnPacksUpdated()
{
    Search(false);
    // New pack data may let the current pack move on, so its present state is evaluated again.
    if (mStoreState != StoreState::kNoPack)
        AdvanceCurrentPack();
}

bool TonebazaarController::ReceivePackList(const std::vector<PurchasablePackInfo>& packs)
{
    // The population task owns the database until it ends; the service delivers again later.
    if (IsPopulating())
        return false;
    UpdatePacks(packs);
    OnPacksUpdated();
    return true;
}

void TonebazaarController::SetStorePageState(std::int32_t state)
{
    if (state == mStoreState)
        return;
    const std::int32_t old = mStoreState;
    mStoreState = state;
    // The current pack is cleared before the page is told, so that RefreshCurrentPackState below
    // finds no product and returns.
    if (state == StoreState::kNoPack)
    {
        mCurrentPack = PurchasablePackInfo();
        mCurrentPackName.clear();
    }
    if (mStorePage != nullptr)
    {
        // The step from kDownloading to kContentOnDisk or kPreviewOnDisk sends no end signal yet;
        // it follows when that state is left, for example for kInstallOffered. A failed download,
        // going from kDownloading to kExamining, sends it at once.
        const bool downloadEnded = old == StoreState::kContentOnDisk || old == StoreState::kPreviewOnDisk
                                   || (old == StoreState::kDownloading && state != StoreState::kContentOnDisk
                                       && state != StoreState::kPreviewOnDisk);
        if (downloadEnded)
            mStorePage->EmitSignal("PackDownloading", 0);
        else if (state == StoreState::kDownloading)
        {
            mStorePage->ResetPackProgress();
            mStorePage->EmitSignal("PackDownloading", 1);
        }
        mStorePage->UpdateCountText(state);
    }
    RefreshCurrentPackState();
}

// Moves the current pack as far as the files on disk allow. A pack with its full content
// downloaded goes from kExamining over kContentOnDisk to kInstallOffered in one call and waits
// there, unless an install was requested. With nothing on disk, a download starts and
// OnDownloadFinished calls this again.
void TonebazaarController::AdvanceCurrentPack()
{
    // Every state either stops or moves forward: 1 -> 9 or 3, 3 -> 7; a bound keeps a fault
    // in the files from looping.
    for (int step = 0; step < 8; ++step)
    {
        switch (mStoreState)
        {
            case StoreState::kExamining:
                if (HasPreviewOfCurrentPack())
                {
                    SetStorePageState(StoreState::kPreviewOnDisk);
                    continue;
                }
                if (!HasContentOfCurrentPack())
                {
                    StartPackDownload(mCurrentPack.product_id, mCurrentPack.name, 1);
                    return;
                }
                SetStorePageState(StoreState::kContentOnDisk);
                continue;
            case StoreState::kContentOnDisk: SetStorePageState(StoreState::kInstallOffered); continue;
            case StoreState::kInstallOffered:
                if (HasPreviewOfCurrentPack())
                {
                    StartPackDownload(mCurrentPack.product_id, mCurrentPack.name, 1);
                    return;
                }
                if (IsPackInstalled(mCurrentPack.name))
                {
                    // The pack is already installed, so a full download of it is no longer needed
                    // and its parts are removed from the temporary folder.
                    if (HasDownloadedPackOfKind(mCurrentPack.name, false))
                    {
                        if (const auto folder = GetDownloadFolder(mCurrentPack.name))
                            for (const auto& part : { *folder / "Presets", *folder / "Samples",
                                                      *folder / "Shared" / Utf8ToPath(mCurrentPack.name) })
                                RemoveTemporaryDirectory(part, mTemporaryFolder);
                        if (PresetBrowserModel* model = GetModel())
                            model->DeletePresets();
                    }
                    SetStorePageState(StoreState::kInstalled);
                    mInstallRequest = false;
                    return;
                }
                if (mInstallRequest)
                    InstallCurrentPack();
                return;
            case StoreState::kPreviewOnDisk: StartPackDownload(mCurrentPack.product_id, mCurrentPack.name, 1); return;
            default: return;
        }
    }
}

void TonebazaarController::RefreshCurrentPackState()
{
    if (mCurrentPack.product_id == 0 || mStoreState == StoreState::kNoPack)
        return;
    // The page state alone is not enough: installed presets must be counted too. That is why
    // InstallCurrentPack calls this again after it has added them.
    const std::int32_t state = mStoreState == StoreState::kInstalled && HasInstalledPresets(mCurrentPackName)
                                   ? PackState::kInstalled
                                   : PackState::kNotInstalled;
    SetPackState(mCurrentPack.product_id, state);
}

bool TonebazaarController::HasInstalledPresets(const std::string& name)
{
    if (name.empty())
        return false;
    return GetPackShortInfo(name, false).installed_count != 0;
}

void TonebazaarController::RefreshPackState(std::int32_t productId)
{
    if (IsCurrentProduct(productId))
    {
        RefreshCurrentPackState();
        return;
    }
    // For a pack that is not current there is no page state to go by, so IsPackInstalled decides.
    SetPackState(productId, IsPackInstalled(GetPackName(productId)) ? PackState::kInstalled : PackState::kNotInstalled);
}

void TonebazaarController::SetPackState(std::int32_t productId, std::int32_t state)
{
    std::int32_t& entry = mProductStates.emplace(productId, 0).first->second;
    const std::int32_t old = entry;
    entry = state;
    // The page is updated just for a real change of the current pack, whereas the tiles below get
    // the state on each call.
    if (IsCurrentProduct(productId) && state != old)
    {
        mCurrentPack.state = state;
        if (mStorePage != nullptr)
        {
            mStorePage->ShowPackState(state);
            mStorePage->UpdateCountText(mStoreState);
        }
    }
    const std::string name = GetPackName(productId);
    for (PurchasablePacksController* list : TileLists())
        list->ShowPackState(name, state);
}

} // namespace Corvell::JuceCorvellLib
