#include "jucecorvelllib/src/Preset/PresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/PresetData.h"

#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::string_view kCategory = "preset";
} // namespace

PresetLoader::PresetLoader(IPresetManager& manager) noexcept : mManager(manager) {}

PresetLoader::~PresetLoader() = default;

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
        CORVELL_LOG_WARNING(kCategory, "preset file not found: ", request.mPath);
        mRequestInProgress = false;
        return kInitFileMissing;
    }
    if (!PresetData::ReadPresetFile(request.mPath, preset, static_cast<std::uint32_t>(request.mReadOption)))
    {
        mRequestInProgress = false;
        return kInitFailed;
    }
    return kInitPrepared;
}

bool PresetLoader::HandOver(const PresetLoadRequest& request, PresetData& preset)
{
    // The request ends however the manager's load ends.
    const ScopeExit done([this] { mRequestInProgress = false; });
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
