#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include "pluginterfaces/gui/iplugview.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace
{

using Corvell::WrapperLib::LinuxMessageLoop;
using namespace Steinberg;
using Steinberg::Linux::FileDescriptor;
using Steinberg::Linux::IEventHandler;
using Steinberg::Linux::IRunLoop;
using Steinberg::Linux::ITimerHandler;
using Steinberg::Linux::TimerInterval;

constexpr auto kWaitLimit = std::chrono::seconds(10);

/** A flag another thread raises; waiting on it blocks on a condition, not on time. */
class Signal
{
public:
    void Raise()
    {
        // Notified under the lock: the waiter may destroy the signal as soon as it wakes.
        std::lock_guard<std::mutex> lock(mMutex);
        mRaised = true;
        mCondition.notify_all();
    }

    bool Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mCondition.wait_for(lock, kWaitLimit, [this] { return mRaised; });
    }

    bool IsRaised()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRaised;
    }

private:
    std::mutex mMutex;
    std::condition_variable mCondition;
    bool mRaised = false;
};

class OneShotTimer : public juce::Timer
{
public:
    explicit OneShotTimer(Signal& fired) : mFired(fired) {}
    ~OneShotTimer() override { stopTimer(); }

    void timerCallback() override
    {
        stopTimer();
        mFired.Raise();
    }

private:
    Signal& mFired;
};

/** A host run loop that records what is registered with it; the test pumps it by hand, on the
    test thread, as a host's UI thread would. */
class FakeRunLoop : public IRunLoop
{
public:
    tresult PLUGIN_API registerEventHandler(IEventHandler* handler, FileDescriptor fd) override
    {
        if (handler == nullptr)
            return kInvalidArgument;
        mHandlers.push_back({ handler, fd });
        return kResultOk;
    }

    tresult PLUGIN_API unregisterEventHandler(IEventHandler* handler) override
    {
        mHandlers.erase(std::remove_if(mHandlers.begin(), mHandlers.end(),
                                       [handler](const auto& entry) { return entry.first == handler; }),
                        mHandlers.end());
        return kResultOk;
    }

    tresult PLUGIN_API registerTimer(ITimerHandler* handler, TimerInterval milliseconds) override
    {
        mTimers.push_back(handler);
        mLastInterval = milliseconds;
        return kResultOk;
    }

    tresult PLUGIN_API unregisterTimer(ITimerHandler* handler) override
    {
        mTimers.erase(std::remove(mTimers.begin(), mTimers.end(), handler), mTimers.end());
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, IRunLoop::iid))
        {
            addRef();
            *obj = static_cast<IRunLoop*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return static_cast<uint32>(++mReferences); }
    uint32 PLUGIN_API release() override { return static_cast<uint32>(--mReferences); }

    /** Serves ready descriptors and fires the timers until done holds, waiting in poll. */
    bool PumpUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::vector<pollfd> descriptors;
            for (const auto& entry : mHandlers)
                descriptors.push_back({ entry.second, POLLIN, 0 });
            ::poll(descriptors.data(), static_cast<nfds_t>(descriptors.size()), 10);
            const auto handlers = mHandlers;
            for (size_t i = 0; i < descriptors.size(); ++i)
                if ((descriptors[i].revents & POLLIN) != 0)
                    handlers[i].first->onFDIsSet(handlers[i].second);
            for (ITimerHandler* timer : std::vector<ITimerHandler*>(mTimers))
                timer->onTimer();
        }
        return true;
    }

    size_t HandlerCount() const { return mHandlers.size(); }
    size_t TimerCount() const { return mTimers.size(); }
    TimerInterval LastInterval() const { return mLastInterval; }
    int References() const { return mReferences; }

private:
    std::vector<std::pair<IEventHandler*, FileDescriptor>> mHandlers;
    std::vector<ITimerHandler*> mTimers;
    TimerInterval mLastInterval = 0;
    int mReferences = 1;
};

/** A host context that offers a run loop, or none. */
class FakeHostContext : public FUnknown
{
public:
    explicit FakeHostContext(IRunLoop* loop) : mLoop(loop) {}

    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        if (mLoop != nullptr && FUnknownPrivate::iidEqual(iid, IRunLoop::iid))
            return mLoop->queryInterface(iid, obj);
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    IRunLoop* mLoop;
};

class LinuxMessageLoopTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Nothing may stay held into the next test.
        while (LinuxMessageLoop::GetAcquireCount() > 0)
            LinuxMessageLoop::Release();
        // JUCE shuts down after this: no thread of ours may still be dispatching.
        EXPECT_TRUE(LinuxMessageLoop::WaitUntilStopped(kWaitLimit));
        // The test thread is the message thread again: drop what is still queued.
        LinuxMessageLoop::DispatchPendingMessages();
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(LinuxMessageLoopTest, RunsPostedMessagesAndTimersOnItsOwnThreadWithoutAHostLoop)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    EXPECT_FALSE(LinuxMessageLoop::IsServedByHost());

    Signal posted;
    std::atomic<bool> onMessageThread { false };
    juce::MessageManager::callAsync([&] {
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        posted.Raise();
    });
    ASSERT_TRUE(posted.Wait());
    EXPECT_TRUE(onMessageThread.load());
    EXPECT_FALSE(juce::MessageManager::getInstance()->isThisTheMessageThread());

    Signal fired;
    OneShotTimer timer(fired);
    juce::MessageManager::callAsync([&] { timer.startTimer(5); });
    EXPECT_TRUE(fired.Wait());
    Signal stopped;
    juce::MessageManager::callAsync([&] {
        timer.stopTimer();
        stopped.Raise();
    });
    ASSERT_TRUE(stopped.Wait());
}

TEST_F(LinuxMessageLoopTest, HandsJuceToTheHostLoopAndTakesItBackOnDetach)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    FakeRunLoop hostLoop;

    LinuxMessageLoop::AttachHostRunLoop(&hostLoop);
    EXPECT_TRUE(LinuxMessageLoop::IsServedByHost());
    EXPECT_FALSE(LinuxMessageLoop::IsOwnThreadRunning());
    EXPECT_TRUE(LinuxMessageLoop::IsRunning());
    EXPECT_GE(hostLoop.HandlerCount(), 1u);
    EXPECT_EQ(hostLoop.TimerCount(), 1u);
    EXPECT_EQ(hostLoop.LastInterval(), LinuxMessageLoop::kHostTimerIntervalMs);
    EXPECT_GT(hostLoop.References(), 1);

    // Posted messages and timers now run only when the host's loop serves them, on its thread.
    Signal posted;
    juce::MessageManager::callAsync([&] { posted.Raise(); });
    ASSERT_TRUE(hostLoop.PumpUntil([&] { return posted.IsRaised(); }));
    EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());

    Signal fired;
    OneShotTimer timer(fired);
    timer.startTimer(5);
    EXPECT_TRUE(hostLoop.PumpUntil([&] { return fired.IsRaised(); }));

    LinuxMessageLoop::DetachHostRunLoop(&hostLoop);
    EXPECT_EQ(hostLoop.HandlerCount(), 0u);
    EXPECT_EQ(hostLoop.TimerCount(), 0u);
    EXPECT_EQ(hostLoop.References(), 1);
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    EXPECT_FALSE(LinuxMessageLoop::IsServedByHost());

    Signal afterDetach;
    juce::MessageManager::callAsync([&] { afterDetach.Raise(); });
    EXPECT_TRUE(afterDetach.Wait());
}

TEST_F(LinuxMessageLoopTest, EveryDescriptorsCallbackHasATurnThoughNothingArrivesOnIt)
{
    // Events another reader took off a connection wait in its queue, not on its descriptor: the
    // loops give each callback a turn even when its descriptor stays quiet.
    int quiet[2] = { -1, -1 };
    ASSERT_EQ(::pipe(quiet), 0);
    std::atomic<int> turns { 0 };
    juce::LinuxEventLoop::registerFdCallback(quiet[0], [&](int) { ++turns; });
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());

    const auto twoMoreTurns = [&](const std::function<bool(const std::function<bool()>&)>& waitUntil) {
        const int start = turns.load();
        return waitUntil([&] { return turns.load() >= start + 2; });
    };
    // Our own message thread, between its waits.
    EXPECT_TRUE(twoMoreTurns([](const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kWaitLimit;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    })) << "on our own thread";
    // The host's loop, on its timer.
    FakeRunLoop hostLoop;
    LinuxMessageLoop::AttachHostRunLoop(&hostLoop);
    EXPECT_TRUE(twoMoreTurns([&](const std::function<bool()>& done) { return hostLoop.PumpUntil(done); }))
        << "on the host's loop";
    LinuxMessageLoop::DetachHostRunLoop(&hostLoop);

    juce::LinuxEventLoop::unregisterFdCallback(quiet[0]);
    ::close(quiet[0]);
    ::close(quiet[1]);
}

TEST_F(LinuxMessageLoopTest, FindsTheRunLoopOnAHostObjectWhenItOffersOne)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    FakeRunLoop hostLoop;
    FakeHostContext withLoop(&hostLoop);
    FakeHostContext withoutLoop(nullptr);

    EXPECT_FALSE(LinuxMessageLoop::AttachHostRunLoop(static_cast<FUnknown*>(&withoutLoop)));
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    LinuxMessageLoop::AttachHostRunLoop(static_cast<FUnknown*>(nullptr));
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());

    ASSERT_TRUE(LinuxMessageLoop::AttachHostRunLoop(static_cast<FUnknown*>(&withLoop)));
    EXPECT_TRUE(LinuxMessageLoop::IsServedByHost());
    // The same loop from the plug frame too: served once, detached after both.
    LinuxMessageLoop::AttachHostRunLoop(&hostLoop);
    LinuxMessageLoop::DetachHostRunLoop(static_cast<FUnknown*>(&withLoop));
    EXPECT_TRUE(LinuxMessageLoop::IsServedByHost());
    LinuxMessageLoop::DetachHostRunLoop(&hostLoop);
    EXPECT_FALSE(LinuxMessageLoop::IsServedByHost());
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    EXPECT_EQ(hostLoop.References(), 1);
}

TEST_F(LinuxMessageLoopTest, CountsHoldsAcrossInstancesAndStopsAfterTheLast)
{
    LinuxMessageLoop::Hold first;
    LinuxMessageLoop::Hold second;
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());

    // An instance initialised twice holds once.
    ASSERT_TRUE(first.Acquire());
    ASSERT_TRUE(first.Acquire());
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 1);
    ASSERT_TRUE(second.Acquire());
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 2);

    first.Release();
    first.Release();
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 1);
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    Signal stillServed;
    juce::MessageManager::callAsync([&] { stillServed.Raise(); });
    EXPECT_TRUE(stillServed.Wait());

    second.Release();
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 0);
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());
    LinuxMessageLoop::Release(); // one too many: ignored
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 0);

    // Stopped: a message waits for whoever is the message thread now (the releasing one).
    Signal queued;
    juce::MessageManager::callAsync([&] { queued.Raise(); });
    EXPECT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
    EXPECT_FALSE(queued.IsRaised());
    EXPECT_GE(LinuxMessageLoop::DispatchPendingMessages(), 1);
    EXPECT_TRUE(queued.IsRaised());

    // A second pair starts it again.
    ASSERT_TRUE(first.Acquire());
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    Signal restarted;
    juce::MessageManager::callAsync([&] { restarted.Raise(); });
    EXPECT_TRUE(restarted.Wait());
    first.Release();
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());
}

TEST_F(LinuxMessageLoopTest, ServesAJuceStartedAgainAfterTheLastRelease)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    hold.Release();
    ASSERT_TRUE(LinuxMessageLoop::WaitUntilStopped(kWaitLimit));
    // The last instance shut JUCE down; a new one starts it again.
    juce::MessageManager::deleteInstance();
    juce::MessageManager::getInstance();

    ASSERT_TRUE(hold.Acquire());
    Signal posted;
    juce::MessageManager::callAsync([&] { posted.Raise(); });
    EXPECT_TRUE(posted.Wait());
    hold.Release();
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());
}

TEST_F(LinuxMessageLoopTest, TheLastReleaseDropsTheHostLoopToo)
{
    FakeRunLoop hostLoop;
    {
        LinuxMessageLoop::Hold hold;
        ASSERT_TRUE(hold.Acquire());
        LinuxMessageLoop::AttachHostRunLoop(&hostLoop);
        ASSERT_TRUE(LinuxMessageLoop::IsServedByHost());
    }
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());
    EXPECT_EQ(hostLoop.HandlerCount(), 0u);
    EXPECT_EQ(hostLoop.TimerCount(), 0u);
    EXPECT_EQ(hostLoop.References(), 1);
}

/** Bumps a plain counter from the message thread every millisecond. */
class CountingTimer : public juce::Timer
{
public:
    void timerCallback() override { ++mTicks; }
    int mTicks = 0; // deliberately not atomic: only the message thread (or its stand-in) touches it
};

TEST_F(LinuxMessageLoopTest, AHostThreadStandsInForTheMessageThreadWhileItHoldsAccess)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    CountingTimer timer;
    Signal started;
    juce::MessageManager::callAsync([&] {
        timer.startTimer(1);
        started.Raise();
    });
    ASSERT_TRUE(started.Wait());

    for (int round = 0; round < 20; ++round)
    {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        ASSERT_TRUE(access.IsHolding());
        EXPECT_TRUE(juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager());
        // The message thread is parked: its timer cannot move the counter under our feet.
        const int before = timer.mTicks;
        for (int spin = 0; spin < 2000; ++spin)
            std::this_thread::yield();
        EXPECT_EQ(timer.mTicks, before);
        timer.mTicks += 1000;

        // A nested access on the same thread neither waits nor takes a second lock.
        const LinuxMessageLoop::ScopedHostThreadAccess nested;
        EXPECT_FALSE(nested.IsHolding());
    }
    EXPECT_FALSE(juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager());

    // On the message thread itself there is nothing to take.
    Signal checked;
    std::atomic<bool> heldThere { true };
    juce::MessageManager::callAsync([&] {
        timer.stopTimer();
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        heldThere = access.IsHolding();
        checked.Raise();
    });
    ASSERT_TRUE(checked.Wait());
    EXPECT_FALSE(heldThere.load());
    EXPECT_GE(timer.mTicks, 20000);
}

TEST_F(LinuxMessageLoopTest, ShortAccessesOutliveNoLockTheMessageThreadStillTouches)
{
    // JUCE's message thread marks the lock gained before it signals the lock's event: an
    // access that ends at once used to free the lock while that thread was still signalling
    // it (a use after free that the address sanitizer reports within a few thousand rounds).
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    for (int round = 0; round < 5000; ++round)
    {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        ASSERT_TRUE(access.IsHolding()) << round;
    }
    // The locks are freed by messages of their own: all of them run.
    Signal drained;
    juce::MessageManager::callAsync([&] { drained.Raise(); });
    ASSERT_TRUE(drained.Wait());
    EXPECT_FALSE(juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager());
}

TEST_F(LinuxMessageLoopTest, UnderAHostLoopTheAccessTakesNothing)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    FakeRunLoop hostLoop;
    LinuxMessageLoop::AttachHostRunLoop(&hostLoop);
    std::atomic<bool> held { true };
    // A thread of the host that is not its loop's: the loop is not ours to park.
    std::thread other([&] {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        held = access.IsHolding();
    });
    other.join();
    EXPECT_FALSE(held.load());
    LinuxMessageLoop::DetachHostRunLoop(&hostLoop);
}

TEST_F(LinuxMessageLoopTest, ALastReleaseFromAPostedMessageDoesNotHang)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    Signal released;
    // Deferred clean-up: the last instance goes away inside a message on our own thread.
    juce::MessageManager::callAsync([&] {
        hold.Release();
        released.Raise();
    });
    ASSERT_TRUE(released.Wait());
    EXPECT_EQ(LinuxMessageLoop::GetAcquireCount(), 0);
    EXPECT_FALSE(LinuxMessageLoop::IsRunning());
    EXPECT_TRUE(LinuxMessageLoop::WaitUntilStopped(kWaitLimit));

    // A new hold waits for that thread before starting its own.
    Signal again;
    ASSERT_TRUE(hold.Acquire());
    juce::MessageManager::callAsync([&] { again.Raise(); });
    EXPECT_TRUE(again.Wait());
    hold.Release();
    // The test thread serves JUCE again from here on.
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}

TEST_F(LinuxMessageLoopTest, AnInstanceEndedAndStartedAgainInsideOurMessageKeepsJuceOnOneThread)
{
    LinuxMessageLoop::Hold hold;
    ASSERT_TRUE(hold.Acquire());
    std::atomic<bool> firstRunning { false };
    std::atomic<bool> stillMessageThread { false };
    std::atomic<bool> overlapped { true };
    std::atomic<bool> nextOnMessageThread { false };
    Signal next;
    // A host terminating and initializing again from a call we made on our own thread.
    juce::MessageManager::callAsync([&] {
        firstRunning = true;
        hold.Release();
        EXPECT_TRUE(hold.Acquire());
        juce::MessageManager::callAsync([&] {
            overlapped = firstRunning.load();
            nextOnMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
            next.Raise();
        });
        // The rest of this message still runs as JUCE's message thread, and alone.
        stillMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        firstRunning = false;
    });
    ASSERT_TRUE(next.Wait());
    EXPECT_TRUE(stillMessageThread.load());
    EXPECT_FALSE(overlapped.load());
    EXPECT_TRUE(nextOnMessageThread.load());
    EXPECT_TRUE(LinuxMessageLoop::IsOwnThreadRunning());
    hold.Release();
    EXPECT_TRUE(LinuxMessageLoop::WaitUntilStopped(kWaitLimit));
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
}


/** What one access saw, and the order in which it and the messages around it ran. */
struct AccessTrace
{
    std::vector<std::string> events;
    bool holding = false;
    bool lockedInside = false;
    bool messageThreadInside = true;
    bool lockedAfter = true;
    bool overlapped = false;

    bool operator==(const AccessTrace&) const = default;

    friend std::ostream& operator<<(std::ostream& out, const AccessTrace& trace)
    {
        for (const std::string& event : trace.events)
            out << event << "; ";
        return out << "holding " << trace.holding << ", locked inside " << trace.lockedInside
                   << ", message thread inside " << trace.messageThreadInside << ", locked after "
                   << trace.lockedAfter << ", overlapped " << trace.overlapped;
    }
};

struct AccessCase
{
    const char* name;
    bool postBefore;  // the host thread posts a message just before the access
    bool busy;        // our thread is inside a long message when the access starts
    bool timer;       // a timer of ours keeps ticking around the access
};

/** Runs one case on a fresh loop, with the gate or with JUCE's lock message. */
AccessTrace RunAccessCase(const AccessCase& c, bool gate)
{
    LinuxMessageLoop::SetGateAccess(gate);
    AccessTrace trace;
    std::mutex eventsMutex;
    std::atomic<bool> inAccess { false };
    std::atomic<bool> overlapped { false };
    auto record = [&](const std::string& event) {
        if (inAccess.load())
            overlapped = true;
        std::lock_guard<std::mutex> lock(eventsMutex);
        trace.events.push_back(event);
    };

    LinuxMessageLoop::Hold hold;
    EXPECT_TRUE(hold.Acquire());
    struct Ticking : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    } ticking;
    ticking.onTick = [&] {
        if (inAccess.load())
            overlapped = true;
    };
    if (c.timer)
    {
        Signal started;
        juce::MessageManager::callAsync([&] {
            ticking.startTimer(1);
            started.Raise();
        });
        EXPECT_TRUE(started.Wait());
    }
    // Our thread has gone idle once before the case starts.
    Signal idle;
    juce::MessageManager::callAsync([&] { idle.Raise(); });
    EXPECT_TRUE(idle.Wait());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));

    Signal inside;
    Signal release;
    std::thread releaser;
    if (c.busy)
    {
        juce::MessageManager::callAsync([&] {
            record("busy begins");
            inside.Raise();
            release.Wait();
            record("busy ends");
        });
        EXPECT_TRUE(inside.Wait());
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release.Raise();
        });
    }
    if (c.postBefore)
        juce::MessageManager::callAsync([&] { record("posted"); });
    {
        const LinuxMessageLoop::ScopedHostThreadAccess access;
        record("access begins");
        inAccess = true;
        trace.holding = access.IsHolding();
        trace.lockedInside = juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
        trace.messageThreadInside = juce::MessageManager::getInstance()->isThisTheMessageThread();
        // Long enough for the timer to fire were the thread not parked.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const LinuxMessageLoop::ScopedHostThreadAccess nested;
        if (nested.IsHolding())
            trace.events.push_back("nested access holds");
        inAccess = false;
        record("access ends");
    }
    trace.lockedAfter = juce::MessageManager::getInstance()->currentThreadHasLockedMessageManager();
    if (releaser.joinable())
        releaser.join();
    Signal drained;
    juce::MessageManager::callAsync([&] {
        ticking.stopTimer();
        drained.Raise();
    });
    EXPECT_TRUE(drained.Wait());
    trace.overlapped = overlapped.load();
    LinuxMessageLoop::SetGateAccess(true);
    return trace;
}

TEST_F(LinuxMessageLoopTest, TheGateGivesWhatTheLockMessageGives)
{
    const AccessCase cases[] = {
        { "idle", false, false, false },
        { "idle with a timer", false, false, true },
        { "a message posted just before", true, false, false },
        { "a message posted just before, with a timer", true, false, true },
        { "inside a long message", false, true, false },
        { "inside a long message, one more posted", true, true, true },
    };
    for (const AccessCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int takenBefore = LinuxMessageLoop::GetGateAccessCount();
        const AccessTrace withGate = RunAccessCase(c, true);
        const bool gateTaken = LinuxMessageLoop::GetGateAccessCount() > takenBefore;
        const AccessTrace withLock = RunAccessCase(c, false);
        EXPECT_EQ(withGate, withLock);
        EXPECT_TRUE(withGate.holding);
        EXPECT_TRUE(withGate.lockedInside);
        EXPECT_FALSE(withGate.messageThreadInside);
        EXPECT_FALSE(withGate.lockedAfter);
        EXPECT_FALSE(withGate.overlapped);
        EXPECT_FALSE(withLock.overlapped);
        // An idle thread with nothing waiting is passed by the gate; a busy one never.
        if (!c.postBefore && !c.busy && !c.timer)
        {
            EXPECT_TRUE(gateTaken);
        }
        if (c.busy)
        {
            EXPECT_FALSE(gateTaken);
        }
        std::vector<std::string> expected;
        if (c.busy)
            expected = { "busy begins", "busy ends" };
        if (c.postBefore)
            expected.push_back("posted");
        expected.push_back("access begins");
        expected.push_back("access ends");
        EXPECT_EQ(withGate.events, expected);
    }
}

} // namespace
