/*
 * Pins the text FloatToString gives for a value and a number of decimals, where -1 lets the
 * function choose the decimals itself. The cases cover the choice by magnitude, ties, the sign of
 * zero and very large precisions.
 */
#include "basictools/stlutils/FloatToString.h"

#include <gtest/gtest.h>

#include <cmath>

using Corvell::JuceCorvellLib::Utils::FloatToString;

TEST(FloatToString, ChoosesDecimalsFromTheMagnitude)
{
    struct Case
    {
        float value;
        const char* expected;
    };
    // The values sit on both sides of each change: three decimals below 1, two from 1, one from
    // 10, none from 100. 0.0004 would round to nothing at three decimals and reads "0.00", while
    // 0.0005 still reaches "0.001".
    const Case cases[] = {
        { 0.0f, "0.00" },
        { 0.0004f, "0.00" },
        { 0.0005f, "0.001" },
        { 0.25f, "0.250" },
        { 0.9994f, "0.999" },
        { 1.0f, "1.00" },
        { 3.14159f, "3.14" },
        { 9.99f, "9.99" },
        { 10.0f, "10.0" },
        { 99.94f, "99.9" },
        { 100.0f, "100" },
        { 250.0f, "250" },
        { -3.14159f, "-3.14" },
        { -250.4f, "-250" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FloatToString(c.value, -1)) << c.value;
}

TEST(FloatToString, RoundsHalfAwayFromZero)
{
    struct Case
    {
        float value;
        int precision;
        const char* expected;
    };
    // 2.5 and 0.125 are exact in binary, so these are real ties; rounding half to even would give
    // "2" and "0.12".
    const Case cases[] = {
        { 2.5f, 0, "3" },
        { -2.5f, 0, "-3" },
        { 0.125f, 2, "0.13" },
        { -0.125f, 2, "-0.13" },
        { 1.0f, 3, "1.000" },
        { 1234.5678f, 1, "1234.6" },
        { 7.0f, 0, "7" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, FloatToString(c.value, c.precision)) << c.value << " at " << c.precision;
}

TEST(FloatToString, NeverWritesANegativeZero)
{
    // The sign has to be settled after rounding: -0.4 is negative, but at no decimals it becomes
    // 0.
    EXPECT_EQ("0", FloatToString(-0.0f, 0));
    EXPECT_EQ("0.00", FloatToString(-0.0f, 2));
    EXPECT_EQ("0.00", FloatToString(-0.0001f, 2));
    EXPECT_EQ("0", FloatToString(-0.4f, 0));
    EXPECT_EQ("0.00", FloatToString(-1e-9f, -1));
}

TEST(FloatToString, BoundsHugePrecisions)
{
    const std::string text = FloatToString(1.5f, 100000);
    // The 2 counts the "1" and the point; the rest are decimals, cut to the limit.
    EXPECT_EQ(2u + static_cast<size_t>(Corvell::JuceCorvellLib::Utils::kMaxFloatTextPrecision), text.size());
    EXPECT_EQ(0u, text.rfind("1.5", 0));
    // Large values at many decimals keep their value rather than turning into "nan".
    EXPECT_EQ(0u, FloatToString(3e38f, 20).rfind("3000000", 0));
}
