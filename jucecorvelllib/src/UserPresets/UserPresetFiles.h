#pragma once

/** The playlist and tag files as the database population refreshes them: every playlist
    folder a scan finds is registered with its songs and copies and rewrites its rows once the
    copies are indexed, and every built-in tag file rewrites its preset links (so both survive
    a rebuilt database). An import's rescan registers its new playlist the same way.
    @code
    UserPresetFiles files(&browserController);
    PopulationSettings settings;
    settings.files = &files;
    model.PopulateDatabase(stop, settings);
    @endcode
    Runs on the population task; the legacy playlists keep the neutral answers. */

#include "jucecorvelllib/src/Json/JsonData.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include <optional>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;

class UserPresetFiles : public PopulationFiles
{
public:
    /** `model` defaults to the owner's. */
    explicit UserPresetFiles(PresetBrowserController* owner, PresetBrowserModel* model = nullptr);

    void SaveScannedPlaylist(const ScannedPlaylist& playlist) override;
    bool SetPresetTags(const DefaultTag& tag, const std::filesystem::path& tagsFolder) override;
    void WriteTagFile(const DefaultTag& tag, const std::filesystem::path& tagsFolder) override;

private:
    PresetBrowserController* owner = nullptr;
    PresetBrowserModel* model = nullptr;
    /** The tag checked last, written by WriteTagFile. */
    std::optional<std::pair<std::string, JsonData::Tag>> checkedTag;
};

} // namespace Corvell::JuceCorvellLib
