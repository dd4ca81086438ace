/*
 * Tests which controller instance populates the shared preset database, how the others wait for
 * it, and how the timer follows both. Instances agree through two status marks: "DBUpdate" is "1"
 * while one populates and "0" once it ended, and "UpdateCounter" moves when presets change. Init
 * claims the first mark and decides whether to populate or wait; later ticks renew the claim, take
 * the end of a run, take over a dead claim or refresh the lists. The first group of tests keeps
 * the marks in maps and calls the ticks by hand. The later ones run the real population over real
 * files, some of them holding it at a pipe to look at the state halfway.
 */
#include "basictools/constants/LegacyPlaylistImport.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/Preset/PresetFolders.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserModel.h"
#include "jucecorvelllib/src/PresetBrowser/StatusClock.h"

#include "tests/jucecorvelllib/PresetBrowser/BrowserControllerFixture.h"
#include "tests/jucecorvelllib/PresetBrowser/PipeHold.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedResourcesFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

using namespace Corvell::JuceCorvellLib;
using KeystrandTest::PipeHold;
namespace fs = std::filesystem;

// Uses the controller's status clock, so a ScopedOffset that moves the clock moves these times
// with it.
std::uint64_t SecondsAgo(std::int64_t seconds)
{
    return static_cast<std::uint64_t>(StatusClock::NowSeconds() - seconds);
}

class ReadyCountingManager : public IPresetManager
{
public:
    void OnPresetDatabaseReady() override { ++mReady; }
    int mReady = 0;
};

/** A controller whose status marks are a map and whose population is a counter, so the
    timer's decisions can be driven tick by tick. */
class MarksController : public PresetBrowserController
{
public:
    // The test's claims, marks and population replace the database work, so each decision can be
    // set up through the public members below.
    explicit MarksController(IPresetManager* manager) : PresetBrowserController("db.db3", manager, {}) {}
    // The task runs this class's population: it must end before these members go.
    ~MarksController() override { StopPendingTask(); }

    // Keeps the flag of each call, so a test can check both how often the filters were refreshed
    // and whether a refilter was asked for.
    void UpdateSmartFilledControllers(bool refilter) override { mFilterRefreshes.push_back(refilter); }
    void UpdatePresetList(bool, bool) override { ++mListQueries; }

    // The result code of a claim: 0 is success, anything else means that the mark could not be
    // read or claimed.
    int mClaimCode = 0;
    // What the claim finds in the mark, as if another instance had left it there. A time of 0
    // means that the mark has no timestamp.
    std::string mClaimedBefore;
    std::uint64_t mClaimedTime = 0;
    /** The counter as a population's end leaves it: a tick that finds it so has nothing to follow. */
    std::map<std::string, std::string> mMarks {{"UpdateCounter", "0"}};
    /** When a mark was written; one the test sets without a time was written just now. */
    std::map<std::string, std::uint64_t> mMarkTimes;
    // When false, ReadStatusMark fails with code 1 and leaves the caller's value untouched.
    bool mMarksReadable = true;
    /** Claims that wrote "1", and renewals of the claim's time. */
    int mClaimWrites = 0;
    int mRenewals = 0;
    int mSynchronousPopulations = 0;
    bool mPopulationThrows = false;
    // Atomic because the test thread sets it while the population thread polls it.
    // mPopulationThrows is set before Init starts the task and needs no such care.
    std::atomic<bool> mReleasePopulation {true};
    std::vector<bool> mFilterRefreshes;
    int mListQueries = 0;

protected:
    // A synchronous run is only counted. A background run stays in its loop until the test
    // releases it, or until a stop is requested, which is how a controller closed in mid-run gets
    // its thread back.
    void PopulateDatabase(bool onCallerThread) override
    {
        if (onCallerThread)
        {
            ++mSynchronousPopulations;
            return;
        }
        while (!mReleasePopulation.load() && !IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Thrown on the task's thread; the controller meets it when it takes the task's end.
        if (mPopulationThrows)
            throw std::runtime_error("disk gone");
    }
    // Hands out the earlier value and time, then lets the controller's own `takes` rule on them. A
    // claim counts as written only if the code is 0 and `takes` agrees, so a waiting instance
    // leaves mClaimWrites at 0.
    int ClaimUpdateMark(std::string& previousValue, std::uint64_t& previousTime,
                        const std::function<bool(const std::string&, std::uint64_t)>& takes) override
    {
        previousValue = mClaimedBefore;
        previousTime = mClaimedTime;
        if (mClaimCode == 0 && takes(previousValue, previousTime))
            ++mClaimWrites;
        return mClaimCode;
    }
    int RenewUpdateMark() override
    {
        ++mRenewals;
        return 0;
    }
    int ReadStatusMark(const std::string& name, std::string& value, std::uint64_t& time) override
    {
        // Cleared first, so a failed read never hands back an old time.
        time = 0;
        if (!mMarksReadable)
            return 1;
        // A mark nobody wrote reads as an empty string with code 0, which is different from a
        // failed read.
        value = mMarks[name];
        const auto written = mMarkTimes.find(name);
        time = written != mMarkTimes.end() ? written->second : SecondsAgo(0);
        return 0;
    }
    int WriteStatusMark(const std::string& name, const std::string& value) override
    {
        mMarks[name] = value;
        return 0;
    }
};

class PresetBrowserControllerLifecycle : public testing::Test
{
protected:
    void SetUp() override { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }

    void WaitForTaskEnd(MarksController& controller)
    {
        // Gives up after 5000 rounds of at least 1 ms each, so a task that hangs fails the test's
        // next check instead of blocking here for good.
        for (int i = 0; i < 5000 && controller.IsPopulating(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The task clears the flag as its last step; its result is ready a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    /** Starts the controller while another instance claimed the database update 3 s ago. */
    static void InitWhileAnotherPopulates(MarksController& controller)
    {
        // A claim of "1" that is 3 s old is far from the 120 s at which it still holds, so Init
        // waits and starts no task.
        controller.mClaimedBefore = "1";
        controller.mClaimedTime = SecondsAgo(3);
        controller.Init(true);
    }

    ReadyCountingManager mManager;
};

// Walks Init through the states it can find in the mark. The age decides on both sides: a claim of
// 120 s still holds while one of 121 s is taken over, and an end mark of 5 s saves a new run while
// one of 60 s does not. Without the background option the same 5 s old end mark is ignored and the
// population runs at once.
TEST_F(PresetBrowserControllerLifecycle, WhoPopulatesFollowsTheClaimedMark)
{
    struct Case
    {
        const char* label;
        int code;
        std::string before;
        std::int64_t age; // -1: no timestamp
        bool background;
        int synchronous;
        int backgroundRuns;
        int firstTick;
        bool populatingAfter;
        bool claims; // writes "1"; a waiting instance leaves the holder's mark and time as they are
    };
    const Case cases[] = {
        {"first start", 0, "", -1, true, 0, 1, 1000, true, true},
        {"another instance populates", 0, "1", 30, true, 0, 0, 500, true, false},
        {"a claim renewed 120 s ago still holds", 0, "1", 120, true, 0, 0, 500, true, false},
        {"a dead claim is taken over", 0, "1", 121, true, 0, 1, 1000, true, true},
        {"a population just ended", 0, "0", 5, true, 0, 0, 500, false, false},
        {"test host populates at once", 0, "0", 5, false, 1, 0, 0, false, true},
        {"an unreadable mark waits", 1, "", -1, true, 0, 0, 500, true, false},
        {"an old end mark populates", 0, "0", 60, true, 0, 1, 1000, true, true},
        {"a stopped run's end mark populates", 0, "0", -1, true, 0, 1, 1000, true, true},
    };
    for (const auto& c : cases)
    {
        MarksController controller(&mManager);
        controller.mClaimCode = c.code;
        controller.mClaimedBefore = c.before;
        // An age of -1 becomes time 0, the value for a mark without a timestamp.
        controller.mClaimedTime = c.age < 0 ? 0 : SecondsAgo(c.age);
        // Holds a background run open, so that it cannot end between Init and the checks.
        controller.mReleasePopulation = false;
        controller.Init(c.background);

        EXPECT_EQ(controller.mSynchronousPopulations, c.synchronous) << c.label;
        EXPECT_EQ(controller.IsDatabaseTaskRunning(), c.backgroundRuns == 1) << c.label;
        EXPECT_EQ(controller.isTimerRunning(0), c.firstTick != 0) << c.label;
        if (c.firstTick != 0)
        {
            EXPECT_EQ(controller.getTimerInterval(0), c.firstTick) << c.label;
        }
        EXPECT_TRUE(controller.IsWaitingForDatabaseUpdate()) << c.label;
        EXPECT_EQ(controller.mClaimWrites, c.claims ? 1 : 0) << c.label;
        if (c.backgroundRuns == 0)
        {
            EXPECT_EQ(controller.IsPopulating(), c.populatingAfter) << c.label;
        }
        controller.mReleasePopulation = true;
    }
}

TEST_F(PresetBrowserControllerLifecycle, TheTickFinishesTheTaskAndThenFollowsEveryFiveSeconds)
{
    MarksController controller(&mManager);
    controller.Init(true);
    WaitForTaskEnd(controller);
    ASSERT_FALSE(controller.IsPopulating());

    // The task's end is taken on the message thread, once.
    for (int i = 0; i < 100 && mManager.mReady == 0; ++i)
        controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_FALSE(controller.IsDatabaseTaskRunning());
    EXPECT_EQ(controller.getTimerInterval(0), 5000);

    // Nothing changed: a tick does no list work at all.
    controller.mMarks["UpdateCounter"] = "0";
    // A "1" without a set time counts as written just now, so this tick sees neither an end nor a
    // dead claim.
    controller.mMarks["DBUpdate"] = "1";
    controller.timerCallback(0);
    EXPECT_TRUE(controller.mFilterRefreshes.empty());

    // Another instance added presets: the filter lists and the results follow, once.
    const int queriesBefore = controller.mListQueries;
    // The last counter followed was "0", so "7" causes one refresh and one query. On the next tick
    // 7 equals 7 and nothing happens.
    controller.mMarks["UpdateCounter"] = "7";
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes, std::vector<bool> {false});
    EXPECT_EQ(controller.mListQueries, queriesBefore + 1);
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes.size(), 1u);
    EXPECT_EQ(controller.mListQueries, queriesBefore + 1);

    // Its own end mark makes the database ready once.
    controller.mMarks["DBUpdate"] = "0";
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 2);
    EXPECT_FALSE(controller.IsWaitingForDatabaseUpdate());
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 2);
}

TEST_F(PresetBrowserControllerLifecycle, WaitingInstanceIsReadyWhenTheOtherEnds)
{
    MarksController controller(&mManager);
    InitWhileAnotherPopulates(controller);
    controller.mMarks["DBUpdate"] = "1";
    controller.mMarks["UpdateCounter"] = "0";
    // The other instance's claim is still fresh, so this tick only goes on waiting.
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 0);
    EXPECT_TRUE(controller.IsPopulating());

    // Unreadable marks change nothing; the next tick tries again.
    controller.mMarksReadable = false;
    controller.mMarks["DBUpdate"] = "0";
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 0);

    controller.mMarksReadable = true;
    // The mark already said "0" during the failed tick. Nothing was recorded then, so the end is
    // still noticed now.
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_FALSE(controller.IsPopulating());
}

// Another instance renamed or deleted a preset while the population this one waits for ran: the
// tick that finds the run ended also finds the counter moved, and follows the change.
TEST_F(PresetBrowserControllerLifecycle, AChangeSeenAsTheAwaitedPopulationEndsIsFollowed)
{
    MarksController controller(&mManager);
    InitWhileAnotherPopulates(controller);
    controller.mMarks["DBUpdate"] = "1";
    controller.timerCallback(0);
    ASSERT_TRUE(controller.IsWaitingForDatabaseUpdate());
    // Counted after a first tick, so the numbers below belong to the ending tick alone.
    const int queriesBefore = controller.mListQueries;
    const std::size_t refreshesBefore = controller.mFilterRefreshes.size();

    controller.mMarks["DBUpdate"] = "0";
    controller.mMarks["UpdateCounter"] = "8";
    // One tick finds both marks changed. It must report the database ready and also follow the
    // counter, but with a single query, not one for each reason.
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_EQ(controller.mListQueries, queriesBefore + 1) << "the results follow the change";
    EXPECT_EQ(controller.mFilterRefreshes.size(), refreshesBefore + 1);

    // The change is followed once.
    controller.timerCallback(0);
    EXPECT_EQ(controller.mListQueries, queriesBefore + 1);
    EXPECT_EQ(mManager.mReady, 1);
}

// A takeover has two steps: the tick reads the mark, then the claim looks at it again. The rows
// set the two views separately because another instance can act in between. In the fourth row the
// tick reads an age of 121 s but the claim finds one of 0 s, so nothing is written and the
// instance waits on at 500 ms.
TEST_F(PresetBrowserControllerLifecycle, AWaitingInstanceTakesOverAClaimNotRenewedForTwoMinutes)
{
    struct Case
    {
        const char* label;
        std::string mark;          // "DBUpdate" as the tick reads it
        std::int64_t renewedAgo;   // its time, seconds before the tick
        std::string claimedBefore; // what the claim of a takeover finds, and how old
        std::int64_t claimedAgo;
        bool populates;
        int claimWrites;
        int nextTick;
    };
    const Case cases[] = {
        {"renewed a while ago", "1", 60, "", 0, false, 0, 5000},
        {"renewed two minutes ago", "1", 120, "", 0, false, 0, 5000},
        {"not renewed for longer", "1", 121, "1", 121, true, 1, 1000},
        {"another waiting instance took it over first", "1", 121, "1", 0, false, 0, 500},
        {"no mark to take over", "", 0, "", 0, false, 0, 5000},
    };
    for (const auto& c : cases)
    {
        MarksController controller(&mManager);
        controller.mReleasePopulation = false;
        InitWhileAnotherPopulates(controller);
        controller.timerCallback(0);
        ASSERT_FALSE(controller.IsDatabaseTaskRunning()) << c.label;
        // The manager is shared by all rows, so its count starts again here.
        mManager.mReady = 0;

        // The clock moves instead of the test waiting; the holder renewed its claim `renewedAgo`
        // before the tick.
        StatusClock::ScopedOffset later(180);
        controller.mMarks["DBUpdate"] = c.mark;
        controller.mMarkTimes["DBUpdate"] = SecondsAgo(c.renewedAgo);
        controller.mClaimedBefore = c.claimedBefore;
        controller.mClaimedTime = SecondsAgo(c.claimedAgo);
        controller.timerCallback(0);

        EXPECT_EQ(controller.IsDatabaseTaskRunning(), c.populates) << c.label;
        EXPECT_EQ(controller.mClaimWrites, c.claimWrites) << c.label;
        EXPECT_EQ(controller.getTimerInterval(0), c.nextTick) << c.label;
        EXPECT_TRUE(controller.IsWaitingForDatabaseUpdate()) << c.label;
        EXPECT_EQ(mManager.mReady, 0) << c.label << ": no run ended";
        EXPECT_EQ(controller.mRenewals, 0) << c.label << ": waiting renews nothing";
        controller.mReleasePopulation = true;
    }
}

// The claim's time is what keeps waiting instances from taking over, so each tick during the run
// has to renew it.
TEST_F(PresetBrowserControllerLifecycle, ARunningPopulationRenewsItsClaimOnEveryTick)
{
    MarksController controller(&mManager);
    controller.mReleasePopulation = false;
    controller.Init(true);
    ASSERT_TRUE(controller.IsDatabaseTaskRunning());
    for (int tick = 1; tick <= 3; ++tick)
    {
        // A pending refresh gives the tick other work to do, and the renewal must happen all the
        // same.
        controller.RequestRefresh(); // also while it shows the rows written so far
        controller.timerCallback(0);
        EXPECT_EQ(controller.mRenewals, tick);
    }
    controller.mReleasePopulation = true;
    WaitForTaskEnd(controller);
    // Takes the end of the run. Neither this tick nor the one after adds a renewal, so the count
    // stays at 3.
    controller.timerCallback(0);
    ASSERT_FALSE(controller.IsDatabaseTaskRunning());
    controller.timerCallback(0);
    EXPECT_EQ(controller.mRenewals, 3) << "an ended run renews nothing";
}

TEST_F(PresetBrowserControllerLifecycle, AWaitingInstanceWhoseRunWasStoppedIsFreedAndClaimsTheMarkAgain)
{
    struct Case
    {
        const char* label;
        std::uint64_t endTime;
        std::string claimedBefore; // what its second claim finds
        std::int64_t claimAge;     // -1: no timestamp
        bool populates;
        bool waitsAgain;
        int nextTick;
    };
    // Every row has the end mark "0"; only its time tells a finished run from a stopped one. A
    // finished run leaves the instance at the 5000 ms pace. After a stopped one it claims again:
    // finding "0" without a time it populates at 1000 ms, and finding a fresh "1" it waits at 500
    // ms.
    const Case cases[] = {
        {"the run ended", SecondsAgo(1), "", -1, false, false, 5000},
        {"the run was stopped", PresetBrowserModel::kStoppedRunTime, "0", -1, true, true, 1000},
        {"stopped, and another waiting instance claimed first", PresetBrowserModel::kStoppedRunTime, "1", 0, false,
         true, 500},
    };
    for (const auto& c : cases)
    {
        MarksController controller(&mManager);
        controller.mReleasePopulation = false;
        InitWhileAnotherPopulates(controller);
        mManager.mReady = 0;
        controller.mMarks["DBUpdate"] = "0";
        controller.mMarkTimes["DBUpdate"] = c.endTime;
        controller.mClaimedBefore = c.claimedBefore;
        controller.mClaimedTime = c.claimAge < 0 ? 0 : SecondsAgo(c.claimAge);
        // This one tick both ends the old waiting and makes the new claim, so all the checks below
        // describe its result.
        controller.timerCallback(0);

        EXPECT_EQ(mManager.mReady, 1) << c.label << ": the waiting ends as for any end";
        EXPECT_EQ(controller.IsDatabaseTaskRunning(), c.populates) << c.label;
        EXPECT_EQ(controller.IsWaitingForDatabaseUpdate(), c.waitsAgain) << c.label;
        EXPECT_EQ(controller.getTimerInterval(0), c.nextTick) << c.label;
        controller.mReleasePopulation = true;
    }
}

TEST_F(PresetBrowserControllerLifecycle, RefreshRequestRefiltersAndRequeries)
{
    MarksController controller(&mManager);
    InitWhileAnotherPopulates(controller);
    // The request is only noted here; the next tick carries it out and clears it.
    controller.RequestRefresh();
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes, std::vector<bool> {false});
    EXPECT_EQ(controller.mListQueries, 1);
    controller.timerCallback(0);
    EXPECT_EQ(controller.mListQueries, 1);
}

// The end of a run can be taken by a tick or by PollPendingTask. Both routes must carry out the
// refresh asked for during the run, and neither may do it twice.
TEST_F(PresetBrowserControllerLifecycle, ARefreshAskedForDuringThePopulationIsDoneWhenItEnds)
{
    for (const bool firstPoll : {false, true})
    {
        MarksController controller(&mManager);
        controller.mReleasePopulation.store(false);
        controller.Init(true);
        ASSERT_TRUE(controller.IsDatabaseTaskRunning());
        controller.RequestRefresh();
        controller.mReleasePopulation.store(true);
        WaitForTaskEnd(controller);
        if (firstPoll)
            controller.PollPendingTask();
        for (int i = 0; i < 100 && controller.IsDatabaseTaskRunning(); ++i)
            controller.timerCallback(0);
        EXPECT_EQ(controller.mFilterRefreshes, std::vector<bool> {false}) << firstPoll;
        EXPECT_EQ(controller.mListQueries, 1) << firstPoll;
        controller.timerCallback(0);
        EXPECT_EQ(controller.mListQueries, 1) << "once" << firstPoll;
    }
}

TEST_F(PresetBrowserControllerLifecycle, OtherTimerIdsAreIgnored)
{
    MarksController controller(&mManager);
    InitWhileAnotherPopulates(controller);
    // Leaves work pending, so a tick with another id that did anything would show up in the query
    // count.
    controller.RequestRefresh();
    controller.timerCallback(1);
    EXPECT_EQ(controller.mListQueries, 0);
    EXPECT_EQ(controller.getTimerInterval(0), 500);
}

TEST_F(PresetBrowserControllerLifecycle, FailedPopulationIsLoggedAndTheTimerGoesOn)
{
    MarksController controller(&mManager);
    controller.mPopulationThrows = true;
    controller.Init(true);
    // The pause lets the task reach its throw. The failure must still end the task for the
    // controller, without escaping from the tick.
    for (int i = 0; i < 5000 && controller.IsDatabaseTaskRunning(); ++i)
    {
        controller.timerCallback(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(controller.IsDatabaseTaskRunning());
    // The population's end marks are what clear the flag after its own failure.
    EXPECT_TRUE(controller.IsPopulating());
    EXPECT_TRUE(controller.isTimerRunning(0));
    // Supplies the end mark that the failed population never wrote, and the next tick clears the
    // flag from it.
    controller.mMarks["DBUpdate"] = "0";
    controller.timerCallback(0);
    EXPECT_FALSE(controller.IsPopulating());
}

TEST_F(PresetBrowserControllerLifecycle, FirstPollFinishesAnEndedTaskOnly)
{
    MarksController controller(&mManager);
    controller.Init(true);
    WaitForTaskEnd(controller);
    // Takes the task's end without any tick. The second poll finds no task and must not report
    // ready again.
    controller.PollPendingTask();
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_TRUE(controller.mFilterRefreshes.empty());
    controller.PollPendingTask();
    EXPECT_EQ(mManager.mReady, 1);

    MarksController waiting(&mManager);
    InitWhileAnotherPopulates(waiting);
    // Showing the browser refreshes the filter lists with the refilter flag set, unlike the
    // refreshes made by ticks, which pass false.
    waiting.SetBrowserShown(true);
    EXPECT_EQ(waiting.mFilterRefreshes, std::vector<bool> {true});
}

TEST_F(PresetBrowserControllerLifecycle, ClosingDuringPopulationStopsAndWaitsForIt)
{
    auto controller = std::make_unique<MarksController>(&mManager);
    // Never released again in this test, so only the stop request can end the loop. If closing did
    // not send one, the reset below would not return.
    controller->mReleasePopulation = false;
    controller->Init(true);
    ASSERT_TRUE(controller->IsDatabaseTaskRunning());
    controller.reset(); // returns only once the task saw the stop request and ended
    SUCCEED();
}

/** The product's own population over a real database, held once every preset folder is
    indexed: the descriptions file it reads next is a pipe. */
class HeldPopulation : public KeystrandTest::BrowserControllerTest
{
protected:
    // Only the folders each case writes.
    void SetUp() override { juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread(); }
    // A case that stopped early still lets its population go, or closing would wait for it.
    void TearDown() override
    {
        if (mController)
            ReleaseAndFinish(mHold, *mController);
    }

    // Puts a user preset under the given instrument folder, so a case decides which files belong
    // to the product's own folder and which to others.
    void Write(const std::string& instrumentFolder, const std::string& name)
    {
        const auto path = mRoot / instrumentFolder / "User" / "Mine" / name;
        std::filesystem::create_directories(path.parent_path());
        PresetData preset = MakePreset({ "Mine", name, false });
        ASSERT_TRUE(PresetData::WritePresetFile(path.string(), preset));
    }

    // Looks only at the rows the model holds now. It runs no query, so a preset that is already in
    // the database but not yet fetched counts as not listed.
    bool Listed(const std::string& name) const
    {
        for (const auto& row : mController->GetModel()->results)
            if (row.mName == name)
                return true;
        return false;
    }

    // Declared before mHold, whose path is built from it.
    std::filesystem::path mResources = KeystrandTest::MakeTempFolder("held-resources");
    PipeHold mHold { mResources / "descriptions.xml" };
};

TEST_F(HeldPopulation, TheOwnFoldersPresetsShowAfterOneTickWhileTheRunGoesOn)
{
    ASSERT_TRUE(mHold.Make());
    // In place before a controller starts, so the population looks for the descriptions here and
    // meets the pipe.
    const KeystrandTest::ScopedResourcesFolder resources(mResources);
    // The counter each round reached by the time of its first tick, keyed by whether the database
    // existed before.
    std::map<bool, int> counters;
    for (const bool databaseExisted : { true, false })
    {
        SCOPED_TRACE(databaseExisted ? "database existed" : "new database");
        mRoot = KeystrandTest::MakeTempFolder("held-population");
        for (int i = 0; i < 3; ++i)
            Write(GetProductName(), "Own " + std::to_string(i));
        Write("Other A", "Other A 0");
        Write("Other B", "Other B 0");
        mController = std::make_unique<PresetBrowserController>(
            (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        ASSERT_NE(mController->GetModel(), nullptr);
        if (mController->GetModel()->instrumentKeys.empty())
            mController->GetModel()->instrumentKeys = { "82" };
        mController->SetDatabaseExisted(databaseExisted);
        const KeystrandTest::LogCapture log({ "gui error" }); // keeps the empty descriptions' errors
        mController->Init(true);
        // A reader at the pipe means that the folders are indexed and the run is stopped there.
        // The rows are written, but no tick has fetched them yet.
        ASSERT_TRUE(mHold.WaitForAReader()) << "the population reached the descriptions";
        EXPECT_FALSE(Listed("Own 0"));

        // A single tick during the run is enough to list the three presets of the own folder.
        mController->timerCallback(0);
        EXPECT_TRUE(mController->IsDatabaseTaskRunning()) << "the run still goes on";
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(Listed("Own " + std::to_string(i))) << i;
        std::string counter;
        std::uint64_t time = 0;
        ASSERT_EQ(mController->GetModel()->GetStatus("UpdateCounter", counter, time), 0);
        // An unwritten counter becomes -1, since std::stoi throws on an empty string.
        counters[databaseExisted] = counter.empty() ? -1 : std::stoi(counter);

        // Lets the run read past the pipe and end. Only then is the preset of the other folder
        // required in the list.
        ReleaseAndFinish(mHold, *mController);
        EXPECT_FALSE(mController->IsDatabaseTaskRunning());
        EXPECT_TRUE(Listed("Other B 0"));
        // Closed before the next round gives mRoot a new folder and database.
        mController.reset();
    }
    // A new database tells the other instances after each instrument folder, an old one once.
    EXPECT_GT(counters[false], counters[true]);
}

/** Instances over one data root that a host opens and closes at once before the one it keeps, as
    plug-in scanners, validators and project loads do; each is closed while its population runs.
    The bundle ships two factory presets. A run is held at the first file it reads, the record of
    the imported legacy projects (a pipe here), so its instance closes before it reached them. */
class ShortLivedInstances : public KeystrandTest::BrowserControllerTest
{
protected:
    void SetUp() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        BrowserControllerTest::SetUp();
        const fs::path resources = KeystrandTest::MakeTempFolder("short-lived-bundle") / "Contents" / "Resources";
        for (const char* name : { "Soft", "Bright" })
        {
            PresetData preset = MakePreset({ "Bank", name, true });
            const std::string path
                = BuildPresetFilePath(preset.mId, (resources / kBundledPresetsFolder / "Keystrand").string(), true);
            ASSERT_TRUE(PresetData::WritePresetFile(path, preset)) << path;
        }
        // BundleRows compares this with the start of stored file paths, so links are resolved and
        // the separators are forward slashes.
        mBundle = fs::canonical(resources / kBundledPresetsFolder).generic_string();
        const fs::path projects = resources / UserPresets::LegacyProjectsFolderName;
        fs::create_directories(projects);
        std::ofstream(projects / UserPresets::LegacyProjectInfoFileName) << "<project/>";
        const fs::path dataRoot = Corvell::Resources::GetInstance()->GetDataRoot();
        fs::create_directories(dataRoot);
        // The pipe stands where the import looks for its record, so opening that record blocks the
        // run.
        mHold = std::make_unique<PipeHold>(dataRoot / UserPresets::ImportedProjectsRecordFileName);
        ASSERT_TRUE(mHold->Make());
        mResources = std::make_unique<KeystrandTest::ScopedResourcesFolder>(resources);
    }

    void TearDown() override
    {
        // A case that failed half-way still closes its instances, held or not.
        for (auto* instance : { &mShortLived, &mKept })
            Close(*instance);
        // SetUp may have stopped before the pipe was made. Otherwise it is removed, because a pipe
        // left in the data root would block whatever opens that path next.
        if (mHold)
            KeystrandTest::RemoveTestPath(mHold->Path());
        mResources.reset();
    }

    // Instances opened with the same name share one database and therefore its status marks. Init
    // runs before the return, so the instance has already decided whether to populate or wait.
    std::unique_ptr<PresetBrowserController> Open(const std::string& databaseName)
    {
        auto instance = std::make_unique<PresetBrowserController>(
            (mRoot / databaseName).string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
        EXPECT_NE(instance->GetModel(), nullptr);
        if (instance->GetModel() != nullptr && instance->GetModel()->instrumentKeys.empty())
            instance->GetModel()->instrumentKeys = { "82" };
        instance->Init(true);
        return instance;
    }

    /** Closes the instance as its host does. A run of its own is let go from the pipe only once
        the instance asked it to stop; held there, the instance cannot go before that. */
    void Close(std::unique_ptr<PresetBrowserController>& instance)
    {
        // An instance without a run of its own has no reader at the pipe, so waiting for one would
        // be pointless; it can be destroyed directly. A null pointer ends here too.
        if (!instance || !instance->IsDatabaseTaskRunning())
        {
            instance.reset();
            return;
        }
        const bool held = mHold->WaitForAReader();
        EXPECT_TRUE(held) << "the run is held";
        std::atomic<bool> closed { false };
        const PresetBrowserController* closing = instance.get();
        // A second thread is needed because the reset below blocks this one until the run has
        // ended, and the run cannot end while the pipe holds it.
        std::thread release([&]
        {
            // The instance may be looked at only while its run is held, as that keeps it alive. If
            // no reader came, it could vanish at any moment, so the check is skipped.
            while (held && !closing->IsStopRequested())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Repeats until the reset has returned, so a run that comes to the pipe late is let
            // through as well.
            while (!closed.load())
            {
                mHold->LetGo();
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        instance.reset();
        closed.store(true);
        // The thread uses locals of this function by reference, so it has to end before they do.
        release.join();
    }

    int BundleRows(PresetBrowserController& instance)
    {
        // instr returning 1 means that the path starts with the bundle folder; unlike LIKE, it
        // treats "%" and "_" in a path as plain characters. The added "/" keeps out a sibling
        // folder whose name merely begins the same way.
        return instance.GetModel()->GetDatabase().QueryInt(
            "SELECT COUNT(*) FROM Preset_Id WHERE instr(file_path, ?) = 1", { mBundle + "/" });
    }

    std::string mBundle;
    std::unique_ptr<PipeHold> mHold;
    std::unique_ptr<KeystrandTest::ScopedResourcesFolder> mResources;
    // Both instances come after the pipe and the resources folder, so they would be destroyed
    // before the things their runs use.
    std::unique_ptr<PresetBrowserController> mShortLived;
    std::unique_ptr<PresetBrowserController> mKept;
};

// Every earlier run is stopped before it indexes the bundle. The kept instance must not take such
// a stopped run for a finished one, or the bundle's presets would be missing from its database.
TEST_F(ShortLivedInstances, TheKeptInstanceHasTheBundlesPresetsWhenTheEarlierRunsWereStopped)
{
    struct Case
    {
        const char* label;
        int shortLived;
        bool keptOpensWhileTheFirstRuns;
    };
    const Case cases[] = {
        { "a second instance within seconds", 1, false },
        { "three short-lived instances before the kept one", 3, false },
        { "the kept instance opened while the first one ran", 1, true },
    };
    const KeystrandTest::LogCapture log({ "init error" }); // the import finds no project beside the record
    int index = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A new name for each case, so rows and marks of the previous case cannot affect this one.
        const std::string database = "short-lived-" + std::to_string(index++) + ".db3";
        for (int i = 0; i < c.shortLived; ++i)
        {
            mShortLived = Open(database);
            if (i == 0)
            {
                // Only the first instance is certain to meet an unclaimed database. Close deals
                // with the later ones whether they run or wait.
                ASSERT_TRUE(mShortLived->IsDatabaseTaskRunning());
                ASSERT_TRUE(mHold->WaitForAReader()) << "the first run is held";
            }
            if (i == 0 && c.keptOpensWhileTheFirstRuns)
            {
                // Opened while the first run holds a fresh claim, so it gets no task of its own
                // yet.
                mKept = Open(database);
                EXPECT_FALSE(mKept->IsDatabaseTaskRunning()) << "it waits for the first run";
            }
            Close(mShortLived);
        }
        if (!mKept)
            mKept = Open(database);
        // With no bundle rows at this point, those counted below can only come from the kept
        // instance's own population.
        ASSERT_EQ(BundleRows(*mKept), 0) << "no run reached the bundle";

        // In the third case the kept instance still has no run here: it first has to find the
        // stopped run's end mark and claim the update itself.
        ReleaseAndFinish(*mHold, *mKept);
        EXPECT_FALSE(mKept->IsDatabaseTaskRunning());
        EXPECT_FALSE(mKept->IsWaitingForDatabaseUpdate());
        EXPECT_EQ(BundleRows(*mKept), 2);
        // The 14 rows are the 2 bundled presets and the 12 of the data root.
        EXPECT_EQ(mKept->GetModel()->GetDatabase().QueryInt("SELECT COUNT(*) FROM Preset_Id"), 14)
            << "and every preset of the data root";
        // Leaves mKept null, which the next case relies on when it decides whether to open a kept
        // instance.
        Close(mKept);
    }
}

} // namespace

namespace
{

/** The browser over real preset files, populating in the background as the product does. */
class PopulationEndTest : public KeystrandTest::BrowserControllerTest
{
protected:
    void SetUp() override
    {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        BrowserControllerTest::SetUp();
    }
};

TEST_F(PopulationEndTest, TheEndOfAPopulationTellsThePresetManagersListenersThatTheListChanged)
{
    struct ListListener : IPresetManager::IListener
    {
        void OnPresetListChanged() override { ++mChanges; }
        void OnPresetLoaded() override {}
        int mChanges = 0;
    } listener;
    // Added before Init, so the listener cannot miss the change reported when the population ends.
    mManager.AddListener(&listener);
    mController = std::make_unique<PresetBrowserController>(
        (mRoot / "db.db3").string(), &mManager, std::vector<std::string> { GetInstrumentDisplayName(82, false) });
    mController->Init(true);
    // The browser's own poll takes the population's end on the message thread.
    for (int i = 0; i < 5000 && listener.mChanges == 0; ++i)
    {
        mController->timerCallback(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(listener.mChanges, 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Preset_Id"), 12) << "the list the listeners read again is whole";
    mController->timerCallback(0);
    EXPECT_EQ(listener.mChanges, 1) << "once";
    // The listener is a local while the manager belongs to the fixture and outlives it, so it has
    // to be taken out before the test returns.
    mManager.RemoveListener(&listener);
}

} // namespace
