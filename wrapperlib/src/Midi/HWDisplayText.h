#pragma once

/** The byte layouts of what a hardware controller's screen shows, built on the message thread
    and written into "Hardware Display" by the hardware controller manager.

    A lines message is, per entry in ascending key order: the key byte, the entry's bytes, a 0
    byte. Every byte of a built message is below 0x80: the bytes of texts and of byte entries
    are masked to 7 bits, and texts hold no 0 byte, so no text can end a field or a frame early.
    @code
    HWLines lines;
    lines.SetText(1, presetName);
    lines.SetBytes(4, { 'i', iconCode });
    const std::string payload = lines.Build(kDisplayTextBytes);
    @endcode */

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace Corvell::WrapperLib
{

/** `text` for a device: each byte masked to 7 bits, the 0 bytes that leaves dropped, and at
    most `maxBytes` bytes kept. */
std::string ToDeviceText(std::string_view text, size_t maxBytes = std::string::npos);

/** The text cut to `width`, with (width − length) / 2 spaces before it and one after it when
    the difference is odd. */
std::string CenterText(std::string_view text, size_t width);

/** "<" + the text centred in 14 + ">". */
std::string BracketLine(std::string_view text);

/** A lines message under construction: keys 1 to 255, one entry each. */
class HWLines
{
public:
    /** A text entry: masked; keys 1 and 2 are cut to 16 bytes when `cutLines` is set. */
    HWLines& SetText(uint8_t key, std::string_view text, bool cutLines = true);
    /** A byte entry (icons, control reports, one-byte values): each byte masked to 7 bits. */
    HWLines& SetBytes(uint8_t key, std::initializer_list<int> bytes);

    /** The message, prefixed by `prefix` and followed by `suffix`. When it would pass
        `maxBytes`, the longest texts are shortened until it fits; byte entries are kept. */
    std::string Build(size_t maxBytes, std::string_view prefix = {}, std::string_view suffix = {}) const;

private:
    struct Entry
    {
        std::string mBytes;
        bool mIsText = true;
    };
    std::map<uint8_t, Entry> mEntries;
};

/** A 7-bit byte from a value that may be negative or above 127: clamped to 0..127. */
constexpr char SevenBit(int value) noexcept
{
    return static_cast<char>(value < 0 ? 0 : (value > 127 ? 127 : value));
}

} // namespace Corvell::WrapperLib
