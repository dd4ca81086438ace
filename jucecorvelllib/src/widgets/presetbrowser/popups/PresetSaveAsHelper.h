#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** The record a save-as writes, and the checks run on it before it is handed over. The owner
    sets the stored record before its popup opens; GetPresetFromFields starts from it:
    @code
    PresetDataId record = GetPresetFromFields();
    if (!CheckSavePermission(record) && !CheckCaseSensitiveOverwrite(record)
        && !ConfirmFactoryOverwrite(record) && !ConfirmOverwrite(record))
        listener->PopupSaveOk(record, true);
    @endcode
    Message thread only. */
class PresetSaveAsHelper
{
public:
    explicit PresetSaveAsHelper(IPresetManager* presetManager) noexcept : mPresetManager(presetManager) {}
    virtual ~PresetSaveAsHelper() = default;

    /** A copy of the stored record stamped now, made factory in sound-design mode, else user
        (naming its factory origin when the stored record was factory). */
    virtual PresetDataId GetPresetFromFields();
    /** True: refused (the user was told why). */
    virtual bool CheckSavePermission(const PresetDataId& record) = 0;
    /** True: refused, a file exists where the database knows no such preset. */
    virtual bool CheckCaseSensitiveOverwrite(const PresetDataId& record) = 0;
    /** True: a question is pending. */
    virtual bool ConfirmFactoryOverwrite(const PresetDataId& record) = 0;
    /** True: a question is pending. */
    virtual bool ConfirmOverwrite(const PresetDataId& record) = 0;

    IPresetManager* GetPresetManager() const noexcept { return mPresetManager; }
    const PresetDataId& GetStoredRecord() const noexcept { return mStoredRecord; }
    void SetStoredRecord(const PresetDataId& record) { mStoredRecord = record; }

protected:
    IPresetManager* mPresetManager = nullptr;
    PresetDataId mStoredRecord;
};

} // namespace Corvell::JuceCorvellLib
