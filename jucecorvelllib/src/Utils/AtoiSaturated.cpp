/*
 * Reads the leading integer by gathering digits in 64 bits under a cap and clamping to 32 bits at
 * the end.
 */
#include "jucecorvelllib/src/Utils/AtoiSaturated.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace Corvell::JuceCorvellLib
{

std::int32_t AtoiSaturated(std::string_view text) noexcept
{
    constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kHighest = std::numeric_limits<std::int32_t>::max();
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        ++at;
    std::int64_t value = 0;
    // The cap is 2147483648, one above the highest int32: negated it is exactly the lowest value,
    // and however many digits follow, the product cannot overflow 64 bits.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min(value * 10 + (text[at] - '0'), kHighest + 1);
    return static_cast<std::int32_t>(std::clamp(negative ? -value : value, kLowest, kHighest));
}

} // namespace Corvell::JuceCorvellLib
