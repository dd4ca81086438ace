// The guard around the host's calls: what a failing entry answers and the lines it leaves.

#include "tests/support/LogCapture.h"

#include "wrapperlib/src/VST3/BaseControllerGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{

using Corvell::WrapperLib::GuardHostCallWithLog;

TEST(BaseControllerGuard, AFailingEntryWritesItsOwnLineAndAnswersTheFailure)
{
    struct Case
    {
        const char* mName;
        int mThrows; ///< 0 nothing, 1 a std::exception, 2 anything else
        int mResult;
        std::string mLogged;
    };
    const Case cases[] = {
        { "Succeeds", 0, 7, "none" },
        { "StandardException", 1, -1, "disk gone" },
        { "OtherException", 2, -1, "null" },
    };
    for (const Case& c : cases)
    {
        // Stays "none" if the logger is not called, which sets that case apart from a call with a
        // null text.
        std::string logged = "none";
        const int result = GuardHostCallWithLog(
            [&logged](const char* what) { logged = what != nullptr ? what : "null"; }, -1, [&c] {
                if (c.mThrows == 1)
                    throw std::runtime_error("disk gone");
                // An int has no what(), so the logger is expected to receive a null pointer.
                if (c.mThrows == 2)
                    throw 42;
                // The body's own result passes through untouched; -1 belongs to the two throwing
                // cases.
                return 7;
            });
        EXPECT_EQ(result, c.mResult) << c.mName;
        EXPECT_EQ(logged, c.mLogged) << c.mName;
    }
}

TEST(BaseControllerGuard, AThrowingLogLeavesTheFailureAnswered)
{
    // Both the body and the logger throw. The second exception must neither escape to the host nor
    // change the answer.
    const int result = GuardHostCallWithLog([](const char*) { throw std::runtime_error("log"); }, -1,
                                            []() -> int { throw std::runtime_error("body"); });
    EXPECT_EQ(result, -1);
}

TEST(BaseControllerGuard, OtherEntriesNameThemselvesInTheirLine)
{
    KeystrandTest::LogCapture log({ "internal error" });
    const int result = Corvell::WrapperLib::GuardHostCall("setActive", -1, []() -> int { throw std::runtime_error("gone"); });
    EXPECT_EQ(result, -1);
    // The line joins the entry's name and the exception's text, and must appear exactly once.
    EXPECT_EQ(log.Count("setActive: gone"), 1u) << log.AllLines();
}

} // namespace
