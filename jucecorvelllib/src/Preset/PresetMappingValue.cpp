/*
 * Converts a parameter index to and from its four raw bytes by shifting, lowest byte first, so the
 * result does not depend on the machine's byte order.
 */
#include "jucecorvelllib/src/Preset/PresetMappingValue.h"

namespace Corvell::JuceCorvellLib
{

std::optional<std::int32_t> ReadMappingValue(std::string_view value) noexcept
{
    if (value.size() < kMappingValueSize)
        return std::nullopt;
    std::uint32_t bits = 0;
    // Going through unsigned char keeps a byte such as 0xFF from sign-extending over the bytes
    // above it.
    for (std::size_t i = 0; i < kMappingValueSize; ++i)
        bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(value[i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

std::string MakeMappingValue(std::int32_t index)
{
    const auto bits = static_cast<std::uint32_t>(index);
    std::string value(kMappingValueSize, '\0');
    for (std::size_t i = 0; i < kMappingValueSize; ++i)
        value[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return value;
}

} // namespace Corvell::JuceCorvellLib
