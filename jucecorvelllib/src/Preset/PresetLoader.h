#pragma once

#include "jucecorvelllib/src/Preset/PresetLoadRequest.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace Corvell::JuceCorvellLib
{

class IPresetManager;
class IPresetParamWrapper;
class PresetData;

/** Base of the preset loaders: prepares a requested preset and hands it to its manager.

    This base loads in the caller's thread; a derived loader moves the preparation to a thread
    of its own and overrides LoadSynchronously (to queue), LoadStep1, Stop and IsBusy.
    @code
    PresetLoader loader(manager);
    loader.LoadSynchronously(request);   // read, then manager.LoadPresetAndFinish(data, request)
    @endcode
*/
class PresetLoader
{
public:
    /** Result codes of InitPresetToLoad. */
    enum InitResult : std::int32_t
    {
        kInitPrepared = 0,
        kInitFileMissing = 1,
        kInitFailed = 2,
    };

    /** Result codes of LoadStep1. */
    enum StepResult : std::int32_t
    {
        kStepReady = 0,
        kStepFailed = 1,
        kStepSkipped = 2,
    };

    explicit PresetLoader(IPresetManager& manager) noexcept;
    virtual ~PresetLoader();

    PresetLoader(const PresetLoader&) = delete;
    PresetLoader& operator=(const PresetLoader&) = delete;

    /** Loads now, in the caller's thread: InitPresetToLoad, then HandOver. */
    virtual void LoadSynchronously(const PresetLoadRequest& request);
    /** The first load step of a manager that prepares before it applies; the base hands the
        preset to its manager's LoadPresetAndFinish (kStepReady when applied, else kStepFailed). */
    virtual std::int32_t LoadStep1(PresetData& preset, const PresetLoadRequest& request, IPresetParamWrapper& wrapper);
    /** Ends the loader's own work; the base has none. */
    virtual void Stop() {}
    /** Whether a preparation is running. */
    virtual bool IsBusy() const { return false; }
    /** Whether an asynchronous request waits, is being served, or has its result still to be
        told on the message thread; the base queues none. */
    virtual bool HasLoadWaiting() const { return false; }

    /** Reads the requested file into `preset` (kInitPrepared, kInitFileMissing or kInitFailed);
        the request becomes the current one and stays in progress until HandOver. A part
        request whose file is missing empties that part of the current preset instead. A part
        request marks the current preset modified on the message thread. */
    std::int32_t InitPresetToLoad(const PresetLoadRequest& request, PresetData& preset, bool synchronous);
    /** Hands the prepared preset to the manager's LoadPresetAndFinish and ends the request;
        false without handing over for a preset without name or bank, or a whole preset
        without path. */
    bool HandOver(const PresetLoadRequest& request, PresetData& preset);
    /** Applies `preset` to `part` through the wrapper, with the state's parameters when
        `firstSelection` (a host state) and the preset's otherwise; false for a preset without
        bank or name, or when the wrapper refuses it. Timed in the log. */
    static bool LoadPreset(PresetData& preset, std::int32_t part, IPresetParamWrapper& wrapper, bool firstSelection,
                           std::int32_t async);

    IPresetManager& GetPresetManager() const noexcept { return mManager; }
    /** A copy of the request being prepared, or of the last one prepared. Any thread. */
    PresetLoadRequest GetCurrentRequest() const;
    /** Forgets the current request, as a restored host state does. */
    void ResetCurrentRequest();
    /** Set while InitPresetToLoad prepares a request, cleared by HandOver. */
    bool IsRequestInProgress() const noexcept { return mRequestInProgress.load(); }
    std::string GetLastLoadedPath() const;

protected:
    /** Runs `task` now on the message thread (or without a message loop), else posts it there;
        a posted task does nothing once the loader is gone. */
    virtual void RunOnMessageThread(std::function<void()> task);
    /** A copy of the manager's current preset, read where the manager's state may be read;
        false when it could not be read. */
    virtual bool CopyCurrentPreset(PresetData& preset);
    /** The current preset marked modified in `part`, and the manager's listeners told. */
    void MarkPartModified(std::int32_t part);

    IPresetManager& mManager;
    // The preparing thread writes the current request while the message thread compares it.
    mutable std::mutex mRequestMutex;
    PresetLoadRequest mCurrentRequest;
    std::atomic<bool> mRequestInProgress{false};
    std::string mLastLoadedPath;
    std::shared_ptr<std::atomic<bool>> mLoaderAlive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Corvell::JuceCorvellLib
