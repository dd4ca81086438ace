// The tutorial overlay's OpenGL pass: the dark areas and outlines of its last update, over an
// OpenGL layer below it.

#include "WindowTestSupport.h"

#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

/** An opaque white layer drawn through its cached texture. */
class WhiteLayer : public OpenGLRenderedSmartComponent
{
public:
    WhiteLayer() : OpenGLRenderedSmartComponent("white") {}

protected:
    void PaintCachedContent(juce::Graphics& g) override { g.fillAll(juce::Colours::white); }
};

TutoZone Zone(juce::Rectangle<int> area)
{
    TutoZone zone;
    zone.area = area;
    zone.displayArea = area;
    zone.effectiveArea = area;
    return zone;
}

/** The 64 x 64 overlay over the white layer, both with their textures made. */
class TutoFocusGLTest : public ViewFrameTest
{
protected:
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        if (IsSkipped())
            return;
        Show(mWhite);
        Show(mOverlay);
        mWhite.OnOpenGLContextCreated();
        mOverlay.OnOpenGLContextCreated();
    }

    void TearDown() override
    {
        if (!IsSkipped())
        {
            mOverlay.OnOpenGLContextClosing();
            mWhite.OnOpenGLContextClosing();
        }
        ViewFrameTest::TearDown();
    }

    /** White dimmed by the overlay colour's alpha of 100: 255 × 155 / 255. */
    static bool IsDark(juce::Colour c)
    {
        return std::abs(c.getRed() - 155) <= 2 && c.getRed() == c.getGreen() && c.getGreen() == c.getBlue();
    }

    juce::Colour Snapshot(int x, int y)
    {
        return mOverlay.createComponentSnapshot(mOverlay.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
    }

    WhiteLayer mWhite;
    TutoFocusComponent mOverlay { "F" };
};

TEST_F(TutoFocusGLTest, AFrameDarkensAllButTheZoneAndOutlinesIt)
{
    mOverlay.zones = { Zone({ 16, 16, 32, 32 }) };
    mOverlay.UpdateFocus();
    RenderFrame();
    EXPECT_TRUE(mOverlay.IsContentDrawnByOpenGL());
    struct Probe
    {
        const char* name;
        int x, y;
        bool dark;
    };
    const Probe probes[] = {
        { "above the zone", 32, 4, true },  { "left of it", 4, 32, true }, { "below it", 32, 60, true },
        { "right of it", 60, 32, true },    { "a corner", 1, 1, true },    { "inside", 32, 32, false },
        { "inside, by the edge", 20, 40, false },
    };
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.name);
        const juce::Colour c = Pixel(p.x, p.y);
        EXPECT_EQ(IsDark(c), p.dark) << c.toString();
        if (!p.dark)
        {
            EXPECT_EQ(c, juce::Colours::white);
        }
    }
    // The outline runs along the zone's edges, straight away from its rounded corners.
    EXPECT_TRUE(Pixel(32, 15) == juce::Colour(0xFFFFFF00) || Pixel(32, 16) == juce::Colour(0xFFFFFF00))
        << Pixel(32, 15).toString() << " " << Pixel(32, 16).toString();
    EXPECT_TRUE(Pixel(15, 32) == juce::Colour(0xFFFFFF00) || Pixel(16, 32) == juce::Colour(0xFFFFFF00))
        << Pixel(15, 32).toString() << " " << Pixel(16, 32).toString();

    // While OpenGL draws the darkening, the software painting leaves it out: once is enough.
    EXPECT_EQ(Snapshot(4, 32).getAlpha(), 0);
}

TEST_F(TutoFocusGLTest, AFrameShowsTheLastUpdateAndAStaleOneIsRedoneOnTheMessageThread)
{
    mOverlay.zones = { Zone({ 16, 16, 32, 32 }) };
    mOverlay.UpdateFocus();
    RenderFrame();
    ASSERT_FALSE(IsDark(Pixel(32, 32)));

    // Written but not yet placed: the frame keeps drawing what the last update published.
    mOverlay.zones = { Zone({ 0, 0, 8, 8 }) };
    RenderFrame();
    EXPECT_FALSE(IsDark(Pixel(32, 32)));

    // A resize marks it stale: the frame still draws the last places, the message thread
    // places the zones again.
    mOverlay.UpdateChildrenBounds();
    RenderFrame();
    EXPECT_FALSE(IsDark(Pixel(32, 32)));
    Pump();
    RenderFrame();
    EXPECT_TRUE(IsDark(Pixel(32, 32)));
    EXPECT_FALSE(IsDark(Pixel(6, 6))) << "the new zone, 4 pixels in from the corner";
}

} // namespace
