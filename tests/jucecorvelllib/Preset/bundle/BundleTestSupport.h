#pragma once

#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Preset/PresetBundles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"
#include "ziptool/src/ZipFile.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace BundleTest
{
namespace fs = std::filesystem;
using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;

/** The process log with every category of the preset code at debug, for the lifetime of the
    object. */
class ScopedLogCapture : public KeystrandTest::LogCapture
{
public:
    ScopedLogCapture() : LogCapture({"preset debug", "common debug", "description debug"}) {}

    bool HasPresetError(std::string_view text) const { return HasLine("preset", "error", text); }
};

inline PresetData MakePreset(const std::string& pack, const std::string& name, std::uint32_t key = 82)
{
    PresetDataId id(pack, name);
    id.mInstrumentKey = key;
    PresetData preset(id);
    preset.mParameters["Volume"] = 0.75f;
    preset.mParameters["Reverb"] = 0.25f;
    preset.mStringParameters["Label"] = name;
    return preset;
}

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const fs::path& path, const std::string& data)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << data;
}

/** The archive text of a preset, as a bundle member holds it. */
inline std::string PresetArchiveText(PresetData preset)
{
    std::ostringstream out;
    PresetData::ToTextArchive(out, preset);
    return out.str();
}

/** The archive of attached files with the given stored paths and contents. */
inline std::string AttachedFilesText(const std::vector<std::pair<std::string, std::string>>& files)
{
    const auto sources = KeystrandTest::MakeTempFolder("sources");
    std::vector<Corvell::JuceCorvellLib::FileToExport> list;
    int index = 0;
    for (const auto& [stored, content] : files)
    {
        const auto source = sources / ("file" + std::to_string(index++));
        WriteAll(source, content);
        list.push_back({source, stored, {}});
    }
    std::ostringstream out;
    Corvell::JuceCorvellLib::AddFilesToStream(out, list);
    return out.str();
}

/** Writes a zip of the given members (name, content) by hand. */
inline void WriteZip(const fs::path& path, const std::vector<std::pair<std::string, std::string>>& members)
{
    Corvell::zip::ZipFile zip;
    for (const auto& [name, content] : members)
    {
        std::istringstream stream(content);
        if (!zip.AddFile(name, stream))
            throw std::runtime_error("test zip refused member " + name);
    }
    std::ofstream out(path, std::ios::binary);
    zip.Write(out);
}

/** Every path below a folder, links included, not followed. */
inline std::vector<fs::path> ListTree(const fs::path& folder)
{
    std::vector<fs::path> paths;
    if (!fs::exists(folder))
        return paths;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        paths.push_back(entry.path());
    return paths;
}

using KeystrandTest::ScopedResourcesFolder;

/** The image packs folder of the shared folder below the data root, created. */
inline fs::path MakeImagePacksFolder()
{
    const fs::path packs = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Shared/images/zy8_images/packs";
    fs::create_directories(packs);
    return packs;
}

} // namespace BundleTest
