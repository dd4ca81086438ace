#pragma once

#include "pluginterfaces/vst/ivstevents.h"

#include <vector>

namespace Steinberg::Vst
{

/** The events of one block, in the order they were added, up to a fixed number.

    A full list refuses further events (kResultFalse), so adding on the audio thread never
    allocates. Data events keep their byte pointers: the bytes must outlive the block. Owned by
    the caller; reference counting does not delete it.

    @code
    EventList events (512);
    Event noteOn {};
    noteOn.type = Event::kNoteOnEvent;
    events.addEvent (noteOn);
    processor->process (data);          // data.inputEvents = &events
    events.clear ();
    @endcode
*/
class EventList : public IEventList
{
public:
    static constexpr int32 kDefaultMaxSize = 50;

    explicit EventList(int32 maxSize = kDefaultMaxSize);
    virtual ~EventList() = default;

    EventList(const EventList&) = delete;
    EventList& operator=(const EventList&) = delete;

    /** Changes the capacity (allocates; not on the audio thread) and empties the list. */
    void setMaxSize(int32 maxSize);
    /** How many events fit. */
    int32 getMaxSize() const noexcept { return static_cast<int32>(events.size()); }
    /** Drops every event; never allocates. */
    void clear() noexcept { count = 0; }
    /** The event at index, or null. */
    Event* getEventByIndex(int32 index) noexcept;

    //---IEventList
    int32 PLUGIN_API getEventCount() override { return count; }
    tresult PLUGIN_API getEvent(int32 index, Event& e) override;
    tresult PLUGIN_API addEvent(Event& e) override;

    //---FUnknown
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<Event> events;
    int32 count = 0;
};

} // namespace Steinberg::Vst
