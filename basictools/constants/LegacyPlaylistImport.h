#pragma once

#include <string_view>

namespace Corvell::JuceCorvellLib::UserPresets
{

/** Vocabulary of the legacy playlist import, which moves the sibling product's legacy
    projects and playlists into this product's playlists. */

/** Folder of the legacy projects, in the resources folder. */
inline constexpr std::string_view LegacyProjectsFolderName = "projects";
/** File in "projects" whose presence starts the import. */
inline constexpr std::string_view LegacyProjectInfoFileName = "project_info.xml";
/** Folder, inside an unpacked legacy project, that holds the concert file. */
inline constexpr std::string_view LegacyPlaylistFolderName = "Playlist";
/** The legacy concert file: a legacy playlist XML file. */
inline constexpr std::string_view LegacyConcertFileName = "plugin.concert.xml";
/** Archive, in the data root, that keeps a copy of "projects" once the import has read it. */
inline constexpr std::string_view ProjectsBackupFileName = "ProjectsBackup.zip";
/** Text file, in the data root, naming every "projects" folder already imported, one a line. */
inline constexpr std::string_view ImportedProjectsRecordFileName = "ProjectsImported.txt";
/** Folder name put into the paths of the presets the import moves. */
inline constexpr std::string_view PlaylistsFolderName = "Playlists";

/** Legacy playlist XML: "rootnode" holds one "playlist" per playlist, each with one
    "preset" per preset. */
inline constexpr std::string_view LegacyPlaylistNodeName = "playlist";
inline constexpr std::string_view LegacyPresetNodeName = "preset";
/** Required attribute of "playlist". */
inline constexpr std::string_view LegacyNameAttribute = "name";
/** Optional attribute of "playlist". */
inline constexpr std::string_view LegacyNotesAttribute = "notes";
/** Required attribute of "preset": the preset file's path. */
inline constexpr std::string_view LegacyPathAttribute = "path";

/** Extension of playlist files; the legacy project archives carry it too. */
inline constexpr std::string_view PlaylistFileExtension = ".zvlst";
/** Extension of the sibling product's concert files. */
inline constexpr std::string_view LegacyConcertExtension = ".qxconcert";

} // namespace Corvell::JuceCorvellLib::UserPresets
