// The engine swap under the "play_both" and "auto" transition kinds: with only slot 0 used
// before and after, both run as play-both, and the swap completes while the host plays.

#include "tests/talvor/controller/ControllerTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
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

// Every test starts from an initialised instance that isn't processing yet and whose slot 0 holds
// an engine. PreloadSlot0 relies on that engine, because it takes the processor id from it.
class SlotSwapTransitionAuditTest : public InitializedControllerTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside StartController only leaves that function; the wrapper also ends
        // SetUp, before mController is used.
        ASSERT_NO_FATAL_FAILURE(StartController());
        mManager = mController->GetPlugInsManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(mManager->GetSlots()[0].HasHandler());
    }

    void TearDown() override
    {
        // GoogleTest runs TearDown even when SetUp failed, so either pointer may still be null
        // here.
        if (mInstance != nullptr && mController != nullptr)
        {
            // A test that stopped at a failed assertion can leave the component active, and it
            // must be inactive before terminate.
            mInstance->mComponent->setActive(false);
            mInstance->mComponent->terminate();
        }
    }

    // The preloaded mark is set last, once the engine is in the pending entry and bound to slot
    // 0's parameters. The returned pointer doesn't own the engine; it only serves to recognise it
    // in the live slot after the swap.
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
        // Set on every call, so a block without events doesn't replay the list of the block
        // before.
        data.inputEvents = events;
        return mInstance->mProcessor->process(data);
    }

    PlugInsManager* mManager = nullptr;
};

TEST_F(SlotSwapTransitionAuditTest, PlayBothAndAutoWithOneSlotRunAsPlayBoth)
{
    for (const uint32_t transitionKind : { 2u, 3u })
    {
        SCOPED_TRACE(transitionKind);
        mManager->SetTransitionKind(transitionKind);
        Vst::HostProcessData data;
        data.prepare(*mInstance->mComponent, 512, Vst::kSample32);
        ASSERT_EQ(StartProcessing(*mInstance), kResultOk);
        // One block has to run before the swap is asked for: until processing has started, a swap
        // is done at once on the caller's thread and no transition would run.
        ASSERT_EQ(Block(data), kResultOk);
        PlugInHandler* const preloaded = PreloadSlot0();

        std::atomic<bool> stop { false };
        std::atomic<int> failures { 0 };
        // Stays -1 if the audio thread never sees a running swap, and the check after the join
        // then fails.
        std::atomic<int> modeWhileRunning { -1 };
        std::thread audio([&] {
            // Notes come and go: a play-both transition lets the outgoing engine finish the
            // notes it holds.
            Vst::EventList press;
            Vst::Event note = NoteOn(60, 0.8f);
            press.addEvent(note);
            Vst::EventList release;
            Vst::Event off {};
            off.type = Vst::Event::kNoteOffEvent;
            off.noteOff.pitch = 60;
            off.noteOff.noteId = -1;
            release.addEvent(off);
            int blocks = 0;
            while (!stop.load())
            {
                // Blocks 0, 8, 16 press the note and blocks 4, 12, 20 release it, so the outgoing
                // engine isn't left with a held note that never ends.
                Vst::EventList* events = blocks % 8 == 0 ? &press : blocks % 8 == 4 ? &release : nullptr;
                if (Block(data, events) != kResultOk)
                    ++failures;
                ++blocks;
                // Read on the audio thread itself, between its blocks.
                if (mController->GetSlotSwapState(0) == Corvell::WrapperLib::kSwapRunning)
                    modeWhileRunning = mController->GetTransitionRecord().mMode;
            }
        });

        mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);
        // Only EXPECT checks are used until the join: an early return would destroy a joinable
        // std::thread, which terminates the process.
        EXPECT_NE(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
        EXPECT_EQ(mManager->GetSlots()[0].mHandler.get(), preloaded) << "the new engine plays at once";

        // Up to 3000 tries with a 1 ms sleep give the fade about three seconds or more. Running
        // out of tries isn't reported here but by the kSwapIdle check below.
        for (int attempt = 0; attempt < 3000 && mController->GetSlotSwapState(0) != Corvell::WrapperLib::kSwapIdle;
             ++attempt)
        {
            mController->FinishEngineSwaps();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stop = true;
        audio.join();

        EXPECT_EQ(failures.load(), 0);
        EXPECT_EQ(modeWhileRunning.load(), SlotTransitionRecord::kPlayBoth);
        EXPECT_EQ(mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapIdle);
        EXPECT_FALSE(mManager->GetOutgoingSlots()[0].HasHandler()) << "the parked engine went back";
        // The next transition kind prepares and starts the same instance again, so it must be
        // inactive by then.
        mInstance->mComponent->setActive(false);
    }
}

} // namespace
