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

/** The presets root below the data root, and the bundle's own preset folder inside its
    resources. */
inline constexpr std::string_view kWritablePresetsFolder = "Presets";
inline constexpr std::string_view kBundledPresetsFolder = "preset";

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

/** The folder below the data root that every preset write goes to: the database, the tags,
    the playlists, the likes and the user's presets ("" without a data root). Not created. */
std::string GetWritablePresetsRoot();

/** The bundle's own "preset" folder inside the resources folder, canonical, when it exists:
    factory content is read and indexed from there, and nothing is ever written to it. Empty
    when there is none, or when it is the writable presets root itself. */
std::string GetBundledPresetsFolder();

/** Whether `path` lies below the bundle's preset folder. */
bool IsBundledPresetPath(const std::string& path);

/** `path` below the bundle's preset folder moved to the same place below the writable presets
    root (empty when there is no writable root); any other path as it stands. */
std::string ToWritablePresetPath(const std::string& path);

/** The default preset a bundle may ship: "/tmp/defaultpreset" + ".pref" beside the resources
    folder, as GetDefaultPresetPath names it for `name`. Only ever read. */
std::string GetBundledDefaultPresetPath(const std::string& name);

/** Copies what an earlier install wrote into the "preset" folder beside the bundle's resources,
    `bundled`, over to the writable presets root `writable`: the database (with its write-ahead
    log), the tag files, the likes of factory presets and each instrument's playlists. Each one is copied only while
    `writable` has none, and logged; the bundle is only read. Either folder empty: nothing. */
void CopyEarlierInstallPresetData(const std::filesystem::path& bundled, const std::filesystem::path& writable);

} // namespace Corvell::JuceCorvellLib
