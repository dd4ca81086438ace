// The controller's hooks between the preset browser, the hardware controllers and the
// controlled part. Message thread only.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "wrapperlib/src/Macros/MapControllerTab.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/MidiControllerNames.h"

#include <cmath>

namespace Corvell::WrapperLib
{
namespace
{

/** The preset manager's browser; logs and gives null while none was created. */
JuceCorvellLib::PresetBrowserController* FindBrowser(JuceCorvellLib::IPresetManager& presets)
{
    JuceCorvellLib::PresetBrowserController* browser = presets.FindPresetBrowserController();
    if (browser == nullptr)
        CLog::LogError("controllers", "The preset Browser Controller hasn't been created yet");
    return browser;
}

/** As above; null too while there is no preset manager. */
JuceCorvellLib::PresetBrowserController* FindBrowser(JuceCorvellLib::IPresetManager* presets)
{
    return presets != nullptr ? FindBrowser(*presets) : nullptr;
}
} // namespace

// The mark is toggled before the browse call that supplies the name for the device. Both early
// returns come before the toggle, so they leave the timer running and the long press unconsumed.
void BaseController::ToggleBrowsedPresetFavourite(bool stopTimer)
{
    JuceCorvellLib::PresetBrowserController* browser = FindBrowser(GetPresetManager());
    if (browser == nullptr)
        return;
    // With shift held only a list of presets takes the press; the timer keeps running.
    if (browser->GetHardwareBrowseFlag()
        && (browser->GetCurrentBrowseNode() == nullptr || browser->GetCurrentBrowseNode()->mCategory != 5))
        return;
    const bool liked = browser->ToggleCurrentPresetFavorite();
    const JuceCorvellLib::PresetDataId record = browser->BrowsePresets({ 0, 0.0f });
    // The device shows the new mark; without one that takes it, the browser shows the preset.
    if (mOutputHWManager == nullptr || !mOutputHWManager->ShowLikedState(liked, record.mName))
        if (JuceCorvellLib::IPresetBrowserView* view = browser->GetBrowserView())
            view->ShowCurrentPreset();
    if (stopTimer)
    {
        if (mMessageListener != nullptr)
            mMessageListener->stopTimer(BaseControllerMessageListener::kValidateLongPressTimer);
        mValidateLongPressConsumed = true;
    }
}

// Works out the next slot, moves the device's screens along, then passes the choice on by one of
// two routes: the tab parameter for a two-part preset, the mapping manager otherwise.
void BaseController::CycleControlledPart()
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    const std::optional<uint32_t> id = GetReservedParamId(kReservedMapControllerTab, 0);
    if (presets == nullptr || !id)
        return;
    // The mapping manager's slot wins; the tab parameter is converted back to a slot only when
    // there is no such manager.
    const int32_t current =
        mParamMappingMgr != nullptr ? mParamMappingMgr->GetCurrentSlot() : MapControllerTabSlot(GetParamFloat(*id));
    // Kept by value, so the tests further down see the same preset even after the calls to the
    // device.
    const JuceCorvellLib::PresetData preset = presets->GetCurrentPresetState().mPreset;
    // Stays 1, whatever the current slot, when the first child's mInstrumentKey is 0.
    int32_t next = 1;
    if (preset.mChildren.empty() || preset.mChildren.front().mInstrumentKey != 0)
    {
        // Slots run 0, 1, 2 and back to 0: from 2, (2 + 1) % 3 gives 0, which sends the device to
        // preset browsing, while 1 and 2 lead to its part screen.
        next = (current + 1) % 3;
        // The essential device's screens follow the part, unless it is choosing a part to add.
        if (mOutputHWManager != nullptr && mOutputHWManager->IsMXE3Connected())
        {
            MXE3Browser& device = mOutputHWManager->GetMXE3Browser();
            if (device.GetStateId() != MXE3Browser::kAddingOrReplacingPart && next == 0)
                device.EnterBrowsingPresets();
            else if (device.GetStateId() != MXE3Browser::kAddingOrReplacingPart)
                device.EnterControllingPart();
        }
    }
    if (preset.mId.IsTwoPartPreset())
    {
        if (FindBrowser(*presets) == nullptr)
            return;
        // The slot is turned into the parameter's value, the reverse of the MapControllerTabSlot
        // call above. Returning afterwards keeps this function from also selecting the slot in the
        // mapping manager.
        SetParamValueFromAnyThread(ChangeSource::kShell, *id, ParamValue(MapControllerTabValue(next)));
        return;
    }
    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->SelectSlotFromHardware(current, next);
}

void BaseController::OnMapControllerTabChanged()
{
    if (mOutputHWManager != nullptr)
        mOutputHWManager->OnControlledPartChanged();
}

void BaseController::ShowBrowsingTextOnDevice()
{
    JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    JuceCorvellLib::PresetBrowserController* browser = FindBrowser(presets);
    if (browser == nullptr)
        return;
    const JuceCorvellLib::BrowseDisplay display = browser->GetBrowseDisplay();
    if (display.mCategory.empty())
        return;
    // The announced text is only logged here; the device gets a string built from the same
    // display, so category "Type" and value "Bass" show as "Type Bass".
    const std::string text = browser->AnnounceBrowsing(display);
    CLog::LogDebug("controllers", "Browsing text: ", text);
    // presets needs no null test of its own: FindBrowser gives null for a null manager, and that
    // case has already returned.
    presets->ShowHardwareText(display.mCategory + " " + display.mValue);
}

void BaseController::BringBrowserForward()
{
    JuceCorvellLib::PresetBrowserController* browser = FindBrowser(GetPresetManager());
    if (browser == nullptr)
        return;
    JuceCorvellLib::IPresetBrowserView* view = browser->GetBrowserView();
    // A view already on screen keeps its present page.
    if (view == nullptr || view->IsShowingOnScreen())
        return;
    view->OpenLibraryPage();
}

// Each early return leaves the parameter as it was: no such parameter, no item list, or no entry
// found for the name.
void BaseController::SelectMidiControllerByDeviceName(const std::string& deviceName)
{
    const std::optional<uint32_t> id = GetReservedInternalParamId(kReservedInternalMidiController, 0);
    if (!id)
        return;
    const ItemList* items = GetParamDescriptor(*id).mItemList;
    if (items == nullptr)
        return;
    const std::optional<size_t> index = FindMidiControllerEntry(items->mItems, deviceName);
    if (!index)
        return;
    const size_t count = items->mItems.size();
    // Spreads the list positions evenly over 0 to 1: with 5 entries, index 2 gives 2 / 4 = 0.5 and
    // index 4 gives 1. A single entry gives 0 and avoids dividing by zero; the casts keep the
    // division from being done in integers.
    const float value = count > 1 ? static_cast<float>(*index) / static_cast<float>(count - 1) : 0.0f;
    SetParamValueFromAnyThread(ChangeSource::kShell, *id, ParamValue(value));
}

} // namespace Corvell::WrapperLib
