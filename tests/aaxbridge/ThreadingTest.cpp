/*
 * Checks that render calls and work on the UI thread keep out of each other's way. The first tests
 * drive the gate directly: an exclusion waits for a render call already inside, and later render
 * calls are turned away until it ends. The last test runs a real render thread over two instances
 * while the main thread plays the host's UI thread, and passes when the restores succeed and the
 * untouched instance is still heard.
 */
#include "tests/aaxbridge/BridgeTestSupport.h"

#include "aaxbridge/src/RenderGate.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace KeystrandAaxTest
{
namespace
{

using namespace std::chrono_literals;

TEST(RenderGateTest, AnExclusionWaitsForTheRenderCallInside)
{
    AAXBridge::RenderGate gate;
    // A successful entry must be paired with LeaveRender; until then the exclusion requested by
    // the other thread stays blocked in its constructor.
    ASSERT_TRUE(gate.EnterRender());
    std::atomic<bool> excluded { false };
    std::thread ui([&] {
        AAXBridge::RenderGate::Exclusion exclusive(gate);
        excluded = true;
    });
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(excluded.load()) << "the render call has not left yet";
    // The gate already counts as excluded while the exclusion is still waiting for the render call
    // to leave.
    EXPECT_TRUE(gate.IsExcluded());
    gate.LeaveRender();
    // The exclusion ends with the thread's function, so after the join the gate must be open
    // again.
    ui.join();
    EXPECT_TRUE(excluded.load());
    EXPECT_FALSE(gate.IsExcluded());
}

TEST(RenderGateTest, RenderCallsSkipWhileExcluded)
{
    AAXBridge::RenderGate gate;
    {
        AAXBridge::RenderGate::Exclusion first(gate);
        // Two exclusions may overlap, even on one thread, without blocking each other.
        AAXBridge::RenderGate::Exclusion second(gate);
        // A refused entry is not followed by LeaveRender.
        EXPECT_FALSE(gate.EnterRender());
    }
    EXPECT_TRUE(gate.EnterRender());
    gate.LeaveRender();
}

// The host's render thread plays two instances while its UI thread restores chunks, moves
// parameters and runs the editor timer of one of them.
TEST(BridgeThreadingTest, ChunksAndParametersOnTheUiThreadWhileTheRenderThreadPlays)
{
    auto busy = NewInstance();
    auto steady = NewInstance();
    const std::vector<unsigned char> moduleChunk = busy->GetChunk(kModuleChunkId).mRecord;
    const std::vector<unsigned char> controlsChunk = busy->GetChunk(AAX_FourCC("elck")).mRecord;
    const auto parameters = ModuleProbe::ReadChunk(moduleChunk);
    const int32_t moved = ModuleProbe::FirstContinuousParameter(parameters);
    ASSERT_GE(moved, 0);
    TestViewContainer container;
    AAX_CEffectGUI* gui = busy->OpenEditor(container);
    ASSERT_NE(gui, nullptr);

    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };
    // Not atomic: only the render thread adds to it, and the main thread reads it after the join.
    double steadyEnergy = 0.0;
    std::thread render([&] {
        while (!stop.load())
        {
            // Blocks 0, 50, 100 and so on start a new note in both instances, so that there is
            // something to hear all along.
            if (blocks.load() % 50 == 0)
            {
                busy->MidiInput().Add(0, { 0x90, 60, 100 });
                steady->MidiInput().Add(0, { 0x90, 67, 100 });
            }
            EffectInstance::RenderTogether({ busy.get(), steady.get() }, 128);
            steadyEnergy += steady->OutputEnergy(128);
            blocks.fetch_add(1);
        }
    });

    // A few restores at least, while the render thread runs a few hundred blocks.
    int restores = 0;
    while (restores < 3 || blocks.load() < 200)
    {
        // EXPECT and not ASSERT inside the loop: an early return would destroy a thread that is
        // still joinable, which terminates the process.
        EXPECT_EQ(busy->SetChunk(kModuleChunkId, moduleChunk), AAX_SUCCESS);
        EXPECT_EQ(busy->SetChunk(AAX_FourCC("elck"), controlsChunk), AAX_SUCCESS);
        // Sweeps the parameter from 0.0 to 0.9 in tenths and starts over; restore 13, for example,
        // sets 0.3.
        busy->SetParameter(std::to_string(moved), (restores % 10) / 10.0);
        busy->DispatchPackets();
        busy->Parameters().NotificationReceived(restores % 2 ? AAX_eNotificationEvent_EnteringOfflineMode
                                                             : AAX_eNotificationEvent_ExitingOfflineMode,
                                                nullptr, 0);
        gui->TimerWakeup();
        EXPECT_EQ(busy->GetChunk(kModuleChunkId).mResult, AAX_SUCCESS);
        ++restores;
    }
    stop = true;
    // The join comes before the editor is closed and the energy is read, so neither happens during
    // a render call.
    render.join();
    busy->CloseEditor();
    EXPECT_GT(steadyEnergy, 1e-3) << "the other instance played throughout";
}

} // namespace
} // namespace KeystrandAaxTest
