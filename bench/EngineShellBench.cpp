// What the shell costs per block on top of the engine's own rendering: the same stand-in
// engine, playing the same chord, called directly and through mixer, bridge and handler in
// one run. Both sides call the engine at the block size it asks for, as often per sample, so
// the engine does the same work on both; everything else the shell does counts as shell.
// The counter "shell_ratio" is shell time over direct time; the goal is below 1.05 at 128
// samples. "handler_ns_per_block" is the part the handler and its re-blocking take of the
// shell's time, the rest is the mixer's and the bridge's.

#include "basictools/resources/DynamicLibrary.h"
#include "tests/wrapperlib/CorvellProcessor/FullChain/EngineChain.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
using Corvell::Processor::MIDIPacket;
using KeystrandTest::EngineChain;

constexpr float kRate = 48000.0f;
constexpr int kChord[] = { 48, 55, 60, 64, 67, 72 };
constexpr uint8_t kVelocity = 100;

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** The stand-in engine without the shell: its own process call on blocks of the size it
    asks for, run as soon as the host has given that many samples. */
class DirectEngine
{
public:
    explicit DirectEngine(uint32_t hostBlockSize)
    {
        auto factories = Corvell::WrapperLib::PlugInHandler::LoadProcessorFactories(mLibrary, KEYSTRAND_STANDIN_ENGINE);
        mFactory = std::move(factories.second);
        if (!mFactory)
            return;
        mProcessor.reset(mFactory->CreateProcessor());
        if (!mProcessor || !mProcessor->Init(nullptr, nullptr, 0) || !mProcessor->SetUpProcessing({ kRate }))
        {
            mProcessor.reset();
            return;
        }
        // The size the handler asks for at its processing set-up.
        mEngineBlockSize = mProcessor->GetBlockSize(kRate);
        if (mEngineBlockSize == 0)
            mEngineBlockSize = hostBlockSize;
        mLeft.assign(mEngineBlockSize, 0.0f);
        mRight.assign(mEngineBlockSize, 0.0f);
        mOutputs[0] = mLeft.data();
        mOutputs[1] = mRight.data();
        mData.outputs = mOutputs;
        mData.numOutputs = 2;
        mData.numSamples = mEngineBlockSize;
        mData.sampleRate = kRate;
        mData.transport.sampleRate = kRate;
    }

    ~DirectEngine()
    {
        mProcessor.reset();
        mFactory.reset();
    }

    bool IsReady() const { return mProcessor != nullptr; }

    /** Strikes the chord at the start of the next engine block. */
    void Strike()
    {
        for (int note : kChord)
        {
            MIDIPacket packet;
            packet.status = 0x90;
            packet.data1 = static_cast<uint8_t>(note);
            packet.data2 = kVelocity;
            packet.byteCount = 3;
            mData.midiIn[mData.numMidiIn++] = packet;
        }
    }

    void RunBlock(uint32_t hostSamples)
    {
        mPendingSamples += hostSamples;
        while (mPendingSamples >= mEngineBlockSize)
        {
            mProcessor->ProcessV6(mData);
            mData.numMidiIn = 0;
            mPendingSamples -= mEngineBlockSize;
        }
        benchmark::DoNotOptimize(mLeft.data());
    }

private:
    Corvell::DynamicLibrary mLibrary;
    Corvell::Processor::FactoryPtr mFactory;
    Corvell::Processor::ProcessorPtr mProcessor;
    Corvell::WrapperLib::ProcessDataWithBuffers mData;
    std::vector<float> mLeft, mRight;
    float* mOutputs[2] {};
    uint32_t mEngineBlockSize = 0;
    uint32_t mPendingSamples = 0;
};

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

    // A block during which the thread lost its core (the machine is shared) says nothing of
    // either side: both sides do the same engine work, so one that took more than twice the
    // other and 50 us more is left out of both sums and counted in "preempted_blocks".
    constexpr int64_t kPreemptionNs = 50000;
    const auto preempted = [](int64_t a, int64_t b) { return a > 2 * b + kPreemptionNs; };
    int64_t directNs = 0;
    int64_t shellNs = 0;
    int64_t handlerNs = 0;
    int64_t keptBlocks = 0;
    int64_t preemptedBlocks = 0;
    bool struck = false;
    for (auto _ : state)
    {
        // The host's own work (buffers, events) stays outside both measures.
        // Both engines hear the chord in the same block, and let it ring out alike.
        if (!struck)
        {
            direct.Strike();
            for (int note : kChord)
                chain.host.events.NoteOn(0, static_cast<int16_t>(note), kVelocity / 127.0f);
            struck = true;
        }
        chain.host.Begin(blockSize);
        const int64_t start = Now();
        direct.RunBlock(static_cast<uint32_t>(blockSize));
        const int64_t middle = Now();
        chain.mixer.Process(chain.host.data, chain.transition);
        const int64_t end = Now();
        chain.host.End();
        if (preempted(middle - start, end - middle) || preempted(end - middle, middle - start))
        {
            ++preemptedBlocks;
            continue;
        }
        ++keptBlocks;
        directNs += middle - start;
        shellNs += end - middle;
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
