#pragma once

/** What the essential generation-3 browser state machine (MXE3Browser) asks of the plug-in:
    the hardware controller manager's screens and LEDs, the preset browser's browsing state and
    the controller's edits. The manager gives the machine one (MXE3BrowserHost); tests give it a
    recording one. Message thread only.

    Operations that need the preset browser throw std::runtime_error when there is none. */

#include <cstdint>

namespace Corvell::WrapperLib
{

/** What the browsing button set is made from. */
struct MXE3BrowsingInfo
{
    int32_t mInsertionTarget = 0; ///< 0 none, else the part being added or replaced
    bool mPlaylistActive = false;
    bool mCurrentLiked = false;   ///< the preset browser's current preset
    bool mBothPartKeys = false;   ///< both part keys of the current browser state are set
    bool mTwoPart = false;        ///< a complete two-part multi preset
    int32_t mTab = 0;             ///< the controlled part, 0..2
};

class IMXE3BrowserHost
{
public:
    virtual ~IMXE3BrowserHost() = default;

    // Browsing state
    virtual MXE3BrowsingInfo GetBrowsingInfo() = 0;
    virtual int32_t GetPartInsertionTarget() = 0;
    virtual int32_t GetControllerTab() = 0;

    // The manager's screens and LEDs
    virtual void SetHardwareScreenButtonLEDState(int32_t led, int32_t state) = 0;
    virtual void OnPresetBrowserChanged() = 0;
    virtual void BrowsePresetStep(int32_t delta, bool delayedLoad) = 0;
    virtual bool LeaveFilterBrowsing() = 0;
    virtual void SelectControlledSlot(int32_t slot) = 0;
    virtual void RemoveSlotOnCurrentPreset(int32_t slot) = 0;
    virtual void SetFilterBrowsing(bool on) = 0;
    /** Takes the preset manager's modified flag and shows the stored browser state again. */
    virtual void RedisplayBrowserState() = 0;
    virtual void OnPartInsertionEnded() = 0;
    virtual void RefreshPartsInfo() = 0;
    virtual void ShowPartOctave(int32_t part) = 0;
    virtual void ShowPartMidiChannelValue(int32_t part) = 0;
    virtual void ShowRemovePartPrompt() = 0;
    virtual bool IsPartsEditing() = 0;
    virtual void SetPartsEditing(bool editing) = 0;
    /** 0 part 1 low note, 1 part 1 high note, 2 part 2 low note, 3 part 2 high note. */
    virtual int32_t GetPartsEditIndex() = 0;
    virtual void SetPartsEditIndex(int32_t index) = 0;

    // The preset browser
    /** Steps the highlighted filter entry and shows it. */
    virtual void StepHighlightedFilter(int32_t delta) = 0;
    /** Ends the browser's part selection (part 0). */
    virtual void ClearPartSelection() = 0;

    // The controller's edits
    virtual void ToggleHighlightedLike() = 0;
    virtual void ValidateFilterFromMidi(bool pressed) = 0;
    virtual void BrowseFilterFromMidi(int32_t step, float value) = 0;
    virtual void StepPartsEditValue(int32_t index, int32_t step) = 0;
    virtual void SetPartTranspose(int32_t part, int32_t octaveStep) = 0;
    virtual void StepPartMidiChannel(int32_t part, int32_t step) = 0;
};

} // namespace Corvell::WrapperLib
