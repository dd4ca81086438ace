// Cost of a log call: a silent log, a category that does not pass in an active log, and a
// line that passes and is written to a file; the first two also through a call site's cache. Each log is set up once per benchmark, with the
// log's own echo of its configuration sent nowhere, so a run prints nothing but the report.

#include "basictools/log/CLog.h"
#include "bench/support/BenchFolder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <streambuf>
#include <string>

namespace
{
namespace fs = std::filesystem;

/** A file log with "on" at debug and "off" at error in a fresh folder; the log is the process
    log until the scope ends, when it is destroyed and its folder removed. The log echoes its
    configuration on standard output and then sends standard output to its file, keeping the
    buffer it found: that buffer is one that discards, living as long as the log, and the
    console's comes back once the log is gone (before the reporter writes). */
class ScopedFileLog
{
public:
    ScopedFileLog() : mConsole(std::cout.rdbuf(&mDiscard))
    {
        const fs::path conf = mFolder / "log.conf";
        std::ofstream(conf) << "ExtendedFilename 0\nOutputFile " << (mFolder / "bench.log").string()
                            << "\non debug\noff error\n";
        Corvell::DestroyLogSingleton();
        Corvell::CLog* log = Corvell::CLog::GetInstance();
        log->SetLogFolder(mFolder.string());
        std::lock_guard<std::mutex> lock(log->GetMutex());
        log->InitLog(conf.string(), "", false);
    }

    ~ScopedFileLog()
    {
        Corvell::DestroyLogSingleton();
        std::cout.rdbuf(mConsole);
    }

    ScopedFileLog(const ScopedFileLog&) = delete;
    ScopedFileLog& operator=(const ScopedFileLog&) = delete;

private:
    struct Discard : std::streambuf
    {
        int overflow(int c) override { return traits_type::not_eof(c); }
    };
    Discard mDiscard;
    std::streambuf* mConsole;
    KeystrandBench::BenchFolder mBenchFolder { "keystrand-logbench" };
    fs::path mFolder = mBenchFolder.Path();
};

void BM_SilentLogCall(benchmark::State& state)
{
    Corvell::DestroyLogSingleton();
    int i = 0;
    for (auto _ : state)
        Corvell::CLog::Log("off", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_SilentLogCall);

void BM_DisabledCategoryCall(benchmark::State& state)
{
    const ScopedFileLog log;
    int i = 0;
    for (auto _ : state)
        Corvell::CLog::Log("off", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_DisabledCategoryCall);

// The same calls through a site of their own (CORVELL_LOG_AT), which remembers its answer.
void BM_SilentLogCallAtSite(benchmark::State& state)
{
    Corvell::DestroyLogSingleton();
    int i = 0;
    for (auto _ : state)
        CORVELL_LOG_AT("off", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_SilentLogCallAtSite);

void BM_DisabledCategoryCallAtSite(benchmark::State& state)
{
    const ScopedFileLog log;
    int i = 0;
    for (auto _ : state)
        CORVELL_LOG_AT("off", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_DisabledCategoryCallAtSite);

void BM_WrittenLogLine(benchmark::State& state)
{
    const ScopedFileLog log;
    int i = 0;
    for (auto _ : state)
        Corvell::CLog::Log("on", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_WrittenLogLine);

} // namespace

BENCHMARK_MAIN();
