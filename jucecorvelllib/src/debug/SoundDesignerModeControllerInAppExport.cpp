// The in-app pack export: a dated run folder with the pack's preset and sample files and one
// bundle of its presets, and a zip archive of every run folder of the pack.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "basictools/xml_tools/XmlFileWriter.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/debug/ValidationIssueTexts.h"
#include "ziptool/src/ZipFile.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kCategory = "sounddesign";
constexpr std::uint32_t kReadOptions = kPresetReadConvertLegacy;

// "20240105_09h07": the local time the run started.
std::string RunFolderStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return "00000000_00h00";
    char text[32] = {};
    std::strftime(text, sizeof(text), "%Y%m%d_%Hh%M", &local);
    return text;
}

// The extension of the browser's presets ("extension" in its GUI description): the first entry
// of its import wildcard ("*.ext;*.bak"), unless that wildcard names the backups alone.
std::string BundleExtension(const PresetBrowserController& browser)
{
    const std::string& wildcard = browser.GetPresetFileWildcard();
    const std::string first = wildcard.substr(0, wildcard.find(';'));
    if (first.rfind("*.", 0) != 0 || (first == wildcard && !browser.GetBackupFileExtension().empty()))
        return {};
    return first.substr(2);
}

std::string Slug(std::uint32_t instrumentKey) { return std::string(GetInstrumentFolderId(instrumentKey)); }

// The instrument a sample belongs to: the one whose display name is the stem of the entry's
// third path (the sample folder it was found in), else the preset's own.
std::uint32_t SampleInstrumentKey(const FileToExport& file, std::uint32_t presetKey)
{
    const std::uint32_t key = GetInstrumentKeyFromDisplayName(file.mThirdPath.stem().string());
    return key != 0 ? key : presetKey;
}

// Copies a regular file under its own name into `folder` unless a file of that name is there.
bool CopyIfMissing(const fs::path& source, const fs::path& folder)
{
    const std::string name = source.filename().string();
    std::error_code error;
    if (!IsSafeFileName(name) || !fs::is_regular_file(source, error))
        return false;
    const fs::path target = folder / name;
    if (fs::exists(fs::symlink_status(target, error)))
        return true;
    if (!fs::copy_file(source, target, fs::copy_options::skip_existing, error))
    {
        CLog::Log(kCategory, kLogError, "could not copy ", ToGenericPath(source), " to ", ToGenericPath(target), ": ",
                  error.message());
        return false;
    }
    return true;
}

// Every regular file below `root`, as names relative to it with "/"; links are left out.
bool ListFilesToArchive(const fs::path& root, std::vector<std::string>& names)
{
    std::error_code error;
    fs::recursive_directory_iterator it(root, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error))
    {
        if (it->is_symlink(error))
        {
            it.disable_recursion_pending();
            continue;
        }
        if (it->is_regular_file(error))
            names.push_back(it->path().lexically_relative(root).generic_string());
    }
    std::sort(names.begin(), names.end());
    return !error;
}

// Zips the content of `root` (without its own name) into `archive`; the archive is replaced
// only once it is complete.
bool ZipFolder(const fs::path& root, const fs::path& archive)
{
    std::vector<std::string> names;
    if (!ListFilesToArchive(root, names))
        return false;
    zip::ZipFile zip;
    for (const std::string& name : names)
    {
        std::ifstream file(root / Utf8ToPath(name), std::ios::binary);
        if (!file || !zip.AddFile(name, file))
            return false;
    }
    std::ostringstream bytes;
    zip.Write(bytes);
    return bytes.good() && xml_tools::WriteFileReplacing(ToGenericPath(archive), bytes.str());
}
} // namespace

bool SoundDesignerModeController::ExportPresetFiles(const PresetData& preset, const std::string& sourcePath,
                                                    const std::string& runFolder)
{
    const fs::path run = Utf8ToPath(runFolder);
    std::error_code error;
    const fs::path presetsFolder = run / "presets" / Slug(preset.mId.mInstrumentKey);
    fs::create_directories(presetsFolder, error);
    CopyIfMissing(Utf8ToPath(sourcePath), presetsFolder);

    // The manager rewrites the preset's references; this copy of the files keeps the pack's preset as it is.
    PresetData referencing = preset;
    std::vector<FileToExport> files;
    // The preset manager is the message thread's.
    ReadOnMessageThread([this, &referencing, &files] { mPresetManager->CollectPresetSampleFiles(referencing, files, true); });
    for (const FileToExport& file : files)
    {
        const fs::path& source = file.mSourcePath;
        const std::string sample = ToGenericPath(source);
        const fs::path samplesFolder =
            run / "samples" / Slug(SampleInstrumentKey(file, preset.mId.mInstrumentKey));
        fs::create_directories(samplesFolder, error);
        if (!fs::exists(source, error))
        {
            mProgress = 1.0;
            SetMessage(Error, "Error ! The sample " + sample + " doesn't exist");
            return false;
        }
        CopyIfMissing(source, samplesFolder);
    }
    return true;
}

void SoundDesignerModeController::ExportPresets()
{
    SetMessage(Warning, "Exporting to In App");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    std::string exportFolder;
    if (!ReadExportPath(exportFolder))
        return;
    // The pack's name becomes a folder name: one plain component, nothing that climbs.
    const std::string rootName = mSelectedPack + "_InApp";
    if (!IsSafeFileName(mSelectedPack) || !IsSafeFileName(rootName))
    {
        mProgress = 1.0;
        SetMessage(Error, "Invalid pack name " + mSelectedPack);
        return;
    }
    const fs::path root = Utf8ToPath(exportFolder) / rootName;
    const fs::path run = root / RunFolderStamp();
    std::error_code error;
    fs::create_directory(root, error);
    if (!error)
        fs::create_directories(run, error);
    if (error || !fs::is_directory(run, error))
    {
        mProgress = 1.0;
        SetMessage(Error, "Error when trying to create " + ToGenericPath(run));
        return;
    }

    const double step = presets.empty() ? 0.0 : 0.5 / static_cast<double>(presets.size());
    std::vector<PresetData> bundle;
    for (const PresetDataId& id : presets)
    {
        if (mTaskState.load() == CancelRequested)
            return;
        // The results views read the errors report between presets.
        const std::lock_guard lock(mMutex);
        const std::string path = PresetFilePath(id);
        const std::string label = BuildPresetFilePath(id, "", id.mIsFactory);
        PresetData preset;
        if (path.empty() || !PresetData::ReadPresetFile(path, preset, kReadOptions))
        {
            mErrors.AddIssue(kIssueCannotReadPreset, label, preset);
            continue;
        }
        if (preset.mId.mInstrumentKey == kContainerKeySecondGeneration && preset.mId.mMode == 0)
            preset.ConvertPatcherySlotToPluginSingle(1, true);
        const int version = PresetArchiveHeaderCheck(mErrors, path);
        if ((version == 8 || version == 9) && !PresetData::WritePresetFile(path, preset))
        {
            mErrors.AddIssue(kIssueCannotReadPreset, label + " - write failed", preset);
            continue;
        }
        bundle.push_back(preset);
        if (!ExportPresetFiles(preset, path, ToGenericPath(run)))
            return;
        mProgress = mProgress.load() + step;
    }

    const bool noIssues = mErrors.IsEmpty();
    const std::string extension = BundleExtension(Browser());
    SetMessage(Warning, "Exporting to " + extension + "... (may take some time)");
    const fs::path bundlePath = run / Utf8ToPath(extension.empty() ? mSelectedPack : mSelectedPack + "." + extension);
    const ExportResult exported = Export(bundlePath, bundle, [this](PresetData& preset, std::vector<FileToExport>& files) {
        ReadOnMessageThread([this, &preset, &files] { mPresetManager->CollectPresetSampleFiles(preset, files, true); });
    });
    mProgress = mProgress.load() + 0.25;
    if (mTaskState.load() == CancelRequested)
    {
        mProgress = 1.0;
        SetMessage(Warning, "...");
        return;
    }

    SetMessage(Warning, "Compressing to zip... (may take some time)");
    fs::path archive = root;
    archive += ".zip";
    const bool zipped = ZipFolder(root, archive);
    mProgress = 1.0;
    if (mTaskState.load() == CancelRequested)
        SetMessage(Warning, "Cancelling...");
    else if (!zipped)
        SetMessage(Error, "Error when trying to write " + ToGenericPath(archive));
    else if (noIssues && exported.mSuccess)
        SetMessage(Success, "Successfully exported " + mSelectedPack + " to InApp");
    else
        SetMessage(Error, "Error " + mSelectedPack + "Check _CONVERSION_INVALID.txt");
}

} // namespace Corvell::JuceCorvellLib
