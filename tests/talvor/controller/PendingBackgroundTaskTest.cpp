// The instance's pending background task: the preset browser is refreshed, and the instance
// terminated, only once it has ended.

#include "PresetInstance.h"
#include "RunOnMessageThread.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace
{
using KeystrandTest::PresetInstance;
using KeystrandTest::RunOnMessageThread;
using namespace std::chrono_literals;

/** A task that ends a little later, then marks `done`. */
std::future<void> SlowTask(std::atomic<bool>& done)
{
    // The async policy gives the sleep a thread of its own; a deferred task would not start until
    // someone waited for it. The lambda holds a reference to the flag, so the flag has to outlive
    // the task.
    return std::async(std::launch::async, [&done] {
        std::this_thread::sleep_for(200ms);
        done.store(true);
    });
}

TEST(PendingBackgroundTask, TheBrowserRefreshWaitsForIt)
{
    PresetInstance product;
    std::atomic<bool> done { false };
    RunOnMessageThread([&] { product.mController->SetPendingBackgroundTask(SlowTask(done)); });
    RunOnMessageThread([&] { product.Presets().RefreshPresetBrowser(); });
    // The task sets the flag only after 200 ms, so finding it set as soon as the refresh returns
    // means the refresh waited.
    EXPECT_TRUE(done.load());
    // Taken: a second refresh has nothing to wait for.
    EXPECT_FALSE(RunOnMessageThread([&] { return product.mController->FinishPendingBackgroundTask(); }));
}

TEST(PendingBackgroundTask, AFailedTaskIsLoggedAndTheRefreshGoesOn)
{
    PresetInstance product;
    KeystrandTest::LogCapture log({ "internal error" });
    RunOnMessageThread([&] {
        product.mController->SetPendingBackgroundTask(
            std::async(std::launch::async, [] { throw std::runtime_error("disk gone"); }));
    });
    // The exception is thrown on the task's thread and kept in its future, so it surfaces where
    // the future is collected, here inside the refresh.
    EXPECT_NO_THROW(RunOnMessageThread([&] { product.Presets().RefreshPresetBrowser(); }));
    EXPECT_EQ(log.Count("The background task of the instance failed: disk gone"), 1u) << log.AllLines();
}

TEST(PendingBackgroundTask, ANewTaskWaitsForTheOneBefore)
{
    PresetInstance product;
    std::atomic<bool> first { false };
    std::atomic<bool> second { false };
    RunOnMessageThread([&] { product.mController->SetPendingBackgroundTask(SlowTask(first)); });
    RunOnMessageThread([&] { product.mController->SetPendingBackgroundTask(SlowTask(second)); });
    // Setting the second task had to wait for the first to end. The second is then still pending,
    // and Terminate has to wait for it before its flag is read.
    EXPECT_TRUE(first.load());
    product.Terminate();
    EXPECT_TRUE(second.load());
}

TEST(PendingBackgroundTask, TerminateWaitsForIt)
{
    PresetInstance product;
    std::atomic<bool> done { false };
    RunOnMessageThread([&] { product.mController->SetPendingBackgroundTask(SlowTask(done)); });
    // Called explicitly because the flag is declared after the product and would be destroyed
    // before the product's destructor terminates it.
    product.Terminate();
    EXPECT_TRUE(done.load());
}

} // namespace
