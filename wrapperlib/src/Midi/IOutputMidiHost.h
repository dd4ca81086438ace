#pragma once

/** What the MIDI output manager needs of the plug-in's controller: the automation edit in
    progress, current parameter values and shapes, the stored controller name, parameter
    registrations, the MIDI-learn assignments of slot 0 and the hardware side's refresh. */

#include "wrapperlib/src/Midi/ControllerDefinitionReader.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <optional>
#include <string>

namespace Corvell::WrapperLib
{

class IParamListener;

class IOutputMidiHost
{
public:
    virtual ~IOutputMidiHost() = default;
    /** The parameter of the host automation edit in progress, −1 for none. */
    virtual int32_t GetAutomatedParamId() const = 0;
    virtual std::optional<ParamValue> GetParamValue(int32_t id) const = 0;
    virtual std::optional<ControllerParamInfo> GetParamInfo(int32_t id) const = 0;
    /** The slot-0 property "MidiController"; empty when unset. */
    virtual std::string GetStoredControllerName() const = 0;
    virtual void StoreControllerName(const std::string& name) = 0;
    virtual void ListenToParam(int32_t id, IParamListener* listener) = 0;
    /** The parameter learnt for a control number in slot 0, −1 for none. */
    virtual int32_t GetAssignedParam(int32_t controlNumber) const = 0;
    virtual void SetAssignmentState(int32_t controlNumber, int32_t channel, int32_t state) = 0;
    /** The preset browser's hardware selection and the device's browser after a controller
        became current; may raise std::runtime_error. */
    virtual void OnControllerSelected(const ControllerDefinition& definition) = 0;
};

} // namespace Corvell::WrapperLib
