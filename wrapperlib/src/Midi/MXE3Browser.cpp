/*
 * Turns screen-button presses, browse steps and validations into host calls that depend on the
 * current state. Input reaches that state through RunHook, and the state may answer by asking for
 * another one with an Enter method. Such a request is queued while state code runs and takes
 * effect once the outermost hook has ended, so a state is not replaced under its own running
 * method. Apply then runs the old state's OnExit, the new one's OnEnter and its ShowButtons, in
 * that order. The Show functions fill mButtonItems and send LEDs to the host once mActive is set.
 */
#include "wrapperlib/src/Midi/MXE3Browser.h"

#include "basictools/log/CLog.h"

#include <exception>
#include <utility>

namespace Corvell::WrapperLib
{

namespace
{
// Colour codes of the device's button palette.
constexpr uint16_t kColourNone = 0;
constexpr uint16_t kColourBack = 2;
constexpr uint16_t kColourMissingPart = 10;
constexpr uint16_t kColourLiked = 28;
constexpr uint16_t kColourUnliked = 29;
constexpr uint16_t kColourPart = 39;
constexpr uint16_t kColourControlledPart = 42;
constexpr uint16_t kColourNext = 57;
constexpr uint16_t kColourPrevious = 58;
constexpr uint16_t kColourFilterPrevious = 59;
constexpr uint16_t kColourFilterNext = 60;
constexpr uint16_t kColourInsertion = 61;

// The modes of EditingPartState: they choose what a browse step changes and which of buttons 2 and
// 3 is marked as selected.
constexpr int32_t kModeOctave = 0;
constexpr int32_t kModeMidiChannel = 1;
} // namespace

/** Marks a state's code as running: changes of state wait until the outermost one ends. */
class MXE3Browser::HookScope
{
public:
    // A depth, not a flag: a host call made by a hook may enter the machine again, and the end of
    // that inner scope must not let changes through while the outer hook still runs. The
    // destructor also restores the depth when a hook throws.
    explicit HookScope(MXE3Browser& browser) noexcept : mBrowser(browser) { ++mBrowser.mHookDepth; }
    ~HookScope() { --mBrowser.mHookDepth; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;

private:
    MXE3Browser& mBrowser;
};

//==============================================================================
// The states

class MXE3Browser::BrowsingPresetsState : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kBrowsingPresets; }
    void OnEnter(State* previous) override
    {
        // Coming from part insertion, that state's OnExit has just called OnPartInsertionEnded, so
        // this second notification is left out.
        if (previous == nullptr || previous->GetStateId() != kAddingOrReplacingPart)
            mBrowser.mHost.OnPresetBrowserChanged();
    }
    bool OnButton(int32_t index, bool pressed) override
    {
        return OnBrowsingButton(mBrowser, index, pressed, [this] { mBrowser.mHost.ToggleHighlightedLike(); });
    }
    void ShowButtons() override { mBrowser.ShowBrowsingButtons(false); }
    void RefreshButtons() override { mBrowser.ShowBrowsingButtons(true); }

    /** The buttons of every state that shows the browsing buttons: 0 enters the filters, 2 and
        3 load the previous and next preset, and 1 calls `second`, which each state sets. */
    template <typename Second>
    static bool OnBrowsingButton(MXE3Browser& browser, int32_t index, bool pressed, Second second)
    {
        // A release is reported as not handled. A press counts as handled even when its index
        // matches no case.
        if (!pressed)
            return false;
        switch (index)
        {
            case 0: browser.EnterBrowsingFilters(); break;
            case 1: second(); break;
            case 2: browser.mHost.BrowsePresetStep(-1, true); break;
            case 3: browser.mHost.BrowsePresetStep(1, true); break;
            default: break;
        }
        return true;
    }
};

class MXE3Browser::BrowsingFiltersState : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kBrowsingFilters; }
    void OnEnter(State*) override { mBrowser.mHost.SetFilterBrowsing(true); }
    void OnExit(State*) override
    {
        // Leaving by any way other than button 0 first sends a validation release. It goes out
        // before filter browsing is switched off, so the host still receives it in filter mode.
        if (!mValidated)
            mBrowser.mHost.ValidateFilterFromMidi(false);
        mBrowser.mHost.SetFilterBrowsing(false);
    }
    bool OnValidate(bool pressed) override
    {
        mBrowser.mHost.ValidateFilterFromMidi(pressed);
        return true;
    }
    bool OnBrowse(int32_t step, float value) override
    {
        mBrowser.mHost.BrowseFilterFromMidi(step, value);
        return true;
    }
    bool OnButton(int32_t index, bool pressed) override
    {
        if (!pressed)
            return false;
        switch (index)
        {
            case 0:
                // Must be set before the call: if the host changes the state in response, OnExit
                // reads the flag. No switch is requested here; that is left to the host.
                mValidated = true;
                mBrowser.mHost.LeaveFilterBrowsing();
                break;
            case 1:
                // Clears what an earlier press of button 0 may have left when the state was not
                // changed by it, so that OnExit sends the release.
                mValidated = false;
                // A part insertion survives a visit to the filters, so a target that is still set
                // leads back to it and not to plain preset browsing.
                if (mBrowser.mHost.GetPartInsertionTarget() != 0)
                    mBrowser.EnterAddingOrReplacingPart();
                else
                    mBrowser.EnterBrowsingPresets();
                break;
            case 2: mBrowser.mHost.StepHighlightedFilter(-1); break;
            case 3: mBrowser.mHost.StepHighlightedFilter(1); break;
            default: break;
        }
        return true;
    }
    void ShowButtons() override { mBrowser.ShowFilterButtons(); }

private:
    bool mValidated = false;
};

class MXE3Browser::ControllingPartState : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kControllingPart; }
    bool OnButton(int32_t index, bool pressed) override
    {
        return BrowsingPresetsState::OnBrowsingButton(mBrowser, index, pressed, [this] { mBrowser.EnterAddingOrReplacingPart(); });
    }
    void ShowButtons() override { mBrowser.ShowBrowsingButtons(false); }
    void RefreshButtons() override { mBrowser.ShowBrowsingButtons(true); }
};

class MXE3Browser::AddingOrReplacingPartState : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kAddingOrReplacingPart; }
    void OnEnter(State*) override
    {
        IMXE3BrowserHost& host = mBrowser.mHost;
        // A target that is already set, as on the way back from the filters, is kept. Otherwise
        // the part that the hardware controls now is selected.
        if (host.GetPartInsertionTarget() == 0)
            host.SelectControlledSlot(host.GetControllerTab());
        host.RedisplayBrowserState();
    }
    void OnExit(State* next) override
    {
        // Going to the filters only interrupts the insertion. Every other successor, or none, ends
        // it, and BrowsingPresetsState::OnEnter relies on this call having been made.
        if (next == nullptr || next->GetStateId() != kBrowsingFilters)
            mBrowser.mHost.OnPartInsertionEnded();
    }
    bool OnButton(int32_t index, bool pressed) override
    {
        return BrowsingPresetsState::OnBrowsingButton(mBrowser, index, pressed, [this] { mBrowser.EnterBrowsingPresets(); });
    }
    void ShowButtons() override { mBrowser.ShowBrowsingButtons(false); }
    void RefreshButtons() override { mBrowser.ShowBrowsingButtons(true); }
    bool IsEditingParts() const override { return true; }
};

class MXE3Browser::EditingPartsState : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kEditingParts; }
    void OnEnter(State*) override { mBrowser.mHost.RefreshPartsInfo(); }
    bool OnValidate(bool pressed) override
    {
        // Only the press toggles between choosing one of the four note limits and changing its
        // value; the release is consumed without effect.
        if (pressed)
        {
            IMXE3BrowserHost& host = mBrowser.mHost;
            host.SetPartsEditing(!host.IsPartsEditing());
            host.RefreshPartsInfo();
        }
        return true;
    }
    bool OnBrowse(int32_t step, float) override
    {
        IMXE3BrowserHost& host = mBrowser.mHost;
        if (host.IsPartsEditing())
        {
            host.StepPartsEditValue(host.GetPartsEditIndex(), step);
        }
        else
        {
            // Wide steps are taken as one turn past the end, not modulo.
            const int64_t moved = static_cast<int64_t>(host.GetPartsEditIndex()) + step;
            // From index 3 a step of 1 gives 4 and so 0; from 0 a step of −1 gives 3; from 1 a
            // step of 5 gives 6 and so 0, not 2. The 64-bit sum cannot overflow, whatever the
            // step.
            host.SetPartsEditIndex(moved < 0 ? 3 : moved > 3 ? 0 : static_cast<int32_t>(moved));
        }
        host.RefreshPartsInfo();
        return true;
    }
    bool OnButton(int32_t index, bool pressed) override
    {
        if (!pressed)
            return false;
        switch (index)
        {
            case 0: mBrowser.EnterBrowsingPresets(); break;
            case 1: mBrowser.EnterEditingPart(1); break;
            case 2: mBrowser.EnterEditingPart(2); break;
            case 3: mBrowser.EnterRemovePart2(); break;
            default: break;
        }
        return true;
    }
    void ShowButtons() override { mBrowser.ShowPartsButtons(); }
    bool IsEditingParts() const override { return true; }
};

class MXE3Browser::EditingPartState : public State
{
public:
    EditingPartState(MXE3Browser& browser, int32_t part) noexcept : State(browser), mPart(part) {}
    // The two parts have different ids, so Enter does not refuse a direct change from one part to
    // the other as a change to the same state.
    int32_t GetStateId() const override { return mPart == 1 ? kEditingPart1 : kEditingPart2; }
    void OnEnter(State*) override { ShowValue(); }
    void OnExit(State*) override { mBrowser.mHost.ClearPartSelection(); }
    bool OnBrowse(int32_t step, float) override
    {
        IMXE3BrowserHost& host = mBrowser.mHost;
        if (mMode == kModeOctave)
        {
            host.SetPartTranspose(mPart, step);
            host.ShowPartOctave(mPart);
        }
        else
        {
            host.StepPartMidiChannel(mPart, step);
        }
        return true;
    }
    bool OnButton(int32_t index, bool pressed) override
    {
        if (!pressed)
            return false;
        switch (index)
        {
            case 0: mBrowser.EnterEditingParts(); break;
            case 1:
                // The slot is selected at once, but the switch waits until this hook ends. The
                // order is therefore: select the slot, clear the browser's part selection in
                // OnExit, then run the insertion state's OnEnter.
                mBrowser.mHost.SelectControlledSlot(mPart);
                mBrowser.EnterAddingOrReplacingPart();
                break;
            case 2: SetMode(kModeOctave); break;
            case 3: SetMode(kModeMidiChannel); break;
            default: break;
        }
        return true;
    }
    void ShowButtons() override { mBrowser.ShowPartButtons(mPart, mMode, false); }
    void RefreshButtons() override { mBrowser.ShowPartButtons(mPart, mMode, true); }
    bool IsEditingParts() const override { return true; }

private:
    void SetMode(int32_t mode)
    {
        // Pressing the button of the mode already chosen sends nothing to the host.
        if (mMode == mode)
            return;
        mMode = mode;
        // The manager's screens refresh the buttons, so the mode LEDs follow.
        ShowValue();
    }
    void ShowValue()
    {
        if (mMode == kModeMidiChannel)
            mBrowser.mHost.ShowPartMidiChannelValue(mPart);
        else
            mBrowser.mHost.ShowPartOctave(mPart);
    }

    const int32_t mPart;
    // Lives as long as the state object. Each entry builds a new one, so editing a part starts in
    // octave mode again.
    int32_t mMode = kModeOctave;
};

class MXE3Browser::RemovePart2State : public State
{
public:
    using State::State;
    int32_t GetStateId() const override { return kRemovePart2; }
    void OnEnter(State*) override { mBrowser.mHost.ShowRemovePartPrompt(); }
    bool OnButton(int32_t index, bool pressed) override
    {
        if (!pressed)
            return false;
        if (index == 0)
        {
            mBrowser.EnterEditingParts();
        }
        else if (index == 1)
        {
            // Part 2 is removed before the switch takes effect, so the OnPresetBrowserChanged call
            // made on entering BrowsingPresets comes after the removal.
            mBrowser.mHost.RemoveSlotOnCurrentPreset(2);
            mBrowser.EnterBrowsingPresets();
        }
        return true;
    }
    void ShowButtons() override { mBrowser.ShowRemovePartButtons(); }
};

//==============================================================================
// The machine

MXE3Browser::MXE3Browser(IMXE3BrowserHost& host) : mHost(host)
{
    try
    {
        // This first change runs no OnExit or OnEnter and sends no LEDs, since mActive is not set
        // yet; it only fills the button items.
        EnterBrowsingPresets();
    }
    catch (const std::exception& error)
    {
        // Built before the preset browser exists: the buttons keep their defaults until the
        // first refresh, and the machine is in BrowsingPresets all the same.
        CLog::LogError("midi", "[MXE3Browser] Browsing buttons not filled: ", error.what());
        mQueued.clear();
        if (mCurrentState == nullptr)
            mCurrentState = std::make_unique<BrowsingPresetsState>(*this);
    }
}

MXE3Browser::~MXE3Browser() = default;

bool MXE3Browser::EnterBrowsingPresets()
{
    return Enter(std::make_unique<BrowsingPresetsState>(*this));
}

bool MXE3Browser::EnterBrowsingFilters()
{
    return Enter(std::make_unique<BrowsingFiltersState>(*this));
}

bool MXE3Browser::EnterControllingPart()
{
    return Enter(std::make_unique<ControllingPartState>(*this));
}

bool MXE3Browser::EnterAddingOrReplacingPart()
{
    return Enter(std::make_unique<AddingOrReplacingPartState>(*this));
}

bool MXE3Browser::EnterEditingParts()
{
    return Enter(std::make_unique<EditingPartsState>(*this));
}

bool MXE3Browser::EnterEditingPart(int32_t part)
{
    // Any other part number is refused before a state is built, because EditingPartState would
    // treat everything except 1 as part 2.
    if (part != 1 && part != 2)
        return false;
    return Enter(std::make_unique<EditingPartState>(*this, part));
}

bool MXE3Browser::EnterRemovePart2()
{
    return Enter(std::make_unique<RemovePart2State>(*this));
}

bool MXE3Browser::Enter(std::unique_ptr<State> state)
{
    // Compares with the state the machine is heading for, not just the current one. The test is
    // skipped while mActive is unset, so after a failed first fill BrowsingPresets can be entered
    // again and its buttons filled.
    if (mActive && GetPendingStateId() == state->GetStateId())
        return false;
    return SetCurrentState(std::move(state));
}

int32_t MXE3Browser::GetPendingStateId() const noexcept
{
    // If a hook in BrowsingPresets asks for the filters and then for presets again, the second
    // request is compared with the queued filters. It is queued too, and the machine ends in
    // presets.
    return !mQueued.empty() ? mQueued.back()->GetStateId() : GetStateId();
}

bool MXE3Browser::SetCurrentState(std::unique_ptr<State> state)
{
    if (state == nullptr)
        return false;
    if (mHookDepth > 0)
    {
        if (mQueued.size() >= kMaxQueuedChanges)
        {
            CLog::LogError("midi", "[MXE3Browser] Too many state changes requested at once; state ",
                           state->GetStateId(), " dropped");
            return false;
        }
        // True means accepted, not done: GetStateId still gives the old state until the queue is
        // applied, and an exception in the running code drops the request.
        mQueued.push_back(std::move(state));
        return true;
    }
    Apply(std::move(state));
    ApplyQueued();
    return true;
}

void MXE3Browser::Apply(std::unique_ptr<State> state)
{
    try
    {
        HookScope running(*this);
        const bool wasActive = mActive;
        if (wasActive)
        {
            // The old state is kept alive here, since its OnExit is still to run and its id stays
            // available through GetPreviousStateId. The state before it is destroyed.
            mPreviousState = std::move(mCurrentState);
            mHasPrevious = mPreviousState != nullptr;
        }
        // The new state is current before any hook runs. Host calls made from the old state's
        // OnExit therefore already see the new id, and after an exception the machine stays in the
        // new state.
        mCurrentState = std::move(state);
        if (wasActive)
        {
            if (mPreviousState != nullptr)
                mPreviousState->OnExit(mCurrentState.get());
            mCurrentState->OnEnter(mPreviousState.get());
        }
        mCurrentState->ShowButtons();
        // Set last, so that it needs one ShowButtons that ended without an exception. Until then
        // SetButton only stores and SendLeds does nothing.
        mActive = true;
    }
    catch (...)
    {
        // What the failed change asked for is dropped with it.
        mQueued.clear();
        throw;
    }
}

void MXE3Browser::ApplyQueued()
{
    int applied = 0;
    while (!mQueued.empty())
    {
        std::unique_ptr<State> next = std::move(mQueued.front());
        mQueued.pop_front();
        // A state that is already current is not entered again, and it does not count towards the
        // limit below.
        if (mActive && next->GetStateId() == GetStateId())
            continue;
        // Stops two states that request each other on entry from looping forever. Exactly
        // kMaxChangesApplied changes are carried out; the next one and the rest of the queue are
        // dropped.
        if (++applied > kMaxChangesApplied)
        {
            CLog::LogError("midi", "[MXE3Browser] States keep changing each other; stopped in state ", GetStateId());
            mQueued.clear();
            return;
        }
        Apply(std::move(next));
    }
}

int32_t MXE3Browser::GetStateId() const noexcept
{
    return mCurrentState != nullptr ? mCurrentState->GetStateId() : kNoState;
}

int32_t MXE3Browser::GetPreviousStateId() const noexcept
{
    return mHasPrevious && mPreviousState != nullptr ? mPreviousState->GetStateId() : kNoState;
}

// Runs one piece of state code and afterwards the changes it asked for. mCurrentState must not be
// null, which the callers check. The result is the hook's own answer and says nothing about
// whether the state changed.
template <typename Hook>
bool MXE3Browser::RunHook(Hook&& hook)
{
    bool handled = false;
    {
        HookScope running(*this);
        try
        {
            handled = hook(*mCurrentState);
        }
        catch (...)
        {
            // What the failed code asked for is dropped with it.
            mQueued.clear();
            throw;
        }
    }
    // The scope above has to be closed first, or the depth could not be 0 here. In a nested call
    // it is still above 0, and the outermost call applies the queue.
    if (mHookDepth == 0)
        ApplyQueued();
    return handled;
}

bool MXE3Browser::OnButton(int32_t index, bool pressed)
{
    return mCurrentState != nullptr && RunHook([&](State& state) { return state.OnButton(index, pressed); });
}

bool MXE3Browser::OnBrowse(int32_t step, float value)
{
    return mCurrentState != nullptr && RunHook([&](State& state) { return state.OnBrowse(step, value); });
}

bool MXE3Browser::OnValidate(bool pressed)
{
    return mCurrentState != nullptr && RunHook([&](State& state) { return state.OnValidate(pressed); });
}

void MXE3Browser::ShowButtons()
{
    // Goes through RunHook although nothing is returned, so that a state change requested by the
    // host during the refresh waits like any other.
    if (mCurrentState != nullptr)
        RunHook([](State& state) { state.ShowButtons(); return false; });
}

void MXE3Browser::RefreshButtons()
{
    if (mCurrentState != nullptr)
        RunHook([](State& state) { state.RefreshButtons(); return false; });
}

bool MXE3Browser::IsEditingParts() const
{
    return mCurrentState != nullptr && mCurrentState->IsEditingParts();
}

//==============================================================================
// Buttons

void MXE3Browser::SetButton(int32_t index, bool onlyChanged, const std::string& label, uint16_t colour,
                            int32_t value, int32_t ledState)
{
    if (index < 0 || static_cast<size_t>(index) >= kButtonCount)
        return;
    // Checked before the item is touched, so a refused LED state leaves the button's label, colour
    // and value as they were.
    if (ledState < 0 || ledState > 3)
    {
        CLog::LogError("midi", "LED state ", ledState, " does not exist.");
        return;
    }
    MXE3ButtonItem& item = mButtonItems[static_cast<size_t>(index)];
    item.mLabel = label;
    item.mColour = colour;
    item.mValue = value;
    // Compares with the stored LED state, so it has to come before the assignment below. On a
    // refresh, a like that moves the LED from 1 to 2 is sent; a label that changes while the LED
    // stays at 1 is stored without an LED message.
    if (mActive && (!onlyChanged || ledState != item.mLedState))
        mHost.SetHardwareScreenButtonLEDState(index, ledState);
    item.mLedState = ledState;
}

void MXE3Browser::SendLeds()
{
    // Repeats the stored LED states without asking the current state, so nothing is recomputed
    // from the host.
    if (!mActive)
        return;
    for (size_t index = 0; index < kButtonCount; ++index)
        mHost.SetHardwareScreenButtonLEDState(static_cast<int32_t>(index), mButtonItems[index].mLedState);
}

void MXE3Browser::FillButton(int32_t index, const std::string& label, uint16_t colour, int32_t ledState)
{
    SetButton(index, false, label, colour, 0, ledState);
}

void MXE3Browser::ShowBrowsingButtons(bool onlyChanged)
{
    // One snapshot serves all the choices below, so the buttons agree with each other.
    const MXE3BrowsingInfo info = mHost.GetBrowsingInfo();
    if (info.mPlaylistActive)
        SetButton(0, onlyChanged, "", kColourNone, 0, 0);
    else
        SetButton(0, onlyChanged, "Types", kColourNone, 0, 1);

    // The order sets the priority: insertion, then the controlled part of a two-part preset, then
    // the like. With insertion target 2 and both part keys set, the label is "P2" even while a
    // playlist is active; the playlist only blanks the button when the first three cases do not
    // apply.
    if (info.mInsertionTarget != 0 && info.mBothPartKeys)
        SetButton(1, onlyChanged, "P" + std::to_string(info.mInsertionTarget), kColourInsertion, 0, 1);
    else if (info.mInsertionTarget != 0)
        SetButton(1, onlyChanged, "", kColourMissingPart, 0, 1);
    else if (info.mTwoPart && info.mTab != 0)
        SetButton(1, onlyChanged, "P" + std::to_string(info.mTab), kColourControlledPart, 0, 1);
    else if (!info.mPlaylistActive)
        SetButton(1, onlyChanged, "", info.mCurrentLiked ? kColourLiked : kColourUnliked, 0,
                  info.mCurrentLiked ? 2 : 1);
    else
        SetButton(1, onlyChanged, "", kColourNone, 0, 0);

    FillButton(2, "", kColourPrevious, 1);
    FillButton(3, "", kColourNext, 1);
}

void MXE3Browser::ShowFilterButtons()
{
    // The order of the buttons has to match the cases in BrowsingFiltersState::OnButton: apply,
    // cancel, previous and next entry.
    FillButton(0, "", kColourBack, 1);
    FillButton(1, "", kColourInsertion, 1);
    FillButton(2, "", kColourFilterPrevious, 1);
    FillButton(3, "", kColourFilterNext, 1);
}

void MXE3Browser::ShowPartsButtons()
{
    FillButton(0, "", kColourBack, 1);
    FillButton(1, "P1", kColourPart, 1);
    FillButton(2, "P2", kColourPart, 1);
    // This is the button that leads to the removal prompt, which is why part 2 appears twice with
    // different colours.
    FillButton(3, "P2", kColourMissingPart, 1);
}

void MXE3Browser::ShowPartButtons(int32_t part, int32_t mode, bool onlyChanged)
{
    // These two buttons depend only on the part, which is fixed for the life of the state, so a
    // refresh can leave them out.
    if (!onlyChanged)
    {
        FillButton(0, "", kColourBack, 1);
        FillButton(1, "P" + std::to_string(part), kColourControlledPart, 1);
    }
    // The same number serves as item value and LED state: 2 for the chosen mode, 1 for the other.
    // In MIDI channel mode "Oct" gets 1 and "Chan" gets 2.
    const int32_t octave = mode == kModeOctave ? 2 : 1;
    const int32_t channel = mode == kModeMidiChannel ? 2 : 1;
    SetButton(2, onlyChanged, "Oct", kColourNone, octave, octave);
    SetButton(3, onlyChanged, "Chan", kColourNone, channel, channel);
}

void MXE3Browser::ShowRemovePartButtons()
{
    FillButton(0, "No", kColourNone, 1);
    FillButton(1, "Yes", kColourNone, 1);
    // Filled with LED state 0 to clear what the parts screen left on these buttons;
    // RemovePart2State consumes their presses without acting.
    FillButton(2, "", kColourNone, 0);
    FillButton(3, "", kColourNone, 0);
}

} // namespace Corvell::WrapperLib
