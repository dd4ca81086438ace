/*
 * Checks MapBlock, the in-place block form of each curve, against Map called one value at a time.
 * A shared helper compares the two over the whole curve list and several block sizes. Separate
 * tests cover partial groups, values beyond the count, exact ends, and positions outside [0, 1]
 * for the curves whose Map is defined there.
 */
#include "tests/basictools/math/mapping/CurveSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace MappingTest;

namespace
{
// Positions spread over [0, 1] without falling on the same points for every count.
std::vector<float> Positions(size_t count)
{
    std::vector<float> values(count);
    // A single value gets a fixed 0.37, since dividing by count - 1 would be 0/0. For a count of 0
    // the loop does not run.
    for (size_t i = 0; i < count; ++i)
        values[i] = count == 1 ? 0.37f : static_cast<float>(i) / static_cast<float>(count - 1);
    return values;
}

// The block form may use approximations of exp and log: it agrees with Map to about 1e-6
// relative, and to 1e-7 absolute where the values come close to 0.
void ExpectBlockMatchesMap(const NamedCurve& each, std::vector<float> values)
{
    // MapBlock overwrites values, so the inputs are copied first for Map and for the failure text.
    const std::vector<float> positions = values;
    each.curve->MapBlock(values.data(), static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
    {
        const float expected = each.curve->Map(positions[i]);
        const float magnitude = std::fabs(expected);
        EXPECT_NEAR(expected, values[i], 1e-7f + 1e-6f * magnitude)
            << each.name << " at " << positions[i] << " (value " << i << " of " << values.size() << ")";
    }
}
} // namespace

TEST(MapBlock, MatchesMapForEveryCurveAndCount)
{
    for (const NamedCurve& each : AllCurves())
    {
        // 0 must do nothing. 3, 4 and 5 lie around a group of four, 17 leaves one value over at
        // either width, and 512 leaves none.
        for (size_t count : { 0u, 1u, 3u, 4u, 5u, 17u, 512u })
            ExpectBlockMatchesMap(each, Positions(count));
    }
}

TEST(MapBlock, MapsTheTailOfAPartialGroup)
{
    // At four lanes the last two of six values form the partial group; at eight lanes all six do.
    // Squaring makes the expected values easy to see: 0.5 gives 0.25 and 0.6 gives 0.36.
    const PolynomialPotardMapping square(2.0f);
    std::vector<float> values = { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f };
    square.MapBlock(values.data(), 6);
    EXPECT_NEAR(0.25f, values[4], 1e-6f);
    EXPECT_NEAR(0.36f, values[5], 1e-6f);
}

TEST(MapBlock, LeavesValuesPastTheCountAlone)
{
    for (const NamedCurve& each : AllCurves())
    {
        // Indices 5 and 6 fall in the same group as the last mapped value at both widths, so a
        // kernel that stored a whole group back would change them.
        std::vector<float> values = { 0.2f, 0.4f, 0.6f, 0.8f, 0.9f, 0.3f, 0.7f };
        each.curve->MapBlock(values.data(), 5);
        EXPECT_EQ(0.3f, values[5]) << each.name;
        EXPECT_EQ(0.7f, values[6]) << each.name;
    }
}

TEST(MapBlock, KeepsExactValuesAtTheEnds)
{
    // Ends that holders and displays rely on: 0 stays 0 for powers, 1 stays 1.
    const PolynomialPotardMapping power(3.0f);
    const InvPolynomialPotardMapping inverse(3.0f);
    const ExponentialPotardMapping exponential(3.0f);
    std::vector<float> values = { 0.0f, 1.0f };
    power.MapBlock(values.data(), 2);
    EXPECT_EQ(0.0f, values[0]);
    EXPECT_EQ(1.0f, values[1]);
    // Refilled because the previous call has replaced the inputs with its results.
    values = { 0.0f, 1.0f };
    inverse.MapBlock(values.data(), 2);
    EXPECT_EQ(0.0f, values[0]);
    EXPECT_EQ(1.0f, values[1]);
    values = { 0.0f, 1.0f };
    exponential.MapBlock(values.data(), 2);
    EXPECT_EQ(0.0f, values[0]);
    // Not exact like the powers: the end is a product of e^3 - 1 and its rounded reciprocal.
    EXPECT_NEAR(1.0f, values[1], 1e-6f);
}

TEST(MapBlock, ClampsTablePositionsInsideTheTable)
{
    const TablePotardMapping table({ 0.0f, 10.0f, 20.0f, 40.0f });
    std::vector<float> values = { -3.0f, 7.0f, std::nanf(""), 1.0f, 0.5f };
    table.MapBlock(values.data(), static_cast<uint32_t>(values.size()));
    EXPECT_EQ(0.0f, values[0]);
    EXPECT_EQ(40.0f, values[1]);
    EXPECT_EQ(0.0f, values[2]);
    EXPECT_EQ(40.0f, values[3]);
    // Position 0.5 times 3 intervals is 1.5, halfway between 10 and 20.
    EXPECT_FLOAT_EQ(15.0f, values[4]);
}

// Curves whose Map is defined past the travel (clamped ends, a step, straight lines): the block
// form gives the same values there, at NaN and at both infinities.
TEST(MapBlock, MatchesMapPastTheTravel)
{
    const float kNaN = std::nanf("");
    const float kInf = std::numeric_limits<float>::infinity();
    // 0.74999994 is the float just below 0.75, so the two fall on either side of a step placed
    // there. The 13 values also leave a partial group at both widths.
    const std::vector<float> positions = { -2.0f, -0.0f, 0.0f, 1.0f, 1.0f + 1e-6f, 3.0f, kNaN, kInf, -kInf,
                                           0.74999994f, 0.75f, 0.5f, 1e-30f };
    for (const char* name : { "EnveloppeTime", "MixerTime", "VuMeter", "Table", "PiecewiseLinear0_2" })
    {
        const auto found = std::find_if(AllCurves().begin(), AllCurves().end(),
                                        [&](const NamedCurve& each) { return each.name == name; });
        // Stops the test when a name is missing from the list, before the end iterator would be
        // dereferenced.
        ASSERT_NE(found, AllCurves().end()) << name;
        std::vector<float> values = positions;
        found->curve->MapBlock(values.data(), static_cast<uint32_t>(values.size()));
        for (size_t i = 0; i < positions.size(); ++i)
        {
            const float expected = found->curve->Map(positions[i]);
            // NaN and infinity need their own checks: NaN equals nothing, and the difference of
            // two equal infinities is NaN, which EXPECT_NEAR rejects.
            if (std::isnan(expected))
                EXPECT_TRUE(std::isnan(values[i])) << name << " at " << positions[i];
            else if (std::isinf(expected))
                EXPECT_EQ(expected, values[i]) << name << " at " << positions[i];
            else
                EXPECT_NEAR(expected, values[i], 1e-7f + 1e-6f * std::fabs(expected)) << name << " at " << positions[i];
        }
    }
}
