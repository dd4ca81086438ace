/*
 * Renders the flat and the stacked wave table viewers over the built-in table and checks strokes,
 * fills and ribbons by pixel. Expected places come from the same layout and mesh functions the
 * namespace offers, not from fixed numbers, so the probes follow a change of layout. Both tests
 * then move the position parameter and check that the next frame shows another wave.
 */
#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"

#include "tincto_shared/gui/WaveTable3DViewer.h"
#include "tincto_shared/gui/WaveTableViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace WaveTable = TinctoShared::WaveTable;

/** A 64 x 64 viewer over the built-in table, position 0 (the sine), on black. */
class WaveTableRenderTest : public ScreenRenderTest
{
protected:
    // The two colours are told apart by role: the flat viewer strokes its wave in the background
    // colour, the stack draws its position ribbon in the foreground colour.
    template <typename T>
    std::unique_ptr<T> MakeViewer(const std::string& xml)
    {
        mModel.mParameters[1].mName = "Position";
        mModel.mParameters[2].mName = "Morph";
        auto viewer = Make<T>(xml);
        viewer->GetBackground().SetColour(kLine);
        viewer->GetForeground().SetColour(kCurve);
        viewer->UpdateAfterChildrenLoading();
        return viewer;
    }

    /** The GL row (y upwards) of a height, as a probe row from the top. */
    static int Row(float y) { return kSize - 1 - static_cast<int>(std::floor(y)); }
};

TEST_F(WaveTableRenderTest, TheWaveIsStrokedAndFilledTowardsTheCentreLine)
{
    auto viewer = MakeViewer<TinctoShared::WaveTableViewer>(
        R"(<wtviewer><multiple_params param="1" title="wt-pos-mod"/></wtviewer>)");
    RenderFrame();
    const WaveTable::WaveArea area = WaveTable::WaveArea::ForHeight(static_cast<float>(kSize));
    const float crest = area.Centre() + area.mHeight / 2.0f;
    const float trough = area.Centre() - area.mHeight / 2.0f;
    // A sine over 64 columns has its crest at a quarter, column 16, and its trough at three
    // quarters, column 48. Half a pixel inwards lands the probe in the stroke.
    EXPECT_EQ(Pixel(16, Row(crest - 0.5f)), kLine) << "the stroke at the crest";
    EXPECT_EQ(Pixel(48, Row(trough + 0.5f)), kLine) << "the stroke at the trough";
    const juce::Colour inside = Pixel(16, Row(crest - 6.0f));
    EXPECT_FALSE(IsBlack(inside)) << "the gradient under the crest";
    // Over black, less than half of the blue means the fill is well below full opacity.
    EXPECT_LT(inside.getBlue(), kLine.getBlue() / 2) << "and it is translucent";
    EXPECT_TRUE(IsBlack(Pixel(16, Row(trough + 6.0f)))) << "nothing on the other side of the centre line";
    EXPECT_FALSE(IsBlack(Pixel(48, Row(trough + 6.0f))));
    EXPECT_TRUE(IsBlack(Pixel(48, Row(crest - 6.0f))));

    mModel.HostChange(1, 1.0f); // the square
    RenderFrame();
    EXPECT_EQ(Pixel(16, Row(crest - 0.5f)), kLine);
    EXPECT_EQ(Pixel(48, Row(trough + 0.5f)), kLine);
    EXPECT_FALSE(IsBlack(Pixel(40, Row(trough + 6.0f)))) << "the square's low half is filled";
}

TEST_F(WaveTableRenderTest, TheStackDrawsLitRibbonsAndThePositionOnTop)
{
    // Here the position is the third declared parameter, so param 1 stands third and HostChange(1,
    // ...) still moves it.
    auto viewer = MakeViewer<TinctoShared::WaveTable3DViewer>(
        R"(<wt3dviewer><multiple_params param="3"/><multiple_params param="4"/>)"
        R"(<multiple_params param="1"/><multiple_params param="2"/></wt3dviewer>)");
    // Built for the size of the screen, so its vertices are pixel positions and the probes can aim
    // at a point of a given wave.
    const WaveTable::WaveMesh mesh
        = WaveTable::BuildWaveMesh(WaveTable::BuiltInTable(), WaveTable::StackLayout::ForSize(kSize, kSize));
    const auto probe = [&](int wave, int point) {
        const WaveTable::Vec3 v = mesh.mVertices[mesh.Index(wave, point)];
        return Pixel(static_cast<int>(v.x), Row(v.y));
    };
    RenderFrame();
    EXPECT_EQ(probe(0, 20), kCurve) << "the position ribbon on the first wave";
    const juce::Colour ribbon = probe(2, 20);
    EXPECT_FALSE(IsBlack(ribbon)) << "a lit ribbon";
    EXPECT_NE(ribbon, kCurve);
    EXPECT_TRUE(IsBlack(Pixel(kSize / 2, 3))) << "nothing above the stack";

    // Of the three steps between the first and the last wave, 2/3 makes two, which is wave index
    // 2. The old ribbon must lose the colour as well.
    mModel.HostChange(1, 2.0f / 3.0f);
    RenderFrame();
    EXPECT_EQ(probe(2, 20), kCurve) << "the position moved to the third wave";
    EXPECT_NE(probe(0, 20), kCurve);
}

} // namespace
