/*
 * Pins the easing functions in three ways: which number a curve name gives, that each number up to
 * 31 starts at 0 and ends at 1, and the height of chosen curves at single points. The point table
 * drives one parameterised test, so a new curve needs just another row.
 */
#include "jucecorvelllib/src/graphics/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using namespace Corvell::JuceCorvellLib;

TEST(EasingTest, NamesNumberTheCurves)
{
    EXPECT_EQ(EasingTypeFromName("Linear"), 0);
    EXPECT_EQ(EasingTypeFromName("OutQuad"), 2);
    EXPECT_EQ(EasingTypeFromName("OutCubic"), 5);
    EXPECT_EQ(EasingTypeFromName("ElasticEaseInOut"), 24);
    EXPECT_EQ(EasingTypeFromName("BounceEaseInOut"), 30);
    EXPECT_EQ(EasingTypeFromName("outcubic"), 0);
    // A name that matches no curve, be it in the wrong letter case or empty, gives 0, the same
    // number as "Linear".
    EXPECT_EQ(EasingTypeFromName("Bouncy"), 0);
    EXPECT_EQ(EasingTypeFromName(""), 0);
}

TEST(EasingTest, EveryCurveRunsFromZeroToOne)
{
    for (std::uint32_t type = 0; type <= 31; ++type)
    {
        EXPECT_NEAR(ApplyEasing(0.0f, type), 0.0f, 1e-3f) << type;
        EXPECT_NEAR(ApplyEasing(1.0f, type), 1.0f, 1e-3f) << type;
    }
}

struct PointCase
{
    std::uint32_t type;
    float x;
    float expected;
};

class EasingPointTest : public testing::TestWithParam<PointCase>
{
};

TEST_P(EasingPointTest, MatchesTheCurve)
{
    EXPECT_NEAR(ApplyEasing(GetParam().x, GetParam().type), GetParam().expected, 1e-4f) << GetParam().type;
}

// For example, curve 5 at 0.5 is 1 - 0.5³ = 0.875. Number 99 has no curve and gives back its
// input, 0.4.
INSTANTIATE_TEST_SUITE_P(Points, EasingPointTest, testing::Values(
    PointCase { 0, 0.3f, 0.3f },
    PointCase { 1, 0.5f, 0.25f },
    PointCase { 2, 0.5f, 0.75f },
    PointCase { 3, 0.25f, 0.125f },
    PointCase { 3, 0.75f, 0.875f },
    PointCase { 5, 0.5f, 0.875f },
    PointCase { 6, 0.75f, 0.9375f },
    PointCase { 14, 0.5f, 0.70710678f },
    PointCase { 15, 0.5f, 0.5f },
    PointCase { 20, 0.1f, 0.5f },
    PointCase { 21, 0.5f, 0.5f },
    PointCase { 29, 0.2f, 0.3025f },
    PointCase { 28, 0.8f, 0.6975f },
    PointCase { 30, 0.5f, 0.5f },
    PointCase { 99, 0.4f, 0.4f }));

} // namespace
