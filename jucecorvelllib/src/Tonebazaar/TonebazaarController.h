#pragma once

/** The store of sound packs: a preset browser controller that also keeps the packs the account
    service offers in the preset database, brings those tables in line with every delivered
    pack list, and answers the store pages' questions about packs. It owns the four pack lists
    (deals, all packs, library, free) and the genre filters, searches them, follows the pack the
    user picks through its download and installation, and tells the store page, when one is
    bound, what to show.

    The plug-in builds it in place of the plain browser controller when the product has a
    store; every operation runs on the message thread.
    @code
    auto store = std::make_unique<TonebazaarController>(dbPath, &presets, names);
    store->UpdatePacks(*ReadPackList(bytes));
    store->LoadShortInfos();
    const auto tile = store->GetPackShortInfo("Night Keys", false);
    store->OpenPage(true);
    store->GetAllPacksList().SetSelectedNames({ "Night Keys" }, true);   // downloads it
    store->OnPackPageAction();                                          // installs it
    @endcode
*/

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/Tonebazaar/FilterGenresController.h"
#include "jucecorvelllib/src/Tonebazaar/FilterSubgenresController.h"
#include "jucecorvelllib/src/Tonebazaar/IStorePage.h"
#include "jucecorvelllib/src/Tonebazaar/PurchasablePackInfo.h"
#include "jucecorvelllib/src/Tonebazaar/PurchasablePacksController.h"
#include "jucecorvelllib/src/Tonebazaar/StoreListOwner.h"

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class TonebazaarController : public PresetBrowserController
{
public:
    /** The plug-in preference that holds how many packs the store listed when it last opened. */
    static constexpr const char* kPacksViewedCountPreference = "Pref_Tonebazaar_PacksViewedCount";

    TonebazaarController(const std::string& databasePath, IPresetManager* presetManager,
                         const std::vector<std::string>& instrumentNames);
    /** Stops the timer and joins the background database task before any store member goes. */
    ~TonebazaarController() override;

    // Synchronisation with the delivered pack list
    /** Inserts new packs, rewrites changed ones (by hash), deletes those no longer delivered,
        and stores the preset, preview, genre and demo-song rows of every changed pack. */
    void UpdatePacks(const std::vector<PurchasablePackInfo>& packs);
    /** Marks every stored pack, of every instrument, as seen. */
    void ClearNewFlags();
    /** The key_id of the row of `table` whose `column` equals `value`; when there is none and
        `insertColumns` are given, inserts them first. Empty when there is no such row. Table
        and column names are identifiers of this code, refused unless plain. */
    std::string GetOrInsertKeyId(std::string_view table, std::string_view column, const std::string& value,
                                 const std::vector<std::pair<std::string, std::string>>& insertColumns);

    // Pack queries and caches
    /** Rebuilds the short-record cache from the instrument's packs. */
    void LoadShortInfos();
    /** The cached short record of a pack (all defaults when unknown); with its display state
        from the product states when `withState`. */
    PurchasablePackShortInfo GetPackShortInfo(const std::string& name, bool withState);
    /** Rebuilds the current pack from the first selected pack name. */
    void InitCurrentPresetPackInfo();
    /** Empty when the instrument has no such pack. */
    std::string GetPackName(std::int32_t productId);
    /** 0 when the instrument has no such pack. */
    std::int32_t GetPackProductId(const std::string& name);
    std::string GetPresetComment(const std::string& presetPath);
    std::optional<std::string> GetGenreOfSubgenre(const std::string& subgenre);
    std::vector<std::string> GetSubgenresOfGenre(const std::string& genre);
    /** The pack file lies in the presets root and the database holds factory presets of it. */
    bool IsPackInstalled(const std::string& name);
    /** A download of the pack, with its pack file, lies in the temporary folder. */
    bool IsDownloadedPackPresent(const std::string& name);

    // Lists and filters
    PurchasablePacksController& GetDealsList() noexcept { return mDealsList; }
    PurchasablePacksController& GetAllPacksList() noexcept { return mAllPacksList; }
    PurchasablePacksController& GetLibraryList() noexcept { return mLibraryList; }
    PurchasablePacksController& GetFreeList() noexcept { return mFreeList; }
    FilterGenresController& GetGenreFilter() noexcept { return mGenreFilter; }
    FilterSubgenresController& GetSubgenreFilter() noexcept { return mSubgenreFilter; }
    /** The list whose selection the pack page and the store preset list follow. */
    PurchasablePacksController& GetCurrentList() noexcept { return *mCurrentList; }
    /** A list or filter of the store told the store that its selection changed. */
    virtual void OnListSelectionChanged(SmartFilledController& list);

    // Search and the store preset list
    /** The ranking column of a search text (1 name, 2 baseline, 3 designer, 4 description,
        5 parents, NULL elsewhere) and the condition that drops the packs without it. */
    struct SearchRankClause
    {
        BoundSql rankColumn;
        BoundSql condition;
    };
    static SearchRankClause BuildSearchRankClause(const std::string& searchText, const std::string& alias);
    /** Reruns the lists and filters with the search text and refreshes the page; with `force`
        also while the page is not on screen. */
    void Search(bool force);
    /** Searches, opens the store and selects the pack in the first list that holds it. */
    void SelectPackByName(const std::string& name);
    /** The presets of the current list's selected packs. */
    void RefreshStorePresetList();
    void SetStoreSearchText(std::string text) { mSearchText = std::move(text); }
    const std::string& GetStoreSearchText() const noexcept { return mSearchText; }
    /** Column 0 name, 1 designer, 2 instrument, 3 type; another column sorts by name. */
    void SetStoreSortOrder(std::int32_t column, bool ascending) noexcept;
    const std::vector<StorePresetRow>& GetStoreRows() const noexcept { return mStoreRows; }

    // The store page
    /** Null while no editor shows the store. */
    IStorePage* GetStorePage() const noexcept { return mStorePage; }
    void SetStorePage(IStorePage* page) noexcept { mStorePage = page; }
    /** Set by the store page that binds itself, cleared when that page goes: a second page
        on the same store binds nothing while the first one lives, and the page of an editor
        opened again binds as the first one did. */
    bool IsPageBound() const noexcept { return mPageBound; }
    void MarkPageBound() noexcept { mPageBound = true; }
    void ReleasePageBound() noexcept { mPageBound = false; }
    bool IsStoreShown() const noexcept { return mShown; }
    /** The browser showing another view: the page is no longer what the user sees. */
    void ClearStoreShown() noexcept { mShown = false; }
    bool WasStoreOpened() const noexcept { return mOpened; }

    // Store actions
    void timerCallback(int timerId) override;
    /** The page's "TonebazaarOpened" slot: opens the store, or closes it 20 ms later unless it
        is opened again in between. */
    void OpenPage(bool open);
    /** Keeps the page and binds its lists (and the browser's preview list) by component name. */
    void BindStoreLists(IStorePage* page);
    /** Follows the user's choice of a pack in one of the four lists. */
    void SelectPack(PurchasablePacksController& list);
    /** The pack page's action button: installs a pack that is not installed. */
    void OnPackPageAction();
    /** While the store is shown, steps through the store preset list and answers -1. */
    int LoadNextPreset(bool wrap) override;
    int LoadPreviousPreset(bool wrap) override;
    /** The browser's next and previous entry commands: while the store is shown, a step
        through the store preset list; otherwise the browser's own step. */
    void SelectPrevious(bool forcePresets) override;
    void SelectNext(bool forcePresets) override;
    /** While the store is shown, presets of the temporary folder count as visible. */
    BoundSql GetVisibilityClause(bool reduced) override;
    void PlayDemoSong();
    /** The account side delivered a new pack list. */
    void OnPacksUpdated();
    /** Stores a delivered pack list (UpdatePacks, then OnPacksUpdated); false and nothing
        stored while the database is being populated. */
    bool ReceivePackList(const std::vector<PurchasablePackInfo>& packs);

    // Store and pack states
    void SetStorePageState(std::int32_t state);
    std::int32_t GetStorePageState() const noexcept { return mStoreState; }
    /** Runs the store state machine of the current pack until it waits for something. */
    void AdvanceCurrentPack();
    void SetPackState(std::int32_t productId, std::int32_t state);
    void RefreshPackState(std::int32_t productId);
    void RefreshCurrentPackState();
    bool HasInstalledPresets(const std::string& name);

    // Downloads and installation
    void StartPackDownload(std::int32_t productId, const std::string& name, std::int32_t retries);
    void OnDownloadProgress(std::int32_t productId, float progress);
    void OnDownloadFinished(std::int32_t productId, bool ok, const std::string& component);
    void SetPackDownloading(std::int32_t productId, bool downloading);
    bool IsPackDownloading(std::int32_t productId) const;
    void InstallCurrentPack();
    void InstallPack(std::int32_t productId, const std::string& name);
    /** Indexes the pack's presets from the temporary folder, or from the presets root once
        installed; `force` leaves the browser's result list alone. */
    void AddPackPresetsToDB(std::int32_t productId, bool force);
    /** Moves a downloaded pack's presets, shared files and samples into place. */
    bool MovePackFiles(const std::string& name);
    bool HasDownloadedPackOfKind(const std::string& name, bool preview);
    bool MarkDownloadedPackKind(const std::string& name, bool preview);
    bool HasPreviewOfCurrentPack();
    bool HasContentOfCurrentPack();
    bool GetInstallRequest() const noexcept { return mInstallRequest; }
    const std::deque<std::int32_t>& GetInstallQueue() const noexcept { return mInstallQueue; }
    /** Where a pack's samples go; empty keeps them in the temporary folder. */
    void SetUserSamplesFolder(std::filesystem::path folder) { mUserSamplesFolder = std::move(folder); }
    /** The pack's folder in the temporary folder; nothing for a name that is no single component. */
    std::optional<std::filesystem::path> GetDownloadFolder(const std::string& name) const;

    const PurchasablePackInfo& GetCurrentPack() const noexcept { return mCurrentPack; }
    std::size_t GetShortInfoCount() const noexcept { return mShortInfos.size(); }
    std::map<std::int32_t, std::int32_t>& GetProductStates() noexcept { return mProductStates; }
    /** The pack names selected in the current list. */
    std::vector<std::string> GetSelectedPackNames() const { return mCurrentList->GetSelectedNames(); }
    /** Replaces the current list's selection without telling the store. */
    void SetSelectedPackNames(const std::vector<std::string>& names) { mCurrentList->SetSelectedNames(names, false); }
    const std::filesystem::path& GetTemporaryFolder() const noexcept { return mTemporaryFolder; }
    void SetTemporaryFolder(std::filesystem::path folder) { mTemporaryFolder = std::move(folder); }

    /** One result row: a value per column, nothing for NULL. */
    using Row = std::vector<std::optional<std::string>>;
    /** Row reader for a std::vector<Row>. */
    static int CollectRows(void* data, int columnCount, char** values, char** names);

private:
    /** A usage event of the category "Store". */
    void RecordStoreEvent(const std::string& event, const std::optional<std::string>& content);
    Database* FindDatabase() noexcept;
    void CloseStore();
    void RefreshSelectedPackView();
    void LoadSteppedRow();
    int StepStoreRow(int step);
    /** The lists whose tiles show pack states, in the order they are told. */
    std::array<PurchasablePacksController*, 3> TileLists() noexcept { return { &mDealsList, &mAllPacksList, &mFreeList }; }
    bool IsCurrentProduct(std::int32_t productId) const noexcept
    {
        return productId != 0 && productId == mCurrentPack.product_id;
    }

    StoreListOwner mListOwner{ *this };
    PurchasablePacksController mDealsList;
    PurchasablePacksController mAllPacksList;
    PurchasablePacksController mLibraryList;
    PurchasablePacksController mFreeList;
    FilterGenresController mGenreFilter;
    FilterSubgenresController mSubgenreFilter;
    PurchasablePacksController* mCurrentList = &mAllPacksList;
    IStorePage* mStorePage = nullptr;
    bool mPageBound = false;

    std::vector<StorePresetRow> mStoreRows;
    std::string mSearchText;
    std::string mCurrentPackName;
    PurchasablePackInfo mCurrentPack;
    std::unordered_map<std::string, PurchasablePackShortInfo> mShortInfos;
    std::int32_t mStoreState = 0;
    std::map<std::int32_t, std::int32_t> mProductStates;
    std::map<std::int32_t, bool> mDownloadingMarks;
    std::deque<std::int32_t> mInstallQueue;
    bool mInstallRequest = false;
    std::int32_t mDownloadRetriesLeft = 1;
    /** The pack whose refused download the retry timer asks for again (0: none). */
    std::int32_t mRetryProductId = 0;
    std::string mRetryPackName;
    std::int32_t mSortColumn = 0;
    bool mSortAscending = true;
    bool mShown = false;
    bool mOpened = false;
    std::filesystem::path mTemporaryFolder;
    std::filesystem::path mUserSamplesFolder;
    std::string mRememberedPath;
    bool mRememberedIsTemporary = false;
};

} // namespace Corvell::JuceCorvellLib
