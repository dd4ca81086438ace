#pragma once

/** The stand-in engine without any shell around it, for benchmarks that weigh the shell: its
    own process call on blocks of the size it asks for, run as soon as the host has given that
    many samples, so that it does the engine work a shell would make it do.
    @code
    KeystrandBench::DirectEngine direct(128, 48000.0f);
    direct.QueueNote(0x90, 60, 100);
    direct.RunBlock(128);
    @endcode
*/

#include "basictools/resources/DynamicLibrary.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace KeystrandBench
{

inline int64_t Now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** A pair of measures of the same block, one of which lost its core (the machine is shared):
    it took more than twice the other and 50 us more. Such blocks say nothing of either side. */
constexpr bool IsPreempted(int64_t a, int64_t b)
{
    constexpr int64_t kPreemptionNs = 50000;
    return a > 2 * b + kPreemptionNs || b > 2 * a + kPreemptionNs;
}

/** Times one block of each side, the sides taking turns at going first (by the block's
    parity) so that neither always finds the caches warmed by the other. */
struct BlockPair
{
    int64_t firstSideNs = 0;
    int64_t secondSideNs = 0;
};

template <typename FirstSide, typename SecondSide>
BlockPair TimeInTurns(int64_t block, FirstSide&& firstSide, SecondSide&& secondSide)
{
    BlockPair measures;
    const bool firstSideFirst = (block & 1) != 0;
    for (int turn = 0; turn < 2; ++turn)
    {
        const int64_t start = Now();
        if ((turn == 0) == firstSideFirst)
        {
            firstSide();
            measures.firstSideNs = Now() - start;
        }
        else
        {
            secondSide();
            measures.secondSideNs = Now() - start;
        }
    }
    return measures;
}

class DirectEngine
{
public:
    DirectEngine(uint32_t hostBlockSize, float sampleRate)
    {
        auto factories = Corvell::WrapperLib::PlugInHandler::LoadProcessorFactories(mLibrary, KEYSTRAND_STANDIN_ENGINE);
        mFactory = std::move(factories.second);
        if (!mFactory)
            return;
        mProcessor.reset(mFactory->CreateProcessor());
        if (!mProcessor || !mProcessor->Init(nullptr, nullptr, 0) || !mProcessor->SetUpProcessing({ sampleRate }))
        {
            mProcessor.reset();
            return;
        }
        // The size the handler asks for at its processing set-up.
        mEngineBlockSize = mProcessor->GetBlockSize(sampleRate);
        if (mEngineBlockSize == 0)
            mEngineBlockSize = hostBlockSize;
        mLeft.assign(mEngineBlockSize, 0.0f);
        mRight.assign(mEngineBlockSize, 0.0f);
        mOutputs[0] = mLeft.data();
        mOutputs[1] = mRight.data();
        mData.outputs = mOutputs;
        mData.numOutputs = 2;
        mData.numSamples = mEngineBlockSize;
        mData.sampleRate = sampleRate;
        mData.transport.sampleRate = sampleRate;
    }

    ~DirectEngine()
    {
        mProcessor.reset();
        mFactory.reset();
    }

    DirectEngine(const DirectEngine&) = delete;
    DirectEngine& operator=(const DirectEngine&) = delete;

    bool IsReady() const { return mProcessor != nullptr; }

    /** Queues a three-byte MIDI message for the start of the next engine block. */
    void QueueNote(uint8_t status, int note, uint8_t velocity)
    {
        Corvell::Processor::MIDIPacket packet;
        packet.status = status;
        packet.data1 = static_cast<uint8_t>(note);
        packet.data2 = velocity;
        packet.byteCount = 3;
        mData.midiIn[mData.numMidiIn++] = packet;
    }

    /** The ids of the engine's first `count` parameters (fewer when it has fewer). */
    std::vector<int32_t> ParameterIds(size_t count) const
    {
        std::vector<int32_t> ids;
        for (uint32_t index = 0; ids.size() < count; ++index)
        {
            int32_t id = 0;
            Corvell::Processor::ParameterInfo info;
            if (!mProcessor->GetParameterInfo(index, id, info))
                break;
            ids.push_back(id);
        }
        return ids;
    }

    Corvell::Processor::ProcessorPtr& Processor() { return mProcessor; }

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

} // namespace KeystrandBench
