// The first controller of a process measures the time from the module's load to its first
// message, in its own performance manager.

#include "tests/wrapperlib/VST3/ReservedParamControllerFixture.h"

#include "basictools/log/CLog.h"
#include "jucecorvelllib/src/Performance/IPerformanceManager.h"
#include "wrapperlib/src/VST3/LinuxMessageLoop.h"

#include <juce_events/juce_events.h>

#include <gtest/gtest.h>

namespace
{

using Corvell::WrapperLib::LinuxMessageLoop;

constexpr const char* kBootMeasure = "Boot first message";

bool HasBootMeasure(const Corvell::WrapperLib::BaseController& controller)
{
    std::string unit;
    float seconds = -1.0f;
    return controller.GetPerformanceManager()->GetNamedDataPoint(kBootMeasure, unit, seconds) && unit == "s"
        && seconds >= 0.0f;
}

// Without an initialized instance no thread of ours runs the loop: the test thread is the
// message thread, and the first message runs only when the test dispatches it.
class BootMeasureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(LinuxMessageLoop::IsOwnThreadRunning());
        ASSERT_TRUE(juce::MessageManager::getInstance()->isThisTheMessageThread());
        LinuxMessageLoop::DispatchPendingMessages();
        ASSERT_EQ(Corvell::GetProcessLogUserCount(), 0) << "another controller lives";
    }

    juce::ScopedJuceInitialiser_GUI mJuce;
};

TEST_F(BootMeasureTest, TheFirstControllerRecordsItsFirstMessage)
{
    auto* first = new KeystrandTest::BareController();
    auto* second = new KeystrandTest::BareController();
    LinuxMessageLoop::DispatchPendingMessages();
    EXPECT_TRUE(HasBootMeasure(*first));
    EXPECT_FALSE(HasBootMeasure(*second));
    second->release();
    first->release();
}

TEST_F(BootMeasureTest, AFirstControllerGoneBeforeItsFirstMessageLeavesItNothingToWrite)
{
    auto* first = new KeystrandTest::BareController();
    auto* second = new KeystrandTest::BareController();
    // The first goes while the second keeps the process's log alive: its message, still
    // queued, must not reach the performance manager that went with it.
    first->release();
    LinuxMessageLoop::DispatchPendingMessages();
    EXPECT_FALSE(HasBootMeasure(*second));
    second->release();

    // The measure belongs to the next first controller again.
    auto* next = new KeystrandTest::BareController();
    LinuxMessageLoop::DispatchPendingMessages();
    EXPECT_TRUE(HasBootMeasure(*next));
    next->release();
}

} // namespace
