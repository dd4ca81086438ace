// The loader's queue, its collapse of stale requests, synchronous loads and its thread's
// start and shutdown, against a manager that records what reaches it.

#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include "jucecorvelllib/src/Preset/BasicPresetParamWrapper.h"
#include "jucecorvelllib/src/Preset/IPresetManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PresetLoadResults.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using Corvell::JuceCorvellLib::PresetData;
using Corvell::JuceCorvellLib::PresetDataId;
using Corvell::WrapperLib::AsyncPresetLoader;
using Corvell::JuceCorvellLib::PresetLoader;
using Corvell::JuceCorvellLib::PresetLoadRequest;

namespace
{
using namespace std::chrono_literals;

/** Records the requests handed over and their step-1 answers; can hold a hand-over until
    released or until the loader stops. Its browser's toolbar records the results. */
class RecordingClient : public Corvell::JuceCorvellLib::IPresetManager
{
public:
    // The plain pointer is taken before the move, since `browser` is empty once ownership has
    // passed to the base class.
    RecordingClient()
    {
        SetPresetParamWrapper(std::make_unique<Corvell::JuceCorvellLib::BasicPresetParamWrapper>());
        auto browser = std::make_unique<KeystrandTest::ResultRecordingBrowser>();
        mBrowser = browser.get();
        SetPresetBrowserController(std::move(browser));
    }

    // Works in three stages: it records the request under the lock, runs step 1 without it, then
    // records the answer under the lock again. With the mutex free during step 1, the test's
    // thread can still evaluate its wait conditions.
    bool LoadPresetAndFinish(PresetData& data, const PresetLoadRequest& request) override
    {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mHandedOver.push_back(request.mPath);
            mHandOverThreads.push_back(std::this_thread::get_id());
            mInstrumentKeys.push_back(data.mId.mInstrumentKey);
            ++mEntered;
            mChanged.notify_all();
            // A stop of the loader does not signal mChanged, so the wait wakes every millisecond
            // to ask for it. Without a loader set, only Release ends the hold.
            while (mHold && !(mLoader != nullptr && mLoader->IsStopRequested()))
                mChanged.wait_for(lock, 1ms);
        }
        const int32_t step = mLoader != nullptr ? mLoader->LoadStep1(data, request, GetPresetParamWrapper())
                                                : PresetLoader::kStepReady;
        const std::lock_guard<std::mutex> lock(mMutex);
        mStepResults.push_back(step);
        // A skipped step still counts as success here; false comes from a failed step or from a
        // test that cleared mValuesLoad.
        return mValuesLoad && step != PresetLoader::kStepFailed;
    }

    // Notes the part and the calling thread, then passes the call on after the lock is gone, so
    // the base class never runs under mMutex.
    void SetPresetModified(std::uint32_t paramId, std::int32_t part, std::int32_t child) override
    {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mModifiedParts.emplace_back(part, std::this_thread::get_id());
            mChanged.notify_all();
        }
        IPresetManager::SetPresetModified(paramId, part, child);
    }

    // Ends the hold for later hand-overs too, not just for the one waiting now.
    void Release()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mHold = false;
        mChanged.notify_all();
    }
    /** Waits for `done`, serving the message thread meanwhile: this thread is it (the
        controller's construction made it so), and results and slot preparations go there. */
    bool WaitFor(const std::function<bool()>& done)
    {
        // The limit turns a condition that never comes true into a false return instead of a hang.
        // `done` runs with mMutex held, so it must not call anything that locks it, such as
        // Release.
        const auto end = std::chrono::steady_clock::now() + 5s;
        for (;;)
        {
            {
                // This scope must end before messages are dispatched: a dispatched message can
                // reach SetPresetModified, which locks the same mutex on this thread.
                std::unique_lock<std::mutex> lock(mMutex);
                if (mChanged.wait_for(lock, 1ms, done))
                    return true;
            }
            Corvell::WrapperLib::LinuxMessageLoop::DispatchPendingMessages();
            if (std::chrono::steady_clock::now() > end)
                return false;
        }
    }
    size_t ResultCount() const { return mBrowser->Results().size(); }
    std::vector<int32_t> Results() const { return mBrowser->Results(); }
    bool WaitForResults(size_t count)
    {
        // Returns as soon as at least `count` results are there, so a test that cares about the
        // exact number has to compare Results itself.
        return WaitFor([&] { return mBrowser->Results().size() >= count; });
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    // Not owned. A test sets it before requests are served if step 1 should run and a hold should
    // notice a stop; while it is null, each hand-over counts as ready.
    AsyncPresetLoader* mLoader = nullptr;
    // Tests set this without the lock, but only before queuing anything, when no hand-over can be
    // reading it.
    bool mHold = false;
    bool mValuesLoad = true;
    // Goes up when a hand-over begins, before any hold, so 1 means that the worker is inside the
    // call. mStepResults grows only once step 1 has answered.
    int mEntered = 0;
    // This vector, mHandOverThreads and mInstrumentKeys grow together under one lock, so the same
    // index in each describes the same hand-over.
    std::vector<std::string> mHandedOver;
    std::vector<std::thread::id> mHandOverThreads;
    std::vector<uint32_t> mInstrumentKeys;
    std::vector<int32_t> mStepResults;
    std::vector<std::pair<int32_t, std::thread::id>> mModifiedParts;
    KeystrandTest::ResultRecordingBrowser* mBrowser = nullptr;
};

// The loaders are locals of the tests, so they are destroyed before the client and the controller
// they were given.
class AsyncPresetLoaderTest : public ::testing::Test
{
protected:
    AsyncPresetLoaderTest() : mFolder(KeystrandTest::MakeTempFolder("loader")) {}

    /** A preset file named `name` holding instrument `key`. */
    std::string WritePreset(const std::string& name, uint32_t key = 82)
    {
        PresetData preset(PresetDataId("Bank", name, "Keys", "Tester"));
        preset.mId.mInstrumentKey = key;
        preset.mParameters["Volume"] = 0.5f;
        const std::string path = (mFolder / name).string();
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value; the
        // path is returned even if writing failed.
        EXPECT_TRUE(PresetData::WritePresetFile(path, preset));
        return path;
    }
    // Nothing checks that the path exists, which lets tests ask for absent files. Tests of
    // synchronous loads take this request and set mAsync to 0.
    static PresetLoadRequest Async(const std::string& path, int32_t part)
    {
        PresetLoadRequest request;
        request.mPath = path;
        request.mPart = part;
        request.mInstrumentKey = 82;
        request.mAsync = 1;
        return request;
    }

    std::filesystem::path mFolder;
    KeystrandTest::BareControllerHolder mController;
    RecordingClient mClient;
    KeystrandTest::LogCapture mLog{ "preset error", "timing error" };
};

TEST_F(AsyncPresetLoaderTest, TenRequestsWaitAndTheEleventhIsDroppedSilently)
{
    mLog.Start({ "preset debug", "timing error" });
    // The false keeps the loader from serving until StartServing is called, so nothing leaves the
    // queue and the count is exact. The paths are never opened and need no files.
    AsyncPresetLoader loader(mClient, mController.mController, false);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(loader.RequestLoad(Async("/p" + std::to_string(i), 1)));
    // The requests /p0 to /p9 fill the ten places. All are for part 1, which shows that stale
    // requests are not collapsed while they are being queued.
    EXPECT_FALSE(loader.RequestLoad(Async("/p10", 1)));
    EXPECT_EQ(loader.GetQueuedCount(), 10u);
    // Fast browsing overruns the ring: the toolbar must not show a failure for it.
    EXPECT_TRUE(mClient.Results().empty());
    EXPECT_EQ(mLog.Count("/p10"), 0u) << mLog.AllLines();
}

// The browser asks whether a newer load still waits when an older one ends: a request waits
// from its queuing until its result is told on the message thread, after what its load posted
// there, or until it is replaced or dropped.
TEST_F(AsyncPresetLoaderTest, ARequestWaitsUntilItsResultIsToldOrItIsReplacedOrDropped)
{
    // A loader not yet serving, over a client of its own.
    struct Rig
    {
        explicit Rig(Corvell::WrapperLib::BaseController* controller) : loader(client, controller, false)
        {
            client.mLoader = &loader;
        }
        // Declared before the loader, which takes a reference to it: the client is built first and
        // destroyed last.
        RecordingClient client;
        AsyncPresetLoader loader;
    };
    {
        SCOPED_TRACE("served");
        Rig rig(mController.mController);
        auto& [client, loader] = rig;
        EXPECT_FALSE(loader.HasLoadWaiting());
        // Holds the worker inside the hand-over, so that the state in the middle of a load can be
        // checked without a race.
        client.mHold = true;
        loader.RequestLoad(Async(WritePreset("held"), 0));
        EXPECT_TRUE(loader.HasLoadWaiting()) << "queued";
        loader.StartServing();
        ASSERT_TRUE(client.WaitFor([&] { return client.mEntered == 1; }));
        EXPECT_TRUE(loader.HasLoadWaiting()) << "being handed over";
        client.Release();
        // This thread is the message thread: the result waits until it serves its messages.
        const auto until = std::chrono::steady_clock::now() + 5s;
        // Sleeps instead of using WaitFor, which would dispatch messages and so deliver the result
        // before the next check.
        while ((loader.IsBusy() || loader.IsRequestInProgress()) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(loader.HasLoadWaiting()) << "served, its result not told yet";
        ASSERT_TRUE(client.WaitForResults(1));
        EXPECT_FALSE(loader.HasLoadWaiting()) << "told";
        loader.Stop();
    }
    {
        SCOPED_TRACE("replaced by a newer request");
        Rig rig(mController.mController);
        auto& [client, loader] = rig;
        // Both requests are for part 0 and are queued before serving starts, so only the newer is
        // handed over. The older gets no result of its own, yet must not be counted as waiting.
        loader.RequestLoad(Async(WritePreset("older"), 0));
        loader.RequestLoad(Async(WritePreset("newer"), 0));
        loader.StartServing();
        ASSERT_TRUE(client.WaitForResults(1));
        EXPECT_FALSE(loader.HasLoadWaiting());
        EXPECT_EQ(client.mHandedOver.size(), 1u);
        loader.Stop();
    }
    {
        SCOPED_TRACE("dropped by a synchronous load");
        Rig rig(mController.mController);
        auto& [client, loader] = rig;
        loader.RequestLoad(Async(WritePreset("queued"), 0));
        PresetLoadRequest sync = Async(WritePreset("now"), 0);
        sync.mAsync = 0;
        // Serving was never started, so the load runs on this thread and the queued request can
        // only have gone by being dropped.
        EXPECT_TRUE(loader.RequestLoad(sync));
        EXPECT_FALSE(loader.HasLoadWaiting());
    }
}

TEST_F(AsyncPresetLoaderTest, StepOneIsSkippedWithoutAController)
{
    // Without the third argument the loader serves from its construction on, with no call to
    // StartServing.
    AsyncPresetLoader loader(mClient, nullptr);
    mClient.mLoader = &loader;
    loader.RequestLoad(Async(WritePreset("alone"), 0));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mStepResults.size() == 1; }));
    EXPECT_EQ(mClient.mStepResults[0], PresetLoader::kStepSkipped);
}

TEST_F(AsyncPresetLoaderTest, OnlyTheNewestWaitingRequestPerPartIsServed)
{
    struct Case
    {
        std::vector<std::pair<std::string, int32_t>> queued; // name, part
        std::vector<std::string> served;
    };
    // Part 0 outdates older requests for other parts: in the first case "b" removes "a", while "c"
    // came later and stays. The rest are served by rising part, not by age: in the second case "c"
    // for part 1 goes before "b" for part 2, which replaced "a". In the last case the request for
    // part 3 is not served.
    const Case cases[] = {
        { { { "a", 1 }, { "b", 0 }, { "c", 2 } }, { "b", "c" } },
        { { { "a", 2 }, { "b", 2 }, { "c", 1 } }, { "c", "b" } },
        { { { "a", 0 }, { "b", 0 } }, { "b" } },
        { { { "a", 3 }, { "b", 1 } }, { "b" } },
    };
    for (const Case& c : cases)
    {
        // A new client and loader for each case, so mHandedOver starts out empty.
        RecordingClient client;
        AsyncPresetLoader loader(client, mController.mController, false);
        client.mLoader = &loader;
        for (const auto& [name, part] : c.queued)
            loader.RequestLoad(Async(WritePreset(name), part));
        // Started only once all requests are queued; otherwise the worker could serve an old one
        // before its replacement arrives.
        loader.StartServing();
        ASSERT_TRUE(client.WaitForResults(c.served.size()));
        // Ends the worker, so mHandedOver can be read below without the mutex.
        loader.Stop();
        std::vector<std::string> served;
        for (const std::string& path : client.mHandedOver)
            served.push_back(std::filesystem::path(path).filename().string());
        EXPECT_EQ(served, c.served);
    }
}

TEST_F(AsyncPresetLoaderTest, MissingFilesAndRefusedHandOversAreReportedWithTheirCodes)
{
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    // Makes the manager refuse the preset that does exist, which gives kInitFailed; the absent
    // file gives kInitFileMissing.
    mClient.mValuesLoad = false;
    const std::string missing = (mFolder / "missing").string();
    const std::string present = WritePreset("present");
    loader.RequestLoad(Async(missing, 0));
    // Waits for each result before sending the next request, so that the two cannot affect each
    // other and the codes arrive in a known order.
    ASSERT_TRUE(mClient.WaitForResults(1));
    loader.RequestLoad(Async(present, 1));
    ASSERT_TRUE(mClient.WaitForResults(2));
    EXPECT_EQ(mClient.Results(), (std::vector<int32_t>{ PresetLoader::kInitFileMissing, PresetLoader::kInitFailed }));
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(AsyncPresetLoaderTest, APartServedOnTheWorkerIsMarkedModifiedOnTheMessageThread)
{
    // The edited state and its change record belong to the message thread: the worker must
    // not write them while the editor reads them.
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    loader.RequestLoad(Async(WritePreset("part"), 2));
    // Waits for the mark as well as the result, as both arrive through the message thread.
    ASSERT_TRUE(mClient.WaitFor([&] { return !mClient.mModifiedParts.empty() && mClient.ResultCount() == 1; }));
    ASSERT_EQ(mClient.mHandOverThreads.size(), 1u);
    EXPECT_NE(mClient.mHandOverThreads[0], std::this_thread::get_id());
    ASSERT_EQ(mClient.mModifiedParts.size(), 1u);
    EXPECT_EQ(mClient.mModifiedParts[0].first, 2);
    EXPECT_EQ(mClient.mModifiedParts[0].second, std::this_thread::get_id());
    EXPECT_TRUE(mClient.IsCurrentPresetModified());
}

TEST_F(AsyncPresetLoaderTest, AMissingPartFileEmptiesThatPartOfACopyMadeOnTheMessageThread)
{
    PresetData current(PresetDataId("Bank", "", "Keys", "Tester"));
    current.mId.mInstrumentKey = 82;
    // Gives the edited preset a Multi layout, so that there are parts of which one can be emptied.
    ASSERT_TRUE(current.ConvertPresetToPatcherySlot(1, Corvell::JuceCorvellLib::eMode_Multi));
    mClient.GetEditedPreset() = current;

    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    // For a part, an absent file is no failure: there is still one hand-over, and the result is
    // kInitPrepared. The same request for part 0 gives kInitFileMissing.
    loader.RequestLoad(Async((mFolder / "gone").string(), 2));
    ASSERT_TRUE(mClient.WaitFor([&] { return !mClient.mModifiedParts.empty() && mClient.ResultCount() == 1; }));
    ASSERT_EQ(mClient.mHandedOver.size(), 1u);
    EXPECT_EQ(mClient.mModifiedParts[0].second, std::this_thread::get_id());
    EXPECT_EQ(mClient.Results(), (std::vector<int32_t>{ PresetLoader::kInitPrepared }));
}

TEST_F(AsyncPresetLoaderTest, ASynchronousRequestDropsTheQueueAndLoadsInTheCallersThread)
{
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    mClient.mHold = true;
    loader.RequestLoad(Async(WritePreset("first"), 1));
    // Makes sure that the worker already holds "first"; otherwise the later requests could replace
    // it in the queue.
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    loader.RequestLoad(Async(WritePreset("queued1"), 1));
    loader.RequestLoad(Async(WritePreset("queued2"), 2));

    PresetLoadRequest sync = Async(WritePreset("sync"), 0);
    sync.mAsync = 0;
    // This thread will be inside RequestLoad, so another has to end the hold, which also applies
    // to a hand-over made by the caller. The pause gives the synchronous request time to clear the
    // queue before the first load reaches step 1.
    std::thread releaser([&] {
        std::this_thread::sleep_for(30ms);
        mClient.Release();
    });
    EXPECT_TRUE(loader.RequestLoad(sync));
    releaser.join();

    EXPECT_EQ(loader.GetQueuedCount(), 0u);
    // Only "first" and "sync" reached the manager; the two queued presets were dropped.
    ASSERT_EQ(mClient.mHandedOver.size(), 2u);
    EXPECT_EQ(std::filesystem::path(mClient.mHandedOver[1]).filename(), "sync");
    EXPECT_EQ(mClient.mHandOverThreads[1], std::this_thread::get_id());
    // The first load's step 1 saw the clear and gave up.
    EXPECT_EQ(mClient.mStepResults[0], PresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mStepResults[1], PresetLoader::kStepReady);
    EXPECT_EQ(loader.GetLastLoadedPath(), sync.mPath);
}

TEST_F(AsyncPresetLoaderTest, OnlyASynchronousHandOverTellsTheBrowser)
{
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    loader.RequestLoad(Async(WritePreset("async"), 0));
    // The asynchronous load has to finish first, or the synchronous request would drop it and the
    // test would say nothing about it.
    ASSERT_TRUE(mClient.WaitForResults(1));
    PresetLoadRequest sync = Async(WritePreset("sync"), 1);
    sync.mAsync = 0;
    EXPECT_TRUE(loader.RequestLoad(sync));
    // One entry for two loads: the one from the synchronous request.
    EXPECT_EQ(mClient.mBrowser->HandedOver(), (std::vector<bool>{ true }));
}

TEST_F(AsyncPresetLoaderTest, ASynchronousLoadWithoutABrowserFailsWithoutThrowing)
{
    // Results go to the browser, so with it taken away the checks below rely on mHandedOver and
    // the log.
    mClient.SetPresetBrowserController(nullptr);
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    PresetLoadRequest sync = Async(WritePreset("sync"), 0);
    sync.mAsync = 0;
    // Starts as true, so the check for false passes only if RequestLoad really returned false.
    bool loaded = true;
    EXPECT_NO_THROW(loaded = loader.RequestLoad(sync));
    EXPECT_FALSE(loaded);
    EXPECT_EQ(mClient.mHandedOver.size(), 1u) << "the preset went to the manager first";
    EXPECT_TRUE(mLog.HasLine("preset", "error", "The preset Browser Controller hasn't been created yet"));
    // Whatever the load posted to the message thread must also cope with there being no browser.
    EXPECT_NO_THROW(Corvell::WrapperLib::LinuxMessageLoop::DispatchPendingMessages());
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(AsyncPresetLoaderTest, APresetNewerThanTheProductIsReportedAsFailed)
{
    PresetData preset(PresetDataId("Bank", "future", "Keys", "Tester"));
    preset.mId.mInstrumentKey = 82;
    preset.mId.mInstrumentVersion = "2.0.0";
    const std::string path = (mFolder / "future").string();
    ASSERT_TRUE(PresetData::WritePresetFile(path, preset));

    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    loader.RequestLoad(Async(path, 0));
    ASSERT_TRUE(mClient.WaitForResults(1));
    EXPECT_EQ(mClient.Results(), (std::vector<int32_t>{ PresetLoader::kInitFailed }));
    // The result code is the same as for a refused hand-over; the empty list shows that this
    // preset was turned down before it reached the manager.
    EXPECT_TRUE(mClient.mHandedOver.empty());
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(AsyncPresetLoaderTest, ARequestQueuedWhileStepOneRunsMakesItSkip)
{
    AsyncPresetLoader loader(mClient, mController.mController);
    mClient.mLoader = &loader;
    mClient.mHold = true;
    loader.RequestLoad(Async(WritePreset("old"), 2));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    // Queued for the same part while "old" is still held, so step 1 of "old" finds a newer request
    // when it runs after the release.
    loader.RequestLoad(Async(WritePreset("new"), 2));
    mClient.Release();
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mStepResults.size() == 2; }));
    EXPECT_EQ(mClient.mStepResults[0], PresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mStepResults[1], PresetLoader::kStepReady);
}

TEST_F(AsyncPresetLoaderTest, StopDuringALoadEndsItAndJoins)
{
    auto loader = std::make_unique<AsyncPresetLoader>(mClient, mController.mController);
    mClient.mLoader = loader.get();
    mClient.mHold = true;
    loader->RequestLoad(Async(WritePreset("held"), 0));
    // The worker may take "held" before this arrives or find both and keep the newer. The checks
    // hold either way, as they look at the number of hand-overs and not at the name.
    loader->RequestLoad(Async(WritePreset("never"), 0));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    const auto before = std::chrono::steady_clock::now();
    // Release is never called: the hold ends because the client sees the stop request, and step 1
    // then skips. The request still queued must not be served.
    loader->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(loader->IsRunning());
    ASSERT_EQ(mClient.mStepResults.size(), 1u);
    EXPECT_EQ(mClient.mStepResults[0], PresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mHandedOver.size(), 1u);
    // Destroying a loader that has already been stopped must work as well.
    loader.reset();
}

TEST_F(AsyncPresetLoaderTest, RequestsFromManyThreadsAllReachTheQueue)
{
    AsyncPresetLoader loader(mClient, mController.mController, false);
    std::vector<std::thread> threads;
    std::atomic<int> accepted{ 0 };
    // Four threads send five requests each, 20 for ten places. Which ones get in depends on
    // timing, so only the totals are checked. `t` is captured by copy because the loop goes on
    // changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5; ++i)
                if (loader.RequestLoad(Async("/t" + std::to_string(t) + "-" + std::to_string(i), 1)))
                    ++accepted;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(accepted.load(), 10);
    EXPECT_EQ(loader.GetQueuedCount(), 10u);
    // Results are told on this thread, so the zero below would prove nothing if posted messages
    // had not been served first.
    Corvell::WrapperLib::LinuxMessageLoop::DispatchPendingMessages();
    EXPECT_EQ(mClient.ResultCount(), 0u) << "the ten dropped requests are not reported";
}

TEST_F(AsyncPresetLoaderTest, InstrumentKeysOutsideTheCatalogueBecomeNone)
{
    AsyncPresetLoader loader(mClient, mController.mController);
    // The file holds key 250 while the request says 82. The manager receives 0, so the key in the
    // file is the one that is checked and replaced.
    loader.RequestLoad(Async(WritePreset("wild", 250), 0));
    ASSERT_TRUE(mClient.WaitForResults(1));
    ASSERT_EQ(mClient.mInstrumentKeys.size(), 1u);
    EXPECT_EQ(mClient.mInstrumentKeys[0], 0u);
}

} // namespace
