/*
 * Replaces real MIDI output in tests. FakeDevices lists its names and gives out a RecordingPort
 * for a valid index; the port turns each message into text with Hex and keeps it until a test
 * compares what Sent() returns. The device list shares ownership of the newest port, so a test can
 * still read it after the code that opened it lets go.
 */
#pragma once

#include "wrapperlib/src/Midi/ControllerFrameWriters.h"
#include "wrapperlib/src/Midi/IMidiOutputPort.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace MidiTest
{

/** Bytes of a message as "F0 00 21 ..." (upper-case hex, blank-separated). */
inline std::string Hex(const juce::MidiMessage& message)
{
    std::string text;
    const juce::uint8* bytes = message.getRawData();
    for (int i = 0; i < message.getRawDataSize(); ++i)
    {
        // Holds the longest piece exactly: a blank, two hex digits and the closing null.
        char piece[4];
        std::snprintf(piece, sizeof(piece), i == 0 ? "%02X" : " %02X", bytes[i]);
        text += piece;
    }
    return text;
}

/** An output port that records what it is sent. */
class RecordingPort : public Corvell::WrapperLib::IMidiOutputPort
{
public:
    void SendMessageNow(const juce::MidiMessage& message) override
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mSent.push_back(Hex(message));
    }
    std::vector<std::string> Sent()
    {
        // The copy is made under the lock, so a caller can go through it while messages still
        // arrive.
        std::lock_guard<std::mutex> lock(mMutex);
        return mSent;
    }

private:
    std::mutex mMutex;
    std::vector<std::string> mSent;
};

/** Output devices by name; opening gives a recording port (none for names in mBroken). */
class FakeDevices : public Corvell::WrapperLib::IMidiOutputDevices
{
public:
    explicit FakeDevices(std::vector<std::string> names) : mNames(std::move(names)) {}
    std::vector<std::string> GetOutputDeviceNames() override { return mNames; }
    std::shared_ptr<Corvell::WrapperLib::IMidiOutputPort> Open(int index) override
    {
        // Noted before the check, so refused openings are listed too; they leave mLastPort as it
        // was.
        mOpened.push_back(index);
        if (index < 0 || index >= static_cast<int>(mNames.size()) || mBroken)
            return nullptr;
        mLastPort = std::make_shared<RecordingPort>();
        return mLastPort;
    }

    std::vector<std::string> mNames;
    std::vector<int> mOpened;
    bool mBroken = false;
    std::shared_ptr<RecordingPort> mLastPort;
};

} // namespace MidiTest
