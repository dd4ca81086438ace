/*
 * Builds an envelope editor from an XML element, mirrors eleven bound parameters as five points,
 * and lets the mouse drag those points. Values travel one way: the controllers are read into the
 * cached levels and durations, point x positions are summed from the durations, and painting maps
 * them to pixels. A drag never changes the cache itself. It writes the parameters, then reads the
 * grabbed point back and repaints. Press, drag and release share the grabbed point number, which
 * also decides which parameter gestures are opened and closed.
 */
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeEditor.h"

#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/graphics/ALookAndFeel.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include <algorithm>
#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = ScreenEditorNames::EnvelopeEditor;

constexpr float kSustainWidth = 0.2f;
constexpr float kViewXMin = -0.05f;
constexpr float kViewXSpan = 4.29f;
constexpr float kViewYMax = 1.03f;
constexpr float kViewYSpan = 1.06f;
// Squared, so that no root is needed: the radius is about 0.41 envelope units. A press 0.3 away in
// x and 0.2 in y gives 0.13 and grabs; 0.3 in both gives 0.18 and does not.
constexpr float kGrabDistanceSquared = 0.17f;

// Positions in the parameter list, not parameter ids. Those between kLevel0 and kDuration4 are
// calculated from the point number in RefreshPoint and PointPositions, so the list order can't
// change without changing that arithmetic.
constexpr std::size_t kLevel0 = 0;
constexpr std::size_t kDuration4 = 7;
constexpr std::size_t kLevel4 = 8;
constexpr std::size_t kAltDuration4 = 9;
constexpr std::size_t kSwitch = 10;

} // namespace

EnvelopeEditor::Attributes EnvelopeEditor::ReadAttributes(const XmlNode& element, const DeclarativeUI::SShared& shared)
{
    using namespace EditorXmlReaders;
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    // The fallback values come from a default-built Attributes, so the defaults are kept in one
    // place, the struct itself.
    const Attributes defaults;
    Attributes attributes;
    attributes.mLineColour = ReadColour(Names::kLineColor, element, style, shared, defaults.mLineColour);
    attributes.mPrecisionNormal = ReadAtoi(Names::kMousePrecision, element, style, shared, defaults.mPrecisionNormal);
    attributes.mPrecisionFine =
        ReadAtoi(Names::kMousePrecisionFinetune, element, style, shared, defaults.mPrecisionFine);
    attributes.mLockLastLevel = ReadStrictBool(Names::kY5Locked, element, style, shared, defaults.mLockLastLevel);
    return attributes;
}

std::unique_ptr<EnvelopeEditor> EnvelopeEditor::Create(const XmlNode& element, const std::string& title,
                                                       DeclarativeUI::SShared& shared)
{
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const Attributes attributes = ReadAttributes(element, shared);
    // A short list would bind the missing positions to whatever the binding answers for -1.
    static const std::vector<std::string> labels {"L0", "D1", "L1", "D2", "L2", "D3", "L3", "D4", "L4", "D4'", "switch"};
    static constexpr std::size_t required[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // Has to come before the editor is built, because its constructor already reads the parameters
    // by position.
    EditorXmlReaders::RequirePositions(parameters.mIds, required, "EnvelopeEditor::Create", labels);
    auto editor = std::make_unique<EnvelopeEditor>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                   attributes);
    DeclarativeUI::ApplyParametersAttributes(*editor, *editor, shared.mParamTooltipManager, parameters);
    return editor;
}

EnvelopeEditor::EnvelopeEditor(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                               const std::vector<std::int32_t>& paramIds, const Attributes& attributes)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mAttributes(attributes),
      mPrecision(attributes.mPrecisionNormal)
{
    // Fills the cache at once, so GetPoint answers with real values before the first model update.
    // Point x positions are complete only after the last round, as each one depends on the
    // durations before it.
    for (int point = 1; point <= 5; ++point)
        RefreshPoint(point);
    repaint();
}

float EnvelopeEditor::ReadPosition(std::size_t position) const
{
    return GetParameterControllerAt(static_cast<std::int32_t>(position)).GetValue();
}

// Re-reads one point from the controllers. Point 1 has only a level, points 2 to 4 have a duration
// and a level, and point 5 also depends on the switch.
void EnvelopeEditor::RefreshPoint(int point)
{
    if (point == 1)
        mLevels[0] = ReadPosition(kLevel0);
    else if (point < 5)
    {
        // Point 3, for example, reads position 3 into mDurations[1] and position 4 into
        // mLevels[2].
        const auto k = static_cast<std::size_t>(point);
        mDurations[k - 2] = ReadPosition(2 * k - 3);
        mLevels[k - 1] = ReadPosition(2 * k - 2);
    }
    else
    {
        // Read before the duration, which depends on it. The cast cuts off the fraction, so 0.5
        // still counts as 0 and selects the normal duration.
        mUseAltDuration = static_cast<std::int32_t>(ReadPosition(kSwitch));
        mDurations[3] = ReadPosition(mUseAltDuration != 0 ? kAltDuration4 : kDuration4);
        mLevels[4] = ReadPosition(kLevel4);
    }
    // Needed even for one point, because a changed duration shifts the points after it.
    UpdatePointX();
}

// Adds the durations up from left to right. Durations 0.1, 0.3, 0.2 and 0.5 put points 1 to 4 at
// 0, 0.1, 0.4 and 0.6, end the gap at 0.8 and put point 5 at 1.3.
void EnvelopeEditor::UpdatePointX()
{
    mPointX[0] = 0.0f;
    mPointX[1] = mDurations[0];
    mPointX[2] = mPointX[1] + mDurations[1];
    mPointX[3] = mPointX[2] + mDurations[2];
    // Index 5 is the end of the gap and must be set before index 4, which is built on it.
    mPointX[5] = mPointX[3] + kSustainWidth;
    mPointX[4] = mPointX[5] + mDurations[3];
}

juce::Point<float> EnvelopeEditor::GetPoint(int point) const
{
    // Numbers outside 1 to 5 are clamped to the nearest point, so the index stays inside both
    // arrays.
    const auto k = static_cast<std::size_t>(std::clamp(point, 1, 5) - 1);
    return {mPointX[k], mLevels[k]};
}

juce::Point<int> EnvelopeEditor::ToPixel(juce::Point<float> value) const
{
    const float w = static_cast<float>(getWidth() - 1);
    const float h = static_cast<float>(getHeight() - 1);
    // The 0.5 rounds to the nearest pixel, and y is flipped because pixels grow downwards. With a
    // width of 301, x = 1 gives 1.05 / 4.29 * 300 + 0.5 = 73.9, so pixel 73.
    return {static_cast<int>((value.x - kViewXMin) / kViewXSpan * w + 0.5f),
            static_cast<int>((kViewYMax - value.y) / kViewYSpan * h + 0.5f)};
}

juce::Point<float> EnvelopeEditor::ToEnvelope(juce::Point<float> mouse) const
{
    // At least 1, so a component without a size doesn't divide by zero.
    const float w = static_cast<float>(std::max(getWidth(), 1));
    const float h = static_cast<float>(std::max(getHeight(), 1));
    return {mouse.x / w * kViewXSpan + kViewXMin, kViewYMax - mouse.y / h * kViewYSpan};
}

// Finds the nearest point first and only then tests the grab radius. On a tie the lower number
// wins, since a later point has to be strictly nearer: with all durations 0 and equal levels,
// points 1 to 4 coincide and point 1 is taken.
int EnvelopeEditor::FindPoint(juce::Point<float> value) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int point = 1; point <= 5; ++point)
    {
        const float distance = value.getDistanceSquaredFrom(GetPoint(point));
        if (best == -1 || distance < bestDistance)
        {
            best = point;
            bestDistance = distance;
        }
    }
    return bestDistance > kGrabDistanceSquared ? -1 : best;
}

std::vector<std::size_t> EnvelopeEditor::PointPositions(int point) const
{
    if (point == 1)
        return {kLevel0};
    const auto k = static_cast<std::size_t>(point);
    return {2 * k - 3, 2 * k - 2};
}

void EnvelopeEditor::UpdateViewFromModel(std::int32_t)
{
    // The id is ignored and everything is re-read, which is why UpdateChildrenBounds can pass -1.
    for (int point = 1; point <= 5; ++point)
        RefreshPoint(point);
    repaint();
}

void EnvelopeEditor::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    // 5% of the height, rounded down: a height of 100 gives 5 pixels.
    mPointDiameter = static_cast<std::int32_t>(std::floor(0.05f * static_cast<float>(getHeight())));
    UpdateViewFromModel(-1);
}

void EnvelopeEditor::mouseDown(const juce::MouseEvent& event)
{
    if (isEnabled())
    {
        const juce::Point<float> value = ToEnvelope(event.position);
        mGrabbedPoint = FindPoint(value);
        if (mGrabbedPoint != -1)
        {
            // Opened for each parameter the drag may write; mouseUp closes the same list.
            for (const std::size_t position : PointPositions(mGrabbedPoint))
                GetParameterControllerAt(static_cast<std::int32_t>(position)).BeginGesture();
            const auto k = static_cast<std::size_t>(mGrabbedPoint - 1);
            // Point 1 has no duration, and its index would be -1 here.
            mDragStartDuration = mGrabbedPoint == 1 ? 0.0f : mDurations[k - 1];
            mDragStartLevel = mLevels[k];
            // Chosen once at the press, so pressing or releasing Ctrl during the drag has no
            // effect.
            mPrecision = event.mods.isCtrlDown() || event.mods.isRightButtonDown() ? mAttributes.mPrecisionFine
                                                                                    : mAttributes.mPrecisionNormal;
            mMouseDown = value;
            repaint();
        }
    }
    SmartComponent::mouseDown(event);
}

void EnvelopeEditor::mouseDrag(const juce::MouseEvent& event)
{
    // A divisor of 0 ("mouse-precision" text without digits) would write NaN to the host.
    if (isEnabled() && mGrabbedPoint != -1 && mPrecision != 0)
    {
        const juce::Point<float> value = ToEnvelope(event.position);
        const auto precision = static_cast<float>(mPrecision);
        // Measured from the press, not from the last event, so rounding doesn't add up. The
        // divisor is normally negative, which turns the minus into a plus: from 0.4, a move of
        // 0.25 gives 0.65 with -1 and 0.45 with -5.
        const float duration = std::clamp(mDragStartDuration - (value.x - mMouseDown.x) / precision, 0.0f, 1.0f);
        float level = std::clamp(mDragStartLevel - (value.y - mMouseDown.y) / precision, 0.0f, 1.0f);
        // The locked level is still written, but with the value it had at the press.
        if (mGrabbedPoint == 5 && mAttributes.mLockLastLevel)
            level = mDragStartLevel;
        const std::vector<std::size_t> positions = PointPositions(mGrabbedPoint);
        // The duration comes first in the list and the level last, so back() is the level for
        // point 1 as well.
        if (positions.size() == 2)
            SetParamValueById(mParamIds[positions[0]], duration, false);
        SetParamValueById(mParamIds[positions.back()], level, false);
        RefreshPoint(mGrabbedPoint);
        repaint();
    }
    SmartComponent::mouseDrag(event);
}

void EnvelopeEditor::mouseUp(const juce::MouseEvent& event)
{
    // A gesture begun before the editor was disabled still ends, so the host's edit closes.
    mMouseDown = {};
    if (mGrabbedPoint != -1)
        for (const std::size_t position : PointPositions(mGrabbedPoint))
            GetParameterControllerAt(static_cast<std::int32_t>(position)).EndGesture();
    // Reset only after the gestures are closed, because PointPositions needs the number.
    mGrabbedPoint = -1;
    SmartComponent::mouseUp(event);
}

void EnvelopeEditor::PaintComponent(juce::Graphics& g)
{
    const float height = static_cast<float>(getHeight());
    std::array<juce::Point<float>, 5> p;
    for (int point = 1; point <= 5; ++point)
        p[static_cast<std::size_t>(point - 1)] = ToPixel(GetPoint(point)).toFloat();
    // Bends the last segment: the control point lies 30% of the way across but 92% of the way to
    // the final level, so the curve changes quickly and then flattens. It starts at point 4, so
    // the gap only adds width to this segment. Line and fill share the control point to keep their
    // edges together.
    const juce::Point<float> control {p[3].x + 0.3f * std::abs(p[4].x - p[3].x), p[3].y + 0.92f * (p[4].y - p[3].y)};

    juce::Path curve;
    curve.startNewSubPath(p[0]);
    for (std::size_t k = 1; k < 4; ++k)
        curve.lineTo(p[k]);
    curve.quadraticTo(control, p[4]);

    juce::Path fill;
    // Follows the curve but extends it level to both side edges and down to the bottom, giving a
    // closed area below the line.
    fill.startNewSubPath(0.0f, height);
    fill.lineTo(0.0f, p[0].y);
    for (std::size_t k = 0; k < 4; ++k)
        fill.lineTo(p[k]);
    fill.quadraticTo(control, p[4]);
    fill.lineTo(static_cast<float>(getWidth()), p[4].y);
    fill.lineTo(static_cast<float>(getWidth()), height);
    fill.closeSubPath();

    const juce::Colour colour(mAttributes.mLineColour);
    ALookAndFeel::GetInstance()->DrawGlowingPath(g, curve, 0.007f * height, 0.03f * height, colour);
    // Fades from alpha 33 at the top edge to fully transparent at the bottom.
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(static_cast<std::uint8_t>(33)), 0.0f, 0.0f,
                                           colour.withAlpha(static_cast<std::uint8_t>(0)), 0.0f, height, false));
    g.fillPath(fill);

    const int c = mPointDiameter;
    // Drawn last, so the handles lie on top of the line and the fill.
    for (const juce::Point<float>& point : p)
    {
        const int left = static_cast<int>(point.x) - c / 2;
        const int top = static_cast<int>(point.y) - c / 2;
        g.setColour(colour);
        g.drawEllipse(static_cast<float>(left), static_cast<float>(top), static_cast<float>(c), static_cast<float>(c),
                      0.005f * height);
        g.setColour(colour.withAlpha(static_cast<std::uint8_t>(128)));
        g.fillEllipse(static_cast<float>(left + 1), static_cast<float>(top + 1), static_cast<float>(c - 2),
                      static_cast<float>(c - 2));
    }
}

} // namespace Corvell::JuceCorvellLib
