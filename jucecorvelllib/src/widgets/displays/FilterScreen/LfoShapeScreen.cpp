/*
 * Draws one cycle of an LFO waveform with OpenGL and lets mouse drags edit the parameters behind
 * it. A parameter change enters through UpdateViewFromModel, which finds its role; OnRoleChanged
 * stores the value and either sets mDirty, when the curve itself changes, or just asks for a
 * repaint. RenderOpenGL calls RebuildCurve if mDirty is set and then draws with RenderFrame.
 * RebuildCurve reads the per-column tables that UpdateChildrenBounds fills, so there is no curve
 * until the screen has a width.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/LfoShapeScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;
namespace Names = FilterScreenNames;

namespace
{
// True for the two waveforms whose tables peak at mid-cycle. RebuildCurve also relies on both
// coming before the other waveforms in the enum, since it tells from a < b which side of a morph
// is the rounded one.
bool IsRounded(int waveform)
{
    return waveform == LfoShapeScreen::kSine || waveform == LfoShapeScreen::kTriangle;
}
} // namespace

std::unique_ptr<LfoShapeScreen> LfoShapeScreen::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto screen = std::make_unique<LfoShapeScreen>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                   parameters.mNames);
    screen->InitFromXML(element, shared);
    return screen;
}

LfoShapeScreen::LfoShapeScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& ids, const std::vector<std::string>& roleNames)
    : SmartComponent(title), IViewControlled(generator, ids, this),
      mWaveforms {kSine, kTriangle, kSquare, kSampleAndHold}
{
    if (std::count_if(ids.begin(), ids.end(), DeclarativeUI::IsBoundParamId) > kRoleCount)
        throw CException("[LfoShapeScreen] Too many parameters.", "jucecorvelllib/src/widgets/LfoShapeScreen",
                         __LINE__);
    // Names and ids are paired by position, and a role that no name matches keeps -1. If a role
    // name occurs twice, the later id wins. The position in kLfoRoles is used as the Role value,
    // so that list and the enum must keep the same order.
    mRoleIds.fill(-1);
    for (std::size_t k = 0; k < roleNames.size() && k < ids.size(); ++k)
    {
        const auto role = std::find(Names::kLfoRoles.begin(), Names::kLfoRoles.end(), roleNames[k]);
        if (role != Names::kLfoRoles.end())
            mRoleIds[static_cast<std::size_t>(role - Names::kLfoRoles.begin())] = ids[k];
    }
    RegisterOpenGLUse();
}

LfoShapeScreen::~LfoShapeScreen()
{
    // The slots registered in CreateSlot capture this and write members, so their lifetime ends
    // here, before the members are destroyed.
    EndSlotLifetime();
}

void LfoShapeScreen::InitFromXML(const XmlNode& node, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &node);
    const auto& constants = shared.mNumericConstants;
    mUnipolar = GetBoolAttributeOrDefault(Names::kUnipolar, &node, style, false, constants);
    // Without the attribute the constructor's four waveforms stay. The names are collected in a
    // local list, so an unknown one throws before mWaveforms is touched. A name's position in
    // kLfoWaveforms becomes its Waveform value, so both must keep the same order.
    if (const XmlAttribute* list = FindAttributeNode(Names::kWaveforms, &node, style))
    {
        std::vector<int> waveforms;
        const std::string text = shared.ReplaceConstants(std::string_view(list->value(), list->value_size()));
        for (const std::string& name : SplitNameList(text))
        {
            const auto found = std::find(Names::kLfoWaveforms.begin(), Names::kLfoWaveforms.end(), name);
            if (found == Names::kLfoWaveforms.end())
                throw CException(getName().toStdString() + ": waveforms: '" + name + "' not found.",
                                 "jucecorvelllib/src/widgets/LfoShapeScreen", __LINE__);
            waveforms.push_back(static_cast<int>(found - Names::kLfoWaveforms.begin()));
        }
        mWaveforms = std::move(waveforms);
    }
    mDrawFill = GetBoolAttributeOrDefault(Names::kDrawAlpha, &node, style, true, constants);
    if (const XmlAttribute* colour = FindAttributeNode(Names::kFadeColor, &node, style))
        mFadeColour = AColour::ColourFromAttribute(colour, shared);
    mDrawSampleAndHold = GetBoolAttributeOrDefault(Names::kDrawSnh, &node, style, true, constants);
    mAxisThickness = JuceCorvellLib::GetAttribute<float>(Names::kLineThickness, &node, style, 1.0f, constants, FLT_MAX);
}

// Values run from -1 to 1. Sine and triangle start at -1 and reach 1 at p = 0.5, where the
// triangle gives 4 * 0.5 - 1 = 1. Sample and hold shares the square's shape, and an unknown
// waveform gives a flat 0.
float LfoShapeScreen::WaveformValue(int waveform, float p) noexcept
{
    switch (waveform)
    {
        case kSine:
            return std::sin(2.0f * juce::MathConstants<float>::pi * p - juce::MathConstants<float>::halfPi);
        case kTriangle:
            return p <= 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
        case kSquare:
        case kSampleAndHold:
            return p <= 0.5f ? 1.0f : -1.0f;
        case kSaw:
            return 1.0f - 2.0f * p;
        case kRamp:
            return 2.0f * p - 1.0f;
        default:
            return 0.0f;
    }
}

float LfoShapeScreen::Normalized(Role role) const
{
    // A host value past the range or not a number would reach the waveform, column and dot
    // indexes; it counts as the nearest end (0 for no number).
    const float value = GetParameterController(GetRoleId(role)).GetValue();
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void LfoShapeScreen::RequestRepaint()
{
    TriggerOpenGLRepaint();
}

void LfoShapeScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    // The search stops at the first role in enum order. A parameter bound as both Shape and
    // ShapeEdit is therefore handled as kShape; the edit role, which OnRoleChanged ignores,
    // supplies the id for the mouse handlers.
    for (int role = 0; role < kRoleCount; ++role)
    {
        if (mRoleIds[static_cast<std::size_t>(role)] == paramId)
        {
            OnRoleChanged(static_cast<Role>(role));
            break;
        }
    }
    if (mDirty)
        RequestRepaint();
}

void LfoShapeScreen::OnRoleChanged(Role role)
{
    const auto update = [this](auto& field, auto value) {
        if (field == value)
            return false;
        field = value;
        mDirty = true;
        return true;
    };
    switch (role)
    {
        case kShape:
        {
            // The value spreads over the gaps between list entries: with four waveforms, 0.5 gives
            // 3 * 0.5 = 1.5, halfway between entries 1 and 2. The max keeps the unsigned size of
            // an empty list from wrapping below zero.
            const float count = static_cast<float>(std::max<std::size_t>(mWaveforms.size(), 1) - 1);
            update(mShapePosition, count * Normalized(role));
            break;
        }
        case kSymmetry:
            update(mSymmetry, Normalized(role));
            break;
        case kUnipolar:
            update(mUnipolar, Normalized(role) > 0.0f);
            break;
        case kPhase:
            update(mPhase, Normalized(role));
            break;
        case kSetting:
        {
            const int setting = GetParameterController(GetRoleId(role)).GetDiscreteIndex();
            if (setting == mSetting)
                break;
            mSetting = setting;
            // The value that the setting selects shows its current state, and the ones it does not
            // select go back to their defaults. kSmooth + i addresses them, so the three roles
            // must stay adjacent in the enum.
            for (int i = 0; i < 3; ++i)
            {
                const std::int32_t id = mRoleIds[static_cast<std::size_t>(kSmooth + i)];
                if (!DeclarativeUI::IsBoundParamId(id))
                    continue;
                DeclarativeUI::IParameterController& controller = GetParameterController(id);
                mSettingValues[static_cast<std::size_t>(i)] =
                    i == setting ? controller.GetValue() : controller.GetDefaultValue();
            }
            mDirty = true;
            break;
        }
        case kSmooth:
            if (mSetting == 0)
                update(mSettingValues[0], Normalized(role));
            break;
        case kFade:
            // The fade value shapes the overlay and not the curve, so it needs a repaint while the
            // overlay is shown, but no rebuild.
            if (mSetting == 2 && mSettingValues[2] != Normalized(role))
            {
                mSettingValues[2] = Normalized(role);
                if (mFadeCurveVisible)
                    RequestRepaint();
            }
            break;
        case kPhaseFeedback:
            if (mPhaseFeedback != Normalized(role))
            {
                mPhaseFeedback = Normalized(role);
                RequestRepaint();
            }
            break;
        case kValueFeedback:
            if (mValueFeedback != Normalized(role))
            {
                mValueFeedback = Normalized(role);
                // The dot takes its height from this value when sample and hold has a share in the
                // morph; otherwise it follows the curve and the change would not show.
                if (mSampleAndHold > 0.0f)
                    RequestRepaint();
            }
            break;
        default:
            break;
    }
}

void LfoShapeScreen::UpdateAfterChildrenLoading()
{
    // RenderFrame multiplies by the scale factor again, so a thickness of 1 at scale 2 is held as
    // 0.5 and drawn 1 wide. A second call would divide once more.
    mAxisThickness /= GetScaleFactor();
}

void LfoShapeScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // The tables hold one sample per pixel column. RebuildCurve indexes them and mDisplay with the
    // same count, so they must be resized together.
    const int count = std::max(getWidth(), 0);
    for (int w = 0; w < kWaveformCount; ++w)
    {
        std::vector<float>& table = mTables[static_cast<std::size_t>(w)];
        table.resize(static_cast<std::size_t>(count));
        float p = 0.0f;
        for (int k = 0; k < count; ++k)
        {
            table[static_cast<std::size_t>(k)] = WaveformValue(w, p);
            p = std::min(p + 1.0f / static_cast<float>(count), 1.0f);
        }
    }
    mDisplay.assign(static_cast<std::size_t>(count), 0.0f);
    // A height of 60 gives a margin of 6 and an amplitude of 48, so the curve spans y from 6 to
    // 54.
    mMargin = 0.1f * static_cast<float>(getHeight());
    mAmplitude = static_cast<float>(getHeight()) - 2.0f * mMargin;
    mDirty = true;
    RequestRepaint();
}

void LfoShapeScreen::RebuildCurve()
{
    mDirty = false;
    const std::size_t count = mDisplay.size();
    const std::size_t n = mWaveforms.size();
    // Cleared before the size check, so that a screen with no width or no waveforms does not keep
    // drawing its old curve and fill.
    mCurveStrip.clear();
    mFillPolygon.clear();
    if (count == 0 || n == 0 || mTables[0].size() != count)
        return;
    const float columns = static_cast<float>(count);
    // Entry i1 and its successor are blended with weight e. Position 1.5 gives entries 1 and 2
    // with e = 0.5; at the last entry both indexes are n - 1 and e is 0.
    const std::size_t i1 = std::min(static_cast<std::size_t>(std::max(mShapePosition, 0.0f)), n - 1);
    const int a = mWaveforms[i1];
    const int b = mWaveforms[std::min(i1 + 1, n - 1)];
    const float e = std::clamp(mShapePosition - static_cast<float>(i1), 0.0f, 1.0f);

    // Sine and triangle peak a quarter cycle later than the others: align the two shapes.
    const float quarter = columns / 4.0f;
    // When one side of the morph is rounded, the shift glides between a quarter cycle and 0 and
    // has arrived by e = 0.5. From sine to square it is a full quarter at e = 0, 0.5 / 0.75 = two
    // thirds of it at e = 0.25, and 0 from e = 0.5 on.
    float shift = 0.0f;
    if (IsRounded(a) && IsRounded(b))
        shift = quarter;
    else if (IsRounded(a) != IsRounded(b))
    {
        if (e >= 0.5f)
            shift = IsRounded(b) ? quarter : 0.0f;
        else if (a < b)
            shift = (2.0f * (1.0f - e) - 1.0f) * quarter / (1.0f - e);
        else if (a > b)
            shift = 2.0f * e * quarter;
    }

    const std::vector<float>& tableA = mTables[static_cast<std::size_t>(a)];
    const std::vector<float>& tableB = mTables[static_cast<std::size_t>(b)];
    // Symmetry moves the middle of the cycle to column u: the columns before u cover the first
    // half of the table and the rest the second. With 160 columns and symmetry 0.25, u is 40, so v
    // = 20 reads table position 40 and v = 100 reads 120. As fmod keeps v below columns, the
    // branch taken does not divide by zero when u is 0 or equals columns.
    const float u = columns * mSymmetry;
    const float half = columns / 2.0f;
    for (std::size_t i = 0; i < count; ++i)
    {
        // The factor 2 * mSymmetry turns a quarter cycle into u / 2, which the warp below maps to
        // a quarter of the table for a symmetry above 0.
        const float v = std::fmod(2.0f * mSymmetry * shift + columns * mPhase + static_cast<float>(i), columns);
        const float w = v < u ? v * half / u : (v - u) * half / (columns - u) + half;
        const auto j = static_cast<std::size_t>(std::max(w, 0.0f));
        const float f = w - static_cast<float>(j);
        const std::size_t j0 = j % count;
        const std::size_t j1 = (j + 1) % count;
        const float valueA = (1.0f - f) * tableA[j0] + f * tableA[j1];
        const float valueB = (1.0f - f) * tableB[j0] + f * tableB[j1];
        mDisplay[i] = (1.0f - e) * valueA + e * valueB;
    }

    const std::int32_t smoothId = GetRoleId(kSmooth);
    // One-pole smoothing whose time constant m is a fraction of the screen width. With m = 0.1 and
    // 160 columns, c is exp(-1 / 16), about 0.94, so each column closes about 6% of the gap to the
    // raw value. The floor on m keeps the division finite when the mapping gives 0.
    if (mSettingValues[0] > 0.0f && DeclarativeUI::IsBoundParamId(smoothId))
    {
        const float m = 0.5f * GetParameterController(smoothId).GetMapping().Map(mSettingValues[0]);
        const float c = std::exp(-1.0f / (std::max(m, 0.000001f) * columns));
        float y = 0.0f;
        for (float& value : mDisplay)
        {
            y += (value - y) * (1.0f - c);
            value = y;
        }
    }

    const float base = mUnipolar ? 0.0f : mMargin + mAmplitude / 2.0f;
    std::vector<juce::Point<float>> points(count);
    for (std::size_t i = 0; i < count; ++i)
        points[i] = {static_cast<float>(i), (mDisplay[i] + 1.0f) * 0.5f * mAmplitude + mMargin};
    if (points.size() >= 2)
        OpenGLHelpers::BuildStrokeVertices(points, mCurveStrip, 3.0f * GetScaleFactor());
    if (mDrawFill)
    {
        mFillPolygon.reserve(2 * count + 6);
        for (const auto& point : points)
        {
            mFillPolygon.push_back(point.x);
            mFillPolygon.push_back(point.y);
        }
        // Closes the outline along the base line and back to the first point; these are the 6
        // extra floats reserved above.
        mFillPolygon.insert(mFillPolygon.end(),
                            {static_cast<float>(getWidth()), base, 0.0f, base, 0.0f, points.front().y});
    }
    // 1 once the current entry is sample and hold, and the blend weight while morphing towards it.
    // RenderFrame uses it to choose where the dot gets its height and whether the curve may be
    // hidden.
    mSampleAndHold = a == kSampleAndHold ? 1.0f : b == kSampleAndHold ? e : 0.0f;
}

void LfoShapeScreen::DrawFill(float width, juce::Colour colour)
{
    if (!mDrawFill || mFillPolygon.empty())
        return;
    const float m = mMargin;
    const float amplitude = mAmplitude;
    const juce::Colour strong = colour.withAlpha(static_cast<std::uint8_t>(76));
    const juce::Colour clear = colour.withAlpha(static_cast<std::uint8_t>(0));
    // The gradient is strongest at full deflection and fades to clear at the rest level, which is
    // the margin when unipolar and the middle otherwise.
    OpenGLHelpers::DrawStencilled(mFillPolygon, [&] {
        if (mUnipolar)
        {
            glBegin(GL_QUADS);
            OpenGLHelpers::SetColour(strong);
            glVertex2f(0.0f, m + amplitude);
            glVertex2f(width, m + amplitude);
            OpenGLHelpers::SetColour(clear);
            glVertex2f(width, m);
            glVertex2f(0.0f, m);
            glEnd();
            return;
        }
        glBegin(GL_QUAD_STRIP);
        OpenGLHelpers::SetColour(strong);
        glVertex2f(0.0f, m);
        glVertex2f(width, m);
        OpenGLHelpers::SetColour(clear);
        glVertex2f(0.0f, m + amplitude / 2.0f);
        glVertex2f(width, m + amplitude / 2.0f);
        OpenGLHelpers::SetColour(strong);
        glVertex2f(0.0f, m + amplitude);
        glVertex2f(width, m + amplitude);
        glEnd();
    });
}

void LfoShapeScreen::DrawCurve(juce::Colour colour)
{
    if (mCurveStrip.empty())
        return;
    OpenGLHelpers::SetColour(colour);
    glEnableClientState(GL_VERTEX_ARRAY);
    // The strip holds x, y pairs, hence half its size as the vertex count. OpenGL reads the array
    // at the draw call, so it must not change in between.
    glVertexPointer(2, GL_FLOAT, 0, mCurveStrip.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(mCurveStrip.size() / 2));
}

void LfoShapeScreen::RenderOpenGL()
{
    // Returning before the mDirty check keeps a pending rebuild for the next frame that has a
    // render state.
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    if (mDirty)
        RebuildCurve();
    RenderFrame();
    OpenGLHelpers::CheckGLError("jucecorvelllib/src/widgets/LfoShapeScreen", __LINE__);
}

void LfoShapeScreen::RenderFrame()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float scale = GetScaleFactor();
    const juce::Colour curve =
        !isEnabled() && mDisabledColour.getAlpha() > 0 ? mDisabledColour : GetForeground().GetColour();

    const ScopedScreenProjection projection(width, height, 10.0f);

    const juce::Colour border = GetBorderPart().GetColour();
    const auto axisAlpha = static_cast<std::uint8_t>(std::min(255, juce::roundToInt(border.getAlpha() * 0.8f)));
    const float thickness = scale * mAxisThickness;
    const float axisY = mUnipolar ? mMargin - 3.0f * scale : height / 2.0f;
    OpenGLHelpers::MakeColouredRectangle(border.withAlpha(axisAlpha),
                                         {0.0f, axisY - thickness / 2.0f, width, thickness})();

    // The curve is hidden when sample and hold has the whole morph and its drawing is switched
    // off; a partial morph is still drawn.
    if (mSampleAndHold != 1.0f || mDrawSampleAndHold)
    {
        DrawFill(width, curve);
        DrawCurve(curve);
    }

    const std::size_t count = mDisplay.size();
    if (mPhaseFeedback != 0.0f && count > 0)
    {
        // Column 0 already shows the cycle at mPhase, so the phase is subtracted: feedback 0.1
        // with phase 0.3 gives -0.2, which wraps to 0.8 of the width.
        float q = mPhaseFeedback - mPhase;
        if (q < 0.0f)
            q += 1.0f;
        const float x = q * width;
        float y;
        if (mSampleAndHold != 0.0f)
        {
            const float value = (2.0f * mValueFeedback - 1.0f) * mAmplitude;
            y = mUnipolar ? value + mMargin : (value + height) * 0.5f;
        }
        else
        {
            const auto whole = static_cast<std::size_t>(std::max(x, 0.0f));
            const float f = x - static_cast<float>(whole);
            const std::size_t k = whole % count;
            y = ((1.0f - f) * mDisplay[k] + f * mDisplay[(k + 1) % count] + 1.0f) * 0.5f * mAmplitude + mMargin;
        }
        OpenGLHelpers::DrawFilledCircle({x, y}, 0.04f * height, 0.04f * height, curve);
    }

    if (mFadeCurveVisible)
    {
        // Covers the screen to the right of a line from the origin to the fade value at full
        // height. Fade 0 covers the whole screen, fade 1 the half beyond the diagonal. Drawn last,
        // it lies over curve and dot.
        glBegin(GL_QUADS);
        OpenGLHelpers::SetColour(juce::Colour(mFadeColour));
        glVertex2f(0.0f, 0.0f);
        glVertex2f(width * mSettingValues[2], height);
        glVertex2f(width, height);
        glVertex2f(width, 0.0f);
        glEnd();
    }
}

bool LfoShapeScreen::CreateSlot(const std::string& name)
{
    if (name == Names::kDisplayFadeCurveSlot || name == Names::kHideFadeCurveSlot)
    {
        const bool visible = name == Names::kDisplayFadeCurveSlot;
        RegisterSlot<void()>(name, std::function<void()>([this, visible] {
                                 mFadeCurveVisible = visible;
                                 RequestRepaint();
                             }));
        return true;
    }
    return SmartComponent::CreateSlot(name);
}

void LfoShapeScreen::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mDrag.Press(event);
    SmartComponent::mouseDown(event);
}

void LfoShapeScreen::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // The edit roles name the parameters for the drag. The curve follows through
    // UpdateViewFromModel when the same parameter is also bound as Symmetry or Shape.
    mDrag.Drag(*this, event, GetRoleId(kSymmetryEdit), GetRoleId(kShapeEdit));
    SmartComponent::mouseDrag(event);
}

void LfoShapeScreen::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mDrag.Release(*this, *this, event);
    SmartComponent::mouseUp(event);
}

void LfoShapeScreen::mouseDoubleClick(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    ScreenDrag::ResetToDefaults(*this, {GetRoleId(kSymmetryEdit), GetRoleId(kShapeEdit)});
    SmartComponent::mouseDoubleClick(event);
}

} // namespace Corvell::JuceCorvellLib
