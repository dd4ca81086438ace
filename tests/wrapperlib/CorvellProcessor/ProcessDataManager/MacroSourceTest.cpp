// A host point of a macro source also moves its macro target, unless a slot's assign mode is
// on or there is no mapping manager; a parameter that is no source moves only itself, in every
// assign mode.

#include "tests/wrapperlib/CorvellProcessor/ProcessDataManager/BridgeFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace BridgeTest;

namespace
{
struct MacroSourceCase
{
    const char* mName;
    bool mVolumeIsSource;
    bool mWithMapping;
    int mAssignSlot; // -1 for none
    bool mRedirected;
};

class MacroSourceTest : public BridgeFixture, public ::testing::WithParamInterface<MacroSourceCase>
{
};

TEST_P(MacroSourceTest, RedirectsOnlyWhileNoSlotAssigns)
{
    const MacroSourceCase& c = GetParam();
    if (c.mVolumeIsSource)
        mHost.mMacroSource = VstId(kVolume);
    mHost.mMacroTarget = VstId(kWaveform);
    if (!c.mWithMapping)
        mHost.mMapping = nullptr;
    if (c.mAssignSlot >= 0)
        mMapping.SetAssignMode(static_cast<uint32_t>(c.mAssignSlot), true);

    HostBlock block;
    block.AddPoint(VstId(kVolume), 0.25, 3);
    block.AddPoint(VstId(kVolume), 0.75, 40);
    // A later queue of the same block that is no source.
    block.AddPoint(VstId(kWaveformReordered), 0.0, 8);
    EXPECT_TRUE(RunSetUp(block));

    std::vector<Corvell::Processor::ParameterPacket> expected { { Standin::kVolume, 3, 0.25f } };
    if (c.mRedirected)
        expected.push_back({ Standin::kWaveform, 3, 1.0f });
    expected.push_back({ Standin::kVolume, 40, 0.75f });
    if (c.mRedirected)
        expected.push_back({ Standin::kWaveform, 40, 0.0f });
    expected.push_back({ Standin::kWaveform, 8, 1.0f });

    const auto packets = ParamsIn();
    ASSERT_EQ(packets.size(), expected.size());
    for (size_t i = 0; i < packets.size(); ++i)
    {
        EXPECT_EQ(packets[i].id, expected[i].id) << i;
        EXPECT_EQ(packets[i].sampleOffset, expected[i].sampleOffset) << i;
        EXPECT_FLOAT_EQ(packets[i].value, expected[i].value) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MacroSourceTest,
    ::testing::Values(MacroSourceCase { "SourceWhileIdle", true, true, -1, true },
                      MacroSourceCase { "SourceWhileSlot0Assigns", true, true, 0, false },
                      MacroSourceCase { "SourceWhileSlot2Assigns", true, true, 2, false },
                      MacroSourceCase { "SourceWithoutMapping", true, false, -1, false },
                      MacroSourceCase { "NoSourceWhileIdle", false, true, -1, false },
                      MacroSourceCase { "NoSourceWhileSlot1Assigns", false, true, 1, false },
                      MacroSourceCase { "NoSourceWithoutMapping", false, false, -1, false }),
    [](const ::testing::TestParamInfo<MacroSourceCase>& info) { return std::string(info.param.mName); });

//==============================================================================
/** Notes what a mapped change sees of another parameter's value. */
class WatchingMappings : public ParamMappingMgr
{
public:
    void ApplyMappingsToBlock(uint32_t, float, std::vector<MappedValue>& out, std::vector<uint64_t>& scratch,
                              const MappingCurrentValues* current) const noexcept override
    {
        out.clear();
        scratch.clear();
        const float* value = current != nullptr ? current->Of(static_cast<int32_t>(mWatched)) : nullptr;
        mSeen = value != nullptr ? std::optional<float>(*value) : std::nullopt;
    }

    uint32_t mWatched = 0;
    mutable std::optional<float> mSeen;
};

// A mapped change computes its targets with the values the block has sent so far: another
// source of the same target may have moved earlier in the block, before any snapshot shows it.
TEST_F(BridgeFixture, AMappedChangeSeesTheValuesTheBlockSentBeforeIt)
{
    ParameterDescriptor& volume = InstrumentParamDescArray::GetInstance()->Find(kKey).mVstParamDescriptors[kVolume];
    const uint32_t roles = volume.mMappingRoles;
    volume.mMappingRoles = ParamFlags::kMappingRoleMappable | ParamFlags::kMappingRoleMapAssignable;
    WatchingMappings mappings;
    mappings.mWatched = VstId(kWaveform);
    mHost.mMapping = &mappings;

    HostBlock block;
    block.AddPoint(VstId(kWaveform), 1.0, 0);
    block.AddPoint(VstId(kVolume), 0.3, 4);
    RunSetUp(block);
    volume.mMappingRoles = roles;

    ASSERT_TRUE(mappings.mSeen.has_value()) << "the change was mapped without the block's values";
    EXPECT_FLOAT_EQ(*mappings.mSeen, 1.0f);
}
} // namespace
