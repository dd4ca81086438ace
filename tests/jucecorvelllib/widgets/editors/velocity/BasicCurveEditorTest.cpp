/*
 * Drives a curve made of draggable points with synthetic mouse events. A left press on the
 * background inserts a point that follows the drag; dragging a point moves it between its
 * neighbours; a right click on an inner point removes it. The line and the filled area are then
 * checked as paths or as painted pixels. Points are compared by their centres, in pixels with y 0
 * at the top. An editor normally gets its bounds before it is told that its children are loaded,
 * and one test covers an editor that had no height then.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/velocity/BasicCurveEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::BasicCurveEditor;
using KeystrandTest::Mouse;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

/** A 200 x 100 curve "Curve" without images: points of 50 pixels, kept by their centres. */
class BasicCurveEditorTest : public testing::Test
{
protected:
    // The bounds are set before the loading call, where the end points are placed and sized from
    // them. A height of 0 stands for an editor that is not laid out yet.
    std::unique_ptr<BasicCurveEditor> Make(bool firstFixed = false, bool lastFixed = false, int gap = 0,
                                           int height = 100)
    {
        auto editor = std::make_unique<BasicCurveEditor>("Curve", false, firstFixed, lastFixed, gap);
        editor->setBounds(0, 0, 200, height);
        editor->UpdateAfterChildrenLoading();
        return editor;
    }

    // One string holds the number, the order and the places of the points, so a single comparison
    // covers all three.
    static std::string Centres(const BasicCurveEditor& editor)
    {
        std::string text;
        for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
        {
            const juce::Point<int> centre = editor.GetPointCentre(k);
            text += "(" + std::to_string(centre.x) + "," + std::to_string(centre.y) + ")";
        }
        return text;
    }

    /** A press on the background at (x, y), dragged to (toX, toY), released. */
    static void ClickAndDrag(BasicCurveEditor& editor, float x, float y, float toX, float toY,
                             juce::ModifierKeys mods = kLeft)
    {
        editor.mouseDown(Mouse(editor, x, y, mods));
        // A plain click sends no drag, so the tests that only click show that the press alone adds
        // the point.
        if (toX != x || toY != y)
            editor.mouseDrag(Mouse(editor, toX, toY, mods, {x, y}));
        editor.mouseUp(Mouse(editor, toX, toY, mods, {x, y}));
    }

    /** Presses point `index` and drags it by (dx, dy). */
    static void Drag(BasicCurveEditor& editor, std::size_t index, float dx, float dy)
    {
        // Unlike ClickAndDrag, the events go to the point itself and are in its own coordinates.
        // The grab at (10, 10) is off the centre, so the point must move by the difference and not
        // jump to the mouse.
        auto& point = *editor.GetPoint(index);
        point.mouseDown(Mouse(point, 10, 10, kLeft));
        point.mouseDrag(Mouse(point, 10 + dx, 10 + dy, kLeft, {10, 10}));
        point.mouseUp(Mouse(point, 10 + dx, 10 + dy, kLeft, {10, 10}));
    }

    // The editors are local to the tests, so they are gone before this member shuts JUCE down.
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(BasicCurveEditorTest, AFreshCurveHoldsItsTwoEnds)
{
    // Without a fixed end the second point waits at x 1, next to the first; fixing it puts it at
    // the width.
    EXPECT_EQ(Centres(*Make()), "(0,1)(1,0)");
    EXPECT_EQ(Centres(*Make(false, true)), "(0,1)(200,0)") << "the last point at the right edge, at the top";
    const auto editor = Make();
    EXPECT_EQ(editor->GetPoint(0)->getWidth(), 50) << "no bg-image: 50 pixels";
    EXPECT_EQ(editor->GetPoint(1)->getName(), "Curve1");
}

TEST_F(BasicCurveEditorTest, AClickAddsAPointThatFollowsTheMouse)
{
    const auto editor = Make(false, true);
    // Pressed at (100, 50) and released at (130, 20): the point ends up where the mouse was let
    // go.
    ClickAndDrag(*editor, 100, 50, 130, 20);
    ASSERT_EQ(editor->GetNbPoints(), 3u);
    EXPECT_EQ(Centres(*editor), "(0,1)(130,20)(200,0)");
    // The name carries the number of its creation, the third point being 2, whereas mIndex is its
    // place along the curve, here between the two ends.
    EXPECT_EQ(editor->GetPoint(1)->getName(), "Curve2");
    EXPECT_EQ(editor->GetPoint(1)->mIndex, 1);
    // The drag ended with the release: a later drag moves nothing.
    editor->mouseDrag(Mouse(*editor, 10, 10, kLeft, {130, 20}));
    EXPECT_EQ(Centres(*editor), "(0,1)(130,20)(200,0)");
    // Only the left button adds.
    ClickAndDrag(*editor, 50, 50, 50, 50, kRight);
    EXPECT_EQ(editor->GetNbPoints(), 3u);
}

TEST_F(BasicCurveEditorTest, ARightClickRemovesInnerPointsOnly)
{
    struct Case
    {
        std::size_t mIndex;
        std::string mCentres;
    };
    // Indices 0 and 3 are the ends and survive; 1 and 2 are the inner points.
    const std::vector<Case> cases {
        {0, "(0,1)(50,50)(150,30)(200,0)"},
        {3, "(0,1)(50,50)(150,30)(200,0)"},
        {1, "(0,1)(150,30)(200,0)"},
        {2, "(0,1)(50,50)(200,0)"},
    };
    for (const Case& c : cases)
    {
        const auto editor = Make(false, true);
        ClickAndDrag(*editor, 50, 50, 50, 50);
        ClickAndDrag(*editor, 150, 30, 150, 30);
        ASSERT_EQ(Centres(*editor), "(0,1)(50,50)(150,30)(200,0)");
        auto& point = *editor->GetPoint(c.mIndex);
        point.mouseDown(Mouse(point, 10, 10, kRight));
        point.mouseUp(Mouse(point, 10, 10, kRight));
        EXPECT_EQ(Centres(*editor), c.mCentres) << c.mIndex;
        // The points behind a removed one move up, so the stored indices must run from 0 without a
        // hole again.
        for (std::size_t k = 0; k < editor->GetNbPoints(); ++k)
            EXPECT_EQ(editor->GetPoint(k)->mIndex, static_cast<int>(k));
    }
}

TEST_F(BasicCurveEditorTest, APointMovesBetweenItsNeighboursAndTheEdges)
{
    struct Case
    {
        bool mFirstFixed, mLastFixed;
        std::size_t mIndex;
        float mDx, mDy;
        std::string mCentres;
    };
    // Points start at (0,1) (100,50) (200,0), the last one held at the right edge.
    const std::vector<Case> cases {
        {false, true, 0, 60, 20, "(60,21)(100,50)(200,0)"},
        {false, true, 0, 160, 0, "(100,1)(100,50)(200,0)"},
        {true, true, 0, 60, 20, "(0,21)(100,50)(200,0)"},
        {false, true, 1, 300, 300, "(0,1)(200,100)(200,0)"},
        {false, true, 1, -300, -300, "(0,1)(0,0)(200,0)"},
        {false, true, 2, -150, 40, "(0,1)(100,50)(200,40)"},
        {false, false, 2, -150, 40, "(0,1)(100,50)(100,40)"},
    };
    for (const Case& c : cases)
    {
        auto editor = Make(c.mFirstFixed, c.mLastFixed);
        // A free last point starts at x 1. It is moved to the right edge before the click, so that
        // the new point falls between the ends and the cases start alike.
        if (!c.mLastFixed)
            editor->ConstrainPoint(1, 200, 0);
        ClickAndDrag(*editor, 100, 50, 100, 50);
        Drag(*editor, c.mIndex, c.mDx, c.mDy);
        EXPECT_EQ(Centres(*editor), c.mCentres) << c.mIndex << " by " << c.mDx << "," << c.mDy;
    }
}

TEST_F(BasicCurveEditorTest, AFullCurveTakesNoMorePoints)
{
    const auto editor = Make(false, true);
    // The presses are 4 pixels apart, closer than the points are wide. They are sent straight to
    // the editor, so the points already there cannot catch them.
    for (int k = 0; k < 40; ++k)
        ClickAndDrag(*editor, 10.0f + 4.0f * static_cast<float>(k), 50, 10.0f + 4.0f * static_cast<float>(k), 50);
    EXPECT_EQ(editor->GetNbPoints(), BasicCurveEditor::kDefaultMaxPoints);
}

TEST_F(BasicCurveEditorTest, TheGapLeavesTheLineShortOfEachPoint)
{
    const auto editor = Make(false, true, 6);
    ClickAndDrag(*editor, 100, 60, 100, 60);
    std::vector<juce::Point<float>> ends;
    // A segment gives two elements here, its start and its end, with the position in x1 and y1.
    // Three points joined without a break would give three.
    for (juce::Path::Iterator it(editor->GetCurvePath()); it.next();)
        ends.emplace_back(it.x1, it.y1);
    ASSERT_EQ(ends.size(), 4u) << "two separate segments";
    // The four ends lie 6 pixels from a centre, two of them around the middle point. The tolerance
    // of 1.5 allows for rounding.
    EXPECT_NEAR(ends[0].getDistanceFrom({0.0f, 1.0f}), 6.0f, 1.5f);
    EXPECT_NEAR(ends[1].getDistanceFrom({100.0f, 60.0f}), 6.0f, 1.5f);
    EXPECT_NEAR(ends[2].getDistanceFrom({100.0f, 60.0f}), 6.0f, 1.5f);
    EXPECT_NEAR(ends[3].getDistanceFrom({200.0f, 0.0f}), 6.0f, 1.5f);
    // The area under it still reaches the centres.
    EXPECT_TRUE(editor->GetFillPath().getBounds().contains(juce::Point<float>(100.0f, 60.0f)));
}

TEST_F(BasicCurveEditorTest, AResizeScalesThePointsAndKeepsTheirSizeEven)
{
    struct Case
    {
        int mWidth, mHeight, mSize;
        std::string mMiddle;
    };
    // Points are about half the height in size: 200 gives 100, and 103 gives 52 where the half is
    // 51.5. With an even size, half of it is a whole number of pixels between corner and centre.
    // The middle point scales with the editor: y 50 * 1.03 = 51.5, cut to 51.
    for (const Case& c : {Case {400, 200, 100, "(200,100)"}, Case {200, 103, 52, "(100,51)"}})
    {
        const auto editor = Make(false, true);
        ClickAndDrag(*editor, 100, 50, 100, 50);
        editor->setSize(c.mWidth, c.mHeight);
        // The new size must be set before this call, which lays the points out over it.
        editor->UpdateChildrenBounds();
        EXPECT_EQ(editor->GetPoint(1)->getWidth(), c.mSize) << c.mHeight;
        const juce::Point<int> middle = editor->GetPointCentre(1);
        EXPECT_EQ("(" + std::to_string(middle.x) + "," + std::to_string(middle.y) + ")", c.mMiddle) << c.mHeight;
    }
}

TEST_F(BasicCurveEditorTest, AnEditorWithoutHeightAtLoadingStillSizesItsPoints)
{
    // At height 0 the point size cannot be worked out while loading, so it has to come from the
    // later size: half of 100.
    const auto editor = Make(false, true, 6, 0);
    editor->setSize(200, 100);
    ClickAndDrag(*editor, 100, 50, 100, 50);
    EXPECT_EQ(editor->GetScaledPointSize(), 50);
    EXPECT_EQ(editor->GetNbPoints(), 3u);
}

TEST_F(BasicCurveEditorTest, DrawsAGlowingLineOverAFadingShade)
{
    const auto editor = Make(false, true);
    // White over a black background makes the brightness of a pixel a measure of how strongly it
    // was painted.
    editor->GetForeground().SetColour(juce::Colours::white);
    // The line runs from (0,1) to (200,0) along the top; the shade fills below it.
    ClickAndDrag(*editor, 100, 50, 100, 50);
    const juce::Image image = KeystrandTest::PaintOverBlack(*editor);
    // Halfway from (0,1) to (100,50), so the first segment passes here.
    EXPECT_GT(image.getPixelAt(50, 25).getBrightness(), 0.8f) << "on the line";
    // Both pixels lie under the middle point, which is at y 50. The shade must weaken on the way
    // down.
    EXPECT_GT(image.getPixelAt(100, 70).getBrightness(), image.getPixelAt(100, 98).getBrightness());
    EXPECT_LT(image.getPixelAt(150, 98).getBrightness(), 0.05f);
}

} // namespace
