// What the shell costs per block on top of the engine's own rendering: the same stand-in
// engine, playing the same chord, called directly and through mixer, bridge and handler in
// one run. The counter "shell_ratio" is shell time over direct time; the goal is below 1.05
// at 128 samples. "handler_ns_per_block" is the part the handler and its re-blocking take of
// the shell's time, the rest is the mixer's and the bridge's.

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

int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** The stand-in engine without the shell: its own process call, block by block. */
class DirectEngine
{
public:
    explicit DirectEngine(uint32_t blockSize)
        : mLeft(blockSize), mRight(blockSize)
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
        mOutputs[0] = mLeft.data();
        mOutputs[1] = mRight.data();
        mData.outputs = mOutputs;
        mData.numOutputs = 2;
        mData.numSamples = blockSize;
        mData.sampleRate = kRate;
        mData.transport.sampleRate = kRate;
        for (int note : kChord)
        {
            MIDIPacket packet;
            packet.status = 0x90;
            packet.data1 = static_cast<uint8_t>(note);
            packet.data2 = 100;
            mData.midiIn[mData.numMidiIn++] = packet;
        }
    }

    ~DirectEngine()
    {
        mProcessor.reset();
        mFactory.reset();
    }

    bool IsReady() const { return mProcessor != nullptr; }

    void RunBlock()
    {
        mProcessor->ProcessV6(mData);
        mData.numMidiIn = 0;
        benchmark::DoNotOptimize(mLeft.data());
    }

private:
    Corvell::DynamicLibrary mLibrary;
    Corvell::Processor::FactoryPtr mFactory;
    Corvell::Processor::ProcessorPtr mProcessor;
    Corvell::WrapperLib::ProcessDataWithBuffers mData;
    std::vector<float> mLeft, mRight;
    float* mOutputs[2] {};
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
    for (int note : kChord)
        chain.host.events.NoteOn(0, static_cast<int16_t>(note), 100.0f / 127.0f);

    int64_t directNs = 0;
    int64_t shellNs = 0;
    int64_t handlerNs = 0;
    for (auto _ : state)
    {
        // The host's own work (buffers, events) stays outside both measures.
        chain.host.Begin(blockSize);
        const int64_t start = Now();
        direct.RunBlock();
        const int64_t middle = Now();
        chain.mixer.Process(chain.host.data, chain.transition);
        const int64_t end = Now();
        chain.host.End();
        directNs += middle - start;
        shellNs += end - middle;
        // The handler's share: its own time per engine sample, as the mixer measured it.
        const auto& record = chain.mixer.GetRecord(0);
        if (record.handler != nullptr)
            handlerNs += static_cast<int64_t>(record.nsPerSample * record.handler->GetEngineBlocksRun()
                                              * record.handler->GetInfo().Fields().mBlockSize);
    }
    state.counters["shell_ratio"] = directNs > 0 ? static_cast<double>(shellNs) / static_cast<double>(directNs) : 0.0;
    state.counters["direct_ns_per_block"] =
        benchmark::Counter(static_cast<double>(directNs), benchmark::Counter::kAvgIterations);
    state.counters["handler_ns_per_block"] =
        benchmark::Counter(static_cast<double>(handlerNs), benchmark::Counter::kAvgIterations);
    state.counters["shell_ns_per_block"] =
        benchmark::Counter(static_cast<double>(shellNs), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations() * blockSize);
}

BENCHMARK(BM_EngineShellOverhead)->Arg(32)->Arg(128)->Arg(512);

} // namespace

BENCHMARK_MAIN();
