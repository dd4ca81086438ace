/*
 * Drives a performance manager by hand, without its background thread, and checks what comes out.
 * Records pushed into the audio and render queues become visible after ProcessQueues, which moves
 * them into bounded histories and, while a recording is active, into that recording too. Reports
 * are then built as JSON from either source, together with named data points. Tests therefore
 * push, drain and then read, in that order.
 */
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Corvell::JuceCorvellLib::Performance;

namespace
{
// The slots are a half, a quarter and an eighth of the total, which floats hold exactly, so
// results can be compared and printed without rounding. The fixed 9 marks the fourth slot whatever
// the total is.
AudioStatisticsRecord Audio(float total, uint16_t blockSize = 512, float sampleRate = 48000.0f)
{
    AudioStatisticsRecord record;
    record.totalTimeMs = total;
    record.slotValues = { total * 0.5f, total * 0.25f, total * 0.125f, 9.0f };
    record.blockSize = blockSize;
    record.producerValue = 7;
    record.sampleRate = sampleRate;
    return record;
}

// Values 0 to 5 count up from base, so a mixed-up index shows in the result. The GPU time is set
// apart because zero has its own meaning: the frame has not reached the screen.
RenderStatisticsRecord Render(float base, float gpu = 0.0f)
{
    RenderStatisticsRecord record;
    for (size_t i = 0; i < 6; ++i)
        record.values[i] = base + static_cast<float>(i);
    record.values[RenderStatisticsRecord::kGpu] = gpu;
    return record;
}

// Asks for everything and also clears the recording after the dump, so a second dump sees
// different data.
DumpOptions ConsoleOptions()
{
    DumpOptions options;
    options.includeAudio = true;
    options.includeRender = true;
    options.includeNamedDataPoints = true;
    options.clearRecording = true;
    return options;
}

/** A manager without the background thread: the test drains it itself. */
class ManagerFixture : public testing::Test
{
protected:
    void SetUp() override { mLog.Start({ "performance debug", "timing debug", "remote debug" }); }
    void TearDown() override { mLog.Stop(); }

    // The fixed date keeps the output repeatable. Parsing throws on malformed JSON, so a test that
    // uses this also proves the report is well formed.
    nlohmann::json Report(const DumpOptions& options) { return nlohmann::json::parse(mManager.BuildReport(options, "20240102-030405")); }

    static std::vector<std::string> DataPointNames(const nlohmann::json& report)
    {
        std::vector<std::string> names;
        for (const auto& point : report["testSuites"][0]["tests"][0]["dataPoints"])
            names.push_back(point["name"]);
        return names;
    }

    // Returns the first match. A missing name gives a null value, so comparing its values with an
    // expected list fails the test. The report must hold at least one suite with one test, since
    // the indexing does not check.
    static nlohmann::json DataPoint(const nlohmann::json& report, const std::string& name)
    {
        for (const auto& point : report["testSuites"][0]["tests"][0]["dataPoints"])
            if (point["name"] == name)
                return point;
        return {};
    }

    KeystrandTest::LogCapture mLog;
    // The null argument means no thread drains the queues, so nothing moves until a test calls
    // ProcessQueues.
    PerformanceManagerImpl mManager { nullptr };
};

TEST_F(ManagerFixture, RingTakes4096RecordsBeforeADrain)
{
    for (int i = 0; i < 4096; ++i)
        ASSERT_TRUE(mManager.PushAudioStatistics(Audio(1.0f))) << i;
    // Record 4097 is refused and counted rather than overwriting an older one. Audio and render
    // have separate queues and separate drop counters.
    EXPECT_FALSE(mManager.PushAudioStatistics(Audio(1.0f)));
    EXPECT_EQ(mManager.GetNumDroppedAudioRecords(), 1u);

    for (int i = 0; i < 4096; ++i)
        ASSERT_TRUE(mManager.PushRenderStatistics(Render(1.0f)));
    EXPECT_FALSE(mManager.PushRenderStatistics(Render(1.0f)));
    EXPECT_EQ(mManager.GetNumDroppedRenderRecords(), 1u);

    mManager.ProcessQueues();
    EXPECT_TRUE(mManager.PushAudioStatistics(Audio(1.0f)));
    EXPECT_TRUE(mManager.PushRenderStatistics(Render(1.0f)));
}

TEST_F(ManagerFixture, AudioHistoryHoldsAboutOneSecondOfBlocks)
{
    // This is the starting capacity, used until a block with a usable size and sample rate
    // arrives.
    EXPECT_EQ(mManager.GetAudioHistoryCapacity(), 100u);
    for (int i = 0; i < 200; ++i)
        mManager.PushAudioStatistics(Audio(static_cast<float>(i)));
    mManager.ProcessQueues();
    EXPECT_EQ(mManager.GetAudioHistoryCapacity(), 93u); // 48000 / 512

    std::vector<AudioStatisticsRecord> history;
    EXPECT_EQ(mManager.GetAudioHistory(history, 1000), 93u);
    ASSERT_EQ(history.size(), 93u);
    // Of the totals 0 to 199 the last 93 remain, which start at 200 - 93 = 107.
    EXPECT_FLOAT_EQ(history.front().totalTimeMs, 107.0f); // newest kept, oldest first
    EXPECT_FLOAT_EQ(history.back().totalTimeMs, 199.0f);

    // The return value is the number of records held, not the number copied. The limit of 3 trims
    // the output to the newest three, 197 to 199, and replaces what the vector held before.
    EXPECT_EQ(mManager.GetAudioHistory(history, 3), 93u);
    ASSERT_EQ(history.size(), 3u);
    EXPECT_FLOAT_EQ(history.front().totalTimeMs, 197.0f);
}

TEST_F(ManagerFixture, ShrinkingHistoryKeepsNewestRecords)
{
    for (int i = 0; i < 50; ++i)
        mManager.PushAudioStatistics(Audio(static_cast<float>(i), 512, 48000.0f));
    mManager.ProcessQueues();
    // 48000 / 4096 is 11.7, cut to 11. The 51 records shrink to the newest 11, with totals 40 to
    // 50.
    mManager.PushAudioStatistics(Audio(50.0f, 4096, 48000.0f)); // 11 blocks a second
    mManager.ProcessQueues();
    std::vector<AudioStatisticsRecord> history;
    EXPECT_EQ(mManager.GetAudioHistory(history, 100), 11u);
    EXPECT_FLOAT_EQ(history.front().totalTimeMs, 40.0f);
    EXPECT_FLOAT_EQ(history.back().totalTimeMs, 50.0f);
}

TEST_F(ManagerFixture, MeaninglessBlocksKeepTheHistoryCapacity)
{
    struct Case
    {
        uint16_t blockSize;
        float sampleRate;
    };
    // One manager runs through these cases, so the capacity must still be the initial 100 after
    // each of them. A zero block size would divide by zero, and the bad rates give no usable
    // count.
    for (const Case c : { Case { 0, 48000.0f }, Case { 512, 0.0f }, Case { 512, -1.0f }, Case { 512, NAN }, Case { 512, INFINITY } })
    {
        mManager.PushAudioStatistics(Audio(1.0f, c.blockSize, c.sampleRate));
        mManager.ProcessQueues();
        EXPECT_EQ(mManager.GetAudioHistoryCapacity(), 100u) << c.blockSize << " " << c.sampleRate;
    }
    mManager.PushAudioStatistics(Audio(1.0f, 1000, 100.0f)); // a tenth of a block per second
    mManager.ProcessQueues();
    // 100 / 1000 is 0.1, which would cut to 0, so the capacity is held at a minimum of 1 and the
    // newest record still fits.
    EXPECT_EQ(mManager.GetAudioHistoryCapacity(), 1u);
}

TEST_F(ManagerFixture, RenderHistoryKeepsLast100Frames)
{
    for (int i = 0; i < 150; ++i)
        mManager.PushRenderStatistics(Render(static_cast<float>(i)));
    mManager.ProcessQueues();
    std::vector<RenderStatisticsRecord> history;
    // Unlike the audio history, this limit is a fixed number of frames. Of 150 frames, those
    // numbered 50 to 149 stay.
    EXPECT_EQ(mManager.GetRenderHistory(history), 100u);
    EXPECT_FLOAT_EQ(history.front().values[0], 50.0f);
    EXPECT_FLOAT_EQ(history.back().values[0], 149.0f);
}

TEST_F(ManagerFixture, StatisticsComputedOnlyWhenEnabled)
{
    for (const float total : { 2.0f, 4.0f, 9.0f })
        mManager.PushAudioStatistics(Audio(total));
    mManager.PushRenderStatistics(Render(1.0f, 3.0f));
    mManager.PushRenderStatistics(Render(3.0f, 5.0f));
    mManager.ProcessQueues();

    mManager.ComputeStatistics();
    // While disabled, the call leaves the block at zero even though records are waiting in the
    // history.
    EXPECT_FLOAT_EQ(mManager.GetAudioStatistics().maximum[0], 0.0f);

    mManager.SetStatisticsEnabled(true);
    mManager.ComputeStatistics();
    const StatisticsBlock audio = mManager.GetAudioStatistics();
    EXPECT_FLOAT_EQ(audio.minimum[0], 2.0f);
    EXPECT_FLOAT_EQ(audio.maximum[0], 9.0f);
    // Index 0 is the total, (2 + 4 + 9) / 3 = 5, and index 1 is the first slot at half of that.
    // Index 4 is the fourth slot, which is 9 in each record.
    EXPECT_FLOAT_EQ(audio.mean[0], 5.0f);
    EXPECT_FLOAT_EQ(audio.mean[1], 2.5f);
    EXPECT_FLOAT_EQ(audio.mean[4], 9.0f);
    EXPECT_FLOAT_EQ(audio.mean[5], 0.0f); // audio fills five fields only

    const StatisticsBlock render = mManager.GetRenderStatistics();
    EXPECT_FLOAT_EQ(render.minimum[0], 1.0f);
    // The larger base is 3, so value 5 of that frame is 3 + 5 = 8. Index 6 holds the GPU time,
    // with a mean of (3 + 5) / 2 = 4.
    EXPECT_FLOAT_EQ(render.maximum[5], 8.0f);
    EXPECT_FLOAT_EQ(render.mean[6], 4.0f);
}

TEST_F(ManagerFixture, NamedDataPointsKeepTwoUnitCharacters)
{
    std::string unit;
    float value = 0.0f;
    EXPECT_FALSE(mManager.GetNamedDataPoint("missing", unit, value));

    mManager.SetNamedDataPoint("Load", "micros", 12.5f);
    ASSERT_TRUE(mManager.GetNamedDataPoint("Load", unit, value));
    // Longer units are cut to two characters without an error, so "micros" comes back as "mi".
    EXPECT_EQ(unit, "mi");
    EXPECT_FLOAT_EQ(value, 12.5f);

    // Setting an existing name replaces both its unit and its value.
    mManager.SetNamedDataPoint("Load", "s", 3.0f);
    ASSERT_TRUE(mManager.GetNamedDataPoint("Load", unit, value));
    EXPECT_EQ(unit, "s");
    EXPECT_FLOAT_EQ(value, 3.0f);

    mManager.ClearNamedDataPoints();
    EXPECT_FALSE(mManager.GetNamedDataPoint("Load", unit, value));
}

TEST_F(ManagerFixture, FirstOnscreenPaintIsRecordedOnce)
{
    std::string unit;
    float value = 0.0f;
    mManager.PushRenderStatistics(Render(1.0f, 0.0f)); // no GPU time: not on screen yet
    mManager.ProcessQueues();
    EXPECT_FALSE(mManager.GetNamedDataPoint("First onscreen paint", unit, value));

    mManager.PushRenderStatistics(Render(1.0f, 2.0f));
    mManager.ProcessQueues();
    ASSERT_TRUE(mManager.GetNamedDataPoint("First onscreen paint", unit, value));
    EXPECT_EQ(unit, "s");
    EXPECT_GE(value, 0.0f);

    // The -1 serves as a marker: a second paint with GPU time would overwrite it if the point were
    // recorded again.
    mManager.SetNamedDataPoint("First onscreen paint", "s", -1.0f);
    mManager.PushRenderStatistics(Render(1.0f, 2.0f));
    mManager.ProcessQueues();
    mManager.GetNamedDataPoint("First onscreen paint", unit, value);
    EXPECT_FLOAT_EQ(value, -1.0f);
}

// Compares raw text, so spacing and the comma placed ahead of the following entry count as part of
// the format. Audio totals 2 and 4 give MainSlot 1 and 2, SlotA 0.5 and 1, and SlotB 0.25 and 0.5;
// the fourth slot is left out. Equal block sizes collapse to a single 512. The render entries
// start at value 1, so base 1 prints 2 to 6 and value 0 does not appear.
TEST_F(ManagerFixture, ReportHasTheExactLayout)
{
    mManager.PushAudioStatistics(Audio(2.0f));
    mManager.PushAudioStatistics(Audio(4.0f));
    mManager.PushRenderStatistics(Render(1.0f, 0.5f));
    mManager.ProcessQueues();
    DumpOptions options;
    options.includeAudio = true;
    options.includeRender = true;
    EXPECT_EQ(mManager.BuildReport(options, "20240102-030405"),
              "{\n"
              "  \"testSuites\": [\n"
              "    {\n"
              "      \"name\": \"Keystrand\",\n"
              "      \"date\": \"20240102-030405\",\n"
              "      \"tests\": [\n"
              "        {\n"
              "          \"name\": \"Unnamed\",\n"
              "          \"dataPoints\": [\n"
              "            {\n"
              "              \"name\": \"AudioProcessing:total time\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[2,4]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"AudioProcessing:NumSamples\",\n"
              "              \"unit\": \"count\",\n"
              "              \"values\":[512]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"AudioProcessing:MainSlot\",\n"
              "              \"unit\": \"us/sample\",\n"
              "              \"values\":[1,2]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"AudioProcessing:SlotA\",\n"
              "              \"unit\": \"us/sample\",\n"
              "              \"values\":[0.5,1]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"AudioProcessing:SlotB\",\n"
              "              \"unit\": \"us/sample\",\n"
              "              \"values\":[0.25,0.5]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"RenderFrame\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[2]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"RenderFrame::MessageManagerLock\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[3]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"RenderFrame::Repaint\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[4]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"RenderFrame::RenderOpenGL\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[5]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"RenderFrame::SwapBuffers\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[6]\n"
              "            }\n"
              ",            {\n"
              "              \"name\": \"GPU\",\n"
              "              \"unit\": \"ms\",\n"
              "              \"values\":[0.5]\n"
              "            }\n"
              "          ]\n"
              "        }\n"
              "      ]\n"
              "    }\n"
              "  ]\n"
              "}\n");
}

TEST_F(ManagerFixture, DifferingBlockSizesAreReportedPerRecord)
{
    mManager.PushAudioStatistics(Audio(1.0f, 512));
    mManager.PushAudioStatistics(Audio(1.0f, 256));
    mManager.PushAudioStatistics(Audio(1.0f, 512));
    mManager.ProcessQueues();
    DumpOptions options;
    options.includeAudio = true;
    // As soon as sizes differ, the list has one entry per record in arrival order, so it lines up
    // with the timing values.
    EXPECT_EQ(DataPoint(Report(options), "AudioProcessing:NumSamples")["values"], nlohmann::json({ 512, 256, 512 }));
}

TEST_F(ManagerFixture, ReportWithOnlyNamedDataPointsIsValidJson)
{
    mManager.SetNamedDataPoint("First CreateView finished", "s", 1.25f);
    mManager.PushAudioStatistics(Audio(1.0f));
    mManager.ProcessQueues();
    DumpOptions options;
    options.includeNamedDataPoints = true;
    const auto report = Report(options);
    EXPECT_EQ(report["testSuites"][0]["name"], "Keystrand");
    EXPECT_EQ(report["testSuites"][0]["tests"][0]["name"], "Unnamed");
    // Peak memory is added along with the named points, after them. The audio record stays out
    // because its option is off.
    EXPECT_EQ(DataPointNames(report), (std::vector<std::string> { "First CreateView finished", "Peak memory" }));
    EXPECT_EQ(DataPoint(report, "First CreateView finished")["unit"], "s");
    EXPECT_EQ(DataPoint(report, "First CreateView finished")["values"], nlohmann::json({ 1.25 }));
    EXPECT_EQ(DataPoint(report, "Peak memory")["unit"], "MB");
    EXPECT_GT(DataPoint(report, "Peak memory")["values"][0].get<double>(), 0.0);
}

TEST_F(ManagerFixture, RenderEntriesAreWrittenEvenWithoutFrames)
{
    DumpOptions options;
    options.includeAudio = true;
    options.includeRender = true;
    const auto report = Report(options);
    // Audio entries vanish when there are no records, whereas the six render entries remain with
    // empty value lists. Readers of the report must accept an empty list.
    const std::vector<std::string> expected = { "RenderFrame", "RenderFrame::MessageManagerLock", "RenderFrame::Repaint",
                                                "RenderFrame::RenderOpenGL", "RenderFrame::SwapBuffers", "GPU" };
    EXPECT_EQ(DataPointNames(report), expected);
    EXPECT_TRUE(DataPoint(report, "GPU")["values"].empty());
}

TEST_F(ManagerFixture, NamesThatNeedEscapingStayValidJson)
{
    // Starting and stopping is enough to give the report a name, since the last recording name is
    // used even when nothing was recorded. Quotes, backslashes and tabs must survive the round
    // trip through the parser.
    mManager.StartRecording("take \"one\"\\two");
    mManager.StopRecording();
    mManager.SetNamedDataPoint("odd\tname", "\"", 1.0f);
    DumpOptions options;
    options.includeNamedDataPoints = true;
    const auto report = Report(options);
    EXPECT_EQ(report["testSuites"][0]["tests"][0]["name"], "take \"one\"\\two");
    EXPECT_EQ(DataPointNames(report).front(), "odd\tname");
}

TEST_F(ManagerFixture, RecordingCollectsOnlyWhileActive)
{
    mManager.PushAudioStatistics(Audio(1.0f));
    mManager.ProcessQueues();
    EXPECT_EQ(mManager.GetAudioRecordingSize(), 0u);

    mManager.StartRecording("take");
    for (int i = 0; i < 3; ++i)
        mManager.PushAudioStatistics(Audio(2.0f));
    mManager.PushRenderStatistics(Render(1.0f));
    // Drained before the stop, so that the records reach the recording while it is still active.
    mManager.ProcessQueues();
    mManager.StopRecording();
    EXPECT_EQ(mManager.GetActiveRecordingName(), "");
    EXPECT_EQ(mManager.GetLastRecordingName(), "take");

    mManager.PushAudioStatistics(Audio(3.0f));
    mManager.ProcessQueues();
    // Neither the record drained before the start nor the one pushed after the stop is counted,
    // which leaves three.
    EXPECT_EQ(mManager.GetAudioRecordingSize(), 3u);
    EXPECT_EQ(mManager.GetRenderRecordingSize(), 1u);
}

TEST_F(ManagerFixture, DumpAfterStopUsesRecordingAndClearsIt)
{
    for (int i = 0; i < 5; ++i)
        mManager.PushAudioStatistics(Audio(1.0f)); // history only
    mManager.ProcessQueues();
    mManager.StartRecording("take");
    mManager.PushAudioStatistics(Audio(7.0f));
    mManager.PushAudioStatistics(Audio(8.0f));
    mManager.ProcessQueues();
    mManager.StopRecording();

    const auto path = KeystrandTest::MakeTempFolder("perf-dump") / "report.json";
    ASSERT_TRUE(mManager.DumpStatistics(path.string(), ConsoleOptions()));
    std::ifstream in(path);
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["testSuites"][0]["tests"][0]["name"], "take");
    // The finished recording wins over the history, so the five earlier records with total 1 are
    // absent.
    EXPECT_EQ(DataPoint(report, "AudioProcessing:total time")["values"], nlohmann::json({ 7, 8 }));

    EXPECT_EQ(mManager.GetAudioRecordingSize(), 0u);
    EXPECT_EQ(mManager.GetLastRecordingName(), "");
    // The next dump falls back to the history.
    EXPECT_EQ(DataPoint(Report(ConsoleOptions()), "AudioProcessing:total time")["values"].size(), 7u);
}

TEST_F(ManagerFixture, PreferHistoryIgnoresTheRecording)
{
    mManager.PushAudioStatistics(Audio(1.0f));
    mManager.ProcessQueues();
    mManager.StartRecording("take");
    mManager.PushAudioStatistics(Audio(2.0f));
    mManager.ProcessQueues();
    DumpOptions options;
    options.includeAudio = true;
    // The recording is still running here. With the flag set, both records from the history are
    // reported; without it, just the one taken since the start.
    options.preferHistory = true;
    EXPECT_EQ(DataPoint(Report(options), "AudioProcessing:total time")["values"], nlohmann::json({ 1, 2 }));
    options.preferHistory = false;
    EXPECT_EQ(DataPoint(Report(options), "AudioProcessing:total time")["values"], nlohmann::json({ 2 }));
}

TEST_F(ManagerFixture, RecordingMisuseOnlyWarns)
{
    // Stopping without a start logs a warning and leaves the last recording name empty.
    mManager.StopRecording();
    EXPECT_EQ(mLog.Count("Stopped recording, but no recording was started."), 1u);
    EXPECT_EQ(mManager.GetLastRecordingName(), "");

    mManager.StartRecording("first");
    // The second start takes over and the first recording is dropped, with its name in the
    // warning.
    mManager.StartRecording("second");
    EXPECT_EQ(mLog.Count("Starting a new recording while another was active. Discarding previous with name:first"), 1u)
        << mLog.AllLines();
    EXPECT_EQ(mManager.GetActiveRecordingName(), "second");
}

TEST_F(ManagerFixture, WarnsOnceWhenARecordingOutgrowsItsReserve)
{
    mManager.StartRecording("long");
    const AudioStatisticsRecord record = Audio(1.0f);
    while (mManager.GetAudioRecordingSize() < PerformanceManagerImpl::kRecordingReserve)
    {
        // A batch equals what the queue can hold, so none is lost. The drain must stay inside the
        // loop: without it the recording would not grow and the loop would not end.
        for (int i = 0; i < 4096; ++i)
            mManager.PushAudioStatistics(record);
        mManager.ProcessQueues();
    }
    // One more record guarantees that the reserve is exceeded even if the loop ended exactly on
    // it. The warning must still appear a single time.
    mManager.PushAudioStatistics(record);
    mManager.ProcessQueues();
    EXPECT_GT(mManager.GetAudioRecordingSize(), PerformanceManagerImpl::kRecordingReserve);
    EXPECT_EQ(mLog.Count("Reserve size was reached for recording. Recording is too long and will cause a reallocation."), 1u);
}

TEST_F(ManagerFixture, UnwritableReportFileIsLogged)
{
    // The parent folder "missing" is not created, so opening the file fails. The dump then returns
    // false and logs the full path.
    const auto path = KeystrandTest::MakeTempFolder("perf-dump") / "missing" / "report.json";
    EXPECT_FALSE(mManager.DumpStatistics(path.string(), ConsoleOptions()));
    EXPECT_EQ(mLog.Count("Failed to open file for write:" + path.string()), 1u) << mLog.AllLines();
}

TEST_F(ManagerFixture, DumpWithoutFileNameGoesToTheLog)
{
    mManager.SetNamedDataPoint("point", "ms", 2.0f);
    // An empty file name selects the log as the target and still counts as success.
    EXPECT_TRUE(mManager.DumpStatistics("", ConsoleOptions()));
    EXPECT_EQ(mLog.Count("Stats dump:\n{\n  \"testSuites\": ["), 1u) << mLog.AllLines();
    EXPECT_EQ(mLog.Count("\"name\": \"point\""), 1u);
}

TEST_F(ManagerFixture, MemoryInfoReadsTheProcessCounters)
{
    MemoryInfo info;
    ASSERT_TRUE(mManager.GetMemoryInfo(info));
    // The figures depend on the running process, so the test can ask no more than that they are
    // above zero.
    EXPECT_GT(info.workingSetBytes, 0u);
    EXPECT_GT(info.peakWorkingSetBytes, 0u);
}

} // namespace
