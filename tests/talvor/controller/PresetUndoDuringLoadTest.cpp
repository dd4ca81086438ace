// Undo of a preset load while another load waits for its second step on the message thread:
// the preset manager refuses the reload, and the history must stay where it was rather than
// count the step as undone.

#include "Eventually.h"
#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "tests/support/LogCapture.h"
#include "wrapperlib/src/Preset/AsyncPresetLoader.h"
#include "wrapperlib/src/Undo/UndoSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace
{
using namespace std::chrono_literals;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::JuceCorvellLib::PresetLoadRequest;
using Corvell::WrapperLib::BaseController;
using KeystrandTest::Eventually;
using KeystrandTest::RunOnMessageThread;

PresetLoadRequest Request(const std::string& path, int32_t async)
{
    return KeystrandTest::ProductPresetRequest(path, async);
}

TEST(PresetUndoDuringLoad, AnUndoRefusedByARunningLoadLeavesTheHistoryWhereItWas)
{
    const std::string path = std::string(KEYSTRAND_TEST_FIXTURES) + "/Soft Bell";
    KeystrandTest::PresetInstance product;
    KeystrandTest::LogCapture log{ "preset warning" };
    // Past the quiet time of the history that initialize cleared.
    RunOnMessageThread([&] {
        product.mController->SetUndoClock([] {
            return std::chrono::duration_cast<std::chrono::nanoseconds>(
                       (std::chrono::steady_clock::now() + 10s).time_since_epoch())
                .count();
        });
    });
    Corvell::WrapperLib::UndoSystem& history = product.mController->GetUndoHistory();
    ASSERT_TRUE(RunOnMessageThread([&] { return product.Presets().RequestPresetLoad(Request(path, 0)); }));
    ASSERT_TRUE(RunOnMessageThread([&] { return history.CanUndo() && !history.CanRedo(); }));

    struct Seen
    {
        bool between = false;
        bool undone = true;
        bool canRedo = true;
        std::string name;
    };
    const Seen seen = RunOnMessageThread([&] {
        Seen result;
        // The message thread is held here: the load's first step ends on the loader thread and
        // its second step waits in the message queue.
        if (!product.Presets().RequestPresetLoad(Request(path, 1)))
            return result;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!(product.Presets().IsBusy() && !product.Presets().GetLoader().IsBusy())
               && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        result.between = product.Presets().IsBusy() && !product.Presets().GetLoader().IsBusy();
        result.undone = history.Undo();
        result.canRedo = history.CanRedo();
        result.name = product.Presets().GetCurrentPresetState().mPreset.mId.mName;
        return result;
    });
    ASSERT_TRUE(seen.between) << "the asynchronous load never stood between its steps";
    EXPECT_FALSE(seen.undone);
    EXPECT_FALSE(seen.canRedo) << "the refused undo moved the history back a step";
    EXPECT_EQ(seen.name, "Soft Bell");
    EXPECT_GE(log.Count("Preset load refused while another is applied"), 1u) << log.AllLines();

    // Once the load is through, the same undo takes a load back.
    ASSERT_TRUE(Eventually([&] { return !product.Presets().IsBusy(); }));
    EXPECT_TRUE(RunOnMessageThread([&] { return history.Undo() && history.CanRedo(); }));
}

} // namespace
