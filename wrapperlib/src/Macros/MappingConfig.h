#pragma once

/** What the mapping configuration reader and the slot loader share beyond the records of
    MappingFamilyDef.h and ParamMappingInstrumentData.h: the per-instrument tables and the
    limits of the file format.
    @code
    DefaultMacroTable defaultMacros;            // one list of default macros per instrument key
    if (IsDiscreteMappedParam(def)) ...         // a default with envelope steps
    @endcode
*/

#include "wrapperlib/src/Macros/MappingFamilyDef.h"
#include "wrapperlib/src/Macros/ParamMappingInstrumentData.h"

#include <array>
#include <cstddef>
#include <vector>

namespace Corvell::WrapperLib
{

/** Instrument keys 0 .. 101 index the per-instrument tables. */
inline constexpr std::size_t kMappingInstrumentCount = 102;

/** The envelope of a mapping has 32 points, so a default gives at most 31 steps. */
inline constexpr std::size_t kMaxMappingEnvelopeSteps = 31;

/** A condition value that the file did not give. */
inline constexpr float kMappingValueUnset = -1.0f;

using MappingPage = std::vector<MappedParamDef>;
using DefaultMacroTable = std::array<std::vector<DefaultMappingMacro>, kMappingInstrumentCount>;
using InstrumentDataTable = std::array<ParamMappingInstrumentData, kMappingInstrumentCount>;

/** A default with envelope steps drives a discrete parameter. */
inline bool IsDiscreteMappedParam(const MappedParamDef& def) noexcept
{
    return !def.range.envSteps.empty();
}

inline bool IsContinuousMappedParam(const MappedParamDef& def) noexcept
{
    return def.range.envSteps.empty() && !def.name.empty();
}

} // namespace Corvell::WrapperLib
