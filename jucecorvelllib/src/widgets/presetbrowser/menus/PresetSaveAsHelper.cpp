/*
 * Builds the record a save popup writes, from a copy of the source record, so the source itself
 * stays unchanged.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/menus/PresetSaveAsHelper.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <chrono>

namespace Corvell::JuceCorvellLib
{

PresetDataId PresetSaveAsHelper::GetPresetToSave()
{
    PresetDataId result = mSourceRecord;
    result.mTimeLastSave = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    if (mManager != nullptr && mManager->IsSoundDesignMode())
    {
        CORVELL_LOG_NOTICE("preset", "Sound Design Mode : save into Factory");
        result.mIsFactory = true;
        // Returning here leaves the original-preset fields exactly as the source had them.
        return result;
    }
    result.mIsFactory = false;
    // A user source skips this, so its copied origin fields survive repeated saves.
    if (mSourceRecord.mIsFactory)
    {
        result.mOriginalFactory = true;
        result.mOriginalPackName = mSourceRecord.mPackName;
        result.mOriginalPresetName = mSourceRecord.mName;
    }
    return result;
}

} // namespace Corvell::JuceCorvellLib
