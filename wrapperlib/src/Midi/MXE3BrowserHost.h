#pragma once

/** The bridge between the hardware controller manager and its essential generation-3 browser
    (MXE3Browser), both ways: to the machine it is the host (the manager's screens and LEDs,
    the preset browser reached through the preset manager, the controller's edits of the part
    parameters); to the manager it is the machine's states. Owned by the manager, next to the
    machine. */

#include "wrapperlib/src/Midi/IMXE3BrowserHost.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"

namespace Corvell::WrapperLib
{

class BaseController;
class MXE3Browser;
class OutputHWManager;

class MXE3BrowserHost : public IMXE3BrowserHost, public IMXE3BrowserStates
{
public:
    /** Neither is owned; the controller may be null (nothing is then edited or shown). */
    MXE3BrowserHost(OutputHWManager& manager, BaseController* controller) noexcept
        : mManager(manager), mController(controller)
    {
    }

    /** The machine the manager's calls go to; null until the manager has built it. */
    void SetBrowser(MXE3Browser* browser) noexcept { mBrowser = browser; }

    // IMXE3BrowserStates
    State GetStateId() const override;
    bool Enter(State state) override;
    bool IsEditingParts() const override;
    void OnButton(int32_t index, bool pressed) override;
    bool OnBrowse(int32_t step, float value) override;
    bool OnValidate(bool pressed) override;
    void RefreshButtons() override;

    // IMXE3BrowserHost
    MXE3BrowsingInfo GetBrowsingInfo() override;
    int32_t GetPartInsertionTarget() override;
    int32_t GetControllerTab() override;

    void SetHardwareScreenButtonLEDState(int32_t led, int32_t state) override;
    void OnPresetBrowserChanged() override;
    void BrowsePresetStep(int32_t delta, bool delayedLoad) override;
    bool LeaveFilterBrowsing() override;
    void SelectControlledSlot(int32_t slot) override;
    void RemoveSlotOnCurrentPreset(int32_t slot) override;
    void SetFilterBrowsing(bool on) override;
    void RedisplayBrowserState() override;
    void OnPartInsertionEnded() override;
    void RefreshPartsInfo() override;
    void ShowPartOctave(int32_t part) override;
    void ShowPartMidiChannelValue(int32_t part) override;
    void ShowRemovePartPrompt() override;
    bool IsPartsEditing() override;
    void SetPartsEditing(bool editing) override;
    int32_t GetPartsEditIndex() override;
    void SetPartsEditIndex(int32_t index) override;

    void StepHighlightedFilter(int32_t delta) override;
    void ClearPartSelection() override;

    void ToggleHighlightedLike() override;
    void ValidateFilterFromMidi(bool pressed) override;
    void BrowseFilterFromMidi(int32_t step, float value) override;
    void StepPartsEditValue(int32_t index, int32_t step) override;
    void SetPartTranspose(int32_t part, int32_t octaveStep) override;
    void StepPartMidiChannel(int32_t part, int32_t step) override;

private:
    /** A relative step of one of the controller's reserved parameters. */
    void StepReserved(uint32_t index, int32_t step);
    OutputHWManager& mManager;
    BaseController* mController;
    MXE3Browser* mBrowser = nullptr;
};

} // namespace Corvell::WrapperLib
