/*
 * Turns the oscilloscope's display values into a line and draws it through OpenGL as one triangle
 * strip. A frame maps the values to points, drops repeats, widens the line into vertices and sends
 * them, returning early when nothing is left to stroke. The points and vertices are built anew for
 * the frame and not kept.
 */
#include "jucecorvelllib/src/graphics/OpenGLOscilloscope.h"

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

OpenGLOscilloscope::OpenGLOscilloscope(const std::string& name) : Oscilloscope(name)
{
    RegisterOpenGLUse();
}

std::unique_ptr<OpenGLOscilloscope> OpenGLOscilloscope::Create(const XmlNode* element, const std::string& title,
                                                               DeclarativeUI::SShared& shared)
{
    (void) shared;
    auto scope = std::make_unique<OpenGLOscilloscope>(title);
    scope->ReadZoom(element);
    return scope;
}

void OpenGLOscilloscope::RenderOpenGL()
{
    const int width = getWidth();
    const int height = getHeight();
    if (width <= 0 || height <= 0)
        return;
    std::vector<juce::Point<float>> points = TracePoints(mDisplay, height, mZoom);
    // A repeated point is a segment without a direction, which the stroke cannot turn at.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 2)
        return;
    std::vector<float> vertices;
    OpenGLHelpers::BuildStrokeVertices(points, vertices, kTraceThickness);
    if (vertices.empty())
        return;

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, height, 0.0, -1.0, 1.0); // y downwards, as the component's own coordinates
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    // The vertex pointer set below aims at a local vector. Popping the client attributes before
    // returning keeps later drawing from picking up an address that is gone by then.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    OpenGLHelpers::SetColour(juce::Colour(kTraceColour));
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    // Vertices are x, y pairs: 12 floats make 6 vertices, which the strip turns into 4 triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 2));
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace Corvell::JuceCorvellLib
