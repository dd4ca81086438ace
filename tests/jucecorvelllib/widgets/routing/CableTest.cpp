#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/routing/Cable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

constexpr int kMiddle = Cable::kNbPoints / 2;

/** Physics with the finger far away from every cable of these tests. */
CablePhysics FarFinger()
{
    CablePhysics physics;
    physics.mFingerX = -10000.0;
    physics.mFingerY = -10000.0;
    return physics;
}

TEST(CableTest, AStepRunsOneSubStepPer10MsWithinOneAndAHundred)
{
    struct Case
    {
        std::uint32_t mNow;
        int mSubSteps;
    };
    // The first step after construction; then 25, 5, 2 s and 0 ms after the previous one;
    // then across the wrap of the counter (32 ms later).
    const Case cases[] = {
        {100000u, 100}, {100025u, 2}, {100030u, 1}, {102030u, 100}, {102030u, 1}, {0xFFFFFFF0u, 100}, {0x10u, 3},
    };
    CablePhysics physics = FarFinger();
    Cable cable("c", 0, 100, 390, 100, physics);
    for (const Case& c : cases)
        EXPECT_EQ(cable.Step(c.mNow), c.mSubSteps) << c.mNow;
}

TEST(CableTest, ACableSagsBelowItsChordAndComesToRestWithItsEndsInPlace)
{
    CablePhysics physics = FarFinger();
    Cable cable("c", 0, 100, 390, 100, physics);
    std::uint32_t now = 1000;
    for (int tick = 0; tick < 600; ++tick, now += 25)
        cable.Step(now);
    // At rest every point balances gravity with its two springs: a parabola whose depth at
    // point i is g m i (39 - i) / (2 k).
    const double depth = physics.mGravity * physics.mMass / (2.0 * physics.mSpringStrength);
    for (int i : {1, 10, kMiddle})
    {
        SCOPED_TRACE(i);
        const CablePoint& point = cable.GetPoint(i);
        EXPECT_NEAR(point.mY, 100.0 + depth * i * (Cable::kNbPoints - 1 - i), 0.5);
        EXPECT_NEAR(point.mVelocityY, 0.0, 0.01);
        EXPECT_NEAR(point.mVelocityX, 0.0, 0.01);
    }
    EXPECT_GT(cable.GetPoint(kMiddle).mY, 160.0);
    EXPECT_EQ(cable.GetPoint(0).mX, 0.0);
    EXPECT_EQ(cable.GetPoint(0).mY, 100.0);
    EXPECT_EQ(cable.GetPoint(Cable::kNbPoints - 1).mX, 390.0);
    EXPECT_EQ(cable.GetPoint(Cable::kNbPoints - 1).mY, 100.0);
}

TEST(CableTest, TheFingerPushesNearPointsAwayButNotThePointUnderIt)
{
    // One sub-step from a straight chain: the step after a long one runs 100, the reset
    // restarts the chain at rest, the step 5 ms later runs one.
    const auto oneSubStep = [](Cable& cable) {
        cable.Step(1000);
        cable.SetEndPoints(0, 100, 390, 100);
        ASSERT_EQ(cable.Step(1005), 1);
    };
    CablePhysics far = FarFinger();
    Cable reference("r", 0, 100, 390, 100, far);
    oneSubStep(reference);

    CablePhysics physics;
    physics.mFingerX = reference.GetPoint(kMiddle).mX;
    physics.mFingerY = 100.0;
    Cable pushed("p", 0, 100, 390, 100, physics);
    oneSubStep(pushed);

    const CablePoint& under = pushed.GetPoint(kMiddle);
    EXPECT_DOUBLE_EQ(under.mLastForceX, reference.GetPoint(kMiddle).mLastForceX);
    EXPECT_DOUBLE_EQ(under.mLastForceY, reference.GetPoint(kMiddle).mLastForceY);
    EXPECT_GT(pushed.GetPoint(kMiddle + 1).mLastForceX, reference.GetPoint(kMiddle + 1).mLastForceX + 1.0);
    EXPECT_LT(pushed.GetPoint(kMiddle - 1).mLastForceX, reference.GetPoint(kMiddle - 1).mLastForceX - 1.0);
    EXPECT_GT(pushed.GetPoint(kMiddle + 1).mX, reference.GetPoint(kMiddle + 1).mX);
}

TEST(CableTest, WithoutTheFingerTheCableFadesUnderThePointerAfter300Ms)
{
    CablePhysics physics;
    physics.mFingerActive = false;
    physics.mGravity = 0.0; // stays straight under the pointer
    physics.mFingerX = -1000.0;
    physics.mFingerY = -1000.0;
    Cable cable("c", 0, 100, 390, 100, physics);
    const auto at = [&physics](double x, double y) {
        physics.mFingerX = x;
        physics.mFingerY = y;
    };
    struct Case
    {
        const char* mWhat;
        double mX, mY;
        std::uint32_t mNow;
        float mOpacity;
    };
    // The opacity is held in an alpha byte, so each step of 0.1 lands within a byte of it.
    const Case cases[] = {
        {"away: settles at 0.8", -1000, -1000, 1000, 0.8f},
        {"on the middle, 25 ms", 195, 100, 1025, 0.8f},
        {"on the middle, 300 ms", 195, 100, 1300, 0.8f},
        {"on the middle, past 300 ms", 195, 100, 1325, 0.7f},
        {"on the middle", 195, 100, 1350, 0.6f},
        {"near an end does not count", 10, 100, 1375, 0.7f},
        {"on the middle again", 195, 100, 1400, 0.7f},
        {"on the middle, past 300 ms again", 195, 100, 1700, 0.6f},
        {"", 195, 100, 1725, 0.5f},
        {"", 195, 100, 1750, 0.4f},
        {"", 195, 100, 1775, 0.3f},
        {"", 195, 100, 1800, 0.2f},
        {"floor at 0.2", 195, 100, 1825, 0.2f},
        {"beyond the finger strength", 195, 160, 1850, 0.3f},
    };
    for (const Case& c : cases)
    {
        at(c.mX, c.mY);
        cable.Step(c.mNow);
        EXPECT_NEAR(cable.GetStyle().getAlpha(), c.mOpacity, 0.021f) << c.mWhat << " at " << c.mNow;
    }
}

TEST(CableTest, TheShadingRampRunsFromDarkToLight)
{
    CableStyle style("s");
    style.SetColour(juce::Colours::red);
    const juce::Colour dark = style.GetRampColour(0);
    const juce::Colour light = style.GetRampColour(255);
    EXPECT_NEAR(dark.getRed(), 128, 1);
    EXPECT_EQ(dark.getGreen(), 0);
    EXPECT_EQ(light.getRed(), 255);
    EXPECT_NEAR(light.getGreen(), 128, 1);
    EXPECT_EQ(light.getGreen(), light.getBlue());
    for (int i : {0, 100, 255})
        EXPECT_EQ(style.GetRampColour(i).getAlpha(), 255) << i;
    EXPECT_GT(style.GetRampColour(170).getGreen(), style.GetRampColour(100).getGreen());
}

TEST(CableTest, TheTubeIsLightAtItsCentreAndNarrowerThanItsThickness)
{
    struct Case
    {
        int mThickness;
        int mMinRed, mMaxRed;
    };
    // The centre line lies on a pixel edge, so the centre pixel is two thirds covered by the
    // last, lightest pass; thickness 2 draws that pass alone, and as the first pass at half
    // opacity.
    for (const Case c : {Case {5, 230, 255}, Case {2, 70, 100}, Case {0, 0, 0}})
    {
        SCOPED_TRACE(c.mThickness);
        CablePhysics physics = FarFinger();
        Cable cable("c", 10, 50, 110, 50, physics);
        cable.GetStyle().SetWidth(c.mThickness);
        cable.GetStyle().SetColour(juce::Colours::red);
        cable.UpdatePath();
        const juce::Rectangle<int> bounds = cable.GetStyle().getBounds();
        EXPECT_EQ(bounds, juce::Rectangle<int>(0, 40, 120, 20)) << "fitted around the points with a 10 px margin";
        const juce::Image picture = PaintOverBlack(cable.GetStyle());
        const juce::Colour centre = picture.getPixelAt(60, 10);
        EXPECT_GE(centre.getRed(), c.mMinRed) << ColourText(centre);
        EXPECT_LE(centre.getRed(), c.mMaxRed) << ColourText(centre);
        EXPECT_NEAR(centre.getGreen(), centre.getRed() / 2, 12) << "light red: " << ColourText(centre);
        const juce::Colour outside = picture.getPixelAt(60, 13);
        EXPECT_EQ(outside, juce::Colours::black) << "the widest pass is 2/3 of the thickness: " << ColourText(outside);
    }
}

TEST(CableTest, ThePathIsRebuiltOnlyOnceThePointsMovedFarEnough)
{
    CablePhysics physics = FarFinger();
    Cable cable("c", 10, 50, 110, 50, physics);
    cable.UpdatePath();
    const juce::Rectangle<int> first = cable.GetStyle().getBounds();
    // A small move of the end: the summed movement stays within 10.
    cable.MovePoint(Cable::kNbPoints - 1, 114, 50);
    cable.UpdatePath();
    EXPECT_EQ(cable.GetStyle().getBounds(), first);
    cable.SetEndPoints(10, 50, 210, 150);
    cable.UpdatePath();
    EXPECT_EQ(cable.GetStyle().getBounds(), juce::Rectangle<int>(0, 40, 220, 120));
}

} // namespace

namespace
{

TEST(CableTest, ACoordinateRunOffToInfinityStillMapsToAPixel)
{
    struct Case
    {
        double mValue;
        int mPixel;
    };
    const Case cases[] = {
        {3.4, 3}, {3.5, 4}, {-3.7, -3}, {1e300, 10000000}, {-1e300, -9999999}, {std::nan(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CablePixel(c.mValue), c.mPixel) << c.mValue;
}

} // namespace
