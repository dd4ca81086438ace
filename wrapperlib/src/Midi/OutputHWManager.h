#pragma once

/** The bridge between one instance and the maker's hardware keyboard controllers: it keeps the
    connected device's screen and LEDs in step with the preset browser, the undo system and the
    parameters moved from the device, and answers the device's soft connect.

    It never talks MIDI: what it shows is written into reserved parameters of the controller
    ("Hardware Display", the LEDs, "HardwareSendSoftConnect"), which the MIDI output manager
    frames for the device's port. The device is recognised by the controller name the MIDI
    output manager reports, read anew at every call. Three ways of driving a device: a screen
    tree (its root registers with SetBrowserRoot), the essential generation-3 device's three
    screen messages, and plain display text for every other device.

    Owned by the controller (one per instance); message thread only, timers included.
    @code
    manager = std::make_unique<OutputHWManager>(controller);
    undo.AddListener(manager.get());
    manager->RefreshPresetDisplay(false);
    @endcode */

#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "jucecorvelllib/src/Preset/PresetState.h"
#include "wrapperlib/src/Undo/IUndoSystem.h"
#include "wrapperlib/src/Midi/Controllers/IControllerTreeHost.h"
#include "wrapperlib/src/Midi/HWControllerEvent.h"
#include "wrapperlib/src/Midi/IMXE3BrowserStates.h"
#include "wrapperlib/src/Midi/MXE3Browser.h"
#include "wrapperlib/src/Midi/MXE3BrowserHost.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <juce_events/juce_events.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
class PresetBrowserController;
struct BrowseDisplay;
}

namespace Corvell::WrapperLib
{

class BaseController;
class IHWBrowserRoot;
class ParameterDescriptor;
class SysexScreenTree;
struct ControllerDefinition;

class OutputHWManager : public JuceCorvellLib::IOutputHWManager,
                        public IControllerTreeHost,
                        public juce::MultiTimer,
                        public JuceCorvellLib::IUndoSystem::Listener
{
public:
    static constexpr const char* kMXE3Name = "Marvox Essential mk3";
    static constexpr const char* kQuillo3Name = "Quillo 3";
    static constexpr const char* kMX3Name = "Marvox mk3";

    /** The timers, all one-shot. */
    enum TimerId : int
    {
        kTimerDisplayRestore = 0,
        kTimerParamSend = 1,
        kTimerTooltip = 2,
        kTimerUnused = 3,
        kTimerLikedState = 4,
        kTimerScreenMessages = 5,
        kTimerLedRefresh = 6,
        kTimerDelayedLoad = 7,
        kTimerTouchLock = 8
    };

    /** The controller is not owned and must outlive the manager. */
    explicit OutputHWManager(BaseController* controller);
    ~OutputHWManager() override;

    OutputHWManager(const OutputHWManager&) = delete;
    OutputHWManager& operator=(const OutputHWManager&) = delete;

    //==============================================================================
    // IOutputHWManager
    void OnBrowserStateChanged(const JuceCorvellLib::PresetState& state, bool reselect, bool sameAsLoaded) override;
    void RefreshPresetDisplay(bool reselect) override;
    void ShowBrowserEntry(const JuceCorvellLib::HWBrowserEntry& entry) override;
    void ShowSplitPoint(uint8_t note, bool enabled) override;
    bool ShowLikedState(bool liked, const std::string& presetName) override;
    void RefreshPartsInfo() override;
    void ShowPartOctave(int32_t part) override;
    void ShowPartMidiChannelValue(int32_t part) override;
    void ShowRemovePartPrompt() override;
    void ValidatePreset(bool pressed) override;
    void BrowseFilter(int32_t step, float value) override;
    void ValidateFilter(bool pressed) override;
    void OnControlledPartChanged() override;
    bool GetBrowserHardwareMode() override;
    void SetFilterBrowsing(bool on) override;
    std::string GetLikedMarker() const override { return "F "; }
    void OnPartInsertion(int32_t part) override;
    void OnPartInsertionEnded() override;
    void OnBrowserListChanged() override;
    bool IsMXE3Connected() const override;
    bool IsQuillo3Connected() const override;
    bool IsMX3Connected() const override;
    bool CanSelectFilteringMode() const override;
    void RefreshDisplay() override;
    bool CanShowPlaylistInfo() const override;
    void ShowPresetInfo(const JuceCorvellLib::HWPresetInfo& info) override;

    //==============================================================================
    // The controller's entries

    /** Writes the text into "Hardware Display"; with `remember` it is shown again after a
        parameter display. Nothing happens without that parameter. */
    void SendDisplayText(const std::string& text, bool remember);
    /** A MIDI-assigned control moved `paramId` to `value`. */
    void UpdateParamDisplay(uint32_t paramId, float value, uint8_t controllerNumber, bool mode4, bool pickedUp);
    /** Sends the pending parameter display. */
    void SendParamDisplay();
    void StartSplitPointSetting();
    void ShowPartsInfo(int32_t editIndex, bool editing);
    void ShowPartMidiChannel(int32_t part, const std::string& text);
    void ShowPartSummary(int32_t part, const std::string& valueText, bool transpose, int32_t value);
    void ShowTwoLineMessage(const std::string& line1, const std::string& line2);
    /** The device announced itself. */
    void OnSoftConnect();
    void SendSoftConnect(bool active) override;
    /** which 1: the Undo LED, 0: the Redo LED. */
    void UpdateUndoRedoLEDState(int32_t which, bool pressed);
    /** Looks the device's screen description up and builds its tree; true when the device
        has none or its tree was built with a browser. A failed build leaves no tree. */
    bool BuildSysexBrowser(const std::string& deviceName, bool force);
    /** The root the manager hands the tree's events and states to; the built tree sets it. */
    void SetBrowserRoot(IHWBrowserRoot* root) noexcept { mMidiControllerBrowser = root; }
    IHWBrowserRoot* GetBrowserRoot() const noexcept { return mMidiControllerBrowser; }
    /** The essential generation-3 device's state machine. */
    MXE3Browser& GetMXE3Browser() noexcept { return mMXE3Browser; }
    /** The machine as the manager's browsing and LEDs see it. */
    IMXE3BrowserStates& GetMXE3BrowserStates() noexcept { return mMXE3Host; }

    //==============================================================================
    // Browsing, parts and LEDs

    /** 0 types, 1 genres, 2 sound banks, 3 instruments; the browser's search and filters are
        cleared first whatever the value. */
    void SetFilterCategory(int32_t category) override;
    /** The device's back step out of the filter lists; false hands it to the state machine. */
    bool LeaveFilterBrowsing();
    /** Shows the browser's current entry as the browsed preset. */
    void OnPresetBrowserChanged();
    /** Steps the browser by `delta`; with `delayedLoad` the entry is loaded 300 ms after the
        last step. */
    void BrowsePresetStep(int32_t delta, bool delayedLoad) override;
    /** The processor slot (0 to 2) the device's controls act on. */
    void SelectControlledSlot(int32_t slot) override;
    /** Removes part 1 or 2 of the current preset. */
    void RemoveSlotOnCurrentPreset(int32_t slot) override;
    /** The device's back control: 1 pressed, 0 released. */
    void SendBrowserEvent(int32_t state);
    /** Screen button LED `led` (0 to 3) in `state` (0 to 3). */
    void SetHardwareScreenButtonLEDState(int32_t led, int32_t state);
    /** Screen button `led` (0 to 7) went down or up. */
    void SetLedStateEvent(int32_t led, bool pressed);
    void RefreshScreenLEDs();
    void UpdatePartLEDState();
    void UpdateSaveLEDState(bool pressed);
    void UpdateShortcutLEDColors();
    /** The essential device's state machine registers (null: unregisters) itself. */
    void SetEssentialStates(IMXE3BrowserStates* states) noexcept { mEssentialStates = states; }
    int32_t GetPartLedState() const noexcept { return mPartLedState; }
    void SetPresetModifiedFlag(int32_t modified) noexcept { mPresetModified = modified; }

    /** The tree built from the device's screen description; null when there is none. */
    SysexScreenTree* GetScreenTree() const noexcept { return mScreenTree.get(); }
    /** Whether the controller has "Hardware Display". */
    bool HasHardwareDisplay() const { return GetHardwareDisplayId().has_value(); }
    /** Writes a data value into "Hardware Display" through the one write path of the device's
        output parameters; nothing happens without that parameter. */
    void WriteHardwareDisplay(const ParamValue& value);

    //==============================================================================
    // What the controller's command dispatch calls (OutputHWManagerCommandHooks.cpp)

    /** Offers an event to the screen tree; true when the tree took it (false without a tree). */
    bool DispatchToSysexBrowser(const HWControllerEvent& event);
    bool HasSysexBrowser() const noexcept { return mMidiControllerBrowser != nullptr; }
    /** Offers a browse step (whole steps and fraction) to the essential device's state
        machine; true when its current state took it. */
    bool OfferBrowseToStateMachine(int32_t steps, float fraction);
    /** Offers a validate press or release to the state machine; true when taken. */
    bool OfferValidateToStateMachine(bool pressed);
    /** The state machine shows its current screen and buttons again. */
    void RefreshBrowser() override;
    /** The part being edited already holds the validated preset: slot 0 is selected again. */
    void OnPresetAlreadyInPart();
    void ShowBrowseResult(const JuceCorvellLib::BrowseDisplay& result);
    /** The split edge the parts screen edits: 0, 1 part 1 low and high, 2, 3 part 2. */
    int32_t GetSelectedSplitEdge() const noexcept { return mPartsEditIndex; }
    //==============================================================================
    // IControllerTreeHost: what a screen tree asks of the manager, the controller, the preset
    // manager and the preset browser. The tree's own face forwards here.
    void SetMidiControllerBrowser(MidiControllerBrowser* browser) override;
    MidiControllerBrowser* GetMidiControllerBrowser() const override;
    bool GetBrowserHardwareMode(std::int32_t slot) override;
    bool IsSnapshotLiked() const override { return mBrowserState.mPreset.mId.mIsFavorite; }
    bool HasPresetBrowser() const override;
    void SetLikedOnlyFilter(bool on) override;
    void SetLoadedPresetFavorite(bool liked) override;
    std::int32_t GetPartInsertionTarget() const override { return mPartInsertion; }
    void ToggleHighlightedLike(bool flag) override;
    std::optional<std::size_t> GetHardwareDisplayCapacity() const override;
    void SetHardwareDisplay(const ParamValue& value) override { WriteHardwareDisplay(value); }
    std::string GetCurrentPresetName() const override;
    bool HasSecondPart() const override;
    float GetMapControllerTab() const override;
    bool IsPresetMulti() const override;
    void RefreshCurrentPreset() override;
    void SelectFirstSlot() override;
    void SyncPresetModified() override;
    void UpdateBrowserState() override;
    void RefreshBrowser(std::int32_t slot) override;
    bool HasController() const override { return mController != nullptr; }
    void SetSplitShortcut(bool pressed) override;
    void SetPartShortcut(std::optional<std::int32_t> part, bool held) override;
    std::vector<std::string> GetPlaylistNames() const override;
    /** No playlist is activated from the device: the request is only logged. */
    void SetActivePlaylist(std::int32_t index) override;
    JuceCorvellLib::PresetDataId GetShownPresetRecord() const override { return mBrowserState.mPreset.mId; }
    std::optional<JuceCorvellLib::PresetDataId> GetLoadedPresetRecord() const override;
    bool IsPresetModified() const override { return mPresetModified != 0; }
    std::string GetHighlightedPresetName() const override;
    std::int32_t GetBrowsedPart() const override;
    std::vector<std::string> GetFilterValues(std::int32_t mode, const std::string& type) const override;
    std::uint32_t GetInstrumentKey(const std::string& name) const override;
    bool BackFromFilters(std::int32_t value) override;
    /** Whether filters are being browsed from the device. */
    bool IsFilterBrowsing() const noexcept { return mFilterBrowsing; }

    // IUndoSystem::Listener
    void UndoStateChanged() override;

    // juce::MultiTimer
    void timerCallback(int timerId) override;

    //==============================================================================
    // State, for the controller and the screens
    const std::string& GetLastDisplayText() const noexcept { return mLastDisplayText; }
    const std::array<std::string, 3>& GetScreenMessages() const noexcept { return mScreenMessages; }
    const JuceCorvellLib::PresetState& GetBrowserState() const noexcept { return mBrowserState; }
    bool IsBrowsedDifferentFromLoaded() const override { return mBrowsedDiffersFromLoaded; }
    int32_t mShortcutPart = 0;
    bool mPartShortcutsActive = false;

private:
    friend class MXE3BrowserHost;

    // Device and parameters
    std::string GetDeviceName() const;
    const ControllerDefinition* GetDeviceDefinition() const;
    JuceCorvellLib::IPresetManager* GetPresetManager() const;
    /** Raises the preset browser's absence as the browsing operations do. */
    JuceCorvellLib::PresetBrowserController& GetPresetBrowser() const;
    std::optional<uint32_t> GetHardwareDisplayId() const;
    /** The one write path of the device's output parameters: always sent, never undone,
        never marks the preset. */
    void WriteHardwareParam(uint32_t id, const ParamValue& value);
    float ReadReserved(uint32_t index, float absent) const;

    // Display feedback
    void SetScreenMessages(const std::string& main, const std::string& title);
    void SendScreenMessages();
    std::string BuildTitleLine(uint8_t icon, const std::string& title) const;
    std::string BuildButtonStrip() const;
    std::string GetPresetDisplayName(const JuceCorvellLib::PresetState& state) const;
    std::string GetInstrumentDisplayName(const JuceCorvellLib::PresetState& state) const;
    bool IsLoadedPreset(const JuceCorvellLib::PresetState& state) const;
    bool ShowsLoadedPresetName(const JuceCorvellLib::PresetState& state) const;
    std::string GetTypeLine(const JuceCorvellLib::PresetState& state) const;
    /** The two playlist texts of a state that is a playlist entry; none for any other state. */
    std::optional<std::pair<std::string, std::string>> GetPlaylistTexts(const JuceCorvellLib::PresetState& state) const;
    void ShowPresetText(const JuceCorvellLib::PresetState& state);
    void ShowPresetScreen(const JuceCorvellLib::PresetState& state, bool reselect);
    void ShowEntryText(const JuceCorvellLib::HWBrowserEntry& entry, bool bracketTitle, bool bracketName, uint8_t icon);
    void RestoreDisplay();

    // Browsing, parts and LEDs
    /** The essential device's state machine, or none. */
    bool IsEssentialBrowsingFilters() const;
    void EnterEssentialState(IMXE3BrowserStates::State state);
    /** The state after the filter lists: adding or replacing a part during an insertion, else
        browsing presets. */
    void LeaveEssentialFilterState();
    /** A reserved LED parameter written as state / divisor: nothing for a missing parameter,
        and never a value outside 0..1. */
    void WriteLed(uint32_t index, int32_t state, int32_t divisor);
    void ShowBrowsedPreset(const JuceCorvellLib::PresetDataId& id);

    // Touched-parameter display
    /** The value text of a parameter whose instrument describes it through TOOLTIP_UPDATE:
        asks the engine for it and, when TOOLTIP_TEXT exists, awaits the answer. True when
        the engine was asked (the text is then empty). */
    bool RequestTooltipText(uint32_t paramId, const ParameterDescriptor& descriptor);
    /** TOOLTIP_TEXT up to its first NUL byte. */
    std::string ReadTooltipText() const;
    void BuildPendingParamDisplay(float value);
    void OnParamSendTimer();

    BaseController* mController;
    std::string mLastDisplayText;
    std::string mPendingDisplay;
    std::array<std::string, 3> mScreenMessages;
    std::string mParamName;
    std::string mParamValueText;
    int32_t mParamSourceCC = 0;
    bool mParamMode4 = false;
    // While the engine is asked for a value text: TOOLTIP_TEXT's id, else -1 (internal ids
    // are negative as 32-bit ints, so only -1 means none).
    int32_t mTooltipParamId = -1;
    uint32_t mParamId = 0;
    int32_t mTooltipUpdateParamId = -1;
    int32_t mTooltipIndex = -1;
    bool mParamNameChanged = true;
    float mParamValue = 0.0f;
    std::chrono::steady_clock::time_point mLastParamDisplayTime;
    JuceCorvellLib::PresetState mBrowserState;
    bool mBrowsedDiffersFromLoaded = false;
    bool mScreenMessagesPending = false;
    bool mLedRefreshPending = false;
    bool mFilterBrowsing = false;
    int32_t mPresetModified = 0;
    HWControllerEvent mParamEvent;
    bool mParamEventValid = false;
    int32_t mPartInsertion = 0;
    std::string mPartInsertionText;
    // Unknown until first written: the creation's notification always reaches the device.
    int32_t mUndoLedState = -1;
    int32_t mRedoLedState = -1;
    IHWBrowserRoot* mMidiControllerBrowser = nullptr;
    IMXE3BrowserStates* mEssentialStates = nullptr;
    // The tree and its registry, torn down together.
    std::unique_ptr<SysexScreenTree> mScreenTree;

    int32_t mPartsEditIndex = 0;
    bool mPartsEditing = false;
    int32_t mPartLedState = 0;
    const uint8_t mNameWidth = 14;
    const uint8_t mSendDelayMs = 33;
    const uint8_t mTouchLockMs = 200;
    // Built last: the machine fills its buttons from the controller as it is constructed.
    MXE3BrowserHost mMXE3Host{ *this, mController };
    MXE3Browser mMXE3Browser{ mMXE3Host };
};

} // namespace Corvell::WrapperLib
