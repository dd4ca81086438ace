// The toolbar's import of preset files and archives, playlist archives, SysEx files and backups,
// with the shared message popup as wait notice and report.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/DeclarativeUI/UIBuilder.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/PlaylistController.h"
#include "jucecorvelllib/src/dialogs/MessagePopup.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"
#include "jucecorvelllib/src/widgets/text/TextBox.h"

#include <boost/any.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <utility>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Takes an import from the file dialog to its final report. Import shows a wait notice and opens
// the dialog; the answer goes to ImportChosenFile, which picks a route by file extension and
// leaves anything it does not recognise to ImportPresetFile. One shared popup is both notice and
// report, so every route takes the notice down before it reports. The dialog answers later, so its
// callback holds the toolbar through a SafePointer and catches exceptions itself. ShowImportEnd
// closes the routes that stored something and refreshes the preset list.
constexpr const char* kSysExExtension = ".syx";
constexpr const char* kImportErrorText = "An error occured while importing ";
constexpr std::int32_t kReadForLoad = 1;

/** A path as the messages show it: "/" between its parts. */
std::string DisplayPath(std::string path)
{
    // Changes only the text for popups and logs; file access keeps the path as it came.
    // "Bank\Lead.ksp" shows as "Bank/Lead.ksp".
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

/** Emits the panel's string signal `name` when the panel is a signal owner that has it. */
void EmitPanelSignal(IPresetBrowserView* panel, const std::string& name, const std::string& value)
{
    // A cross-cast: the panel's interface need not be a signal owner, and a null panel gives null
    // here as well.
    auto* signals = dynamic_cast<DeclarativeUI::Signals*>(panel);
    DeclarativeUI::RegistryEntry entry;
    if (signals == nullptr || !signals->GetSignal(name, entry) || entry.type != DeclarativeUI::e_void_string)
        return;
    // The pointer form of any_cast yields null on another type instead of throwing. The entry
    // holds a pointer to the signal, hence the double dereference.
    if (auto* const* signal = boost::any_cast<boost::signals2::signal<void(const std::string&)>*>(&entry.value))
        (**signal)(value);
}

juce::String ToJuce(const std::string& text) { return juce::String::fromUTF8(text.c_str()); }
} // namespace

IFileChooser& BrowserToolbarPreset::GetFileChooser()
{
    // A chooser that was set from outside wins. Otherwise a JUCE one is made on first use and kept
    // in the member, so the returned reference outlives this call and later calls share the
    // chooser.
    if (mFileChooser != nullptr)
        return *mFileChooser;
    if (mDefaultFileChooser == nullptr)
        mDefaultFileChooser = std::make_shared<JuceFileChooser>();
    return *mDefaultFileChooser;
}

void BrowserToolbarPreset::ShowWaitNotice(const std::string& title, const std::string& message, bool closable)
{
    // Without a popup the notice is skipped and the import or export still goes on.
    if (mMessagePopup == nullptr)
        return;
    MessagePopup& popup = *mMessagePopup;
    // While another request shows, this one waits its turn and its parts are not ours to touch.
    const bool queued = popup.isVisible();
    popup.Reset();
    // Clears just the two close flags and leaves the others as they were. A notice opened this way
    // cannot be clicked or escaped away, so each way out of the caller has to reach
    // HideWaitNotice.
    if (!closable)
        popup.SetTopLevelFlags(static_cast<std::uint8_t>(popup.GetTopLevelFlags()
                                                         & ~(ATopLevelComponent::kCloseOnClick
                                                             | ATopLevelComponent::kCloseOnEscape)));
    popup.SetTitleText(title);
    popup.SetMessage(message);
    popup.SetButton(1, "Please wait", [] { return true; }, true);
    if (Button* button = popup.mButtons[0].mButton; button != nullptr && !queued)
    {
        button->CloseComponent();
        button->setVisible(false);
    }
    popup.OpenComponent();
}

void BrowserToolbarPreset::HideWaitNotice()
{
    // The visibility test makes a second call harmless, as when an exception handler runs after a
    // route already hid the notice. It closes whatever the shared popup shows, so call it before a
    // report, never after one.
    if (mMessagePopup != nullptr && mMessagePopup->isVisible())
        mMessagePopup->CloseComponent();
}

void BrowserToolbarPreset::ShowPopupMessage(const std::string& title, const std::string& message)
{
    if (mMessagePopup == nullptr)
        return;
    mMessagePopup->Reset();
    mMessagePopup->SetTitleText(title);
    mMessagePopup->SetMessage(message);
    mMessagePopup->OpenComponent();
}

void BrowserToolbarPreset::ImportBackupFile(const std::wstring& path)
{
    (void) path;
    // Nothing to restore here; the notice opened without a way to close it must not stay.
    HideWaitNotice();
}

void BrowserToolbarPreset::Import(const std::string& wildcard)
{
    // Fetched before the notice opens: should this throw, no unclosable notice is left on screen.
    PresetBrowserController& controller = GetController();
    const IPlaylistController* playlists = controller.GetPlaylistController();
    // Without a playlist controller a temporary base object supplies the extension.
    // ImportChosenFile uses the same expression, so a file offered here is recognised there.
    const std::string playlistExtension =
        playlists != nullptr ? playlists->GetExportExtension() : IPlaylistController().GetExportExtension();
    // The playlist extension brings its own dot. With ".abc", a wildcard of "*.ksp" and SysEx
    // available, the result is "*.abc;*.ksp;*.syx".
    std::string patterns = "*" + playlistExtension;
    if (!wildcard.empty())
        patterns += ";" + wildcard;
    if (mPresetManager->CanImportSysEx())
        patterns += std::string(";*") + kSysExExtension;

    ShowWaitNotice("Import", "Importing, please wait . . .", false);

    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::File;
    request.mTitle = "Import";
    request.mStart = ExistingDialogFolder(mLastBrowseFolder);
    request.mPatterns = patterns;
    juce::Component::SafePointer<BrowserToolbarPreset> self(this);
    ChooseOverEditor(GetFileChooser(), request, *this, [self](const std::vector<std::string>& paths) {
        if (self == nullptr)
            return;
        // An empty answer means nothing was chosen. The user cannot close the notice, so it is
        // closed here.
        if (paths.empty())
        {
            self->HideWaitNotice();
            return;
        }
        try
        {
            self->ImportChosenFile(paths.front());
            // The chips follow the banks the import selected: only the answer knows them.
            if (self != nullptr)
                self->GetController().GetActiveFilters().Refresh();
        }
        catch (const std::exception& e)
        {
            // The dialog's answer arrives from the event loop: nothing may leave this call.
            CORVELL_LOG_ERROR("preset", kImportErrorText, paths.front(), " : ", e.what());
            self->HideWaitNotice();
            self->ShowPopupMessage("Error", kImportErrorText + DisplayPath(paths.front()));
        }
    });
}

void BrowserToolbarPreset::ImportChosenFile(const std::string& path)
{
    const juce::File file(ToJuce(path));
    // Both sides of each comparison are upper-cased, so "Song.SYX" matches ".syx". JUCE returns
    // the extension with its dot.
    const std::string extension = file.getFileExtension().toUpperCase().toStdString();
    // Set before the import is tried, so the next dialog starts in this folder even after a
    // failure.
    mLastBrowseFolder = file.getParentDirectory();
    PresetBrowserController& controller = GetController();
    IPlaylistController* playlists = controller.GetPlaylistController();
    const std::string playlistExtension =
        playlists != nullptr ? playlists->GetExportExtension() : IPlaylistController().GetExportExtension();
    const std::string backupExtension = controller.GetBackupFileExtension();
    const auto upper = [](const std::string& text) { return ToJuce(text).toUpperCase().toStdString(); };

    if (extension == upper(kSysExExtension))
    {
        // Tells success from failure only; nothing here loads or stores what it holds. A file that
        // no longer exists leaves it empty and ends in the same error.
        std::vector<PresetData> converted;
        if (file.existsAsFile())
            mPresetManager->ImportSysEx(path, converted, file.getFileNameWithoutExtension().toStdString());
        if (converted.empty())
        {
            HideWaitNotice();
            ShowPopupMessage("Error", "The Sysex file could not be converted.");
            return;
        }
        ShowImportEnd("Import", "Presets imported successfully.", {});
        return;
    }
    if (extension == upper(playlistExtension))
    {
        // Only the concrete controller can start an import. A null or different one gives null
        // here and falls through to the error below.
        auto* controllerOfPlaylists = dynamic_cast<PlaylistController*>(playlists);
        if (controllerOfPlaylists != nullptr && controllerOfPlaylists->StartImport(std::filesystem::path(path)))
        {
            // The playlist goes on importing in the background.
            ShowImportEnd("Import", "Presets imported successfully.", {});
            return;
        }
        HideWaitNotice();
        ShowPopupMessage("Error", kImportErrorText + DisplayPath(path));
        CORVELL_LOG_ERROR("playlist", kImportErrorText, DisplayPath(path));
        return;
    }
    // Unlike the playlist extension this one comes without a dot, so one is added. An empty one
    // means there is no backup format to match.
    if (!backupExtension.empty() && extension == upper("." + backupExtension))
    {
        ImportBackupFile(file.getFullPathName().toWideCharPointer());
        return;
    }

    std::vector<PresetDataId> failed;
    const bool success = ImportPresetFile(path, failed);
    // Named failures come first, whatever the return value: a partly imported archive gives a
    // warning with one name per line. The plain error is for a failure without names.
    if (!failed.empty())
    {
        std::string details;
        for (const PresetDataId& id : failed)
            details += id.mName + "\n";
        ShowImportEnd("Warning", kImportErrorText + DisplayPath(path) + ". List of preset in error :", details);
    }
    else if (!success)
    {
        HideWaitNotice();
        ShowPopupMessage("Error", kImportErrorText + DisplayPath(path));
    }
    else
        ShowImportEnd("Import", "Presets imported successfully.", {});
}

bool BrowserToolbarPreset::ImportPresetFile(const std::string& path, std::vector<PresetDataId>& failed)
{
    std::vector<PresetData> imported;
    // The library may have given a preset another bank or name than the archive's.
    std::vector<PresetDataId> saved;
    bool success = true;
    try
    {
        // The callback lets the preset manager settle each preset's sample files while the archive
        // is being read. Storing follows in the same try, so an exception from either step becomes
        // a false return.
        success = JuceCorvellLib::Import(std::filesystem::path(path), imported, failed,
                                         [this](PresetData& preset, std::vector<FileToImport>& files) {
                                             mPresetManager->ResolveImportedSampleFiles(preset, files, false);
                                         });
        if (success)
            saved = mPresetManager->AddPresetsToDataBase(imported, true);
    }
    catch (const std::exception& e)
    {
        CORVELL_LOG_ERROR("preset", kImportErrorText, DisplayPath(path), " : ", e.what());
        return false;
    }
    // With nothing read, the reader's own verdict stands; the failed list may still say why.
    if (imported.empty())
        return success;
    // Presets were read but none was stored. Past this point saved has at least one entry, which
    // the front() calls below rely on.
    if (saved.empty())
        return false;

    PresetBrowserController& controller = GetController();
    if (mUpdateFiltersAfterImport)
    {
        // One entry per stored preset, so three presets of bank "A" give "A" three times. The
        // panel shows the first bank only.
        std::vector<std::string> banks;
        for (const PresetDataId& id : saved)
            banks.push_back(id.mPackName);
        PacksController& packs = controller.GetFilterLists().banks;
        packs.SetSelectedNames(banks, true);
        if (IPresetBrowserView* panel = controller.GetBrowserView())
        {
            EmitPanelSignal(panel, "SetBankName", banks.front());
            EmitPanelSignal(panel, "SetBankImage", packs.GetEntryImage(banks.front()));
        }
    }
    // Only a lone preset is loaded at once; a larger import leaves the current sound alone.
    if (imported.size() == 1)
    {
        const PresetDataId& current = mPresetManager->GetEditedPreset().mId;
        const PresetDataId& id = saved.front();
        if (current.mInstrumentKey != 60 && current.mInstrumentKey != id.mInstrumentKey)
            return false; // the library has it, but this instrument cannot play it
        // A copy, because the save path depends on the factory flag, and that follows the current
        // mode rather than the archive.
        PresetDataId stored = id;
        stored.mIsFactory = mPresetManager->IsSoundDesignMode();
        PresetLoadRequest request;
        request.mPath = mPresetManager->GetPresetSavePath(stored);
        request.mPart = 0;
        // The loaded preset's key, not the imported one's: the two can differ when the current key
        // is 60, which skips the check above.
        request.mInstrumentKey = current.mInstrumentKey;
        request.mReadOption = kReadForLoad;
        request.mNotify = false;
        request.mAsync = 0;
        mPresetManager->RequestPresetLoad(request);
    }
    return success;
}

void BrowserToolbarPreset::ShowImportEnd(const std::string& title, const std::string& message, const std::string& details)
{
    // The wait notice has no button: it goes before the answer can show.
    HideWaitNotice();
    if (mMessagePopup != nullptr)
    {
        mMessagePopup->Reset();
        mMessagePopup->SetTitleText(title);
        mMessagePopup->SetMessage(message);
        if (!details.empty())
            mMessagePopup->SetDetails(details);
        juce::Component::SafePointer<BrowserToolbarPreset> self(this);
        // mImportSuccessful fires when the user presses Ok, not when the import ends, and the
        // toolbar may be gone by then.
        mMessagePopup->SetButton(1, "Ok", [self] {
            if (self != nullptr)
                self->mImportSuccessful();
            return true;
        }, true);
        mMessagePopup->OpenComponent();
    }
    // Runs at once, without waiting for Ok and even without a popup. The warning route needs it
    // too, since part of the archive may have been stored.
    GetController().UpdatePresetList(true, true);
}

} // namespace Corvell::JuceCorvellLib
