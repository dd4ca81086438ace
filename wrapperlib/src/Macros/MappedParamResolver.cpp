/*
 * Evaluates a default mapping's conditions against a slot's current values to choose the target
 * parameter and its range. ResolveMappedParamDef walks the conditions in order, and each may
 * combine up to three tests, on up to three parameters. Values come through the lookup interface,
 * and nothing is kept between calls.
 */
#include "wrapperlib/src/Macros/MappedParamResolver.h"

#include "basictools/log/CLog.h"

#include <algorithm>
#include <cmath>

namespace Corvell::WrapperLib
{
namespace
{

// The sentinel marks a test as absent, so a condition cannot test for that value itself.
bool IsSet(float value) noexcept
{
    return value != kMappingValueUnset;
}

std::optional<MappingConditionParamState> FindLogged(const IMappingConditionParams& params, const std::string& name, int slot)
{
    auto state = params.FindConditionParam(name);
    if (!state)
        CLog::Log("parameters", kLogError, "ParamMappingMgr: Can't find parameter '", name, "' in slot ", slot);
    return state;
}

// The index is compared as a float, so a fractional expected value never matches.
bool DiscreteIs(const MappingConditionParamState& state, float expected) noexcept
{
    return static_cast<float>(GetMappingDiscreteIndex(state.value, state.valueNameCount)) == expected;
}

// Only the first test that is set counts, in the order written here; further ones are ignored. A
// condition with none set passes.
bool MainTest(const MappingCondition& condition, const MappingConditionParamState& state) noexcept
{
    if (condition.sampleActive)
        return state.sampleActive;
    if (IsSet(condition.discreteValue))
        return DiscreteIs(state, condition.discreteValue);
    if (IsSet(condition.notDiscreteValue))
        return !DiscreteIs(state, condition.notDiscreteValue);
    if (IsSet(condition.value))
        return state.value == condition.value;
    // Both bounds are inclusive: a value equal to the limit passes.
    if (IsSet(condition.greaterThan))
        return state.value >= condition.greaterThan;
    if (IsSet(condition.lessThan))
        return state.value <= condition.lessThan;
    return true;
}

// Ranges are checked before discrete values here, unlike in MainTest, so the order matters when
// several fields are set.
bool SecondTest(const MappingCondition& condition, const MappingConditionParamState& state) noexcept
{
    if (IsSet(condition.andGreaterThan))
        return state.value >= condition.andGreaterThan;
    if (IsSet(condition.andLessThan))
        return state.value <= condition.andLessThan;
    if (IsSet(condition.andDiscreteValue))
        return DiscreteIs(state, condition.andDiscreteValue);
    if (IsSet(condition.andNotDiscreteValue))
        return !DiscreteIs(state, condition.andNotDiscreteValue);
    if (IsSet(condition.andValue))
        return state.value == condition.andValue;
    if (IsSet(condition.andNotValue))
        return state.value != condition.andNotValue;
    return true;
}

bool ThirdTest(const MappingCondition& condition, const MappingConditionParamState& state) noexcept
{
    if (IsSet(condition.and2DiscreteValue))
        return DiscreteIs(state, condition.and2DiscreteValue);
    if (IsSet(condition.and2NotDiscreteValue))
        return !DiscreteIs(state, condition.and2NotDiscreteValue);
    if (IsSet(condition.and2Value))
        return state.value == condition.and2Value;
    if (IsSet(condition.and2NotValue))
        return state.value != condition.and2NotValue;
    return true;
}

} // namespace

// Splits 0..1 into equal steps, one per name. With 4 names, 0.5 scales to 2 and gives index 2,
// while 1.0 scales to 4 and is held at 3. Without names the index is 0.
int GetMappingDiscreteIndex(float value, int valueNameCount) noexcept
{
    if (valueNameCount < 1)
        return 0;
    const float scaled = std::trunc(static_cast<float>(valueNameCount) * value);
    // NaN and huge values land on the ends instead of overflowing the conversion.
    if (!(scaled >= 0.0f))
        return 0;
    if (scaled >= static_cast<float>(valueNameCount - 1))
        return valueNameCount - 1;
    return static_cast<int>(scaled);
}

ResolvedMappedParam ResolveMappedParamDef(const MappedParamDef& def, const IMappingConditionParams& params, int slot)
{
    ResolvedMappedParam result { def.name, def.range };
    for (const MappingCondition& condition : def.conditions)
    {
        // A literal "1" is an unconditional match: no parameter is looked up, and later conditions
        // are not reached.
        if (condition.ifParam == "1")
            return { condition.param, condition.range };

        const auto main = FindLogged(params, condition.ifParam, slot);
        // An unknown main parameter ends the search with the definition's own target; later
        // conditions are not tried.
        if (!main)
            return result;
        bool outcome = MainTest(condition, *main);
        if (!condition.andIf.empty())
        {
            // An unknown second parameter drops the second and third tests, and the main outcome
            // stands. The lookups run even when the outcome is already false, so unknown names are
            // still logged.
            if (const auto second = FindLogged(params, condition.andIf, slot))
            {
                outcome = outcome && SecondTest(condition, *second);
                if (!condition.and2If.empty())
                    if (const auto third = FindLogged(params, condition.and2If, slot))
                        outcome = outcome && ThirdTest(condition, *third);
            }
        }
        if (outcome)
            return { condition.param, condition.range };
        // An else target also ends the search, with the same range as the main target. Only a
        // failed condition without one passes on to the next.
        if (!condition.elseParam.empty())
            return { condition.elseParam, condition.range };
    }
    return result;
}

} // namespace Corvell::WrapperLib
