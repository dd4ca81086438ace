/*
 * Builds the store page from GUI XML and checks the traffic between it and the store. Calls run
 * from the store through the page to the result list, the badges and the pack info viewer; clicks
 * and slots run back, to the store or to mManager, which records the preset loads. Presets are
 * written before StartBrowser, and Page() works once Build has succeeded. The store outlives the
 * page, so several tests delete the view's children and look at what the store still holds.
 */
#include "StorePageFixture.h"

#include "tests/jucecorvelllib/DeclarativeUI/BuildOutcomes.h"
#include "tests/jucecorvelllib/DeclarativeUI/SmartComponentTestSupport.h"
#include "tests/support/LogCapture.h"

#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/views/PackInfoViewer.h"
#include "jucecorvelllib/src/Tonebazaar/views/PurchasablePacksFilter.h"
#include "jucecorvelllib/src/widgets/buttons/Button.h"
#include "jucecorvelllib/src/widgets/meters/IStatusBar.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultList.h"
#include "jucecorvelllib/src/Tonebazaar/views/StoreResultListHeader.h"
#include "jucecorvelllib/src/Tonebazaar/views/Tonebazaar.h"

namespace
{
using namespace KeystrandTest;
namespace fs = std::filesystem;

// Has to match bg-color in PageXml, since the pixel test knows the shown container by this colour.
constexpr std::uint32_t kContainerColour = 0xff00ff00u;

/** The page with every child it looks for, and the badges beside it. */
std::string PageXml(const std::string& extra = {})
{
    std::string pages;
    for (const char* page : { "Store Home Page", "Store Browse Page", "Store Library Page", "Store Pack Page" })
        pages += "<smartcomponent title=\"" + std::string(page) + R"(" x="0" y="0" w="10" h="10"/>)";
    // The comments container starts hidden. The badges stand after the closing tag, as siblings of
    // the page, so the page has to reach outside its own children for them. There is no "Sound
    // Banks Viewport" here, which is why binding logs one warning.
    return R"(<tonebazaar title="Store" x="0" y="0" w="800" h="600">)" + pages
           + R"(<smartcomponent title="Tonebazaar Comments Container" x="600" y="500" w="100" h="50" bg-color="ff00ff00" hide="1">)"
             R"(<label title="Tonebazaar Preset Comments" x="0" y="0" w="100" h="20"/></smartcomponent>)"
             R"(<storeresultlistheader title="Store PRL Header" )"
           + kStoreListLook + R"(x="0" y="300" w="400" h="20"/>)" + R"(<storeresultlist title="Store PRL Body" )"
           + kStoreListLook + R"(x="0" y="320" w="400" h="200"/>)" + TileListXml("Sound Banks List") + extra
           + "</tonebazaar>" + BadgeXml("Left_Panel_Tonebazaar_New_Packs") + BadgeXml("Toolbar_New_Packs")
           + BadgeXml("Store_New_Free_Packs");
}

class TonebazaarPageTest : public StorePageTest
{
protected:
    // Returns a reference, so a missing page throws; gtest turns the exception into a failure of
    // the running test.
    Tonebazaar& Page()
    {
        auto* page = Find<Tonebazaar>("Store");
        if (page == nullptr)
            throw std::runtime_error("no store page");
        return *page;
    }
    SmartComponent& Badge(const std::string& name) { return *Find<SmartComponent>(name); }
    // The number is in a component of its own, named after the badge with "_Count" added, so this
    // is for badges that were built with their count.
    std::string BadgeText(const std::string& name) { return Find<SmartComponent>(name + "_Count")->GetText(); }

    /** A factory preset of the pack "Night Keys" with a comment, indexed; its path. */
    std::string IndexCommentedPreset(const std::string& name, const std::string& comment)
    {
        // The file gets into the index when StartBrowser runs, so this has to be called before it.
        PresetData preset(PresetDataId("Night Keys", name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = 82;
        preset.mId.mVariationIndex = 0;
        preset.mId.mIsFactory = true;
        preset.mId.mComment = comment;
        preset.mParameters = { { "Volume", 0.5f } };
        // The folder repeats the pack name of the id above. The path is returned in generic form
        // so that tests can compare it as text on Windows too.
        const fs::path path = Root() / InstrumentFolderName() / "Factory" / "Night Keys" / name;
        fs::create_directories(path.parent_path());
        EXPECT_TRUE(PresetData::WritePresetFile(path.string(), preset));
        return Corvell::ToGenericPath(path);
    }

    static StorePresetRow Row(const std::string& name, const std::string& path)
    {
        StorePresetRow row;
        row.presetName = name;
        row.packName = "Night Keys";
        row.filePath = path;
        return row;
    }
};

TEST_F(TonebazaarPageTest, BuildsOnlyOverTheStore)
{
    // The second page has none of its children and still builds: the children are optional.
    const BuildOutcome cases[] = {
        { PageXml(), "" },
        { R"(<tonebazaar title="Store" x="0" y="0" w="10" h="10"/>)", "" },
    };
    ExpectBuildOutcomes(cases, [this](const std::string& xml) { return Build(xml); });

    // The first page goes before another is built into the same root. The builder then gets null
    // in place of the manager, and the build has to end with the kNoController error.
    mBuilder.reset();
    mRoot.DeleteAllChildren();
    StoreViewBuilder plain(&mRoot, mModel, nullptr);
    const auto path = mFolder / "plain.xml";
    // The temporary stream closes at the end of the statement, so the whole file is written before
    // TryBuildUI reads it.
    std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="800" h="600">)" << PageXml() << "</components></rootnode>";
    const auto built = DeclarativeUI::TryBuildUI(plain, path.string());
    EXPECT_NE(built.mError.find(Tonebazaar::kNoController), std::string::npos) << built.mError;
}

TEST_F(TonebazaarPageTest, RegistersItsSignalsAndSlots)
{
    ASSERT_FALSE(Build(PageXml()).Failed());
    for (const char* slot : { "TonebazaarOpened", "TonebazaarFreeTabOpened", "FilterBanks", "OpenPackPage",
                              "StopPlayingAudioDemo" })
        EXPECT_TRUE(Page().HasSlot(slot)) << slot;
    SignalRecorder signals(Page(), { "PackDownloading", "StoreInitializing", "ShowPackPage", "ClosePackPage",
                                     "ShowPromos", "ShowCollection", "CollectionTitle", "OpenStore",
                                     "ShowNoResults", "NoResultsMessage" });
    Page().EmitSignal("PackDownloading", 1);
    Page().EmitSignal("OpenStore", 0);
    // Each ShowCollection call gives two signals in this order, the flag and then the title:
    // (true, true) gives 1 and SEARCH RESULTS, (false, false) gives 0 and LATEST BANKS.
    Page().ShowCollection(true, true);
    Page().ShowCollection(false, false);
    Page().EmitTextSignal("NoResultsMessage", "none");
    EXPECT_EQ(signals.Take(), (Strings{ "PackDownloading(1)", "OpenStore()", "ShowCollection(1)",
                                         "CollectionTitle(SEARCH RESULTS)", "ShowCollection(0)",
                                         "CollectionTitle(LATEST BANKS)", "NoResultsMessage(none)" }));

    // The filter slot gives the typed text to the store as it stands.
    GetSlotOf<void(const std::string&)>(Page(), "FilterBanks")("' OR 1=1 --");
    EXPECT_EQ(mStore->GetStoreSearchText(), "' OR 1=1 --");
}

TEST_F(TonebazaarPageTest, BindsItsChildrenOncePerStoreAndAgainForAReopenedEditor)
{
    Deliver(kStorePackList);
    mStore->Search(true);
    // The capture starts before the build, because the page binds its children and logs while it
    // is being built.
    LogCapture log({ "browser warning" });
    ASSERT_FALSE(Build(PageXml()).Failed());
    Tonebazaar& page = Page();
    EXPECT_NE(page.GetPresetList(), nullptr);
    EXPECT_NE(page.GetPresetHeader(), nullptr);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NE(page.GetPage(i), nullptr) << i;
    EXPECT_EQ(log.Count("No ZoomableComponent named 'Sound Banks Viewport' found"), 1u);
    EXPECT_EQ(mStore->GetStorePage(), &page);
    // The store bound its list under the page, which shows the packs as tiles.
    auto* tiles = Find<PurchasablePacksFilter>("Sound Banks List");
    ASSERT_NE(tiles, nullptr);
    EXPECT_EQ(tiles->GetController(), &mStore->GetAllPacksList());
    EXPECT_EQ(tiles->GetShownCount(), 6u);

    // A second editor's page on the same store binds nothing while the first one lives.
    {
        // A separate root and builder over the same model and manager, so both pages meet the same
        // store.
        DeclarativeUI::ViewComp otherRoot { "Other View" };
        StoreViewBuilder other(&otherRoot, mModel, &mManager);
        const auto path = mFolder / "other.xml";
        std::ofstream(path) << R"(<rootnode><components x="0" y="0" w="800" h="600">)" << PageXml()
                            << "</components></rootnode>";
        const auto built = DeclarativeUI::TryBuildUI(other, path.string());
        ASSERT_FALSE(built.Failed()) << built.mError;
        auto* second = dynamic_cast<Tonebazaar*>(otherRoot.FindChildComponent("Store", true));
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->GetPresetList(), nullptr);
        EXPECT_EQ(second->GetPage(0), nullptr);
        EXPECT_EQ(mStore->GetStorePage(), &page);
        otherRoot.DeleteAllChildren();
    }
    // The unbound page leaves the first one bound when it goes.
    EXPECT_EQ(mStore->GetStorePage(), &page);
    EXPECT_TRUE(mStore->IsPageBound());

    // The page goes with its view, as when the host closes the editor; the page of the editor
    // opened again binds as the first one did.
    mBuilder.reset();
    mRoot.DeleteAllChildren();
    EXPECT_EQ(mStore->GetStorePage(), nullptr);
    ASSERT_FALSE(Build(PageXml()).Failed());
    // The reference "page" ended with its component, so the new page is looked up again.
    EXPECT_EQ(mStore->GetStorePage(), &Page());
    EXPECT_NE(Page().GetPresetList(), nullptr);
    EXPECT_EQ(Find<PurchasablePacksFilter>("Sound Banks List")->GetController(), &mStore->GetAllPacksList());
}

// The store stays with the instance when the editor closes: a search or a new pack list
// afterwards reaches its lists, which no longer show the page's tiles.
TEST_F(TonebazaarPageTest, AClosedPageLeavesItsTilesOutOfTheStoresLists)
{
    Deliver(kStorePackList);
    mStore->Search(true);
    ASSERT_FALSE(Build(PageXml()).Failed());
    // The tiles listen to the store's own list while the page lives. This check gives the null
    // below its meaning: a listener was there and has left.
    ASSERT_NE(mStore->GetAllPacksList().GetFirstListener(), nullptr);
    mBuilder.reset();
    mRoot.DeleteAllChildren();
    EXPECT_EQ(mStore->GetAllPacksList().GetFirstListener(), nullptr);
    // No check follows these calls: they use the store's lists again, and a listener left behind
    // would be called after its deletion.
    mStore->Search(true);
    Deliver(kStorePackList);
}

TEST_F(TonebazaarPageTest, BadgesCountTheNewPacks)
{
    std::string list = R"({"packs": [)";
    // Ids run from 1 to 100 and the first three packs are free, so the test can pick the new ones
    // by id.
    for (int id = 1; id <= 100; ++id)
        list += (id > 1 ? "," : "") + std::string(R"({"product_id": )") + std::to_string(id)
                + R"(, "name": "Pack )" + std::to_string(id) + R"(", "issued_on": "2023-01-01", "is_free": )"
                + (id <= 3 ? "true" : "false") + "}";
    Deliver((list + "]}").c_str());
    ASSERT_FALSE(Build(PageXml()).Failed());

    struct Case
    {
        int fresh;
        std::string text;
        bool shown;
        std::string freeText;
        bool freeShown;
    };
    // The free badge counts packs that are both free and new, the smaller of fresh and 3. A count
    // of 99 is written out and 100 becomes "99+". Two new packs are ids 1 and 2, both free, hence
    // "2" on all the badges. At 0 the text is still set, but the badge is hidden.
    const Case cases[] = {
        { 100, "99+", true, "3", true },
        { 99, "99", true, "3", true },
        { 2, "2", true, "2", true },
        { 0, "0", false, "0", false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fresh);
        // The marks are changed in the table directly, past the store, so the page has to be told
        // to count again.
        Db().Execute("UPDATE Purchasable_Packs SET is_new = (product_id <= ?)", { c.fresh });
        Page().UpdateNewPacksBadges();
        for (const char* badge : { "Left_Panel_Tonebazaar_New_Packs", "Toolbar_New_Packs" })
        {
            EXPECT_EQ(BadgeText(badge), c.text) << badge;
            EXPECT_EQ(Badge(badge).isVisible(), c.shown) << badge;
        }
        EXPECT_EQ(BadgeText("Store_New_Free_Packs"), c.freeText);
        EXPECT_EQ(Badge("Store_New_Free_Packs").isVisible(), c.freeShown);
    }
}

TEST_F(TonebazaarPageTest, ABadgeWithoutItsCountKeepsItsLook)
{
    Deliver(kStorePackList);
    ASSERT_FALSE(Build(R"(<tonebazaar title="Store" x="0" y="0" w="10" h="10"/>)"
                       + BadgeXml("Left_Panel_Tonebazaar_New_Packs", false) + BadgeXml("Toolbar_New_Packs"))
                     .Failed());
    // Shown by hand first: with no new packs the update would hide it, as it does the toolbar's.
    // It keeps its state because its count is missing.
    Badge("Left_Panel_Tonebazaar_New_Packs").setVisible(true);
    Db().Execute("UPDATE Purchasable_Packs SET is_new = 0");
    Page().UpdateNewPacksBadges();
    EXPECT_TRUE(Badge("Left_Panel_Tonebazaar_New_Packs").isVisible());
    EXPECT_FALSE(Badge("Toolbar_New_Packs").isVisible());
}

TEST_F(TonebazaarPageTest, OpeningTheStoreHidesTheNewPacksBadges)
{
    Deliver(kStorePackList);
    ASSERT_FALSE(Build(PageXml()).Failed());
    // Set by hand, so that a badge found hidden later was hidden by a slot.
    for (const char* badge : { "Left_Panel_Tonebazaar_New_Packs", "Toolbar_New_Packs", "Store_New_Free_Packs" })
        Badge(badge).setVisible(true);
    const auto opened = GetSlotOf<void(int)>(Page(), "TonebazaarOpened");
    ASSERT_TRUE(opened);

    // With 0 the slot changes neither the badges nor the store. With 1 it hides the two general
    // badges and leaves the free one to the free tab's slot.
    opened(0);
    EXPECT_TRUE(Badge("Left_Panel_Tonebazaar_New_Packs").isVisible());
    EXPECT_TRUE(Badge("Toolbar_New_Packs").isVisible());
    EXPECT_FALSE(mStore->IsStoreShown());

    opened(1);
    EXPECT_TRUE(mStore->IsStoreShown());
    EXPECT_FALSE(Badge("Left_Panel_Tonebazaar_New_Packs").isVisible());
    EXPECT_FALSE(Badge("Toolbar_New_Packs").isVisible());
    EXPECT_TRUE(Badge("Store_New_Free_Packs").isVisible());
    GetSlotOf<void()>(Page(), "TonebazaarFreeTabOpened")();
    EXPECT_FALSE(Badge("Store_New_Free_Packs").isVisible());

    // Closing the view while the store is open clears the packs' "new" marks.
    ASSERT_GT(Db().QueryInt("SELECT COUNT(*) FROM Purchasable_Packs WHERE is_new = 1"), 0);
    mRoot.DeleteAllChildren();
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Purchasable_Packs WHERE is_new = 1"), 0);
    EXPECT_EQ(mStore->GetStorePage(), nullptr);
}

TEST_F(TonebazaarPageTest, RowsLoadTheirPresetsAndShowTheirComments)
{
    const std::string moon = IndexCommentedPreset("Moonlight", "played softly");
    const std::string dawn = IndexCommentedPreset("Dawn", "");
    StartBrowser();
    ASSERT_FALSE(Build(PageXml()).Failed());
    Tonebazaar& page = Page();
    StoreResultList& list = *page.GetPresetList();
    auto* container = Find<SmartComponent>("Tonebazaar Comments Container");
    auto* comments = Find<SmartComponent>("Tonebazaar Preset Comments");
    page.SetStoreRows({ Row("Moonlight", moon), Row("Dawn", dawn) });
    ASSERT_EQ(list.GetRows().size(), 2u);

    // A double click's second release loads nothing.
    list.NotifyRowClicked(0, ResultList::kDoubleClick);
    EXPECT_TRUE(mManager.loads.empty());
    EXPECT_EQ(comments->GetText(), "");

    list.NotifyRowClicked(0, ResultList::kClick);
    ASSERT_EQ(mManager.loads.size(), 1u);
    // Both sides are in generic form, since the recorded path may use the platform's separators.
    EXPECT_EQ(Corvell::ToGenericPath(Corvell::Utf8ToPath(mManager.loads.back().mPath)), moon);
    EXPECT_EQ(comments->GetText(), "played softly");
    EXPECT_TRUE(container->isVisible());

    // A selection shows its row's comments; none hides them.
    list.SetSelection({ 1 }, true);
    EXPECT_EQ(comments->GetText(), "");
    EXPECT_FALSE(container->isVisible());
    list.SetSelection({ 0 }, true);
    EXPECT_EQ(comments->GetText(), "played softly");
    list.SetSelection({}, true);
    EXPECT_EQ(comments->GetText(), "");
    EXPECT_FALSE(container->isVisible());

    // By name: an unknown one changes nothing; a known one selects and loads it.
    page.SelectPresetByName("Nowhere");
    EXPECT_TRUE(list.GetSelectedRows().empty());
    EXPECT_EQ(mManager.loads.size(), 1u);
    page.SelectPresetByName("Moonlight");
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{ 0 });
    EXPECT_EQ(mManager.loads.size(), 2u);
    EXPECT_EQ(comments->GetText(), "played softly");

    // The first preset, when the store asks for it.
    list.SetSelection({}, true);
    page.SelectFirstPreset();
    EXPECT_EQ(list.GetSelectedRows(), std::vector<int>{ 0 });
    EXPECT_EQ(mManager.loads.size(), 3u);
}

TEST_F(TonebazaarPageTest, AFinishedDownloadLoadsTheFirstPresetOnlyOnThePackPage)
{
    mStore->SetTemporaryFolder(mFolder / "tmp");
    // The files of Bargain, pack 2, are put in the temporary folder by hand, so OnDownloadFinished
    // can be called without a download.
    const fs::path presets = mStore->GetTemporaryFolder() / "Bargain" / "Presets";
    WritePackPreset(presets, "Bargain", "Bargain One", 2);
    std::ofstream(presets / "Bargain.json") << R"({"version":"1","is_preview":false})";
    Deliver(kStorePackList);
    StartBrowser();
    ASSERT_FALSE(Build(PageXml()).Failed());
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Bargain" }, true);
    Tonebazaar& page = Page();

    // The user went back to the list pages while the pack downloaded: nothing is loaded.
    const std::size_t loadsBefore = mManager.loads.size();
    mStore->OnDownloadFinished(2, true, "");
    EXPECT_EQ(mManager.loads.size(), loadsBefore);

    // The page goes by which of its pages are visible. Once the first three are hidden the fourth
    // is left, and the same call with the same arguments loads one preset.
    for (std::size_t i = 0; i < 3; ++i)
        page.GetPage(i)->setVisible(false);
    mStore->OnDownloadFinished(2, true, "");
    ASSERT_EQ(mManager.loads.size(), loadsBefore + 1);
    EXPECT_EQ(page.GetPresetList()->GetSelectedRows(), std::vector<int>{ 0 });
}

TEST_F(TonebazaarPageTest, ResettingTheListSortsByNameAndShowsThePackPage)
{
    const std::string moon = IndexCommentedPreset("Moonlight", "played softly");
    StartBrowser();
    ASSERT_FALSE(Build(PageXml()).Failed());
    Tonebazaar& page = Page();
    StoreResultListHeader& header = *page.GetPresetHeader();
    ASSERT_FALSE(header.GetColumns().empty());
    page.SetStoreRows({ Row("Moonlight", moon) });
    page.GetPresetList()->NotifyRowClicked(0, ResultList::kClick);
    // The reset must undo both: the list sorted by column 1, and column 0 left descending.
    // Resetting just the column would leave mAscending false and fail below.
    header.SetSortDirection(0, false);
    header.SetSortColumn(1);
    SignalRecorder signals(page, { "ShowPackPage" });

    page.ResetPresetList();
    EXPECT_EQ(header.GetSortColumn(), 0u);
    EXPECT_TRUE(header.GetColumns().front().mAscending);
    EXPECT_TRUE(page.GetPresetList()->GetSelectedRows().empty());
    EXPECT_EQ(Find<SmartComponent>("Tonebazaar Preset Comments")->GetText(), "");
    EXPECT_EQ(signals.Take(), Strings{ "ShowPackPage()" });
}

TEST_F(TonebazaarPageTest, TheCommentsContainerShowsWhileThereAreComments)
{
    ASSERT_FALSE(Build(PageXml()).Failed());
    mRoot.setBounds(0, 0, 800, 600);
    // The container covers x 600 to 699 and y 500 to 549, with its label in the top 20 pixels. The
    // point (650, 525) lies below the label, so it shows the plain background. Each call paints
    // the whole view again.
    const auto probe = [this] { return PaintOverBlack(mRoot).getPixelAt(650, 525); };
    const juce::Colour hidden = probe();
    EXPECT_NE(hidden, juce::Colour(kContainerColour));
    Page().SetPresetComments("played softly");
    EXPECT_EQ(probe(), juce::Colour(kContainerColour));
    Page().SetPresetComments("");
    EXPECT_EQ(probe(), hidden);
}

TEST_F(TonebazaarPageTest, ThePackInfoViewerFollowsTheStoresCalls)
{
    ASSERT_FALSE(Build(PageXml(R"(<pack-info-viewer title="Pack Info Viewer" x="0" y="0" w="300" h="200">)"
                               R"(<button title="Pack Action Button" x="0" y="0" w="80" h="20"/>)"
                               R"(<progressbar title="Pack Status Bar" x="0" y="30" w="120" h="10"/>)"
                               "</pack-info-viewer>"))
                     .Failed());
    Tonebazaar& page = Page();
    ASSERT_NE(page.GetPackInfoViewer(), nullptr);
    IStatusBar* bar = page.GetPackInfoViewer()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    page.SetPackProgress(0.4f);
    // The value is compared with 0.4f widened to double, about 0.400000006, and not with 0.4. The
    // 0.5 further down is exact in both types.
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.4f);
    EXPECT_TRUE(bar->IsShowingStatus());
    // The current pack's progress: a progress of exactly 0 resets the bar, so nothing is
    // shown rather than an empty bar.
    Deliver(kStorePackList);
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Bargain" }, true);
    mStore->OnDownloadProgress(2, 0.5f);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.5f);
    EXPECT_TRUE(bar->IsShowingStatus());
    mStore->OnDownloadProgress(2, 0.0f);
    EXPECT_DOUBLE_EQ(bar->GetValue(), 0.0);
    EXPECT_FALSE(bar->IsShowingStatus());
    mStore->stopTimer(2);
    page.ShowPackState(PackState::kInstalled);
    EXPECT_EQ(page.GetPackInfoViewer()->GetActionButton()->GetInactiveText(), "Installed");
}

TEST_F(TonebazaarPageTest, TheStoresSearchReachesTheTiles)
{
    Deliver(kStorePackList);
    mStore->Search(true);
    ASSERT_FALSE(Build(PageXml()).Failed());
    auto* tiles = Find<PurchasablePacksFilter>("Sound Banks List");
    ASSERT_EQ(tiles->GetShownCount(), 6u);
    const auto filter = GetSlotOf<void(const std::string&)>(Page(), "FilterBanks");
    // The text goes through the slot to the store, and the tiles follow without another call to
    // Search. "Roll" matches at the end of "Rock 'n' Roll", so a name need not start with the
    // text.
    filter("Roll");
    EXPECT_EQ(tiles->GetNames(), Strings{ "Rock 'n' Roll" });
    EXPECT_EQ(tiles->GetShownCount(), 1u);
    filter("");
    EXPECT_EQ(tiles->GetShownCount(), 6u);
}

} // namespace
