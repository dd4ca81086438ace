/*
 * Checks DeprecatedVelocityCurveEditor against a model that logs parameter events: mouse input has
 * to come out as parameter writes, while changes from the host move the points and write nothing
 * back. The fixture fills the model with a curve, Make loads an editor over it, and the tests
 * compare the logged events, the stored values and the point corners. A write is logged as "quiet"
 * between the "begin" and "end" of a gesture, and both must balance once an action is over. The
 * point count is written as a share of the eight pairs, so five points give 0.625.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/Utils/GuiXmlTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"
#include "tests/jucecorvelllib/widgets/editors/velocity/VelocityEditorTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedVelocityCurveEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::DeprecatedVelocityCurveEditor;
using KeystrandTest::CountEvents;
using KeystrandTest::EventsOf;
using KeystrandTest::Mouse;
using KeystrandTest::VelocityParams;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

/** A 200 x 100 editor (points of 40, free area 160 x 60) over 8 point pairs, holding the
    curve (0,0) (0.25,0.5) (0.5,0.75) (1,1). */
class DeprecatedVelocityCurveEditorTest : public testing::Test
{
protected:
    // The model must be declared before mParams, which is built from it. The values have to be in
    // place before Make, because loading reads the curve from them.
    DeprecatedVelocityCurveEditorTest() : mParams(mModel, 8)
    {
        const float curve[][2] = {{0.0f, 0.0f}, {0.25f, 0.5f}, {0.5f, 0.75f}, {1.0f, 1.0f}};
        for (int k = 0; k < 4; ++k)
        {
            mModel.mParameters[VelocityParams::X(k)].mValue = curve[k][0];
            mModel.mParameters[VelocityParams::Y(k)].mValue = curve[k][1];
        }
        // Four points out of eight pairs.
        mModel.mParameters[VelocityParams::kCount].mValue = 0.5f;
    }

    std::unique_ptr<DeprecatedVelocityCurveEditor> Make()
    {
        auto editor = std::make_unique<DeprecatedVelocityCurveEditor>("Vel", &mModel, mParams.mIds, false, false,
                                                                      false, 0);
        editor->setBounds(0, 0, 200, 100);
        editor->UpdateAfterChildrenLoading();
        // Drops whatever was logged while building and loading, so a test sees only the events
        // that follow its own actions.
        mModel.mEvents.clear();
        return editor;
    }

    static std::string Corners(const DeprecatedVelocityCurveEditor& editor)
    {
        std::string text;
        for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
            text += "(" + std::to_string(editor.GetPoint(k)->getX()) + "," + std::to_string(editor.GetPoint(k)->getY())
                    + ")";
        return text;
    }

    // std::to_string keeps six decimals, so values are compared to that precision and not bit by
    // bit.
    std::string Value(std::int32_t id) { return std::to_string(mModel.mParameters[id].mValue); }

    juce::ScopedJuceInitialiser_GUI mJuce;
    KeystrandTest::TestParameterModel mModel;
    VelocityParams mParams;
};

TEST_F(DeprecatedVelocityCurveEditorTest, RefusesAParameterListOfTheWrongShape)
{
    struct Case
    {
        std::size_t mIds;
        std::string mError; // empty: built
    };
    // 129 ids are the least that is accepted, and curve coordinates follow in x and y pairs. Three
    // extra ids leave a pair incomplete and are refused; four make two pairs, and none at all is
    // accepted too.
    const std::vector<Case> cases {
        {128, "Velocity curve editor - Missing parameters"},
        {0, "Velocity curve editor - Missing parameters"},
        {129 + 3, "Velocity curve editor - Wrong number of curve parameters"},
        {129 + 4, ""},
        {129, ""},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::int32_t> ids(mParams.mIds.begin(), mParams.mIds.begin() + static_cast<long>(c.mIds));
        // Building is enough to provoke the error, so the editor is neither sized nor loaded and
        // goes away at once.
        const auto make = [&] { DeprecatedVelocityCurveEditor editor("Vel", &mModel, ids, false, false, false, 0); };
        if (c.mError.empty())
        {
            EXPECT_NO_THROW(make()) << c.mIds;
            continue;
        }
        const std::string thrown = KeystrandTest::ThrownText(make);
        // rfind with position 0 can only match at the start, so the thrown text may carry more
        // after the expected words.
        EXPECT_EQ(thrown.rfind(c.mError, 0), 0u) << c.mIds << ": " << thrown;
    }
}

TEST_F(DeprecatedVelocityCurveEditorTest, ShowsTheCurveItsParametersHold)
{
    const auto editor = Make();
    // A corner is (x * 160, (1 - y) * 60): the pair (0.25, 0.5) gives (40,30), and (0.5, 0.75)
    // gives (80,15).
    EXPECT_EQ(Corners(*editor), "(0,60)(40,30)(80,15)(160,0)");
    EXPECT_EQ(editor->GetMaxPoints(), 8u);
    EXPECT_TRUE(mModel.mEvents.empty()) << "showing writes nothing";
}

TEST_F(DeprecatedVelocityCurveEditorTest, AClickWritesTheWholeCurveOnceInOneGesture)
{
    const auto editor = Make();
    editor->mouseDown(Mouse(*editor, 140, 30, kLeft));
    editor->mouseUp(Mouse(*editor, 140, 30, kLeft));
    ASSERT_EQ(editor->GetNbPoints(), 5u);
    // The count goes from 4/8 to 5/8, and the press and release together write it just once.
    EXPECT_EQ(EventsOf(mModel, VelocityParams::kCount),
              (std::vector<std::string> {"begin 2000", "quiet 2000 0.625000", "end 2000"}));
    // The new point (120,10) is the fourth: x 0.75, y 1 - 10/60.
    EXPECT_EQ(EventsOf(mModel, VelocityParams::X(3)),
              (std::vector<std::string> {"begin 3006", "quiet 3006 0.750000", "end 3006"}));
    EXPECT_EQ(Value(VelocityParams::Y(3)), std::to_string(1.0f - 10.0f / 60.0f));
    // The former last point has moved up one pair, from 3 to 4, which is why the whole curve is
    // written and not only the new point.
    EXPECT_EQ(Value(VelocityParams::X(4)), std::to_string(1.0f));
    EXPECT_EQ(CountEvents(mModel, "begin"), CountEvents(mModel, "end"));
    // One write for the count, then x and y for each of the five points: 11 in all.
    EXPECT_EQ(CountEvents(mModel, "quiet"), 1u + 2u * 5u);
}

TEST_F(DeprecatedVelocityCurveEditorTest, ADragWritesAtEveryStepInOneGesture)
{
    const auto editor = Make();
    auto& point = *editor->GetPoint(1);
    point.mouseDown(Mouse(point, 5, 5, kLeft));
    for (float dx : {4.0f, 8.0f, 12.0f})
        point.mouseDrag(Mouse(point, 5 + dx, 5, kLeft, {5, 5}));
    point.mouseUp(Mouse(point, 17, 5, kLeft, {5, 5}));
    // The offsets count from the press, so x runs through 44, 48 and 52 of 160, which is 0.275,
    // 0.3 and 0.325. Neither the press nor the release adds a write of its own.
    EXPECT_EQ(EventsOf(mModel, VelocityParams::X(1)),
              (std::vector<std::string> {"begin 3002", "quiet 3002 0.275000", "quiet 3002 0.300000",
                                         "quiet 3002 0.325000", "end 3002"}));
}

TEST_F(DeprecatedVelocityCurveEditorTest, ARightClickRemovesAPointAndClosesItsGesture)
{
    const auto editor = Make();
    auto& point = *editor->GetPoint(2);
    // No release follows: the removed point cannot be relied on to receive one, so the gesture has
    // to close within the press.
    point.mouseDown(Mouse(point, 5, 5, kRight));
    EXPECT_EQ(editor->GetNbPoints(), 3u);
    EXPECT_EQ(EventsOf(mModel, VelocityParams::kCount),
              (std::vector<std::string> {"begin 2000", "quiet 2000 0.375000", "end 2000"}));
    // The end points stay; their press still writes the curve, and closes its gesture.
    mModel.mEvents.clear();
    auto& first = *editor->GetPoint(0);
    first.mouseDown(Mouse(first, 5, 5, kRight));
    EXPECT_EQ(editor->GetNbPoints(), 3u);
    EXPECT_EQ(CountEvents(mModel, "quiet 2000"), 1u);
    EXPECT_EQ(CountEvents(mModel, "begin"), CountEvents(mModel, "end"));
}

TEST_F(DeprecatedVelocityCurveEditorTest, AnEditorGoneDuringAPressEndsItsGesture)
{
    auto editor = Make();
    editor->mouseDown(Mouse(*editor, 140, 30, kLeft));
    // Guards the comparison below, which would also hold if no gesture had been opened at all.
    ASSERT_GT(CountEvents(mModel, "begin"), 0u);
    // The mouse is still down here, so it falls to the editor's destruction to end the gestures it
    // began.
    editor.reset();
    EXPECT_EQ(CountEvents(mModel, "begin"), CountEvents(mModel, "end"));
}

TEST_F(DeprecatedVelocityCurveEditorTest, FollowsOutsideChangesWithoutWriting)
{
    const auto editor = Make();
    // Past its right neighbour (x 80), point 1 stops there.
    mModel.HostChange(VelocityParams::X(1), 0.9f);
    // 0.9 would put the point at x 144. It is shown at 80 instead, and the limited position is not
    // written back to the parameter.
    EXPECT_EQ(Corners(*editor), "(0,60)(80,30)(80,15)(160,0)");
    // Six points asked: the curve is rebuilt with six.
    mModel.HostChange(VelocityParams::kCount, 6.0f / 9.0f + 0.01f);
    // Six starts at 6/9 of the range here; the small additions keep the value clear of that edge,
    // so 0.01 and 0.02 both stand for six.
    EXPECT_EQ(editor->GetNbPoints(), 6u);
    // The current count again, or fewer than two: nothing changes.
    const std::string corners = Corners(*editor);
    mModel.HostChange(VelocityParams::kCount, 6.0f / 9.0f + 0.02f);
    mModel.HostChange(VelocityParams::kCount, 0.0f);
    EXPECT_EQ(Corners(*editor), corners);
    EXPECT_EQ(CountEvents(mModel, "quiet"), 0u);
}

TEST_F(DeprecatedVelocityCurveEditorTest, ACountBeyondThePointPairsIsLimitedToThem)
{
    // With 20 entries the count parameter can ask for more points than the eight pairs can store.
    mModel.mParameters[VelocityParams::kCount].mItems.resize(20, "n");
    const auto editor = Make();
    mModel.HostChange(VelocityParams::kCount, 0.95f);
    EXPECT_EQ(editor->GetNbPoints(), 8u);
    editor->mouseDown(Mouse(*editor, 150, 50, kLeft));
    editor->mouseUp(Mouse(*editor, 150, 50, kLeft));
    EXPECT_EQ(editor->GetNbPoints(), 8u);
    // The click adds no point, yet the count is written as what is really shown, 8/8, in place of
    // the host's 0.95.
    EXPECT_EQ(Value(VelocityParams::kCount), std::to_string(1.0f));
}

TEST_F(DeprecatedVelocityCurveEditorTest, APlayedVelocityShowsALineThatFadesOut)
{
    // 0.25 is two of eight, which leaves a straight line between the centres (20, 80) and (180,
    // 20) and makes the height at any x easy to work out.
    mModel.mParameters[VelocityParams::kCount].mValue = 0.25f;
    mModel.mParameters[VelocityParams::X(1)].mValue = 1.0f;
    mModel.mParameters[VelocityParams::Y(1)].mValue = 1.0f;
    const auto editor = Make();
    ASSERT_EQ(Corners(*editor), "(0,60)(160,0)");
    // Zero and values outside 0 to 1 must not start a marker.
    for (float ignored : {0.0f, 1.5f, -0.5f})
        mModel.HostChange(VelocityParams::kPlayed + 5, ignored);
    EXPECT_FALSE(editor->IsFading());
    EXPECT_EQ(editor->GetMarkerLevel(5), 0);

    // 0.5: the horizontal middle, from the curve (y 50 there) down.
    mModel.HostChange(VelocityParams::kPlayed + 5, 0.5f);
    EXPECT_TRUE(editor->IsFading());
    juce::Image image = KeystrandTest::PaintOverBlack(*editor);
    EXPECT_EQ(image.getPixelAt(100, 95), juce::Colour(211, 211, 211));
    EXPECT_EQ(image.getPixelAt(100, 60), juce::Colour(211, 211, 211));
    // One pixel further right the colour already differs, so the line is a single pixel wide.
    EXPECT_NE(image.getPixelAt(101, 95), juce::Colour(211, 211, 211));
    // Ticks are given by hand, so the fade is counted in steps and does not depend on time. It
    // lasts exactly 20: after 19 the marker is still there, and the next one ends it.
    for (int tick = 0; tick < 19; ++tick)
        editor->TickMarkers();
    EXPECT_TRUE(editor->IsFading());
    editor->TickMarkers();
    EXPECT_FALSE(editor->IsFading());
    image = KeystrandTest::PaintOverBlack(*editor);
    EXPECT_LT(image.getPixelAt(100, 95).getBrightness(), 0.1f);
}

} // namespace
