#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "jucecorvelllib/src/PresetBrowser/PresetBrowserController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>

namespace
{

using namespace Corvell::JuceCorvellLib;

std::uint64_t SecondsAgo(std::int64_t seconds)
{
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    return static_cast<std::uint64_t>(now - seconds);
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
    explicit MarksController(IPresetManager* manager) : PresetBrowserController("db.db3", manager, {}) {}
    // The task runs this class's population: it must end before these members go.
    ~MarksController() override { StopPendingTask(); }

    void UpdateSmartFilledControllers(bool refilter) override { mFilterRefreshes.push_back(refilter); }
    void UpdatePresetList(bool, bool) override { ++mListQueries; }

    int mClaimCode = 0;
    std::string mClaimedBefore;
    std::uint64_t mClaimedTime = 0;
    std::map<std::string, std::string> mMarks;
    bool mMarksReadable = true;
    int mSynchronousPopulations = 0;
    bool mPopulationThrows = false;
    std::atomic<bool> mReleasePopulation {true};
    std::vector<bool> mFilterRefreshes;
    int mListQueries = 0;

protected:
    void PopulateDatabase(bool onCallerThread) override
    {
        if (onCallerThread)
        {
            ++mSynchronousPopulations;
            return;
        }
        while (!mReleasePopulation.load() && !IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (mPopulationThrows)
            throw std::runtime_error("disk gone");
    }
    int ClaimUpdateMark(std::string& previousValue, std::uint64_t& previousTime) override
    {
        previousValue = mClaimedBefore;
        previousTime = mClaimedTime;
        return mClaimCode;
    }
    int ReadStatusMark(const std::string& name, std::string& value, std::uint64_t& time) override
    {
        time = 0;
        if (!mMarksReadable)
            return 1;
        value = mMarks[name];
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
        for (int i = 0; i < 5000 && controller.IsPopulating(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The task clears the flag as its last step; its result is ready a moment later.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    /** Starts the controller while another instance claimed the database update 3 s ago. */
    static void InitWhileAnotherPopulates(MarksController& controller)
    {
        controller.mClaimedBefore = "1";
        controller.mClaimedTime = SecondsAgo(3);
        controller.Init(true);
    }

    ReadyCountingManager mManager;
};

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
    };
    const Case cases[] = {
        {"first start", 0, "", -1, true, 0, 1, 1000, true},
        {"another instance populates", 0, "1", 30, true, 0, 0, 500, true},
        {"a dead claim is taken over", 0, "1", 121, true, 0, 1, 1000, true},
        {"a population just ended", 0, "0", 5, true, 0, 0, 500, false},
        {"test host populates at once", 0, "0", 5, false, 1, 0, 0, false},
        {"an unreadable mark waits", 1, "", -1, true, 0, 0, 500, true},
        {"an old end mark populates", 0, "0", 60, true, 0, 1, 1000, true},
    };
    for (const auto& c : cases)
    {
        MarksController controller(&mManager);
        controller.mClaimCode = c.code;
        controller.mClaimedBefore = c.before;
        controller.mClaimedTime = c.age < 0 ? 0 : SecondsAgo(c.age);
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
    controller.mMarks["DBUpdate"] = "1";
    controller.timerCallback(0);
    EXPECT_TRUE(controller.mFilterRefreshes.empty());

    // Another instance added presets.
    controller.mMarks["UpdateCounter"] = "7";
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes, std::vector<bool> {false});
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes.size(), 1u);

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
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 0);
    EXPECT_TRUE(controller.IsPopulating());

    // Unreadable marks change nothing; the next tick tries again.
    controller.mMarksReadable = false;
    controller.mMarks["DBUpdate"] = "0";
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 0);

    controller.mMarksReadable = true;
    controller.timerCallback(0);
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_FALSE(controller.IsPopulating());
}

TEST_F(PresetBrowserControllerLifecycle, RefreshRequestRefiltersAndRequeries)
{
    MarksController controller(&mManager);
    InitWhileAnotherPopulates(controller);
    controller.RequestRefresh();
    controller.timerCallback(0);
    EXPECT_EQ(controller.mFilterRefreshes, std::vector<bool> {false});
    EXPECT_EQ(controller.mListQueries, 1);
    controller.timerCallback(0);
    EXPECT_EQ(controller.mListQueries, 1);
}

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
    for (int i = 0; i < 5000 && controller.IsDatabaseTaskRunning(); ++i)
    {
        controller.timerCallback(0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(controller.IsDatabaseTaskRunning());
    // The population's end marks are what clear the flag after its own failure.
    EXPECT_TRUE(controller.IsPopulating());
    EXPECT_TRUE(controller.isTimerRunning(0));
    controller.mMarks["DBUpdate"] = "0";
    controller.timerCallback(0);
    EXPECT_FALSE(controller.IsPopulating());
}

TEST_F(PresetBrowserControllerLifecycle, FirstPollFinishesAnEndedTaskOnly)
{
    MarksController controller(&mManager);
    controller.Init(true);
    WaitForTaskEnd(controller);
    controller.PollPendingTask();
    EXPECT_EQ(mManager.mReady, 1);
    EXPECT_TRUE(controller.mFilterRefreshes.empty());
    controller.PollPendingTask();
    EXPECT_EQ(mManager.mReady, 1);

    MarksController waiting(&mManager);
    InitWhileAnotherPopulates(waiting);
    waiting.SetBrowserShown(true);
    EXPECT_EQ(waiting.mFilterRefreshes, std::vector<bool> {true});
}

TEST_F(PresetBrowserControllerLifecycle, ClosingDuringPopulationStopsAndWaitsForIt)
{
    auto controller = std::make_unique<MarksController>(&mManager);
    controller->mReleasePopulation = false;
    controller->Init(true);
    ASSERT_TRUE(controller->IsDatabaseTaskRunning());
    controller.reset(); // returns only once the task saw the stop request and ended
    SUCCEED();
}

} // namespace
