#pragma once

#include <cstdint>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The leading integer of a text as atoi reads it (blanks, a sign, digits; 0 without digits),
    saturated at the int32 range where atoi is undefined. */
std::int32_t AtoiSaturated(std::string_view text) noexcept;

} // namespace Corvell::JuceCorvellLib
