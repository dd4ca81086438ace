#pragma once

/** Where preset files live, how instrument versions are ordered, and the variation indexes of
    a preset and of its two parts.

    The operations are declared with the preset record (BuildPresetFilePath,
    GetPresetsRootFolder, GetDefaultPresetPath, VersionAStrictlyGreaterThanVersionB,
    IsVariationIndexValid, PresetData::SetVersionForContainer60,
    PresetData::UpdateVariationIndexes, PresetData::CheckVariationIndexes); this header holds
    the words they use.
    @code
    const auto path = BuildPresetFilePath(preset.mId, GetPresetsRootFolder(), preset.mId.mIsFactory);
    if (VersionAStrictlyGreaterThanVersionB(fileVersion, ownVersion))
        WarnNewerPreset();
    @endcode
*/

#include "jucecorvelllib/src/Preset/PresetData.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The kind folders below a presets root. */
inline constexpr std::string_view kFactoryPresetsFolder = "Factory";
inline constexpr std::string_view kUserPresetsFolder = "User";

/** The container version stamped into key-60 presets. */
inline constexpr std::string_view kContainer60Version = "1.7.1.5024";

/** Prefixes of the variation parameter of part 1 and part 2 of a two-part container. */
inline constexpr std::string_view kPart1ParameterPrefix = "_Slot1_";
inline constexpr std::string_view kPart2ParameterPrefix = "_Slot2_";

/** The preset manager's name for VersionAStrictlyGreaterThanVersionB. */
inline bool IsVersionGreater(const std::string& versionA, const std::string& versionB)
{
    return VersionAStrictlyGreaterThanVersionB(versionA, versionB);
}

/** Whether `path` lies strictly below `root` once both are made absolute and their existing
    parts resolved through their links; false for an empty root. Checked before a preset
    manager writes, renames or removes anything. */
bool IsPathUnderRoot(const std::filesystem::path& path, const std::filesystem::path& root);

} // namespace Corvell::JuceCorvellLib
