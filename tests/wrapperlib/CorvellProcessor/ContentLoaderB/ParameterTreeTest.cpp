#include "tests/wrapperlib/CorvellProcessor/ContentLoaderB/ContentLoaderBTestSupport.h"

#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ItemList.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterTree.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/Params/InstrumentParamDescArray.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>

using namespace ContentLoaderBTest;
using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ContentLoading;
using ::testing::ElementsAre;

namespace
{

constexpr const char* kEngine = "TreeTestEngine";

/** Reads the parameter trees of a description file written into a fresh folder, with the
    loader set up as a description read sets it up before the trees. */
class ParameterTree : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto* processors = ProcessorDescriptors::GetInstance();
        if (!processors->Contains(kEngine))
            processors->Add("engine/tree_test.so", kEngine, true);
    }

    ParameterTree()
        : mKey(NextKey())
        , mFolder(KeystrandTest::MakeTempFolder("tree"))
    {
        InstrumentParamDescArray::GetInstance()->Add(mKey);
        mLoader = std::make_unique<ContentLoader>(mKey, false, std::vector<std::string> {});
    }

    void WriteFile(const std::string& name, const std::string& rootContent)
    {
        const auto path = mFolder / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "<rootnode version=\"1.0.0\">" << rootContent << "</rootnode>";
    }

    /** Reads `rootContent` as the main file's root; the message of the failure, or "". */
    std::string Read(const std::string& rootContent)
    {
        WriteFile("main.xml", rootContent);
        const auto path = mFolder / "main.xml";
        mDocument.reset();
        if (!xml_tools::LoadXmlDocument(path, mDocument))
            return "<unreadable>";
        ContentLoader& loader = *mLoader;
        loader.mRootNode = mDocument->mRoot;
        loader.mMainProcessorInstance = kEngine;
        loader.mHostName = "TreeTestHost";
        loader.mContext.mCurrentFile = path.wstring();
        loader.mContext.mDescriptorSet = &Table();
        const std::string message = ThrownMessage([&] {
            ContentLoader::ParseConstants(loader.mRootNode, loader.mContext);
            ReadItemLists(loader.mRootNode, loader.mContext, true);
            ReadMappingTables(loader.mRootNode, loader.mContext);
            ReadParameterTree(loader);
        });
        return message == "<no exception>" ? std::string() : message;
    }

    InstrumentParamDesc& Table() { return InstrumentParamDescArray::GetInstance()->Find(mKey); }

    const ParameterDescriptor* Find(const std::string& name)
    {
        const auto [index, found] = Table().FindByName(name);
        return found ? &Table().GetDescriptor(static_cast<uint32_t>(index)) : nullptr;
    }

    int32_t IndexOf(const std::string& name)
    {
        const auto [index, found] = Table().FindByName(name);
        return found ? index : -1;
    }

    /** Names of the declared vst parameters, in index order, up to the first reserved one. */
    std::vector<std::string> DeclaredVstNames()
    {
        std::vector<std::string> names;
        for (const ParameterDescriptor& descriptor : Table().mVstParamDescriptors)
        {
            if (descriptor.mName == "VST_ProgramChange_0")
                break;
            names.push_back(descriptor.mName);
        }
        return names;
    }

    static int32_t NextKey()
    {
        static std::atomic<int32_t> next { 5000 };
        return next++;
    }

    static std::string Trees(const std::string& vst, const std::string& internal = "")
    {
        return "<processor instance=\"" + std::string(kEngine) + "\" library=\"engine/tree_test.so\"/><vst>" + vst
               + "</vst><internal>" + internal + "</internal>";
    }

    int32_t mKey;
    std::filesystem::path mFolder;
    std::unique_ptr<ContentLoader> mLoader;
    std::unique_ptr<xml_tools::XmlDocument> mDocument;
};

//==============================================================================
// Blocks and conditions

TEST_F(ParameterTree, NestedBlocksNameEveryInstance)
{
    ASSERT_EQ(Read(Trees(R"(<block name="Osc" nbblock="2"><block name="Env" nbblock="2"><param name="Attack"/></block></block>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(),
                ElementsAre("Osc1_Env1_Attack", "Osc1_Env2_Attack", "Osc2_Env1_Attack", "Osc2_Env2_Attack"));
}

TEST_F(ParameterTree, OuterBlockWithoutUnderscoreJoinsDirectly)
{
    ASSERT_EQ(Read(Trees(R"(<block name="Osc" nbblock="2" underscore="false"><block name="Env" nbblock="2">)"
                         R"(<param name="Attack"/></block></block>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(),
                ElementsAre("Osc1Env1_Attack", "Osc1Env2_Attack", "Osc2Env1_Attack", "Osc2Env2_Attack"));
}

TEST_F(ParameterTree, SingleInstanceBlockAndGroups)
{
    ASSERT_EQ(Read(Trees(R"(<block name="Filter" display_name="Main filter" parent_group_name="Synth">)"
                         R"(<param name="Cutoff"/></block>)")),
              "");
    const ParameterDescriptor* cutoff = Find("Filter_Cutoff");
    ASSERT_NE(cutoff, nullptr);
    EXPECT_EQ(cutoff->mParentGroupName, "Synth");
    EXPECT_EQ(cutoff->mGroupName, "Main filter");
    EXPECT_EQ(cutoff->mDisplayName, "Main filter Cutoff");
}

TEST_F(ParameterTree, EmptyBlockDeclaresNothingButIsCounted)
{
    // The content of a block of 0 instances is never read, but the count pass still meets it.
    EXPECT_EQ(Read(Trees(R"(<block name="None" nbblock="0"><param/><unknown/></block><param name="A"/>)")), "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("A"));
    EXPECT_EQ(Read(Trees(R"(<block name="None" nbblock="0"><block name="Inner" nbblock="-1"/></block>)")),
              "Bad nbblock in block Inner: -1");
}

TEST_F(ParameterTree, ConditionsKeepOrDropTheirContent)
{
    ASSERT_EQ(Read(R"(<constants><double name="WithLfo" value="0"/><double name="WithEnv" value="1"/></constants>)"
                   + Trees(R"(<if constant="WithLfo"><param name="Lfo"/></if><if constant="WithEnv"><param name="Env"/></if>)"
                           R"(<if constant="0.9"><param name="Truncated"/></if>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("Env"));
}

TEST_F(ParameterTree, ConditionOfTwoFails)
{
    EXPECT_EQ(Read(Trees(R"(<if constant="2"><param name="A"/></if>)")), "<if>: constant must evaluate to 0 or 1.");
}

//==============================================================================
// Insertion

TEST_F(ParameterTree, AutomatableAfterNonAutomatableFailsOnlyInTheVstTree)
{
    EXPECT_EQ(Read(Trees(R"(<param name="A"/><param name="Meter" automatable="0"/><param name="B"/>)")),
              "Parameter B can't be automatable because the previous parameter  is non automatable.");
    mLoader = std::make_unique<ContentLoader>(mKey = NextKey(), false, std::vector<std::string> {});
    InstrumentParamDescArray::GetInstance()->Add(mKey);
    EXPECT_EQ(Read(Trees(R"(<param name="A"/>)", R"(<param name="I1" automatable="0"/><param name="I2"/>)")), "");
    EXPECT_NE(Find("I2"), nullptr);
}

TEST_F(ParameterTree, IndexesAndDisplayNames)
{
    ASSERT_EQ(Read(Trees(R"(<param name="A"/><param name="B" display_name="Bee"/>)", R"(<param name="X"/>)")), "");
    EXPECT_EQ(IndexOf("A"), 0);
    EXPECT_EQ(IndexOf("B"), 1);
    EXPECT_EQ(static_cast<uint32_t>(IndexOf("X")), kInternalParamIdBit | 0u);
    EXPECT_EQ(Find("A")->mDisplayName, "A");
    EXPECT_EQ(Find("B")->mDisplayName, "Bee");
    // Reserved parameters come after the declared ones.
    EXPECT_EQ(IndexOf("VST_ProgramChange_0"), 2);
}

TEST_F(ParameterTree, DuplicateNameIsRefused)
{
    EXPECT_EQ(Read(Trees(R"(<param name="A"/>)", R"(<param name="A"/>)")), "A: duplicate parameter name.");
}

TEST_F(ParameterTree, ReservesRoomForEveryVstParameterOnce)
{
    ASSERT_EQ(Read(Trees(R"(<block name="Osc" nbblock="3"><param name="Level"/><if constant="1"><param name="Pan"/></if></block>)")),
              "");
    const auto& vst = Table().mVstParamDescriptors;
    EXPECT_EQ(vst.size(), 6u + kReservedVstCapacity);
    EXPECT_EQ(vst.capacity(), vst.size());
}

TEST_F(ParameterTree, NamedParametersGetTheirMidiControllers)
{
    ASSERT_EQ(Read(Trees(R"(<param name="Level"/><param name="VST3_CtrlModWheel"/><param name="VST3_PitchBend"/>)")), "");
    EXPECT_EQ(Table().FindFixedMidiCC(1), std::optional<int32_t>(1));
    EXPECT_EQ(Table().FindFixedMidiCC(129), std::optional<int32_t>(2));
    EXPECT_FALSE(Table().FindFixedMidiCC(64).has_value());
}

TEST_F(ParameterTree, DeprecatedPluginEnabledIsReadAndLogged)
{
    ScopedLogCapture log;
    ASSERT_EQ(Read(Trees(R"(<param name="PluginEnabled"/>)")), "");
    EXPECT_NE(Find("PluginEnabled"), nullptr);
    EXPECT_TRUE(log.HasLine("description", "warning",
                            "Deprecated mandatory parameter PluginEnabled found in xml parameters file, consider removing it."));
}

TEST_F(ParameterTree, LogsTheAutomatableVstParameters)
{
    ScopedLogCapture log;
    ASSERT_EQ(Read(Trees(R"(<param name="A" display_name="Alpha"/><param name="M" automatable="0"/>)")), "");
    EXPECT_TRUE(log.HasLine("parameters", "info", "VST Parameters:\n0: Alpha\n"));
    EXPECT_FALSE(log.HasLine("parameters", "info", "1: M"));
    EXPECT_TRUE(log.HasLine("description", "info", "[XML] Init Vst Reserved parameters done."));
}

//==============================================================================
// Elements of the trees

struct TreeErrorCase
{
    const char* label;
    std::string root;
    std::string error;
};

class ParameterTreeErrors : public ParameterTree, public ::testing::WithParamInterface<TreeErrorCase>
{
};

TEST_P(ParameterTreeErrors, AreReported)
{
    EXPECT_EQ(Read(GetParam().root), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterTreeErrors,
    ::testing::Values(
        TreeErrorCase { "NoVst", "<internal/>", "Node (vst) required not defined " },
        TreeErrorCase { "NoInternal", "<vst/>", "Node (internal) required not defined " },
        TreeErrorCase { "TwoVst", "<vst/><internal/><vst/>", "Only one vst node is allowed" },
        TreeErrorCase { "TwoInternal", "<internal/><vst/><internal/>", "Only one internal node is allowed" },
        TreeErrorCase { "UnknownElement", "<vst><block name=\"B\"><knob/></block></vst><internal/>",
                        "Node not enabled knob under parent block" },
        TreeErrorCase { "UnknownElementInIf", "<vst><if constant=\"1\"><knob/></if></vst><internal/>",
                        "Node not enabled knob under parent if" },
        TreeErrorCase { "BlockWithoutName", "<vst><block><param name=\"A\"/></block></vst><internal/>",
                        "Attribute (name) required not defined" },
        TreeErrorCase { "IndexOfAnUnknownBlock",
                        "<vst><block name=\"Osc\" nbblock=\"2\" display_name=\"IDX_Lfo\"><param name=\"A\"/></block></vst><internal/>",
                        "Couldn't find idx in block Lfo for parameter Osc1" },
        // Ten million instances that declare nothing: refused instead of walked.
        TreeErrorCase { "NestedEmptyBlocks",
                        "<vst><block name=\"A\" nbblock=\"100000\"><block name=\"B\" nbblock=\"100\"/></block></vst>"
                        "<internal/>",
                        "Too many block instances at block B: the parameter trees hold more than 2000000" }),
    [](const ::testing::TestParamInfo<TreeErrorCase>& info) { return std::string(info.param.label); });

TEST_F(ParameterTree, DeclarationsInsideTheTreesAreSkipped)
{
    ASSERT_EQ(Read(Trees(R"(<item_list name="Hidden"><item text="a"/></item_list>)"
                         R"(<mapping-table name="HiddenTable" values="0 1"/><constants><double name="C" value="1"/></constants>)"
                         R"(<param name="A"/>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("A"));
    EXPECT_EQ(Table().FindCustomMapping("HiddenTable"), nullptr);
}

//==============================================================================
// Included files

TEST_F(ParameterTree, IncludedFileIsWalkedInPlaceWithItsListsAndTables)
{
    WriteFile("parts/osc.xml", R"(<item_list name="Waves"><item text="Sine"/><item text="Saw"/></item_list>)"
                               R"(<mapping-table name="Gain" values="0 0.5 1"/>)"
                               R"(<param name="Wave"><item_list name="Waves"/></param>)"
                               R"(<param name="Level" mapping-table="Gain"/>)");
    ASSERT_EQ(Read(Trees(R"(<block name="Osc" nbblock="1"><xmlfile_parameters filename="parts/osc.xml"/></block>)")), "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("Osc_Wave", "Osc_Level"));
    EXPECT_THAT(Names(Find("Osc_Wave")->mItemList), ElementsAre("Sine", "Saw"));
    EXPECT_FLOAT_EQ(Find("Osc_Level")->mMapping.GetMax(), 1.0f);
}

TEST_F(ParameterTree, ConstantsOfAnIncludeServeEveryBlockOfTheIncludingElement)
{
    // The block stands before the include that defines its count.
    WriteFile("voices.xml", R"(<constants><double name="NbVoices" value="2"/></constants><param name="Voices"/>)");
    ASSERT_EQ(Read(Trees(R"(<block name="Voice" nbblock="NbVoices"><param name="Level"/></block>)"
                         R"(<xmlfile_parameters filename="voices.xml"/>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("Voice1_Level", "Voice2_Level", "Voices"));
}

TEST_F(ParameterTree, IncludedListsCannotRedefineNames)
{
    WriteFile("lists.xml", R"(<item_list name="Waves"><item text="Other"/></item_list>)");
    EXPECT_EQ(Read(R"(<item_list name="Waves"><item text="Sine"/></item_list>)"
                   + Trees(R"(<xmlfile_parameters filename="lists.xml"/>)")),
              "Duplicated Item List name Waves");
}

TEST_F(ParameterTree, NestedIncludesResolveRelativeToTheirFile)
{
    WriteFile("parts/outer.xml", R"(<xmlfile_parameters filename="inner/inner.xml"/><param name="Outer"/>)");
    WriteFile("parts/inner/inner.xml", R"(<param name="Inner"/>)");
    ASSERT_EQ(Read(Trees(R"(<xmlfile_parameters filename="parts/outer.xml"/>)")), "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("Inner", "Outer"));
}

TEST_F(ParameterTree, IncludeCycleIsRefused)
{
    WriteFile("a.xml", R"(<xmlfile_parameters filename="b.xml"/>)");
    WriteFile("b.xml", R"(<xmlfile_parameters filename="a.xml"/>)");
    const std::string message = Read(Trees(R"(<xmlfile_parameters filename="a.xml"/>)"));
    EXPECT_EQ(message, "xml file '" + std::filesystem::canonical(mFolder / "a.xml").generic_string() + "' includes itself.");
}

TEST_F(ParameterTree, FileIncludingItselfIsRefused)
{
    const std::string message = Read(Trees(R"(<xmlfile_parameters filename="main.xml"/>)"));
    EXPECT_EQ(message,
              "xml file '" + std::filesystem::canonical(mFolder / "main.xml").generic_string() + "' includes itself.");
}

TEST_F(ParameterTree, SameFileMayBeIncludedTwiceSideBySide)
{
    WriteFile("env.xml", R"(<param name="Attack"/>)");
    ASSERT_EQ(Read(Trees(R"(<block name="Amp"><xmlfile_parameters filename="env.xml"/></block>)"
                         R"(<block name="Mod"><xmlfile_parameters filename="env.xml"/></block>)")),
              "");
    EXPECT_THAT(DeclaredVstNames(), ElementsAre("Amp_Attack", "Mod_Attack"));
    EXPECT_EQ(mLoader->mContext.mIncludeCache.size(), 1u);
}

TEST_F(ParameterTree, MissingIncludeFails)
{
    const std::string message = Read(Trees(R"(<xmlfile_parameters filename="nope.xml"/>)"));
    EXPECT_EQ(message, "xml file '" + (mFolder / "nope.xml").generic_string() + "' not found.");
}

TEST_F(ParameterTree, CurrentFileIsRestoredAfterAnInclude)
{
    WriteFile("part.xml", R"(<param name="A"/>)");
    ASSERT_EQ(Read(Trees(R"(<xmlfile_parameters filename="part.xml"/>)")), "");
    EXPECT_EQ(std::filesystem::path(mLoader->mContext.mCurrentFile), mFolder / "main.xml");
}

} // namespace
