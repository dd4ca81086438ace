/*
 * Draws a scale of tick marks and optional number labels along one side or axis of a component.
 * Creation turns XML attributes into a mapping, either copied from a parameter or described by
 * type, minimum and maximum. ComputeTicks then lays out pairs of pixel position and label value,
 * and painting only reads that list. The size stored after loading is the reference against which
 * padding, fonts and mark lengths are scaled on later resizes.
 */
#include "jucecorvelllib/src/widgets/editors/screens/GraduationComponent.h"

#include "jucecorvelllib/src/DeclarativeUI/IParameterController.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/DeclarativeUI/ParametersAttributes.h"
#include "jucecorvelllib/src/Utils/LayoutPixels.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/widgets/editors/screens/ScreenEditorNames.h"

#include "basictools/log/CLog.h"
#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/CException.h"
#include "basictools/stlutils/FloatToString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace Corvell::JuceCorvellLib
{

namespace Names = ScreenEditorNames::Graduation;

namespace
{
// Read as the type they are kept in, so a huge value saturates instead of overflowing a cast.
float ReadFloat(const std::string& name, const XmlNode& element, const XmlNode* style,
                const DeclarativeUI::SShared& shared, float defaultValue,
                float maximum = std::numeric_limits<float>::infinity())
{
    return JuceCorvellLib::GetAttribute<float>(name, &element, style, defaultValue, shared.mNumericConstants, maximum);
}

std::int32_t ReadInteger(const std::string& name, const XmlNode& element, const XmlNode* style,
                         const DeclarativeUI::SShared& shared, std::int32_t defaultValue)
{
    return JuceCorvellLib::GetAttribute<int>(name, &element, style, defaultValue, shared.mNumericConstants, INT_MAX);
}

std::int32_t StyleOf(const std::string& text, const std::string& title)
{
    const std::string* names[] {&Names::kBottomToTop, &Names::kTopToBottom, &Names::kLeftToRight,
                                &Names::kRightToLeft};
    // The index becomes the stored style and is later compared with constants such as
    // kTopToBottom, so the order of the names has to agree with them. The text must match exactly.
    for (std::int32_t k = 0; k < 4; ++k)
        if (text == *names[k])
            return k;
    CORVELL_THROW("Graduation component " + title + ": unknown style '" + text + "'.");
}

// The mapping of the parameter "param" names, read through a controller of its own.
MappingTools::PotardMappingHolder ParameterMapping(const XmlNode& element, const XmlNode* style,
                                                   const std::string& title, const DeclarativeUI::SShared& shared)
{
    const std::string name = shared.GetRequiredStringAttribute(Names::kParam, &element, style, title);
    const bool internal =
        JuceCorvellLib::GetAttribute<int>(Names::kInternal, &element, style, 0, shared.mNumericConstants, INT_MAX) > 0;
    const std::int32_t id = DeclarativeUI::ResolveParamId(title, shared, name, internal);
    // If the id isn't bound, there is no generator or no controller comes back, the scale falls
    // back to a default mapping and logs it instead of failing.
    if (DeclarativeUI::IsBoundParamId(id) && shared.mParameterControllerGenerator != nullptr)
        if (const auto controller = shared.mParameterControllerGenerator->CreateParameterController(id, nullptr, nullptr))
            return controller->GetMapping();
    CLog::Log("gui", kLogError, "Graduation component ", title, ": no parameter '", name,
              "', the scale shows 0 to 1");
    return {};
}
} // namespace

std::unique_ptr<GraduationComponent> GraduationComponent::Create(const XmlNode& element, const std::string& title,
                                                                 DeclarativeUI::SShared& shared)
{
    const XmlNode* style = DeclarativeUI::GetPredefinedStyleNode(shared, &element);
    GraduationComponentAttributes attributes;
    attributes.mPadding = ReadInteger(Names::kPadding, element, style, shared, 0);
    // Only the presence of the attributes counts here, not their values: writing a mapping
    // attribute with its default value next to a parameter is still refused.
    const bool hasParam = FindAttributeNode(Names::kParam, &element, style) != nullptr;
    const bool hasMapping = FindAttributeNode(Names::kMappingType, &element, style) != nullptr
                            || FindAttributeNode(Names::kMappingMin, &element, style) != nullptr
                            || FindAttributeNode(Names::kMappingMax, &element, style) != nullptr;
    if (hasParam && hasMapping)
        CORVELL_THROW("Graduation component " + title + ": can't define " + Names::kMappingType + ", "
                      + Names::kMappingMin + " or " + Names::kMappingMax + " if " + Names::kParam + " is defined.");
    if (hasParam)
        attributes.mMapping = ParameterMapping(element, style, title, shared);
    else
    {
        const std::string type =
            shared.GetOptionalStringAttribute(Names::kMappingType, &element, style, Names::kDefaultMappingType);
        const float lo = ReadFloat(Names::kMappingMin, element, style, shared, 0.0f);
        const float hi = ReadFloat(Names::kMappingMax, element, style, shared, 1.0f);
        attributes.mMapping = MappingTools::PotardMappingHolder(lo, hi, MappingTools::CreateMappingFromDescription(type));
    }
    // Applied after both branches, so a mapping taken from a parameter gets this precision too.
    attributes.mMapping.SetPrecision(ReadInteger(Names::kMappingPrecision, element, style, shared, -1));
    attributes.mStep = ReadFloat(Names::kGraduationStep, element, style, shared, 0.1f);
    attributes.mStyle =
        StyleOf(shared.GetOptionalStringAttribute(Names::kStyle, &element, style, Names::kBottomToTop), title);
    attributes.mFactor = ReadFloat(Names::kFactor, element, style, shared, 1.0f);
    attributes.mMinDistance = ReadInteger(Names::kMinDistance, element, style, shared, 15);
    attributes.mDrawText =
        JuceCorvellLib::GetAttribute<int>(Names::kDrawText, &element, style, 1, shared.mNumericConstants, INT_MAX) > 0;
    attributes.mLineWidth = ReadFloat(Names::kGraduationLineWidth, element, style, shared, 8.0f);
    // Must follow the line width, as half of it is the default: a width of 8 gives a distance of
    // 4. The limit is the largest finite float, where the other float attributes allow infinity.
    attributes.mLineDistance = ReadFloat(Names::kGraduationLineDistance, element, style, shared,
                                         attributes.mLineWidth / 2.0f, std::numeric_limits<float>::max());
    return std::make_unique<GraduationComponent>(title, attributes);
}

// Only stores the settings. Ticks need a size, so they are computed by the layout callbacks.
GraduationComponent::GraduationComponent(const std::string& title, const GraduationComponentAttributes& attributes)
    : SmartComponent(title),
      mPadding(attributes.mPadding),
      mMapping(attributes.mMapping),
      mStep(attributes.mStep),
      mStyle(attributes.mStyle),
      mFactor(attributes.mFactor),
      mMinDistance(attributes.mMinDistance),
      mDrawText(attributes.mDrawText),
      mLineWidth(attributes.mLineWidth),
      mLineDistance(attributes.mLineDistance)
{
}

void GraduationComponent::UpdateAfterChildrenLoading()
{
    ComputeTicks();
    // Later sizes are measured against this one: loaded 200 high and resized to 300, a vertical
    // scale enlarges padding, font and marks by 1.5. As long as no reference is stored,
    // ComputeTicks uses a ratio of 1, which is also the ratio at the reference size.
    mRefHeight = getHeight();
    mRefWidth = getWidth();
}

void GraduationComponent::UpdateChildrenBounds()
{
    SmartComponent::UpdateChildrenBounds();
    ComputeTicks();
}

// Rebuilds the whole list: the start tick, then the multiples of the step that have enough room,
// then the end tick.
void GraduationComponent::ComputeTicks()
{
    mTicks.clear();
    const bool vertical = IsVertical();
    const float length = static_cast<float>(vertical ? getHeight() : getWidth());
    const int reference = vertical ? mRefHeight : mRefWidth;
    float r = reference > 0 ? length / static_cast<float>(reference) : 1.0f;
    // Also covers a length of 0, so the padding isn't scaled away.
    if (mRefHeight == 0 || mRefWidth == 0 || r == 0.0f)
        r = 1.0f;
    const bool increasing = mStyle == kTopToBottom || mStyle == kLeftToRight;
    float start = static_cast<float>(mPadding) * r;
    const float usable = length - 2.0f * static_cast<float>(mPadding) * r;
    // For bottom to top and right to left the scale starts at the far end and runs backwards. With
    // a length of 200 and a padding of 10, usable is 180 and start is 190.
    if (!increasing)
        start += usable;
    // Turns an unscaled value into a pixel position. Continuing those numbers, a linear 0 to 1
    // mapping puts 0.25 at 190 - 45 = 145. The display factor must not be applied before this
    // call.
    const auto positionOf = [&](float value) {
        const float offset = usable * mMapping.Unmap(value);
        return increasing ? start + offset : start - offset;
    };

    // The mapping may run downwards, so that a is larger than b. The limits are sorted for the
    // range test, while the step takes the sign that leads from a to b.
    const float a = mMapping.Map(0.0f);
    const float b = mMapping.Map(1.0f);
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    const float s = b < a ? -mStep : mStep;
    // The first tick is placed without any distance test and stays in the list. The factor changes
    // only the label, not the position.
    mTicks.emplace_back(start, a * mFactor);

    // A step of 0 (or one that is no number) would never leave the range: only the ends are
    // drawn then.
    float v = b;
    if (s != 0.0f && std::isfinite(s))
    {
        // Ticks fall on multiples of the step, not on a plus steps. From a = 0.25 with step 0.1
        // this gives 0.2, which lies before the start, so the next line moves on to 0.3.
        v = std::trunc(a / s) * s;
        // Also skips a value equal to a, which already has its tick. Written as a negation so that
        // a NaN takes this branch too.
        if (!(mMapping.Unmap(v) > 0.0f))
            v += s;
        // Both limits are excluded because the ends get their own ticks. The count covers steps,
        // not ticks, since a tiny step may run for very long while the distance test rejects
        // nearly everything.
        for (std::int64_t steps = 0; lo < v && v < hi; ++steps)
        {
            if (steps == kMaxSteps)
            {
                CLog::Log("gui", kLogWarning, "Graduation component ", getName().toStdString(), ": step ",
                          std::to_string(mStep), " is too small for its range; only its ends are shown");
                // Keeps the start tick only and sets v to the end value, so the code after the
                // loop adds the end as usual.
                mTicks.resize(1);
                v = b;
                break;
            }
            const float position = positionOf(v);
            // Measured from the last tick kept, not from the last value tried. With steps 9 pixels
            // apart and a minimum of 15, every second one is kept, 18 pixels apart. The minimum is
            // in real pixels and is not scaled with the component.
            if (std::abs(mTicks.back().first - position) > static_cast<float>(mMinDistance))
                mTicks.emplace_back(position, v * mFactor);
            v += s;
        }
    }
    const float end = positionOf(v);
    // The end tick has priority over a close neighbour: with a minimum of 15, a tick at 180 gives
    // way to an end at 190. The size test protects the start tick, so both ends are drawn even in
    // a very short component. Removing one tick is enough, because the one before it is farther
    // away still.
    if (mTicks.size() > 1 && std::abs(mTicks.back().first - end) < static_cast<float>(mMinDistance))
        mTicks.pop_back();
    mTicks.emplace_back(end, b * mFactor);
}

void GraduationComponent::PaintComponent(juce::Graphics& g)
{
    // The base class paints first, so marks and labels lie on top of it.
    SmartComponent::PaintComponent(g);
    const TextDrawable& text = GetCurrentDrawable().GetTextPart();
    g.setColour(text.GetColour());
    const int justification = text.GetJustification();
    // A copy, so scaling it below leaves the drawable's own font unchanged and the factor isn't
    // applied again at the next paint.
    juce::Font font = text.GetFont();
    const int width = getWidth();
    const int height = getHeight();
    const int precision = mMapping.GetPrecision();
    if (IsVertical())
    {
        const float k = mRefHeight > 0 ? static_cast<float>(height) / static_cast<float>(mRefHeight) : 1.0f;
        const float fontHeight = font.getHeight() * k;
        font.setHeight(fontHeight);
        g.setFont(font);
        // A tick longer than the view draws as one across it; an infinite one must not reach the
        // renderer, which makes whole pixels of it.
        const float tick = k * mLineWidth;
        // NaN is handled separately because clamp would pass it through.
        const float d = std::isnan(tick) ? 0.0f
                                         : std::clamp(tick, -static_cast<float>(width), static_cast<float>(width));
        // The text justification also decides which edge carries the marks: left, right, or both
        // edges when neither flag is set. If both flags are set, left wins.
        const bool left = (justification & juce::Justification::left) != 0;
        const bool right = (justification & juce::Justification::right) != 0;
        for (const auto& [position, value] : mTicks)
        {
            float textX = 0.0f;
            float textWidth = static_cast<float>(width);
            if (left)
            {
                g.fillRect(0.0f, position, d, 1.0f);
                // The text begins after the mark and the gap and loses that much width. With a
                // width of 60, a mark of 8 and a gap of 4, it starts at 12 and is 48 wide.
                textX = d + k * mLineDistance;
                textWidth = static_cast<float>(width) - textX;
            }
            else if (right)
            {
                g.fillRect(static_cast<float>(width) - d, position, d, 1.0f);
                // The text still starts at 0; only its width shrinks, so right-aligned labels end
                // before the gap.
                textWidth = static_cast<float>(width) - d - k * mLineDistance;
            }
            else
            {
                g.fillRect(0.0f, position, d, 1.0f);
                g.fillRect(static_cast<float>(width) - d, position, d, 1.0f);
            }
            if (mDrawText)
                g.drawText(Utils::FloatToString(value, precision), Utils::LayoutPosition(textX),
                           Utils::LayoutPosition(position - fontHeight / 2.0f), Utils::LayoutPixels(textWidth),
                           Utils::LayoutPixels(fontHeight), juce::Justification(justification), false);
        }
        return;
    }
    // A horizontal scale follows the width instead of the height. Its marks have a fixed size of 1
    // by 2 pixels at the top edge, so the line width and distance aren't used here.
    const float k = mRefWidth > 0 ? static_cast<float>(width) / static_cast<float>(mRefWidth) : 1.0f;
    font.setHeight(font.getHeight() * k);
    g.setFont(font);
    for (const auto& [position, value] : mTicks)
    {
        g.fillRect(position, 0.0f, 1.0f, 2.0f);
        if (!mDrawText)
            continue;
        const std::string label = Utils::FloatToString(value, precision);
        // Measured with the font already scaled, and rounded up so that the last character isn't
        // cut off.
        const int tw = Utils::LayoutPixels(std::ceil(font.getStringWidthFloat(label)));
        // The box is as wide as the text and centred on the tick; a width of 21 starts 10 pixels
        // to the left. It spans the full height, so the justification decides how high the label
        // sits.
        g.drawText(label, Utils::LayoutPosition(position) - tw / 2, 0, tw, height, juce::Justification(justification),
                   false);
    }
}

} // namespace Corvell::JuceCorvellLib
