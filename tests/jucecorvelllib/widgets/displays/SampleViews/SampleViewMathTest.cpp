/*
 * Checks the two functions that turn stored samples into values to draw: the extremes of a frame
 * range, and a value between two frames. Each test walks a table of cases and traces the case
 * name, so a failure names its row. The expectations pin down the borders: a range is clamped into
 * the samples, and the interpolation counts as 0 outside them.
 */
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::ColumnExtremes;
using Corvell::JuceCorvellLib::Interpolate4PointQuintic;

TEST(SampleViewMathTest, EveryColumnHasExtremesEvenWhenRoundingLeftItEmpty)
{
    const std::vector<float> samples {0.5f, -0.25f, 0.75f, -1.0f, 0.125f};
    struct Case
    {
        const char* mName;
        std::size_t mFirst;
        std::size_t mLast;
        float mMin;
        float mMax;
    };
    const Case cases[] = {
        {"whole", 0, 5, -1.0f, 0.75f},
        {"inner", 1, 3, -0.25f, 0.75f},
        {"an empty range takes its first sample", 2, 2, 0.75f, 0.75f},
        {"a reversed range as well", 3, 1, -1.0f, -1.0f},
        {"an end past the samples is clamped", 3, 99, -1.0f, 0.125f},
        {"a range past the end takes the last sample", 7, 9, 0.125f, 0.125f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // mLast is exclusive, and a range without frames falls back to the sample at mFirst: 3 to
        // 1 gives samples[3], which is -1. A start of 7 is clamped to index 4, so it gives 0.125.
        const auto extremes = ColumnExtremes(samples.data(), samples.size(), c.mFirst, c.mLast);
        EXPECT_EQ(extremes.mMin, c.mMin);
        EXPECT_EQ(extremes.mMax, c.mMax);
    }
    // With a count of 0 the null pointer must not be read, although four frames are asked for.
    const auto none = ColumnExtremes(nullptr, 0, 0, 4);
    EXPECT_EQ(none.mMin, 0.0f);
    EXPECT_EQ(none.mMax, 0.0f);
}

TEST(SampleViewMathTest, TheInterpolationMeetsTheSamplesAndKeepsStraightLinesStraight)
{
    // The line runs from -0.3 to 0.4. Position 5.5 is in the last gap with all four neighbours
    // present, frames 4 to 7.
    std::vector<float> ramp;
    for (int i = 0; i < 8; ++i)
        ramp.push_back(0.1f * static_cast<float>(i) - 0.3f);
    struct Case
    {
        const char* mName;
        double mPosition;
        float mExpected;
    };
    const Case cases[] = {
        {"on a sample", 3.0, ramp[3]},
        {"between samples of a line", 2.25, 0.1f * 2.25f - 0.3f},
        {"near the end of a line", 5.5, 0.1f * 5.5f - 0.3f},
        // Outside the samples count as 0: at -1 the four samples are 0, 0, ramp[0], ramp[1].
        {"before the first sample", -1.0, 0.0f},
        {"far past the end", 40.0, 0.0f},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        EXPECT_NEAR(Interpolate4PointQuintic(ramp.data(), ramp.size(), c.mPosition), c.mExpected, 1e-6f);
    }
    // Half way into the last frame the missing sample after it pulls the value down.
    EXPECT_LT(Interpolate4PointQuintic(ramp.data(), ramp.size(), 7.5), ramp[7]);
}

} // namespace
