#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{
class IPresetManager;
class PresetData;
struct FileToExport;
}

namespace Corvell::WrapperLib
{

/** The controller's general face: what the undo changes and the preset layers use of it. */
class IBaseController
{
public:
    virtual ~IBaseController() = default;

    /** The controller's preset manager, or null when it has none. */
    virtual JuceCorvellLib::IPresetManager* GetPresetManager() const = 0;

    // Undo recording
    /** While disabled nothing is recorded; disabling with `clear` also empties the history. */
    virtual void SetUndoEnabled(bool enabled, bool clear)
    {
        (void) enabled;
        (void) clear;
    }
    virtual bool IsUndoEnabled() const { return false; }

    /** A copy of the preset the preset manager edits into `out`; a default record without a
        preset manager. */
    virtual JuceCorvellLib::PresetData& GetEditedPresetData(JuceCorvellLib::PresetData& out) const;

    // Macros (the mapping manager's answers)
    /** Whether some macro of the mapping tabs' slot has a target. */
    virtual bool HasAssignedMacro() const { return false; }
    /** Whether some macro of the mapping tabs' slot targets an internal parameter. */
    virtual bool HasMacroTargetingInternalParam() const { return false; }
    /** Default targets and names for the main slot's macros (only macro `index` when given);
        false when they could not be made. */
    virtual bool GenerateDefaultMacros(int32_t slot, std::optional<uint64_t> index)
    {
        (void) slot;
        (void) index;
        return false;
    }
    /** Re-reads the mappings of the slot being loaded from its mapping parameters (only
        block `index` when given). */
    virtual void ReloadCurrentSlotMapping(int32_t value, std::optional<uint64_t> index)
    {
        (void) value;
        (void) index;
    }

    // Preset samples
    /** Lists the sample files `preset` refers to (appended to `files`) and moves the
        references of files outside the user samples folder into it. Nothing happens when the
        preset's instrument declares no samples. */
    virtual void GatherPresetSamples(JuceCorvellLib::PresetData& preset, std::vector<JuceCorvellLib::FileToExport>& files)
    {
        (void) preset;
        (void) files;
    }

    // Reserved parameters by name
    /** Sets slot 0's mono flags; true when its instrument has any of them. */
    virtual bool SetMonoInputOutput(bool monoInput, bool monoOutput)
    {
        (void) monoInput;
        (void) monoOutput;
        return false;
    }
    /** Writes the parameter names of a slot's instrument to `path` (empty: a file named after
        the instrument on the desktop); false for a slot above 2 or a failed write. */
    virtual bool WriteParamNamesFile(const std::string& path, uint64_t slot)
    {
        (void) path;
        (void) slot;
        return false;
    }
    /** Sets slot 0's "MIDI Controller" back to its first item, when the instrument has it. */
    virtual void ResetMidiControllerParam() {}
    /** Whether a VST parameter is discrete, its number of values and its name; false when
        `id` names no VST parameter. */
    virtual bool GetParamDisplayInfo(int32_t id, bool& outDiscrete, uint64_t& outValueCount, std::string& outName)
    {
        (void) id;
        (void) outDiscrete;
        (void) outValueCount;
        (void) outName;
        return false;
    }
};

} // namespace Corvell::WrapperLib
