// The engine swap of a slot: a preloaded engine moves into the live slot before processing
// starts (at once, on the caller's thread) and while an audio thread keeps processing (at
// the audio thread's next block, without losing one); a slot the UI side holds is skipped.
// Under the "play_both" and "auto" transition kinds, with only slot 0 used before and after,
// both run as play-both, and the swap completes while the host plays.

#include "tests/talvor/controller/ControllerTestSupport.h"
#include "tests/talvor/controller/RunOnMessageThread.h"
#include "tests/support/LogCapture.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <atomic>
#include <thread>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::PlugInHandler;
using Corvell::WrapperLib::PlugInsManager;
using Corvell::WrapperLib::SlotTransitionRecord;

namespace
{

class SlotSwapTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // The capture replaces the process's log: that may only happen while no other thread
        // logs, so before the instance starts the message thread and after it stopped it.
        mLog.Start({ "internal error" });
        // The resources must be known before the instance is created.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mManager = mController->GetPlugInsManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_GE(mManager->GetSlotCount(), 1u);
        ASSERT_TRUE(mManager->GetSlots()[0].HasHandler());
    }

    void TearDown() override
    {
        if (mInstance != nullptr && mController != nullptr)
        {
            mController->SetSwapWaitHooks({});
            mInstance->mComponent->setActive(false);
            mInstance->mComponent->terminate();
        }
        mLog.Stop();
    }

    /** A second engine of the live processor in slot 0's pending entry, bound and marked. */
    PlugInHandler* PreloadSlot0()
    {
        auto& pending = mManager->GetIncomingSlots()[0];
        const int32_t processor = mManager->GetSlots()[0].mProcessorId;
        EXPECT_TRUE(mManager->PutProcessorInstanceInSlot(pending, processor, BaseController::kProductInstrumentKey));
        mManager->BindSlotParameters(pending, mController->MakeSlotParameterSet(0));
        mController->SetSlotEnginePreloaded(0, false, true);
        return pending.mHandler.get();
    }

    tresult Block(Vst::HostProcessData& data, Vst::EventList* events = nullptr)
    {
        data.clearBuffers();
        data.numSamples = 256;
        data.inputEvents = events;
        return mInstance->mProcessor->process(data);
    }

    /** Under `transitionKind`, swaps slot 0 to a preloaded engine while an audio thread
        processes: waits for the swap, then does the timer's work until the parked engine went
        back or `attempts` ms passed. `eventsOf(block)` gives the events of a block;
        `afterBlock` runs on the audio thread after each one. Leaves the instance active. Call
        through ASSERT_NO_FATAL_FAILURE. */
    template <typename EventsOf, typename AfterBlock>
    void SwapWhileProcessing(uint32_t transitionKind, int attempts, EventsOf eventsOf, AfterBlock afterBlock)
    {
        mManager->SetTransitionKind(transitionKind);
        Vst::HostProcessData data;
        data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
        ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
        ASSERT_EQ(Block(data), kResultOk);
        PlugInHandler* const preloaded = PreloadSlot0();

        std::atomic<bool> stop { false };
        std::atomic<int> failures { 0 };
        mBlocks = 0;
        std::thread audio([&] {
            for (int block = 0; !stop.load(); ++block)
            {
                if (Block(data, eventsOf(block)) != kResultOk)
                    ++failures;
                ++mBlocks;
                afterBlock();
            }
        });

        mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);
        EXPECT_NE(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
        EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), preloaded) << "the new engine plays at once";

        // The timer's work: the parked engine goes back once its fade reached silence.
        for (int attempt = 0; attempt < attempts && mController->GetSlotSwapState(0) != Corvell::WrapperLib::kSwapIdle;
             ++attempt)
        {
            mController->FinishEngineSwaps();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stop = true;
        audio.join();

        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapIdle);
        EXPECT_FALSE(mManager->GetOutgoingSlots()[0].HasHandler()) << "the parked engine went back";
    }

    /** A clock that only advances when the wait pauses: 1 ms per pause. */
    void InjectClock()
    {
        mController->SetSwapWaitHooks({ [this] { mFakeNow += std::chrono::milliseconds(1); ++mPauses; },
                                        [this] { return mFakeNow; } });
    }

    LogCapture mLog;
    PlugInsManager* mManager = nullptr;
    std::chrono::steady_clock::time_point mFakeNow {};
    int mPauses = 0;
    std::atomic<int> mBlocks { 0 };
};

TEST_F(SlotSwapTest, BeforeTheFirstProcessTheSwapHappensAtOnce)
{
    PlugInHandler* const previous = mManager->GetSlots()[0].mHandler.get();
    PlugInHandler* const preloaded = PreloadSlot0();
    ASSERT_NE(preloaded, nullptr);
    InjectClock();

    mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);

    EXPECT_EQ(mPauses, 0);
    EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), preloaded);
    EXPECT_FALSE(mManager->GetOutgoingSlots()[0].HasHandler()) << "the replaced engine went back to the cache";
    EXPECT_NE(mManager->GetSlots()[0].mHandler.get(), previous);
    EXPECT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapIdle);
    EXPECT_EQ(mManager->GetSlotLocks()[0].load(), PlugInsManager::kLockFree);
    EXPECT_FALSE(mManager->GetSlotLockRequests()[0].load());
}

TEST_F(SlotSwapTest, SwitchKeepsTheNotesHeldBackForTheNewEngineOnlyUnderATransition)
{
    Corvell::WrapperLib::ProcessDataManager* bridge = mController->GetProcessDataManager();
    ASSERT_NE(bridge, nullptr);
    for (const uint32_t transitionKind : { 0u, 1u })
    {
        mManager->SetTransitionKind(transitionKind);
        ASSERT_NE(PreloadSlot0(), nullptr);
        auto& queues = bridge->GetQueues(0);
        Corvell::Processor::MIDIPacket note;
        note.status = 0x90;
        note.data1 = 60;
        note.data2 = 100;
        note.byteCount = 3;
        ASSERT_TRUE(queues.mDeferredMidiQueue.Push(note));
        ASSERT_TRUE(queues.mMidiInputQueue.Push(note));

        RunOnMessageThread([&] { mController->SwitchSlotProcessor(0); });

        Corvell::Processor::MIDIPacket popped;
        EXPECT_EQ(queues.mDeferredMidiQueue.Pop(popped), transitionKind != 0) << transitionKind;
        EXPECT_EQ(queues.mMidiInputQueue.Pop(popped), transitionKind != 0) << transitionKind;
        queues.mDeferredMidiQueue.Clear();
        queues.mMidiInputQueue.Clear();
    }
}

TEST_F(SlotSwapTest, WithoutAPreloadedEngineNothingIsSwappedOrAwaited)
{
    Vst::HostProcessData data;
    data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
    ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
    ASSERT_EQ(Block(data), kResultOk);
    PlugInHandler* const live = mManager->GetSlots()[0].mHandler.get();
    InjectClock();

    mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);

    EXPECT_EQ(mPauses, 0);
    EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), live);
}

TEST_F(SlotSwapTest, SwapWhileTheAudioThreadProcessesLosesNoBlock)
{
    Vst::EventList events;
    Vst::Event note = NoteOn(60, 0.8f);
    events.addEvent(note);
    for (const uint32_t transitionKind : { 0u, 1u })
    {
        SCOPED_TRACE(transitionKind);
        // A note now and then lets a switch at first note run its fade.
        ASSERT_NO_FATAL_FAILURE(SwapWhileProcessing(
            transitionKind, 2000, [&](int block) { return block % 8 == 0 ? &events : nullptr; }, [] {}));

        EXPECT_GT(mBlocks.load(), 0);
        EXPECT_EQ(mController->GetTransitionRecord().mSlots[0].mState, 0);
        mInstance->mComponent->setActive(false);
    }
}

TEST_F(SlotSwapTest, ALockedSlotIsSkippedAndTheWaitTimesOut)
{
    Vst::HostProcessData data;
    data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
    ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
    ASSERT_EQ(Block(data), kResultOk);
    PlugInHandler* const live = mManager->GetSlots()[0].mHandler.get();
    PlugInHandler* const preloaded = PreloadSlot0();
    InjectClock();

    mController->SetProcessorSlotsLocked(true, 0);
    mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);
    EXPECT_TRUE(mLog.HasLine("internal", "error", "Timeout before end of engine swap")) << mLog.AllLines();
    EXPECT_EQ(mPauses, 500) << "polled every 1 ms for 0.5 s of the injected clock";

    ASSERT_EQ(Block(data), kResultOk);
    EXPECT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested) << "the locked slot is skipped";
    EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), live);

    mController->SetProcessorSlotsLocked(false, 0);
    ASSERT_EQ(Block(data), kResultOk);
    EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), preloaded);
    EXPECT_NE(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
}

TEST_F(SlotSwapTest, DeactivationCompletesAWaitingSwap)
{
    Vst::HostProcessData data;
    data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
    ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
    ASSERT_EQ(Block(data), kResultOk);
    PlugInHandler* const preloaded = PreloadSlot0();
    InjectClock();
    // The host stopped calling process: the request times out and stays.
    mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);
    ASSERT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);

    mInstance->mComponent->setActive(false);
    mController->FinishEngineSwaps();
    EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), preloaded);
    EXPECT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapIdle);
}

TEST_F(SlotSwapTest, FadeOutWithoutAudioThreadReturnsAtOnce)
{
    InjectClock();
    mController->FadeOutSlot(0);
    EXPECT_EQ(mPauses, 0);
}

TEST_F(SlotSwapTest, FadeOutReachesSilenceWithinTheBlocks)
{
    mManager->SetTransitionKind(0);
    Vst::HostProcessData data;
    data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
    ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
    Vst::EventList events;
    Vst::Event note = NoteOn(60, 0.9f);
    events.addEvent(note);
    ASSERT_EQ(Block(data, &events), kResultOk);

    std::atomic<bool> stop { false };
    std::thread audio([&] {
        while (!stop.load())
        {
            Block(data);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    mController->FadeOutSlot(0);
    stop = true;
    audio.join();

    // 200 / rate per sample: 240 samples at 48 kHz, within two blocks.
    ASSERT_EQ(Block(data), kResultOk);
    EXPECT_EQ(Peak(data), 0.0f);
}

TEST_F(SlotSwapTest, PlayBothAndAutoWithOneSlotRunAsPlayBoth)
{
    // Notes come and go: a play-both transition lets the outgoing engine finish the notes it
    // holds.
    Vst::EventList press;
    Vst::Event note = NoteOn(60, 0.8f);
    press.addEvent(note);
    Vst::EventList release;
    Vst::Event off {};
    off.type = Vst::Event::kNoteOffEvent;
    off.noteOff.pitch = 60;
    off.noteOff.noteId = -1;
    release.addEvent(off);
    for (const uint32_t transitionKind : { 2u, 3u })
    {
        SCOPED_TRACE(transitionKind);
        std::atomic<int> modeWhileRunning { -1 };
        ASSERT_NO_FATAL_FAILURE(SwapWhileProcessing(
            transitionKind, 3000,
            [&](int block) { return block % 8 == 0 ? &press : block % 8 == 4 ? &release : nullptr; },
            [&] {
                // Read on the audio thread itself, between its blocks.
                if (mController->GetSlotSwapState(0) == Corvell::WrapperLib::kSwapRunning)
                    modeWhileRunning = mController->GetTransitionRecord().mMode;
            }));

        EXPECT_EQ(modeWhileRunning.load(), SlotTransitionRecord::kPlayBoth);
        mInstance->mComponent->setActive(false);
    }
}

} // namespace
