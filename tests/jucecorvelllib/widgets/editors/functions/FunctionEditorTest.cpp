// The function editor's modes and its mouse and keyboard editing: clicks, the lasso and the
// Delete key, the drawing tool, the loop pins and the context menus.
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionEditorTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"

#include "jucecorvelllib/src/graphics/AFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::FunctionEditor;
using Corvell::JuceCorvellLib::ParamDataFunctionEditor;

// The number of steps of the sustain and loop-start parameters. Point i is stored as i / (kLimit -
// 1), so point 2 reads as 2 / 31.
constexpr int kLimit = 32;

class FunctionEditorEditingTest : public FunctionEditorTest
{
protected:
    // These are starting values; a test that needs another one calls AddIndex again with the same
    // id before it builds the editor.
    FunctionEditorEditingTest()
    {
        AddIndex(kSustain, kLimit, 0);
        AddIndex(kLoopStart, kLimit, 0);
        AddIndex(kDrawMode, 4, 0);
        AddValue(kSnap, 0.0f);
    }
    // The loopable envelope, mode 2, needs both roles; the plain envelope, mode 1, manages with
    // the sustain point alone.
    std::string EnvelopeRoles() const
    {
        return Role(kSustain, "sustain-point") + Role(kLoopStart, "loopstart-point");
    }
    /** Points at x 0, 0.2, 0.4, 0.6 and 0.8 (pixels 8 to 168) with the loop from point 1 to 3. */
    void StoreLoopFromOneToThree()
    {
        Store({0.0f, 0.2f, 0.4f, 0.6f, 0.8f});
        AddIndex(kSustain, kLimit, 3);
        AddIndex(kLoopStart, kLimit, 1);
    }
    /** Periodic points at the given x, all at level 0.5. */
    void Store(const std::vector<float>& xs)
    {
        std::vector<StoredPoint> points;
        for (const float x : xs)
            points.push_back({x, 0.5f, 0.5f});
        // A new editor takes its points from this record, so Store has to run before Make. The
        // first byte of the record is the number of points.
        SetBytes(kData, RecordBytes(points));
    }
    // Keeps the function's own order, so a comparison with a list checks how the points are sorted
    // as well as where they are.
    static std::vector<float> Xs(const FunctionEditor& editor)
    {
        std::vector<float> xs;
        for (const auto& point : editor.GetFunction())
            xs.push_back(point.mX);
        return xs;
    }
};

// A refused mode must leave the editor as it was, so the roles have to be checked before anything
// is changed. Each refused mode is tried twice: the direct call throws, and the same call through
// the slot is caught and logged.
TEST_F(FunctionEditorEditingTest, AModeIsRefusedBeforeAnythingChanges)
{
    struct Case
    {
        const char* mName;
        std::string mRoles;
        int mMode;
        std::string mError; // empty: accepted
    };
    const Case cases[] = {
        {"function", "", 0, ""},
        {"envelope", Role(kSustain, "sustain-point"), 1, ""},
        {"envelope without its sustain", "", 1,
         "[FunctionEditor] Must declare parameter sustain-point to use the envelope mode"},
        {"loopable envelope", EnvelopeRoles(), 2, ""},
        {"loopable envelope without its loop start", Role(kSustain, "sustain-point"), 2,
         "[FunctionEditor] Must declare parameters sustain-point and loopstart-point to use the loopable envelope mode"},
        {"unknown mode", EnvelopeRoles(), 3, "[FunctionEditor] Unknown function mode 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Store({0.0f, 0.5f});
        auto editor = Make(R"(point-color="ff112233" point-specific-color="ff445566")", c.mRoles);
        // The two point colours in the attributes differ, so a refusal that came only after a
        // recolouring could be seen in this value.
        const juce::Colour before = editor->GetFunction()[0].mPoint->mColour;
        if (c.mError.empty())
        {
            editor->SetFunctionMode(c.mMode);
            EXPECT_EQ(editor->GetFunctionMode(), c.mMode);
            EXPECT_EQ(editor->ArePinsShown(), c.mMode == 2);
            continue;
        }
        EXPECT_EQ(ThrownText([&] { editor->SetFunctionMode(c.mMode); }), c.mError);

        // From a connection the refusal is logged; mode, colours and pins stay as they were.
        LogCapture log({"gui error"});
        // The slot has to deal with the exception itself, since whoever fires the connection does
        // not expect one.
        const auto slot = GetSlotOf<void(int)>(*editor, "SetFunctionMode");
        ASSERT_TRUE(slot);
        EXPECT_NO_THROW(slot(c.mMode));
        log.Stop();
        EXPECT_NE(log.AllLines().find(c.mError), std::string::npos) << log.AllLines();
        EXPECT_EQ(editor->GetFunctionMode(), 0);
        EXPECT_EQ(editor->GetFunction()[0].mPoint->mColour, before);
        EXPECT_FALSE(editor->ArePinsShown());
    }
}

// The press alone adds the point at 0.75, the third and last that the limit allows, and the drag
// then moves that same point to 0.8. Points are kept in order of x, so the new one is found at
// index 2.
TEST_F(FunctionEditorEditingTest, AClickAddsAPointThatTheDragMoves)
{
    Store({0.0f, 0.5f});
    auto editor = Make(R"(points-limit="3")");
    const juce::Point<float> down = At(0.75f, 0.5f);
    editor->mouseDown(Mouse(*editor, down.x, down.y));
    const juce::Point<float> to = At(0.8f, 0.9f);
    editor->mouseDrag(Mouse(*editor, to.x, to.y, juce::ModifierKeys::leftButtonModifier, down));
    editor->mouseUp(Mouse(*editor, to.x, to.y, juce::ModifierKeys::leftButtonModifier, down));
    ASSERT_EQ(editor->GetFunction().size(), 3u);
    EXPECT_NEAR(editor->GetFunction()[2].mX, 0.8f, 0.01f);
    EXPECT_NEAR(editor->GetFunction()[2].mY, 0.9f, 0.01f);
    EXPECT_EQ(Bytes(kData)[0], 3) << "the drag is stored";

    // At the limit a click adds nothing.
    const juce::Point<float> again = At(0.6f, 0.2f);
    editor->mouseDown(Mouse(*editor, again.x, again.y));
    editor->mouseUp(Mouse(*editor, again.x, again.y));
    EXPECT_EQ(editor->GetFunction().size(), 3u);
}

TEST_F(FunctionEditorEditingTest, AddingBeforeTheSustainPointKeepsItTheSustainPoint)
{
    Store({0.0f, 0.5f, 0.75f});
    SetBytes(kData, RecordBytes({{0.0f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}}));
    AddIndex(kSustain, kLimit, 1);
    auto editor = Make("", EnvelopeRoles());
    editor->SetFunctionMode(1);
    ASSERT_EQ(editor->GetSustainIndex(), 1);
    // The new point takes index 1 and pushes the sustain point from 1 to 2. The index has to move
    // along and be written to its parameter, or the sustain would pass to the new point.
    editor->AddPointAt(At(0.25f, 0.5f).x, At(0.25f, 0.5f).y, true);
    EXPECT_EQ(editor->GetSustainIndex(), 2);
    EXPECT_FLOAT_EQ(Value(kSustain), 2.0f / (kLimit - 1)) << "the sustain role follows";
}

TEST_F(FunctionEditorEditingTest, ACtrlLassoSelectsThePointsInsideAndDeleteRemovesThem)
{
    Store({0.0f, 0.25f, 0.5f, 0.75f});
    auto editor = Make();
    const juce::Point<float> from = At(0.2f, 0.8f);
    const juce::Point<float> to = At(0.6f, 0.2f);
    editor->mouseDown(Mouse(*editor, from.x, from.y, Ctrl()));
    editor->mouseDrag(Mouse(*editor, to.x, to.y, Ctrl(), from));
    EXPECT_FALSE(editor->GetLassoRectangle().isEmpty());
    ASSERT_EQ(editor->GetSelectedPoints().size(), 2u);
    EXPECT_EQ(editor->GetSelectedPoints()[0]->mIndex, 1);
    EXPECT_EQ(editor->GetSelectedPoints()[1]->mIndex, 2);
    EXPECT_TRUE(editor->GetSelectedPoints()[0]->mHighlighted);
    editor->mouseUp(Mouse(*editor, to.x, to.y, Ctrl(), from));
    EXPECT_TRUE(editor->GetLassoRectangle().isEmpty());
    EXPECT_EQ(editor->GetFunction().size(), 4u) << "the lasso adds nothing";

    // Returning false tells JUCE that the key was not used, so it can be offered to another
    // component. That applies to a key without a meaning here and also to a delete key when
    // nothing is selected.
    EXPECT_FALSE(editor->keyPressed(juce::KeyPress('a')));
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::deleteKey)));
    EXPECT_EQ(Xs(*editor), (std::vector<float> {0.0f, 0.75f}));
    EXPECT_EQ(Bytes(kData), RecordBytes({{0.0f, 0.5f}, {0.75f, 0.5f}}));
    EXPECT_FALSE(editor->keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey))) << "nothing left selected";
}

// Selecting and deselecting both happen on the press: the checks stand before the release, and a
// second press on the same point takes it out again.
TEST_F(FunctionEditorEditingTest, ACtrlClickTogglesAPointAndADeselectedOneLooksUnselected)
{
    Store({0.0f, 0.25f, 0.5f});
    auto editor = Make(R"(unselected-fill-point-color="FF102030")");
    auto& point = *editor->GetFunction()[1].mPoint;
    const juce::Colour unselected(0xFF102030u);

    editor->PointMouseDown(&point, 1, {}, Mouse(point, 1, 1, Ctrl()));
    ASSERT_EQ(editor->GetSelectedPoints().size(), 1u);
    EXPECT_TRUE(point.mHighlighted);
    EXPECT_EQ(point.mFillColour, point.mColour) << "a selected point takes its role colour";
    editor->PointMouseUp(&point, 1, {}, Mouse(point, 1, 1, Ctrl()));

    editor->PointMouseDown(&point, 1, {}, Mouse(point, 1, 1, Ctrl()));
    EXPECT_TRUE(editor->GetSelectedPoints().empty());
    EXPECT_FALSE(point.mHighlighted);
    EXPECT_EQ(point.mFillColour, unselected) << "a point taken out of the selection is not refilled";
}

// With edge-continuity at 0 the points at 0 and 1 are the fixed ends of the function. The key is
// accepted with all three points selected, but just the middle one goes. The selection is emptied
// all the same, and the ends have to lose their highlight with it.
TEST_F(FunctionEditorEditingTest, DeletingTheSelectionOfAOneShotFunctionKeepsItsEnds)
{
    SetBytes(kData, RecordBytes({{0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f}}));
    auto editor = Make(R"(edge-continuity="0")");
    // One unit of x is 200 pixels, so the lasso starts 4 pixels left of the first point; it ends
    // beyond the last one, which puts both ends inside.
    const juce::Point<float> from = At(-0.02f, 1.0f);
    const juce::Point<float> to = At(1.02f, 0.0f);
    editor->mouseDown(Mouse(*editor, from.x, from.y, Ctrl()));
    editor->mouseDrag(Mouse(*editor, to.x + 1, to.y + 1, Ctrl(), from));
    ASSERT_EQ(editor->GetSelectedPoints().size(), 3u);
    EXPECT_TRUE(editor->keyPressed(juce::KeyPress(juce::KeyPress::backspaceKey)));
    EXPECT_EQ(Xs(*editor), (std::vector<float> {0.0f, 1.0f}));
    EXPECT_TRUE(editor->GetSelectedPoints().empty());
    // The ends that stay do not look selected either.
    for (const auto& point : editor->GetFunction())
        EXPECT_FALSE(point.mPoint->mHighlighted) << point.mX;
}

// A fast drag can reach the editor as one event far from the last. Here the mouse is seen in cell
// 0 and then in cell 3, and the cells 1 and 2 in between have to be filled as well.
TEST_F(FunctionEditorEditingTest, TheDrawingToolFillsEverySkippedCell)
{
    // Four cells of 50 pixels; flat shape.
    AddGrid(kHorizontalGrid, 3);
    AddIndex(kDrawMode, 4, 1);
    Store({0.5f});
    auto editor = Make(R"(points-limit="40")", Role(kHorizontalGrid, "horizontal-grid") + Role(kDrawMode, "draw-mode"));
    ASSERT_EQ(editor->GetGridShown().first, 4);
    ASSERT_EQ(editor->GetDrawMode(), 1);
    const juce::Point<float> first = At(0.1f, 0.8f);
    const juce::Point<float> last = At(0.9f, 0.8f);
    editor->mouseDown(Mouse(*editor, first.x, first.y));
    editor->mouseDrag(Mouse(*editor, last.x, last.y, juce::ModifierKeys::leftButtonModifier, first));
    // Looks for the first two neighbours that enclose x and returns their level, or -1 if they
    // differ or none are found, which cannot pass for a drawn level. The loop compares k + 1 with
    // the size because size() - 1 would wrap round to a huge number for an empty function.
    const auto levelAt = [&](float x) {
        // Every cell centre lies on a flat stretch between two points at the drawn level.
        const auto& function = editor->GetFunction();
        for (std::size_t k = 0; k + 1 < function.size(); ++k)
            if (function[k].mX <= x && function[k + 1].mX >= x)
                return function[k].mY == function[k + 1].mY ? function[k].mY : -1.0f;
        return -1.0f;
    };
    for (const float centre : {0.125f, 0.375f, 0.625f, 0.875f})
        EXPECT_NEAR(levelAt(centre), 0.8f, 0.01f) << centre;
    const std::size_t drawn = editor->GetFunction().size();

    // Again in the same cell: only the level moves.
    const juce::Point<float> lower = At(0.9f, 0.3f);
    // The mouse is still in cell 3, so the points of that cell are used again: their level goes
    // from 0.8 to 0.3 and the count stays.
    editor->mouseDrag(Mouse(*editor, lower.x, lower.y, juce::ModifierKeys::leftButtonModifier, first));
    EXPECT_EQ(editor->GetFunction().size(), drawn);
    EXPECT_NEAR(levelAt(0.875f), 0.3f, 0.01f);
    editor->mouseUp(Mouse(*editor, lower.x, lower.y, juce::ModifierKeys::leftButtonModifier, first));
    EXPECT_EQ(Bytes(kData)[0], drawn) << "every drawn point is stored";
}

// The stroke crosses 32 cells in a single drag event. A limit checked once per event would let it
// add far more than 10 points, so it has to hold while the cells are being filled. How many of the
// 10 are used is left open.
TEST_F(FunctionEditorEditingTest, AFastStrokeStopsAtThePointLimit)
{
    AddGrid(kHorizontalGrid, 14);
    AddIndex(kDrawMode, 4, 1);
    Store({0.5f});
    auto editor = Make(R"(points-limit="10")", Role(kHorizontalGrid, "horizontal-grid") + Role(kDrawMode, "draw-mode"));
    ASSERT_EQ(editor->GetGridShown().first, 32);
    const juce::Point<float> first = At(0.01f, 0.8f);
    const juce::Point<float> last = At(0.99f, 0.8f);
    editor->mouseDown(Mouse(*editor, first.x, first.y));
    editor->mouseDrag(Mouse(*editor, last.x, last.y, juce::ModifierKeys::leftButtonModifier, first));
    EXPECT_LE(editor->GetFunction().size(), 10u);
}

TEST_F(FunctionEditorEditingTest, DraggingAPinMovesItsLoopIndexWithinTheLoopRules)
{
    // Points at x 8, 48, 88, 128 and 168; the loop from point 1 to point 3. The start pin
    // marks its point with its left edge, the end pin with its right edge.
    struct Case
    {
        const char* mName;
        std::string mAttributes;
        std::int32_t mPin;
        float mOnto;
        std::int32_t mSustain;
        std::int32_t mLoopStart;
    };
    const Case cases[] = {
        {"end pin onto the loop start", "", FunctionEditor::kLoopEndPin, 0.2f, 2, 1},
        // The pin may reach the loop start, but a sustain point on it pushes the start back.
        {"end pin onto the loop start, empty loop allowed", R"(support-empty-loop="1")", FunctionEditor::kLoopEndPin,
         0.2f, 1, 0},
        {"end pin onto the last point", "", FunctionEditor::kLoopEndPin, 0.8f, 3, 1},
        {"end pin onto the last point, allowed there", R"(loop-on-last-point="1")", FunctionEditor::kLoopEndPin, 0.8f,
         4, 1},
        {"end pin between two points", "", FunctionEditor::kLoopEndPin, 0.47f, 2, 1},
        {"start pin onto the loop end", "", FunctionEditor::kLoopStartPin, 0.6f, 3, 2},
        {"start pin onto the loop end, empty loop allowed", R"(support-empty-loop="1")", FunctionEditor::kLoopStartPin,
         0.6f, 3, 3},
        {"start pin onto the first point", "", FunctionEditor::kLoopStartPin, 0.0f, 3, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // A drag writes the new loop into the model, so the points and both indices are put back
        // before each case.
        StoreLoopFromOneToThree();
        auto editor = Make(c.mAttributes, EnvelopeRoles());
        editor->SetFunctionMode(2);
        ASSERT_EQ(editor->GetSustainIndex(), 3);
        ASSERT_EQ(editor->GetLoopStartIndex(), 1);

        Corvell::JuceCorvellLib::LooperPin& pin = editor->GetPin(c.mPin);
        // The edge that marks the point. The lambda reads the pin's bounds when it is called, so
        // the same call gives the place before the drag and again after the release.
        const auto edge = [&] { return c.mPin == FunctionEditor::kLoopEndPin ? pin.getRight() : pin.getX(); };
        // Measured from the marking edge and not from the mouse: the end pin's edge stands at 128,
        // so bringing it onto point 1 at 48 takes a dx of -80.
        const float dx = At(c.mOnto, 0.0f).x - static_cast<float>(edge());
        const juce::Point<float> down(2.0f, 2.0f);
        pin.mouseDown(Mouse(pin, down.x, down.y));
        pin.mouseDrag(Mouse(pin, down.x + dx, down.y, juce::ModifierKeys::leftButtonModifier, down));
        pin.mouseUp(Mouse(pin, down.x + dx, down.y, juce::ModifierKeys(), down));

        EXPECT_EQ(editor->GetSustainIndex(), c.mSustain);
        EXPECT_EQ(editor->GetLoopStartIndex(), c.mLoopStart);
        EXPECT_FLOAT_EQ(Value(kSustain), static_cast<float>(c.mSustain) / (kLimit - 1));
        EXPECT_FLOAT_EQ(Value(kLoopStart), static_cast<float>(c.mLoopStart) / (kLimit - 1));
        EXPECT_EQ(editor->GetFunction().size(), 5u) << "a pin drag adds no point";
        EXPECT_EQ(editor->PinReleased(c.mPin), -1) << "the release ended the pin's drag";
        const std::int32_t marked = c.mPin == FunctionEditor::kLoopEndPin ? c.mSustain : c.mLoopStart;
        // On release the pin settles on the point it chose, even if it was dropped elsewhere:
        // after the drop at pixel 102 the right edge of the end pin stands at 88.
        EXPECT_EQ(edge(), juce::roundToInt(editor->GetFunction()[static_cast<std::size_t>(marked)].mScreenX));
    }
}

TEST_F(FunctionEditorEditingTest, ThePinsTakeThePressOnlyInTheLoopableMode)
{
    StoreLoopFromOneToThree();
    for (const std::int32_t mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        auto editor = Make("", EnvelopeRoles());
        // getComponentAt finds nothing in a component that is not visible, so the editor has to be
        // made visible first, although it is not on a screen.
        editor->setVisible(true);
        // Mode 0 is the editor as loaded: its pins must not wait hidden only for a mode change.
        if (mode != 0)
            editor->SetFunctionMode(mode);
        for (const std::int32_t pin : {FunctionEditor::kLoopStartPin, FunctionEditor::kLoopEndPin})
        {
            const juce::Point<int> centre = editor->GetPinBounds(pin).getCentre();
            juce::Component* const hit = editor->getComponentAt(centre);
            EXPECT_EQ(hit == &editor->GetPin(pin), mode == 2) << "pin " << pin;
            if (mode != 2)
            {
                EXPECT_EQ(hit, editor.get()) << "pin " << pin << ": the press adds a point instead";
            }
        }
        // In mode 2 this spot lies between the pins, inside the loop. The loop is just painted
        // there and must not keep presses from the editor or from its points.
        const juce::Point<int> empty = At(0.5f, 0.9f).toInt();
        EXPECT_EQ(editor->getComponentAt(empty), editor.get()) << "the rest of the editor stays the editor's";
        const juce::Point<int> point = At(0.4f, 0.5f).toInt();
        EXPECT_EQ(editor->getComponentAt(point), editor->GetFunction()[2].mPoint.get());
    }
}

TEST_F(FunctionEditorEditingTest, TheLoopIsPaintedBetweenThePinsInTheLoopableMode)
{
    // Pins of 10 px (a tenth of the 100 px usable height) at the top margin, their markers
    // centred on it: from y 3. The loop from point 1 (x 48) to point 3 (x 128).
    StoreLoopFromOneToThree();
    struct Probe
    {
        const char* mName;
        int mX;
        int mY;
        bool mLoop;
        bool mPin;
    };
    const Probe probes[] = {
        {"inside the loop", 88, 60, true, false},
        {"inside the loop at the usable area's top", 88, 8, true, false},
        {"above the loop", 88, 5, false, false},
        {"below the usable area", 88, 110, false, false},
        {"left of the loop", 30, 60, false, false},
        {"right of the loop", 150, 60, false, false},
        {"the start line", 48, 60, false, true},
        {"the end line", 128, 60, false, true},
        {"the start pin's triangle", 51, 8, false, true},
        {"the end pin's triangle", 125, 8, false, true},
    };
    for (const std::int32_t mode : {0, 1, 2})
    {
        SCOPED_TRACE(mode);
        auto editor = Make(R"(loop-color="FF0000FF" pin-color="FF00FF00" pin-size="0.1" pin-line-size="2")",
                           EnvelopeRoles());
        editor->SetFunctionMode(mode);
        // The pins touch their points from inside the loop: the start pin begins at 48, and the
        // end pin ends at 118 + 10 = 128. That is why a pin's triangle has to cover the loop's
        // colour.
        ASSERT_EQ(editor->GetPinBounds(FunctionEditor::kLoopStartPin), juce::Rectangle<int>(48, 8, 10, 10));
        ASSERT_EQ(editor->GetPinBounds(FunctionEditor::kLoopEndPin), juce::Rectangle<int>(118, 8, 10, 10));
        // Black has neither blue nor green, so blue read below comes from the loop and green from
        // the pins' colour.
        juce::Image image = BlackImage(editor->getWidth(), editor->getHeight());
        {
            juce::Graphics g(image);
            editor->PaintOverlay(g);
        }
        for (const Probe& p : probes)
        {
            const juce::Colour seen = image.getPixelAt(p.mX, p.mY);
            if (mode == 2 && p.mLoop)
                EXPECT_EQ(seen, juce::Colour(0xFF0000FFu)) << p.mName << " " << ColourText(seen);
            else
                EXPECT_EQ(seen.getBlue(), 0) << p.mName << " " << ColourText(seen);
            // Smoothed edges can be dimmer than the full colour, so a green above 200 is enough.
            // In mode 0 green has to be missing altogether, while mode 1 is left open.
            if (mode == 2 && p.mPin)
            {
                EXPECT_GT(seen.getGreen(), 200) << p.mName << " " << ColourText(seen);
            }
            else if (mode == 0)
            {
                EXPECT_EQ(seen.getGreen(), 0) << p.mName << " " << ColourText(seen);
            }
        }
    }
}

TEST_F(FunctionEditorEditingTest, ANewPointLooksPressedUntilTheMouseLeavesIt)
{
    struct Case
    {
        const char* mName;
        juce::Point<float> mUp;
        bool mPressed;
    };
    const juce::Point<float> down = At(0.5f, 0.5f);
    const Case cases[] = {
        {"released where it stands", At(0.6f, 0.7f), true},
        // The point stops at the bottom of the usable area; the mouse goes on.
        {"released below the editor", {At(0.6f, 0.0f).x, 200.0f}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Store({0.0f});
        auto editor = Make();
        editor->mouseDown(Mouse(*editor, down.x, down.y));
        // The press creates the point and makes it the dragged one at once. The pointer is used
        // until after the release, so the drag has to move this point and not replace it.
        Corvell::JuceCorvellLib::DraggablePoint* point = editor->GetDraggedPoint();
        ASSERT_NE(point, nullptr);
        EXPECT_TRUE(point->HasPressedLook()) << "shown pressed from the click";
        editor->mouseDrag(Mouse(*editor, c.mUp.x, c.mUp.y, juce::ModifierKeys::leftButtonModifier, down));
        EXPECT_TRUE(point->HasPressedLook());
        // The look after the release depends on whether the mouse is still over the point. In the
        // second case the mouse is at y 200 while the point is held at the lower edge, y 108, so
        // the pressed look has to go.
        editor->mouseUp(Mouse(*editor, c.mUp.x, c.mUp.y, juce::ModifierKeys(), down));
        EXPECT_EQ(point->HasPressedLook(), c.mPressed);
    }
}

TEST_F(FunctionEditorEditingTest, TheMenusOfferWhatFitsAndDoIt)
{
    AddIndex(kSustain, kLimit, 2);
    AddIndex(kLoopStart, kLimit, 1);
    struct Case
    {
        const char* mName;
        int mMode;
        bool mSelected;
        std::vector<std::string> mTexts;
    };
    const Case cases[] = {
        {"function", 0, false, {"Delete point"}},
        {"envelope", 1, false, {"Delete point", "Set sustain"}},
        {"loopable envelope", 2, false, {"Delete point", "Set loop start", "Set loop end"}},
        {"selected point", 2, true, {"Delete selected points"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        Store({0.0f, 0.25f, 0.5f, 0.75f});
        auto editor = Make("", EnvelopeRoles());
        editor->SetFunctionMode(c.mMode);
        auto& point = *editor->GetFunction()[1].mPoint;
        // A ctrl-press puts the point into the selection. Its menu then acts on the whole
        // selection and leaves out the loop entries, even in mode 2.
        if (c.mSelected)
            editor->PointMouseDown(&point, 1, {}, Mouse(point, 1, 1, Ctrl()));
        // The runner answers in place of a user. 0 is what JUCE reports for a menu closed without
        // a choice, so the offered texts are checked and nothing is carried out.
        const ScopedMenuRunner runner(Answering(0));
        editor->PointMouseDown(&point, 1, {}, Mouse(point, 1, 1, Right()));
        EXPECT_EQ(mMenuTexts, c.mTexts);
        EXPECT_FALSE(editor->IsMenuOpen());
    }

    // The background menu: "Reset" puts back the default function and says so.
    Store({0.0f, 0.25f, 0.5f});
    auto editor = Make(R"(reset-value="0.25")");
    SignalRecorder reset(*editor, {"FunctionReset"});
    const ScopedMenuRunner runner(Answering(FunctionEditor::kResetItem));
    editor->mouseDown(Mouse(*editor, 20, 20, Right()));
    EXPECT_EQ(mMenuTexts, (std::vector<std::string> {"Reset", "Duplicate", "Horizontal Flip", "Vertical Flip"}));
    // The default function is a single point at x 0.5 on the level given by reset-value. The press
    // at (20, 20) was clear of the stored points, which lie at y 58, and so it opened the
    // background menu.
    EXPECT_EQ(Bytes(kData), RecordBytes({{0.5f, 0.25f}}));
    EXPECT_EQ(reset.Take(), (std::vector<std::string> {"FunctionReset()"}));
}

// The font instance is shared, so it is destroyed before each editor is built. Otherwise a font
// loaded earlier, perhaps by another test, would decide which cursor appears.
TEST_F(FunctionEditorEditingTest, TheDrawCursorIsThePenGlyphOrAStandardOne)
{
    AddIndex(kDrawMode, 4, 1);
    {
        // The test resources have no icon font: the standard cursor stands in.
        Corvell::JuceCorvellLib::AFont::DestroyInstance();
        auto editor = Make("", Role(kDrawMode, "draw-mode"));
        EXPECT_FALSE(editor->HasDrawCursorGlyph());
        EXPECT_TRUE(editor->getMouseCursor() == juce::MouseCursor::PointingHandCursor);
        // Leaving the draw mode has to change the cursor of the open editor at once, here to the
        // crosshair.
        mModel.HostChange(kDrawMode, 0.0f);
        EXPECT_TRUE(editor->getMouseCursor() == juce::MouseCursor::CrosshairCursor);
    }
    {
        // The fixture font's glyph: black on a clear 30-pixel square, its body left of the
        // middle (drawn from x -5) and above the baseline at the bottom.
        mModel.mParameters[kDrawMode].mValue = 1.0f / 3.0f;
        // The folder has to be redirected before the editor is built, because the glyph is fetched
        // during creation.
        const ScopedResourcesFolder fonts(std::filesystem::path(KEYSTRAND_TEST_FIXTURES));
        Corvell::JuceCorvellLib::AFont::DestroyInstance();
        auto editor = Make("", Role(kDrawMode, "draw-mode"));
        // The checks below run after the font is gone, so the editor has to hold the glyph's image
        // by itself. It also keeps this font from being used by later tests.
        Corvell::JuceCorvellLib::AFont::DestroyInstance();
        ASSERT_TRUE(editor->HasDrawCursorGlyph());
        const juce::Image& image = editor->GetDrawCursorImage();
        EXPECT_EQ(image.getWidth(), 30);
        EXPECT_GT(image.getPixelAt(4, 13).getAlpha(), 128);
        EXPECT_EQ(image.getPixelAt(4, 13).getBrightness(), 0.0f);
        EXPECT_EQ(image.getPixelAt(28, 2).getAlpha(), 0);
        EXPECT_EQ(image.getPixelAt(5, 29).getAlpha(), 0);
        EXPECT_FALSE(editor->getMouseCursor() == juce::MouseCursor::PointingHandCursor);
    }
}

TEST_F(FunctionEditorEditingTest, TheGridFadesItsMinorLinesAndShowsTheBipolarCentre)
{
    // 32 cells of 8 pixels from x 8; the lines are 2 pixels wide.
    AddGrid(kHorizontalGrid, 14);
    struct Case
    {
        const char* mName;
        // The curve colour is fully transparent in both cases. A visible curve at level 0.5 would
        // lie on the centre row and pass for the centre line.
        std::string mAttributes;
        bool mCentre;
    };
    for (const Case& c : {Case {"unipolar", R"(grid-color="ffffffff" curve-color="00000000")", false},
                          Case {"reset level in the middle", R"(grid-color="ffffffff" curve-color="00000000" reset-value="0.5")", true}})
    {
        SCOPED_TRACE(c.mName);
        auto editor = Make(c.mAttributes, Role(kHorizontalGrid, "horizontal-grid"));
        // 272 less the two margins of 8 leaves 256 pixels, 8 for each of the 32 cells.
        // UpdateChildrenBounds follows so that the layout is computed for the new size.
        editor->setBounds(0, 0, 272, 116);
        editor->UpdateChildrenBounds();
        const juce::Image image = PaintStage(*editor);
        for (int i = 0; i <= 32; ++i)
        {
            // 172 and 89 are 0.675 and 0.35 of 255. Multiples of 8 have to be tested first, since
            // they are multiples of 4 as well.
            const int expected = i % 8 == 0 ? 255 : (i % 4 == 0 ? 172 : 89);
            EXPECT_NEAR(image.getPixelAt(8 + 8 * i, 70).getRed(), expected, 2) << "line " << i;
        }
        // x 12 is midway between the vertical lines at 8 and 16, and y 58 is the middle of the
        // usable rows 8 to 108, so just a centre line can light this pixel.
        EXPECT_EQ(IsLit(image, 12, 58), c.mCentre) << "centre line";
        EXPECT_FALSE(IsLit(image, 12, 70));
    }
}

TEST_F(FunctionEditorEditingTest, AColourSlotRecoloursOrLogsABadText)
{
    Store({0.0f, 0.5f});
    auto editor = Make();
    const auto setCurve = GetSlotOf<void(const std::string&)>(*editor, "SetCurveColor");
    ASSERT_TRUE(setCurve);
    setCurve("ff00ff00");
    EXPECT_EQ(editor->GetFunction()[0].mSegment->mColour, juce::Colour(0xff00ff00));
    LogCapture log({"gui error"});
    // A text that cannot be read as a colour must neither throw nor recolour anything: the green
    // set before is still expected afterwards.
    EXPECT_NO_THROW(setCurve("not a colour"));
    log.Stop();
    EXPECT_NE(log.AllLines().find("not a colour"), std::string::npos) << log.AllLines();
    EXPECT_EQ(editor->GetFunction()[0].mSegment->mColour, juce::Colour(0xff00ff00));
}

TEST_F(FunctionEditorEditingTest, WithoutOpenGLTheCurveIsPaintedInSoftware)
{
    // One point on level 0.5: a flat line across at y 58, in the curve colour.
    Store({0.25f});
    auto editor = Make(R"(curve-color="ffff0000")");
    const juce::Image image = PaintStage(*editor);
    // x 27 is left of the only point, which stands at pixel 58, so this also shows that the line
    // of a periodic function goes on past its point to the edge.
    const juce::Colour on = image.getPixelAt(27, 58);
    EXPECT_GT(on.getRed(), 200);
    EXPECT_LT(on.getGreen(), 60);
    EXPECT_FALSE(IsLit(image, 27, 70));
    EXPECT_FALSE(IsLit(image, 27, 45));
}

TEST_F(FunctionEditorEditingTest, ShiftRotatesThePointsAndTheirSustainPointTogether)
{
    // Three grid cells: a step of 1/6.
    AddGrid(kHorizontalGrid, 2);
    AddIndex(kSustain, kLimit, 2);
    Store({0.0f, 0.5f, 0.9f});
    auto oneShot = Make(R"(edge-continuity="0")");
    // Rotating would move the fixed ends of a one-shot function, so the slot is not offered there
    // and the lookup comes back empty.
    EXPECT_FALSE(GetSlotOf<void(int)>(*oneShot, "Shift")) << "a one-shot function does not rotate";

    auto editor = Make("", Role(kHorizontalGrid, "horizontal-grid") + Role(kSustain, "sustain-point"));
    editor->SetFunctionMode(1);
    ASSERT_EQ(editor->GetSustainIndex(), 2);
    const auto shift = GetSlotOf<void(int)>(*editor, "Shift");
    ASSERT_TRUE(shift);
    // The step takes 0.9 to 1.0667, which wraps to 0.0667, while 0 and 0.5 go to 0.1667 and
    // 0.6667. The wrapped point now comes first, so the points have to be put back in order and
    // the sustain index carried from 2 to 0.
    shift(1);
    const std::vector<float> xs = Xs(*editor);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_NEAR(xs[0], 0.9f + 1.0f / 6.0f - 1.0f, 1e-5f);
    EXPECT_NEAR(xs[1], 1.0f / 6.0f, 1e-5f);
    EXPECT_NEAR(xs[2], 0.5f + 1.0f / 6.0f, 1e-5f);
    EXPECT_EQ(editor->GetSustainIndex(), 0) << "the sustain point wrapped to the front with its point";
    EXPECT_EQ(Bytes(kData)[0], 3);
}

TEST_F(FunctionEditorEditingTest, TheCurrentPresetPathIsJoinedToThePresetRoot)
{
    constexpr std::int32_t kPath = 12;
    AddValue(kPath, 0.0f);
    // The joined path has 20 characters, so it fits into 32 bytes with room for the zero that ends
    // it. The comparison at the end depends on that zero, because it reads the bytes as a C
    // string.
    mModel.mParameters[kPath].mMaxTextLength = 32;
    SetBytes(kPath, std::vector<std::uint8_t>(32, 0));
    mShared.mResourcesFolder = "/presets";
    auto editor = Make("", Role(kPath, "current-preset-path"));
    const auto set = GetSlotOf<void(const std::string&)>(*editor, "SetCurrentPresetRelativeToPresetRootFolder");
    ASSERT_TRUE(set);
    set("Lfo/Saw.xml");
    const std::vector<std::uint8_t> bytes = Bytes(kPath);
    // The stored block keeps its full length although the path fills just part of it.
    ASSERT_EQ(bytes.size(), 32u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "/presets/Lfo/Saw.xml");
}

} // namespace
