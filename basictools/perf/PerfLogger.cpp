/*
 * Keeps a list of live tables and prints them from a thread of its own, once per period. Samples
 * go to one of two buffers; a report resets the back buffers, flips the shared index, waits
 * briefly and prints. mMutex guards the list, while mWakeMutex serves only the sleep between
 * reports. Each table holds a reference to the logger, which therefore outlives its registration.
 */
#include "basictools/perf/PerfLogger.h"

#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace Corvell
{

namespace
{
// Opens the first log.conf found: the resource folders, then the module's folder, then two
// levels above it. Only absolute folders are tried.
bool OpenConfFile(std::ifstream& file)
{
    std::string folder;
    if (Resources::GetInstance()->FindFile("log.conf", folder, false))
    {
        file.open(folder + "log.conf");
        if (file.is_open())
            return true;
    }
    const std::string moduleFolder = GetFolderPath(GetDyLibFullPath());
    if (moduleFolder.empty() || moduleFolder.front() != '/')
        return false;
    file.open(moduleFolder + "/log.conf");
    if (file.is_open())
        return true;
    const std::string grandParent = GetFolderPath(GetFolderPath(moduleFolder));
    if (grandParent.empty())
        return false;
    file.clear();
    file.open(grandParent + "/log.conf");
    return file.is_open();
}
} // namespace

PerfLogger::PerfLogger()
{
    ReadConfiguration();
}

PerfLogger::~PerfLogger()
{
    StopThread();
}

void PerfLogger::ReadConfiguration()
{
    FileValues fileValues;
    try
    {
        std::ifstream file;
        if (OpenConfFile(file))
            ReadConfFile(file, fileValues);
    }
    catch (const std::exception& e)
    {
        std::cout << "PerfLogger error: cannot read log.conf: " << e.what() << std::endl;
        // Values read before the failure are dropped too, so a half-read file has no effect.
        fileValues.clear();
    }
    ReadSettings(fileValues);
}

PerfTableHandle PerfLogger::CreateTable(const std::vector<std::string>& columnNames)
{
    // Keeps the logger alive until the table holds its own reference.
    CRefCountedSingleton<PerfLogger>::Ref creating;
    PerfLogger* logger = creating.Get();

    // Stays -1, meaning no histogram, when no column has the configured name; with columns
    // "process" and "slot0", "slot0" gives 1.
    int histogramColumn = -1;
    if (!logger->mHistogramColumnName.empty())
    {
        const auto found = std::find(columnNames.begin(), columnNames.end(), logger->mHistogramColumnName);
        if (found != columnNames.end())
            histogramColumn = static_cast<int>(found - columnNames.begin());
    }

    PerfTableHandle handle(new PerfTable(columnNames, logger->mEnabled, &logger->mCurrentBuffer));
    handle->mLoggerReference = std::make_shared<CRefCountedSingleton<PerfLogger>::Ref>();
    {
        std::lock_guard<std::mutex> lock(logger->mMutex);
        logger->mTables.push_back(handle.get());
        if (logger->mTables.size() == 1)
            logger->StartThread();
        // Still under the lock, so the thread just started cannot print this table before its
        // histogram is set.
        if (histogramColumn >= 0)
            handle->ConfigureHistogram(histogramColumn, logger->mHistogram);
    }
    return handle;
}

void ReleasePerfTable(PerfTableHandle& handle) noexcept
{
    PerfTable* table = handle.release();
    if (table == nullptr)
        return;
    // The table must leave the list before it is deleted. Unregister waits for mMutex, so a report
    // that is printing finishes with the table first.
    if (auto* logger = PerfLogger::GetExistingInstance())
        logger->Unregister(table);
    // The last reference deletes the logger, which joins its thread.
    table->mLoggerReference.reset();
    delete table;
}

void PerfLogger::Unregister(PerfTable* table)
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (auto found = std::find(mTables.begin(), mTables.end(), table); found != mTables.end())
        mTables.erase(found);
}

size_t PerfLogger::GetNumTables() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mTables.size();
}

bool PerfLogger::IsThreadRunning() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mThread.joinable() && !mStop.load();
}

void PerfLogger::StartThread()
{
    // A stopped thread stays joinable until joined, and assigning to a joinable std::thread would
    // end the process.
    if (mThread.joinable())
    {
        if (!mStop.load())
            return;
        mThread.join();
    }
    if (!mEnabled || mPeriodMs == 0)
        return;
    mStop.store(false);
    mThread = std::thread([this] { ThreadLoop(); });
}

void PerfLogger::StopThread()
{
    {
        // Taking the mutex keeps the flag from changing between the thread's test and its wait;
        // the notification would then be lost and the join held up for the rest of the period.
        std::lock_guard<std::mutex> wakeLock(mWakeMutex);
        mStop.store(true);
    }
    mWake.notify_all();
    // The report thread never releases a table, so the logger is never deleted on it.
    if (mThread.joinable())
        mThread.join();
}

bool PerfLogger::ReportPeriod(std::ostream& out)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Resetting comes before the flip, so new samples start in a buffer that has been reset.
        for (PerfTable* table : mTables)
            table->ResetBackBuffer();
        mCurrentBuffer.exchange(mCurrentBuffer.load() ^ 1);
    }

    // Samples begun before the flip still land in the buffer that is about to be printed.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // The list is walked afresh, since tables may have come or gone while the lock was free.
    std::lock_guard<std::mutex> lock(mMutex);
    size_t width = 0;
    for (const PerfTable* table : mTables)
        width = std::max(width, table->GetLongestNameLength());
    bool printed = false;
    // Print stands left of the ||, so it is called for each table even once printed is true.
    for (const PerfTable* table : mTables)
        printed = table->Print(out, mColours, width) || printed;
    if (printed)
        out << "\n";
    out.flush();
    return printed;
}

void PerfLogger::ThreadLoop()
{
    SetCurrentThreadName("PerfLogger");
    while (!mStop.load())
    {
        // An exception leaving the thread function would end the process; caught here, it costs
        // one report.
        try
        {
            ReportPeriod(std::cout);
        }
        catch (const std::exception& e)
        {
            std::cout << "PerfLogger error: " << e.what() << std::endl;
        }
        // The deadline counts from the end of a report: with a 2000 ms period, a report taking 30
        // ms starts the next one after about 2030 ms.
        const auto due = std::chrono::steady_clock::now() + std::chrono::milliseconds(mPeriodMs);
        std::unique_lock<std::mutex> wakeLock(mWakeMutex);
        mWake.wait_until(wakeLock, due, [this] { return mStop.load(); });
    }
}

} // namespace Corvell
