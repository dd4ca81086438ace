#pragma once

/** The preset database seen by the browser: the schema, the vocabulary tables, the preset rows,
    the indexing of preset folders, and the browser's result list and current preset.

    One model per plug-in instance; it owns the Database. Several instances and processes share
    one file: they meet only through the write-ahead log, the busy retries and the "DBUpdate"
    and "UpdateCounter" status marks.
    @code
    PresetBrowserModel model(presetsRoot + "/db.db3", { "Keystrand" });
    PresetFolderIndexResult result = model.IndexPresetFolder(presetsRoot, false);
    const std::string key = model.GetPresetKeyFromPath(path);
    @endcode
    Every call runs on the calling thread's own connection (see Database).
*/

#include "jucecorvelllib/src/PresetBrowser/BrowserPresetRecord.h"
#include "jucecorvelllib/src/PresetBrowser/BrowsingState.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The name-to-key maps of the vocabulary tables, loaded once before bulk indexing. */
struct VocabularyKeys
{
    std::map<std::pair<std::string, bool>, std::int64_t> packs;
    std::map<std::string, std::int64_t> soundDesigners;
    std::map<std::string, std::int64_t> artists;
    std::map<std::string, std::int64_t> typesV2;
    std::map<std::string, std::int64_t> types;
    std::map<std::pair<std::string, std::int64_t>, std::int64_t> subtypesV2;
    std::map<std::pair<std::string, std::string>, std::int64_t> characteristics;
};

/** The values of one preset row as AddPreset writes them. */
struct PresetRowValues
{
    std::string name;
    std::int64_t legacyTypeKey = 0;
    std::int64_t typeKey = 0;
    std::int64_t subtypeKey = 0;
    std::uint32_t instrumentKey = 0;
    std::int64_t soundDesignerKey = 0;
    std::int64_t artistKey = 0;
    std::int64_t packKey = 0;
    std::int64_t variationKey = 1;
    std::string filePath;
    std::uint64_t timeLastSave = 0;
    std::string comment;
    std::int32_t mode = 0;
    std::uint32_t part1InstrumentKey = 0;
    std::uint32_t part2InstrumentKey = 0;
    std::int64_t part1VariationKey = 1;
    std::int64_t part2VariationKey = 1;
    std::string instrumentVersion;
    std::string part1Version;
    std::string part2Version;
    bool favorite = false;
    bool hidden = false;
    std::vector<std::int32_t> productIds;
    std::map<std::string, std::string> metadata;
};

/** One tag as the tag menus list it. */
struct MenuTag
{
    std::string name;
    std::string display_name;
    std::string color; ///< six hexadecimal digits
};

/** Stored rows by file path: (time_last_save, key_id) as the database holds them. */
using KnownPresetFiles = std::map<std::string, std::pair<std::string, std::string>>;

/** One playlist of the legacy format, as its importer hands it over to be saved. */
struct LegacyPlaylistSong
{
    std::string name;
    std::vector<std::string> presetPaths;
};
struct LegacyPlaylist
{
    std::uint32_t instrumentKey = 0;
    std::vector<LegacyPlaylistSong> songs;
};
/** By playlist name. */
using LegacyPlaylists = std::map<std::string, LegacyPlaylist>;

/** One playlist folder as a scan found it: for each song folder, in listing order, the preset
    folders that hold an indexed file, as (folder name, file path). */
struct ScannedPlaylist
{
    std::string instrumentFolder; ///< the name of the scanned instrument folder
    std::string name;
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> songs;
};

struct DefaultTag;

/** The playlist and tag files a population run refreshes; they live outside the database.
    Every member has the neutral answer (nothing to import, nothing to rewrite). */
class PopulationFiles
{
public:
    virtual ~PopulationFiles() = default;
    /** Fills `playlists` from the legacy playlist files; false when they cannot be parsed. */
    virtual bool ImportLegacyQXV(LegacyPlaylists& playlists) { (void) playlists; return true; }
    /** Writes imported playlists to their files (and their rows). */
    virtual void SavePlaylist(const LegacyPlaylists& playlists) { (void) playlists; }
    /** Re-reads the playlist files of the playlist rows. */
    virtual void ReloadFromDatabase() {}
    /** Once a scan wrote its preset rows: registers a playlist folder it found, with its songs
        and its copies, and rewrites the playlist's rows from its file. */
    virtual void SaveScannedPlaylist(const ScannedPlaylist& playlist) { (void) playlist; }
    /** Rewrites the preset links of a default tag from its tag file; true when the tag file
        must be written back. */
    virtual bool SetPresetTags(const DefaultTag& tag, const std::filesystem::path& tagsFolder)
    {
        (void) tag;
        (void) tagsFolder;
        return false;
    }
    virtual void WriteTagFile(const DefaultTag& tag, const std::filesystem::path& tagsFolder)
    {
        (void) tag;
        (void) tagsFolder;
    }
};

/** What a population run is told beyond the stop flag. */
struct PopulationSettings
{
    /** The instrument whose featured presets are loaded; 0: the first registered one. */
    std::uint32_t instrumentKey = 0;
    /** The folder of "descriptions.xml"; empty: the resources folder. */
    std::filesystem::path resourcesFolder;
    /** Whether the database file existed before this instance opened it: a new database tells
        the other instances after every instrument folder, an old one once after the walk. */
    bool databaseExisted = true;
    /** Set as soon as rows changed, so the browser can refresh while the run goes on. */
    std::atomic<bool>* refreshRequested = nullptr;
    PopulationFiles* files = nullptr;
};

/** What a population run did. */
struct PopulationResult
{
    bool rowsWritten = false;  ///< some preset row was added or changed
    std::size_t removed = 0;   ///< rows of files that are gone
    bool deletionSkipped = false; ///< the presets root could not be read: nothing was removed
};

class PresetBrowserModel
{
public:
    /** The schema version of the file. */
    static constexpr int DatabaseSchemaVersion = 50;
    /** The name of the database file in the presets root. */
    static constexpr const char* kDatabaseFileName = "db.db3";

    /** Opens (or creates) the database at `databasePath`, brings its schema up to date and
        registers `instrumentNames`. Throws DatabaseError, std::filesystem::filesystem_error, or
        CException for an instrument without name or version. */
    PresetBrowserModel(const std::string& databasePath, const std::vector<std::string>& instrumentNames);

    PresetBrowserModel(const PresetBrowserModel&) = delete;
    PresetBrowserModel& operator=(const PresetBrowserModel&) = delete;

    // Schema
    /** Creates every table and index and sets the version, in one transaction. */
    void CreateTables();

    // Status marks
    /** The time of the "DBUpdate" end mark of a run that was stopped or failed before it was
        done: no instance takes it for a recent end, so the next one populates again. */
    static constexpr std::uint64_t kStoppedRunTime = 0;

    /** Stores `value` with the time now. */
    int SetStatus(const std::string& name, const std::string& value);
    /** Stores `value` with `timestamp`, in seconds since 1970. */
    int SetStatus(const std::string& name, const std::string& value, std::uint64_t timestamp);
    /** A missing mark gives 0, an empty value and timestamp 0. */
    int GetStatus(const std::string& name, std::string& value, std::uint64_t& timestamp);
    /** Whether a claim takes the "DBUpdate" mark, given the value and time stored there. */
    using ClaimRule = std::function<bool(const std::string& previousValue, std::uint64_t previousTime)>;
    /** Stores `value` under "DBUpdate" (when `takes`, if given, says so) and hands back the value
        and time stored before; read and write are one transaction. */
    int ClaimDatabaseUpdate(std::string& value, std::uint64_t& timestamp, const ClaimRule& takes = {});
    /** Renews the time of a running population's "DBUpdate" claim; an end mark stays as it is. */
    int RenewDatabaseUpdate();

    // Instruments and vocabularies
    void AddInstruments(const std::vector<std::string>& instrumentNames);
    /** Deletes the rows of `table` whose `keyColumn` no row of `referencingTable` mentions in
        `column`. Names are the fixed ones of the calling code; `condition` is a fixed clause. */
    void DeleteUnreferenced(const std::string& table, const std::string& column, const std::string& referencingTable,
                            const std::string& condition = {}, const std::string& keyColumn = {});
    VocabularyKeys LoadVocabularyKeys();

    std::int64_t GetOrAddPack(const std::string& name, bool factory);
    std::int64_t GetOrAddSoundDesigner(const std::string& name);
    std::int64_t GetOrAddArtist(const std::string& name);
    std::int64_t GetOrAddType(const std::string& name);
    std::int64_t GetOrAddLegacyType(const std::string& name);
    std::int64_t GetOrAddSubtype(const std::string& subtypeName, const std::string& typeName);
    std::string GetPackKey(const std::string& name, bool factory);
    std::string GetTypeKey(const std::string& name);
    std::string GetSubtypeKey(const std::string& subtypeName, const std::string& typeName);
    std::string GetCharacteristicTypeKey(const std::string& name);
    std::map<std::pair<std::string, std::string>, std::int64_t> GetCharacteristicKeys();

    void AddPacks(const std::set<std::pair<std::string, bool>>& packs);
    void AddSoundDesigners(const std::set<std::string>& names);
    void AddArtists(const std::set<std::string>& names);
    void AddTypes(const std::set<std::string>& names);
    void AddLegacyTypes(const std::set<std::string>& names);
    void AddSubtypes(const std::set<std::pair<std::string, std::string>>& subtypes);
    /** (characteristic type name, characteristic name) pairs. */
    void AddCharacteristics(const std::set<std::pair<std::string, std::string>>& characteristics);
    void AddInstrument(std::uint32_t instrumentKey);
    void AddInstrumentKeys(const std::set<std::uint32_t>& instrumentKeys);
    /** Renames the type `oldName`. Onto an existing type, its presets and subtypes move there
        (a same-named subtype merges) and the old type goes. One transaction unless the caller
        holds one. */
    void RenameType(const std::string& oldName, const std::string& newName);
    /** Renames the user bank `oldName`; factory banks are never renamed. */
    void RenamePack(const std::string& oldName, const std::string& newName);
    std::vector<std::string> GetSubtypeNames(const std::string& typeName, std::uint32_t instrumentKey);
    /** Removes vocabulary and child rows nothing refers to. `useTransaction` is false while a
        population run holds the transaction. */
    void DeleteOrphanRows(bool useTransaction);

    // Variations
    /** The Variations key of (index, instrument); 1 for an index outside the instrument's list,
        0 when there is no row. `update` creates or renames the row. */
    std::int64_t GetOrUpdateVariation(std::int32_t variationIndex, std::uint32_t instrumentKey, bool update);
    /** Registers the variations of every catalogued instrument, in one transaction unless the
        caller holds one. */
    void CheckVariationsOnDB();
    /** The key of the variation the browser selected by name; nothing when the name is empty
        or the database has no such variation of `instrumentKey` (then an error is logged). */
    std::optional<std::int64_t> GetVariationKey(const std::string& name, std::uint32_t instrumentKey);

    // Preset rows
    /** Inserts or updates the row of the file (its key is kept); returns the key, 0 on failure. */
    std::int64_t AddPreset(const PresetRowValues& values);
    /** Whether a folder scan takes the paths it forms as canonical and asks each variation key
        once per transaction (the default), or canonicalises and asks again for every row. */
    void SetReusesScanLookups(bool reuse) noexcept { reusesScanLookups = reuse; }
    /** Whether a folder scan reads the files of a folder by their names relative to it (the
        default), or through directory entries with a path each. */
    void SetListsFilesDirectly(bool direct) noexcept { listsFilesDirectly = direct; }
    void LinkPresetToCharacteristics(const CharacteristicsMap& characteristics, std::int64_t presetKey,
                                     const std::map<std::pair<std::string, std::string>, std::int64_t>& keys);
    void SetPresetProductIds(std::int64_t presetKey, const std::vector<std::int32_t>& productIds);
    void SetPresetMetadata(std::int64_t presetKey, const std::map<std::string, std::string>& metadata);
    void DeletePresetRows(std::int64_t presetKey, bool useTransaction);
    void SetPresetFavorite(std::int64_t presetKey, bool favorite);
    void SetFavorite(const std::vector<std::int64_t>& presetKeys, bool favorite);
    /** The key of the row of `path` (any form of it); empty when none. */
    std::string GetPresetKeyFromPath(const std::string& path);
    /** The stored path of a visible preset with the record's name, bank and instrument. */
    std::string GetPresetFilePath(const PresetDataId& id, bool matchFactory);
    /** Points the row of `oldPath` at `newPath`, its key kept, and records the move with it. */
    void UpdatePresetPath(const std::string& oldPath, const std::string& newPath);
    void RenamePreset(const std::string& oldPath, const std::string& newName, const std::string& newPath);
    /** Whether the row `key`, now at `path`, got there by moves from `earlierPath`: a key that
        the database gave out again to a preset saved later was never moved. */
    bool IsPresetMovedFrom(std::int64_t key, const std::string& earlierPath, const std::string& path);
    /** The path relative to the presets root, or to the bundled presets root; empty when it
        is below neither. */
    std::string ToRelativePresetPath(const std::string& path) const;
    /** The canonical path of `relative` below the presets root, or below the bundled presets
        root when only that one holds the file; nothing when it would leave its root. */
    std::optional<std::string> ResolvePresetPath(const std::string& relative) const;

    // The bundle's own presets
    /** Adds the bundle's preset folder (same layout as the presets root) as a source that is
        indexed and read but never written. A file the presets root holds at the same place
        hides the bundle's. Empty, or the presets root itself: none. */
    void SetBundledPresetsRoot(const std::filesystem::path& folder);
    const std::filesystem::path& GetBundledPresetsRoot() const noexcept { return bundledPresetsRoot; }

    // Indexing
    /** Every stored row of `instrumentKey` (102: of every instrument) into `known`. */
    void GetInstrumentPresetFiles(KnownPresetFiles& known, std::int32_t instrumentKey);
    /** Indexes the preset files of one instrument folder ("section/bank/file", and
        "Playlists/playlist/song/preset/file" as hidden rows): new and changed files are read and
        written, unchanged ones skipped; the entries seen are removed from `known`. True when
        some row was written. `sectionFilter` (compared ignoring case) limits the sections.
        Each playlist folder found is then handed to `files`, which registers it. */
    bool ProcessPresetsFiles(const std::filesystem::path& folder, KnownPresetFiles& known,
                             const std::string& sectionFilter, bool hidden,
                             const std::atomic<bool>* stopRequested = nullptr, PopulationFiles* files = nullptr);
    /** Registers one preset file outside a scan; returns its key (kept when it had a row). */
    std::int64_t AddOrUpdatePreset(const PresetDataId& id, const std::string& path, std::uint64_t fileTime);
    /** Reads one preset file and writes its row with its characteristics; false when the file
        cannot be read. */
    bool UpdatePresetInDatabase(const std::filesystem::path& path, bool hidden);
    /** Makes sure the characteristic types and names of a preset exist. */
    void AddPresetCharacteristics(const CharacteristicsMap& characteristics);
    /** Removes the rows of files that are certainly gone; a file the system cannot tell about
        stays. Skipped when the presets root cannot be listed. */
    PopulationResult DeletePresets();
    /** Steps "UpdateCounter": preset rows, or what the browser shows of them, changed. Returns
        the value the step stored, and gives the one it replaced in `previous` (empty for none). */
    std::string NotifyDatabaseUpdated(std::string* previous = nullptr);
    /** Brings the whole presets root into the database, then writes the end mark "DBUpdate"
        "0" whatever happened; "UpdateCounter" keeps the steps of the run and of the other
        instances. A run that saw `stopRequested` or ended by an exception writes "DBUpdate" with
        kStoppedRunTime. Never throws. */
    PopulationResult PopulateDatabase(const std::atomic<bool>& stopRequested);
    /** The same run with the playlist and tag files, the featured instrument, the descriptions'
        folder and the refresh flag of the caller. Never throws. */
    PopulationResult PopulateDatabase(const std::atomic<bool>& stopRequested, const PopulationSettings& settings);
    /** Marks the factory presets of renamed instruments and re-reads the presets that have no
        type or subtype yet. */
    void UpdateRenamedAndUntypedPresets();

    // Featured presets and descriptions
    /** Replaces the featured rows of the instrument from root/<instrument folder>/
        "presets.featured.xml"; false (rows kept) when the file is missing or malformed.
        Throws CException for an item without "path" or with a bad "ignore-not-existing",
        before any row changed. */
    bool LoadFeatured(std::uint32_t instrumentKey);
    /** Adds or updates the description rows from `folder`/"descriptions.xml"; false when the
        file is missing or malformed. Throws CException for an item lacking an attribute,
        before any row changed. */
    bool LoadDescriptions(const std::filesystem::path& folder);
    /** LoadDescriptions of the resources folder. */
    bool LoadDescriptions();

    // Variations of stored presets
    /** Re-derives the variation of every preset still on variation key 1, for the instruments
        that have variations. */
    void UpdateDefaultVariationPresets();
    /** Reads the preset file at `path` and stores its variation (and, for the instrument whose
        variation chooses its mode, the mode); false when the file cannot be read. */
    bool UpdatePresetVariationFromFile(const std::string& path);

    // Default tags
    /** Makes the tags folder, registers the default tags, lets `files` rewrite their preset
        links, and removes every other tag. */
    void EnsureDefaultTags(PopulationFiles* files = nullptr);

    // Tags, playlists and songs. Keys travel as decimal text; empty means none.
    std::vector<MenuTag> GetMenuTags(bool onlyShownInMenu);
    void DeleteNonDefaultTags();
    std::set<std::string> GetTagsOfPresets(const std::vector<std::string>& presetPaths);
    std::string GetTagKey(const std::string& name);
    std::string GetTagNameFromDisplayName(const std::string& displayName);
    void AddTag(const std::string& name, const std::string& displayName, std::int32_t idx, bool showInMenu,
                const std::string& color);
    void UpdateTag(const std::string& key, const std::string& name, const std::string& displayName, std::int32_t idx,
                   bool showInMenu, const std::string& color);
    void SetTagShowInMenu(const std::string& key, bool showInMenu);
    std::vector<std::string> GetPlaylistNames(const std::string& instrumentKey);
    void AddPlaylist(const std::string& name, const std::string& instrumentKey, std::int32_t idx);
    /** The position after the last playlist of `instrumentKey` (0 for the first): a new
        playlist takes it, so that no two share one. */
    std::int32_t GetNextPlaylistIndex(const std::string& instrumentKey);
    /** Stamps the playlist `name` of `instrumentKey`. */
    void TouchPlaylist(const std::string& name, const std::string& instrumentKey);
    std::string GetPlaylistKey(const std::string& name, const std::string& instrumentKey);
    void DeletePlaylistRows(const std::string& playlistKey);
    void DeletePlaylistPresets(const std::string& playlistKey);
    bool GetSongKeyByPlaylistName(const std::string& playlistName, const std::string& instrumentKey,
                                  const std::string& songName);
    void RenameSong(const std::string& playlistKey, const std::string& oldName, const std::string& newName);
    void AddSong(const std::string& playlistKey, const std::string& name, std::int32_t idx);
    void SetSongIndex(const std::string& playlistKey, const std::string& name, std::int32_t idx);
    std::string GetSongKey(const std::string& playlistKey, const std::string& name);
    /** Writes the rows of a playlist being saved: the playlist of its instrument, its songs in
        order and its presets (rows the presets already have), in one transaction. Presets
        without a row are logged and left out; false when the playlist row cannot be made. */
    bool SavePlaylistRows(const std::string& name, const LegacyPlaylist& playlist);

    // Result list and current preset
    void SetCurrentPreset(const BrowserPresetRecord& record, const std::string& path, std::int32_t position);
    void ResetCurrentPreset();
    void ClearResults();
    PresetDataId GetResultId(std::int32_t position) const;
    std::int32_t ApplyPendingSelection();
    std::int32_t FindPresetIndex(const PresetDataId& id, std::int32_t hint) const;
    /** The first result row of the file `path`; -1 when no row has it or the path is empty. */
    std::int32_t FindResultRow(const std::string& path) const;
    /** Whether result row `row` lists the current preset's file. The current index alone cannot
        tell: it is a place in the list it was found in, and another preset may stand there in
        the list shown now. */
    bool IsCurrentPresetRow(std::int32_t row) const;
    void SelectNextPreset(std::int32_t start);
    void SelectPreviousPreset(std::int32_t start);

    Database& GetDatabase() noexcept { return database; }
    const std::filesystem::path& GetPresetsRoot() const noexcept { return presetsRoot; }

    // State the browser controller and the query read and write.
    BrowsingState browsingState;
    PresetDataId currentPresetId;
    std::int32_t currentIndex = -1;
    std::vector<std::int32_t> selectedIndices;
    std::int32_t pendingIndex = -1;
    std::vector<BrowserPresetRecord> results;
    std::vector<std::string> instrumentKeys;
    std::string currentPresetPath;
    /** The current preset's row (0: none known): it keeps its key when another instance renames
        or moves the preset's file. */
    std::int64_t currentPresetKey = 0;

private:
    Database database;

public:
    const std::string databasePath;
    const std::filesystem::path presetsRoot;
    std::mt19937 randomEngine;
    std::int32_t loadedPresetsMarker = -1;
    std::vector<BrowserPresetRecord> loadedPresets;
    std::int32_t loadedPresetIndex = -1;

private:
    struct PendingPreset;
    struct ScanOptions;
    /** Variation keys by (index, instrument), valid inside one transaction. */
    using VariationKeys = std::map<std::pair<std::int32_t, std::uint32_t>, std::int64_t>;
    /** `variations`: keys asked before in the caller's transaction; null asks the database. */
    std::int64_t WritePresetRow(const PendingPreset& pending, VocabularyKeys& keys, VariationKeys* variations = nullptr);
    std::int64_t AddPresetRow(const PresetRowValues& values, bool pathIsCanonical);
    bool ScanPresetsFiles(const std::filesystem::path& folder, KnownPresetFiles& known, const ScanOptions& options);
    /** Indexes the instrument folders of the bundled presets root, without their playlists;
        true when some row was written. */
    bool IndexBundledPresets(KnownPresetFiles& known, const std::atomic<bool>& stopRequested);
    /** Rows of another copy of the bundle whose preset this copy has too follow it here, keeping
        their keys, so that likes, tags and playlists stay with the preset. */
    void AdoptRowsOfOtherBundleCopies();
    /** Points the row `key` at `path`; a row already there takes over its links and it goes,
        unless both hold a legacy playlist entry. False when the row stays where it was. */
    bool MovePresetRowTo(std::int64_t key, const std::string& path);
    /** Whether a stored row of the bundle is hidden by a file at its place below the presets root. */
    bool IsHiddenBundledFile(const std::string& storedPath) const;
    /** Adds the move to the places the row of `newPath` had, kept as a status mark of its key
        for as long as the row lives. */
    void RecordPresetMove(const std::string& oldPath, const std::string& newPath);

    std::filesystem::path bundledPresetsRoot;
    bool reusesScanLookups = true;
    bool listsFilesDirectly = true;
};

} // namespace Corvell::JuceCorvellLib
