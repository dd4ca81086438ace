// Bulk notification of a slot's parameters, the exchange of a slot's live and staging data,
// the per-slot UI builders and busy marks, and the engine output values that reach the
// parameters on the message thread.

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsMixer.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/CorvellProcessor/SlotParamValues.h"
#include "wrapperlib/src/Params/GlobalParamId.h"
#include "wrapperlib/src/Params/ParameterFlags.h"
#include "wrapperlib/src/Params/ParameterNotifier.h"
#include "wrapperlib/src/Samples/ISamplesManager.h"
#include "wrapperlib/src/VST3/BaseControllerMessageListener.h"

#include "public.sdk/source/vst/vstparameters.h"

#include <thread>

namespace Corvell::WrapperLib
{

namespace
{

constexpr uint32_t kChangeTypePresetLoaded = 4;
constexpr uint32_t kChangeTypeHost = 1;
constexpr uint32_t kPresetLoadingSource = 8;
constexpr uint32_t kEngineOutputSource = 3;

// Set by the preset loader on its own thread; read without a lock by the slot data views.
thread_local bool tPresetLoadingThread = false;

} // namespace

//==============================================================================
// Slot data views

void BaseController::SetPresetLoadingThreadMark(bool mark) noexcept
{
    tPresetLoadingThread = mark;
}

int32_t BaseController::GetStagingMode() const noexcept
{
    return tPresetLoadingThread ? mLoaderStagingMode.load(std::memory_order_acquire) : 0;
}

SlotLookup BaseController::GetSlotDataView(uint32_t slot)
{
    SlotLookup view = GetSlotLookup(slot);
    if (GetStagingMode() == 1)
    {
        view.mSlot = &mStagingSlots[view.mSlotId];
        view.mStaging = true;
    }
    return view;
}

SlotLookup BaseController::GetSlotDataViewForParam(uint32_t id)
{
    return GetSlotDataView(GetSlotFromParamId(id));
}

int32_t BaseController::GetSlotKeyInCallerSet(uint32_t slot) const noexcept
{
    if (slot >= kNbSlots)
        return 0;
    return (GetStagingMode() == 1 ? mStagingSlots : mSlots)[slot].mInstrumentKey;
}

//==============================================================================
// Bulk notification

void BaseController::RequestSlotNotification(uint32_t slot, uint32_t changeType, const std::function<void()>& callback)
{
    if (slot == 0)
        for (SlotRecord& record : mSlots)
            record.mNotificationPending.store(true, std::memory_order_release);
    else if (slot < kNbSlots)
        mSlots[slot].mNotificationPending.store(true, std::memory_order_release);
    NotifyPendingSlots(static_cast<int32_t>(slot), changeType, callback);
}

namespace
{
/** The bit of a change type among the posted full notifications; 0 for none (always posted). */
uint32_t PostedBit(uint32_t changeType) noexcept
{
    return changeType < 32 ? 1u << changeType : 0u;
}
} // namespace

void BaseController::RequestFullNotification(uint32_t changeType)
{
    MarkAllSlotsPending();
    if (IsMessageThread() || mMessageListener == nullptr)
    {
        NotifyPendingSlots(-1, changeType, {});
        return;
    }
    // One message serves every request of its change type made before it runs; a request of
    // another type has a message of its own, or its listeners would never hear that type.
    const uint32_t bit = PostedBit(changeType);
    if (bit == 0 || (mFullNotificationsPosted.fetch_or(bit, std::memory_order_acq_rel) & bit) == 0)
        mMessageListener->Post(BaseControllerMessageListener::kNotifyPendingSlots, -1,
                               static_cast<int32_t>(changeType), ParamValue(0.0f));
}

void BaseController::RunPostedFullNotification(uint32_t changeType)
{
    // A message of another type that ran first took the slots' marks.
    MarkAllSlotsPending();
    NotifyPendingSlots(-1, changeType, {});
}

void BaseController::MarkAllSlotsPending() noexcept
{
    for (SlotRecord& record : mSlots)
        record.mNotificationPending.store(true, std::memory_order_release);
}

void BaseController::NotifyPendingSlots(int32_t slot, uint32_t changeType, const std::function<void()>& callback)
{
    mFullNotificationsPosted.fetch_and(~PostedBit(changeType), std::memory_order_acq_rel);
    if (slot <= 0)
    {
        for (uint32_t i = 0; i < kNbSlots; ++i)
        {
            SlotRecord& record = mSlots[i];
            if (!record.mNotificationPending.load(std::memory_order_acquire))
                continue;
            if (record.mInstrumentKey == 0)
            {
                record.mNotificationPending.store(false, std::memory_order_release);
                continue;
            }
            NotifySlotParams(i, changeType);
            if (callback)
                callback();
        }
    }
    else if (static_cast<uint32_t>(slot) < kNbSlots
             && mSlots[static_cast<uint32_t>(slot)].mNotificationPending.load(std::memory_order_acquire))
    {
        NotifySlotParams(static_cast<uint32_t>(slot), changeType);
        if (callback)
            callback();
    }
    if (changeType == kChangeTypePresetLoaded && (slot <= 0 || static_cast<uint32_t>(slot) < kNbSlots))
    {
        const uint32_t loadedSlot = slot <= 0 ? 0u : static_cast<uint32_t>(slot);
        PostLoadSlotHook(loadedSlot);
        if (JuceCorvellLib::IPresetManager* presets = GetPresetManager())
            presets->SetPresetLoadingState(false, loadedSlot);
    }
}

void BaseController::NotifySlotParams(uint32_t slot, uint32_t changeType)
{
    if (slot >= kNbSlots)
        return;
    SlotRecord& record = mSlots[slot];
    std::optional<uint32_t> presetLoading;
    if (slot != 0 && !IsRestoringState())
    {
        const int32_t id = GetPresetLoadingParamId(0, slot);
        if (id >= 0)
        {
            presetLoading = static_cast<uint32_t>(id);
            CLog::Log("gui", kLogNotice, "[Controller] set param PresetLoading to 1");
            SetParamValue(kPresetLoadingSource, *presetLoading, ParamValue(1.0f));
        }
    }

    record.mNotificationPending.store(false, std::memory_order_release);
    const InstrumentParamDesc* descriptors =
        record.mInstrumentKey != 0 ? FindInstrumentParamDesc(record.mInstrumentKey) : nullptr;
    if (descriptors != nullptr)
    {
        const bool presetLoad = changeType == kChangeTypePresetLoaded;
        const bool restoring = IsRestoringState();
        const auto& internal = descriptors->mInternalParamDescriptors;
        for (uint32_t index = 0; index < internal.size(); ++index)
        {
            BaseParameter* object = index < record.mInternalParameters.size() ? record.mInternalParameters[index].get()
                                                                                : nullptr;
            const ParameterDescriptor& d = internal[index];
            if (object == nullptr || d.HasFlag(ParamFlags::kIgnoreOnLoad)
                || (d.HasFlag(ParamFlags::kOptimizeLoad) && !object->HasChanged()))
                continue;
            if (presetLoad && !d.HasFlag(ParamFlags::kSavedInPreset)
                && !(IsInitialized() && restoring && d.HasFlag(ParamFlags::kSavedInState)))
                continue;
            object->NotifyListeners(object->GetValue(), changeType);
        }

        const auto& vst = descriptors->mVstParamDescriptors;
        for (uint32_t index = 0; index < vst.size(); ++index)
        {
            BaseParameter* object = nullptr;
            if (slot == 0)
                object = index < static_cast<uint32_t>(parameters.getParameterCount())
                             ? AsVstParam(ParameterAt(parameters, static_cast<Steinberg::int32>(index)))
                             : nullptr;
            else if (index < record.mVstParameters.size())
                object = record.mVstParameters[index].get();
            const ParameterDescriptor& d = vst[index];
            if (object == nullptr || d.HasFlag(ParamFlags::kIgnoreOnLoad))
                continue;
            const bool optimizedAway = d.HasFlag(ParamFlags::kOptimizeLoad) && !object->HasChanged();
            if (presetLoad && (!d.HasFlag(ParamFlags::kSavedInPreset) || optimizedAway))
                continue;
            if (changeType == kChangeTypeHost && optimizedAway)
                continue;
            object->NotifyListeners(object->GetValue(), changeType);
        }
    }

    if (presetLoading)
    {
        CLog::Log("gui", kLogNotice, "[Controller] set param PresetLoading to 0");
        SetParamValue(kPresetLoadingSource, *presetLoading, ParamValue(0.0f));
    }
}

//==============================================================================
// Live and staging data

void BaseController::SwapSlotData(uint32_t slot)
{
    if (slot >= kNbSlots)
        return;
    SlotRecord& live = mSlots[slot];
    SlotRecord& staging = mStagingSlots[slot];
    if (live.mInstrumentKey == staging.mInstrumentKey)
    {
        // The editor's sample widgets stay: they follow the new slot's samples manager.
        auto* from = dynamic_cast<JuceCorvellLib::ISamplesManager*>(live.mActions.mSamplesManager.get());
        auto* to = dynamic_cast<JuceCorvellLib::ISamplesManager*>(staging.mActions.mSamplesManager.get());
        if (slot > 0 && from != nullptr && to != nullptr)
            from->HandListenersTo(*to);
    }
    else
    {
        if (mParamMappingMgr != nullptr)
            mParamMappingMgr->UpdateSlotMacros(slot, 0);
        SlotInstrumentChangedHook(slot);
        // The old instrument's actions must not hear the new instrument's parameters.
        if (slot > 0)
            live.mActions = SlotActions();
    }
    if (mParameterNotifier != nullptr)
        mParameterNotifier->CommitPendingListeners(slot);
    std::swap(live.mInternalParameters, staging.mInternalParameters);
    std::swap(live.mVstParameters, staging.mVstParameters);
    ++mParamListVersion;
    if (slot > 0)
    {
        std::swap(live.mActions, staging.mActions);
        std::swap(live.mPreferences, staging.mPreferences);
    }
    std::swap(live.mInstrumentKey, staging.mInstrumentKey);
    std::swap(live.mProcessorSwapPending, staging.mProcessorSwapPending);
    std::swap(live.mMappingSwapPending, staging.mMappingSwapPending);
}

void BaseController::CompleteSlotSwap(uint32_t slot, bool swap)
{
    if (slot >= kNbSlots)
        return;
    if (swap)
    {
        SwapSlotData(slot);
        ExchangeReservedTables(slot, true);
    }
    SlotRecord& record = mSlots[slot];
    if (record.mProcessorSwapPending)
    {
        record.mProcessorSwapPending = false;
        if (mPlugInsMixer != nullptr && mPlugInsManager != nullptr && slot < mPlugInsManager->GetSlotCount())
        {
            mPlugInsManager->LockSlot(slot);
            SwapSlots(mPlugInsManager->GetIncomingSlots()[slot], mPlugInsManager->GetSlots()[slot]);
            PlugInSlot replaced = std::move(mPlugInsManager->GetIncomingSlots()[slot]);
            const bool hasProcessor = mPlugInsManager->GetSlots()[slot].HasHandler();
            // Under a transition the notes held back for the new engine stay queued for it.
            if (hasProcessor && mProcessDataManager != nullptr)
                mProcessDataManager->ClearSlotQueues(slot, mPlugInsManager->GetTransitionKind() == 0);
            if (hasProcessor && record.mInstrumentKey != 0)
                mPlugInsManager->CheckBindings(mPlugInsManager->GetSlots()[slot], IsRestoringState() ? 0 : 1,
                                               MakeSlotParameterSet(slot), {});
            mPlugInsManager->UnlockSlot(slot);
            if (replaced.HasHandler())
                mPlugInsManager->ReturnHandlerToCache(std::move(replaced));
        }
    }
    if (slot > 0)
    {
        SetSlotActive(slot, record.mInstrumentKey);
        SlotSwappedHook(slot);
    }
    if (record.mMappingSwapPending)
    {
        record.mMappingSwapPending = false;
        if (mParamMappingMgr != nullptr)
            mParamMappingMgr->SwapSlotMappings(slot);
    }
}

bool BaseController::RefreshSlotBindings(const SlotLookup& view, const SlotSendCallback& callback)
{
    if (mPlugInsManager == nullptr)
        return true;
    ApplySlotPolyLimits();
    const uint32_t count = std::min<uint32_t>(mPlugInsManager->GetSlotCount(), kNbSlots);
    const auto check = [&](uint32_t slot) {
        if (slot >= count || !SlotHasInstrument(slot) || !mPlugInsManager->GetSlots()[slot].HasHandler())
            return true;
        return mPlugInsManager->CheckBindings(mPlugInsManager->GetSlots()[slot], IsRestoringState() ? 0 : 1,
                                              MakeSlotParameterSet(slot), callback);
    };
    const auto notifyBridge = [&](uint32_t slot) {
        if (mProcessDataManager != nullptr && slot < count)
            mProcessDataManager->OnSlotChanged(slot);
        SlotChangedHook(slot);
    };
    if (view.mSlotId != 0)
    {
        const bool result = check(view.mSlotId);
        notifyBridge(view.mSlotId);
        return result;
    }
    bool result = true;
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        // Every slot is checked, also after one failed.
        result = check(slot) && result;
        notifyBridge(slot);
    }
    return result;
}

//==============================================================================
// UI builders and busy marks

IProductUIBuilder& BaseController::GetSlotUIBuilder(uint32_t slot) const
{
    if (slot >= kNbSlots || mSlots[slot].mUIBuilder == nullptr)
        CORVELL_THROW("The UI builder of slot " + std::to_string(slot) + " hasn't been created yet");
    return *mSlots[slot].mUIBuilder;
}

void BaseController::SetSlotUIBuilder(uint32_t slot, std::unique_ptr<IProductUIBuilder> builder)
{
    if (slot < kNbSlots)
        mSlots[slot].mUIBuilder = std::move(builder);
}

void BaseController::RunWithSlotBusy(uint32_t slot, const std::function<void()>& work)
{
    if (slot >= kNbSlots)
        return;
    SlotBusyScope busy(mSlots[slot]);
    work();
}

//==============================================================================
// Engine output values

void BaseController::SetSlotGuiVisibleMark(uint32_t slot, bool visible) noexcept
{
    if (slot < kNbSlots)
        mSlotGuiVisible[slot].store(visible, std::memory_order_release);
}

bool BaseController::PushEngineOutputValue(uint32_t slot, uint32_t engineParamId, float value, int32_t stepCount,
                                           bool displayOnly) noexcept
{
    if (slot >= kNbSlots)
        return false;
    auto& lock = mEngineOutputs.mLocks[slot];
    int32_t expected = 0;
    // The message thread holds the lock only for an exchange: the value waits for the next block.
    if (!lock.compare_exchange_strong(expected, 1, std::memory_order_acquire))
        return false;
    const int32_t back = mEngineOutputs.mBack.load(std::memory_order_relaxed);
    auto& list = mEngineOutputs.mSets[static_cast<size_t>(back)][slot][displayOnly ? 1 : 0];
    const bool stored = list.mCount < EngineOutputLists::kCapacity;
    if (stored)
        list.mRecords[list.mCount++] = { engineParamId, value, stepCount };
    mEngineOutputs.mReady.store(true, std::memory_order_release);
    lock.store(0, std::memory_order_release);
    return stored;
}

void BaseController::ApplyEngineOutputValues()
{
    if (!IsInitialized() || mPlugInsManager == nullptr)
        return;
    if (mEngineOutputs.mReady.load(std::memory_order_acquire))
    {
        for (auto& lock : mEngineOutputs.mLocks)
        {
            int32_t expected = 0;
            while (!lock.compare_exchange_weak(expected, 2, std::memory_order_acquire))
            {
                expected = 0;
                std::this_thread::yield();
            }
        }
        const int32_t back = mEngineOutputs.mBack.load(std::memory_order_relaxed);
        const int32_t front = 1 - back;
        for (auto& slotLists : mEngineOutputs.mSets[static_cast<size_t>(front)])
            for (auto& list : slotLists)
                list.mCount = 0;
        mEngineOutputs.mBack.store(front, std::memory_order_relaxed);
        mEngineOutputs.mReady.store(false, std::memory_order_release);
        for (auto& lock : mEngineOutputs.mLocks)
            lock.store(0, std::memory_order_release);
    }
    const int32_t front = 1 - mEngineOutputs.mBack.load(std::memory_order_relaxed);
    for (uint32_t slot = 0; slot < kNbSlots; ++slot)
    {
        if (mSlots[slot].mInstrumentKey == 0)
            continue;
        auto& lists = mEngineOutputs.mSets[static_cast<size_t>(front)][slot];
        const size_t listCount = mSlotGuiVisible[slot].load(std::memory_order_acquire) ? 2 : 1;
        for (size_t which = 0; which < listCount; ++which)
        {
            for (size_t i = 0; i < lists[which].mCount; ++i)
            {
                const auto& record = lists[which].mRecords[i];
                ApplyEngineOutputValue(slot, record.mEngineParamId, ParamValue(record.mValue), record.mStepCount);
            }
            // Applied once: the front set keeps its lists until the next exchange.
            lists[which].mCount = 0;
        }
    }
}

void BaseController::ApplyEngineOutputValue(uint32_t slot, uint32_t engineParamId, const ParamValue& value,
                                            int32_t stepCount)
{
    if (slot >= kNbSlots)
        return;
    const uint32_t id = slot * kParamIdsPerSlot + engineParamId;
    if (value.IsData())
    {
        SetParamValueFromAnyThread(kEngineOutputSource, id, value);
        return;
    }
    const ParameterDescriptor& descriptor =
        GetDescriptorByInstrumentAndIndex(mDescProxy, mSlots[slot].mInstrumentKey, engineParamId);
    const float normalized = PlugInHandler::ScaleIProcessorValueToParam(descriptor, value.GetFloat(),
                                                                        static_cast<uint32_t>(std::max(stepCount, 0)));
    // An unchanged value is not sent again: listeners would hear every engine tick.
    if (GetParamNormalizedValue(id) != normalized)
        SetParamValueFromAnyThread(kEngineOutputSource, id, ParamValue(normalized));
}

void BaseController::ApplyReadBackValues()
{
    if (!IsInitialized() || mPlugInsManager == nullptr)
        return;
    SlotParamValues& values = mPlugInsManager->GetSlotParamValues();
    if (!values.TakeReadValues())
        return;
    for (uint32_t slot = 0; slot < kNbSlots && slot < static_cast<uint32_t>(values.GetLiveSlotCount()); ++slot)
    {
        const int32_t key = mSlots[slot].mInstrumentKey;
        if (key == 0)
            continue;
        const SlotParamLists& lists = values.HostSide(static_cast<int>(slot));
        const auto apply = [&](const std::vector<SlotParamEntry>& entries) {
            for (const SlotParamEntry& entry : entries)
            {
                const auto localIndex = static_cast<uint32_t>(entry.localIndex);
                const uint32_t id = (localIndex & kInternalParamIdBit) != 0
                                        ? MakeInternalParamId(slot, localIndex & ~kInternalParamIdBit)
                                        : MakeVstParamId(slot, localIndex);
                if (!entry.isFloat)
                {
                    const ParamDataView current = GetParamData(id);
                    const ParamValue value = entry.ToParamValue();
                    if (current.mData == nullptr || !(ParamValue(current.mData, current.mSize) == value))
                        SetParamValueFromAnyThread(kEngineOutputSource, id, value);
                    continue;
                }
                const ParameterDescriptor& descriptor = GetDescriptorByInstrumentAndIndex(mDescProxy, key, localIndex);
                const float normalized = PlugInHandler::ScaleIProcessorValueToParam(
                    descriptor, entry.floatValue, static_cast<uint32_t>(std::max(entry.engineValueCount, 0)));
                // Most reads find the value the parameter already has: listeners hear only changes.
                if (GetParamNormalizedValue(id) != normalized)
                    SetParamValueFromAnyThread(kEngineOutputSource, id, ParamValue(normalized));
            }
        };
        apply(lists.saved);
        if (ReadsBackUnsavedParams(slot))
            apply(lists.unsaved);
    }
}

} // namespace Corvell::WrapperLib
