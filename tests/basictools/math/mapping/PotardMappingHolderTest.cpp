#include "basictools/math/mapping/PotardMappingHolder.h"

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/math/mapping/TablePotardMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <utility>

using namespace Corvell::MappingTools;

namespace
{
PotardMappingHolder LinearHolder(float lo, float hi)
{
    return PotardMappingHolder(lo, hi, kMappingLinear, 1.0f);
}
} // namespace

TEST(PotardMappingHolder, StretchesTheCurveOverItsRange)
{
    const PotardMappingHolder holder = LinearHolder(20.0f, 20000.0f);
    EXPECT_FLOAT_EQ(10010.0f, holder.Map(0.5f));
    EXPECT_FLOAT_EQ(0.5f, holder.Unmap(10010.0f));
    EXPECT_EQ(0.0f, holder.Unmap(5.0f));
    EXPECT_EQ(1.0f, holder.Unmap(30000.0f));
}

TEST(PotardMappingHolder, ClampsNormalizedValues)
{
    const PotardMappingHolder holder(0.0f, 10.0f, kMappingPolynomial, 2.0f);
    EXPECT_EQ(holder.Map(1.0f), holder.Map(1.7f));
    EXPECT_EQ(holder.Map(0.0f), holder.Map(-3.0f));
    EXPECT_EQ(holder.Map(0.0f), holder.Map(std::nanf("")));
    EXPECT_EQ(0.0f, holder.Unmap(std::nanf("")));
}

TEST(PotardMappingHolder, ReversesBothWays)
{
    PotardMappingHolder holder = LinearHolder(20.0f, 20000.0f);
    holder.SetReversed(true);
    EXPECT_FLOAT_EQ(15005.0f, holder.Map(0.25f));
    EXPECT_FLOAT_EQ(0.25f, holder.Unmap(15005.0f));
    EXPECT_FLOAT_EQ(20000.0f, holder.Map(0.0f));
}

TEST(PotardMappingHolder, AcceptsAFallingRange)
{
    const PotardMappingHolder holder = LinearHolder(10.0f, 0.0f);
    EXPECT_FLOAT_EQ(10.0f, holder.Map(0.0f));
    EXPECT_FLOAT_EQ(0.75f, holder.Unmap(2.5f));
    EXPECT_EQ(0.0f, holder.Unmap(12.0f));
    EXPECT_EQ(1.0f, holder.Unmap(-1.0f));
}

TEST(PotardMappingHolder, UnmapsAnEmptyRangeThroughTheCurveAtZero)
{
    const PotardMappingHolder holder(5.0f, 5.0f, kMappingReverse, 1.0f);
    EXPECT_EQ(1.0f, holder.Unmap(5.0f));
    EXPECT_EQ(1.0f, holder.Unmap(100.0f));
}

TEST(PotardMappingHolder, IgnoresTheRangeOfAbsoluteCurves)
{
    const PotardMappingHolder harmonic(0.0f, 1.0f, kMappingHarmonic, 4.0f);
    EXPECT_TRUE(harmonic.IsAbsolute());
    EXPECT_FLOAT_EQ(4.0f, harmonic.Map(1.0f));
    EXPECT_FLOAT_EQ(0.25f, harmonic.Map(0.0f));
    EXPECT_FLOAT_EQ(0.75f, harmonic.Unmap(2.5f));

    const PotardMappingHolder frequency(0.0f, 1.0f, CreateMappingFromDescription("StToFreq(440,13)"));
    EXPECT_FLOAT_EQ(880.0f, frequency.Map(1.0f));
    EXPECT_FLOAT_EQ(1.0f, frequency.Unmap(880.0f));
}

TEST(PotardMappingHolder, KindZeroUsesTheUnitRange)
{
    const PotardMappingHolder holder(5.0f, 9.0f, kMappingNone, 1.0f);
    EXPECT_FLOAT_EQ(0.5f, holder.Map(0.5f));
    EXPECT_EQ(0.0f, holder.GetMin());
    EXPECT_EQ(1.0f, holder.GetMax());
    const PotardMappingHolder fromMapping(5.0f, 9.0f, PotardMapping(kMappingNone, 1.0f));
    EXPECT_FLOAT_EQ(0.5f, fromMapping.Map(0.5f));
    const PotardMappingHolder linear(5.0f, 9.0f, kMappingLinear, 1.0f);
    EXPECT_FLOAT_EQ(7.0f, linear.Map(0.5f));
}

TEST(PotardMappingHolder, MapsInverseCurvesToTheReciprocalLine)
{
    const PotardMappingHolder holder(1.0f, 4.0f, CreateMappingFromDescription("Inverse(1,4)"));
    EXPECT_FLOAT_EQ(4.0f, holder.Map(0.0f));
    EXPECT_FLOAT_EQ(1.0f, holder.Map(1.0f));
    EXPECT_FLOAT_EQ(1.6f, holder.Map(0.5f)); // 1/1.6 lies halfway between 1/4 and 1/1
    EXPECT_FLOAT_EQ(0.5f, holder.Unmap(1.6f));
}

TEST(PotardMappingHolder, ClampsTableUnmapToOne)
{
    const TablePotardMapping table({ 0.0f, 10.0f, 20.0f, 40.0f });
    const PotardMappingHolder holder(0.0f, 1.0f, PotardMapping(table));
    EXPECT_TRUE(holder.IsAbsolute());
    EXPECT_FLOAT_EQ(15.0f, holder.Map(0.5f));
    EXPECT_EQ(1.0f, holder.Unmap(99.0f));
    EXPECT_EQ(0.0f, holder.Unmap(-99.0f));
}

TEST(PotardMappingHolder, CopiesKeepTheirOwnCurve)
{
    PotardMappingHolder original(0.0f, 100.0f, kMappingExponential, 3.0f);
    original.SetPrecision(2);
    original.SetFinePrecision(4);
    original.SetReversed(true);

    PotardMappingHolder copy(original);
    PotardMappingHolder assigned;
    assigned = original;
    for (const PotardMappingHolder* each : { &copy, &assigned })
    {
        EXPECT_NE(&original.GetCurve(), &each->GetCurve());
        EXPECT_EQ(&each->GetMapping().Get(), &each->GetCurve());
        EXPECT_FLOAT_EQ(original.Map(0.3f), each->Map(0.3f));
        EXPECT_EQ(2, each->GetPrecision());
        EXPECT_EQ(4, each->GetFinePrecision());
        EXPECT_TRUE(each->IsReversed());
    }

    // The original may go away: the copies hold their own curve.
    const float expected = original.Map(0.3f);
    original = PotardMappingHolder();
    EXPECT_FLOAT_EQ(expected, copy.Map(0.3f));
}

TEST(PotardMappingHolder, SelfAssignmentChangesNothing)
{
    PotardMappingHolder holder(0.0f, 100.0f, kMappingPolynomial, 2.0f);
    PotardMappingHolder& alias = holder;
    holder = alias;
    EXPECT_FLOAT_EQ(25.0f, holder.Map(0.5f));
    holder = std::move(alias);
    EXPECT_FLOAT_EQ(25.0f, holder.Map(0.5f));
}

TEST(PotardMappingHolder, MovingLeavesTheSourceLinearWithItsRange)
{
    PotardMappingHolder source(0.0f, 100.0f, kMappingHarmonic, 4.0f);
    source.SetPrecision(1);
    PotardMappingHolder moved(std::move(source));
    EXPECT_FLOAT_EQ(4.0f, moved.Map(1.0f));
    EXPECT_TRUE(moved.IsAbsolute());

    EXPECT_EQ(typeid(LinearPotardMapping), typeid(source.GetCurve()));
    EXPECT_FALSE(source.IsAbsolute());
    EXPECT_FLOAT_EQ(50.0f, source.Map(0.5f));
    EXPECT_EQ(1, source.GetPrecision());

    PotardMappingHolder target;
    target = std::move(moved);
    EXPECT_FLOAT_EQ(4.0f, target.Map(1.0f));
    EXPECT_EQ(typeid(LinearPotardMapping), typeid(moved.GetCurve()));
}

TEST(PotardMappingHolder, SharesACustomCurveAcrossCopies)
{
    const TablePotardMapping table({ 1.0f, 2.0f });
    const PotardMappingHolder holder(0.0f, 1.0f, PotardMapping(table));
    const PotardMappingHolder copy = holder;
    EXPECT_EQ(&table, &copy.GetCurve());
}

TEST(PotardMappingHolder, WritesValuesWithItsPrecisions)
{
    struct Case
    {
        float value;
        int mode;
        int precision;
        int finePrecision;
        const char* expected;
    };
    const Case cases[] = {
        { 3.14159f, 0, -1, -1, "3.14" },
        { 3.14159f, 0, 1, -1, "3.1" },
        { 0.25f, 0, -1, -1, "0.250" },
        { 250.0f, 0, -1, -1, "250" },
        { 3.14159f, 1, 0, 4, "3.1416" },
        { 3.14159f, 1, 0, -1, "3.14" },
        { 2.0f, 2, 0, 2, "2" },
        { 2.5f, 2, 0, 2, "2.50" },
        { 1.5f, 2, 1, 3, "1.5" },
        { 1.25f, 2, 1, 3, "1.250" },
        { 1.25f, 2, 3, 1, "1.250" }, // fine not above the precision
        { 1.25f, 2, -1, -1, "1.25" },
        { 12.0f, 2, -1, 3, "12.0" }, // automatic 1, fine 3: "12.000" loses its two extra zeros
        { 12.0f, 7, 1, 3, "12.0" }, // unknown modes format as mode 0
    };
    for (const Case& c : cases)
    {
        PotardMappingHolder holder;
        holder.SetPrecision(c.precision);
        holder.SetFinePrecision(c.finePrecision);
        EXPECT_EQ(c.expected, holder.ValueToText(c.value, c.mode))
            << c.value << " mode " << c.mode << " precisions " << c.precision << "/" << c.finePrecision;
    }
}
