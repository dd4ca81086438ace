/*
 * Drives the curve editor with mouse events and slots, and reads back the stored curve, the undo
 * depth and the recorded events. Make stores a flat curve, loads an editor over it and empties the
 * event list; SetTool picks the tool and Drag plays a press, its drag steps and a release. The
 * curve has to be stored before the editor loads, as the loaded state is the oldest one in the
 * history. Where a test counts events, it first takes away those of the earlier steps.
 */
#include "tests/jucecorvelllib/widgets/editors/curves/CurveTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/curves/CurveEditor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::CurveEditor;
using Corvell::JuceCorvellLib::CurveEditorAttributes;

// Also written out as param="1" in Make and in event texts such as "begin 1", which have to follow
// if it changes.
constexpr std::int32_t kCurve = 1;
// The editor width in Make depends on this: 2 x (128 - 1) = 254 puts the last position on the
// right edge.
constexpr std::size_t kPositions = 128;

/** An editor 254 pixels wide, so that pixel x = 2 p is curve position p, and 100 high (y 0 is
    +1, 50 is 0, 100 is −1), over a curve of 128 floats. */
class CurveEditorTest : public CurveWidgetTest
{
protected:
    std::unique_ptr<CurveEditor> Make(float loaded = 0.0f)
    {
        SetFloats(kCurve, std::vector<float>(kPositions, loaded));
        auto editor = CurveEditor::Create(
            Xml(R"(<curve-editor><multiple_params param="1" title="Curve"/></curve-editor>)"), "E", mShared);
        editor->setBounds(0, 0, 254, 100);
        // Loading records the curve as the first undo state, so the depth is 1 from here on.
        editor->UpdateAfterChildrenLoading();
        // Drops whatever loading reported, so that a test sees only events of its own making.
        TakeEvents();
        return editor;
    }
    // The tools used here are 0 freehand, 1 line, 2 exponential, 3 sine, 4 noise, 5 square and 6
    // eraser.
    static void SetTool(CurveEditor& editor, int tool) { GetSlotOf<void(int)>(editor, "SetActive")(tool); }
    // Each drag event carries the press point as well as its own. The release comes at the last
    // point of the path; an empty path makes it a plain click at the press point.
    static void Drag(CurveEditor& editor, juce::Point<float> from, const std::vector<juce::Point<float>>& path)
    {
        editor.mouseDown(Mouse(editor, from.x, from.y));
        for (const auto& to : path)
            editor.mouseDrag(Mouse(editor, to.x, to.y, juce::ModifierKeys::leftButtonModifier, from));
        const auto end = path.empty() ? from : path.back();
        editor.mouseUp(Mouse(editor, end.x, end.y, juce::ModifierKeys::leftButtonModifier, from));
    }
    static std::size_t CountPrefix(const std::vector<std::string>& events, const std::string& prefix)
    {
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [&](const std::string& event) {
            // Searching backwards from index 0 can match only at the start, so this is a test for
            // the prefix and not for the text anywhere in the event.
            return event.rfind(prefix, 0) == 0;
        }));
    }
};

TEST_F(CurveEditorTest, TheAttributesComeFromTheElementOrItsStyle)
{
    const auto style = ParseXml(R"(<predefined-style title="s" color="ff0000ff" glow-size="2"/>)");
    mShared.mPredefinedStyles["s"] = style->mRoot;
    struct Case
    {
        const char* mXml;
        std::uint32_t mColour;
        float mGlow, mAlpha;
    };
    // An attribute of the element wins over the style, and the style over the defaults of opaque
    // white, 1 and 1. An alpha of 0 is kept rather than taken as missing, and 2.5 is not cut to 1.
    const Case cases[] = {
        {"<curve-editor/>", 0xFFFFFFFFu, 1.0f, 1.0f},
        {R"(<curve-editor color="ff102030" glow-size="0.5" alpha-value="2.5"/>)", 0xff102030u, 0.5f, 2.5f},
        {R"(<curve-editor predefined-style="s" alpha-value="0"/>)", 0xff0000ffu, 2.0f, 0.0f},
        {R"(<curve-editor predefined-style="s" glow-size="3"/>)", 0xff0000ffu, 3.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        const CurveEditorAttributes a = CurveEditor::GetCurveEditorAttribute(Xml(c.mXml), mShared);
        EXPECT_EQ(a.mColour, c.mColour) << c.mXml;
        EXPECT_FLOAT_EQ(a.mGlowSize, c.mGlow) << c.mXml;
        EXPECT_FLOAT_EQ(a.mAlphaValue, c.mAlpha) << c.mXml;
    }
}

TEST_F(CurveEditorTest, ALineFromLeftToRightSetsEveryPositionButTheFirst)
{
    const auto editor = Make(0.5f);
    SetTool(*editor, 1);
    // The height goes from 0 at position 0 to +1 at position 127, so position p gets p / 127, for
    // example 64 / 127 = 0.504. Position 0 itself keeps the loaded 0.5.
    Drag(*editor, {0, 50}, {{254, 0}});
    const std::vector<float> curve = Floats(kCurve);
    EXPECT_FLOAT_EQ(curve[0], 0.5f);
    EXPECT_NEAR(curve[1], 1.0f / 127.0f, 1e-5f);
    EXPECT_NEAR(curve[64], 64.0f / 127.0f, 1e-4f);
    EXPECT_NEAR(curve[127], 1.0f, 1e-4f);
    ExpectGesturesBalanced(TakeEvents());
}

TEST_F(CurveEditorTest, TheExponentialToolRisesFromZeroToTheMouseHeight)
{
    const auto editor = Make(0.5f);
    SetTool(*editor, 2);
    for (int drag = 0; drag < 2; ++drag) // after a release the tool is 7 until the next press
    {
        SCOPED_TRACE(drag);
        Drag(*editor, {0, 50}, {{254, 0}});
        const std::vector<float> curve = Floats(kCurve);
        for (const int p : {1, 32, 64, 100, 127})
        {
            // The divisor scales the curve to reach exactly 1 at position 127. Position 64 gets
            // about 0.396 / 0.632 = 0.626, above the 0.504 of a straight line.
            const float expected = (1.0f - std::exp(-static_cast<float>(p) / 127.0f)) / (1.0f - std::exp(-1.0f));
            EXPECT_NEAR(curve[static_cast<std::size_t>(p)], expected, 1e-5f) << p;
        }
    }
}

TEST_F(CurveEditorTest, PreviewShapesAreWrittenOnlyAtTheRelease)
{
    struct Case
    {
        int mTool;
        std::vector<std::pair<int, float>> mExpected; // position, value
    };
    // The drag ends at y 0, so the height is 1. The sine is close to +1 at position 32 and to -1
    // at 96. The square leaves position 0 at its loaded 0 and changes sign between 63 and 64.
    const std::vector<Case> cases {
        // Sine over 0..127 at height 1: a quarter period at 32.
        {3, {{0, 0.0f}, {32, std::sin(32.0f * 6.2831855f / 127.0f)}, {96, std::sin(96.0f * 6.2831855f / 127.0f)}}},
        // Square: minus the height in the first half, plus it after.
        {5, {{0, 0.0f}, {10, -1.0f}, {63, -1.0f}, {64, 1.0f}, {127, 1.0f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mTool);
        const auto editor = Make(0.0f);
        SetTool(*editor, c.mTool);
        editor->mouseDown(Mouse(*editor, 0, 50));
        editor->mouseDrag(Mouse(*editor, 254, 0, juce::ModifierKeys::leftButtonModifier, {0, 50}));
        // Has to be asked before the release, which is when the shape is written.
        EXPECT_EQ(CountPrefix(TakeEvents(), "data "), 0u) << "the preview is not written while dragging";
        editor->mouseUp(Mouse(*editor, 254, 0, juce::ModifierKeys::leftButtonModifier, {0, 50}));
        const std::vector<float> curve = Floats(kCurve);
        for (const auto& [p, value] : c.mExpected)
            EXPECT_NEAR(curve[static_cast<std::size_t>(p)], value, 1e-4f) << p;
    }
}

TEST_F(CurveEditorTest, TheNoiseOfAFreshEditorStartsAtSeedZero)
{
    // Needs an editor of its own: the expected values below hold only for a noise seed that has
    // not advanced yet.
    const auto editor = Make(0.25f);
    SetTool(*editor, 4);
    // From position 64 to the end, at height 1.
    Drag(*editor, {128, 50}, {{254, 0}});
    const std::vector<float> curve = Floats(kCurve);
    std::uint32_t seed = 0;
    std::vector<float> expected;
    for (int p = 64; p < 128; ++p)
    {
        // The seed is read as signed, so its upper half gives negative offsets; the offset stays
        // within about 0.215 either way. Seed 0 adds nothing at position 64, and the next seed,
        // 907633515, lifts position 65 to about 0.3408.
        expected.push_back(0.25f + static_cast<float>(static_cast<std::int32_t>(seed)) * 1e-10f);
        // Unsigned arithmetic wraps modulo 2^32, which the sequence relies on; a signed type would
        // overflow here.
        seed = seed * 196314165u + 907633515u;
    }
    EXPECT_FLOAT_EQ(curve[64], 0.25f);
    for (int p = 65; p < 128; ++p)
        EXPECT_FLOAT_EQ(curve[static_cast<std::size_t>(p)], expected[static_cast<std::size_t>(p - 64)]) << p;
    // Shows that noise was really added, so the loop above did not just compare a flat curve.
    EXPECT_NE(curve[65], 0.25f);
}

TEST_F(CurveEditorTest, FreehandWritesAtEveryStepButRecordsOneStateAtTheRelease)
{
    const auto editor = Make(0.0f);
    ASSERT_EQ(editor->GetUndoDepth(), 1u) << "the loaded curve";
    SetTool(*editor, 0);
    editor->mouseDown(Mouse(*editor, 0, 50));
    editor->mouseDrag(Mouse(*editor, 100, 0, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    editor->mouseDrag(Mouse(*editor, 200, 25, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    // One write for each of the two drag steps, while the undo depth stays as it was.
    EXPECT_EQ(CountPrefix(TakeEvents(), "data 1 "), 2u);
    EXPECT_EQ(editor->GetUndoDepth(), 1u);
    // Pixel 100 is position 50, drawn at y 0 and so at +1. The second step, towards position 100
    // at height 0.5, leaves it there.
    EXPECT_NEAR(Floats(kCurve)[50], 1.0f, 1e-4f);
    editor->mouseUp(Mouse(*editor, 200, 25, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    EXPECT_EQ(editor->GetUndoDepth(), 2u);
    // A single undo takes back the whole stroke, both steps together.
    editor->Undo();
    EXPECT_EQ(Floats(kCurve), std::vector<float>(kPositions, 0.0f));
}

TEST_F(CurveEditorTest, TheEraserRecordsAStateAtEveryStepThatChangesTheCurve)
{
    const auto editor = Make(0.5f);
    SetTool(*editor, 6);
    editor->mouseDown(Mouse(*editor, 0, 50));
    // Covers positions 0 to 25, and the next step goes on to 50. Each changes the curve, so each
    // adds a state: 1, 2, 3.
    editor->mouseDrag(Mouse(*editor, 50, 50, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    EXPECT_EQ(editor->GetUndoDepth(), 2u);
    editor->mouseDrag(Mouse(*editor, 100, 50, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    EXPECT_EQ(editor->GetUndoDepth(), 3u);
    editor->mouseDrag(Mouse(*editor, 100, 10, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    EXPECT_EQ(editor->GetUndoDepth(), 3u) << "no horizontal travel, no change";
    editor->mouseUp(Mouse(*editor, 100, 10, juce::ModifierKeys::leftButtonModifier, {0, 50}));
    EXPECT_EQ(editor->GetUndoDepth(), 3u);
    const std::vector<float> curve = Floats(kCurve);
    // Erased positions become 0. Both ends of the travel belong to it: position 0, and 50 at pixel
    // 100, while 51 keeps its 0.5.
    EXPECT_FLOAT_EQ(curve[0], 0.0f);
    EXPECT_FLOAT_EQ(curve[50], 0.0f);
    EXPECT_FLOAT_EQ(curve[51], 0.5f);
    ExpectGesturesBalanced(TakeEvents());
}

TEST_F(CurveEditorTest, UndoAndRedoRestoreTheCurveBytesExactly)
{
    const auto editor = Make(0.25f);
    // Compared as bytes, so that a restored curve has to be identical and not merely close.
    const std::vector<std::uint8_t> loaded = Bytes(kCurve);
    editor->Undo();
    EXPECT_TRUE(TakeEvents().empty()) << "Undo right after loading does nothing";
    SetTool(*editor, 1);
    Drag(*editor, {20, 80}, {{200, 10}});
    const std::vector<std::uint8_t> line = Bytes(kCurve);
    SetTool(*editor, 5);
    Drag(*editor, {60, 50}, {{180, 30}});
    const std::vector<std::uint8_t> square = Bytes(kCurve);
    ASSERT_NE(line, loaded);
    ASSERT_NE(square, line);
    // Drops the events of the two edits, so that the count of three below covers the undo alone.
    TakeEvents();

    // Taken by slot name here, while other tests call Undo directly. The history now holds loaded,
    // line and square, so two undos reach the oldest state.
    const auto undo = GetSlotOf<void()>(*editor, "Undo");
    const auto redo = GetSlotOf<void()>(*editor, "Redo");
    undo();
    EXPECT_EQ(Bytes(kCurve), line);
    // One user action, written with notification inside its own gesture.
    const std::vector<std::string> events = TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], "begin 1");
    EXPECT_EQ(events[1].rfind("data 1 ", 0), 0u);
    EXPECT_EQ(events[1].find("quiet"), std::string::npos);
    EXPECT_EQ(events[2], "end 1");
    undo();
    EXPECT_EQ(Bytes(kCurve), loaded);
    undo();
    EXPECT_EQ(Bytes(kCurve), loaded) << "the oldest state stays";
    redo();
    EXPECT_EQ(Bytes(kCurve), line);
    redo();
    EXPECT_EQ(Bytes(kCurve), square);
    TakeEvents();
    redo();
    EXPECT_EQ(Bytes(kCurve), square);
    EXPECT_TRUE(TakeEvents().empty()) << "nothing left to redo";

    // A new edit after an undo drops what could be redone.
    undo();
    // The undo has brought back the first line; this one falls from +1 to -1 and takes the place
    // of the square in the history.
    SetTool(*editor, 1);
    Drag(*editor, {0, 0}, {{254, 100}});
    const std::vector<std::uint8_t> edited = Bytes(kCurve);
    TakeEvents();
    redo();
    EXPECT_EQ(Bytes(kCurve), edited);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(CurveEditorTest, AHostChangeIsAStateOfItsOwn)
{
    const auto editor = Make(0.0f);
    SetFloats(kCurve, std::vector<float>(kPositions, 0.75f));
    // The value is 0 in both calls, so it cannot be what decides: a state is added only when the
    // curve's data differ from the newest one.
    mModel.HostChange(kCurve, 0.0f);
    EXPECT_EQ(editor->GetUndoDepth(), 2u);
    mModel.HostChange(kCurve, 0.0f);
    EXPECT_EQ(editor->GetUndoDepth(), 2u) << "an unchanged curve records nothing";
    editor->Undo();
    EXPECT_EQ(Floats(kCurve), std::vector<float>(kPositions, 0.0f));
}

TEST_F(CurveEditorTest, TheHistoryKeepsOnlyItsNewestStates)
{
    // -1 is none of the values written below, so the loaded state could not be mistaken for one of
    // them if it were kept too long.
    const auto editor = Make(-1.0f);
    // Must not be less than kMaxHistoryStates, or the oldest state would no longer be one of the
    // changes below.
    constexpr int kChanges = 150;
    for (int k = 0; k < kChanges; ++k)
    {
        SetFloats(kCurve, std::vector<float>(kPositions, static_cast<float>(k) / kChanges));
        mModel.HostChange(kCurve, 0.0f);
    }
    EXPECT_EQ(editor->GetUndoDepth(), CurveEditor::kMaxHistoryStates);
    // Twice as many undos as changes, to show that the surplus ones stay at the oldest state.
    for (int k = 0; k < 2 * kChanges; ++k)
        editor->Undo();
    // The newest states are kept, so the oldest has k = 150 minus the limit; a limit of 100, say,
    // would leave k = 50.
    const int oldest = kChanges - static_cast<int>(CurveEditor::kMaxHistoryStates);
    EXPECT_EQ(Floats(kCurve), std::vector<float>(kPositions, static_cast<float>(oldest) / kChanges));
}

TEST_F(CurveEditorTest, APressAndReleaseWithoutADragChangesNothing)
{
    for (const int tool : {0, 1, 2, 3, 4, 5, 6})
    {
        SCOPED_TRACE(tool);
        const auto editor = Make(0.3f);
        const std::vector<std::uint8_t> loaded = Bytes(kCurve);
        SetTool(*editor, tool);
        // y 20 stands for a height of 0.6, unlike the loaded 0.3, so a write by any of the tools
        // would show in the bytes.
        Drag(*editor, {100, 20}, {});
        EXPECT_EQ(Bytes(kCurve), loaded);
        EXPECT_EQ(editor->GetUndoDepth(), 1u);
        ExpectGesturesBalanced(TakeEvents());
    }
}

TEST_F(CurveEditorTest, OnInvalidDataAPressOpensNoGestureThatTheReleaseCouldNotClose)
{
    const auto editor = Make(0.0f);
    // The editor was loaded with 128 floats, and a curve of 100 makes its data invalid for
    // editing.
    SetFloats(kCurve, std::vector<float>(100, 0.0f));
    SetTool(*editor, 1);
    Drag(*editor, {0, 50}, {{254, 0}});
    const std::vector<std::string> events = TakeEvents();
    EXPECT_TRUE(GestureEvents(events).empty());
    EXPECT_EQ(CountPrefix(events, "data "), 0u);
    EXPECT_EQ(Floats(kCurve), std::vector<float>(100, 0.0f));

    // Data of the right size make the same editor usable again without another load; the drag then
    // gives exactly one begin and one end.
    SetFloats(kCurve, std::vector<float>(kPositions, 0.0f));
    Drag(*editor, {0, 50}, {{254, 0}});
    EXPECT_EQ(GestureEvents(TakeEvents()), (std::vector<std::string> {"begin 1", "end 1"}));
}

TEST_F(CurveEditorTest, ADisabledEditorDrawsOnlyAFaintLine)
{
    for (const bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled);
        const auto editor = Make(0.0f);
        editor->setEnabled(enabled);
        const juce::Image image = PaintStage(*editor);
        // y 50 is the height of value 0, so this pixel lies on the flat line.
        const juce::Colour line = image.getPixelAt(60, 50);
        if (enabled)
            EXPECT_GT(line.getRed(), 200);
        else
        {
            EXPECT_GE(line.getRed(), 10);
            EXPECT_LE(line.getRed(), 16);
        }
        // Thirty rows above the line. The check can fail only for the disabled editor and says
        // nothing about the glow of an enabled one.
        EXPECT_FALSE(IsLit(image, 60, 20) && !enabled) << "no glow when disabled";
    }
}

} // namespace
