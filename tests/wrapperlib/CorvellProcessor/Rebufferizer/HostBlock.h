/*
 * Builds the engine description and the host-side record that the rebufferizer tests feed in. The
 * constructor allocates zeroed channel buffers and points the record at them; a test then calls
 * Begin for each host block, fills inputs and lists, and passes the record on. Inputs keep their
 * old samples across Begin, so a test that depends on them writes them again.
 */
#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include <cstdint>
#include <vector>

namespace KeystrandTest
{

/** The engine description the rebufferizer tests set up with. */
inline Corvell::Processor::Info MakeEngineInfo (uint32_t blockSize, uint32_t version = 6, uint32_t inputs = 1,
                                                uint32_t outputs = 2)
{
    Corvell::Processor::Info info;
    info.mNumInputs = inputs;
    info.mNumOutputs = outputs;
    info.mBlockSize = blockSize;
    info.mVersion = version;
    return info;
}

/** A host record with its own channel buffers, as the bridge would hand it over. */
class HostBlock
{
public:
    // `capacity` counts samples per channel and must cover the largest block given to Begin, which
    // does not check it.
    HostBlock (uint32_t inputs, uint32_t outputs, uint32_t capacity = 4096)
        : mInputs (inputs, std::vector<float> (capacity, 0.0f)),
          mOutputs (outputs, std::vector<float> (capacity, 0.0f))
    {
        for (auto& channel : mInputs)
            mInputPointers.push_back (channel.data());
        for (auto& channel : mOutputs)
            mOutputPointers.push_back (channel.data());
        record.inputs = mInputPointers.empty() ? nullptr : mInputPointers.data();
        record.numInputs = inputs;
        record.outputs = mOutputPointers.empty() ? nullptr : mOutputPointers.data();
        record.numOutputs = outputs;
    }

    /** Starts a new host block of `samples` samples with empty lists. */
    void Begin (uint32_t samples)
    {
        record.numSamples = samples;
        record.numMidiIn = 0;
        record.numParamsIn = 0;
        record.numMessagesIn = 0;
        record.numMidiOut = 0;
        record.numParamsOut = 0;
        record.numMessagesOut = 0;
        // Outputs start at -1, so a sample left unwritten can be told from silence.
        for (auto& channel : mOutputs)
            std::fill (channel.begin(), channel.end(), -1.0f);
    }

    float* Input (uint32_t channel) { return mInputs[channel].data(); }
    const float* Output (uint32_t channel) const { return mOutputs[channel].data(); }

    // Its channel tables point into the vectors below, so they hold only while this object lives.
    Corvell::WrapperLib::ProcessDataWithBuffers record;

private:
    std::vector<std::vector<float>> mInputs, mOutputs;
    std::vector<float*> mInputPointers, mOutputPointers;
};

} // namespace KeystrandTest
