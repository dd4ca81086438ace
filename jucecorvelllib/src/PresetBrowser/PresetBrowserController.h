#pragma once

#include "jucecorvelllib/src/PresetBrowser/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** One preset file found by name: its stored path and its instrument. */
struct PresetFileEntry
{
    std::string filePath;
    std::int32_t instrumentKey = 0;
};

/** The preset browser controller as the preset manager, the plug-in state and the MIDI
    browsing use it.

    Every operation has a neutral answer here (no database: nothing exists, nothing is found,
    registering succeeds without storing), so a plain instance is a browser with no presets.
    The database browser derives from it.
    @code
    if (!browser.PresetNameExists(name))
        SaveAs(name);
    @endcode
*/
class PresetBrowserController
{
public:
    virtual ~PresetBrowserController() = default;

    /** Loads the preset file at `path` as the current preset; the undo passes (0, 0, path, 3, true). */
    virtual bool LoadPresetFromPath(int slot, int part, const std::string& path, int mode, bool notify)
    {
        (void) slot;
        (void) part;
        (void) path;
        (void) mode;
        (void) notify;
        return false;
    }

    /** 1 is the liked view. */
    virtual int GetViewMode() const { return 0; }
    virtual void SetViewMode(int mode, bool notify) { (void) mode; (void) notify; }
    virtual bool IsStageViewShown() const { return false; }
    virtual void RestoreStageView(bool shown) { (void) shown; }
    /** Whether the browser's position came from a restored state. */
    virtual void SetRestoredFromState(bool restored) { (void) restored; }
    /** Null while the browser has no playlists. */
    virtual IPlaylistController* GetPlaylistController() { return nullptr; }
    /** Whether the database file existed before the browser was created (a new one is indexed). */
    virtual void SetDatabaseFileExisted(bool existed) { (void) existed; }
    /** A preset's values were applied to a processor slot. */
    virtual void OnPresetLoadedInSlot(uint32_t slot) { (void) slot; }

    // Browsing from MIDI bank select and program change
    /** Selects the playlist at `index` (bank select MSB). */
    virtual void SelectPlaylistByIndex(int index) { (void) index; }
    /** Selects the song at `index` of the current playlist (bank select LSB). */
    virtual void SelectSongByIndex(int index) { (void) index; }
    /** Selects the preset with program number `program` in the active playlist. */
    virtual void SelectProgramInActivePlaylist(int program) { (void) program; }

    // Preset counts
    /** Whether the browser's database task is running. */
    virtual bool IsDatabaseTaskRunning() const { return false; }
    /** Refreshes the filled filter lists, filtering again when `refilter`. */
    virtual void RefreshFilledFilterLists(bool refilter) { (void) refilter; }

    // Database
    /** A visible preset of that name, instrument and bank exists (and of that factory flag
        when `withFactoryFlag`). */
    virtual bool PresetExistsInDatabase(const PresetDataId& id, bool withFactoryFlag)
    {
        (void) id;
        (void) withFactoryFlag;
        return false;
    }
    virtual bool PresetNameExists(const std::string& name) { (void) name; return false; }
    virtual bool BankNameExists(const std::string& name) { (void) name; return false; }
    /** The preset's file; empty when the database has no such preset. */
    virtual std::string GetPresetFilePath(const PresetDataId& id, bool flag)
    {
        (void) id;
        (void) flag;
        return {};
    }
    /** Writes the preset's row; `time` 0 takes the file's modification time. */
    virtual bool RegisterPresetFile(const PresetDataId& id, const std::string& path, std::uint64_t time,
                                    bool transactional)
    {
        (void) id;
        (void) path;
        (void) time;
        (void) transactional;
        return true;
    }
    /** Collects the current filters and runs the list query again. */
    virtual void UpdatePresetList(std::int32_t mode, std::int32_t option) { (void) mode; (void) option; }
    /** Refreshes the filter lists. */
    virtual void UpdateSmartFilledControllers(bool refilter) { (void) refilter; }
    /** Pushes the browser's state to the browser component. */
    virtual void UpdateBrowserComponent() {}
    /** The records the browser shows. */
    virtual std::vector<PresetDataId> GetCurrentResults() const { return {}; }
    /** 2 while the presets of a tag are listed. */
    virtual std::int32_t GetListMode() const { return 0; }
    /** The file whose folder holds the temporary preset files; empty when the browser has none. */
    virtual std::string GetBasePath() const { return {}; }
    /** Null while the browser has no toolbar. */
    virtual BrowserToolbarPreset* GetToolbar() { return nullptr; }

    // Hooks of the preset manager
    virtual bool CanAcceptPreset() const { return true; }
    virtual void OnPresetLoaded(const PresetData& preset) { (void) preset; }
    virtual void OnBeforeSave(PresetData& preset) { (void) preset; }
    virtual void OnPresetApplied(const PresetData& preset) { (void) preset; }
    virtual void OnLoadFinished(bool partLoad) { (void) partLoad; }

    // Console queries: the whole database of the product's instruments, filters ignored.
    // Instrument key 0 means any of them.
    /** Every preset named exactly `name` (in the bank `bank` when it is not empty). */
    virtual void FindPresetFile(std::vector<PresetFileEntry>& out, const std::string& name, const std::string& bank,
                                std::int32_t instrumentKey)
    {
        (void) name;
        (void) bank;
        (void) instrumentKey;
        out.clear();
    }
    /** Distinct preset names beginning with `text`, ordered by name. */
    virtual void SearchPresetNames(std::vector<std::string>& out, const std::string& text, const std::string& bank,
                                   std::int32_t instrumentKey)
    {
        (void) text;
        (void) bank;
        (void) instrumentKey;
        out.clear();
    }
    /** Distinct bank names beginning with `text` that hold the preset `presetName` when given. */
    virtual void SearchBankNames(std::vector<std::string>& out, const std::string& text, const std::string& presetName,
                                 std::int32_t instrumentKey)
    {
        (void) text;
        (void) presetName;
        (void) instrumentKey;
        out.clear();
    }
    /** Distinct instrument names beginning with `text` with such a preset in such a bank. */
    virtual void SearchInstrumentNames(std::vector<std::string>& out, const std::string& text,
                                       const std::string& presetName, const std::string& bank)
    {
        (void) text;
        (void) presetName;
        (void) bank;
        out.clear();
    }
    /** Loads entry `position` of the current results; false for an empty list or a bad position. */
    virtual bool LoadPresetAtPosition(int position) { (void) position; return false; }
    /** The current entry's position in the current results. */
    virtual int GetCurrentPosition() const { return 0; }
    /** The current preset's name. */
    virtual std::string GetCurrentPresetName() const { return {}; }
    /** The keys (decimal texts) of the instruments the browser shows. */
    virtual std::vector<std::string> GetInstrumentKeys() const { return {}; }
    /** Presets by mode (2 any), pack (empty any), factory filter (0 factory, 1 user, 2 any),
        type, instrument key (102 any), subtype and characteristics (empty any). */
    virtual std::vector<PresetDataId> GetFilteredPresets(std::int32_t mode, const std::string& pack,
                                                         std::int32_t factoryFilter, const std::string& type,
                                                         std::int32_t instrumentKey, const std::string& subtype,
                                                         const std::vector<std::string>& characteristics, bool flag)
    {
        (void) mode;
        (void) pack;
        (void) factoryFilter;
        (void) type;
        (void) instrumentKey;
        (void) subtype;
        (void) characteristics;
        (void) flag;
        return {};
    }
    /** Deletes a user bank and its presets; false for "Factory" and unknown banks. */
    virtual bool DeleteBank(const std::string& name) { (void) name; return false; }

    // Hooks of the mapping manager
    /** The mapping tab was set to `slot` after a preset load; false: the browser does nothing. */
    virtual bool OnTabChanged(int slot)
    {
        (void) slot;
        return false;
    }
};

} // namespace Corvell::JuceCorvellLib
