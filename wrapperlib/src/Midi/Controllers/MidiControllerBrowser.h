#pragma once

/** The root of a device's screens in a controller screen tree, and the one object of the tree
    the hardware controller manager knows.

    It registers itself with the manager when constructed, turns the manager's preset browser
    state into named signals for the screens, offers named slots through which screen
    descriptions drive the preset browser and the manager, keeps the history of the browser's
    states for going back, and is the exit through which the tree's bytes reach the device: the
    controller's "Hardware Display" parameter.
    @code
    class Browser : public MidiControllerBrowser
    {
        int GetState() const override { return mState; }
        void SetState(int state, bool restoring) override
        {
            const int old = std::exchange(mState, state);
            ApplyStateChange(old, state, restoring);
        }
        int GetStateCount() const override { return 6; }
        int mState = 0;
    };
    @endcode
    State 0 is the home state: returning to it empties the history. State changes requested
    while one is being applied (from a hook or a screen following "StateChanged") are queued and
    applied after it (the latest request wins). Message thread only. */

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Midi/Controllers/SysexComponent.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class IControllerTreeHost;

class MidiControllerBrowser : public SysexComponent
{
public:
    /** The most states kept for going back; the oldest goes first. */
    static constexpr std::size_t kMaxStateHistory = 64;
    /** The most queued state changes applied in a row before further ones are refused. */
    static constexpr int kMaxQueuedStateChanges = 8;

    MidiControllerBrowser(std::string name, IControllerTreeHost& manager);
    ~MidiControllerBrowser() override;

    /** Takes soft-connect events: the whole tree is displayed again. */
    bool HandleEvent(const HWControllerEvent& event) override;
    /** Hands the bytes to the device-bytes signal, whose first receiver writes them to the
        device. */
    void SendBytes(const Bytes& bytes) override;

    virtual int GetState() const = 0;
    virtual void SetState(int state, bool restoring) = 0;
    virtual int GetStateCount() const = 0;
    virtual void SetControlledSlot(int slot);
    /** The colour of part 1 or 2, or of the whole preset for any other value. */
    virtual std::uint32_t GetSlotColor(int slot) const;
    virtual void EnterBrowsingPresets();
    virtual void EnterAddingOrReplacingPart();
    virtual void EnterRemovingPart2();
    virtual void EnterKeyboardSettings();
    virtual void EnterEditPreset();
    virtual void SetHotswappedSlot(int slot);
    virtual void RemoveInstrumentFromSlot(int slot);
    /** Whether a browser state handed over now is shown; the manager shows nothing of a
        refused one. */
    virtual bool CanDisplay() const;
    /** The state change's first hook, while still in `oldState`. */
    virtual void OnExitState(int oldState, int newState, bool restoring);
    /** The state change's second hook, once in `newState`. */
    virtual void OnEnterState(int newState);
    /** The keyboard-settings screen takes its colour from the preset again. */
    virtual void ResetKeyboardSettingsColor();
    virtual void OnPresetRecord(const JuceCorvellLib::PresetDataId& record);

    /** Signals the browser state to the screens and redisplays the tree. */
    void OnPresetBrowserState(const JuceCorvellLib::PresetDataId& record);
    /** Names the add-part button while a part is being added or replaced. */
    void UpdateAddPartText();
    /** The common part of every state change; called by SetState with the state it left. */
    void ApplyStateChange(int oldState, int newState, bool restoring);
    /** Goes back one state; in the home state asks the manager to show the loaded preset or
        to soft-connect. False when there was nothing to go back to. */
    bool UndoState();
    /** SetState, or queued when a change is being applied; states outside the browser's
        range are refused. */
    void RequestState(int state);

    const std::deque<std::int64_t>& GetStateHistory() const noexcept { return mHistory; }
    bool IsRestoring() const noexcept { return mRestoring; }

    // The signals the manager emits and the screens follow.
    boost::signals2::signal<void(const Bytes&)>& DeviceBytes() noexcept { return mDeviceBytes; }
    boost::signals2::signal<void()>& BrowserStateUpdated() noexcept { return mBrowserStateUpdated; }
    boost::signals2::signal<void()>& PresetModifiedChanged() noexcept { return mPresetModifiedChanged; }
    /** The editor's highlighted filter changed: its value and its category name. */
    boost::signals2::signal<void(const std::string&, const std::string&)>& FilterHighlighted() noexcept
    {
        return mFilterHighlighted;
    }
    boost::signals2::signal<void(int)>& ControlledSlotChanged() noexcept { return mControlledSlotChanged; }
    boost::signals2::signal<void(const std::string&)>& ControlledSlotColorChanged() noexcept
    {
        return mControlledSlotColorChanged;
    }
    boost::signals2::signal<void(int)>& HotswappedSlotChanged() noexcept { return mHotswappedSlotChanged; }
    boost::signals2::signal<void(const std::string&)>& SetTextForAddOrReplaceSlot() noexcept
    {
        return mSetTextForAddOrReplaceSlot;
    }

protected:
    /** Fails with "The preset Browser Controller hasn't been created yet" without one. */
    void RequirePresetBrowser() const;

    IControllerTreeHost& mManager;

private:
    void RegisterSlots();
    void LikeHighlightedPreset();
    void WriteHardwareDisplay(const Bytes& bytes);

    bool mChangingState = false;
    boost::signals2::signal<void(int)> mStateChanged;
    boost::signals2::signal<void(const Bytes&)> mDeviceBytes;
    boost::signals2::signal<void()> mBrowserStateUpdated;
    boost::signals2::signal<void()> mPresetModifiedChanged;
    boost::signals2::signal<void(const std::string&, const std::string&)> mFilterHighlighted;
    boost::signals2::signal<void(int)> mLikeChanged;
    boost::signals2::signal<void(int)> mShowSlotControls;
    boost::signals2::signal<void(int)> mControlledSlotChanged;
    boost::signals2::signal<void(const std::string&)> mControlledSlotColorChanged;
    boost::signals2::signal<void(int)> mHotswappedSlotChanged;
    boost::signals2::signal<void(const std::string&)> mLoadedPresetName;
    boost::signals2::signal<void(int)> mIsCurrentPresetHighlighted;
    boost::signals2::signal<void(int)> mPresetMultiChanged;
    boost::signals2::signal<void(const std::string&)> mSetTextForAddOrReplaceSlot;
    boost::signals2::signal<void(const std::string&)> mSetTextAddPartButton;
    bool mRestoring = false;
    std::deque<std::int64_t> mHistory;
    std::optional<int> mQueuedState;
    int mApplyDepth = 0;
    bool mDrainingQueue = false;
};

} // namespace Corvell::WrapperLib
