/*
 * Feeds raw MIDI packets to CHandleMidi::PushInputMidiEvents and checks where they end up. Events
 * and parameter changes for the processor are filled during the call, while the module's edit
 * controller follows only at the fake host's TimerWakeup. A table of cases covers the translation,
 * on one bridge shared by the whole suite. The queue tests each build their own bridge and look at
 * replaced values, full queues and lists, and log lines that wait for the GUI timer.
 */
#include "tests/aaxbridge/InProcessBridge.h"

#include "aaxbridge/src/CWrapperGUI.h"
#include "aaxbridge/src/vst3/CHandleMidi.h"
#include "basictools/log/AudioThreadLog.h"
#include "platform/vst3/EventList.h"
#include "platform/vst3/ParameterChanges.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KeystrandAaxTest
{
namespace
{

using namespace Steinberg;
using namespace Steinberg::Vst;

// Negative, so it cannot clash with a slot number; those start at 0.
constexpr int kProgramChange = -1;  ///< a point on the channel's program-change parameter

// One message as the host delivers it, with its sample position in the block. It may hold fewer
// than three bytes; the test pads it.
struct Packet
{
    uint32_t mTimestamp;
    std::vector<uint8_t> mBytes;
};

// Channels count from 0, so status byte 0x99 is expected as channel 9.
struct ExpectedEvent
{
    uint16_t mType;
    int16_t mChannel;
    int16_t mPitch;
    float mValue;  ///< velocity or pressure
    int32_t mOffset;
};

// Names the target by channel and slot instead of parameter ID, because the module chooses the IDs
// and the test asks the loader for them.
struct ExpectedPoint
{
    int mChannel;
    int mSlot;  ///< controller 0..127, 128 channel pressure, 129 pitch bend, or kProgramChange
    double mValue;
    int32_t mOffset;
    /** The parameter keeps its value in the edit controller (the module's own parameters do; the
        controller slots of its MIDI learn table do not), so the GUI timer's hand-over shows. */
    bool mControllerKeeps = false;
};

// Expected events and points are listed in packet order. An empty list is a check too: the
// messages must leave nothing of that kind behind.
struct MidiCase
{
    const char* mName;
    std::vector<Packet> mPackets;
    std::vector<ExpectedEvent> mEvents;
    std::vector<ExpectedPoint> mPoints;
};

// Pitch bend sends its low seven bits first: 0x00, 0x40 is 64 * 128 = 8192 of 16383, just above
// one half, and 0x7F, 0x7F is 16383, exactly 1. Program byte 0xC8 is 200, above 127, and yields no
// point. Controller byte 0x80 is 128 and must be dropped as well, since slot 128 means channel
// pressure and would otherwise be hit by mistake.
const MidiCase kMidiCases[] = {
    { "NotesAndAControllerOnChannel10",
      { { 3, { 0x99, 60, 100 } }, { 17, { 0xB9, 7, 100 } }, { 90, { 0x89, 60, 64 } } },
      { { Event::kNoteOnEvent, 9, 60, 100.0f / 127.0f, 3 }, { Event::kNoteOffEvent, 9, 60, 64.0f / 127.0f, 90 } },
      { { 9, 7, 100.0 / 127.0, 17 } } },
    { "NoteOnOfVelocityZeroStaysANoteOn", { { 0, { 0x90, 61, 0 } } }, { { Event::kNoteOnEvent, 0, 61, 0.0f, 0 } }, {} },
    { "FullVelocityIsOne", { { 5, { 0x80, 62, 127 } } }, { { Event::kNoteOffEvent, 0, 62, 1.0f, 5 } }, {} },
    { "PolyPressure", { { 8, { 0xA3, 70, 64 } } }, { { Event::kPolyPressureEvent, 3, 70, 64.0f / 127.0f, 8 } }, {} },
    { "PitchBendCentre", { { 2, { 0xE0, 0x00, 0x40 } } }, {}, { { 0, 129, 8192.0 / 16383.0, 2, true } } },
    { "PitchBendTop", { { 2, { 0xE0, 0x7F, 0x7F } } }, {}, { { 0, 129, 1.0, 2, true } } },
    { "ChannelPressure", { { 4, { 0xD0, 0x40 } } }, {}, { { 0, 128, 64.0 / 127.0, 4 } } },
    { "SustainPedal", { { 1, { 0xB0, 64, 127 } } }, {}, { { 0, 64, 1.0, 1, true } } },
    { "ProgramZero", { { 0, { 0xC0, 0 } } }, {}, { { 0, kProgramChange, 0.0, 0 } } },
    { "ProgramSixtyFour", { { 6, { 0xC9, 64 } } }, {}, { { 9, kProgramChange, 64.0 / 127.0, 6 } } },
    { "ProgramAboveTheSteps", { { 0, { 0xC0, 0xC8 } } }, {}, {} },
    { "ControllerNumberAbove127", { { 0, { 0xB0, 0x80, 10 } } }, {}, {} },
    { "SystemMessagesAreIgnored", { { 0, { 0xF8 } }, { 1, { 0xFE } }, { 2, { 0xF0, 0x7E, 0x7F } } }, {}, {} },
};

class BridgeMidiTest : public testing::TestWithParam<MidiCase>
{
protected:
    // One instance for every case, gone with the suite: the module's background work is then
    // joined before the process ends.
    static void SetUpTestSuite() { sBridge = std::make_unique<InProcessBridge>(); }
    static void TearDownTestSuite() { sBridge.reset(); }
    static InProcessBridge& Bridge() { return *sBridge; }

private:
    // Kept from case to case, so values left in the edit controller carry over; each case may rely
    // only on what it sends itself.
    static inline std::unique_ptr<InProcessBridge> sBridge;
};

TEST_P(BridgeMidiTest, BecomesEventsAndParameterPoints)
{
    const MidiCase& c = GetParam();
    InProcessBridge& bridge = Bridge();
    ASSERT_NE(bridge.mLoader, nullptr);
    // Without the map no controller message could find its parameter, and the point checks would
    // say nothing useful.
    ASSERT_TRUE(bridge.mLoader->HasMidiMap());
    TestMidiNode node;
    for (const Packet& packet : c.mPackets)
    {
        // The node takes three bytes, so shorter messages are filled up with zeros: { 0xF8 } is
        // added as F8 00 00.
        const uint8_t b0 = packet.mBytes.size() > 0 ? packet.mBytes[0] : 0;
        const uint8_t b1 = packet.mBytes.size() > 1 ? packet.mBytes[1] : 0;
        const uint8_t b2 = packet.mBytes.size() > 2 ? packet.mBytes[2] : 0;
        node.Add(packet.mTimestamp, { b0, b1, b2 });
    }
    EventList events(CVST3Loader::kEventListSize);
    ParameterChanges changes(bridge.mFakeHost->GetParameterCount());
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, &changes);
    // Has to run before the ModuleValue checks at the end, as it hands the queued values to the
    // edit controller.
    bridge.mFakeHost->TimerWakeup();

    // The exact count also catches surplus events, above all in the cases that expect none.
    ASSERT_EQ(events.getEventCount(), static_cast<int32>(c.mEvents.size()));
    for (size_t i = 0; i < c.mEvents.size(); ++i)
    {
        Event event {};
        ASSERT_EQ(events.getEvent(static_cast<int32>(i), event), kResultOk);
        const ExpectedEvent& expected = c.mEvents[i];
        EXPECT_EQ(event.type, expected.mType) << i;
        EXPECT_EQ(event.sampleOffset, expected.mOffset) << i;
        switch (event.type)
        {
            case Event::kNoteOnEvent:
                EXPECT_EQ(event.noteOn.channel, expected.mChannel);
                EXPECT_EQ(event.noteOn.pitch, expected.mPitch);
                EXPECT_FLOAT_EQ(event.noteOn.velocity, expected.mValue);
                // In VST3 a note ID of -1 means that the note has none.
                EXPECT_EQ(event.noteOn.noteId, -1);
                break;
            case Event::kNoteOffEvent:
                EXPECT_EQ(event.noteOff.channel, expected.mChannel);
                EXPECT_EQ(event.noteOff.pitch, expected.mPitch);
                EXPECT_FLOAT_EQ(event.noteOff.velocity, expected.mValue);
                break;
            case Event::kPolyPressureEvent:
                EXPECT_EQ(event.polyPressure.channel, expected.mChannel);
                EXPECT_EQ(event.polyPressure.pitch, expected.mPitch);
                EXPECT_FLOAT_EQ(event.polyPressure.pressure, expected.mValue);
                break;
            default: ADD_FAILURE() << "unexpected event type " << event.type;
        }
    }

    ASSERT_EQ(changes.getParameterCount(), static_cast<int32>(c.mPoints.size()));
    for (size_t i = 0; i < c.mPoints.size(); ++i)
    {
        const ExpectedPoint& expected = c.mPoints[i];
        // Program changes have a lookup of their own for each channel; the other slots share the
        // controller lookup.
        const int32 id = expected.mSlot == kProgramChange
            ? bridge.mLoader->GetProgramChangeParam(expected.mChannel)
            : bridge.mLoader->GetMidiControllerParam(expected.mChannel, expected.mSlot);
        // Checked before the cast below, which would turn -1 into a huge unsigned ID.
        ASSERT_NE(id, -1) << "the module assigns nothing to case point " << i;
        IParamValueQueue* queue = changes.getParameterData(static_cast<int32>(i));
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->getParameterId(), static_cast<ParamID>(id));
        // No case sends two values to the same parameter, so each queue holds a single point.
        ASSERT_EQ(queue->getPointCount(), 1);
        int32 offset = -1;
        ParamValue value = -1.0;
        ASSERT_EQ(queue->getPoint(0, offset, value), kResultOk);
        EXPECT_EQ(offset, expected.mOffset);
        EXPECT_NEAR(value, expected.mValue, 1e-12);
        // The edit controller follows at the next GUI timer.
        if (expected.mControllerKeeps)
        {
            // Looser than the 1e-12 above, because ModuleValue returns what went through the
            // module and a float.
            EXPECT_NEAR(bridge.ModuleValue(id), expected.mValue, 1e-4);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, BridgeMidiTest, testing::ValuesIn(kMidiCases),
                         [](const testing::TestParamInfo<MidiCase>& info) { return std::string(info.param.mName); });

TEST(BridgeMidiQueueTest, OnlyTheLastValueOfAParameterReachesTheController)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    // Controller 64 is chosen because its parameter keeps its value in the edit controller, as the
    // SustainPedal case states; a slot that does not keep it would show nothing here.
    const int32 volume = bridge.mLoader->GetMidiControllerParam(0, 64);
    ASSERT_NE(volume, -1);
    TestMidiNode node;
    // Both values arrive before the timer runs: 20 / 127 is about 0.157 and 90 / 127 about 0.709.
    // Only the second may be seen afterwards.
    node.Add(0, { 0xB0, 64, 20 });
    node.Add(10, { 0xB0, 64, 90 });
    EventList events(16);
    ParameterChanges changes(bridge.mFakeHost->GetParameterCount());
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, &changes);
    EXPECT_NE(bridge.ModuleValue(volume), 90.0 / 127.0) << "nothing before the timer";
    bridge.mFakeHost->TimerWakeup();
    EXPECT_NEAR(bridge.ModuleValue(volume), 90.0 / 127.0, 1e-4);
}

TEST(BridgeMidiQueueTest, EveryControllerOfABlockReachesTheProcessor)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    // More values than the controller's queue holds: the processor still gets each one.
    TestMidiNode node;
    // The first 128 messages are controllers 0 to 127 with status 0xB1. The last two wrap to
    // controllers 0 and 1, but with status 0xB2, so they address another channel and all 130 need
    // a parameter queue of their own.
    for (int i = 0; i < 130; ++i)
        node.Add(static_cast<uint32_t>(i), { static_cast<uint8_t>(0xB0 | (i < 128 ? 1 : 2)), static_cast<uint8_t>(i % 128), 37 });
    // Small on purpose: controller messages become parameter points and take no room here.
    EventList events(16);
    ParameterChanges changes(bridge.mFakeHost->GetParameterCount());
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, &changes);
    EXPECT_EQ(changes.getParameterCount(), 130);
    // The timer has to cope with a queue that was offered more than it holds.
    bridge.mFakeHost->TimerWakeup();
}

TEST(BridgeMidiQueueTest, TheRenderThreadsLinesWaitForTheGuiTimer)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    KeystrandTest::LogCapture log({ "midi debug" });
    TestMidiNode node;
    node.Add(0, { 0x90, 60, 100 });
    EventList events(16);
    // No parameter changes are passed; a note needs only the event list.
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, nullptr);
    // Nothing of the render thread's goes through the log's lock: the line is still waiting.
    const auto waiting = [] {
        // Drain takes the records out as it hands them over, so each call of waiting() also
        // empties the process log's queue.
        std::vector<std::string> lines;
        Corvell::AudioThreadLog::GetProcessLog().Drain([&](const Corvell::AudioThreadLog::Record& record) {
            lines.push_back(std::string(record.Category()) + " " + std::string(record.Text()));
        });
        return lines;
    };
    EXPECT_THAT(waiting(), testing::Contains("midi CHandleMidi::PushInputMidiEvents kNoteOn - pitch:60"));

    // The check above consumed the first line, so a second push gives the timer something to
    // write.
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, nullptr);
    // Has neither container nor parameters; writing out the waiting lines does not depend on an
    // open editor.
    CWrapperGUI gui;
    EXPECT_EQ(gui.TimerWakeup(), AAX_SUCCESS);
    EXPECT_THAT(waiting(), testing::Not(testing::Contains(testing::HasSubstr("kNoteOn"))))
        << "the GUI timer writes it out";
    // One and not two: the first line went to the lambda and never reached the log, the second was
    // written by the timer.
    EXPECT_EQ(log.Count("kNoteOn - pitch:60"), 1u);
}

TEST(BridgeMidiQueueTest, TheEventListRefusesEventsBeyondItsSize)
{
    InProcessBridge bridge;
    ASSERT_NE(bridge.mLoader, nullptr);
    TestMidiNode node;
    // Every message is a note-on and so asks for one event, which makes 100 more than the list can
    // take. The modulo keeps pitches within 0 to 127 and timestamps within a block of 128 samples.
    for (int i = 0; i < CVST3Loader::kEventListSize + 100; ++i)
        node.Add(static_cast<uint32_t>(i % 128), { 0x90, static_cast<uint8_t>(i % 128), 1 });
    EventList events(CVST3Loader::kEventListSize);
    CHandleMidi::PushInputMidiEvents(*bridge.mFakeHost, &node, &events, nullptr);
    EXPECT_EQ(events.getEventCount(), CVST3Loader::kEventListSize);
}

} // namespace
} // namespace KeystrandAaxTest
