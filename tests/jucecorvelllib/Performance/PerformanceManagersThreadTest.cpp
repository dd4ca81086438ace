/*
 * Checks that one background thread serves several performance managers. Managers join through
 * their constructor and leave when destroyed; the thread starts with the first and stops after the
 * last. The thread object is declared ahead of its managers so that it outlives them. Effects of
 * the thread are polled through WaitFor.
 */
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "jucecorvelllib/src/Performance/PerformanceManagersThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Corvell::JuceCorvellLib::Performance;

namespace
{
// Waits for a background-thread effect, failing after a generous deadline.
template <typename Condition>
bool WaitFor(Condition condition)
{
    // A steady clock is used because a change of the system time must not shorten or stretch the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(PerformanceManagersThread, RunsWhileManagersAreRegistered)
{
    PerformanceManagersThread thread;
    EXPECT_FALSE(thread.IsRunning());
    {
        PerformanceManagerImpl first(&thread);
        PerformanceManagerImpl second(&thread);
        EXPECT_EQ(thread.GetNumManagers(), 2u);
        // Collecting begins on the background thread, so it may lag behind the constructor.
        ASSERT_TRUE(WaitFor([&] { return first.IsCollecting(); }));
        EXPECT_TRUE(second.IsThreadRunning());
    }
    EXPECT_EQ(thread.GetNumManagers(), 0u);
    // Checked without waiting, so the thread must have stopped by the time the last manager's
    // destructor returns.
    EXPECT_FALSE(thread.IsRunning());
}

TEST(PerformanceManagersThread, DrainsEveryManagerAndComputesStatistics)
{
    PerformanceManagersThread thread;
    PerformanceManagerImpl first(&thread);
    PerformanceManagerImpl second(&thread);
    first.SetStatisticsEnabled(true);
    AudioStatisticsRecord record;
    record.totalTimeMs = 3.0f;
    record.blockSize = 256;
    record.sampleRate = 44100.0f;
    for (int i = 0; i < 10; ++i)
    {
        first.PushAudioStatistics(record);
        second.PushAudioStatistics(record);
    }
    std::vector<AudioStatisticsRecord> history;
    ASSERT_TRUE(WaitFor([&] { return first.GetAudioHistory(history, 100) == 10 && second.GetAudioHistory(history, 100) == 10; }));
    // Statistics may be computed later than the drain, so they get a wait of their own.
    ASSERT_TRUE(WaitFor([&] { return first.GetAudioStatistics().maximum[0] == 3.0f; }));
    EXPECT_EQ(first.GetAudioHistoryCapacity(), 172u); // 44100 / 256
}

TEST(PerformanceManagersThread, RestartsForALaterManager)
{
    PerformanceManagersThread thread;
    {
        PerformanceManagerImpl manager(&thread);
        ASSERT_TRUE(WaitFor([&] { return manager.IsCollecting(); }));
    }
    EXPECT_FALSE(thread.IsRunning());
    // The same thread object must be able to start again after a full stop.
    PerformanceManagerImpl later(&thread);
    EXPECT_TRUE(WaitFor([&] { return later.IsCollecting(); }));
}

TEST(PerformanceManagersThread, ManagerWithoutThreadIsNotCollecting)
{
    PerformanceManagerImpl manager(nullptr);
    EXPECT_FALSE(manager.IsCollecting());
    EXPECT_FALSE(manager.IsThreadRunning());
}

} // namespace
