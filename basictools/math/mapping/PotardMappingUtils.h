#pragma once

// Choosing a curve by its description text, as parameter and GUI files give it.

#include "basictools/math/mapping/PotardMapping.h"
#include "basictools/math/mapping/PotardMappingHolder.h"

#include <string>

namespace Corvell::MappingTools
{

/** Builds the curve of a description: "Type", "Type(Order)" or "Type(Order,Center)", Type
    being one of the names of PotardMappingKinds.h (case-sensitive).

    Throws CException "Not well formed mapping tag ..." when a parameter cannot be read,
    "Potard Mapping not found <description>" for an unknown Type, or the curve's own refusal.
    @code
    PotardMapping curve = CreateMappingFromDescription("BipolarVariableCenterInvPow(2,0.3)");
    @endcode
*/
PotardMapping CreateMappingFromDescription(const std::string& description);

/** The description readers use when none is given: "linear". */
const std::string& GetDefaultLinearMapping() noexcept;

} // namespace Corvell::MappingTools
