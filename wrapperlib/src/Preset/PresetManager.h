#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvell::WrapperLib
{

class BaseController;
class StreamingAudioReader;

/** The plug-in's preset manager: puts presets into the running instrument in two steps.

    Step 1 reads and converts the preset on the loader thread (or the caller's thread for a
    synchronous load); step 2 writes the values into the parameters, binds them to the
    engine, records one undoable change, lets the mapping manager load the slot's mappings
    and tells the listeners, on the message thread.
    @code
    PresetManager manager(&controller);
    manager.RequestPresetLoad({ path, 0, 82, 0, true, 1 });   // returns at once
    ...
    manager.Shutdown();                                       // from terminate
    @endcode
    Everything but the load steps runs on the message thread.
*/
class PresetManager : public JuceCorvellLib::IPresetManager, public IMappingPresetManager
{
public:
    using PresetLoadRequest = JuceCorvellLib::PresetLoadRequest;

    explicit PresetManager(BaseController* controller);
    ~PresetManager() override;

    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    /** Writes the live values of part 0 to `path` as a preset named after the edited one. */
    bool SavePresetToFile(const std::string& path, const JuceCorvellLib::PresetDataId& id);

    /** Ends every wait of a load and stops the loader thread; terminate calls it first. */
    void Shutdown();
    /** A restored host state never waits for an unfinished load, nor keeps the browser's row
        on it. */
    void ClearLoadFlags();

    bool IsBusy() const noexcept { return mLoader->IsBusy() || mLoading.load() || mStep2Running.load(); }
    AsyncPresetLoader& GetLoader() noexcept { return *mLoader; }
    PresetParamWrapper& GetParamWrapper() noexcept { return *mWrapper; }

    // IMappingPresetManager
    /** Puts a mapping's value straight into the engine-side tables; nothing for an id outside
        them. Message thread. */
    void SetParamValueFromMapping(uint32_t id, float value) override;
    /** A yes/no query of the mapping manager about a slot: false in this product. */
    bool ControllerQueryE(int slot) override;

    // IPresetManager
    /** Queues (async) or runs (sync) a load; false when it was refused or dropped, which is
        also reported to the browser toolbar. Any thread. */
    bool RequestPresetLoad(const PresetLoadRequest& request) override;
    /** Step 1 and the hand-over to step 2; false when nothing will be loaded. */
    bool LoadPresetAndFinish(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request) override;
    bool IsApplyingState() override;
    bool WriteTemporaryPresetDataFile(std::string& outPath, const JuceCorvellLib::PresetData& preset) override;
    void SetPresetLoadingState(bool loading, uint32_t slot) override;

    // What the manager forwards to the controller and its mapping manager
    // (PresetManagerController.cpp); without a controller each gives its neutral answer.
    bool IsControllerLoadingPreset() override;
    bool IsControllerBusy() override;
    void SetMapControllerTab(float value) override;
    float GetMapControllerTab() override;
    /** Stores the part and makes it the mapping tabs' slot; back on part 0 the assign mode ends. */
    void SetCurrentPart(std::int32_t part) override;
    bool GenerateDefaultMacros(std::int32_t part, const PresetLoadRequest& request) override;
    /** Re-reads the part's mappings from its mapping parameters; false for no such part. */
    bool ReloadSlotMapping(std::int32_t part, const PresetLoadRequest& request) override;
    /** Fits macros 1 to 4 whose ranges a preset left outside [0, 1]; true when one changed. */
    bool HasMacroChanges() override;
    /** Puts the record into the running instrument as a restored state would, without marking
        it modified; false without a controller or when the load failed. Message thread. */
    bool ApplyPresetData(const JuceCorvellLib::PresetData& preset) override;
    /** The mapping manager's fit (HasMacroChanges), then the ranges the edited record stores
        for mapped macro entries are bounded to [0, 1]: this instrument has no macro parameters
        of its own, so only the record holds them. True when anything changed. */
    bool RepairMacroValues() override;
    JuceCorvellLib::IOutputHWManager* GetOutputHWManager() override;
    bool ControllerQueryA() override { return mController != nullptr; }
    bool ControllerQueryB() override { return mController != nullptr; }
    bool ControllerQueryC() override { return mController != nullptr; }
    /** The controller's parameter listing for sound designers. */
    void WriteNKSFile() override;
    /** For the product's own instrument: the addresses of the help pages shipped with the
        resources, under the help keys; false for any other instrument. */
    bool GetInstrumentInfo(std::int32_t instrumentKey, nlohmann::json& info) override;
    JuceCorvellLib::DeclarativeUI::UIBuilder* GetMainUIBuilder() override;
    std::unique_ptr<JuceCorvellLib::DeclarativeUI::UIBuilder> CreateUIBuilder(std::int32_t slot,
                                                                             juce::Component* component) override;
    JuceCorvellLib::IUndoSystemGetter* GetUndoSystemGetter() override;
    void SetHardwareFilterMode(float value) override;
    bool IsPatchery() const override;
    /** The browser's parameter is the hardware's filter mode (internal parameter 11). */
    void SetBrowserParameter(float value) override;
    /** Selects entry `index` (truncated) of the hardware filter display's names. */
    void SetHardwareFilterDisplay(float index) override;
    void StopAudioPreview() override;
    /** "PresetMode" of the part's slot: 1 while the part holds a multi preset. */
    void UpdateMultiStateParameter(std::int32_t part) override;
    void SetCurrentPreset(const JuceCorvellLib::PresetData& preset, std::int32_t part) override;
    /** The name of the main slot's first parameter shown as `displayName`; empty for none. */
    std::string GetParamNameFromDisplayName(const std::string& displayName) override;

    // Undo: the controller's history and its preset step
    JuceCorvellLib::IUndoSystem* GetUndoSystem() override;
    void BeginUndoablePresetChange(std::int32_t part) override;
    void CommitPresetChangeUndo() override;
    void RenameInUndoHistory(const PresetRename& rename) override;
    /** Drops an open preset step without recording it. */
    void EndPresetChangeUndo() override;

    // Editing, saving and the controller's state (PresetManagerEdits.cpp)
    /** Saves without the store's product list and text, which belong to the factory copy. */
    bool SavePreset(const JuceCorvellLib::PresetData& info, std::int32_t part, bool loadAfterSave) override;
    /** Both refuse while the loader prepares a request. */
    bool ConvertToMulti() override;
    bool ConvertToSingle(std::int32_t partToRemove) override;
    /** An edit of a part-only parameter turns a single preset of instrument 60 into a multi. */
    void SetPresetModified(std::uint32_t paramId, std::int32_t part, std::int32_t child) override;
    bool ApplyStateFromPresetData(const SPresetState& state, std::int32_t value) override;
    JuceCorvellLib::PresetData GetControllerPresetData() override;
    /** Removes child `index` of a named, stored edited preset; false when nothing changed. */
    bool RemovePart(std::int32_t index);
    bool GetSlotProperty(const std::string& key, std::string& value, std::int32_t slot) override;
    bool GetSlotFloatProperty(const std::string& key, float& value, std::int32_t slot) override;
    bool GetPreferenceValue(const std::string& name, float& value, std::int32_t index) override;
    void SetSlotPropertyMove(const std::string& key, std::string value, bool apply, std::int32_t slot) override;
    void SetSlotProperty(const std::string& key, const std::string& value, bool apply, std::int32_t slot) override;
    void SetSlotFloatProperty(const std::string& key, float value, bool apply, std::int32_t slot) override;
    /** Lists the full paths of the samples `preset` references, for the instruments the
        sound-design tools check; missing files included, so the check can report them. */
    void CheckPresetSamples(std::vector<std::string>& files, const JuceCorvellLib::PresetData& preset) override;
    void CollectPresetSampleFiles(JuceCorvellLib::PresetData& preset, std::vector<JuceCorvellLib::FileToExport>& files,
                                  bool flag) override;
    void ResolveImportedSampleFiles(JuceCorvellLib::PresetData& preset,
                                    std::vector<JuceCorvellLib::FileToImport>& importedFiles, bool flag) override;
    /** Adds the presets of a SysEx dump to the database under bank + "_Sysex". */
    void ImportSysEx(const std::string& sysExFile, std::vector<JuceCorvellLib::PresetData>& presets,
                     const std::string& bank) override;
    bool CanImportSysEx() override;
    /** The name a SysEx preset gets: its position prefix and its name without the characters
        file names refuse and control characters; `fallback` when nothing is left. */
    static std::string MakeSysExPresetName(std::size_t index, std::size_t count, const std::string& name,
                                           const std::string& fallback);

    // Engine, browser, MIDI and modes
    bool IsEngineLoading() override;
    bool CanBrowserAcceptPreset() override;
    /** Waits for the controller's pending task, then refreshes the browser unless it is busy. */
    void RefreshPresetBrowser() override;
    bool IsMidiAssignmentActive() override;
    void SelectMidiControllerByName(const std::string& name) override;
    void SetAudioPreviewUrl(const std::string& url) override;
    /** A new address for `reader`; a reader that plays reopens the stream. */
    static void SetPreviewReaderUrl(StreamingAudioReader& reader, const std::string& url);
    bool IsInstrumentGroupA(const std::string& storeProductId) override;
    bool IsInstrumentGroupB(const std::string& storeProductId) override;
    bool IsInstrumentGroupC(const std::string& storeProductId) override;
    bool IsInstrumentGroupD(const std::string& storeProductId) override;
    bool IsInstrumentGroupE(const std::string& storeProductId) override;
    bool IsSoundDesignMode() override { return mSoundDesignMode; }
    /** Writes the marker file too, so the next instance starts in the same mode. */
    void SetSoundDesignMode(bool on) override;
    bool HasSoundDesignModeFile() override { return mSoundDesignModeFileExists; }
    bool IsValidatorMode() override { return mValidatorMode; }

    // Usage events, preferences and the store
    struct UsageEvent
    {
        std::string category;
        std::string name;
        std::optional<std::string> content;
        bool flag = false;
    };
    /** The newest usage events kept per instance: older ones are dropped, so a long session
        cannot grow the list without end. They stay in memory; nothing sends them anywhere. */
    static constexpr std::size_t kMaxUsageEvents = 256;
    void AddStatisticsEvent(const std::string& category, const std::string& eventName,
                            const std::optional<std::string>& content, bool flag) override;
    /** Oldest first. */
    const std::deque<UsageEvent>& GetUsageEvents() const noexcept { return mUsageEvents; }
    /** The controller's delivery: nothing unless the product has the store. */
    bool DeliverStorePacks(const std::vector<JuceCorvellLib::PurchasablePackInfo>& packs) override;
    void SetPreferenceValue(const std::string& name, float value, bool saveNow, std::int32_t index) override;
    void SeedPreferenceValue(const std::string& name, float value, std::int32_t index) override;

private:
    /** Writes `value` to the parameter `id` on the edit path; nothing without one. */
    void WriteReserved(std::optional<uint32_t> id, float value);
    bool RunStep2(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request, int32_t async);
    /** Writes the values, re-applies parameter locks and tells the slots' actions. */
    void ApplyToSlots(JuceCorvellLib::PresetData& data, int32_t part, uint32_t firstSlot, uint32_t lastSlot,
                      bool& locksChanged);
    /** Puts the engines prepared for the preset's instruments into their slots. */
    void WaitForPreparedEngines(const JuceCorvellLib::PresetData& data, uint32_t part);
    bool EnginesLoaded() const;
    /** The engine library is loaded and the controller swaps engines while the host plays. */
    bool EngineSwapApplies() const;
    /** Before step 1: stale pending engines go, and a swap of the part still running ends. */
    void PrepareEngineSwap(int32_t part);


    /** FNV-1a over the key's four bytes, least significant first. */
    struct InstrumentKeyHash
    {
        std::size_t operator()(int32_t key) const noexcept;
    };

    BaseController* mController;
    std::deque<UsageEvent> mUsageEvents;
    bool mSoundDesignModeFileExists = false;
    bool mSoundDesignMode = false;
    bool mValidatorMode = false;
    /** The samples declaration per checked instrument; a failed lookup is not kept. */
    std::unordered_map<int32_t, SampleExportParameters, InstrumentKeyHash> mSamplesCheckCache;
    PresetParamWrapper* mWrapper = nullptr; ///< owned by the base
    AsyncPresetLoader* mLoader = nullptr;   ///< owned by the base

    std::mutex mMutex;
    std::atomic<bool> mStep2Running{ false };
    std::atomic<bool> mLoading{ false };
    std::atomic<bool> mAbort{ false };
    /** Cleared on destruction; posted tasks check it before they touch the manager. */
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Corvell::WrapperLib
