/*
 * Tests the drive, wave folder, multi-distortion and bit crusher displays. The static functions
 * are checked first: some turn settings into levels between -1 and 1, and PlaceCurve scales a list
 * of levels into an area to get points, stroke and fill. The later tests build screens from markup
 * over a test model and follow the attributes, host changes and mouse drags. As the order of the
 * children assigns their roles, the same parameter often appears twice, once as the value shown
 * and once as the control.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "basictools/math/mapping/PotardMappingKinds.h"
#include "orrerycommon/src/gui/DistortionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::BitCrusherScreen;
using OrreryCommon::DistortionScreen;
using OrreryCommon::MultiDistScreen;
using OrreryCommon::DriveScreen;
using OrreryCommon::WaveFolderScreen;

constexpr float kPi = 3.14159265f;

TEST(DriveScreenGeometryTest, ASinePeriodScaledByTheDriveAndClipped)
{
    // 11 wide: the period spans 10 pixels, 12 points.
    const std::vector<float> clean = DriveScreen::Levels(0.0f, 11.0f);
    // A width w holds a period of w - 1 pixels, so point i is sin(2 pi i / 10) here and the
    // twelfth point already belongs to the next period. At a width of 1 the period would be 0
    // pixels, which is why such widths give no levels.
    ASSERT_EQ(clean.size(), 12u);
    EXPECT_NEAR(clean[0], 0.0f, 1e-6f);
    EXPECT_NEAR(clean[2], std::sin(2.0f * kPi * 0.2f), 1e-5f);
    EXPECT_NEAR(clean[5], 0.0f, 1e-5f);
    const std::vector<float> driven = DriveScreen::Levels(0.5f, 11.0f);
    // The gain is 1 + drive = 1.5. Point 1 becomes 1.5 * 0.588 = 0.88, while points 2 and 7 would
    // reach 1.43 and -1.43 and are cut.
    EXPECT_NEAR(driven[1], 1.5f * std::sin(2.0f * kPi * 0.1f), 1e-5f) << "scaled below the clip";
    EXPECT_FLOAT_EQ(driven[2], 1.0f) << "clipped";
    EXPECT_FLOAT_EQ(driven[7], -1.0f);
    for (const float width : {1.0f, 0.5f, 0.0f, -3.0f})
        EXPECT_TRUE(DriveScreen::Levels(0.5f, width).empty()) << "no period fits in " << width;
}

TEST(DistortionScreenGeometryTest, PlacesTheLevelsInTheAreaAndClosesTheFillOnTheCentreLine)
{
    // The area starts at x = 5 and y = 4 and is 40 high, so a level v lies at 4 + (v + 1) / 2 *
    // 40: -1 at 4, 0 at 24 and 1 at 44. The last three arguments of PlaceCurve are the step
    // between points and the right and left ends of the fill, which do not depend on where the
    // points lie.
    const DistortionScreen::Area area {5.0f, 4.0f, 2.0f, 40.0f, 1.0f};
    const auto geometry = DistortionScreen::PlaceCurve({-1.0f, 0.0f, 1.0f}, area, 3.0f, 1.0f, 2.0f, 0.0f);
    ASSERT_EQ(geometry.mPoints.size(), 3u);
    EXPECT_EQ(geometry.mPoints[0], juce::Point<float>(5.0f, 4.0f));
    EXPECT_EQ(geometry.mPoints[1], juce::Point<float>(6.0f, 24.0f));
    EXPECT_EQ(geometry.mPoints[2], juce::Point<float>(7.0f, 44.0f));
    EXPECT_FALSE(geometry.mStroke.empty());
    const std::vector<float> closing(geometry.mFill.end() - 6, geometry.mFill.end());
    // The fill goes from its right end to its left end along the centre line and finishes at the
    // height of the first point, 4.
    EXPECT_EQ(closing, (std::vector<float> {2.0f, 24.0f, 0.0f, 24.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(DistortionScreen::PlaceCurve({}, area, 3.0f, 1.0f, 2.0f, 0.0f).mFill.empty());
    const auto spread = DistortionScreen::PlaceCurve({0.0f, 0.0f}, area, 3.0f, 2.5f, 9.0f, 5.0f);
    EXPECT_EQ(spread.mPoints[1], juce::Point<float>(7.5f, 24.0f));
    EXPECT_EQ(std::vector<float>(spread.mFill.end() - 6, spread.mFill.end()),
              (std::vector<float> {9.0f, 24.0f, 5.0f, 24.0f, 5.0f, 24.0f}));
}

TEST(WaveFolderScreenGeometryTest, TheThreeTablesAreReadWithInterpolationAndWrap)
{
    struct Row
    {
        const char* what;
        int type;
        float position;
        float expected;
    };
    // A table has 2048 entries for one period, so 512 is a quarter. Position 2560 wraps to 512,
    // and 256.5 is the mean of entries 256 and 257. At 2047.5 the last entry, -1 / 512, comes back
    // as it is; blending it with entry 0 would give half of that, a difference the tolerance is
    // small enough to catch.
    const Row rows[] = {
        {"sine at a quarter", 0, 512.0f, 1.0f},
        {"sine wraps past the end", 0, 2048.0f + 512.0f, 1.0f},
        {"triangle: 0 at the start", 1, 0.0f, 0.0f},
        {"triangle: 1 at a quarter", 1, 512.0f, 1.0f},
        {"triangle: -1 at three quarters", 1, 1536.0f, -1.0f},
        {"triangle: half way between two entries", 1, 256.5f, 256.5f / 512.0f},
        {"the third shape", 2, 512.0f, 0.81f - 0.405f},
        {"the last entry has no next one", 1, 2047.5f, -1.0f / 512.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(WaveFolderScreen::FoldTable(row.type, row.position), row.expected, 1e-4f);
    }
}

TEST(WaveFolderScreenGeometryTest, FoldTypesOutsideTheThreeTablesUseTheNearestOne)
{
    // Under the address sanitizer a type past the tables would read outside them.
    for (const float position : {0.0f, 300.25f, 1536.0f, 2047.0f})
    {
        // The comparison is exact because the very same table has to be read, at the ends as well
        // as between entries, as at 300.25.
        EXPECT_EQ(WaveFolderScreen::FoldTable(3, position), WaveFolderScreen::FoldTable(2, position));
        EXPECT_EQ(WaveFolderScreen::FoldTable(1000, position), WaveFolderScreen::FoldTable(2, position));
        EXPECT_EQ(WaveFolderScreen::FoldTable(-1, position), WaveFolderScreen::FoldTable(0, position));
    }
}

TEST(WaveFolderScreenGeometryTest, NoFoldIsThePlainSineAndFullFoldTheTableShape)
{
    // The negative values exercise the wrap from below: at unit fold -0.3 asks for position
    // -307.2, which has to become 1740.8 before the table is read.
    for (const float s : {-1.0f, -0.3f, 0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(s);
        // Up to F = 1 the result is F * table + (1 - F) * s, so F = 0 returns s itself and F = 0.5
        // the mean of the two.
        EXPECT_FLOAT_EQ(WaveFolderScreen::Fold(1, 0.0f, s), s) << "F = 0";
        // At unit fold the sine value s reads the table s * 1024 entries in: sin(pi s) for type 0.
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 1.0f, s), std::sin(kPi * s), 1e-4f) << "F = 1";
        // Here s still has a weight of 0.001, which moves the result by about 0.001 at most. The
        // wider tolerance allows for that and would still catch a jump where the blend ends.
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 0.999f, s), std::sin(kPi * s), 2e-3f) << "F just below 1 blends";
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 0.5f, s), 0.5f * (std::sin(kPi * s) + s), 1e-4f);
    }
    // A fold of 3 wraps a full sine three times over the table.
    EXPECT_NEAR(WaveFolderScreen::Fold(0, 3.0f, 0.5f), std::sin(kPi * 1.5f), 1e-4f);
}

TEST(MultiDistScreenGeometryTest, EachTypeHasItsShape)
{
    struct Row
    {
        int type;
        float u;
        float expected;
    };
    // Both signs are sampled because a shape need not be symmetric: type 4 gives -0.582 at -2 but
    // 0.905 at 2. Type 2 doubles its input and clips it, so 0.25 becomes 0.5 and -0.75 becomes -1.
    // Type 1 also starts by doubling, then bends: its value at 0.5 fits 1 - (2 - 3 * 0.5)^2 / 3 =
    // 0.91667. Types -1 and 99 name no shape and merely clip, so -0.5 stays and -3 becomes -1.
    const Row rows[] = {
        {0, 0.0f, 0.0f},        {0, 1.0f, 0.9053f},     {0, -1.0f, -0.9053f},  {1, 0.25f, 0.5f},
        {1, 0.5f, 0.91667f},    {1, -0.5f, -0.91667f},  {1, 0.9f, 1.0f},       {2, 0.25f, 0.5f},
        {2, -0.75f, -1.0f},     {3, -2.0f, -1.0f},      {3, 0.0f, 0.0f},       {4, -2.0f, -0.5821325f},
        {4, -0.25f, -1.0f},     {4, 0.03f, 0.16258f},   {4, 2.0f, 0.9052924f}, {5, -1.0f, -1.0f},
        {5, -0.0625f, -0.25f},  {5, 0.3f, 0.4f},        {5, 1.0f, 1.0f},       {6, 0.05625f, 0.09375f},
        {6, -0.5625f, -0.9375f}, {6, 1.5f, 1.0f},       {7, 0.25f, 1.0f},      {7, 0.5f, 0.0f},
        {7, -0.25f, -1.0f},     {8, 0.0f, 0.0f},        {8, 0.5f, 0.5f},       {8, -0.98f, -1.0f},
        {9, 0.125f, 0.25f},     {9, -0.25f, 0.0f},      {9, 1.0f, 1.0f},       {10, 0.3978159f, 0.935241f},
        {10, -0.6f, -1.0f},     {11, 0.15f, 0.25f},     {11, -0.3f, -0.475f},  {11, 0.6f, 1.0f},
        {12, 0.1f, 0.2f},       {12, 0.2f, 0.35f},      {12, 0.3f, 0.45f},     {12, -0.375f, -0.75f},
        {13, 0.0f, 0.0f},       {13, 0.25f, 1.0f},      {13, -0.25f, -1.0f},   {13, 0.8f, -1.0f},
        {14, 0.25f, 1.0f},      {14, -0.8f, 1.0f},      {15, 0.0f, 0.0f},      {15, 0.25f, -1.0f},
        {16, 3.0f, 1.0f},       {-1, -0.5f, -0.5f},     {99, -3.0f, -1.0f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(MultiDistScreen::Shape(row.type, row.u), row.expected, 1e-4f)
            << "type " << row.type << " at " << row.u;
}

// The staircase and step shapes take an integer from their input: one that is not a number
// (a drive gain from a value that is not one) gives the clipped level, not an arbitrary step.
TEST(MultiDistScreenGeometryTest, TheIntegerStepShapesClipAnInputThatIsNotANumber)
{
    // Converting a NaN to an integer is undefined in C++, so it has to be caught before the step
    // is computed. A shape that handed the NaN on would fail the isfinite check.
    for (const int type : {6, 8})
    {
        const float level = MultiDistScreen::Shape(type, std::numeric_limits<float>::quiet_NaN());
        EXPECT_TRUE(std::isfinite(level) && std::fabs(level) <= 1.0f) << "type " << type << ": " << level;
    }
}

TEST(MultiDistScreenGeometryTest, TheCurveIsNormalisedToItsOwnPeak)
{
    // Over the whole range the gain grows about 15.85 times, which is 24 dB.
    EXPECT_NEAR(MultiDistScreen::DriveGain(0.0f), 0.2497f, 1e-4f);
    EXPECT_NEAR(MultiDistScreen::DriveGain(1.0f), 3.958f, 1e-3f);
    // The types run one past the named shapes at the low end. Even at the lowest gain, where an
    // input passed straight through stays small, the largest level has to come out as 1. A width
    // of 80 gives 81 points.
    for (int type = -1; type <= 16; ++type)
        for (const float view : {0.0f, 0.5f, 1.0f})
        {
            const std::vector<float> levels = MultiDistScreen::Levels(type, MultiDistScreen::DriveGain(view), 80.0f);
            ASSERT_EQ(levels.size(), 81u);
            float peak = 0.0f;
            for (const float level : levels)
                peak = std::max(peak, std::fabs(level));
            EXPECT_NEAR(peak, 1.0f, 1e-5f) << "type " << type << ", drive " << view;
        }
    EXPECT_TRUE(MultiDistScreen::Levels(1, 1.0f, 0.0f).empty());
}

TEST(BitCrusherScreenGeometryTest, StepsFollowTheDownsamplingAndLevelsTheBits)
{
    // The count comes from width / (scale * downsampling): 100 / 2 = 50, and 100 / 80 = 1.25 ends
    // as 2. A downsampling of 0 or less counts as 1, so it can neither divide by zero nor give a
    // negative count.
    const std::tuple<float, float, int> steps[] = {
        {1.0f, 1.0f, 100}, {2.0f, 1.0f, 50}, {1.0f, 80.0f, 2}, {1.0f, 0.0f, 100}, {1.0f, -3.0f, 100}};
    for (const auto& [scale, downSample, expected] : steps)
        EXPECT_EQ(BitCrusherScreen::StepCount(100.0f, scale, downSample), expected) << scale << " " << downSample;

    // One step per pixel at d = 1: the level changes from one point to the next.
    const std::vector<float> fine = BitCrusherScreen::Levels(16.0f, 1.0f, 100.0f, 1.0f);
    ASSERT_EQ(fine.size(), 101u);
    // A level is the sine rounded to a multiple of 1 / bits, here to sixteenths. Point 25 is just
    // past the quarter period at 24.75, where the sine is 0.9999 and rounds to 1.
    EXPECT_NEAR(fine[25], std::round(std::sin(kPi / 2.0f * 25.0f / 24.75f) * 16.0f) / 16.0f, 1e-6f);
    // One bit: every level is -1, 0 or 1.
    for (const float level : BitCrusherScreen::Levels(1.0f, 1.0f, 100.0f, 1.0f))
        EXPECT_TRUE(level == -1.0f || level == 0.0f || level == 1.0f) << level;
    // Large d: few wide steps.
    const std::vector<float> wide = BitCrusherScreen::Levels(16.0f, 25.0f, 100.0f, 1.0f);
    // Four steps over 100 pixels are 25 points each, and the points within a step repeat one
    // level.
    EXPECT_EQ(std::count(wide.begin(), wide.begin() + 25, wide[0]), 25) << "the first of four steps";
    for (const float level : BitCrusherScreen::Levels(0.0f, 1.0f, 100.0f, 1.0f))
        EXPECT_EQ(level, 0.0f) << "no bits: silence, not 0 / 0";
}

// The five items make the type discrete, so a value v selects entry v * 4: 0.5 is type 2, 0.75 is
// type 3 and 1 is type 4.
class DistortionView : public OrreryView
{
public:
    DistortionView()
    {
        mModel.mParameters[1].mName = "Amount";
        mModel.mParameters[1].mValue = 0.5f;
        mModel.mParameters[2].mName = "Type";
        mModel.mParameters[2].mItems = {"Sine", "Triangle", "Rich", "Extra", "More"};
    }

    template <typename T>
    T& Built(const std::string& tag, const std::string& attributes, const std::string& children)
    {
        const ViewBuildResult built = Build("<" + tag + R"( title="D" x="0" y="0" w="200" h="100" )" + attributes + ">"
                                                + children + "</" + tag + ">",
                                            "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        // Events recorded during the build are dropped, so that a test sees only what its own
        // actions cause.
        mModel.mEvents.clear();
        return Find<T>("D");
    }

    PointerRecorder mPointer;
};

TEST(DistortionScreenAttributesTest, ReadsThicknessAlphaAndPadding)
{
    struct Row
    {
        const char* what;
        std::string tag;
        std::string attributes;
        float thickness;
        float alpha;
        float ratioX;
    };
    // In the last row the thickness of 1.5 is ignored while the padding from the same markup is
    // taken, which shows that the attributes did reach the screen.
    const Row rows[] = {
        {"drive defaults", "drivescreen", "", 3.0f, 0.3f, 0.05f},
        {"drive reads its thickness", "drivescreen", R"(line-thickness="1.5" pretty-alpha-amount="0")", 1.5f, 0.0f,
         0.05f},
        {"the folder's thickness is fixed", "wavefolderscreen", R"(line-thickness="1.5" padding-x-ratio="0.2")", 3.0f,
         0.3f, 0.2f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DistortionView view;
        auto& screen = view.Built<DistortionScreen>(row.tag, row.attributes, R"(<multiple_params param="1"/>)");
        EXPECT_FLOAT_EQ(screen.GetLineThickness(), row.thickness);
        EXPECT_FLOAT_EQ(screen.GetAlphaAmount(), row.alpha);
        EXPECT_FLOAT_EQ(screen.GetPaddingRatioX(), row.ratioX);
        EXPECT_FLOAT_EQ(screen.GetPaddingRatioY(), 0.1f);
    }
}

TEST(DistortionScreenBindingTest, FollowTheirViewParameters)
{
    DistortionView view;
    auto& drive = view.Built<DriveScreen>("drivescreen", "", R"(<multiple_params param="1"/>)");
    EXPECT_FLOAT_EQ(drive.GetDrive(), 0.5f) << "read at creation";
    view.mModel.HostChange(1, 0.25f);
    EXPECT_FLOAT_EQ(drive.GetDrive(), 0.25f);

    DistortionView folderView;
    folderView.mModel.mParameters[2].mValue = 0.5f;
    // The children are the fold shown, its control and the type, and a fold value of 0.5 gives 0.5
    // * 6 = 3.
    auto& folder = folderView.Built<WaveFolderScreen>(
        "wavefolderscreen", "",
        R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="2"/>)");
    EXPECT_FLOAT_EQ(folder.GetFold(), 3.0f) << "the fold's own range, 0 to 6";
    EXPECT_EQ(folder.GetFoldType(), 2);
    folderView.mModel.HostChange(2, 1.0f);
    EXPECT_EQ(folder.GetFoldType(), 4) << "kept as the parameter says; the tables clamp it";
    folderView.mModel.HostChange(1, 1.0f);
    EXPECT_FLOAT_EQ(folder.GetFold(), 6.0f);
}

TEST(DistortionScreenBindingTest, TheMultiDistortionFollowsDriveAndType)
{
    DistortionView view;
    view.mModel.mParameters[1].mValue = 1.0f;
    view.mModel.mParameters[2].mValue = 0.75f;
    auto& screen = view.Built<MultiDistScreen>(
        "multidistscreen", "", R"(<multiple_params param="1"/><multiple_params param="1"/><multiple_params param="2"/>)");
    EXPECT_NEAR(screen.GetDriveGain(), 3.958f, 1e-3f);
    EXPECT_EQ(screen.GetDistortionType(), 3);
    view.mModel.HostChange(1, 0.0f);
    EXPECT_NEAR(screen.GetDriveGain(), 0.2497f, 1e-4f);
}

TEST(DistortionScreenBindingTest, TheBitCrusherMapsItsValuesByDefaultOrByItsControls)
{
    struct Row
    {
        const char* what;
        std::string attributes;
        std::string children;
        float bits;
        float downSample;
    };
    // The id -1 holds the place of the bit depth control, so that parameter 2 still lands in third
    // place as the downsampling shown.
    const std::string views = R"(<multiple_params param="1"/><multiple_params param="-1"/>)"
                              R"(<multiple_params param="2"/>)";
    const std::string controls = R"(<multiple_params param="1"/><multiple_params param="1"/>)"
                                 R"(<multiple_params param="2"/><multiple_params param="2"/>)";
    // By default the bits fall from 16 to 1.5 and the downsampling rises from 1 to 80, so 0.25
    // gives 12.375 bits and 0.5 gives 40.5. With controls their own mappings apply, here 2 + 6 *
    // 0.25 = 3.5 bits. The two attributes bring the default ranges back although controls are
    // declared.
    const Row rows[] = {
        {"no controls: the default ranges", "", views, 16.0f - 14.5f * 0.25f, 1.0f + 79.0f * 0.5f},
        {"the controls' own ranges", "", controls, 2.0f + 6.0f * 0.25f, 4.0f},
        {"the default ranges asked for", R"(default-bitdepth-mapping="1" default-downsample-mapping="true")", controls,
         16.0f - 14.5f * 0.25f, 1.0f + 79.0f * 0.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DistortionView view;
        view.mModel.mParameters[1].mValue = 0.25f;
        // Without its items the parameter is continuous, and 0.5 reaches the mapping unchanged.
        view.mModel.mParameters[2].mItems.clear();
        view.mModel.mParameters[2].mValue = 0.5f;
        view.mModel.mExtras[1].mMapping
            = Corvell::MappingTools::PotardMappingHolder(2.0f, 8.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
        // The range is only 0.001 wide, so 0.5 maps to 4.0005, which the tolerance below accepts
        // as 4.
        view.mModel.mExtras[2].mMapping
            = Corvell::MappingTools::PotardMappingHolder(4.0f, 4.0f + 1e-3f, Corvell::MappingTools::kMappingLinear, 1.0f);
        auto& screen = view.Built<BitCrusherScreen>("bitcrusherscreen", row.attributes, row.children);
        EXPECT_NEAR(screen.GetBits(), row.bits, 1e-3f);
        EXPECT_NEAR(screen.GetDownSample(), row.downSample, 1e-3f);
    }
}

TEST(DistortionScreenMouseTest, OnlyAVerticalDragMovesTheControl)
{
    DistortionView view;
    view.mModel.mParameters[3].mName = "Control";
    view.mModel.mParameters[3].mValue = 0.5f;
    auto& screen = view.Built<DriveScreen>("drivescreen", "",
                                           R"(<multiple_params param="1"/><multiple_params param="3"/>)");
    screen.mouseDown(MouseAt(screen, 100.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 116.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 191.0f, 50.0f));
    EXPECT_TRUE(view.mModel.mEvents.empty()) << "no horizontal parameter";
    // The release ends the sideways gesture, so the upward drag that follows is a new one with its
    // own direction.
    screen.mouseUp(MouseAt(screen, 191.0f, 50.0f));
    screen.mouseDown(MouseAt(screen, 100.0f, 50.0f));
    // In JUCE y grows downwards, so moving from 50 to 34 and on to -41, above the view, is a drag
    // upwards. It raises the control by 0.1, from 0.5 to 0.6.
    screen.mouseDrag(MouseAt(screen, 100.0f, 34.0f));
    screen.mouseDrag(MouseAt(screen, 100.0f, -41.0f));
    screen.mouseUp(MouseAt(screen, 100.0f, -41.0f));
    EXPECT_NEAR(view.mModel.mParameters[3].mValue, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(view.mModel.mParameters[1].mValue, 0.5f) << "the shown value is not written";
}

} // namespace
