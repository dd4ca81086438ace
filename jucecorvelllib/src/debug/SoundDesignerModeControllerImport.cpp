// The imports of a preset bundle as the instrument's default preset or as factory presets.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/FileNameCheck.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/debug/FactorySamples.h"
#include "jucecorvelllib/src/debug/SampleHelper.h"

#include <filesystem>

namespace Corvell::JuceCorvellLib
{

namespace fs = std::filesystem;

namespace
{
constexpr std::string_view kCategory = "sounddesign";

// Writes `preset` as a factory preset below root/<instrument folder>; the old file is replaced
// only once the new one is complete. False, logged, when its names would leave that folder or
// the write failed.
bool WriteFactoryPreset(PresetData& preset, const std::string& presetsRoot)
{
    const std::string instrumentFolder = GetInstrumentFolderName(preset.mId.mInstrumentKey);
    if (presetsRoot.empty() || !IsSafeFileName(instrumentFolder))
    {
        CLog::Log(kCategory, kLogError, "no factory folder for ", preset.mId.mName);
        return false;
    }
    const fs::path folder = Utf8ToPath(presetsRoot) / Utf8ToPath(instrumentFolder);
    const std::string path = BuildPresetFilePath(preset.mId, ToGenericPath(folder), true);
    std::error_code error;
    if (path.empty() || !IsPathInside(Utf8ToPath(path), folder))
    {
        CLog::Log(kCategory, kLogError, "refused preset path for ", preset.mId.mName, " in ", ToGenericPath(folder));
        return false;
    }
    fs::create_directories(Utf8ToPath(path).parent_path(), error);
    // The folders just made may not lead anywhere else through a link either.
    if (error || !IsPathInside(Utf8ToPath(path).parent_path(), folder) || !PresetData::WritePresetFile(path, preset))
    {
        CLog::Log(kCategory, kLogError, "could not write ", path);
        return false;
    }
    return true;
}
} // namespace

bool SoundDesignerModeController::ReadImportBundle(std::vector<PresetData>& presets, std::string& presetsRoot)
{
    bool imported = false;
    // The database and the preset folder belong to the message thread.
    CallOnMessageThread([this, &presets, &presetsRoot, &imported] {
        presetsRoot = mPresetManager->GetPresetFolder();
        std::vector<PresetDataId> failures;
        try
        {
            imported = Import(Utf8ToPath(mImportPath), presets, failures,
                              [this](PresetData& preset, std::vector<FileToImport>& files) {
                                  mPresetManager->ResolveImportedSampleFiles(preset, files, false);
                              });
        }
        catch (const std::exception& error)
        {
            CLog::Log(kCategory, kLogError, "could not read ", mImportPath, ": ", error.what());
            imported = false;
        }
        if (imported)
            mPresetManager->AddPresetsToDataBase(presets, true);
        return imported;
    });
    if (!imported)
        SetMessage(Error, "Error when trying to open file");
    return imported;
}

void SoundDesignerModeController::ImportAsDefault()
{
    SetMessage(Info, "Importing as default bank " + mImportBankName);
    std::vector<PresetData> presets;
    std::string presetsRoot;
    if (!ReadImportBundle(presets, presetsRoot))
        return;
    if (presets.size() != 1)
    {
        SetMessage(Error, "Should have only one preset");
        return;
    }
    PresetData& preset = presets.front();
    preset.mId.mIsFactory = true;
    preset.mId.mName = "Default";
    preset.mId.mPackName = "Factory";
    preset.mId.mType = "Template";
    preset.mId.mSubtype.clear();
    preset.mId.mCharacteristics.clear();
    if (WriteFactoryPreset(preset, presetsRoot))
        SetMessage(Success, "Successfully imported as Default preset");
    else
        SetMessage(Error, "Cannot write Default preset");
}

void SoundDesignerModeController::ImportAsFactory()
{
    SetMessage(Info, "Importing as factory bank " + mImportBankName);
    // The bank becomes a folder name of every preset written.
    if (!IsSafeFileName(mImportBankName))
    {
        SetMessage(Error, "Invalid bank name " + mImportBankName);
        return;
    }
    std::vector<PresetData> presets;
    std::string presetsRoot;
    if (!ReadImportBundle(presets, presetsRoot))
        return;

    const double step = presets.empty() ? 0.0 : 1.0 / static_cast<double>(presets.size());
    bool samplesReported = false;
    bool presetRefused = false;
    for (PresetData& preset : presets)
    {
        std::string report;
        if (preset.mId.mInstrumentKey == kContainerKeySecondGeneration)
        {
            for (std::uint32_t slot = 1; slot <= 2; ++slot)
            {
                PresetData single = preset;
                if (!single.ConvertPatcherySlotToPluginSingle(slot, false))
                {
                    SetMessage(Error, "Invalid Slot " + std::to_string(slot) + "  for preset " + preset.mId.mName);
                    return;
                }
                bool changed = false;
                report += ImportFactorySamples(single, changed);
                if (changed)
                    preset.ReplacePatcherySlotWithPluginSingle(slot, single);
            }
        }
        else
        {
            bool changed = false;
            report = ImportFactorySamples(preset, changed);
        }
        samplesReported = samplesReported || !report.empty();

        preset.mId.mIsFactory = true;
        preset.mId.mPackName = mImportBankName;
        if (!WriteFactoryPreset(preset, presetsRoot))
            presetRefused = true;

        if (mTaskState.load() == CancelRequested)
        {
            mProgress = 1.0;
            SetMessage(Warning, "Import cancelled");
            return;
        }
        mProgress = mProgress.load() + step;
    }
    if (presetRefused)
        SetMessage(Warning, "Some presets were not imported, please check the logs");
    else if (samplesReported)
        SetMessage(Warning, "Samples not found in imported presets, please check the logs");
    else
        SetMessage(Success, "Successfully imported as Factory");
}

std::string SoundDesignerModeController::ImportFactorySamples(PresetData& preset, bool& changed)
{
    changed = false;
    SampleHelper helper;
    if (!GetSampleHelper(preset.mId.mInstrumentKey, helper) || helper.mSamples.empty())
        return {};
    const FactorySampleFolders folders =
        GetFactorySampleFolders(preset.mId.mInstrumentKey, Resources::GetInstance()->GetResourcesFolder());
    std::error_code error;
    if (folders.mFactorySampleFolder.empty() || !fs::is_directory(folders.mFactoryInstrumentFolder, error)
        || !fs::is_directory(folders.mFactorySampleFolder, error))
        return {};
    return ResolveFactorySamples(preset, helper, folders, changed);
}

} // namespace Corvell::JuceCorvellLib
