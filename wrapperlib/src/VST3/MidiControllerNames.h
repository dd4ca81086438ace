#pragma once

/** Matching a MIDI device's name to an entry of the "MIDI Controller" list: the port number
    that systems put between blanks is dropped and letters are compared upper-cased.
    @code
    if (const auto index = FindMidiControllerEntry(items, "Marvox Keys 61 MIDI 1"))
        SelectEntry(*index);
    @endcode
*/

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvell::WrapperLib
{

/** `name` without any blank, two digits from 1 to 9 and blank, upper-cased byte by byte. */
std::string NormaliseMidiDeviceName(std::string_view name);

/** The first entry whose upper-cased text equals the normalised device name. */
std::optional<size_t> FindMidiControllerEntry(const std::vector<std::string>& entries, std::string_view deviceName);

} // namespace Corvell::WrapperLib
