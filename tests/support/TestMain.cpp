#include "tests/support/TestEnvironment.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace
{
// Points HOME and the XDG folders at the process's temporary home, so no test reads or
// writes the developer's own files.
void IsolateUserFolders()
{
    namespace fs = std::filesystem;
    const auto& home = KeystrandTest::TestHome();
    const struct { const char* name; const char* sub; } folders[] = {
        { "HOME", "" },
        { "XDG_DATA_HOME", ".local/share" },
        { "XDG_CONFIG_HOME", ".config" },
        { "XDG_CACHE_HOME", ".cache" },
        { "XDG_DOCUMENTS_DIR", "Documents" },
        { "XDG_DESKTOP_DIR", "Desktop" },
        { "XDG_RUNTIME_DIR", "run" },
    };
    for (const auto& f : folders)
    {
        auto path = home / f.sub;
        fs::create_directories(path);
        setenv(f.name, path.c_str(), 1);
    }
    unsetenv("KEYSTRAND_DATA_ROOT");
    if (const char* fonts = "/usr/share/fonts/truetype/dejavu"; fs::exists(fonts))
        setenv("JUCE_FONT_PATH", fonts, 0);
}
} // namespace

int main(int argc, char** argv)
{
    IsolateUserFolders();
    testing::InitGoogleMock(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(KeystrandTest::TestHome(), ignored);
    return result;
}
