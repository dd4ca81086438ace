#include "tests/support/TestEnvironment.h"

#include <atomic>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace KeystrandTest
{

namespace
{
std::filesystem::path MakeHome()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "keystrand-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}
} // namespace

const std::filesystem::path& TestHome()
{
    static const std::filesystem::path home = MakeHome();
    return home;
}

std::filesystem::path MakeTempFolder(const char* hint)
{
    static std::atomic<int> counter { 0 };
    auto folder = TestHome() / "tmp" / (std::string(hint) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace KeystrandTest
