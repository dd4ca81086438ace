/*
 * Answers a handler's engine calls from public fields, so tests can steer start-up, block size and
 * loading without a library. A field has to be set before the handler call that asks for it.
 */
#pragma once

#include "tests/wrapperlib/CorvellProcessor/support/ScriptedProcessor.h"

#include <vector>

namespace KeystrandTest
{

/** A scripted engine processor: parameters, Info and block size as the test sets them, and a
    record of what the host called. */
class FakeProcessor final : public ScriptedProcessor<FakeProcessor>
{
public:
    FakeProcessor(uint32_t version, std::vector<Parameter> parameters)
        : ScriptedProcessor(version, std::move(parameters))
    {
        // Copied into the V5 record on the next line, so it must be set first. GetBlockSize
        // answers from the separate mBlockSize, and changing that later leaves both Info records
        // at 64 until the handler writes them.
        mInfo.mBlockSize = 64;
        mInfoV5 = Corvell::Processor::Info_V5(mInfo);
        mInfoArea.mInfoV5 = &mInfoV5;
    }

    bool Process(Corvell::Processor::EngineProcessData&) override { ++mDirectProcessCalls; return true; }
    bool SetUpProcessing(const Corvell::Processor::ProcessSetup&) override { return true; }
    bool Init(Corvell::Processor::IProcessorHandler* handler, void*, int32_t) override
    {
        mHandler = handler;
        return mInitResult;
    }
    bool Terminate() override { return mTerminateResult; }
    bool SetParameterValue(int32_t id, float value) override
    {
        mSetValues.push_back({ id, 0, value });
        return true;
    }
    bool SetData(int32_t, const void*, uint32_t) override { return true; }
    uint32_t GetBlockSize(float) override { return mBlockSize; }
    bool IsLoading() override { return mLoading; }

    std::vector<Corvell::Processor::ParameterPacket> mSetValues;
    Corvell::Processor::IProcessorHandler* mHandler = nullptr;
    uint32_t mBlockSize = 64;
    int mDirectProcessCalls = 0;
    bool mInitResult = true;
    bool mTerminateResult = true;
    bool mLoading = false;
};

/** Hands out one prepared FakeProcessor. */
using FakeFactory = OneProcessorFactory<FakeProcessor>;

} // namespace KeystrandTest
