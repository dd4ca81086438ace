/*
 * Drives a piano roll of 4 rows and 8 steps with simulated mouse gestures and key presses, then
 * compares notes, parameters, track lengths, selection and signals with the expected ones. A
 * typical test builds a RollView from attribute text, loads notes, runs gestures and reads back
 * the data the roll wrote to the model. Grids are flat lists indexed by row * 8 + step; a state
 * cell holds the length of the note that starts there. Timing of the writes counts as well:
 * outside free drawing, a gesture is expected to write nothing while it runs and each grid once at
 * release.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/rolls/PianoRoll/PianoRollTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using namespace KeystrandTest::PianoRollTest;
using Corvell::JuceCorvellLib::PianoRollCell;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;
// The modifiers of a gesture include the mouse button, so Alt has to be combined with the left
// button to describe an Alt drag.
const juce::ModifierKeys kLeftAlt(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier);

// One row of the gesture table. The gestures run in order on the same roll, so a first one can
// select notes that a second one then drags.
struct GestureCase
{
    const char* mWhat;
    // Passed to BuildRoll as attribute text; an empty string leaves the roll at its defaults.
    std::string mAttributes;
    std::vector<Note> mBefore;
    std::vector<Gesture> mGestures;
    // Compared as a whole grid, so a stray extra note fails the case just as a missing one does.
    std::vector<Note> mAfter;
    /** Free drawing writes each drawn note at once. */
    bool mWritesWhileDragging = false;
};

// 4 rows x 8 steps on 320 x 40: step s covers x 40s .. 40s + 40, row r covers y 10r .. 10r + 10.
// A note's left and right thirds of a step resize it; its top quarter drags its first parameter.
const std::vector<GestureCase>& GestureCases()
{
    // Pointer positions turn into cells by division: a drag from (60, 6) to (140, 26) goes from
    // step 1, row 0 to step 3, row 2, so the note moves by 2 steps and 2 rows. A note at step 1 of
    // length 2 covers x 40 to 120 and its right handle starts near 107, so a press at 115 resizes.
    // Releasing at 215 is in step 5, which gives length 5 - 1 + 1 = 5. With half steps, 130 lies
    // in the first half of step 3, so the end becomes 140 and the length (140 - 40) / 40 = 2.5.
    static const std::vector<GestureCase> cases {
        {"a click on an empty cell adds a one-step note", "", {}, {{{{100, 15}}}}, {{1, 2, 1}}},
        {"a click on a note leaves it", "", {{1, 2, 2}}, {{{{100, 15}}}}, {{1, 2, 2}}},
        {"the right button deletes the note under the press", "", {{1, 2, 3}}, {{{{140, 15}}, kRight}}, {}},
        {"dragging the right edge lengthens the note to the pointer's step",
         "", {{0, 1, 2}}, {{{{115, 5}, {160, 5}, {215, 5}}}}, {{0, 1, 5}}},
        {"the right edge stops at the last step", "", {{0, 1, 2}}, {{{{115, 5}, {319, 5}}}}, {{0, 1, 7}}},
        {"the right edge cannot make a note shorter than one step",
         "", {{0, 1, 3}}, {{{{155, 5}, {5, 5}}}}, {{0, 1, 1}}},
        {"dragging the left edge earlier moves the start and keeps the end",
         "", {{0, 2, 2}}, {{{{85, 5}, {5, 5}}}}, {{0, 0, 4}}},
        {"dragging the left edge later shortens the note", "", {{0, 1, 3}}, {{{{45, 5}, {85, 5}}}}, {{0, 2, 2}}},
        {"resizing is refused without enable-notes-resizing: the edge moves the note",
         "enable-notes-resizing=\"false\"", {{0, 1, 2}}, {{{{115, 5}, {195, 5}}}}, {{0, 3, 2}}},
        {"a note moves by the cells the pointer moved", "", {{0, 1, 2}}, {{{{60, 6}, {140, 26}}}}, {{2, 3, 2}}},
        {"a move stops where the note would pass the last step",
         "", {{0, 1, 2}}, {{{{60, 6}, {319, 6}}}}, {{0, 6, 2}}},
        {"Alt copies the note instead of moving it",
         "", {{0, 1, 2}}, {{{{60, 6}, {140, 26}}, kLeftAlt}}, {{0, 1, 2}, {2, 3, 2}}},
        {"a moved note cuts the note it lands in", "", {{0, 1, 1}, {1, 2, 4}}, {{{{60, 6}, {180, 16}}}},
         {{1, 2, 2}, {1, 4, 1}}},
        {"a full column refuses a click",
         "max-steps-per-column=\"1\"", {{0, 2, 1}}, {{{{100, 15}}}}, {{0, 2, 1}}},
        {"a full column refuses a moved note",
         "max-steps-per-column=\"1\"", {{0, 1, 1}, {1, 3, 1}}, {{{{60, 6}, {140, 6}}}}, {{0, 1, 1}, {1, 3, 1}}},
        {"a note moving up or down its own column is not counted twice",
         "max-steps-per-column=\"1\"", {{0, 1, 1}}, {{{{60, 6}, {60, 26}}}}, {{2, 1, 1}}},
        {"a full column refuses a left edge moved into it",
         "max-steps-per-column=\"1\"", {{0, 2, 2}, {1, 1, 1}}, {{{{85, 5}, {45, 5}}}}, {{0, 2, 2}, {1, 1, 1}}},
        {"a resized end is not limited by the polyphony",
         "max-steps-per-column=\"1\"", {{0, 1, 1}, {1, 3, 1}}, {{{{75, 5}, {155, 5}}}}, {{0, 1, 3}, {1, 3, 1}}},
        {"half steps: the right edge stops on a half step",
         "length-in-half-steps=\"true\"", {{0, 1, 2}}, {{{{115, 5}, {130, 5}}}}, {{0, 1, 2.5f}}},
        {"half steps: a note shortened to half a step",
         "length-in-half-steps=\"true\"", {{0, 1, 2}}, {{{{115, 5}, {50, 5}}}}, {{0, 1, 0.5f}}},
        {"free drawing puts one note per column along the drag",
         "free-draw=\"true\" max-steps-per-column=\"1\"", {},
         {{{{10, 5}, {10, 5}, {45, 15}, {85, 25}, {90, 5}}}}, {{0, 0, 1}, {1, 1, 1}, {0, 2, 1}}, true},
        {"a lasso selects; a drag on a selected note moves the selection",
         "multi-select=\"true\"", {{0, 1, 1}, {1, 3, 1}, {3, 6, 1}},
         {{{{5, 5}, {180, 25}}}, {{{60, 5}, {100, 5}}}}, {{0, 2, 1}, {1, 4, 1}, {3, 6, 1}}},
        {"moving two touching selected notes keeps both",
         "multi-select=\"true\"", {{0, 1, 2}, {0, 3, 2}},
         {{{{5, 15}, {230, 5}}}, {{{60, 5}, {140, 5}}}}, {{0, 3, 2}, {0, 5, 2}}},
        {"Alt copies a selection",
         "multi-select=\"true\"", {{0, 1, 1}, {1, 2, 1}},
         {{{{5, 25}, {100, 5}}}, {{{60, 5}, {60, 25}}, kLeftAlt}}, {{0, 1, 1}, {1, 2, 1}, {2, 1, 1}, {3, 2, 1}}},
        {"a selection moves only as far as its last note can",
         "multi-select=\"true\"", {{0, 1, 1}, {1, 5, 2}},
         {{{{5, 25}, {230, 5}}}, {{{60, 5}, {319, 5}}}}, {{0, 2, 1}, {1, 6, 2}}},
        {"the right edge of a selection resizes every note by the same amount",
         "multi-select=\"true\"", {{0, 1, 1}, {2, 3, 2}},
         {{{{5, 35}, {200, 5}}}, {{{75, 5}, {115, 5}}}}, {{0, 1, 2}, {2, 3, 3}}},
        {"a press beside the selection only deselects",
         "multi-select=\"true\"", {{0, 1, 1}},
         {{{{5, 5}, {100, 15}}}, {{{300, 35}}}}, {{0, 1, 1}}},
    };
    return cases;
}

// Runs each case on a roll of its own, so no selection or note carries over, and checks both the
// result and when it is written.
TEST(PianoRollEditing, GesturesEditTheGridAndWriteOnceAtRelease)
{
    for (const GestureCase& c : GestureCases())
    {
        SCOPED_TRACE(c.mWhat);
        RollView view;
        // A failed assertion leaves the test function, so the remaining cases don't run; the
        // EXPECT checks below let the loop go on.
        ASSERT_FALSE(view.BuildRoll(c.mAttributes).Failed());
        view.SetNotes(c.mBefore);
        view.TakeEvents();
        for (const Gesture& gesture : c.mGestures)
        {
            // RunGesture returns the number of writes per parameter made before the release, which
            // leaves the writes of the release itself for TakeDataWrites below.
            const std::map<std::int32_t, int> whileDragging = RunGesture(view, gesture);
            if (!c.mWritesWhileDragging)
            {
                EXPECT_TRUE(whileDragging.empty());
            }
            const std::map<std::int32_t, int> atRelease = view.TakeDataWrites();
            // The three grids are written together, once each, even by a gesture that changes no
            // note, such as a lasso or a click on an existing note. A second gesture must again
            // count 1, not 2.
            EXPECT_EQ(atRelease, (std::map<std::int32_t, int> {{kState, 1}, {kParam1, 1}, {kParam2, 1}}));
        }
        EXPECT_EQ(view.Data(kState), view.Grid(c.mAfter));
        // The roll's own copy must agree with the model's data, or what it draws and edits next
        // would differ from what was written.
        EXPECT_EQ(view.Roll().GetStateGrid().mCells, view.Grid(c.mAfter));
    }
}

TEST(PianoRollEditing, ParameterDragsChangeEveryCellOfTheNote)
{
    struct Case
    {
        const char* mWhat;
        std::string mAttributes;
        bool mShift;
        // Added to the y of the press, so a negative value is an upward drag.
        float mDragY;
        float mParam1;
        float mParam2;
    };
    // The note (0, 2) of two steps starts with 0.5 in both grids; 0.004 per pixel.
    const Case cases[] {
        {"upward raises the first parameter", "", false, -50.0f, 0.7f, 0.5f},
        {"downward lowers it, not below 0", "", false, 400.0f, 0.0f, 0.5f},
        {"Shift drags the second parameter", "", true, -25.0f, 0.5f, 0.6f},
        {"the second parameter keeps its own sensitivity", "param1-sensitivity=\"0.01\"", true, -10.0f,
         0.5f, 0.54f},
        {"each parameter with its own sensitivity", "param1-sensitivity=\"0.01\" param2-sensitivity=\"0.02\"",
         true, -10.0f, 0.5f, 0.7f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        RollView view;
        ASSERT_FALSE(view.BuildRoll(c.mAttributes).Failed());
        view.SetNotes({{0, 2, 2}});
        // Here the third number of an entry is a parameter value, not a length. Both steps of the
        // note need an entry, as each has a cell of its own.
        view.SetData(kParam1, view.Grid({{0, 2, 0.5f}, {0, 3, 0.5f}}));
        view.SetData(kParam2, view.Grid({{0, 2, 0.5f}, {0, 3, 0.5f}}));
        // A local copy for the lambda to capture by value, so that the provider held by the roll
        // doesn't refer to the loop's case.
        const bool shift = c.mShift;
        // Shift reaches the roll through this provider, as the gesture below carries no modifiers
        // of its own.
        view.Roll().SetModifierProvider([shift] {
            return shift ? juce::ModifierKeys(juce::ModifierKeys::shiftModifier) : juce::ModifierKeys();
        });
        view.TakeEvents();
        // In a row 10 px high the top quarter ends at y 2.5, so a press at y 1 takes the parameter
        // handle. x 100 is clear of both resize edges, which lie at 80 to 93 and 147 to 160.
        const std::map<std::int32_t, int> whileDragging = RunGesture(view, {{{100, 1}, {100, 1 + c.mDragY}}});
        EXPECT_TRUE(whileDragging.empty());
        // The pointer may end far outside row 0, yet a parameter drag must not move the note.
        EXPECT_EQ(view.Data(kState), view.Grid({{0, 2, 2}}));
        const std::vector<float> param1 = view.Data(kParam1);
        const std::vector<float> param2 = view.Data(kParam2);
        for (std::size_t cell : {2u, 3u})
        {
            EXPECT_NEAR(param1[cell], c.mParam1, 1e-5f);
            EXPECT_NEAR(param2[cell], c.mParam2, 1e-5f);
        }
        // Cell 4 is the first step after the note and must stay untouched.
        EXPECT_EQ(param1[4], 0.0f);
    }
}

// Drags the end of row 1 and checks which rows follow: the rows share one length unless polyrhythm
// is on, and then only the dragged row changes.
TEST(PianoRollEditing, TrackEndDragSetsEveryRowOrOneRowWithPolyrhythm)
{
    for (const bool polyrhythm : {false, true})
    {
        SCOPED_TRACE(polyrhythm ? "polyrhythm" : "one length");
        RollView view;
        auto roles = RollView::GridRoles();
        roles.emplace_back("TrackLength", kTrack);
        roles.emplace_back("SequencerPolyrhythm", kPoly);
        // Set before the roll is built, so that it starts in the wanted mode.
        view.mModel.mParameters[kPoly].mValue = polyrhythm ? 1.0f : 0.0f;
        ASSERT_FALSE(view.BuildRoll("", roles).Failed());
        view.TakeEvents();
        // The end of row 1 is at x 320; a drag to x 200 ends the track after step 5.
        RunGesture(view, {{{315, 15}, {250, 15}, {200, 15}}});
        // x 200 is the boundary after five steps of 40 px, so the new length is 5; rows that are
        // not dragged keep the full 8.
        const std::vector<float> expected =
            polyrhythm ? std::vector<float> {8, 5, 8, 8} : std::vector<float> {5, 5, 5, 5};
        EXPECT_EQ(view.Roll().GetTrackLengths(), expected);
        EXPECT_EQ(view.Data(kTrack), expected);
        // The press is inside an empty cell, but taking the track end must not add a note there.
        EXPECT_EQ(view.Data(kState), view.Grid({}));
    }
}

TEST(PianoRollEditing, TheKeysDeleteAndSelectAll)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("multi-select=\"true\" enable-del-key=\"true\" enable-select-all=\"true\"").Failed());
    PianoRoll& roll = view.Roll();
    EXPECT_TRUE(roll.getWantsKeyboardFocus());
    view.SetNotes({{0, 1, 2}, {2, 4, 1}, {3, 0, 1}});
    view.TakeEvents();

    // The key selects the notes and still returns false, so JUCE goes on offering it to other
    // components.
    EXPECT_FALSE(roll.keyPressed(juce::KeyPress('A', juce::ModifierKeys::ctrlModifier, 'a')));
    // The selection is ordered by step (0, 1, 4), not by row or by the order in which the notes
    // were set.
    EXPECT_EQ(roll.GetSelection(), (std::vector<PianoRollCell> {{3, 0}, {0, 1}, {2, 4}}));
    EXPECT_TRUE(view.TakeDataWrites().empty());

    EXPECT_TRUE(roll.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_TRUE(roll.GetSelection().empty());
    EXPECT_EQ(view.Data(kState), view.Grid({}));
    // Deleting several notes is one edit: each grid is written once, not once per note.
    EXPECT_EQ(view.TakeDataWrites(), (std::map<std::int32_t, int> {{kState, 1}, {kParam1, 1}, {kParam2, 1}}));

    // Nothing edited and nothing selected: the key is not the roll's.
    EXPECT_FALSE(roll.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_FALSE(roll.keyPressed(juce::KeyPress('x')));
}

TEST(PianoRollEditing, KeysAreIgnoredUnlessEnabled)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("enable-select-all=\"true\"").Failed());
    PianoRoll& roll = view.Roll();
    // Select-all counts only with multi-select.
    EXPECT_FALSE(roll.getWantsKeyboardFocus());
    view.SetNotes({{0, 1, 2}});
    roll.keyPressed(juce::KeyPress('A', juce::ModifierKeys::ctrlModifier, 'a'));
    EXPECT_TRUE(roll.GetSelection().empty());
    // Clicks the note first, so the Delete key below is refused because it is not enabled and not
    // for want of a note to act on.
    RunGesture(view, {{{60, 5}}});
    EXPECT_FALSE(roll.keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(view.Data(kState), view.Grid({{0, 1, 2}}));
}

TEST(PianoRollEditing, FreeDrawingTakesThePitchFromTheRowAndKeepsTheVelocity)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("free-draw=\"true\" max-steps-per-column=\"1\"").Failed());
    view.SetNotes({{0, 1, 1}});
    view.SetData(kParam2, view.Grid({{0, 1, 0.75f}}));
    // Redrawing column 1 in row 3 replaces its note and carries its velocity.
    RunGesture(view, {{{5, 35}, {45, 35}}});
    EXPECT_EQ(view.Data(kState), view.Grid({{3, 1, 1}}));
    // With free drawing the first parameter holds the row as a pitch out of 127, so row 3 gives 3
    // / 127.
    EXPECT_FLOAT_EQ(view.Data(kParam1)[3 * 8 + 1], 3.0f / 127.0f);
    EXPECT_FLOAT_EQ(view.Data(kParam2)[3 * 8 + 1], 0.75f);
}

TEST(PianoRollEditing, RightButtonDragDeletesAlongThePath)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    view.SetNotes({{1, 0, 1}, {1, 2, 2}, {1, 6, 1}, {2, 3, 1}});
    // Passes over the notes at steps 0 and 2 of row 1. x 140 is step 3, the second step of the
    // longer note, and is enough to delete it. The path ends in step 5, so the note at step 6
    // stays, as does the one in row 2.
    const std::map<std::int32_t, int> whileDragging =
        RunGesture(view, {{{10, 15}, {10, 15}, {140, 15}, {200, 15}}, juce::ModifierKeys::rightButtonModifier});
    EXPECT_TRUE(whileDragging.empty());
    EXPECT_EQ(view.Data(kState), view.Grid({{1, 6, 1}, {2, 3, 1}}));
}

TEST(PianoRollEditing, OpeningTheRollReportsTheEditedNote)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    view.SetNotes({{1, 3, 1}});
    RunGesture(view, {{{140, 15}}});
    // Connected after the click, so only the signals sent by opening the roll are recorded. Their
    // order is checked too.
    SignalRecorder recorder(view.Roll(), {"CurrentEditedStepInfo", "CurrentEditedNoteOn"});
    view.Roll().OpenComponent();
    EXPECT_TRUE(view.Roll().isVisible());
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"CurrentEditedStepInfo([1,3])", "CurrentEditedNoteOn(1)"}));
}

// Moves the pointer without a button and checks which drag a press at that place would start,
// along with the cell reported as hovered.
TEST(PianoRollEditing, DragModeFollowsThePointer)
{
    using Mode = PianoRoll::DragMode;
    struct Case
    {
        float mX;
        float mY;
        Mode mMode;
        // Over a note this is the cell where the note starts: x 155 is in step 3, but the note
        // begins at step 2. Over an empty cell it is that cell.
        PianoRollCell mHovered;
    };
    // The note (1, 2) of two steps covers x 80 .. 160 in row 1 (y 10 .. 20).
    const Case cases[] {
        {20, 15, Mode::None, {1, 0}},        {85, 15, Mode::ResizeStart, {1, 2}},
        {155, 15, Mode::ResizeEnd, {1, 2}},  {120, 15, Mode::Move, {1, 2}},
        {130, 11, Mode::Param1, {1, 2}},     {319, 35, Mode::TrackLength, {3, 7}},
    };
    RollView view;
    auto roles = RollView::GridRoles();
    roles.emplace_back("TrackLength", kTrack);
    ASSERT_FALSE(view.BuildRoll("", roles).Failed());
    view.SetNotes({{1, 2, 2}});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.mX) + "," + std::to_string(c.mY));
        view.Roll().mouseMove(Mouse(view.Roll(), c.mX, c.mY, {}));
        EXPECT_EQ(view.Roll().GetDragMode(), c.mMode);
        EXPECT_EQ(view.Roll().GetHoveredNote(), c.mHovered);
    }
}

} // namespace
