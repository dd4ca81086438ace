/*
 * Queues asynchronous preset loads in a ring for one worker thread and runs synchronous ones in
 * the caller's thread. Both ways read the file in Prepare and hand the data to the manager, which
 * calls back LoadStep1. The queue lock guards the ring and its two positions, while atomic flags
 * and counters carry the rest between threads. A synchronous request raises mClear and waits for
 * the worker to empty the ring before it loads. Slot preparation and results go to the message
 * thread, and the steps check again whether their load is still wanted.
 */
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/Preset/MessageThreadTask.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

using JuceCorvellLib::PresetLoadRequest;

namespace
{
/** An instrument key from a file outside the catalogue becomes 0 (no instrument). */
void ValidateInstrumentKey(uint32_t& key, const char* what, const std::string& path)
{
    if (key < JuceCorvellLib::kInstrumentCatalogueSize)
        return;
    CORVELL_LOG_WARNING("preset", "Instrument key ", key, " of ", what, " out of range in ", path, ", taken as 0");
    key = 0;
}

void ValidateInstrumentKeys(JuceCorvellLib::PresetData& data, const std::string& path)
{
    ValidateInstrumentKey(data.mId.mInstrumentKey, "the preset", path);
    ValidateInstrumentKey(data.mId.mInstrumentKeyPart1, "part 1", path);
    ValidateInstrumentKey(data.mId.mInstrumentKeyPart2, "part 2", path);
    for (auto& child : data.mChildren)
        ValidateInstrumentKey(child.mInstrumentKey, "a part", path);
    for (auto& children : data.mSlotChildren)
        for (auto& child : children)
            ValidateInstrumentKey(child.mInstrumentKey, "a voice", path);
}
} // namespace

AsyncPresetLoader::AsyncPresetLoader(JuceCorvellLib::IPresetManager& manager, BaseController* controller, bool start)
    : PresetLoader(manager), mController(controller)
{
    if (start)
        StartServing();
}

void AsyncPresetLoader::StartServing()
{
    Start("AsyncPresetLoader");
    Wake();
}

AsyncPresetLoader::~AsyncPresetLoader()
{
    // Lowered before the wait below, so tasks already posted are skipped instead of reaching a
    // loader that is going away.
    mAlive->store(false);
    // The worker must be gone before the members its loop reads.
    try
    {
        Stop();
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("preset", "Stopping the preset loader failed: ", e.what());
    }
}

bool AsyncPresetLoader::RequestLoad(const PresetLoadRequest& request)
{
    if (request.mAsync != 0)
    {
        bool queued = false;
        {
            const std::lock_guard<std::mutex> lock(mQueueMutex);
            // One entry stays unused so that equal positions can only mean empty: with mTail at 0
            // the ring is full at mHead 10, since (10 + 1) % 11 is 0.
            if ((mHead + 1) % kRingSize != mTail)
            {
                mRing[mHead].emplace(request);
                mHead = (mHead + 1) % kRingSize;
                // Counted under the lock, before the worker can take the entry, so mSettled cannot
                // get ahead of mAccepted.
                mAccepted.fetch_add(1);
                queued = true;
            }
        }
        // A full ring drops the request without a word: fast browsing fills it, and the
        // toolbar must not flash a failure for a preset that a newer request replaces anyway.
        if (IsRunning())
            Wake();
        return queued;
    }

    // Synchronous: the worker drops everything queued before this one runs.
    if (IsRunning())
    {
        // An idle worker must be woken to see the flag; a busy one acts on it once its current
        // load returns. DropQueued then lowers it, which ends this wait. The other two tests cover
        // a worker that stops and may leave the flag up.
        mClear.store(true);
        Wake();
        while (IsRunning() && mClear.load() && !IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    else
    {
        DropQueued();
    }

    JuceCorvellLib::PresetData data;
    int32_t result = Prepare(request, data);
    if (result == kInitPrepared && !HandOver(GetCurrentRequest(), data))
        result = kInitFailed;
    // The toolbar hears of a synchronous load only when it failed.
    ReportResult(request, result, result != kInitPrepared);
    return result == kInitPrepared;
}

void AsyncPresetLoader::DropQueued()
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    for (; mTail != mHead; mTail = (mTail + 1) % kRingSize)
    {
        mRing[mTail].reset();
        mSettled.fetch_add(1);
    }
    // Lowered only once the ring is empty, since a waiting synchronous request takes this as its
    // go-ahead.
    mClear.store(false);
}

void AsyncPresetLoader::WorkerLoop()
{
    while (!IsStopRequested() && !mClear.load())
    {
        // Only the newest request per part is worth serving; one for the whole preset
        // replaces every part's.
        std::array<std::optional<PresetLoadRequest>, 3> pending;
        {
            const std::lock_guard<std::mutex> lock(mQueueMutex);
            if (mTail == mHead)
                break;
            std::uint64_t taken = 0;
            for (; mTail != mHead; mTail = (mTail + 1) % kRingSize, ++taken)
            {
                std::optional<PresetLoadRequest>& entry = mRing[mTail];
                if (entry->mPart == 0)
                {
                    // A whole-preset request wipes the parts taken so far, yet parts queued after
                    // it are kept. From 1, 2, 0, 1 the whole preset and the last part 1 remain,
                    // and 4 − 2 = 2 requests count as settled below.
                    pending = {};
                    pending[0] = std::move(entry);
                }
                else if (entry->mPart == 1 || entry->mPart == 2)
                {
                    pending[static_cast<size_t>(entry->mPart)] = std::move(entry);
                }
                // A moved-from optional still holds a value, so the slot is emptied explicitly. A
                // request for a part other than 0, 1 or 2 ends here.
                entry.reset();
            }
            // The requests replaced by newer ones are done with.
            const auto kept = static_cast<std::uint64_t>(std::count_if(
                pending.begin(), pending.end(), [](const auto& request) { return request.has_value(); }));
            mSettled.fetch_add(taken - kept);
        }
        // Index order puts the whole preset first, so a part requested after it is loaded on top
        // of it.
        for (const std::optional<PresetLoadRequest>& request : pending)
            if (request && !IsStopRequested() && !mClear.load())
                Serve(*request);
            else if (request)
                mSettled.fetch_add(1);
    }
    if (mClear.load())
        DropQueued();
}

void AsyncPresetLoader::Serve(const PresetLoadRequest& request)
{
    mBusy.store(true);
    // Stays failed when an exception is caught below, so the result is still reported and the
    // request settled.
    int32_t result = kInitFailed;
    try
    {
        JuceCorvellLib::PresetData data;
        result = Prepare(request, data);
        if (result == kInitPrepared && !HandOver(request, data))
            result = kInitFailed;
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("preset", "Preset load failed: ", request.mPath, ": ", e.what());
        mRequestInProgress.store(false);
    }
    // Lowered before the report is posted, so this load no longer counts as busy when its result
    // is told.
    mBusy.store(false);
    ReportResult(request, result, true);
}

void AsyncPresetLoader::ReportResult(const PresetLoadRequest& request, int32_t result, bool toToolbar)
{
    // Only asynchronous requests are queued, and counted.
    const bool queued = request.mAsync != 0;
    if (result != kInitPrepared)
        CLog::Log("preset", kLogWarning, "Preset load result ", result, " for ", request.mPath);
    // Without a browser controller the browser call raises; the task logs it.
    Corvell::WrapperLib::RunOnMessageThread(mAlive, "Preset load result",
                                            [this, result, toToolbar, queued, path = request.mPath] {
        // A queued request is done with once its result is told, after what its load posted.
        if (queued)
            mSettled.fetch_add(1);
        // Comes after the count because this call may raise, and the request must be settled all
        // the same.
        JuceCorvellLib::PresetBrowserController& browser = mManager.GetPresetBrowserController();
        browser.OnPresetLoadResult(path, result == kInitPrepared);
        if (JuceCorvellLib::BrowserToolbarPreset* toolbar = browser.GetToolbar(); toToolbar && toolbar != nullptr)
            toolbar->OnPresetLoadResult(result);
    });
}

int32_t AsyncPresetLoader::Prepare(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data)
{
    const int32_t result = InitPresetToLoad(request, data, request.mAsync == 0);
    if (result != kInitPrepared)
        return result;
    ValidateInstrumentKeys(data, request.mPath);
    return result;
}

bool AsyncPresetLoader::IsSuperseded(int32_t part) const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mTail == mHead)
        return false;
    // The oldest waiting request decides: while part 1 loads, one for part 1 or the whole preset
    // ends it and one for part 2 does not. A whole-preset load goes on when a single part waits,
    // as that part is loaded over it afterwards.
    const int32_t queued = mRing[mTail]->mPart;
    return queued == 0 || queued == part;
}

void AsyncPresetLoader::PrepareContainerSlots(const JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
{
    // Cleared even for a load that prepares nothing, so TakePreparedSlot cannot return marks of an
    // earlier one.
    mPreparedSlots.store(0);
    if (mController == nullptr || !JuceCorvellLib::IsContainerInstrumentKey(data.mId.mInstrumentKey))
        return;
    std::vector<std::pair<uint32_t, int32_t>> slots;
    if (request.mPart == 1 || request.mPart == 2)
    {
        const auto part = static_cast<uint32_t>(request.mPart);
        slots.emplace_back(part, static_cast<int32_t>(data.GetSlotInstrumentKey(part)));
    }
    else if (request.mPart <= 0)
    {
        const PlugInsManager* engines = mController->GetPlugInsManager();
        if (engines != nullptr && engines->ArePlugInsLoaded() && mController->HasEngineSwapSupport())
            slots.emplace_back(0u, BaseController::kProductInstrumentKey);
        for (uint32_t child = 1; child < BaseController::kNbSlots && child <= data.mChildren.size(); ++child)
            slots.emplace_back(child, static_cast<int32_t>(data.GetSlotInstrumentKey(child)));
    }
    if (slots.empty())
        return;

    BaseController* controller = mController;
    std::atomic<uint32_t>& prepared = mPreparedSlots;
    // Slots and path are copied in, since a task that has begun can outlast the wait when the
    // worker gives up.
    const auto prepare = [this, controller, slots, &prepared, path = request.mPath] {
        // A state restored meanwhile on the message thread ended this load: its parts stay.
        if (GetCurrentRequest().mPath != path)
            return;
        try
        {
            for (const auto& [slot, key] : slots)
            {
                controller->ReloadParameterXml(slot, key);
                // Marked after the reload, so a throw leaves only finished slots marked: slots 0,
                // 1 and 2 give the mask 7, and a failure at slot 1 leaves the mask 1.
                prepared.fetch_or(1u << slot);
            }
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("preset", "Preparing the parts of a preset failed: ", e.what());
        }
    };
    RunOnMessageThreadAndWait("Preset load slot preparation", prepare);
}

bool AsyncPresetLoader::RunOnMessageThreadAndWait(const char* what, std::function<void()> task)
{
    // The message thread would otherwise wait for itself, so it runs the task directly.
    if (BaseController::IsMessageThread())
    {
        task();
        return true;
    }
    // The worker waits for the message thread, but never past a stop or a synchronous
    // request (which waits for this worker on the message thread itself).
    struct Shared
    {
        std::atomic<bool> mCancelled{ false };
        std::atomic<bool> mDone{ false };
        std::atomic<bool> mRan{ false };
    };
    auto shared = std::make_shared<Shared>();
    Corvell::WrapperLib::RunOnMessageThread(mAlive, what, [task = std::move(task), shared] {
        // Set even when the task throws, so the wait ends; mRan then stays false and so does the
        // result.
        const ScopeExit done([&shared] { shared->mDone.store(true); });
        if (!shared->mCancelled.load())
        {
            task();
            shared->mRan.store(true);
        }
    });
    // When the loader is being destroyed a posted task is skipped and mDone stays false; the stop
    // test is what ends the wait then.
    while (!shared->mDone.load())
    {
        if (IsStopRequested() || mClear.load())
        {
            shared->mCancelled.store(true);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return shared->mRan.load();
}

void AsyncPresetLoader::RunOnMessageThread(std::function<void()> task)
{
    Corvell::WrapperLib::RunOnMessageThread(mAlive, "Preset part marked modified", std::move(task));
}

bool AsyncPresetLoader::CopyCurrentPreset(JuceCorvellLib::PresetData& preset)
{
    // The copy is held by the task too, so a wait given up leaves it nothing dangling.
    JuceCorvellLib::IPresetManager& manager = mManager;
    auto copy = std::make_shared<JuceCorvellLib::PresetData>();
    if (!RunOnMessageThreadAndWait("Preset part copy", [&manager, copy] { *copy = manager.GetEditedPresetData(); }))
        return false;
    preset = std::move(*copy);
    return true;
}

bool AsyncPresetLoader::IsUseless(const PresetLoadRequest& request) const
{
    // A synchronous load normally gets here after the worker has lowered mClear, so its own
    // request does not count against it.
    return mController == nullptr || IsStopRequested() || mClear.load() || IsSuperseded(request.mPart);
}

bool AsyncPresetLoader::PrepareStep1(const JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
{
    if (IsUseless(request))
        return false;
    PrepareContainerSlots(data, request);
    // The wait for the slots may have been given up or a newer request may have come, so the
    // question is asked again.
    return !IsUseless(request);
}

int32_t AsyncPresetLoader::LoadStep1(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request,
                                     JuceCorvellLib::IPresetParamWrapper& wrapper)
{
    if (IsUseless(request))
        return kStepSkipped;

    const CTiming timing("Load \"" + data.mId.mName + "\" Step 1 " + (request.mAsync != 0 ? "Async" : "Sync"),
                         kLogNotice, "timing");
    bool loaded = false;
    if (auto* own = dynamic_cast<PresetParamWrapper*>(&wrapper))
    {
        if (data.mId.mName.empty() && data.mId.mPackName.empty())
            CLog::Log("preset", kLogError, "can not load a preset that has no bank nor preset name : ", request.mPath);
        else
        {
            // Only the record changes here: the parameters are written by step 2 on the
            // message thread, since slot 0's host parameters are shared with the host's threads.
            own->ConvertPresetData(data, request.mPart);
            loaded = true;
        }
    }
    else
    {
        loaded = LoadPreset(data, request.mPart, wrapper, mManager.IsApplyingState(), request.mAsync);
    }
    // Even a finished conversion is reported as skipped when the load lost its use meanwhile.
    if (IsUseless(request))
        return kStepSkipped;
    return loaded ? kStepReady : kStepFailed;
}

bool AsyncPresetLoader::HasLoadWaiting() const
{
    // The counters differ from the moment a request is queued until its result is told, so a load
    // being served counts too; synchronous loads do not.
    return mAccepted.load() != mSettled.load();
}

size_t AsyncPresetLoader::GetQueuedCount() const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    // The ring size is added first to keep the unsigned difference from wrapping: mHead 2 and
    // mTail 9 give (2 + 11 − 9) % 11 = 4, for entries 9, 10, 0 and 1.
    return static_cast<size_t>((mHead + kRingSize - mTail) % kRingSize);
}

} // namespace Corvell::WrapperLib
