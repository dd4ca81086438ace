/*
 * Drives PlugInEngineCache with fake engines and checks which ones it creates, keeps, evicts,
 * hands out and destroys. The tests give the cache limits per processor id plus a total through
 * SetSettings, then either call InitEngineCache to fill and trim it or move slots in and out with
 * ReturnHandlerToCache and TakeFromCache. FakeOwner plays the other side: it reports the engines
 * sitting in slots, which count against the same limits, and creates handlers on request. The
 * engines report to the owner's EngineEvents, so a test can still read what happened to an engine
 * that is gone. Processor names and the main processor come from a process-wide descriptor table,
 * which the fixture refills for each test.
 */
#include "wrapperlib/src/CorvellProcessor/PlugInEngineCache.h"

#include "tests/support/LogCapture.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

using namespace Corvell;
using namespace Corvell::WrapperLib;
using KeystrandTest::LogCapture;

namespace
{

// Kept outside the engines because an engine deletes itself in Destroy and its count has to
// survive that. The counters are atomic since the cache creates engines on pool threads.
struct EngineEvents
{
    std::atomic<int> entered{0};
    std::atomic<int> left{0};
    std::atomic<int> destroyed{0};
};

// Set-up calls succeed and parameter or data calls are refused, so the cache notices and the
// destruction are the calls that leave a trace.
class FakeProcessor final : public Processor::IProcessor
{
public:
    explicit FakeProcessor(EngineEvents& events) : mEvents(events) {}
    const Processor::Info& GetInfo() override { return mInfo; }
    bool SetUpProcessing(const Processor::ProcessSetup&) override { return true; }
    bool Init(Processor::IProcessorHandler*, void*, int32_t) override { return true; }
    bool Terminate() override { return true; }
    bool GetParameterValue(int32_t, float&) override { return false; }
    bool SetParameterValue(int32_t, float) override { return false; }
    bool GetData(int32_t, void*, uint32_t&) override { return false; }
    bool SetData(int32_t, const void*, uint32_t) override { return false; }
    bool GetParameterInfo(uint32_t, int32_t&, Processor::ParameterInfo&) override { return false; }
    // Counts first: after the delete, mEvents is no longer there to be read. Deleting itself
    // requires that the engine came from new, as in FakeFactory::CreateProcessor.
    void Destroy() noexcept override
    {
        ++mEvents.destroyed;
        delete this;
    }
    bool SendMidiEvent(const Processor::MIDIPacket&) override { return true; }
    uint32_t GetBlockSize(float) override { return 0; }
    bool OnEnterCache() override
    {
        ++mEvents.entered;
        return true;
    }
    bool OnLeaveCache() override
    {
        ++mEvents.left;
        return true;
    }

private:
    // Not owned; the counters must outlive every engine that refers to them.
    EngineEvents& mEvents;
    Processor::Info mInfo;
};

class FakeFactory final : public Processor::IProcessorFactory
{
public:
    explicit FakeFactory(EngineEvents& events) : mEvents(events) {}
    Processor::IProcessor* CreateProcessor() override { return new FakeProcessor(mEvents); }
    // Does nothing because the factory is a plain member of FakeOwner and dies with it; a delete
    // here would free memory that never came from new.
    void Destroy() noexcept override {}

private:
    EngineEvents& mEvents;
};

/** A handler over a fake engine that reports `version` as its interface version. */
class FakeHandler final : public PlugInHandler
{
public:
    // The version is written after the base constructor has run, so it replaces whatever the base
    // put into mInfo. It decides whether the engine hears about entering and leaving the cache: 5
    // stays silent, 6 and 8 are notified.
    FakeHandler(Processor::IProcessorFactory* factory, uint32_t version) : PlugInHandler("fake", 0, factory)
    {
        mInfo.mVersion = version;
    }
};

/** The manager's side: slots, and handler creation that fails for ids without a factory. */
class FakeOwner final : public IEngineCacheOwner
{
public:
    // Goes by the processor id alone, so a slot without a handler counts here but not in
    // CountSlotHandlers. With piano and strings live and another piano outgoing, this gives 2 for
    // piano, while CountLiveSlots gives 1.
    uint32_t CountSlotEngines(int32_t id) const override
    {
        return CountIf(mLive, [id](const PlugInSlot& s) { return s.mProcessorId == id; })
               + CountIf(mOutgoing, [id](const PlugInSlot& s) { return s.mProcessorId == id; });
    }
    uint32_t CountSlotHandlers() const override
    {
        return CountIf(mLive, [](const PlugInSlot& s) { return s.mHandler != nullptr; })
               + CountIf(mOutgoing, [](const PlugInSlot& s) { return s.mHandler != nullptr; });
    }
    uint32_t CountLiveSlots(int32_t id) const override
    {
        return CountIf(mLive, [id](const PlugInSlot& s) { return s.mProcessorId == id; });
    }
    uint32_t CountLiveHandlers() const override
    {
        return CountIf(mLive, [](const PlugInSlot& s) { return s.mHandler != nullptr; });
    }
    // Runs on several pool threads at once during a fill. The lock covers the set and the vector;
    // mCreations is atomic and needs none. The slot's processor id is left alone, and on failure
    // its handler is too.
    bool CreateHandler(PlugInSlot& slot, int32_t id, int32_t key, bool legacy) override
    {
        {
            std::lock_guard lock(mMutex);
            mCreationThreads.insert(std::this_thread::get_id());
            mKeys.push_back({id, key});
            EXPECT_FALSE(legacy);
        }
        // Raised before the factory check, so it counts attempts, including those that fail.
        ++mCreations;
        // Read without the lock, so a test has to fill mNoFactory before it starts a fill.
        if (mNoFactory.count(id) != 0)
            return false;
        slot.mHandler = std::make_unique<FakeHandler>(&mFactory, mVersion);
        return true;
    }

    PlugInSlot MakeSlot(int32_t id) { return PlugInSlot{id, std::make_unique<FakeHandler>(&mFactory, mVersion)}; }
    void AddLive(int32_t id) { mLive.push_back(MakeSlot(id)); }

    // The order of these members matters: they are destroyed in reverse, so the slots with their
    // handlers go before the factory and the counters they use.
    EngineEvents mEvents;
    FakeFactory mFactory{mEvents};
    uint32_t mVersion = 6;
    std::vector<PlugInSlot> mLive;
    std::vector<PlugInSlot> mOutgoing;
    std::set<int32_t> mNoFactory;
    std::atomic<int> mCreations{0};
    std::mutex mMutex;
    std::set<std::thread::id> mCreationThreads;
    // Pairs of id and key in the order the threads got the lock, which differs from run to run;
    // check the pairs, not their positions.
    std::vector<std::pair<int32_t, int32_t>> mKeys;

private:
    template <typename Pred>
    static uint32_t CountIf(const std::vector<PlugInSlot>& slots, Pred pred)
    {
        return static_cast<uint32_t>(std::count_if(slots.begin(), slots.end(), pred));
    }
};

// These ids match the order in which SetUp adds the descriptors, starting at 0. Reordering the Add
// calls means changing the constants as well.
constexpr int32_t kMain = 0;
constexpr int32_t kPiano = 1;
constexpr int32_t kStrings = 2;

class EngineCacheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The table is shared by the whole process, so entries left by another test would shift
        // the ids the constants rely on.
        mDescriptors->ClearForTesting();
        // The last argument marks the main processor, which several tests expect to be treated
        // differently from the others.
        ASSERT_TRUE(mDescriptors->Add("engines/main.so", "Main", true));
        ASSERT_TRUE(mDescriptors->Add("engines/piano.so", "Piano", false));
        ASSERT_TRUE(mDescriptors->Add("engines/strings.so", "Strings", false));
    }
    void TearDown() override { mDescriptors->ClearForTesting(); }

    ProcessorDescriptors* mDescriptors = ProcessorDescriptors::GetInstance();
    FakeOwner mOwner;
    // Declared after mOwner so that it is destroyed first: the engines still cached report to
    // counters that live in the owner.
    PlugInEngineCache mCache{mOwner};
};

TEST_F(EngineCacheTest, DisabledCacheDestroysNonMainButKeepsMainEngine)
{
    // A total of 0 wins over piano's minimum of 1, so the fill creates nothing.
    mCache.SetSettings({{kPiano, {1, 2}}}, 0);
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.GetCachedCount(), 0u);

    EXPECT_FALSE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    EXPECT_EQ(mOwner.mEvents.destroyed.load(), 1);
    EXPECT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kMain)));
    EXPECT_EQ(mCache.GetCachedCount(), 1u);
    EXPECT_EQ(mOwner.mEvents.entered.load(), 1);

    // Being main lets an engine into a cache without room, but a new init trims it again:
    // destroyed goes from 1, the refused piano, to 2.
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.GetCachedCount(), 0u);
    EXPECT_EQ(mOwner.mEvents.destroyed.load(), 2);
}

TEST_F(EngineCacheTest, MinCountAboveMaxCountIsLoweredBeforeCreating)
{
    // The minimum of 5 is cut to the maximum of 2, so two engines are created instead of five. The
    // total of 10 is high enough not to play a part.
    mCache.SetSettings({{kPiano, {5, 2}}}, 10);
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.GetLimits().at(kPiano).min_count, 2u);
    EXPECT_EQ(mOwner.mCreations.load(), 2);
    EXPECT_EQ(mCache.CountCached(kPiano), 2u);
    EXPECT_EQ(mOwner.mEvents.entered.load(), 2);
}

TEST_F(EngineCacheTest, FillCountsEnginesAlreadyInLiveSlots)
{
    mOwner.AddLive(kPiano);
    // One piano is already live, so a minimum of 2 asks for one more. CountEngines then gives 2,
    // one in a slot and one cached.
    mCache.SetSettings({{kPiano, {2, 3}}}, 4);
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.CountCached(kPiano), 1u);
    EXPECT_EQ(mCache.CountEngines(kPiano), 2u);
}

TEST_F(EngineCacheTest, FullSlotsLeaveNoRoomAndEmptyTheCache)
{
    // A minimum of 0 lets one piano into the cache before the slots fill up.
    mCache.SetSettings({{kPiano, {0, 3}}}, 3);
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    for (int i = 0; i < 3; ++i)
        mOwner.AddLive(kStrings);
    // Three live strings use up the whole total of 3. The cached piano has to go, and none is
    // created despite piano's minimum of 3.
    mCache.SetSettings({{kPiano, {3, 3}}, {kStrings, {3, 5}}}, 3);
    mCache.InitEngineCache();
    EXPECT_EQ(mOwner.mCreations.load(), 0);
    EXPECT_EQ(mCache.GetCachedCount(), 0u);
}

TEST_F(EngineCacheTest, TrimDropsEnginesAboveTheirProcessorsMaxCount)
{
    mCache.SetSettings({{kPiano, {0, 3}}}, 5);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    mOwner.AddLive(kPiano);
    // Three cached pianos and one live make 4, which is within the total of 5 but above piano's
    // new maximum of 2. The live one cannot be dropped, so 2 - 1 = 1 stays cached.
    mCache.SetSettings({{kPiano, {0, 2}}}, 5);
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.CountCached(kPiano), 1u);
}

TEST_F(EngineCacheTest, NoEvictionWhenEveryEngineIsAtItsMinCount)
{
    // The total of 1 is taken by a piano at its minimum, so nothing may be evicted and the
    // returned strings engine finds no room.
    mCache.SetSettings({{kPiano, {1, 2}}, {kStrings, {0, 2}}}, 1);
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    EXPECT_FALSE(mCache.EvictOneCachedEngine());
    EXPECT_FALSE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kStrings)));
    EXPECT_EQ(mCache.GetCacheOrder(), std::vector<int32_t>{kPiano});

    // The main engine still stays in a full cache.
    EXPECT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kMain)));
    EXPECT_EQ(mCache.GetCacheOrder(), (std::vector<int32_t>{kPiano, kMain}));
}

TEST_F(EngineCacheTest, FullCacheEvictsOldestEngineAboveItsMinCount)
{
    mCache.SetSettings({{kPiano, {1, 3}}, {kStrings, {0, 3}}}, 3);
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kStrings)));
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));
    // Piano has 2 > min 1, so the oldest piano goes first.
    EXPECT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kStrings)));
    // The piano at the front is gone, the others keep their order and the newcomer joins at the
    // back.
    EXPECT_EQ(mCache.GetCacheOrder(), (std::vector<int32_t>{kStrings, kPiano, kStrings}));
}

TEST_F(EngineCacheTest, TakesTheEngineThatEnteredFirst)
{
    mCache.SetSettings({{kPiano, {0, 3}}, {kStrings, {0, 3}}}, 5);
    PlugInSlot first = mOwner.MakeSlot(kPiano);
    // Remembered before the slot is moved into the cache, so the engine handed out later can be
    // told apart from the second piano.
    PlugInHandler* firstHandler = first.mHandler.get();
    ASSERT_TRUE(mCache.ReturnHandlerToCache(std::move(first)));
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kStrings)));
    ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kPiano)));

    PlugInSlot slot;
    ASSERT_TRUE(mCache.TakeFromCache(kPiano, slot));
    EXPECT_EQ(slot.mHandler.get(), firstHandler);
    EXPECT_EQ(slot.mProcessorId, kPiano);
    EXPECT_EQ(mOwner.mEvents.left.load(), 1);
    EXPECT_EQ(mCache.GetCacheOrder(), (std::vector<int32_t>{kStrings, kPiano}));
    // No main engine was ever cached, so the request fails instead of handing out another
    // processor's engine.
    EXPECT_FALSE(mCache.TakeFromCache(kMain, slot));
}

TEST_F(EngineCacheTest, FailedCreationIsNeitherCachedNorCounted)
{
    LogCapture log({"init notice", "timing notice"});
    mOwner.mNoFactory.insert(kStrings);
    // Asks for 2 + 1 = 3 engines within a total of 6, so a missing strings engine is due to the
    // failed creation and not to a lack of room.
    mCache.SetSettings({{kPiano, {2, 2}}, {kStrings, {1, 1}}}, 6);
    mCache.InitEngineCache();
    EXPECT_EQ(mCache.CountCached(kPiano), 2u);
    EXPECT_EQ(mCache.CountEngines(kStrings), 0u);
    EXPECT_EQ(mCache.CountAllEngines(), 2u);
    EXPECT_TRUE(log.HasLine("init", "error", "Failed to create processor for Strings")) << log.AllLines();
    EXPECT_TRUE(log.HasLine("init", "notice", "Initializing audio engine cache...")) << log.AllLines();
    // The line gives the 3 engines asked for, not the 2 that were made.
    EXPECT_TRUE(log.HasLine("timing", "notice", "Create 3 engines in cache")) << log.AllLines();
}

TEST_F(EngineCacheTest, ReturnedEngineWithoutLimitsIsDestroyedUnlessMain)
{
    // The total of 4 has room, but strings has no entry in the limits and is refused for that
    // reason; main needs no entry.
    mCache.SetSettings({}, 4);
    EXPECT_FALSE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kStrings)));
    EXPECT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(kMain)));
}

TEST_F(EngineCacheTest, MissingMainDescriptorIsLoggedAndDefaultIdUsed)
{
    LogCapture log({"description notice"});
    // Removes the main descriptor that SetUp added. The main id then falls back to -1, so a slot
    // with that id is kept even with a total of 0, as a main engine would be.
    mDescriptors->ClearForTesting();
    ASSERT_TRUE(mDescriptors->Add("engines/piano.so", "Piano", false));
    mCache.SetSettings({}, 0);
    EXPECT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(-1)));
    EXPECT_TRUE(log.HasLine("description", "error", "ProcessorDescriptors: main processor not found.")) << log.AllLines();
}

TEST_F(EngineCacheTest, OnlyEnginesOfVersionSixOrLaterAreNotified)
{
    struct Case
    {
        uint32_t version;
        int expected;
    };
    // One version below the threshold, one on it and one above. Each case has its own owner and
    // cache, so the counters start at 0.
    for (const Case c : {Case{5, 0}, Case{6, 1}, Case{8, 1}})
    {
        FakeOwner owner;
        owner.mVersion = c.version;
        PlugInEngineCache cache(owner);
        cache.SetSettings({{kPiano, {0, 2}}}, 2);
        ASSERT_TRUE(cache.ReturnHandlerToCache(owner.MakeSlot(kPiano)));
        PlugInSlot slot;
        // Succeeds for version 5 too: an engine that is not notified is still cached and handed
        // out.
        ASSERT_TRUE(cache.TakeFromCache(kPiano, slot));
        EXPECT_EQ(owner.mEvents.entered.load(), c.expected) << c.version;
        EXPECT_EQ(owner.mEvents.left.load(), c.expected) << c.version;
    }
}

TEST_F(EngineCacheTest, ReserveKeepsEntriesAndOrder)
{
    mCache.SetSettings({{kPiano, {0, 9}}, {kStrings, {0, 9}}}, 9);
    for (int32_t id : {kPiano, kStrings, kPiano, kMain})
        ASSERT_TRUE(mCache.ReturnHandlerToCache(mOwner.MakeSlot(id)));
    // Far more than the four entries held; growing the storage must neither drop nor reorder them.
    mCache.ReserveCache(1000);
    EXPECT_EQ(mCache.GetCacheOrder(), (std::vector<int32_t>{kPiano, kStrings, kPiano, kMain}));
    PlugInSlot slot;
    EXPECT_TRUE(mCache.TakeFromCache(kStrings, slot));
    EXPECT_EQ(mCache.GetCacheOrder(), (std::vector<int32_t>{kPiano, kPiano, kMain}));
}

TEST_F(EngineCacheTest, FillCreatesEnginesOnPoolThreadsWithTheirKeys)
{
    // The minimums add up to 2 + 4 + 2 = 8, exactly the total, so every requested engine fits and
    // none is trimmed.
    mCache.SetSettings({{kMain, {2, 2}}, {kPiano, {4, 4}}, {kStrings, {2, 2}}}, 8);
    mCache.InitEngineCache();
    EXPECT_EQ(mOwner.mCreations.load(), 8);
    EXPECT_EQ(mCache.GetCachedCount(), 8u);
    // The calling thread must not have created a single engine itself.
    EXPECT_EQ(mOwner.mCreationThreads.count(std::this_thread::get_id()), 0u);
    // The fill has ended by now, so mKeys can be read without the mutex. Main engines are created
    // with key 82, the others with 0.
    for (const auto& [id, key] : mOwner.mKeys)
        EXPECT_EQ(key, id == kMain ? 82 : 0) << id;
}

} // namespace
