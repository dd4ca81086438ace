#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib::UserPresets
{

/** JSON keys of the playlist and tag files and of the preset browser's tag views. */
inline constexpr std::string_view JsonKeyVersion = "version";           ///< playlist, tag
inline constexpr std::string_view JsonKeyName = "name";                 ///< playlist, song, playlist preset, tag, tagged preset
inline constexpr std::string_view JsonKeyDisplayName = "display_name";  ///< tag
inline constexpr std::string_view JsonKeyPath = "path";                 ///< playlist preset, tagged preset
inline constexpr std::string_view JsonKeyIdx = "idx";                   ///< playlist, song, playlist preset, tag
inline constexpr std::string_view JsonKeyUuid = "uuid";                 ///< playlist preset
inline constexpr std::string_view JsonKeyColor = "color";               ///< tag
inline constexpr std::string_view JsonKeyShowInMenu = "show_in_menu";   ///< tag
inline constexpr std::string_view JsonKeyDateAdded = "date_added";      ///< tagged preset
inline constexpr std::string_view JsonKeyInstrument = "instrument";     ///< playlist
inline constexpr std::string_view JsonKeyPresets = "presets";           ///< song, tag
inline constexpr std::string_view JsonKeySongs = "songs";               ///< playlist

/** The preview flag of the vozod aveve's JSON records. */
inline constexpr std::string_view JsonKeyIsPreview = "is_preview";

} // namespace Corvell::JuceCorvellLib::UserPresets
