/*
 * Checks the SQL side of the store lists against a database filled from kStorePackList: which
 * packs a list holds and in what order, and which filter clause a selection of packs, genres or
 * subgenres turns into. The list tests run a list's own names query and compare the names. The
 * clause tests set a selection, ask for the clause and compare its text, its bound values and, for
 * packs, its joins. The selection tests cover how the genre and subgenre filters act on each
 * other. Selections live in the store's lists, so tests that loop over cases reset them between
 * rounds.
 */
#include "StoreFixture.h"

namespace
{
using namespace KeystrandTest;

class StoreListsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // Comes after the base SetUp, since the delivery needs both the service and the store.
        Deliver(kStorePackList);
    }
};

TEST_F(StoreListsTest, EachModeListsItsPacksNewestFirst)
{
    struct Case
    {
        // A reference, because NamesOf refreshes the store's own list and not a copy.
        PurchasablePacksController& list;
        Strings names;
    };
    // Traced through the pack list: Bargain has the offer text "25%", Gift is currently free and
    // Rock 'n' Roll costs 4 instead of 8, so these three are deals. Free Air has is_free and equal
    // prices of 0, so it is listed as free and not as a deal. Owned Keys is in the library and
    // stays among all packs too.
    const Case cases[] = {
        { mStore->GetAllPacksList(), { "Bargain", "Plain", "Owned Keys", "Free Air", "Gift", "Rock 'n' Roll" } },
        // An empty offer text is no offer; a free offer, an offer text or a lowered price is.
        { mStore->GetDealsList(), { "Bargain", "Gift", "Rock 'n' Roll" } },
        { mStore->GetLibraryList(), { "Owned Keys" } },
        { mStore->GetFreeList(), { "Free Air" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(NamesOf(c.list), c.names) << c.list.GetMode();
}

TEST_F(StoreListsTest, ARefreshKnowsTheProductIdOfEveryPack)
{
    auto& library = mStore->GetLibraryList();
    // Called for its side effect; the names are not needed.
    NamesOf(library);
    // The library shows Owned Keys alone, yet the ids cover the six delivered packs, so a name can
    // be looked up whether or not this list shows it.
    EXPECT_EQ(library.GetProductIds().size(), 6u);
    EXPECT_EQ(library.GetProductIds().at("Rock 'n' Roll"), 4);
}

TEST_F(StoreListsTest, AnOrderTextRanksBeforeTheDate)
{
    auto& all = mStore->GetAllPacksList();
    // Uses the alias "pp" that NamesOf passes. By date Bargain and Plain would lead; by name Free
    // Air and Gift move ahead of Plain.
    all.SetOrderText(" pp.name ASC");
    EXPECT_EQ(NamesOf(all), (Strings{ "Bargain", "Free Air", "Gift", "Owned Keys", "Plain", "Rock 'n' Roll" }));
}

TEST_F(StoreListsTest, ThePresetClauseFollowsTheSelectedPacks)
{
    RecordingStorePage page;
    struct Case
    {
        const char* what;
        Strings selected;
        bool pageAndShown;
        std::string clause;
        std::vector<QueryValue> values;
        bool joins;
    };
    // A name is turned into its product id, so the quotes in "Rock 'n' Roll" do not reach the SQL.
    // Gift (3) is selected before Plain (1), but the values come as 1 and 3: they do not follow
    // the order of selection.
    const Case cases[] = {
        { "a quoted name is a bound value", { "Rock 'n' Roll" }, false, "(prod_ids.product_id=?)", { std::int64_t{ 4 } }, true },
        { "two packs", { "Gift", "Plain" }, false, "(prod_ids.product_id=? OR prod_ids.product_id=?)",
          { std::int64_t{ 1 }, std::int64_t{ 3 } }, true },
        { "a pack the table lacks restricts nothing", { "Nowhere" }, true, "", {}, false },
        { "nothing selected, store closed", {}, false, "", {}, false },
    };
    auto& deals = mStore->GetDealsList();
    for (const Case& c : cases)
    {
        mStore->SetStorePage(c.pageAndShown ? &page : nullptr);
        deals.SetSelectedNames(c.selected, false);
        // Filled beforehand to prove that the clause is replaced: the last two cases expect an
        // empty text, which "stale" would spoil.
        BoundSql clause("stale");
        std::string joins;
        deals.GetFilterClause(" OR ", clause, joins);
        EXPECT_EQ(clause.text, c.clause) << c.what;
        EXPECT_EQ(clause.values, c.values) << c.what;
        // The join is expected just where the clause mentions prod_ids; a clause without its join
        // would name an unknown table.
        EXPECT_EQ(joins.find("Preset_ProductIds") != std::string::npos, c.joins) << c.what;
        deals.SetSelectedNames({}, false);
    }
    // The store outlives the local page, so it must let go of the pointer before the test returns.
    mStore->SetStorePage(nullptr);
}

TEST_F(StoreListsTest, AListOutsideAStoreLeavesTheClauseAlone)
{
    PurchasablePacksController stray;
    // Initialised without a store. Unlike the store's own lists above, it neither replaces nor
    // extends the clause it is given.
    stray.Init(PurchasablePacksController::MakeSettings(82), nullptr);
    BoundSql clause("kept");
    std::string joins;
    stray.GetFilterClause(" OR ", clause, joins);
    EXPECT_EQ(clause.text, "kept");
    EXPECT_EQ(stray.GetStore(), nullptr);
}

TEST_F(StoreListsTest, ASelectedSubgenreSpeaksForItsGenre)
{
    auto& genres = mStore->GetGenreFilter();
    auto& subgenres = mStore->GetSubgenreFilter();
    // Keys are given out by the database when the list is delivered, so they are looked up and not
    // written as numbers.
    const std::int64_t rock = KeyOf("Genres", "Rock");
    const std::int64_t cool = KeyOf("SubGenres", "Cool");

    struct Case
    {
        const char* what;
        Strings genres;
        Strings subgenres;
        std::string clause;
        std::vector<QueryValue> values;
    };
    // A genre gives way to its own selected subgenre: with Jazz, Rock and Cool, Cool replaces
    // Jazz, while Rock has no subgenre selected and stays. The values stand in the order of the
    // placeholders, first rock and then cool.
    const Case cases[] = {
        { "genre alone", { "Rock" }, {}, "(sg.genre_id=?)", { rock } },
        { "genre with its subgenre", { "Jazz" }, { "Cool" }, "(ppg.subgenre_id=?)", { cool } },
        { "one genre by itself, one by its subgenre", { "Jazz", "Rock" }, { "Cool" },
          "(sg.genre_id=? OR ppg.subgenre_id=?)", { rock, cool } },
        { "subgenre alone", {}, { "Cool" }, "(ppg.subgenre_id=?)", { cool } },
        { "nothing", {}, {}, "", {} },
    };
    for (const Case& c : cases)
    {
        // The qualified name calls the base class version and passes over any override in the
        // genre filter, so genres and subgenres can be set independently of each other.
        genres.SmartFilledController::SetSelectedNames({}, false);
        subgenres.SetSelectedNames({}, false);
        genres.SmartFilledController::SetSelectedNames(c.genres, false);
        subgenres.SetSelectedNames(c.subgenres, false);
        BoundSql clause;
        std::string joins;
        genres.GetFilterClause(" OR ", clause, joins);
        EXPECT_EQ(clause.text, c.clause) << c.what;
        EXPECT_EQ(clause.values, c.values) << c.what;
    }
}

TEST_F(StoreListsTest, SubgenreListsShowTheSubgenresOfTheChosenGenres)
{
    RecordingList shown;
    auto& subgenres = mStore->GetSubgenreFilter();
    subgenres.AddListener(&shown);
    subgenres.NotifyListeners();
    // With neither a genre nor a subgenre selected there is nothing to show.
    EXPECT_TRUE(shown.names.empty());

    // A subgenre whose genre is not selected still brings every subgenre of that genre.
    subgenres.SetSelectedNames({ "Punk" }, false);
    EXPECT_EQ(shown.names, (Strings{ "Classic", "Punk" }));

    mStore->GetGenreFilter().SmartFilledController::SetSelectedNames({ "Ambient" }, false);
    // Rock is not a selected genre here, but Punk is still selected and brings both Rock
    // subgenres, next to the one of Ambient.
    EXPECT_EQ(shown.names, (Strings{ "Drone", "Classic", "Punk" }));
}

TEST_F(StoreListsTest, ReplacingTheGenreDropsTheSubgenresSilently)
{
    auto& genres = mStore->GetGenreFilter();
    auto& subgenres = mStore->GetSubgenreFilter();
    genres.ToggleSelection("Jazz", false, false);
    subgenres.SetSelectedNames({ "Cool" }, false);
    // Rock takes the place of Jazz, and Cool, a subgenre of Jazz, goes with it.
    genres.ToggleSelection("Rock", false, false);
    EXPECT_EQ(genres.GetSelectedNames(), Strings{ "Rock" });
    EXPECT_TRUE(subgenres.GetSelectedNames().empty());

    subgenres.SetSelectedNames({ "Punk" }, false);
    // Clearing drops Punk too, although its genre was the one selected until now.
    genres.ClearSelection(false);
    EXPECT_TRUE(genres.GetSelectedNames().empty());
    EXPECT_TRUE(subgenres.GetSelectedNames().empty());
}

TEST_F(StoreListsTest, FiltersListTheGenresOfThePacksFound)
{
    auto& genres = mStore->GetGenreFilter();
    genres.SetNames(genres.BuildNamesQuery({}, {}, "g", {}, {}), true);
    Strings names = genres.GetNames();
    // Sorted so that the check covers which genres are found and not the order the query returns
    // them in.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Strings{ "Ambient", "Jazz", "Rock" }));

    auto& subgenres = mStore->GetSubgenreFilter();
    // Free Air is the one pack with is_free, and its only subgenre is Drone.
    subgenres.SetNames(subgenres.BuildNamesQuery({}, BoundSql(" WHERE pp.is_free = 1"), "sg", {}, {}), true);
    EXPECT_EQ(subgenres.GetNames(), Strings{ "Drone" });
}

} // namespace
