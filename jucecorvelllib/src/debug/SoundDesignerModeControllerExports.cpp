// The controller's exports of the selection into the export folder: the store description and
// the preset list table. Each file is written whole or not at all.

#include "jucecorvelllib/src/debug/SoundDesignerModeController.h"

#include "basictools/stlutils/CsvText.h"
#include "basictools/xml_tools/XmlFileWriter.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/debug/PackDescriptionFile.h"
#include "jucecorvelllib/src/debug/PresetListCsv.h"
#include "jucecorvelllib/src/debug/SoundDesignExportFiles.h"

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr std::uint32_t kFullReadOptions = kPresetReadConvertLegacy;
} // namespace

// Selection and folder are read first through the message thread, the text is built in memory, and
// only then is the file replaced, so a return before the write leaves an earlier export untouched.
void SoundDesignerModeController::ExportPackInfoYaml()
{
    SetMessage(Warning, "Exporting to .Yaml");
    // An empty list can mean a cancel or an empty selection, so it is not tested here; the folder
    // read below gives a cancel its exit.
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    std::string folder;
    if (!ReadExportPath(folder))
        return;
    const std::string fileName = mSelectedPack + "_info.yml";
    const std::string path = BuildExportFilePath(folder, fileName);
    // The callback adds each step with a load and a store, which loses nothing only while a single
    // thread advances the progress.
    const PackDescription description =
        BuildPackDescription(mSelectedPack, presets, [this](double step) { mProgress = mProgress.load() + step; });
    if (path.empty())
    {
        SetMessage(Error, "Cannot export to the file name " + fileName);
        return;
    }
    if (!xml_tools::WriteFileReplacing(path, FormatPackDescription(description)))
    {
        SetMessage(Error, "Error when trying to open file");
        return;
    }
    mProgress = 1.0;
    SetMessage(Success, "Successfully exported " + mSelectedPack + " to .YAML");
}

void SoundDesignerModeController::ExportCsv()
{
    SetMessage(Success, "Exporting " + mSelectedPack + " to CSV");
    const std::vector<PresetDataId> presets = TakePresetsToWorkOn();
    std::string folder;
    if (!ReadExportPath(folder))
        return;
    const std::string fileName = mSelectedPack + ".csv";
    const std::string path = BuildExportFilePath(folder, fileName);
    if (path.empty())
    {
        SetMessage(Error, "Cannot export to the file name " + fileName);
        return;
    }
    // Four presets give steps of 0.25. An empty selection skips the division by zero and still
    // writes a table with just the header.
    const double step = presets.empty() ? 0.0 : 1.0 / static_cast<double>(presets.size());
    std::string text = FormatCsvRecord(GetPresetListCsvHeader(), kPresetListCsvLineEnd);
    bool cancelled = false;
    for (const PresetDataId& id : presets)
    {
        PresetData preset;
        const std::string presetPath = PresetFilePath(id);
        // A preset without a file, or with an unreadable one, loses its row but does not fail the
        // export.
        if (presetPath.empty() || !PresetData::ReadPresetFile(presetPath, preset, kFullReadOptions))
            continue;
        if (mTaskState.load() == CancelRequested)
        {
            cancelled = true;
            break;
        }
        // The file is read for its characteristics; the row's other input is the id from the
        // selection.
        text += FormatCsvRecord(BuildPresetListCsvRow(id, preset.mId.mCharacteristics), kPresetListCsvLineEnd);
        mProgress = mProgress.load() + step;
    }
    // This runs after a break too, so a cancelled export keeps its rows, and a failed write is
    // reported ahead of the cancel.
    if (!xml_tools::WriteFileReplacing(path, text))
    {
        SetMessage(Error, "Error when trying to open file");
        return;
    }
    if (cancelled)
    {
        mProgress = 1.0;
        SetMessage(Warning, "Export cancelled");
        return;
    }
    SetMessage(Success, "Successfully exported to CSV");
}

} // namespace Corvell::JuceCorvellLib
