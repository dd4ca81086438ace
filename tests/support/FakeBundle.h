#pragma once

// A VST3 bundle laid out as installed, for the tests that check that the module writes
// nothing inside its bundle: they compare its snapshots before and after.

#include "basictools/resources/Resources.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ScopedResourcesFolder.h"
#include "tests/support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace KeystrandTest
{

/** "<hint>-N/keystrand_vst3.vst3" with "Contents/x86_64-linux/keystrand_vst3.so" and an empty
    "Contents/Resources", in a fresh temporary folder. While it lives, the resources folder of
    the process is the bundle's; the data root stays the process's own. */
class FakeBundle
{
public:
    explicit FakeBundle(const char* hint)
        : mBundle(MakeTempFolder(hint) / "keystrand_vst3.vst3"),
          mContents(mBundle / "Contents"),
          mResources(MadeFolder(mContents / "Resources")),
          mResourcesScope(mResources.string() + "/")
    {
        Write(mContents / "x86_64-linux" / "keystrand_vst3.so", "not a library");
    }

    FakeBundle(const FakeBundle&) = delete;
    FakeBundle& operator=(const FakeBundle&) = delete;

    /** Writes `text` to `path` (absolute, or relative to the bundle), making its folders. */
    void Write(const std::filesystem::path& path, const std::string& text) const
    {
        const std::filesystem::path target = path.is_absolute() ? path : mBundle / path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
    }

    FolderSnapshot Snapshot() const { return FolderSnapshot::Take(mBundle); }

    const std::filesystem::path mBundle;
    const std::filesystem::path mContents;
    const std::filesystem::path mResources;

private:
    static std::filesystem::path MadeFolder(const std::filesystem::path& folder)
    {
        std::filesystem::create_directories(folder);
        return folder;
    }

    ScopedResourcesFolder mResourcesScope;
};

/** The process's data root (the Resources singleton's), as a path. */
inline std::filesystem::path DataRoot()
{
    return Corvell::Resources::GetInstance()->GetDataRoot();
}

} // namespace KeystrandTest
