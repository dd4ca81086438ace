#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"

#include "orrerycommon/src/gui/DistortionScreens.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::DriveScreen;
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

} // namespace
