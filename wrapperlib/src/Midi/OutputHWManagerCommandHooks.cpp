// The manager's side of the controller's command dispatch: the events the device's buttons and
// encoders raise go to the screen tree, else to the essential device's state machine.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/VST3/BaseController.h"

namespace Corvell::WrapperLib
{

bool OutputHWManager::DispatchToSysexBrowser(const HWControllerEvent& event)
{
    return mMidiControllerBrowser != nullptr && mMidiControllerBrowser->HandleControllerEvent(event);
}

bool OutputHWManager::OfferBrowseToStateMachine(int32_t steps, float fraction)
{
    return mEssentialStates != nullptr && IsMXE3Connected() && mEssentialStates->OnBrowse(steps, fraction);
}

bool OutputHWManager::OfferValidateToStateMachine(bool pressed)
{
    return mEssentialStates != nullptr && IsMXE3Connected() && mEssentialStates->OnValidate(pressed);
}

void OutputHWManager::RefreshBrowser()
{
    if (mEssentialStates != nullptr && IsMXE3Connected())
        mEssentialStates->RefreshButtons();
}

void OutputHWManager::OnPresetAlreadyInPart()
{
    if (mController == nullptr)
        return;
    if (ParamMappingMgr* mappings = mController->GetParamMappingMgr())
        mappings->SelectSlotFromHardware(0, 0);
    UpdatePartLEDState();
}

} // namespace Corvell::WrapperLib
