#include "tests/wrapperlib/CorvellProcessor/ContentLoaderB/ContentLoaderBTestSupport.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterMappings.h"

#include <gtest/gtest.h>

#include <optional>

using namespace ContentLoaderBTest;
using namespace Corvell::WrapperLib;
using namespace Corvell::WrapperLib::ContentLoading;
using Corvell::MappingTools::PotardMappingHolder;

namespace
{

//==============================================================================
// Mapping tables

struct TableCase
{
    const char* label;
    std::string tables; // children of the root
    std::vector<float> expected; // of table "T": its values at positions 0, 1/(n-1), ...
    std::string error;
};

class MappingTables : public ContextFixture, public ::testing::WithParamInterface<TableCase>
{
};

TEST_P(MappingTables, BecomeCustomCurvesOrFail)
{
    const TableCase& c = GetParam();
    const auto* root = Parse("<rootnode>" + c.tables + "</rootnode>");
    const std::string message = ThrownMessage([&] { ReadMappingTables(root, mContext); });
    if (!c.error.empty())
    {
        EXPECT_EQ(message, c.error);
        return;
    }
    ASSERT_EQ(message, "<no exception>");
    const auto* table = mDescriptors.FindCustomMapping("T");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->IsAbsolute());
    EXPECT_FLOAT_EQ(table->GetMin(), c.expected.front());
    EXPECT_FLOAT_EQ(table->GetMax(), c.expected.back());
    for (size_t i = 0; i < c.expected.size(); ++i)
        EXPECT_FLOAT_EQ(table->Map(static_cast<float>(i) / static_cast<float>(c.expected.size() - 1)), c.expected[i]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MappingTables,
    ::testing::Values(
        TableCase { "FloatSuffixesAndCommas", R"(<mapping-table name="T" values="0f, 0.5f, 1f"/>)", { 0.0f, 0.5f, 1.0f }, "" },
        TableCase { "BlanksAndTabs", "<mapping-table name=\"T\" values=\" -2\t0 \t 10 \"/>", { -2.0f, 0.0f, 10.0f }, "" },
        TableCase { "NotStrictlyIncreasing", R"(<mapping-table name="T" values="0 1 1"/>)", {},
                    "TablePotardMapping: table is not striclty increasing." },
        TableCase { "Empty", R"(<mapping-table name="T" values=" , "/>)", {}, "TablePotardMapping: empty table." },
        TableCase { "UnreadableValue", R"(<mapping-table name="T" values="0, 1, x2"/>)", {},
                    "mapping-table 'T': Can't convert value to float: x2" },
        TableCase { "WithoutName", R"(<mapping-table values="0 1"/>)", {}, "Attribute (name) required not defined" },
        TableCase { "WithoutValues", R"(<mapping-table name="T"/>)", {}, "Attribute (values) required not defined" },
        TableCase { "DefinedTwice", R"(<mapping-table name="T" values="0 1"/><mapping-table name="T" values="0 2"/>)", {},
                    "Custom mapping 'T' already defined" }),
    [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.label); });

TEST(MappingTablesWithoutDescriptorSet, AreCheckedButNotStored)
{
    ParsingContext context;
    Snippet good(R"(<rootnode><mapping-table name="T" values="0 1"/></rootnode>)");
    EXPECT_NO_THROW(ReadMappingTables(good.Root(), context));
    Snippet bad(R"(<rootnode><mapping-table name="T" values="0 ?"/></rootnode>)");
    EXPECT_EQ(ThrownMessage([&] { ReadMappingTables(bad.Root(), context); }),
              "mapping-table 'T': Can't convert value to float: ?");
    EXPECT_EQ(ThrownMessage([&] {
                  Snippet param(R"(<param mapping-table="T"/>)");
                  ReadMappingAttributes(param.Root(), "P", context);
              }),
              "mapping-table 'T' not found.");
}

//==============================================================================
// Mapping attributes

struct AttributeCase
{
    const char* label;
    std::string element;
    std::string paramName;
    bool hasMapping;
    float min;
    float max;
    int precision;
    int fine;
    bool reversed;
    bool absolute;
    std::string error;
};

class MappingAttributesCases : public ContextFixture, public ::testing::WithParamInterface<AttributeCase>
{
protected:
    void SetUp() override
    {
        mContext.mNumericConstants["MaxHz"] = 20000.0;
        ReadMappingTables(Parse(R"(<rootnode><mapping-table name="Curve" values="10 20 40"/></rootnode>)"), mContext);
    }
};

TEST_P(MappingAttributesCases, BuildTheHolder)
{
    const AttributeCase& c = GetParam();
    std::optional<PotardMappingHolder> holder;
    const std::string message =
        ThrownMessage([&] { holder = ReadMappingAttributes(Parse(c.element), c.paramName, mContext); });
    if (!c.error.empty())
    {
        EXPECT_EQ(message.substr(0, c.error.size()), c.error) << message;
        return;
    }
    ASSERT_EQ(message, "<no exception>");
    ASSERT_EQ(holder.has_value(), c.hasMapping);
    if (!holder)
        return;
    EXPECT_FLOAT_EQ(holder->GetMin(), c.min);
    EXPECT_FLOAT_EQ(holder->GetMax(), c.max);
    EXPECT_EQ(holder->GetPrecision(), c.precision);
    EXPECT_EQ(holder->GetFinePrecision(), c.fine);
    EXPECT_EQ(holder->IsReversed(), c.reversed);
    EXPECT_EQ(holder->IsAbsolute(), c.absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MappingAttributesCases,
    ::testing::Values(
        AttributeCase { "NoAttributesNoMapping", R"(<param name="P"/>)", "P", false, 0, 0, 0, 0, false, false, "" },
        AttributeCase { "RangeWithoutKindIsLinear", R"(<param mapping-min="0" mapping-max="100"/>)", "P", true, 0, 100,
                        -1, -1, false, false, "" },
        AttributeCase { "RangeUsesConstants", R"x(<param mapping="Exp(3)" mapping-min="20" mapping-max="MaxHz / 2"/>)x", "P",
                        true, 20, 10000, -1, -1, false, false, "" },
        AttributeCase { "MinWithoutMax", R"(<param mapping-min="0"/>)", "P", true, 0, 0, 0, 0, false, false,
                        "P: Attribute (mapping-max) required not defined" },
        AttributeCase { "KindWithoutRange", R"(<param mapping="EnveloppeTime"/>)", "P", true, 0, 0, 0, 0, false, false,
                        "P: Attribute (mapping-min) required not defined" },
        AttributeCase { "MissingRangeWithoutParameterName", R"(<node mapping="linear" mapping-min="1"/>)", "", true, 0, 0,
                        0, 0, false, false, "Attribute (mapping-max) required not defined" },
        AttributeCase { "CurveWithItsOwnRangeNeedsNone", R"x(<param mapping="Harmonic(8)"/>)x", "P", true, 0, 1, -1, -1, false,
                        true, "" },
        AttributeCase { "UnknownKind", R"(<param mapping="Wobbly" mapping-min="0" mapping-max="1"/>)", "P", true, 0, 0, 0,
                        0, false, false, "Potard Mapping not found " },
        AttributeCase { "TableAndKindAreExclusive", R"(<param mapping-table="Curve" mapping-max="3"/>)", "P", true, 0, 0,
                        0, 0, false, false, "mapping-table is not compatible with mapping, mapping-min, and mapping-max." },
        AttributeCase { "TableGivesItsRange", R"(<param mapping-table="Curve"/>)", "P", true, 10, 40, -1, -1, false, true, "" },
        AttributeCase { "UnknownTable", R"(<param mapping-table="Nope"/>)", "P", true, 0, 0, 0, 0, false, false,
                        "mapping-table 'Nope' not found." },
        AttributeCase { "PrecisionAlone", R"(<param mapping-min="0" mapping-max="1" mapping-precision="2"/>)", "P", true, 0,
                        1, 2, 2, false, false, "" },
        AttributeCase { "FineTuneMinusOneFollowsPrecision",
                        R"(<param mapping-min="0" mapping-max="1" mapping-precision="2" mapping-precision-finetune="-1"/>)",
                        "P", true, 0, 1, 2, 2, false, false, "" },
        AttributeCase { "FineTuneGiven",
                        R"(<param mapping-min="0" mapping-max="1" mapping-precision="1" mapping-precision-finetune="3"/>)",
                        "P", true, 0, 1, 1, 3, false, false, "" },
        AttributeCase { "FineTuneAloneIgnored", R"(<param mapping-min="0" mapping-max="1" mapping-precision-finetune="3"/>)",
                        "P", true, 0, 1, -1, -1, false, false, "" },
        AttributeCase { "PrecisionOnTable", R"(<param mapping-table="Curve" mapping-precision="0"/>)", "P", true, 10, 40, 0,
                        0, false, true, "" },
        AttributeCase { "FlippedTrue", R"(<param mapping-min="0" mapping-max="1" mapping-flipped="true"/>)", "P", true, 0, 1,
                        -1, -1, true, false, "" },
        AttributeCase { "FlippedOne", R"(<param mapping-table="Curve" mapping-flipped="1"/>)", "P", true, 10, 40, -1, -1,
                        true, true, "" },
        AttributeCase { "FlippedZero", R"(<param mapping-min="0" mapping-max="1" mapping-flipped="0"/>)", "P", true, 0, 1,
                        -1, -1, false, false, "" },
        AttributeCase { "FlippedTwo", R"(<param mapping-min="0" mapping-max="1" mapping-flipped="2"/>)", "P", true, 0, 0, 0,
                        0, false, false,
                        "Invalid argument for attribute mapping-flipped in node param: required one of 0, false, 1, true "
                        "instead of : 2" }),
    [](const ::testing::TestParamInfo<AttributeCase>& info) { return std::string(info.param.label); });

TEST(MappingAttributesCollect, FirstAttributeOfANameCounts)
{
    Snippet element(R"(<param mapping-min="1" mapping-min="5" mapping-max="9" other="x"/>)");
    const MappingAttributes attributes = CollectMappingAttributes(element.Root());
    EXPECT_EQ(attributes.mElementName, "param");
    EXPECT_EQ(attributes.mMin, "1");
    EXPECT_EQ(attributes.mMax, "9");
    EXPECT_FALSE(attributes.mMapping.has_value());
}

//==============================================================================
// Mappings of a parameter

class ParamMappings : public ContextFixture
{
protected:
    std::string Read(const std::string& xml, ParameterDescriptor& descriptor)
    {
        descriptor.mName = "P";
        const auto* param = Parse(xml);
        return ThrownMessage([&] { ReadMappings(param, CollectMappingAttributes(param), descriptor, mContext); });
    }
};

TEST_F(ParamMappings, OwnAttributesBecomeTheMapping)
{
    ParameterDescriptor descriptor;
    ASSERT_EQ(Read(R"(<param name="P" mapping-min="-12" mapping-max="12"/>)", descriptor), "<no exception>");
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMin(), -12.0f);
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMax(), 12.0f);
    EXPECT_TRUE(descriptor.mVersionedMappings.empty());
}

TEST_F(ParamMappings, AttributesAndChildrenAreExclusive)
{
    ParameterDescriptor descriptor;
    EXPECT_EQ(Read(R"(<param name="P" mapping-min="0" mapping-max="100">)"
                   R"(<mapping version="1.0.0" mapping-min="0" mapping-max="1"/>)"
                   R"(<mapping version="2.0.0" mapping-min="0" mapping-max="2"/></param>)",
                   descriptor),
              "P: can't have <mapping> child node if the param already has mapping attributes");
}

TEST_F(ParamMappings, LastVersionedChildBecomesCurrent)
{
    mContext.mStringConstants["V2"] = "2.0.0";
    ParameterDescriptor descriptor;
    ASSERT_EQ(Read(R"(<param name="P">)"
                   R"(<mapping version="1.0.0" mapping-min="0" mapping-max="1"/>)"
                   R"x(<mapping version="V2" mapping="Exp(2)" mapping-min="5" mapping-max="50" mapping-flipped="1"/>)x"
                   R"(</param>)",
                   descriptor),
              "<no exception>");
    ASSERT_EQ(descriptor.mVersionedMappings.size(), 2u);
    EXPECT_EQ(descriptor.mVersionedMappings[1].mMajor, 2);
    EXPECT_FLOAT_EQ(descriptor.mVersionedMappings[0].mMapping.GetMax(), 1.0f);
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMin(), 5.0f);
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMax(), 50.0f);
    EXPECT_TRUE(descriptor.mMapping.IsReversed());
    EXPECT_EQ(descriptor.mMapping.GetMapping().GetKind(), Corvell::MappingTools::kMappingExponential);
}

struct ChildErrorCase
{
    const char* label;
    std::string children;
    std::string error;
};

class ParamMappingErrors : public ParamMappings, public ::testing::WithParamInterface<ChildErrorCase>
{
};

TEST_P(ParamMappingErrors, AreReported)
{
    ParameterDescriptor descriptor;
    EXPECT_EQ(Read("<param name=\"P\">" + GetParam().children + "</param>", descriptor), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParamMappingErrors,
    ::testing::Values(
        ChildErrorCase { "VersionsOutOfOrder",
                         R"(<mapping version="2.0.0" mapping-min="0" mapping-max="1"/><mapping version="1.0.0" mapping-min="0" mapping-max="1"/>)",
                         "Versionned mappings must be ordered by version number" },
        ChildErrorCase { "ChildWithoutVersion", R"(<mapping mapping-min="0" mapping-max="1"/>)",
                         "P: Attribute (version) required not defined" },
        ChildErrorCase { "ChildWithoutMappingInfo", R"(<mapping version="1.0.0" mapping-precision="2"/>)",
                         "P: missing mapping info in <mapping> child node." },
        ChildErrorCase { "ChildMissingRange", R"(<mapping version="1.0.0" mapping="linear" mapping-max="1"/>)",
                         "P: Attribute (mapping-min) required not defined" }),
    [](const ::testing::TestParamInfo<ChildErrorCase>& info) { return std::string(info.param.label); });

TEST_F(ParamMappings, NeitherAttributesNorChildrenLeaveTheMapping)
{
    ParameterDescriptor descriptor;
    descriptor.mMapping = PotardMappingHolder(3.0f, 7.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    ASSERT_EQ(Read(R"(<param name="P"><item text="a"/></param>)", descriptor), "<no exception>");
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMin(), 3.0f);
    EXPECT_FLOAT_EQ(descriptor.mMapping.GetMax(), 7.0f);
}

//==============================================================================
// A loader may supply its own curves.

class PreciseLoader : public ContentLoader
{
public:
    PreciseLoader() : ContentLoader(0, false, {}) {}
    Corvell::MappingTools::PotardMappingHolder CreateMapping(const std::string& kindName) override
    {
        ++mCalls;
        auto holder = ContentLoader::CreateMapping(kindName);
        holder.SetPrecision(7);
        return holder;
    }
    int mCalls = 0;
};

TEST(LoaderMappings, NamedKindsComeFromTheLoader)
{
    PreciseLoader loader;
    ParsingContext context;
    context.mLoader = &loader;
    Snippet element(R"(<param mapping="linear" mapping-min="0" mapping-max="2"/>)");
    const auto holder = ReadMappingAttributes(element.Root(), "P", context);
    ASSERT_TRUE(holder.has_value());
    EXPECT_EQ(loader.mCalls, 1);
    EXPECT_EQ(holder->GetPrecision(), 7);
    EXPECT_FLOAT_EQ(holder->GetMax(), 2.0f);
}

} // namespace
