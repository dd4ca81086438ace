// The drawing half of EQSpectrum: filter curves, fills and handles with OpenGL, the filter dB scale in software.
#include "jucecorvelllib/src/widgets/displays/Spectrum/EQSpectrum.h"

#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
// Takes x, y pairs packed as floats, so the vertex count is half the vector's size.
void DrawStrip(const std::vector<float>& vertices)
{
    // Fewer than four floats is no point or a single one; stopping here also keeps the null data()
    // an empty vector may return away from OpenGL.
    if (vertices.size() < 4)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}
} // namespace

// Gives the filter dB lines that get a text label, with y measured down from the top as the
// software painter needs it, whereas the OpenGL curves measure up from the bottom. With a scale of
// -20 to 20 dB and a height of 400, the 10 dB line lands at (20 - 10) / 40 * 400 = 100.
std::vector<EQSpectrum::ScaleLabel> EQSpectrum::GetFilterScaleLabels() const
{
    std::vector<ScaleLabel> labels;
    const float range = mFilterMaxDb - mFilterMinDb;
    // Written as a negated comparison so that a NaN range is refused along with zero and negative
    // ones.
    if (!(range > 0.0f))
        return labels;
    const float height = static_cast<float>(getHeight());
    const float fontSize = GetFontSize();
    // Labels less than a pixel apart are an unreadable smear, and a range of millions of dB
    // ("filter-max-db" or "SetFilterMaxdB") would walk millions of them on every paint.
    if (!(static_cast<float>(std::max(mDbLinesInterval, 1)) / range * height >= 1.0f))
        return labels;
    ForEachDbLine({ mFilterMaxDb, mFilterMinDb }, [&](int v, int top, int bottom) {
        if (v == top || v == bottom)
            return;
        const float y = (mFilterMaxDb - static_cast<float>(v)) / range * height;
        // PaintComponent centres the text on y, so a label too near the top would be cut off: at
        // font size 10, labels need y above 11, which puts their box more than 6 pixels down.
        if (y > 1.1f * fontSize)
            labels.push_back({ v, y });
    });
    return labels;
}

void EQSpectrum::PaintComponent(juce::Graphics& g)
{
    // The base paints first so that the labels end up on top of it.
    Spectrum::PaintComponent(g);
    const float fontSize = GetFontSize();
    const float strip = 3.0f * fontSize;
    g.setColour(mLegendColour);
    g.setFont(GetLabelFont());
    for (const ScaleLabel& label : GetFilterScaleLabels())
        g.drawText(std::to_string(label.db) + "dB",
                   juce::Rectangle<float>(static_cast<float>(getWidth()) - strip, label.y - 0.5f * fontSize, strip, fontSize),
                   juce::Justification::centredRight);
}

// Draws back to front: spectrum, curves, fills, outline, handles. DrawFilters has to run before
// DrawFills, because the fills reuse the points it builds.
void EQSpectrum::RenderOpenGL()
{
    Spectrum::RenderOpenGL();
    const int widthPixels = getWidth();
    const int heightPixels = getHeight();
    // Returning before glPushAttrib keeps the push and the pop at the end balanced.
    if (widthPixels <= 0 || heightPixels <= 0)
        return;
    const float scale = GetScaleFactor();
    // Saves the enable flags, the blend function and the current colour for glPopAttrib. Matrices
    // are not attributes, so the projection loaded below outlasts this call.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one component pixel with the origin at the bottom left, the convention
    // BuildCurvePoints and HandlePosition also follow.
    glOrtho(0.0, widthPixels, 0.0, heightPixels, -1.0, 1.0);
    DrawFilters(static_cast<float>(heightPixels), scale);
    DrawFills();
    if (GetMode() == EQSpectrumMode::kSimpleHpLp)
        DrawHpLpOutline(scale);
    DrawHandles(scale);
    glPopAttrib();
}

void EQSpectrum::DrawFilters(float height, float scale)
{
    const auto width = static_cast<std::size_t>(getWidth());
    for (std::size_t k = 0; k < mFilters.GetFilterCount(); ++k)
    {
        if (!mFilters.ShouldDrawFilter(k, width))
            continue;
        EqFilterSet::Filter& filter = mFilters.GetFilter(k);
        // Filters skipped above keep the points of their last drawing; the buffers live in the
        // filter so that their storage is reused between frames.
        BuildCurvePoints(filter.curveDb, mFilterMinDb, mFilterMaxDb, height, filter.points);
        OpenGLHelpers::BuildStrokeVertices(filter.points, filter.strokeVertices, scale * filter.thickness);
        // StepFade advances the fade as well as returning its colour, so a second call in the same
        // frame would make it run faster.
        OpenGLHelpers::SetColour(mFilters.StepFade(k));
        DrawStrip(filter.strokeVertices);
    }
}

void EQSpectrum::DrawFills()
{
    for (const auto& pair : mFilters.GetFillPairs())
    {
        if (!mFilters.ShouldDrawFill(pair))
            continue;
        const auto& a = mFilters.GetFilter(pair.first).points;
        const auto& b = mFilters.GetFilter(pair.second).points;
        OpenGLHelpers::SetColour(mFilters.StepFillFade());
        // The two curves can hold different numbers of points, so the fill ends with the shorter
        // one.
        const std::size_t count = std::min(a.size(), b.size());
        glBegin(GL_QUADS);
        // Each quad spans columns i and i + 1 between the curves, so 400 points give 399 quads.
        // Testing i + 1 < count avoids the unsigned wrap that count - 1 would have at zero.
        for (std::size_t i = 0; i + 1 < count; ++i)
        {
            glVertex2f(a[i].x, a[i].y);
            glVertex2f(a[i + 1].x, a[i + 1].y);
            glVertex2f(b[i + 1].x, b[i + 1].y);
            glVertex2f(b[i].x, b[i].y);
        }
        glEnd();
    }
}

void EQSpectrum::DrawHpLpOutline(float scale)
{
    const EqDisplayAxis axis = GetAxis();
    const auto [highPass, lowPass] = mHandles.ReadHpLpCutoffs();
    // HandlePosition has already moved both handles right by this padding, and the trapezoid needs
    // the same amount to place its feet. Band 0 is the high-pass, band 1 the low-pass.
    const auto outline = BuildHpLpTrapezoid(mHandles.HandlePosition(0, axis), mHandles.HandlePosition(1, axis),
                                            mPaddingRatio * static_cast<float>(axis.width), highPass, lowPass);
    // Borrows filter 0 for its stroke buffer, thickness and colour, so at least one filter must
    // exist: GetFilter throws on a bad index.
    EqFilterSet::Filter& filter = mFilters.GetFilter(0);
    OpenGLHelpers::BuildStrokeVertices(outline, filter.strokeVertices, scale * filter.thickness);
    OpenGLHelpers::SetColour(filter.colour);
    DrawStrip(filter.strokeVertices);
}

void EQSpectrum::DrawHandles(float scale)
{
    const EqDisplayAxis axis = GetAxis();
    for (int band = 0; band < mHandles.GetBandCount(); ++band)
    {
        const juce::Point<float> centre = mHandles.HandlePosition(band, axis);
        // The selected band keeps the emphasised look even when a drag carries the mouse away from
        // its handle.
        if (band == mSelectedBand || mHandles.IsOver(band, mMouse, axis))
        {
            OpenGLHelpers::DrawCircleOutline(centre, 20.0f * scale, 20.0f * scale, mControlPointsColour, 2.0f * scale);
            OpenGLHelpers::DrawFilledCircle(centre, 8.0f * scale, 8.0f * scale, mControlPointsColour);
        }
        else
        {
            OpenGLHelpers::DrawCircleOutline(centre, 14.0f * scale, 14.0f * scale, mControlPointsColour, 2.0f * scale);
            OpenGLHelpers::DrawCircleOutline(centre, 8.0f * scale, 8.0f * scale, mControlPointsColour, 2.0f * scale);
        }
    }
}

} // namespace Corvell::JuceCorvellLib
