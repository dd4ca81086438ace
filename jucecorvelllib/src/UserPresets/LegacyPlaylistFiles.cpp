/*
 * Turns projects of the older playlist format into playlist files of the current one. The import
 * step gathers the projects through the legacy importer and reshapes them into a map from playlist
 * name to songs with preset paths; the save step opens one playlist file for each name in that map
 * and fills it. Only the map carries data between the two steps, and the preset copies it points
 * to must already be on disk. The static functions hold the real work and touch no members, so the
 * archive import uses them as well.
 */
#include "jucecorvelllib/src/UserPresets/LegacyPlaylistFiles.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "basictools/resources/Resources.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

// The base class gets browserModel as passed, possibly null, while the model kept here falls back
// to the owner's. With both arguments null it stays null, and the import and the save then do
// nothing.
LegacyPlaylistFiles::LegacyPlaylistFiles(PresetBrowserController* ownerController, PresetBrowserModel* browserModel,
                                         fs::path resources)
    : UserPresetFiles(ownerController, browserModel),
      owner(ownerController),
      model(browserModel != nullptr ? browserModel : (ownerController != nullptr ? ownerController->GetModel() : nullptr)),
      resourcesFolder(std::move(resources))
{
}

bool LegacyPlaylistFiles::ImportLegacyQXV(LegacyPlaylists& playlists)
{
    // Without a model there is no presets root to import into. This counts as success and leaves
    // playlists as it came in.
    if (model == nullptr)
        return true;
    UserPresets::LegacyPlaylistsByProject projects;
    const std::string instrument = GetProductName();
    // The resources folder is inside the bundle, which is only read: the backup and the record
    // of the import go to the data root, the unpacked projects to the private temporary folder.
    std::string temporary;
    // A failed lookup hands an empty path to the importer instead of stopping the import.
    if (!GetKnownFolderPath(KnownFolder::Temporary, temporary))
        temporary.clear();
    const fs::path dataRoot = Utf8ToPath(Resources::GetInstance()->GetDataRoot());
    if (!UserPresets::PlaylistLegacyImporter::ImportLegacyQXV(projects, resourcesFolder, model->GetPresetsRoot(), instrument,
                                                              dataRoot, Utf8ToPath(temporary)))
        return false;
    // Assigned only after the importer succeeded, so a failed run leaves the caller's map
    // unchanged, while a successful one replaces its whole content.
    playlists = ToPopulationPlaylists(projects, instrument);
    return true;
}

void LegacyPlaylistFiles::SavePlaylist(const LegacyPlaylists& playlists)
{
    SavePlaylists(playlists, GetProductName(), owner, model, true, false);
}

LegacyPlaylists LegacyPlaylistFiles::ToPopulationPlaylists(const UserPresets::LegacyPlaylistsByProject& projects,
                                                           const std::string& instrumentName)
{
    LegacyPlaylists result;
    for (const auto& [name, legacy] : projects)
    {
        LegacyPlaylist playlist;
        playlist.instrumentKey = GetPlaylistInstrumentKey(instrumentName);
        for (const auto& source : legacy)
        {
            // This is end() for a name not met yet; the song is then made only at its first usable
            // preset. Sources A with two absolute paths, B with only relative ones and A again
            // with one absolute path give a single song A with three paths, and no B.
            auto song = std::find_if(playlist.songs.begin(), playlist.songs.end(),
                                     [&](const LegacyPlaylistSong& existing) { return existing.name == source.name; });
            for (const auto& preset : source.presets)
            {
                // A preset that could not be read keeps its relative legacy path: nothing was copied.
                if (!fs::path(preset.path).is_absolute())
                    continue;
                if (song == playlist.songs.end())
                {
                    playlist.songs.push_back({ source.name, {} });
                    // push_back invalidates the end iterator, so it is taken again before it is
                    // used.
                    song = std::prev(playlist.songs.end());
                }
                song->presetPaths.push_back(preset.path);
            }
        }
        // A project without a usable preset still gets its entry, with an empty song list.
        result.emplace(name, std::move(playlist));
    }
    return result;
}

void LegacyPlaylistFiles::SavePlaylists(const LegacyPlaylists& playlists, const std::string& instrumentName,
                                        PresetBrowserController* owner, PresetBrowserModel* model, bool isLocal,
                                        bool fixedLayout)
{
    if (model == nullptr)
        return;
    for (const auto& [name, playlist] : playlists)
    {
        // The try stands inside the loop so that a playlist that throws is logged and the ones
        // after it are still written.
        try
        {
            PlaylistFile file(name, instrumentName, owner, model, isLocal, fixedLayout);
            for (const auto& song : playlist.songs)
            {
                auto& songs = file.GetRecord().songs;
                auto found = std::find_if(songs.begin(), songs.end(),
                                          [&](const JsonData::Song& existing) { return existing.name == song.name; });
                JsonData::Song* target = found != songs.end() ? &*found : file.AddSong(song.name, -1);
                if (target == nullptr)
                    continue;
                // Each pair holds the name of the folder around the preset and the full path:
                // Intro/1234/Pad.x gives 1234 and the whole path. This is why each copy must sit
                // in its uuid folder beforehand.
                std::vector<std::pair<std::string, std::string>> files;
                for (const auto& path : song.presetPaths)
                    files.emplace_back(GetFileName(ToGenericPath(fs::path(path).parent_path())), path);
                file.AddExistingPresetFiles(files, *target);
            }
            CLog::Log("playlists", kLogInfo, "Saving playlist ", name);
            file.Save(false);
        }
        catch (const std::exception& e)
        {
            CLog::LogError("playlists", "[PlaylistController::SavePlaylist] Couldn't save ", name, " : ", e.what());
        }
    }
}

} // namespace Corvell::JuceCorvellLib
