#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

namespace Corvell::JuceCorvellLib::Performance
{

class IPerformanceManager;

/** The process-wide thread ("PerformanceManagers") that drains the rings of every registered
    manager every millisecond and recomputes their statistics.

    It runs from the registration of the first manager to the unregistration of the last. Its
    loop only tries the mutex, so a manager may stop it while holding the mutex.
*/
class PerformanceManagersThread : public juce::Thread
{
public:
    static PerformanceManagersThread& GetInstance();

    PerformanceManagersThread();
    ~PerformanceManagersThread() override;

    /** Adds a manager; the first one starts the thread. */
    void Register(IPerformanceManager* manager);
    /** Removes a manager; the last one stops the thread and waits for it. */
    void Unregister(IPerformanceManager* manager);

    bool IsRunning() const noexcept { return mRunning.load(std::memory_order_acquire); }
    size_t GetNumManagers() const;

    void run() override;

private:
    void ServeManagers();

    std::atomic<bool> mRunning { false };
    mutable std::mutex mMutex;
    std::vector<IPerformanceManager*> mManagers;
    std::chrono::milliseconds mStatisticsPeriod { 0 };
    std::chrono::steady_clock::time_point mNextStatistics {};
};

} // namespace Corvell::JuceCorvellLib::Performance
