#pragma once

/** The pack file that travels with a pack's presets, named after the pack with ".json": the
    version of the pack's content and whether the folder holds only its preview presets. It
    marks a downloaded pack in the temporary folder and an installed pack in the presets root.
    @code
    JsonData::PresetPack pack;
    JsonFile<JsonData::PresetPack>::ParseJsonFile(path, document, pack);   // defaults when invalid
    pack.is_preview = false;
    WritePresetPackFile(path, pack);   // only over an existing file
    @endcode
*/

#include "jucecorvelllib/src/Json/JsonFile.h"

#include <string>

namespace Corvell::JuceCorvellLib
{


/** The record of the pack file at `path`; all defaults (a full pack, no version) when it is
    missing or invalid, which is logged. */
JsonData::PresetPack ReadPresetPackFile(const std::filesystem::path& path);

/** Rewrites an existing pack file whole; false when there is none or it cannot be written. */
bool WritePresetPackFile(const std::filesystem::path& path, const JsonData::PresetPack& pack);

} // namespace Corvell::JuceCorvellLib
