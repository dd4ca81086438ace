#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include "basictools/log/CLog.h"
#include "wrapperlib/src/VST3/JuceRuntime.h"

#include "pluginterfaces/gui/iplugview.h"

#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <atomic>
#include <condition_variable>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>
#include <mutex>
#include <thread>

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace juce
{
// JUCE's Linux dispatch step (juce_linux_Messaging.cpp); no public header declares it.
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce

namespace Corvell::WrapperLib
{

namespace
{

using Steinberg::kResultOk;
using Steinberg::tresult;
using Steinberg::Linux::FileDescriptor;
using Steinberg::Linux::IRunLoop;

constexpr std::string_view kLogCategory = "internal";
// Wakes the idle thread now and then even if no descriptor fires, as a safety net.
constexpr int kIdlePollMs = 50;
// While our thread is busy, how often it gives every descriptor's callback a turn, readable or
// not; idle, it does so on each wake-up.
constexpr auto kServeQueuedEventsEvery = std::chrono::milliseconds(10);
// Bounds one host callback's work, so a message that keeps posting cannot starve the host.
constexpr int kMaxDispatchPerCallback = 1024;
// How long a process that is ending waits for our thread to finish its current message.
constexpr auto kExitStopLimit = std::chrono::seconds(2);
// A new thread started from a stopped one's message waits for that message in these steps.
constexpr auto kPredecessorWaitStep = std::chrono::milliseconds(10);
constexpr int kPredecessorWaitSteps = 1000;

// Set once the process is ending (exit, or the module unloaded): nothing is dispatched any more.
std::atomic<bool> gProcessExiting { false };

// While a thread started inside its predecessor's last message waits to take JUCE over, other
// threads wait here before they ask JUCE which thread it serves (the predecessor goes on).
std::mutex gHandoverMutex;
std::atomic<bool> gHandingOver { false };
std::atomic<std::thread::id> gHandoverFrom {};

void WaitForHandover()
{
    if (!gHandingOver.load(std::memory_order_acquire) || gHandoverFrom.load() == std::this_thread::get_id())
        return;
    const std::lock_guard<std::mutex> lock(gHandoverMutex);
}

void SetMessageThreadToCaller()
{
    if (auto* manager = juce::MessageManager::getInstanceWithoutCreating())
        if (!manager->isThisTheMessageThread())
            manager->setCurrentThreadAsMessageThread();
}

/** Every descriptor's callback once, readable or not. Another reader of the display connection
    (a pointer query, the OpenGL driver) takes the server's events off its socket into the
    connection's queue; the socket then stays quiet and a click would wait there for the next
    mouse move. The callbacks return at once when nothing waits. */
void ServeQueuedEvents()
{
    for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(fd);
}

int DispatchPending()
{
    if (juce::MessageManager::getInstanceWithoutCreating() == nullptr)
        return 0;
    int count = 0;
    while (count < kMaxDispatchPerCallback && juce::dispatchNextMessageOnSystemQueue(true))
        ++count;
    return count;
}

/** Our message thread: JUCE's dispatch steps, sleeping in poll on JUCE's descriptors (and a
    wake-up eventfd) between them instead of spinning. */
class OwnMessageThread
{
public:
    struct Shared;

    /** `predecessor`: a stopped thread of ours still inside its last message, which this one
        waits for before it serves JUCE. */
    explicit OwnMessageThread(std::shared_ptr<Shared> predecessor = nullptr)
        : mShared(std::make_shared<Shared>())
    {
        mThread = std::thread([shared = mShared, predecessor] { Run(*shared, predecessor.get()); });
        std::unique_lock<std::mutex> lock(mShared->startMutex);
        mShared->startCondition.wait(lock, [this] { return mShared->started; });
    }

    ~OwnMessageThread()
    {
        RequestStop();
        if (!mThread.joinable())
            return;
        // Stopped from one of its own messages: it ends by itself once that message returns,
        // and the shared part outlives this object.
        if (mThread.get_id() == std::this_thread::get_id())
            mThread.detach();
        else
            mThread.join();
    }

    OwnMessageThread(const OwnMessageThread&) = delete;
    OwnMessageThread& operator=(const OwnMessageThread&) = delete;

    bool IsCurrentThread() const noexcept { return mThread.get_id() == std::this_thread::get_id(); }

    /** Asks the thread to end after its current message; does not wait. */
    void RequestStop() noexcept
    {
        mShared->stop.store(true);
        mShared->Wake();
    }

    /** Lets the thread go without joining it: for a process that is ending. */
    void Abandon() noexcept
    {
        if (mThread.joinable())
            mThread.detach();
    }

    struct Shared
    {
        Shared() : wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
        ~Shared()
        {
            if (wakeFd >= 0)
                ::close(wakeFd);
        }

        void Wake() noexcept
        {
            if (wakeFd < 0)
                return;
            const uint64_t one = 1;
            [[maybe_unused]] const auto written = ::write(wakeFd, &one, sizeof(one));
        }

        void MarkFinished()
        {
            {
                std::lock_guard<std::mutex> lock(startMutex);
                finished = true;
            }
            startCondition.notify_all();
        }

        bool WaitFinished(std::chrono::milliseconds limit)
        {
            std::unique_lock<std::mutex> lock(startMutex);
            return startCondition.wait_for(lock, limit, [this] { return finished; });
        }

        const int wakeFd;
        std::atomic<bool> stop { false };
        // Held by the thread while it dispatches, and by a host thread standing in for it.
        std::mutex dispatchGate;
        std::thread::id threadId;
        std::mutex startMutex;
        std::condition_variable startCondition;
        bool started = false;
        bool finished = false;
    };

    /** What outlives this object when it is stopped from its own thread. */
    std::shared_ptr<Shared> GetShared() const noexcept { return mShared; }

private:

    static void Run(Shared& shared, Shared* predecessor)
    {
        pthread_setname_np(pthread_self(), "Keystrand Msg");
        // Until the predecessor's message returns it is still JUCE's message thread, and no host
        // thread may stand in for this one.
        std::unique_lock<std::mutex> waiting(shared.dispatchGate, std::defer_lock);
        std::unique_lock<std::mutex> handover(gHandoverMutex, std::defer_lock);
        if (predecessor == nullptr)
            juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        else
        {
            waiting.lock();
            handover.lock();
            gHandoverFrom.store(predecessor->threadId);
            gHandingOver.store(true, std::memory_order_release);
        }
        {
            std::lock_guard<std::mutex> lock(shared.startMutex);
            shared.threadId = std::this_thread::get_id();
            shared.started = true;
        }
        shared.startCondition.notify_all();
        if (predecessor != nullptr)
        {
            // Short steps, so that a stop asked meanwhile (the same message releasing again) ends
            // the wait; a message that never returns is given up on after a while.
            for (int step = 0; step < kPredecessorWaitSteps && !shared.stop.load(); ++step)
                if (predecessor->WaitFinished(kPredecessorWaitStep))
                    break;
            if (!shared.stop.load())
                juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
            gHandingOver.store(false, std::memory_order_release);
            handover.unlock();
            waiting.unlock();
        }

        juce::MessageManager* lastManager = juce::MessageManager::getInstanceWithoutCreating();
        auto lastServed = std::chrono::steady_clock::time_point();
        while (!shared.stop.load())
        {
            try
            {
                // JUCE is touched only with the gate held: a host thread that holds it stands in
                // for this thread meanwhile.
                const std::lock_guard<std::mutex> gate(shared.dispatchGate);
                // Without a message manager JUCE's dispatch step spins for ever: wait instead.
                // A manager created anew must learn again which thread is its message thread.
                juce::MessageManager* manager = juce::MessageManager::getInstanceWithoutCreating();
                if (manager != nullptr && manager != lastManager)
                    manager->setCurrentThreadAsMessageThread();
                lastManager = manager;
                if (manager != nullptr)
                {
                    // Busy with messages or idle, events another reader queued wait no longer.
                    const auto now = std::chrono::steady_clock::now();
                    if (now - lastServed >= kServeQueuedEventsEvery)
                    {
                        lastServed = now;
                        ServeQueuedEvents();
                    }
                    if (juce::dispatchNextMessageOnSystemQueue(true))
                        continue;
                }
            }
            catch (...)
            {
                // A message must not end the thread; JUCE catches most, this catches the rest.
            }
            WaitForEvent(shared);
        }
        {
            // Whoever serves JUCE next starts only after a host thread standing in has left.
            const std::lock_guard<std::mutex> gate(shared.dispatchGate);
        }
        shared.MarkFinished();
    }

    static void WaitForEvent(Shared& shared)
    {
        std::vector<pollfd> descriptors;
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            descriptors.push_back({ fd, POLLIN, 0 });
        if (shared.wakeFd >= 0)
            descriptors.push_back({ shared.wakeFd, POLLIN, 0 });
        ::poll(descriptors.data(), static_cast<nfds_t>(descriptors.size()), kIdlePollMs);
        if (shared.wakeFd >= 0)
        {
            uint64_t value = 0;
            [[maybe_unused]] const auto read = ::read(shared.wakeFd, &value, sizeof(value));
        }
    }

    std::shared_ptr<Shared> mShared;
    std::thread mThread;
};

/** Registered with a host run loop: JUCE's descriptors as event handlers, plus a timer that
    drains the queue, both on the host's UI thread. */
class HostLoopHandler final : public Steinberg::Linux::IEventHandler,
                              public Steinberg::Linux::ITimerHandler,
                              private juce::LinuxEventLoopInternal::Listener
{
public:
    void PLUGIN_API onFDIsSet(FileDescriptor fd) override
    {
        if (gProcessExiting.load())
            return;
        try
        {
            SetMessageThreadToCaller();
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd(fd);
        }
        catch (...)
        {
        }
    }

    void PLUGIN_API onTimer() override
    {
        if (gProcessExiting.load())
            return;
        try
        {
            SetMessageThreadToCaller();
            ServeQueuedEvents();
            DispatchPending();
        }
        catch (...)
        {
        }
    }

    tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        if (obj == nullptr)
            return Steinberg::kInvalidArgument;
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::FUnknown::iid)
            || Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::IEventHandler::iid))
        {
            addRef();
            *obj = static_cast<Steinberg::Linux::IEventHandler*>(this);
            return kResultOk;
        }
        if (Steinberg::FUnknownPrivate::iidEqual(iid, Steinberg::Linux::ITimerHandler::iid))
        {
            addRef();
            *obj = static_cast<Steinberg::Linux::ITimerHandler*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    // Lives as long as the process-wide state; hosts' references do not own it.
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    /** Registers everything with loop (null: with nothing). */
    void AttachTo(IRunLoop* loop)
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        UnregisterLocked();
        mLoop = loop;
        if (mLoop == nullptr)
            return;
        if (!mListening)
        {
            juce::LinuxEventLoopInternal::registerLinuxEventLoopListener(*this);
            mListening = true;
        }
        RegisterDescriptorsLocked();
        if (mLoop->registerTimer(static_cast<Steinberg::Linux::ITimerHandler*>(this),
                                 LinuxMessageLoop::kHostTimerIntervalMs)
            == kResultOk)
            mTimerRegistered = true;
    }

    void Detach()
    {
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        UnregisterLocked();
        mLoop = nullptr;
        if (mListening)
        {
            juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener(*this);
            mListening = false;
        }
    }

private:
    void fdCallbacksChanged() override
    {
        // The host offers no way to drop one descriptor: drop all, register the current set.
        std::lock_guard<std::recursive_mutex> lock(mMutex);
        if (mLoop == nullptr)
            return;
        mLoop->unregisterEventHandler(static_cast<Steinberg::Linux::IEventHandler*>(this));
        RegisterDescriptorsLocked();
    }

    void RegisterDescriptorsLocked()
    {
        for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
            mLoop->registerEventHandler(static_cast<Steinberg::Linux::IEventHandler*>(this), fd);
    }

    void UnregisterLocked()
    {
        if (mLoop == nullptr)
            return;
        mLoop->unregisterEventHandler(static_cast<Steinberg::Linux::IEventHandler*>(this));
        if (mTimerRegistered)
            mLoop->unregisterTimer(static_cast<Steinberg::Linux::ITimerHandler*>(this));
        mTimerRegistered = false;
    }

    std::recursive_mutex mMutex;
    IRunLoop* mLoop = nullptr;
    bool mTimerRegistered = false;
    bool mListening = false;
};

void LogFailure(const char* what)
{
    CLog::Log(kLogCategory, kLogError, "message loop: ", what, "\n");
}

/** The process-wide state; never destroyed, so nothing runs in static destruction. */
struct LoopState
{
    std::mutex mutex;
    int acquireCount = 0;
    std::unique_ptr<OwnMessageThread> ownThread;
    // Set while one caller joins our thread with the mutex released.
    bool stopping = false;
    // A thread of ours stopped from one of its own messages, still finishing that message.
    std::shared_ptr<OwnMessageThread::Shared> retired;
    // Host loops in attach order, each with its attach count; the first one serves JUCE.
    std::vector<std::pair<IRunLoop*, int>> hostLoops;
    IRunLoop* servingLoop = nullptr;
    HostLoopHandler handler;
    // The process is ending: no thread starts and no host loop is served any more.
    bool exiting = false;
    // Our thread did not finish its message when the process was ending, and still runs.
    bool leftRunning = false;
    std::atomic<bool> ownThreadRunning { false };
    std::atomic<bool> servedByHost { false };
    std::atomic<int> count { 0 };
};

LoopState& State()
{
    static LoopState* state = new LoopState();
    return *state;
}

/** The entry of `runLoop` among the attached host loops (the state's mutex held). */
std::vector<std::pair<IRunLoop*, int>>::iterator FindHostLoop(LoopState& state, IRunLoop* runLoop)
{
    return std::find_if(state.hostLoops.begin(), state.hostLoops.end(),
                        [runLoop](const auto& entry) { return entry.first == runLoop; });
}

/** Puts the loop in the shape the counts and host loops ask for. Our thread is joined with the
    mutex released: a message it is running may itself call in here (deferred clean-up releasing
    an instance), and JUCE must never dispatch on two threads at once, so nothing else starts
    until the join is over. */
void Reconcile(LoopState& state, std::unique_lock<std::mutex>& lock)
{
    for (;;)
    {
        const bool wantLoop = state.acquireCount > 0 && !state.exiting;
        IRunLoop* wanted = wantLoop && !state.hostLoops.empty() ? state.hostLoops.front().first : nullptr;
        const bool wantOwnThread = wantLoop && wanted == nullptr;

        if (state.stopping)
            return; // the caller joining the thread reconciles again afterwards
        if (state.ownThread != nullptr && !wantOwnThread)
        {
            std::unique_ptr<OwnMessageThread> thread = std::move(state.ownThread);
            if (thread->IsCurrentThread())
                state.retired = thread->GetShared();
            state.ownThreadRunning.store(false);
            state.stopping = true;
            lock.unlock();
            thread.reset();
            lock.lock();
            state.stopping = false;
            continue;
        }

        // Before anyone else dispatches, a retired thread must have finished its last message.
        if (state.retired != nullptr && (wanted != nullptr || wantOwnThread)
            && state.retired->threadId != std::this_thread::get_id())
        {
            std::shared_ptr<OwnMessageThread::Shared> retired = state.retired;
            state.stopping = true;
            lock.unlock();
            const bool finished = retired->WaitFinished(std::chrono::seconds(10));
            lock.lock();
            state.stopping = false;
            if (!finished)
                LogFailure("the stopped message thread does not finish");
            if (state.retired == retired)
                state.retired.reset();
            continue;
        }

        if (wanted != state.servingLoop)
        {
            state.handler.Detach();
            state.servingLoop = nullptr;
            state.servedByHost.store(false);
            if (wanted != nullptr)
            {
                JuceRuntime::WatchProcessExit();
                state.handler.AttachTo(wanted);
                state.servingLoop = wanted;
                state.servedByHost.store(true);
                // Attach runs on the host's UI thread, which JUCE then treats as its own.
                SetMessageThreadToCaller();
            }
        }

        if (wantOwnThread && state.ownThread == nullptr)
        {
            JuceRuntime::WatchProcessExit();
            juce::MessageManager::getInstance();
            // Acquired again inside the retired thread's own message: it cannot wait for itself,
            // so the new thread does, and JUCE still dispatches on one thread at a time.
            std::shared_ptr<OwnMessageThread::Shared> predecessor;
            if (state.retired != nullptr && state.retired->threadId == std::this_thread::get_id())
                predecessor = state.retired;
            state.ownThread = std::make_unique<OwnMessageThread>(std::move(predecessor));
            state.ownThreadRunning.store(true);
        }
        if (state.acquireCount == 0)
            SetMessageThreadToCaller();
        return;
    }
}

IRunLoop* QueryRunLoop(Steinberg::FUnknown* hostObject)
{
    if (hostObject == nullptr)
        return nullptr;
    void* found = nullptr;
    if (hostObject->queryInterface(IRunLoop::iid, &found) != kResultOk || found == nullptr)
        return nullptr;
    // The attach takes its own reference.
    auto* loop = static_cast<IRunLoop*>(found);
    loop->release();
    return loop;
}

} // namespace

//==============================================================================
bool LinuxMessageLoop::Hold::Acquire() noexcept
{
    if (!mHeld)
        mHeld = LinuxMessageLoop::Acquire();
    return IsRunning();
}

void LinuxMessageLoop::Hold::Release() noexcept
{
    if (!mHeld)
        return;
    mHeld = false;
    LinuxMessageLoop::Release();
}

bool LinuxMessageLoop::Acquire() noexcept
{
    LoopState& state = State();
    try
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        ++state.acquireCount;
        state.count.store(state.acquireCount);
        Reconcile(state, lock);
    }
    catch (const std::exception& error)
    {
        LogFailure(error.what());
    }
    catch (...)
    {
        LogFailure("could not start");
    }
    return IsRunning();
}

void LinuxMessageLoop::Release() noexcept
{
    LoopState& state = State();
    try
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        if (state.acquireCount == 0)
            return;
        --state.acquireCount;
        state.count.store(state.acquireCount);
        std::vector<std::pair<IRunLoop*, int>> dropped;
        if (state.acquireCount == 0)
            dropped.swap(state.hostLoops);
        Reconcile(state, lock);
        // After Reconcile: the handler unregisters from the loops while the references hold.
        for (auto& entry : dropped)
            entry.first->release();
    }
    catch (...)
    {
        LogFailure("could not stop");
    }
}

int LinuxMessageLoop::GetAcquireCount() noexcept
{
    return State().count.load();
}

void LinuxMessageLoop::AttachHostRunLoop(IRunLoop* runLoop) noexcept
{
    if (runLoop == nullptr)
        return;
    LoopState& state = State();
    try
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        auto found = FindHostLoop(state, runLoop);
        if (found != state.hostLoops.end())
            ++found->second;
        else
        {
            runLoop->addRef();
            state.hostLoops.emplace_back(runLoop, 1);
        }
        Reconcile(state, lock);
    }
    catch (...)
    {
        LogFailure("could not attach the host run loop");
    }
}

bool LinuxMessageLoop::AttachHostRunLoop(Steinberg::FUnknown* hostObject) noexcept
{
    IRunLoop* loop = QueryRunLoop(hostObject);
    if (loop == nullptr)
        return false;
    AttachHostRunLoop(loop);
    return true;
}

void LinuxMessageLoop::DetachHostRunLoop(IRunLoop* runLoop) noexcept
{
    if (runLoop == nullptr)
        return;
    LoopState& state = State();
    try
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        auto found = FindHostLoop(state, runLoop);
        if (found == state.hostLoops.end())
            return;
        if (--found->second > 0)
            return;
        state.hostLoops.erase(found);
        Reconcile(state, lock);
        // After Reconcile: the handler unregisters from the loop while the reference holds.
        runLoop->release();
    }
    catch (...)
    {
        LogFailure("could not detach the host run loop");
    }
}

void LinuxMessageLoop::DetachHostRunLoop(Steinberg::FUnknown* hostObject) noexcept
{
    DetachHostRunLoop(QueryRunLoop(hostObject));
}

bool LinuxMessageLoop::WaitUntilStopped(std::chrono::milliseconds limit) noexcept
{
    LoopState& state = State();
    std::shared_ptr<OwnMessageThread::Shared> retired;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.ownThread != nullptr)
            return false;
        retired = state.retired;
    }
    if (retired == nullptr)
        return true;
    if (retired->threadId == std::this_thread::get_id() || !retired->WaitFinished(limit))
        return false;
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.retired == retired)
        state.retired.reset();
    return true;
}

bool LinuxMessageLoop::IsRunning() noexcept
{
    return IsOwnThreadRunning() || IsServedByHost();
}

bool LinuxMessageLoop::IsOwnThreadRunning() noexcept
{
    return State().ownThreadRunning.load();
}

bool LinuxMessageLoop::IsServedByHost() noexcept
{
    return State().servedByHost.load();
}

bool LinuxMessageLoop::IsProcessExiting() noexcept
{
    return gProcessExiting.load();
}

bool LinuxMessageLoop::StopForProcessExit() noexcept
{
    gProcessExiting.store(true);
    LoopState& state = State();
    std::unique_ptr<OwnMessageThread> thread;
    std::shared_ptr<OwnMessageThread::Shared> retired;
    bool stopped = true;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.exiting = true;
        thread = std::move(state.ownThread);
        retired = state.retired;
        stopped = !state.leftRunning;
        state.ownThreadRunning.store(false);
        state.servedByHost.store(false);
    }
    if (thread != nullptr)
    {
        thread->RequestStop();
        // Exit called from one of our own messages, or a message that does not end: leave it.
        if (thread->IsCurrentThread() || !thread->GetShared()->WaitFinished(kExitStopLimit))
        {
            thread->Abandon();
            stopped = false;
        }
    }
    if (retired != nullptr
        && (retired->threadId == std::this_thread::get_id() || !retired->WaitFinished(kExitStopLimit)))
        stopped = false;
    if (!stopped)
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        state.leftRunning = true;
    }
    return stopped;
}

struct LinuxMessageLoop::ScopedHostThreadAccess::HeldLock
{
    juce::MessageManager::Lock lock;
    HeldLock* nextRetired = nullptr;
};

namespace
{

// Released locks wait here for the message thread to free them. Kept reachable, so that a
// process that exits before that message runs holds them, rather than leaking them.
std::atomic<LinuxMessageLoop::ScopedHostThreadAccess::HeldLock*> gRetiredLocks { nullptr };

std::atomic<bool> gGateAccess { true };
std::atomic<int> gGateAccessCount { 0 };

void FreeRetiredLocks() noexcept
{
    // On the message thread: every lock on the list was gained, so the message that gained it
    // has returned before this one runs.
    auto* held = gRetiredLocks.exchange(nullptr);
    while (held != nullptr)
        delete std::exchange(held, held->nextRetired);
}

// JUCE records the thread that holds its lock in a private member and sets it only at the end
// of a round trip through the message loop. The explicit instantiation below may name the
// member (access is not checked there), so a host thread that parked our idle thread by its
// gate can hold the lock the way MessageManager::Lock does, without that round trip.
using LockHolderMember = juce::Atomic<juce::Thread::ThreadID> juce::MessageManager::*;

struct LockHolderTag
{
    friend LockHolderMember LockHolderOf(LockHolderTag);
};

template <LockHolderMember Member>
struct LockHolderAccess
{
    friend LockHolderMember LockHolderOf(LockHolderTag) { return Member; }
};

template struct LockHolderAccess<&juce::MessageManager::threadWithLock>;

LockHolderMember LockHolderOf(LockHolderTag);

/** True when a descriptor JUCE serves has something to read: a posted message, for one. */
bool JuceHasPendingWork()
{
    std::vector<pollfd> descriptors;
    for (const int fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        descriptors.push_back({ fd, POLLIN, 0 });
    return !descriptors.empty() && ::poll(descriptors.data(), static_cast<nfds_t>(descriptors.size()), 0) != 0;
}

/** Our running thread's gate, taken when that thread is between two messages with none
    waiting (an access must not overtake what was posted before it); null otherwise. */
std::shared_ptr<OwnMessageThread::Shared> TakeIdleGate()
{
    LoopState& state = State();
    std::shared_ptr<OwnMessageThread::Shared> shared;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        if (state.ownThread == nullptr || state.stopping || !state.ownThreadRunning.load())
            return nullptr;
        shared = state.ownThread->GetShared();
    }
    if (!shared->dispatchGate.try_lock())
        return nullptr;
    bool current = false;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        current = state.ownThread != nullptr && state.ownThread->GetShared() == shared
                  && state.ownThreadRunning.load() && !state.stopping;
    }
    if (!current || JuceHasPendingWork())
    {
        shared->dispatchGate.unlock();
        return nullptr;
    }
    return shared;
}

} // namespace

struct LinuxMessageLoop::ScopedHostThreadAccess::HeldGate
{
    std::shared_ptr<OwnMessageThread::Shared> shared;
};

void LinuxMessageLoop::SetGateAccess(bool enabled) noexcept
{
    gGateAccess.store(enabled);
}

int LinuxMessageLoop::GetGateAccessCount() noexcept
{
    return gGateAccessCount.load();
}

LinuxMessageLoop::ScopedHostThreadAccess::ScopedHostThreadAccess() noexcept
{
    try
    {
        WaitForHandover();
        auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        if (manager == nullptr || manager->currentThreadHasLockedMessageManager() || !IsOwnThreadRunning())
            return;
        if (gGateAccess.load())
        {
            if (auto shared = TakeIdleGate())
            {
                mGate = new HeldGate { std::move(shared) };
                (manager->*LockHolderOf(LockHolderTag {})) = juce::Thread::getCurrentThreadId();
                gGateAccessCount.fetch_add(1);
                return;
            }
        }
        auto held = std::make_unique<HeldLock>();
        held->lock.enter();
        mLock = held.release();
    }
    catch (...)
    {
        if (mGate != nullptr)
        {
            mGate->shared->dispatchGate.unlock();
            delete std::exchange(mGate, nullptr);
        }
        mLock = nullptr;
    }
}

LinuxMessageLoop::ScopedHostThreadAccess::~ScopedHostThreadAccess()
{
    if (mGate != nullptr)
    {
        if (auto* manager = juce::MessageManager::getInstanceWithoutCreating())
            (manager->*LockHolderOf(LockHolderTag {})) = juce::Thread::ThreadID {};
        mGate->shared->dispatchGate.unlock();
        delete std::exchange(mGate, nullptr);
        return;
    }
    if (mLock == nullptr)
        return;
    mLock->lock.exit();
    // JUCE's message thread marks the lock gained before it signals the lock's event, so this
    // thread may get here while that thread is still inside the event. The lock is freed by a
    // message of its own: the message thread reaches it only after that call has returned.
    HeldLock* held = std::exchange(mLock, nullptr);
    held->nextRetired = gRetiredLocks.load();
    while (!gRetiredLocks.compare_exchange_weak(held->nextRetired, held))
    {
    }
    try
    {
        juce::MessageManager::callAsync([] { FreeRetiredLocks(); });
    }
    catch (...)
    {
        // Left on the list: the next access's message frees it.
    }
}

int LinuxMessageLoop::DispatchPendingMessages() noexcept
{
    try
    {
        auto* manager = juce::MessageManager::getInstanceWithoutCreating();
        if (manager == nullptr || !manager->isThisTheMessageThread())
            return 0;
        return DispatchPending();
    }
    catch (...)
    {
        return 0;
    }
}

} // namespace Corvell::WrapperLib
