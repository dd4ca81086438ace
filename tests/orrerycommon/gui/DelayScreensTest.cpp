/*
 * Covers three time-based displays: delay bars, pitch-shifted echoes and the reverb tail. The
 * static builders get plain states first, so that positions, heights and alphas can be worked out
 * by hand. The binding tests then build a screen from markup and push host changes through the
 * model. In those tests a child's position in the list given to ScreenParams decides its role, and
 * the expected drag indices are such positions counted from 0, not parameter ids.
 */
#include "tests/orrerycommon/gui/OrreryViewSupport.h"
#include "tests/orrerycommon/gui/ScreenParams.h"

#include "orrerycommon/src/gui/DelayScreens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using CurveGeometry = OrreryCommon::IFXScreen::CurveGeometry;
using OrreryCommon::DelayScreen;
using OrreryCommon::PitchShiftDelayScreen;
using OrreryCommon::ReverbScreen;
using OrreryCommon::TempoSync;

// With N divisions a free time t gives N - t * (N - 2) echoes and a synced time s gives N - s,
// neither below 2. For N = 10, t = 0.5 gives 10 - 4 = 6 and s = 3 gives 7, while t = 3 would give
// -14 and is held at 2.
TEST(TempoSyncTest, ShorterTimesGiveMoreEchoesAndNeverFewerThanTwo)
{
    struct Row
    {
        const char* what;
        // Filled in as free time, synced time, sync switch and number of divisions.
        TempoSync sync;
        float echoes;
    };
    const Row rows[] = {
        {"free, the longest time", {1.0f, 0.0f, false, 10}, 2.0f},
        {"free, the shortest time", {0.0f, 0.0f, false, 10}, 10.0f},
        {"free, half way", {0.5f, 0.0f, false, 10}, 6.0f},
        {"synced, no division", {0.0f, 0.0f, true, 10}, 10.0f},
        {"synced, the last division", {0.0f, 8.0f, true, 10}, 2.0f},
        {"synced ignores the free time", {1.0f, 3.0f, true, 10}, 7.0f},
        {"two divisions leave two echoes", {0.0f, 0.0f, false, 2}, 2.0f},
        {"a time past the range keeps two", {3.0f, 0.0f, false, 10}, 2.0f},
        {"a synced time past the range keeps two", {0.0f, 20.0f, true, 10}, 2.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_FLOAT_EQ(row.sync.EchoCount(), row.echoes);
    }
}

TEST(DelayScreenGeometryTest, TheLongestTimeHasATapAtEachEnd)
{
    DelayScreen::State state;
    // Time 1 leaves two echoes, so the single gap between them is the whole run of 100 - 4 = 96.
    state.mSync.mTime = 1.0f;
    const DelayScreen::Taps taps = DelayScreen::BuildTaps(state, 100.0f, 80.0f, 10.0f);
    EXPECT_FLOAT_EQ(taps.mBarWidth, 4.0f) << "0.4 of the width over ten divisions";
    ASSERT_EQ(taps.mTaps.size(), 2u);
    EXPECT_FLOAT_EQ(taps.mTaps[0].mX, 0.0f);
    EXPECT_FLOAT_EQ(taps.mTaps[1].mX, 96.0f) << "the last bar ends at the right edge";
}

TEST(DelayScreenGeometryTest, WithoutFeedbackTheBarsFallFromHalfHeightTowardsTheRightEdge)
{
    DelayScreen::State state; // ten echoes
    const DelayScreen::Taps taps = DelayScreen::BuildTaps(state, 100.0f, 80.0f, 10.0f);
    ASSERT_EQ(taps.mTaps.size(), 10u);
    EXPECT_FLOAT_EQ(taps.mTaps.front().mLeft, 40.0f);
    // Ten taps share the run of 96 in nine gaps of about 10.7 pixels. The exact decay is left
    // open; each bar just has to be lower and farther right than the one before.
    for (std::size_t i = 1; i < taps.mTaps.size(); ++i)
    {
        EXPECT_LT(taps.mTaps[i].mLeft, taps.mTaps[i - 1].mLeft) << i;
        EXPECT_GT(taps.mTaps[i].mX, taps.mTaps[i - 1].mX) << i;
    }
    EXPECT_LT(taps.mTaps.back().mLeft, 1.0f) << "next to nothing at the right edge";
    EXPECT_FLOAT_EQ(taps.mTaps.back().mX, 96.0f);
}

// The first tap gives up part of its left half and the second part of its right, each keeping 1 -
// spread. At spread 0.25 the first tap has 40 on the right and 30 on the left.
TEST(DelayScreenGeometryTest, TheSpreadTakesFromTheLeftAndTheRightHalfInTurn)
{
    struct Row
    {
        float spread;
        float evenLeft;  // of the full height
        float oddRight;
    };
    const Row rows[] = {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.25f, 0.75f, 0.75f}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.spread);
        DelayScreen::State state;
        state.mFeedback = 0.5f;
        state.mSpread = row.spread;
        const DelayScreen::Taps taps = DelayScreen::BuildTaps(state, 100.0f, 80.0f, 10.0f);
        ASSERT_GE(taps.mTaps.size(), 2u);
        const DelayScreen::Tap& even = taps.mTaps[0];
        const DelayScreen::Tap& odd = taps.mTaps[1];
        EXPECT_FLOAT_EQ(even.mRight, 40.0f);
        EXPECT_FLOAT_EQ(even.mLeft, 40.0f * row.evenLeft);
        // The second tap's height comes from the decay, so its right half is compared with its own
        // left half. If both were 0 that comparison would pass without proving anything.
        EXPECT_GT(odd.mLeft, 0.0f);
        EXPECT_NEAR(odd.mRight, odd.mLeft * row.oddRight, 1e-4f);
    }
}

TEST(DelayScreenGeometryTest, NoWidthHasNoBarsAndAFlatViewNoStrength)
{
    for (const float width : {0.0f, -10.0f})
        EXPECT_TRUE(DelayScreen::BuildTaps({}, width, 80.0f, 10.0f).mTaps.empty()) << width;
    // Heights count against half of the view, 40 of 80. The values fit 1 - (1 - h / 40)^3: a bar
    // of 20 gives 1 - 0.125 = 0.875.
    const std::pair<float, float> strengths[] = {{40.0f, 1.0f}, {20.0f, 0.875f}, {0.0f, 0.0f}};
    for (const auto& [height, strength] : strengths)
        EXPECT_FLOAT_EQ(DelayScreen::BarStrength(height, 80.0f), strength) << height;
    // With a view height of 0 there is nothing to divide by, so the strength has to be 0 rather
    // than a NaN or an infinity.
    EXPECT_EQ(DelayScreen::BarStrength(10.0f, 0.0f), 0.0f);
}

// The base line lies at 10 + 80 * (1 - shift), which is 50 here. It is not part of mLines, which
// holds the lines beside it, one spacing of 40 above and one below.
TEST(PitchShiftDelayScreenGeometryTest, AtHalfShiftTheGridIsLevelAndWidest)
{
    const PitchShiftDelayScreen::Grid grid = PitchShiftDelayScreen::BuildGrid(0.5f, 100.0f, 80.0f, 10.0f, 1.2f);
    EXPECT_FLOAT_EQ(grid.mBaseY, 50.0f);
    EXPECT_FLOAT_EQ(grid.mSlope, 0.0f);
    ASSERT_EQ(grid.mLines.size(), 2u) << "spaced by half the inner height";
    EXPECT_NEAR(grid.mLines[0], 10.0f, 1e-4f);
    EXPECT_NEAR(grid.mLines[1], 90.0f, 1e-4f);

    const auto echoes = PitchShiftDelayScreen::BuildEchoes(2.0f, 0.0f, grid, 100.0f, 1.2f);
    ASSERT_EQ(echoes.size(), 2u);
    for (const auto& echo : echoes)
        EXPECT_FLOAT_EQ(echo.mCentre.y, 50.0f) << "on the middle line";
    // The first echo has 1.5 times the radius, 1.5 * 1.2 = 1.8, and its centre sits that far in so
    // that it touches the left edge. The last centre stays one plain radius short of the right
    // edge.
    EXPECT_FLOAT_EQ(echoes[0].mCentre.x, 1.8f);
    EXPECT_FLOAT_EQ(echoes[1].mCentre.x, 100.0f - 1.2f);
}

TEST(PitchShiftDelayScreenGeometryTest, TheShiftTiltsTheEchoesAndNarrowsTheGrid)
{
    // No shift: the base line at the top, the echoes falling by the inner height over the run.
    const auto down = PitchShiftDelayScreen::BuildGrid(0.0f, 100.0f, 80.0f, 10.0f, 1.2f);
    EXPECT_FLOAT_EQ(down.mBaseY, 90.0f);
    // The run between the first and last centre is 100 - 1.8 - 1.2 = 97. The slope spreads the
    // fall of 80 over it, so two echoes go from 90 down to 10.
    EXPECT_NEAR(down.mSlope, -80.0f / 97.0f, 1e-5f);
    ASSERT_EQ(down.mLines.size(), 11u) << "every 80 / 11 pixels below the base line";
    // The spacing has shrunk from 40 to about 7.27, so the first line lies near 82.73 and the
    // eleventh reaches the bottom at 10.
    EXPECT_NEAR(down.mLines.front(), 90.0f - 80.0f / 11.0f, 1e-3f);
    const auto echoes = PitchShiftDelayScreen::BuildEchoes(2.0f, 0.0f, down, 100.0f, 1.2f);
    ASSERT_EQ(echoes.size(), 2u);
    EXPECT_NEAR(echoes[1].mCentre.y, 10.0f, 1e-3f) << "the last echo a full height lower";

    // A shift outside 0 .. 1 has no spacing: the base line alone, and the build ends.
    for (const float pitch : {-1.0f, 2.0f})
        EXPECT_TRUE(PitchShiftDelayScreen::BuildGrid(pitch, 100.0f, 80.0f, 10.0f, 1.2f).mLines.empty()) << pitch;
    // An inner height of 0 gives a spacing of 0 as well, and stepping by that would never leave
    // the area.
    EXPECT_TRUE(PitchShiftDelayScreen::BuildGrid(0.5f, 100.0f, 0.0f, 10.0f, 1.2f).mLines.empty());
}

TEST(PitchShiftDelayScreenGeometryTest, TheFirstEchoIsLargerAndTheLaterOnesFadeWithTheFeedback)
{
    const PitchShiftDelayScreen::Grid grid = PitchShiftDelayScreen::BuildGrid(0.5f, 100.0f, 80.0f, 10.0f, 1.0f);
    struct Row
    {
        const char* what;
        float echoes;
        float complement;
        std::vector<int> alphas;
    };
    // Echo i of n, counted from 0, has the opacity 1 - 0.9 * complement * i / (n - 1). For n = 3
    // and complement 1 the middle one has 0.55, or 140 of 255. For n = 2.5 the second lies at 1 /
    // 1.5 of the run and has 0.4, or 102, while a third would lie past the end. Complement 1.2
    // leads to -0.08, which is held at 0.
    const Row rows[] = {
        {"full feedback: all opaque", 3.0f, 0.0f, {255, 255, 255}},
        {"no feedback fades to a tenth", 3.0f, 1.0f, {255, 140, 26}},
        {"a count between whole numbers stops at the last full step", 2.5f, 1.0f, {255, 102}},
        {"past the fade out", 2.0f, 1.2f, {255, 0}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        const auto echoes = PitchShiftDelayScreen::BuildEchoes(row.echoes, row.complement, grid, 100.0f, 1.0f);
        std::vector<int> alphas;
        for (const auto& echo : echoes)
            alphas.push_back(echo.mAlpha);
        EXPECT_EQ(alphas, row.alphas);
        ASSERT_FALSE(echoes.empty());
        EXPECT_FLOAT_EQ(echoes.front().mRadius, 1.5f);
        EXPECT_FLOAT_EQ(echoes.back().mRadius, 1.0f);
    }
}

TEST(ReverbScreenGeometryTest, TheShortestTailEndsAtThirtyPercentWithTheGentlestBend)
{
    // The fields are size, decay and damping. Only the size differs between the two, so a height
    // difference at the same index comes from the bend alone.
    ReverbScreen::State gentle {1.0f, 0.0f, 0.0f};
    ReverbScreen::State steep {0.0f, 0.0f, 0.0f};
    const CurveGeometry tail = ReverbScreen::BuildTail(gentle, 8.0f, 15.0f, 100.0f, 70.0f, 1.0f);
    const CurveGeometry steepTail = ReverbScreen::BuildTail(steep, 8.0f, 15.0f, 100.0f, 70.0f, 1.0f);
    ASSERT_EQ(tail.mPoints.size(), 102u) << "the corner, then 101 columns";
    EXPECT_EQ(tail.mPoints[0], juce::Point<float>(8.0f, 15.0f));
    EXPECT_EQ(tail.mPoints[1], juce::Point<float>(9.0f, 85.0f)) << "the tail starts at the top";
    // The corner shifts the indices by one: point i lies at e = (i - 1) / 100 along the tail.
    EXPECT_GT(tail.mPoints[30].y, 15.0f) << "e = 0.29 is still above the floor";
    EXPECT_FLOAT_EQ(tail.mPoints[32].y, 15.0f) << "e = 0.31 is on it";
    EXPECT_FLOAT_EQ(tail.mPoints.back().x, 109.0f);
    EXPECT_GT(tail.mPoints[10].y, steepTail.mPoints[10].y) << "a larger room bends less";
    const std::vector<float> closing(tail.mFill.end() - 4, tail.mFill.end());
    // The fill already begins at the corner, so two vertices close it: the right end of the floor
    // at 8 + 100, then the corner again.
    EXPECT_EQ(closing, (std::vector<float> {108.0f, 15.0f, 8.0f, 15.0f}));
    EXPECT_EQ(tail.mFill.size(), 2 * 102u + 4u);
    EXPECT_FALSE(tail.mStroke.empty());
}

TEST(ReverbScreenGeometryTest, TheDecayLengthensTheTailAndNoWidthHasNone)
{
    // Decay 1 moves the end of the tail from 0.3 of the width to the full width.
    const CurveGeometry longest = ReverbScreen::BuildTail({0.5f, 1.0f, 0.0f}, 0.0f, 0.0f, 100.0f, 70.0f, 1.0f);
    EXPECT_GT(longest.mPoints[100].y, 0.0f) << "e = 0.99 still rings";
    EXPECT_NEAR(longest.mPoints[101].y, 0.0f, 1e-3f) << "it ends at the right edge";
    for (const float width : {0.0f, -5.0f})
    {
        const CurveGeometry none = ReverbScreen::BuildTail({}, 0.0f, 0.0f, width, 70.0f, 1.0f);
        EXPECT_TRUE(none.mPoints.empty() && none.mFill.empty() && none.mStroke.empty()) << width;
    }
}

/** Time on 1 and 2, the synced time on 3 and 4 (discrete, four divisions), sync on 5, feedback
    on 6, low-pass on 7, spread on 8. */
class DelayView : public OrreryView
{
public:
    DelayView()
    {
        for (int id = 1; id <= 8; ++id)
            mModel.mParameters[id].mName = "P" + std::to_string(id);
        // Having items is what makes these parameters discrete. The tests use the number of items,
        // not their text.
        mModel.mParameters[3].mItems = {"1/4", "1/8", "1/16", "1/32"};
        mModel.mParameters[4].mItems = {"1/4", "1/8", "1/16", "1/32"};
    }

    template <typename T>
    T& Built(const std::string& tag, const std::string& children)
    {
        const ViewBuildResult built = Build("<" + tag + R"( title="S" x="0" y="0" w="200" h="100">)" + children
                                                + "</" + tag + ">",
                                            "");
        EXPECT_FALSE(built.Failed()) << built.mError;
        return Find<T>("S");
    }
};

TEST(DelayScreenBindingTest, TheDivisionsComeFromADiscreteSyncedTimeControl)
{
    struct Row
    {
        const char* what;
        std::string children;
        int delay;
        int pitchShift;
    };
    // The fourth child is the synced-time control, and its item count plus one is the number of
    // divisions: 4 + 1 = 5 and 1 + 1 = 2. If that control has no items, or there are just three
    // children, each screen keeps its own default, 10 for the delay and 2 for the pitch shift.
    const Row rows[] = {
        {"four items give five divisions", ScreenParams({1, 3, 1, 3}), 5, 5},
        {"a continuous control: the defaults", ScreenParams({1, 2, 1, 2}), 10, 2},
        {"no synced-time control: the defaults", ScreenParams({1, 3, 1}), 10, 2},
        {"a single item leaves two divisions", ScreenParams({1, 7, 1, 7}), 2, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        DelayView view;
        view.mModel.mParameters[7].mItems = {"only"};
        EXPECT_EQ(view.Built<DelayScreen>("delayscreen", row.children).GetState().mSync.mDivisions, row.delay);
        DelayView other;
        other.mModel.mParameters[7].mItems = {"only"};
        EXPECT_EQ(other.Built<PitchShiftDelayScreen>("pitchshiftdelayscreen", row.children).GetState().mSync.mDivisions,
                  row.pitchShift);
    }
}

TEST(DelayScreenBindingTest, TheTimeIsFreeOrSyncedAsTheSyncParameterSays)
{
    DelayView view;
    view.mModel.mParameters[1].mValue = 0.25f;
    DelayScreen& screen = view.Built<DelayScreen>("delayscreen", ScreenParams({1, 2, 1, 2, 5, 6, 6, 7, 8}));
    EXPECT_FLOAT_EQ(screen.GetState().mSync.mTime, 0.25f) << "read at creation";
    EXPECT_EQ(screen.GetHorizontalDragParamIndex(), 2) << "the free time control";

    // The rows are applied in order to one screen. Parameter 2 at 0.5 gives a synced time of 0.5 *
    // 8 = 4. Once sync is on, parameter 1 at 0.25 moves the synced time to 0.25 * 8 = 2 and leaves
    // the free time at 0.5, which is still there when sync goes off again.
    struct Row
    {
        std::int32_t param;
        float value;
        float time;
        float syncedTime;
        bool synced;
    };
    // Ten divisions: the synced time runs over 8 of them.
    const Row rows[] = {
        {1, 0.5f, 0.5f, 0.0f, false},
        {2, 0.5f, 0.5f, 4.0f, false},
        {5, 1.0f, 0.5f, 4.0f, true},
        {1, 0.25f, 0.5f, 2.0f, true},
        {5, 0.0f, 0.5f, 2.0f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.param) + " = " + std::to_string(row.value));
        view.mModel.HostChange(row.param, row.value);
        const DelayScreen::State state = screen.GetState();
        EXPECT_FLOAT_EQ(state.mSync.mTime, row.time);
        EXPECT_FLOAT_EQ(state.mSync.mSyncedTime, row.syncedTime);
        EXPECT_EQ(state.mSync.mSynced, row.synced);
        // The horizontal drag has to follow the mode, or it would move a time that is not in use:
        // child 2 is the free-time control and child 3 the synced one.
        EXPECT_EQ(screen.GetHorizontalDragParamIndex(), row.synced ? 3 : 2);
    }
}

TEST(DelayScreenBindingTest, EachScreenFollowsItsOwnRoles)
{
    DelayView delayView;
    // After the four time entries and the sync switch come feedback shown, feedback control,
    // low-pass and spread. Parameter 6 fills both feedback places, and index 6 below means the
    // second of them.
    DelayScreen& delay = delayView.Built<DelayScreen>("delayscreen", ScreenParams({1, 2, 1, 2, 5, 6, 6, 7, 8}));
    delayView.mModel.HostChange(6, 0.6f);
    delayView.mModel.HostChange(7, 0.7f);
    delayView.mModel.HostChange(8, 0.8f);
    EXPECT_FLOAT_EQ(delay.GetState().mFeedback, 0.6f);
    EXPECT_FLOAT_EQ(delay.GetState().mLowPass, 0.7f);
    EXPECT_FLOAT_EQ(delay.GetState().mSpread, 0.8f);
    EXPECT_EQ(delay.GetVerticalDragParamIndex(), 6);

    DelayView pitchView;
    PitchShiftDelayScreen& pitch
        = pitchView.Built<PitchShiftDelayScreen>("pitchshiftdelayscreen", ScreenParams({1, 2, 1, 2, 5, 6, 7, 7, 8}));
    struct Row
    {
        std::int32_t param;
        float value;
        float complement;
        float shift;
        float offset;
    };
    // Feedback is kept as 1 - value, and the offset as |2 * value - 1|, its distance from the
    // middle: 0.5 gives 0 and 0.75 gives 0.5.
    const Row rows[] = {
        {6, 0.25f, 0.75f, 0.0f, 1.0f}, // the offset was read as 0 at creation: |0 - 1|
        {7, 0.4f, 0.75f, 0.4f, 1.0f},
        {8, 0.5f, 0.75f, 0.4f, 0.0f},
        {8, 0.75f, 0.75f, 0.4f, 0.5f},
        {8, 0.0f, 0.75f, 0.4f, 1.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.param) + " = " + std::to_string(row.value));
        pitchView.mModel.HostChange(row.param, row.value);
        const PitchShiftDelayScreen::State state = pitch.GetState();
        EXPECT_FLOAT_EQ(state.mFeedbackComplement, row.complement);
        EXPECT_FLOAT_EQ(state.mPitch, row.shift);
        EXPECT_FLOAT_EQ(state.mOffset, row.offset);
    }
    // Child 7 is the second entry for parameter 7, the pitch-shift control; that index and id
    // agree is a coincidence of this list.
    EXPECT_EQ(pitch.GetVerticalDragParamIndex(), 7);
}

TEST(ReverbScreenBindingTest, NeedsExactlyFourParameters)
{
    const std::pair<std::string, bool> rows[] = {
        {ScreenParams({1, 2, 3}), false}, {ScreenParams({1, 2, 2, 3}), true}, {ScreenParams({1, 2, 2, 3, 4}), false}, {"", false}};
    for (const auto& [children, builds] : rows)
    {
        SCOPED_TRACE(children);
        DelayView view;
        // Build is called directly because Built would report the failures that this test expects.
        const ViewBuildResult built
            = view.Build(R"(<reverbscreen title="R" x="0" y="0" w="200" h="100">)" + children + "</reverbscreen>", "");
        EXPECT_EQ(built.Failed(), !builds) << built.mError;
        if (!builds)
        {
            EXPECT_NE(built.mError.find("[ReverbScreen] reverbscreen should declare 4 parameter (no more no less)"),
                      std::string::npos)
                << built.mError;
        }
    }
}

TEST(ReverbScreenBindingTest, FollowsSizeDecayAndDampingWithFixedMargins)
{
    DelayView view;
    view.mModel.mParameters[1].mValue = 0.5f;
    ReverbScreen& screen = view.Built<ReverbScreen>("reverbscreen", ScreenParams({1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(screen.GetState().mSize, 0.5f) << "read at creation";
    view.mModel.HostChange(2, 0.2f);
    view.mModel.HostChange(3, 0.9f); // the decay control is only dragged
    view.mModel.HostChange(4, 0.4f);
    const ReverbScreen::State state = screen.GetState();
    EXPECT_FLOAT_EQ(state.mDecay, 0.2f);
    EXPECT_FLOAT_EQ(state.mDamping, 0.4f);
    EXPECT_EQ(screen.GetHorizontalDragParamIndex(), 0);
    // The children are size, decay shown, decay control and damping. The size has no separate
    // control, so a horizontal drag moves child 0 itself, while a vertical drag moves the decay
    // through child 2.
    EXPECT_EQ(screen.GetVerticalDragParamIndex(), 2);

    DelayView padded;
    ReverbScreen& fixed = padded.Built<ReverbScreen>("reverbscreen", ScreenParams({1, 2, 3, 4}));
    const juce::Point<float> padding = fixed.ComputePadding(200.0f, 100.0f);
    // The margins are 8 percent of the width of 200 and 15 percent of the height of 100.
    EXPECT_FLOAT_EQ(padding.x, 16.0f);
    EXPECT_FLOAT_EQ(padding.y, 15.0f);
}

// A ratio of 0.3 would give a padding of 60 by 30 in this view, so the limit of 20 shows that it
// was not used. Four children are passed because the reverb accepts no other number.
TEST(DelayScreenBindingTest, ThePaddingAttributesHaveNoEffectOnTheTimeScreens)
{
    for (const std::string tag : {"delayscreen", "pitchshiftdelayscreen", "reverbscreen"})
    {
        SCOPED_TRACE(tag);
        DelayView view;
        const ViewBuildResult built = view.Build("<" + tag + R"( title="S" x="0" y="0" w="200" h="100" )"
                                                     R"(padding-x-ratio="0.3" padding-y-ratio="0.3">)"
                                                     + ScreenParams({1, 2, 3, 4}) + "</" + tag + ">",
                                                 "");
        ASSERT_FALSE(built.Failed()) << built.mError;
        const juce::Point<float> padding = view.Find<OrreryCommon::IFXScreen>("S").GetPadding();
        EXPECT_LT(padding.x, 20.0f);
        EXPECT_GT(padding.y, 0.0f) << "the view has its size";
        EXPECT_LT(padding.y, 20.0f);
    }
}

} // namespace
