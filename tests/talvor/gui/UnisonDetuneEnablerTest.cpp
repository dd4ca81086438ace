// When the unison detune is in use, by the synthesis mode and the parameters of that mode.

#include "talvor/src/gui/UnisonDetuneEnabler.h"

#include <gtest/gtest.h>

namespace
{

using Corvell::JuceCorvellLib::Talvor::IsUnisonDetuneEnabled;
using Corvell::JuceCorvellLib::Talvor::UnisonDetuneInputs;

// One row of the table. The rows are brace-initialised by position, so a field moved here must
// move in every row.
struct Case
{
    const char* mName;
    std::int32_t mMode;
    // The rows leave entry 0 at 0, even those for modes 1 to 4.
    std::array<std::int32_t, 10> mSteps; // entry 0 is replaced by the mode
    std::array<float, 10> mValues;
    bool mEnabled;
};

TEST(UnisonDetuneEnabler, FollowsTheParametersOfTheCurrentMode)
{
    // Rows of a mode differ in few inputs, to show which one decides. In mode 0, step 6 at 2 with
    // value 4 at 0.5 gives true; value 4 at 0, step 5 at 1 or step 6 at 0 each turns it false.
    const Case cases[] = {
        { "mode 0 in use", 0, { 0, 0, 0, 0, 0, 0, 2, 0, 0, 0 }, { 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0 }, true },
        { "mode 0 level off", 0, { 0, 0, 0, 0, 0, 0, 2, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, false },
        { "mode 0 switched to 1", 0, { 0, 0, 0, 0, 0, 1, 2, 0, 0, 0 }, { 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0 }, false },
        { "mode 0 no voices", 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0 }, false },
        { "mode 1 in use", 1, { 0, 0, 0, 3, 0, 0, 0, 0, 0, 0 }, { 0, 0.2f, 0, 0, 0, 0, 0, 0, 0, 0 }, true },
        { "mode 1 switched to 1", 1, { 0, 0, 1, 3, 0, 0, 0, 0, 0, 0 }, { 0, 0.2f, 0, 0, 0, 0, 0, 0, 0, 0 }, false },
        { "mode 2 step 9 at 4", 2, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 4 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, true },
        { "mode 4 step 9 at 1, level on", 4, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0.3f, 0, 0 }, true },
        { "mode 4 step 9 at 1, step 8 at 1", 4, { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0.3f, 0, 0 }, false },
        { "mode 2 step 9 at 2", 2, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 2 }, { 0, 0, 0, 0, 0, 0, 0, 1, 0, 0 }, false },
        { "mode 3 always", 3, { 0, 0, 1, 0, 0, 1, 0, 0, 1, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, true },
    };
    for (const Case& c : cases)
    {
        UnisonDetuneInputs inputs;
        inputs.mSteps = c.mSteps;
        // Must follow the copy of the steps, which would put entry 0 back to 0.
        inputs.mSteps[0] = c.mMode;
        inputs.mValues = c.mValues;
        // EXPECT lets the remaining rows run after a mismatch, and the name tells which row
        // failed.
        EXPECT_EQ(IsUnisonDetuneEnabled(inputs), c.mEnabled) << c.mName;
    }
}

} // namespace
