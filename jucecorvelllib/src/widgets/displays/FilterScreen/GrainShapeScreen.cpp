/*
 * Shows one of nine grain envelopes as a stroked curve over a fading fill, and lets a vertical
 * drag edit a parameter. The bound parameters go by position: 0 selects the shape through
 * mShapeOrder, 1 is the amount that deforms it, 2 is the one the drag changes. Parameter and size
 * changes just set mDirty and request a repaint; RenderOpenGL then rebuilds the geometry with
 * BuildCurve and draws it. A drag holds a host gesture open from mouseDown to mouseUp, or to
 * destruction if that comes first.
 */
#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"

#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/FilterScreenNames.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"

#include "basictools/stlutils/CException.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Corvell::JuceCorvellLib
{

using namespace juce::gl;
namespace Names = FilterScreenNames;

namespace
{
constexpr float kPi = 3.14159265f;
// Opacity of the fill at full amplitude, about 30% of 255; it fades to 0 at the baseline.
constexpr std::uint8_t kFillTopAlpha = 76;
constexpr float kStrokeThickness = 3.0f;
constexpr const char* kSource = "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen";

// Maps a position in the list, the selector's discrete index, to a shape number for ShapeValue.
// Without the attribute it is the identity 0 to 8; "4,0" makes index 0 show shape 4 and index 1
// show shape 0.
std::vector<int> ReadShapeOrder(const XmlNode& element, const XmlNode* style, const DeclarativeUI::SShared& shared)
{
    std::vector<int> order(static_cast<std::size_t>(Names::kGrainShapeCount));
    std::iota(order.begin(), order.end(), 0);
    const XmlAttribute* attribute = FindAttributeNode(Names::kShapeOrder, &element, style);
    if (attribute == nullptr)
        return order;
    // Drops the identity list, or the parsed entries would be appended behind its nine defaults
    // and exceed the limit.
    order.clear();
    const std::string text = shared.ReplaceConstants(std::string_view(attribute->value(), attribute->value_size()));
    // A part is read for its leading integer; a shape number out of the table draws nothing.
    for (const std::string& part : SplitNameList(text))
        order.push_back(AtoiSaturated(part));
    if (order.empty() || order.size() > static_cast<std::size_t>(Names::kGrainShapeCount))
        throw CException(std::string(Names::kShapeOrderCountError) + std::to_string(Names::kGrainShapeCount)
                             + std::string(Names::kShapeOrderCountErrorEnd),
                         kSource, __LINE__);
    return order;
}

// Rises smoothly from 0 at u = 0 through 0.5 at u = p / 4 to 1 at u = p / 2. It divides by p, so
// callers use it only where u < p / 2, which cannot hold for p = 0.
float RaisedCosineEdge(float u, float p)
{
    return (std::sin((2.0f * u / p - 1.0f) * kPi + 2.5f * kPi) + 1.0f) / 2.0f;
}
} // namespace

std::unique_ptr<GrainShapeScreen> GrainShapeScreen::Create(const XmlNode& element, const std::string& title,
                                                           DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    std::vector<int> order = ReadShapeOrder(element, DeclarativeUI::GetPredefinedStyleNode(shared, &element), shared);
    return std::make_unique<GrainShapeScreen>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                              std::move(order));
}

GrainShapeScreen::GrainShapeScreen(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                                   const std::vector<std::int32_t>& paramIds, std::vector<int> shapeOrder)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mParamIds(paramIds),
      mShapeOrder(std::move(shapeOrder))
{
    RegisterOpenGLUse();
}

GrainShapeScreen::~GrainShapeScreen()
{
    // A view destroyed during a drag gets no mouseUp, so the open gesture is closed here to keep
    // begin and end paired.
    if (mDragGesture)
        GetParameterController(ParamAt(2)).EndGesture();
    EndSlotLifetime();
}

std::int32_t GrainShapeScreen::ParamAt(std::size_t position) const
{
    // A missing position yields -1, so callers test the id with IsBoundParamId or rely on
    // mDragGesture, which is set only for a bound id.
    return position < mParamIds.size() ? mParamIds[position] : -1;
}

// Evaluates a shape at position a for amount p, both expected in 0..1. Here b is the position
// mirrored and m the offset from the centre; shapes 6 and 8 are shapes 5 and 7 run backwards.
float GrainShapeScreen::ShapeValue(int shape, float a, float p) noexcept
{
    const float b = 1.0f - a;
    const float m = a - 0.5f;
    // Steepness runs from about 0.01 to 10; staying above 0 keeps the divisor exp(g) - 1 of e from
    // vanishing. e goes from 0 at u = 0 to 1 at u = 1.
    const float g = 9.99f * p + 0.010000001f;
    const auto e = [g](float u) { return (std::exp(g * u) - 1.0f) / (std::exp(g) - 1.0f); };
    const auto attackThenFall = [&e](float u) {
        if (u < 0.25f)
            return 4.0f * u;
        if (u >= 1.0f)
            return 0.0f;
        return e(1.0f - (u - 0.25f) * 1.3333334f);
    };
    switch (shape)
    {
    case 0:
    {
        // A triangle whose peak sits at l, held within 0.001 to 0.999 so that neither slope
        // divides by zero. With p = 0.5 the peak is central and a = 0.25 gives 0.5.
        const float l = 0.998f * p + 0.001f;
        return a <= l ? a / l : (a - 1.0f) / (l - 1.0f);
    }
    case 1:
    {
        // A trapezoid with ramps of width l: p = 0 is flat at 1 and never reaches a division, p =
        // 1 is a triangle.
        const float l = 0.5f * p;
        if (a < l)
            return a / l;
        return b >= l ? 1.0f : b / l;
    }
    case 2:
        if (a < p / 2.0f)
            return RaisedCosineEdge(a, p);
        return b >= p / 2.0f ? 1.0f : RaisedCosineEdge(b, p);
    case 3:
    {
        // The width of the bell goes from 0.00025 to 0.25 and so is safe to divide by.
        const float s = 0.24975f * p + 0.00025f;
        return std::exp(-m * m / (2.0f * s * s));
    }
    case 4:
    {
        // sin(z) / z is 0 / 0 at the centre, so its limit is returned directly.
        if (m == 0.0f)
            return 1.0f;
        const float z = (9.0f * kPi * p + kPi) * m;
        float window = 1.0f;
        // The outer tenth at either end is tapered so the curve starts and ends at 0.
        if (a < 0.1f)
            window = (std::sin(10.0f * kPi * a + 1.5f * kPi) + 1.0f) / 2.0f;
        else if (b < 0.1f)
            window = (std::sin(10.0f * kPi * b + 1.5f * kPi) + 1.0f) / 2.0f;
        return std::sin(z + 10.0f * kPi) * window / z;
    }
    case 5:
        return e(a);
    case 6:
        return e(b);
    case 7:
        return attackThenFall(a);
    case 8:
        return attackThenFall(b);
    default:
        return 0.0f;
    }
}

void GrainShapeScreen::UpdateViewFromModel(std::int32_t paramId)
{
    if (!DeclarativeUI::IsBoundParamId(paramId))
        return;
    if (paramId == ParamAt(1))
    {
        const float amount = GetParameterController(paramId).GetValue();
        if (amount != mAmount)
        {
            mAmount = amount;
            mDirty = true;
        }
    }
    if (paramId == ParamAt(0))
    {
        const int index = GetParameterController(paramId).GetDiscreteIndex();
        // An index beyond the declared order leaves the current shape in place.
        if (index >= 0 && static_cast<std::size_t>(index) < mShapeOrder.size()
            && mShapeOrder[static_cast<std::size_t>(index)] != mShape)
        {
            mShape = mShapeOrder[static_cast<std::size_t>(index)];
            mDirty = true;
            // The baseline and amplitude depend on the shape, so they must follow mShape before
            // the curve is rebuilt.
            UpdateVerticalLayout();
        }
    }
    if (mDirty)
        TriggerOpenGLRepaint();
}

void GrainShapeScreen::UpdateAfterChildrenLoading()
{
    // The shape and amount as the model has them when the view is built.
    UpdateViewFromModel(ParamAt(0));
    UpdateViewFromModel(ParamAt(1));
    // Forced, because a model that matches the members' initial values would not have raised the
    // flag.
    mDirty = true;
    TriggerOpenGLRepaint();
}

// Shape 4 dips below zero, so it gets a higher baseline. At height 100 it has margin 20 and
// amplitude 70, the others 10 and 80; the peak is at 90 in both cases.
void GrainShapeScreen::UpdateVerticalLayout()
{
    const auto h = static_cast<float>(getHeight());
    const bool sinc = mShape == 4;
    mMargin = (sinc ? 0.2f : 0.1f) * h;
    mAmplitude = (sinc ? 0.7f : 0.8f) * h;
}

void GrainShapeScreen::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    mLeft = std::max(1.0f, 3.0f * GetScaleFactor());
    mUsableWidth = static_cast<float>(getWidth()) - 2.0f * mLeft;
    UpdateVerticalLayout();
    mDirty = true;
    TriggerOpenGLRepaint();
}

// Builds one point per pixel column plus the right edge, with columns inside the side margins
// resting on the baseline. At width 100 and scale 1, mLeft is 3 and the usable width 94, so x = 50
// is position 0.5.
void GrainShapeScreen::BuildCurve()
{
    const int width = std::max(getWidth(), 0);
    mCurve.resize(static_cast<std::size_t>(width) + 1);
    for (int x = 0; x <= width; ++x)
    {
        const auto fx = static_cast<float>(x);
        float v = 0.0f;
        // A screen narrower than its margins has no drawing width to divide by.
        if (mUsableWidth > 0.0f && fx >= mLeft && fx <= mLeft + mUsableWidth)
            v = ShapeValue(mShape, (fx - mLeft) / mUsableWidth, mAmount);
        mCurve[static_cast<std::size_t>(x)] = {fx, v * mAmplitude + mMargin};
    }
    mStrokeVertices.clear();
    OpenGLHelpers::BuildStrokeVertices(mCurve, mStrokeVertices, kStrokeThickness * GetScaleFactor());
    mFillPolygon.clear();
    mFillPolygon.reserve(2 * mCurve.size() + 2);
    for (const auto& point : mCurve)
    {
        mFillPolygon.push_back(point.x);
        mFillPolygon.push_back(point.y);
    }
    // The curve ends on the baseline at the right edge, so this point at the left closes the
    // polygon along it.
    mFillPolygon.push_back(0.0f);
    mFillPolygon.push_back(mMargin);
}

void GrainShapeScreen::RenderOpenGL()
{
    // Returning before mDirty is cleared keeps the rebuild pending for a later pass.
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    if (mDirty)
    {
        BuildCurve();
        mDirty = false;
    }
    if (mStrokeVertices.empty())
        return;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const juce::Colour colour = GetTextPart().GetColour();
    const ScopedScreenProjection projection(width, height, 1.0f);
    // The gradient quad starts at mMargin, so the negative lobes of shape 4 are stroked but not
    // filled.
    OpenGLHelpers::DrawStencilled(mFillPolygon, [&] {
        glBegin(GL_QUADS);
        OpenGLHelpers::SetColour(colour.withAlpha(kFillTopAlpha));
        glVertex2f(0.0f, mMargin + mAmplitude);
        glVertex2f(width, mMargin + mAmplitude);
        OpenGLHelpers::SetColour(colour.withAlpha(static_cast<std::uint8_t>(0)));
        glVertex2f(width, mMargin);
        glVertex2f(0.0f, mMargin);
        glEnd();
    });
    glEnableClientState(GL_VERTEX_ARRAY);
    OpenGLHelpers::SetColour(colour);
    // OpenGL reads this client memory during the draw call, so the vector must stay unchanged
    // until then. Two floats make a vertex, hence the halved count.
    glVertexPointer(2, GL_FLOAT, 0, mStrokeVertices.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(mStrokeVertices.size() / 2));
    OpenGLHelpers::CheckGLError(kSource, __LINE__);
}

void GrainShapeScreen::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mMouseDownPos = event.getPosition();
    mLastDragPos = mMouseDownPos;
    juce::MouseInputSource source = event.source;
    Pointer().SetUnboundedMovement(source, true);
    const std::int32_t edited = ParamAt(2);
    // The flag stops a second press during a drag from opening another gesture.
    if (DeclarativeUI::IsBoundParamId(edited) && !mDragGesture)
    {
        GetParameterController(edited).BeginGesture();
        mDragGesture = true;
    }
}

void GrainShapeScreen::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    const juce::Point<int> position = event.getPosition();
    const std::int32_t edited = ParamAt(2);
    if (DeclarativeUI::IsBoundParamId(edited))
    {
        // Moves are relative: upward motion, a smaller y, raises the value from wherever the
        // parameter is now. Travel beyond 0 or 1 is discarded by the clamp, so reversing direction
        // takes effect at once.
        const float value = GetParameterController(edited).GetValue()
                          + static_cast<float>(mLastDragPos.y - position.y) * kDragStep;
        // Inside the drag's gesture, so the host records the move.
        SetParamValueById(edited, std::clamp(value, 0.0f, 1.0f), true);
    }
    // Without this update each event would add the whole distance since the press again.
    mLastDragPos = position;
}

void GrainShapeScreen::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    if (mDragGesture)
    {
        mDragGesture = false;
        GetParameterController(ParamAt(2)).EndGesture();
    }
    juce::MouseInputSource source = event.source;
    Pointer().SetUnboundedMovement(source, false);
    // The pointer may have travelled far while unbounded, so it is put back where the press
    // happened, after normal movement is restored.
    Pointer().SetScreenPosition(source, localPointToGlobal(mMouseDownPos).toFloat());
}

} // namespace Corvell::JuceCorvellLib
