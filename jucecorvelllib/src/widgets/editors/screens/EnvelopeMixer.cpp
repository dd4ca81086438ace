/*
 * Shows five points joined by four segments in a unit square turned by 45 degrees, and lets the
 * mouse move the points. Parameters are read into cached X and Y values, which painting turns into
 * pixels; mouse positions go through the inverse transform before being compared or written. A
 * drag writes the parameters and then refreshes the cache from them. Segment highlighting comes in
 * separately, through slots registered in the constructor and ended in the destructor.
 */
#include "jucecorvelllib/src/widgets/editors/screens/EnvelopeMixer.h"

#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Corvell::JuceCorvellLib
{

namespace
{
namespace Names = ScreenEditorNames::EnvelopeMixer;

// A turn of 45 degrees makes the unit square's diagonal as wide as the view, about 1.414, and the
// scale of 1 / 1.414 brings it back to 1. The inverse pair undoes both, so the four values have to
// change together.
constexpr float kForwardAngle = -0.78537899f;
constexpr float kForwardScale = 0.70710677f;
constexpr float kInverseAngle = 0.78537899f;
constexpr float kInverseScale = 1.4142135f;
// The view runs from -0.08 to 1.08 on both axes, so points on the corners of the diamond keep a
// margin.
constexpr float kViewMin = -0.08f;
constexpr float kViewSpan = 1.16f;
// A radius of about 0.114 in field units. On a 160 pixel wide square component that is about 11
// pixels on screen.
constexpr float kGrabDistanceSquared = 0.013f;
constexpr std::size_t kPointCount = 5;
// The weights follow the five X and Y pairs in the parameter list.
constexpr std::size_t kWeightsStart = 10;
constexpr std::size_t kImageCount = 10;

juce::Point<float> Rotate(juce::Point<float> d, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * d.x - s * d.y, s * d.x + c * d.y};
}

// Two files for each point, even index Off and odd index On: index 4 gives the prefix plus
// "2Off.png", index 5 the prefix plus "2On.png". The prefix is joined without a separator.
std::string ImageFile(const std::string& prefix, std::size_t index)
{
    return prefix + std::to_string(index / 2) + (index % 2 == 0 ? "Off.png" : "On.png");
}
} // namespace

std::string EnvelopeMixer::ImageKey(std::size_t index)
{
    // Built from the attribute's name, not from its value, so the lookup while painting doesn't
    // need the path.
    return Names::kImgPath + std::to_string(index);
}

std::unique_ptr<EnvelopeMixer> EnvelopeMixer::Create(const XmlNode& element, const std::string& title,
                                                     DeclarativeUI::SShared& shared)
{
    using namespace EditorXmlReaders;
    const DeclarativeUI::ParametersAttributes parameters =
        DeclarativeUI::ReadParametersAttributes(element, title, shared, "param");
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    const Attributes defaults;
    Attributes attributes;
    attributes.mImagePath = shared.GetOptionalStringAttribute(Names::kImgPath, &element, style, "");
    attributes.mPrecisionNormal = ReadAtoi(Names::kMousePrecision, element, style, shared, defaults.mPrecisionNormal);
    attributes.mPrecisionFine =
        ReadAtoi(Names::kMousePrecisionFinetune, element, style, shared, defaults.mPrecisionFine);
    attributes.mComputeCoefficients =
        ReadStrictBool(Names::kComputeCoeff, element, style, shared, defaults.mComputeCoefficients);
    attributes.mLineColour = ReadColour(Names::kLineColor, element, style, shared, defaults.mLineColour);
    attributes.mHighlightColour = ReadColour(Names::kHlLineColor, element, style, shared, defaults.mHighlightColour);

    static const std::vector<std::string> labels {"X0", "Y0", "X1", "Y1", "X2", "Y2", "X3", "Y3", "X4", "Y4",
                                                  "C00", "C10", "C11", "C01"};
    static constexpr std::size_t coordinates[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static constexpr std::size_t withWeights[] {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // The weights are written on every drag: a short list would write them to other parameters.
    if (attributes.mComputeCoefficients)
        RequirePositions(parameters.mIds, withWeights, "EnvelopeMixer::Create", labels);
    else
        RequirePositions(parameters.mIds, coordinates, "EnvelopeMixer::Create", labels);

    auto mixer = std::make_unique<EnvelopeMixer>(title, shared.mParameterControllerGenerator, parameters.mIds,
                                                 attributes);
    // Images are optional, but once a path is given all ten files must load, otherwise creation
    // fails with an exception.
    if (!attributes.mImagePath.empty())
        for (std::size_t index = 0; index < kImageCount; ++index)
        {
            const std::string file = ImageFile(attributes.mImagePath, index);
            if (!mixer->LoadNamedImage(ImageKey(index), file))
                throw CException("Can't find image " + file + " for envelopemixer " + title,
                                 "Corvell::JuceCorvellLib::EnvelopeMixer::Create", __LINE__);
        }
    DeclarativeUI::ApplyParametersAttributes(*mixer, *mixer, shared.mParamTooltipManager, parameters);
    return mixer;
}

EnvelopeMixer::EnvelopeMixer(const std::string& title, DeclarativeUI::IParameterControllerGenerator* generator,
                             const std::vector<std::int32_t>& paramIds, const Attributes& attributes)
    : SmartComponent(title), IViewControlled(generator, paramIds, this), mParamIds(paramIds), mAttributes(attributes),
      mPrecision(attributes.mPrecisionNormal)
{
    // One pair of slots for each segment. The lambdas keep a plain pointer to this mixer, and the
    // segment index by value because the loop variable is gone when they run.
    for (std::size_t segment = 0; segment < mSegmentHighlight.size(); ++segment)
    {
        RegisterSlot<void()>(Names::kSegmentHl[segment],
                             std::function<void()>([this, segment] { SetHighlight(segment, true); }));
        RegisterSlot<void()>(Names::kSegmentNoHl[segment],
                             std::function<void()>([this, segment] { SetHighlight(segment, false); }));
    }
    for (int point = 1; point <= static_cast<int>(kPointCount); ++point)
        RefreshPoint(point);
    repaint();
}

EnvelopeMixer::~EnvelopeMixer()
{
    // The slots use this object and its highlight flags, so they are ended here, while the members
    // still exist.
    EndSlotLifetime();
}

void EnvelopeMixer::SetHighlight(std::size_t segment, bool highlighted)
{
    // Each segment keeps its own flag; switching one on doesn't switch the others off.
    mSegmentHighlight[segment] = highlighted;
    repaint();
}

int EnvelopeMixer::GetDrawnHighlight() const
{
    // With segments 2 and 3 flagged this gives 2, and once 2 is cleared it gives 3. The added 1
    // keeps 0 free for "none".
    const auto first = std::find(mSegmentHighlight.begin(), mSegmentHighlight.end(), true);
    return first == mSegmentHighlight.end() ? 0 : static_cast<int>(first - mSegmentHighlight.begin()) + 1;
}

void EnvelopeMixer::RefreshPoint(int point)
{
    // X and Y alternate in the list, so point 3 reads positions 4 and 5.
    const auto k = static_cast<std::size_t>(point - 1);
    mX[k] = GetParameterControllerAt(static_cast<std::int32_t>(2 * k)).GetValue();
    mY[k] = GetParameterControllerAt(static_cast<std::int32_t>(2 * k + 1)).GetValue();
}

juce::Point<float> EnvelopeMixer::GetPoint(int point) const
{
    const auto k = static_cast<std::size_t>(std::clamp(point, 1, 5) - 1);
    return {mX[k], mY[k]};
}

juce::Point<int> EnvelopeMixer::FieldToPixel(juce::Point<float> field) const
{
    const juce::Point<float> centre {0.5f, 0.5f};
    // Turned and shrunk around the centre of the square. In a 161 by 161 component the field
    // corner (0, 0) becomes (0, 0.5) in the view and lands on pixel (11, 80), the left tip of the
    // diamond.
    const juce::Point<float> shown = centre + Rotate(field - centre, kForwardAngle) * kForwardScale;
    return {static_cast<int>((shown.x - kViewMin) / kViewSpan * static_cast<float>(getWidth() - 1) + 0.5f),
            static_cast<int>((shown.y - kViewMin) / kViewSpan * static_cast<float>(getHeight() - 1) + 0.5f)};
}

juce::Point<float> EnvelopeMixer::MouseToField(juce::Point<float> mouse) const
{
    const juce::Point<float> centre {0.5f, 0.5f};
    const juce::Point<float> shown {mouse.x / static_cast<float>(std::max(getWidth(), 1)) * kViewSpan + kViewMin,
                                    mouse.y / static_cast<float>(std::max(getHeight(), 1)) * kViewSpan + kViewMin};
    // The result is not limited to 0 to 1. The top left corner of the component lies outside the
    // diamond and gives about (0.5, -0.66); mouseDrag does the clamping.
    return centre + Rotate(shown - centre, kInverseAngle) * kInverseScale;
}

std::vector<std::int32_t> EnvelopeMixer::DraggedPositions() const
{
    // Needs a grabbed point: with -1 the positions would be negative. Point 3 gives 4 and 5,
    // followed by 10 to 13 when the weights are computed.
    const auto k = static_cast<std::int32_t>(mGrabbedPoint - 1);
    std::vector<std::int32_t> positions {2 * k, 2 * k + 1};
    // The weights change with every step of the drag: the host sees them in its gesture too.
    if (mAttributes.mComputeCoefficients)
        for (std::size_t corner = 0; corner < 4; ++corner)
            positions.push_back(static_cast<std::int32_t>(kWeightsStart + corner));
    return positions;
}

int EnvelopeMixer::FindPoint(juce::Point<float> field) const
{
    int best = -1;
    float bestDistance = 0.0f;
    for (int point = 1; point <= static_cast<int>(kPointCount); ++point)
    {
        // Measured in the field rather than in pixels, so the grab radius grows and shrinks with
        // the component. Of points at equal distance the lowest number is taken.
        const float distance = field.getDistanceSquaredFrom(GetPoint(point));
        if (best == -1 || distance < bestDistance)
        {
            best = point;
            bestDistance = distance;
        }
    }
    return bestDistance > kGrabDistanceSquared ? -1 : best;
}

void EnvelopeMixer::UpdateViewFromModel(std::int32_t)
{
    for (int point = 1; point <= static_cast<int>(kPointCount); ++point)
        RefreshPoint(point);
    repaint();
}

// Stores the size of the first image relative to the component, and this one ratio serves all
// points. A 20 pixel image in a component 160 wide gives 0.125, so it is drawn 40 wide once the
// component is 320 wide. Without a valid image or size the ratios are 0.
void EnvelopeMixer::UpdateAfterChildrenLoading()
{
    const juce::Image image = GetNamedImage(ImageKey(0));
    const bool sized = image.isValid() && getWidth() > 0 && getHeight() > 0;
    mImageScaleX = sized ? static_cast<float>(image.getWidth()) / static_cast<float>(getWidth()) : 0.0f;
    mImageScaleY = sized ? static_cast<float>(image.getHeight()) / static_cast<float>(getHeight()) : 0.0f;
}

void EnvelopeMixer::mouseDown(const juce::MouseEvent& event)
{
    if (isEnabled())
    {
        const juce::Point<float> field = MouseToField(event.position);
        mGrabbedPoint = FindPoint(field);
        if (mGrabbedPoint != -1)
        {
            // mGrabbedPoint must already be set, because DraggedPositions reads it.
            for (const std::int32_t position : DraggedPositions())
                GetParameterControllerAt(position).BeginGesture();
            // Point and mouse are both remembered in field units, so each drag step is calculated
            // from the press and a point doesn't jump to the cursor when grabbed off its centre.
            mDragOrigin = GetPoint(mGrabbedPoint);
            mPrecision = event.mods.isCtrlDown() || event.mods.isRightButtonDown() ? mAttributes.mPrecisionFine
                                                                                    : mAttributes.mPrecisionNormal;
            mMouseDown = field;
            repaint();
        }
    }
    SmartComponent::mouseDown(event);
}

void EnvelopeMixer::mouseDrag(const juce::MouseEvent& event)
{
    // The divisor is tested here because the steps below divide by it.
    if (isEnabled() && mGrabbedPoint != -1 && mPrecision != 0)
    {
        const juce::Point<float> field = MouseToField(event.position);
        const auto precision = static_cast<float>(mPrecision);
        // A divisor of -1 follows the mouse, -5 moves a fifth as far. As the field is turned, a
        // purely horizontal move changes X and Y by the same amount, until one of them reaches its
        // limit.
        const float x = std::clamp(mDragOrigin.x - (field.x - mMouseDown.x) / precision, 0.0f, 1.0f);
        const float y = std::clamp(mDragOrigin.y - (field.y - mMouseDown.y) / precision, 0.0f, 1.0f);
        const auto k = static_cast<std::size_t>(mGrabbedPoint - 1);
        SetParamValueById(mParamIds[2 * k], x, false);
        SetParamValueById(mParamIds[2 * k + 1], y, false);
        if (mAttributes.mComputeCoefficients)
        {
            // Corner order is (0, 0), (1, 0), (1, 1), (0, 1), matching the labels in Create. X =
            // 0.25 and Y = 0.5 give 0.375, 0.125, 0.125 and 0.375. Because x and y are already
            // clamped, no weight is negative and the four add up to 1.
            const float weights[] {(1.0f - x) * (1.0f - y), x * (1.0f - y), x * y, (1.0f - x) * y};
            for (std::size_t corner = 0; corner < 4; ++corner)
                SetParamValueById(mParamIds[kWeightsStart + corner], weights[corner], false);
        }
        // Takes back what the controllers now report, so the picture follows the parameters rather
        // than the mouse.
        RefreshPoint(mGrabbedPoint);
        repaint();
    }
    SmartComponent::mouseDrag(event);
}

void EnvelopeMixer::mouseUp(const juce::MouseEvent& event)
{
    // Closed even when the mixer was disabled during the drag, so the host's edit ends.
    mMouseDown = {};
    if (mGrabbedPoint != -1)
    {
        // The list has to be built before the grabbed point is reset, so that the gestures closed
        // are those mouseDown opened.
        for (const std::int32_t position : DraggedPositions())
            GetParameterControllerAt(position).EndGesture();
        mGrabbedPoint = -1;
        repaint();
    }
    SmartComponent::mouseUp(event);
}

void EnvelopeMixer::PaintComponent(juce::Graphics& g)
{
    const float thickness = 0.007f * static_cast<float>(getHeight());
    const int highlight = GetDrawnHighlight();
    // Segment n joins points n and n + 1, the same numbering that GetDrawnHighlight returns.
    for (int segment = 1; segment < static_cast<int>(kPointCount); ++segment)
    {
        const juce::Point<float> from = FieldToPixel(GetPoint(segment)).toFloat();
        const juce::Point<float> to = FieldToPixel(GetPoint(segment + 1)).toFloat();
        g.setColour(juce::Colour(segment == highlight ? mAttributes.mHighlightColour : mAttributes.mLineColour));
        g.drawLine({from, to}, thickness);
    }
    // Images take the context's opacity, which the segment colour left behind.
    g.setOpacity(1.0f);
    const int w = static_cast<int>(static_cast<float>(getWidth()) * mImageScaleX);
    const int h = static_cast<int>(static_cast<float>(getHeight()) * mImageScaleY);
    // Drawn after the lines, so the images cover the joints; where points overlap, the higher
    // number is on top.
    for (int point = 1; point <= static_cast<int>(kPointCount); ++point)
    {
        const auto i = static_cast<std::size_t>(point - 1);
        const juce::Image image = GetNamedImage(ImageKey(point == mGrabbedPoint ? 2 * i : 2 * i + 1));
        if (!image.isValid())
            continue;
        const juce::Point<int> centre = FieldToPixel(GetPoint(point));
        // Centred on the point and stretched from the whole image to the size scaled for the
        // component.
        g.drawImage(image, centre.x - w / 2, centre.y - h / 2, w, h, 0, 0, image.getWidth(), image.getHeight());
    }
}

} // namespace Corvell::JuceCorvellLib
