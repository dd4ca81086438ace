#include "basictools/stlutils/FileNameCheck.h"

namespace Corvell
{

namespace
{

bool IsDotOrBlank(char c) noexcept
{
    return c == '.' || c == ' ';
}

bool IsForbiddenCharacter(char c) noexcept
{
    const auto byte = static_cast<unsigned char>(c);
    return c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F;
}

} // namespace

bool IsSafeFileName(std::string_view name) noexcept
{
    // Leading and trailing dots and blanks cover ".", "..", hidden files and names that
    // file systems trim or treat specially.
    if (name.empty() || IsDotOrBlank(name.front()) || IsDotOrBlank(name.back()))
        return false;
    for (const char c : name)
        if (IsForbiddenCharacter(c))
            return false;
    return true;
}

} // namespace Corvell
