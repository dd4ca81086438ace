// The sample displays drawn by OpenGL into an off-screen frame: the waveform line and its
// edges, the filled outlines of the sample viewer, and the markers with their shaded outside.

#include "WindowTestSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Samples/AudioFixtures.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/Samples/MultiSampleMemory.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleMarker.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleViewer.h"
#include "jucecorvelllib/src/widgets/displays/SampleViews/SampleWaveformViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

class SampleViewsGLTest : public ViewFrameTest
{
protected:
    /** The reddest pixel of column x between rows from and to. */
    int MaxRed(int x, int from, int to) const
    {
        int red = 0;
        for (int y = from; y <= to; ++y)
            red = std::max(red, static_cast<int>(Pixel(x, y).getRed()));
        return red;
    }

    TestParameterModel mModel;
    std::filesystem::path mFolder = MakeTempFolder("sample-views-gl");
};

TEST_F(SampleViewsGLTest, TheWaveformIsALineZoomedInAndColumnEdgesZoomedOut)
{
    if (IsSkipped())
        return;
    const std::filesystem::path file = mFolder / "ramp.wav";
    ASSERT_TRUE(WriteAudioFixture(file, kWavFloat, 1, 64000));
    SampleWaveformViewer viewer("wave", &mModel, 1);
    Show(viewer);
    ASSERT_TRUE(viewer.LoadFile(file.wstring()));

    // About a thousand frames a column: each spans the fixture's whole ramp, 0 to 0.49, drawn
    // upwards from the middle (y = 32) by up to 0.4 of the height.
    RenderFrame();
    EXPECT_EQ(MaxRed(30, 0, 12), 0) << "above the loudest sample";
    EXPECT_EQ(MaxRed(30, 36, 63), 0) << "below the quietest one";
    EXPECT_EQ(MaxRed(30, 0, 63), 0) << "the curve colour defaults to transparent";

    const auto xml = ParseXml(R"(<samplewaveformviewer curve-color="#FFFF0000" glow-color="#FF0000FF"/>)");
    DeclarativeUI::SShared shared;
    viewer.InitFromXML(*xml->mRoot, shared);
    RenderFrame();
    EXPECT_GE(Pixel(30, 25).getRed(), 200) << "inside the column's edges";
    EXPECT_EQ(MaxRed(30, 0, 14), 0);
    EXPECT_EQ(MaxRed(30, 36, 63), 0);

    // 64 frames on 64 pixels around frame 930, where the ramp is near 0.45: a line near
    // y = 32 - 25.6 * 0.45.
    viewer.NewZoom(0.001, 930.0 / 64000.0);
    RenderFrame();
    EXPECT_TRUE(viewer.IsZoomedMode());
    EXPECT_GE(MaxRed(30, 19, 22), 200) << "on the line";
    EXPECT_EQ(MaxRed(30, 40, 63), 0);
    const juce::Colour middle = Pixel(30, 32);
    EXPECT_GT(middle.getRed(), 40) << "the half-transparent centre line";
    EXPECT_LT(middle.getRed(), 220);
}

MultiSampleMemory::SampleData Alternating(float high, float low)
{
    MultiSampleMemory::SampleData sample;
    sample.mChannels = 1;
    sample.mFrames = 128;
    for (int i = 0; i < 128; ++i)
        sample.mLeft.push_back(i % 2 == 0 ? high : low);
    return sample;
}

TEST_F(SampleViewsGLTest, TheSampleViewerFillsItsOutline)
{
    if (IsSkipped())
        return;
    MultiSampleMemory memory(0, 1);
    SampleViewer viewer("viewer", &memory, 0, juce::Colours::lime);
    Show(viewer);
    viewer.UpdateChildrenBounds();

    // Between 0.5 above and 0.5 below the centre: the middle band is filled, the margins not.
    memory.SetSampleData(0, Alternating(0.5f, -0.5f));
    RenderFrame();
    EXPECT_EQ(Pixel(30, 32), juce::Colours::lime);
    EXPECT_EQ(Pixel(30, 20), juce::Colours::lime);
    EXPECT_EQ(Pixel(30, 5), juce::Colours::black);
    EXPECT_EQ(Pixel(30, 60), juce::Colours::black);

    // Positive values lie above the centre: a flat 0.5 is a thin band in the upper half.
    memory.SetSampleData(0, Alternating(0.5f, 0.5f));
    RenderFrame();
    EXPECT_EQ(Pixel(30, 19), juce::Colours::lime);
    EXPECT_EQ(Pixel(30, 32), juce::Colours::black);
    EXPECT_EQ(Pixel(30, 45), juce::Colours::black);
}

TEST_F(SampleViewsGLTest, TheMarkersShadeTheOutsideAndDrawTheirLines)
{
    if (IsSkipped())
        return;
    mModel.mParameters[1].mValue = 0.25f;
    mModel.mParameters[2].mValue = 0.75f;
    mModel.mParameters[3].mValue = 0.5f;
    mModel.mParameters[4].mValue = 0.625f;
    SampleMarker marker("markers", &mModel, {1, 2, 3, 4}, {"Sample Start", "Sample End", "Loop Start", "Loop End"});
    marker.SetLoopFillColour(juce::Colour(0xFF0000FF));
    Show(marker);
    marker.UpdateViewFromModelAll();
    RenderFrame();
    // The default shade is light grey at alpha 51 (the frame's own alpha is blended as well,
    // so only the grey's range is certain).
    const juce::Colour outside = Pixel(5, 32);
    EXPECT_GT(outside.getRed(), 30);
    EXPECT_LT(outside.getRed(), 80);
    EXPECT_EQ(outside.getRed(), outside.getBlue());
    EXPECT_EQ(Pixel(58, 32), outside);
    EXPECT_EQ(Pixel(24, 32), juce::Colours::black) << "between the start and the loop";
    EXPECT_EQ(Pixel(16, 32), juce::Colours::white) << "the start line";
    EXPECT_EQ(Pixel(48, 32), juce::Colours::white) << "the end line";
    EXPECT_EQ(Pixel(36, 32), juce::Colours::blue) << "the loop fill";
    // The inactive loop's lines are half-transparent white over the blue fill.
    const juce::Colour loopLine = Pixel(32, 32);
    EXPECT_GT(loopLine.getRed(), 80);
    EXPECT_LT(loopLine.getRed(), 180);
    EXPECT_EQ(loopLine.getBlue(), 255);
}

} // namespace
