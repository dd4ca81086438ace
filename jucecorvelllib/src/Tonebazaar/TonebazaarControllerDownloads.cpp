/*
 * Downloads packs into the temporary folder, records what has arrived and moves complete packs
 * into the user's folders. StartPackDownload asks the preset manager for a pack, and
 * OnDownloadFinished marks its pack file as preview or full and adds its presets to the database.
 * The current pack then goes on through AdvanceCurrentPack, while another complete pack enters
 * mInstallQueue for InstallPack. Both install methods rely on MovePackFiles and must call
 * AddPackPresetsToDB after it, since that method scans the download folder for as long as its
 * presets are there.
 */
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/Tonebazaar/PackFields.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/PresetPackFile.h"
#include "jucecorvelllib/src/Tonebazaar/StoreFolders.h"

#include <map>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
// These ids must equal the ones timerCallback switches on, or a retry or a queued install ends up
// in another branch.
constexpr int kDownloadRetryTimer = 2;
constexpr int kInstallQueueTimer = 4;
constexpr int kDownloadRetryDelayMs = 500;
constexpr int kInstallQueueDelayMs = 50;
// This component completes a pack whose preview is already on disk, so OnDownloadFinished counts
// it as a full download.
constexpr const char* kSamplesComponent = "samples";

/** Folder names of replaced instruments and of the instruments that replace them, in name order. */
const std::map<std::string, std::string>& DeprecatedInstrumentFolders()
{
    // The map is built once, at the first call. An entry is left out if a folder name is empty or
    // both names are equal, and for a repeated older name emplace keeps the first replacement.
    static const std::map<std::string, std::string> folders = []
    {
        std::map<std::string, std::string> map;
        for (const SupersededInstrumentKey& entry : SupersededInstrumentKeys)
        {
            const std::string older = GetInstrumentFolderName(entry.mOlderKey);
            const std::string newer = GetInstrumentFolderName(entry.mReplacedBy);
            if (!older.empty() && !newer.empty() && older != newer)
                map.emplace(older, newer);
        }
        return map;
    }();
    return folders;
}

// Looks at the entry itself without following links, so a link whose target is gone still exists
// here. Errors are not thrown.
bool Exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}
} // namespace

// Gives no path if there is no temporary folder, so callers have to test the result before using
// it.
std::optional<fs::path> TonebazaarController::GetDownloadFolder(const std::string& name) const
{
    if (mTemporaryFolder.empty())
        return std::nullopt;
    return PackPathUnderRoot(mTemporaryFolder, name);
}

bool TonebazaarController::IsPackDownloading(std::int32_t productId) const
{
    // A product that was never marked counts as not downloading, and the lookup adds no entry for
    // it.
    const auto found = mDownloadingMarks.find(productId);
    return found != mDownloadingMarks.end() && found->second;
}

// Requests one pack, with retries as the number of further attempts after a refusal. Called with
// 1, a first refusal stores 0 and starts the timer; the timer calls again with 0, and a second
// refusal ends the download mark.
void TonebazaarController::StartPackDownload(std::int32_t productId, const std::string& name, std::int32_t retries)
{
    // If a preview is on disk, only the samples component is requested to complete it.
    const std::string component = HasDownloadedPackOfKind(name, true) ? kSamplesComponent : "";
    SetPackState(productId, PackState::kBusy);
    CLog::LogNotice("timing", "[Tonebazaar] Download pack ", name, " starting...");
    mDownloadRetriesLeft = retries;

    IPresetManager* presets = GetPresetManager();
    const auto destination = GetDownloadFolder(name);
    if (productId == 0 || presets == nullptr || !destination)
    {
        if (!destination && productId != 0)
            CLog::LogError("tonebazaar", "[Tonebazaar] No download folder for the pack ", name);
        if (mCurrentPack.product_id != 0)
            mInstallRequest = false;
        return;
    }
    CreateTemporaryDirectory(mTemporaryFolder);
    // The mark is set before the request and stays during the wait for a retry, so the tile keeps
    // showing the pack as downloading.
    SetPackDownloading(productId, true);
    if (!presets->RequestPackDownload(productId, ToGenericPath(*destination), component))
    {
        const std::int32_t left = mDownloadRetriesLeft;
        mDownloadRetriesLeft = left - 1;
        if (left <= 0)
            SetPackDownloading(productId, false);
        else
        {
            // One retry waits at a time: a pack it no longer asks for is not left marked.
            if (mRetryProductId != 0 && mRetryProductId != productId)
                SetPackDownloading(mRetryProductId, false);
            mRetryProductId = productId;
            mRetryPackName = name;
            startTimer(kDownloadRetryTimer, kDownloadRetryDelayMs);
        }
        return;
    }
    // Only an accepted request changes the page state. After a refusal the page stays as it was,
    // and timerCallback relies on finding the current pack still in kExamining.
    if (IsCurrentProduct(productId))
        SetStorePageState(StoreState::kDownloading);
}

void TonebazaarController::OnDownloadProgress(std::int32_t productId, float progress)
{
    const std::string name = GetPackName(productId);
    for (PurchasablePacksController* list : { &mLibraryList, &mAllPacksList, &mDealsList, &mFreeList })
        list->ShowPackProgress(name, progress);
    if (IsCurrentProduct(productId) && mStorePage != nullptr)
    {
        // A progress of exactly 0 resets the page's display. SetPackDownloading uses this both
        // when a download begins and when it ends.
        if (progress != 0.0f)
            mStorePage->SetPackProgress(progress);
        else
            mStorePage->ResetPackProgress();
    }
}

void TonebazaarController::SetPackDownloading(std::int32_t productId, bool downloading)
{
    // The mark is stored first, so IsPackDownloading already gives the new answer when the tiles
    // refresh their buttons.
    mDownloadingMarks[productId] = downloading;
    OnDownloadProgress(productId, 0.0f);
    const std::string name = GetPackName(productId);
    for (PurchasablePacksController* list : { &mLibraryList, &mDealsList, &mAllPacksList, &mFreeList })
        list->RefreshPackButtons(name);
}

void TonebazaarController::OnDownloadFinished(std::int32_t productId, bool ok, const std::string& component)
{
    const std::string name = GetPackName(productId);
    CLog::LogNotice("timing",
                    component.empty() ? "[Tonebazaar] Download full for pack " + name
                                      : "[Tonebazaar] Download component " + component + " for pack " + name,
                    ok ? " OK" : " NOK");
    const bool full = component.empty() || component == kSamplesComponent;
    if (ok)
    {
        // The kind is written into the pack file before anything else happens, because
        // AdvanceCurrentPack decides by reading it back through HasDownloadedPackOfKind.
        MarkDownloadedPackKind(name, !full);
        if (IsCurrentProduct(productId))
        {
            SetStorePageState(full ? StoreState::kContentOnDisk : StoreState::kPreviewOnDisk);
            AddPackPresetsToDB(productId, true);
            // The mark must end before AdvanceCurrentPack runs. After a preview that call starts
            // the next download, which sets the mark again, and clearing it afterwards would hide
            // the new download.
            SetPackDownloading(productId, false);
            AdvanceCurrentPack();
            // Only on the pack page: elsewhere in the store the user's preset stays.
            if (mStorePage != nullptr && !mStorePage->IsBrowsingPacks())
                mStorePage->SelectFirstPreset();
        }
        else
        {
            AddPackPresetsToDB(productId, true);
            if (full)
            {
                // InstallPack returns at once for a pack marked as downloading, so the mark is
                // cleared before the pack enters the queue.
                mDownloadingMarks[productId] = false;
                OnDownloadProgress(productId, 1.0f);
                mInstallQueue.push_back(productId);
                if (!isTimerRunning(kInstallQueueTimer))
                    startTimer(kInstallQueueTimer, kInstallQueueDelayMs);
            }
            else
            {
                if (mStoreState != StoreState::kPreviewOnDisk)
                    SetStorePageState(StoreState::kPreviewOnDisk);
                AdvanceCurrentPack();
            }
        }
    }
    else
    {
        // Back in kExamining, the pack can be asked for again. Leaving kDownloading this way also
        // tells the page that the download has ended.
        if (IsCurrentProduct(productId) && mStoreState != StoreState::kExamining)
            SetStorePageState(StoreState::kExamining);
        mInstallRequest = false;
        // Nothing of a failed download is left running: its tile offers the pack again.
        SetPackDownloading(productId, false);
        // StartPackDownload had set the pack to kBusy, and this replaces it with the state that
        // holds now.
        RefreshPackState(productId);
    }
}

// Installs the pack on the page, or remembers the wish in mInstallRequest if its content is not
// there yet. AdvanceCurrentPack comes back here once it reaches kInstallOffered with that wish
// still set.
void TonebazaarController::InstallCurrentPack()
{
    Corvell::CTiming timing("[Tonebazaar] InstallCurrentPack", kLogDebug, "timing");
    // A waiting retry counts like a running download: its result will move the pack on, so no
    // second request is made here.
    if (mStoreState == StoreState::kDownloading || isTimerRunning(kDownloadRetryTimer))
    {
        mInstallRequest = true;
        return;
    }
    if (!HasContentOfCurrentPack())
    {
        mInstallRequest = true;
        // At this point the pack is neither downloaded nor installed, so a pack file of its name
        // in the presets root is a leftover and is deleted before the download.
        if (const PresetBrowserModel* model = GetModel())
            if (const auto packFile = PackPathUnderRoot(model->GetPresetsRoot(), mCurrentPack.name, ".json");
                packFile && Exists(*packFile))
            {
                std::error_code error;
                if (!fs::remove(*packFile, error) || error)
                    CLog::LogError("filesystem", "Error when deleting file :", error.message());
            }
        AdvanceCurrentPack();
        return;
    }
    if (mStoreState != StoreState::kInstallOffered)
        return;
    if (IsPackInstalled(mCurrentPack.name))
    {
        if (mStoreState != StoreState::kInstalled)
            SetStorePageState(StoreState::kInstalled);
        mInstallRequest = false;
        return;
    }
    try
    {
        // If the files could not be moved, the page state is left unchanged and no presets are
        // added.
        if (MovePackFiles(mCurrentPack.name))
        {
            if (mStoreState != StoreState::kInstalled)
                SetStorePageState(StoreState::kInstalled);
            if (PresetBrowserModel* model = GetModel())
                model->DeletePresets();
            // MovePackFiles has removed the download's presets folder by now, so this scans the
            // presets root and adds the presets as visible ones.
            AddPackPresetsToDB(mCurrentPack.product_id, false);
            // The installed presets are counted only now: the pack state follows them.
            RefreshCurrentPackState();
            mInstallRequest = false;
            RecordStoreEvent("Install Current Free Pack", mCurrentPack.name);
        }
    }
    catch (...)
    {
        CLog::LogError("internal", "Unknown error when installing downloaded preset pack");
        RecordStoreEvent("Error when installing current pack", mCurrentPack.name);
    }
}

// Installs any pack by product, whether it is on the page or not. For a pack that is not
// downloaded it only starts the download; OnDownloadFinished later queues the pack, if it is not
// the current one, and the queue timer calls this a second time to move the files.
void TonebazaarController::InstallPack(std::int32_t productId, const std::string& name)
{
    Corvell::CTiming timing("[Tonebazaar] InstallPack", kLogDebug, "timing");
    if (IsPackInstalled(name) || IsPackDownloading(productId))
        return;
    if (!IsDownloadedPackPresent(name))
    {
        StartPackDownload(productId, name, 1);
        return;
    }
    SetPackState(productId, PackState::kBusy);
    try
    {
        if (!MovePackFiles(name))
            return;
        if (IsCurrentProduct(productId))
        {
            if (mStoreState != StoreState::kInstalled)
                SetStorePageState(StoreState::kInstalled);
            mInstallRequest = false;
        }
        if (PresetBrowserModel* model = GetModel())
            model->DeletePresets();
        // The presets are added before RefreshPackState, because for the current pack that method
        // counts installed presets.
        AddPackPresetsToDB(productId, false);
        SetPackDownloading(productId, false);
        RefreshPackState(productId);
        RecordStoreEvent("Install Pack", name);
    }
    catch (const fs::filesystem_error& error)
    {
        CLog::LogError("internal", "Error when installing downloaded preset pack:", error.what());
        RecordStoreEvent("Error Installing", name);
    }
    catch (...)
    {
        CLog::LogError("internal", "Unknown error when installing downloaded preset pack");
        RecordStoreEvent("Error Installing", name);
    }
}

bool TonebazaarController::HasPreviewOfCurrentPack()
{
    // An installed pack never counts as a preview, even if preview files are still in the
    // temporary folder.
    if (IsPackInstalled(mCurrentPack.name))
        return false;
    const bool preview = HasDownloadedPackOfKind(mCurrentPack.name, true);
    // The check also fills the list: when the model holds no results, the presets of the preview
    // are added so that the page has something to show.
    if (preview && GetModel() != nullptr && GetModel()->results.empty())
        AddPackPresetsToDB(mCurrentPack.product_id, true);
    return preview;
}

bool TonebazaarController::HasContentOfCurrentPack()
{
    const bool downloaded = HasDownloadedPackOfKind(mCurrentPack.name, false);
    const bool installed = IsPackInstalled(mCurrentPack.name);
    if (!downloaded && !installed)
        return false;
    // A download is scanned without comparing known files, while a pack that is only installed
    // goes through the comparison with them.
    if (GetModel() != nullptr && GetModel()->results.empty())
        AddPackPresetsToDB(mCurrentPack.product_id, downloaded);
    return true;
}

// Tells whether the download folder holds the pack in the wanted kind, reading the pack file anew
// on each call. A missing file gives false for both kinds, so not being a preview does not mean
// the pack is complete.
bool TonebazaarController::HasDownloadedPackOfKind(const std::string& name, bool preview)
{
    const auto folder = GetDownloadFolder(name);
    if (!folder)
        return false;
    const auto packFile = PackPathUnderRoot(*folder / "Presets", name, ".json");
    if (!packFile || !Exists(*packFile))
        return false;
    return ReadPresetPackFile(*packFile).is_preview == preview;
}

// Reads the pack file, changes only is_preview and writes it back. Without a pack file there is
// nothing to mark and the result is false.
bool TonebazaarController::MarkDownloadedPackKind(const std::string& name, bool preview)
{
    const auto folder = GetDownloadFolder(name);
    if (!folder)
        return false;
    const auto packFile = PackPathUnderRoot(*folder / "Presets", name, ".json");
    if (!packFile || !Exists(*packFile))
        return false;
    JsonData::PresetPack pack = ReadPresetPackFile(*packFile);
    pack.is_preview = preview;
    return WritePresetPackFile(*packFile, pack);
}

// Scans the pack's downloaded presets if they exist, otherwise the whole presets root. With force
// the list of known files stays empty and the browser's preset list is not rebuilt; the search
// runs again in both cases.
void TonebazaarController::AddPackPresetsToDB(std::int32_t productId, bool force)
{
    Corvell::CTiming timing("[Tonebazaar] AddPackPresetsToDB " + std::to_string(productId), kLogDebug, "timing");
    PresetBrowserModel* model = GetModel();
    if (model != nullptr)
    {
        const std::string name = GetPackName(productId);
        // Presets still in the temporary folder are listed only while the store shows them.
        fs::path source = model->GetPresetsRoot();
        bool hidden = false;
        if (const auto folder = GetDownloadFolder(name); folder && Exists(*folder / "Presets"))
        {
            std::error_code error;
            // The resolved path matches the prefix GetVisibilityClause builds. If resolving fails,
            // source becomes empty, and opening it below reports the error that is logged.
            source = fs::weakly_canonical(*folder / "Presets", error);
            hidden = true;
        }
        Corvell::CTiming scanTiming("[Tonebazaar] Processing Files " + std::to_string(productId), kLogDebug, "timing");
        KnownPresetFiles known;
        if (!force)
            model->GetInstrumentPresetFiles(known, 102);
        std::error_code error;
        fs::directory_iterator entries(source, error);
        // Only real folders are processed: links and loose files, such as the pack file itself,
        // are passed over. An error ends the loop, and presets added before it remain.
        for (const fs::directory_iterator end; !error && entries != end; entries.increment(error))
            if (fs::is_directory(entries->symlink_status(error)) && !error)
                model->ProcessPresetsFiles(entries->path(), known, {}, hidden);
        if (error)
            CLog::LogError("internal", "Error when adding presets from downloaded pack:", error.message());
    }
    Search(false);
    if (!force)
        UpdatePresetList(true, true);
}

// Moves a downloaded pack to its final places and returns whether its presets got there. Shared
// files and samples do not affect the result; if they cannot be moved, they stay in the download
// folder.
bool TonebazaarController::MovePackFiles(const std::string& name)
{
    const auto folder = GetDownloadFolder(name);
    const PresetBrowserModel* model = GetModel();
    if (!folder || model == nullptr)
        return false;
    const fs::path presets = *folder / "Presets";
    const fs::path samples = *folder / "Samples";
    const fs::path shared = *folder / "Shared" / Utf8ToPath(name);
    const fs::path root = model->GetPresetsRoot();
    // The shared folder lies beside the presets root: for a root /data/Presets it is /data/Shared.
    const fs::path sharedRoot = root.parent_path() / "Shared";
    try
    {
        if (!Exists(presets))
            return false;
        // Presets of replaced instruments change folders inside the download first, so the list of
        // replaceable folders below is built from the new names. The older folder is removed only
        // if its contents were moved.
        for (const auto& [older, newer] : DeprecatedInstrumentFolders())
        {
            const fs::path olderFolder = presets / Utf8ToPath(older);
            if (!fs::is_directory(fs::symlink_status(olderFolder)))
                continue;
            CLog::LogWarning("internal", "Deprecated instrument ", older, ", move presets into ", newer);
            if (MoveFolderContentsInto(olderFolder, presets / Utf8ToPath(newer)))
                RemoveTemporaryDirectory(olderFolder, *folder);
        }
        // An update of the pack replaces its own presets; what lies anywhere else may be the user's.
        ReplaceableFolders ownFactoryFolders;
        // For an instrument folder Piano and a pack Dawn this allows replacing Piano/Factory/Dawn
        // below the root, and nothing else of Piano.
        for (const fs::directory_entry& instrument : fs::directory_iterator(presets))
            if (instrument.is_directory() && !instrument.is_symlink())
                ownFactoryFolders.push_back(root / instrument.path().filename() / "Factory" / Utf8ToPath(name));
        if (!MoveFolderContentsInto(presets, root, ownFactoryFolders))
            return false;
        // Once this folder is gone, AddPackPresetsToDB turns to the presets root instead of the
        // download.
        RemoveTemporaryDirectory(presets, *folder);
        if (Exists(shared) && MoveEntryInto(shared, sharedRoot, { sharedRoot / Utf8ToPath(name) }))
            RemoveTemporaryDirectory(shared, *folder);
        // Without a user samples folder the samples have no destination and remain in the download
        // folder.
        if (Exists(samples) && !mUserSamplesFolder.empty() && MoveFolderContentsInto(samples, mUserSamplesFolder))
            RemoveTemporaryDirectory(samples, *folder);
        return true;
    }
    catch (const fs::filesystem_error& error)
    {
        CLog::LogError("internal", "Error when installing downloaded preset pack:", error.what());
        return false;
    }
}

} // namespace Corvell::JuceCorvellLib
