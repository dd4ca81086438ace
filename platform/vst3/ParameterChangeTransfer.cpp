#include "platform/vst3/ParameterChangeTransfer.h"

namespace Steinberg::Vst
{

void ParameterChangeTransfer::setMaxParameters(int32 newCapacity)
{
    capacity = newCapacity > 0 ? newCapacity : 0;
    changes = capacity > 0 ? std::make_unique<Change[]>(static_cast<size_t>(capacity)) : nullptr;
    writeIndex.store(0, std::memory_order_relaxed);
    readIndex.store(0, std::memory_order_relaxed);
}

bool ParameterChangeTransfer::addChange(ParamID id, ParamValue value, int32 sampleOffset) noexcept
{
    if (capacity == 0)
        return false;
    const int32 write = writeIndex.load(std::memory_order_relaxed);
    const int32 next = (write + 1) % capacity;
    if (next == readIndex.load(std::memory_order_acquire))
        return false;
    changes[static_cast<size_t>(write)] = Change { id, value, sampleOffset };
    writeIndex.store(next, std::memory_order_release);
    return true;
}

bool ParameterChangeTransfer::getNextChange(ParamID& id, ParamValue& value, int32& sampleOffset) noexcept
{
    if (capacity == 0)
        return false;
    const int32 read = readIndex.load(std::memory_order_relaxed);
    if (read == writeIndex.load(std::memory_order_acquire))
        return false;
    const Change& change = changes[static_cast<size_t>(read)];
    id = change.id;
    value = change.value;
    sampleOffset = change.sampleOffset;
    readIndex.store((read + 1) % capacity, std::memory_order_release);
    return true;
}

void ParameterChangeTransfer::transferChangesTo(IParameterChanges& target) noexcept
{
    ParamID id = kNoParamId;
    ParamValue value = 0.0;
    int32 sampleOffset = 0;
    while (getNextChange(id, value, sampleOffset))
    {
        int32 queueIndex = 0;
        if (IParamValueQueue* queue = target.addParameterData(id, queueIndex))
        {
            int32 pointIndex = 0;
            queue->addPoint(sampleOffset, value, pointIndex);
        }
    }
}

void ParameterChangeTransfer::removeChanges() noexcept
{
    readIndex.store(writeIndex.load(std::memory_order_acquire), std::memory_order_release);
}

} // namespace Steinberg::Vst
