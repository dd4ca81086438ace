#include "BridgeFixture.h"

#include <cstring>

using namespace BridgeTest;
using Corvell::Processor::DataMessage;
using Corvell::Processor::MIDIPacket;
using KeystrandTest::LogCapture;

namespace
{

/** Pushes `count` arena messages of 8 bytes into slot 0's output queue, as the audio side does. */
void PushOutputMessages(ProcessDataManager& bridge, uint32_t count)
{
    MessageQueue& queue = bridge.GetQueues(0).mMessageOutputQueue;
    for (uint32_t i = 0; i < count; ++i)
    {
        // Payloads are pushed in the order they were allocated, which the release on the draining
        // side relies on; ArenaFaultIsLoggedAndTheNextSlotStillDrains breaks that order on
        // purpose.
        void* payload = queue.AllocatePayload(8);
        // A fatal assertion leaves only this helper, so a calling test carries on with fewer
        // messages queued.
        ASSERT_NE(payload, nullptr);
        std::memset(payload, static_cast<int>(i & 0xFF), 8);
        ASSERT_TRUE(queue.Push(DataMessage { static_cast<int32_t>(InternalId(kBlob)), 1, 8, payload }));
    }
}

} // namespace

// One pushed value and the MIDI bytes it must turn into.
struct KeyboardCase
{
    float value;
    // 0x90 is note-on and 0x80 note-off, both on the first MIDI channel; a value of zero has to
    // give the note-off.
    uint8_t status;
    // The value scaled to 0..127 with the fraction dropped: 0.5 * 127 = 63.5 is expected as 63,
    // not 64.
    uint8_t velocity;
};

class KeyboardNoteTest : public BridgeFixture, public ::testing::WithParamInterface<KeyboardCase>
{
};

TEST_P(KeyboardNoteTest, MainKeyboardNoteGoesToEveryMidiQueue)
{
    const float value = GetParam().value;
    // The offset from kKeyboardNote1 is the note number, so + 60 must come out as data1 == 60.
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kKeyboardNote1 + 60), &value, sizeof(float)));
    // The id belongs to slot 0, yet one push has to leave a packet in the MIDI queue of each queue
    // set.
    for (uint32_t index = 0; index < ProcessDataManager::kNumQueueSets; ++index)
    {
        MIDIPacket packet;
        ASSERT_TRUE(mBridge->GetQueues(index).mMidiInputQueue.Pop(packet)) << index;
        EXPECT_EQ(packet.status, GetParam().status);
        EXPECT_EQ(packet.data1, 60);
        EXPECT_EQ(packet.data2, GetParam().velocity);
        EXPECT_EQ(packet.sampleOffset, 0);
        EXPECT_EQ(packet.byteCount, 3);
        // The first Pop removed the packet, so a second one failing proves the note was queued
        // exactly once.
        EXPECT_FALSE(mBridge->GetQueues(index).mMidiInputQueue.Pop(packet));
    }
}

INSTANTIATE_TEST_SUITE_P(Values, KeyboardNoteTest,
                         ::testing::Values(KeyboardCase { 0.5f, 0x90, 63 }, KeyboardCase { 0.0f, 0x80, 0 },
                                           KeyboardCase { 1.0f, 0x90, 127 }));

TEST_F(BridgeFixture, OtherNotTransmittedParametersAreAcceptedButNotSent)
{
    LogCapture log({ "internal info" });
    const float value = 0.3f;
    EXPECT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kMidiChannel), &value, sizeof(float)));
    EXPECT_TRUE(log.HasLine("internal", "info", "this message is not handled yet for param MIDI Channel"));
    // Free space equal to the capacity means nothing was queued, although the push returned true.
    EXPECT_EQ(mBridge->GetQueues(0).mParamInputQueue.FreeSpace(), ParamInputQueue::kCapacity);
}

// A data push of `size` bytes to parameter `index`, and whether it must be accepted.
struct DataSizeCase
{
    uint32_t index;
    uint32_t size;
    bool accepted;
};

class DataSizeTest : public BridgeFixture, public ::testing::WithParamInterface<DataSizeCase>
{
};

TEST_P(DataSizeTest, DataLargerThanDeclaredIsRefusedUnlessVariable)
{
    LogCapture log({ "internal error" });
    std::vector<uint8_t> bytes(GetParam().size, 0x42);
    EXPECT_EQ(mBridge->PushParamDataToProcessorFromUIThread(InternalId(GetParam().index), bytes.data(), GetParam().size),
              GetParam().accepted);
    // A refused push must leave the queue untouched, so the return value, the queue and the log
    // line are checked against the same flag.
    const bool queued = mBridge->GetQueues(0).mMessageInputQueue.FreeSpace() != MessageInputQueue::kCapacity;
    EXPECT_EQ(queued, GetParam().accepted);
    EXPECT_EQ(log.Count("message and data size are not coherent for param "), GetParam().accepted ? 0u : 1u);
}

// For kBlob the limit lies at 8 bytes: 8 and the shorter 4 pass, 9 is refused. kBlobVariable takes
// 100 because its size is not held to a declared one.
INSTANTIATE_TEST_SUITE_P(Sizes, DataSizeTest,
                         ::testing::Values(DataSizeCase { kBlob, 8, true }, DataSizeCase { kBlob, 4, true },
                                           DataSizeCase { kBlob, 9, false }, DataSizeCase { kBlobVariable, 100, true }));

TEST_F(BridgeFixture, FloatPushWithoutAFloatIsRefused)
{
    const uint8_t tiny = 1;
    // One byte, and null with size zero, both fall short of the sizeof(float) bytes that a float
    // parameter needs.
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &tiny, 1));
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), nullptr, 0));
}

TEST_F(BridgeFixture, WithProcessingStoppedAFloatGoesStraightToTheHandler)
{
    // This flag selects the path: while it is false the value bypasses mParamInputQueue and is set
    // during the call itself.
    mHost.mProcessing = false;
    const float value = 0.3f;
    EXPECT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    EXPECT_EQ(mBridge->GetQueues(0).mParamInputQueue.FreeSpace(), ParamInputQueue::kCapacity);
    // Starts at a value that was never pushed, so a read that leaves it unchanged fails the
    // comparison below. The pushed kGain is read back as the engine's kAttack.
    float engineValue = -1.0f;
    ASSERT_TRUE(mHandler->GetParameterValue(Standin::kAttack, engineValue));
    EXPECT_NEAR(engineValue, value, 1e-6f);
}

TEST_F(BridgeFixture, WithProcessingStoppedAndNoEngineThePushFails)
{
    LogCapture log({ "message error" });
    mHost.mProcessing = false;
    // Without slots there is no engine to take the value directly, and with processing stopped it
    // is not queued either, so the push has to report failure.
    mManager->GetSlots().clear();
    const float value = 0.3f;
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    EXPECT_TRUE(log.HasLine("message", "error",
                            "Corvell::WrapperLib::ProcessDataManager::PushParamDataToProcessorFromUIThread CreateParamPacket "
                            "failed for param Gain"));
    // The slots are cleared, so the handler pointer kept by the fixture is dropped before its
    // teardown runs.
    mHandler = nullptr;
}

TEST_F(BridgeFixture, PushesOutsideTheSlotsOrWithoutDescriptorAreRefused)
{
    LogCapture log({ "internal error" });
    const float value = 0.5f;
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(MakeInternalParamId(5, 1), &value, sizeof(float)));
    EXPECT_TRUE(log.HasLine("internal", "error", "slot_id = 5")) << log.AllLines();
    // Slot 0 is valid here but index 250 has no descriptor, so this reaches a different check from
    // the slot 5 push above.
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(250), &value, sizeof(float)));
    EXPECT_TRUE(log.HasLine("internal", "error", "message could not be delivered because descriptor does not exist"));
}

TEST_F(BridgeFixture, FullEditorQueueRefusesThePush)
{
    LogCapture log({ "message error" });
    const float value = 0.5f;
    // Nothing drains the queue during the test, so exactly kCapacity pushes fit and the next one
    // must fail with a single log line.
    for (size_t i = 0; i < ParamInputQueue::kCapacity; ++i)
        ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    EXPECT_FALSE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    EXPECT_EQ(log.Count(" Push failed in mParamInputQueue for param Gain"), 1u);
}

//==============================================================================
TEST_F(BridgeFixture, TimerDeliversAtMost512MessagesPerTickAndTheRestLater)
{
    LogCapture log({ "message error" });
    PushOutputMessages(*mBridge, 512);
    // The audio thread keeps producing while the timer drains: 88 more arrive during the tick.
    bool pushedMore = false;
    // Runs during delivery. Once 100 messages have reached the host, 88 more are queued behind the
    // remaining ones, and the flag keeps this from happening twice.
    mHost.mOnParamFromProcessor = [&] {
        if (!pushedMore && mHost.mFromProcessor.size() == 100)
        {
            pushedMore = true;
            PushOutputMessages(*mBridge, 88);
        }
    };

    mBridge->timerCallback();
    // 512 + 88 = 600 messages are produced, but the tick stops at 512 and leaves 88 queued.
    EXPECT_EQ(mHost.mFromProcessor.size(), 512u);
    EXPECT_EQ(log.Count("assert fail  => nb_messages_max >= 0"), 1u) << log.AllLines();
    EXPECT_EQ(log.Count("too many messages pushed on mMessageOutputQueue by audioengine"), 1u);
    // The read-back update is expected once for the tick, not once per message.
    EXPECT_EQ(mHost.mReadBackUpdates, 1);

    mBridge->timerCallback();
    EXPECT_EQ(mHost.mFromProcessor.size(), 600u);
    // The second tick delivers just 88 messages, stays below the limit, and so must not add
    // another assert line.
    EXPECT_EQ(log.Count("assert fail  => nb_messages_max >= 0"), 1u);
}

TEST_F(BridgeFixture, ArenaFaultIsLoggedAndTheNextSlotStillDrains)
{
    LogCapture log({ "message error" });
    // An arena message whose payload is not where the release expects it.
    MessageQueue& queue = mBridge->GetQueues(0).mMessageOutputQueue;
    void* first = queue.AllocatePayload(8);
    void* second = queue.AllocatePayload(8);
    // Queued in reverse order of allocation: the first message to be released holds the second
    // payload, which is the mismatch that triggers the fault.
    ASSERT_TRUE(queue.Push(DataMessage { static_cast<int32_t>(InternalId(kBlob)), 1, 8, second }));
    ASSERT_TRUE(queue.Push(DataMessage { static_cast<int32_t>(InternalId(kBlob)), 1, 8, first }));
    // Slot 1 gets a plain parameter value, so its arrival shows whether draining went on after
    // slot 0 failed.
    ASSERT_TRUE(mBridge->GetQueues(1).mParamOutputQueue.Push({ static_cast<int32_t>(MakeVstParamId(1, 0)), 0, 0.25f }));

    EXPECT_NO_THROW(mBridge->timerCallback());
    EXPECT_TRUE(log.HasLine("message", "error", "ProcessDataManager::timerCallback working quit unexpectedly"));
    ASSERT_FALSE(mHost.mFromProcessor.empty());
    EXPECT_EQ(mHost.mFromProcessor.back().first, MakeVstParamId(1, 0));
}

TEST_F(BridgeFixture, TimerBeforeSetUpOnlyLogs)
{
    LogCapture log({ "message error" });
    ProcessDataManager bridge;
    // Leaves the explicit call below as the one tick this bridge gets.
    bridge.stopTimer();
    EXPECT_NO_THROW(bridge.timerCallback());
    EXPECT_TRUE(log.HasLine("message", "error", "you need to call setup first"));
}

TEST_F(BridgeFixture, SecondSetUpLogsAndKeepsWorking)
{
    LogCapture log({ "internal error" });
    mBridge->SetUp(&mHost, mManager.get());
    EXPECT_TRUE(log.HasLine("internal", "error", "second call to this function processDataManager::SetUp should not happen"));
    const float value = 0.5f;
    EXPECT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
}

TEST_F(BridgeFixture, MissingMidiChannelParameterIsLogged)
{
    LogCapture log({ "internal error" });
    mHost.mHasMidiChannel = false;
    // SetUp performs the lookup, so the parameter is hidden first and a fresh bridge is used; the
    // fixture's own is already set up and would log the second-call error.
    ProcessDataManager bridge;
    bridge.stopTimer();
    bridge.SetUp(&mHost, mManager.get());
    EXPECT_TRUE(log.HasLine("internal", "error", "Couldn't find \"MIDI Channel\" reserved param."));
}

//==============================================================================
TEST_F(BridgeFixture, SlotChangeFillsTheCachesAndSilencesTheMidiOutput)
{
    // Host parameters are looked up by VstId and internal ones by InternalId. Both values must be
    // in place before OnSlotChanged, which copies them into the caches.
    mHost.mValues[VstId(kVolume)] = 0.9f;
    mHost.mValues[InternalId(kGain)] = 0.1f;
    mOutputMidi.SetOutputOpen(true);
    mOutputMidi.SetMode(OutputMidiManager::kModeFollowsInstrument);
    mBridge->OnSlotChanged(0);

    const auto& cache = mBridge->GetValueCaches()[0];
    // The cache is indexed by parameter index, so it must reach the highest one, kWaveformBeyond,
    // hence the + 1.
    ASSERT_EQ(cache.mHostParams.size(), kWaveformBeyond + 1u);
    ASSERT_EQ(cache.mInternalParams.size(), 5u + 128u);
    EXPECT_FLOAT_EQ(cache.mHostParams[kVolume], 0.9f);
    EXPECT_FLOAT_EQ(cache.mInternalParams[kGain], 0.1f);
    EXPECT_FLOAT_EQ(cache.mInternalParams[kBlob], 0.0f);
    EXPECT_EQ(mOutputMidi.TakeAllNotesOffRequests(), 1u);
    EXPECT_TRUE(mOutputMidi.TakeWakeFlag());
    EXPECT_EQ(mBridge->GetSlotKeyboardNoteBaseId(0), std::optional<int32_t>(static_cast<int32_t>(InternalId(kKeyboardNote1))));
}

TEST_F(BridgeFixture, SlotWithoutInstrumentKeepsItsCaches)
{
    // A key of 0 marks the slot as having no instrument, so its caches must stay as they were,
    // here empty.
    mHost.mSlotKeys[1] = 0;
    mBridge->OnSlotChanged(1);
    EXPECT_TRUE(mBridge->GetValueCaches()[1].mHostParams.empty());
    // 17 is out of range; the call has no result to check and passes by returning normally.
    mBridge->OnSlotChanged(17);
}

TEST_F(BridgeFixture, ClearSlotQueuesEmptiesEveryQueueAndFreesPayloads)
{
    const uint8_t bytes[8] = {};
    const float value = 0.5f;
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kBlob), bytes, sizeof(bytes)));
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kGain), &value, sizeof(float)));
    // A keyboard note goes to the MIDI queue, so together with the pushes around it all four
    // queues of slot 0 hold something.
    ASSERT_TRUE(mBridge->PushParamDataToProcessorFromUIThread(InternalId(kKeyboardNote1 + 3), &value, sizeof(float)));
    PushOutputMessages(*mBridge, 3);

    mBridge->ClearSlotQueues(0, false);
    auto& queues = mBridge->GetQueues(0);
    EXPECT_EQ(queues.mMessageInputQueue.FreeSpace(), MessageInputQueue::kCapacity);
    EXPECT_EQ(queues.mParamInputQueue.FreeSpace(), ParamInputQueue::kCapacity);
    EXPECT_EQ(queues.mMessageOutputQueue.FreeSpace(), MessageQueue::kCapacity);
    // With false the MIDI queue is spared and still holds its one note; the call with true then
    // empties it as well.
    EXPECT_EQ(queues.mMidiInputQueue.FreeSpace(), MidiInputQueue::kCapacity - 1);
    mBridge->ClearSlotQueues(0, true);
    EXPECT_EQ(queues.mMidiInputQueue.FreeSpace(), MidiInputQueue::kCapacity);
    mBridge->ClearSlotQueues(99, true);
}

//==============================================================================
TEST(FeedbackStream, HoldsTwoHundredMillisecondsAndWrapsAround)
{
    FeedbackStream stream;
    stream.SetSampleRate(1000.0f);
    // 1000 Hz * 0.2 s = 200 samples, plus one spare slot that is never filled, so a full ring can
    // be told from an empty one.
    ASSERT_EQ(stream.GetCapacity(), 201u);
    EXPECT_EQ(stream.GetFreeSpace(), 200u);

    std::vector<float> samples(150);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(i);
    EXPECT_EQ(stream.Write(samples.data(), 150), 150u);
    std::vector<float> read(150);
    EXPECT_EQ(stream.Read(read.data(), 100), 100u);
    EXPECT_EQ(read[99], 99.0f);
    // Wraps at the end of the ring; only the free space is written.
    EXPECT_EQ(stream.Write(samples.data(), 150), 150u);
    // After the read 50 samples were left and 150 slots free; the write above filled those, so
    // nothing more fits.
    EXPECT_EQ(stream.Write(samples.data(), 150), 0u);
    EXPECT_EQ(stream.Read(read.data(), 150), 150u);
    // The oldest samples come first: 100 to 149 left from the first write fill read[0..49], then 0
    // to 99 of the second fill read[50..149].
    EXPECT_EQ(read[49], 149.0f);
    EXPECT_EQ(read[50], 0.0f);
    EXPECT_EQ(read[149], 99.0f);
}

TEST(FeedbackStream, NewRateReallocatesAndEmpties)
{
    FeedbackStream stream;
    const float sample = 1.0f;
    // No rate has been set yet, so there is no room and the write takes nothing.
    EXPECT_EQ(stream.Write(&sample, 1), 0u);
    stream.SetSampleRate(48000.0f);
    EXPECT_EQ(stream.GetCapacity(), 9601u);
    EXPECT_EQ(stream.Write(&sample, 1), 1u);
    stream.SetSampleRate(48000.0f);
    // Setting the same rate again keeps the stored sample: 9600 usable slots minus one.
    EXPECT_EQ(stream.GetFreeSpace(), 9599u);
    stream.SetSampleRate(44100.0f);
    // 44100 * 0.2 = 8820, plus the spare slot. The changed rate also discards the sample, so all
    // 8820 are free.
    EXPECT_EQ(stream.GetCapacity(), 8821u);
    EXPECT_EQ(stream.GetFreeSpace(), 8820u);
}

TEST_F(BridgeFixture, FeedbackOfTheEngineReachesItsStreams)
{
    LogCapture log({ "param error" });
    mBridge->SetUpFeedbackStreams(0, 1, 48000.0f);
    HostBlock block(64);
    RunSetUp(block);
    std::vector<float> feedback(64, 0.25f);
    // The record keeps just a pointer to this array, so the array and the samples must outlive
    // both TearDownCorvellProcessData calls.
    float* channels[] = { feedback.data(), feedback.data() };
    mRecord->feedback = channels;
    mRecord->numFeedback = 1;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    auto& streams = mBridge->GetQueues(0).mFeedbackStreams;
    ASSERT_EQ(streams.size(), 1u);
    std::vector<float> read(128);
    // Asks for 128 but gets the 64 samples of the one block, since Read returns what is available.
    EXPECT_EQ(streams[0]->Read(read.data(), 128), 64u);
    EXPECT_EQ(read[63], 0.25f);

    // One more than the single stream set up above; the call must still succeed and merely log the
    // surplus.
    mRecord->numFeedback = 2;
    ASSERT_TRUE(mBridge->TearDownCorvellProcessData(*mRecord, block.mData, 0, mHandler, true));
    EXPECT_TRUE(log.HasLine("param", "error", "Too many feedback streams in the engine"));
    mBridge->SetUpFeedbackStreams(0, 0, 48000.0f);
    // `streams` is a reference into the queue set, so it shows the removal made by asking for zero
    // streams.
    EXPECT_TRUE(streams.empty());
}
