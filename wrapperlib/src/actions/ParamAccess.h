#pragma once

#include "wrapperlib/src/Params/ParamValue.h"

#include <cstdint>
#include <string_view>

namespace Corvell::WrapperLib
{

class IParamManager;

/** The current float of the parameter; -1 for an unknown id or a data value. Never throws. */
float GetParamNormalizedValue(IParamManager& manager, uint32_t id) noexcept;

/** The current data block of the parameter; false for a float value or an unknown id.
    The pointer stays valid until the parameter changes. Never throws. */
bool GetParamData(IParamManager& manager, uint32_t id, const void*& data, uint32_t& size) noexcept;

/** An action's write through the edit path; a refused or failed edit is logged in category
    "description" under `actionName` and answered with false. Never throws. */
bool SetParamValueOrLog(IParamManager& manager, uint32_t changeSource, uint32_t id, const ParamValue& value,
                        std::string_view actionName) noexcept;

} // namespace Corvell::WrapperLib
