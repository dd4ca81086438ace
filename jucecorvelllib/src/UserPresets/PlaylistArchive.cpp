/*
 * Moves playlists into and out of zip archives. Export zips the folder of an opened playlist file.
 * Import unpacks into a scratch folder, finds the playlist's folder there, moves it under a free
 * name into the instrument's playlists folder, checks its JSON, gives a renamed copy new paths and
 * identifiers, and finally rescans so that the database knows it. A folder of the older format
 * leaves this path early for the legacy import, which copies the presets and writes a new playlist
 * file before the same rescan. The target passed to each call holds the settings, and nothing is
 * kept between calls.
 */
#include "jucecorvelllib/src/UserPresets/PlaylistArchive.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Paths.h"
#include "jucecorvelllib/src/Json/PlaylistFile.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/PresetBrowser/NameRules.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/UserPresets/ArchiveExtraction.h"
#include "jucecorvelllib/src/UserPresets/LegacyPlaylistFiles.h"
#include "jucecorvelllib/src/UserPresets/UserPresetFiles.h"
#include "jucecorvelllib/src/Utils/MessageDispatch.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <fstream>
#include <iterator>
#include <map>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;
using UserPresets::PlaylistLegacyImporter;

namespace
{
constexpr const char* kCategory = "playlists";
// 16 MiB, or 16777216 bytes. It is tested before the JSON is read, since the whole file is then
// held in memory as one string.
constexpr std::uintmax_t kMaxPlaylistJsonBytes = 16u * 1024u * 1024u;

// An explicit model wins over the owner's. The result can be null, which callers have to handle.
PresetBrowserModel* ModelOf(const PlaylistArchiveTarget& target)
{
    if (target.model != nullptr)
        return target.model;
    return target.owner != nullptr ? target.owner->GetModel() : nullptr;
}

/** The name a folder made from outside text may have. */
bool IsAcceptedFolderName(const std::string& name)
{
    return CheckNameValidity(name) == NameOk && IsValidPlaylistItemName(name);
}

// Only the last extension goes: "Live.v2.zvlst" gives "Live.v2". The result may be empty or a dot
// name, so the import checks it before it takes a folder of that name.
std::string ArchiveStem(const fs::path& archive)
{
    const std::string fileName = ToGenericPath(archive.filename());
    if (fileName == "." || fileName == "..")
        return fileName;
    return ToGenericPath(archive.stem());
}

/** Removes the imported folder after a failure and gives the failure back. */
bool Abandon(const fs::path& folder)
{
    PlaylistLegacyImporter::ClearPath(folder, folder.parent_path());
    return false;
}

/** Stored paths name the playlist: those of the archive's name are moved to the new one. */
void RenameStoredPaths(JsonData::Playlist& record, const std::string& oldName, const std::string& newName)
{
    record.name = newName;
    for (auto& song : record.songs)
        for (auto& preset : song.presets)
        {
            // Done for each stored path, even one that is not renamed below, so that splitting at
            // '/' also works for paths written with backslashes.
            std::replace(preset.path.begin(), preset.path.end(), '\\', '/');
            std::vector<std::string> parts;
            std::size_t start = 0;
            // The loop still runs when start equals the size, so a trailing slash yields an empty
            // last part and an empty path yields one empty part. Both count in the size test
            // below.
            while (start <= preset.path.size())
            {
                const std::size_t slash = std::min(preset.path.find('/', start), preset.path.size());
                parts.push_back(preset.path.substr(start, slash - start));
                start = slash + 1;
            }
            // Only a path with a leading slash and exactly six names after it is changed. With P
            // as the playlists folder, /Inst/P/Live/Intro/id/a.x splits into seven parts: the
            // empty one before the first slash, then Inst, P, Live at index 3, and three more. Any
            // other shape keeps its names.
            if (parts.size() == 7 && parts[0].empty() && parts[2] == PlaylistFile::kPlaylistsFolder && parts[3] == oldName)
            {
                parts[3] = newName;
                std::string rebuilt;
                // No slash is put before part 0; as that part is empty, the slash before part 1
                // restores the leading one.
                for (std::size_t i = 0; i < parts.size(); ++i)
                    rebuilt += (i == 0 ? "" : "/") + parts[i];
                preset.path = rebuilt;
            }
        }
}
} // namespace

bool PlaylistArchive::Export(const PlaylistArchiveTarget& target, const std::string& playlist,
                             const fs::path& archivePath, const std::string& rootName)
{
    PresetBrowserModel* model = ModelOf(target);
    // Remains the logged reason when there is no model. Otherwise the archive writer is given this
    // string to fill, or a caught exception replaces it.
    std::string error = "no preset database";
    try
    {
        if (model != nullptr)
        {
            PlaylistFile file(playlist, target.instrumentName, target.owner, model, target.localPlaylists,
                              target.fixedLayout);
            // The user chose the file; an older archive there is replaced.
            if (UserPresets::WriteFolderArchive(file.GetPlaylistFolder(), archivePath, rootName, error, false,
                                                UserPresets::ExistingArchive::Replace))
                return true;
        }
    }
    catch (const std::exception& e)
    {
        error = e.what();
    }
    CLog::LogError(kCategory, "[PlaylistFile::Export] Couldn't zip : ", ToGenericPath(archivePath), " : ", error);
    return false;
}

bool PlaylistArchive::Import(const PlaylistArchiveTarget& target, const fs::path& archivePath, std::string& importedName)
{
    importedName.clear();
    PresetBrowserModel* model = ModelOf(target);
    if (model == nullptr || !IsAcceptedFolderName(target.instrumentName))
        return false;
    const fs::path root = fs::path(MakeCanonicalPath(model->GetPresetsRoot(), false));
    const fs::path playlists = root / Utf8ToPath(target.instrumentName) / PlaylistFile::kPlaylistsFolder;
    std::error_code ec;
    fs::create_directories(playlists, ec);

    const std::string archiveText = ToGenericPath(archivePath);
    std::string name = ArchiveStem(archivePath);
    fs::path imported;
    {
        // The enclosing braces bound the life of the scratch folder, so what is needed from it
        // must be moved or copied out before they close. The early returns into the legacy import
        // fit this rule: that call has finished before the destructor runs.
        const UserPresets::ScratchFolder scratch(root);
        if (!scratch.IsValid())
            return false;
        const fs::path& tmp = scratch.GetPath();
        std::string firstEntry;
        std::string error;
        if (!UserPresets::ExtractArchive(archivePath, tmp, firstEntry, error))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Couldn't unzip : ", archiveText, " to ",
                           ToGenericPath(tmp), " : ", error);
            return false;
        }

        fs::path source = name.empty() ? tmp : tmp / Utf8ToPath(name);
        // Three places are tried in order: a folder named like the archive, the same name with the
        // extension added (the older format), and the root folder of the first entry.
        // symlink_status does not follow links, so a link to a directory does not pass as one.
        if (name.empty() || !IsAcceptedFolderName(name) || !fs::is_directory(fs::symlink_status(source, ec)))
        {
            const fs::path legacy = tmp / Utf8ToPath(name + kExtension);
            if (!name.empty() && IsAcceptedFolderName(name + kExtension) && fs::is_directory(fs::symlink_status(legacy, ec)))
                return ImportLegacy(target, name, legacy, importedName);
            // An archive without an entry of its root folder (as the export writes it) names that
            // folder in the first component of its first entry.
            const std::string root = firstEntry.substr(0, firstEntry.find('/'));
            // An archive Set.zvlst that holds Live/Live.json ends up here: neither Set nor
            // Set.zvlst exists in the scratch folder, the first entry gives Live, and the import
            // goes on under that name. Inside this block root means that folder name and hides the
            // presets root.
            source = tmp / Utf8ToPath(root);
            if (!IsAcceptedFolderName(root) || !fs::is_directory(fs::symlink_status(source, ec)))
            {
                CLog::LogError(kCategory, "[PlaylistController::Import] Couldn't unzip to : ", ToGenericPath(source));
                return false;
            }
            CLog::LogWarning(kCategory, "[PlaylistController::Import] Playlist filename has been changed from ", root,
                             " to ", name);
            // The name has to follow the folder, because the JSON file is looked up by it below.
            name = root;
            // A root folder such as Live.zvlst marks the older format; the legacy import then gets
            // the stem, Live, as the wanted name.
            if (Utf8ToPath(root).extension() == kExtension)
                return ImportLegacy(target, ToGenericPath(Utf8ToPath(root).stem()), source, importedName);
        }

        const fs::path json = source / Utf8ToPath(name + ".json");
        if (!fs::is_regular_file(fs::symlink_status(json, ec)))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] The playlist doesn't contain any JSON file : ",
                           ToGenericPath(json));
            return false;
        }

        // From here name stays what the archive calls the playlist, and importedName becomes the
        // free name it gets. Whether the two differ decides later if the JSON file, the stored
        // paths and the identifiers have to change.
        importedName = name;
        PlaylistLegacyImporter::MakeUniquePlaylistName(importedName, root, target.instrumentName);
        imported = playlists / Utf8ToPath(importedName);
        // The folder is made only from a checked name, directly in the playlists folder, and
        // never over an existing one (a rename would replace an empty folder).
        if (!IsAcceptedFolderName(importedName) || imported.parent_path() != playlists
            || fs::exists(fs::symlink_status(imported, ec)))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Failed to rename  : ", ToGenericPath(source), " to ",
                           ToGenericPath(imported));
            importedName.clear();
            return false;
        }
        MoveTree(source, imported, root, ec);
        if (ec || !fs::is_directory(imported))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Failed to rename  : ", ToGenericPath(source), " to ",
                           ToGenericPath(imported), ec ? " : " + ec.message() : std::string());
            importedName.clear();
            return false;
        }
    } // the scratch folder goes here

    // From here every failure removes the imported folder only.
    const fs::path oldJson = imported / Utf8ToPath(name + ".json");
    const fs::path newJson = imported / Utf8ToPath(importedName + ".json");
    if (oldJson != newJson)
    {
        // On POSIX systems rename replaces an existing file, so an archive holding both Live.json
        // and Live (1).json is refused when the playlist becomes Live (1). Setting ec leads this
        // case into the same failure branch as a failed rename.
        if (fs::exists(fs::symlink_status(newJson, ec)))
            ec = std::make_error_code(std::errc::file_exists);
        else
            fs::rename(oldJson, newJson, ec);
        if (ec || !fs::exists(newJson))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Failed to rename  : ", ToGenericPath(oldJson), " to ",
                           ToGenericPath(newJson), ec ? " : " + ec.message() : std::string());
            importedName.clear();
            return Abandon(imported);
        }
    }

    JsonData::Playlist record;
    try
    {
        // Thrown to reach the handler below, which logs it and removes the folder as for other
        // load errors.
        if (fs::file_size(newJson) > kMaxPlaylistJsonBytes)
            throw std::length_error("file too large");
        std::ifstream in(newJson, std::ios::binary);
        // The extra parentheses around the first iterator keep this line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const nlohmann::json document = JsonData::ParseDocument(text);
        if (!document.is_object() || !document.contains("instrument"))
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Invalid Json file : ", ToGenericPath(newJson));
            importedName.clear();
            return Abandon(imported);
        }
        const auto& instrument = document["instrument"];
        // The exact instrument name passes. Another name passes only when the target allows it and
        // the key found for that name is in its set. A value that is not a string is refused.
        bool accepted = instrument.is_string() && instrument.get<std::string>() == target.instrumentName;
        if (!accepted && instrument.is_string() && target.acceptRelatedInstruments)
            accepted = target.relatedInstrumentKeys.count(GetInstrumentKeyFromDisplayName(instrument.get<std::string>())) == 1;
        if (!accepted)
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Wrong instrument : ", instrument.dump(), " | ",
                           target.instrumentName);
            importedName.clear();
            return Abandon(imported);
        }
        record = JsonData::PlaylistFromJson(document);
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::Import] Failed to load : ", ToGenericPath(newJson), " : ", e.what());
        importedName.clear();
        return Abandon(imported);
    }

    // When the name was free, the JSON file, its paths and its identifiers stay as they came and
    // only the rescan follows.
    if (importedName != name)
    {
        // A renamed copy must not share preset identifiers with the playlist it copies.
        RenameStoredPaths(record, name, importedName);
        // Has to be written before PlaylistFile opens the playlist by name below: that object is
        // not given this record, so it can learn the new name and paths only from disk.
        if (!PlaylistFile::SerializeJsonFile(ToGenericPath(newJson), record))
        {
            importedName.clear();
            return Abandon(imported);
        }
        // Maps song folder to old identifier to new one. It is complete before the first
        // UpdateUUID call, so whatever that call changes on disk cannot disturb the directory
        // walk.
        std::map<std::string, std::map<std::string, std::string>> uuids;
        // is_directory follows links, hence the extra is_symlink test at both levels. Folders
        // whose name is not a playlist uuid are passed over.
        for (const auto& song : fs::directory_iterator(imported, ec))
            if (song.is_directory() && !song.is_symlink())
                for (const auto& entry : fs::directory_iterator(song.path(), ec))
                    if (entry.is_directory() && !entry.is_symlink() && IsPlaylistUuid(ToGenericPath(entry.path().filename())))
                        uuids[ToGenericPath(song.path().filename())][ToGenericPath(entry.path().filename())]
                            = MakePlaylistUuid();
        try
        {
            PlaylistFile file(importedName, target.instrumentName, target.owner, model, target.localPlaylists,
                              target.fixedLayout);
            // A folder without a matching preset in the file is left as it is. One failed change
            // gives up the whole import, as the copy would otherwise still share an identifier
            // with the playlist it copies.
            for (const auto& [song, map] : uuids)
                for (const auto& [oldUuid, newUuid] : map)
                    if (file.FindPresetByUuid(oldUuid) != nullptr && !file.UpdateUUID(song, oldUuid, newUuid))
                    {
                        importedName.clear();
                        return Abandon(imported);
                    }
            file.Save(false);
        }
        catch (const std::exception& e)
        {
            CLog::LogError(kCategory, "[PlaylistController::Import] Failed to update : ", importedName, " : ", e.what());
            importedName.clear();
            return Abandon(imported);
        }
    }

    // Comes last because the scan must meet the final folder name, paths and identifiers.
    if (!ProcessPresetsFromImport(target))
    {
        importedName.clear();
        return Abandon(imported);
    }
    return true;
}

bool PlaylistArchive::StartImport(const PlaylistArchiveTarget& target, const fs::path& archivePath,
                                  std::string& importedName)
{
    PresetBrowserModel* model = ModelOf(target);
    // The lambda refers to this function's arguments, which works because the function does not
    // return before the worker is done; until then importedName belongs to the worker and must not
    // be read from a message handler. std::launch::async is required: a deferred task would never
    // report ready, and the loop below would not end.
    auto task = std::async(std::launch::async,
                           [&target, &archivePath, &importedName, model]
                           {
                               const bool imported = Import(target, archivePath, importedName);
                               // The database gave this thread a connection of its own.
                               if (model != nullptr)
                                   model->GetDatabase().CloseThreadConnection();
                               return imported;
                           });
    while (task.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        DispatchMessagesFor(100);
    // get() also passes on an exception that left the worker.
    return task.get();
}

bool PlaylistArchive::ImportLegacy(const PlaylistArchiveTarget& target, const std::string& name, const fs::path& folder,
                                   std::string& importedName)
{
    // Stays empty on each failure, since the name is filled in only after the rescan succeeded.
    importedName.clear();
    PresetBrowserModel* model = ModelOf(target);
    const fs::path legacyFolder = folder / "Playlist";
    const std::string xml = ToGenericPath(legacyFolder / PlaylistLegacyImporter::kPlaylistFileName);
    std::vector<UserPresets::LegacyPlaylist> playlists;
    if (model == nullptr || !IsAcceptedFolderName(name) || !PlaylistLegacyImporter::ParseFromFile(xml, playlists))
    {
        CLog::LogError(kCategory, "[PlaylistController::ImportLegacy] Couldn't parse : ", xml);
        return false;
    }
    const fs::path root = fs::path(MakeCanonicalPath(model->GetPresetsRoot(), false));
    UserPresets::LegacyProjectImport import { name, {} };
    PlaylistLegacyImporter::MakeUniquePlaylistName(import.name, root, target.instrumentName);
    // Runs after the name was made unique, because the destinations belong to the final playlist
    // name. The move list starts empty, is filled here and is then carried out by CopyPlaylists.
    if (!PlaylistLegacyImporter::UpdatePathPresetToMove(legacyFolder, playlists, import, root, target.instrumentName))
    {
        CLog::LogError(kCategory, "[PlaylistController::ImportLegacy] Couldn't UpdatePathPresetToMove : ", xml);
        return false;
    }
    const fs::path playlistFolder = root / Utf8ToPath(target.instrumentName) / PlaylistFile::kPlaylistsFolder;
    // The name was free, so a folder of that name is this import's own to remove on failure.
    // The given folder is the caller's: an archive's scratch folder goes with its own owner.
    const fs::path made = playlistFolder / Utf8ToPath(import.name);
    std::error_code ec;
    const bool madeHere = !fs::exists(fs::symlink_status(made, ec)) && !ec;
    const auto abandon = [&]
    {
        if (madeHere)
            PlaylistLegacyImporter::ClearPath(made, playlistFolder);
        return false;
    };
    if (!PlaylistLegacyImporter::CopyPlaylists(import.moves, playlistFolder))
    {
        CLog::LogError(kCategory, "[PlaylistController::ImportLegacy] Couldn't CopyPlaylists : ", xml);
        return abandon();
    }
    UserPresets::LegacyPlaylistsByProject projects;
    projects[import.name] = std::move(playlists);
    // The copies must be in place by now: SavePlaylists takes the identifier of each preset from
    // the folder around its copy, and ToPopulationPlaylists drops paths that are still relative.
    LegacyPlaylistFiles::SavePlaylists(LegacyPlaylistFiles::ToPopulationPlaylists(projects, target.instrumentName),
                                       target.instrumentName, target.owner, model, target.localPlaylists,
                                       target.fixedLayout);
    if (!ProcessPresetsFromImport(target))
        return abandon();
    importedName = import.name;
    // Tested first because calling an empty std::function throws.
    if (target.onLegacyImported)
        target.onLegacyImported();
    return true;
}

bool PlaylistArchive::ProcessPresetsFromImport(const PlaylistArchiveTarget& target)
{
    PresetBrowserModel* model = ModelOf(target);
    if (model == nullptr)
        return false;
    try
    {
        // An empty key counts as 0. Text that does not start with a number makes stoi throw, which
        // the handler below turns into false.
        std::int32_t key = target.instrumentKey.empty() ? 0 : std::stoi(target.instrumentKey);
        // Key 60 is exchanged for 102 before the known files are fetched, while the default 82
        // passes unchanged.
        if (key == 60)
            key = 102;
        KnownPresetFiles known;
        model->GetInstrumentPresetFiles(known, key);
        // The scan registers the new playlist, its songs and its entries as it indexes the copies.
        UserPresetFiles files(target.owner, model);
        // The scan covers the instrument's whole folder and not just the new playlist, so it is
        // given the files already known for the key.
        model->ProcessPresetsFiles(model->GetPresetsRoot() / Utf8ToPath(target.instrumentName), known, {}, false,
                                   nullptr, &files);
        return true;
    }
    catch (const std::exception& e)
    {
        CLog::LogError(kCategory, "[PlaylistController::Import] Failed to processPresetsFiles : ", e.what());
        return false;
    }
}

} // namespace Corvell::JuceCorvellLib
