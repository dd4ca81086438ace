/*
 * Drives a piano roll, built from an XML element over a parameter model, and checks what it reads,
 * signals, writes back and paints. Most tests build a RollView, feed it host values, data blocks
 * or mouse gestures, then compare grids, recorded events or single pixels. BuildRoll writes the
 * row and step counts into the element and delivers a first full update, while plain Build does
 * neither, so tests of defaults and of refusals use Build. Events pile up until they are taken, so
 * a test empties them just before the step it wants to count. Click and pixel positions follow
 * from the fixed 320 x 40 size: 4 rows by 8 steps gives cells of 40 x 10 pixels.
 */
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/rolls/PianoRoll/PianoRollTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using namespace KeystrandTest;
using namespace KeystrandTest::PianoRollTest;
using Corvell::JuceCorvellLib::PianoRollCell;
using Roles = std::vector<std::pair<std::string, std::int32_t>>;

Roles Mandatory()
{
    // The roll refuses to build if one of these four roles is absent, so other role lists start
    // from this one.
    return {{"IsRunning", kRunning},
            {"PositionPointerCurrentStep", kStep},
            {"PositionPointerInStep", kInStep},
            {"SequencerState", kState}};
}

// Takes the first list by value, so the caller's list stays as it was. The extra roles go at the
// end, and a role named in both lists would appear twice.
Roles With(Roles roles, const Roles& more)
{
    roles.insert(roles.end(), more.begin(), more.end());
    return roles;
}

TEST(PianoRoll, BuildsWithDefaultsOf4RowsAnd32Steps)
{
    // The element names no counts here, so the data blocks must already fit the roll's own
    // defaults: 4 x 32 floats of 4 bytes are 512 bytes. The default 4 x 8 view would be refused.
    RollView view(4, 32);
    ASSERT_FALSE(view.Build(RollView::Xml("", Mandatory())).Failed());
    PianoRoll& roll = view.Roll();
    EXPECT_EQ(roll.GetRowsCount(), 4u);
    EXPECT_EQ(roll.GetStepsCount(), 32u);
    // One cell per row and step: 4 x 32 = 128.
    EXPECT_EQ(roll.GetStateGrid().mCells.size(), 128u);
    // Unbound grids stay empty.
    EXPECT_TRUE(roll.GetParam1Grid().IsEmpty());
    // With no track length role bound, each row runs over the full step count.
    EXPECT_EQ(roll.GetTrackLengths(), std::vector<float>(4, 32.0f));
    // A current step of -1 means that the row has no play position yet.
    EXPECT_EQ(roll.GetCurrentSteps(), std::vector<float>(4, -1.0f));
    EXPECT_EQ(roll.GetMaxStepsPerColumn(), 4);
    EXPECT_FALSE(roll.getWantsKeyboardFocus());
}

TEST(PianoRoll, RefusesMissingOrMisfitParameters)
{
    struct Case
    {
        const char* mWhat;
        std::string mAttributes;
        Roles mRoles;
        // Searched for inside the error text, so the builder may put other words around it.
        std::string mMessage;
    };
    // Expected sizes are in bytes, 4 per float. A 4 x 8 grid needs 128 and a value per row needs
    // 16, so binding the 16-byte track block as a grid fails, and so does a play head on a
    // parameter without a data block. When one mandatory role is missing, the message still lists
    // all four. Free drawing alone is refused because the default of 4 steps per column makes the
    // roll polyphonic.
    const Case cases[] {
        {"no note grid", "", {{"IsRunning", kRunning}, {"PositionPointerCurrentStep", kStep},
                               {"PositionPointerInStep", kInStep}},
         "Piano Roll : unable to find mandatory parameter(s) : IsRunning, PositionPointerCurrentStep, "
         "PositionPointerInStep, SequencerState"},
        {"a note grid for 4 x 8 on the default 4 x 32", "", Mandatory(),
         "Piano Roll : Parameter SequencerState expected size is 512"},
        {"a first-parameter grid of the wrong size", "rows-count=\"4\" steps-count=\"8\"",
         With(Mandatory(), {{"SequencerParam1State", kTrack}}),
         "Piano Roll : Parameter SequencerParam1State expected size is 128"},
        {"polyrhythm without track length", "rows-count=\"4\" steps-count=\"8\"",
         With(Mandatory(), {{"SequencerPolyrhythm", kPoly}}),
         "Piano Roll Polyrhythm : Parameter TrackLength mandatory"},
        {"polyrhythm over a plain play head", "rows-count=\"4\" steps-count=\"8\"",
         With({{"IsRunning", kRunning}, {"PositionPointerCurrentStep", kRunning},
               {"PositionPointerInStep", kInStep}, {"SequencerState", kState}},
              {{"TrackLength", kTrack}, {"SequencerPolyrhythm", kPoly}}),
         "Piano Roll : Parameter PositionPointerCurrentStep expected size is 16"},
        {"an unknown role", "rows-count=\"4\" steps-count=\"8\"", With(Mandatory(), {{"Tempo", kPoly}}),
         "R : unsupported parameter Tempo"},
        {"free drawing with multi-select", "rows-count=\"4\" steps-count=\"8\" free-draw=\"true\" multi-select=\"true\" "
                                           "max-steps-per-column=\"1\"",
         Mandatory(), "R : can't have both free-draw mode and multiselect"},
        {"free drawing on a polyphonic roll", "rows-count=\"4\" steps-count=\"8\" free-draw=\"true\"", Mandatory(),
         "R : can't be both polyphonic and free-draw mode"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Each case gets a fresh view with 4 x 8 data. The case without counts therefore meets a
        // roll that expects 4 x 32.
        RollView view;
        const ViewBuildResult built = view.Build(RollView::Xml(c.mAttributes, c.mRoles));
        ASSERT_TRUE(built.Failed());
        EXPECT_NE(built.mError.find(c.mMessage), std::string::npos) << built.mError;
    }
}

TEST(PianoRoll, RolesOnInternalParametersAreFollowedAndAnUnboundRoleIsNot)
{
    const std::int32_t running = InternalParamId(kRunning);
    const std::int32_t onOff = InternalParamId(kOnOff);
    // The switch unbound, the running role on a plain id.
    for (const auto& [runningId, onOffId] : {std::pair {running, onOff}, std::pair {std::int32_t {kRunning}, -1}})
    {
        SCOPED_TRACE(onOffId);
        RollView view;
        // Set before the build, so that the first full update already finds the switch on.
        view.mModel.mParameters[onOff].mValue = 1.0f;
        ASSERT_FALSE(view.BuildRoll("", {{"IsRunning", runningId}, {"PositionPointerCurrentStep", kStep},
                                         {"PositionPointerInStep", kInStep}, {"SequencerState", kState},
                                         {"OnOff", onOffId}})
                         .Failed());
        PianoRoll& roll = view.Roll();
        if (onOffId == -1)
        {
            // An unbound role has the id -1. An update for id -1 must not be taken as news for
            // that role, so the state is compared with what it was before rather than with a fixed
            // value.
            const bool on = roll.IsOn();
            roll.UpdateViewFromModel(-1);
            EXPECT_EQ(roll.IsOn(), on);
            // The checks below move the switch through its internal id, which is bound only in the
            // first pass.
            continue;
        }
        EXPECT_TRUE(roll.IsOn());
        view.mModel.HostChange(running, 0.6f);
        EXPECT_TRUE(roll.IsRunning());
        view.mModel.HostChange(onOff, 0.0f);
        EXPECT_FALSE(roll.IsOn());
    }
}

TEST(PianoRoll, DataOfAnotherSizeThanCheckedIsNotCopied)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    PianoRoll& roll = view.Roll();
    // This note is the known content that the blocks of other sizes must leave alone.
    view.SetNotes({{1, 1, 2}});
    // A 4 x 8 grid has 32 cells, so 31 is one short and 64 is double. The play head gets one value
    // more, that is 1, 3, 32 or 65, and so never the 4 it needs.
    for (const std::size_t cells : {std::size_t {0}, std::size_t {2}, std::size_t {31}, std::size_t {64}})
    {
        SCOPED_TRACE(cells);
        view.SetData(kState, std::vector<float>(cells, 3.0f));
        view.SetData(kParam1, std::vector<float>(cells, 0.5f));
        view.SetData(kStep, std::vector<float>(cells + 1, 5.0f));
        EXPECT_EQ(roll.GetStateGrid().mCells, view.Grid({{1, 1, 2}}));
        EXPECT_EQ(roll.GetParam1Grid().mCells, view.Grid({}));
        EXPECT_EQ(roll.GetCurrentSteps(), std::vector<float>(4, -1.0f));
    }
    // A block of the right size is taken again.
    view.SetNotes({{0, 0, 1}});
    EXPECT_EQ(roll.GetStateGrid().mCells, view.Grid({{0, 0, 1}}));
}

TEST(PianoRoll, PlayHeadReportsOnlyChangedSteps)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    SignalRecorder recorder(view.Roll(), {"CurrentStepChanged"});
    // The signal carries the first row's step cut to a whole number, so 3.7 is reported as 3. The
    // same block again reports nothing, and the other rows going from -1 to 1 send no signal of
    // their own. The stored steps keep their fractions.
    view.SetData(kStep, {3.7f, 1, 1, 1});
    view.SetData(kStep, {3.7f, 1, 1, 1});
    view.SetData(kStep, {4, 1, 1, 1});
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"CurrentStepChanged(3)", "CurrentStepChanged(4)"}));
    EXPECT_EQ(view.Roll().GetCurrentSteps(), (std::vector<float> {4, 1, 1, 1}));
}

TEST(PianoRoll, PlainPlayHeadAndTrackLengthScaleToTheSteps)
{
    RollView view;
    view.mModel.mParameters[kRunning].mValue = 0.0f;
    // Eight choices stand for lengths 1 to 8, matching the eight steps.
    view.mModel.mParameters[kTrack].mItems = {"1", "2", "3", "4", "5", "6", "7", "8"};
    // Without a data block these two parameters are plain: one normalised value serves all the
    // rows instead of one float per row.
    view.mModel.mExtras[kStep].mData.reset();
    view.mModel.mExtras[kTrack].mData.reset();
    ASSERT_FALSE(view.BuildRoll("", With(Mandatory(), {{"TrackLength", kTrack}})).Failed());
    PianoRoll& roll = view.Roll();
    SignalRecorder recorder(roll, {"CurrentStepChanged"});
    // The normalised value is scaled by steps - 1, so 3/7 x 7 gives step 3. Sending it twice must
    // still give one signal.
    view.mModel.HostChange(kStep, 3.0f / 7.0f);
    view.mModel.HostChange(kStep, 3.0f / 7.0f);
    EXPECT_EQ(recorder.Take(), std::vector<std::string> {"CurrentStepChanged(3)"});
    // 1 + 0.5 x 7 is 4.5, which arrives as a length of 5 in each row.
    view.mModel.HostChange(kTrack, 0.5f);
    EXPECT_EQ(roll.GetTrackLengths(), std::vector<float>(4, 5.0f));
    view.mModel.HostChange(kRunning, 0.6f);
    EXPECT_TRUE(roll.IsRunning());

    // A finished edit sends the plain track length as (length − 1) / (steps − 1).
    view.TakeEvents();
    // A click on the empty cell at row 0, step 0. The release is what ends the edit and sends the
    // values.
    RunGesture(view, {{{20, 5}}});
    const std::vector<std::string> events = view.TakeEvents();
    // The 7 in the text is the id kTrack. Length 5 goes back as (5 - 1) / (8 - 1), printed with
    // the six decimals of std::to_string, so the text must be built the same way here.
    EXPECT_NE(std::find(events.begin(), events.end(), "quiet 7 " + std::to_string(4.0f / 7.0f)), events.end());
}

TEST(PianoRoll, SwitchingPolyrhythmOffGivesEveryRowTheLongestTrack)
{
    RollView view;
    view.mModel.mParameters[kPoly].mValue = 1.0f;
    ASSERT_FALSE(view.BuildRoll("", With(RollView::GridRoles(), {{"TrackLength", kTrack}, {"SequencerPolyrhythm", kPoly}}))
                     .Failed());
    view.SetData(kTrack, {3, 6, 2, 5});
    EXPECT_TRUE(view.Roll().IsPolyrhythm());
    // Drops the events of the set-up, so the write counts below belong to the switch alone.
    view.TakeEvents();
    view.mModel.HostChange(kPoly, 0.0f);
    // The longest of 3, 6, 2 and 5 is 6, and it must reach both the roll and the model.
    EXPECT_EQ(view.Roll().GetTrackLengths(), std::vector<float>(4, 6.0f));
    EXPECT_EQ(view.Data(kTrack), std::vector<float>(4, 6.0f));
    // The switch writes the note grid and both parameter grids along with the track lengths, once
    // each.
    EXPECT_EQ(view.TakeDataWrites(), (std::map<std::int32_t, int> {{kState, 1}, {kParam1, 1}, {kParam2, 1}, {kTrack, 1}}));
}

TEST(PianoRoll, ExternalGridChangeClearsTheEditedNote)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("").Failed());
    view.SetNotes({{1, 2, 2}});
    // x 100 / 40 is step 2 and y 15 / 10 is row 1, so the click lands on the note's first step.
    RunGesture(view, {{{100, 15}}});
    EXPECT_EQ(view.Roll().GetEditedNote(), (PianoRollCell {1, 2}));
    view.SetNotes({});
    // A default cell stands for no note. Keeping the old cell would leave the edit pointing at a
    // note that the host has removed.
    EXPECT_EQ(view.Roll().GetEditedNote(), PianoRollCell {});
    EXPECT_EQ(view.Roll().GetEditedLength(), 0.0f);
}

/** The double signals of the roll as text lines. */
std::vector<boost::signals2::connection> RecordDoubles(PianoRoll& roll, std::vector<std::string>& lines)
{
    // The recorder lambdas hold a reference to the caller's vector, so the connections must be cut
    // before that vector goes away. Each name is captured by value, since the loop variable ends
    // with its pass.
    std::vector<boost::signals2::connection> connections;
    for (const std::string name : {"CurrentEditedLength", "CurrentEditedParam1", "CurrentEditedParam2"})
    {
        RegistryEntry entry;
        if (!roll.GetSignal(name, entry))
            continue;
        // The registry entry holds a pointer to the signal, and any_cast throws if the signal has
        // another signature.
        connections.push_back(boost::any_cast<boost::signals2::signal<void(double)>*>(entry.value)->connect(
            [&lines, name](double v) { lines.push_back(name + "(" + juce::String(v, 4).toStdString() + ")"); }));
    }
    return connections;
}

TEST(PianoRoll, ReleaseReportsTheEditedNote)
{
    RollView view(4, 16);
    ASSERT_FALSE(view.BuildRoll("").Failed());
    PianoRoll& roll = view.Roll();
    view.SetNotes({{2, 12, 4}});
    view.SetData(kParam1, view.Grid({{2, 12, 0.25f}}));
    SignalRecorder recorder(roll, {"CurrentEditedStepInfo", "CurrentEditedNoteOn"});
    std::vector<std::string> doubles;
    const auto connections = RecordDoubles(roll, doubles);
    // Step 13 of 16 on 320 px: x 260 .. 280; the note starts at step 12.
    // The move over the note reports the edited note, none yet: cell 0, 0.
    RunGesture(view, {{{250, 25}}});
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"CurrentEditedStepInfo([0,0])", "CurrentEditedNoteOn(0)",
                                                          "CurrentEditedStepInfo([2,12])", "CurrentEditedNoteOn(1)"}));
    // The length is reported as a share of the row: 4 of 16 steps is 0.25. The second parameter
    // was never set, so it reads 0.
    EXPECT_EQ(doubles, (std::vector<std::string> {"CurrentEditedLength(0.2500)", "CurrentEditedParam1(0.2500)",
                                                  "CurrentEditedParam2(0.0000)"}));
    doubles.clear();
    RunGesture(view, {{{270, 5}}});
    // An empty cell gains a note on release.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string> {"CurrentEditedStepInfo([0,13])", "CurrentEditedNoteOn(1)"}));
    // The vector of lines is declared after the view and so is destroyed before it. Disconnecting
    // here ensures that no signal can write to it after that.
    for (auto& connection : connections)
        connection.disconnect();
}

TEST(PianoRoll, SlotsEditTheSelectedOrHoveredNote)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("edit=\"true\"").Failed());
    PianoRoll& roll = view.Roll();
    view.SetNotes({{1, 2, 2}});
    const auto length = GetSlotOf<void(int, float)>(roll, "CurrentEditedLengthChanged");
    const auto param1 = GetSlotOf<void(int, float)>(roll, "CurrentEditedParam1Changed");
    const auto param2 = GetSlotOf<void(int, float)>(roll, "CurrentEditedParam2Changed");
    const auto track = GetSlotOf<void(double, int)>(roll, "Param1TrackChanged");
    // Stops the test here if a slot was not found, since the calls below need all four.
    ASSERT_TRUE(length && param1 && param2 && track);

    // Nothing selected or hovered: nothing happens.
    view.TakeEvents();
    length(0, 0.5f);
    EXPECT_TRUE(view.TakeDataWrites().empty());

    RunGesture(view, {{{100, 15}}});
    EXPECT_EQ(roll.GetSelectedNote(), (PianoRollCell {1, 2}));
    view.TakeEvents();
    // The value is a share of the row, so 0.375 x 8 makes 3 steps. The first argument does not
    // choose the row: 7 here and 0 below both edit the selected note in row 1.
    length(7, 0.375f);
    param1(0, 0.75f);
    param2(0, 0.5f);
    EXPECT_EQ(view.Data(kState), view.Grid({{1, 2, 3}}));
    EXPECT_EQ(view.Data(kParam1), view.Grid({{1, 2, 0.75f}}));
    EXPECT_EQ(view.Data(kParam2), view.Grid({{1, 2, 0.5f}}));
    EXPECT_EQ(view.TakeDataWrites(), (std::map<std::int32_t, int> {{kState, 1}, {kParam1, 1}, {kParam2, 1}}));

    // The second argument is the row. Rows 4 and -1 lie outside 0 to 3 and must write nothing,
    // which is why a single write is expected for three calls.
    track(0.125, 3);
    track(0.9, 4);
    track(0.9, -1);
    std::vector<float> expected = view.Grid({{1, 2, 0.75f}});
    // Row 3 starts at cell 3 x 8 = 24 and is the last row. Its cells are filled even though it
    // holds no notes.
    std::fill(expected.begin() + 24, expected.end(), 0.125f);
    EXPECT_EQ(view.Data(kParam1), expected);
    EXPECT_EQ(view.TakeDataWrites(), (std::map<std::int32_t, int> {{kParam1, 1}}));
}

TEST(PianoRoll, NoteNamesCoverMidiNotesOnly)
{
    // The octave is note / 12 - 2 and the remainder picks the name: 60 gives octave 3 and
    // remainder 0, so C3, and 127 gives G8. Numbers outside 0 to 127 give an empty name; -13 is
    // tried because a negative remainder would miss the name table.
    const std::pair<std::int32_t, const char*> cases[] {
        {0, "C-2"}, {1, "C#-2"}, {11, "B-2"}, {12, "C-1"}, {60, "C3"}, {61, "C#3"}, {127, "G8"},
        {-1, ""}, {128, ""}, {-13, ""}, {1000, ""},
    };
    for (const auto& [note, name] : cases)
        EXPECT_EQ(PianoRoll::NoteName(note), name) << note;
}

TEST(PianoRoll, NoteColourFadesWithVelocity)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("steps-color=\"FF102030\"").Failed());
    // Velocity is held to 0..1 and scales only the alpha: 0.5 x 255 is 127.5, which rounds to
    // 0x80. Red, green and blue stay the same.
    const std::pair<float, std::uint32_t> cases[] {
        {-1.0f, 0x00102030}, {0.0f, 0x00102030}, {0.5f, 0x80102030}, {1.0f, 0xFF102030}, {2.0f, 0xFF102030}};
    for (const auto& [velocity, colour] : cases)
        EXPECT_EQ(view.Roll().GetNoteColour(velocity), colour) << velocity;
}

//==============================================================================
// Drawing

juce::Image Render(PianoRoll& roll)
{
    // At scale 1 an image pixel is a component pixel, so probes can use the same coordinates as
    // the mouse events.
    return roll.createComponentSnapshot(roll.getLocalBounds(), false, 1.0f);
}

TEST(PianoRollPaint, DrawsBandsLinesNotesAndTrackEnds)
{
    RollView view;
    auto roles = RollView::GridRoles();
    roles.emplace_back("TrackLength", kTrack);
    roles.emplace_back("SequencerPolyrhythm", kPoly);
    // Polyrhythm has to be on for the rows to keep the different track lengths set below.
    view.mModel.mParameters[kPoly].mValue = 1.0f;
    ASSERT_FALSE(view.BuildRoll("bg-dark=\"FF100000\" bg-light=\"FF200000\" lines-color=\"FF0000F0\" "
                                "steps-color=\"FF00FF00\" col-inactive-color=\"FF303030\" "
                                "track-length-color=\"FFFFFF00\"",
                                roles)
                    .Failed());
    view.SetNotes({{1, 2, 2}});
    // Row 3 ends after 4 steps, at x = 4 x 40 = 160, and the other rows run to the right edge.
    view.SetData(kTrack, {8, 8, 8, 4});
    const juce::Image image = Render(view.Roll());
    struct Probe
    {
        const char* mWhat;
        int mX;
        int mY;
        std::uint32_t mColour;
    };
    // Two bands of 160 px; lines at x = 40 s and y = 10 r; the note fills x 80 .. 158, y 10.25 .. 19.75.
    const Probe probes[] {
        {"dark band", 20, 5, 0xFF100000},       {"light band", 180, 5, 0xFF200000},
        {"step line", 40, 5, 0xFF0000F0},       {"row line", 20, 10, 0xFF0000F0},
        {"note", 120, 15, 0xFF00FF00},          {"note's last step", 150, 15, 0xFF00FF00},
        {"past the note", 162, 15, 0xFF200000}, {"track end of row 3", 160, 35, 0xFFFFFF00},
        {"inactive after it", 200, 35, 0xFF303030},
    };
    for (const Probe& probe : probes)
        EXPECT_EQ(image.getPixelAt(probe.mX, probe.mY).getARGB(), probe.mColour) << probe.mWhat;
}

TEST(PianoRollPaint, ADragShowsTheNoteAsAnOutlineWhereItWillLand)
{
    RollView view;
    ASSERT_FALSE(view.BuildRoll("steps-color=\"FF00FF00\" edited-note-color=\"FFFF00FF\"").Failed());
    PianoRoll& roll = view.Roll();
    view.SetNotes({{0, 1, 2}});
    roll.mouseMove(Mouse(roll, 60, 6, {}));
    roll.mouseDown(Mouse(roll, 60, 6));
    // The last argument is the point of the press. The drag covers 80 x 20 pixels, which is two
    // steps to the right and two rows down.
    roll.mouseDrag(Mouse(roll, 140, 26, juce::ModifierKeys::leftButtonModifier, {60, 6}));
    // The outline's left edge is at step 3 of row 2; the note itself has not moved yet.
    const juce::Image dragging = Render(roll);
    EXPECT_EQ(dragging.getPixelAt(120, 25).getARGB(), 0xFFFF00FFu);
    EXPECT_EQ(dragging.getPixelAt(60, 5).getARGB(), 0xFF00FF00u);
    roll.mouseUp(Mouse(roll, 140, 26, juce::ModifierKeys::leftButtonModifier, {60, 6}));
    // After the release the note fills x 120 to 200 in row 2, so this point inside it now has the
    // note colour.
    EXPECT_EQ(Render(roll).getPixelAt(140, 25).getARGB(), 0xFF00FF00u);
}

TEST(PianoRollPaint, FewStepsDrawNoBands)
{
    // A band needs four whole steps. With 3 there is none and the pixel stays transparent; with 7,
    // x = 300 lies in the last step and still belongs to the first band.
    for (const auto& [steps, colour] : {std::pair {3, 0x00000000u}, std::pair {4, 0xFF100000u}, std::pair {7, 0xFF100000u}})
    {
        RollView view(2, steps);
        ASSERT_FALSE(view.BuildRoll("bg-dark=\"FF100000\" bg-light=\"FF200000\"").Failed());
        // One band covers the whole width from 4 to 7 steps.
        EXPECT_EQ(Render(view.Roll()).getPixelAt(300, 5).getARGB(), colour) << steps;
    }
}

TEST(PianoRollPaint, SwitchedOffGreysTheGridAndRunningDrawsThePlayHead)
{
    RollView view;
    // Both bands have the same colour, so a pixel that differs from it must come from the play
    // head or the grey.
    ASSERT_FALSE(view.BuildRoll("col-inactive-color=\"FF303030\" playback-line-color=\"FFFF0000\" "
                                "bg-dark=\"FF100000\" bg-light=\"FF100000\"")
                     .Failed());
    PianoRoll& roll = view.Roll();
    view.SetData(kStep, {2, 2, 2, 2});
    view.SetData(kInStep, {0.5f, 0.5f, 0.5f, 0.5f});
    view.mModel.HostChange(kRunning, 1.0f);
    // 40 × 2 + 0.5 truncated, plus 40 × 0.5.
    EXPECT_EQ(Render(roll).getPixelAt(100, 5).getARGB(), 0xFFFF0000u);
    // Two pixels beside the play head the background shows again. The same point is read after the
    // switch goes off, so the line cannot hide the grey.
    EXPECT_EQ(Render(roll).getPixelAt(102, 5).getARGB(), 0xFF100000u);
    view.mModel.HostChange(kOnOff, 0.0f);
    EXPECT_EQ(Render(roll).getPixelAt(102, 5).getARGB(), 0xFF303030u);
}

TEST(PianoRollPaint, ParamInStepHidesNotesWhoseValueRoundsToZero)
{
    RollView view;
    // Set before the build, so that the roll finds the mapping when it binds the parameter.
    view.mModel.mExtras[kParam1].mMapping = Corvell::MappingTools::PotardMappingHolder();
    ASSERT_FALSE(view.BuildRoll("show-param-in-step=\"true\" steps-color=\"FF00FF00\"").Failed());
    view.SetNotes({{0, 0, 1}, {0, 4, 1}});
    // The linear mapping over 0..1 shows 0.4 as 0 and 0.6 as 1.
    view.SetData(kParam1, view.Grid({{0, 0, 0.4f}, {0, 4, 0.6f}}));
    const juce::Image image = Render(view.Roll());
    // x 30 lies in step 0 and x 190 in step 4, each 30 pixels into its cell. The note at step 0 is
    // in the grid, so only its rounded value can keep its colour away.
    EXPECT_NE(image.getPixelAt(30, 8).getARGB(), 0xFF00FF00u);
    EXPECT_EQ(image.getPixelAt(190, 8).getARGB(), 0xFF00FF00u);
}

TEST(PianoRollPaint, KeyRowsDarkenTheBlackKeys)
{
    // Twelve rows cover one octave, and four steps make a single band. Steps are 80 pixels wide,
    // so x = 20 is clear of the step lines.
    RollView view(12, 4);
    ASSERT_FALSE(view.BuildRoll("color-key-rows=\"true\" bg-dark=\"FF606060\" bg-light=\"FF606060\"").Failed());
    const juce::Image image = Render(view.Roll());
    // Rows from the top: 11 − r mod 12 is the pitch class, so rows 10, 8, 5, 3 and 1 are black keys;
    // 0x60 × 0.8333333 is 0x50 in float arithmetic.
    const double rowH = 40.0 / 12.0;
    for (int r = 0; r < 12; ++r)
    {
        const bool black = r == 1 || r == 3 || r == 5 || r == 8 || r == 10;
        // Rows are only about 3.3 pixels high, so the probe takes the middle of each to stay off
        // the row lines: row 1 gives 1.5 x 3.33 = 5.
        const int y = static_cast<int>((r + 0.5) * rowH);
        EXPECT_EQ(image.getPixelAt(20, y).getARGB(), black ? 0xFF505050u : 0xFF606060u) << r;
    }
}

} // namespace
