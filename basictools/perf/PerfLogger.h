#pragma once

#include "basictools/perf/PerfLoggerConf.h"
#include "basictools/perf/PerfTable.h"
#include "basictools/resources/CSingleton.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvell
{

/** A developer tool that prints, every two seconds, the statistics of the performance tables
    to standard output. It does nothing unless the setting PERF_LOGGER is "1" (environment
    first, then the "PERF_" lines of log.conf).

    The logger lives while a table exists: the first CreateTable creates it (reading the
    settings), the release of the last table deletes it.
    @code
    auto table = Corvell::PerfLogger::CreateTable({ "process", "slot0" });
    table->AddMeasure(0, elapsedNs);      // any thread, lock-free
    Corvell::ReleasePerfTable(table);     // or let the handle go
    @endcode
*/
class PerfLogger : public CRefCountedSingleton<PerfLogger>, public CSingleton<PerfLogger>, public PerfLoggerConf
{
public:
    /** Sets the defaults, then reads log.conf and the environment. */
    PerfLogger();
    /** Stops and joins the report thread. */
    ~PerfLogger() override;

    PerfLogger(const PerfLogger&) = delete;
    PerfLogger& operator=(const PerfLogger&) = delete;

    /** Creates and registers a table with the given columns, creating the logger first when needed. */
    static PerfTableHandle CreateTable(const std::vector<std::string>& columnNames);

    /** One report: flips the buffers of every table, waits 1 ms for samples begun before the
        flip, then prints each table; true when anything was printed. The thread calls it. */
    bool ReportPeriod(std::ostream& out);

    /** Whether the report thread is running. */
    bool IsThreadRunning() const;
    /** The buffer samples go to now (0 or 1). */
    int GetCurrentBufferIndex() const noexcept { return mCurrentBuffer.load(); }
    /** Number of registered tables. */
    size_t GetNumTables() const;

    static constexpr int kReportPeriodMs = 2000;

private:
    friend void ReleasePerfTable(PerfTableHandle& handle) noexcept;

    void ReadConfiguration();
    void StartThread();
    void StopThread();
    void ThreadLoop();
    void Unregister(PerfTable* table);

    int mPeriodMs = kReportPeriodMs;
    std::thread mThread;
    std::atomic<bool> mStop { false };
    std::atomic<int> mCurrentBuffer { 0 };
    mutable std::mutex mMutex;
    std::vector<PerfTable*> mTables;

    // Wakes the thread's sleep between reports when the logger is deleted.
    std::mutex mWakeMutex;
    std::condition_variable mWake;
};

} // namespace Corvell
