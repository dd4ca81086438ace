#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Corvell::JuceCorvellLib
{

/** Number of child slots of a key-60 container. */
inline constexpr std::uint32_t kPatcherySlotCount = 2;

/** "_Slot" + slot + "_": the prefix of the parameters that belong to a container's slot. */
std::string MakeSlotPrefix(std::uint32_t slot);

/** The parameter-name prefix and the display name of one part of an instrument.

    Containers (1, 50, 60) give "_Slot<n>_" / "Part <n>" for n > 0; instruments with numbered
    parts give their own prefixes ("Patch<n>_", "PROG<n>_", "Voice<n>_"); every other
    instrument, and part 0 of a container, gives two empty texts.
    @code
    const auto prefix = MakePartParameterName(2, 60).first; // "_Slot2_"
    @endcode
*/
std::pair<std::string, std::string> MakePartParameterName(std::uint32_t part, std::uint32_t instrumentKey);

/** The number of child slots of a container instrument: 2 for keys 1, 7, 50 and 60, 12 for 13,
    10 for 26, 0 for every other key. */
std::uint32_t GetContainerSlotCount(std::uint32_t instrumentKey) noexcept;

/** Whether a voice's record name ends in a group suffix: " (" + decimal group index + ")". */
bool HasGroupSuffix(std::string_view name) noexcept;

/** The name without its group suffix, whatever the number of digits; unchanged without one. */
std::string StripGroupSuffix(std::string_view name);

/** The name with its group suffix set to `group` (a previous suffix is replaced, not stacked).
    @code
    SetGroupSuffix("Strings (3)", 12);   // "Strings (12)"
    @endcode
*/
std::string SetGroupSuffix(std::string_view name, std::uint32_t group);

} // namespace Corvell::JuceCorvellLib
