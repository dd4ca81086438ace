// SetUpMidi passes over the deferred and editor rings when they are empty. Each case fills the
// rings of two bridges alike and gives one block to SetUpMidi on the first and to the two drains
// in their order on the second: the record, the routing state, the held notes and what stays
// in the rings must agree.

#include "BridgeFixture.h"

#include <memory>
#include <vector>

using namespace BridgeTest;
using Corvell::Processor::MIDIPacket;

namespace
{

// One starting position: what waits in the deferred and editor rings before the block, and the
// routing state the block starts with. Both bridges get the same case, so any difference
// afterwards comes from the path taken and not from the input.
struct DrainCase
{
    std::vector<MIDIPacket> deferred;
    std::vector<MIDIPacket> editor;
    int32_t routingState;
};

// Builds a three-byte packet. The offset defaults to 0, and the cases that care about timing pass
// their own so that a lost or changed offset shows up in the comparison.
MIDIPacket Note(uint8_t status, uint8_t note, uint8_t velocity, int32_t offset = 0)
{
    MIDIPacket packet;
    packet.status = status;
    packet.data1 = note;
    packet.data2 = velocity;
    packet.byteCount = 3;
    packet.sampleOffset = offset;
    return packet;
}

// Pops until the ring is empty, so the ring's contents are gone afterwards. The packets come back
// in the order the ring gives them up, which makes a changed order a mismatch as well.
std::vector<MIDIPacket> Drain(ProcessDataManager::MidiRing& ring)
{
    std::vector<MIDIPacket> left;
    MIDIPacket packet;
    while (ring.Pop(packet))
        left.push_back(packet);
    return left;
}

void ExpectSamePackets(const std::vector<MIDIPacket>& a, const std::vector<MIDIPacket>& b, const char* what)
{
    // The size check must come first and be fatal: it leaves this helper before the loop could
    // index past the end of the shorter list.
    ASSERT_EQ(a.size(), b.size()) << what;
    for (size_t i = 0; i < a.size(); ++i)
    {
        EXPECT_EQ(a[i].status, b[i].status) << what << " " << i;
        EXPECT_EQ(a[i].data1, b[i].data1) << what << " " << i;
        EXPECT_EQ(a[i].data2, b[i].data2) << what << " " << i;
        EXPECT_EQ(a[i].sampleOffset, b[i].sampleOffset) << what << " " << i;
    }
}

class QueuedMidiDrainTest : public BridgeFixture, public ::testing::WithParamInterface<DrainCase>
{
protected:
    void SetUp() override
    {
        BridgeFixture::SetUp();
        mDrainedBridge = MakeBridge();
    }

    void TearDown() override
    {
        // The second bridge goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        mDrainedBridge.reset();
        BridgeFixture::TearDown();
    }

    // Returns void because the fatal assertions inside need it. Each push is checked, since a
    // refused packet would leave the two bridges with different input.
    static void Fill(ProcessDataManager& bridge, const DrainCase& c)
    {
        auto& queues = bridge.GetQueues(0);
        for (const MIDIPacket& packet : c.deferred)
            ASSERT_TRUE(queues.mDeferredMidiQueue.Push(packet));
        for (const MIDIPacket& packet : c.editor)
            ASSERT_TRUE(queues.mMidiInputQueue.Push(packet));
    }

    std::unique_ptr<ProcessDataManager> mDrainedBridge;
};

TEST_P(QueuedMidiDrainTest, SetUpMidiDoesWhatTheTwoDrainsDo)
{
    const DrainCase& c = GetParam();
    Fill(*mBridge, c);
    Fill(*mDrainedBridge, c);

    HostBlock block;
    block.mData.inputEvents = nullptr;   // the rings alone
    // Records are large: off the stack.
    auto setUpRecord = std::make_unique<ProcessDataWithBuffers>();
    auto drainRecord = std::make_unique<ProcessDataWithBuffers>();
    ProcessDataWithBuffers& viaSetUp = *setUpRecord;
    ProcessDataWithBuffers& viaDrains = *drainRecord;
    // Each path gets its own copy of the state, because it is passed by address and may be changed
    // during the block.
    int32_t setUpState = c.routingState;
    int32_t drainState = c.routingState;

    mBridge->SetUpMidi(block.mData, viaSetUp, 0, mHandler, &setUpState);
    auto& queues = mDrainedBridge->GetQueues(0);
    if (drainState != ProcessDataManager::kRouteDeferAll)
        mDrainedBridge->DrainMidiQueue(queues.mDeferredMidiQueue, 0, mHandler, viaDrains, &drainState);
    // The state is tested again here because the first drain may have moved it to kRouteDeferAll.
    // In that event the editor ring must stay as it was filled.
    if (drainState != ProcessDataManager::kRouteDeferAll)
        mDrainedBridge->DrainMidiQueue(queues.mMidiInputQueue, 0, mHandler, viaDrains, &drainState);

    EXPECT_EQ(setUpState, drainState);
    ExpectSamePackets({ viaSetUp.midiIn, viaSetUp.midiIn + viaSetUp.numMidiIn },
                      { viaDrains.midiIn, viaDrains.midiIn + viaDrains.numMidiIn }, "record");
    EXPECT_EQ(mBridge->GetHeldNoteCount(0), mDrainedBridge->GetHeldNoteCount(0));
    // These are the note numbers that the packets below use. A case with another note needs its
    // number added here, or only the total count would cover it.
    for (uint32_t note : { 60u, 62u, 64u })
        EXPECT_EQ(mBridge->IsNoteHeld(0, note), mDrainedBridge->IsNoteHeld(0, note)) << note;
    // The rings are compared last, as reading them empties them.
    ExpectSamePackets(Drain(mBridge->GetQueues(0).mDeferredMidiQueue), Drain(queues.mDeferredMidiQueue), "deferred");
    ExpectSamePackets(Drain(mBridge->GetQueues(0).mMidiInputQueue), Drain(queues.mMidiInputQueue), "editor");
}

// The offsets differ on purpose in effect: kOff60 at 3 is queued after kOn60 at 7 in one case, so
// queue order and sample order disagree there. kOn64 has status 0x91 and so sits on another MIDI
// channel than the rest.
const MIDIPacket kOn60 = Note(0x90, 60, 100, 7);
const MIDIPacket kOn62 = Note(0x90, 62, 90);
const MIDIPacket kOff60 = Note(0x80, 60, 0, 3);
const MIDIPacket kOn64 = Note(0x91, 64, 80, 12);
const MIDIPacket kBend = Note(0xE0, 0, 64);

// The first three cases leave both rings empty, once for each of three routing states, and so
// reach the path where SetUpMidi passes over them. The others fill one ring or both.
INSTANTIATE_TEST_SUITE_P(
    RingsAndRoutes, QueuedMidiDrainTest,
    ::testing::Values(DrainCase { {}, {}, ProcessDataManager::kRouteNormal },
                      DrainCase { {}, {}, ProcessDataManager::kRouteWithholdNoteOns },
                      DrainCase { {}, {}, ProcessDataManager::kRouteDeferAll },
                      DrainCase { { kOn60 }, {}, ProcessDataManager::kRouteNormal },
                      DrainCase { {}, { kOn62, kBend }, ProcessDataManager::kRouteNormal },
                      DrainCase { { kOn60, kOff60 }, { kOn62 }, ProcessDataManager::kRouteNormal },
                      // A withheld note-on defers everything after it, the editor's ring included.
                      DrainCase { { kBend, kOn60 }, { kOn62, kOn64 }, ProcessDataManager::kRouteWithholdNoteOns },
                      DrainCase { {}, { kOff60, kOn64, kOn62 }, ProcessDataManager::kRouteWithholdNoteOns },
                      DrainCase { { kOn60 }, { kOn62 }, ProcessDataManager::kRouteDeferAll },
                      DrainCase { { kOn60, kOn62 }, {}, ProcessDataManager::kRoutePlaysOn },
                      DrainCase { {}, { kOn64 }, ProcessDataManager::kRoutePlaysOn }));

} // namespace
