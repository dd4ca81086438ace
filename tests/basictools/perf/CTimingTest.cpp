#include "basictools/perf/CTiming.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
class CTimingFixture : public testing::Test
{
protected:
    void SetUp() override { mLog.Start({ "performance debug", "timing debug", "remote debug" }); }
    void TearDown() override { mLog.Stop(); }

    KeystrandTest::LogCapture mLog;
};

void BusyWaitMs(int ms)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until)
    {
    }
}

TEST_F(CTimingFixture, FirstElapsedReadFixesTheStop)
{
    Corvell::CTiming timing("step", Corvell::kLogDebug, "timing");
    BusyWaitMs(2);
    const int64_t first = timing.GetElapsed();
    EXPECT_GE(first, 2);
    BusyWaitMs(3);
    EXPECT_EQ(timing.GetElapsed(), first);
    EXPECT_STREQ(timing.GetUnit(), "ms");
}

TEST_F(CTimingFixture, LogsElapsedAtItsLevelAndCategory)
{
    {
        Corvell::CTiming timing("BuildUI", Corvell::kLogNotice, "timing");
        (void)timing.GetElapsed();
    }
    EXPECT_EQ(mLog.Count("BuildUI : 0 ms"), 1u) << mLog.AllLines();
    EXPECT_EQ(mLog.Count("notice"), 1u);
}

TEST_F(CTimingFixture, SilentCategoryLogsNothing)
{
    {
        Corvell::CTiming timing("Quiet", Corvell::kLogDebug, "unlisted-category");
    }
    EXPECT_EQ(mLog.Count("Quiet"), 0u);
}

} // namespace
