/*
 * Forms the root of a controller's screen tree: it links named signals and slots to the manager,
 * keeps the state history and passes finished messages to the hardware display. Preset news enters
 * through OnPresetBrowserState and fans out as signals. State requests enter through RequestState,
 * which checks them and holds them back while another change is running; ApplyStateChange then
 * runs the exit and enter hooks and announces the new state. Derived browsers fill in the empty
 * hooks.
 */
#include "wrapperlib/src/Midi/Controllers/MidiControllerBrowser.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/ScopeExit.h"
#include "wrapperlib/src/Macros/MapControllerTab.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace Corvell::WrapperLib
{

MidiControllerBrowser::MidiControllerBrowser(std::string name, IControllerTreeHost& manager)
    : SysexComponent(std::move(name)), mManager(manager)
{
    CORVELL_LOG("controllers", kLogInfo, "[OutputHWManager] inBrowser ", static_cast<const void*>(this));
    // The destructor undoes this registration, but only if the manager still points to this
    // browser.
    mManager.SetMidiControllerBrowser(this);

    RegisterSignal<void(int)>("StateChanged", &mStateChanged);
    RegisterSignal<void(int)>("LikeChanged", &mLikeChanged);
    RegisterSignal<void(int)>("ShowSlotControls", &mShowSlotControls);
    RegisterSignal<void(int)>("ControlledSlotChanged", &mControlledSlotChanged);
    RegisterSignal<void(const std::string&)>("ControlledSlotColorChanged", &mControlledSlotColorChanged);
    RegisterSignal<void(int)>("HotswappedSlotChanged", &mHotswappedSlotChanged);
    RegisterSignal<void(const std::string&)>("LoadedPresetName", &mLoadedPresetName);
    RegisterSignal<void(int)>("IsCurrentPresetHighlighted", &mIsCurrentPresetHighlighted);
    RegisterSignal<void(int)>("PresetMultiChanged", &mPresetMultiChanged);
    RegisterSignal<void(const std::string&)>("SetTextForAddOrReplaceSlot", &mSetTextForAddOrReplaceSlot);
    RegisterSignal<void(const std::string&)>("SetTextAddPartButton", &mSetTextAddPartButton);
    RegisterSlots();

    // Bytes passed to SendBytes travel through this signal, so other listeners can receive the
    // same messages as the display.
    mDeviceBytes.connect([this](const Bytes& bytes) { WriteHardwareDisplay(bytes); });
}

MidiControllerBrowser::~MidiControllerBrowser()
{
    EndSlotLifetime();
    // The screens follow this browser's signals: they go while it is whole.
    DestroyChildren();
    // The manager must not keep pointing into a tree that is gone.
    if (mManager.GetMidiControllerBrowser() == this)
        mManager.SetMidiControllerBrowser(nullptr);
}

void MidiControllerBrowser::RegisterSlots()
{
    using VoidSlot = std::function<void()>;
    using IntSlot = std::function<void(int)>;
    RegisterSlot<void()>("UndoState", VoidSlot([this] { UndoState(); }));
    RegisterSlot<void(int)>("ChangeState", IntSlot([this](int state) { RequestState(state); }));
    RegisterSlot<void()>("SelectNextPreset", VoidSlot([this] { mManager.BrowsePresetStep(1, true); }));
    RegisterSlot<void()>("SelectPreviousPreset", VoidSlot([this] { mManager.BrowsePresetStep(-1, true); }));
    RegisterSlot<void()>("OpenTypesFilter", VoidSlot([this] { mManager.SetFilterCategory(0); }));
    RegisterSlot<void()>("OpenGenresFilter", VoidSlot([this] { mManager.SetFilterCategory(1); }));
    RegisterSlot<void()>("OpenBanksFilter", VoidSlot([this] { mManager.SetFilterCategory(2); }));
    RegisterSlot<void()>("OpenInstrumentsFilter", VoidSlot([this] { mManager.SetFilterCategory(3); }));
    RegisterSlot<void(int)>("SetLikedFilter", IntSlot([this](int on) {
        RequirePresetBrowser();
        mManager.SetLikedOnlyFilter(on > 0);
    }));
    RegisterSlot<void()>("LikeHighlightedPreset", VoidSlot([this] { LikeHighlightedPreset(); }));
    RegisterSlot<void(int)>("SetControlledSlot", IntSlot([this](int slot) {
        RequirePresetBrowser();
        mManager.GetBrowserHardwareMode(slot);
        SetControlledSlot(slot);
    }));
    RegisterSlot<void(int)>("SetHotswappedSlot", IntSlot([this](int slot) { SetHotswappedSlot(slot); }));
    RegisterSlot<void(int)>("RemoveInstrumentFromSlot", IntSlot([this](int slot) { RemoveInstrumentFromSlot(slot); }));
    RegisterSlot<void()>("ValidateHighlightedPreset", VoidSlot([this] { mManager.ValidatePreset(false); }));
}

// Slots that depend on the preset browser call this first, so that they fail with a clear message
// before changing anything.
void MidiControllerBrowser::RequirePresetBrowser() const
{
    if (!mManager.HasPresetBrowser())
        throw std::runtime_error("The preset Browser Controller hasn't been created yet");
}

void MidiControllerBrowser::LikeHighlightedPreset()
{
    RequirePresetBrowser();
    // While another preset is highlighted, the like belongs to that one; otherwise the like of the
    // loaded preset is inverted.
    if (mManager.IsBrowsedDifferentFromLoaded())
        mManager.ToggleHighlightedLike(true);
    else
        mManager.SetLoadedPresetFavorite(!mManager.IsSnapshotLiked());
}

bool MidiControllerBrowser::HandleEvent(const HWControllerEvent& event)
{
    // Other events are reported as not handled. A soft connect redraws, as the device may be
    // showing something else by then.
    if (event.mKind != HWControllerEvent::kSoftConnect)
        return false;
    Display(true);
    return true;
}

void MidiControllerBrowser::SendBytes(const Bytes& bytes)
{
    mDeviceBytes(bytes);
}

void MidiControllerBrowser::WriteHardwareDisplay(const Bytes& bytes)
{
    // No capacity means there is no display to write to, and the message is dropped.
    const std::optional<std::size_t> capacity = mManager.GetHardwareDisplayCapacity();
    if (!capacity)
        return;
    // A longer message is cut, not split: 300 bytes with a capacity of 256 send the first 256.
    const std::size_t count = std::min(bytes.size(), *capacity);
    mManager.SetHardwareDisplay(ParamValue(bytes.data(), count));
}

void MidiControllerBrowser::SetControlledSlot(int)
{
}

std::uint32_t MidiControllerBrowser::GetSlotColor(int) const
{
    return 0xFFFFFFu;
}

void MidiControllerBrowser::EnterBrowsingPresets()
{
}

void MidiControllerBrowser::EnterAddingOrReplacingPart()
{
}

void MidiControllerBrowser::EnterRemovingPart2()
{
}

void MidiControllerBrowser::EnterKeyboardSettings()
{
}

void MidiControllerBrowser::EnterEditPreset()
{
}

void MidiControllerBrowser::ResetKeyboardSettingsColor()
{
}

void MidiControllerBrowser::SetHotswappedSlot(int slot)
{
    mManager.SelectControlledSlot(slot);
}

void MidiControllerBrowser::RemoveInstrumentFromSlot(int slot)
{
    mManager.RemoveSlotOnCurrentPreset(slot);
}

bool MidiControllerBrowser::CanDisplay() const
{
    return true;
}

void MidiControllerBrowser::OnExitState(int, int, bool)
{
}

void MidiControllerBrowser::OnEnterState(int)
{
}

void MidiControllerBrowser::OnPresetRecord(const JuceCorvellLib::PresetDataId&)
{
}

// Takes `record` as the highlighted preset and republishes it as signals, then lets the derived
// browser react through OnPresetRecord. The slot controls appear only for a two-part preset that
// is also the loaded one. IsCurrentPresetHighlighted carries 1 while the browsed preset differs
// from the loaded one.
void MidiControllerBrowser::OnPresetBrowserState(const JuceCorvellLib::PresetDataId& record)
{
    const bool twoPart = record.IsTwoPartPreset();
    const bool browsingOther = mManager.IsBrowsedDifferentFromLoaded();
    mBrowserStateUpdated();
    mLikeChanged(record.mIsFavorite ? 1 : 0);
    mShowSlotControls(twoPart && !browsingOther ? 1 : 0);
    mIsCurrentPresetHighlighted(browsingOther ? 1 : 0);
    mLoadedPresetName(mManager.GetCurrentPresetName());
    mPresetMultiChanged(twoPart ? 1 : 0);
    UpdateAddPartText();
    SetControlledSlot(MapControllerTabSlot(mManager.GetMapControllerTab()));
    OnPresetRecord(record);
    // During the exit and enter hooks the screen is between two states, so the redraw is left out.
    if (!mChangingState)
        Display(true);
}

void MidiControllerBrowser::UpdateAddPartText()
{
    // Without a preset browser, or with insertion target 0, the button keeps its last text.
    if (!mManager.HasPresetBrowser() || mManager.GetPartInsertionTarget() == 0)
        return;
    mSetTextAddPartButton(mManager.HasSecondPart() ? "PART 2" : "ADD P2");
}

// Records the state being left, runs the hooks, emits StateChanged and finally works off a request
// that came in meanwhile. Going from 0 to 2 to 3 leaves a history of 0, 2. When restoring, the
// history is not touched, since UndoState has already removed the entry it returns to.
void MidiControllerBrowser::ApplyStateChange(int oldState, int newState, bool restoring)
{
    if (oldState == newState)
        return;
    if (!restoring)
    {
        if (newState == 0)
        {
            // State 0 is the home state: reaching it by a normal change leaves nothing to undo.
            mHistory.clear();
        }
        else if (oldState >= 0)
        {
            // A state that was never entered (-1) is no place to go back to.
            if (mHistory.size() == kMaxStateHistory)
                mHistory.pop_front();
            mHistory.push_back(oldState);
        }
    }

    {
        // A hook that fails (no preset browser yet) must not leave every later change queued.
        ++mApplyDepth;
        const ScopeExit leave([this]() noexcept {
            mChangingState = false;
            --mApplyDepth;
        });
        mChangingState = true;
        OnExitState(oldState, newState, restoring);
        OnEnterState(newState);
        // Lowered before the signal, so that preset news arriving from a listener may redraw
        // again. mApplyDepth stays raised until the block ends, so state requests from listeners
        // are still queued.
        mChangingState = false;
        mStateChanged(newState);
    }

    // Requests made meanwhile run now, from the outermost change only, so a hook never
    // replaces the state it is running in, every screen hears the states in their order and
    // two hooks cannot recurse without end.
    if (mApplyDepth > 0 || mDrainingQueue)
        return;
    mDrainingQueue = true;
    const ScopeExit drained([this]() noexcept { mDrainingQueue = false; });
    for (int applied = 0; mQueuedState; ++applied)
    {
        // The slot is emptied before the change runs, so a request made by its hooks refills it
        // and the loop takes another turn.
        const int next = *std::exchange(mQueuedState, std::nullopt);
        // With a limit of N, N queued changes are applied and the next one is dropped, which ends
        // hooks that keep requesting each other's states.
        if (applied == kMaxQueuedStateChanges)
        {
            CORVELL_LOG_ERROR("controllers", "Too many chained state changes, dropped: ", next);
            break;
        }
        SetState(next, false);
    }
}

// Accepts 0 up to GetStateCount() - 1; with six states, 5 passes while 6 and -1 are logged and
// ignored.
void MidiControllerBrowser::RequestState(int state)
{
    if (state < 0 || state >= GetStateCount())
    {
        CORVELL_LOG_ERROR("controllers", "State out of range: ", state);
        return;
    }
    if (mApplyDepth > 0 || mDrainingQueue)
    {
        // There is one place in the queue, so a later request replaces an earlier one that has not
        // run yet.
        mQueuedState = state;
        return;
    }
    SetState(state, false);
}

bool MidiControllerBrowser::UndoState()
{
    // Outside state 0 this goes back one step and returns false if there is none or a change is in
    // progress. In state 0 there is no step back: it refreshes the preset display when another
    // preset is being browsed, and otherwise sends a soft connect.
    if (GetState() != 0)
    {
        if (mHistory.empty() || mApplyDepth > 0)
            return false;
        const auto previous = static_cast<int>(mHistory.back());
        // Removed before the change, so that a further undo reaches the entry before it.
        mHistory.pop_back();
        mRestoring = true;
        SetState(previous, true);
        mRestoring = false;
        return true;
    }
    if (mManager.IsBrowsedDifferentFromLoaded())
        mManager.RefreshPresetDisplay(false);
    else
        mManager.SendSoftConnect(false);
    return true;
}

} // namespace Corvell::WrapperLib
