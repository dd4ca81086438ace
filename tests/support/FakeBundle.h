#pragma once

// A VST3 bundle laid out as installed, and a record of its whole tree, for the tests that
// check that the module writes nothing inside its bundle. Tests may run as root, where a
// read-only folder still takes writes: the tree is compared before and after instead.

#include "basictools/resources/Resources.h"
#include "tests/support/TestEnvironment.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace KeystrandTest
{

/** Every entry below a folder (the folder itself as "."): its kind, size and modification
    time. A file created and deleted again still changes its folder's time. */
using TreeSnapshot = std::map<std::string, std::string>;

inline TreeSnapshot SnapshotTree(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    TreeSnapshot snapshot;
    const auto record = [&](const fs::path& path) {
        const fs::file_status status = fs::symlink_status(path);
        const auto time = fs::last_write_time(path).time_since_epoch();
        std::string entry = fs::is_directory(status) ? "folder" : fs::is_symlink(status) ? "link" : "file";
        if (fs::is_regular_file(status))
            entry += " " + std::to_string(fs::file_size(path)) + " bytes";
        entry += " @" + std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(time).count());
        const std::string relative = path.lexically_relative(root).generic_string();
        snapshot[relative.empty() ? "." : relative] = entry;
    };
    if (!fs::exists(root))
        return snapshot;
    record(root);
    for (const auto& entry : fs::recursive_directory_iterator(root))
        record(entry.path());
    return snapshot;
}

/** "<hint>-N/keystrand_vst3.vst3" with "Contents/x86_64-linux/keystrand_vst3.so" and an empty
    "Contents/Resources", in a fresh temporary folder. While it lives, the resources folder of
    the process is the bundle's; the data root stays the process's own. */
class FakeBundle
{
public:
    explicit FakeBundle(const char* hint)
        : mBundle(MakeTempFolder(hint) / "keystrand_vst3.vst3"),
          mContents(mBundle / "Contents"),
          mResources(mContents / "Resources"),
          mPreviousResources(Corvell::Resources::GetInstance()->GetResourcesFolder())
    {
        std::filesystem::create_directories(mResources);
        Write(mContents / "x86_64-linux" / "keystrand_vst3.so", "not a library");
        Corvell::Resources::GetInstance()->SetResourcesFolder(mResources.string() + "/");
    }
    ~FakeBundle() { Corvell::Resources::GetInstance()->SetResourcesFolder(mPreviousResources); }

    FakeBundle(const FakeBundle&) = delete;
    FakeBundle& operator=(const FakeBundle&) = delete;

    /** Writes `text` to `path` (absolute, or relative to the bundle), making its folders. */
    void Write(const std::filesystem::path& path, const std::string& text) const
    {
        const std::filesystem::path target = path.is_absolute() ? path : mBundle / path;
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary | std::ios::trunc) << text;
    }

    TreeSnapshot Snapshot() const { return SnapshotTree(mBundle); }

    const std::filesystem::path mBundle;
    const std::filesystem::path mContents;
    const std::filesystem::path mResources;

private:
    std::string mPreviousResources;
};

/** The process's data root (the Resources singleton's), as a path. */
inline std::filesystem::path DataRoot()
{
    return Corvell::Resources::GetInstance()->GetDataRoot();
}

} // namespace KeystrandTest
