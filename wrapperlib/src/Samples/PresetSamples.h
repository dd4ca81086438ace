#pragma once

#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "wrapperlib/src/Samples/SampleExportParameters.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Corvell::WrapperLib
{

/** One file to copy for an export: source on disk, destination relative to the export's
    root, and the folder the destination was relative to (or empty). */
using SampleCopyEntry = JuceCorvellLib::FileToExport;

/** Lists the sample files of `preset` for an export and points its sample records at the
    places those files take in the export ("User/<subfolder>/<bank>/<file>", or the relative
    "Factory/..." path as it stands). Samples that would lead outside their folder, full
    paths that are not sample files, and ignored ones are skipped. */
void CollectPresetSamplesForExport(JuceCorvellLib::PresetData& preset, std::vector<SampleCopyEntry>& files,
                                   const SampleExportParameters& parameters, const std::string& prefix, bool inApp);

/** Lists the sample files of `preset` (no duplicates) and moves the references of full
    paths into "User/<bank>/<file>". */
void CollectPresetSamples(JuceCorvellLib::PresetData& preset, std::vector<SampleCopyEntry>& files,
                          const SampleExportParameters& parameters, const std::string& prefix);

/** For a check of the preset's samples: the full path of every sample it references, each
    listed sample parameter it holds decoded and appended to the user samples folder (a full
    path stays as it is), each path once, missing files included. A reference that climbs out
    of the folder, or a relative one without a user folder, is left out. */
void ListPresetSampleReferences(const JuceCorvellLib::PresetData& preset, const SampleExportParameters& parameters,
                                std::vector<std::string>& files);

/** Places the sample files of an imported bundle into the user samples folder: each entry's
    path becomes the absolute path to write, or the entry is removed when an identical file
    is already there or when it would land outside the folder. The preset's records follow. */
void ImportPresetSamples(JuceCorvellLib::PresetData& preset, std::vector<JuceCorvellLib::FileToImport>& files,
                         const SampleExportParameters& parameters, const std::string& prefix);

/** `path` without its extension, "_" + n, then the extension: a/b/c.wav, 3 -> a/b/c_3.wav. */
std::filesystem::path MakeNumberedPath(const std::filesystem::path& path, int n);

} // namespace Corvell::WrapperLib
