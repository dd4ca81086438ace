/*
 * Writes and reads the rows of the preset database: lookup tables such as packs, types and
 * instruments, the preset rows that point into them by key, and the recorded moves of preset
 * files. Lookup rows come first, since a preset row stores their keys; the preset row is then
 * upserted by its canonical path, and its characteristics are linked afterwards by the key it
 * returns. A key of 0, or an empty key text, stands for no row throughout. The methods share one
 * database connection, and deleting or moving presets can leave lookup rows without users, which a
 * separate orphan sweep removes. Paths are turned into canonical form before they are stored or
 * compared, so spellings of one place meet in the same row.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/DatabaseRows.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/utils.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/Preset/vocabularies/TypeVocabularies.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "database";
// A failed query, a missing row and a value that is not a whole number all come back as the same
// empty text, so callers need only one test.
std::string ReadKeyText(Database& database, const std::string& sql, const DatabaseValues& values)
{
    std::string text;
    if (database.Execute(sql, values, Database::ReadSingleText, &text) != 0)
        return {};
    // Only a whole number is a key.
    return ParseKey(text) ? text : std::string();
}

// Numeric form of ReadKeyText: a stored 42 gives 42, and an absent row or failed query gives 0.
// Code using it must therefore treat 0 as "no row" and not bind it as a reference.
std::int64_t ReadKey(Database& database, const std::string& sql, const DatabaseValues& values)
{
    return ParseKey(ReadKeyText(database, sql, values)).value_or(0);
}

// The places a row had, oldest first, one per line, under the status mark of its key. A key
// that SQLite gives out again once its row was deleted names another preset: the mark goes with
// the row, so a new row of the same key has none.
constexpr const char* kMovesMarkPrefix = "PresetMoves ";
// Upper bound on the places stored per preset, so that a file moved again and again does not grow
// its mark without limit.
constexpr std::size_t kMovesKept = 16;

// Key 42 gives the status name "PresetMoves 42". Recording, checking and deleting a mark all build
// the name here, so the three cannot drift apart.
std::string MovesMarkName(std::int64_t key) { return kMovesMarkPrefix + std::to_string(key); }

/** Key of the row matching `values`, added first when missing; 0 for an empty name. */
std::int64_t GetOrAddKey(Database& database, const std::string& insertSql, const std::string& selectSql,
                         const std::string& name, const DatabaseValues& values)
{
    // An empty name never becomes a row, so a preset without a designer or artist simply stores
    // key 0.
    if (name.empty())
        return 0;
    // The insert is ignored when the row is already there, and SQLite's last insert id does not
    // change in that case, so the key is read back with a select. Both statements bind the same
    // values, which means the marks of the select must follow the column order of the insert.
    database.Execute(insertSql, values);
    return ReadKey(database, selectSql, values);
}

// Prefers the short name and falls back to the table name, so an instrument without a short name
// still has something to show.
std::string InstrumentDisplayName(std::uint32_t key)
{
    const std::string_view shortName = GetInstrumentShortName(key);
    return !shortName.empty() ? std::string(shortName) : GetInstrumentTableName(key);
}
} // namespace

// The factory flag is part of the lookup, so a factory pack and a user bank of the same name are
// two rows with two keys.
std::int64_t PresetBrowserModel::GetOrAddPack(const std::string& name, bool factory)
{
    return GetOrAddKey(database, "INSERT OR IGNORE INTO Packs (name, factory) VALUES (?, ?)",
                       "SELECT key_id FROM Packs WHERE name = ? AND factory = ?", name, { name, factory });
}

std::int64_t PresetBrowserModel::GetOrAddSoundDesigner(const std::string& name)
{
    return GetOrAddKey(database, "INSERT OR IGNORE INTO Sound_Designers (name) VALUES (?)",
                       "SELECT key_id FROM Sound_Designers WHERE name = ?", name, { name });
}

std::int64_t PresetBrowserModel::GetOrAddArtist(const std::string& name)
{
    return GetOrAddKey(database, "INSERT OR IGNORE INTO Artists (name) VALUES (?)",
                       "SELECT key_id FROM Artists WHERE name = ?", name, { name });
}

// Works on Types_V2, whose key goes into type_v2 of a preset row. GetOrAddLegacyType fills the
// separate Types table for the type column, and the keys of the two tables must not be mixed.
std::int64_t PresetBrowserModel::GetOrAddType(const std::string& name)
{
    return GetOrAddKey(database, "INSERT OR IGNORE INTO Types_V2 (name) VALUES (?)",
                       "SELECT key_id FROM Types_V2 WHERE name = ?", name, { name });
}

std::int64_t PresetBrowserModel::GetOrAddLegacyType(const std::string& name)
{
    return GetOrAddKey(database, "INSERT OR IGNORE INTO Types (name) VALUES (?)",
                       "SELECT key_id FROM Types WHERE name = ?", name, { name });
}

// The type must already have a row, because this method looks it up and does not add it; an
// unknown type gives 0. The same subtype name under two types makes two rows, as the type key is
// matched along with the name.
std::int64_t PresetBrowserModel::GetOrAddSubtype(const std::string& subtypeName, const std::string& typeName)
{
    if (typeName.empty())
        return 0;
    const auto typeKey = ParseKey(GetTypeKey(typeName));
    if (!typeKey)
        return 0;
    // An empty subtype name is not refused at this point, whereas GetSubtypeKey answers an empty
    // one with an empty text.
    database.Execute("INSERT OR IGNORE INTO Subtypes_V2 (name, type_key) VALUES (?, ?)", { subtypeName, *typeKey });
    return ReadKey(database, "SELECT key_id FROM Subtypes_V2 WHERE name = ? AND type_key = ?", { subtypeName, *typeKey });
}

// Lookup only: unlike GetOrAddPack it adds nothing, so callers can ask whether a pack exists
// without creating it.
std::string PresetBrowserModel::GetPackKey(const std::string& name, bool factory)
{
    if (name.empty())
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Packs WHERE name = ? AND factory = ?", { name, factory });
}

std::string PresetBrowserModel::GetTypeKey(const std::string& name)
{
    if (name.empty())
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Types_V2 WHERE name = ?", { name });
}

// Resolves the type first, then the subtype within it; an unknown type or an empty subtype name
// ends with an empty text and no subtype query.
std::string PresetBrowserModel::GetSubtypeKey(const std::string& subtypeName, const std::string& typeName)
{
    const auto typeKey = ParseKey(GetTypeKey(typeName));
    if (subtypeName.empty() || !typeKey)
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Subtypes_V2 WHERE name = ? AND type_key = ?", { subtypeName, *typeKey });
}

std::string PresetBrowserModel::GetCharacteristicTypeKey(const std::string& name)
{
    if (name.empty())
        return {};
    return ReadKeyText(database, "SELECT key_id FROM Characteristics_Types WHERE name = ?", { name });
}

// Loads the whole table in one query so that linking many presets needs no lookup per name. The
// map key is characteristic name first, type name second, the order LinkPresetToCharacteristics
// searches with; AddCharacteristics takes its pairs the other way round, type first.
std::map<std::pair<std::string, std::string>, std::int64_t> PresetBrowserModel::GetCharacteristicKeys()
{
    std::map<std::pair<std::string, std::string>, std::int64_t> keys;
    database.Execute("SELECT c.name, ct.name, c.key_id FROM Characteristics c "
                     "INNER JOIN Characteristics_Types ct ON ct.key_id = c.type_key",
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         // A row with a null name in either place is skipped, since building a
                         // std::string from a null pointer is undefined.
                         if (columns == 3 && values[0] != nullptr && values[1] != nullptr)
                             (*static_cast<std::map<std::pair<std::string, std::string>, std::int64_t>*>(data))[{ values[0], values[1] }] =
                                 RequireKey(values[2]);
                         return 0;
                     },
                     &keys);
    return keys;
}

void PresetBrowserModel::AddPacks(const std::set<std::pair<std::string, bool>>& packs)
{
    // One flat list with two values per row: the packs (A, false) and (B, true) become A, false,
    // B, true. The 2 handed to ExecuteRows is that row width and must match both the column list
    // and the values pushed here.
    DatabaseValues values;
    for (const auto& [name, factory] : packs)
    {
        values.emplace_back(name);
        values.emplace_back(factory);
    }
    ExecuteRows(database, "INSERT OR IGNORE INTO Packs (name, factory) VALUES ", 2, values);
}

void PresetBrowserModel::AddSoundDesigners(const std::set<std::string>& names)
{
    ExecuteRows(database, "INSERT OR IGNORE INTO Sound_Designers (name) VALUES ", 1, DatabaseValues(names.begin(), names.end()));
}

void PresetBrowserModel::AddArtists(const std::set<std::string>& names)
{
    ExecuteRows(database, "INSERT OR IGNORE INTO Artists (name) VALUES ", 1, DatabaseValues(names.begin(), names.end()));
}

void PresetBrowserModel::AddTypes(const std::set<std::string>& names)
{
    ExecuteRows(database, "INSERT OR IGNORE INTO Types_V2 (name) VALUES ", 1, DatabaseValues(names.begin(), names.end()));
}

void PresetBrowserModel::AddLegacyTypes(const std::set<std::string>& names)
{
    ExecuteRows(database, "INSERT OR IGNORE INTO Types (name) VALUES ", 1, DatabaseValues(names.begin(), names.end()));
}

// Types have to be in the table beforehand, for instance through AddTypes; pairs whose type has no
// key are left out without a message.
void PresetBrowserModel::AddSubtypes(const std::set<std::pair<std::string, std::string>>& subtypes)
{
    DatabaseValues values;
    // Remembers the key per type, misses included, so each type is queried once. The set is sorted
    // by subtype, so one type turns up at scattered positions and comparing with the previous
    // entry would not be enough.
    std::map<std::string, std::optional<std::int64_t>> typeKeys;
    for (const auto& [subtype, type] : subtypes)
    {
        auto found = typeKeys.find(type);
        if (found == typeKeys.end())
            found = typeKeys.emplace(type, ParseKey(GetTypeKey(type))).first;
        if (!found->second)
            continue;
        values.emplace_back(subtype);
        values.emplace_back(*found->second);
    }
    ExecuteRows(database, "INSERT OR IGNORE INTO Subtypes_V2 (name, type_key) VALUES ", 2, values);
}

// Pairs are (type, name). The types are inserted before the characteristics because each
// characteristic row stores the key of its type, which can only be read once the type's row
// exists.
void PresetBrowserModel::AddCharacteristics(const std::set<std::pair<std::string, std::string>>& characteristics)
{
    // Several characteristics share one type, so the set reduces (Mood, Dark) and (Mood, Warm) to
    // a single Mood row.
    std::set<std::string> typeNames;
    for (const auto& entry : characteristics)
        typeNames.insert(entry.first);
    ExecuteRows(database, "INSERT OR IGNORE INTO Characteristics_Types (name) VALUES ", 1,
               DatabaseValues(typeNames.begin(), typeNames.end()));
    DatabaseValues values;
    for (const auto& [type, name] : characteristics)
    {
        const auto typeKey = ParseKey(GetCharacteristicTypeKey(type));
        if (!typeKey)
            continue;
        // The pair holds the type first, but the insert below lists name before type_key, so the
        // values go in swapped.
        values.emplace_back(name);
        values.emplace_back(*typeKey);
    }
    ExecuteRows(database, "INSERT OR IGNORE INTO Characteristics (name, type_key) VALUES ", 2, values);
}

// Replaces an existing row of the key, so changed names or versions reach the table;
// AddInstrumentKeys ignores existing rows and leaves them as they are. Key 0 stands for no
// instrument and is not written.
void PresetBrowserModel::AddInstrument(std::uint32_t instrumentKey)
{
    if (instrumentKey == 0)
        return;
    // An instrument may have names but no catalogue entry; it then gets version "0" and category
    // 0. The version is bound as text here and in AddInstrumentKeys, so both store it in the same
    // form.
    const auto* entry = FindInstrumentCatalogueEntry(instrumentKey);
    database.Execute("INSERT OR REPLACE INTO Instruments (key_id, name, display_name, version, category_id) "
                     "VALUES (?, ?, ?, ?, ?)",
                     { instrumentKey, GetInstrumentTableName(instrumentKey), InstrumentDisplayName(instrumentKey),
                       std::to_string(entry != nullptr ? entry->mGeneration : 0), entry != nullptr ? entry->mCategory : 0 });
}

// Adds the missing instruments, then makes sure their variations have rows, then sweeps the
// variations. The instrument rows must come first, because the sweep keeps a variation only
// through its instrument's row.
void PresetBrowserModel::AddInstrumentKeys(const std::set<std::uint32_t>& keys)
{
    if (keys.empty())
        return;
    DatabaseValues values;
    for (const auto key : keys)
    {
        const auto* entry = FindInstrumentCatalogueEntry(key);
        // Five values per instrument, in the order of the column list below; adding a column means
        // changing both lists and the row width of 5.
        values.insert(values.end(), { key, GetInstrumentTableName(key), InstrumentDisplayName(key),
                                      std::to_string(entry != nullptr ? entry->mGeneration : 0),
                                      entry != nullptr ? entry->mCategory : 0 });
    }
    ExecuteRows(database, "INSERT OR IGNORE INTO Instruments (key_id, name, display_name, version, category_id) VALUES ", 5,
               values);
    for (const auto key : keys)
    {
        const auto* variations = FindInstrumentVariations(key);
        // An instrument without a variation list still gets one row, at index 0, so that a preset
        // of it has a variation key to refer to.
        if (variations == nullptr)
            GetOrUpdateVariation(0, key, true);
        else
            for (std::size_t index = 0; index < variations->mVariationNames.size(); ++index)
                GetOrUpdateVariation(static_cast<std::int32_t>(index), key, true);
    }
    // Covers the whole Variations table, not just the given keys: rows that CheckVariationsOnDB
    // wrote for instruments without a row in Instruments go as well.
    DeleteUnreferenced("Variations", "key_id", "Instruments", {}, "instrument_id");
}

// Touches user banks only; a factory pack of the old name stays as it is. Empty names, an
// unchanged name and an unknown old bank end the call without a write.
void PresetBrowserModel::RenamePack(const std::string& oldName, const std::string& newName)
{
    if (oldName.empty() || newName.empty() || oldName == newName)
        return;
    const auto oldKey = ParseKey(GetPackKey(oldName, false));
    if (!oldKey)
        return;
    // Decides between a plain rename and a merge. Without a bank of the new name the row keeps its
    // key, so the presets pointing at it need no change.
    const auto existing = ParseKey(GetPackKey(newName, false));
    if (!existing)
    {
        database.Execute("UPDATE Packs SET name = ? WHERE key_id = ? AND factory = 0", { newName, *oldKey });
        return;
    }
    // A user bank of the new name exists already: its presets join it.
    ScopedTransaction transaction(database);
    // The presets are moved to the surviving bank before the old one is deleted, both under one
    // commit, so that none is left pointing at a pack that is gone.
    database.Execute("UPDATE Preset_Id SET pack = ? WHERE pack = ?", { *existing, *oldKey });
    database.Execute("DELETE FROM Packs WHERE key_id = ? AND factory = 0", { *oldKey });
    transaction.Commit();
}

// Joins two sources: subtypes stored in the database and used by at least one preset, and the
// built-in ones of the instrument's type tree. The instrument narrows only the built-in part; the
// stored names come from presets of all instruments.
std::vector<std::string> PresetBrowserModel::GetSubtypeNames(const std::string& typeName, std::uint32_t instrumentKey)
{
    std::vector<std::string> names;
    if (const auto typeKey = ParseKey(GetTypeKey(typeName)))
    {
        std::pair<std::vector<std::string>, int> rows{ {}, -1 };
        database.Execute("SELECT DISTINCT(st.name) FROM Subtypes_V2 st INNER JOIN Preset_Id pi ON pi.subtype_v2 = st.key_id "
                         "INNER JOIN Types_V2 t ON t.key_id = st.type_key WHERE t.key_id = ? AND st.name != ''",
                         { *typeKey }, Database::CollectColumns, &rows);
        names = std::move(rows.first);
    }
    // A built-in name is added only if the database did not yield it already. The test is exact,
    // so "Pad" and "pad" would both stay in the list.
    if (const auto* row = VocabularyTable::FindRow(GetTypeTree(instrumentKey), typeName))
        for (const auto builtIn : row->mValues)
            if (std::find(names.begin(), names.end(), builtIn) == names.end())
                names.emplace_back(builtIn);
    // Sorts without regard to case. The sort is stable, so names that differ only in case keep the
    // order they were collected in, stored ones ahead of built-in ones.
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b)
                     {
                         return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                                             [](char x, char y)
                                                             {
                                                                 // toupper needs an unsigned char value, as a
                                                                 // negative char would be undefined. The result is
                                                                 // compared as signed, so bytes from 0x80 up become
                                                                 // negative: 0xC3 counts as -61 and sorts before 'A',
                                                                 // which is 65.
                                                                 const auto ux = static_cast<signed char>(std::toupper(static_cast<unsigned char>(x)));
                                                                 const auto uy = static_cast<signed char>(std::toupper(static_cast<unsigned char>(y)));
                                                                 return ux < uy;
                                                             });
                     });
    return names;
}

// Removes rows that nothing refers to any more, and link rows whose target is gone. Pass false for
// useTransaction when the caller wants these deletes to be part of a transaction it already holds.
void PresetBrowserModel::DeleteOrphanRows(bool useTransaction)
{
    // One sweep step: rows of table go when their keyColumn value is not found in column of
    // referencingTable. For the first entry that means packs whose key_id no preset has in its
    // pack column.
    struct Orphans
    {
        const char* table;
        const char* keyColumn;
        const char* column;
        const char* referencingTable;
        const char* condition;
    };
    // The order matters where one step feeds the next: Characteristics is swept before
    // Characteristics_Types, so a type that loses its last characteristic can go in the same run.
    // The factory = 0 condition keeps factory packs even while no preset uses them.
    static constexpr Orphans kOrphans[] = {
        { "Packs", "key_id", "pack", "Preset_Id", "factory = 0" },
        { "Types", "key_id", "type", "Preset_Id", "" },
        { "Types_V2", "key_id", "type_v2", "Preset_Id", "" },
        { "Subtypes_V2", "key_id", "subtype_v2", "Preset_Id", "" },
        { "Sound_Designers", "key_id", "sound_designer", "Preset_Id", "" },
        { "Artists", "key_id", "artist", "Preset_Id", "" },
        { "Characteristics", "key_id", "characteristic_key", "Preset_Characteristics", "" },
        { "Characteristics_Types", "key_id", "type_key", "Characteristics", "" },
        { "Preset_Tags_V2", "tag_key", "key_id", "Tags_V2", "" },
        { "Preset_Metadata", "preset_key", "key_id", "Preset_Id", "" },
        { "Preset_Characteristics", "preset_key", "key_id", "Preset_Id", "" },
        { "Preset_ProductIds", "preset_key", "key_id", "Preset_Id", "" },
        { "Variations", "instrument_id", "key_id", "Instruments", "" },
    };
    // The optional lets one code path serve both cases: the transaction object exists only when
    // asked for, and it lives until the end of the method.
    std::optional<ScopedTransaction> transaction;
    if (useTransaction)
        transaction.emplace(database);
    for (const auto& item : kOrphans)
        DeleteUnreferenced(item.table, item.column, item.referencingTable, item.condition, item.keyColumn);
    if (transaction)
        transaction->Commit();
}

// With update false this only looks up the key and gives 0 when there is none. With update true it
// also corrects a changed name or adds the row; a freshly added row returns 0 too, so a caller
// that needs its key has to ask again.
std::int64_t PresetBrowserModel::GetOrUpdateVariation(std::int32_t variationIndex, std::uint32_t instrumentKey,
                                                      bool update)
{
    std::string name = GetInstrumentTableName(instrumentKey);
    std::string displayName = InstrumentDisplayName(instrumentKey);
    if (const auto* variations = FindInstrumentVariations(instrumentKey))
    {
        // An index outside the instrument's list returns 1 before any query runs. With three names
        // the valid indexes are 0, 1 and 2. The test for a negative value must come first, since
        // the cast would turn it into a huge number.
        if (variationIndex < 0 || static_cast<std::size_t>(variationIndex) >= variations->mVariationNames.size())
            return 1;
        name = displayName = std::string(variations->mVariationNames[static_cast<std::size_t>(variationIndex)]);
    }
    else
        variationIndex = 0;

    // Carries key and name together through the single data pointer of the callback. The key stays
    // 0 when no row matches, and the code below reads that as "not there yet".
    struct Found
    {
        std::int64_t key = 0;
        std::string name;
    } found;
    database.Execute("SELECT key_id, name FROM Variations WHERE variation_idx = ? AND instrument_id = ?",
                     { variationIndex, instrumentKey },
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns == 2)
                         {
                             auto& target = *static_cast<Found*>(data);
                             target.key = RequireKey(values[0]);
                             target.name = values[1] != nullptr ? values[1] : "";
                         }
                         return 0;
                     },
                     &found);
    if (!update)
        return found.key;
    if (found.key != 0)
    {
        // Writes only on a real difference, so repeated runs over an unchanged catalogue cost a
        // query per variation and no update.
        if (found.name != name)
            database.Execute("UPDATE Variations SET name = ?, display_name = ? WHERE key_id = ?", { name, displayName, found.key });
        return found.key;
    }
    database.Execute("INSERT OR IGNORE INTO Variations (name, display_name, variation_idx, instrument_id) VALUES (?, ?, ?, ?)",
                     { name, displayName, variationIndex, instrumentKey });
    return 0;
}

void PresetBrowserModel::CheckVariationsOnDB()
{
    // Every population run writes most of these rows again (the orphan sweep removes those of
    // instruments without a row): one commit instead of one per row.
    ScopedTransaction transaction(database);
    // Walks all catalogue keys, with or without a row in Instruments, and applies the same choice
    // as AddInstrumentKeys: one row at index 0 without a list, otherwise one per listed name.
    for (std::uint32_t key = 0; key < kInstrumentCatalogueSize; ++key)
    {
        const auto* variations = FindInstrumentVariations(key);
        if (variations == nullptr)
            GetOrUpdateVariation(0, key, true);
        else
            for (std::size_t index = 0; index < variations->mVariationNames.size(); ++index)
                GetOrUpdateVariation(static_cast<std::int32_t>(index), key, true);
    }
    transaction.Commit();
}

// Entry point for paths in arbitrary form; AddPresetRow with true skips the conversion and relies
// on the caller having done it.
std::int64_t PresetBrowserModel::AddPreset(const PresetRowValues& v)
{
    return AddPresetRow(v, false);
}

// Inserts or updates the row of one file and returns its key, or 0 on an empty path or a failed
// write. An update overwrites all listed columns, favorite and hide_in_browser included, so the
// caller must pass the current values if they are to survive. Characteristics are not handled
// here; they need LinkPresetToCharacteristics with the returned key.
std::int64_t PresetBrowserModel::AddPresetRow(const PresetRowValues& v, bool pathIsCanonical)
{
    const std::string path = pathIsCanonical ? v.filePath : MakeCanonicalPath(v.filePath);
    if (path.empty())
        return 0;
    // An existing row of the file keeps its key, so tags, playlists and featured rows stay attached.
    const int result = database.Execute(
        "INSERT INTO Preset_Id (name, type, type_v2, subtype_v2, instrument_key, sound_designer, artist, pack, "
        "instrument_variation_key_id, file_path, time_last_save, comment, mode, instrument_key_part1, instrument_key_part2, "
        "instrument_variation_part1_key_id, instrument_variation_part2_key_id, instrument_version, instrument_version_part1, "
        "instrument_version_part2, favorite, hide_in_browser) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "ON CONFLICT(file_path) DO UPDATE SET name = excluded.name, type = excluded.type, type_v2 = excluded.type_v2, "
        "subtype_v2 = excluded.subtype_v2, instrument_key = excluded.instrument_key, sound_designer = excluded.sound_designer, "
        "artist = excluded.artist, pack = excluded.pack, instrument_variation_key_id = excluded.instrument_variation_key_id, "
        "time_last_save = excluded.time_last_save, comment = excluded.comment, mode = excluded.mode, "
        "instrument_key_part1 = excluded.instrument_key_part1, instrument_key_part2 = excluded.instrument_key_part2, "
        "instrument_variation_part1_key_id = excluded.instrument_variation_part1_key_id, "
        "instrument_variation_part2_key_id = excluded.instrument_variation_part2_key_id, "
        "instrument_version = excluded.instrument_version, instrument_version_part1 = excluded.instrument_version_part1, "
        "instrument_version_part2 = excluded.instrument_version_part2, favorite = excluded.favorite, "
        "hide_in_browser = excluded.hide_in_browser",
        { v.name, v.legacyTypeKey, v.typeKey, v.subtypeKey, v.instrumentKey, v.soundDesignerKey, v.artistKey, v.packKey,
          v.variationKey, path, std::to_string(v.timeLastSave), v.comment, v.mode, v.part1InstrumentKey,
          v.part2InstrumentKey, v.part1VariationKey, v.part2VariationKey, v.instrumentVersion, v.part1Version,
          v.part2Version, v.favorite, v.hidden });
    // Stops before the key lookup: after a failed update the old row would still be found, and its
    // key would look like success.
    if (result != 0)
        return 0;
    // Read back by path, because the upsert may have updated an existing row and so produced no
    // new insert id.
    const std::int64_t key = ReadKey(database, "SELECT key_id FROM Preset_Id WHERE file_path = ?", { path });
    if (key != 0)
    {
        SetPresetProductIds(key, v.productIds);
        SetPresetMetadata(key, v.metadata);
    }
    return key;
}

// Replaces the links of one preset. The keys map comes from GetCharacteristicKeys and must be
// loaded after AddCharacteristics, or new names are not found in it.
void PresetBrowserModel::LinkPresetToCharacteristics(const CharacteristicsMap& characteristics, std::int64_t presetKey,
                                                     const std::map<std::pair<std::string, std::string>, std::int64_t>& keys)
{
    database.Execute("DELETE FROM Preset_Characteristics WHERE preset_key = ?", { presetKey });
    for (const auto& [type, names] : characteristics)
    {
        if (names.empty())
            continue;
        DatabaseValues values;
        for (const auto& name : names)
        {
            // The search key is name first, then type, though the loop yields the type first;
            // swapping them would miss entries that exist.
            const auto found = keys.find({ name, type });
            if (found == keys.end() || found->second == 0)
            {
                CLog::LogError(kCategory, "Some characteristics are missing in the database");
                // One unknown name ends the whole linking. Links of types handled earlier stay;
                // this type and those after it get none.
                return;
            }
            values.emplace_back(presetKey);
            values.emplace_back(found->second);
        }
        ExecuteRows(database, "INSERT OR IGNORE INTO Preset_Characteristics (preset_key, characteristic_key) VALUES ", 2, values);
    }
}

// Replaces the full set: the old rows go first, so ids no longer in the list do not linger, and an
// empty list clears the preset.
void PresetBrowserModel::SetPresetProductIds(std::int64_t presetKey, const std::vector<std::int32_t>& productIds)
{
    database.Execute("DELETE FROM Preset_ProductIds WHERE preset_key = ?", { presetKey });
    DatabaseValues values;
    for (const auto id : productIds)
        values.insert(values.end(), { presetKey, id });
    ExecuteRows(database, "INSERT OR IGNORE INTO Preset_ProductIds (preset_key, product_id) VALUES ", 2, values);
}

// Same replace scheme as the product ids, with three values per row. Entries absent from the map
// are removed, so it must hold the complete metadata.
void PresetBrowserModel::SetPresetMetadata(std::int64_t presetKey, const std::map<std::string, std::string>& metadata)
{
    database.Execute("DELETE FROM Preset_Metadata WHERE preset_key = ?", { presetKey });
    DatabaseValues values;
    for (const auto& [name, value] : metadata)
        values.insert(values.end(), { presetKey, name, value });
    ExecuteRows(database, "INSERT OR REPLACE INTO Preset_Metadata (preset_key, name, value) VALUES ", 3, values);
}

// Removes one preset with its dependent rows and its record of moves. Lookup rows such as its pack
// or artist stay until DeleteOrphanRows runs.
void PresetBrowserModel::DeletePresetRows(std::int64_t presetKey, bool useTransaction)
{
    std::optional<ScopedTransaction> transaction;
    if (useTransaction)
        transaction.emplace(database);
    // One bound value per mark, in statement order: five times the key, then the name of the
    // status mark. A statement added here needs its value at the same position in the list.
    database.Execute("DELETE FROM Preset_Characteristics WHERE preset_key = ?; "
                     "DELETE FROM Preset_Metadata WHERE preset_key = ?; "
                     "DELETE FROM Preset_ProductIds WHERE preset_key = ?; "
                     "DELETE FROM Preset_Tags_V2 WHERE preset_key = ?; "
                     "DELETE FROM Preset_Id WHERE key_id = ?; "
                     "DELETE FROM Status WHERE name = ?",
                     { presetKey, presetKey, presetKey, presetKey, presetKey, MovesMarkName(presetKey) });
    if (transaction)
        transaction->Commit();
}

void PresetBrowserModel::SetPresetFavorite(std::int64_t presetKey, bool favorite)
{
    if (presetKey == 0)
        return;
    database.Execute("UPDATE Preset_Id SET favorite = ? WHERE key_id = ?", { favorite, presetKey });
}

void PresetBrowserModel::SetFavorite(const std::vector<std::int64_t>& presetKeys, bool favorite)
{
    if (presetKeys.empty())
        return;
    // A single commit for the whole selection instead of one per preset.
    ScopedTransaction transaction(database);
    for (const auto key : presetKeys)
        database.Execute("UPDATE Preset_Id SET favorite = ? WHERE key_id = ?", { favorite, key });
    transaction.Commit();
}

std::string PresetBrowserModel::GetPresetKeyFromPath(const std::string& path)
{
    if (path.empty())
        return {};
    // Stored paths are canonical, so the argument has to be converted before it can match.
    return ReadKeyText(database, "SELECT key_id FROM Preset_Id WHERE file_path = ?", { MakeCanonicalPath(path) });
}

// Finds a preset by name, instrument and pack instead of by path. Hidden presets are not found,
// nor are those without a pack row, because of the inner join. An id that belongs to a playlist
// preset gives an empty path at once.
std::string PresetBrowserModel::GetPresetFilePath(const PresetDataId& id, bool matchFactory)
{
    if (id.mPlaylistPreset != 0)
        return {};
    std::string sql = "SELECT file_path FROM Preset_Id pi INNER JOIN Packs p ON p.key_id = pi.pack "
                      "WHERE pi.name = ? AND pi.instrument_key = ? AND p.name = ? AND pi.hide_in_browser = 0";
    DatabaseValues values{ id.mName, id.mInstrumentKey, id.mPackName };
    // Without this condition a factory pack and a user bank of the same name both match, so
    // callers that must tell them apart have to pass true.
    if (matchFactory)
    {
        sql += " AND p.factory = ?";
        values.emplace_back(id.mIsFactory);
    }
    std::string path;
    database.Execute(sql, values, Database::ReadSingleText, &path);
    return path;
}

void PresetBrowserModel::UpdatePresetPath(const std::string& oldPath, const std::string& newPath)
{
    database.Execute("UPDATE Preset_Id SET file_path = ? WHERE file_path = ?",
                     { MakeCanonicalPath(newPath), MakeCanonicalPath(oldPath) });
    // Must follow the update: the move is recorded under the key found at the new path, which the
    // row only has by now.
    RecordPresetMove(oldPath, newPath);
}

void PresetBrowserModel::RenamePreset(const std::string& oldPath, const std::string& newName, const std::string& newPath)
{
    database.Execute("UPDATE Preset_Id SET name = ?, file_path = ? WHERE file_path = ?",
                     { newName, MakeCanonicalPath(newPath), MakeCanonicalPath(oldPath) });
    RecordPresetMove(oldPath, newPath);
}

// Appends a move to the preset's list of places. After A to B and B to C, the mark holds A, B and
// C on separate lines, the current place last.
void PresetBrowserModel::RecordPresetMove(const std::string& oldPath, const std::string& newPath)
{
    const auto key = ParseKey(GetPresetKeyFromPath(newPath));
    const std::string from = MakeCanonicalPath(oldPath);
    const std::string to = MakeCanonicalPath(newPath);
    // No row at the new path means there is no key to record under. Equal paths occur when only
    // the name of a preset changes, and that is no move.
    if (!key || from == to)
        return;
    std::string stored;
    std::uint64_t time = 0;
    GetStatus(MovesMarkName(*key), stored, time);
    std::vector<std::string> places;
    SplitString(stored, places, "\n");
    // A chain of moves goes on from where the row was; anything else starts over.
    if (places.empty() || places.back() != from)
        places = { from };
    places.push_back(to);
    // Drops the oldest places: with 17 entries the first is erased and the latest 16 remain, so
    // the current place is always kept.
    if (places.size() > kMovesKept)
        places.erase(places.begin(), places.end() - static_cast<std::ptrdiff_t>(kMovesKept));
    if (SetStatus(MovesMarkName(*key), stlutils::join("\n", places.begin(), places.end())) != 0)
        CLog::LogError(kCategory, "The move of the preset row ", *key, " was not recorded");
}

// Tells whether the preset now at path once lay at earlierPath. It reads the mark that
// RecordPresetMove writes, so a preset that never moved gives false.
bool PresetBrowserModel::IsPresetMovedFrom(std::int64_t key, const std::string& earlierPath, const std::string& path)
{
    std::string stored;
    std::uint64_t time = 0;
    if (key == 0 || GetStatus(MovesMarkName(key), stored, time) != 0)
        return false;
    std::vector<std::string> places;
    SplitString(stored, places, "\n");
    // A move has at least two places, and the last must be where the preset is now; otherwise the
    // record does not describe this file. This also makes the end() - 1 below valid.
    if (places.size() < 2 || places.back() != MakeCanonicalPath(path))
        return false;
    // The last place is the current one and is left out of the search. With A, B, C recorded, A
    // and B give true and C gives false.
    return std::find(places.begin(), places.end() - 1, MakeCanonicalPath(earlierPath)) != places.end() - 1;
}

std::string PresetBrowserModel::ToRelativePresetPath(const std::string& path) const
{
    // The presets root is tried first. A path under neither root gives an empty text.
    if (auto relative = MakeRootRelativePath(path, presetsRoot))
        return *relative;
    // The bundle's presets lie at the same relative places as the presets root's.
    if (!bundledPresetsRoot.empty())
        return MakeRootRelativePath(path, bundledPresetsRoot).value_or(std::string());
    return {};
}

// Counterpart of ToRelativePresetPath. A file in the presets root wins over a bundled one at the
// same relative place, and the bundled one is used only when the first does not exist.
std::optional<std::string> PresetBrowserModel::ResolvePresetPath(const std::string& relative) const
{
    auto writable = ResolveRootRelativePath(relative, presetsRoot);
    // Passing the error code selects the overload of exists that reports trouble through it
    // instead of throwing; an unreadable place then counts as not existing.
    std::error_code ec;
    if (!writable || bundledPresetsRoot.empty() || std::filesystem::exists(std::filesystem::path(*writable), ec))
        return writable;
    auto bundled = ResolveRootRelativePath(relative, bundledPresetsRoot);
    if (bundled && std::filesystem::exists(std::filesystem::path(*bundled), ec))
        return bundled;
    // Neither file exists: the answer is the place under the presets root, so a returned path is
    // no proof that a file is there.
    return writable;
}

} // namespace Corvell::JuceCorvellLib
