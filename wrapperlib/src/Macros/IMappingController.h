#pragma once

/** What the mapping manager asks of its controller beyond the parameter face: instrument keys
    of the slots, the internal reserved parameters, display names, undo recording and the
    hooks of the editor, the preset browser and the hardware. The controller implements it;
    tests use fakes.
    @code
    ParamMappingMgr mappings(controller);
    @endcode
*/

#include "wrapperlib/src/Params/ParamValue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvell::WrapperLib
{

class IParamManager;

class IMappingController
{
public:
    virtual ~IMappingController() = default;

    virtual IParamManager& GetParamManager() noexcept = 0;
    /** The instrument key of the slot's current instrument (the incoming one on the preset
        loader's thread while an asynchronous load prepares it). */
    virtual int32_t GetSlotInstrumentKey(uint32_t slot) const noexcept = 0;
    /** The internal reserved parameter at `index` of `slot`, empty when the instrument lacks it. */
    virtual std::optional<uint32_t> GetReservedInternalParamId(uint32_t index, uint32_t slot) const = 0;
    /** An empty name restores the descriptor's display name. */
    virtual void SetParamDisplayName(uint32_t id, const std::string& name) = 0;
    /** A host automation edit is being performed (the controller's automated-parameter id is set). */
    virtual bool IsHostAutomationEditInProgress() const noexcept = 0;
    virtual void RecordParameterUndoableChange(uint32_t origin, uint32_t id, const ParamValue& value, bool force) = 0;
    /** The undo system is applying an undo or redo step. */
    virtual bool IsApplyingUndoRedo() const noexcept { return false; }

    /** Assign mode went on: MIDI learn goes off and its selection is cleared. */
    virtual void SwitchMidiLearnOff() {}
    /** MIDI learn went on while assign mode was on. */
    virtual void LeaveMapAssignMode() {}

    /** The preset manager is told that an edit of `paramId` touched the preset (its child). */
    virtual void SetPresetModified(uint32_t slot, int32_t paramId) { (void) slot, (void) paramId; }
    /** The preset manager is busy loading: tab changes do not reload the slot. */
    virtual bool IsPresetManagerBusy() const { return false; }
    /** The preset browser's hooks: the mapping tab changed, a hardware slot request. */
    virtual void OnMappingSlotSelected(int32_t slot) { (void) slot; }
    virtual bool AcceptHardwareSlotRequest(int32_t current, int32_t requested)
    {
        (void) current, (void) requested;
        return false;
    }
    /** The hardware output manager is told the tab changed. */
    virtual void OnMapControllerTabChanged() {}
    /** The (channel, controller) MIDI assignments of a parameter. */
    virtual std::vector<std::pair<int32_t, int32_t>> FindMidiAssignmentsOfParam(uint32_t id) const
    {
        (void) id;
        return {};
    }
};

} // namespace Corvell::WrapperLib
