// initialize and terminate, and the process-wide registration of instances with the GUI library.

#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/AudioThreadLog.h"
#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"
#include "wrapperlib/src/VST3/HostType.h"

#include "pluginterfaces/vst/ivsthostapplication.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

/** The instances registered with the GUI library; changed on the message thread only. */
std::vector<const BaseController*>& GuiRegistrations()
{
    static std::vector<const BaseController*> registrations;
    return registrations;
}

void InitializeJuceGui(const BaseController* controller)
{
    auto& registrations = GuiRegistrations();
    if (!registrations.empty())
        CLog::LogError("gui", "JUCE already initialized, ", registrations.size(), " running.");
    else
    {
        CLog::LogNotice("gui", "JUCE INITIALIZE GUI");
        // Menus, combo boxes and scroll bars that name no look-and-feel of their own draw with
        // the product's. The message thread may be ours: it is parked while the desktop's
        // windows are told.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        juce::Desktop::getInstance().setDefaultLookAndFeel(JuceCorvellLib::ALookAndFeel::GetInstance());
    }
    registrations.push_back(controller);
}

void ShutdownJuceGui(const BaseController* controller)
{
    auto& registrations = GuiRegistrations();
    const auto found = std::find(registrations.begin(), registrations.end(), controller);
    if (found != registrations.end())
        registrations.erase(found);
    if (registrations.capacity() > 8 && registrations.size() * 2 < registrations.capacity())
        registrations.shrink_to_fit();
    if (!registrations.empty())
    {
        CLog::LogError("gui", "JUCE shutdowned asked, still ", registrations.size(), " running.");
        return;
    }
    CLog::LogNotice("gui", "JUCE SHUTDOWN GUI ", registrations.size(), " instance");
    // Nothing paints while they go; JUCE forgets the default before it is deleted.
    const LinuxMessageLoop::ScopedHostThreadAccess access;
    auto* lookAndFeel = JuceCorvellLib::ALookAndFeel::GetExistingInstance();
    if (lookAndFeel != nullptr && &juce::Desktop::getInstance().getDefaultLookAndFeel() == lookAndFeel)
        juce::Desktop::getInstance().setDefaultLookAndFeel(nullptr);
    JuceCorvellLib::ALookAndFeel::DestroyInstance();
    JuceCorvellLib::CorvellImageManager::DestroyInstance();
}

std::string Utf16ToUtf8(const Vst::String128 text)
{
    std::u16string wide;
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        wide.push_back(static_cast<char16_t>(text[i]));
    return juce::String(juce::CharPointer_UTF16(reinterpret_cast<const juce::CharPointer_UTF16::CharType*>(wide.c_str())))
        .toStdString();
}

} // namespace

//==============================================================================
tresult PLUGIN_API BaseController::initialize(FUnknown* context)
{
    if (IsInitialized() && IsPlainVst3Host())
        return kResultOk;
    const bool wasInitialized = IsInitialized();
    const tresult result = GuardHostCall("initialize", tresult(kResultFalse), [&] { return InitializeImpl(context); });
    if (result != kResultOk && !wasInitialized)
    {
        // A half-built instance must not keep threads running until terminate.
        GuardHostCallVoid("initialize", [&] {
            if (mPlugInsMixer != nullptr)
                mPlugInsMixer->SetSlotThreadsActive(false);
            ReleaseMessageLoop();
            ReleaseSlots();
            ReleaseOutputHWManager();
            ReleaseOutputMidiManager();
            ReleaseNKSHost();
        });
    }
    return result;
}

tresult BaseController::InitializeImpl(FUnknown* context)
{
    CLog::Log("init", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [initialize] ");
    CLog::LogNotice("description", "VST3 64 bits");
    // The parameter declarations and the mixer ask for the host type before any editor exists.
    ContentLoading::SetHostTypeQueryIfUnset(&GetHostType);

    if (!mRegisteredWithGui)
    {
        InitializeJuceGui(this);
        mRegisteredWithGui = true;
    }
    mLoopHold.Acquire();
    if (mAttachedRunLoopHost == nullptr && context != nullptr && LinuxMessageLoop::AttachHostRunLoop(context))
        mAttachedRunLoopHost = context;

    CreateMessageListener();

    mInstrumentKey = kProductInstrumentKey;

    if (hostContext != nullptr)
        return kResultFalse;
    if (SingleComponentEffect::initialize(context) != kResultOk)
        return kResultFalse;

    // A host without a run loop initializes on its own thread while ours is the message
    // thread. From the preset manager on, that thread has work here: the browser's timer
    // starts with the database and reads the preset manager, the MIDI output and the hardware
    // controllers while they are still being made. It stays parked from here on, so what
    // follows is done on this thread before initialize returns; nothing below waits for it.
    std::optional<LinuxMessageLoop::ScopedHostThreadAccess> access;
    access.emplace();

    CreateTemporaryFolder();
    // Before the preferences: loading them may already reach the preset manager.
    mPresetManager = std::make_unique<PresetManager>(this);
    mPresetManager->AddListener(this);
    mSlots[0].mPreferences.Load();
    // The preset manager, the MIDI output and the hardware controllers come with their own
    // layers; the instruments of the database are settled here all the same.
    std::vector<int32_t> databaseInstruments;
    OpenPresetDatabase(databaseInstruments);

    if (mSlots[0].mInstrumentKey == 0)
        mSlots[0].mInstrumentKey = kProductInstrumentKey;
    mStagingSlots[0].mInstrumentKey = mSlots[0].mInstrumentKey;
    const int32_t instrumentKey = mSlots[0].mInstrumentKey;
    // AddParameters must rebuild: the key above only names the instrument to load. A notifier
    // closed by an earlier terminate takes no registrations any more, so it is renewed while
    // no parameter refers to it.
    mSlots[0].mActions = SlotActions();
    mSlots[0].mInternalParameters.clear();
    parameters.removeAll();
    ++mParamListVersion;
    ForgetNotifier(mParameterNotifier.get());
    mParameterNotifier = std::make_unique<ParameterNotifier>();

    // The description offers the controllers' names in its "MIDI Controller" parameter.
    std::vector<std::string> controllerNames = ReadControllerNames();
    mContentLoader = CreateContentLoader(instrumentKey, true, controllerNames);
    ReadHostApplicationName(context);
    AttachNKSHost(context);

    if (!ReadParameterXml())
        return kResultFalse;

    InitDefaultPreset(GetInitialDefaultPresetBank());

    if (!AddParameters(GetSlotLookup(0), mLiveReserved, instrumentKey))
        return kResultFalse;

    if (mParamMappingMgr != nullptr)
        mParamMappingMgr->SetControllerNames(std::move(controllerNames));
    if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
    {
        if (!mParamMappingMgr->Initialize(presets, instrumentKey))
            return kResultFalse;
        mParamMappingMgr->SetUndoSystemGetter(this);
        mParamMappingMgr->SetMappingPresetManager(mPresetManager.get());
        mParamMappingMgr->InitializeSlot(0);
        mParamMappingMgr->SwapSlotMappings(0);
    }

    CreateProgramLists();
    CreateOutputMidiManager();
    LoadMidiConfigurations(instrumentKey);
    LoadControllerDefinitions(instrumentKey);
    CreateOutputHWManager();

    LoadParameterActions(GetSlotLookup(0), "");

    if (!InitProcessing())
        return kResultFalse;

    {
        // The message thread is still parked: the default preset is applied now, not posted
        // to run while the listeners below go into the notifier.
        if (!mDefaultPreset.mId.mName.empty() && !mDefaultPreset.mId.mPackName.empty())
        {
            JuceCorvellLib::PresetData preset = mDefaultPreset;
            mInitialStateResult = setStateFromPresetData(preset, true) ? 1 : 0;
        }
        // A load before the instance is initialized leaves the engine unbound: it is bound
        // here, with the default preset's values when there is one.
        mPresetLoading.store(true, std::memory_order_release);
        LockProcessing();
        BindSlotsToEngine();
        mPresetLoading.store(false, std::memory_order_release);
        UnlockProcessing();

        LockProcessing();
        ApplySlotPreferences(0);
        UnlockProcessing();

        ListenToReservedParams();
        if (mOutputMidiManager != nullptr && !mControllerDefinitionsPath.empty())
        {
            std::vector<std::string> connected;
            mOutputMidiManager->ListConnectedControllers(connected);
            SelectConnectedMidiController(connected);
        }

        const auto [panic, hasPanic] = FindParamIndexByName(instrumentKey, "Panic");
        if (hasPanic)
            mPanicParamId = static_cast<uint32_t>(panic);

        mInitialized.store(true, std::memory_order_release);

        // Slot 0's mapping follows the values just set up; edits it makes now mark no preset.
        if (ParamMappingMgr* mappings = GetParamMappingMgr())
        {
            // Made here, while the start-up flag holds, not posted to run after it has gone.
            mappings->SetStartup(true);
            mStartupMapping = true;
            const ScopeExit done([this] { mStartupMapping = false; });
            mappings->SetReady(true);
            mappings->OnPresetLoaded(0);
        }

        if (GetPresetManager() != nullptr)
            for (uint32_t slot = 1; slot <= kNbSlots; ++slot)
                SetSlotActive(slot, mSlots[slot - 1].mInstrumentKey);

        mHostFamily = GetHostFamilyOf(ContentLoading::QueryHostType());
        // What the editor and the tutorials show of the host is known from here on.
        SetHostTypeParam();

        ApplyAccessibilityState();
    }
    access.reset();

    // Outside the maker's application the console is off unless the user asks for it.
    if (mRemoteController == nullptr && IsConsoleRequestedByEnvironment())
        mRemoteController = CreateRemoteController();

    CLog::Log("init", kLogDebug, "Out : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [initialize] ");
    return kResultOk;
}

void BaseController::ReadHostApplicationName(FUnknown* context)
{
    mHostName.clear();
    if (context == nullptr)
        return;
    Vst::IHostApplication* host = nullptr;
    if (context->queryInterface(Vst::IHostApplication::iid, reinterpret_cast<void**>(&host)) != kResultOk
        || host == nullptr)
        return;
    Vst::String128 name {};
    if (host->getName(name) == kResultOk)
    {
        name[127] = 0;
        mHostName = Utf16ToUtf8(name);
    }
    host->release();
}

void BaseController::CreateTemporaryFolder()
{
    // The private temporary folder, never one beside the resources: the bundle is read-only.
    std::string folder;
    if (!GetKnownFolderPath(KnownFolder::Temporary, folder) || folder.empty())
    {
        CLog::LogError("init", "No temporary folder");
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(Utf8ToPath(folder), error);
    if (error)
        CLog::LogError("init", "Temporary folder not created: ", folder, " ", error.message());
}

bool BaseController::ReadParameterXml()
{
    int32_t status = ContentLoader::kReadFailed;
    if (mContentLoader == nullptr)
    {
        CLog::LogError("init", "No content loader for the parameter file '", mParamXML, "'");
        return false;
    }
    {
        CTiming timing("Read Parameter XML " + GetFileName(mParamXML), kLogNotice, "timing");
        if (!mParamXML.empty())
            status = mContentLoader->Load(mParamXML, mHostName);
    }
    mInstrumentName = RemoveExtension(GetFileName(mParamXML));
    if (status == ContentLoader::kReadFailed)
    {
        CLog::LogError("init", "The parameter file '", mParamXML, "' has not been parsed correctly");
        return false;
    }
    return true;
}

void BaseController::CreateMessageListener()
{
    // The message thread may be delivering to the old listener: JUCE's listeners may only go
    // while it is parked.
    const LinuxMessageLoop::ScopedHostThreadAccess access;
    if (mMessageListener != nullptr)
        mMessageListener->Detach();
    mMessageListener = std::make_unique<BaseControllerMessageListener>(*this);
}

void BaseController::ListenToReservedParams()
{
    struct Range
    {
        uint32_t mKind;
        uint32_t mCount;
    };
    const SlotLookup lookup = GetSlotLookup(0);
    auto listen = [this](uint32_t id) { IParamListener::RegisterWith(*mParameterNotifier, id, this, false); };
    auto listenRange = [&](std::optional<uint32_t> first, uint32_t count) {
        if (!first)
            return;
        for (uint32_t offset = 0; offset < count; ++offset)
        {
            const uint32_t id = *first + offset;
            if (GetSlotFromParamId(id) != 0 || GetIndexInSlot(id) >= GetIndexInSlot(*first) + count)
                break;
            // Quietly: runs may be shorter than their full length.
            const bool exists = IsInternalParamId(id)
                                    ? (id & ~kInternalParamIdBit) < lookup.mSlot->mInternalParameters.size()
                                    : id < static_cast<uint32_t>(parameters.getParameterCount());
            if (exists)
                listen(id);
        }
    };

    for (const Range range : { Range { 0, 128 }, Range { 1, 128 }, Range { 2, 2 }, Range { 3, 3 } })
        listenRange(GetReservedParamId(range.mKind, 0), range.mCount);
    for (uint32_t kind = 4; kind < kReservedParamNames.size(); ++kind)
        if (const auto id = GetReservedParamId(kind, 0))
            listen(*id);

    for (const Range range : { Range { 0, 16 }, Range { 1, 16 }, Range { 2, 16 }, Range { 3, 16 } })
        listenRange(GetReservedVstParamId(range.mKind, 0), range.mCount);
    for (uint32_t kind = 4; kind < kReservedVstParamNames.size(); ++kind)
        if (const auto id = GetReservedVstParamId(kind, 0))
            listen(*id);

    for (const Range range : { Range { 0, 20 }, Range { 1, 20 } })
        listenRange(GetReservedInternalParamId(range.mKind, 0), range.mCount);
    for (uint32_t kind = 2; kind < kReservedInternalParamNames.size(); ++kind)
        if (const auto id = GetReservedInternalParamId(kind, 0))
            listen(*id);
}

//==============================================================================
tresult PLUGIN_API BaseController::terminate()
{
    const auto logFailure = [](const char* what) {
        if (what != nullptr)
            CLog::Log("internal", kLogError, "could not terminate with exception : ", what);
        else
            CLog::Log("internal", kLogError, "could not terminate");
    };
    const tresult result = GuardHostCallWithLog(logFailure, tresult(kResultFalse), [&] { return TerminateImpl(); });
    if (result != kResultOk)
    {
        // The guard of every way out: the host may release the instance right after.
        GuardHostCallVoid("terminate", [&] {
            parameters.removeAll();
            ++mParamListVersion;
            mInitialized.store(false, std::memory_order_release);
        });
    }
    if (mRegisteredWithGui)
    {
        ShutdownJuceGui(this);
        mRegisteredWithGui = false;
    }
    ReleaseMessageLoop();
    return result;
}

void BaseController::ReleaseMessageLoop() noexcept
{
    if (mAttachedRunLoopHost != nullptr)
    {
        LinuxMessageLoop::DetachHostRunLoop(mAttachedRunLoopHost);
        mAttachedRunLoopHost = nullptr;
    }
    mLoopHold.Release();
}

tresult BaseController::TerminateImpl()
{
    CLog::Log("exit", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [terminate] ");
    mTerminating.store(true, std::memory_order_release);
    // The hardware manager goes first of the instance's managers; the small keyboard is told
    // to leave its plug-in screen.
    if (mOutputHWManager != nullptr)
    {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        if (mOutputHWManager->IsQuillo3Connected())
            mOutputHWManager->SendDisplayText("_Q", true);
        ReleaseOutputHWManager();
    }
    // The console reaches the preset manager and the slots: it stops before they go.
    mRemoteController.reset();
    {
        // A headless host terminates on its own thread: the message thread stays parked while
        // what its messages and timers use goes away. Released before the loop itself, whose
        // last release joins that thread.
        const LinuxMessageLoop::ScopedHostThreadAccess access;

        // Work posted earlier must not run while (or after) the instance is torn down.
        if (mMessageListener != nullptr)
            mMessageListener->Detach();

        // The mappings let go of the parameters they listen to before the parameters go.
        if (mParamMappingMgr != nullptr)
            mParamMappingMgr->ResetSlots();

        // A load waiting for its turn gives up, then the loader thread is joined.
        if (mPresetManager != nullptr)
            mPresetManager->Shutdown();

        // Background work reads the instance: it ends before anything it reads goes.
        FinishPendingBackgroundTask();

        // Our own reference to the editor only: the host's release of its view does the rest.
        mPlugView = nullptr;
        // The GUI's parameter controllers unregister from the parameters they listen to. An
        // editor still open keeps its view, which notices its content is gone.
        ReleaseMainGui();
        // Its ticks read the slots that go below.
        mLightGuideTimer.reset();

        mParameterNotifier->ClearAllSlots();

        for (uint32_t slot = 0; slot < kNbSlots; ++slot)
            SaveParamToPreferences(slot, std::nullopt);

        // The bridge's timer reads the slots and notifies listeners.
        if (mProcessDataManager != nullptr)
            mProcessDataManager->stopTimer();

        // Still parked: a task the manager posted earlier cannot be running while it goes.
        if (mParamMappingMgr != nullptr)
            mParamMappingMgr->SetMappingPresetManager(nullptr);
        mPresetManager.reset();
    }
    ReleaseNKSHost();

    // The loop goes before the engine side: the data bridge's end may shut the GUI runtime
    // down, which must not happen under a running message thread.
    ReleaseMessageLoop();
    ReleaseSlots();
    // After the data bridge, which hands the manager what the audio thread queued.
    ReleaseOutputMidiManager();
    // The engine side is gone: nothing of this instance writes to the audio thread log any
    // more, and what it wrote reaches CLog before the log may go with the last instance.
    AudioThreadLog::GetProcessLog().DrainToLog();

    CLog::Log("exit", kLogDebug, "Out : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [terminate] ");

    parameters.removeAll();
    ++mParamListVersion;
    ClearUnitsAndProgramLists();
    removeAllBusses();
    const tresult result = SingleComponentEffect::terminate();
    mDefaultPreset = JuceCorvellLib::PresetData();
    mInitialized.store(false, std::memory_order_release);
    return result;
}

void BaseController::ReleaseSlots()
{
    // The engine side goes first: its worker stops before the engines and parameters go.
    if (mPlugInsMixer != nullptr)
        mPlugInsMixer->SetSlotThreadsActive(false);
    mPlugInsMixer.reset();
    mProcessDataManager.reset();
    mPlugInsManager.reset();

    for (SlotRecord& slot : mSlots)
    {
        slot.mUIBuilder.reset();
        slot.mActions = SlotActions();
        slot.mInternalParameters.clear();
        slot.mVstParameters.clear();
        ++mParamListVersion;
        slot.mInstrumentKey = 0;
        slot.mInstrumentUI.clear();
    }
    mLiveReserved.ClearAll();
}

void BaseController::LoadMidiConfigurations(int32_t instrumentKey)
{
    LoadAllMIDIConfigs(true);
    SetCurrentConfigFirst(true);
    if (mControllerDefinitionsPath.empty())
        return;
    const JuceCorvellLib::ParamNameResolver resolver = [instrumentKey](const std::string& name) {
        const auto [id, found] = FindGlobalParamIdByName(instrumentKey, 0, name);
        return found ? static_cast<int32_t>(id) : -1;
    };
    LoadFallbackMIDIConfigs(mControllerDefinitionsPath, resolver, false);
    if (const std::string user = FileToRead(GetUserControllerConfigPath(), GetEarlierUserControllerConfigPath());
        !user.empty() && std::filesystem::exists(Utf8ToPath(user)))
        LoadFallbackMIDIConfigs(user, resolver, true);
    SelectConfigForController(GetCurrentControllerName());
}

} // namespace Corvell::WrapperLib
