/*
 * Pins how constants are put into attribute texts in two notations: "${name}" references, resolved
 * from the innermost outwards, and bare names, replaced in the order of the constant map. One case
 * type feeds a parameterised suite for each notation. The failure tests go through two helpers
 * that turn a thrown CException into text and cut off its location, so that wording and reported
 * line are checked apart. Further tests hold the limits: nesting depth must not use up the stack,
 * and a result may not grow without bound.
 */
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/ConstantSubstitution.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Corvell;

namespace
{

struct SubstitutionCase
{
    std::string text;
    TextConstants constants;
    std::string expected;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter. The constants are
// left out, so the two "${a${b}}" cases print alike.
void PrintTo(const SubstitutionCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ReplaceConstantsInAttributeTest : public ::testing::TestWithParam<SubstitutionCase>
{
};

TEST_P(ReplaceConstantsInAttributeTest, ReplacesReferences)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.expected, ReplaceConstantsInAttribute(c.text, c.constants));
}

// In "${x${y${z}}}" z gives 1, which makes the next name y1, that gives 2, and x2 gives "deep".
// Only "${" opens a reference: the first "$" of "$${a}}" and a "}" with nothing open stay as text,
// and a lone "{" is part of the name, as in "${a{b}".
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceConstantsInAttributeTest,
    ::testing::Values(SubstitutionCase { "${a}", { { "a", "x" } }, "x" },
                      SubstitutionCase { "pre${a}post${b}", { { "a", "1" }, { "b", "2" } }, "pre1post2" },
                      SubstitutionCase { "${a${b}}", { { "b", "c" }, { "ac", "found" } }, "found" },
                      SubstitutionCase { "${a${b}}", { { "b", "" }, { "a", "plain" } }, "plain" },
                      SubstitutionCase { "$a}", {}, "$a}" },
                      SubstitutionCase { "no reference", {}, "no reference" },
                      SubstitutionCase { "$${a}}", { { "a", "1" } }, "$1}" },
                      // Inserted texts are not searched again.
                      SubstitutionCase { "${a}", { { "a", "${b}" }, { "b", "2" } }, "${b}" },
                      SubstitutionCase { "${a}-${a}", { { "a", "long text" } }, "long text-long text" },
                      SubstitutionCase { "${x${y${z}}}", { { "z", "1" }, { "y1", "2" }, { "x2", "deep" } }, "deep" },
                      SubstitutionCase { "${a{b}", { { "a{b", "braced" } }, "braced" },
                      SubstitutionCase { "<${a}|${b${a}}>${a}", { { "a", "1" }, { "b1", "${a}" } }, "<1|${a}>1" }));

// Gives the message of the CException, or a marker text that matches none of the expected
// messages, so a missing throw fails the caller's comparison. An exception of another type passes
// through and fails the test itself.
std::string FailureOf(const std::string& text, const TextConstants& constants)
{
    try
    {
        ReplaceConstantsInAttribute(text, constants);
    }
    catch (const CException& e)
    {
        return e.what();
    }
    return "no exception";
}

// Cuts at the last "(", where the location starts, so earlier brackets in the message survive.
// Without a bracket rfind gives npos and the whole message comes back.
std::string WithoutLocation(const std::string& message)
{
    return message.substr(0, message.rfind('('));
}

TEST(ReplaceConstantsInAttribute, RefusesUnclosedReferences)
{
    const TextConstants constants { { "a", "1" }, { "b", "2" } };
    for (const std::string text : { "${a", "${a${b}", "x ${a} ${" })
    {
        const std::string message = FailureOf(text, constants);
        EXPECT_EQ("Brackets mismatch in string: " + text, WithoutLocation(message));
        // The line number belongs to the expected text: if the reported line changes, this fails
        // even though the wording is the same.
        EXPECT_NE(std::string::npos, message.find(":1051)")) << message;
    }
}

TEST(ReplaceConstantsInAttribute, RefusesUnknownConstantsQuotingTheAttribute)
{
    const TextConstants constants { { "b", "c" } };
    // The message names the constant as it was looked up but quotes the attribute as it was passed
    // in: in "${a${b}}" b becomes "c", so "ac" is missing while the quoted text still shows
    // "${a${b}}".
    const std::vector<std::pair<std::string, std::string>> cases {
        { "${zz}", "zz" },
        { "size ${a${b}}", "ac" },
        { "${}", "" },
    };
    for (const auto& [text, name] : cases)
    {
        const std::string message = FailureOf(text, constants);
        EXPECT_EQ("In string \"" + text + "\", constant not found: " + name, WithoutLocation(message));
        EXPECT_NE(std::string::npos, message.find(":1062)")) << message;
    }
}

// A crafted attribute nests references far deeper than the stack would take.
TEST(ReplaceConstantsInAttribute, ReplacesReferencesNestedDeeperThanTheStack)
{
    // The empty text of "a" makes each inner reference vanish, so every level around it asks for
    // plain "a" again, until the outermost one asks for "c".
    const TextConstants constants { { "a", "" }, { "c", "deep" } };
    std::string text = "${c";
    for (int i = 0; i < 200000; ++i)
        text += "${a";
    EXPECT_EQ("deep", ReplaceConstantsInAttribute(text + std::string(200001, '}'), constants));
    // One closing bracket fewer than the 200001 openings. Only the start of the message is
    // compared, since it quotes the huge text.
    EXPECT_EQ(0u, FailureOf(text + std::string(200000, '}'), constants).find("Brackets mismatch in string: ${c${a"));
}

// A crafted file that defines constants through each other must not grow a text without end.
TEST(ConstantSubstitution, RefusesTextsGrownBeyondAMegabyte)
{
    // Each reference stands for 65536 characters. Fifteen give 983040, below the 1048576 of a
    // megabyte, and seventeen give 1114112, above it. Exactly sixteen is not tested.
    const TextConstants references { { "a", std::string(std::size_t { 1 } << 16, 'x') } };
    std::string fitting;
    for (int i = 0; i < 15; ++i)
        fitting += "${a}";
    EXPECT_EQ(15u << 16, ReplaceConstantsInAttribute(fitting, references).size());
    EXPECT_EQ(0u, FailureOf(fitting + "${a}${a}", references).find("Substituted text too long in string: ${a}"));

    // Each name's text holds the next name twice, so every constant doubles the text.
    TextConstants doubling;
    // Gives a = "bb", b = "cc" and so on up to y = "zz". All 25 steps would turn one "a" into 2^25
    // characters.
    for (char name = 'a'; name < 'z'; ++name)
        doubling.emplace(std::string(1, name), std::string(2, static_cast<char>(name + 1)));
    // The range ends before "e", so a to d double four times and leave 16 letters. The "+"
    // matters: a text that is exactly a constant's name yields that constant's text at once,
    // without any doubling.
    EXPECT_EQ(std::string(16, 'e') + "+", ReplaceConstantNamesInAttribute("a+", TextConstants(doubling.begin(), doubling.find("e"))));
    try
    {
        ReplaceConstantNamesInAttribute("a+", doubling);
        ADD_FAILURE() << "no exception";
    }
    catch (const CException& e)
    {
        EXPECT_EQ(0u, std::string(e.what()).find("Substituted text too long in string: a+"));
    }
}

TEST(ReplaceConstantReference, ReplacesOneReferenceAndReturnsTheIndexAfterIt)
{
    const TextConstants constants { { "a", "xyz" } };
    std::string working = "ab${a}cd${a}";
    // The arguments 3 and 5 are the places of "{" and "}", and the "$" is expected just before the
    // first. "${a}" at 2 to 5 becomes "xyz" at 2 to 4, so 5 is now the "c" after it and a scan can
    // go on from there.
    EXPECT_EQ(5u, ReplaceConstantReference(working, 3, 5, working, constants));
    EXPECT_EQ("abxyzcd${a}", working);
}

TEST(ReplaceConstantReference, RefusesAReferenceWithoutItsDollarSign)
{
    const TextConstants constants { { "a", "xyz" } };
    std::string working = "{a}";
    // With the bracket at index 0 there is no character before it to look at, and in the next call
    // both indices lie beyond the three characters. Both must throw before the text is touched.
    EXPECT_THROW(ReplaceConstantReference(working, 0, 2, working, constants), CException);
    EXPECT_THROW(ReplaceConstantReference(working, 7, 9, working, constants), CException);
    EXPECT_EQ("{a}", working);
}

class ReplaceConstantNamesInAttributeTest : public ::testing::TestWithParam<SubstitutionCase>
{
};

TEST_P(ReplaceConstantNamesInAttributeTest, ReplacesPlainNames)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.expected, ReplaceConstantNamesInAttribute(c.text, c.constants));
}

// "ww" alone is looked up as a whole and gives "w", which is not replaced again. In "(ww)" the
// shorter "w" comes first in the map and replaces both letters, so "ww" no longer occurs.
const TextConstants kWidths { { "w", "10" }, { "ww", "w" } };

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceConstantNamesInAttributeTest,
    ::testing::Values(SubstitutionCase { "ww", kWidths, "w" }, SubstitutionCase { "w+1", kWidths, "10+1" },
                      SubstitutionCase { "(ww)", kWidths, "(1010)" },
                      SubstitutionCase { "no names", kWidths, "no names" },
                      SubstitutionCase { "", kWidths, "" },
                      // Later constants see what earlier ones inserted.
                      SubstitutionCase { "xa", { { "a", "bb" }, { "b", "c" } }, "xcc" },
                      // A copy that becomes a name gives that constant's text ("az" was tried
                      // before "b" turned the text into it).
                      SubstitutionCase { "bz", { { "az", "final" }, { "b", "a" } }, "final" },
                      SubstitutionCase { "a", { { "a", "bb" }, { "b", "c" } }, "bb" },
                      // An empty name is ignored.
                      SubstitutionCase { "abc", { { "", "!" }, { "b", "B" } }, "aBc" }));

} // namespace
