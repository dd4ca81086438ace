#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"

#include <juce_events/juce_events.h>

#include <chrono>
#include <exception>
#include <thread>
#include <unistd.h>

namespace Corvell::WrapperLib
{

namespace
{
/** The message thread, or a host thread acting as it, where step 2 runs at once. */
bool IsMessageThread() { return BaseController::IsMessageThread(); }

/** A folder of its own for each instance's temporary presets. */
std::filesystem::path MakeInstanceTemporaryFolder()
{
    static std::atomic<uint32_t> counter{ 0 };
    const std::string name = "instance-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    return Utf8ToPath(JuceCorvellLib::GetPresetsRootFolder()) / "tmp" / name;
}
} // namespace

/** The browser that the undo of a preset load reloads through: a synchronous load. */
class PresetManager::Browser : public JuceCorvellLib::PresetBrowserController
{
public:
    explicit Browser(PresetManager& manager) : mManager(manager) {}

    bool LoadPresetFromPath(int slot, int part, const std::string& path, int mode, bool notify) override
    {
        (void) slot;
        (void) mode;
        PresetLoadRequest request;
        request.mPath = path;
        request.mPart = part;
        request.mInstrumentKey = BaseController::kProductInstrumentKey;
        request.mNotify = notify;
        request.mAsync = 0;
        return mManager.RequestPresetLoad(request);
    }

private:
    PresetManager& mManager;
};

PresetManager::PresetManager(BaseController* controller)
    : mController(controller),
      mWrapper(std::make_unique<PresetParamWrapper>(controller)),
      mBrowser(std::make_unique<Browser>(*this)),
      mTemporaryFolder(MakeInstanceTemporaryFolder())
{
    mState.mPreset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    mLoader = std::make_unique<AsyncPresetLoader>(static_cast<IPresetLoadClient&>(*this));
}

PresetManager::~PresetManager()
{
    mAlive->store(false);
    Shutdown();
    mLoader.reset();
    ClearTemporaryPresetFolder();
}

void PresetManager::Shutdown()
{
    mAbort.store(true);
    try
    {
        mLoader->Stop();
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("preset", "Stopping the preset loader failed: ", e.what());
    }
}

void PresetManager::ClearLoadFlags()
{
    mStep2Running.store(false);
    mLoading.store(false);
    mLoader->ClearRequestInProgress();
    mLoader->ResetCurrentRequest();
}

bool PresetManager::IsApplyingState() const { return mController != nullptr && mController->IsRestoringState(); }

bool PresetManager::RequestPresetLoad(const PresetLoadRequest& request)
{
    if (mAbort.load())
        return false;
    return mLoader->RequestLoad(request);
}

void PresetManager::RunOnMessageThread(std::function<void()> task)
{
    auto guarded = [alive = mAlive, task = std::move(task)] {
        if (!alive->load())
            return;
        try
        {
            task();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("preset", "Preset task failed: ", e.what());
        }
        catch (...)
        {
            CORVELL_LOG_ERROR("preset", "Preset task failed");
        }
    };
    if (IsMessageThread())
        guarded();
    else
        juce::MessageManager::callAsync(std::move(guarded));
}

void PresetManager::OnPresetLoadResult(const PresetLoadRequest& request, int32_t result)
{
    if (result != kPresetLoadDone)
        CLog::Log("preset", kLogWarning, "Preset load result ", result, " for ", request.mPath);
    if (!mLoadResultHook)
        return;
    RunOnMessageThread([this, result] {
        if (mLoadResultHook)
            mLoadResultHook(result);
    });
}

bool PresetManager::LoadPresetValues(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
{
    if (data.mId.mName.empty() && data.mId.mPackName.empty())
    {
        CLog::Log("preset", kLogError, "can not load a preset that has no bank nor preset name : ", request.mPath);
        return false;
    }
    // Only the record changes here: the parameters are written by step 2 on the message
    // thread, since slot 0's host parameters are shared with the host's threads.
    mWrapper->ConvertPresetData(data, request.mPart);
    return true;
}

bool PresetManager::IsPresetVersionSupported(const JuceCorvellLib::PresetData& data) const
{
    if (data.mId.mInstrumentKey == 0)
        return true;
    const std::string current = mWrapper->GetInstrumentVersion(data.mId.mInstrumentKey);
    return current.empty() || !JuceCorvellLib::VersionAStrictlyGreaterThanVersionB(data.mId.mInstrumentVersion, current);
}

bool PresetManager::LoadPresetAndFinish(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request)
{
    const int32_t async = request.mAsync;
    // A wait here would never end: the step it waits for is queued behind this call.
    if (IsMessageThread() && (mLoading.load() || mStep2Running.load()))
    {
        CLog::Log("preset", kLogWarning, "Preset load refused while another is applied: ", request.mPath);
        return false;
    }
    while (mLoading.load())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (mAbort.load() || mLoader->IsStopRequested() || (async != 0 && mLoader->IsClearing()))
            return false;
    }

    {
        std::unique_lock<std::mutex> lock(mMutex);
        const int32_t step = mLoader->LoadStep1(data, request);
        if (step == AsyncPresetLoader::kStepFailed)
            return false;
        if (step == AsyncPresetLoader::kStepSkipped)
            return true;
        if (!IsPresetVersionSupported(data))
        {
            CLog::Log("preset", kLogError, "Preset ", data.mId.mName, " needs version ", data.mId.mInstrumentVersion);
            return false;
        }
        mLoading.store(true);
    }

    if (IsMessageThread())
        return RunStep2(data, request, async);
    RunOnMessageThread([this, data, request, async] { RunStep2(data, request, async); });
    return true;
}

bool PresetManager::RunStep2(const JuceCorvellLib::PresetData& data, const PresetLoadRequest& request, int32_t async)
{
    // Whatever way this ends, the hand-over is over: a flag left set would stall every load.
    const ScopeExit handedOver([this] { mLoading.store(false); });
    if (mController == nullptr || mAbort.load() || mLoader->GetCurrentRequestPath() != request.mPath)
        return true;
    if (mStep2Running.exchange(true))
        return false;
    const ScopeExit running([this] { mStep2Running.store(false); });

    const CTiming timing("Load \"" + data.mId.mName + "\" Step 2", kLogNotice, "timing");
    const std::lock_guard<std::mutex> lock(mMutex);
    mLoading.store(false);

    const auto part = static_cast<uint32_t>(request.mPart < 0 ? 0 : request.mPart);
    SetPresetLoadingState(true, part);
    bool result = false;
    {
        // The loading state ends however the apply ends.
        const ScopeExit finished([this, part] { SetPresetLoadingState(false, part); });
        // A host state carries the values saved in the state, a preset those saved in presets.
        if (IsApplyingState())
            mWrapper->SelectStateParameters();
        else
            mWrapper->SelectPresetParametersForLoad();
        mWrapper->ApplyPresetData(data, request.mPart);
        // The samples the new values name that cannot be found are reported now.
        for (uint32_t slot = part == 0 ? 0u : part; slot <= (part == 0 ? BaseController::kNbSlots - 1 : part); ++slot)
            if (slot < BaseController::kNbSlots)
                if (SlotRecord* record = mController->GetSlotLookup(slot).mSlot)
                    mController->CheckMissingSamples(*record);
        result = mController->BindLoadedPresetToEngine();
        SetCurrentPreset(data, request.mPart);
        if (ParamMappingMgr* mappings = mController->GetParamMappingMgr())
            mappings->OnPresetLoaded(static_cast<int32_t>(part));
        mController->OnSlotPresetApplied(part);
    }
    mController->RestartHostParamValues();
    if (async != 0 && request.mNotify)
    {
        mModified = true;
        NotifyPresetLoaded();
    }
    return result;
}

void PresetManager::SetPresetLoadingState(bool loading, uint32_t slot)
{
    if (mController == nullptr)
        return;
    mController->SetPresetLoadingFlag(loading);
    if (slot == 0 && !mController->IsRestoringState())
        if (const auto id = mController->GetReservedParamId(kReservedPresetLoading, 0))
        {
            CLog::Log("audio_engine", kLogNotice, "[Controller] set param PresetLoading to ", loading ? 1 : 0);
            mController->SetParamValue(ChangeSource::kShell, *id, ParamValue(loading ? 1.0f : 0.0f));
        }
    if (loading)
    {
        mController->BeginPresetUndo(static_cast<int32_t>(slot));
        return;
    }
    mController->EndPresetUndo();
    for (IListener* listener : std::vector<IListener*>(GetListeners().begin(), GetListeners().end()))
        if (HasListener(listener))
            listener->OnPresetLoadingFinished();
}

void PresetManager::SetCurrentPreset(const JuceCorvellLib::PresetData& preset, int32_t part)
{
    if (part <= 0 || preset.mId.mMode == 0)
    {
        mState.mPreset = preset;
        mModified = false;
        if (part <= 0)
            mState.mPreset.mSlotChildren.resize(mState.mPreset.mChildren.size());
    }
    else
    {
        // One part of a multi preset: its identifier and its values join the edited preset.
        auto& edited = mState.mPreset;
        const auto index = static_cast<size_t>(part - 1);
        if (edited.mChildren.size() <= index)
            edited.mChildren.resize(index + 1);
        if (index < preset.mChildren.size())
            edited.mChildren[index] = preset.mChildren[index];
        for (const auto& [name, value] : preset.mParameters)
            edited.mParameters[name] = value;
        for (const auto& [name, value] : preset.mStringParameters)
            edited.mStringParameters[name] = value;
    }
    mState.mPreset.mId.mInstrumentVersion = mWrapper->GetInstrumentVersion(mState.mPreset.mId.mInstrumentKey);
    PostPresetLoaded();
}

void PresetManager::PostPresetLoaded()
{
    RunOnMessageThread([this] { NotifyPresetLoaded(); });
}

void PresetManager::ReplaceCurrentPresetChildren(const JuceCorvellLib::PresetData& preset)
{
    if (&preset == &mState.mPreset)
        return;
    mState.mPreset.mChildren = preset.mChildren;
    mState.mPreset.mSlotChildren = preset.mSlotChildren;
}

JuceCorvellLib::PresetBrowserController& PresetManager::GetPresetBrowserController() { return *mBrowser; }

void PresetManager::MarkCurrentPresetModified()
{
    mModified = true;
    for (IListener* listener : std::vector<IListener*>(GetListeners().begin(), GetListeners().end()))
        if (HasListener(listener))
            listener->OnPresetModified(mState.mPreset.mId, 0, -1);
}

bool PresetManager::WriteTemporaryPresetDataFile(std::string& outPath, const JuceCorvellLib::PresetData& preset)
{
    // Names come from presets, which come from anywhere: each must stay one path component.
    const std::string bank = IsSafePathComponent(preset.mId.mPackName) ? preset.mId.mPackName : std::string("bank");
    const std::string name = IsSafePathComponent(preset.mId.mName) ? preset.mId.mName : std::string("preset");
    std::error_code error;
    const std::filesystem::path folder = mTemporaryFolder / Utf8ToPath(bank);
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    outPath = ToGenericPath(folder / Utf8ToPath(name));
    JuceCorvellLib::PresetData copy = preset;
    // A nameless preset (the instrument as it started) reloads under the name a state gets.
    if (copy.mId.mName.empty() && copy.mId.mPackName.empty())
    {
        copy.mId.mName = "STATE";
        copy.mId.mPackName = "STATE";
    }
    return JuceCorvellLib::PresetData::WritePresetFile(outPath, copy);
}

bool PresetManager::ClearTemporaryPresetFolder()
{
    std::error_code error;
    return std::filesystem::remove_all(mTemporaryFolder, error) > 0;
}

bool PresetManager::SavePresetToFile(const std::string& path, const JuceCorvellLib::PresetDataId& id)
{
    mWrapper->SelectPresetParametersForSave();
    JuceCorvellLib::PresetData preset = mWrapper->BuildPresetData(mState.mPreset, 0);
    preset.mId = id;
    preset.mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    preset.mId.mInstrumentVersion = mWrapper->GetInstrumentVersion(preset.mId.mInstrumentKey);
    return JuceCorvellLib::PresetData::WritePresetFile(path, preset);
}

void PresetManager::SetParamValueFromMapping(uint32_t id, float value)
{
    if (mController == nullptr)
        return;
    ProcessDataManager* bridge = mController->GetProcessDataManager();
    if (bridge == nullptr)
        return;
    // Ids come from the mapping model, which reads them from presets: check before use.
    const uint32_t slot = GetSlotFromParamId(id);
    if (slot >= BaseController::kNbSlots || mController->GetSlotInstrumentKey(slot) == 0)
        return;
    if (mController->GetEngineParamDescriptor(id).mName.empty())
        return;
    bridge->PushParamDataToProcessorFromUIThread(id, &value, sizeof(value));
}

bool PresetManager::ControllerQueryE(int32_t slot) const
{
    (void) slot;
    return false;
}

} // namespace Corvell::WrapperLib
