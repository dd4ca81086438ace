#pragma once

/** Number readers of the mapping configuration: the std::stoi, std::stoul and std::stof rules
    the files were written for (leading blanks skipped, a valid prefix taken, the standard
    messages), but independent of the host's locale: a comma-decimal host reads "0.5" as 0.5.
    @code
    const int slot = ParseMappingInt("2");        // 2
    const float v = ParseMappingFloat("0.25");    // 0.25f
    @endcode
    Failures raise std::invalid_argument ("invalid stoi argument", ...) or std::out_of_range
    ("stoi argument out of range", ...). */

#include <string_view>

namespace Corvell::WrapperLib
{

int ParseMappingInt(std::string_view text);
/** Unsigned decimal; a minus sign is refused rather than wrapped around. */
unsigned long ParseMappingUnsigned(std::string_view text);
float ParseMappingFloat(std::string_view text);

} // namespace Corvell::WrapperLib
