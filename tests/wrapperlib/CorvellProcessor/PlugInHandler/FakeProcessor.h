#pragma once

#include "platform/engine/ProcessorInterface.h"

#include <cstdio>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** A scripted engine processor: parameters, Info and block size as the test sets them, and a
    record of what the host called. */
class FakeProcessor final : public Corvell::Processor::IProcessor
{
public:
    struct Parameter
    {
        int32_t id;
        std::string name;
        uint32_t valueCount;
    };

    FakeProcessor(uint32_t version, std::vector<Parameter> parameters)
        : mParameters(std::move(parameters))
    {
        mInfo.mParameterNumber = static_cast<uint32_t>(mParameters.size());
        mInfo.mNumOutputs = 2;
        mInfo.mBlockSize = 64;
        mInfo.mVersion = version;
        mInfoV5 = Corvell::Processor::Info_V5(mInfo);
        mInfoArea.mInfoV5 = &mInfoV5;
    }

    const Corvell::Processor::Info& GetInfo() override { return mInfo; }
    bool Process(Corvell::Processor::EngineProcessData&) override { ++mDirectProcessCalls; return true; }
    bool SetUpProcessing(const Corvell::Processor::ProcessSetup&) override { return true; }
    bool Init(Corvell::Processor::IProcessorHandler* handler, void*, int32_t) override
    {
        mHandler = handler;
        return mInitResult;
    }
    bool Terminate() override { return mTerminateResult; }
    bool GetParameterValue(int32_t id, float& value) override
    {
        value = static_cast<float>(id) * 0.01f;
        return true;
    }
    bool SetParameterValue(int32_t id, float value) override
    {
        mSetValues.push_back({ id, 0, value });
        return true;
    }
    bool GetData(int32_t, void*, uint32_t& size) override { size = 0; return true; }
    bool SetData(int32_t, const void*, uint32_t) override { return true; }
    bool GetParameterInfo(uint32_t index, int32_t& id, Corvell::Processor::ParameterInfo& info) override
    {
        if (index >= mParameters.size())
            return false;
        id = mParameters[index].id;
        std::snprintf(info.mName, sizeof(info.mName), "%s", mParameters[index].name.c_str());
        info.mValueCount = mParameters[index].valueCount;
        return true;
    }
    void Destroy() noexcept override { delete this; }
    bool SendMidiEvent(const Corvell::Processor::MIDIPacket&) override { return true; }
    uint32_t GetBlockSize(float) override { return mBlockSize; }
    const Corvell::Processor::Info_V5* GetInfoV5() override { return mInfo.mVersion >= 6 ? &mInfoV5 : nullptr; }
    bool IsLoading() override { return mLoading; }

    Corvell::Processor::Info mInfo;
    Corvell::Processor::Info_V5 mInfoV5;
    std::vector<Parameter> mParameters;
    std::vector<Corvell::Processor::ParameterPacket> mSetValues;
    Corvell::Processor::IProcessorHandler* mHandler = nullptr;
    uint32_t mBlockSize = 64;
    int mDirectProcessCalls = 0;
    bool mInitResult = true;
    bool mTerminateResult = true;
    bool mLoading = false;
};

/** Hands out one prepared FakeProcessor. */
class FakeFactory final : public Corvell::Processor::IProcessorFactory
{
public:
    explicit FakeFactory(FakeProcessor* processor) : mProcessor(processor) {}
    ~FakeFactory() { delete mProcessor; }

    Corvell::Processor::IProcessor* CreateProcessor() override
    {
        auto* processor = mProcessor;
        mProcessor = nullptr;
        return processor;
    }
    void Destroy() noexcept override {}

    FakeProcessor* mProcessor;
};

} // namespace KeystrandTest
