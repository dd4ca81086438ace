#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

namespace Corvell::JuceCorvellLib
{

/** The path text the file widgets store and emit: every backslash turned into "/". */
inline std::string GenericPathText(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

/** UTF-8 text cut to at most `maxBytes` bytes, never inside a character. */
inline std::string CutUtf8Bytes(std::string text, std::size_t maxBytes)
{
    std::size_t length = std::min(text.size(), maxBytes);
    while (length > 0 && length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0u) == 0x80u)
        --length;
    text.resize(length);
    return text;
}

} // namespace Corvell::JuceCorvellLib
