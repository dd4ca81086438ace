/*
 * Copies a note's name out of the compile-time table into a string.
 */
#include "basictools/midi/MidiNoteNames.h"

namespace Corvell
{

std::string GetMidiNoteName(std::uint8_t noteNumber)
{
    if (noteNumber >= MidiNoteNames.size())
        return {};
    return std::string(MidiNoteNames[noteNumber]);
}

} // namespace Corvell
