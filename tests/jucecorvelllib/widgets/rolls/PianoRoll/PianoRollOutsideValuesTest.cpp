// Blocks from the host or a preset may hold any float; the roll keeps its copies in range so that
// no NaN or huge value reaches a float-to-int conversion.
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/rolls/PianoRoll/PianoRollTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

using namespace KeystrandTest;
using namespace KeystrandTest::PianoRollTest;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::vector<std::pair<std::string, std::int32_t>> RolesWithTrack()
{
    auto roles = RollView::GridRoles();
    roles.emplace_back("TrackLength", kTrack);
    return roles;
}

// 4 rows x 8 steps: a note lasts 0..8 steps, a parameter is 0..1, a play head −1..7.
TEST(PianoRollOutsideValues, EveryBlockIsClampedWhenRead)
{
    RollView grids;
    const std::vector<float> notesIn = grids.Grid({{0, 0, kNaN}, {1, 0, 1e30f}, {2, 3, -5}, {3, 0, kInf}, {3, 5, 2}});
    const std::vector<float> notesOut = grids.Grid({{1, 0, 8}, {3, 0, 8}, {3, 5, 2}});
    const std::vector<float> paramIn = grids.Grid({{0, 0, kNaN}, {0, 1, 2}, {0, 2, -1}, {0, 3, 0.5f}, {1, 0, -kInf}});
    const std::vector<float> paramOut = grids.Grid({{0, 1, 1}, {0, 3, 0.5f}});
    struct Case
    {
        const char* mWhat;
        std::int32_t mParam;
        std::vector<float> mIn;
        std::vector<float> mOut;
    };
    const Case cases[] {
        {"note lengths", kState, notesIn, notesOut},
        {"first parameters", kParam1, paramIn, paramOut},
        {"second parameters", kParam2, paramIn, paramOut},
        {"play-head steps", kStep, {kNaN, 1e30f, -7, 2.5f}, {-1, 7, -1, 2.5f}},
        {"in-step positions", kInStep, {kNaN, 3, -1, 0.25f}, {0, 1, 0, 0.25f}},
        {"track lengths", kTrack, {kNaN, 2e9f, -3, 5}, {8, 8, 0, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        RollView view;
        ASSERT_FALSE(view.BuildRoll("", RolesWithTrack()).Failed());
        view.SetData(c.mParam, c.mIn);
        const PianoRoll& roll = view.Roll();
        const std::vector<float>& copy = c.mParam == kState    ? roll.GetStateGrid().mCells
                                         : c.mParam == kParam1 ? roll.GetParam1Grid().mCells
                                         : c.mParam == kParam2 ? roll.GetParam2Grid().mCells
                                         : c.mParam == kStep   ? roll.GetCurrentSteps()
                                         : c.mParam == kInStep ? roll.GetInStepPositions()
                                                               : roll.GetTrackLengths();
        EXPECT_EQ(copy, c.mOut);
    }
}

TEST(PianoRollOutsideValues, AHugePlayHeadReportsTheLastStepOnce)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    SignalRecorder recorder(view.Roll(), {"CurrentStepChanged"});
    view.SetData(kStep, {1e30f, 0, 0, 0});
    view.SetData(kStep, {1e30f, 0, 0, 0});
    EXPECT_EQ(recorder.Take(), std::vector<std::string> {"CurrentStepChanged(7)"});
}

TEST(PianoRollOutsideValues, AHugeNoteTakesAParameterDragOnEveryStep)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    view.SetNotes({{0, 0, 1e30f}});
    view.TakeEvents();
    // The top quarter of the note drags its first parameter: 10 px up is 0.04.
    RunGesture(view, {{{130, 1}, {130, -9}}});
    EXPECT_EQ(view.Data(kState), view.Grid({{0, 0, 8}}));
    const std::vector<float> param1 = view.Data(kParam1);
    for (std::size_t step = 0; step < 8; ++step)
        EXPECT_NEAR(param1[step], 0.04f, 1e-5f) << step;
}

} // namespace
