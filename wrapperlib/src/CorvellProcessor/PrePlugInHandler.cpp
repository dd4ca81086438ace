/*
 * Forwards parameter values and data to the one pre-processor, turning host ids into the
 * processor's own by subtracting mIdOffset. Initialize reads that offset, so it has to be set
 * first. Writes go through SendValue and SendData, which refuse until the handler is initialised
 * and has a processor; the getters call the processor directly under the same condition.
 */
#include "wrapperlib/src/CorvellProcessor/PrePlugInHandler.h"

namespace Corvell::WrapperLib
{

PrePlugInHandler::PrePlugInHandler(std::string name, int32_t instrumentKey, Processor::IProcessorFactory* factory,
                                   int32_t idOffset)
    : PlugInHandler(std::move(name), instrumentKey, factory), mIdOffset(idOffset)
{
}

PrePlugInHandler::~PrePlugInHandler() = default;

bool PrePlugInHandler::Initialize(bool legacy)
{
    const bool result = Init(mProcessor.get(), *mRebufferizer, mIdOffset, legacy, mRecords, mNames);
    // Runs after Init, which is handed the name table, and also when Init has failed.
    mPresetLoadingId = FindPreProcessorParameterId(kPresetLoadingName);
    return result;
}

bool PrePlugInHandler::ProcessPreProcessor(Processor::EngineProcessData& data)
{
    return Process(data);
}

bool PrePlugInHandler::SendValue(int32_t id, float value)
{
    // With an offset of 200, host id 203 reaches the processor as 3.
    return IsReady() && mProcessor->SetParameterValue(id - mIdOffset, value);
}

bool PrePlugInHandler::SendData(int32_t id, const void* data, uint32_t size)
{
    return IsReady() && mProcessor->SetData(id - mIdOffset, data, size);
}

bool PrePlugInHandler::SetParameterFromDescriptor(const ParameterDescriptor& descriptor, float value)
{
    const auto id = static_cast<int32_t>(descriptor.mEngineParamId);
    if (id >= mIdOffset)
        return SendValue(id, value);
    // A descriptor whose first id lies below the offset can still name a pre-processor parameter
    // as its second id; without one, nothing is sent.
    if (descriptor.mSecondEngineParamId.has_value())
        return SendValue(static_cast<int32_t>(*descriptor.mSecondEngineParamId), value);
    return false;
}

bool PrePlugInHandler::GetParameterValue(int32_t id, float& value)
{
    if (id < static_cast<int64_t>(mRecords.size()) || !IsReady())
        return false;
    return mProcessor->GetParameterValue(id - mIdOffset, value);
}

bool PrePlugInHandler::SetData(int32_t id, const void* data, uint32_t size)
{
    if (id < static_cast<int64_t>(mRecords.size()))
        return false;
    return SendData(id, data, size);
}

bool PrePlugInHandler::GetData(int32_t id, void* buffer, uint32_t& size)
{
    if (id < static_cast<int64_t>(mRecords.size()) || !IsReady())
        return false;
    return mProcessor->GetData(id - mIdOffset, buffer, size);
}

bool PrePlugInHandler::IsPreProcessorParameter(int32_t id) const
{
    return id >= mIdOffset;
}

bool PrePlugInHandler::SetParameter(const Processor::ParameterPacket& packet)
{
    // Ids below the offset are not sent, but the watch check below still covers them.
    if (packet.id >= mIdOffset)
        SendValue(packet.id, packet.value);
    return IsWatchedParameter(packet.id);
}

std::optional<int32_t> PrePlugInHandler::FindPreProcessorParameterId(const std::string& name) const
{
    return FindParameterId(name);
}

uint32_t PrePlugInHandler::GetPreProcessorValueCount(int32_t id) const
{
    // 0 stands for a continuous parameter as well as an unknown id.
    if (mAllContinuous)
        return 0;
    const auto found = mRecords.find(id);
    return found != mRecords.end() ? found->second.mValueCount : 0;
}

} // namespace Corvell::WrapperLib
