// Linked into every test program that runs under a display: X errors are counted (see
// XErrors.h), the test during which one arrives fails, naming it, and the program fails when
// one arrives after its last test. An error reaches its handler when the connection reads the
// reply, so one a test caused late may fail the test after it.

#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

namespace KeystrandTest
{

namespace
{

std::atomic<int> gErrorsReported { 0 };

void FailOnNewXErrors(const char* when)
{
    const int count = XErrorCount();
    const int reported = gErrorsReported.exchange(count);
    if (count > reported)
        ADD_FAILURE() << count - reported << " X error(s) " << when << "; the last: " << LastXError();
}

class XErrorCheck final : public testing::EmptyTestEventListener
{
public:
    void OnTestEnd(const testing::TestInfo&) override { FailOnNewXErrors("arrived while the test ran"); }
};

class XErrorsAfterTheLastTest final : public testing::Environment
{
public:
    void TearDown() override { FailOnNewXErrors("arrived after the last test"); }
};

[[maybe_unused]] const bool gChecking = [] {
    CountXErrors();
    testing::UnitTest::GetInstance()->listeners().Append(new XErrorCheck());
    testing::AddGlobalTestEnvironment(new XErrorsAfterTheLastTest());
    return true;
}();

} // namespace

} // namespace KeystrandTest
