// The MIDI output manager of the controller: made at initialize, fed the controller
// definitions and the parameters their actions follow, released at terminate.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/JuceMidiOutputDevices.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/ControllerOutputMidiHost.h"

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

    for (const ControllerDefinition& definition : mOutputMidiManager->GetControllers())
        for (const auto& [id, action] : definition.mParamActions)
            mOutputMidiHost->ListenToParam(static_cast<int32_t>(id), mOutputMidiManager.get());
    // The assignments were loaded before the definitions: the control actions follow them now.
    mOutputMidiManager->BindControllerParams(-1);

    std::vector<std::string> connected;
    mOutputMidiManager->ListConnectedControllers(connected);
}

} // namespace Corvell::WrapperLib
