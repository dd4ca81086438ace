#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Corvell
{

namespace MidiNoteNamesDetail
{
/** Longest name is four characters ("C#-2"), plus the terminator. */
using NameText = std::array<char, 5>;

constexpr std::array<NameText, 128> BuildNameTexts()
{
    constexpr std::array<std::string_view, 12> pitchClasses { "C", "C#", "D", "D#", "E", "F",
                                                              "F#", "G", "G#", "A", "A#", "B" };
    std::array<NameText, 128> texts {};
    for (std::size_t note = 0; note < texts.size(); ++note)
    {
        auto& text = texts[note];
        std::size_t length = 0;
        for (const char c : pitchClasses[note % 12])
            text[length++] = c;
        int octave = static_cast<int>(note / 12) - 2;
        if (octave < 0)
        {
            text[length++] = '-';
            octave = -octave;
        }
        // Octaves run from -2 to 8: one digit.
        text[length++] = static_cast<char>('0' + octave);
        text[length] = '\0';
    }
    return texts;
}

inline constexpr std::array<NameText, 128> kNameTexts = BuildNameTexts();

constexpr std::array<std::string_view, 128> BuildNames()
{
    std::array<std::string_view, 128> names {};
    for (std::size_t note = 0; note < names.size(); ++note)
        names[note] = std::string_view(kNameTexts[note].data());
    return names;
}
} // namespace MidiNoteNamesDetail

/** The names of the 128 MIDI notes, index = note number: pitch class with sharps, then the
    octave, so that 0 is "C-2", 60 is "C3" and 127 is "G8". Built at compile time, so any
    thread and any static initialiser may read it. */
inline constexpr std::array<std::string_view, 128> MidiNoteNames = MidiNoteNamesDetail::BuildNames();

/** The name of a note 0 to 127; an empty string for 128 to 255. */
std::string GetMidiNoteName(std::uint8_t noteNumber);

} // namespace Corvell
