#pragma once

#include "jucecorvelllib/src/DeclarativeUI/ActionTags.h"
#include "jucecorvelllib/src/DeclarativeUI/ISmartComponentListener.h"
#include "jucecorvelllib/src/DeclarativeUI/IViewControlled.h"
#include "jucecorvelllib/src/DeclarativeUI/Slots.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a "function-generator" node says. */
struct FunctionGeneratorAttributes
{
    enum Type : int
    {
        kSquare = 0,
        kLinear,
        kExponential,
        kSine,
        kCosine,
        kPureSine,
        kPureCosine,
        kRandom,
    };

    std::int32_t mFunctionTime = 0;
    std::int32_t mIncrementTime = 0;
    std::int32_t mMaxTime = 10000;
    int mFunctionType = kSquare;
    bool mReverse = false;
    float mMinimum = 0.0f;
    float mMaximum = 1.0f;
};

/** Drives its first parameter with a periodic function of time, one value per timer tick,
    from construction to destruction; a second parameter sets the period's length.
    @code
    <function-generator title="lfo" param="3" increment-time="20" function-time="1000" function-type="sine"/>
    @endcode
    GUI thread only. */
class FunctionGenerator : public DeclarativeUI::IViewControlled,
                          public DeclarativeUI::ISmartComponentListener,
                          public DeclarativeUI::Slots,
                          public juce::Timer
{
public:
    /** Reads the node's attributes; a bad or missing one throws. */
    static FunctionGeneratorAttributes Create(const XmlNode& node);
    /** The action of a "function-generator" node, bound to the node's parameters. */
    static std::unique_ptr<DeclarativeUI::ISmartComponentListener> Create(const DeclarativeUI::ActionCreation& creation);

    /** Binds the parameters (at most two) and starts the timer. */
    FunctionGenerator(const std::string& name, const FunctionGeneratorAttributes& attributes,
                      DeclarativeUI::IParameterControllerGenerator* generator, const std::vector<std::int32_t>& paramIds);
    ~FunctionGenerator() override;

    void timerCallback() override;
    /** The function's value at tick `t` of the period. */
    float ComputeValue(std::int32_t t) const;

    void UpdateViewFromModel(std::int32_t paramId) override;

    float GetValue() const noexcept { return mValue; }
    std::int32_t GetSteps() const noexcept { return mSteps; }
    std::int32_t GetFunctionTime() const noexcept { return mFunctionTime; }
    int GetFunctionType() const noexcept { return mFunctionType; }

private:
    /** The period length the second parameter's value sets. */
    void ReadFunctionTime();

    float mValue = 0.0f;
    std::int32_t mCounter = 0;
    std::int32_t mIncrementTime;
    std::int32_t mFunctionTime;
    std::int32_t mMaxTime;
    bool mReverse;
    float mMinimum;
    float mMaximum;
    std::int32_t mSteps = 0;
    int mFunctionType;
    int mBaseFunctionType;
    std::vector<std::int32_t> mParameters;
};

} // namespace Corvell::JuceCorvellLib
