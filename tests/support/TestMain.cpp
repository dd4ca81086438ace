#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    KeystrandTest::IsolateUserFolders();
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(KeystrandTest::TestHome(), ignored);
    return result;
}
