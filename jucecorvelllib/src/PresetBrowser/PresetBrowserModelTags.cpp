/*
 * Manages the rows of tags, playlists and playlist songs. Keys arrive as text and are parsed
 * before use; a text that is no whole number makes a write do nothing and a read return its empty
 * result. Playlists belong to an instrument, and songs and playlist presets hang on the playlist's
 * key, so the playlist must exist and its key be looked up before songs are added. Most writes
 * report no result, so a caller that needs to know must look the row up afterwards.
 */
#include "jucecorvelllib/src/PresetBrowser/DefaultTags.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <chrono>

namespace Corvell::JuceCorvellLib
{

namespace
{
// Whole seconds since the system clock's epoch as decimal text, the form in which last_change is
// stored.
std::string NowText()
{
    using namespace std::chrono;
    return std::to_string(duration_cast<seconds>(system_clock::now().time_since_epoch()).count());
}

/** A key text as a bound value: nothing when it is no whole number, so no row matches. */
std::optional<std::int64_t> Key(const std::string& text)
{
    return ParseKey(text);
}

// No row and a failed query both give an empty text, so the two cannot be told apart here.
std::string ReadText(Database& database, const std::string& sql, const DatabaseValues& values)
{
    std::string text;
    if (database.Execute(sql, values, Database::ReadSingleText, &text) != 0)
        return {};
    return text;
}

std::string ReadKeyText(Database& database, const std::string& sql, const DatabaseValues& values)
{
    const std::string text = ReadText(database, sql, values);
    // Passes the text on only if it parses as a key, so callers can test for existence with
    // empty().
    return ParseKey(text) ? text : std::string();
}
} // namespace

// Tags come in the order of idx; with onlyShownInMenu false the hidden ones are included.
std::vector<MenuTag> PresetBrowserModel::GetMenuTags(bool onlyShownInMenu)
{
    std::vector<MenuTag> tags;
    tags.reserve(7);
    database.Execute(std::string("SELECT name, display_name, color FROM Tags_V2 ")
                         + (onlyShownInMenu ? "WHERE show_in_menu = 1 " : "") + "ORDER BY idx",
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns != 3)
                             return 0;
                         // Null columns become empty strings, because a std::string must not be
                         // built from a null pointer.
                         auto text = [&](int column) { return std::string(values[column] != nullptr ? values[column] : ""); };
                         static_cast<std::vector<MenuTag>*>(data)->push_back({ text(0), text(1), text(2) });
                         return 0;
                     },
                     &tags);
    return tags;
}

// Keeps the tags whose name is in kDefaultTags. Links from presets to the deleted tags are not
// touched here; DeleteOrphanRows clears them.
void PresetBrowserModel::DeleteNonDefaultTags()
{
    DatabaseValues names;
    std::string marks;
    for (const auto& tag : kDefaultTags)
    {
        // Builds one mark per name: three default tags give "?, ?, ?". Names and marks grow in the
        // same loop, so their counts match.
        marks += marks.empty() ? "?" : ", ?";
        names.emplace_back(tag.name);
    }
    database.Execute("DELETE FROM Tags_V2 WHERE name NOT IN (" + marks + ")", names);
}

// Gives the union: a tag is in the result if at least one of the presets has it, not only when all
// do. Paths without a row add nothing.
std::set<std::string> PresetBrowserModel::GetTagsOfPresets(const std::vector<std::string>& presetPaths)
{
    std::set<std::string> tags;
    for (const auto& path : presetPaths)
    {
        std::vector<std::string> names;
        database.Execute("SELECT DISTINCT t.name FROM Tags_V2 t INNER JOIN Preset_Tags_V2 pt ON pt.tag_key = t.key_id "
                         "INNER JOIN Preset_Id pi ON pi.key_id = pt.preset_key WHERE pi.file_path = ?",
                         { MakeCanonicalPath(path) }, Database::CollectFirstColumn, &names);
        tags.insert(names.begin(), names.end());
    }
    return tags;
}

std::string PresetBrowserModel::GetTagKey(const std::string& name)
{
    if (name.empty())
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Tags_V2 WHERE name = ?", { name });
}

// Maps the shown text back to the internal name, by which GetTagKey and the default tags identify
// a tag.
std::string PresetBrowserModel::GetTagNameFromDisplayName(const std::string& displayName)
{
    if (displayName.empty())
        return {};
    return ReadText(database, "SELECT name FROM Tags_V2 WHERE display_name = ?", { displayName });
}

void PresetBrowserModel::AddTag(const std::string& name, const std::string& displayName, std::int32_t idx,
                                bool showInMenu, const std::string& color)
{
    database.Execute("INSERT INTO Tags_V2 (name, display_name, idx, show_in_menu, color) VALUES (?, ?, ?, ?, ?)",
                     { name, displayName, idx, showInMenu, color });
}

// Overwrites all five columns, so values that should stay must be passed again. SetTagShowInMenu
// changes just the one flag.
void PresetBrowserModel::UpdateTag(const std::string& key, const std::string& name, const std::string& displayName,
                                   std::int32_t idx, bool showInMenu, const std::string& color)
{
    const auto tagKey = Key(key);
    if (!tagKey)
        return;
    database.Execute("UPDATE Tags_V2 SET name = ?, display_name = ?, idx = ?, show_in_menu = ?, color = ? WHERE key_id = ?",
                     { name, displayName, idx, showInMenu, color, *tagKey });
}

void PresetBrowserModel::SetTagShowInMenu(const std::string& key, bool showInMenu)
{
    if (const auto tagKey = Key(key))
        database.Execute("UPDATE Tags_V2 SET show_in_menu = ? WHERE key_id = ?", { showInMenu, *tagKey });
}

std::vector<std::string> PresetBrowserModel::GetPlaylistNames(const std::string& instrumentKey)
{
    std::pair<std::vector<std::string>, int> rows{ {}, -1 };
    if (const auto key = Key(instrumentKey))
        database.Execute("SELECT name FROM Playlists_V2 WHERE instrument_key = ? ORDER BY idx", { *key },
                         Database::CollectColumns, &rows);
    return rows.first;
}

void PresetBrowserModel::AddPlaylist(const std::string& name, const std::string& instrumentKey, std::int32_t idx)
{
    if (const auto key = Key(instrumentKey))
        database.Execute("INSERT OR IGNORE INTO Playlists_V2 (name, instrument_key, idx, last_change) VALUES (?, ?, ?, ?)",
                         { name, *key, idx, NowText() });
}

// Position after the last playlist of the instrument: indexes 0, 1 and 4 give 5, so gaps are not
// filled. With no playlists MAX is null and COALESCE turns it into 0.
std::int32_t PresetBrowserModel::GetNextPlaylistIndex(const std::string& instrumentKey)
{
    const auto key = Key(instrumentKey);
    if (!key)
        return 0;
    return database.QueryInt("SELECT COALESCE(MAX(idx) + 1, 0) FROM Playlists_V2 WHERE instrument_key = ?", { *key });
}

// The song methods below leave last_change alone, so a caller that edits a playlist's content has
// to call this as well.
void PresetBrowserModel::TouchPlaylist(const std::string& name, const std::string& instrumentKey)
{
    if (const auto key = Key(instrumentKey))
        database.Execute("UPDATE Playlists_V2 SET last_change = ? WHERE name = ? AND instrument_key = ?",
                         { NowText(), name, *key });
}

std::string PresetBrowserModel::GetPlaylistKey(const std::string& name, const std::string& instrumentKey)
{
    const auto key = Key(instrumentKey);
    if (!key)
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Playlists_V2 WHERE name = ? AND instrument_key = ?", { name, *key });
}

void PresetBrowserModel::DeletePlaylistRows(const std::string& playlistKey)
{
    const auto key = Key(playlistKey);
    if (!key)
        return;
    // Playlist, songs and presets go under one commit, so no songs or presets remain for a
    // playlist that is gone. DeletePlaylistPresets opens no transaction of its own and runs inside
    // this one.
    ScopedTransaction transaction(database);
    database.Execute("DELETE FROM Playlists_V2 WHERE key_id = ?", { *key });
    database.Execute("DELETE FROM Playlist_Songs WHERE playlist_key = ?", { *key });
    DeletePlaylistPresets(playlistKey);
    transaction.Commit();
}

// Empties a playlist of its presets while the playlist and its songs stay.
void PresetBrowserModel::DeletePlaylistPresets(const std::string& playlistKey)
{
    if (const auto key = Key(playlistKey))
        database.Execute("DELETE FROM Playlist_Presets WHERE playlist_key = ?", { *key });
}

// Returns whether the song exists, not its key; GetSongKey gives the key once the playlist's key
// is known.
bool PresetBrowserModel::GetSongKeyByPlaylistName(const std::string& playlistName, const std::string& instrumentKey,
                                                  const std::string& songName)
{
    const auto key = Key(instrumentKey);
    if (!key)
        return false;
    return !ReadKeyText(database,
                        "SELECT ps.key_id FROM Playlist_Songs ps INNER JOIN Playlists_V2 p ON p.key_id = ps.playlist_key "
                        "WHERE p.name = ? AND p.instrument_key = ? AND ps.name = ?",
                        { playlistName, *key, songName })
                .empty();
}

void PresetBrowserModel::RenameSong(const std::string& playlistKey, const std::string& oldName, const std::string& newName)
{
    // The values follow the marks: the new name for SET first, then the old name and the playlist
    // for WHERE. Swapped names would rename in the wrong direction.
    if (const auto key = Key(playlistKey))
        database.Execute("UPDATE Playlist_Songs SET name = ? WHERE name = ? AND playlist_key = ?", { newName, oldName, *key });
}

void PresetBrowserModel::AddSong(const std::string& playlistKey, const std::string& name, std::int32_t idx)
{
    if (const auto key = Key(playlistKey))
        database.Execute("INSERT OR IGNORE INTO Playlist_Songs (playlist_key, name, idx) VALUES (?, ?, ?)", { *key, name, idx });
}

// Sets the index of one song and does not shift the others, so a reorder needs a call for each
// song whose place changes.
void PresetBrowserModel::SetSongIndex(const std::string& playlistKey, const std::string& name, std::int32_t idx)
{
    if (const auto key = Key(playlistKey))
        database.Execute("UPDATE Playlist_Songs SET idx = ? WHERE playlist_key = ? AND name = ?", { idx, *key, name });
}

// Song names are looked up within one playlist, so the same name in two playlists leads to
// different keys.
std::string PresetBrowserModel::GetSongKey(const std::string& playlistKey, const std::string& name)
{
    const auto key = Key(playlistKey);
    if (name.empty() || !key)
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Playlist_Songs WHERE playlist_key = ? AND name = ?", { *key, name });
}

} // namespace Corvell::JuceCorvellLib
