/*
 * Draws a filter's magnitude response and lets the mouse edit its cutoff and resonance. Parameter
 * notifications and resizes only store new values, set mDirty and ask for a repaint; the next
 * frame then recomputes the curve in RebuildIfDirty before drawing it. The derived model supplies
 * the dB values through ComputeResponse and takes its own parameters through OnParameterChanged.
 * Attributes have to be read before the bounds are set, because the frequency table built on
 * resize uses the axis limits from InitFromXML. Points lie two to a pixel of width, so the drawing
 * projection is twice as wide as the component.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingKinds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;
namespace Names = FilterScreenNames;

namespace
{
// Pairs names and ids by position and stops at the shorter list, so a surplus entry in either is
// ignored. The first match wins when a role is listed twice.
std::int32_t FindRole(const std::vector<std::string>& names, const std::vector<std::int32_t>& ids,
                      std::string_view role)
{
    for (std::size_t k = 0; k < names.size() && k < ids.size(); ++k)
        if (names[k] == role)
            return ids[k];
    return -1;
}
} // namespace

ScopedScreenProjection::ScopedScreenProjection(float width, float height, float depth)
{
    // Covers what a frame changes on the server side: the blend switch, the blend function, the
    // current colour and the stencil state.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_STENCIL_BUFFER_BIT);
    // Vertex array state is client state, which glPushAttrib does not save, so it needs a stack of
    // its own.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -depth, depth);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Undoes the constructor in reverse. glPopMatrix acts on the stack of the current matrix mode, so
// each mode is selected before its pop.
ScopedScreenProjection::~ScopedScreenProjection()
{
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
}

DeclarativeUI::ParametersAttributes ReadScreenParameters(const XmlNode& node, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    return DeclarativeUI::ReadParametersAttributes(node, title, shared, "param");
}

// Resolves the four base roles once; a role the node does not list stays at -1 and is skipped
// later by the IsBoundParamId tests.
IFilterScreen::IFilterScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                             const DeclarativeUI::ParametersAttributes& parameters)
    : SmartComponent(title), IViewControlled(generator, parameters.mIds, this), mRoleNames(parameters.mNames),
      mRoleIds(parameters.mIds)
{
    mCutoffId = RoleId(Names::kCutoff);
    mCutoffContId = RoleId(Names::kCutoffCont);
    mResonanceId = RoleId(Names::kResonance);
    mResonanceContId = RoleId(Names::kResonanceCont);
    // The continuous parameter's mapping is preferred when it is bound, yet the value itself is
    // still read from mResonanceId in UpdateViewFromModel.
    const std::int32_t resonanceSource
        = DeclarativeUI::IsBoundParamId(mResonanceContId) ? mResonanceContId : mResonanceId;
    if (DeclarativeUI::IsBoundParamId(resonanceSource))
        mResonanceMapping = GetParameterController(resonanceSource).GetMapping();
    mGlow.mSigma = 8.0f;
    mGlow.mGlowMultiplier = 1.0f;
    RegisterOpenGLUse();
}

IFilterScreen::~IFilterScreen()
{
    // Called while this class's members still exist: the slot made in CreateSlot captures this and
    // writes mFillColour.
    EndSlotLifetime();
}

std::int32_t IFilterScreen::RoleId(std::string_view role) const
{
    return FindRole(mRoleNames, mRoleIds, role);
}

// Each value comes from the node, then the predefined style, then the fallback given here. The two
// draw flags fall back to their current member values.
void IFilterScreen::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    const auto flag = [&](std::string_view name, bool fallback) {
        return GetBoolAttributeOrDefault(name, &node, style, fallback, constants);
    };
    const auto number = [&](std::string_view name, float fallback) {
        return JuceCorvellLib::GetAttribute<float>(name, &node, style, fallback, constants, FLT_MAX);
    };
    mDrawShadows = flag(Names::kDrawShadows, mDrawShadows);
    mDrawGlow = flag(Names::kDrawGlow, mDrawGlow);
    const float dbMax = number(Names::kDbScaleMax, kDefaultDbMax);
    const float dbMin = number(Names::kDbScaleMin, kDefaultDbMin);
    SetDbRange(dbMin, dbMax);
    mAdaptiveYAxis = flag(Names::kAdaptiveYAxis, false);
    // Taken from the mapping rather than from dbMax, since SetDbRange may have refused the pair.
    // This value is the floor for the adaptive top in RebuildCurve.
    if (mAdaptiveYAxis)
        mConfiguredDbMax = mDbMapping.GetMax();
    mFreqMax = number(Names::kFreqMax, 20000.0f);
    mFreqMin = number(Names::kFreqMin, 20.0f);
    // Both limits must be above zero for the logarithms. 20 Hz to 20000 Hz gives a start of
    // 1.30103 and a span of 3 decades.
    mLogFreqMin = std::log10(mFreqMin);
    mDecades = std::log10(mFreqMax) - mLogFreqMin;
    if (flag(Names::kDefaultCutoffMapping, false))
    {
        mCutoffMapping = MappingTools::PotardMappingHolder(20.0f, 20000.0f, MappingTools::kMappingExponential, 6.0f);
    }
    else
    {
        // Same preference as for resonance in the constructor: the continuous role's mapping
        // first, then the plain role's. With neither bound, the mapping stays as it was.
        const std::int32_t cutoffSource = DeclarativeUI::IsBoundParamId(mCutoffContId) ? mCutoffContId : mCutoffId;
        if (DeclarativeUI::IsBoundParamId(cutoffSource))
            mCutoffMapping = GetParameterController(cutoffSource).GetMapping();
    }
    mLineThickness = number(Names::kLineThickness, 4.0f);
    mFillAlpha = number(Names::kPrettyAlphaAmount, 0.4f);
    if (const XmlAttribute* colour = FindAttributeNode(Names::kAlphaColor, &node, style))
        mFillColour = AColour::ColourFromAttribute(colour, shared);
}

// Interpolates in log10 space, so equal steps cover equal frequency ratios: with 20..20000 Hz,
// position 0.5 gives 10^(1.30103 + 1.5), about 632 Hz. The last clamp removes rounding beyond the
// ends, and its min and max keep the bounds ordered even if the limits are given in reverse.
float IFilterScreen::FrequencyAt(float position) const noexcept
{
    const float p = std::clamp(position, 0.0f, 1.0f);
    const float frequency = std::pow(10.0f, mLogFreqMin + p * mDecades);
    return std::clamp(frequency, std::min(mFreqMin, mFreqMax), std::max(mFreqMin, mFreqMax));
}

// A pair whose minimum is not below its maximum, or that holds a NaN, leaves the current mapping
// in place.
void IFilterScreen::SetDbRange(float minimum, float maximum)
{
    if (minimum < maximum && !(minimum == kDefaultDbMin && maximum == kDefaultDbMax))
        mDbMapping = MappingTools::PotardMappingHolder(minimum, maximum, MappingTools::kMappingLinear, 1.0f);
}

float IFilterScreen::MappedValue(std::int32_t paramId, const MappingTools::PotardMappingHolder& mapping) const
{
    return mapping.Map(GetParameterController(paramId).GetValue());
}

// Returns true only for a real change, so a caller can use the result to decide on a rebuild.
// Another parameter, an unbound role and an unchanged index all give false and leave stored
// untouched.
bool IFilterScreen::TakeDiscreteIndex(std::int32_t paramId, std::int32_t roleId, int& stored) const
{
    if (!DeclarativeUI::IsBoundParamId(roleId) || paramId != roleId)
        return false;
    const int index = GetParameterController(paramId).GetDiscreteIndex();
    if (index == stored)
        return false;
    stored = index;
    return true;
}

void IFilterScreen::RequestRepaint()
{
    TriggerOpenGLRepaint();
}

// Compares the mapped value with the stored one, so a repeated notification does not cause a
// rebuild. The continuous roles are deliberately passed over: the curve follows the plain cutoff
// and resonance, and the model never sees the other two ids.
void IFilterScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (paramId == mCutoffId)
    {
        const float cutoff = MappedValue(paramId, mCutoffMapping);
        if (cutoff != mCutoff)
        {
            mCutoff = cutoff;
            mDirty = true;
        }
    }
    else if (paramId == mResonanceId)
    {
        const float resonance = MappedValue(paramId, mResonanceMapping);
        if (resonance != mResonance)
        {
            mResonance = resonance;
            // Among later parameter changes only resonance asks for a new adaptive range; moving
            // the cutoff keeps the dB axis still.
            mAutoRangePending = true;
            mDirty = true;
        }
    }
    else if (paramId != mCutoffContId && paramId != mResonanceContId)
    {
        OnParameterChanged(paramId, mDirty);
    }
    // Also true when an earlier change has not been drawn yet, in which case the repaint is simply
    // requested again.
    if (mDirty)
        RequestRepaint();
}

void IFilterScreen::UpdateAfterChildrenLoading()
{
    if (DeclarativeUI::IsBoundParamId(mCutoffId))
        UpdateViewFromModel(mCutoffId);
    if (DeclarativeUI::IsBoundParamId(mResonanceId))
        UpdateViewFromModel(mResonanceId);
}

// Calls the model directly, without the role dispatch of UpdateViewFromModel, and asks for at most
// one repaint for the whole list.
void IFilterScreen::ReadOwnRoles(std::initializer_list<std::int32_t> ids)
{
    for (const std::int32_t id : ids)
        if (DeclarativeUI::IsBoundParamId(id))
            OnParameterChanged(id, mDirty);
    if (mDirty)
        RequestRepaint();
}

void IFilterScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // Two samples per pixel: a width of 200 gives 400 frequencies at positions 0 to 399/400, so on
    // the default axis the last is about 19658 Hz rather than 20000. A width of zero gives an
    // empty table and the division is never reached.
    const int count = 2 * std::max(getWidth(), 0);
    mFrequencies.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        mFrequencies[static_cast<std::size_t>(i)] = FrequencyAt(static_cast<float>(i) / static_cast<float>(count));
    mDirty = true;
    RequestRepaint();
}

// The order matters: the response is computed first, may then move the top of the axis, and only
// after that are dB values turned into heights. Strokes and fill are built last, from the finished
// points.
void IFilterScreen::RebuildCurve()
{
    const float height = static_cast<float>(getHeight());
    const std::size_t count = mFrequencies.size();
    // Sized beforehand so that a model can write by index. It must leave one value per frequency,
    // as the loop below reads that many.
    mDbValues.assign(count, 0.0f);
    ComputeResponse(mFrequencies, mDbValues);
    if (mAdaptiveYAxis && mAutoRangePending && count > 0)
    {
        // Only finite values can place the top of the axis.
        float peak = -FLT_MAX;
        for (const float value : mDbValues)
            if (std::isfinite(value))
                peak = std::max(peak, value);
        // Leaves 3 dB above the peak but never goes below the configured top: with a top of 24, a
        // peak of 30 gives 33 and a peak of 10 keeps 24. Without a finite value the range stays as
        // it is.
        if (peak > -FLT_MAX)
            SetDbRange(mDbMapping.GetMin(), std::max(peak + 3.0f, mConfiguredDbMax));
    }
    mAutoRangePending = false;

    const float dbMin = mDbMapping.GetMin();
    const float dbMax = mDbMapping.GetMax();
    mPoints.resize(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        // Values off the axis go 10 units outside the drawing, so the stroke leaves the view
        // instead of running along its edge; infinities land there too. On an axis of -80..60 and
        // a height of 90, 0 dB sits at 90 * 80 / 140, about 51.4.
        const float value = mDbValues[i];
        float y;
        // NaN (0 / 0 of a response) counts as no response at all.
        if (std::isnan(value) || value < dbMin)
            y = -10.0f;
        else if (value > dbMax)
            y = height + 10.0f;
        else
            y = height * mDbMapping.Unmap(value);
        mPoints[i] = {static_cast<float>(i), y};
    }

    const float scale = GetScaleFactor();
    mCurveStrip.clear();
    mGlowStrip.clear();
    // A stroke needs two points. With fewer, the strip stays empty, RenderFrame draws nothing and
    // RebuildIfDirty tries again on the next frame.
    if (mPoints.size() >= 2)
    {
        OpenGLHelpers::BuildStrokeVertices(mPoints, mCurveStrip, scale * mLineThickness);
        if (mDrawGlow)
            OpenGLHelpers::BuildStrokeVertices(mPoints, mGlowStrip, 3.0f * scale * mLineThickness);
    }
    mFillPolygon.clear();
    if (!mPoints.empty())
    {
        // Two floats per point plus three closing vertices: below the right end, below the left
        // end, and the first point again. 400 points make 806 floats.
        mFillPolygon.reserve(2 * count + 6);
        for (const auto& point : mPoints)
        {
            mFillPolygon.push_back(point.x);
            mFillPolygon.push_back(point.y);
        }
        mFillPolygon.insert(mFillPolygon.end(),
                            {static_cast<float>(count), 0.0f, 0.0f, 0.0f, 0.0f, mPoints.front().y});
    }
}

void IFilterScreen::RebuildIfDirty()
{
    if (mDirty || mCurveStrip.empty())
    {
        RebuildCurve();
        mDirty = false;
    }
}

void IFilterScreen::RenderOpenGL()
{
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    RenderFrame();
    OpenGLHelpers::CheckGLError("jucecorvelllib/src/widgets/filterScreen/IFilterScreen", __LINE__);
}

void IFilterScreen::RenderFrame()
{
    // In units of half a pixel, to match the point x values, which are sample indices.
    const float width = 2.0f * static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const juce::Colour curve = GetForeground().GetColour();
    RebuildIfDirty();
    // Leaves before any OpenGL state has been changed.
    if (mCurveStrip.empty())
        return;

    const ScopedScreenProjection projection(width, height, 1.0f);

    // Read after RebuildIfDirty, since an adaptive axis may just have moved and the 0 dB line has
    // to match the curve.
    const float zeroY = height * mDbMapping.Unmap(0.0f);
    OpenGLHelpers::MakeColouredRectangle(GetBackground().GetColour(), {0.0f, zeroY - 1.0f, width, 1.0f})();

    const juce::Colour fill = mFillColour == kUnsetColour ? curve : juce::Colour(mFillColour);
    // Limits the amount to 0..1 and rounds it to steps of 1/255; 0.4 becomes 102/255.
    const float alpha = mFillAlpha <= 0.0f   ? 0.0f
                      : mFillAlpha >= 1.0f ? 1.0f
                                           : static_cast<float>(juce::roundToInt(mFillAlpha * 255.0f)) / 255.0f;
    // The outline under the curve is passed as the shape, and the quad supplies the colour:
    // strongest at the top and fading to nothing at 15 percent of the height, which is 13.5 for a
    // height of 90.
    OpenGLHelpers::DrawStencilled(mFillPolygon, [&] {
        glBegin(GL_QUADS);
        OpenGLHelpers::SetColour(fill.withAlpha(alpha));
        glVertex2f(0.0f, height);
        glVertex2f(width, height);
        OpenGLHelpers::SetColour(fill.withAlpha(0.0f));
        glVertex2f(width, 0.15f * height);
        glVertex2f(0.0f, 0.15f * height);
        glEnd();
    });

    glEnableClientState(GL_VERTEX_ARRAY);
    if (mDrawGlow && !mGlowStrip.empty())
    {
        // The glow pass takes its pixel frame from the model-view over an identity projection.
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
        OpenGLHelpers::ApplyGlowShader(mGlow, DeclarativeUI::FindViewRenderState(*this), {0.0f, 0.0f, width, height},
                                       [&] {
                                           glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
                                           OpenGLHelpers::SetColour(curve);
                                           glEnableClientState(GL_VERTEX_ARRAY);
                                           glVertexPointer(2, GL_FLOAT, 0, mGlowStrip.data());
                                           glDrawArrays(GL_TRIANGLE_STRIP, 0,
                                                        static_cast<GLsizei>(mGlowStrip.size() / 2));
                                       });
        // Puts back the frame that ScopedScreenProjection set up. Without it the curve below would
        // be drawn through the matrices left from the glow pass.
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    }
    OpenGLHelpers::SetColour(curve);
    glVertexPointer(2, GL_FLOAT, 0, mCurveStrip.data());
    // The strip holds x and y in turn, hence half its size as the vertex count. Drawn after the
    // glow so that the sharp line lies on top.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(mCurveStrip.size() / 2));

    if (mDrawShadows)
    {
        const float size = 30.0f * GetScaleFactor();
        OpenGLHelpers::DrawGlow(width, height, 2.0f * size, size);
    }
}

// The shader passes are dropped here because the destructor may run when the context is already
// gone; the glow's sigma and multiplier are kept.
void IFilterScreen::OnOpenGLContextClosing()
{
    SmartComponent::OnOpenGLContextClosing();
    mGlow.mFirstPass.reset();
    mGlow.mSecondPass.reset();
}

bool IFilterScreen::CreateSlot(const std::string& name)
{
    if (name == Names::kSetAlphaColorSlot)
    {
        RegisterSlot<void(const std::string&)>(name, std::function<void(const std::string&)>([this](const std::string& text) {
                                            // As the other colour slots: malformed text is logged
                                            // and changes nothing.
                                            std::uint32_t colour = 0;
                                            if (!AColour::ParseColourValue(text, colour))
                                            {
                                                CORVELL_LOG_ERROR("gui", "Slot ", Names::kSetAlphaColorSlot, ": colour '", text,
                                                                  "' malformed in component ",
                                                                  getName().toStdString());
                                                return;
                                            }
                                            // The colour is read at drawing time and is not part
                                            // of the geometry, so a repaint is enough and mDirty
                                            // stays as it is. A value equal to kUnsetColour brings
                                            // back the curve colour.
                                            mFillColour = colour;
                                            RequestRepaint();
                                        }));
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

void IFilterScreen::mouseDown(const juce::MouseEvent& event)
{
    mDrag.Press(event);
    SmartComponent::mouseDown(event);
}

void IFilterScreen::mouseDrag(const juce::MouseEvent& event)
{
    // The ids are asked for on each event through virtual calls, so a model can redirect either
    // direction to a parameter of its own.
    mDrag.Drag(*this, event, GetHorizontalDragParamId(), GetVerticalDragParamId());
    SmartComponent::mouseDrag(event);
}

void IFilterScreen::mouseUp(const juce::MouseEvent& event)
{
    mDrag.Release(*this, *this, event);
    SmartComponent::mouseUp(event);
}

void IFilterScreen::mouseDoubleClick(const juce::MouseEvent& event)
{
    // Resets the same two parameters a drag would edit, including any the model has substituted.
    ScreenDrag::ResetToDefaults(*this, {GetHorizontalDragParamId(), GetVerticalDragParamId()});
    SmartComponent::mouseDoubleClick(event);
}

} // namespace Corvell::JuceCorvellLib
