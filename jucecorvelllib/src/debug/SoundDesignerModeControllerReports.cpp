// The export folder and the plain-text reports written into it.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CsvText.h"
#include "basictools/xml_tools/XmlFileWriter.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/debug/SoundDesignExportFiles.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"

#include <filesystem>
#include <stdexcept>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kOpenFailed = "Error when trying to open file";
} // namespace

std::string SoundDesignerModeController::GetExportPath()
{
    if (!mPresetManager->GetSlotProperty(kExportFolderProperty, mExportPath, 0))
    {
        SetMessage(Error, "Can't set export path ! Desktop by default");
        mExportPath.clear();
        GetKnownFolderPath(KnownFolder::Desktop, mExportPath);
    }
    return mExportPath;
}

void SoundDesignerModeController::SetExportPath(const std::string& folder)
{
    mPresetManager->SetSlotProperty(kExportFolderProperty, folder, false, 0);
    SetMessage(Success, "New path : " + GetExportPath());
    RefreshInfoBar();
}

bool SoundDesignerModeController::ReadExportPath(std::string& folder)
{
    return CallOnMessageThread([this, &folder] {
        folder = GetExportPath();
        return true;
    });
}

bool SoundDesignerModeController::WriteTextReport(const std::string& folder, const std::string& fileName,
                                                  const std::string& text)
{
    // A report names a file directly inside the chosen folder, which must exist already.
    std::error_code error;
    const std::string path = BuildExportFilePath(folder, fileName);
    if (path.empty() || !std::filesystem::is_directory(Utf8ToPath(folder), error))
        return false;
    return xml_tools::WriteFileReplacing(path, text);
}

void SoundDesignerModeController::ExportComments()
{
    SetMessage(Success, "Exporting comments to text");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    std::string folder;
    if (!ReadExportPath(folder))
        return;
    const double step = presets.empty() ? 0.0 : 1.0 / static_cast<double>(presets.size());
    std::string text;
    for (const PresetDataId& id : presets)
    {
        text += "[" + id.mName + "] " + id.mComment + "\n\n";
        mProgress = mProgress.load() + step;
    }
    const bool written = WriteTextReport(folder, mSelectedPack + "_COMMENTS.txt", text);
    mProgress = 1.0;
    if (written)
        SetMessage(Success, "Successfully exported comments to text");
    else
        SetMessage(Error, kOpenFailed);
}

void SoundDesignerModeController::ExportArtists()
{
    SetMessage(Success, "Exporting artists to csv");
    mProgress = 0.0;
    try
    {
        const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
        std::string folder;
        if (!ReadExportPath(folder))
            return;
        const double step = presets.empty() ? 0.0 : 1.0 / static_cast<double>(presets.size());
        std::string text;
        for (const PresetDataId& id : presets)
        {
            // A text file like the other reports: lines end in a line feed.
            text += FormatCsvRecord({id.mName, id.mArtist}, kCsvTextFileLineEnd);
            mProgress = mProgress.load() + step;
        }
        if (!WriteTextReport(folder, mSelectedPack + "_ARTISTS.csv", text))
        {
            SetMessage(Error, kOpenFailed);
            return;
        }
        mProgress = 1.0;
    }
    catch (const std::exception&)
    {
        CLog::Log("preset", kLogError, "Could not generate artist file for pack");
        SetMessage(Error, kOpenFailed);
    }
}

void SoundDesignerModeController::ExportSpellIssues()
{
    SetMessage(Success, "Exporting spell issues to text");
    std::string folder;
    if (!ReadExportPath(folder))
        return;
    std::string text;
    const auto found = mWarnings.mIssues.find(kIssueSpelling);
    if (found != mWarnings.mIssues.end())
        for (const PresetValidationIssue& issue : found->second)
            text += issue.mDetail + "\n";
    const bool written = WriteTextReport(folder, "preset_spell_issues.txt", text);
    mProgress = 1.0;
    if (written)
        SetMessage(Success, "Successfully exported spell issues to text");
    else
        SetMessage(Error, kOpenFailed);
}

} // namespace Corvell::JuceCorvellLib
