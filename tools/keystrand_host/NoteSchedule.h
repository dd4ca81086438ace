#pragma once

/** What the headless host plays: timed MIDI messages, either the built-in phrase or the notes
    and controllers of a standard MIDI file. */

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Corvell::Tools
{

struct TimedMidi
{
    double seconds = 0.0;   ///< from the start of the rendering
    uint8_t status = 0;     ///< with the channel in the low nibble
    uint8_t data1 = 0;
    uint8_t data2 = 0;
};

/** Messages sorted by time; `length` is where the last one falls. */
struct NoteSchedule
{
    std::vector<TimedMidi> messages;
    double length = 0.0;
};

/** A short phrase: an arpeggio, a chord held with the sustain pedal, and its release. */
NoteSchedule MakeDefaultPhrase();

/** The note, controller and pitch-bend messages of every track of a MIDI file, merged, with
    tempo changes applied. Throws std::runtime_error with the reason when the file cannot be
    read. */
NoteSchedule ReadMidiFile(const std::filesystem::path& path);

} // namespace Corvell::Tools
