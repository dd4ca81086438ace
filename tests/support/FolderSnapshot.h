#pragma once

// What a folder tree holds, to show that code only read it; and a scope that makes a tree
// read-only. A process running as root writes through the missing write bits, so tests that
// must see nothing written compare snapshots as well.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace KeystrandTest
{

/** Every entry below a folder: its relative path, kind, size and modification time. */
struct FolderSnapshot
{
    struct Entry
    {
        std::filesystem::file_type type = std::filesystem::file_type::none;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        bool operator==(const Entry&) const = default;
    };
    std::map<std::string, Entry> entries;

    static FolderSnapshot Take(const std::filesystem::path& root)
    {
        namespace fs = std::filesystem;
        FolderSnapshot snapshot;
        std::error_code error;
        // The root's own time shows a name created and removed again in it.
        snapshot.entries["."] = { fs::symlink_status(root, error).type(), 0, fs::last_write_time(root, error) };
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        {
            Entry entry;
            entry.type = it->symlink_status(error).type();
            entry.size = entry.type == fs::file_type::regular ? it->file_size(error) : 0;
            entry.modified = it->last_write_time(error);
            snapshot.entries[fs::relative(it->path(), root).generic_string()] = entry;
        }
        return snapshot;
    }

    bool operator==(const FolderSnapshot&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FolderSnapshot& snapshot)
{
    for (const auto& [path, entry] : snapshot.entries)
        out << path << " (" << entry.size << " bytes, "
            << entry.modified.time_since_epoch().count() << ")\n";
    return out;
}

/** Takes the write bits off every folder and file below `root` (itself included) and puts
    them back when it goes, so the tree can be removed again. */
class ScopedReadOnlyTree
{
public:
    explicit ScopedReadOnlyTree(const std::filesystem::path& root)
    {
        namespace fs = std::filesystem;
        std::error_code error;
        mPaths.push_back(root);
        for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error))
            if (!it->is_symlink(error))
                mPaths.push_back(it->path());
        // Deepest first, so a folder is closed after what it holds.
        for (auto path = mPaths.rbegin(); path != mPaths.rend(); ++path)
            fs::permissions(*path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove, error);
    }
    ~ScopedReadOnlyTree()
    {
        std::error_code error;
        for (const auto& path : mPaths)
            std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add,
                                         error);
    }
    ScopedReadOnlyTree(const ScopedReadOnlyTree&) = delete;
    ScopedReadOnlyTree& operator=(const ScopedReadOnlyTree&) = delete;

private:
    std::vector<std::filesystem::path> mPaths;
};

} // namespace KeystrandTest
