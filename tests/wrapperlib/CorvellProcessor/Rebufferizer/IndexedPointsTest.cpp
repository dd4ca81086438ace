// The host parameter points split through the per-host-block index against the scan of every
// point at every engine block: each engine block's parameter packets must be the same, value
// bits included, for layouts that take different turns in the splitter.

#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace Corvell;
using Corvell::WrapperLib::Rebufferizer;

namespace
{
using Packet = Processor::ParameterPacket;

/** Each engine block's parameter packets as text that keeps every bit of the values. */
struct PacketRecorder
{
    std::vector<std::string> blocks;

    static bool Run (void* context, Processor::EngineProcessData& data) noexcept
    {
        auto& self = *static_cast<PacketRecorder*> (context);
        std::string line;
        for (uint32_t i = 0; i < data.numParamsIn; ++i)
        {
            const Packet& p = data.paramsIn[i];
            char text[64];
            std::snprintf (text, sizeof (text), " %d@%d=%08x", p.id, p.sampleOffset, std::bit_cast<uint32_t> (p.value));
            line += text;
        }
        self.blocks.push_back (line);
        return true;
    }

    // Parameters the host has not moved stand at a value of their own.
    static float Value (void*, int32_t id) noexcept { return 0.03125f * static_cast<float> (id % 17); }
};

/** The points of host block `block`, of `samples` samples. */
using Layout = std::vector<Packet> (*) (uint32_t block, uint32_t samples);

struct IndexCase
{
    const char* name;
    uint32_t engineBlock;
    std::vector<uint32_t> hostBlocks; // sizes, used in turn
    uint32_t blockCount;
    Layout layout;
    std::optional<uint32_t> fixedHostBlock = std::nullopt;
};

float ValueOf (uint32_t block, uint32_t point) { return static_cast<float> ((block * 7 + point * 3) % 11) / 10.0f; }

/** Points on the first and last sample of the host block and on each engine block boundary. */
std::vector<Packet> AtEdges (uint32_t block, uint32_t samples)
{
    std::vector<Packet> points;
    for (int32_t id : { 1, 2 })
    {
        points.push_back ({ id, 0, ValueOf (block, 0) });
        for (uint32_t offset = 31; offset + 1 < samples; offset += 32)
        {
            points.push_back ({ id, static_cast<int32_t> (offset), ValueOf (block, offset) });
            points.push_back ({ id, static_cast<int32_t> (offset + 1), ValueOf (block, offset + 1) });
        }
        points.push_back ({ id, static_cast<int32_t> (samples - 1), ValueOf (block, samples) });
    }
    return points;
}

/** `perId` points of each of four ids spread evenly, the way a host sends its queues. */
template <uint32_t perId>
std::vector<Packet> Spread (uint32_t block, uint32_t samples)
{
    std::vector<Packet> points;
    for (int32_t id = 0; id < 4; ++id)
        for (uint32_t i = 0; i < perId; ++i)
            points.push_back ({ id + 10, static_cast<int32_t> ((i * samples) / perId + static_cast<uint32_t> (id) * 2 % samples),
                                ValueOf (block, i + static_cast<uint32_t> (id)) });
    for (Packet& p : points)
        p.sampleOffset = std::min (p.sampleOffset, static_cast<int32_t> (samples - 1));
    // Per id the offsets rise, except where the shift above wrapped past the end.
    for (uint32_t i = 0; i < 4; ++i)
        std::sort (points.begin() + i * perId, points.begin() + (i + 1) * perId,
                   [] (const Packet& a, const Packet& b) { return a.sampleOffset < b.sampleOffset; });
    return points;
}

/** Only every third host block has points, late in the block: their values carry over. */
std::vector<Packet> LateThenQuiet (uint32_t block, uint32_t samples)
{
    if (block % 3 != 0)
        return {};
    return { { 3, static_cast<int32_t> (samples * 3 / 4), ValueOf (block, 1) }, { 3, static_cast<int32_t> (samples - 1), ValueOf (block, 2) },
             { 4, static_cast<int32_t> (samples / 2), ValueOf (block, 3) } };
}

/** Random offsets, sorted per id or not, with repeats, over a few ids in up to `maxRuns` runs;
    more than a handful of runs make enough points for the index. */
template <bool sorted, uint32_t maxRuns = 5>
std::vector<Packet> Random (uint32_t block, uint32_t samples)
{
    std::mt19937 random (block * 2654435761u + samples);
    std::vector<Packet> points;
    const uint32_t runs = random() % (maxRuns + 1);
    for (uint32_t run = 0; run < runs; ++run)
    {
        const auto id = static_cast<int32_t> (random() % 3);
        const uint32_t count = 1 + random() % 5;
        const size_t first = points.size();
        for (uint32_t i = 0; i < count; ++i)
        {
            // Every so often a repeat of the last offset, or of the first sample.
            int32_t offset = static_cast<int32_t> (random() % samples);
            if (i > 0 && random() % 4 == 0)
                offset = points.back().sampleOffset;
            else if (random() % 6 == 0)
                offset = 0;
            points.push_back ({ id, offset, ValueOf (block, static_cast<uint32_t> (random() % 100)) });
        }
        if (sorted)
            std::stable_sort (points.begin() + static_cast<std::ptrdiff_t> (first), points.end(),
                              [] (const Packet& a, const Packet& b) { return a.sampleOffset < b.sampleOffset; });
    }
    return points;
}

/** Several points of one id on the first sample, then one later. */
std::vector<Packet> RepeatsAtTheStart (uint32_t block, uint32_t samples)
{
    return { { 5, 0, ValueOf (block, 0) }, { 5, 0, ValueOf (block, 1) }, { 5, 0, ValueOf (block, 2) },
             { 6, 0, ValueOf (block, 3) }, { 6, 0, ValueOf (block, 4) }, { 6, static_cast<int32_t> (samples / 2), ValueOf (block, 5) } };
}

/** Two ids interleaved point by point: every point is a run of its own. */
template <uint32_t pairs>
std::vector<Packet> Interleaved (uint32_t block, uint32_t samples)
{
    std::vector<Packet> points;
    for (uint32_t i = 0; i < pairs; ++i)
        for (int32_t id : { 7, 8 })
            points.push_back ({ id, static_cast<int32_t> ((i * samples) / pairs), ValueOf (block, i + static_cast<uint32_t> (id)) });
    return points;
}

const IndexCase kIndexCases[] = {
    { "EdgesOnTheGrid", 32, { 128 }, 6, &AtEdges },
    { "EdgesOffTheGrid", 32, { 100, 28, 45 }, 9, &AtEdges },
    { "SixteenPerBlock", 64, { 128 }, 6, &Spread<4> },
    { "TwoHundredFiftySixPerBlock", 64, { 128 }, 4, &Spread<64> },
    { "TwoHundredFiftySixPerBlockOffTheGrid", 64, { 96, 160 }, 4, &Spread<64> },
    { "SeveralPerEngineBlock", 16, { 64 }, 4, &Spread<12> },
    { "CarriedAcrossHostBlocks", 64, { 128, 40, 88 }, 9, &LateThenQuiet },
    { "SmallHostBlocks", 64, { 20 }, 12, &LateThenQuiet },
    { "OneSampleHostBlocks", 16, { 1 }, 40, &Random<true> },
    { "OneSampleHostBlocksUnsorted", 16, { 1 }, 40, &Random<false> },
    { "RandomSorted", 32, { 128, 100, 7, 64 }, 24, &Random<true> },
    { "RandomUnsorted", 32, { 128, 100, 7, 64 }, 24, &Random<false> },
    { "RandomSmallEngineBlocks", 8, { 50, 3 }, 24, &Random<false> },
    { "ManyRandomSorted", 32, { 128, 100, 7, 64 }, 24, &Random<true, 30> },
    { "ManyRandomUnsorted", 32, { 128, 100, 7, 64 }, 24, &Random<false, 30> },
    { "ManyRandomOneSampleHostBlocks", 16, { 1 }, 40, &Random<false, 30> },
    { "RepeatsAtTheStart", 32, { 64, 40 }, 6, &RepeatsAtTheStart },
    { "InterleavedIds", 32, { 128 }, 4, &Interleaved<8> },
    { "MoreRunsThanTheIndexHolds", 64, { 512 }, 3, &Interleaved<200> },
    { "FixedHostBlocks", 32, { 128 }, 6, &Spread<4>, 128u },
};

void PrintTo (const IndexCase& c, std::ostream* os) { *os << c.name; }

class IndexedPointsTest : public testing::TestWithParam<IndexCase>
{
};

/** Every engine block's packets and, after each host block, what the carry holds. */
std::vector<std::string> Split (const IndexCase& c, bool indexed)
{
    Rebufferizer rebufferizer;
    rebufferizer.Setup (KeystrandTest::MakeEngineInfo (c.engineBlock), 0);
    rebufferizer.SetIndexedPoints (indexed);
    rebufferizer.SetFixedHostBlockSize (c.fixedHostBlock);
    KeystrandTest::HostBlock host { 1, 2 };
    PacketRecorder engine;
    std::vector<std::string> seen;

    for (uint32_t block = 0; block < c.blockCount; ++block)
    {
        const uint32_t samples = c.hostBlocks[block % c.hostBlocks.size()];
        host.Begin (samples);
        for (const Packet& point : c.layout (block, samples))
            host.record.paramsIn[host.record.numParamsIn++] = point;
        EXPECT_TRUE (rebufferizer.Run (host.record, { &PacketRecorder::Value, nullptr }, { &PacketRecorder::Run, &engine }));
        for (std::string& line : engine.blocks)
            seen.push_back ("engine:" + line);
        engine.blocks.clear();
        PacketRecorder::Run (&engine, rebufferizer.GetCarryRecord());
        seen.push_back ("carry:" + engine.blocks.back());
        engine.blocks.clear();
    }
    return seen;
}

TEST_P (IndexedPointsTest, EngineBlocksGetTheScansPackets)
{
    const IndexCase& c = GetParam();
    const std::vector<std::string> scanned = Split (c, false);
    const std::vector<std::string> indexed = Split (c, true);
    ASSERT_EQ (indexed.size(), scanned.size());
    for (size_t i = 0; i < scanned.size(); ++i)
        EXPECT_EQ (indexed[i], scanned[i]) << "record " << i;

    // A layout that moves nothing would prove nothing.
    EXPECT_TRUE (std::any_of (scanned.begin(), scanned.end(),
                              [] (const std::string& line) { return line.rfind ("engine: ", 0) == 0; }));
}

INSTANTIATE_TEST_SUITE_P (Layouts, IndexedPointsTest, testing::ValuesIn (kIndexCases),
                          [] (const testing::TestParamInfo<IndexCase>& info) { return std::string (info.param.name); });
} // namespace
