/*
 * Supplies the SQL that builds the preset database as compile-time text; nothing here runs a
 * statement. The table list has to be run before either index list, because every index names a
 * table from it. Preset_Id is the centre of the layout: it points by key at lookup tables such as
 * Packs, Types_V2, Sound_Designers and Instruments, while link tables such as Preset_Tags_V2 and
 * Preset_Characteristics pair its keys with those of another table. Plain and _V2 tables stand
 * side by side with their own keys, so a Tags key means nothing in Tags_V2. The index lists differ
 * in repeatability: only kSearchIndexes can be run again without errors.
 */
#pragma once

/** The tables and indexes of the preset database file, in creation order. A table marked
    "if absent" is created with IF NOT EXISTS; the others fail (and are logged) when present. */

#include <string_view>

namespace Corvell::JuceCorvellLib::PresetDatabaseSchema
{

// Pairs a table's name with the statement that creates it, so that code walking the list can tell
// which table a statement belongs to without parsing SQL. Both members are views and own no text.
// That holds because the entries below are string literals, which live as long as the program; an
// entry made from a temporary std::string would be left pointing at freed memory. The list's
// braces fill the members in declaration order, and both have the same type, so swapping the
// members here or the two strings in an entry still compiles and puts SQL where the name belongs.
struct TableDefinition
{
    // Spelled exactly as in the statement, since nothing ties the two together: a mismatch
    // compiles and shows only where the name is used. Other entries repeat table names as well, so
    // a rename has to follow them. Renaming Packs, for example, changes this member and the
    // statement of its own entry, the `REFERENCES Packs(key_id)` clause inside Preset_Id, and the
    // index pack_name in kIndexes. Take care with names that begin alike: Tags and Tags_V2, or
    // Playlists and Playlists_V2, are separate tables, and a careless text replacement would hit
    // both.
    std::string_view name;
    // One complete CREATE TABLE statement without a closing semicolon. Long statements are written
    // as several adjacent literals, which the compiler joins with nothing in between; the comma
    // ending one piece is therefore what separates its last column from the first column of the
    // next piece, and losing it runs two column definitions together. The view carries its own
    // length. The literals happen to be followed by a zero byte, but a string_view does not
    // promise one, so code handing the text to a C interface should pass the length too.
    std::string_view statement;
};

// IF NOT EXISTS leaves a table that is already there untouched, so a column added to a statement
// here reaches new files only; existing files need an ALTER TABLE as well. Run over an existing
// file, Purchasable_Packs fails, and the run has to go on past it or later tables such as Tags_V2
// are not added. Playlist_Presets refers to Playlist_Songs one entry before that table is created,
// so the order relies on forward references being accepted. The UNIQUE constraints decide what
// counts as a duplicate: Packs takes ("Bass", 0) and ("Bass", 1) but refuses a second ("Bass", 0),
// and Preset_Id holds one row per file_path.
inline constexpr TableDefinition kTables[] = {
    { "Status", "CREATE TABLE IF NOT EXISTS Status (name TEXT NOT NULL, value TEXT NOT NULL, timestamp TEXT NOT NULL, PRIMARY KEY(name))" },
    { "Characteristics_Types", "CREATE TABLE IF NOT EXISTS Characteristics_Types (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Characteristics", "CREATE TABLE IF NOT EXISTS Characteristics (key_id INTEGER, name TEXT UNIQUE NOT NULL, type_key INTEGER, PRIMARY KEY(key_id), FOREIGN KEY(type_key) REFERENCES Characteristics_Types(key_id))" },
    { "Instruments", "CREATE TABLE IF NOT EXISTS Instruments (key_id INTEGER, name TEXT NOT NULL, display_name TEXT NOT NULL DEFAULT '', version TEXT NOT NULL, category_id INTEGER, PRIMARY KEY(key_id))" },
    { "Types", "CREATE TABLE IF NOT EXISTS Types (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Types_V2", "CREATE TABLE IF NOT EXISTS Types_V2 (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Subtypes_V2", "CREATE TABLE IF NOT EXISTS Subtypes_V2 (key_id INTEGER NOT NULL, name TEXT NOT NULL DEFAULT '', type_key INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(type_key) REFERENCES Types_V2(key_id), CONSTRAINT uc_Subtypes UNIQUE (name, type_key))" },
    { "Packs", "CREATE TABLE IF NOT EXISTS Packs (key_id INTEGER, name TEXT NOT NULL, factory INTEGER DEFAULT 0, PRIMARY KEY(key_id), CONSTRAINT uc_Pack UNIQUE (name, factory))" },
    { "Sound_Designers", "CREATE TABLE IF NOT EXISTS Sound_Designers (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Artists", "CREATE TABLE IF NOT EXISTS Artists (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Preset_Id",
      "CREATE TABLE IF NOT EXISTS Preset_Id (key_id INTEGER, name TEXT NOT NULL, type INTEGER NOT NULL DEFAULT 0, "
      "type_v2 INTEGER NOT NULL DEFAULT 0, subtype_v2 INTEGER NOT NULL DEFAULT 0, instrument_key INTEGER NOT NULL, "
      "sound_designer INTEGER NOT NULL, rating REAL NOT NULL DEFAULT 0.0, pack INTEGER NOT NULL, "
      "comment TEXT NOT NULL DEFAULT '', file_path TEXT UNIQUE NOT NULL, time_last_save TEXT NOT NULL, "
      "time_last_open TEXT NOT NULL DEFAULT 0, favorite INTEGER DEFAULT 0, instrument_variation_key_id INTEGER DEFAULT 1, "
      "featured_idx INTEGER DEFAULT 10000, mode INTEGER DEFAULT 0, instrument_key_part1 INTEGER DEFAULT 0, "
      "instrument_key_part2 INTEGER DEFAULT 0, instrument_variation_part1_key_id INTEGER DEFAULT 1, "
      "instrument_variation_part2_key_id INTEGER DEFAULT 1, instrument_version TEXT NOT NULL DEFAULT '', "
      "instrument_version_part1 TEXT NOT NULL DEFAULT '', instrument_version_part2 TEXT NOT NULL DEFAULT '', "
      "hide_in_browser INTEGER DEFAULT 0, instrument_renamed INTEGER DEFAULT 0, patchery_factory INTEGER DEFAULT 0, "
      "sample_duration INTEGER DEFAULT 0, artist INTEGER DEFAULT 0, PRIMARY KEY(key_id), "
      "FOREIGN KEY(type_v2) REFERENCES Types_V2(key_id), FOREIGN KEY(subtype_v2) REFERENCES Subtypes_V2(key_id), "
      "FOREIGN KEY(instrument_key) REFERENCES Instruments(key_id), FOREIGN KEY(sound_designer) REFERENCES Sound_Designers(key_id), "
      "FOREIGN KEY(pack) REFERENCES Packs(key_id), FOREIGN KEY(artist) REFERENCES Artists(key_id))" },
    { "Preset_Characteristics", "CREATE TABLE IF NOT EXISTS Preset_Characteristics (key_id INTEGER NOT NULL, preset_key INTEGER, characteristic_key INTEGER, PRIMARY KEY(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), FOREIGN KEY(characteristic_key) REFERENCES Characteristics(key_id), CONSTRAINT uc_Preset_Char UNIQUE (preset_key, characteristic_key))" },
    { "Variations", "CREATE TABLE IF NOT EXISTS Variations (key_id INTEGER, name TEXT NOT NULL DEFAULT '', display_name TEXT NOT NULL DEFAULT '', variation_idx INTEGER DEFAULT 0, instrument_id INTEGER DEFAULT 0, PRIMARY KEY(key_id), FOREIGN KEY(instrument_id) REFERENCES Instruments(key_id), CONSTRAINT uc_Variation UNIQUE (variation_idx, name, instrument_id))" },
    { "Playlists", "CREATE TABLE IF NOT EXISTS Playlists (key_id INTEGER, name TEXT NOT NULL DEFAULT '', idx INTEGER DEFAULT 0, instrument_id INTEGER DEFAULT 0, factory INTEGER DEFAULT 0, notes TEXT NOT NULL DEFAULT '', PRIMARY KEY(key_id))" },
    { "Preset_Playlists", "CREATE TABLE IF NOT EXISTS Preset_Playlists (key_id INTEGER NOT NULL, preset_key INTEGER DEFAULT -1, playlist_key INTEGER, idx INTEGER DEFAULT 0, PRIMARY KEY(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), FOREIGN KEY(playlist_key) REFERENCES Playlists(key_id))" },
    { "Preset_ProductIds", "CREATE TABLE IF NOT EXISTS Preset_ProductIds (key_id INTEGER NOT NULL, preset_key INTEGER NOT NULL, product_id INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), CONSTRAINT uc_Preset_ProductId UNIQUE (preset_key, product_id))" },
    { "Purchasable_Packs",
      "CREATE TABLE Purchasable_Packs (product_id INTEGER NOT NULL, instrument_id INTEGER DEFAULT 0, name TEXT NOT NULL, "
      "buy_url TEXT NOT NULL DEFAULT '', baseline TEXT NOT NULL, description TEXT NOT NULL, "
      "issued_on TEXT NOT NULL DEFAULT 'not-a-date-time', price TEXT, is_free INTEGER DEFAULT 0, preset_count INTEGER DEFAULT 0, "
      "icons_folder TEXT NOT NULL DEFAULT '', parents TEXT NOT NULL DEFAULT '', title_color TEXT NOT NULL DEFAULT '', "
      "bg_color TEXT NOT NULL DEFAULT '', base_price TEXT DEFAULT '', is_currently_free INTEGER DEFAULT 0, "
      "offer_label TEXT NOT NULL DEFAULT '', discount TEXT NOT NULL DEFAULT '', owned INTEGER NOT NULL DEFAULT 0, "
      "in_cart INTEGER NOT NULL DEFAULT 0, is_new INTEGER NOT NULL DEFAULT 1, sound_designer TEXT NOT NULL DEFAULT '', "
      "hash INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(product_id, instrument_id), FOREIGN KEY(instrument_id) REFERENCES Instruments(key_id))" },
    { "Purchasable_Packs_Preview", "CREATE TABLE Purchasable_Packs_Preview (key_id INTEGER NOT NULL, product_id INTEGER NOT NULL, instrument_id INTEGER DEFAULT 0, name TEXT NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(product_id, instrument_id) REFERENCES Purchasable_Packs(product_id, instrument_id), CONSTRAINT uc_Pack_Preview UNIQUE (product_id, instrument_id, name))" },
    { "Purchasable_Packs_Presets", "CREATE TABLE Purchasable_Packs_Presets (key_id INTEGER NOT NULL, product_id INTEGER NOT NULL, name TEXT NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(product_id) REFERENCES Purchasable_Packs(product_id), CONSTRAINT uc_Pack_Presets UNIQUE (product_id, name))" },
    { "Genres", "CREATE TABLE Genres (key_id INTEGER NOT NULL, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "SubGenres", "CREATE TABLE SubGenres (key_id INTEGER NOT NULL, genre_id INTEGER NOT NULL, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(genre_id) REFERENCES Genres(key_id))" },
    { "Purchasable_Packs_SubGenres", "CREATE TABLE Purchasable_Packs_SubGenres (product_id INTEGER NOT NULL, subgenre_id INTEGER NOT NULL, PRIMARY KEY(product_id, subgenre_id), FOREIGN KEY(product_id) REFERENCES Purchasable_Packs(product_id), FOREIGN KEY(subgenre_id) REFERENCES SubGenres(key_id))" },
    { "Demo_Songs", "CREATE TABLE Demo_Songs (key_id INTEGER NOT NULL, title TEXT NOT NULL, file TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '', url TEXT UNIQUE NOT NULL DEFAULT '', PRIMARY KEY(key_id))" },
    { "Purchasable_Packs_DemoSongs", "CREATE TABLE Purchasable_Packs_DemoSongs (product_id INTEGER NOT NULL, song_id INTEGER NOT NULL, PRIMARY KEY(product_id, song_id), FOREIGN KEY(product_id) REFERENCES Purchasable_Packs(product_id), FOREIGN KEY(song_id) REFERENCES Demo_Songs(key_id))" },
    { "Preset_Metadata", "CREATE TABLE IF NOT EXISTS Preset_Metadata (key_id INTEGER NOT NULL, preset_key INTEGER NOT NULL, name TEXT NOT NULL, value TEXT NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), CONSTRAINT uc_Metadata UNIQUE (preset_key, name))" },
    { "Tags", "CREATE TABLE IF NOT EXISTS Tags (key_id INTEGER, name TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Preset_Tags", "CREATE TABLE Preset_Tags (key_id INTEGER NOT NULL, preset_key INTEGER, tag_key INTEGER, PRIMARY KEY(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), FOREIGN KEY(tag_key) REFERENCES Tags(key_id), CONSTRAINT uc_Preset_tags UNIQUE (preset_key, tag_key))" },
    { "Tags_V2", "CREATE TABLE IF NOT EXISTS Tags_V2 (key_id INTEGER NOT NULL, idx INTEGER NOT NULL DEFAULT 0, name TEXT UNIQUE NOT NULL DEFAULT '', display_name TEXT UNIQUE NOT NULL DEFAULT '', show_in_menu INTEGER NOT NULL DEFAULT 1, color TEXT NOT NULL DEFAULT 'FFFFFF', PRIMARY KEY(key_id))" },
    { "Preset_Tags_V2", "CREATE TABLE IF NOT EXISTS Preset_Tags_V2 (preset_key INTEGER NOT NULL, tag_key INTEGER NOT NULL, date_added TEXT NOT NULL, PRIMARY KEY(preset_key, tag_key), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), FOREIGN KEY(tag_key) REFERENCES Tags_V2(key_id))" },
    { "Playlists_V2", "CREATE TABLE IF NOT EXISTS Playlists_V2 (key_id INTEGER, name TEXT NOT NULL DEFAULT '', instrument_key INTEGER NOT NULL, idx INTEGER DEFAULT 0, last_change TEXT NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(instrument_key) REFERENCES Instruments(key_id), UNIQUE (name, instrument_key))" },
    { "Playlist_Presets", "CREATE TABLE IF NOT EXISTS Playlist_Presets (preset_key INTEGER NOT NULL, playlist_key INTEGER NOT NULL, song_key INTEGER NOT NULL, idx INTEGER DEFAULT 0, uuid TEXT NOT NULL, PRIMARY KEY(preset_key), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), FOREIGN KEY(playlist_key) REFERENCES Playlists_V2(key_id), FOREIGN KEY(song_key) REFERENCES Playlist_Songs(key_id))" },
    { "Playlist_Songs", "CREATE TABLE IF NOT EXISTS Playlist_Songs (key_id INTEGER, playlist_key INTEGER NOT NULL, name TEXT NOT NULL, idx INTEGER DEFAULT 0, PRIMARY KEY(key_id), FOREIGN KEY(playlist_key) REFERENCES Playlists_V2(key_id), UNIQUE (playlist_key, name))" },
    { "Featured", "CREATE TABLE IF NOT EXISTS Featured (key_id INTEGER NOT NULL, featured_idx INTEGER NOT NULL, instrument_key INTEGER NOT NULL, preset_key INTEGER NOT NULL, PRIMARY KEY(key_id), FOREIGN KEY(instrument_key) REFERENCES Instruments(key_id), FOREIGN KEY(preset_key) REFERENCES Preset_Id(key_id), CONSTRAINT uc_Featured UNIQUE (preset_key, instrument_key, featured_idx))" },
    { "Descriptions", "CREATE TABLE IF NOT EXISTS Descriptions (key_id INTEGER NOT NULL, table_display_name TEXT NOT NULL, name TEXT NOT NULL, description TEXT, PRIMARY KEY(key_id), CONSTRAINT uc_Descriptions UNIQUE (table_display_name, name))" },
    { "Preset_Recommendation_Coords", "CREATE TABLE IF NOT EXISTS Preset_Recommendation_Coords (key_id INTEGER, note_value INTEGER NOT NULL, coordinates BLOB NOT NULL, file_path TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
    { "Preset_Recommendation_Names", "CREATE TABLE IF NOT EXISTS Preset_Recommendation_Names (key_id INTEGER, file_path TEXT UNIQUE NOT NULL, PRIMARY KEY(key_id))" },
};

// These lack IF NOT EXISTS, so each one reports an error when its index is already in the file; an
// index that existing files must gain as well belongs in kSearchIndexes. Index names are shared by
// the whole database, so a new one must differ from those in both lists. The instrument columns of
// Preset_Id get three separate indexes because a combined index helps only when its first column
// is restricted: a lookup on instrument_key_part2 alone could not use one that starts with
// instrument_key. Each index also has to be updated on inserts, which slows bulk imports a little.
inline constexpr std::string_view kIndexes[] = {
    "CREATE INDEX presetkey_productid ON Preset_ProductIds (preset_key, product_id)",
    "CREATE INDEX pid_instkey ON Preset_Id (instrument_key)",
    "CREATE INDEX pack_name ON Packs (name)",
    "CREATE INDEX charac_name ON Characteristics (name)",
    "CREATE INDEX pid_instkey1 ON Preset_Id (instrument_key_part1)",
    "CREATE INDEX pid_instkey2 ON Preset_Id (instrument_key_part2)",
    "CREATE INDEX charac_type_name ON Characteristics_Types (name)",
};

/** Made on every open, so files created before them gain them too: the browser's filters select
    by bank, type and designer, and without these every search reads every preset row. The last
    one serves the three together, which one column alone narrows to a third of the rows. */
inline constexpr std::string_view kSearchIndexes[] = {
    "CREATE INDEX IF NOT EXISTS pid_pack ON Preset_Id (pack)",
    "CREATE INDEX IF NOT EXISTS pid_type ON Preset_Id (type_v2)",
    "CREATE INDEX IF NOT EXISTS pid_designer ON Preset_Id (sound_designer)",
    "CREATE INDEX IF NOT EXISTS pid_pack_type_designer ON Preset_Id (pack, type_v2, sound_designer)",
};

} // namespace Corvell::JuceCorvellLib::PresetDatabaseSchema
