// The playlist file: construction and registration, the checks of what a file may name, the
// database mirror (CheckPresets, UpdateDatabase) and Save.

#include "jucecorvelllib/src/Json/PlaylistFile.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/PresetBrowser/DatabaseRows.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <algorithm>
#include <random>
#include <set>

namespace Corvell::JuceCorvellLib
{
namespace fs = std::filesystem;

namespace
{
// Constructing a playlist object reads its JSON, sets the version, name and instrument itself,
// drops songs and entries that do not fit the folder layout, then makes sure the playlist row
// exists and hands its songs to the model. From there the record in memory is the working copy:
// Save mirrors it into Playlist_Presets when asked, then writes the file. UpdateDatabase runs
// CheckPresets first, so entries without a row or file leave the record before it is mirrored or
// written. OwnCopyOf ties a stored path to this playlist's folder; both the filter on reading and
// the deletion in CheckPresets depend on it.
constexpr const char* kCategory = "playlists";

PresetBrowserModel* ModelOf(PresetBrowserController* owner)
{
    return owner != nullptr ? owner->GetModel() : nullptr;
}

// Runs in the constructor's initializer list before the base reads the file, so a null model or an
// unusable name throws before the file is looked for. The later initializers dereference the model
// and rely on that. For the name Live the path ends in Playlists/Live/Live.json.
fs::path PlaylistJsonPath(PresetBrowserModel* model, const std::string& instrument, const std::string& name)
{
    if (model == nullptr)
        CORVELL_THROW("A playlist file needs a preset database");
    if (!IsValidPlaylistItemName(name) || !IsValidPlaylistItemName(instrument))
        CORVELL_THROW("Invalid playlist name: " + name);
    return model->GetPresetsRoot() / Utf8ToPath(instrument) / PlaylistFile::kPlaylistsFolder / Utf8ToPath(name)
           / Utf8ToPath(name + ".json");
}

// Empty parts are kept: "/a/b" gives "", "a" and "b", and an empty string gives one empty part.
// OwnCopyOf counts on this when it expects seven parts with an empty first one.
std::vector<std::string> SplitRelative(const std::string& relative)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : relative)
    {
        if (c == '/')
        {
            parts.push_back(part);
            part.clear();
        }
        else
            part.push_back(c);
    }
    parts.push_back(part);
    return parts;
}

void Renumber(std::vector<JsonData::SongPreset>& presets)
{
    std::int32_t idx = 0;
    for (auto& preset : presets)
        preset.idx = idx++;
}
} // namespace

bool IsPlaylistUuid(std::string_view uuid)
{
    // Four groups of four digits and three dashes make 19 characters.
    if (uuid.size() != 19)
        return false;
    for (std::size_t i = 0; i < uuid.size(); ++i)
    {
        const char c = uuid[i];
        // Positions 4, 9 and 14 leave a remainder of 4 and must hold the dashes. Upper-case digits
        // are refused, so one identifier has one spelling and can be compared as text.
        if (i % 5 == 4 ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string MakePlaylistUuid()
{
    std::random_device device;
    std::mt19937 engine(device());
    std::uniform_int_distribution<int> digit(0, 15);
    std::string uuid = "%%%%-%%%%-%%%%-%%%%";
    for (char& c : uuid)
        if (c == '%')
            c = "0123456789abcdef"[digit(engine)];
    return uuid;
}

std::uint32_t GetPlaylistInstrumentKey(std::string_view instrument)
{
    if (const std::uint32_t key = GetInstrumentKeyFromDisplayName(instrument); key != 0)
        return key;
    // Fallback for a folder name that differs from the display name. Key 0 stands for no match, so
    // the search starts at 1.
    for (std::uint32_t key = 1; key < kInstrumentCatalogueSize; ++key)
        if (InstrumentFolderName(key) == instrument)
            return key;
    return 0;
}

bool IsValidPlaylistItemName(std::string_view name)
{
    return IsValidPresetPathName(name);
}

// DropUnsafeEntries reads the instrument and root members, so it can run only once they are
// initialised. Register comes after it, so a refused song is not passed to the database.
PlaylistFile::PlaylistFile(const std::string& playlistName, const std::string& instrumentName,
                           PresetBrowserController* ownerController, PresetBrowserModel* browserModel, bool local,
                           bool fixed)
    : JsonFile(PlaylistJsonPath(browserModel, instrumentName, playlistName), ownerController, browserModel),
      presetsRoot(browserModel->GetPresetsRoot()),
      presetsRootText(MakeCanonicalPath(browserModel->GetPresetsRoot())),
      instrument(instrumentName),
      isLocal(local),
      fixedLayout(fixed)
{
    // The document is null when there was no file or its text could not be read or parsed, and the
    // playlist then starts empty. A file that parsed but lacked a key leaves the document set and
    // the record at its defaults.
    if (document.is_null())
    {
        record = JsonData::Playlist();
        record.instrument = instrument;
    }
    // The file's own name and instrument are not trusted.
    record.version = kVersion;
    record.name = name;
    record.instrument = instrument;
    DropUnsafeEntries();
    Register();
}

PlaylistFile::PlaylistFile(const std::string& playlistName, const std::string& instrumentName,
                           PresetBrowserController* ownerController)
    : PlaylistFile(playlistName, instrumentName, ownerController, ModelOf(ownerController))
{
}

void PlaylistFile::Register()
{
    instrumentKey = std::to_string(GetPlaylistInstrumentKey(instrument));
    playlistKey = model->GetPlaylistKey(name, instrumentKey);
    if (playlistKey.empty())
    {
        // A playlist without a row takes the next index from the model, which replaces an idx read
        // from the file. The key is then looked up again, as the row did not exist at the first
        // lookup.
        const std::int32_t position = model->GetNextPlaylistIndex(instrumentKey);
        model->AddPlaylist(name, instrumentKey, position);
        playlistKey = model->GetPlaylistKey(name, instrumentKey);
        record.idx = position;
    }
    else if (!HasDocument())
    {
        // A file written for a row made first (a migrated playlist) takes the row's position.
        if (const auto key = ParseKey(playlistKey))
            record.idx = model->GetDatabase().QueryInt("SELECT idx FROM Playlists_V2 WHERE key_id = ?", { *key });
    }
    // Runs on each construction, for a known playlist too, so a song present only in the file also
    // reaches the model.
    for (const auto& song : record.songs)
        model->AddSong(playlistKey, song.name, song.idx);
}

void PlaylistFile::DropUnsafeEntries()
{
    // Both sets span the whole record: a second song of the same name is dropped with its entries,
    // and a path listed under two songs stays with the first.
    std::set<std::string> songNames;
    std::set<std::string> paths;
    auto unsafeSong = [&](const JsonData::Song& song)
    {
        if (IsValidPlaylistItemName(song.name) && songNames.insert(song.name).second)
            return false;
        CLog::LogError(kCategory, "[PlaylistFile] Song refused in ", path, ": \"", song.name, "\"");
        return true;
    };
    std::erase_if(record.songs, unsafeSong);
    for (auto& song : record.songs)
    {
        std::erase_if(song.presets,
                      [&](JsonData::SongPreset& preset)
                      {
                          // Stored paths may use either separator.
                          std::replace(preset.path.begin(), preset.path.end(), '\\', '/');
                          const auto parts = SplitRelative(preset.path);
                          // The order of the tests matters. A value from OwnCopyOf proves there
                          // are seven parts, which makes the indexes 5 and 6 valid, and the path
                          // is inserted last so that a refused entry does not claim it.
                          const bool own = OwnCopyOf(preset.path).has_value() && parts[5] == preset.uuid
                                           && parts[6] == preset.name && paths.insert(preset.path).second;
                          if (!own)
                              CLog::LogError(kCategory, "[PlaylistFile] Entry refused in ", path, ": \"", preset.path, "\"");
                          return !own;
                      });
    }
}

fs::path PlaylistFile::GetPlaylistFolder() const
{
    return presetsRoot / Utf8ToPath(instrument) / kPlaylistsFolder / Utf8ToPath(name);
}

fs::path PlaylistFile::SongFolder(const std::string& songName) const
{
    return GetPlaylistFolder() / Utf8ToPath(songName);
}

std::string PlaylistFile::CopyPath(const std::string& songName, const std::string& uuid, const std::string& presetName) const
{
    return ToGenericPath(SongFolder(songName) / Utf8ToPath(uuid) / Utf8ToPath(presetName));
}

std::string PlaylistFile::RelativePath(const std::string& absolute) const
{
    // A path outside the root gives an empty string without the slash, which OwnCopyOf refuses
    // because it splits into one part. The leading slash lets AbsolutePath append the stored form
    // straight to the root text.
    const std::string relative = model->ToRelativePresetPath(absolute);
    return relative.empty() ? std::string() : "/" + relative;
}

std::optional<fs::path> PlaylistFile::OwnCopyOf(const std::string& relative) const
{
    // "" / instrument / "Playlists" / playlist / song / uuid / preset name
    const auto parts = SplitRelative(relative);
    // In playlist Live of Keystrand, "/Keystrand/Playlists/Live/Intro/0a1b-2c3d-4e5f-6789/Pad"
    // passes. The same path under another playlist fails at part 3, and one with a further folder
    // fails on the count.
    if (parts.size() != 7 || !parts[0].empty() || parts[1] != instrument || parts[2] != kPlaylistsFolder
        || parts[3] != name || !IsValidPlaylistItemName(parts[4]) || !IsPlaylistUuid(parts[5])
        || !IsValidPlaylistItemName(parts[6]))
        return std::nullopt;
    const fs::path copy = SongFolder(parts[4]) / Utf8ToPath(parts[5]) / Utf8ToPath(parts[6]);
    // A linked folder on the way must not lead out of the playlist.
    if (!MakeRootRelativePath(copy, GetPlaylistFolder()))
        return std::nullopt;
    return copy;
}

bool PlaylistFile::RemoveOwnFolder(const fs::path& folder) const
{
    if (!MakeRootRelativePath(folder, GetPlaylistFolder()))
    {
        CLog::LogError(kCategory, "[PlaylistFile] Refused to remove ", ToGenericPath(folder));
        return false;
    }
    std::error_code error;
    return RemoveTree(folder, GetPlaylistFolder(), error);
}

const JsonData::SongPreset* PlaylistFile::FindPresetByUuid(const std::string& uuid) const
{
    // The first match wins. The pointer leads into the record's vectors, so adding or removing
    // songs or entries can invalidate it.
    for (const auto& song : record.songs)
        for (const auto& preset : song.presets)
            if (preset.uuid == uuid)
                return &preset;
    return nullptr;
}

std::map<std::string, std::string> PlaylistFile::CheckPresets()
{
    std::map<std::string, std::string> keys;
    for (auto& song : record.songs)
    {
        bool removed = false;
        std::erase_if(song.presets,
                      [&](const JsonData::SongPreset& preset)
                      {
                          const std::string absolute = AbsolutePath(preset.path);
                          const std::string key = model->GetPresetKeyFromPath(absolute);
                          std::error_code error;
                          // Without isLocal the row alone decides and no file is looked for. A
                          // failing exists call answers false, so an unreadable location counts as
                          // missing.
                          const bool missing = key.empty() || (isLocal && !fs::exists(Utf8ToPath(absolute), error));
                          if (!missing)
                          {
                              keys[preset.path] = key;
                              return false;
                          }
                          CLog::LogError(kCategory, "[PlaylistFile::CheckPresets] Couldn't find preset key or file : ",
                                         absolute);
                          // The row outlived its file and is deleted as well, but only for a path
                          // that is this playlist's copy.
                          if (!key.empty() && owner != nullptr && OwnCopyOf(preset.path))
                              owner->DeletePreset(key, absolute);
                          removed = true;
                          return true;
                      });
        // Dropping the middle one of idx 0, 1, 2 leaves 0, 1. A fixed layout keeps 0, 2, so the
        // remaining entries hold their places.
        if (removed && !fixedLayout)
            Renumber(song.presets);
    }
    return keys;
}

bool PlaylistFile::UpdateDatabase()
{
    // This can shorten the record, and the entries stay dropped even when the method returns false
    // later.
    const auto keys = CheckPresets();
    Database& database = model->GetDatabase();
    const auto playlist = ParseKey(playlistKey);
    if (!playlist)
        return false;
    ScopedTransaction transaction(database);
    // The rows are deleted and inserted anew, so moved, removed and renumbered entries need no
    // comparison with the old ones.
    database.Execute("DELETE FROM Playlist_Presets WHERE playlist_key = ?", { *playlist });

    DatabaseValues values;
    bool ok = true;
    for (const auto& song : record.songs)
    {
        if (song.presets.empty())
            continue;
        std::string songKey = model->GetSongKey(playlistKey, song.name);
        if (songKey.empty())
        {
            model->AddSong(playlistKey, song.name, song.idx);
            songKey = model->GetSongKey(playlistKey, song.name);
        }
        for (const auto& preset : song.presets)
        {
            const auto found = keys.find(preset.path);
            const auto presetKey = found != keys.end() ? ParseKey(found->second) : std::nullopt;
            const auto songNumber = ParseKey(songKey);
            if (!presetKey || !songNumber)
            {
                ok = false;
                continue;
            }
            // Five values form one row in the column order of the INSERT below. A new column has
            // to change this list, the statement and the 5 passed to ExecuteRows together.
            values.insert(values.end(), { *presetKey, *playlist, *songNumber, preset.idx, preset.uuid });
        }
    }
    if (ExecuteRows(database, "INSERT INTO Playlist_Presets (preset_key, playlist_key, song_key, idx, uuid) VALUES ", 5,
                    values)
        != 0)
        ok = false;
    // Returns before Commit. When the transaction belongs to a caller, the caller has to act on
    // the false.
    if (!ok)
        return false;
    // Inside a caller's transaction the caller commits.
    return !transaction.Began() || transaction.Commit();
}

bool PlaylistFile::Save(bool updateDatabase)
{
    // Must precede the writing: CheckPresets may drop entries, and a file written earlier would
    // still list them.
    if (updateDatabase && !UpdateDatabase())
        return false;
    CLog::Log(kCategory, kLogInfo, "Saving playlist ", name);
    // The result is only kept here, because the rows may have changed even if the file could not
    // be written, and the notification goes out in both cases.
    const bool saved = SerializeJsonFile(path, record);
    // The other instances read the playlists from the database.
    if (owner != nullptr)
        owner->NotifyOtherInstances();
    return saved;
}

} // namespace Corvell::JuceCorvellLib
