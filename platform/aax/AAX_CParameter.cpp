/*
 * Builds the two kinds of parameter and keeps their value in range. SetNormalizedValue branches on
 * the kind, so the factories set mKind before a value goes in.
 */
#include "platform/aax/AAX_CParameter.h"

#include <cmath>
#include <cstdio>

AAX_CParameter AAX_CParameter::MakeFloat(std::string id, std::string name, double defaultValue, bool automatable)
{
    AAX_CParameter parameter;
    parameter.mId = std::move(id);
    parameter.mName = std::move(name);
    parameter.mKind = Kind::kFloat;
    parameter.mAutomatable = automatable;
    parameter.SetNormalizedValue(defaultValue);
    // Takes the default from the stored value, after clamping: a defaultValue of 1.5 gives 1.0 for
    // both.
    parameter.mDefault = parameter.mValue;
    return parameter;
}

AAX_CParameter AAX_CParameter::MakeBoolean(std::string id, std::string name, bool defaultValue, std::string falseText,
                                           std::string trueText, bool automatable)
{
    AAX_CParameter parameter;
    parameter.mId = std::move(id);
    parameter.mName = std::move(name);
    parameter.mKind = Kind::kBoolean;
    parameter.mAutomatable = automatable;
    parameter.mSteps = 2;
    parameter.mDiscrete = true;
    parameter.mFalseText = std::move(falseText);
    parameter.mTrueText = std::move(trueText);
    parameter.mValue = parameter.mDefault = defaultValue ? 1.0 : 0.0;
    return parameter;
}

void AAX_CParameter::SetNormalizedValue(double value) noexcept
{
    // NaN fails both comparisons of the clamp and would be stored, so it is dropped and the old
    // value stays.
    if (std::isnan(value))
        return;
    value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    // Rounding depends on the kind alone; SetDiscrete and SetNumberOfSteps do not affect it. A
    // Boolean turns 0.5 into 1, while a float keeps 0.5.
    mValue = mKind == Kind::kBoolean ? (value >= 0.5 ? 1.0 : 0.0) : value;
}

std::string AAX_CParameter::GetValueString() const
{
    if (mKind == Kind::kBoolean)
        return mValue >= 0.5 ? mTrueText : mFalseText;
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", mValue);
    return text;
}
