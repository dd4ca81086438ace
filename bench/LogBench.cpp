// Cost of a log call: a silent log, a category that does not pass in an active log, and a
// line that passes and is written to a file. The ratios come from one run.

#include "basictools/log/CLog.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
namespace fs = std::filesystem;

fs::path MakeBenchFolder()
{
    std::string pattern = (fs::temp_directory_path() / "keystrand-logbench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

// Opens a file log with "on" at debug and "off" at error; the log is the process log.
void StartFileLog(const fs::path& folder)
{
    const fs::path conf = folder / "log.conf";
    std::ofstream(conf) << "ExtendedFilename 0\nOutputFile " << (folder / "bench.log").string() << "\non debug\noff error\n";
    Corvell::DestroyLogSingleton();
    Corvell::CLog* log = Corvell::CLog::GetInstance();
    log->SetLogFolder(folder.string());
    std::lock_guard<std::mutex> lock(log->GetMutex());
    log->InitLog(conf.string(), "", false);
}

template <typename Call>
double NanosecondsPerCall(int calls, Call&& call)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i)
        call(i);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

void BM_LogCallCost(benchmark::State& state)
{
    const fs::path folder = MakeBenchFolder();
    constexpr int kQuickCalls = 200000;
    constexpr int kWrittenCalls = 2000;
    double silent = 0, disabled = 0, written = 0;

    for (auto _ : state)
    {
        Corvell::DestroyLogSingleton();
        silent = NanosecondsPerCall(kQuickCalls, [](int i) { Corvell::CLog::Log("off", Corvell::kLogDebug, "value ", i); });

        StartFileLog(folder);
        disabled = NanosecondsPerCall(kQuickCalls, [](int i) { Corvell::CLog::Log("off", Corvell::kLogDebug, "value ", i); });
        written = NanosecondsPerCall(kWrittenCalls, [](int i) { Corvell::CLog::Log("on", Corvell::kLogDebug, "value ", i); });
        // Standard output goes back to the console before the reporter writes.
        Corvell::DestroyLogSingleton();
    }

    state.counters["silent_ns"] = silent;
    state.counters["disabled_category_ns"] = disabled;
    state.counters["written_line_ns"] = written;
    state.counters["written_over_disabled"] = disabled > 0 ? written / disabled : 0;
    fs::remove_all(folder);
}
BENCHMARK(BM_LogCallCost)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SilentLogCall(benchmark::State& state)
{
    Corvell::DestroyLogSingleton();
    int i = 0;
    for (auto _ : state)
        Corvell::CLog::Log("off", Corvell::kLogDebug, "value ", ++i);
}
BENCHMARK(BM_SilentLogCall);

} // namespace

BENCHMARK_MAIN();
