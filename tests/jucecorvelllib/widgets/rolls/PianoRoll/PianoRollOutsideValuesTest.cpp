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

// Adds the track length to the usual roles, so that its block can be fed with values out of range
// as well.
std::vector<std::pair<std::string, std::int32_t>> RolesWithTrack()
{
    auto roles = RollView::GridRoles();
    roles.emplace_back("TrackLength", kTrack);
    return roles;
}

// 4 rows x 8 steps: a note lasts 0..8 steps, a parameter is 0..1, a play head −1..7.
TEST(PianoRollOutsideValues, EveryBlockIsClampedWhenRead)
{
    // Used only to lay out cell lists; no roll is built in it.
    RollView grids;
    // NaN and negative lengths become 0, which means no note, so those entries are absent from the
    // expected list. 1e30 and infinity become 8, the number of steps.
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
    // What a NaN becomes depends on the block: 0 for notes, parameters and in-step positions, -1
    // for a play head, but the full 8 for a track length. Values in range keep their fraction, as
    // 2.5 does for the play head.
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
        // Selects the roll's copy that belongs to the parameter. The last branch stands for
        // kTrack, so another parameter in the table needs a branch of its own.
        const std::vector<float>& copy = c.mParam == kState    ? roll.GetStateGrid().mCells
                                         : c.mParam == kParam1 ? roll.GetParam1Grid().mCells
                                         : c.mParam == kParam2 ? roll.GetParam2Grid().mCells
                                         : c.mParam == kStep   ? roll.GetCurrentSteps()
                                         : c.mParam == kInStep ? roll.GetInStepPositions()
                                                               : roll.GetTrackLengths();
        // Exact comparison also catches a NaN left in the copy, because NaN is equal to nothing,
        // itself included.
        EXPECT_EQ(copy, c.mOut);
    }
}

// Plain play-head parameters (an internal one holds any value) are kept like their block form.
TEST(PianoRollOutsideValues, PlainPlayHeadValuesAreClampedWhenRead)
{
    // One plain value feeds both parameters. As a play head it is scaled by the last step, so 0.5
    // gives 0.5 * 7 = 3.5, and then kept in -1 to 7; as an in-step position it is used directly
    // and kept in 0 to 1.
    const struct
    {
        float mValue;
        float mStep;
        float mInStep;
    } cases[] = {{kNaN, -1, 0}, {1e30f, 7, 1}, {-1e30f, -1, 0}, {-kInf, -1, 0}, {0.5f, 3.5f, 0.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mValue);
        RollView view;
        // Without their data blocks the two parameters count as plain values. This comes before
        // the build, when the roll connects to them.
        view.mModel.mExtras[kStep].mData.reset();
        view.mModel.mExtras[kInStep].mData.reset();
        ASSERT_FALSE(view.BuildRoll("").Failed());
        view.mModel.HostChange(kStep, c.mValue);
        view.mModel.HostChange(kInStep, c.mValue);
        // A plain value applies to all four rows alike.
        EXPECT_EQ(view.Roll().GetCurrentSteps(), std::vector<float>(4, c.mStep));
        EXPECT_EQ(view.Roll().GetInStepPositions(), std::vector<float>(4, c.mInStep));
    }
}

TEST(PianoRollOutsideValues, AHugePlayHeadReportsTheLastStepOnce)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    SignalRecorder recorder(view.Roll(), {"CurrentStepChanged"});
    view.SetData(kStep, {1e30f, 0, 0, 0});
    // The same block again: the clamped step is still 7, so no second signal may follow.
    view.SetData(kStep, {1e30f, 0, 0, 0});
    EXPECT_EQ(recorder.Take(), std::vector<std::string> {"CurrentStepChanged(7)"});
}

TEST(PianoRollOutsideValues, AHugeNoteTakesAParameterDragOnEveryStep)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    // The model holds the huge length as given; the clamp applies to the copy the roll reads from
    // it.
    view.SetNotes({{0, 0, 1e30f}});
    view.TakeEvents();
    // The top quarter of the note drags its first parameter: 10 px up is 0.04.
    RunGesture(view, {{{130, 1}, {130, -9}}});
    // The gesture writes the roll's copy back, so the model now holds the clamped length 8 in
    // place of 1e30.
    EXPECT_EQ(view.Data(kState), view.Grid({{0, 0, 8}}));
    const std::vector<float> param1 = view.Data(kParam1);
    for (std::size_t step = 0; step < 8; ++step)
        EXPECT_NEAR(param1[step], 0.04f, 1e-5f) << step;
}

// The value slots take what other widgets send: kept in the same ranges, a NaN changes nothing.
TEST(PianoRollOutsideValues, SlotValuesAreKeptInTheRangesOfTheBlocks)
{
    enum Slot
    {
        Length,
        Param1,
        Param2,
        Track
    };
    struct Case
    {
        Slot mSlot;
        // A double, since the track slot takes one and 1e300 would not fit in a float.
        double mValue;
        std::int32_t mParam;
        std::vector<float> mOut;  // as a cell list of the 4 x 8 grid
        bool mWritten;
    };
    RollView grids;
    // A length of -1 becomes 0 and so removes the note. A length of 1e30 becomes 8 even for a note
    // starting at step 2, so the limit is the number of steps and not the steps left in the row.
    // The parameter slots set only the start cell (1, 2), unlike a drag, which changes every cell
    // of the note. The track slot fills all 8 steps of row 1.
    const Case cases[] {
        {Length, kNaN, kState, grids.Grid({{1, 2, 2}}), false},
        {Length, 1e30, kState, grids.Grid({{1, 2, 8}}), true},
        {Length, kInf, kState, grids.Grid({{1, 2, 8}}), true},
        {Length, -1, kState, grids.Grid({}), true},
        {Param1, kNaN, kParam1, grids.Grid({}), false},
        {Param1, 2, kParam1, grids.Grid({{1, 2, 1}}), true},
        {Param2, -kInf, kParam2, grids.Grid({}), true},
        {Param2, 0.5, kParam2, grids.Grid({{1, 2, 0.5f}}), true},
        {Track, kNaN, kParam1, grids.Grid({}), false},
        {Track, 1e300, kParam1, grids.Grid({{1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1}, {1, 4, 1}, {1, 5, 1},
                                            {1, 6, 1}, {1, 7, 1}}),
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mSlot) + " " + std::to_string(c.mValue));
        RollView view;
        ASSERT_FALSE(view.BuildRoll("edit=\"true\"").Failed());
        PianoRoll& roll = view.Roll();
        view.SetNotes({{1, 2, 2}});
        // The click selects the note that the slots for the current note then edit.
        RunGesture(view, {{{100, 15}}});
        ASSERT_EQ(roll.GetSelectedNote(), (PianoRollCell {1, 2}));
        view.TakeEvents();
        // The click itself writes the grids on release; those writes must be gone before the
        // slot's own are checked.
        view.TakeDataWrites();
        switch (c.mSlot)
        {
        case Length: GetSlotOf<void(int, float)>(roll, "CurrentEditedLengthChanged")(0, static_cast<float>(c.mValue)); break;
        case Param1: GetSlotOf<void(int, float)>(roll, "CurrentEditedParam1Changed")(0, static_cast<float>(c.mValue)); break;
        case Param2: GetSlotOf<void(int, float)>(roll, "CurrentEditedParam2Changed")(0, static_cast<float>(c.mValue)); break;
        // The arguments are in the other order here: first the value, then the row. The signature
        // given to GetSlotOf differs accordingly.
        case Track: GetSlotOf<void(double, int)>(roll, "Param1TrackChanged")(c.mValue, 1); break;
        }
        EXPECT_EQ(view.Data(c.mParam), c.mOut);
        EXPECT_EQ(!view.TakeDataWrites().empty(), c.mWritten);
    }
}

} // namespace
