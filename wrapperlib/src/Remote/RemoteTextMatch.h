#pragma once

/** Matching of console words: command and parameter names complete regardless of case. */

#include <cctype>
#include <string>

namespace Corvell::WrapperLib
{

/** True when text begins with prefix, ASCII letters compared without case. */
inline bool StartsWithNoCase(const std::string& text, const std::string& prefix) noexcept
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

} // namespace Corvell::WrapperLib
