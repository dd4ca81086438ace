/*
 * Loads the C math library through DynamicLibrary by soname and by absolute path, and checks which
 * path strings are turned down and what error text remains. SystemLibmFolder gives the real
 * location of libm to two tests: one loads it by full path, the other makes that folder current
 * and expects a bare name to be refused there. A parameterised suite covers refused inputs, and
 * the closing tests look at the loader's own message and at the handle after a move.
 */
#include "basictools/resources/DynamicLibrary.h"

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <fstream>

namespace
{
namespace fs = std::filesystem;

using CosFunction = double (*)(double);

// The folder the system loader took libm from.
fs::path SystemLibmFolder()
{
    // RTLD_NOLOAD yields a handle only if libm is already in the process. A successful call still
    // adds a reference, which the dlclose below gives back.
    void* handle = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
    link_map* map = nullptr;
    fs::path folder;
    if (handle != nullptr && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0)
        folder = fs::canonical(map->l_name).parent_path();
    // The folder is already a copy, so the link map is not needed after the close. If libm was not
    // loaded the result is empty, and the callers assert on that.
    if (handle != nullptr)
        dlclose(handle);
    return folder;
}

TEST(DynamicLibrary, LoadsSystemLibraryBySoname)
{
    Corvell::DynamicLibrary library;
    ASSERT_TRUE(library.LoadLib("libm.so.6", false)) << library.GetLastLoadError();
    auto cosine = reinterpret_cast<CosFunction>(library.GetSymbol("cos"));
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(library.GetSymbol("no_such_symbol_here"), nullptr);

    library.Free();
    EXPECT_EQ(library.GetHandle(), nullptr);
    EXPECT_EQ(library.GetSymbol("cos"), nullptr);
}

TEST(DynamicLibrary, LoadsByAbsolutePath)
{
    const fs::path folder = SystemLibmFolder();
    ASSERT_FALSE(folder.empty());
    Corvell::DynamicLibrary library;
    EXPECT_TRUE(library.LoadLib((folder / "libm.so.6").string(), true)) << library.GetLastLoadError();
}

struct RefusedCase
{
    const char* name;
    std::string path;
    // Text that must occur somewhere in the last load error; the rest of the message is free to
    // differ.
    std::string errorPart;
};

class DynamicLibraryRefuses : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(DynamicLibraryRefuses, ReportsWhy)
{
    const auto& c = GetParam();
    Corvell::DynamicLibrary library;
    EXPECT_FALSE(library.LoadLib(c.path, false));
    EXPECT_EQ(library.GetHandle(), nullptr);
    EXPECT_NE(library.GetLastLoadError().find(c.errorPart), std::string::npos) << library.GetLastLoadError();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DynamicLibraryRefuses,
    testing::Values(RefusedCase { "DotSlashRelative", "./x.so", "relative library path refused" },
                    RefusedCase { "FolderRelative", "lib/x.so", "relative library path refused" },
                    RefusedCase { "Empty", "", "empty library path" },
                    RefusedCase { "MissingAbsoluteFile", "/nonexistent/keystrand/x.so", "cannot open shared object file" },
                    RefusedCase { "UnknownSoname", "libkeystrand-none.so.9", "libkeystrand-none.so.9" }),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST(DynamicLibrary, RefusesBareNameResolvedInCurrentDirectory)
{
    const fs::path folder = SystemLibmFolder();
    ASSERT_FALSE(folder.empty());
    const fs::path previous = fs::current_path();
    fs::current_path(folder);

    Corvell::DynamicLibrary library;
    const bool loaded = library.LoadLib("libm.so.6", false);
    // The current directory belongs to the whole process, so it is put back before anything is
    // checked. Later tests would otherwise run inside the system's library folder.
    fs::current_path(previous);

    EXPECT_FALSE(loaded);
    EXPECT_NE(library.GetLastLoadError().find("current directory"), std::string::npos) << library.GetLastLoadError();
}

TEST(DynamicLibrary, NotALibraryKeepsSystemMessage)
{
    const fs::path bogus = KeystrandTest::MakeTempFolder("dl") / "bogus.so";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // LoadLib opens the file.
    std::ofstream(bogus) << "not an ELF file";
    Corvell::DynamicLibrary library;
    EXPECT_FALSE(library.LoadLib(bogus.string(), false));
    EXPECT_NE(library.GetLastLoadError().find(bogus.string()), std::string::npos) << library.GetLastLoadError();
}

TEST(DynamicLibrary, MoveTransfersHandle)
{
    Corvell::DynamicLibrary first;
    ASSERT_TRUE(first.LoadLib("libm.so.6", false));
    void* handle = first.GetHandle();
    Corvell::DynamicLibrary second(std::move(first));
    EXPECT_EQ(second.GetHandle(), handle);
    EXPECT_EQ(first.GetHandle(), nullptr);
}

} // namespace
