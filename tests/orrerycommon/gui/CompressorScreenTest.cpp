/*
 * Checks the compressor display in two layers. Static functions come first and get plain values:
 * the level curve, the points, stroke and fill built from it, and the alpha byte. After that a
 * fixture builds the screen from markup over a test model, and host changes pushed through that
 * model have to show up in the screen's state. The binding tests depend on the order of the child
 * entries, because a child's position decides what its parameter controls.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"

#include "tests/support/LogCapture.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "orrerycommon/src/gui/CompressorScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::CompressorScreen;
using State = CompressorScreen::State;

// Above the threshold T the level is T + (input - T) / ratio: with T = 0.5, ratio 2 and input 1
// that is 0.5 + 0.25 = 0.75. Make-up adds half of what full level loses. At T = 0 and ratio 4 the
// loss is 0.75, so 0 becomes 0.375 and 1 becomes 0.25 + 0.375 = 0.625.
TEST(CompressorScreenGeometryTest, TheTransferCurveBendsAtTheThreshold)
{
    struct Row
    {
        const char* what;
        State state;
        float input;
        float output;
    };
    const Row rows[] = {
        {"ratio 1 is the diagonal", {0.3f, 1.0f, false}, 0.8f, 0.8f},
        {"threshold 1 is the diagonal whatever the ratio", {1.0f, 8.0f, false}, 0.9f, 0.9f},
        {"below the threshold the input passes", {0.5f, 4.0f, false}, 0.25f, 0.25f},
        {"above it the rise is divided by the ratio", {0.5f, 2.0f, false}, 1.0f, 0.75f},
        {"make-up at threshold 0 and ratio 4 lifts by 0.375", {0.0f, 4.0f, true}, 0.0f, 0.375f},
        {"make-up gives back half the reduction at full level", {0.0f, 4.0f, true}, 1.0f, 0.625f},
        {"make-up at threshold 1 lifts nothing", {1.0f, 4.0f, true}, 0.5f, 0.5f},
        {"a ratio of 0 draws as no compression", {0.5f, 0.0f, true}, 1.0f, 1.0f},
        {"a negative ratio draws as no compression", {0.5f, -2.0f, false}, 1.0f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(CompressorScreen::OutputLevel(row.state, row.input), row.output, 1e-6f);
    }
}

TEST(CompressorScreenGeometryTest, OnePointPerColumnFromTheLeftEdgeAndAFillDownToTheBottomMargin)
{
    const State state {0.5f, 2.0f, false};
    // 100.5 wide: 101 columns; 80 high above a margin of 10.
    const CompressorScreen::Geometry geometry = CompressorScreen::BuildCurve(state, 100.5f, 80.0f, 10.0f, 1.0f);
    ASSERT_EQ(geometry.mPoints.size(), 101u);
    EXPECT_FLOAT_EQ(geometry.mPoints.front().x, 0.0f);
    EXPECT_FLOAT_EQ(geometry.mPoints.front().y, 10.0f);
    EXPECT_FLOAT_EQ(geometry.mPoints.back().x, 100.0f);
    // The last column is input 100 / 100.5 = 0.995, not 1, so its level is 0.7475 and y is about
    // 69.8.
    EXPECT_NEAR(geometry.mPoints.back().y, CompressorScreen::OutputLevel(state, 100.0f / 100.5f) * 80.0f + 10.0f,
                1e-4f);
    EXPECT_FALSE(geometry.mStroke.empty());
    // Two floats for each point, then three closing pairs that run along the margin back to the
    // left edge. The right corner lies at the full width of 100.5 rather than at the last column's
    // 100, so the fill reaches the edge.
    ASSERT_EQ(geometry.mFill.size(), 2 * 101u + 6u);
    const std::vector<float> closing(geometry.mFill.end() - 6, geometry.mFill.end());
    EXPECT_EQ(closing, (std::vector<float> {100.5f, 10.0f, 0.0f, 10.0f, 0.0f, 10.0f}));
}

TEST(CompressorScreenGeometryTest, TheStrokeIsTwoPixelsAtScaleOne)
{
    // The curve is a 45 degree diagonal here, so the stroke is slanted and its width has to be
    // measured with both coordinates.
    const State flat {1.0f, 1.0f, false};
    const auto thin = CompressorScreen::BuildCurve(flat, 10.0f, 10.0f, 0.0f, 1.0f);
    const auto thick = CompressorScreen::BuildCurve(flat, 10.0f, 10.0f, 0.0f, 2.0f);
    ASSERT_GE(thin.mStroke.size(), 4u);
    ASSERT_EQ(thin.mStroke.size(), thick.mStroke.size());
    // The first two vertices straddle the first point across the stroke.
    const float thinWidth = std::hypot(thin.mStroke[2] - thin.mStroke[0], thin.mStroke[3] - thin.mStroke[1]);
    const float thickWidth = std::hypot(thick.mStroke[2] - thick.mStroke[0], thick.mStroke[3] - thick.mStroke[1]);
    EXPECT_NEAR(thinWidth, 2.0f, 1e-4f);
    EXPECT_NEAR(thickWidth, 4.0f, 1e-4f);
}

TEST(CompressorScreenGeometryTest, NoDrawingAreaHasNoGeometry)
{
    for (const float width : {0.0f, -4.0f})
    {
        const auto geometry = CompressorScreen::BuildCurve({}, width, 10.0f, 0.0f, 1.0f);
        EXPECT_TRUE(geometry.mPoints.empty());
        EXPECT_TRUE(geometry.mFill.empty());
        EXPECT_TRUE(geometry.mStroke.empty());
    }
}

TEST(CompressorScreenGeometryTest, TheFillAlphaIsAByteOfTheAmount)
{
    // Amounts are held to 0 .. 1, scaled by 255 and rounded: 0.3 gives 76.5 and so 77. Without the
    // limit an amount of 3 would not fit in a byte.
    const std::pair<float, int> rows[] = {{-0.5f, 0}, {0.0f, 0}, {0.3f, 77}, {0.5f, 128}, {1.0f, 255}, {3.0f, 255}};
    for (const auto& [amount, alpha] : rows)
        EXPECT_EQ(OrreryCommon::IFXScreen::AlphaByte(amount), alpha) << amount;
}

// Parameter ids are also the keys into mExtras, so the mapping stored under 3 belongs to the ratio
// control. The default children are threshold shown, threshold control, ratio shown, ratio control
// and make-up, in that order.
class CompressorView : public OrreryView
{
public:
    CompressorView()
    {
        mModel.mParameters[1].mName = "Threshold";
        mModel.mParameters[2].mName = "RatioShown";
        mModel.mParameters[3].mName = "Ratio";
        mModel.mParameters[4].mName = "MakeUp";
        // The ratio runs from 1 to 21, reversed.
        Corvell::MappingTools::PotardMappingHolder mapping(1.0f, 21.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        // Reversed, a value v gives 1 + 20 * (1 - v), so 0.25 maps to 16 and 1 maps to 1.
        mapping.SetReversed(true);
        mModel.mExtras[3].mMapping = mapping;
    }

    CompressorScreen& Built(const std::string& attributes = "",
                            const std::string& children = R"(<multiple_params param="1"/><multiple_params param="1"/>)"
                                                          R"(<multiple_params param="2"/><multiple_params param="3"/>)"
                                                          R"(<multiple_params param="4"/>)")
    {
        const ViewBuildResult built = Build(R"(<compressorscreen title="C" x="0" y="0" w="200" h="100" )"
                                                + attributes + ">" + children + "</compressorscreen>",
                                            "");
        // A fatal ASSERT cannot be used in a function that returns a value, so Find runs even
        // after a failed build.
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<CompressorScreen>("C");
    }
};

TEST(CompressorScreenBindingTest, FollowsThresholdRatioThroughTheControlsMappingAndMakeUp)
{
    CompressorView view;
    view.mModel.mParameters[1].mValue = 0.25f;
    view.mModel.mParameters[2].mValue = 1.0f;
    CompressorScreen& screen = view.Built();
    EXPECT_FLOAT_EQ(screen.GetState().mThreshold, 0.25f) << "read at creation";
    EXPECT_FLOAT_EQ(screen.GetState().mRatio, 1.0f) << "reversed: the top of the range is ratio 1";

    struct Row
    {
        std::int32_t param;
        float value;
        State expected;
    };
    // One screen receives these changes in turn, so each expected state carries what earlier rows
    // left. A value of 1.5 is past the range and ends at ratio 1. Parameter 3 lends its mapping to
    // the shown ratio, but its own value leaves the state alone.
    const Row rows[] = {
        {1, 0.75f, {0.75f, 1.0f, false}},
        {2, 0.25f, {0.75f, 16.0f, false}},
        {2, 1.5f, {0.75f, 1.0f, false}},
        {4, 0.4f, {0.75f, 1.0f, false}},
        {4, 0.6f, {0.75f, 1.0f, true}},
        {3, 0.0f, {0.75f, 1.0f, true}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.param) + " = " + std::to_string(row.value));
        view.mModel.HostChange(row.param, row.value);
        const State state = screen.GetState();
        EXPECT_FLOAT_EQ(state.mThreshold, row.expected.mThreshold);
        EXPECT_NEAR(state.mRatio, row.expected.mRatio, 1e-4f);
        EXPECT_EQ(state.mMakeUp, row.expected.mMakeUp);
    }
}

TEST(CompressorScreenBindingTest, WithoutARatioControlTheShownParameterKeepsItsOwnRange)
{
    CompressorView view;
    // Only the shown ratio is declared, so the range of parameter 2 counts: 1 + 4 * 0.5 = 3.
    view.mModel.mExtras[2].mMapping = Corvell::MappingTools::PotardMappingHolder(1.0f, 5.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    view.mModel.mParameters[2].mValue = 0.5f;
    CompressorScreen& screen = view.Built("", R"(<multiple_params param="1"/><multiple_params param="1"/>)"
                                              R"(<multiple_params param="2"/>)");
    EXPECT_FLOAT_EQ(screen.GetState().mRatio, 3.0f);
}

TEST(CompressorScreenBindingTest, ARatioThatIsNotPositiveIsLoggedAndShownAsOne)
{
    CompressorView view;
    view.mModel.mExtras[3].mMapping = Corvell::MappingTools::PotardMappingHolder(0.0f, 4.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    view.mModel.mParameters[2].mValue = 0.5f;
    CompressorScreen& screen = view.Built();
    EXPECT_FLOAT_EQ(screen.GetState().mRatio, 2.0f);
    // Capturing starts after the build, so the count covers just the change to 0, which this
    // mapping turns into a ratio of 0.
    LogCapture log({"gui error"});
    view.mModel.HostChange(2, 0.0f);
    EXPECT_FLOAT_EQ(screen.GetState().mRatio, 1.0f);
    EXPECT_EQ(log.Count("is shown as 1"), 1u);
}

TEST(CompressorScreenAttributesTest, ReadsThePrettyAlphaAmount)
{
    const std::pair<std::string, float> rows[] = {
        {"", 0.3f}, {R"(pretty-alpha-amount="0")", 0.0f}, {R"(pretty-alpha-amount="0.8")", 0.8f}};
    for (const auto& [attributes, amount] : rows)
    {
        CompressorView view;
        EXPECT_FLOAT_EQ(view.Built(attributes).GetAlphaAmount(), amount) << attributes;
    }
}

} // namespace
