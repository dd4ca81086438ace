/*
 * Drives an envelope editor with made-up mouse events and checks the points it shows, the
 * parameter writes it sends and the begin and end events around them. Eleven parameters in a fixed
 * order feed five points, whose horizontal positions are running sums of the durations. The
 * fixture fills the model before an editor is built, because the editor is expected to start from
 * those values. Most drag checks convert an envelope point to a mouse position, press there, move
 * by a pixel offset and read the result back from the model.
 */
#include "tests/jucecorvelllib/widgets/editors/EditorTestSupport.h"

#include "jucecorvelllib/src/DeclarativeUI/ComponentTags.h"
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::EnvelopeEditor;

// L0, D1, L1, D2, L2, D3, L3, D4, L4, D4', switch: parameter ids 1 to 11.
constexpr float kValues[] {0.2f, 0.5f, 1.0f, 0.3f, 0.6f, 0.4f, 0.5f, 0.6f, 0.1f, 0.9f, 0.0f};

/** 429 x 106 pixels: one envelope unit is 100 pixels in both directions, so a mouse position
    is (100 (x + 0.05), 100 (1.03 - y)) for the envelope point (x, y). */
class EnvelopeEditorTest : public EditorFixture
{
protected:
    // Ids start at 1 and the array at 0, hence the id - 1: parameter 8, D4, gets kValues[7] = 0.6.
    EnvelopeEditorTest()
    {
        for (std::int32_t id = 1; id <= 11; ++id)
            mModel.mParameters[id].mValue = kValues[id - 1];
    }

    std::unique_ptr<EnvelopeEditor> Make(const std::string& attributes = "")
    {
        return Build<EnvelopeEditor>("<envelopeeditor " + attributes + ">" + NumberedParams(1, 11) + "</envelopeeditor>",
                                     429, 106);
    }

    // The vertical axis is flipped, since pixels count downwards and levels upwards. Point 2 at
    // (0.5, 1.0) is pressed at (55, 3).
    static juce::Point<float> MouseOf(float x, float y) { return {100.0f * (x + 0.05f), 100.0f * (1.03f - y)}; }
};

TEST_F(EnvelopeEditorTest, ThePointsFollowTheDurationsWithTheSustainGapBeforeTheLast)
{
    const auto editor = Make();
    // Each duration adds to the position before it: 0.5, 0.5 + 0.3 = 0.8, 0.8 + 0.4 = 1.2. The
    // last point also gets the sustain gap of 0.2, so it sits at 1.2 + 0.2 + 0.6 = 2.0.
    const juce::Point<float> expected[] {{0.0f, 0.2f}, {0.5f, 1.0f}, {0.8f, 0.6f}, {1.2f, 0.5f}, {2.0f, 0.1f}};
    for (int point = 1; point <= 5; ++point)
    {
        EXPECT_NEAR(editor->GetPoint(point).x, expected[point - 1].x, 1e-5) << point;
        EXPECT_NEAR(editor->GetPoint(point).y, expected[point - 1].y, 1e-5) << point;
    }
    // The longest envelope (3 + 0.2 + 1) still fits the view.
    for (std::int32_t id : {2, 4, 6, 8})
        mModel.HostChange(id, 1.0f);
    EXPECT_NEAR(editor->GetPoint(5).x, 4.2f, 1e-5);
    // 4.2 units come out at about pixel 425, just inside the width of 429.
    EXPECT_LT(editor->ToPixel(editor->GetPoint(5)).x, editor->getWidth());
}

TEST_F(EnvelopeEditorTest, ADragMovesTheGrabbedPointsDurationAndLevelInOneGesture)
{
    struct Case
    {
        const char* name;
        const char* attributes;
        float switchValue;
        juce::Point<float> press;
        juce::Point<float> offset;
        juce::ModifierKeys mods;
        std::vector<std::pair<std::int32_t, float>> writes;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier;
    const auto ctrl = juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);
    const auto right = juce::ModifierKeys::rightButtonModifier;
    // One unit is 100 pixels, so 10 pixels right and down mean +0.1 duration and -0.1 level: D1
    // goes from 0.5 to 0.6 and L1 from 1.0 to 0.9. With a fifth of the travel the change is 0.02,
    // and with a precision of "-2" it is half, 0.05, in the same direction. A locked level is
    // still written, with its old value.
    const Case cases[] {
        {"normal drag follows the mouse", "", 0.0f, {0.5f, 1.0f}, {10, 10}, left, {{2, 0.6f}, {3, 0.9f}}},
        {"Ctrl moves a fifth", "", 0.0f, {0.5f, 1.0f}, {10, 10}, ctrl, {{2, 0.52f}, {3, 0.98f}}},
        {"the right button moves a fifth", "", 0.0f, {0.5f, 1.0f}, {10, 10}, right, {{2, 0.52f}, {3, 0.98f}}},
        {"point 1 only moves up", "", 0.0f, {0.0f, 0.2f}, {20, -10}, left, {{1, 0.3f}}},
        {"values stay within 0..1", "", 0.0f, {0.8f, 0.6f}, {-200, -200}, left, {{4, 0.0f}, {5, 1.0f}}},
        {"a locked last point keeps its level", "y5-locked=\"1\"", 0.0f, {2.0f, 0.1f}, {10, -10}, left,
         {{8, 0.7f}, {9, 0.1f}}},
        // With the switch on, point 5 sits at the alternative duration; the drag starts from it
        // but writes D4.
        {"the switch places point 5 by D4'", "", 1.0f, {2.3f, 0.1f}, {5, -10}, left, {{8, 0.95f}, {9, 0.2f}}},
        {"the precisions come from the attributes", "mouse-precision=\"-2\"", 0.0f, {0.5f, 1.0f}, {10, 10}, left,
         {{2, 0.55f}, {3, 0.95f}}},
    };
    for (const Case& c : cases)
    {
        // Set before the editor is built, since the switch decides where point 5 stands and so
        // where the press has to land.
        mModel.mParameters[11].mValue = c.switchValue;
        mModel.mEvents.clear();
        const auto editor = Make(c.attributes);
        const juce::Point<float> at = MouseOf(c.press.x, c.press.y);
        editor->mouseDown(Mouse(*editor, at.x, at.y, c.mods));
        editor->mouseDrag(Mouse(*editor, at.x + c.offset.x, at.y + c.offset.y, c.mods, at));
        // Taken before the release, so these are the writes of the drag alone.
        const std::vector<std::string> writes = Writes();
        // Stops the test on a different count, because the loop below indexes both lists together.
        ASSERT_EQ(writes.size(), c.writes.size()) << c.name;
        for (std::size_t k = 0; k < writes.size(); ++k)
        {
            // Searching only at position 0 makes this a test for the start of the text. The space
            // after the id keeps id 1 from matching a write to id 10.
            EXPECT_EQ(writes[k].rfind("quiet " + std::to_string(c.writes[k].first) + " ", 0), 0u) << c.name << ": " << writes[k];
            EXPECT_NEAR(Value(c.writes[k].first), c.writes[k].second, 1e-4) << c.name;
        }
        editor->mouseUp(Mouse(*editor, at.x + c.offset.x, at.y + c.offset.y, c.mods, at));
        ExpectGesturesBalanced(mModel.mEvents);
        for (const auto& [id, value] : c.writes)
            EXPECT_NE(std::find(mModel.mEvents.begin(), mModel.mEvents.end(), "begin " + std::to_string(id)),
                      mModel.mEvents.end()) << c.name << " " << id;
        EXPECT_EQ(editor->GetGrabbedPoint(), -1);
        // The drag has changed the model, which outlives the editor, so the start values are put
        // back for the next case.
        for (std::int32_t id = 1; id <= 11; ++id)
            mModel.mParameters[id].mValue = kValues[id - 1];
    }
}

TEST_F(EnvelopeEditorTest, SwitchedToTheAlternativeDurationPointFiveStaysWhereItIs)
{
    mModel.mParameters[11].mValue = 1.0f;
    const auto editor = Make();
    const juce::Point<float> at = MouseOf(2.3f, 0.1f);
    editor->mouseDown(Mouse(*editor, at.x, at.y));
    editor->mouseDrag(Mouse(*editor, at.x + 10.0f, at.y, juce::ModifierKeys::leftButtonModifier, at));
    // With the switch on, the point stands at 1.2 + 0.2 + D4' = 2.3. The drag changes D4, which
    // this position does not use, so the point must not follow the mouse.
    EXPECT_NEAR(editor->GetPoint(5).x, 2.3f, 1e-5);
}

TEST_F(EnvelopeEditorTest, APressFarFromEveryPointGrabsNothing)
{
    const auto editor = Make();
    // The nearest point is the last one, at about (205, 93), roughly 214 pixels away. Not even a
    // begin event may be sent.
    editor->mouseDown(Mouse(*editor, 400.0f, 5.0f));
    editor->mouseDrag(Mouse(*editor, 300.0f, 50.0f, juce::ModifierKeys::leftButtonModifier, {400.0f, 5.0f}));
    editor->mouseUp(Mouse(*editor, 300.0f, 50.0f));
    EXPECT_TRUE(mModel.mEvents.empty());
}

TEST_F(EnvelopeEditorTest, TwoPointsOnOneSpotGiveThePressToTheFirst)
{
    // D1 = 0 and L1 = 0.2 put point 2 exactly on point 1 at (0, 0.2).
    mModel.mParameters[2].mValue = 0.0f;
    mModel.mParameters[3].mValue = 0.2f;
    const auto editor = Make();
    const juce::Point<float> at = MouseOf(0.0f, 0.2f);
    editor->mouseDown(Mouse(*editor, at.x, at.y));
    EXPECT_EQ(editor->GetGrabbedPoint(), 1);
}

TEST_F(EnvelopeEditorTest, APrecisionWithoutDigitsWritesNothingInsteadOfNaN)
{
    const auto editor = Make("mouse-precision=\"fast\"");
    const juce::Point<float> at = MouseOf(0.5f, 1.0f);
    editor->mouseDown(Mouse(*editor, at.x, at.y));
    // The mouse moves sideways only, so a travel of zero is scaled for the level as well as a real
    // one for the duration. Neither may reach the model.
    editor->mouseDrag(Mouse(*editor, at.x + 10.0f, at.y, juce::ModifierKeys::leftButtonModifier, at));
    EXPECT_TRUE(Writes().empty());
    EXPECT_FLOAT_EQ(Value(2), 0.5f);
}

TEST_F(EnvelopeEditorTest, AGestureEndsEvenWhenTheEditorWasDisabledDuringTheDrag)
{
    const auto editor = Make();
    const juce::Point<float> at = MouseOf(0.5f, 1.0f);
    editor->mouseDown(Mouse(*editor, at.x, at.y));
    // Disabled between press and release: the release must still send its end event, exactly once,
    // or the parameter's gesture would stay open.
    editor->setEnabled(false);
    editor->mouseUp(Mouse(*editor, at.x, at.y));
    ExpectGesturesBalanced(mModel.mEvents);
    EXPECT_EQ(std::count(mModel.mEvents.begin(), mModel.mEvents.end(), "end 2"), 1);
}

TEST_F(EnvelopeEditorTest, AnOutsideChangeMovesThePoint)
{
    const auto editor = Make();
    mModel.HostChange(3, 0.25f);
    EXPECT_NEAR(editor->GetPoint(2).y, 0.25f, 1e-6);
}

TEST_F(EnvelopeEditorTest, ShortListsAndBadFlagsAreRefusedAtCreation)
{
    struct Case
    {
        std::string xml;
        std::string error;
    };
    // The parameters are taken by position, so nine leave the tenth, D4', without one. In the
    // third case the entry with param -1 holds the fifth place without naming a parameter, so L2
    // is reported although later entries follow.
    const Case cases[] {
        {"<envelopeeditor>" + NumberedParams(1, 9) + "</envelopeeditor>",
         "EnvelopeEditor::Create : unable to find parameter attached to D4'"},
        {"<envelopeeditor>" + NumberedParams(1, 10) + "</envelopeeditor>",
         "EnvelopeEditor::Create : unable to find parameter attached to switch"},
        {"<envelopeeditor>" + NumberedParams(1, 4) + "<multiple_params param=\"-1\"/>" + NumberedParams(6, 6)
             + "</envelopeeditor>",
         "EnvelopeEditor::Create : unable to find parameter attached to L2"},
        {"<envelopeeditor y5-locked=\"maybe\">" + NumberedParams(1, 11) + "</envelopeeditor>",
         "Invalid argument for attribute y5-locked in node envelopeeditor: required one of 0, false, 1, true instead "
         "of : maybe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CreationError<EnvelopeEditor>(c.xml), c.error) << c.xml;
}

TEST_F(EnvelopeEditorTest, PaintsTheLineFillAndPointsInTheLineColour)
{
    const auto editor = Make("line-color=\"FFFF0000\"");
    const juce::Image image = editor->createComponentSnapshot(editor->getLocalBounds(), false, 1.0f);
    // Point 2 (filled at half alpha over the glowing line) and, far above the curve, nothing.
    const juce::Point<int> point2 = editor->ToPixel(editor->GetPoint(2));
    const juce::Colour atPoint = image.getPixelAt(point2.x, point2.y);
    EXPECT_GT(atPoint.getRed(), 100) << atPoint.toString();
    EXPECT_EQ(atPoint.getGreen(), 0);
    EXPECT_EQ(image.getPixelAt(400, 3).getAlpha(), 0);
    // Under the curve (at x 0.95, level about 0.57) the gradient fill shows, fading downwards.
    const juce::Colour high = image.getPixelAt(100, 60);
    const juce::Colour low = image.getPixelAt(100, 104);
    EXPECT_GT(high.getAlpha(), low.getAlpha());
    EXPECT_GT(high.getAlpha(), 0);
}

TEST_F(EnvelopeEditorTest, TheTagReachesTheCreator)
{
    EXPECT_NE(Corvell::JuceCorvellLib::DeclarativeUI::FindComponentTag("envelopeeditor"), nullptr);
}

} // namespace
