#include "jucecorvelllib/src/graphics/CopyIcon.h"

#include "basictools/math/ArithmeticExpression.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <cmath>

namespace Corvell::JuceCorvellLib
{

namespace
{
juce::Colour ColourOr(const XmlNode* element, std::string_view name, const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    return attribute != nullptr ? juce::Colour(AColour::ColourFromAttribute(attribute, shared))
                                : juce::Colours::transparentBlack;
}

/** On when the value's leading decimal integer is 1 ("1", not "true"). */
bool LeadingOne(const XmlNode* element, std::string_view name)
{
    const XmlAttribute* attribute = FindAttributeNode(name, element, nullptr);
    return attribute != nullptr
        && juce::String(std::string(attribute->value(), attribute->value_size())).getIntValue() == 1;
}
} // namespace

CopyIcon::CopyIcon(const std::string& name) : SmartComponent(name)
{
    RegisterSlot<void(int, int)>("UpdateStatus", [this](int state, int source) { SetState(state, source); });
}

CopyIcon::~CopyIcon()
{
    EndSlotLifetime();
}

std::unique_ptr<CopyIcon> CopyIcon::Create(const XmlNode* element, const std::string& title,
                                           DeclarativeUI::SShared& shared)
{
    auto icon = std::make_unique<CopyIcon>(title);
    icon->mDefaultColour = ColourOr(element, "default-color", shared);
    icon->mSelectedColour = ColourOr(element, "selected-color", shared);
    icon->mActiveColour = ColourOr(element, "active-color", shared);
    icon->mDefaultCircleColour = ColourOr(element, "default-circle-color", shared);
    icon->mActiveCircleColour = ColourOr(element, "active-circle-color", shared);
    const juce::Colour circle = icon->mActiveCircleColour;
    constexpr float kDarker = 0.7692308f;
    icon->mActiveCircleDarkColour = juce::Colour::fromFloatRGBA(circle.getFloatRed() * kDarker, circle.getFloatGreen() * kDarker,
                                                                circle.getFloatBlue() * kDarker, circle.getFloatAlpha());
    icon->mHover = LeadingOne(element, "hover");
    icon->mShowOnCopy = LeadingOne(element, "show-on-copy");
    if (const XmlAttribute* index = FindAttributeNode("index", element, nullptr))
        icon->mIndex = static_cast<std::int32_t>(std::trunc(ArithmeticExpression::EvaluateOrThrow(
            std::string_view(index->value(), index->value_size()), shared.mNumericConstants)));
    if (const XmlAttribute* style = FindAttributeNode("sc-style", element, nullptr))
        icon->mScStyle = xml_tools::ReadBoolAttributeWithConstants(style, std::string_view(element->name(), element->name_size()),
                                                                   shared.mNumericConstants);
    icon->mTooltipCopy = shared.GetOptionalStringAttribute("tooltip-copy", element, nullptr, "");
    icon->mTooltipPaste = shared.GetOptionalStringAttribute("tooltip-paste", element, nullptr, "");
    icon->SetState(Idle, 0);
    return icon;
}

void CopyIcon::SetState(std::int32_t state, std::int32_t sourceIndex)
{
    mState = state;
    if (state == PastePossible)
        mTooltip = sourceIndex == mIndex ? "Cancel Copy/Paste" : mTooltipPaste;
    else
        mTooltip = mTooltipCopy;
    repaint();
}

} // namespace Corvell::JuceCorvellLib
