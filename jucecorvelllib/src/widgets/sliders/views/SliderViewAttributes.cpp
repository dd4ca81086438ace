/*
 * Reads typed XML attributes for the slider views and turns colour text into colours. A reader
 * looks up the node's predefined style once, when it is built, and its reads then work on that
 * same pair of node and style. Optional reads keep the field's current value as the default, so
 * callers set their defaults before reading. The two colour parsers stand apart from the reader:
 * one throws on bad text, the other falls back to transparent white.
 */
#include "jucecorvelllib/src/widgets/sliders/views/SliderViewAttributes.h"

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"

#include <cctype>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Corvell::JuceCorvellLib
{

// The node and the shared object are held by reference, so a reader must not outlive them; the
// views use it as a local in InitFromXML.
SliderViewAttributes::SliderViewAttributes(const XmlNode& node, DeclarativeUI::SShared& shared,
                                           std::string componentName)
    : mNode(node)
    , mStyle(DeclarativeUI::GetPredefinedStyleNode(shared, &node))
    , mShared(shared)
    , mComponentName(std::move(componentName))
{
}

void SliderViewAttributes::Flag(std::string_view name, bool& field) const
{
    field = GetBoolAttributeOrDefault(name, &mNode, mStyle, field, mShared.mNumericConstants);
}

void SliderViewAttributes::Number(std::string_view name, float& field) const
{
    field = JuceCorvellLib::GetAttribute<float>(name, &mNode, mStyle, field, mShared.mNumericConstants,
                                std::numeric_limits<float>::max());
}

void SliderViewAttributes::Integer(std::string_view name, int& field) const
{
    field = JuceCorvellLib::GetAttribute<int>(name, &mNode, mStyle, field, mShared.mNumericConstants, std::numeric_limits<int>::max());
}

void SliderViewAttributes::Colour(std::string_view name, juce::Colour& field) const
{
    if (const XmlAttribute* attribute = FindAttributeNode(name, &mNode, mStyle))
        field = juce::Colour(AColour::ColourFromAttribute(attribute, mShared));
}

void SliderViewAttributes::Text(std::string_view name, std::string& field) const
{
    field = mShared.GetOptionalStringAttribute(name, &mNode, mStyle, field);
}

std::string SliderViewAttributes::RequiredText(std::string_view name) const
{
    return mShared.GetRequiredStringAttribute(name, &mNode, mStyle, mComponentName);
}

juce::Colour ParseSlotColour(const std::string& text)
{
    const unsigned long long value = std::stoull(text, nullptr, 16);
    if (value > std::numeric_limits<std::uint32_t>::max())
        throw std::out_of_range("colour wider than 32 bits: " + text);
    return juce::Colour(static_cast<std::uint32_t>(value));
}

juce::Colour SlotColourOrNone(const std::string& text)
{
    const juce::Colour none(0x00FFFFFFu);
    // std::stoull would skip leading blanks and accept a sign, so the first character must already
    // be a hex digit. The cast matters because a negative char passed to std::isxdigit is
    // undefined behaviour.
    if (text.empty() || std::isxdigit(static_cast<unsigned char>(text.front())) == 0)
        return none;
    try
    {
        std::size_t used = 0;
        const unsigned long long value = std::stoull(text, &used, 16);
        // A partial parse is refused: "0x" stops after the 0, with used at 1 of 2. "1FFFFFFFF"
        // parses whole but needs 33 bits.
        if (used != text.size() || value > std::numeric_limits<std::uint32_t>::max())
            return none;
        return juce::Colour(static_cast<std::uint32_t>(value));
    }
    catch (const std::logic_error&)
    {
        return none;
    }
}

} // namespace Corvell::JuceCorvellLib
