/*
 * Runs ParseActionConstants on small XML snippets, each with a fresh holder, and checks the
 * returned bool, the exception text and the constants left in the holder. A table of cases drives
 * one parameterized test for acceptance and refusal, while the separate tests below look at the
 * stored values and the log. Refusal takes two forms: an exception, for instance for a bad name or
 * a duplicate, and a plain false for a tag of another kind.
 */
#include "ActionsTestSupport.h"

#include "wrapperlib/src/actions/ActionFileParsingHelper.h"

#include <gtest/gtest.h>

namespace ActionsTest
{
namespace
{

using Corvell::WrapperLib::ActionFileParsingHelper::ParseActionConstants;

struct ConstantsCase
{
    const char* label;
    const char* xml;
    // An empty string is a third case: some exception with a non-empty message has to come, its
    // wording left open.
    const char* expectedError; ///< start of the exception text, or null when none
    // Compared only when expectedError is null; the true in the throwing rows is never looked at.
    bool expectedResult;
};

// Equal names count as substrings of each other, so a repeated string reads "A vs A", while a
// repeated double has its own message. The later element is named first: A followed by AB gives
// "AB vs A". The expected texts stop at the opening parenthesis because what follows it is not
// compared.
const std::vector<ConstantsCase> kConstantsCases = {
    { "NoConstantsElement", "<rootnode/>", nullptr, true },
    { "StringAndDouble",
      R"(<rootnode><constants><string name="OSC" value="Osc1"/><double name="N" value="4"/></constants></rootnode>)",
      nullptr, true },
    { "SubstringConflict",
      R"(<rootnode><constants><string name="A" value="1"/><string name="AB" value="2"/></constants></rootnode>)",
      "Conflict in constant names (one is a substring of the other): AB vs A (", true },
    { "SameStringTwice",
      R"(<rootnode><constants><string name="A" value="1"/><string name="A" value="2"/></constants></rootnode>)",
      "Conflict in constant names (one is a substring of the other): A vs A (", true },
    { "SameStringTwiceIgnored",
      R"(<rootnode><constants><string name="A" value="1"/><string name="A" value="2" ignore-if-exists="1"/></constants></rootnode>)",
      nullptr, true },
    { "SameDoubleTwice",
      R"(<rootnode><constants><double name="N" value="1"/><double name="N" value="2"/></constants></rootnode>)",
      "Arithmetic constant \"N\" already exists !(", true },
    { "SameDoubleTwiceIgnored",
      R"(<rootnode><constants><double name="N" value="1"/><double name="N" value="2" ignore-if-exists="1"/></constants></rootnode>)",
      nullptr, true },
    { "MinusInsideName",
      R"(<rootnode><constants><double name="a-b" value="1"/></constants></rootnode>)",
      "Invalid arithmetic constant name \"a-b\": contains reserved characters ( ()*/\\%+-<>=!&|)(", true },
    { "BracedReservedCharactersAllowed",
      R"(<rootnode><constants><double name="a{-}b" value="1"/></constants></rootnode>)", nullptr, true },
    { "LeadingDigit", R"(<rootnode><constants><double name="1a" value="1"/></constants></rootnode>)",
      "Constants can't begin with a '-' or a number: 1a(", true },
    { "LeadingMinus", R"(<rootnode><constants><string name="-a" value="1"/></constants></rootnode>)",
      "Constants can't begin with a '-' or a number: -a(", true },
    { "EmptyName", R"(<rootnode><constants><string name="" value="1"/></constants></rootnode>)",
      "Constants can't begin with a '-' or a number: (", true },
    { "MissingName", R"(<rootnode><constants><string value="1"/></constants></rootnode>)",
      "Attribute (name) required not defined(", true },
    { "MissingValue", R"(<rootnode><constants><double name="N"/></constants></rootnode>)",
      "Attribute (value) required not defined(", true },
    { "UnknownConstantInExpression", R"(<rootnode><constants><double name="M" value="N * 2"/></constants></rootnode>)",
      "", true },
    { "OtherTagStopsReading",
      R"(<rootnode><constants><string name="A" value="1"/><color name="C" value="#FFF"/><string name="Z" value="2"/></constants></rootnode>)",
      nullptr, false },
};

class ActionConstantsTest : public ::testing::TestWithParam<ConstantsCase>
{
};

TEST_P(ActionConstantsTest, ReadsOrRefusesTheConstants)
{
    const auto& c = GetParam();
    XmlSnippet xml(c.xml);
    Corvell::JuceCorvellLib::BasicShared holder;
    KeystrandTest::LogCapture log({ "gui notice" });
    // Stays false when the parser throws, since the assignment inside the lambda is then never
    // reached.
    bool result = false;
    const std::string error = ThrownMessage([&] { result = ParseActionConstants(xml.Root(), holder); });
    // Null wants no exception and the given result, empty wants any message, and other text has to
    // match from position 0, which is what rfind with a start of 0 tests.
    if (c.expectedError == nullptr)
    {
        EXPECT_EQ(error, "");
        EXPECT_EQ(result, c.expectedResult);
    }
    else if (std::string(c.expectedError).empty())
        EXPECT_NE(error, "");
    else
        EXPECT_EQ(error.rfind(c.expectedError, 0), 0u) << error;
}

// The label becomes part of the test's name, so it has to be unique in the table and made of
// characters GoogleTest accepts there, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Cases, ActionConstantsTest, ::testing::ValuesIn(kConstantsCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Order matters here: N is stored as 4 before M is evaluated, giving 4 * 2 = 8. The same text in a
// string constant is kept as written and not computed.
TEST(ActionConstants, DoubleUsesEarlierDoubles)
{
    XmlSnippet xml(R"(<rootnode><constants><double name="N" value="4"/><double name="M" value="N * 2"/>)"
                   R"(<string name="Text" value="N * 2"/></constants></rootnode>)");
    Corvell::JuceCorvellLib::BasicShared holder;
    ASSERT_TRUE(ParseActionConstants(xml.Root(), holder));
    EXPECT_DOUBLE_EQ(holder.mNumericConstants.at("M"), 8.0);
    EXPECT_EQ(holder.mTextConstants.at("Text"), "N * 2");
}

// Reading stops at the foreign tag without rolling back: A, read before it, stays in the holder
// and Z, after it, never gets there.
TEST(ActionConstants, OtherTagIsLoggedAndLaterElementsAreNotRead)
{
    XmlSnippet xml(R"(<rootnode><constants><string name="A" value="1"/><color name="C" value="x"/>)"
                   R"(<string name="Z" value="2"/></constants></rootnode>)");
    Corvell::JuceCorvellLib::BasicShared holder;
    KeystrandTest::LogCapture log({ "gui notice" });
    EXPECT_FALSE(ParseActionConstants(xml.Root(), holder));
    // The title in the message is the element's name attribute, here C.
    EXPECT_TRUE(log.HasLine("gui", "error", "[XML] Constants Node not supported in param xml: color title = C"))
        << log.AllLines();
    EXPECT_EQ(holder.mTextConstants.count("A"), 1u);
    EXPECT_EQ(holder.mTextConstants.count("Z"), 0u);
}

// A second constants element is no error: the call still returns true and Z is simply absent.
TEST(ActionConstants, OnlyTheFirstConstantsElementIsRead)
{
    XmlSnippet xml(R"(<rootnode><constants><string name="A" value="1"/></constants>)"
                   R"(<constants><string name="Z" value="2"/></constants></rootnode>)");
    Corvell::JuceCorvellLib::BasicShared holder;
    ASSERT_TRUE(ParseActionConstants(xml.Root(), holder));
    EXPECT_EQ(holder.mTextConstants.count("Z"), 0u);
}

// The table shows that this pair throws without ignore-if-exists on the second element. With it
// the call succeeds and N remains 1, not 2.
TEST(ActionConstants, IgnoredDuplicateKeepsTheFirstValue)
{
    XmlSnippet xml(R"(<rootnode><constants><double name="N" value="1"/>)"
                   R"(<double name="N" value="2" ignore-if-exists="1"/></constants></rootnode>)");
    Corvell::JuceCorvellLib::BasicShared holder;
    ASSERT_TRUE(ParseActionConstants(xml.Root(), holder));
    EXPECT_DOUBLE_EQ(holder.mNumericConstants.at("N"), 1.0);
}

} // namespace
} // namespace ActionsTest
