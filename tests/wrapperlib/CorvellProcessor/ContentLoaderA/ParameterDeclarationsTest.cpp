/*
 * Checks how a single "param" element turns into a ParameterDescriptor, and which combinations of
 * attributes are refused. The fixture prepares a loader context by hand, with two processors, an
 * empty descriptor set and two numeric constants, so no description file is needed. Read parses a
 * snippet and passes it to ReadParameters together with the naming of its enclosing block; Error
 * does the same but returns the exception text. Most checks are table driven: a row holds the XML,
 * whether it is a vst or an internal parameter, and the expected outcome.
 */
#include "tests/wrapperlib/CorvellProcessor/ContentLoaderA/DescriptionTestSupport.h"

#include "basictools/xml_tools/XmlDocument.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterDeclarations.h"
#include "wrapperlib/src/Params/ParameterFlags.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>

using namespace KeystrandTest;
using Corvell::WrapperLib::ContentLoader;
using Corvell::WrapperLib::ParameterDescriptor;
using ::testing::StartsWith;
namespace Flags = Corvell::WrapperLib::ParamFlags;
namespace Loading = Corvell::WrapperLib::ContentLoading;

namespace
{

constexpr uint32_t Bit(int bit)
{
    // Unsigned shift, valid for 0 to 31; Bit(16) is 0x10000.
    return 1u << bit;
}

/** The block naming a "param" is read in. */
struct Naming
{
    std::string namePrefix;
    std::string displayPrefix;
    std::string processorPrefix;
    // Decides whether prefix and name are joined with "_": "Osc1_Level" when true, "Osc1Level"
    // when false.
    bool underscore = true;
    // When true, an explicit processor_paramname is used without namePrefix: "cutoff" instead of
    // "Osc1_cutoff".
    bool processorNameWithoutNamePrefix = false;
    // Used, like `group`, only when the param names no group of its own; an empty group_name
    // counts as none.
    std::string parentGroup;
    std::string group;
};

class ParameterDeclarationsTest : public DescriptionTest
{
protected:
    void SetUp() override
    {
        // The base SetUp empties the processor list, so it must run before the two processors are
        // added.
        DescriptionTest::SetUp();
        auto* list = Corvell::WrapperLib::ProcessorDescriptors::GetInstance();
        // The order of the Add calls fixes the instance numbers the tests expect: "Engine" is 0
        // and "Pre" is 1.
        list->Add("x64/engine.so", "Engine", true);
        list->Add("x64/pre.so", "Pre", false);
        mKey = NextInstrumentKey();
        // The set has to be added under the key before Find can supply the address stored in the
        // context below.
        Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Add(mKey);
        mLoader = std::make_unique<ContentLoader>(mKey, true, std::vector<std::string> {});
        // ReadParameters is called without a preceding Load, so the descriptor set and the
        // constants are filled in here.
        mLoader->mContext.mDescriptorSet = &Corvell::WrapperLib::InstrumentParamDescArray::GetInstance()->Find(mKey);
        // These names can appear in attribute expressions: "Four - 1" gives 3 and "One / Four"
        // gives 0.25.
        mLoader->mContext.mNumericConstants = { { "One", 1.0 }, { "Four", 4.0 } };
    }

    void TearDown() override
    {
        // The query is a global hook. Left in place, the Studio One answer would change the
        // automation flags expected by later tests.
        Loading::SetHostTypeQuery(nullptr);
        DescriptionTest::TearDown();
    }

    // Reads one param as if it stood in the given block. `main` is the processor used when the
    // param has no processor_instance; an empty string means there is no such default. The two
    // member switches stand in for root settings, so a test changes them before calling.
    ParameterDescriptor Read(const std::string& param, bool isVst, const Naming& naming = {},
                             const std::string& main = "Engine")
    {
        // The parsed tree is stored in the fixture rather than in a local, so the node handed to
        // the loader stays valid until the test ends.
        mDocuments.push_back(xml_tools::ParseString(param, false));
        return mLoader->ReadParameters(mDocuments.back()->mRoot, mLoader->mContext, isVst, "TestHost",
                                       naming.namePrefix, naming.displayPrefix, naming.processorPrefix,
                                       naming.underscore, naming.processorNameWithoutNamePrefix, naming.parentGroup,
                                       naming.group, main, mAllowAssignableInternal, mMidiAssignableByDefault);
    }

    // Returns the message of the exception thrown while reading, with default naming. Parsing
    // happens inside Read, so a malformed snippet is reported through the same path.
    std::string Error(const std::string& param, bool isVst, const std::string& main = "Engine")
    {
        try
        {
            Read(param, isVst, {}, main);
        }
        catch (const std::exception& error)
        {
            return error.what();
        }
        // A plain marker instead of an empty string: a declaration that is wrongly accepted then
        // shows up as "no error" in the failed comparison.
        return "no error";
    }

    int32_t mKey = 0;
    std::unique_ptr<ContentLoader> mLoader;
    std::vector<std::unique_ptr<xml_tools::XmlDocument>> mDocuments;
    // With false, an internal param carrying midiassignable is refused, even when the value is
    // "0".
    bool mAllowAssignableInternal = false;
    // Applies to params that do not carry midiassignable themselves.
    bool mMidiAssignableByDefault = true;
};

// Copies the default value out as bytes, so one comparison checks both length and content. GetData
// writes the length into `size`, so it has to run before the range is built.
std::vector<uint8_t> DataOf(const ParameterDescriptor& descriptor)
{
    uint32_t size = 0;
    const auto* bytes = static_cast<const uint8_t*>(descriptor.mDefaultValue.GetData(size));
    return { bytes, bytes + size };
}

// Gives the expected bytes of a float array in the machine's own byte order; two values make 8
// bytes.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes;
    for (const float value : values)
    {
        uint8_t raw[4];
        // memcpy reads the float's representation without breaking the aliasing rules.
        std::memcpy(raw, &value, 4);
        bytes.insert(bytes.end(), raw, raw + 4);
    }
    return bytes;
}

//==============================================================================
TEST_F(ParameterDeclarationsTest, NamesFollowTheEnclosingBlock)
{
    Naming osc;
    osc.namePrefix = "Osc1";
    osc.displayPrefix = "Oscillator 1";
    const ParameterDescriptor level = Read(R"(<param name="Level"/>)", true, osc);
    // Prefix "Osc1", an underscore and "Level". The display name is joined with a space instead.
    EXPECT_EQ(level.mName, "Osc1_Level");
    EXPECT_EQ(level.mDisplayName, "Oscillator 1 Level");
    // Without processor_paramname the processor side gets the same prefixed name.
    EXPECT_EQ(level.mProcessorParamName, "Osc1_Level");
    // No processor_instance is given, so the main processor "Engine" applies, which was added
    // first.
    EXPECT_EQ(level.mProcessorInstance, 0);

    // Affects the technical name only; the display name below still comes from its own prefix.
    osc.underscore = false;
    EXPECT_EQ(Read(R"(<param name="Level"/>)", true, osc).mName, "Osc1Level");
    const ParameterDescriptor bare = Read(R"(<param name="" display_name=""/>)", true, osc);
    EXPECT_EQ(bare.mName, "Osc1");
    // An empty display_name leaves the prefix alone, with no trailing space.
    EXPECT_EQ(bare.mDisplayName, "Oscillator 1");
}

// One naming context and param, with the processor-side name that must result.
struct ProcessorNameCase
{
    Naming naming;
    std::string param;
    std::string expected;
};

TEST_F(ParameterDeclarationsTest, BuildsTheProcessorParameterName)
{
    // The four contexts build on each other by copying, so a later one differs from its source in
    // a single field.
    Naming block;
    block.namePrefix = "Osc1";
    Naming processor = block;
    // A processor prefix replaces the name prefix instead of adding to it: "cutoff" becomes
    // "P_cutoff", not "P_Osc1_cutoff". With an empty processor_paramname only "P" remains, without
    // an underscore.
    processor.processorPrefix = "P";
    Naming withoutPrefix = block;
    withoutPrefix.processorNameWithoutNamePrefix = true;
    Naming joined = processor;
    // Copied from `processor`, so the prefix "P" is still set and "cutoff" becomes "Pcutoff".
    joined.underscore = false;
    const std::vector<ProcessorNameCase> cases = {
        { {}, R"(<param name="Cut"/>)", "Cut" },
        { {}, R"(<param name="Cut" processor_paramname="cutoff"/>)", "cutoff" },
        { block, R"(<param name="Cut" processor_paramname="cutoff"/>)", "Osc1_cutoff" },
        { processor, R"(<param name="Cut" processor_paramname="cutoff"/>)", "P_cutoff" },
        { joined, R"(<param name="Cut" processor_paramname="cutoff"/>)", "Pcutoff" },
        { processor, R"(<param name="Cut" processor_paramname=""/>)", "P" },
        { withoutPrefix, R"(<param name="Cut" processor_paramname="cutoff"/>)", "cutoff" },
        { block, R"(<param name="Cut" processor_paramname="cutoff" transmittedtoprocessor="0"/>)", "" },
    };
    // The last row expects an empty name: a param that is not transmitted has no processor-side
    // name, even if it spells one out.
    for (const ProcessorNameCase& test : cases)
        EXPECT_EQ(Read(test.param, true, test.naming).mProcessorParamName, test.expected) << test.param;
}

TEST_F(ParameterDeclarationsTest, GroupsFallBackToTheBlock)
{
    Naming groups;
    groups.parentGroup = "Synth";
    groups.group = "Osc";
    // parent_group_name is missing and group_name is empty; both cases must fall back to the
    // block.
    const ParameterDescriptor inherited = Read(R"(<param name="A" group_name=""/>)", true, groups);
    EXPECT_EQ(inherited.mParentGroupName, "Synth");
    EXPECT_EQ(inherited.mGroupName, "Osc");
    // The param's own values win over the block's for both levels.
    const ParameterDescriptor own = Read(R"(<param name="B" parent_group_name="Fx" group_name="Delay"/>)", true, groups);
    EXPECT_EQ(own.mParentGroupName, "Fx");
    EXPECT_EQ(own.mGroupName, "Delay");
}

/** One "param" element and what the descriptor read from it must hold. */
struct DeclarationCase
{
    std::string param;
    // Selects between the rules for host-visible and internal params; the same XML can give other
    // flags, as the first two rows show.
    bool isVst;
    // A callback instead of an expected descriptor, so a row checks only the fields it is about.
    std::function<void(const ParameterDescriptor&)> check;
};

TEST_F(ParameterDeclarationsTest, ReadsTheDeclaredSettings)
{
    const std::vector<DeclarationCase> cases = {
        { R"(<param name="A"/>)", true,
          [](const ParameterDescriptor& d) {
              // The baseline for a vst param: 1 + 2 + 0x10000 = 0x10003. Later rows are easiest to
              // read as differences from it.
              EXPECT_EQ(d.mFlags, Bit(0) | Bit(1) | Bit(16));
              EXPECT_EQ(d.mHostFlags, 1u);
              EXPECT_EQ(d.mProcessorTarget, 0u);
              // A param with neither a default nor items starts in the middle of the normalized
              // range.
              EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.5f);
              EXPECT_EQ(d.mDisplayName, "A");
          } },
        { R"(<param name="A"/>)", false,
          [](const ParameterDescriptor& d) {
              // Internal params lack bit 16 here, because MIDI assignment is not allowed for them
              // in the default fixture settings.
              EXPECT_EQ(d.mFlags, Bit(0) | Bit(1));
              EXPECT_EQ(d.mHostFlags, 0u);
          } },
        { R"(<param name="A" processor_instance="Pre"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mProcessorInstance, 1); } },
        { R"(<param name="A" transmittedtoprocessor="0" updatepresetchangefromengine="1"/>)", true,
          [](const ParameterDescriptor& d) {
              // The rows together pin the target numbers: 0 is the processor, 1 the preprocessor,
              // 2 both, 3 neither.
              EXPECT_EQ(d.mProcessorTarget, 3u);
              // The attribute was set to "1" but has no effect on a param that is not transmitted.
              EXPECT_FALSE(d.mUpdatePresetChangeFromEngine);
          } },
        { R"(<param name="A" updatepresetchangefromengine="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_TRUE(d.mUpdatePresetChangeFromEngine); } },
        { R"(<param name="A" preprocessor="1" send_to_prepro_during_transition="0" trigger_transition="0"/>)", true,
          [](const ParameterDescriptor& d) {
              EXPECT_EQ(d.mProcessorTarget, 1u);
              // Both attributes say "0" in this row, yet the flags are true: a preprocessor param
              // has them forced on.
              EXPECT_TRUE(d.mSendToPreProDuringTransition);
              EXPECT_TRUE(d.mTriggerTransition);
          } },
        { R"(<param name="A" shared_by_pre_and_processor="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mProcessorTarget, 2u); } },
        { R"(<param name="A" datasize="8" datainitval="0.5"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(DataOf(d), FloatBytes({ 0.5f, 0.5f })); } },
        { R"(<param name="A" datasize="Four - 1" datainittype="byte" datainitval="7"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(DataOf(d), (std::vector<uint8_t> { 7, 7, 7 })); } },
        { R"(<param name="A" datasize="4" datainittype="bytes" datainitval="1,2,3,255"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(DataOf(d), (std::vector<uint8_t> { 1, 2, 3, 255 })); } },
        { R"(<param name="A" datasize="3" datainittype="anything"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(DataOf(d), (std::vector<uint8_t> { 0, 0, 0 })); } },
        { R"(<param name="A" datainittype="string" datainitval="hello"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(DataOf(d), (std::vector<uint8_t> { 'h', 'e', 'l', 'l', 'o' })); } },
        { R"(<param name="A" datasize="4" variablesize="1" transmittedtoprocessor="0"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_TRUE(d.HasFlag(Flags::kVariableSize)); } },
        { R"(<param name="A" datainittype="string" variablesize="1" transmittedtoprocessor="0"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_TRUE(d.HasFlag(Flags::kVariableSize)); } },
        // A plain float parameter never reads the attribute, so it neither sets the flag nor
        // asks for the parameter not to be transmitted.
        { R"(<param name="A" variablesize="1"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_FALSE(d.HasFlag(Flags::kVariableSize)); } },
        { R"(<param name="A" variablesize="1" transmittedtoprocessor="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FALSE(d.HasFlag(Flags::kVariableSize)); } },
        { R"(<param name="A" singleid="IDX_Osc"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mSingleId, -1 + 0 + 7); } },
        { R"(<param name="A" defaultvalnorm="0.25"/>)", true,
          [](const ParameterDescriptor& d) {
              EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.25f);
              // Without resetvalnorm the reset value follows the default value.
              EXPECT_FLOAT_EQ(d.mResetValue, 0.25f);
          } },
        { R"(<param name="A" defaultvalnorm="0.25" resetvalnorm="0" resetable="1"/>)", true,
          [](const ParameterDescriptor& d) {
              EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.25f);
              // An explicit zero must count as given; treating it as missing would yield 0.25
              // here.
              EXPECT_FLOAT_EQ(d.mResetValue, 0.0f);
              EXPECT_TRUE(d.mResetable);
          } },
        { R"(<param name="A" defaultvalnormeval="One / Four"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.25f); } },
        { R"(<param name="A" mapping-min="0" mapping-max="100" defaultvalmapped="25"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.25f); } },
        { R"(<param name="A" mapping-min="0" mapping-max="100" defaultvalmapped="250"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 1.0f); } },
        { R"(<param name="A" vstnoflag="1"/>)", true, [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 0u); } },
        { R"(<param name="A" bypass="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 0x10001u); } },
        { R"(<param name="A" automatable="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 2u); } },
        { R"(<param name="A" automatable="One"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 1u); } },
        { R"(<param name="A" midicc="false"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 0x400u); } },
        { R"(<param name="A" ismetervalue="1"/>)", true,
          [](const ParameterDescriptor& d) {
              // 0x802 is 0x800 plus 0x2, and 0x2 alone is what automatable="0" gives, so a meter
              // is not automatable.
              EXPECT_EQ(d.mHostFlags, 0x802u);
              // A meter drops the baseline bits 0 and 1 and gains bit 3; bit 16 stays.
              EXPECT_EQ(d.mFlags, Bit(3) | Bit(16));
          } },
        { R"(<param name="A" isprogramchange="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mHostFlags, 0x8000u); } },
        { R"(<param name="A" savedinpreffile="1" savedinpreset="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mFlags, Bit(1) | Bit(2) | Bit(3) | Bit(16)); } },
        { R"(<param name="A" notsetmodified="One" savedinstate="1" historyignorefromUI="1" historyignorefromprocessor="true" savedinpresetifuserchangemacro="1"/>)",
          true,
          [](const ParameterDescriptor& d) {
              // Against the baseline, bit 1 is gone and bits 3, 13, 14 and 15 are new. The row
              // also mixes "One", "1" and "true", which must all count as set.
              EXPECT_EQ(d.mFlags, Bit(0) | Bit(3) | Bit(13) | Bit(14) | Bit(15) | Bit(16));
          } },
        { R"(<param name="A" savedinpreffile="0" notsetmodified="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mFlags, Bit(0) | Bit(1) | Bit(16)); } },
        { R"(<param name="A" ignoreonload="1" resetonload="1" enginelistener="1" can-lose-message-from-processor="1" hide-on-mono="1"/>)",
          true,
          [](const ParameterDescriptor& d) {
              // The mask hides the baseline bits, so this row keeps passing if only the defaults
              // change.
              EXPECT_EQ(d.mFlags & (Bit(4) | Bit(8) | Bit(12)), Bit(4) | Bit(8) | Bit(12));
              EXPECT_TRUE(d.mEngineListener);
              EXPECT_TRUE(d.mCanLoseMessageFromProcessor);
          } },
        { R"(<param name="A" optimizesaveload="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mFlags & (Bit(10) | Bit(11)), Bit(10) | Bit(11)); } },
        { R"(<param name="A" optimizesave="1" optimizeload="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mFlags & (Bit(10) | Bit(11)), Bit(10)); } },
        { R"(<param name="A" stream="5"/>)", true,
          [](const ParameterDescriptor& d) {
              EXPECT_TRUE(d.mStreamed);
              // A single attribute provides both the streamed state and the id.
              EXPECT_EQ(d.mStreamId, 5);
          } },
        { R"(<param name="A" unit="noUnit"/>)", true, [](const ParameterDescriptor& d) { EXPECT_EQ(d.mUnit, ""); } },
        { R"(<param name="A" unit="dB" text_desc="Loud" short_display_name="Lvl" midiprefixname="M"/>)", true,
          [](const ParameterDescriptor& d) {
              EXPECT_EQ(d.mUnit, "dB");
              EXPECT_EQ(d.mTextDesc, "Loud");
              EXPECT_EQ(d.mShortDisplayName, "Lvl");
              EXPECT_EQ(d.mMidiPrefixName, "M");
          } },
        { R"(<param name="A" midiassignable="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FALSE(d.HasFlag(Flags::kMidiAssignable)); } },
        { R"(<param name="A" is_audio_sample_path="1"/>)", false,
          [](const ParameterDescriptor& d) {
              EXPECT_TRUE(d.HasFlag(Flags::kIsAudioSamplePath));
              // No datasize is given; the path attribute alone makes this a data param of 260 zero
              // bytes.
              EXPECT_EQ(DataOf(d), std::vector<uint8_t>(260, 0));
          } },
        { R"(<param name="A" is_audio_sample_object="1" transmittedtoprocessor="0" is_audio_sample_path="1"/>)", false,
          [](const ParameterDescriptor& d) {
              EXPECT_TRUE(d.HasFlag(Flags::kIsAudioSampleObject));
              // Variable size is implied by the sample object; the row has no variablesize
              // attribute.
              EXPECT_TRUE(d.HasFlag(Flags::kVariableSize));
              // Both attributes are set, and the object takes precedence over the path.
              EXPECT_FALSE(d.HasFlag(Flags::kIsAudioSamplePath));
              EXPECT_TRUE(d.mDefaultValue.IsData());
          } },
        { R"(<param name="A" rpnscalefactor="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FLOAT_EQ(d.mRpnScaleFactor, 1.0f); } },
        { R"(<param name="A" rpnscalefactor="2.5"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_FLOAT_EQ(d.mRpnScaleFactor, 2.5f); } },
        { R"(<param name="A" realtimemidi="One" param-transfer-target="1"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mFlags & (Bit(17) | Bit(18)), Bit(17) | Bit(18)); } },
        { R"(<param name="A" mappable="1" mapping_param="Macro" nb_mapping="Four - 1" mapped_slot="2"/>)", true,
          [](const ParameterDescriptor& d) {
              // mappable together with mapping_param gives bits 0 and 1. The next row adds
              // map_assignable="0", which removes bit 1.
              EXPECT_EQ(d.mMappingRoles, Bit(0) | Bit(1));
              EXPECT_EQ(d.mMappingParam, "Macro");
              // Evaluated as an expression: "Four - 1" is 4 - 1 = 3.
              EXPECT_EQ(d.mNbMapping, 3);
              EXPECT_EQ(d.mMappedSlot, 2);
          } },
        { R"(<param name="A" mappable="1" mapping_param="Macro" map_assignable="0"/>)", true,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mMappingRoles, Bit(0)); } },
        { R"(<param name="A" is_mapping_param="1" mappable_param="Target"/>)", false,
          [](const ParameterDescriptor& d) {
              EXPECT_EQ(d.mMappingRoles, Bit(2));
              EXPECT_EQ(d.mMappableParam, "Target");
              // Four 0xFF bytes, which read as a signed 32-bit integer are -1. The data exists
              // although the row declares no datasize.
              EXPECT_EQ(DataOf(d), (std::vector<uint8_t> { 0xFF, 0xFF, 0xFF, 0xFF }));
          } },
        { R"(<param name="A" is_mapping_minvalue_param="1" mappable_param="Target" mapping_index="One + 1"/>)", false,
          [](const ParameterDescriptor& d) {
              EXPECT_EQ(d.mMappingRoles, Bit(7));
              // "One + 1" is 1 + 1 = 2, so the index accepts expressions as well.
              EXPECT_EQ(d.mMappingIndex, 2);
          } },
        { R"(<param name="A" datasize="32" is_macro_name_param="1"/>)", false,
          [](const ParameterDescriptor& d) { EXPECT_EQ(d.mMappingRoles, Bit(9)); } },
        { R"(<param name="A"><item text="Off"/><item text="On"/></param>)", true,
          [](const ParameterDescriptor& d) {
              // Item children turn the param into a discrete one without a separate attribute.
              EXPECT_TRUE(d.mDiscrete);
              EXPECT_EQ(d.GetNbItems(), 2);
              // With items the default moves from 0.5 to 0, the first item.
              EXPECT_FLOAT_EQ(d.mDefaultValue.GetFloat(), 0.0f);
          } },
    };
    // Shared by all rows, so its prefix is set anew in each pass. The singleid row gets "Osc7" and
    // expects -1 + 0 + 7 = 6.
    Naming block;
    for (const DeclarationCase& test : cases)
    {
        // Puts the XML into failure messages; without it a failed lambda would not tell which row
        // it belongs to.
        SCOPED_TRACE(test.param);
        // "singleid" is indexed by the enclosing block instance.
        block.namePrefix = test.param.find("IDX_") != std::string::npos ? "Osc7" : "";
        test.check(Read(test.param, test.isVst, block));
    }
}

TEST_F(ParameterDeclarationsTest, NotAutomatableInStudioOneKeepsTheOtherFlags)
{
    // The answer is fixed for the whole test, and TearDown removes the hook.
    Loading::SetHostTypeQuery([] { return Loading::kHostTypeStudioOne; });
    // Elsewhere automatable="0" gives 2; for this host the result is 0.
    EXPECT_EQ(Read(R"(<param name="A" automatable="0"/>)", true).mHostFlags, 0u);
    EXPECT_EQ(Read(R"(<param name="B" automatable="1"/>)", true).mHostFlags, 1u);
    // Spelling out the default value is accepted here but leaves a notice, unlike vstnoflag or
    // bypass, where a useless value is an error.
    EXPECT_TRUE(mLog.HasLine("description", "notice", "Useless parameters CanAutomate for param B"));
}

TEST_F(ParameterDeclarationsTest, MidiAssignabilityFollowsTheRoot)
{
    // Read passes this switch on each call, so changing it mid-test affects the following reads
    // only.
    mMidiAssignableByDefault = false;
    EXPECT_FALSE(Read(R"(<param name="A"/>)", true).HasFlag(Flags::kMidiAssignable));
    EXPECT_TRUE(Read(R"(<param name="B" midiassignable="1"/>)", true).HasFlag(Flags::kMidiAssignable));

    // With internal params allowed, the explicit attribute is no longer refused, and the root
    // default reaches them too.
    mAllowAssignableInternal = true;
    mMidiAssignableByDefault = true;
    EXPECT_TRUE(Read(R"(<param name="C" midiassignable="1"/>)", false).HasFlag(Flags::kMidiAssignable));
    EXPECT_TRUE(Read(R"(<param name="D"/>)", false).HasFlag(Flags::kMidiAssignable));
}

// One declaration that must be refused, with the start of the message it must produce.
struct DeclarationErrorCase
{
    std::string param;
    bool isVst;
    std::string error;
};

// Several rows use the value "0" on purpose: for attributes such as shared_by_pre_and_processor,
// is_mapping_param and is_macro_name_param, being present already triggers the requirement,
// whatever the value. The numeric rows sit just outside or far beyond the limits, for example 256
// for a byte, or six bytes of data that cannot be filled with 4-byte floats.
TEST_F(ParameterDeclarationsTest, RefusesInconsistentDeclarations)
{
    const std::vector<DeclarationErrorCase> cases = {
        { R"(<param display_name="A"/>)", true, "Attribute (name) required not defined" },
        { R"(<param name="A" processor_instance="Ghost"/>)", true, "Processor name not defined Ghost" },
        { R"(<param name="A" transmittedtoprocessor="0" preprocessor="1"/>)", true,
          "A: `preprocessor` param MUST have transmittedtoprocessor=\"1\"" },
        { R"(<param name="A" transmittedtoprocessor="0" shared_by_pre_and_processor="0"/>)", true,
          "A: `shared_by_pre_and_processor` param MUST have transmittedtoprocessor=\"1\"" },
        { R"(<param name="A" preprocessor="1" shared_by_pre_and_processor="1"/>)", true,
          "A: `shared_by_pre_and_processor=\"1\"` and `processor=\"1\"` are exclusive" },
        { R"(<param name="A" send_to_prepro_during_transition="1"/>)", true,
          "A: `send_to_prepro_during_transition=\"1\"` requires to have `preprocessor=\"1\"` or "
          "`shared_by_pre_and_processor=\"1\"` " },
        { R"(<param name="A" transmittedtoprocessor="0" trigger_transition="1"/>)", true,
          "A: `trigger_transition=\"1\"` requires to be sent to processor or preprocessor" },
        { R"(<param name="A" datasize="4"/>)", true, "Param Data not allowed in vst params A" },
        { R"(<param name="A" datainittype="string"/>)", true, "Param Data not allowed in vst params A" },
        { R"(<param name="A" datasize="6" datainitval="0.5"/>)", false,
          "A: When using datainitval, the datasize should be a multiple of 4" },
        { R"(<param name="A" datasize="2" datainittype="byte" datainitval="256"/>)", false,
          "A: byte datainitval must be between 0 and 255." },
        { R"(<param name="A" datasize="4" datainittype="bytes" datainitval="1,2,3"/>)", false,
          "A: you need to provide as many values as there are bytes in the data. Expected `4` but found `3` " },
        { R"(<param name="A" datasize="2" datainittype="bytes" datainitval="1,-1"/>)", false,
          "A: bytes datainitval must be between 0 and 255." },
        { R"(<param name="A" datasize="4" datainittype="double" datainitval="1"/>)", false,
          "A: unknown value `double` for attribute `datainittype` " },
        { R"(<param name="A" datasize="-4"/>)", false, "A: datasize must be between 0 and 16777216: -4" },
        { R"(<param name="A" datasize="1000000000000"/>)", false,
          "A: datasize must be between 0 and 16777216: 1000000000000" },
        { R"(<param name="A" datasize="4" variablesize="1"/>)", false,
          "A: variablesize param MUST have transmittedtoprocessor=\"0\"" },
        { R"(<param name="A" midiassignable="0"/>)", false, "An internal parameter cannot be midiassignable : A" },
        { R"(<param name="A" mappable="1"/>)", true, "Attribute (mapping_param) required not defined" },
        { R"(<param name="A" mappable="1" mapping_param="M" nb_mapping="-1"/>)", true,
          "A: nb_mapping must be between 0 and 2147483647: -1" },
        { R"(<param name="A" is_mapping_param="0"/>)", false, "Attribute (mappable_param) required not defined" },
        { R"(<param name="A" is_mapping_param="1" mappable_param="T" is_mapping_amount_param="1" mapping_index="0"/>)",
          false, "Param A can't have is_mapping_param and is_mapping_amount_param at the same time." },
        { R"(<param name="A" is_mapping_totalvalue_param="1" mappable_param="T"/>)", false,
          "Attribute (mapping_index) required not defined" },
        { R"(<param name="A" is_macro_name_param="0"/>)", false,
          "Parameter with is_macro_name_param must be a data parameter. (requires attribute datasize)" },
        { R"(<param name="A" is_mapping_param="1" mappable_param="T" is_macro_name_param="1"/>)", false,
          "Param A can't have is_macro_name_param and is_mapping_param or is_mapping_amount_param at the same time." },
        { R"(<param name="A" defaultvalnorm="0.1" defaultvalnormeval="0.2"/>)", true,
          "Param A: can't have both defaultvalnorm and defaultvalnormeval." },
        { R"(<param name="A" defaultvalnormeval="0.1" defaultvalmapped="0.2"/>)", true,
          "Param A: can't have both defaultvalnorm and defaultvalmapped." },
        { R"(<param name="A" bypass="1" midicc="1"/>)", true,
          "Attributes vstnoflag, bypass, automatable, midicc, and isprogramchange are exclusive." },
        { R"(<param name="A" automatable="1" isprogramchange="0"/>)", true,
          "Attributes vstnoflag, bypass, automatable, midicc, and isprogramchange are exclusive." },
        { R"(<param name="A" bypass="1"/>)", false, "Internal parameter A can't have vst flags." },
        { R"(<param name="A" vstnoflag="true"/>)", true, "Useless parameters vstnoflag" },
        { R"(<param name="A" bypass="0"/>)", true, "Useless parameters bypass" },
        { R"(<param name="A" midicc="0"/>)", true, "Useless parameters IsMidiCCHelper" },
        { R"(<param name="A" ismetervalue="0"/>)", true, "Useless parameters metervalue" },
        { R"(<param name="A" optimizesaveload="1" optimizesave="1"/>)", true,
          "A: Can't have optimizesave if optimizesaveload is present." },
        { R"(<param name="A" optimizesaveload="1" optimizeload="1"/>)", true,
          "A: Can't have optimizeload if optimizesaveload is present." },
        { R"(<param name="A" optimizesaveload="1" ignoreonload="1"/>)", true,
          "A: Can't have optimizeload and ignoreonload on a parameter." },
        { R"(<param name="A" optimizeload="0" ignoreonload="1"/>)", true,
          "A: Can't have optimizeload and ignoreonload on a parameter." },
        { R"(<param name="A" is_audio_sample_object="1"/>)", false,
          "A: audio sample object param MUST have processor_paramname=\"DONT_TRANSMIT_TO_ENGINE\"" },
        { R"(<param name="A" resetable="yes"/>)", true,
          "Invalid argument for attribute resetable in node param: required one of 0, false, 1, true instead of : yes" },
    };
    // Only the start is compared, so text that follows the message does not matter. None of the
    // expected texts begins like "no error", so an accepted declaration fails its row.
    for (const DeclarationErrorCase& test : cases)
        EXPECT_THAT(Error(test.param, test.isVst), StartsWith(test.error)) << test.param;
}

TEST_F(ParameterDeclarationsTest, WithoutMainProcessorTheInstanceIsRequired)
{
    // An empty main name removes the fallback, which makes processor_instance mandatory.
    EXPECT_THAT(Error(R"(<param name="A"/>)", true, ""), StartsWith("Attribute (processor_instance) required not defined"));
    EXPECT_EQ(Read(R"(<param name="A" processor_instance="Pre"/>)", true, {}, "").mProcessorInstance, 1);
    // The main processor is set again here, but it does not replace an unknown explicit name:
    // "Ghost" is refused.
    EXPECT_THAT(Error(R"(<param name="A" processor_instance="Ghost"/>)", true), StartsWith("Processor name not defined"));
    // The failed lookup also writes its own error line, besides the exception.
    EXPECT_TRUE(mLog.HasLine("description", "error", "ProcessorDescriptors: processor not found: Ghost"));
}

TEST_F(ParameterDeclarationsTest, AttributeVocabularyIsLookedUpExactly)
{
    // Runs through the whole name table and ties each position to the enum value of the same
    // number, so inserting a name in only one of the two breaks this test.
    for (size_t id = 0; id < Loading::kParamAttributeNames.size(); ++id)
        EXPECT_EQ(Loading::FindParamAttributeId(Loading::kParamAttributeNames[id]),
                  static_cast<Loading::ParamAttributeId>(id));
    // The lookup is case sensitive: "name" is an attribute, "Name" is not.
    EXPECT_FALSE(Loading::FindParamAttributeId("Name").has_value());
    EXPECT_FALSE(Loading::FindParamAttributeId("").has_value());
}

TEST_F(ParameterDeclarationsTest, TheLastOfTwoEqualAttributesWins)
{
    // The parser must accept the repeated attribute and keep both in document order; collecting
    // them then lets "ms" overwrite "s".
    auto document = xml_tools::ParseString(R"(<param name="A" unit="s" unit="ms"/>)", false);
    const Loading::ParamAttributes attributes = Loading::CollectParamAttributes(document->mRoot);
    // The entry is dereferenced without a check, which relies on the snippet containing the
    // attribute.
    EXPECT_EQ(*attributes[Loading::ParamAttributeId::unit], "ms");
}

} // namespace
