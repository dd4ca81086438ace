#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include "jucecorvelllib/src/Preset/IPresetManager.h"

namespace Corvell::JuceCorvellLib
{

void PresetBrowserController::SetViewMode(int mode, bool clearFilters) { (void) mode; (void) clearFilters; }
int PresetBrowserController::GetViewMode() const { return 0; }
int PresetBrowserController::LoadNextPreset(bool wrap) { (void) wrap; return -1; }
int PresetBrowserController::LoadPreviousPreset(bool wrap) { (void) wrap; return -1; }
bool PresetBrowserController::LoadPresetFromIndex(int row) { (void) row; return false; }

bool PresetBrowserController::LoadPresetFromPath(int async, int target, const std::string& path, int readFlags)
{
    if (target == 0 && path.empty())
        return false;
    PresetLoadRequest request;
    request.mPath = path;
    request.mPart = target;
    request.mInstrumentKey = static_cast<std::uint32_t>(mProductInstrumentKey);
    request.mReadOption = readFlags & ~2;
    request.mNotify = false;
    request.mAsync = async;
    SubmitLoadRequest(request);
    return true;
}

void PresetBrowserController::SubmitLoadRequest(const PresetLoadRequest& request)
{
    OnLoadRequest(request.mPath);
    if (mPresetManager != nullptr)
        mPresetManager->RequestPresetLoad(request);
}

void PresetBrowserController::NotifyPresetLoaded(bool skip) { (void) skip; }
PresetDataId PresetBrowserController::BrowsePresets(BrowseStep step) { (void) step; return {}; }
void PresetBrowserController::LoadBrowsedPreset() {}
bool PresetBrowserController::HandleKeyPress(int keyCode) { (void) keyCode; return false; }
bool PresetBrowserController::IsToolbarPopupShown() const { return mToolbarView != nullptr && mToolbarView->IsPopupShown(); }
bool PresetBrowserController::IsPlaylistActive() const { return false; }
void PresetBrowserController::BrowseAndLoadPreset(int step) { (void) step; }
void PresetBrowserController::LoadPendingRow() {}
void PresetBrowserController::LoadFirstResultRow() {}
PresetDataId PresetBrowserController::GetCurrentPreset() const { return {}; }
bool PresetBrowserController::SelectResultRowByPath(const std::string& path) { (void) path; return false; }
void PresetBrowserController::SetSearchText(const std::string& text) { (void) text; }
std::vector<PresetDataId> PresetBrowserController::GetCurrentResults() const { return {}; }

PresetDataId PresetBrowserController::GetPresetRecordByKey(int key) { (void) key; return {}; }
PresetDataId PresetBrowserController::GetPresetRecordFromPath(const std::string& path) { (void) path; return {}; }
bool PresetBrowserController::PresetExistsInBank(const PresetDataId& id, bool checkFactory) { (void) id; (void) checkFactory; return false; }
bool PresetBrowserController::PresetNameExists(const std::string& name) { (void) name; return false; }
bool PresetBrowserController::BankExists(const std::string& name) { (void) name; return false; }
std::string PresetBrowserController::GetPresetFilePath(const PresetDataId& id, bool flag) { (void) id; (void) flag; return {}; }
std::filesystem::path PresetBrowserController::GetPresetFilePathOfId(const PresetDataId& id) const { (void) id; return {}; }

void PresetBrowserController::BuildBrowseTree() {}
BrowseDisplay PresetBrowserController::GetBrowseDisplay() const { return {}; }

void PresetBrowserController::setToolbarComponent(BrowserToolbarPreset* toolbar) { mToolbar = toolbar; }
void PresetBrowserController::setBrowserComponent(IPresetBrowserView* browser) { mBrowser = browser; }
void PresetBrowserController::resetBrowserComponent() { mBrowser = nullptr; }
bool PresetBrowserController::CanSaveCurrentPreset() { return CanOverwriteCurrentPreset(); }
bool PresetBrowserController::HasNoMultiSelection() const { return mBrowser == nullptr || mBrowser->GetSelectedRows().size() < 2; }
bool PresetBrowserController::CanOverwriteCurrentPreset() { return false; }
void PresetBrowserController::RefilterIfShowingAll() {}

std::int32_t PresetBrowserController::UpdatePresetInDatabase(const PresetDataId& id, const std::string& path,
                                                             std::int64_t saveTime, bool useTransaction)
{
    (void) id; (void) path; (void) saveTime; (void) useTransaction;
    return 0;
}
bool PresetBrowserController::DeletePreset(const std::string& key, const std::string& path) { (void) key; (void) path; return false; }
void PresetBrowserController::DeleteSelectedPresets() {}
bool PresetBrowserController::SetFavorite(const std::string& key, bool liked, bool notify, std::int32_t rowHint, bool updateDatabase)
{
    (void) key; (void) liked; (void) notify; (void) rowHint; (void) updateDatabase;
    return false;
}
void PresetBrowserController::SetCurrentPresetFavorite(bool liked) { (void) liked; }
bool PresetBrowserController::ToggleCurrentPresetFavorite() { return false; }
void PresetBrowserController::SetCurrentRow(const PresetDataId& record, const std::string& path) { (void) record; (void) path; }
std::string PresetBrowserController::GetPresetPathByKey(const std::string& key) { (void) key; return {}; }
bool PresetBrowserController::SavePresetAs(const PresetDataId& target, std::uint32_t part) { (void) target; (void) part; return false; }
void PresetBrowserController::SaveCurrentPreset(bool saveAs) { (void) saveAs; }
bool PresetBrowserController::CreateBank(const std::string& name, std::filesystem::path& folder) { (void) name; (void) folder; return false; }
bool PresetBrowserController::DeleteBank(const std::string& name) { (void) name; return false; }
bool PresetBrowserController::RenameBank(const std::string& oldName, const std::string& newName) { (void) oldName; (void) newName; return false; }
void PresetBrowserController::ShowNewBankPopup() {}

} // namespace Corvell::JuceCorvellLib
