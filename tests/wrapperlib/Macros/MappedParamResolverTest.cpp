/*
 * Checks how a mapped parameter's list of conditions is turned into the one target that applies. A
 * fake slot answers the lookups by name, the resolver walks the conditions in order, and the tests
 * compare the name and range it returns. A value is also turned into a discrete index, which the
 * discrete tests of a condition depend on.
 */
#include "wrapperlib/src/Macros/MappedParamResolver.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

using namespace Corvell::WrapperLib;

namespace
{

/** The parameters of a slot by name. */
class FakeSlotParams : public IMappingConditionParams
{
public:
    // An unknown name answers nullopt, which is how a test makes the resolver meet a parameter the
    // slot does not have.
    std::optional<MappingConditionParamState> FindConditionParam(const std::string& name) const override
    {
        const auto found = mParams.find(name);
        if (found == mParams.end())
            return std::nullopt;
        return found->second;
    }

    std::map<std::string, MappingConditionParamState> mParams;
};

MappingCondition Condition(const std::string& ifParam, const std::string& param)
{
    MappingCondition condition;
    condition.ifParam = ifParam;
    condition.param = param;
    // The range carries the target's name, so a test can tell whether the range came from the
    // condition or from the definition itself.
    condition.range.min = "from " + param;
    return condition;
}

} // namespace

TEST(MappedParamResolver, DiscreteIndexClampsToTheValueNames)
{
    // With 4 value names, 1.0 gives the last index, 3, and 7.0 of 3 stops at 2. A count of 0 and a
    // NaN both give 0; the NaN needs its own handling because converting it to an integer is
    // undefined.
    const struct
    {
        float value;
        int count;
        int index;
    } cases[] = { { 0.6f, 4, 2 }, { 1.0f, 4, 3 }, { 0.0f, 4, 0 }, { -0.5f, 4, 0 }, { 0.5f, 0, 0 }, { 7.0f, 3, 2 },
                  { std::numeric_limits<float>::quiet_NaN(), 3, 0 } };
    for (const auto& test : cases)
        EXPECT_EQ(GetMappingDiscreteIndex(test.value, test.count), test.index) << test.value << " of " << test.count;
}

struct ResolveCase
{
    const char* label;
    // Edits a condition that already tests "Mode" and targets "Alt", so each case states just what
    // differs.
    std::function<void(MappingCondition&)> setUp;
    float value;        ///< the tested parameter "Mode" (4 value names)
    const char* target; ///< "Alt", "Else" or "Own"
};

class MappedParamResolving : public testing::TestWithParam<ResolveCase>
{
};

TEST_P(MappedParamResolving, FirstConditionThatHoldsPicksTheTarget)
{
    const ResolveCase& test = GetParam();
    FakeSlotParams params;
    // "Other" at 0.25 with 2 names has index 0: it passes andDiscreteValue 0 and fails
    // andGreaterThan 0.5. "Sample" is the one entry with the last flag set, which the sample case
    // relies on.
    params.mParams["Mode"] = { test.value, 4, false };
    params.mParams["Other"] = { 0.25f, 2, false };
    params.mParams["Sample"] = { 0.0f, 0, true };

    MappedParamDef def;
    def.name = "Own";
    def.range.min = "own";
    MappingCondition condition = Condition("Mode", "Alt");
    test.setUp(condition);
    def.conditions.push_back(condition);

    const ResolvedMappedParam resolved = ResolveMappedParamDef(def, params, 1);
    EXPECT_EQ(resolved.name, test.target) << test.label;
    // The else target takes the range of its condition too, so "Else" also expects "from Alt".
    EXPECT_EQ(resolved.range.min, resolved.name == "Own" ? "own" : "from Alt") << test.label;
}

// In the case with the unknown second parameter, the main test holds at 0.5 and "Other" is 0.25,
// so and2Value 0.9 would fail if it were reached. Expecting "Alt" shows that the third test is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    Tests, MappedParamResolving,
    testing::Values(
        ResolveCase { "discrete holds at index 2", [](auto& c) { c.discreteValue = 2; }, 0.6f, "Alt" },
        ResolveCase { "discrete fails at index 3", [](auto& c) { c.discreteValue = 2; }, 1.0f, "Own" },
        ResolveCase { "not discrete", [](auto& c) { c.notDiscreteValue = 2; }, 1.0f, "Alt" },
        ResolveCase { "value is exact", [](auto& c) { c.value = 0.5f; }, 0.5f, "Alt" },
        ResolveCase { "value differs", [](auto& c) { c.value = 0.5f; }, 0.50001f, "Own" },
        ResolveCase { "greater or equal", [](auto& c) { c.greaterThan = 0.5f; }, 0.5f, "Alt" },
        ResolveCase { "less or equal fails", [](auto& c) { c.lessThan = 0.5f; }, 0.6f, "Own" },
        ResolveCase { "else target on failure", [](auto& c) { c.value = 0.1f; c.elseParam = "Else"; }, 0.6f, "Else" },
        ResolveCase { "always", [](auto& c) { c.ifParam = "1"; }, 0.0f, "Alt" },
        ResolveCase { "sample active", [](auto& c) { c.ifParam = "Sample"; c.sampleActive = true; }, 0.0f, "Alt" },
        ResolveCase { "second test ANDed", [](auto& c) { c.value = 0.5f; c.andIf = "Other"; c.andGreaterThan = 0.5f; }, 0.5f, "Own" },
        ResolveCase { "second test holds", [](auto& c) { c.value = 0.5f; c.andIf = "Other"; c.andDiscreteValue = 0; }, 0.5f, "Alt" },
        ResolveCase { "second parameter unknown keeps the main result",
                      [](auto& c) { c.value = 0.5f; c.andIf = "Missing"; c.and2If = "Other"; c.and2Value = 0.9f; }, 0.5f, "Alt" },
        ResolveCase { "third test ANDed",
                      [](auto& c) { c.value = 0.5f; c.andIf = "Other"; c.and2If = "Other"; c.and2NotValue = 0.25f; }, 0.5f, "Own" }));

TEST(MappedParamResolver, UnknownParameterStopsAtTheResultSoFar)
{
    KeystrandTest::LogCapture log({ "parameters info" });
    FakeSlotParams params;
    params.mParams["Mode"] = { 1.0f, 0, false };
    MappedParamDef def;
    def.name = "Own";
    MappingCondition missing = Condition("Missing", "Alt");
    missing.value = 1.0f;
    // The second condition holds unconditionally, so getting "Own" instead of "Later" proves that
    // an unknown parameter ends the walk and does not count as a failed test.
    def.conditions = { missing, Condition("1", "Later") };
    EXPECT_EQ(ResolveMappedParamDef(def, params, 2).name, "Own");
    EXPECT_TRUE(log.HasLine("parameters", "error", "ParamMappingMgr: Can't find parameter 'Missing' in slot 2")) << log.AllLines();
}

TEST(MappedParamResolver, FailingConditionWithoutElseGoesOnToTheNext)
{
    FakeSlotParams params;
    params.mParams["Mode"] = { 0.0f, 0, false };
    MappedParamDef def;
    def.name = "Own";
    MappingCondition first = Condition("Mode", "First");
    first.value = 1.0f;
    def.conditions = { first, Condition("1", "Second") };
    EXPECT_EQ(ResolveMappedParamDef(def, params, 0).name, "Second");
}
