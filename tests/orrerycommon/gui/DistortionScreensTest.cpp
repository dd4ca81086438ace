#include "tests/orrerycommon/gui/OrreryViewSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"

#include "orrerycommon/src/gui/DistortionScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using OrreryCommon::DistortionScreen;
using OrreryCommon::DriveScreen;
using OrreryCommon::WaveFolderScreen;

constexpr float kPi = 3.14159265f;

TEST(DriveScreenGeometryTest, ASinePeriodScaledByTheDriveAndClipped)
{
    // 11 wide: the period spans 10 pixels, 12 points.
    const std::vector<float> clean = DriveScreen::Levels(0.0f, 11.0f);
    ASSERT_EQ(clean.size(), 12u);
    EXPECT_NEAR(clean[0], 0.0f, 1e-6f);
    EXPECT_NEAR(clean[2], std::sin(2.0f * kPi * 0.2f), 1e-5f);
    EXPECT_NEAR(clean[5], 0.0f, 1e-5f);
    const std::vector<float> driven = DriveScreen::Levels(0.5f, 11.0f);
    EXPECT_NEAR(driven[1], 1.5f * std::sin(2.0f * kPi * 0.1f), 1e-5f) << "scaled below the clip";
    EXPECT_FLOAT_EQ(driven[2], 1.0f) << "clipped";
    EXPECT_FLOAT_EQ(driven[7], -1.0f);
    for (const float width : {1.0f, 0.5f, 0.0f, -3.0f})
        EXPECT_TRUE(DriveScreen::Levels(0.5f, width).empty()) << "no period fits in " << width;
}

TEST(DistortionScreenGeometryTest, PlacesTheLevelsInTheAreaAndClosesTheFillOnTheCentreLine)
{
    const DistortionScreen::Area area {5.0f, 4.0f, 2.0f, 40.0f, 1.0f};
    const auto geometry = DistortionScreen::PlaceCurve({-1.0f, 0.0f, 1.0f}, area, 3.0f);
    ASSERT_EQ(geometry.mPoints.size(), 3u);
    EXPECT_EQ(geometry.mPoints[0], juce::Point<float>(5.0f, 4.0f));
    EXPECT_EQ(geometry.mPoints[1], juce::Point<float>(6.0f, 24.0f));
    EXPECT_EQ(geometry.mPoints[2], juce::Point<float>(7.0f, 44.0f));
    EXPECT_FALSE(geometry.mStroke.empty());
    const std::vector<float> closing(geometry.mFill.end() - 6, geometry.mFill.end());
    EXPECT_EQ(closing, (std::vector<float> {2.0f, 24.0f, 0.0f, 24.0f, 0.0f, 4.0f}));
    EXPECT_TRUE(DistortionScreen::PlaceCurve({}, area, 3.0f).mFill.empty());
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
        EXPECT_EQ(WaveFolderScreen::FoldTable(3, position), WaveFolderScreen::FoldTable(2, position));
        EXPECT_EQ(WaveFolderScreen::FoldTable(1000, position), WaveFolderScreen::FoldTable(2, position));
        EXPECT_EQ(WaveFolderScreen::FoldTable(-1, position), WaveFolderScreen::FoldTable(0, position));
    }
}

TEST(WaveFolderScreenGeometryTest, NoFoldIsThePlainSineAndFullFoldTheTableShape)
{
    for (const float s : {-1.0f, -0.3f, 0.0f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(s);
        EXPECT_FLOAT_EQ(WaveFolderScreen::Fold(1, 0.0f, s), s) << "F = 0";
        // At unit fold the sine value s reads the table s * 1024 entries in: sin(pi s) for type 0.
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 1.0f, s), std::sin(kPi * s), 1e-4f) << "F = 1";
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 0.999f, s), std::sin(kPi * s), 2e-3f) << "F just below 1 blends";
        EXPECT_NEAR(WaveFolderScreen::Fold(0, 0.5f, s), 0.5f * (std::sin(kPi * s) + s), 1e-4f);
    }
    // A fold of 3 wraps a full sine three times over the table.
    EXPECT_NEAR(WaveFolderScreen::Fold(0, 3.0f, 0.5f), std::sin(kPi * 1.5f), 1e-4f);
}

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
    screen.mouseUp(MouseAt(screen, 191.0f, 50.0f));
    screen.mouseDown(MouseAt(screen, 100.0f, 50.0f));
    screen.mouseDrag(MouseAt(screen, 100.0f, 34.0f));
    screen.mouseDrag(MouseAt(screen, 100.0f, -41.0f));
    screen.mouseUp(MouseAt(screen, 100.0f, -41.0f));
    EXPECT_NEAR(view.mModel.mParameters[3].mValue, 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(view.mModel.mParameters[1].mValue, 0.5f) << "the shown value is not written";
}

} // namespace
