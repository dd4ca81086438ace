#include "tests/jucecorvelllib/widgets/editors/functions/FunctionTestSupport.h"

#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"

#include <vector>

namespace
{

using namespace KeystrandTest;
using Corvell::JuceCorvellLib::FunctionEditorRenderer;
using Frame = FunctionEditorRenderer::Frame;
using Settings = FunctionEditorRenderer::Settings;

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
    renderer.Publish(mFunction, settings, false);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected) << "the curve was not marked changed";
    EXPECT_EQ(renderer.TakePublished().settings.curveColour, juce::Colour(0xFFFF0000u));
    renderer.Publish(mFunction, settings, true);
    mFunction.BuildCurveVertices(200.0f, 100.0f, 10.0f, 1000.0f, expected);
    EXPECT_EQ(Flatten(renderer.TakePublished().vertices), expected);

    // Two publications between frames: the frame shows the later one.
    mFunction.Clear();
    renderer.Publish(mFunction, settings, true);
    settings.lasso = { 1, 2, 3, 4 };
    renderer.Publish(mFunction, settings, false);
    const Frame& frame = renderer.TakePublished();
    EXPECT_EQ(Flatten(frame.vertices), (std::vector<float> { 10.0f, 50.0f, 190.0f, 50.0f }));
    EXPECT_EQ(frame.settings.lasso, juce::Rectangle<int>(1, 2, 3, 4));
}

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
        EXPECT_FLOAT_EQ(box.getWidth(), 30.0f) << c.what;
        EXPECT_NEAR(box.getCentreX(), c.x, 1e-3f) << c.what;
        EXPECT_NEAR(box.getCentreY(), c.y, 1e-3f) << c.what;
    }

    // With the first point at 0.25 the last segment runs to 235: past the edge it wraps.
    mFunction.Clear();
    Add(0.25f, 0.0f);
    Add(0.75f, 1.0f);
    const auto box = FunctionEditorRenderer::ScannerBounds(mFunction, { 2, 0.8f }, 40.0f, 1.0f);
    EXPECT_NEAR(box.getCentreX(), 145.0f + 90.0f * 0.8f - 180.0f, 1e-3f);
    EXPECT_NEAR(box.getCentreY(), 10.0f + 80.0f * 0.8f, 1e-3f);
}

} // namespace
