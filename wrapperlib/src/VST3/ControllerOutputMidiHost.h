#pragma once

/** The controller as the MIDI output manager sees it: the automation edit in progress,
    parameter values and shapes, the stored controller name (slot 0's "MidiController"
    property), parameter listening and the MIDI-learn assignments of slot 0.

    Message thread, like the manager's selection and actions.
    @code
    mOutputMidiHost = std::make_unique<ControllerOutputMidiHost>(*this);
    mOutputMidiManager = std::make_unique<OutputMidiManager>(mOutputMidiHost.get(), devices);
    @endcode */

#include "wrapperlib/src/Midi/IOutputMidiHost.h"

namespace Corvell::WrapperLib
{

class BaseController;

class ControllerOutputMidiHost final : public IOutputMidiHost
{
public:
    /** The slot property that keeps the current controller's name with the plug-in state. */
    static constexpr const char* kControllerNameProperty = "MidiController";

    explicit ControllerOutputMidiHost(BaseController& controller) noexcept : mController(controller) {}

    int32_t GetAutomatedParamId() const override;
    std::optional<ParamValue> GetParamValue(int32_t id) const override;
    std::optional<ControllerParamInfo> GetParamInfo(int32_t id) const override;
    std::string GetStoredControllerName() const override;
    void StoreControllerName(const std::string& name) override;
    void ListenToParam(int32_t id, IParamListener* listener) override;
    int32_t GetAssignedParam(int32_t controlNumber) const override;
    void SetAssignmentState(int32_t controlNumber, int32_t channel, int32_t state) override;
    void OnControllerSelected(const ControllerDefinition& definition) override;

private:
    BaseController& mController;
};

} // namespace Corvell::WrapperLib
