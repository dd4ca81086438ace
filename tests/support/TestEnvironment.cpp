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

void IsolateUserFolders()
{
    namespace fs = std::filesystem;
    const auto& home = TestHome();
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

} // namespace KeystrandTest
