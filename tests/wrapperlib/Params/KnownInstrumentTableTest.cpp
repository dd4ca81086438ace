// The tear-down's table look-up, kept across blocks, against the registry's own answer, over
// sequences of keys: known, unknown until a later Add, key 0, and keys taking turns.

#include "wrapperlib/src/Params/KnownInstrumentTable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvell::WrapperLib;

namespace
{
// Keys of their own in the process-wide registry.
constexpr int32_t kFirstKey = 9451;
constexpr int32_t kSecondKey = 9452;
constexpr int32_t kLateKey = 9453;
constexpr int32_t kUnknownKey = 9454;

struct Step
{
    int32_t key;
    /** A key the registry gets a table for just before this step. */
    int32_t addedBefore = 0;
};

struct LookUpCase
{
    const char* name;
    std::vector<Step> steps;
};

const LookUpCase kCases[] = {
    { "AKnownKeyAskedAgain", { { kFirstKey }, { kFirstKey }, { kFirstKey } } },
    { "AKeyWithoutATableUntilItIsAdded", { { kLateKey }, { kLateKey }, { kLateKey, kLateKey }, { kLateKey } } },
    { "KeyZero", { { 0 }, { 0 }, { kFirstKey }, { 0 } } },
    { "KeysTakingTurns", { { kFirstKey }, { kSecondKey }, { kFirstKey }, { kSecondKey } } },
    { "AnUnknownKeyBetweenKnownOnes", { { kFirstKey }, { kUnknownKey }, { kFirstKey }, { kUnknownKey } } },
};

TEST(KnownInstrumentTable, AnswersWhatTheRegistryAnswers)
{
    auto* registry = InstrumentParamDescArray::GetInstance();
    registry->Add(kFirstKey);
    registry->Add(kSecondKey);
    for (const LookUpCase& test : kCases)
    {
        SCOPED_TRACE(test.name);
        KnownInstrumentTable table;
        for (size_t i = 0; i < test.steps.size(); ++i)
        {
            SCOPED_TRACE(i);
            const Step& step = test.steps[i];
            if (step.addedBefore != 0)
                registry->Add(step.addedBefore);
            EXPECT_EQ(table.Find(step.key), FindInstrumentParamDesc(step.key));
        }
    }
    EXPECT_NE(FindInstrumentParamDesc(kLateKey), nullptr);
    EXPECT_EQ(FindInstrumentParamDesc(kUnknownKey), nullptr);
}

} // namespace
