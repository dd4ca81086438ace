/*
 * Drives DeprecatedBasicCurveEditor with made-up mouse events and reads the outcome back as point
 * corners, paths or pixels. Make builds, sizes and loads an editor, Click and Drag act on it, and
 * Corners packs the points into one string, so a single comparison covers their number, order and
 * place. A corner is the top left of a point, so the centre that the curve runs through lies half
 * a point size further right and down. After a setSize the tests call UpdateChildrenBounds
 * themselves before they read positions.
 */
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/jucecorvelllib/widgets/OlderSliderTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/velocity/DeprecatedBasicCurveEditor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using Corvell::JuceCorvellLib::DeprecatedBasicCurveEditor;
using KeystrandTest::Mouse;

const juce::ModifierKeys kLeft = juce::ModifierKeys::leftButtonModifier;
const juce::ModifierKeys kRight = juce::ModifierKeys::rightButtonModifier;

/** A 200 x 100 curve "Curve" without images: points of 40 pixels, free area 160 x 60. */
class DeprecatedBasicCurveEditorTest : public testing::Test
{
protected:
    std::unique_ptr<DeprecatedBasicCurveEditor> Make(bool firstFixed = false, bool lastFixed = false, int gap = 0,
                                                     int width = 200, int height = 100)
    {
        auto editor = std::make_unique<DeprecatedBasicCurveEditor>("Curve", false, firstFixed, lastFixed, gap);
        // The size has to be set before loading: the height at this moment becomes the reference
        // that later sizes scale points and gap against. Loaded at 100, a gap of 10 is drawn as 20
        // at height 200; loaded at 200, it stays 10.
        editor->setBounds(0, 0, width, height);
        editor->UpdateAfterChildrenLoading();
        return editor;
    }

    static std::string Corners(const DeprecatedBasicCurveEditor& editor)
    {
        std::string text;
        for (std::size_t k = 0; k < editor.GetNbPoints(); ++k)
        {
            const auto* point = editor.GetPoint(k);
            text += "(" + std::to_string(point->getX()) + "," + std::to_string(point->getY()) + ")";
        }
        return text;
    }

    // Sends the events straight to the editor, with no search for the component under the mouse. A
    // click at a spot that a point already covers therefore still reaches the editor, which the
    // tests with crowded points rely on.
    static void Click(DeprecatedBasicCurveEditor& editor, float x, float y, juce::ModifierKeys mods = kLeft)
    {
        editor.mouseDown(Mouse(editor, x, y, mods));
        editor.mouseUp(Mouse(editor, x, y, mods));
    }

    /** Presses point `index` and drags it by (dx, dy). */
    static void Drag(DeprecatedBasicCurveEditor& editor, std::size_t index, float dx, float dy)
    {
        auto& point = *editor.GetPoint(index);
        point.mouseDown(Mouse(point, 5, 5, kLeft));
        // Positions are in the point's own coordinates, and (dx, dy) is the whole way from the
        // press at (5, 5), not a step from the last event.
        point.mouseDrag(Mouse(point, 5 + dx, 5 + dy, kLeft, {5, 5}));
        point.mouseUp(Mouse(point, 5 + dx, 5 + dy, kLeft, {5, 5}));
    }

    // JUCE components need this set up first. As a fixture member it exists before a test body
    // runs and outlives the editors, which are locals of the tests.
    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(DeprecatedBasicCurveEditorTest, AFreshCurveHoldsItsTwoEnds)
{
    const auto editor = Make();
    // Corner y 60 is the bottom of the free area, since 60 + 40 = 100. The curve thus starts at
    // the lower left and ends at the upper right.
    EXPECT_EQ(Corners(*editor), "(0,60)(160,0)");
    EXPECT_EQ(editor->GetPoint(0)->getName(), "Curve0");
    EXPECT_EQ(editor->GetPoint(1)->getName(), "Curve1");
    EXPECT_EQ(editor->GetPoint(0)->getWidth(), 40) << "no bg-image: 40 pixels";
    EXPECT_TRUE(editor->IsModified());
}

TEST_F(DeprecatedBasicCurveEditorTest, ALeftClickAddsAPointCentredUnderTheMouse)
{
    const auto editor = Make();
    Click(*editor, 100, 50);
    ASSERT_EQ(editor->GetNbPoints(), 3u);
    // Half a point, 20, comes off both coordinates: (100, 50) gives the corner (80, 30).
    EXPECT_EQ(Corners(*editor), "(0,60)(80,30)(160,0)");
    // The number in the name follows the order of creation, while GetIndex gives the place along
    // the curve. The third point made is "Curve2" but sits at index 1.
    EXPECT_EQ(editor->GetPoint(1)->getName(), "Curve2");
    EXPECT_EQ(editor->GetPoint(1)->GetIndex(), 1);
    EXPECT_TRUE(editor->GetStrokePath().getBounds().contains(100.0f, 50.0f));

    // A second click at the same x goes after the first one.
    Click(*editor, 100, 70);
    EXPECT_EQ(editor->GetPoint(2)->getName(), "Curve3");
    EXPECT_EQ(Corners(*editor), "(0,60)(80,30)(80,50)(160,0)");

    // Adding points sets the flag, so it is cleared here to show that the right click itself
    // changes nothing.
    editor->SetModified(false);
    Click(*editor, 150, 50, kRight);
    EXPECT_EQ(editor->GetNbPoints(), 4u) << "only the left button adds";
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(DeprecatedBasicCurveEditorTest, ARightClickRemovesInnerPointsOnly)
{
    struct Case
    {
        std::size_t mIndex;
        std::string mCorners;
    };
    // The clicks at (60, 50) and (140, 30) give the inner points 1 and 2. The ends, 0 and 3, must
    // survive a right click, so their rows expect the unchanged curve.
    const std::vector<Case> cases {
        {0, "(0,60)(40,30)(120,10)(160,0)"},
        {3, "(0,60)(40,30)(120,10)(160,0)"},
        {1, "(0,60)(120,10)(160,0)"},
        {2, "(0,60)(40,30)(160,0)"},
    };
    for (const Case& c : cases)
    {
        const auto editor = Make();
        Click(*editor, 60, 50);
        Click(*editor, 140, 30);
        ASSERT_EQ(Corners(*editor), "(0,60)(40,30)(120,10)(160,0)");
        auto& point = *editor->GetPoint(c.mIndex);
        // Removal happens on the press, with no release needed. The reference must not be used
        // after this line, because the point may have left the curve.
        point.mouseDown(Mouse(point, 5, 5, kRight));
        EXPECT_EQ(Corners(*editor), c.mCorners) << c.mIndex;
        // Indexes have to close up after a removal: once point 1 is gone, the former point 2
        // answers to 1.
        for (std::size_t k = 0; k < editor->GetNbPoints(); ++k)
            EXPECT_EQ(editor->GetPoint(k)->GetIndex(), static_cast<int>(k));
    }
}

TEST_F(DeprecatedBasicCurveEditorTest, APointMovesBetweenItsNeighboursAndTheEdges)
{
    struct Case
    {
        // Fixing an end locks its x only. With the first one fixed, a drag by (50, -20) moves
        // (0,60) to (0,40).
        bool mFirstFixed, mLastFixed;
        std::size_t mIndex;
        float mDx, mDy;
        std::string mCorners;
    };
    // Points start at (0,60) (80,30) (160,0).
    const std::vector<Case> cases {
        {false, false, 0, 50, 0, "(50,60)(80,30)(160,0)"},
        {false, false, 0, 500, 0, "(80,60)(80,30)(160,0)"},
        {true, false, 0, 50, -20, "(0,40)(80,30)(160,0)"},
        {false, false, 2, -100, 0, "(0,60)(80,30)(80,0)"},
        {false, true, 2, -100, 30, "(0,60)(80,30)(160,30)"},
        {false, false, 1, 300, 300, "(0,60)(160,60)(160,0)"},
        {false, false, 1, -300, -300, "(0,60)(0,0)(160,0)"},
    };
    // A neighbour's x is a limit that may be reached but not passed: point 0 dragged by 500 stops
    // at 80, right above point 1. The height is held only by the edges, so point 1 dragged by
    // (300, 300) ends at (160,60).
    for (const Case& c : cases)
    {
        const auto editor = Make(c.mFirstFixed, c.mLastFixed);
        Click(*editor, 100, 50);
        Drag(*editor, c.mIndex, c.mDx, c.mDy);
        EXPECT_EQ(Corners(*editor), c.mCorners) << c.mIndex << " by " << c.mDx << "," << c.mDy;
    }
}

TEST_F(DeprecatedBasicCurveEditorTest, AFullCurveTakesNoMorePoints)
{
    const auto editor = Make();
    // With the two ends, 40 clicks would make 42 points. The test can only hold while the maximum
    // is 42 or less; a larger one needs more clicks.
    for (int k = 0; k < 40; ++k)
        Click(*editor, 30.0f + 4.0f * static_cast<float>(k), 50);
    EXPECT_EQ(editor->GetNbPoints(), DeprecatedBasicCurveEditor::kDefaultMaxPoints);
}

TEST_F(DeprecatedBasicCurveEditorTest, TheGapScalesWithTheHeight)
{
    // Reference height 100, drawn at 200: the gap of 10 becomes 20.
    const auto editor = Make(false, false, 10);
    editor->setSize(200, 200);
    editor->UpdateChildrenBounds();
    std::vector<juce::Point<float>> ends;
    // For a start or a line element, x1 and y1 hold the position it leads to, so the two elements
    // of a single segment yield its two ends.
    for (juce::Path::Iterator it(editor->GetStrokePath()); it.next();)
        ends.emplace_back(it.x1, it.y1);
    ASSERT_EQ(ends.size(), 2u);
    const juce::Point<float> first = editor->GetPoint(0)->getBounds().getCentre().toFloat();
    const juce::Point<float> last = editor->GetPoint(1)->getBounds().getCentre().toFloat();
    EXPECT_NEAR(ends[0].getDistanceFrom(first), 20.0f, 1.5f);
    EXPECT_NEAR(ends[1].getDistanceFrom(last), 20.0f, 1.5f);
    // The area under the curve still reaches the centres.
    EXPECT_TRUE(editor->GetFillPath().getBounds().contains(first));
}

TEST_F(DeprecatedBasicCurveEditorTest, CloseCentresStillGiveASegmentPastTheMiddle)
{
    // Loaded at height 200, so that is the reference: points stay 40 wide, the gap stays 10 and
    // the free area is 160 x 160.
    const auto editor = Make(false, false, 10, 200, 200);
    // 0.0625 of 160 is 10, which puts the first two centres at x 20 and 30, at the same height.
    editor->SetNormalizedPoints({{0.0f, 0.0f}, {0.0625f, 0.0f}, {1.0f, 1.0f}});
    // The first two centres are 10 apart: the segment's ends cross over.
    juce::Path::Iterator it(editor->GetStrokePath());
    ASSERT_TRUE(it.next());
    const float start = it.x1;
    ASSERT_TRUE(it.next());
    // Each end is moved by the full gap even when the centres are closer than two gaps: the start
    // goes to 20 + 10 = 30 and the end to 30 - 10 = 20.
    EXPECT_GT(start, it.x1);
}

TEST_F(DeprecatedBasicCurveEditorTest, ALonePointWithAGapReplacesTheCurveItWasGiven)
{
    const auto editor = Make(false, false, 10);
    // Makes sure there is a segment to lose; otherwise the empty path below would prove nothing.
    ASSERT_FALSE(editor->GetStrokePath().isEmpty());
    editor->SetNormalizedPoints({{0.5f, 0.5f}});
    EXPECT_TRUE(editor->GetStrokePath().isEmpty()) << "no neighbour, no segment";
    // The area under the lone centre (100, 50), from edge to edge.
    EXPECT_EQ(editor->GetFillPath().getBounds(), juce::Rectangle<float>(0.0f, 50.0f, 200.0f, 50.0f));
}

TEST_F(DeprecatedBasicCurveEditorTest, AResizeKeepsRelativePositionsAndAnEvenPointSize)
{
    struct Case
    {
        int mWidth, mHeight, mSize;
    };
    // Height 103 gives 40 * 1.03 = 41.2, and the expected size is the even number above it, 42,
    // which leaves a whole-pixel centre.
    for (const Case& c : {Case {400, 200, 80}, Case {200, 103, 42}, Case {100, 50, 20}})
    {
        const auto editor = Make();
        Click(*editor, 100, 50);
        editor->setSize(c.mWidth, c.mHeight);
        editor->UpdateChildrenBounds();
        for (std::size_t k = 0; k < editor->GetNbPoints(); ++k)
            EXPECT_EQ(editor->GetPoint(k)->getWidth(), c.mSize) << c.mHeight;
        // The left corner follows the width alone: 80 of 200 becomes 160 of 400. At 200 x 103 it
        // stays at 80 although the point has grown to 42.
        EXPECT_EQ(editor->GetPoint(1)->getX(), 80 * c.mWidth / 200) << c.mWidth;
    }
}

TEST_F(DeprecatedBasicCurveEditorTest, AnEditorWithoutHeightAtLoadingStillSizesItsPoints)
{
    // With height 0 at loading there is no usable reference to divide by. The later size must
    // still lead to the normal 40 pixels.
    const auto editor = Make(false, false, 10, 200, 0);
    editor->setSize(200, 100);
    editor->UpdateChildrenBounds();
    Click(*editor, 100, 50);
    EXPECT_EQ(editor->GetScaledPointSize(), 40);
    EXPECT_EQ(editor->GetNbPoints(), 3u);
}

TEST_F(DeprecatedBasicCurveEditorTest, ALonePointStaysInsideTheEditor)
{
    const auto editor = Make();
    editor->SetNormalizedPoints({{0.5f, 0.5f}});
    ASSERT_EQ(editor->GetNbPoints(), 1u);
    // Without neighbours only the edges limit the point, so it can reach the far corner of the
    // free area on both axes.
    Drag(*editor, 0, 500, 500);
    EXPECT_EQ(Corners(*editor), "(160,60)");
    Drag(*editor, 0, -500, -500);
    EXPECT_EQ(Corners(*editor), "(0,0)");
}

TEST_F(DeprecatedBasicCurveEditorTest, NormalisedPointsGrowUpwards)
{
    const auto editor = Make();
    // Input outside 0 to 1 is limited first: (-0.2, 1.7) becomes (0, 1), the upper left. For y
    // 0.25 the corner is (1 - 0.25) * 60 = 45.
    editor->SetNormalizedPoints({{-0.2f, 1.7f}, {0.5f, 0.25f}, {1.0f, 0.0f}});
    EXPECT_EQ(Corners(*editor), "(0,0)(80,45)(160,60)");
    const auto points = editor->GetNormalizedPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[0].y, 1.0f);
    EXPECT_FLOAT_EQ(points[1].x, 0.5f);
    EXPECT_FLOAT_EQ(points[1].y, 0.25f);
}

TEST_F(DeprecatedBasicCurveEditorTest, DrawsTheCurveAndShadesBelowIt)
{
    const auto editor = Make();
    editor->GetForeground().SetColour(juce::Colours::white);
    // The curve runs from (20,80) to (180,20).
    const juce::Image image = KeystrandTest::PaintOverBlack(*editor);
    // The four samples are the middle of the line, 10 pixels below its upper end, just above the
    // bottom edge, and the empty upper left.
    const juce::Colour onLine = image.getPixelAt(100, 50);
    const juce::Colour underTop = image.getPixelAt(180, 30);
    const juce::Colour nearBottom = image.getPixelAt(100, 98);
    const juce::Colour aboveLine = image.getPixelAt(30, 5);
    EXPECT_GT(onLine.getBrightness(), 0.8f);
    EXPECT_GT(underTop.getBrightness(), nearBottom.getBrightness()) << "the shade fades downwards";
    // The small allowance lets the shade fade to nothing at the bottom, where it may equal the
    // bare background.
    EXPECT_GT(nearBottom.getBrightness(), aboveLine.getBrightness() - 0.001f);
    EXPECT_LT(aboveLine.getBrightness(), 0.1f);
}

} // namespace
