// The controller's side of the hardware controller manager: its life from initialize to
// terminate, the device controls routed to it and the texts other modules show through it.

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/widgets/text/MessageManager.h"
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"
#include "wrapperlib/src/Midi/HWDisplayText.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

namespace Corvell::WrapperLib
{

void BaseController::CreateOutputHWManager()
{
    if (mOutputHWManager != nullptr)
        mUndoSystem.RemoveListener(mOutputHWManager.get());
    // The old manager goes only once the new one is stored.
    std::unique_ptr<OutputHWManager> old = std::exchange(mOutputHWManager, std::make_unique<OutputHWManager>(this));
    old.reset();
    mOutputHWManager->UndoStateChanged();
    mUndoSystem.AddListener(mOutputHWManager.get());
}

void BaseController::ReleaseOutputHWManager() noexcept
{
    if (mOutputHWManager == nullptr)
        return;
    mUndoSystem.RemoveListener(mOutputHWManager.get());
    mOutputHWManager.reset();
}

void BaseController::ShowHardwareText(const std::string& text)
{
    if (mOutputHWManager != nullptr)
        mOutputHWManager->SendDisplayText(ToDeviceText(text), true);
}

void BaseController::ShowTouchedParameter(uint32_t paramId, float value, uint8_t controllerNumber, bool mode4,
                                          bool pickedUp)
{
    if (!IsMessageThread())
    {
        // Hosts deliver MIDI on threads of their own: the manager lives on the message thread.
        if (mMessageListener != nullptr)
            mMessageListener->Post(BaseControllerMessageListener::kTouchedParameter, static_cast<int32_t>(paramId),
                                   controllerNumber | (mode4 ? 0x100 : 0) | (pickedUp ? 0x200 : 0), ParamValue(value));
        return;
    }
    GuardHostCallVoid("UpdateParamDisplay", [&] {
        // Only a device whose definition shows values gets the touched parameter.
        const OutputMidiManager* output = GetOutputMidiManager();
        if (output == nullptr
            || (output->FindController(output->GetCurrentControllerName()).mFlags & kFlagDisplayValues) == 0)
            return;
        // The device shows the value: the editors' own messages would only repeat it late.
        for (const SlotRecord& slot : mSlots)
            if (slot.mUIBuilder != nullptr)
                if (JuceCorvellLib::MessageManager* messages = slot.mUIBuilder->GetSlotMessageManager())
                {
                    messages->HideMessages();
                    messages->ShowParamMessage(nullptr);
                }
        if (mOutputHWManager != nullptr)
            mOutputHWManager->UpdateParamDisplay(paramId, value, controllerNumber, mode4, pickedUp);
    });
}

void BaseController::SyncHardwarePresetModified()
{
    if (mOutputHWManager == nullptr)
        return;
    mOutputHWManager->SyncPresetModified();
    mOutputHWManager->UpdateSaveLEDState(false);
}

void BaseController::MarkHardwarePresetModified()
{
    // Every edit comes here: only the first one after a load or save tells the device.
    if (mOutputHWManager == nullptr || mOutputHWManager->IsPresetModified())
        return;
    mOutputHWManager->SetPresetModifiedFlag(1);
    if (MidiControllerBrowser* browser = mOutputHWManager->GetMidiControllerBrowser())
        browser->PresetModifiedChanged()();
    mOutputHWManager->UpdateSaveLEDState(false);
}

bool BaseController::RouteHardwareControl(uint32_t id, float value)
{
    auto is = [id](std::optional<uint32_t> reserved) { return reserved && *reserved == id; };
    const bool softConnect = is(GetReservedInternalParamId(kReservedInternalReceiveSoftConnect, 0));
    const bool undo = is(GetReservedVstParamId(kReservedVstHardwareUndoControl, 0));
    const bool redo = is(GetReservedVstParamId(kReservedVstHardwareRedoControl, 0));
    if (!softConnect && !undo && !redo)
        return false;
    if (!IsMessageThread())
    {
        if (mMessageListener != nullptr)
            mMessageListener->Post(BaseControllerMessageListener::kHardwareControl, static_cast<int32_t>(id), 0,
                                   ParamValue(value));
        return true;
    }
    if (mOutputHWManager == nullptr)
        return true;
    if (softConnect)
    {
        // The device sets it low to announce itself; our answer goes out on its own parameter.
        if (value >= 0.5f)
            return true;
        // Set high again unheard, so that the device's next announcement is a change.
        if (BaseParameter* input = FindParamObject(id); input != nullptr && input->GetValue().IsFloat())
            input->SetValueAndNotify(ParamValue(1.0f), ChangeSource::kShell, false);
        mOutputHWManager->OnSoftConnect();
    }
    else
    {
        mOutputHWManager->UpdateUndoRedoLEDState(undo ? 1 : 0, value > 0.5f);
    }
    return true;
}

} // namespace Corvell::WrapperLib
