/*
 * Drives the bridge between host blocks and the engine in both directions. On the way in, host
 * points, controllers, notes and editor pushes pass through set-up into mRecord, where the tests
 * read the engine's packets. On the way out, a test writes engine output into mRecord, runs
 * tear-down, and calls timerCallback to move the queued results to mHost.mFromProcessor. Set-up
 * therefore comes before tear-down, and tear-down before the tick. Queue limits, lost messages and
 * refused calls are checked along the same path, often by counting log lines.
 */
#include "BridgeFixture.h"

#include "tests/module/AudioThreadProbe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using namespace BridgeTest;
using Corvell::Processor::DataMessage;
using Corvell::Processor::MIDIPacket;
using Corvell::Processor::ParameterPacket;
using KeystrandTest::LogCapture;

namespace
{

// Leaves the offset and byte count at the defaults of MIDIPacket, so tests that depend on them set
// or check them separately.
MIDIPacket Packet(uint8_t status, uint8_t data1, uint8_t data2)
{
    MIDIPacket packet;
    packet.status = status;
    packet.data1 = data1;
    packet.data2 = data2;
    return packet;
}

} // namespace

//==============================================================================
struct ChannelCase
{
    // Normalised parameter value: entry n of 16 is n/16, entry 0 lets every channel pass, and
    // entry n selects the zero-based channel n - 1. So 4/16 passes event channel 3 and 5/16 does
    // not.
    float selected;
    int16_t eventChannel;
    bool reaches;
};

class MidiChannelFilterTest : public BridgeFixture, public ::testing::WithParamInterface<ChannelCase>
{
};

TEST_P(MidiChannelFilterTest, PassesOnlyTheSelectedChannel)
{
    // The bridge gets the selected channel from the controller's values, so it has to be in place
    // before set-up runs.
    mHost.mValues[InternalId(kMidiChannel)] = GetParam().selected;
    HostBlock block;
    block.AddNoteOn(GetParam().eventChannel, 60, 0.8f);
    RunSetUp(block);
    ASSERT_EQ(mRecord->numMidiIn, GetParam().reaches ? 1u : 0u);
    if (GetParam().reaches)
    {
        EXPECT_EQ(mRecord->midiIn[0].status, 0x90 + GetParam().eventChannel);
        EXPECT_EQ(mRecord->midiIn[0].data1, 60);
        // The velocity is cut, not rounded: 0.8 * 127 is 101.6 and arrives as 101.
        EXPECT_EQ(mRecord->midiIn[0].data2, static_cast<uint8_t>(0.8f * 127.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, MidiChannelFilterTest,
                         ::testing::Values(ChannelCase { 4.0f / 16.0f, 3, true }, ChannelCase { 5.0f / 16.0f, 3, false },
                                           ChannelCase { 0.0f, 3, true }, ChannelCase { 0.0f, 15, true },
                                           ChannelCase { 1.0f / 16.0f, 0, true }, ChannelCase { 1.0f / 16.0f, 1, false },
                                           // Between two entries the channel is the one the value's
                                           // name shows (omni and 16 channels: 0.97 shows "16").
                                           ChannelCase { 0.97f, 15, true }, ChannelCase { 0.97f, 14, false },
                                           ChannelCase { 1.0f, 15, true },
                                           // No number selects no channel: every channel passes.
                                           ChannelCase { std::numeric_limits<float>::quiet_NaN(), 3, true }));

//==============================================================================
// Configurations keep 7-bit bounds: 25/127 and 102/127 are kept as they are.
constexpr float kLearnMin = 25.0f / 127.0f;
// The range is 77/127 wide, about 0.606. A host value of 0.1 lands at (25 + 7.7)/127, about
// 0.2575.
constexpr float kLearnMax = 102.0f / 127.0f;

struct LearnCase
{
    const char* name;
    bool relative;
    int32_t takeoverMode;
    bool learnActive;
    double hostValue;
    int expectedPackets;
    // Compared only when one packet is expected; the cases without a packet carry 0 here.
    float expectedValue;
    // Value the target holds before the controller moves. Relative steps start from it, and the
    // takeover cases depend on its distance from the scaled value.
    float cached = 0.5f;
};

class CCLearnTest : public BridgeFixture, public ::testing::WithParamInterface<LearnCase>
{
};

TEST_P(CCLearnTest, ScalesTheControllerIntoTheAssignedRange)
{
    const LearnCase& c = GetParam();
    constexpr int32_t controller = 7;
    constexpr int32_t channel = 2;
    Corvell::JuceCorvellLib::MidiAssignmentConfig config;
    config.SetName("Bridge");
    config.AddCCAssignment(controller, channel, static_cast<int32_t>(VstId(kVolume)), false, false);
    // Range, relative flag and takeover mode are addressed by controller and channel, so they
    // follow AddCCAssignment, which creates the entry.
    config.SetRange(controller, channel, kLearnMin, kLearnMax);
    config.SetRelative(controller, channel, c.relative);
    config.SetTakeoverMode(controller, channel, c.takeoverMode);
    mMidiConfig.AddConfig({ "Bridge", false }, config, false);
    mMidiConfig.SelectConfig({ "Bridge", false });
    mHost.mLearnActive = c.learnActive;
    // The cached value of the target comes from the controller's values of the slot.
    mHost.mValues[VstId(kVolume)] = c.cached;
    // Has to follow the write to mValues, as this call is what brings the value into the bridge's
    // cache.
    mBridge->OnSlotChanged(0);

    HostBlock block;
    // Channel 2 and controller 7 give kFirstCC + 267, the helper parameter the assignment above
    // listens to.
    block.AddPoint(kFirstCC + channel * 130 + controller, c.hostValue, 5);
    RunSetUp(block);

    const auto packets = ParamsIn();
    ASSERT_EQ(static_cast<int>(packets.size()), c.expectedPackets) << c.name;
    if (c.expectedPackets == 1)
    {
        EXPECT_EQ(packets[0].id, Standin::kVolume);
        EXPECT_EQ(packets[0].sampleOffset, 5);
        EXPECT_NEAR(packets[0].value, c.expectedValue, 1e-5f) << c.name;
        // The target's cached value must follow the controller as well, or the next relative step
        // would start from an outdated position.
        EXPECT_NEAR(mBridge->GetValueCaches()[0].mHostParams[kVolume], c.expectedValue, 1e-5f);
    }
}

// Relative mode counts steps from 64: 74/127 is ten steps up, so 0.5 + 10/127 * 77/127 is about
// 0.548. A full 1.0 is 63 steps, which would take 0.75 to about 1.05 and is held at 102/127. For
// the near hook case, 0.5 scales to 63.5/127, exactly the cached 0.5, so it is taken at once.
INSTANTIATE_TEST_SUITE_P(
    Assignments, CCLearnTest,
    ::testing::Values(LearnCase { "jump", false, 0, false, 0.1, 1, kLearnMin + 0.1f * (kLearnMax - kLearnMin) },
                      LearnCase { "relative centre leaves the value", true, 0, false, 64.0 / 127.0, 1, 0.5f },
                      LearnCase { "relative step up", true, 0, false, 74.0 / 127.0, 1, 0.5f + 10.0f / 127.0f * (kLearnMax - kLearnMin) },
                      LearnCase { "relative clamps to the range", true, 0, false, 1.0, 1, kLearnMax, 0.75f },
                      LearnCase { "hook declines a far first value", false, 1, false, 0.1, 0, 0.0f },
                      LearnCase { "hook takes a near value", false, 1, false, 0.5, 1, 0.5f },
                      LearnCase { "scale waits for a second value", false, 2, false, 0.1, 0, 0.0f },
                      LearnCase { "knob jumps", false, 4, false, 0.1, 1, kLearnMin + 0.1f * (kLearnMax - kLearnMin) },
                      LearnCase { "learning applies nothing", false, 0, true, 0.1, 0, 0.0f }),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest accepts only letters, digits and underscores in a test name, so the spaces of
        // the readable names are replaced. The cast to unsigned char matters because std::isalnum
        // is undefined for negative values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

TEST_F(BridgeFixture, UnassignedControllerSendsNothing)
{
    HostBlock block;
    // Channel 0, controller 9, with no assignment. Set-up still succeeds: a controller nobody
    // assigned is not an error.
    block.AddPoint(kFirstCC + 9, 0.4);
    EXPECT_TRUE(RunSetUp(block));
    EXPECT_EQ(mRecord->numParamsIn, 0u);
}

// The host's value does not matter here: 0.7 becomes a one followed by a zero in the same block,
// both at offset 12, so the engine sees a complete pulse.
TEST_F(BridgeFixture, HostChangeOfAllNotesOffReachesTheEngineAsOneThenZero)
{
    HostBlock block;
    block.AddPoint(VstId(kAllNotesOff), 0.7, 12);
    EXPECT_TRUE(RunSetUp(block));
    const auto packets = ParamsIn();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[0].id, Standin::kAllNotesOff);
    EXPECT_FLOAT_EQ(packets[0].value, 1.0f);
    EXPECT_EQ(packets[1].id, Standin::kAllNotesOff);
    EXPECT_FLOAT_EQ(packets[1].value, 0.0f);
    EXPECT_EQ(packets[1].sampleOffset, 12);
}

// Every point of a host queue reaches the engine at its offset, along the parameter's links,
// and the value cache keeps the last one.
struct HostPointsCase
{
    const char* mName;
    uint32_t mHostId;
    std::vector<std::pair<int32_t, float>> mPoints; // offset, value
    // Empty when the engine gets nothing, either because the parameter is not transmitted or
    // because the engine does not know it.
    std::vector<Corvell::Processor::ParameterPacket> mExpected;
    bool mResult;
};

class HostPointsTest : public BridgeFixture, public ::testing::WithParamInterface<HostPointsCase>
{
};

TEST_P(HostPointsTest, ReachTheEngineAtTheirOffsets)
{
    const HostPointsCase& c = GetParam();
    HostBlock block;
    // The points share one parameter id, so they form a single queue, in the order of mPoints.
    for (const auto& [offset, value] : c.mPoints)
        block.AddPoint(c.mHostId, value, offset);
    // A second queue in the same block takes its own route (a one, then the value).
    block.AddPoint(VstId(kAllNotesOff), 0.0, 63);

    EXPECT_EQ(RunSetUp(block), c.mResult);
    auto packets = ParamsIn();
    // Guards the unsigned subtraction below: with fewer than two packets, size() - 2 would wrap
    // around.
    ASSERT_GE(packets.size(), 2u);
    for (size_t i = packets.size() - 2; i < packets.size(); ++i)
    {
        EXPECT_EQ(packets[i].id, Standin::kAllNotesOff);
        EXPECT_EQ(packets[i].sampleOffset, 63);
    }
    // The last two packets belong to the added all-notes-off queue. Once they are cut off, what
    // remains can be compared with the case one to one.
    packets.resize(packets.size() - 2);
    ASSERT_EQ(packets.size(), c.mExpected.size());
    for (size_t i = 0; i < packets.size(); ++i)
    {
        EXPECT_EQ(packets[i].id, c.mExpected[i].id) << i;
        EXPECT_EQ(packets[i].sampleOffset, c.mExpected[i].sampleOffset) << i;
        EXPECT_FLOAT_EQ(packets[i].value, c.mExpected[i].value) << i;
    }
    const auto& cache = mBridge->GetValueCaches()[0].mHostParams;
    const uint32_t index = GetIndexInSlot(c.mHostId);
    ASSERT_LT(index, cache.size());
    // The cache keeps the host's own value, not the one sent along the link: after
    // ReversedIntoItsLink it holds 0.9 although the engine received 0.1. It is updated even when
    // nothing was sent.
    EXPECT_FLOAT_EQ(cache[index], c.mPoints.back().second);
}

// A reversed parameter sends 1 - value, so 0.25 reaches Volume as 0.75, and two reversals cancel
// out. Discrete values snap to an item first: 0.2 picks the first of three and sends 0.0. For the
// reordered list, the item decides the engine step, so 0.0, 0.5 and 0.9 send 1.0, 0.0 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    Queues, HostPointsTest,
    ::testing::Values(
        HostPointsCase { "Continuous", VstId(kVolume), { { 0, 0.25f }, { 17, 0.5f }, { 40, 1.0f } },
                         { { Standin::kVolume, 0, 0.25f }, { Standin::kVolume, 17, 0.5f }, { Standin::kVolume, 40, 1.0f } },
                         true },
        HostPointsCase { "ReversedIntoItsLink", VstId(kReversedVolume), { { 3, 0.25f }, { 9, 0.9f } },
                         { { Standin::kVolume, 3, 0.75f }, { Standin::kVolume, 9, 1.0f - 0.9f } }, true },
        HostPointsCase { "ReversedTwice", VstId(kReversedTwice), { { 5, 0.3f }, { 6, 0.6f } },
                         { { Standin::kVolume, 5, 1.0f - (1.0f - 0.3f) }, { Standin::kVolume, 6, 1.0f - (1.0f - 0.6f) } },
                         true },
        HostPointsCase { "NotTransmittedWithoutLink", VstId(kUnlinked), { { 1, 0.3f }, { 2, 0.4f } }, {}, true },
        HostPointsCase { "UnknownToTheEngine", VstId(kUnbound), { { 1, 0.3f }, { 2, 0.4f } }, {}, true },
        HostPointsCase { "DiscreteSteps", VstId(kWaveform), { { 0, 0.2f }, { 10, 0.5f }, { 20, 1.0f }, { 63, 0.0f } },
                         { { Standin::kWaveform, 0, 0.0f }, { Standin::kWaveform, 10, 0.5f }, { Standin::kWaveform, 20, 1.0f },
                           { Standin::kWaveform, 63, 0.0f } },
                         true },
        HostPointsCase { "DiscreteItemsWithTheirOwnSteps", VstId(kWaveformReordered), { { 4, 0.0f }, { 8, 0.5f }, { 12, 0.9f } },
                         { { Standin::kWaveform, 4, 1.0f }, { Standin::kWaveform, 8, 0.0f }, { Standin::kWaveform, 12, 0.5f } },
                         true },
        // An item whose step the engine lacks passes its value unscaled, as the report says.
        HostPointsCase { "DiscreteItemBeyondTheEngineSteps", VstId(kWaveformBeyond), { { 3, 0.2f }, { 7, 0.9f }, { 9, 0.1f } },
                         { { Standin::kWaveform, 3, 0.0f }, { Standin::kWaveform, 7, 0.9f }, { Standin::kWaveform, 9, 0.0f } },
                         true }),
    [](const ::testing::TestParamInfo<HostPointsCase>& info) { return std::string(info.param.mName); });

TEST_F(BridgeFixture, EveryHostPointOfAnUnboundParameterIsReported)
{
    LogCapture log({ "internal error" });
    HostBlock block;
    block.AddPoint(VstId(kUnbound), 0.3, 1);
    block.AddPoint(VstId(kUnbound), 0.4, 2);
    RunSetUp(block);
    EXPECT_EQ(ParamsIn().size(), 0u);
    // Two points in one queue give two lines: the report is made per point, not once per queue.
    EXPECT_EQ(log.Count("not found on audio engine"), 2u) << log.AllLines();
}

TEST_F(BridgeFixture, EveryHostPointWithoutAnEngineStepIsReported)
{
    LogCapture log({ "parameters info" });
    HostBlock block;
    block.AddPoint(VstId(kWaveformBeyond), 0.9, 1);
    block.AddPoint(VstId(kWaveformBeyond), 0.2, 2);
    block.AddPoint(VstId(kWaveformBeyond), 0.8, 3);
    RunSetUp(block);
    // A missing engine step does not stop the value, so all three points are sent. Only 0.9 and
    // 0.8 fall on the item without a step, which is why the next check expects two reports.
    EXPECT_EQ(ParamsIn().size(), 3u);
    EXPECT_EQ(log.Count("[LOG] ## inProcessorValueNb = 3"), 2u) << log.AllLines();
}

TEST_F(BridgeFixture, UnknownHostParameterFailsTheBlockAndIsLogged)
{
    LogCapture log({ "process error" });
    HostBlock block;
    block.AddPoint(VstId(900), 0.3);
    // An id the instrument does not have fails the block. A known parameter without an engine
    // binding is different: it is reported, but set-up still returns true.
    EXPECT_FALSE(RunSetUp(block));
    EXPECT_TRUE(log.HasLine("process", "error", "error paramid unknown")) << log.AllLines();
}

TEST_F(BridgeFixture, EditorPushesOfAPreProcessorParameterAreDoubled)
{
    const float first = 0.25f;
    const float second = 0.75f;
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &first, sizeof(float)));
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &second, sizeof(float)));
    HostBlock block;
    EXPECT_TRUE(RunSetUp(block));
    const auto packets = ParamsIn();
    // Each push yields two packets with the same value, one for Standin::kAttack and one for
    // kPreProcessorId. The pairs stay in push order and are not grouped by id.
    ASSERT_EQ(packets.size(), 4u);
    const int32_t ids[] = { Standin::kAttack, static_cast<int32_t>(kPreProcessorId), Standin::kAttack,
                            static_cast<int32_t>(kPreProcessorId) };
    const float values[] = { first, first, second, second };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(packets[i].id, ids[i]) << i;
        EXPECT_FLOAT_EQ(packets[i].value, values[i]) << i;
    }
}

TEST_F(BridgeFixture, EditorValueForAnInstrumentNoLongerLoadedIsDropped)
{
    LogCapture log({ "message error" });
    // The push below still succeeds. The mismatch of instruments is noticed when the block is set
    // up, where the value is dropped and logged.
    mHost.mLoadingKey = 50;
    const float value = 0.4f;
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    HostBlock block;
    RunSetUp(block);
    EXPECT_EQ(mRecord->numParamsIn, 0u);
    EXPECT_TRUE(log.HasLine("message", "error", " GUI pushed an internal parameter for the wrong instrument"));
}

TEST_F(BridgeFixture, ValuesForAnotherSlotTravelThroughItsSlotQueue)
{
    // Slot 1 needs an instrument of its own, or the parameter id could not be resolved there.
    mHost.mSlotKeys[1] = kKey;
    HostBlock block;
    // The value is for slot 1 but is added while slot 0 is being handled, so it is queued for slot
    // 1 and slot 0's record stays empty.
    EXPECT_TRUE(mBridge->AddParameterPacketOnAudioEngineQueue(*mRecord, MakeVstParamId(1, kVolume), 0.6f, 9, 0, mHandler));
    EXPECT_EQ(mRecord->numParamsIn, 0u);

    ProcessDataWithBuffers slot1;
    mBridge->SetUpCorvellProcessData(block.mData, slot1, 1, mHandler, true);
    ASSERT_EQ(slot1.numParamsIn, 1u);
    EXPECT_EQ(slot1.paramsIn[0].id, Standin::kVolume);
    // The offset survives the trip through the queue.
    EXPECT_EQ(slot1.paramsIn[0].sampleOffset, 9);
    EXPECT_FLOAT_EQ(slot1.paramsIn[0].value, 0.6f);
}

//==============================================================================
TEST_F(BridgeFixture, HostEventsBeyondTheMidiCapacityAreCutAndLoggedOnce)
{
    LogCapture log({ "process error" });
    HostBlock block;
    // Six events more than the 1024 that fit. Pitch and offset wrap at 128 and 64 to stay within
    // valid ranges.
    for (int i = 0; i < 1030; ++i)
        block.AddNoteOn(0, static_cast<int16_t>(i % 128), 0.5f, i % 64);
    RunSetUp(block);
    EXPECT_EQ(mRecord->numMidiIn, 1024u);
    // Six events are cut but one line is written, so an overfull block does not flood the log.
    EXPECT_EQ(log.Count("too many midi messages in input, overflow, some message are ignored"), 1u);
}

TEST_F(BridgeFixture, QueuedEditorNotesLeaveLessRoomForHostEvents)
{
    const float velocity = 0.5f;
    for (uint32_t note = 0; note < 10; ++note)
        ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kKeyboardNote1 + note), &velocity, sizeof(float)));
    HostBlock block;
    for (int i = 0; i < 1030; ++i)
        block.AddNoteOn(0, 60, 0.5f);
    RunSetUp(block);
    // The ten editor notes count against the same 1024 places, which leaves 1014 for the 1030 host
    // events.
    EXPECT_EQ(mRecord->numMidiIn, 1024u);
    EXPECT_EQ(mRecord->midiIn[0].data1, 0);     // the editor's notes come first
    EXPECT_EQ(mRecord->midiIn[10].data1, 60);
}

TEST_F(BridgeFixture, WithheldNoteOnIsDeferredToALaterBlock)
{
    // Passed by pointer and both read and written by set-up: withholding the first note-on moves
    // it to kRouteDeferAll.
    int32_t state = ProcessDataManager::kRouteWithholdNoteOns;
    HostBlock block;
    block.AddNoteOn(0, 64, 1.0f, 30);
    block.AddNoteOn(0, 65, 1.0f, 31);
    RunSetUp(block, &state);
    EXPECT_EQ(mRecord->numMidiIn, 0u);
    EXPECT_EQ(state, ProcessDataManager::kRouteDeferAll);
    // The note counts as held as soon as the host has played it, even though the engine has not
    // received it yet.
    EXPECT_TRUE(mBridge->IsNoteHeld(0, 64));

    // With normal routing restored, a block without events of its own releases the deferred notes.
    state = ProcessDataManager::kRouteNormal;
    HostBlock next;
    RunSetUp(next, &state);
    ASSERT_EQ(mRecord->numMidiIn, 2u);
    EXPECT_EQ(mRecord->midiIn[0].data1, 64);
    // The original offset 30 belonged to the earlier block, so the deferred note starts at 0. The
    // order of the two notes is kept.
    EXPECT_EQ(mRecord->midiIn[0].sampleOffset, 0);
    EXPECT_EQ(mRecord->midiIn[1].data1, 65);
}

TEST_F(BridgeFixture, HeldNotesCountEachNoteOnce)
{
    int32_t state = 0;
    const MIDIPacket on = Packet(0x90, 60, 100);
    // A note-on with velocity 0 is a note-off in MIDI, and the held count must treat it so.
    const MIDIPacket offByVelocity = Packet(0x90, 60, 0);
    EXPECT_TRUE(mBridge->AddMidiPacket(0, mHandler, *mRecord, on, &state, false));
    EXPECT_TRUE(mBridge->AddMidiPacket(0, mHandler, *mRecord, on, &state, false));
    // The same note arrived twice but counts once; otherwise a single note-off would leave it held
    // for good.
    EXPECT_EQ(mBridge->GetHeldNoteCount(0), 1);
    EXPECT_FALSE(mBridge->AddMidiPacket(0, mHandler, *mRecord, offByVelocity, &state, false));
    EXPECT_EQ(mBridge->GetHeldNoteCount(0), 0);
    EXPECT_FALSE(mBridge->AddMidiPacket(0, mHandler, *mRecord, Packet(0x80, 60, 0), &state, false));
    // A note-off for a note that is not held leaves the count at 0 instead of taking it below.
    EXPECT_EQ(mBridge->GetHeldNoteCount(0), 0);
    // There is no slot 7, so the packet is refused although it is a valid note-on.
    EXPECT_FALSE(mBridge->AddMidiPacket(7, mHandler, *mRecord, on, &state, false));
}

//==============================================================================
struct HostEventCase
{
    const char* name;
    Steinberg::Vst::Event event;
    bool converts;
    uint8_t status;
    uint8_t data1;
    uint8_t data2;
    // Null where the log is not checked, as in the out-of-range cases.
    const char* logText;
};

Steinberg::Vst::Event NoteOn(int16_t channel, int16_t pitch, float velocity)
{
    // Zeroed first, so the fields not set here have known values. The type decides which member of
    // the event's union is valid, so it must match the member filled in below.
    Steinberg::Vst::Event e {};
    e.type = Steinberg::Vst::Event::kNoteOnEvent;
    // The conversion test expects exactly this offset in the packet.
    e.sampleOffset = 17;
    e.noteOn.channel = channel;
    e.noteOn.pitch = pitch;
    e.noteOn.velocity = velocity;
    return e;
}

Steinberg::Vst::Event NoteOff(int16_t channel, int16_t pitch, float velocity)
{
    Steinberg::Vst::Event e {};
    e.type = Steinberg::Vst::Event::kNoteOffEvent;
    e.sampleOffset = 17;
    e.noteOff.channel = channel;
    e.noteOff.pitch = pitch;
    e.noteOff.velocity = velocity;
    return e;
}

Steinberg::Vst::Event PolyPressure(int16_t channel, int16_t pitch, float pressure)
{
    Steinberg::Vst::Event e {};
    e.type = Steinberg::Vst::Event::kPolyPressureEvent;
    e.sampleOffset = 17;
    e.polyPressure.channel = channel;
    e.polyPressure.pitch = pitch;
    e.polyPressure.pressure = pressure;
    return e;
}

// These arrays live as long as the program because the event stores only a pointer to its bytes,
// and the events are built long before the tests run.
const uint8_t kCcBytes[] = { 0xB1, 7, 100 };
const uint8_t kProgramBytes[] = { 0xC0, 3 };
const uint8_t kSysexBytes[] = { 0xF0, 1, 0xF7 };
const uint8_t kOtherBytes[] = { 0x12 };

// Type 0 is system exclusive data in the VST3 SDK. The default of 1 is therefore something else,
// which lets the first byte decide between the controller, program and remaining cases.
Steinberg::Vst::Event Data(const uint8_t* bytes, uint32_t size, uint32_t type = 1)
{
    Steinberg::Vst::Event e {};
    e.type = Steinberg::Vst::Event::kDataEvent;
    e.data.bytes = bytes;
    e.data.size = size;
    e.data.type = type;
    return e;
}

// Stands for the event types the converter does not handle; it is turned away by its type, so no
// field needs filling.
Steinberg::Vst::Event Chord()
{
    Steinberg::Vst::Event e {};
    e.type = Steinberg::Vst::Event::kChordEvent;
    return e;
}

class HostEventConversionTest : public ::testing::TestWithParam<HostEventCase>
{
};

TEST_P(HostEventConversionTest, ConvertsChannelMessagesAndIgnoresTheRest)
{
    const HostEventCase& c = GetParam();
    LogCapture log({ "midi debug" });
    MIDIPacket packet;
    // The converter is static and needs no bridge, which is why this suite does not use
    // BridgeFixture.
    EXPECT_EQ(ProcessDataManager::SteinbergToCorvellMIDIPacket(c.event, packet), c.converts) << c.name;
    // The packet's content is checked only after a successful conversion.
    if (c.converts)
    {
        EXPECT_EQ(packet.status, c.status) << c.name;
        EXPECT_EQ(packet.data1, c.data1) << c.name;
        EXPECT_EQ(packet.data2, c.data2) << c.name;
        EXPECT_EQ(packet.sampleOffset, 17);
        EXPECT_EQ(packet.byteCount, 3);
    }
    if (c.logText != nullptr)
    {
        EXPECT_EQ(log.Count(c.logText), 1u) << c.name << "\n" << log.AllLines();
    }
}

// The status byte joins the message kind and the channel: a note-on on channel 2 gives 0x92.
// Values are cut to 7 bits: 0.5 * 127 becomes 63 and 0.25 * 127 becomes 31. Channels 16 and -1 and
// pitch 200 are refused rather than masked, since masking 16 would play the note on channel 0.
INSTANTIATE_TEST_SUITE_P(
    Events, HostEventConversionTest,
    ::testing::Values(
        HostEventCase { "note_on", NoteOn(2, 61, 1.0f), true, 0x92, 61, 127, " send note ON 61 vel 127" },
        HostEventCase { "note_off", NoteOff(3, 62, 0.5f), true, 0x83, 62, 63, " send note OFF" },
        HostEventCase { "poly_pressure", PolyPressure(0, 40, 0.25f), true, 0xA0, 40, 31, " send PolyPressure 40 vel 31" },
        HostEventCase { "cc_data", Data(kCcBytes, 3), false, 0, 0, 0, "Receive CC event : ignored" },
        HostEventCase { "program_data", Data(kProgramBytes, 2), false, 0, 0, 0,
                        "Receive Program change event : already processed in processor" },
        HostEventCase { "sysex", Data(kSysexBytes, 3, 0), false, 0, 0, 0, "Receive Sysex Data : ignored" },
        HostEventCase { "other_data", Data(kOtherBytes, 1), false, 0, 0, 0, "send data event not implemented" },
        HostEventCase { "chord", Chord(), false, 0, 0, 0, "This case is not handled here, steinberg event type is 6" },
        HostEventCase { "pitch_out_of_range", NoteOn(0, 200, 1.0f), false, 0, 0, 0, nullptr },
        HostEventCase { "channel_out_of_range", NoteOn(16, 60, 1.0f), false, 0, 0, 0, nullptr },
        HostEventCase { "negative_channel", NoteOff(-1, 60, 1.0f), false, 0, 0, 0, nullptr }),
    [](const auto& info) { return std::string(info.param.name); });

struct OutputCase
{
    MIDIPacket packet;
    // 0 leaves the channel of the status byte in force. With 0x105 the event takes channel 5
    // although the status byte 0x93 says 3.
    uint32_t channelWord;
    bool converts;
    uint16_t type;
    int channel;
};

class EngineMidiConversionTest : public ::testing::TestWithParam<OutputCase>
{
};

TEST_P(EngineMidiConversionTest, BuildsTheHostEvent)
{
    const OutputCase& c = GetParam();
    Steinberg::Vst::Event event {};
    ASSERT_EQ(ProcessDataManager::CorvellToSteinbergMIDIPacket(c.packet, event, c.channelWord), c.converts);
    // A refused packet leaves no event to inspect.
    if (!c.converts)
        return;
    EXPECT_EQ(event.type, c.type);
    switch (event.type)
    {
        case Steinberg::Vst::Event::kNoteOnEvent:
            EXPECT_EQ(event.noteOn.channel, c.channel);
            EXPECT_EQ(event.noteOn.pitch, c.packet.data1);
            // The reverse of the input scaling: 100 becomes 100/127.
            EXPECT_FLOAT_EQ(event.noteOn.velocity, c.packet.data2 / 127.0f);
            break;
        case Steinberg::Vst::Event::kNoteOffEvent:
            EXPECT_EQ(event.noteOff.channel, c.channel);
            break;
        // The other packets that convert become legacy controller events, which keep the channel
        // in midiCCOut.
        default:
            EXPECT_EQ(event.midiCCOut.channel, c.channel);
            break;
    }
}

// The packet 0x90 with velocity 0 has to become a note-off event, as in MIDI itself. Program
// change (0xC0) has no counterpart here and is refused.
INSTANTIATE_TEST_SUITE_P(Packets, EngineMidiConversionTest,
                         ::testing::Values(OutputCase { Packet(0x93, 60, 100), 0, true, Steinberg::Vst::Event::kNoteOnEvent, 3 },
                                           OutputCase { Packet(0x93, 60, 100), 0x105, true,
                                                        Steinberg::Vst::Event::kNoteOnEvent, 5 },
                                           OutputCase { Packet(0x90, 60, 0), 0, true, Steinberg::Vst::Event::kNoteOffEvent, 0 },
                                           OutputCase { Packet(0x81, 60, 0), 0, true, Steinberg::Vst::Event::kNoteOffEvent, 1 },
                                           OutputCase { Packet(0xB2, 7, 99), 0, true,
                                                        Steinberg::Vst::Event::kLegacyMIDICCOutEvent, 2 },
                                           OutputCase { Packet(0xE0, 1, 64), 0, true,
                                                        Steinberg::Vst::Event::kLegacyMIDICCOutEvent, 0 },
                                           OutputCase { Packet(0xC0, 1, 0), 0, false, 0, 0 }));

// Pressure and pitch bend have no controller number in MIDI, so the legacy event gives them
// numbers above 127: 128 for channel pressure, 129 for pitch bend, 131 for polyphonic pressure.
// The last one carries the note in value and the pressure in value2.
TEST(EngineMidiConversion, PseudoControllersOfTheLegacyOutput)
{
    Steinberg::Vst::Event event {};
    ASSERT_TRUE(ProcessDataManager::CorvellToSteinbergMIDIPacket(Packet(0xA0, 60, 90), event, 0));
    EXPECT_EQ(event.midiCCOut.controlNumber, 131);
    EXPECT_EQ(event.midiCCOut.value, 60);
    EXPECT_EQ(event.midiCCOut.value2, 90);
    ASSERT_TRUE(ProcessDataManager::CorvellToSteinbergMIDIPacket(Packet(0xE0, 0, 64), event, 0));
    EXPECT_EQ(event.midiCCOut.controlNumber, 129);
    ASSERT_TRUE(ProcessDataManager::CorvellToSteinbergMIDIPacket(Packet(0xD0, 70, 0), event, 0));
    EXPECT_EQ(event.midiCCOut.controlNumber, 128);
    EXPECT_EQ(event.midiCCOut.value, 70);
}

//==============================================================================
TEST_F(BridgeFixture, OutputMessagesBeyondOneBlockLimitAreDroppedAndLogged)
{
    LogCapture log({ "process error" });
    HostBlock block;
    RunSetUp(block);
    // The record is only pointed at this vector, so it has to stay alive until tear-down has read
    // it. The 600 messages share one payload.
    std::vector<DataMessage> engineMessages(600);
    uint64_t payload = 0x1122334455667788ull;
    for (auto& message : engineMessages)
        message = DataMessage { Standin::kRelease, 0, sizeof(payload), &payload };
    mRecord->messagesOut = engineMessages.data();
    mRecord->numMessagesOut = 600;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    // 512 messages fill the queue and 88 are dropped, yet one line is logged.
    EXPECT_EQ(log.Count("overflow too many output messages"), 1u);
    EXPECT_EQ(mRecord->numMessagesOut, 0u);
    // Tear-down alone does not reach the controller: the queue stays full until the tick below
    // empties it.
    EXPECT_EQ(mBridge->GetQueues(0).mMessageOutputQueue.FreeSpace(), 0u);

    mBridge->timerCallback();
    ASSERT_EQ(mHost.mFromProcessor.size(), 512u);
    uint32_t size = 0;
    const void* data = mHost.mFromProcessor.front().second.GetData(size);
    ASSERT_EQ(size, sizeof(payload));
    EXPECT_EQ(std::memcmp(data, &payload, sizeof(payload)), 0);
    // Output is reported under the parameter bound to the engine id, so Standin::kRelease arrives
    // as the blob parameter.
    EXPECT_EQ(mHost.mFromProcessor.front().first, InternalId(kBlob));
}

TEST_F(BridgeFixture, LargeOutputMessageIsCopiedUnlessItMayBeLost)
{
    HostBlock block;
    RunSetUp(block);
    std::vector<uint8_t> large(9000, 0x5A);
    // Two messages of equal size, differing in their engine id: the kRelease one must arrive,
    // while the kPolyBudget one may be given up when it is too large.
    DataMessage messages[] = { { Standin::kRelease, 0, large.size(), large.data() },
                               { Standin::kPolyBudget, 0, large.size(), large.data() } };
    mRecord->messagesOut = messages;
    mRecord->numMessagesOut = 2;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    mBridge->timerCallback();
    ASSERT_EQ(mHost.mFromProcessor.size(), 1u);
    EXPECT_EQ(mHost.mFromProcessor[0].first, InternalId(kBlob));
    EXPECT_EQ(mHost.mFromProcessor[0].second.GetSize(), large.size());
}

/** Engine output messages of one block that do not all fit the queue's arena. */
struct OverflowCase
{
    const char* name;
    uint32_t count;
    uint64_t size;
    /** Whether every message reaches the controller; otherwise the first ones do and the rest
        are counted as lost. */
    bool allArrive;
};

class OutputOverflowTest : public BridgeFixture, public ::testing::WithParamInterface<OverflowCase>
{
protected:
    /** Runs one tear-down with `count` messages of `size` bytes, each filled with its number,
        on a thread counted as the audio thread. */
    void TearDownWithMessages(uint32_t count, uint64_t size, uint8_t firstFill = 0)
    {
        HostBlock block;
        RunSetUp(block);
        // Kept in members because the messages only point to the bytes and ArrivedInOrder later
        // compares against their size. The vector reaches its final size here, so the pointers
        // taken in the loop stay valid.
        mPayloads.assign(count, std::vector<uint8_t>(size));
        mMessages.clear();
        for (uint32_t i = 0; i < count; ++i)
        {
            // The fill byte tells the messages apart on arrival. It wraps at 256, far above the 60
            // messages of the largest case.
            std::fill(mPayloads[i].begin(), mPayloads[i].end(), static_cast<uint8_t>(firstFill + i));
            mMessages.push_back(DataMessage { Standin::kGuiVisible, 0, size, mPayloads[i].data() });
        }
        mRecord->messagesOut = mMessages.data();
        mRecord->numMessagesOut = count;
        KeystrandTest::AudioThreadProbe::Reset();
        {
            // The scope covers tear-down alone, as preparing the payloads allocates and would be
            // counted too.
            KeystrandTest::AudioThreadProbe::ProcessScope audioThread;
            ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
        }
        // Where the probe cannot observe events, this check is skipped and the rest of the test
        // still runs.
        if (KeystrandTest::AudioThreadProbe::Available())
        {
            EXPECT_EQ(KeystrandTest::AudioThreadProbe::Events(), 0u) << KeystrandTest::AudioThreadProbe::FirstEventReport();
        }
    }

    /** The messages the controller received, in order, each with its fill byte checked. */
    size_t ArrivedInOrder(uint8_t firstFill = 0) const
    {
        size_t index = 0;
        for (const auto& [id, value] : mHost.mFromProcessor)
        {
            EXPECT_EQ(id, InternalId(kBlobVariable));
            uint32_t size = 0;
            const auto* bytes = static_cast<const uint8_t*>(value.GetData(size));
            EXPECT_EQ(size, mPayloads.at(0).size());
            // The expected byte grows with the position, so a gap or a swap fails here. If
            // messages were lost, those that arrived must be the first ones.
            const auto fill = static_cast<uint8_t>(firstFill + index);
            // The null test comes first, so an empty value fails the check instead of being read.
            EXPECT_TRUE(bytes != nullptr && std::all_of(bytes, bytes + size, [fill](uint8_t b) { return b == fill; }))
                << "message " << index;
            ++index;
        }
        return index;
    }

    std::vector<std::vector<uint8_t>> mPayloads;
    std::vector<DataMessage> mMessages;
};

TEST_P(OutputOverflowTest, MessagesBeyondTheArenaArriveWithoutAllocating)
{
    const OverflowCase& c = GetParam();
    LogCapture log({ "message error" });
    TearDownWithMessages(c.count, c.size);
    mBridge->timerCallback();

    const size_t arrived = ArrivedInOrder();
    const uint64_t lost = mBridge->GetLostOutputMessageCount(0);
    // Every message has either arrived or been counted; none may vanish silently.
    EXPECT_EQ(arrived + lost, c.count);
    if (c.allArrive)
    {
        EXPECT_EQ(lost, 0u);
        EXPECT_EQ(log.Count("engine output messages lost"), 0u) << log.AllLines();
        return;
    }
    EXPECT_GT(lost, 0u);
    // This is the first loss of the slot, so the number of new losses and the total in the text
    // are the same.
    EXPECT_EQ(log.Count(std::to_string(lost) + " engine output messages lost: no room in the output queue or its overflow pool ("
                        + std::to_string(lost) + " in all)"),
              1u)
        << log.AllLines();

    // Once the timer has released the pool, the next block's messages fit again.
    mHost.mFromProcessor.clear();
    // The size is limited to what the pool takes, otherwise the case with an oversized payload
    // could never succeed. Fill byte 100 distinguishes this message from those of the first round.
    TearDownWithMessages(1, std::min<uint64_t>(c.size, MessageQueue::kMaxOverflowPayload), 100);
    mBridge->timerCallback();
    EXPECT_EQ(ArrivedInOrder(100), 1u);
    // The counter is a running total: a block without losses neither raises nor clears it.
    EXPECT_EQ(mBridge->GetLostOutputMessageCount(0), lost);
    EXPECT_EQ(log.Count("engine output messages lost"), 1u) << "only new losses are logged";
}

// The sizes sit on the limits: one byte more than the arena takes moves a payload to the overflow
// pool, and one byte more than the pool takes loses it. Sixty messages of 9000 bytes are 540,000
// bytes, more than both hold together.
INSTANTIATE_TEST_SUITE_P(
    Overflows, OutputOverflowTest,
    ::testing::Values(OverflowCase { "OnePayloadLargerThanTheArenaTakes", 1, MessageQueue::kMaxArenaPayload + 1, true },
                      OverflowCase { "MorePayloadsThanTheArenaHolds", 8, MessageQueue::kMaxArenaPayload, true },
                      OverflowCase { "PayloadLargerThanThePoolTakes", 1, MessageQueue::kMaxOverflowPayload + 1, false },
                      OverflowCase { "MorePayloadsThanArenaAndPoolHold", 60, 9000, false }),
    [](const ::testing::TestParamInfo<OverflowCase>& info) { return std::string(info.param.name); });

TEST_F(BridgeFixture, LosableOutputMessageThatDoesNotFitIsNotCountedAsLost)
{
    HostBlock block;
    RunSetUp(block);
    std::vector<uint8_t> large(MessageQueue::kMaxOverflowPayload + 1, 0x5A);
    // The same size is counted as a loss for the engine id in the suite above; with kPolyBudget
    // the drop is accepted and the counter stays at 0.
    DataMessage message { Standin::kPolyBudget, 0, large.size(), large.data() };
    mRecord->messagesOut = &message;
    mRecord->numMessagesOut = 1;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    mBridge->timerCallback();
    EXPECT_TRUE(mHost.mFromProcessor.empty());
    EXPECT_EQ(mBridge->GetLostOutputMessageCount(0), 0u);
}

TEST_F(BridgeFixture, UnboundEngineOutputIsLoggedAndSkipped)
{
    LogCapture log({ "parameters error" });
    HostBlock block;
    RunSetUp(block);
    mRecord->paramsOut[0] = ParameterPacket { 4444, 0, 0.5f };
    mRecord->numParamsOut = 1;
    // An output value nobody is bound to is skipped with a log line, and the block as a whole
    // still succeeds.
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    EXPECT_TRUE(log.HasLine("parameters", "error", "Audio Engine parameter not found on processor (ProcessorParamId =4444)"))
        << log.AllLines();
    EXPECT_EQ(mRecord->numParamsOut, 0u);
}

TEST_F(BridgeFixture, FullParameterOutputQueuePausesOutputUntilTheNextTick)
{
    LogCapture log({ "parameters error" });
    HostBlock block;
    // Set-up runs before every tear-down, and the output is written in between, as the engine
    // would do it.
    const auto fill = [&](uint32_t count) {
        RunSetUp(block);
        for (uint32_t i = 0; i < count; ++i)
            mRecord->paramsOut[i] = ParameterPacket { Standin::kVolume, 0, 0.5f };
        mRecord->numParamsOut = count;
        ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    };

    // Exactly the queue's capacity: it is full, but nothing has been refused yet, so the overflow
    // flag stays off. The next single value sets it.
    fill(4096);
    EXPECT_FALSE(mBridge->HasParamOutputOverflow(0));
    fill(1);
    EXPECT_TRUE(mBridge->HasParamOutputOverflow(0));
    fill(1);     // paused: not even tried
    // Had the third block been tried, a second line would have appeared.
    EXPECT_EQ(log.Count("No more space available in the parameter output queue"), 1u);

    mBridge->timerCallback();
    // One tick clears the pause even though it delivers just 512 of the 4096 values.
    EXPECT_FALSE(mBridge->HasParamOutputOverflow(0));
    EXPECT_EQ(mHost.mFromProcessor.size(), 512u);
    for (int tick = 0; tick < 7; ++tick)
        mBridge->timerCallback();
    // Eight ticks of 512 make 4096. The two values sent while the queue was full are gone and do
    // not turn up later.
    EXPECT_EQ(mHost.mFromProcessor.size(), 4096u);

    // Shows that output works again after the pause: the new value is number 4097.
    fill(1);
    mBridge->timerCallback();
    EXPECT_EQ(mHost.mFromProcessor.size(), 4097u);
}

TEST_F(BridgeFixture, PlayedNotesAreEchoedToTheKeyboard)
{
    HostBlock block;
    block.AddNoteOn(0, 60, 1.0f);
    RunSetUp(block);
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    // The echo goes to the controller on the tick, not during the block.
    mBridge->timerCallback();
    ASSERT_EQ(mHost.mFromProcessor.size(), 1u);
    EXPECT_EQ(mHost.mFromProcessor[0].first, InternalId(kKeyboardNote1 + 60));
    EXPECT_FLOAT_EQ(mHost.mFromProcessor[0].second.GetFloat(), 1.0f);
}

TEST_F(BridgeFixture, EngineNotesGoToTheHostAndRealTimeValuesToTheMidiOutput)
{
    // Both switches are set before the block, so that the engine's note goes to the MIDI output as
    // well as to the host.
    mOutputMidi.SetEnabled(true);
    mOutputMidi.SetEchoesNotes(true);
    HostBlock block;
    RunSetUp(block);
    // A single engine note is expected in three places: as a host event on channel 1, as a
    // parameter packet carrying its note number, and as a note in the MIDI output.
    mRecord->midiOut[0] = Packet(0x91, 72, 127);
    mRecord->numMidiOut = 1;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));

    ASSERT_EQ(block.mOutputEvents.getEventCount(), 1);
    Steinberg::Vst::Event event {};
    ASSERT_EQ(block.mOutputEvents.getEvent(0, event), Steinberg::kResultOk);
    EXPECT_EQ(event.type, Steinberg::Vst::Event::kNoteOnEvent);
    EXPECT_EQ(event.noteOn.pitch, 72);
    EXPECT_EQ(event.noteOn.channel, 1);

    OutputMidiParamPacket value;
    ASSERT_TRUE(mOutputMidi.PopParameterPacket(value));
    EXPECT_EQ(value.mNote, 72);
    MIDIPacket note;
    ASSERT_TRUE(mOutputMidi.PopMidiNote(note));
    EXPECT_EQ(note.data1, 72);
    EXPECT_TRUE(mOutputMidi.TakeWakeFlag());
}

TEST_F(BridgeFixture, EditorMessagesGoBackToTheMessageThreadEvenWhenTheTearDownFails)
{
    mHost.mProcessing = true;
    const uint8_t bytes[8] = { 1, 2, 3, 4, 5, 6, 7, 8 };
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kBlob), bytes, sizeof(bytes)));
    HostBlock block;
    RunSetUp(block);
    ASSERT_EQ(mRecord->numMessagesIn, 1u);
    EXPECT_EQ(std::memcmp(mRecord->messagesIn[0].data, bytes, sizeof(bytes)), 0);

    LogCapture log({ "process error" });
    // The missing handler makes tear-down fail, but the editor's message must still leave the
    // record, or its memory would never get back to the message thread.
    EXPECT_FALSE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, nullptr, true));
    EXPECT_EQ(mRecord->numMessagesIn, 0u);
    // One of 4096 places is taken by the returned message until the tick collects it.
    EXPECT_EQ(mBridge->GetQueues(0).mMessageReturnQueue.FreeSpace(), 4095u);
    mBridge->timerCallback();
    EXPECT_EQ(mBridge->GetQueues(0).mMessageReturnQueue.FreeSpace(), 4096u);
}

TEST_F(BridgeFixture, WrongIndexesAreRefusedWithoutTouchingQueues)
{
    LogCapture log({ "process error" });
    HostBlock block;
    // A count left from earlier use. Even a refused set-up must clear it, so that the caller does
    // not process old events.
    mRecord->numMidiIn = 5;
    EXPECT_FALSE(mBridge->SetUpCorvellProcessData(block.mData, *mRecord, 4, mHandler, true));
    EXPECT_EQ(mRecord->numMidiIn, 0u);
    EXPECT_FALSE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 4, mHandler, true));
    EXPECT_TRUE(log.HasLine("process", "error", "Wrong slot id in TearDownCorvellProcessData: 4"));
    // Slot 9 does not exist and there is no result to check; the call just has to return.
    mBridge->SetUpMidi(block.mData, *mRecord, 9, mHandler, nullptr);
}

TEST_F(BridgeFixture, MissingHandlerKeepsEditorValuesQueued)
{
    const float value = 0.5f;
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    HostBlock block;
    // Without a handler the block fails before the editor's queue is read, so the value is still
    // waiting for the next call.
    EXPECT_FALSE(mBridge->SetUpCorvellProcessData(block.mData, *mRecord, 0, nullptr, true));
    EXPECT_EQ(mRecord->numParamsIn, 0u);
    EXPECT_TRUE(mBridge->SetUpCorvellProcessData(block.mData, *mRecord, 0, mHandler, true));
    // One push gives two packets because kGain is a pre-processor parameter.
    EXPECT_EQ(mRecord->numParamsIn, 2u);
}

TEST_F(BridgeFixture, SetUpAudioWiresTheHostBuses)
{
    HostBlock block(32);
    RunSetUp(block);
    EXPECT_EQ(mRecord->numSamples, 32u);
    EXPECT_EQ(mRecord->numOutputs, 2u);
    // The record points at the host's own channel pointers, so the engine writes straight into the
    // host's buffers without a copy.
    EXPECT_EQ(mRecord->outputs, block.mPointers.data());
    EXPECT_EQ(mRecord->numInputs, 0u);
    // With no input channels the pointer is null, so numInputs has to be checked before it is
    // used.
    EXPECT_EQ(mRecord->inputs, nullptr);
    EXPECT_EQ(mRecord->numFeedback, mHandler->GetInfo().mNumFeedback);
}
