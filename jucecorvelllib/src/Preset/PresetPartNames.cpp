/*
 * Builds the parameter prefixes and display names of instrument parts, gives the slot count per
 * instrument key, and edits the group suffix of a name. The suffix functions all rest on
 * GroupSuffixLength, so what counts as a suffix is decided in one place. Nothing here keeps state
 * between calls.
 */
#include "jucecorvelllib/src/Preset/PresetPartNames.h"

namespace Corvell::JuceCorvellLib
{

std::string MakeSlotPrefix(std::uint32_t slot)
{
    return "_Slot" + std::to_string(slot) + "_";
}

std::pair<std::string, std::string> MakePartParameterName(std::uint32_t part, std::uint32_t instrumentKey)
{
    const std::string number = std::to_string(part);
    // Display numbers count from 1 where the prefix counts from 0; widened so part 2^32-1 cannot wrap.
    const std::string nextNumber = std::to_string(static_cast<std::uint64_t>(part) + 1);
    // Key 4 with part 1 gives "Patch1_" and "Patch 2", while key 60 with part 2 shows the same
    // number in both texts: "_Slot2_" and "Part 2".
    switch (instrumentKey)
    {
    case 1:
    case 50:
    case 60:
        if (part == 0)
            return {};
        return {MakeSlotPrefix(part), "Part " + number};
    case 4:
        return {"Patch" + number + "_", "Patch " + nextNumber};
    case 7:
        return {"PROG" + number + "_", part == 0 ? "Upper" : "Lower"};
    case 13:
    case 26:
        return {"Voice" + number + "_", "Voice " + nextNumber};
    default:
        return {};
    }
}

std::uint32_t GetContainerSlotCount(std::uint32_t instrumentKey) noexcept
{
    switch (instrumentKey)
    {
    case 1:
    case 7:
    case 50:
    case 60:
        return 2;
    case 13:
        return 12;
    case 26:
        return 10;
    default:
        return 0;
    }
}

namespace
{
/** The length of the group suffix at the end of `name`; 0 when there is none. */
std::size_t GroupSuffixLength(std::string_view name) noexcept
{
    // The shortest suffix, " (0)", has four characters.
    if (name.size() < 4 || name.back() != ')')
        return 0;
    std::size_t digits = 0;
    // Walks back from the character before ")": "Strings (12)" counts two digits, then meets "("
    // after a blank and returns 5.
    for (std::size_t i = name.size() - 1; i-- > 0;)
    {
        const char c = name[i];
        if (c >= '0' && c <= '9')
        {
            ++digits;
            continue;
        }
        // "Strings(3)" and "Strings ()" end here as names without a suffix.
        if (c != '(' || digits == 0 || i == 0 || name[i - 1] != ' ')
            return 0;
        return digits + 3;
    }
    return 0;
}
} // namespace

bool HasGroupSuffix(std::string_view name) noexcept
{
    return GroupSuffixLength(name) != 0;
}

std::string StripGroupSuffix(std::string_view name)
{
    return std::string(name.substr(0, name.size() - GroupSuffixLength(name)));
}

std::string SetGroupSuffix(std::string_view name, std::uint32_t group)
{
    return StripGroupSuffix(name) + " (" + std::to_string(group) + ")";
}

} // namespace Corvell::JuceCorvellLib
