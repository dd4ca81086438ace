#include "tests/basictools/math/mapping/CurveSet.h"

#include "basictools/math/mapping/MappingTables.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace MappingTest;

namespace
{
const IPotardMapping& CurveNamed(const std::string& name)
{
    for (const NamedCurve& each : AllCurves())
    {
        if (each.name == name)
            return *each.curve;
    }
    throw std::logic_error("no curve " + name);
}

struct PointCase
{
    const char* curve;
    float x;
    double expected;
};

// Values worked out by hand (in double) from the curves' formulas.
const PointCase kMapCases[] = {
    { "Linear", 0.0f, 0.0 },
    { "Linear", 0.3f, 0.3 },
    { "Linear", 1.0f, 1.0 },
    { "Reverse", 0.0f, 1.0 },
    { "Reverse", 0.3f, 0.7 },
    { "Reverse", 1.0f, 0.0 },
    { "Polynomial2", 0.0f, 0.0 },
    { "Polynomial2", 0.5f, 0.25 },
    { "Polynomial2", 1.0f, 1.0 },
    { "InvPolynomial3", 0.0f, 0.0 },
    { "InvPolynomial3", 0.5f, 0.875 },
    { "InvPolynomial3", 1.0f, 1.0 },
    { "BipolarPolynomial2_5", 0.0f, 0.0 },
    { "BipolarPolynomial2_5", 0.25f, 0.41161165235168157 }, // 0.5 - 0.5 * 0.5^2.5, not NaN
    { "BipolarPolynomial2_5", 0.5f, 0.5 },
    { "BipolarPolynomial2_5", 0.75f, 0.58838834764831843 },
    { "BipolarPolynomial2_5", 1.0f, 1.0 },
    { "BipolarVariableCenter2_0_3", 0.0f, 0.0 },
    { "BipolarVariableCenter2_0_3", 0.15f, 0.075 },
    { "BipolarVariableCenter2_0_3", 0.3f, 0.3 },
    { "BipolarVariableCenter2_0_3", 0.65f, 0.825 },
    { "BipolarVariableCenter2_0_3", 1.0f, 1.0 },
    { "Exponential3", 0.0f, 0.0 },
    { "Exponential3", 0.5f, 0.18242552380635632 },
    { "Exponential3", 1.0f, 1.0 },
    { "ExponentialMinus2", 0.0f, 0.0 },
    { "ExponentialMinus2", 0.5f, 0.7310585786300049 },
    { "ExponentialMinus2", 1.0f, 1.0 },
    { "PotA", 0.0f, 0.0 },
    { "PotA", 0.5f, 0.09843421095592331 },
    { "PotA", 1.0f, 0.9999999086360619 },
    { "BipolarExp3", 0.0f, 0.0 },
    { "BipolarExp3", 0.25f, 0.40878723809682184 },
    { "BipolarExp3", 0.5f, 0.5 },
    { "BipolarExp3", 0.75f, 0.59121276190317816 },
    { "BipolarExp3", 1.0f, 1.0 },
    { "Harmonic4", 0.0f, 0.25 },
    { "Harmonic4", 0.25f, 0.4 },
    { "Harmonic4", 0.5f, 1.0 },
    { "Harmonic4", 0.75f, 2.5 },
    { "Harmonic4", 1.0f, 4.0 },
    { "PiecewiseLinear0_2", 0.0f, 0.0 },
    { "PiecewiseLinear0_2", 0.375f, 0.1 },
    { "PiecewiseLinear0_2", 0.75f, 0.2 },
    { "PiecewiseLinear0_2", 0.875f, 0.6 },
    { "PiecewiseLinear0_2", 1.0f, 1.0 },
    { "Inverse1_4", 0.0f, 1.0 },
    { "Inverse1_4", 0.5f, 0.2 }, // plain 1 / (0.25 + 0.5 * 0.75) = 1.6
    { "Inverse1_4", 1.0f, 0.0 },
    { "InverseNegative", 0.0f, 1.0 },
    { "InverseNegative", 0.5f, 0.8 }, // plain 1 / (-0.5 + 0.5 * 0.375) = -3.2
    { "InverseNegative", 1.0f, 0.0 },
    { "SemiToneToFreq440_12", 0.0f, 440.0 },
    { "SemiToneToFreq440_12", 0.5f, 622.2539674441618 },
    { "SemiToneToFreq440_12", 1.0f, 880.0 },
    { "EnveloppeTime", -0.5f, 0.0 },
    { "EnveloppeTime", 0.0f, 0.0 },
    { "EnveloppeTime", 0.5f, 0.037835404 }, // the 11th point
    { "EnveloppeTime", 0.525f, 0.043687014 }, // halfway between the 11th and 12th
    { "EnveloppeTime", 1.0f, 1.0 },
    { "EnveloppeTime", 1.5f, 1.0 },
    { "MixerTime", -0.5f, 0.0 },
    { "MixerTime", 0.0f, 0.0 },
    { "MixerTime", 0.5f, 0.0288217165 }, // halfway between the 5th and 6th
    { "MixerTime", 1.0f, 1.0 },
    { "VuMeter", 0.0f, 0.0 },
    { "VuMeter", 0.999f, 0.0 },
    { "VuMeter", 1.0f, 1.0 },
    { "Table", 0.0f, 0.0 },
    { "Table", 1.0f / 3.0f, 10.0 },
    { "Table", 0.5f, 15.0 },
    { "Table", 1.0f, 40.0 },
    { "Table", -1.0f, 0.0 }, // clamped
    { "Table", 2.0f, 40.0 },
    { "TableOfOne", 0.0f, 7.0 },
    { "TableOfOne", 0.6f, 7.0 },
    { "TableOfOne", 1.0f, 7.0 },
};

const PointCase kUnmapCases[] = {
    { "Polynomial2", 0.25f, 0.5 },
    { "Harmonic4", 0.25f, 0.0 },
    { "Harmonic4", 1.0f, 0.5 },
    { "Harmonic4", 2.0f, 0.5 + 0.5 / 3.0 },
    { "PiecewiseLinear0_2", 0.2f, 0.75 },
    { "PiecewiseLinear0_2", 1.5f, 1.0 }, // clamped
    { "PiecewiseLinear0_2", -1.0f, 0.0 }, // clamped
    { "Inverse1_4", 1.0f, 0.0 },
    { "Inverse1_4", 0.0f, 1.0 },
    { "SemiToneToFreq440_12", 880.0f, 1.0 },
    { "SemiToneToFreq440_12", 440.0f, 0.0 },
    { "EnveloppeTime", 0.043687014f, 0.525 },
    { "EnveloppeTime", -1.0f, 0.0 },
    { "EnveloppeTime", 2.0f, 1.0 },
    { "MixerTime", 0.0288217165f, 0.5 },
    { "MixerTime", -0.1f, 0.0 },
    { "MixerTime", 0.0f, 0.0 },
    { "MixerTime", 3.0f, 1.0 },
    { "VuMeter", 0.0f, 0.0 }, // 0 dB
    { "VuMeter", 1.0f / 3.0f, 0.5 }, // -20 dB
    { "VuMeter", 0.5f, 0.7 }, // -30 dB
    { "VuMeter", 2.0f / 3.0f, 0.85 }, // -40 dB
    { "VuMeter", 1.0f, 0.95 }, // -60 dB
    { "VuMeter", 1.2f, 1.0 }, // -72 dB, below the scale
    { "VuMeter", 5.0f, 1.0 },
    { "Table", 15.0f, 0.5 },
    { "Table", 10.0f, 1.0 / 3.0 },
    { "Table", 0.0f, 0.0 },
    { "Table", -5.0f, 0.0 },
    { "Table", 40.0f, 1.0 },
    { "Table", 50.0f, 1.0 }, // above the last value
    { "TableOfOne", 7.0f, 0.0 },
    { "TableOfOne", 9.0f, 1.0 },
};
} // namespace

TEST(MappingCurves, MapGivesTheHandComputedValues)
{
    for (const PointCase& c : kMapCases)
    {
        const float expected = static_cast<float>(c.expected);
        EXPECT_NEAR(expected, CurveNamed(c.curve).Map(c.x), Tolerance(expected, 2e-6f))
            << c.curve << " Map(" << c.x << ")";
    }
}

TEST(MappingCurves, UnmapGivesTheHandComputedValues)
{
    for (const PointCase& c : kUnmapCases)
    {
        const float expected = static_cast<float>(c.expected);
        EXPECT_NEAR(expected, CurveNamed(c.curve).Unmap(c.x), Tolerance(expected, 2e-6f))
            << c.curve << " Unmap(" << c.x << ")";
    }
}

TEST(MappingCurves, UnmapUndoesMap)
{
    const float positions[] = { 0.0f, 0.05f, 0.1f, 0.25f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.75f, 0.9f, 0.97f, 1.0f };
    for (const NamedCurve& each : AllCurves())
    {
        if (!each.invertible)
            continue;
        for (float x : positions)
            EXPECT_NEAR(x, each.curve->Unmap(each.curve->Map(x)), 2e-5f) << each.name << " at " << x;
    }
}

TEST(MappingCurves, EveryTablePointMapsToItself)
{
    for (size_t i = 0; i < kEnveloppeTimeTable.size(); ++i)
        EXPECT_NEAR(kEnveloppeTimeTable[i], EnveloppeTimeMapping().Map(static_cast<float>(i) / 20.0f), 1e-6f) << i;
    for (size_t i = 0; i < kMixerTimeTable.size(); ++i)
        EXPECT_NEAR(kMixerTimeTable[i], MixerTimeMapping().Map(static_cast<float>(i) / 9.0f), 1e-6f) << i;
}

TEST(MappingCurves, NotANumberNeverReadsOutsideTheTables)
{
    const float nan = std::nanf("");
    EXPECT_EQ(0.0f, EnveloppeTimeMapping().Map(nan));
    EXPECT_EQ(0.0f, EnveloppeTimeMapping().Unmap(nan));
    EXPECT_EQ(0.0f, MixerTimeMapping().Map(nan));
    EXPECT_EQ(0.0f, MixerTimeMapping().Unmap(nan));
    const TablePotardMapping table({ 1.0f, 2.0f, 3.0f });
    EXPECT_EQ(1.0f, table.Map(nan));
    EXPECT_EQ(0.0f, table.Unmap(nan));
}

TEST(MappingCurves, ReportOrderCenterAndAbsoluteness)
{
    struct Case
    {
        const char* curve;
        float order;
        float center;
        bool absolute;
    };
    const Case cases[] = {
        { "Linear", 0.0f, 0.0f, false },
        { "Reverse", 0.0f, 0.0f, false },
        { "Polynomial2", 2.0f, 0.0f, false },
        { "InvPolynomial3", 3.0f, 0.0f, false },
        { "BipolarPolynomial2_5", 2.5f, 0.0f, false },
        { "BipolarVariableCenter2_0_3", 2.0f, 0.3f, false },
        { "Exponential3", 3.0f, 0.0f, false },
        { "BipolarExp3", 3.0f, 0.0f, false },
        { "Harmonic4", 4.0f, 0.0f, true },
        { "PiecewiseLinear0_2", 0.2f, 0.0f, false },
        { "Inverse1_4", 1.0f, 4.0f, false },
        { "SemiToneToFreq440_12", 440.0f, 13.0f, true },
        { "EnveloppeTime", 0.0f, 0.0f, false },
        { "MixerTime", 0.0f, 0.0f, false },
        { "VuMeter", 0.0f, 0.0f, false },
        { "Table", 0.0f, 0.0f, true },
    };
    for (const Case& c : cases)
    {
        const IPotardMapping& curve = CurveNamed(c.curve);
        EXPECT_FLOAT_EQ(c.order, curve.GetOrder()) << c.curve;
        EXPECT_FLOAT_EQ(c.center, curve.GetCenter()) << c.curve;
        EXPECT_EQ(c.absolute, curve.IsAbsolute()) << c.curve;
    }
}

TEST(TablePotardMapping, KeepsItsRangeAndSize)
{
    const TablePotardMapping table({ -3.0f, 0.0f, 8.0f });
    EXPECT_EQ(-3.0f, table.GetMin());
    EXPECT_EQ(8.0f, table.GetMax());
    EXPECT_EQ(3u, table.GetSize());
}
