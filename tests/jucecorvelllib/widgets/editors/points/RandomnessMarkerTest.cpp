/*
 * Paints a randomness marker over black and reads single pixels to learn which cones were drawn.
 * The tests set the public range and highlight fields directly and paint again after each change,
 * so a result depends only on the fields at that moment.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/points/RandomnessMarker.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::RandomnessMarker;

/** A 100 x 100 marker around a 10 px point. */
struct MarkerFixture : testing::Test
{
    MarkerFixture()
    {
        mMarker.setSize(100, 100);
        mMarker.mPointSize = 10.0f;
    }

    // Declared before the marker so that JUCE is initialised before the component is built and
    // shut down only after it is destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    RandomnessMarker mMarker { "rnd", 0, {50, 50} };
};

TEST_F(MarkerFixture, ConesShowEachRangeThatReachesPastThePoint)
{
    struct Case
    {
        float randomX, randomY;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        { 0.0f, 0.0f, false, false },
        // Ranges smaller than the point draw nothing.
        { 0.05f, 0.08f, false, false },
        { 0.0f, 0.6f, true, false },
        { 0.6f, 0.0f, false, true },
        { 0.6f, 0.6f, true, true },
    };
    for (const Case& c : cases)
    {
        // A range of 0.6 reaches 30 px from the centre at 50, while the point's own edge lies 5 px
        // out. By the same scale 0.05 and 0.08 reach 2.5 and 4 px, which stays inside the point.
        mMarker.mRandomX = c.randomX;
        mMarker.mRandomY = c.randomY;
        const juce::Image image = PaintOverBlack(mMarker);
        // Each cone and its mirror, between the point's edge and the tip 30 px away.
        EXPECT_EQ(image.getPixelAt(50, 35).getBrightness() > 0.0f, c.vertical) << c.randomX << "," << c.randomY;
        EXPECT_EQ(image.getPixelAt(50, 64).getBrightness() > 0.0f, c.vertical) << c.randomX << "," << c.randomY;
        EXPECT_EQ(image.getPixelAt(35, 50).getBrightness() > 0.0f, c.horizontal) << c.randomX << "," << c.randomY;
        EXPECT_EQ(image.getPixelAt(64, 50).getBrightness() > 0.0f, c.horizontal) << c.randomX << "," << c.randomY;
        // Nothing beyond the tips.
        EXPECT_EQ(image.getPixelAt(50, 15).getBrightness(), 0.0f);
    }
}

TEST_F(MarkerFixture, HighlightedConesAreStrongerAndTheMouseGoesThrough)
{
    mMarker.mRandomY = 0.6f;
    // Row 44 lies just outside the point's edge at 45, inside the upper cone.
    const juce::uint8 normal = PaintOverBlack(mMarker).getPixelAt(50, 44).getRed();
    mMarker.mHighlighted = true;
    const juce::uint8 highlighted = PaintOverBlack(mMarker).getPixelAt(50, 44).getRed();
    EXPECT_GT(normal, 0);
    EXPECT_GT(highlighted, normal);

    // Both flags start as true, so the checks below pass only if the call really writes false.
    bool interceptsSelf = true, interceptsChildren = true;
    mMarker.getInterceptsMouseClicks(interceptsSelf, interceptsChildren);
    EXPECT_FALSE(interceptsSelf);
    EXPECT_FALSE(interceptsChildren);
}

} // namespace
