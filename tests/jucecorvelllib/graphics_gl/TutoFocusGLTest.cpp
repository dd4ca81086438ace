// Overlays while the view draws through OpenGL: the tutorial focus overlay's darkening and
// outlines, the zone picker's shade, popups, tooltips and the tips' dimming layer stay in their
// painting above an OpenGL layer.

#include "WindowTestSupport.h"

#include "jucecorvelllib/src/graphics/OpenGLRenderedSmartComponent.h"
#include "jucecorvelllib/src/tutorials/TutoFocusComponent.h"
#include "jucecorvelllib/src/tutorials/TutoZoneSelection.h"
#include "jucecorvelllib/src/widgets/displays/HighlightOverlay.h"
#include "jucecorvelllib/src/widgets/text/TooltipComponent.h"
#include "jucecorvelllib/src/widgets/windows/ATopLevelComponent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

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

/** An overlay shown over the white layer, both with their OpenGL context started. */
template <typename Overlay>
class OverWhiteLayerTest : public ViewFrameTest
{
protected:
    explicit OverWhiteLayerTest(const char* name) : mOverlay(name) {}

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

    WhiteLayer mWhite;
    Overlay mOverlay;
};

/** The 64 x 64 focus overlay over the white layer. */
class TutoFocusGLTest : public OverWhiteLayerTest<TutoFocusComponent>
{
protected:
    TutoFocusGLTest() : OverWhiteLayerTest("F") {}

    /** The overlay's own painting, as the window lays it over the frame. */
    juce::Image PaintedOverlay() { return mOverlay.createComponentSnapshot(mOverlay.getLocalBounds(), true, 1.0f); }

    /** Black at the overlay colour's alpha of 100. */
    static bool IsPaintedDark(juce::Colour c)
    {
        return std::abs(c.getAlpha() - 100) <= 2 && c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0;
    }
    static bool IsYellow(juce::Colour c) { return c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() < 60 && c.getAlpha() > 200; }

};

// The view's window lays its painted components over its OpenGL frame: drawn in the frame, the
// darkening would lie under the very components it dims. The frame leaves it to the painting,
// which keeps it while OpenGL runs.
TEST_F(TutoFocusGLTest, WithOpenGLRunningThePaintingDarkensAllButTheZoneAndOutlinesIt)
{
    mOverlay.zones = { Zone({ 16, 16, 32, 32 }) };
    mOverlay.UpdateFocus();
    RenderFrame();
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
    const juce::Image painted = PaintedOverlay();
    for (const Probe& p : probes)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(Pixel(p.x, p.y), juce::Colours::white) << "the frame leaves the layer below as it is";
        const juce::Colour c = painted.getPixelAt(p.x, p.y);
        EXPECT_EQ(IsPaintedDark(c), p.dark) << c.toString();
        if (!p.dark)
        {
            EXPECT_EQ(c.getAlpha(), 0);
        }
    }
    // The outline runs along the zone's edges, straight away from its rounded corners.
    EXPECT_TRUE(IsYellow(painted.getPixelAt(32, 15)) || IsYellow(painted.getPixelAt(32, 16)))
        << painted.getPixelAt(32, 15).toString() << " " << painted.getPixelAt(32, 16).toString();
    EXPECT_TRUE(IsYellow(painted.getPixelAt(15, 32)) || IsYellow(painted.getPixelAt(16, 32)))
        << painted.getPixelAt(15, 32).toString() << " " << painted.getPixelAt(16, 32).toString();
}

TEST_F(TutoFocusGLTest, AResizePlacesTheZonesAgainOnTheMessageThreadWhileFramesRun)
{
    mOverlay.zones = { Zone({ 16, 16, 32, 32 }) };
    mOverlay.UpdateFocus();
    RenderFrame();
    ASSERT_FALSE(IsPaintedDark(PaintedOverlay().getPixelAt(32, 32)));

    // Written but not yet placed: the painting keeps the last update.
    mOverlay.zones = { Zone({ 0, 0, 8, 8 }) };
    RenderFrame();
    EXPECT_FALSE(IsPaintedDark(PaintedOverlay().getPixelAt(32, 32)));

    // A resize marks it stale: the message thread places the zones again.
    mOverlay.UpdateChildrenBounds();
    RenderFrame();
    Pump();
    const juce::Image painted = PaintedOverlay();
    EXPECT_TRUE(IsPaintedDark(painted.getPixelAt(32, 32)));
    EXPECT_FALSE(IsPaintedDark(painted.getPixelAt(6, 6))) << "the new zone, 4 pixels in from the corner";
}

/** The tutorial editor's zone picker over the same white layer. */
class TutoZoneSelectionGLTest : public OverWhiteLayerTest<TutoZoneSelection>
{
protected:
    TutoZoneSelectionGLTest() : OverWhiteLayerTest("Zone Picker") {}
};

TEST_F(TutoZoneSelectionGLTest, WithOpenGLRunningThePaintingShadesAllButTheZoneAndOutlinesIt)
{
    mOverlay.zones = { Zone({ 16, 16, 32, 32 }) };
    mOverlay.RenderZones();
    RenderFrame();
    const juce::Image painted = mOverlay.createComponentSnapshot(mOverlay.getLocalBounds(), true, 1.0f);
    EXPECT_EQ(Pixel(4, 4), juce::Colours::white) << "the frame leaves the layer below as it is";
    EXPECT_EQ(painted.getPixelAt(4, 4).getAlpha(), 125) << "shaded outside the zone";
    EXPECT_EQ(painted.getPixelAt(32, 32).getAlpha(), 0) << "clear inside";
    EXPECT_EQ(painted.getPixelAt(32, 17), juce::Colour(0xFFFF0000)) << "the red outline";
}

/** Paints its content red, as a popup paints its panel or a dimming layer its shade. */
template <typename Base>
class Red : public Base
{
public:
    using Base::Base;

protected:
    void PaintCachedContent(juce::Graphics& g) override { g.fillAll(juce::Colours::red); }
};

class ShownAboveOthersGLTest : public OverWhiteLayerTest<Red<ATopLevelComponent>>
{
protected:
    ShownAboveOthersGLTest() : OverWhiteLayerTest("Popup") {}
};

// Drawn in the frame, a popup's panel would lie under the painted form it covers (its text over
// the form's fields), a tooltip under the control it describes.
TEST_F(ShownAboveOthersGLTest, PopupsTooltipsAndTheTipsDimmingArePaintedWhileOpenGLRuns)
{
    Red<TooltipComponent> tooltip("Tooltip");
    Red<HighlightOverlay> highlight("Highlight Overlay", {});
    const std::pair<const char*, OpenGLRenderedSmartComponent*> cases[] = {
        { "a popup", &mOverlay }, { "a tooltip", &tooltip }, { "the tips' dimming layer", &highlight }
    };
    for (const auto& [what, overlay] : cases)
    {
        SCOPED_TRACE(what);
        if (overlay != &mOverlay)
        {
            Show(*overlay);
            overlay->OnOpenGLContextCreated();
        }
        RenderFrame();
        RenderFrame();
        EXPECT_EQ(Pixel(32, 32), juce::Colours::white) << "the frame leaves it out";
        EXPECT_FALSE(overlay->IsContentDrawnByOpenGL());
        EXPECT_EQ(overlay->createComponentSnapshot(overlay->getLocalBounds(), true, 1.0f).getPixelAt(32, 32),
                  juce::Colours::red)
            << "its painting keeps its content";
        if (overlay != &mOverlay)
        {
            overlay->OnOpenGLContextClosing();
            overlay->setVisible(false);
        }
    }
}

} // namespace
