/*
 * Splits one range of parameter ids between a slot's own processor and a pre-processor that
 * several handlers share. Ids below the size of mRecords are the main processor's; the rest
 * concern the pre-processor, whose id offset Initialize sets to that size. While a handler is
 * inactive, writes meant for the pre-processor collect in two maps, latest value per id, except
 * those marked to go out at once. SetPreProcessorActive(true) then delivers both maps.
 */
#include "wrapperlib/src/CorvellProcessor/MultiPlugInHandler.h"

#include <mutex>

namespace Corvell::WrapperLib
{

void MultiPlugInHandler::Create(std::unique_ptr<PlugInHandler>& result, const std::string& name, int32_t instrumentKey,
                                const FactoryRefs& factories, std::unique_ptr<PrePlugInHandler>& sharedPreHandler)
{
    if (factories.first == nullptr)
    {
        result = std::make_unique<PlugInHandler>(name, instrumentKey, factories.second);
        return;
    }
    auto handler = std::make_unique<MultiPlugInHandler>(name, instrumentKey, factories.second);

    // Engine-cache workers create handlers concurrently: exactly one pre-processor is made.
    static std::mutex creationMutex;
    // Remembers whether this call made the pre-processor, because only that call activates its
    // handler; later callers find the pointer set and stay inactive.
    bool madeShared = false;
    {
        const std::lock_guard<std::mutex> lock(creationMutex);
        if (!sharedPreHandler)
        {
            sharedPreHandler = std::make_unique<PrePlugInHandler>(name, instrumentKey, factories.first, 0);
            madeShared = true;
        }
        // The handler keeps a plain pointer, so the owner of sharedPreHandler must keep it alive
        // for as long as handlers use it.
        handler->SetPreProcessorHandler(sharedPreHandler.get());
    }
    // Activation has to follow SetPreProcessorHandler: without a pre-processor,
    // SetPreProcessorActive(true) leaves the handler inactive.
    if (madeShared)
        handler->SetPreProcessorActive(true);
    result = std::move(handler);
}

MultiPlugInHandler::MultiPlugInHandler(std::string name, int32_t instrumentKey, Processor::IProcessorFactory* factory)
    : PlugInHandler(std::move(name), instrumentKey, factory)
{
    // At a load factor of 1, the reserve calls in Initialize give at least one bucket per reserved
    // entry, so the maps do not rehash until they outgrow that count.
    mPendingValues.max_load_factor(1.0f);
    mPendingData.max_load_factor(1.0f);
}

MultiPlugInHandler::~MultiPlugInHandler() = default;

bool MultiPlugInHandler::IsPreRecordId(int32_t id) const noexcept
{
    return mPreHandler != nullptr && id >= 0 && static_cast<size_t>(id) >= mPreHandler->GetRecordCount();
}

void MultiPlugInHandler::ResetProcessing()
{
    PlugInHandler::ResetProcessing();
    // An inactive handler must leave the shared pre-processor alone, since another handler may be
    // driving it.
    if (mActive && mPreHandler != nullptr)
        mPreHandler->ResetProcessing();
}

bool MultiPlugInHandler::Initialize(bool legacy)
{
    bool result = PlugInHandler::Initialize(legacy);
    if (mActive && mPreHandler != nullptr)
    {
        // The main processor is initialized first because the size of mRecords becomes the offset:
        // with 100 main records, id 103 is the pre-processor's own parameter 3.
        mPreHandler->SetIdOffset(static_cast<int32_t>(mRecords.size()));
        // Initialize stands on the left of the && so that the pre-processor is set up even when
        // the main processor failed.
        result = mPreHandler->Initialize(legacy) && result;
    }
    if (mPreHandler != nullptr)
    {
        mPendingValues.reserve(mPreHandler->GetRecordCount());
        mPendingData.reserve(mPreHandler->GetRecordCount());
    }
    return result;
}

const ParameterRecordMap& MultiPlugInHandler::GetParameterRecords(uint32_t transmissionTarget) const
{
    // mEmptyRecords exists so that a reference can be returned when there is no pre-processor.
    if (transmissionTarget == ParamFlags::kTargetPreProcessor)
        return mPreHandler != nullptr ? mPreHandler->GetParameterRecords(0) : mEmptyRecords;
    return mRecords;
}

bool MultiPlugInHandler::ProcessPreProcessor(Processor::EngineProcessData& data)
{
    if (!mActive || mPreHandler == nullptr || !mPreHandler->IsInitialized() || mPreHandler->GetProcessor() == nullptr)
        return false;
    // The qualified call bypasses virtual dispatch and runs the base class's Process on the
    // pre-processor, whatever PrePlugInHandler overrides.
    return mPreHandler->PlugInHandler::Process(data);
}

bool MultiPlugInHandler::SetUpProcessing(const Processor::ProcessSetup& setup)
{
    // The pre-processor's result is dropped here and in SetProcessBlockSize; callers learn only
    // how the main processor fared.
    if (mActive && mPreHandler != nullptr)
        mPreHandler->SetUpProcessing(setup);
    return PlugInHandler::SetUpProcessing(setup);
}

bool MultiPlugInHandler::SetProcessBlockSize(std::optional<uint32_t> samples)
{
    if (mActive && mPreHandler != nullptr)
        mPreHandler->SetProcessBlockSize(samples);
    return PlugInHandler::SetProcessBlockSize(samples);
}

bool MultiPlugInHandler::Terminate()
{
    const bool mainTerminated = PlugInHandler::Terminate();
    // The active handler takes the pre-processor down with it even when its own engine refused.
    const bool preTerminated = mActive && mPreHandler != nullptr && mPreHandler->Terminate();
    // True needs both to have ended, so an inactive handler returns false even when its own
    // processor terminated.
    return mainTerminated && preTerminated;
}

bool MultiPlugInHandler::SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value)
{
    const auto processorId = static_cast<int32_t>(descriptor.mEngineParamId);
    bool result = true;
    // A main-only descriptor ends in this branch and a pre-processor-only one skips it. With
    // kTargetBoth the main result is kept and combined with that of the second send.
    if (descriptor.mProcessorTarget != ParamFlags::kTargetPreProcessor)
    {
        result = mInitialized && mProcessor != nullptr && mProcessor->SetParameterValue(processorId, value);
        if (descriptor.mProcessorTarget != ParamFlags::kTargetBoth)
            return result;
    }

    // A parameter present in both processors has a second id for the pre-processor. Pending values
    // are stored under it because SetPreProcessorActive sends them by map key alone.
    const int32_t pendingKey = descriptor.mSecondEngineParamId.has_value()
                                   ? static_cast<int32_t>(*descriptor.mSecondEngineParamId)
                                   : processorId;
    if (!mActive)
    {
        if (mPreHandler == nullptr || !descriptor.mSendToPreProDuringTransition)
        {
            mPendingValues[pendingKey] = value;
            return result;
        }
        // An older pending value must go, or the next activation would send it over the newer one
        // that is sent now.
        mPendingValues.erase(pendingKey);
    }
    if (mPreHandler == nullptr)
        return false;

    int32_t id = processorId;
    // An id below the offset belongs to the main processor and needs the second id. With offset
    // 100, engine id 7 and second id 103, the main processor gets 7 and the pre-processor 103.
    if (processorId < mPreHandler->GetIdOffset())
    {
        if (!descriptor.mSecondEngineParamId.has_value())
            return false;
        id = static_cast<int32_t>(*descriptor.mSecondEngineParamId);
    }
    const bool sent = mPreHandler->SendValue(id, value);
    return result && sent;
}

bool MultiPlugInHandler::GetParameterValue(int32_t id, float& value)
{
    if (IsMainId(id) && mInitialized && mProcessor != nullptr)
        return mProcessor->GetParameterValue(id, value);
    // IsPreRecordId is false without a pre-processor, so the pointer can be used after it. This
    // call goes straight to the processor, which numbers from 0, hence the subtraction: 103
    // becomes 3 at offset 100.
    if (IsPreRecordId(id) && mPreHandler->IsInitialized() && mPreHandler->GetProcessor() != nullptr)
        return mPreHandler->GetProcessor()->GetParameterValue(id - mPreHandler->GetIdOffset(), value);
    return false;
}

bool MultiPlugInHandler::GetData(int32_t id, void* buffer, uint32_t& size)
{
    if (IsMainId(id) && mInitialized && mProcessor != nullptr)
        return mProcessor->GetData(id, buffer, size);
    if (IsPreRecordId(id) && mPreHandler->IsInitialized() && mPreHandler->GetProcessor() != nullptr)
        return mPreHandler->GetProcessor()->GetData(id - mPreHandler->GetIdOffset(), buffer, size);
    return false;
}

bool MultiPlugInHandler::SetData(int32_t id, const void* data, uint32_t size)
{
    if (IsMainId(id))
        return mInitialized && mProcessor != nullptr && mProcessor->SetData(id, data, size);
    if (!mActive)
    {
        if (mPreHandler == nullptr || !IsImmediate(id))
        {
            // Only the pointer and size are kept, and true here means stored, not delivered.
            mPendingData[id] = PendingData { data, size };
            return true;
        }
        mPendingData.erase(id);
    }
    return IsPreRecordId(id) && mPreHandler->SendData(id, data, size);
}

bool MultiPlugInHandler::IsPreProcessorParameter(int32_t id) const
{
    // The signed 64-bit comparison keeps negative ids out; compared with the unsigned size
    // directly, -1 would turn into a huge number and pass.
    return id >= static_cast<int64_t>(mRecords.size());
}

bool MultiPlugInHandler::SetParameter(const Processor::ParameterPacket& packet)
{
    if (IsMainId(packet.id))
    {
        if (!mInitialized || mProcessor == nullptr)
            return false;
        mProcessor->SetParameterValue(packet.id, packet.value);
        // The result tells whether the id is watched, not whether the processor took the value; a
        // value that is stored as pending gives false.
        return IsWatchedParameter(packet.id);
    }
    if (!mActive)
    {
        if (mPreHandler == nullptr || !IsImmediate(packet.id))
        {
            mPendingValues[packet.id] = packet.value;
            return false;
        }
        mPendingValues.erase(packet.id);
    }
    if (mPreHandler == nullptr)
        return false;
    if (packet.id >= mPreHandler->GetIdOffset())
        mPreHandler->SendValue(packet.id, packet.value);
    return mPreHandler->IsWatchedParameter(packet.id);
}

std::optional<int32_t> MultiPlugInHandler::FindPreProcessorParameterId(const std::string& name) const
{
    if (mActive && mPreHandler != nullptr)
        return mPreHandler->FindPreProcessorParameterId(name);
    return std::nullopt;
}

void MultiPlugInHandler::LinkParameter(int32_t preProcessorId, int32_t mainId)
{
    if (mActive && mPreHandler != nullptr)
        mPreHandler->LinkParameter(preProcessorId, mainId);
    else
        PlugInHandler::LinkParameter(preProcessorId, mainId);
}

const LinkedParameterMap& MultiPlugInHandler::GetLinkedParameters() const
{
    // The same test as in LinkParameter picks the map, so activating or deactivating the handler
    // changes which links are seen here.
    if (mActive && mPreHandler != nullptr)
        return mPreHandler->GetLinkedParameters();
    return PlugInHandler::GetLinkedParameters();
}

bool MultiPlugInHandler::IsPreProcessorActive() const
{
    return mActive;
}

uint32_t MultiPlugInHandler::GetPreProcessorValueCount(int32_t id) const
{
    return mPreHandler != nullptr ? mPreHandler->GetPreProcessorValueCount(id) : 0;
}

void MultiPlugInHandler::SetPreProcessorHandler(PrePlugInHandler* handler)
{
    mPreHandler = handler;
}

void MultiPlugInHandler::SetPreProcessorActive(bool active)
{
    // Deactivating sends nothing and leaves the pending maps as they are.
    if (!active || mPreHandler == nullptr)
    {
        mActive = false;
        return;
    }
    mActive = true;
    const auto presetLoading = mPreHandler->GetPresetLoadingId();
    // The preset-loading parameter is 1 before the first pending entry and returns to 0 after the
    // last, so the whole batch arrives between the two. Values go before data, but the order
    // within each map is unspecified.
    if (presetLoading.has_value())
        mPreHandler->SendValue(*presetLoading, 1.0f);
    for (const auto& [id, value] : mPendingValues)
        mPreHandler->SendValue(id, value);
    mPendingValues.clear();
    for (const auto& [id, pending] : mPendingData)
        mPreHandler->SendData(id, pending.data, pending.size);
    mPendingData.clear();
    if (presetLoading.has_value())
        mPreHandler->SendValue(*presetLoading, 0.0f);
}

void MultiPlugInHandler::AddImmediatePreProcessorParameter(int32_t id)
{
    mImmediateIds.insert(id);
}

void MultiPlugInHandler::WatchParameter(int32_t id)
{
    // This does not depend on mActive: a pre-processor id is watched on the shared handler even
    // while this one is inactive, which is where SetParameter looks it up.
    if (IsMainId(id) || mPreHandler == nullptr)
        PlugInHandler::WatchParameter(id);
    else
        mPreHandler->WatchParameter(id);
}

} // namespace Corvell::WrapperLib
