#pragma once

#include "basictools/loader/WorkerThread.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Preset/PresetLoadRequest.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

/** What the loader hands its prepared presets to: the preset manager. */
class IPresetLoadClient
{
public:
    virtual ~IPresetLoadClient() = default;

    /** Installs a prepared preset (runs LoadStep1, then the apply step); false when refused. */
    virtual bool LoadPresetAndFinish(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request) = 0;
    /** Readies the engine slots' parameter tables for the preset's instruments (container presets). */
    virtual void PrepareSlotsForPreset(const JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
    {
        (void) data;
        (void) request;
    }
    /** Puts the preset's values into the parameters of the request's part; false when it cannot. */
    virtual bool LoadPresetValues(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request) = 0;
    /** The outcome of a request (a PresetLoadResult), from whichever thread served it. */
    virtual void OnPresetLoadResult(const PresetLoadRequest& request, int32_t result) = 0;
};

/** Prepares preset loads off the message thread.

    Asynchronous requests wait in a ring of ten and are served by the thread
    "AsyncPresetLoader", which keeps only the newest waiting request per part (a request for
    the whole preset replaces all). A synchronous request drops what waits and loads in the
    caller's thread. Requests may come from any thread.
    @code
    AsyncPresetLoader loader(manager);          // starts the thread
    loader.RequestLoad({ path, 0, 82, 0, true, 1 });
    ...
    loader.Stop();                              // at shutdown, before the manager goes
    @endcode
*/
class AsyncPresetLoader : public WorkerThread<AsyncPresetLoader>
{
public:
    static constexpr size_t kRingSize = 11;
    static constexpr int32_t kStepReady = 0;
    static constexpr int32_t kStepFailed = 1;
    static constexpr int32_t kStepSkipped = 2;

    /** Starts the worker unless `start` is false (tests fill the ring without it). */
    explicit AsyncPresetLoader(IPresetLoadClient& client, bool start = true);
    ~AsyncPresetLoader() override;

    /** Queues an asynchronous request, or runs a synchronous one now. False when an
        asynchronous request found the ring full (reported as failed too) or a synchronous
        load did not go in. */
    bool RequestLoad(const PresetLoadRequest& request);
    /** Starts the worker and lets it serve what is already queued. */
    void StartServing();

    /** Step 1 of a load, under the manager's lock: ready, failed, or skipped because a newer
        request or shutdown made it useless. */
    int32_t LoadStep1(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request);

    bool IsBusy() const noexcept { return mBusy.load(); }
    /** True while a synchronous request waits for the worker to drop the queue. */
    bool IsClearing() const noexcept { return mClear.load(); }
    /** Set while a request is read and prepared, until it is handed over. */
    bool IsRequestInProgress() const noexcept { return mRequestInProgress.load(); }
    void ClearRequestInProgress() noexcept { mRequestInProgress.store(false); }
    /** Forgets the current request, as a restored host state does. */
    void ResetCurrentRequest();
    /** The path of the request being prepared or applied last. */
    std::string GetCurrentRequestPath() const;
    std::string GetLastLoadedPath() const;
    size_t GetQueuedCount() const;

    /** Called on the worker thread by WorkerThread. */
    void WorkerLoop();

private:
    /** Reads the request's file into `data`: a PresetLoadResult. */
    int32_t InitPresetToLoad(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data);
    bool HandOver(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data);
    /** Serves one request on the worker thread and reports its result. */
    void Serve(const PresetLoadRequest& request);
    bool IsSuperseded(int32_t part) const;
    void DropQueued();

    IPresetLoadClient& mClient;
    std::atomic<bool> mBusy{ false };
    std::atomic<bool> mClear{ false };
    std::atomic<bool> mRequestInProgress{ false };

    // The ring is shared by every requesting thread and the worker; the lock is held only to
    // copy entries in or out, never while a request is served.
    mutable std::mutex mQueueMutex;
    uint64_t mHead = 0;
    uint64_t mTail = 0;
    std::array<std::optional<PresetLoadRequest>, kRingSize> mRing;

    mutable std::mutex mRequestMutex;
    PresetLoadRequest mCurrentRequest;
    std::string mLastLoadedPath;
};

} // namespace Corvell::WrapperLib
