#pragma once

#include "jucecorvelllib/src/DeclarativeUI/SShared.h"
#include "jucecorvelllib/src/Utils/BasicShared.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/** The attribute readers the envelope, screen and EQ editors share: each attribute is looked up
    on the element, then on its predefined style, with GUI constants put in. */
namespace Corvell::JuceCorvellLib::EditorXmlReaders
{

/** The attribute read as the C library's atoi reads it (no digits: 0; past the int range, its
    limit), or `defaultValue`. */
std::int32_t ReadAtoi(const std::string& name, const XmlNode& element, const XmlNode* style,
                      const DeclarativeUI::SShared& shared, std::int32_t defaultValue);
/** True only when the attribute reads (atoi) as exactly 1; `defaultValue` when absent. */
bool ReadOneAsTrue(const std::string& name, const XmlNode& element, const XmlNode* style,
                   const DeclarativeUI::SShared& shared, bool defaultValue);
/** "0"/"false" or "1"/"true"; any other text fails with the boolean parser's message. */
bool ReadStrictBool(const std::string& name, const XmlNode& element, const XmlNode* style,
                    const DeclarativeUI::SShared& shared, bool defaultValue);
/** The colour through the look-and-feel's parser, or `defaultValue` (ARGB) when absent. */
std::uint32_t ReadColour(const std::string& name, const XmlNode& element, const XmlNode* style,
                         const DeclarativeUI::SShared& shared, std::uint32_t defaultValue);

/** The attribute's number (GUI constants put in) inside `minimum`..`maximum`, or `defaultValue`
    when absent. A value outside, NaN included, fails with "attribute <name> out of range:
    <value> (<minimum> to <maximum>)" ("<minimum> or more" when `maximum` is the largest float,
    "<maximum> or less" when `minimum` is its opposite): for the sizes and ratios a layout turns
    into pixels. */
float ReadFloatInRange(std::string_view name, const XmlNode& element, const XmlNode* style,
                       const NumericConstantsHash& constants, float defaultValue, float minimum, float maximum);

/** Whether the image manager finds the image `path` names. */
bool IsKnownImage(const std::string& path);

/** Throws CException "<owner> : unable to find parameter attached to <label of k>" for the
    first position k of `required` that the list lacks or leaves unbound, so a short list is
    refused when the view is built instead of binding to another parameter. */
void RequirePositions(const std::vector<std::int32_t>& ids, std::span<const std::size_t> required,
                      const std::string& owner, const std::vector<std::string>& labels);

} // namespace Corvell::JuceCorvellLib::EditorXmlReaders
