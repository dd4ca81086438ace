// The bridge's cost per parameter change on its way to the engine, per change, for a few
// fills of a block: edits queued by the editor, and points of the host's parameter changes.
// Each iteration fills the block's changes and lets the bridge set up the engine's record.

#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataQueues.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using KeystrandTest::EngineChain;

constexpr float kRate = 48000.0f;
constexpr int32_t kBlock = 512;

using Clock = std::chrono::steady_clock;

/** Nanoseconds per item over a timed stretch, as a plain number. */
double NsPerItem(Clock::duration elapsed, int64_t items)
{
    return items > 0 ? std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(items) : 0.0;
}

/** The chain of one instrument and the engine of slot 0, ready for the bridge's audio side. */
struct BridgeBench
{
    BridgeBench()
        : chain("keystrand_vst3.xml", kRate, kBlock),
          volume(EngineChain::ParamId("Volume")),
          release(EngineChain::ParamId("Release"))
    {
        chain.host.Begin(kBlock);
    }

    Corvell::WrapperLib::PlugInHandler* Handler() { return chain.manager.GetSlots()[0].mHandler.get(); }
    bool IsReady() const { return chain.IsReady() && volume != EngineChain::kNoParam && release != EngineChain::kNoParam; }

    EngineChain chain;
    Corvell::WrapperLib::ProcessDataWithBuffers record;
    uint32_t volume;
    uint32_t release;
};

void BM_QueuedEditorChange(benchmark::State& state)
{
    const auto changes = static_cast<int32_t>(state.range(0));
    BridgeBench bench;
    if (!bench.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }
    auto& queue = bench.chain.bridge.GetQueues(0).mParamInputQueue;
    Corvell::WrapperLib::PlugInHandler* handler = bench.Handler();
    const auto start = Clock::now();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < changes; ++i)
            queue.Push({ EngineChain::kInstrumentKey, static_cast<int32_t>(i & 1 ? bench.volume : bench.release),
                         static_cast<float>(i % 100) * 0.01f });
        bench.chain.bridge.SetUpCorvellProcessData(bench.chain.host.data, bench.record, 0, handler, true);
        benchmark::DoNotOptimize(bench.record.numParamsIn);
    }
    const auto elapsed = Clock::now() - start;
    state.SetItemsProcessed(state.iterations() * changes);
    state.counters["ns_per_change"] = NsPerItem(elapsed, state.iterations() * changes);
    state.counters["packets"] = static_cast<double>(bench.record.numParamsIn);
}

void BM_HostParameterPoint(benchmark::State& state)
{
    const auto changes = static_cast<int32_t>(state.range(0));
    BridgeBench bench;
    if (!bench.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }
    // Two parameters, their points spread over the block.
    for (int32_t i = 0; i < changes; ++i)
        bench.chain.host.changes.Add(i & 1 ? bench.volume : bench.release, (i * kBlock) / std::max(changes, 1),
                                     static_cast<double>(i % 100) * 0.01);
    Corvell::WrapperLib::PlugInHandler* handler = bench.Handler();
    const auto start = Clock::now();
    for (auto _ : state)
    {
        bench.chain.bridge.SetUpCorvellProcessData(bench.chain.host.data, bench.record, 0, handler, true);
        benchmark::DoNotOptimize(bench.record.numParamsIn);
    }
    const auto elapsed = Clock::now() - start;
    state.SetItemsProcessed(state.iterations() * changes);
    state.counters["ns_per_change"] = NsPerItem(elapsed, state.iterations() * changes);
    state.counters["packets"] = static_cast<double>(bench.record.numParamsIn);
}

BENCHMARK(BM_QueuedEditorChange)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);
BENCHMARK(BM_HostParameterPoint)->Arg(1)->Arg(16)->Arg(256)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
