#pragma once

/** Picks the parameter a default mapping drives: the definition's own target, or the target
    of the first of its conditions whose tests hold for the current values of the slot.
    @code
    const ResolvedMappedParam resolved = ResolveMappedParamDef(def, slotParams, slot);
    // resolved.name is the target's name, resolved.range its range formulas
    @endcode
*/

#include "wrapperlib/src/Macros/MappingConfig.h"

#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

/** What a condition reads of one parameter of the slot being loaded. */
struct MappingConditionParamState
{
    float value = 0.0f;       ///< the current value as a float
    int valueNameCount = 0;   ///< the number of value names of its descriptor
    bool sampleActive = false; ///< a data parameter whose sample list starts with a sample
};

/** The parameters of one slot, looked up by name. */
class IMappingConditionParams
{
public:
    virtual ~IMappingConditionParams() = default;
    virtual std::optional<MappingConditionParamState> FindConditionParam(const std::string& name) const = 0;
};

/** The discrete index of `value` for a parameter with `valueNameCount` value names. */
int GetMappingDiscreteIndex(float value, int valueNameCount) noexcept;

/** The target of `def` for the current values; unknown parameter names are logged (with
    `slot` in the message) and leave the result as far as it got. Float tests are exact. */
ResolvedMappedParam ResolveMappedParamDef(const MappedParamDef& def, const IMappingConditionParams& params, int slot);

} // namespace Corvell::WrapperLib
