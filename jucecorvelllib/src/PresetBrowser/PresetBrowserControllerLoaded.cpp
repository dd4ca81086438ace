// The loaded preset's author, comment, like, types and characteristics are its file's, as its
// name and bank are its file's place: the preset manager's copy takes them back from the file at
// a load that did not read the file (the opening preset's record, a host's state) and whenever
// another instance may have changed it. A copy kept as it was would show old values, and write
// them back over the other host's at the next save. A preset whose file and row are gone is
// shown as unsaved.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserViews.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <filesystem>
#include <system_error>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
// As a preset of the list is read for its load.
constexpr std::uint32_t kReadAsLoaded = kPresetReadCheckFileSystem;

/** The loaded preset as its file names it; null when it names no file of its own: nothing
    loaded yet, a playlist's copy (the playlist keeps that one), a container of parts. */
const PresetData* FileBackedPreset(const IPresetManager* manager)
{
    if (manager == nullptr)
        return nullptr;
    const PresetData& loaded = manager->GetEditedPreset();
    const PresetDataId& id = loaded.mId;
    if (id.mName.empty() || id.mPackName.empty() || id.mPlaylistPreset != 0 || IsContainerInstrumentKey(id.mInstrumentKey))
        return nullptr;
    return &loaded;
}
} // namespace

bool PresetBrowserController::IsPresetGone(const PresetDataId& id)
{
    if (!mModel)
        return false;
    const fs::path path = GetPresetFilePathOfId(id);
    std::error_code error;
    return !path.empty() && !fs::exists(path, error) && !error && mModel->GetPresetKeyFromPath(path.string()).empty();
}

bool PresetBrowserController::IsSamePresetRow(std::int64_t key, const std::string& knownPath)
{
    if (!mModel || key == 0 || knownPath.empty())
        return false;
    const std::string path = GetPresetPathByKey(std::to_string(key));
    if (path.empty())
        return false;
    return IsSamePresetPath(Utf8ToPath(path), Utf8ToPath(knownPath)) || mModel->IsPresetMovedFrom(key, knownPath, path);
}

bool PresetBrowserController::ReadLoadedPresetFile()
{
    const PresetData* loaded = FileBackedPreset(mPresetManager);
    if (loaded == nullptr || !mModel)
        return false;
    PresetDataId named = loaded->mId;
    named.mInstrumentKey = loaded->GetBrowsedInstrumentKey();
    const fs::path path = GetPresetFilePathOfId(named);
    std::error_code error;
    if (!path.empty() && fs::exists(path, error))
    {
        PresetDataId file;
        if (!PresetData::ReadPresetId(path.string(), file, kReadAsLoaded))
            return false;
        if (!mModel->currentPresetPath.empty() && IsSamePresetPath(Utf8ToPath(mModel->currentPresetPath), path))
            mModel->currentPresetId.TakeDescriptiveFields(file);
        return mPresetManager->GetEditedPreset().mId.TakeDescriptiveFields(file);
    }
    if (!IsPresetGone(named))
        return false;
    // Its key may be given to the next preset saved: it is no longer this one's.
    if (!mModel->currentPresetPath.empty() && IsSamePresetPath(Utf8ToPath(mModel->currentPresetPath), path))
        mModel->currentPresetKey = 0;
    if (mPresetManager->IsCurrentPresetModified())
        return false;
    CLog::LogNotice("preset", "The loaded preset's file is gone: ", path.string());
    mPresetManager->MarkCurrentPresetModified();
    return true;
}

void PresetBrowserController::ShowLoadedPreset()
{
    // The list keeps its selection and its scroll: only what names the loaded preset changes.
    if (mToolbarView != nullptr)
        mToolbarView->ShowLoadedPreset();
    if (mBrowser != nullptr)
        mBrowser->RefreshPresetDisplay();
}

bool PresetBrowserController::FollowLoadedPresetFile()
{
    const bool changed = ReadLoadedPresetFile();
    if (changed)
        ShowLoadedPreset();
    return changed;
}

bool PresetBrowserController::FollowLoadedPreset()
{
    const bool moved = FollowCurrentPresetRow();
    const bool read = ReadLoadedPresetFile();
    if (moved || read)
        ShowLoadedPreset();
    return moved || read;
}

} // namespace Corvell::JuceCorvellLib
