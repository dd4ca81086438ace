/*
 * Drives the 2D and 3D wave table viewers through a parameter model, as a host would, and checks
 * what they make of it. A test builds a viewer from XML, changes parameters by id and reads the
 * result from GetInputs, while UpdateGeometry stands for drawing a frame and clears the pending
 * dirty flags. The 2D viewer binds its parameters by title and the 3D viewer by position. Both
 * show one position parameter and write another when dragged. Changes accumulate in the model
 * within a test, so the order of rows in the tables matters.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/sliders/SliderTestSupport.h"
#include "tests/tincto_shared/gui/WaveTableTestSupport.h"

#include "basictools/math/mapping/PotardMappingKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

using namespace Corvell::JuceCorvellLib;
using namespace KeystrandTest;
using TinctoShared::WaveTable3DViewer;
using TinctoShared::WaveTableViewer;
using Corvell::MappingTools::PotardMappingHolder;
namespace WaveTable = TinctoShared::WaveTable;

constexpr int kPath = WaveTableViewer::kPath + 1;
// Ids start at 1 and roles at 0, matching FillWaveTableParameters and WaveTableParams. An offset
// changed in one place alone would bind roles to the wrong parameters.
int Id(WaveTableViewer::Role role)
{
    return static_cast<int>(role) + 1;
}

class WaveTableViewerTest : public ::testing::Test
{
protected:
    // The model is filled before the viewer is built over it. The closing UpdateGeometry uses up
    // the flags left by construction, so a test starts with nothing pending.
    void SetUp() override
    {
        FillWaveTableParameters(mModel);
        mViewer = MakeWaveTableViewer<WaveTableViewer>(mModel, "<wtviewer>" + WaveTableParams() + "</wtviewer>");
        mViewer->UpdateGeometry();
    }

    /** Which flags a change left for the next frame. */
    std::string Pending() const
    {
        const WaveTableViewer::Inputs inputs = mViewer->GetInputs();
        return std::string(inputs.mModulationDirty ? "m" : "") + (inputs.mPhaseDirty ? "p" : "")
             + (inputs.mWaveDirty ? "w" : "");
    }

    // Members are destroyed in reverse order: the viewer goes first, then the model its
    // controllers refer to, and JUCE last.
    juce::ScopedJuceInitialiser_GUI mJuce;
    MappedParameterModel mModel;
    std::unique_ptr<WaveTableViewer> mViewer;
};

TEST_F(WaveTableViewerTest, RolesAreBoundByNameAndUnknownNamesAreIgnored)
{
    // The ids are deliberately out of order and one title is unknown. Two roles are bound, and all
    // the others must hold -1.
    const auto viewer = MakeWaveTableViewer<WaveTableViewer>(
        mModel, R"(<wtviewer><multiple_params param="8" title="wt-pos-mod"/>)"
                R"(<multiple_params param="3" title="no-such-role"/><multiple_params param="9" title="morph"/></wtviewer>)");
    const std::vector<std::int32_t>& ids = viewer->mParamIds;
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(WaveTableViewer::kRoleCount));
    EXPECT_EQ(ids[WaveTableViewer::kPositionMod], 8);
    EXPECT_EQ(ids[WaveTableViewer::kMorph], 9);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), WaveTableViewer::kRoleCount - 2);
    EXPECT_EQ(viewer->GetWaveCount(), 4) << "no path: the built-in table";
}

TEST_F(WaveTableViewerTest, EachRoleReachesItsInputAndFlags)
{
    // With this mapping a host value of 0.25 is displayed as 0.5, so the row for this role shows
    // that the mapped value is used and not the raw one.
    mModel.mMappings[Id(WaveTableViewer::kFreqMod)] = PotardMappingHolder(0.0f, 2.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    using Inputs = WaveTableViewer::Inputs;
    // Converting a NaN or an infinity to an integer is undefined in C++, so the stepped roles need
    // a finite value before they choose a step.
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct
    {
        // Rows build on one another. Setting the shape to 1.0 after 0.95 stays on step 9 and
        // raises no flag. The first shape change leaves only "m", as nothing is modulated yet; the
        // later one gives "mpw" because the FM, phase and distortion depths have been raised in
        // between. Positions are scaled by the last wave index, so 1.0 with four waves becomes
        // 3.0.
        WaveTableViewer::Role role;
        float value;
        std::function<bool(const Inputs&)> check;
        const char* flags;
    } rows[] = {
        {WaveTableViewer::kModShape, 0.95f, [](const Inputs& i) { return i.mOscillator.mShape == 9; }, "m"},
        {WaveTableViewer::kModShape, 1.0f, [](const Inputs& i) { return i.mOscillator.mShape == 9; }, ""}, // the same step
        {WaveTableViewer::kPositionMod, 1.0f, [](const Inputs& i) { return i.mPosition.mPosition == 3.0f; }, "w"},
        {WaveTableViewer::kPosition, 0.0f, [](const Inputs& i) { return i.mPosition.mPosition == 3.0f; }, ""},
        {WaveTableViewer::kMorph, 0.6f, [](const Inputs& i) { return i.mPosition.mMorph; }, "w"},
        {WaveTableViewer::kFreqMod, 0.25f, [](const Inputs& i) { return i.mPhase.mFmAmount == 0.5f; }, "pw"},
        {WaveTableViewer::kFmType, 0.6f, [](const Inputs& i) { return i.mPhase.mFmType == 1; }, "pw"},
        {WaveTableViewer::kFmType, 0.4f, [](const Inputs& i) { return i.mPhase.mFmType == 0; }, "pw"},
        {WaveTableViewer::kPhaseMod, 0.3f, [](const Inputs& i) { return i.mPhase.mPhaseMod == 0.3f; }, "pw"},
        {WaveTableViewer::kPhaseDist, 0.2f, [](const Inputs& i) { return i.mPhase.mPhaseDist == 0.2f; }, "pw"},
        {WaveTableViewer::kPhaseDistMod, 0.1f, [](const Inputs& i) { return i.mPhase.mPhaseDistMod == 0.1f; }, "pw"},
        {WaveTableViewer::kPhaseDistTarget, 0.0f, [](const Inputs& i) { return i.mPhase.mTarget == -1; }, ""},
        {WaveTableViewer::kPhaseDistTarget, 0.3f, [](const Inputs& i) { return i.mPhase.mTarget == 1; }, "pw"},
        // The top of the range names the sixth curve, not a seventh.
        {WaveTableViewer::kPhaseDistTarget, 1.0f, [](const Inputs& i) { return i.mPhase.mTarget == 5; }, "pw"},
        {WaveTableViewer::kFold, 0.4f, [](const Inputs& i) { return i.mFold.mAmount == 0.4f; }, "w"},
        {WaveTableViewer::kFoldShape, 1.0f, [](const Inputs& i) { return i.mFold.mShape == 2; }, "w"},
        // A value that is not a number reads as 0 before any step is cast from it.
        {WaveTableViewer::kFoldShape, kNaN, [](const Inputs& i) { return i.mFold.mShape == 0; }, "w"},
        {WaveTableViewer::kModShape, kNaN, [](const Inputs& i) { return i.mOscillator.mShape == 0; }, "mpw"},
        {WaveTableViewer::kFmType, kInfinity, [](const Inputs& i) { return i.mPhase.mFmType == 0; }, ""},
        {WaveTableViewer::kPhaseDistTarget, kNaN, [](const Inputs& i) { return i.mPhase.mTarget == -1; }, "pw"},
        {WaveTableViewer::kPositionMod, kNaN, [](const Inputs& i) { return i.mPosition.mPosition == 0.0f; }, "w"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(WaveTableViewer::RoleNames()[static_cast<std::size_t>(row.role)] + " " + std::to_string(row.value));
        // Clearing the flags before the change, not after it, makes sure that what is pending
        // belongs to this row alone.
        mViewer->UpdateGeometry();
        mModel.HostChange(Id(row.role), row.value);
        EXPECT_TRUE(row.check(mViewer->GetInputs()));
        EXPECT_EQ(Pending(), row.flags);
    }
}

TEST_F(WaveTableViewerTest, AModulationChangeReachesThePhasesOnlyWhenSomethingIsModulated)
{
    // Modulation is worth passing on only if some depth lets it through. The first row has no
    // depth and stops at "m"; a single depth of any of the four kinds, the fold's included,
    // carries the change on to the phases and the wave.
    const struct
    {
        WaveTableViewer::Role amount; // kRoleCount: none
        const char* flags;
    } rows[] = {{WaveTableViewer::kRoleCount, "m"},
                {WaveTableViewer::kFreqMod, "mpw"},
                {WaveTableViewer::kPhaseMod, "mpw"},
                {WaveTableViewer::kPhaseDistMod, "mpw"},
                {WaveTableViewer::kFoldMod, "mpw"}};
    // The shape moves by 0.1 per row so that it reaches a new step each time. Repeating a step
    // would leave no flags, whatever the depths are.
    float shape = 0.0f;
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.amount);
        // All four depths are written in each row, which resets the one raised by the row before.
        for (const auto role : {WaveTableViewer::kFreqMod, WaveTableViewer::kPhaseMod, WaveTableViewer::kPhaseDistMod,
                                WaveTableViewer::kFoldMod})
            mModel.HostChange(Id(role), role == row.amount ? 0.5f : 0.0f);
        // The depth changes raise flags of their own, which must be gone before the shape is
        // changed.
        mViewer->UpdateGeometry();
        shape += 0.1f;
        mModel.HostChange(Id(WaveTableViewer::kModShape), shape);
        EXPECT_EQ(Pending(), row.flags);
    }
}

TEST_F(WaveTableViewerTest, TuningRolesSetTheModulationRatio)
{
    mModel.mMappings[Id(WaveTableViewer::kModFrequency)]
        = PotardMappingHolder(0.0f, 1000.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    mModel.mMappings[Id(WaveTableViewer::kModFine)]
        = PotardMappingHolder(-12.0f, 12.0f, Corvell::MappingTools::kMappingLinear, 1.0f);
    // The values are chosen to land on whole intervals. With 73 coarse steps 48 / 72 is step 48,
    // twelve above the middle, so the ratio is 2. Fine 19 / 24 maps to -12 + 19 = 7 semitones, a
    // fifth. The main coarse value 0.6 is step 72 of 0 to 120, one octave above 60.
    const struct
    {
        const char* name;
        std::vector<std::pair<WaveTableViewer::Role, float>> changes;
        float modulation;
    } rows[] = {
        {"fixed 261.6256 Hz is ratio 1",
         {{WaveTableViewer::kModFrequency, 0.2616256f}, {WaveTableViewer::kModTuning, 0.9f}}, 1.0f},
        {"fixed 523 Hz", {{WaveTableViewer::kModTuning, 0.9f}, {WaveTableViewer::kModFrequency, 0.5232512f}}, 2.0f},
        {"relative: a fifth up by fine", {{WaveTableViewer::kModTuning, 0.5f}, {WaveTableViewer::kModCoarse, 0.5f}, {WaveTableViewer::kModFine, 19.0f / 24.0f}},
         std::exp2(7.0f / 12.0f)},
        {"relative: an octave up by coarse",
         {{WaveTableViewer::kModTuning, 0.5f}, {WaveTableViewer::kModFine, 0.5f}, {WaveTableViewer::kModCoarse, 48.0f / 72.0f}},
         2.0f},
        {"to the note: the main coarse tuning follows",
         {{WaveTableViewer::kModTuning, 0.0f}, {WaveTableViewer::kModCoarse, 0.5f}, {WaveTableViewer::kModFine, 0.5f},
          {WaveTableViewer::kCoarse, 0.6f}},
         2.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // The order of changes is part of the test: one fixed row sets the frequency before the
        // tuning mode and the other after it, and both must end at the right ratio.
        for (const auto& [role, value] : row.changes)
            mModel.HostChange(Id(role), value);
        EXPECT_NEAR(mViewer->GetInputs().mOscillator.mModulationRatio, row.modulation, 1e-3f);
        // The main coarse tuning goes back to its middle so that no row depends on the note
        // another one left.
        mModel.HostChange(Id(WaveTableViewer::kCoarse), 0.5f);
    }
}

TEST_F(WaveTableViewerTest, AnUnreadablePathShowsTheBuiltInTableAndSaysSoOnce)
{
    SignalRecorder signals(*mViewer, {"LoadingFailed"});
    std::size_t failures = 0;
    mModel.HostChange(Id(WaveTableViewer::kPositionMod), 1.0f);
    // The failure counts are running totals. Setting the same bad path again adds none, the empty
    // path is no failure, and a different bad path adds one. The position must stay 1.0 * (4 - 1)
    // = 3 throughout, because the fallback table has four waves too.
    const struct
    {
        const char* path;
        int failures;
    } rows[] = {{"/nonexistent/table.wav", 1}, {"/nonexistent/table.wav", 1}, {"", 1}, {"/nonexistent/other.wav", 2}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.path);
        mModel.SetPath(kPath, row.path);
        failures += signals.Take().size();
        EXPECT_EQ(failures, static_cast<std::size_t>(row.failures));
        EXPECT_EQ(mViewer->GetWaveCount(), 4);
        EXPECT_EQ(mViewer->GetInputs().mPosition.mPosition, 3.0f) << "the position is read against the table";
    }
}

TEST_F(WaveTableViewerTest, TheWaveFollowsTheShownPositionAndItsOwnNoise)
{
    // Two thirds of the range is position 2, the falling saw. Column 10 of 64 then has the level 1
    // - 20 / 64 = 0.6875, scaled by half the area's height around its centre.
    mModel.HostChange(Id(WaveTableViewer::kPositionMod), 2.0f / 3.0f);
    const WaveTable::WaveOutline& outline = mViewer->UpdateGeometry();
    ASSERT_EQ(outline.mPoints.size(), 64u);
    const WaveTable::WaveArea area = WaveTable::WaveArea::ForHeight(64.0f);
    EXPECT_NEAR(outline.mPoints[10].y, area.Centre() + area.mHeight / 2.0f * (1.0f - 2.0f * 10.0f / 64.0f), 0.05f)
        << "the falling saw";

    // The noise shapes feed the fold through the modulation: the frame draws from the viewer's
    // own generator, never the process-wide one other threads use.
    mModel.HostChange(Id(WaveTableViewer::kFoldMod), 1.0f);
    mModel.HostChange(Id(WaveTableViewer::kModShape), 0.5f);
    juce::Random untouched = juce::Random::getSystemRandom();
    // The points are kept as a copy, so the next frame cannot alter what it is compared with.
    const std::vector<juce::Point<float>> before = mViewer->UpdateGeometry().mPoints;
    EXPECT_EQ(juce::Random::getSystemRandom().nextInt(), untouched.nextInt());
    mModel.HostChange(Id(WaveTableViewer::kModShape), 0.6f);
    EXPECT_NE(mViewer->UpdateGeometry().mPoints, before) << "the new noise shape is drawn";
}

TEST_F(WaveTableViewerTest, AVerticalDragMovesTheWrittenPositionInOneGesture)
{
    PointerRecorder pointer;
    mModel.HostChange(Id(WaveTableViewer::kPosition), 0.5f);
    // Setting the start value is not part of the gesture, so its events are dropped; otherwise the
    // first event might not be the "begin".
    mModel.mEvents.clear();
    juce::Component parent;
    parent.addAndMakeVisible(*mViewer);
    const auto at = [&](float y) { return MouseAt(*mViewer, 10.0f, y); };
    mViewer->mouseDown(at(40.0f));
    // The full range takes 600 pixels, so 60 pixels up add 0.1 to the starting 0.5.
    mViewer->mouseDrag(at(-20.0f)); // 60 pixels up
    EXPECT_NEAR(mModel.mParameters[Id(WaveTableViewer::kPosition)].mValue, 0.6f, 1e-5f);
    mViewer->mouseDrag(at(-620.0f)); // clamped at the top
    EXPECT_EQ(mModel.mParameters[Id(WaveTableViewer::kPosition)].mValue, 1.0f);
    // Movement counts from the clamped value and not from the press. Going 300 pixels down from
    // 1.0 gives 0.5 at once; measured from the press the pointer would still be 360 pixels up, and
    // the value would stay at its maximum.
    mViewer->mouseDrag(at(-320.0f));
    EXPECT_NEAR(mModel.mParameters[Id(WaveTableViewer::kPosition)].mValue, 0.5f, 1e-5f);
    mViewer->mouseUp(at(-320.0f));
    ASSERT_FALSE(mModel.mEvents.empty());
    EXPECT_EQ(mModel.mEvents.front(), "begin " + std::to_string(Id(WaveTableViewer::kPosition)));
    EXPECT_EQ(mModel.mEvents.back(), "end " + std::to_string(Id(WaveTableViewer::kPosition)));
    EXPECT_EQ(mViewer->GetInputs().mPosition.mPosition, 0.0f) << "the shown position follows wt-pos-mod only";
    // The pointer is put back where the drag began, in screen coordinates, and only after
    // unbounded movement has been switched off.
    const juce::Point<int> press = mViewer->localPointToGlobal(juce::Point<int>(10, 40));
    EXPECT_EQ(pointer.mCalls, (std::vector<std::string> {"unbounded on", "unbounded off",
                                                         "move " + std::to_string(press.x) + "," + std::to_string(press.y)}));
    // The parent is local to this test while the viewer belongs to the fixture and outlives it, so
    // the two are separated first.
    parent.removeChildComponent(mViewer.get());
}

// --- the 3D viewer ---

class WaveTable3DViewerTest : public ::testing::Test
{
protected:
    // The 3D viewer gets the first four parameters without titles: the path, the position written
    // by dragging, the shown position and the morph switch, in that order.
    void SetUp() override
    {
        FillWaveTableParameters(mModel);
        mViewer = MakeWaveTable3DViewer(4);
    }
    /** Parameters 1 .. count in order. */
    std::unique_ptr<WaveTable3DViewer> MakeWaveTable3DViewer(int count)
    {
        std::string params;
        for (int id = 1; id <= count; ++id)
            params += "<multiple_params param=\"" + std::to_string(id) + "\"/>";
        return KeystrandTest::MakeWaveTableViewer<WaveTable3DViewer>(mModel, "<wt3dviewer>" + params + "</wt3dviewer>", 100, 100);
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
    MappedParameterModel mModel;
    std::unique_ptr<WaveTable3DViewer> mViewer;
};

TEST_F(WaveTable3DViewerTest, ParametersArePositional)
{
    mModel.HostChange(3, 1.0f / 3.0f);
    mModel.HostChange(4, 0.7f);
    const WaveTable3DViewer::Inputs inputs = mViewer->GetInputs();
    EXPECT_NEAR(inputs.mPosition.mPosition, 1.0f, 1e-6f);
    EXPECT_TRUE(inputs.mPosition.mMorph);
    mModel.HostChange(2, 1.0f);
    EXPECT_NEAR(mViewer->GetInputs().mPosition.mPosition, 1.0f, 1e-6f) << "the dragged parameter is not the shown one";

    // With the path alone bound, the missing roles have the id -1 and the shown position reads as
    // 0.
    const auto partial = MakeWaveTable3DViewer(1);
    EXPECT_EQ(partial->GetRoleIds()[0], 1);
    EXPECT_EQ(partial->GetRoleIds()[3], -1);
    EXPECT_EQ(partial->GetInputs().mPosition.mPosition, 0.0f);
}

TEST_F(WaveTable3DViewerTest, ThePathRebuildsTheMeshAndResizingLaysItOutAgain)
{
    const auto mesh = mViewer->GetInputs().mMesh;
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->mWaveCount, 4);
    EXPECT_EQ(mesh->mPointCount, static_cast<int>(0.7f * 90.0f));
    mModel.HostChange(3, 1.0f);
    mModel.SetPath(1, "/nonexistent/table.wav");
    EXPECT_EQ(mViewer->GetInputs().mMesh->mWaveCount, 4) << "the built-in table stands in";
    EXPECT_EQ(mViewer->GetInputs().mPosition.mPosition, 3.0f);
    // No frame is drawn between the resize and the check, so the new size has to rebuild the mesh
    // by itself. Twice the width doubles the plot from 90 to 180 units and the number of points
    // with it.
    mViewer->setSize(200, 100);
    EXPECT_EQ(mViewer->GetInputs().mMesh->mPointCount, static_cast<int>(0.7f * 180.0f));
    EXPECT_EQ(mViewer->GetInputs().mWidth, 200);
}

TEST_F(WaveTable3DViewerTest, AVerticalDragWritesTheSecondParameter)
{
    PointerRecorder pointer;
    mModel.HostChange(2, 0.2f);
    mModel.mEvents.clear();
    mViewer->mouseDown(MouseAt(*mViewer, 10.0f, 50.0f));
    // The scale is the same as in the 2D viewer: 30 of 600 pixels add 0.05 to 0.2. The third
    // parameter, which is the one shown, must not be written.
    mViewer->mouseDrag(MouseAt(*mViewer, 10.0f, 20.0f));
    mViewer->mouseUp(MouseAt(*mViewer, 10.0f, 20.0f));
    EXPECT_NEAR(mModel.mParameters[2].mValue, 0.25f, 1e-5f);
    EXPECT_EQ(mModel.mEvents.front(), "begin 2");
    EXPECT_EQ(mModel.mEvents.back(), "end 2");
    EXPECT_EQ(mModel.mParameters[3].mValue, 0.0f);
}

} // namespace
