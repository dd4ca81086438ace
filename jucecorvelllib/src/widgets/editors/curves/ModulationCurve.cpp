/*
 * Draws and edits a quadratic curve whose shape lives in four bound parameters. The four cached
 * floats copy the controllers' values: ReadValues fills them at construction, after a move and on
 * a model change, and painting and hit testing work from that copy. A press looks for the nearest
 * of three points, opens a gesture on its parameters and moves it; drags go through the same
 * MovePoint, and the release closes the gestures. PixelOf and ValueAt convert between values and
 * pixels through one shared view window, with y growing upwards in values and downwards in pixels.
 */
#include "jucecorvelllib/src/widgets/editors/curves/ModulationCurve.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/AttributesHolder.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/widgets/editors/curves/CurveEditorNames.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace Names = CurveEditorNames;

namespace
{
// The view window, a little wider than the values so that the end points' dots fit.
constexpr float kMinX = -0.055f;
constexpr float kMaxX = 1.045f;
constexpr float kMinY = -0.1f;
constexpr float kMaxY = 1.1f;
// The window is 1.1 value units wide and 1.2 high, so one unit in x and one in y cover different
// shares of the component.
constexpr float kSpanX = kMaxX - kMinX;
constexpr float kSpanY = kMaxY - kMinY;
// Squared distance in value units within which a press takes a point.
constexpr float kTakeDistance = 0.02f;

// Left squared, so the limit compares without a root: 0.02 is a radius of about 0.141 value units.
// That is some 13 % of the width and 12 % of the height, whatever the pixel size.
float SquaredDistance(juce::Point<float> a, float x, float y)
{
    const float dx = a.x - x;
    const float dy = a.y - y;
    return dx * dx + dy * dy;
}

// The window shows a margin around the values, so the mouse can reach positions that no point may
// take: (-0.03, 1.07) becomes (0, 1).
juce::Point<float> Clamped(juce::Point<float> point)
{
    return {std::clamp(point.x, 0.0f, 1.0f), std::clamp(point.y, 0.0f, 1.0f)};
}

/** The node's parameters, refused when there are fewer than the curve's four. */
const std::vector<std::int32_t>& CheckedParamIds(const std::string& name, const std::vector<std::int32_t>& ids)
{
    // Called while the bases are being built, so a short list throws before IViewControlled
    // receives it. More than four ids pass; the extra ones are handed on, but no index used here
    // reaches them.
    if (ids.size() < ModulationCurve::kParamCount)
        CORVELL_THROW("[ModulationCurve] " + name
                      + ": needs 4 parameters (start level, middle x, middle y, end level), got "
                      + std::to_string(ids.size()));
    return ids;
}
} // namespace

// A colour found neither on the element nor in its predefined style keeps the default 0 of the
// struct.
ModulationCurveAttributes ModulationCurve::GetModulationCurveAttribute(const XmlNode& element,
                                                                      DeclarativeUI::SShared& shared)
{
    ModulationCurveAttributes attributes;
    const XmlNode* style = shared.GetPredefinedStyle(&element);
    const auto read = [&](std::string_view name, std::uint32_t& colour) {
        if (const XmlAttribute* attribute = FindAttributeNode(name, &element, style))
            colour = AColour::ColourFromAttribute(attribute, shared);
    };
    read(Names::kLineColor, attributes.mLineColour);
    read(Names::kArrowColor, attributes.mArrowColour);
    read(Names::kBackgroundColor, attributes.mBackgroundColour);
    return attributes;
}

// Meaning goes by place in the id list: index 0 is the start level, 1 and 2 the middle point's x
// and y, 3 the end level. Swapping two declarations therefore changes the curve without any error.
std::unique_ptr<ModulationCurve> ModulationCurve::Create(const XmlNode& element, const std::string& title,
                                                         DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, Names::kParam);
    auto curve = std::make_unique<ModulationCurve>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                   GetModulationCurveAttribute(element, shared));
    DeclarativeUI::ApplyParametersAttributes(*curve, *curve, shared.mParamTooltipManager, parameters);
    return curve;
}

ModulationCurve::ModulationCurve(const std::string& name, DeclarativeUI::IParameterControllerGenerator* generator,
                                 const std::vector<std::int32_t>& paramIds, const ModulationCurveAttributes& attributes)
    : SmartComponent(name), IViewControlled(generator, CheckedParamIds(name, paramIds), this), mAttributes(attributes)
{
    // Possible here because the IViewControlled base, which holds the bound controllers, is
    // already built. The getters and the first paint then see the model's values instead of zeros.
    ReadValues();
}

ModulationCurve::~ModulationCurve()
{
    // Done in this destructor because the members and overrides are still intact; once a base
    // destructor runs, they are gone.
    EndSlotLifetime();
}

juce::Point<int> ModulationCurve::PixelOf(float x, float y) const
{
    const auto width = static_cast<float>(getWidth() - 1);
    const auto height = static_cast<float>(getHeight() - 1);
    return {static_cast<int>((x - kMinX) / kSpanX * width + 0.5f), static_cast<int>((kMaxY - y) / kSpanY * height + 0.5f)};
}

// The result is not limited to [0, 1]; callers clamp it where a parameter is to be written. At 200
// x 200 pixels, the mouse at (100, 50) gives x 0.5 * 1.1 - 0.055 = 0.495 and y 1.1 - 0.25 * 1.2 =
// 0.8.
juce::Point<float> ModulationCurve::ValueAt(juce::Point<int> mouse) const
{
    // At least 1, so that a component not yet given a size does not divide by zero.
    const auto width = static_cast<float>(std::max(getWidth(), 1));
    const auto height = static_cast<float>(std::max(getHeight(), 1));
    return {static_cast<float>(mouse.x) / width * kSpanX + kMinX, kMaxY - static_cast<float>(mouse.y) / height * kSpanY};
}

DeclarativeUI::IParameterController* ModulationCurve::Controller(std::int32_t index) const
{
    const BoundParameters& bound = GetBoundParameters();
    // The cast turns a negative index into a huge one, so the single comparison refuses both ends.
    // The controller stays owned by the bound list.
    return static_cast<std::size_t>(index) < bound.size() ? bound[static_cast<std::size_t>(index)].mController.get()
                                                          : nullptr;
}

// A parameter without a controller reads as 0, so the curve can still be drawn with part of its
// binding absent.
void ModulationCurve::ReadValues()
{
    const auto value = [this](std::int32_t index) {
        const DeclarativeUI::IParameterController* controller = Controller(index);
        return controller != nullptr ? controller->GetValue() : 0.0f;
    };
    mStartLevel = value(kStartLevel);
    mMiddleX = value(kMiddleX);
    mMiddleY = value(kMiddleY);
    mEndLevel = value(kEndLevel);
}

// The parameters follow from mDraggedPoint, not from an argument. So it has to be set before the
// gestures begin and may be reset just after they end; otherwise a gesture would stay open on a
// parameter.
void ModulationCurve::ForEachParamOfPoint(const std::function<void(std::int32_t)>& action) const
{
    switch (mDraggedPoint)
    {
    case kStartPoint: action(kStartLevel); break;
    case kMiddlePoint:
        action(kMiddleX);
        action(kMiddleY);
        break;
    case kEndPoint: action(kEndLevel); break;
    default: break;
    }
}

// The end points sit at x 0 and 1 and have no x parameter, so position.x counts for the middle
// point alone. The position must already be clamped.
void ModulationCurve::MovePoint(juce::Point<float> position)
{
    const auto write = [this](std::int32_t index, float value) {
        if (DeclarativeUI::IParameterController* controller = Controller(index))
            controller->SetValue(value, false);
    };
    switch (mDraggedPoint)
    {
    case kStartPoint: write(kStartLevel, position.y); break;
    case kMiddlePoint:
        write(kMiddleX, position.x);
        write(kMiddleY, position.y);
        break;
    case kEndPoint: write(kEndLevel, position.y); break;
    default: return;
    }
    // The writes send no refresh back to this view, so the copy is fetched here. Reading back,
    // instead of storing the position, shows what the controllers hold after the write.
    ReadValues();
    repaint();
}

void ModulationCurve::mouseDown(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    const juce::Point<float> mouse = ValueAt(event.getPosition());
    std::int32_t best = kStartPoint;
    float bestDistance = SquaredDistance(mouse, 0.0f, mStartLevel);
    // Strictly nearer, so at equal distances the earlier candidate stays: the start point wins
    // over the middle one, and the middle one over the end.
    if (const float d = SquaredDistance(mouse, mMiddleX, mMiddleY); d < bestDistance)
    {
        best = kMiddlePoint;
        bestDistance = d;
    }
    if (const float d = SquaredDistance(mouse, 1.0f, mEndLevel); d < bestDistance)
    {
        best = kEndPoint;
        bestDistance = d;
    }
    // With a start level of 0.5 as the nearest point, a press at (0.1, 0.45) has 0.01 + 0.0025 =
    // 0.0125 and takes it; one at (0.1, 0.35) has 0.0325 and takes nothing.
    if (bestDistance <= kTakeDistance)
    {
        mDraggedPoint = best;
        // The gestures open before the first write, so the jump to the mouse belongs to the same
        // edit as the drag after it.
        ForEachParamOfPoint([this](std::int32_t index) {
            if (DeclarativeUI::IParameterController* controller = Controller(index))
                controller->BeginGesture();
        });
        // The point jumps to the mouse; the press may lie just outside the values.
        const juce::Point<float> jumped =
            Clamped(best == kMiddlePoint ? mouse : juce::Point<float>(best == kStartPoint ? 0.0f : 1.0f, mouse.y));
        // The raw mouse and the clamped point are kept as a pair, and drags add the mouse travel
        // to the point. A press at y 1.06 puts the point at 1.0; moving the mouse to 0.96 then
        // gives 1.0 - 0.1 = 0.9.
        mPressPoint = mouse;
        mPointAtPress = jumped;
        MovePoint(jumped);
    }
    SmartComponent::mouseDown(event);
}

void ModulationCurve::mouseDrag(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    // The travel is counted from the press, not from the previous event, so what clamping cuts off
    // does not add up. A mouse that runs past an edge and comes back finds the point where it left
    // it.
    if (mDraggedPoint != kNoPoint)
        MovePoint(Clamped(mPointAtPress + (ValueAt(event.getPosition()) - mPressPoint)));
    SmartComponent::mouseDrag(event);
}

void ModulationCurve::mouseUp(const juce::MouseEvent& event)
{
    if (!isEnabled())
        return;
    mPressPoint = {};
    if (mDraggedPoint != kNoPoint)
    {
        ForEachParamOfPoint([this](std::int32_t index) {
            if (DeclarativeUI::IParameterController* controller = Controller(index))
                controller->EndGesture();
        });
        mDraggedPoint = kNoPoint;
    }
    SmartComponent::mouseUp(event);
}

void ModulationCurve::PaintComponent(juce::Graphics& g)
{
    const auto height = static_cast<float>(getHeight());
    const auto pixel = [this](float x, float y) { return PixelOf(x, y).toFloat(); };
    g.fillAll(juce::Colour(mAttributes.mBackgroundColour));

    g.setColour(juce::Colour(mAttributes.mArrowColour));
    // Line, dot and arrow sizes are shares of the height alone: at 200 pixels the strokes are 2
    // wide and the dots 8.
    const float arrowThickness = 0.01f * height;
    g.drawArrow({pixel(0.0f, 0.0f), pixel(0.0f, 1.0f)}, arrowThickness, 0.04f * height, 0.08f * height);
    // The horizontal axis lies at level 0.5, halfway up the values, while the vertical one runs
    // from level 0 to 1 at x 0.
    g.drawArrow({pixel(0.0f, 0.5f), pixel(1.0f, 0.5f)}, arrowThickness, 0.04f * height, 0.08f * height);

    g.setColour(juce::Colour(mAttributes.mLineColour));
    const juce::Point<float> start = pixel(0.0f, mStartLevel);
    const juce::Point<float> middle = pixel(mMiddleX, mMiddleY);
    const juce::Point<float> end = pixel(1.0f, mEndLevel);
    const float dot = 0.04f * height;
    for (const juce::Point<float> centre : {start, end, middle})
        g.fillEllipse(centre.x - dot / 2.0f, centre.y - dot / 2.0f, dot, dot);

    // The middle point is a control point: the curve meets it only when it lies on the chord.
    juce::Path curve;
    curve.startNewSubPath(start);
    // Halfway along, the curve is a quarter of each end plus half of the middle: levels 0, 1 and 0
    // give a peak of 0.5, not 1.
    curve.quadraticTo(middle, end);
    g.strokePath(curve, juce::PathStrokeType(0.01f * height, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// The parameter id is not looked at: reading all four values is cheap and leaves no case to keep
// in step with ParamIndex.
void ModulationCurve::UpdateViewFromModel(std::int32_t)
{
    ReadValues();
    repaint();
}

const DeclarativeUI::AttributesTable& ModulationCurve::GetAttributesTable() const
{
    // Built on the first call and shared by all curves. The captured `this` serves just that one
    // call, to fetch the base rows, so nothing that belongs to a single instance may go into the
    // table.
    static const DeclarativeUI::AttributesTable table = [this] {
        // A copy, so the name and the rows added below do not reach the table of the base class.
        DeclarativeUI::AttributesTable t = SmartComponent::GetAttributesTable();
        t.SetName(std::string(Names::kModulationCurveTag));
        const juce::Colour none(0u);
        t.AddAccessors(Names::kLineColor, none, &ModulationCurve::GetLineColour, &ModulationCurve::SetLineColour);
        t.AddAccessors(Names::kArrowColor, none, &ModulationCurve::GetArrowColour, &ModulationCurve::SetArrowColour);
        t.AddAccessors(Names::kBackgroundColor, none, &ModulationCurve::GetBackgroundColour,
                       &ModulationCurve::SetBackgroundColour);
        return t;
    }();
    return table;
}

namespace
{
// Works on the member by reference, so the three setters share one rule: an unchanged colour
// causes no repaint.
void SetColour(std::uint32_t& member, juce::Colour colour, juce::Component& component)
{
    if (member == colour.getARGB())
        return;
    member = colour.getARGB();
    component.repaint();
}
} // namespace

void ModulationCurve::SetLineColour(juce::Colour colour)
{
    SetColour(mAttributes.mLineColour, colour, *this);
}

void ModulationCurve::SetArrowColour(juce::Colour colour)
{
    SetColour(mAttributes.mArrowColour, colour, *this);
}

void ModulationCurve::SetBackgroundColour(juce::Colour colour)
{
    SetColour(mAttributes.mBackgroundColour, colour, *this);
}

} // namespace Corvell::JuceCorvellLib
