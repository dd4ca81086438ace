/*
 * Moves a colour to a target over a counted number of drawings. StartTowards sets the counter to
 * 0, Step computes one eased position and advances it, and -1 marks rest.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/ColourFade.h"

#include "jucecorvelllib/src/graphics/Easing.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

void ColourFade::SetIdle(juce::Colour colour, int steps, std::uint32_t easingType) noexcept
{
    mSteps = std::max(steps, 1);
    mEasingType = easingType;
    StopOn(colour);
}

void ColourFade::StopOn(juce::Colour colour) noexcept
{
    mFrom = mCurrent = mTarget = colour;
    mCounter = -1;
}

void ColourFade::StartTowards(juce::Colour colour) noexcept
{
    if (IsRunning())
        mFrom = mCurrent;
    if (colour != mTarget)
    {
        mTarget = colour;
        mCounter = 0;
    }
}

juce::Colour ColourFade::Step() noexcept
{
    if (!IsRunning())
        return mCurrent;
    const float p = ApplyEasing(static_cast<float>(mCounter) / static_cast<float>(mSteps), mEasingType);
    mCurrent = p <= 0.0f ? mFrom : p >= 1.0f ? mTarget : mFrom.interpolatedWith(mTarget, p);
    ++mCounter;
    // The counter runs from 0 to mSteps inclusive: with 4 steps, five calls give 0, 0.25, 0.5,
    // 0.75 and 1 before easing.
    if (mCounter > mSteps)
    {
        mFrom = mTarget;
        mCounter = -1;
    }
    return mCurrent;
}

} // namespace Corvell::JuceCorvellLib
