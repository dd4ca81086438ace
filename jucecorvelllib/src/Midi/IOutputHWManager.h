#pragma once

/** How the preset browser, the playlists, the controller and the controller screens reach the
    hardware controller manager of their instance. The preset browser gets it from the preset
    manager (IPresetManager::GetOutputHWManager) and forwards its notifications:
    @code
    if (IOutputHWManager* hardware = presetManager.GetOutputHWManager())
        hardware->OnBrowserStateChanged(state, false, false);
    @endcode
    Message thread only. Operations that need the preset browser raise std::runtime_error when
    the preset manager has none; the caller's boundary catches it. */

#include "jucecorvelllib/src/Preset/PresetState.h"

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The entry the preset browser highlights, as a device shows it. */
struct HWBrowserEntry
{
    std::string mName;      ///< entry name, or "Back"
    std::string mListTitle; ///< title of the list holding it ("Root" for the top list)
    std::string mLikedMark; ///< "F " for a liked preset, else empty
    bool mIsCurrent = false;
};

/** Three lines of preset information and a flag, as the playlists send them. */
struct HWPresetInfo
{
    std::string mLine1;
    std::string mLine2;
    std::string mLine3;
    bool mFlag = false;
};

class IOutputHWManager
{
public:
    virtual ~IOutputHWManager() = default;

    /** Keeps a copy of the state and shows its preset on the device. */
    virtual void OnBrowserStateChanged(const PresetState& state, bool reselect, bool sameAsLoaded) = 0;
    /** Shows the preset manager's current state again. */
    virtual void RefreshPresetDisplay(bool reselect) = 0;
    virtual void ShowBrowserEntry(const HWBrowserEntry& entry) = 0;
    virtual void ShowSplitPoint(std::uint8_t note, bool enabled) = 0;
    /** False when the device shows no liked state. */
    virtual bool ShowLikedState(bool liked, const std::string& presetName) = 0;
    virtual void RefreshPartsInfo() = 0;
    virtual void ShowPartOctave(std::int32_t part) = 0;
    virtual void ShowPartMidiChannelValue(std::int32_t part) = 0;
    virtual void ShowRemovePartPrompt() = 0;
    virtual void ValidatePreset(bool pressed) = 0;
    virtual void BrowseFilter(std::int32_t step, float value) = 0;
    virtual void ValidateFilter(bool pressed) = 0;
    virtual void OnControlledPartChanged() = 0;
    virtual bool GetBrowserHardwareMode() = 0;
    virtual void SetFilterBrowsing(bool on) = 0;
    /** The liked mark of browser entries: "F ". */
    virtual std::string GetLikedMarker() const = 0;
    virtual void OnPartInsertion(std::int32_t part) = 0;
    virtual void OnPartInsertionEnded() = 0;
    virtual void OnBrowserListChanged() = 0;
    virtual bool IsMXE3Connected() const = 0;
    virtual bool IsQuillo3Connected() const = 0;
    virtual bool IsMX3Connected() const = 0;
    virtual bool CanSelectFilteringMode() const = 0;
    virtual void RefreshDisplay() = 0;
    /** A device is connected that shows playlist information. */
    virtual bool CanShowPlaylistInfo() const = 0;
    virtual void ShowPresetInfo(const HWPresetInfo& info) = 0;
    /** Shows the device's browser again, as after a change of the playlists it lists. */
    virtual void RefreshBrowser() = 0;
};

} // namespace Corvell::JuceCorvellLib
