#include "PbufferTest.h"

#include "tests/jucecorvelllib/widgets/displays/EqSpectrum/EqSpectrumTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
namespace gl = juce::gl;

const juce::Colour kCurve { 0xFFFF0000u };
const juce::Colour kHandles { 0xFF0000FFu };
const juce::Colour kFill { 0xFF00FF00u };
const juce::Colour kClear { 0x00000000u };

/** An equaliser display of 64 x 64 drawn into the off-screen context, without grid, labels
    or handles unless asked (filter range -30 to 20 dB: 0 dB is row 38 from the bottom). */
class EqSpectrumRenderTest : public PbufferTest, public EqSpectrumFixture
{
protected:
    static constexpr const char* kPlain = R"(grid-color="00000000" display-vertical-lines="0" filter-color="FFFF0000" )"
                                          R"(filter-curve-thickness="4" )";
    static constexpr const char* kBlueHandles = R"(filter-control-points-color="FF0000FF" )";

    EQSpectrum& Render(const std::string& attributes, const std::string& children, bool rebuild = true)
    {
        const ViewBuildResult built = Build(std::string(kPlain) + attributes, children);
        EXPECT_FALSE(built.Failed()) << built.mError;
        EQSpectrum& eq = Eq();
        eq.setSize(kSize, kSize);
        eq.UpdateChildrenBounds();
        if (rebuild)
            eq.RebuildForcedCurve();
        Draw(eq);
        return eq;
    }

    void Draw(EQSpectrum& eq)
    {
        gl::glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gl::glClear(gl::GL_COLOR_BUFFER_BIT | gl::GL_STENCIL_BUFFER_BIT);
        eq.RenderOpenGL();
    }

    /** The x of a cutoff parameter's handle in the hp/lp mode. */
    int CutoffColumn(EQSpectrum& eq, std::int32_t id)
    {
        const float plain = 20.0f + 19980.0f * mModel.mParameters[id].mValue;
        return static_cast<int>(std::lround(eq.FrequencyToX(plain)));
    }
};

TEST_F(EqSpectrumRenderTest, FlatForceEqCurveAndItsIdleHandles)
{
    if (IsSkipped())
        return;
    for (const std::int32_t id : { 11, 14, 17 })
        mModel.mParameters[id].mValue = 0.5f; // 0 dB
    // Every handle on the left edge, at half height.
    Render(std::string(kBlueHandles) + R"(filter-curve-type="force-eq" nb-spectrum-streams="1")", kStream + ForceEqParams());
    EXPECT_EQ(PixelFromBottom(50, 38), kCurve);
    EXPECT_EQ(PixelFromBottom(50, 50), kClear);
    EXPECT_EQ(PixelFromBottom(50, 26), kClear);
    // Outline rings of radius 14 and 8 round (0, 32), nothing between them.
    EXPECT_EQ(PixelFromBottom(14, 32), kHandles);
    EXPECT_EQ(PixelFromBottom(8, 32), kHandles);
    EXPECT_EQ(PixelFromBottom(11, 32), kClear);
    EXPECT_EQ(PixelFromBottom(2, 32), kClear);
}

TEST_F(EqSpectrumRenderTest, SelectedHandleIsFilled)
{
    if (IsSkipped())
        return;
    EQSpectrum& eq = Render(std::string(kBlueHandles) + R"(filter-curve-type="force-eq" nb-spectrum-streams="1" edited-band-param="1")",
                            kStream + ForceEqParams() + Param(19, "Edited_Band"));
    ASSERT_EQ(eq.GetSelectedBand(), 0);
    // Gains at their lowest: the handles sit on the bottom edge.
    EXPECT_EQ(PixelFromBottom(2, 2), kHandles);
    EXPECT_EQ(PixelFromBottom(20, 1), kHandles);
}

TEST_F(EqSpectrumRenderTest, HpLpOutlineRunsAcrossBetweenTheCutoffs)
{
    if (IsSkipped())
        return;
    mModel.mParameters[30].mValue = 0.02f;
    mModel.mParameters[31].mValue = 0.6f;
    EQSpectrum& eq = Render(R"(filter-curve-type="simple-hp-lp" nb-spectrum-streams="1" filter-control-points-color="00000000")",
                            kStream + HpLpParams(), false);
    const int hp = CutoffColumn(eq, 30);
    const int lp = CutoffColumn(eq, 31);
    ASSERT_LT(hp + 4, lp);
    const int middle = (hp + lp) / 2;
    // The top side at 0.8 of the height, the slopes down to the bottom edge.
    EXPECT_EQ(PixelFromBottom(middle, 51), kCurve);
    EXPECT_EQ(PixelFromBottom(middle, 40), kClear);
    EXPECT_EQ(PixelFromBottom(middle, 60), kClear);
    EXPECT_EQ(PixelFromBottom(lp, 25), kCurve);

}

TEST_F(EqSpectrumRenderTest, FeedbackCurvesAndTheFillBetweenThem)
{
    if (IsSkipped())
        return;
    mModel.SetCurve(40, std::vector<float>(kSize, -10.0f)); // row 25.6
    mModel.SetCurve(41, std::vector<float>(kSize, 10.0f));  // row 51.2
    const std::string params =
        R"(<multiple_params param="1"/><multiple_params param="40"/><multiple_params param="41"/><multiple_params param="42"/>)";
    EQSpectrum& eq = Render(R"(filter-curve-type="feedback" nb-spectrum-streams="1" nb-filter-feedbacks="2" )"
                            R"(filter-color-1="FFFF0000" filter-color-2="FFFF0000" fill-between-filters-color="FF00FF00" )"
                            R"(fill-between-filters="1,2")",
                            params, false);
    mModel.HostChange(40, 0.0f);
    mModel.HostChange(41, 0.0f);
    Draw(eq);
    // The fill is drawn over the inner halves of the strokes.
    EXPECT_EQ(PixelFromBottom(30, 24), kCurve);
    EXPECT_EQ(PixelFromBottom(30, 52), kCurve);
    EXPECT_EQ(PixelFromBottom(30, 38), kFill);
    EXPECT_EQ(PixelFromBottom(30, 60), kClear);
    EXPECT_EQ(PixelFromBottom(30, 10), kClear);

    // Hidden, a curve is gone at once, and the fill with it.
    eq.GetFilters().Display(2, 0);
    Draw(eq);
    EXPECT_EQ(PixelFromBottom(30, 52), kClear);
    EXPECT_EQ(PixelFromBottom(30, 38), kClear);
    EXPECT_EQ(PixelFromBottom(30, 26), kCurve);
}

} // namespace
