#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** The playlist position as the plug-in state keeps it. */
class IPlaylistController
{
public:
    virtual ~IPlaylistController() = default;

    /** The identifier of the current entry; empty when no entry is current. */
    virtual std::string GetCurrentEntryUuid() const = 0;
    virtual std::string GetCurrentPlaylistName() const = 0;
    /** The key of the playlist named `name`; empty when there is none. */
    virtual std::string GetPlaylistKey(const std::string& name) const = 0;
    virtual bool SelectPlaylistByName(const std::string& name) = 0;
    /** False when no entry has that identifier. */
    virtual bool SelectEntryByUuid(const std::string& uuid) = 0;
    virtual bool SelectEntry(int song, int preset, bool notify) = 0;
};

/** The part of the preset browser controller that reloads a stored preset and that the
    plug-in state reads and restores. */
class PresetBrowserController
{
public:
    virtual ~PresetBrowserController() = default;

    /** Loads the preset file at `path` as the current preset; the undo passes (0, 0, path, 3, true). */
    virtual bool LoadPresetFromPath(int slot, int part, const std::string& path, int mode, bool notify) = 0;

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
};

/** Base of every preset manager: the edited preset, the temporary preset files and the set of
    listeners told about preset events.

    Only what its callers use so far is declared; listeners are never owned.

        struct Panel : IPresetManager::IListener { ... };
        manager.AddListener(&panel);     // and RemoveListener(&panel) before panel goes away
*/
class IPresetManager
{
public:
    /** The edited preset and whether it differs from its file. */
    struct SPresetState
    {
        PresetData mPreset;
        PresetDataFactoryModified mModified;
    };

    /** Told about preset events, on the message thread. */
    class IListener
    {
    public:
        virtual ~IListener() = default;

        /** The list of presets the browser shows has changed. */
        virtual void OnPresetListChanged() = 0;
        /** A loaded or converted preset has been applied. */
        virtual void OnPresetLoaded() = 0;
        /** The manager has left its loading state. */
        virtual void OnPresetLoadingFinished() {}
        /** A part or child of the edited preset changed; child -1 is the part itself. */
        virtual void OnPresetModified(const PresetDataId& element, int part, int child)
        {
            (void) element;
            (void) part;
            (void) child;
        }
    };

    /** Captures the running parameter values of a slot as a preset state. */
    class IPresetParamWrapper
    {
    public:
        virtual ~IPresetParamWrapper() = default;
        virtual SPresetState CaptureSlotState(uint32_t slot) = 0;
    };

    virtual ~IPresetManager() = default;

    /** Throws std::runtime_error when the manager has no wrapper. */
    virtual IPresetParamWrapper& GetPresetParamWrapper()
    {
        throw std::runtime_error("You need to define a mPresetParamWrapper to use this function ");
    }
    /** A copy of the current preset state. */
    virtual SPresetState GetCurrentPresetState() const { return {}; }
    /** Whether the current preset differs from its file. */
    virtual bool IsCurrentPresetModified() const { return false; }

    // Single/multi conversion
    /** 0 while no single preset is being converted to a multi one (or back). */
    virtual int GetSingleMultiConversionState() const { return 0; }

    // Restoring a host state
    /** Whether the preset loader refuses `preset`: its instrument, or one of its children's,
        is in the loader's refused set. */
    virtual bool UsesRefusedInstrument(const PresetData& preset) const { (void) preset; return false; }
    /** Takes the child presets and the slot children of `preset` into the current preset. */
    virtual void ReplaceCurrentPresetChildren(const PresetData& preset) { (void) preset; }

    // Edited preset data
    /** A copy of the preset being edited. */
    virtual PresetData GetEditedPresetData() const { return GetCurrentPresetState().mPreset; }
    /** Keeps `preset` as the one being edited; for the container keys 1, 50 and 60 the
        container key and its two child slots are set as well. */
    virtual void SetEditedPresetData(const PresetData& preset, uint32_t containerKey)
    {
        (void) preset;
        (void) containerKey;
    }

    /** Registers `listener` once; a second add does nothing. */
    void AddListener(IListener* listener)
    {
        if (listener != nullptr)
            mListeners.insert(listener);
    }
    void RemoveListener(IListener* listener) { mListeners.erase(listener); }
    bool HasListener(IListener* listener) const { return mListeners.count(listener) != 0; }

    /** Calls `OnPresetListChanged` on every listener, synchronously. */
    void NotifyPresetListChanged()
    {
        for (IListener* listener : SnapshotListeners())
            if (HasListener(listener))
                listener->OnPresetListChanged();
    }
    /** Calls `OnPresetLoaded` on every listener, synchronously. */
    void NotifyPresetLoaded()
    {
        for (IListener* listener : SnapshotListeners())
            if (HasListener(listener))
                listener->OnPresetLoaded();
    }

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        there is none. */
    virtual PresetBrowserController& GetPresetBrowserController() = 0;
    /** Writes `preset` below the "tmp" folder of the presets root; the path is given back. */
    virtual bool WriteTemporaryPresetDataFile(std::string& outPath, const PresetData& preset) = 0;
    /** Removes the "tmp" folder with all its content; true when something was removed. */
    virtual bool ClearTemporaryPresetFolder() = 0;
    /** The flag set while an undo or redo reloads a stored preset. */
    virtual void SetLoadFlag(bool flag) = 0;
    virtual bool GetLoadFlag() const = 0;
    /** Marks the current preset as modified and tells the listeners. */
    virtual void MarkCurrentPresetModified() = 0;
    /** Ends (false) or starts (true) the preset-loading state of a slot. */
    virtual void SetPresetLoadingState(bool loading, uint32_t slot)
    {
        (void) loading;
        (void) slot;
    }

    // Edited part and slot release
    /** The part of a multi preset being edited (1 or 2); 0 when none is. */
    virtual int32_t GetEditedPart() const { return 0; }
    virtual void SetEditedPart(int32_t part) { (void) part; }
    /** The controller released a slot's parameters. */
    virtual void OnSlotReleased(uint32_t slot) { (void) slot; }

protected:
    const std::set<IListener*>& GetListeners() const { return mListeners; }

private:
    // A listener may remove itself (or another) while being told, so the loop walks a copy
    // and skips whoever left meanwhile.
    std::vector<IListener*> SnapshotListeners() const { return {mListeners.begin(), mListeners.end()}; }

    std::set<IListener*> mListeners;
};

} // namespace Corvell::JuceCorvellLib
