#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"

#include "orrerycommon/src/gui/DistortionScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::BitCrusherScreen;
using OrreryCommon::DriveScreen;
using OrreryCommon::MultiDistScreen;
using OrreryCommon::WaveFolderScreen;

// 64 x 64 with margins 3.2 and 6.4: the drawing area is 57.6 x 51.2, its centre line 32 up.
constexpr double kCentreRow = 63.0 - 31.5;
constexpr double kTopRow = 63.0 - 57.6;
constexpr double kBottomRow = 63.0 - 6.4;

/** The middle of the rows of column x in the curve colour; -1 for none. */
class DistortionRenderTest : public ScreenRenderTest
{
protected:
    double CurveRow(int x) const
    {
        const std::vector<int> rows = CurveRows(x);
        return rows.empty() ? -1.0 : (rows.front() + rows.back()) / 2.0;
    }
};

TEST_F(DistortionRenderTest, DriveDrawsOneSinePeriodOverAFillFadingTowardsTheCentreLine)
{
    mModel.mParameters[1].mValue = 0.0f;
    const auto screen = Make<DriveScreen>(R"(<drivescreen><multiple_params param="1"/></drivescreen>)");
    RenderFrame();
    // A quarter period in (x 17) the sine is at the top, three quarters in (x 45) at the bottom.
    EXPECT_NEAR(CurveRow(17), kTopRow, 1.5);
    EXPECT_NEAR(CurveRow(45), kBottomRow, 1.5);
    EXPECT_EQ(Pixel(1, 32), kLine) << "the centre line left of the curve";
    const juce::Colour fill = Pixel(17, 15);
    EXPECT_FALSE(IsBlack(fill)) << "between the curve and the centre line";
    EXPECT_GT(fill.getGreen(), fill.getBlue());
    EXPECT_GT(Pixel(17, 10).getGreen(), Pixel(17, 26).getGreen()) << "stronger towards the outer edge";
    EXPECT_TRUE(IsBlack(Pixel(45, 20))) << "above the centre where the sine is below it";
    EXPECT_TRUE(IsBlack(Pixel(17, 45))) << "below the centre where the sine is above it";
}

TEST_F(DistortionRenderTest, WithoutAnAlphaAmountOnlyTheCurveAndTheLineAreDrawn)
{
    const auto screen
        = Make<DriveScreen>(R"(<drivescreen pretty-alpha-amount="0"><multiple_params param="1"/></drivescreen>)");
    RenderFrame();
    EXPECT_NEAR(CurveRow(17), kTopRow, 1.5);
    EXPECT_TRUE(IsBlack(Pixel(17, 15)));
    EXPECT_EQ(Pixel(1, 32), kLine);
}

TEST_F(DistortionRenderTest, TheWaveFolderFoldsThePeakBackToTheCentre)
{
    mModel.mParameters[1].mValue = 0.0f;
    mModel.mParameters[2].mItems = {"Sine", "Triangle", "Rich"};
    const auto screen = Make<WaveFolderScreen>(
        R"(<wavefolderscreen><multiple_params param="1"/><multiple_params param="1"/>)"
        R"(<multiple_params param="2"/></wavefolderscreen>)");
    RenderFrame();
    EXPECT_NEAR(CurveRow(17), kTopRow, 1.5) << "no fold: the plain sine";
    // Fold 1 of 6: the sine's top reads the table half a period in, back at 0.
    mModel.HostChange(1, 1.0f / 6.0f);
    RenderFrame();
    EXPECT_NEAR(CurveRow(17), kCentreRow, 1.5);
    // A fold type past the three tables draws as the last one rather than reading past it.
    mModel.mParameters[2].mItems = {"Sine", "Triangle", "Rich", "Unknown", "Unknown"};
    mModel.HostChange(2, 1.0f);
    RenderFrame();
    EXPECT_NE(CurveRow(17), -1.0);
}

TEST_F(DistortionRenderTest, TheMultiDistortionClipsAndSpansTheFullHeight)
{
    // Drive gain 1 (view 0.50208) through the hard clip (type 2): 2u, clipped past |u| = 0.5.
    mModel.mParameters[1].mValue = 0.50208f;
    mModel.mParameters[2].mItems = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    mModel.mParameters[2].mValue = 2.0f / 15.0f;
    const auto screen = Make<MultiDistScreen>(
        R"(<multidistscreen><multiple_params param="1"/><multiple_params param="1"/>)"
        R"(<multiple_params param="2"/></multidistscreen>)");
    RenderFrame();
    EXPECT_NEAR(CurveRow(53), kTopRow, 1.5) << "clipped at the top";
    EXPECT_NEAR(CurveRow(10), kBottomRow, 1.5) << "clipped at the bottom";
    // Half way up the rise: u = 0.25 at x = 3.2 + 36.
    EXPECT_NEAR(CurveRow(39), 63.0 - (6.4 + 0.75 * 51.2), 1.5);
    EXPECT_FALSE(IsBlack(Pixel(53, 12))) << "the fill under the clipped top";
}

TEST_F(DistortionRenderTest, TheBitCrusherQuantisesTheSine)
{
    // 1.5 bits (value 1 of the default range) without downsampling: the sine's top half is one
    // plateau at 2 / 3.
    mModel.mParameters[1].mValue = 1.0f;
    mModel.mParameters[2].mValue = 0.0f;
    const auto screen = Make<BitCrusherScreen>(
        R"(<bitcrusherscreen><multiple_params param="1"/><multiple_params param="-1"/>)"
        R"(<multiple_params param="2"/></bitcrusherscreen>)");
    RenderFrame();
    const double plateau = 63.0 - (6.4 + (2.0 / 3.0 + 1.0) * 0.5 * 51.2);
    EXPECT_NEAR(CurveRow(14), plateau, 1.5);
    EXPECT_NEAR(CurveRow(20), plateau, 1.5) << "where the plain sine would be at the top";
    mModel.HostChange(1, 0.0f); // 16 bits: close to the sine
    RenderFrame();
    EXPECT_NEAR(CurveRow(17), kTopRow, 1.5);
}

} // namespace
