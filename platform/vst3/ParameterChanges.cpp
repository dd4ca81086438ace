#include "platform/vst3/ParameterChanges.h"

#include <algorithm>

namespace Steinberg::Vst
{

namespace
{

template <typename Interface, typename Object>
tresult AnswerOwnInterface(Object* object, const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, Interface::iid))
    {
        *obj = static_cast<Interface*>(object);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace

ParamValueQueue::ParamValueQueue(int32 maxPoints) : points(static_cast<size_t>(std::max<int32>(maxPoints, 0))) {}

void ParamValueQueue::setParamID(ParamID id) noexcept
{
    paramId = id;
    pointCount = 0;
}

void ParamValueQueue::clear() noexcept
{
    pointCount = 0;
}

tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= pointCount)
        return kInvalidArgument;
    sampleOffset = points[static_cast<size_t>(index)].sampleOffset;
    value = points[static_cast<size_t>(index)].value;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // Keep the points sorted by offset: processors walk them in order through the block.
    int32 position = pointCount;
    while (position > 0 && points[static_cast<size_t>(position - 1)].sampleOffset > sampleOffset)
        --position;
    if (position > 0 && points[static_cast<size_t>(position - 1)].sampleOffset == sampleOffset)
    {
        points[static_cast<size_t>(position - 1)].value = value;
        index = position - 1;
        return kResultOk;
    }
    if (pointCount >= getMaxPoints())
        return kResultFalse;
    for (int32 i = pointCount; i > position; --i)
        points[static_cast<size_t>(i)] = points[static_cast<size_t>(i - 1)];
    points[static_cast<size_t>(position)] = Point { sampleOffset, value };
    ++pointCount;
    index = position;
    return kResultOk;
}

tresult PLUGIN_API ParamValueQueue::queryInterface(const TUID iid, void** obj)
{
    return AnswerOwnInterface<IParamValueQueue>(this, iid, obj);
}

//==============================================================================
ParameterChanges::ParameterChanges(int32 maxParameters, int32 maxPointsPerQueue)
    : maxPointsPerQueue(std::max<int32>(maxPointsPerQueue, 1))
{
    setMaxParameters(maxParameters);
}

void ParameterChanges::setMaxParameters(int32 maxParameters)
{
    queues.clear();
    queues.reserve(static_cast<size_t>(std::max<int32>(maxParameters, 0)));
    for (int32 i = 0; i < maxParameters; ++i)
        queues.emplace_back(maxPointsPerQueue);
    usedCount = 0;
}

void ParameterChanges::clearQueue() noexcept
{
    for (int32 i = 0; i < usedCount; ++i)
        queues[static_cast<size_t>(i)].setParamID(kNoParamId);
    usedCount = 0;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= usedCount)
        return nullptr;
    return &queues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < usedCount; ++i)
    {
        if (queues[static_cast<size_t>(i)].getParameterId() == id)
        {
            index = i;
            return &queues[static_cast<size_t>(i)];
        }
    }
    if (usedCount >= getMaxParameters())
        return nullptr;
    ParamValueQueue& queue = queues[static_cast<size_t>(usedCount)];
    queue.setParamID(id);
    index = usedCount++;
    return &queue;
}

tresult PLUGIN_API ParameterChanges::queryInterface(const TUID iid, void** obj)
{
    return AnswerOwnInterface<IParameterChanges>(this, iid, obj);
}

} // namespace Steinberg::Vst
