// The plug-in manager with the real stand-in engine library and the shipped descriptions:
// loading, slots, set-up, the cache, the slot locks and a complete binding pass.

#include "basictools/resources/Resources.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/CorvellProcessor/PlugInsManager/ManagerTestSupport.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ContentLoader.h"
#include "wrapperlib/src/CorvellProcessor/ContentLoader/ProcessorDescriptors.h"
#include "wrapperlib/src/CorvellProcessor/PlugInsManager.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

using namespace Corvell::WrapperLib;

namespace
{

// Paths are relative to the repository's resources folder. The first description yields one slot
// and one processor, the second three of each, which is what LoadingTest pins down.
constexpr const char* kSingleDescription = "keystrand_vst3.xml";
constexpr const char* kThreeSlotDescription = "testing/keystrand_vst3_three_slots.xml";

std::filesystem::path RepositoryRoot()
{
    // KEYSTRAND_TEST_FIXTURES is <root>/tests/wrapperlib/CorvellProcessor/PlugInsManager/fixtures.
    std::filesystem::path path(KEYSTRAND_TEST_FIXTURES);
    // Five steps drop fixtures, PlugInsManager, CorvellProcessor, wrapperlib and tests in turn.
    // The count has to change if the fixtures folder ever moves to another depth.
    for (int i = 0; i < 5; ++i)
        path = path.parent_path();
    return path;
}

// Shared set-up for the tests that need real engines. A test calls LoadEngines to get a manager
// with its main engine in place, or ReadDescription alone when it wants to build the manager
// itself, for instance with a null controller.
class PlugInsManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mLog.Start({ "process debug", "internal debug", "init debug", "parameters debug", "timing info" });
        // The descriptor store is shared by the whole process, so processors registered by an
        // earlier test would otherwise still be there when this one counts slots and factories.
        ProcessorDescriptors::GetInstance()->ClearForTesting();
        Corvell::Resources::GetInstance()->AddNewResourcesPath(KEYSTRAND_STANDIN_ENGINE_DIR);
    }
    void TearDown() override
    {
        // The manager goes first, while the descriptors still exist and the log still records
        // whatever its destruction writes.
        mManager.reset();
        ProcessorDescriptors::GetInstance()->ClearForTesting();
        mLog.Stop();
    }

    /** Reads a copy of a shipped description (each path is read once per process). */
    void ReadDescription(const char* relativePath)
    {
        // Read and written in binary mode so that the copy is byte for byte the shipped file. The
        // copy in a new temporary folder has a path that was not read before, which lets several
        // tests load the same description.
        std::ifstream in(RepositoryRoot() / "resources" / relativePath, std::ios::binary);
        ASSERT_TRUE(in.is_open()) << relativePath;
        std::stringstream text;
        text << in.rdbuf();
        const auto path = KeystrandTest::MakeTempFolder("manager-description") / "instrument.xml";
        std::ofstream(path, std::ios::binary) << text.str();
        // A fresh key per read keeps this test's parameter table apart from those of earlier
        // tests. The binding test uses the same key to find the table again.
        mKey = KeystrandTest::NextManagerInstrumentKey();
        ContentLoader loader(mKey, true, {});
        ASSERT_EQ(loader.Load(path.string(), "TestHost"), 1) << mLog.AllLines();
    }

    // The order matters: the description fills the descriptors that the manager works from, Init
    // hands over the controller, and loading the factories then creates the main engine. It
    // returns void because gtest's fatal assertions do not compile in functions that return a
    // value.
    void LoadEngines(const char* description)
    {
        ReadDescription(description);
        mManager = std::make_unique<PlugInsManager>();
        ASSERT_TRUE(mManager->Init(&mController)) << mLog.AllLines();
        ASSERT_TRUE(mManager->LoadPlugInsFactories()) << mLog.AllLines();
    }

    // Both accessors go through mManager, so a test has to create it before using them. They
    // return references into the manager's own slot lists, not copies.
    PlugInSlot& Live(size_t i) { return mManager->GetSlots()[i]; }
    PlugInSlot& Incoming(size_t i) { return mManager->GetIncomingSlots()[i]; }

    KeystrandTest::LogCapture mLog;
    // Declared before mManager, which receives its address in Init, so the controller is still
    // alive when the manager is destroyed.
    KeystrandTest::FakeParametersModifier mController;
    std::unique_ptr<PlugInsManager> mManager;
    int32_t mKey = 0;
};

// One description file with the slot count and the number of processor factories expected after
// loading it.
struct DescriptionCase
{
    const char* file;
    uint32_t slots;
    size_t processors;
};

class LoadingTest : public PlugInsManagerTest, public ::testing::WithParamInterface<DescriptionCase>
{
};

TEST_P(LoadingTest, LoadsEveryFactoryAndPutsTheMainEngineInLiveSlotZero)
{
    LoadEngines(GetParam().file);

    EXPECT_EQ(mManager->GetSlotCount(), GetParam().slots);
    EXPECT_EQ(mManager->GetOutgoingSlots().size(), GetParam().slots);
    EXPECT_EQ(mManager->GetIncomingSlots().size(), GetParam().slots);
    EXPECT_EQ(mManager->GetFactories().size(), GetParam().processors);
    // Fatal, because the next lines dereference the handler.
    ASSERT_TRUE(Live(0).mHandler);
    EXPECT_TRUE(Live(0).mHandler->IsInitialized());
    EXPECT_EQ(Live(0).mProcessorId, 0);
    EXPECT_TRUE(Live(0).mNeedsBinding);
    // Loading creates one engine however many slots there are: the three-slot description gives
    // three factories, yet slots 1 and 2 stay empty until something is put into them.
    EXPECT_EQ(mManager->CountAllEngines(), 1u);

    // A second load changes nothing and still succeeds.
    PlugInHandler* engine = Live(0).mHandler.get();
    EXPECT_TRUE(mManager->LoadPlugInsFactories());
    EXPECT_EQ(Live(0).mHandler.get(), engine);
    // The repeated call is logged at error level although it returns true, so the return value
    // alone does not tell a caller that nothing was loaded.
    EXPECT_TRUE(mLog.HasLine("internal", "error", "Plugins already loaded, no need to reload"));
}

INSTANTIATE_TEST_SUITE_P(Descriptions, LoadingTest,
                         ::testing::Values(DescriptionCase { kSingleDescription, 1, 1 },
                                           DescriptionCase { kThreeSlotDescription, 3, 3 }));

// The settings passed to the manager, then the outcome: result is what SetUpPluginSlot returns,
// and slotFixed is the slot's own flag afterwards, which can differ from the requested one.
struct SetUpCase
{
    float rate;
    int32_t blockSize;
    bool fixed;
    bool result;
    bool slotFixed;
};

class SetUpTest : public PlugInsManagerTest, public ::testing::WithParamInterface<SetUpCase>
{
};

TEST_P(SetUpTest, AppliesTheRateAndTheBlockSizeSetting)
{
    LoadEngines(kSingleDescription);
    const SetUpCase& setUp = GetParam();
    mManager->SetProcessingSettings(setUp.rate, setUp.blockSize, setUp.fixed);

    EXPECT_EQ(mManager->SetUpPluginSlot(Live(0)), setUp.result) << mLog.AllLines();
    // The rate is stored even when set-up fails: the case with a block size of 4096 expects false
    // and still finds 48000 in the slot.
    EXPECT_EQ(Live(0).mSampleRate, setUp.rate);
    EXPECT_EQ(Live(0).mFixedBlockSize, setUp.slotFixed);
    // A block size is compared only where the slot took a fixed one. In the variable case the
    // request carries 0, and the slot's value is left unchecked.
    if (setUp.slotFixed)
    {
        EXPECT_EQ(Live(0).mMaxBlockSize, setUp.blockSize);
    }
    if (!setUp.result)
    {
        EXPECT_EQ(mLog.Count("error when setting processor::setup on plug in handler "), 1u);
    }
}

// The last two cases straddle the limit for a fixed block size: 4095 is accepted, while 4096 makes
// set-up fail and leaves the slot without a fixed size. A size of 0 is fine as long as the size is
// not fixed.
INSTANTIATE_TEST_SUITE_P(Settings, SetUpTest,
                         ::testing::Values(SetUpCase { 48000.0f, 512, true, true, true },
                                           SetUpCase { 96000.0f, 0, false, true, false },
                                           SetUpCase { 44100.0f, 4095, true, true, true },
                                           SetUpCase { 48000.0f, 4096, true, false, false }));

// Loading fills live slot 0 only, so incoming slot 0 has no engine here. Having nothing to set up
// counts as success, and the slot keeps its empty values instead of taking the 48000 and 256 just
// configured.
TEST_F(PlugInsManagerTest, EmptySlotSetUpSucceedsAndStaysNotSetUp)
{
    LoadEngines(kSingleDescription);
    mManager->SetProcessingSettings(48000.0f, 256, true);

    EXPECT_TRUE(mManager->SetUpPluginSlot(Incoming(0)));
    EXPECT_EQ(Incoming(0).mSampleRate, 0.0f);
    EXPECT_FALSE(Incoming(0).mFixedBlockSize);
}

// The settings change after the engine was loaded, so the new rate can reach the slot only if
// putting processor 0 where it already sits runs set-up again on the existing engine.
TEST_F(PlugInsManagerTest, PuttingTheSameProcessorKeepsTheEngineAndAppliesTheNewRate)
{
    LoadEngines(kSingleDescription);
    PlugInHandler* engine = Live(0).mHandler.get();
    mManager->SetProcessingSettings(96000.0f, 0, false);

    EXPECT_TRUE(mManager->PutProcessorInstanceInSlot(Live(0), 0, PlugInsManager::kMainInstrumentKey));
    EXPECT_EQ(Live(0).mHandler.get(), engine);
    EXPECT_EQ(Live(0).mSampleRate, 96000.0f);
}

TEST_F(PlugInsManagerTest, SlotsSwapReleaseAndReuseCachedEngines)
{
    LoadEngines(kSingleDescription);
    // The raw pointers serve only to recognise the engines. Each engine stays owned by a slot or
    // by the cache for the whole test, so a matching address means the same engine and not a new
    // one at a reused address.
    PlugInHandler* first = Live(0).mHandler.get();

    ASSERT_TRUE(mManager->PutProcessorInstanceInSlot(Incoming(0), 0, PlugInsManager::kMainInstrumentKey));
    PlugInHandler* second = Incoming(0).mHandler.get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(mManager->CountAllEngines(), 2u);

    // The swap exchanges ownership without creating or destroying an engine, so the first one now
    // sits in the incoming slot and the second plays live.
    SwapSlots(Live(0), Incoming(0));
    EXPECT_EQ(Live(0).mHandler.get(), second);
    EXPECT_EQ(Incoming(0).mHandler.get(), first);

    // The main processor's engine is always kept, even with the cache disabled.
    mManager->ReleaseSlot(0);
    // ReleaseSlot(0) emptied incoming slot 0, not live slot 0. An id of -1 marks a slot without
    // processor, and the engine it held is the one now counted in the cache.
    EXPECT_FALSE(Incoming(0).mHandler);
    EXPECT_EQ(Incoming(0).mProcessorId, -1);
    EXPECT_EQ(mManager->GetEngineCache().GetCachedCount(), 1u);

    // Putting processor 0 into the empty slot takes the cached engine first: the cache goes from 1
    // back to 0 and no third engine appears.
    ASSERT_TRUE(mManager->PutProcessorInstanceInSlot(Incoming(0), 0, PlugInsManager::kMainInstrumentKey));
    EXPECT_EQ(Incoming(0).mHandler.get(), first) << "the cached engine is reused";
    EXPECT_EQ(mManager->GetEngineCache().GetCachedCount(), 0u);

    // Putting id -1 is a valid way to empty a slot. It returns true and hands the engine back to
    // the cache, just as the release did.
    EXPECT_TRUE(mManager->PutProcessorInstanceInSlot(Incoming(0), -1, PlugInsManager::kMainInstrumentKey));
    EXPECT_FALSE(Incoming(0).mHandler);
    EXPECT_EQ(Incoming(0).mProcessorId, -1);
    EXPECT_EQ(mManager->GetEngineCache().GetCachedCount(), 1u);
}

// Slots work without a manager or an engine, so this checks the plain settings alone. After the
// swap, a carries the default values that b started with.
TEST_F(PlugInsManagerTest, SwapSlotsExchangesEverySetting)
{
    PlugInSlot a(3, nullptr);
    a.mNeedsBinding = false;
    a.mSampleRate = 48000.0f;
    a.mMaxBlockSize = 128;
    a.mFixedBlockSize = true;
    PlugInSlot b;

    SwapSlots(a, b);
    EXPECT_EQ(b.mProcessorId, 3);
    EXPECT_FALSE(b.mNeedsBinding);
    EXPECT_EQ(b.mSampleRate, 48000.0f);
    EXPECT_EQ(b.mMaxBlockSize, 128);
    EXPECT_TRUE(b.mFixedBlockSize);
    EXPECT_EQ(a.mProcessorId, -1);
    EXPECT_TRUE(a.mNeedsBinding);

    // Reading b after the move is intended: moving a slot resets its source to the empty state, so
    // a moved-from slot can be used again and cannot claim a processor it no longer holds.
    PlugInSlot moved = std::move(b);
    EXPECT_EQ(moved.mProcessorId, 3);
    EXPECT_EQ(b.mProcessorId, -1) << "a moved-from slot is empty";
    EXPECT_EQ(b.mSampleRate, 0.0f);
    EXPECT_FALSE(b.mFixedBlockSize);
}

// Each pair holds a processor's minimum and maximum number of engines. Filling the cache creates
// engines ahead of time, and slots then take them from there.
TEST_F(PlugInsManagerTest, CacheFillsUpToEachMinimumAndServesTheSlots)
{
    LoadEngines(kThreeSlotDescription);
    // Processor 2 asks for more than it may have: its minimum is lowered to 1.
    mManager->SetEngineCacheSettings({ { 1, { 1, 2 } }, { 2, { 3, 1 } } }, 4);
    mManager->InitEngineCache();

    // One cached engine for processor 1, one for processor 2 after its minimum of 3 was cut to its
    // maximum of 1, and the main engine in live slot 0 make three. The total therefore includes
    // cached engines as well as those in slots.
    EXPECT_EQ(mManager->GetEngineCache().CountCached(1), 1u);
    EXPECT_EQ(mManager->GetEngineCache().CountCached(2), 1u);
    EXPECT_EQ(mManager->CountAllEngines(), 3u);

    // The cached engine moves into the slot: the cached count of processor 1 drops from 1 to 0
    // while its total stays at 1, which shows that no further engine was made.
    ASSERT_TRUE(mManager->PutProcessorInstanceInSlot(Incoming(1), 1, 0));
    EXPECT_TRUE(Incoming(1).mHandler);
    EXPECT_EQ(mManager->GetEngineCache().CountCached(1), 0u);
    EXPECT_EQ(mManager->CountEngines(1), 1u);
}

TEST_F(PlugInsManagerTest, PutIsRefusedWithoutController)
{
    ReadDescription(kSingleDescription);
    mManager = std::make_unique<PlugInsManager>();
    // Init itself accepts a null controller and creates the slots, so Live(0) can be read below.
    // The refusal comes later, when loading would put the main engine into its slot.
    ASSERT_TRUE(mManager->Init(nullptr));

    EXPECT_FALSE(mManager->LoadPlugInsFactories());
    EXPECT_FALSE(Live(0).mHandler);
}

//==============================================================================
// Slot locks

struct LockKind
{
    // Pointers to member functions let the same tests run against the live and the outgoing locks.
    // In both sets, words yields one state per slot (free, audio or message) and requests one flag
    // per slot, raised while the message side waits.
    const char* label;
    bool (PlugInsManager::*tryLock)(uint32_t) noexcept;
    void (PlugInsManager::*unlockAudio)(uint32_t) noexcept;
    void (PlugInsManager::*lock)(uint32_t) noexcept;
    void (PlugInsManager::*unlock)(uint32_t) noexcept;
    std::array<std::atomic<int32_t>, 3>& (PlugInsManager::*words)() noexcept;
    std::array<std::atomic<bool>, 3>& (PlugInsManager::*requests)() noexcept;
};

// The manager is used without Init, since the lock arrays have a fixed size of three and exist
// from construction. gtest builds a new fixture for each test, so the locks start out free.
class SlotLockTest : public ::testing::TestWithParam<LockKind>
{
protected:
    // The inner parentheses are needed because a call binds more tightly than the
    // pointer-to-member operator.
    bool TryLock(uint32_t i) { return (mManager.*GetParam().tryLock)(i); }
    void UnlockAudio(uint32_t i) { (mManager.*GetParam().unlockAudio)(i); }
    void Lock(uint32_t i) { (mManager.*GetParam().lock)(i); }
    void Unlock(uint32_t i) { (mManager.*GetParam().unlock)(i); }
    std::atomic<int32_t>& Word(uint32_t i) { return (mManager.*GetParam().words)()[i]; }
    std::atomic<bool>& Request(uint32_t i) { return (mManager.*GetParam().requests)()[i]; }

    PlugInsManager mManager;
};

TEST_P(SlotLockTest, AudioSideSkipsASlotHeldOrRequestedByTheMessageThread)
{
    EXPECT_TRUE(TryLock(1));
    EXPECT_EQ(Word(1).load(), PlugInsManager::kLockAudio);
    // The lock does not nest: a second attempt fails even though the same thread holds the slot.
    EXPECT_FALSE(TryLock(1));
    UnlockAudio(1);

    Lock(1);
    EXPECT_EQ(Word(1).load(), PlugInsManager::kLockMessage);
    // Lock clears its own request once it owns the slot. A flag left raised would keep the audio
    // side out after the unlock as well.
    EXPECT_FALSE(Request(1).load());
    EXPECT_FALSE(TryLock(1));
    Unlock(1);
    EXPECT_EQ(Word(1).load(), PlugInsManager::kLockFree);

    // Raised by hand while the lock word is free, so the refusal can come only from the flag. This
    // is what stops a steady run of audio blocks from starving a waiting message thread.
    Request(1) = true;
    EXPECT_FALSE(TryLock(1)) << "a raised request keeps the audio thread out of a free slot";
    Request(1) = false;
    EXPECT_TRUE(TryLock(1));
    UnlockAudio(1);

    // Index 3 lies past the three locks and has to be refused without touching the arrays.
    EXPECT_FALSE(TryLock(3));
}

TEST_P(SlotLockTest, MessageSideWaitsForTheAudioBlockToEnd)
{
    ASSERT_TRUE(TryLock(0));
    std::atomic<bool> acquired { false };
    std::thread message([&] {
        Lock(0);
        acquired = true;
    });
    // Waits until the other thread has raised its request, so that the unlock below meets a thread
    // that is really waiting. Until then this thread still owns the slot, so acquired cannot be
    // true.
    while (!Request(0).load())
        std::this_thread::yield();
    EXPECT_FALSE(acquired.load());

    UnlockAudio(0);
    // This holds at either moment: before the message thread takes the slot its request blocks the
    // attempt, afterwards the lock word does. It relies on Lock taking the word before it clears
    // the request; the other order would leave a gap for the audio side.
    EXPECT_FALSE(TryLock(0)) << "requested or already taken";
    message.join();
    EXPECT_TRUE(acquired.load());
    EXPECT_EQ(Word(0).load(), PlugInsManager::kLockMessage);
    EXPECT_FALSE(Request(0).load());
    // Released by another thread than the one that took it, which works because the word records
    // the side that holds the slot and not a thread.
    Unlock(0);
}

// The labels become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, SlotLockTest,
    ::testing::Values(LockKind { "Live", &PlugInsManager::TryLockSlotForAudio, &PlugInsManager::UnlockSlotForAudio,
                                 &PlugInsManager::LockSlot, &PlugInsManager::UnlockSlot,
                                 &PlugInsManager::GetSlotLocks, &PlugInsManager::GetSlotLockRequests },
                      LockKind { "Outgoing", &PlugInsManager::TryLockOutgoingSlotForAudio,
                                 &PlugInsManager::UnlockOutgoingSlotForAudio, &PlugInsManager::LockOutgoingSlot,
                                 &PlugInsManager::UnlockOutgoingSlot, &PlugInsManager::GetOutgoingSlotLocks,
                                 &PlugInsManager::GetOutgoingSlotLockRequests }),
    [](const ::testing::TestParamInfo<LockKind>& info) { return std::string(info.param.label); });

//==============================================================================
// Library paths

struct LibraryCase
{
    const char* label;
    // A string and not a literal, because one of the paths is put together at run time.
    std::string path;
    bool loaded;
    const char* message;   // empty: none expected
};

class LibraryPathTest : public PlugInsManagerTest, public ::testing::WithParamInterface<LibraryCase>
{
};

TEST_P(LibraryPathTest, ResolvesOnlyInsideTheResourceFolders)
{
    // These tests leave mManager unused and build a manager over their own descriptors, which are
    // declared first so that they outlive it. Id 0 is the single processor added.
    KeystrandTest::TestProcessorDescriptors descriptors;
    ASSERT_TRUE(descriptors.Add(GetParam().path, "Engine", true));
    PlugInsManager manager(&descriptors);
    ASSERT_TRUE(manager.Init(&mController));

    EXPECT_EQ(manager.LoadProcessorLibrary(0), GetParam().loaded) << mLog.AllLines();
    if (*GetParam().message != '\0')
    {
        EXPECT_TRUE(mLog.HasLine("process", "error", GetParam().message)) << mLog.AllLines();
    }
}

// A stored name with a backslash and a .dll ending still finds the platform's library. ClimbsOut
// names the very file that DotSlash loads and is refused because its path leaves the resource
// folder, just as /bin/sh is refused although it exists. The missing file is reported without its
// leading ./, the form tried last. The one-letter path is shorter than any prefix that could be
// looked for.
INSTANTIATE_TEST_SUITE_P(
    Paths, LibraryPathTest,
    ::testing::Values(
        LibraryCase { "DotSlash", "./keystrand_standin_engine.so", true, "" },
        LibraryCase { "StoredForm", ".\\keystrand_standin_engine.dll", true, "" },
        LibraryCase { "Relative", "keystrand_standin_engine.so", true, "" },
        LibraryCase { "AbsoluteInside", KEYSTRAND_STANDIN_ENGINE, true, "" },
        LibraryCase { "ClimbsOut",
                      "../" + std::filesystem::path(KEYSTRAND_STANDIN_ENGINE_DIR).filename().string()
                          + "/keystrand_standin_engine.so",
                      false, "unable to find lib: ../" },
        LibraryCase { "AbsoluteOutside", "/bin/sh", false, "unable to find lib: /bin/sh" },
        LibraryCase { "MissingRetriedWithoutDotSlash", "./missing.so", false, "unable to find lib: missing.so" },
        LibraryCase { "Short", "x", false, "unable to find lib: x" }),
    [](const ::testing::TestParamInfo<LibraryCase>& info) { return std::string(info.param.label); });

TEST_F(PlugInsManagerTest, ProcessorIdOutOfRangeIsRefused)
{
    KeystrandTest::TestProcessorDescriptors descriptors;
    PlugInsManager manager(&descriptors);
    ASSERT_TRUE(manager.Init(&mController));
    EXPECT_EQ(manager.GetSlotCount(), 3u) << "no processor still gives three slots";

    // Valid ids run from 0 to one below the number of processors, so with none registered even 0
    // is out of range. Each refusal writes its own log line, hence the count of two.
    EXPECT_FALSE(manager.LoadProcessorLibrary(0));
    EXPECT_FALSE(manager.LoadProcessorLibrary(-1));
    EXPECT_EQ(mLog.Count("invalid processor id"), 2u);
}

TEST_F(PlugInsManagerTest, EngineOfAFailedLibraryIsNotCreated)
{
    KeystrandTest::TestProcessorDescriptors descriptors;
    ASSERT_TRUE(descriptors.Add("./missing.so", "Engine", true));
    PlugInsManager manager(&descriptors);
    ASSERT_TRUE(manager.Init(&mController));

    EXPECT_FALSE(manager.LoadPlugInsFactories());
    // The line break and the text after it belong to the logged message, so a change to the log's
    // value format shows up here.
    EXPECT_TRUE(mLog.HasLine("internal", "error", "could not load the engine \n[LOG] ## processor_name.c_str() = Engine"));

    PlugInSlot& slot = manager.GetIncomingSlots()[0];
    // The failed library left no usable factory for id 0, so creating an engine has to fail
    // cleanly here too, not just during loading.
    EXPECT_FALSE(manager.CreateHandler(slot, 0, PlugInsManager::kMainInstrumentKey, false));
    EXPECT_TRUE(mLog.HasLine("process", "error", "invalid processorid 0 for mPlugInFactories"));
    // The slot keeps the id it was asked for although no engine was created. Code that needs to
    // know whether a slot can play must therefore test mHandler and not the id.
    EXPECT_EQ(slot.mProcessorId, 0);
    EXPECT_FALSE(slot.mHandler);
}

//==============================================================================
// A complete pass with the shipped description

TEST_F(PlugInsManagerTest, ShippedDescriptionBindsToTheStandInEngine)
{
    // Runs the steps in the order they depend on each other: load the engine, choose the settings,
    // set the slot up, then bind the description's parameters to the engine's.
    LoadEngines(kSingleDescription);
    mManager->SetProcessingSettings(48000.0f, 512, false);
    ASSERT_TRUE(mManager->SetUpPluginSlot(Live(0)));

    SlotParameterSet parameters;
    parameters.mInstrumentKey = mKey;
    parameters.mSlotIndex = 0;
    // Held around the binding as the message side would hold it, so that an audio block would skip
    // the slot while its parameters are being matched.
    mManager->LockSlot(0);
    EXPECT_TRUE(mManager->CheckBindings(Live(0), 1, parameters, {})) << mLog.AllLines();
    mManager->UnlockSlot(0);
    EXPECT_TRUE(mLog.HasLine("parameters", "notice", "[XML] Binding between vst3 and engine parameters OK"));

    // The table comes from the shared store under this test's key. Its engine id for Volume must
    // differ from kNoParamId, which shows that the parameter was really matched and not just
    // reported as such.
    const InstrumentParamDesc& table = InstrumentParamDescArray::GetInstance()->Find(mKey);
    const auto [index, found] = table.FindByName("Volume");
    ASSERT_TRUE(found);
    EXPECT_NE(table.GetDescriptor(static_cast<uint32_t>(index)).mEngineParamId, kNoParamId);
}

TEST_F(PlugInsManagerTest, ReadBackSkipsABlockWhileTheListsAreTaken)
{
    LoadEngines(kSingleDescription);

    EXPECT_TRUE(mManager->ReadBackSlotParameters(0));
    EXPECT_TRUE(mManager->GetSlotParamValues().HasReadBack());
    EXPECT_FALSE(mManager->ReadBackSlotParameters(1)) << "past the slots";

    // Stands in for another thread that is swapping the lists. Since this same thread holds them,
    // a read-back that waited would never return; it has to give up with false and succeed again
    // after the release.
    mManager->GetSlotParamValues().LockAllForSwap();
    EXPECT_FALSE(mManager->ReadBackSlotParameters(0));
    mManager->GetSlotParamValues().ReleaseAllLocks();
    EXPECT_TRUE(mManager->ReadBackSlotParameters(0));

    // Emptying the slot removes its engine, so there is nothing left to read from although the
    // index is valid.
    Live(0).Reset();
    EXPECT_FALSE(mManager->ReadBackSlotParameters(0)) << "no engine";
}

} // namespace
