#pragma once

// A fixture base for tests of one stand-in processor (interface version 6) at 48 kHz.

#include "platform/engine/ProcessorInterface.h"
#include "tests/platform/engine/StandinEngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandTest
{

class StandinProcessorTest : public ::testing::Test
{
protected:
    static constexpr uint32_t kBlock = 128;

    void SetUp() override
    {
        mLibrary = std::make_unique<LoadedEngine> (KEYSTRAND_STANDIN_ENGINE);
        ASSERT_TRUE (mLibrary->mFactory);
        mProcessor.reset (mLibrary->mFactory->CreateProcessor());
        ASSERT_TRUE (mProcessor && mProcessor->Init (&mHandler, nullptr, 0));
        Corvell::Processor::ProcessSetup setup;
        setup.mSampleRate = 48000.0f;
        ASSERT_TRUE (mProcessor->SetUpProcessing (setup));
    }

    /** The id of the parameter named `name`; -1 when there is none. */
    int32_t FindId (const std::string& name) const
    {
        for (uint32_t i = 0; i < mProcessor->GetInfo().mParameterNumber; ++i)
        {
            Corvell::Processor::ParameterInfo info;
            int32_t id = -1;
            if (mProcessor->GetParameterInfo (i, id, info) && name == info.mName)
                return id;
        }
        return -1;
    }

    /** One block with `events`; the loudest sample (both channels carry the same signal). */
    float Block (std::vector<Corvell::Processor::MIDIPacket> events = {})
    {
        std::vector<float> left (kBlock), right (kBlock);
        float* channels[2] = { left.data(), right.data() };
        Corvell::Processor::EngineProcessData data;
        data.sampleRate = 48000.0f;
        data.outputs = channels;
        data.numOutputs = 2;
        data.numSamples = kBlock;
        data.midiIn = events.data();
        data.numMidiIn = static_cast<uint32_t> (events.size());
        EXPECT_TRUE (mProcessor->ProcessV6 (data));
        float peak = 0.0f;
        for (float s : left)
            peak = std::max (peak, std::fabs (s));
        return peak;
    }

    /** Whether the output falls silent within 2000 quiet blocks. */
    bool FadesOut()
    {
        for (int i = 0; i < 2000; ++i)
            if (Block() == 0.0f)
                return true;
        return false;
    }

    std::unique_ptr<LoadedEngine> mLibrary;
    RecordingHandler mHandler;
    Corvell::Processor::ProcessorPtr mProcessor;
};

} // namespace KeystrandTest
