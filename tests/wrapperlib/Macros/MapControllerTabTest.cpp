/*
 * Checks the conversion between a float value and a slot number from 0 to 2 in both directions.
 * One test reads fixed values, the other writes each slot and reads it back.
 */
#include "wrapperlib/src/Macros/MapControllerTab.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using Corvell::WrapperLib::MapControllerTabSlot;
using Corvell::WrapperLib::MapControllerTabValue;

struct TabReadCase
{
    const char* label;
    float value;
    int32_t slot;
};

TEST(MapControllerTab, ReadsTheThirdTheValueFallsIn)
{
    // 0.3333f lies just under a third and 0.33333334f is the float nearest to it, so the two cases
    // pin the border between slots 0 and 1. NaN must land on slot 0, as a negative value does.
    const TabReadCase cases[] = {
        { "live", 0.0f, 0 },
        { "just below a third", 0.3333f, 0 },
        { "part 1 in thirds", 0.33333334f, 1 },
        { "part 1 in halves", 0.5f, 1 },
        { "part 2 in thirds", 0.6666667f, 2 },
        { "part 2 in halves", 1.0f, 2 },
        { "above the range", 2.5f, 2 },
        { "a huge value", std::numeric_limits<float>::max(), 2 },
        { "negative", -0.5f, 0 },
        { "not a number", std::numeric_limits<float>::quiet_NaN(), 0 },
    };
    for (const TabReadCase& c : cases)
        EXPECT_EQ(MapControllerTabSlot(c.value), c.slot) << c.label;
}

TEST(MapControllerTab, EveryWrittenPartReadsBackAsItself)
{
    for (int32_t slot = 0; slot <= 2; ++slot)
    {
        EXPECT_EQ(MapControllerTabSlot(MapControllerTabValue(slot)), slot);
        // The halves older states hold read as the same part.
        EXPECT_EQ(MapControllerTabSlot(static_cast<float>(slot) * 0.5f), slot);
    }
    EXPECT_FLOAT_EQ(MapControllerTabValue(0), 0.0f);
    EXPECT_FLOAT_EQ(MapControllerTabValue(1), 0.33333334f);
    EXPECT_FLOAT_EQ(MapControllerTabValue(2), 0.6666667f);
    // Slots outside 0 to 2 are clamped: 7 writes the same value as 2, and -1 the same as 0.
    EXPECT_FLOAT_EQ(MapControllerTabValue(7), MapControllerTabValue(2));
    EXPECT_FLOAT_EQ(MapControllerTabValue(-1), 0.0f);
}

} // namespace
