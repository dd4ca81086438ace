/*
 * Checks the platform services on Linux: known folders, thread names and ids, module paths and
 * shared libraries. The folder tests steer GetKnownFolder purely through environment variables,
 * which ScopedEnvironment sets and puts back when the test ends. The variables belong to the whole
 * process, so these tests must not run in parallel threads. The module tests compare the answers
 * with what the dynamic loader and /proc report, and the last tests use real temporary folders,
 * because links and permissions matter there.
 */
#include "platform/win/WinServices.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <pthread.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <thread>

namespace
{
namespace fs = std::filesystem;
using Corvell::Platform::KnownFolder;

/** Sets environment variables for one test and puts the previous values back. */
class ScopedEnvironment
{
public:
    // A null value unsets the variable, so a case can ask for a default even if the developer's
    // session defines it.
    void Set(const char* name, const char* value)
    {
        // Only the first call for a name saves the old value. Tests that set a name twice, as with
        // XDG_RUNTIME_DIR below, would otherwise restore their own first setting.
        if (!mSaved.count(name))
        {
            const char* old = std::getenv(name);
            // Copied into a string, since the pointer from getenv may no longer be valid after
            // setenv.
            mSaved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    // Runs on an early return from a failed ASSERT too, so one failing test does not leak its
    // settings into the next.
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : mSaved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> mSaved;
};

struct FolderCase
{
    const char* name;
    // Applied in order after HOME; a null second member unsets the variable.
    std::vector<std::pair<const char*, const char*>> environment;
    KnownFolder folder;
    std::string expected; // "~" stands for $HOME
};

class KnownFolders : public testing::TestWithParam<FolderCase>
{
};

TEST_P(KnownFolders, FollowTheEnvironment)
{
    const auto& c = GetParam();
    ScopedEnvironment environment;
    // Set before the case's own variables so that a case could replace it. The fixed home makes
    // the expected default paths plain literals.
    environment.Set("HOME", "/home/tester");
    for (const auto& [name, value] : c.environment)
        environment.Set(name, value);

    std::string out;
    ASSERT_TRUE(Corvell::Platform::GetKnownFolder(c.folder, out));
    EXPECT_EQ(out, c.expected);
}

// Relative values are ignored in favour of the next source. KEYSTRAND_DATA_ROOT is used as it
// stands, whereas paths from XDG_DATA_HOME get Corvell/Keystrand appended. An override that
// amounts to the root is refused however it is spelled, so "/tmp/../" and "//" fare like "/", and
// folders below the data root follow the replacement. MakerConfig does not move with the override.
INSTANTIATE_TEST_SUITE_P(
    Cases, KnownFolders,
    testing::Values(
        FolderCase { "DesktopFromXdg", { { "XDG_DESKTOP_DIR", "/d/Desk/" } }, KnownFolder::Desktop, "/d/Desk" },
        FolderCase { "DesktopFallsBackToHome", { { "XDG_DESKTOP_DIR", nullptr } }, KnownFolder::Desktop, "/home/tester" },
        FolderCase { "RelativeDesktopIsIgnored", { { "XDG_DESKTOP_DIR", "Desk" } }, KnownFolder::Desktop, "/home/tester" },
        FolderCase { "DocumentsFromXdg", { { "XDG_DOCUMENTS_DIR", "/docs" } }, KnownFolder::Documents, "/docs/Corvell/Keystrand" },
        FolderCase { "DocumentsDefault", { { "XDG_DOCUMENTS_DIR", nullptr } }, KnownFolder::Documents,
                     "/home/tester/Documents/Corvell/Keystrand" },
        FolderCase { "DataRootFromXdg", { { "XDG_DATA_HOME", "/xdg/data" } }, KnownFolder::DataRoot, "/xdg/data/Corvell/Keystrand" },
        FolderCase { "DataRootDefault", { { "XDG_DATA_HOME", nullptr } }, KnownFolder::DataRoot,
                     "/home/tester/.local/share/Corvell/Keystrand" },
        FolderCase { "RelativeDataHomeIsIgnored", { { "XDG_DATA_HOME", "rel" } }, KnownFolder::DataRoot,
                     "/home/tester/.local/share/Corvell/Keystrand" },
        FolderCase { "OverrideReplacesDataRoot", { { "XDG_DATA_HOME", "/xdg" }, { "KEYSTRAND_DATA_ROOT", "/portable/root" } },
                     KnownFolder::DataRoot, "/portable/root" },
        FolderCase { "RelativeOverrideIsIgnored", { { "XDG_DATA_HOME", "/xdg" }, { "KEYSTRAND_DATA_ROOT", "./here" } },
                     KnownFolder::DataRoot, "/xdg/Corvell/Keystrand" },
        FolderCase { "RootOverrideIsRefused", { { "XDG_DATA_HOME", "/xdg" }, { "KEYSTRAND_DATA_ROOT", "/" } },
                     KnownFolder::DataRoot, "/xdg/Corvell/Keystrand" },
        FolderCase { "OverrideClimbingToTheRootIsRefused", { { "XDG_DATA_HOME", nullptr }, { "KEYSTRAND_DATA_ROOT", "/tmp/../" } },
                     KnownFolder::DataRoot, "/home/tester/.local/share/Corvell/Keystrand" },
        FolderCase { "SharedBesideARefusedOverride", { { "XDG_DATA_HOME", "/xdg" }, { "KEYSTRAND_DATA_ROOT", "//" } },
                     KnownFolder::Shared, "/xdg/Corvell/Keystrand/Shared" },
        FolderCase { "SharedUnderOverride", { { "KEYSTRAND_DATA_ROOT", "/portable" } }, KnownFolder::Shared, "/portable/Shared" },
        FolderCase { "LibrariesUnderShared", { { "KEYSTRAND_DATA_ROOT", "/portable" } }, KnownFolder::SharedLibraries,
                     "/portable/Shared/lib" },
        FolderCase { "LogsUnderDataRoot", { { "KEYSTRAND_DATA_ROOT", "/portable" } }, KnownFolder::Logs, "/portable/logs" },
        FolderCase { "MakerConfigFromXdg", { { "XDG_CONFIG_HOME", "/xdg/config" }, { "KEYSTRAND_DATA_ROOT", "/portable" } },
                     KnownFolder::MakerConfig, "/xdg/config/Corvell" },
        FolderCase { "MakerConfigDefault", { { "XDG_CONFIG_HOME", nullptr } }, KnownFolder::MakerConfig,
                     "/home/tester/.config/Corvell" },
        FolderCase { "RelativeConfigHomeIsIgnored", { { "XDG_CONFIG_HOME", "conf" } }, KnownFolder::MakerConfig,
                     "/home/tester/.config/Corvell" }),
    [](const testing::TestParamInfo<FolderCase>& info) { return std::string(info.param.name); });

// Linux keeps 16 bytes for a thread name including the terminator, which leaves 15 for the text.
TEST(ThreadName, IsCutToFifteenBytesAtCharacterBoundary)
{
    struct Case
    {
        std::string given;
        std::string expected;
    };
    // The two-byte character after 14 letters would occupy bytes 15 and 16, so it is dropped whole
    // and 14 bytes remain. After 13 letters it ends exactly at byte 15 and stays.
    const std::vector<Case> cases = {
        { "PerfLogger", "PerfLogger" },
        { "PerformanceManagers", "PerformanceMana" },
        { std::string(14, 'a') + "\xC3\xA9" + "z", std::string(14, 'a') },
        { std::string(13, 'a') + "\xC3\xA9" + "z", std::string(13, 'a') + "\xC3\xA9" },
    };
    for (const auto& c : cases)
    {
        std::string seen;
        // A thread of its own keeps the test runner's name unchanged, and join makes seen ready to
        // read.
        std::thread([&] {
            Corvell::Platform::SetThreadName(c.given);
            char name[32] {};
            pthread_getname_np(pthread_self(), name, sizeof(name));
            seen = name;
        }).join();
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(ModulePaths, ExecutableAndLibraryModules)
{
    const std::string exe = Corvell::Platform::GetHostExecutablePath();
    EXPECT_EQ(exe, fs::canonical("/proc/self/exe").string());

    // Static, so that its address lies in the executable's image; an ordinary local would be on
    // the stack, which belongs to no module.
    static int symbolInExecutable = 0;
    EXPECT_EQ(Corvell::Platform::GetModulePath(&symbolInExecutable), exe);

    // The typed pointer picks the double overload of cos, whose address lies in the math library.
    double (*cosine)(double) = &::cos;
    const std::string libm = Corvell::Platform::GetModulePath(reinterpret_cast<const void*>(cosine));
    // Only part of the file name is compared, because the resolved name may carry version digits.
    EXPECT_NE(fs::path(libm).filename().string().find("libm"), std::string::npos) << libm;
    EXPECT_EQ(libm.front(), '/');
}

TEST(ModulePaths, LibraryOpenedByARelativePathIsResolvedOnlyAtLoad)
{
    // A private copy of libm, so that dlopen maps a new object under the relative name.
    double (*cosine)(double) = &::cos;
    const fs::path libm = Corvell::Platform::GetModulePath(reinterpret_cast<const void*>(cosine));
    ASSERT_FALSE(libm.empty());
    const fs::path copy = KeystrandTest::MakeTempFolder("relative-module") / "libcopy.so";
    fs::copy_file(libm, copy);
    // The loader records the name it was given, so opening the copy by a relative path creates the
    // case under test.
    const fs::path relative = fs::relative(copy, fs::current_path());
    ASSERT_TRUE(relative.is_relative()) << relative;
    ASSERT_NE(relative.string().find('/'), std::string::npos) << "a bare name would go to the system search";

    void* handle = dlopen(relative.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    const void* symbol = dlsym(handle, "cos");
    ASSERT_NE(symbol, nullptr);
    // A different address proves that the copy was mapped as a second object; with the same
    // address the path checks below would be about the system's libm.
    EXPECT_NE(symbol, reinterpret_cast<const void*>(cosine));

    // Later calls may run after the host changed its folder: they refuse the relative name
    // instead of resolving it, and never answer with the host's executable.
    EXPECT_EQ(Corvell::Platform::GetModulePath(symbol), "");
    // The current folder has not changed since dlopen, so the relative name can still be resolved.
    // That is the condition under which GetModulePathAtLoad may be used.
    EXPECT_EQ(Corvell::Platform::GetModulePathAtLoad(symbol), fs::canonical(copy).string());
    dlclose(handle);
}

TEST(ThreadId, DiffersBetweenThreads)
{
    const long main = Corvell::Platform::GetCurrentThreadId();
    EXPECT_EQ(main, static_cast<long>(gettid()));
    // Starts equal to the main id, so the comparison fails if the thread never stores its own.
    long other = main;
    std::thread([&] { other = Corvell::Platform::GetCurrentThreadId(); }).join();
    EXPECT_NE(other, main);
}

TEST(Libraries, SymbolLookupAndClose)
{
    std::string error;
    void* handle = Corvell::Platform::OpenLibrary("libm.so.6", error);
    ASSERT_NE(handle, nullptr) << error;
    EXPECT_NE(Corvell::Platform::FindLibrarySymbol(handle, "sqrt"), nullptr);
    // A null handle finds no symbol, even one that a global search could find, and closing null
    // below must simply return.
    EXPECT_EQ(Corvell::Platform::FindLibrarySymbol(nullptr, "sqrt"), nullptr);
    Corvell::Platform::CloseLibrary(handle);
    Corvell::Platform::CloseLibrary(nullptr);
}

} // namespace

namespace
{
// A data root that resolves to "/" (through a link as well) is passed over for the next one.
TEST(DataRoot, ThatResolvesToTheFileSystemRootIsRefusedForTheDefault)
{
    // Two sources are spoiled at once: the override is "/" itself, and the path built from
    // XDG_DATA_HOME is a link to "/". Only the default under HOME remains.
    const auto root = KeystrandTest::MakeTempFolder("data-root");
    fs::create_directories(root / "xdg" / "Corvell");
    fs::create_directory_symlink("/", root / "xdg" / "Corvell" / "Keystrand");
    ScopedEnvironment environment;
    environment.Set("HOME", "/home/tester");
    environment.Set("KEYSTRAND_DATA_ROOT", "/");
    environment.Set("XDG_DATA_HOME", (root / "xdg").c_str());

    std::string out;
    ASSERT_TRUE(Corvell::Platform::GetKnownFolder(KnownFolder::DataRoot, out));
    EXPECT_EQ(out, "/home/tester/.local/share/Corvell/Keystrand");
    const std::string refusal = Corvell::Platform::GetDataRootRefusal();
    // The refusal text must name both rejected variables, so that a user can see why neither
    // setting took effect.
    EXPECT_NE(refusal.find("KEYSTRAND_DATA_ROOT=\"/\""), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("XDG_DATA_HOME="), std::string::npos) << refusal;

    environment.Set("KEYSTRAND_DATA_ROOT", (root / "data").c_str());
    // With a usable override the text is empty, although XDG_DATA_HOME still leads to the root: a
    // source that is not needed is not reported.
    EXPECT_EQ(Corvell::Platform::GetDataRootRefusal(), "");
}

// The temporary folder is the private runtime folder's "tmp", and the data root's "tmp" when no
// private folder can be had (an unusable runtime folder must not send files to a shared place).
TEST(TemporaryFolder, LivesInThePrivateRuntimeFolderElseTheDataRoot)
{
    const auto root = KeystrandTest::MakeTempFolder("temporary");
    fs::create_directory(root / "runtime");
    // A regular file stands in for an unusable runtime folder, since no subfolder can be created
    // beneath it.
    std::ofstream(root / "not-a-folder") << "x";
    ScopedEnvironment environment;
    // Keeps the fallback inside the test's own folder, so the second half has a known answer.
    environment.Set("KEYSTRAND_DATA_ROOT", (root / "data").c_str());

    environment.Set("XDG_RUNTIME_DIR", (root / "runtime").c_str());
    std::string out;
    ASSERT_TRUE(Corvell::Platform::GetKnownFolder(KnownFolder::Temporary, out));
    EXPECT_EQ(out, (root / "runtime" / "keystrand" / "tmp").string());
    struct stat info {};
    // lstat looks at the entry itself, so a link in place of the folder would not pass on its
    // target's mode.
    ASSERT_EQ(::lstat((root / "runtime" / "keystrand").c_str(), &info), 0);
    // The mask keeps the permission bits and drops the file type; 0700 lets only the owner list,
    // enter or write.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // Only the runtime folder changes between the two lookups, so the new answer also shows that
    // the earlier one was not cached.
    environment.Set("XDG_RUNTIME_DIR", (root / "not-a-folder").c_str());
    ASSERT_TRUE(Corvell::Platform::GetKnownFolder(KnownFolder::Temporary, out));
    EXPECT_EQ(out, (root / "data" / "tmp").string());
}
} // namespace
