/*
 * Serves a list of managers in turn from one JUCE thread. Register and Unregister change the list
 * under a mutex and start or stop the thread with its first and last entry. Each round of run
 * holds that mutex while ServeManagers works, so a manager cannot leave the list while it is being
 * served.
 */
#include "jucecorvelllib/src/Performance/PerformanceManagersThread.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Performance/IPerformanceManager.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib::Performance
{

PerformanceManagersThread& PerformanceManagersThread::GetInstance()
{
    static PerformanceManagersThread thread;
    return thread;
}

PerformanceManagersThread::PerformanceManagersThread()
    : juce::Thread("PerformanceManagers")
{
}

PerformanceManagersThread::~PerformanceManagersThread()
{
    // A negative timeout makes JUCE wait without limit for run to return.
    stopThread(-1);
}

void PerformanceManagersThread::Register(IPerformanceManager* manager)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mManagers.push_back(manager);
    if (mManagers.size() == 1)
        startThread();
}

void PerformanceManagersThread::Unregister(IPerformanceManager* manager)
{
    std::lock_guard<std::mutex> lock(mMutex);
    // A pointer that is not in the list is simply ignored.
    mManagers.erase(std::remove(mManagers.begin(), mManagers.end(), manager), mManagers.end());
    // The loop only tries the mutex, so it stops even though it is held here.
    if (mManagers.empty())
        stopThread(-1);
}

size_t PerformanceManagersThread::GetNumManagers() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mManagers.size();
}

void PerformanceManagersThread::run()
{
    SetCurrentThreadName("PerformanceManagers");
    mRunning.store(true, std::memory_order_release);
    while (!threadShouldExit())
    {
        std::unique_lock<std::mutex> lock(mMutex, std::try_to_lock);
        if (lock.owns_lock())
            ServeManagers();
        // Released before the wait, so Register and Unregister can get in between rounds.
        lock = {};
        wait(1);
    }
    mRunning.store(false, std::memory_order_release);
}

void PerformanceManagersThread::ServeManagers()
{
    for (IPerformanceManager* manager : mManagers)
    {
        // Caught per manager, so a failure in one does not keep the rest from being served.
        try
        {
            manager->ProcessQueues();
            const auto now = std::chrono::steady_clock::now();
            // The due time is shared by all managers. With the period at 0 each of them still
            // passes this test every round, because the steady clock never runs backwards.
            if (now >= mNextStatistics)
            {
                mNextStatistics = now + mStatisticsPeriod;
                manager->ComputeStatistics();
            }
        }
        catch (const std::exception& e)
        {
            CLog::LogError("performance", "PerformanceManagers: ", e.what());
        }
        catch (...)
        {
            CLog::LogError("performance", "PerformanceManagers: unknown exception");
        }
    }
}

} // namespace Corvell::JuceCorvellLib::Performance
