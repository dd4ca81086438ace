// The MIDI output manager of the controller: made at initialize, fed the controller
// definitions and the parameters their actions follow, released at terminate.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Midi/MidiConfigNames.h"
#include "wrapperlib/src/Midi/JuceMidiOutputDevices.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/ControllerOutputMidiHost.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

std::shared_ptr<IMidiOutputDevices> BaseController::CreateMidiOutputDevices()
{
    return std::make_shared<JuceMidiOutputDevices>();
}

void BaseController::CreateOutputMidiManager()
{
    // A second initialize without terminate: the data bridge of the first still hands the
    // audio thread's output to this manager, which must outlive it.
    if (mOutputMidiManager != nullptr && mProcessDataManager != nullptr)
    {
        CLog::Log("midi", kLogNotice, "The MIDI output manager is kept while the data bridge uses it");
        return;
    }
    // The old manager's sender thread ends before the new one starts.
    ReleaseOutputMidiManager();
    if (mOutputMidiHost == nullptr)
        mOutputMidiHost = std::make_unique<ControllerOutputMidiHost>(*this);
    mOutputMidiManager = std::make_unique<OutputMidiManager>(mOutputMidiHost.get(), CreateMidiOutputDevices());
}

void BaseController::ReleaseOutputMidiManager() noexcept
{
    mOutputMidiManager.reset();
}

std::vector<std::string> BaseController::ReadControllerNames() const
{
    if (mControllerDefinitionsPath.empty())
        return {};
    return OutputMidiManager::ParseControllerNames(mControllerDefinitionsPath);
}

void BaseController::LoadControllerDefinitions(int32_t instrumentKey)
{
    if (mOutputMidiManager == nullptr || mControllerDefinitionsPath.empty())
        return;
    const ParamNameResolver resolver = [instrumentKey](const std::string& name) {
        const auto [id, found] = FindGlobalParamIdByName(instrumentKey, 0, name);
        return found ? id : kNoParamId;
    };
    {
        // Selecting the stored or default controller acts only on the message thread; a
        // headless host initialises on a thread of its own.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        mOutputMidiManager->LoadMIDIControllers(mControllerDefinitionsPath, resolver);
    }

    // The RPN and NRPN numbers the current controller configuration sends by action become
    // actions of its definition.
    if (ControllerDefinition* current = mOutputMidiManager->FindControllerForEdit(GetControllerConfigName()))
        for (const bool nrpn : { false, true })
        {
            std::vector<RpnBinding> table;
            for (const auto& [key, assignment] : nrpn ? GetConfig(true).nrpnTable : GetConfig(true).rpnTable)
                table.push_back({ static_cast<int32_t>(key % JuceCorvellLib::MidiAssignmentConfig::kNbRpnNumbers),
                                  assignment.sendByAction, assignment.paramId });
            mOutputMidiManager->InitControllerActions(*current, table, nrpn ? 1 : 0);
        }

    for (const ControllerDefinition& definition : mOutputMidiManager->GetControllers())
        for (const auto& [id, action] : definition.mParamActions)
            mOutputMidiHost->ListenToParam(static_cast<int32_t>(id), mOutputMidiManager.get());
    // The assignments were loaded before the definitions: the control actions follow them now.
    mOutputMidiManager->BindControllerParams(-1);
}

void BaseController::SelectConnectedMidiController(const std::vector<std::string>& connected)
{
    const std::optional<uint32_t> id = GetReservedInternalParamId(kReservedInternalMidiController, 0);
    const ItemList* items = id ? GetParamDescriptor(*id).mItemList : nullptr;
    if (items == nullptr)
        return;
    std::string stored;
    GetSlotProperty("MidiController", stored, 0);
    // Without a device only a generic layout stays chosen; with several the stored choice holds.
    const auto& generic = JuceCorvellLib::MidiConfigNames::kControllers;
    std::string name;
    if (connected.empty())
        name = std::find(generic.begin(), generic.begin() + 3, stored) != generic.begin() + 3 ? stored
                                                                                               : std::string(generic[0]);
    else if (connected.size() >= 2 && !stored.empty())
        name = mOutputMidiManager->GetCurrentControllerName();
    else
        name = connected.front();
    if (std::find(items->mItems.begin(), items->mItems.end(), name) == items->mItems.end())
        return;
    SelectMidiControllerByDeviceName(name);
    SelectControllerConfig(name);
}

} // namespace Corvell::WrapperLib
