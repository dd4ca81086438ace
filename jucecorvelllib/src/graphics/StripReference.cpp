/*
 * Splits a strip name into file and index by checking the closing bracket, finding the last
 * opening one and reading the digits between them.
 */
#include "jucecorvelllib/src/graphics/StripReference.h"

#include <limits>

namespace Corvell::JuceCorvellLib
{

StripReference ParseStripReference(const std::string& text)
{
    if (text.empty() || text.back() != ']')
        return {text, -1};
    const std::size_t open = text.rfind('[');
    if (open == std::string::npos || open + 2 > text.size() - 1)
        return {text, -1};
    std::int64_t index = 0;
    for (std::size_t i = open + 1; i + 1 < text.size(); ++i)
    {
        const char c = text[i];
        if (c < '0' || c > '9')
            return {text, -1};
        // Above 214748364 one more digit cannot fit, so -1 marks the index and sticks through
        // later digits.
        if (index >= 0)
            index = index > std::numeric_limits<std::int32_t>::max() / 10 ? -1 : index * 10 + (c - '0');
    }
    return {text.substr(0, open), index > std::numeric_limits<std::int32_t>::max() ? -1 : static_cast<std::int32_t>(index)};
}

} // namespace Corvell::JuceCorvellLib
