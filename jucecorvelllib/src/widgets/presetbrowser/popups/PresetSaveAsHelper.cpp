/*
 * Builds the starting record of a save-as from the stored one; an override replaces the fields the
 * user can edit.
 */
#include "jucecorvelllib/src/widgets/presetbrowser/popups/PresetSaveAsHelper.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"

#include <chrono>

namespace Corvell::JuceCorvellLib
{

PresetDataId PresetSaveAsHelper::GetPresetFromFields()
{
    PresetDataId record = mStoredRecord;
    record.mTimeLastSave = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
    if (mPresetManager != nullptr && mPresetManager->IsSoundDesignMode())
    {
        record.mIsFactory = true;
        CLog::LogNotice("preset", "Sound Design Mode : save into Factory");
    }
    else
    {
        record.mIsFactory = false;
        // The origin is read from the stored record, so it survives a rename: factory "Warm Keys"
        // saved by a user as "My Keys" keeps "Warm Keys" in mOriginalPresetName.
        if (mStoredRecord.mIsFactory)
        {
            record.mOriginalFactory = true;
            record.mOriginalPackName = mStoredRecord.mPackName;
            record.mOriginalPresetName = mStoredRecord.mName;
        }
    }
    return record;
}

} // namespace Corvell::JuceCorvellLib
