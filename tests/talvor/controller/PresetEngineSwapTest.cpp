// The engine-swap steps of a preset load and the parts a load prepares: without swap support
// a load leaves the engine slots alone; with it, a load gives pending engines back, waits for
// a running swap of its part and finishes when a swap never ends; a preset for one part
// gives that part the tables of the preset's instrument.

#include "ControllerTestSupport.h"
#include "Eventually.h"
#include "PartInstrumentResources.h"
#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/PresetLoader.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"
#include "wrapperlib/src/Preset/PresetManager.h"
#include "wrapperlib/src/VST3/BaseController.h"
#include "wrapperlib/src/VST3/BaseControllerSlots.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;
using Corvell::WrapperLib::BaseController;
using Corvell::WrapperLib::PlugInsManager;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;
using Instance = KeystrandTest::PresetInstance;

constexpr int32_t kBrindle2 = KeystrandTest::kPartBrindle2;

/** The waits of the requesting side on a clock that moves 1 ms per poll: a wait that cannot
    end ends at once, and the polls say whether the part was marked meanwhile. */
struct FakeSwapClock
{
    void Install(BaseController& controller, uint32_t watchedSlot)
    {
        auto state = mState;
        state->mController = &controller;
        state->mSlot = watchedSlot;
        controller.SetSwapWaitHooks(
            { [state] {
                 state->mTicks.fetch_add(1);
                 if (state->mController->IsSlotSwapPending(state->mSlot))
                     state->mPendingSeen.store(true);
             },
              [state] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(state->mTicks.load())); } });
    }
    struct State
    {
        BaseController* mController = nullptr;
        uint32_t mSlot = 0;
        std::atomic<int64_t> mTicks { 0 };
        std::atomic<bool> mPendingSeen { false };
    };
    std::shared_ptr<State> mState = std::make_shared<State>();
};

class PresetEngineSwapTest : public ::testing::Test
{
protected:
    PresetEngineSwapTest() : mFolder(KeystrandTest::MakeTempFolder("swap-presets")) { KeystrandTest::PartInstrumentResources(); }

    /** A preset of the product with Volume 0.2, saved from an instance of its own. */
    std::string SaveSoftPreset()
    {
        Instance source;
        source.Set(u"Volume", 0.2f);
        const std::string path = (mFolder / "Soft").string();
        EXPECT_TRUE(RunOnMessageThread([&] {
            return source.Presets().SavePresetToFile(path, PresetDataId("Bank", "Soft", "Keys", "Tester"));
        }));
        return path;
    }

    /** A preset of the part instrument with Level 0.8. */
    std::string WritePartPreset()
    {
        PresetData preset;
        preset.mId = PresetDataId("Bank", "Bright", "Keys", "Tester");
        preset.mId.mInstrumentKey = static_cast<uint32_t>(kBrindle2);
        preset.mParameters["Level"] = 0.8f;
        const std::string path = (mFolder / "Bright").string();
        EXPECT_TRUE(PresetData::WritePresetFile(path, preset));
        return path;
    }

    /** A multi preset: the product's preset as its base, the part preset in part 1. */
    std::string WriteMultiPreset()
    {
        PresetData preset;
        preset.mId = PresetDataId("Bank", "Bright", "Keys", "Tester");
        preset.mId.mInstrumentKey = static_cast<uint32_t>(kBrindle2);
        preset.mParameters["Level"] = 0.8f;
        EXPECT_TRUE(preset.ConvertPresetToPatcherySlot(1, Corvell::JuceCorvellLib::eMode_Multi));
        preset.mId.mName = "Layered";
        const std::string path = (mFolder / "Layered").string();
        EXPECT_TRUE(PresetData::WritePresetFile(path, preset));
        return path;
    }

    static PresetLoadRequest Request(const std::string& path, int32_t async, int32_t part = 0)
    {
        PresetLoadRequest request;
        request.mPath = path;
        request.mInstrumentKey = part == 0 ? BaseController::kProductInstrumentKey : 60;
        request.mNotify = true;
        request.mAsync = async;
        request.mPart = part;
        return request;
    }

    /** A second engine of slot 0's processor waiting in its pending entry, not marked as
        preloaded. */
    static void ParkPendingEngine(Instance& instance)
    {
        RunOnMessageThread([&] {
            PlugInsManager& engines = *instance.mController->GetPlugInsManager();
            const int32_t processor = engines.GetSlots()[0].mProcessorId;
            EXPECT_TRUE(engines.PutProcessorInstanceInSlot(engines.GetIncomingSlots()[0], processor,
                                                           BaseController::kProductInstrumentKey));
        });
    }
    static bool HasPendingEngine(Instance& instance)
    {
        return RunOnMessageThread(
            [&] { return instance.mController->GetPlugInsManager()->GetIncomingSlots()[0].HasHandler(); });
    }

    /** Starts processing with one block; afterwards the host gives no block at all. */
    static void StartProcessingOnce(Instance& instance)
    {
        ASSERT_EQ(KeystrandTest::StartProcessing(*instance.mInstance), Steinberg::kResultOk);
        Steinberg::Vst::HostProcessData data;
        data.prepare(*instance.mInstance->mComponent, 512, Steinberg::Vst::kSample32);
        data.clearBuffers();
        data.numSamples = 256;
        ASSERT_EQ(instance.mInstance->mProcessor->process(data), Steinberg::kResultOk);
        ASSERT_TRUE(instance.mController->HasProcessingStarted());
    }

    std::filesystem::path mFolder;
    /** After the preset files exist: an instance that ends sets the process's log up again. */
    void StartLog() { mLog.Start({ "internal error" }); }

    KeystrandTest::LogCapture mLog;
};

//==============================================================================

struct SwapCase
{
    const char* mLabel;
    int32_t mAsync;
    bool mSwapSupport;
};

class PresetEngineSwapCases : public PresetEngineSwapTest, public ::testing::WithParamInterface<SwapCase>
{
};

TEST_P(PresetEngineSwapCases, ALoadGivesPendingEnginesBackOnlyWithSwapSupport)
{
    const SwapCase& c = GetParam();
    const std::string path = SaveSoftPreset();
    StartLog();
    Instance target;
    ASSERT_NE(target.mController->GetPlugInsManager(), nullptr);
    ASSERT_TRUE(target.mController->GetPlugInsManager()->ArePlugInsLoaded());
    // The product declares no transition: off until a test turns it on.
    EXPECT_FALSE(target.mController->HasEngineSwapSupport());
    target.mController->SetEngineSwapSupport(c.mSwapSupport);
    ParkPendingEngine(target);
    ASSERT_TRUE(HasPendingEngine(target));

    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, c.mAsync)); }));
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Volume") - 0.2) < 1e-6; })) << c.mLabel;
    ASSERT_TRUE(Eventually([&] { return !target.mController->IsPresetLoading(); })) << c.mLabel;

    EXPECT_EQ(HasPendingEngine(target), !c.mSwapSupport) << c.mLabel;
    EXPECT_FALSE(target.mController->IsSlotSwapPending(0)) << c.mLabel;
    // Slot 0 keeps its live engine either way, and it received the preset's values.
    const float engine = RunOnMessageThread([&] { return target.EngineValue(u"Volume"); });
    EXPECT_NEAR(engine, 0.2f, 1e-6f) << c.mLabel;
    EXPECT_EQ(mLog.Count("Timeout before end of engine swap"), 0u) << c.mLabel << mLog.AllLines();
}

INSTANTIATE_TEST_SUITE_P(Loads, PresetEngineSwapCases,
                         ::testing::Values(SwapCase { "async, swap off", 1, false },
                                           SwapCase { "sync, swap off", 0, false },
                                           SwapCase { "async, swap on", 1, true },
                                           SwapCase { "sync, swap on", 0, true }),
                         [](const auto& info) {
                             return std::string(info.param.mAsync != 0 ? "Async" : "Sync")
                                    + (info.param.mSwapSupport ? "SwapOn" : "SwapOff");
                         });

//==============================================================================

TEST_F(PresetEngineSwapTest, ALoadMarksItsPartWhileASwapOfItRunsAndKeepsThatSwapsEngine)
{
    const std::string path = SaveSoftPreset();
    StartLog();
    Instance target;
    target.mController->SetEngineSwapSupport(true);
    FakeSwapClock clock;
    clock.Install(*target.mController, 0);
    ASSERT_NO_FATAL_FAILURE(StartProcessingOnce(target));

    // A swap that the host never takes up: the audio thread gets no block.
    ParkPendingEngine(target);
    RunOnMessageThread([&] {
        target.mController->SetSlotEnginePreloaded(0, false, true);
        target.mController->WaitEndOfEngineSwap(BaseController::kProductInstrumentKey, 0, 0, false);
    });
    ASSERT_EQ(target.mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
    // The log writes its lines on a thread of its own.
    EXPECT_TRUE(Eventually([&] { return mLog.Count("Timeout before end of engine swap") == 1u; })) << mLog.AllLines();
    const int64_t ticksBefore = clock.mState->mTicks.load();

    // Synchronous: the load's first wait runs on this side of the message thread.
    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, 0)); }));
    ASSERT_TRUE(Eventually([&] { return std::abs(target.Value(u"Volume") - 0.2) < 1e-6; }));

    // The part was marked while the load waited the 100 ms out, and the mark is gone.
    EXPECT_TRUE(clock.mState->mPendingSeen.load());
    EXPECT_GE(clock.mState->mTicks.load() - ticksBefore, 100);
    EXPECT_FALSE(target.mController->IsSlotSwapPending(0));
    // The request still waits for the audio thread, with its engine.
    EXPECT_EQ(target.mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
    EXPECT_TRUE(HasPendingEngine(target));

    target.mController->SetSwapWaitHooks({});
    target.mInstance->mComponent->setActive(false);
}

TEST_F(PresetEngineSwapTest, ASwapThatNeverEndsTimesOutAndTheLoadStillFinishes)
{
    const std::string path = WriteMultiPreset();
    StartLog();
    Instance target;
    target.mController->SetEngineSwapSupport(true);
    FakeSwapClock clock;
    clock.Install(*target.mController, 0);
    ASSERT_NO_FATAL_FAILURE(StartProcessingOnce(target));

    // A multi preset prepares a fresh engine for slot 0; no block ever takes it up.
    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, 1)); }));
    ASSERT_TRUE(Eventually([&] {
        return !target.mController->IsPresetLoading()
               && RunOnMessageThread([&] { return target.Presets().GetCurrentPresetState().mPreset.mId.mName; })
                      == "Layered";
    })) << mLog.AllLines();

    EXPECT_TRUE(Eventually([&] { return mLog.Count("Timeout before end of engine swap") == 1u; })) << mLog.AllLines();
    EXPECT_EQ(target.mController->GetSlotSwapState(0), Corvell::WrapperLib::kSwapRequested);
    EXPECT_TRUE(HasPendingEngine(target));
    EXPECT_EQ(target.mController->GetSlotInstrumentKey(1), kBrindle2);

    target.mController->SetSwapWaitHooks({});
    target.mInstance->mComponent->setActive(false);
}

TEST_F(PresetEngineSwapTest, ASynchronousLoadOnTheMessageThreadEndsAPreparationThatWaitsForIt)
{
    const std::string multi = WriteMultiPreset();
    const std::string soft = SaveSoftPreset();
    StartLog();
    Instance target;
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        // The worker may be waiting for this thread to prepare the parts while the
        // synchronous load waits for the worker.
        const auto before = std::chrono::steady_clock::now();
        EXPECT_TRUE(RunOnMessageThread([&] {
            target.Presets().RequestPresetLoad(Request(multi, 1));
            std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 2));
            return target.Presets().RequestPresetLoad(Request(soft, 0));
        }));
        EXPECT_LT(std::chrono::steady_clock::now() - before, 5s) << attempt;
        ASSERT_TRUE(Eventually([&] { return !target.mController->IsPresetLoading(); })) << attempt;
        EXPECT_EQ(RunOnMessageThread([&] { return target.Presets().GetCurrentPresetState().mPreset.mId.mName; }),
                  "Soft")
            << attempt;
    }
}

// A host restores a state on the message thread while the loader waits there to prepare a
// container preset's parts: neither may wait for the other for ever. The wait is bounded here,
// so that a regression fails instead of hanging.
TEST_F(PresetEngineSwapTest, AStateRestoredWhileAContainerPresetPreparesItsPartsEnds)
{
    const std::string multi = WriteMultiPreset();
    const std::string soft = SaveSoftPreset();
    PresetData state;
    ASSERT_TRUE(PresetData::ReadPresetFile(soft, state, 0));
    StartLog();
    Instance target;
    auto* loader = target.Presets().GetPresetLoader();
    auto restored = std::make_shared<std::promise<bool>>();
    std::future<bool> done = restored->get_future();
    juce::MessageManager::callAsync([&, restored] {
        target.Presets().RequestPresetLoad(Request(multi, 1));
        // The worker takes the request and asks this thread to prepare the preset's parts.
        for (int i = 0; i < 2000 && !loader->IsBusy(); ++i)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(200ms);
        restored->set_value(target.mController->setStateFromPresetData(state, false));
    });
    const bool ended = done.wait_for(20s) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the restore waits for the loader, which waits for the message thread";
    if (!ended)
        target.Presets().Shutdown();
    ASSERT_EQ(done.wait_for(20s), std::future_status::ready);
    EXPECT_TRUE(done.get());
    ASSERT_TRUE(Eventually([&] { return !target.mController->IsPresetLoading() && !loader->IsBusy(); }));
    RunOnMessageThread([] { return true; });
    EXPECT_EQ(RunOnMessageThread([&] { return target.Presets().GetCurrentPresetState().mPreset.mId.mName; }), "Soft")
        << "the restored state is what plays";
}

//==============================================================================

class PartLoadTest : public PresetEngineSwapTest, public ::testing::WithParamInterface<int32_t>
{
};

TEST_P(PartLoadTest, APresetForPartOnePreparesThatPartForItsInstrument)
{
    const std::string path = WritePartPreset();
    StartLog();
    Instance target;
    ASSERT_EQ(target.mController->GetSlotInstrumentKey(1), 0);

    EXPECT_TRUE(RunOnMessageThread([&] { return target.Presets().RequestPresetLoad(Request(path, GetParam(), 1)); }));
    ASSERT_TRUE(Eventually([&] {
        return !target.mController->IsPresetLoading()
               && RunOnMessageThread([&] { return target.Presets().GetCurrentPresetState().mPreset.mChildren.size(); })
                      >= 1u;
    }));

    RunOnMessageThread([&] {
        Corvell::WrapperLib::SlotRecord* slot = target.mController->GetSlotLookup(1).mSlot;
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->mInstrumentKey, kBrindle2);
        const Corvell::WrapperLib::BaseParameter* level = nullptr;
        for (const auto& parameter : slot->mVstParameters)
            if (parameter != nullptr && parameter->GetName() == "Level")
                level = parameter.get();
        ASSERT_NE(level, nullptr);
        EXPECT_NEAR(level->GetValue().GetFloat(), 0.8f, 1e-6f);
        const PresetData& edited = target.Presets().GetCurrentPresetState().mPreset;
        EXPECT_EQ(edited.mChildren[0].mName, "Bright");
        EXPECT_EQ(edited.mChildren[0].mInstrumentKey, static_cast<uint32_t>(kBrindle2));
    });
    // Slot 0 keeps its own instrument.
    EXPECT_EQ(target.mController->GetSlotInstrumentKey(0), BaseController::kProductInstrumentKey);
}

INSTANTIATE_TEST_SUITE_P(AsyncAndSync, PartLoadTest, ::testing::Values(1, 0),
                         [](const auto& info) { return info.param != 0 ? "Async" : "Sync"; });

} // namespace
