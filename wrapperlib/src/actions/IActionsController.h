#pragma once

#include <cstdint>
#include <string>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
}

namespace Corvell::WrapperLib
{

class ISamplesManagerHost;

/** The controller's state as the actions read it, and the few services they reach through
    it (undo history, preset manager, engine manager).

    The controller implements this next to IParamManager and hands both to the actions
    builder. Message thread only.
*/
class IActionsController
{
public:
    virtual ~IActionsController() = default;

    /** Either preset-loading flag is set. */
    virtual bool IsPresetLoading() const = 0;
    /** A stored state is being applied. */
    virtual bool IsRestoringState() const = 0;
    /** The GUI-building flag of one of the three slot records is set. */
    virtual bool IsAnySlotBuildingGui() const = 0;
    /** The busy flag of one of the three slot records is set. */
    virtual bool IsAnySlotBusy() const = 0;
    /** The undo history is applying an undo or a redo. */
    virtual bool IsUndoApplying() const = 0;

    /** Tells the preset manager that the edited preset was modified through `id`. */
    virtual void NotifyPresetParamModified(uint32_t id, uint32_t slot, int32_t processorInstance) = 0;

    /** The id of the first engine processor whose full name contains `name`; -1 when none. */
    virtual int32_t FindProcessorIdByName(const std::string& name) = 0;

    // The operations below have neutral answers so that partial controllers and fakes keep
    // compiling; the controller answers them for real.

    /** The controller's preset manager, or null when it has none. */
    virtual JuceCorvellLib::IPresetManager* GetPresetManager() const { return nullptr; }
    /** The face the samples manager needs; null when the controller offers none. */
    virtual ISamplesManagerHost* GetSamplesManagerHost() { return nullptr; }
    /** The instrument key of a processor slot's current instrument; 0 for none. */
    virtual int32_t GetSlotInstrumentKey(uint32_t slot) const
    {
        (void) slot;
        return 0;
    }
    /** The global id of `name` in the instrument the slot currently holds (internal ids keep
        bit 31); 0xFFFFFFFF when the instrument does not declare it. */
    virtual uint32_t FindSlotParamIdByName(const std::string& name, uint32_t slot) const;
};

/** The controller's initialized flag; the controller implements it next to
    IActionsController. A controller without it counts as initialized. */
class IControllerInitState
{
public:
    virtual ~IControllerInitState() = default;
    virtual bool IsInitialized() const = 0;
};

} // namespace Corvell::WrapperLib
