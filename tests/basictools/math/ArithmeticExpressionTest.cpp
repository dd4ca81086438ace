#include "basictools/math/ArithmeticExpression.h"
#include "basictools/stlutils/CException.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>

using namespace Corvell;

namespace
{

struct ValueCase
{
    std::string expression;
    double expected;
};

void PrintTo(const ValueCase& c, std::ostream* out)
{
    *out << '"' << c.expression << '"';
}

const NumericConstants kConstants { { "width", 100.0 }, { "margin", 8.0 }, { "index", 4.0 },
                                    { "a{b + c}d", 7.0 }, { "zero", 0.0 } };

class EvaluatesTest : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(EvaluatesTest, GivesTheValue)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(c.expected, ArithmeticExpression::EvaluateOrThrow(c.expression, kConstants)) << c.expression;
}

INSTANTIATE_TEST_SUITE_P(
    Arithmetic, EvaluatesTest,
    ::testing::Values(ValueCase { "1 + 2 * 3", 7 }, ValueCase { "(1 + 2) * 3", 9 }, ValueCase { "7 \\ 2", 3 },
                      ValueCase { "-7 \\ 2", -4 }, ValueCase { "-8 \\ 2", -4 }, ValueCase { "7 % -2", 1 },
                      ValueCase { "-7 % 2", -1 }, ValueCase { "3 m 5", 3 }, ValueCase { "3 M 5", 5 },
                      ValueCase { "2 ^ 3 ^ 2", 64 }, ValueCase { "2 * 3 ^ 2", 36 }, ValueCase { "-2 ^ 2", 4 },
                      ValueCase { "2 ^ -1", 0.5 }, ValueCase { "10 - 3 - 2", 5 }, ValueCase { "12 / 3 / 2", 2 }));

INSTANTIATE_TEST_SUITE_P(
    Logic, EvaluatesTest,
    ::testing::Values(ValueCase { "1 < 2 and 2 < 3", 1 }, ValueCase { "0 or 0", 0 }, ValueCase { "0 or 2", 1 },
                      ValueCase { "!0", 1 }, ValueCase { "!5", 0 }, ValueCase { "3 == 3.0", 1 },
                      ValueCase { "3 != 3", 0 }, ValueCase { "1 < 2 < 3", 1 }, ValueCase { "3 > 2 > 1", 0 },
                      ValueCase { "2 <= 2", 1 }, ValueCase { "2 < = 2", 1 }, ValueCase { "3 >= 4", 0 },
                      ValueCase { "1 && 0", 0 }, ValueCase { "1 & & 1", 1 }, ValueCase { "0 o r 1", 1 },
                      ValueCase { "0 || 0 || 3", 1 }, ValueCase { "2 and 3", 1 }, ValueCase { "1 + 1 == 2", 1 },
                      ValueCase { "1 or 0 and 0", 1 }));

INSTANTIATE_TEST_SUITE_P(
    Numbers, EvaluatesTest,
    ::testing::Values(ValueCase { ".5", 0.5 }, ValueCase { "1 2", 12 }, ValueCase { "1 . 5", 1.5 },
                      ValueCase { "0.25", 0.25 }, ValueCase { "  42  ", 42 }, ValueCase { "+ + 3", 3 },
                      ValueCase { "- -3", 3 }, ValueCase { "-(2 + 3)", -5 }, ValueCase { "((((1))))", 1 }));

INSTANTIATE_TEST_SUITE_P(
    Constants, EvaluatesTest,
    ::testing::Values(ValueCase { "width / 4", 25 }, ValueCase { "width/4", 25 },
                      ValueCase { "width / 2 + margin", 58 }, ValueCase { "index * 3 m 10", 10 },
                      ValueCase { "a{b + c}d * 2", 14 }, ValueCase { "2^index", 16 }, ValueCase { "!zero", 1 },
                      ValueCase { "-width", -100 }));

TEST(ArithmeticExpression, ReadsNoExponent)
{
    // "e" ends a number and is then neither an operator nor the end.
    EXPECT_THROW(ArithmeticExpression::EvaluateOrThrow("1e5", kConstants), CException);
}

TEST(ArithmeticExpression, RoundedDownQuotientBeyondSixtyFourBitsIsNotRounded)
{
    EXPECT_DOUBLE_EQ(1e30 / 3, ArithmeticExpression::EvaluateOrThrow("1000000000000000000000000000000 \\ 3", kConstants));
    EXPECT_TRUE(std::isinf(ArithmeticExpression::EvaluateOrThrow("1 \\ 0", kConstants)));
}

TEST(ArithmeticExpression, WorksWithHashAndPlainTables)
{
    const NumericConstantsHash hashed { { "w", 3.0 } };
    EXPECT_DOUBLE_EQ(6.0, ArithmeticExpression::EvaluateOrThrow("w * 2", hashed));

    const std::map<std::string, float> plain { { "w", 1.5f } };
    EXPECT_DOUBLE_EQ(3.0, ArithmeticExpression::EvaluateOrThrow("w * 2", plain));

    EXPECT_DOUBLE_EQ(2.0, ArithmeticExpression::EvaluateOrThrow("1 + 1", NumericConstants {}));
}

struct FailureCase
{
    std::string expression;
    std::string message;
    std::size_t caret;
    int line;
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << '"' << c.expression << '"';
}

class FailsTest : public ::testing::TestWithParam<FailureCase>
{
};

TEST_P(FailsTest, ReportsTheFaultWithACaret)
{
    const auto& c = GetParam();
    const std::string expected = c.message + " in expression:\n" + c.expression + "\n" + std::string(c.caret, ' ')
                                 + "^\n(ArithmeticExpression.cpp:" + std::to_string(c.line) + ")";
    try
    {
        ArithmeticExpression::EvaluateOrThrow(c.expression, kConstants);
        FAIL() << "no exception for " << c.expression;
    }
    catch (const CException& e)
    {
        EXPECT_EQ(expected, e.what());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailsTest,
    ::testing::Values(FailureCase { "1.2.3", "Unknown character or missing operator", 3, 46 },
                      FailureCase { "1 2 x", "Unknown character or missing operator", 4, 46 },
                      FailureCase { "(1 + 2))", "Unknown character or missing operator", 7, 46 },
                      FailureCase { "", "Unexpected end", 0, 203 }, FailureCase { "   ", "Unexpected end", 3, 203 },
                      FailureCase { "1 +", "Unexpected end", 3, 203 }, FailureCase { "-", "Unexpected end", 1, 203 },
                      FailureCase { "(1 + 2", "Mismatched parentheses", 6, 192 },
                      FailureCase { "(1 + 2 x", "Mismatched parentheses", 7, 192 },
                      FailureCase { "1 + )", "Missing operand", 4, 133 },
                      FailureCase { "2 * * 3", "Missing operand", 4, 133 },
                      FailureCase { "1 = 2", "Unknown operator '= ', did you mean '==' ?", 4, 372 },
                      FailureCase { "1 & 2", "Unknown operator '& ', did you mean '&&' ?", 4, 372 },
                      FailureCase { "1 | 2", "Unknown operator '| ', did you mean '||' ?", 4, 372 },
                      FailureCase { "1 an 2", "Unknown operator 'an ', did you mean 'and' ?", 5, 372 },
                      FailureCase { "1 ok", "Unknown operator 'o', did you mean 'or' ?", 3, 372 },
                      FailureCase { "1 !", "Unknown operator '!', did you mean '!=' ?", 3, 372 },
                      FailureCase { "width^2", "Unknown constant: width^2", 0, 140 },
                      FailureCase { "1 + height", "Unknown constant: height", 4, 140 }));

TEST(ArithmeticExpression, EvaluatesBothOperandsOfLogicalOperators)
{
    EXPECT_THROW(ArithmeticExpression::EvaluateOrThrow("1 or missing", kConstants), CException);
    EXPECT_THROW(ArithmeticExpression::EvaluateOrThrow("0 and missing", kConstants), CException);
}

TEST(ArithmeticExpression, RefusesNestingDeepEnoughToExhaustTheStack)
{
    const std::string deep = std::string(100000, '(') + "1" + std::string(100000, ')');
    EXPECT_THROW(ArithmeticExpression::EvaluateOrThrow(deep, kConstants), CException);
    EXPECT_THROW(ArithmeticExpression::EvaluateOrThrow(std::string(100000, '-') + "1", kConstants), CException);
    EXPECT_DOUBLE_EQ(1.0, ArithmeticExpression::EvaluateOrThrow(std::string(100000, '+') + "1", kConstants));
    EXPECT_DOUBLE_EQ(1.0, ArithmeticExpression::EvaluateOrThrow(std::string(100, '(') + "1" + std::string(100, ')'),
                                                                kConstants));
}

TEST(ArithmeticExpressionNameLength, StopsAtTheFirstReservedCharacterOutsideBraces)
{
    const std::vector<std::pair<std::string, std::size_t>> cases {
        { "abc", 3 }, { "a{1 + 2}b", 9 }, { "{x", 2 }, { "a+b", 1 }, { "", 0 },   { "a{b + c}d * 2", 9 },
        { "x^2", 3 }, { "w h", 1 },       { ")", 0 },  { "a{b}{c}+d", 7 },   { "a{b+c", 3 }, { "q.5", 3 },
    };
    for (const auto& [text, length] : cases)
        EXPECT_EQ(length, ArithmeticExpression::NameLength(text)) << text;
}

} // namespace
