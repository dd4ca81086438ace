#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/platform/engine/StandinEngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

using namespace Corvell;
using Corvell::WrapperLib::Rebufferizer;

namespace
{
/** A processor that records what the block loop hands it and answers what a test sets. */
class ScriptedProcessor final : public Processor::IProcessor
{
public:
    // With 64-sample engine blocks, a host block of 64 samples runs the engine once, which is what
    // the counts in the tests below rely on.
    ScriptedProcessor() { mInfo.mNumOutputs = 2; mInfo.mBlockSize = 64; mInfo.mVersion = 6; }

    const Processor::Info& GetInfo() override { return mInfo; }
    bool SetUpProcessing (const Processor::ProcessSetup&) override { return true; }
    bool Init (Processor::IProcessorHandler*, void*, int32_t) override { return true; }
    bool Terminate() override { return true; }
    bool GetParameterValue (int32_t id, float& value) override { value = static_cast<float> (id); return true; }
    // The call carries no sample offset, so 0 is stored in that place. The id is the one the
    // engine sees, after the id offset has been taken off.
    bool SetParameterValue (int32_t id, float value) override { setValues.push_back ({ id, 0, value }); return true; }
    bool GetData (int32_t, void*, uint32_t&) override { return false; }
    // Only the id and size are kept. The payload pointer is not stored, so a test's local buffer
    // need not outlive the call.
    bool SetData (int32_t id, const void*, uint32_t size) override { dataIds.push_back ({ id, size }); return true; }
    bool GetParameterInfo (uint32_t, int32_t&, Processor::ParameterInfo&) override { return false; }
    void Destroy() noexcept override {}
    bool SendMidiEvent (const Processor::MIDIPacket& event) override { midiSent.push_back (event); return true; }
    uint32_t GetBlockSize (float) override { return mInfo.mBlockSize; }
    // Writes no audio. It notes the floating-point mode here because this is the only point at
    // which the mode during the engine's run can be seen.
    bool ProcessV6 (Processor::EngineProcessData&) override
    {
#if defined(__SSE__)
        csrDuringProcess = _mm_getcsr();
#endif
        ++processCalls;
        return true;
    }
    // Hands out a pointer into the vector, so the vector must not change while the loop reads it.
    // Nothing is cleared afterwards: the same list is reported for every later engine block until
    // the test replaces it. The data and MIDI getters work the same way.
    bool GetOutputParameters (Processor::ParameterPacket*& list, uint32_t& count) override
    {
        list = outputParameters.data();
        count = static_cast<uint32_t> (outputParameters.size());
        return true;
    }
    bool GetOutputData (Processor::DataMessage*& list, uint32_t& count) override
    {
        list = outputData.data();
        count = static_cast<uint32_t> (outputData.size());
        return true;
    }
    bool GetOutputMidi (Processor::MIDIPacket*& list, uint32_t& count) override
    {
        list = outputMidi.data();
        count = static_cast<uint32_t> (outputMidi.size());
        return true;
    }

    Processor::Info mInfo;
    std::vector<Processor::ParameterPacket> setValues;
    std::vector<std::pair<int32_t, uint32_t>> dataIds;
    std::vector<Processor::MIDIPacket> midiSent;
    std::vector<Processor::ParameterPacket> outputParameters;
    std::vector<Processor::DataMessage> outputData;
    std::vector<Processor::MIDIPacket> outputMidi;
    unsigned csrDuringProcess = 0;
    int processCalls = 0;
};

// Holds a rebufferizer already set up for the scripted processor with id offset 0. GoogleTest
// builds a new fixture for each test, so no carried samples or parameters pass from one test to
// the next.
class BlockLoopTest : public testing::Test
{
protected:
    void SetUp() override { rebufferizer.Setup (processor.mInfo, 0); }

    Rebufferizer rebufferizer;
    ScriptedProcessor processor;
    KeystrandTest::HostBlock host { 0, 2 };
};
} // namespace

TEST_F (BlockLoopTest, RefusesMissingProcessor)
{
    host.Begin (64);
    EXPECT_FALSE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, nullptr));
}

TEST_F (BlockLoopTest, RefusesHostBlockOtherThanTheFixedSize)
{
    KeystrandTest::LogCapture log ({ "process error" });
    // The fixed size is 512 and the block below has 256 samples, so the call must fail before the
    // engine runs. The call count of 0 proves that.
    rebufferizer.SetFixedHostBlockSize (512u);
    host.Begin (256);
    EXPECT_FALSE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (processor.processCalls, 0);
    EXPECT_TRUE (log.HasLine ("process", "error",
        "Standalone error: called setUpProcessing with a buffer size of 512, but called process with a buffer size of 256."));
}

TEST_F (BlockLoopTest, AppliesIdOffsetToMessagesParametersAndOutputs)
{
    // With offset 100, host message 105 becomes engine id 5 and host parameter 103 becomes 3,
    // while 7 and 2 lie below the offset and are left out. On the way back the offset is added: 4
    // becomes 104 and 9 becomes 109.
    rebufferizer.Setup (processor.mInfo, 100);
    host.Begin (64);
    char payload[4] = {};
    host.record.messagesIn[0] = { 105, 0, 4, payload };
    host.record.messagesIn[1] = { 7, 0, 4, payload };   // below the offset: another processor's
    host.record.numMessagesIn = 2;
    host.record.paramsIn[0] = { 103, 0, 0.5f };
    host.record.paramsIn[1] = { 2, 0, 0.5f };
    host.record.numParamsIn = 2;
    processor.outputData.push_back ({ 4, 0, 0, nullptr });
    processor.outputParameters.push_back ({ 9, 0, 0.1f });

    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (processor.dataIds, (std::vector<std::pair<int32_t, uint32_t>> { { 5, 4u } }));
    ASSERT_EQ (processor.setValues.size(), 1u);
    EXPECT_EQ (processor.setValues[0].id, 3);
    ASSERT_EQ (host.record.numMessagesOut, 1u);
    EXPECT_EQ (host.record.messagesOut[0].id, 104);
    // Parameters are looked up in the engine record, not the host record, because they reach the
    // host one engine block later than they are produced. The message is already in the host
    // record.
    const auto& engineRecord = rebufferizer.GetEngineRecord();
    ASSERT_EQ (engineRecord.numParamsOut, 1u);
    EXPECT_EQ (engineRecord.paramsOut[0].id, 109);
}

TEST_F (BlockLoopTest, LogsParameterIdMinusOneInsteadOfSendingIt)
{
    KeystrandTest::LogCapture log ({ "process error" });
    host.Begin (64);
    // The id offset is 0 here, so -1 is the very id the engine would be given. It is logged and
    // skipped, and the block as a whole still succeeds.
    host.record.paramsIn[0] = { -1, 0, 0.5f };
    host.record.numParamsIn = 1;
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_TRUE (processor.setValues.empty());
    EXPECT_TRUE (log.HasLine ("process", "error", "Trying to send param id -1 to engine"));
}

TEST_F (BlockLoopTest, EngineMidiOutputBeyondCapacityIsDroppedAndLogged)
{
    KeystrandTest::LogCapture log ({ "error" });
    // The host record takes 1024 packets, so 1030 leave 6 over, the number named in the log line.
    // Overflow costs only the surplus; the block still returns true.
    processor.outputMidi.assign (1030, Processor::MIDIPacket {});
    host.Begin (64);
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (host.record.numMidiOut, 1024u);
    EXPECT_EQ (log.Count ("Failed to push Midi Output from engine, queue is full. 6 packets lost."), 1u) << log.AllLines();
}

TEST_F (BlockLoopTest, NoMidiQueryKeepsTheRebufferedMidi)
{
    // The flag tells the loop not to ask the engine for MIDI output. The three packets set below
    // would be found if it asked, so a count of 0 shows that it did not. Setup runs again after
    // the flag is changed.
    processor.mInfo.mNoMidiOutputQuery = 1;
    rebufferizer.Setup (processor.mInfo, 0);
    processor.outputMidi.assign (3, Processor::MIDIPacket {});
    host.Begin (64);
    host.record.numMidiOut = 0;
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (host.record.numMidiOut, 0u);
}

TEST_F (BlockLoopTest, EngineParametersBeyondCapacityAreDroppedAndLogged)
{
    KeystrandTest::LogCapture log ({ "error" });
    // The engine record holds 4096 parameters, so 4100 lose 4. One engine block runs, hence one
    // log line.
    processor.outputParameters.assign (4100, Processor::ParameterPacket {});
    host.Begin (64);
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (rebufferizer.GetEngineRecord().numParamsOut, 4096u);
    EXPECT_EQ (log.Count ("Failed to push parameters from engine, queue is full. 4 packets lost."), 1u) << log.AllLines();
}

// Engine blocks with outputs and without, in turns: a block without any must hand the host
// none, not the previous block's again. Parameters come back one engine block late, MIDI in
// the same host block; a parameter the engine places past its block is never delivered.
TEST_F (BlockLoopTest, EmptyEngineOutputsReachTheHostAsEmpty)
{
    // What the engine puts out in one block. The offset applies to all parameters of the turn and
    // is 0 unless given.
    struct Turn
    {
        uint32_t midi;
        uint32_t parameters;
        int32_t offset = 0;
    };
    // Turn 0 puts out one parameter, which the host gets in turn 1 although the engine puts out
    // none then. Turn 7 places its parameter at 70, past the 64-sample block, so turn 8 must
    // deliver nothing.
    const Turn turns[] = { { 2, 1 }, { 0, 0 }, { 3, 0 }, { 0, 2 }, { 0, 0 }, { 1, 3 },
                           { 0, 0 }, { 0, 1, 70 }, { 0, 0 }, { 0, 0 } };
    // Starts at 0 because no engine block precedes the first turn.
    uint32_t previousParameters = 0;
    for (size_t i = 0; i < std::size (turns); ++i)
    {
        SCOPED_TRACE (i);
        const Turn& turn = turns[i];
        processor.outputMidi.assign (turn.midi, Processor::MIDIPacket {});
        // Each packet is marked with its turn and index, so packet 1 of turn 2 carries 21. A
        // packet left over from an earlier turn would have the wrong mark even if the count
        // matched. Parameter ids are marked likewise in steps of 100.
        for (uint32_t m = 0; m < turn.midi; ++m)
            processor.outputMidi[m].data1 = static_cast<uint8_t> (10 * i + m);
        processor.outputParameters.clear();
        for (uint32_t p = 0; p < turn.parameters; ++p)
            processor.outputParameters.push_back ({ static_cast<int32_t> (100 * i + p), turn.offset, 0.25f });

        host.Begin (64);
        ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
        ASSERT_EQ (host.record.numMidiOut, turn.midi);
        for (uint32_t m = 0; m < turn.midi; ++m)
            EXPECT_EQ (host.record.midiOut[m].data1, 10 * i + m);
        ASSERT_EQ (host.record.numParamsOut, previousParameters);
        // On the first turn the count is 0 and the body is not entered, so the unsigned i - 1
        // cannot wrap.
        for (uint32_t p = 0; p < previousParameters; ++p)
            EXPECT_EQ (host.record.paramsOut[p].id, static_cast<int32_t> (100 * (i - 1) + p));
        // The carry record holds this turn's parameters for the next host block. The one at offset
        // 70 is counted here too, and is dropped only at delivery.
        EXPECT_EQ (rebufferizer.GetCarryRecord().numParamsOut, turn.parameters);
        previousParameters = turn.offset < 64 ? turn.parameters : 0;
    }
}

#if defined(__SSE__)
TEST_F (BlockLoopTest, FlushesDenormalsOnlyWhileTheEngineRuns)
{
    const unsigned before = _mm_getcsr();
    // Clears the flush-to-zero bit 0x8000 and the denormals-are-zero bit 0x0040 of the SSE control
    // register, so that both bits seen during processing must have been set by the loop.
    _mm_setcsr (before & ~0x8040u);
    host.Begin (64);
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (processor.csrDuringProcess & 0x8040u, 0x8040u);
    EXPECT_EQ (_mm_getcsr() & 0x8040u, 0u);

    // A host that flushes already keeps its mode.
    _mm_setcsr (before | 0x8000u);
    ASSERT_TRUE (WrapperLib::ProcessBlockV6 (rebufferizer, host.record, &processor));
    EXPECT_EQ (_mm_getcsr() & 0x8000u, 0x8000u);
    // The mode belongs to the thread, so the saved one is put back for the tests that run after
    // this one.
    _mm_setcsr (before);
}
#endif

//==============================================================================
namespace
{
struct StandinCase
{
    const char* name;
    const char* path;
    uint32_t version;
    bool (*loop) (Rebufferizer&, Processor::EngineProcessData&, Processor::IProcessor*) noexcept;
    bool (*subBlock) (int32_t, Processor::IProcessor&, Processor::EngineProcessData&) noexcept;
};

// GoogleTest finds this through the argument's namespace and prints the name in place of the raw
// bytes, so it must stay in the same namespace as StandinCase.
void PrintTo (const StandinCase& c, std::ostream* out) { *out << c.name; }

const StandinCase kStandinCases[] = {
    { "V2", KEYSTRAND_STANDIN_ENGINE_V2, 2, &WrapperLib::ProcessBlockV2, &WrapperLib::ProcessSubBlockV2 },
    { "V6", KEYSTRAND_STANDIN_ENGINE, 6, &WrapperLib::ProcessBlockV6, &WrapperLib::ProcessSubBlockV6 },
    { "V8", KEYSTRAND_STANDIN_ENGINE_V8, 8, &WrapperLib::ProcessBlockV8, &WrapperLib::ProcessSubBlockV8 },
};

// The note starts at 150, inside a block for each host size used below, while its end at 700 falls
// on a block edge for host size 100. The total of 1500 is no multiple of 32, 64 or 128, so those
// sizes run past it in their last block.
constexpr uint32_t kNoteAt = 150;
constexpr uint32_t kNoteOffAt = 700;
constexpr uint32_t kTotal = 1500;

// Returns an empty pointer when the factory makes no processor, so callers check for that. The
// rebufferizer is handed to the engine at Init, and is null for a reference that runs without the
// loop. The checks are non-fatal because a function that returns a value cannot use the fatal
// ones.
Processor::ProcessorPtr MakeProcessor (KeystrandTest::LoadedEngine& engine, KeystrandTest::RecordingHandler& handler,
                                       void* rebufferizer)
{
    Processor::ProcessorPtr processor (engine.mFactory->CreateProcessor());
    if (processor == nullptr)
        return processor;
    EXPECT_TRUE (processor->Init (&handler, rebufferizer, 0));
    EXPECT_TRUE (processor->SetUpProcessing (Processor::ProcessSetup { 44100.0f }));
    return processor;
}

/** The engine run directly in its own blocks, with the note where the host sent it. */
std::vector<float> ReferenceRender (const StandinCase& c, Processor::IProcessor& processor, uint32_t blockSize)
{
    WrapperLib::ProcessDataWithBuffers block;
    std::vector<float> left (blockSize), right (blockSize);
    float* outputs[] = { left.data(), right.data() };
    block.outputs = outputs;
    block.numOutputs = 2;
    block.numSamples = blockSize;

    std::vector<float> joined;
    for (uint32_t start = 0; start < kTotal; start += blockSize)
    {
        // The record is reused for every block, so the count is reset or the note would be sent
        // again each time.
        block.numMidiIn = 0;
        // Turns the absolute position into one within the block: for a block size of 64, sample
        // 150 falls in the block starting at 128, at offset 22.
        if (kNoteAt >= start && kNoteAt < start + blockSize)
            block.midiIn[block.numMidiIn++] = KeystrandTest::Midi (0x90, 60, 100, static_cast<int32_t> (kNoteAt - start));
        if (kNoteOffAt >= start && kNoteOffAt < start + blockSize)
            block.midiIn[block.numMidiIn++] = KeystrandTest::Midi (0x80, 60, 0, static_cast<int32_t> (kNoteOffAt - start));
        EXPECT_TRUE (c.subBlock (0, processor, block));
        // Both buffers are overwritten by the next block, so the left one is copied now. The right
        // one is not kept. The result is rounded up to whole blocks and may be longer than kTotal.
        joined.insert (joined.end(), left.begin(), left.end());
    }
    return joined;
}
} // namespace

class StandinBlockLoopTest : public testing::TestWithParam<StandinCase>
{
};

TEST_P (StandinBlockLoopTest, PlaysTheNoteSampleExactlyOneEngineBlockLate)
{
    const auto& c = GetParam();
    KeystrandTest::LoadedEngine referenceEngine (c.path);
    ASSERT_NE (referenceEngine.mFactory, nullptr) << c.path;
    KeystrandTest::RecordingHandler handler;

    auto reference = MakeProcessor (referenceEngine, handler, nullptr);
    ASSERT_NE (reference, nullptr);
    ASSERT_EQ (reference->GetInfo().mVersion, c.version);
    const uint32_t blockSize = reference->GetInfo().mBlockSize;
    const auto expected = ReferenceRender (c, *reference, blockSize);
    // Without this check a silent engine would pass, as zeros would be compared with zeros.
    ASSERT_GT (std::fabs (expected[kNoteAt + 10]), 0.0f) << "the reference must sound";

    // For an engine block of 64 samples, 32 needs two host blocks to fill it, 128 holds two, and
    // 100 and 500 let the block edges drift apart. The delay must be one engine block in each
    // case.
    for (const uint32_t hostSize : { 32u, 64u, 100u, 128u, 500u })
    {
        SCOPED_TRACE (hostSize);
        // New for each host size, so no buffered samples carry over. It is declared before the
        // processor and therefore destroyed after it, since the processor was given its address.
        Rebufferizer rebufferizer;
        auto processor = MakeProcessor (referenceEngine, handler, &rebufferizer);
        ASSERT_NE (processor, nullptr);
        rebufferizer.Setup (processor->GetInfo(), 0);

        KeystrandTest::HostBlock host { 0, 2 };
        std::vector<float> joined;
        for (uint32_t start = 0; start < kTotal; start += hostSize)
        {
            host.Begin (hostSize);
            if (kNoteAt >= start && kNoteAt < start + hostSize)
                host.record.midiIn[host.record.numMidiIn++] = KeystrandTest::Midi (0x90, 60, 100, static_cast<int32_t> (kNoteAt - start));
            if (kNoteOffAt >= start && kNoteOffAt < start + hostSize)
                host.record.midiIn[host.record.numMidiIn++] = KeystrandTest::Midi (0x80, 60, 0, static_cast<int32_t> (kNoteOffAt - start));
            ASSERT_TRUE (c.loop (rebufferizer, host.record, processor.get()));
            joined.insert (joined.end(), host.Output (0), host.Output (0) + hostSize);
        }

        for (uint32_t n = 0; n < kTotal; ++n)
        {
            // The first engine block's worth of output is silence, and from there on the reference
            // follows. With a block size of 64, output sample 214 must equal reference sample 150,
            // where the note starts.
            const float want = n < blockSize ? 0.0f : expected[n - blockSize];
            ASSERT_FLOAT_EQ (joined[n], want) << "sample " << n;
        }
    }
}

TEST_P (StandinBlockLoopTest, DirectModeMatchesTheEngineWithoutLatency)
{
    const auto& c = GetParam();
    KeystrandTest::LoadedEngine engine (c.path);
    ASSERT_NE (engine.mFactory, nullptr) << c.path;
    KeystrandTest::RecordingHandler handler;
    auto reference = MakeProcessor (engine, handler, nullptr);
    ASSERT_NE (reference, nullptr);
    const uint32_t blockSize = reference->GetInfo().mBlockSize;
    const auto expected = ReferenceRender (c, *reference, blockSize);

    Rebufferizer rebufferizer;
    auto processor = MakeProcessor (engine, handler, &rebufferizer);
    ASSERT_NE (processor, nullptr);
    rebufferizer.Setup (processor->GetInfo(), 0);
    // Two whole engine blocks fit in each host block, so nothing has to be held back and the
    // output lines up with the reference from sample 0.
    const uint32_t hostSize = blockSize * 2;
    rebufferizer.SetFixedHostBlockSize (hostSize);

    KeystrandTest::HostBlock host { 0, 2 };
    // Runs full host blocks only, since a block of another size than the fixed one is refused. The
    // remainder before kTotal is left unplayed.
    for (uint32_t start = 0; start + hostSize <= kTotal; start += hostSize)
    {
        host.Begin (hostSize);
        if (kNoteAt >= start && kNoteAt < start + hostSize)
            host.record.midiIn[host.record.numMidiIn++] = KeystrandTest::Midi (0x90, 60, 100, static_cast<int32_t> (kNoteAt - start));
        if (kNoteOffAt >= start && kNoteOffAt < start + hostSize)
            host.record.midiIn[host.record.numMidiIn++] = KeystrandTest::Midi (0x80, 60, 0, static_cast<int32_t> (kNoteOffAt - start));
        ASSERT_TRUE (c.loop (rebufferizer, host.record, processor.get()));
        // The count stays at 2 on every pass, so it is for the latest host block and not a running
        // total.
        EXPECT_EQ (rebufferizer.GetEngineBlocksRun(), 2u);
        for (uint32_t i = 0; i < hostSize; ++i)
            ASSERT_FLOAT_EQ (host.Output (1)[i], expected[start + i]) << "sample " << start + i;
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P (Versions, StandinBlockLoopTest, testing::ValuesIn (kStandinCases),
                          [] (const testing::TestParamInfo<StandinCase>& info) { return std::string (info.param.name); });
