/*
 * Drives the connected hardware controller's screens and LEDs, by writing reserved parameters and
 * by sending events to a screen tree loaded from an XML file named after the device. The device is
 * recognised by the name the output MIDI manager reports, which is empty when there is no such
 * manager. Hardware values go through WriteHardwareParam, which picks the route for the calling
 * thread and notifies even when the value is unchanged. A soft connect sends the values again and
 * forgets the last LED states. Timers fire once per start, and those for screen messages and LEDs
 * restart themselves only while requests keep coming.
 */
#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Midi/Controllers/SysexScreenTree.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/BaseParameter.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
// Pause in milliseconds before the next LED refresh, set each time timerCallback has carried one
// out.
constexpr int kLedRefreshMs = 100;

/** A device name becomes one file name: no separators, no dots at its ends, nothing blank. */
bool IsSafeDeviceFileName(const std::string& name)
{
    // The limit counts bytes, not characters: 128 pass, 129 do not, and an accented letter in
    // UTF-8 uses two.
    if (name.empty() || name.size() > 128 || name == "." || name == "..")
        return false;
    // Relies on the empty test above, because front() and back() are undefined on an empty string.
    if (name.front() == '.' || name.back() == '.' || name.front() == ' ' || name.back() == ' ')
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
        // below 0x20 and get an accented name refused.
        return c == '/' || c == '\\' || c == '\0' || static_cast<unsigned char>(c) < 0x20;
    });
}
} // namespace

OutputHWManager::OutputHWManager(BaseController* controller)
    : mController(controller), mLastParamDisplayTime(std::chrono::steady_clock::now())
{
    if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
        mBrowserState = presets->GetCurrentPresetState();
    // The host gets its machine before it is registered as the essential states, because until
    // then it answers None or false to everything.
    mMXE3Host.SetBrowser(&mMXE3Browser);
    SetEssentialStates(&mMXE3Host);
}

OutputHWManager::~OutputHWManager()
{
    // The message thread may still hold expiries of ours: none may run on a destroyed object.
    for (int id = kTimerDisplayRestore; id <= kTimerTouchLock; ++id)
        stopTimer(id);
    // This is a plain pointer into mScreenTree, so it is cleared before the tree it points to is
    // destroyed.
    mMidiControllerBrowser = nullptr;
    mScreenTree.reset();
}

//==============================================================================
// Device and reserved parameters

std::string OutputHWManager::GetDeviceName() const
{
    const OutputMidiManager* output = mController != nullptr ? mController->GetOutputMidiManager() : nullptr;
    return output != nullptr ? output->GetCurrentControllerName() : std::string();
}

const ControllerDefinition* OutputHWManager::GetDeviceDefinition() const
{
    const OutputMidiManager* output = mController != nullptr ? mController->GetOutputMidiManager() : nullptr;
    if (output == nullptr)
        return nullptr;
    const std::string name = output->GetCurrentControllerName();
    if (name.empty())
        return nullptr;
    // The lookup returns a reference even for a name it does not know, so the name is compared
    // afterwards and a mismatch counts as no definition.
    const ControllerDefinition& definition = output->FindController(name);
    return definition.mName == name ? &definition : nullptr;
}

bool OutputHWManager::IsMXE3Connected() const
{
    return GetDeviceName() == kMXE3Name;
}

bool OutputHWManager::IsQuillo3Connected() const
{
    return GetDeviceName() == kQuillo3Name;
}

bool OutputHWManager::IsMX3Connected() const
{
    return GetDeviceName() == kMX3Name;
}

bool OutputHWManager::CanSelectFilteringMode() const
{
    const ControllerDefinition* definition = GetDeviceDefinition();
    return definition != nullptr && (definition->mFlags & kFlagCanSelectFilteringMode) != 0;
}

bool OutputHWManager::CanShowPlaylistInfo() const
{
    // Bit 1 of the device's flags: the devices that can also choose a filtering mode.
    return CanSelectFilteringMode();
}

JuceCorvellLib::IPresetManager* OutputHWManager::GetPresetManager() const
{
    return mController != nullptr ? mController->GetPresetManager() : nullptr;
}

JuceCorvellLib::PresetBrowserController& OutputHWManager::GetPresetBrowser() const
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // The result is a reference and cannot express absence, so a missing preset manager is raised
    // as an exception. Callers must be ready for it, as timerCallback is through its guard.
    if (presets == nullptr)
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
    return presets->GetPresetBrowserController();
}

std::optional<uint32_t> OutputHWManager::GetHardwareDisplayId() const
{
    return mController != nullptr ? mController->GetReservedInternalParamId(kReservedInternalHardwareDisplay, 0)
                                  : std::nullopt;
}

void OutputHWManager::WriteHardwareParam(uint32_t id, const ParamValue& value)
{
    if (mController == nullptr)
        return;
    // Off the message thread the parameter object is not touched here; the controller takes the
    // value through its any-thread entry instead.
    if (!BaseController::IsMessageThread())
    {
        mController->SetParamValueFromAnyThread(ChangeSource::kShell, id, value);
        return;
    }
    BaseParameter* parameter = mController->FindParamObject(id);
    // An unknown id, or a float meeting a non-float parameter or the reverse, ends the write
    // silently.
    if (parameter == nullptr || parameter->GetValue().IsFloat() != value.IsFloat())
        return;
    // Not an edit: the device is told even when the value did not change (a replugged device
    // asks again), and neither the undo history nor the preset's modified mark hears of it.
    parameter->SetValueAndNotify(value, ChangeSource::kShell, true);
}

float OutputHWManager::ReadReserved(uint32_t index, float absent) const
{
    if (mController == nullptr)
        return absent;
    const auto id = mController->GetReservedParamId(index, 0);
    if (!id)
        return absent;
    const BaseParameter* parameter = mController->FindParamObject(*id);
    // Non-finite values must be caught before the clamp, since std::clamp returns NaN unchanged.
    // They yield the caller's fallback, which is itself returned without clamping.
    if (parameter == nullptr || !parameter->GetValue().IsFloat() || !std::isfinite(parameter->GetValue().GetFloat()))
        return absent;
    // Normalized values: what the screens compute from them stays in range.
    return std::clamp(parameter->GetValue().GetFloat(), 0.0f, 1.0f);
}

//==============================================================================
// Soft connect and undo

void OutputHWManager::OnSoftConnect()
{
    CLog::LogDebug("controllers", "[OutputHWManager::OnSoftConnect] Received soft connect event");
    SendSoftConnect(true);
    // The device starts blank after a replug: everything it shows is sent again.
    if (OutputMidiManager* output = mController != nullptr ? mController->GetOutputMidiManager() : nullptr)
        output->SendCurrentValues();
    if (mMidiControllerBrowser != nullptr)
    {
        HWControllerEvent event;
        event.mKind = HWControllerEvent::kSoftConnect;
        DispatchToSysexBrowser(event);
    }
    // UpdateUndoRedoLEDState only computes 0, 1 or 2, so -1 matches none of them and forces both
    // LEDs to be written again, even if their state is the same as before the replug.
    mUndoLedState = -1;
    mRedoLedState = -1;
    UndoStateChanged();
    RestoreDisplay();
}

void OutputHWManager::SendSoftConnect(bool active)
{
    CLog::LogDebug("controllers", "[OutputHWManager::SendSoftConnect] active=", active ? 1 : 0);
    if (mController == nullptr)
        return;
    if (const auto id = mController->GetReservedInternalParamId(kReservedInternalSendSoftConnect, 0))
        WriteHardwareParam(*id, ParamValue(active ? 1.0f : 0.0f));
}

void OutputHWManager::UndoStateChanged()
{
    UpdateUndoRedoLEDState(0, false);
    UpdateUndoRedoLEDState(1, false);
}

// Here 1 stands for undo and 0 for redo; other values are ignored. The LED state is 0 when the
// action is impossible, 1 when it is possible and 2 when it is possible and the button is held.
// Nothing is written while the state equals the last one sent.
void OutputHWManager::UpdateUndoRedoLEDState(int32_t which, bool pressed)
{
    if (mController == nullptr || (which != 0 && which != 1))
        return;
    const auto id = mController->GetReservedParamId(which == 1 ? kReservedHardwareUndoLed : kReservedHardwareRedoLed, 0);
    if (!id)
        return;
    JuceCorvellLib::IUndoSystem* undo = mController->GetUndoSystem();
    const bool possible = undo != nullptr && (which == 1 ? undo->CanUndo() : undo->CanRedo());
    const int32_t state = !possible ? 0 : (pressed ? 2 : 1);
    int32_t& last = which == 1 ? mUndoLedState : mRedoLedState;
    if (state == last)
        return;
    last = state;
    // The state is an item index turned into a normalized value: with three items, state 1 becomes
    // 0.5 and state 2 becomes 1.0. Fewer than two items would make the divisor zero or negative,
    // so 0.0 is sent.
    const int items = mController->GetParamDescriptor(*id).GetNbItems();
    WriteHardwareParam(*id, ParamValue(items < 2 ? 0.0f : static_cast<float>(state) / static_cast<float>(items - 1)));
}

//==============================================================================
// Screen tree

bool OutputHWManager::BuildSysexBrowser(const std::string& deviceName, bool force)
{
    // A forced rebuild builds the tree there is again.
    const std::string name = force && mScreenTree != nullptr ? mScreenTree->GetName() : deviceName;
    // A tree already built under this name is kept and reported as success; only a forced call
    // goes past this point.
    if (mScreenTree != nullptr && mScreenTree->GetName() == name && !force)
        return true;
    // Cleared before the old tree can go, and set again only on full success, so each early return
    // below leaves it null rather than dangling.
    mMidiControllerBrowser = nullptr;
    std::string folder;
    const std::filesystem::path relative =
        std::filesystem::path("controllers") / "browser" / (name + "-generated.xml");
    // The device name becomes one path component: a name that is no safe file name has no file.
    if (!IsSafeDeviceFileName(name) || !Resources::GetInstance()->FindFile(relative.string(), folder, false))
    {
        // Having no screen file is a normal case for a device, so the old tree is dropped and the
        // result is still true.
        mScreenTree.reset();
        return true;
    }
    // The old tree goes first: the new browser must not find it registered.
    mScreenTree.reset();
    // The new tree stays local until it has been built and has a browser. If either fails, it is
    // destroyed on return and the manager is left with no tree.
    auto tree = std::make_unique<SysexScreenTree>(name, *this, mController);
    if (!tree->Build((std::filesystem::u8path(folder) / relative).string()))
        return false;
    if (!tree->HasBrowser())
    {
        CLog::LogError("controllers", "[OutputHWManager::BuildSysexBrowser] : Midi Controller Browser not created");
        return false;
    }
    mScreenTree = std::move(tree);
    // Taken from the member, because the local pointer is empty after the move.
    mMidiControllerBrowser = mScreenTree.get();
    return true;
}

void OutputHWManager::WriteHardwareDisplay(const ParamValue& value)
{
    if (const auto id = GetHardwareDisplayId())
        WriteHardwareParam(*id, value);
}

//==============================================================================
// Timers

void OutputHWManager::timerCallback(int timerId)
{
    // Stopped before the work, not after it: the restarts in the cases below would otherwise be
    // cancelled, and a timer whose case does not restart it would keep firing.
    stopTimer(timerId);
    // The message loop calls this: what the browser raises (none yet, a failed load) stops here.
    GuardHostCall("OutputHWManager::timerCallback", false, [&] {
        switch (timerId)
        {
            case kTimerDisplayRestore:
                RestoreDisplay();
                break;
            case kTimerParamSend:
            case kTimerTooltip:
                OnParamSendTimer();
                break;
            case kTimerLikedState:
                // The modified mark is read afresh before the browser state is handled again;
                // without a preset manager the previous mark stays.
                if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
                    mPresetModified = presets->IsCurrentPresetModified() ? 1 : 0;
                OnBrowserStateChanged(mBrowserState, true, false);
                break;
            case kTimerScreenMessages:
                // Limits how often messages go out: a tick with nothing pending leaves the timer
                // stopped. The flag is cleared before sending, so a request made during the send
                // survives until the next tick, mSendDelayMs later.
                if (mScreenMessagesPending)
                {
                    mScreenMessagesPending = false;
                    SendScreenMessages();
                    startTimer(kTimerScreenMessages, mSendDelayMs);
                }
                break;
            case kTimerLedRefresh:
                // Same scheme as for the screen messages, with the fixed LED interval: requests
                // that arrive between two ticks are merged into one refresh.
                if (mLedRefreshPending)
                {
                    mLedRefreshPending = false;
                    RefreshScreenLEDs();
                    startTimer(kTimerLedRefresh, kLedRefreshMs);
                }
                break;
            case kTimerDelayedLoad:
                GetPresetBrowser().LoadBrowsedPreset();
                break;
            default:
                break;
        }
        return true;
    });
}

//==============================================================================
// Browser notifications that only keep state here

bool OutputHWManager::GetBrowserHardwareMode()
{
    // Called for its exception alone: the answer is true whenever there is a preset manager, and
    // without one this throws.
    GetPresetBrowser();
    return true;
}

} // namespace Corvell::WrapperLib
