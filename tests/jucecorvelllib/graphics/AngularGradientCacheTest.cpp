/*
 * Checks the angular gradient cache by the pixels it returns, by whether two results share one
 * pixel buffer, and by how far its render count grows. The cache is a singleton shared by the
 * whole process, so the fixture clears it before and after each test, and counts are compared with
 * a value read inside the test. The last test reaches the cache through Gradient::FillPath instead
 * of calling Get.
 */
#include "jucecorvelllib/src/graphics/AngularGradientCache.h"

#include <gtest/gtest.h>

namespace
{

using namespace Corvell::JuceCorvellLib;

/** An angular fill of a 64 x 64 square from black to white, starting straight up from the centre. */
GradientFill BlackToWhite(juce::Rectangle<float> square = {0, 0, 64, 64}, juce::Colour last = juce::Colours::white)
{
    // The points are fractions of the square: (0.5, 0.5) becomes (32, 32) and (0.5, 0) becomes
    // (32, 0), so position 0 lies straight up.
    Gradient gradient;
    gradient.type = GradientType::angular;
    gradient.x0 = 0.5f;
    gradient.y0 = 0.5f;
    gradient.x1 = 0.5f;
    gradient.y1 = 0.0f;
    gradient.stops = {{0.0f, juce::Colours::black}, {1.0f, last}};
    return gradient.CreateFill(square, juce::Colours::black);
}

class AngularGradientCacheTest : public testing::Test
{
protected:
    void SetUp() override { mCache.Clear(); }
    void TearDown() override { mCache.Clear(); }

    AngularGradientCache& mCache = *AngularGradientCache::GetInstance();
};

TEST_F(AngularGradientCacheTest, ColoursFollowTheAngleClockwiseFromTheEndPoint)
{
    const juce::Image image = mCache.Get(BlackToWhite(), {0, 0, 64, 64});
    ASSERT_TRUE(image.isValid());
    struct Case
    {
        int x;
        int y;
        float position;
    };
    // From the centre (32, 32): up-right, right, down-right, down, left, up-left.
    const Case cases[] = {{52, 11, 0.125f}, {60, 31, 0.25f}, {52, 52, 0.375f}, {31, 60, 0.5f}, {3, 31, 0.75f}, {11, 11, 0.875f}};
    // Position times 255 is the expected grey: a quarter turn gives 63.75. The tolerance of 6
    // levels is about 8 degrees of turn.
    for (const Case& c : cases)
        EXPECT_NEAR(image.getPixelAt(c.x, c.y).getRed(), c.position * 255.0f, 6.0f) << c.x << "," << c.y;
}

TEST_F(AngularGradientCacheTest, AFillIsRenderedOncePerSizePointsAndColours)
{
    const std::size_t before = mCache.GetRenderCount();
    const juce::Image first = mCache.Get(BlackToWhite(), {0, 0, 64, 64});
    // Comparing getPixelData tests for the same buffer, not for equal pixels. Holding first keeps
    // that buffer alive, so a later image can't reuse its address.
    EXPECT_EQ(mCache.Get(BlackToWhite(), {0, 0, 64, 64}).getPixelData(), first.getPixelData());
    // The same fill moved with its area is the same picture.
    EXPECT_EQ(mCache.Get(BlackToWhite({100, 50, 64, 64}), {100, 50, 64, 64}).getPixelData(), first.getPixelData());
    EXPECT_EQ(mCache.GetRenderCount(), before + 1);

    EXPECT_NE(mCache.Get(BlackToWhite({0, 0, 32, 64}), {0, 0, 32, 64}).getPixelData(), first.getPixelData());
    EXPECT_NE(mCache.Get(BlackToWhite({0, 0, 64, 64}, juce::Colours::red), {0, 0, 64, 64}).getPixelData(),
              first.getPixelData());
    // The area is 72 wide but the square starts at x 8, so the centre sits at 40 and not at the
    // area's middle, 36.
    EXPECT_NE(mCache.Get(BlackToWhite({8, 0, 64, 64}), {0, 0, 72, 64}).getPixelData(), first.getPixelData())
        << "the centre moved inside the area";
    // One render for the first fill, then one for each of the three variants above.
    EXPECT_EQ(mCache.GetRenderCount(), before + 4);
    EXPECT_FALSE(mCache.Get(BlackToWhite(), {0, 0, 0, 64}).isValid());
}

TEST_F(AngularGradientCacheTest, TheLeastRecentlyUsedEntryGoesFirst)
{
    const auto fillOfWidth = [](int width) {
        return BlackToWhite({0, 0, static_cast<float>(width), 8});
    };
    // Fills the cleared cache exactly to its limit, with width 1 the oldest entry.
    for (int width = 1; width <= static_cast<int>(AngularGradientCache::kMaxEntries); ++width)
        mCache.Get(fillOfWidth(width), {0, 0, width, 8});
    mCache.Get(fillOfWidth(1), {0, 0, 1, 8}); // used again: now the newest
    const std::size_t before = mCache.GetRenderCount();
    // Width 100 must be a new key, so the test needs kMaxEntries to be below 100.
    mCache.Get(fillOfWidth(100), {0, 0, 100, 8});
    EXPECT_EQ(mCache.GetEntryCount(), AngularGradientCache::kMaxEntries);
    mCache.Get(fillOfWidth(1), {0, 0, 1, 8});
    EXPECT_EQ(mCache.GetRenderCount(), before + 1) << "width 1 was kept";
    mCache.Get(fillOfWidth(2), {0, 0, 2, 8});
    EXPECT_EQ(mCache.GetRenderCount(), before + 2) << "width 2 was the oldest and went";
}

TEST_F(AngularGradientCacheTest, RepaintsOfAnAngularPathReuseTheImage)
{
    juce::Image target(juce::Image::ARGB, 64, 64, true, juce::SoftwareImageType());
    juce::Path disc;
    disc.addEllipse(0, 0, 64, 64);
    const std::size_t before = mCache.GetRenderCount();
    for (int i = 0; i < 3; ++i)
    {
        juce::Graphics g(target);
        Gradient::FillPath(g, disc, BlackToWhite());
    }
    EXPECT_EQ(mCache.GetRenderCount(), before + 1);
    EXPECT_NEAR(target.getPixelAt(60, 31).getRed(), 64, 6);
    EXPECT_EQ(target.getPixelAt(1, 1).getAlpha(), 0) << "outside the disc";

    // Painted through a clip, the picture is still the whole fill's.
    juce::Image clipped(juce::Image::ARGB, 64, 64, true, juce::SoftwareImageType());
    {
        juce::Graphics g(clipped);
        // Only x 32 to 63 may be painted. A picture made for the clip instead of the fill would
        // add a render and move the centre.
        g.reduceClipRegion(32, 0, 32, 64);
        Gradient::FillPath(g, disc, BlackToWhite());
    }
    EXPECT_EQ(mCache.GetRenderCount(), before + 1);
    EXPECT_EQ(clipped.getPixelAt(60, 31), target.getPixelAt(60, 31));
    EXPECT_EQ(clipped.getPixelAt(3, 31).getAlpha(), 0);
}

} // namespace
