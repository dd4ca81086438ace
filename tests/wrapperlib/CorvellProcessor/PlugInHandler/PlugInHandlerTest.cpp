#include "wrapperlib/src/CorvellProcessor/PlugInHandler.h"

#include "basictools/resources/Paths.h"
#include "basictools/stlutils/CException.h"
#include "platform/engine/standin/StandinParameters.h"
#include "tests/platform/engine/StandinEngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"
#include "tests/wrapperlib/CorvellProcessor/PlugInHandler/FakeProcessor.h"
#include "wrapperlib/src/CorvellProcessor/ProcessDataWithBuffers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <xmmintrin.h>

namespace
{
using namespace Corvell::WrapperLib;
using namespace Corvell::Processor;
using KeystrandTest::FakeFactory;
using KeystrandTest::FakeProcessor;
using KeystrandTest::LogCapture;

//==============================================================================
// Loading engine libraries

TEST(PlugInHandlerLoadTest, MissingLibraryYieldsEmptyPairAndNotFoundLine)
{
    LogCapture log({ "process info" });
    Corvell::DynamicLibrary library;
    // The folder exists and the file does not, so the path itself is what fails.
    const std::string path = (KeystrandTest::MakeTempFolder("engine") / "absent.so").string();
    const auto factories = PlugInHandler::LoadProcessorFactories(library, path);
    EXPECT_FALSE(factories.first);
    EXPECT_FALSE(factories.second);
    EXPECT_TRUE(log.HasLine("process", "error", "Library not found - Path = " + path)) << log.AllLines();
}

TEST(PlugInHandlerLoadTest, FileThatIsNoLibraryYieldsNotLoadedWithSystemError)
{
    LogCapture log({ "process info" });
    const auto path = (KeystrandTest::MakeTempFolder("engine") / "notalib.so").string();
    // The file is present, so the check for a missing library passes and the failure comes from
    // the system's loader. The expected text stops at "Error : " because the words after it are
    // the system's own.
    std::ofstream(path) << "not an elf file";
    Corvell::DynamicLibrary library;
    const auto factories = PlugInHandler::LoadProcessorFactories(library, path);
    EXPECT_FALSE(factories.second);
    EXPECT_TRUE(log.HasLine("process", "error", "Library not loaded - Path = " + path + " Error : ")) << log.AllLines();
    EXPECT_EQ(library.GetHandle(), nullptr);
}

TEST(PlugInHandlerLoadTest, LibraryWithoutProcessorFactoryIsRefused)
{
    LogCapture log({ "process info" });
    // A real library that loads but has no GetProcessorFactory, which takes the test past loading
    // to the symbol look-up. Its place differs between systems, so the test is skipped where it is
    // absent.
    const std::string path = "/lib/x86_64-linux-gnu/libm.so.6";
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "no system library at " << path;
    Corvell::DynamicLibrary library;
    const auto factories = PlugInHandler::LoadProcessorFactories(library, path);
    EXPECT_FALSE(factories.first);
    EXPECT_FALSE(factories.second);
    EXPECT_TRUE(log.HasLine("process", "error", "Factory Create Error : ")) << log.AllLines();
    EXPECT_TRUE(log.HasLine("process", "error", "GetProcessorFactory")) << log.AllLines();
}

struct LibraryCase
{
    const char* path;
    bool hasPreProcessor;
};

class PlugInHandlerLibraryTest : public ::testing::TestWithParam<LibraryCase>
{
};

TEST_P(PlugInHandlerLibraryTest, LoadsFactoriesAndLogsTheirTexts)
{
    LogCapture log({ "process info" });
    Corvell::DynamicLibrary library;
    auto factories = PlugInHandler::LoadProcessorFactories(library, GetParam().path);
    ASSERT_TRUE(factories.second) << log.AllLines();
    // A missing pre-processor is a normal result and leaves the first factory empty; the second is
    // the one a usable library must give.
    EXPECT_EQ(static_cast<bool>(factories.first), GetParam().hasPreProcessor);
    EXPECT_TRUE(log.HasLine("process", "info", "Factory loaded"));
    EXPECT_TRUE(log.HasLine("process", "info", " -- Name    : Keystrand Stand-in Engine")) << log.AllLines();
    factories = {};   // the factories go before their library
}

INSTANTIATE_TEST_SUITE_P(StandinLibraries, PlugInHandlerLibraryTest,
                         ::testing::Values(LibraryCase { KEYSTRAND_STANDIN_ENGINE, false },
                                           LibraryCase { KEYSTRAND_STANDIN_PREPROC, true }));

//==============================================================================
// The handler over the stand-in engines of each version

class PlugInHandlerStandinTest : public ::testing::TestWithParam<const char*>
{
protected:
    // A fatal failure here keeps the test body from running, so the tests may use mHandler without
    // checking it.
    void SetUp() override
    {
        mFactories = PlugInHandler::LoadProcessorFactories(mLibrary, GetParam());
        ASSERT_TRUE(mFactories.second);
        mHandler = std::make_unique<PlugInHandler>("Piano", 82, mFactories.second.get());
    }

    void TearDown() override
    {
        // The handler holds a plain pointer to its factory and goes first. The factories' code
        // lies in the library, which is declared before them and so outlives them.
        mHandler.reset();
        mFactories = {};
    }

    /** Runs `blocks` host blocks of `samples`, a note-on in the first; returns the peak. */
    float PlayNote(uint32_t blocks, uint32_t samples)
    {
        std::vector<std::vector<float>> channels(2, std::vector<float>(samples, 0.0f));
        std::vector<float*> outputs { channels[0].data(), channels[1].data() };
        ProcessDataWithBuffers host;
        host.outputs = outputs.data();
        host.numOutputs = 2;
        host.numSamples = samples;
        // The feedback buffers belong to the handler and are lent to the host record; the cast
        // only fits the record's pointer type. They are fetched after SetUpProcessing in the tests
        // that call this.
        host.feedback = const_cast<float**>(mHandler->GetFeedbackBuffers());
        host.numFeedback = mHandler->GetInfo().mNumFeedback;
        host.transport.sampleRate = 48000.0f;
        host.sampleRate = 48000.0f;
        float peak = 0.0f;
        for (uint32_t block = 0; block < blocks; ++block)
        {
            // The record is reused, so the count is cleared for each block; otherwise the note
            // would be sent again. 0x90 is a MIDI note-on for the first channel, here with note 60
            // and velocity 100.
            host.numMidiIn = 0;
            if (block == 0)
                host.midiIn[host.numMidiIn++] = KeystrandTest::Midi(0x90, 60, 100, 0);
            EXPECT_TRUE(mHandler->Process(host));
            for (const auto& channel : channels)
                for (const float sample : channel)
                    peak = std::max(peak, std::fabs(sample));
        }
        return peak;
    }

    // Declaration order matters: members are destroyed in reverse, so the library goes last even
    // if a test ends early.
    Corvell::DynamicLibrary mLibrary;
    ProcessorFactoryPair mFactories;
    std::unique_ptr<PlugInHandler> mHandler;
};

TEST_P(PlugInHandlerStandinTest, InitialisesReadsParametersAndPlaysANote)
{
    LogCapture log({ "process notice" });
    ASSERT_TRUE(mHandler->Initialize(false)) << log.AllLines();
    EXPECT_EQ(mHandler->GetParameterRecords(0).size(), static_cast<size_t>(Standin::kParameterCount));
    EXPECT_EQ(mHandler->FindParameterId("Volume"), std::optional<int32_t>(Standin::kVolume));
    EXPECT_EQ(mHandler->FindParameterId("Waveform"), std::optional<int32_t>(Standin::kWaveform));
    EXPECT_FALSE(mHandler->FindParameterId("NoSuchParameter").has_value());

    // Starts outside the normalised range, so a call that succeeds without writing the value would
    // fail the comparison.
    float volume = -1.0f;
    ASSERT_TRUE(mHandler->GetParameterValue(Standin::kVolume, volume));
    EXPECT_NEAR(volume, 0.7f, 1e-6f);

    ASSERT_TRUE(mHandler->SetUpProcessing({ 48000.0f }));
    EXPECT_TRUE(log.HasLine("process", "notice", "Changed rebufferized buffer size to 64 samples")) << log.AllLines();
    EXPECT_TRUE(log.HasLine("process", "notice", "SetUpProcessing to audio engine, samplerate=48000"));
    EXPECT_EQ(mHandler->GetInfo().mBlockSize, 64u);

    EXPECT_GT(PlayNote(8, 128), 0.01f);
    // Counts the engine blocks of the latest Process call and not of the whole run: 128 host
    // samples make two blocks of 64, where all eight calls would make 16.
    EXPECT_EQ(mHandler->GetEngineBlocksRun(), 2u);

    EXPECT_TRUE(mHandler->Terminate());
    EXPECT_FALSE(mHandler->IsInitialized());
    // Terminate also drops the records, so ids found earlier are no longer known to the handler.
    EXPECT_TRUE(mHandler->GetParameterRecords(0).empty());
}

TEST_P(PlugInHandlerStandinTest, ProcessingKeepsTheHostFloatMode)
{
    ASSERT_TRUE(mHandler->Initialize(false));
    ASSERT_TRUE(mHandler->SetUpProcessing({ 48000.0f }));
    // The register is saved whole and put back at the end, so later tests on this thread keep
    // their float mode.
    const unsigned int before = _mm_getcsr();
    // The mask covers two MXCSR bits, flush-to-zero (0x8000) and denormals-are-zero (0x0040). Both
    // are cleared first, so a mode the handler sets and leaves on would show afterwards.
    _mm_setcsr(before & ~0x8040u);   // denormals kept, as a host may run
    PlayNote(2, 100);
    // Only these two bits are compared, since the register also holds exception flags that
    // ordinary arithmetic may raise.
    EXPECT_EQ(_mm_getcsr() & 0x8040u, 0u);
    _mm_setcsr(before);
}

INSTANTIATE_TEST_SUITE_P(EngineVersions, PlugInHandlerStandinTest,
                         ::testing::Values(KEYSTRAND_STANDIN_ENGINE_V2, KEYSTRAND_STANDIN_ENGINE,
                                           KEYSTRAND_STANDIN_ENGINE_V8));

//==============================================================================
// The handler over a scripted processor

class PlugInHandlerFakeTest : public ::testing::Test
{
protected:
    // A second call points mProcessor at the new fake, so anything to be set on the first must be
    // set before that. The factory lives in the fixture, which outlives the handlers a test holds
    // as locals.
    std::unique_ptr<PlugInHandler> MakeHandler(uint32_t version, std::vector<FakeProcessor::Parameter> parameters)
    {
        mProcessor = new FakeProcessor(version, std::move(parameters));
        mFactory = std::make_unique<FakeFactory>(mProcessor);
        return std::make_unique<PlugInHandler>("Fake", 7, mFactory.get());
    }

    FakeProcessor* mProcessor = nullptr;   // owned by the handler once created
    std::unique_ptr<FakeFactory> mFactory;
};

TEST_F(PlugInHandlerFakeTest, DuplicateNameThrowsAfterReadingEveryRecord)
{
    LogCapture log({ "process info" });
    auto handler = MakeHandler(2, { { 0, "Gain", 0 }, { 1, "Gain", 0 }, { 2, "Tone", 0 } });
    // The exception comes after the reading loop, not from inside it: all three records are stored
    // although the second is the duplicate, and the name keeps the id it got first, 0.
    EXPECT_THROW(handler->Initialize(false), Corvell::CException);
    EXPECT_TRUE(log.HasLine("process", "error", "Duplicate param name: Gain, idx: 1, paramId:1")) << log.AllLines();
    EXPECT_EQ(handler->GetParameterRecords(0).size(), 3u);
    EXPECT_EQ(handler->FindParameterId("Gain"), std::optional<int32_t>(0));
}

TEST_F(PlugInHandlerFakeTest, DuplicateIdOnlyLogsAndTheLaterRecordWins)
{
    LogCapture log({ "process info" });
    auto handler = MakeHandler(2, { { 4, "Gain", 0 }, { 4, "Tone", 3 } });
    ASSERT_TRUE(handler->Initialize(false));
    EXPECT_TRUE(log.HasLine("process", "error", "Duplicate param id: 4 for param: Tone, idx: 1")) << log.AllLines();
    // Records are kept by id, so two with id 4 leave one entry, the one read last. Unlike a
    // repeated name, this does not stop initialisation.
    ASSERT_EQ(handler->GetParameterRecords(0).size(), 1u);
    EXPECT_STREQ(handler->GetParameterRecords(0).at(4).mName, "Tone");
}

TEST_F(PlugInHandlerFakeTest, VersionAboveEightIsProcessedDirectlyAsVersionZero)
{
    auto handler = MakeHandler(9, { { 0, "Gain", 0 } });
    ASSERT_TRUE(handler->Initialize(false));
    // An unknown version falls back to 0, and with it the handler trusts no more than the short
    // Info. The parameter count lies within that part and is still read.
    EXPECT_EQ(handler->GetInfo().mVersion, 0u);
    EXPECT_EQ(handler->GetInfo().mBlockSize, 0u);   // beyond the 12 bytes of a version-0 Info
    EXPECT_EQ(handler->GetInfo().mParameterNumber, 1u);
    ProcessDataWithBuffers host;
    EXPECT_TRUE(handler->Process(host));
    // Version 0 has no rebuffering, so the one host call becomes one call of the engine's plain
    // Process.
    EXPECT_EQ(mProcessor->mDirectProcessCalls, 1);
}

TEST_F(PlugInHandlerFakeTest, LegacyFlagReadsOnlyTheVersionOneInfo)
{
    auto handler = MakeHandler(6, { { 0, "Gain", 0 } });
    // With the flag set the engine's version 6 is ignored and reported as 0, while fields of the
    // oldest Info, such as the output count, are still filled.
    ASSERT_TRUE(handler->Initialize(true));
    EXPECT_EQ(handler->GetInfo().mVersion, 0u);
    EXPECT_EQ(handler->GetInfo().mNumOutputs, 2u);
}

struct BlockSizeCase
{
    uint32_t version;
    uint32_t blockSize;
    bool accepted;
};

class PlugInHandlerBlockSizeTest : public PlugInHandlerFakeTest,
                                   public ::testing::WithParamInterface<BlockSizeCase>
{
};

TEST_P(PlugInHandlerBlockSizeTest, AcceptsEngineBlocksBelow4096AndWritesTheInfoBack)
{
    LogCapture log({ "process notice" });
    auto handler = MakeHandler(GetParam().version, { { 0, "Gain", 0 } });
    // Set after construction, so the Info still says 64 and the new size can reach the handler
    // only through GetBlockSize during SetUpProcessing.
    mProcessor->mBlockSize = GetParam().blockSize;
    ASSERT_TRUE(handler->Initialize(false));
    EXPECT_EQ(handler->SetUpProcessing({ 44100.0f }), GetParam().accepted);
    // The Info takes the engine's size even when it is refused: the case with 4096 returns false
    // and still shows 4096 here.
    EXPECT_EQ(handler->GetInfo().mBlockSize, GetParam().blockSize);
    // From version 6 the cases also expect the size in the engine's own V5 record, again whether
    // it was accepted or not.
    if (GetParam().version >= 6)
    {
        EXPECT_EQ(mProcessor->mInfoV5.mBlockSize, GetParam().blockSize);
    }
    if (!GetParam().accepted)
    {
        // The limit is exclusive: 4095 is the largest size accepted and 4096 itself gives this
        // message.
        EXPECT_TRUE(log.HasLine("process", "error",
                                "New buffer size (" + std::to_string(GetParam().blockSize)
                                    + ") is bigger than max allowed (4096)"))
            << log.AllLines();
    }
    else
    {
        EXPECT_EQ(handler->GetRebufferizer().GetEngineBlockSize(), GetParam().blockSize);
    }
}

// The first two cases sit on either side of the limit; the other two add the write-back to the V5
// record, once accepted and once refused.
INSTANTIATE_TEST_SUITE_P(Sizes, PlugInHandlerBlockSizeTest,
                         ::testing::Values(BlockSizeCase { 2, 4095, true }, BlockSizeCase { 2, 4096, false },
                                           BlockSizeCase { 6, 256, true }, BlockSizeCase { 8, 5000, false }));

TEST_F(PlugInHandlerFakeTest, OperationsBeforeInitialisationFailWithTheirMessages)
{
    LogCapture log({ "process info", "init info", "internal info" });
    auto handler = MakeHandler(2, { { 0, "Gain", 0 } });
    EXPECT_FALSE(handler->SetUpProcessing({ 44100.0f }));
    EXPECT_TRUE(log.HasLine("init", "error", "PlugInHandler : audio engine not yet initialized"));
    EXPECT_FALSE(handler->Terminate());
    EXPECT_TRUE(log.HasLine("process", "error", "ERROR : Handler is not initialized, always call initialize first"));
    ParameterDescriptor descriptor;
    // Id 0 exists in this engine, so the refusal below comes from the missing Initialize and not
    // from an unknown id.
    descriptor.mEngineParamId = 0;
    ParameterPacket packet;
    EXPECT_FALSE(handler->CreateParameterPacket(descriptor, 0.5f, packet));
    EXPECT_TRUE(log.HasLine("internal", "error", " The Pluginhandler is not initialized PlugInHandler:")) << log.AllLines();
    float value = 0.0f;
    EXPECT_FALSE(handler->GetParameterValue(0, value));
    ProcessDataWithBuffers host;
    EXPECT_FALSE(handler->Process(host));
    EXPECT_FALSE(handler->SetParameter({ 0, 0, 1.0f }));
}

TEST_F(PlugInHandlerFakeTest, HandlerWithoutProcessorRefusesInitialize)
{
    LogCapture log({ "process info" });
    // Without a factory there is no processor at all. Initialize and Process then answer false
    // instead of reaching for one.
    PlugInHandler handler("None", 0, nullptr);
    EXPECT_FALSE(handler.Initialize(false));
    EXPECT_TRUE(log.HasLine("process", "error", "Processor has not been initialized"));
    ProcessDataWithBuffers host;
    EXPECT_FALSE(handler.Process(host));
}

TEST_F(PlugInHandlerFakeTest, FailedProcessorInitIsReported)
{
    LogCapture log({ "process info" });
    auto handler = MakeHandler(2, { { 0, "Gain", 0 } });
    // Set between construction and Initialize, because the handler calls the processor's Init from
    // there.
    mProcessor->mInitResult = false;
    EXPECT_FALSE(handler->Initialize(false));
    EXPECT_TRUE(log.HasLine("process", "error", "Processor init failed"));
}

TEST_F(PlugInHandlerFakeTest, CreateParameterPacketFindsRecordsAndScales)
{
    LogCapture log({ "internal info", "parameters info", "process info" });
    auto handler = MakeHandler(2, { { 0, "Gain", 0 }, { 1, "Mode", 3 } });
    ASSERT_TRUE(handler->Initialize(false));

    // The descriptor is matched by engine id; its name serves the messages.
    ParameterDescriptor mode;
    mode.mName = "mode";
    mode.mEngineParamId = 1;
    mode.mDiscrete = true;
    ItemList list;
    list.mItems = { "a", "b", "c" };
    list.mProcessorValues = { 0, 1, 2 };
    mode.mItemList = &list;
    ParameterPacket packet;
    ASSERT_TRUE(handler->CreateParameterPacket(mode, 0.5f, packet));
    EXPECT_EQ(packet.id, 1);
    EXPECT_EQ(packet.sampleOffset, 0);
    // The value passes through the items: 0.5 picks the second of three, whose processor value is
    // 1, and 1 of 3 steps is 1 / (3 - 1) = 0.5.
    EXPECT_FLOAT_EQ(packet.value, 0.5f);

    ParameterDescriptor missing;
    missing.mName = "lost";
    missing.mEngineParamId = 9;
    EXPECT_FALSE(handler->CreateParameterPacket(missing, 0.5f, packet));
    EXPECT_TRUE(log.HasLine("internal", "error",
                            "processor param id 9 (lost) not found on audio engine (map size is 2) 'Fake'"))
        << log.AllLines();
}

TEST_F(PlugInHandlerFakeTest, SetParameterAnswersWhetherTheIdIsWatched)
{
    auto handler = MakeHandler(2, { { 0, "Gain", 0 }, { 1, "Tone", 0 } });
    ASSERT_TRUE(handler->Initialize(false));
    handler->WatchParameter(1);
    // False here does not mean failure: the value is delivered either way, as the two recorded
    // values show, and the result tells whether the id is watched.
    EXPECT_FALSE(handler->SetParameter({ 0, 0, 0.25f }));
    EXPECT_TRUE(handler->SetParameter({ 1, 0, 0.75f }));
    ASSERT_EQ(mProcessor->mSetValues.size(), 2u);
    EXPECT_FLOAT_EQ(mProcessor->mSetValues[1].value, 0.75f);
}

TEST_F(PlugInHandlerFakeTest, LoadingStateIsPolledFromVersionSeven)
{
    LogCapture log({ "timing notice" });
    auto handler = MakeHandler(7, { { 0, "Gain", 0 } });
    ASSERT_TRUE(handler->Initialize(false));
    mProcessor->mLoading = true;
    EXPECT_TRUE(handler->UpdateLoadingState());
    mProcessor->mLoading = false;
    // The change from loading to loaded is what writes the duration, so both polls are needed and
    // in this order.
    EXPECT_FALSE(handler->UpdateLoadingState());
    EXPECT_TRUE(log.HasLine("timing", "notice", "Fake: async load duration: ")) << log.AllLines();

    // Version 6 is the last one not asked: the fake reports that it is loading, and the handler
    // still answers false. mProcessor now refers to this second fake.
    auto older = MakeHandler(6, { { 0, "Gain", 0 } });
    ASSERT_TRUE(older->Initialize(false));
    mProcessor->mLoading = true;
    EXPECT_FALSE(older->UpdateLoadingState());
}

struct EngineLogCase
{
    int32_t type;
    const char* level;
};

class PlugInHandlerEngineLogTest : public PlugInHandlerFakeTest,
                                   public ::testing::WithParamInterface<EngineLogCase>
{
};

TEST_P(PlugInHandlerEngineLogTest, EngineTextIsLoggedAtTheLevelOfItsType)
{
    LogCapture log({ "external notice" });
    auto handler = MakeHandler(2, { { 0, "Gain", 0 } });
    // No Initialize is needed first; engine text is accepted as soon as the handler exists.
    handler->Log("engine says hi", GetParam().type);
    EXPECT_TRUE(log.HasLine("external", GetParam().level, "engine says hi")) << log.AllLines();
}

// Types 1 and 2 have levels of their own. Any other tested type, known or not, falls back to
// notice, which is what 5 stands for here.
INSTANTIATE_TEST_SUITE_P(Types, PlugInHandlerEngineLogTest,
                         ::testing::Values(EngineLogCase { 1, "warning" }, EngineLogCase { 2, "error" },
                                           EngineLogCase { 0, "notice" }, EngineLogCase { 5, "notice" }));

//==============================================================================
// Scaling between descriptors and the engine

struct ScaleCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters and digits.
    const char* label;
    std::vector<int32_t> values;
    bool automatic;
    // Steps the engine reports for the parameter. With 0 the number of items takes its place.
    uint32_t valueCount;
    float normalized;
    float engine;
};

class PlugInHandlerScaleTest : public ::testing::TestWithParam<ScaleCase>
{
protected:
    // The descriptor keeps a pointer to the caller's list, so the list must live as long as the
    // descriptor is used.
    ParameterDescriptor Discrete(ItemList& list)
    {
        list.mItems = { "a", "b", "c" };
        list.mProcessorValues = GetParam().values;
        list.mAutomaticValues = GetParam().automatic;
        ParameterDescriptor descriptor;
        descriptor.mName = "mode";
        descriptor.mDiscrete = true;
        descriptor.mItemList = &list;
        return descriptor;
    }
};

TEST_P(PlugInHandlerScaleTest, MapsItemsToEngineStepsAndBack)
{
    ItemList list;
    const ParameterDescriptor descriptor = Discrete(list);
    float engine = -1.0f;
    ASSERT_TRUE(PlugInHandler::ScaleParamValueToIProcessor(descriptor, GetParam().normalized, GetParam().valueCount, engine));
    EXPECT_FLOAT_EQ(engine, GetParam().engine);
    // The way back starts from the engine value just computed, so a case passes only if both
    // directions use the same steps.
    EXPECT_FLOAT_EQ(PlugInHandler::ScaleIProcessorValueToParam(descriptor, engine, GetParam().valueCount),
                    GetParam().normalized);
}

// Automatic values use the item's index over the steps less one: the last of three items is index
// 2, which gives 2 / 2 = 1.0 with no step count and 2 / 4 = 0.5 with five steps. Explicit values
// use the listed number instead: 0.5 picks the second item, its value is 4, and 4 / 4 gives 1.0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlugInHandlerScaleTest,
    ::testing::Values(ScaleCase { "AutomaticFirst", { 0, 1, 2 }, true, 0, 0.0f, 0.0f },
                      ScaleCase { "AutomaticMiddle", { 0, 1, 2 }, true, 0, 0.5f, 0.5f },
                      ScaleCase { "AutomaticLast", { 0, 1, 2 }, true, 0, 1.0f, 1.0f },
                      ScaleCase { "AutomaticFiveSteps", { 0, 1, 2 }, true, 5, 1.0f, 0.5f },
                      ScaleCase { "ExplicitValues", { 0, 4, 2 }, false, 5, 0.5f, 1.0f }),
    [](const auto& info) { return std::string(info.param.label); });

TEST(PlugInHandlerScaleEdgeTest, ContinuousValuesPassUnchanged)
{
    // A descriptor without an item list is continuous, so there are no steps to map and the value
    // passes in both directions.
    ParameterDescriptor descriptor;
    float engine = 0.0f;
    EXPECT_TRUE(PlugInHandler::ScaleParamValueToIProcessor(descriptor, 0.37f, 0, engine));
    EXPECT_FLOAT_EQ(engine, 0.37f);
    EXPECT_FLOAT_EQ(PlugInHandler::ScaleIProcessorValueToParam(descriptor, 0.37f, 0), 0.37f);
}

TEST(PlugInHandlerScaleEdgeTest, ExplicitValueBeyondTheStepsIsRefused)
{
    LogCapture log({ "parameters info" });
    ItemList list;
    list.mItems = { "a", "b" };
    // With 3 steps the highest value is 2. The second item asks for 7, so normalised 1.0 cannot be
    // mapped and the call fails instead of clamping.
    list.mProcessorValues = { 0, 7 };
    list.mAutomaticValues = false;
    ParameterDescriptor descriptor;
    descriptor.mName = "mode";
    descriptor.mDiscrete = true;
    descriptor.mItemList = &list;
    float engine = 0.0f;
    EXPECT_FALSE(PlugInHandler::ScaleParamValueToIProcessor(descriptor, 1.0f, 3, engine));
    EXPECT_TRUE(log.HasLine("parameters", "error", "wrong value to map"));
    EXPECT_TRUE(log.HasLine("parameters", "error", "[LOG] ## inProcessorValueNb = 3")) << log.AllLines();
}

} // namespace

TEST(PlugInHandlerDumpTest, EngineDumpGoesToTheLogFolderNeverTheWorkingDirectory)
{
    namespace fs = std::filesystem;
    // The working directory is moved to a new empty folder, so a dump written to a relative path
    // would be seen there.
    const auto workDir = KeystrandTest::MakeTempFolder("dump-cwd");
    const auto previous = fs::current_path();
    fs::current_path(workDir);

    PlugInHandler handler("None", 0, nullptr);
    const uint8_t bytes[] = { 'a', 'b', 'c', 0, 'x' };
    handler.DumpData(bytes, sizeof(bytes));
    // Put back before the checks, since a fatal failure further down would otherwise leave the
    // whole process in the temporary folder.
    fs::current_path(previous);

    EXPECT_TRUE(fs::is_empty(workDir));
    std::string logs;
    ASSERT_TRUE(Corvell::GetKnownFolderPath(Corvell::KnownFolder::Logs, logs));
    std::vector<fs::path> dumps;
    for (const auto& entry : fs::directory_iterator(logs))
        if (entry.path().extension() == ".dumplog")
            dumps.push_back(entry.path());
    // Counts all dumps in the log folder, so another test that writes one to the same folder would
    // break this.
    ASSERT_EQ(1u, dumps.size());
    std::ifstream in(dumps.front(), std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ("abc", content); // written up to the first zero byte
}
