// The NKS metadata record: the checks in their order, the exact MessagePack bytes, and the
// failures that must leave the output alone.

#include "wrapperlib/src/NKS/NKSMetadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

namespace v1 = nks::metadata::v1;
using v1::parameter_descriptive_info::Attributes;
using Bytes = std::vector<uint8_t>;

void Append(Bytes& bytes, std::initializer_list<int> values)
{
    for (int v : values)
        bytes.push_back(static_cast<uint8_t>(v));
}

// A string key or value in its fixstr form.
void AppendFixStr(Bytes& bytes, const std::string& text)
{
    bytes.push_back(static_cast<uint8_t>(0xA0 | text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

v1::Metadata OnePerformanceParameter(uint32_t id = 3, const std::string& name = "Cutoff")
{
    v1::Metadata record;
    record.performanceMode.push_back({ "Main", { { id, name } } });
    return record;
}

// The bytes of OnePerformanceParameter, up to the parameter's id.
Bytes HeadBeforePerformanceId()
{
    Bytes bytes;
    Append(bytes, { 0x83 });
    AppendFixStr(bytes, "version");
    Append(bytes, { 0x01 });
    Append(bytes, { 0xBA });
    bytes.insert(bytes.end(), { 'p', 'a', 'r', 'a', 'm', 'e', 't', 'e', 'r', '_', 'd', 'e', 's', 'c', 'r', 'i', 'p',
                                't', 'i', 'v', 'e', '_', 'i', 'n', 'f', 'o' });
    Append(bytes, { 0x80 });
    AppendFixStr(bytes, "parameter_navigation");
    Append(bytes, { 0x82 });
    AppendFixStr(bytes, "performance_mode");
    Append(bytes, { 0x91, 0x82 });
    AppendFixStr(bytes, "name");
    AppendFixStr(bytes, "Main");
    AppendFixStr(bytes, "parameters");
    Append(bytes, { 0x91, 0x82 });
    AppendFixStr(bytes, "id");
    return bytes;
}

Bytes TailAfterPerformanceId(const std::string& name = "Cutoff")
{
    Bytes bytes;
    AppendFixStr(bytes, "name");
    AppendFixStr(bytes, name);
    AppendFixStr(bytes, "groups");
    Append(bytes, { 0x90 });
    return bytes;
}

// The bytes of OnePerformanceParameter with the id in the given encoding.
Bytes OnePerformanceParameterBytes(const Bytes& idBytes)
{
    Bytes bytes = HeadBeforePerformanceId();
    bytes.insert(bytes.end(), idBytes.begin(), idBytes.end());
    const Bytes tail = TailAfterPerformanceId();
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

TEST(NKSMetadataWrite, EncodesOnePerformanceParameterByteForByte)
{
    const Bytes expected = OnePerformanceParameterBytes({ 0x03 });

    Bytes out;
    const v1::Result result = v1::Write(OnePerformanceParameter(), out);
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.message, "");
    EXPECT_EQ(out, expected);
}

TEST(NKSMetadataWrite, WritesIdsInTheShortestForm)
{
    struct Case
    {
        uint32_t id;
        Bytes idBytes;
    };
    const Case cases[] = {
        { 127, { 0x7F } },
        { 200, { 0xCC, 0xC8 } },
        { 300, { 0xCD, 0x01, 0x2C } },
        { 70000, { 0xCE, 0x00, 0x01, 0x11, 0x70 } },
    };
    for (const Case& c : cases)
    {
        const Bytes expected = OnePerformanceParameterBytes(c.idBytes);
        Bytes out;
        ASSERT_EQ(v1::Write(OnePerformanceParameter(c.id), out).code, 0) << c.id;
        EXPECT_EQ(out, expected) << c.id;
    }
}

TEST(NKSMetadataWrite, EncodesAttributesAndGroupsInKeyOrder)
{
    v1::Metadata record = OnePerformanceParameter();
    record.parameterDescriptiveInfo[40] = Attributes { 2, 0, 2, { "Off", "On" } };
    record.groups.push_back({ "FX", { { "Reverb", { { 30, "Mix" } } } } });

    Bytes expected;
    Append(expected, { 0x83 });
    AppendFixStr(expected, "version");
    Append(expected, { 0x01 });
    Append(expected, { 0xBA });
    const std::string pdi = "parameter_descriptive_info";
    expected.insert(expected.end(), pdi.begin(), pdi.end());
    Append(expected, { 0x81, 0x28, 0x84 });
    AppendFixStr(expected, "type");
    Append(expected, { 0x02 });
    AppendFixStr(expected, "style");
    Append(expected, { 0x00 });
    AppendFixStr(expected, "value_count");
    Append(expected, { 0x02 });
    AppendFixStr(expected, "display_values");
    Append(expected, { 0x92 });
    AppendFixStr(expected, "Off");
    AppendFixStr(expected, "On");
    AppendFixStr(expected, "parameter_navigation");
    Append(expected, { 0x82 });
    AppendFixStr(expected, "performance_mode");
    Append(expected, { 0x91, 0x82 });
    AppendFixStr(expected, "name");
    AppendFixStr(expected, "Main");
    AppendFixStr(expected, "parameters");
    Append(expected, { 0x91, 0x82 });
    AppendFixStr(expected, "id");
    Append(expected, { 0x03 });
    AppendFixStr(expected, "name");
    AppendFixStr(expected, "Cutoff");
    AppendFixStr(expected, "groups");
    Append(expected, { 0x91, 0x82 });
    AppendFixStr(expected, "name");
    AppendFixStr(expected, "FX");
    AppendFixStr(expected, "sections");
    Append(expected, { 0x91, 0x82 });
    AppendFixStr(expected, "name");
    AppendFixStr(expected, "Reverb");
    AppendFixStr(expected, "parameters");
    Append(expected, { 0x91, 0x82 });
    AppendFixStr(expected, "id");
    Append(expected, { 0x1E });
    AppendFixStr(expected, "name");
    AppendFixStr(expected, "Mix");

    Bytes out;
    ASSERT_EQ(v1::Write(record, out).code, 0);
    EXPECT_EQ(out, expected);
}

TEST(NKSMetadataWrite, LongNamesTakeTheWiderStringHeaders)
{
    struct Case
    {
        size_t length;
        Bytes header;
    };
    const Case cases[] = {
        { 31, { 0xBF } },
        { 32, { 0xD9, 0x20 } },
        { 255, { 0xD9, 0xFF } },
        { 256, { 0xDA, 0x01, 0x00 } },
        { 70000, { 0xDB, 0x00, 0x01, 0x11, 0x70 } },
    };
    for (const Case& c : cases)
    {
        const std::string name(c.length, 'n');
        Bytes expected = HeadBeforePerformanceId();
        Append(expected, { 0x03 });
        AppendFixStr(expected, "name");
        expected.insert(expected.end(), c.header.begin(), c.header.end());
        expected.insert(expected.end(), name.begin(), name.end());
        AppendFixStr(expected, "groups");
        Append(expected, { 0x90 });
        Bytes out;
        ASSERT_EQ(v1::Write(OnePerformanceParameter(3, name), out).code, 0) << c.length;
        EXPECT_EQ(out, expected) << c.length;
    }
}

struct AttributesCase
{
    const char* label;
    Attributes attributes;
    int32_t code;
    std::string message;
};

class NKSAttributesValidation : public testing::TestWithParam<AttributesCase>
{
};

TEST_P(NKSAttributesValidation, ReportsTheFirstBrokenRule)
{
    v1::Metadata record = OnePerformanceParameter();
    record.parameterDescriptiveInfo[7] = GetParam().attributes;
    const v1::Result result = v1::ValidateParameterDescriptiveInfo(record);
    EXPECT_EQ(result.code, GetParam().code);
    EXPECT_EQ(result.message, GetParam().message);

    // Write reports the same, and an output that held something keeps it.
    Bytes out { 0xAB };
    const v1::Result written = v1::Write(record, out);
    EXPECT_EQ(written.code, GetParam().code);
    if (GetParam().code != 0)
    {
        EXPECT_EQ(out, Bytes { 0xAB });
    }
}

const std::string kPdi = "Parameter Descriptive Information: Attributes for parameter id '7' define ";

INSTANTIATE_TEST_SUITE_P(
    Rules, NKSAttributesValidation,
    testing::Values(
        AttributesCase { "ToggleWithItsStyle", { 2, 3, 0, {} }, 0, "" },
        AttributesCase { "BipolarWithItsStyle", { 1, 1, 0, {} }, 0, "" },
        AttributesCase { "WaveformSelector", { 3, 6, 3, { "sine", "saw", "square" } }, 0, "" },
        AttributesCase { "ToggleWithBipolarStyle", { 2, 1, 0, {} }, 2,
                         kPdi + "an incompatible style '1' for the given parameter type '2'" },
        AttributesCase { "SecondDiscreteTypeWithAnyStyle", { 4, 5, 3, { "a", "b", "c" } }, 2,
                         kPdi + "an incompatible style '5' for the given parameter type '4'" },
        AttributesCase { "StyleRuleComesFirst", { 0, 7, 0, {} }, 2,
                         kPdi + "an incompatible style '7' for the given parameter type '0'" },
        AttributesCase { "DiscreteWithoutValues", { 3, 0, 0, {} }, 3,
                         kPdi + "it as a discrete parameter type, but 'display values' is empty and 'value count' "
                                "is set to `0`" },
        AttributesCase { "CountAndValuesDiffer", { 3, 0, 4, { "a", "b", "c" } }, 4,
                         kPdi + "a 'value count' '4' that does not match the defined 'display values' size '3'" },
        AttributesCase { "TwoValues", { 3, 0, 2, { "a", "b" } }, 5,
                         kPdi + "a 'value count' of '2' and 'display values' of size '2' of which at least one is "
                                "less than '3'. Please consider either using a toggle parameter type instead or "
                                "increasing the defined 'value count'/'display values'" },
        AttributesCase { "MoreThan128Values", { 4, 0, 129, {} }, 6,
                         kPdi + "a 'value count' of '129' and 'display values' of size '0' of which at least one "
                                "is greater than '128'. Please consider either using a toggle parameter type "
                                "instead or increasing the defined 'valuecount'/'display values'" },
        AttributesCase { "ValueStyleWithoutValues", { 3, 6, 4, {} }, 7,
                         "Parameter Descriptive Information: Attribute for parameter id '7' defines style '6' but "
                         "no display values" }),
    [](const testing::TestParamInfo<AttributesCase>& info) { return std::string(info.param.label); });

TEST(NKSMetadataValidation, RuleOrderDecidesNotMapOrder)
{
    v1::Metadata record = OnePerformanceParameter();
    record.parameterDescriptiveInfo[1] = Attributes { 3, 0, 2, { "a", "b" } }; // rule 4
    record.parameterDescriptiveInfo[9] = Attributes { 3, 0, 0, {} };           // rule 2
    EXPECT_EQ(v1::ValidateParameterDescriptiveInfo(record).code, 3);
}

struct NavigationCase
{
    const char* label;
    std::vector<v1::Section> performance;
    std::vector<v1::Group> groups;
    int32_t code;
    std::string message;
};

class NKSNavigationValidation : public testing::TestWithParam<NavigationCase>
{
};

TEST_P(NKSNavigationValidation, ReportsTheFirstBrokenRule)
{
    const v1::Result result = v1::ValidateParameterNavigation(GetParam().performance, GetParam().groups);
    EXPECT_EQ(result.code, GetParam().code);
    EXPECT_EQ(result.message, GetParam().message);
}

const v1::Section kMain { "Main", { { 1, "Volume" } } };
const v1::Section kNoIds { "Empty", { { 0xFFFFFFFFu, "None" } } };

INSTANTIATE_TEST_SUITE_P(
    Rules, NKSNavigationValidation,
    testing::Values(
        NavigationCase { "Valid", { kMain }, { { "FX", { kMain } } }, 0, "" },
        NavigationCase { "NoPerformanceEvenWithBrokenGroups", {}, { { "", {} } }, 9,
                         "Parameter navigation: The Performance Mode is undefined" },
        NavigationCase { "GroupWithoutName", { kMain }, { { "FX", { kMain } }, { "", {} } }, 10,
                         "Parameter navigation: Undefined name for group at index '1' (0-based)" },
        NavigationCase { "GroupNamesBeforePerformanceSections", { { "", {} } }, { { "", {} } }, 10,
                         "Parameter navigation: Undefined name for group at index '0' (0-based)" },
        NavigationCase { "PerformanceSectionWithoutName", { kMain, { "", { { 1, "x" } } } }, {}, 11,
                         "Parameter navigation: Undefined name for section at index '1' (0-based) in Performance "
                         "Mode" },
        NavigationCase { "PerformanceSectionWithoutValidId", { kNoIds }, {}, 12,
                         "Parameter navigation: Section 'Empty' in Performance Mode does not define any parameter "
                         "with a valid id" },
        NavigationCase { "PerformanceSectionWithoutParameters", { { "Main", {} } }, {}, 12,
                         "Parameter navigation: Section 'Main' in Performance Mode does not define any parameter "
                         "with a valid id" },
        NavigationCase { "GroupSectionWithoutName", { kMain }, { { "FX", { kMain, { "", { { 2, "y" } } } } } }, 11,
                         "Parameter navigation: Undefined name for section at index '1' (0-based) of group 'FX'" },
        NavigationCase { "GroupSectionWithoutValidId", { kMain }, { { "FX", { kNoIds } } }, 12,
                         "Parameter navigation: Section 'Empty' in group 'FX' does not define any parameter with a "
                         "valid id" }),
    [](const testing::TestParamInfo<NavigationCase>& info) { return std::string(info.param.label); });

TEST(NKSMetadataWrite, EncodingFailuresGiveCode8AndLeaveTheOutput)
{
    struct Case
    {
        const char* label;
        Attributes attributes;
        std::string message;
    };
    const Case cases[] = {
        { "TypeAbove4", { 5, 0, 0, {} }, "Error on writing metadata: bad cast" },
        // Rule 1 lists no style for a type above 4: only the encoding refuses it.
        { "TypeAbove4WithAnyStyle", { 5, 3, 0, {} }, "Error on writing metadata: bad cast" },
    };
    for (const Case& c : cases)
    {
        v1::Metadata record = OnePerformanceParameter();
        record.parameterDescriptiveInfo[2] = c.attributes;
        Bytes out { 1, 2, 3 };
        const v1::Result result = v1::Write(record, out);
        EXPECT_EQ(result.code, 8) << c.label;
        EXPECT_EQ(result.message, c.message) << c.label;
        EXPECT_EQ(out, (Bytes { 1, 2, 3 })) << c.label;
    }
}

TEST(NKSMetadataWrite, ContainerAboveTheLimitIsRefusedNotCut)
{
    // The real limit is 2^32 - 1; a small one reaches the same check.
    Bytes out { 9 };
    const v1::Result tooLong = v1::detail::Write(OnePerformanceParameter(3, std::string(40, 'x')), out, 32);
    EXPECT_EQ(tooLong.code, 8);
    EXPECT_EQ(tooLong.message, "Error on writing metadata: container size overflow");
    EXPECT_EQ(out, Bytes { 9 });

    EXPECT_EQ(v1::detail::Write(OnePerformanceParameter(3, std::string(32, 'x')), out, 32).code, 0);
    EXPECT_NE(out, Bytes { 9 });
}

} // namespace
