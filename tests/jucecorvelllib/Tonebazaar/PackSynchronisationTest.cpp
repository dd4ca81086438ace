/*
 * Runs pack lists through the store's whole path: a list file in a service folder is read by
 * LocalStoreService, handed to the manager, and written by TonebazaarController into the SQLite
 * tables, which the tests read back with plain SQL. Later deliveries are compared with the stored
 * rows by hash, so the tests count what was added, rewritten, removed or left alone. Some tests
 * skip the file and call UpdatePacks with records built by hand, for cases a delivered list cannot
 * produce. The last group adds factory preset rows and pack files to check the lookups and the
 * installed state.
 */
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/Database.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/PresetPathForms.h"
#include "jucecorvelllib/src/Tonebazaar/LocalStoreService.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/TonebazaarController.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{

using namespace Corvell::JuceCorvellLib;
using Rows = std::vector<TonebazaarController::Row>;

/** A preset manager whose account service is the local stand-in. */
class StoreManager : public IPresetManager
{
public:
    explicit StoreManager(std::filesystem::path serviceFolder) : mService(std::move(serviceFolder)) {}
    // Delivery happens inside the call, so the tables and mDelivered can be checked as soon as it
    // returns. A refused list sets mDelivered back to false, even after an earlier success.
    void RequestStorePacks() override { mDelivered = mService.DeliverPackList(*this); }
    LocalStoreService mService;
    bool mDelivered = false;
};

// The first delivery: three packs; the second adds 40, drops 20 and changes 30.
const char* const kFirstList = R"({"packs": [
  {"product_id": 10, "name": "Rock 'n' Roll", "price": "9.99", "issued_on": "2023-01-05",
   "presets": ["Shout", "Twist"], "previews": ["Shout"], "genres": {"Rock": ["Classic"]},
   "demo_songs": [{"title": "Rock Demo", "url": "https://example.invalid/rock"}]},
  {"product_id": 20, "name": "Gone Soon", "presets": ["Old"], "genres": {"Pop": ["Synth"]}},
  {"product_id": 30, "name": "Night Keys", "price": "19.99", "parents": [{"id": 9, "name": "Zed"}, {"id": 2, "name": "Amp"}],
   "presets": ["Blue", "Green"], "previews": ["Blue", "Green"], "genres": {"Jazz": ["Cool"]},
   "demo_songs": [{"title": "Night Demo", "url": "https://example.invalid/night"}]}
]})";

// Pack 10 is repeated word for word, so its hash matches and it stays untouched. Pack 30 gets a
// new price, a discount and a sub-genre, loses the parent Zed, swaps Green for Indigo, and gives a
// new title to a song whose URL stays the same.
const char* const kSecondList = R"({"packs": [
  {"product_id": 10, "name": "Rock 'n' Roll", "price": "9.99", "issued_on": "2023-01-05",
   "presets": ["Shout", "Twist"], "previews": ["Shout"], "genres": {"Rock": ["Classic"]},
   "demo_songs": [{"title": "Rock Demo", "url": "https://example.invalid/rock"}]},
  {"product_id": 30, "name": "Night Keys", "price": "14.99", "discount": "25%", "parents": [{"id": 2, "name": "Amp"}],
   "presets": ["Blue", "Indigo"], "previews": ["Indigo"], "genres": {"Jazz": ["Cool", "Bebop"]},
   "demo_songs": [{"title": "Renamed", "url": "https://example.invalid/night"}]},
  {"product_id": 40, "name": "Fresh Pads", "is_free": true, "presets": ["Air"], "genres": {"Ambient": ["Drone"]}}
]})";

class PackSynchronisationTest : public testing::Test
{
protected:
    // The service folder has to exist before a list is written into it. The manager starts with a
    // service on an empty path, which is replaced here once the folder is known.
    void SetUp() override
    {
        mFolder = KeystrandTest::MakeTempFolder("store");
        mServiceFolder = mFolder / "service";
        std::filesystem::create_directories(mServiceFolder);
        mManager.mService = LocalStoreService(mServiceFolder);
        auto store = std::make_unique<TonebazaarController>((mFolder / "db.db3").string(), &mManager, std::vector<std::string>{});
        // The plain pointer is taken before ownership moves to the manager; afterwards the
        // unique_ptr is empty. mStore is valid only as long as the manager keeps this controller.
        mStore = store.get();
        mManager.SetPresetBrowserController(std::move(store));
        ASSERT_NE(mStore->GetModel(), nullptr);
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before the service reads it. A failed ASSERT in this helper leaves only the helper, and the
    // calling test goes on.
    void Deliver(const char* list)
    {
        std::ofstream(mServiceFolder / LocalStoreService::kPackListFile, std::ios::binary) << list;
        mManager.RequestStorePacks();
        ASSERT_TRUE(mManager.mDelivered);
    }

    Database& Db() { return mStore->GetModel()->GetDatabase(); }

    // Every value arrives as text, whatever its column type, so a count of three is compared with
    // "3". Question marks in the statement are filled from the second argument.
    std::vector<std::string> Column(const std::string& sql, const DatabaseValues& values = {})
    {
        std::vector<std::string> names;
        Db().Execute(sql, values, Database::CollectFirstColumn, &names);
        return names;
    }

    Rows Query(const std::string& sql)
    {
        Rows rows;
        Db().Execute(sql, TonebazaarController::CollectRows, &rows);
        return rows;
    }

    std::filesystem::path mFolder;
    std::filesystem::path mServiceFolder;
    StoreManager mManager{ {} };
    TonebazaarController* mStore = nullptr;
};

using Strings = std::vector<std::string>;

// Lookups that find nothing return empty values and do not fail: product ID 0 or an empty name.
// That is why 0 can never be the ID of a delivered pack.
TEST_F(PackSynchronisationTest, AFreshDatabaseHasNoStoreRows)
{
    mStore->LoadShortInfos();
    EXPECT_EQ(mStore->GetShortInfoCount(), 0u);
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 0);
    EXPECT_EQ(mStore->GetPackShortInfo("Night Keys", true).product_id, 0);
    EXPECT_EQ(mStore->GetPackName(30), "");
    EXPECT_EQ(mStore->GetPackProductId("Night Keys"), 0);
}

TEST_F(PackSynchronisationTest, ASecondDeliveryAddsRemovesAndRewritesPacks)
{
    Deliver(kFirstList);
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs ORDER BY product_id"),
              (Strings{ "Rock 'n' Roll", "Gone Soon", "Night Keys" }));
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs_Presets WHERE product_id = 30 ORDER BY name"),
              (Strings{ "Blue", "Green" }));
    // Without this the packs of the first delivery would still be flagged, and the is_new check
    // further down could not tell the added pack from the rewritten one.
    mStore->ClearNewFlags();

    Deliver(kSecondList);
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs ORDER BY product_id"),
              (Strings{ "Rock 'n' Roll", "Night Keys", "Fresh Pads" }));
    // The rewritten pack stays seen; the added one is new.
    EXPECT_EQ(Column("SELECT is_new FROM Purchasable_Packs ORDER BY product_id"), (Strings{ "0", "0", "1" }));
    // Parents are stored in one text column as ID and name joined by a comma, here "2,Amp" after
    // Zed was dropped.
    EXPECT_EQ(Column("SELECT price || '|' || discount || '|' || parents FROM Purchasable_Packs WHERE product_id = 30"),
              (Strings{ "14.99|25%|2,Amp" }));
    // Preset and preview rows follow the new list exactly: Green is gone, Blue stays, Indigo is
    // added. The previews shrink from two to one.
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs_Presets WHERE product_id = 30 ORDER BY name"),
              (Strings{ "Blue", "Indigo" }));
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs_Preview WHERE product_id = 30 ORDER BY name"),
              (Strings{ "Indigo" }));
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs_Presets WHERE product_id = 40"), (Strings{ "Air" }));
    EXPECT_EQ(Column("SELECT is_free FROM Purchasable_Packs WHERE product_id = 40"), (Strings{ "1" }));
    // A pack delivered without a date is stored with the text "not-a-date-time", not with NULL, so
    // SQL that filters or sorts on this column has to expect it.
    EXPECT_EQ(Column("SELECT issued_on FROM Purchasable_Packs WHERE product_id IN (10, 40) ORDER BY product_id"),
              (Strings{ "2023-01-05", "not-a-date-time" }));
    // Association rows are only ever added; a known song keeps its stored title.
    EXPECT_EQ(Column("SELECT sg.name FROM Purchasable_Packs_SubGenres ps JOIN SubGenres sg ON sg.key_id = "
                     "ps.subgenre_id WHERE ps.product_id = 30 ORDER BY sg.name"),
              (Strings{ "Bebop", "Cool" }));
    EXPECT_EQ(Column("SELECT title FROM Demo_Songs WHERE url = 'https://example.invalid/night'"),
              (Strings{ "Night Demo" }));
    EXPECT_EQ(mStore->GetGenreOfSubgenre("Bebop"), std::optional<std::string>("Jazz"));
    EXPECT_EQ(mStore->GetGenreOfSubgenre("Unknown"), std::nullopt);
    EXPECT_EQ(mStore->GetSubgenresOfGenre("Jazz").size(), 2u);
    EXPECT_EQ(mStore->GetPackName(40), "Fresh Pads");
    EXPECT_EQ(mStore->GetPackProductId("Rock 'n' Roll"), 10);
    EXPECT_EQ(mStore->GetPackName(20), "");
}

// total_changes() is SQLite's running count of rows inserted, updated or deleted through this
// connection. An equal count proves that no row was written, not even with the same values, and
// the SELECT itself adds nothing.
TEST_F(PackSynchronisationTest, AnUnchangedDeliveryWritesNothing)
{
    Deliver(kFirstList);
    const auto before = Column("SELECT total_changes()");
    Deliver(kFirstList);
    EXPECT_EQ(Column("SELECT total_changes()"), before);
}

// An empty list is a valid delivery and means that the instrument sells nothing, unlike a refused
// list. Only rows under the current instrument key go: after the delivery for 82, those of 83
// remain.
TEST_F(PackSynchronisationTest, AnEmptyDeliveryDeletesTheInstrumentsPacksOnly)
{
    Deliver(kFirstList);
    mStore->SetProductInstrumentKey(83);
    Deliver(kFirstList);
    mStore->SetProductInstrumentKey(82);
    Deliver(R"({"packs": []})");
    EXPECT_EQ(Column("SELECT DISTINCT instrument_id FROM Purchasable_Packs"), (Strings{ "83" }));
}

// A pack has one row per instrument, hence two, while Blue and Green are stored once for both and
// the sub-genre link once. Preview rows are kept for each instrument: two previews times two
// instruments give four.
TEST_F(PackSynchronisationTest, OnePackForTwoInstrumentsSharesItsPresetRows)
{
    Deliver(kFirstList);
    mStore->SetProductInstrumentKey(83);
    Deliver(kFirstList);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs WHERE product_id = 30"), (Strings{ "2" }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs_Presets WHERE product_id = 30"), (Strings{ "2" }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs_Preview WHERE product_id = 30"), (Strings{ "4" }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs_SubGenres WHERE product_id = 30"), (Strings{ "1" }));
}

// A missing hash is stored as 0 and never counts as unchanged, so the new price is written. The
// rewriting leaves is_new at 0, as for any known pack.
TEST_F(PackSynchronisationTest, ARecordWithoutHashIsRewrittenEveryTime)
{
    PurchasablePackInfo pack;
    pack.product_id = 5;
    pack.name = "Unhashed";
    mStore->UpdatePacks({ pack });
    mStore->ClearNewFlags();
    pack.price = "3";
    mStore->UpdatePacks({ pack });
    EXPECT_EQ(Column("SELECT price || '|' || hash || '|' || is_new FROM Purchasable_Packs"), (Strings{ "3|0|0" }));
}

TEST_F(PackSynchronisationTest, HashesAboveTheSignedRangeAreStoredAsNegativeAndCompareEqual)
{
    PurchasablePackInfo pack;
    pack.product_id = 5;
    pack.name = "Big";
    // SQLite integers are signed with 64 bits, so 2^64 - 2 is stored as -2. The comparison with
    // the stored row has to use the same conversion, or such a pack would be rewritten at each
    // delivery.
    pack.hash = 0xFFFFFFFFFFFFFFFEull;
    mStore->UpdatePacks({ pack });
    EXPECT_EQ(Column("SELECT hash FROM Purchasable_Packs"), (Strings{ "-2" }));
    const auto before = Column("SELECT total_changes()");
    mStore->UpdatePacks({ pack });
    EXPECT_EQ(Column("SELECT total_changes()"), before);
}

TEST_F(PackSynchronisationTest, ValuesThatLookLikeSqlAreStoredAsTheyStand)
{
    PurchasablePackInfo pack;
    pack.product_id = 5;
    // The quotes would end a string literal if values were pasted into the statement. Bound as
    // parameters, they come back character for character, and the Genres table is still there for
    // the lookup below.
    pack.name = "x'); DROP TABLE Genres; --";
    pack.description = "\"quoted\" 'single' ; --";
    pack.presets = { "a','b" };
    pack.genres["G'1"] = { "S'1" };
    pack.hash = 1;
    mStore->UpdatePacks({ pack });
    EXPECT_EQ(Column("SELECT name || description FROM Purchasable_Packs"),
              (Strings{ pack.name + pack.description }));
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs_Presets"), (Strings{ "a','b" }));
    EXPECT_EQ(mStore->GetGenreOfSubgenre("S'1"), std::optional<std::string>("G'1"));
    EXPECT_EQ(mStore->GetPackProductId(pack.name), 5);
}

// SQLite limits how many values one statement can bind, so a long list has to be split without any
// pack being lost or stored twice. Two presets each make 2400 rows, and cutting the list to 10
// removes 1190 packs in one call.
TEST_F(PackSynchronisationTest, ManyPacksGoInSlicesOfOneDelivery)
{
    std::vector<PurchasablePackInfo> packs;
    for (int i = 1; i <= 1200; ++i)
    {
        PurchasablePackInfo pack;
        pack.product_id = i;
        pack.name = "Pack " + std::to_string(i);
        pack.presets = { "P1", "P2" };
        pack.hash = static_cast<std::uint64_t>(i);
        packs.push_back(pack);
    }
    mStore->UpdatePacks(packs);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs"), (Strings{ "1200" }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs_Presets"), (Strings{ "2400" }));
    packs.resize(10);
    mStore->UpdatePacks(packs);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs"), (Strings{ "10" }));
}

TEST_F(PackSynchronisationTest, HostilePackNamesAreNotStoredAndNothingIsWrittenOutsideTheRoots)
{
    // The three names that would lead out of a folder or into another one are dropped by the
    // reader, and the fourth pack is still stored.
    Deliver(R"({"packs": [{"product_id": 1, "name": "../../outside"}, {"product_id": 2, "name": "sub/dir"},
                          {"product_id": 3, "name": ".."}, {"product_id": 4, "name": "Fine"}]})");
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs"), (Strings{ "Fine" }));
    mStore->LoadShortInfos();
    const auto root = mStore->GetModel()->GetPresetsRoot();
    // A matching file is put where "../outside" leads from the presets root, so the name has to be
    // refused for what it is and not because the file is absent.
    std::ofstream(root.parent_path() / "outside.json") << "{}";
    EXPECT_FALSE(mStore->IsPackInstalled("../outside"));
    mStore->SetTemporaryFolder(mFolder / "tmp");
    EXPECT_FALSE(mStore->IsDownloadedPackPresent("../service"));
    // Nothing beside the database and the service folder appeared.
    Strings entries;
    for (const auto& entry : std::filesystem::directory_iterator(mFolder))
        entries.push_back(entry.path().filename().string());
    std::sort(entries.begin(), entries.end());
    // The prefix test lets SQLite's side files through, such as a journal beside db.db3. The
    // folder "tmp" is not on the list, so setting a temporary folder and asking for a download
    // must not create it.
    for (const auto& entry : entries)
        EXPECT_TRUE(entry.rfind("db.db3", 0) == 0 || entry == "service") << entry;
}

TEST_F(PackSynchronisationTest, ARefusedListChangesNothing)
{
    Deliver(kFirstList);
    // The file is written by hand here because Deliver asserts success, and this list has a string
    // as its product ID.
    std::ofstream(mServiceFolder / LocalStoreService::kPackListFile) << R"({"packs": [{"product_id": "x"}]})";
    mManager.RequestStorePacks();
    EXPECT_FALSE(mManager.mDelivered);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs"), (Strings{ "3" }));
}

// The pack goes in twice without a hash, so the first call adds it and the second updates it, and
// the three warnings appear both times. The genre has no sub-genre to hang on, so no Genres row is
// made for it.
TEST_F(PackSynchronisationTest, MissingHashesGenresAndSongsAreWarningsAndThePackIsStored)
{
    KeystrandTest::LogCapture log({ "preset warning", "database warning", "tonebazaar notice" });
    PurchasablePackInfo pack;
    pack.product_id = 5;
    pack.name = "Bare";
    pack.genres["Empty"] = {};
    mStore->UpdatePacks({ pack });
    mStore->UpdatePacks({ pack });
    EXPECT_EQ(log.Count("Hash not computed for Preset Pack Bare"), 2u) << log.AllLines();
    EXPECT_EQ(log.Count("No subgenre found for the genre Empty from the preset pack Bare (product ID : 5)"), 2u);
    EXPECT_EQ(log.Count("No demo song found for the preset pack Bare (product ID: 5)"), 2u);
    EXPECT_EQ(log.Count("Add packs 5"), 1u);
    EXPECT_EQ(log.Count("Update packs 5"), 1u);
    EXPECT_EQ(Column("SELECT name FROM Purchasable_Packs"), (Strings{ "Bare" }));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Genres"), (Strings{ "0" }));
}

// A sub-genre belongs to one genre, the first it was stored with. The second pack lists Fusion
// under Rock, yet the lookup still answers Jazz, and both packs are linked to the same sub-genre.
TEST_F(PackSynchronisationTest, AKnownSubgenreKeepsItsGenre)
{
    PurchasablePackInfo first;
    first.product_id = 1;
    first.name = "One";
    first.genres["Jazz"] = { "Fusion" };
    first.hash = 1;
    PurchasablePackInfo second = first;
    second.product_id = 2;
    second.name = "Two";
    second.genres = { { "Rock", { "Fusion" } } };
    mStore->UpdatePacks({ first, second });
    EXPECT_EQ(mStore->GetGenreOfSubgenre("Fusion"), std::optional<std::string>("Jazz"));
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Purchasable_Packs_SubGenres"), (Strings{ "2" }));
}

// Table and column names cannot be bound as parameters, so they go into the statement as text and
// have to be plain identifiers. Anything else returns an empty key before a row is inserted.
TEST_F(PackSynchronisationTest, KeyLookUpsRefuseNamesThatAreNotPlainIdentifiers)
{
    EXPECT_EQ(mStore->GetOrInsertKeyId("Genres; DROP TABLE Packs", "name", "x", { { "name", "x" } }), "");
    EXPECT_EQ(mStore->GetOrInsertKeyId("Genres", "name", "x", { { "name) VALUES ('y'); --", "x" } }), "");
    EXPECT_EQ(Column("SELECT COUNT(*) FROM Genres"), (Strings{ "0" }));
    EXPECT_FALSE(mStore->GetOrInsertKeyId("Genres", "name", "x", { { "name", "x" } }).empty());
    // An existing row is found by its value alone, so the column list may be empty here, and
    // repeated calls return the same key.
    EXPECT_EQ(mStore->GetOrInsertKeyId("Genres", "name", "x", {}), mStore->GetOrInsertKeyId("Genres", "name", "x", {}));
}

class PackQueriesTest : public PackSynchronisationTest
{
protected:
    // Only database rows are added, no preset files. The pack row is ignored if it exists, and its
    // key is looked up by name for each preset. Presets are numbered from 0, so a count of 3 gives
    // "Night Keys0.preset" to "Night Keys2.preset", with paths in canonical form.
    void AddFactoryPresets(const std::string& pack, int count)
    {
        Db().Execute("INSERT OR IGNORE INTO Packs (name, factory) VALUES (?, 1)", { pack });
        for (int i = 0; i < count; ++i)
        {
            const auto path = mStore->GetModel()->GetPresetsRoot() / (pack + std::to_string(i) + ".preset");
            Db().Execute("INSERT INTO Preset_Id (name, instrument_key, sound_designer, pack, comment, file_path, "
                         "time_last_save) VALUES (?, 82, 0, (SELECT key_id FROM Packs WHERE name = ?), ?, ?, '0')",
                         { "P" + std::to_string(i), pack, "comment " + std::to_string(i), MakeCanonicalPath(path) });
        }
    }
};

TEST_F(PackQueriesTest, ShortRecordsCountTheInstalledFactoryPresets)
{
    Deliver(kSecondList);
    AddFactoryPresets("Night Keys", 3);
    mStore->LoadShortInfos();
    EXPECT_EQ(mStore->GetShortInfoCount(), 3u);
    const auto night = mStore->GetPackShortInfo("Night Keys", false);
    EXPECT_EQ(night.product_id, 30);
    EXPECT_EQ(night.price, "14.99");
    EXPECT_EQ(night.discount, "25%");
    EXPECT_EQ(night.installed_count, 3);
    EXPECT_TRUE(night.is_new);
    EXPECT_TRUE(mStore->GetPackShortInfo("Fresh Pads", false).is_free);
    EXPECT_EQ(mStore->GetPackShortInfo("Fresh Pads", false).installed_count, 0);

    // A state already in the map is returned as it stands. The 4 set here comes back unchanged
    // even though a tile may compute a state for a pack that has none.
    mStore->GetProductStates()[30] = 4;
    EXPECT_EQ(mStore->GetPackShortInfo("Night Keys", true).state, 4);
    EXPECT_EQ(mStore->GetPresetComment((mStore->GetModel()->GetPresetsRoot() / "Night Keys1.preset").string()),
              "comment 1");
}

// Several names may be selected, but only the first decides the record. The stored parent text is
// split back into ID and name, and preparing the page also enters the pack into the state map with
// 0; at() would throw otherwise. An empty selection resets the record.
TEST_F(PackQueriesTest, ThePackPageRecordComesFromTheFirstSelectedName)
{
    Deliver(kFirstList);
    mStore->SetSelectedPackNames({ "Night Keys", "Rock 'n' Roll" });
    mStore->InitCurrentPresetPackInfo();
    const auto& pack = mStore->GetCurrentPack();
    EXPECT_EQ(pack.product_id, 30);
    EXPECT_EQ(pack.parents, (std::vector<PackParent>{ { 2, "Amp" }, { 9, "Zed" } }));
    EXPECT_EQ(pack.previews, (Strings{ "Blue", "Green" }));
    EXPECT_TRUE(pack.issued_on.is_not_a_date());
    EXPECT_EQ(mStore->GetProductStates().at(30), 0);

    mStore->SetSelectedPackNames({ "Rock 'n' Roll" });
    mStore->InitCurrentPresetPackInfo();
    EXPECT_EQ(mStore->GetCurrentPack().issued_on, boost::gregorian::date(2023, 1, 5));
    EXPECT_TRUE(mStore->GetCurrentPack().parents.empty());

    mStore->SetSelectedPackNames({});
    mStore->InitCurrentPresetPackInfo();
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 0);
}

// A pack file together with two preset rows makes Night Keys installed; Fresh Pads has neither.
// The computed states are also kept in the map, so the next request need not work them out again.
TEST_F(PackQueriesTest, ATileOfAPackWithoutStateGetsItsStateComputed)
{
    Deliver(kSecondList);
    AddFactoryPresets("Night Keys", 2);
    std::ofstream(mStore->GetModel()->GetPresetsRoot() / "Night Keys.json") << R"({"version": 1})";
    mStore->LoadShortInfos();
    ASSERT_TRUE(mStore->GetProductStates().empty());

    EXPECT_EQ(mStore->GetPackShortInfo("Night Keys", true).state, PackState::kInstalled);
    const auto fresh = mStore->GetPackShortInfo("Fresh Pads", true);
    EXPECT_EQ(fresh.state, PackState::kNotInstalled);
    EXPECT_EQ(mStore->GetProductStates().at(30), PackState::kInstalled);
    EXPECT_EQ(mStore->GetProductStates().at(fresh.product_id), PackState::kNotInstalled);
    // Without the state asked for, nothing is computed.
    mStore->GetProductStates().clear();
    // The map was just cleared, so the state comes from the short record itself, which kept the
    // result of the earlier computation. The map stays empty.
    EXPECT_EQ(mStore->GetPackShortInfo("Night Keys", false).state, PackState::kInstalled);
    EXPECT_TRUE(mStore->GetProductStates().empty());
}

// Either half alone is not enough: Night Keys first has rows but no file, Fresh Pads then has a
// file but no rows. A download is looked for at "<pack>/Presets/<pack>.json" in the temporary
// folder, and its pack file alone is sufficient.
TEST_F(PackQueriesTest, APackIsInstalledOnlyWithItsPackFileAndItsPresets)
{
    Deliver(kSecondList);
    const auto root = mStore->GetModel()->GetPresetsRoot();
    AddFactoryPresets("Night Keys", 2);
    mStore->LoadShortInfos();
    EXPECT_FALSE(mStore->IsPackInstalled("Night Keys"));  // no pack file
    std::ofstream(root / "Night Keys.json") << R"({"version": 1, "is_preview": false})";
    EXPECT_TRUE(mStore->IsPackInstalled("Night Keys"));
    std::ofstream(root / "Fresh Pads.json") << "{}";
    EXPECT_FALSE(mStore->IsPackInstalled("Fresh Pads"));  // no preset in the database

    mStore->SetTemporaryFolder(mFolder / "tmp");
    EXPECT_FALSE(mStore->IsDownloadedPackPresent("Fresh Pads"));
    std::filesystem::create_directories(mFolder / "tmp" / "Fresh Pads" / "Presets");
    std::ofstream(mFolder / "tmp" / "Fresh Pads" / "Presets" / "Fresh Pads.json") << "{}";
    EXPECT_TRUE(mStore->IsDownloadedPackPresent("Fresh Pads"));
}

} // namespace
