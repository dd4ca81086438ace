/*
 * Keeps events in a vector sized ahead of time, with `count` marking how many slots are in use;
 * adding copies an event into the next slot and reading copies it back out, so only `setMaxSize`
 * touches the heap.
 */
#include "platform/vst3/EventList.h"

#include <algorithm>

namespace Steinberg::Vst
{

EventList::EventList(int32 maxSize)
{
    setMaxSize(maxSize);
}

void EventList::setMaxSize(int32 maxSize)
{
    // A negative size counts as 0, giving a list that refuses every event.
    events.assign(static_cast<size_t>(std::max<int32>(maxSize, 0)), Event {});
    count = 0;
}

Event* EventList::getEventByIndex(int32 index) noexcept
{
    // Tested against `count`, not the capacity, so slots left filled after a clear stay out of
    // reach.
    if (index < 0 || index >= count)
        return nullptr;
    return &events[static_cast<size_t>(index)];
}

tresult PLUGIN_API EventList::getEvent(int32 index, Event& e)
{
    const Event* event = getEventByIndex(index);
    if (event == nullptr)
        return kInvalidArgument;
    e = *event;
    return kResultOk;
}

tresult PLUGIN_API EventList::addEvent(Event& e)
{
    if (count >= getMaxSize())
        return kResultFalse;
    events[static_cast<size_t>(count++)] = e;
    return kResultOk;
}

tresult PLUGIN_API EventList::queryInterface(const TUID iid, void** obj)
{
    if (obj == nullptr)
        return kInvalidArgument;
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IEventList::iid))
    {
        *obj = static_cast<IEventList*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

} // namespace Steinberg::Vst
