// The loader's queue, its collapse of stale requests, synchronous loads and its thread's
// start and shutdown, against a client that records what reaches it.

#include "wrapperlib/src/Preset/AsyncPresetLoader.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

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
using Corvell::WrapperLib::PresetLoadRequest;

namespace
{
using namespace std::chrono_literals;

/** Records the requests handed over and their step-1 answers; can hold a hand-over until
    released or until the loader stops. */
class RecordingClient : public Corvell::WrapperLib::IPresetLoadClient
{
public:
    bool LoadPresetAndFinish(PresetData& data, const PresetLoadRequest& request) override
    {
        {
            std::unique_lock<std::mutex> lock(mMutex);
            mHandedOver.push_back(request.mPath);
            mHandOverThreads.push_back(std::this_thread::get_id());
            mInstrumentKeys.push_back(data.mId.mInstrumentKey);
            ++mEntered;
            mChanged.notify_all();
            while (mHold && !(mLoader != nullptr && mLoader->IsStopRequested()))
                mChanged.wait_for(lock, 1ms);
        }
        const int32_t step = mLoader != nullptr ? mLoader->LoadStep1(data, request) : AsyncPresetLoader::kStepReady;
        const std::lock_guard<std::mutex> lock(mMutex);
        mStepResults.push_back(step);
        return step != AsyncPresetLoader::kStepFailed;
    }
    bool LoadPresetValues(PresetData&, const PresetLoadRequest&) override { return mValuesLoad; }
    void OnPresetLoadResult(const PresetLoadRequest& request, int32_t result) override
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mResults.emplace_back(request.mPath, result);
        mChanged.notify_all();
    }

    void Release()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mHold = false;
        mChanged.notify_all();
    }
    bool WaitFor(const std::function<bool()>& done)
    {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, 5s, done);
    }
    size_t ResultCount()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mResults.size();
    }

    std::mutex mMutex;
    std::condition_variable mChanged;
    AsyncPresetLoader* mLoader = nullptr;
    bool mHold = false;
    bool mValuesLoad = true;
    int mEntered = 0;
    std::vector<std::string> mHandedOver;
    std::vector<std::thread::id> mHandOverThreads;
    std::vector<uint32_t> mInstrumentKeys;
    std::vector<int32_t> mStepResults;
    std::vector<std::pair<std::string, int32_t>> mResults;
};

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
        EXPECT_TRUE(PresetData::WritePresetFile(path, preset));
        return path;
    }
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
    RecordingClient mClient;
    KeystrandTest::LogCapture mLog{ "preset error", "timing error" };
};

TEST_F(AsyncPresetLoaderTest, TenRequestsWaitAndTheEleventhIsDroppedAndReported)
{
    AsyncPresetLoader loader(mClient, false);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(loader.RequestLoad(Async("/p" + std::to_string(i), 1)));
    EXPECT_FALSE(loader.RequestLoad(Async("/p10", 1)));
    EXPECT_EQ(loader.GetQueuedCount(), 10u);
    ASSERT_EQ(mClient.mResults.size(), 1u);
    EXPECT_EQ(mClient.mResults[0], std::make_pair(std::string("/p10"), int32_t(Corvell::WrapperLib::kPresetLoadFailed)));
}

TEST_F(AsyncPresetLoaderTest, OnlyTheNewestWaitingRequestPerPartIsServed)
{
    struct Case
    {
        std::vector<std::pair<std::string, int32_t>> queued; // name, part
        std::vector<std::string> served;
    };
    const Case cases[] = {
        { { { "a", 1 }, { "b", 0 }, { "c", 2 } }, { "b", "c" } },
        { { { "a", 2 }, { "b", 2 }, { "c", 1 } }, { "c", "b" } },
        { { { "a", 0 }, { "b", 0 } }, { "b" } },
        { { { "a", 3 }, { "b", 1 } }, { "b" } },
    };
    for (const Case& c : cases)
    {
        RecordingClient client;
        AsyncPresetLoader loader(client, false);
        client.mLoader = &loader;
        for (const auto& [name, part] : c.queued)
            loader.RequestLoad(Async(WritePreset(name), part));
        loader.StartServing();
        ASSERT_TRUE(client.WaitFor([&] { return client.mResults.size() >= c.served.size(); }));
        loader.Stop();
        std::vector<std::string> served;
        for (const std::string& path : client.mHandedOver)
            served.push_back(std::filesystem::path(path).filename().string());
        EXPECT_EQ(served, c.served);
    }
}

TEST_F(AsyncPresetLoaderTest, MissingFilesAndRefusedHandOversAreReportedWithTheirCodes)
{
    AsyncPresetLoader loader(mClient);
    mClient.mLoader = &loader;
    mClient.mValuesLoad = false;
    const std::string missing = (mFolder / "missing").string();
    const std::string present = WritePreset("present");
    loader.RequestLoad(Async(missing, 1));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mResults.size() == 1; }));
    loader.RequestLoad(Async(present, 1));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mResults.size() == 2; }));
    EXPECT_EQ(mClient.mResults[0].second, Corvell::WrapperLib::kPresetLoadFileMissing);
    EXPECT_EQ(mClient.mResults[1].second, Corvell::WrapperLib::kPresetLoadFailed);
    EXPECT_FALSE(loader.IsRequestInProgress());
}

TEST_F(AsyncPresetLoaderTest, ASynchronousRequestDropsTheQueueAndLoadsInTheCallersThread)
{
    AsyncPresetLoader loader(mClient);
    mClient.mLoader = &loader;
    mClient.mHold = true;
    loader.RequestLoad(Async(WritePreset("first"), 1));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    loader.RequestLoad(Async(WritePreset("queued1"), 1));
    loader.RequestLoad(Async(WritePreset("queued2"), 2));

    PresetLoadRequest sync = Async(WritePreset("sync"), 0);
    sync.mAsync = 0;
    std::thread releaser([&] {
        std::this_thread::sleep_for(30ms);
        mClient.Release();
    });
    EXPECT_TRUE(loader.RequestLoad(sync));
    releaser.join();

    EXPECT_EQ(loader.GetQueuedCount(), 0u);
    ASSERT_EQ(mClient.mHandedOver.size(), 2u);
    EXPECT_EQ(std::filesystem::path(mClient.mHandedOver[1]).filename(), "sync");
    EXPECT_EQ(mClient.mHandOverThreads[1], std::this_thread::get_id());
    // The first load's step 1 saw the clear and gave up.
    EXPECT_EQ(mClient.mStepResults[0], AsyncPresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mStepResults[1], AsyncPresetLoader::kStepReady);
    EXPECT_EQ(loader.GetLastLoadedPath(), sync.mPath);
}

TEST_F(AsyncPresetLoaderTest, ARequestQueuedWhileStepOneRunsMakesItSkip)
{
    AsyncPresetLoader loader(mClient);
    mClient.mLoader = &loader;
    mClient.mHold = true;
    loader.RequestLoad(Async(WritePreset("old"), 2));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    loader.RequestLoad(Async(WritePreset("new"), 2));
    mClient.Release();
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mStepResults.size() == 2; }));
    EXPECT_EQ(mClient.mStepResults[0], AsyncPresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mStepResults[1], AsyncPresetLoader::kStepReady);
}

TEST_F(AsyncPresetLoaderTest, StopDuringALoadEndsItAndJoins)
{
    auto loader = std::make_unique<AsyncPresetLoader>(mClient);
    mClient.mLoader = loader.get();
    mClient.mHold = true;
    loader->RequestLoad(Async(WritePreset("held"), 0));
    loader->RequestLoad(Async(WritePreset("never"), 0));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mEntered == 1; }));
    const auto before = std::chrono::steady_clock::now();
    loader->Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 2s);
    EXPECT_FALSE(loader->IsRunning());
    ASSERT_EQ(mClient.mStepResults.size(), 1u);
    EXPECT_EQ(mClient.mStepResults[0], AsyncPresetLoader::kStepSkipped);
    EXPECT_EQ(mClient.mHandedOver.size(), 1u);
    loader.reset();
}

TEST_F(AsyncPresetLoaderTest, RequestsFromManyThreadsAllReachTheQueue)
{
    AsyncPresetLoader loader(mClient, false);
    std::vector<std::thread> threads;
    std::atomic<int> accepted{ 0 };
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
    EXPECT_EQ(mClient.ResultCount(), 10u);
}

TEST_F(AsyncPresetLoaderTest, InstrumentKeysOutsideTheCatalogueBecomeNone)
{
    AsyncPresetLoader loader(mClient);
    loader.RequestLoad(Async(WritePreset("wild", 250), 0));
    ASSERT_TRUE(mClient.WaitFor([&] { return mClient.mResults.size() == 1; }));
    ASSERT_EQ(mClient.mInstrumentKeys.size(), 1u);
    EXPECT_EQ(mClient.mInstrumentKeys[0], 0u);
}

} // namespace
