#pragma once

/** The essential generation-3 device's browser: a state machine that decides what the four
    screen buttons show and what the buttons, the browse encoder and its push do (browsing
    presets or filters, controlling a part, adding or replacing a part, editing the parts,
    editing one part, confirming the removal of part 2).

    The hardware controller manager owns one and hands it the device's events; the machine
    reaches the manager, the preset browser and the controller through its host.

    Its first state (BrowsingPresets, set as it is built) only fills the buttons: no LED is
    sent and no enter or exit runs. From then on every change runs exit and enter. A change asked for while a state's code runs (its enter, exit, button, encoder or
    button refresh, and whatever those call) is queued and applied once that code has returned,
    so a running state is never destroyed under itself.
    @code
    MXE3Browser browser(host);          // BrowsingPresets, buttons filled, no LED sent
    browser.EnterBrowsingFilters();     // exit, enter, LEDs
    browser.OnButton(0, true);          // the current state handles it
    @endcode

    Message thread only. */

#include "wrapperlib/src/Midi/IMXE3BrowserHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace Corvell::WrapperLib
{

/** One button of the device's strip. The colour code goes to the device unchanged. */
struct MXE3ButtonItem
{
    std::string mLabel;
    uint16_t mColour = 0;
    int32_t mValue = 0;
    /** 0 off, 1 lit, 2 the liked preset or the selected part-edit mode; at most 3. */
    int32_t mLedState = 1;
};

class MXE3Browser
{
public:
    enum StateId : int32_t
    {
        kNoState = -1,
        kBrowsingPresets = 0,
        kBrowsingFilters = 1,
        kControllingPart = 2,
        kAddingOrReplacingPart = 3,
        kEditingParts = 4,
        kEditingPart1 = 5,
        kEditingPart2 = 6,
        kRemovePart2 = 7
    };

    static constexpr size_t kButtonCount = 4;
    /** Changes waiting while a state's code runs; more are refused. */
    static constexpr size_t kMaxQueuedChanges = 8;
    /** Queued changes applied in one go; states that keep asking for each other stop here. */
    static constexpr int kMaxChangesApplied = 16;

    /** One visit of a state. Buttons act on press; a release is not handled. */
    class State
    {
    public:
        explicit State(MXE3Browser& browser) noexcept : mBrowser(browser) {}
        virtual ~State() = default;
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        virtual int32_t GetStateId() const = 0;
        virtual void OnEnter(State* previous) { (void) previous; }
        virtual void OnExit(State* next) { (void) next; }
        virtual bool OnValidate(bool pressed) { (void) pressed; return false; }
        virtual bool OnBrowse(int32_t step, float value) { (void) step; (void) value; return false; }
        virtual bool OnButton(int32_t index, bool pressed) = 0;
        /** Fills the four button items and sends every LED. */
        virtual void ShowButtons() = 0;
        /** Fills the items and sends only the LEDs that changed. */
        virtual void RefreshButtons() { ShowButtons(); }
        virtual bool IsEditingParts() const { return false; }

    protected:
        MXE3Browser& mBrowser;
    };

    /** Fills the browsing buttons; the host must outlive the machine. */
    explicit MXE3Browser(IMXE3BrowserHost& host);
    ~MXE3Browser();

    MXE3Browser(const MXE3Browser&) = delete;
    MXE3Browser& operator=(const MXE3Browser&) = delete;

    // State entries: false when the machine is already there (or will be, once the queued
    // changes are applied).
    bool EnterBrowsingPresets();
    bool EnterBrowsingFilters();
    bool EnterControllingPart();
    bool EnterAddingOrReplacingPart();
    bool EnterEditingParts();

    /** The change of state; queued while a state's code runs. False for no state or a full queue. */
    bool SetCurrentState(std::unique_ptr<State> state);

    // The current state's operations
    /** kNoState before the first state. */
    int32_t GetStateId() const noexcept;
    /** The state that was current before the last change; kNoState when none. */
    int32_t GetPreviousStateId() const noexcept;
    bool OnButton(int32_t index, bool pressed);
    bool OnBrowse(int32_t step, float value);
    bool OnValidate(bool pressed);
    void ShowButtons();
    void RefreshButtons();
    bool IsEditingParts() const;

    /** Sets one item; an index outside 0..3 or an LED state outside 0..3 changes nothing. */
    void SetButton(int32_t index, bool onlyChanged, const std::string& label, uint16_t colour, int32_t value,
                   int32_t ledState);

    bool IsActive() const noexcept { return mActive; }
    /** The one memory of the screen buttons: the manager renders the strip and lights the
        pressed button from it. */
    const std::array<MXE3ButtonItem, kButtonCount>& GetButtonItems() const noexcept { return mButtonItems; }
    /** Every item's LED written again as it stands (the manager's periodic LED refresh); nothing
        before the first state. */
    void SendLeds();
    IMXE3BrowserHost& GetHost() const noexcept { return mHost; }

private:
    class BrowsingPresetsState;
    class BrowsingFiltersState;
    class ControllingPartState;
    class AddingOrReplacingPartState;
    class EditingPartsState;
    class EditingPartState;
    class RemovePart2State;
    class HookScope;

    bool EnterEditingPart(int32_t part);
    bool EnterRemovePart2();
    bool Enter(std::unique_ptr<State> state);
    /** The id the machine will have once the queued changes are applied. */
    int32_t GetPendingStateId() const noexcept;
    void Apply(std::unique_ptr<State> state);
    /** Runs one operation of the current state, then the changes it asked for. */
    template <typename Hook>
    bool RunHook(Hook&& hook);
    void ApplyQueued();

    // Button sets
    void ShowBrowsingButtons(bool onlyChanged);
    void ShowFilterButtons();
    void ShowPartsButtons();
    void ShowPartButtons(int32_t part, int32_t mode, bool onlyChanged);
    void ShowRemovePartButtons();
    /** SetButton for items whose LED is always sent. */
    void FillButton(int32_t index, const std::string& label, uint16_t colour, int32_t ledState);

    IMXE3BrowserHost& mHost;
    bool mActive = false;
    std::unique_ptr<State> mCurrentState;
    std::unique_ptr<State> mPreviousState;
    bool mHasPrevious = false;
    std::array<MXE3ButtonItem, kButtonCount> mButtonItems;
    int mHookDepth = 0;
    std::deque<std::unique_ptr<State>> mQueued;
};

} // namespace Corvell::WrapperLib
