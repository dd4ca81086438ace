#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"
#include "wrapperlib/src/Preset/PresetLoadRequest.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Corvell::WrapperLib
{

class BaseController;

/** The plug-in's preset manager: puts presets into the running instrument in two steps.

    Step 1 reads and converts the preset on the loader thread (or the caller's thread for a
    synchronous load); step 2 writes the values into the parameters, binds them to the
    engine, records one undoable change and tells the listeners, on the message thread.
    @code
    PresetManager manager(&controller);
    manager.RequestPresetLoad({ path, 0, 82, 0, true, 1 });   // returns at once
    ...
    manager.Shutdown();                                       // from terminate
    @endcode
    Everything but the load steps runs on the message thread.
*/
class PresetManager : public JuceCorvellLib::IPresetManager, private IPresetLoadClient
{
public:
    explicit PresetManager(BaseController* controller);
    ~PresetManager() override;

    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    /** Queues (async) or runs (sync) a load; false when it was refused or dropped, which is
        also reported to the load-result hook. Any thread. */
    bool RequestPresetLoad(const PresetLoadRequest& request);
    /** Step 1 and the hand-over to step 2; false when nothing will be loaded. */
    bool LoadPresetAndFinish(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request) override;
    /** Installs `preset` as the edited one (its values are already in the parameters). */
    void SetCurrentPreset(const JuceCorvellLib::PresetData& preset, int32_t part);
    /** Writes the live values of part 0 to `path` as a preset named after the edited one. */
    bool SavePresetToFile(const std::string& path, const JuceCorvellLib::PresetDataId& id);

    /** Ends every wait of a load and stops the loader thread; terminate calls it first. */
    void Shutdown();
    /** A restored host state never waits for an unfinished load. */
    void ClearLoadFlags();
    /** Told every load result, on the message thread (the browser's toolbar). */
    void SetLoadResultHook(std::function<void(int32_t)> hook) { mLoadResultHook = std::move(hook); }

    bool IsBusy() const noexcept { return mLoader->IsBusy() || mLoading.load() || mStep2Running.load(); }
    bool IsApplyingState() const;
    AsyncPresetLoader& GetLoader() noexcept { return *mLoader; }
    PresetParamWrapper& GetParamWrapper() noexcept { return *mWrapper; }

    /** Puts a mapping's value straight into the engine-side tables; nothing for an id outside
        them. Message thread. */
    void SetParamValueFromMapping(uint32_t id, float value);
    /** A yes/no query of the mapping manager about a slot: false in this product. */
    virtual bool ControllerQueryE(int32_t slot) const;

    // IPresetManager
    IPresetParamWrapper& GetPresetParamWrapper() override { return *mWrapper; }
    SPresetState GetCurrentPresetState() const override { return mState; }
    bool IsCurrentPresetModified() const override { return mModified; }
    void ReplaceCurrentPresetChildren(const JuceCorvellLib::PresetData& preset) override;
    JuceCorvellLib::PresetBrowserController& GetPresetBrowserController() override;
    bool WriteTemporaryPresetDataFile(std::string& outPath, const JuceCorvellLib::PresetData& preset) override;
    bool ClearTemporaryPresetFolder() override;
    void SetLoadFlag(bool flag) override { mLoadFlag = flag; }
    bool GetLoadFlag() const override { return mLoadFlag; }
    void MarkCurrentPresetModified() override;
    void SetPresetLoadingState(bool loading, uint32_t slot) override;
    int32_t GetEditedPart() const override { return mEditedPart; }
    void SetEditedPart(int32_t part) override { mEditedPart = part; }

private:
    // IPresetLoadClient
    bool LoadPresetValues(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request) override;
    void OnPresetLoadResult(const PresetLoadRequest& request, int32_t result) override;

    bool RunStep2(const JuceCorvellLib::PresetData& data, const PresetLoadRequest& request, int32_t async);
    bool IsPresetVersionSupported(const JuceCorvellLib::PresetData& data) const;
    /** Runs `task` now on the message thread, else posts it; a posted task that finds the
        manager gone does nothing, and nothing it throws reaches the message loop. */
    void RunOnMessageThread(std::function<void()> task);
    void PostPresetLoaded();

    class Browser;

    BaseController* mController;
    std::unique_ptr<PresetParamWrapper> mWrapper;
    std::unique_ptr<Browser> mBrowser;
    SPresetState mState;
    int32_t mEditedPart = 0;
    bool mLoadFlag = false;
    bool mModified = false;
    std::function<void(int32_t)> mLoadResultHook;
    std::filesystem::path mTemporaryFolder;

    std::mutex mMutex;
    std::atomic<bool> mStep2Running{ false };
    std::atomic<bool> mLoading{ false };
    std::atomic<bool> mAbort{ false };
    /** Cleared on destruction; posted tasks check it before they touch the manager. */
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);

    // Last: its thread calls into everything above.
    std::unique_ptr<AsyncPresetLoader> mLoader;
};

} // namespace Corvell::WrapperLib
