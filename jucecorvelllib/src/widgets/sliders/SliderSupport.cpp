/*
 * Stateless helpers for sliders that turn attribute text, file names and positions into numbers,
 * images, colours and mappings. Index arithmetic passes through TruncateToInt and ClampIndex, so
 * NaN or huge input still gives a bounded index. Absent input yields a default, an empty result or
 * nullopt, while an image count that is given but unreadable raises an exception.
 */
#include "jucecorvelllib/src/widgets/sliders/SliderSupport.h"

#include "jucecorvelllib/src/Utils/XMLUtils.h"
#include "jucecorvelllib/src/graphics/CorvellImageManager.h"

#include "basictools/math/mapping/PotardMappingUtils.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/xml_tools.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <stdexcept>

namespace Corvell::JuceCorvellLib::SliderSupport
{

namespace
{

bool IsSignedDecimal(std::string_view text) noexcept
{
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
        text.remove_prefix(1);
    // A lone sign or an empty text fails here. The unsigned char parameter matters because isdigit
    // is undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::optional<std::int32_t> ToInt32(const std::string& text)
{
    try
    {
        // Both errors stoi raises, for text without a number and for a number out of range, derive
        // from logic_error, so one handler covers them.
        return std::stoi(text);
    }
    catch (const std::logic_error&)
    {
        return std::nullopt;
    }
}

} // namespace

std::int32_t TruncateToInt(double x) noexcept
{
    if (std::isnan(x))
        return 0;
    // Casting a double outside the int range is undefined, so the clamp must come before the cast.
    // NaN would pass through the clamp, hence the earlier test.
    return static_cast<std::int32_t>(std::clamp(std::trunc(x), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

std::int32_t ClampIndex(double scaled, std::int32_t count) noexcept
{
    // With no entries the upper bound would fall below the lower one, which std::clamp does not
    // allow.
    if (count < 1)
        return 0;
    return std::clamp(TruncateToInt(scaled), 0, count - 1);
}

float ReadFloat(const std::string& text) noexcept
{
    // Text that does not start with a number gives 0 instead of an exception.
    return std::strtof(text.c_str(), nullptr);
}

std::string ValueOf(const XmlAttribute* attribute)
{
    return attribute != nullptr ? std::string(attribute->value(), attribute->value_size()) : std::string();
}

float SanitizedInnerWidth(float value) noexcept
{
    // NaN fails both comparisons, so it needs its own test to reach the fallback of 1.
    return (value > 1.0f || value < 0.0f || std::isnan(value)) ? 1.0f : value;
}

float WrapCircular(float value) noexcept
{
    // Exactly 1 is kept, so the end of the range stays reachable: 1.25 becomes 0.25, and -0.25
    // becomes 0.75 below.
    if (value > 1.0f)
        value = std::fmod(value, 1.0f);
    if (value < 0.0f)
        value = 1.0f - std::fmod(-value, 1.0f);
    return value;
}

float StepOneNotch(float value, float delta, std::int32_t steps) noexcept
{
    // With 5 steps, 0.5 scales to 2.5 and gives index 2; one notch up is index 3, returned as 3/4
    // = 0.75. At either end the index may leave the range by one, which the final clamp corrects.
    std::int32_t index = ClampIndex(static_cast<double>(steps) * value, steps);
    index += delta > 0.0f ? 1 : -1;
    // A single step has only one position, and the division below would be by zero.
    if (steps - 1 == 0)
        return 0.0f;
    return std::clamp(static_cast<float>(index) / static_cast<float>(steps - 1), 0.0f, 1.0f);
}

juce::Image StripFrame(const DeclarativeUI::SmartComponent& component, const std::string& name, std::int32_t frame)
{
    const std::string path = component.GetNamedImagePath(name);
    if (path.empty() || path == DeclarativeUI::SmartComponent::kNoImage || frame < 1)
        return {};
    // The image manager counts frames from 0.
    return CorvellImageManager::GetInstance()->GetImageFromStrip(path, frame - 1);
}

juce::Colour HoverColour(const DeclarativeUI::SmartComponent& component)
{
    const FilledDrawable& hover = component.GetHoverDrawable().GetBackground();
    return hover.HasOwnColour() ? hover.GetColour() : juce::Colour(0x00000000);
}

bool ReadStrictBool(std::string_view name, const XmlNode& element, const XmlNode* style, bool defaultValue)
{
    const XmlAttribute* attribute = FindAttributeNode(name, &element, style);
    if (attribute == nullptr)
        return defaultValue;
    return xml_tools::ReadBoolAttribute(attribute, std::string_view(element.name(), element.name_size()));
}

std::int32_t ParseImageCount(const std::string& text, const DeclarativeUI::SShared& shared)
{
    // Plain numbers skip constant substitution; other text must become a number through it. The
    // error quotes the text as written, not as replaced.
    const std::string value = IsSignedDecimal(text) ? text : shared.ReplaceConstants(text);
    // The standard conversion's own errors would miss the builder's XML-error report.
    if (const auto count = ToInt32(value))
        return *count;
    CORVELL_THROW("Attribute (image-nb) must be an integer: " + text);
}

std::optional<std::int32_t> ImageCountFromName(const std::string& path, bool outOfRangeThrows)
{
    const std::string stem = std::filesystem::path(path).replace_extension().generic_string();
    // "knob_64.png" loses its extension and yields 64. The search covers the whole path, but an
    // underscore in a folder name leaves a slash in the rest, which fails the digit test.
    const std::size_t underscore = stem.rfind('_');
    if (underscore == std::string::npos)
        return std::nullopt;
    const std::string rest = stem.substr(underscore + 1);
    if (!IsSignedDecimal(rest))
        return std::nullopt;
    const std::optional<std::int32_t> count = ToInt32(rest);
    // Only a range error is left once the text is all digits.
    if (!count && outOfRangeThrows)
        CORVELL_THROW("stoi argument out of range");
    return count;
}

std::optional<MappingTools::PotardMappingHolder> ReadMappingAttributes(const XmlNode& element, const XmlNode* style,
                                                                       const DeclarativeUI::SShared& shared)
{
    const XmlAttribute* kind = FindAttributeNode("mapping", &element, style);
    // Any one of the three attributes is enough to request a mapping, and from then on both limits
    // are read as required.
    if (kind == nullptr && FindAttributeNode("mapping-min", &element, style) == nullptr
        && FindAttributeNode("mapping-max", &element, style) == nullptr)
        return std::nullopt;
    const float lo = GetRequiredAttribute<float>("mapping-min", &element, style, shared.mNumericConstants, "",
                                                 std::numeric_limits<float>::max());
    const float hi = GetRequiredAttribute<float>("mapping-max", &element, style, shared.mNumericConstants, "",
                                                 std::numeric_limits<float>::max());
    // Limits given without a "mapping" attribute select the default linear curve.
    const std::string description = kind != nullptr ? shared.ReplaceConstants(ValueOf(kind))
                                                    : MappingTools::GetDefaultLinearMapping();
    return MappingTools::PotardMappingHolder(lo, hi, MappingTools::CreateMappingFromDescription(description));
}

} // namespace Corvell::JuceCorvellLib::SliderSupport
