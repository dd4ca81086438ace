#include "tests/wrapperlib/CorvellProcessor/ContentLoaderB/ContentLoaderBTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterBlocks.h"

#include <gtest/gtest.h>

using namespace ContentLoaderBTest;
using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ContentLoading;

namespace
{

//==============================================================================
// Instance numbers in texts

struct IndexCase
{
    const char* label;
    std::string text;
    std::string blockPath;
    int offset;
    std::string expected; // or the error
    bool fails;
};

class BlockIndexes : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(BlockIndexes, AreReplacedByInstanceNumbers)
{
    const IndexCase& c = GetParam();
    std::string result;
    const std::string message = ThrownMessage([&] { result = ReplaceBlockIndexes(c.text, c.blockPath, c.offset); });
    if (c.fails)
        EXPECT_EQ(message, c.expected);
    else
        EXPECT_EQ(result, c.expected) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockIndexes,
    ::testing::Values(
        IndexCase { "NoToken", "Level", "Osc1", 0, "Level", false },
        IndexCase { "TwoBlocks", "Env IDX_Env of IDX_Osc", "Osc2_Env1", 0, "Env 1 of 2", false },
        IndexCase { "UnderscoreEndsTheName", "IDX_Osc_Level", "Osc12", 0, "12_Level", false },
        IndexCase { "AdjacentTokens", "IDX_OscIDX_Env", "Osc3_Env4", 0, "34", false },
        IndexCase { "Offset", "slot IDX_Osc", "Osc2", -1, "slot 1", false },
        IndexCase { "PlainSubstringSearch", "IDX_Osc", "SubOsc3_Osc2", 0, "3", false },
        IndexCase { "OccurrenceWithoutDigitsIsSkipped", "IDX_Osc", "Osc_Osc7", 0, "7", false },
        IndexCase { "EmptyBlockName", "a IDX_ b", "Osc1", 0, "Empty block name in 'a IDX_ b' for parameter Osc1", true },
        IndexCase { "TokenAtEnd", "IDX_", "Osc1", 0, "Empty block name in 'IDX_' for parameter Osc1", true },
        IndexCase { "BlockNotInPath", "IDX_Lfo", "Osc1_Env2", 0, "Couldn't find idx in block Lfo for parameter Osc1_Env2",
                    true },
        IndexCase { "NumberPastInt32", "IDX_Osc", "Osc2147483648", 0,
                    "Bad block index for parameter Osc2147483648: 2147483648", true },
        IndexCase { "LargestInt32", "IDX_Osc", "Osc2147483647", 0, "2147483647", false }),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.label); });

//==============================================================================
// Block instances

struct Instance
{
    std::string path;
    std::string display;
    std::string processorPrefix;
    std::string parentGroup;
    std::string group;
};

struct BlockCase
{
    const char* label;
    std::string block;
    NamingContext inherited;
    std::vector<Instance> instances;
};

NamingContext Inherited(std::string path, std::string display, std::string prefix, bool underscore,
                        std::string parentGroup = "", std::string group = "")
{
    NamingContext naming;
    naming.mInBlockNodeName = std::move(path);
    naming.mDisplayPath = std::move(display);
    naming.mProcessorNamePrefix = std::move(prefix);
    naming.mUnderscore = underscore;
    naming.mParentGroupName = std::move(parentGroup);
    naming.mGroupName = std::move(group);
    return naming;
}

class BlockInstances : public ContextFixture, public ::testing::WithParamInterface<BlockCase>
{
protected:
    void SetUp() override
    {
        ReadItemLists(Parse(R"(<rootnode>)"
                            R"(<item_list name="Waves"><item text="Sine"/><item text="Saw"/></item_list>)"
                            R"(<item_list name="WaveLabels"><item text="Sine wave"/><item text="Saw wave"/></item_list>)"
                            R"(</rootnode>)"),
                      mContext, true);
    }
};

TEST_P(BlockInstances, NameTheirContent)
{
    const BlockCase& c = GetParam();
    const BlockDeclaration block = ReadBlockDeclaration(Parse(c.block), mContext);
    ASSERT_EQ(block.mNbBlock, c.instances.size());
    for (uint64_t k = 0; k < block.mNbBlock; ++k)
    {
        const NamingContext naming = MakeBlockInstanceNaming(block, k, c.inherited);
        const Instance& expected = c.instances[k];
        EXPECT_EQ(naming.mInBlockNodeName, expected.path) << "instance " << k;
        EXPECT_EQ(naming.mDisplayPath, expected.display) << "instance " << k;
        EXPECT_EQ(naming.mProcessorNamePrefix, expected.processorPrefix) << "instance " << k;
        EXPECT_EQ(naming.mParentGroupName, expected.parentGroup) << "instance " << k;
        EXPECT_EQ(naming.mGroupName, expected.group) << "instance " << k;
    }
}

const NamingContext kTop = NamingContext {};

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockInstances,
    ::testing::Values(
        BlockCase { "SingleInstanceHasNoSuffix", R"(<block name="Filter" block_procname="flt"/>)", kTop,
                    { { "Filter", "Filter", "flt", "Filter", "" } } },
        BlockCase { "FirstBlockZero", R"(<block name="Env" nbblock="3" firstblock="0"/>)", kTop,
                    { { "Env0", "Env0", "", "Env0", "" }, { "Env1", "Env1", "", "Env1", "" }, { "Env2", "Env2", "", "Env2", "" } } },
        BlockCase { "OwnInstanceNameOverridesTheFirst", R"(<block name="Env" nbblock="2" block1_name="Amp"/>)", kTop,
                    { { "Amp", "Amp", "", "Amp", "" }, { "Env2", "Env2", "", "Env2", "" } } },
        BlockCase { "NestedInsideABlock", R"(<block name="Env" nbblock="2" block_procname="env"/>)",
                    Inherited("Osc1", "Osc1", "osc1", true, "Osc1", ""),
                    { { "Osc1_Env1", "Osc1 Env1", "osc1_env1", "Osc1", "Env1" },
                      { "Osc1_Env2", "Osc1 Env2", "osc1_env2", "Osc1", "Env2" } } },
        BlockCase { "OuterBlockWithoutUnderscore", R"(<block name="Env" nbblock="2"/>)",
                    Inherited("Osc1", "Osc1", "", false, "Osc1", ""),
                    { { "Osc1Env1", "Osc1Env1", "", "Osc1", "Env1" }, { "Osc1Env2", "Osc1Env2", "", "Osc1", "Env2" } } },
        BlockCase { "InheritedPrefixGainsItsSeparator", R"(<block name="Env"/>)", Inherited("Osc1", "Osc1", "osc1", true),
                    { { "Osc1_Env", "Osc1 Env", "osc1_", "Env", "" } } },
        BlockCase { "DisplayNameTemplate", R"(<block name="Env" nbblock="2" display_name="Envelope "/>)", kTop,
                    { { "Env1", "Envelope 1", "", "Envelope 1", "" }, { "Env2", "Envelope 2", "", "Envelope 2", "" } } },
        BlockCase { "OwnDisplayNameOfANumberedInstance",
                    R"(<block name="Env" nbblock="2" block1_displayname="Env IDX_Env of IDX_Osc"/>)",
                    Inherited("Osc2", "Osc 2", "", true, "Osc 2", ""),
                    { { "Osc2_Env1", "Osc 2 Env 1 of 2", "", "Osc 2", "Env 1 of 2" },
                      { "Osc2_Env2", "Osc 2 Env2", "", "Osc 2", "Env2" } } },
        BlockCase { "EmptyDisplayNameKeepsTheDisplayPath", R"(<block name="Env" display_name=""/>)",
                    Inherited("Osc1", "Osc1", "", true),
                    { { "Osc1_Env", "Osc1", "", "Env", "" } } },
        BlockCase { "NameAndDisplayLists", R"(<block name="W" nbblock="2" name_list="Waves" display_name_list="WaveLabels"/>)",
                    kTop, { { "Sine", "Sine wave", "", "Sine wave", "" }, { "Saw", "Saw wave", "", "Saw wave", "" } } },
        BlockCase { "ParentGroupGiven", R"(<block name="Env" parent_group_name="Mod" group_name="Envelope"/>)", kTop,
                    { { "Env", "Env", "", "Mod", "Envelope" } } },
        BlockCase { "ParentGroupGivenGroupFromLabel", R"(<block name="Env" parent_group_name="Mod"/>)", kTop,
                    { { "Env", "Env", "", "Mod", "Env" } } },
        BlockCase { "EmptyParentGroupNestsTheLabel", R"(<block name="Env" parent_group_name=""/>)",
                    Inherited("", "", "", true, "Synth", "Old"),
                    { { "Env", "Env", "", "Synth Env", "" } } },
        BlockCase { "EmptyParentGroupAtTop", R"(<block name="Env" parent_group_name="" group_name="G"/>)", kTop,
                    { { "Env", "Env", "", "G", "" } } },
        BlockCase { "InheritedParentGroupKeepsInheritedGroup", R"(<block name="Env"/>)",
                    Inherited("", "", "", true, "Synth", "Old"),
                    { { "Env", "Env", "", "Synth", "Old" } } },
        BlockCase { "InheritedParentGroupOwnGroup", R"(<block name="Env" group_name="G"/>)",
                    Inherited("", "", "", true, "Synth", "Old"),
                    { { "Env", "Env", "", "Synth", "G" } } },
        BlockCase { "NoParentGroupsInheritedGroupStays", R"(<block name="Env" group_name="G"/>)",
                    Inherited("", "", "", true, "", "Old"),
                    { { "Env", "Env", "", "G", "Old" } } }),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.label); });

TEST_F(ContextFixture, UnnamedGroupBlockOfOneInstanceDropsTheUnderscore)
{
    EXPECT_FALSE(ReadBlockDeclaration(Parse(R"(<block name="" group_name="G"/>)"), mContext).mUnderscore);
    EXPECT_TRUE(ReadBlockDeclaration(Parse(R"(<block name="" group_name="G" nbblock="2"/>)"), mContext).mUnderscore);
    EXPECT_TRUE(ReadBlockDeclaration(Parse(R"(<block name="A" group_name="G"/>)"), mContext).mUnderscore);
    EXPECT_TRUE(ReadBlockDeclaration(Parse(R"(<block name=""/>)"), mContext).mUnderscore);
}

TEST_F(ContextFixture, BlockFlagsAreBooleans)
{
    const auto block = ReadBlockDeclaration(Parse(R"(<block name="A" underscore="false" block_procname_no_prefix="1"/>)"),
                                            mContext);
    EXPECT_FALSE(block.mUnderscore);
    EXPECT_TRUE(block.mBlockProcNameNoPrefix);
    const NamingContext naming = MakeBlockInstanceNaming(block, 0, NamingContext {});
    EXPECT_FALSE(naming.mUnderscore);
    EXPECT_TRUE(naming.mBlockProcNameNoPrefix);
}

struct BlockErrorCase
{
    const char* label;
    std::string block;
    std::string error;
};

class BlockErrorCases : public ContextFixture, public ::testing::WithParamInterface<BlockErrorCase>
{
protected:
    void SetUp() override
    {
        mContext.mNumericConstants["Count"] = 2.0;
        ReadItemLists(Parse(R"(<rootnode><item_list name="Two"><item text="a"/><item text="b"/></item_list></rootnode>)"),
                      mContext, true);
    }
};

TEST_P(BlockErrorCases, AreReported)
{
    EXPECT_EQ(ThrownMessage([&] { ReadBlockDeclaration(Parse(GetParam().block), mContext); }), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BlockErrorCases,
    ::testing::Values(
        BlockErrorCase { "WithoutName", R"(<block nbblock="2"/>)", "Attribute (name) required not defined" },
        BlockErrorCase { "NegativeCount", R"(<block name="B" nbblock="Count - 3"/>)", "Bad nbblock in block B: -1" },
        BlockErrorCase { "HugeCount", R"(<block name="B" nbblock="1000000000"/>)",
                         "Bad nbblock in block B: 1000000000 (at most 100000 instances)" },
        BlockErrorCase { "UnderscoreTwo", R"(<block name="B" underscore="2"/>)",
                         "Invalid argument for attribute underscore in node block: required one of 0, false, 1, true "
                         "instead of : 2" },
        BlockErrorCase { "NoPrefixYes", R"(<block name="B" block_procname_no_prefix="yes"/>)",
                         "Invalid argument for attribute block_procname_no_prefix in node block: required one of 0, "
                         "false, 1, true instead of : yes" },
        BlockErrorCase { "MissingNameList", R"(<block name="B" nbblock="2" name_list="Three"/>)",
                         "can't find item_list Three for block B" },
        BlockErrorCase { "NameListOfOtherSize", R"(<block name="B" nbblock="3" name_list="Two"/>)",
                         "item_list Two has 2 values but block B expects 3" },
        BlockErrorCase { "DisplayListOfOtherSize", R"(<block name="B" display_name_list="Two"/>)",
                         "item_list Two has 2 values but block B expects 1" },
        BlockErrorCase { "NegativeFirstBlock", R"(<block name="B" firstblock="-1"/>)", "Bad firstblock in block B: -1" }),
    [](const ::testing::TestParamInfo<BlockErrorCase>& info) { return std::string(info.param.label); });

TEST_F(ContextFixture, EmptyBlockNeedsAnEmptyNameList)
{
    ReadItemLists(Parse(R"(<rootnode><item_list name="None"><if constant="0"><item text="a"/></if></item_list></rootnode>)"),
                  mContext, true);
    const auto block = ReadBlockDeclaration(Parse(R"(<block name="B" nbblock="0" name_list="None"/>)"), mContext);
    EXPECT_EQ(block.mNbBlock, 0u);
}

} // namespace
