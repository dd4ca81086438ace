/*
 * Drives a VelocityCurveEditor against a test parameter model and checks the link in both
 * directions. Mouse events go straight to the editor or to one of its points, and the tests then
 * compare the pixel centres on screen with the values and events in the model. The other way
 * round, HostChange alters a parameter and the editor has to follow. Make has to run before
 * anything is sent to the editor.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/velocity/VelocityCurveEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::VelocityCurveEditor;
using KeystrandTest::CountEvents;
using KeystrandTest::EventsOf;
using KeystrandTest::Mouse;
using KeystrandTest::VelocityParams;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

/** A 254 x 127 editor over 8 point pairs holding the curve (0,0) (0.5,0.25) (1,1): a pixel is
    half a velocity step across, one step up. */
class VelocityCurveEditorTest : public testing::Test
{
protected:
    VelocityCurveEditorTest() : mParams(mModel, 8)
    {
        const float curve[][2] = {{0.0f, 0.0f}, {0.5f, 0.25f}, {1.0f, 1.0f}};
        for (int k = 0; k < 3; ++k)
        {
            mModel.mParameters[VelocityParams::X(k)].mValue = curve[k][0];
            mModel.mParameters[VelocityParams::Y(k)].mValue = curve[k][1];
        }
        // The count has 9 items, 0 to 8, so three points are step 3 of 8, or 0.375.
        mModel.mParameters[VelocityParams::kCount].mValue = 3.0f / 8.0f;
    }

    // Events recorded while the editor was built are dropped, so a test's event list starts with
    // its own first action.
    std::unique_ptr<VelocityCurveEditor> Make()
    {
        auto editor = std::make_unique<VelocityCurveEditor>("Vel", &mModel, mParams.mIds, false, false, false, 0);
        editor->setBounds(0, 0, 254, 127);
        editor->UpdateAfterChildrenLoading();
        mModel.mEvents.clear();
        return editor;
    }

    // Centres are whole pixels cut down, not rounded: y 0.25 lies at 127 * 0.75 = 95.25 and reads
    // 95.
    static std::string Centres(const VelocityCurveEditor& editor)
    {
        std::string text;
        for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
        {
            const juce::Point<int> centre = editor.GetPointCentre(k);
            text += "(" + std::to_string(centre.x) + "," + std::to_string(centre.y) + ")";
        }
        return text;
    }

    float Value(std::int32_t id) { return mModel.mParameters[id].mValue; }

    // The order matters: JUCE has to run before the rest, and mParams writes into mModel while it
    // is constructed.
    juce::ScopedJuceInitialiser_GUI mJuce;
    KeystrandTest::TestParameterModel mModel;
    VelocityParams mParams;
};

TEST_F(VelocityCurveEditorTest, ShowsTheCurveItsParametersHold)
{
    const auto editor = Make();
    EXPECT_EQ(Centres(*editor), "(0,127)(127,95)(254,0)");
    EXPECT_EQ(editor->GetMaxPoints(), 8u);
    EXPECT_TRUE(mModel.mEvents.empty()) << "showing writes nothing";
}

TEST_F(VelocityCurveEditorTest, WritesTheCurveOnTheGridOfVelocities)
{
    const auto editor = Make();
    auto& point = *editor->GetPoint(1);
    // A quarter of the width: 31.75 steps, written as 32; the top edge is 1 exactly.
    point.mouseDown(Mouse(point, 10, 10, kLeft));
    // In the point's own coordinates: 63.5 pixels left of the press is 63.5 / 254 = 0.25 of the
    // width, and 200 up runs past the top edge, where the point stops. The last argument repeats
    // where the press was.
    point.mouseDrag(Mouse(point, 10 - 63.5f, 10 - 200, kLeft, {10, 10}));
    point.mouseUp(Mouse(point, 10 - 63.5f, 10 - 200, kLeft, {10, 10}));
    // The centre reads 63 although the written 32/127 would lie at pixel 64: the grid applies to
    // the written value, not to the point on screen.
    EXPECT_EQ(Centres(*editor), "(0,127)(63,0)(254,0)");
    EXPECT_FLOAT_EQ(Value(VelocityParams::X(1)), 32.0f / 127.0f);
    EXPECT_EQ(Value(VelocityParams::Y(1)), 1.0f);
    EXPECT_EQ(Value(VelocityParams::kCount), 3.0f / 8.0f);
    // One gesture for the press, a write per step.
    EXPECT_EQ(EventsOf(mModel, VelocityParams::X(1)).front(), "begin 3002");
    EXPECT_EQ(EventsOf(mModel, VelocityParams::X(1)).back(), "end 3002");
    EXPECT_EQ(CountEvents(mModel, "begin 3002"), 1u);
    EXPECT_EQ(CountEvents(mModel, "begin"), CountEvents(mModel, "end"));
}

// The click at x 200 falls between the points at 127 and 254, so the new point takes index 2 and
// the old last point moves to pair 3. That is why X(3) has to read 1 afterwards.
TEST_F(VelocityCurveEditorTest, AClickAddsAPointWritesTheCurveAndDragsIt)
{
    const auto editor = Make();
    editor->mouseDown(Mouse(*editor, 200, 60, kLeft));
    editor->mouseDrag(Mouse(*editor, 190, 50, kLeft, {200, 60}));
    editor->mouseDrag(Mouse(*editor, 180, 40, kLeft, {200, 60}));
    editor->mouseUp(Mouse(*editor, 180, 40, kLeft, {200, 60}));
    EXPECT_EQ(Centres(*editor), "(0,127)(127,95)(180,40)(254,0)");
    EXPECT_EQ(EventsOf(mModel, VelocityParams::kCount),
              (std::vector<std::string> {"begin 2000", "quiet 2000 0.500000", "quiet 2000 0.500000",
                                         "quiet 2000 0.500000", "end 2000"}));
    // The drag ends at (180,40): 180 / 254 * 127 = 90 steps across and 127 - 40 = 87 steps up.
    EXPECT_FLOAT_EQ(Value(VelocityParams::X(2)), 90.0f / 127.0f);
    EXPECT_FLOAT_EQ(Value(VelocityParams::Y(2)), 87.0f / 127.0f);
    EXPECT_EQ(Value(VelocityParams::X(3)), 1.0f);
}

TEST_F(VelocityCurveEditorTest, ARightClickRemovesAPointAndClosesItsGesture)
{
    const auto editor = Make();
    auto& point = *editor->GetPoint(1);
    // No mouseUp follows, so the press alone has to remove the point, write the count 2 / 8 = 0.25
    // and end the gesture.
    point.mouseDown(Mouse(point, 10, 10, kRight));
    EXPECT_EQ(editor->GetNbPoints(), 2u);
    EXPECT_EQ(EventsOf(mModel, VelocityParams::kCount),
              (std::vector<std::string> {"begin 2000", "quiet 2000 0.250000", "end 2000"}));
    EXPECT_EQ(CountEvents(mModel, "begin"), CountEvents(mModel, "end"));
}

TEST_F(VelocityCurveEditorTest, FollowsOutsideChangesWithoutWriting)
{
    const auto editor = Make();
    // The end points keep their edges whatever their x parameters hold.
    mModel.HostChange(VelocityParams::X(0), 0.5f);
    mModel.HostChange(VelocityParams::X(2), 0.2f);
    EXPECT_EQ(Centres(*editor), "(0,127)(127,95)(254,0)");
    mModel.HostChange(VelocityParams::Y(1), 0.5f);
    EXPECT_EQ(Centres(*editor), "(0,127)(127,63)(254,0)");
    // The current count again rebuilds nothing; another count rebuilds from the pairs.
    mModel.HostChange(VelocityParams::kCount, 3.0f / 9.0f + 0.01f);
    // The new value 0.343 differs from the stored 0.375 but still falls on item 3.
    EXPECT_EQ(Centres(*editor), "(0,127)(127,63)(254,0)");
    // A rebuild reads every pair as it stands.
    mModel.mParameters[VelocityParams::X(0)].mValue = 0.0f;
    mModel.mParameters[VelocityParams::X(2)].mValue = 1.0f;
    mModel.mParameters[VelocityParams::X(3)].mValue = 0.9f;
    mModel.mParameters[VelocityParams::Y(3)].mValue = 0.9f;
    mModel.HostChange(VelocityParams::kCount, 4.0f / 9.0f + 0.01f);
    // Pair 3 at x 0.9 comes before pair 2 at x 1, so a rebuild orders the points by x and not by
    // pair; 0.9 * 254 = 228.6 reads 228.
    EXPECT_EQ(Centres(*editor), "(0,127)(127,63)(228,12)(254,0)");
    EXPECT_EQ(CountEvents(mModel, "quiet"), 0u);
}

TEST_F(VelocityCurveEditorTest, ACountBeyondThePointPairsIsLimitedToThem)
{
    mModel.mParameters[VelocityParams::kCount].mItems.resize(40, "n");
    const auto editor = Make();
    mModel.HostChange(VelocityParams::kCount, 0.99f);
    EXPECT_EQ(editor->GetNbPoints(), 8u);
    editor->mouseDown(Mouse(*editor, 100, 60, kLeft));
    editor->mouseUp(Mouse(*editor, 100, 60, kLeft));
    EXPECT_EQ(editor->GetNbPoints(), 8u) << "a full curve takes no click";
}

TEST_F(VelocityCurveEditorTest, APlayedVelocityShowsALineThatFadesOut)
{
    const auto editor = Make();
    // Zero and values above 1 start no line. The id is that of velocity 9, the index GetLineLife
    // takes below.
    for (float ignored : {0.0f, 1.5f})
        mModel.HostChange(VelocityParams::kPlayed + 9, ignored);
    EXPECT_FALSE(editor->IsFading());
    // 1.0: at the right end, from the curve down.
    mModel.HostChange(VelocityParams::kPlayed + 9, 1.0f);
    EXPECT_TRUE(editor->IsFading());
    // The line's range is inset by 25 pixels on both sides, so 1.0 lands at 204 + 25 = 229. Row
    // 120 is well below the curve there.
    const int x = static_cast<int>((254 - 50) * 1.0f + 25);
    juce::Image image = KeystrandTest::PaintOverBlack(*editor);
    EXPECT_EQ(image.getPixelAt(x, 120), juce::Colour(211, 211, 211));
    // Ticking by hand spares the test a wait for real time.
    for (int tick = 0; tick < 20; ++tick)
        editor->TickLines();
    EXPECT_FALSE(editor->IsFading());
    EXPECT_EQ(editor->GetLineLife(9), 0);
    image = KeystrandTest::PaintOverBlack(*editor);
    EXPECT_NE(image.getPixelAt(x, 120), juce::Colour(211, 211, 211));
}

} // namespace
