// What the shell costs per block on top of the engine's own rendering: the same stand-in
// engine, playing the same chord re-struck on the same pattern, called directly and through
// mixer, bridge and handler in one run. The load is steady: the chord is released and struck
// again every kStrikeSamples on both sides, and a few such periods run before the measure, so
// the cost per block does not depend on how many iterations ran. Both sides call the engine
// at the block size it asks for, as often per sample, so the engine does the same work on
// both; everything else the shell does counts as shell.
// The counter "shell_ratio" is shell time over direct time; the goal is below 1.05 at 128
// samples. "handler_ns_per_block" is the part the handler and its re-blocking take of the
// shell's time, the rest is the mixer's and the bridge's.

#include "bench/support/DirectEngine.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using KeystrandTest::EngineChain;
using KeystrandBench::IsPreempted;
using KeystrandBench::Now;
using KeystrandBench::TimeInTurns;

constexpr float kRate = 48000.0f;
constexpr int kChord[] = { 48, 55, 60, 64, 67, 72 };
constexpr uint8_t kVelocity = 100;
// A whole number of blocks at every measured size, so that every size sees the same pattern.
constexpr int32_t kStrikeSamples = 16384;
constexpr int kPreRollPeriods = 3;

/** The stand-in engine alone, releasing and striking the chord at the start of its next block. */
class DirectEngine : public KeystrandBench::DirectEngine
{
public:
    explicit DirectEngine(uint32_t hostBlockSize) : KeystrandBench::DirectEngine(hostBlockSize, kRate) {}

    void Strike()
    {
        for (const uint8_t status : { uint8_t(0x80), uint8_t(0x90) })
            for (int note : kChord)
                QueueNote(status, note, kVelocity);
    }
};

/** Both sides hear the release and the new strike in the same block. */
void StrikeBoth(DirectEngine& direct, EngineChain& chain)
{
    direct.Strike();
    for (int note : kChord)
        chain.host.events.NoteOff(0, static_cast<int16_t>(note));
    for (int note : kChord)
        chain.host.events.NoteOn(0, static_cast<int16_t>(note), kVelocity / 127.0f);
}

void BM_EngineShellOverhead(benchmark::State& state)
{
    const auto blockSize = static_cast<int32_t>(state.range(0));
    DirectEngine direct(static_cast<uint32_t>(blockSize));
    EngineChain chain("keystrand_vst3.xml", kRate, blockSize);
    if (!direct.IsReady() || !chain.IsReady())
    {
        state.SkipWithError("the stand-in engine could not be loaded");
        return;
    }

    const int32_t blocksPerStrike = kStrikeSamples / blockSize;
    int64_t block = 0;
    const auto strikeOnPattern = [&] {
        if (block % blocksPerStrike == 0)
            StrikeBoth(direct, chain);
        ++block;
    };
    for (int32_t i = 0; i < kPreRollPeriods * blocksPerStrike; ++i)
    {
        strikeOnPattern();
        chain.host.Begin(blockSize);
        direct.RunBlock(static_cast<uint32_t>(blockSize));
        chain.mixer.Process(chain.host.data, chain.transition);
        chain.host.End();
    }

    // Preempted blocks are left out of both sums and counted in "preempted_blocks".
    int64_t directNs = 0;
    int64_t shellNs = 0;
    int64_t handlerNs = 0;
    int64_t keptBlocks = 0;
    int64_t preemptedBlocks = 0;
    for (auto _ : state)
    {
        // The host's own work (buffers, events) stays outside both measures.
        strikeOnPattern();
        chain.host.Begin(blockSize);
        const auto [blockDirectNs, blockShellNs] = TimeInTurns(
            block, [&] { direct.RunBlock(static_cast<uint32_t>(blockSize)); },
            [&] { chain.mixer.Process(chain.host.data, chain.transition); });
        chain.host.End();
        if (IsPreempted(blockDirectNs, blockShellNs))
        {
            ++preemptedBlocks;
            continue;
        }
        ++keptBlocks;
        directNs += blockDirectNs;
        shellNs += blockShellNs;
        // The handler's share: its own time per engine sample, as the mixer measured it.
        const auto& record = chain.mixer.GetRecord(0);
        if (record.handler != nullptr)
            handlerNs += static_cast<int64_t>(record.nsPerSample * record.handler->GetEngineBlocksRun()
                                              * record.handler->GetInfo().Fields().mBlockSize);
    }
    const auto perBlock = [&](int64_t ns) { return keptBlocks > 0 ? static_cast<double>(ns) / static_cast<double>(keptBlocks) : 0.0; };
    state.counters["shell_ratio"] = directNs > 0 ? static_cast<double>(shellNs) / static_cast<double>(directNs) : 0.0;
    state.counters["direct_ns_per_block"] = perBlock(directNs);
    state.counters["handler_ns_per_block"] = perBlock(handlerNs);
    state.counters["shell_ns_per_block"] = perBlock(shellNs);
    state.counters["shell_cost_ns_per_block"] = perBlock(shellNs - directNs);
    state.counters["preempted_blocks"] = static_cast<double>(preemptedBlocks);
    state.SetItemsProcessed(state.iterations() * blockSize);
}

BENCHMARK(BM_EngineShellOverhead)->Arg(32)->Arg(128)->Arg(512);

} // namespace

BENCHMARK_MAIN();
