// Costs of the calls made on the audio and render threads: one performance-table sample and
// one statistics push. Both must stay a few nanoseconds, far below a block's budget.
#include "basictools/perf/PerfTable.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"

#include <benchmark/benchmark.h>

#include <chrono>

using Corvell::PerfTable;
using namespace Corvell::JuceCorvellLib::Performance;

namespace
{
std::atomic<int> gBuffer { 0 };

void BM_PerfTableAddMeasure(benchmark::State& state)
{
    PerfTable table({ "process", "slot0" }, true, &gBuffer, 0.001);
    table.SetReference(1, 10000000);
    int64_t value = 1000;
    for (auto _ : state)
    {
        table.AddMeasure(static_cast<int>(value & 1), value);
        value += 7;
    }
}
BENCHMARK(BM_PerfTableAddMeasure);

void BM_PushAudioStatistics(benchmark::State& state)
{
    PerformanceManagerImpl manager(nullptr);
    AudioStatisticsRecord record;
    record.blockSize = 512;
    record.sampleRate = 48000.0f;
    int64_t pushes = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(manager.PushAudioStatistics(record));
        // Drain outside the timing, as the background thread would.
        if (++pushes % 4096 == 0)
        {
            state.PauseTiming();
            manager.ProcessQueues();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PushAudioStatistics);

// One run, both figures: a sample and a push against a bare time-stamp-counter read.
void BM_AudioThreadCallRatios(benchmark::State& state)
{
    constexpr int kCalls = 4000;
    PerfTable table({ "process" }, true, &gBuffer, 0.001);
    PerformanceManagerImpl manager(nullptr);
    AudioStatisticsRecord record;
    double sampleNs = 0.0, pushNs = 0.0, ticksNs = 0.0;
    for (auto _ : state)
    {
        using Clock = std::chrono::steady_clock;
        auto t0 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            benchmark::DoNotOptimize(PerfTable::ReadTimeStampCounter());
        auto t1 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            table.AddMeasure(0, i);
        auto t2 = Clock::now();
        for (int i = 0; i < kCalls; ++i)
            benchmark::DoNotOptimize(manager.PushAudioStatistics(record));
        auto t3 = Clock::now();
        manager.ProcessQueues();
        ticksNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
        sampleNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
        pushNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
    }
    const double calls = static_cast<double>(state.iterations()) * kCalls;
    state.counters["rdtsc_ns"] = ticksNs / calls;
    state.counters["sample_ns"] = sampleNs / calls;
    state.counters["push_ns"] = pushNs / calls;
    state.counters["sample_vs_rdtsc"] = sampleNs / ticksNs;
    state.counters["push_vs_rdtsc"] = pushNs / ticksNs;
}
BENCHMARK(BM_AudioThreadCallRatios);

} // namespace

BENCHMARK_MAIN();
