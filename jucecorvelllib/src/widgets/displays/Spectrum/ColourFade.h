#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace Corvell::JuceCorvellLib
{

/** A colour that moves towards a target over a number of drawings, eased.
    @code
    fade.SetIdle(colour, steps, 1);
    fade.StartTowards(colour.withAlpha(0.0f));
    auto drawn = fade.Step();   // once per drawing
    @endcode
*/
class ColourFade
{
public:
    /** Stops on `colour` (from = current = target) with the given step count and easing type. */
    void SetIdle(juce::Colour colour, int steps, std::uint32_t easingType) noexcept;
    /** Stops on `colour` keeping the step count and easing type. */
    void StopOn(juce::Colour colour) noexcept;
    /** Moves from the colour drawn now towards `colour`; a fade already heading there goes on. */
    void StartTowards(juce::Colour colour) noexcept;
    /** The colour to draw with now; advances a running fade by one step. */
    juce::Colour Step() noexcept;

    bool IsRunning() const noexcept { return mCounter != -1; }
    juce::Colour GetCurrent() const noexcept { return mCurrent; }
    juce::Colour GetTarget() const noexcept { return mTarget; }
    int GetSteps() const noexcept { return mSteps; }

private:
    juce::Colour mFrom;
    juce::Colour mCurrent;
    juce::Colour mTarget;
    int mSteps = 1;
    int mCounter = -1;
    std::uint32_t mEasingType = 0;
};

} // namespace Corvell::JuceCorvellLib
