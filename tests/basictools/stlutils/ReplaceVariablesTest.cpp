/*
 * Pins the expansion of "${name}" references in a text, from the innermost outwards. A name
 * without a value leaves its reference as it stands, while a reference that is never closed throws
 * a CException quoting the text. A table covers the rules, and separate tests cover extreme
 * nesting and the failure.
 */
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Corvell;

namespace
{

struct ExpandCase
{
    std::string text;
    StringVariables variables;
    std::string expected;
};

void PrintTo(const ExpandCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

class ReplaceVariablesTest : public ::testing::TestWithParam<ExpandCase>
{
};

TEST_P(ReplaceVariablesTest, Expands)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.expected, ReplaceVariables(c.text, c.variables));
}

// In "${a${b${c}}}" c gives 1, b1 gives 2 and a2 gives "ok". An empty value is still a value: with
// b empty, "${a${b}}" asks for "a". Even the empty name can be defined, and then "${}" finds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceVariablesTest,
    ::testing::Values(ExpandCase { "v${a}w", { { "a", "1" } }, "v1w" },
                      ExpandCase { "${zz}", { { "a", "1" } }, "${zz}" },
                      ExpandCase { "$${a}", { { "a", "1" } }, "$1" },
                      ExpandCase { "${a${b}}", { { "b", "x" }, { "ax", "2" } }, "2" },
                      ExpandCase { "${a${b}}", { { "a", "1" }, { "b", "" } }, "1" },
                      ExpandCase { "no reference", { { "a", "1" } }, "no reference" },
                      ExpandCase { "$a} and }", { { "a", "1" } }, "$a} and }" },
                      ExpandCase { "${a}${a}", { { "a", "1" } }, "11" },
                      // Inserted values are not expanded again.
                      ExpandCase { "${a}", { { "a", "${b}" }, { "b", "2" } }, "${b}" },
                      ExpandCase { "${}", { { "", "empty" } }, "empty" },
                      // An unknown inner name stays, and so does the outer reference around it.
                      ExpandCase { "${a${zz}}", { { "a", "1" } }, "${a${zz}}" },
                      ExpandCase { "${a${b${c}}}", { { "c", "1" }, { "b1", "2" }, { "a2", "ok" } }, "ok" }));

// An attribute of a crafted file may nest references far deeper than any stack holds calls.
TEST(ReplaceVariables, ExpandsReferencesNestedDeeperThanTheStack)
{
    constexpr std::size_t kDepth = 1000000;
    std::string text;
    for (std::size_t i = 0; i < kDepth; ++i)
        text += "${a";
    text += std::string(kDepth, '}');

    // Only the innermost reference names a variable; every outer name then stays unknown.
    std::string expected;
    // Starts at 1 because the innermost "${a}" has become "x", which leaves one opening and one
    // closing bracket fewer. The next level then asks for "ax", which has no value, so it and all
    // levels around it stay.
    for (std::size_t i = 1; i < kDepth; ++i)
        expected += "${a";
    expected += "x" + std::string(kDepth - 1, '}');
    EXPECT_EQ(expected, ReplaceVariables(text, { { "a", "x" } }));
}

TEST(ReplaceVariables, RefusesUnclosedReference)
{
    // The second text holds a complete "${b}" inside the open reference. The message must still
    // quote the text as passed in, not one with b already replaced.
    const std::vector<std::string> unclosed { "${a", "x${a${b}", "${a${b" };
    for (const auto& text : unclosed)
    {
        try
        {
            ReplaceVariables(text, { { "a", "1" }, { "b", "2" } });
            ADD_FAILURE() << text;
        }
        catch (const CException& e)
        {
            // rfind with position 0 tests only the start of the message. The "(" after the text
            // makes sure that the quotation ends there and the location follows.
            EXPECT_EQ(0u, std::string(e.what()).rfind("Brackets mismatch in string: " + text + "(", 0)) << e.what();
        }
    }
}

} // namespace
