/*
 * Tests the lifetime of the shared logger and how it passes environment settings to its tables.
 * CreateTable brings the logger into being with the first table, and releasing the last handle
 * deletes it, so a later table makes a new logger that reads the environment afresh. Tests
 * therefore set variables before creating a table and let their handles go before TearDown, which
 * checks that no logger is left. The last test also runs the reporting thread and has to keep its
 * output apart from its own report.
 */
#include "basictools/perf/PerfLogger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

using Corvell::PerfLogger;
using Corvell::PerfTableHandle;

namespace
{
/** Sets PERF_ environment variables for one test and removes them afterwards. */
class PerfLoggerFixture : public testing::Test
{
protected:
    void SetEnv(const std::map<std::string, std::string>& values)
    {
        for (const auto& [name, value] : values)
        {
            // The final 1 overwrites a value that is already set, which
            // NewLoggerReadsSettingsAgain needs for its second call.
            setenv(name.c_str(), value.c_str(), 1);
            mSet.push_back(name);
        }
    }

    void TearDown() override
    {
        for (const auto& name : mSet)
            unsetenv(name.c_str());
        // Handles local to the test body are gone by now, so a logger that still exists is held by
        // a table kept elsewhere.
        EXPECT_FALSE(PerfLogger::IsCreated()) << "a test left a table behind";
    }

    std::vector<std::string> mSet;
};

TEST_F(PerfLoggerFixture, LoggerLivesWhileATableExists)
{
    EXPECT_FALSE(PerfLogger::IsCreated());
    auto first = PerfLogger::CreateTable({ "process" });
    auto second = PerfLogger::CreateTable({ "slot0" });
    ASSERT_TRUE(PerfLogger::IsCreated());
    EXPECT_EQ(PerfLogger::GetInstance()->GetNumTables(), 2u);

    // The handle is passed by reference and emptied, so it cannot release the same table twice.
    Corvell::ReleasePerfTable(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(PerfLogger::IsCreated());
    EXPECT_EQ(PerfLogger::GetInstance()->GetNumTables(), 1u);

    second.reset(); // the handle's release does the same
    EXPECT_FALSE(PerfLogger::IsCreated());
}

TEST_F(PerfLoggerFixture, ReleasingAnEmptyHandleDoesNothing)
{
    PerfTableHandle empty;
    EXPECT_NO_THROW(Corvell::ReleasePerfTable(empty));
    EXPECT_FALSE(PerfLogger::IsCreated());
}

TEST_F(PerfLoggerFixture, DisabledLoggerRunsNoThreadAndRecordsNothing)
{
    auto table = PerfLogger::CreateTable({ "process" });
    EXPECT_FALSE(PerfLogger::GetInstance()->mEnabled);
    EXPECT_FALSE(PerfLogger::GetInstance()->IsThreadRunning());
    EXPECT_FALSE(table->IsEnabled());
    table->AddMeasure(0, 1000);
    std::ostringstream out;
    EXPECT_FALSE(PerfLogger::GetInstance()->ReportPeriod(out));
    EXPECT_EQ(out.str(), "");
}

TEST_F(PerfLoggerFixture, ConfiguresHistogramOfTheNamedColumn)
{
    SetEnv({ { "PERF_HISTO", "slot0" }, { "PERF_HISTO_MIN", "10us" }, { "PERF_HISTO_MAX", "2ms" }, { "PERF_HISTO_NB_BARS", "5" } });
    // The column name appears twice; the histogram goes to the first match, index 1.
    auto table = PerfLogger::CreateTable({ "process", "slot0", "slot0" });
    EXPECT_TRUE(table->IsHistogramOn());
    EXPECT_EQ(table->GetHistogramColumn(), 1);
    EXPECT_EQ(table->GetHistogramSettings().numberOfBars, 5);
    EXPECT_EQ(table->GetHistogramSettings().durationMinNs, 10000);
    EXPECT_EQ(table->GetHistogramSettings().durationMaxNs, 2000000);

    // The same settings name a column this table does not have, so it gets no histogram.
    auto other = PerfLogger::CreateTable({ "process" });
    EXPECT_FALSE(other->IsHistogramOn());
}

TEST_F(PerfLoggerFixture, HistogramOrdersReversedBounds)
{
    SetEnv({ { "PERF_HISTO", "slot0" }, { "PERF_HISTO_MIN", "2ms" }, { "PERF_HISTO_MAX", "10us" } });
    auto table = PerfLogger::CreateTable({ "slot0" });
    ASSERT_TRUE(table->IsHistogramOn());
    EXPECT_EQ(table->GetHistogramSettings().durationMinNs, 10000);
    EXPECT_EQ(table->GetHistogramSettings().durationMaxNs, 2000000);
}

TEST_F(PerfLoggerFixture, NewLoggerReadsSettingsAgain)
{
    SetEnv({ { "PERF_HISTO", "process" }, { "PERF_HISTO_MIN", "0ns" }, { "PERF_HISTO_MAX", "1ms" } });
    {
        auto table = PerfLogger::CreateTable({ "process" });
        EXPECT_TRUE(table->IsHistogramOn());
    }
    SetEnv({ { "PERF_HISTO", "" } });
    auto table = PerfLogger::CreateTable({ "process" });
    EXPECT_FALSE(table->IsHistogramOn());
}

TEST_F(PerfLoggerFixture, EmptyEnvironmentValueDisables)
{
    SetEnv({ { "PERF_LOGGER", "" } });
    auto table = PerfLogger::CreateTable({ "process" });
    EXPECT_FALSE(table->IsEnabled());
}

TEST_F(PerfLoggerFixture, EnabledLoggerReportsEveryTableWithOneNameWidth)
{
    SetEnv({ { "PERF_LOGGER", "1" }, { "PERF_LOGGER_COLOR", "0" } });
    std::stringstream threadOutput;
    // Redirected before the first table exists, because creating it starts the thread that writes
    // to std::cout.
    auto* previous = std::cout.rdbuf(threadOutput.rdbuf());

    auto first = PerfLogger::CreateTable({ "process" });
    auto second = PerfLogger::CreateTable({ "slot wait" });
    PerfLogger* logger = PerfLogger::GetInstance();
    ASSERT_TRUE(logger->IsThreadRunning());
    EXPECT_TRUE(first->IsEnabled());

    // The thread reports once at start, then only after a full period: wait for that first flip.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The deadline keeps a thread that never flips the buffer from hanging the test.
    while (logger->GetCurrentBufferIndex() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    ASSERT_EQ(logger->GetCurrentBufferIndex(), 1);

    // The thread now waits for a full period, so these samples are left for the explicit
    // ReportPeriod call.
    first->AddMeasure(0, 3000);
    second->AddMeasure(0, 8000);
    std::ostringstream out;
    EXPECT_TRUE(logger->ReportPeriod(out));
    // "process" is padded to the nine characters of "slot wait", although the names belong to
    // different tables.
    EXPECT_EQ(out.str(), "process  | Avg: 3us, Min: 3us, Max: 3us, N: 1.\n"
                         "slot wait| Avg: 8us, Min: 8us, Max: 8us, N: 1.\n"
                         "\n");

    // Deleting the logger wakes and joins its thread at once.
    const auto start = std::chrono::steady_clock::now();
    first.reset();
    second.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    // Restored only after the thread has been joined, and before threadOutput goes out of scope.
    std::cout.rdbuf(previous);
    // The first report had no samples: it printed nothing, not even an empty line.
    EXPECT_EQ(threadOutput.str(), "");
}

} // namespace
