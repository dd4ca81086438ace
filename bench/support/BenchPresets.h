#pragma once

#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace KeystrandBench
{

/** `count` user presets "Preset 0" … of the product in bank "Mine" under `presetsRoot`, written
    through the project's preset writer; their paths. */
inline std::vector<std::string> WriteUserPresets(const std::filesystem::path& presetsRoot, int count)
{
    using namespace Corvell::JuceCorvellLib;
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i)
    {
        PresetData preset(PresetDataId("Mine", "Preset " + std::to_string(i), "Keys", "Designer"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        const std::filesystem::path path = BuildPresetFilePath(preset.mId, (presetsRoot / "Keystrand").string(), false);
        std::filesystem::create_directories(path.parent_path());
        if (!PresetData::WritePresetFile(path.string(), preset))
            std::abort();
        paths.push_back(path.string());
    }
    return paths;
}

/** Presets of the product under `presetsRoot`: `perType` of each of `types` in each of `banks`,
    named "<bank> <type> <n>", factory ones under the factory folder; their paths. */
inline std::vector<std::string> WritePresetLibrary(const std::filesystem::path& presetsRoot, const std::vector<std::string>& banks,
                              const std::vector<std::string>& types, int perType, bool factory)
{
    using namespace Corvell::JuceCorvellLib;
    std::vector<std::string> written;
    for (const std::string& bank : banks)
        for (const std::string& type : types)
            for (int i = 0; i < perType; ++i)
            {
                PresetData preset(PresetDataId(bank, bank + " " + type + " " + std::to_string(i), type,
                                               i % 2 == 0 ? "Designer A" : "Designer B"));
                preset.mId.mInstrumentKey = 82;
                preset.mId.mVariationIndex = 0;
                preset.mId.mIsFactory = factory;
                preset.mParameters = { { "Volume", 0.5f } };
                const std::filesystem::path path =
                    BuildPresetFilePath(preset.mId, (presetsRoot / "Keystrand").string(), factory);
                std::filesystem::create_directories(path.parent_path());
                if (!PresetData::WritePresetFile(path.string(), preset))
                    std::abort();
                written.push_back(path.string());
            }
    return written;
}

/** A browser over the database of `presetsRoot`, for the product alone. */
inline std::unique_ptr<Corvell::JuceCorvellLib::PresetBrowserController> MakeProductBrowser(
    const std::filesystem::path& presetsRoot)
{
    using namespace Corvell::JuceCorvellLib;
    return std::make_unique<PresetBrowserController>((presetsRoot / PresetBrowserModel::kDatabaseFileName).string(),
                                                     nullptr,
                                                     std::vector<std::string> { GetInstrumentDisplayName(82, false) });
}

} // namespace KeystrandBench
