// The drawing half of Spectrum: grid and curves with OpenGL, labels in software.
#include "jucecorvelllib/src/widgets/displays/Spectrum/Spectrum.h"

#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtilsInternal.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
constexpr float kDefaultFontSize = 14.0f;
// These two limits bound both the grid range and the range that auto-scale can reach.
constexpr float kTopDbLimit = 36.0f;
constexpr float kBottomDbLimit = -280.0f;

bool DrawsCurve(SpectrumDisplayMode mode) noexcept
{
    return mode == SpectrumDisplayMode::kCurve || mode == SpectrumDisplayMode::kPlainCurveOutlined;
}

// kPlainCurveOutlined is in this group and in DrawsCurve, so BuildCurve prepares both its polygon
// and its stroke. kCurveGradient needs the polygon as the stencil for its bars.
bool DrawsFill(SpectrumDisplayMode mode) noexcept
{
    return mode == SpectrumDisplayMode::kPlainCurve || mode == SpectrumDisplayMode::kCurveGradient
           || mode == SpectrumDisplayMode::kPlainCurveOutlined;
}

bool DrawsGradient(SpectrumDisplayMode mode) noexcept
{
    return mode == SpectrumDisplayMode::kGradient || mode == SpectrumDisplayMode::kCurveGradient;
}

// Takes vertices as packed x, y pairs. Fewer than four floats are less than two points and draw
// nothing. OpenGL reads straight from the vector, which must stay unchanged until glDrawArrays
// returns.
void DrawStrip(const std::vector<float>& vertices, GLenum primitive)
{
    if (vertices.size() < 4)
        return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(2, GL_FLOAT, 0, vertices.data());
    glDrawArrays(primitive, 0, static_cast<GLsizei>(vertices.size() / 2));
    glDisableClientState(GL_VERTEX_ARRAY);
}
} // namespace

float Spectrum::GetFontSize() const
{
    const float size = GetTextPart().GetFontSize();
    return size > 0.0f ? size : kDefaultFontSize;
}

juce::Font Spectrum::GetLabelFont() const
{
    return GetTextPart().GetFont().withHeight(GetFontSize());
}

Spectrum::DbRange Spectrum::GetGridRange() const noexcept
{
    // Auto-scale before its first data: a range no curve point lies in.
    if (mMaxDb == -FLT_MAX || mMinDb == FLT_MAX)
        return { -180.0f, -220.0f };
    // A range of -300 to 50 dB becomes -280 to 36 here, while -160 to 0 passes unchanged.
    return { std::min(mMaxDb, kTopDbLimit), std::max(mMinDb, kBottomDbLimit) };
}

void Spectrum::ForEachDbLine(DbRange range, const std::function<void(int value, int top, int bottom)>& visit) const
{
    // The ends may be no number ("0/0") or far outside the int range; the walk steps in 64 bits
    // so that a wide interval cannot step past the bottom of it.
    const int top = XMLUtilsInternal::TruncateToInt32(range.mTop);
    const int bottom = XMLUtilsInternal::TruncateToInt32(range.mBottom);
    // At least 1, since zero would divide by zero below and a negative step would never reach the
    // bottom.
    const int interval = std::max(mDbLinesInterval, 1);
    // Starts on a multiple of the interval and leaves the bottom out: 0 to -160 by 12 visits 0,
    // -12, ... -156. The remainder keeps the sign of top, so a top of -5 starts at 0, above the
    // range; both callers drop such a line through their distance check.
    for (std::int64_t v = top - top % interval; v > bottom; v -= interval)
        visit(static_cast<int>(v), top, bottom);
}

// Turns the levels into two sets of points with the bin index as x: mCurvePoints gets heights in
// pixels for stroke and fill, mRawPoints gets levels from 0 to 1 for the bars. Only the shapes the
// display mode needs are built.
void Spectrum::BuildCurve(std::size_t s)
{
    StreamState& stream = mStreams[s];
    const std::size_t count = std::min<std::size_t>(mBinCount, stream.mLevelDb.size());
    stream.mCurvePoints.resize(count);
    stream.mRawPoints.resize(count);
    for (std::size_t j = 0; j < count; ++j)
    {
        const float v = stream.mLevelDb[j];
        if (mDbAutoScale)
        {
            // The range is shared by the streams. After a reset the first level replaces both
            // extreme values, and an empty level of -300 counts as -280.
            mMinDb = std::max(std::min(mMinDb, v), kBottomDbLimit);
            mMaxDb = std::min(std::max(mMaxDb, v), kTopDbLimit);
        }
        stream.mCurvePoints[j] = stream.mRawPoints[j] = { static_cast<float>(j), v };
    }
    const float height = static_cast<float>(getHeight());
    // Taken after the loop, which may have moved either end.
    const float range = mMaxDb - mMinDb;
    const bool curve = DrawsCurve(mDisplayMode) || DrawsFill(mDisplayMode);
    if (curve)
        for (juce::Point<float>& point : stream.mCurvePoints)
        {
            // std::clamp needs its bounds in order, and min-db may be set above max-db.
            const float v = mClipCurveInBounds ? std::clamp(point.y, std::min(mMinDb, mMaxDb), std::max(mMinDb, mMaxDb))
                                               : point.y;
            // With -160 to 0 dB and a height of 200, a level of -40 lands at 120 / 160 * 200 =
            // 150. A range without width puts the points at 0 instead of dividing by zero.
            point.y = range != 0.0f ? (v - mMinDb) / range * height : 0.0f;
        }
    if (DrawsCurve(mDisplayMode))
    {
        stream.mStrokeVertices.clear();
        OpenGLHelpers::BuildStrokeVertices(stream.mCurvePoints, stream.mStrokeVertices, mCurveThickness * GetScaleFactor());
    }
    if (DrawsFill(mDisplayMode))
    {
        stream.mFillPolygon.clear();
        for (const juce::Point<float>& point : stream.mCurvePoints)
        {
            stream.mFillPolygon.push_back(point.x);
            stream.mFillPolygon.push_back(point.y);
        }
        // Closes the outline along the base line, through the bottom right and bottom left
        // corners.
        stream.mFillPolygon.insert(stream.mFillPolygon.end(), { static_cast<float>(count), 0.0f, 0.0f, 0.0f });
    }
    if (DrawsGradient(mDisplayMode))
        for (juce::Point<float>& point : stream.mRawPoints)
        {
            // Always clamped, because the result scales an alpha: -40 dB in -160 to 0 gives 0.75.
            float level = range != 0.0f ? (std::clamp(point.y, std::min(mMinDb, mMaxDb), std::max(mMinDb, mMaxDb)) - mMinDb) / range
                                        : 0.0f;
            if (mWantExpAlphaMapping)
                level = mAlphaMapping.Map(level);
            point.y = level;
        }
}

// Paints the whole component and lets the stencil made from mFillPolygon keep what lies under the
// curve. BuildCurve must have filled that polygon for the current frame.
void Spectrum::DrawStencilledFill(std::size_t s, juce::Colour colour) const
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const bool pretty = mFillPrettyAlpha;
    OpenGLHelpers::DrawStencilled(mStreams[s].mFillPolygon, [=] {
        if (!pretty)
        {
            OpenGLHelpers::SetColour(colour);
            glRectf(0.0f, 0.0f, width, height);
            return;
        }
        glBegin(GL_QUADS);
        OpenGLHelpers::SetColour(colour);
        glVertex2f(0.0f, height);
        glVertex2f(width, height);
        // Colour is set per pair of corners, so OpenGL blends from full alpha at y = height to
        // none at y = 0.
        OpenGLHelpers::SetColour(colour.withAlpha(static_cast<std::uint8_t>(0)));
        glVertex2f(width, 0.0f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
    });
}

void Spectrum::DrawGradientBars(std::size_t s) const
{
    const juce::Colour colour = mColours[s];
    const auto height = static_cast<float>(getHeight());
    for (const juce::Point<float>& point : mStreams[s].mRawPoints)
    {
        // Alpha 200 at level 0.75 gives 150; both ends are bounded before the narrowing to eight
        // bits, which would wrap.
        const int a = std::min(juce::roundToInt(static_cast<float>(colour.getAlpha()) * point.y), 255);
        OpenGLHelpers::SetColour(colour.withAlpha(static_cast<std::uint8_t>(std::max(a, 0))));
        glRectf(point.x, 0.0f, point.x + 1.0f, height);
    }
}

// Draws the grid first with y pointing up, then mirrors the projection if the curve is flipped,
// then lays the streams over the grid in index order.
void Spectrum::RenderOpenGL()
{
    const int widthPixels = getWidth();
    const int heightPixels = getHeight();
    // Zero width or height would give glOrtho an empty range, which it rejects.
    if (GetRenderState() == nullptr || widthPixels <= 0 || heightPixels <= 0)
        return;
    const auto width = static_cast<float>(widthPixels);
    const auto height = static_cast<float>(heightPixels);
    const float fontSize = GetFontSize();
    const float scale = GetScaleFactor();
    const auto right = static_cast<float>(mBinCount);

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);

    const DbRange range = GetGridRange();
    OpenGLHelpers::SetColour(mGridColour);
    if (mDisplayMode != SpectrumDisplayMode::kGradient)
    {
        // Starts the lines just right of the dB labels, whose strip is 3 font sizes wide.
        const float x0 = mDisplayAmplitudeLabels ? 3.2f * fontSize : 0.0f;
        ForEachDbLine(range, [&](int v, int, int) {
            const float y = (static_cast<float>(v) - range.mBottom) / (range.mTop - range.mBottom) * height;
            // Keeps the top free for the frequency labels. With 0 to -160 dB, height 200 and font
            // size 14, the -12 line lies 15 pixels below the top, within 15.4, and is dropped; -24
            // lies at 30 and is drawn.
            if (height - y <= 1.1f * fontSize)
                return;
            // The projection is not mirrored yet, so the flip is worked out by hand.
            if (mFlipCurve)
                glRectf(x0, height - y, right, height - y - scale);
            else
                glRectf(x0, y, right, y + scale);
        });
    }

    if (mDisplayVerticalLines)
    {
        const float labelHeight = mDisplayFrequencyLabels ? fontSize : 0.0f;
        for (std::size_t i = 0; i < mGridX.size(); ++i)
        {
            // A factor of 0 leaves a line at full height, 1 stops it short of the label row;
            // hidden labels cut nothing.
            const float cut = mGridShort[i] * labelHeight;
            if (mFrequencyLabelsOnTop)
                glRectf(mGridX[i], 0.0f, mGridX[i] + scale, height - cut);
            else
                glRectf(mGridX[i], cut, mGridX[i] + scale, height);
        }
        OpenGLHelpers::SetColour(mBoldLinesColour);
        for (const float x : mLabelX)
        {
            if (mFrequencyLabelsOnTop)
                glRectf(x, 0.0f, x + 2.0f * scale, height - labelHeight);
            else
                glRectf(x, labelHeight, x + 2.0f * scale, height);
        }
    }

    if (mFlipCurve)
    {
        // Replaces the projection rather than the points, so BuildCurve needs no knowledge of the
        // flip.
        glLoadIdentity();
        glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
    }

    for (std::size_t s = 0; s < mStreams.size(); ++s)
    {
        const juce::Colour colour = mColours[s];
        if (!mStreams[s].mHasData || !mDisplayed[s])
            continue;
        // An invisible stream is left before BuildCurve, so it does not move the auto-scale range
        // either. The outlined mode goes on, as its outline has a colour of its own.
        if (mDisplayMode != SpectrumDisplayMode::kPlainCurveOutlined && colour.getAlpha() == 0)
            continue;
        // Rebuilt at each render, so changes of size, scale factor or dB range need no separate
        // update.
        BuildCurve(s);
        switch (mDisplayMode)
        {
            case SpectrumDisplayMode::kCurve:
                OpenGLHelpers::SetColour(colour);
                DrawStrip(mStreams[s].mStrokeVertices, GL_TRIANGLE_STRIP);
                break;
            case SpectrumDisplayMode::kGradient:
                DrawGradientBars(s);
                break;
            case SpectrumDisplayMode::kPlainCurve:
                DrawStencilledFill(s, colour);
                break;
            case SpectrumDisplayMode::kCurveGradient:
                OpenGLHelpers::DrawStencilled(mStreams[s].mFillPolygon, [this, s] { DrawGradientBars(s); });
                break;
            case SpectrumDisplayMode::kPlainCurveOutlined:
                DrawStencilledFill(s, colour);
                OpenGLHelpers::SetColour(mOutlineColours[s]);
                DrawStrip(mStreams[s].mStrokeVertices, GL_TRIANGLE_STRIP);
                break;
        }
    }
    glPopAttrib();
}

void Spectrum::PaintComponent(juce::Graphics& g)
{
    const float fontSize = GetFontSize();
    const auto height = static_cast<float>(getHeight());
    const juce::Font font = GetLabelFont();
    if (mDisplayFrequencyLabels)
    {
        g.setColour(mGridHighlightColour);
        g.setFont(font);
        const auto h = static_cast<int>(fontSize);
        for (std::size_t i = 0; i < mLabelX.size(); ++i)
        {
            // A range with no width (min-frequency at the top) puts the labels at infinity.
            const int x = Utils::LayoutPixels(mLabelX[i] - 50.0f);
            if (mFrequencyLabelsOnTop)
                g.drawText(mLabelText[i], x, 0, 100, h, juce::Justification::centred);
            else
                g.drawText(mLabelText[i], x, static_cast<int>(height - 0.8f * fontSize), 100, h,
                           juce::Justification::centredBottom);
        }
    }
    if (mDisplayMode == SpectrumDisplayMode::kGradient || !mDisplayAmplitudeLabels)
        return;
    g.setColour(mAmplitudeLabelsColour);
    g.setFont(font);
    const DbRange range = GetGridRange();
    const auto strip = static_cast<int>(3.0f * fontSize);
    ForEachDbLine(range, [&](int v, int top, int bottom) {
        if (v == top || v == bottom)
            return;
        // Measured from the top, the same distance as height - y for the grid line in
        // RenderOpenGL; the equal limit below drops label and line together.
        const float p = (range.mTop - static_cast<float>(v)) / (range.mTop - range.mBottom) * height;
        if (p <= 1.1f * fontSize)
            return;
        const float q = p - 0.5f * fontSize;
        // Both cases centre the text on its line: for p = 30, height 200 and font size 14, y is
        // 23, or 163 when flipped, centred on 170.
        const int y = mFlipCurve ? static_cast<int>(height - q - fontSize) : static_cast<int>(q);
        g.drawText(std::to_string(v) + "dB", 0, y, strip, static_cast<int>(fontSize), juce::Justification::centredRight);
    });
}

void Spectrum::RepaintAfterChange()
{
    // The strip must stay as wide as the one PaintComponent writes the dB labels into, 42 pixels
    // at font size 14.
    if (mDisplayMode != SpectrumDisplayMode::kGradient && mDisplayAmplitudeLabels)
        repaint(0, 0, static_cast<int>(3.0f * GetFontSize()), getHeight());
    else
        TriggerOpenGLRepaint();
}

// Restarts auto-scale by crossing the ends over, so that the next level drawn sets both.
// GetGridRange recognises these exact values and supplies a stand-by range until then. A fixed
// scale ignores the click.
void Spectrum::mouseDown(const juce::MouseEvent& /*event*/)
{
    if (!mDbAutoScale)
        return;
    mMinDb = FLT_MAX;
    mMaxDb = -FLT_MAX;
    RepaintAfterChange();
}

} // namespace Corvell::JuceCorvellLib
