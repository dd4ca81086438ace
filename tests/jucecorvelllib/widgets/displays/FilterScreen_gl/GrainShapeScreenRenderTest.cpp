// One OpenGL frame of the grain shape screen: the curve where its shape puts it, the fading
// fill stencilled under it and nothing above.

#include "ScreenRenderFixture.h"

#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

const std::string kGrainParams = R"(<multiple_params param="21"/><multiple_params param="22"/>)"
                                 R"(<multiple_params param="23"/>)";

/** The grain screen draws in the component's colour, not in its foreground fill. */
class GrainRenderTest : public ScreenRenderTest
{
protected:
    std::unique_ptr<GrainShapeScreen> MakeGrain(const std::string& xml)
    {
        auto screen = Make<GrainShapeScreen>(xml);
        screen->GetForeground().SetColour(kLine);
        screen->GetTextPart().SetColour(kCurve);
        return screen;
    }
};

TEST_F(GrainRenderTest, AFlatTrapezoidDrawsItsTopWithTheFillUnderIt)
{
    mModel.mParameters[21].mItems = {"0", "1", "2"};
    mModel.mParameters[21].mValue = 0.5f; // shape 1
    mModel.mParameters[22].mValue = 0.0f; // no edges: 1 across the drawing width
    const auto screen = MakeGrain("<grainshapescreen>" + kGrainParams + "</grainshapescreen>");
    RenderFrame();
    // Margin 6.4 and amplitude 51.2 of 64: the top 57.6 rows up (row 6), the baseline row 57.
    const std::vector<int> top = CurveRows(32);
    ASSERT_FALSE(top.empty()) << "the curve is drawn";
    EXPECT_NEAR((top.front() + top.back()) / 2.0, 6.0, 1.5);
    // Column 1 holds the rising edge down to the baseline outside the margin.
    const std::vector<int> edge = CurveRows(1);
    ASSERT_FALSE(edge.empty()) << "the baseline outside the margin";
    EXPECT_NEAR(edge.back(), 58.0, 1.5);
    EXPECT_TRUE(IsBlack(Pixel(32, 1))) << "nothing above the curve";
    const juce::Colour under = Pixel(32, 14);
    EXPECT_FALSE(IsBlack(under)) << "the fill under the top";
    EXPECT_NE(under, kCurve);
    EXPECT_GT(under.getGreen(), under.getRed());
    EXPECT_GT(under.getGreen(), Pixel(32, 50).getGreen()) << "the fill fades towards the baseline";
}

TEST_F(GrainRenderTest, TheGaussianIsHighestInTheMiddle)
{
    mModel.mParameters[21].mItems = {"3"};
    mModel.mParameters[22].mValue = 0.2f;
    const auto screen = MakeGrain("<grainshapescreen shape-order=\"3\">" + kGrainParams
                                               + "</grainshapescreen>");
    RenderFrame();
    const std::vector<int> middle = CurveRows(32);
    const std::vector<int> side = CurveRows(12);
    ASSERT_FALSE(middle.empty());
    ASSERT_FALSE(side.empty());
    EXPECT_LT(middle.front(), side.front() - 20) << "the peak lies well above the flank";
}

} // namespace
