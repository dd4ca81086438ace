/*
 * Checks the distortion curve twice: as numbers, through the static function that maps an amount
 * to a drive, and as pixels of a rendered screen. The fixture puts the drive into the model before
 * it builds the screen, and a later host change must show in the next rendering of the same
 * screen.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/screens/DistortionScreen.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::DistortionScreen;

const juce::Colour kFill(0xFF0000FF);

/** A 100 x 100 screen on parameter 1: blue quadrants, a red curve 3 pixels thick. */
class DistortionScreenTest : public EditorFixture
{
protected:
    std::unique_ptr<DistortionScreen> Make(float drive)
    {
        mModel.mParameters[1].mValue = drive;
        return BuildStyled<DistortionScreen>(R"(<distortion-screen param="1" bg-color="FF0000FF" border-color="FFFF0000"/>)",
                                       100, 100);
    }
    // Scale 1 makes one image pixel equal one screen pixel, and places that nothing painted keep
    // alpha 0.
    static juce::Image Render(DistortionScreen& screen)
    {
        return screen.createComponentSnapshot(screen.getLocalBounds(), false, 1.0f);
    }
    // The margins tolerate blended edges, yet reject both the blue fill and the transparent gap
    // between the quadrants.
    static bool IsCurve(juce::Colour c) { return c.getAlpha() > 200 && c.getRed() > 200 && c.getBlue() < 60; }
};

TEST_F(DistortionScreenTest, TheDriveRunsThroughItsTableFromOneToSix)
{
    struct Case
    {
        float amount;
        float drive;
    };
    // Amounts outside 0..1 give the value of the nearer end. The table is not a straight line:
    // that would give 1 + 5 * 0.55 = 3.75 at 0.55, where 2.8 is expected.
    const Case cases[] {{-0.5f, 1.0f}, {0.0f, 1.0f}, {0.05f, 1.1f}, {0.55f, 2.8f}, {0.95f, 5.725f}, {1.0f, 6.0f}, {3.0f, 6.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(DistortionScreen::DriveOf(c.amount), c.drive, 1e-5f) << c.amount;
}

TEST_F(DistortionScreenTest, TheCurveCrossesTheMiddleBetweenFourQuadrants)
{
    const auto screen = Make(0.55f);
    const juce::Image image = Render(*screen);
    // At x = w / 2 the curve passes through y = (h + t) / 2 = 51.5.
    EXPECT_TRUE(IsCurve(image.getPixelAt(50, 51))) << image.getPixelAt(50, 51).toString();
    EXPECT_FALSE(IsCurve(image.getPixelAt(50, 46)));
    EXPECT_FALSE(IsCurve(image.getPixelAt(50, 57)));
    // Quadrants of (100 - 3) / 2 pixels, with a cross 3 pixels wide between them.
    const juce::Point<int> quadrants[] {{10, 10}, {90, 10}, {10, 90}, {60, 30}};
    for (const juce::Point<int> at : quadrants)
        EXPECT_EQ(image.getPixelAt(at.x, at.y), kFill) << at.toString();
    // The quadrants are 48.5 pixels wide, so the cross covers 48.5 to 51.5 and pixel 50 falls in
    // it, away from the curve.
    EXPECT_EQ(image.getPixelAt(50, 10).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(10, 50).getAlpha(), 0);
    EXPECT_FALSE(screen->IsRepaintingOnMouseActivity());
}

TEST_F(DistortionScreenTest, AStrongerDriveBendsTheCurveTowardsTheEdges)
{
    // At x = 25 a drive of 1 sits at y ≈ 74, a drive of 6 against the bottom.
    const auto screen = Make(0.0f);
    EXPECT_TRUE(IsCurve(Render(*screen).getPixelAt(25, 74)));
    mModel.HostChange(1, 1.0f);
    const juce::Image strong = Render(*screen);
    EXPECT_FALSE(IsCurve(strong.getPixelAt(25, 74)));
    // Row 99 is the last one of the 100 pixel high screen, so the curve has reached the edge
    // there.
    EXPECT_TRUE(IsCurve(strong.getPixelAt(25, 99))) << strong.getPixelAt(25, 99).toString();
}

} // namespace
