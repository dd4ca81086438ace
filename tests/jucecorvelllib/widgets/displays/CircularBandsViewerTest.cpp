/*
 * Tests a circular view whose closed curve is pushed outwards by one parameter per band. Each test
 * builds the view from XML, sends values through the parameter model, calls RebuildCurve and then
 * reads the points, angles or level back. The rebuild has to be asked for, because a change of
 * value or size only marks the curve dirty. The expected radii follow one rule for a 200 pixel
 * square, 7 + 85 x value, and scale with the smaller side.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/actions/ActionsTestSupport.h"

#include "jucecorvelllib/src/widgets/displays/CircularBandsViewer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;

// Titles always count from Band0, while the parameter ids start at firstParam: two bands from 5
// give Band0 on 5 and Band1 on 6.
std::string BandParams(int count, int firstParam = 1)
{
    std::string xml;
    for (int i = 0; i < count; ++i)
        xml += "<multiple_params param=\"" + std::to_string(firstParam + i) + "\" title=\"Band" + std::to_string(i) + "\"/>";
    return xml;
}

class BandsTest : public ::testing::Test
{
protected:
    BandsTest()
    {
        // Eight named parameters are enough for the largest band count used here, and ids start at
        // 1 to match the default of BandParams.
        for (int id = 1; id <= 8; ++id)
            mView.mModel.mParameters[id].mName = "B" + std::to_string(id);
    }

    CircularBandsViewer& Build(const std::string& attributes, int bands, int width = 200, int height = 200)
    {
        const auto built = mView.Build("<circular-bands-view title=\"C\" x=\"0\" y=\"0\" w=\"" + std::to_string(width)
                                           + "\" h=\"" + std::to_string(height) + "\" " + attributes + ">"
                                           + BandParams(bands) + "</circular-bands-view>",
                                       "");
        // An EXPECT and not an ASSERT, because a fatal assertion can only be used in a function
        // returning void.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return mView.Find<CircularBandsViewer>("C");
    }

    void SetAll(float value, int count)
    {
        for (int id = 1; id <= count; ++id)
            mView.mModel.HostChange(id, value);
    }

    /** Every curve point's distance from the centre lies within [low, high]. */
    static void ExpectRadii(const CircularBandsViewer& viewer, juce::Point<float> centre, float low, float high)
    {
        // With no points the loop would check nothing and pass, so an empty curve is made a
        // failure of its own.
        ASSERT_FALSE(viewer.GetCurvePoints().empty());
        for (const auto& p : viewer.GetCurvePoints())
        {
            EXPECT_GE(p.getDistanceFrom(centre), low - 1e-3f);
            EXPECT_LE(p.getDistanceFrom(centre), high + 1e-3f);
        }
    }

    // Comes before the view so that JUCE is running for the view's whole life.
    juce::ScopedJuceInitialiser_GUI mJuce;
    ActionsView mView;
};

TEST_F(BandsTest, BandCountsBelowFourFail)
{
    struct Row
    {
        const char* attributes;
        int params;
        const char* error; // empty: built
    };
    // The count is an expression, so 2 * 3 accepts six bands, and 3.9 still counts as fewer than
    // four. In the last row four bands take the titles Band0 to Band3, which leaves Band4 without
    // a band to bind.
    const Row rows[] = {
        {"", 0, "C: You must have at least 4 bands"},
        {"nb-bands=\"3\"", 3, "C: You must have at least 4 bands"},
        {"nb-bands=\"3.9\"", 3, "C: You must have at least 4 bands"},
        {"nb-bands=\"4\"", 4, ""},
        {"nb-bands=\"2 * 3\"", 6, ""},
        {"nb-bands=\"4\"", 5, "C : unsupported parameter Band4"},
    };
    for (const Row& row : rows)
    {
        // Every row gets a fresh view, so a build that failed leaves nothing behind for the next
        // one.
        ActionsView view;
        for (int id = 1; id <= 8; ++id)
            view.mModel.mParameters[id].mName = "B" + std::to_string(id);
        const auto built = view.Build(std::string("<circular-bands-view title=\"C\" x=\"0\" y=\"0\" w=\"100\" h=\"100\" ") + row.attributes
                                          + ">" + BandParams(row.params) + "</circular-bands-view>",
                                      "");
        if (std::string(row.error).empty())
            EXPECT_FALSE(built.Failed()) << row.attributes << built.mError;
        else
            EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
    }
}

TEST_F(BandsTest, FourBandsSitAtTheDiagonals)
{
    const CircularBandsViewer& viewer = Build("nb-bands=\"4\"", 4);
    ASSERT_EQ(viewer.GetBandAngles().size(), 4u);
    // Four bands lie 360 / 4 = 90 degrees apart, and the first sits half a step in, at 45.
    const float degrees[] = {45.0f, 135.0f, 225.0f, 315.0f};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(viewer.GetBandAngles()[i] * 180.0f / std::numbers::pi_v<float>, degrees[i], 1e-3f);
    EXPECT_EQ(viewer.GetCurveColour(), juce::Colour(0xFFFF0000));
}

TEST_F(BandsTest, EqualValuesDrawACircleAndSetTheLevel)
{
    struct Row
    {
        float value;
        float radius; // of a 200 px square
        float level;
    };
    // At 0.5 the radius is 7 + 85 x 0.5 = 49.5. The level does not grow linearly: it is 1 - (1 -
    // 0.5)^3 = 0.875.
    const Row rows[] = {{0.0f, 7.0f, 0.0f}, {1.0f, 92.0f, 1.0f}, {0.5f, 49.5f, 0.875f}};
    CircularBandsViewer& viewer = Build("nb-bands=\"4\" curve-color=\"FF00FF00\"", 4);
    EXPECT_EQ(viewer.GetCurveColour(), juce::Colour(0xFF00FF00));
    for (const Row& row : rows)
    {
        SetAll(row.value, 4);
        EXPECT_TRUE(viewer.IsDirty());
        viewer.RebuildCurve();
        // 20 samples per band and the closing point; the cubic arcs stay within 0.1 % of the circle.
        EXPECT_EQ(viewer.GetCurvePoints().size(), 81u);
        ExpectRadii(viewer, {100.0f, 100.0f}, row.radius * 0.999f, row.radius * 1.001f);
        EXPECT_NEAR(viewer.GetLevel(), row.level, 1e-5f);
        EXPECT_FALSE(viewer.GetStrokeVertices().empty());
    }
}

TEST_F(BandsTest, BandValuesMoveTheirPointsOutwards)
{
    CircularBandsViewer& viewer = Build("nb-bands=\"4\"", 4);
    mView.mModel.HostChange(1, 1.0f);
    viewer.RebuildCurve();
    // Band 0 at 45 degrees clockwise from straight up, y up: right and above the centre.
    const juce::Point<float> first = viewer.GetCurvePoints().front();
    // Only band 0 is at 1.0, so its point lies at the full radius: 92 x sin 45 is about 65.05,
    // which puts it near x 165.05 and y 34.95. The y part is subtracted because screen coordinates
    // grow downwards.
    const float r = 92.0f;
    EXPECT_NEAR(first.x, 100.0f + r * std::sin(std::numbers::pi_v<float> / 4.0f), 1e-3f);
    EXPECT_NEAR(first.y, 100.0f - r * std::cos(std::numbers::pi_v<float> / 4.0f), 1e-3f);
    // The level comes from the mean of the bands: one of four at 1.0 gives 0.25, so 1 - 0.75^3 =
    // 0.578.
    EXPECT_NEAR(viewer.GetLevel(), 1.0f - 0.75f * 0.75f * 0.75f, 1e-5f);
}

TEST_F(BandsTest, ABandOnAnInternalParameterMovesOutwardsAndAnUnboundBandStaysIn)
{
    const std::int32_t internal = InternalParamId(1);
    struct Row
    {
        std::int32_t firstBand;
        float radius; // of band 0 in a 200 px square
    };
    // A band with the id -1 has no parameter behind it and must stay at the inner radius, as if
    // its value were 0.
    const Row rows[] = {{internal, 92.0f}, {-1, 7.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.firstBand);
        ActionsView view;
        view.mModel.mParameters[internal].mName = "Internal band";
        // Written out by hand because BandParams gives consecutive ids, and here only the first
        // band has an unusual one.
        const auto built = view.Build(
            "<circular-bands-view title=\"C\" x=\"0\" y=\"0\" w=\"200\" h=\"200\" nb-bands=\"4\">"
            "<multiple_params param=\""
                + ParamText(row.firstBand) + "\" title=\"Band0\"/>"
                + "<multiple_params param=\"2\" title=\"Band1\"/><multiple_params param=\"3\" title=\"Band2\"/>"
                + "<multiple_params param=\"4\" title=\"Band3\"/></circular-bands-view>",
            "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        CircularBandsViewer& viewer = view.Find<CircularBandsViewer>("C");
        // There is no parameter to change for the unbound row.
        if (row.firstBand != -1)
            view.mModel.HostChange(row.firstBand, 1.0f);
        viewer.UpdateViewFromModel(-1);
        viewer.RebuildCurve();
        EXPECT_NEAR(viewer.GetCurvePoints().front().getDistanceFrom({100.0f, 100.0f}), row.radius, 1e-3f);
    }
}

TEST_F(BandsTest, ANonSquareComponentUsesItsSmallerSideAndCentresTheCurve)
{
    CircularBandsViewer& viewer = Build("nb-bands=\"5\"", 5, 300, 100);
    SetAll(1.0f, 5);
    viewer.RebuildCurve();
    // The smaller side is 100, half of 200, so the full radius halves from 92 to 46, and the
    // centre is the middle of 300 x 100.
    ExpectRadii(viewer, {150.0f, 50.0f}, 46.0f * 0.999f, 46.0f * 1.001f);
}

TEST_F(BandsTest, AResizeMarksTheCurveDirty)
{
    CircularBandsViewer& viewer = Build("nb-bands=\"4\"", 4);
    // Rebuilt before the resize, so that the check concerns the change of size and not the first
    // build.
    viewer.RebuildCurve();
    viewer.setSize(100, 100);
    EXPECT_TRUE(viewer.IsDirty());
}

TEST(BandsAlpha, FractionsClampAndRound)
{
    struct Row
    {
        float fraction;
        int alpha;
    };
    // Values outside 0 to 1 are clamped, the others multiplied by 255 and rounded: 0.1 gives 25.5
    // and so 26, 0.5 gives 127.5 and so 128.
    const Row rows[] = {{-0.5f, 0}, {0.0f, 0}, {0.1f, 26}, {0.5f, 128}, {1.0f, 255}, {1.7f, 255}};
    for (const Row& row : rows)
        EXPECT_EQ(CircularBandsViewer::AlphaOf(row.fraction), row.alpha) << row.fraction;
    // Below one half the curve is 4t^3, so 0.25 gives 0.0625. Above it, it is the mirror image: 1
    // - 4 x 0.25^3 = 0.9375 at 0.75.
    EXPECT_FLOAT_EQ(CircularBandsViewer::EaseInOutCubic(0.25f), 0.0625f);
    EXPECT_FLOAT_EQ(CircularBandsViewer::EaseInOutCubic(0.75f), 0.9375f);
    EXPECT_FLOAT_EQ(CircularBandsViewer::EaseInOutCubic(1.0f), 1.0f);
}

} // namespace
