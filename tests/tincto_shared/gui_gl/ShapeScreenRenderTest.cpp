/*
 * Renders a shape screen with a type and an amount parameter and checks the stroke, the fill and
 * the empty areas by pixel. Make sets up the model, builds the screen from XML and shows it; the
 * tests then render a frame and probe column 32, where the peak lies, or change the type and
 * render again.
 */
#include "tests/jucecorvelllib/widgets/displays/FilterScreen_gl/ScreenRenderFixture.h"

#include "tincto_shared/gui/ShapeScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::ShapeScreen;

/** A 64 x 64 shape screen rendered through the view's OpenGL tree, on its own black background. */
class ShapeScreenRenderTest : public ScreenRenderTest
{
protected:
    // The type value runs over ten items, and the tests pass the middle of an item's range: 0.05 *
    // 10 = 0.5 is item 0, 0.95 * 10 = 9.5 is item 9.
    std::unique_ptr<ShapeScreen> Make(float typeValue, float amount)
    {
        mModel.mParameters[1].mName = "Type";
        mModel.mParameters[1].mItems = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        mModel.mParameters[1].mValue = typeValue;
        mModel.mParameters[2].mName = "Amount";
        mModel.mParameters[2].mValue = amount;
        // Kept in the fixture so that the root node stays valid after this call returns.
        mDocuments.push_back(ParseXml(R"(<shapescreen><multiple_params param="1" title="env-type"/>)"
                                      R"(<multiple_params param="2" title="env-param"/></shapescreen>)"));
        mShared.mParameterControllerGenerator = &mModel;
        auto screen = ShapeScreen::Create(*mDocuments.back()->mRoot, "Shape", mShared);
        screen->GetBackground().SetColour(kCurve);
        Show(*screen);
        screen->UpdateAfterChildrenLoading();
        return screen;
    }
};

TEST_F(ShapeScreenRenderTest, ATriangleIsStrokedAtItsPeakAndFilledBelowWithAFadingGradient)
{
    const auto screen = Make(0.05f, 0.5f); // type 0, peak in the middle
    RenderFrame();
    // Baseline 6.4 and top 57.6 pixels up: the peak's row from the top is 64 - 1 - 57.6.
    const std::vector<int> peak = CurveRows(32);
    ASSERT_FALSE(peak.empty()) << "the outline is drawn at the peak";
    EXPECT_NEAR((peak.front() + peak.back()) / 2.0, 5.4, 1.5);
    const juce::Colour high = Pixel(32, 16);
    const juce::Colour low = Pixel(32, 50);
    EXPECT_FALSE(IsBlack(high)) << "the fill under the peak";
    EXPECT_NE(high, kCurve);
    EXPECT_GT(high.getGreen(), high.getRed());
    EXPECT_GT(high.getGreen(), low.getGreen()) << "the gradient fades towards the baseline";
    // A quarter of the way to the peak the edge is 6.4 + 51.2 / 4 = 19.2 pixels up, while row 16
    // is about 47 up.
    EXPECT_TRUE(IsBlack(Pixel(8, 16))) << "nothing above the rising edge";
    EXPECT_TRUE(IsBlack(Pixel(32, 62))) << "nothing below the baseline";
}

TEST_F(ShapeScreenRenderTest, AnUnknownTypeIsAFlatLineOnTheBaseline)
{
    const auto screen = Make(0.95f, 0.5f); // type 9
    RenderFrame();
    const std::vector<int> rows = CurveRows(32);
    ASSERT_FALSE(rows.empty());
    // The baseline is 6.4 pixels up, so the stroke is centred near row 56.6.
    EXPECT_NEAR((rows.front() + rows.back()) / 2.0, 63 - 6.4, 1.5);
    EXPECT_TRUE(IsBlack(Pixel(32, 16)));
}

TEST_F(ShapeScreenRenderTest, AChangedTypeShowsInTheNextFrame)
{
    const auto screen = Make(0.95f, 0.5f);
    RenderFrame();
    EXPECT_TRUE(IsBlack(Pixel(32, 16)));
    // The screen is not rebuilt or notified by the test, and the black pixel before proves that
    // the fill is new.
    mModel.HostChange(1, 0.05f);
    RenderFrame();
    EXPECT_FALSE(IsBlack(Pixel(32, 16))) << "the triangle's fill";
}

} // namespace
