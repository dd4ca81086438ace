/*
 * Checks the function editor's drawing without opening a window: the frame handed to the render
 * thread, the numbers computed from it, the place of a scanner and the painted grid. Publish
 * stores a function and its settings, and TakePublished returns the latest frame; ComputeUniforms
 * works from such a frame alone. The curve tests use a fixture of 200 x 100 pixels with a margin
 * of 10, where level 0 lies at y 90 and level 1 at y 10. The grid tests paint on a transparent
 * image and read single pixels back, so the alpha tells how strong a line is.
 */
#include "tests/jucecorvelllib/widgets/editors/functions/FunctionTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"

#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::FunctionEditorRenderer;
using Frame = FunctionEditorRenderer::Frame;
using Settings = FunctionEditorRenderer::Settings;

// Puts x and y alternately into one list, the layout that BuildCurveVertices fills, so the two can
// be compared directly.
std::vector<float> Flatten(const std::vector<juce::Point<float>>& points)
{
    std::vector<float> flat;
    for (const auto& p : points)
    {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    return flat;
}

// Both sides run on one thread here, so the test covers which state is handed over and not the
// locking. Taking a frame again without a new publication gives the same frame.
TEST_F(FunctionFixture, TheRenderThreadSeesOnlyWhatWasPublished)
{
    FunctionEditorRenderer renderer;
    EXPECT_TRUE(renderer.TakePublished().vertices.empty()) << "nothing before the first publication";

    Add(0.0f, 0.0f);
    Add(1.0f, 1.0f, 300.0f);
    Settings settings;
    settings.curveColour = juce::Colour(0xFF00FF00u);
    renderer.Publish(mFunction, settings, true);
    std::vector<float> expected;
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, expected);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected);
    EXPECT_FLOAT_EQ(renderer.TakePublished().width, 200.0f);

    // Edits reach the render thread only with the next publication.
    Add(0.5f, 1.0f);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected);
    settings.curveColour = juce::Colour(0xFFFF0000u);
    // The false says that the curve is unchanged: the new settings go out, but the vertices stay
    // those of the last published curve, although the function has gained a point.
    renderer.Publish(mFunction, settings, false);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected) << "the curve was not marked changed";
    EXPECT_EQ(renderer.TakePublished().settings.curveColour, juce::Colour(0xFFFF0000u));
    renderer.Publish(mFunction, settings, true);
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, expected);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected);

    // Two publications between frames: the frame shows the later one.
    mFunction.Clear();
    // This publication carries the cleared curve and the next one just new settings. As no frame
    // is taken in between, the second must not make the first one's change of curve get lost.
    renderer.Publish(mFunction, settings, true);
    settings.lasso = { 1, 2, 3, 4 };
    renderer.Publish(mFunction, settings, false);
    const Frame& frame = renderer.TakePublished();
    // A function without points is a level line at mid height from margin to margin, (10, 50) to
    // (190, 50).
    EXPECT_EQ(Flatten(frame.vertices), (std::vector<float> { 10.0f, 50.0f, 190.0f, 50.0f }));
    EXPECT_EQ(frame.settings.lasso, juce::Rectangle<int>(1, 2, 3, 4));
}

// The thickness is 2.4 times the scale but at least 1, so a scale of 0.25 gives 1 and not 0.6; the
// glow is 6 times the scale. A feedback width of -1 stands for a tenth of the frame, 30 of 300,
// while a given width is multiplied by the scale, 5 * 2 = 10. The second scanner's x is passed on
// with stereo and is 0 without it.
TEST(FunctionEditorRendererUniforms, FollowTheEditorsSettings)
{
    struct Case
    {
        const char* what;
        float scale;
        float feedbackWidth;
        int firstSegment;
        bool stereo;
        float thickness, glow, width, x1;
        int feedback;
    };
    // Frame width 300, scanners at 40 and 70, point size 20.
    const Case cases[] = {
        { "defaults: a tenth of the width", 1.0f, -1.0f, 1, false, 2.4f, 6.0f, 30.0f, 0.0f, 1 },
        { "the width scales", 2.0f, 5.0f, 1, false, 4.8f, 12.0f, 10.0f, 0.0f, 1 },
        { "thin lines stay a pixel", 0.25f, 4.0f, 2, true, 1.0f, 1.5f, 1.0f, 70.0f, 1 },
        { "segment 0: no feedback", 1.0f, -1.0f, 0, true, 2.4f, 6.0f, 30.0f, 70.0f, 0 },
    };
    for (const Case& c : cases)
    {
        Frame frame;
        frame.width = 300.0f;
        frame.firstScannerX = 40.0f;
        frame.secondScannerX = 70.0f;
        frame.settings.scale = c.scale;
        frame.settings.feedbackWidth = c.feedbackWidth;
        // Segment 0 means that the scanner is on no segment, which turns off the feedback of the
        // curve and of the fill together.
        frame.settings.first.segment = c.firstSegment;
        frame.settings.stereoFeedback = c.stereo;
        frame.settings.pointSize = 20;
        frame.settings.bipolar = true;
        frame.settings.looped = false;
        frame.settings.feedbackType = 2;
        const auto u = FunctionEditorRenderer::ComputeUniforms(frame, 1.5f);
        EXPECT_FLOAT_EQ(u.thickness, c.thickness) << c.what;
        EXPECT_FLOAT_EQ(u.glowSize, c.glow) << c.what;
        EXPECT_FLOAT_EQ(u.feedbackWidth, c.width) << c.what;
        EXPECT_FLOAT_EQ(u.feedbackX0, 40.0f) << c.what;
        EXPECT_FLOAT_EQ(u.feedbackX1, c.x1) << c.what;
        EXPECT_EQ(u.curveFeedback, c.feedback) << c.what;
        EXPECT_EQ(u.fillFeedback, c.feedback) << c.what;
        EXPECT_EQ(u.stereo, c.stereo ? 1 : 0) << c.what;
        EXPECT_FLOAT_EQ(u.marginBottom, c.scale * 20.0f * 0.43f) << c.what;
        EXPECT_EQ(u.bipolar, 1);
        EXPECT_EQ(u.looped, 0);
        EXPECT_EQ(u.feedbackType, 2);
        EXPECT_FLOAT_EQ(u.time, 1.5f);
    }
}

// Segments count from 1, and segment k starts at the k-th point. The points lie at (10, 90), (100,
// 10) and (145, 50), so halfway along segment 1 is (55, 50). Segment 3 runs on to the first point
// one period later, at x 190, and its middle is (167.5, 70).
TEST_F(FunctionFixture, AScannerSitsOnTheCurveAtItsPhase)
{
    Add(0.0f, 0.0f);
    Add(0.5f, 1.0f, 400.0f);
    Add(0.75f, 0.5f);
    struct Case
    {
        const char* what;
        int segment;
        float phase;
        bool empty;
        float x;
        float y;
    };
    const float bent = mFunction.Evaluate(100.0f, 10.0f, 145.0f, 50.0f, 122.5f, 400.0f);
    const Case cases[] = {
        { "no segment", 0, 0.5f, true, 0.0f, 0.0f },
        { "past the last point", 4, 0.5f, true, 0.0f, 0.0f },
        { "straight, halfway", 1, 0.5f, false, 55.0f, 50.0f },
        { "at the start", 1, 0.0f, false, 10.0f, 90.0f },
        { "at the end", 1, 1.0f, false, 100.0f, 10.0f },
        { "bent", 2, 0.5f, false, 122.5f, bent },
        // From 145 to the first point one period on (10 + 180).
        { "the last segment", 3, 0.5f, false, 167.5f, 70.0f },
    };
    for (const Case& c : cases)
    {
        const auto box = FunctionEditorRenderer::ScannerBounds(mFunction, { c.segment, c.phase }, 40.0f, 1.5f);
        EXPECT_EQ(box.isEmpty(), c.empty) << c.what;
        if (c.empty)
            continue;
        // A size of 40 at a scale of 1.5 gives a box 30 wide, half of their product.
        EXPECT_FLOAT_EQ(box.getWidth(), 30.0f) << c.what;
        EXPECT_NEAR(box.getCentreX(), c.x, 1e-3f) << c.what;
        EXPECT_NEAR(box.getCentreY(), c.y, 1e-3f) << c.what;
    }

    // With the first point at 0.25 the last segment runs to 235: past the edge it wraps.
    mFunction.Clear();
    Add(0.25f, 0.0f);
    Add(0.75f, 1.0f);
    // 145 + 90 * 0.8 = 217 is beyond the right edge at 190, so one period of 180 is taken off and
    // the scanner stands at 37. The height needs no wrapping: 10 + 80 * 0.8 = 74.
    const auto box = FunctionEditorRenderer::ScannerBounds(mFunction, { 2, 0.8f }, 40.0f, 1.0f);
    EXPECT_NEAR(box.getCentreX(), 145.0f + 90.0f * 0.8f - 180.0f, 1e-3f);
    EXPECT_NEAR(box.getCentreY(), 10.0f + 80.0f * 0.8f, 1e-3f);
}

/** The grid of a 212 x 100 editor with a margin of 10 (usable 192 x 80), in white at alpha 200,
    painted on a transparent image. */
juce::Image PaintedGrid(int gridX, int gridY, bool bipolar)
{
    Corvell::JuceCorvellLib::ScreenProperty screen;
    // The usable 192 pixels divide evenly by 8, 12, 16, 24 and 32 columns, so the lines start on
    // whole pixels and their alpha is not spread over neighbours.
    screen.Init(212.0f, 100.0f, 10.0f);
    juce::Image image(juce::Image::ARGB, 212, 100, true);
    juce::Graphics g(image);
    FunctionEditorRenderer::PaintGrid(g, screen, gridX, gridY, juce::Colour(0xC8FFFFFFu), bipolar);
    return image;
}

TEST(FunctionEditorGrid, StrongerLinesMarkTheBeatsOfTheGrid)
{
    struct Case
    {
        int gridX;
        int line;
        int alpha;
    };
    // 32 columns of 6 px: every 8th line at full alpha, every other 4th at 0.675, the rest 0.35.
    const Case cases[] = {
        { 32, 0, 200 }, { 32, 8, 200 }, { 32, 4, 135 }, { 32, 12, 135 }, { 32, 1, 70 }, { 32, 31, 70 }, { 32, 32, 200 },
        { 16, 4, 200 }, { 16, 2, 70 }, { 12, 3, 200 }, { 12, 1, 70 }, { 8, 1, 200 }, { 24, 8, 200 }, { 24, 4, 70 },
    };
    for (const Case& c : cases)
    {
        const juce::Image image = PaintedGrid(c.gridX, 1, false);
        const int x = 10 + c.line * 192 / c.gridX;
        EXPECT_NEAR(image.getPixelAt(x, 30).getAlpha(), c.alpha, 2) << c.gridX << " line " << c.line;
        EXPECT_NEAR(image.getPixelAt(x + 1, 30).getAlpha(), c.alpha, 2) << c.gridX << " line " << c.line;
        EXPECT_EQ(image.getPixelAt(x + 2, 30).getAlpha(), 0) << c.gridX << " line " << c.line;
    }
}

// Column 100 lies between the vertical lines of the 16-column grid, which start at 94 and 106
// there, so the pixels read in it come from horizontal lines alone.
TEST(FunctionEditorGrid, BordersRowsAndTheBipolarMiddleLine)
{
    struct Case
    {
        int gridY;
        bool bipolar;
        int middle;
        int quarter;
    };
    // The middle row (50) is the bipolar line in the last vertical line's colour, or a faint row
    // of a grid of 2 or 4; the quarter row (30) only of a grid of 4.
    const Case cases[] = {
        { 1, false, 0, 0 },
        { 1, true, 200, 0 },
        { 2, false, 70, 0 },
        { 4, false, 70, 70 },
    };
    for (const Case& c : cases)
    {
        const juce::Image image = PaintedGrid(16, c.gridY, c.bipolar);
        EXPECT_NEAR(image.getPixelAt(100, 50).getAlpha(), c.middle, 2) << c.gridY << " " << c.bipolar;
        EXPECT_NEAR(image.getPixelAt(100, 30).getAlpha(), c.quarter, 2) << c.gridY << " " << c.bipolar;
        EXPECT_NEAR(image.getPixelAt(100, 10).getAlpha(), 200, 2) << "top border";
        EXPECT_NEAR(image.getPixelAt(100, 90).getAlpha(), 200, 2) << "bottom border";
    }
    // No column count paints the left line only, without dividing by zero.
    const juce::Image none = PaintedGrid(0, 1, false);
    EXPECT_NEAR(none.getPixelAt(10, 30).getAlpha(), 200, 2);
}

TEST(FunctionEditorGrid, TheSustainLineStandsAtTheLoopEndPin)
{
    Corvell::JuceCorvellLib::ScreenProperty screen;
    screen.Init(200.0f, 100.0f, 10.0f);
    juce::Image image(juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g(image);
        // A 4 px line at 90 + 10 - 2: columns 96..99, from row 10 to row 90.
        FunctionEditorRenderer::PaintSustainLine(g, screen, 90.0f, 4.0f, juce::Colour(0xFFFF0000u));
    }
    // The probes test the limits of the line: column 97 is within it, 95 and 100 are the first
    // columns outside on either side, and row 5 is in the margin above it.
    EXPECT_EQ(image.getPixelAt(97, 50), juce::Colour(0xFFFF0000u));
    EXPECT_EQ(image.getPixelAt(95, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(100, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(97, 5).getAlpha(), 0);
}

} // namespace
