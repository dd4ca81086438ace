#pragma once

#include <array>
#include <string_view>

namespace Corvell::JuceCorvellLib
{

/** The bank and folder words under which presets and their companions are stored. */
namespace PresetFolderWords
{
inline constexpr std::string_view kFactory = "Factory";               ///< bank of delivered presets
inline constexpr std::string_view kUser = "User";                     ///< bank of the user's presets
inline constexpr std::string_view kFactoryEdit = "FactoryEdit";       ///< side files of factory presets
inline constexpr std::string_view kShared = "Shared";                 ///< below the user data root; holds "Tags"
inline constexpr std::string_view kTags = "Tags";                     ///< tag files, inside "Shared"
inline constexpr std::string_view kPlaylists = "Playlists";           ///< playlist files
inline constexpr std::string_view kTmp = "tmp";                       ///< temporary files
inline constexpr std::string_view kVorizerFactory = "Vorizer Factory"; ///< second pack of ordinary instruments
} // namespace PresetFolderWords

/** The preset roots, in the order the preset file browser creates them. */
inline constexpr std::array<std::string_view, 2> PresetRoots{PresetFolderWords::kFactory,
                                                             PresetFolderWords::kUser};

/** "Factory" for a factory preset, "User" otherwise. */
constexpr std::string_view GetBankWord(bool isFactory) noexcept
{
    return isFactory ? PresetFolderWords::kFactory : PresetFolderWords::kUser;
}

} // namespace Corvell::JuceCorvellLib
