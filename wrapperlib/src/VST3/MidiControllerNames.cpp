/*
 * Finds a device's entry in a list by normalising the device name once and comparing it with the
 * entries, which are only upper-cased, until the first match.
 */
#include "wrapperlib/src/VST3/MidiControllerNames.h"

#include <cctype>
#include <regex>

namespace Corvell::WrapperLib
{
namespace
{
std::string UpperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}
} // namespace

std::string NormaliseMidiDeviceName(std::string_view name)
{
    // Built once, on the first call; both blanks go with the digits, so "A 12 B" becomes "AB".
    static const std::regex portNumber("( [1-9][1-9] )");
    return UpperCased(std::regex_replace(std::string(name), portNumber, ""));
}

std::optional<size_t> FindMidiControllerEntry(const std::vector<std::string>& entries, std::string_view deviceName)
{
    const std::string cleaned = NormaliseMidiDeviceName(deviceName);
    for (size_t index = 0; index < entries.size(); ++index)
        if (UpperCased(entries[index]) == cleaned)
            return index;
    return std::nullopt;
}

} // namespace Corvell::WrapperLib
