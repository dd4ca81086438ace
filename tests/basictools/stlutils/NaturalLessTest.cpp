/*
 * Pins a string order in which runs of digits compare by their numeric value and other characters
 * by their byte. A table checks single comparisons, also with the operands swapped for some pairs,
 * and a last test uses the order with std::sort.
 */
#include "basictools/stlutils/utils.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>

using Corvell::NaturalLess;

namespace
{

struct OrderCase
{
    std::string first;
    std::string second;
    bool less;
};

void PrintTo(const OrderCase& c, std::ostream* out)
{
    *out << '"' << c.first << " < " << c.second << '"';
}

class NaturalLessTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(NaturalLessTest, Orders)
{
    const auto& c = GetParam();
    EXPECT_EQ(c.less, NaturalLess(c.first, c.second)) << '"' << c.first << "\" < \"" << c.second << '"';
}

// In "x13" and "x120" the runs are 13 and 120, so the shorter one wins although "3" is greater
// than "2". Leading zeros do not make a number larger, as the long run ending in 1 against "n2"
// shows. Equal texts must give false in either order, since std::sort needs a strict ordering.
INSTANTIATE_TEST_SUITE_P(
    Cases, NaturalLessTest,
    ::testing::Values(OrderCase { "a2", "a10", true }, OrderCase { "a10", "a2", false },
                      OrderCase { "file9", "file12", true }, OrderCase { "x13", "x120", true },
                      OrderCase { "abc", "abcd", true }, OrderCase { "abcd", "abc", false },
                      OrderCase { "", "a", true }, OrderCase { "a", "", false }, OrderCase { "", "", false },
                      OrderCase { "same", "same", false }, OrderCase { "a", "b", true },
                      OrderCase { "B", "a", true },
                      // Non-digit characters compare as signed bytes: UTF-8 sorts before ASCII.
                      OrderCase { "\xC3\xA9", "e", true }, OrderCase { "a1", "ab", true },
                      // Equal numbers compare the differing characters.
                      OrderCase { "a05", "a5", true }, OrderCase { "a5", "a05", false },
                      // Digit runs far beyond any integer type.
                      OrderCase { "n99999999999999999999", "n100000000000000000000", true },
                      OrderCase { "n100000000000000000000", "n99999999999999999999", false },
                      OrderCase { "n12345678901234567890123", "n12345678901234567890124", true },
                      OrderCase { "n0000000000000000000000001", "n2", true }));

TEST(NaturalLess, SortsFileNamesByNumber)
{
    // The 20-digit number fits no 64-bit integer, so sorting it last works only if runs are
    // compared without converting them.
    std::vector<std::string> names { "take10", "take2", "take1", "take33333333333333333333", "take3" };
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return NaturalLess(a, b); });
    EXPECT_EQ((std::vector<std::string> { "take1", "take2", "take3", "take10", "take33333333333333333333" }), names);
}

} // namespace
