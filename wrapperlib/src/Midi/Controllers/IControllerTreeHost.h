#pragma once

/** What a controller screen tree needs of the hardware controller manager and, through it, of
    the controller, the preset manager and the preset browser. The manager implements it; tests
    give a recording double.
    @code
    MidiControllerBrowser root("browser", host); // registers itself: host.GetMidiControllerBrowser() == &root
    @endcode
    Message thread only. */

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
};

} // namespace Corvell::WrapperLib
