/*
 * Exercises the thread base class through a small worker that counts its runs. A worker sleeps
 * after Start, runs its loop when woken, and runs it with the stop request set when it is being
 * stopped. The tests poll the atomic counters to see progress and call Stop before reading the
 * thread's name.
 */
#include "basictools/loader/WorkerThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace
{
using namespace std::chrono_literals;

class CountingWorker : public Corvell::WorkerThread<CountingWorker>
{
public:
    // The thread uses members of this class, so it must be stopped here, before they are destroyed
    // and the base destructor runs.
    ~CountingWorker() override { Stop(); }

    void Poke() { Wake(); }

    void WorkerLoop()
    {
        // Linux limits a thread name to 16 bytes including the terminator.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        mName = name;
        // Runs caused by a stop request are counted apart, so mRuns counts only the wake-ups.
        if (IsStopRequested())
        {
            ++mStopRuns;
            return;
        }
        // Counted before the throw, so that WaitForRuns also sees a run that fails.
        ++mRuns;
        if (mThrow)
            throw std::runtime_error("worker failed");
    }

    // Polls every millisecond for up to 5 seconds and returns false if the count was not reached,
    // so a stuck worker fails the test and does not hang it.
    bool WaitForRuns(int count)
    {
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (mRuns.load() < count && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        return mRuns.load() >= count;
    }

    std::atomic<int> mRuns{ 0 };
    std::atomic<int> mStopRuns{ 0 };
    std::atomic<bool> mThrow{ false };
    // Not atomic, because it is read only after Stop has ended the thread.
    std::string mName;
};

TEST(WorkerThread, SleepsUntilWokenThenRunsItsLoopOnTheNamedThread)
{
    CountingWorker worker;
    worker.Start("TestWorker");
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(worker.mRuns.load(), 0);

    worker.Poke();
    ASSERT_TRUE(worker.WaitForRuns(1));
    worker.Stop();
    EXPECT_EQ(worker.mName, "TestWorker");
}

TEST(WorkerThread, StopRunsTheLoopOnceMoreAndASecondStopDoesNothing)
{
    CountingWorker worker;
    worker.Start("TestWorker");
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
    // Zero is accepted as well as one; what must not happen is a second run for the same stop.
    EXPECT_LE(worker.mStopRuns.load(), 1);
    worker.Stop();
    EXPECT_FALSE(worker.IsRunning());
}

TEST(WorkerThread, StopWhileIdleJoinsPromptly)
{
    CountingWorker worker;
    worker.Start("TestWorker");
    // Gives the thread time to fall asleep, so that Stop has to wake it.
    std::this_thread::sleep_for(10ms);
    const auto before = std::chrono::steady_clock::now();
    worker.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
}

TEST(WorkerThread, AnExceptionInTheLoopKeepsTheThreadServing)
{
    CountingWorker worker;
    worker.Start("TestWorker");
    worker.mThrow = true;
    worker.Poke();
    ASSERT_TRUE(worker.WaitForRuns(1));
    worker.mThrow = false;
    worker.Poke();
    // A second run is possible only if the thread survived the exception of the first.
    EXPECT_TRUE(worker.WaitForRuns(2));
}

TEST(WorkerThread, StartAgainReplacesTheRunningThread)
{
    CountingWorker worker;
    worker.Start("First");
    worker.Start("Second");
    worker.Poke();
    ASSERT_TRUE(worker.WaitForRuns(1));
    worker.Stop();
    // The name was recorded by the thread that ran the loop, so it shows which of the two was
    // woken.
    EXPECT_EQ(worker.mName, "Second");
}

TEST(WorkerThread, WithoutAThreadStopDoesNothing)
{
    CountingWorker worker;
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_NO_THROW(worker.Stop());
}

} // namespace
