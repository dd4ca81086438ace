#pragma once

#include "basictools/loader/WorkerThread.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLoader.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class BaseController;

/** Prepares preset loads off the message thread; the preset loader of the plug-in's manager.

    Asynchronous requests wait in a ring of ten and are served by the thread
    "AsyncPresetLoader", which keeps only the newest waiting request per part (a request for
    the whole preset replaces all). A synchronous request drops what waits and loads in the
    caller's thread. Requests may come from any thread. Each prepared preset goes to the
    manager's LoadPresetAndFinish, which calls back LoadStep1; every result of a served
    asynchronous load, and every failure of a synchronous one, reaches the browser toolbar on
    the message thread. A request that finds the ring full is dropped silently.
    @code
    AsyncPresetLoader loader(manager, &controller);   // starts the thread
    loader.RequestLoad({ path, 0, 82, 0, true, 1 });
    ...
    loader.Stop();                                    // at shutdown, before the manager goes
    @endcode
*/
class AsyncPresetLoader : public JuceCorvellLib::PresetLoader, public WorkerThread<AsyncPresetLoader>
{
public:
    static constexpr size_t kRingSize = 11;

    /** Starts the worker unless `start` is false (tests fill the ring without it). */
    AsyncPresetLoader(JuceCorvellLib::IPresetManager& manager, BaseController* controller, bool start = true);
    ~AsyncPresetLoader() override;

    // PresetLoader
    /** The manager hands every load here: this loader queues the asynchronous ones. */
    void LoadSynchronously(const JuceCorvellLib::PresetLoadRequest& request) override { RequestLoad(request); }
    /** Before step 1, holding no lock: a container preset's parts get the parameter tables of
        their instruments on the message thread, waited for. False when there is no controller
        to load into, or a newer request or shutdown made the load useless (step 1 is skipped). */
    bool PrepareStep1(const JuceCorvellLib::PresetData& data, const JuceCorvellLib::PresetLoadRequest& request);
    /** Step 1 of a load, under the manager's lock: ready, failed, or skipped because there is
        no controller to load into, or a newer request or shutdown made it useless. */
    int32_t LoadStep1(JuceCorvellLib::PresetData& data, const JuceCorvellLib::PresetLoadRequest& request,
                      JuceCorvellLib::IPresetParamWrapper& wrapper) override;
    void Stop() override { WorkerThread::Stop(); }
    bool IsBusy() const override { return mBusy.load(); }
    bool HasLoadWaiting() const override;

    /** Queues an asynchronous request, or runs a synchronous one now. False when an
        asynchronous request found the ring full (dropped without a report) or a synchronous
        load did not go in. */
    bool RequestLoad(const JuceCorvellLib::PresetLoadRequest& request);
    /** Starts the worker and lets it serve what is already queued. */
    void StartServing();

    /** True while a synchronous request waits for the worker to drop the queue. */
    bool IsClearing() const noexcept { return mClear.load(); }
    void ClearRequestInProgress() noexcept { mRequestInProgress.store(false); }
    size_t GetQueuedCount() const;
    /** Whether the last step 1 prepared `slot` for the preset's part; forgets the mark. */
    bool TakePreparedSlot(uint32_t slot) noexcept
    {
        return slot < 32 && (mPreparedSlots.fetch_and(~(1u << slot)) & (1u << slot)) != 0;
    }

    /** Called on the worker thread by WorkerThread. */
    void WorkerLoop();

protected:
    // PresetLoader
    void RunOnMessageThread(std::function<void()> task) override;
    /** On the worker the copy is made on the message thread, which the worker waits for
        (false when a stop or a synchronous request cancels the wait). */
    bool CopyCurrentPreset(JuceCorvellLib::PresetData& preset) override;

private:
    /** Runs `task` on the message thread and waits for it; false when a stop or a synchronous
        request made the worker give up (the task then does not run). */
    bool RunOnMessageThreadAndWait(const char* what, std::function<void()> task);
    /** Reads the request's file into `data` (a PresetLoader::InitResult), checking the
        instrument keys it names. */
    int32_t Prepare(const JuceCorvellLib::PresetLoadRequest& request, JuceCorvellLib::PresetData& data);
    /** Serves one request on the worker thread and reports its result. */
    void Serve(const JuceCorvellLib::PresetLoadRequest& request);
    /** Hands `result` to the browser (and, with `toToolbar`, to its toolbar) on the message
        thread; a queued (asynchronous) request is done with from then on. */
    void ReportResult(const JuceCorvellLib::PresetLoadRequest& request, int32_t result, bool toToolbar);
    bool IsSuperseded(int32_t part) const;
    /** No controller to load into, a stop, a synchronous request or a newer one for the part. */
    bool IsUseless(const JuceCorvellLib::PresetLoadRequest& request) const;
    /** A container preset's engine slots get the parameter tables of their instruments
        before the values are read; on the message thread, which owns the slots and engines. */
    void PrepareContainerSlots(const JuceCorvellLib::PresetData& data, const JuceCorvellLib::PresetLoadRequest& request);
    void DropQueued();

    BaseController* mController;
    std::atomic<bool> mBusy{ false };
    std::atomic<uint32_t> mPreparedSlots{ 0 };
    std::atomic<bool> mClear{ false };
    // Queued requests, and those done with: served and their result told on the message
    // thread, replaced by a newer one, or dropped.
    std::atomic<uint64_t> mAccepted{ 0 };
    std::atomic<uint64_t> mSettled{ 0 };

    // The ring is shared by every requesting thread and the worker; the lock is held only to
    // copy entries in or out, never while a request is served.
    mutable std::mutex mQueueMutex;
    uint64_t mHead = 0;
    uint64_t mTail = 0;
    std::array<std::optional<JuceCorvellLib::PresetLoadRequest>, kRingSize> mRing;

    /** Cleared on destruction; results posted to the message thread check it first. */
    std::shared_ptr<std::atomic<bool>> mAlive = std::make_shared<std::atomic<bool>>(true);
};

} // namespace Corvell::WrapperLib
