/*
 * Builds and tears down the controller's shared objects, finds the product's configuration files
 * and answers questions about slots, parameters and the host. Slot 0 keeps its host-visible
 * parameters in the SDK's container while the other slots own theirs, and the look-ups and
 * parameter sets hide that difference. Internal parameters are owned by the slot in each case and
 * are told apart by a bit in their id. Construction arms the boot measure and settles the file
 * paths; destruction releases the views first, then the message listener, the engine side and
 * finally the parameters.
 */
#include "wrapperlib/src/VST3/BaseController.h"

#include "wrapperlib/src/CorvellProcessor/StreamingAudioReader.h"
#include "wrapperlib/src/Preset/ISysExImporter.h"

#include "wrapperlib/src/Preset/PresetManager.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/ScopeExit.h"
#include "jucecorvelllib/src/Performance/ModuleLoadTime.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Utils/MessageDispatch.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/JucedUI/JucedUIBuilder.h"
#include "wrapperlib/src/JucedUI/JucedViewComp.h"
#include "wrapperlib/src/VST3/BaseControllerGuard.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"

#include <juce_events/juce_events.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <typeinfo>

namespace Corvell::WrapperLib
{

using namespace Steinberg;

namespace
{

// Hosts create and destroy instances on their main thread, so this count needs no lock.
int gConstructedControllers = 0;

// The host name is compared with these texts exactly, so a change of case or spacing here makes
// the matching IsRunningIn query answer false and IsPlainVst3Host answer true.
constexpr const char* kVst3AuWrapperName = "VST3-AU Wrapper";
constexpr const char* kVst2WrapperName = "VST2 Wrapper";
constexpr const char* kStandaloneName = "Standalone Corvell";
constexpr const char* kAaxWrapperName = "Corvell AAX Wrapper";

std::string PointerText(const void* pointer)
{
    std::ostringstream text;
    text << pointer;
    return text.str();
}

} // namespace

//==============================================================================
BaseControllerInitFirst::BaseControllerInitFirst()
{
    ++gConstructedControllers;
}

BaseControllerInitFirst::~BaseControllerInitFirst()
{
    --gConstructedControllers;
}

// Counts the controllers alive now, not those ever built, since the destructor counts back down:
// two built and one destroyed give 1.
int BaseControllerInitFirst::GetConstructedCount() noexcept
{
    return gConstructedControllers;
}

namespace
{
// The performance manager waiting for the boot measure, while its controller lives.
std::atomic<JuceCorvellLib::Performance::PerformanceManagerImpl*> gBootMeasure {nullptr};
} // namespace

//==============================================================================
BaseController::BaseController()
{
    // The registry is shared by the whole process, so a second controller finds the key already
    // there and must not add it again.
    auto* registry = InstrumentParamDescArray::GetInstance();
    if (!registry->Contains(kProductInstrumentKey))
        registry->Add(kProductInstrumentKey);
    // The descriptor tables' range errors name the instrument from the process-wide table.
    SetInstrumentNameResolver([](int32_t key) {
        // A negative key is stopped before the cast, which would turn -1 into 4294967295 and use
        // it as a table index.
        return key < 0 ? std::string() : JuceCorvellLib::GetInstrumentTableName(static_cast<uint32_t>(key));
    });

    mPerformanceManager = std::make_unique<JuceCorvellLib::Performance::PerformanceManagerImpl>();
    mParameterNotifier = std::make_unique<ParameterNotifier>();

    const int liveControllers = InitProcessLog();
    CLog::Log("init", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [BaseController] ",
              PointerText(this));

    if (liveControllers == 1)
    {
        // Measured once per process: from the module's load to its first message. The
        // controller may go before that message while another one lives: it then forgets the
        // measure in its destructor instead of leaving the message its freed manager.
        gBootMeasure = mPerformanceManager.get();
        juce::MessageManager::callAsync([] {
            // Reading and clearing are one step, so a measure is taken once for each time it is
            // armed. Null means that the controller that armed it has gone.
            if (auto* performance = gBootMeasure.exchange(nullptr))
                performance->SetNamedDataPoint("Boot first message", "s",
                                               static_cast<float>(JuceCorvellLib::Performance::GetSecondsSinceModuleLoad()));
        });
    }

    // A module called "libSynth.so" becomes "Synth.so" here; the extension is taken off in
    // LoadConfigurationFileNames.
    std::string moduleName = GetFileName(GetDyLibFullPath());
    if (moduleName.rfind("lib", 0) == 0)
        moduleName.erase(0, 3);
    LoadConfigurationFileNames(moduleName);

    // The data root already is the product's folder below the maker's.
    std::string dataRoot;
    // Without a data root the path stays as it was. An empty path is one that
    // AccessibilityStateFile neither reads nor writes.
    if (GetKnownFolderPath(KnownFolder::DataRoot, dataRoot))
        mAccessibilityStatePath = ToGenericPath(Utf8ToPath(dataRoot) / "AccessibilityState.txt");
}

BaseController::~BaseController()
{
    JuceCorvellLib::Performance::PerformanceManagerImpl* own = mPerformanceManager.get();
    // Clears the pointer only if it still names this controller's manager, so a measure armed by
    // another controller survives. A failed exchange overwrites its first argument, which is why a
    // local copy is passed.
    gBootMeasure.compare_exchange_strong(own, nullptr);
    CLog::Log("exit", kLogDebug, "In : ", CORVELL_LOG_FILE_NAME, ":", __LINE__, " [~BaseController] ",
              " FirstCtorLastDtor::Id ", GetProcessLogUserCount());
    if (mPlugView != nullptr)
        LogAssertFailure("mPlugView == 0 PlugView should have been reset in terminate", __LINE__,
                         CORVELL_LOG_FILE_NAME, "internal");
    // Views built without terminate (tests, a host that skipped it) still go while the
    // parameters they listen to exist.
    GuardHostCallVoid("~BaseController", [this] {
        // A host that skipped terminate may still have our thread as the message thread.
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        // The views go first because they listen to parameters that are destroyed further down;
        // the timer goes within the same host thread access.
        ReleaseMainGui();
        mLightGuideTimer.reset();
    });

    mBrowserStepsAlive->store(false);
    {
        // The listener may still hold posted messages: it must go before the objects they
        // touch, and while the message thread is parked (it may be delivering to it).
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        mMessageListener.reset();
    }
    ReleaseOutputHWManager();
    // A host that skipped terminate: the loop must stop before the engine side goes.
    ReleaseMessageLoop();

    // The engine side first: the mixer's worker and the bridge refer to the manager.
    mPlugInsMixer.reset();
    mProcessDataManager.reset();
    mPlugInsManager.reset();

    // Actions and parameter objects unregister from the notifier while it still exists.
    for (auto* slots : { &mSlots, &mStagingSlots })
        for (SlotRecord& slot : *slots)
        {
            slot.mActions = SlotActions();
            slot.mInternalParameters.clear();
            slot.mVstParameters.clear();
        }
    ReleaseProcessLog();
    // Without terminate the SDK leaves this controller registered as a dependent of its lists
    // in the process-wide update handler: an object later made at a list's address would
    // then notify a dead controller.
    ClearUnitsAndProgramLists();
}

//==============================================================================
tresult PLUGIN_API BaseController::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    // Each interface is reached through its own static_cast because the base objects of a class
    // with several bases lie at different addresses: handing out plain `this` would give the host
    // the wrong one. The reference is added before returning since the host owns the pointer it
    // receives and will release it.
    if (FUnknownPrivate::iidEqual(iid, Vst::IMidiMapping::iid))
    {
        addRef();
        *obj = static_cast<Vst::IMidiMapping*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, nks::INKS1Plugin::iid))
    {
        addRef();
        *obj = static_cast<nks::INKS1Plugin*>(this);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(iid, nks::INKSMetadataPlugin::iid))
    {
        addRef();
        *obj = static_cast<nks::INKSMetadataPlugin*>(this);
        return kResultOk;
    }
    // Interfaces not handled above are left to the SDK's base, which also answers for those it
    // does not support.
    return SingleComponentEffect::queryInterface(iid, obj);
}

// Several inherited interfaces declare addRef and release. These overrides send them all to the
// one count in the SDK's base, so it does not matter through which interface a host holds the
// controller.
uint32 PLUGIN_API BaseController::addRef()
{
    return SingleComponentEffect::addRef();
}

// A count of 1 on entry means that this call gives up the last reference. Terminating while the
// count is still 1 also means that a reference taken and dropped again during terminate cannot
// bring it to zero and destroy the object twice.
uint32 PLUGIN_API BaseController::release()
{
    // A host that lets go of an initialised instance without terminate: it terminates while it
    // is still whole, so no message, timer or sender calls into a half-destroyed controller.
    if (getRefCount() == 1 && IsInitialized())
        terminate();
    return SingleComponentEffect::release();
}

//==============================================================================
void BaseController::LoadConfigurationFileNames(const std::string& moduleName)
{
    // For "Synth.so" the base is "Synth", and the names looked for are Synth.xml,
    // Synth_actions.xml and Synth_gui.xml. Only the actions file may be absent without an error in
    // the log.
    const std::string base = RemoveExtension(moduleName);
    auto* resources = Resources::GetInstance();

    // Writes `out` only on success, so after a miss the previous path is still there. The folder
    // is joined to the name as it comes and must therefore end with a separator.
    auto findFile = [resources](const std::string& name, bool reportMissing, std::string& out) {
        std::string folder;
        if (!resources->FindFile(name, folder, reportMissing))
            return false;
        out = folder + name;
        return true;
    };

    if (!findFile(base + ".xml", true, mParamXML))
        CLog::Log("fileStatus", kLogError, "File not found: ", base + ".xml", " (description) ", mParamXML);

    if (!findFile(base + "_actions.xml", false, mActionsXML))
    {
        // Needed because a failed search leaves the old path in place, which would otherwise keep
        // naming another module's actions.
        mActionsXML.clear();
        CLog::Log("description", kLogNotice, "There's no parameter actions XML.");
    }

    mControllerDefinitionsPath.clear();
    if (!mParamXML.empty())
    {
        const std::string folder = GetFolderPath(mParamXML);
        // The first file that exists wins, so controllers.prefmidi.xml takes precedence over the
        // common one. The path stays empty when neither exists or when no parameter file was found
        // to search beside.
        for (const char* name : { "/controllers/controllers.prefmidi.xml", "/controllers/controllers-common.prefmidi.xml" })
        {
            // With an error code, a folder that cannot be read counts as a missing file instead of
            // throwing out of the constructor.
            std::error_code error;
            if (std::filesystem::exists(Utf8ToPath(folder + name), error))
            {
                mControllerDefinitionsPath = folder + name;
                break;
            }
        }
    }

    if (!findFile(base + "_gui.xml", true, mGUIXML))
        CLog::Log("fileStatus", kLogError, "File not found: ", base + "_gui.xml", " (description) ", mGUIXML);

    const std::string resourcesFolder = GetFolderPath(mParamXML);
    CLog::Log("description", kLogNotice, "Set Resources Folder to : ", resourcesFolder);
    // Must happen before the earlier preferences path is built, since that reads the resources
    // folder back. Without a parameter file the folder already set is kept.
    if (!resourcesFolder.empty())
        resources->SetResourcesFolder(resourcesFolder);

    // The bundle is read-only: the file lives below the data root, and an earlier install's
    // copy in the resources' "tmp" is read until the new one exists.
    const std::string earlier = Preferences::EarlierFilePath(resources->GetResourcesFolder() + "plugin");
    // The live and the staging record of slot 0 are given the same two locations, so both work on
    // one preferences file. The other slots are not placed here.
    for (Preferences* preferences : { &mSlots[0].mPreferences, &mStagingSlots[0].mPreferences })
        preferences->Place(resources->GetPreferencesFolder(), earlier);
}

//==============================================================================
SlotLookup BaseController::GetSlotLookup(uint32_t slot)
{
    // A slot out of range falls back to slot 0 instead of failing, so the caller should read
    // mSlotId to learn which slot it got. The container pointer is set for slot 0 only; for other
    // slots its absence says that the parameters are in the slot's own list.
    SlotLookup lookup;
    lookup.mSlotId = slot < kNbSlots ? slot : 0;
    lookup.mSlot = &mSlots[lookup.mSlotId];
    lookup.mVstParameters = lookup.mSlotId == 0 ? &parameters : nullptr;
    lookup.mNotifier = mParameterNotifier.get();
    return lookup;
}

// Resolves an id by one of three routes: the slot's internal list, the slot's own host-visible
// list, or the SDK container for slot 0. An id is the slot number times kParamIdsPerSlot plus the
// index, with the internal bit set on internal ones. The id is checked against the given slot, not
// used to choose one.
BaseParameter* BaseController::FindParamInSlot(uint32_t id, const SlotLookup& lookup) const
{
    if (lookup.mSlot != nullptr && id != kNoParamId)
    {
        if (IsInternalParamId(id))
        {
            // The subtraction is unsigned, so an id of a lower slot wraps to a huge index and
            // fails the bound check. If a slot had 1000 ids, id 2005 in slot 2 would give index 5,
            // while id 1005 would give 4294966301.
            const uint32_t index = (id & ~kInternalParamIdBit) - lookup.mSlotId * kParamIdsPerSlot;
            if (index < lookup.mSlot->mInternalParameters.size())
                return lookup.mSlot->mInternalParameters[index].get();
        }
        else if (lookup.mSlotId != 0)
        {
            // Wraps in the same way for an id below this slot's range; slot 0 needs no subtraction
            // because its ids start at 0.
            const uint32_t index = id - lookup.mSlotId * kParamIdsPerSlot;
            if (index < lookup.mSlot->mVstParameters.size())
                return lookup.mSlot->mVstParameters[index].get();
        }
        else if (lookup.mVstParameters != nullptr && id < static_cast<uint32_t>(lookup.mVstParameters->getParameterCount()))
        {
            // The container can hold SDK parameters that are not ours; for those AsVstParam gives
            // null and the search ends in the error below.
            if (auto* parameter = AsVstParam(ParameterAt(*lookup.mVstParameters, static_cast<int32>(id))))
                return parameter;
        }
    }

    // Reached for kNoParamId, a lookup without a slot, an index past its list and a container
    // parameter of a foreign type.
    CLog::Log("internal", kLogError, "Param not found (wrong id) ", "\n[LOG] ## inParamId = ", id,
              "\n[LOG] ## InternalParamIds::GetParamIndex(inParamId) = ", GetIndexInSlot(id) & ~kInternalParamIdBit,
              "\n[LOG] ## inSlotData.mSlot->mInternalParameters.size() = ",
              lookup.mSlot != nullptr ? lookup.mSlot->mInternalParameters.size() : 0,
              "\n[LOG] ## inSlotData.mVstParameters->getParameterCount() = ",
              lookup.mVstParameters != nullptr ? lookup.mVstParameters->getParameterCount() : 0,
              "\n[LOG] ## inSlotData.mSlot->mInstrumentUI = ", lookup.mSlot != nullptr ? lookup.mSlot->mInstrumentUI : "",
              "\n[LOG] ## inSlotData.mSlotId = ", lookup.mSlotId);
    return nullptr;
}

// Collects bare pointers to parameters that the slot or the container goes on owning, so a set
// must not be used after those lists change. A slot out of range gives an empty set.
SlotParameterSet BaseController::MakeSlotParameterSet(uint32_t slot)
{
    SlotParameterSet set;
    if (slot >= kNbSlots)
        return set;
    SlotRecord& record = mSlots[slot];
    set.mInstrumentKey = record.mInstrumentKey;
    set.mSlotIndex = slot;
    set.mInternalParams.reserve(record.mInternalParameters.size());
    for (auto& parameter : record.mInternalParameters)
        set.mInternalParams.push_back(parameter.get());
    if (slot == 0)
    {
        // The container's list walked once: a look-up per index costs more than the copy.
        if (const auto* list = parameters.*ParameterContainerDetail::Storage::kList)
        {
            // One entry per container index, filled or not: a parameter of a foreign type leaves a
            // null at its place instead of shifting the ones behind it. Users of the set must
            // expect such nulls in slot 0.
            set.mVstParams.resize(list->size());
            for (size_t i = 0; i < list->size(); ++i)
                set.mVstParams[i] = AsVstParam((*list)[i].get());
        }
    }
    else
    {
        for (auto& parameter : record.mVstParameters)
            set.mVstParams.push_back(parameter.get());
    }
    return set;
}

// Gives the same content as MakeSlotParameterSet without building it again while the slot's lists
// are unchanged. The reference is to the kept set, which a later call may overwrite, so it must
// not be held across a change of the parameter lists. Whoever changes a list is expected to move
// mParamListVersion on.
const SlotParameterSet& BaseController::BoundSlotParameterSet(uint32_t slot)
{
    // Static because a reference is returned and must outlive the call.
    static const SlotParameterSet kNone;
    if (slot >= kNbSlots)
        return kNone;
    KeptSlotSet& kept = mKeptSlotSets[slot];
    const SlotRecord& record = mSlots[slot];
    const auto* hostList = parameters.*ParameterContainerDetail::Storage::kList;
    // Counted from the same source that MakeSlotParameterSet copies from. A count taken elsewhere
    // would not match, and the set would be rebuilt on each call.
    const size_t vstCount = slot == 0 ? (hostList != nullptr ? hostList->size() : 0) : record.mVstParameters.size();
    // The counts and the key guard against a writer that forgot the version.
    const bool holds = mKeepsSlotParameterSets && kept.mValid && kept.mVersion == mParamListVersion
                       && kept.mSet.mInstrumentKey == record.mInstrumentKey
                       && kept.mSet.mInternalParams.size() == record.mInternalParameters.size()
                       && kept.mSet.mVstParams.size() == vstCount;
    if (!holds)
    {
        // Also reached on each call when keeping sets is switched off; the stored copy then merely
        // gives the returned reference something to refer to.
        kept.mSet = MakeSlotParameterSet(slot);
        kept.mVersion = mParamListVersion;
        kept.mValid = true;
    }
    return kept.mSet;
}

// On a miss both property getters return false and leave the output untouched, so a caller can put
// its default there beforehand.
bool BaseController::GetSlotProperty(const std::string& key, std::string& outText, uint32_t slot) const
{
    if (slot >= kNbSlots)
        return false;
    const auto found = mSlots[slot].mProperties.mText.find(key);
    if (found == mSlots[slot].mProperties.mText.end())
        return false;
    outText = found->second;
    return true;
}

bool BaseController::GetSlotFloatProperty(const std::string& key, float& outValue, uint32_t slot) const
{
    if (slot >= kNbSlots)
        return false;
    const auto found = mSlots[slot].mProperties.mFloats.find(key);
    if (found == mSlots[slot].mProperties.mFloats.end())
        return false;
    outValue = found->second;
    return true;
}

bool BaseController::GetSlotPreferenceValue(const std::string& key, float& outValue, uint32_t slot) const
{
    return slot < kNbSlots && mSlots[slot].mPreferences.GetFloat(key, outValue);
}

// Adds the key or overwrites its earlier value; a slot out of range is ignored without a report.
// The engine is not told, which is the job of ApplySlotProperties.
void BaseController::SetSlotProperty(const std::string& key, std::string value, uint32_t slot)
{
    if (slot < kNbSlots)
        mSlots[slot].mProperties.mText[key] = std::move(value);
}

void BaseController::SetSlotFloatProperty(const std::string& key, float value, uint32_t slot)
{
    if (slot < kNbSlots)
        mSlots[slot].mProperties.mFloats[key] = value;
}

void BaseController::ApplySlotProperties(uint32_t slot)
{
    // Nothing is sent until the slot has an instrument, for which key 0 stands for none, and an
    // engine with a handler to receive the values.
    if (slot >= kNbSlots || mPlugInsManager == nullptr || mSlots[slot].mInstrumentKey == 0)
        return;
    // The engine list can be shorter than the slot list, so the index is checked against it as
    // well.
    auto& engines = mPlugInsManager->GetSlots();
    if (slot >= engines.size() || !engines[slot].HasHandler())
        return;
    // Built before the lock is taken, so the slot is silent only while the values are sent and not
    // while the pointers are collected.
    const SlotParameterSet set = MakeSlotParameterSet(slot);
    // The audio thread skips the slot while its engine takes the values.
    mPlugInsManager->LockSlot(slot);
    // Unlocks on every way out, including an exception from the sending; otherwise the audio
    // thread would go on skipping the slot.
    const ScopeExit unlock([&] { mPlugInsManager->UnlockSlot(slot); });
    mPlugInsManager->SendSlotParameterValues(set, *engines[slot].mHandler, 0, {});
}

void BaseController::PlayAudioPreview(bool play)
{
    if (mAudioPreviewReader == nullptr)
        return;
    // Only a start arms the clean-up timer, and it does so before playback begins. A stop does not
    // cancel it, since the reader still has to be cleaned up afterwards.
    if (play && mMessageListener != nullptr)
        mMessageListener->startTimer(BaseControllerMessageListener::kAudioPreviewTimer,
                                     BaseControllerMessageListener::kAudioPreviewCleanUpMs);
    mAudioPreviewReader->SetPlaying(play);
}

bool BaseController::CleanUpAudioPreview()
{
    // With no reader there is nothing left to clean up, which counts as done, so a caller that
    // repeats until true comes to an end.
    return mAudioPreviewReader == nullptr || mAudioPreviewReader->CleanUp();
}

std::unique_ptr<ISysExImporter> BaseController::CreateSysExImporter(const std::string& file)
{
    (void) file;
    // No importer exists at this level, so callers must be ready for null.
    return nullptr;
}

//==============================================================================
bool BaseController::IsRunningInAUWrapper() const
{
    return mHostName == kVst3AuWrapperName;
}

bool BaseController::IsRunningInVst2Wrapper() const
{
    return mHostName == kVst2WrapperName;
}

bool BaseController::IsRunningInStandalone() const
{
    return mHostName == kStandaloneName;
}

bool BaseController::IsRunningInAAXBridge() const
{
    return mHostName == kAaxWrapperName;
}

// Decided by exclusion: a host name that matches none of the four wrappers, including one not set
// yet, counts as a plain VST3 host.
bool BaseController::IsPlainVst3Host() const
{
    return !IsRunningInAUWrapper() && !IsRunningInVst2Wrapper() && !IsRunningInStandalone() && !IsRunningInAAXBridge();
}

bool BaseController::IsBusy() const
{
    // Busy covers three separate states, and each must have ended before this turns false.
    return IsAnySlotBusy() || IsPresetLoading() || IsRestoringState();
}

void BaseController::SetSlotsBusy(bool busy)
{
    // Only the flag of slot 0 is written, which is enough for IsAnySlotBusy because it looks for
    // one set flag. The release store pairs with the acquire load there: a thread that sees the
    // new flag also sees what was written before it.
    mSlots[0].mBusy.store(busy, std::memory_order_release);
    if (mParamMappingMgr)
    {
        // The mapping manager learns the new state before it refreshes its labels, at the start of
        // a rebuild as well as at its end.
        mParamMappingMgr->SetEditorRebuilding(busy);
        mParamMappingMgr->RefreshSlotLabels();
    }
}

bool BaseController::IsAnySlotBuildingGui() const
{
    for (const SlotRecord& slot : mSlots)
        if (slot.mBuildingGui.load(std::memory_order_acquire))
            return true;
    return false;
}

bool BaseController::IsAnySlotBusy() const
{
    for (const SlotRecord& slot : mSlots)
        if (slot.mBusy.load(std::memory_order_acquire))
            return true;
    return false;
}

bool BaseController::IsUndoApplying() const
{
    return mUndoSystem.IsApplying();
}

void BaseController::NotifyPresetParamModified(uint32_t id, uint32_t slot, int32_t processorInstance)
{
    // The preset manager keeps the modified mark of the slot's preset (a part's for slots 1, 2).
    if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
        presets->SetPresetModified(id, static_cast<int32_t>(slot), processorInstance);
    // Runs whether or not there is a preset manager, so the hardware's mark does not depend on
    // one.
    MarkHardwarePresetModified();
}

int32_t BaseController::FindProcessorIdByName(const std::string& name)
{
    const ProcessorDescriptor& descriptor = ProcessorDescriptors::GetInstance()->FindByFullName(name);
    return descriptor.mProcessorId;
}

int32_t BaseController::GetSlotInstrumentKey(uint32_t slot) const noexcept
{
    // Key 0 means no instrument, so a slot out of range looks the same as an empty one.
    return slot < kNbSlots ? mSlots[slot].mInstrumentKey : 0;
}

//==============================================================================
const ParameterDescriptor& BaseController::GetEngineParamDescriptor(uint32_t globalId) const noexcept
{
    return DescriptorOf(globalId);
}

const ParameterDescriptor& BaseController::GetEngineParamDescriptor(uint32_t globalId,
                                                                   int32_t instrumentKey) const noexcept
{
    return mDescProxy.GetDescriptorFromParamId(globalId, instrumentKey);
}

const InstrumentParamDesc* BaseController::FindDescriptorTable(int32_t instrumentKey) const noexcept
{
    return FindInstrumentParamDesc(instrumentKey);
}

// A fixed answer, as in IsMappingSource, GetMacroRedirect and IsParamBeingEdited below: the
// arguments are ignored and no slot is reported as loading.
std::optional<int32_t> BaseController::GetSlotLoadingInstrumentKey(uint32_t) const noexcept
{
    return std::nullopt;
}

std::optional<uint32_t> BaseController::GetSlotReservedParamId(uint32_t index, uint32_t slot) const noexcept
{
    return mLiveReserved.GetReservedId(index, slot);
}

std::optional<uint32_t> BaseController::GetSlotReservedInternalParamId(uint32_t index, uint32_t slot) const noexcept
{
    return mLiveReserved.GetInternalId(index, slot);
}

bool BaseController::IsMappingSource(uint32_t) const noexcept
{
    return false;
}

std::optional<MacroRedirect> BaseController::GetMacroRedirect(uint32_t, float) const noexcept
{
    return std::nullopt;
}

std::optional<float> BaseController::GetCurrentHostParamValue(uint32_t globalId) const noexcept
{
    // Internal ids are refused here and host ids in the counterpart below, so a value of one kind
    // cannot be returned as the other.
    if (IsInternalParamId(globalId))
        return std::nullopt;
    const float value = GetParamFloat(globalId, nullptr);
    // GetParamFloat signals a missing value with a negative number. A result of 0 is therefore a
    // real value, while -1 becomes an empty optional.
    return value < 0.0f ? std::nullopt : std::optional<float>(value);
}

std::optional<float> BaseController::GetCurrentInternalParamValue(uint32_t globalId) const noexcept
{
    if (!IsInternalParamId(globalId))
        return std::nullopt;
    const float value = GetParamFloat(globalId, nullptr);
    return value < 0.0f ? std::nullopt : std::optional<float>(value);
}

// Fills the caller's spans by parameter index. An entry whose parameter is missing, not a float or
// negative keeps what the caller put there, so the spans should hold their defaults beforehand.
void BaseController::ReadCurrentParamValues(uint32_t slot, std::span<float> hostValues,
                                            std::span<float> internalValues) const noexcept
{
    if (slot >= kNbSlots)
    {
        IEngineHost::ReadCurrentParamValues(slot, hostValues, internalValues);
        return;
    }
    // The slot's lists walked in order instead of a look-up per id. A parameter the lists do
    // not hold goes through the single look-up, which reports it.
    const auto read = [](const BaseParameter* parameter, float& value) {
        if (!parameter->GetValue().IsFloat())
            return;
        const float current = parameter->GetValue().GetFloat();
        // A negative number means no value, as in the single look-ups. The negated comparison lets
        // NaN through, which is also what their test does.
        if (!(current < 0.0f))
            value = current;
    };
    const auto& data = mSlots[slot];
    const auto* hostList = slot == 0 ? parameters.*ParameterContainerDetail::Storage::kList : nullptr;
    const auto hostCount = slot == 0 ? (hostList != nullptr ? hostList->size() : 0) : data.mVstParameters.size();
    for (uint32_t i = 0; i < hostValues.size(); ++i)
    {
        const BaseParameter* parameter = nullptr;
        if (i < hostCount && slot == 0)
        {
            const Steinberg::Vst::Parameter* host = (*hostList)[i].get();
            // Nearly every parameter is exactly a VstParam: its value is read without the
            // virtual call, which thousands of parameters per restore pay for.
            if (host != nullptr && typeid(*host) == typeid(VstParam))
            {
                // The exact type match leaves subclasses out, because the qualified call would
                // bypass a GetValue of their own.
                const ParamValue& value = static_cast<const VstParam*>(host)->VstParam::GetValue();
                if (value.IsFloat())
                    if (const float current = value.GetFloat(); !(current < 0.0f))
                        hostValues[i] = current;
                // The entry is finished even when no value was taken; going on would only repeat
                // the read the slow way.
                continue;
            }
            // Subclasses of VstParam take the virtual read below, and a foreign type gives null
            // and goes to the single look-up.
            parameter = AsVstParam(host);
        }
        else if (i < hostCount)
        {
            parameter = data.mVstParameters[i].get();
        }
        // With 3 host parameters and a span of 5, indices 3 and 4 have no parameter here. They
        // take the single look-up and stay as they were when it finds nothing.
        if (parameter != nullptr)
            read(parameter, hostValues[i]);
        else if (const auto value = GetCurrentHostParamValue(MakeVstParamId(slot, i)))
            hostValues[i] = *value;
    }
    for (uint32_t i = 0; i < internalValues.size(); ++i)
    {
        // Internal parameters are in the slot's own list for slot 0 too, so no distinction by slot
        // is needed.
        const BaseParameter* parameter = i < data.mInternalParameters.size() ? data.mInternalParameters[i].get() : nullptr;
        if (parameter != nullptr)
            read(parameter, internalValues[i]);
        else if (const auto value = GetCurrentInternalParamValue(MakeInternalParamId(slot, i)))
            internalValues[i] = *value;
    }
}

void BaseController::SetParamFromProcessor(uint32_t globalId, const ParamValue& value)
{
    // The source travels with the value and marks it as engine output, not as an edit by the user
    // or the host.
    SetParamValue(ChangeSource::kEngineOutput, globalId, value);
}

void BaseController::UpdateFromReadBack()
{
    // The bridge's timer brings both the engine's output values and its read-back values in.
    ApplyEngineOutputValues();
    ApplyReadBackValues();
}

bool BaseController::IsParamBeingEdited(uint32_t, uint32_t) const noexcept
{
    return false;
}

//==============================================================================
void BaseController::SetUndoEnabled(bool enabled, bool clear)
{
    // Edits made while recording was off were not followed.
    if (enabled && !mUndoEnabled)
        RefreshRunningPresetState();
    // Set after the refresh above, which runs only on the change from off to on. This flag is the
    // controller's own; the history's enabled flag is not touched.
    mUndoEnabled = enabled;
    // Switching off without `clear` keeps the recorded steps, and `clear` has no effect when
    // switching on. Clearing also starts the history's quiet period of 3 s, in which no change is
    // recorded.
    if (!enabled && clear)
        mUndoSystem.Clear();
}

bool BaseController::HasParamNamed(const std::string& name, int32_t instrumentKey) const
{
    // Only the second member of the result, whether the name was found, matters here; the index is
    // dropped.
    return FindParamIndexByName(instrumentKey, name).second;
}

void BaseController::AddUndoListener(JuceCorvellLib::IUndoSystem::Listener* listener)
{
    mUndoSystem.AddListener(listener);
}

void BaseController::RemoveUndoListener(JuceCorvellLib::IUndoSystem::Listener* listener)
{
    mUndoSystem.RemoveListener(listener);
}

//==============================================================================
tresult PLUGIN_API BaseController::setKnobMode(Vst::KnobMode)
{
    // Each mode is accepted, but none is stored or applied.
    return kResultOk;
}

tresult PLUGIN_API BaseController::openHelp(TBool)
{
    // Tells the host that there is no help to open, for a mere check as well as for a real
    // request.
    return kResultFalse;
}

tresult PLUGIN_API BaseController::openAboutBox(TBool onlyCheck)
{
    // The host may only be asking whether an about box exists, so this answers before anything is
    // opened.
    if (onlyCheck)
        return kResultOk;
    GuardHostCallVoid("openAboutBox", [this] {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        // The box is shown inside the editor, so without an open view nothing happens, yet the
        // host still receives kResultOk.
        if (mPlugView == nullptr)
            return;
        if (JucedUIBuilder* builder = GetJucedUIBuilder())
            builder->OpenAboutBox();
    });
    return kResultOk;
}

bool BaseController::IsMessageThread()
{
    return JuceCorvellLib::ActsAsMessageThread();
}

std::unique_ptr<IParamAction> BaseController::CreateProductAction(const ActionCreatorContext&)
{
    // Null means that there is no product-specific action for the context.
    return nullptr;
}

std::unique_ptr<ProcessDataManager> BaseController::CreateProcessDataManager()
{
    return std::make_unique<ProcessDataManager>();
}

} // namespace Corvell::WrapperLib
