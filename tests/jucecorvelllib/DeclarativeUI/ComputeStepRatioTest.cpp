#include "jucecorvelllib/src/DeclarativeUI/ComputeStepRatio.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::ComputeStepRatio;

struct StepCase
{
    std::int32_t step;
    std::int32_t count;
    float ratio;
};

TEST(ComputeStepRatioTest, StepsSpanZeroToOneAndASingleStepIsZero)
{
    const StepCase cases[] = {
        {0, 5, 0.0f},
        {2, 5, 0.5f},
        {4, 5, 1.0f},
        {1, 4, 1.0f / 3.0f},
        {0, 1, 0.0f},
        {3, 1, 0.0f},
        {1, 0, -1.0f},
        {1, std::numeric_limits<std::int32_t>::min(), -1.0f / 2147483649.0f},
    };
    for (const StepCase& c : cases)
        EXPECT_FLOAT_EQ(ComputeStepRatio(c.step, c.count), c.ratio) << c.step << " of " << c.count;
}

} // namespace
