// The console's MIDI commands: raw bytes as hex digits, notes and control changes, played
// into the standalone application's MIDI input.

#include "wrapperlib/src/Remote/RemoteController.h"

#include "wrapperlib/src/VST3/BaseController.h"

#include "basictools/midi/MidiNoteNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace Corvell::WrapperLib
{

namespace
{
constexpr const char* kNotStandalone = "Error: midi commands only available in standalone.";

// The MIDI 1.0 length of a message by its status byte; 0 for SysEx (runs to F7).
size_t MessageLength(uint8_t status) noexcept
{
    if (status < 0xC0)
        return 3;
    if (status < 0xE0)
        return 2;
    if (status < 0xF0)
        return 3;
    switch (status)
    {
    case 0xF0:
        return 0;
    case 0xF1:
    case 0xF3:
        return 2;
    case 0xF2:
        return 3;
    default:
        return 1;
    }
}
} // namespace

int RemoteController::ParseMidiNumber(const std::string& token, int limit)
{
    const char* start = token.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(start, &end, 10);
    if (end == start)
        throw std::invalid_argument("invalid stoi argument");
    if (errno == ERANGE || value < INT_MIN || value > INT_MAX)
        throw std::out_of_range("stoi argument out of range");
    const int highest = std::min(limit, 127);
    if (value < 0 || value > highest)
        throw std::out_of_range("must be between 0 and " + std::to_string(highest) + ".");
    return static_cast<int>(value);
}

std::string RemoteController::CheckMidiMessage(const std::vector<uint8_t>& bytes)
{
    StandaloneMidiInput* input = mController != nullptr ? mController->GetStandaloneMidiInput() : nullptr;
    size_t position = 0;
    while (position < bytes.size())
    {
        const uint8_t status = bytes[position];
        if (status < 0x80)
            return "Error: bad midi message : should start with a status byte";
        size_t length = MessageLength(status);
        if (length == 0)
        {
            const auto end = std::find(bytes.begin() + static_cast<std::ptrdiff_t>(position) + 1, bytes.end(), 0xF7);
            if (end == bytes.end())
                return "Error: Unfinished SysEx: missing F7.";
            length = static_cast<size_t>(end - bytes.begin()) + 1 - position;
        }
        else if (bytes.size() - position < length)
            return "Error: bad midi message: length does not match status byte.";
        if (input != nullptr)
            input->Send(StandaloneMidiInput::kRawMidi, { length, bytes.data() + position });
        position += length;
    }
    return {};
}

std::string RemoteController::ParseMidiBytes(const std::string& text)
{
    if (mController == nullptr || mController->GetStandaloneMidiInput() == nullptr)
        return kNotStandalone;
    std::string lowered = text;
    for (char& c : lowered)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lowered.empty())
        return "Error: empty midi message.";
    if (lowered.find_first_not_of("0123456789abcdef") != std::string::npos)
        return "Error: bad midi message: " + lowered;
    if (lowered.size() % 2 != 0)
        return "Error: bad midi message size (should be even): " + lowered;
    std::vector<uint8_t> bytes;
    bytes.reserve(lowered.size() / 2);
    for (size_t i = 0; i < lowered.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(lowered.substr(i, 2), nullptr, 16)));
    return CheckMidiMessage(bytes);
}

std::string RemoteController::NoteCommand(const Tokens& tokens)
{
    if (mController == nullptr || mController->GetStandaloneMidiInput() == nullptr)
        return kNotStandalone;
    const std::string usageError =
        "Error: incorrect number of arguments in command 'note'.\nusage:\n" + GetCommandInfo("note").usage;
    if (tokens.size() < 4)
        return usageError;
    const std::string& onOff = tokens[1];
    if (onOff != "on" && onOff != "off")
        return "Error: expected 'on' or 'off' after 'note'";
    const bool on = onOff == "on";

    int channel = 0;
    try
    {
        channel = ParseMidiNumber(tokens[2], 15);
    }
    catch (const std::exception& e)
    {
        return std::string("Error: bad channel: ") + e.what();
    }

    if (tokens[3] == "all")
    {
        if (on)
            return "Error: can't use 'all' for note on. Only note off.";
        if (tokens.size() > 4)
            return usageError;
        return CheckMidiMessage({ static_cast<uint8_t>(0xB0 + channel), 123, 0 });
    }
    if (tokens.size() < 5 || tokens.size() % 2 == 0)
        return usageError;

    if (mNoteNumbers.empty())
    {
        for (int note = 0; note < static_cast<int>(MidiNoteNames.size()); ++note)
            mNoteNumbers.emplace(std::string(MidiNoteNames[static_cast<std::size_t>(note)]), note);
    }

    const uint8_t status = static_cast<uint8_t>((on ? 0x90 : 0x80) + channel);
    std::vector<uint8_t> bytes;
    try
    {
        for (size_t i = 3; i + 1 < tokens.size(); i += 2)
        {
            const auto named = mNoteNumbers.find(tokens[i]);
            const int note = named != mNoteNumbers.end() ? named->second : ParseMidiNumber(tokens[i], 127);
            const int velocity = ParseMidiNumber(tokens[i + 1], 127);
            bytes.insert(bytes.end(), { status, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity) });
        }
    }
    catch (const std::exception& e)
    {
        return std::string("Error: bad note/velo : ") + e.what();
    }
    return CheckMidiMessage(bytes);
}

std::string RemoteController::CcCommand(const Tokens& tokens)
{
    if (mController == nullptr || mController->GetStandaloneMidiInput() == nullptr)
        return kNotStandalone;
    if (tokens.size() < 4 || tokens.size() % 2 != 0)
        return "Error: incorrect number of arguments in command 'cc'.\nusage:\n" + GetCommandInfo("cc").usage;
    int channel = 0;
    try
    {
        channel = ParseMidiNumber(tokens[1], 15);
    }
    catch (const std::exception& e)
    {
        return std::string("Error: bad channel: ") + e.what();
    }
    std::vector<uint8_t> bytes;
    try
    {
        for (size_t i = 2; i + 1 < tokens.size(); i += 2)
        {
            const int number = ParseMidiNumber(tokens[i], 127);
            const int value = ParseMidiNumber(tokens[i + 1], 127);
            bytes.insert(bytes.end(),
                         { static_cast<uint8_t>(0xB0 + channel), static_cast<uint8_t>(number), static_cast<uint8_t>(value) });
        }
    }
    catch (const std::exception& e)
    {
        return std::string("Error: bad cc/value: ") + e.what();
    }
    return CheckMidiMessage(bytes);
}

} // namespace Corvell::WrapperLib
