/*
 * Keeps a preset browser's state in two places: a SQLite file of status marks, instruments and
 * vocabulary tables, and an in-memory result list with one current preset. Construction opens the
 * file, creates or rebuilds the schema as its stored version demands, then registers the
 * instruments. Runs that update the database coordinate through the "DBUpdate" mark, which is
 * claimed inside a transaction and renewed while held. On the list side a queued row index becomes
 * the current preset through ApplyPendingSelection, while the stepping methods set it directly;
 * both go through SetCurrentPreset. Row indexes hold only for the list they were taken from.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"

#include "basictools/log/CLog.h"
#include "basictools/stlutils/CException.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentCatalogue.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentShortNames.h"
#include "jucecorvelllib/src/PresetBrowser/PresetDatabaseSchema.h"
#include "jucecorvelllib/src/PresetBrowser/PresetModelKeys.h"
#include "jucecorvelllib/src/PresetBrowser/StatusClock.h"

#include <algorithm>

namespace Corvell::JuceCorvellLib
{

namespace
{
constexpr const char* kCategory = "database";

std::filesystem::path CanonicalFolderOf(const std::string& databasePath)
{
    // Throws when the file is missing: an unloaded library created nothing.
    return std::filesystem::canonical(std::filesystem::absolute(databasePath)).parent_path();
}
} // namespace

// Members initialise in declaration order, so `database` opens, and if need be creates, the file
// before `presetsRoot` resolves its folder. Declaring `presetsRoot` ahead of `database` would make
// the first run on a new path throw.
PresetBrowserModel::PresetBrowserModel(const std::string& path, const std::vector<std::string>& instrumentNames)
    : database(path), databasePath(path), presetsRoot(CanonicalFolderOf(path)), randomEngine(std::random_device{}())
{
    int version = 0;
    {
        std::string text;
        database.Execute("PRAGMA user_version", Database::ReadSingleText, &text);
        // SQLite reports 0 for a file whose version was never set, and text that does not parse
        // counts as 0 too.
        version = static_cast<int>(ParseKey(text).value_or(0));
    }
    // A file at 0 gets its tables at once. One at 49 is emptied first and gets them only if
    // EmptyDatabase reports success. One at 50 or above passes by unchanged.
    if (version < DatabaseSchemaVersion)
    {
        if (version == 0)
            CreateTables();
        else if (database.EmptyDatabase())
            CreateTables();
    }
    // Catches a file that holds no table whatever its version says. After a successful creation
    // above the count is no longer 0, so the tables are not made twice.
    std::uint64_t tables = 0;
    database.Execute("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'", Database::ReadSingleUnsigned, &tables);
    if (tables == 0)
        CreateTables();
    // Runs at every open, not just after creating tables, so existing databases get the search
    // indexes as well.
    for (const auto index : PresetDatabaseSchema::kSearchIndexes)
        database.Execute(std::string(index));

    // Needs the Instruments table, so it has to follow the schema steps.
    AddInstruments(instrumentNames);
    results.reserve(10000);
    loadedPresets.reserve(3);
}

void PresetBrowserModel::SetBundledPresetsRoot(const std::filesystem::path& folder)
{
    // With an error code a missing folder yields an empty path instead of an exception, and so
    // ends up as "no bundled presets".
    std::error_code ec;
    const std::filesystem::path canonical = folder.empty() ? folder : std::filesystem::canonical(folder, ec);
    // equivalent() compares the folders themselves, not their spelling. The empty and error tests
    // come first because it needs two paths that exist.
    if (canonical.empty() || ec || std::filesystem::equivalent(canonical, presetsRoot, ec))
    {
        bundledPresetsRoot.clear();
        return;
    }
    CLog::Log(kCategory, kLogInfo, "Bundled presets read from ", canonical.generic_string());
    bundledPresetsRoot = canonical;
}

void PresetBrowserModel::CreateTables()
{
    // Until Commit nothing here is permanent, so other connections never see the new version
    // number with only part of the tables.
    ScopedTransaction transaction(database);
    try
    {
        for (const auto& table : PresetDatabaseSchema::kTables)
        {
            CLog::LogNotice(kCategory, "Creating table ", table.name, " : ");
            database.Execute(std::string(table.statement));
            CLog::LogNotice(kCategory, "-> success");
        }
        for (const auto index : PresetDatabaseSchema::kIndexes)
            database.Execute(std::string(index));
        database.Execute("PRAGMA user_version = " + std::to_string(DatabaseSchemaVersion));
    }
    catch (const std::runtime_error&)
    {
        // Closes the "Creating table" log entry, then passes the error on with the transaction
        // uncommitted.
        CLog::LogNotice(kCategory, "-> fail");
        throw;
    }
    if (!transaction.Commit())
        CLog::LogError(kCategory, "Tables not created correctly :(");
}

int PresetBrowserModel::SetStatus(const std::string& name, const std::string& value)
{
    return SetStatus(name, value, static_cast<std::uint64_t>(StatusClock::NowSeconds()));
}

int PresetBrowserModel::SetStatus(const std::string& name, const std::string& value, std::uint64_t timestamp)
{
    // The time is bound as decimal text; GetStatus parses it back and throws if it is not a
    // number.
    return database.Execute("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES (?, ?, ?)",
                            { name, value, std::to_string(timestamp) });
}

int PresetBrowserModel::GetStatus(const std::string& name, std::string& value, std::uint64_t& timestamp)
{
    // The callback runs only for a row that was found, so these resets are what a caller sees for
    // a missing mark.
    value.clear();
    timestamp = 0;
    struct Row
    {
        std::string* value;
        std::uint64_t* timestamp;
    } row{ &value, &timestamp };
    return database.Execute("SELECT value, timestamp FROM Status WHERE name = ?", { name },
                            [](void* data, int columns, char** values, char**) -> int
                            {
                                if (columns != 2)
                                    return 0;
                                auto& target = *static_cast<Row*>(data);
                                const auto time = ParseUnsigned(values[1] != nullptr ? values[1] : "");
                                // Thrown before either output is written, so both still hold their
                                // cleared values.
                                if (!time)
                                    throw std::invalid_argument("status time is no number");
                                *target.value = values[0] != nullptr ? values[0] : "";
                                *target.timestamp = *time;
                                return 0;
                            },
                            &row);
}

// `value` goes in as the new mark and comes out as the old one. With "0" at time 500 stored,
// claiming with "1" stores "1" at the present time and hands back "0" and 500. A claim that
// `takes` declines also returns 0, so callers must judge by the value and time handed back, not by
// the return code.
int PresetBrowserModel::ClaimDatabaseUpdate(std::string& value, std::uint64_t& timestamp, const ClaimRule& takes)
{
    // Both checkpoints stay outside the transaction, since SQLite cannot checkpoint the log while
    // the same connection has a write transaction open.
    database.Checkpoint(1);
    ScopedTransaction transaction(database);
    std::string previous;
    const int readResult = GetStatus("DBUpdate", previous, timestamp);
    if (readResult != 0)
    {
        // Ends the transaction with nothing written; `value` still holds what the caller passed
        // in.
        transaction.Commit();
        return readResult;
    }
    // A claim left to its holder keeps the holder's time: that time is how the others tell a
    // live run from one that died.
    const int writeResult = !takes || takes(previous, timestamp) ? SetStatus("DBUpdate", value) : 0;
    // Must follow SetStatus, which still needs the caller's value.
    value = previous;
    transaction.Commit();
    database.Checkpoint(1);
    return writeResult;
}

int PresetBrowserModel::RenewDatabaseUpdate()
{
    // The test for '1' is part of the update itself, so a run that has ended in the meantime
    // cannot have its mark refreshed.
    return database.Execute("UPDATE Status SET timestamp = ? WHERE name = 'DBUpdate' AND value = '1'",
                            { std::to_string(StatusClock::NowSeconds()) });
}

void PresetBrowserModel::AddInstruments(const std::vector<std::string>& instrumentNames)
{
    // Each call replaces the key list; an empty name list leaves it empty and touches no rows.
    instrumentKeys.clear();
    if (instrumentNames.empty())
        return;
    CLog::LogNotice(kCategory, "Adding Instruments : ");
    for (const auto& name : instrumentNames)
    {
        // The display name is tried first, then the other name form; 0 means no match.
        std::uint32_t key = GetInstrumentKeyFromDisplayName(name);
        if (key == 0)
            key = GetInstrumentKeyFromName(name);
        // An unknown name is logged and skipped, whereas a known key without a catalogue entry
        // keeps version 0 and throws below. This method opens no transaction of its own, so a
        // throw does not undo the rows of earlier names here.
        if (key == 0)
        {
            CLog::LogNotice(kCategory, "No valid instrument id found for instrument: ", name);
            continue;
        }
        const auto* entry = FindInstrumentCatalogueEntry(key);
        const std::int32_t majorVersion = entry != nullptr ? entry->mGeneration : 0;
        const std::int32_t category = entry != nullptr ? entry->mCategory : 0;
        if (name.empty())
            CORVELL_THROW("ERROR: Instrument name is not defined");
        if (majorVersion == 0)
            CORVELL_THROW("ERROR: Instrument major version will never be 0");
        const std::string_view shortName = GetInstrumentShortName(key);
        const std::string displayName = !shortName.empty() ? std::string(shortName) : GetInstrumentTableName(key);
        database.Execute("INSERT OR REPLACE INTO Instruments (key_id, name, display_name, version, category_id) "
                         "VALUES (?, ?, ?, ?, ?)",
                         { key, name, displayName, std::to_string(majorVersion), category });
        // Listed only once its row is written, as decimal text.
        instrumentKeys.push_back(std::to_string(key));
    }
    CLog::LogNotice(kCategory, "-> success");
}

// For table "Types_V2", column "type_key" and referencing table "Subtypes_V2" the statement
// removes each Types_V2 row whose key_id appears in no Subtypes_V2.type_key. An empty `keyColumn`
// means "key_id".
void PresetBrowserModel::DeleteUnreferenced(const std::string& table, const std::string& column,
                                            const std::string& referencingTable, const std::string& condition,
                                            const std::string& keyColumn)
{
    const std::string key = keyColumn.empty() ? std::string("key_id") : keyColumn;
    // Table and column names cannot be bound as parameters and are joined into the SQL, so one
    // that is not a plain identifier stops the call before anything is deleted.
    for (const auto* name : { &table, &column, &referencingTable, &key })
        if (!IsPlainIdentifier(*name))
        {
            CLog::LogError(kCategory, "DeleteUnreferenced: refused name ", *name);
            return;
        }
    // NOT EXISTS, since NOT IN over a column holding NULL matches nothing.
    std::string sql = "DELETE FROM " + table + " WHERE NOT EXISTS (SELECT 1 FROM " + referencingTable + " r WHERE r."
                      + column + " = " + table + "." + key + ")";
    if (!condition.empty())
        sql += " AND " + condition;
    database.Execute(sql);
}

VocabularyKeys PresetBrowserModel::LoadVocabularyKeys()
{
    VocabularyKeys keys;
    // The factory flag is part of the map key, so a user pack and a factory pack of the same name
    // keep separate keys. Only "1" counts as factory; NULL does not.
    database.Execute("SELECT name, factory, key_id FROM Packs",
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns == 3 && values[0] != nullptr)
                             static_cast<VocabularyKeys*>(data)->packs[{ values[0], values[1] != nullptr && std::string_view(values[1]) == "1" }] =
                                 RequireKey(values[2]);
                         return 0;
                     },
                     &keys);
    // Tells the shared callback below which map to fill, so one callback serves the four tables
    // that have just a name and a key.
    struct Single
    {
        std::map<std::string, std::int64_t>* map;
    };
    auto single = [](void* data, int columns, char** values, char**) -> int
    {
        if (columns == 2 && values[0] != nullptr)
            (*static_cast<Single*>(data)->map)[values[0]] = RequireKey(values[1]);
        return 0;
    };
    Single designers{ &keys.soundDesigners };
    database.Execute("SELECT name, key_id FROM Sound_Designers", single, &designers);
    Single artists{ &keys.artists };
    database.Execute("SELECT name, key_id FROM Artists", single, &artists);
    Single typesV2{ &keys.typesV2 };
    database.Execute("SELECT name, key_id FROM Types_V2", single, &typesV2);
    Single types{ &keys.types };
    database.Execute("SELECT name, key_id FROM Types", single, &types);
    // Subtypes are mapped by name and type key together, because the same subtype name can occur
    // under several types.
    database.Execute("SELECT name, type_key, key_id FROM Subtypes_V2",
                     [](void* data, int columns, char** values, char**) -> int
                     {
                         if (columns == 3 && values[0] != nullptr)
                             static_cast<VocabularyKeys*>(data)->subtypesV2[{ values[0], RequireKey(values[1]) }] =
                                 RequireKey(values[2]);
                         return 0;
                     },
                     &keys);
    keys.characteristics = GetCharacteristicKeys();
    return keys;
}

void PresetBrowserModel::SetCurrentPreset(const BrowserPresetRecord& record, const std::string& path,
                                          std::int32_t position)
{
    if (path.empty())
    {
        ResetCurrentPreset();
        return;
    }
    // A record without an instrument changes nothing: the former current preset and a queued
    // selection both stay.
    if (record.mInstrumentKey == 0)
        return;
    currentPresetId = static_cast<const PresetDataId&>(record);
    currentPresetPath = path;
    // The record's own row key wins; otherwise the path is looked up, and 0 stands for no known
    // row.
    currentPresetKey = record.presetKey != 0 ? record.presetKey : ParseKey(GetPresetKeyFromPath(path)).value_or(0);
    currentIndex = position;
    // A direct selection overrides one still queued.
    pendingIndex = -1;
}

// Leaves `pendingIndex` alone, so a queued selection survives the reset.
void PresetBrowserModel::ResetCurrentPreset()
{
    currentPresetId = PresetDataId();
    currentPresetPath.clear();
    currentPresetKey = 0;
    currentIndex = -1;
}

// The current preset outlives the list, and `currentIndex` then still refers to the old rows. The
// queued index is dropped because it would point into the next list.
void PresetBrowserModel::ClearResults()
{
    results.clear();
    pendingIndex = -1;
}

PresetDataId PresetBrowserModel::GetResultId(std::int32_t position) const
{
    if (position < 0 || static_cast<std::size_t>(position) >= results.size())
        return PresetDataId();
    return static_cast<const PresetDataId&>(results[static_cast<std::size_t>(position)]);
}

// Returns the queued row after selecting it, or the current index when nothing is queued. With 5
// results and a queued 7 it returns -1 and keeps the current preset. The queue is empty afterwards
// in each case.
std::int32_t PresetBrowserModel::ApplyPendingSelection()
{
    const std::int32_t pending = pendingIndex;
    std::int32_t result = -1;
    if (pending == -1)
        result = currentIndex;
    else if (pending >= 0 && static_cast<std::size_t>(pending) < results.size())
    {
        const auto record = results[static_cast<std::size_t>(pending)];
        SetCurrentPreset(record, record.filePath, pending);
        result = pending;
    }
    pendingIndex = -1;
    return result;
}

// Compares pack and preset name only, not the instrument. Trying the hint first settles
// duplicates: if rows 2 and 9 both match, hint 9 gives 9, while hint -1 gives 2.
std::int32_t PresetBrowserModel::FindPresetIndex(const PresetDataId& id, std::int32_t hint) const
{
    auto same = [&](const BrowserPresetRecord& record)
    { return record.mPackName == id.mPackName && record.mName == id.mName; };
    if (hint >= 0 && static_cast<std::size_t>(hint) < results.size() && same(results[static_cast<std::size_t>(hint)]))
        return hint;
    for (std::size_t position = 0; position < results.size(); ++position)
        if (same(results[position]))
            return static_cast<std::int32_t>(position);
    return -1;
}

std::int32_t PresetBrowserModel::FindResultRow(const std::string& path) const
{
    if (path.empty())
        return -1;
    // Paths are compared as plain text, so `path` must be spelled as in the result rows.
    const auto found = std::find_if(results.begin(), results.end(),
                                    [&path](const BrowserPresetRecord& record) { return record.filePath == path; });
    return found != results.end() ? static_cast<std::int32_t>(found - results.begin()) : -1;
}

bool PresetBrowserModel::IsCurrentPresetRow(std::int32_t row) const
{
    // The range tests must precede the indexing. The empty-path test keeps rows without a file
    // from matching when there is no current preset.
    return row >= 0 && static_cast<std::size_t>(row) < results.size() && !currentPresetPath.empty()
           && results[static_cast<std::size_t>(row)].filePath == currentPresetPath;
}

// `start` is itself the first candidate, so to move on a caller passes the row after the current
// one. If row 3 has no file and row 4 has one, start 3 selects row 4. There is no wrap-around:
// past the last row the selection stays.
void PresetBrowserModel::SelectNextPreset(std::int32_t start)
{
    if (start < 0 || static_cast<std::size_t>(start) >= results.size())
        return;
    for (std::size_t position = static_cast<std::size_t>(start); position < results.size(); ++position)
    {
        const auto& record = results[position];
        if (record.filePath.empty())
            continue;
        if (record.mInstrumentKey != 0)
        {
            const auto copy = record;
            SetCurrentPreset(copy, copy.filePath, static_cast<std::int32_t>(position));
        }
        // The search ends at the first row with a file, even if its missing instrument kept it
        // from being selected.
        return;
    }
}

void PresetBrowserModel::SelectPreviousPreset(std::int32_t start)
{
    if (start < 0 || static_cast<std::size_t>(start) >= results.size())
        return;
    // The counter is signed so that it can reach -1 and end the loop after row 0.
    for (std::int32_t position = start; position >= 0; --position)
    {
        const auto& record = results[static_cast<std::size_t>(position)];
        if (record.filePath.empty())
            continue;
        if (record.mInstrumentKey != 0)
        {
            const auto copy = record;
            SetCurrentPreset(copy, copy.filePath, position);
        }
        return;
    }
}

} // namespace Corvell::JuceCorvellLib
