/*
 * Plays through what a user does in the store: opening and closing it, selecting packs,
 * downloading, installing and stepping through presets. A recording page and a test manager stand
 * in for the view and the account side, so the tests can check which states were shown and which
 * downloads were asked for. Files are placed in the temporary folder or the presets root first,
 * then StartBrowser and OpenPage bring the controller up, and a selection settles the pack's state
 * from what lies on disk and in the database. Delayed work is run by calling timerCallback
 * directly, without waiting.
 */
#include "StoreFixture.h"

#include "jucecorvelllib/src/Preset/vocabularies/SupersededInstrumentKeys.h"
#include "jucecorvelllib/src/Tonebazaar/PackStateTexts.h"
#include "jucecorvelllib/src/Tonebazaar/PresetPackFile.h"
#include "tests/jucecorvelllib/PresetBrowser/RequiredFilterPanels.h"

#include "tests/support/LogCapture.h"

#include <functional>

namespace
{
using namespace KeystrandTest;
namespace fs = std::filesystem;

// The tests address the controller's timers by number: 0 follows changes in the database, 1 closes
// the store, 2 repeats a refused download, 4 installs queued packs, and 5 loads the row reached by
// stepping.
class StoreActionsTest : public StoreTest
{
protected:
    void SetUp() override
    {
        StoreTest::SetUp();
        // The quote in the folder's name reaches the queries that compare preset paths, which
        // would break if the path were pasted into their text.
        mStore->SetTemporaryFolder(mFolder / "tmp 'quoted'");
        Deliver(kStorePackList);
        mStore->SetStorePage(&mPage);
    }
    // mPage belongs to this class and is destroyed before the base part that holds the store, so
    // the store has to let go of it first.
    void TearDown() override { mStore->SetStorePage(nullptr); }

    /** A download of the pack lying in the temporary folder. */
    void PlaceDownload(const std::string& pack, std::int32_t productId, bool preview)
    {
        // A download has its pack file directly in "Presets" and the preset files beside it. The
        // preview flag in the pack file tells a partial download from a full one.
        const fs::path presets = mStore->GetTemporaryFolder() / pack / "Presets";
        WritePackPreset(presets, pack, pack + " One", productId);
        std::ofstream(presets / (pack + ".json")) << (preview ? R"({"version":"1","is_preview":true})"
                                                              : R"({"version":"1","is_preview":false})");
    }

    /** The pack installed in the presets root with its presets in the database. */
    void PlaceInstalled(const std::string& pack, std::int32_t productId)
    {
        // Tests that need the preset in the database call this before StartBrowser.
        WritePackPreset(Root(), pack, pack + " Installed", productId);
        std::ofstream(Root() / (pack + ".json")) << R"({"version":"1"})";
    }

    // Passing true lets the list act on the selection as it does on a click, settling the current
    // pack. Tests that pass false refresh the store's preset list themselves.
    void Select(PurchasablePacksController& list, const std::string& name)
    {
        list.SetSelectedNames({ name }, true);
    }

    RecordingStorePage mPage;
};

// Closing only starts timer 1, and the search text survives until it fires. Opening again in time
// stops the timer, so the store was never really closed; once the callback runs, the store is
// hidden and the text is gone.
TEST_F(StoreActionsTest, AReopeningWithinTheDelayKeepsTheStoreOpen)
{
    mStore->OpenPage(true);
    EXPECT_TRUE(mStore->WasStoreOpened());
    EXPECT_TRUE(fs::is_directory(mStore->GetTemporaryFolder()));
    mStore->SetStoreSearchText("plain");
    mStore->OpenPage(false);
    EXPECT_TRUE(mStore->isTimerRunning(1));
    mStore->OpenPage(true);
    EXPECT_FALSE(mStore->isTimerRunning(1));
    EXPECT_TRUE(mStore->IsStoreShown());
    EXPECT_EQ(mStore->GetStoreSearchText(), "plain");

    mStore->OpenPage(false);
    mStore->timerCallback(1);
    EXPECT_FALSE(mStore->IsStoreShown());
    EXPECT_EQ(mStore->GetStoreSearchText(), "");
    EXPECT_FALSE(mStore->isTimerRunning(1));
}

TEST_F(StoreActionsTest, AShownStoreWithoutSelectionFindsNoPreset)
{
    mStore->OpenPage(true);
    BoundSql clause;
    std::string joins;
    mStore->GetDealsList().GetFilterClause(" OR ", clause, joins);
    // A condition that is never true makes the preset list empty. Without it, a store with no pack
    // selected would list every preset.
    EXPECT_EQ(clause.text, "1=0");
}

// Selecting in one list clears the other, so there is a single current pack at any time. Clearing
// the selection of the current list leaves no pack, shown by kNoPack and product ID 0.
TEST_F(StoreActionsTest, OnlyOneListHoldsTheCurrentPack)
{
    mStore->OpenPage(true);
    Select(mStore->GetDealsList(), "Bargain");
    EXPECT_EQ(&mStore->GetCurrentList(), &mStore->GetDealsList());
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 2);

    Select(mStore->GetFreeList(), "Free Air");
    EXPECT_TRUE(mStore->GetDealsList().GetSelectedNames().empty());
    EXPECT_EQ(&mStore->GetCurrentList(), &mStore->GetFreeList());
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 5);

    mStore->GetFreeList().SetSelectedNames({}, true);
    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kNoPack);
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 0);
}

TEST_F(StoreActionsTest, ASelectionWhileTheStoreIsClosedIsDropped)
{
    Select(mStore->GetAllPacksList(), "Plain");
    EXPECT_TRUE(mStore->GetAllPacksList().GetSelectedNames().empty());
    EXPECT_EQ(mStore->GetCurrentPack().product_id, 0);
}

// The browser's liked-only view and liked-first order do not narrow what an open store sells.
TEST_F(StoreActionsTest, AnOpenStoreListsWithoutTheBrowsersViewModeAndKeepsIt)
{
    PlaceInstalled("Plain", 1);
    StartBrowser();
    mStore->OpenPage(true);
    Select(mStore->GetAllPacksList(), "Plain");
    BrowsingState& state = mStore->GetModel()->browsingState;
    // The preset is not liked, so the liked-only view would hide it if the open store applied the
    // view mode. Both settings must still hold their values afterwards, because the browser uses
    // them again once the store is closed.
    state.viewMode = BrowsingState::kViewLiked;
    state.favoritesFirst = true;
    mStore->UpdatePresetList(true, false);
    Strings listed;
    for (const auto& record : mStore->GetModel()->results)
        listed.push_back(record.mName);
    EXPECT_EQ(listed, Strings { "Plain Installed" });
    EXPECT_EQ(state.viewMode, BrowsingState::kViewLiked);
    EXPECT_TRUE(state.favoritesFirst);
}

TEST_F(StoreActionsTest, AnOpenStorePageHoldsTheBrowsersFollowingUntilAnotherViewIsShown)
{
    PlaceInstalled("Plain", 1);
    StartBrowser();
    mStore->PollPendingTask();
    mStore->OpenPage(true);
    ASSERT_TRUE(mStore->IsStoreShown());
    // The refresh the population asked for comes first.
    mStore->timerCallback(0);
    // Another instance adds a type and steps the counter.
    Db().Execute("UPDATE Preset_Id SET type_v2 = ?", { mStore->GetModel()->GetOrAddType("Organ") });
    // A counter value the controller has not seen is how it notices that another instance changed
    // the database.
    Db().Execute("INSERT OR REPLACE INTO Status (name, value, timestamp) VALUES ('UpdateCounter', '7', '0')");
    const auto hasOrgan = [&]
    {
        const auto& names = mStore->GetFilterLists().types.GetNames();
        return std::find(names.begin(), names.end(), "Organ") != names.end();
    };
    mStore->timerCallback(0);
    EXPECT_FALSE(hasOrgan()) << "the store page owns the lists while it shows";

    // Changing the view closes the store at once, without the delay of timer 1. The held-back
    // change is not lost: the counter still differs, so the next tick reads the new type.
    mStore->SetViewMode(BrowsingState::kViewLiked, false);
    EXPECT_FALSE(mStore->IsStoreShown());
    mStore->SetViewMode(BrowsingState::kViewAll, false);
    mStore->timerCallback(0);
    EXPECT_TRUE(hasOrgan());
}

TEST_F(StoreActionsTest, SelectingAPackSettlesItsStoreAndPackStates)
{
    PlaceInstalled("Plain", 1);
    std::ofstream(Root() / "Gift.json") << R"({"version":"1"})";   // a pack file without presets
    PlaceDownload("Bargain", 2, false);
    PlaceDownload("Owned Keys", 6, true);
    StartBrowser();
    mStore->OpenPage(true);

    struct Case
    {
        const char* pack;
        std::int32_t storeState;
        std::int32_t packState;
        std::optional<std::string> requestedComponent;
    };
    // What lies on disk decides the request. A full download needs none and can be installed, a
    // preview needs only its "samples", and a pack with nothing on disk is requested whole, which
    // is the empty component name. Gift has a pack file but no presets, so it counts as not
    // installed and is requested whole too.
    const Case cases[] = {
        { "Plain", StoreState::kInstalled, PackState::kInstalled, std::nullopt },
        { "Bargain", StoreState::kInstallOffered, PackState::kNotInstalled, std::nullopt },
        // The account side refuses here: the store keeps waiting on the pack with one retry.
        { "Owned Keys", StoreState::kPreviewOnDisk, PackState::kBusy, "samples" },
        { "Free Air", StoreState::kExamining, PackState::kBusy, "" },
        { "Gift", StoreState::kExamining, PackState::kBusy, "" },
    };
    for (const Case& c : cases)
    {
        mManager.requests.clear();
        Select(mStore->GetAllPacksList(), c.pack);
        EXPECT_EQ(mStore->GetStorePageState(), c.storeState) << c.pack;
        const std::int32_t id = mStore->GetCurrentPack().product_id;
        EXPECT_EQ(mStore->GetProductStates()[id], c.packState) << c.pack;
        ASSERT_FALSE(mPage.shownStates.empty());
        EXPECT_EQ(mPage.shownStates.back(), c.packState) << c.pack;
        if (c.requestedComponent)
        {
            ASSERT_EQ(mManager.requests.size(), 1u) << c.pack;
            EXPECT_EQ(mManager.requests.front().component, *c.requestedComponent) << c.pack;
            EXPECT_TRUE(mStore->isTimerRunning(2)) << c.pack;
            EXPECT_TRUE(mStore->IsPackDownloading(id)) << c.pack;
        }
        else
            EXPECT_TRUE(mManager.requests.empty()) << c.pack;
        // A retry left running could add a request to the next case, which expects an exact
        // number.
        mStore->stopTimer(2);
    }
}

TEST_F(StoreActionsTest, ASecondRefusalEndsTheDownloadMark)
{
    mStore->OpenPage(true);
    // Two refusals cover the request made by the selection and the single retry. After the second,
    // the mark and the timer are both gone, so the pack does not stay busy for good.
    mManager.refuseDownloads = 2;
    Select(mStore->GetAllPacksList(), "Free Air");
    EXPECT_TRUE(mStore->IsPackDownloading(5));
    mStore->timerCallback(2);
    EXPECT_EQ(mManager.requests.size(), 2u);
    EXPECT_FALSE(mStore->IsPackDownloading(5));
    EXPECT_FALSE(mStore->isTimerRunning(2));
}

TEST_F(StoreActionsTest, ARefusedDownloadOfAPackNotShownEndsItsMarkAndTheNextClickAsksAgain)
{
    // The refused pack is never the one on the page. The first pass has no current pack and the
    // second has Plain, so a retry that took its pack from the page would ask for nothing or for
    // the wrong ID.
    for (const char* current : { "", "Plain" })
    {
        SCOPED_TRACE(*current == 0 ? "no current pack" : "another pack current");
        mStore->OpenPage(true);
        if (*current != 0)
            Select(mStore->GetAllPacksList(), current);
        mManager.refuseDownloads = 100;
        mManager.requests.clear();
        // The tile's download button of a pack that is not on the page.
        mStore->InstallPack(2, "Bargain");
        ASSERT_EQ(mManager.requests.size(), 1u);
        EXPECT_TRUE(mStore->IsPackDownloading(2));
        ASSERT_TRUE(mStore->isTimerRunning(2));
        mStore->timerCallback(2);
        ASSERT_EQ(mManager.requests.size(), 2u);
        EXPECT_EQ(mManager.requests.back().productId, 2) << "the retry asks for the refused pack";
        EXPECT_FALSE(mStore->IsPackDownloading(2));
        EXPECT_FALSE(mStore->isTimerRunning(2));
        mStore->InstallPack(2, "Bargain");
        EXPECT_EQ(mManager.requests.size(), 3u) << "the next click asks again";
        // This ends the attempt started by the last click, so the next pass begins with no
        // download marked.
        mStore->timerCallback(2);
        EXPECT_FALSE(mStore->IsPackDownloading(2));
    }
}

TEST_F(StoreActionsTest, InstallingADownloadedPackMovesItAndIndexesItsPresets)
{
    PlaceDownload("Bargain", 2, false);
    StartBrowser();
    mStore->OpenPage(true);
    Select(mStore->GetAllPacksList(), "Bargain");
    ASSERT_EQ(mStore->GetStorePageState(), StoreState::kInstallOffered);
    mStore->OnPackPageAction();

    EXPECT_EQ(mStore->GetStorePageState(), StoreState::kInstalled);
    EXPECT_EQ(mStore->GetProductStates()[2], PackState::kInstalled);
    EXPECT_TRUE(fs::exists(Root() / "Bargain.json"));
    // Presets go below the root into the instrument's folder, then "Factory" and the pack's name,
    // while the pack file lies directly in the root.
    const fs::path installed = Root() / InstrumentFolderName() / "Factory" / "Bargain" / "Bargain One";
    EXPECT_TRUE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(mStore->GetTemporaryFolder() / "Bargain" / "Presets"));
    EXPECT_EQ(PresetNames("pi.hide_in_browser = 0"), Strings{ "Bargain One" });
    // The total is one as well, so no second row is left behind for the preset's former place in
    // the temporary folder.
    EXPECT_EQ(Db().QueryInt("SELECT COUNT(*) FROM Preset_Id"), 1);
}

TEST_F(StoreActionsTest, AFinishedDownloadMarksThePackFileFullUnlessOnlyItsPreviewCame)
{
    StartBrowser();
    mStore->OpenPage(true);
    Select(mStore->GetAllPacksList(), "Bargain");
    // The selection asked for a download that was refused, so its retry is stopped before it can
    // mix with the downloads finished by hand below.
    mStore->stopTimer(2);
    struct Case
    {
        const char* component;
        bool preview;
    };
    const Case cases[] = { { "", false }, { "samples", false }, { "preview", true } };
    const fs::path packFile = mStore->GetTemporaryFolder() / "Bargain" / "Presets" / "Bargain.json";
    for (const Case& c : cases)
    {
        // The pack file starts with the opposite flag, so a pass proves that it was rewritten. For
        // "samples" it says preview and has to become full; for "preview" it says full and has to
        // become preview. The version has to survive the rewriting.
        PlaceDownload("Bargain", 2, !c.preview);
        mStore->OnDownloadFinished(2, true, c.component);
        EXPECT_EQ(ReadPresetPackFile(packFile).is_preview, c.preview) << c.component;
        EXPECT_EQ(ReadPresetPackFile(packFile).version, "1") << c.component;
        mStore->stopTimer(2);
    }
}

TEST_F(StoreActionsTest, AnInstalledPackFileWithoutItsPresetsIsRemovedAndThePackDownloadedAgain)
{
    std::ofstream(Root() / "Bargain.json") << R"({"version":"1"})";
    StartBrowser();
    mStore->OpenPage(true);
    // The selection and its retry use up both refusals, so no download is under way when the
    // installation is asked for.
    mManager.refuseDownloads = 2;
    Select(mStore->GetAllPacksList(), "Bargain");
    mStore->timerCallback(2);
    ASSERT_FALSE(mStore->isTimerRunning(2));
    ASSERT_NE(mStore->GetStorePageState(), StoreState::kDownloading);
    const std::size_t requests = mManager.requests.size();

    // The pack file without presets is deleted, as it would otherwise keep standing for an
    // installation that is not there. The wish to install is remembered while the pack is
    // requested once more.
    mStore->InstallCurrentPack();
    EXPECT_FALSE(fs::exists(Root() / "Bargain.json"));
    EXPECT_TRUE(mStore->GetInstallRequest());
    EXPECT_EQ(mManager.requests.size(), requests + 1);
    mStore->stopTimer(2);
}

// Presets of a download are in the database but hidden, and only the open store adds those whose
// path lies in the temporary folder. With the argument true the clause leaves them out even then.
TEST_F(StoreActionsTest, DownloadedPresetsAreVisibleOnlyWhileTheStoreIsShown)
{
    PlaceDownload("Bargain", 2, false);
    StartBrowser();
    mStore->AddPackPresetsToDB(2, true);
    const auto visibleCount = [this]
    {
        BoundSql query("SELECT COUNT(*) FROM Preset_Id pi WHERE ");
        query += mStore->GetVisibilityClause(false);
        const auto rows = mStore->RunFilterQuery(query);
        // A failed query gives -1, so it cannot be mistaken for zero visible presets.
        return rows.empty() || !rows[0][0] ? -1 : std::stoi(*rows[0][0]);
    };
    EXPECT_EQ(visibleCount(), 0);
    mStore->OpenPage(true);
    // The folder's name holds a quote; it travels as a bound value.
    EXPECT_EQ(visibleCount(), 1);
    EXPECT_EQ(mStore->GetVisibilityClause(true).text, "(pi.hide_in_browser = 0)");
}

TEST_F(StoreActionsTest, ATemporaryFolderThatCannotBeExaminedKeepsHiddenPresetsHiddenAndIsLogged)
{
    // A link to itself: examining it fails with a loop, unlike a folder that is not there yet.
    const fs::path loop = mFolder / "loop";
    // A link that points to itself makes the file system report an error, whereas a folder not
    // created yet merely does not exist. Both give the plain clause, but only the first is logged,
    // so the count stays at 1 below.
    fs::create_symlink(loop, loop);
    mStore->SetTemporaryFolder(loop);
    mStore->OpenPage(true);
    LogCapture log({ "init error" });
    EXPECT_EQ(mStore->GetVisibilityClause(false).text, "(pi.hide_in_browser = 0)");
    EXPECT_EQ(log.Count("TonebazaarController: temporary directory error: "), 1u);

    // Not made yet: the plain clause, and nothing to report.
    mStore->SetTemporaryFolder(mFolder / "not made");
    EXPECT_EQ(mStore->GetVisibilityClause(false).text, "(pi.hide_in_browser = 0)");
    EXPECT_EQ(log.Count("TonebazaarController: temporary directory error: "), 1u);
    mStore->SetTemporaryFolder(mFolder / "tmp 'quoted'");
}

TEST_F(StoreActionsTest, DownloadsOfOtherPacksAreInstalledOnePerTickInTheirOrder)
{
    StartBrowser();
    mStore->OpenPage(true);
    Select(mStore->GetAllPacksList(), "Plain");
    // Plain is the current pack, so the two downloads that finish next belong to other packs and
    // go to the queue rather than to the page.
    mStore->stopTimer(2);
    PlaceDownload("Gift", 3, false);
    PlaceDownload("Free Air", 5, false);
    mStore->OnDownloadFinished(3, true, "");
    mStore->OnDownloadFinished(5, true, "samples");
    EXPECT_EQ(mStore->GetInstallQueue(), (std::deque<std::int32_t>{ 3, 5 }));
    EXPECT_TRUE(mStore->isTimerRunning(4));

    // One pack per tick keeps each callback short. The timer goes on while the queue holds a pack
    // and stops with the last one.
    mStore->timerCallback(4);
    EXPECT_TRUE(mStore->IsPackInstalled("Gift"));
    EXPECT_FALSE(mStore->IsPackInstalled("Free Air"));
    EXPECT_EQ(mStore->GetProductStates()[3], PackState::kInstalled);
    EXPECT_TRUE(mStore->isTimerRunning(4));
    mStore->timerCallback(4);
    EXPECT_TRUE(mStore->IsPackInstalled("Free Air"));
    EXPECT_FALSE(mStore->isTimerRunning(4));
    // The names come back sorted, so Free Air stands first although Gift was installed before it.
    EXPECT_EQ(PresetNames("pi.hide_in_browser = 0"), (Strings{ "Free Air One", "Gift One" }));
}

// Each step moves the highlighted row at once but only starts timer 5, so loading waits until the
// stepping ends. Five steps over three rows stop at row 2, and the callback then loads a single
// preset.
TEST_F(StoreActionsTest, AQuickRunOfStepsLoadsOnlyTheLastRow)
{
    WritePackPreset(Root(), "Plain", "A", 1);
    WritePackPreset(Root(), "Plain", "B", 1);
    WritePackPreset(Root(), "Plain", "C", 1);
    StartBrowser();
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Plain" }, false);
    mStore->RefreshStorePresetList();
    ASSERT_EQ(mStore->GetStoreRows().size(), 3u);

    // Stepping back with nothing before the current position starts no timer. The -1 says that no
    // row has been loaded yet, as it does for the steps below.
    EXPECT_EQ(mStore->LoadPreviousPreset(false), -1);
    EXPECT_FALSE(mStore->isTimerRunning(5));   // nothing before the first row
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(mStore->LoadNextPreset(false), -1);
    EXPECT_EQ(mPage.currentRow, 2);
    EXPECT_TRUE(mStore->isTimerRunning(5));
    EXPECT_TRUE(mManager.loads.empty());

    mStore->timerCallback(5);
    EXPECT_FALSE(mStore->isTimerRunning(5));
    EXPECT_EQ(mPage.selectedRow, 2);
    ASSERT_EQ(mManager.loads.size(), 1u);
}

// Opening the store writes the unsaved edits to the path set here, so trying out store presets
// does not lose them. The file is removed when the closing timer fires, not at the click that
// closes the store.
TEST_F(StoreActionsTest, AnEditedPresetIsKeptAsATemporaryFileWhileTheStoreIsOpen)
{
    mManager.modified = true;
    mManager.temporaryPreset = mFolder / "edited.preset";
    mStore->OpenPage(true);
    EXPECT_TRUE(fs::exists(mManager.temporaryPreset));
    mStore->OpenPage(false);
    mStore->timerCallback(1);
    EXPECT_FALSE(fs::exists(mManager.temporaryPreset));
}

TEST_F(StoreActionsTest, PresetsOfAReplacedInstrumentMoveToItsSuccessor)
{
    const SupersededInstrumentKey replaced = SupersededInstrumentKeys[0];
    const std::string older = GetInstrumentFolderName(replaced.mOlderKey);
    const std::string newer = GetInstrumentFolderName(replaced.mReplacedBy);
    // If both keys shared a folder name, the checks below would hold without any renaming.
    ASSERT_NE(older, newer);
    const fs::path presets = mStore->GetTemporaryFolder() / "Bargain" / "Presets";
    fs::create_directories(presets / older / "Factory" / "Bargain");
    std::ofstream(presets / older / "Factory" / "Bargain" / "Old One") << "x";
    std::ofstream(presets / "Bargain.json") << R"({"version":"1"})";

    // The files are moved to the folder of the newer instrument and none is made for the older.
    // The source folder disappears, so a second call finds nothing and returns false, as does a
    // name that leads out of the folder.
    EXPECT_TRUE(mStore->MovePackFiles("Bargain"));
    EXPECT_TRUE(fs::exists(Root() / newer / "Factory" / "Bargain" / "Old One"));
    EXPECT_FALSE(fs::exists(Root() / older));
    EXPECT_FALSE(fs::exists(presets));
    EXPECT_FALSE(mStore->MovePackFiles("Bargain"));   // nothing left to move
    EXPECT_FALSE(mStore->MovePackFiles("../Bargain"));
}

TEST_F(StoreActionsTest, OpeningSelectingAndInstallingAreRecordedAsUsageEvents)
{
    using Event = StoreTestManager::Event;
    PlaceDownload("Bargain", 2, false);
    PlaceDownload("Plain", 1, false);
    StartBrowser();
    struct Case
    {
        const char* step;
        std::function<void()> act;
        std::vector<Event> recorded;
    };
    // The steps run in this order, and each builds on the state left by the one before: "install
    // current" needs the pack chosen by "select", and choosing the same pack again records
    // nothing.
    const Case cases[] = {
        { "open", [&] { mStore->OpenPage(true); }, { { "Store", "Open", std::nullopt } } },
        { "select", [&] { Select(mStore->GetAllPacksList(), "Bargain"); }, { { "Store", "Selected", "Bargain" } } },
        { "select again", [&] { Select(mStore->GetAllPacksList(), "Bargain"); }, {} },
        { "install current", [&] { mStore->OnPackPageAction(); }, { { "Store", "Install Current Free Pack", "Bargain" } } },
        { "install current fails",
          [&]
          {
              Select(mStore->GetAllPacksList(), "Plain");
              // Recording this event now throws in the middle of the installation. The controller
              // has to catch that and record the error event in its place, with the same pack
              // name.
              mManager.throwOnEvent = "Install Current Free Pack";
              mStore->OnPackPageAction();
          },
          { { "Store", "Selected", "Plain" }, { "Store", "Error when installing current pack", "Plain" } } },
        { "install from the queue",
          [&]
          {
              PlaceDownload("Gift", 3, false);
              mStore->OnDownloadFinished(3, true, "");
              mStore->timerCallback(4);
          },
          { { "Store", "Install Pack", "Gift" } } },
        { "install from the queue fails",
          [&]
          {
              PlaceDownload("Free Air", 5, false);
              mManager.throwOnEvent = "Install Pack";
              mStore->OnDownloadFinished(5, true, "");
              mStore->timerCallback(4);
          },
          { { "Store", "Error Installing", "Free Air" } } },
    };
    for (const Case& c : cases)
    {
        // Only events of the current step are compared, so those of the step before are dropped
        // first.
        mManager.events.clear();
        c.act();
        EXPECT_EQ(mManager.events, c.recorded) << c.step;
        mStore->stopTimer(2);
    }
}

/** A bound browser view that shows nothing. */
class SilentBrowserView : public IPresetBrowserView
{
public:
    void UpdateResultCount(std::int32_t, bool) override {}
    void SelectResultRow(std::int32_t, bool) override {}
    void ClearResultSelection(bool) override {}
    void SetResultsText(std::int32_t, std::int32_t) override {}
    void ScrollToRow(std::int32_t) override {}
    std::vector<std::int32_t> GetSelectedRows() const override { return {}; }
    void SetRowLiked(std::int32_t, bool) override {}
    void RebuildResultRows() override {}
    void SetSearchText(const std::string&) override {}
    void ShowCurrentPreset() override {}
    void RefreshPresetDisplay() override {}
    bool IsBrowsePanelShowing() const override { return false; }
    bool IsHomePanelShowing() const override { return false; }
    void RefreshBrowsePanel() override {}
    void ShowBrowsePosition(std::int32_t, float) override {}
    // The one function here with a real answer: binding a view looks up filter panels by name, and
    // the helper supplies them. The others accept calls and report nothing selected or showing.
    FilterListView* FindFilterPanel(const std::string& componentName) override
    {
        return requiredPanels.Find(componentName);
    }

    KeystrandTest::RequiredFilterPanels requiredPanels;
};

TEST_F(StoreActionsTest, OpeningWithABoundBrowserStoresHowManyPacksItListed)
{
    StartBrowser();
    const std::string key = TonebazaarController::kPacksViewedCountPreference;
    mStore->OpenPage(true);
    // Opening without a view must not store a count, since no list was shown to the user.
    EXPECT_FALSE(mManager.Preference(key)) << "no browser view bound";

    SilentBrowserView view;
    mStore->setBrowserComponent(&view);
    mStore->OpenPage(true);
    EXPECT_EQ(mManager.Preference(key), 6.0f);

    // The new list has two packs in place of six, and the store is opened again to replace the
    // stored number. Preferences are floating-point values, hence 2.0f.
    Deliver(R"({"packs": [{"product_id": 1, "name": "Plain"}, {"product_id": 9, "name": "New"}]})");
    mStore->OpenPage(true);
    EXPECT_EQ(mManager.Preference(key), 2.0f);
    // The view is a local variable, so the controller has to release it before the test ends.
    mStore->resetBrowserComponent();
}

TEST_F(StoreActionsTest, NextAndPreviousEntryStepThroughTheStorePresetListWhileShown)
{
    WritePackPreset(Root(), "Plain", "A", 1);
    WritePackPreset(Root(), "Plain", "B", 1);
    StartBrowser();
    mStore->OpenPage(true);
    mStore->GetAllPacksList().SetSelectedNames({ "Plain" }, false);
    mStore->RefreshStorePresetList();
    ASSERT_EQ(mStore->GetStoreRows().size(), 2u);

    // The calls go through the base class, as the browser makes them, so the test shows that the
    // store takes over its steps while it is open.
    PresetBrowserController& browser = *mStore;
    browser.SelectPrevious(false);
    EXPECT_EQ(mPage.currentRow, -1);
    browser.SelectNext(false);
    EXPECT_EQ(mPage.currentRow, 0);
    browser.SelectNext(true);
    EXPECT_EQ(mPage.currentRow, 1);
    browser.SelectPrevious(false);
    EXPECT_EQ(mPage.currentRow, 0);
    EXPECT_TRUE(mStore->isTimerRunning(5));

    // Closed, the browser's own step runs: the store preset list stays where it was.
    mStore->OpenPage(false);
    mStore->timerCallback(1);
    ASSERT_FALSE(mStore->IsStoreShown());
    // Timer 5 may still be running from the steps above. It is stopped so that the last check
    // shows whether the browser's own step started it.
    mStore->stopTimer(5);
    browser.SelectNext(true);
    EXPECT_EQ(mPage.currentRow, 0);
    EXPECT_FALSE(mStore->isTimerRunning(5));
}

TEST(PackStateTexts, TilesAndThePackPageNameEachState)
{
    struct Case
    {
        std::int32_t state;
        std::int32_t installedCount;
        std::optional<std::string> tile;
        std::optional<std::string> page;
        bool pageEnabled;
    };
    // An installed pack whose presets are not yet counted reads "Syncing..." on its tile while its
    // page already says "Installed". A busy pack has no page text, since the page shows progress
    // there, and only the installed state disables the button.
    const Case cases[] = {
        { PackState::kNotInstalled, 0, "Owned", "Install", true },
        { PackState::kBusy, 0, "Owned", std::nullopt, true },
        { PackState::kInstalled, 4, "Installed", "Installed", false },
        { PackState::kInstalled, 0, "Syncing...", "Installed", false },
        { 0, 0, std::nullopt, std::nullopt, true },
    };
    for (const Case& c : cases)
    {
        const auto tile = TileActionText(TileDisplayState(c.state, c.installedCount));
        EXPECT_EQ(tile ? std::optional<std::string>(*tile) : std::nullopt, c.tile) << c.state;
        const PackPageAction page = PackPageActionFor(c.state);
        EXPECT_EQ(page.text ? std::optional<std::string>(*page.text) : std::nullopt, c.page) << c.state;
        EXPECT_EQ(page.enabled, c.pageEnabled) << c.state;
    }
    EXPECT_EQ(PresetCountText(1), "1 presets");
    EXPECT_EQ(SoundCountText(1), "1 Sound");
    EXPECT_EQ(SoundCountText(2), "2 Sounds");
}

TEST(PresetPackFile, InvalidFilesReadAsAFullPackAndOnlyExistingFilesAreRewritten)
{
    const fs::path folder = MakeTempFolder("packfile");
    struct Case
    {
        const char* text;
        JsonData::PresetPack pack;
    };
    // The version is required and must be a string, while is_preview may be absent but must be a
    // boolean if present. One wrong value discards the whole file, so the valid version "2" beside
    // "yes" is not kept, and the result is an empty version marked as full.
    const Case cases[] = {
        { R"({"version":"2","is_preview":true})", { "2", true } },
        { R"({"version":"2"})", { "2", false } },
        { R"({"version":"2","is_preview":"yes"})", {} },
        { R"({"is_preview":true})", {} },
        { R"({"version":2})", {} },
        { "not json", {} },
    };
    for (const Case& c : cases)
    {
        std::ofstream(folder / "p.json", std::ios::trunc) << c.text;
        EXPECT_EQ(ReadPresetPackFile(folder / "p.json"), c.pack) << c.text;
    }
    EXPECT_TRUE(WritePresetPackFile(folder / "p.json", { "3", true }));
    EXPECT_EQ(ReadPresetPackFile(folder / "p.json"), (JsonData::PresetPack{ "3", true }));
    // Writing only updates a file that exists. For a missing one it returns false and creates
    // nothing, so a pack file cannot appear for a pack that is not there.
    EXPECT_FALSE(WritePresetPackFile(folder / "missing.json", { "3", true }));
    EXPECT_FALSE(fs::exists(folder / "missing.json"));
}

} // namespace
