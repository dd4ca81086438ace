/*
 * Turns a ring of band parameters into a smooth closed curve and renders it with OpenGL. Create
 * reads the band count and colour and ties the parameters to the titles "Band0" onwards; the
 * constructor fixes one angle per band. A parameter change or a new layout does no geometry work:
 * it sets mDirty and asks for a repaint. RenderOpenGL then calls RebuildCurve if needed, which
 * reads the current values and leaves the polyline, level and stroke vertices for drawing.
 */
#include "jucecorvelllib/src/widgets/displays/CircularBandsViewer.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kGradientSegments = 40;
} // namespace

std::vector<std::string> CircularBandsViewer::BandTitles(std::size_t count)
{
    std::vector<std::string> titles;
    titles.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        titles.push_back("Band" + std::to_string(i));
    return titles;
}

std::unique_ptr<CircularBandsViewer> CircularBandsViewer::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const double bands = JuceCorvellLib::GetAttribute<double>("nb-bands", &element, nullptr, 0.0, shared.mNumericConstants, 1.0e6);
    // Written as a negation so that NaN is rejected too. A missing attribute reads as 0 and also
    // throws, and a fraction is dropped below: 4.9 gives 4 bands.
    if (!(bands >= 4.0))
        CORVELL_THROW(title + ": You must have at least 4 bands");
    const auto count = static_cast<std::size_t>(bands);
    juce::Colour colour(0xFFFF0000);
    if (const XmlAttribute* attribute = FindAttributeNode("curve-color", &element, nullptr))
        colour = juce::Colour(AColour::ColourFromAttribute(attribute, shared));
    return std::make_unique<CircularBandsViewer>(
        title, count, colour, shared,
        DeclarativeUI::ParamListDeclaration {BandTitles(count), parameters.mNames, parameters.mIds});
}

CircularBandsViewer::CircularBandsViewer(const std::string& name, std::size_t bandCount, juce::Colour curveColour,
                                         DeclarativeUI::SShared& shared,
                                         const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name),
      IViewControlledWithParamList(shared.mParameterControllerGenerator, this, declaration),
      mCurveColour(curveColour)
{
    RegisterOpenGLUse();
    mBandAngles.reserve(bandCount);
    const float n = static_cast<float>(bandCount);
    // The half step pi / n keeps bands off the vertical axis at angle 0: four bands sit at 45,
    // 135, 225 and 315 degrees.
    for (std::size_t i = 0; i < bandCount; ++i)
        mBandAngles.push_back(2.0f * kPi * static_cast<float>(i) / n + kPi / n);
}

// The id is not needed, because a rebuild reads all the bands again.
void CircularBandsViewer::UpdateViewFromModel(std::int32_t paramId)
{
    (void) paramId;
    mDirty = true;
    TriggerOpenGLRepaint();
    repaint();
}

void CircularBandsViewer::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    mDirty = true;
    TriggerOpenGLRepaint();
    repaint();
}

std::uint8_t CircularBandsViewer::AlphaOf(float fraction) noexcept
{
    // The negated test sends NaN to 0 as well, so lround sees only values between 0 and 1: 0.5
    // becomes 127.5 and rounds to 128.
    if (!(fraction > 0.0f))
        return 0;
    if (fraction >= 1.0f)
        return 255;
    return static_cast<std::uint8_t>(std::lround(fraction * 255.0f));
}

// Two cubic halves that meet at 0.5: level 0.25 gives 0.0625 and level 0.75 gives 0.9375.
float CircularBandsViewer::EaseInOutCubic(float level) noexcept
{
    if (level < 0.5f)
        return 4.0f * level * level * level;
    const float f = 2.0f * level - 2.0f;
    return f * f * f / 2.0f + 1.0f;
}

void CircularBandsViewer::RebuildCurve()
{
    const std::size_t n = mBandAngles.size();
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float d = std::min(width, height);
    const float cx = width / 2.0f;
    const float cy = height / 2.0f;
    // The radius runs from 0.035 d at value 0 to 0.46 d at value 1. For d = 200 that is 7 to 92,
    // so a curve of zeros is still a small ring and a full one stays inside the view.
    const float r0 = 0.035f * d;
    const float span = 0.46f * d - r0;
    // Handle length, relative to the radius, with which a cubic approximates a circular arc of 2
    // pi / n. For n = 4 it is about 0.552, so equal band values give a nearly perfect circle.
    const float k = 4.0f / 3.0f * std::tan(kPi / (2.0f * static_cast<float>(n)));

    std::vector<juce::Point<float>> points(n);
    std::vector<float> handles(n);
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
    {
        // A band without a bound parameter counts as 0: it stays on the inner ring and still
        // lowers the mean.
        const std::int32_t id = i < mParamIds.size() ? mParamIds[i] : -1;
        const float m = DeclarativeUI::IsBoundParamId(id)
                            ? GetParameterControllerAt(static_cast<std::int32_t>(i)).GetValue()
                            : 0.0f;
        sum += m;
        const float r = r0 + m * span;
        points[i] = {cx + r * std::sin(mBandAngles[i]), cy - r * std::cos(mBandAngles[i])};
        handles[i] = k * r;
    }
    const auto along = [](float angle, float length) {
        return juce::Point<float>(length * std::sin(angle), -length * std::cos(angle));
    };
    std::vector<OpenGLHelpers::Cubic> chain;
    chain.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::size_t j = (i + 1) % n;
        // Handles are perpendicular to the radius at both ends. Neighbouring segments thus share a
        // tangent at their common point, and the curve has no kinks there.
        chain.push_back({points[i], points[i] + along(mBandAngles[i] + kPi / 2.0f, handles[i]),
                         points[j] + along(mBandAngles[j] - kPi / 2.0f, handles[j]), points[j]});
    }
    // The level rises fast at first: a mean of 0.5 gives (-0.5)^3 + 1 = 0.875.
    const float mean = n > 0 ? sum / static_cast<float>(n) : 0.0f;
    const float eased = mean - 1.0f;
    mLevel = eased * eased * eased + 1.0f;
    OpenGLHelpers::BuildHighlightVertices(chain, mCurvePoints);
    mStrokeVertices.clear();
    // Uses the polyline filled just above, so the two builds cannot change places.
    OpenGLHelpers::BuildStrokeVertices(mCurvePoints, mStrokeVertices, 2.0f * GetScaleFactor());
}

void CircularBandsViewer::RenderOpenGL()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // Returning before the dirty test keeps the flag set, so the curve is built once the view has
    // a size.
    if (width <= 0.0f || height <= 0.0f)
        return;
    if (mDirty)
    {
        RebuildCurve();
        mDirty = false;
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The fill eases the level a second time. A level of 0.875 becomes about 0.992, giving alpha
    // 25 at the centre and 202 at the rim, while the stroke uses the level itself and gets 223.
    const float eased = EaseInOutCubic(mLevel);
    const juce::Point<float> centre(width / 2.0f, height / 2.0f);
    const float radius = std::min(width, height) / 2.0f;
    const juce::Colour inner = mCurveColour.withAlpha(AlphaOf(0.1f * eased));
    const juce::Colour outer = mCurveColour.withAlpha(AlphaOf(0.8f * eased));
    OpenGLHelpers::DrawStencilled(mStrokeVertices, [&] {
        OpenGLHelpers::DrawRadialGradient(kGradientSegments, centre, radius, inner, outer, 0.0f, 2.0f * kPi);
    });
    if (!mStrokeVertices.empty())
    {
        OpenGLHelpers::SetColour(mCurveColour.withAlpha(AlphaOf(mLevel)));
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, mStrokeVertices.data());
        // The array holds x and y in turn, hence half as many vertices as floats. OpenGL reads it
        // straight from the vector, which must not change before this call.
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(mStrokeVertices.size() / 2));
    }
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace Corvell::JuceCorvellLib
