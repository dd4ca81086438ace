#pragma once

/** The one object of a plug-in instance: VST3 component, audio processor and edit controller
    at once, and the face through which parameter actions, the engine hosting and the preset
    layers reach the instance.

    The product derives from it (the factory creates the product's class). A host drives it:
    @code
    controller->initialize(hostContext);       // parameters, actions, engine, default state
    controller->setupProcessing(setup);
    controller->setActive(true);
    controller->process(data);                 // audio thread, every block
    controller->getState(stream);              // the slot-0 values as one preset archive
    controller->terminate();
    controller->release();
    @endcode
    Every host entry goes through GuardHostCall: nothing thrown inside reaches the host.
    The audio thread only touches the engine manager, the mixer and atomic flags.
*/

#include "platform/nks/NKSInterfaces.h"
#include "platform/vst3/SingleComponentEffect.h"
#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "jucecorvelllib/src/Midi/IMidiAssignmentManager.h"
#include "jucecorvelllib/src/Midi/MidiRPN.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Utils/StandaloneHostNotifier.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/CorvellProcessor/SlotTransitionRecord.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/NKS/NKSParameterSections.h"
#include "wrapperlib/src/Midi/OutputHWManager.h"
#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Preset/VersionnedPresetConverter.h"
#include "wrapperlib/src/Params/IBaseController.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Remote/RemoteController.h"
#include "wrapperlib/src/VST3/StandaloneMidiInput.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"
#include "wrapperlib/src/Undo/UndoSystem.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"
#include "wrapperlib/src/VST3/JuceRuntime.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/VST3/NKSHostNotifier.h"
#include "wrapperlib/src/VST3/ReservedParamTable.h"
#include "wrapperlib/src/actions/IActionsController.h"
#include "wrapperlib/src/actions/ParamInfoModifier.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Steinberg
{
class IBStream;
class IPlugView;
}

namespace Corvell::JuceCorvellLib::Performance
{
class PerformanceManagerImpl;
class IPerformanceManager;
}

namespace Corvell::JuceCorvellLib
{
struct InstrumentVariationInfo;
class FileToImport;
class PresetBrowserController;
class IScreenReaderAnnouncer;
}

namespace juce
{
class Component;
class Timer;
}

namespace Corvell::JuceCorvellLib::DeclarativeUI
{
class SmartComponent;
}

namespace Corvell::WrapperLib
{

class BaseControllerMessageListener;
class ContentLoader;
class JucedUIBuilder;
struct JucedUIBuilderContext;
class JucedViewComp;
class FeedbackStream;
class RemoteController;
class PlugInsManager;
class PlugInsMixer;
class ISysExImporter;
class StreamingAudioReader;
class PresetManager;
class ProcessDataManager;

/** The first base: its construction holds the GUI framework's runtime for the process (the
    first controller's thread becomes the message thread), its destruction lets it go; the last
    controller or bridge shuts it down. */
struct BaseControllerInitFirst
{
    BaseControllerInitFirst();
    ~BaseControllerInitFirst();

    BaseControllerInitFirst(const BaseControllerInitFirst&) = delete;
    BaseControllerInitFirst& operator=(const BaseControllerInitFirst&) = delete;

    /** The number of constructed controllers of the process. */
    static int GetConstructedCount() noexcept;

private:
    JuceRuntime::Hold mJuceRuntime;
};

/** The soft clipper every audio block ends with: samples up to +8 dB pass, louder ones bend
    continuously towards +12 dB, which they never exceed. Audio thread. */
void ApplySafetyClip(Steinberg::Vst::ProcessData& data) noexcept;

/** The safety clip of a rendered block, and each output channel's silence flag set from its
    samples, in one read of them. Audio thread. */
void ClipAndFlagSilence(Steinberg::Vst::ProcessData& data) noexcept;

class BaseController : public BaseControllerInitFirst,
                       public Steinberg::Vst::SingleComponentEffect,
                       public Steinberg::Vst::IMidiMapping,
                       public IBaseController,
                       public IParamManager,
                       public JuceCorvellLib::IMidiAssignmentManager,
                       public IParamListener,
                       public IParametersModifier,
                       public JuceCorvellLib::IPresetManager::IListener,
                       public JuceCorvellLib::IUndoSystemGetter,
                       public IActionsController,
                       public IControllerInitState,
                       public IEngineHost,
                       public JuceCorvellLib::StandaloneHostNotifier,
                       public JuceCorvellLib::IStandaloneHostListener,
                       public Corvell::INKSHostNotifierOwner,
                       public nks::INKS1Plugin,
                       public nks::INKSMetadataPlugin,
                       public IParamInfoEditor,
                       public IMappingController
{
public:
    static constexpr uint32_t kNbSlots = 3;
    /** This product's own instrument. */
    static constexpr int32_t kProductInstrumentKey = 82;
    /** The product description's kind: 7 for this product. */
    static constexpr int32_t kProductKind = 7;
    /** The kind of the sibling multi-instrument product. */
    static constexpr int32_t kPatcheryProductKind = 9;

    BaseController();
    ~BaseController() override;

    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;

    //==============================================================================
    // FUnknown: the SDK's interfaces plus IMidiMapping and the two NKS faces.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    //==============================================================================
    // IPluginBase (BaseControllerInit.cpp)
    Steinberg::tresult PLUGIN_API initialize(Steinberg::FUnknown* context) override;
    Steinberg::tresult PLUGIN_API terminate() override;

    //==============================================================================
    // IComponent / IEditController state (BaseControllerState.cpp)
    Steinberg::tresult PLUGIN_API setState(Steinberg::IBStream* state) override;
    /** The host sets its handler on its thread while our message thread may be calling it. */
    Steinberg::tresult PLUGIN_API setComponentHandler(Steinberg::Vst::IComponentHandler* handler) override;
    Steinberg::tresult beginEdit(Steinberg::Vst::ParamID tag) override;
    Steinberg::tresult performEdit(Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult endEdit(Steinberg::Vst::ParamID tag) override;
    Steinberg::tresult PLUGIN_API getState(Steinberg::IBStream* state) override;
    Steinberg::tresult PLUGIN_API setComponentState(Steinberg::IBStream* state) override;

    //==============================================================================
    // IAudioProcessor and activation (BaseControllerProcess.cpp)
    Steinberg::tresult PLUGIN_API process(Steinberg::Vst::ProcessData& data) override;
    Steinberg::tresult PLUGIN_API setupProcessing(Steinberg::Vst::ProcessSetup& setup) override;
    Steinberg::tresult PLUGIN_API setActive(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setProcessing(Steinberg::TBool state) override;
    Steinberg::tresult PLUGIN_API setBusArrangements(Steinberg::Vst::SpeakerArrangement* inputs,
                                                     Steinberg::int32 numIns,
                                                     Steinberg::Vst::SpeakerArrangement* outputs,
                                                     Steinberg::int32 numOuts) override;
    Steinberg::uint32 PLUGIN_API getLatencySamples() override;
    Steinberg::uint32 PLUGIN_API getTailSamples() override;
    Steinberg::tresult PLUGIN_API canProcessSampleSize(Steinberg::int32 symbolicSampleSize) override;

    //==============================================================================
    // IEditController (BaseControllerParams.cpp)
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID tag,
                                                     Steinberg::Vst::ParamValue value) override;
    /** The base container's index lookup throws for an index out of range; hosts and scanners
        ask past the end. */
    Steinberg::tresult PLUGIN_API getParameterInfo(Steinberg::int32 paramIndex,
                                                   Steinberg::Vst::ParameterInfo& info) override;
    Steinberg::IPlugView* PLUGIN_API createView(Steinberg::FIDString name) override;

    // IEditController2
    Steinberg::tresult PLUGIN_API setKnobMode(Steinberg::Vst::KnobMode mode) override;
    Steinberg::tresult PLUGIN_API openHelp(Steinberg::TBool onlyCheck) override;
    Steinberg::tresult PLUGIN_API openAboutBox(Steinberg::TBool onlyCheck) override;

    // IMidiMapping: the MIDI CC helper parameter of a (channel, controller).
    Steinberg::tresult PLUGIN_API getMidiControllerAssignment(Steinberg::int32 busIndex, Steinberg::int16 channel,
                                                              Steinberg::Vst::CtrlNumber midiControllerNumber,
                                                              Steinberg::Vst::ParamID& id) override;

    //==============================================================================
    // IBaseController
    JuceCorvellLib::IPresetManager* GetPresetManager() const override;
    /** The instance's own preset manager, from initialize to terminate; null outside. */
    PresetManager* GetOwnPresetManager() const noexcept { return mPresetManager.get(); }

    /** Settles the resource files from the module's name (without "lib" and extension). */
    void LoadConfigurationFileNames(const std::string& moduleName);
    /** Applies a preset record to slot 0 with its reserved entries; true when applied. */
    virtual bool setStateFromPresetData(JuceCorvellLib::PresetData& preset, bool honourModified);
    int32_t GetInitialStateResult() const noexcept { return mInitialStateResult; }
    void SetUndoEnabled(bool enabled, bool clear) override;
    bool IsUndoEnabled() const noexcept override { return mUndoEnabled; }
    bool HasParamNamed(const std::string& name, int32_t instrumentKey) const;

    //==============================================================================
    // IParamManager (BaseControllerParams.cpp)
    ParamInterface& GetParamInterface(uint32_t id) override;
    const ParamInterface& GetParamInterface(uint32_t id) const override;
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override;
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override;
    void UnregisterController(uint32_t id, IParamListener* listener) override;
    void BeginEdit(uint32_t changeSource, uint32_t id) override;
    void EndEdit(uint32_t changeSource, uint32_t id) override;
    bool SetParamValueFromAnyThread(uint32_t changeSource, uint32_t id, const ParamValue& value) override;
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override;
    std::optional<uint32_t> GetReservedParamId(uint32_t index, uint32_t slot) const override;

    /** On the message thread: performs the edit; elsewhere: posts it. */
    bool SetParamValue(uint32_t changeSource, uint32_t id, const ParamValue& value) override;
    std::optional<uint32_t> GetReservedVstParamId(uint32_t index, uint32_t slot) const;
    std::optional<uint32_t> GetReservedInternalParamId(uint32_t index, uint32_t slot) const override;
    void SetParamName(uint32_t id, const std::string& name);
    void SetParamDefaultValue(uint32_t id, float value) override;
    void SetParamUnits(uint32_t id, const std::string& unit);

    //==============================================================================
    // Controller object services: presentation setters, internal data, descriptor queries
    // by name (BaseControllerObject.cpp)

    /** Copies the curve into the VST parameter (when the object is one) and the descriptor. */
    void SetParamMapping(uint32_t id, const MappingTools::PotardMappingHolder& mapping) override;
    // IParamInfoEditor: the presentation changes of parameter actions.
    void SetParamDisplayName(uint32_t id, const std::string& name) override { SetParamName(id, name); }
    void SetParamUnit(uint32_t id, const std::string& unit) override { SetParamUnits(id, unit); }
    /** An internal parameter's value: kind 4 for a float, else the data size; a pointer to
        the float or the bytes; the changed flag; and whether the controller is busy. Zeros
        and null when the id is no internal parameter. */
    void GetInternalParamData(uint32_t id, uint32_t& outKind, const void*& outData, bool& outChanged,
                              bool& outBusy) const;
    void GetInternalParamData(uint32_t id, uint32_t& outKind, const void*& outData, bool& outChanged) const;
    /** Descriptor flags of a parameter found by name in an instrument; false when the name is
        unknown. The float default is returned through `outDefault` when there is one. */
    bool IsParamNamedOptimizeSave(const std::string& name, int32_t instrumentKey, float& outDefault) const;
    bool IsParamNamedSavedInState(const std::string& name, int32_t instrumentKey, float& outDefault) const;
    /** Saved in presets, unless it is saved only after a user's macro change. */
    bool IsParamNamedSavedInPreset(const std::string& name, int32_t instrumentKey, float& outDefault) const;
    bool IsParamNamedResetOnLoad(const std::string& name, int32_t instrumentKey) const;
    /** Slot 0's UI builder (null until the editor builds one) and the content loader. */
    IProductUIBuilder* GetUIBuilder() const noexcept { return mSlots[0].mUIBuilder.get(); }
    ContentLoader* GetContentLoader() const noexcept { return mContentLoader.get(); }

    //==============================================================================
    // Host parameter changes and MIDI controller assignment (BaseControllerHostParams.cpp)

    Steinberg::Vst::ParamValue PLUGIN_API getParamNormalized(Steinberg::Vst::ParamID tag) override;
    /** The parameter object of any id (live or staging slot by the calling thread); null for -1. */
    BaseParameter* FindParamObject(uint32_t id);
    void SetLastSelectedParameterId(uint32_t id, bool deselect, bool driveLearnMode) override;
    void ClearMidiLearnSelection() override;
    int32_t MIDICCAssignmentParamChanged() override;
    /** While learning: assigns (controller, channel) to the selected parameter. */
    virtual void ApplyMidiLearnOnCC(int32_t controller, int32_t channel);
    /** The parameter and value a complete RPN/NRPN message sets, from the default configuration. */
    virtual bool MapRpnToParam(uint32_t& outId, float& outValue, const JuceCorvellLib::MidiRPNMessage& message);
    /** Program-change browsing; true when the value was taken as a program change. */
    bool HandleProgramChange(uint32_t id, float value, int32_t channelFilter);
    /** Runs a playlist step of the browser on the message thread (now when already there). */
    void RunBrowserStep(std::string_view what, std::function<void(JuceCorvellLib::PresetBrowserController&)> step);
    /** The parameter assigned to (controller, channel) in the selected configuration; -1 none. */
    virtual int32_t GetParamIdForCC(int32_t controller, int32_t channel, bool defaultConfig) const;
    /** Whether the user may teach (controller, channel); this product always answers true. */
    virtual bool CanLearnController(int32_t controller, int32_t channel) const;

    // MidiConfigManager overrides: every change is published to the listeners and the views.
    bool SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig) override;
    bool SetMIDICCAssigned(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig,
                           bool notifyHost) override;
    void SetRange(float minimum, float maximum, int32_t controller, int32_t channel, bool defaultConfig) override;
    void SetRelative(bool relative, int32_t controller, int32_t channel, bool defaultConfig) override;
    void AddConfig(const JuceCorvellLib::MidiConfigKey& key, JuceCorvellLib::MidiAssignmentConfig& config,
                   bool controllerList) override;
    void NotifyConfigChanged() override;
    void NotifyAssignmentChanged(int32_t paramId, int32_t controller, int32_t channel, float minimum, float maximum,
                                 bool defaultConfig) override;

    // IMidiAssignmentManager
    bool IsAftertouchController(int32_t controller) const noexcept override { return controller == 128; }
    bool IsPitchBendController(int32_t controller) const noexcept override { return controller == 129; }
    bool CheckControllerLayout(int32_t channels, int32_t perChannel) const noexcept override
    {
        return channels == 16 && perChannel == 130;
    }
    static bool IsNoAssignment(int32_t channel, int32_t controller) noexcept { return channel == 16 && controller == 130; }
    void SetMidiLearnMode(bool on) override;
    int32_t GetSelectedParamForMidiLearn() override { return MIDICCAssignmentParamChanged(); }
    void SelectParamForMidiLearn(int32_t id, bool flag) override;
    int32_t GetMidiAssignParamId() const override;
    /** Throws std::out_of_range when the instrument lacks the parameter. */
    int32_t GetMidiAssignmentChangedParamId() const override;
    int32_t GetMidiLearnTargetParamId() const override;
    int32_t GetMapAssignModeParamId() const override;
    int32_t GetMapAssignTargetParamId() const override;
    std::string GetParamName(uint32_t id) const override;
    /** The MIDI configurations at start: the configuration files, then the controller files. */
    void LoadMidiConfigurations(int32_t instrumentKey);

    /** MPE zone settings, as the mandatory MPE parameters set them. */
    struct MpeSettings
    {
        bool mEnabled = false;
        int32_t mGlobalChannel = 0; ///< 0 lower zone, 15 upper zone
        int32_t mNoteChannels = 15;
        int32_t mSlideController = 74;
    };
    const MpeSettings& GetMpeSettings() const noexcept { return mMpe; }
    void SetMpeSettings(const MpeSettings& settings) noexcept { mMpe = settings; }
    const JuceCorvellLib::MidiRPN& GetMidiRPN() const noexcept { return mMidiRPN; }

    //==============================================================================
    // Parameter manager and edits toward the host (BaseControllerParamManager.cpp)

    void BeginParamEdit(uint32_t changeSource, uint32_t id) override;
    void EndParamEdit(uint32_t changeSource, uint32_t id) override;
    void ChangeRegisteredController(IParamListener* listener, uint32_t oldId, uint32_t newId) override;
    /** The central edit: undo record, store and notify, then the host or the engine. */
    bool PerformParamEdit(uint32_t changeSource, uint32_t id, const ParamValue& value, BaseParameter* parameter,
                          uint32_t slot);
    /** Host gesture bookkeeping around the VST3 beginEdit/endEdit. Editors that move several
        parameters at once open a gesture on each; every one stays open until its own end. */
    bool BeginEdit(uint32_t id);
    bool EndEdit(uint32_t id);
    /** Sends a value straight to the engine through the data bridge. */
    virtual void PushInternalParamData(uint32_t id, const ParamValue& value);

    /** A relative change: whole steps and a fraction of one. */
    struct EncoderSteps
    {
        int32_t mSteps = 0;
        float mFraction = 0.0f;
    };
    virtual EncoderSteps ScaleEncoderSteps(int32_t steps);
    void ApplyRelativeParamChange(uint32_t id, EncoderSteps delta);
    EncoderSteps ControllerValueToSteps(uint32_t id, float value);
    float ToggleValueForController(uint32_t id, float value);
    /** The parameter whose host gesture an edit of `id` opens (its macro when it is mapped). */
    uint32_t GetGestureParamId(uint32_t id) const;
    int32_t GetParamIdAutomation() const noexcept { return mParamIdAutomation; }

    // IMappingController: what the mapping manager asks of the controller.
    IParamManager& GetParamManager() noexcept override { return *this; }
    bool IsHostAutomationEditInProgress() const noexcept override { return mParamIdAutomation != -1; }
    void RecordParameterUndoableChange(uint32_t origin, uint32_t id, const ParamValue& value, bool force) override
    {
        RecordParameterChange(origin, id, value, force);
    }
    /** An undo or redo step moves a target as the user did: its mapping base follows. */
    bool IsApplyingUndoRedo() const noexcept override { return mUndoSystem.IsApplying(); }
    /** Assign mode went on: MIDI learn goes off and its selection is cleared. */
    void SwitchMidiLearnOff() override;
    int32_t GetEditedParamId() const noexcept { return mEditedParamId; }
    /** An edit of this gesture id is open, whatever the parameter: the host's, an internal
        one or a part's. */
    bool IsParamEditInProgress(uint32_t gestureId) const
    {
        return std::find(mEditsInProgress.begin(), mEditsInProgress.end(), gestureId) != mEditsInProgress.end();
    }

    //==============================================================================
    // Macros for the editor, the hardware and the preset manager (BaseControllerMacros.cpp)

    /** Macros counted by the items of slot 0's "Macro Edited"; none without it. */
    bool HasAssignedMacro() const override;
    bool HasMacroTargetingInternalParam() const override;
    bool GenerateDefaultMacros(int32_t slot, std::optional<uint64_t> index) override;
    void ReloadCurrentSlotMapping(int32_t value, std::optional<uint64_t> index) override;
    /** While the preset manager loads or applies a state, a tab change reloads no mappings. */
    bool IsPresetManagerBusy() const override;

    //==============================================================================
    // Mapping propagation and part transfer (BaseControllerParamManager.cpp)

    /** Replaces the mapping manager; refused (false) once processing has started, since the
        audio thread reads it. Message thread. */
    bool SetParamMappingMgr(std::unique_ptr<ParamMappingMgr> manager);
    /** While a part's tab button is held on the hardware: toggles, once per hold, whether
        the edited parameter is transferred to that part, and shows the new state. */
    void ToggleSlotTransferOnEdit(uint32_t paramId, float value);
    /** Writes a text to the hardware controller's display; nothing without one. */
    virtual void ShowHardwareText(const std::string& text);

    //==============================================================================
    // Part edits from a hardware controller (BaseControllerPartEdits.cpp). Message thread;
    // each writes slot 0's reserved part parameters as the shell, never as an undoable edit.

    /** Octave (transpose false) or semitone step of part 1 or 2 (any other part is part 2). */
    void SetPartTranspose(int32_t part, int32_t delta, bool transpose);
    /** Moves the MIDI channel of part 1 or 2 by `delta` entries; other parts do nothing. */
    void ChangePartMidiChannel(uint32_t part, int32_t delta);
    /** Moves the split edge the hardware selected (0..3) by `delta` notes. */
    void ChangeSplitKey(int32_t delta);

    //==============================================================================
    // Preset and filter browsing from a controller (BaseControllerMidiBrowsing.cpp).
    // Message thread; nothing without a preset manager, std::runtime_error when it has no browser.

    void BrowsePresetFromMidi(EncoderSteps step);
    /** Press and release of the preset validate button; a long press consumes the release. */
    void ValidatePresetFromMidi(bool pressed);
    void BrowseFilterFromMidi(EncoderSteps step);
    void ValidateFilterFromMidi(bool pressed);

    //==============================================================================
    // Command dispatch of the reserved parameters (BaseControllerCommands.cpp)

    /** The dispatcher proper, on the message thread (ParamChangedNotification posts to it). */
    void DispatchControllerCommand(uint32_t id, const ParamValue& value, uint32_t changeSource);
    /** Off: every command step looks at every id (the path before the reserved-id test). */
    void SetCommandIdFilter(bool on) noexcept { mCommandIdFilter = on; }
    /** True for sources other than 0, 5 and 11. */
    virtual bool ShouldIgnoreControllerEvent(uint32_t changeSource);
    /** The MPE reserved parameters; true only when "MPE_Enabled" changed state. */
    bool UpdateMpeSettings(uint32_t id, float value);
    /** Whether the state file could be read, and whether it holds "1". */
    std::pair<bool, bool> ReadAccessibilityState() const;
    /** Writes the state file and sets the process-wide switch (also when the file cannot be written). */
    void WriteAccessibilityState(bool enabled);
    /** Timer 1 of the message listener: the validate button is held. */
    void OnValidateLongPress();
    /** Timer 3 of the message listener: the part button is held. */
    void OnPartButtonLongPress();
    /** Says a text to screen readers while accessibility is on. */
    void AnnounceToScreenReader(const std::string& text);
    /** Tests hear the announcements; null restores the system's announcer. */
    void SetScreenReaderAnnouncer(JuceCorvellLib::IScreenReaderAnnouncer* announcer) noexcept;
    int32_t GetGlobalMidiChannel() const noexcept { return mMidiChannelFilter; }
    /** The channel index of part 1 or 2 as "Slot1_MidiChannel" / "Slot2_MidiChannel" last set it. */
    int32_t GetPartMidiChannel(uint32_t part) const noexcept { return mPartMidiChannels[part == 1 ? 0 : 1]; }
    bool IsPartLongPressFired() const noexcept { return mPartLongPressFired; }
    bool IsActiveFilterPreset() const noexcept { return mActiveFilterPreset; }
    bool IsActiveFilterCategory() const noexcept { return mActiveFilterCategory; }
    /** Marks the edits made while it lives as hardware writes (message thread). */
    class HardwareEditScope
    {
    public:
        explicit HardwareEditScope(BaseController& controller) noexcept : mController(controller)
        {
            ++mController.mHardwareEditDepth;
        }
        ~HardwareEditScope() { --mController.mHardwareEditDepth; }
        HardwareEditScope(const HardwareEditScope&) = delete;
        HardwareEditScope& operator=(const HardwareEditScope&) = delete;

    private:
        BaseController& mController;
    };

    //==============================================================================
    // IParametersModifier (what the engine manager asks)
    const InstrumentParamDescProxy& GetInstrumentParamDescProxy() const noexcept override { return mDescProxy; }
    int GetPresetLoadingTableIndex() const noexcept override { return 0; }
    int32_t GetPresetLoadingParamId(int table, uint32_t slot) const noexcept override;
    std::optional<float> GetParamFloatValue(uint32_t globalId, const SlotParameterSet& parameters) const override;
    ParamDataView GetParamData(uint32_t globalId) const override;
    bool ReadsBackUnsavedParams(uint32_t slot) const noexcept override;
    const SlotParamOverrides* GetSlotParamOverrides(uint32_t slot) const noexcept override;
    /** Products with older presets to convert answer their own converter. */
    const VersionnedPresetConverter* GetPresetConverter() const noexcept override
    {
        return &VersionnedPresetConverter::GetSharedInstance();
    }

    /** The float value of an id and its changed flag; -1.0 when there is none. */
    float GetParamFloat(uint32_t id, bool* outChanged = nullptr) const;
    /** The current value of a float parameter; -1.0 for -1, unknown ids and data values. */
    float GetParamNormalizedValue(uint32_t id) const;

    //==============================================================================
    // IParamListener: the controller's own reserved parameters.
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    // IPresetManager::IListener
    // A load or a save (the list changes) gives the device the preset's modified mark.
    void OnPresetListChanged() override { SyncHardwarePresetModified(); }
    void OnPresetLoaded() override { SyncHardwarePresetModified(); }

    // IUndoSystemGetter
    void AddUndoListener(JuceCorvellLib::IUndoSystem::Listener* listener) override;
    void RemoveUndoListener(JuceCorvellLib::IUndoSystem::Listener* listener) override;
    JuceCorvellLib::IUndoSystem* GetUndoSystem() override { return &mUndoSystem; }

    // IActionsController
    bool IsPresetLoading() const override { return mPresetLoading.load(std::memory_order_acquire); }
    bool IsRestoringState() const override { return mRestoringState.load(std::memory_order_acquire); }
    bool IsAnySlotBuildingGui() const override;
    bool IsAnySlotBusy() const override;
    bool IsUndoApplying() const override;
    void NotifyPresetParamModified(uint32_t id, uint32_t slot, int32_t processorInstance) override;
    int32_t FindProcessorIdByName(const std::string& name) override;
    int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept override;

    // IEngineHost (what the data bridge and the mixer ask)
    const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId) const noexcept override;
    const ParameterDescriptor& GetEngineParamDescriptor(uint32_t globalId, int32_t instrumentKey) const noexcept override;
    const InstrumentParamDesc* FindDescriptorTable(int32_t instrumentKey) const noexcept override;
    bool IsAudioProcessingRunning() const noexcept override { return mProcessingActive.load(std::memory_order_acquire); }
    std::optional<int32_t> GetSlotLoadingInstrumentKey(uint32_t slot) const noexcept override;
    std::optional<uint32_t> GetSlotReservedParamId(uint32_t index, uint32_t slot) const noexcept override;
    std::optional<uint32_t> GetSlotReservedInternalParamId(uint32_t index, uint32_t slot) const noexcept override;
    bool IsMappingSource(uint32_t globalId) const noexcept override;
    std::optional<MacroRedirect> GetMacroRedirect(uint32_t globalId, float value) const noexcept override;
    std::optional<float> GetCurrentHostParamValue(uint32_t globalId) const noexcept override;
    std::optional<float> GetCurrentInternalParamValue(uint32_t globalId) const noexcept override;
    void ReadCurrentParamValues(uint32_t slot, std::span<float> hostValues,
                                std::span<float> internalValues) const noexcept override;
    void SetParamFromProcessor(uint32_t globalId, const ParamValue& value) override;
    void UpdateFromReadBack() override;
    ParamMappingMgr* GetParamMappingMgr() const noexcept override { return mParamMappingMgr.get(); }
    JuceCorvellLib::MidiConfigManager* GetMidiConfigManager() const noexcept override
    {
        return const_cast<BaseController*>(this);
    }
    OutputMidiManager* GetOutputMidiManager() const noexcept override { return mOutputMidiManager.get(); }
    /** The message thread, or a host thread that holds the message manager's lock; true
        without a message manager. */
    static bool IsMessageThread();
    /** The hardware controller manager, from initialize to terminate; null outside. */
    OutputHWManager* GetOutputHWManager() const noexcept { return mOutputHWManager.get(); }
    /** Replaces the hardware controller manager by a new one, registered with the undo system;
        initialize calls it once the MIDI output manager exists. */
    void CreateOutputHWManager();
    /** A MIDI-assigned control moved a parameter: shown on the device (any thread). */
    void ShowTouchedParameter(uint32_t paramId, float value, uint8_t controllerNumber, bool mode4, bool pickedUp);
    /** The device's preset-modified mark takes the preset manager's (after a load), then the
        screen tree and the Save LED are told. */
    void SyncHardwarePresetModified();
    /** The same after an edit: the mark becomes 1 unless it is set already. */
    void MarkHardwarePresetModified();
    /** The device controls the manager serves (soft connect, undo and redo buttons); false
        for any other parameter. Message thread. */
    bool RouteHardwareControl(uint32_t id, float value);
    bool IsMidiLearnActive() const noexcept override { return mLearnActive.load(std::memory_order_acquire); }
    bool IsParamBeingEdited(uint32_t slot, uint32_t globalId) const noexcept override;
    std::atomic<uint8_t>& GetTransportRunningMark() noexcept override { return mTransportRunning; }
    CCTakeoverTable& GetCCTakeoverTable(uint32_t table) noexcept override { return mTakeoverTables[table > 0 ? 1 : 0]; }

    //==============================================================================
    // Slots and parameters (BaseController.cpp, BaseControllerParams.cpp)

    /** The live record of a slot (the staging one is used only while a preset is prepared). */
    SlotLookup GetSlotLookup(uint32_t slot);
    /** The parameter object of `id` in the lookup's slot, or null (logged). */
    BaseParameter* FindParamInSlot(uint32_t id, const SlotLookup& lookup) const;
    /** (Re)builds a slot's parameter objects for `instrumentKey` and binds its reserved ids. */
    bool AddParameters(const SlotLookup& lookup, ReservedParamTables& tables, int32_t instrumentKey);
    /** Reads the slot's actions XML and builds its actions; rethrows read errors. */
    void LoadParameterActions(const SlotLookup& lookup, const std::string& instrumentName);
    bool ApplySlotPreferences(uint32_t slot);
    bool SaveParamToPreferences(uint32_t slot, std::optional<uint32_t> id);
    bool GetSlotProperty(const std::string& key, std::string& outText, uint32_t slot) const;
    /** The float stored under `key` for the slot; false when absent or for no such slot. */
    bool GetSlotFloatProperty(const std::string& key, float& outValue, uint32_t slot) const;
    /** The float preference `key` of the slot's preferences file; false when absent or for no such slot. */
    bool GetSlotPreferenceValue(const std::string& key, float& outValue, uint32_t slot) const;
    /** Stores a text or float property of the slot; nothing for no such slot. Message thread. */
    void SetSlotProperty(const std::string& key, std::string value, uint32_t slot);
    void SetSlotFloatProperty(const std::string& key, float value, uint32_t slot);
    /** Re-applies a slot after its properties changed: its values go to its engine again,
        under the slot's lock. Nothing for an empty slot or one without an engine. Message thread. */
    void ApplySlotProperties(uint32_t slot);
    /** The importer of a SysEx file of presets; none in this product. */
    virtual std::unique_ptr<ISysExImporter> CreateSysExImporter(const std::string& file);
    /** The preview player of the editor's audio previews; none unless UsesAudioStreaming. */
    StreamingAudioReader* GetAudioPreviewReader() const noexcept { return mAudioPreviewReader.get(); }
    /** Whether the processing set-up makes a preview player; this product plays no previews. */
    virtual bool UsesAudioStreaming() const { return false; }
    /** "UrlAudioStreamerPlay" of slot 0 moved: starts (above 0.5) or stops the preview, and
        keeps the message listener's clean-up timer running while it plays. Message thread. */
    void PlayAudioPreview(bool play);
    /** The clean-up timer's step: true once the preview player holds nothing any more. */
    bool CleanUpAudioPreview();
    /** Whether an engine of any slot reported an asynchronous load in the last block. */
    bool IsEngineLoading() const noexcept { return mEngineLoading.load(std::memory_order_acquire); }
    /** The controller's parameter objects of a slot as the engine manager takes them. */
    SlotParameterSet MakeSlotParameterSet(uint32_t slot);
    /** The set MakeSlotParameterSet makes, kept until any slot's parameter lists change. */
    const SlotParameterSet& BoundSlotParameterSet(uint32_t slot);
    /** Off: binding makes every slot's set again (the path before the kept sets). */
    void SetKeepsSlotParameterSets(bool on) noexcept { mKeepsSlotParameterSets = on; }

    //==============================================================================
    // Program lists and units (BaseControllerProgramLists.cpp)

    /** The first unit id of the parameter groups (after the root and the 16 channel units). */
    static constexpr int32_t kFirstGroupUnitId = 17;

    struct ParameterSubGroup
    {
        std::string mName;
        std::vector<std::pair<uint32_t, std::string>> mParameters; ///< (index, name)
    };
    struct ParameterGroup
    {
        std::string mName;
        std::vector<ParameterSubGroup> mSubGroups;
    };
    /** Slot 0's host-visible parameters saved in the state or presets, by group and sub-group
        in the order of first appearance ("Master" and "Main" for empty names). */
    std::vector<ParameterGroup> GetParameterGroups() const;
    /** Fills the units, the program lists and the parameters' unit ids (after AddParameters). */
    void CreateProgramLists();
    virtual void ClearUnitsAndProgramLists();
    /** The SDK's answer, with the index checked. */
    Steinberg::tresult PLUGIN_API getUnitInfo(Steinberg::int32 unitIndex, Steinberg::Vst::UnitInfo& info) override;
    /** Event input bus 0, channel 0 to 15: the channel's unit (channel + 1). */
    Steinberg::tresult PLUGIN_API getUnitByBus(Steinberg::Vst::MediaType type, Steinberg::Vst::BusDirection dir,
                                               Steinberg::int32 busIndex, Steinberg::int32 channel,
                                               Steinberg::Vst::UnitID& unitId) override;
    Steinberg::tresult PLUGIN_API setUnitProgramData(Steinberg::int32 listOrUnitId, Steinberg::int32 programIndex,
                                                     Steinberg::IBStream* data) override;
    /** The host family of a host number: 1 Live, 2 Logic, 3 FL Studio, 4 Cubase, 5 Sonar,
        6 Studio One, 7 Pro Tools, 8 MainStage, 9 GarageBand, 10 Reaper, 0 any other. */
    static int32_t GetHostFamilyOf(int32_t hostNumber) noexcept;

    //==============================================================================
    // Reserved parameters (BaseControllerReservedParams.cpp)

    /** False when the slot's instrument lacks the reserved parameter; else AddParamListener. */
    bool AddReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener);
    bool RemoveReservedParamListener(uint32_t index, uint32_t slot, IParamListener* listener);
    bool AddReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener);
    bool RemoveReservedInternalParamListener(uint32_t index, uint32_t slot, IParamListener* listener);
    /** Null when the slot's instrument lacks the parameter. */
    ParamInterface* GetReservedParamInterface(uint32_t index, uint32_t slot);
    const ParamInterface* GetReservedParamInterface(uint32_t index, uint32_t slot) const;
    /** Throw std::out_of_range "ParamInterface for reserved vst|internal <name> not found". */
    ParamInterface& GetReservedVstParamInterface(uint32_t index, uint32_t slot);
    const ParamInterface& GetReservedVstParamInterface(uint32_t index, uint32_t slot) const;
    ParamInterface& GetReservedInternalParamInterface(uint32_t index, uint32_t slot);
    const ParamInterface& GetReservedInternalParamInterface(uint32_t index, uint32_t slot) const;
    bool HasReservedVstParam(uint32_t index, uint32_t slot) const;
    bool HasReservedInternalParam(uint32_t index, uint32_t slot) const;

    //==============================================================================
    // Reserved-parameter operations by name (BaseControllerReservedParams.cpp)

    /** Slot 0's "Mono" (both flags), "MonoInput" and "MonoOutput", each when it exists;
        true when any of the three exists. */
    bool SetMonoInputOutput(bool monoInput, bool monoOutput) override;
    /** The parameter list file of the slot's instrument at `path`; an empty path names
        "<display name>_ParamNames.xml" in the desktop folder. False for a slot above 2. */
    bool WriteParamNamesFile(const std::string& path, uint64_t slot) override;
    /** After a mono or stereo default preset (x 1.0, 0.5 or 0.0): slot 0's "Variations"
        parameters take x, and the edited preset's variation index follows. */
    void ApplyDefaultVariation(float x);
    /** The variation table's entry of an instrument; null when it has none. */
    virtual const JuceCorvellLib::InstrumentVariationInfo* GetInstrumentVariations(uint32_t instrumentKey) const;

    // MIDI controller reset and parameter display information (BaseControllerReservedParams.cpp)
    /** Slot 0's "MIDI Controller" := 0.0 (source 2), when the instrument has it. */
    void ResetMidiControllerParam() override;
    /** Discrete flag, value count and name of a VST parameter; false for -1 or an unknown id. */
    bool GetParamDisplayInfo(int32_t id, bool& outDiscrete, uint64_t& outValueCount, std::string& outName) override;
    /** The VST parameter of a VST id in the view's records; null for an internal id or an
        index outside them. */
    VstParam* FindVstParam(uint32_t id, const SlotLookup& view) const;

    //==============================================================================
    // Reserved-parameter tables, MIDI preference files and state dumps
    // (BaseControllerReservedTables.cpp)

    /** The live or the staging set. */
    ReservedParamTable& GetReservedParamTable(bool staging) noexcept { return staging ? mStagingReserved : mLiveReserved; }
    /** The set the calling thread's lookups read: the staging set on the preset loader's
        thread while its staging mode is 1, the live set everywhere else. */
    const ReservedParamTable& GetLookupReservedTable() const noexcept;
    /** With `exchange`, trades the slot's entries between the live and the staging set. */
    void ExchangeReservedTables(uint32_t slot, bool exchange);
    /** Fills the VST3 controller entries of slot 1 or 2 of `set` from the MIDI preference
        files of the instrument folder `folder`, below the data root. */
    void FillSlotControllerParamsFromMidiPrefs(int32_t key0, int32_t key, ReservedParamTable& set, uint32_t slot,
                                               const std::string& folder);
    /** The display name of an instrument (numbered form with `numbered`); empty when unknown. */
    virtual std::string GetInstrumentDisplayName(int32_t instrumentKey, bool numbered) const;
    /** Debug copies of a host state in the log folder, when "state" logs at debug level. */
    static void DumpStateStream(Steinberg::IBStream* stream, const std::string& fileName);
    static void DumpStateArchive(const JuceCorvellLib::PresetData& state, const std::string& fileName);

    //==============================================================================
    // Host tests

    bool IsRunningInAUWrapper() const;
    bool IsRunningInVst2Wrapper() const;
    bool IsRunningInStandalone() const;
    virtual bool IsRunningInAAXBridge() const;
    bool IsPlainVst3Host() const;
    const std::string& GetHostApplicationName() const noexcept { return mHostName; }
    int32_t GetHostFamily() const noexcept { return mHostFamily; }

    bool IsBusy() const;
    /** IParamManager: IsBusy. */
    bool IsLoadingInBulk() const override { return IsBusy(); }
    void SetSlotsBusy(bool busy);
    bool IsInitialized() const noexcept override { return mInitialized.load(std::memory_order_acquire); }
    bool IsTerminating() const noexcept { return mTerminating.load(std::memory_order_acquire); }

    //==============================================================================
    // Message thread work (BaseControllerMessageListener)

    /** Replaces the listener that carries work to the message thread; initialize makes it. */
    void CreateMessageListener();
    BaseControllerMessageListener* GetMessageListener() const noexcept { return mMessageListener.get(); }
    /** Posts a message to the controller's listener (runs at once on the message thread
        when `runNowOnMessageThread`). */
    virtual void PostControllerMessage(int32_t kind, int32_t argument, const ParamValue& value);
    /** The message-thread step of setState. */
    bool ApplyHostState();
    /** Kind 5 of the message listener: loads the mono, mono-to-stereo or stereo default. */
    void LoadMonoStereoDefault(const ParamValue& value);
    /** Reads the default preset of a bank into the default-preset record. */
    bool InitDefaultPreset(const std::string& bank);

    //==============================================================================
    // Initialize steps: default-preset bank, preset database, accessibility
    // (BaseControllerLifecycle.cpp)

    /** Whether the product's catalogue entry is an effect (kind 9); effects may start from a
        stereo default. */
    virtual bool IsEffectProduct() const;
    /** Whether this product is the sibling multi-instrument product; never for this one. */
    static constexpr bool IsPatchery() noexcept { return kProductKind == kPatcheryProductKind; }
    /** The instruments whose effect product starts from the "Stereo" bank; none in this product. */
    virtual bool IsStereoDefaultInstrument(int32_t instrumentKey) const;
    /** The bank initialize reads its default preset from: "Stereo" or empty. */
    std::string GetInitialDefaultPresetBank() const;
    /** Reads the instruments of the GUI description's "database" element into their keys and
        creates the preset browser controller over the database file. False when the GUI XML
        cannot be read; throws CException for a name that is no instrument. */
    bool OpenPresetDatabase(std::vector<int32_t>& outInstrumentKeys);
    /** The browser controller of the preset manager; nothing while there is no preset manager. */
    virtual void CreatePresetBrowserController(const std::string& databasePath, const std::vector<std::string>& names,
                                               bool storeBrowser);
    /** Whether the product has the pack store: its browser controller is then the store's. */
    virtual bool UsesTonebazaar() const { return false; }
    /** Hands a pack list the account service delivered to the store; false (nothing stored)
        without the store or while its database is being populated. */
    bool DeliverStorePacks(const std::vector<JuceCorvellLib::PurchasablePackInfo>& packs);
    /** Stores a float in `slot`'s plug-in preferences, saving the file at once when asked. */
    void SetSlotPreferenceValue(const std::string& name, float value, bool saveNow, uint32_t slot);
    /** Holds a default in `slot`'s plug-in preferences while they have no such float; saved
        only where the file still lacks it. */
    void SeedSlotPreferenceValue(const std::string& name, float value, uint32_t slot);

    // Preset-browser and hardware hooks (message thread)
    /** The validate long press: toggles the liked mark of the browsed preset. */
    void ToggleBrowsedPresetFavourite(bool stopTimer);
    /** Moves the controlled part on: live, part 1, part 2. */
    void CycleControlledPart();
    /** The controlled part changed (the mapping tab): the hardware shows it. */
    void OnMapControllerTabChanged() override;
    /** Announces the browse position and shows it on the hardware display. */
    void ShowBrowsingTextOnDevice();
    /** Brings the library page of the editor forward when the browser view is not showing. */
    void BringBrowserForward();
    /** Chooses the "MIDI Controller" entry whose name matches a MIDI device's name. */
    void SelectMidiControllerByDeviceName(const std::string& deviceName);
    bool IsValidateLongPressConsumed() const noexcept { return mValidateLongPressConsumed; }
    void SetValidateLongPressConsumed(bool consumed) noexcept { mValidateLongPressConsumed = consumed; }
    /** The accessibility choice: the state file's value goes to the process-wide switch and
        slot 0's "EnableAccessibility"; without one the file is written from the parameter. */
    void ApplyAccessibilityState();
    const std::string& GetAccessibilityStatePath() const noexcept { return mAccessibilityStatePath; }
    /** A preference applied to slot 0 during initialize goes to the engine directly. */
    void HandPreferenceToEngine(uint32_t slot, uint32_t id, const ParameterDescriptor& descriptor,
                                const ParamValue& value);

    //==============================================================================
    // State streams (BaseControllerState.cpp); public for the VST2 adapter and the tests.

    /** Reads one stream (VST2 bank, archive, archive behind a prefix) into `record`, marked as
        read from a saved state, with the host state's source as its state origin and its
        conversion marks cleared. A stream that does not parse whole gives kResultFalse and
        leaves `record` unchanged. */
    Steinberg::tresult readState(Steinberg::IBStream* stream, JuceCorvellLib::PresetData& record);
    /** Adds the reserved "__STATE__RESERVED__" entries to a record, the slot properties among them. */
    void AddReservedStateKeys(JuceCorvellLib::PresetData& record);
    /** Takes the slot properties out of a host state record and gives them to the slots; a
        damaged block is logged and the slots keep theirs, as they do without one. */
    void RestoreSlotProperties(JuceCorvellLib::PresetData& record);
    /** The state record of slot 0: the live values of the parameters saved in the state. */
    JuceCorvellLib::PresetData BuildSlotStateRecord();

    /** Finds the default preset of a bank: an absolute path, a path relative to the root, or "". */
    static std::string FindDefaultPresetPath(const std::string& productName, const std::string& presetRootFolder,
                                             const std::string& featuredListFileName, const std::string& bank);
    /** Reads a default preset file (the path alone or below the root); the record keeps its
        content on failure. */
    static bool LoadDefaultPresetFile(const std::string& path, const std::string& presetRootFolder,
                                      JuceCorvellLib::PresetData& record);

    //==============================================================================
    // Product hooks

    /** The factory of the product's own action tags; null for a tag it does not know. */
    virtual std::unique_ptr<IParamAction> CreateProductAction(const ActionCreatorContext& context);
    /** The processing data bridge (a product may supply its own). */
    virtual std::unique_ptr<ProcessDataManager> CreateProcessDataManager();
    /** The MIDI output devices the output manager opens: the system's unless a product or a
        test supplies others. */
    virtual std::shared_ptr<IMidiOutputDevices> CreateMidiOutputDevices();

    //==============================================================================
    // MIDI output towards hardware controllers (BaseControllerMidiOutput.cpp)

    /** Makes the output manager of this controller; a new one replaces and destroys an old one
        unless the data bridge still uses it. */
    void CreateOutputMidiManager();

    //==============================================================================
    // Accessors for the engine side and the tests

    PlugInsManager* GetPlugInsManager() const noexcept { return mPlugInsManager.get(); }
    PlugInsMixer* GetPlugInsMixer() const noexcept { return mPlugInsMixer.get(); }
    ProcessDataManager* GetProcessDataManager() const noexcept { return mProcessDataManager.get(); }
    const JuceCorvellLib::PresetData& GetDefaultPreset() const noexcept { return mDefaultPreset; }
    const std::string& GetParamXmlPath() const noexcept { return mParamXML; }
    const std::string& GetActionsXmlPath() const noexcept { return mActionsXML; }
    const std::string& GetControllerDefinitionsPath() const noexcept { return mControllerDefinitionsPath; }
    const std::string& GetGuiXmlPath() const noexcept { return mGUIXML; }
    const std::string& GetInstrumentName() const noexcept { return mInstrumentName; }
    ParameterNotifier& GetParameterNotifier() noexcept { return *mParameterNotifier; }
    bool HasProcessingStarted() const noexcept { return mProcessingStarted.load(std::memory_order_acquire); }
    const SlotTransitionRecord& GetTransitionRecord() const noexcept { return mTransition; }

    //==============================================================================
    // Undo recording (BaseControllerUndo.cpp); the edit path calls RecordParameterChange
    // before it stores a value, BeginEdit/EndEdit ask ShouldRecordUndo.

    void RecordParameterChange(uint32_t changeSource, uint32_t id, const ParamValue& newValue, bool force);
    bool ShouldRecordUndo(uint32_t changeSource, uint32_t id) const;
    /** Around a preset load: the whole load becomes one undoable step. */
    void BeginPresetUndo(int32_t partIndex);
    void EndPresetUndo();
    /** Closes an open capture without a step: recording comes back as it was before it. */
    void DiscardPresetUndo();
    /** A preset file moved: the history's preset states, and the state an open capture keeps,
        go to `rename`. */
    void RenamePresetInUndoHistory(const JuceCorvellLib::IPresetManager::PresetRename& rename);
    /** The preset state the last load left, with the values written since (what the next
        recorded edit replaces). */
    const JuceCorvellLib::IPresetManager::SPresetState& GetRunningPresetState() const noexcept
    {
        return mRunningPresetState;
    }
    bool IsPresetUndoOpen() const noexcept { return mPresetUndo.mOpen; }
    /** The history's clock (monotonic nanoseconds); null gives the steady clock back. */
    void SetUndoClock(UndoSystem::Clock clock) { mUndoClock = std::move(clock); }
    UndoSystem& GetUndoHistory() noexcept { return mUndoSystem; }

    //==============================================================================
    // Standalone-host notifications (BaseControllerStandalone.cpp)

    void OnStandaloneHostNotification(int32_t kind, const void* data) override;
    /** Attaches the application's listener, then sends it the MIDI port set-up. */
    void NotifyListeners(Listener* listener) override;
    /** The remote console; null while the console subsystem is absent. */
    virtual std::unique_ptr<RemoteController> CreateRemoteController();
    /** KEYSTRAND_CONSOLE=1: the console is started at initialize in any host. */
    static bool IsConsoleRequestedByEnvironment();
    RemoteController* GetRemoteController() const noexcept { return mRemoteController.get(); }
    /** The standalone application's MIDI input; null in any other host. Not owned. */
    StandaloneMidiInput* GetStandaloneMidiInput() const noexcept { return mStandaloneMidiInput; }
    void SetStandaloneMidiInput(StandaloneMidiInput* input) noexcept { mStandaloneMidiInput = input; }
    /** The instance's performance manager; null before construction finished. */
    JuceCorvellLib::Performance::IPerformanceManager* GetPerformanceManager() const noexcept;
    /** The open editor's component registered under `name` in its GUI XML; null while no editor
        is open (the editor view answers it). */
    virtual juce::Component* GetOpenEditorComponent(const std::string& name) const;

    //==============================================================================
    // The main GUI (BaseControllerGui.cpp). Message thread only.
    //
    // The editor's entry point: BuildMainGui builds slot 0's GUI from the bundle's GUI XML
    // into the root view component, which the controller owns, and answers whether the GUI
    // was built. It always leaves a root view: when the GUI file is missing or broken, or the
    // build fails in any way, the root view shows the error screen with the reason, and
    // nothing is thrown. The editor embeds GetRootViewComponent() in the host's window
    // (hold it through a juce::Component::SafePointer: terminate releases it) and calls
    // ReleaseMainGui when it closes. A second BuildMainGui (a GUI reload) keeps the same root
    // view and content component and rebuilds their children.

    /** A new shell builder for `slot` over this controller's parameters; the caller owns it. */
    virtual std::unique_ptr<JucedUIBuilder> CreateUIBuilder(int32_t slot, const std::string& name,
                                                            JuceCorvellLib::DeclarativeUI::SmartComponent* root);
    /** What a builder of `slot` needs of this controller. */
    JucedUIBuilderContext MakeUIBuilderContext(uint32_t slot);
    /** Creates the root view component "JUCED_VIEW_COMP" when there is none. */
    void CreateMainViewComponent();
    /** CreateUIBuilder, kept as the slot's builder (the previous one is destroyed first). */
    void CreateSlotUIBuilder(int32_t slot, const std::string& name, JuceCorvellLib::DeclarativeUI::SmartComponent* root);
    /** Builds slot 0's GUI; false when it failed (the root view then shows why). */
    bool BuildMainGui(bool caseChecking);
    /** Rebuilds an open editor's GUI; false without one. */
    bool ReloadGui();
    /** The error text of the slot's builder; throws std::runtime_error without a builder. */
    const std::string& GetSlotGuiErrorText(uint64_t slot) const;
    /** Drops the builders of every slot, then the root view. */
    void ReleaseMainGui();
    JucedViewComp* GetRootViewComponent() const noexcept { return mRootViewComponent.get(); }
    /** Slot 0's shell builder; null while no GUI is built. */
    JucedUIBuilder* GetJucedUIBuilder() const noexcept;
    /** The version the GUI resources declare ("resources_version" of the GUI file's root;
        the module's own version when they declare none). */
    const std::string& GetResourcesVersion() const noexcept { return mResourcesVersion; }
    /** The module's version, "1.7.1.5024". */
    static std::string GetPluginVersionString();

    //==============================================================================
    // The GUIs of part slots 1 and 2 (BaseControllerSlotGui.cpp). Message thread only.
    //
    // A part's GUI is built from its instrument's "<display name>_gui.xml" into the main GUI's
    // "Slot <n> View"; its toolbars and settings panel move into the main GUI's placeholders
    // for them. Nothing here throws: failures are logged and answered false.

    /** Builds or rebuilds the GUI of part `slot` for the current preset's instrument of that
        part; nothing when the instrument is the one already shown. A failed build leaves the
        slot without GUI and emits the root's "CurrentGuiBuildInvalid". */
    void BuildSlotGui(uint32_t slot);
    /** Answers true and builds nothing (the main GUI build asks it for the parts). */
    bool BuildLightSlotGui(uint32_t slot);
    /** Builds part `slot`'s GUI from the GUI XML of instrument `name`; false when the file or
        the main GUI's placeholder is missing or the build fails. */
    virtual bool BuildSlotGuiFromXml(uint32_t slot, const std::string& name, bool caseCheck);
    /** Tears part `slot`'s GUI down; answers the slot's GUI-visible flag before. With
        `updateParam` (and not terminating) its "GUI Visible" becomes 0. */
    virtual bool DestroySlotGui(uint32_t slot, bool updateParam);
    /** DestroySlotGui for each part that has a builder, then the builder goes. */
    void DestroyPartGuis();
    /** Whether the host is the product's own standalone application (host type 9). */
    virtual bool IsHostedByOwnStandalone() const;
    /** When the editor opens: a saved "GUI Size" preference becomes the "GUI Size" parameter;
        then slot 0's resolutions are fitted to the display that holds `root`, keeping the size
        when it fits (kept as the document has them without a display). The preference stays. */
    void ApplyGuiSizeOrDisplay(juce::Component& root);
    /** "PluginHostType" := host type / 47 (source 2), when slot 0 has it. */
    void SetHostTypeParam();
    /** The name of the instrument whose GUI part `slot` shows; empty when none. */
    const std::string& GetSlotGuiName(uint32_t slot) const noexcept { return mSlots[std::min<uint32_t>(slot, kNbSlots - 1)].mInstrumentUI; }

    //==============================================================================
    // NKS (BaseControllerNKS.cpp). The notifier: the VST2 adapter hands it the host and
    // forwards the host's requests; a VST3 host's interface comes from the host context.
    Corvell::NKSHostNotifier& GetNKSHostNotifier() noexcept override { return mNKSHostNotifier; }

    // nks::INKS1Plugin and nks::INKSMetadataPlugin
    Steinberg::int32 PLUGIN_API handleNKSRequest(Steinberg::int32 code, Steinberg::int64 value, void* data) override;
    Steinberg::tresult PLUGIN_API writeNKSMetadata(Steinberg::IBStream* stream) override;

    /** The descriptors of the host's parameters, by index (the parameter id). */
    std::vector<const ParameterDescriptor*> GetHostParamDescriptors() const;
    /** Slot 0's host-visible parameters in NKS groups and sections. */
    std::vector<NKSGroup> BuildNKSSections() const;
    /** Encodes the metadata and writes it to `stream` in one write: kResultOk once every byte
        was taken, kResultFalse for a null stream, a refused record or a short or failed write. */
    Steinberg::tresult WriteNKSMetadata(Steinberg::IBStream* stream);
    /** Sound-design aid: the performance page and the groups as "<instrument>_NKS2.txt" in the
        desktop folder, then the same arrangement as a menu at the mouse (through the menu
        runner; empty when the file cannot be opened). False when the file cannot be written. */
    virtual bool WriteNKSFile();
    /** The performance page: the parameters on the eight knobs of the "Quillo 3" configuration
        (controllers 74, 71, 76, 77, 93, 18, 19, 16 on channel 0), at most 8. */
    NKSPerformanceAssignments GetDefaultPerformanceAssignments() const;
    /** Recomputes the host's key colours that depend on `paramId` (-1: the periodic refresh)
        and sends them, when the host takes them. */
    void UpdateKeyboardLightGuide(int32_t paramId);
    /** A reserved parameter of slot 0 changed: a keyboard note becomes the host's key press,
        anything else may change the key colours. Message thread only; the host hears nothing
        from other threads. */
    void ShowOnHostKeyboard(uint32_t id, const ParamValue& value);

    //==============================================================================
    // Feedback streams: what the stream parameters hold (BaseControllerProcess.cpp)

    /** The 8 bytes a stream parameter holds: the slot and the stream index, never an address. */
    struct FeedbackStreamHandle
    {
        uint32_t mSlot = 0;
        uint32_t mStream = 0;
    };
    /** The stream a handle value names, checked against the bridge; null for anything else. */
    FeedbackStream* ResolveFeedbackStream(const ParamValue& handle) const;

    //==============================================================================
    // Slot notification, slot swap and engine output values (BaseControllerSlots.cpp)

    /** Bulk notification of one slot's parameters (slot 0: every slot). Message thread. */
    virtual void RequestSlotNotification(uint32_t slot, uint32_t changeType, const std::function<void()>& callback);
    /** Marks every slot and notifies them on the message thread; requests coalesce. */
    void RequestFullNotification(uint32_t changeType);
    /** Notifies every pending slot (slot 0 or -1: all of them). */
    void NotifyPendingSlots(int32_t slot, uint32_t changeType, const std::function<void()>& callback);
    /** The posted full notification of `changeType`: every slot, marked again. */
    void RunPostedFullNotification(uint32_t changeType);
    void NotifySlotParams(uint32_t slot, uint32_t changeType);
    /** Exchanges the live and staging parameter data of one slot. */
    void SwapSlotData(uint32_t slot);
    /** The product's UI builder of a slot; throws for a slot without one. */
    IProductUIBuilder& GetSlotUIBuilder(uint32_t slot) const;
    void SetSlotUIBuilder(uint32_t slot, std::unique_ptr<IProductUIBuilder> builder);
    /** Runs `work` with the slot marked busy; the mark is cleared also when it throws. */
    void RunWithSlotBusy(uint32_t slot, const std::function<void()>& work);
    /** An engine output value: parameter id slot * 1000000 + engine id. */
    void ApplyEngineOutputValue(uint32_t slot, uint32_t engineParamId, const ParamValue& value, int32_t stepCount);
    /** Applies the engine values the audio thread read back into the slots' lists. */
    void ApplyReadBackValues();
    /** Audio thread: queues one engine output value for the message-thread timer. */
    bool PushEngineOutputValue(uint32_t slot, uint32_t engineParamId, float value, int32_t stepCount, bool displayOnly) noexcept;
    /** Message thread: takes the queued output lists over and applies them. */
    void ApplyEngineOutputValues();
    void SetSlotGuiVisibleMark(uint32_t slot, bool visible) noexcept;
    /** The slot data of the caller's set: the staging set on the preset loader's thread
        while its staging mode is 1, the live set everywhere else. Any thread. */
    SlotLookup GetSlotDataView(uint32_t slot);
    SlotLookup GetSlotDataViewForParam(uint32_t id);
    /** The loader's staging mode on the loading thread, else 0. */
    int32_t GetStagingMode() const noexcept;
    int32_t GetSlotKeyInCallerSet(uint32_t slot) const noexcept;
    bool SlotHasInstrument(uint32_t slot) const noexcept { return GetSlotKeyInCallerSet(slot) != 0; }
    /** What the preset loader sets: the mark of its thread and its staging mode. */
    static void SetPresetLoadingThreadMark(bool mark) noexcept;
    void SetLoaderStagingMode(int32_t mode) noexcept { mLoaderStagingMode.store(mode, std::memory_order_release); }
    /** Makes a freshly built slot live (the preset load's second step). */
    void CompleteSlotSwap(uint32_t slot, bool swap) override;
    /** Binding check and bridge notification after a slot's instrument changed; true when
        every check passed. */
    bool RefreshSlotBindings(const SlotLookup& view, const SlotSendCallback& callback);

    //==============================================================================
    // Slot hand-over after a preset load (BaseControllerSlotHandOver.cpp)

    /** Before the swap: copies the values that survive a preset load from the live to the
        staging slot; nothing unless both hold the same instrument. Message thread. */
    void CarryOverSlotValues(uint32_t slot);
    /** Logs every missing sample of the record's samples manager and tells its listeners
        the status of each sample. Message thread. */
    void CheckMissingSamples(SlotRecord& record);

    //==============================================================================
    // Slot swap hooks (BaseControllerSlots.cpp): empty in the base

    /** Per-slot work after a preset-loaded notification, before the loading state clears. */
    virtual void PostLoadSlotHook(uint32_t slot) { (void) slot; }
    /** Runs when a swap brings a slot another instrument. */
    virtual void SlotInstrumentChangedHook(uint32_t slot) { (void) slot; }
    /** Runs at the end of the swap of slots 1 and 2. */
    virtual void SlotSwappedHook(uint32_t slot) { (void) slot; }

    //==============================================================================
    // Slot refresh after an instrument change (BaseControllerSlotRefresh.cpp)

    /** Tells every parameter action of the slot the current value of each id it watches
        (-1.0 for data values and unknown ids), with change source 4. */
    void NotifySlotActions(uint32_t slot);
    IParamAction* GetSlotPolyLimiter(uint32_t slot) const noexcept override;
    /** Gives each slot's polyphony limiter its instrument; multi mode when slots 1 and 2 both
        hold one. */
    void ApplySlotPolyLimits();
    /** Runs for each slot that a binding refresh covered. */
    virtual void SlotChangedHook(uint32_t slot) { (void) slot; }
    /** Runs for each slot whose preloaded engine is about to be requested live. */
    virtual void SlotSwapRequestedHook(uint32_t slot) { (void) slot; }
    /** Audio thread, after a slot's outgoing engine was parked: must neither lock nor allocate. */
    virtual void SlotParkedHook(uint32_t slot) noexcept { (void) slot; }

    //==============================================================================
    // Editor hooks and keyboard-note release (BaseControllerEditorHooks.cpp)

    void editorDestroyed(Steinberg::Vst::EditorView* view) override;
    void editorAttached(Steinberg::Vst::EditorView* view) override;
    void editorRemoved(Steinberg::Vst::EditorView* view) override;
    /** Presses (100/127) or releases one of slot 0's keyboard-note parameters inside a
        gesture; a released note is left alone unless `force`. */
    void PlayKeyboardNote(uint32_t note, bool on, bool force);
    /** The editor view the host holds; cleared by editorDestroyed. */
    void SetPlugView(Steinberg::IPlugView* view) noexcept { mPlugView = view; }
    Steinberg::IPlugView* GetPlugView() const noexcept { return mPlugView; }

    //==============================================================================
    // Engine swap (BaseControllerSlotSwap.cpp)

    /** Swaps every slot with a preloaded engine and waits for the audio thread (at most 0.5 s). */
    void WaitEndOfEngineSwap(int32_t key0, int32_t key1, int32_t key2, bool staging);
    void WaitEndOfSlotEngineSwap(uint32_t slot, int32_t key, bool staging);
    /** Fades a slot to silence and waits up to 100 ms. */
    void FadeOutSlot(uint32_t slot);
    /** Releases the parked engines of finished swaps; the timer's callback. */
    void FinishEngineSwaps();
    /** Locks or unlocks a slot's engine (slot 0: every slot). */
    void SetProcessorSlotsLocked(bool lock, uint32_t slot);
    /** Marks a slot's pending engine as the one its next swap brings. */
    void SetSlotEnginePreloaded(uint32_t slot, bool staging, bool preloaded) noexcept;
    int32_t GetSlotSwapState(uint32_t slot) const noexcept;
    /** The waits of the requesting side: one poll pause and the clock that bounds them. */
    struct SwapWaitHooks
    {
        std::function<void()> mPause;
        std::function<std::chrono::steady_clock::time_point()> mNow;
    };
    void SetSwapWaitHooks(SwapWaitHooks hooks);
    /** Off: every block visits each slot's swap and fade requests, for comparison tests. */
    void SetSteadyShortcuts(bool on) noexcept { mSteadyShortcuts = on; }
    /** Whether preset loads swap engines while the host plays: on when the instrument's
        engine cache configures a transition kind. Off by default. */
    void SetEngineSwapSupport(bool on) noexcept { mEngineSwapSupport.store(on, std::memory_order_release); }
    bool HasEngineSwapSupport() const noexcept { return mEngineSwapSupport.load(std::memory_order_acquire); }
    /** A load marked the slot as about to be swapped and has not cleared the mark yet. */
    bool IsSlotSwapPending(uint32_t slot) const noexcept
    {
        return slot < kNbSlots && mSlotSwapPending[slot].load(std::memory_order_acquire);
    }
    void ClearSlotSwapPending(uint32_t slot) noexcept
    {
        if (slot < kNbSlots)
            mSlotSwapPending[slot].store(false, std::memory_order_release);
    }
    /** Unless a host state is applied or swap support is off: marks the slot and waits at
        most 100 ms while a swap of it is requested or running. Load steps only, never the
        audio thread. */
    void LockSlotForSwap(uint32_t slot);
    /** Message thread: returns the pending engines of slots without a requested swap to the
        cache and forgets their preloaded marks. */
    void ReleasePendingEngines();
    /** Message thread, slot locks not held: a slot the loader prepared takes its preloaded
        engine (when no swap took it) and completes its hand-over. */
    void SwitchSlotProcessor(uint32_t slot);

    //==============================================================================
    // Slot reload and preset lists (BaseControllerSlotReload.cpp)

    /** Sets the slot's "SlotActive" reserved parameter (slots 1 to 3): on while the slot holds
        an instrument (key not 0). */
    void SetSlotActive(uint32_t slot, int32_t instrumentKey);
    /** Rebuilds a slot for an instrument and preloads its engine into the pending entry. */
    void ReloadParameterXml(uint32_t slot, int32_t instrumentKey);
    /** Saves the slot's preferences and deletes its parameter objects. */
    void ReleaseSlotParameters(uint32_t slot);
    // After a preset's values were applied to a slot (BaseControllerSlotReload.cpp)
    /** Slot 0 forgets the MIDI takeover memory; the edited part follows the preset's parts and
        the browser learns of the load. Throws std::out_of_range for a preset with fewer than
        two parts while a part is edited. */
    void OnSlotPresetApplied(uint32_t slot);
    /** Set when slot 0 received a preset after initialisation outside a state restore. */
    bool IsPresetRefreshPending() const noexcept { return mPresetRefreshPending.load(std::memory_order_acquire); }
    void ClearPresetRefreshPending() noexcept { mPresetRefreshPending.store(false, std::memory_order_release); }
    /** The editor's visibility: slot 0's mark and its "GUI Visible" parameter; returns the
        previous mark. */
    virtual bool SetGuiVisible(bool visible);
    bool IsSlotGuiVisible(uint32_t slot) const noexcept
    {
        return slot < kNbSlots && mSlotGuiVisible[slot].load(std::memory_order_acquire);
    }
    /** The loader of an instrument's description; the caller owns it. */
    virtual std::unique_ptr<ContentLoader> CreateContentLoader(int32_t instrumentKey, bool isMain,
                                                               const std::vector<std::string>& controllerNames);
    /** Refreshes the preset browser's counts; nothing without a preset manager. */
    void UpdatePresetCounts(bool pushPacks, bool refreshBrowser);
    /** Background work of the instance that the preset lists depend on, replacing a finished
        one (a running one is waited for first). The task never waits for the message thread:
        the browser refresh and terminate wait for it there. Never from the audio thread. */
    void SetPendingBackgroundTask(std::future<void> task);
    /** Takes the pending background task and waits for its end; a failure it ended with is
        logged. False when there was none. Never from the audio thread. */
    bool FinishPendingBackgroundTask();
    /** The samples declaration of an instrument: from the samples manager of the slot that
        runs it, else from its actions file. False when there is none. */
    bool GetSampleExportParameters(int32_t instrumentKey, SampleExportParameters& out);
    /** What looking for an instrument's samples declaration ended with. */
    enum class SamplesDeclarationLookup
    {
        kFound,
        kNoActionsFile,    ///< `source` is the file name looked for
        kUnreadable,       ///< the file does not read or parse
        kNoRootNode,
        kNoSamplesManager,
    };
    /** GetSampleExportParameters telling why it found none; `source` names the actions file
        (its path once found). */
    SamplesDeclarationLookup FindSampleExportParameters(int32_t instrumentKey, SampleExportParameters& out,
                                                        std::string& source);

    //==============================================================================
    // Sample-rate warning and preset samples (BaseControllerSlotReload.cpp)

    /** Message thread: disarms the warning, shows it in slot 0's editor when there is one
        (throws std::runtime_error when that editor has no "MessagePopup") and asks the host
        to read the latency again. */
    void ShowSampleRateWarning();
    /** Armed until the warning is shown, armed again by a set-up at or below the engine's
        highest rate; an editor that opens while it is disarmed shows the warning. */
    bool IsSampleRateWarningArmed() const noexcept { return mRateWarningArmed.load(std::memory_order_acquire); }
    /** One of the preset sample collectors: (preset, files, declaration, prefix, flag). */
    using PresetSampleCollector =
        std::function<void(JuceCorvellLib::PresetData&, std::vector<JuceCorvellLib::FileToExport>&,
                           const SampleExportParameters&, const std::string&, bool)>;
    void GatherPresetSamples(JuceCorvellLib::PresetData& preset,
                             std::vector<JuceCorvellLib::FileToExport>& files) override;
    /** Places the sample files of an imported bundle with the samples declaration of the
        preset's instrument; nothing without one. `flag` is not used. */
    void ImportPresetSamplesFor(JuceCorvellLib::PresetData& preset, std::vector<JuceCorvellLib::FileToImport>& files,
                                bool flag);
    /** Runs `collector` with the samples declaration of the preset's instrument; nothing
        without one. When the collector throws, the preset and `files` keep what they held
        and the exception passes on. */
    void WithSampleExportParameters(JuceCorvellLib::PresetData& preset, std::vector<JuceCorvellLib::FileToExport>& files,
                                    bool flag, const PresetSampleCollector& collector);

    //==============================================================================
    // What the preset manager's load steps call (BaseControllerPresets.cpp)

    void SetPresetLoadingFlag(bool loading) noexcept { mPresetLoading.store(loading, std::memory_order_release); }
    /** Sends every slot's values to the engine with processing held; true when bound. */
    bool BindLoadedPresetToEngine();
    /** Asks the host to read every parameter value again (not while a host state is applied). */
    void RestartHostParamValues();

protected:
    /** Called by setState after the state was read (empty in this product). */
    virtual void OnAfterSetState() {}

private:
    friend class BaseControllerMessageListener;
    friend class ControllerOutputMidiHost;

    // initialize and terminate, one function per named step (BaseControllerInit.cpp)
    Steinberg::tresult InitializeImpl(Steinberg::FUnknown* context);
    Steinberg::tresult TerminateImpl();
    void ReadHostApplicationName(Steinberg::FUnknown* context);
    void CreateTemporaryFolder();
    bool ReadParameterXml();
    void ListenToReservedParams();
    // Command dispatch steps (BaseControllerCommands.cpp); each true when the id was its own.
    bool RunChannelAndEditorCommand(uint32_t id, float value, uint32_t source);
    void SelectMidiControllerFromParam(uint32_t id, float value, uint32_t source);
    void SelectGuiSizeFromParam(uint32_t id, float value);
    /** The current device's MIDI port names to the standalone application, when it listens. */
    void SendControllerPortNames(const OutputMidiManager& midi);
    /** The editor's kept anti-aliasing and frame limit onto the root view, when there is one;
        `reformat` re-creates an attached OpenGL context with the pixel format. */
    void ApplyViewRenderingSwitches(bool reformat);
    bool RunBrowsingCommand(uint32_t id, float value, uint32_t source);
    void RoutePresetBrowsing(uint32_t id, float value, bool browse);
    bool RunPartCommand(uint32_t id, float value, uint32_t source);
    void ShiftHeldParts(int32_t delta, bool transpose);
    void OnPartButton(bool pressed);
    bool RunDeviceCommand(uint32_t id, float value, uint32_t source);
    void ReleaseSlots();
    void ReleaseMessageLoop() noexcept;


    // processing (BaseControllerProcess.cpp)
    bool InitProcessing();
    /** False when nothing touched the outputs (they still need the safety clip). */
    bool ProcessAudioBlock(Steinberg::Vst::ProcessData& data);
    void ProcessParametersOnly(Steinberg::Vst::ProcessData& data);
    static void ClearOutputs(Steinberg::Vst::ProcessData& data) noexcept;
    void BindSlotsToEngine();
    void BindFeedbackStreams(int32_t instrumentKey, uint32_t slot);
    void LockProcessing();
    void UnlockProcessing();

    // parameters (BaseControllerParams.cpp)
    /** The parameter object of `id` and its slot's writable descriptor (null when the slot has none);
        both null when `id` names no parameter. */
    std::pair<BaseParameter*, ParameterDescriptor*> FindParamAndDescriptor(uint32_t id);
    // edits (BaseControllerParamManager.cpp)
    /** Parameters that follow an edit of `id`; none in this product. */
    virtual std::vector<std::pair<uint32_t, float>> GetDependentParamChanges(uint32_t id, const ParamValue& value);
    /** The mapping work of an edit, by the descriptor's mapping roles. */
    void PropagateToMappings(uint32_t changeType, uint32_t id, const ParamValue& value,
                             const ParameterDescriptor& descriptor, uint32_t slot, ParamMappingMgr& mappings);
    // MIDI (BaseControllerHostParams.cpp)
    Steinberg::tresult SetParamNormalizedImpl(uint32_t id, double value);
    Steinberg::tresult ApplyMidiHelperValue(uint32_t id, int32_t controller, int32_t channel, double value);
    Steinberg::tresult ApplyLearntController(uint32_t helperId, int32_t controller, int32_t channel, double value);
    Steinberg::tresult GetMidiControllerAssignmentImpl(int32_t busIndex, int32_t channel, int32_t controller,
                                                       Steinberg::Vst::ParamID& id);
    void PublishAssignmentChanged(int32_t paramId, int32_t controller, int32_t channel, bool defaultConfig);
    // Macro assignment of a picked parameter; false when the pick ends there.
    bool AssignPickedParamToMacro(uint32_t id, const ParameterDescriptor& descriptor);
    ActionEnvironment MakeActionEnvironment(const SlotLookup& lookup, JuceCorvellLib::BasicShared& constants);
    const ParameterDescriptor& DescriptorOf(uint32_t id) const noexcept;

    //==============================================================================
    std::atomic<bool> mInitialized { false };
    std::atomic<bool> mTerminating { false };
    ReservedParamTables mLiveReserved { ReservedParamTable::kLiveSet };
    ReservedParamTables mStagingReserved { ReservedParamTable::kStagingSet };
    int32_t mSlotCount = static_cast<int32_t>(kNbSlots);
    ParameterDescriptor mFallbackDescriptor;
    InstrumentParamDescProxy mDescProxy { static_cast<int32_t>(kNbSlots) };
    JuceCorvellLib::PresetData mDefaultPreset;
    std::atomic<bool> mStateWasSet { false };

    /** Calls the host's restartComponent with `flags` when the host has given its handler. */
    void RestartHostComponent(Steinberg::int32 flags);
    bool HasComponentHandler() const;
    // Every use of the host's handler, and its change, are under this lock: the host changes
    // it on its thread and our message thread calls it. Recursive: the host may call back.
    mutable std::recursive_mutex mComponentHandlerMutex;

    // The host may call setState/getState on its own thread while the message thread applies
    // the previous state: both records are read and written under this lock only.
    mutable std::mutex mStateMutex;
    JuceCorvellLib::PresetData mHostState;
    JuceCorvellLib::PresetData mComponentState;
    int32_t mSetStateCount = 0;

    std::unique_ptr<JuceCorvellLib::Performance::PerformanceManagerImpl> mPerformanceManager;
    std::unique_ptr<ParameterNotifier> mParameterNotifier;

    std::string mParamXML;
    std::string mActionsXML;
    std::string mControllerDefinitionsPath;
    std::string mGUIXML;
    std::string mAccessibilityStatePath;

    std::atomic<bool> mRestoringState { false };
    Steinberg::IPlugView* mPlugView = nullptr;
    /** The "GUI Size" parameter holds the size the opening fitted to its screen, not the
        user's: the preferences keep the user's, or none. */
    std::atomic<bool> mGuiSizeFitted { false };
    /** BuildMainGui's work; may throw. */
    bool BuildMainGuiSteps();
    /** Hands a samples manager to the missing-sample popup of the open editor, if there is one. */
    void CollectMissingSamplesInEditor(const SlotActions& actions);
    /** A smart component of the open main GUI by name, searched through the whole tree. */
    JuceCorvellLib::DeclarativeUI::SmartComponent* FindMainGuiComponent(const std::string& name) const;
    /** The main GUI, shown by the editor view while the host has one open. */
    std::unique_ptr<JucedViewComp> mRootViewComponent;
    /** Refreshes an NKS host's key colours while it shows an editor of this instance. */
    std::unique_ptr<juce::Timer> mLightGuideTimer;
    std::string mResourcesVersion;
    uint32_t mRegistrationCount = 13;

    std::array<SlotRecord, kNbSlots> mSlots;
    std::array<SlotRecord, kNbSlots> mStagingSlots;
    std::array<SlotParamOverrides, kNbSlots> mSlotOverrides;

    // Shared with the audio thread.
    std::atomic<bool> mProcessingStarted { false };
    std::atomic<bool> mInAudioBlock { false };
    std::atomic<bool> mTransitionSounding { false };
    std::atomic<bool> mEngineLoading { false };
    std::unique_ptr<StreamingAudioReader> mAudioPreviewReader;
    std::atomic<bool> mProcessingActive { false };
    std::atomic<uint8_t> mTransportRunning { 0 };
    std::array<CCTakeoverTable, 2> mTakeoverTables {};
    std::atomic<bool> mRateWarningArmed { true };
    SlotTransitionRecord mTransition;

    std::unique_ptr<PlugInsManager> mPlugInsManager;
    std::unique_ptr<ProcessDataManager> mProcessDataManager;
    std::unique_ptr<PresetManager> mPresetManager;
    std::unique_ptr<PlugInsMixer> mPlugInsMixer;
    // Processing set-up: the rate the engine and the feedback streams run at (clamped).
    float mEngineSampleRate = 44100.0f;
    // Slot preset applied: a refresh waits for the message thread.
    std::atomic<bool> mPresetRefreshPending { false };
    std::mutex mBackgroundTaskMutex; ///< guards mPendingBackgroundTask, never held while waiting
    std::future<void> mPendingBackgroundTask;

    std::unique_ptr<BaseControllerMessageListener> mMessageListener;
    /** Cleared when the controller goes: a posted browser step then does nothing. */
    std::shared_ptr<std::atomic<bool>> mBrowserStepsAlive = std::make_shared<std::atomic<bool>>(true);
    bool mValidateLongPressConsumed = false;
    std::unique_ptr<ContentLoader> mContentLoader;

    std::string mHostName;
    int32_t mHostFamily = 0;
    int32_t mInstrumentKey = 0;
    // Undo recording (declared before the history, whose clock reads mUndoClock)
    int64_t UndoNow() const;
    void NameUndoTransaction(uint32_t changeSource, uint32_t id, const ParamValue& newValue,
                             const ParameterDescriptor& descriptor);
    /** Puts `value` into the running preset state for a parameter saved in presets; gives the
        value it replaces, or `fallback` when the state held none. */
    ParamValue ExchangeRunningPresetValue(const ParameterDescriptor& descriptor, const ParamValue& value,
                                          const ParamValue& fallback);
    /** An edit that records nothing still changes the value the next recorded edit replaces. */
    void KeepRunningPresetValue(uint32_t id, const ParamValue& value);
    /** The running preset state from the preset manager's, with the values the parameters
        hold now. */
    void RefreshRunningPresetState();
    struct PresetUndoCapture
    {
        bool mOpen = false;
        bool mSavedRecording = true;
        int32_t mPartIndex = 0;
        JuceCorvellLib::IPresetManager::SPresetState mBefore;
        bool mModifiedBefore = false;
    };
    UndoSystem::Clock mUndoClock;
    std::set<uint32_t> mUndoSkipIds;
    JuceCorvellLib::IPresetManager::SPresetState mRunningPresetState;
    PresetUndoCapture mPresetUndo;
    bool mConversionMark = false;
    UndoSystem mUndoSystem { [this] { return UndoNow(); }, nullptr };
    // Standalone-host notifications
    std::unique_ptr<RemoteController> mRemoteController;
    StandaloneMidiInput* mStandaloneMidiInput = nullptr;
    // NKS host notifier, and our reference to a VST3 host's NKS interface (released in
    // terminate)
    void AttachNKSHost(Steinberg::FUnknown* context);
    void ReleaseNKSHost() noexcept;
    Corvell::NKSHostNotifier mNKSHostNotifier;
    Steinberg::IPtr<nks::INKSHost> mNKSHost;
    bool mUndoEnabled = true;
    std::optional<uint32_t> mPanicParamId;
    std::string mInstrumentName;
    int32_t mInitialStateResult = 1;
    std::atomic<bool> mPresetLoading { false };
    std::atomic<bool> mLearnActive { false };
    int32_t mMidiChannelFilter = 0;
    std::array<int32_t, 2> mPartMidiChannels {};
    bool mLatencyReported = false;
    bool mCommandIdFilter = true;
    /** A slot's set as binding last made it, and the list version it was made at. */
    struct KeptSlotSet
    {
        SlotParameterSet mSet;
        uint64_t mVersion = 0;
        bool mValid = false;
    };
    std::array<KeptSlotSet, kNbSlots> mKeptSlotSets;
    /** Bumped by every writer of a slot's parameter lists or of the host container. */
    uint64_t mParamListVersion = 0;
    bool mKeepsSlotParameterSets = true;
    bool mActiveFilterPreset = false;
    bool mActiveFilterCategory = false;
    // The editor's own anti-aliasing and frame limit choices, kept for root views made later.
    std::optional<bool> mViewMultisampling;
    std::optional<int> mViewFrameLimit;
    bool mPartLongPressFired = false;
    JuceCorvellLib::IScreenReaderAnnouncer* mAnnouncer = nullptr;
    // Above 0 while a hardware command writes parameters: no undo record, no modified mark.
    int32_t mHardwareEditDepth = 0;
    // Host parameter changes, MIDI assignment and edits toward the host
    int32_t mParamIdAutomation = -1;
    int32_t mParamBeingSent = -1;
    // The newest open host gesture, and all that are open, oldest first.
    int32_t mEditedParamId = -1;
    std::vector<uint32_t> mOpenGestures;
    // Every open edit by gesture id, one entry per begin, the ones the host never sees included.
    std::vector<uint32_t> mEditsInProgress;
    float mEncoderAccumulator = 0.0f;
    bool mStartupMapping = false;
    bool mGestureOpenedTransaction = false;
    MpeSettings mMpe;
    JuceCorvellLib::MidiRPN mMidiRPN;
    bool mRegisteredWithGui = false;
    // Our share of the process-wide message loop, and the host context whose run loop we
    // attached (released in terminate, or when initialize fails).
    LinuxMessageLoop::Hold mLoopHold;
    Steinberg::FUnknown* mAttachedRunLoopHost = nullptr;

    // Slot notification, engine swap and engine output values
    void HandleSwapRequests(uint32_t transitionKind) noexcept;
    void StartRequestedFades() noexcept;
    void AdvanceFades(uint32_t numSamples) noexcept;
    void SwapSlotEngineNow(uint32_t slot, int32_t key);
    bool IsSlotEnginePreloaded(uint32_t slot, bool staging) const noexcept;
    void WaitWhileSwapRequested(uint32_t firstSlot, uint32_t lastSlot);
    void SettleSwapsOnDeactivation();
    bool SlotRequestsIdle() const noexcept;
    void NoteSlotRequest() noexcept { mSlotRequestCount.fetch_add(1, std::memory_order_acq_rel); }
    // Bumped after every swap or fade request: a quiet block that saw the same count need not
    // visit the slots' request words.
    std::atomic<uint32_t> mSlotRequestCount { 0 };
    uint32_t mSeenSlotRequests = 0;
    bool mSlotRequestsIdle = false;
    bool mSlotRequestsSettled = false;
    bool mSteadyShortcuts = true;
    void MarkAllSlotsPending() noexcept;
    std::atomic<uint32_t> mFullNotificationsPosted { 0 }; ///< one bit per change type with a message posted
    SwapWaitHooks mSwapWaitHooks;
    std::array<std::atomic<bool>, kNbSlots> mSlotGuiVisible {};
    std::atomic<int32_t> mLoaderStagingMode { 0 };
    std::atomic<bool> mMultiCore { false };
    std::atomic<bool> mEngineSwapSupport { false };
    std::array<std::atomic<bool>, kNbSlots> mSlotSwapPending {};
    EngineOutputLists mEngineOutputs;
    // Mapping propagation and part transfer
    std::unique_ptr<ParamMappingMgr> mParamMappingMgr =
        std::make_unique<ParamMappingMgr>(*static_cast<IMappingController*>(this));

    // MIDI output (BaseControllerMidiOutput.cpp). Last: the manager and its sender thread go
    // before anything the manager's host adapter reads.
    /** The controller names of the definition file, none without one; raises on a broken file. */
    std::vector<std::string> ReadControllerNames() const;
    /** Reads the definition file into the output manager and lets it hear the parameters
        its actions follow; raises on a broken file. */
    void LoadControllerDefinitions(int32_t instrumentKey);
    /** Chooses the "MIDI Controller" from the controllers found and the stored choice. */
    void SelectConnectedMidiController(const std::vector<std::string>& connected);
    /** Joins the sender thread and closes the output port. */
    void ReleaseOutputMidiManager() noexcept;
    std::unique_ptr<IOutputMidiHost> mOutputMidiHost;
    std::unique_ptr<OutputMidiManager> mOutputMidiManager;

    //==============================================================================
    // Hardware controller manager (BaseControllerHardware.cpp)

    /** Leaves the undo listeners, then destroys the manager. */
    void ReleaseOutputHWManager() noexcept;
    std::unique_ptr<OutputHWManager> mOutputHWManager;
};

} // namespace Corvell::WrapperLib
