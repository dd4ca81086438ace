#include "wrapperlib/src/VST3/ControllerOutputMidiHost.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/ControllerDefinition.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"

namespace Corvell::WrapperLib
{

namespace
{
/** The slot of an id the manager got from a file or a table; none when it names no slot. */
std::optional<uint32_t> SlotOf(int32_t id)
{
    if (id < 0)
        return std::nullopt;
    const uint32_t slot = GetSlotFromParamId(static_cast<uint32_t>(id));
    return slot < BaseController::kNbSlots ? std::optional<uint32_t>(slot) : std::nullopt;
}
} // namespace

int32_t ControllerOutputMidiHost::GetAutomatedParamId() const
{
    return mController.GetParamIdAutomation();
}

std::optional<ParamValue> ControllerOutputMidiHost::GetParamValue(int32_t id) const
{
    const std::optional<uint32_t> slot = SlotOf(id);
    if (!slot)
        return std::nullopt;
    const BaseParameter* parameter = mController.FindParamInSlot(static_cast<uint32_t>(id), mController.GetSlotLookup(*slot));
    if (parameter == nullptr)
        return std::nullopt;
    return parameter->GetValue();
}

std::optional<ControllerParamInfo> ControllerOutputMidiHost::GetParamInfo(int32_t id) const
{
    const std::optional<uint32_t> slot = SlotOf(id);
    if (!slot)
        return std::nullopt;
    const BaseParameter* parameter = mController.FindParamInSlot(static_cast<uint32_t>(id), mController.GetSlotLookup(*slot));
    if (parameter == nullptr)
        return std::nullopt;
    ControllerParamInfo info;
    info.mDiscrete = parameter->IsDiscrete();
    info.mValueCount = static_cast<int32_t>(parameter->GetNbValues());
    info.mValueNameCount = mController.GetParamDescriptor(static_cast<uint32_t>(id)).GetNbItems();
    return info;
}

std::string ControllerOutputMidiHost::GetStoredControllerName() const
{
    std::string name;
    mController.GetSlotProperty(kControllerNameProperty, name, 0);
    return name;
}

void ControllerOutputMidiHost::StoreControllerName(const std::string& name)
{
    mController.SetSlotProperty(kControllerNameProperty, name, 0);
}

void ControllerOutputMidiHost::ListenToParam(int32_t id, IParamListener* listener)
{
    // Definition files and learnt assignments may name parameters this instrument lacks.
    if (!SlotOf(id) || mController.FindParamInSlot(static_cast<uint32_t>(id), mController.GetSlotLookup(*SlotOf(id))) == nullptr)
    {
        CLog::Log("midi", kLogWarning, "OutputMidiManager: no parameter ", id, " to listen to");
        return;
    }
    mController.AddParamListener(static_cast<uint32_t>(id), listener);
}

int32_t ControllerOutputMidiHost::GetAssignedParam(int32_t controlNumber) const
{
    return mController.GetParamIdForCC(controlNumber, 0, false);
}

void ControllerOutputMidiHost::SetAssignmentState(int32_t, int32_t, int32_t)
{
    // The assignment records keep no taken-by-the-controller state: nothing reads one.
}

void ControllerOutputMidiHost::OnControllerSelected(const ControllerDefinition& definition)
{
    OutputHWManager* hardware = mController.GetOutputHWManager();
    if (hardware == nullptr)
        return;
    // Selection runs inside the host's calls (state restore, initialisation): a failed refresh
    // (no preset browser yet) is logged and stops here.
    GuardHostCallVoid("ControllerOutputMidiHost::OnControllerSelected", [&] {
        if (hardware->BuildSysexBrowser(definition.mName, false))
            hardware->RefreshDisplay();
    });
}

} // namespace Corvell::WrapperLib
