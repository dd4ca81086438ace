/*
 * Counts and cuts UTF-8 text by asking of a byte only whether it is a continuation byte
 * (10xxxxxx); malformed text is not detected. A cut falls just before a byte that is not a
 * continuation byte, or empties the text.
 */
#include "basictools/stlutils/Utf8Text.h"

namespace Corvell
{

namespace
{
bool IsUtf8Continuation(char c) noexcept
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t Utf8CodePointCount(std::string_view text) noexcept
{
    std::size_t count = 0;
    for (const char c : text)
        count += IsUtf8Continuation(c) ? 0 : 1;
    return count;
}

void Utf8KeepCodePoints(std::string& text, std::size_t count)
{
    std::size_t seen = 0;
    for (std::size_t k = 0; k < text.size(); ++k)
    {
        if (IsUtf8Continuation(text[k]))
            continue;
        if (seen == count)
        {
            text.resize(k);
            return;
        }
        ++seen;
    }
}

void Utf8KeepBytes(std::string& text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return;
    std::size_t end = maxBytes;
    // text[end] is the first byte to go, so a continuation byte there means the cut would split a
    // sequence.
    while (end > 0 && IsUtf8Continuation(text[end]))
        --end;
    text.resize(end);
}

void Utf8DropLastCodePoint(std::string& text)
{
    std::size_t end = text.size();
    while (end > 0 && IsUtf8Continuation(text[end - 1]))
        --end;
    text.resize(end > 0 ? end - 1 : 0);
}

} // namespace Corvell
