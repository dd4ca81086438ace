/*
 * Runs the preset database indexer over real files in a temporary folder and checks the rows, keys
 * and status marks it leaves. The fixture writes 315 presets up front, and the tests open their
 * models on database files in the same root. A typical test indexes, changes files or rows,
 * indexes again and then queries the tables. The comparison tests keep two models with different
 * settings on two databases: a list of FolderStep changes is applied to the one folder, both
 * models index it, and their full row dumps have to match.
 */
#include "jucecorvelllib/src/Preset/InstrumentNames.h"
#include "jucecorvelllib/src/Preset/vocabularies/InstrumentVariations.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetQuery.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <thread>

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::LogCapture;
using KeystrandTest::MakeTempFolder;
namespace fs = std::filesystem;

namespace
{

constexpr int kFactoryBanks = 4;
constexpr int kUserBanks = 3;
constexpr int kPresetsPerBank = 45;
// (4 + 3) * 45 = 315. The expected row counts are computed from this constant, so a change to the
// bank or preset numbers carries through to the checks.
constexpr int kPresetCount = (kFactoryBanks + kUserBanks) * kPresetsPerBank;

/** A presets root with factory and user banks written through the preset writer. */
class PresetIndexing : public ::testing::Test
{
protected:
    // Varies the fields by index so that present and empty values are mixed. Index 3 gives a "Pad"
    // without designer or artist; index 10 gives "Keys" by "Designer's" with an artist. The
    // apostrophe also puts a quote character into the designer table.
    static PresetData MakePreset(const std::string& bank, const std::string& name, bool factory, int index)
    {
        PresetData preset(PresetDataId(bank, name, index % 2 == 0 ? "Keys" : "Pad", index % 3 == 0 ? "" : "Designer's"));
        // The queries below filter on this key, and the test that gives the model a product name
        // expects that name to resolve to 82.
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = factory;
        preset.mId.mComment = "comment " + std::to_string(index);
        preset.mId.mArtist = index % 5 == 0 ? "Artist" : "";
        preset.mParameters = { { "Volume", 0.5f } };
        return preset;
    }

    // Builds the path from the preset's own identifier, so bank, name and factory flag have to
    // differ between presets that should get separate files. The returned path is what the tests
    // later use to look the row up.
    fs::path Write(PresetData& preset)
    {
        const fs::path path = BuildPresetFilePath(preset.mId, (mRoot / "Keystrand").string(), preset.mId.mIsFactory);
        fs::create_directories(path.parent_path());
        // A non-fatal check, because the fatal gtest macros can only be used in functions that
        // return void.
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        return path;
    }

    // Writes the files only; no database exists until a test opens a model. The running index goes
    // on across banks, so a path's position in mPaths is bank * 45 + i, for example 200 = 4 * 45 +
    // 20, preset 20 of the first user bank.
    void SetUp() override
    {
        // Names a user may type, SQL-looking ones included; every one must stay a separate row.
        const std::string names[] = { "Plain", "It's", "'; DROP TABLE Preset_Id; --", "100% Soft", "a_b", "Ünï ✓" };
        int index = 0;
        for (int bank = 0; bank < kFactoryBanks + kUserBanks; ++bank)
        {
            // Banks 0 to 3 are factory and 4 to 6 are user banks. Bank 4 is named "Bank 0" again,
            // so only the factory flag separates the two.
            const bool factory = bank < kFactoryBanks;
            // A user bank shares a factory bank's name: the two stay apart.
            const std::string bankName = factory ? "Bank " + std::to_string(bank) : "Bank " + std::to_string(bank - kFactoryBanks);
            for (int i = 0; i < kPresetsPerBank; ++i, ++index)
            {
                // The number keeps names apart when the six texts repeat: i = 2 and i = 8 both
                // take the SQL-looking text but end in " 2" and " 8". The same name does occur
                // once in each bank.
                auto preset = MakePreset(bankName, names[i % std::size(names)] + " " + std::to_string(i), factory, index);
                mPaths.push_back(Write(preset));
            }
        }
        ASSERT_EQ(mPaths.size(), static_cast<size_t>(kPresetCount));
    }

    // The tests hand the model this path and no presets folder, so the database has to lie
    // directly in the presets root for the scan to find the files.
    std::string DatabasePath() const { return (mRoot / PresetBrowserModel::kDatabaseFileName).string(); }

    static int Count(PresetBrowserModel& model, const std::string& sql, const DatabaseValues& values = DatabaseValues())
    {
        return model.GetDatabase().QueryInt(sql, values);
    }

    /** Every row of the tables a scan writes, by key. */
    static std::vector<std::vector<FilterRow>> DumpRows(PresetBrowserModel& model)
    {
        std::vector<std::vector<FilterRow>> tables;
        // Whole rows are read, generated keys included. Two databases therefore compare equal only
        // if they also created their rows in the same order. Sorting by the first column makes the
        // dump independent of the order in which SQLite happens to return rows.
        for (const char* table : { "Preset_Id", "Preset_Characteristics", "Preset_ProductIds", "Preset_Metadata",
                                   "Variations", "Instruments", "Packs", "Types", "Types_V2", "Subtypes_V2",
                                   "Sound_Designers", "Artists", "Characteristics", "Characteristics_Types" })
            tables.push_back(RunStatement(model.GetDatabase(), BoundSql(std::string("SELECT * FROM ") + table + " ORDER BY 1")));
        return tables;
    }

    /** Rewrites a preset file with `edit` applied, its time a few seconds on (so it counts as changed). */
    static void Rewrite(const fs::path& path, const std::function<void(PresetDataId&)>& edit)
    {
        // The file is read back first so that `edit` changes just the fields it names and the rest
        // of the preset stays as written.
        PresetData preset;
        ASSERT_TRUE(PresetData::ReadPresetFile(path.string(), preset, 0)) << path;
        edit(preset.mId);
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset)) << path;
        // A rewrite can fall so close to the first write that the times look equal. The extra
        // seven seconds make the difference certain without waiting.
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(7));
    }

    /** One change to the presets folder, made before both databases index it again. */
    struct FolderStep
    {
        const char* label;
        // Runs once per step, before either model scans, so both see the same state of the folder.
        std::function<void()> apply;
    };

    /** The step that rewrites the presets of `indexes` with `edit`. */
    FolderStep ChangedFilesStep(std::vector<std::size_t> indexes, std::function<void(PresetDataId&)> edit)
    {
        // The closure copies the indexes and the edit because it runs long after this call has
        // returned. It reaches mPaths through `this`, which is valid as long as the fixture lives.
        return { "changed files",
                 [this, indexes, edit]
                 {
                     for (const std::size_t index : indexes)
                         Rewrite(mPaths[index], edit);
                 } };
    }

    /** After each step, `other` indexes the folder with the same result and rows as `reference`. */
    void ExpectSameRowsAfterEachStep(PresetBrowserModel& reference, PresetBrowserModel& other,
                                     std::span<const FolderStep> steps)
    {
        // The steps build on one another: neither the folder nor the databases are reset between
        // them. A difference left by an early step can therefore show up again under later labels.
        for (const auto& step : steps)
        {
            step.apply();
            // Both runs have to come after the step and before the next one, or the models would
            // index different folders.
            const auto referenceResult = reference.PopulateDatabase(mStop);
            const auto otherResult = other.PopulateDatabase(mStop);
            EXPECT_EQ(otherResult.rowsWritten, referenceResult.rowsWritten) << step.label;
            EXPECT_EQ(otherResult.removed, referenceResult.removed) << step.label;
            const auto expected = DumpRows(reference);
            // The first table is Preset_Id. Without this check two models that indexed nothing
            // would pass as equal.
            EXPECT_FALSE(expected.front().empty()) << step.label;
            EXPECT_EQ(DumpRows(other), expected) << step.label;
        }
    }

    // gtest builds a new fixture object for each test, so the folder, the files and the stop flag
    // are not shared between tests.
    fs::path mRoot = MakeTempFolder("indexing");
    // In writing order, factory banks first. The tests pick files by position, so the order in
    // SetUp must not change without looking at the indexes they use.
    std::vector<fs::path> mPaths;
    // Passed to the runs as their stop request. It is atomic because a run may be asked to stop
    // from another thread; here a test sets it beforehand.
    std::atomic<bool> mStop{ false };
};

} // namespace

TEST_F(PresetIndexing, IndexesEveryPresetAndWritesTheEndMarks)
{
    PresetBrowserModel model(DatabasePath(), {});
    std::string claim = "1";
    std::uint64_t time = 0;
    // Puts the database into the claimed state first, so that the "0" found in DBUpdate after the
    // run shows that the run released it.
    model.ClaimDatabaseUpdate(claim, time);

    const auto result = model.PopulateDatabase(mStop);
    EXPECT_TRUE(result.rowsWritten);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE hide_in_browser = 0 AND instrument_key = 82"), kPresetCount);
    // Seven packs for only four different bank names: the factory and the user "Bank 0" have to be
    // two rows.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Packs"), kFactoryBanks + kUserBanks);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id pi JOIN Packs p ON p.key_id = pi.pack WHERE p.factory = 1"),
              kFactoryBanks * kPresetsPerBank);
    // Every third preset was written without a designer, yet key 0 is not accepted here: such a
    // preset still has to be linked to some designer row.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE pack = 0 OR sound_designer = 0 OR type_v2 = 0"), 0);
    // The text sits at i = 2, once in each of the seven banks. Finding all seven shows that the
    // quote and the DROP TABLE were stored as plain text.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE name = ?", { "'; DROP TABLE Preset_Id; -- 2" }),
              kFactoryBanks + kUserBanks);
    for (const auto& path : { mPaths.front(), mPaths.back() })
        EXPECT_NE(model.GetPresetKeyFromPath(path.string()), "") << path;

    std::string value;
    EXPECT_EQ(model.GetStatus("DBUpdate", value, time), 0);
    EXPECT_EQ(value, "0");
    EXPECT_NE(time, PresetBrowserModel::kStoppedRunTime) << "a whole run's end is a recent one";
    // The run's steps stay for the other instances to see.
    EXPECT_EQ(model.GetStatus("UpdateCounter", value, time), 0);
    // Kept as the starting point for the second run, whose counter may stay equal or grow but must
    // not fall below it.
    const std::string stepped = value;
    EXPECT_NE(stepped, "");
    EXPECT_NE(stepped, "0");

    // Nothing changed: nothing is read or written, and the counter is not set back.
    const auto again = model.PopulateDatabase(mStop);
    EXPECT_FALSE(again.rowsWritten);
    EXPECT_EQ(again.removed, 0u);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
    EXPECT_EQ(model.GetStatus("UpdateCounter", value, time), 0);
    EXPECT_GE(std::stoul(value), std::stoul(stepped)) << value;
}

TEST_F(PresetIndexing, ReindexingKeepsKeysAndAttachedRows)
{
    PresetBrowserModel model(DatabasePath(), {});
    model.PopulateDatabase(mStop);
    auto& db = model.GetDatabase();

    // Three different files for three fates: number 10 is edited, 20 is deleted and 30 is left
    // alone. Their keys are read before the second run, since afterwards the deleted one can no
    // longer be looked up.
    const auto changedPath = mPaths[10];
    const auto removedPath = mPaths[20];
    const auto taggedPath = mPaths[30];
    const auto changedKey = model.GetPresetKeyFromPath(changedPath.string());
    const auto taggedKey = model.GetPresetKeyFromPath(taggedPath.string());
    const auto removedKey = model.GetPresetKeyFromPath(removedPath.string());
    ASSERT_NE(changedKey, "");
    // The three values are bound across the whole batch in order: the first two go to the tag
    // rows, the third to the playlist row. The literal 1 keys point at the tag, playlist and song
    // inserted just before, which assumes those tables were empty.
    ASSERT_EQ(db.Execute("INSERT INTO Tags_V2 (name, display_name) VALUES ('Fav', 'Fav'); "
                         "INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (?, 1, '0'), (?, 1, '0'); "
                         "INSERT INTO Playlists_V2 (name, instrument_key, last_change) VALUES ('L', 82, '0'); "
                         "INSERT INTO Playlist_Songs (playlist_key, name) VALUES (1, 'S'); "
                         "INSERT INTO Playlist_Presets (preset_key, playlist_key, song_key, uuid) VALUES (?, 1, 1, 'u')",
                         { taggedKey, changedKey, changedKey }),
              0);

    // Change one file, remove one, add one.
    PresetData changed;
    ASSERT_TRUE(PresetData::ReadPresetFile(changedPath.string(), changed, 0));
    changed.mId.mComment = "edited";
    ASSERT_TRUE(PresetData::WritePresetFile(changedPath.string(), changed));
    fs::last_write_time(changedPath, fs::last_write_time(changedPath) + std::chrono::seconds(5));
    // Its row has no tags or playlist entries, so the run only has to drop the row itself, and the
    // two tag rows counted later belong to the other files.
    KeystrandTest::RemoveTestPath(removedPath);
    // Joins the user "Bank 0" that already exists. The file is new, so it needs no shifted time to
    // be picked up.
    auto added = MakePreset("Bank 0", "Newcomer", false, 1);
    const auto addedPath = Write(added);
    // A row whose file the system cannot tell about (a loop of links) is kept.
    fs::create_directory_symlink(mRoot / "loop", mRoot / "loop");
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, time_last_save) "
                         "VALUES ('unknown', 82, 1, 1, ?, '0')",
                         { (mRoot / "loop" / "x").generic_string() }),
              0);

    const auto result = model.PopulateDatabase(mStop);
    EXPECT_TRUE(result.rowsWritten);
    EXPECT_EQ(result.removed, 1u);
    // Keys have to survive an update because tags and playlists refer to presets by key. Deleting
    // and inserting the row again would detach them.
    EXPECT_EQ(model.GetPresetKeyFromPath(changedPath.string()), changedKey);
    EXPECT_EQ(model.GetPresetKeyFromPath(taggedPath.string()), taggedKey);
    EXPECT_EQ(model.GetPresetKeyFromPath(removedPath.string()), "");
    EXPECT_NE(model.GetPresetKeyFromPath(addedPath.string()), "");
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE comment = 'edited' AND key_id = ?", { changedKey }), 1);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Tags_V2"), 2);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Tags_V2 WHERE preset_key = ?", { removedKey }), 0);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Playlist_Presets WHERE preset_key = ?", { changedKey }), 1);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE name = 'unknown'"), 1);
    // 315 files, less the deleted one, plus the newcomer, plus the row behind the looping link:
    // 316.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount + 1);
}

TEST_F(PresetIndexing, PlaylistFolderIsIndexedHiddenAndStrayFilesAreLeft)
{
    // Three levels up from a preset file: out of the bank folder, out of the factory folder, to
    // the instrument folder.
    const fs::path instrument = mPaths.front().parent_path().parent_path().parent_path();
    const fs::path presetFolder = instrument / "Playlists" / "Gig" / "Song 1" / "01";
    fs::create_directories(presetFolder);
    // The copy has the same content as a bank preset, so only its place below "Playlists" can make
    // the run hide it.
    fs::copy_file(mPaths.front(), presetFolder / mPaths.front().filename());
    const fs::path stray = instrument / "Playlists" / "notes.txt";
    std::ofstream(stray) << "mine";

    PresetBrowserModel model(DatabasePath(), {});
    model.PopulateDatabase(mStop);
    EXPECT_TRUE(fs::exists(stray));
    EXPECT_EQ(Count(model, "SELECT hide_in_browser FROM Preset_Id WHERE file_path = ?",
                    { (presetFolder / mPaths.front().filename()).generic_string() }),
              1);
    // The playlist copy adds a row but not a visible one, so the visible count stays at 315.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id WHERE hide_in_browser = 0"), kPresetCount);
}

TEST_F(PresetIndexing, UpdatingOneFileKeepsItsRow)
{
    PresetBrowserModel model(DatabasePath(), {});
    // No scan has run, so this call alone has to create the row together with whatever it refers
    // to.
    EXPECT_TRUE(model.UpdatePresetInDatabase(mPaths[3], false));
    const auto key = model.GetPresetKeyFromPath(mPaths[3].string());
    ASSERT_NE(key, "");
    // The second call finds the file unchanged and already stored. It still has to succeed, and
    // must not insert a second row.
    EXPECT_TRUE(model.UpdatePresetInDatabase(mPaths[3], false));
    EXPECT_EQ(model.GetPresetKeyFromPath(mPaths[3].string()), key);
    // A path without a file is refused and leaves no row behind, which the count of 1 below
    // confirms.
    EXPECT_FALSE(model.UpdatePresetInDatabase(mRoot / "missing.preset", false));
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), 1);
}

TEST_F(PresetIndexing, SecondInstanceWritesWhileTheFirstIndexes)
{
    LogCapture log({ "database warning" });
    PresetBrowserModel first(DatabasePath(), {});
    std::atomic<bool> done{ false };
    // The second thread only counts its failures; the checks are made in the main thread after the
    // join.
    std::atomic<int> failures{ 0 };
    std::atomic<int> writes{ 0 };
    std::thread second([&]
    {
        // Another instance: its own model, connection and thread.
        PresetBrowserModel other(DatabasePath(), {});
        // Goes on until the first model has finished and at least 20 rounds are done, so a very
        // quick run still gets a fair number of writes beside it.
        while (!done.load() || writes.load() < 20)
        {
            if (other.SetStatus("Other", std::to_string(writes.load())) != 0)
                ++failures;
            other.NotifyDatabaseUpdated();
            std::string value;
            std::uint64_t time = 0;
            if (other.GetStatus("DBUpdate", value, time) != 0)
                ++failures;
            ++writes;
        }
    });
    const auto result = first.PopulateDatabase(mStop);
    done = true;
    // The thread uses local variables by reference, so it has to end before they go out of scope
    // and before the counts are read.
    second.join();
    EXPECT_TRUE(result.rowsWritten);
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(Count(first, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
    // A statement that failed inside the model and was only logged would not show in the return
    // values, so the log is searched as well.
    EXPECT_EQ(log.Count("query failed"), 0u) << log.AllLines();
}

TEST_F(PresetIndexing, StopRequestIndexesNothingButWritesTheEndMarks)
{
    PresetBrowserModel model(DatabasePath(), {});
    // Starts from the state of a running update, so that the "0" below can only come from the
    // stopped run.
    model.SetStatus("DBUpdate", "1");
    mStop = true;
    const auto result = model.PopulateDatabase(mStop);
    EXPECT_FALSE(result.rowsWritten);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), 0);
    std::string value;
    std::uint64_t time = 0;
    model.GetStatus("DBUpdate", value, time);
    EXPECT_EQ(value, "0");
    EXPECT_EQ(time, PresetBrowserModel::kStoppedRunTime) << "no instance takes it for a recent end";
}

TEST_F(PresetIndexing, RemovesMissingRowsOfItsOwnInstrumentsOnly)
{
    // Limits the model to one instrument by its display name. The model turns the name into the
    // key "82", which decides whose missing files it may clear.
    PresetBrowserModel model(DatabasePath(), { GetInstrumentDisplayName(82, false) });
    ASSERT_EQ(model.instrumentKeys, std::vector<std::string> { "82" });
    model.PopulateDatabase(mStop);
    auto& db = model.GetDatabase();

    // Another product's preset in the same database, its file out of this instance's reach,
    // and one of this product's files removed.
    const auto foreignPath = (mRoot / "elsewhere" / "Other Product" / "Factory" / "Bank" / "Theirs").generic_string();
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, file_path, time_last_save) "
                         "VALUES ('Theirs', 83, 1, 1, ?, '0')",
                         { foreignPath }),
              0);
    // The file does not exist on disk, so this look-up has to work from the stored path text
    // alone.
    const auto foreignKey = model.GetPresetKeyFromPath(foreignPath);
    ASSERT_NE(foreignKey, "");
    ASSERT_EQ(db.Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) VALUES (?, 1, '0')",
                         { foreignKey }),
              0);
    KeystrandTest::RemoveTestPath(mPaths[5]);

    const auto result = model.PopulateDatabase(mStop);
    EXPECT_EQ(result.removed, 1u);
    EXPECT_EQ(model.GetPresetKeyFromPath(mPaths[5].string()), "");
    EXPECT_EQ(model.GetPresetKeyFromPath(foreignPath), foreignKey);
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Tags_V2 WHERE preset_key = ?", { foreignKey }), 1);
    // 315 less the deleted file plus the foreign row is 315 again.
    EXPECT_EQ(Count(model, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
}

TEST_F(PresetIndexing, SharedScanLookupsWriteTheRowsOfThePerRowLookups)
{
    // One database indexed with the per-row canonical paths and variation look-ups, one with the
    // shared ones; after each step on the folder both hold the same rows.
    PresetBrowserModel perRow((mRoot / "per-row.db3").string(), {});
    perRow.SetReusesScanLookups(false);
    PresetBrowserModel shared(DatabasePath(), {});
    // Takes the first instrument with at least two variations, so that index 0 and the last index
    // are different cases.
    const auto* listed = std::find_if(std::begin(InstrumentVariations), std::end(InstrumentVariations),
                                      [](const auto& row) { return row.mInfo.mVariationNames.size() > 1; });
    ASSERT_NE(listed, std::end(InstrumentVariations));
    const std::uint32_t withVariations = listed->mInstrumentKey;
    const auto variationCount = static_cast<std::int32_t>(listed->mInfo.mVariationNames.size());
    auto later = [](const fs::path& path) { fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(7)); };

    const FolderStep steps[] = {
        { "every file new", [] {} },
        { "containers, variations, characteristics and product ids",
          [&]
          {
              for (int i = 0; i < 40; ++i)
              {
                  auto preset = MakePreset("Parts " + std::to_string(i % 3), "Layer " + std::to_string(i), i % 2 == 0, i);
                  // In each group of four, the first preset has key 50 and a part 1, the second
                  // has the instrument with variations, and the other two have 82. Every eighth
                  // also has a part 2.
                  preset.mId.mInstrumentKey = i % 4 == 0 ? 50 : (i % 4 == 1 ? withVariations : 82);
                  preset.mId.mInstrumentKeyPart1 = i % 4 == 0 ? withVariations : 0;
                  preset.mId.mInstrumentKeyPart2 = i % 8 == 0 ? 82 : 0;
                  // In the list, past its end, and not yet computed.
                  const std::int32_t indexes[] = { 0, variationCount - 1, variationCount, -1 };
                  // The part 1 index changes only every four presets, so the presets with a part 1
                  // go through all four values: i = 0, 4, 8 and 12 give 0, count - 1, count and
                  // -1.
                  preset.mId.mVariationIndex = indexes[i % 4];
                  preset.mId.mVariationIndexPart1 = indexes[(i / 4) % 4];
                  preset.mId.mCharacteristics = { { "Genres", { "Bright", i % 3 == 0 ? "Warm" : "It's" } } };
                  // The two ranges, 0 to 39 and 100 to 139, do not overlap, so no product id is
                  // shared between presets.
                  preset.mId.mProductIds = { i, i + 100 };
                  Write(preset);
              }
          } },
        ChangedFilesStep({ 0, 7, 100, 200 },
                         [](PresetDataId& id)
                         {
                             id.mComment = "edited";
                             id.mVariationIndex = 3;
                         }),
        { "added and removed",
          [&]
          {
              KeystrandTest::RemoveTestPath(mPaths[50]);
              // "Bank 9" is not in use yet, so this step also makes both models create a pack
              // after their first run.
              auto added = MakePreset("Bank 9", "Newcomer", false, 3);
              later(Write(added));
          } },
        { "nothing changed", [] {} },
    };
    ExpectSameRowsAfterEachStep(perRow, shared, steps);
}

TEST_F(PresetIndexing, DirectFileListingFindsTheFilesOfTheEntryListing)
{
    // One database indexed through directory entries, one through names relative to each
    // folder; after each step on the folder both hold the same rows.
    PresetBrowserModel entries((mRoot / "entries.db3").string(), {});
    entries.SetListsFilesDirectly(false);
    PresetBrowserModel direct(DatabasePath(), {});
    const fs::path bank = mPaths.front().parent_path();
    const fs::path instrument = bank.parent_path().parent_path();
    auto copyAs = [&](const fs::path& target)
    {
        // Targets may lie in folders that do not exist yet, such as "nested" or a playlist's song
        // folder.
        fs::create_directories(target.parent_path());
        fs::copy_file(mPaths.front(), target, fs::copy_options::overwrite_existing);
        // A time of its own, so a copied file counts as changed.
        fs::last_write_time(target, fs::last_write_time(mPaths.front()) + std::chrono::seconds(11));
    };
    auto setTime = [](const fs::path& path, std::int64_t seconds)
    {
        // The first entry is the access time, the second the modification time. Setting them
        // through the system call gives exact Unix seconds, negative ones included, with no
        // conversion through the file clock.
        const timespec times[2] = { { static_cast<time_t>(seconds), 0 }, { static_cast<time_t>(seconds), 0 } };
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
    };

    const FolderStep steps[] = {
        { "every file new", [] {} },
        { "hidden, one-letter, linked, nested and special entries",
          [&]
          {
              copyAs(bank / ".hidden");
              copyAs(bank / "a");
              copyAs(bank / "nested" / "inner");
              fs::create_symlink(mPaths[1], bank / "link to a preset");
              // The target "gone" is not created, so the entry can be listed but not opened.
              fs::create_symlink(bank / "gone", bank / "dangling");
              fs::create_directory_symlink(bank / "nested", bank / "linked folder");
              // Opening a pipe for reading waits for a writer. A listing that took this entry for
              // a preset file would hang the run instead of failing.
              ASSERT_EQ(::mkfifo((bank / "pipe").c_str(), 0600), 0);
              std::ofstream(instrument / "loose file") << "not in a bank";
          } },
        { "playlist folders",
          [&]
          {
              const fs::path song = instrument / "Playlists" / "Gig" / "Song 1";
              // The folder "01" holds three files, one of them hidden, while "02" holds a single
              // one. Both listings have to treat these the same way.
              copyAs(song / "01" / ".first hidden");
              copyAs(song / "01" / "second");
              copyAs(song / "01" / "third");
              copyAs(song / "02" / "only");
          } },
        { "times before 1970 and far ahead",
          [&]
          {
              // The values include the last second below 2^33 (8589934591) and 2^33 itself, so
              // both sides of that step are compared, as are zero and a negative time.
              const std::pair<const char*, std::int64_t> times[] = {
                  { "before 1970", -100 }, { "epoch", 0 }, { "year 2242", (std::int64_t(1) << 33) - 1 },
                  { "year 2243", std::int64_t(1) << 33 }, { "year 2250", 8800000000 }, { "year 2300", 10400000000 },
              };
              for (const auto& [name, seconds] : times)
              {
                  copyAs(bank / name);
                  setTime(bank / name, seconds);
              }
          } },
        { "files changed and removed",
          [&]
          {
              // Moves the file's time back to 2001, so the change is an older time and not a newer
              // one.
              setTime(mPaths[2], 1000000000);
              KeystrandTest::RemoveTestPath(mPaths[3]);
              KeystrandTest::RemoveTestPath(bank / "a");
          } },
        { "nothing changed", [] {} },
    };
    ExpectSameRowsAfterEachStep(entries, direct, steps);
    // Time 0 has to be stored as a real value and not be taken for a missing one.
    EXPECT_EQ(Count(direct, "SELECT COUNT(*) FROM Preset_Id WHERE file_path LIKE '%/epoch' AND time_last_save = '0'"), 1);
    EXPECT_EQ(Count(direct, "SELECT COUNT(*) FROM Preset_Id WHERE file_path LIKE '%/year 2250'"), 1);
}

TEST_F(PresetIndexing, AFileIndexedByTheOldPathsIsUpdatedLikeOneKeptOnThem)
{
    // Both files are first written with the per-row look-ups and the directory-entry listing;
    // then one is opened again with the default paths, the other stays on the old ones.
    const std::string keptPath = (mRoot / "kept.db3").string();
    const std::string reopenedPath = DatabasePath();
    // Each model is closed at the end of its pass, so the files are opened anew below, as after a
    // restart of the program.
    for (const auto& path : { keptPath, reopenedPath })
    {
        PresetBrowserModel old(path, {});
        old.SetReusesScanLookups(false);
        old.SetListsFilesDirectly(false);
        ASSERT_TRUE(old.PopulateDatabase(mStop).rowsWritten) << path;
    }
    PresetBrowserModel kept(keptPath, {});
    kept.SetReusesScanLookups(false);
    kept.SetListsFilesDirectly(false);
    PresetBrowserModel reopened(reopenedPath, {});
    // Both databases were filled the same way, so they have to match before any step. Otherwise a
    // later difference would say nothing about the default settings.
    ASSERT_EQ(DumpRows(reopened), DumpRows(kept));

    const FolderStep steps[] = {
        { "nothing changed", [] {} },
        ChangedFilesStep({ 1, 44, 45, 300 },
                         [](PresetDataId& id)
                         {
                             id.mComment = "changed after the old run";
                             id.mCharacteristics = { { "Genres", { "Warm" } } };
                         }),
        { "added and removed",
          [&]
          {
              KeystrandTest::RemoveTestPath(mPaths[6]);
              auto added = MakePreset("Bank 2", "After the old run", true, 2);
              Write(added);
          } },
    };
    ExpectSameRowsAfterEachStep(kept, reopened, steps);
    // Equal dumps alone would also pass if both models had missed the edits, so the four changed
    // files are counted directly.
    EXPECT_EQ(Count(reopened, "SELECT COUNT(*) FROM Preset_Id WHERE comment = 'changed after the old run'"), 4);
    EXPECT_EQ(Count(reopened, "SELECT COUNT(*) FROM Preset_Id"), kPresetCount);
}
