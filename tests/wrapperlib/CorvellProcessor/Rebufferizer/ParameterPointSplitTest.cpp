// What the engine receives from the host's parameter points, engine block by engine block,
// for point layouts whose handling depends on where the points sit: at the first sample, in
// the middle, on the last sample, on an engine block boundary, several per parameter, several
// parameters, out of order, and one parameter's points split by another's.

#include "wrapperlib/src/CorvellProcessor/Rebufferizer.h"

#include "tests/wrapperlib/CorvellProcessor/Rebufferizer/HostBlock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace Corvell;
using Corvell::WrapperLib::Rebufferizer;

namespace
{
using Packet = Processor::ParameterPacket;

/** Writes each engine block's parameter packets as "|id@offset=value ..." in arrival order. */
struct RecordingEngine
{
    std::string received;

    // Each call adds a bar even when no packet came, so the bars count the engine blocks run and
    // two bars in a row mean a block that received nothing.
    static bool Run (void* context, Processor::EngineProcessData& data) noexcept
    {
        auto& self = *static_cast<RecordingEngine*> (context);
        self.received += "|";
        for (uint32_t i = 0; i < data.numParamsIn; ++i)
        {
            char text[64];
            // Four significant digits keep float rounding out of the comparison: 15 / 23 is
            // expected as 0.6522.
            std::snprintf (text, sizeof (text), "%s%d@%d=%.4g", i == 0 ? "" : " ", data.paramsIn[i].id,
                           data.paramsIn[i].sampleOffset, static_cast<double> (data.paramsIn[i].value));
            self.received += text;
        }
        return true;
    }

    // A parameter the host has not moved yet stands at 0.5.
    static float Value (void*, int32_t) noexcept { return 0.5f; }
};

// One host block. Offsets in `points` count from this block's first sample, and the points enter
// the record in the order listed, which need not be sorted.
struct HostBlockPoints
{
    uint32_t samples;
    std::vector<Packet> points;
};

struct SplitCase
{
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    uint32_t engineBlock;
    std::vector<HostBlockPoints> hostBlocks;
    // One string for the whole case. Samples left over at the end that do not fill an engine block
    // add no bar: SmallHostBlocks sends 7 * 20 = 140 samples, which fill two blocks of 64, hence
    // two bars.
    const char* expected;
};

// In PointsAcrossEngineBlocks the third engine block starts at sample 32, between 0.4 at 16 and 1
// at 40, and gets 0.4 + 0.6 * 16 / 24 = 0.8; the fourth starts at 48 and gets 1 - 8 / 23 = 0.6522.
// The line also spans host blocks: in HostBlockOfOneEngineBlock it falls from 0.5 at 63 to 0.25 at
// 127, so sample 64 reads 0.5 - 0.25 / 64 = 0.4961. Offsets are the engine's own: 2@20 comes from
// a point at offset 0 of a host block that starts 20 samples into the engine block.
const SplitCase kSplitCases[] = {
    { "PointAtFirstSample", 16, { { 32, { { 1, 0, 0.2f } } }, { 32, {} } }, "|1@0=0.2|||" },
    { "PointMidBlock", 16, { { 32, { { 1, 20, 0.8f } } }, { 32, {} } }, "|1@0=0.5|1@0=0.7857|1@0=0.8|" },
    { "PointOnLastSample", 16, { { 32, { { 1, 31, 1.0f } } }, { 32, {} } }, "|1@0=0.5|1@0=0.879|1@0=1|" },
    { "PointsAcrossEngineBlocks", 16,
      { { 64, { { 1, 0, 0.0f }, { 1, 16, 0.4f }, { 1, 40, 1.0f }, { 1, 63, 0.0f } } }, { 32, {} } },
      "|1@0=0|1@0=0.4|1@0=0.8|1@0=0.6522|1@0=0|" },
    { "PointsOnABlockBoundary", 32, { { 64, { { 2, 31, 0.1f }, { 2, 32, 0.9f } } }, { 64, {} } }, "|2@0=0.5|2@0=0.9||" },
    { "SeveralParameters", 16,
      { { 64, { { 1, 0, 0.0f }, { 1, 32, 1.0f }, { 2, 8, 0.3f }, { 2, 56, 0.7f }, { 3, 63, 0.6f } } },
        { 64, { { 2, 10, 0.1f } } } },
      "|1@0=0 2@0=0.5 3@0=0.5|1@0=0.5 2@0=0.3667 3@0=0.544|1@0=1 2@0=0.5 3@0=0.5631|2@0=0.6333 3@0=0.5821"
      "|3@0=0.6 2@0=0.6455|2@0=0.1||" },
    { "SeveralPointsAtTheFirstSample", 16, { { 32, { { 4, 0, 0.1f }, { 4, 0, 0.2f }, { 4, 0, 0.3f } } } },
      "|4@0=0.1 4@0=0.2 4@0=0.3|" },
    { "PointsOutOfOrder", 16, { { 64, { { 5, 40, 0.9f }, { 5, 10, 0.1f } } }, { 32, {} } }, "|5@0=0.5|5@0=0.1||||" },
    { "OneParameterSplitByAnother", 16,
      { { 64, { { 6, 4, 0.2f }, { 7, 4, 0.8f }, { 6, 36, 0.6f }, { 7, 36, 0.4f } } }, { 32, {} } },
      "|6@0=0.5 7@0=0.5 6@0=0.5 7@0=0.5|6@0=0.2 7@0=0.8 6@0=0.4773 7@0=0.5227|6@0=0.5755 7@0=0.4245|6@0=0.6 7@0=0.4||" },
    { "HostBlocksOffTheEngineGrid", 32,
      { { 40, { { 1, 0, 0.0f }, { 1, 39, 1.0f } } }, { 40, { { 1, 20, 0.5f } } }, { 40, { { 2, 5, 0.25f } } }, { 40, {} } },
      "|1@0=0|1@0=0.8205|1@0=0.5|1@0=0.5 2@0=0.25|" },
    { "SmallHostBlocks", 64,
      { { 20, { { 1, 0, 0.0f }, { 1, 19, 0.5f } } }, { 20, { { 1, 10, 1.0f } } }, { 20, { { 2, 5, 0.3f } } },
        { 20, {} }, { 20, {} }, { 20, {} }, { 20, {} } },
      "|1@0=0|1@0=1 2@0=0.3" },
    { "PointAtTheStartOfAHostBlockOffTheEngineGrid", 32,
      { { 40, { { 1, 5, 0.5f } } }, { 40, { { 2, 0, 0.25f } } }, { 40, {} }, { 40, {} } }, "|1@0=0.5|1@0=0.5|2@0=0.25||" },
    { "PointAtTheStartOfASmallHostBlock", 64,
      { { 20, {} }, { 20, { { 2, 0, 0.25f } } }, { 20, {} }, { 20, {} }, { 20, {} }, { 20, {} }, { 20, {} } }, "|2@20=0.25|2@0=0.25" },
    // The engine block already has its values when the point comes: it goes to the next one.
    { "PointAtTheStartOfALaterSmallHostBlock", 64,
      { { 20, { { 1, 5, 0.5f } } }, { 20, { { 2, 0, 0.25f } } }, { 20, {} }, { 20, {} }, { 20, {} }, { 20, {} },
        { 20, {} } },
      "|1@0=0.5|1@0=0.5 2@0=0.25" },
    { "SeveralPointsAtTheStartOfALaterSmallHostBlock", 64,
      { { 20, { { 1, 5, 0.5f } } }, { 20, { { 2, 0, 0.25f }, { 2, 0, 0.75f } } }, { 20, {} }, { 20, {} }, { 20, {} },
        { 20, {} }, { 20, {} } },
      "|1@0=0.5|1@0=0.5 2@0=0.75" },
    { "HostBlockOfOneEngineBlock", 64,
      { { 64, { { 1, 0, 0.0f }, { 1, 32, 1.0f }, { 1, 63, 0.5f } } }, { 64, { { 1, 63, 0.25f } } }, { 64, {} } },
      "|1@0=0|1@0=0.4961|1@0=0.25" },
};

class ParameterPointSplitTest : public testing::TestWithParam<SplitCase>
{
};

// One rebufferizer and one engine serve all host blocks of a case, so parameter values and a
// partly filled engine block carry over from each host block to the next.
TEST_P (ParameterPointSplitTest, EngineBlocksReceiveTheHostCurve)
{
    const SplitCase& c = GetParam();
    Rebufferizer rebufferizer;
    rebufferizer.Setup (KeystrandTest::MakeEngineInfo (c.engineBlock), 0);
    KeystrandTest::HostBlock host { 1, 2 };
    RecordingEngine engine;

    for (const HostBlockPoints& block : c.hostBlocks)
    {
        host.Begin (block.samples);
        for (const Packet& point : block.points)
            host.record.paramsIn[host.record.numParamsIn++] = point;
        // A failed run ends the case here, as the text gathered so far would be incomplete.
        ASSERT_TRUE (rebufferizer.Run (host.record, { &RecordingEngine::Value, nullptr }, { &RecordingEngine::Run, &engine }));
    }
    // Compared only after the last host block, because an engine block can end in a later host
    // block than the one its points came in.
    EXPECT_EQ (engine.received, c.expected);
}

INSTANTIATE_TEST_SUITE_P (Layouts, ParameterPointSplitTest, testing::ValuesIn (kSplitCases),
                          [] (const testing::TestParamInfo<SplitCase>& info) { return std::string (info.param.name); });
} // namespace
