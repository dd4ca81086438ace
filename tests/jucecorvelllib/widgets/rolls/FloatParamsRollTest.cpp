/*
 * Checks that a piano roll built from GUI XML keeps its note grids and its bound float parameters
 * in step, in both directions. FloatRollBench binds the parameters, writes the view file, builds
 * it and hands out the roll; the tests then edit the grids, change parameters as a host would, or
 * send mouse events. Rows count from the top, so a row's pitch is rows - 1 - row, and it is stored
 * as pitch / rows. The value 1.0 is therefore one past the highest pitch and marks a slot without
 * a note. Two tests stay apart from this flow: one checks the role numbering without a roll, the
 * other checks layouts refused at build.
 */
#include "tests/jucecorvelllib/DeclarativeUI/BuilderTestSupport.h"
#include "tests/jucecorvelllib/DeclarativeUI/ModelBuilder.h"
#include "tests/jucecorvelllib/DeclarativeUI/TestParameterModel.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/rolls/FloatRollTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/support/TestEnvironment.h"

#include "jucecorvelllib/src/DeclarativeUI/TryBuildUI.h"
#include "jucecorvelllib/src/widgets/rolls/PianoRollWithFloatParams.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

namespace JCL = Corvell::JuceCorvellLib;
using JCL::PianoRollWithFloatParams;
using JCL::DeclarativeUI::BasicUIBuilder;
using JCL::DeclarativeUI::ViewBuildResult;
using KeystrandTest::ModelBuilder;
using KeystrandTest::TestParameterModel;

// The bench binds roles for this many steps and slots, while the tests repeat 4 and 2 as literals
// in their XML. The two must agree for a complete roll, or it looks for roles that have no
// binding.
constexpr std::int32_t kSteps = 4;
constexpr std::int32_t kSlots = 2;
constexpr std::int32_t kRows = 128;

/** A float roll of 128 rows, 4 steps of 2 slots in half-step mode; role i is bound to
    parameter i + 1. Pitch parameters have 129 values, lengths 128, the track length 4. */
class FloatRollBench : public KeystrandTest::FloatRollTest::FloatRollParameters
{
public:
    // `pitchValues` is one more than the rows of the roll under test, the extra value being "no
    // note": 129 for 128 rows, 9 for 8 rows.
    explicit FloatRollBench(std::size_t pitchValues = 129, std::size_t lengthValues = 128)
        : FloatRollParameters(kSteps, kSlots, pitchValues, lengthValues)
    {
    }

    /** The parameter writes of the event log, each as begin, value, end. */
    std::vector<std::string> Writes(const std::vector<std::pair<std::string, float>>& sets) const
    {
        // Values are compared as text with the six decimals of std::to_string, so 1/127 becomes
        // "0.007874" and smaller differences do not show. The order of `sets` counts, as the whole
        // log is compared line by line.
        std::vector<std::string> lines;
        for (const auto& [role, value] : sets)
        {
            const std::string id = std::to_string(Id(role));
            lines.insert(lines.end(), {"begin " + id, "quiet " + id + " " + std::to_string(value), "end " + id});
        }
        return lines;
    }

    /** Binds every role, or all but `skipped`. */
    ViewBuildResult Build(const std::string& attributes, const std::string& skipped = {})
    {
        // The roll is fixed at 128 x 256 pixels, so a cell is 128 / steps wide and 256 / rows
        // high; the mouse test's coordinates depend on this size. `attributes` goes into the tag
        // verbatim and must be well-formed XML.
        const std::string children = RoleChildren(skipped);
        const auto path = mFolder / "view.xml";
        KeystrandTest::WriteFile(path, R"(<rootnode><components x="0" y="0" w="400" h="300">)"
                                           R"(<pianoroll title="Seq" param-type="float" x="0" y="0" w="128" h="256" )"
                                           + attributes + ">" + children + "</pianoroll></components></rootnode>");
        return JCL::DeclarativeUI::TryBuildUI(mBuilder, path.string());
    }

    PianoRollWithFloatParams& Roll()
    {
        // A component that is absent and one of another class both end as null here. Throwing
        // makes the running test fail with a message instead of dereferencing null.
        auto* roll = dynamic_cast<PianoRollWithFloatParams*>(mBuilder.FindComponent("Seq"));
        if (roll == nullptr)
            throw std::runtime_error("no float roll");
        return *roll;
    }

    // Members are destroyed in reverse order: the builder goes before the root component it points
    // to, and the toolkit goes last of these. The parameter model belongs to the base class, so it
    // outlives them all.
    juce::ScopedJuceInitialiser_GUI mJuce;
    std::filesystem::path mFolder = KeystrandTest::MakeTempFolder("floatroll");
    JCL::DeclarativeUI::SmartComponent mRoot {"root"};
    ModelBuilder<BasicUIBuilder> mBuilder {&mRoot, mModel};
};

TEST(FloatParamsRollTest, TheRoleLayoutOfSixtyFourStepsOfSixSlots)
{
    const std::vector<std::string> names = PianoRollWithFloatParams::RoleNames(64, 6);
    const PianoRollWithFloatParams::RoleTable table = PianoRollWithFloatParams::MakeRoleTable(64, 6);
    // 64 x 6 = 384 slots with a pitch, a length and a velocity each make 1152 roles; 64 step
    // states bring 1216, and five single roles, TrackLength and OnOff among them, make 1221.
    EXPECT_EQ(names.size(), 1221u);
    const std::vector<std::pair<PianoRollWithFloatParams::Block, std::string>> rows = {
        {PianoRollWithFloatParams::kPitchAt, "Pitch_S0_I0"},
        {PianoRollWithFloatParams::kLengthAt, "Length_S0_I0"},
        {PianoRollWithFloatParams::kVelocityAt, "Velocity_S0_I0"},
        {PianoRollWithFloatParams::kStepStateAt, "StepState_S0"},
        {PianoRollWithFloatParams::kTrackLengthAt, "TrackLength"},
        {PianoRollWithFloatParams::kOnOffAt, "OnOff"},
    };
    for (const auto& [block, name] : rows)
        EXPECT_EQ(names[static_cast<std::size_t>(table[block])], name);
    EXPECT_EQ(table[PianoRollWithFloatParams::kOnOffAt], 1220);
    // Three roles come before the pitches, which run step by step: slot i of step s is at 3 + s *
    // 6 + i, here 75.
    EXPECT_EQ(names[3 + 12 * 6], "Pitch_S12_I0");
}

TEST(FloatParamsRollTest, TheTagBuildsTheFloatRollAndNeedsItsMandatoryRoles)
{
    FloatRollBench bench;
    const ViewBuildResult built = bench.Build(R"(rows-count="128" steps-count="4" max-steps-per-column="2")");
    ASSERT_FALSE(built.Failed()) << built.mError;
    EXPECT_EQ(bench.Roll().GetMaxStepsPerColumn(), kSlots);
    EXPECT_EQ(bench.Roll().GetMaxParam1Value(), 128);

    FloatRollBench missing;
    const ViewBuildResult failed =
        missing.Build(R"(rows-count="128" steps-count="4" max-steps-per-column="2")", "Velocity_S0_I0");
    EXPECT_TRUE(failed.Failed());
    // The expected text names IsRunning although the role left out is Velocity_S0_I0, so this
    // match does not tell which binding is absent.
    EXPECT_NE(failed.mError.find("Piano Roll : unable to find mandatory parameter : IsRunning"), std::string::npos)
        << failed.mError;
}

TEST(FloatParamsRollTest, ALayoutTooLargeToNameOrFillIsRefusedAtBuild)
{
    // The bound is 65536 slots. 65537 steps are refused even with 0 slots, whose product is 0, so
    // the step count is bounded by itself; 32769 x 2 = 65538 is just over. 65536 x 65536 is 2^32,
    // which would be 0 if cut to 32 bits and so slip past a check made on the product.
    const struct
    {
        const char* mAttributes;
        bool mRefused;
    } cases[] = {
        {R"(steps-count="65536" max-steps-per-column="1")", false},
        {R"(steps-count="65537" max-steps-per-column="0")", true},
        {R"(steps-count="32769" max-steps-per-column="2")", true},
        // The product overflows the int role indexes.
        {R"(steps-count="65536" max-steps-per-column="65536")", true},
    };
    for (const auto& c : cases)
    {
        FloatRollBench bench;
        const ViewBuildResult built = bench.Build(std::string(R"(rows-count="4" )") + c.mAttributes);
        // Only this message counts as a refusal. The bench binds roles for 4 steps, so the
        // accepted layout may still report some other error.
        const bool refused = built.mError.find("Seq : too many note slots") != std::string::npos;
        EXPECT_EQ(refused, c.mRefused) << c.mAttributes << ": " << built.mError;
    }
    // The grids and row arrays are filled at construction: a huge row count would fill gigabytes.
    for (const char* rows : {"2000000000", "262145"})
    {
        FloatRollBench bench;
        // 262145 rows x 64 steps are 16777280 cells, 64 more than 2^24. With 2000000000 rows the
        // cell count no longer fits 32 bits.
        const ViewBuildResult built =
            bench.Build(std::string(R"(steps-count="64" max-steps-per-column="1" rows-count=")") + rows + "\"");
        EXPECT_NE(built.mError.find("Seq : too many cells"), std::string::npos) << rows << ": " << built.mError;
    }
}

TEST(FloatParamsRollTest, WriteModelFillsTheSlotsFromTheLowestPitchUp)
{
    for (const bool pitchReset : {true, false})
    {
        SCOPED_TRACE(pitchReset);
        FloatRollBench bench;
        const ViewBuildResult built = bench.Build(std::string(R"(rows-count="128" steps-count="4" max-steps-per-column="2" )")
                                                  + R"(length-in-half-steps="true" PitchReset=")" + (pitchReset ? "1" : "0")
                                                  + R"(")");
        ASSERT_FALSE(built.Failed()) << built.mError;
        PianoRollWithFloatParams& roll = bench.Roll();
        // Gives an empty slot a value that is neither 0 nor the reset pitch, so the last check can
        // tell a slot left alone from one rewritten.
        bench.mModel.mParameters[bench.Id("Pitch_S1_I1")].mValue = 0.25f;
        // The state of a cell is the note's length in steps. In half-step mode the length index is
        // 2 x state - 1: 2.5 gives 4 and 1.0 gives 1, both stored over 127.
        roll.GetStateGrid().At(120, 3) = 2.5f;
        roll.GetStateGrid().At(100, 3) = 1.0f;
        roll.GetParam2Grid().At(100, 3) = 0.3f;
        roll.WriteModel();

        // Row 120 is pitch 7 and row 100 is pitch 27, so the lower note takes slot 0 though its
        // row number is higher. Its velocity was not set above, hence 0.8 is what the grid already
        // held.
        EXPECT_FLOAT_EQ(bench.Value("Length_S3_I0"), 4.0f / 127.0f);
        EXPECT_FLOAT_EQ(bench.Value("Pitch_S3_I0"), 7.0f / 128.0f);
        EXPECT_FLOAT_EQ(bench.Value("Velocity_S3_I0"), 0.8f);
        EXPECT_FLOAT_EQ(bench.Value("Length_S3_I1"), 1.0f / 127.0f);
        EXPECT_FLOAT_EQ(bench.Value("Pitch_S3_I1"), 27.0f / 128.0f);
        EXPECT_FLOAT_EQ(bench.Value("Velocity_S3_I1"), 0.3f);
        EXPECT_FLOAT_EQ(bench.Value("StepState_S3"), 1.0f);
        EXPECT_FLOAT_EQ(bench.Value("StepState_S1"), 0.0f);
        // The empty slots of the other steps carry the reset pitch only with "PitchReset".
        EXPECT_FLOAT_EQ(bench.Value("Pitch_S1_I1"), pitchReset ? 1.0f : 0.25f);
    }
}

TEST(FloatParamsRollTest, AStepIsReadBackFromItsSlotsWhenTheHostChangesThem)
{
    FloatRollBench bench;
    ASSERT_FALSE(bench.Build(R"(rows-count="128" steps-count="4" max-steps-per-column="2" length-in-half-steps="true")")
                     .Failed());
    PianoRollWithFloatParams& roll = bench.Roll();
    // These assignments only store values in the model. The StepState change sent through
    // HostChange afterwards is what makes the roll read the step, so it has to come last.
    bench.mModel.mParameters[bench.Id("Pitch_S1_I0")].mValue = 7.0f / 128.0f;
    bench.mModel.mParameters[bench.Id("Length_S1_I0")].mValue = 4.0f / 127.0f;
    bench.mModel.mParameters[bench.Id("Velocity_S1_I0")].mValue = 0.5f;
    bench.mModel.mParameters[bench.Id("Pitch_S1_I1")].mValue = 1.0f; // index 128: no note
    bench.mModel.HostChange(bench.Id("StepState_S1"), 1.0f);
    EXPECT_FLOAT_EQ(roll.GetStateGrid().At(120, 1), 2.5f);
    EXPECT_FLOAT_EQ(roll.GetParam1Grid().At(120, 1), 7.0f / 128.0f);
    EXPECT_FLOAT_EQ(roll.GetParam2Grid().At(120, 1), 0.5f);
    // Index 128 would fall on row -1; this makes sure it is dropped and not clamped into the top
    // row.
    EXPECT_FLOAT_EQ(roll.GetStateGrid().At(0, 1), 0.0f);

    // The edited note follows its slot, and goes when the step empties.
    roll.SetEditedNote(1, 0);
    // The argument orders differ: a cell is {row, step}, while SetEditedNote and GetCurrentNote
    // use step, then slot.
    EXPECT_EQ(roll.GetEditedNote(), (JCL::PianoRollCell {120, 1}));
    EXPECT_EQ(roll.GetCurrentNote(), (std::array<std::int32_t, 2> {1, 0}));
    std::vector<std::pair<int, int>> emitted;
    const auto connection = roll.mCurrentNoteChanged.connect([&emitted](int step, int slot) { emitted.emplace_back(step, slot); });
    roll.NotifyEditedNote();
    // One notification emits twice, first -1, -1 and then the note, so listeners must accept the
    // negative pair.
    EXPECT_EQ(emitted, (std::vector<std::pair<int, int>> {{-1, -1}, {1, 0}}));
    // The lambda refers to `emitted`, which is destroyed before the bench and its roll, so the
    // connection is cut while the vector still exists.
    connection.disconnect();
    roll.SetEditedNote(1, 1); // no note in that slot
    // A refused selection leaves the former one in place instead of clearing it.
    EXPECT_EQ(roll.GetCurrentNote(), (std::array<std::int32_t, 2> {1, 0}));
    bench.mModel.HostChange(bench.Id("StepState_S1"), 0.0f);
    EXPECT_FALSE(roll.GetEditedNote().IsSet());
    EXPECT_EQ(roll.GetCurrentNote(), (std::array<std::int32_t, 2> {-1, -1}));
}

// 8 rows and 4 steps on 128 x 256 pixels: a cell is 32 x 32. One note of one step in row 5
// (pitch 2) at step 1, velocity 0.5; the other slots hold no note (pitch 1.0). Only the
// changed slots are written, each inside its own gesture, and nothing before the release.
TEST(FloatParamsRollTest, MouseGesturesWriteTheChangedSlotsAtReleaseEachInAGesture)
{
    struct Case
    {
        const char* mName;
        std::vector<juce::Point<float>> mPoints;
        std::vector<std::pair<std::string, float>> mWrites;
    };
    // A press at y 161 is in the top 8 pixels of row 5 (160 to 192), one at 180 below them. 50
    // pixels up add 0.2 to the velocity; at that rate 139 down would pass below 0, so it stops
    // there. Ending at y 116 is row 3, pitch 4, hence 4 / 8 = 0.5. In the move between steps each
    // StepState follows its slots, which by then hold their new values.
    const Case cases[] {
        // The top quarter of the note drags its velocity; the pitch stays the row's.
        {"velocity up", {{48, 161}, {48, 131}, {48, 111}}, {{"Velocity_S1_I0", 0.7f}}},
        {"velocity down to 0", {{48, 161}, {48, 300}}, {{"Velocity_S1_I0", 0.0f}}},
        {"move up two rows", {{48, 180}, {48, 150}, {48, 116}}, {{"Pitch_S1_I0", 0.5f}}},
        {"move two steps on",
         {{48, 180}, {112, 180}},
         {{"Pitch_S1_I0", 1.0f}, {"StepState_S1", 0.0f}, {"Length_S3_I0", 1.0f / 127.0f}, {"Pitch_S3_I0", 0.25f}, {"Velocity_S3_I0", 0.5f},
          {"StepState_S3", 1.0f}}},
        {"press and release without moving", {{48, 180}}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Lengths remain in 127ths although the length parameters have 64 values here: 1/127 is
        // read as one step and written back unchanged.
        FloatRollBench bench(9, 64);
        ASSERT_FALSE(bench.Build(R"(rows-count="8" steps-count="4" max-steps-per-column="2")").Failed());
        PianoRollWithFloatParams& roll = bench.Roll();
        for (std::int32_t s = 0; s < kSteps; ++s)
            for (std::int32_t k = 0; k < kSlots; ++k)
                bench.mModel.HostChange(
                    bench.Id("Pitch_S" + std::to_string(s) + "_I" + std::to_string(k)), 1.0f);
        bench.mModel.mParameters[bench.Id("Pitch_S1_I0")].mValue = 2.0f / 8.0f;
        bench.mModel.mParameters[bench.Id("Length_S1_I0")].mValue = 1.0f / 127.0f;
        bench.mModel.mParameters[bench.Id("Velocity_S1_I0")].mValue = 0.5f;
        bench.mModel.HostChange(bench.Id("StepState_S1"), 1.0f);
        bench.mModel.HostChange(bench.Id("TrackLength"), 1.0f);
        ASSERT_FLOAT_EQ(roll.GetStateGrid().At(5, 1), 1.0f);
        // Drops what the setup logged, so that the comparisons below see the gesture alone.
        bench.mModel.mEvents.clear();

        const juce::Point<float> first = c.mPoints.front();
        roll.mouseMove(KeystrandTest::Mouse(roll, first.x, first.y, {}));
        roll.mouseDown(KeystrandTest::Mouse(roll, first.x, first.y, juce::ModifierKeys::leftButtonModifier, first));
        for (std::size_t k = 1; k < c.mPoints.size(); ++k)
            roll.mouseDrag(KeystrandTest::Mouse(roll, c.mPoints[k].x, c.mPoints[k].y,
                                                juce::ModifierKeys::leftButtonModifier, first));
        // The streamed front() is evaluated only when the check fails, and then the log has at
        // least one entry.
        EXPECT_TRUE(bench.mModel.mEvents.empty()) << bench.mModel.mEvents.front();
        const juce::Point<float> last = c.mPoints.back();
        roll.mouseUp(KeystrandTest::Mouse(roll, last.x, last.y, juce::ModifierKeys::leftButtonModifier, first));
        EXPECT_EQ(bench.mModel.mEvents, bench.Writes(c.mWrites));
    }
}

} // namespace
