/*
 * Turns a text such as "X(2,0.3)" into a curve by cutting it at its last "(" and looking up the
 * part before it in two name tables. A fixed name returns before any parameter is read; for every
 * other text the parameters are read first and the name is matched afterwards.
 */
#include "basictools/math/mapping/PotardMappingUtils.h"

#include "basictools/stlutils/CException.h"

#include <stdexcept>

namespace Corvell::MappingTools
{

namespace
{
struct MappingParameters
{
    float order = 1.0f;
    float center = kDefaultMappingCenter;
};

// Reads "(order)" or "(order,center)" after `open`; the last character is taken to be ")".
MappingParameters ReadParameters(const std::string& description, size_t open)
{
    MappingParameters parameters;
    if (open == std::string::npos)
        return parameters;

    // For "X(2,0.3)" the size is 8 and open is 1, so 5 characters remain: "2,0.3". A text ending
    // in "(" gives length 0, and std::stof then throws on the empty string.
    const size_t innerLength = description.size() >= open + 2 ? description.size() - open - 2 : 0;
    const std::string inner = description.substr(open + 1, innerLength);
    try
    {
        const size_t comma = inner.rfind(',');
        if (comma == std::string::npos)
        {
            parameters.order = std::stof(inner);
        }
        else
        {
            parameters.order = std::stof(inner.substr(0, comma));
            parameters.center = std::stof(inner.substr(comma + 1));
        }
    }
    catch (const std::logic_error&) // invalid_argument and out_of_range
    {
        CORVELL_THROW("Not well formed mapping tag " + description
                      + " - Expected: Type(Order,Center), where order is a float and type can be "
                        "X,InvX,Exp,BipolarExp,BipolarX");
    }
    return parameters;
}
} // namespace

PotardMapping CreateMappingFromDescription(const std::string& description)
{
    const size_t open = description.rfind('(');
    // Without a "(" open is npos, and substr takes the whole text as the type.
    const std::string type = description.substr(0, open);

    for (const PotardMappingName& fixed : kFixedMappingNames)
    {
        if (type == fixed.name)
            return PotardMapping(fixed.kind, 1.0f);
    }

    // An unknown type with unreadable parameters is therefore reported as not well formed, not as
    // not found.
    const MappingParameters parameters = ReadParameters(description, open);
    for (const PotardMappingName& parametric : kParametricMappingNames)
    {
        if (type == parametric.name)
            return PotardMapping(parametric.kind, parameters.order, parameters.center);
    }
    CORVELL_THROW("Potard Mapping not found " + description);
}

const std::string& GetDefaultLinearMapping() noexcept
{
    static const std::string kLinear = "linear";
    return kLinear;
}

} // namespace Corvell::MappingTools
