// MIDI device names as the system reports them, matched against the "MIDI Controller" entries.

#include "wrapperlib/src/VST3/MidiControllerNames.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Corvell::WrapperLib;
    const std::string name(reinterpret_cast<const char*>(data), size);
    const std::string cleaned = NormaliseMidiDeviceName(name);
    if (cleaned.size() > name.size())
        std::abort();
    for (const char c : cleaned)
        if (std::islower(static_cast<unsigned char>(c)))
            std::abort();
    // The cleaned name itself is always found; an entry list without it never matches.
    const std::vector<std::string> entries = { "None", cleaned };
    const auto found = FindMidiControllerEntry(entries, name);
    if (!found || (cleaned != "NONE" && *found != 1))
        std::abort();
    return 0;
}
