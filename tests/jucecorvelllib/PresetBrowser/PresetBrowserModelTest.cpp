/*
 * Runs the preset database model and the preset path helpers against real files in temporary
 * folders. The database tests open a model on a file path, change it through the model's methods
 * or by plain SQL on the model's own connection, and then read the rows back with the two small
 * query helpers below, so that a method's answer and what it stored are both checked. Some tests
 * open the same file more than once, because what a model does on opening depends on what it finds
 * there. Keys link the steps: most calls that register something return a number, the lookups
 * return it as text, and 0 or empty text means there is none.
 */
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/PresetBrowser/StatusClock.h"
#include "jucecorvelllib/src/Preset/InstrumentNames.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::LogCapture;
using KeystrandTest::MakeTempFolder;
namespace fs = std::filesystem;

namespace
{

std::string DatabaseIn(const fs::path& folder)
{
    return (folder / PresetBrowserModel::kDatabaseFileName).string();
}

int Count(Database& db, const std::string& sql, const DatabaseValues& values = DatabaseValues())
{
    return db.QueryInt(sql, values);
}

// Reports a failed query with EXPECT and not ASSERT, because a fatal assertion cannot be used in a
// function that returns a value. After a failure the caller gets whatever was collected so far.
std::vector<std::string> Column(Database& db, const std::string& sql, const DatabaseValues& values = DatabaseValues())
{
    std::vector<std::string> out;
    EXPECT_EQ(db.Execute(sql, values, Database::CollectFirstColumn, &out), 0) << sql;
    return out;
}

} // namespace

// Checks what opening does to a file by its stored version. At 50 with no tables the schema is
// created; at 49 or -3 the old content is dropped and the schema built anew; at 51 the file is
// left as it is, with its one table, its row and its version.
TEST(PresetBrowserModelSchema, VersionRule)
{
    struct Case
    {
        const char* name;
        const char* prepare; // run on a plain connection before the model opens the file
        int tables;
        int version;
        int oldRows; // rows left in the table "Old"
    };
    const Case cases[] = {
        { "new file", "", 36, 50, -1 },
        { "older version with data", "CREATE TABLE Old (a); INSERT INTO Old VALUES (1); PRAGMA user_version = 49", 36, 50, -1 },
        { "newer version", "CREATE TABLE Old (a); INSERT INTO Old VALUES (1); PRAGMA user_version = 51", 1, 51, 1 },
        { "current version without tables", "PRAGMA user_version = 50", 36, 50, -1 },
        { "negative version", "CREATE TABLE Old (a); INSERT INTO Old VALUES (1); PRAGMA user_version = -3", 36, 50, -1 },
    };
    for (const auto& item : cases)
    {
        const auto folder = MakeTempFolder("model-schema");
        {
            // The braces close this connection before the model opens the same file.
            Database plain(DatabaseIn(folder));
            if (*item.prepare != '\0')
            {
                ASSERT_EQ(plain.Execute(item.prepare), 0) << item.name;
            }
        }
        // The second turn opens the file the first one left behind. It must find nothing more to
        // do: a schema just built is kept, and a newer file is still untouched.
        for (int open = 0; open < 2; ++open)
        {
            PresetBrowserModel model(DatabaseIn(folder), {});
            auto& db = model.GetDatabase();
            EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), item.tables) << item.name;
            EXPECT_EQ(Count(db, "PRAGMA user_version"), item.version) << item.name;
            // The newer file keeps its single table and has no indexes to check. The name filter
            // leaves out the indexes SQLite makes by itself for unique and primary keys.
            if (item.tables == 36)
            {
                // The schema's seven and the four search indexes, each once after two opens.
                EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite%'"), 11)
                    << item.name;
                // Asked for by name, because the total of 11 alone would not show that one index
                // had taken the place of another.
                for (const char* index : { "pid_pack", "pid_pack_type_designer" })
                    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = '"
                                            + std::string(index) + "'"),
                              1)
                        << item.name << " " << index;
            }
            // A value of -1 marks the cases where the table "Old" must be gone, which is a
            // different thing from being there with no rows.
            if (item.oldRows >= 0)
            {
                EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Old"), item.oldRows) << item.name;
            }
            else
            {
                EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Old'"), 0) << item.name;
            }
        }
    }
}

TEST(PresetBrowserModelSchema, DefaultsAndBankUniqueness)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-defaults")), {});
    auto& db = model.GetDatabase();
    // The columns left out of this insert are the ones under test: they have to be filled by the
    // schema's defaults.
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, time_last_save) "
                         "VALUES ('p', 82, 1, 1, '/x', '0')"),
              0);
    std::pair<std::vector<std::string>, int> row{ {}, -1 };
    db.Execute("SELECT featured_idx, instrument_variation_key_id, instrument_variation_part1_key_id, "
               "instrument_variation_part2_key_id, favorite, hide_in_browser, artist FROM Preset_Id",
               Database::CollectColumns, &row);
    EXPECT_EQ(row.first, (std::vector<std::string>{ "10000", "1", "1", "1", "0", "0", "0" }));

    // A bank is identified by its name together with the factory flag, so the same name gives two
    // rows, and asking again with the same flag gives back the first key.
    const auto factory = model.GetOrAddPack("Bank", true);
    const auto user = model.GetOrAddPack("Bank", false);
    EXPECT_NE(factory, 0);
    EXPECT_NE(user, 0);
    EXPECT_NE(factory, user);
    EXPECT_EQ(model.GetOrAddPack("Bank", true), factory);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Packs"), 2);
}

TEST(PresetBrowserModelStatus, MarksAndUpdateClaim)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-status")), {});
    // Both outputs start with values the call must overwrite, so the empty text and the zero below
    // show that an absent mark clears them and still returns 0.
    std::string value = "unchanged";
    std::uint64_t time = 99;
    EXPECT_EQ(model.GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "");
    EXPECT_EQ(time, 0u);

    // The argument goes in as the value to store and comes back as the value it replaced. The
    // first claim finds nothing and returns empty text and time 0; the second returns the "1" and
    // the time the first one wrote.
    std::string claim = "1";
    EXPECT_EQ(model.ClaimDatabaseUpdate(claim, time), 0);
    EXPECT_EQ(claim, "");
    EXPECT_EQ(time, 0u);
    claim = "1";
    EXPECT_EQ(model.ClaimDatabaseUpdate(claim, time), 0);
    EXPECT_EQ(claim, "1");
    EXPECT_GT(time, 1700000000u);
    // The time this claim wrote, a second later than the one it read when a second began between.
    std::uint64_t claimed = 0;
    EXPECT_EQ(model.GetStatus("DBUpdate", value, claimed), 0);
    EXPECT_GE(claimed, time);

    // A claim its rule leaves to the holder writes nothing: the holder's time stays.
    StatusClock::ScopedOffset later(50);
    // The clock now runs 50 seconds ahead until the test ends, so a time written from here on can
    // be told from one written before.
    std::pair<std::string, std::uint64_t> seen;
    claim = "1";
    EXPECT_EQ(model.ClaimDatabaseUpdate(claim, time,
                                        [&](const std::string& previous, std::uint64_t previousTime)
                                        {
                                            // The rule is handed the stored value and time before
                                            // anything is written; returning false keeps the claim
                                            // from being stored.
                                            seen = { previous, previousTime };
                                            return false;
                                        }),
              0);
    EXPECT_EQ(seen, std::make_pair(std::string("1"), claimed));
    EXPECT_EQ(model.GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "1");
    // A write would have stored a time at least 50 later, so equal times prove that the refused
    // claim left the row alone.
    EXPECT_EQ(time, claimed);

    // A running claim is renewed; an end mark is never turned back into one.
    EXPECT_EQ(model.RenewDatabaseUpdate(), 0);
    EXPECT_EQ(model.GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "1");
    EXPECT_GE(time, claimed + 50);
    // The end mark is the value "0" with this fixed time. Renewing acts on a running "1" only, so
    // both parts must read back unchanged.
    model.SetStatus("DBUpdate", "0", PresetBrowserModel::kStoppedRunTime);
    EXPECT_EQ(model.RenewDatabaseUpdate(), 0);
    EXPECT_EQ(model.GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "0");
    EXPECT_EQ(time, PresetBrowserModel::kStoppedRunTime);

    // Each step answers what it stored and what it replaced.
    std::string previous = "unread";
    // A counter that was never stored counts from zero: the first call stores "1" and reports
    // empty text as the old value, the second stores "2" and reports "1".
    EXPECT_EQ(model.NotifyDatabaseUpdated(&previous), "1");
    EXPECT_EQ(previous, "");
    EXPECT_EQ(model.NotifyDatabaseUpdated(&previous), "2");
    EXPECT_EQ(previous, "1");
    EXPECT_EQ(model.GetStatus("UpdateCounter", value, time), 0);
    EXPECT_EQ(value, "2");

    // Mark values are data: SQL-looking text is stored as it stands.
    EXPECT_EQ(model.SetStatus("odd' name", "'); DROP TABLE Status; --"), 0);
    EXPECT_EQ(model.GetStatus("odd' name", value, time), 0);
    EXPECT_EQ(value, "'); DROP TABLE Status; --");
}

TEST(PresetBrowserModelInstruments, RegistersKnownNamesOnly)
{
    const auto folder = MakeTempFolder("model-instruments");
    {
        PresetBrowserModel model(DatabaseIn(folder), {});
        // Opening with no instrument names registers none. The file is kept, and the second model
        // below opens it again with names.
        EXPECT_TRUE(model.instrumentKeys.empty());
        EXPECT_EQ(Count(model.GetDatabase(), "SELECT COUNT(*) FROM Instruments"), 0);
    }
    // Set up before the model is constructed, because the message about the unknown name is logged
    // during construction.
    LogCapture log({ "database notice" });
    PresetBrowserModel model(DatabaseIn(folder), { "No Such Instrument", GetInstrumentTableName(82) });
    // The unknown name is skipped without stopping the rest: the known one after it still gets its
    // key, held as text.
    EXPECT_EQ(model.instrumentKeys, std::vector<std::string>{ "82" });
    EXPECT_EQ(log.Count("No valid instrument id found for instrument: No Such Instrument"), 1u);
    EXPECT_EQ(Count(model.GetDatabase(), "SELECT COUNT(*) FROM Instruments WHERE key_id = 82"), 1);
}

TEST(PresetBrowserModelVocabulary, HostileNamesAreStoredAndFoundAsTheyAre)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-vocabulary")), {});
    auto& db = model.GetDatabase();
    // The names hold quotes, LIKE wildcards, a backslash, letters beyond ASCII and text that would
    // end a quoted SQL string. They come back unchanged only if they are treated as data all the
    // way.
    const std::string names[] = {
        "it's", "'; DROP TABLE Packs; --", "\" OR \"\"=\"", "100%", "a_b", "back\\slash", "Ünï ✓", "x'); DELETE FROM Types_V2; --",
    };
    for (const auto& name : names)
    {
        const auto pack = model.GetOrAddPack(name, false);
        const auto designer = model.GetOrAddSoundDesigner(name);
        const auto artist = model.GetOrAddArtist(name);
        const auto type = model.GetOrAddType(name);
        // The type of the same name is registered on the line before, because a subtype can only
        // be added under a type that already has a key.
        const auto subtype = model.GetOrAddSubtype(name, name);
        for (const auto key : { pack, designer, artist, type, subtype })
            EXPECT_NE(key, 0) << name;
        // Adding a name a second time has to find the existing row. The lookups after it must
        // agree with the same key, which they return as text.
        EXPECT_EQ(model.GetOrAddPack(name, false), pack) << name;
        EXPECT_EQ(model.GetPackKey(name, false), std::to_string(pack)) << name;
        EXPECT_EQ(model.GetTypeKey(name), std::to_string(type)) << name;
        EXPECT_EQ(model.GetSubtypeKey(name, name), std::to_string(subtype)) << name;
        EXPECT_EQ(Column(db, "SELECT name FROM Packs WHERE key_id = ?", { pack }), std::vector<std::string>{ name });
    }
    // Each name gives one user bank and one type, eight of each here, so a higher count would mean
    // duplicates and a lower one names that were merged.
    const auto count = static_cast<int>(std::size(names));
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Packs"), count);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Types_V2"), count);
    // Still the full 36 tables, so none of the DROP TABLE text in the names was carried out.
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), 36);

    // Empty names and unregistered types give no key and write nothing.
    EXPECT_EQ(model.GetOrAddPack("", true), 0);
    EXPECT_EQ(model.GetOrAddType(""), 0);
    EXPECT_EQ(model.GetOrAddSubtype("Sub", "Not Registered"), 0);
    EXPECT_EQ(model.GetSubtypeKey("", names[0]), "");
    // An empty subtype name is accepted under a registered type and gets a row. The lookup on the
    // line before came back empty because that row did not exist yet, and looking it up did not
    // create it.
    EXPECT_NE(model.GetOrAddSubtype("", names[0]), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Packs"), count);

    // Bulk registration of the same names changes nothing.
    model.AddTypes(std::set<std::string>(std::begin(names), std::end(names)));
    // An empty set must be accepted and add nothing.
    model.AddPacks({});
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Types_V2"), count);
}

// Registers a thousand rows of each kind in one call, so a list that has to be split over several
// statements must arrive whole, with nothing lost or doubled at the joins.
TEST(PresetBrowserModelVocabulary, BulkRegistrationSpansManyStatements)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-bulk")), {});
    std::set<std::string> types;
    std::set<std::pair<std::string, std::string>> subtypes;
    for (int i = 0; i < 1000; ++i)
    {
        types.insert("T" + std::to_string(i));
        // The remainder spreads the subtypes over ten types, so S0, S10 and so on up to S990 share
        // T0.
        subtypes.insert({ "S" + std::to_string(i), "T" + std::to_string(i % 10) });
    }
    // A subtype without a type gets no row, so the count below stays at 1000 and does not become
    // 1001.
    subtypes.insert({ "orphan", "" });
    // Types go first because a subtype needs the key of its type.
    model.AddTypes(types);
    model.AddSubtypes(subtypes);
    EXPECT_EQ(Count(model.GetDatabase(), "SELECT COUNT(*) FROM Types_V2"), 1000);
    EXPECT_EQ(Count(model.GetDatabase(), "SELECT COUNT(*) FROM Subtypes_V2"), 1000);
}

TEST(PresetBrowserModelVocabulary, OrphanRowsGoEvenWithNullReferences)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-orphans")), {});
    auto& db = model.GetDatabase();
    const auto usedUser = model.GetOrAddPack("Used", false);
    model.GetOrAddPack("Empty user", false);
    model.GetOrAddPack("Empty factory", true);
    model.GetOrAddType("Unused type");
    // One preset in the bank "Used" is all that separates it from "Empty user", which has none.
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, time_last_save) "
                         "VALUES ('p', 82, 0, ?, '/p', '0')",
                         { usedUser }),
              0);
    // A NULL among the referenced values makes "NOT IN" match nothing; the removal must not
    // depend on it.
    ASSERT_EQ(db.Execute("INSERT INTO Characteristics_Types (name) VALUES ('Kind'); "
                         "INSERT INTO Characteristics (name, type_key) VALUES ('Bright', NULL), ('Dark', 1); "
                         "INSERT INTO Preset_Characteristics (preset_key, characteristic_key) VALUES (1, NULL)"),
              0);
    model.DeleteOrphanRows(true);
    // An unused user bank is removed, while a factory bank stays even with no presets in it.
    EXPECT_EQ(Column(db, "SELECT name FROM Packs ORDER BY name"), (std::vector<std::string>{ "Empty factory", "Used" }));
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Types_V2"), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Characteristics"), 0);
    // "Kind" is still referenced by "Dark" when the removal begins, so one call has to clear the
    // characteristics as well as the types left without any.
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Characteristics_Types"), 0);
}

TEST(PresetBrowserModelVocabulary, RenamingABankTouchesUserBanksOnly)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-rename")), {});
    auto& db = model.GetDatabase();
    const auto factory = model.GetOrAddPack("Bank", true);
    const auto user = model.GetOrAddPack("Bank", false);
    const auto target = model.GetOrAddPack("Target", false);
    // Preset a lies in the user bank and b in the factory bank of the same name, so a rename that
    // matched by name alone would catch both.
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, time_last_save) "
                         "VALUES ('a', 82, 0, ?, '/a', '0'), ('b', 82, 0, ?, '/b', '0')",
                         { user, factory }),
              0);
    model.RenamePack("Bank", "Renamed");
    EXPECT_EQ(model.GetPackKey("Renamed", false), std::to_string(user));
    EXPECT_EQ(model.GetPackKey("Bank", true), std::to_string(factory));
    // Onto an existing user bank: the presets join it.
    model.RenamePack("Renamed", "Target");
    EXPECT_EQ(Column(db, "SELECT pack FROM Preset_Id WHERE name = 'a'"), std::vector<std::string>{ std::to_string(target) });
    // After the merge preset a carries the key of "Target", and the bank it came from no longer
    // has a row.
    EXPECT_EQ(model.GetPackKey("Renamed", false), "");
}

TEST(PresetBrowserModelRows, AddingTheSameFileKeepsItsKey)
{
    const auto folder = MakeTempFolder("model-rows");
    PresetBrowserModel model(DatabaseIn(folder), {});
    auto& db = model.GetDatabase();
    const auto file = folder / "Bank" / "it's.preset";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";

    PresetRowValues row;
    row.name = "it's";
    row.instrumentKey = 82;
    // The path takes a detour: Bank, then ".", then ".." back to the folder, then Bank again. It
    // means the same file as the plain path used for the second add, so both must lead to one row.
    row.filePath = (folder / "Bank" / "." / ".." / "Bank" / "it's.preset").string();
    // Two to the power of 40 is 1099511627776, too large for 32 bits; the text read back below
    // shows that nothing was cut off.
    row.timeLastSave = std::uint64_t{ 1 } << 40; // past 2038
    row.comment = "'; DROP TABLE Preset_Id; --";
    row.metadata = { { "k'1", "v'1" } };
    row.productIds = { 3, 4 };
    const auto key = model.AddPreset(row);
    ASSERT_NE(key, 0);
    // The tag is attached by SQL after the first add. It survives the second add only if the
    // preset's row keeps its key and is updated where it is.
    db.Execute("INSERT INTO Tags_V2 (name, display_name) VALUES ('t', 't'); "
               "INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (?, 1, '0')",
               { key });

    // The plain path and a new name: the path decides which row is meant, so this add changes the
    // existing one.
    row.filePath = file.string();
    row.name = "renamed";
    EXPECT_EQ(model.AddPreset(row), key);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_Id"), 1);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_Tags_V2 WHERE preset_key = ?", { key }), 1);
    EXPECT_EQ(model.GetPresetKeyFromPath((folder / "Bank" / "./it's.preset").string()), std::to_string(key));
    EXPECT_EQ(Column(db, "SELECT time_last_save FROM Preset_Id"), std::vector<std::string>{ "1099511627776" });
    EXPECT_EQ(Column(db, "SELECT comment FROM Preset_Id"), std::vector<std::string>{ row.comment });
    EXPECT_EQ(Column(db, "SELECT value FROM Preset_Metadata WHERE name = ?", { "k'1" }), std::vector<std::string>{ "v'1" });
    // Two and not four: the second add passed the same product ids and must not pile them up.
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_ProductIds WHERE preset_key = ?", { key }), 2);
    // Paths are made relative to the folder that holds the database file, which here is the parent
    // of "Bank".
    EXPECT_EQ(model.ToRelativePresetPath(file.string()), "Bank/it's.preset");

    // Removing a preset takes its tag and metadata rows along, so no row is left pointing at a key
    // that is gone.
    model.DeletePresetRows(key, true);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_Id"), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_Tags_V2"), 0);
    EXPECT_EQ(Count(db, "SELECT COUNT(*) FROM Preset_Metadata"), 0);
}

TEST(PresetBrowserModelRows, AMissingCharacteristicStopsTheLinkAtItsTypeAndHiddenPresetsAreNeverFound)
{
    const auto folder = MakeTempFolder("model-links");
    PresetBrowserModel model(DatabaseIn(folder), {});
    auto& db = model.GetDatabase();
    const auto file = folder / "Bank" / "a.preset";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
    PresetRowValues row;
    row.name = "a";
    row.instrumentKey = 82;
    // The preset is put in a factory bank, while the id built further down asks for a user bank.
    // The lookups below turn on that difference.
    row.packKey = model.GetOrAddPack("Bank", true);
    row.filePath = file.string();
    const auto key = model.AddPreset(row);
    ASSERT_NE(key, 0);

    // Types are linked in name order: "Body" before "Colour" before "Decay".
    model.AddCharacteristics({ { "Body", "Warm" }, { "Decay", "Long" } });
    // "Body" is linked first. "Colour" has no registered entry, so the problem is logged and
    // linking stops there; "Decay" is registered but comes later in the order and is not reached,
    // which leaves "Warm" as the only link.
    const CharacteristicsMap characteristics { { "Body", { "Warm" } }, { "Colour", { "Unregistered" } }, { "Decay", { "Long" } } };
    {
        LogCapture log({ "database error" });
        model.LinkPresetToCharacteristics(characteristics, key, model.GetCharacteristicKeys());
        EXPECT_EQ(log.Count("Some characteristics are missing in the database"), 1u) << log.AllLines();
    }
    EXPECT_EQ(Column(db, "SELECT c.name FROM Preset_Characteristics pc INNER JOIN Characteristics c "
                         "ON c.key_id = pc.characteristic_key WHERE pc.preset_key = ?", { key }),
              std::vector<std::string> { "Warm" });

    PresetDataId id;
    id.mName = "a";
    id.mInstrumentKey = 82;
    id.mPackName = "Bank";
    id.mIsFactory = false;
    // Read back from the row, so the comparison holds whatever form the path was stored in.
    const std::string stored = Column(db, "SELECT file_path FROM Preset_Id")[0];
    // With false as the second argument a bank of the right name is enough, even though this id
    // says user and the bank is a factory one; with true the kind must match as well.
    EXPECT_EQ(model.GetPresetFilePath(id, false), stored);
    EXPECT_EQ(model.GetPresetFilePath(id, true), "") << "only the factory bank holds it";
    db.Execute("UPDATE Preset_Id SET hide_in_browser = 1");
    EXPECT_EQ(model.GetPresetFilePath(id, false), "");
}

TEST(PresetPathForms, RelativePathsOnlyBelowTheRootOnAComponentBoundary)
{
    const auto base = MakeTempFolder("path-forms");
    const auto root = base / "Presets";
    fs::create_directories(root / "Bank");
    // Its name begins with the whole name of the root, so comparing the paths as plain text would
    // wrongly count its files as lying below the root.
    fs::create_directories(base / "Presets2");
    struct Case
    {
        fs::path path;
        std::optional<std::string> relative;
    };
    // Dots are resolved before the comparison, so "Bank/../Bank/b" becomes "Bank/b" and "../x"
    // falls outside. The folder "Missing" does not exist and still gives a relative path. The root
    // itself and an empty path give none.
    const Case cases[] = {
        { root / "Bank" / "a.preset", "Bank/a.preset" },
        { root / "Bank" / ".." / "Bank" / "b", "Bank/b" },
        { root / "Missing" / "c", "Missing/c" },
        { base / "Presets2" / "a.preset", std::nullopt },
        { root, std::nullopt },
        { root / ".." / "x", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& item : cases)
        EXPECT_EQ(MakeRootRelativePath(item.path, root), item.relative) << item.path;
    EXPECT_EQ(MakeRootRelativePath("/etc/passwd", "/"), std::nullopt) << "a root of / holds every path";

    struct Resolve
    {
        std::string relative;
        bool resolves;
    };
    // A backslash is taken as a separator too. "Bank/../../x" goes into Bank, back to the root and
    // then one level above it, so it is refused like the absolute and the empty path.
    const Resolve resolves[] = {
        { "Bank/a.preset", true }, { "Bank\\a.preset", true }, { "../Presets2/a", false },
        { "/etc/passwd", false },  { "", false },               { "Bank/../../x", false },
    };
    for (const auto& item : resolves)
        EXPECT_EQ(ResolveRootRelativePath(item.relative, root).has_value(), item.resolves) << item.relative;
}

TEST(PresetPathForms, DefinitelyMissingAgreesWithTheLinkStatus)
{
    // The removal check as it was made through the library's link status.
    auto libraryMissing = [](const std::string& path)
    {
        std::error_code ec;
        // The status is that of the link itself and not of its target, so a link whose target is
        // gone still counts as present.
        const auto status = fs::symlink_status(path, ec);
        return status.type() == fs::file_type::not_found || ec == std::errc::no_such_file_or_directory
               || ec == std::errc::not_a_directory;
    };
    const auto base = MakeTempFolder("missing-check");
    fs::create_directories(base / "Bank");
    std::ofstream(base / "Bank" / "a.preset") << "x";
    // The target "gone" is not created, so this link leads nowhere.
    fs::create_symlink(base / "Bank" / "gone", base / "dangling");
    fs::create_symlink(base / "Bank" / "a.preset", base / "linked");
    // This link points to itself, so a path through it fails with an error that is neither "no
    // such file" nor "not a directory".
    fs::create_directory_symlink(base / "loop", base / "loop");
    struct Case
    {
        std::string path;
        bool missing;
    };
    // Only a certain absence counts as missing: a missing file, a missing folder on the way, a
    // path below a plain file, or an empty path. The dangling link exists as an entry, and the
    // loop leaves the question open, so both count as not missing.
    const Case cases[] = {
        { (base / "Bank" / "a.preset").string(), false },
        { (base / "Bank").string() + "/", false },
        { (base / "Bank" / "b.preset").string(), true },
        { (base / "No Bank" / "a.preset").string(), true },
        { (base / "Bank" / "a.preset" / "below a file").string(), true },
        { (base / "dangling").string(), false },
        { (base / "linked").string(), false },
        { (base / "loop" / "x").string(), false },
        { (base / "Bank" / ".." / "Bank" / "a.preset").string(), false },
        { (base / "Bänk ✓" / "It's 100%").string(), true },
        { "", true },
    };
    for (const auto& item : cases)
    {
        EXPECT_EQ(IsDefinitelyMissing(item.path), item.missing) << item.path;
        // Checks the table itself as well: the expected values must also be what the standard
        // library reports on the running system.
        EXPECT_EQ(IsDefinitelyMissing(item.path), libraryMissing(item.path)) << item.path;
    }
}

TEST(PresetBrowserModelResults, FindingAndStepping)
{
    PresetBrowserModel model(DatabaseIn(MakeTempFolder("model-results")), {});
    auto record = [](const std::string& name, std::uint32_t key, const std::string& path)
    {
        BrowserPresetRecord r;
        r.Assign("Bank", name, "Keys", "", 0, key, 0, 0, -1, -1, "", "", "", false, true, false, 0, 1, path, "", false, "");
        return r;
    };
    // The rows are chosen by position: 1 has no path, 2 has no instrument key, and 0 and 4 share a
    // name and bank but not a path.
    model.results = { record("a", 82, "/a"), record("b", 82, ""), record("c", 0, "/c"), record("d", 82, "/d"), record("a", 82, "/a2") };

    // The second argument is the row to try first. Row 4 matches and is returned; 99 is outside
    // the list, so the search runs from the start and finds the equal row 0. The differing path
    // does not make them different presets.
    EXPECT_EQ(model.FindPresetIndex(model.results[4], 4), 4);
    EXPECT_EQ(model.FindPresetIndex(model.results[4], 99), 0);
    EXPECT_EQ(model.FindPresetIndex(PresetDataId("Bank", "zz"), 0), -1);

    model.SelectNextPreset(1); // passes over "b" (no path), stops at "c" (no instrument): nothing
    EXPECT_EQ(model.currentIndex, -1);
    model.SelectNextPreset(3);
    EXPECT_EQ(model.currentIndex, 3);
    EXPECT_EQ(model.currentPresetPath, "/d");
    // Going down from row 1, which has no path and is passed over, the step lands on row 0.
    model.SelectPreviousPreset(1);
    EXPECT_EQ(model.currentIndex, 0);

    // A pending row outside the list is given up: the call returns -1, the current row stays at 0
    // and the pending one is cleared. With nothing pending, the next call just returns the current
    // row.
    model.pendingIndex = 99;
    EXPECT_EQ(model.ApplyPendingSelection(), -1);
    EXPECT_EQ(model.currentIndex, 0);
    EXPECT_EQ(model.pendingIndex, -1);
    EXPECT_EQ(model.ApplyPendingSelection(), 0);
    model.pendingIndex = 3;
    EXPECT_EQ(model.ApplyPendingSelection(), 3);
    EXPECT_EQ(model.currentPresetPath, "/d");
    // A row outside the list gives an empty id, so callers need not check the index first.
    EXPECT_EQ(model.GetResultId(-1).mName, "");
    model.ClearResults();
    EXPECT_TRUE(model.results.empty());
}
