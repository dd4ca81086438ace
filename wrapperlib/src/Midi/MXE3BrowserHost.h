#pragma once

/** The essential generation-3 browser's host inside the plug-in: the hardware controller
    manager's screens and LEDs, the preset browser reached through the preset manager, and the
    controller's edits of the part parameters. Owned by the manager, next to its MXE3Browser. */

#include "wrapperlib/src/Midi/IMXE3BrowserHost.h"

namespace Corvell::WrapperLib
{

class BaseController;
class OutputHWManager;

class MXE3BrowserHost : public IMXE3BrowserHost
{
public:
    /** Neither is owned; the controller may be null (nothing is then edited or shown). */
    MXE3BrowserHost(OutputHWManager& manager, BaseController* controller) noexcept
        : mManager(manager), mController(controller)
    {
    }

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
    /** Logs once that an operation the manager does not offer yet was asked for. */
    void NotAvailable(const char* operation);

    OutputHWManager& mManager;
    BaseController* mController;
    bool mNotAvailableLogged = false;
};

} // namespace Corvell::WrapperLib
