#pragma once

#include <juce_opengl/juce_opengl.h>

#include <functional>
#include <optional>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace Graphics
{
/** The path's curves as point lists; a closed sub-path's list ends on its first point. */
void FlattenPath(const juce::Path& path, std::vector<std::vector<juce::Point<float>>>& polylines);
} // namespace Graphics

/** Drawing routines for components that paint through OpenGL (compatibility profile, the
    toolkit's GL function table). Every routine runs on the rendering thread with the
    component's context current; none keeps state or takes a lock. Values the GUI thread
    changes reach them as copies taken under the component's lock or as atomics.
    @code
    // inside a component's OpenGL render hook:
    OpenGLHelpers::DrawFilledCircle({50, 50}, 20, 20, juce::Colours::white);
    OpenGLHelpers::CheckGLError(__FILE__, __LINE__);
    @endcode
*/
namespace OpenGLHelpers
{

using Points = std::vector<juce::Point<float>>;
using Cubic = std::array<juce::Point<float>, 4>;

/** The number of segments of an ellipse: at least 20, one more per two units of radius above 40. */
int EllipseSegments(float radiusX, float radiusY) noexcept;
/** The rim points of an ellipse, from straight down (0, 1) turning by 2 pi / segments; n + 1 of them. */
Points EllipseRim(juce::Point<float> centre, float radiusX, float radiusY, float grow = 0.0f);

void ComputeArcPoints(Points& points, juce::Point<float> centre, float radius, int segments, float startAngle,
                      float endAngle);
/** 20 samples per cubic segment, then the last end point. */
void BuildHighlightVertices(const std::vector<Cubic>& chain, Points& points);
/** Triangle-strip vertices (x, y pairs) of a stroked polyline, with bevels where it turns back. */
void BuildStrokeVertices(const Points& points, std::vector<float>& vertices, float thickness);

void SetColour(juce::Colour colour);
void DrawPolyline(const Points& points, juce::Colour inner, juce::Colour outer);
void DrawArcBand(int segments, juce::Point<float> centre, float radiusA, juce::Colour colourA, float radiusB,
                 juce::Colour colourB, float startAngle, float endAngle);
void DrawFilledCircle(juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour);
/** A fan of `segments` triangles from `centre` (in `inner`) to the arc of `radius` (in `outer`)
    between the two angles, measured from the x axis towards y. */
void DrawRadialGradient(int segments, juce::Point<float> centre, float radius, juce::Colour inner, juce::Colour outer,
                        float startAngle, float endAngle);
void DrawCircleOutline(juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour,
                       float thickness);
/** Runs `draw` clipped to the even-odd area of the triangle fan `fan`. */
void DrawStencilled(const std::vector<float>& fan, std::function<void()> draw);
/** The callback that fills `rectangle` with `colour`, for DrawStencilled. */
std::function<void()> MakeColouredRectangle(juce::Colour colour, juce::Rectangle<float> rectangle);
void RenderToFrameBuffer(juce::OpenGLFrameBuffer* frameBuffer, std::function<void()> draw,
                         std::optional<juce::Colour> clearColour);
void DrawTextureQuad(GLuint texture, juce::Rectangle<int> area, bool halfTurn, bool clear);
/** Darkens the four inner edges of a width x height rectangle. */
void DrawGlow(float width, float height, float sideThickness, float endThickness);
/** One draw of the segmented-bar shader: entries [first, first + count) uploaded, the quad
    spanning x from startX to endX. */
struct SegmentBatch
{
    int first = 0;
    int count = 0;
    float startX = 0.0f;
    float endX = 0.0f;
};

/** The batches of at most 64 entries that cover `entries` (x, extra pairs), neighbours sharing
    the entries within `overlap` units of their common edge. */
std::vector<SegmentBatch> ComputeSegmentBatches(const std::vector<juce::Point<float>>& entries, int count,
                                                int overlap);
/** Draws the bar shader batch by batch: uniforms "segments", "nb_segments", "width",
    "total_width", "offset_x", "height" and "iter", then `prepare`, then one textured quad. */
void SetupSegmentsShader(const std::vector<juce::Point<float>>& entries, int count, int overlap,
                         juce::Rectangle<float> area, std::function<void(juce::OpenGLShaderProgram*)> prepare,
                         juce::OpenGLShaderProgram* program);

/** Writes each pending GL error as "[OpenGL Error] NAME  at file : line" to the standard output. */
void CheckGLError(const char* file, int line);

} // namespace OpenGLHelpers

} // namespace Corvell::JuceCorvellLib
