#pragma once

/** One parameter of an effect's data model: identifier, name, normalized value, steps, and
    how its value is shown. Two kinds exist: a continuous float parameter with a linear taper
    from 0 to 1 shown with two decimals, and a discrete Boolean shown with two texts. */

#include "platform/aax/AAXTypes.h"

#include <string>

class AAX_CParameter
{
public:
    enum class Kind
    {
        kFloat,
        kBoolean
    };

    /** A continuous float parameter, linear 0..1, shown with two decimals. */
    static AAX_CParameter MakeFloat(std::string id, std::string name, double defaultValue, bool automatable);
    /** A Boolean parameter shown as falseText / trueText. */
    static AAX_CParameter MakeBoolean(std::string id, std::string name, bool defaultValue, std::string falseText,
                                      std::string trueText, bool automatable);

    const std::string& Identifier() const noexcept { return mId; }
    const std::string& Name() const noexcept { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    Kind GetKind() const noexcept { return mKind; }
    bool Automatable() const noexcept { return mAutomatable; }

    double GetNormalizedValue() const noexcept { return mValue; }
    /** Clamped to [0, 1]; a Boolean keeps 0 or 1. */
    void SetNormalizedValue(double value) noexcept;
    double GetDefaultNormalizedValue() const noexcept { return mDefault; }

    int32_t GetNumberOfSteps() const noexcept { return mSteps; }
    void SetNumberOfSteps(int32_t steps) noexcept { mSteps = steps; }
    bool IsDiscrete() const noexcept { return mDiscrete; }
    void SetDiscrete(bool discrete) noexcept { mDiscrete = discrete; }

    /** The value as the host shows it. */
    std::string GetValueString() const;

private:
    AAX_CParameter() = default;

    std::string mId;
    std::string mName;
    Kind mKind = Kind::kFloat;
    double mValue = 0.0;
    double mDefault = 0.0;
    int32_t mSteps = 0;
    bool mDiscrete = false;
    bool mAutomatable = true;
    std::string mFalseText;
    std::string mTrueText;
};
