/*
 * Passes the MIDI output manager's port requests to JUCE. GetOutputDeviceNames and Open each read
 * the device list afresh, so an index holds only as long as the system's devices stay the same
 * between the two calls.
 */
#include "wrapperlib/src/Midi/JuceMidiOutputDevices.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace Corvell::WrapperLib
{

namespace
{

class JuceMidiOutputPort final : public IMidiOutputPort
{
public:
    // `output` must not be null, as SendMessageNow uses it unchecked; the port owns it from here.
    explicit JuceMidiOutputPort(std::unique_ptr<juce::MidiOutput> output) : mOutput(std::move(output)) {}
    void SendMessageNow(const juce::MidiMessage& message) override { mOutput->sendMessageNow(message); }

private:
    std::unique_ptr<juce::MidiOutput> mOutput;
};

} // namespace

std::vector<std::string> JuceMidiOutputDevices::GetOutputDeviceNames()
{
    std::vector<std::string> names;
    for (const juce::MidiDeviceInfo& info : juce::MidiOutput::getAvailableDevices())
        names.push_back(info.name.toStdString());
    return names;
}

std::shared_ptr<IMidiOutputPort> JuceMidiOutputDevices::Open(int index)
{
    const juce::Array<juce::MidiDeviceInfo> devices = juce::MidiOutput::getAvailableDevices();
    // With two devices, 0 and 1 pass, while −1 and 2 give null.
    if (index < 0 || index >= devices.size())
        return nullptr;
    std::unique_ptr<juce::MidiOutput> output = juce::MidiOutput::openDevice(devices[index].identifier);
    if (output == nullptr)
        return nullptr;
    return std::make_shared<JuceMidiOutputPort>(std::move(output));
}

} // namespace Corvell::WrapperLib
