/*
 * Reads a pack file into a record that starts with its defaults, and rewrites a pack file only
 * where one already exists.
 */
#include "jucecorvelllib/src/Tonebazaar/PresetPackFile.h"

#include <system_error>

namespace Corvell::JuceCorvellLib
{

JsonData::PresetPack ReadPresetPackFile(const std::filesystem::path& path)
{
    JsonData::PresetPack pack;
    nlohmann::json document;
    JsonFile<JsonData::PresetPack>::ParseJsonFile(ToGenericPath(path), document, pack);
    return pack;
}

bool WritePresetPackFile(const std::filesystem::path& path, const JsonData::PresetPack& pack)
{
    std::error_code error;
    // symlink_status does not follow links, so a link is refused here just like a folder or a
    // missing file.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error)))
        return false;
    return JsonFile<JsonData::PresetPack>::SerializeJsonFile(ToGenericPath(path), pack);
}

} // namespace Corvell::JuceCorvellLib
