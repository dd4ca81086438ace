#pragma once

#include "jucecorvelllib/src/Preset/PresetData.h"

namespace Corvell::JuceCorvellLib
{

class IPresetManager;

/** What a save popup tells its owner. */
class SavePopupListener
{
public:
    virtual ~SavePopupListener() = default;

    /** The user confirmed a save of `record`; the popup closes right after. */
    virtual void PopupSaveOk(const PresetDataId& record) = 0;
    /** The popup closed. */
    virtual void PopupClosed() {}
};

/** Makes the record a save popup writes from the record it was opened for.
    @code
    helper.SetSourceRecord(manager.GetEditedPreset().mId);
    PresetDataId toWrite = helper.GetPresetToSave();
    @endcode
    Message thread only; the manager must outlive the helper. */
class PresetSaveAsHelper
{
public:
    explicit PresetSaveAsHelper(IPresetManager* manager) noexcept : mManager(manager) {}
    virtual ~PresetSaveAsHelper() = default;

    /** A copy of the source stamped with the current time: a factory record in sound-design
        mode, else a user record that names the factory preset it came from. */
    virtual PresetDataId GetPresetToSave();

    void SetSourceRecord(const PresetDataId& record) { mSourceRecord = record; }
    const PresetDataId& GetSourceRecord() const noexcept { return mSourceRecord; }
    IPresetManager* GetPresetManager() const noexcept { return mManager; }

protected:
    IPresetManager* mManager = nullptr;
    PresetDataId mSourceRecord;
};

} // namespace Corvell::JuceCorvellLib
