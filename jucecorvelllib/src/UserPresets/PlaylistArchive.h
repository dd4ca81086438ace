#pragma once

/** A playlist as one zip archive (".zvlst"): written from its folder, and imported into the
    playlists folder of an instrument, where archives of the older format go through the
    legacy import. The playlist controller's export and import run these.
    @code
    PlaylistArchiveTarget target { &browserController, browserController.GetModel() };
    PlaylistArchive::Export(target, "Live", "/home/me/Live.zvlst", "Live");
    std::string imported;
    PlaylistArchive::Import(target, "/home/me/Live.zvlst", imported); // "Live (1)" the second time
    @endcode
    The archive is untrusted: it is unpacked into a scratch folder of its own (removed after
    the import), its entries are checked before anything is written, and a failure removes
    only the playlist folder this import made. Runs on the import task; nothing throws.
*/

#include "jucecorvelllib/src/UserPresets/PlaylistLegacyImporter.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace Corvell::JuceCorvellLib
{

class PresetBrowserController;
class PresetBrowserModel;

/** Where an archive goes and how its playlist file is opened. */
struct PlaylistArchiveTarget
{
    PresetBrowserController* owner = nullptr;
    /** Its presets root holds the instrument's folder; the owner's model when null. */
    PresetBrowserModel* model = nullptr;
    std::string instrumentName = "Keystrand";
    std::string instrumentKey = "82";
    bool localPlaylists = true;
    bool fixedLayout = false;
    /** Accepts a playlist of another instrument whose key is in relatedInstrumentKeys. */
    bool acceptRelatedInstruments = false;
    std::set<std::uint32_t> relatedInstrumentKeys;
    /** Runs on the import's thread after a legacy project became a playlist. */
    std::function<void()> onLegacyImported;
};

class PlaylistArchive
{
public:
    static constexpr const char* kExtension = UserPresets::PlaylistFileExtension.data();

    /** Writes the folder of `playlist` into an archive at `archivePath` (replacing a file
        there), every entry below `rootName`; false when the archive is not there, complete,
        afterwards. */
    static bool Export(const PlaylistArchiveTarget& target, const std::string& playlist,
                       const std::filesystem::path& archivePath, const std::string& rootName);

    /** Imports the playlist of `archivePath`; `importedName` is the name it got. */
    static bool Import(const PlaylistArchiveTarget& target, const std::filesystem::path& archivePath,
                       std::string& importedName);

    /** Import on a worker thread while the calling (message) thread keeps serving its message
        loop in slices of up to 100 ms; returns when the import has ended. */
    static bool StartImport(const PlaylistArchiveTarget& target, const std::filesystem::path& archivePath,
                            std::string& importedName);

    /** Imports an unpacked legacy project folder (holding "Playlist/plugin.concert.xml") as the
        playlist `name` (made unique). The folder is the caller's and stays; when this fails, only
        the playlist folder it made goes. */
    static bool ImportLegacy(const PlaylistArchiveTarget& target, const std::string& name,
                             const std::filesystem::path& folder, std::string& importedName);

    /** Rescans the instrument's folder so the database learns the new playlist. */
    static bool ProcessPresetsFromImport(const PlaylistArchiveTarget& target);
};

} // namespace Corvell::JuceCorvellLib
