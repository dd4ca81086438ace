#pragma once

/** Small helpers shared by the readers of the parameter trees, item lists and mappings: element
    children, attribute texts, expressions with bounds, versions, and the parts of the parsing
    context these readers touch. */

#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{
class InstrumentParamDesc;
}

namespace Corvell::WrapperLib::ContentLoading
{

/** The child elements of `element` in document order (only those named `name` when it is not
    empty); text and comment nodes are left out. */
std::vector<const xml_tools::Element*> ChildElements(const xml_tools::Element* element, std::string_view name = {});

std::string_view ElementName(const xml_tools::Element* element) noexcept;
std::string AttributeValue(const xml_tools::Attribute* attribute);

/** The value of an arithmetic expression over the context's numeric constants. */
double EvaluateNumber(const std::string& text, ParsingContext& context);
/** EvaluateNumber truncated to an int32; a value no int32 holds throws "<what> out of range: <text>". */
int32_t EvaluateInt32(const std::string& text, ParsingContext& context, const std::string& what);
/** EvaluateNumber truncated to a count in [0, max]; anything else throws
    "<what> must be between 0 and <max>: <value>". */
uint64_t EvaluateCount(const std::string& text, ParsingContext& context, const std::string& what, uint64_t max);

/** The required "version" of `element`, passed through the text constants and read as three
    dot-separated integers. `paramName`, when not empty, prefixes the missing-attribute error. */
VersionTriplet ReadVersionAttribute(const xml_tools::Element* element, ParsingContext& context,
                                    const std::string& paramName);

/** The missing-attribute error, preceded by "<prefix>: " when the prefix is not empty. */
[[noreturn]] void ThrowMissingAttribute(const std::string& prefix, std::string_view attribute);

/** Whether `version` comes before the version of `entry`, comparing major, minor, bugfix. */
bool IsVersionOlder(const VersionTriplet& version, const VersionedMapping& entry) noexcept;

/** The registered list of that name, or null. */
ItemList* FindItemList(ParsingContext& context, const std::string& name);
/** The context's descriptor set; throws when the context has none. */
InstrumentParamDesc& RequireDescriptorSet(ParsingContext& context);
/** The descriptor set a parsing helper fills. */
InstrumentParamDesc& HelperDescriptorSet(ParametersParsingHelper& helper);

} // namespace Corvell::WrapperLib::ContentLoading
