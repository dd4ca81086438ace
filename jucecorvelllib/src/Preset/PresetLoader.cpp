#include "jucecorvelllib/src/Preset/PresetLoader.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/IPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <juce_events/juce_events.h>

#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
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

// The undo history and the browser belong to the message thread.
bool IsOnMessageThread()
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager == nullptr || messageManager->isThisTheMessageThread();
}

/** False when the preset's major version is newer than its instrument accepts (the preset's
    version without a point is not compared); throws when that major version does not parse. */
bool IsMajorVersionAccepted(const PresetData& preset)
{
    const std::string& version = preset.mId.mInstrumentVersion;
    const std::size_t point = version.find('.');
    if (point == std::string::npos)
        return true;
    const int major = std::stoi(version.substr(0, point));
    // A container preset is checked against the instrument it plays.
    return major <= GetInstrumentGeneration(preset.GetMainInstrumentKey());
}
} // namespace

PresetLoader::PresetLoader(IPresetManager& manager) noexcept : mManager(manager) {}

PresetLoader::~PresetLoader()
{
    mLoaderAlive->store(false);
}

void PresetLoader::RunOnMessageThread(std::function<void()> task)
{
    if (IsOnMessageThread())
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

void PresetLoader::LoadSynchronously(const PresetLoadRequest& request)
{
    PresetData preset;
    const bool loaded = InitPresetToLoad(request, preset, true) == kInitPrepared && HandOver(GetCurrentRequest(), preset);
    IPresetManager& manager = mManager;
    RunOnMessageThread([&manager, path = request.mPath, loaded] {
        if (PresetBrowserController* browser = manager.FindPresetBrowserController())
            browser->OnPresetLoadResult(path, loaded);
    });
}

std::int32_t PresetLoader::LoadStep1(PresetData& preset, const PresetLoadRequest& request, IPresetParamWrapper& wrapper)
{
    (void) wrapper;
    return mManager.LoadPresetAndFinish(preset, request) ? kStepReady : kStepFailed;
}

std::int32_t PresetLoader::InitPresetToLoad(const PresetLoadRequest& request, PresetData& preset, bool synchronous)
{
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mCurrentRequest = request;
    }
    mRequestInProgress = true;
    // A synchronous load is one undoable change of its part; the change is dropped again when
    // the load goes no further.
    const bool undoable = synchronous && IsOnMessageThread();
    if (undoable)
        mManager.BeginUndoablePresetChange(request.mPart);
    const auto fail = [&](std::int32_t result) {
        if (undoable)
            mManager.EndPresetChangeUndo();
        mRequestInProgress = false;
        return result;
    };

    std::error_code error;
    // A folder exists: it is not read, and a part asked for from one is not emptied.
    if (request.mPath.empty() || !std::filesystem::exists(Utf8ToPath(request.mPath), error))
    {
        if (IsPartRequest(request))
        {
            // A part whose file is gone is emptied in a copy of the current preset.
            if (!CopyCurrentPreset(preset))
                return fail(kInitFailed);
            if (preset.mId.mName.empty())
                preset.mId.mName = kUnnamedPreset;
            preset.RemoveSlot(static_cast<std::uint32_t>(request.mPart));
            MarkPartModified(request.mPart);
            return kInitPrepared;
        }
        CORVELL_LOG_WARNING(kCategory, "preset file not found: ", request.mPath);
        return fail(kInitFileMissing);
    }
    if (!PresetData::ReadPresetFile(request.mPath, preset, static_cast<std::uint32_t>(request.mReadOption)))
    {
        preset = PresetData();
        return fail(kInitFailed);
    }

    bool versionAccepted = false;
    try
    {
        versionAccepted = IsMajorVersionAccepted(preset);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR(kCategory,
                          "Error while checking if the current plugin's version is compatible with the preset's version",
                          e.what());
    }
    if (!versionAccepted)
    {
        preset = PresetData();
        return fail(kInitFailed);
    }

    if (preset.mId.mPlaylistPreset != 0 && !IsContainerInstrumentKey(request.mInstrumentKey)
        && IsContainerInstrumentKey(preset.mId.mInstrumentKey))
    {
        CORVELL_LOG_WARNING(kCategory,
                            "Loading a playlist Patchery preset into a single product: automatic conversion done");
        preset.ConvertPatcherySlotToPluginSingle(1, false);
        if (preset.mId.mInstrumentKey != request.mInstrumentKey)
        {
            CORVELL_LOG_ERROR(kCategory, "Preset converted coming from instrument ",
                              GetInstrumentDisplayName(preset.mId.mInstrumentKey, true));
            return fail(kInitFailed);
        }
    }
    preset.Normalise();

    if (IsPartRequest(request))
    {
        // A single preset becomes the asked part of a multi preset; a multi preset is one already.
        if (!IsContainerInstrumentKey(preset.mId.mInstrumentKey))
            preset.ConvertPresetToPatcherySlot(static_cast<std::uint32_t>(request.mPart), eMode_Multi);
        MarkPartModified(request.mPart);
        return kInitPrepared;
    }
    if (IsContainerInstrumentKey(request.mInstrumentKey) && !IsContainerInstrumentKey(preset.mId.mInstrumentKey))
    {
        preset.ConvertPresetToPatcherySlot(1, eMode_Multi);
        preset.SetFxSelectorsFromFirstChild();
    }
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mLastLoadedPath.clear();
    }
    // The browser's database stamps the preset's last opening, on the message thread.
    IPresetManager& manager = mManager;
    RunOnMessageThread([&manager, path = request.mPath] {
        if (PresetBrowserController* browser = manager.FindPresetBrowserController())
            browser->MarkPresetOpened(path);
    });
    return kInitPrepared;
}

bool PresetLoader::HandOver(const PresetLoadRequest& request, PresetData& preset)
{
    const bool synchronous = !request.IsAsync();
    // The request ends however the manager's load ends.
    const ScopeExit done([this] { mRequestInProgress = false; });
    // A change begun for a load that is not applied is dropped; after the manager's own end
    // this does nothing.
    const ScopeExit undoEnded([this, synchronous] {
        if (synchronous && IsOnMessageThread())
            mManager.EndPresetChangeUndo();
    });
    if (preset.mId.mName.empty() || preset.mId.mPackName.empty())
        return false;
    if (request.mPart == 0 && request.mPath.empty())
        return false;
    if (request.mPart == 0)
    {
        const std::lock_guard<std::mutex> lock(mRequestMutex);
        mLastLoadedPath = request.mPath;
    }
    const bool loaded = mManager.LoadPresetAndFinish(preset, request);
    mRequestInProgress = false;
    if (!synchronous)
        return loaded;
    if (request.mNotify)
    {
        // Part -1: only the mark; the listeners hear of the load itself.
        mManager.SetPresetModified(IPresetManager::kNoParamId, -1, -1);
        mManager.NotifyPresetLoaded();
    }
    // Nothing may throw into the host or the message loop from here: without a browser the
    // load is reported as failed.
    PresetBrowserController* browser = mManager.FindPresetBrowserController();
    if (browser == nullptr)
    {
        CORVELL_LOG_ERROR(kCategory, "The preset Browser Controller hasn't been created yet");
        return false;
    }
    browser->OnPresetHandedOver(request.mPart != 0);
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

bool PresetLoader::LoadPreset(PresetData& preset, std::int32_t part, IPresetParamWrapper& wrapper, bool firstSelection,
                              std::int32_t async)
{
    (void) async;
    // A host state carries the values saved in the state, a preset those saved in presets.
    if (firstSelection)
        wrapper.SelectStateParameters();
    else
        wrapper.SelectPresetParametersForLoad();
    if (preset.mId.mPackName.empty() || preset.mId.mName.empty())
    {
        CORVELL_LOG_ERROR(kCategory, "can not load a preset that has no bank nor preset name : ",
                          preset.mId.GetDescriptionText());
        return false;
    }
    std::string label = "PresetLoader::LoadPreset " + preset.mId.GetDescriptionText();
    for (const PresetDataId& child : preset.mChildren)
        label += "\n Single - " + child.GetDescriptionText();
    const CTiming timing(label, kLogInfo, "timing");
    // The wrapper's third argument picks its alternate parameter set, which a load never uses.
    return wrapper.ApplyPresetData(preset, part, 0);
}

} // namespace Corvell::JuceCorvellLib
