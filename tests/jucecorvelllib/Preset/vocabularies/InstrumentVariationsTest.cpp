#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Corvell::JuceCorvellLib;

namespace
{

std::vector<std::string> NamesOf(const InstrumentVariationInfo& info)
{
    return {info.mVariationNames.begin(), info.mVariationNames.end()};
}

struct VariationRowCase
{
    std::vector<std::uint32_t> keys;
    std::string parameter;
    std::vector<std::string> names;
};

TEST(InstrumentVariations, HoldsTheFixedRows)
{
    const std::vector<VariationRowCase> cases = {
        {{0}, "", {"Undefined"}},
        {{20, 29, 30, 33, 40, 41, 42, 44, 45, 46, 54, 55, 56, 61, 63, 64}, "Variations", {"Stereo", "Mono"}},
        {{79, 90, 99}, "Variations", {"Stereo", "MonoToStereo", "Mono"}},
        {{95, 100}, "Variations", {"Stereo", "MonoToStereo"}},
    };
    std::size_t rows = 1; // key 26
    for (const auto& c : cases)
        for (const auto key : c.keys)
        {
            ++rows;
            const auto* info = FindInstrumentVariations(key);
            ASSERT_NE(nullptr, info) << key;
            EXPECT_EQ(c.parameter, info->mParameterName) << key;
            EXPECT_EQ(c.names, NamesOf(*info)) << key;
            EXPECT_FALSE(info->mShowVariationsInBrowser) << key;
        }
    EXPECT_EQ(rows, std::size(InstrumentVariations));
}

TEST(InstrumentVariations, SampledInstrumentHasThreeEqualNames)
{
    const auto* info = FindInstrumentVariations(26);
    ASSERT_NE(nullptr, info);
    EXPECT_FALSE(info->mParameterName.empty());
    ASSERT_EQ(3u, info->mVariationNames.size());
    EXPECT_EQ(info->mVariationNames[0], info->mVariationNames[1]);
    EXPECT_EQ(info->mVariationNames[0], info->mVariationNames[2]);
}

TEST(InstrumentVariations, KeysWithoutRowHaveNoVariations)
{
    for (const std::uint32_t key : {1u, 19u, 21u, 82u, 101u, 102u, std::numeric_limits<std::uint32_t>::max()})
        EXPECT_EQ(nullptr, FindInstrumentVariations(key)) << key;
}

struct IndexCase
{
    std::uint32_t key;
    std::optional<float> value;
    std::int32_t index;
};

void PrintTo(const IndexCase& c, std::ostream* os)
{
    *os << ::testing::PrintToString(c.key) << " " << ::testing::PrintToString(c.value) << " " << ::testing::PrintToString(c.index);
}

class VariationIndexTest : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(VariationIndexTest, TruncatesAndLimits)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.index, ComputeVariationIndex(c.key, c.value)) << c.key << " " << c.value.value_or(-99.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, VariationIndexTest,
    ::testing::Values(
        // "Stereo", "Mono"
        IndexCase{20, 0.0f, 0}, IndexCase{20, 0.49f, 0}, IndexCase{20, 0.5f, 1}, IndexCase{20, 1.0f, 1},
        // "Stereo", "MonoToStereo", "Mono"
        IndexCase{79, 0.34f, 1}, IndexCase{79, 0.67f, 2}, IndexCase{79, 1.0f, 2},
        // "Stereo", "MonoToStereo"
        IndexCase{95, 1.0f, 1}, IndexCase{100, 0.25f, 0},
        // one name
        IndexCase{0, 1.0f, 0},
        // no row, or no parameter in the preset
        IndexCase{82, 0.9f, 0}, IndexCase{20, std::nullopt, 0},
        // values the engine should never store stay inside the list
        IndexCase{20, -0.5f, 0}, IndexCase{20, 7.0f, 1}, IndexCase{20, std::numeric_limits<float>::infinity(), 1},
        IndexCase{20, -std::numeric_limits<float>::infinity(), 0}, IndexCase{20, 3.0e38f, 1},
        IndexCase{20, std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(VariationIndex, EmptyListGivesZero)
{
    const InstrumentVariationInfo empty{"Variations", {}, false};
    EXPECT_EQ(0, ComputeVariationIndex(empty, 0.7f));
}

} // namespace
