#pragma once

/** Where the output manager's MIDI goes: an open output port and the list of output devices
    it can open. The JUCE implementation (JuceMidiOutputDevices) opens ALSA ports; tests give
    a double that records the messages.
    @code
    std::shared_ptr<IMidiOutputPort> port = devices.Open(index);
    if (port) port->SendMessageNow(juce::MidiMessage::noteOn(1, 60, 1.0f));
    @endcode */

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

class IMidiOutputPort
{
public:
    virtual ~IMidiOutputPort() = default;
    /** Sends at once, on the calling thread (no scheduling). */
    virtual void SendMessageNow(const juce::MidiMessage& message) = 0;
};

class IMidiOutputDevices
{
public:
    virtual ~IMidiOutputDevices() = default;
    /** Names of the output devices present, in the MIDI service's order. */
    virtual std::vector<std::string> GetOutputDeviceNames() = 0;
    /** Opens the device at that position of the list; null when it cannot be opened or the
        position is beyond the list. */
    virtual std::shared_ptr<IMidiOutputPort> Open(int index) = 0;
};

} // namespace Corvell::WrapperLib
