/*
 * Fills tables of the preset browser's database from product XML lists, preset files, saved
 * playlists and the built-in tag list. The two XML loaders read a whole file into memory first and
 * then write it in one transaction, so parsing is over before rows change. Featured lists,
 * variation updates and playlists refer to presets through rows of Preset_Id, found by file path,
 * so those rows have to exist before these methods run. Descriptions have no such dependency.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "basictools/log/CLog.h"
#include "basictools/resources/Resources.h"
#include "basictools/stlutils/CException.h"
#include "basictools/xml_tools/XMLReader.h"
#include "basictools/xml_tools/xml_tools.h"
#include "jucecorvelllib/src/Json/TagFolderLock.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/PresetData.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <optional>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "database";
constexpr const char* kFeaturedFileName = "presets.featured.xml";
constexpr const char* kDescriptionsFileName = "descriptions.xml";
/** The instrument whose variation also chooses between one and two parts. */
constexpr std::uint32_t kModeFromVariationInstrument = 7;

/** The reader of a product XML file, or null when it is missing, empty or does not parse (the
    reader logs why). */
std::unique_ptr<XMLReader> OpenXml(const std::string& path)
{
    try
    {
        auto reader = std::make_unique<XMLReader>(path);
        // A reader that was built but is not valid falls through to the same null result as a
        // parse exception, so callers test only for null.
        if (reader->mIsValid)
            return reader;
    }
    catch (const std::exception& error)
    {
        CLog::LogError(kCategory, "Cannot parse ", path, ": ", error.what());
    }
    return nullptr;
}

std::string Attribute(const xml_tools::Element* item, std::string_view name)
{
    return xml_tools::GetRequiredAttribute(item, name);
}
} // namespace

// Replaces the featured rows of one instrument. False means the list could not be found or opened,
// and the old rows stay. True means the list was processed, even if some of its presets had no
// database row. A valid file without items therefore clears the instrument's list.
bool PresetBrowserModel::LoadFeatured(std::uint32_t instrumentKey)
{
    const std::string rootText = presetsRoot.generic_string();
    // The list ships with the factory presets, which may be the bundle's.
    const auto path = ResolvePresetPath(InstrumentFolderName(instrumentKey) + "/" + std::string(kFeaturedFileName));
    const auto reader = path ? OpenXml(*path) : nullptr;
    if (!reader)
        return false;

    struct Entry
    {
        std::string path;
        bool ignoreMissing = false;
    };
    // Every item is read before a row changes, so a malformed file leaves the old rows.
    std::vector<Entry> entries;
    for (const auto* item : XMLChildRange(reader->mRoot, "item"))
    {
        Entry entry;
        // The attribute is optional. Without it the flag stays false, and a preset that cannot be
        // found is logged.
        if (const auto* ignore = xml_tools::FindAttribute(item, "ignore-not-existing"))
            entry.ignoreMissing = xml_tools::ReadBoolAttribute(ignore, "item");
        entry.path = Attribute(item, "path");
        entries.push_back(std::move(entry));
    }

    ScopedTransaction transaction(database);
    // Only this instrument's rows go. The delete shares a transaction with the inserts below, so
    // the list is not committed half filled.
    database.Execute("DELETE FROM Featured WHERE instrument_key = ?", { instrumentKey });
    // The last item of the file comes first; a missing preset keeps its position free.
    std::int64_t position = 1;
    // With items A, B, C in the file, C gets position 1, B gets 2 and A gets 3. If B has no
    // database row, A still gets 3, because the position advances on every pass.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry, ++position)
    {
        std::string key;
        // "path" is written below the root with a leading separator; it never leaves the root.
        const auto begin = entry->path.find_first_not_of("/\\");
        // Leading separators are cut before the lookup: "/Bank/a" is resolved as "Bank/a". An
        // empty path, or one made only of separators, has no first character to start from and
        // counts as unresolved.
        const auto resolved = begin == std::string::npos ? std::nullopt : ResolvePresetPath(entry->path.substr(begin));
        if (resolved)
            database.Execute("SELECT key_id FROM Preset_Id WHERE file_path = ?", { *resolved }, Database::ReadSingleText,
                             &key);
        // The key is empty both when the path did not resolve and when no row has that path, so
        // the two cases share the handling below.
        if (!key.empty())
            database.Execute("INSERT INTO Featured (instrument_key, preset_key, featured_idx) VALUES (?, ?, ?)",
                             { instrumentKey, ParseKey(key).value_or(0), position });
        else if (!entry->ignoreMissing)
            CLog::LogError(kCategory, "Preset ", rootText + entry->path, " from presets.featured.xml not found in db.");
    }
    transaction.Commit();
    return true;
}

// Adds or updates descriptions and, unlike the featured list, keeps rows the file no longer
// mentions. False is returned for a relative or missing folder, a missing file or one that does
// not open.
bool PresetBrowserModel::LoadDescriptions(const std::filesystem::path& folder)
{
    // Nothing is looked up relative to the current directory.
    if (!folder.is_absolute())
    {
        CLog::LogError(kCategory, "Resources folder is not absolute: ", folder.string());
        return false;
    }
    std::error_code ec;
    // With the error_code overload a folder that does not exist is reported through ec instead of
    // an exception. The call also resolves symbolic links.
    const auto canonicalFolder = std::filesystem::canonical(folder, ec);
    if (ec)
    {
        CLog::LogError(kCategory, "Resources folder not found: ", folder.string());
        return false;
    }
    const auto path = canonicalFolder / kDescriptionsFileName;
    // A folder without a descriptions file is treated as an ordinary case: false is returned and
    // no message is logged here.
    if (!std::filesystem::exists(path, ec))
        return false;
    const auto reader = OpenXml(path.generic_string());
    if (!reader)
        return false;

    struct Item
    {
        std::string table;
        std::string name;
        std::string description;
    };
    std::vector<Item> items;
    for (const auto* item : XMLChildRange(reader->mRoot, "item"))
        items.push_back({ Attribute(item, "table_display_name"), Attribute(item, "name"), Attribute(item, "description") });

    ScopedTransaction transaction(database);
    // The table name and item name together identify a row. If the file lists the same pair twice,
    // the later description wins.
    for (const auto& item : items)
        database.Execute("INSERT INTO Descriptions (table_display_name, name, description) VALUES (?, ?, ?) "
                         "ON CONFLICT(table_display_name, name) DO UPDATE SET description = excluded.description",
                         { item.table, item.name, item.description });
    transaction.Commit();
    return true;
}

bool PresetBrowserModel::LoadDescriptions()
{
    const std::string folder = Resources::GetInstance()->GetResourcesFolder();
    if (folder.empty())
        return false;
    return LoadDescriptions(std::filesystem::path(folder));
}

// Reads one preset file and updates the row stored under its path. True means the file was read;
// when no row has that path, the updates simply change nothing.
bool PresetBrowserModel::UpdatePresetVariationFromFile(const std::string& path)
{
    PresetData preset;
    if (!PresetData::ReadPresetFile(path, preset, kPresetReadCheckFileSystem | kPresetReadConvertLegacy))
        return false;
    // This has to come before the lookup below, which uses the preset's variation index.
    preset.ComputeInstrumentVariation();
    const std::int64_t key = GetOrUpdateVariation(preset.mId.mVariationIndex, preset.mId.mInstrumentKey, false);
    // Rows are matched by the exact text of file_path, so the path is brought to canonical form
    // before the comparison.
    const std::string stored = MakeCanonicalPath(path);
    database.Execute("UPDATE Preset_Id SET instrument_variation_key_id = ? WHERE file_path = ?", { key, stored });
    // The mode is stored as 0 or 1 only: an mMode of 3, for example, is written as 1.
    if (preset.mId.mInstrumentKey == kModeFromVariationInstrument)
        database.Execute("UPDATE Preset_Id SET mode = ? WHERE file_path = ?", { preset.mId.mMode != 0 ? 1 : 0, stored });
    return true;
}

// Variation names are looked up per instrument. An empty name gives no key silently, while an
// unknown name is also logged.
std::optional<std::int64_t> PresetBrowserModel::GetVariationKey(const std::string& name, std::uint32_t instrumentKey)
{
    if (name.empty())
        return std::nullopt;
    std::string key;
    database.Execute("SELECT key_id FROM Variations WHERE name = ? AND instrument_id = ?", { name, instrumentKey },
                     Database::ReadSingleText, &key);
    if (const auto parsed = ParseKey(key))
        return parsed;
    CLog::LogError("preset", "Could not find variation ", name, " in database !");
    return std::nullopt;
}

// Rereads the files of presets whose variation key is 1, for instruments that have a variation
// table. A file that cannot be read leaves its row unchanged, so a later call selects it again.
void PresetBrowserModel::UpdateDefaultVariationPresets()
{
    for (std::uint32_t key = 0; key < kInstrumentCatalogueSize; ++key)
    {
        if (FindInstrumentVariations(key) == nullptr)
            continue;
        // The paths are collected first because the updates below change the very column this
        // query filters on.
        std::vector<std::string> paths;
        database.Execute("SELECT file_path FROM Preset_Id WHERE instrument_key = ? AND instrument_variation_key_id = 1",
                         { key }, Database::CollectFirstColumn, &paths);
        for (const auto& path : paths)
            UpdatePresetVariationFromFile(path);
    }
}

// Renames a type, or merges it into an existing type of the new name. An unknown old name or two
// equal names change nothing.
void PresetBrowserModel::RenameType(const std::string& oldName, const std::string& newName)
{
    const auto oldKey = ParseKey(GetTypeKey(oldName));
    if (!oldKey || oldName == newName)
        return;
    const auto newKey = ParseKey(GetTypeKey(newName));
    ScopedTransaction transaction(database);
    if (!newKey)
    {
        // The new name is free, so changing the name is enough: the key stays, and presets and
        // subtypes that refer to it remain linked.
        database.Execute("UPDATE Types_V2 SET name = ? WHERE key_id = ?", { newName, *oldKey });
        transaction.Commit();
        return;
    }
    // Subtypes the new type already has take the presets of their namesakes.
    database.Execute("UPDATE Preset_Id SET subtype_v2 = (SELECT n.key_id FROM Subtypes_V2 o JOIN Subtypes_V2 n "
                     "ON n.name = o.name AND n.type_key = ? WHERE o.key_id = Preset_Id.subtype_v2) "
                     "WHERE subtype_v2 IN (SELECT o.key_id FROM Subtypes_V2 o JOIN Subtypes_V2 n "
                     "ON n.name = o.name AND n.type_key = ? WHERE o.type_key = ?)",
                     { *newKey, *newKey, *oldKey });
    // Must follow the update above, which needs the old subtypes to find their namesakes. If both
    // types have "Soft", its presets already point to the new type's "Soft" and the old one can
    // go.
    database.Execute("DELETE FROM Subtypes_V2 WHERE type_key = ? AND name IN (SELECT name FROM Subtypes_V2 WHERE type_key = ?)",
                     { *oldKey, *newKey });
    // Only subtypes without a namesake are left by now, so moving them creates no duplicate names
    // under the new type.
    database.Execute("UPDATE Subtypes_V2 SET type_key = ? WHERE type_key = ?", { *newKey, *oldKey });
    database.Execute("UPDATE Preset_Id SET type_v2 = ? WHERE type_v2 = ?", { *newKey, *oldKey });
    // Comes last, once subtypes and presets have been moved to the new key.
    database.Execute("DELETE FROM Types_V2 WHERE key_id = ?", { *oldKey });
    transaction.Commit();
}

// Stores a playlist with its songs and presets, reusing rows that exist. False is returned only
// when the playlist itself has no key; songs or presets that cannot be stored are logged and
// skipped.
bool PresetBrowserModel::SavePlaylistRows(const std::string& name, const LegacyPlaylist& playlist)
{
    const std::string instrument = std::to_string(playlist.instrumentKey);
    ScopedTransaction transaction(database);
    if (GetPlaylistKey(name, instrument).empty())
        AddPlaylist(name, instrument, GetNextPlaylistIndex(instrument));
    else
        TouchPlaylist(name, instrument);
    // Fetched after the branch above, since the row may only just have been added.
    const std::string playlistKey = GetPlaylistKey(name, instrument);
    const auto playlistNumber = ParseKey(playlistKey);
    if (!playlistNumber)
    {
        CLog::LogError("playlists", "Cannot store playlist ", name);
        return false;
    }
    std::int32_t songIndex = 0;
    for (const auto& song : playlist.songs)
    {
        if (GetSongKey(playlistKey, song.name).empty())
            AddSong(playlistKey, song.name, songIndex);
        else
            SetSongIndex(playlistKey, song.name, songIndex);
        // Advances before the key check, so a song that could not be stored leaves its index
        // unused.
        ++songIndex;
        const auto songKey = ParseKey(GetSongKey(playlistKey, song.name));
        if (!songKey)
        {
            CLog::LogError("playlists", "Cannot store song ", song.name, " of playlist ", name);
            continue;
        }
        // Unlike songs, presets are numbered without gaps: if the second of three paths is
        // unknown, the others get 0 and 1. The conflict rule is on preset_key alone, so a preset
        // listed again moves its single row to the latest playlist, song and index.
        std::int32_t presetIndex = 0;
        for (const auto& path : song.presetPaths)
        {
            const auto presetKey = ParseKey(GetPresetKeyFromPath(path));
            if (!presetKey)
            {
                CLog::LogWarning("playlists", "Playlist preset not in the database, left out: ", path);
                continue;
            }
            // A preset row keeps its identifier when the playlist is saved again.
            database.Execute("INSERT INTO Playlist_Presets (preset_key, playlist_key, song_key, idx, uuid) "
                             "VALUES (?, ?, ?, ?, ?) ON CONFLICT(preset_key) DO UPDATE SET "
                             "playlist_key = excluded.playlist_key, song_key = excluded.song_key, idx = excluded.idx",
                             { *presetKey, *playlistNumber, *songKey, presetIndex++,
                               juce::Uuid().toDashedString().toStdString() });
        }
    }
    transaction.Commit();
    return true;
}

// Brings the default tags in the database to their built-in index and color. With null files only
// the database is touched and no tag file is written.
void PresetBrowserModel::EnsureDefaultTags(PopulationFiles* files)
{
    const auto folder = presetsRoot / "Shared" / "Tags";
    // The check drops a tag's entries whose file is gone: never while another instance moves a
    // preset (its file moved, its entry not yet) or rewrites a tag file.
    const TagFolderLock lock(presetsRoot);
    std::error_code ec;
    // Done under the lock. A folder that cannot be created raises an exception here, before any
    // tag is changed.
    if (!std::filesystem::exists(folder, ec))
        std::filesystem::create_directories(folder);
    for (const auto& tag : kDefaultTags)
    {
        const std::string name(tag.name);
        const std::string key = GetTagKey(name);
        if (!key.empty())
        {
            // The user's choice of menu tags stays.
            const bool shown = database.QueryInt("SELECT show_in_menu FROM Tags_V2 WHERE key_id = ?",
                                                 { ParseKey(key).value_or(0) }) != 0;
            UpdateTag(key, name, name, tag.idx, shown, std::string(tag.color));
        }
        else
            AddTag(name, name, tag.idx, true, std::string(tag.color));
        // Runs for new and existing tags alike, and the tag file is written only when
        // SetPresetTags returns true.
        if (files != nullptr && files->SetPresetTags(tag, folder))
            files->WriteTagFile(tag, folder);
    }
    DeleteNonDefaultTags();
}

} // namespace Corvell::JuceCorvellLib
