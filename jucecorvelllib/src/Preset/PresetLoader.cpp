#include "jucecorvelllib/src/Preset/PresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/PresetData.h"

#include <juce_events/juce_events.h>

#include <exception>
#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kCategory = "preset";
// The name a part load gives a current preset that has none.
const std::string kUnnamedPreset = "Tmp";

bool IsPartRequest(const PresetLoadRequest& request)
{
    return request.mPart == 1 || request.mPart == 2;
}
} // namespace

PresetLoader::PresetLoader(IPresetManager& manager) noexcept : mManager(manager) {}

PresetLoader::~PresetLoader()
{
    mLoaderAlive->store(false);
}

void PresetLoader::RunOnMessageThread(std::function<void()> task)
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr || messageManager->isThisTheMessageThread())
    {
        task();
        return;
    }
    std::shared_ptr<std::atomic<bool>> alive = mLoaderAlive;
    juce::MessageManager::callAsync([alive, task = std::move(task)] {
        if (!alive->load())
            return;
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR(kCategory, "Marking a loaded part failed: ", e.what());
        }
    });
}

bool PresetLoader::CopyCurrentPreset(PresetData& preset)
{
    preset = mManager.GetEditedPresetData();
    return true;
}

void PresetLoader::MarkPartModified(std::int32_t part)
{
    // The manager's edited state and its change record belong to the message thread.
    IPresetManager& manager = mManager;
    RunOnMessageThread([&manager, part] { manager.SetPresetModified(IPresetManager::kNoParamId, part, -1); });
}

void PresetLoader::RequestLoad(const PresetLoadRequest& request)
{
    PresetData preset;
    if (InitPresetToLoad(request, preset, true) == kInitPrepared)
        HandOver(GetCurrentRequest(), preset);
}

std::int32_t PresetLoader::LoadStep1(PresetData& preset, const PresetLoadRequest& request, IPresetParamWrapper& wrapper)
{
    (void) preset;
    (void) request;
    (void) wrapper;
    return kStepReady;
}

std::int32_t PresetLoader::InitPresetToLoad(const PresetLoadRequest& request, PresetData& preset, bool synchronous)
{
    (void) synchronous;
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mCurrentRequest = request;
    }
    mRequestInProgress = true;
    std::error_code error;
    if (request.mPath.empty() || !std::filesystem::is_regular_file(Utf8ToPath(request.mPath), error))
    {
        if (IsPartRequest(request))
        {
            // A part whose file is gone is emptied in a copy of the current preset.
            if (!CopyCurrentPreset(preset))
            {
                mRequestInProgress = false;
                return kInitFailed;
            }
            if (preset.mId.mName.empty())
                preset.mId.mName = kUnnamedPreset;
            preset.RemoveSlot(static_cast<std::uint32_t>(request.mPart));
            MarkPartModified(request.mPart);
            return kInitPrepared;
        }
        CORVELL_LOG_WARNING(kCategory, "preset file not found: ", request.mPath);
        mRequestInProgress = false;
        return kInitFileMissing;
    }
    if (!PresetData::ReadPresetFile(request.mPath, preset, static_cast<std::uint32_t>(request.mReadOption)))
    {
        mRequestInProgress = false;
        return kInitFailed;
    }
    if (IsPartRequest(request))
        MarkPartModified(request.mPart);
    return kInitPrepared;
}

bool PresetLoader::HandOver(const PresetLoadRequest& request, PresetData& preset)
{
    // The request ends however the manager's load ends.
    const ScopeExit done([this] { mRequestInProgress = false; });
    if (preset.mId.mName.empty() || preset.mId.mPackName.empty())
        return false;
    if (request.mPart == 0 && request.mPath.empty())
        return false;
    const bool loaded = mManager.LoadPresetAndFinish(preset, request);
    if (loaded)
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mLastLoadedPath = request.mPath;
    }
    return loaded;
}

PresetLoadRequest PresetLoader::GetCurrentRequest() const
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    return mCurrentRequest;
}

void PresetLoader::ResetCurrentRequest()
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    mCurrentRequest = PresetLoadRequest();
}

std::string PresetLoader::GetLastLoadedPath() const
{
    const std::lock_guard<std::mutex> lock(mRequestMutex);
    return mLastLoadedPath;
}

bool PresetLoader::LoadPreset(PresetData& preset, std::int32_t part, IPresetParamWrapper& wrapper, bool applyingState,
                              std::int32_t async)
{
    (void) applyingState;
    (void) async;
    if (preset.mId.mPackName.empty() && preset.mId.mName.empty())
    {
        CORVELL_LOG_ERROR(kCategory, "can not load a preset that has no bank nor preset name : ",
                          preset.mId.GetDescriptionText());
        return false;
    }
    wrapper.SelectPresetParametersForLoad();
    return wrapper.ApplyPresetData(preset, part, 0);
}

} // namespace Corvell::JuceCorvellLib
