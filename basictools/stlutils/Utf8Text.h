#pragma once

/** Cutting UTF-8 text by whole code points, so that no cut leaves half a sequence. */

#include <cstddef>
#include <string>
#include <string_view>

namespace Corvell
{

/** The number of code points of UTF-8 text (continuation bytes are not counted). */
std::size_t Utf8CodePointCount(std::string_view text) noexcept;

/** Keeps the first `count` code points of UTF-8 text, never splitting a sequence. */
void Utf8KeepCodePoints(std::string& text, std::size_t count);

/** Keeps at most `maxBytes` bytes of UTF-8 text, never splitting a sequence. */
void Utf8KeepBytes(std::string& text, std::size_t maxBytes);

/** Removes the last code point of UTF-8 text (nothing when empty). */
void Utf8DropLastCodePoint(std::string& text);

} // namespace Corvell
