// The handler chooses its engine's block loop once, at initialisation. Each case runs the same
// blocks through a handler and through the loop the engine's version is served by, picked here
// by hand, on two processors of that version: the Process entry called, the audio, the values
// set and the output parameters must agree.

#include "tests/wrapperlib/CorvellProcessor/support/ScriptedProcessor.h"
#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"
#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
using Corvell::Processor::EngineProcessData;
using Corvell::Processor::IProcessor;
using Corvell::Processor::ParameterPacket;
using Corvell::WrapperLib::PlugInHandler;
using Corvell::WrapperLib::ProcessDataWithBuffers;
using Corvell::WrapperLib::Rebufferizer;

// Host block sizes in the suite below are chosen around this value: 32 equals it, 128 is four of
// it, 20 is shorter, and 48 and 100 leave a remainder.
constexpr uint32_t kEngineBlock = 32;

// The value is the engine version that brings the entry in, with 0 for the plain Process. Render
// multiplies it by 1000, so the entry can be read off a sample.
enum Entry : int
{
    kProcess = 0,
    kProcessV2 = 2,
    kProcessV3 = 3,
    kProcessV4 = 4,
    kProcessV6 = 6,
    kProcessV8 = 8
};

/** Writes a ramp that names its Process entry and the block, and reports one output value. */
class EntryProcessor final : public KeystrandTest::ScriptedProcessor<EntryProcessor>
{
public:
    // The block size goes into mInfo before Info_V5 is built from it; the other way round the V5
    // record would miss it.
    explicit EntryProcessor(uint32_t version) : ScriptedProcessor(version, { { 1, "Gain", 0 }, { 2, "Tone", 0 } })
    {
        mInfo.mBlockSize = kEngineBlock;
        mInfoV5 = Corvell::Processor::Info_V5(mInfo);
        mInfoArea.mInfoV5 = &mInfoV5;
    }

    bool Process(EngineProcessData& data) override { return Render(kProcess, data); }
    bool ProcessV2(EngineProcessData& data) override { return Render(kProcessV2, data); }
    bool ProcessV3(EngineProcessData& data) override { return Render(kProcessV3, data); }
    bool ProcessV4(EngineProcessData& data) override { return Render(kProcessV4, data); }
    bool ProcessV6(EngineProcessData& data) override { return Render(kProcessV6, data); }
    bool ProcessV8(EngineProcessData& data) override { return Render(kProcessV8, data); }
    bool SetUpProcessing(const Corvell::Processor::ProcessSetup&) override { return true; }
    bool Init(Corvell::Processor::IProcessorHandler*, void*, int32_t) override { return true; }
    bool Terminate() override { return true; }
    bool SetParameterValue(int32_t id, float value) override
    {
        mSetValues.push_back({ id, 0, value });
        return true;
    }
    bool SetData(int32_t, const void*, uint32_t) override { return true; }
    uint32_t GetBlockSize(float) override { return kEngineBlock; }
    bool GetOutputParameters(ParameterPacket*& list, uint32_t& count) override
    {
        // Reports on parameter 2 how many blocks have been rendered so far, so the output values
        // show when the engine was asked and not just that it was. The list points at a member
        // because the caller reads it after this call returns; the next call overwrites it.
        mOutput = { 2, 0, static_cast<float>(mEntries.size()) };
        list = &mOutput;
        count = 1;
        return true;
    }

    std::vector<int> mEntries;
    std::vector<ParameterPacket> mSetValues;

private:
    // The entry is recorded before the ramp is written, so block numbers start at 1. A sample is
    // entry * 1000 + block * 10 + channel + 0.001 * index: sample 5 of channel 1 in the first
    // ProcessV6 block is 6011.005. A block with null outputs is still counted.
    bool Render(int entry, EngineProcessData& data)
    {
        mEntries.push_back(entry);
        for (uint32_t c = 0; c < data.numOutputs; ++c)
            if (data.outputs != nullptr && data.outputs[c] != nullptr)
                for (uint32_t i = 0; i < data.numSamples; ++i)
                    data.outputs[c][i] = static_cast<float>(entry * 1000 + mEntries.size() * 10 + c) + 0.001f * i;
        return true;
    }

    ParameterPacket mOutput {};
};

using EntryFactory = KeystrandTest::OneProcessorFactory<EntryProcessor>;

/** A stereo host record of `samples`, with a point of "Gain" inside the block. */
struct HostRecord
{
    // The record points into this object's own vectors and pointer array, so it must be used in
    // place; a copy would still point at the original's buffers.
    explicit HostRecord(uint32_t samples) : left(samples, 0.0f), right(samples, 0.0f)
    {
        pointers[0] = left.data();
        pointers[1] = right.data();
        record.outputs = pointers;
        record.numOutputs = 2;
        record.numSamples = samples;
        record.sampleRate = 48000.0f;
        record.transport.sampleRate = 48000.0f;
    }

    // The record is reused, so both counts go back to zero before the point is added. The point
    // sits at half the block and its value moves with the block number: with 20 samples, block 3
    // gets offset 10 and value 0.55.
    void BeginBlock(int block)
    {
        record.numParamsIn = 0;
        record.numParamsOut = 0;
        record.paramsIn[record.numParamsIn++] = { 1, static_cast<int32_t>(record.numSamples / 2), 0.25f + 0.1f * block };
    }

    std::vector<float> left, right;
    float* pointers[2] {};
    ProcessDataWithBuffers record;
};

/** The loop the version is served by, called as the handler called it before it bound one. */
bool RunVersionLoop(uint32_t version, Rebufferizer& rebufferizer, EngineProcessData& host, IProcessor* processor)
{
    namespace W = Corvell::WrapperLib;
    // Versions 0 and 1 take the host block directly, without the rebufferizer. Versions 5 and 7
    // add no loop of their own and share those of 4 and 6.
    switch (version)
    {
        case 0: case 1: return processor->Process(host);
        case 2: return W::ProcessBlockV2(rebufferizer, host, processor);
        case 3: return W::ProcessBlockV3(rebufferizer, host, processor);
        case 4: case 5: return W::ProcessBlockV4(rebufferizer, host, processor);
        case 6: case 7: return W::ProcessBlockV6(rebufferizer, host, processor);
        case 8: return W::ProcessBlockV8(rebufferizer, host, processor);
        default: return false;
    }
}

int ExpectedEntry(uint32_t version)
{
    // Indexed by version, with nine places for 0 to 8. The suite's version range must not go
    // beyond them without a new place here.
    constexpr int kEntries[] = { kProcess, kProcess, kProcessV2, kProcessV3, kProcessV4, kProcessV4, kProcessV6, kProcessV6, kProcessV8 };
    return kEntries[version];
}

// The parameters are the engine version and the host block size; nine versions and five sizes give
// 45 cases.
class BoundBlockLoopTest : public ::testing::TestWithParam<std::tuple<uint32_t, uint32_t>>
{
};

TEST_P(BoundBlockLoopTest, HandlerRunsTheBlocksOfItsVersionLoop)
{
    const auto [version, samples] = GetParam();

    // A plain pointer is kept so the recordings can be read after the run. They are read while the
    // handler still exists.
    auto* bound = new EntryProcessor(version);
    EntryFactory factory(bound);
    PlugInHandler handler("Entries", 5, &factory);
    ASSERT_TRUE(handler.Initialize(false));
    ASSERT_TRUE(handler.SetUpProcessing({ 48000.0f }));

    EntryProcessor chosen(version);
    Rebufferizer rebufferizer;
    // Set up from the Info the handler has read, so both sides start from the same layout. This
    // has to follow the handler's initialisation, before which that Info is not filled.
    rebufferizer.Setup(handler.GetInfo().Fields(), 0);
    rebufferizer.SetEngineBlockSize(kEngineBlock);

    HostRecord viaHandler(samples);
    HostRecord viaLoop(samples);
    // Several blocks are run so that samples left over from one host block carry into the next.
    // Six blocks of 20 make 120 samples, which is three engine blocks of 32 and 24 samples over.
    for (int block = 0; block < 6; ++block)
    {
        viaHandler.BeginBlock(block);
        viaLoop.BeginBlock(block);
        EXPECT_EQ(handler.Process(viaHandler.record), RunVersionLoop(version, rebufferizer, viaLoop.record, &chosen))
            << "block " << block;
        // Compared bit for bit, with no tolerance: both sides compute the same ramp, so any
        // difference means another entry, block or position.
        EXPECT_EQ(std::memcmp(viaHandler.left.data(), viaLoop.left.data(), samples * sizeof(float)), 0) << "block " << block;
        EXPECT_EQ(std::memcmp(viaHandler.right.data(), viaLoop.right.data(), samples * sizeof(float)), 0) << "block " << block;
        // Fatal on a mismatch, because the loop below indexes both lists by one count.
        ASSERT_EQ(viaHandler.record.numParamsOut, viaLoop.record.numParamsOut) << "block " << block;
        for (uint32_t i = 0; i < viaLoop.record.numParamsOut; ++i)
        {
            EXPECT_EQ(viaHandler.record.paramsOut[i].id, viaLoop.record.paramsOut[i].id);
            EXPECT_EQ(viaHandler.record.paramsOut[i].sampleOffset, viaLoop.record.paramsOut[i].sampleOffset);
            EXPECT_EQ(viaHandler.record.paramsOut[i].value, viaLoop.record.paramsOut[i].value);
        }
    }

    // Two empty recordings would compare equal, so at least one engine block must have run for the
    // comparison to mean anything.
    ASSERT_FALSE(chosen.mEntries.empty());
    EXPECT_EQ(bound->mEntries, chosen.mEntries);
    for (const int entry : bound->mEntries)
        EXPECT_EQ(entry, ExpectedEntry(version));
    // The handler's processor has also been through Initialize and SetUpProcessing, so the counts
    // agree only if those sent no values. Offsets are not compared, since SetParameterValue
    // receives none.
    ASSERT_EQ(bound->mSetValues.size(), chosen.mSetValues.size());
    for (size_t i = 0; i < chosen.mSetValues.size(); ++i)
    {
        EXPECT_EQ(bound->mSetValues[i].id, chosen.mSetValues[i].id);
        EXPECT_EQ(bound->mSetValues[i].value, chosen.mSetValues[i].value);
    }
}

// Host blocks equal to, a multiple of, longer than and shorter than the engine's block, and not
// a multiple of it.
INSTANTIATE_TEST_SUITE_P(VersionsAndBlocks, BoundBlockLoopTest,
                         ::testing::Combine(::testing::Range(0u, 9u), ::testing::Values(32u, 128u, 48u, 20u, 100u)));

TEST(BoundBlockLoopRefusalTest, UnknownVersionAndMissingProcessorAreRefused)
{
    EntryProcessor processor(6);
    Rebufferizer rebufferizer;
    rebufferizer.Setup(processor.mInfo, 0);
    HostRecord host(32);
    // The processor here is valid, so the refusal comes from version 9 alone. The look-up still
    // returns something callable for an unknown version, and the caller needs no null check.
    EXPECT_FALSE(Corvell::WrapperLib::EngineBlockLoopOf(9)(rebufferizer, host.record, &processor));
    for (const uint32_t version : { 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u })
        EXPECT_FALSE(Corvell::WrapperLib::EngineBlockLoopOf(version)(rebufferizer, host.record, nullptr)) << version;
    // A false result alone could come from a Process call that failed; the empty list shows that
    // no entry was reached.
    EXPECT_TRUE(processor.mEntries.empty());
}

} // namespace
