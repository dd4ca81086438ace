// A quiet block skips the slots' swap and fade request words while nothing was requested. Two
// instances, one with the shortcut and one without, run the same steps; after every block
// their transition marks and swap states must be the same. The samples are not compared: the
// engine streams its samples from disk, so two instances may differ on a loaded machine.
// Neither is the release of a finished swap: the message thread's timer takes it at its own time.

#include "tests/talvor/controller/PresetInstance.h"

#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/VST3/BaseController.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace Steinberg;
using namespace KeystrandTest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::PlugInsManager;

namespace
{

/** The swap state as the audio thread acts on it: done, releasing and idle are one. */
int32_t AudioSwapState(int32_t state)
{
    return state == Corvell::WrapperLib::kSwapRequested || state == Corvell::WrapperLib::kSwapRunning
               ? state
               : Corvell::WrapperLib::kSwapIdle;
}

/** One instance driven block by block; every block's observable result goes into `mTrace`. */
struct Side
{
    explicit Side(bool shortcuts)
    {
        mController = mProduct.mController;
        mManager = mController->GetPlugInsManager();
        mController->SetSteadyShortcuts(shortcuts);
        // Initialisation posts parameter changes: both sides start once they ran.
        EXPECT_TRUE(DrainMessageThread(std::chrono::seconds(10)));
        mData.prepare(*mProduct.mInstance->mComponent, 512, Vst::kSample32);
        // Each poll of a requesting wait runs one block, so both sides see the same order.
        mController->SetSwapWaitHooks({ [this] {
                                           mNow += std::chrono::milliseconds(50);
                                           Block(nullptr);
                                       },
                                        [this] { return mNow; } });
    }
    ~Side()
    {
        mController->SetSwapWaitHooks({});
        mProduct.mInstance->mComponent->setActive(false);
    }

    void Block(Vst::EventList* events)
    {
        mData.clearBuffers();
        mData.numSamples = 256;
        mData.inputEvents = events;
        const tresult result = mProduct.mInstance->mProcessor->process(mData);
        mTrace.push_back(Snapshot(result));
        mPeak = std::max(mPeak, Peak(mData));
    }

    std::string Snapshot(tresult result)
    {
        const auto& record = mController->GetTransitionRecord();
        std::string line = "result " + std::to_string(result) + " mode " + std::to_string(record.mMode)
                           + " threads " + std::to_string(record.mThreadingAllowed);
        char text[64];
        for (uint32_t i = 0; i < Corvell::WrapperLib::SlotTransitionRecord::kNumSlots; ++i)
        {
            const auto& marks = record.mSlots[i];
            std::snprintf(text, sizeof(text), " | %d %d %a %d %d swap %d", marks.mState, marks.mFadeState,
                          static_cast<double>(marks.mFadeGain), marks.mReady, marks.mLoading,
                          AudioSwapState(mController->GetSlotSwapState(i)));
            line += text;
        }
        return line;
    }

    void Preload()
    {
        auto& pending = mManager->GetIncomingSlots()[0];
        const int32_t processor = mManager->GetSlots()[0].mProcessorId;
        EXPECT_TRUE(mManager->PutProcessorInstanceInSlot(pending, processor, BaseController::kProductInstrumentKey));
        mManager->BindSlotParameters(pending, mController->MakeSlotParameterSet(0));
        mController->SetSlotEnginePreloaded(0, false, true);
    }

    PresetInstance mProduct;
    BaseController* mController = nullptr;
    PlugInsManager* mManager = nullptr;
    Vst::HostProcessData mData;
    std::chrono::steady_clock::time_point mNow {};
    std::vector<std::string> mTrace;
    float mPeak = 0.0f;
};

struct RequestCase
{
    const char* mName;
    uint32_t mTransitionKind;
    // q quiet block, n note block, f fade out, s swap, l/u lock/unlock slot 0, t timer,
    // d deactivate and activate again
    const char* mSteps;
};

void RunStep(Side& side, char step, Vst::EventList& notes)
{
    switch (step)
    {
        case 'q': side.Block(nullptr); break;
        case 'n': side.Block(&notes); break;
        case 'f': side.mController->FadeOutSlot(0); break;
        case 's':
            side.Preload();
            side.mController->WaitEndOfSlotEngineSwap(0, BaseController::kProductInstrumentKey, false);
            break;
        case 'l': side.mController->SetProcessorSlotsLocked(true, 0); break;
        case 'u': side.mController->SetProcessorSlotsLocked(false, 0); break;
        case 't': side.mController->FinishEngineSwaps(); break;
        case 'd':
            side.mProduct.mInstance->mComponent->setActive(false);
            side.mProduct.mInstance->mComponent->setActive(true);
            side.mProduct.mInstance->mProcessor->setProcessing(true);
            break;
        default: FAIL() << "unknown step " << step;
    }
}

class SlotRequestShortcut : public ::testing::TestWithParam<RequestCase>
{
};

TEST_P(SlotRequestShortcut, GivesTheFullStepsResultBlockByBlock)
{
    Vst::EventList notes;
    Vst::Event note = NoteOn(60, 0.8f);
    notes.addEvent(note);

    Side on(true);
    Side off(false);
    for (Side* side : { &on, &off })
    {
        side->mManager->SetTransitionKind(GetParam().mTransitionKind);
        ASSERT_EQ(StartProcessing(*side->mProduct.mInstance), kResultOk);
        for (const char* step = GetParam().mSteps; *step != '\0'; ++step)
            ASSERT_NO_FATAL_FAILURE(RunStep(*side, *step, notes));
    }

    ASSERT_EQ(on.mTrace.size(), off.mTrace.size());
    for (size_t block = 0; block < on.mTrace.size(); ++block)
        ASSERT_EQ(on.mTrace[block], off.mTrace[block]) << "block " << block;
    EXPECT_GT(off.mPeak, 0.0f) << "the note must reach the output for the comparison to mean something";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SlotRequestShortcut,
    ::testing::Values(RequestCase { "FadeInAQuietStretch", 0, "nqqqqfqqqq" },
                      RequestCase { "SwapCutsAFade", 0, "nqqfqsqqtqq" },
                      RequestCase { "SwapWithoutTransition", 0, "nqqqsqqqtqqq" },
                      RequestCase { "SwapAtFirstNote", 1, "qqqsqqnqqnqqtqqq" },
                      RequestCase { "PlayBoth", 2, "nqqsqqqqqqqqtqqq" },
                      RequestCase { "LockedSlotWaits", 0, "nqqlsqqquqqtqq" },
                      RequestCase { "FadeThenReactivation", 0, "nqfqqdqqnqq" },
                      RequestCase { "ReactivationWhileQuiet", 0, "nqqdqqqfqq" }),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.mName); });

} // namespace
