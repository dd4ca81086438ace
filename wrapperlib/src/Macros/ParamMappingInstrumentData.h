#pragma once

/** What the mapping configuration says about one instrument: linked parameters, display
    names of mapped parameters and the parameters shown as bipolar. One per instrument key.
    @code
    for (const ParamLink& link : data.links) if (link.name == targetName) ...
    @endcode
*/

#include "wrapperlib/src/Macros/MappingFamilyDef.h"

#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** When `name` moves, `linkedParam` is set (if its value is `linkedIfValue`, or always for -1). */
struct ParamLink
{
    std::string name;
    std::string linkedParam;
    float linkedValue = 0.0f;
    float linkedIfValue = -1.0f;
    std::string linkedParam2;
    float linkedValue2 = 1.0f;
    float linkedIfValue2 = -1.0f;
};

/** A mapped parameter whose shown name is the text value of another parameter. */
struct MappingNameEntry
{
    std::string name;
    std::string displayParamName;
};

/** A fixed display name for a parameter, optionally only at one step of a discrete parameter. */
struct MappingDisplayEntry
{
    std::string param;
    std::string displayName;
    std::string condParam;
    int condDiscreteValue = 0;
};

struct ParamMappingInstrumentData
{
    std::vector<ParamLink> links;
    std::vector<MappingNameEntry> names;
    std::vector<MappingDisplayEntry> displays;
    std::vector<std::string> bipolarParams;
};

} // namespace Corvell::WrapperLib
