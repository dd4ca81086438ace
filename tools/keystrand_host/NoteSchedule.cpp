/*
 * Builds the timed MIDI list that a rendering plays, either from constants or from a standard MIDI
 * file. Both builders append messages in whatever order is handy and then call Sort, which puts
 * them in time order and takes the length from the last one. Sort therefore has to run after the
 * last message is added. The file reader throws std::runtime_error rather than return an empty
 * schedule.
 */
#include "tools/keystrand_host/NoteSchedule.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <stdexcept>

namespace Corvell::Tools
{

namespace
{

void AddNote(NoteSchedule& schedule, double start, double length, uint8_t pitch, uint8_t velocity)
{
    schedule.messages.push_back({ start, 0x90, pitch, velocity });
    schedule.messages.push_back({ start + length, 0x80, pitch, 64 });
}

void Sort(NoteSchedule& schedule)
{
    // Note-offs before note-ons at the same time, so a repeated key is struck again.
    std::stable_sort(schedule.messages.begin(), schedule.messages.end(), [](const TimedMidi& a, const TimedMidi& b) {
        if (a.seconds != b.seconds)
            return a.seconds < b.seconds;
        // A pedal message and a note-on at the same time compare equal, and the stable sort leaves
        // them in the order they were added.
        return (a.status & 0xF0) == 0x80 && (b.status & 0xF0) != 0x80;
    });
    schedule.length = schedule.messages.empty() ? 0.0 : schedule.messages.back().seconds;
}

} // namespace

NoteSchedule MakeDefaultPhrase()
{
    NoteSchedule phrase;
    const uint8_t arpeggio[] = { 60, 64, 67, 72, 76, 72, 67, 64 };
    double time = 0.0;
    for (const uint8_t pitch : arpeggio)
    {
        AddNote(phrase, time, 0.35, pitch, static_cast<uint8_t>(pitch > 70 ? 90 : 105));
        time += 0.25;
    }
    // A chord held by the sustain pedal after the keys are let go.
    phrase.messages.push_back({ time, 0xB0, 64, 127 });
    for (const uint8_t pitch : { 48, 55, 60, 64, 67 })
        AddNote(phrase, time, 0.5, pitch, 96);
    // The loop leaves time at 8 x 0.25 = 2.0 s, so the chord's keys go up at 2.5 s and the pedal
    // at 3.5 s, which becomes the schedule's length.
    phrase.messages.push_back({ time + 1.5, 0xB0, 64, 0 });
    Sort(phrase);
    return phrase;
}

NoteSchedule ReadMidiFile(const std::filesystem::path& path)
{
    const juce::File file(juce::String::fromUTF8(path.string().c_str()));
    if (!file.existsAsFile())
        throw std::runtime_error("MIDI file not found: " + path.string());
    juce::FileInputStream stream(file);
    if (!stream.openedOk())
        throw std::runtime_error("cannot open the MIDI file " + path.string());

    juce::MidiFile midi;
    int fileType = 0;
    if (!midi.readFrom(stream, true, &fileType))
        throw std::runtime_error("not a standard MIDI file: " + path.string());
    // A positive time format counts ticks per quarter note; SMPTE formats are negative.
    if (midi.getTimeFormat() <= 0)
        throw std::runtime_error("SMPTE-timed MIDI files are not supported: " + path.string());
    // Has to come before the loop below, which reads the time stamps as seconds and drops the
    // tempo events this conversion uses.
    midi.convertTimestampTicksToSeconds();

    NoteSchedule schedule;
    for (int track = 0; track < midi.getNumTracks(); ++track)
    {
        const juce::MidiMessageSequence* sequence = midi.getTrack(track);
        for (const juce::MidiMessageSequence::MidiEventHolder* holder : *sequence)
        {
            const juce::MidiMessage& message = holder->message;
            if (!(message.isNoteOnOrOff() || message.isController() || message.isPitchWheel()
                  || message.isChannelPressure()))
                continue;
            const juce::uint8* raw = message.getRawData();
            const int size = message.getRawDataSize();
            TimedMidi timed;
            timed.seconds = std::max(0.0, message.getTimeStamp());
            timed.status = raw[0];
            // Channel pressure has only two bytes, so its data2 stays 0.
            timed.data1 = size > 1 ? raw[1] : 0;
            timed.data2 = size > 2 ? raw[2] : 0;
            schedule.messages.push_back(timed);
        }
    }
    if (schedule.messages.empty())
        throw std::runtime_error("the MIDI file holds no notes: " + path.string());
    Sort(schedule);
    return schedule;
}

} // namespace Corvell::Tools
