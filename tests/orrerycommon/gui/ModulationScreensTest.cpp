/*
 * Checks the flanger, chorus, unison and stereo pan screens in two layers. The geometry tests call
 * static functions with plain numbers and compare points, offsets, heights and alphas, so they
 * need no component or model. The binding tests build a screen from markup over a fake model, send
 * it host changes and read its state back. They also check which positions in the parameter list a
 * horizontal and a vertical drag would use; those are indices into the list, not parameter ids.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"
#include "tests/orrerycommon/gui/ScreenParams.h"

#include "orrerycommon/src/gui/ModulationScreens.h"
#include "orrerycommon/src/gui/UnisonScreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using CurveGeometry = OrreryCommon::IFXScreen::CurveGeometry;
using OrreryCommon::FlangerScreen;
using OrreryCommon::StereoPanScreen;
using OrreryCommon::UnisonScreen;
using OrreryCommon::WisteriaChorusScreen;

// The gap grows linearly from the minimum to the wave gap, and the pair stays centred in the wave
// gap. At delay 0.5 the copies are 5 + 0.5 * 25 = 17.5 apart, and the first starts at (30 - 17.5)
// / 2 = 6.25.
TEST(FlangerScreenGeometryTest, TheCopiesAreTheMinimumGapApartWithoutDelayAndTheWaveGapAtFull)
{
    struct Row
    {
        float delay;
        float first;
        float apart;
    };
    // A view 100 wide: a minimum gap of 5, a wave gap of 30.
    const Row rows[] = {{0.0f, 12.5f, 5.0f}, {0.5f, 6.25f, 17.5f}, {1.0f, 0.0f, 30.0f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.delay);
        const FlangerScreen::Offsets offsets = FlangerScreen::CopyOffsets(row.delay, 100.0f);
        EXPECT_FLOAT_EQ(offsets.mFirst, row.first);
        EXPECT_FLOAT_EQ(offsets.mSecond - offsets.mFirst, row.apart);
    }
}

// With a width of 100 the wave gap takes 30, which leaves 70 for the period. The height of 80
// above a margin of 10 puts the centre line at 50 and the crest at 90.
TEST(FlangerScreenGeometryTest, OneSinePeriodOverTheWidthLeftByTheWaveGap)
{
    const CurveGeometry wave = FlangerScreen::BuildWave(100.0f, 80.0f, 10.0f, 3.0f);
    ASSERT_EQ(wave.mPoints.size(), 71u) << "x = 0 .. 70, a pixel apart";
    EXPECT_FLOAT_EQ(wave.mPoints.front().y, 50.0f) << "on the centre line";
    EXPECT_NEAR(wave.mPoints[70].y, 50.0f, 1e-3f) << "a whole period later";
    const auto top = std::max_element(wave.mPoints.begin(), wave.mPoints.end(),
                                      [](auto a, auto b) { return a.y < b.y; });
    EXPECT_NEAR(top->y, 90.0f, 0.1f);
    // The true crest lies at 70 / 4 = 17.5, between two points a pixel apart, so either 17 or 18
    // may be found as the highest. The tolerances for x and y allow for this.
    EXPECT_NEAR(top->x, 17.5f, 0.6f) << "a quarter period in";
    // The fill is a flat list of x, y pairs. Its last three pairs run back along the centre line
    // to the start, so the filled area lies between the wave and that line and not down to the
    // bottom of the view.
    const std::vector<float> closing(wave.mFill.end() - 6, wave.mFill.end());
    EXPECT_EQ(closing, (std::vector<float> {70.0f, 50.0f, 0.0f, 50.0f, 0.0f, 50.0f}));
    EXPECT_FALSE(wave.mStroke.empty());
}

TEST(FlangerScreenGeometryTest, AViewWithoutAPeriodHasNoWaveAndOnePointNoStroke)
{
    for (const float width : {0.0f, -20.0f})
    {
        const CurveGeometry none = FlangerScreen::BuildWave(width, 80.0f, 10.0f, 3.0f);
        EXPECT_TRUE(none.mPoints.empty() && none.mFill.empty() && none.mStroke.empty()) << width;
    }
    // A width of 1 leaves 0.7 for the wave, so x = 0 is the sole point. A stroke needs two points
    // to have a direction; the fill may still exist, but its numbers must be finite.
    const CurveGeometry dot = FlangerScreen::BuildWave(1.0f, 80.0f, 10.0f, 3.0f);
    EXPECT_EQ(dot.mPoints.size(), 1u);
    EXPECT_TRUE(dot.mStroke.empty());
    for (const float value : dot.mFill)
        EXPECT_TRUE(std::isfinite(value));
}

// Offsets grow evenly from the centre: at full depth and a width of 100, copy k sits 4.2 * k to
// either side. The expected alphas follow colour alpha * (0.2 + 0.8 * rate * k / 5), so the
// outermost copy is the strongest. For k = 1 at rate 1 that is 255 * 0.36 = 91.8, rounded to 92.
// At rate 3 the second copy would reach 1.16 times the colour and is held at 255.
TEST(WisteriaChorusScreenGeometryTest, TheFaintCopiesSpreadWithTheDepthAndStrengthenWithTheRate)
{
    struct Row
    {
        const char* what;
        WisteriaChorusScreen::State state;
        std::uint8_t depthAlpha;
        float step;
        std::vector<int> alphas; // k = 1 .. 5, the same on both sides
    };
    const Row rows[] = {
        {"no depth: all on the second wave", {1.0f, 0.0f, false}, 255, 0.0f, {92, 133, 173, 214, 255}},
        {"no rate: a fifth of the colour's alpha", {0.0f, 1.0f, false}, 255, 4.2f, {51, 51, 51, 51, 51}},
        {"a faint colour", {1.0f, 0.5f, false}, 128, 2.1f, {46, 67, 87, 108, 128}},
        {"a rate past the range stops at opaque", {3.0f, 1.0f, false}, 255, 4.2f, {173, 255, 255, 255, 255}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto copies = WisteriaChorusScreen::FaintCopies(row.state, 100.0f, row.depthAlpha);
        ASSERT_EQ(copies.size(), 10u);
        for (int k = 1; k <= 5; ++k)
        {
            // The five left copies come first, from the centre outwards, then the five right ones
            // in the same order: k = 1 is at index 0 and at index 5.
            const auto& left = copies[static_cast<std::size_t>(k - 1)];
            const auto& right = copies[static_cast<std::size_t>(k + 4)];
            EXPECT_NEAR(left.mOffset, -row.step * static_cast<float>(k), 1e-4f) << k;
            EXPECT_NEAR(right.mOffset, row.step * static_cast<float>(k), 1e-4f) << k;
            EXPECT_EQ(left.mAlpha, row.alphas[static_cast<std::size_t>(k - 1)]) << k;
            EXPECT_EQ(right.mAlpha, left.mAlpha) << k;
        }
    }
}

TEST(UnisonScreenGeometryTest, OneVoiceHasThreeBarsTheMiddleOneFull)
{
    struct Row
    {
        const char* what;
        UnisonScreen::State state;
        std::vector<float> tops; // of the full height
    };
    // The row has two bars per voice plus the middle one, which is why no voices still gives one
    // bar. Blend moves each height towards full: 0.2 + 0.5 * (1 - 0.2) = 0.6 at half blend. The
    // middle bar is full whatever the blend.
    const Row rows[] = {
        {"one voice", {1, 0.0f, 0.0f}, {0.2f, 1.0f, 0.2f}},
        {"two voices rise towards the middle", {2, 0.0f, 0.0f}, {0.2f, 0.4f, 1.0f, 0.4f, 0.2f}},
        {"full blend: all full", {2, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {"half blend", {1, 0.0f, 0.5f}, {0.6f, 1.0f, 0.6f}},
        {"no voice read yet: one bar", {0, 0.0f, 0.0f}, {1.0f}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // 100 x 100, margins 6 and 8: 88 wide, bars up to 92.
        const UnisonScreen::Bars bars = UnisonScreen::BuildBars(row.state, 100.0f, 100.0f, 6.0f, 8.0f, 2.0f, 1.0f);
        ASSERT_EQ(bars.mBars.size(), row.tops.size());
        // Heights scale with 100 - 8 = 92, so a top of 0.2 is expected at 18.4.
        for (std::size_t i = 0; i < row.tops.size(); ++i)
            EXPECT_NEAR(bars.mBars[i].mTop, row.tops[i] * 92.0f, 1e-3f) << i;
    }
}

// Placement uses the width of the bars from the previous build, while the new width is returned
// for the next one, so the caller has to carry it over. Without detune the row spans 0.15 * 88 =
// 13.2 around 50, from 43.4 to 56.6; taking off half the previous width of 2 gives the left edges
// 42.4 and 55.6. A previous width of 3 shifts the same full row by 1.5 instead of 1.
TEST(UnisonScreenGeometryTest, TheDetuneSpreadsTheRowCentredWithThePreviousBarWidth)
{
    struct Row
    {
        float detune;
        float previousWidth;
        float first;
        float last;
    };
    const Row rows[] = {
        {0.0f, 2.0f, 42.4f, 55.6f}, // spread 0.15 of 88
        {1.0f, 2.0f, 5.0f, 93.0f},  // the full 88
        {1.0f, 3.0f, 4.5f, 92.5f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.detune);
        const UnisonScreen::Bars bars
            = UnisonScreen::BuildBars({1, row.detune, 0.0f}, 100.0f, 100.0f, 6.0f, 8.0f, row.previousWidth, 2.0f);
        ASSERT_EQ(bars.mBars.size(), 3u);
        EXPECT_NEAR(bars.mBars.front().mX, row.first, 1e-4f);
        EXPECT_NEAR(bars.mBars.back().mX, row.last, 1e-4f);
        // The new width depends on the scale and not on the width passed in, so it is the same for
        // each row.
        EXPECT_FLOAT_EQ(bars.mBarWidth, 6.0f) << "3 pixels at scale 2 for the next build";
    }
    // The alpha rises with the margin but not in proportion: 42 is over five times 8, yet the
    // alpha goes from 188 to 230. No margin gives 0.
    const std::pair<float, int> feet[] = {{8.0f, 188}, {42.0f, 230}, {0.0f, 0}};
    for (const auto& [paddingY, alpha] : feet)
        EXPECT_EQ(UnisonScreen::FootAlpha(paddingY, 84.0f), alpha) << paddingY;
    // A height of 0 has to give a plain 0, as a ratio to that height would have no value.
    EXPECT_EQ(UnisonScreen::FootAlpha(8.0f, 0.0f), 0) << "a flat view";
}

TEST(StereoPanScreenGeometryTest, TheFanRunsFromASliverToAHalfEllipse)
{
    EXPECT_NEAR(StereoPanScreen::HalfAngle(0.0f), 3.14159265f / 200.0f, 1e-6f);
    EXPECT_NEAR(StereoPanScreen::HalfAngle(1.0f), 3.14159265f / 2.0f, 1e-6f);

    // 100 wide, margins 8 and 20: 84 x 60 from the bottom centre (50, 20).
    const CurveGeometry full = StereoPanScreen::BuildFan(StereoPanScreen::HalfAngle(1.0f), 100.0f, 20.0f, 84.0f,
                                                         60.0f, 1.0f);
    // Points run from right to left: (92, 20) at the right end, index 42 at the top (50, 80), and
    // (8, 20) at the left. The horizontal radius is 84 / 2 = 42 and the vertical one 60.
    ASSERT_EQ(full.mPoints.size(), 85u) << "84 segments";
    EXPECT_NEAR(full.mPoints.front().x, 92.0f, 1e-3f);
    EXPECT_NEAR(full.mPoints.front().y, 20.0f, 1e-3f);
    EXPECT_NEAR(full.mPoints[42].x, 50.0f, 1e-3f);
    EXPECT_NEAR(full.mPoints[42].y, 80.0f, 1e-3f);
    EXPECT_NEAR(full.mPoints.back().x, 8.0f, 1e-3f);
    // The outline returns to the bottom centre and then to its first point, which closes the shape
    // into a wedge.
    const std::vector<float> closing(full.mFill.end() - 4, full.mFill.end());
    EXPECT_EQ(closing, (std::vector<float> {50.0f, 20.0f, full.mPoints.front().x, full.mPoints.front().y}));

    const CurveGeometry narrow = StereoPanScreen::BuildFan(StereoPanScreen::HalfAngle(0.0f), 100.0f, 20.0f, 84.0f,
                                                           60.0f, 1.0f);
    ASSERT_EQ(narrow.mPoints.size(), 2u);
    // At the sliver's angle the side offset is 42 * sin(pi / 200), about 0.66.
    EXPECT_NEAR(narrow.mPoints.front().x - 50.0f, 0.66f, 0.01f) << "about 0.9 degrees each side";
    EXPECT_NEAR(narrow.mPoints.back().x - 50.0f, -0.66f, 0.01f);
}

// A fan narrower than a pixel still gets two points, so that it does not vanish or divide by zero
// segments. A width of 0 or less gives no points at all.
TEST(StereoPanScreenGeometryTest, ANarrowViewKeepsOneSegmentAndNoWidthHasNone)
{
    const CurveGeometry tiny = StereoPanScreen::BuildFan(StereoPanScreen::HalfAngle(0.0f), 1.2f, 0.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_EQ(tiny.mPoints.size(), 2u);
    for (const juce::Point<float>& point : tiny.mPoints)
        EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    for (const float width : {0.0f, -1.0f})
        EXPECT_TRUE(StereoPanScreen::BuildFan(1.0f, width, 0.0f, width, 1.0f, 1.0f).mPoints.empty()) << width;
}

/** Seven parameters; 5 has two items (a sync switch), 1 has eight (a voice count). */
class ModulationView : public OrreryView
{
public:
    ModulationView()
    {
        for (int id = 1; id <= 7; ++id)
            mModel.mParameters[id].mName = "P" + std::to_string(id);
        // Two items turn parameter 5 into a switch. Parameter 1 stays plain here; the unison test
        // gives it its eight items itself.
        mModel.mParameters[5].mItems = {"free", "synced"};
    }

    ViewBuildResult TryBuilt(const std::string& tag, const std::string& children, const std::string& attributes = "")
    {
        return Build("<" + tag + R"( title="S" x="0" y="0" w="200" h="100" )" + attributes + ">" + children + "</"
                         + tag + ">",
                     "");
    }

    // The class must be named in the call, since it appears just in the return type and cannot be
    // deduced. The lookup uses the fixed title "S", so each view holds one screen under test.
    template <typename T>
    T& Built(const std::string& tag, const std::string& children, const std::string& attributes = "")
    {
        const ViewBuildResult built = TryBuilt(tag, children, attributes);
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<T>("S");
    }
};

TEST(FlangerScreenBindingTest, FollowsDelayAndFeedbackAndReadsTheLineThickness)
{
    ModulationView view;
    // Set before the build: the screen must pick up the current value at creation, without waiting
    // for a change from the host.
    view.mModel.mParameters[1].mValue = 0.3f;
    FlangerScreen& screen = view.Built<FlangerScreen>("flangerscreen", ScreenParams({1, 1, 2, 2}));
    EXPECT_FLOAT_EQ(screen.GetDelay(), 0.3f) << "read at creation";
    view.mModel.HostChange(2, 0.6f);
    EXPECT_FLOAT_EQ(screen.GetFeedback(), 0.6f);
    EXPECT_FLOAT_EQ(screen.GetLineThickness(), 3.0f);
    // The list alternates view and control, so the drags use the odd positions: index 1 controls
    // parameter 1 and index 3 parameter 2.
    EXPECT_EQ(screen.GetHorizontalDragParamIndex(), 1);
    EXPECT_EQ(screen.GetVerticalDragParamIndex(), 3);

    ModulationView thin;
    EXPECT_FLOAT_EQ(thin.Built<FlangerScreen>("flangerscreen", ScreenParams({1}), R"(line-thickness="1.5")").GetLineThickness(),
                    1.5f);
}

TEST(WisteriaChorusScreenBindingTest, TheRateFollowsTheActiveModeAndSwitchingPicksItUpAtOnce)
{
    ModulationView view;
    view.mModel.mParameters[1].mValue = 0.3f;
    // Positions 0 and 1 show the free and the synced rate, 2 and 3 control them, 4 is the switch,
    // and 5 and 6 show and control the depth.
    WisteriaChorusScreen& screen = view.Built<WisteriaChorusScreen>("wisteriachorusscreen", ScreenParams({1, 2, 1, 2, 5, 6, 6}));
    EXPECT_FLOAT_EQ(screen.GetState().mRate, 0.3f);

    struct Row
    {
        const char* what;
        std::int32_t param;
        float value;
        float rate;
        bool synced;
    };
    // The rows share one screen and build on each other, so their order matters. The 0.8 sent
    // while free is ignored at first, then appears as soon as the switch turns to synced; the 0.1
    // sent while synced waits in the same way for the return to free. With two items, 0.75 and 0.9
    // are the same state, so the fifth row must leave the rate at 0.6.
    const Row rows[] = {
        {"the synced rate is ignored while free", 2, 0.8f, 0.3f, false},
        {"switching to synced reads it at once", 5, 0.75f, 0.8f, true},
        {"the free rate is ignored while synced", 1, 0.1f, 0.8f, true},
        {"the synced rate is followed", 2, 0.6f, 0.6f, true},
        {"the same state changes nothing", 5, 0.9f, 0.6f, true},
        {"back to free reads the free rate", 5, 0.0f, 0.1f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        view.mModel.HostChange(row.param, row.value);
        EXPECT_FLOAT_EQ(screen.GetState().mRate, row.rate);
        EXPECT_EQ(screen.GetState().mSynced, row.synced);
        // The drag has to follow the mode as well, or it would change the rate that is not on
        // show.
        EXPECT_EQ(screen.GetHorizontalDragParamIndex(), row.synced ? 3 : 2);
    }
    view.mModel.HostChange(6, 0.4f);
    EXPECT_FLOAT_EQ(screen.GetState().mDepth, 0.4f);
    EXPECT_EQ(screen.GetVerticalDragParamIndex(), 6);
}

TEST(WisteriaChorusScreenBindingTest, ReadsTheDepthColour)
{
    // Without the attribute the depth colour is opaque white. The second row has an alpha of 80,
    // so it also shows that the alpha digits are kept.
    const std::pair<std::string, std::uint32_t> rows[] = {{"", 0xFFFFFFFFu}, {R"(depth-color="80FF0000")", 0x80FF0000u}};
    for (const auto& [attributes, colour] : rows)
    {
        ModulationView view;
        EXPECT_EQ(view.Built<WisteriaChorusScreen>("wisteriachorusscreen", ScreenParams({1}), attributes).GetDepthColour(),
                  colour)
            << attributes;
    }
}

TEST(UnisonScreenBindingTest, NeedsExactlyFiveParametersAndCountsVoicesFromTheState)
{
    // One too few, one too many and none at all: unlike the compressor, which accepts short and
    // long lists, this screen refuses to build.
    for (const std::string& children : {ScreenParams({1, 1, 2, 2}), ScreenParams({1, 1, 2, 2, 3, 4}), std::string()})
    {
        ModulationView view;
        const ViewBuildResult built = view.TryBuilt("unison-screen", children);
        ASSERT_TRUE(built.Failed()) << children;
        EXPECT_NE(built.mError.find("UnisonScreen now needs 5 params"), std::string::npos) << built.mError;
    }

    ModulationView view;
    // The items have to be in place before the build, because the first state is read then. On
    // eight items 0.5 is state 4, and states count from 0, so the screen shows 5 voices.
    view.mModel.mParameters[1].mItems = {"1", "2", "3", "4", "5", "6", "7", "8"};
    view.mModel.mParameters[1].mValue = 0.5f;
    UnisonScreen& screen = view.Built<UnisonScreen>("unison-screen", ScreenParams({1, 1, 2, 2, 3}));
    EXPECT_EQ(screen.GetState().mVoices, 5) << "state 4, one voice more";
    view.mModel.HostChange(2, 0.25f);
    view.mModel.HostChange(3, 0.75f);
    EXPECT_FLOAT_EQ(screen.GetState().mDetune, 0.25f);
    EXPECT_FLOAT_EQ(screen.GetState().mBlend, 0.75f);
    EXPECT_EQ(screen.GetHorizontalDragParamIndex(), 1);
    // Index 3 is the control of parameter 2, the detune. Parameter 3, the blend, has a view role
    // alone and is not reached by a drag.
    EXPECT_EQ(screen.GetVerticalDragParamIndex(), 3);
}

TEST(StereoPanScreenBindingTest, TheViewSetsTheAngleAndOnlyTheControlIsDragged)
{
    ModulationView view;
    // The padding attribute is given to show that it has no effect here: 0.4 of a width of 200
    // would be 80, but the margin stays 16.
    StereoPanScreen& screen = view.Built<StereoPanScreen>("stereopanscreen", ScreenParams({1, 1}), R"(padding-x-ratio="0.4")");
    EXPECT_NEAR(screen.GetHalfAngle(), 0.015707964f, 1e-7f);
    view.mModel.HostChange(1, 1.0f);
    EXPECT_NEAR(screen.GetHalfAngle(), 1.5707964f, 1e-6f);
    // -1 means that no parameter answers to a horizontal drag; the single control, at index 1, is
    // moved vertically.
    EXPECT_EQ(screen.GetHorizontalDragParamIndex(), -1);
    EXPECT_EQ(screen.GetVerticalDragParamIndex(), 1);
    EXPECT_FLOAT_EQ(screen.GetPadding().x, 16.0f) << "fixed margins";
    EXPECT_FLOAT_EQ(screen.GetPadding().y, 20.0f);
}

} // namespace
