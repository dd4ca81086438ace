/*
 * Checks the mapping of a value from 0 to 1 onto a step index, including inputs outside that
 * range.
 */
#include "jucecorvelllib/src/Utils/NormalizedToStepIndex.h"

#include <gtest/gtest.h>

#include <limits>

using Corvell::JuceCorvellLib::NormalizedToStepIndex;

TEST(NormalizedToStepIndex, MapsValuesToSteps)
{
    struct Case
    {
        float value;
        int steps;
        int expected;
    };
    // The value is multiplied by the step count and truncated: 0.08 * 13 = 1.04 gives 1. 1.0 would
    // give 13 and is limited to 12.
    const Case cases[] = {
        { 0.0f, 13, 0 },   { 0.5f, 13, 6 },    { 1.0f, 13, 12 },  { -0.3f, 13, 0 }, { 0.99f, 13, 12 },
        { 0.5f, 0, 0 },    { 0.5f, -4, 0 },    { 2.0f, 13, 12 },  { 0.08f, 13, 1 }, { 0.07f, 13, 0 },
        { 1.0f, 1, 0 },    { std::numeric_limits<float>::quiet_NaN(), 13, 0 },
        { 1e12f, 13, 0 }, // beyond the 32-bit range: the truncating conversion's lowest value
    };
    for (const Case& c : cases)
        EXPECT_EQ(NormalizedToStepIndex(c.value, c.steps), c.expected) << c.value << " of " << c.steps;
}
