/*
 * Restores a complete preset state by writing it to a temporary file and loading that file through
 * the preset browser. Undo and redo differ only in the state and modified mark they pass on. A
 * scope object brackets the reload, clearing the temporary presets and lowering the load flag on
 * success and on failure alike. Both states are held as own copies, so a rename has to be applied
 * to them here as well.
 */
#include "wrapperlib/src/Undo/PresetUndoableChange.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"

#include <exception>

namespace Corvell::WrapperLib
{

namespace
{
/** Clears the undo-load flag and the temporary presets on every exit of a reload. */
class ScopedUndoLoad
{
public:
    explicit ScopedUndoLoad(JuceCorvellLib::IPresetManager& manager) : mManager(manager) {}
    ~ScopedUndoLoad()
    {
        // A failed cleanup is swallowed so that the flag below is still lowered, and so that no
        // exception leaves a destructor.
        try
        {
            mManager.ClearTemporaryPresetFolder();
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("preset", "Removing the temporary presets failed: ", e.what());
        }
        catch (...)
        {
        }
        if (mFlagSet)
            mManager.SetLoadFlag(false);
    }
    ScopedUndoLoad(const ScopedUndoLoad&) = delete;
    ScopedUndoLoad& operator=(const ScopedUndoLoad&) = delete;

    // Called only once the file is written: if writing fails, the flag was never raised and the
    // destructor leaves it alone.
    void SetFlag()
    {
        mManager.SetLoadFlag(true);
        mFlagSet = true;
    }

private:
    JuceCorvellLib::IPresetManager& mManager;
    bool mFlagSet = false;
};
} // namespace

// The base class is set up before the members, so the label is built from the parameter rather
// than from mStateAfter.
PresetUndoableChange::PresetUndoableChange(JuceCorvellLib::IPresetManager& presetManager, bool modifiedBefore,
                                           const JuceCorvellLib::IPresetManager::SPresetState& stateBefore,
                                           const JuceCorvellLib::IPresetManager::SPresetState& stateAfter,
                                           int32_t partIndex, const std::string& label, bool modifiedAfter)
    : UndoableChange(label.empty() ? BuildLabel(stateAfter, partIndex) : label),
      mPresetManager(presetManager),
      mStateBefore(stateBefore),
      mStateAfter(stateAfter),
      mModifiedBefore(modifiedBefore),
      mModifiedAfter(modifiedAfter),
      mPartIndex(partIndex),
      mLabelBuilt(label.empty())
{
}

PresetUndoableChange::~PresetUndoableChange() = default;

std::string PresetUndoableChange::BuildLabel(const JuceCorvellLib::IPresetManager::SPresetState& stateAfter,
                                             int32_t partIndex)
{
    if (partIndex >= 1)
    {
        // Part numbers start at 1: with three children, part 2 reads element 1, and part 4 gives
        // an empty name.
        const auto& parts = stateAfter.mPreset.mChildren;
        const std::string partName =
            static_cast<size_t>(partIndex) <= parts.size() ? parts[static_cast<size_t>(partIndex - 1)].mName : "";
        return "Preset Load (Part " + std::to_string(partIndex) + ") : " + partName;
    }
    return "Preset Load : " + stateAfter.mPreset.mId.mName;
}

bool PresetUndoableChange::RenamePreset(const JuceCorvellLib::IPresetManager::PresetRename& rename)
{
    // Both calls are made before the results are combined; a single || expression would skip the
    // second state when the first changed.
    const bool before = rename(mStateBefore.mPreset);
    const bool after = rename(mStateAfter.mPreset);
    if (after && mLabelBuilt)
        mLabel = BuildLabel(mStateAfter, mPartIndex);
    return before || after;
}

bool PresetUndoableChange::Redo()
{
    return Restore(mStateAfter, mModifiedAfter);
}

bool PresetUndoableChange::Undo()
{
    return Restore(mStateBefore, mModifiedBefore);
}

bool PresetUndoableChange::Restore(const JuceCorvellLib::IPresetManager::SPresetState& state, bool modified)
{
    {
        // This scope ends before the steps below, so they run after the cleanup and with the load
        // flag down.
        ScopedUndoLoad load(mPresetManager);
        std::string path;
        if (!mPresetManager.WriteTemporaryPresetDataFile(path, state.mPreset))
            CORVELL_THROW("Could not write the temporary preset for \"" + mLabel + "\"");
        load.SetFlag();
        if (!mPresetManager.GetPresetBrowserController().LoadPresetFromPath(0, 0, path, 3))
            CORVELL_THROW("Could not load the temporary preset " + path);
    }
    // A nameless preset (the instrument as it started) was written under a stand-in name,
    // since a file without one is not read back: the views show it as it was.
    const JuceCorvellLib::PresetDataId& id = state.mPreset.mId;
    if (id.mName.empty() && id.mPackName.empty())
    {
        mPresetManager.SetCurrentPresetId(id, 0);
        mPresetManager.NotifyPresetLoaded();
    }
    // The state keeps the values; what describes the preset is its file's, which another
    // instance may have changed or deleted since the state was kept.
    mPresetManager.GetPresetBrowserController().FollowLoadedPresetFile();
    if (modified)
        mPresetManager.MarkCurrentPresetModified();
    return true;
}

} // namespace Corvell::WrapperLib
