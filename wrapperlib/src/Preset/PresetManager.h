#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class BaseController;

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
    /** A restored host state never waits for an unfinished load. */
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
    bool ControllerQueryA() override { return mController != nullptr; }
    bool ControllerQueryB() override { return mController != nullptr; }
    bool ControllerQueryC() override { return mController != nullptr; }
    JuceCorvellLib::IUndoSystemGetter* GetUndoSystemGetter() override;
    void SetHardwareFilterMode(float value) override;
    /** Selects entry `index` (truncated) of the hardware filter display's names. */
    void SetHardwareFilterDisplay(float index) override;
    void StopAudioPreview() override;
    /** "PresetMode" of the part's slot: 1 while the part holds a multi preset. */
    void UpdateMultiStateParameter(std::int32_t part) override;
    void SetCurrentPreset(const JuceCorvellLib::PresetData& preset, std::int32_t part) override;
    /** The name of the main slot's first parameter shown as `displayName`; empty for none. */
    std::string GetParamNameFromDisplayName(const std::string& displayName) override;

private:
    /** Writes `value` to the parameter `id` on the edit path; nothing without one. */
    void WriteReserved(std::optional<uint32_t> id, float value);
    bool RunStep2(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request, int32_t async);


    BaseController* mController;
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
