#pragma once

#include "basictools/constants/EasingNames.h"

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The number of a curve name of EasingNames (exact, case-sensitive); 0 ("Linear") for any other text. */
std::int32_t EasingTypeFromName(std::string_view name) noexcept;

/** The eased progress at x in [0, 1] (0 at 0, 1 at 1), in single precision; type 0 and any
    type above 30 give x. */
float ApplyEasing(float x, std::uint32_t type) noexcept;

} // namespace Corvell::JuceCorvellLib
