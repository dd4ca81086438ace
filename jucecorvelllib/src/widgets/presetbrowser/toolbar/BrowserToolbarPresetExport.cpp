// The toolbar's export of the current preset and of a bank into one archive file.

#include "jucecorvelllib/src/widgets/presetbrowser/toolbar/BrowserToolbarPreset.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/widgets/files/IFileChooser.h"

#include <array>
#include <ctime>
#include <exception>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kFirstKeyWithoutName = 102;
constexpr std::int32_t kReadCompareAndNormalise = 3;

/** "Factory" or "User": the kind the dialog titles name. */
std::string KindOf(const PresetDataId& id) { return id.mIsFactory ? "Factory" : "User"; }

/** ".ksp" for the controller's preset extension "ksp"; empty when it has none. */
std::string ArchiveExtension(const PresetBrowserController& controller)
{
    const std::string& extension = controller.GetPresetFileExtension();
    return extension.empty() ? std::string() : "." + extension;
}

/** The save dialog for `name` with its extension, in `folder` or the nearest folder that
    exists, offering the wildcard ("*" when it is blank). */
FileChooserRequest ExportDialogRequest(std::string title, const juce::File& folder, const std::string& name,
                                       const PresetBrowserController& controller)
{
    const std::string& wildcard = controller.GetPresetFileWildcard();
    FileChooserRequest request;
    request.mMode = FileChooserRequest::Mode::SaveFile;
    request.mTitle = std::move(title);
    request.mStart = ExistingDialogFolder(folder).getChildFile(
        juce::String::fromUTF8(WithExtension(name, ArchiveExtension(controller)).c_str()));
    request.mPatterns = wildcard.find_first_not_of(" \t") == std::string::npos ? std::string("*") : wildcard;
    request.mExtension = ArchiveExtension(controller);
    return request;
}
} // namespace

std::string BrowserToolbarPreset::GetExportTimestamp()
{
    std::tm local {};
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr)
        local = std::tm {};
    std::array<char, 32> text {};
    // A zero date when the local time could not be computed.
    if (local.tm_mday == 0)
        return "00000000_00h00";
    std::strftime(text.data(), text.size(), "%Y%m%d_%Hh%M", &local);
    return text.data();
}

void BrowserToolbarPreset::ExportPresets()
{
    // Asked first, so a missing controller leaves no wait notice behind.
    PresetBrowserController& controller = GetController();
    // The parameters as they are now, unsaved edits included: the edited preset keeps the
    // values it was loaded with.
    const PresetData current = mPresetManager->GetCurrentPresetData();
    const PresetDataId& id = current.mId;
    const std::uint32_t key = current.GetMainInstrumentKey();
    const std::string instrument = key >= kFirstKeyWithoutName ? std::string() : GetInstrumentTableName(key);
    const std::string name = instrument + "_Preset_" + id.mName + "_" + GetExportTimestamp();

    ShowWaitNotice("Export Preset", "Exporting , please wait . . .", true);

    const FileChooserRequest request =
        ExportDialogRequest("Export Preset " + KindOf(id) + "\\" + id.mPackName + "\\" + id.mName, mLastBrowseFolder,
                            name, controller);

    juce::Component::SafePointer<BrowserToolbarPreset> self(this);
    ChooseOverEditor(GetFileChooser(), request, *this, [self, current, extension = ArchiveExtension(controller)](
                                         const std::vector<std::string>& paths) {
        if (self == nullptr)
            return;
        if (paths.empty())
        {
            self->HideWaitNotice();
            return;
        }
        self->mLastBrowseFolder = juce::File(juce::String::fromUTF8(paths.front().c_str())).getParentDirectory();
        self->WriteExport(WithExtension(paths.front(), extension), { current }, "Presets Export Error",
                          "An error occured while exporting the preset(s).");
    });
}

void BrowserToolbarPreset::ExportBank(const std::string& bankName)
{
    PresetBrowserController& controller = GetController();
    const std::string name = GetInstrumentFolderName(static_cast<std::uint32_t>(kProductInstrumentKey)) + "_Bank_" + bankName + "_" + GetExportTimestamp();

    ShowWaitNotice("Export Bank", "Exporting, please wait . . .", true);

    // The kind is the loaded preset's, whatever the bank holds.
    const FileChooserRequest request =
        ExportDialogRequest("Export Bank " + KindOf(mPresetManager->GetEditedPreset().mId) + "\\" + bankName,
                            mLastBrowseFolder, name, controller);

    juce::Component::SafePointer<BrowserToolbarPreset> self(this);
    ChooseOverEditor(GetFileChooser(), request, *this, [self, bankName, extension = ArchiveExtension(controller)](
                                         const std::vector<std::string>& paths) {
        if (self == nullptr)
            return;
        if (paths.empty())
        {
            self->HideWaitNotice();
            return;
        }
        std::vector<PresetData> presets;
        try
        {
            PresetBrowserController& browser = self->GetController();
            // Outside sound-design mode a bank export never holds factory presets.
            const std::int32_t scope = self->mPresetManager->IsSoundDesignMode() ? 2 : 1;
            for (const PresetDataId& id :
                 browser.GetFilteredPresets(2, bankName, scope, {}, kProductInstrumentKey, {}, {}, true))
            {
                PresetData preset;
                const std::string path = browser.GetPresetFilePath(id, true);
                if (!path.empty())
                    PresetData::ReadPresetFile(path, preset, kReadCompareAndNormalise);
                presets.push_back(std::move(preset));
            }
        }
        catch (const std::exception& e)
        {
            CORVELL_LOG_ERROR("preset", "Bank export of ", bankName, " : ", e.what());
        }
        self->mLastBrowseFolder = juce::File(juce::String::fromUTF8(paths.front().c_str())).getParentDirectory();
        self->WriteExport(WithExtension(paths.front(), extension), std::move(presets), "Bank Export Error",
                          "An error occured while exporting the bank.");
    });
}

void BrowserToolbarPreset::WriteExport(const std::string& target, std::vector<PresetData> presets,
                                       const std::string& errorTitle, const std::string& defaultError)
{
    ExportResult result;
    try
    {
        mPresetManager->ExportPresets(result, target, std::move(presets));
    }
    catch (const std::exception& e)
    {
        // The dialog's answer arrives from the event loop: nothing may leave this call.
        CORVELL_LOG_ERROR("preset", "Export to ", target, " failed : ", e.what());
        result = {};
    }
    // The notice goes first: a report made while it shows would wait behind it.
    HideWaitNotice();
    if (!result.mSuccess)
        ShowPopupMessage(errorTitle, result.mMessage.empty() ? defaultError : result.mMessage);
}

} // namespace Corvell::JuceCorvellLib
