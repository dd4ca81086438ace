// A preset file renamed or moved into another bank: every place that keeps its path or its name
// follows it, in this instance at once and in the others at their next tick. A place left behind
// loses what the user made: the tag files would drop the entry at the next start, the opening
// preset would bring the old name back, another host would save the old file again.

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
constexpr const char* kCategory = "preset";

/** A preset file is known by its instrument, its kind, its bank and its name. */
bool NamesPreset(const PresetDataId& id, std::uint32_t instrumentKey, const PresetDataId& before)
{
    return id.mName == before.mName && id.mPackName == before.mPackName && id.mIsFactory == before.mIsFactory
           && id.mPlaylistPreset == before.mPlaylistPreset && instrumentKey == before.mInstrumentKey;
}

/** Gives the identifiers of `preset` that name the moved preset its new name and bank (the
    values stay as they are); false when none names it. */
bool Rename(PresetData& preset, const PresetFileMove& move)
{
    bool renamed = false;
    const auto rename = [&](PresetDataId& id, std::uint32_t instrumentKey) {
        if (!NamesPreset(id, instrumentKey, move.before))
            return;
        id.mName = move.newName;
        id.mPackName = move.newBank;
        renamed = true;
    };
    rename(preset.mId, preset.GetBrowsedInstrumentKey());
    for (PresetDataId& child : preset.mChildren)
        rename(child, child.mInstrumentKey);
    return renamed;
}

void MovePresetsInTags(PresetBrowserController& controller, const std::vector<PresetFileMove>& moves)
{
    // A tag's rows hold the preset's key, which a move keeps: only the files change.
    const TagFolderLock lock(&controller);
    for (const DefaultTag& tag : kDefaultTags)
        try
        {
            TagFile file(std::string(tag.name), &controller);
            bool moved = false;
            for (const PresetFileMove& move : moves)
                moved = file.MovePreset(move.oldPath, move.newPath) || moved;
            if (moved && !TagFile::SerializeJsonFile(file.GetPath(), file.GetRecord()))
                CLog::LogError(kCategory, "Tag ", tag.name, " not rewritten for the moved presets");
        }
        catch (const std::exception& error)
        {
            CLog::LogError(kCategory, "Tag ", tag.name, " not read for the moved presets: ", error.what());
        }
}

/** The current row stays current when it is the moved preset's: stepping goes on from it. */
void MoveCurrentRow(PresetBrowserModel& model, const PresetFileMove& move)
{
    if (model.currentPresetPath.empty()
        || !IsSamePresetPath(Utf8ToPath(model.currentPresetPath), Utf8ToPath(move.oldPath)))
        return;
    BrowserPresetRecord current;
    static_cast<PresetDataId&>(current) = model.currentPresetId;
    current.mName = move.newName;
    current.mPackName = move.newBank;
    current.presetKey = model.currentPresetKey;
    current.filePath = move.newPath;
    model.SetCurrentPreset(current, move.newPath, model.currentIndex);
}

/** The opening preset is a copy of the sound chosen: its values stay, only the preset it names
    follows the move, so that a new instance lights its row and saves into its file. */
void MoveOpeningPreset(const std::string& path, const std::vector<PresetFileMove>& moves)
{
    std::error_code error;
    if (path.empty() || !fs::is_regular_file(Utf8ToPath(path), error))
        return;
    PresetData opening;
    try
    {
        std::ifstream file(Utf8ToPath(path), std::ios::binary);
        PresetData::FromTextArchive(opening, file);
    }
    catch (const std::exception& failure)
    {
        CLog::LogError(kCategory, "Opening preset not read for the moved presets: ", path, ": ", failure.what());
        return;
    }
    bool renamed = false;
    for (const PresetFileMove& move : moves)
        renamed = Rename(opening, move) || renamed;
    if (renamed && !PresetData::WritePresetFile(path, opening))
        CLog::LogError(kCategory, "Opening preset not rewritten for the moved presets: ", path);
}

/** Undo and redo load the preset states the history keeps: each that names the moved preset
    names its new file, or a redo would bring the old name back and Save would write it again. */
void MovePresetInUndoHistory(IPresetManager& manager, const PresetFileMove& move)
{
    manager.RenameInUndoHistory([&move](PresetData& preset) { return Rename(preset, move); });
}
} // namespace

std::string PresetBrowserController::GetOpeningPresetPath() const
{
    return JuceCorvellLib::GetDefaultPresetPath(GetDefaultPresetName());
}

void PresetBrowserController::FollowPresetFileMoves(const std::vector<PresetFileMove>& moves)
{
    if (!mModel || moves.empty())
        return;
    const NoticeBatch notices(*this);
    for (const PresetFileMove& move : moves)
    {
        mModel->UpdatePresetPath(move.oldPath, move.newPath);
        MoveCurrentRow(*mModel, move);
        MoveLoadedPreset(move);
    }
    MovePresetsInTags(*this, moves);
    MoveOpeningPreset(GetOpeningPresetPath(), moves);
    NotifyOtherInstances();
}

void PresetBrowserController::MoveLoadedPreset(const PresetFileMove& move)
{
    if (mPresetManager == nullptr)
        return;
    Rename(mPresetManager->GetEditedPreset(), move);
    MovePresetInUndoHistory(*mPresetManager, move);
}

bool PresetBrowserController::FollowCurrentPresetRow()
{
    if (!mModel || mModel->currentPresetKey == 0 || mModel->currentPresetPath.empty())
        return false;
    PresetBrowserModel& model = *mModel;
    const std::string path = GetPresetPathByKey(std::to_string(model.currentPresetKey));
    // Deleted: its key may be given out again, and is no longer the current preset's.
    if (path.empty())
    {
        model.currentPresetKey = 0;
        return false;
    }
    // Still in place: nothing to follow.
    std::error_code error;
    if (IsSamePresetPath(Utf8ToPath(path), Utf8ToPath(model.currentPresetPath)) || !fs::exists(Utf8ToPath(path), error))
        return false;
    // A key given out again, to a preset saved after this one was deleted, names another
    // preset: only a row that moved from the current path is the current preset moved.
    if (!model.IsPresetMovedFrom(model.currentPresetKey, model.currentPresetPath, path))
    {
        model.currentPresetKey = 0;
        return false;
    }
    const PresetDataId row = GetPresetRecordByKey(static_cast<int>(model.currentPresetKey));
    if (row.mInstrumentKey != model.currentPresetId.mInstrumentKey || row.mIsFactory != model.currentPresetId.mIsFactory
        || !model.GetPresetKeyFromPath(model.currentPresetPath).empty())
        return false;
    const PresetFileMove move { model.currentPresetId, model.currentPresetPath, row.mName, row.mPackName, path };
    MoveCurrentRow(model, move);
    MoveLoadedPreset(move);
    return true;
}

} // namespace Corvell::JuceCorvellLib
