#include "platform/vst3/EventList.h"
#include "platform/vst3/ParameterChanges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

std::vector<std::pair<int32, ParamValue>> PointsOf(IParamValueQueue& queue)
{
    std::vector<std::pair<int32, ParamValue>> points;
    for (int32 i = 0; i < queue.getPointCount(); ++i)
    {
        int32 offset = 0;
        ParamValue value = 0.0;
        EXPECT_EQ(queue.getPoint(i, offset, value), kResultOk);
        points.emplace_back(offset, value);
    }
    return points;
}

TEST(ParameterChanges, KeepsParametersInFirstAddedOrderUpToItsCapacity)
{
    ParameterChanges changes(3);
    int32 index = -1;
    ASSERT_NE(changes.addParameterData(30, index), nullptr);
    EXPECT_EQ(index, 0);
    ASSERT_NE(changes.addParameterData(10, index), nullptr);
    EXPECT_EQ(index, 1);
    // The same id comes back with its own queue.
    IParamValueQueue* again = changes.addParameterData(30, index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(again, changes.getParameterData(0));
    ASSERT_NE(changes.addParameterData(20, index), nullptr);
    EXPECT_EQ(changes.addParameterData(40, index), nullptr);

    ASSERT_EQ(changes.getParameterCount(), 3);
    EXPECT_EQ(changes.getParameterData(0)->getParameterId(), 30u);
    EXPECT_EQ(changes.getParameterData(1)->getParameterId(), 10u);
    EXPECT_EQ(changes.getParameterData(2)->getParameterId(), 20u);
    EXPECT_EQ(changes.getParameterData(3), nullptr);
    EXPECT_EQ(changes.getParameterData(-1), nullptr);
}

TEST(ParameterChanges, ClearingFreesEveryQueueForOtherParameters)
{
    ParameterChanges changes(2);
    int32 index = 0;
    int32 point = 0;
    changes.addParameterData(1, index)->addPoint(0, 0.25, point);
    changes.addParameterData(2, index);
    changes.clearQueue();
    EXPECT_EQ(changes.getParameterCount(), 0);

    IParamValueQueue* queue = changes.addParameterData(5, index);
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(queue->getParameterId(), 5u);
    EXPECT_EQ(queue->getPointCount(), 0);
    EXPECT_NE(changes.addParameterData(6, index), nullptr);

    changes.setMaxParameters(1);
    EXPECT_EQ(changes.getMaxParameters(), 1);
    EXPECT_EQ(changes.getParameterCount(), 0);
}

TEST(ParameterChanges, NoCapacityTakesNothing)
{
    ParameterChanges changes;
    int32 index = 0;
    EXPECT_EQ(changes.addParameterData(1, index), nullptr);
    EXPECT_EQ(changes.getParameterCount(), 0);
}

TEST(ParamValueQueue, SortsPointsByOffsetAndReplacesAPointAtTheSameOffset)
{
    struct Step
    {
        int32 offset;
        ParamValue value;
        int32 expectedIndex;
    };
    const Step steps[] = { { 100, 0.1, 0 }, { 20, 0.2, 0 }, { 60, 0.3, 1 }, { 100, 0.4, 2 }, { 0, 0.5, 0 } };

    ParamValueQueue queue(8);
    queue.setParamID(7);
    for (const Step& step : steps)
    {
        int32 index = -1;
        ASSERT_EQ(queue.addPoint(step.offset, step.value, index), kResultOk);
        EXPECT_EQ(index, step.expectedIndex) << "offset " << step.offset;
    }
    const std::vector<std::pair<int32, ParamValue>> expected = { { 0, 0.5 }, { 20, 0.2 }, { 60, 0.3 }, { 100, 0.4 } };
    EXPECT_EQ(PointsOf(queue), expected);

    int32 offset = 0;
    ParamValue value = 0.0;
    EXPECT_EQ(queue.getPoint(4, offset, value), kInvalidArgument);
    EXPECT_EQ(queue.getPoint(-1, offset, value), kInvalidArgument);
}

TEST(ParamValueQueue, AFullQueueRefusesNewOffsetsButStillReplaces)
{
    ParamValueQueue queue(2);
    int32 index = 0;
    ASSERT_EQ(queue.addPoint(0, 0.0, index), kResultOk);
    ASSERT_EQ(queue.addPoint(10, 0.1, index), kResultOk);
    EXPECT_EQ(queue.addPoint(5, 0.9, index), kResultFalse);
    EXPECT_EQ(queue.addPoint(10, 0.7, index), kResultOk);
    const std::vector<std::pair<int32, ParamValue>> expected = { { 0, 0.0 }, { 10, 0.7 } };
    EXPECT_EQ(PointsOf(queue), expected);
    queue.clear();
    EXPECT_EQ(queue.getPointCount(), 0);
}

TEST(ParameterChanges, AnswersOnlyItsOwnInterfaces)
{
    ParameterChanges changes(1);
    void* object = nullptr;
    EXPECT_EQ(changes.queryInterface(IParameterChanges::iid, &object), kResultOk);
    EXPECT_EQ(object, static_cast<IParameterChanges*>(&changes));
    EXPECT_EQ(changes.queryInterface(IEventList::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    // Host-owned: references never delete it.
    EXPECT_EQ(changes.release(), 1u);
}

Event NoteOn(int16 pitch, int32 offset)
{
    Event event {};
    event.type = Event::kNoteOnEvent;
    event.sampleOffset = offset;
    event.noteOn.pitch = pitch;
    event.noteOn.velocity = 0.5f;
    return event;
}

TEST(EventList, KeepsEventsInAddedOrderUpToItsCapacity)
{
    EventList events(3);
    for (const auto& [pitch, offset] : std::vector<std::pair<int16, int32>> { { 60, 30 }, { 62, 10 }, { 64, 20 } })
    {
        Event event = NoteOn(pitch, offset);
        ASSERT_EQ(events.addEvent(event), kResultOk);
    }
    Event extra = NoteOn(66, 0);
    EXPECT_EQ(events.addEvent(extra), kResultFalse);
    ASSERT_EQ(events.getEventCount(), 3);

    const int16 expectedPitches[] = { 60, 62, 64 };
    for (int32 i = 0; i < 3; ++i)
    {
        Event event {};
        ASSERT_EQ(events.getEvent(i, event), kResultOk);
        EXPECT_EQ(event.type, Event::kNoteOnEvent);
        EXPECT_EQ(event.noteOn.pitch, expectedPitches[i]);
    }
    Event missing {};
    EXPECT_EQ(events.getEvent(3, missing), kInvalidArgument);
    EXPECT_EQ(events.getEvent(-1, missing), kInvalidArgument);
    EXPECT_EQ(events.getEventByIndex(3), nullptr);

    events.clear();
    EXPECT_EQ(events.getEventCount(), 0);
    EXPECT_EQ(events.addEvent(extra), kResultOk);
    EXPECT_EQ(events.getEventByIndex(0)->noteOn.pitch, 66);
}

TEST(EventList, KeepsTheBytesOfDataEventsByReference)
{
    static const uint8 sysex[] = { 0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7 };
    EventList events(1);
    Event event {};
    event.type = Event::kDataEvent;
    event.data.type = DataEvent::kMidiSysEx;
    event.data.size = sizeof(sysex);
    event.data.bytes = sysex;
    ASSERT_EQ(events.addEvent(event), kResultOk);
    Event read {};
    ASSERT_EQ(events.getEvent(0, read), kResultOk);
    EXPECT_EQ(read.data.bytes, sysex);
    EXPECT_EQ(read.data.size, sizeof(sysex));
    events.setMaxSize(0);
    EXPECT_EQ(events.addEvent(event), kResultFalse);
}

} // namespace
