// Controller selection and the output port of OutputMidiManager (message thread).

#include "wrapperlib/src/Midi/OutputMidiManager.h"

#include "basictools/log/CLog.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace
{

// The test runs one way: the device name must contain the listed name, so a listed "Pad" accepts a
// device "Pad MIDI 1", but a listed "Pad MIDI 1" doesn't accept "Pad". With substring set, an
// empty listed name matches every device.
bool Matches(const std::string& device, const std::string& name, bool substring)
{
    return device == name || (substring && device.find(name) != std::string::npos);
}

} // namespace

// The first definition with the name wins. An unknown name gives the default definition, so
// callers that must tell known from unknown use FindControllerForEdit instead. The reference can
// point into mControllers and holds only while that list stays unchanged.
const ControllerDefinition& OutputMidiManager::FindController(const std::string& name) const
{
    for (const ControllerDefinition& definition : mControllers)
        if (definition.mName == name)
            return definition;
    return mDefaultDefinition;
}

// Has no fallback: null means the name isn't in the list, so the shared default definition can't
// be edited by mistake.
ControllerDefinition* OutputMidiManager::FindControllerForEdit(const std::string& name)
{
    for (ControllerDefinition& definition : mControllers)
        if (definition.mName == name)
            return &definition;
    return nullptr;
}

void OutputMidiManager::SetCurrentControllerByName(const std::string& name)
{
    // A host thread that holds the message manager's lock stands for the message thread.
    const juce::MessageManager* messages = juce::MessageManager::getInstanceWithoutCreating();
    // Without a message manager, or on a thread that doesn't hold its lock, the request is dropped
    // without an error or a later retry.
    if (messages == nullptr || !messages->currentThreadHasLockedMessageManager())
        return;
    // Both names stay empty on purpose: that makes SetCurrentController search the devices itself.
    // What it writes back is discarded here.
    std::string input;
    std::string output;
    // A copy: the definition must outlive the list changes that selection can cause.
    const ControllerDefinition definition = FindController(name);
    SetCurrentController(definition, mDevices->GetOutputDeviceNames(), input, output);
}

// Both names are read and written. An empty outputPort asks for a search by the definition's
// names; a filled one must equal a listed device exactly. The result is false when no device was
// chosen, yet the controller still becomes the current one.
bool OutputMidiManager::SetCurrentController(const ControllerDefinition& definition,
                                             const std::vector<std::string>& devices, std::string& inputDevice,
                                             std::string& outputPort)
{
    CLog::Log("midi", kLogNotice, "OutputMidiManager::SetCurrentController ", definition.mName);
    // Reselecting the current controller without naming devices keeps the pair in use, provided
    // its port is alive and its output is still listed. The names must be taken here because the
    // members are cleared below; the filled outputPort then skips the search by name.
    if (LockPort() != nullptr && definition.mName == mCurrentControllerName && inputDevice.empty() && outputPort.empty()
        && std::find(devices.begin(), devices.end(), mOutputPortName) != devices.end())
    {
        inputDevice = mInputDeviceName;
        outputPort = mOutputPortName;
    }

    // The outgoing controller's close actions come first, while its name, its pending values and
    // the port reference are all still in place.
    RunCloseActions(FindController(mCurrentControllerName));
    stopTimer();
    mPendingValues.clear();
    mLastValues.clear();

    mCurrentControllerName = definition.mName;
    mMidiForwardMode.store(definition.mMidiForward, std::memory_order_release);
    mInputDeviceName.clear();
    mOutputPortName.clear();
    // Emptied before the search, so that if no device is found the reference doesn't go on
    // pointing to the previous controller's port.
    SetPortRef(nullptr);
    mCurrentPatchIdGlobal = definition.mPatchIdGlobal;
    mCurrentPatchIdSetValues = definition.mPatchIdSetValues;

    bool result = false;
    if (definition.mOpenOutput && !definition.mOutputNames.empty())
    {
        // An index of -1 stands for no device; SetMidiOutput refuses it.
        int index = -1;
        if (!outputPort.empty())
        {
            const auto found = std::find(devices.begin(), devices.end(), outputPort);
            index = found != devices.end() ? static_cast<int>(found - devices.begin()) : -1;
        }
        else
            for (const std::string& device : devices)
            {
                CLog::Log("midi", kLogNotice, "OutputMidiManager::SetCurrentController Device found: ", device);
                for (size_t k = 0; k < definition.mOutputNames.size(); ++k)
                {
                    // The loops don't stop at a match, so the last matching device wins: with the
                    // name "Pad", substring matching and the devices "Pad 1" and "Pad 2", the
                    // output is "Pad 2". The index is that of the first device with the chosen
                    // name, so of two devices with equal names the first is opened.
                    if (Matches(device, definition.mOutputNames[k], definition.mMatchSubstring))
                    {
                        outputPort = device;
                        index = static_cast<int>(std::find(devices.begin(), devices.end(), device) - devices.begin());
                    }
                    if (definition.mInputNames.size() < k + 1
                        || Matches(device, definition.mInputNames[k], definition.mMatchSubstring))
                        inputDevice = device;
                }
            }
        result = SetMidiOutput(definition, inputDevice, outputPort, index);
    }

    // The host is told of every selection, including one that opened no output.
    if (mHost != nullptr)
    {
        mHost->StoreControllerName(definition.mName);
        mHost->OnControllerSelected(definition);
    }
    return result;
}

bool OutputMidiManager::SetMidiOutput(const ControllerDefinition& definition, const std::string& inputDevice,
                                      const std::string& outputPort, int deviceIndex)
{
    // Returns before any member changes, so the names cleared by SetCurrentController stay empty.
    if (deviceIndex < 0)
        return false;
    mInputDeviceName = inputDevice;
    mOutputPortName = outputPort;
    // The old port goes only after the weak reference points elsewhere.
    std::shared_ptr<IMidiOutputPort> port = mDevices->Open(deviceIndex);
    SetPortRef(port);
    mOutputPort = std::move(port);
    if (mOutputPort != nullptr)
        CLog::Log("midi", kLogNotice, "OutputMidiManager::SetMidiOutput ", mOutputPortName, " open device");
    else
        CLog::Log("midi", kLogError, "OutputMidiManager::SetMidiOutput ", mOutputPortName, " Failed to open device");
    // The init actions come after SetPortRef, so the new port is already in place when they start.
    RunInitActions(definition);
    return true;
}

// Definitions are tried in list order and the first one that lists the input device is selected.
// Input and output names are paired by position: input name k goes with output name k.
bool OutputMidiManager::SelectControllerForInputDevice(const std::string& inputDevice)
{
    const std::vector<std::string> devices = mDevices->GetOutputDeviceNames();
    for (const ControllerDefinition& definition : mControllers)
        for (size_t k = 0; k < definition.mInputNames.size(); ++k)
        {
            if (!Matches(inputDevice, definition.mInputNames[k], definition.mMatchSubstring))
                continue;
            std::string output = k < definition.mOutputNames.size() ? definition.mOutputNames[k] : std::string();
            if (definition.mMatchSubstring)
            {
                const auto found = std::find_if(devices.begin(), devices.end(), [&](const std::string& device) {
                    return device.find(output) != std::string::npos;
                });
                // When no listed output contains the paired name, the input device's own name is
                // tried, which succeeds if the device uses one name for both directions.
                output = found != devices.end() ? *found : inputDevice;
            }
            // SetCurrentController writes to its name arguments, so it gets a local string instead
            // of the constant parameter.
            std::string input = inputDevice;
            const ControllerDefinition selected = definition;
            SetCurrentController(selected, devices, input, output);
            // Must leave the loops at once: the selection can change mControllers, which both
            // loops are still walking.
            return true;
        }
    return false;
}

// Only the current controller can be returned. A device that belongs solely to other definitions
// gives null, the same as an unknown device.
const ControllerDefinition* OutputMidiManager::FindControllerByDeviceName(const std::string& inputDevice) const
{
    for (const ControllerDefinition& definition : mControllers)
    {
        const bool lists = std::any_of(definition.mInputNames.begin(), definition.mInputNames.end(),
                                       [&](const std::string& name) {
                                           return Matches(inputDevice, name, definition.mMatchSubstring);
                                       });
        if (lists && definition.mName == mCurrentControllerName)
            return &definition;
    }
    return nullptr;
}

// Appends without clearing, once for each matching pair of output name and device. A definition
// whose two output names are both connected is therefore added twice.
void OutputMidiManager::ListConnectedControllers(std::vector<std::string>& names)
{
    const std::vector<std::string> devices = mDevices->GetOutputDeviceNames();
    for (const std::string& device : devices)
        CLog::Log("midi", kLogNotice, "Device found : ", device);
    for (const ControllerDefinition& definition : mControllers)
        for (const std::string& output : definition.mOutputNames)
            for (const std::string& device : devices)
                if (Matches(device, output, definition.mMatchSubstring))
                    names.push_back(definition.mName);
}

// A controlNumber of -1 refreshes all controls of the current controller; another value refreshes
// just that one. A control with no assigned parameter gets -1 as its parameter id and state 0 on
// all 16 channels.
void OutputMidiManager::BindControllerParams(int32_t controlNumber)
{
    ControllerDefinition* current = FindControllerForEdit(mCurrentControllerName);
    if (current == nullptr || mHost == nullptr)
        return;
    for (auto& [control, action] : current->mCcActions)
    {
        if (controlNumber != -1 && static_cast<int32_t>(control) != controlNumber)
            continue;
        const int32_t param = mHost->GetAssignedParam(static_cast<int32_t>(control));
        action.mParamId = param;
        for (int32_t channel = 0; channel < 16; ++channel)
            mHost->SetAssignmentState(static_cast<int32_t>(control), channel, param == -1 ? 0 : 4);
        // The insertion succeeds only the first time an id is seen, so a repeated refresh, or two
        // controls on one parameter, doesn't register this listener twice.
        if (param != -1 && mBoundParamIds.insert(param).second)
            mHost->ListenToParam(param, this);
    }
}

// Existing actions are kept, so the first enabled entry for a parameter wins, both within a table
// and between successive calls. A kind of 0 makes RPN actions, any other value NRPN.
void OutputMidiManager::InitControllerActions(ControllerDefinition& definition, const std::vector<RpnBinding>& table,
                                              int kind)
{
    for (const RpnBinding& entry : table)
    {
        if (!entry.mEnabled || definition.mParamActions.count(static_cast<uint32_t>(entry.mParamId)) != 0)
            continue;
        ControllerAction action;
        action.mType = kind == 0 ? kActionRpn : kActionNrpn;
        action.mVersion = 1;
        action.mParamId = entry.mParamId;
        action.mItemId = entry.mNumber;
        definition.mParamActions.emplace(static_cast<uint32_t>(entry.mParamId), action);
    }
}

// With no device chosen, this falls back to the first name the definition lists, which needn't be
// a connected device. It is empty if the definition lists none.
std::string OutputMidiManager::GetCurrentInputPortName() const
{
    if (!mInputDeviceName.empty())
        return mInputDeviceName;
    const ControllerDefinition& current = FindController(mCurrentControllerName);
    return current.mInputNames.empty() ? std::string() : current.mInputNames.front();
}

std::string OutputMidiManager::GetCurrentOutputPortName() const
{
    if (!mOutputPortName.empty())
        return mOutputPortName;
    const ControllerDefinition& current = FindController(mCurrentControllerName);
    return current.mOutputNames.empty() ? std::string() : current.mOutputNames.front();
}

// False means the device isn't an input of the current controller, and no actions were run.
bool OutputMidiManager::RunOnCloseActions(const std::string& deviceName)
{
    const ControllerDefinition* definition = FindControllerByDeviceName(deviceName);
    if (definition == nullptr)
        return false;
    RunCloseActions(*definition);
    return true;
}

// Selects the controller; the storing is left to the host, through StoreControllerName. The lookup
// comes first because SetCurrentControllerByName would otherwise turn an unknown name into the
// default definition.
bool OutputMidiManager::SaveControllerState(const std::string& controllerName)
{
    if (FindControllerForEdit(controllerName) == nullptr)
        return false;
    SetCurrentControllerByName(controllerName);
    return true;
}

} // namespace Corvell::WrapperLib
