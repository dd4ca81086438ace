#pragma once

/** The MIDI output devices of the system through JUCE (ALSA sequencer ports on Linux). */

#include "wrapperlib/src/Midi/IMidiOutputPort.h"

namespace Corvell::WrapperLib
{

class JuceMidiOutputDevices final : public IMidiOutputDevices
{
public:
    std::vector<std::string> GetOutputDeviceNames() override;
    std::shared_ptr<IMidiOutputPort> Open(int index) override;
};

} // namespace Corvell::WrapperLib
