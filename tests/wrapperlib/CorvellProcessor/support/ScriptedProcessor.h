#pragma once

#include "platform/engine/ProcessorInterface.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace KeystrandTest
{

/** The common part of the tests' engine processors: a parameter list and an Info as the test
    sets them, parameter values of id * 0.01, no data. `Derived` is the final fake, so that
    Destroy deletes it (the engine interface has no virtual destructor).

        class MyProcessor final : public ScriptedProcessor<MyProcessor> { ... };
*/
template <typename Derived>
class ScriptedProcessor : public Corvell::Processor::IProcessor
{
public:
    struct Parameter
    {
        int32_t id;
        std::string name;
        uint32_t valueCount;
    };

    ScriptedProcessor(uint32_t version, std::vector<Parameter> parameters) : mParameters(std::move(parameters))
    {
        mInfo.mParameterNumber = static_cast<uint32_t>(mParameters.size());
        mInfo.mNumOutputs = 2;
        mInfo.mVersion = version;
    }

    const Corvell::Processor::Info& GetInfo() override { return mInfo; }
    const Corvell::Processor::Info_V5* GetInfoV5() override { return mInfo.mVersion >= 6 ? &mInfoV5 : nullptr; }
    bool GetParameterValue(int32_t id, float& value) override
    {
        value = static_cast<float>(id) * 0.01f;
        return true;
    }
    bool GetData(int32_t, void*, uint32_t& size) override
    {
        size = 0;
        return true;
    }
    bool GetParameterInfo(uint32_t index, int32_t& id, Corvell::Processor::ParameterInfo& info) override
    {
        if (index >= mParameters.size())
            return false;
        id = mParameters[index].id;
        std::snprintf(info.mName, sizeof(info.mName), "%s", mParameters[index].name.c_str());
        info.mValueCount = mParameters[index].valueCount;
        return true;
    }
    void Destroy() noexcept override { delete static_cast<Derived*>(this); }
    bool SendMidiEvent(const Corvell::Processor::MIDIPacket&) override { return true; }

    Corvell::Processor::Info mInfo;
    Corvell::Processor::Info_V5 mInfoV5;
    std::vector<Parameter> mParameters;
};

/** Hands out one prepared processor; whoever takes it destroys it, and one never taken goes
    with the factory. */
template <typename Processor>
class OneProcessorFactory final : public Corvell::Processor::IProcessorFactory
{
public:
    explicit OneProcessorFactory(Processor* processor) : mProcessor(processor) {}
    ~OneProcessorFactory() { delete mProcessor; }

    Corvell::Processor::IProcessor* CreateProcessor() override
    {
        auto* processor = mProcessor;
        mProcessor = nullptr;
        return processor;
    }
    void Destroy() noexcept override {}

    Processor* mProcessor;
};

} // namespace KeystrandTest
