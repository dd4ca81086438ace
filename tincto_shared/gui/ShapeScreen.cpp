/*
 * Turns a shape type and an amount into a stroked curve over a gradient, and turns vertical drags
 * into changes of the amount. Parameter and layout changes write mInputs under its lock and mark
 * it dirty; the render copies it, clears the mark and rebuilds the geometry when needed. A drag
 * does not touch the drawn amount: it writes the kEnvParamCont parameter, and the curve follows
 * when kEnvParam reports its new value.
 */
#include "tincto_shared/gui/ShapeScreen.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/DeclarativeUI/ViewOpenGLRendering.h"
#include "jucecorvelllib/src/graphics/OpenGLHelpers.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/GrainShapeScreen.h"
#include "jucecorvelllib/src/widgets/displays/FilterScreen/IFilterScreen.h"
#include "jucecorvelllib/src/widgets/sliders/SliderPointer.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib::TinctoShared
{

using namespace juce::gl;

const std::vector<std::string>& ShapeScreen::RoleNames()
{
    // The order must match the Role enum, because mParamIds is indexed by role.
    static const std::vector<std::string> names {"env-type", "env-param", "env-param-cont"};
    return names;
}

std::unique_ptr<ShapeScreen> ShapeScreen::Create(const XmlNode& element, const std::string& title,
                                                 DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters
        = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto screen = std::make_unique<ShapeScreen>(
        title, shared.mParameterControllerGenerator,
        DeclarativeUI::ParamListDeclaration {RoleNames(), parameters.mNames, parameters.mIds});
    DeclarativeUI::ApplyParametersAttributes(*screen, *screen, shared.mParamTooltipManager, parameters);
    // The first frame shows the shape the parameters hold, not type 0.
    screen->UpdateViewFromModelAll();
    return screen;
}

ShapeScreen::ShapeScreen(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                         const DeclarativeUI::ParamListDeclaration& declaration)
    : SmartComponent(name), IViewControlledWithParamList(generator, this, declaration)
{
    RegisterOpenGLUse();
}

ShapeScreen::~ShapeScreen() = default;

// Takes the amount before the position, while the grain screen's function takes the position
// first. A type outside 0 .. 7 gives 0, a flat line on the baseline.
float ShapeScreen::ShapeValue(int type, float a, float u) noexcept
{
    // The grain screen's shapes, without its ninth (rise then release).
    return type >= 0 && type <= 7 ? GrainShapeScreen::ShapeValue(type, u, a) : 0.0f;
}

void ShapeScreen::VerticalExtent(int type, float height, float& baseline, float& shapeHeight) noexcept
{
    // The sinc swings below its baseline: it sits higher.
    const bool sinc = type == 4;
    // In a view 60 high the sinc gets baseline 12 and height 42, other types baseline 6 and height
    // 48. Both end at 54, which leaves a tenth of the view free at the top.
    baseline = (sinc ? 0.2f : 0.1f) * height;
    shapeHeight = height - (sinc ? 0.3f : 0.2f) * height;
}

// Samples the shape once per pixel column, then derives the stroke and the fill from the same
// points so that the two always line up.
ShapeScreen::Geometry ShapeScreen::BuildGeometry(int type, float amount, int width, int height, float scale)
{
    Geometry geometry;
    VerticalExtent(type, static_cast<float>(height), geometry.mBaseline, geometry.mHeight);
    // Width 120 at scale 1 gives a margin of 3 and a plot 114 wide: columns 3 to 117 carry the
    // shape, and the columns outside lie on the baseline.
    const float margin = std::max(3.0f * scale, 1.0f);
    const float plotWidth = static_cast<float>(width) - 2.0f * margin;
    // One point more than the width puts points on both edges, x = 0 and x = width. A width of 0
    // or less still yields one point, so a built geometry never has an empty mPoints, which
    // RenderOpenGL uses to detect the first build.
    const int count = std::max(width, 0) + 1;
    geometry.mPoints.reserve(static_cast<std::size_t>(count));
    for (int x = 0; x < count; ++x)
    {
        const auto fx = static_cast<float>(x);
        // Too narrow a view has no plot: a flat line rather than 0 / 0.
        const bool inside = plotWidth > 0.0f && fx >= margin && fx <= margin + plotWidth;
        const float value = inside ? ShapeValue(type, amount, (fx - margin) / plotWidth) : 0.0f;
        geometry.mPoints.emplace_back(fx, value * geometry.mHeight + geometry.mBaseline);
    }
    OpenGLHelpers::BuildStrokeVertices(geometry.mPoints, geometry.mStroke, 3.0f * scale);
    geometry.mFill.reserve(2 * geometry.mPoints.size() + 2);
    for (const juce::Point<float>& point : geometry.mPoints)
    {
        geometry.mFill.push_back(point.x);
        geometry.mFill.push_back(point.y);
    }
    // The margin is at least 1, so the first and last columns lie on the baseline. Ending at (0,
    // baseline) therefore closes the area along the baseline.
    geometry.mFill.push_back(0.0f);
    geometry.mFill.push_back(geometry.mBaseline);
    return geometry;
}

int ShapeScreen::GetShapeType() const
{
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs.mType;
}

float ShapeScreen::GetAmount() const
{
    const std::lock_guard<std::mutex> lock(mInputsLock);
    return mInputs.mAmount;
}

// Takes mInputsLock itself, and std::mutex is not recursive, so callers must have released the
// lock first.
void ShapeScreen::MarkDirty()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mDirty = true;
    }
    TriggerOpenGLRepaint();
}

// Copies size, scale and colour while on the message thread, so that the render thread works from
// the copy and does not query the component.
void ShapeScreen::StoreLook()
{
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        mInputs.mWidth = getWidth();
        mInputs.mHeight = getHeight();
        mInputs.mScale = GetScaleFactor();
        mInputs.mColour = GetBackground().GetColour();
    }
    MarkDirty();
}

void ShapeScreen::UpdateViewFromModel(std::int32_t paramId)
{
    // An unbound role has a negative id. Without this test such an id would match an unbound role
    // and its controller would be asked for a value.
    if (paramId < 0)
        return;
    if (paramId == mParamIds[kEnvParam])
    {
        const float amount = GetParameterControllerAt(kEnvParam).GetValue();
        {
            const std::lock_guard<std::mutex> lock(mInputsLock);
            mInputs.mAmount = amount;
        }
        MarkDirty();
    }
    else if (paramId == mParamIds[kEnvType])
    {
        const int type = GetParameterControllerAt(kEnvType).GetDiscreteIndex();
        {
            const std::lock_guard<std::mutex> lock(mInputsLock);
            // An unchanged type leaves the geometry as it is and asks for no frame.
            if (type == mInputs.mType)
                return;
            mInputs.mType = type;
        }
        MarkDirty();
        repaint();
    }
}

void ShapeScreen::UpdateAfterChildrenLoading()
{
    StoreLook();
}

void ShapeScreen::OnAttributeFieldChanged()
{
    SmartComponent::OnAttributeFieldChanged();
    StoreLook();
}

void ShapeScreen::resized()
{
    SmartComponent::resized();
    StoreLook();
}

void ShapeScreen::RenderOpenGL()
{
    // Leaving before the copy keeps mDirty set, so the change is still pending when a render state
    // exists.
    if (DeclarativeUI::FindViewRenderState(*this) == nullptr)
        return;
    RenderInputs inputs;
    {
        const std::lock_guard<std::mutex> lock(mInputsLock);
        // Copy and clear happen under one lock: a change that arrives later sets the flag again
        // and is picked up by the next frame. The local copy keeps the old flag for the test
        // below.
        inputs = mInputs;
        mInputs.mDirty = false;
    }
    // The flag is already cleared here, but nothing is lost: a later usable size arrives through
    // StoreLook, which marks the inputs dirty again.
    if (inputs.mWidth <= 0 || inputs.mHeight <= 0)
        return;
    if (inputs.mDirty || mGeometry.mPoints.empty())
        mGeometry = BuildGeometry(inputs.mType, inputs.mAmount, inputs.mWidth, inputs.mHeight, inputs.mScale);

    const auto width = static_cast<float>(inputs.mWidth);
    const ScopedScreenProjection projection(width, static_cast<float>(inputs.mHeight), 1.0f);
    const float top = mGeometry.mBaseline + mGeometry.mHeight;
    const float bottom = mGeometry.mBaseline;
    // The quad runs from the top of the shape down to the baseline, its alpha fading from
    // kFillTopAlpha to 0. Parts of the sinc below the baseline get the stroke but no gradient.
    OpenGLHelpers::DrawStencilled(mGeometry.mFill, [&] {
        glBegin(GL_QUAD_STRIP);
        OpenGLHelpers::SetColour(inputs.mColour.withAlpha(kFillTopAlpha));
        glVertex2f(0.0f, top);
        glVertex2f(width, top);
        OpenGLHelpers::SetColour(inputs.mColour.withAlpha(static_cast<std::uint8_t>(0)));
        glVertex2f(0.0f, bottom);
        glVertex2f(width, bottom);
        glEnd();
    });
    if (!mGeometry.mStroke.empty())
    {
        OpenGLHelpers::SetColour(inputs.mColour);
        glEnableClientState(GL_VERTEX_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, mGeometry.mStroke.data());
        glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(mGeometry.mStroke.size() / 2));
        glDisableClientState(GL_VERTEX_ARRAY);
    }
    OpenGLHelpers::CheckGLError("tincto_shared/gui/ShapeScreen", __LINE__);
}

void ShapeScreen::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    mPressPosition = event.getPosition();
    // Starts at the press position, so the first drag event measures its distance from there.
    mLastPosition = mPressPosition;
    SliderPointer::Get().SetUnboundedMovement(event, true);
    // One gesture per drag: the host records the whole drag as one change.
    if (mParamIds[kEnvParamCont] >= 0)
        GetParameterControllerAt(kEnvParamCont).BeginGesture();
}

void ShapeScreen::mouseDrag(const juce::MouseEvent& event)
{
    SmartComponent::mouseDrag(event);
    const juce::Point<int> position = event.getPosition();
    const std::int32_t paramId = mParamIds[kEnvParamCont];
    if (paramId >= 0)
    {
        // Screen y grows downwards, so last minus current makes an upward drag positive. Moving up
        // by 60 pixels adds 60 / 600 = 0.1.
        const float delta = static_cast<float>(mLastPosition.y - position.y) / kDragPixelsPerRange;
        const float value = GetParameterControllerAt(kEnvParamCont).GetValue() + delta;
        SetParamValueById(paramId, std::clamp(value, 0.0f, 1.0f), true);
    }
    // Advances on each event because the delta is added to the controller's current value;
    // measuring from the press would count earlier movement again.
    mLastPosition = position;
}

void ShapeScreen::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    // The same test as in mouseDown keeps the begin and end of the gesture paired.
    if (mParamIds[kEnvParamCont] >= 0)
        GetParameterControllerAt(kEnvParamCont).EndGesture();
    SliderPointer::Get().SetUnboundedMovement(event, false);
    // Returns the pointer to where the drag began, once unbounded movement is off.
    SliderPointer::Get().SetScreenPosition(event, localPointToGlobal(mPressPosition).toFloat());
}

} // namespace Corvell::JuceCorvellLib::TinctoShared
