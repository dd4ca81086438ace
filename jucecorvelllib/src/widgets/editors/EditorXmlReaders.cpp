/*
 * Reads XML attributes for the editors, with one function for each way of treating text, and
 * checks parameter lists. Most readers first test whether the attribute exists on the element or
 * its style, so a default stands for absence and not for bad text. ReadFloatInRange and
 * RequirePositions throw on input they refuse.
 */
#include "jucecorvelllib/src/widgets/editors/EditorXmlReaders.h"

#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/DeclarativeUI/IsBoundParamId.h"
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"
#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/AColour.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace Corvell::JuceCorvellLib::EditorXmlReaders
{

std::int32_t ReadAtoi(const std::string& name, const XmlNode& element, const XmlNode* style,
                      const DeclarativeUI::SShared& shared, std::int32_t defaultValue)
{
    // Presence is tested first: an attribute that is there but holds no digits gives 0, not the
    // default.
    if (FindAttributeNode(name, &element, style) == nullptr)
        return defaultValue;
    return AtoiSaturated(shared.GetOptionalStringAttribute(name, &element, style, ""));
}

bool ReadOneAsTrue(const std::string& name, const XmlNode& element, const XmlNode* style,
                   const DeclarativeUI::SShared& shared, bool defaultValue)
{
    if (FindAttributeNode(name, &element, style) == nullptr)
        return defaultValue;
    // "2" and "true" both give false here, even when the default is true.
    return ReadAtoi(name, element, style, shared, 0) == 1;
}

bool ReadStrictBool(const std::string& name, const XmlNode& element, const XmlNode* style,
                    const DeclarativeUI::SShared& shared, bool defaultValue)
{
    if (FindAttributeNode(name, &element, style) == nullptr)
        return defaultValue;
    const std::string text = shared.GetOptionalStringAttribute(name, &element, style, "");
    return xml_tools::ParseBool(text, std::string_view(element.name(), element.name_size()), name);
}

std::uint32_t ReadColour(const std::string& name, const XmlNode& element, const XmlNode* style,
                         const DeclarativeUI::SShared& shared, std::uint32_t defaultValue)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
    return attribute == nullptr ? defaultValue : AColour::ColourFromAttribute(attribute, shared);
}

float ReadFloatInRange(std::string_view name, const XmlNode& element, const XmlNode* style,
                       const NumericConstantsHash& constants, float defaultValue, float minimum, float maximum)
{
    const float value = GetAttribute<float>(name, &element, style, defaultValue, constants,
                                            std::numeric_limits<float>::infinity());
    // Both comparisons are false for NaN, so it goes on to the error below as an out-of-range
    // number does.
    if (value >= minimum && value <= maximum)
        return value;
    const auto text = [](float number) {
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(number));
        return std::string(buffer);
    };
    constexpr float kLargest = std::numeric_limits<float>::max();
    // A value of 70 with limits 0 and 64 ends the message with "70 (0 to 64)"; with the largest
    // float as maximum the range reads "0 or more".
    const std::string range = maximum >= kLargest  ? text(minimum) + " or more"
                            : minimum <= -kLargest ? text(maximum) + " or less"
                                                   : text(minimum) + " to " + text(maximum);
    CORVELL_THROW("attribute " + std::string(name) + " out of range: " + text(value) + " (" + range + ")");
}

bool IsKnownImage(const std::string& path)
{
    // The resolved path is needed for the call but dropped afterwards.
    std::string resolved;
    return CorvellImageManager::GetInstance()->GetImage(path, resolved, true, true);
}

void RequirePositions(const std::vector<std::int32_t>& ids, std::span<const std::size_t> required,
                      const std::string& owner, const std::vector<std::string>& labels)
{
    // The size test comes before the lookup, so a short list is refused without reading past its
    // end. A position without a label is named by its number.
    for (const std::size_t position : required)
        if (position >= ids.size() || !DeclarativeUI::IsBoundParamId(ids[position]))
            throw CException(owner + " : unable to find parameter attached to "
                                 + (position < labels.size() ? labels[position] : std::to_string(position)),
                             __FILE__, __LINE__);
}

} // namespace Corvell::JuceCorvellLib::EditorXmlReaders
