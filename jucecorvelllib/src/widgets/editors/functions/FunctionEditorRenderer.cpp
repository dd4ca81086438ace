/*
 * Turns the editor's points and settings into frames on the message thread and draws them with
 * OpenGL on the render thread. Publish fills a private back frame and swaps it into a pending
 * slot; Render swaps the pending frame to the front through TakePublished, derives the shader's
 * uniforms from it, and draws the curve, then the lasso. Only the pending frame and its fresh flag
 * are shared, and both are touched under the mutex alone. The grid and the sustain line bypass
 * this path and are painted directly through juce::Graphics.
 */
#include "jucecorvelllib/src/widgets/editors/functions/FunctionEditorRenderer.h"

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
void SetColourUniform(juce::OpenGLShaderProgram& program, const char* name, juce::Colour colour)
{
    program.setUniform(name, colour.getFloatRed(), colour.getFloatGreen(), colour.getFloatBlue(),
                       colour.getFloatAlpha());
}

// The strings must match the uniform names in the tracer shader. The int members select the
// integer overload of setUniform and the floats the float one, so changing a member's type here
// also requires the matching type in the shader.
void ApplyUniforms(juce::OpenGLShaderProgram& program, const FunctionEditorRenderer::Uniforms& u)
{
    program.setUniform("time", u.time);
    program.setUniform("looped", u.looped);
    program.setUniform("thickness", u.thickness);
    program.setUniform("glow_size", u.glowSize);
    program.setUniform("fill_under_curve", u.fillUnderCurve);
    program.setUniform("alpha_fill", u.alphaFill);
    program.setUniform("bipolar", u.bipolar);
    SetColourUniform(program, "color", u.colour);
    program.setUniform("curve_feedback", u.curveFeedback);
    program.setUniform("fill_feedback", u.fillFeedback);
    program.setUniform("feedback_width", u.feedbackWidth);
    program.setUniform("feedback_x0", u.feedbackX0);
    program.setUniform("feedback_x1", u.feedbackX1);
    SetColourUniform(program, "feedback_color", u.feedbackColour);
    program.setUniform("feedback_type", u.feedbackType);
    program.setUniform("stereo", u.stereo);
    program.setUniform("margin_bottom", u.marginBottom);
}
} // namespace

void FunctionEditorRenderer::Publish(const FunctionPoints& function, const Settings& settings, bool curveChanged)
{
    // No lock is needed while filling mBack, because only the message thread touches it. After the
    // previous swap it holds an older frame, so every field has to be written again on each call.
    mBack.settings = settings;
    mBack.width = function.mWidth;
    mBack.height = function.mHeight;
    // Without a valid segment the bounds are empty and their centre, and so this x, is 0.
    mBack.firstScannerX = ScannerBounds(function, settings.first, static_cast<float>(settings.pointSize),
                                        settings.scale).getCentreX();
    mBack.secondScannerX = settings.stereoFeedback ? ScannerBounds(function, settings.second,
                                                                   static_cast<float>(settings.pointSize),
                                                                   settings.scale).getCentreX()
                                                   : 0.0f;
    if (curveChanged)
    {
        function.BuildCurveVertices(function.mWidth, function.mHeight, function.mMargin, function.mMaxTension,
                                    mScratch);
        // The scratch holds x and y alternately: {0, 5, 10, 7} becomes the points (0, 5) and (10,
        // 7). The loop condition drops an unpaired last value.
        mCurve.clear();
        for (size_t i = 0; i + 1 < mScratch.size(); i += 2)
            mCurve.emplace_back(mScratch[i], mScratch[i + 1]);
    }
    // Copied even when the curve is unchanged, since the vertices left in mBack belong to an older
    // frame. mCurve keeps the latest curve whether or not the render thread took the frame that
    // introduced it.
    mBack.vertices = mCurve;

    // The lock covers only the swap, so the render thread never waits for the curve to be built.
    // If the pending frame was not taken yet, the new one replaces it and the skipped one returns
    // as mBack for reuse.
    const std::lock_guard<std::mutex> lock(mLock);
    std::swap(mPending, mBack);
    mFresh = true;
}

juce::Rectangle<float> FunctionEditorRenderer::ScannerBounds(const FunctionPoints& function, Scanner scanner,
                                                             float pointSize, float scale)
{
    const int count = static_cast<int>(function.size());
    const int k = scanner.segment;
    if (k <= 0 || k > count)
        return {};
    const FunctionPoint& start = function[static_cast<size_t>(k - 1)];
    // The last segment runs from the last point back to the first one, so its end level comes from
    // point 0.
    const FunctionPoint& end = function[static_cast<size_t>(k == count ? 0 : k)];
    const float b = start.mScreenX;
    const float yb = start.mScreenY;
    // The closing segment ends at the first point shifted right by one usable width, which keeps
    // its end to the right of its start. With usable width 200, the first point at 50 and the last
    // at 160, it ends at 250.
    const float c = k == count ? function.UsableWidth() + function.front().mScreenX : end.mScreenX;
    const float ye = end.mScreenY;

    float x = (c - b) * scanner.phase + b;
    float level = ye;
    // Evaluate is called only strictly between the ends: a segment without width, or a scanner at
    // its end, takes the end level, and one at its start takes the start level.
    if (b != c && c != x)
    {
        const float limit = std::fabs(function.mMaxTension);
        const float tension = std::clamp(start.GetTension(), -limit, limit);
        level = b != x ? function.Evaluate(b, yb, c, ye, x, tension) : yb;
    }
    // Brings a position on the closing segment back into view. Continuing the numbers above with
    // margin 10, width 220 and phase 0.8, x is 160 + 72 = 232, which exceeds 210 and becomes 32.
    // The level was computed before this, while x still lay between the segment's ends.
    if (x < function.mMargin)
        x += function.UsableWidth();
    else if (x > function.mWidth - function.mMargin)
        x -= function.UsableWidth();

    const float side = scale * pointSize / 2.0f;
    return { x - side / 2.0f, level - side / 2.0f, side, side };
}

float FunctionEditorRenderer::GridLineAlpha(int i, int gridX) noexcept
{
    if (gridX < 12)
        return 1.0f;
    if (gridX == 12)
        return i % 3 == 0 ? 1.0f : 0.35f;
    if (gridX == 16)
        return i % 4 == 0 ? 1.0f : 0.35f;
    if (gridX == 32)
        return i % 8 == 0 ? 1.0f : i % 4 == 0 ? 0.675f : 0.35f;
    return i % 8 == 0 ? 1.0f : 0.35f;
}

void FunctionEditorRenderer::PaintGrid(juce::Graphics& g, const ScreenProperty& screen, int gridX, int gridY,
                                       juce::Colour gridColour, bool bipolar)
{
    const float m = screen.mMargin;
    const float w = screen.UsableWidth();
    const float h = screen.UsableHeight();
    const auto scaled = [gridColour](float factor) {
        // An alpha of 200 with factor 0.35 gives 70. The cap at 255 keeps the cast within a byte.
        const float alpha = std::round(static_cast<float>(gridColour.getAlpha()) * factor);
        return gridColour.withAlpha(static_cast<juce::uint8>(std::min(alpha, 255.0f)));
    };
    // A one pixel border on a rectangle two pixels thick leaves no interior, so the outline looks
    // like a solid line.
    const auto outline = [&g](float x, float y, float width, float height) {
        g.drawRect(juce::Rectangle<float>(x, y, width, height), 1.0f);
    };

    // Zero or negative counts still run the loop once, drawing a single line at the left margin;
    // the test on columns below avoids dividing by zero.
    const int columns = std::max(gridX, 0);
    for (int i = 0; i <= columns; ++i)
    {
        g.setColour(scaled(GridLineAlpha(i, columns)));
        const float x = columns > 0 ? static_cast<float>(i) * w / static_cast<float>(columns) : 0.0f;
        outline(x + m, m, 2.0f, h);
    }
    // The borders take the colour of the last vertical line.
    outline(m, m, w, 2.0f);
    outline(m, screen.mHeight - m, w, 2.0f);
    if (bipolar)
        outline(m, h / 2.0f + m, w, 2.0f);

    g.setColour(scaled(0.35f));
    // Starts at 1 because the top border is already drawn, so a gridY of 1 or less adds no lines.
    for (int j = 1; j < gridY; ++j)
        outline(m, static_cast<float>(j) * h / static_cast<float>(gridY) + m, w, 2.0f);
}

void FunctionEditorRenderer::PaintSustainLine(juce::Graphics& g, const ScreenProperty& screen, float pinX,
                                              float lineSize, juce::Colour colour)
{
    const float m = screen.mMargin;
    // pinX is measured from the left margin, not from the editor's edge. The shift is at least one
    // pixel: 2 for a line size of 4, but 1 for a size of 1.
    const float x = pinX + m - std::max(lineSize / 2.0f, 1.0f);
    g.setColour(colour);
    g.drawLine(x, m, x, screen.mHeight - m, lineSize);
}

const FunctionEditorRenderer::Frame& FunctionEditorRenderer::TakePublished()
{
    const std::lock_guard<std::mutex> lock(mLock);
    // Without the flag, a second call with nothing new would swap the older frame back to the
    // front.
    if (mFresh)
    {
        // A swap: the render thread allocates nothing, the message thread reuses the old frame.
        std::swap(mFront, mPending);
        mFresh = false;
    }
    // The reference outlives the lock because only the render thread uses mFront; its contents
    // stay the same until the next call.
    return mFront;
}

FunctionEditorRenderer::Uniforms FunctionEditorRenderer::ComputeUniforms(const Frame& frame, float time)
{
    const Settings& s = frame.settings;
    Uniforms u;
    u.time = time;
    u.looped = s.looped ? 1 : 0;
    // Never thinner than one pixel: scale 0.25 would give 0.6 and is raised to 1.
    u.thickness = std::max(2.4f * s.scale, 1.0f);
    u.glowSize = 6.0f * s.scale;
    u.fillUnderCurve = 1;
    u.alphaFill = 1;
    u.bipolar = s.bipolar ? 1 : 0;
    u.colour = s.curveColour;
    u.curveFeedback = s.first.segment > 0 ? 1 : 0;
    u.fillFeedback = u.curveFeedback;
    // The automatic width follows the frame and ignores the scale: 500 pixels wide gives 50. An
    // explicit width is scaled instead.
    u.feedbackWidth = s.feedbackWidth < 0.0f ? frame.width * 0.1f : s.feedbackWidth * s.scale;
    u.feedbackX0 = frame.firstScannerX;
    u.feedbackX1 = s.stereoFeedback ? frame.secondScannerX : 0.0f;
    u.feedbackColour = s.feedbackColour;
    u.feedbackType = s.feedbackType;
    u.stereo = s.stereoFeedback ? 1 : 0;
    u.marginBottom = s.scale * static_cast<float>(s.pointSize) * 0.43f;
    return u;
}

void FunctionEditorRenderer::Render(DeclarativeUI::SmartComponentRenderState& state)
{
    const Frame& frame = TakePublished();
    const float w = frame.width;
    const float h = frame.height;
    // The negated comparisons also reject NaN. Both early returns come before any matrix or
    // attribute is pushed, so the stacks stay balanced.
    if (frame.vertices.empty() || !(w > 0.0f) || !(h > 0.0f))
        return;
    if (!state.UseShaderProgram(kTracerProgram))
        return;
    juce::OpenGLShaderProgram* program = state.GetShaderProgram(kTracerProgram);

    // The lasso is drawn by the fixed pipeline in these units; the tracer maps them itself.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, w, 0.0, h, -w, w);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();

    const auto now = std::chrono::steady_clock::now();
    // The first drawn frame only records the clock, so the time starts at 0. Calls that returned
    // early do not update mLastFrame, and the next drawn frame adds the whole gap.
    if (mStarted)
        mRunningTime += static_cast<float>(
            static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now - mLastFrame).count())
            * 1e-6);
    mLastFrame = now;
    mStarted = true;

    // Saves the blend switch, the blend function and the current colour, all of which are changed
    // before the matching pop.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Uniforms uniforms = ComputeUniforms(frame, mRunningTime);
    // The shader reads 64 vertices per draw; the helper uploads them zero-padded, batch by batch.
    OpenGLHelpers::SetupSegmentsShader(
        frame.vertices, static_cast<int>(frame.vertices.size()), static_cast<int>(std::ceil(uniforms.glowSize)),
        { 0.0f, 0.0f, w, h },
        [&uniforms](juce::OpenGLShaderProgram* p) {
            if (p != nullptr)
                ApplyUniforms(*p, uniforms);
        },
        program);
    // Has to run before the pops, as it relies on the blending and the pixel projection set above.
    DrawLasso(state);
    glPopAttrib();

    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    ++mFramesDrawn;
}

void FunctionEditorRenderer::DrawLasso(DeclarativeUI::SmartComponentRenderState& state) const
{
    // Switched before the size test, so the tracer program is replaced even when there is no lasso
    // to draw.
    state.UseShaderProgram(kLassoProgram);
    const juce::Rectangle<int>& lasso = mFront.settings.lasso;
    if (lasso.getWidth() <= 0 || lasso.getHeight() <= 0)
        return;
    // The lasso is kept with y downwards; the frame counts upwards.
    const float h = mFront.height;
    const auto x0 = static_cast<float>(lasso.getX());
    const auto x1 = static_cast<float>(lasso.getRight());
    // In a frame 200 high, a lasso from y 30 to 80 is drawn from 170 down to 120.
    const float y0 = h - static_cast<float>(lasso.getY());
    const float y1 = h - static_cast<float>(lasso.getBottom());
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

} // namespace Corvell::JuceCorvellLib
