/*
 * Turns a parameter value into a handle, a tinted stretch and a selector position, and turns mouse
 * drags back into stepped parameter values. UpdateGeometry derives the rectangles from mPosition;
 * painting, hit testing and the pointer's landing spot read its results, so it must run after a
 * change of value, size or selector. A drag does not move the handle directly: UpdateValueFromDrag
 * sets the parameter, and UpdateViewFromModel takes the new value from the controller. Mouse
 * events on the selector arrive through the listener methods, which feed the same helpers in this
 * component's coordinates.
 */
#include "jucecorvelllib/src/widgets/sliders/Cursor.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParamGesture.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/layout/ZoomableComponent.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
// SetAttributes reads these names and GetAttributesTable ties them to fields; sharing the
// constants keeps the two in step.
constexpr const char* kHorizontal = "horizontal";
constexpr const char* kMarginTop = "margin-top";
constexpr const char* kMarginBottom = "margin-bottom";
constexpr const char* kMarginLeft = "margin-left";
constexpr const char* kMarginRight = "margin-right";
constexpr const char* kCursorThickness = "cursor-thickness";
constexpr const char* kCursorColor = "cursor-color";
constexpr const char* kCursorCornerSize = "cursor-corner-size";
constexpr const char* kSelectorHoverOnly = "selector-hover-only";
constexpr const char* kSelectorClampToEdges = "selector-clamp-to-edges";
constexpr const char* kUpperOverlayColor = "upper-overlay-color";
} // namespace

Cursor::Cursor(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator, std::int32_t paramId)
    : SmartComponent(name), IViewControlled(generator, paramId, this), ISmartComponentListener(name + "_Listener")
{
}

Cursor::~Cursor()
{
    EndSlotLifetime();
    // The selector may outlive this body and would otherwise keep a dangling listener pointer. It
    // is null here when none was found or onSmartComponentDeleted has cleared it.
    if (mSelector != nullptr)
        mSelector->RemoveListener(this);
}

std::unique_ptr<Cursor> Cursor::Create(const XmlNode& element, const std::string& title, DeclarativeUI::SShared& shared)
{
    const auto parameters = DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    auto cursor = std::make_unique<Cursor>(title, parameters.mGenerator, parameters.mId);
    DeclarativeUI::BindParametersAttributes(element, title, shared, parameters, *cursor, false);
    DeclarativeUI::ApplyParametersAttributes(*cursor, *cursor, shared.mParamTooltipManager, parameters);
    // This may throw on forbidden margins; the unique_ptr then frees the cursor, so no partly
    // configured one gets out.
    cursor->SetAttributes(element, shared);
    return cursor;
}

void Cursor::SetAttributes(const XmlNode& element, DeclarativeUI::SShared& shared)
{
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto& constants = shared.mNumericConstants;
    const auto number = [&](const char* name, float fallback) {
        // The callers pass the field's current value as fallback, so an attribute missing from
        // both element and style leaves the field as it was.
        return JuceCorvellLib::GetAttribute<float>(name, &element, style, fallback, constants, FLT_MAX);
    };
    const auto colour = [&](const char* name, juce::Colour fallback) {
        const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
        return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared)) : fallback;
    };
    mHorizontal = GetBoolAttributeOrDefault(kHorizontal, &element, style, mHorizontal, constants);
    mMarginTop = number(kMarginTop, mMarginTop);
    mMarginBottom = number(kMarginBottom, mMarginBottom);
    mMarginLeft = number(kMarginLeft, mMarginLeft);
    mMarginRight = number(kMarginRight, mMarginRight);
    mCursorThickness = number(kCursorThickness, mCursorThickness);
    mCursorColor = colour(kCursorColor, mCursorColor);
    mCursorCornerSize = number(kCursorCornerSize, mCursorCornerSize);
    mSelectorHoverOnly = GetBoolAttributeOrDefault(kSelectorHoverOnly, &element, style, mSelectorHoverOnly, constants);
    mSelectorClampToEdges =
        GetBoolAttributeOrDefault(kSelectorClampToEdges, &element, style, mSelectorClampToEdges, constants);
    mUpperOverlayColor = colour(kUpperOverlayColor, mUpperOverlayColor);

    const std::string name = getName().toStdString();
    // The checks look at the resulting fields, so a margin that comes from the predefined style
    // counts too. With horizontal set, a margin-top of 4 throws, while 0 passes.
    if (mHorizontal && (mMarginTop > 0.0f || mMarginBottom > 0.0f))
        CORVELL_THROW(name + ": you cannot use margin-top or margin-bottom attr if cursor drag direction is horizontal");
    if (!mHorizontal && (mMarginLeft > 0.0f || mMarginRight > 0.0f))
        CORVELL_THROW(name + ": you cannot use margin-left or margin-right attr if cursor drag direction is vertical");
}

const DeclarativeUI::AttributesTable& Cursor::GetAttributesTable() const
{
    // Built on the first call and shared by later ones, starting from a copy of the base class's
    // table. The defaults repeat the field initialisers in the class, so a change to one needs the
    // same change to the other.
    static const DeclarativeUI::AttributesTable table = [this] {
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName("cursor");
        t.AddField<&Cursor::mHorizontal>(kHorizontal, false);
        t.AddField<&Cursor::mMarginTop>(kMarginTop, 0.0f);
        t.AddField<&Cursor::mMarginBottom>(kMarginBottom, 0.0f);
        t.AddField<&Cursor::mMarginLeft>(kMarginLeft, 0.0f);
        t.AddField<&Cursor::mMarginRight>(kMarginRight, 0.0f);
        t.AddField<&Cursor::mCursorThickness>(kCursorThickness, 5.0f);
        t.AddField<&Cursor::mCursorColor>(kCursorColor, juce::Colour(0xff000000));
        t.AddField<&Cursor::mCursorCornerSize>(kCursorCornerSize, 0.0f);
        t.AddField<&Cursor::mSelectorHoverOnly>(kSelectorHoverOnly, false);
        t.AddField<&Cursor::mSelectorClampToEdges>(kSelectorClampToEdges, false);
        t.AddField<&Cursor::mUpperOverlayColor>(kUpperOverlayColor, juce::Colour(0x00ffffff));
        return t;
    }();
    return table;
}

IPointerControl& Cursor::Pointer() const
{
    return mPointer != nullptr ? *mPointer : DesktopPointerControl();
}

float Cursor::LeadingMargin() const
{
    // Scaling happens here, so UpdateGeometry and UpdateValueFromDrag work on the same track in
    // component pixels.
    return GetScaleFactor() * (mHorizontal ? mMarginLeft : mMarginTop);
}

float Cursor::TrailingMargin() const
{
    return GetScaleFactor() * (mHorizontal ? mMarginRight : mMarginBottom);
}

void Cursor::UpdateGeometry()
{
    const float s = GetScaleFactor();
    const float W = static_cast<float>(getWidth());
    const float H = static_cast<float>(getHeight());
    const float m1 = LeadingMargin();
    const float m2 = TrailingMargin();
    const float thickness = s * mCursorThickness;
    const float length = mHorizontal ? W : H;
    const float end = length - m2;
    // Width 120, margins of 4, scale 1 and position 0.5 give p = 112 * 0.5 + 4 = 60, and the
    // overlay runs from 60 to 116. The vertical case uses 1 - mPosition because y grows downwards
    // while the value grows upwards.
    float p = mHorizontal ? (W - m1 - m2) * mPosition + m1 : (H - m1 - m2) * (1.0f - mPosition) + m1;
    mOverlayRect = mHorizontal ? juce::Rectangle<float>(p, 0.0f, end - p, H) : juce::Rectangle<float>(0.0f, p, W, end - p);

    // Keeps something of half-size `half` between the margins. The outer max lets the leading edge
    // win when the track is too short for both limits.
    const auto clamped = [&](float half) {
        // jlimit would assert on a track shorter than the handle.
        return std::max(m1 + half, std::min(p, end - half));
    };
    // With a track from 4 to 116 and a thickness of 6, clamping keeps the centre between 7 and
    // 113; unclamped, the handle reaches 3 pixels into a margin at either end. The overlay keeps
    // starting at the unclamped p.
    const float handleCentre = mSelectorClampToEdges ? clamped(thickness / 2.0f) : p;
    mHandleRect = mHorizontal ? juce::Rectangle<float>(handleCentre - thickness / 2.0f, 0.0f, thickness, H)
                              : juce::Rectangle<float>(0.0f, handleCentre - thickness / 2.0f, W, thickness);
    if (mSelector != nullptr)
    {
        const juce::Rectangle<int> bounds = mSelector->getBounds();
        const float half = static_cast<float>(mHorizontal ? bounds.getWidth() : bounds.getHeight()) / 2.0f;
        // The selector is clamped by its own size, so near the ends its centre can differ from the
        // handle's: 20 pixels wide on that same track, it stops at 14 and 106.
        const float centre = mSelectorClampToEdges ? clamped(half) : p;
        const int along = juce::roundToInt(centre);
        // Moves along the track alone; the selector keeps its place across it.
        mSelector->setCentrePosition(mHorizontal ? juce::Point<int>(along, bounds.getCentreY())
                                                 : juce::Point<int>(bounds.getCentreX(), along));
    }
}

void Cursor::UpdateViewFromModel(std::int32_t)
{
    // The id is ignored, as the first bound parameter alone drives the handle.
    const BoundParameters& bound = GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    const float value = std::clamp(bound.front().mController->GetValue(), 0.0f, 1.0f);
    // An unchanged value needs neither new geometry nor a repaint. The clamp above keeps the
    // position on the track.
    if (value == mPosition)
        return;
    mPosition = value;
    UpdateGeometry();
    repaint();
}

void Cursor::UpdateAfterChildrenLoading()
{
    SmartComponent::UpdateAfterChildrenLoading();
    mSelector = FindChildComponent(getName().toStdString() + kSelectorSuffix, false);
    if (mSelector != nullptr)
    {
        mSelector->AddListener(this);
        // Starts closed in hover-only mode; mouseEnter opens it.
        if (mSelectorHoverOnly)
            mSelector->CloseComponent();
    }
    const BoundParameters& bound = GetBoundParameters();
    // The position is read here directly because UpdateViewFromModel returns early when the value
    // equals the initial 0, which would leave the rectangles unset.
    if (!bound.empty() && bound.front().mController != nullptr)
        mPosition = std::clamp(bound.front().mController->GetValue(), 0.0f, 1.0f);
    UpdateGeometry();
}

void Cursor::UpdateChildrenBounds()
{
    // The base class runs first, since UpdateGeometry reads the selector's bounds and then
    // overrides its place along the track.
    SmartComponent::UpdateChildrenBounds();
    UpdateGeometry();
}

void Cursor::PaintComponent(juce::Graphics& g)
{
    // The overlay goes first so that the handle is drawn over the half it shares with it.
    g.setColour(mUpperOverlayColor);
    g.fillRect(mOverlayRect);
    g.setColour(mCursorColor);
    if (mCursorCornerSize > 0.0f)
        g.fillRoundedRectangle(mHandleRect, GetScaleFactor() * mCursorCornerSize);
    else
        g.fillRect(mHandleRect);
}

bool Cursor::hitTest(int x, int y)
{
    // The rest of the track is left out, so a press there does not reach the cursor. JUCE asks a
    // parent before its children, so the selector's bounds must be included for its own mouse
    // events to arrive. The union is one rectangle and also covers gaps between the two.
    juce::Rectangle<float> area = mHandleRect;
    if (mSelector != nullptr && !mSelector->getBounds().isEmpty())
    {
        const juce::Rectangle<float> selector = mSelector->getBounds().toFloat();
        area = mHandleRect.isEmpty() ? selector : mHandleRect.getUnion(selector);
    }
    mHit = area.contains(static_cast<float>(x), static_cast<float>(y));
    return mHit;
}

void Cursor::UpdateValueFromDrag(juce::Point<float> position)
{
    const BoundParameters& bound = GetBoundParameters();
    if (bound.empty() || bound.front().mController == nullptr)
        return;
    DeclarativeUI::IParameterController& controller = *bound.front().mController;
    const std::int32_t n = controller.GetNbDiscreteValues();
    // A single value leaves nothing to choose, and n - 1 would be a zero divisor below.
    if (n < 2)
        return;
    const float m1 = LeadingMargin();
    const float m2 = TrailingMargin();
    const float track = (mHorizontal ? static_cast<float>(getWidth()) : static_cast<float>(getHeight())) - m1 - m2;
    // Margins as large as the component leave no track to map a position onto.
    if (!(track > 0.0f))
        return;
    const float step = track / static_cast<float>(n - 1);
    const float end = static_cast<float>(getHeight()) - m2;
    // With a width of 120, margins of 4 and five values, a step is 112 / 4 = 28 pixels. A pointer
    // at x = 70 gives 66 / 28 = 2.36, which rounds to index 2 and value 0.5. The vertical case
    // measures up from the lower end.
    const float k = mHorizontal ? (position.x - m1) / step : (end - position.y) / step;
    // Unbounded movement can carry the pointer far past the track, so the index is held to the
    // first and last value.
    const auto index = std::clamp(static_cast<std::int32_t>(std::lround(k)), 0, n - 1);
    const float value = static_cast<float>(index) / static_cast<float>(n - 1);
    // Movement within the same step ends here, before a gesture is opened or the parameter is set
    // again.
    if (value == controller.GetValue())
        return;
    // The gesture object lives to the end of the function and so encloses the value change.
    DeclarativeUI::ParamGesture gesture(controller);
    SetSelectedParamsValue(value, true);
}

void Cursor::ShowResizeCursor(juce::Component& component)
{
    component.setMouseCursor(mHorizontal ? juce::MouseCursor::LeftRightResizeCursor
                                         : juce::MouseCursor::UpDownResizeCursor);
}

void Cursor::CloseSelectorOutside(juce::Point<float> position)
{
    // Asking hitTest keeps the selector open while the pointer passes between handle and selector,
    // which causes an exit event although it is still inside the joint area.
    if (mSelectorHoverOnly && mSelector != nullptr
        && !hitTest(juce::roundToInt(position.x), juce::roundToInt(position.y)))
        mSelector->CloseComponent();
}

void Cursor::BeginUnbounded(const juce::MouseEvent& event)
{
    juce::MouseInputSource source = event.source;
    Pointer().SetUnboundedMovement(source, true);
}

void Cursor::EndUnbounded(const juce::MouseEvent& event, juce::Point<float> downPosition)
{
    juce::MouseInputSource source = event.source;
    Pointer().SetUnboundedMovement(source, false);
    const juce::Point<float> centre = mHandleRect.getCentre();
    // Along the track the pointer lands on the handle's centre, across it at the height or column
    // of the press: a horizontal handle centred at x = 60 and pressed at y = 5 gives (60, 5).
    const juce::Point<float> onHandle = mHorizontal ? juce::Point<float>(centre.x, downPosition.y)
                                                    : juce::Point<float>(downPosition.x, centre.y);
    // Set after unbounded movement has ended, so that this position is the one that remains. The
    // point is local to the cursor and has to become a screen position.
    Pointer().SetScreenPosition(source, localPointToGlobal(onHandle));
}

void Cursor::mouseEnter(const juce::MouseEvent& event)
{
    SmartComponent::mouseEnter(event);
    ShowResizeCursor(*this);
    if (mSelectorHoverOnly && mSelector != nullptr)
        mSelector->OpenComponent();
}

void Cursor::mouseExit(const juce::MouseEvent& event)
{
    SmartComponent::mouseExit(event);
    setMouseCursor(juce::MouseCursor::NormalCursor);
    CloseSelectorOutside(event.position);
}

void Cursor::mouseDown(const juce::MouseEvent& event)
{
    SmartComponent::mouseDown(event);
    // A press alone leaves the value as it is; it changes from the first drag event that reaches
    // another step.
    BeginUnbounded(event);
}

void Cursor::mouseDrag(const juce::MouseEvent& event)
{
    UpdateValueFromDrag(event.position);
    SmartComponent::mouseDrag(event);
}

void Cursor::mouseUp(const juce::MouseEvent& event)
{
    SmartComponent::mouseUp(event);
    EndUnbounded(event, event.mouseDownPosition);
}

void Cursor::onSmartComponentMouseEnter(DeclarativeUI::SmartComponent* component, const juce::MouseEvent&)
{
    // With no selector found, a null component would equal mSelector; the second test keeps it
    // from being dereferenced.
    if (component == mSelector && component != nullptr)
        ShowResizeCursor(*component);
}

void Cursor::onSmartComponentMouseExit(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (component != mSelector || component == nullptr)
        return;
    component->setMouseCursor(juce::MouseCursor::NormalCursor);
    // The event's position is relative to the selector, while CloseSelectorOutside tests against
    // this component's area.
    CloseSelectorOutside(event.getEventRelativeTo(this).position);
}

void Cursor::onSmartComponentMouseDown(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    if (component == mSelector && component != nullptr)
        BeginUnbounded(event);
}

void Cursor::onSmartComponentMouseUp(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // The selector may have moved along the track since the press, but EndUnbounded takes just the
    // coordinate across the track from this position, and that one is unaffected.
    if (component == mSelector && component != nullptr)
        EndUnbounded(event, event.getEventRelativeTo(this).mouseDownPosition);
}

void Cursor::onSmartComponentMouseDrag(DeclarativeUI::SmartComponent* component, const juce::MouseEvent& event)
{
    // The selector follows the handle during the drag, so its own coordinates shift under the
    // pointer; converting to the cursor's gives a fixed frame.
    if (component == mSelector && component != nullptr)
        UpdateValueFromDrag(event.getEventRelativeTo(this).position);
}

void Cursor::onSmartComponentDeleted(DeclarativeUI::SmartComponent* component)
{
    // Clearing the pointer makes UpdateGeometry, hitTest and the destructor pass over the deleted
    // selector.
    if (component == mSelector)
        mSelector = nullptr;
}

} // namespace Corvell::JuceCorvellLib
