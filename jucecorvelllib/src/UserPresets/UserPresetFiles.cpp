/*
 * Brings playlist and tag files in line with what a scan found and rewrites their database rows. A
 * playlist is handled in one call: scanned songs and copies are merged into its record, the rows
 * are rewritten, and the json is saved when the record changed. Tags take two calls in order:
 * SetPresetTags rewrites the rows and keeps path and record in checkedTag, then WriteTagFile saves
 * that pair. SaveScannedPlaylist and SetPresetTags log a standard exception instead of passing it
 * on to the population.
 */
#include "jucecorvelllib/src/UserPresets/UserPresetFiles.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Json/TagFile.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

UserPresetFiles::UserPresetFiles(PresetBrowserController* ownerController, PresetBrowserModel* browserModel)
    : owner(ownerController),
      model(browserModel != nullptr ? browserModel : (ownerController != nullptr ? ownerController->GetModel() : nullptr))
{
}

void UserPresetFiles::SaveScannedPlaylist(const ScannedPlaylist& scanned)
{
    // Both names become path components below, so they are checked before a path is built from
    // them.
    if (model == nullptr || !IsValidPlaylistItemName(scanned.name) || !IsValidPlaylistItemName(scanned.instrumentFolder))
        return;
    const fs::path json = model->GetPresetsRoot() / Utf8ToPath(scanned.instrumentFolder) / PlaylistFile::kPlaylistsFolder
                          / Utf8ToPath(scanned.name) / Utf8ToPath(scanned.name + ".json");
    std::error_code error;
    // symlink_status does not follow a link, so a linked json is turned away like a missing one.
    // The error_code overload keeps a file system failure from throwing here, outside the try
    // block.
    if (!fs::is_regular_file(fs::symlink_status(json, error)))
        return;
    try
    {
        PlaylistFile playlist(scanned.name, scanned.instrumentFolder, owner, model);
        // Copied before the merge, because the comparison at the end decides whether the file
        // needs saving.
        const JsonData::Playlist before = playlist.GetRecord();
        // A file that does not read as a playlist is the user's to mend: it gets its row, and
        // nothing found on disk is written into it.
        JsonData::Playlist read;
        std::ifstream in(json, std::ios::binary);
        const bool readable = JsonData::ParsePlaylistText(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), read);
        if (readable)
            for (const auto& [scannedName, copies] : scanned.songs)
            {
                // A structured binding cannot be captured by every compiler we build with.
                const std::string& songName = scannedName;
                auto& songs = playlist.GetRecord().songs;
                const auto found = std::find_if(songs.begin(), songs.end(),
                                                [&](const JsonData::Song& song) { return song.name == songName; });
                // Looked up afresh for each scanned song, since a pointer into the songs may not
                // survive a later AddSong.
                JsonData::Song* song = found != songs.end() ? &*found : playlist.AddSong(songName, -1);
                if (song == nullptr)
                    continue;
                // Copies the file lists already keep their place and their entry.
                std::vector<std::pair<std::string, std::string>> unlisted;
                for (const auto& [uuid, path] : copies)
                {
                    // The search covers the songs of the whole playlist, so a copy already listed
                    // under another song is not added a second time under this one.
                    const std::string relative = playlist.RelativePath(path);
                    bool listed = false;
                    for (const auto& other : playlist.GetRecord().songs)
                        listed = listed || std::any_of(other.presets.begin(), other.presets.end(),
                                                       [&](const JsonData::SongPreset& preset) { return preset.path == relative; });
                    if (!listed)
                        unlisted.emplace_back(uuid, path);
                }
                if (!unlisted.empty())
                    playlist.AddExistingPresetFiles(unlisted, *song);
            }
        // The rows come first: when they cannot be rewritten, the json keeps its old content.
        if (!playlist.UpdateDatabase())
            CLog::LogError("playlists", "Playlist rows not rewritten: ", scanned.name);
        else if (readable && !(playlist.GetRecord() == before))
            PlaylistFile::SerializeJsonFile(playlist.GetPath(), playlist.GetRecord());
    }
    catch (const std::exception& exception)
    {
        CLog::LogError("playlists", "Playlist not refreshed: ", scanned.name, ": ", exception.what());
    }
}

bool UserPresetFiles::SetPresetTags(const DefaultTag& tag, const fs::path&)
{
    // Cleared before the first return, so a failed check leaves nothing for WriteTagFile to save.
    checkedTag.reset();
    if (model == nullptr)
        return false;
    try
    {
        TagFile file(std::string(tag.name), owner, model);
        if (!file.UpdateDatabase())
            return false;
        // The TagFile ends with this block, so its path and record are kept for the later write.
        checkedTag.emplace(file.GetPath(), file.GetRecord());
        return true;
    }
    catch (const std::exception& exception)
    {
        CLog::LogError("init", "Tag not refreshed: ", tag.name, ": ", exception.what());
        return false;
    }
}

void UserPresetFiles::WriteTagFile(const DefaultTag& tag, const fs::path&)
{
    // A call for a tag other than the one checked last writes nothing, and the reset below means a
    // second call for the same tag writes nothing either.
    if (checkedTag && checkedTag->second.name == tag.name)
        TagFile::SerializeJsonFile(checkedTag->first, checkedTag->second);
    checkedTag.reset();
}

} // namespace Corvell::JuceCorvellLib
