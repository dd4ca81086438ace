/*
 * Turns shapes into vertex lists and submits them to fixed-function OpenGL. The geometry routines
 * compute rims, arcs, curve samples, strokes and shader batches without touching GL; the drawing
 * routines send such points through client arrays or glBegin/glEnd. Where two outlines form a
 * band, both are built with the same segment count so that their points pair up by index. The
 * stencil and framebuffer routines set GL state around a callback, which therefore has to do its
 * drawing before they return.
 */
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <cmath>
#include <cstdio>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{

constexpr float kByteToFloat = 0.003921569f;
constexpr float kFullTurn = 6.2831855f;

// A zero vector stays zero, so coinciding points cause no division by zero here.
juce::Point<float> Unit(juce::Point<float> v) noexcept
{
    const float length = std::hypot(v.x, v.y);
    return length > 0.0f ? v / length : juce::Point<float>();
}

// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
juce::Point<float> Normal(juce::Point<float> u) noexcept
{
    return {-u.y, u.x};
}

float Dot(juce::Point<float> a, juce::Point<float> b) noexcept
{
    return a.x * b.x + a.y * b.y;
}

void DrawClientArray(GLenum mode, const std::vector<float>& vertices)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    // GL reads the caller's memory during glDrawArrays, so the vector need only outlive this call.
    // No buffer may be bound to GL_ARRAY_BUFFER, or the pointer would be taken as an offset into
    // it.
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}

} // namespace

void Graphics::FlattenPath(const juce::Path& path, std::vector<std::vector<juce::Point<float>>>& polylines)
{
    if (path.isEmpty())
        return;
    juce::PathFlatteningIterator it(path, {}, juce::Path::defaultToleranceForMeasurement);
    // Starts true so that the first point opens a list of its own; results are appended after
    // whatever `polylines` already holds.
    bool startNew = true;
    while (it.next())
    {
        if (startNew)
            polylines.emplace_back();
        polylines.back().emplace_back(it.x1, it.y1);
        startNew = it.closesSubPath;
        // A segment adds just its start point, as the next one begins where it ends. The closing
        // segment has no successor, so its end is added too.
        if (it.closesSubPath)
            polylines.back().emplace_back(it.x2, it.y2);
    }
}

namespace OpenGLHelpers
{

int EllipseSegments(float radiusX, float radiusY) noexcept
{
    return static_cast<int>(std::max(20.0f, 0.5f * std::max(radiusX, radiusY)));
}

// Rotates a unit vector step by step, needing one sine and cosine for the whole rim. The last
// point repeats the first, up to rounding, which closes fans and strips. `grow` does not affect
// the segment count, so rims grown by different amounts still match point for point.
Points EllipseRim(juce::Point<float> centre, float radiusX, float radiusY, float grow)
{
    const int n = EllipseSegments(radiusX, radiusY);
    const float step = kFullTurn / static_cast<float>(n);
    const float c = std::cos(step);
    const float s = std::sin(step);
    float v = 0.0f;
    float w = 1.0f;
    Points rim;
    rim.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
    {
        rim.emplace_back(centre.x + (radiusX + grow) * v, centre.y + (radiusY + grow) * w);
        const float turned = v * c - w * s;
        w = v * s + w * c;
        v = turned;
    }
    return rim;
}

void ComputeArcPoints(Points& points, juce::Point<float> centre, float radius, int segments, float startAngle,
                      float endAngle)
{
    points.reserve(points.size() + static_cast<std::size_t>(std::max(segments, 0)) + 1);
    // Written as a negation so that a NaN angle is rejected too. Nothing is appended then;
    // otherwise `segments` + 1 points are, so 4 segments from 0 to pi give points 45 degrees
    // apart, both ends included.
    if (!(endAngle > startAngle) || segments < 1)
        return;
    const float step = (endAngle - startAngle) / static_cast<float>(segments);
    for (int i = 0; i <= segments; ++i)
    {
        const float angle = startAngle + static_cast<float>(i) * step;
        points.emplace_back(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
    }
}

void BuildHighlightVertices(const std::vector<Cubic>& chain, Points& points)
{
    points.clear();
    if (chain.empty())
        return;
    points.reserve(20 * chain.size() + 1);
    for (const Cubic& p : chain)
    {
        int samples = 0;
        // The sample counter guards against rounding: twenty additions of 0.05f may end just below
        // 1 and would allow a 21st sample. A cubic's end is left out because the next one is
        // expected to start there, so two cubics give 41 points.
        for (float t = 0.0f; t < 1.0f && samples < 20; t += 0.05f, ++samples)
        {
            const float u = 1.0f - t;
            points.push_back(p[0] * (u * u * u) + p[1] * (3 * t * u * u) + p[2] * (3 * t * t * u) + p[3] * (t * t * t));
        }
    }
    points.push_back(chain.back()[3]);
}

// Pads the line with a neighbour beyond each end, so that every segment can be joined using its
// previous and next directions. Each segment emits four vertices, with three more in front where
// the line turns back sharply. Fewer than two points leave `vertices` empty.
void BuildStrokeVertices(const Points& input, std::vector<float>& vertices, float thickness)
{
    vertices.clear();
    const std::size_t n = input.size();
    if (n < 2)
        return;
    const float h = thickness / 2.0f;
    Points q = input;
    int extra = 1;
    if (input.front().getDistanceFrom(input.back()) >= 0.0001f || n < 3)
    {
        // The virtual points continue the end segments straight, which makes the ends square: (0,
        // 0), (10, 0) gains (20, 0) and (-10, 0). The append must come first, since the insertion
        // shifts the indices.
        q.push_back(q[n - 1] * 2.0f - q[n - 2]);
        q.insert(q.begin(), q[0] * 2.0f - q[1]);
    }
    else
    {
        // A closed line wraps round to its real neighbours instead. With `extra` at 2 the first
        // segment is emitted again at the end, which joins the strip to its beginning.
        q.back() = q.front();
        q.push_back(input[1]);
        q.push_back(input[2]);
        q.insert(q.begin(), input[n - 2]);
        extra = 2;
    }
    const auto push = [&vertices](juce::Point<float> p) {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
    };
    for (std::size_t i = 1; i < n - 1 + static_cast<std::size_t>(extra); ++i)
    {
        const juce::Point<float> prev = q[i - 1];
        const juce::Point<float> cur = q[i];
        const juce::Point<float> next = q[i + 1];
        // The virtual point beyond an open end stands in for the one after it.
        const juce::Point<float> next2 = i + 2 < q.size() ? q[i + 2] : next * 2.0f - cur;
        const juce::Point<float> a = Unit(cur - prev);
        const juce::Point<float> b = Unit(next - cur);
        const juce::Point<float> c = Unit(next2 - next);
        const juce::Point<float> na = Normal(a);
        const juce::Point<float> nb = Normal(b);
        const juce::Point<float> nc = Normal(c);
        juce::Point<float> m1 = Unit(na + nb);
        // The mitre is lengthened so that the edge stays h away from the segment: at a right-angle
        // turn the dot product is 0.707 and the length 1.41 h.
        float l1 = h / Dot(m1, nb);
        juce::Point<float> m2 = Unit(nb + nc);
        float l2 = h / Dot(m2, nb);
        // Beyond a turn of about 139 degrees the mitre would exceed 2.83 h, and at an exact
        // reversal na + nb is zero. Such a corner gets a bevel triangle and a square segment end
        // instead.
        if (Dot(a, b) < -0.75f)
        {
            // The sign tells which way the line turns; the bevel goes on the outer side, where the
            // two square ends leave a gap.
            if (Dot(a, nb) <= 0.0f)
            {
                push(cur - nb * h);
                push(cur - na * h);
            }
            else
            {
                push(cur + na * h);
                push(cur + nb * h);
            }
            push(cur);
            m1 = nb;
            l1 = h;
        }
        if (Dot(b, c) < -0.75f)
        {
            m2 = nb;
            l2 = h;
        }
        push(cur + m1 * l1);
        push(cur - m1 * l1);
        push(next + m2 * l2);
        push(next - m2 * l2);
    }
}

void SetColour(juce::Colour colour)
{
    glColor4f(colour.getRed() * kByteToFloat, colour.getGreen() * kByteToFloat, colour.getBlue() * kByteToFloat,
              colour.getAlpha() * kByteToFloat);
}

void DrawPolyline(const Points& p, juce::Colour inner, juce::Colour outer)
{
    const std::size_t n = p.size();
    if (n < 3)
        return;
    glBegin(GL_QUAD_STRIP);
    for (std::size_t i = 0; i < n; ++i)
    {
        // The points are taken as a closed loop whose last point repeats the first, so the
        // neighbours at both ends skip that duplicate.
        const std::size_t prev = i == 0 ? n - 2 : i - 1;
        const std::size_t next = i == n - 1 ? 1 : i + 1;
        const juce::Point<float> t = Unit(Unit(p[i] - p[prev]) + Unit(p[next] - p[i]));
        SetColour(inner);
        glVertex2f(p[i].x, p[i].y);
        SetColour(outer);
        // The outer edge lies 3 units to one side of the averaged direction: a line running along
        // +x is widened towards -y. Reversing the point order moves the band to the other side.
        glVertex2f(p[i].x + 3.0f * t.y, p[i].y - 3.0f * t.x);
    }
    glEnd();
}

void DrawArcBand(int segments, juce::Point<float> centre, float radiusA, juce::Colour colourA, float radiusB,
                 juce::Colour colourB, float startAngle, float endAngle)
{
    Points a;
    Points b;
    ComputeArcPoints(a, centre, radiusA, segments, startAngle, endAngle);
    ComputeArcPoints(b, centre, radiusB, segments, startAngle, endAngle);
    glBegin(GL_QUADS);
    // Both arcs hold equally many points; a rejected angle range leaves both empty, and `i + 1`
    // avoids the unsigned underflow of `size() - 1`.
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
    {
        SetColour(colourA);
        glVertex2f(a[i].x, a[i].y);
        glVertex2f(a[i + 1].x, a[i + 1].y);
        SetColour(colourB);
        glVertex2f(b[i + 1].x, b[i + 1].y);
        glVertex2f(b[i].x, b[i].y);
    }
    glEnd();
}

void DrawFilledCircle(juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour)
{
    std::vector<float> vertices {centre.x, centre.y};
    for (const juce::Point<float>& p : EllipseRim(centre, radiusX, radiusY))
    {
        vertices.push_back(p.x);
        vertices.push_back(p.y);
    }
    SetColour(colour);
    DrawClientArray(GL_TRIANGLE_FAN, vertices);
}

void DrawRadialGradient(int segments, juce::Point<float> centre, float radius, juce::Colour inner, juce::Colour outer,
                        float startAngle, float endAngle)
{
    Points rim;
    ComputeArcPoints(rim, centre, radius, segments, startAngle, endAngle);
    if (rim.empty())
        return;
    glBegin(GL_TRIANGLE_FAN);
    SetColour(inner);
    glVertex2f(centre.x, centre.y);
    SetColour(outer);
    for (const juce::Point<float>& p : rim)
        glVertex2f(p.x, p.y);
    glEnd();
}

void DrawCircleOutline(juce::Point<float> centre, float radiusX, float radiusY, juce::Colour colour, float thickness)
{
    const float h = thickness / 2.0f;
    // The outline straddles the radius, half its thickness on each side; alternating outer and
    // inner points form the strip.
    const Points outer = EllipseRim(centre, radiusX, radiusY, h);
    const Points inner = EllipseRim(centre, radiusX, radiusY, -h);
    std::vector<float> vertices;
    vertices.reserve(outer.size() * 4);
    for (std::size_t i = 0; i < outer.size(); ++i)
    {
        vertices.insert(vertices.end(), {outer[i].x, outer[i].y, inner[i].x, inner[i].y});
    }
    SetColour(colour);
    DrawClientArray(GL_QUAD_STRIP, vertices);
}

void DrawStencilled(const std::vector<float>& fan, std::function<void()> draw)
{
    if (fan.empty())
        return;
    glEnable(GL_STENCIL_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // No fragment passes, so each fan triangle just inverts the stencil where it lies. Areas
    // covered an odd number of times end with the low bit at 1, those covered twice return to 0,
    // which also handles concave outlines.
    glStencilFunc(GL_NEVER, 0, 1);
    glStencilOp(GL_INVERT, GL_INVERT, GL_INVERT);
    DrawClientArray(GL_TRIANGLE_FAN, fan);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 1, 1);
    // Zeroing the stencil on first touch means each pixel is painted once, even if `draw` overlaps
    // itself.
    glStencilOp(GL_ZERO, GL_ZERO, GL_ZERO);
    draw();
    glDisable(GL_STENCIL_TEST);
    glClear(GL_STENCIL_BUFFER_BIT);
}

std::function<void()> MakeColouredRectangle(juce::Colour colour, juce::Rectangle<float> r)
{
    return [colour, r] {
        SetColour(colour);
        glRectf(r.getX(), r.getY(), r.getRight(), r.getBottom());
    };
}

void RenderToFrameBuffer(juce::OpenGLFrameBuffer* frameBuffer, std::function<void()> draw,
                         std::optional<juce::Colour> clearColour)
{
    if (frameBuffer == nullptr)
        return;
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    int width = 0;
    int height = 0;
    const bool bound = frameBuffer->isValid();
    // For an invalid buffer the size stays 0 x 0. `draw` still runs, but the empty scissor box
    // discards its output unless `draw` changes it.
    if (bound)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, frameBuffer->getFrameBufferID());
        width = frameBuffer->getWidth();
        height = frameBuffer->getHeight();
    }
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, width, height);
    glLoadIdentity();
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 over 0.5 gives 0.75, where the
    // colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
    if (clearColour)
    {
        glClearColor(clearColour->getFloatRed(), clearColour->getFloatGreen(), clearColour->getFloatBlue(),
                     clearColour->getFloatAlpha());
        glClear(GL_COLOR_BUFFER_BIT);
    }
    draw();
    // The attribute stack does not hold the framebuffer binding, so it is reset by hand, to 0 and
    // not to the earlier binding.
    if (bound)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Attributes go first: they restore the matrix mode, so the matrix is popped from the stack it
    // was pushed on even if `draw` switched modes.
    glPopAttrib();
    glPopMatrix();
}

void DrawTextureQuad(GLuint texture, juce::Rectangle<int> area, bool halfTurn, bool clear)
{
    const auto w = static_cast<float>(area.getWidth());
    const auto h = static_cast<float>(area.getHeight());
    // This multiplies the current matrix and is not undone here, so the caller should start from
    // identity and restore it, as RenderToFrameBuffer does. Only the size of `area` counts, not
    // its position.
    glOrtho(0, w, 0, h, -1, 1);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (clear)
        glClear(GL_COLOR_BUFFER_BIT);
    // Swapping both texture axes turns the picture by 180 degrees without mirroring it.
    const float t0 = halfTurn ? 1.0f : 0.0f;
    const float t1 = halfTurn ? 0.0f : 1.0f;
    glBegin(GL_QUADS);
    glTexCoord2f(t0, t0);
    glVertex2f(0, 0);
    glTexCoord2f(t0, t1);
    glVertex2f(0, h);
    glTexCoord2f(t1, t1);
    glVertex2f(w, h);
    glTexCoord2f(t1, t0);
    glVertex2f(w, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void DrawGlow(float width, float height, float side, float end)
{
    // Alpha 153 of 255 is 0.6, fading to nothing inwards; the strips overlap in the corners.
    const juce::Colour edge = juce::Colours::black.withAlpha(static_cast<juce::uint8>(153));
    const juce::Colour inner = juce::Colours::transparentBlack;
    const auto quad = [&](juce::Point<float> o1, juce::Point<float> o2, juce::Point<float> i1, juce::Point<float> i2) {
        SetColour(edge);
        glVertex2f(o1.x, o1.y);
        glVertex2f(o2.x, o2.y);
        SetColour(inner);
        glVertex2f(i1.x, i1.y);
        glVertex2f(i2.x, i2.y);
    };
    glBegin(GL_QUADS);
    quad({0, 0}, {0, height}, {side, height}, {side, 0});
    quad({width, 0}, {width, height}, {width - side, height}, {width - side, 0});
    quad({0, 0}, {width, 0}, {width, end}, {0, end});
    quad({0, height}, {width, height}, {width, height - end}, {0, height - end});
    glEnd();
}

// Expects x in ascending order. For 100 entries at x = 0 to 99 and an overlap of 4, the first
// batch uploads entries 0 to 63 but draws only to x = 59; the second starts at entry 55 and draws
// from 59 to 99. The quads meet exactly, while each batch also holds the entries around the shared
// edge.
std::vector<SegmentBatch> ComputeSegmentBatches(const std::vector<juce::Point<float>>& entries, int count,
                                                int overlap)
{
    std::vector<SegmentBatch> batches;
    count = std::min(count, static_cast<int>(entries.size()));
    if (count <= 0)
        return batches;
    constexpr int kBatchSize = 64;
    const auto ov = static_cast<float>(overlap);
    int remaining = count;
    int start = 0;
    float offsetX = entries[0].x;
    while (remaining > 0)
    {
        const int n = std::min(remaining, kBatchSize);
        int last = start + n - 1;
        const float lastX = entries[static_cast<std::size_t>(last)].x;
        if (n < remaining)
            while (last > start && lastX - entries[static_cast<std::size_t>(last)].x < ov)
                --last;
        const float endX = entries[static_cast<std::size_t>(last)].x;
        batches.push_back({start, n, offsetX, endX});
        remaining -= n;
        if (remaining <= 0)
            break;
        offsetX = endX;
        const int previousStart = start;
        start = last;
        while (start > 0 && endX - entries[static_cast<std::size_t>(start)].x < ov)
            --start;
        // An overlap as wide as a batch would start the same batch again for ever.
        start = std::max(start, previousStart + 1);
        remaining = count - start;
    }
    return batches;
}

void SetupSegmentsShader(const std::vector<juce::Point<float>>& entries, int count, int overlap,
                         juce::Rectangle<float> area, std::function<void(juce::OpenGLShaderProgram*)> prepare,
                         juce::OpenGLShaderProgram* program)
{
    const std::vector<SegmentBatch> batches = ComputeSegmentBatches(entries, count, overlap);
    for (std::size_t iter = 0; iter < batches.size(); ++iter)
    {
        const SegmentBatch& b = batches[iter];
        if (program != nullptr)
        {
            // The shader takes 64 entries of two floats; the tail of a short batch is unused.
            float upload[128] = {};
            for (int k = 0; k < b.count; ++k)
            {
                upload[2 * k] = entries[static_cast<std::size_t>(b.first + k)].x;
                upload[2 * k + 1] = entries[static_cast<std::size_t>(b.first + k)].y;
            }
            const GLuint id = program->getProgramID();
            // glUniform calls act on the program in use, so `program` must already be active on
            // entry; `prepare` runs only after them.
            glUniform2fv(glGetUniformLocation(id, "segments"), 64, upload);
            glUniform1i(glGetUniformLocation(id, "nb_segments"), b.count);
            glUniform1f(glGetUniformLocation(id, "width"), b.endX - b.startX);
            glUniform1f(glGetUniformLocation(id, "total_width"), area.getWidth());
            glUniform1f(glGetUniformLocation(id, "offset_x"), b.startX);
            glUniform1f(glGetUniformLocation(id, "height"), area.getHeight());
            glUniform1i(glGetUniformLocation(id, "iter"), static_cast<GLint>(iter));
        }
        // Called for every batch, also with a null program, in which case the quad is still drawn.
        prepare(program);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(b.startX, 0);
        glTexCoord2f(0, 1);
        glVertex2f(b.startX, area.getHeight());
        glTexCoord2f(1, 1);
        glVertex2f(b.endX, area.getHeight());
        glTexCoord2f(1, 0);
        glVertex2f(b.endX, 0);
        glEnd();
    }
}

void CheckGLError(const char* file, int line)
{
    // GL can hold several error flags, so they are read until none is left. Errors raised before
    // the calling line are reported with its position too.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError())
    {
        const char* name = "Unknown error";
        switch (error)
        {
            case GL_INVALID_ENUM: name = "GL_INVALID_ENUM"; break;
            case GL_INVALID_VALUE: name = "GL_INVALID_VALUE"; break;
            case GL_INVALID_OPERATION: name = "GL_INVALID_OPERATION"; break;
            case GL_OUT_OF_MEMORY: name = "GL_OUT_OF_MEMORY"; break;
            default: break;
        }
        std::printf("[OpenGL Error] %s  at %s : %d", name, file, line);
    }
    std::fflush(stdout);
}

} // namespace OpenGLHelpers

} // namespace Corvell::JuceCorvellLib
