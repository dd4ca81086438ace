/*
 * Tests the piano roll of freely placed notes and the velocity roll that follows it, by calling
 * their mouse and key handlers directly with made-up events. A bench builds both from a small XML
 * view over a parameter model. Notes enter as the bytes of "Data", reach the piano roll through
 * UpdateViewFromModel and pass from there to the velocity roll, its listener. A drag edits the
 * copy mDragNotes, and the release writes the block back to the model. The model's event log shows
 * when that happens; reading the log empties it, so the order of those calls matters.
 */
#include "tests/jucecorvelllib/widgets/sliders/FeatureParameterSupport.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/InternalParamIds.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/rolls/FreePianoRoll.h"
#include "jucecorvelllib/src/widgets/rolls/FreeVelocityRoll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::FreeRollNote;
using JCL::FreeRollNoteBlock;
using PianoRoll = JCL::FreePianoRoll<1024>;
using VelocityRoll = JCL::FreeVelocityRoll<1024>;
using JCL::DeclarativeUI::BasicUIBuilder;
using JCL::DeclarativeUI::ViewBuildResult;
using KeystrandTest::FeatureParameterModel;
using KeystrandTest::ModelBuilder;

// These ids are repeated as literals in the XML (param="1", param="2") and in the expected log
// lines ("data 1 ", "quiet 2 "), so they have to change together.
constexpr std::int32_t kDataId = 1;
constexpr std::int32_t kLengthId = 2;

// The reserved byte is left as FreeRollNote initialises it; a test that needs another value sets
// it afterwards.
FreeRollNote Note(float start, float length, std::uint8_t row, std::uint8_t velocity = 100, std::uint8_t flags = 0)
{
    FreeRollNote note;
    note.mStart = start;
    note.mLength = length;
    note.mRow = row;
    note.mVelocity = velocity;
    note.mFlags = flags;
    return note;
}

// Takes at most 1024 notes, because the copy has no bound of its own. Records behind mCount stay
// as the block initialises them.
FreeRollNoteBlock BlockOf(const std::vector<FreeRollNote>& notes)
{
    FreeRollNoteBlock block;
    block.mCount = static_cast<std::uint32_t>(notes.size());
    std::copy(notes.begin(), notes.end(), block.mNotes.begin());
    return block;
}

// Covers the whole block and not just the mCount live records, so a comparison of these bytes also
// checks what an edit left behind the live notes.
std::vector<std::uint8_t> BytesOf(const FreeRollNoteBlock& block)
{
    return {block.Bytes(), block.Bytes() + sizeof(block)};
}

/** A mouse event at (x, y) of `component` with `mods`, pressed at (downX, downY). */
juce::MouseEvent Mouse(juce::Component& component, float x, float y, juce::ModifierKeys mods = juce::ModifierKeys::leftButtonModifier,
                       float downX = 0.0f, float downY = 0.0f)
{
    // The mouse source comes from the desktop, so JUCE must be initialised before this is called.
    // Both times are default ones, the click count is 1 and the dragged flag is false, for drags
    // and double clicks too: the handler that a test calls decides the kind of event. The press
    // point stays (0, 0) unless given, so a drag has to pass its own.
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent(source, {x, y}, mods, juce::MouseInputSource::defaultPressure,
                            juce::MouseInputSource::defaultOrientation, juce::MouseInputSource::defaultRotation,
                            juce::MouseInputSource::defaultTiltX, juce::MouseInputSource::defaultTiltY, &component,
                            &component, juce::Time(), {downX, downY}, juce::Time(), 1, false);
}

/** Frees a built component through its owner. */
void DeleteBuilt(JCL::DeclarativeUI::SmartComponent& component)
{
    // Going through the parent keeps the tree's list of children right. The component is gone
    // afterwards, and the caller must drop its own pointers to it. A failed assertion returns from
    // this helper but not from the test that called it.
    auto* parent = dynamic_cast<JCL::DeclarativeUI::SmartComponent*>(component.getParentComponent());
    ASSERT_NE(parent, nullptr);
    parent->DeleteChild(&component);
}

/** A piano roll of 12 rows by 16 steps on 160 × 120 pixels (10 × 10 per cell) bound to a
    12292-byte "Data" (1) and a 16-value "TrackLength" (2), with a velocity roll of 160 × 100
    that follows it. */
class FreeRollBench
{
public:
    // Prepares the model before anything is built. The data block has its exact size and is all
    // zero, which means a count of no notes. Its 12292 bytes are 4 for the count and 1024 × 12 for
    // the notes. The length parameter gets 16 values, "1" to "16", so index i means i + 1 steps.
    FreeRollBench()
    {
        mRoot.setSize(400, 300);
        mModel.mParameters[kDataId].mName = "Data";
        mModel.mExtras[kDataId].mData = std::vector<std::uint8_t>(sizeof(FreeRollNoteBlock), 0);
        mModel.mParameters[kLengthId].mName = "Length";
        for (int i = 0; i < 16; ++i)
            mModel.mParameters[kLengthId].mItems.push_back(std::to_string(i + 1));
    }

    // Wraps the components in a minimal view, writes it to this bench's own folder and builds it.
    // A failure comes back in the result, so tests of refused views can read its text.
    ViewBuildResult Build(const std::string& components)
    {
        const auto path = mFolder / "view.xml";
        KeystrandTest::WriteFile(path, R"(<rootnode><components x="0" y="0" w="400" h="300">)" + components
                                           + "</components></rootnode>");
        return JCL::DeclarativeUI::TryBuildUI(mBuilder, path.string());
    }

    /** The standard pair; a failed build throws its text. */
    void BuildRolls(const std::string& velocityAttributes = R"(free-piano-roll="Roll" h="100")")
    {
        // The velocity roll has no "Data" binding: it finds the piano roll by the title "Roll" and
        // gets its notes from there. Both have the same width and the same 16 steps, so one x
        // means the same step in either, and each binds the track length for itself.
        const ViewBuildResult built = Build(
            R"(<freepianoroll title="Roll" x="0" y="0" w="160" h="120" rows-count="12" track-max-length="16">)"
            R"(<multiple_params param="1" title="Data"/><multiple_params param="2" title="TrackLength"/></freepianoroll>)"
            R"(<freevelocityroll title="Vel" x="0" y="130" w="160" track-max-length="16" )" + velocityAttributes
            + R"(><multiple_params param="2" title="TrackLength"/></freevelocityroll>)");
        // Throwing makes the test fail with the build's text. Going on would leave null pointers
        // for Roll() and Velocity() to dereference.
        if (built.Failed())
            throw std::runtime_error(built.mError);
        mRoll = dynamic_cast<PianoRoll*>(mBuilder.FindComponent("Roll"));
        mVelocity = dynamic_cast<VelocityRoll*>(mBuilder.FindComponent("Vel"));
        if (mRoll == nullptr || mVelocity == nullptr)
            throw std::runtime_error("rolls not built");
    }

    /** The host stores `block` in "Data" and tells the roll. */
    void Load(const FreeRollNoteBlock& block)
    {
        // Sets the bytes directly and not through an edit, so a load does not count as a "data 1 "
        // write in the log.
        mModel.mExtras[kDataId].mData = BytesOf(block);
        mRoll->UpdateViewFromModel(kDataId);
    }

    /** The block "Data" holds now. */
    FreeRollNoteBlock Stored() const
    {
        // The copy is limited to the shorter of the two sizes, so a shorter "Data" leaves the
        // remaining records as initialised.
        FreeRollNoteBlock block;
        const auto& bytes = *mModel.mExtras.at(kDataId).mData;
        std::memcpy(&block, bytes.data(), std::min(bytes.size(), sizeof(block)));
        return block;
    }

    /** The number of "Data" writes since the last call, and forgets the edit log. */
    int TakeDataWrites()
    {
        // Empties the whole log, including entries that are not data writes. A TakeEvents after
        // this call sees just what came later.
        const auto events = std::exchange(mModel.mEvents, {});
        // The blank after the id keeps entries of ids such as 10 out of the count.
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [](const std::string& e) { return e.rfind("data 1 ", 0) == 0; }));
    }
    std::vector<std::string> TakeEvents() { return std::exchange(mModel.mEvents, {}); }

    // Piano roll pixels of a point in steps and rows (from the bottom).
    static float X(float steps) { return steps * 10.0f; }
    // Pixels run down and rows run up, hence the subtraction: Y(2.5) is 95, the middle of row 2,
    // which spans 90 to 100.
    static float Y(float rows) { return 120.0f - rows * 10.0f; }

    // Declared first, so JUCE is up before the root component is made and is shut down after the
    // components and the builder are destroyed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("freeroll");
    FeatureParameterModel mModel;
    JCL::DeclarativeUI::SmartComponent mRoot {"root"};
    // Takes the root and the model declared above it, so it must stay below both: members are
    // constructed in order of declaration and destroyed in reverse.
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
    // Both are borrowed from the tree under mRoot and are null until BuildRolls has succeeded.
    PianoRoll* mRoll = nullptr;
    VelocityRoll* mVelocity = nullptr;
};

// Starts each test with the standard pair already built. Tests that need another view use a bare
// FreeRollBench instead.
class FreeRollTest : public testing::Test
{
protected:
    void SetUp() override { mBench.BuildRolls(); }

    PianoRoll& Roll() { return *mBench.mRoll; }
    VelocityRoll& Velocity() { return *mBench.mVelocity; }

    FreeRollBench mBench;
};

TEST(FreeRollBuildTest, TagsBuildBoundRollsAndRefuseAWrongDataBlock)
{
    ASSERT_NE(JCL::DeclarativeUI::FindComponentTag("freepianoroll"), nullptr);
    ASSERT_NE(JCL::DeclarativeUI::FindComponentTag("freevelocityroll"), nullptr);
    struct Row
    {
        const char* name;
        std::size_t dataSize;
        const char* children;
        const char* error; // null: builds
    };
    // The short block lacks a single byte of the required 12292, which shows that the size is
    // compared exactly at that edge.
    const std::vector<Row> rows = {
        {"bound", sizeof(FreeRollNoteBlock), R"(<multiple_params param="1" title="Data"/>)", nullptr},
        {"short block", 12291, R"(<multiple_params param="1" title="Data"/>)",
         "data param must be size of 12292 because you have specified 1024 notes, you can change it with the attribute "
         "'nb-notes'."},
        {"no data role", sizeof(FreeRollNoteBlock), R"(<multiple_params param="2" title="TrackLength"/>)", ""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        FreeRollBench bench;
        // Set before the build, because the size is checked while the roll is being built and a
        // mismatch fails the whole view.
        bench.mModel.mExtras[kDataId].mData = std::vector<std::uint8_t>(row.dataSize, 0);
        const ViewBuildResult built =
            bench.Build(std::string(R"(<freepianoroll title="Roll" x="0" y="0" w="160" h="120">)") + row.children
                        + R"(</freepianoroll><freevelocityroll title="Vel" free-piano-roll="Roll" x="0" y="130" w="160" h="50"/>)");
        if (row.error == nullptr)
        {
            ASSERT_FALSE(built.Failed()) << built.mError;
            auto* roll = dynamic_cast<PianoRoll*>(bench.mBuilder.FindComponent("Roll"));
            auto* velocity = dynamic_cast<VelocityRoll*>(bench.mBuilder.FindComponent("Vel"));
            ASSERT_NE(roll, nullptr);
            ASSERT_NE(velocity, nullptr);
            // The XML gives neither rows-count nor track-max-length, so these are the defaults:
            // 128 rows and 32 steps.
            EXPECT_EQ(roll->mRowsCount, 128u);
            EXPECT_EQ(roll->mTrackMaxLength, 32u);
            EXPECT_EQ(velocity->mPianoRoll.getComponent(), roll);
            // The velocity roll has entered itself as listener, and exactly once: a second entry
            // would make the vectors differ.
            EXPECT_EQ(roll->mListeners, std::vector<JCL::FreePianoRollListener<1024>*> {velocity});
            // JUCE sends key presses to the focused component, so Delete and Ctrl+A depend on
            // this.
            EXPECT_TRUE(roll->getWantsKeyboardFocus());
        }
        else
        {
            EXPECT_TRUE(built.Failed());
            EXPECT_NE(built.mError.find(row.error), std::string::npos) << built.mError;
        }
    }
}

TEST(FreeRollBuildTest, AVelocityRollWithoutItsPianoRollStaysUnbound)
{
    // "Missing" names no component; "Other" names one that exists but is no piano roll. Both must
    // give the same unbound roll, and neither fails the build.
    for (const char* target : {"Missing", "Other"})
    {
        SCOPED_TRACE(target);
        FreeRollBench bench;
        const ViewBuildResult built = bench.Build(std::string(R"(<smartcomponent title="Other" x="0" y="0" w="5" h="5"/>)")
                                                  + R"(<freevelocityroll title="Vel" x="0" y="0" w="160" h="100" free-piano-roll=")"
                                                  + target + R"("/>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto* velocity = dynamic_cast<VelocityRoll*>(bench.mBuilder.FindComponent("Vel"));
        ASSERT_NE(velocity, nullptr);
        EXPECT_EQ(velocity->mPianoRoll.getComponent(), nullptr);
        // With no piano roll behind it there are no notes to hit, and the press and release must
        // still pass without a write.
        velocity->mouseDown(Mouse(*velocity, 5.0f, 5.0f));
        velocity->mouseUp(Mouse(*velocity, 5.0f, 5.0f));
        EXPECT_EQ(bench.TakeDataWrites(), 0);
    }
}

TEST(FreeRollBuildTest, ColourAttributesComeFromTheElementThenItsStyle)
{
    FreeRollBench bench;
    // Covers the three sources of a colour: bg-dark stands in both the style and the element,
    // where the element wins; lines-color stands in the style alone; the notes colour in neither,
    // so it keeps its default 0xFF202020.
    const std::string xml = R"(<rootnode><predefined-styles><predefined-style title="rs" bg-dark="#FF010203" lines-color="#FF0A0B0C"/></predefined-styles>)"
                            R"(<components x="0" y="0" w="400" h="300">)"
                            R"(<freepianoroll title="Roll" x="0" y="0" w="160" h="120" predefined-style="rs" bg-dark="#FF112233">)"
                            R"(<multiple_params param="1" title="Data"/></freepianoroll></components></rootnode>)";
    // Build() is not used here because it wraps its text in <components>, while the styles have to
    // stand beside that element.
    const auto path = bench.mFolder / "style.xml";
    KeystrandTest::WriteFile(path, xml);
    const ViewBuildResult built = JCL::DeclarativeUI::TryBuildUI(bench.mBuilder, path.string());
    ASSERT_FALSE(built.Failed()) << built.mError;
    auto* roll = dynamic_cast<PianoRoll*>(bench.mBuilder.FindComponent("Roll"));
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->mColours.mBgDark, 0xFF112233u);
    EXPECT_EQ(roll->mColours.mLines, 0xFF0A0B0Cu);
    EXPECT_EQ(roll->mColours.mNotes, 0xFF202020u);
}

// A cell is one step wide and one row high, and a note belongs to it by its start. The cell of
// step 3, row 2 therefore holds the notes at 3.2 and 3.75, but not the one at 4.0 nor the one at
// 3.5 in row 3.
TEST_F(FreeRollTest, DoubleClickOnAnEmptyCellReplacesTheNotesOfThatStepAndRowByOneNewNote)
{
    // The odd reserved byte shows that an edit carries a note's whole record along when it sorts
    // the list.
    FreeRollNote kept = Note(3.5f, 0.4f, 3);
    kept.mReserved = 0x5A;
    mBench.Load(BlockOf({Note(3.2f, 0.5f, 2, 90), Note(3.75f, 0.2f, 2, 80), kept, Note(4.0f, 1.0f, 2, 70)}));
    mBench.TakeEvents();

    // Step 3.1 of row 2: between the cell's notes, on none of them.
    Roll().mouseDoubleClick(Mouse(Roll(), FreeRollBench::X(3.1f), FreeRollBench::Y(2.5f)));

    // The two notes of the cell are sorted behind the live ones; the new note takes one's record.
    FreeRollNoteBlock expected =
        BlockOf({Note(3.0f, 1.0f, 2, 100), kept, Note(4.0f, 1.0f, 2, 70), Note(17.0f, 0.2f, 2, 80)});
    // BlockOf counted four records, but three are live. A removed note gets the start 17, one past
    // the 16 steps, so sorting by start puts it last; the count goes from 4 to 2 and, with the new
    // note, to 3. The dead record at 17 is still part of the bytes compared below.
    expected.mCount = 3;
    ASSERT_EQ(mBench.TakeDataWrites(), 1);
    EXPECT_EQ(*mBench.mModel.mExtras[kDataId].mData, BytesOf(expected));
    EXPECT_EQ(Velocity().mNotes.mCount, 3u);

    // A double click on a note removes it.
    Roll().mouseDoubleClick(Mouse(Roll(), FreeRollBench::X(4.5f), FreeRollBench::Y(2.5f)));
    // The click at 4.5 hits the note spanning 4 to 5, which leaves the new note at 3.0 and the
    // kept one at 3.5.
    EXPECT_EQ(mBench.Stored().mCount, 2u);
    EXPECT_FLOAT_EQ(mBench.Stored().mNotes[1].mStart, 3.5f);
}

// The clicked cell, step 6 of row 5, holds no note, so nothing is removed that could free a record
// for a new one.
TEST_F(FreeRollTest, AFullListAddsNothingToAnEmptyCellButStillWrites)
{
    FreeRollNoteBlock full;
    full.mCount = 1024;
    for (std::uint32_t i = 0; i < 1024; ++i)
        full.mNotes[i] = Note(0.5f, 0.25f, static_cast<std::uint8_t>(i % 12));
    mBench.Load(full);
    mBench.TakeEvents();
    Roll().mouseDoubleClick(Mouse(Roll(), FreeRollBench::X(6.1f), FreeRollBench::Y(5.5f)));
    EXPECT_EQ(mBench.TakeDataWrites(), 1);
    const FreeRollNoteBlock stored = mBench.Stored();
    EXPECT_EQ(stored.mCount, 1024u);
    // A start of 6 or more would mean either a note added in the cell or one that was marked as
    // removed.
    EXPECT_TRUE(std::none_of(stored.mNotes.begin(), stored.mNotes.end(),
                             [](const FreeRollNote& n) { return n.mStart >= 6.0f; }));
}

// The count comes from stored bytes and may be any 32-bit number. It has to be cut to 1024 on
// loading, since the later scans use it as their bound.
TEST_F(FreeRollTest, ABlockClaimingMoreThan1024NotesIsTakenAsFull)
{
    FreeRollNoteBlock block = BlockOf({Note(1.0f, 1.0f, 1)});
    block.mCount = 5000;
    mBench.Load(block);
    EXPECT_EQ(Roll().mNotes.mCount, 1024u);
    EXPECT_EQ(Velocity().mNotes.mCount, 1024u);
    // Hover scans, a full-list double click and a Ctrl+A stay within the records.
    Roll().mouseMove(Mouse(Roll(), FreeRollBench::X(15.5f), FreeRollBench::Y(11.5f), {}));
    Roll().mouseDoubleClick(Mouse(Roll(), FreeRollBench::X(15.5f), FreeRollBench::Y(11.5f)));
    Roll().keyPressed(juce::KeyPress('A', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_LE(mBench.Stored().mCount, 1024u);
    // The last record is selected, so Ctrl+A runs up to the limit and does not stop early.
    EXPECT_TRUE(Roll().mNotes.mNotes[1023].IsSelected());
}

// Calls ResolveOverlaps by itself on a drag copy of two notes. Its argument is the index of the
// edited note, here 0, which spans steps 2 to 4 of row 4. An unselected neighbour gives way to the
// edit, while a selected one keeps its place and the edited note is shortened.
TEST_F(FreeRollTest, ResolveOverlapsFollowsTheOtherNotesSelection)
{
    struct Row
    {
        const char* name;
        FreeRollNote other;
        FreeRollNote editedAfter;
        FreeRollNote otherAfter;
    };
    // A removed neighbour is expected at 17, one past the 16 steps, with its length unchanged. The
    // neighbour at 1.95 starts just before the edited note; cutting it at 2.0 would leave 0.05
    // steps, and it is removed as if it began inside. The one spanning 1 to 3 is cut to 1 to 2.
    const FreeRollNote edited = Note(2.0f, 2.0f, 4, 100, FreeRollNote::kSelected);
    const std::uint8_t sel = FreeRollNote::kSelected;
    const std::vector<Row> rows = {
        {"unselected starting inside is removed", Note(3.0f, 2.0f, 4), edited, Note(17.0f, 2.0f, 4)},
        {"unselected starting within 0.1 after is removed", Note(1.95f, 0.5f, 4), edited, Note(17.0f, 0.5f, 4)},
        {"unselected before is cut where the edit begins", Note(1.0f, 2.0f, 4), edited, Note(1.0f, 1.0f, 4)},
        {"selected after cuts the edited end", Note(3.0f, 2.0f, 4, 100, sel), Note(2.0f, 1.0f, 4, 100, sel),
         Note(3.0f, 2.0f, 4, 100, sel)},
        {"selected before moves the edited start", Note(1.0f, 2.0f, 4, 100, sel), Note(3.0f, 1.0f, 4, 100, sel),
         Note(1.0f, 2.0f, 4, 100, sel)},
        {"another row", Note(3.0f, 2.0f, 5), edited, Note(3.0f, 2.0f, 5)},
        {"touching only", Note(4.0f, 1.0f, 4), edited, Note(4.0f, 1.0f, 4)},
        {"zero length", Note(3.0f, 0.0f, 4), edited, Note(3.0f, 0.0f, 4)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Written straight into the drag copy, so no press, snapping or sorting has a part in the
        // result, and index 1 is still the neighbour afterwards.
        Roll().mDragNotes = BlockOf({edited, row.other});
        Roll().ResolveOverlaps(0);
        const FreeRollNote& a = Roll().mDragNotes.mNotes[0];
        const FreeRollNote& i = Roll().mDragNotes.mNotes[1];
        EXPECT_FLOAT_EQ(a.mStart, row.editedAfter.mStart);
        EXPECT_FLOAT_EQ(a.mLength, row.editedAfter.mLength);
        EXPECT_FLOAT_EQ(i.mStart, row.otherAfter.mStart);
        EXPECT_FLOAT_EQ(i.mLength, row.otherAfter.mLength);
    }
}

// The steps below form one drag, and their order matters, because the snap stays armed once the
// drag has passed one step. The start is worked out from the press point and not from the previous
// event.
TEST_F(FreeRollTest, AMoveSnapsOnlyOnceItPassedOneStepAndNeverWithAlt)
{
    struct Step
    {
        float dragSteps; // from the press point
        bool alt;
        float start; // of the dragged note after the event
    };
    // The note starts at 2.3: once armed, its start goes to whole steps or stays on .3.
    const std::vector<Step> steps = {
        {0.6f, false, 2.9f},  // free within the first step
        {1.45f, false, 4.0f}, // armed: onto a whole step
        {1.2f, false, 3.3f},  // close to a whole delta: its own offset
        {0.2f, false, 2.3f},
        {1.45f, true, 3.75f}, // Alt: raw
        {-0.9f, false, 1.3f},
    };
    mBench.Load(BlockOf({Note(2.3f, 2.0f, 6)}));
    // The middle of the note, which spans 2.3 to 4.3: a press near either end would start a
    // resize.
    const float pressX = FreeRollBench::X(3.3f);
    const float y = FreeRollBench::Y(6.5f);
    Roll().mouseDown(Mouse(Roll(), pressX, y));
    ASSERT_EQ(Roll().mEditMode, PianoRoll::kModeMove);
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.dragSteps);
        const juce::ModifierKeys mods(juce::ModifierKeys::leftButtonModifier
                                      | (step.alt ? juce::ModifierKeys::altModifier : 0));
        Roll().mouseDrag(Mouse(Roll(), pressX + FreeRollBench::X(step.dragSteps), y, mods, pressX, y));
        EXPECT_NEAR(Roll().mDragNotes.mNotes[0].mStart, step.start, 1e-4);
        // The velocity roll follows the drag live, although nothing has been written to the model
        // yet.
        EXPECT_NEAR(Velocity().mNotes.mNotes[0].mStart, step.start, 1e-4);
    }
    EXPECT_EQ(mBench.TakeDataWrites(), 0);
    Roll().mouseUp(Mouse(Roll(), pressX + FreeRollBench::X(-0.9f), y, juce::ModifierKeys::leftButtonModifier, pressX, y));
    EXPECT_EQ(mBench.TakeDataWrites(), 1);
    EXPECT_NEAR(mBench.Stored().mNotes[0].mStart, 1.3f, 1e-4);
    // The release disarms the snap, so the next drag is free again within its first step.
    EXPECT_FALSE(Roll().mSnapArmed);
}

// Where the press falls within the note decides the mode: near the start, near the end, or between
// them. The drags of the first table stay within one step and are therefore not snapped, so their
// results are plain sums: -0.5 on the start gives 3.5 and a length of 4.5, with the end fixed at
// 8.
TEST_F(FreeRollTest, PressZonesPickTheEditModeAndResizesKeepTheirLimits)
{
    struct Row
    {
        float pressSteps;
        int mode;
        float dragSteps;
        float start;
        float length;
    };
    // Note 4..8 of row 1; S = 16.
    const std::vector<Row> rows = {
        {4.5f, PianoRoll::kModeResizeStart, -0.5f, 3.5f, 4.5f},
        {4.5f, PianoRoll::kModeResizeStart, -0.9f, 3.1f, 4.9f},
        {4.5f, PianoRoll::kModeResizeStart, 0.9f, 4.9f, 3.1f},
        {7.5f, PianoRoll::kModeResizeEnd, 0.5f, 4.0f, 4.5f},
        {7.5f, PianoRoll::kModeResizeEnd, -0.9f, 4.0f, 3.1f},
        {6.0f, PianoRoll::kModeMove, 0.75f, 4.75f, 4.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.pressSteps + row.dragSteps);
        // Each row gets the note afresh, because the release at the end of a row stores the edited
        // one.
        mBench.Load(BlockOf({Note(4.0f, 4.0f, 1)}));
        const float x = FreeRollBench::X(row.pressSteps);
        const float y = FreeRollBench::Y(1.5f);
        Roll().mouseDown(Mouse(Roll(), x, y));
        EXPECT_EQ(Roll().mEditMode, row.mode);
        Roll().mouseDrag(Mouse(Roll(), x + FreeRollBench::X(row.dragSteps), y, juce::ModifierKeys::leftButtonModifier, x, y));
        EXPECT_NEAR(Roll().mDragNotes.mNotes[0].mStart, row.start, 1e-4);
        EXPECT_NEAR(Roll().mDragNotes.mNotes[0].mLength, row.length, 1e-4);
        Roll().mouseUp(Mouse(Roll(), x + FreeRollBench::X(row.dragSteps), y));
    }

    // The armed limits: start never below 0, length never below 0.1, end never past S.
    const struct
    {
        float pressSteps;
        float dragSteps;
        float start;
        float length;
    } limits[] = {{4.5f, -9.0f, 0.0f, 8.0f}, {4.5f, 9.0f, 7.9f, 0.1f}, {7.5f, 20.0f, 4.0f, 12.0f}, {7.5f, -9.0f, 4.0f, 0.1f}};
    // Pulled 9 steps left, the start would be at -5; it stops at 0 and the length grows to 8, as
    // the end stays at 8. Pulled 9 steps right, it stops at 7.9, leaving 0.1. The end pulled 20
    // steps stops at 16, which is a length of 12.
    for (const auto& limit : limits)
    {
        SCOPED_TRACE(limit.dragSteps);
        mBench.Load(BlockOf({Note(4.0f, 4.0f, 1)}));
        const float x = FreeRollBench::X(limit.pressSteps);
        const float y = FreeRollBench::Y(1.5f);
        Roll().mouseDown(Mouse(Roll(), x, y));
        Roll().mouseDrag(Mouse(Roll(), x + FreeRollBench::X(limit.dragSteps), y, juce::ModifierKeys::leftButtonModifier, x, y));
        EXPECT_NEAR(Roll().mDragNotes.mNotes[0].mStart, limit.start, 1e-4);
        EXPECT_NEAR(Roll().mDragNotes.mNotes[0].mLength, limit.length, 1e-4);
        Roll().mouseUp(Mouse(Roll(), x, y));
    }
}

// The limits apply to the selection as a whole, so the notes keep their distances to one another.
// Clamping them one by one would push them together at the edge.
TEST_F(FreeRollTest, AMovedSelectionStopsAtTheGridEdgesAsABlock)
{
    const std::uint8_t sel = FreeRollNote::kSelected;
    mBench.Load(BlockOf({Note(1.0f, 2.0f, 1, 100, sel), Note(6.0f, 2.0f, 9, 100, sel)}));
    const float x = FreeRollBench::X(2.0f);
    const float y = FreeRollBench::Y(1.5f);
    // The pressed note is already selected, so the press keeps the selection and the drag moves
    // both notes.
    Roll().mouseDown(Mouse(Roll(), x, y));
    // Far left and far up: the first note stops at step 0, the second at the top row.
    Roll().mouseDrag(Mouse(Roll(), x - FreeRollBench::X(5.0f), y - 50.0f, juce::ModifierKeys::leftButtonModifier, x, y));
    const auto& notes = Roll().mDragNotes.mNotes;
    // Asked for 5 steps left, the pair can go just 1 before the first note is at 0. Asked for 5
    // rows up, it can go just 2 before the second note is in row 11, so the first goes from row 1
    // to row 3.
    EXPECT_FLOAT_EQ(notes[0].mStart, 0.0f);
    EXPECT_FLOAT_EQ(notes[1].mStart, 5.0f);
    EXPECT_EQ(notes[0].mRow, 3);
    EXPECT_EQ(notes[1].mRow, 11);
    Roll().mouseUp(Mouse(Roll(), x - FreeRollBench::X(5.0f), y - 50.0f, juce::ModifierKeys::leftButtonModifier, x, y));
    EXPECT_EQ(mBench.TakeDataWrites(), 1);
    EXPECT_EQ(mBench.Stored().mNotes[1].mRow, 11);
}

TEST_F(FreeRollTest, ARightButtonRemovalMidGestureLeavesTheRestOfTheGestureInert)
{
    mBench.Load(BlockOf({Note(2.0f, 2.0f, 1), Note(8.0f, 2.0f, 3)}));
    Roll().keyPressed(juce::KeyPress('A', juce::ModifierKeys::ctrlModifier, 0));
    // Both notes must be selected here: the one that remains after the removal would move along if
    // the gesture were still alive.
    ASSERT_TRUE(Roll().mNotes.mNotes[1].IsSelected());
    const float x = FreeRollBench::X(3.0f);
    const float y = FreeRollBench::Y(1.5f);
    Roll().mouseDown(Mouse(Roll(), x, y));
    ASSERT_EQ(Roll().mEditMode, PianoRoll::kModeMove);
    Roll().mouseDrag(Mouse(Roll(), x + 1.0f, y, juce::ModifierKeys::rightButtonModifier, x, y));
    // The removal closes up the list, so index 0, which the press had picked, now holds the note
    // that started at step 8.
    ASSERT_EQ(Roll().mNotes.mCount, 1u);
    // The drag goes on past one step: the removed note is neither read nor the other one moved.
    Roll().mouseDrag(Mouse(Roll(), x + FreeRollBench::X(3.0f), y, juce::ModifierKeys::leftButtonModifier, x, y));
    EXPECT_FLOAT_EQ(Roll().mDragNotes.mNotes[0].mStart, 8.0f);
    Roll().mouseUp(Mouse(Roll(), x + FreeRollBench::X(3.0f), y, juce::ModifierKeys::leftButtonModifier, x, y));
    // The release stores the list as the removal left it, with the remaining note in its place.
    EXPECT_EQ(mBench.Stored().mCount, 1u);
    EXPECT_FLOAT_EQ(mBench.Stored().mNotes[0].mStart, 8.0f);
}

// Looks at the two cases in which a release might seem to have nothing to save: a press that took
// the track-length line and no note, and a drag that ends where it began.
TEST_F(FreeRollTest, ARightButtonEraseIsSavedWhereverThePressBeganAndEnded)
{
    struct Row
    {
        const char* name;
        float pressSteps;
        float releaseSteps;
        int mode;
    };
    // Track length 8 steps: its line crosses the first note.
    const std::vector<Row> rows = {
        {"pressed on the track-length line", 8.1f, 8.3f, PianoRoll::kModeTrackLength},
        {"back to its press point", 7.5f, 7.5f, PianoRoll::kModeResizeStart},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // 7/15 picks index 7 of the 16 values, so the track length is 8 and its line stands at x =
        // 80, inside the note that spans 70 to 90.
        mBench.mModel.HostChange(kLengthId, 7.0f / 15.0f);
        ASSERT_EQ(Roll().mTrackLength, 8u);
        mBench.Load(BlockOf({Note(7.0f, 2.0f, 1), Note(12.0f, 2.0f, 3)}));
        mBench.TakeEvents();
        const float x = FreeRollBench::X(row.pressSteps);
        const float y = FreeRollBench::Y(1.5f);
        Roll().mouseDown(Mouse(Roll(), x, y));
        ASSERT_EQ(Roll().mEditMode, row.mode);
        // Two pixels further, at x = 83 or 77, the pointer is still over the first note, and the
        // right button erases it.
        Roll().mouseDrag(Mouse(Roll(), x + 2.0f, y, juce::ModifierKeys::rightButtonModifier, x, y));
        ASSERT_EQ(Roll().mNotes.mCount, 1u);
        const float end = FreeRollBench::X(row.releaseSteps);
        Roll().mouseDrag(Mouse(Roll(), end, y, juce::ModifierKeys::rightButtonModifier, x, y));
        // No button is held any more, so the release event cannot tell that the right button did
        // the erasing.
        Roll().mouseUp(Mouse(Roll(), end, y, juce::ModifierKeys(), x, y));
        EXPECT_EQ(mBench.TakeDataWrites(), 1);
        ASSERT_EQ(mBench.Stored().mCount, 1u);
        EXPECT_FLOAT_EQ(mBench.Stored().mNotes[0].mStart, 12.0f);
    }
}

// A note that an edit covers is first moved past the grid, as in ResolveOverlaps, and dropped from
// the count on release. It must not live on as a hidden record in the stored list.
TEST_F(FreeRollTest, ANoteCoveredByAnEditLeavesTheStoredList)
{
    struct Row
    {
        const char* name;
        float pressSteps; // on the first note, which spans steps 2 to 4
        float dragSteps;
        float start, length; // of the edited note
    };
    const std::vector<Row> rows = {
        {"moved over it", 3.0f, 4.0f, 6.0f, 2.0f},
        {"end resized over it", 3.8f, 4.0f, 2.0f, 6.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The note at 17 of 16 steps was left by earlier builds: it goes too.
        mBench.Load(BlockOf({Note(2.0f, 2.0f, 1), Note(6.0f, 2.0f, 1), Note(17.0f, 1.0f, 5)}));
        const float x = FreeRollBench::X(row.pressSteps);
        const float y = FreeRollBench::Y(1.5f);
        Roll().mouseDown(Mouse(Roll(), x, y));
        const float to = x + FreeRollBench::X(row.dragSteps);
        Roll().mouseDrag(Mouse(Roll(), to, y, juce::ModifierKeys::leftButtonModifier, x, y));
        Roll().mouseUp(Mouse(Roll(), to, y, juce::ModifierKeys(), x, y));
        const FreeRollNoteBlock stored = mBench.Stored();
        // Three notes went in. The covered one at step 6 and the old one at 17 are both gone, and
        // the edited note is what remains.
        ASSERT_EQ(stored.mCount, 1u);
        EXPECT_FLOAT_EQ(stored.mNotes[0].mStart, row.start);
        EXPECT_FLOAT_EQ(stored.mNotes[0].mLength, row.length);
        EXPECT_EQ(Roll().mNotes.mCount, 1u);
    }
}

TEST_F(FreeRollTest, TheTrackLengthHandleSendsIndexOverStepsAndNeverANegativeValue)
{
    // Set behind the roll's back, so the roll has to be told by the call on the next line.
    mBench.mModel.mParameters[kLengthId].mValue = 7.0f / 16.0f; // index 7: 8 steps
    Roll().UpdateViewFromModel(kLengthId);
    ASSERT_EQ(Roll().mTrackLength, 8u);
    struct Row
    {
        float dragToSteps;
        std::uint32_t trackLength;
        std::vector<std::string> events;
    };
    // The value sent is (steps - 1) / 15. Dragging to 4.2 gives 4 steps and 3/15 = 0.2; dragging
    // to 16 gives 15/15 = 1. Dragging to 0.3 gives 0 steps, which has no index, so the length
    // stays at 8 and nothing is sent.
    const std::vector<Row> rows = {
        {4.2f, 4, {"quiet 2 0.200000"}},
        {16.0f, 16, {"quiet 2 1.000000"}},
        {0.3f, 8, {}}, // would be 0 steps: (0 − 1) / 15
        {8.4f, 8, {}}, // unchanged
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.dragToSteps);
        // Puts the line back to x = 80 for each row, since the rows before may have moved it; the
        // press below lands one pixel to its right.
        Roll().mTrackLength = 8;
        const float x = FreeRollBench::X(8.1f);
        const float y = FreeRollBench::Y(0.5f);
        Roll().mouseDown(Mouse(Roll(), x, y));
        ASSERT_EQ(Roll().mEditMode, PianoRoll::kModeTrackLength);
        // Emptied after the press, so the comparison below sees the entries of the drag alone.
        mBench.TakeEvents();
        Roll().mouseDrag(Mouse(Roll(), FreeRollBench::X(row.dragToSteps), y, juce::ModifierKeys::leftButtonModifier, x, y));
        EXPECT_EQ(Roll().mTrackLength, row.trackLength);
        EXPECT_EQ(mBench.TakeEvents(), row.events);
        Roll().mouseUp(Mouse(Roll(), FreeRollBench::X(row.dragToSteps), y));
    }
}

TEST(FreeRollBuildTest, AnInternalTrackLengthIsDraggedAndAnUnboundOneHasNoHandle)
{
    const std::int32_t internal = KeystrandTest::InternalParamId(kLengthId);
    struct Row
    {
        std::int32_t lengthId;
        std::vector<std::string> events;
    };
    const std::vector<Row> rows = {
        {internal, {"quiet " + std::to_string(internal) + " 0.200000"}},
        {-1, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.lengthId);
        FreeRollBench bench;
        // The internal id needs a parameter of its own with the same 16 values, or index 3 would
        // not come out as 0.2.
        bench.mModel.mParameters[internal] = bench.mModel.mParameters[kLengthId];
        const ViewBuildResult built = bench.Build(
            R"(<freepianoroll title="Roll" x="0" y="0" w="160" h="120" rows-count="12" track-max-length="16">)"
            R"(<multiple_params param="1" title="Data"/><multiple_params param=")"
            + KeystrandTest::ParamText(row.lengthId) + R"(" title="TrackLength"/></freepianoroll>)");
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto& roll = *dynamic_cast<PianoRoll*>(bench.mBuilder.FindComponent("Roll"));
        // Set by hand, so that the unbound roll also has its line at x = 80 and the same press
        // shows whether it can be taken.
        roll.mTrackLength = 8;
        const float x = FreeRollBench::X(8.1f);
        const float y = FreeRollBench::Y(0.5f);
        roll.mouseDown(Mouse(roll, x, y));
        EXPECT_EQ(roll.mEditMode == PianoRoll::kModeTrackLength, row.lengthId != -1);
        bench.TakeEvents();
        roll.mouseDrag(Mouse(roll, FreeRollBench::X(4.2f), y, juce::ModifierKeys::leftButtonModifier, x, y));
        roll.mouseUp(Mouse(roll, FreeRollBench::X(4.2f), y));
        // In the unbound case the press begins some other gesture, which may log entries of its
        // own. Just the "quiet " ones concern the length.
        std::vector<std::string> lengthEvents;
        for (const std::string& event : bench.TakeEvents())
            if (event.rfind("quiet ", 0) == 0)
                lengthEvents.push_back(event);
        EXPECT_EQ(lengthEvents, row.events);
    }
}

TEST_F(FreeRollTest, RubberBandAndKeysSelectAndDeleteWritesTheList)
{
    // The band runs from (0.5, 0.5) to (5.5, 5.5) in steps and rows. The note at 5 to 6 in row 5
    // is half inside, and touching it is enough; the one at step 10 is out of reach.
    mBench.Load(BlockOf({Note(1.0f, 1.0f, 1), Note(5.0f, 1.0f, 5), Note(10.0f, 1.0f, 9)}));
    const float x = FreeRollBench::X(0.5f);
    const float y = FreeRollBench::Y(0.5f);
    Roll().mouseDown(Mouse(Roll(), x, y));
    Roll().mouseDrag(Mouse(Roll(), FreeRollBench::X(5.5f), FreeRollBench::Y(5.5f), juce::ModifierKeys::leftButtonModifier, x, y));
    EXPECT_EQ(Roll().mEditMode, PianoRoll::kModeRubberBand);
    EXPECT_TRUE(Roll().mNotes.mNotes[0].IsSelected());
    EXPECT_TRUE(Roll().mNotes.mNotes[1].IsSelected());
    EXPECT_FALSE(Roll().mNotes.mNotes[2].IsSelected());
    Roll().mouseUp(Mouse(Roll(), FreeRollBench::X(5.5f), FreeRollBench::Y(5.5f)));
    EXPECT_EQ(Roll().mEditMode, PianoRoll::kModeNone);
    EXPECT_EQ(mBench.TakeDataWrites(), 0); // a selection alone is not written

    // The key does its work but returns false, so JUCE goes on offering it to the parent
    // components.
    EXPECT_FALSE(Roll().keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(mBench.TakeDataWrites(), 1);
    EXPECT_EQ(mBench.Stored().mCount, 1u);
    // Both selected notes are deleted in one write; the unselected one moves up to index 0.
    EXPECT_FLOAT_EQ(mBench.Stored().mNotes[0].mStart, 10.0f);
    EXPECT_EQ(Velocity().mNotes.mCount, 1u);
    EXPECT_FALSE(Roll().keyPressed(juce::KeyPress('A', juce::ModifierKeys::ctrlModifier, 0)));
    EXPECT_TRUE(Roll().mNotes.mNotes[0].IsSelected());
}

TEST_F(FreeRollTest, AVelocityDragAddsTheRoundedPixelsScaledByTheHeightAndWritesAtRelease)
{
    struct Row
    {
        float deltaPixels; // positive is down
        std::uint8_t velocity;
    };
    // H = 100: k = trunc(−round(Δ)·1.3368422).
    const std::vector<Row> rows = {{-10.4f, 77}, {-10.6f, 78}, {5.0f, 58}, {-200.0f, 127}, {200.0f, 1}, {0.3f, 64}};
    // Traced: -10.4 rounds to -10, 10 × 1.3368422 = 13.37 is cut to 13, and 64 + 13 = 77. -10.6
    // rounds to -11 and gives 14, hence 78. 5 down gives -6, hence 58. 200 either way passes the
    // range and is held at 127 or 1. 0.3 rounds to 0 and changes nothing.
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.deltaPixels);
        mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64), Note(6.0f, 2.0f, 1, 30)}));
        mBench.TakeEvents();
        // The bar head of velocity 64 spans 47.9 to 52.9 pixels from the top.
        const float x = 25.0f;
        // x = 25 lies on the first note, which spans 20 to 40.
        const float y = 50.0f;
        Velocity().mouseDown(Mouse(Velocity(), x, y));
        ASSERT_TRUE(Velocity().mNotes.mNotes[0].IsSelected());
        Velocity().mouseDrag(Mouse(Velocity(), x, y + row.deltaPixels, juce::ModifierKeys::leftButtonModifier, x, y));
        EXPECT_EQ(Velocity().mDragNotes.mNotes[0].mVelocity, row.velocity);
        // The second note is not selected, so the drag leaves it alone.
        EXPECT_EQ(Velocity().mDragNotes.mNotes[1].mVelocity, 30);
        // While the velocity drag lasts, the piano roll draws the drag copy handed to it instead
        // of its own list, so its note colours follow.
        EXPECT_TRUE(Roll().mDragActive);
        EXPECT_EQ(Roll().mDragNotes.mNotes[0].mVelocity, row.velocity);
        EXPECT_EQ(mBench.TakeDataWrites(), 0);
        Velocity().mouseUp(Mouse(Velocity(), x, y + row.deltaPixels));
        EXPECT_EQ(mBench.TakeDataWrites(), 1);
        EXPECT_EQ(mBench.Stored().mNotes[0].mVelocity, row.velocity);
        // With the release the piano roll goes back to its own list, which by then holds the new
        // velocity.
        EXPECT_FALSE(Roll().mDragActive);
    }
}

TEST_F(FreeRollTest, AVelocityDragOutlastsAChangeOfAnyRollParameter)
{
    mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64), Note(6.0f, 2.0f, 1, 30)}));
    const float x = 25.0f;
    const float y = 50.0f;
    // Presses the bar of velocity 64, which selects it; that selection exists just in this gesture
    // until the release.
    Velocity().mouseDown(Mouse(Velocity(), x, y));
    Velocity().mouseDrag(Mouse(Velocity(), x, y - 10.4f, juce::ModifierKeys::leftButtonModifier, x, y));
    // The host moves the track length (as playback moves the position) in the middle of the drag.
    mBench.mModel.HostChange(kLengthId, 3.0f / 15.0f);
    EXPECT_TRUE(Roll().mDragActive);
    EXPECT_TRUE(Velocity().mNotes.mNotes[0].IsSelected()) << "the press's selection stays";
    // The drag goes on after the change: 21 pixels up from the press add 28.
    Velocity().mouseDrag(Mouse(Velocity(), x, y - 21.0f, juce::ModifierKeys::leftButtonModifier, x, y));
    // Counted from the velocity at the press: 21 × 1.3368422 = 28.07 gives 28, and 64 + 28 = 92.
    // Adding to the 77 of the first drag would give 105.
    EXPECT_EQ(Roll().mDragNotes.mNotes[0].mVelocity, 92);
    Velocity().mouseUp(Mouse(Velocity(), x, y - 21.0f, juce::ModifierKeys(), x, y));
    EXPECT_EQ(mBench.Stored().mNotes[0].mVelocity, 92);
    EXPECT_EQ(mBench.Stored().mNotes[1].mVelocity, 30);
}

TEST_F(FreeRollTest, ANewListDuringAVelocityPressIsKeptAtTheRelease)
{
    // Differs from the pressed list in starts and velocities, so a write of the old copy would
    // show in either.
    const FreeRollNoteBlock loaded = BlockOf({Note(3.0f, 1.0f, 2, 90), Note(8.0f, 1.0f, 2, 40)});
    const auto drag = [this](float x, float y, float downX, float downY) {
        Velocity().mouseDrag(Mouse(Velocity(), x, y, juce::ModifierKeys::leftButtonModifier, downX, downY));
    };
    struct Row
    {
        const char* name;
        float pressX;
        float pressY;
        std::function<void()> before; // during the press, ahead of the new list
        std::function<void()> after;
    };
    // The rows differ in what the press has under way when the new list comes: nothing, a rubber
    // band, or a velocity already changed. In the last two the drag goes on afterwards, which must
    // not bring the old copy back.
    const std::vector<Row> rows = {
        {"no drag", 25.0f, 50.0f, [] {}, [] {}},
        // From empty space over every bar head.
        {"a rubber band", 5.0f, 5.0f, [] {}, [&] { drag(150.0f, 95.0f, 5.0f, 5.0f); }},
        {"a drag before it", 25.0f, 50.0f, [&] { drag(25.0f, 39.6f, 25.0f, 50.0f); },
         [&] { drag(25.0f, 29.0f, 25.0f, 50.0f); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64), Note(6.0f, 2.0f, 1, 30)}));
        Velocity().mouseDown(Mouse(Velocity(), row.pressX, row.pressY));
        row.before();
        // Drops what the press and the first drag logged, so the count below covers the time from
        // the new list up to the release.
        mBench.TakeEvents();
        mBench.Load(loaded); // a preset, an undo or the host
        row.after();
        Velocity().mouseUp(Mouse(Velocity(), row.pressX, row.pressY));
        EXPECT_EQ(mBench.TakeDataWrites(), 0) << "the old copy is not written over the new list";
        const FreeRollNoteBlock stored = mBench.Stored();
        ASSERT_EQ(stored.mCount, 2u);
        EXPECT_FLOAT_EQ(stored.mNotes[0].mStart, 3.0f);
        EXPECT_EQ(stored.mNotes[0].mVelocity, 90);
        EXPECT_EQ(stored.mNotes[1].mVelocity, 40);
        EXPECT_EQ(Velocity().mNotes.mNotes[0].mVelocity, 90);
        EXPECT_EQ(Roll().mNotes.mNotes[0].mVelocity, 90);
        // The arrival of a new list also ends the gesture's state in both rolls; otherwise the
        // piano roll would go on showing the old drag copy.
        EXPECT_FALSE(Roll().mDragActive);
        EXPECT_FALSE(Velocity().mRubberBandActive);
        // The next press edits the new list.
        Velocity().mouseDown(Mouse(Velocity(), 35.0f, 30.0f));
        drag(35.0f, 35.0f, 35.0f, 30.0f);
        Velocity().mouseUp(Mouse(Velocity(), 35.0f, 35.0f));
        EXPECT_EQ(mBench.TakeDataWrites(), 1);
        EXPECT_EQ(mBench.Stored().mNotes[0].mVelocity, 84);
    }
}

// Hovering a bar makes the piano roll draw the lane's copy, in which that bar's note is
// highlighted. Whatever ends the hover or changes the list must switch it back, or it would go on
// showing an outdated copy.
TEST_F(FreeRollTest, AfterHoveringTheVelocityLaneThePianoRollShowsItsOwnList)
{
    const std::uint8_t sel = FreeRollNote::kSelected;
    struct Row
    {
        const char* name;
        std::function<void()> act;
        std::uint32_t count;
    };
    const std::vector<Row> rows = {
        {"a preset or an undo", [this] { mBench.Load(BlockOf({Note(9.0f, 1.0f, 2)})); }, 1},
        {"the Delete key", [this] { Roll().keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)); }, 1},
        {"leaving the lane",
         [this] { Velocity().mouseExit(Mouse(Velocity(), 200.0f, 50.0f, juce::ModifierKeys())); }, 2},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // One note is selected, so that the Delete key has exactly one to remove and leaves a
        // count of 1.
        mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64, sel), Note(6.0f, 2.0f, 1, 30)}));
        Velocity().mouseMove(Mouse(Velocity(), 25.0f, 50.0f, juce::ModifierKeys()));
        // Without this the checks after the act would hold even if the hover had done nothing.
        ASSERT_TRUE(Roll().mDragActive);
        row.act();
        EXPECT_FALSE(Roll().mDragActive);
        EXPECT_EQ(Roll().mNotes.mCount, row.count);
        // Nothing of the lane's hover stays marked on the piano roll.
        for (std::uint32_t i = 0; i < Roll().mNotes.mCount; ++i)
            EXPECT_EQ(Roll().mNotes.mNotes[i].mFlags & FreeRollNote::kHighlighted, 0) << i;
    }
}

TEST_F(FreeRollTest, VelocityPressesAndRubberBandSetTheSelection)
{
    const std::uint8_t sel = FreeRollNote::kSelected;
    // At velocity 64 the heads of the first two bars lie around y = 50; at velocity 1 the third
    // lies at the bottom, out of reach of the band drawn below.
    mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64, sel), Note(6.0f, 2.0f, 1, 64, sel), Note(10.0f, 2.0f, 1, 1)}));
    // On a selected bar: the selection stays.
    Velocity().mouseDown(Mouse(Velocity(), 65.0f, 50.0f));
    EXPECT_TRUE(Velocity().mDragNotes.mNotes[0].IsSelected());
    Velocity().mouseUp(Mouse(Velocity(), 65.0f, 50.0f));
    // On an unselected bar (velocity 1 sits at the bottom): it alone.
    Velocity().mouseDown(Mouse(Velocity(), 105.0f, 96.0f));
    // Pressing an unselected bar drops the earlier selection and takes this bar alone, as the next
    // two checks show.
    EXPECT_FALSE(Velocity().mDragNotes.mNotes[0].IsSelected());
    EXPECT_TRUE(Velocity().mDragNotes.mNotes[2].IsSelected());
    Velocity().mouseUp(Mouse(Velocity(), 105.0f, 96.0f));
    // Empty space, then a band over the heads of the first two bars.
    Velocity().mouseDown(Mouse(Velocity(), 5.0f, 5.0f));
    EXPECT_TRUE(Velocity().mRubberBandActive);
    // The press on empty space has already cleared the selection, before any band is drawn.
    EXPECT_FALSE(Velocity().mDragNotes.mNotes[2].IsSelected());
    // The band covers x 5 to 70 and y 5 to 55. The second bar starts at x = 60, so it is touched
    // as well.
    Velocity().mouseDrag(Mouse(Velocity(), 70.0f, 55.0f, juce::ModifierKeys::leftButtonModifier, 5.0f, 5.0f));
    EXPECT_TRUE(Velocity().mDragNotes.mNotes[0].IsSelected());
    EXPECT_TRUE(Velocity().mDragNotes.mNotes[1].IsSelected());
    EXPECT_FALSE(Velocity().mDragNotes.mNotes[2].IsSelected());
    Velocity().mouseUp(Mouse(Velocity(), 70.0f, 55.0f));
    EXPECT_TRUE(mBench.Stored().mNotes[1].IsSelected());
    EXPECT_FALSE(Velocity().mRubberBandActive);
}

TEST_F(FreeRollTest, AVelocityRollOfNoHeightChangesNoVelocity)
{
    mBench.Load(BlockOf({Note(2.0f, 2.0f, 1, 64, FreeRollNote::kSelected)}));
    // The pixel-to-velocity factor depends on the height, and a height of 0 gives no usable one.
    // The drag then has to leave the velocity at 64.
    Velocity().setSize(160, 0);
    Velocity().mouseDown(Mouse(Velocity(), 25.0f, 0.0f));
    Velocity().mRubberBandActive = false; // a press that hit the bar: the drag edits velocities
    Velocity().mouseDrag(Mouse(Velocity(), 25.0f, -30.0f, juce::ModifierKeys::leftButtonModifier, 25.0f, 0.0f));
    EXPECT_EQ(Velocity().mDragNotes.mNotes[0].mVelocity, 64);
}

TEST_F(FreeRollTest, EitherRollMayGoFirst)
{
    // The velocity roll goes: the piano roll keeps no listener to call.
    DeleteBuilt(Velocity());
    // The roll has been freed, so the bench's pointer to it is cleared at once.
    mBench.mVelocity = nullptr;
    // The load after this check notifies the listeners; an entry left over here would be a call
    // into a freed component.
    EXPECT_TRUE(Roll().mListeners.empty());
    mBench.Load(BlockOf({Note(1.0f, 1.0f, 1)}));

    // The piano roll goes: a new velocity roll sees it gone and writes nowhere.
    FreeRollBench other;
    other.BuildRolls();
    VelocityRoll& velocity = *other.mVelocity;
    DeleteBuilt(*other.mRoll);
    // The velocity roll's pointer turns null by itself when the piano roll is destroyed, which is
    // why the press and release below find no target.
    EXPECT_EQ(velocity.mPianoRoll.getComponent(), nullptr);
    velocity.mouseDown(Mouse(velocity, 5.0f, 5.0f));
    velocity.mouseUp(Mouse(velocity, 5.0f, 5.0f));
    EXPECT_EQ(other.TakeDataWrites(), 0);
}

TEST_F(FreeRollTest, PaintingShowsNotesWithTheirOutlinesAndTheTrackLength)
{
    mBench.mModel.HostChange(kLengthId, 11.0f / 16.0f); // 12 steps
    // Asked of the velocity roll, which follows the length through its own binding and not through
    // the piano roll.
    ASSERT_EQ(Velocity().mTrackLength, 12u);
    mBench.Load(BlockOf({Note(1.0f, 3.0f, 2, 127, FreeRollNote::kSelected), Note(6.0f, 3.0f, 2, 127)}));
    // A snapshot paints into an image without a window, so the pixels can be read directly. At 10
    // pixels a step, the notes span x 10 to 40 and 60 to 90.
    const juce::Image image = Roll().createComponentSnapshot(Roll().getLocalBounds());
    const juce::Colour fill = Roll().GetVelocityColour(1.0f);
    // Note boxes of row 2 span y 90.1 to 99.9.
    EXPECT_EQ(image.getPixelAt(25, 95), fill);
    EXPECT_EQ(image.getPixelAt(75, 95), fill);
    EXPECT_EQ(image.getPixelAt(10, 95), juce::Colour(0xFFFFFFFF)); // selected: the edited-note outline
    EXPECT_EQ(image.getPixelAt(60, 95), juce::Colour(0xFF000000));
    // 12 steps put the line at x = 120; x = 140 is past it and takes the inactive colour.
    EXPECT_EQ(image.getPixelAt(120, 50), juce::Colour(0xFFFFFFFF)); // track length line
    EXPECT_EQ(image.getPixelAt(140, 50), juce::Colour(0xFF404040)); // inactive area

    const juce::Image lane = Velocity().createComponentSnapshot(Velocity().getLocalBounds());
    // The lane takes the colour of velocity 127 at 126/127, while the piano roll takes it at 1.0.
    const juce::Colour bar = Velocity().GetVelocityColour(126.0f / 127.0f);
    EXPECT_EQ(lane.getPixelAt(12, 2), bar); // the head of velocity 127 at the top
}

TEST_F(FreeRollTest, NotesFarOffTheGridOrNotFinitePaintNothingAndTheRestAsUsual)
{
    // Converting a float outside an integer type's range, an infinity or a NaN to that type is
    // undefined in C++, so painting has to sort such notes out before it works with pixel numbers.
    constexpr float huge = 1.0e30f;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Makes the whole width active, so that x = 150 below shows the note and not the inactive
    // area.
    mBench.mModel.HostChange(kLengthId, 15.0f / 16.0f); // all 16 steps active
    // A note of row 2 that starts at step 1 and lasts past any width still fills its row on screen.
    mBench.Load(BlockOf({Note(huge, 1.0f, 3), Note(-huge, 1.0f, 4), Note(1.0f, huge, 2), Note(nan, 1.0f, 5),
                         Note(2.0f, inf, 6), Note(-inf, nan, 7), Note(10.0f, -huge, 8)}));
    const juce::Image image = Roll().createComponentSnapshot(Roll().getLocalBounds());
    EXPECT_EQ(image.getPixelAt(25, 95), Roll().GetVelocityColour(100.0f / 127.0f));
    // Near the right edge: the endless note is cut to the visible area and not dropped.
    EXPECT_EQ(image.getPixelAt(150, 95), Roll().GetVelocityColour(100.0f / 127.0f));
    const juce::Image lane = Velocity().createComponentSnapshot(Velocity().getLocalBounds());
    // A snapshot of the right width shows that the lane was painted to the end; its pixels are not
    // looked at.
    EXPECT_EQ(lane.getWidth(), 160);

    // The same notes under a drag, which draws the dragged note's edge marker too.
    Roll().mouseMove(Mouse(Roll(), FreeRollBench::X(1.5f), FreeRollBench::Y(2.5f), {}));
    // Presses the endless note in row 2, so the following snapshot paints the drag copy with the
    // same extreme values in it.
    Roll().mouseDown(Mouse(Roll(), FreeRollBench::X(1.5f), FreeRollBench::Y(2.5f)));
    (void) Roll().createComponentSnapshot(Roll().getLocalBounds());
    Roll().mouseUp(Mouse(Roll(), FreeRollBench::X(1.5f), FreeRollBench::Y(2.5f)));
}

} // namespace
