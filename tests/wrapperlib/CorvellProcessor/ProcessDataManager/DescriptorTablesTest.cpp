// Host points looked up in the descriptor tables the controller gives reach the engine exactly
// as when the controller is asked for each descriptor, for every arrangement of the slots'
// instruments and for each kind of parameter.

#include "tests/wrapperlib/CorvellProcessor/ProcessDataManager/BridgeFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using namespace BridgeTest;

namespace
{
struct TablesCase
{
    const char* mName;
    std::array<int32_t, 4> mSlotKeys;
    bool mSends; // whether slot 0's points reach its engine at all
};

class DescriptorTablesTest : public BridgeFixture, public ::testing::WithParamInterface<TablesCase>
{
protected:
    /** For each parameter in a block of its own, after a queue of slot 0's volume: the block's
        result, its packets and the value cache, as one text. */
    std::string RunBlocks(bool serveTables)
    {
        mHost.mServeTables = serveTables;
        mBridge = MakeBridge();
        const std::vector<uint32_t> ids { VstId(kVolume),   VstId(kReversedVolume),    VstId(kReversedTwice),
                                          VstId(kWaveform), VstId(kWaveformReordered), VstId(kUnbound),
                                          VstId(kUnlinked), MakeVstParamId(1, kVolume), MakeVstParamId(2, kWaveform),
                                          VstId(500) };
        std::string text;
        for (const uint32_t id : ids)
        {
            mRecord = std::make_unique<ProcessDataWithBuffers>();
            HostBlock block;
            block.AddPoint(VstId(kVolume), 0.6, 1);
            block.AddPoint(id, 0.3, 2);
            block.AddPoint(id, 0.8, 20);
            text += RunSetUp(block) ? "\nok" : "\nfailed";
            for (const auto& packet : ParamsIn())
                text += " " + std::to_string(packet.id) + "@" + std::to_string(packet.sampleOffset) + "=" + std::to_string(packet.value);
        }
        for (const float value : mBridge->GetValueCaches()[0].mHostParams)
            text += " " + std::to_string(value);
        return text;
    }
};

TEST_P(DescriptorTablesTest, PointsReachTheEngineAsWhenEachDescriptorIsAskedFor)
{
    mHost.mSlotKeys = GetParam().mSlotKeys;
    const std::string asked = RunBlocks(false);
    EXPECT_EQ(asked.find('@') != std::string::npos, GetParam().mSends) << asked;
    EXPECT_EQ(RunBlocks(true), asked);
}

INSTANTIATE_TEST_SUITE_P(Slots, DescriptorTablesTest,
                         ::testing::Values(TablesCase { "HandlerInstrumentInSlot0", { kKey, 0, 0, 0 }, true },
                                           TablesCase { "OneInstrumentInEverySlot", { kKey, kKey, kKey, 0 }, true },
                                           TablesCase { "HandlerInstrumentOnlyInSlot1", { 0, kKey, 0, 0 }, false },
                                           TablesCase { "AnInstrumentWithoutTable", { kKey, 9999, 0, 0 }, true },
                                           TablesCase { "NoInstrumentTableAnywhere", { 9999, 9998, 9999, 0 }, false }),
                         [](const ::testing::TestParamInfo<TablesCase>& info) { return std::string(info.param.mName); });
} // namespace
