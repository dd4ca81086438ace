#pragma once

#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "wrapperlib/src/Undo/UndoableChange.h"

#include <cstdint>

namespace Corvell::WrapperLib
{

/** A preset load, holding the complete preset states before and after it. Undo and redo
    write the state as a temporary preset file and load it through the preset browser.
    @code
    undo.AddChange(std::make_unique<PresetUndoableChange>(manager, modifiedBefore, before, after, 0, "", false));
    @endcode
    A missing browser controller, a temporary file that cannot be written or a load that
    fails make them throw; the history logs it and the step stays where it is.
*/
class PresetUndoableChange : public UndoableChange
{
public:
    /** An empty `label` gives "Preset Load : name" or "Preset Load (Part n) : name". */
    PresetUndoableChange(JuceCorvellLib::IPresetManager& presetManager, bool modifiedBefore,
                         const JuceCorvellLib::IPresetManager::SPresetState& stateBefore,
                         const JuceCorvellLib::IPresetManager::SPresetState& stateAfter, int32_t partIndex,
                         const std::string& label, bool modifiedAfter);
    ~PresetUndoableChange() override;

    bool Redo() override;
    bool Undo() override;

    int32_t GetPartIndex() const noexcept { return mPartIndex; }

    /** Gives both states to `rename`; a built label is built again when one changed. True
        when one changed. */
    bool RenamePreset(const JuceCorvellLib::IPresetManager::PresetRename& rename);

    /** The label built when none is given. */
    static std::string BuildLabel(const JuceCorvellLib::IPresetManager::SPresetState& stateAfter, int32_t partIndex);

private:
    bool Restore(const JuceCorvellLib::IPresetManager::SPresetState& state, bool modified);

    JuceCorvellLib::IPresetManager& mPresetManager;
    JuceCorvellLib::IPresetManager::SPresetState mStateBefore;
    JuceCorvellLib::IPresetManager::SPresetState mStateAfter;
    bool mModifiedBefore;
    bool mModifiedAfter;
    int32_t mPartIndex;
    bool mLabelBuilt;
};

} // namespace Corvell::WrapperLib
