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

#include "platform/vst3/SingleComponentEffect.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/CorvellProcessor/IEngineHost.h"
#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/CorvellProcessor/SlotTransitionRecord.h"
#include "wrapperlib/src/Params/IBaseController.h"
#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/IParamManager.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"
#include "wrapperlib/src/Undo/IUndoSystemGetter.h"
#include "wrapperlib/src/Undo/UndoSystem.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"
#include "wrapperlib/src/actions/IActionsController.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace Steinberg
{
class IBStream;
class IPlugView;
}

namespace Corvell::JuceCorvellLib::Performance
{
class PerformanceManagerImpl;
}

namespace Corvell::WrapperLib
{

class BaseControllerMessageListener;
class ContentLoader;
class PlugInsManager;
class PlugInsMixer;
class ProcessDataManager;

/** The first base: its construction starts the GUI framework's message manager for the
    process (the first controller's thread becomes the message thread), its destruction
    shuts it down with the last controller. */
struct BaseControllerInitFirst
{
    BaseControllerInitFirst();
    ~BaseControllerInitFirst();

    BaseControllerInitFirst(const BaseControllerInitFirst&) = delete;
    BaseControllerInitFirst& operator=(const BaseControllerInitFirst&) = delete;

    /** The number of constructed controllers of the process. */
    static int GetConstructedCount() noexcept;
};

/** The soft clipper every audio block ends with: samples up to +8 dB pass, louder ones bend
    continuously towards +12 dB, which they never exceed. Audio thread. */
void ApplySafetyClip(Steinberg::Vst::ProcessData& data) noexcept;

class BaseController : public BaseControllerInitFirst,
                       public Steinberg::Vst::SingleComponentEffect,
                       public Steinberg::Vst::IMidiMapping,
                       public IBaseController,
                       public IParamManager,
                       public IParamListener,
                       public IParametersModifier,
                       public JuceCorvellLib::IPresetManager::IListener,
                       public JuceCorvellLib::IUndoSystemGetter,
                       public IActionsController,
                       public IEngineHost
{
public:
    static constexpr uint32_t kNbSlots = 3;
    /** This product's own instrument. */
    static constexpr int32_t kProductInstrumentKey = 82;
    /** Product kind: 7 instrument, 9 effect. */
    static constexpr int32_t kProductKind = 7;

    BaseController();
    ~BaseController() override;

    BaseController(const BaseController&) = delete;
    BaseController& operator=(const BaseController&) = delete;

    //==============================================================================
    // FUnknown: the SDK's interfaces plus IMidiMapping.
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
    JuceCorvellLib::IPresetManager* GetPresetManager() const override { return nullptr; }

    /** Settles the resource files from the module's name (without "lib" and extension). */
    void LoadConfigurationFileNames(const std::string& moduleName);
    /** Applies a preset record to slot 0 with its reserved entries; true when applied. */
    virtual bool setStateFromPresetData(JuceCorvellLib::PresetData& preset, bool honourModified);
    int32_t GetInitialStateResult() const noexcept { return mInitialStateResult; }
    void SetUndoEnabled(bool enabled, bool clear);
    bool IsUndoEnabled() const noexcept { return mUndoEnabled; }
    bool HasParamNamed(const std::string& name, int32_t instrumentKey) const;

    //==============================================================================
    // IParamManager (BaseControllerParams.cpp)
    ParamInterface& GetParamInterface(uint32_t id) override;
    ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) override;
    uint32_t RegisterController(uint32_t id, IParamListener* listener) override;
    void UnregisterController(uint32_t id, IParamListener* listener) override;
    void BeginEdit(uint32_t changeSource, uint32_t id) override;
    void EndEdit(uint32_t changeSource, uint32_t id) override;
    bool SetParamValueFromAnyThread(uint32_t changeSource, uint32_t id, const ParamValue& value) override;
    const ParameterDescriptor& GetParamDescriptor(uint32_t id) const override;
    std::optional<uint32_t> GetReservedParamId(uint32_t index, uint32_t slot) const override;

    /** On the message thread: performs the edit; elsewhere: posts it. */
    bool SetParamValue(uint32_t changeSource, uint32_t id, const ParamValue& value);
    std::optional<uint32_t> GetReservedVstParamId(uint32_t index, uint32_t slot) const;
    std::optional<uint32_t> GetReservedInternalParamId(uint32_t index, uint32_t slot) const;
    void SetParamName(uint32_t id, const std::string& name);
    void SetParamDefaultValue(uint32_t id, float value);
    void SetParamUnits(uint32_t id, const std::string& unit);

    //==============================================================================
    // IParametersModifier (what the engine manager asks)
    const InstrumentParamDescProxy& GetInstrumentParamDescProxy() const noexcept override { return mDescProxy; }
    int GetPresetLoadingTableIndex() const noexcept override { return 0; }
    int32_t GetPresetLoadingParamId(int table, uint32_t slot) const noexcept override;
    std::optional<float> GetParamFloatValue(uint32_t globalId, const SlotParameterSet& parameters) const override;
    ParamDataView GetParamData(uint32_t globalId) const override;
    bool ReadsBackUnsavedParams(uint32_t slot) const noexcept override;
    const SlotParamOverrides* GetSlotParamOverrides(uint32_t slot) const noexcept override;

    /** The float value of an id and its changed flag; -1.0 when there is none. */
    float GetParamFloat(uint32_t id, bool* outChanged = nullptr) const;
    /** The current value of a float parameter; -1.0 for -1, unknown ids and data values. */
    float GetParamNormalizedValue(uint32_t id) const;

    //==============================================================================
    // IParamListener: the controller's own reserved parameters.
    void ParamChangedNotification(uint32_t id, const ParamValue& value, uint32_t changeSource) override;

    // IPresetManager::IListener
    void OnPresetListChanged() override {}
    void OnPresetLoaded() override {}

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
    bool IsAudioProcessingRunning() const noexcept override { return mProcessingActive.load(std::memory_order_acquire); }
    std::optional<int32_t> GetSlotLoadingInstrumentKey(uint32_t slot) const noexcept override;
    std::optional<uint32_t> GetSlotReservedParamId(uint32_t index, uint32_t slot) const noexcept override;
    std::optional<uint32_t> GetSlotReservedInternalParamId(uint32_t index, uint32_t slot) const noexcept override;
    bool IsMappingSource(uint32_t globalId) const noexcept override;
    std::optional<MacroRedirect> GetMacroRedirect(uint32_t globalId, float value) const noexcept override;
    std::optional<float> GetCurrentHostParamValue(uint32_t globalId) const noexcept override;
    std::optional<float> GetCurrentInternalParamValue(uint32_t globalId) const noexcept override;
    void SetParamFromProcessor(uint32_t globalId, const ParamValue& value) override;
    void UpdateFromReadBack() override;
    ParamMappingMgr* GetParamMappingMgr() const noexcept override { return nullptr; }
    JuceCorvellLib::MidiConfigManager* GetMidiConfigManager() const noexcept override { return nullptr; }
    OutputMidiManager* GetOutputMidiManager() const noexcept override { return nullptr; }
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
    /** The controller's parameter objects of a slot as the engine manager takes them. */
    SlotParameterSet MakeSlotParameterSet(uint32_t slot);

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
    void SetSlotsBusy(bool busy);
    bool IsInitialized() const noexcept { return mInitialized.load(std::memory_order_acquire); }
    bool IsTerminating() const noexcept { return mTerminating.load(std::memory_order_acquire); }

    //==============================================================================
    // Message thread work (BaseControllerMessageListener)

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
    // State streams (BaseControllerState.cpp); public for the VST2 adapter and the tests.

    /** Reads one stream (VST2 bank, archive, archive behind a prefix) into `record`. A stream
        that does not parse whole gives kResultFalse and leaves `record` unchanged. */
    Steinberg::tresult readState(Steinberg::IBStream* stream, JuceCorvellLib::PresetData& record);
    /** Adds the reserved "__STATE__RESERVED__" entries to a record. */
    void AddReservedStateKeys(JuceCorvellLib::PresetData& record);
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

protected:
    /** Called by setState after the state was read (empty in this product). */
    virtual void OnAfterSetState() {}

    /** True on the GUI framework's message thread (or when none exists yet). */
    static bool IsMessageThread();

private:
    friend class BaseControllerMessageListener;

    // initialize and terminate, one function per named step (BaseControllerInit.cpp)
    Steinberg::tresult InitializeImpl(Steinberg::FUnknown* context);
    Steinberg::tresult TerminateImpl();
    void ReadHostApplicationName(Steinberg::FUnknown* context);
    void CreateTemporaryFolder();
    bool ReadParameterXml();
    void ListenToReservedParams();
    void ReleaseSlots();
    void ReleaseMessageLoop() noexcept;

    // state (BaseControllerState.cpp)
    void ApplyRecordToSlot0(const JuceCorvellLib::PresetData& record);

    // processing (BaseControllerProcess.cpp)
    bool InitProcessing();
    void ProcessAudioBlock(Steinberg::Vst::ProcessData& data);
    void ProcessParametersOnly(Steinberg::Vst::ProcessData& data);
    static void ClearOutputs(Steinberg::Vst::ProcessData& data) noexcept;
    void BindSlotsToEngine();
    void BindFeedbackStreams(int32_t instrumentKey, uint32_t slot);
    void LockProcessing();
    void UnlockProcessing();

    // parameters (BaseControllerParams.cpp)
    bool PerformEdit(uint32_t changeSource, uint32_t id, const ParamValue& value, BaseParameter& parameter);
    ActionEnvironment MakeActionEnvironment(const SlotLookup& lookup, JuceCorvellLib::BasicShared& constants);
    const ParameterDescriptor& DescriptorOf(uint32_t id) const noexcept;

    //==============================================================================
    std::atomic<bool> mInitialized { false };
    std::atomic<bool> mTerminating { false };
    ReservedParamTables mLiveReserved;
    ReservedParamTables mStagingReserved;
    int32_t mSlotCount = static_cast<int32_t>(kNbSlots);
    ParameterDescriptor mFallbackDescriptor;
    InstrumentParamDescProxy mDescProxy { static_cast<int32_t>(kNbSlots) };
    JuceCorvellLib::PresetData mDefaultPreset;
    std::atomic<bool> mStateWasSet { false };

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
    uint32_t mRegistrationCount = 13;

    std::array<SlotRecord, kNbSlots> mSlots;
    std::array<SlotRecord, kNbSlots> mStagingSlots;
    std::array<SlotParamOverrides, kNbSlots> mSlotOverrides;

    // Shared with the audio thread.
    std::atomic<bool> mProcessingStarted { false };
    std::atomic<bool> mInAudioBlock { false };
    std::atomic<bool> mTransitionSounding { false };
    std::atomic<bool> mProcessingActive { false };
    std::atomic<uint8_t> mTransportRunning { 0 };
    std::array<CCTakeoverTable, 2> mTakeoverTables {};
    std::atomic<bool> mRateWarningArmed { true };
    SlotTransitionRecord mTransition;

    std::unique_ptr<PlugInsManager> mPlugInsManager;
    std::unique_ptr<ProcessDataManager> mProcessDataManager;
    std::unique_ptr<PlugInsMixer> mPlugInsMixer;

    std::unique_ptr<BaseControllerMessageListener> mMessageListener;
    std::unique_ptr<ContentLoader> mContentLoader;

    std::string mHostName;
    int32_t mHostFamily = 0;
    int32_t mInstrumentKey = 0;
    UndoSystem mUndoSystem;
    bool mUndoEnabled = true;
    std::optional<uint32_t> mPanicParamId;
    std::string mInstrumentName;
    int32_t mInitialStateResult = 1;
    std::atomic<bool> mPresetLoading { false };
    std::atomic<bool> mLearnActive { false };
    int32_t mMidiChannelFilter = 0;
    bool mRegisteredWithGui = false;
    // Our share of the process-wide message loop, and the host context whose run loop we
    // attached (released in terminate, or when initialize fails).
    LinuxMessageLoop::Hold mLoopHold;
    Steinberg::FUnknown* mAttachedRunLoopHost = nullptr;
};

} // namespace Corvell::WrapperLib
