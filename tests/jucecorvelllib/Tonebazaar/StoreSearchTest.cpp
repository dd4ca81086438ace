/*
 * Runs searches through the store controller with a recording page attached and checks what
 * reaches the lists and the page. The usual path is SearchFor: it sets the text, starts a search
 * and returns the names in the list of all packs, while the page keeps the signals, texts and rows
 * sent on the way. StorePresetListTest adds preset files and looks at the rows of the selected
 * pack. The search text, the selections and the page belong to the controller, so they last from
 * one search to the next within a test.
 */
#include "StoreFixture.h"

namespace
{
using namespace KeystrandTest;

class StoreSearchTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        Deliver(kStorePackList);
        // Attached before the store is opened, so that the page receives what opening sends.
        mStore->SetStorePage(&mPage);
        mStore->OpenPage(true);
    }
    // mPage belongs to this derived class and is destroyed before the manager in the base class,
    // which owns the store. The store must drop its pointer first.
    void TearDown() override { mStore->SetStorePage(nullptr); }

    Strings SearchFor(const std::string& text)
    {
        mStore->SetStoreSearchText(text);
        mStore->Search(true);
        return mStore->GetAllPacksList().GetNames();
    }

    RecordingStorePage mPage;
};

TEST_F(StoreSearchTest, TheSearchTextRanksAndDropsPacks)
{
    struct Case
    {
        const char* text;
        Strings found;
    };
    // "plain" is the name of one pack and begins the baseline "plain and simple" of Bargain, so
    // Plain leads although Bargain is newer. "100%" is found in the sound designer "100% Crew" and
    // "a_b" in a description. In "p_a" the underscore stands for the "l" of "plain". The bytes c3
    // a9 are the small accented e in UTF-8, and c3 89 is its capital, which does not match.
    const Case cases[] = {
        { "", { "Bargain", "Plain", "Owned Keys", "Free Air", "Gift", "Rock 'n' Roll" } },
        // Name first, then baseline.
        { "plain", { "Plain", "Bargain" } },
        { "PLAIN", { "Plain", "Bargain" } },
        // "%" and "_" stay wildcards; quotes are matched as typed.
        { "%", { "Bargain", "Plain", "Owned Keys", "Free Air", "Gift", "Rock 'n' Roll" } },
        { "100%", { "Rock 'n' Roll" } },
        { "_", { "Bargain", "Plain", "Owned Keys", "Free Air", "Gift", "Rock 'n' Roll" } },
        { "a_b", { "Owned Keys" } },
        { "p_a", { "Plain", "Bargain" } },
        { "\\", {} },
        { "'", { "Rock 'n' Roll" } },
        { "' OR 1=1 --", {} },
        // Only ASCII letters fold.
        { "caf\xc3\xa9", { "Free Air" } },
        { "CAF\xc3\x89", {} },
        { "zzz", {} },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SearchFor(c.text), c.found) << c.text;
}

TEST_F(StoreSearchTest, APageShowsNoResultsWithTheTextAsTyped)
{
    // Mixed case, because matching ignores the case of ASCII letters but the message must keep it.
    SearchFor("NoThing");
    EXPECT_EQ(mPage.signals["ShowNoResults"], 1);
    EXPECT_EQ(mPage.signals["ShowPromos"], 0);
    EXPECT_EQ(mPage.texts["NoResultsMessage"], "No results found for \"NoThing\"");
    EXPECT_EQ(mPage.collection, std::make_pair(false, true));

    SearchFor("");
    // The second search shows that the signals are sent again with new values; a lone 0 could also
    // come from a signal that was not sent.
    EXPECT_EQ(mPage.signals["ShowNoResults"], 0);
    EXPECT_EQ(mPage.signals["ShowPromos"], 1);
    EXPECT_EQ(mPage.texts["NoResultsMessage"], "");
    EXPECT_EQ(mPage.collection, std::make_pair(true, false));
}

TEST_F(StoreSearchTest, GenresNarrowTheBrowseAndDealsListsOnly)
{
    // Three of the six packs are Jazz. Of the deals just Bargain is, so Gift and Rock 'n' Roll
    // drop out, while Free Air stays in the free list although its genre is Ambient.
    mStore->GetGenreFilter().SmartFilledController::SetSelectedNames({ "Jazz" }, false);
    SearchFor("");
    EXPECT_EQ(mStore->GetAllPacksList().GetNames(), (Strings{ "Bargain", "Plain", "Owned Keys" }));
    EXPECT_EQ(mStore->GetDealsList().GetNames(), Strings{ "Bargain" });
    EXPECT_EQ(mStore->GetFreeList().GetNames(), Strings{ "Free Air" });
    EXPECT_EQ(mStore->GetLibraryList().GetNames(), Strings{ "Owned Keys" });
    // A selected genre hides the promos even with an empty search text.
    EXPECT_EQ(mPage.signals["ShowPromos"], 0);

    // The filters themselves follow the search text alone.
    SearchFor("rock");
    EXPECT_EQ(mStore->GetGenreFilter().GetNames(), Strings{ "Rock" });
    EXPECT_TRUE(mStore->GetAllPacksList().GetNames().empty());
}

TEST_F(StoreSearchTest, ABrowsingSearchBeforeTheFirstOpeningOnlyRefreshesTheBadges)
{
    // A second controller on the same database file. The packs delivered through the first one are
    // already stored there, so its list fills without a delivery of its own.
    auto* fresh = new TonebazaarController((mFolder / "db.db3").string(), &mManager, Strings{});
    std::unique_ptr<TonebazaarController> owned(fresh);
    RecordingStorePage page;
    fresh->SetStorePage(&page);
    fresh->Search(true);
    EXPECT_EQ(page.badgeUpdates, 1);
    EXPECT_EQ(fresh->GetAllPacksList().GetNames().size(), 6u);
    EXPECT_TRUE(fresh->GetDealsList().GetNames().empty());
    // The page is declared after the controller and so destroyed before it; the pointer has to go
    // first.
    fresh->SetStorePage(nullptr);
}

TEST_F(StoreSearchTest, AHiddenPageStillGetsTheSelectedPacksPresets)
{
    mPage.showing = false;
    // Kept for comparison: no pack matches "zzz", so a refreshed deals list would have become
    // empty.
    const Strings deals = mStore->GetDealsList().GetNames();
    const int before = mPage.rowUpdates;
    mStore->SetStoreSearchText("zzz");
    mStore->Search(false);
    EXPECT_EQ(mPage.rowUpdates, before + 1);
    EXPECT_EQ(mStore->GetDealsList().GetNames(), deals) << "the hidden page's other lists wait";
}

TEST_F(StoreSearchTest, MarkingThePacksSeenRefreshesTheBadges)
{
    // Without a pack marked as new, the check for 0 below would pass even if nothing was cleared.
    ASSERT_GT(Db().QueryInt("SELECT COUNT(*) FROM Purchasable_Packs WHERE is_new = 1"), 0);
    const int before = mPage.badgeUpdates;
    mStore->ClearNewFlags();
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Purchasable_Packs WHERE is_new = 1"), 0);
    EXPECT_EQ(mPage.badgeUpdates, before + 1);
}

TEST_F(StoreSearchTest, SelectingByNameOpensTheStoreAndPicksTheFirstListHoldingIt)
{
    mStore->SelectPackByName("Owned Keys");
    EXPECT_EQ(mPage.signals.count("OpenStore"), 1u);
    // Owned Keys is in the library as well, but the list of all packs comes first and takes the
    // selection.
    EXPECT_EQ(mStore->GetAllPacksList().GetSelectedNames(), Strings{ "Owned Keys" });
    EXPECT_TRUE(mStore->GetLibraryList().GetSelectedNames().empty());

    // Emptied so that the next count belongs to the second call. An unknown name still opens the
    // store.
    mPage.signals.clear();
    mStore->SelectPackByName("Nowhere");
    EXPECT_EQ(mPage.signals.count("OpenStore"), 1u);
}

class StorePresetListTest : public StoreSearchTest
{
protected:
    void SetUp() override
    {
        StoreSearchTest::SetUp();
        // The presets must be on disk before StartBrowser reads the folder. Alpha has the designer
        // Zed and Beta has Amy, so ordering by name and by designer give opposite results.
        WritePackPreset(Root(), "Plain", "Alpha", 1, "Zed");
        WritePackPreset(Root(), "Plain", "Beta", 1, "Amy");
        WritePackPreset(Root(), "Bargain", "Gamma", 2);
        StartBrowser();
        SearchFor("");
    }

    Strings RowNames()
    {
        Strings names;
        for (const auto& row : mPage.rows)
            names.push_back(row.presetName);
        return names;
    }
};

TEST_F(StorePresetListTest, ListsThePresetsOfTheSelectedPackInTheChosenOrder)
{
    mStore->GetAllPacksList().SetSelectedNames({ "Plain" }, false);
    struct Case
    {
        std::int32_t column;
        bool ascending;
        Strings rows;
    };
    const Case cases[] = {
        { 0, true, { "Alpha", "Beta" } },
        { 0, false, { "Beta", "Alpha" } },
        { 1, true, { "Beta", "Alpha" } },
        { 9, false, { "Beta", "Alpha" } },   // an unknown column sorts by name
    };
    for (const Case& c : cases)
    {
        mStore->SetStoreSortOrder(c.column, c.ascending);
        // The sort order takes effect on the rows through this refresh. Column 1 puts Beta first,
        // as Amy comes before Zed.
        mStore->RefreshStorePresetList();
        EXPECT_EQ(RowNames(), c.rows) << c.column << c.ascending;
    }
    // front() on an empty vector is undefined, so the test stops here if there are no rows.
    ASSERT_FALSE(mPage.rows.empty());
    EXPECT_EQ(mPage.rows.front().packName, "Plain");
    EXPECT_EQ(mPage.rows.front().instrumentName, mStore->GetInstrumentNameFromKey(82));
    EXPECT_FALSE(mPage.rows.front().filePath.empty());
    EXPECT_NE(mPage.rows.front().presetKey, 0);
}

TEST_F(StorePresetListTest, NoSelectedPackEmptiesTheList)
{
    mStore->GetAllPacksList().SetSelectedNames({ "Bargain" }, false);
    mStore->RefreshStorePresetList();
    // The list holds a row first, so the empty result below is a real change.
    EXPECT_EQ(RowNames(), Strings{ "Gamma" });
    mStore->GetAllPacksList().SetSelectedNames({}, false);
    mStore->RefreshStorePresetList();
    EXPECT_TRUE(mPage.rows.empty());
}

} // namespace
