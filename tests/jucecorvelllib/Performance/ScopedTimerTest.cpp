/*
 * Checks that a scoped timer, on leaving its scope, stores the elapsed time as a named data point
 * and logs it. The log capture runs around each timer test, and inner braces end the timer before
 * the results are read. The module load time is checked against the steady clock.
 */
#include "jucecorvelllib/src/Performance/ScopedTimer.h"

#include "jucecorvelllib/src/Performance/ModuleLoadTime.h"
#include "jucecorvelllib/src/Performance/PerformanceManagerImpl.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Corvell::JuceCorvellLib::Performance;

namespace
{
class ScopedTimerFixture : public testing::Test
{
protected:
    void SetUp() override { mLog.Start({ "performance debug", "timing debug", "remote debug" }); }
    void TearDown() override { mLog.Stop(); }

    KeystrandTest::LogCapture mLog;
};

TEST_F(ScopedTimerFixture, StoresAndLogsTheSameElapsedTime)
{
    PerformanceManagerImpl manager(nullptr);
    {
        ScopedTimer timer("BaseController::createView", &manager, Corvell::kLogNotice);
        // Spinning until the deadline guarantees at least 3 ms, which gives the assertion below a
        // firm lower bound.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
        while (std::chrono::steady_clock::now() < until)
        {
        }
    }
    std::string unit;
    float value = 0.0f;
    ASSERT_TRUE(manager.GetNamedDataPoint("BaseController::createView", unit, value));
    EXPECT_EQ(unit, "ms");
    EXPECT_GE(value, 3.0f);
    // The log shows whole milliseconds, cut rather than rounded: 3.7 is logged as 3.
    const std::string expected = "BaseController::createView : " + std::to_string(static_cast<int>(value)) + " ms";
    EXPECT_EQ(mLog.Count(expected), 1u) << mLog.AllLines();
    EXPECT_EQ(mLog.Count("| timing"), 1u) << mLog.AllLines();
}

TEST_F(ScopedTimerFixture, WorksWithoutAManager)
{
    {
        ScopedTimer timer("Standalone", nullptr, Corvell::kLogNotice);
    }
    // With no manager the time is still logged. An empty scope takes under a millisecond, which is
    // cut to 0.
    EXPECT_EQ(mLog.Count("Standalone : 0 ms"), 1u) << mLog.AllLines();
}

TEST(ModuleLoadTime, IsTakenBeforeTheTestsRun)
{
    EXPECT_GT(GetModuleLoadTimeNs(), 0);
    EXPECT_LE(GetModuleLoadTimeNs(), GetSteadyClockNs());
    EXPECT_GE(GetSecondsSinceModuleLoad(), 0.0);
}

} // namespace
