/*
 * Checks how host blocks of varying length are turned into engine blocks of fixed length, and what
 * happens to audio, parameters, MIDI and transport on the way. A test fills the host block, calls
 * Run with the fake engine's getter and runner, then compares the host outputs or the blocks the
 * fake engine recorded. Setup has to come before Run, and host blocks have to be sent in order,
 * because samples and events left over from one call are completed by the next. Channel mismatches
 * take a separate path: Run refuses the block, and a later static report call logs them.
 */
#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/support/LogCapture.h"
#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Corvell;
using Corvell::WrapperLib::Rebufferizer;

namespace
{
/** Stands in for the engine: copies input 0 to every output and records what each engine
    block received. */
struct FakeEngine
{
    struct Block
    {
        std::vector<Processor::ParameterPacket> params;
        std::vector<Processor::MIDIPacket> midi;
        float tempo = 0.0f;
        uint8_t playing = 0;
        float songPosition = 0.0f;
        uint32_t positionOffset = 0;
        float positionAtOffset = 0.0f;
    };

    std::vector<Block> blocks;
    float parameterValue = 0.25f;
    std::vector<int32_t> valueRequests;

    static bool Run (void* context, Processor::EngineProcessData& data) noexcept
    {
        auto& self = *static_cast<FakeEngine*> (context);
        Block block;
        block.params.assign (data.paramsIn, data.paramsIn + data.numParamsIn);
        block.midi.assign (data.midiIn, data.midiIn + data.numMidiIn);
        block.tempo = data.tempo;
        block.playing = data.playing;
        block.songPosition = data.songPosition;
        block.positionOffset = data.positionOffset;
        block.positionAtOffset = data.positionAtOffset;
        self.blocks.push_back (block);
        // Each output gets input 0, so a test can follow one ramp to any channel; with no inputs
        // the output is 1 rather than 0, which keeps it apart from silence.
        for (uint32_t c = 0; c < data.numOutputs; ++c)
            for (uint32_t i = 0; i < data.numSamples; ++i)
                data.outputs[c][i] = data.numInputs > 0 ? data.inputs[0][i] : 1.0f;
        return true;
    }

    static float Value (void* context, int32_t id) noexcept
    {
        auto& self = *static_cast<FakeEngine*> (context);
        self.valueRequests.push_back (id);
        return self.parameterValue;
    }

    WrapperLib::EngineBlockRunner Runner() { return { &Run, this }; }
    WrapperLib::ParameterValueGetter Getter() { return { &Value, this }; }
};

class RebufferizerTest : public testing::Test
{
protected:
    void SetUpEngine (uint32_t blockSize, uint32_t version = 6)
    {
        rebufferizer.Setup (KeystrandTest::MakeEngineInfo (blockSize, version), 0);
    }

    /** Runs `total` samples in host blocks of `hostSize`, input n + 1 at global sample n;
        returns output channel 1 joined and the engine blocks run per host block. */
    std::vector<float> Stream (uint32_t hostSize, uint32_t total, std::vector<uint32_t>* blocksRun = nullptr)
    {
        std::vector<float> joined;
        // Runs whole host blocks, so the result can be longer than total: 1500 samples in blocks
        // of 64 take 24 calls and give 1536 samples.
        for (uint32_t start = 0; start < total; start += hostSize)
        {
            host.Begin (hostSize);
            // Counting from 1 keeps real input apart from the zeros of the start-up delay, and the
            // values are small enough for float to hold them exactly.
            for (uint32_t i = 0; i < hostSize; ++i)
                host.Input (0)[i] = static_cast<float> (start + i + 1);
            EXPECT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
            joined.insert (joined.end(), host.Output (1), host.Output (1) + hostSize);
            if (blocksRun != nullptr)
                blocksRun->push_back (rebufferizer.GetEngineBlocksRun());
        }
        return joined;
    }

    Rebufferizer rebufferizer;
    KeystrandTest::HostBlock host { 1, 2 };
    FakeEngine engine;
};
} // namespace

TEST_F (RebufferizerTest, OutputLagsOneEngineBlockForAnyHostBlockSize)
{
    // 100 and 500 are no multiples of 64, so host and engine block edges drift apart, while a size
    // of 1 completes an engine block on each 64th call. The same rebufferizer serves all sizes, so
    // Setup has to drop what the size before left behind.
    for (const uint32_t hostSize : { 32u, 64u, 100u, 128u, 500u, 1u })
    {
        SCOPED_TRACE (hostSize);
        SetUpEngine (64);
        const auto output = Stream (hostSize, 1500);
        for (uint32_t n = 0; n < output.size(); ++n)
        {
            const float expected = n < 64 ? 0.0f : static_cast<float> (n - 64 + 1);
            ASSERT_EQ (output[n], expected) << "sample " << n;
        }
    }
}

TEST_F (RebufferizerTest, SmallHostBlocksRunTheEngineEveryFewBlocks)
{
    SetUpEngine (256);
    std::vector<uint32_t> blocksRun;
    const auto output = Stream (64, 1024, &blocksRun);
    // Four host blocks of 64 fill one engine block of 256, so the engine runs in every fourth call
    // and its output is heard from sample 256 on.
    EXPECT_EQ (blocksRun, (std::vector<uint32_t> { 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1 }));
    EXPECT_EQ (output[255], 0.0f);
    EXPECT_EQ (output[256], 1.0f);
    EXPECT_EQ (output[1023], 1023.0f - 256.0f + 1.0f);
}

TEST_F (RebufferizerTest, DirectModeHasNoLatency)
{
    SetUpEngine (256);
    // 512 is twice the engine block size, so each host block splits into two whole engine blocks
    // with nothing carried over, and output n can equal input n at once.
    rebufferizer.SetFixedHostBlockSize (512u);
    std::vector<uint32_t> blocksRun;
    const auto output = Stream (512, 2048, &blocksRun);
    EXPECT_EQ (blocksRun, (std::vector<uint32_t> { 2, 2, 2, 2 }));
    for (uint32_t n = 0; n < output.size(); ++n)
        ASSERT_EQ (output[n], static_cast<float> (n + 1)) << "sample " << n;
}

TEST_F (RebufferizerTest, EmptyHostBlockRunsNothing)
{
    SetUpEngine (64);
    host.Begin (0);
    EXPECT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    EXPECT_EQ (rebufferizer.GetEngineBlocksRun(), 0u);
    EXPECT_TRUE (engine.blocks.empty());
}

/** A host block of up to 2 inputs, 3 outputs and one feedback channel, with the counts the
    test declares. */
struct WideHostBlock
{
    KeystrandTest::HostBlock block { 2, 3 };
    std::vector<float> feedback = std::vector<float> (4096);
    // Points into the vector declared just above, which has to be initialised first; a copied
    // WideHostBlock would still point at the storage of the one it was copied from.
    float* feedbackPointer = feedback.data();

    Processor::EngineProcessData& Begin (uint32_t inputs, uint32_t outputs, uint32_t feedbackChannels)
    {
        block.Begin (64);
        block.record.numInputs = inputs;
        block.record.numOutputs = outputs;
        block.record.numFeedback = feedbackChannels;
        block.record.feedback = &feedbackPointer;
        return block.record;
    }
};

/** The message thread's report of what the rebufferizers recorded so far. */
struct Report
{
    // The capture is constructed before the body asks for the report, so lines logged by that call
    // land in it. Reporting also uses up what was recorded, which is why a second Report finds
    // nothing new.
    Report() : log ({ "process error" }) { Rebufferizer::ReportChannelMismatches(); }
    size_t Count (const char* message) const { return log.Count (message); }

    KeystrandTest::LogCapture log;
};

TEST_F (RebufferizerTest, RefusesHostChannelsBeyondItsSetUp)
{
    struct Case
    {
        uint32_t inputs, outputs, feedback;
        const char* message;
    };
    // Inputs and outputs are refused when there are more than at set-up, feedback when the count
    // differs at all; each row breaks just one of these limits of 1, 2 and 0.
    const std::vector<Case> cases = {
        { 2, 2, 0, "Data input (2) bigger than rebufferizer init (1)" },
        { 1, 3, 0, "Data output (3) bigger than rebufferizer init (2)" },
        { 1, 2, 1, "Data feedback (1) not equal to rebufferizer init (0)" },
    };
    // Mismatches are recorded beyond a single rebufferizer, so the report taken and dropped after
    // set-up clears out what earlier runs may have left.
    SetUpEngine (64);
    { Report earlier; }
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        WideHostBlock wide;
        KeystrandTest::StdoutCapture out;
        EXPECT_FALSE (rebufferizer.Run (wide.Begin (c.inputs, c.outputs, c.feedback), engine.Getter(), engine.Runner()));
        EXPECT_EQ (out.Take(), "") << "the audio thread writes to no stream";
        EXPECT_TRUE (engine.blocks.empty());
        EXPECT_EQ (Report().Count (c.message), 1u) << "logged later, from the message thread";
    }
}

TEST_F (RebufferizerTest, LogsALastingChannelMismatchOncePerChange)
{
    SetUpEngine (64);
    { Report earlier; }
    const char* tooManyInputs = "Data input (2) bigger than rebufferizer init (1)";
    const char* tooManyOutputs = "Data output (3) bigger than rebufferizer init (2)";
    WideHostBlock wide;
    auto run = [&] (uint32_t inputs, uint32_t outputs)
    {
        return rebufferizer.Run (wide.Begin (inputs, outputs, 0), engine.Getter(), engine.Runner());
    };

    // Two equal refusals in a row make one line, and a third after the report makes none, because
    // only a change from the last known state is recorded.
    EXPECT_FALSE (run (2, 2));
    EXPECT_FALSE (run (2, 2));
    EXPECT_EQ (Report().Count (tooManyInputs), 1u) << "one mismatch over two blocks";
    EXPECT_FALSE (run (2, 2));
    EXPECT_EQ (Report().Count (tooManyInputs), 0u) << "still the same mismatch";

    EXPECT_FALSE (run (1, 3));
    EXPECT_FALSE (run (2, 2));
    {
        Report report;
        EXPECT_EQ (report.Count (tooManyOutputs), 1u) << "every change since the last report";
        EXPECT_EQ (report.Count (tooManyInputs), 1u);
    }
    // An accepted block clears the remembered mismatch, so the same refusal afterwards counts as
    // new.
    EXPECT_TRUE (run (1, 2));
    EXPECT_FALSE (run (2, 2));
    EXPECT_EQ (Report().Count (tooManyInputs), 1u) << "back after a good block";

    // The first rebufferizer's refusal repeats its last one and adds no line; the single line
    // comes from the other, whose remembered state is its own.
    Rebufferizer other;
    other.Setup (KeystrandTest::MakeEngineInfo (64), 0);
    EXPECT_FALSE (run (2, 2));
    EXPECT_FALSE (other.Run (wide.Begin (2, 2, 0), engine.Getter(), engine.Runner()));
    EXPECT_EQ (Report().Count (tooManyInputs), 1u) << "the other rebufferizer's own change";
}

TEST_F (RebufferizerTest, InterpolatesParameterAtEngineBlockStart)
{
    SetUpEngine (50);
    host.Begin (150);
    // The points 0.0 at sample 0 and 1.0 at sample 100 form a line. Engine blocks start at samples
    // 0, 50 and 100, so they get 0.0, 0.5 and 1.0, each as one packet at offset 0.
    host.record.paramsIn[0] = { 7, 0, 0.0f };
    host.record.paramsIn[1] = { 7, 100, 1.0f };
    host.record.numParamsIn = 2;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));

    ASSERT_EQ (engine.blocks.size(), 3u);
    const float expected[] = { 0.0f, 0.5f, 1.0f };
    for (size_t b = 0; b < 3; ++b)
    {
        SCOPED_TRACE (b);
        ASSERT_EQ (engine.blocks[b].params.size(), 1u);
        EXPECT_EQ (engine.blocks[b].params[0].id, 7);
        EXPECT_EQ (engine.blocks[b].params[0].sampleOffset, 0);
        EXPECT_FLOAT_EQ (engine.blocks[b].params[0].value, expected[b]);
    }
}

TEST_F (RebufferizerTest, CarriesLastParameterValueIntoLaterBlocks)
{
    SetUpEngine (64);
    host.Begin (100);
    // The first engine block covers samples 0 to 63 and the second starts at 64, past the point at
    // 10, so the value there is the full 0.75. The 200 samples of both calls complete three engine
    // blocks.
    host.record.paramsIn[0] = { 3, 10, 0.75f };
    host.record.numParamsIn = 1;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 1u);

    // The point came after the first engine block's start: the next engine block, which the
    // next host block completes, must still get it.
    host.Begin (100);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 3u);
    ASSERT_EQ (engine.blocks[1].params.size(), 1u);
    EXPECT_EQ (engine.blocks[1].params[0].id, 3);
    EXPECT_FLOAT_EQ (engine.blocks[1].params[0].value, 0.75f);
}

TEST_F (RebufferizerTest, DeliversMidiOnTheEngineSampleOfItsHostSample)
{
    const uint32_t noteAt = 150;
    for (const uint32_t hostSize : { 32u, 64u, 100u, 128u, 500u })
    {
        SCOPED_TRACE (hostSize);
        SetUpEngine (64);
        engine.blocks.clear();
        for (uint32_t start = 0; start < 512; start += hostSize)
        {
            host.Begin (hostSize);
            if (noteAt >= start && noteAt < start + hostSize)
            {
                // The offset counts from the start of this host block: with blocks of 100 the note
                // at 150 is sent at 50, with 128 at 22. Since 150 is 2 * 64 + 22, it has to reach
                // engine block 2 at offset 22 in both cases.
                host.record.midiIn[0] = { 0x90, 60, 100, 0, static_cast<int32_t> (noteAt - start), 3, 0 };
                host.record.numMidiIn = 1;
            }
            ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
        }
        std::vector<std::pair<size_t, int32_t>> delivered;
        for (size_t b = 0; b < engine.blocks.size(); ++b)
            for (const auto& packet : engine.blocks[b].midi)
                delivered.emplace_back (b, packet.sampleOffset);
        EXPECT_EQ (delivered, (std::vector<std::pair<size_t, int32_t>> { { 2, 22 } }));
    }
}

TEST_F (RebufferizerTest, LateMidiPlaysAtTheLastSampleOfTheHostBlock)
{
    SetUpEngine (64);
    host.Begin (100);
    // Offset 250 lies beyond the 100 samples of the block, so it is pulled back to sample 99,
    // which is offset 35 of the engine block that began at 64.
    host.record.midiIn[0] = { 0x90, 60, 100, 0, 250, 3, 0 };
    host.record.numMidiIn = 1;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    host.Begin (100);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));

    ASSERT_GE (engine.blocks.size(), 2u);
    EXPECT_TRUE (engine.blocks[0].midi.empty());
    ASSERT_EQ (engine.blocks[1].midi.size(), 1u);
    EXPECT_EQ (engine.blocks[1].midi[0].sampleOffset, 99 - 64);
}

TEST_F (RebufferizerTest, BlockStartTransportFollowsTheHostPosition)
{
    SetUpEngine (64, 3);
    host.Begin (100);
    host.record.transport.sampleRate = 48000.0f;
    host.record.transport.tempo = 90.0f;
    host.record.transport.playing = 1;
    host.record.songPosition = 8.0f;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 1u);
    EXPECT_EQ (engine.blocks[0].tempo, 90.0f);
    EXPECT_EQ (engine.blocks[0].playing, 1);
    EXPECT_FLOAT_EQ (engine.blocks[0].songPosition, 8.0f);

    // The second host block continues at 8 + 100 samples' worth of beats; the engine block
    // that started 36 samples before it keeps its own start.
    const double beatsPerSample = 90.0 / 60.0 / 48000.0;
    host.Begin (100);
    host.record.songPosition = static_cast<float> (8.0 + 100 * beatsPerSample);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 3u);
    // One sample is 0.00003125 beats here, about three times the tolerance, so a start that is off
    // by one sample fails while float rounding near 8 passes.
    EXPECT_NEAR (engine.blocks[1].songPosition, 8.0 + 64 * beatsPerSample, 1e-5);
    EXPECT_EQ (engine.blocks[1].positionOffset, 0u);
    EXPECT_NEAR (engine.blocks[2].songPosition, 8.0 + 128 * beatsPerSample, 1e-5);
}

TEST_F (RebufferizerTest, JumpedHostPositionIsReportedAtItsOffset)
{
    SetUpEngine (64, 3);
    host.Begin (100);
    host.record.transport.tempo = 120.0f;
    host.record.transport.playing = 1;
    host.record.songPosition = 0.0f;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));

    host.Begin (100);
    host.record.songPosition = 32.0f;   // a loop jump
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 3u);
    // The second host block begins at sample 100, which is 36 samples into the engine block that
    // started at 64, so the new position of 32 beats is given with that offset.
    EXPECT_EQ (engine.blocks[1].positionOffset, 36u);
    EXPECT_EQ (engine.blocks[1].positionAtOffset, 32.0f);
}

TEST_F (RebufferizerTest, TooManySlotMidiOutputsAreLoggedAtSetUp)
{
    KeystrandTest::LogCapture log ({ "midi error" });
    auto info = KeystrandTest::MakeEngineInfo (64, 6);
    info.mNumSlotMidiOutputs = 5;
    rebufferizer.Setup (info, 0);
    EXPECT_TRUE (log.HasLine ("midi", "error",
        "The engine requires 5 slot midi outputs, but ProcessDataWithBuffers supports a maximum of 4"));
    EXPECT_EQ (rebufferizer.GetEngineRecord().numSlotMidiOut, 5u);
}

TEST_F (RebufferizerTest, EngineMidiOutputReachesTheHostOneBlockLate)
{
    SetUpEngine (64);
    host.Begin (64);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    EXPECT_EQ (host.record.numMidiOut, 0u);

    // Pretend the engine produced one event at offset 10 in the block just run.
    auto& carry = rebufferizer.GetCarryRecord();
    // The fake engine writes no MIDI, so the event goes straight into the carry record. Offset 40
    // is past the next 32 host samples: the first call moves it to 40 - 32 = 8, and the second
    // hands it out at 8.
    carry.midiOut[0] = { 0x80, 60, 0, 0, 40, 3, 0 };
    carry.numMidiOut = 1;

    host.Begin (32);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    EXPECT_EQ (host.record.numMidiOut, 0u);
    EXPECT_EQ (carry.numMidiOut, 1u);
    EXPECT_EQ (carry.midiOut[0].sampleOffset, 8);

    host.Begin (32);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (host.record.numMidiOut, 1u);
    EXPECT_EQ (host.record.midiOut[0].sampleOffset, 8);
}

TEST_F (RebufferizerTest, ResetSilencesThePendingEngineBlock)
{
    SetUpEngine (64);
    Stream (64, 256);
    // After 256 samples the last engine block, inputs 193 to 256, still waits to be played.
    // Without the reset it would fill the first 64 samples below.
    rebufferizer.Reset();
    const auto output = Stream (64, 128);
    for (uint32_t n = 0; n < 64; ++n)
        ASSERT_EQ (output[n], 0.0f) << "sample " << n;
    EXPECT_EQ (output[64], 1.0f);
}

TEST_F (RebufferizerTest, NewEngineBlockSizeStartsAFreshBlock)
{
    SetUpEngine (64);
    Stream (100, 100);
    EXPECT_EQ (rebufferizer.GetFillPosition(), 36u);
    rebufferizer.SetEngineBlockSize (128);
    EXPECT_EQ (rebufferizer.GetEngineBlockSize(), 128u);
    // The run pattern below would be the same if the 36 old samples had been kept, so this check
    // is what shows that they are dropped.
    EXPECT_EQ (rebufferizer.GetFillPosition(), 0u);
    std::vector<uint32_t> blocksRun;
    Stream (64, 256, &blocksRun);
    EXPECT_EQ (blocksRun, (std::vector<uint32_t> { 0, 1, 0, 1 }));

    // Sizes the channel stores cannot hold are refused.
    rebufferizer.SetEngineBlockSize (4096);
    EXPECT_EQ (rebufferizer.GetEngineBlockSize(), 128u);
}

TEST_F (RebufferizerTest, RefusesToRunWithoutAnEngineBlockSize)
{
    KeystrandTest::LogCapture log ({ "process error" });
    // Setup takes a size of 0; the refusal shows in Run, which returns false without calling the
    // engine.
    SetUpEngine (0);
    host.Begin (64);
    EXPECT_FALSE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    EXPECT_TRUE (engine.blocks.empty());
    EXPECT_TRUE (log.HasLine ("process", "error", "Rebufferizer cannot run with an engine block size of 0"));
}

TEST_F (RebufferizerTest, SmallHostBlocksStillDeliverEachParameterChange)
{
    SetUpEngine (64);
    host.Begin (32);
    host.record.paramsIn[0] = { 4, 0, 0.2f };
    host.record.numParamsIn = 1;
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    // This block completes the engine block but the test sets no parameter in it; the value sent
    // with the first 32 samples has to be kept until now.
    host.Begin (32);
    ASSERT_TRUE (rebufferizer.Run (host.record, engine.Getter(), engine.Runner()));
    ASSERT_EQ (engine.blocks.size(), 1u);
    ASSERT_FALSE (engine.blocks[0].params.empty());
    EXPECT_EQ (engine.blocks[0].params[0].id, 4);
    EXPECT_FLOAT_EQ (engine.blocks[0].params[0].value, 0.2f);
}
