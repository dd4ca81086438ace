#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** Text parameters whose value is a four-byte little-endian signed integer.

    Hardware-control mappings ("__HW_Mapped__<k>") and mapping entries ("__Mapped__<k>") hold a
    parameter index, or -1 for none, as the raw four bytes of the integer.
    @code
    if (auto index = ReadMappingValue(value); index && *index != kNoMappingTarget)
        value = MakeMappingValue(*index + 20);
    @endcode
*/
inline constexpr std::string_view kHardwareMappingPrefix = "__HW_Mapped__";
inline constexpr std::string_view kMappingEntryPrefix = "__Mapped__";

/** The integer of an entry that maps nothing. */
inline constexpr std::int32_t kNoMappingTarget = -1;

/** Bytes of a mapping value. */
inline constexpr std::size_t kMappingValueSize = 4;

/** The integer held in the first four bytes, or nothing when the value is shorter. */
std::optional<std::int32_t> ReadMappingValue(std::string_view value) noexcept;

/** The four little-endian bytes of the integer. */
std::string MakeMappingValue(std::int32_t index);

/** True when the name begins with the prefix (whole prefix, byte for byte). */
constexpr bool HasNamePrefix(std::string_view name, std::string_view prefix) noexcept
{
    return name.substr(0, prefix.size()) == prefix;
}

} // namespace Corvell::JuceCorvellLib
