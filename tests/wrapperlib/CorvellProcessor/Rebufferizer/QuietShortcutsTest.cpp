// The rebufferizer's quiet-block shortcuts against the full path, block by block: host block
// sizes on and off the engine grid, carried fill positions, parameter points at the block
// edges, MIDI in some blocks only, an engine that outputs packets now and then, transport that
// starts, stops and jumps, and the direct mode.

#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace Corvell;
using Corvell::WrapperLib::Rebufferizer;

namespace
{
/** Renders a ramp that depends on everything it received and writes it down as text; every
    third engine block outputs parameter packets (one of them past its end), every fourth a
    MIDI packet. */
struct EchoEngine
{
    // One line per engine block, in the order they ran.
    std::vector<std::string> received;
    // Engine blocks run so far. It feeds the ramp and decides which blocks output packets, so a
    // skipped or extra block changes what follows.
    uint32_t blocks = 0;

    static bool Run (void* context, Processor::EngineProcessData& data) noexcept
    {
        auto& self = *static_cast<EchoEngine*> (context);
        self.received.emplace_back();
        std::string& line = self.received.back();
        char text[160];
        // Six significant digits are kept here, so smaller differences in tempo or position do not
        // show in the trace.
        std::snprintf (text, sizeof (text), "n%u t%.6g p%u s%.6g o%u a%.6g:", data.numSamples,
                       static_cast<double> (data.tempo), data.playing, static_cast<double> (data.songPosition),
                       data.positionOffset, static_cast<double> (data.positionAtOffset));
        line += text;
        // The seed gathers the block number, the parameter values and the note numbers, and goes
        // into every output sample. A packet that is lost or lands in the wrong engine block
        // therefore changes the audio as well as the text.
        float seed = static_cast<float> (self.blocks);
        for (uint32_t i = 0; i < data.numParamsIn; ++i)
        {
            const auto& p = data.paramsIn[i];
            std::snprintf (text, sizeof (text), " P%d@%d=%.6g", p.id, p.sampleOffset, static_cast<double> (p.value));
            line += text;
            seed += p.value;
        }
        for (uint32_t i = 0; i < data.numMidiIn; ++i)
        {
            const auto& m = data.midiIn[i];
            std::snprintf (text, sizeof (text), " M%u.%u@%d", m.status, m.data1, m.sampleOffset);
            line += text;
            seed += m.data1;
        }
        // Channels lie 1000 apart and samples 1 apart, so swapped channels or shifted samples give
        // different values.
        for (uint32_t c = 0; c < data.numOutputs; ++c)
            for (uint32_t i = 0; i < data.numSamples; ++i)
                data.outputs[c][i] = seed + static_cast<float> (c * 1000 + i) + (data.numInputs > 0 ? data.inputs[0][i] : 0.0f);

        // The lists are appended to below, so their counts must start at 0 whatever the record
        // held before.
        data.numParamsOut = 0;
        data.numMidiOut = 0;
        // Parameters and MIDI come out in different blocks, so that either alone is seen.
        if (self.blocks % 3 == 2 && data.paramsOut != nullptr)
        {
            // With blocks of 64, engine block 2 puts this packet at offset 2 and the next one at
            // 66, which is sample 2 of the following engine block.
            data.paramsOut[data.numParamsOut++] = { 9, static_cast<int32_t> (self.blocks % data.numSamples), seed };
            // Beyond the engine block: the carry holds it until the next engine block.
            data.paramsOut[data.numParamsOut++] = { 10, static_cast<int32_t> (data.numSamples + 2), seed };
        }
        // Counting from 0, MIDI comes out of blocks 1, 5 and 9 and parameters out of blocks 2, 5
        // and 8: blocks 1 and 2 show each kind alone, block 5 both together.
        if (self.blocks % 4 == 1 && data.midiOut != nullptr)
        {
            Processor::MIDIPacket packet;
            packet.status = 0x90;
            packet.data1 = static_cast<uint8_t> (self.blocks % 128);
            // Multiplying by 7 moves the packet around the block: offset 7 in block 1, 35 in block
            // 5 when blocks have 64 samples.
            packet.sampleOffset = static_cast<int32_t> ((self.blocks * 7) % data.numSamples);
            data.midiOut[data.numMidiOut++] = packet;
        }
        ++self.blocks;
        return true;
    }

    // Differs by id, so a value fetched for the wrong parameter shows: id 1 stands at 0.125, id 3
    // at 0.375.
    static float Value (void*, int32_t id) noexcept { return 0.125f * static_cast<float> (id); }
};

/** One host block: its size, its points and notes, and its transport. */
struct Block
{
    uint32_t samples;
    std::vector<Processor::ParameterPacket> points;
    std::vector<Processor::MIDIPacket> notes;
    bool playing = false;
    float position = 0.0f;
    float tempo = 120.0f;
};

struct ShortcutCase
{
    const char* name;
    uint32_t engineBlock;
    std::optional<uint32_t> fixedHostBlock;
    std::vector<Block> blocks;
};

Processor::MIDIPacket Note (uint8_t note, int32_t offset)
{
    Processor::MIDIPacket packet;
    packet.status = 0x90;
    packet.data1 = note;
    packet.data2 = 100;
    packet.sampleOffset = offset;
    return packet;
}

// Blocks without points or notes and with the default stopped transport. `count` must not be
// negative, since the cast would turn it into a huge size.
std::vector<Block> Quiet (uint32_t samples, int count)
{
    return std::vector<Block> (static_cast<size_t> (count), Block { samples, {}, {} });
}

// Puts the parts end to end in the order given, so a case can place a busy block between quiet
// stretches.
std::vector<Block> Join (std::vector<std::vector<Block>> parts)
{
    std::vector<Block> all;
    for (auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());
    return all;
}

// Built on the first call and kept, so references to its entries stay valid between tests. The
// first entry is also used by index in the last test, which needs enough engine blocks for both
// kinds of output packet: 8 * 128 samples make 16 blocks of 64.
const std::vector<ShortcutCase>& Cases()
{
    static const std::vector<ShortcutCase> cases = {
        { "QuietWholeEngineBlocks", 64, std::nullopt, Quiet (128, 8) },
        { "QuietSmallHostBlocks", 256, std::nullopt, Quiet (64, 12) },
        { "QuietOffTheGrid", 64, std::nullopt, Quiet (100, 10) },
        { "QuietOneSampleBlocks", 16, std::nullopt, Quiet (1, 40) },
        { "DirectMode", 64, 128u, Join ({ Quiet (128, 3), { { 128, { { 1, 0, 0.3f } }, { Note (60, 5) } } }, Quiet (128, 3) }) },
        { "NotesInSomeBlocksOnly", 64, std::nullopt,
          Join ({ Quiet (128, 2), { { 128, {}, { Note (60, 0), Note (64, 127) } } }, Quiet (128, 2),
                  { { 128, {}, { Note (67, 200) } } }, Quiet (128, 2) }) },
        { "NotesCarriedOverSmallBlocks", 64, std::nullopt,
          Join ({ { { 40, {}, { Note (48, 39) } }, { 40, {}, {} }, { 40, {}, { Note (50, 0) } } }, Quiet (40, 5) }) },
        { "PointsAtBlockEdgesThenQuiet", 64, std::nullopt,
          Join ({ { { 128, { { 1, 0, 0.0f }, { 1, 127, 1.0f } }, {} } }, Quiet (128, 3),
                  { { 128, { { 2, 63, 0.4f }, { 2, 64, 0.9f } }, {} } }, Quiet (128, 3) }) },
        { "PointsCarriedOffTheGrid", 64, std::nullopt,
          Join ({ { { 100, { { 3, 99, 0.7f } }, {} }, { 100, {}, {} }, { 100, { { 3, 0, 0.2f }, { 4, 50, 0.6f } }, {} } },
                  Quiet (100, 4) }) },
        { "TransportStartsJumpsAndStops", 64, std::nullopt,
          Join ({ Quiet (128, 2), { { 128, {}, {}, true, 0.0f, 120.0f }, { 128, {}, {}, true, 0.32f, 120.0f },
                                    { 128, {}, {}, true, 8.0f, 90.0f }, { 128, {}, {}, false, 8.0f, 90.0f } },
                  Quiet (128, 2) }) },
        { "TransportOffTheGrid", 64, std::nullopt,
          Join ({ { { 96, {}, {}, true, 0.0f, 100.0f }, { 96, {}, {}, true, 0.2f, 100.0f }, { 96, {}, {}, true, 4.0f, 100.0f } },
                  Quiet (96, 3) }) },
    };
    return cases;
}

/** Everything a run leaves visible: per host block, its outputs and lists; per engine block,
    what the engine received. */
struct Trace
{
    // Kept apart from the engine's lines because the two do not pair up: a host block may run
    // several engine blocks or none.
    std::vector<std::string> host;
    EchoEngine engine;
};

/** The first block where two traces part, or "" when they agree throughout. */
std::string FirstDifference (const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    // Runs to the longer length, so a trace that merely stops early still differs, with "(none)"
    // for its absent block.
    for (size_t i = 0; i < std::max (a.size(), b.size()); ++i)
    {
        const std::string left = i < a.size() ? a[i] : "(none)";
        const std::string right = i < b.size() ? b[i] : "(none)";
        if (left != right)
            return "block " + std::to_string (i) + ":\n  " + left + "\n  " + right;
    }
    return "";
}

// Each call builds its own rebufferizer, host record and engine, so two runs of a case differ only
// in the `shortcuts` setting.
Trace Stream (const ShortcutCase& c, bool shortcuts)
{
    Rebufferizer rebufferizer;
    rebufferizer.Setup (KeystrandTest::MakeEngineInfo (c.engineBlock), 0);
    rebufferizer.SetFixedHostBlockSize (c.fixedHostBlock);
    rebufferizer.SetQuietShortcuts (shortcuts);

    KeystrandTest::HostBlock host { 1, 2 };
    Trace run;
    // Samples sent before this host block. It keeps the input ramp running across blocks: after
    // 128 samples the next block starts at 128 % 17 = 9, so input repeated from an earlier block
    // would show.
    uint32_t start = 0;
    char text[96];
    for (const Block& block : c.blocks)
    {
        host.Begin (block.samples);
        for (uint32_t i = 0; i < block.samples; ++i)
            host.Input (0)[i] = static_cast<float> ((start + i) % 17);
        // Begin has just set the counts to 0, so they are set again here for the points and notes
        // of this block.
        host.record.numParamsIn = static_cast<uint32_t> (block.points.size());
        for (size_t i = 0; i < block.points.size(); ++i)
            host.record.paramsIn[i] = block.points[i];
        host.record.numMidiIn = static_cast<uint32_t> (block.notes.size());
        for (size_t i = 0; i < block.notes.size(); ++i)
            host.record.midiIn[i] = block.notes[i];
        // Playing and tempo are held both in the record and in its transport, and both copies get
        // the same values.
        host.record.playing = block.playing ? 1 : 0;
        host.record.tempo = block.tempo;
        host.record.transport.playing = block.playing ? 1 : 0;
        host.record.transport.tempo = block.tempo;
        host.record.transport.sampleRate = 48000.0f;
        host.record.songPosition = block.position;

        const bool result = rebufferizer.Run (host.record, { &EchoEngine::Value, nullptr }, { &EchoEngine::Run, &run.engine });
        // The number of engine blocks run and the fill position go into the trace too, so the two
        // paths must agree on their progress even where the audio happens to match.
        std::snprintf (text, sizeof (text), "%d ran %u fill %u:", result ? 1 : 0, rebufferizer.GetEngineBlocksRun(),
                       rebufferizer.GetFillPosition());
        run.host.emplace_back (text);
        std::string& line = run.host.back();
        for (uint32_t channel = 0; channel < 2; ++channel)
            for (uint32_t i = 0; i < block.samples; ++i)
            {
                // Nine significant digits tell any two different floats apart, so the outputs are
                // compared exactly; samples left unwritten show as -1.
                std::snprintf (text, sizeof (text), " %.9g", static_cast<double> (host.Output (channel)[i]));
                line += text;
            }
        for (uint32_t i = 0; i < host.record.numParamsOut; ++i)
        {
            const auto& p = host.record.paramsOut[i];
            std::snprintf (text, sizeof (text), " P%d@%d=%.9g", p.id, p.sampleOffset, static_cast<double> (p.value));
            line += text;
        }
        for (uint32_t i = 0; i < host.record.numMidiOut; ++i)
        {
            const auto& m = host.record.midiOut[i];
            std::snprintf (text, sizeof (text), " M%u.%u@%d", m.status, m.data1, m.sampleOffset);
            line += text;
        }
        start += block.samples;
    }
    return run;
}
} // namespace

// Plays each case through both paths and compares what the engine received and what the host got
// back. The checks do not stop the loop, so one failing case leaves the others to run.
TEST (RebufferizerQuietShortcuts, GiveTheFullPathsOutputBlockByBlock)
{
    for (const ShortcutCase& c : Cases())
    {
        SCOPED_TRACE (c.name);
        const Trace full = Stream (c, false);
        const Trace quick = Stream (c, true);
        EXPECT_EQ (FirstDifference (quick.engine.received, full.engine.received), "") << "engine blocks, shortcuts then full";
        EXPECT_EQ (FirstDifference (quick.host, full.host), "") << "host blocks, shortcuts then full";
        // Two empty engine traces would agree, so the case must have run at least one engine
        // block.
        EXPECT_GT (full.engine.blocks, 0u);
    }
}

// The comparison above would also pass if both paths dropped the engine's packets, so this test
// looks for them in the host's lists.
TEST (RebufferizerQuietShortcuts, EnginePacketsStillReachTheHost)
{
    // The engine's packets of every third block must come through the carry in both paths.
    std::string joined;
    for (const std::string& block : Stream (Cases()[0], true).host)
        joined += block;
    EXPECT_NE (joined.find (" P9@"), std::string::npos);
    // 144 is the status 0x90 that the engine gives its MIDI packets, printed in decimal.
    EXPECT_NE (joined.find (" M144."), std::string::npos);
}
