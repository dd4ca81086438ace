/*
 * Passes calls both ways between the hardware manager and the state machine behind the screen
 * buttons, keeping no browsing state itself. What the machine asks for goes to the manager, to the
 * preset browser the manager hands out, or to the controller's reserved parameters; part numbers
 * and edit indexes are checked here before they become a parameter edit. What the manager asks for
 * goes to the machine, and is answered with false, None or nothing until SetBrowser has supplied
 * one. A null controller makes its edits do nothing, whereas a missing preset manager makes the
 * calls that need the preset browser throw.
 */
#include "wrapperlib/src/Midi/MXE3BrowserHost.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"

#include <algorithm>

namespace Corvell::WrapperLib
{

//==============================================================================
// Browsing state

MXE3BrowsingInfo MXE3BrowserHost::GetBrowsingInfo()
{
    // Must stay ahead of the next line: it throws when there is no preset manager, and the next
    // line dereferences that manager without a check.
    JuceCorvellLib::PresetBrowserController& browser = mManager.GetPresetBrowser();
    const JuceCorvellLib::PresetDataId preset = mManager.GetPresetManager()->GetCurrentPresetState().mPreset.mId;
    MXE3BrowsingInfo info;
    info.mInsertionTarget = mManager.GetPartInsertionTarget();
    info.mPlaylistActive = browser.IsPlaylistActive();
    info.mCurrentLiked = browser.GetCurrentPreset().mIsFavorite;
    // Both keys must be non-zero. The preset's own two-part answer is stored separately below and
    // is not derived from these keys.
    info.mBothPartKeys = preset.mInstrumentKeyPart1 != 0 && preset.mInstrumentKeyPart2 != 0;
    info.mTwoPart = preset.IsTwoPartPreset();
    info.mTab = GetControllerTab();
    return info;
}

int32_t MXE3BrowserHost::GetPartInsertionTarget()
{
    // Called only for its exception: without a preset manager this throws before the insertion
    // target is read.
    mManager.GetPresetBrowser();
    return mManager.GetPartInsertionTarget();
}

int32_t MXE3BrowserHost::GetControllerTab()
{
    // The normalized value is cut into three equal bands by truncation: 0.3 gives 0.9 and tab 0,
    // 0.5 gives 1.5 and tab 1. Exactly 1.0 would give 3, which the clamp brings back to tab 2. An
    // absent parameter reads as 0.0, hence tab 0.
    return std::clamp(static_cast<int32_t>(mManager.ReadReserved(kReservedMapControllerTab, 0.0f) * 3.0f), 0, 2);
}

//==============================================================================
// The manager's screens and LEDs

void MXE3BrowserHost::SetHardwareScreenButtonLEDState(int32_t led, int32_t state)
{
    mManager.SetHardwareScreenButtonLEDState(led, state);
}

void MXE3BrowserHost::OnPresetBrowserChanged()
{
    mManager.OnPresetBrowserChanged();
}

void MXE3BrowserHost::BrowsePresetStep(int32_t delta, bool delayedLoad)
{
    mManager.BrowsePresetStep(delta, delayedLoad);
}

bool MXE3BrowserHost::LeaveFilterBrowsing()
{
    return mManager.LeaveFilterBrowsing();
}

void MXE3BrowserHost::SelectControlledSlot(int32_t slot)
{
    mManager.SelectControlledSlot(slot);
}

void MXE3BrowserHost::RemoveSlotOnCurrentPreset(int32_t slot)
{
    mManager.RemoveSlotOnCurrentPreset(slot);
}

void MXE3BrowserHost::SetFilterBrowsing(bool on)
{
    mManager.SetFilterBrowsing(on);
}

void MXE3BrowserHost::RedisplayBrowserState()
{
    // The modified flag is brought up to date before the stored state is passed on again. With no
    // preset manager the flag is left alone, but the state is still passed on.
    if (JuceCorvellLib::IPresetManager* presets = mManager.GetPresetManager())
        mManager.SetPresetModifiedFlag(presets->IsCurrentPresetModified() ? 1 : 0);
    mManager.OnBrowserStateChanged(mManager.GetBrowserState(), false, false);
}

void MXE3BrowserHost::OnPartInsertionEnded()
{
    mManager.OnPartInsertionEnded();
}

void MXE3BrowserHost::RefreshPartsInfo()
{
    mManager.RefreshPartsInfo();
}

void MXE3BrowserHost::ShowPartOctave(int32_t part)
{
    mManager.ShowPartOctave(part);
}

void MXE3BrowserHost::ShowPartMidiChannelValue(int32_t part)
{
    mManager.ShowPartMidiChannelValue(part);
}

void MXE3BrowserHost::ShowRemovePartPrompt()
{
    mManager.ShowRemovePartPrompt();
}

bool MXE3BrowserHost::IsPartsEditing()
{
    // The flag is kept in the manager, so the manager and the machine work on one copy.
    return mManager.mPartsEditing;
}

void MXE3BrowserHost::SetPartsEditing(bool editing)
{
    mManager.mPartsEditing = editing;
}

int32_t MXE3BrowserHost::GetPartsEditIndex()
{
    return mManager.mPartsEditIndex;
}

void MXE3BrowserHost::SetPartsEditIndex(int32_t index)
{
    // Keeps the index within the four entries of the note table in StepPartsEditValue: 5 is stored
    // as 3, and -1 as 0.
    mManager.mPartsEditIndex = std::clamp(index, 0, 3);
}

//==============================================================================
// The preset browser

void MXE3BrowserHost::StepHighlightedFilter(int32_t delta)
{
    // Only the sign of the delta counts: -3 moves back by one selection, and zero or any positive
    // value makes one SelectNext call.
    JuceCorvellLib::PresetBrowserController& browser = mManager.GetPresetBrowser();
    if (delta < 0)
        browser.SelectPrevious(false);
    else
        browser.SelectNext(false);
}

void MXE3BrowserHost::ClearPartSelection()
{
    // The controlled slot stays, since leaving a part to replace it has just selected that slot.
    mManager.GetPresetBrowser().SelectPart(0);
}

//==============================================================================
// The controller's edits

void MXE3BrowserHost::ToggleHighlightedLike()
{
    if (mController != nullptr)
        mController->ToggleBrowsedPresetFavourite(false);
}

void MXE3BrowserHost::ValidateFilterFromMidi(bool pressed)
{
    mManager.ValidateFilter(pressed);
}

void MXE3BrowserHost::BrowseFilterFromMidi(int32_t step, float value)
{
    mManager.BrowseFilter(step, value);
}

void MXE3BrowserHost::StepReserved(uint32_t index, int32_t step)
{
    // A zero step ends here, so the controller never receives a relative change that moves
    // nothing.
    if (mController == nullptr || step == 0)
        return;
    // The controller may have no parameter for this reserved index; the step is then dropped
    // silently.
    if (const auto id = mController->GetReservedParamId(index, 0))
        mController->ApplyRelativeParamChange(*id, { step, 0.0f });
}

void MXE3BrowserHost::StepPartsEditValue(int32_t index, int32_t step)
{
    // The order is the meaning of the parts-edit index: low then high note of slot 1, then the
    // same for slot 2. Index 2 with step -1 therefore lowers the low note of slot 2. Reordering
    // the table changes which note the encoder edits.
    static constexpr uint32_t kNotes[4] = { kReservedSlot1LowNote, kReservedSlot1HighNote, kReservedSlot2LowNote,
                                            kReservedSlot2HighNote };
    if (index >= 0 && index < 4)
        StepReserved(kNotes[index], step);
}

void MXE3BrowserHost::SetPartTranspose(int32_t part, int32_t octaveStep)
{
    // The controller's part edit, as from any device: shown, announced, never an undo step.
    if (mController != nullptr && octaveStep != 0 && (part == 1 || part == 2))
        mController->SetPartTranspose(part, octaveStep, false);
}

void MXE3BrowserHost::StepPartMidiChannel(int32_t part, int32_t step)
{
    // Parts count from 1. Without this test, any number other than 1 would step the channel of
    // slot 2.
    if (part == 1 || part == 2)
        StepReserved(part == 1 ? kReservedSlot1MidiChannel : kReservedSlot2MidiChannel, step);
}

} // namespace Corvell::WrapperLib

namespace Corvell::WrapperLib
{

//==============================================================================
// The manager's view of the machine

IMXE3BrowserStates::State MXE3BrowserHost::GetStateId() const
{
    if (mBrowser == nullptr)
        return State::None;
    // The machine has one id for each edited part (5 and 6), while the manager has a single
    // EditingPart for both. Ids 0 to 4 are cast directly, so the enumerators of State must keep
    // the same numbers as those of StateId. Both -1 and 7 come out as None.
    const int32_t id = mBrowser->GetStateId();
    if (id == MXE3Browser::kEditingPart1 || id == MXE3Browser::kEditingPart2)
        return State::EditingPart;
    // States the manager has no name for (the removal prompt) are none of its states.
    return id >= MXE3Browser::kBrowsingPresets && id <= MXE3Browser::kEditingParts ? static_cast<State>(id) : State::None;
}

bool MXE3BrowserHost::Enter(State state)
{
    if (mBrowser == nullptr)
        return false;
    // The machine's answer is returned as it is, so false can also mean that it is already in that
    // state, or will be once its queued changes are applied.
    switch (state)
    {
        case State::BrowsingPresets: return mBrowser->EnterBrowsingPresets();
        case State::BrowsingFilters: return mBrowser->EnterBrowsingFilters();
        case State::ControllingPart: return mBrowser->EnterControllingPart();
        case State::AddingOrReplacingPart: return mBrowser->EnterAddingOrReplacingPart();
        case State::EditingParts: return mBrowser->EnterEditingParts();
        case State::EditingPart:
        case State::None: break;
    }
    // A part is edited only from the parts screen; none is no state to go to.
    CLog::Log("midi", kLogError, "[MXE3Browser] State ", static_cast<int32_t>(state), " cannot be entered");
    return false;
}

bool MXE3BrowserHost::IsEditingParts() const
{
    return mBrowser != nullptr && mBrowser->IsEditingParts();
}

void MXE3BrowserHost::OnButton(int32_t index, bool pressed)
{
    // Whether the current state used the press is not passed on, since this interface returns
    // nothing.
    if (mBrowser != nullptr)
        mBrowser->OnButton(index, pressed);
}

bool MXE3BrowserHost::OnBrowse(int32_t step, float value)
{
    return mBrowser != nullptr && mBrowser->OnBrowse(step, value);
}

bool MXE3BrowserHost::OnValidate(bool pressed)
{
    return mBrowser != nullptr && mBrowser->OnValidate(pressed);
}

void MXE3BrowserHost::RefreshButtons()
{
    if (mBrowser != nullptr)
        mBrowser->RefreshButtons();
}

} // namespace Corvell::WrapperLib
