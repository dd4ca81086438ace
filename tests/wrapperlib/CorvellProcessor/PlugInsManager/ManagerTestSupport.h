/*
 * Stands in for both neighbours of the plug-in manager, so that a test can decide what the
 * controller answers and see what the engine receives. The fake controller replies from public
 * tables that a test fills at any time, with fallbacks for ids it does not know. The recording
 * engine accepts each call and appends it to its lists in order of arrival. A test usually sets
 * the controller's tables, lets the manager bind or process, and then compares those lists.
 */
#pragma once

#include "platform/engine/ProcessorInterface.h"
#include "tests/wrapperlib/CorvellProcessor/support/ScriptedProcessor.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/IParametersModifier.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <optional>
#include <vector>

namespace KeystrandTest
{

/** A processor list of the test's own, apart from the process-wide one. */
class TestProcessorDescriptors final : public Corvell::WrapperLib::ProcessorDescriptors
{
public:
    TestProcessorDescriptors() = default;
};

/** A fresh instrument key per test: descriptor tables live for the whole process. */
inline int32_t NextManagerInstrumentKey()
{
    // A static inside an inline function is one object for the whole program, so test files that
    // include this header share the counter. The first call returns 7000, the next 7001, and the
    // atomic increment keeps keys distinct across threads.
    static std::atomic<int32_t> key { 7000 };
    return key++;
}

/** The controller as the manager sees it, answering what the test sets. */
class FakeParametersModifier final : public Corvell::WrapperLib::IParametersModifier
{
public:
    // The id table has no initializer of its own and would otherwise hold indeterminate values. -1
    // is also the answer for a table or slot out of range, so an entry not set looks the same as
    // one that does not exist.
    FakeParametersModifier()
    {
        for (auto& table : mPresetLoadingIds)
            std::fill(std::begin(table), std::end(table), -1);
    }

    const Corvell::WrapperLib::InstrumentParamDescProxy& GetInstrumentParamDescProxy() const noexcept override
    {
        return mProxy;
    }
    int GetPresetLoadingTableIndex() const noexcept override { return mPresetLoadingTable; }
    int32_t GetPresetLoadingParamId(int table, uint32_t slot) const noexcept override
    {
        return table >= 0 && table < 2 && slot < 3 ? mPresetLoadingIds[table][slot] : -1;
    }
    // A value set for the id wins, otherwise the fallback answers. The result is empty only when
    // the id is unknown and the fallback has been reset, which is how a test plays a controller
    // that has no value.
    std::optional<float> GetParamFloatValue(uint32_t globalId, const Corvell::WrapperLib::SlotParameterSet&) const override
    {
        const auto found = mFloats.find(globalId);
        return found != mFloats.end() ? std::optional<float>(found->second) : mFallbackFloat;
    }
    // The view points into the stored vector without copying it, so it holds only until that entry
    // is changed or removed. An unknown id gives an empty view.
    Corvell::WrapperLib::ParamDataView GetParamData(uint32_t globalId) const override
    {
        const auto found = mData.find(globalId);
        if (found == mData.end())
            return {};
        return { static_cast<uint32_t>(found->second.size()), found->second.data() };
    }
    bool ReadsBackUnsavedParams(uint32_t slot) const noexcept override { return slot < 3 && mReadsUnsaved[slot]; }
    // For slots 0 to 2 the pointer is never null, even when the test has set no overrides.
    const Corvell::WrapperLib::SlotParamOverrides* GetSlotParamOverrides(uint32_t slot) const noexcept override
    {
        return slot < 3 ? &mOverrides[slot] : nullptr;
    }

    Corvell::WrapperLib::InstrumentParamDescProxy mProxy;
    int mPresetLoadingTable = 0;
    int32_t mPresetLoadingIds[2][3];
    std::map<uint32_t, float> mFloats;
    std::optional<float> mFallbackFloat = 0.5f;
    std::map<uint32_t, std::vector<uint8_t>> mData;
    bool mReadsUnsaved[3] = { false, false, false };
    Corvell::WrapperLib::SlotParamOverrides mOverrides[3];
};

/** An engine processor that records what the host sends it. Its Process (versions 0-1) is
    the call the manager's warm-up makes for every version. */
class RecordingProcessor final : public ScriptedProcessor<RecordingProcessor>
{
public:
    struct Sent
    {
        int32_t id;
        float value;
        // Compares the float exactly, which works because the recorder stores values just as they
        // arrive.
        bool operator==(const Sent&) const = default;
    };
    struct ProcessCall
    {
        uint32_t offline = 0;
        float sampleRate = 0.0f;
        float tempo = 0.0f;
        uint8_t playing = 1;
        uint32_t numSamples = 0;
        uint32_t numInputs = 0;
        uint32_t numOutputs = 0;
        uint32_t numFeedback = 0;
        uint32_t events = 0;
        bool silent = true;
    };

    RecordingProcessor(uint32_t version, std::vector<Parameter> parameters)
        : ScriptedProcessor(version, std::move(parameters))
    {
        mInfo.mNumInputs = 1;
        mInfo.mNumFeedback = 1;
        mInfo.mBlockSize = 32;
        // The newer info is converted from the older one at this moment. It has to be rebuilt
        // after the changes above, or the two would describe different channels and block sizes.
        mInfoV5 = Corvell::Processor::Info_V5(mInfo);
    }

    bool Process(Corvell::Processor::EngineProcessData& data) override
    {
        ProcessCall call;
        call.offline = data.offline;
        call.sampleRate = data.sampleRate;
        call.tempo = data.tempo;
        call.playing = data.playing;
        call.numSamples = data.numSamples;
        call.numInputs = data.numInputs;
        call.numOutputs = data.numOutputs;
        call.numFeedback = data.numFeedback;
        // Adds the three kinds of incoming events, so a zero means there were none of any kind.
        call.events = data.numMidiIn + data.numParamsIn + data.numMessagesIn;
        // Has to run before the buffers are filled below. One sample other than 0.0 makes the flag
        // false for good; with no inputs it stays true.
        for (uint32_t c = 0; c < data.numInputs; ++c)
            for (uint32_t i = 0; i < data.numSamples; ++i)
                call.silent = call.silent && data.inputs[c][i] == 0.0f;
        // Leaves noise behind: the next warm-up must still start from silence.
        for (uint32_t c = 0; c < data.numOutputs; ++c)
            std::fill(data.outputs[c], data.outputs[c] + data.numSamples, 0.25f);
        for (uint32_t c = 0; c < data.numInputs; ++c)
            std::fill(data.inputs[c], data.inputs[c] + data.numSamples, 0.5f);
        mProcessCalls.push_back(call);
        return true;
    }
    bool SetUpProcessing(const Corvell::Processor::ProcessSetup& setup) override
    {
        mSampleRate = setup.mSampleRate;
        return true;
    }
    bool Init(Corvell::Processor::IProcessorHandler*, void*, int32_t) override { return true; }
    bool Terminate() override { return true; }
    // Reports success for any id, including ones the engine never listed, so a wrong send shows up
    // in the record rather than as an error.
    bool SetParameterValue(int32_t id, float value) override
    {
        mSent.push_back({ id, value });
        return true;
    }
    // Keeps only the size, as a float, so that Sent can serve for data too: 3 bytes for id 11
    // become { 11, 3.0 }. The bytes themselves are not checked.
    bool SetData(int32_t id, const void*, uint32_t size) override
    {
        mSentData.push_back({ id, static_cast<float>(size) });
        return true;
    }
    uint32_t GetBlockSize(float) override { return mInfo.mBlockSize; }

    /** The values sent to `id`, in order. */
    std::vector<float> ValuesOf(int32_t id) const
    {
        std::vector<float> values;
        for (const Sent& sent : mSent)
            if (sent.id == id)
                values.push_back(sent.value);
        return values;
    }

    std::vector<Sent> mSent;
    std::vector<Sent> mSentData;   // {id, size}
    std::vector<ProcessCall> mProcessCalls;
    float mSampleRate = 0.0f;
};

/** Hands out one RecordingProcessor; the handler that takes it destroys it. */
using RecordingFactory = OneProcessorFactory<RecordingProcessor>;

} // namespace KeystrandTest
