// The browser's relays to the hardware controller manager, which mirrors the browser on the
// maker's keyboard controllers.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Utils/MessageDispatch.h"

#include <exception>

namespace Corvell::JuceCorvellLib
{

// Passes the browser's steps on to the hardware manager, which is fetched from the preset manager
// for each call and may be null. The void notifications that reach the device go through
// RelayToHardware, which drops them without a manager or off the message thread and logs standard
// exceptions instead of letting them escape. The one question asked of the device has the same
// guards but must give an answer, so it falls back to true.
IOutputHWManager* PresetBrowserController::GetHardwareManager() const
{
    return mPresetManager != nullptr ? mPresetManager->GetOutputHWManager() : nullptr;
}

// Answers true without a manager, off the message thread and after a caught exception, so a caller
// cannot tell these cases from a device that really reports the mode.
bool PresetBrowserController::HardwareHandlesFirstBrowseLevel() const
{
    IOutputHWManager* hardware = GetHardwareManager();
    if (hardware == nullptr || !ActsAsMessageThread())
        return true;
    try
    {
        return hardware->GetBrowserHardwareMode();
    }
    catch (const std::exception& error)
    {
        CLog::LogError("controllers", "[PresetBrowserController::HardwareHandlesFirstBrowseLevel] ", error.what());
        return true;
    }
}

// The relay runs before this returns, so callers may capture their parameters by reference. The
// name only labels the log line, and a dropped or failed relay is not reported to the caller.
template <typename Relay>
void PresetBrowserController::RelayToHardware(const char* name, Relay&& relay) const
{
    IOutputHWManager* hardware = GetHardwareManager();
    // The manager lives on the message thread; a host thread holding its lock (device commands
    // run inline there) counts as it. A list refreshed elsewhere reaches the device with the
    // next step made there.
    if (hardware == nullptr || !ActsAsMessageThread())
        return;
    try
    {
        relay(*hardware);
    }
    catch (const std::exception& error)
    {
        CLog::LogError("controllers", "[PresetBrowserController::", name, "] ", error.what());
    }
}

void PresetBrowserController::SendCurrentPresetToHardware(bool reselect)
{
    RelayToHardware("SendCurrentPresetToHardware",
                    [reselect](IOutputHWManager& hardware) { hardware.RefreshPresetDisplay(reselect); });
}

void PresetBrowserController::SetHardwarePartMode(std::int32_t part)
{
    RelayToHardware("SetHardwarePartMode", [part](IOutputHWManager& hardware) { hardware.OnPartInsertion(part); });
}

void PresetBrowserController::ResetHardwareSlotSelection()
{
    RelayToHardware("ResetHardwareSlotSelection", [](IOutputHWManager& hardware) { hardware.OnPartInsertionEnded(); });
}

void PresetBrowserController::SelectFirstPresetFromHardware()
{
    RelayToHardware("SelectFirstPresetFromHardware",
                    [](IOutputHWManager& hardware) { hardware.OnBrowserListChanged(); });
}

void PresetBrowserController::SendPresetToHardware(const PresetDataId& id)
{
    RelayToHardware("SendPresetToHardware", [&id](IOutputHWManager& hardware) {
        // Only the id is filled in; the rest of the state keeps its defaults.
        PresetState state;
        state.mPreset.mId = id;
        hardware.OnBrowserStateChanged(state, false, false);
    });
}

void PresetBrowserController::ShowBrowseDisplay(const BrowseDisplay& display)
{
    RelayToHardware("ShowBrowseDisplay", [&display](IOutputHWManager& hardware) {
        hardware.ShowBrowserEntry({ display.mValue, display.mCategory, display.mDetail, display.mIsCurrent });
    });
}

void PresetBrowserController::RefreshHardwareBrowser()
{
    RelayToHardware("RefreshHardwareBrowser", [](IOutputHWManager& hardware) { hardware.RefreshBrowser(); });
}

void PresetBrowserController::NotifyHardwareLeafEntered()
{
    RelayToHardware("NotifyHardwareLeafEntered", [](IOutputHWManager& hardware) { hardware.SetFilterBrowsing(false); });
}

void PresetBrowserController::RefreshBrowseDisplay()
{
    // The display is read after the step back, so the device shows the level arrived at. This step
    // runs outside the relay's guards: it happens even when no hardware is there.
    BrowseBack(true);
    ShowBrowseDisplay(GetBrowseDisplay());
}

} // namespace Corvell::JuceCorvellLib
