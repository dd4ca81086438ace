#include "jucecorvelllib/src/DeclarativeUI/ComputeSpacedValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib::DeclarativeUI;

struct SeriesCase
{
    const char* what;
    float first;
    float last;
    std::int32_t mode;
    std::uint32_t count;
    std::vector<float> expected;
};

class SpacedValuesTest : public testing::TestWithParam<SeriesCase>
{
};

TEST_P(SpacedValuesTest, FillsTheSeries)
{
    const SeriesCase& c = GetParam();
    // One guard element past the series must stay untouched.
    std::vector<float> values(std::max<std::size_t>(c.count, 1) + 1, -999.0f);
    ComputeSpacedValues(c.first, c.last, c.mode, values.data(), c.count);
    ASSERT_EQ(c.expected.size(), std::max<std::size_t>(c.count, 1)) << c.what;
    for (std::size_t k = 0; k < c.expected.size(); ++k)
        EXPECT_NEAR(values[k], c.expected[k], std::abs(c.expected[k]) * 1e-5f + 1e-6f) << c.what << " at " << k;
    EXPECT_EQ(values.back(), -999.0f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Series, SpacedValuesTest, testing::Values(
    SeriesCase { "decades", 20.0f, 20000.0f, kSpacedLog10, 4, { 20.0f, 200.0f, 2000.0f, 20000.0f } },
    SeriesCase { "octaves", 1.0f, 16.0f, kSpacedLog2, 5, { 1.0f, 2.0f, 4.0f, 8.0f, 16.0f } },
    SeriesCase { "any other mode is base 10", 1.0f, 100.0f, 7, 3, { 1.0f, 10.0f, 100.0f } },
    SeriesCase { "even steps", 0.0f, 1.0f, kSpacedLinear, 5, { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f } },
    SeriesCase { "falling even steps", 10.0f, -10.0f, kSpacedLinear, 3, { 10.0f, 0.0f, -10.0f } },
    SeriesCase { "one value is the first", 3.0f, 9.0f, kSpacedLinear, 1, { 3.0f } },
    SeriesCase { "no value still writes the first", 3.0f, 9.0f, kSpacedLog10, 0, { 3.0f } }));

TEST(SpacedValuesEdgeTest, NonPositiveBoundsGiveNonFiniteGeometricValues)
{
    float values[3] = {};
    ComputeSpacedValues(0.0f, 100.0f, kSpacedLog10, values, 3);
    EXPECT_FALSE(std::isfinite(values[1]));
    ComputeSpacedValues(-1.0f, 100.0f, kSpacedLog10, values, 3);
    EXPECT_FALSE(std::isfinite(values[0]));
}

} // namespace
