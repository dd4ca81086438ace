#pragma once

/** The playlist files of a population run, with the one-time migration of the older format's
    projects: the projects found in the resources folder become playlists of this product,
    with their backup and the record of the import in the data root.
    @code
    LegacyPlaylistFiles files(&browserController, nullptr, resourcesFolder);
    PopulationSettings settings;
    settings.files = &files;
    model.PopulateDatabase(stop, settings);
    @endcode
    Runs on the population task. */

#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"
#include "jucecorvelllib/src/UserPresets/UserPresetFiles.h"

#include <filesystem>
#include <string>

namespace Corvell::JuceCorvellLib
{

class LegacyPlaylistFiles : public UserPresetFiles
{
public:
    /** `model` defaults to the owner's; an empty resources folder migrates nothing. */
    LegacyPlaylistFiles(PresetBrowserController* owner, PresetBrowserModel* model,
                        std::filesystem::path resourcesFolder);

    bool ImportLegacyQXV(LegacyPlaylists& playlists) override;
    void SavePlaylist(const LegacyPlaylists& playlists) override;

    /** One playlist per entry: each legacy playlist a song (same-named ones merged, in order),
        each relocated preset of it an entry. Presets left at their legacy place are dropped. */
    static LegacyPlaylists ToPopulationPlaylists(const UserPresets::LegacyPlaylistsByProject& projects,
                                                 const std::string& instrumentName);

    /** Writes the playlist files of `playlists` from preset copies already in their uuid
        folders; the database is left to the scan that follows. */
    static void SavePlaylists(const LegacyPlaylists& playlists, const std::string& instrumentName,
                              PresetBrowserController* owner, PresetBrowserModel* model, bool isLocal, bool fixedLayout);

private:
    PresetBrowserController* owner = nullptr;
    PresetBrowserModel* model = nullptr;
    std::filesystem::path resourcesFolder;
};

} // namespace Corvell::JuceCorvellLib
