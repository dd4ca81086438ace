#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Macros/IMappingPresetManager.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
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

private:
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
