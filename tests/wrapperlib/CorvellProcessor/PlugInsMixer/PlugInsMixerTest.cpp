// The mixer over three slots of stand-in engines: slot buffers and their wiring into slot 0,
// the slot-2 worker, slot locks, fades, load and statistics reports.

#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
using Corvell::WrapperLib::PlugInsMixer;
using Corvell::WrapperLib::SlotTransitionRecord;
using KeystrandTest::EngineChain;
using KeystrandTest::PeakAbs;
using KeystrandTest::Rms;

constexpr const char* kDescription = "testing/keystrand_vst3_three_slots.xml";
constexpr float kRate = 48000.0f;

// Returns a copy of the slot buffer's first channel, so it stays valid when the next block renders
// over it. The sample count must not exceed the block just rendered.
std::vector<float> SlotBuffer(const EngineChain& chain, int record, uint32_t samples)
{
    const float* data = chain.mixer.GetSlotBuffer(record, 0);
    return std::vector<float>(data, data + samples);
}

/** The controller's side of a preset change on slot 0: the old engine goes out, a new one
    comes in, and the slot waits for the transition of `mode`. */
testing::AssertionResult BeginSlot0Change(EngineChain& chain, SlotTransitionRecord::Mode mode)
{
    auto& manager = chain.manager;
    // Moves the playing engine to the outgoing side and leaves the live slot with what the
    // outgoing one held. This has to come first: putting processor 0 into a slot that still holds
    // it would keep the old engine.
    Corvell::WrapperLib::SwapSlots(manager.GetSlots()[0], manager.GetOutgoingSlots()[0]);
    if (!manager.PutProcessorInstanceInSlot(manager.GetSlots()[0], 0, EngineChain::kInstrumentKey))
        return testing::AssertionFailure() << "no new engine for slot 0";
    // A new engine's parameters are not matched yet, so it is bound before any block can use it.
    Corvell::WrapperLib::SlotParameterSet parameters;
    parameters.mInstrumentKey = EngineChain::kInstrumentKey;
    manager.BindSlotParameters(manager.GetSlots()[0], parameters);
    chain.transition.mMode = mode;
    // Set last, once the new engine is in place and bound, because this state is what makes the
    // next block treat the slot as changing.
    chain.transition.mSlots[0].mState = SlotTransitionRecord::kChangeWaits;
    return testing::AssertionSuccess();
}

//==============================================================================
TEST(PlugInsMixer, FurtherSlotsRenderIntoBuffersWiredAsSlot0Inputs)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    ASSERT_EQ(chain.manager.GetSlotCount(), 3u);
    chain.host.events.NoteOn(0, 60, 1.0f);
    ASSERT_TRUE(chain.RunBlock(256));
    chain.host.events.Clear();
    ASSERT_TRUE(chain.RunBlock(256));

    const auto& record0 = *chain.mixer.GetRecord(0).processData;
    // Two further slots with two channels each offer four inputs. An engine that declared only two
    // would get two, even though all four buffers exist.
    const uint32_t declared = chain.manager.GetSlots()[0].mHandler->GetInfo().Fields().mNumInputs;
    EXPECT_EQ(record0.numInputs, std::min(4u, declared)) << "never more channels than the engine declared";
    // Comparing addresses shows that slot 0 reads the slot buffers directly, with no copy in
    // between. The order is slot 1's two channels, then slot 2's.
    EXPECT_EQ(record0.inputs[0], chain.mixer.GetSlotBuffer(1, 0));
    EXPECT_EQ(record0.inputs[1], chain.mixer.GetSlotBuffer(1, 1));
    EXPECT_EQ(record0.inputs[2], chain.mixer.GetSlotBuffer(2, 0));
    EXPECT_EQ(record0.inputs[3], chain.mixer.GetSlotBuffer(2, 1));
    for (int record : { 1, 2 })
    {
        EXPECT_TRUE(chain.mixer.GetRecord(record).active) << record;
        EXPECT_GT(Rms(SlotBuffer(chain, record, 256), 0, 256), 1e-3) << "slot buffer " << record;
    }
    // The chain collects its output over all blocks, so 256 to 512 is the second block.
    EXPECT_GT(Rms(chain.left, 256, 512), 1e-3);
    EXPECT_EQ(chain.unwrittenSamples, 0u) << "slot 0 rendered the host's buffer";
}

TEST(PlugInsMixer, WorkerRendersSlot2AsTheAudioThreadWould)
{
    // Two chains get the same input and differ only in whether the worker renders slot 2. The
    // outputs must be equal to the last bit, with no tolerance, since the thread that renders must
    // not affect the result.
    EngineChain inline_(kDescription, kRate);
    EngineChain threaded(kDescription, kRate);
    ASSERT_TRUE(inline_.IsReady() && threaded.IsReady());
    // The transition record has to allow threading as well; starting the worker is a separate step
    // on the mixer.
    threaded.transition.mThreadingAllowed = true;
    threaded.mixer.SetSlotThreadsActive(true);
    EXPECT_TRUE(threaded.mixer.IsWorkerRunning());

    for (int block = 0; block < 40; ++block)
    {
        for (EngineChain* chain : { &inline_, &threaded })
        {
            if (block == 2)
                chain->host.events.NoteOn(5, 67, 0.7f);
            ASSERT_TRUE(chain->RunBlock(128));
        }
        // Compared after every block and fatal, so the report names the first block that differs.
        // It also proves that the worker had finished before RunBlock returned.
        ASSERT_EQ(SlotBuffer(threaded, 2, 128), SlotBuffer(inline_, 2, 128)) << "block " << block;
    }
    EXPECT_EQ(threaded.left, inline_.left);
    // Two silent buffers would compare equal too, so this makes sure there was something to
    // compare.
    EXPECT_GT(Rms(SlotBuffer(threaded, 2, 128), 0, 128), 1e-4);

    threaded.mixer.SetSlotThreadsActive(false);
    EXPECT_FALSE(threaded.mixer.IsWorkerRunning());
    EXPECT_TRUE(threaded.RunBlock(128));   // and it still plays without its worker
}

TEST(PlugInsMixer, WorkerStartsAndStopsRepeatedly)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    chain.transition.mThreadingAllowed = true;
    // Each round renders a block between start and stop, so the worker is stopped after real work
    // and has to be able to start again on the same mixer.
    for (int round = 0; round < 5; ++round)
    {
        chain.mixer.SetSlotThreadsActive(true);
        EXPECT_TRUE(chain.RunBlock(64));
        chain.mixer.SetSlotThreadsActive(false);
        EXPECT_FALSE(chain.mixer.IsWorkerRunning());
    }
}

//==============================================================================
TEST(PlugInsMixer, SlotHeldByTheMessageThreadIsSkippedWithoutWaiting)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    chain.host.events.NoteOn(0, 60, 1.0f);
    ASSERT_TRUE(chain.RunBlock(256));

    // The test holds the lock and renders on the same thread, so a mixer that waited for the slot
    // would never get it. The time limit also catches a wait that gives up after a while.
    chain.mixer.LockProcessorSlot(true, 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(chain.RunBlock(256));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_FALSE(chain.mixer.GetRecord(1).active);
    // The buffer held sound from the block before and is still wired into slot 0, so skipping the
    // slot has to clear it or the old audio would be heard again.
    EXPECT_EQ(PeakAbs(SlotBuffer(chain, 1, 256), 0, 256), 0.0f) << "a skipped slot leaves silence";
    EXPECT_TRUE(chain.mixer.GetRecord(2).active);
    // The word must still name the message side: the block may release only what it took itself.
    EXPECT_EQ(chain.manager.GetSlotLocks()[1].load(), Corvell::WrapperLib::PlugInsManager::kLockMessage)
        << "the audio thread never frees a lock it does not hold";

    chain.mixer.LockProcessorSlot(false, 1);
    EXPECT_TRUE(chain.RunBlock(256));
    EXPECT_TRUE(chain.mixer.GetRecord(1).active);
    EXPECT_GT(Rms(SlotBuffer(chain, 1, 256), 0, 256), 1e-4);
    for (uint32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(chain.manager.GetSlotLocks()[slot].load(), 0) << "every lock is released after the block";
}

TEST(PlugInsMixer, NothingPlaysWhileSlot0IsHeld)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    // Slot 0 produces the final output, so holding it affects the whole block, unlike a held slot
    // 1: the block reports false and the host's channels have to be cleared.
    chain.mixer.LockProcessorSlot(true, 0);
    chain.host.events.NoteOn(0, 60, 1.0f);
    EXPECT_FALSE(chain.RunBlock(256));
    EXPECT_EQ(PeakAbs(chain.left, 0, 256), 0.0f) << "the host's buffer is silenced, not left as it was";
    EXPECT_EQ(PeakAbs(chain.right, 0, 256), 0.0f);
    chain.mixer.LockProcessorSlot(false, 0);
    EXPECT_TRUE(chain.RunBlock(256));
}

//==============================================================================
TEST(PlugInsMixer, FadeOfSlot0FollowsTheRampWithoutTransition)
{
    // Two identical chains play the same note for 1024 samples, so in the next block any
    // difference comes from the fade alone.
    EngineChain plain(kDescription, kRate);
    EngineChain faded(kDescription, kRate);
    ASSERT_TRUE(plain.IsReady() && faded.IsReady());
    for (EngineChain* chain : { &plain, &faded })
    {
        chain->host.events.NoteOn(0, 72, 1.0f);
        chain->Render(1024, 256);
    }
    // Set directly in the record while mode and slot state stay untouched, which shows that the
    // ramp is applied to slot 0 without a preset change going on.
    faded.transition.mSlots[0].mFadeState = SlotTransitionRecord::kFadeAtRate1;
    faded.transition.mSlots[0].mFadeGain = 1.0f;
    plain.RunBlock(512);
    faded.RunBlock(512);

    // The block starts at sample 1024 with full gain. At i = 100 the gain is 1 - 100/220.5, about
    // 0.55, and from i = 221 on the output must be exactly 0.
    const float rate = SlotTransitionRecord::kDefaultFadeRate1;
    for (size_t i = 0; i < 512; ++i)
    {
        const float gain = std::clamp(1.0f - static_cast<float>(i) * rate, 0.0f, 1.0f);
        ASSERT_NEAR(faded.left[1024 + i], plain.left[1024 + i] * gain, 1e-5f) << i;
    }
    EXPECT_EQ(PeakAbs(faded.left, 1024 + 221, 1024 + 512), 0.0f);
}

//==============================================================================
class RecordingPerformanceManager : public Corvell::JuceCorvellLib::Performance::IPerformanceManager
{
public:
    using Record = Corvell::JuceCorvellLib::Performance::AudioStatisticsRecord;
    using Block = Corvell::JuceCorvellLib::Performance::StatisticsBlock;

    void SetStatisticsEnabled(bool) override {}
    // Tells a caller that asks first that statistics are wanted, so records are worth sending.
    bool IsCollecting() const override { return true; }
    // Acts like a bounded queue: once capacity is reached it drops the record and returns false,
    // which is the answer the mixer's warning depends on.
    bool PushAudioStatistics(const Record& record) noexcept override
    {
        if (records.size() >= capacity)
            return false;
        records.push_back(record);
        return true;
    }
    Block GetAudioStatistics() const override { return {}; }
    size_t GetAudioHistoryCapacity() const override { return 0; }
    size_t GetAudioHistory(std::vector<Record>&, size_t) const override { return 0; }
    bool IsThreadRunning() const override { return true; }
    bool PushRenderStatistics(const Corvell::JuceCorvellLib::Performance::RenderStatisticsRecord&) noexcept override
    {
        return true;
    }
    Block GetRenderStatistics() const override { return {}; }
    size_t GetRenderHistory(std::vector<Corvell::JuceCorvellLib::Performance::RenderStatisticsRecord>&) const override
    {
        return 0;
    }
    void SetNamedDataPoint(const std::string&, const std::string&, float) override {}
    bool GetNamedDataPoint(const std::string&, std::string&, float&) const override { return false; }
    void ClearNamedDataPoints() override {}
    bool GetMemoryInfo(Corvell::JuceCorvellLib::Performance::MemoryInfo&) const override { return false; }
    void StartRecording(const std::string&) override {}
    void StopRecording() override {}
    bool DumpStatistics(const std::string&, const Corvell::JuceCorvellLib::Performance::DumpOptions&) override
    {
        return false;
    }
    void ProcessQueues() override {}
    void ComputeStatistics() override {}

    std::vector<Record> records;
    // Large enough to take every record by default. A test lowers it to provoke refusals.
    size_t capacity = 1000;
};

TEST(PlugInsMixer, PushesOneStatisticsRecordPerBlockAndWarnsOnceWhenFull)
{
    KeystrandTest::LogCapture log({ "process warning" });
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    RecordingPerformanceManager statistics;
    // Six blocks of 192 samples follow, so the first three records are kept and the other three
    // pushes are refused.
    statistics.capacity = 3;
    chain.mixer.SetStatisticsSink(&statistics);
    chain.host.events.NoteOn(0, 60, 1.0f);
    chain.Render(6 * 192, 192);

    ASSERT_EQ(statistics.records.size(), 3u);
    for (const auto& record : statistics.records)
    {
        EXPECT_EQ(record.blockSize, 192u);
        EXPECT_EQ(record.sampleRate, kRate);
        EXPECT_GT(record.totalTimeMs, 0.0f);
        EXPECT_EQ(record.producerValue, 0u);   // host input buses
    }
    // The values use the same order as the mixer's records: index 0 is the live engine of slot 0
    // and index 3 its outgoing one, which stays at 0 without a preset change.
    EXPECT_GT(statistics.records.back().slotValues[0], 0.0f) << "slot 0's time per sample";
    EXPECT_EQ(statistics.records.back().slotValues[3], 0.0f) << "no outgoing engine of slot 0";
    // Three pushes were refused, yet at most one warning may appear, so a full queue cannot flood
    // the log from the audio path.
    EXPECT_LE(log.Count("PlugInsMixer: Statistics queue is full."), 1u) << log.AllLines();
}

TEST(PlugInsMixer, ReportsTheSmoothedLoadEveryHalfSecondOfAudio)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    const uint32_t cpuId = 0x80000000u | 6u;
    // The id has its top bit set and becomes negative as a signed value, so the loop below casts
    // the packet's id back to unsigned before comparing.
    chain.mixer.SetLoadParameterId(static_cast<int32_t>(cpuId));
    // This is 48480 samples in 101 blocks. Half a second is 24000 samples or 50 blocks, so reports
    // are due after blocks 50 and 100, and the extra block makes sure the second one is included.
    chain.Render(static_cast<uint32_t>(kRate) + 480, 480);

    int reports = 0;
    Corvell::Processor::ParameterPacket packet;
    // Empties the queue until Pop returns false. Packets with other ids are passed over, since
    // engines may send their own.
    while (chain.bridge.GetQueues(0).mParamOutputQueue.Pop(packet))
        if (static_cast<uint32_t>(packet.id) == cpuId)
        {
            ++reports;
            EXPECT_GE(packet.value, 0.0f);
            EXPECT_LT(packet.value, 100.0f);
        }
    EXPECT_EQ(reports, 2);
    EXPECT_GT(chain.mixer.GetSmoothedLoad(), 0.0f);
}

TEST(PlugInsMixer, SetUpProcessingSetsThePollPeriod)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    // The period is 0.03 seconds in samples: 1440 at 48000 and 1323 at 44100. It has to be worked
    // out again whenever the rate changes.
    EXPECT_EQ(chain.mixer.GetPollPeriod(), 1440);
    chain.mixer.SetUpProcessing(44100.0f, 256, false);
    EXPECT_EQ(chain.mixer.GetPollPeriod(), 1323);
    EXPECT_EQ(chain.manager.GetSampleRate(), 44100.0f);
    // The new rate must reach each live slot, not just the manager's own setting.
    for (const auto& slot : chain.manager.GetSlots())
        EXPECT_EQ(slot.mSampleRate, 44100.0f);
}

//==============================================================================
TEST(PlugInsMixer, SwitchAtFirstNoteDefersTheNoteToTheNewEngineAndStartsTheFade)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    // Two blocks of ordinary playing come first, so the following blocks start at samples 512, 768
    // and 1024 of the collected output.
    chain.Render(512, 256);
    ASSERT_TRUE(BeginSlot0Change(chain, SlotTransitionRecord::kSwitchAtFirstNote));
    auto& t = chain.transition;

    ASSERT_TRUE(chain.RunBlock(256));
    EXPECT_EQ(t.mSlots[0].mFadeState, SlotTransitionRecord::kNoFade) << "no fade before a note";
    // Record 3 belongs to the outgoing engine of slot 0 and record 0 to the new one, which does
    // not render while the change waits.
    EXPECT_TRUE(chain.mixer.GetRecord(3).active) << "the outgoing engine plays on";
    EXPECT_FALSE(chain.mixer.GetRecord(0).active);

    chain.host.events.NoteOn(0, 60, 1.0f);
    ASSERT_TRUE(chain.RunBlock(256));
    // The note itself triggers the fade. The gain is still 1 at the end of this block, so the ramp
    // begins with a later block.
    EXPECT_EQ(t.mSlots[0].mFadeState, SlotTransitionRecord::kFadeAtRate1);
    EXPECT_EQ(t.mSlots[0].mFadeGain, 1.0f);
    EXPECT_EQ(t.mPendingStart, 0);
    EXPECT_EQ(PeakAbs(chain.left, 768, 1024), 0.0f) << "the old engine never hears the note";

    // The controller moves the slot on; the new engine gets the deferred note.
    t.mSlots[0].mState = SlotTransitionRecord::kSwitching;
    ASSERT_TRUE(chain.RunBlock(256));
    // The new engine starts rendering once the state is kSwitching; the note kept back earlier has
    // to reach it here, or the first key pressed after a preset change would be lost.
    EXPECT_TRUE(chain.mixer.GetRecord(0).active);
    EXPECT_GT(Rms(chain.left, 1024, 1280), 1e-3) << "the new engine plays the first note";
    EXPECT_EQ(chain.unwrittenSamples, 0u);
}

} // namespace

namespace
{
//==============================================================================
TEST(PlugInsMixer, WithoutManagerOrBridgeAHostBlockIsSilence)
{
    // Both pointers are null, which the mixer has to accept: Process returns false but still
    // clears the host's buffer. The first and last sample of the block are checked to cover its
    // ends.
    PlugInsMixer mixer(nullptr, nullptr);
    KeystrandTest::TestHostBlock host(kRate);
    SlotTransitionRecord transition;
    host.Begin(128);
    EXPECT_FALSE(mixer.Process(host.data, transition));
    EXPECT_EQ(host.Left()[0], 0.0f);
    EXPECT_EQ(host.Right()[127], 0.0f);
    EXPECT_EQ(mixer.PrepareParams(&host.changes, 0, nullptr), 0);
    // Starting and stopping the worker must return normally even when there are no slots to work
    // on.
    mixer.SetSlotThreadsActive(true);
    mixer.SetSlotThreadsActive(false);
}

TEST(PlugInsMixer, SlotWithoutEngineIsSkipped)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    // The engine is removed under the slot's lock, as the message side has to do while audio may
    // be running.
    chain.manager.LockSlot(2);
    chain.manager.GetSlots()[2].Reset();
    chain.manager.UnlockSlot(2);
    // Threading is switched on because slot 2 is the one the worker renders, so the empty slot is
    // met on that path as well.
    chain.transition.mThreadingAllowed = true;
    chain.mixer.SetSlotThreadsActive(true);

    chain.host.events.NoteOn(0, 60, 1.0f);
    EXPECT_TRUE(chain.RunBlock(256));
    EXPECT_FALSE(chain.mixer.GetRecord(2).active);
    EXPECT_TRUE(chain.mixer.GetRecord(1).active);
    EXPECT_EQ(PeakAbs(SlotBuffer(chain, 2, 256), 0, 256), 0.0f);
    EXPECT_EQ(chain.unwrittenSamples, 0u);
    // The lock must be free again even though the slot was skipped: a path that finds no engine
    // and leaves early still has to release what it took.
    EXPECT_EQ(chain.manager.GetSlotLocks()[2].load(), 0);
}

TEST(PlugInsMixer, PrepareParamsAppliesHostChangesWithoutAudio)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    const uint32_t volume = EngineChain::ParamId("Volume");
    ASSERT_NE(volume, EngineChain::kNoParam);
    auto* handler = chain.manager.GetSlots()[0].mHandler.get();

    // A host block without samples only carries parameter changes.
    chain.host.changes.Add(volume, 0, 0.0);
    EXPECT_EQ(chain.mixer.PrepareParams(&chain.host.changes, 0, handler), 0);
    chain.host.changes.Clear();
    // The change was delivered during the call and the input list is empty again, so the next
    // block does not apply it a second time.
    EXPECT_EQ(chain.mixer.GetRecord(0).processData->numParamsIn, 0u);

    // At 48000 Hz this is 0.1 seconds, time for the gain to settle at 0 before the note starts.
    // Without it the start of the note could still be heard and fail the check.
    chain.Render(4800, 256);   // the engine's gain smoothing
    chain.host.events.NoteOn(0, 60, 1.0f);
    chain.Render(4800, 256);
    EXPECT_LT(PeakAbs(chain.left, 4800, chain.left.size()), 1e-4f);
}
} // namespace

namespace
{
// The mixer moves the slot on by itself here, whereas with kSwitchAtFirstNote the state is changed
// from outside. The blocks cover samples 0 to 256 without a change, 256 to 512 with the note, and
// 512 to 768 with both engines.
TEST(PlugInsMixer, PlayBothPromotesOnTheFirstNoteThenFadesTheSilentOldEngineSlowly)
{
    EngineChain chain(kDescription, kRate);
    ASSERT_TRUE(chain.IsReady());
    chain.Render(256, 256);
    ASSERT_TRUE(BeginSlot0Change(chain, SlotTransitionRecord::kPlayBoth));
    auto& t = chain.transition;

    chain.host.events.NoteOn(0, 62, 1.0f);
    ASSERT_TRUE(chain.RunBlock(256));
    EXPECT_EQ(t.mSlots[0].mState, SlotTransitionRecord::kSwitching) << "the first note promotes the slot";
    // The request to promote has been used up along with the state change, so it cannot act again
    // in a later block.
    EXPECT_FALSE(t.mPromote);

    // The old engine holds no note: it fades at the slow rate while the new one plays.
    t.mPendingStart = 1;
    ASSERT_TRUE(chain.RunBlock(256));
    // The slow rate takes 88200 samples to reach silence instead of 220.5. Over this block the old
    // engine loses only about 0.003 of its gain, so it keeps rendering beside the new one.
    EXPECT_EQ(t.mSlots[0].mFadeState, SlotTransitionRecord::kFadeAtRate2);
    EXPECT_EQ(t.mPendingStart, 0);
    EXPECT_TRUE(chain.mixer.GetRecord(0).active);
    EXPECT_TRUE(chain.mixer.GetRecord(3).active);
    EXPECT_GT(Rms(chain.left, 512, 768), 1e-3) << "the new engine plays the deferred note";
    EXPECT_EQ(chain.unwrittenSamples, 0u);
}
} // namespace
