/*
 * Builds the byte payloads that drive a generation-3 screen and looks up its icon codes. A Message
 * collects fields by key, and Serialize puts the masked type and raw bytes in front of them. The
 * two-line, popup and button functions are fixed layouts over that class, in which a flag field
 * tells whether a colour follows. The icon lookups search constant tables and differ in how they
 * answer an unknown name or key.
 */
#include "wrapperlib/src/Midi/Controllers/MX3Format.h"

#include "wrapperlib/src/Midi/Controllers/MX3Icons.h"

#include <algorithm>
#include <utility>

namespace Corvell::WrapperLib::MX3Format
{

namespace
{
constexpr int kSevenBits = 0x7F;

std::string_view UpToLineBreak(std::string_view text) noexcept
{
    // Without a line break, find returns npos and substr keeps the whole text; a text that starts
    // with one becomes empty.
    return text.substr(0, text.find('\n'));
}
} // namespace

std::uint8_t ColourChannel(std::uint32_t channel) noexcept
{
    // Single precision, as the device's own tables were made.
    const float scaled = static_cast<float>(channel & 0xFFu) * 0.49411768f + 1.0f;
    return static_cast<std::uint8_t>(static_cast<int>(scaled) & kSevenBits);
}

Message::Message(std::uint16_t type) : mType(type)
{
}

Message& Message::SetRawBytes(Bytes raw)
{
    mRaw = std::move(raw);
    return *this;
}

Message& Message::SetField(std::uint8_t key, std::uint8_t value)
{
    mFields.SetBytes(key, { value & kSevenBits });
    return *this;
}

Message& Message::SetField(std::uint8_t key, Wide value)
{
    // High part first: 300 is sent as 2 and 44. Values above 16383 lose their top bits.
    mFields.SetBytes(key, { (value.Value >> 7) & kSevenBits, value.Value & kSevenBits });
    return *this;
}

Message& Message::SetField(std::uint8_t key, Colour value)
{
    mFields.SetBytes(key, { ColourChannel(value.Argb >> 16), ColourChannel(value.Argb >> 8), ColourChannel(value.Argb) });
    return *this;
}

Message& Message::SetField(std::uint8_t key, std::string_view text)
{
    mFields.SetText(key, text, false);
    return *this;
}

Message& Message::SetTextWithColor(std::uint8_t key, const MX3ScreenLine& line)
{
    return SetTextWithColor(key, line.Text, line.HasColor ? std::optional<std::uint32_t>(line.Color) : std::nullopt);
}

Message& Message::SetTextWithColor(std::uint8_t key, std::string_view text, std::optional<std::uint32_t> colour)
{
    // Each call owns three keys in a row, which is why TwoLineMsg puts its second line at key 3.
    // The third is written only for a coloured text.
    SetField(key, text);
    SetField(static_cast<std::uint8_t>(key + 1), static_cast<std::uint8_t>(colour ? 1 : 0));
    if (colour)
        SetField(static_cast<std::uint8_t>(key + 2), Colour { *colour });
    return *this;
}

Bytes Message::Serialize(std::size_t maxBytes) const
{
    // Type 0 is in use, for the global colour, so the prefix may begin with a 0 byte; it is built
    // by length, not as a C string.
    std::string prefix(1, static_cast<char>(mType & kSevenBits));
    for (std::uint8_t byte : mRaw)
        prefix.push_back(static_cast<char>(byte & kSevenBits));
    const std::string built = mFields.Build(maxBytes, prefix);
    return Bytes(built.begin(), built.end());
}

Bytes TwoLineMsg(const MX3ScreenLine& first, const MX3ScreenLine& second)
{
    return Message(24).SetTextWithColor(0, first).SetTextWithColor(3, second).Serialize();
}

Bytes PopupTextMsg(const PopupText& popup)
{
    Message message(popup.Type);
    message.SetField(0, UpToLineBreak(popup.First))
        .SetField(1, UpToLineBreak(popup.Second))
        .SetField(2, popup.Value)
        .SetField(3, static_cast<std::uint8_t>(popup.Color ? 1 : 0));
    if (popup.Color)
        message.SetField(4, Colour { *popup.Color });
    return message.Serialize();
}

Bytes ButtonTextMsg(std::uint32_t index, std::uint8_t style, std::string_view label, std::string_view value,
                    std::optional<std::uint16_t> icon, std::optional<std::uint32_t> colour)
{
    // Masked first: the number of texts counts what the device shows.
    const std::string shownLabel = ToDeviceText(label, kButtonTextBytes);
    const std::string shownValue = ToDeviceText(value, kButtonTextBytes);
    // Counts 0, 1 or 2; a text left empty by the conversion above does not count, even if the
    // caller passed something.
    const int texts = (shownLabel.empty() ? 0 : 1) + (shownValue.empty() ? 0 : 1);

    // Index 0 becomes type 1, which leaves type 0 to the global colour message.
    Message message(static_cast<std::uint16_t>(index + 1));
    message.SetField(0, style).SetField(1, static_cast<std::uint8_t>(texts)).SetField(2, static_cast<std::uint8_t>(colour ? 1 : 0));
    // Without an icon, key 3 is left out altogether, as no flag field announces it. The codes in
    // the icon tables all fit in 7 bits.
    if (icon)
        message.SetField(3, static_cast<std::uint8_t>(*icon));
    if (colour)
        message.SetField(4, Colour { *colour });
    message.SetField(5, std::string_view(shownLabel)).SetField(6, std::string_view(shownValue));
    return message.Serialize();
}

std::optional<std::uint16_t> IconFromName(std::string_view name) noexcept
{
    const auto row = std::find_if(kButtonIcons.begin(), kButtonIcons.end(), [name](const auto& entry) { return entry.first == name; });
    if (row == kButtonIcons.end())
        return std::nullopt;
    return row->second;
}

std::uint16_t PresetTypeIcon(std::string_view typeName) noexcept
{
    const auto row = std::find_if(kPresetTypeIcons.begin(), kPresetTypeIcons.end(),
                                  [typeName](const auto& entry) { return entry.first == typeName; });
    return row == kPresetTypeIcons.end() ? kUnknownPresetTypeIcon : row->second;
}

std::optional<std::uint16_t> InstrumentIcon(std::uint32_t instrumentKey) noexcept
{
    // Key 0 means no instrument and gets no icon, whereas a key missing from the table gets the
    // shared one: key 51 gives 66, key 52 gives 59.
    if (instrumentKey == 0)
        return std::nullopt;
    const auto row = std::find_if(kInstrumentIcons.begin(), kInstrumentIcons.end(),
                                  [instrumentKey](const auto& entry) { return entry.first == instrumentKey; });
    return row == kInstrumentIcons.end() ? kOtherInstrumentIcon : row->second;
}

} // namespace Corvell::WrapperLib::MX3Format
