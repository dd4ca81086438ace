/*
 * Turns an XML node into a timer that writes a periodic value to a bound parameter. Create parses
 * and checks the node, and the constructor binds the parameters, works out the steps in a period
 * and starts the timer. From then on timerCallback advances the counter, gets a value from
 * ComputeValue and sets it on the first parameter. A second parameter, when bound, replaces the
 * node's period and is read again on each tick, so the period can change while running.
 */
#include "jucecorvelllib/src/actions/FunctionGenerator.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/actions/ValueActionTags.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

namespace
{

// The position in this table becomes the stored function type, so the order must match the Type
// enum: "sine" is at index 3, which is kSine.
constexpr std::array<std::string_view, 8> kFunctionTypes {
    "square", "linear", "exponential", "sine", "cosine", "pure-sine", "pure-cosine", "random",
};

constexpr float kTwoPi = 6.2831855f;

// atol gives 0 for text that does not start with a number, and Create then rejects such a time for
// either attribute.
std::int32_t ReadRequiredInt(const XmlNode& node, std::string_view name)
{
    return static_cast<std::int32_t>(std::atol(GetRequiredAttributeValue(name, &node, {}).c_str()));
}

} // namespace

FunctionGeneratorAttributes FunctionGenerator::Create(const XmlNode& node)
{
    FunctionGeneratorAttributes attributes;
    attributes.mIncrementTime = ReadRequiredInt(node, "increment-time");
    // The increment must stay below half the period in whole milliseconds, which leaves at least
    // two steps: with an increment of 20, a function-time of 41 fails since 41 / 2 is 20, and 42
    // passes.
    attributes.mFunctionTime = ReadRequiredInt(node, "function-time");
    // A period of 0 ms would divide the steps by zero and start a timer that never waits.
    if (attributes.mIncrementTime <= 0 || attributes.mIncrementTime >= attributes.mFunctionTime / 2)
        CORVELL_THROW("Invalid increment time for this action");

    const std::string type = GetRequiredAttributeValue("function-type", &node, {});
    const auto found = std::find(kFunctionTypes.begin(), kFunctionTypes.end(), type);
    if (found == kFunctionTypes.end())
        CORVELL_THROW("Invalid function type : " + type);
    attributes.mFunctionType = static_cast<int>(found - kFunctionTypes.begin());

    const XmlAttribute* reverse = XMLUtilsInternal::OwnAttribute(&node, "reverse");
    if (reverse != nullptr)
    {
        const std::string_view text = XMLUtilsInternal::ValueOf(reverse);
        attributes.mReverse = text == "1" || text == "true";
    }
    if (const XmlAttribute* maxTime = XMLUtilsInternal::OwnAttribute(&node, "max-time"))
        attributes.mMaxTime = static_cast<std::int32_t>(std::atol(std::string(XMLUtilsInternal::ValueOf(maxTime)).c_str()));

    // max-val is read only when min-val is present, and is then required. Their order is checked
    // before either bound is limited.
    if (XMLUtilsInternal::OwnAttribute(&node, "min-val") != nullptr)
    {
        const float minimum = std::strtof(GetRequiredAttributeValue("min-val", &node, {}).c_str(), nullptr);
        const float maximum = std::strtof(GetRequiredAttributeValue("max-val", &node, {}).c_str(), nullptr);
        if (minimum > maximum)
            CORVELL_THROW("Invalid range : min is higher than max");
        attributes.mMinimum = std::max(minimum, 0.0f);
        attributes.mMaximum = std::min(maximum, 1.0f);
    }
    return attributes;
}

std::unique_ptr<DeclarativeUI::ISmartComponentListener>
FunctionGenerator::Create(const DeclarativeUI::ActionCreation& creation)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(creation.mElement, creation.mTitle, creation.mShared, "param");
    const FunctionGeneratorAttributes attributes = Create(creation.mElement);
    return std::make_unique<FunctionGenerator>(creation.mTitle, attributes, &creation.mBuilder, BoundParamIds(parameters));
}

// The base class starts with no parameters; Init binds them in the body, once their number is
// checked. The increment is raised to at least 1 because this public constructor can be called
// without Create's checks and divides by it.
FunctionGenerator::FunctionGenerator(const std::string& name, const FunctionGeneratorAttributes& attributes,
                                     DeclarativeUI::IParameterControllerGenerator* generator,
                                     const std::vector<std::int32_t>& paramIds)
    : IViewControlled(generator, std::vector<std::int32_t> {}, nullptr),
      ISmartComponentListener(name),
      mIncrementTime(std::max(attributes.mIncrementTime, 1)),
      mFunctionTime(attributes.mFunctionTime),
      mMaxTime(attributes.mMaxTime),
      mReverse(attributes.mReverse),
      mMinimum(attributes.mMinimum),
      mMaximum(attributes.mMaximum),
      mFunctionType(attributes.mFunctionType),
      mBaseFunctionType(attributes.mFunctionType),
      mParameters(paramIds)
{
    if (mParameters.size() > 2)
        CORVELL_THROW("Too many parameters attached to this function, only 2 parameters can be used");
    if (!mParameters.empty())
        Init(mParameters);
    // ReadFunctionTime needs the bindings made by Init, and must run before mSteps is computed
    // from mFunctionTime.
    if (mParameters.size() == 2)
        ReadFunctionTime();
    mValue = mReverse ? mMaximum : mMinimum;
    mSteps = mFunctionTime / mIncrementTime;
    startTimer(mIncrementTime);
}

FunctionGenerator::~FunctionGenerator()
{
    stopTimer();
}

void FunctionGenerator::ReadFunctionTime()
{
    const DeclarativeUI::IParameterController* period = GetBoundParameters()[1].mController.get();
    if (period == nullptr)
        return;
    // Maps the parameter's 0 to 1 linearly from one increment to mMaxTime: with 20 and 10000, a
    // value of 0.5 gives 20 + 4990 = 5010 ms. If mMaxTime is below the increment, the period is
    // one increment.
    const float v = std::clamp(period->GetValue(), 0.0f, 1.0f);
    mFunctionTime = mIncrementTime
                    + static_cast<std::int32_t>(v * static_cast<float>(std::max(mMaxTime - mIncrementTime, 0)));
}

void FunctionGenerator::timerCallback()
{
    if (mParameters.size() == 2)
    {
        ReadFunctionTime();
        mSteps = mFunctionTime / mIncrementTime;
        // Below two steps the type is forced to square, which just alternates between the bounds;
        // the base type returns once the period is long enough.
        mFunctionType = mSteps >= 2 ? mBaseFunctionType : FunctionGeneratorAttributes::kSquare;
    }
    // The counter runs up to and including mSteps before it wraps. If the period shrinks below the
    // current counter, the wrap comes on this very tick.
    if (mCounter > mSteps)
    {
        mCounter = 0;
        switch (mFunctionType)
        {
        case FunctionGeneratorAttributes::kSquare: mValue = ComputeValue(0); break;
        case FunctionGeneratorAttributes::kSine: mValue = mMinimum + (mMaximum - mMinimum) * 0.5f; break;
        case FunctionGeneratorAttributes::kCosine: mValue = mMaximum; break;
        default: mValue = mReverse ? mMaximum : mMinimum; break;
        }
    }
    else
        mValue = ComputeValue(mCounter);
    ++mCounter;
    // A parameter the model does not have is left alone: nothing may throw out of the timer.
    if (!mParameters.empty())
        if (DeclarativeUI::IParameterController* target = GetBoundParameters()[0].mController.get())
            target->SetValue(mValue, true);
}

float FunctionGenerator::ComputeValue(std::int32_t t) const
{
    const float lo = mMinimum;
    const float hi = mMaximum;
    // A second parameter can leave fewer than one step: the ramps then stay at their start.
    const float x = mSteps > 0 ? static_cast<float>(t) / static_cast<float>(mSteps) : 0.0f;
    switch (mFunctionType)
    {
    // Square ignores t and flips from the last value, so with bounds 0 and 1 and a start at 0,
    // successive ticks give 1, 0, 1.
    case FunctionGeneratorAttributes::kSquare: return mValue != lo ? lo : hi;
    case FunctionGeneratorAttributes::kLinear: return mReverse ? hi - x * (hi - lo) : lo + x * (hi - lo);
    case FunctionGeneratorAttributes::kExponential:
    {
        // The decay reaches exp(-5), about 0.007, at the end of the period, so the rising curve
        // ends at about 99.3 % of the range and not at its top.
        const float f = std::exp(-5.0f * x);
        return std::clamp(mReverse ? lo + f * (hi - lo) : lo + (1.0f - f) * (hi - lo), lo, hi);
    }
    case FunctionGeneratorAttributes::kSine: return (std::sin(kTwoPi * x) * (hi - lo) + (hi + lo)) * 0.5f;
    case FunctionGeneratorAttributes::kCosine: return (std::cos(kTwoPi * x) * (hi - lo) + (hi + lo)) * 0.5f;
    case FunctionGeneratorAttributes::kPureSine: return std::sin(kTwoPi * x) * (hi - lo);
    case FunctionGeneratorAttributes::kPureCosine: return std::cos(kTwoPi * x) * (hi - lo);
    default:
    {
        const float r = std::min(juce::Random::getSystemRandom().nextFloat(), std::nextafter(1.0f, 0.0f));
        return lo + (hi - lo) * r;
    }
    }
}

void FunctionGenerator::UpdateViewFromModel(std::int32_t)
{
    // The period is read from the second parameter on every tick; nothing to show.
}

} // namespace Corvell::JuceCorvellLib
