#include "jucecorvelllib/src/DeclarativeUI/DiscreteStep.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{

using Corvell::JuceCorvellLib::DeclarativeUI::DiscreteStepOf;

TEST(DiscreteStepTest, AValueSelectsTheStepItFallsIn)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char* what;
        float value;
        std::int32_t count;
        std::int32_t step;
    };
    const Case cases[] = {
        {"the first value", 0.0f, 4, 0},
        {"inside the second quarter", 0.3f, 4, 1},
        {"the top value is the last step, not one past it", 1.0f, 4, 3},
        {"a single value", 0.7f, 1, 0},
        {"no values", 0.7f, 0, 0},
        {"a negative count", 0.7f, -3, 0},
        {"below 0", -0.5f, 4, 0},
        {"far above 1, past the int range once scaled", 1.0e10f, 4, 3},
        {"far below 0, past the int range once scaled", -1.0e10f, 4, 0},
        {"infinity", kInf, 4, 3},
        {"minus infinity", -kInf, 4, 0},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 4, 0},
        {"the largest count at the top", 1.0f, std::numeric_limits<std::int32_t>::max(),
         std::numeric_limits<std::int32_t>::max() - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DiscreteStepOf(c.value, c.count), c.step);
    }
}

} // namespace
