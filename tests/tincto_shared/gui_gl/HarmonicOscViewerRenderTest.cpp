/*
 * Draws the harmonic viewer in a real OpenGL window and checks single pixels of the frame. SetUp
 * fills the model, shows the viewer and stores one visible partial as bytes in parameter 1; each
 * test may then change the model, has to call RenderFrame, and reads the result with Pixel. The
 * column of that partial, mX, is computed with the viewer's own axis, so the probes follow its
 * mapping.
 */
#include "tests/jucecorvelllib/graphics_gl/WindowTestSupport.h"
#include "tests/tincto_shared/gui/HarmonicTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::HarmonicOscViewer;

const juce::Colour kBar {0xFFFFFFFFu};
const juce::Colour kSelected {0xFF3060FFu};

// Alpha is ignored, so a cleared transparent pixel counts as black too.
bool IsBlack(juce::Colour c)
{
    return c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0;
}

/** A 64 x 64 viewer on 20 Hz .. 20 kHz with one partial at the axis middle: full scale above,
    -20 dB below. */
class HarmonicRenderTest : public ViewFrameTest
{
protected:
    void SetUp() override
    {
        ViewFrameTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so this one has to stop by
        // itself before it shows anything.
        if (IsSkipped())
            return;
        FillHarmonicParameters(mModel);
        mViewer = MakeShownHarmonicViewer(mModel, kBar, kSelected);
        Show(*mViewer);
        mViewer->UpdateAfterChildrenLoading();
        const float middle = std::sqrt(20.0f * 20000.0f);
        mX = static_cast<int>(std::round(HarmonicOscViewer::ComputeAxis(20.0f, 20000.0f, kSize).X(middle)));
        HarmonicPartials partials = Harmonics(0, 0.0f, 0.0f, 0.0f);
        partials[0] = {middle, 1.0f, 0.1f};
        partials[1] = {10.0f, 1.0f, 1.0f}; // below the axis
        mModel.SetBytes(1, PartialBytes(partials));
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    DataParameterModel mModel;
    std::unique_ptr<ShownHarmonicViewer> mViewer;
    int mX = 0;
};

TEST_F(HarmonicRenderTest, DrawsTheCentreLineAndEachPartialAboveAndBelowIt)
{
    RenderFrame();
    EXPECT_EQ(Pixel(4, 31), kBar) << "the centre line";
    EXPECT_EQ(Pixel(mX, 2), kBar) << "the first amplitude reaches the top";
    // 0.1 is -20 dB, and two thirds of the 32 rows below the centre end near row 53: row 45 is
    // inside the bar, row 60 is not.
    EXPECT_EQ(Pixel(mX, 45), kBar) << "the second hangs two thirds of the way down";
    EXPECT_TRUE(IsBlack(Pixel(mX, 60)));
    EXPECT_TRUE(IsBlack(Pixel(mX + 3, 10))) << "bars are one pixel wide";
    EXPECT_TRUE(IsBlack(Pixel(0, 10))) << "the partial below the axis is not drawn";
}

TEST_F(HarmonicRenderTest, TheWindowsPartialTakesTheSelectedColour)
{
    mModel.HostChange(4, 0.5f); // window position 0.5, size 0: start -1, end -1 .. partial 0 not in it
    mModel.HostChange(5, 1.0f); // size 1: the window ends on partial 0
    RenderFrame();
    EXPECT_EQ(Pixel(mX, 2), kSelected);
    EXPECT_EQ(Pixel(4, 31), kBar) << "the centre line keeps the bar colour";
}

TEST_F(HarmonicRenderTest, SilentDataFadesTheLastBarsOut)
{
    mModel.SetBytes(1, std::vector<std::uint8_t>(HarmonicOscViewer::kDataBytes, 0));
    RenderFrame();
    EXPECT_EQ(Pixel(mX, 2), kBar) << "the last bars stay while the fade starts";
    // Ten ticks take the bars to half strength, ten more to nothing.
    for (int tick = 0; tick < 10; ++tick)
        mViewer->timerCallback();
    RenderFrame();
    const juce::Colour half = Pixel(mX, 2);
    // The read-back image is un-premultiplied by the frame's own alpha: weigh it back.
    EXPECT_NEAR(half.getRed() * half.getAlpha() / 255.0, 128.0, 4.0) << "half way";
    for (int tick = 0; tick < 10; ++tick)
        mViewer->timerCallback();
    RenderFrame();
    EXPECT_TRUE(IsBlack(Pixel(mX, 2))) << "faded out";
    EXPECT_EQ(Pixel(4, 31), kBar) << "the centre line does not fade";
}

} // namespace
