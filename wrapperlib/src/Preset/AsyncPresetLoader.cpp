#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

namespace Corvell::WrapperLib
{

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

AsyncPresetLoader::AsyncPresetLoader(IPresetLoadClient& client, bool start) : mClient(client)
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
            mClient.OnPresetLoadResult(request, kPresetLoadFailed);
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
    int32_t result = InitPresetToLoad(request, data);
    if (result == kPresetLoadDone && !HandOver(request, data))
        result = kPresetLoadFailed;
    if (result != kPresetLoadDone)
        mClient.OnPresetLoadResult(request, result);
    return result == kPresetLoadDone;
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
    int32_t result = kPresetLoadFailed;
    try
    {
        JuceCorvellLib::PresetData data;
        result = InitPresetToLoad(request, data);
        if (result == kPresetLoadDone && !HandOver(request, data))
            result = kPresetLoadFailed;
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("preset", "Preset load failed: ", request.mPath, ": ", e.what());
        mRequestInProgress.store(false);
    }
    mBusy.store(false);
    mClient.OnPresetLoadResult(request, result);
}

int32_t AsyncPresetLoader::InitPresetToLoad(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data)
{
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mCurrentRequest = request;
    }
    mRequestInProgress.store(true);
    std::error_code error;
    if (request.mPath.empty() || !std::filesystem::is_regular_file(Utf8ToPath(request.mPath), error))
    {
        CORVELL_LOG_ERROR("preset", "Preset file not found: ", request.mPath);
        mRequestInProgress.store(false);
        return kPresetLoadFileMissing;
    }
    if (!JuceCorvellLib::PresetData::ReadPresetFile(request.mPath, data, static_cast<uint32_t>(request.mReadOption)))
    {
        mRequestInProgress.store(false);
        return kPresetLoadFailed;
    }
    ValidateInstrumentKeys(data, request.mPath);
    return kPresetLoadDone;
}

bool AsyncPresetLoader::HandOver(const PresetLoadRequest& request, JuceCorvellLib::PresetData& data)
{
    const ScopeExit done([this] { mRequestInProgress.store(false); });
    const bool handed = mClient.LoadPresetAndFinish(data, request);
    if (handed)
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mLastLoadedPath = request.mPath;
    }
    return handed;
}

bool AsyncPresetLoader::IsSuperseded(int32_t part) const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    if (mTail == mHead)
        return false;
    const int32_t queued = mRing[mTail]->mPart;
    return queued == 0 || queued == part;
}

int32_t AsyncPresetLoader::LoadStep1(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
{
    auto useless = [&] { return IsStopRequested() || mClear.load() || IsSuperseded(request.mPart); };
    if (useless())
        return kStepSkipped;

    const CTiming timing("Load \"" + data.mId.mName + "\" Step 1 " + (request.mAsync != 0 ? "Async" : "Sync"),
                         kLogNotice, "timing");
    if (JuceCorvellLib::IsContainerInstrumentKey(data.mId.mInstrumentKey))
        mClient.PrepareSlotsForPreset(data, request);
    if (useless())
        return kStepSkipped;

    const bool loaded = mClient.LoadPresetValues(data, request);
    if (useless())
        return kStepSkipped;
    return loaded ? kStepReady : kStepFailed;
}

std::string AsyncPresetLoader::GetCurrentRequestPath() const
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    return mCurrentRequest.mPath;
}

void AsyncPresetLoader::ResetCurrentRequest()
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    mCurrentRequest = PresetLoadRequest();
}

std::string AsyncPresetLoader::GetLastLoadedPath() const
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    return mLastLoadedPath;
}

size_t AsyncPresetLoader::GetQueuedCount() const
{
    const std::lock_guard<std::mutex> lock(mQueueMutex);
    return static_cast<size_t>((mHead + kRingSize - mTail) % kRingSize);
}

} // namespace Corvell::WrapperLib
