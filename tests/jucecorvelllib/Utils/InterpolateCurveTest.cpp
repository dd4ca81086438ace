// Curved segments of envelopes and function models.

#include "jucecorvelllib/src/Utils/InterpolateCurve.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using Corvell::JuceCorvellLib::Utils::InterpolateCurve;

TEST(InterpolateCurve, MatchesTheClosedFormsOfEveryTension)
{
    struct Case
    {
        const char* mName;
        float mX1, mY1, mX2, mY2, mX, mT;
        float mExpected;
    };
    const float q = 0.25f;
    // Coincident ends give the mean of both values, (0.2 + 0.6) / 2 = 0.4. A tension of 1000 holds
    // the first value and -1000 takes the second at once. In between, a negative tension moves
    // early and a positive one late: a quarter of the way along, -4 gives about 0.644 and 4 about
    // 0.032.
    const Case cases[] = {
        { "straight line", 0, 0, 2, 1, 0.5f, 0, 0.25f },
        { "coincident ends", 1, 0.2f, 1, 0.6f, 1, 3, 0.4f },
        { "step up", 0, 0.2f, 1, 0.8f, 0.5f, 1000, 0.2f },
        { "step down", 0, 0.2f, 1, 0.8f, 0.5f, -1000, 0.8f },
        { "negative tension", 0, 0, 1, 1, q, -4, std::expm1(-4 * q) / std::expm1(-4.0f) },
        { "positive tension", 0, 0, 1, 1, q, 4, 1 + (0 - 1) * std::expm1(-4 * (1 - q)) / std::expm1(-4.0f) },
        { "falling segment", 0, 1, 1, 0, q, -4, 1 + (0 - 1) * std::expm1(-4 * q) / std::expm1(-4.0f) },
        { "before the start is clamped", 0, 0, 1, 1, -1, -4, 0 },
        { "after the end is clamped", 0, 0, 1, 1, 2, 4, 1 },
    };
    for (const Case& c : cases)
        EXPECT_NEAR(InterpolateCurve(c.mX1, c.mY1, c.mX2, c.mY2, c.mX, c.mT), c.mExpected, 1e-5f) << c.mName;
}

TEST(InterpolateCurve, EndsAreReachedForAnyTension)
{
    // The outer values lie just inside the 1000 used for the steps above, and ±0.01 lies close to
    // the straight line.
    for (const float t : { -999.0f, -50.0f, -0.01f, 0.01f, 50.0f, 999.0f })
    {
        EXPECT_NEAR(InterpolateCurve(1, 0.1f, 3, 0.9f, 1, t), 0.1f, 1e-5f) << t;
        EXPECT_NEAR(InterpolateCurve(1, 0.1f, 3, 0.9f, 3, t), 0.9f, 1e-5f) << t;
    }
}

} // namespace
