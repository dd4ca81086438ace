#pragma once

#include "wrapperlib/src/Params/GlobalParamId.h"

#include <cstdint>

namespace Corvell::JuceCorvellLib::DeclarativeUI
{

/** Whether a view's parameter id names a parameter. Views hold the global 32-bit ids as
    int32: an internal parameter's id has bit 31 set and reads negative, so only -1 (the
    global "no parameter") means unbound.
    @code
    if (!IsBoundParamId(paramId))
        return;
    @endcode
*/
constexpr bool IsBoundParamId(std::int32_t id) noexcept
{
    return id != -1;
}

static_assert(static_cast<std::int32_t>(WrapperLib::kNoParamId) == -1);
static_assert(IsBoundParamId(static_cast<std::int32_t>(WrapperLib::MakeInternalParamId(0, 5))));

} // namespace Corvell::JuceCorvellLib::DeclarativeUI
