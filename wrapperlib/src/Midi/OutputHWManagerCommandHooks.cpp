// The manager's side of the controller's command dispatch: the events the device's buttons and
// encoders raise, offered to the screen tree first. The essential device's state machine and
// its screen-button LEDs are not part of this build: nothing is taken by them.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/BrowseTree.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

namespace Corvell::WrapperLib
{
namespace
{
constexpr uint32_t kReservedHardwareSaveLed = 57;
static_assert(kReservedParamNames[kReservedHardwareSaveLed] == "HardwareSaveLEDControl");
} // namespace

bool OutputHWManager::DispatchToSysexBrowser(const HWControllerEvent& event)
{
    return mMidiControllerBrowser != nullptr && mMidiControllerBrowser->HandleControllerEvent(event);
}

bool OutputHWManager::OfferBrowseToStateMachine(int32_t, float)
{
    return false;
}

bool OutputHWManager::OfferValidateToStateMachine(bool)
{
    return false;
}

void OutputHWManager::SetLedStateEvent(int32_t led, bool pressed)
{
    // The device numbers its screen buttons 0..7; anything else is no button of ours.
    if (led < 0 || led > 7)
        return;
    HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kButtonLed);
    event.mIndex = led;
    event.mFlag = pressed ? 1 : 0;
    DispatchToSysexBrowser(event);
}

void OutputHWManager::SendBrowserEvent(int32_t state)
{
    HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    event.mIndex = state != 0 ? 1 : 0;
    DispatchToSysexBrowser(event);
}

void OutputHWManager::UpdateSaveLEDState(bool pressed)
{
    if (mController == nullptr || !IsMX3Connected())
        return;
    const auto id = mController->GetReservedParamId(kReservedHardwareSaveLed, 0);
    if (!id)
        return;
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    const bool lit = presets != nullptr && mPresetModified != 0 && presets->IsCurrentPresetModified();
    const int32_t state = lit ? (pressed ? 2 : 1) : 0;
    WriteHardwareParam(*id, ParamValue(static_cast<float>(state) * 0.5f));
}

void OutputHWManager::UpdatePartLEDState() {}

void OutputHWManager::OnPresetBrowserChanged()
{
    RefreshPresetDisplay(false);
}

void OutputHWManager::RefreshBrowser()
{
    RefreshDisplay();
}

void OutputHWManager::OnPresetAlreadyInPart()
{
    if (mController == nullptr)
        return;
    if (ParamMappingMgr* mappings = mController->GetParamMappingMgr())
        mappings->SelectSlotFromHardware(0, 0);
    UpdatePartLEDState();
}

void OutputHWManager::ShowBrowseResult(const JuceCorvellLib::BrowseDisplay& result)
{
    JuceCorvellLib::HWBrowserEntry entry;
    entry.mName = result.mValue;
    entry.mListTitle = result.mCategory;
    entry.mIsCurrent = result.mIsCurrent;
    ShowBrowserEntry(entry);
}

} // namespace Corvell::WrapperLib
