// Browsing from the device: filter categories and lists, stepping through presets, the
// delayed load, the controlled part and the parts added, replaced and removed.

#include "wrapperlib/src/Midi/OutputHWManager.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/UserPresets/IPlaylistController.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Midi/IHWBrowserRoot.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

namespace
{
constexpr int kDelayedLoadMs = 300;
constexpr int32_t kReadOptionPart = 3;
// LeaveFilterBrowsing compares the open node's name with this one: at the root list there is no
// parent list left to step back to.
constexpr const char* kRootListName = "Root";

// The braces fill the entry by position: value, category, detail, current flag. Reordering the
// fields of HWBrowserEntry would put the texts on the wrong lines without a compile error.
JuceCorvellLib::HWBrowserEntry ToEntry(const JuceCorvellLib::BrowseDisplay& display)
{
    return { display.mValue, display.mCategory, display.mDetail, display.mIsCurrent };
}

// A key of 0 means the part is empty. Any part other than 1 reads the key of part 2, so the caller
// has to rule out 0 first, as OnPartInsertion does.
bool HoldsPart(const JuceCorvellLib::PresetDataId& id, int32_t part)
{
    return (part == 1 ? id.mInstrumentKeyPart1 : id.mInstrumentKeyPart2) != 0;
}

/** The editor's library page brought forward when the browser's view is not showing. */
void ShowBrowserView(BaseController* controller, JuceCorvellLib::PresetBrowserController& browser)
{
    const JuceCorvellLib::IPresetBrowserView* view = browser.GetBrowserView();
    if (view == nullptr || view->IsShowingOnScreen() || controller == nullptr)
        return;
    // The view is fetched again after this call and compared before it is dereferenced: if the
    // call replaced the view, the old pointer is not touched and nothing is marked as shown.
    controller->BringBrowserForward();
    // Only a view that now shows is marked shown: marking it hidden makes the browser forget it.
    if (view == browser.GetBrowserView() && view->IsShowingOnScreen())
        browser.SetBrowserShown(true);
}
} // namespace

//==============================================================================
// The essential device's states

bool OutputHWManager::IsEssentialBrowsingFilters() const
{
    // Without its state machine the manager's own flag tells the filter lists apart.
    return mEssentialStates != nullptr ? mEssentialStates->GetStateId() == IMXE3BrowserStates::State::BrowsingFilters
                                       : mFilterBrowsing;
}

// Does nothing without a state machine or with another device connected, so the callers below can
// request a state without testing the device themselves.
void OutputHWManager::EnterEssentialState(IMXE3BrowserStates::State state)
{
    if (mEssentialStates != nullptr && IsMXE3Connected())
        mEssentialStates->Enter(state);
}

void OutputHWManager::LeaveEssentialFilterState()
{
    // mPartInsertion still holds 1 or 2 while a part is being added or replaced, so leaving the
    // lists goes back to the insertion instead of dropping it.
    EnterEssentialState(mPartInsertion != 0 ? IMXE3BrowserStates::State::AddingOrReplacingPart
                                            : IMXE3BrowserStates::State::BrowsingPresets);
}

//==============================================================================
// Filter categories and lists

void OutputHWManager::SetFilterCategory(int32_t category)
{
    using namespace JuceCorvellLib::SearchFilters;
    // Raises when there is no preset browser, before any filter has been touched.
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    // Every list but the sound banks; the genres are characteristics and go with them.
    browser.ClearAllFilters(false);
    switch (category)
    {
        case 0:
            browser.SetCurrentFilterCategory(kTypes);
            break;
        case 1:
            // Genres have no category of their own: they are one type inside the characteristics,
            // so the type is focused first and the shared category is entered after it.
            browser.GetFilterLists().characteristics.focusedType = "Genres";
            browser.SetCurrentFilterCategory(kCharacteristics);
            break;
        case 2:
            browser.BrowseSoundBanks();
            break;
        case 3:
            browser.SetCurrentFilterCategory(kInstruments);
            break;
        default:
            CORVELL_LOG_WARNING("controllers", "OutputHWManager - Filter category not implemented : ", category);
            break;
    }
}

// Switching on opens the filter state on the essential device, leaves the generation-3 device to
// its own screens, and on the others only shows the browser's current entry. Switching off undoes
// this for the first two.
void OutputHWManager::SetFilterBrowsing(bool on)
{
    if (on == mFilterBrowsing)
        return;
    // Stored before anything is called, so a nested call with the same value returns at the test
    // above instead of running the switch twice.
    mFilterBrowsing = on;
    const bool essential = IsMXE3Connected();
    const bool mx3 = IsMX3Connected();
    if (on)
    {
        JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
        if (essential || mx3)
        {
            if (browser.IsPlaylistActive())
                return;
            ShowBrowserView(mController, browser);
            EnterEssentialState(IMXE3BrowserStates::State::BrowsingFilters);
            // Its own filter screens take it from here.
            if (mx3)
                return;
        }
        // Where the browser is, as the editor left it: a restart from the top would clear the
        // editor's filters, its sound banks included.
        ShowBrowserEntry(ToEntry(browser.GetBrowseDisplay()));
        return;
    }
    // For the other devices the cleared flag is the whole change: they have no filter state or
    // screen to leave.
    if (!essential && !mx3)
        return;
    // The browser may be inside its own browse step here (a leaf was entered): leaving the
    // filters only forgets its current node, which every step after this one checks.
    GetPresetBrowser().StopBrowsing(false);
    // This has no effect on the generation-3 device, because EnterEssentialState tests for the
    // essential one. That device is brought back through its screen tree below.
    LeaveEssentialFilterState();
    if (mMidiControllerBrowser == nullptr)
        return;
    // The same choice as in LeaveEssentialFilterState, made for the screen tree: back to the
    // running insertion with its text, otherwise to preset browsing.
    if (mPartInsertion != 0)
        mMidiControllerBrowser->ShowPartInsertion(mPartInsertionText);
    else
        mMidiControllerBrowser->ShowPresetBrowsing();
}

// True means one level was stepped back and the new entry shown, for example from a list opened
// under the root. False means there was nothing to step back from, and the caller goes on with the
// back press.
bool OutputHWManager::LeaveFilterBrowsing()
{
    if (!(IsMXE3Connected() && IsEssentialBrowsingFilters()) && !IsMX3Connected())
        return false;
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    const JuceCorvellLib::BrowseNode* open = browser.GetCurrentBrowseNode();
    // A missing node counts as not being at the root, so it still goes through BrowseBack. With
    // the hardware browse flag set, no step back is made.
    if (!browser.GetHardwareBrowseFlag() && (open == nullptr || open->mName != kRootListName))
    {
        browser.BrowseBack(false);
        ShowBrowserEntry(ToEntry(browser.GetBrowseDisplay()));
        return true;
    }
    // Reached at the root: the state changes here although the result is false. This method does
    // not itself clear mFilterBrowsing.
    LeaveEssentialFilterState();
    return false;
}

// Runs when the result list changed: picks an entry to stand on, shows it, then moves the
// essential device out of its filter lists.
void OutputHWManager::OnBrowserListChanged()
{
    const OutputMidiManager* output = mController != nullptr ? mController->GetOutputMidiManager() : nullptr;
    // An empty name means no device is recognised. The browser is then not asked for, so its
    // absence does not raise here.
    if (output != nullptr && !output->GetCurrentControllerName().empty())
    {
        JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
        JuceCorvellLib::PresetBrowserModel* model = browser.GetModel();
        if (browser.IsPlaylistActive())
        {
            // The song of the playlist's current entry, when it has one.
            if (const JuceCorvellLib::IPlaylistController* playlist = browser.GetPlaylistController())
                if (const int32_t song = playlist->GetSongOfEntry(playlist->GetCurrentIndex()).idx; song >= 0)
                    browser.SelectSong(song);
        }
        // The first result becomes the browsed one; nothing is loaded.
        else if (model != nullptr && model->currentIndex == -1 && model->pendingIndex == -1 && !model->results.empty())
        {
            // Set only when no entry is current or pending, so an existing position survives. It
            // has to come before OnPresetBrowserChanged, whose step of 0 asks for the browsed
            // entry.
            model->pendingIndex = 0;
        }
        if (!CanSelectFilteringMode())
            OnPresetBrowserChanged();
    }
    if (IsMXE3Connected())
    {
        // Only filter browsing during an insertion leads back to the insertion; in the other cases
        // the device ends up browsing presets.
        if (IsEssentialBrowsingFilters() && mPartInsertion != 0)
            EnterEssentialState(IMXE3BrowserStates::State::AddingOrReplacingPart);
        else
            EnterEssentialState(IMXE3BrowserStates::State::BrowsingPresets);
    }
}

//==============================================================================
// Presets

void OutputHWManager::ShowBrowsedPreset(const JuceCorvellLib::PresetDataId& id)
{
    // Only the id is filled in, so the display gets no children from here. Passing false for
    // sameAsLoaded makes OnBrowserStateChanged compare the id with the loaded preset itself.
    JuceCorvellLib::PresetState state;
    state.mPreset.mId = id;
    OnBrowserStateChanged(state, false, false);
}

void OutputHWManager::OnPresetBrowserChanged()
{
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    // A step of 0: the browsed entry, or the open playlist's current one.
    ShowBrowsedPreset(browser.IsPlaylistActive() ? browser.GetCurrentPreset() : browser.BrowsePresets({ 0, 0.0f }));
}

void OutputHWManager::BrowsePresetStep(int32_t delta, bool delayedLoad)
{
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    JuceCorvellLib::PresetDataId browsed;
    // In a playlist only the sign of delta counts: 3 moves one entry, while the result list below
    // is stepped by 3. A delta of 0 shows the current entry again.
    if (browser.IsPlaylistActive())
    {
        JuceCorvellLib::IPlaylistController* playlist = browser.GetPlaylistController();
        if (playlist != nullptr && delta > 0)
            playlist->SelectNextPresetEntry();
        else if (playlist != nullptr && delta < 0)
            playlist->SelectPreviousPresetEntry();
        browsed = browser.GetCurrentPreset();
    }
    else
    {
        browsed = browser.BrowsePresets({ delta, 0.0f });
    }
    ShowBrowsedPreset(browsed);
    // Starting a juce timer that is already running restarts its countdown, so steps at 0, 100 and
    // 200 ms leave one expiry at 500 ms.
    if (delayedLoad)
        startTimer(kTimerDelayedLoad, kDelayedLoadMs);
}

void OutputHWManager::RefreshDisplay()
{
    JuceCorvellLib::PresetBrowserController& browser = GetPresetBrowser();
    // While lists are browsed the current list entry is shown again, and an entry lacking its
    // value or category leaves the display as it is. Otherwise the loaded preset is shown.
    if (browser.GetHardwareBrowseFlag())
    {
        if (browser.GetCurrentBrowseNode() == nullptr)
            return;
        const JuceCorvellLib::BrowseDisplay display = browser.GetBrowseDisplay();
        if (!display.mValue.empty() && !display.mCategory.empty())
            ShowBrowserEntry(ToEntry(display));
        return;
    }
    // Reselecting would make the essential device enter preset browsing, which would end its
    // adding or replacing state, so it is left out during an insertion.
    RefreshPresetDisplay(mPartInsertion == 0);
}

void OutputHWManager::ShowBrowseResult(const JuceCorvellLib::BrowseDisplay& result)
{
    ShowBrowserEntry(ToEntry(result));
}

void OutputHWManager::SendBrowserEvent(int32_t state)
{
    if (mMidiControllerBrowser == nullptr)
        return;
    HWControllerEvent event = HWControllerEvent::OfKind(HWControllerEvent::kBrowserBack);
    // Any nonzero state counts as pressed: 2 gives 1 as well.
    event.mIndex = state != 0 ? 1 : 0;
    DispatchToSysexBrowser(event);
}

//==============================================================================
// Parts

void OutputHWManager::SelectControlledSlot(int32_t slot)
{
    if (slot < 0 || slot > 2)
    {
        CORVELL_LOG_ERROR("controllers", "OutputHWManager - Trying to control a slot that does not exists : ", slot);
        return;
    }
    if (ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr)
        mappings->SelectSlotFromHardware(slot, slot);
    // The mapping manager may be missing and is then skipped, but a missing preset browser raises.
    GetPresetBrowser().SelectPart(slot);
}

void OutputHWManager::OnPartInsertion(int32_t part)
{
    if (part < 0 || part > 2)
    {
        CORVELL_LOG_ERROR("controllers", "OutputHWManager - Part insertion of a part that does not exists : ", part);
        return;
    }
    // Set before anything is shown: the preset texts, the titles and the state chosen after the
    // filter lists depend on it. Part 0 ends the insertion and returns below.
    mPartInsertion = part;
    mPartInsertionText.clear();
    if (mMidiControllerBrowser != nullptr)
        mMidiControllerBrowser->SetPartIndicator(part);
    if (part == 0)
    {
        if (GetPresetManager() != nullptr && !IsMX3Connected())
            RefreshPresetDisplay(true);
        return;
    }
    const JuceCorvellLib::IPresetManager* presets = GetPresetManager();
    // Decided from the loaded preset, not the browsed one. With no instrument key in part 2 the
    // text is "Adding Part 2", otherwise "Replacing Part 2"; without a preset manager it is
    // "Adding".
    const bool replacing = presets != nullptr && HoldsPart(presets->GetCurrentPresetState().mPreset.mId, part);
    mPartInsertionText = (replacing ? "Replacing Part " : "Adding Part ") + std::to_string(part);
    if (mMidiControllerBrowser != nullptr)
        mMidiControllerBrowser->ShowPartInsertion(mPartInsertionText);
    else
        EnterEssentialState(IMXE3BrowserStates::State::AddingOrReplacingPart);
}

void OutputHWManager::OnPartInsertionEnded()
{
    // Cleared before the LEDs are updated and the controls go back to slot 0. The display is not
    // redrawn by this method.
    mPartInsertion = 0;
    mPartInsertionText.clear();
    if (ParamMappingMgr* mappings = mController != nullptr ? mController->GetParamMappingMgr() : nullptr)
        mappings->SelectSlotFromHardware(0, 0);
    UpdatePartLEDState();
}

void OutputHWManager::RemoveSlotOnCurrentPreset(int32_t slot)
{
    // Slot 0 is refused here, unlike in SelectControlledSlot, because only parts 1 and 2 can be
    // removed.
    if ((slot != 1 && slot != 2) || mController == nullptr)
    {
        CORVELL_LOG_ERROR("controllers", "OutputHWManager - Trying to remove a slot that does not exists : ", slot);
        return;
    }
    // An empty path loaded into a part removes it.
    GetPresetBrowser().LoadPresetFromPath(0, slot, std::string(), kReadOptionPart);
}

} // namespace Corvell::WrapperLib
