#pragma once

/** The keyed messages a generation-3 controller's screen is driven with, their 7-bit byte
    form, and the icon codes of the device.

    A message is a type, optional raw bytes and fields by key (bytes, 14-bit numbers, colours,
    texts), sent in ascending key order, each field ended by a 0 byte:
    @code
    const MX3Format::Bytes payload =
        MX3Format::Message(12).SetTextWithColor(0, line1).SetTextWithColor(3, line2).Serialize();
    component.SendBytes(payload);
    @endcode
    Every byte of a payload is below 0x80: texts are copied with each byte masked to 7 bits and
    without 0 bytes when they are set, numbers are masked to 7 bits, and colour bytes are 1 to 127,
    so no field can end a SysEx frame early. A payload that would pass its limit has its
    longest texts shortened; no field is cut off. Message thread only. */

#include "wrapperlib/src/Midi/HWDisplayText.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{

/** One line of a screen: its text and optional colour; the secondary flag is the screens' own
    and is never sent. */
struct MX3ScreenLine
{
    std::string Text;
    std::uint32_t Color = 0;
    bool HasColor = false;
    bool Secondary = false;
};

namespace MX3Format
{

using Bytes = std::vector<std::uint8_t>;

/** The maximum data size of the "Hardware Display" parameter a payload is written into. */
inline constexpr std::size_t kMaxPayloadBytes = 1024;
/** The most bytes of a button's label and of its value text. */
inline constexpr std::size_t kButtonTextBytes = 10;

/** A 14-bit field value: sent as its high and low 7 bits. */
struct Wide
{
    std::uint16_t Value = 0;
};

/** A colour field value, 32-bit ARGB (alpha is not sent). */
struct Colour
{
    std::uint32_t Argb = 0;
};

/** One colour channel as the device takes it: 0 becomes 1 and 255 becomes 127, never 0. */
std::uint8_t ColourChannel(std::uint32_t channel) noexcept;

class Message
{
public:
    explicit Message(std::uint16_t type);

    /** Bytes sent right after the type, each masked to 7 bits. */
    Message& SetRawBytes(Bytes raw);
    /** Setting a key again replaces its value. */
    Message& SetField(std::uint8_t key, std::uint8_t value);
    Message& SetField(std::uint8_t key, Wide value);
    Message& SetField(std::uint8_t key, Colour value);
    /** The text is copied, each byte masked to 7 bits, its 0 bytes dropped. */
    Message& SetField(std::uint8_t key, std::string_view text);
    /** key = the text, key + 1 = 1 when coloured else 0, key + 2 = the colour when coloured. */
    Message& SetTextWithColor(std::uint8_t key, const MX3ScreenLine& line);
    Message& SetTextWithColor(std::uint8_t key, std::string_view text, std::optional<std::uint32_t> colour);

    /** The payload; the longest texts are shortened while it would pass `maxBytes`. */
    Bytes Serialize(std::size_t maxBytes = kMaxPayloadBytes) const;

    std::uint16_t GetType() const noexcept { return mType; }

private:
    std::uint16_t mType;
    Bytes mRaw;
    HWLines mFields;
};

/** The two-line message (type 24): line 1 at key 0, line 2 at key 3. */
Bytes TwoLineMsg(const MX3ScreenLine& first, const MX3ScreenLine& second);

/** What a popup text message carries. */
struct PopupText
{
    std::uint16_t Type = 0;
    std::string First;
    std::string Second;
    std::uint8_t Value = 0;
    std::optional<std::uint32_t> Color;
};

/** Key 0 and 1 = the texts up to their first line break, key 2 = the value, key 3 = 1 when
    coloured else 0, key 4 = the colour when coloured. */
Bytes PopupTextMsg(const PopupText& popup);

/** A screen button's text form (type index + 1): key 0 = style, key 1 = how many of label and
    value are not empty, key 2 = 1 when coloured, key 3 = the icon when given, key 4 = the
    colour when given, key 5 = the label and key 6 = the value, each cut to 10 bytes. */
Bytes ButtonTextMsg(std::uint32_t index, std::uint8_t style, std::string_view label, std::string_view value,
                    std::optional<std::uint16_t> icon, std::optional<std::uint32_t> colour);

/** The icon code of a button icon name (exact, case-sensitive); none for an unknown name. */
std::optional<std::uint16_t> IconFromName(std::string_view name) noexcept;
/** The icon code of a preset type name; 15 for an empty or unknown name. */
std::uint16_t PresetTypeIcon(std::string_view typeName) noexcept;
/** The icon code of an instrument key; none for key 0, 59 for a key without its own icon. */
std::optional<std::uint16_t> InstrumentIcon(std::uint32_t instrumentKey) noexcept;

} // namespace MX3Format
} // namespace Corvell::WrapperLib
