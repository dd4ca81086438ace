#pragma once

/** The value mappings of continuous parameters in instrument description files: the
    "mapping-table" declarations (custom table curves of the descriptor set), the mapping
    attributes of an element ("mapping", "mapping-min", "mapping-max", "mapping-precision",
    "mapping-precision-finetune", "mapping-flipped", "mapping-table") and the versioned
    "mapping" children of a "param". Every failure throws Corvell::CException.
    @code
    ReadMappingTables(root, context);
    auto holder = ReadMappingAttributes(element, "Cutoff", context);   // empty: no mapping
    @endcode
*/

#include "basictools/math/mapping/PotardMappingHolder.h"
#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <optional>
#include <string>

namespace Corvell::WrapperLib::ContentLoading
{

/** The mapping attributes of one element, each present or absent, and the element's name
    (for the messages). */
struct MappingAttributes
{
    std::string mElementName;
    std::optional<std::string> mMapping;           ///< "mapping": the curve's description
    std::optional<std::string> mMin;               ///< "mapping-min"
    std::optional<std::string> mMax;               ///< "mapping-max"
    std::optional<std::string> mPrecision;         ///< "mapping-precision"
    std::optional<std::string> mPrecisionFineTune; ///< "mapping-precision-finetune"
    std::optional<std::string> mFlipped;           ///< "mapping-flipped"
    std::optional<std::string> mTable;             ///< "mapping-table"

    /** Stores `value` when `attributeName` is one of the seven; false otherwise. */
    bool Set(std::string_view attributeName, std::string value);
};

/** The mapping attributes of `element` (the first attribute of a name counts). */
MappingAttributes CollectMappingAttributes(const xml_tools::Element* element);

/** Reads the "mapping-table" children of `root` ("name" and "values", a list of floats that
    may be written "0f, 0.5f, 1f") into the context's descriptor set as table curves; without
    a descriptor set the values are only checked. */
void ReadMappingTables(const xml_tools::Element* root, ParsingContext& context);

/** The holder a loader makes for a curve description when nothing overrides it: the curve of
    CreateMappingFromDescription over 0..1, precisions -1, not reversed. */
MappingTools::PotardMappingHolder MakeMappingHolder(const std::string& kindName);

/** Decides the mapping of collected attributes: a named curve with its range, a custom table,
    or none. `paramName` prefixes the missing-range messages when not empty. */
std::optional<MappingTools::PotardMappingHolder> BuildMapping(const MappingAttributes& attributes,
                                                              const std::string& paramName,
                                                              ParsingContext& context);

/** CollectMappingAttributes then BuildMapping. */
std::optional<MappingTools::PotardMappingHolder> ReadMappingAttributes(const xml_tools::Element* element,
                                                                       const std::string& paramName,
                                                                       ParsingContext& context);

/** The mapping of a parameter: from the "param"'s own attributes, else from its versioned
    "mapping" children (the last one becomes current); unchanged when there is neither. */
void ReadMappings(const xml_tools::Element* param, const MappingAttributes& attributes,
                  ParameterDescriptor& descriptor, ParsingContext& context);

} // namespace Corvell::WrapperLib::ContentLoading
