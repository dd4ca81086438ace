#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "wrapperlib/src/Preset/MessageThreadTask.h"
#include "wrapperlib/src/Preset/PresetParamWrapper.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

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

bool AsyncPresetLoader::Request(const PresetLoadRequest& request)
{
    if (request.mAsync != 0)
    {
        bool queued = false;
        {
            const std::lock_guard<std::mutex> lock(mQueueMutex);
            if ((mHead + 1) % kRingSize != mTail)
            {
                mRing[mHead].emplace(request);
                mHead = (mHead + 1) % kRingSize;
                queued = true;
            }
        }
        if (IsRunning())
            Wake();
        if (!queued)
        {
            CORVELL_LOG_WARNING("preset", "Preset load queue full, request dropped: ", request.mPath);
            ReportResult(request, kInitFailed);
        }
        return queued;
    }

    // Synchronous: the worker drops everything queued before this one runs.
    if (IsRunning())
    {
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
    if (result != kInitPrepared)
        ReportResult(request, result);
    return result == kInitPrepared;
}

void AsyncPresetLoader::DropQueued()
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    for (; mTail != mHead; mTail = (mTail + 1) % kRingSize)
        mRing[mTail].reset();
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
            for (; mTail != mHead; mTail = (mTail + 1) % kRingSize)
            {
                std::optional<PresetLoadRequest>& entry = mRing[mTail];
                if (entry->mPart == 0)
                {
                    pending = {};
                    pending[0] = std::move(entry);
                }
                else if (entry->mPart == 1 || entry->mPart == 2)
                {
                    pending[static_cast<size_t>(entry->mPart)] = std::move(entry);
                }
                entry.reset();
            }
        }
        for (const std::optional<PresetLoadRequest>& request : pending)
            if (request && !IsStopRequested() && !mClear.load())
                Serve(*request);
    }
    if (mClear.load())
        DropQueued();
}

void AsyncPresetLoader::Serve(const PresetLoadRequest& request)
{
    mBusy.store(true);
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
    mBusy.store(false);
    ReportResult(request, result);
}

void AsyncPresetLoader::ReportResult(const PresetLoadRequest& request, int32_t result)
{
    if (result != kInitPrepared)
        CLog::Log("preset", kLogWarning, "Preset load result ", result, " for ", request.mPath);
    // Without a browser controller the toolbar call raises; the task logs it.
    RunOnMessageThread(mAlive, "Preset load result", [this, result] {
        if (JuceCorvellLib::BrowserToolbarPreset* toolbar = mManager.GetPresetBrowserController().GetToolbar())
            toolbar->OnPresetLoadResult(result);
    });
}

int32_t AsyncPresetLoader::Prepare(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data)
{
    const int32_t result = InitPresetToLoad(request, data, request.mAsync == 0);
    if (result == kInitPrepared)
        ValidateInstrumentKeys(data, request.mPath);
    return result;
}

bool AsyncPresetLoader::IsSuperseded(int32_t part) const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mTail == mHead)
        return false;
    const int32_t queued = mRing[mTail]->mPart;
    return queued == 0 || queued == part;
}

int32_t AsyncPresetLoader::LoadStep1(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request,
                                     JuceCorvellLib::IPresetParamWrapper& wrapper)
{
    auto useless = [&] { return IsStopRequested() || mClear.load() || IsSuperseded(request.mPart); };
    if (useless())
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
    if (useless())
        return kStepSkipped;
    return loaded ? kStepReady : kStepFailed;
}

size_t AsyncPresetLoader::GetQueuedCount() const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    return static_cast<size_t>((mHead + kRingSize - mTail) % kRingSize);
}

} // namespace Corvell::WrapperLib
