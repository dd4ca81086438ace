#pragma once

#include "wrapperlib/src/Params/IParamListener.h"
#include "wrapperlib/src/Params/ParamValue.h"

#include <cstdint>
#include <optional>

namespace Corvell::WrapperLib
{

class IParamListener;
class ParamInterface;
class ParameterDescriptor;

/** The controller's parameter face: the one edit path of parameter values and the
    registration of listeners. Implemented by the controller; tests use fakes.

    Only the operations the parameter objects, the notification and the undo changes use
    are declared here.
*/
class IParamManager
{
public:
    virtual ~IParamManager() = default;

    /** The parameter object of `id` in the slot data the calling thread works on; an unknown
        id throws std::out_of_range "ParamInterface " + id + " not found". */
    virtual ParamInterface& GetParamInterface(uint32_t id) = 0;
    /** The same object on a read-only view (same error). */
    virtual const ParamInterface& GetParamInterface(uint32_t id) const
    {
        return const_cast<IParamManager*>(this)->GetParamInterface(id);
    }
    /** GetParamInterface, then registers `listener` for the id (same error). */
    virtual ParamInterface& AddParamListener(uint32_t id, IParamListener* listener) = 0;
    /** Undoes AddParamListener; nothing happens for an unknown id. */
    virtual void RemoveParamListener(uint32_t id, IParamListener* listener) { IParamListener::StopListening(id, listener); }
    /** Registers `listener` for `id` (unless 0xFFFFFFFF) and answers a change source of its own. */
    virtual uint32_t RegisterController(uint32_t id, IParamListener* listener) = 0;
    /** Undoes RegisterController. */
    virtual void UnregisterController(uint32_t id, IParamListener* listener) = 0;

    virtual void BeginEdit(uint32_t changeSource, uint32_t id) = 0;
    virtual void EndEdit(uint32_t changeSource, uint32_t id) = 0;
    /** Off the message thread posts the edit and answers true; on it performs the edit. */
    virtual bool SetParamValueFromAnyThread(uint32_t changeSource, uint32_t id, const ParamValue& value) = 0;

    //==============================================================================
    // Edits, gestures, listener moves and MIDI learn selection

    /** Like SetParamValueFromAnyThread, but performs the edit also when the value is unchanged. */
    virtual bool SetParamValue(uint32_t changeSource, uint32_t id, const ParamValue& value)
    {
        return SetParamValueFromAnyThread(changeSource, id, value);
    }
    /** Opens and closes a host gesture (a knob drag) and its undo transaction. */
    virtual void BeginParamEdit(uint32_t changeSource, uint32_t id) { BeginEdit(changeSource, id); }
    virtual void EndParamEdit(uint32_t changeSource, uint32_t id) { EndEdit(changeSource, id); }
    /** Moves a listener from one id to another (either may be 0xFFFFFFFF). */
    virtual void ChangeRegisteredController(IParamListener* listener, uint32_t oldId, uint32_t newId)
    {
        UnregisterController(oldId, listener);
        RegisterController(newId, listener);
    }
    /** The user picked a parameter in the editor (MIDI learn and map-assign targets). */
    virtual void SetLastSelectedParameterId(uint32_t id, bool deselect, bool driveLearnMode)
    {
        (void) id;
        (void) deselect;
        (void) driveLearnMode;
    }
    virtual void ClearMidiLearnSelection() {}
    /** True while the parameters change in bulk: a preset or a state is being loaded, or a
        processor slot is busy. */
    virtual bool IsLoadingInBulk() const { return false; }
    /** The parameter selected for MIDI learn, -1 when none. */
    virtual int32_t MIDICCAssignmentParamChanged() { return -1; }

    /** The descriptor of `id` in its slot's instrument; unknown ids give the fallback. */
    virtual const ParameterDescriptor& GetParamDescriptor(uint32_t id) const = 0;

    /** The global id of the reserved parameter at `index` of the reserved vocabulary in
        `slot`; empty when the slot's instrument lacks it (the neutral answer). */
    virtual std::optional<uint32_t> GetReservedParamId(uint32_t index, uint32_t slot) const
    {
        (void) index;
        (void) slot;
        return std::nullopt;
    }
};

} // namespace Corvell::WrapperLib
