// The link with the maker's standalone application: the MIDI port set-up sent when the
// application attaches, and what the controller does with the application's notifications.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "wrapperlib/src/Params/ChangeSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <string>

namespace Corvell::WrapperLib
{

namespace
{

// Handles both directions of the link with the standalone application. When a listener attaches,
// the MIDI options become a series of messages told apart by a kind number, some queued and some
// sent directly. In the other direction the kind of a notification picks one branch, which turns
// the payload into parameter writes, close actions, a new remote controller or keyboard focus.
// Parameters are reached through reserved ids that may not exist, in which case the write is
// skipped.
constexpr uint32_t kReservedStandaloneTempo = 19;
constexpr uint32_t kReservedStandaloneTempoSync = 20;
constexpr const char* kRemoteServiceName = "Keystrand.control";
constexpr const char* kFirstStartPopupName = "First Start MessagePopup";

/** A device name from the application: null, empty or unterminated within a sane length
    gives the empty name. */
std::string DeviceName(const void* data)
{
    if (data == nullptr)
        return {};
    constexpr size_t kMaxNameLength = 4096;
    const auto* text = static_cast<const char*>(data);
    // The search stops at the first zero, so a short name is not read past its end. The longest
    // name accepted is 4095 characters plus the zero.
    const void* end = std::memchr(text, 0, kMaxNameLength);
    return end != nullptr ? std::string(text, static_cast<const char*>(end)) : std::string();
}

} // namespace

//==============================================================================
// Towards the application

void BaseController::NotifyListeners(Listener* listener)
{
    // The base class does its part first, so it happens even when there is no MIDI manager and the
    // method returns early.
    StandaloneHostNotifier::NotifyListeners(listener);
    const OutputMidiManager* midi = GetOutputMidiManager();
    if (midi == nullptr)
        return;
    const StandaloneMidiOptions& options = midi->GetStandaloneOptions();

    // Texts travel with their terminating zero; an empty name goes out without payload.
    auto sendName = [this](int32_t kind, const std::string& name, bool queued) {
        // An empty name goes through the queue whatever `queued` says. A name such as "Pad"
        // travels as 4 bytes.
        if (name.empty())
        {
            SendQueued(kind, nullptr, 0);
            return;
        }
        if (queued)
            SendQueued(kind, name.c_str(), name.size() + 1);
        else
            SendDirect(kind, name.c_str(), name.size() + 1);
    };

    for (const std::string& name : options.mExcludedMidiInputs)
        sendName(5, name, true);
    for (const std::string& name : options.mExcludedMidiOutputs)
        sendName(6, name, true);
    if (options.mEnableMidiOutput)
    {
        const uint8_t enabled = 1;
        SendQueued(4, &enabled, 1);
    }
    // Both flags share one message, so a flag that is off travels as 0 beside the one that is on:
    // inputs alone give {1, 0}. With both off nothing is sent.
    if (options.mOpenAllInputs || options.mOpenAllOutputs)
    {
        const uint8_t openAll[2] = { static_cast<uint8_t>(options.mOpenAllInputs ? 1 : 0),
                                     static_cast<uint8_t>(options.mOpenAllOutputs ? 1 : 0) };
        SendQueued(8, openAll, sizeof(openAll));
    }
    // Single names go out only for a direction that is not opened as a whole.
    if (!options.mOpenAllInputs)
    {
        if (!options.mMidiInputs.empty())
        {
            for (const std::string& name : options.mMidiInputs)
                sendName(1, name, false);
        }
        else
        {
            // With no inputs configured, the ports of the current device stand in. Outputs have no
            // such fallback: an empty list sends nothing.
            SendControllerPortNames(*midi);
        }
    }
    if (!options.mOpenAllOutputs)
        for (const std::string& name : options.mMidiOutputs)
            sendName(2, name, false);
}

void BaseController::SendControllerPortNames(const OutputMidiManager& midi)
{
    // The device's input port, then its output port when it has another name; the texts
    // travel with their terminating zero.
    const std::string input = midi.GetCurrentInputPortName();
    const std::string output = midi.GetCurrentOutputPortName();
    if (!input.empty())
        SendDirect(1, input.c_str(), input.size() + 1);
    if (!output.empty() && output != input)
        SendDirect(1, output.c_str(), output.size() + 1);
}

//==============================================================================
// From the application

void BaseController::OnStandaloneHostNotification(int32_t kind, const void* data)
{
    try
    {
        switch (kind)
        {
        case 0:
        {
            const std::string device = DeviceName(data);
            OutputMidiManager* midi = GetOutputMidiManager();
            // A device the manager does not know as a controller changes nothing.
            if (device.empty() || midi == nullptr || !midi->IsKnownController(device))
                return;
            const auto id = GetReservedInternalParamId(kReservedInternalMidiController, 0);
            if (!id)
                return;
            // The value comes from the manager's current controller, not from the announced
            // device. Without a current name it stays 0, the first position of the parameter.
            const std::string current = midi->GetCurrentControllerName();
            float value = 0.0f;
            if (!current.empty())
            {
                const std::vector<std::string>& names = GetParamDescriptor(*id).GetItemList().mItems;
                size_t index = 0;
                while (index < names.size() && names[index] != current)
                    ++index;
                // A current name missing from the item list leaves the parameter as it is.
                if (index == names.size())
                    return;
                // The index is spread evenly over 0 to 1: index 2 of 5 items gives 2 / 4 = 0.5. A
                // single item would divide by zero, so it gets 0.
                value = names.size() > 1 ? static_cast<float>(index) / static_cast<float>(names.size() - 1) : 0.0f;
            }
            SetParamValueFromAnyThread(ChangeSource::kHost, *id, ParamValue(value));
            return;
        }
        case 1:
        {
            const std::string device = DeviceName(data);
            if (OutputMidiManager* midi = GetOutputMidiManager(); midi != nullptr && !device.empty())
                midi->RunOnCloseActions(device);
            return;
        }
        case 2:
        {
            // The new console takes over before the old one goes.
            std::unique_ptr<RemoteController> console = CreateRemoteController();
            // After the swap the local holds the old console, which is destroyed at the end of
            // this scope. If creating the new one throws, the old one stays in place.
            std::swap(mRemoteController, console);
            return;
        }
        case 3:
        {
            if (data == nullptr)
                return;
            float tempo = 0.0f;
            uint8_t sync = 0;
            // The payload is packed: a four-byte float, then one byte. It is copied out because
            // the pointer need not be aligned. No length arrives with it, so the sender must
            // supply at least five bytes.
            std::memcpy(&tempo, data, sizeof(tempo));
            std::memcpy(&sync, static_cast<const uint8_t*>(data) + 4, sizeof(sync));
            if (const auto id = GetReservedParamId(kReservedStandaloneTempo, 0))
            {
                const float normalized = GetParamDescriptor(*id).MappedToNormalized(tempo);
                // An unchanged tempo is not written again, which spares the parameter needless
                // change notifications.
                if (normalized != GetParamNormalizedValue(*id))
                    SetParamValueFromAnyThread(ChangeSource::kHost, *id, ParamValue(normalized));
            }
            if (const auto id = GetReservedParamId(kReservedStandaloneTempoSync, 0))
            {
                const float value = sync != 0 ? 1.0f : 0.0f;
                if (value != GetParamNormalizedValue(*id))
                    SetParamValueFromAnyThread(ChangeSource::kHost, *id, ParamValue(value));
            }
            return;
        }
        case 4:
        {
            // This only moves the focus to a popup that is already showing; it does not open one.
            juce::Component* popup = GetOpenEditorComponent(kFirstStartPopupName);
            if (popup != nullptr && popup->isShowing())
                popup->grabKeyboardFocus();
            return;
        }
        default:
            return;
        }
    }
    catch (const std::exception& error)
    {
        CLog::LogError("standalone", "Standalone notification ", kind, " failed: ", error.what());
    }
    catch (...)
    {
        // The application is outside the module: nothing thrown here may reach it.
        CLog::LogError("standalone", "Standalone notification ", kind, " failed");
    }
}

std::unique_ptr<RemoteController> BaseController::CreateRemoteController()
{
    // The new object is given this controller as a raw pointer, while the caller owns the object
    // itself.
    return std::make_unique<RemoteController>(this, kRemoteServiceName);
}

bool BaseController::IsConsoleRequestedByEnvironment()
{
    // Only the exact text "1" counts: an unset variable, "true" or "01" all give false.
    const char* value = std::getenv("KEYSTRAND_CONSOLE");
    return value != nullptr && std::string_view(value) == "1";
}

JuceCorvellLib::Performance::IPerformanceManager* BaseController::GetPerformanceManager() const noexcept
{
    // The controller keeps ownership; the result is null while no manager is held.
    return mPerformanceManager.get();
}

} // namespace Corvell::WrapperLib
