#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <functional>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

/** What a component that drags presets offers the drop targets: the dragged presets and a
    place where a target leaves a callback to run once the drag has ended (on the message
    thread, after the release). A target may also fill the prepared presets; while they are
    valid, targets count them instead of the dragged rows. */
class IPresetDragSource
{
public:
    virtual ~IPresetDragSource() = default;

    /** The file of the one dragged preset; empty unless exactly one is dragged. */
    virtual std::string GetDraggedPresetPath() const = 0;
    /** The dragged presets read from their files; unreadable ones are logged and left out. */
    virtual std::vector<PresetData> GetDraggedPresets() const = 0;
    virtual int GetDraggedPresetCount() const = 0;

    /** The prepared presets when valid, else the dragged rows. */
    int CountDraggedForDrop() const
    {
        return mPreparedPresetsValid ? static_cast<int>(mPreparedPresets.size()) : GetDraggedPresetCount();
    }

    std::function<void()> mPendingDropCallback;
    std::vector<PresetData> mPreparedPresets;
    bool mPreparedPresetsValid = false;
};

} // namespace Corvell::JuceCorvellLib
