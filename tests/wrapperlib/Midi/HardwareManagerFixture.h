#pragma once

// The controller's output MIDI and hardware managers brought up against fake output ports.

#include "tests/wrapperlib/Midi/MidiTestDoubles.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "wrapperlib/src/Midi/OutputMidiManager.h"
#include "wrapperlib/src/Params/GlobalParamId.h"

#include <memory>
#include <string>
#include <vector>

namespace MidiTest
{

/** The bare controller with a preset manager and fake output ports named `ports`. */
class DevicesController : public KeystrandTest::PresetManagerController
{
public:
    explicit DevicesController(std::vector<std::string> ports)
        : mDevices(std::make_shared<FakeDevices>(std::move(ports)))
    {
    }
    std::shared_ptr<Corvell::WrapperLib::IMidiOutputDevices> CreateMidiOutputDevices() override { return mDevices; }

    std::shared_ptr<FakeDevices> mDevices;
};

/** Creates the output MIDI manager, loads the device definitions in `definitions` (names found in
    slot 0 of instrument `key`), lets the manager hear every parameter they act on, then creates
    the hardware manager. False, with no hardware manager, when the definitions do not load. */
inline bool StartHardwareManagers(Corvell::WrapperLib::BaseController& controller, int32_t key,
                                  const std::string& definitions)
{
    namespace WL = Corvell::WrapperLib;
    controller.CreateOutputMidiManager();
    WL::OutputMidiManager& output = *controller.GetOutputMidiManager();
    const bool loaded = output.LoadMIDIControllers(definitions, [key](const std::string& name) {
        const auto [id, found] = WL::FindGlobalParamIdByName(key, 0, name);
        return found ? id : WL::kNoParamId;
    });
    if (!loaded)
        return false;
    for (const WL::ControllerDefinition& definition : output.GetControllers())
        for (const auto& [id, action] : definition.mParamActions)
            controller.AddParamListener(id, &output);
    controller.CreateOutputHWManager();
    return true;
}

} // namespace MidiTest
