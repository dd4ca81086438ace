#pragma once

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace Corvell
{

/** One named thread that sleeps until woken and then runs the request loop of the class
    deriving from it; the request queue belongs to that class.

    The deriving class T provides `void WorkerLoop()`, which must return at once when
    IsStopRequested() is true (Stop wakes the thread one last time), and calls Stop() in its
    own destructor so that the loop never runs on a half-destroyed object.
    @code
    class Loader : public WorkerThread<Loader>
    {
    public:
        Loader() { Start("Loader"); }
        ~Loader() override { Stop(); }
        void Push(Request r) { ...queue r...; Wake(); }
        void WorkerLoop() { while (!IsStopRequested() && ...) ...serve one...; }
    };
    @endcode
*/
template <class T>
class WorkerThread
{
public:
    WorkerThread() = default;
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    virtual ~WorkerThread()
    {
        try
        {
            Stop();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("internal", "Stopping a worker thread failed: ", e.what());
        }
    }

    /** Stops a running thread first, then starts a new one named `name` (15 bytes shown).
        Raises std::system_error when the thread cannot be created. */
    void Start(const std::string& name)
    {
        Stop();
        mStop.store(false);
        mWake.store(false);
        mThread = std::thread([this, name] { Body(name); });
    }

    /** Wakes the thread for the last time and joins it; nothing without a thread. Called
        from the worker itself it raises std::system_error (the join would deadlock). */
    void Stop()
    {
        if (!mThread.joinable())
            return;
        if (std::this_thread::get_id() == mThread.get_id())
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        mStop.store(true);
        Wake();
        mThread.join();
        mThread = std::thread();
    }

    bool IsRunning() const noexcept { return mThread.joinable(); }
    bool IsStopRequested() const noexcept { return mStop.load(); }
    bool IsWorkerThread() const noexcept { return std::this_thread::get_id() == mThread.get_id(); }

protected:
    /** Lets the thread run its loop once more (or right away when it sleeps). */
    void Wake()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mWake.store(true);
        mWakeCondition.notify_one();
    }

private:
    void Body(const std::string& name)
    {
        SetCurrentThreadName(name);
        std::unique_lock<std::mutex> lock(mMutex);
        while (!mStop.load())
        {
            mWakeCondition.wait(lock, [this] { return mWake.load(); });
            mWake.store(false);
            lock.unlock();
            // A thread entry: nothing may escape it, or the process ends.
            try
            {
                static_cast<T*>(this)->WorkerLoop();
            }
            catch (const std::exception& e)
            {
                CORVELL_LOG_ERROR("internal", name, ": ", e.what());
            }
            catch (...)
            {
                CORVELL_LOG_ERROR("internal", name, ": unknown exception");
            }
            lock.lock();
        }
    }

    std::thread mThread;
    std::atomic<bool> mStop{ false };
    std::mutex mMutex;
    std::condition_variable mWakeCondition;
    std::atomic<bool> mWake{ false };
};

} // namespace Corvell
