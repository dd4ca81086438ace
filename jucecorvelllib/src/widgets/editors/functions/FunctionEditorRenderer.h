#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SmartComponentRenderState.h"
#include "jucecorvelllib/src/widgets/editors/functions/FunctionPoints.h"

#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <mutex>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** Draws a function editor's curve, its fill, its glow and the scanners with the
    "common/FunctionTracer" shader, and the lasso, on the OpenGL render thread; and, in
    software on the message thread, the grid under them and an envelope's sustain line.

    The render thread never reads the editor's point list: the message thread publishes a
    copy of everything a frame needs (the curve's vertices, the scanner positions, colours and
    flags) after each change, and the render thread takes the latest copy under a short lock.
    @code
    // Message thread, after every edit, resize, parameter read or scanner move:
    mRenderer.Publish(mFunction, tracerSettings, curveChanged);
    // FunctionEditor::RenderOpenGL, render thread:
    mRenderer.Render(*renderState);
    @endcode */
class FunctionEditorRenderer
{
public:
    static constexpr const char* kTracerProgram = "common/FunctionTracer";
    static constexpr const char* kLassoProgram = "common/Default";

    /** Where a scanner (a play position of the sound engine) is: its 1-based segment, 0 for
        none, and its phase along that segment. */
    struct Scanner
    {
        int segment = 0;
        float phase = 0.0f;
    };

    /** What the editor tells the renderer besides the points: its attributes and state. */
    struct Settings
    {
        float scale = 1.0f;
        bool looped = true;
        bool bipolar = false;
        juce::Colour curveColour { 0xFFFFFFFFu };
        juce::Colour feedbackColour { 0xFFFFFFFFu };
        /** Negative: a tenth of the editor's width. */
        float feedbackWidth = -1.0f;
        int feedbackType = 0;
        bool stereoFeedback = false;
        int pointSize = 40;
        Scanner first;
        Scanner second;
        /** In the editor's coordinates, y downwards. */
        juce::Rectangle<int> lasso;
    };

    /** The tracer's uniforms for one frame. */
    struct Uniforms
    {
        float time = 0.0f;
        int looped = 0;
        float thickness = 1.0f;
        float glowSize = 0.0f;
        int fillUnderCurve = 1;
        int alphaFill = 1;
        int bipolar = 0;
        juce::Colour colour;
        int curveFeedback = 0;
        int fillFeedback = 0;
        float feedbackWidth = 0.0f;
        float feedbackX0 = 0.0f;
        float feedbackX1 = 0.0f;
        juce::Colour feedbackColour;
        int feedbackType = 0;
        int stereo = 0;
        float marginBottom = 0.0f;
    };

    /** One frame's copy of the editor, as the render thread reads it. */
    struct Frame
    {
        /** The curve in pixels, y upwards. */
        std::vector<juce::Point<float>> vertices;
        Settings settings;
        float width = 0.0f;
        float height = 0.0f;
        float firstScannerX = 0.0f;
        float secondScannerX = 0.0f;
    };

    FunctionEditorRenderer() = default;
    FunctionEditorRenderer(const FunctionEditorRenderer&) = delete;
    FunctionEditorRenderer& operator=(const FunctionEditorRenderer&) = delete;

    // Message thread
    /** Hands a new frame to the render thread: the settings and scanner positions always, the
        curve's vertices rebuilt from `function` when `curveChanged` (else the last ones kept). */
    void Publish(const FunctionPoints& function, const Settings& settings, bool curveChanged);
    /** The square drawn for a scanner: side point size x scale / 2, centred on the curve at
        the scanner's phase of its segment, wrapped into the usable width; empty when the
        segment is 0 or past the last point. */
    static juce::Rectangle<float> ScannerBounds(const FunctionPoints& function, Scanner scanner, float pointSize,
                                                float scale);

    /** The editor's grid in software, under the handles: G + 1 vertical lines with every
        4th or 8th stronger, the top and bottom borders (and with `bipolar` the middle line) and
        V - 1 faint horizontal lines, each a 2 pixel wide outline. */
    static void PaintGrid(juce::Graphics& g, const ScreenProperty& screen, int gridX, int gridY,
                          juce::Colour gridColour, bool bipolar);
    /** The factor of the grid colour's alpha for vertical line i of `gridX`. */
    static float GridLineAlpha(int i, int gridX) noexcept;
    /** The sustain line of an envelope: a vertical line from the top margin to the bottom one
        at the loop end pin's x, less half the line. */
    static void PaintSustainLine(juce::Graphics& g, const ScreenProperty& screen, float pinX, float lineSize,
                                 juce::Colour colour);

    // Render thread
    /** Takes the latest published frame, when there is a newer one, and returns it. */
    const Frame& TakePublished();
    /** Draws the latest frame into the current viewport (the editor's area); nothing without
        vertices. */
    void Render(DeclarativeUI::SmartComponentRenderState& state);
    /** The uniforms of a frame at a running time. */
    static Uniforms ComputeUniforms(const Frame& frame, float time);
    /** Seconds of drawn frames since the first. */
    float GetRunningTime() const noexcept { return mRunningTime; }
    int GetFramesDrawn() const noexcept { return mFramesDrawn; }

private:
    void DrawLasso(DeclarativeUI::SmartComponentRenderState& state) const;

    // Message thread: the frame being prepared, the last curve built and the model's scratch.
    Frame mBack;
    std::vector<juce::Point<float>> mCurve;
    std::vector<float> mScratch;

    std::mutex mLock;
    Frame mPending;
    bool mFresh = false;

    // Render thread.
    Frame mFront;
    float mRunningTime = 0.0f;
    std::chrono::steady_clock::time_point mLastFrame {};
    bool mStarted = false;
    int mFramesDrawn = 0;
};

} // namespace Corvell::JuceCorvellLib
