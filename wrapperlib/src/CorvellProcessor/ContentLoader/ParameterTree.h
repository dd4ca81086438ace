#pragma once

/** The two parameter trees of an instrument description file, "vst" (parameters the host
    sees) and "internal" (parameters only the plug-in and the engine see), read into the
    instrument's descriptor set. The walk expands blocks, keeps or drops "if" content, splices
    in "xmlfile_parameters" files and hands every "param" to the parameter reader, then inserts
    the descriptor, keeping every automatable host parameter before every non-automatable one.
    Every failure throws Corvell::CException.
    @code
    ReadParameterTree(loader);   // the last step of a description read
    @endcode
*/

#include "basictools/xml_tools/xml_tools.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParameterBlocks.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ParsingContext.h"
#include "wrapperlib/src/Params/ParameterDescriptor.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Corvell::WrapperLib
{
class ContentLoader;
}

namespace Corvell::WrapperLib::ContentLoading
{

/** Room reserved beyond the declared parameters for the reserved ones. */
inline constexpr uint64_t kReservedVstCapacity = 94;
inline constexpr uint64_t kReservedVstCapacityWithMidiCCHelpers = 2174;
inline constexpr uint64_t kReservedInternalCapacity = 62;

/** Reads the "vst" and "internal" trees of the loader's root into its descriptor set, adding
    the reserved parameters after each. */
void ReadParameterTree(ContentLoader& loader);

/** The number of parameters the subtree of `element` declares (blocks multiplied, "if"
    decided, included files counted and their constants parsed); recorded in the helper. */
uint64_t CountParameters(const xml_tools::Element* element, ParametersParsingHelper& helper, ParsingContext& context);

/** Walks a "vst" or "internal" element with the top-of-tree naming context. */
void InsertParamsTags(const xml_tools::Element* element, ParsingContext& context, ParametersParsingHelper& helper,
                      const std::string& hostName);

/** The recursive walk of the content of `element` with the naming context of its blocks. */
void ReadAndInsertParamsTags(const xml_tools::Element* element, ParsingContext& context,
                             ParametersParsingHelper& helper, const std::string& hostName,
                             const NamingContext& naming);

/** Inserts a finished descriptor into the helper's descriptor set: the display name defaults
    to the name; in the vst tree an automatable parameter after a non-automatable one throws. */
void InsertParameter(ParametersParsingHelper& helper, ParameterDescriptor descriptor);

} // namespace Corvell::WrapperLib::ContentLoading
