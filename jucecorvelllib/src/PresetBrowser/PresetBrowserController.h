#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLoadRequest.h"
#include "jucecorvelllib/src/PresetBrowser/ActiveFilterList.h"
#include "jucecorvelllib/src/PresetBrowser/BrowseTree.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserFilterLists.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/ScreenReaderAnnouncer.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::JuceCorvellLib
{

class BrowserToolbarPreset;
class IMessagePopup;
class IOutputHWManager;
class IPresetManager;
class ITagsBrowser;
class TagsModel;
class PresetBrowserModel;
struct BrowserPresetRecord;
struct PresetEditInfo;

/** One preset file found by name for the console. */
struct PresetFileEntry
{
    std::string filePath;
    std::int32_t instrumentKey = 0;
};

/** A preset file that was renamed or moved into another bank: the preset as it was named
    before, its file then, and its name, bank and file now. */
struct PresetFileMove
{
    PresetDataId before;
    std::string oldPath;
    std::string newName;
    std::string newBank;
    std::string newPath;
};

/** What a save writes: filled by the toolbar, completed by GetPresetToSave. */
struct PresetSaveRequest
{
    bool saveAs = false;    ///< out: set when a plain save is not possible
    std::int32_t part = 0;  ///< 0 the whole preset, n part n
};

/** Entries the bank operations add to the result list's context menu. */
struct ContextMenuDescription
{
    std::string title;
    juce::PopupMenu items;
    std::map<std::string, juce::PopupMenu> submenus;
    bool flag = false;
};

/** The preset browser of one plug-in instance: it owns the preset database model, follows the
    population of the database (its own, on a background task, or another instance's through the
    status marks), decides which preset is current, steps through the results, and carries out
    the user's edits (liked state, preset information, banks, deletions, saves).

    A controller built without a database path is detached: it has no model, finds nothing and
    answers every query neutrally; the preset manager uses one until the plug-in creates the real
    browser. Everything runs on the message thread except the population task.
    @code
    auto browser = std::make_unique<PresetBrowserController>(dbPath, &presets, names);
    browser->Init(true);
    presets.SetPresetBrowserController(std::move(browser));
    @endcode
*/
class PresetBrowserController : public juce::MultiTimer
{
    friend BoundSql BuildBankNamesQuery(const PresetBrowserController& controller, std::int32_t bankKind);

public:
    /** A detached controller: no database; loads by path still go to `presetManager`. */
    explicit PresetBrowserController(IPresetManager* presetManager = nullptr);
    PresetBrowserController(const std::string& databasePath, IPresetManager* presetManager,
                            const std::vector<std::string>& instrumentNames);
    ~PresetBrowserController() override;

    PresetBrowserController(const PresetBrowserController&) = delete;
    PresetBrowserController& operator=(const PresetBrowserController&) = delete;

    // Lifecycle and background work
    /** Claims or waits for the population of the database and sets up the filter lists. */
    void Init(bool runInBackground);
    void timerCallback(int timerId) override;
    /** Finishes a population that ended before the first poll; does nothing after its first call. */
    void PollPendingTask();
    /** Takes the task's outcome (rethrowing its exception); returns whether rows changed. */
    bool FinishPendingTask();
    virtual void SetBrowserShown(bool shown);
    virtual void RefreshPresetList();
    virtual std::unique_ptr<IPlaylistController> CreatePlaylistController();
    /** Null for a detached controller. */
    PresetBrowserModel* GetModel() noexcept { return mModel.get(); }
    const PresetBrowserModel* GetModel() const noexcept { return mModel.get(); }
    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    bool IsPopulating() const noexcept { return mPopulating.load(); }
    bool IsWaitingForDatabaseUpdate() const noexcept { return mWaitingForDatabaseUpdate.load(); }
    bool IsStopRequested() const noexcept { return mStopRequested.load(); }
    /** Asks the running population to stop and waits for it; for the end of the process only,
        when no other thread of ours runs. */
    void StopPopulationForExit() noexcept;
    void RequestRefresh() noexcept { mRefreshRequested.store(true); }
    void SetDatabaseExisted(bool existed) noexcept { mDatabaseExisted = existed; }
    bool DatabaseExisted() const noexcept { return mDatabaseExisted; }
    void SetPlaylistStateRestored(bool restored) noexcept { mPlaylistStateRestored = restored; }
    void SetHardwareBrowseFlag(bool flag) noexcept { mHardwareBrowseFlag = flag; }
    bool GetHardwareBrowseFlag() const noexcept { return mHardwareBrowseFlag; }
    /** List presets at leaves, apply subtype at leaf, back entry in subtypes, load first preset
        after validate: set from the connected device's description. */
    void SetBrowseOptions(bool a, bool b, bool c, bool d) noexcept { mBrowseOptions = {a, b, c, d}; }
    const std::array<bool, 4>& GetBrowseOptions() const noexcept { return mBrowseOptions; }
    bool IsBrowsingFilters() const noexcept { return mBrowsingFilters; }
    const BrowseNode* GetCurrentBrowseNode() const noexcept { return mCurrentBrowseNode; }
    const std::string& GetDatabasePath() const noexcept { return mDatabasePath; }
    /** Tells the other instances over the database that what their browsers show changed
        (preset rows, liked marks, banks, tags, playlists): steps "UpdateCounter", once for all
        the changes made while a NoticeBatch lives. This instance shows its own change already:
        its timer does not refresh again for the step. Message thread only; elsewhere (the
        population, which tells the others itself) it does nothing. */
    void NotifyOtherInstances();
    /** Holds the controller's notices to the other instances while it lives; the last batch to
        go gives one notice for them all (a delete of several presets, a bank, an import). */
    class NoticeBatch
    {
    public:
        explicit NoticeBatch(PresetBrowserController& controller) noexcept : mController(controller)
        {
            ++mController.mHeldNotices;
        }
        ~NoticeBatch();
        NoticeBatch(const NoticeBatch&) = delete;
        NoticeBatch& operator=(const NoticeBatch&) = delete;

    private:
        PresetBrowserController& mController;
    };
    /** The key of the product's instrument, which the browser and the store show. */
    std::int32_t GetProductInstrumentKey() const noexcept { return mProductInstrumentKey; }
    void SetProductInstrumentKey(std::int32_t key) noexcept { mProductInstrumentKey = key; }

    // Selection and navigation
    virtual void SetViewMode(int mode, bool clearFilters);
    virtual int GetViewMode() const;
    virtual int LoadNextPreset(bool wrap);
    virtual int LoadPreviousPreset(bool wrap);
    virtual bool LoadPresetFromIndex(int row);
    /** `async` 0 loads in the caller; `target` goes to the preset manager's loader. */
    virtual bool LoadPresetFromPath(int async, int target, const std::string& path, int readFlags);
    virtual void NotifyPresetLoaded(bool skip);
    virtual PresetDataId BrowsePresets(BrowseStep step);
    virtual void LoadBrowsedPreset();
    virtual bool HandleKeyPress(int keyCode);
    virtual bool IsToolbarPopupShown() const;
    virtual bool ScrollsToSelection() const { return true; }
    virtual bool IgnoresPlaylistNavigation() const { return false; }
    virtual void OnLoadRequest(const std::string& path) { (void) path; }
    /** A load of `path` ended, `loaded` when the preset went to the instrument: the loaders
        tell it on the message thread; the playlist then makes its entry current or not. */
    void OnPresetLoadResult(const std::string& path, bool loaded);
    /** Whether a load this browser asked for, of another preset than `loadedPath`, still
        waits in the loader: a load that ends meanwhile was asked before it and must not take
        the current row from it, or < and > would step from the older preset. */
    bool AwaitsAnotherLoad(const std::string& loadedPath) const;
    /** The load this browser asked for will not run: a restored host state or a synchronous
        load took over. */
    void ForgetAwaitedLoad() noexcept { mAwaitedLoadPath.clear(); }
    virtual void OnBrowsePositionMoved() {}
    virtual bool IsPlaylistActive() const;
    /** Opens the instrument's playlist at `index`; false outside the list. */
    virtual bool OpenPlaylist(int index);
    /** Makes song `index` of the open playlist the numbering song; false outside its songs. */
    virtual bool SelectSong(int index);
    /** Loads preset `index` of the numbering song; false without entries. */
    virtual bool SelectSongPreset(int index);
    /** Every load request leaves here; the answer is the preset manager's, false without one. */
    bool SubmitLoadRequest(const PresetLoadRequest& request);
    void BrowseAndLoadPreset(int step);
    void LoadPendingRow();
    void LoadFirstResultRow();
    PresetDataId GetCurrentPreset() const;
    bool SelectResultRowByPath(const std::string& path);
    float GetBrowseRemainder() const noexcept { return mBrowseRemainder; }
    void SetSearchText(const std::string& text);
    /** A copy of the preset manager's current preset identifier. */
    virtual PresetDataId GetLoadedPresetId() const;
    virtual std::string GetInstrumentName(const PresetDataId& id) const;
    virtual std::string GetInstrumentNameFromKey(std::int32_t instrumentKey) const;

    // Preset records and existence checks
    virtual PresetDataId GetPresetRecordByKey(int key);
    PresetDataId GetPresetRecordFromPath(const std::string& path);
    /** The full record of the preset whose row matches `condition` (the last such row). */
    PresetDataId ReadPresetRecord(const BoundSql& condition);
    virtual bool PresetExistsInBank(const PresetDataId& id, bool checkFactory);
    virtual bool PresetNameExists(const std::string& name);
    virtual bool BankExists(const std::string& name);
    /** The preset's file; empty when the database has no such preset. */
    virtual std::string GetPresetFilePath(const PresetDataId& id, bool flag);
    std::filesystem::path GetPresetFilePathOfId(const PresetDataId& id) const;
    /** The file of the preset `id` names as the preset manager's loaded one: a playlist's copy
        lies in its entry's folder, which its identity does not name, so it is the entry being
        loaded or else the playlist's current entry; empty when neither holds that preset. */
    std::string GetLoadedPresetPath(const PresetDataId& id) const;
    /** Canonical forms of existing preset files are kept until the preset list is updated or
        ForgetCanonicalPaths is called; off canonicalises through the file system every time
        (what is kept stays for when it is switched on again). */
    void SetKeepsCanonicalPaths(bool keep);
    void ForgetCanonicalPaths() const;

    // Console: the current results by position and the browser's instruments
    /** Loads entry `position` of the current results, which becomes the current entry; false for
        an empty list, a bad position or an entry that cannot be loaded. */
    virtual bool LoadPresetAtPosition(int position);
    /** The current entry's position in the current results; -1 when no entry is current. */
    virtual int GetCurrentPosition() const;
    /** The current preset's name; empty when none is current. */
    virtual std::string GetCurrentPresetName() const;
    /** The keys (decimal texts) of the instruments the browser shows. */
    virtual std::vector<std::string> GetInstrumentKeys() const;
    /** Presets by mode (2 any), pack (empty any), factory filter (0 factory, 1 user, 2 any),
        type, instrument key (102 any, 60 the browser's instruments when `useInstrumentList`),
        subtype and characteristics (empty any); hidden presets left out. */
    virtual std::vector<PresetDataId> GetFilteredPresets(std::int32_t mode, const std::string& pack,
                                                         std::int32_t factoryFilter, const std::string& type,
                                                         std::int32_t instrumentKey, const std::string& subtype,
                                                         const std::vector<std::string>& characteristics,
                                                         bool useInstrumentList);
    // Browse tree (hardware controllers and MIDI browse commands)
    virtual void BuildBrowseTree();
    void BuildFavoritesNode();
    void BuildPlaylistsNode();
    virtual BrowseDisplay GetBrowseDisplay() const;
    /** Starts walking the filters from the root. */
    BrowseDisplay StartBrowsing();
    BrowseDisplay BrowseFilter(BrowseStep step);
    BrowseDisplay ValidateFilter();
    /** Leaves the filters; the result is the browsed preset. */
    PresetDataId StopBrowsing(bool refreshBrowser);
    void BrowseSoundBanks() { SetCurrentFilterCategory(SearchFilters::kSoundBanks); }
    void SetCurrentFilterCategory(std::int32_t category);
    /** The previous and next entry commands: a step through the open playlist, the results
        or, while filters are browsed, their entries (presets when `forcePresets`). */
    virtual void SelectPrevious(bool forcePresets);
    virtual void SelectNext(bool forcePresets);
    /** The instrument category buttons; pressing the lit one again clears it. */
    bool SelectInstrumentCategory(std::int32_t previousCategory, std::int32_t category);
    /** Restores the results header's third column and its liked-first and featured-first
        toggles from the preferences; the browser view calls it once it is built. */
    void ApplyResultListPreferences();
    void MoveInBrowseNode(std::int32_t step, std::int32_t mode);
    void EnterBrowseNode(std::int32_t mode, bool apply);
    void BrowseBack(bool resetView);
    void StepParentEntry(std::int32_t step);
    /** A subtypes browse position goes back to its parent (the last active filter went). */
    void LeaveSubtypesBrowseNode();
    /** The announcer the browser's views speak through. */
    IScreenReaderAnnouncer& GetScreenReaderAnnouncer() noexcept { return *mAnnouncer; }
    const BrowseNode& GetBrowseRoot() const noexcept { return mBrowseRoot; }
    virtual void OnBrowseNodeEntered(std::int32_t mode) { (void) mode; }
    virtual void OnFilterStepped() {}
    /** A device's multi-filter button; whether the browser took the press. This browser has
        no multi filters and takes none. */
    virtual bool SelectMultiFilter(bool pressed) { (void) pressed; return false; }
    /** The connected hardware controller: its name and what its definition says of browsing. */
    struct HardwareCapabilities
    {
        bool canSelectFilteringMode = false;
        bool lockInCategory = false;
        bool addBackButtonInCategory = false;
        bool selectFirstPresetOnCategoryChange = false;
        bool sendThirdLine = false;
        bool dontDisplayLikeAnimation = false;
        bool operator==(const HardwareCapabilities&) const = default;
    };
    void SetHardwareControllerName(const std::string& name) { mHardwareControllerName = name; }
    const std::string& GetHardwareControllerName() const noexcept { return mHardwareControllerName; }
    void SetHardwareCapabilities(const HardwareCapabilities& capabilities) noexcept { mHardwareCapabilities = capabilities; }
    const HardwareCapabilities& GetHardwareCapabilities() const noexcept { return mHardwareCapabilities; }
    /** Whether a device that can choose its filtering mode filters by the browser's lists. */
    void SetHardwareFilteringMode(bool on) noexcept { mHardwareFilteringMode = on; }
    bool GetHardwareFilteringMode() const noexcept { return mHardwareFilteringMode; }
    /** The part the browser shows, set from the hardware: 0 the whole preset, n part n. */
    void SelectPart(std::int32_t part) noexcept { mSelectedPart = part; }
    std::int32_t GetSelectedPart() const noexcept { return mSelectedPart; }

    // Hardware relays: each reaches the instance's hardware controller manager through the
    // preset manager and does nothing without one.
    void SendCurrentPresetToHardware(bool reselect);
    void SetHardwarePartMode(std::int32_t part);
    void ResetHardwareSlotSelection();
    void SelectFirstPresetFromHardware();
    void SendPresetToHardware(const PresetDataId& id);
    void ShowBrowseDisplay(const BrowseDisplay& display);
    /** Back to the first level of the browse tree, and its display to the hardware. */
    void RefreshBrowseDisplay();
    /** The device's browser is shown again (a playlist it lists changed). */
    void RefreshHardwareBrowser();

    // Views
    /** Keeps the toolbar; throws std::runtime_error for a null one, keeping the one it had. */
    virtual void setToolbarComponent(BrowserToolbarPreset* toolbar);
    /** Keeps the browser and binds its named filter panels. Throws std::runtime_error for a
        null browser, and a CException when it lacks both panels of the banks or of the types
        (it is kept, and only its active-filter strip is bound). */
    virtual void setBrowserComponent(IPresetBrowserView* browser);
    virtual void resetBrowserComponent();
    void SetToolbarView(IBrowserToolbarView* toolbar) noexcept { mToolbarView = toolbar; }
    /** A toolbar going away lets go of both its bindings; a newer toolbar's stay. */
    void ForgetToolbar(const BrowserToolbarPreset* toolbar, const IBrowserToolbarView* view) noexcept
    {
        if (mToolbar == toolbar)
            mToolbar = nullptr;
        if (mToolbarView == view)
            mToolbarView = nullptr;
    }
    void SetGuiFactory(IBrowserGuiFactory* factory) noexcept { mGuiFactory = factory; }
    /** The tags and playlists lists bind themselves here and unbind (null) before they go away. */
    void SetTagsView(IBrowserTagsView* view) noexcept { mTagsView = view; }
    IBrowserTagsView* GetTagsView() const noexcept { return mTagsView; }
    void SetPlaylistView(IBrowserPlaylistView* view) noexcept { mPlaylistView = view; }
    /** The list view of the browse nodes of `category`: instruments, types (also their
        subtypes level), characteristics, sound banks or liked sounds; other categories have
        none and are ignored. A registered view replaces the previous one of its category. */
    void RegisterBrowseNodeView(std::int32_t category, IBrowseNodeView* view);
    /** Forgets `view` in every category and node; a view calls it before it is destroyed. */
    void UnregisterBrowseNodeView(IBrowseNodeView* view);
    /** Lays the node's view out again and repaints it; nothing without a live view. */
    void RefreshNodeView(BrowseNode& node);
    /** Null restores the JUCE announcer. */
    void SetScreenReaderAnnouncer(IScreenReaderAnnouncer* announcer) noexcept;
    IPresetBrowserView* GetBrowserView() const noexcept { return mBrowser; }
    ActiveFilterList& GetActiveFilters() noexcept { return mActiveFilters; }
    virtual bool CanSaveCurrentPreset();
    virtual bool HasNoMultiSelection() const;
    virtual bool CanOverwriteCurrentPreset();
    virtual void RefilterIfShowingAll();
    virtual std::string GetDefaultPresetName() const { return "Default"; }
    /** root / product instrument / "Factory" / "Factory" / the default preset name. */
    std::string GetDefaultPresetPath() const;
    std::uint64_t CountAllPresets();
    std::uint64_t CountInstrumentPresets();
    /** Whether anything beyond a single type narrows the list. */
    bool GetActiveFiltersCount();
    /** Stamps the preset's last opening. */
    void MarkPresetOpened(const std::string& path);
    /** Shows every filter list's enabled state on its panels again. */
    void RefreshFilterEnabledStates();

    // Query, search and filter lists
    /** Reruns the result list (when `refilter`) and rebuilds the browser view's rows. */
    virtual void UpdatePresetList(bool refilter, bool reselectCurrent);
    /** Refills the entry names of every filter list; reruns the result list when `refilter`. */
    virtual void UpdateSmartFilledControllers(bool refilter);
    /** Marks the entries of each filter list that still find presets. */
    virtual void UpdateSmartFilledMatchingNames();
    /** Lets every filter list act on its visible flag: the visible ones mark the entries that
        still find presets, the hidden ones are left as they are. */
    virtual void ApplyFilterListVisibility();
    /** Whether a result row can be used (loaded, liked, dragged); every row of this browser. */
    virtual bool IsRowAvailable(const BrowserPresetRecord& row) const
    {
        (void) row;
        return true;
    }
    /** A click on a row that IsRowAvailable refused; this browser has none. */
    virtual void OnUnavailablePresetClicked(std::int32_t row) { (void) row; }
    /** Empties the search text (the model's and the view's) and every filter selection, the
        sound banks' only with `withSoundBanks`, which also runs the list again. */
    virtual void ClearAllFilters(bool withSoundBanks);
    /** Fills the model's results from the arguments, the filter lists and the instruments. */
    void filterPresetList(const std::string& searchText, std::int32_t viewMode, bool favoritesFirst, bool featured,
                          std::int32_t primary, bool primaryDescending, std::int32_t secondary,
                          bool secondaryDescending);
    /** The conditions of the current state; `reduced` leaves out the filter lists' clauses. */
    void BuildFilterClauses(const std::string& searchText, PresetQuery::FilterClauses& clauses, bool reduced);
    virtual PresetQuery::InstrumentsClause GetInstrumentsClause(const std::vector<std::string>& keys, bool grouping);
    virtual BoundSql GetVisibilityClause(bool reduced);
    std::vector<PresetDataId> GetPresets(std::int32_t mode, std::int32_t instrumentKey);
    std::vector<PresetDataId> GetPresetsByTypesAndPacks(std::int32_t mode, const std::string& bank,
                                                        std::int32_t bankKind, const std::string& type,
                                                        std::int32_t instrumentKey, const std::string& subtype,
                                                        const std::vector<std::string>& characteristics,
                                                        bool useInstrumentList);
    std::vector<std::string> GetTypeNames(std::int32_t mode, const std::string& bank, std::int32_t bankKind,
                                          std::int32_t instrumentKey);
    virtual std::vector<std::string> GetBankNames(std::int32_t bankKind, std::int32_t mode,
                                                  std::int32_t instrumentKey);
    virtual std::vector<std::string> GetAllBankNames(std::int32_t bankKind);
    /** The names of `table` that presets use through `keyColumn` (hidden presets too), lower-cased
        order. Table and columns are the caller's fixed identifiers; the restriction value is bound,
        and the restriction applies only when both of its texts are given. */
    std::vector<std::string> GetUsedVocabularyNames(const std::string& table, std::int32_t mode,
                                                    std::int32_t instrumentKey, const std::string& keyColumn,
                                                    const std::string& restrictionColumn,
                                                    const std::string& restrictionValue);
    /** Characteristic type -> names: those the presets of the product's family use ("Vorizer
        Factory" first, then by lower-cased name), then the built-in names no preset uses; in
        sound-design mode the built-in table alone. */
    virtual void GetCharacteristicsByType(CharacteristicsMap& characteristics);
    /** Every name of GetCharacteristicsByType, types in key order. */
    virtual void GetAllCharacteristicNames(std::vector<std::string>& names);
    /** The active filter list refreshes its entries from the filter lists' selections. */
    void RefreshActiveFilters();
    /** The search bar's suggestions of one filter category; `text` is the typed text. */
    BoundSql BuildSuggestionQuery(const std::string& text, const std::string& table, const std::string& column) const;
    PresetBrowserFilterLists& GetFilterLists();
    void SetShuffleResults(bool shuffle) noexcept { mShuffleResults = shuffle; }
    bool IsShufflingResults() const noexcept { return mShuffleResults; }
    void SetCurrentTagName(const std::string& tag) { mCurrentTagName = tag; }
    /** The tag the browser lists; empty when it lists none. */
    const std::string& GetCurrentTagName() const noexcept { return mCurrentTagName; }
    void SetCurrentVariationKey(std::optional<std::int64_t> key) noexcept { mCurrentVariationKey = key; }
    /** The WHERE part of the last result list statement. */
    const BoundSql& GetLastFilterClause() const noexcept { return mLastFilterClause; }
    /** Runs `statement` on the calling thread's connection of the model; no rows without one. */
    std::vector<FilterRow> RunFilterQuery(const BoundSql& statement);

private:
    /** The instruments restriction of a record query: the model's instruments for 60 (when
        `useInstrumentList`), none for 102, else that one key. */
    PresetQuery::InstrumentsClause GetRecordInstruments(std::int32_t instrumentKey, bool useInstrumentList);
    /** The mode condition (none for any mode) and the current variation's. */
    void AppendModeAndVariation(BoundSql& where, std::int32_t mode) const;
    /** Counts the rows of `tail` to reserve the list, then reads them in the browsing order;
        the statement is logged after `logTag`. */
    std::vector<PresetDataId> RunRecordQuery(std::string_view logTag, const BoundSql& prefix, const BoundSql& tail);

    std::unique_ptr<FilterListOwner> mFilterListOwner;
    PresetBrowserFilterLists mFilterLists;
    BoundSql mLastFilterClause;
    std::string mCurrentTagName;
    std::optional<std::int64_t> mCurrentVariationKey;

public:
    // End of query, search and filter lists

    // Edits: deletion, liked state, rows
    virtual std::int32_t UpdatePresetInDatabase(const PresetDataId& id, const std::string& path,
                                                std::int64_t saveTime, bool useTransaction);
    virtual bool DeletePreset(const std::string& key, const std::string& path);
    void DeleteSelectedPresets();
    /** Deletes the presets of `paths` (files and rows), reruns the list and loads the row that
        stands at the old current index: a confirmation deletes what it named, whatever the
        selection became while it was asked. */
    void DeletePresets(const std::vector<std::string>& paths);
    virtual bool SetFavorite(const std::string& key, bool liked, bool notify, std::int32_t rowHint,
                             bool updateDatabase);
    /** Marks the current preset liked or not; false when there is none with a file, or its mark
        could not be written. */
    bool SetCurrentPresetFavorite(bool liked);
    bool ToggleCurrentPresetFavorite();
    void SetCurrentRow(const PresetDataId& record, const std::string& path);
    std::string GetPresetPathByKey(const std::string& key);
    /** Every rename or move of a preset's file ends here, once the files are in place: each
        keeper of the old path follows (the rows, the tag files that list it, the opening preset
        saved from it, this instance's current row and loaded preset), and the other instances
        are told. */
    void FollowPresetFileMoves(const std::vector<PresetFileMove>& moves);
    /** Where "Save as Opening Preset" writes the preset every new instance opens on. */
    std::string GetOpeningPresetPath() const;

    // The loaded preset and its file
    /** The loaded preset takes back from its file what describes it (designer, artist, comment,
        like, types, characteristics), its values untouched; when its file and row are gone it is
        marked unsaved and its row key forgotten. The toolbar and the info show what changed,
        the result list stays as it is. True when anything changed. */
    bool FollowLoadedPresetFile();
    /** The same, after the loaded preset followed its row to where another instance renamed or
        moved it: the step before a save or an edit writes the preset. */
    bool FollowLoadedPreset();
    /** Whether the row `key` is still the preset known at `knownPath`: at that path, or moved
        there from it by renames and bank changes. A key given out again is another preset. */
    bool IsSamePresetRow(std::int64_t key, const std::string& knownPath);


    // Preset information
    /** Writes `edit` into the preset `keyText`: file first, row only when the file was written. */
    virtual bool ApplyPresetInfo(const PresetEditInfo& edit, const std::string& keyText, bool takeCharacteristics);
    /** Whether the edit of `previous` into `edited` may go ahead; else `message` says why. */
    bool CheckPresetInfoEdit(const PresetEditInfo& edited, const PresetEditInfo& previous, std::string& message);

    // Console queries
    virtual void FindPresetFile(std::vector<PresetFileEntry>& out, const std::string& name, const std::string& bank,
                        std::int32_t instrumentKey);
    virtual void SearchPresetNames(std::vector<std::string>& out, const std::string& text, const std::string& bank,
                           std::int32_t instrumentKey);
    virtual void SearchBankNames(std::vector<std::string>& out, const std::string& text, const std::string& presetName,
                         std::int32_t instrumentKey);
    virtual void SearchInstrumentNames(std::vector<std::string>& out, const std::string& text, const std::string& presetName,
                               const std::string& bank);

    // Saving
    /** The identifier a save writes; turns `request` into a "save as" when a plain save cannot be. */
    PresetDataId GetPresetToSave(PresetSaveRequest& request);
    virtual bool SavePresetAs(const PresetDataId& target, std::uint32_t part);
    void SaveCurrentPreset(bool saveAs);
    /** Clicks `button` as the mouse would when its toggle is off; nothing for a null button. */
    static void PressButtonIfOff(juce::Button* button);
    void SetPresetFileExtensions(const std::string& extension, const std::string& backupExtension);
    void UpdatePresetFileWildcard();
    const std::string& GetPresetFileWildcard() const noexcept { return mImportWildcard; }
    /** The preset archives' extension, without its dot; empty when there is none. */
    const std::string& GetPresetFileExtension() const noexcept { return mPresetFileExtension; }
    /** The backup files' extension, without its dot; empty when there is none. */
    const std::string& GetBackupFileExtension() const noexcept { return mBackupFileExtension; }
    /** Says the browse position to screen readers when announcements are on; the header is
        left out while it is the last one said. Returns the text. */
    std::string AnnounceBrowsing(const BrowseDisplay& display);
    /** Says `text` to screen readers when announcements are on. */
    void Announce(const std::string& text);

    // Banks
    /** Throws std::runtime_error when a file holds the bank folder's place. */
    bool CreateBank(const std::string& name, std::filesystem::path& folder);
    void CopyPresetsToBank(const std::string& bank, const std::vector<std::string>& paths);
    bool CopyPresetToBank(PresetData preset, const std::string& bank);
    /** True when no bank of that name is left. */
    bool DeleteBank(const std::string& name);
    void DeleteBankContents(const std::string& name, std::int32_t instrumentKey);
    /** Renames a user bank on disk and in the database; false when refused, with the reason for
        the user in `refusal` when given. */
    bool RenameBank(const std::string& oldName, const std::string& newName, std::string* refusal = nullptr);
    void RenameBankContents(const std::string& oldName, const std::string& newName);
    ContextMenuDescription GetEmptyBankMenu() const { return {}; }
    ContextMenuDescription GetBankMenu(const std::vector<std::string>& paths, IMessagePopup* messagePopup,
                                       ITextInputPopup* inputPopup);
    void ShowNewBankPopup(const std::vector<std::string>& paths, IMessagePopup* messagePopup,
                          ITextInputPopup* inputPopup);
    /** The "New bank" confirmation: true closes the popup. */
    bool ConfirmNewBank(const std::string& name, const std::vector<std::string>& paths, IMessagePopup* messagePopup);
    /** The folder of the product's instrument under the presets root. */
    std::filesystem::path GetProductPresetFolder() const;
    /** Takes out of the bank lists' selections those of `banks` that the lists no longer show. */
    void DeselectBanksNotListed(const std::vector<std::string>& banks);

    // Hooks of the preset manager
    virtual IPlaylistController* GetPlaylistController() { return mPlaylistController.get(); }
    /** The tags the browser's tags list shows; made on first use, kept for the controller's life. */
    TagsModel& GetTagsModel();
    /** The database file; empty for a detached controller. */
    virtual std::string GetBasePath() const { return mDatabasePath; }
    /** Null while the browser has no toolbar. */
    virtual BrowserToolbarPreset* GetToolbar() { return mToolbar; }
    virtual bool IsStageViewShown() const { return false; }
    virtual void RestoreStageView(bool shown) { (void) shown; }
    virtual void SetRestoredFromState(bool restored) { (void) restored; }
    virtual void OnPresetLoadedInSlot(uint32_t slot) { (void) slot; }
    virtual bool IsDatabaseTaskRunning() const { return mPendingTask.valid(); }
    virtual void UpdateBrowserComponent() {}
    virtual std::vector<PresetDataId> GetCurrentResults() const;
    virtual bool CanAcceptPreset() const { return true; }
    virtual void OnPresetLoaded(const PresetData& preset) { (void) preset; }
    virtual void OnBeforeSave(PresetData& preset) { (void) preset; }
    virtual void OnPresetApplied(const PresetData& preset) { (void) preset; }
    virtual void OnPresetHandedOver(bool partLoad) { (void) partLoad; }
    /** The mapping tab was set to `slot` after a preset load; false: the browser does nothing. */
    virtual bool OnTabChanged(int slot) { (void) slot; return false; }

protected:
    /** Stops the timer, asks the population task to stop and waits for it. A derived class whose
        population uses its own members calls this from its destructor. */
    void StopPendingTask();
    /** Runs the population of the database; `onCallerThread` false on the background task. */
    virtual void PopulateDatabase(bool onCallerThread);

    /** Status marks of the database; result codes as the database returns them (0: done).
        The claim writes "DBUpdate" only when `takes` says so of the mark it found. */
    virtual int ClaimUpdateMark(std::string& previousValue, std::uint64_t& previousTime,
                                const std::function<bool(const std::string&, std::uint64_t)>& takes);
    /** Renews the time of this instance's running claim. */
    virtual int RenewUpdateMark();
    virtual int ReadStatusMark(const std::string& name, std::string& value, std::uint64_t& time);
    virtual int WriteStatusMark(const std::string& name, const std::string& value);

private:
    // Built preset path -> its canonical form, for files that existed when it was made.
    mutable std::mutex mCanonicalPathsLock;
    mutable std::unordered_map<std::string, std::string> mCanonicalPaths;
    bool mKeepsCanonicalPaths = true;

    /** Claims "DBUpdate" and populates, or waits for the instance that does; answers the first
        tick of the poll timer, 0 for none. */
    int ClaimPopulation();
    /** Whether this instance populates, given the "DBUpdate" mark found at `now`: no other
        instance's claim younger than the limit holds, and no run ended just before. */
    bool TakesPopulation(const std::string& value, std::uint64_t time, std::int64_t now) const;
    void StartBackgroundTask();
    /** Binds the browser's named filter panels to the filter lists. */
    void BindFilterPanels(IPresetBrowserView& browser);
    /** Whole steps of an encoder move; the fraction left over is kept for the next one. */
    std::int32_t TakeBrowseSteps(BrowseStep step);
    /** The open playlist steps back to the entry before the current one; a song header there
        moves on to the previous preset. Nothing at the first entry. */
    void StepPlaylistBack();
    /** The display of the open playlist: its selected entry under the playlist's name. */
    BrowseDisplay GetPlaylistDisplay(bool withMark) const;
    /** Leaves playlist mode. */
    void ClosePlaylistMode();
    void ApplyDatabaseReady();
    /** Shows what another instance changed: the filter lists, the results (the current row kept
        where it still is), the tags and the playlists. */
    void FollowOtherInstances();
    /** The current preset is found again by its row's key: when another instance renamed or
        moved its file, the current row and the loaded preset follow it there (true). */
    bool FollowCurrentPresetRow();
    /** Renames the loaded preset (values untouched) when it is the preset `move` names, and
        every preset state of the undo history that names it. */
    void MoveLoadedPreset(const PresetFileMove& move);
    void ApplyBrowseEntry(bool apply);
    void ApplyFilterEntry();
    void UpdateBrowseViews();
    /** The registered view for nodes of `category`, or null. */
    IBrowseNodeView* FindBrowseNodeView(std::int32_t category) const;
    /** Gives every node of the tree its category's registered view. */
    void AssignBrowseNodeViews();
    /** The instance's hardware controller manager, or null. */
    IOutputHWManager* GetHardwareManager() const;
    /** Runs `relay` with the hardware manager; what the device's side raises is logged and
        never stops the browser's own step. */
    template <typename Relay>
    void RelayToHardware(const char* name, Relay&& relay) const;
    /** OnBrowseLeafEntered: the device leaves its filter lists. */
    void NotifyHardwareLeafEntered();
    /** Whether going back to the root enters the first level: yes without a manager to ask. */
    bool HardwareHandlesFirstBrowseLevel() const;
    /** The loaded preset's descriptive fields read back from its file, or its unsaved mark when
        its file and row are gone; true when anything changed. Shows nothing. */
    bool ReadLoadedPresetFile();
    /** The toolbar and the info show the loaded preset again, the result list left as it is. */
    void ShowLoadedPreset();
    /** Whether neither the file of the preset `id` names nor a row of that file is left. */
    bool IsPresetGone(const PresetDataId& id);


    IPresetManager* mPresetManager = nullptr;
    std::unique_ptr<PresetBrowserModel> mModel;
    bool mHardwareBrowseFlag = false;
    bool mUpdatingPresetList = false;
    bool mBrowsingFilters = false;
    bool mEnteringFirstBrowseLevel = false;
    std::int32_t mSelectedPart = 0;
    std::string mHardwareControllerName;
    HardwareCapabilities mHardwareCapabilities;
    bool mHardwareFilteringMode = false;
    BrowseNode mBrowseRoot;
    BrowseNode* mCurrentBrowseNode = nullptr;
    std::array<bool, 4> mBrowseOptions {};
    float mBrowseRemainder = 0.0f;
    IPresetBrowserView* mBrowser = nullptr;
    ActiveFilterList mActiveFilters;
    std::string mDatabasePath;
    bool mBrowserShown = false;
    bool mFirstPollDone = false;
    BrowserToolbarPreset* mToolbar = nullptr;
    IBrowserToolbarView* mToolbarView = nullptr;
    IBrowserGuiFactory* mGuiFactory = nullptr;
    IBrowserTagsView* mTagsView = nullptr;
    IBrowserPlaylistView* mPlaylistView = nullptr;
    std::map<std::int32_t, IBrowseNodeView*> mBrowseNodeViews;
    JuceScreenReaderAnnouncer mJuceAnnouncer;
    IScreenReaderAnnouncer* mAnnouncer = &mJuceAnnouncer;
    bool mShuffleResults = false;
    std::string mLastAnnouncedHeader;
    std::string mPresetFileExtension;
    std::string mBackupFileExtension;
    std::string mImportWildcard;
    std::atomic<bool> mPopulating {false};
    std::future<void> mPendingTask;
    std::atomic<bool> mRefreshRequested {false};
    std::atomic<bool> mStopRequested {false};
    std::string mLastUpdateCounter = "0";
    /** The newest whole preset the loader took from this browser, until its load ends. */
    std::string mAwaitedLoadPath;
    int mHeldNotices = 0;
    bool mNoticeHeld = false;
    std::atomic<bool> mWaitingForDatabaseUpdate {false};
    bool mRunsInBackground = false;
    bool mDatabaseExisted = true;
    bool mPlaylistStateRestored = false;
    bool mRefreshingCurrentPreset = false;
    std::unique_ptr<IPlaylistController> mPlaylistController;
    std::unique_ptr<ITagsBrowser> mTagsBrowser;
    std::unique_ptr<TagsModel> mTagsModel;
    std::int32_t mProductInstrumentKey = 82;
    bool mProductIsEffect = false;
};

/** The statement of every bank of `bankKind` (0 factory, 1 user, other values all), empty banks
    included, in creation order. */
BoundSql BuildBankNamesQuery(const PresetBrowserController& controller, std::int32_t bankKind);

} // namespace Corvell::JuceCorvellLib
