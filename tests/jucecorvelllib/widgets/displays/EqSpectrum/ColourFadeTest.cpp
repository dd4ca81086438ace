/*
 * Checks a colour fade that is advanced by one Step per frame: SetIdle fixes the colour, the step
 * count and the curve, StartTowards sets a target, and Step returns the colour to draw. A fade of
 * n steps takes n + 1 calls, because the first one still returns the starting colour.
 */
#include "jucecorvelllib/src/widgets/displays/Spectrum/ColourFade.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Corvell::JuceCorvellLib::ColourFade;

const juce::Colour kBlack { 0xFF000000 };
const juce::Colour kWhite { 0xFFFFFFFF };

TEST(ColourFade, QuadraticFadeReachesTheTargetAfterItsStepsThenStops)
{
    ColourFade fade;
    // The last argument picks the curve: 1 is quadratic here, 0 linear in the tests below.
    fade.SetIdle(kBlack, 4, 1);
    EXPECT_EQ(fade.Step(), kBlack);
    fade.StartTowards(kWhite);
    ASSERT_TRUE(fade.IsRunning());
    // p = (counter / 4)^2 for counters 0..4.
    const std::vector<float> shares { 0.0f, 1.0f / 16.0f, 0.25f, 9.0f / 16.0f, 1.0f };
    for (const float share : shares)
    {
        const juce::Colour drawn = fade.Step();
        EXPECT_EQ(drawn, kBlack.interpolatedWith(kWhite, share)) << share;
    }
    EXPECT_FALSE(fade.IsRunning());
    EXPECT_EQ(fade.Step(), kWhite);
}

TEST(ColourFade, StartingTowardsTheSameTargetChangesNothing)
{
    ColourFade fade;
    fade.SetIdle(kWhite, 3, 1);
    fade.StartTowards(kWhite);
    EXPECT_FALSE(fade.IsRunning());
}

TEST(ColourFade, ARetargetedFadeLeavesFromTheColourDrawnLast)
{
    ColourFade fade;
    fade.SetIdle(kBlack, 2, 0);
    fade.StartTowards(kWhite);
    fade.Step();
    // The second call of a linear fade of 2 steps has the share 1 / 2. The new fade then starts
    // from this colour, so nothing jumps.
    const juce::Colour halfway = fade.Step();
    EXPECT_EQ(halfway, kBlack.interpolatedWith(kWhite, 0.5f));
    const juce::Colour red { 0xFFFF0000 };
    fade.StartTowards(red);
    EXPECT_EQ(fade.Step(), halfway);
    fade.Step();
    EXPECT_EQ(fade.Step(), red);
}

TEST(ColourFade, HiddenThenShownFadesInFromTransparent)
{
    const juce::Colour colour { 0xFF20A040 };
    ColourFade fade;
    fade.SetIdle(colour, 2, 1);
    // Same colour with alpha 0, so only the opacity changes during the fade in.
    fade.StopOn(colour.withAlpha(static_cast<juce::uint8>(0)));
    EXPECT_EQ(fade.Step().getAlpha(), 0);
    fade.StartTowards(colour);
    EXPECT_EQ(fade.Step().getAlpha(), 0);
    EXPECT_GT(fade.Step().getAlpha(), 0);
    EXPECT_EQ(fade.Step(), colour);
}

TEST(ColourFade, StepCountIsAtLeastOne)
{
    ColourFade fade;
    fade.SetIdle(kBlack, 0, 0);
    EXPECT_EQ(fade.GetSteps(), 1);
    fade.StartTowards(kWhite);
    EXPECT_EQ(fade.Step(), kBlack);
    EXPECT_EQ(fade.Step(), kWhite);
    EXPECT_FALSE(fade.IsRunning());
}

} // namespace
