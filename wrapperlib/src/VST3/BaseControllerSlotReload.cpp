// Small slot operations around a slot's reload, the refresh of the preset lists, the
// sample-rate warning and the gathering of a preset's samples.

#include "wrapperlib/src/VST3/BaseController.h"

#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Params/ChangeSource.h"
#include "wrapperlib/src/Params/InstrumentParamDesc.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Samples/PresetSamples.h"
#include "wrapperlib/src/Samples/SamplesManager.h"
#include "wrapperlib/src/actions/ParseActionsNode.h"
#include "basictools/xml_tools/xml_tools.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <stdexcept>

namespace Corvell::WrapperLib
{

// Publishes whether a slot holds an instrument: a key other than 0 writes 1.0 to the slot's
// reserved parameter, key 0 writes 0.0. Slots count from 1 here, so slot 0 is refused before slot
// - 1 could wrap around.
void BaseController::SetSlotActive(uint32_t slot, int32_t instrumentKey)
{
    if (slot < 1 || slot > kNbSlots)
        return;
    CLog::Log("audio_engine", kLogNotice, "[Controller] set param SlotActive to ", instrumentKey, " on slot ", slot);
    // With slot 2 and a reserved run starting at id 40, the write goes to 40 + (2 - 1) = 41.
    // Without a reserved id nothing is written.
    const bool active = instrumentKey != 0;
    // "SlotActive1" starts a run of one parameter per slot.
    if (const auto first = GetReservedParamId(kReservedSlotActive1, 0))
        SetParamValue(ChangeSource::kShell, *first + (slot - 1), ParamValue(active ? 1.0f : 0.0f));
}

namespace
{

/** The processor a slot-0 reload preloads: the first one marked main, else the first. */
int32_t MainProcessorId()
{
    const ProcessorDescriptors& descriptors = *ProcessorDescriptors::GetInstance();
    // FindMain hands back a reference even when no descriptor is marked, so mIsMain has to be
    // checked before its id is used.
    const ProcessorDescriptor& main = descriptors.FindMain();
    if (main.mIsMain)
        return main.mProcessorId;
    CLog::Log("description", kLogError, "ProcessorDescriptors: main processor not found.");
    // -1 tells the caller that there is no descriptor at all; Get(0) is reached only when the
    // count is above zero.
    return descriptors.GetCount() > 0 ? descriptors.Get(0).mProcessorId : -1;
}

/** A slot's preferences file: in the instrument's own folder below the data root when that
    folder exists, else in a folder of its name among the data root's preferences. The bundle
    is read-only: the file an earlier install kept in "tmp" beside the folder of its parameter
    file is read until then. */
void PlaceSlotPreferencesFile(Preferences& preferences, const std::string& name, const std::string& parameterFolder)
{
    std::string earlier;
    // An empty folder leaves the earlier path empty as well, so no path is derived from a folder
    // that was not found.
    if (!parameterFolder.empty())
        earlier = Preferences::EarlierFilePath(parameterFolder);
    const std::string& dataRoot = Resources::GetInstance()->GetDataRoot();
    // The name becomes a path component below, so it has to pass the file name check first. On
    // refusal the file gets an empty folder, while the earlier path is still handed on.
    if (!IsSafeFileName(name) || dataRoot.empty())
    {
        CLog::LogError("param", "No preferences file for the instrument: ", name);
        preferences.Place({}, earlier);
        return;
    }
    // The error_code overload does not throw: a folder that cannot be examined counts as not
    // existing and the preferences folder is used instead.
    std::error_code error;
    // For a data root "/data" and the name "Piano", the file goes to "/data/Piano/tmp" if
    // "/data/Piano" is a directory, else to "Piano" below the preferences folder.
    const std::filesystem::path own = Utf8ToPath(dataRoot) / Utf8ToPath(name);
    if (std::filesystem::is_directory(own, error))
    {
        preferences.Place(ToGenericPath(own / "tmp"), earlier);
        return;
    }
    preferences.Place(ToGenericPath(Utf8ToPath(Resources::GetInstance()->GetPreferencesFolder()) / Utf8ToPath(name)),
                      earlier);
}

// "GUI Visible" is one of the internal reserved names.
constexpr uint32_t ReservedInternalIndexOf(std::string_view name)
{
    // Linear search run at compile time. A name that is not in the list yields the list's size,
    // which is no valid index.
    for (uint32_t i = 0; i < kReservedInternalParamNames.size(); ++i)
        if (kReservedInternalParamNames[i] == name)
            return i;
    return static_cast<uint32_t>(kReservedInternalParamNames.size());
}

constexpr uint32_t kReservedGuiVisible = ReservedInternalIndexOf("GUI Visible");
// Renaming or removing "GUI Visible" in the reserved list stops the build here instead of
// addressing a wrong parameter at run time.
static_assert(kReservedGuiVisible < kReservedInternalParamNames.size());

} // namespace

// Stores the visibility for slot 0, mirrors it into the reserved parameter, and does the same for
// the part being edited. The result is slot 0's former state, so a caller can tell a real change
// from a repeated call.
bool BaseController::SetGuiVisible(bool visible)
{
    // Exchange reads the old value and writes the new one in one atomic step; a separate load and
    // store could lose a change made by another thread in between.
    const bool previous = mSlotGuiVisible[0].exchange(visible, std::memory_order_acq_rel);
    const ParamValue value(visible ? 1.0f : 0.0f);
    // Before initialization only the atomic flag changes; the parameter write is left out.
    if (IsInitialized())
        if (const auto id = GetReservedInternalParamId(kReservedGuiVisible, 0))
            SetParamValue(ChangeSource::kShell, *id, value);
    // The edited part of a multi preset shows in the same editor.
    if (JuceCorvellLib::IPresetManager* presetManager = GetPresetManager())
    {
        const int32_t part = presetManager->GetEditedPart();
        // Part 0 was handled above, and the sign is tested before the cast because a negative part
        // would turn into a huge index. A part without a GUI of its own keeps its flag.
        if (part > 0 && static_cast<uint32_t>(part) < kNbSlots && mSlots[part].mUIBuilder != nullptr)
        {
            mSlotGuiVisible[part].store(visible, std::memory_order_release);
            if (const auto id = GetReservedInternalParamId(kReservedGuiVisible, static_cast<uint32_t>(part)))
                SetParamValue(ChangeSource::kShell, *id, value);
        }
    }
    return previous;
}

// Runs the follow-up work of a preset in one slot: for slot 0 the MIDI takeover state is reset and
// a refresh requested, then for any slot the edited part is corrected and the preset browser told.
void BaseController::OnSlotPresetApplied(uint32_t slot)
{
    if (slot == 0)
    {
        // Positions remembered for the old values would block or jump the new ones.
        ResetAllTakeoverStates();
        // Whole rows copied from a cleared one: entry by entry, the 4,160 entries cost a
        // restore about 20,000 instructions.
        static const CCTakeoverTable::value_type kClearedRow {};
        for (CCTakeoverTable& table : mTakeoverTables)
            table.fill(kClearedRow);
        // A state restore and a load before initialization leave the refresh flag alone; other
        // slot 0 loads set it.
        if (IsInitialized() && !IsRestoringState())
            mPresetRefreshPending.store(true, std::memory_order_release);
    }
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
    if (presetManager == nullptr)
        return;
    const int32_t edited = presetManager->GetEditedPart();
    if (edited != 0)
    {
        // Taken as a local object, so the checks on both children and the choice of the part look
        // at the same preset.
        const JuceCorvellLib::PresetData preset = presetManager->GetCurrentPresetState().mPreset;
        // An edited part other than 0 presumes a preset with two parts. The throw comes before
        // either child is indexed and also skips the browser notification at the end.
        if (preset.mChildren.size() < 2)
            throw std::out_of_range("The preset has no two parts to edit");
        const bool part1 = preset.mChildren[0].mInstrumentKey != 0;
        const bool part2 = preset.mChildren[1].mInstrumentKey != 0;
        // Keeps the edited part on one that has an instrument. With part 2 edited and only part 1
        // filled the result is 1; with only part 2 filled it is 2; with both or neither filled the
        // current choice stays.
        presetManager->SetEditedPart(part1 ? (part2 ? edited : 1) : (part2 ? 2 : edited));
    }
    presetManager->GetPresetBrowserController().OnPresetLoadedInSlot(slot);
}

// Takes down a live slot's parameters and puts the staged ones in their place. Whatever refers to
// the old objects, such as preferences, the part's GUI and the notifier, is dealt with before they
// are destroyed.
void BaseController::ReleaseSlotParameters(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    SlotRecord& record = mSlots[slot];
    // Has to come before the clear below, while the values still exist. A slot with key 0 has no
    // instrument whose preferences could be saved.
    if (record.mInstrumentKey != 0)
        SaveParamToPreferences(slot, std::nullopt);
    if (JuceCorvellLib::IPresetManager* presetManager = GetPresetManager())
        presetManager->OnSlotReleased(slot);
    // The part's GUI binds the parameters that go below; it is the message thread's to take down.
    if (slot != 0 && mSlots[slot].mUIBuilder != nullptr)
    {
        if (IsMessageThread())
            DestroySlotGui(slot, false);
        else
            CLog::Log("gui", kLogWarning, "The GUI of slot ", slot, " stays while its parameters are released");
    }
    // The notifier forgets the slot while its parameters are still alive; the clear below ends
    // their lifetime as far as the record owns them.
    if (slot != 0 && mParameterNotifier != nullptr)
        mParameterNotifier->ClearSlot(slot, false);
    record.mInternalParameters.clear();
    record.mVstParameters.clear();
    // Counts up with the list change, so a holder of an older version number can see that its view
    // of the parameters is outdated.
    ++mParamListVersion;
    // The live lists were just emptied, so the swap moves the staged parameters in and leaves the
    // staging slot with empty lists.
    std::swap(record.mInternalParameters, mStagingSlots[slot].mInternalParameters);
    std::swap(record.mVstParameters, mStagingSlots[slot].mVstParameters);
}

// Rebuilds one slot for an instrument key, in the staging set during a preset load at mode 1, else
// in the live set. Parameters come first, then preferences, mappings and actions, and at last the
// preloaded engine, which is bound to the new parameters. Slot 0 takes a shorter path without
// reading a parameter file here.
void BaseController::ReloadParameterXml(uint32_t slot, int32_t instrumentKey)
{
    if (slot >= kNbSlots)
        return;
    // Mode 1 alone selects the staging set. Any other mode works on the live record, yet the old
    // parameters are released further down only at mode 0.
    const bool staging = mLoaderStagingMode.load(std::memory_order_acquire) == 1;
    SlotRecord& record = (staging ? mStagingSlots : mSlots)[slot];
    SlotLookup view = GetSlotLookup(slot);
    // The lookup may point at another set, so record and staging flag are overwritten to make
    // AddParameters and LoadParameterActions work on the record chosen here.
    view.mSlot = &record;
    view.mStaging = staging;
    auto& tables = staging ? mStagingReserved : mLiveReserved;
    // Both keys are remembered before the rebuild writes to the record. If live and record are the
    // same slot and go from 7 to 9, a later read would give 9 and the comparisons below would miss
    // the change.
    const int32_t liveKey = mSlots[slot].mInstrumentKey;
    const int32_t recordKey = record.mInstrumentKey;
    int32_t key = instrumentKey;

    // Actions on other threads see the slot as busy while it is rebuilt, also when it throws.
    SlotBusyScope busy(record);
    const bool engineReady = mPlugInsManager != nullptr && mPlugInsManager->ArePlugInsLoaded();
    // Once the plug-ins are loaded, a reload of the same key counts as changing too.
    const bool changing = engineReady || key != liveKey;
    record.mInstrumentChanging = changing;

    if (slot == 0)
    {
        // Without loaded plug-ins there is no incoming slot to fill, so slot 0's parameters are
        // not added here either.
        if (!engineReady)
            return;
        AddParameters(view, tables, record.mInstrumentKey);
        if (staging)
            ApplySlotPreferences(0);
        PlugInSlot& pending = mPlugInsManager->GetIncomingSlots()[0];
        if (mPlugInsManager->PutProcessorInstanceInSlot(pending, MainProcessorId(), key))
        {
            // Built after AddParameters, so the set bound to the incoming engine describes the
            // slot's current parameters.
            const SlotParameterSet set = MakeSlotParameterSet(0);
            mPlugInsManager->BindSlotParameters(pending, set);
            record.mEnginePreloaded = pending.HasHandler();
        }
        return;
    }

    record.mInstrumentChanged = key != liveKey;
    const std::string name = GetInstrumentDisplayName(key, true);
    int32_t processor = -1;
    if (key != 0 && !name.empty())
        processor = ProcessorDescriptors::GetInstance()->FindByFullName(name).mProcessorId;
    // For a key without a processor the wanted id stays -1, and a slot whose id is -1 as well
    // counts as already having it. The slot count is compared first to keep the index in range.
    const bool slotHasIt = mPlugInsManager != nullptr && slot < mPlugInsManager->GetSlotCount()
                           && mPlugInsManager->GetSlots()[slot].mProcessorId == processor;
    const bool preload = mPlugInsManager != nullptr && changing && !slotHasIt
                         && slot < mPlugInsManager->GetSlotCount();
    // In the staging set the actions are read even for an unchanged key; in the live set an
    // unchanged key skips them.
    const bool reloadActions = !name.empty() && (recordKey != key || staging);

    if (name.empty())
    {
        if (mParameterNotifier != nullptr)
            mParameterNotifier->ClearSlot(slot, staging);
        record.mInternalParameters.clear();
        record.mVstParameters.clear();
        ++mParamListVersion;
        // An unnamed instrument has no actions file to replace the old actions, so they are
        // dropped here together with the parameters.
        record.mActions = SlotActions();
    }
    // Empties the incoming slot before the parameters are rebuilt; the new engine is put in near
    // the end, once there are parameters to bind.
    if (preload)
        mPlugInsManager->PutProcessorInstanceInSlot(mPlugInsManager->GetIncomingSlots()[slot], -1, 0);

    Resources* resources = Resources::GetInstance();
    // The instrument's folder becomes the resources folder while its files are read. The former
    // one is remembered here and put back on the parse failure path and after the actions are
    // loaded.
    const std::string rememberedFolder = resources->GetResourcesFolder();
    const auto restoreFolder = [&] { resources->AddNewResourcesPath(rememberedFolder); };

    // Also entered when an instrument leaves: the keys differ although there is no name, and the
    // else branch below then settles on key 0.
    if (recordKey != key || reloadActions)
    {
        CTiming timing("Reload params " + name, kLogNotice, "timing");
        if (!staging && mParamMappingMgr != nullptr)
            mParamMappingMgr->UpdateSlotMacros(slot, key == 0 ? 1 : 0);
        std::string folder;
        if (!name.empty() && resources->FindFile(name + ".xml", folder, true))
        {
            resources->AddNewResourcesPath(folder);
            const std::string path = folder + name + ".xml";
            std::unique_ptr<ContentLoader> loader = CreateContentLoader(key, false, {});
            // A missing loader is treated like a failed read. The return comes before
            // AddParameters and the key assignment, so the record keeps its previous key and
            // parameters.
            if (loader == nullptr || loader->Load(path, mHostName) == ContentLoader::kReadFailed)
            {
                CLog::LogError("param", "The parameter file '", path, "' has not been parsed correctly");
                restoreFolder();
                return;
            }
            if (InstrumentParamDesc* descriptors = FindInstrumentParamDesc(key))
            {
                // Clears bit 16 and leaves the other flags: 0x10003 becomes 0x3. The descriptors
                // are looked up by key, so this has to follow the load of the parameter file.
                for (auto& descriptor : descriptors->mVstParamDescriptors)
                    descriptor.mFlags &= ~0x10000u;
                for (auto& descriptor : descriptors->mInternalParamDescriptors)
                    descriptor.mFlags &= ~0x10000u;
            }
        }
        else
        {
            // No name or no parameter file: the slot is set up as empty. From here on key may
            // differ from instrumentKey, which still holds the request and drives the comparisons
            // further down.
            key = 0;
        }
        // Only outside any preset load: a load hands the old parameters over itself.
        if (mLoaderStagingMode.load(std::memory_order_acquire) == 0 && key != record.mInstrumentKey)
            ReleaseSlotParameters(slot);
        // Runs after the release of the old parameters, and before the key is stored, because that
        // release compares and saves under the old key.
        AddParameters(view, tables, key);
        record.mInstrumentKey = key;
        if (!name.empty())
        {
            FillSlotControllerParamsFromMidiPrefs(mSlots[0].mInstrumentKey, key, tables, slot, name);
            PlaceSlotPreferencesFile(record.mPreferences, name, folder);
            // Read before anything saves the slot's file: the values of another instrument or
            // none at all would replace what the file held.
            record.mPreferences.Load();
        }
    }

    if (instrumentKey != liveKey && mParamMappingMgr != nullptr)
    {
        // The mappings of the instrument that leaves let go of its parameters and of the
        // targets other slots held in it first: the new instrument's parameters reuse the ids.
        if (!staging)
            mParamMappingMgr->ClearSlotMappings(static_cast<int32_t>(slot), false);
        mParamMappingMgr->InitializeSlot(slot);
        // Built aside: they go live when the slot's processor swap completes.
        record.mMappingSwapPending = true;
    }
    // Needs the parameters added above and comes before restoreFolder, so the actions are read
    // with the instrument's folder still in effect.
    if (reloadActions)
        LoadParameterActions(view, name);
    restoreFolder();

    if (preload && processor >= 0)
    {
        CTiming timing("Preload engine " + name, kLogNotice, "timing");
        PlugInSlot& pending = mPlugInsManager->GetIncomingSlots()[slot];
        // Filled only when the slot does not hold this processor yet. The engine counts as
        // preloaded when the incoming slot really has a handler, not merely because the call
        // succeeded.
        if (mPlugInsManager->PutProcessorInstanceInSlot(pending, processor, key))
        {
            mPlugInsManager->BindSlotParameters(pending, MakeSlotParameterSet(slot));
            record.mEnginePreloaded = pending.HasHandler();
        }
    }
    // Compares with the record's former key, not the live one: in the staging set the two can
    // differ.
    if (instrumentKey != recordKey || reloadActions)
        ApplySlotPreferences(slot);
}

std::unique_ptr<ContentLoader> BaseController::CreateContentLoader(int32_t instrumentKey, bool isMain,
                                                                   const std::vector<std::string>& controllerNames)
{
    // Single place where ReloadParameterXml gets its loader from; the caller owns the result.
    return std::make_unique<ContentLoader>(instrumentKey, isMain, controllerNames);
}

// Refreshes the preset browser if there is one and it is idle. While a database task runs the
// request is dropped, not queued.
void BaseController::UpdatePresetCounts(bool pushPacks, bool refreshBrowser)
{
    JuceCorvellLib::IPresetManager* presetManager = GetPresetManager();
    if (presetManager == nullptr)
        return;
    JuceCorvellLib::PresetBrowserController* browser = nullptr;
    try
    {
        // The accessor may throw, so the pointer is set inside the try and used after it.
        browser = &presetManager->GetPresetBrowserController();
    }
    catch (const std::exception&)
    {
        return; // no browser yet: nothing to refresh
    }
    if (browser->IsDatabaseTaskRunning())
        return;
    // The store's pack list is never pushed: this product has no store content.
    (void) pushPacks;
    if (refreshBrowser)
        browser->UpdateSmartFilledControllers(true);
}

void BaseController::SetPendingBackgroundTask(std::future<void> task)
{
    // Waits for the previous task before the new one takes its place. It must come before the
    // lock: the call locks the same mutex, and std::mutex cannot be locked twice by one thread.
    FinishPendingBackgroundTask();
    const std::lock_guard<std::mutex> lock(mBackgroundTaskMutex);
    mPendingBackgroundTask = std::move(task);
}

// Waits for the stored task and logs its failure instead of passing it on. True means that a task
// was taken, whether or not it succeeded.
bool BaseController::FinishPendingBackgroundTask()
{
    std::future<void> task;
    {
        // The lock covers just the move. Waiting happens outside it, so a long task does not block
        // other users of the mutex, and a second caller finds an invalid future and gets false.
        const std::lock_guard<std::mutex> lock(mBackgroundTaskMutex);
        task = std::move(mPendingBackgroundTask);
    }
    if (!task.valid())
        return false;
    try
    {
        // Blocks until the task ends and rethrows what it threw.
        task.get();
    }
    catch (const std::exception& error)
    {
        CLog::LogError("internal", "The background task of the instance failed: ", error.what());
    }
    catch (...)
    {
        CLog::LogError("internal", "The background task of the instance failed");
    }
    return true;
}

bool BaseController::GetSampleExportParameters(int32_t instrumentKey, SampleExportParameters& out)
{
    std::string source;
    return FindSampleExportParameters(instrumentKey, out, source) == SamplesDeclarationLookup::kFound;
}

// Finds an instrument's sample declaration, from a live slot that holds it or else from its
// actions file on disk. The result says why nothing was found; out is assigned on kFound alone,
// and source names the file concerned.
BaseController::SamplesDeclarationLookup BaseController::FindSampleExportParameters(int32_t instrumentKey,
                                                                                    SampleExportParameters& out,
                                                                                    std::string& source)
{
    std::optional<uint32_t> slot;
    // The product's key stands for slot 0 whatever key that slot holds; other keys take the first
    // live slot that matches.
    if (instrumentKey == kProductInstrumentKey)
        slot = 0;
    else
        for (uint32_t i = 0; i < kNbSlots && !slot; ++i)
            if (mSlots[i].mInstrumentKey == instrumentKey)
                slot = i;
    const std::string name = GetInstrumentDisplayName(instrumentKey, true);
    const std::string file = name + "_actions.xml";
    source = file;
    if (slot)
    {
        // The slot read the actions file already: its samples manager is the declaration.
        const auto* manager = dynamic_cast<const SamplesManager*>(mSlots[*slot].mActions.mSamplesManager.get());
        // A slot with an instrument but no manager has no declaration, while key 0 means that no
        // instrument's actions were there to read. Neither case falls through to the disk.
        if (manager == nullptr)
            return mSlots[*slot].mInstrumentKey != 0 ? SamplesDeclarationLookup::kNoSamplesManager
                                                      : SamplesDeclarationLookup::kNoActionsFile;
        out = manager->GetExportParameters();
        return SamplesDeclarationLookup::kFound;
    }

    std::string folder;
    if (name.empty() || !Resources::GetInstance()->FindFile(file, folder, false))
        return SamplesDeclarationLookup::kNoActionsFile;
    const std::string path = folder + file;
    // From here source holds the full path, so a caller's message can point at the file that was
    // actually opened.
    source = path;
    try
    {
        xml_tools::Document document;
        std::string text;
        if (!xml_tools::LoadDocument(path, document, text))
            return SamplesDeclarationLookup::kUnreadable;
        const xml_tools::Element* root = document.first_node("rootnode");
        if (root == nullptr)
            return SamplesDeclarationLookup::kNoRootNode;
        JuceCorvellLib::BasicShared constants;
        ActionsNodeSamplesDeclaration found;
        ParseActionsNode(found, *root, constants, instrumentKey,
                         [this](int32_t key) { return GetInstrumentDisplayName(key, true); });
        // A file that parses without declaring a samples manager is told apart from one that
        // cannot be read.
        if (!found.mFound)
            return SamplesDeclarationLookup::kNoSamplesManager;
        out = found.mParameters;
        return SamplesDeclarationLookup::kFound;
    }
    catch (const std::exception& e)
    {
        CLog::LogError("description", "[XML] Error on parse file ", path, " : ", e.what());
    }
    catch (...)
    {
        CLog::LogError("description", "[XML] Error on parse file ", path);
    }
    // Reached after either catch, so an exception during parsing ends in the same result as a
    // failed load.
    return SamplesDeclarationLookup::kUnreadable;
}

//==============================================================================
namespace
{

constexpr const char* kMessagePopupName = "MessagePopup";
constexpr const char* kSampleRateWarningTitle = "Warning";
constexpr const char* kSampleRateWarningText =
    "This audio engine doesn't support sample rates higher than 384kHz. The sound can be degraded.";
constexpr const char* kSampleRateWarningButton = "Ok";

} // namespace

void BaseController::ShowSampleRateWarning()
{
    // Disarmed first, so the flag is already down if showing the popup throws.
    mRateWarningArmed.store(false, std::memory_order_release);
    // Also without an editor: the log is where a headless session finds the reason.
    CLog::LogWarning("init", kSampleRateWarningText);

    if (IProductUIBuilder* builder = mSlots[0].mUIBuilder.get())
    {
        JuceCorvellLib::IMessagePopup* popup = builder->FindMessagePopup(kMessagePopupName);
        // A product GUI has to provide this popup; a null result throws before it is used.
        if (popup == nullptr)
            throw std::runtime_error(std::string("Mandatory component ") + kMessagePopupName + " not found");
        popup->Reset();
        popup->SetTitleText(kSampleRateWarningTitle);
        popup->SetMessage(kSampleRateWarningText);
        popup->SetButton(1, kSampleRateWarningButton, [] { return true; }, true);
        popup->GetComponent()->OpenComponent();
    }

    // The engine runs at a rate other than the host's: the host must read the latency again.
    RestartHostComponent(Steinberg::Vst::kLatencyChanged);
}

// Collects the samples a preset refers to into the export list, through
// WithSampleExportParameters. Without a sample declaration for the preset's instrument both
// arguments stay as they are.
void BaseController::GatherPresetSamples(JuceCorvellLib::PresetData& preset,
                                         std::vector<JuceCorvellLib::FileToExport>& files)
{
    WithSampleExportParameters(preset, files, false,
                               [](JuceCorvellLib::PresetData& target, std::vector<SampleCopyEntry>& list,
                                  const SampleExportParameters& parameters, const std::string& prefix, bool) {
                                   CollectPresetSamples(target, list, parameters, prefix);
                               });
}

void BaseController::ImportPresetSamplesFor(JuceCorvellLib::PresetData& preset,
                                            std::vector<JuceCorvellLib::FileToImport>& files, bool flag)
{
    (void) flag;
    SampleExportParameters parameters;
    // An instrument without a findable declaration leaves the preset and the list untouched; the
    // caller gets no signal of it.
    if (!GetSampleExportParameters(static_cast<int32_t>(preset.mId.mInstrumentKey), parameters))
        return;
    ImportPresetSamples(preset, files, parameters, std::string());
}

// Shared frame for sample collectors: looks up the declaration of the preset's instrument, runs
// the collector and commits its result.
void BaseController::WithSampleExportParameters(JuceCorvellLib::PresetData& preset,
                                                std::vector<JuceCorvellLib::FileToExport>& files, bool flag,
                                                const PresetSampleCollector& collector)
{
    // An empty std::function would throw when called, so it is turned away before any lookup.
    if (!collector)
        return;
    SampleExportParameters parameters;
    if (!GetSampleExportParameters(static_cast<int32_t>(preset.mId.mInstrumentKey), parameters))
        return;
    // The collectors edit as they go: they work on copies, so a failure half-way leaves the
    // caller's preset and list as they were.
    JuceCorvellLib::PresetData edited = preset;
    // Starts from the caller's entries, so a collector adds to the list gathered so far instead of
    // replacing it.
    std::vector<JuceCorvellLib::FileToExport> gathered = files;
    collector(edited, gathered, parameters, std::string(), flag);
    // Reached when the collector returns normally, so preset and list change together; an
    // exception from it skips both moves.
    preset = std::move(edited);
    files = std::move(gathered);
}

} // namespace Corvell::WrapperLib
