#pragma once

/** What a controller screen tree needs of the hardware controller manager and, through it, of
    the controller, the preset manager and the preset browser. The manager implements it; tests
    give a recording double.
    @code
    MidiControllerBrowser root("browser", host); // registers itself: host.GetMidiControllerBrowser() == &root
    @endcode
    Message thread only. */

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class MidiControllerBrowser;

class IControllerTreeHost
{
public:
    virtual ~IControllerTreeHost() = default;

    // The browser root of the current tree (not owned); the last one constructed wins.
    virtual void SetMidiControllerBrowser(MidiControllerBrowser* browser) = 0;
    virtual MidiControllerBrowser* GetMidiControllerBrowser() const = 0;

    // Manager operations.
    virtual void BrowsePresetStep(std::int32_t delta, bool load) = 0;
    virtual void SetFilterCategory(std::int32_t category) = 0;
    /** Hands the slot to the preset browser; its answer. */
    virtual bool GetBrowserHardwareMode(std::int32_t slot) = 0;
    virtual void SelectControlledSlot(std::int32_t slot) = 0;
    virtual void RemoveSlotOnCurrentPreset(std::int32_t slot) = 0;
    virtual void ValidatePreset(bool pressed) = 0;
    virtual void RefreshPresetDisplay(bool reselect) = 0;
    virtual void SendSoftConnect(bool active) = 0;
    /** The browsed preset is not the loaded one. */
    virtual bool IsBrowsedDifferentFromLoaded() const = 0;
    /** The liked flag of the manager's browser state snapshot. */
    virtual bool IsSnapshotLiked() const = 0;

    // The preset browser; callers test HasPresetBrowser first.
    virtual bool HasPresetBrowser() const = 0;
    virtual void SetLikedOnlyFilter(bool on) = 0;
    virtual void SetLoadedPresetFavorite(bool liked) = 0;
    /** 0 when no part is being added or replaced, else that part. */
    virtual std::int32_t GetPartInsertionTarget() const = 0;

    // The controller.
    virtual void ToggleHighlightedLike(bool flag) = 0;
    /** The maximum data size of "Hardware Display"; none when the parameter is absent. */
    virtual std::optional<std::size_t> GetHardwareDisplayCapacity() const = 0;
    /** Sets "Hardware Display" to a data value, without undo and without marking the preset. */
    virtual void SetHardwareDisplay(const ParamValue& value) = 0;

    // The preset manager; neutral answers when there is none.
    virtual std::string GetCurrentPresetName() const = 0;
    virtual bool HasSecondPart() const = 0;
    /** The normalised value of "MapControllerTab", 0 when absent. */
    virtual float GetMapControllerTab() const = 0;

    // What the generation-3 browser asks of the manager; neutral until a manager answers.
    /** The preset the manager shows is a multi preset. */
    virtual bool IsPresetMulti() const { return false; }
    /** Filter browsing on the device started or ended. */
    virtual void SetFilterBrowsing(bool) {}
    /** The preset browser reads the current preset again and shows it. */
    virtual void RefreshCurrentPreset() {}
    /** Selects slot 0 as from the hardware and refreshes the part LEDs. */
    virtual void SelectFirstSlot() {}
    /** Takes the preset manager's modified flag, when there is one. */
    virtual void SyncPresetModified() {}
    /** Recomputes whether the shown preset differs from the loaded one. */
    virtual void UpdateBrowserState() {}
    /** Shows the device browser for the slot. */
    virtual void RefreshBrowser(std::int32_t) {}
    virtual bool HasController() const { return false; }
    virtual bool IsMX3Connected() const { return false; }
    /** The mapping manager's split-shortcut parameter: 1 while pressed. */
    virtual void SetSplitShortcut(bool) {}
    /** The part-shortcut parameter and held flag, the shortcut part when one is given, then
        the part-shortcut LEDs. */
    virtual void SetPartShortcut(std::optional<std::int32_t>, bool) {}
    /** The names of the user's playlists, in the playlist controller's order. */
    virtual std::vector<std::string> GetPlaylistNames() const { return {}; }
    /** The device picked playlist `index`. */
    virtual void SetActivePlaylist(std::int32_t) {}

    // What the generation-3 browsing screens ask; neutral until a manager answers.
    /** The record of the preset the manager shows on the device. */
    virtual JuceCorvellLib::PresetDataId GetShownPresetRecord() const { return {}; }
    /** The loaded preset's record; none without a preset manager. */
    virtual std::optional<JuceCorvellLib::PresetDataId> GetLoadedPresetRecord() const { return std::nullopt; }
    /** The manager's copy of the loaded preset's modified flag. */
    virtual bool IsPresetModified() const { return false; }
    /** The display name of the preset the manager shows. */
    virtual std::string GetHighlightedPresetName() const { return {}; }
    /** The part the preset browser browses for; 0 for whole presets. */
    virtual std::int32_t GetBrowsedPart() const { return 0; }
    /** The values of a filter of the preset browser: 0 types, 1 the sub-types of `type`,
        2 instruments, 3 characteristics, 4 sound banks. */
    virtual std::vector<std::string> GetFilterValues(std::int32_t, const std::string&) const { return {}; }
    /** The instrument key of an instrument name; 0 for none. */
    virtual std::uint32_t GetInstrumentKey(const std::string&) const { return 0; }
    /** The editor's filter browsing, moved or validated from the device. */
    virtual void BrowseFilter(std::int32_t, float) {}
    virtual void ValidateFilter(bool) {}
    /** The back button while filters are browsed; true when it was taken. */
    virtual bool BackFromFilters(std::int32_t) { return false; }
};

} // namespace Corvell::WrapperLib
