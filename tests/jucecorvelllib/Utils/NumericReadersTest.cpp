/*
 * Checks the typed readers that evaluate an XML attribute as an arithmetic expression. A value
 * passes through three stages: the expression is computed with the numeric constants, converted to
 * the requested type, then compared with the caller's maximum. The tests follow these stages and
 * the ways out of them, namely a default or an exception for an absent attribute and an exception
 * for a value that is too big.
 */
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"

#include <cstdint>
#include <limits>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// An element <e v="value"/>, kept alive with its document.
class NumericReadersTest : public testing::Test
{
protected:
    void SetUp() override { mShared.mNumericConstants["width"] = 101.0; }

    // Each call replaces mDocument and with it the tree of the previous element, so a pointer from
    // an earlier call must not be used any more.
    XmlNode* Element(const std::string& value)
    {
        mDocument = ParseXml("<e v=\"" + value + "\"/>");
        return mDocument->mRoot;
    }

    std::unique_ptr<xml_tools::XmlDocument> mDocument;
    BasicShared mShared;
};

TEST_F(NumericReadersTest, IntegerReadersTruncateTowardZero)
{
    struct Case
    {
        const char* value;
        int expected;
    };
    // width / 2 is 50.5 and becomes 50, while -7.9 becomes -7 and not -8. 3000000000 does not fit
    // an int and ends at the largest one, which the maximum passed below still lets through.
    const Case cases[] = { { "width / 2", 50 }, { "-7.9", -7 }, { "7.9", 7 }, { "width m 3", 3 }, { "3000000000", 2147483647 } };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetAttribute<int>("v", Element(c.value), nullptr, 0, mShared.mNumericConstants, 2147483647), c.expected)
            << c.value;
        EXPECT_EQ(GetRequiredAttribute<int>("v", Element(c.value), nullptr, mShared.mNumericConstants, "ctx", 2147483647),
                  c.expected)
            << c.value;
    }
}

TEST_F(NumericReadersTest, UnsignedTypesKeepTheLowBits)
{
    EXPECT_EQ(GetAttribute<unsigned>("v", Element("-1"), nullptr, 0u, mShared.mNumericConstants, 0xFFFFFFFFu),
              0xFFFFFFFFu);
    // 4294967297 is 2^32 + 1, so the low 32 bits leave 1.
    EXPECT_EQ(GetAttribute<unsigned>("v", Element("4294967297"), nullptr, 0u, mShared.mNumericConstants, 0xFFFFFFFFu),
              1u);
    // 300 - 256 = 44. The maximum of 255 is compared after the conversion; 300 itself would have
    // been refused.
    EXPECT_EQ(GetRequiredAttribute<std::uint8_t>("v", Element("300"), nullptr, mShared.mNumericConstants, "", 255),
              44);
    // The result needs more than 32 bits, so it must not pass through a narrower integer on its
    // way.
    EXPECT_EQ(GetAttribute<std::uint64_t>("v", Element("1000000 * 1000000 + 0.5"), nullptr, std::uint64_t(0),
                                          mShared.mNumericConstants, std::numeric_limits<std::uint64_t>::max()),
              1000000000000u);
}

TEST_F(NumericReadersTest, AbsentAttributeGivesDefaultOrFails)
{
    auto* element = Element("1");
    EXPECT_EQ(GetAttribute<int>("w", element, nullptr, 17, mShared.mNumericConstants, 100), 17);
    EXPECT_EQ(GetAttribute<double>("w", element, nullptr, 2.5, mShared.mNumericConstants, 100.0), 2.5);
    // A context is put before the message with a colon; an empty one adds nothing here, unlike in
    // the message for a value that is too big.
    EXPECT_EQ(ThrownText([&] { GetRequiredAttribute<int>("w", element, nullptr, mShared.mNumericConstants, "knob", 9); }),
              "knob: Attribute (w) required not defined");
    EXPECT_EQ(ThrownText([&] { GetRequiredAttribute<float>("w", element, nullptr, mShared.mNumericConstants, "", 9.f); }),
              "Attribute (w) required not defined");
}

TEST_F(NumericReadersTest, FallbackElementIsEvaluatedToo)
{
    auto document = ParseXml(R"(<r><e/><style v="width - 1"/></r>)");
    XmlNode* element = document->mRoot->first_node("e");
    XmlNode* style = document->mRoot->first_node("style");
    // The element has no v, so the expression comes from the style node: 101 - 1 = 100.
    EXPECT_EQ(GetAttribute<int>("v", element, style, 0, mShared.mNumericConstants, 1000), 100);
}

TEST_F(NumericReadersTest, TooBigMessagesShowValueAndMaximum)
{
    struct Case
    {
        const char* label;
        std::function<void()> read;
        std::string expected;
    };
    // The messages show the converted value, 50 for 50.5, and 1 for a bool read from 3.
    // Floating-point types print six decimals, and -1 read as unsigned is 4294967295, so it
    // exceeds 10. Each lambda builds its element when it is called, because an element made
    // earlier would be gone by then.
    const std::vector<Case> cases = {
        { "int default", [&] { GetAttribute<int>("v", Element("width / 2"), nullptr, 0, mShared.mNumericConstants, 40); },
          "attribute v too big: 50 (max 40)" },
        { "int required", [&] { GetRequiredAttribute<int>("v", Element("width / 2"), nullptr, mShared.mNumericConstants, "knob", 40); },
          "knob: attribute v too big: 50 (max 40)" },
        { "required without context",
          [&] { GetRequiredAttribute<int>("v", Element("width / 2"), nullptr, mShared.mNumericConstants, "", 40); },
          ": attribute v too big: 50 (max 40)" },
        { "float required", [&] { GetRequiredAttribute<float>("v", Element("1.5"), nullptr, mShared.mNumericConstants, "ctx", 1.f); },
          "ctx: attribute v too big: 1.500000 (max 1.000000)" },
        { "double default", [&] { GetAttribute<double>("v", Element("2.25"), nullptr, 0.0, mShared.mNumericConstants, 2.0); },
          "attribute v too big: 2.250000 (max 2.000000)" },
        { "unsigned compared unsigned",
          [&] { GetAttribute<unsigned>("v", Element("-1"), nullptr, 0u, mShared.mNumericConstants, 10u); },
          "attribute v too big: 4294967295 (max 10)" },
        { "uint8 required", [&] { GetRequiredAttribute<std::uint8_t>("v", Element("200"), nullptr, mShared.mNumericConstants, "c", 100); },
          "c: attribute v too big: 200 (max 100)" },
        { "bool with maximum false", [&] { GetAttribute<bool>("v", Element("3"), nullptr, false, mShared.mNumericConstants, false); },
          "attribute v too big: 1 (max 0)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThrownText(c.read), c.expected) << c.label;
}

TEST_F(NumericReadersTest, BoolIsTrueForAnyNonZeroValue)
{
    struct Case
    {
        const char* value;
        bool expected;
    };
    // 0.5 is true, so the value is tested against zero before any truncation to an integer.
    const Case cases[] = { { "0", false }, { "1", true }, { "-2", true }, { "0.5", true }, { "width == 101", true },
                           { "width < 3", false } };
    // The default is the opposite of the expected result, so a reader that fell back to it would
    // fail.
    for (const Case& c : cases)
        EXPECT_EQ(GetAttribute<bool>("v", Element(c.value), nullptr, !c.expected, mShared.mNumericConstants, true),
                  c.expected)
            << c.value;
}

TEST_F(NumericReadersTest, ValuesAreNotTextSubstitutedFirst)
{
    mShared.mTextConstants["W"] = "5";
    // Replacing W by its text would yield a valid 5. The reader is given the numeric table alone,
    // where W is unknown, so it has to throw.
    EXPECT_FALSE(ThrownText([&] { GetAttribute<int>("v", Element("W"), nullptr, 0, mShared.mNumericConstants, 10); })
                     .empty());
}

TEST_F(NumericReadersTest, ReadsWithOrderedConstantTablesToo)
{
    // A second table type beside the hash in BasicShared; the readers must accept either.
    const Corvell::NumericConstants ordered { { "height", 8.0 } };
    EXPECT_EQ(GetAttribute<int>("v", Element("height * 2"), nullptr, 0, ordered, 100), 16);
    EXPECT_EQ(GetRequiredAttribute<double>("v", Element("height / 16"), nullptr, ordered, "", 1.0), 0.5);
}

TEST_F(NumericReadersTest, NoConstantsFormRefusesConstantNames)
{
    EXPECT_EQ(GetAttributeNoConstants<int>("v", Element("4 * 2"), nullptr, 0, 100), 8);
    EXPECT_EQ(GetAttributeNoConstants<int>("w", Element("4 * 2"), nullptr, 3, 100), 3);
    // width is set in the fixture, but this form takes no table, so the name cannot be resolved
    // even though plain arithmetic works.
    EXPECT_FALSE(ThrownText([&] { GetAttributeNoConstants<int>("v", Element("width"), nullptr, 0, 1000); }).empty());
    EXPECT_EQ(ThrownText([&] { GetAttributeNoConstants<int>("v", Element("4 * 2"), nullptr, 0, 7); }),
              "attribute v too big: 8 (max 7)");
}

TEST_F(NumericReadersTest, EvaluateAttributeExpressionIsEmptyWhenAbsent)
{
    auto* element = Element("1 + 1");
    // The optional keeps an absent attribute apart from one whose value happens to be 0.
    EXPECT_EQ(EvaluateAttributeExpression("v", element, nullptr), std::optional<double>(2.0));
    EXPECT_EQ(EvaluateAttributeExpression("w", element, nullptr), std::nullopt);
}

TEST_F(NumericReadersTest, RequireAttributeReportsTheGivenLocation)
{
    auto* element = Element("1");
    EXPECT_NO_THROW(RequireAttribute(element->first_attribute(), "Widget.cpp", 12, "v", "ctx"));
    // ThrownMessage keeps the location that ThrownText cuts off; it must be the file and line
    // passed in.
    EXPECT_EQ(ThrownMessage([] { RequireAttribute(nullptr, "Widget.cpp", 12, "size", "knob"); }),
              "knob: Attribute (size) required not defined(Widget.cpp:12)");
}

} // namespace
