#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <string>

namespace Corvell::JuceCorvellLib
{

/** The part of the preset browser controller that reloads a stored preset. */
class PresetBrowserController
{
public:
    virtual ~PresetBrowserController() = default;

    /** Loads the preset file at `path` as the current preset; the undo passes (0, 0, path, 3, true). */
    virtual bool LoadPresetFromPath(int slot, int part, const std::string& path, int mode, bool notify) = 0;
};

/** The preset manager as the undo changes use it. Only those operations are declared here. */
class IPresetManager
{
public:
    /** The edited preset and whether it differs from its file. */
    struct SPresetState
    {
        PresetData mPreset;
        PresetDataFactoryModified mModified;
    };

    virtual ~IPresetManager() = default;

    /** Throws std::runtime_error "The preset Browser Controller hasn't been created yet" when
        there is none. */
    virtual PresetBrowserController& GetPresetBrowserController() = 0;
    /** Writes `preset` below the "tmp" folder of the presets root; the path is given back. */
    virtual bool WriteTemporaryPresetDataFile(std::string& outPath, const PresetData& preset) = 0;
    /** Removes the "tmp" folder with all its content; true when something was removed. */
    virtual bool ClearTemporaryPresetFolder() = 0;
    /** The flag set while an undo or redo reloads a stored preset. */
    virtual void SetLoadFlag(bool flag) = 0;
    virtual bool GetLoadFlag() const = 0;
    /** Marks the current preset as modified and tells the listeners. */
    virtual void MarkCurrentPresetModified() = 0;
};

} // namespace Corvell::JuceCorvellLib
