// The bundle's own preset folder: indexed and read like the presets root, never written; a file
// of the presets root at the same place hides the bundle's.

#include "BrowserControllerFixture.h"

#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/PresetEditInfo.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace
{
using namespace KeystrandTest;

// Used both in the preset files and in the population settings, so the files belong to the
// instrument being indexed.
constexpr std::uint32_t kOwnKey = 82;

// The parameters are the same for whatever is asked for, so two calls with equal arguments
// describe the same preset. Tests with two copies of the bundle build on that; one that needs a
// differing preset changes "Volume" afterwards.
PresetData MakePreset(const std::string& bank, const std::string& name, bool factory)
{
    PresetData preset(PresetDataId(bank, name, "Keys", "Designer"));
    preset.mId.mInstrumentKey = kOwnKey;
    preset.mId.mVariationIndex = 0;
    preset.mId.mIsFactory = factory;
    preset.mParameters = { { "Volume", 0.5f } };
    return preset;
}

// Writes below `root`/Keystrand and returns the canonical path, because tests compare it as text
// with the paths stored in the database. A temporary folder reached through a symbolic link would
// otherwise differ.
fs::path WritePreset(const fs::path& root, const std::string& bank, const std::string& name, bool factory)
{
    PresetData preset = MakePreset(bank, name, factory);
    const fs::path path = BuildPresetFilePath(preset.mId, (root / "Keystrand").string(), factory);
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value. If
    // the file is missing after a failed write, fs::canonical throws on the next line.
    EXPECT_TRUE(PresetData::WritePresetFile(path, preset)) << path;
    return fs::canonical(path);
}

/** A presets root with its database, and a bundle whose preset folder holds two factory
    presets, a user preset an earlier install saved there, a playlist copy and the featured
    list. */
class BundledPresets : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSoft = WritePreset(mBundled, "Bank", "Soft", true);
        mBright = WritePreset(mBundled, "Bank", "Bright", true);
        mWarm = WritePreset(mBundled, "Old", "Warm", false);
        PresetData copy = MakePreset("Old", "Warm", false);
        // The same preset as mWarm, in a playlist's folder. If population indexed it, "Warm" would
        // show up in a second row.
        const fs::path playlistCopy = mBundled / "Keystrand/Playlists/Gig/Song/0f6e/Warm";
        ASSERT_TRUE(PresetData::WritePresetFile(playlistCopy.string(), copy));
        // Opened after the presets are written, since a stream does not create the Keystrand
        // folder. Item paths start at the folder above Keystrand, with a leading slash.
        std::ofstream(mBundled / "Keystrand" / "presets.featured.xml")
            << R"(<rootnode><item path="/Keystrand/Factory/Bank/Bright"/></rootnode>)";
        // The model is told no presets root apart from the database's location, so mWritable, the
        // folder holding the database, serves as the root.
        mModel = std::make_unique<PresetBrowserModel>((mWritable / PresetBrowserModel::kDatabaseFileName).string(),
                                                      std::vector<std::string> {});
        // Comes after the files are written: a folder that does not exist is not accepted as a
        // bundle.
        mModel->SetBundledPresetsRoot(mBundled);
    }

    // Indexes on the calling thread, so the rows can be checked as soon as it returns. Tests call
    // it again after changing files or switching bundles, to see how existing rows are updated.
    void Populate()
    {
        PopulationSettings settings;
        settings.instrumentKey = kOwnKey;
        settings.resourcesFolder = mResources;
        mModel->PopulateDatabase(mStop, settings);
    }

    /** Soft in a second copy of the bundle, with the unliked row an earlier version added for
        it beside the first copy's; the second copy's root is `second`. */
    fs::path AddEarlierRowOfASecondCopy(fs::path& second)
    {
        second = MakeTempFolder("second-bundle") / "Contents" / "Resources" / "preset";
        const fs::path secondSoft = WritePreset(second, "Bank", "Soft", true);
        // The twin row below copies the values stored for the first file, so the second file is
        // given the same modification time.
        fs::last_write_time(secondSoft, fs::last_write_time(mSoft));
        // The two placeholders sit in different statements and are filled in order: the first
        // copy's path picks the row, the second's replaces it. A table made by CREATE TABLE AS
        // carries no key constraint, so key_id can be NULL there, and the insert then gives the
        // twin a key of its own. Going through a temporary table also avoids naming the columns.
        mModel->GetDatabase().Execute("CREATE TEMP TABLE Twin AS SELECT * FROM Preset_Id WHERE file_path = ?; "
                                      "UPDATE Twin SET key_id = NULL, file_path = ?, favorite = 0; "
                                      "INSERT INTO Preset_Id SELECT * FROM Twin; DROP TABLE Twin",
                                      { mSoft.string(), secondSoft.string() });
        return secondSoft;
    }

    /** Stored path by preset name. */
    std::multimap<std::string, std::string> Rows()
    {
        // A multimap, so two rows with one name both stay visible. Tests use count() to find
        // duplicates that a map would hide.
        std::multimap<std::string, std::string> rows;
        // The callback is a C function pointer, so the lambda cannot capture and receives the map
        // through the void pointer. Returning 0 lets the query continue with the next row.
        mModel->GetDatabase().Execute(
            "SELECT name, file_path FROM Preset_Id",
            [](void* data, int, char** values, char**) -> int
            {
                static_cast<std::multimap<std::string, std::string>*>(data)->emplace(values[0], values[1]);
                return 0;
            },
            &rows);
        return rows;
    }

    fs::path mWritable = MakeTempFolder("writable-presets");
    // Laid out like an application bundle. Its parent, Resources, is what the snapshot and the
    // read-only guard cover, so a file created beside the preset folder would be noticed too.
    fs::path mBundled = MakeTempFolder("bundle") / "Contents" / "Resources" / "preset";
    // Passed to population as the resources folder. It is separate from the bundle, so the
    // bundle's presets are found through SetBundledPresetsRoot alone.
    fs::path mResources = MakeTempFolder("bundled-resources");
    fs::path mSoft, mBright, mWarm;
    std::unique_ptr<PresetBrowserModel> mModel;
    std::atomic<bool> mStop { false };
};

TEST_F(BundledPresets, AreIndexedWithoutTheirPlaylistCopiesAndNothingIsWrittenThere)
{
    // Taken before the tree becomes read-only and compared after the guard's scope has ended, so
    // the guard itself plays no part in the comparison.
    const auto before = FolderSnapshot::Take(mBundled.parent_path());
    {
        ScopedReadOnlyTree readOnly(mBundled.parent_path());
        Populate();
    }
    // Three rows for four preset files: the playlist copy of "Warm" is left out.
    const std::multimap<std::string, std::string> expected = {
        { "Bright", mBright.string() }, { "Soft", mSoft.string() }, { "Warm", mWarm.string() }
    };
    EXPECT_EQ(Rows(), expected);
    // The join counts the featured entry only if its key belongs to an existing preset row, which
    // shows that the list's path was matched to the bundle's file.
    EXPECT_EQ(mModel->GetDatabase().QueryInt("SELECT COUNT(*) FROM Featured f JOIN Preset_Id p ON p.key_id = "
                                             "f.preset_key WHERE p.name = 'Bright'"),
              1)
        << "the featured list ships with the bundle's presets";
    EXPECT_TRUE(fs::is_directory(mWritable / "Shared" / "Tags")) << "tags go below the presets root";
    EXPECT_EQ(FolderSnapshot::Take(mBundled.parent_path()), before);
}

TEST_F(BundledPresets, AFileOfThePresetsRootHidesTheBundlesAtTheSamePlace)
{
    // The first run gives "Warm" a row with the bundle's path. The second run, with the user's
    // file in place, has to end with one row naming that file, not with a row for each.
    Populate();
    // The user saved the earlier install's preset again: the copy below the presets root counts.
    const fs::path mine = WritePreset(mWritable, "Old", "Warm", false);
    Populate();
    EXPECT_EQ(Rows().count("Warm"), 1u);
    EXPECT_EQ(Rows().find("Warm")->second, mine.string());

    // Found so from the start, the hidden file never gets a row.
    mModel.reset();
    // Another database in the same folder: the presets root and the user's file stay the same, but
    // there are no rows from earlier runs. The bundle has to be set again because this is a new
    // model.
    mModel = std::make_unique<PresetBrowserModel>((mWritable / "fresh.db3").string(), std::vector<std::string> {});
    mModel->SetBundledPresetsRoot(mBundled);
    Populate();
    EXPECT_EQ(Rows().count("Warm"), 1u);
    EXPECT_EQ(Rows().find("Warm")->second, mine.string());
}

TEST_F(BundledPresets, RowsGoWithTheBundle)
{
    Populate();
    // The files go while the bundle's root is still set. The presets root holds no presets here,
    // so once the three rows are dropped the table is empty.
    KeystrandTest::RemoveTestPath(mBundled);
    Populate();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(BundledPresets, OneRowPerPresetWhicheverCopyOfTheBundleIsInUse)
{
    // A second copy of the same bundle: a build folder beside an installed one.
    const fs::path second = MakeTempFolder("second-bundle") / "Contents" / "Resources" / "preset";
    // Indexed by copy, then by preset name. MakePreset gives both copies equal contents, so they
    // differ just in their location.
    const std::map<std::string, fs::path> copies[] = {
        { { "Soft", mSoft }, { "Bright", mBright }, { "Warm", mWarm } },
        { { "Soft", WritePreset(second, "Bank", "Soft", true) }, { "Bright", WritePreset(second, "Bank", "Bright", true) },
          { "Warm", WritePreset(second, "Old", "Warm", false) } },
    };
    // Copied with their times, so the rows are not read again: the row's own like is the one kept.
    for (const auto& [name, path] : copies[1])
        fs::last_write_time(path, fs::last_write_time(copies[0].at(name)));
    // Switches the bundle and populates again, as a start from the other copy would. Setting the
    // root alone does not update the rows.
    auto use = [&](size_t copy)
    {
        mModel->SetBundledPresetsRoot(copy == 0 ? mBundled : second);
        Populate();
    };
    Database& db = mModel->GetDatabase();
    use(0);
    // Read once and compared after each switch: the row has to keep its key while its path
    // changes, because the like, the tag and the playlist entry hang on that key.
    const std::string soft = mModel->GetPresetKeyFromPath(mSoft.string());
    ASSERT_FALSE(soft.empty());
    mModel->SetPresetFavorite(std::stoll(soft), true);
    // Only the default tags outlive a population run.
    db.Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) "
               "SELECT ?, key_id, '0' FROM Tags_V2 WHERE name = 'Red'", { std::stoll(soft) });
    LegacyPlaylist gig;
    // Gives "Bright" a playlist entry, so the test covers a link from another table besides the
    // tag on "Soft".
    gig.instrumentKey = kOwnKey;
    gig.songs = { { "Song", { mBright.string() } } };
    ASSERT_TRUE(mModel->SavePlaylistRows("Gig", gig));

    // Copy 0 is in use already, so 1, 0, 1 makes every step a real switch, including one back to a
    // copy used before. It ends on the second copy, the one removed below.
    for (const size_t copy : { 1, 0, 1 })
    {
        use(copy);
        std::multimap<std::string, std::string> expected;
        for (const auto& [name, path] : copies[copy])
            expected.emplace(name, path.string());
        EXPECT_EQ(Rows(), expected) << "copy " << copy;
        EXPECT_EQ(mModel->GetPresetKeyFromPath(copies[copy].at("Soft").string()), soft);
        EXPECT_EQ(db.QueryInt("SELECT favorite FROM Preset_Id WHERE key_id = ?", { std::stoll(soft) }), 1);
        EXPECT_EQ(mModel->GetTagsOfPresets({ copies[copy].at("Soft").string() }), std::set<std::string> { "Red" });
        std::string entry;
        // The entry refers to its preset by key, so the joined path shows which file the playlist
        // would load now. It has to follow the switch.
        db.Execute("SELECT pi.file_path FROM Playlist_Presets pp JOIN Preset_Id pi ON pi.key_id = pp.preset_key",
                   Database::ReadSingleText, &entry);
        EXPECT_EQ(entry, copies[copy].at("Bright").string());
    }

    // The copy last used goes: the other one's presets keep their rows.
    KeystrandTest::RemoveTestPath(second);
    // The stored paths now name deleted files. Population has to move the rows to the first copy
    // rather than drop them, which would lose the key checked below.
    use(0);
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(mModel->GetPresetKeyFromPath(mSoft.string()), soft);
    std::string entry;
    db.Execute("SELECT pi.file_path FROM Playlist_Presets pp JOIN Preset_Id pi ON pi.key_id = pp.preset_key",
               Database::ReadSingleText, &entry);
    PresetData loaded;
    // Reads the file behind the entry, because a joined path alone would not show that the file
    // exists.
    EXPECT_TRUE(PresetData::ReadPresetFile(entry, loaded, 0)) << "the playlist entry still loads: " << entry;
    EXPECT_EQ(loaded.mId.mName, "Bright");
}

TEST_F(BundledPresets, TheRowsEarlierRunsAddedForTwoCopiesBecomeOneWithTheLinksOfBoth)
{
    Populate();
    fs::path second;
    // From here "Soft" has two rows, one for each copy of the bundle, with different keys.
    const fs::path secondSoft = AddEarlierRowOfASecondCopy(second);
    Database& db = mModel->GetDatabase();
    // The first copy's row is the liked one.
    const std::string first = mModel->GetPresetKeyFromPath(mSoft.string());
    // Only the first row is liked, while the second copy's path is the one expected to survive.
    // The like therefore has to be carried over to the merged row.
    mModel->SetPresetFavorite(std::stoll(first), true);
    const std::string twin = mModel->GetPresetKeyFromPath(secondSoft.string());
    ASSERT_FALSE(twin.empty());
    // Placeholders are filled across both statements: the first row gets Red, the twin gets Red
    // and Blue. Merging has to cope with a tag both rows have as well as one found on a single
    // row, giving { Blue, Red }.
    db.Execute("INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) "
               "SELECT ?, key_id, '0' FROM Tags_V2 WHERE name = 'Red'; "
               "INSERT INTO Preset_Tags_V2 (preset_key, tag_key, date_added) "
               "SELECT ?, key_id, '0' FROM Tags_V2 WHERE name IN ('Red', 'Blue')",
               { std::stoll(first), std::stoll(twin) });
    // Checks the starting point: without two rows, the single row expected later would prove
    // nothing.
    ASSERT_EQ(Rows().count("Soft"), 2u);

    mModel->SetBundledPresetsRoot(second);
    Populate();
    EXPECT_EQ(Rows().count("Soft"), 1u);
    EXPECT_EQ(Rows().find("Soft")->second, secondSoft.string());
    EXPECT_EQ(mModel->GetTagsOfPresets({ secondSoft.string() }), (std::set<std::string> { "Blue", "Red" }));
    EXPECT_EQ(db.QueryInt("SELECT favorite FROM Preset_Id WHERE file_path = ?", { secondSoft.string() }), 1);
    // Looks for tag links whose preset row is gone, which would remain if a row were removed
    // without moving or deleting its links.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Preset_Tags_V2 WHERE preset_key NOT IN (SELECT key_id FROM Preset_Id)"),
              0);
}

TEST_F(BundledPresets, TwoRowsOfOnePresetInTwoLegacyPlaylistsKeepBothEntries)
{
    Populate();
    fs::path second;
    const fs::path secondSoft = AddEarlierRowOfASecondCopy(second);
    Database& db = mModel->GetDatabase();
    // The legacy table holds one entry per preset row: each row is in a playlist of its own.
    for (const auto& [name, path] : { std::pair { "Gig", mSoft }, std::pair { "Rehearsal", secondSoft } })
    {
        // "Gig" holds the first copy's path and "Rehearsal" the second's, so the two entries start
        // out on different preset rows.
        LegacyPlaylist playlist;
        playlist.instrumentKey = kOwnKey;
        playlist.songs = { { "Song", { path.string() } } };
        ASSERT_TRUE(mModel->SavePlaylistRows(name, playlist));
    }
    ASSERT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlist_Presets"), 2);

    mModel->SetBundledPresetsRoot(second);
    Populate();
    // The join leaves out entries whose preset row no longer exists, so 2 means both still lead to
    // a preset. The test does not settle whether the two preset rows are merged.
    EXPECT_EQ(db.QueryInt("SELECT COUNT(*) FROM Playlist_Presets pp JOIN Preset_Id pi ON pi.key_id = pp.preset_key"),
              2);
}

TEST_F(BundledPresets, AUserPresetAnEarlierInstallSavedInAnotherCopyKeepsItsOwnFile)
{
    // The other copy's "Warm" is the user's own, unlike the one this copy ships.
    const fs::path second = MakeTempFolder("second-bundle") / "Contents" / "Resources" / "preset";
    PresetData mine = MakePreset("Old", "Warm", false);
    // The one difference from the bundle's "Warm", which has 0.9 here against 0.5 there. Name,
    // bank and instrument are the same, so the contents must decide whether these are copies of
    // one preset.
    mine.mParameters["Volume"] = 0.9f;
    const fs::path path = BuildPresetFilePath(mine.mId, (second / "Keystrand").string(), false);
    ASSERT_TRUE(PresetData::WritePresetFile(path, mine));
    const fs::path secondWarm = fs::canonical(path);
    mModel->SetBundledPresetsRoot(second);
    Populate();
    // Only the second copy is in use, so mWarm has no row yet.
    ASSERT_EQ(Rows().count("Warm"), 1u);

    mModel->SetBundledPresetsRoot(mBundled);
    Populate();
    std::set<std::string> warm;
    const auto rows = Rows();
    for (auto [at, end] = rows.equal_range("Warm"); at != end; ++at)
        warm.insert(at->second);
    // Unlike equal files in two copies, which share one row, these keep a row each: the user's row
    // stays on its own file although that bundle is no longer in use, and the shipped preset is
    // added beside it.
    EXPECT_EQ(warm, (std::set<std::string> { secondWarm.string(), mWarm.string() }));
}

TEST_F(BundledPresets, RelativePathsResolveBelowThePresetsRootFirst)
{
    const fs::path mine = WritePreset(mWritable, "Old", "Warm", false);
    // The file in the "Missing" case does not exist, so fs::canonical could not produce its path.
    // The expected text is put together from the root's canonical form instead.
    const std::string root = MakeCanonicalPath(mWritable);
    struct Case
    {
        std::string relative;
        // Empty when the path is to be refused, which is different from a path that resolves to a
        // file not there yet.
        std::optional<std::string> resolved;
    };
    // Backslashes count as separators. A path that climbs with ".." is refused even though this
    // one would lead back into the preset folder, and so is an absolute path.
    const Case cases[] = {
        { "Keystrand/Factory/Bank/Soft", mSoft.string() },          // only the bundle has it
        { "Keystrand/User/Old/Warm", mine.string() },               // both: the presets root's
        { "Keystrand/User/Old/Missing", root + "/Keystrand/User/Old/Missing" }, // neither: where it would be written
        { "Keystrand\\Factory\\Bank\\Bright", mBright.string() },
        { "../preset/Keystrand/Factory/Bank/Soft", std::nullopt },
        { "/etc/passwd", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(mModel->ResolvePresetPath(c.relative), c.resolved) << c.relative;

    // Both roots are stripped to the same form, so a relative path does not tell which root it
    // came from; ResolvePresetPath decides that again when the path is used.
    EXPECT_EQ(mModel->ToRelativePresetPath(mSoft.string()), "Keystrand/Factory/Bank/Soft");
    EXPECT_EQ(mModel->ToRelativePresetPath(mine.string()), "Keystrand/User/Old/Warm");
    // This path lies beside the preset folder, in Resources, and so below neither root. The result
    // is then an empty string.
    EXPECT_EQ(mModel->ToRelativePresetPath((mBundled.parent_path() / "Resources/x").string()), "");
}

TEST_F(BundledPresets, TheRootItselfOrAMissingFolderIsNoBundle)
{
    // SetUp has already set a valid bundle, so an empty result also shows that an unusable folder
    // replaces the earlier root instead of leaving it in place.
    for (const fs::path& folder : { mWritable, mWritable / "missing", fs::path() })
    {
        mModel->SetBundledPresetsRoot(folder);
        EXPECT_TRUE(mModel->GetBundledPresetsRoot().empty()) << folder;
    }
}

/** A browser controller over the data root's presets root, in a process whose resources folder
    is a bundle's that ships presets. */
class BundledPresetsController : public BrowserControllerTest
{
protected:
    void SetUp() override
    {
        // Replaces the temporary folder before the base SetUp writes into it. The data root
        // outlives a single test, so the folder is emptied here and removed again in TearDown.
        mRoot = fs::path(Corvell::Resources::GetInstance()->GetDataRoot()) / "Presets";
        KeystrandTest::RemoveTestPath(mRoot);
        BrowserControllerTest::SetUp();
        mContents = MakeTempFolder("controller-bundle") / "Contents";
        fs::create_directories(mContents / "Resources");
        mSoft = WritePreset(mContents / "Resources" / "preset", "Bank", "Soft", true);
        mWarm = WritePreset(mContents / "Resources" / "preset", "Old", "Warm", false);
        // Has to be in place before StartController, because no test hands the bundle to the
        // controller: it is found through the resources folder.
        mResources = std::make_unique<ScopedResourcesFolder>(mContents / "Resources");
        ASSERT_NO_FATAL_FAILURE(StartController());
        // The state TearDown compares with. A test that puts files into the bundle itself has to
        // take the snapshot again afterwards.
        mBefore = FolderSnapshot::Take(mContents);
    }

    void TearDown() override
    {
        // Makes every test of this fixture also check that the controller wrote nothing into the
        // bundle.
        EXPECT_EQ(FolderSnapshot::Take(mContents), mBefore) << "the bundle changed";
        // The controller goes first, while its resources folder still applies, and before the
        // presets root that holds its database is deleted.
        mController.reset();
        mResources.reset();
        KeystrandTest::RemoveTestPath(mRoot);
    }

    fs::path mContents;
    fs::path mSoft, mWarm;
    std::unique_ptr<ScopedResourcesFolder> mResources;
    FolderSnapshot mBefore;
};

TEST_F(BundledPresetsController, ReadsTheBundlesPresets)
{
    EXPECT_EQ(Model().GetBundledPresetsRoot(), fs::canonical(mContents / "Resources" / "preset"));
    EXPECT_GE(RowOf("Soft"), 0);
    EXPECT_GE(RowOf("Warm"), 0);
    EXPECT_FALSE(KeyOf(mSoft).empty());
}

TEST_F(BundledPresetsController, RefusesToDeleteOrEditThemAndKeepsTheirRows)
{
    // Both spellings are captured, so the count at the end does not depend on how a message
    // begins.
    LogCapture log { "preset error", "Preset error" };
    const std::string key = KeyOf(mWarm);
    EXPECT_FALSE(mController->DeletePreset(key, mWarm.string()));
    EXPECT_TRUE(fs::exists(mWarm));
    EXPECT_EQ(KeyOf(mWarm), key) << "the row stays with its file";

    PresetEditInfo edit(std::stoll(key), Db());
    // A new name and bank would move the file, so the edit could show up as a changed bundle or as
    // a new file below the presets root. The checks below and in TearDown cover both.
    edit.name = "Renamed";
    edit.bankName = "Elsewhere";
    EXPECT_FALSE(mController->ApplyPresetInfo(edit, key, false));
    EXPECT_FALSE(fs::exists(PresetPath("Elsewhere", "Renamed", false)));
    // One message for the refused deletion and one for the refused edit.
    EXPECT_EQ(log.Count("of the bundle"), 2u) << log.AllLines();
}

// A factory preset only the bundle ships, once loaded, is the list's current row.
TEST_F(BundledPresetsController, ALoadedFactoryPresetOfTheBundleIsTheCurrentRow)
{
    // The leading :: is needed because the fixture's own MakePreset, which takes a
    // GeneratedPreset, hides the function of this file. The controller asks the manager for its
    // current preset, so this must be set before the notification.
    mManager.current = ::MakePreset("Bank", "Soft", true);
    mController->NotifyPresetLoaded(false);
    EXPECT_EQ(fs::path(Model().currentPresetPath), mSoft);
    // Stops the test on -1, which the cast below would turn into a huge index.
    ASSERT_GE(Model().currentIndex, 0);
    EXPECT_EQ(Model().results[static_cast<size_t>(Model().currentIndex)].mName, "Soft");
}

TEST_F(BundledPresetsController, TheFactoryDefaultPresetMayBeTheBundles)
{
    // "Factory" appears twice because the bank inside the Factory folder has that name too.
    const fs::path relative = fs::path("Keystrand") / "Factory" / "Factory" / "Default";
    EXPECT_EQ(mController->GetDefaultPresetPath(), (mRoot / relative).string()) << "where none exists yet";

    PresetData preset = ::MakePreset("Factory", "Default", true);
    std::ostringstream archive;
    // Serialized once and written to both places, so the two files differ only in location and the
    // expected path depends on precedence alone.
    PresetData::ToTextArchive(archive, preset);
    fs::create_directories((mContents / "Resources" / "preset" / relative).parent_path());
    std::ofstream(mContents / "Resources" / "preset" / relative, std::ios::binary) << archive.str();
    // The test has just added a file to the bundle, so without a new snapshot TearDown would
    // report it as a change.
    mBefore = FolderSnapshot::Take(mContents);
    EXPECT_EQ(mController->GetDefaultPresetPath(), fs::canonical(mContents / "Resources" / "preset" / relative).string());

    fs::create_directories((mRoot / relative).parent_path());
    std::ofstream(mRoot / relative, std::ios::binary) << archive.str();
    // With both files present the presets root wins, as it does for indexed presets. The three
    // checks cover neither file, the bundle's alone, and both.
    EXPECT_EQ(mController->GetDefaultPresetPath(), (mRoot / relative).string());
}

TEST_F(BundledPresetsController, LikesOfItsFactoryPresetsAreWrittenBelowTheDataRoot)
{
    ASSERT_TRUE(mController->SetFavorite(KeyOf(mSoft), true, false, -1, true));
    // The like goes into a side file that repeats the preset's relative path below FactoryEdit,
    // with ".info" added.
    EXPECT_TRUE(fs::is_regular_file(mRoot / "FactoryEdit/Keystrand/Factory/Bank/Soft.info"));
    PresetData read;
    // Reading the bundle's own file returns the like although that file is unchanged, so
    // ReadPresetFile takes the side file into account.
    ASSERT_TRUE(PresetData::ReadPresetFile(mSoft.string(), read, 0));
    EXPECT_TRUE(read.mId.mIsFavorite);

    // A user preset keeps its like in its own file, which the bundle does not let change.
    EXPECT_FALSE(mController->SetFavorite(KeyOf(mWarm), true, false, -1, true));
}

} // namespace
