#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/constants/HelpLinkKeys.h"
#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Midi/IOutputHWManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Macros/ParamMappingMgr.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Preset/MessageThreadTask.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerReservedParams.h"
#include "wrapperlib/src/VST3/BaseControllerState.h"
#include "wrapperlib/src/actions/PresetParametersLock.h"

#include <juce_core/juce_core.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <exception>
#include <thread>

namespace Corvell::WrapperLib
{

namespace
{
/** The message thread, or a host thread acting as it, where step 2 runs at once. */
bool IsMessageThread() { return BaseController::IsMessageThread(); }
} // namespace

PresetManager::PresetManager(BaseController* controller)
    : IPresetManager(std::make_unique<AsyncPresetLoader>(*this, controller, false)), mController(controller)
{
    mLoader = static_cast<AsyncPresetLoader*>(GetPresetLoader());
    auto wrapper = std::make_unique<PresetParamWrapper>(controller, this);
    mWrapper = wrapper.get();
    SetPresetParamWrapper(std::move(wrapper));
    SetPresetBrowserController(std::make_unique<JuceCorvellLib::PresetBrowserController>(this));
    const JuceCorvellLib::ModeMarkers markers = ReadModeMarkerFiles();
    mSoundDesignModeFileExists = markers.mHasSoundDesignFile;
    mSoundDesignMode = markers.mSoundDesignMode;
    mValidatorMode = markers.mValidatorMode;
    GetEditedPreset().mId.mInstrumentKey = static_cast<uint32_t>(BaseController::kProductInstrumentKey);
    // Started last: its thread calls into everything above.
    mLoader->StartServing();
}

PresetManager::~PresetManager()
{
    mAlive->store(false);
    // The loader calls back into this class: it stops before the base frees anything.
    Shutdown();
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
    // The load under way ends without applying: the browser's row follows the restored preset.
    if (JuceCorvellLib::PresetBrowserController* browser = FindPresetBrowserController())
        browser->ForgetAwaitedLoad();
}

bool PresetManager::IsApplyingState() { return mController != nullptr && mController->IsRestoringState(); }

bool PresetManager::RequestPresetLoad(const PresetLoadRequest& request)
{
    if (mAbort.load())
        return false;
    // A synchronous load drops what the loader holds: the browser's row follows it instead.
    if (request.mAsync == 0)
        if (JuceCorvellLib::PresetBrowserController* browser = FindPresetBrowserController())
            browser->ForgetAwaitedLoad();
    return mLoader->RequestLoad(request);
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
        const std::lock_guard<std::mutex> lock(mMutex);
        PrepareEngineSwap(request.mPart);
    }
    // The parts are prepared on the message thread, where a state restore takes this lock:
    // the wait for that thread holds no lock.
    if (!mLoader->PrepareStep1(data, request))
        return true;
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        CheckPresetParamWrapper();
        const int32_t step = mLoader->LoadStep1(data, request, *mWrapper);
        if (step == AsyncPresetLoader::kStepFailed)
            return false;
        if (step == AsyncPresetLoader::kStepSkipped)
            return true;
        if (!IsPresetVersionSupported(data, static_cast<uint32_t>(BaseController::kProductInstrumentKey)))
        {
            CLog::Log("preset", kLogError, "Preset ", data.mId.mName, " needs version ", data.mId.mInstrumentVersion);
            return false;
        }
        mLoading.store(true);
    }

    if (IsMessageThread())
        return RunStep2(data, request, async);
    RunOnMessageThread(mAlive, "Preset load step 2",
                       [this, data, request, async]() mutable { RunStep2(data, request, async); });
    return true;
}

bool PresetManager::RunStep2(JuceCorvellLib::PresetData& data, const PresetLoadRequest& request, int32_t async)
{
    // Whatever way this ends, the hand-over is over: a flag left set would stall every load.
    const ScopeExit handedOver([this] { mLoading.store(false); });
    if (mController == nullptr || mAbort.load() || mLoader->GetCurrentRequest().mPath != request.mPath)
        return true;
    if (mStep2Running.exchange(true))
        return false;
    const ScopeExit running([this] { mStep2Running.store(false); });

    const CTiming timing("Load \"" + data.mId.mName + "\" Step 2", kLogNotice, "timing");
    const std::lock_guard<std::mutex> lock(mMutex);
    mLoading.store(false);

    const auto part = static_cast<uint32_t>(request.mPart < 0 ? 0 : request.mPart);
    // Part 0 covers every slot, a part its own slot.
    const uint32_t firstSlot = part;
    const uint32_t lastSlot = part == 0 ? BaseController::kNbSlots - 1 : part;
    const bool engineSwap = EngineSwapApplies();
    if (engineSwap)
    {
        WaitForPreparedEngines(data, part);
        // What no swap took goes back to the cache; a swap still requested keeps its engine.
        mController->ReleasePendingEngines();
    }
    else if (!EnginesLoaded())
    {
        mController->LockSlotForSwap(part);
    }
    SetPresetLoadingState(true, part);
    bool result = false;
    bool locksChanged = false;
    {
        // The loading state ends however the apply ends.
        const ScopeExit finished([this, part] { SetPresetLoadingState(false, part); });
        // A host state carries the values saved in the state, a preset those saved in presets.
        if (IsApplyingState())
            mWrapper->SelectStateParameters();
        else
            mWrapper->SelectPresetParametersForLoad();
        // A preset of the whole instrument starts its mappings over: a base the preset
        // before left would be taken for a target this one maps again, and a family the
        // reload passes over would keep the targets of the preset before.
        if (part == 0)
            if (ParamMappingMgr* mappings = mController->GetParamMappingMgr())
                mappings->StartWholePresetOver();
        if (!engineSwap)
            mController->ClearSlotSwapPending(part);
        // The parts the loader prepared take their engines before the slots are locked below:
        // the hand-over locks the slot itself.
        for (uint32_t slot = firstSlot; slot <= lastSlot; ++slot)
            if (mLoader->TakePreparedSlot(slot))
                mController->SwitchSlotProcessor(slot);
        {
            // The audio thread stays out of the slots while their values change; binding
            // below holds every slot itself, so the slots are given back before it.
            mController->SetProcessorSlotsLocked(true, part);
            const ScopeExit unlock([this, part] { mController->SetProcessorSlotsLocked(false, part); });
            ApplyToSlots(data, request.mPart, firstSlot, lastSlot, locksChanged);
        }
        result = mController->BindLoadedPresetToEngine();
        SetCurrentPreset(data, request.mPart);
        // The slot's mappings follow the preset just installed.
        if (ParamMappingMgr* mappings = mController->GetParamMappingMgr())
            mappings->OnPresetLoaded(static_cast<int32_t>(part));
        GetPresetBrowserController().OnPresetApplied(data);
        mController->OnSlotPresetApplied(part);
    }
    // The device shows the new preset; the manager lives on the message thread, which a host
    // thread holding its lock (a program change run inline) stands for.
    if (JuceCorvellLib::IOutputHWManager* hardware = GetOutputHWManager(); hardware != nullptr && IsMessageThread())
        hardware->RefreshPresetDisplay(false);
    mController->RestartHostParamValues();
    if (async != 0)
    {
        if (request.mNotify || locksChanged)
        {
            GetEditedState().mModified.SetModified(true);
            NotifyPresetLoaded();
        }
        GetPresetBrowserController().OnPresetHandedOver(part != 0);
    }
    return result;
}

void PresetManager::ApplyToSlots(JuceCorvellLib::PresetData& data, int32_t part, uint32_t firstSlot, uint32_t lastSlot,
                                 bool& locksChanged)
{
    mWrapper->ApplyPresetData(data, part);
    for (uint32_t slot = firstSlot; slot <= lastSlot && slot < BaseController::kNbSlots; ++slot)
    {
        SlotRecord* record = mController->GetSlotLookup(slot).mSlot;
        if (record == nullptr)
            continue;
        // Locked parameters keep the values they had before the preset.
        for (const auto& lock : record->mActions.mLocks)
            if (lock != nullptr)
                locksChanged = lock->ApplyLocks() || locksChanged;
        mController->NotifySlotActions(slot);
        // The samples the new values name that cannot be found are reported now.
        mController->CheckMissingSamples(*record);
    }
}

bool PresetManager::EnginesLoaded() const
{
    const PlugInsManager* engines = mController != nullptr ? mController->GetPlugInsManager() : nullptr;
    return engines != nullptr && engines->ArePlugInsLoaded();
}

bool PresetManager::EngineSwapApplies() const { return EnginesLoaded() && mController->HasEngineSwapSupport(); }

void PresetManager::PrepareEngineSwap(int32_t part)
{
    if (!EngineSwapApplies())
        return;
    const auto slot = static_cast<uint32_t>(part < 0 ? 0 : part);
    // The engine cache belongs to the message thread; off it step 2 releases them.
    if (IsMessageThread())
        mController->ReleasePendingEngines();
    if (EnginesLoaded())
    {
        mController->LockSlotForSwap(slot);
        mController->ClearSlotSwapPending(slot);
    }
    if (IsMessageThread())
        mController->FinishEngineSwaps();
}

void PresetManager::WaitForPreparedEngines(const JuceCorvellLib::PresetData& data, uint32_t part)
{
    // An engine the loader prepared for a new instrument goes live before its values are
    // written; both waits return at once when no slot has one. The loader prepares the
    // parts in the live set, on the message thread.
    const auto key = static_cast<int32_t>(data.mId.mInstrumentKey);
    if (part != 0)
    {
        mController->WaitEndOfSlotEngineSwap(part, key, false);
        return;
    }
    const bool container = JuceCorvellLib::IsContainerInstrumentKey(data.mId.mInstrumentKey);
    mController->WaitEndOfEngineSwap(key, container ? static_cast<int32_t>(data.GetSlotInstrumentKey(1)) : 0,
                                     container ? static_cast<int32_t>(data.GetSlotInstrumentKey(2)) : 0, false);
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

bool PresetManager::WriteTemporaryPresetDataFile(std::string& outPath, const JuceCorvellLib::PresetData& preset)
{
    // A nameless preset (the instrument as it started) would be refused when read back: it
    // goes under the name a state gets.
    if (!preset.mId.mName.empty() || !preset.mId.mPackName.empty())
        return IPresetManager::WriteTemporaryPresetDataFile(outPath, preset);
    JuceCorvellLib::PresetData named = preset;
    named.mId.mName = "STATE";
    named.mId.mPackName = "STATE";
    return IPresetManager::WriteTemporaryPresetDataFile(outPath, named);
}

bool PresetManager::SavePresetToFile(const std::string& path, const JuceCorvellLib::PresetDataId& id)
{
    mWrapper->SelectPresetParametersForSave();
    JuceCorvellLib::PresetData preset = mWrapper->BuildPresetData(GetEditedPreset(), 0);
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

void PresetManager::WriteNKSFile()
{
    if (mController != nullptr)
        mController->WriteNKSFile();
}

bool PresetManager::GetInstrumentInfo(std::int32_t instrumentKey, nlohmann::json& info)
{
    if (instrumentKey != BaseController::kProductInstrumentKey)
        return false;
    info = nlohmann::json::object();
    // Links open local pages of the bundle's help folder only: the pages are looked for nowhere else.
    const std::string resources = Resources::GetInstance()->GetResourcesFolder();
    if (resources.empty())
        return true;
    for (const auto& [key, page] : { std::pair { JuceCorvellLib::ResourcesUrlKey, JuceCorvellLib::UserManualPage },
                                     std::pair { JuceCorvellLib::FaqUrlKey, JuceCorvellLib::FaqPage } })
    {
        // A page missing from an install gives no address: its entry then opens nothing.
        const std::string path = resources + std::string(page);
        std::string folder;
        if (!Resources::GetInstance()->FindFile(path, folder, true))
            continue;
        info[std::string(key)] = juce::URL(juce::File(juce::String::fromUTF8(path.c_str()))).toString(false).toStdString();
    }
    return true;
}

bool PresetManager::ControllerQueryE(int slot)
{
    (void) slot;
    return false;
}

JuceCorvellLib::IOutputHWManager* PresetManager::GetOutputHWManager()
{
    return mController != nullptr ? mController->GetOutputHWManager() : nullptr;
}

} // namespace Corvell::WrapperLib
