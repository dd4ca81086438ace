// The browser controller's edits of single presets and of banks: deletion, liked state, row
// registration, bank creation, copies into a bank, bank rename and deletion, the bank menu.
// Files change first and rows second (deletion: rows first, then the file).

#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "basictools/log/CLog.h"
#include "basictools/perf/CTiming.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/DeclarativeUI/SmartComponent.h"
#include "jucecorvelllib/src/dialogs/IMessagePopup.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetFileEdits.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>
#include <utility>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
// Edits presets and banks on disk and in the database, then brings the browser back in line with
// both. Work on a bank comes down to its presets: deletion sends them through DeletePreset,
// copying through CopyPresetToBank, and a rename gathers file moves that are applied to the rows
// together. Edits that change what is listed end in a fixed order: the filter lists are refilled,
// the active filters refreshed, and the preset list rerun from them. Names and paths are checked
// before files are touched, and loops over several presets run while a NoticeBatch is alive. While
// mPopulating is set, single row updates open no transaction of their own.
constexpr const char* kCategory = "preset";
// Shared by the reads of this unit. RenameBankContents depends on the file-system check, which
// takes the bank from the folder a file lies in.
constexpr std::uint32_t kReadChecked = kPresetReadCheckFileSystem | kPresetReadConvertLegacy;

// Accepts plain digits only: "42" gives 42, while an empty text, "-1" or " 42" gives nothing.
// Callers can therefore tell a bad key from a key of 0.
std::optional<std::int64_t> ParsePresetKey(const std::string& text)
{
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return PresetQuery::ReadDecimal(text.c_str());
}

// Decides in SetCurrentPresetFavorite whether the first child stands in for the preset that holds
// it.
bool IsContainerKey(std::uint32_t key) { return key == 1 || key == 50 || key == 60; }

// The match is exact and case-sensitive, so "Pads" and "pads" count as two names.
bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// True when something other than `from` is at `to`, so that a rename would replace it (a name
// that differs only in case on such a file system is `from` itself). Unsure counts as taken.
bool IsTakenByAnother(const fs::path& from, const fs::path& to)
{
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // something in the way. The missing case is tested before the error, because a library may
    // report an error for a missing path too.
    std::error_code error;
    if (fs::symlink_status(to, error).type() == fs::file_type::not_found)
        return false;
    if (error)
        return true;
    // Renaming "Pads" to "pads" where case is ignored finds the same folder twice and is allowed.
    // If `from` cannot be compared, `to` counts as taken.
    const bool same = fs::equivalent(from, to, error);
    return !same || static_cast<bool>(error);
}
} // namespace

fs::path PresetBrowserController::GetProductPresetFolder() const
{
    // Without a model the path is empty, and anything appended to it would be relative to the
    // working directory. Callers need their own model check before they touch the disk.
    if (!mModel)
        return {};
    return mModel->GetPresetsRoot() / Utf8ToPath(GetInstrumentFolderName(static_cast<std::uint32_t>(mProductInstrumentKey)));
}

//==============================================================================
std::string PresetBrowserController::GetPresetPathByKey(const std::string& key)
{
    const auto parsed = ParsePresetKey(key);
    if (!mModel || !parsed)
        return {};
    // Stays empty when no row has the key, so an unknown key looks the same to the caller as a
    // malformed one.
    std::string path;
    mModel->GetDatabase().Execute("SELECT file_path FROM Preset_Id WHERE key_id = ?", { *parsed },
                                  Database::ReadSingleText, &path);
    return path;
}

// Refuses bundled presets, then drops the rows, then removes the file. The path decides what may
// be removed, the key decides which rows go.
bool PresetBrowserController::DeletePreset(const std::string& key, const std::string& path)
{
    if (!mModel)
        return false;
    // The bundle's presets come back with the next scan: their rows stay with them.
    if (IsPathUnderRoot(Utf8ToPath(path), mModel->GetBundledPresetsRoot()))
    {
        CLog::LogError(kCategory, "Refused to remove preset ", key, " of the bundle: ", path);
        return false;
    }
    // A key that is not a number skips the rows, but the file is still removed.
    if (const auto parsed = ParsePresetKey(key))
    {
        mModel->DeletePresetRows(*parsed, !mPopulating.load());
        NotifyOtherInstances();
    }
    // Only a file below the presets root is ever removed.
    if (std::string failure; !RemoveFileUnder(Utf8ToPath(path), mModel->GetPresetsRoot(), &failure))
    {
        // The rows are already gone here, so a false result does not mean that nothing changed.
        CLog::LogError(kCategory, "Failed to remove preset ", key, " with error : ", failure);
        return false;
    }
    return true;
}

void PresetBrowserController::DeleteSelectedPresets()
{
    if (!mModel)
        return;
    // Paths are collected before anything is deleted: the selection holds row numbers, and these
    // lose their meaning once the list is rerun. Rows outside the results are skipped.
    std::vector<std::string> paths;
    for (const std::int32_t index : mModel->selectedIndices)
        if (index >= 0 && static_cast<size_t>(index) < mModel->results.size())
            paths.push_back(mModel->results[static_cast<size_t>(index)].filePath);
    DeletePresets(paths);
}

// Deletes a set of presets and settles what is loaded afterwards. What depends on the old list,
// the banks and the loaded preset's row, is read before the first deletion.
void PresetBrowserController::DeletePresets(const std::vector<std::string>& paths)
{
    if (!mModel || paths.empty())
        return;
    std::vector<std::string> banks;
    for (const std::string& path : paths)
        if (const std::int32_t row = mModel->FindResultRow(path); row >= 0)
            banks.push_back(mModel->results[static_cast<size_t>(row)].mPackName);
    // The preset being played stays, with its unsaved edits, unless it is among those deleted.
    const std::string loaded = mModel->currentPresetPath;
    // Compared as paths and not as text, so two spellings of one file can still match.
    const bool loadedDeleted = !loaded.empty()
                               && std::any_of(paths.begin(), paths.end(), [&loaded](const std::string& path) {
                                      return IsSamePresetPath(Utf8ToPath(path), Utf8ToPath(loaded));
                                  });
    const std::int32_t remembered = loadedDeleted ? mModel->FindResultRow(loaded) : -1;
    {
        const NoticeBatch notices(*this);
        // A preset that cannot be removed does not stop the others; DeletePreset logs it and the
        // loop goes on.
        for (const std::string& path : paths)
            DeletePreset(mModel->GetPresetKeyFromPath(path), path);
    }
    // A bank left without presets leaves the lists, and no filter keeps asking for it.
    UpdateSmartFilledControllers(false);
    // Must follow the refill above, as it compares the selected banks with the names now listed.
    DeselectBanksNotListed(banks);
    RefreshActiveFilters();
    UpdatePresetList(true, true);
    // Also taken when nothing was loaded, since an empty path never counts as deleted.
    if (!loadedDeleted)
    {
        // Rows above it went: its row is found again by its file, as the list's rerun lit it.
        mModel->currentIndex = mModel->FindResultRow(loaded);
        return;
    }
    // The row number is kept, so the preset that moved up into it gets loaded. Of 5 presets,
    // deleting loaded row 1 loads the new row 1; deleting loaded row 4 leaves a count of 4, and
    // row 3 is loaded. If many rows went, say row 4 with 2 left, or the list is empty, nothing is
    // loaded.
    const auto count = static_cast<std::int32_t>(mModel->results.size());
    const std::int32_t row = remembered == count ? remembered - 1 : remembered;
    if (row < 0 || row >= count)
        return;
    if (mBrowser != nullptr)
        mBrowser->UpdateResultCount(row, ScrollsToSelection());
    LoadPresetFromIndex(row);
}

// Stores the liked mark in the file first, then in the row, the listed result and the view. A
// failed read or write returns before any of those change. With notify the preset must be the
// loaded one, because the manager, toolbar and hardware are then told about it.
bool PresetBrowserController::SetFavorite(const std::string& key, bool liked, bool notify, std::int32_t rowHint,
                                          bool updateDatabase)
{
    Corvell::CTiming timing("SetFavorite", kLogDebug, "timing");
    if (key.empty() || !mModel)
        return false;
    const std::string path = GetPresetPathByKey(key);
    PresetData preset;
    if (path.empty() || !PresetData::ReadPresetFile(path, preset, kReadChecked))
    {
        CLog::LogError(kCategory, "[PresetBrowserController::SetFavorite] Cannot read preset ", path);
        return false;
    }
    preset.mId.mIsFavorite = liked;
    // A factory preset's own file is not rewritten: its mark goes through WriteInfoFile. A user
    // preset is written back whole, which is why it was read in full above.
    const bool written = preset.mId.mIsFactory ? PresetData::WriteInfoFile(path, preset.mId)
                                                : PresetData::WritePresetFile(path, preset);
    if (!written)
    {
        CLog::LogError(kCategory, "[PresetBrowserController::SetFavorite] Cannot write preset ", path);
        return false;
    }
    // The fallback of 0 is not reached: a key that does not parse gave an empty path above and has
    // already returned.
    const std::int64_t presetKey = ParsePresetKey(key).value_or(0);
    if (updateDatabase)
    {
        mModel->SetPresetFavorite(presetKey, liked);
        NotifyOtherInstances();
    }

    std::int32_t row = -1;
    // A hint within range is used without comparing keys, so the caller must pass this preset's
    // own row. With -1 the results are searched by key.
    if (rowHint >= 0 && static_cast<size_t>(rowHint) < mModel->results.size())
        row = rowHint;
    else
        for (size_t index = 0; index < mModel->results.size(); ++index)
            if (mModel->results[index].presetKey == presetKey)
            {
                row = static_cast<std::int32_t>(index);
                break;
            }
    // The preset may be absent from the current results; the file and the database are still
    // updated then.
    if (row >= 0)
        mModel->results[static_cast<size_t>(row)].mIsFavorite = liked;
    if (mBrowser != nullptr && row >= 0)
        mBrowser->SetRowLiked(row, liked);
    if (notify)
    {
        if (mPresetManager != nullptr)
            mPresetManager->SetCurrentPresetFavorite(liked);
        if (mToolbarView != nullptr)
            mToolbarView->ShowLiked(liked);
        SendCurrentPresetToHardware(false);
    }
    Announce(preset.mId.mName + " : " + (liked ? "Liked" : "Unliked"));
    // Rerun only where the mark may change which rows show or their order. Otherwise the listed
    // row was already updated in place.
    if (updateDatabase && (mModel->browsingState.viewMode == 1 || mModel->browsingState.favoritesFirst))
        UpdatePresetList(true, true);
    return true;
}

bool PresetBrowserController::SetCurrentPresetFavorite(bool liked)
{
    if (!mModel || mPresetManager == nullptr)
        return false;
    const PresetData current = mPresetManager->GetCurrentPresetState().mPreset;
    PresetDataId id = current.mId;
    // In a container of mode 0 the mark belongs to its first child, the same slot GetPresetToSave
    // picks in that mode.
    if (IsContainerKey(id.mInstrumentKey) && id.mMode == 0 && !current.mChildren.empty())
        id = current.mChildren.front();
    const std::string path = GetPresetFilePath(id, true);
    // A row of -1 makes SetFavorite look the preset up by key.
    return !path.empty() && SetFavorite(mModel->GetPresetKeyFromPath(path), liked, true, -1, true);
}

// Returns the liked state that holds afterwards and not whether the change worked: if SetFavorite
// fails, the old state comes back. Without a model or a current path it is false.
bool PresetBrowserController::ToggleCurrentPresetFavorite()
{
    if (!mModel)
        return false;
    // Must come before the path is read, or a selection still pending would leave the previous
    // preset to be toggled.
    mModel->ApplyPendingSelection();
    const std::string path = mModel->currentPresetPath;
    if (path.empty())
        return false;
    const PresetDataId record = GetPresetRecordFromPath(path);
    const std::string key = mModel->GetPresetKeyFromPath(path);
    // The browser's current preset need not be the one loaded in the manager. Both ids are turned
    // into file paths, and the manager is told only if these are equal.
    bool notify = false;
    if (mPresetManager != nullptr)
    {
        const PresetDataId loaded = mPresetManager->GetCurrentPresetState().mPreset.mId;
        notify = BuildPresetFilePath(loaded, "", loaded.mIsFactory)
                 == BuildPresetFilePath(mModel->currentPresetId, "", mModel->currentPresetId.mIsFactory);
    }
    const bool liked = !record.mIsFavorite;
    // Its row by its file: the current index may be its place in a list shown before.
    if (!SetFavorite(key, liked, notify, mModel->FindResultRow(path), true))
        return record.mIsFavorite;
    return liked;
}

void PresetBrowserController::SetCurrentRow(const PresetDataId& record, const std::string& path)
{
    if (!mModel)
        return;
    // Gives -1 for a path not in the results; the preset still becomes current, without a row.
    const std::int32_t index = mModel->FindResultRow(path);
    BrowserPresetRecord current;
    // Fills just the PresetDataId part of the wider record; the path is set separately, and the
    // other fields keep their defaults.
    static_cast<PresetDataId&>(current) = record;
    current.filePath = path;
    mModel->SetCurrentPreset(current, path, index);
    if (mBrowser != nullptr)
        mBrowser->UpdateResultCount(index, ScrollsToSelection());
}

// Adds or updates a preset's row and its characteristic links, and returns the row's key, or 0 if
// there is none.
std::int32_t PresetBrowserController::UpdatePresetInDatabase(const PresetDataId& id, const std::string& path,
                                                             std::int64_t saveTime, bool useTransaction)
{
    if (!mModel)
        return 0;
    Database& database = mModel->GetDatabase();
    std::optional<ScopedTransaction> transaction;
    // The row and its links are committed together when this method owns the transaction. During a
    // population none is opened here, whatever the caller asked.
    if (useTransaction && !mPopulating.load())
        transaction.emplace(database);
    // A saveTime of 0 means not given: the file's write time is used, or the present time if that
    // cannot be read.
    const std::uint64_t time = saveTime != 0 ? static_cast<std::uint64_t>(saveTime)
                                             : FileWriteTimeOr(Utf8ToPath(path), NowInSeconds());
    const std::int64_t key = mModel->AddOrUpdatePreset(id, path, time);
    if (key != 0)
        mModel->LinkPresetToCharacteristics(id.mCharacteristics, key, mModel->GetCharacteristicKeys());
    if (transaction)
        transaction->Commit();
    // Comes after the commit, since another instance reading earlier would not see the new rows.
    if (key != 0)
        NotifyOtherInstances();
    return static_cast<std::int32_t>(key);
}

//==============================================================================
bool PresetBrowserController::CreateBank(const std::string& name, fs::path& folder)
{
    // Set before the checks, so the caller finds the intended path in folder even when the bank is
    // refused.
    folder = GetProductPresetFolder() / "User" / Utf8ToPath(name);
    if (!mModel || !IsValidPresetPathName(name))
        return false;
    // The folder comes before the bank's row, so a folder that cannot be made leaves no row
    // behind.
    if (!CreateBankFolder(folder))
        return false;
    mModel->GetOrAddPack(name, false);
    NotifyOtherInstances();
    UpdateSmartFilledControllers(true);
    RefreshActiveFilters();
    UpdatePresetList(true, true);
    return true;
}

void PresetBrowserController::CopyPresetsToBank(const std::string& bank, const std::vector<std::string>& paths)
{
    {
        // The inner braces end the batch before the lists are refreshed. Presets that cannot be
        // read or copied are passed over, and the rest still go through.
        const NoticeBatch notices(*this);
        for (const std::string& path : paths)
        {
            PresetData preset;
            if (PresetData::ReadPresetFile(path, preset, kReadChecked))
                CopyPresetToBank(preset, bank);
        }
    }
    UpdateSmartFilledControllers(true);
    RefreshActiveFilters();
    UpdatePresetList(true, true);
}

// Takes the preset by value because its bank and factory flag are rewritten for the copy; the
// caller's preset stays as it was.
bool PresetBrowserController::CopyPresetToBank(PresetData preset, const std::string& bank)
{
    if (!mModel || !IsValidPresetPathName(bank) || !IsValidPresetPathName(preset.mId.mName))
        return false;
    preset.mId.mPackName = bank;
    // A bank missing from the user banks makes the copy a factory preset. This flag and the bank
    // name must be set before the existence check and the path, which both work from the id.
    preset.mId.mIsFactory = !Contains(GetAllBankNames(1), bank);
    if (PresetExistsInBank(preset.mId, true))
        return false;
    const fs::path path = GetPresetFilePathOfId(preset.mId);
    // The path is built from names, so it is checked against the root before a folder or file is
    // made.
    if (!IsPathUnderRoot(path, mModel->GetPresetsRoot()))
        return false;
    std::error_code error;
    // A file left there without a row is not replaced either.
    if (fs::exists(fs::symlink_status(path, error)))
        return false;
    // The error is not looked at here: without the folder the write below fails and returns false.
    fs::create_directories(path.parent_path(), error);
    if (!PresetData::WritePresetFile(path.string(), preset))
        return false;
    mModel->AddOrUpdatePreset(preset.mId, ToGenericPath(path), NowInSeconds());
    NotifyOtherInstances();
    return true;
}

void PresetBrowserController::DeselectBanksNotListed(const std::vector<std::string>& banks)
{
    PresetBrowserFilterLists& lists = GetFilterLists();
    // A bank is toggled only while it is selected, as toggling an unselected one would select it.
    // With A and B selected and only A still listed, A stays and B is switched off.
    for (SmartFilledController* list : { &lists.banks, &lists.soundBanks })
        for (const std::string& bank : banks)
            if (Contains(list->GetSelectedNames(), bank) && !Contains(list->GetNames(), bank))
                list->ToggleSelection(bank, true, false);
}

bool PresetBrowserController::DeleteBank(const std::string& name)
{
    if (!mModel || name == "Factory")
        return false;
    if (!Contains(GetAllBankNames(2), name))
        return false;
    // An exception ends the removal part way, with some presets perhaps already gone. The cleanup
    // and refresh below therefore run in either case.
    try
    {
        DeleteBankContents(name, mProductInstrumentKey);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "Failed to delete pack:`", name, "` with error:`", e.what(), "`");
    }
    mModel->DeleteOrphanRows(true);
    UpdateSmartFilledControllers(true);
    RefreshActiveFilters();
    UpdatePresetList(true, true);
    // Presets that could not be removed (the bundle's) keep their bank.
    return !Contains(GetAllBankNames(2), name);
}

// Removes the presets first, then the bank's side files, then its emptied folders, and last its
// row.
void PresetBrowserController::DeleteBankContents(const std::string& name, std::int32_t instrumentKey)
{
    // The name becomes part of several paths below, so it must be valid as a single path element.
    if (!mModel || !IsValidPresetPathName(name))
        return;
    const NoticeBatch notices(*this);
    const fs::path& root = mModel->GetPresetsRoot();
    std::vector<std::string> instrumentFolders;
    // Factory and user banks of that name: the list shows them as one bank.
    for (const PresetDataId& preset : GetPresetsByTypesAndPacks(PresetQuery::kAnyMode, name, 2, "",
                                                                PresetQuery::kAllInstruments, "", {}, false))
    {
        // Limits the deletion to one instrument, unless kRegisteredInstruments is passed. The same
        // bank under other instruments then keeps its presets.
        if (instrumentKey != PresetQuery::kRegisteredInstruments
            && preset.mInstrumentKey != static_cast<std::uint32_t>(instrumentKey))
            continue;
        // Noted before the file is looked up, so the folder is tidied even if a preset's file is
        // not found.
        const std::string folder = GetInstrumentFolderName(preset.mInstrumentKey);
        if (!Contains(instrumentFolders, folder))
            instrumentFolders.push_back(folder);
        const std::string path = GetPresetFilePath(preset, true);
        if (path.empty())
            continue;
        DeletePreset(mModel->GetPresetKeyFromPath(path), path);
    }
    RemoveFileUnder(root / (Utf8ToPath(name).string() + ".json"), root);
    // The bank's own picture; the shared folder holds every bank's files, whatever their names.
    std::string images;
    try
    {
        images = Resources::GetImagesPacksFolder();
    }
    catch (const std::exception&)
    {
    }
    std::error_code error;
    // If the folder lookup threw, images is still empty and the picture is left alone.
    if (!images.empty())
        RemoveFileUnder(Utf8ToPath(images) / (Utf8ToPath(name).string() + ".png"), Utf8ToPath(images));
    for (const std::string& folder : instrumentFolders)
        for (const char* kind : { "Factory", "User" })
        {
            // A bank seldom fills both kinds, so a missing folder is normal. Only one that is
            // still there after the attempt is logged.
            const fs::path bankFolder = root / Utf8ToPath(folder) / kind / Utf8ToPath(name);
            // Side files (liked marks, tags) keep a folder: it stays, and says why.
            if (!RemoveEmptyFolderUnder(bankFolder, root) && fs::is_directory(fs::symlink_status(bankFolder, error)))
                CLog::LogError(kCategory, "Failed to remove:`", bankFolder.string(), "` with error:`",
                               std::make_error_code(std::errc::directory_not_empty).message(), "`");
        }
    // The bank's row survives while a preset still refers to it, such as one of another instrument
    // or a bundled one.
    mModel->GetDatabase().Execute("DELETE FROM Packs WHERE name = ? AND key_id NOT IN (SELECT pack FROM Preset_Id)",
                                  { name });
    NotifyOtherInstances();
}

// Makes all its checks before anything moves, so a refusal leaves files and rows as they were. The
// reason is stored in refusal when the caller passes one.
bool PresetBrowserController::RenameBank(const std::string& oldName, const std::string& newName, std::string* refusal)
{
    const auto refuse = [refusal](std::string reason) {
        if (refusal != nullptr)
            *refusal = std::move(reason);
        return false;
    };
    if (!mModel || oldName == "Factory" || oldName == "Patchery Factory")
        return refuse("This bank cannot be renamed.");
    if (!IsValidPresetPathName(newName) || CheckNameValidity(newName) != NameOk)
    {
        const std::int32_t code = CheckNameValidity(newName);
        // A name can pass CheckNameValidity and still be no valid path name. There is no error
        // code for that case here, so -1 is passed for the message.
        return refuse(GetNameErrorMessage("bank", code != NameOk ? code : -1));
    }
    const std::vector<std::string> user = GetAllBankNames(1);
    if (!Contains(user, oldName))
        return refuse("This bank cannot be renamed.");
    // Compares exactly, so a change of case alone, "Pads" to "pads", gets past this point and is
    // judged by the folder check below.
    if (Contains(user, newName))
        return refuse(GetNameErrorMessage("bank", NameExists));
    // A folder of the new name holds someone else's files: the rename would mix them in.
    const fs::path& root = mModel->GetPresetsRoot();
    // A bank may have a folder under several instruments. Each one that holds a preset is checked
    // first, so the rename does not stop halfway over a taken name.
    for (const PresetDataId& preset : GetPresetsByTypesAndPacks(PresetQuery::kAnyMode, oldName, 1, "",
                                                                PresetQuery::kAllInstruments, "", {}, false))
    {
        const fs::path banks = root / Utf8ToPath(GetInstrumentFolderName(preset.mInstrumentKey)) / "User";
        if (!root.empty() && IsTakenByAnother(banks / Utf8ToPath(oldName), banks / Utf8ToPath(newName)))
        {
            const std::string taken = (banks / Utf8ToPath(newName)).string();
            CLog::LogError(kCategory, "Cannot rename bank `", oldName, "` to `", newName, "`: `", taken,
                           "` already exists");
            return refuse("A folder named " + newName + " already exists:\n" + taken
                          + "\nPlease choose another name.");
        }
    }
    RenameBankContents(oldName, newName);
    UpdateSmartFilledControllers(true);
    RefreshActiveFilters();
    UpdatePresetList(true, true);
    return true;
}

// Moves the bank's folders and picture, rewrites the bank name in the moved files, then points
// rows and tags to the new paths.
void PresetBrowserController::RenameBankContents(const std::string& oldName, const std::string& newName)
{
    if (!mModel || mModel->GetPresetsRoot().empty())
        return;
    const NoticeBatch notices(*this);
    const fs::path& root = mModel->GetPresetsRoot();
    // Held from the folder's move until the rows and the tags have followed: a population in
    // between would find the presets gone and drop both.
    const TagFolderLock tagsLock(root);
    std::vector<PresetFileMove> moves;
    std::string imageFolder;
    try
    {
        imageFolder = Resources::GetSharedFolder() + "/images/zy8_images/packs";
    }
    catch (const std::exception& e)
    {
        CLog::LogDebug(kCategory, "No image found for this preset bank. error : ", e.what());
    }
    // The picture belongs to the bank and not to a preset, so it is moved at most once over the
    // loop. Without an image folder it counts as done from the start.
    bool imageDone = imageFolder.empty();
    for (const PresetDataId& preset : GetPresetsByTypesAndPacks(PresetQuery::kAnyMode, oldName, 1, "",
                                                                PresetQuery::kAllInstruments, "", {}, false))
    {
        const fs::path instrument = root / Utf8ToPath(GetInstrumentFolderName(preset.mInstrumentKey));
        const fs::path oldFolder = instrument / "User" / Utf8ToPath(oldName);
        const fs::path newFolder = instrument / "User" / Utf8ToPath(newName);
        std::error_code error;
        const fs::path oldImage = Utf8ToPath(imageFolder) / (oldName + ".png");
        const fs::path newImage = Utf8ToPath(imageFolder) / (newName + ".png");
        if (!imageDone && fs::exists(oldImage, error))
        {
            imageDone = true;
            // A picture of the new name (a factory bank's, one left behind) is never replaced:
            // this bank's own picture stays under its old name.
            if (IsTakenByAnother(oldImage, newImage))
                CLog::LogError(kCategory, "Bank picture `", oldImage.string(), "` kept under its old name: `",
                               newImage.string(), "` already exists");
            else
                fs::rename(oldImage, newImage, error);
            if (error)
                CLog::LogDebug(kCategory, "No image found for this preset bank. error : ", error.message());
        }
        // The folder moves whole; a folder already at the new place is never merged over.
        if (fs::is_directory(fs::symlink_status(oldFolder, error)))
            MoveFolderUnder(oldFolder, newFolder, root);
        // The first preset of an instrument moves the whole folder; for the next ones the old
        // folder is gone and the move is skipped. Both paths are still worked out per preset, so
        // "User/Pads/Soft" pairs with "User/Air/Soft".
        const std::string oldPath = MakeCanonicalPath(oldFolder / Utf8ToPath(preset.mName));
        const std::string newPath = MakeCanonicalPath(newFolder / Utf8ToPath(preset.mName));
        // A file that did not arrive, for instance because its folder could not be moved, gets no
        // entry in moves, so its old path is not replaced.
        if (!fs::exists(Utf8ToPath(newPath), error))
            continue;
        // Reading with the file-system check gives the bank of the file's new folder.
        PresetData moved;
        if (PresetData::ReadPresetFile(newPath, moved, kReadChecked))
        {
            moved.mId.mPackName = newName;
            PresetData::WritePresetFile(newPath, moved);
        }
        // Recorded even if the file could not be read or rewritten, because it lies at the new
        // path either way.
        moves.push_back({ preset, oldPath, preset.mName, newName, newPath });
    }
    // Runs once the loop is over, while tagsLock is still held, and before the bank's own row is
    // renamed.
    FollowPresetFileMoves(moves);
    mModel->RenamePack(oldName, newName);
    NotifyOtherInstances();
    // Clears what may remain of the old folder under the product's instrument, and only if it is
    // empty.
    RemoveEmptyFolderUnder(GetProductPresetFolder() / "User" / Utf8ToPath(oldName), root);
}

ContextMenuDescription PresetBrowserController::GetBankMenu(const std::vector<std::string>& paths,
                                                            IMessagePopup* messagePopup, ITextInputPopup* inputPopup)
{
    ContextMenuDescription description;
    if (!mModel)
        return description;
    juce::PopupMenu submenu;
    std::vector<std::string> names;
    // The names are read when the menu is built; a bank added later shows up in the next menu.
    mModel->GetDatabase().Execute("SELECT name FROM Packs WHERE factory = 0", Database::CollectFirstColumn, &names);
    // Name and paths are captured by value, because the action runs after this method has
    // returned. The controller, and the popups captured for "+ New Bank", are held as plain
    // pointers and must outlive the menu.
    for (const std::string& name : names)
        submenu.addItem(juce::String::fromUTF8(name.c_str()), true, false,
                        [this, name, paths] { CopyPresetsToBank(name, paths); });
    submenu.addItem("+ New Bank", true, false,
                    [this, paths, messagePopup, inputPopup] { ShowNewBankPopup(paths, messagePopup, inputPopup); });
    description.submenus.emplace("Copy To Bank", std::move(submenu));
    return description;
}

void PresetBrowserController::ShowNewBankPopup(const std::vector<std::string>& paths, IMessagePopup* messagePopup,
                                               ITextInputPopup* inputPopup)
{
    auto confirm = [this, paths, messagePopup](const std::string& name) {
        return ConfirmNewBank(name, paths, messagePopup);
    };
    // The given popup takes precedence over the GUI factory's. With neither, nothing is shown and
    // no bank is made.
    if (inputPopup != nullptr)
        inputPopup->Show("New bank", "New bank", "\xEE\xA8\x92", kMaxNameFieldLength, std::string(AllowedNameCharacters), confirm);
    else if (mGuiFactory != nullptr)
        mGuiFactory->ShowNewBankPopup(confirm);
}

bool PresetBrowserController::ConfirmNewBank(const std::string& name, const std::vector<std::string>& paths,
                                             IMessagePopup* messagePopup)
{
    // Two rules apply: the characters and length of a typed name, then its fitness as a path. A
    // name that fails only the second is reported as NameReserved.
    std::int32_t code = CheckNameValidity(name);
    if (code == NameOk && !IsValidPresetPathName(name))
        code = NameReserved;
    if (code != NameOk)
    {
        // The popup only explains the refusal; without one the name is turned down silently.
        if (messagePopup != nullptr)
        {
            messagePopup->Reset();
            messagePopup->SetTitleText("Cannot create bank");
            messagePopup->SetMessage(GetNameErrorMessage("bank", code));
            messagePopup->GetComponent()->OpenComponent();
        }
        return false;
    }
    // Spans both the creation and the copy, so the batch inside CopyPresetsToBank is nested in
    // this one.
    const NoticeBatch notices(*this);
    fs::path folder;
    try
    {
        CreateBank(name, folder);
    }
    catch (const std::exception& e)
    {
        // A file holds the bank folder's place: nothing can be copied there.
        CLog::LogError(kCategory, "Cannot create bank ", name, ": ", e.what());
        return false;
    }
    CopyPresetsToBank(name, paths);
    // True means the name was accepted and the copy was run; presets that were passed over do not
    // change it.
    return true;
}

} // namespace Corvell::JuceCorvellLib
